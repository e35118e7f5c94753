// Apply in the main window against a keyboard that misbehaves: whatever the
// fault, the user is told why the keyboard did not take the write, Apply
// stays enabled for another try, and the working file still loads.
#include <atomic>
#include <thread>

#include "core/model/key_layout.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_folder.h"
#include "gui/app/main_window_ids.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

class MainWindowApplyFaultsTest : public MainWindowFixture {
protected:
    // The window with short answer waits, so that a keyboard that never
    // answers fails each report in a fraction of a second.
    CQuovexDlg& StartQuickWindow() {
        MainWindowSetup setup = WindowSetup();
        setup.context.link_timing = DeviceLinkTiming{30ms, 1ms};
        return StartWindowWith(std::move(setup));
    }

    // "-102: " from "... (result -102: the keyboard reported ...)".
    static std::string ResultIn(const std::string& text) {
        const size_t start = text.find("result ");
        if (start == std::string::npos) return "";
        const size_t end = text.find(": ", start);
        return end == std::string::npos ? "" : text.substr(start + 7, end + 2 - start - 7);
    }

    // The messages shown so far, as "KEY: " and the result code the text names, if any.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& prompt : prompter_.Prompts()) {
            if (prompt.kind == test_support::RecordingPrompter::Prompt::Kind::kMessage)
                messages.push_back(prompt.text_key + ": " + ResultIn(prompt.text));
        }
        return messages;
    }

    void ExpectWorkingFileLoads() {
        const auto path = GetProfilePath(window_->App().Paths(), 0);
        std::string error;
        EXPECT_TRUE(ParseImageBytes(test_support::ReadBytes(path), &error).has_value()) << error;
    }
};

TEST_F(MainWindowApplyFaultsTest, AnApplyTheKeyboardRefusesSaysWhyAndStaysEnabled) {
    const struct {
        const char* name;
        sim::FaultCounters faults;
        const char* message;
    } cases[] = {
        {"every answer an error", {.error = 1000}, "HISTORY_WRITE_FAILED: -102: "},
        {"every answer busy", {.busy = 1000}, "HISTORY_WRITE_FAILED: -103: "},
        {"no answer", {.no_answer = 1000}, "HISTORY_WRITE_FAILED: -2: "},
        {"every echo wrong", {.wrong_echo = 1000}, "HISTORY_WRITE_FAILED: -2: "},
    };
    CQuovexDlg& window = StartQuickWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditKeyA();
        prompter_.Clear();
        Control().SetFaults(c.faults);
        Click(command::kApply);
        Control().SetFaults({});
        ASSERT_TRUE(Control().WaitUntilIdle(10s));
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        EXPECT_EQ(messages[0], c.message);
        EXPECT_TRUE(ApplyEnabled());
        EXPECT_TRUE(window.Button(command::kApply)->isEnabled());
        ExpectWorkingFileLoads();
    }
    // Once the keyboard answers again, the same Apply goes through without a word.
    prompter_.Clear();
    Click(command::kApply);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(MainWindowApplyFaultsTest, UnpluggedDuringApplyKeepsTheWorkingFileAndApply) {
    StartQuickWindow();
    EditKeyA();
    prompter_.Clear();
    // Each answer takes a moment, so that the cable comes off in the middle of
    // the write: as soon as the keyboard's access group is open.
    Control().SetLatency(2ms);
    std::atomic<bool> unplugged{false};
    std::thread cable([&] {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!Control().InAccessGroup() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(200us);
        Control().Detach();
        unplugged = true;
    });
    Click(command::kApply);
    cable.join();
    ASSERT_TRUE(unplugged);
    ASSERT_TRUE(Control().WaitUntilIdle(10s));
    SpinFor(50ms);

    EXPECT_TRUE(ApplyEnabled());
    ExpectWorkingFileLoads();
    EXPECT_EQ(Messages(), std::vector<std::string>{"MAIN_NO_DEVICE_PROMPT: "});
    EXPECT_FALSE(Control().InAccessGroup());
    Control().SetLatency(0ms);
}

}  // namespace
}  // namespace quovex::gui::testing
