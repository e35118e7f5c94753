// The profile-per-program dialog in the running main window (offscreen, so
// without X11): what it says about the missing focus watch, every edit as it
// lands in the settings file, bad input refused, and a change of the file
// made by another program showing in the open dialog.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "core/base/settings_store.h"
#include "core/profiles/app_rules_file.h"
#include "gui/app/main_window_ids.h"
#include "gui/profiles/app_rules_switcher.h"
#include "gui/profiles/quovex_dlg_app_rules.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

namespace ids = app_rules_dialog;

class AppRulesDialogTest : public MainWindowFixture {
protected:
    CQuovex_DlgAppRules& OpenDialog() {
        StartWindow();
        window_->OnCommand(command::kAppRules);
        CQuovex_DlgAppRules* dialog = window_->AppRulesDialog();
        EXPECT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->IsOpen());
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }

    void ClickInDialog(CQuovex_DlgAppRules& dialog, int control_id) {
        CPngButton* button = dialog.Button(control_id);
        ASSERT_NE(button, nullptr) << control_id;
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    void AddRule(CQuovex_DlgAppRules& dialog, const QString& match, int profile_index) {
        dialog.MatchEdit().setText(match);
        dialog.ProfileChoice().setCurrentIndex(profile_index);
        ClickInDialog(dialog, ids::kAdd);
    }

    std::vector<std::string> Rows(CQuovex_DlgAppRules& dialog) {
        std::vector<std::string> rows;
        for (int row = 0; row < dialog.List().rowCount(); ++row) {
            rows.push_back(dialog.List().item(row, 0)->text().toStdString() + " | " +
                           dialog.List().item(row, 1)->text().toStdString());
        }
        return rows;
    }

    std::filesystem::path SettingsFile() const { return roots_.config_home / "Quovex_Orvane" / "Quovex.ini"; }
    AppRules RulesInFile() const { return ReadAppRules(SettingsStore(SettingsFile())); }
};

TEST_F(AppRulesDialogTest, WithoutX11ItSaysSoAndKeepsTheSwitchAndThePickOff) {
    CQuovex_DlgAppRules& dialog = OpenDialog();
    EXPECT_FALSE(window_->RulesSwitcher().Available());
    EXPECT_TRUE(dialog.Status().isVisible());
    EXPECT_NE(dialog.Status().text().indexOf(QStringLiteral("X11")), -1);
    EXPECT_FALSE(dialog.Switch().isEnabled());
    EXPECT_FALSE(dialog.Switch().isChecked());
    EXPECT_FALSE(dialog.Button(ids::kPick)->isEnabled());
    // Captions and the choices follow the language file (English in the generated skin).
    EXPECT_EQ(dialog.Button(ids::kAdd)->text(), QStringLiteral("Add"));
    EXPECT_EQ(dialog.List().horizontalHeaderItem(0)->text(), QStringLiteral("Window class or program"));
    ASSERT_EQ(dialog.DefaultChoice().count(), 4);
    EXPECT_EQ(dialog.DefaultChoice().itemText(0), QStringLiteral("Leave as it is"));
    EXPECT_EQ(dialog.ProfileChoice().itemText(2), QStringLiteral("Profile 3"));

    // The skin: the background's size and a button face where the skin puts Close.
    EXPECT_EQ(dialog.size(), QSize(520, 474));
    SaveReviewPicture(dialog, "app-rules-dialog");
    const QImage shot = dialog.grab().toImage();
    const QRect close = dialog.Button(ids::kClose)->geometry();
    EXPECT_NE(shot.pixelColor(close.center()), shot.pixelColor(close.topLeft() - QPoint(6, 6)))
        << "the Close face differs from the background around it";

    ClickInDialog(dialog, ids::kClose);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(AppRulesDialogTest, EveryEditLandsInTheSettingsFile) {
    CQuovex_DlgAppRules& dialog = OpenDialog();
    AddRule(dialog, QStringLiteral("  steam "), 2);
    AddRule(dialog, QStringLiteral("Code"), 0);
    AddRule(dialog, QStringLiteral("gimp"), 1);
    EXPECT_EQ(dialog.MatchEdit().text(), QString()) << "the field empties after an Add";
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"steam | Profile 3", "Code | Profile 1", "gimp | Profile 2"}));

    dialog.List().selectRow(2);
    ClickInDialog(dialog, ids::kUp);
    EXPECT_EQ(Rows(dialog)[1], "gimp | Profile 2");
    ClickInDialog(dialog, ids::kUp);
    ClickInDialog(dialog, ids::kUp);  // at the top already: nothing moves
    EXPECT_EQ(Rows(dialog)[0], "gimp | Profile 2");
    ClickInDialog(dialog, ids::kDown);
    dialog.List().selectRow(2);
    ClickInDialog(dialog, ids::kRemove);
    dialog.DefaultChoice().setCurrentIndex(2);

    AppRules expected;
    expected.default_profile = 1;
    expected.rules = {{"steam", 2}, {"gimp", 1}};
    EXPECT_EQ(RulesInFile(), expected);
    EXPECT_EQ(window_->RulesSwitcher().Rules(), expected);
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"steam | Profile 3", "gimp | Profile 2"}));

    // Bad input: a message, and the file as it was.
    const std::string before = test_support::ReadFileText(SettingsFile());
    AddRule(dialog, QStringLiteral("   "), 0);
    ASSERT_FALSE(prompter_.Prompts().empty());
    EXPECT_EQ(prompter_.Prompts().back().text_key, "APP_RULES_BAD_MATCH");
    EXPECT_EQ(test_support::ReadFileText(SettingsFile()), before);
}

TEST_F(AppRulesDialogTest, AChangeOfTheFileByAnotherProgramShowsAtOnce) {
    CQuovex_DlgAppRules& dialog = OpenDialog();
    AddRule(dialog, QStringLiteral("steam"), 2);
    // As quovexctl writes it: atomically, a new file renamed over the old one.
    SettingsStore other(SettingsFile());
    AppRules rules = ReadAppRules(other);
    ASSERT_TRUE(AddAppRule(rules, "firefox", 0));
    rules.default_profile = 2;
    ASSERT_TRUE(WriteAppRules(other, rules));
    EXPECT_TRUE(SpinUntil([&] { return dialog.List().rowCount() == 2; }, 5s));
    EXPECT_EQ(window_->RulesSwitcher().Rules(), rules);
    EXPECT_EQ(dialog.DefaultChoice().currentIndex(), 3);
    // And again: the watch follows the new file, not the one renamed away.
    ASSERT_TRUE(RemoveAppRule(rules, 0));
    ASSERT_TRUE(WriteAppRules(other, rules));
    EXPECT_TRUE(SpinUntil([&] { return dialog.List().rowCount() == 1; }, 5s));
    EXPECT_EQ(Rows(dialog), (std::vector<std::string>{"firefox | Profile 1"}));
}

}  // namespace
}  // namespace quovex::gui::testing
