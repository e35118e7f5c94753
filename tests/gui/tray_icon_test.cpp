// The tray icon: a single click shows the profile menu once the double-click
// time has passed, a double click opens the window and never the menu, the
// icon follows presence and the keyboard's events, and the right-click menu
// takes the language file's texts as they stand when it opens.
#include <QApplication>
#include <QSignalSpy>

#include "core/profiles/view_sink.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/tray_icon.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

class TrayIconTest : public ::testing::Test {
protected:
    TrayIconTest() : tray_(folder_ / "language.ini") { tray_.SetSingleClickCommand(command::kTrayProfileMenu); }

    std::vector<int> Commands() const {
        std::vector<int> commands;
        for (const QList<QVariant>& call : commands_) commands.push_back(call.first().toInt());
        return commands;
    }

    test_support::TemporaryFolder folder_;
    CTrayIcon tray_;
    QSignalSpy commands_{&tray_, &CTrayIcon::Command};
};

TEST_F(TrayIconTest, ASingleClickShowsTheProfileMenuOnceTheDoubleClickTimeHasPassed) {
    tray_.HandleActivation(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(tray_.SingleClickPending());
    EXPECT_TRUE(Commands().empty()) << "not before a second click could have come";
    ASSERT_TRUE(SpinUntil([&] { return !tray_.SingleClickPending(); }));
    EXPECT_EQ(Commands(), std::vector<int>{command::kTrayProfileMenu});
}

TEST_F(TrayIconTest, ADoubleClickOpensTheWindowAndNeverShowsTheProfileMenu) {
    // The tray reports the first click of a double click as a click of its own.
    tray_.HandleActivation(QSystemTrayIcon::Trigger);
    tray_.HandleActivation(QSystemTrayIcon::DoubleClick);
    SpinFor(std::chrono::milliseconds(QApplication::doubleClickInterval() + 50));
    EXPECT_EQ(Commands(), std::vector<int>{command::kOpen});
}

TEST_F(TrayIconTest, WithoutASingleClickCommandAClickDoesNothing) {
    tray_.SetSingleClickCommand(0);
    tray_.HandleActivation(QSystemTrayIcon::Trigger);
    tray_.HandleActivation(QSystemTrayIcon::Context);
    SpinFor(std::chrono::milliseconds(QApplication::doubleClickInterval() + 50));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(TrayIconTest, TheIconFollowsPresenceAndTheKeyboardsEvents) {
    EXPECT_EQ(tray_.ShownIcon(), 0);
    EXPECT_FALSE(tray_.Create(QStringLiteral("Orbel Deck"), kTrayIconNoKeyboard)) << "the test platform has no tray";
    EXPECT_EQ(tray_.ShownIcon(), kTrayIconNoKeyboard);

    // Event 6160 alone brings back the icon of before any attach.
    tray_.SetTrayState(true, 0);
    EXPECT_EQ(tray_.ShownIcon(), kTrayIconKeyboardEvent);
    tray_.SetTrayState(false, 0);
    EXPECT_EQ(tray_.ShownIcon(), kTrayIconNoKeyboard);

    // After an attach, 6161 then 6160 come back to the keyboard's icon.
    tray_.SetTrayState(false, kTrayIconKeyboard);
    tray_.SetTrayState(true, 0);
    EXPECT_EQ(tray_.ShownIcon(), kTrayIconKeyboardEvent);
    tray_.SetTrayState(false, 0);
    EXPECT_EQ(tray_.ShownIcon(), kTrayIconKeyboard);
    EXPECT_EQ(tray_.RememberedIcon(), kTrayIconKeyboard);
}

TEST_F(TrayIconTest, TheMenuTakesTheLanguageFilesTextsWhenItOpens) {
    test_support::WriteText(
        folder_ / "language.ini",
        "[LANGUAGE]\nlanguage=1\n[ENGINSH]\nMENU_11=Open(&O)\nMENU_22=About(&A)\nMENU_33=Exit(&X)\n");
    QMenu menu;
    tray_.FillMenu(menu);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Open(&O)"));
    EXPECT_EQ(menu.defaultAction(), menu.actions()[0]);

    test_support::WriteText(
        folder_ / "language.ini",
        "[LANGUAGE]\nlanguage=0\n[CHINESE]\nMENU_11=打开(&O)\nMENU_22=关于(&A)\nMENU_33=退出(&X)\n");
    tray_.FillMenu(menu);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("退出(&X)"));
    menu.actions()[1]->trigger();
    menu.actions()[2]->trigger();
    EXPECT_EQ(Commands(), (std::vector<int>{command::kAbout, command::kExit}));
}

}  // namespace
}  // namespace quovex::gui::testing
