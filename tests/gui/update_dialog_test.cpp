// The firmware update dialog in the running main window, against the
// virtual keyboard: opened by the update request, Update with no program,
// the confirmation, the path kept after Esc but not after Cancel update, the
// update report, and Backup.
#include <QLabel>

#include "gui/app/main_window_ids.h"
#include "gui/update/quovex_dlg_update.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

namespace ids = update_dialog;

// Each test gets a one-line shell script as the program to choose, and the working folder is
// restored afterwards, because choosing a program moves the process's current folder to the
// package folder.
class UpdateDialogTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        program_ = folder_ / "updater";
        test_support::WriteText(program_, "#!/bin/sh\n");
        // The current folder is saved before the test, since the change the dialog makes would
        // otherwise carry over into later tests in the same process.
        saved_folder_ = std::filesystem::current_path();
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        // The folder is restored after the base teardown, so the process ends the test on the
        // saved folder whatever the window's shutdown leaves behind.
        std::filesystem::current_path(saved_folder_);
    }

    // The dialog is opened through the window's instance-request handler with the update request,
    // and the call returns the window's own dialog. The path test opens it several times and sees
    // what was kept between openings.
    CQuovex_DlgUpdate& OpenDialog() {
        window_->HandleInstanceRequest(InstanceRequest::kUpdate);
        CQuovex_DlgUpdate* dialog = window_->UpdateDialog();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }

    // Pending events are processed after the click, so anything the click posted has run before
    // the test checks.
    void ClickInDialog(CQuovex_DlgUpdate& dialog, int control_id) {
        CPngButton* button = dialog.Button(control_id);
        ASSERT_NE(button, nullptr) << control_id;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The next file prompt is answered with the program before Open is pressed, so no real file
    // chooser appears.
    void ChooseProgram(CQuovex_DlgUpdate& dialog) {
        prompter_.QueueFile(program_);
        ClickInDialog(dialog, ids::kOpen);
    }

    std::filesystem::path program_;
    std::filesystem::path saved_folder_;
};

// Without a program, Update only shows the text under its error key: the keyboard's report count
// does not change and the dialog stays open.
TEST_F(UpdateDialogTest, UpdateWithoutAProgramSaysSoAndSendsNothing) {
    StartWindow();
    CQuovex_DlgUpdate& dialog = OpenDialog();
    EXPECT_TRUE(dialog.PathLabel().text().isEmpty());
    // The report count is taken before the click, so the check compares against this test's own
    // starting count rather than a fixed number.
    const uint64_t reports = Control().ReportsReceived();
    ClickInDialog(dialog, ids::kUpdate);
    EXPECT_EQ(prompter_.Keys(), std::vector<std::string>{"MAIN_UPDATE_ERROR_TEXT"});
    EXPECT_EQ(Control().ReportsReceived(), reports);
    EXPECT_TRUE(dialog.isVisible());

    // F1 asks for help here as in the main window.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(opened_urls_.size(), 1u);
}

TEST_F(UpdateDialogTest, ThePathOutlivesEscButNotCancelUpdate) {
    StartWindow();
    CQuovex_DlgUpdate& dialog = OpenDialog();
    ChooseProgram(dialog);
    EXPECT_EQ(dialog.PathLabel().text().toStdString(), program_.string());
    EXPECT_EQ(std::filesystem::current_path(), window_->App().Paths().package_folder)
        << "relative names resolve against the package folder";

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    CQuovex_DlgUpdate& again = OpenDialog();
    EXPECT_EQ(again.PathLabel().text().toStdString(), program_.string());
    EXPECT_EQ(window_->App().Update().ProgramPath(), program_);

    ClickInDialog(again, ids::kCancelUpdate);
    EXPECT_FALSE(again.isVisible());
    EXPECT_TRUE(window_->App().Update().ProgramPath().empty());
    // A third opening shows the label empty once the update state's path has been cleared.
    EXPECT_TRUE(OpenDialog().PathLabel().text().isEmpty());
}

TEST_F(UpdateDialogTest, UpdateAsksNamingKeyboardAndProgramThenSendsTheUpdateReport) {
    StartWindow();
    CQuovex_DlgUpdate& dialog = OpenDialog();
    ChooseProgram(dialog);

    // No: nothing is sent, nothing started, the path stays.
    prompter_.Clear();
    const uint64_t reports = Control().ReportsReceived();
    ClickInDialog(dialog, ids::kUpdate);
    ASSERT_EQ(prompter_.Prompts().size(), 1u);
    const std::string question = prompter_.Prompts()[0].text;
    // The question must contain both the keyboard's id text and the full program path.
    EXPECT_NE(question.find("0C45:5004"), std::string::npos) << question;
    EXPECT_NE(question.find(program_.string()), std::string::npos) << question;
    EXPECT_EQ(Control().ReportsReceived(), reports);
    EXPECT_FALSE(Control().InUpdateMode());
    EXPECT_TRUE(launcher_.Started().empty());
    EXPECT_TRUE(dialog.isVisible());

    // Yes: the update report, the program started, the dialog closed.
    prompter_.QueueAnswer(true);
    ClickInDialog(dialog, ids::kUpdate);
    // The test waits for the control to go idle before counting, then expects exactly one report
    // more than before the first click.
    ASSERT_TRUE(Control().WaitUntilIdle(10s));
    EXPECT_EQ(Control().ReportsReceived(), reports + 1);
    EXPECT_TRUE(Control().InUpdateMode());
    EXPECT_EQ(launcher_.Started(), std::vector<std::filesystem::path>{program_});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(window_->App().Update().ProgramPath().empty());
}

TEST_F(UpdateDialogTest, BackupSavesTheWorkingProfileAndSaysHowItWent) {
    StartWindow();
    CQuovex_DlgUpdate& dialog = OpenDialog();
    const std::filesystem::path backup = folder_ / "before-update.qvx";
    prompter_.QueueFile(backup);
    ClickInDialog(dialog, ids::kBackup);
    // A successful backup writes exactly 32832 bytes, so any change in what the backup writes
    // fails here.
    EXPECT_EQ(std::filesystem::file_size(backup), 32832u);
    // The target folder does not exist, so the file cannot be written and the failure message
    // follows.
    prompter_.QueueFile(folder_ / "missing" / "x.qvx");
    ClickInDialog(dialog, ids::kBackup);
    // Each backup leaves two prompt keys: an empty one first, then the key of its outcome.
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"", "MAIN_UPDATE_BACKUP_OK", "", "MAIN_UPDATE_BACKUP_NG"}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(UpdateDialogTest, SavesReviewPicture) {
    StartWindow();
    CQuovex_DlgUpdate& dialog = OpenDialog();
    ChooseProgram(dialog);
    // Events run for a moment so the label and layout settle before the grab.
    SpinFor(50ms);
    const QImage picture = dialog.grab().toImage();
    EXPECT_EQ(picture.size(), dialog.BackgroundImage().size());
    EXPECT_TRUE(dialog.PathLabel().isVisible());
    EXPECT_GT(dialog.PathLabel().width(), 100);
    SaveReviewPicture(dialog, "update-dialog");
}

}  // namespace
}  // namespace quovex::gui::testing
