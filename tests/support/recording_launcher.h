// A program launcher for tests: records the programs it was asked to start
// and starts none; `succeeds` chooses what it answers.
#pragma once

#include <filesystem>
#include <vector>

#include "update/program_launcher.h"

namespace quovex::test_support {

class RecordingLauncher : public ProgramLauncher {
public:
    bool StartProgram(const std::filesystem::path& program) override {
        started.push_back(program);
        return succeeds;
    }
    std::vector<std::filesystem::path> started;
    bool succeeds = true;
};

}  // namespace quovex::test_support
