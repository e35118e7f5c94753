// A device event observer that records its calls as text lines ("bank 1",
// "lighting", "tray 6161", "count 0", "refused PATH ERRNO"). The calls arrive on
// the library's notification thread; Calls() may be read from any thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "core/device/device_events.h"

namespace quovex::testing {

class RecordingDeviceObserver : public DeviceEventObserver {
public:
    void OnBankChanged(int bank) override { Add("bank " + std::to_string(bank)); }
    void OnLightingChanged() override { Add("lighting"); }
    void OnTrayEvent(uint16_t code) override { Add("tray " + std::to_string(code)); }
    void OnDeviceCountChanged(uint32_t count) override { Add("count " + std::to_string(count)); }
    void OnDeviceAccessRefused(const std::string& path, int error_number) override {
        Add("refused " + path + " " + std::to_string(error_number));
    }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(mutex_);
        return calls_;
    }

private:
    void Add(std::string call) {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace quovex::testing
