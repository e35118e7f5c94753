// The profile dialog in the running main window, against the virtual
// keyboard: opening from the profile-name button, the single check, Apply and
// OK (keyboard, menu and settings), Delete, Add with the default name, Cancel,
// Esc, and what a profile switch elsewhere does to the open dialog.
#include <QHeaderView>
#include <QTableWidget>

#include "core/device/state_block.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_switch.h"
#include "gui/app/main_window_ids.h"
#include "gui/profiles/profile_controls.h"
#include "gui/profiles/quovex_dlg_profile.h"
#include "gui/update/quovex_dlg_update.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

namespace ids = profile_dialog;

class ProfileDialogTest : public MainWindowFixture {
protected:
    // The dialog opens from the main window's profile-name button. It must be visible and the
    // window must report it open before a test uses it.
    CQuovex_DlgProfile& OpenDialog() {
        CQuovexDlg& window = *window_;
        Click(command::kProfileName);
        CQuovex_DlgProfile* dialog = window.ProfileDialog();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(window.IsProfileDialogOpen());
        return *dialog;
    }

    void ClickInDialog(CQuovex_DlgProfile& dialog, int control_id) {
        CPngButton* button = dialog.Button(control_id);
        ASSERT_NE(button, nullptr) << control_id;
        QTest::mouseClick(button, Qt::LeftButton);
        // Processing events lets the slots queued by the click run before the test checks their
        // effects.
        QCoreApplication::processEvents();
    }

    // A click on a row's check box, as the user makes it.
    void ToggleCheck(CQuovex_DlgProfile& dialog, int row) {
        // The check state is changed on the table item itself, so the dialog learns of it the way
        // it learns of a user's click: the one-check rule and the Apply state follow.
        QTableWidgetItem* check = dialog.List().item(row, 0);
        check->setCheckState(check->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }

    std::vector<bool> Checks(const CQuovex_DlgProfile& dialog) {
        std::vector<bool> checks;
        for (const ProfileListRow& row : dialog.Rows()) checks.push_back(row.checked);
        return checks;
    }

    // The keyboard's current profile is read straight from the simulated device's state memory.
    int KeyboardProfile() { return Control().ReadMemory(sim::Memory::kState)[kStateCurrentProfileOffset]; }
    std::string Setting(std::string_view name) { return window_->App().Settings().ReadValue(name, "<none>"); }
    bool ApplyEnabled(const CQuovex_DlgProfile& dialog) { return dialog.Button(ids::kApply)->isEnabled(); }
};

TEST_F(ProfileDialogTest, WithoutKeyboardThreeRowsNoneCheckedApplyDisabled) {
    // Detaching and waiting for idle before StartWindow makes the window start with no keyboard
    // present.
    Control().Detach();
    ASSERT_TRUE(Control().WaitUntilIdle(10s));
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    const auto rows = dialog.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // All three rows name the working profile 0, with its folder shown with a trailing slash.
    const std::filesystem::path working = GetProfilePath(window_->App().Paths(), 0);
    for (const ProfileListRow& row : rows) {
        EXPECT_EQ(row.name, "$Profile0");
        EXPECT_EQ(row.folder, working.parent_path().string() + "/");
    }
    EXPECT_EQ(Checks(dialog), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(ApplyEnabled(dialog));
    EXPECT_FALSE(dialog.Modified());
    // The list: three columns with their fixed headers, a header that cannot
    // be clicked, whole rows selected.
    QTableWidget& list = dialog.List();
    EXPECT_EQ(list.horizontalHeaderItem(0)->text(), QStringLiteral("激活"));
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QStringLiteral("名称"));
    EXPECT_EQ(list.horizontalHeaderItem(2)->text(), QStringLiteral("路径"));
    EXPECT_EQ(list.columnWidth(1), 120);
    EXPECT_FALSE(list.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(list.showGrid());

    // F1 asks for help here as in the main window.
    QTest::keyClick(&list, Qt::Key_F1);
    ASSERT_EQ(opened_urls_.size(), 1u);
    EXPECT_TRUE(opened_urls_[0].toString().endsWith(QStringLiteral("/Help/index.html")));
}

TEST_F(ProfileDialogTest, CheckingRowTwoAndApplySwitchesTheKeyboardMenuAndSettings) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    EXPECT_EQ(Checks(dialog), (std::vector<bool>{true, false, false})) << "the current profile is checked";
    EXPECT_FALSE(ApplyEnabled(dialog));

    // Profile 0 starts checked, so checking row 2 must clear row 0.
    ToggleCheck(dialog, 2);
    EXPECT_EQ(Checks(dialog), (std::vector<bool>{false, false, true})) << "one check at most";
    EXPECT_TRUE(ApplyEnabled(dialog));
    EXPECT_TRUE(window_->IsProfileDialogModified());

    ClickInDialog(dialog, ids::kApply);
    EXPECT_TRUE(dialog.isVisible()) << "Apply keeps the dialog open";
    EXPECT_EQ(KeyboardProfile(), 2);
    // The menu's checked position is the profile index plus 2, so profile 2 sits at position 4.
    EXPECT_EQ(window_->Profiles().Menu().checked_position, 2 + 2);
    EXPECT_FALSE(ApplyEnabled(dialog));
    EXPECT_FALSE(window_->Button(command::kApply)->isEnabled());
    const std::string file = GetProfilePath(window_->App().Paths(), 0).string() + ".qvx";
    // PROFILE00 holds the row count. Row n is stored under PROFILE0(n + 1), and here every row
    // points at the same working file with ".qvx" appended.
    EXPECT_EQ(Setting("PROFILE00"), "3");
    for (const char* row : {"PROFILE01", "PROFILE02", "PROFILE03"}) EXPECT_EQ(Setting(row), file) << row;
}

TEST_F(ProfileDialogTest, UncheckingEveryRowAndOkSendsNoSwitchButReadsTheKeyboardAgain) {
    StartWindow();
    // Profile 1 is selected first so the test can show that OK with no check leaves it in place.
    Click(command::kProfile1 + 1);
    ASSERT_EQ(KeyboardProfile(), 1);
    CQuovex_DlgProfile& dialog = OpenDialog();
    ToggleCheck(dialog, 1);
    EXPECT_EQ(Checks(dialog), (std::vector<bool>{false, false, false}));
    const uint64_t reports = Control().ReportsReceived();
    ClickInDialog(dialog, ids::kOk);
    ASSERT_TRUE(Control().WaitUntilIdle(10s));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(window_->IsProfileDialogOpen());
    EXPECT_EQ(KeyboardProfile(), 1);
    EXPECT_GT(Control().ReportsReceived(), reports) << "the keyboard is read again";
    // OK still writes the settings, and the row count stays "3".
    EXPECT_EQ(Setting("PROFILE00"), "3");
}

TEST_F(ProfileDialogTest, DeleteTakesTheSelectedRowAndSelectsItsNeighbour) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    // Nothing selected: nothing happens, Apply stays as it was.
    dialog.List().clearSelection();
    ClickInDialog(dialog, ids::kDelete);
    EXPECT_EQ(dialog.Rows().size(), 3u);
    EXPECT_FALSE(ApplyEnabled(dialog));

    // The last row: the row before it is selected.
    dialog.List().selectRow(2);
    ClickInDialog(dialog, ids::kDelete);
    EXPECT_EQ(dialog.Rows().size(), 2u);
    ASSERT_EQ(dialog.List().selectedRanges().size(), 1);
    EXPECT_EQ(dialog.List().selectedRanges().first().topRow(), 1);
    // Deleting a row is a change, so Apply turns on.
    EXPECT_TRUE(ApplyEnabled(dialog));

    // A row in the middle: the next one moves up and stays selected.
    dialog.List().selectRow(0);
    ClickInDialog(dialog, ids::kDelete);
    EXPECT_EQ(dialog.Rows().size(), 1u);
    EXPECT_EQ(dialog.List().selectedRanges().first().topRow(), 0);
}

TEST_F(ProfileDialogTest, AddCreatesTheNewProfileFileWithTheDefaultName) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    const std::filesystem::path folder = window_->App().Paths().profile_folder;
    // The language file's PROFILE_NEW text without its leading backslash.
    const std::string name = window_->App().Texts().Text("PROFILE_NEW").substr(1);
    const std::filesystem::path added = folder / (name + ".qvx");
    prompter_.Clear();
    // The prompter answers the next file prompt with this path, and std::nullopt stands for a
    // cancelled prompt.
    prompter_.QueueFile(added);
    ClickInDialog(dialog, ids::kAdd);
    ASSERT_EQ(prompter_.Prompts().size(), 1u);
    EXPECT_EQ(prompter_.Prompts()[0].text, name);
    ASSERT_TRUE(std::filesystem::exists(added));
    EXPECT_EQ(std::filesystem::file_size(added), 32832u) << "a default profile file";
    const auto rows = dialog.Rows();
    ASSERT_EQ(rows.size(), 4u);
    // A row's name is the file name without its extension, and its folder carries a trailing
    // slash.
    EXPECT_EQ(rows[3].name, name);
    EXPECT_EQ(rows[3].folder, folder.string() + "/");
    EXPECT_TRUE(ApplyEnabled(dialog));

    // Cancelled: nothing added. Load adds a row without opening the file.
    prompter_.QueueFile(std::nullopt);
    ClickInDialog(dialog, ids::kAdd);
    prompter_.QueueFile(folder_ / "elsewhere" / "not-a-profile.qvx");
    ClickInDialog(dialog, ids::kLoad);
    ASSERT_EQ(dialog.Rows().size(), 5u);
    EXPECT_EQ(dialog.Rows()[4].name, "not-a-profile");

    // A checked row beyond the on-board profiles sends no switch.
    ToggleCheck(dialog, 4);
    ClickInDialog(dialog, ids::kApply);
    EXPECT_EQ(KeyboardProfile(), 0);
    // There are now five rows. The row added by Add is row 3, so its path is stored under
    // PROFILE04.
    EXPECT_EQ(Setting("PROFILE00"), "5");
    EXPECT_EQ(Setting("PROFILE04"), added.string());

    // Rows added live only while the dialog is open.
    ClickInDialog(dialog, ids::kCancel);
    // After Cancel, reopening shows only the three starting rows.
    CQuovex_DlgProfile& reopened = OpenDialog();
    EXPECT_EQ(reopened.Rows().size(), 3u);
}

TEST_F(ProfileDialogTest, CancelAndEscLeaveTheKeyboardAndTheSettingsUntouched) {
    StartWindow();
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Esc" : "Cancel");
        CQuovex_DlgProfile& dialog = OpenDialog();
        // Row 0 starts checked, so checking row 1 makes an unsaved change that Cancel or Esc must
        // discard.
        ToggleCheck(dialog, 1);
        const uint64_t reports = Control().ReportsReceived();
        if (escape) {
            QTest::keyClick(&dialog, Qt::Key_Escape);
        } else {
            ClickInDialog(dialog, ids::kCancel);
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(window_->IsProfileDialogOpen());
        EXPECT_FALSE(window_->IsProfileDialogModified());
        EXPECT_EQ(Control().ReportsReceived(), reports);
        EXPECT_EQ(KeyboardProfile(), 0);
        // Neither path writes any setting.
        EXPECT_EQ(Setting("PROFILE00"), "<none>");
    }
}

TEST_F(ProfileDialogTest, ASwitchElsewhereChecksTheNewRowAndAnOpenEditAsksFirst) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    // No unsaved changes: the switch checks the new profile's row.
    SwitchProfile(Services(), 2);
    EXPECT_EQ(Checks(dialog), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(ApplyEnabled(dialog));

    // A changed check mark is an unsaved change: the switch asks first.
    ToggleCheck(dialog, 0);
    prompter_.Clear();
    SwitchProfile(Services(), 1);
    // With an edit pending, the prompter is asked once, and with its answer the switch still goes
    // ahead to profile 1.
    EXPECT_EQ(prompter_.Keys(), std::vector<std::string>{"PROFILE_SELECT_PROMPT"});
    EXPECT_EQ(KeyboardProfile(), 1);
}

TEST_F(ProfileDialogTest, CloseWhileTheDialogIsOpenCancelsItThenEnds) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    ToggleCheck(dialog, 2);
    // Row 2 was checked but not applied, so closing the window must leave the keyboard on profile
    // 0.
    window_->OnCommand(command::kClose);
    EXPECT_TRUE(window_->Closed());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(KeyboardProfile(), 0) << "the cancel path applies nothing";
}

TEST_F(ProfileDialogTest, UnpluggingTheKeyboardClosesTheDialogsThroughTheirCancelPaths) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    // The update dialog is opened too, so one unplug must close both dialogs.
    window_->HandleInstanceRequest(InstanceRequest::kUpdate);
    ASSERT_TRUE(window_->UpdateDialog()->isVisible());
    Control().Detach();
    WaitForPresence();
    // The dialogs close once the window has noticed the keyboard is gone, so the test keeps
    // processing events until both are hidden.
    EXPECT_TRUE(SpinUntil([&] { return !dialog.isVisible() && !window_->UpdateDialog()->isVisible(); }));
    EXPECT_FALSE(window_->IsProfileDialogOpen());
    EXPECT_EQ(Setting("PROFILE00"), "<none>");
}

TEST_F(ProfileDialogTest, SavesReviewPicture) {
    StartWindow();
    CQuovex_DlgProfile& dialog = OpenDialog();
    // A short wait lets pending paints finish before the grab.
    SpinFor(50ms);
    const QImage picture = dialog.grab().toImage();
    // The dialog's size is taken from its background picture.
    EXPECT_EQ(picture.size(), dialog.BackgroundImage().size());
    // The list shows its dark face, not a white system table.
    const QPoint inside = dialog.List().geometry().center();
    EXPECT_LT(QColor(picture.pixel(inside)).lightness(), 128);
    SaveReviewPicture(dialog, "profile-dialog");
}

}  // namespace
}  // namespace quovex::gui::testing
