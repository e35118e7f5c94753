// A program launcher for tests: records the programs it was asked to start,
// from any thread, and starts none; SetSucceeds chooses what it answers.
#pragma once

#include <filesystem>
#include <mutex>
#include <vector>

#include "core/update/program_launcher.h"

namespace quovex::test_support {

class RecordingLauncher : public ProgramLauncher {
public:
    bool StartProgram(const std::filesystem::path& program) override {
        std::lock_guard lock(mutex_);
        started_.push_back(program);
        return succeeds_;
    }
    std::vector<std::filesystem::path> Started() const {
        std::lock_guard lock(mutex_);
        return started_;
    }
    void SetSucceeds(bool succeeds) {
        std::lock_guard lock(mutex_);
        succeeds_ = succeeds;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::filesystem::path> started_;
    bool succeeds_ = true;
};

}  // namespace quovex::test_support
