// Switching the on-board profile against the virtual keyboard: the save
// question and its two answers, its re-entry, the refusal while the key
// assignment dialog is open, the profile menu and the profile buttons.
#include <gtest/gtest.h>

#include <functional>

#include "core/model/assign_type.h"
#include "core/profiles/profile_buttons.h"
#include "core/profiles/profile_menu.h"
#include "core/profiles/profile_switch.h"
#include "profiles_app_fixture.h"

namespace quovex {
namespace {

using test_support::AppFixture;
using test_support::ReadBytes;
using Call = test_support::RecordingViewSink::Call;

constexpr int kEditedSlot = 0x1E;  // the A key

class ProfilesSwitchTest : public AppFixture {
protected:
    // Profile 0 active, a key of profile 0 edited and not applied.
    void StartWithUnsavedEdit() {
        SetKeyboardState(0, 64);
        StartedContext();
        // The key map of profile 0 is saved before the edit, so tests can tell whether Apply
        // reached the keyboard.
        factory_map_ = KeyMapOnKeyboard(0);
        EditKey(0, kEditedSlot, 0x30);
        view_.Clear();
    }

    // The type of the edited entry, read under the working profile's lock.
    uint16_t EditedType() {
        auto lock = context_->Working().Lock();
        return context_->Working().Entry(EntryIndex(0, kEditedSlot)).type;
    }

    std::vector<uint8_t> factory_map_;
};

TEST_F(ProfilesSwitchTest, UnsavedChangesAnsweredYesAreAppliedBeforeTheSwitch) {
    StartWithUnsavedEdit();
    // Yes to the save question.
    prompter_.QueueAnswer(true);

    EXPECT_EQ(SwitchProfile(Services(), 1), 1);
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"PROFILE_SELECT_PROMPT"}));
    EXPECT_NE(KeyMapOnKeyboard(0), factory_map_) << "Apply wrote the edit to the keyboard";
    EXPECT_EQ(ReadBytes(WorkingFile()), WorkingBytes());
    // The edit survives the switch as a key assignment.
    EXPECT_EQ(EditedType(), ASSIGN_KEY);
    EXPECT_EQ(KeyboardProfile(), 1);
    EXPECT_FALSE(context_->Flags().apply_enabled.load());
    // Only the new profile's keys are redrawn, and the menu checks position 3 for profile 1.
    EXPECT_EQ(view_.CallsOf("RefreshKeyButtons"), (std::vector<Call>{{"RefreshKeyButtons", 1}}));
    EXPECT_EQ(view_.LastMenu()->checked_position, 3);
}

TEST_F(ProfilesSwitchTest, UnsavedChangesAnsweredNoAreThrownAway) {
    StartWithUnsavedEdit();
    const auto working_file = ReadBytes(WorkingFile());
    // No to the save question.
    prompter_.QueueAnswer(false);

    EXPECT_EQ(SwitchProfile(Services(), 1), 1);
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"PROFILE_SELECT_PROMPT"}));
    EXPECT_EQ(EditedType(), ASSIGN_DEFAULT) << "the working file was loaded again";
    EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
    // Nothing was written to the keyboard's profile 0.
    EXPECT_EQ(KeyMapOnKeyboard(0), factory_map_);
    EXPECT_EQ(KeyboardProfile(), 1);
    EXPECT_FALSE(context_->Flags().apply_enabled.load());
}

TEST_F(ProfilesSwitchTest, UnsavedChangesInTheProfileDialogAlsoAsk) {
    SetKeyboardState(0, 64);
    StartedContext();
    // There is no edit in the main window. An open dialog with changes is enough to raise the
    // question.
    view_.profile_dialog_open = true;
    view_.profile_dialog_modified = true;
    EXPECT_EQ(SwitchProfile(Services(), 2), 1);
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"PROFILE_SELECT_PROMPT"}));
    // The dialog gets no row check for this switch.
    EXPECT_EQ(view_.Count("CheckProfileDialogRow"), 0u);
}

// A prompter that, while its question is on screen, lets another switch arrive.
class ReenteringPrompter : public test_support::RecordingPrompter {
public:
    // Records the question as the base class does, then runs the callback once. std::exchange
    // clears the callback before calling it, so a question asked inside the callback cannot run it
    // again.
    bool AskYesNo(std::string_view key, const std::string& text) override {
        const bool answer = RecordingPrompter::AskYesNo(key, text);
        if (while_asking) std::exchange(while_asking, nullptr)();
        return answer;
    }
    std::function<void()> while_asking;
};

TEST_F(ProfilesSwitchTest, SwitchArrivingWhileTheQuestionIsOnScreenDoesNotAskAgain) {
    ReenteringPrompter prompter;
    StartWithUnsavedEdit();
    // A copy of the context's services with only the prompter replaced, so the reentering prompter
    // sees the question.
    ProfileServices services = Services();
    ProfileServices reentering{services.commands, services.keyboard, services.working, services.write_copy,
                               services.paths,    services.texts,    prompter,         services.view,
                               services.log,      services.lighting, services.flags,   services.settings,
                               services.history};
    // -1 shows whether the nested switch ran at all.
    int nested = -1;
    prompter.while_asking = [&] { nested = SwitchProfile(reentering, 2); };

    EXPECT_EQ(SwitchProfile(reentering, 1), 1);
    // The nested switch to 2 finishes while the outer question is open, and it asks nothing
    // itself.
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(prompter.Keys(), (std::vector<std::string>{"PROFILE_SELECT_PROMPT"}));
    EXPECT_EQ(KeyboardProfile(), 1) << "the outer switch finishes last";
    // The flag that marks the open question is cleared once the outer switch ends.
    EXPECT_FALSE(context_->Flags().switch_question_open.load());
}

TEST_F(ProfilesSwitchTest, EverySwitchPathIsRefusedWhileTheAssignmentDialogIsOpen) {
    SetKeyboardState(0, 64);
    StartedContext();
    std::vector<int> lighting_profiles;
    lighting_.take_lighting_profile = [&](int profile) { lighting_profiles.push_back(profile); };
    // The hooks are handed to the context again after the callback is set.
    context_->SetLightingHooks(lighting_);
    view_.assignment_dialog_open = true;
    view_.Clear();
    // None of the refused paths may send anything, which the report counter shows.
    const uint64_t reports = Control().ReportsReceived();

    EXPECT_EQ(SwitchProfile(Services(), 1), 0);
    EXPECT_EQ(ProfileMenuCommand(Services(), 9002), 0);
    EXPECT_EQ(PressProfileButton(Services(), 2), 0);
    // Each of the three paths shows the same refusal prompt.
    EXPECT_EQ(prompter_.Keys(), std::vector<std::string>(3, "PROFILE_SEELCT_PROMPT2"));
    // Only the profile button calls the lighting hook, and it does so before it is refused.
    EXPECT_EQ(lighting_profiles, std::vector<int>{2}) << "the profile button still takes the lighting first";
    EXPECT_TRUE(view_.Calls().empty());
    EXPECT_EQ(Control().ReportsReceived(), reports);
    EXPECT_EQ(KeyboardProfile(), 0);
}

TEST_F(ProfilesSwitchTest, DefaultProfileMenuItemSendsNothingAndRefreshesTheView) {
    SetKeyboardState(2, 64);
    StartedContext();
    view_.Clear();
    const uint64_t reports = Control().ReportsReceived();

    // Unlike 9002, this item sends no report. The view is redrawn for the current profile 2, and
    // the menu checks position 4.
    EXPECT_EQ(ProfileMenuCommand(Services(), 9000), 1);
    EXPECT_EQ(Control().ReportsReceived(), reports);
    EXPECT_EQ(view_.CallsOf("RefreshKeyButtons"), (std::vector<Call>{{"RefreshKeyButtons", 2}}));
    EXPECT_EQ(view_.LastMenu()->checked_position, 4);
}

TEST_F(ProfilesSwitchTest, MenuItemOfTheActiveProfileStillTellsTheKeyboard) {
    SetKeyboardState(1, 64);
    StartedContext();
    view_.profile_dialog_open = true;
    const uint64_t reports = Control().ReportsReceived();

    EXPECT_EQ(ProfileMenuCommand(Services(), 9002), 1);
    // 9002 lands on profile 1 here, which is already active.
    EXPECT_EQ(Control().ReportsReceived(), reports + 2) << "the state block is read and written";
    EXPECT_EQ(KeyboardProfile(), 1);
    // With the profile dialog open, its row 1 is checked.
    EXPECT_EQ(view_.CallsOf("CheckProfileDialogRow"), (std::vector<Call>{{"CheckProfileDialogRow", 1}}));
}

TEST_F(ProfilesSwitchTest, ProfileButtonSwitchesChecksItselfAndResetsTheKeyView) {
    SetKeyboardState(0, 64);
    StartedContext();
    std::vector<int> lighting_profiles;
    lighting_.take_lighting_profile = [&](int profile) { lighting_profiles.push_back(profile); };
    context_->SetLightingHooks(lighting_);
    // A non-zero key view, so the test can show that the button puts it back to 0.
    context_->Flags().key_view.store(1);
    view_.Clear();

    EXPECT_EQ(PressProfileButton(Services(), 2), 1);
    EXPECT_EQ(lighting_profiles, std::vector<int>{2});
    EXPECT_EQ(KeyboardProfile(), 2);
    EXPECT_EQ(view_.CallsOf("SetProfileButtonChecked"), (std::vector<Call>{{"SetProfileButtonChecked", 2}}));
    // The key view is switched back through a single SetKeyViewFunctionMode call.
    EXPECT_EQ(view_.Count("SetKeyViewFunctionMode"), 1u);
    EXPECT_EQ(context_->Flags().key_view.load(), 0);

    // The button of the profile already active only takes its lighting.
    view_.Clear();
    const uint64_t reports = Control().ReportsReceived();
    // A second press of the button for profile 2, which is now the active profile.
    EXPECT_EQ(PressProfileButton(Services(), 2), 1);
    EXPECT_EQ(lighting_profiles, (std::vector<int>{2, 2}));
    EXPECT_TRUE(view_.Calls().empty());
    // No report and no window call for the active profile.
    EXPECT_EQ(Control().ReportsReceived(), reports);
}

}  // namespace
}  // namespace quovex
