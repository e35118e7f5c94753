// A whole application context against libHidServ.so running the virtual
// keyboard, with a recording window, prompter, log and launcher, and the
// user's folders in a temporary folder. Shared by the presence, profile and
// update tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/app/application_context.h"
#include "core/device/state_block.h"
#include "core/macros/macro_memory.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_folder.h"
#include "support/recording_launcher.h"
#include "support/recording_log.h"
#include "support/recording_prompter.h"
#include "support/recording_view_sink.h"
#include "support/temporary_folder.h"
#include "support/test_context.h"
#include "support/virtual_keyboard.h"

namespace quovex::test_support {

using namespace std::chrono_literals;

// A macro with `actions` key presses and releases of A.
inline MacroRecord TestMacro(uint16_t id, std::u16string_view name, int actions) {
    MacroRecord macro{};
    macro.id = id;
    macro.repeat_count = 1;
    SetMacroName(macro, name);
    for (int a = 0; a < actions; ++a) macro.actions[macro.action_count++] = {10, 0x01E, static_cast<uint16_t>(a % 2)};
    return macro;
}

class AppFixture : public ::testing::Test {
protected:
    static constexpr auto kIdle = 10s;  // only reached when something is broken

    void SetUp() override {
        std::string error;
        keyboard_ = testing::VirtualKeyboard::Get(&error);
        ASSERT_NE(keyboard_, nullptr) << error;
        keyboard_->Reset();
        roots_ = testing::ScratchUserRoots(folder_.Path(), QUOVEX_PROGRAM_DIR);
    }

    void TearDown() override {
        context_.reset();
        if (keyboard_ != nullptr) {
            Control().SetFaults({});
            Control().DetachAfterReports(std::nullopt);
            Control().WaitUntilIdle(kIdle);
        }
    }

    sim::VirtualKeyboardControl& Control() { return keyboard_->Control(); }

    // The profile the keyboard's state block names as current.
    int KeyboardProfile() { return Control().ReadMemory(sim::Memory::kState)[kStateCurrentProfileOffset]; }

    // A context on the virtual keyboard, not yet started.
    ApplicationContext& MakeContext(ContextOptions options = {}) {
        options.ready_poll = 5ms;
        context_ = testing::MakeTestContext(*keyboard_, roots_, FrontEnd{view_, prompter_, launcher_, log_}, options);
        context_->SetLightingHooks(lighting_);
        return *context_;
    }

    // Started and initialised, with the first count handled.
    ApplicationContext& StartedContext(ContextOptions options = {}) {
        MakeContext(options).Start();
        context_->FinishInitialisation();
        WaitForPresence();
        return *context_;
    }

    // Waits until the keyboard's notifications are delivered and the presence watch has handled them.
    void WaitForPresence() {
        ASSERT_TRUE(Control().WaitUntilIdle(kIdle));
        ASSERT_TRUE(context_->WaitForPresenceIdle(kIdle));
    }

    ProfileServices& Services() { return context_->Profiles(); }
    std::filesystem::path WorkingFile() { return GetProfilePath(context_->Paths(), 0); }

    void SetKeyboardState(uint8_t profile, uint8_t macro_units) {
        const uint8_t bytes[] = {profile, macro_units};
        ASSERT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateCurrentProfileOffset, bytes));
    }

    // Puts `macros` into the keyboard's macro memory, with names.
    void SetKeyboardMacros(const std::vector<MacroRecord>& macros) {
        const auto block = EncodeMacroMemory(macros, true);
        ASSERT_FALSE(block.empty());
        ASSERT_TRUE(Control().WriteMemory(sim::Memory::kMacros, 0, block));
    }

    // The working profile as a profile file's bytes.
    std::vector<uint8_t> WorkingBytes() { return SerializeWorkingProfile(context_->Working()); }

    std::vector<uint8_t> KeyMapOnKeyboard(int profile) {
        const auto maps = Control().ReadMemory(sim::Memory::kKeyMaps);
        return {maps.begin() + profile * kKeyMapSize, maps.begin() + (profile + 1) * kKeyMapSize};
    }

    // Assigns key `slot` of `profile` to send another key, as the assignment dialog would.
    void EditKey(int profile, int slot, KeyCode key) {
        auto lock = context_->Working().Lock();
        context_->Working().Entry(EntryIndex(profile, slot)) = KeyEntry{2, 0, key, 0, 0};
        Services().SetApplyEnabled(true);
    }

    testing::VirtualKeyboard* keyboard_ = nullptr;
    TemporaryFolder folder_;
    UserRoots roots_;
    RecordingViewSink view_;
    RecordingPrompter prompter_;
    RecordingLauncher launcher_;
    RecordingLog log_;
    LightingHooks lighting_;
    std::unique_ptr<ApplicationContext> context_;
};

}  // namespace quovex::test_support
