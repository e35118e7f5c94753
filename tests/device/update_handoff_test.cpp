// The firmware update hand-off against the virtual keyboard: the update
// program's path, the report that puts the keyboard into update mode, the
// start of the program and the three messages.
#include "core/update/update_handoff.h"

#include <gtest/gtest.h>

#include "profiles_app_fixture.h"

namespace quovex {
namespace {

using test_support::AppFixture;
using test_support::WriteText;
using Action = UpdateHandOff::DialogAction;

// Fixture for the update hand-off: each test gets an updater file in the package folder. Choosing
// a program changes the process's working folder, so the fixture records that folder before each
// test and restores it afterwards.
class UpdateHandOffTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        program_ = folder_ / "updater";
        // The file only has to exist for the chosen path to be taken. It is never made executable.
        WriteText(program_, "#!/bin/sh\n");
        // Saved after the base SetUp but before any ChooseProgram, since a choice, even a
        // cancelled one, moves the working folder into the package folder. Without the restore in
        // TearDown, later tests would resolve relative names there.
        saved_folder_ = std::filesystem::current_path();
    }
    void TearDown() override {
        std::filesystem::current_path(saved_folder_);
        AppFixture::TearDown();
    }

    Action RunUpdate() {
        // The returned action tells whether the dialog closes (kClose) or stays open (kKeepOpen).
        // Messages go through prompter_ and program starts through launcher_, which the tests then
        // inspect.
        return context_->Update().Update(context_->Commands(), prompter_, context_->Texts(), launcher_);
    }
    void ChooseProgram(std::optional<std::filesystem::path> program) {
        // The queued answer is returned by the next file choice. std::nullopt acts as a cancelled
        // dialog and empties the stored path.
        prompter_.QueueFile(std::move(program));
        context_->Update().ChooseUpdateProgram(prompter_, folder_.Path());
    }

    std::filesystem::path program_;
    std::filesystem::path saved_folder_;
};

// On success the keyboard enters update mode and the program is started exactly once. The path is
// then forgotten, and the only prompt recorded is the file choice itself, whose key is empty.
TEST_F(UpdateHandOffTest, UpdateEntersUpdateModeStartsTheProgramAndForgetsIt) {
    StartedContext();
    ChooseProgram(program_);
    EXPECT_EQ(context_->Update().ProgramPath(), program_);

    EXPECT_EQ(RunUpdate(), Action::kClose);
    // The report reaches the virtual keyboard asynchronously, so the test waits until the keyboard
    // is idle before checking its mode.
    ASSERT_TRUE(Control().WaitUntilIdle(kIdle));
    EXPECT_TRUE(Control().InUpdateMode());
    EXPECT_EQ(launcher_.Started(), std::vector<std::filesystem::path>{program_});
    EXPECT_TRUE(context_->Update().ProgramPath().empty());
    EXPECT_TRUE(prompter_.Keys() == std::vector<std::string>{""}) << "the file choice only";
}

// There are three failures: nothing chosen, a missing file and a cancelled choice. Each shows
// MAIN_UPDATE_ERROR_TEXT. The empty keys between them are the file choices, and no report reaches
// the keyboard.
TEST_F(UpdateHandOffTest, NoProgramChosenOrProgramGoneSendsNothing) {
    StartedContext();
    const uint64_t reports = Control().ReportsReceived();
    EXPECT_EQ(RunUpdate(), Action::kKeepOpen);  // nothing chosen yet
    ChooseProgram(folder_ / "gone");
    EXPECT_EQ(RunUpdate(), Action::kKeepOpen);
    ChooseProgram(std::nullopt);  // cancelled: the path becomes empty
    EXPECT_TRUE(context_->Update().ProgramPath().empty());
    EXPECT_EQ(RunUpdate(), Action::kKeepOpen);

    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"MAIN_UPDATE_ERROR_TEXT", "", "MAIN_UPDATE_ERROR_TEXT", "",
                                                          "MAIN_UPDATE_ERROR_TEXT"}));
    ASSERT_TRUE(Control().WaitUntilIdle(kIdle));
    EXPECT_EQ(Control().ReportsReceived(), reports);
    EXPECT_FALSE(Control().InUpdateMode());
    EXPECT_TRUE(launcher_.Started().empty());
}

// With the keyboard detached, the mode report cannot be sent. The boot error is shown and the path
// is kept, so the user can retry without choosing again.
TEST_F(UpdateHandOffTest, UnsentReportKeepsThePathAndStartsNothing) {
    StartedContext();
    ChooseProgram(program_);
    Control().Detach();
    WaitForPresence();
    EXPECT_EQ(RunUpdate(), Action::kKeepOpen);
    EXPECT_EQ(prompter_.Keys().back(), "MAIN_BOOT_ERROR_TEXT");
    EXPECT_EQ(context_->Update().ProgramPath(), program_);
    EXPECT_TRUE(launcher_.Started().empty());
}

// Here the report was already sent, so the keyboard stays in update mode. The path is still
// cleared after the shell error.
TEST_F(UpdateHandOffTest, ProgramThatDoesNotStartIsReportedAndMustBeChosenAgain) {
    StartedContext();
    ChooseProgram(program_);
    launcher_.SetSucceeds(false);
    EXPECT_EQ(RunUpdate(), Action::kKeepOpen);
    EXPECT_EQ(prompter_.Keys().back(), "MAIN_SHELL_ERROR_TEXT");
    EXPECT_TRUE(context_->Update().ProgramPath().empty());
    ASSERT_TRUE(Control().WaitUntilIdle(kIdle));
    EXPECT_TRUE(Control().InUpdateMode()) << "the keyboard is already in update mode";
}

TEST_F(UpdateHandOffTest, ChosenPathOutlivesTheDialogUntilCancelUpdate) {
    StartedContext();
    ChooseProgram(program_);
    // Closing the dialog with Esc runs no command: the context keeps the path.
    EXPECT_EQ(context_->Update().ProgramPath(), program_);
    EXPECT_EQ(context_->Update().CancelUpdate(), Action::kClose);
    EXPECT_TRUE(context_->Update().ProgramPath().empty());
}

TEST_F(UpdateHandOffTest, RelativeNamesResolveAgainstThePackageFolderAfterChoosing) {
    StartedContext();
    ChooseProgram(std::nullopt);
    // Even a cancelled choice leaves the working folder at the package folder, so the bare name
    // "updater" resolves there.
    EXPECT_EQ(std::filesystem::canonical(std::filesystem::current_path()), std::filesystem::canonical(folder_.Path()));
    EXPECT_TRUE(std::filesystem::exists("updater"));
}

}  // namespace
}  // namespace quovex
