// quovexctl run in-process against libHidServ.so's virtual keyboard, with the
// user's folders and the program folder in a temporary folder (no language
// file: the built-in texts apply), answers to questions from a string, and a
// launcher that records what it would start. Shared by the cli_* tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/quovexctl.h"
#include "core/device/command_set.h"
#include "core/device/state_block.h"
#include "core/macros/macro_memory.h"
#include "core/model/profile_image.h"
#include "core/profiles/profile_folder.h"
#include "support/link_timing.h"
#include "support/recording_launcher.h"
#include "support/temporary_folder.h"
#include "support/test_context.h"
#include "support/virtual_keyboard.h"

namespace quovex::cli::test {

using namespace std::chrono_literals;
using test_support::ReadBytes;
using test_support::RecordingLauncher;
using test_support::WriteBytes;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class CliFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        keyboard_ = testing::VirtualKeyboard::Get(&error);
        ASSERT_NE(keyboard_, nullptr) << error;
        keyboard_->Reset();
        roots_ = testing::ScratchUserRoots(folder_.Path(), folder_ / "program");
        roots_.config_home = folder_ / "home" / ".config";
        std::filesystem::create_directories(roots_.program_folder);
    }

    void TearDown() override {
        if (keyboard_ == nullptr) return;
        Control().SetFaults({});
        Control().WaitUntilIdle(5s);
    }

    sim::VirtualKeyboardControl& Control() { return keyboard_->Control(); }

    // Runs quovexctl with `arguments`; `answers` is what the terminal types
    // (no terminal when nullopt).
    Outcome Run(std::vector<std::string> arguments, std::optional<std::string> answers = std::nullopt) {
        std::istringstream terminal(answers.value_or(""));
        CliEnvironment environment;
        environment.load_library = [this](std::string*) {
            return std::make_unique<HidServLibrary>(keyboard_->Library().EntryPoints());
        };
        environment.roots = roots_;
        environment.link_timing = link_timing_;
        environment.terminal = answers ? &terminal : nullptr;
        environment.launcher = &launcher_;
        std::ostringstream out, err;
        Outcome outcome;
        outcome.status = RunQuovexctl(arguments, out, err, environment);
        outcome.out = out.str();
        outcome.err = err.str();
        return outcome;
    }

    // Runs a command that must succeed and print nothing on standard error.
    std::string RunOk(std::vector<std::string> arguments) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << ::testing::PrintToString(arguments) << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "") << ::testing::PrintToString(arguments);
        return outcome.out;
    }

    nlohmann::json RunJson(std::vector<std::string> arguments) {
        arguments.push_back("--json");
        return nlohmann::json::parse(RunOk(arguments));
    }

    std::filesystem::path WorkingFile() const { return roots_.documents / "Gaming Keyboard" / "$Profile0"; }

    std::vector<uint8_t> Memory(sim::Memory memory) { return Control().ReadMemory(memory); }

    // The three bytes at key-map position `position` of on-board profile `profile` (0..2).
    std::vector<uint8_t> KeyMapRecord(int profile, int position) {
        const auto maps = Memory(sim::Memory::kKeyMaps);
        const auto at = maps.begin() + profile * kKeyMapSize + position * 3;
        return {at, at + 3};
    }

    void SetCurrentProfile(uint8_t profile) {
        ASSERT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateCurrentProfileOffset, {&profile, 1}));
    }

    testing::VirtualKeyboard* keyboard_ = nullptr;
    DeviceLinkTiming link_timing_ = testing::kTestLinkTiming;
    test_support::TemporaryFolder folder_;
    UserRoots roots_;
    RecordingLauncher launcher_;
};

}  // namespace quovex::cli::test
