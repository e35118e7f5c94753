// The message at start when the keyboard's hidraw node cannot be opened: the
// window names the node and the fix, once; with the virtual keyboard, or with
// every node open to the user, it says nothing. (Which modes refuse which user
// is the diagnosis's own test, tests/core/keyboard_access_test.cpp.)
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <cstring>

#include "gui/app/message_box_prompter.h"
#include "main_window_fixture.h"
#include "support/fake_device_tree.h"

namespace quovex::gui::testing {
namespace {

class MainWindowAccessTest : public MainWindowFixture {
protected:
    // Starts the window as it runs with a real keyboard, over the fake tree.
    void StartOverFakeTree(bool virtual_keyboard) {
        MainWindowSetup setup = WindowSetup(/*start_hidden=*/true);
        setup.virtual_keyboard = virtual_keyboard;
        setup.access_roots = tree_.Roots();
        window_ = std::make_unique<CQuovexDlg>(std::move(setup));
        ASSERT_TRUE(window_->OnInitDialog()) << window_->FatalError().toStdString();
        WaitForPresence();
    }

    std::vector<test_support::RecordingPrompter::Prompt> AccessMessages() const {
        std::vector<test_support::RecordingPrompter::Prompt> found;
        for (const auto& prompt : prompter_.Prompts()) {
            if (prompt.text_key == kKeyboardAccessMessageKey) found.push_back(prompt);
        }
        return found;
    }

    test_support::FakeDeviceTree tree_;
};

TEST_F(MainWindowAccessTest, NodeThatCannotBeOpenedIsReportedOnceAtStartWithItsFix) {
    // The kernel lists the keyboard's hidraw device, but its node is not there
    // for this user: refused whatever the user's privileges.
    tree_.AddHidraw("hidraw7", "0C45", "5004", 0600);
    std::filesystem::remove(tree_.Node("hidraw7"));
    StartOverFakeTree(/*virtual_keyboard=*/false);
    ASSERT_TRUE(SpinUntil([&] { return !AccessMessages().empty(); }));
    SpinFor(50ms);
    const auto messages = AccessMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::string& text = messages[0].text;
    EXPECT_NE(text.find("  " + tree_.Node("hidraw7").string() + " (the node is missing)\n"), std::string::npos) << text;
    EXPECT_NE(text.find("The udev rule for the keyboard is not installed.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("sudo tee /etc/udev/rules.d/70-quovex.rules"), std::string::npos) << text;
}

TEST_F(MainWindowAccessTest, TheVirtualKeyboardNeedsNoNodeAndGetsNoMessage) {
    tree_.AddHidraw("hidraw7", "0C45", "5004", 0600);
    std::filesystem::remove(tree_.Node("hidraw7"));
    StartOverFakeTree(/*virtual_keyboard=*/true);
    SpinFor(100ms);
    EXPECT_TRUE(AccessMessages().empty());
}

TEST_F(MainWindowAccessTest, NodesOpenToTheUserGiveNoMessage) {
    tree_.AddHidraw("hidraw7", "0C45", "5004", 0666);
    StartOverFakeTree(/*virtual_keyboard=*/false);
    SpinFor(100ms);
    EXPECT_TRUE(AccessMessages().empty());
}

TEST_F(MainWindowAccessTest, ANodeTheLibraryWasRefusedIsReportedOnceWithItsError) {
    tree_.AddHidraw("hidraw7", "0C45", "5004", 0666);
    StartOverFakeTree(/*virtual_keyboard=*/false);
    SpinFor(50ms);
    ASSERT_TRUE(AccessMessages().empty());
    // As the library's notification thread reports it after its quiet retries.
    window_->KeyboardAccessRefused("/dev/hidraw7", EACCES);
    window_->KeyboardAccessRefused("/dev/hidraw7", EACCES);
    ASSERT_TRUE(SpinUntil([&] { return !AccessMessages().empty(); }));
    SpinFor(50ms);
    const auto messages = AccessMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The keyboard's node /dev/hidraw7 cannot be opened: " + std::string(std::strerror(EACCES)) + ".");
}

// The window's own message box with the facts, as a user sees it; saved for
// review as access-message.png.
TEST(KeyboardAccessMessageBoxTest, ShowsEveryLineOfTheDiagnosis) {
    test_support::FakeDeviceTree tree;
    tree.AddHidraw("hidraw7", "0C45", "5004", 0600);
    std::filesystem::remove(tree.Node("hidraw7"));
    const std::string text = DescribeRefusedAccess(DiagnoseKeyboardAccess(tree.Roots()));
    ASSERT_FALSE(text.empty());

    QObject gui;
    MessageBoxPrompter prompter(gui, "/");
    QString shown;
    QSize size;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        shown = box->text();
        const QImage picture = box->grab().toImage();
        size = picture.size();
        const std::filesystem::path folder = QUOVEX_SCREENSHOT_DIR;
        std::filesystem::create_directories(folder);
        picture.save(QString::fromStdString((folder / "access-message.png").string()));
        box->accept();
    });
    prompter.ShowMessage(kKeyboardAccessMessageKey, text);
    EXPECT_EQ(shown.toStdString(), text);
    // A box of its own size, not an empty one: several lines of text.
    EXPECT_GT(size.width(), 300);
    EXPECT_GT(size.height(), 100);
}

}  // namespace
}  // namespace quovex::gui::testing
