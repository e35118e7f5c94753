// The main menu's desktop items: their texts in both languages from the
// generated language file, the autostart entry written and removed, the trace
// started into the chosen file and stopped, and the errors shown.
#include <gtest/gtest.h>

#include <QMenu>
#include <fstream>
#include <sstream>

#include "core/app/autostart.h"
#include "core/device/link_trace.h"
#include "gui/app/desktop_menu_items.h"
#include "support/recording_log.h"
#include "support/recording_prompter.h"
#include "support/temporary_folder.h"

namespace quovex::gui {
namespace {

using test_support::ReadFileText;
using test_support::TemporaryFolder;

// All user folders point into a temporary folder, so the autostart entry is written there and
// never into the real home.
class DesktopMenuItemsTest : public ::testing::Test {
protected:
    DesktopMenuItemsTest() {
        roots_.home = folder_ / "home";
        roots_.documents = folder_ / "home" / "Documents";
        // Only home is created; Documents is named but left absent.
        std::filesystem::create_directories(roots_.home);
    }
    // The link trace is process-wide, so each test stops it here to keep a running trace from
    // leaking into the next test.
    ~DesktopMenuItemsTest() override { ProcessLinkTrace().Stop(); }

    // The generated language file with its language value set to `language`.
    std::filesystem::path LanguageFile(std::string_view language) {
        // Copies the build's generated language.ini line by line and replaces only the line
        // beginning with "language=", so every text stays as generated.
        std::ifstream in(std::filesystem::path(QUOVEX_PROGRAM_DIR) / "Skins" / "language.ini");
        std::ostringstream text;
        for (std::string line; std::getline(in, line);) {
            text << (line.starts_with("language=") ? "language=" + std::string(language) : line) << '\n';
        }
        // Each language gets its own file name, so one test can hold the English and the Chinese
        // file at the same time.
        const std::filesystem::path file = folder_ / ("language-" + std::string(language) + ".ini");
        test_support::WriteText(file, text.str());
        return file;
    }

    // The two items' texts and check marks as a menu shows them now.
    std::vector<std::pair<std::string, bool>> Items(const std::filesystem::path& language_file) {
        // Builds a fresh DesktopMenuItems each call, so the check marks reflect state read when
        // the menu is filled, not anything held by an earlier object.
        DesktopMenuItems items(roots_, language_file, prompter_, log_, nullptr);
        QMenu menu;
        items.AddTo(menu);
        std::vector<std::pair<std::string, bool>> shown;
        // Separators are skipped, leaving (text, checked) pairs in menu order.
        for (QAction* action : menu.actions()) {
            if (!action->isSeparator()) shown.emplace_back(action->text().toStdString(), action->isChecked());
        }
        return shown;
    }

    TemporaryFolder folder_;
    UserRoots roots_;
    test_support::RecordingPrompter prompter_;
    test_support::RecordingLog log_;
};

TEST_F(DesktopMenuItemsTest, TextsComeInBothLanguagesAndTheChecksFollowTheState) {
    using Shown = std::vector<std::pair<std::string, bool>>;
    // Language "1" gives the English texts and "0" the Chinese ones; both items start unchecked.
    EXPECT_EQ(Items(LanguageFile("1")), (Shown{{"Start with the desktop", false}, {"Record a trace…", false}}));
    EXPECT_EQ(Items(LanguageFile("0")), (Shown{{"随桌面启动", false}, {"记录通信…", false}}));

    // Turning autostart on and starting a trace through one object must show both items checked in
    // a menu built by another.
    DesktopMenuItems items(roots_, LanguageFile("1"), prompter_, log_, nullptr);
    items.ToggleAutostart();
    prompter_.QueueFile(folder_ / "trace.txt");
    items.ToggleTrace();
    EXPECT_EQ(Items(LanguageFile("1")), (Shown{{"Start with the desktop", true}, {"Record a trace…", true}}));
}

TEST_F(DesktopMenuItemsTest, StartWithTheDesktopWritesTheEntryAndRemovesItAgain) {
    DesktopMenuItems items(roots_, LanguageFile("1"), prompter_, log_, nullptr);
    items.ToggleAutostart();
    const std::string entry = ReadFileText(AutostartEntryPath(roots_));
    // /proc/self/exe resolves to the running test binary, so the entry must start this very
    // executable, quoted, with /Start.
    const std::string executable = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_NE(entry.find("\nExec=\"" + executable + "\" /Start\n"), std::string::npos) << entry;
    items.ToggleAutostart();
    EXPECT_FALSE(std::filesystem::exists(AutostartEntryPath(roots_)));
    // Neither toggle asks anything: writing and removing the entry needs no prompt when it
    // succeeds.
    EXPECT_TRUE(prompter_.Prompts().empty());
}

TEST_F(DesktopMenuItemsTest, RecordATraceAsksForTheFileAndStopsOnTheSecondChoice) {
    DesktopMenuItems items(roots_, LanguageFile("1"), prompter_, log_, nullptr);
    // A cancelled file dialog still counts as a prompt, which is why two prompts are recorded
    // below.
    prompter_.QueueFile(std::nullopt);  // cancelled: nothing starts
    items.ToggleTrace();
    EXPECT_FALSE(ProcessLinkTrace().Running());

    prompter_.QueueFile(folder_ / "trace.txt");
    items.ToggleTrace();
    EXPECT_TRUE(ProcessLinkTrace().Running());
    EXPECT_EQ(ProcessLinkTrace().File(), folder_ / "trace.txt");
    items.ToggleTrace();
    EXPECT_FALSE(ProcessLinkTrace().Running());
    const auto prompts = prompter_.Prompts();
    // The prompts are the cancelled and the accepted file choice; the third toggle stops the trace
    // without asking.
    ASSERT_EQ(prompts.size(), 2u) << "the second choice stops without asking";
    // The file dialog proposes this name as its default text.
    EXPECT_EQ(prompts[1].text, "quovex-trace.txt");
}

TEST_F(DesktopMenuItemsTest, FailuresAreShownAndChangeNothing) {
    // A file where the autostart folder should be; a trace file in a folder that does not exist.
    test_support::WriteText(folder_ / "home" / ".config", "");
    // With .config a plain file, the autostart folder below it cannot be made, and the trace
    // file's folder is missing.
    DesktopMenuItems items(roots_, LanguageFile("1"), prompter_, log_, nullptr);
    items.ToggleAutostart();
    prompter_.QueueFile(folder_ / "missing" / "trace.txt");
    items.ToggleTrace();
    EXPECT_FALSE(ProcessLinkTrace().Running());
    const auto prompts = prompter_.Prompts();
    // Three prompts in order: the autostart error (MENU_4), the file chooser, and the trace error
    // (MENU_5).
    ASSERT_EQ(prompts.size(), 3u);
    EXPECT_EQ(prompts[0].text_key, "MENU_4");
    EXPECT_NE(prompts[0].text.find((folder_ / "home" / ".config").string()), std::string::npos) << prompts[0].text;
    EXPECT_EQ(prompts[2].text_key, "MENU_5");
    EXPECT_NE(prompts[2].text.find("cannot open the trace file"), std::string::npos) << prompts[2].text;
}

}  // namespace
}  // namespace quovex::gui
