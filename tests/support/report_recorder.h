// Records every command report the device link hands libHidServ.so running
// the virtual keyboard, with whether the keyboard was inside an access group
// when it was sent (exchanges wait for their answers, so the keyboard has
// handled every earlier report by then), then passes it on to the library.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "core/device/hidserv_library.h"
#include "support/virtual_keyboard.h"
#include "wire/command_report.h"

namespace quovex::testing {

struct SentReport {
    uint8_t code;
    uint16_t address;
    std::vector<uint8_t> data;  // the `length` data bytes of a lighting or key colour write
    bool in_access_group;
};

class ReportRecorder {
public:
    static ReportRecorder& Instance() {
        static ReportRecorder recorder;
        return recorder;
    }

    // A library that records each report, then passes it to the keyboard's.
    std::unique_ptr<HidServLibrary> Wrap(const VirtualKeyboard& keyboard) {
        std::lock_guard lock(mutex_);
        control_ = &keyboard.Control();
        real_write_one_ = keyboard.Library().EntryPoints().RequestWriteOne;
        HidServEntryPoints entry_points = keyboard.Library().EntryPoints();
        entry_points.RequestWriteOne = &RecordingWriteOne;
        sent_.clear();
        return std::make_unique<HidServLibrary>(entry_points);
    }

    std::vector<SentReport> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(sent_, {});
    }
    std::vector<uint8_t> TakeCodes() {
        std::vector<uint8_t> codes;
        for (const SentReport& report : Take()) codes.push_back(report.code);
        return codes;
    }

private:
    static int RecordingWriteOne(const uint8_t* identifier, HidServCallback callback, uint32_t tag,
                                 const uint8_t* report, uint32_t length, uint32_t check, uint32_t* unit_out) {
        ReportRecorder& self = Instance();
        HidServRequestWriteOneFn real = nullptr;
        {
            std::lock_guard lock(self.mutex_);
            if (report != nullptr && length >= kDataOffset) {
                const uint8_t data_length = report[kLengthOffset];
                const bool write =
                    report[kCodeOffset] == CMD_WRITE_LIGHTING || report[kCodeOffset] == CMD_WRITE_KEY_COLOURS;
                std::vector<uint8_t> data;
                if (write && kDataOffset + data_length <= length) {
                    data.assign(report + kDataOffset, report + kDataOffset + data_length);
                }
                self.sent_.push_back({report[kCodeOffset],
                                      static_cast<uint16_t>(report[kAddressOffset] | report[kAddressOffset + 1] << 8),
                                      std::move(data), self.control_->InAccessGroup()});
            }
            real = self.real_write_one_;
        }
        return real(identifier, callback, tag, report, length, check, unit_out);
    }

    std::mutex mutex_;
    sim::VirtualKeyboardControl* control_ = nullptr;
    HidServRequestWriteOneFn real_write_one_ = nullptr;
    std::vector<SentReport> sent_;
};

}  // namespace quovex::testing
