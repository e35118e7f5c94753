// quovexctl against a keyboard that misbehaves: every command that talks to
// the keyboard, under every fault the virtual keyboard injects, ends with the
// exit status the help documents, one line on standard error that names the
// result, and the working file as it was.
#include <algorithm>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "cli_fixture.h"

namespace quovex::cli::test {
namespace {

class CliFaultsTest : public CliFixture {
protected:
    void SetUp() override {
        CliFixture::SetUp();
        link_timing_ = DeviceLinkTiming{40ms, 1ms};
    }
};

struct FaultCase {
    const char* name;
    sim::FaultCounters faults;
    bool unplugged;  // in the middle of the command
    int status;
    const char* result;  // what the error line names; empty when the command succeeds
};

TEST_F(CliFaultsTest, EveryCommandUnderEveryFaultEndsWithItsStatusAndKeepsTheWorkingFile) {
    // Each command, and how many of its reports the keyboard takes before it is unplugged.
    const struct {
        std::vector<std::string> arguments;
        uint32_t detach_after;
    } commands[] = {
        {{"info"}, 0},  // one report only
        {{"snapshot"}, 2},
        {{"profile", "2"}, 1},
        {{"apply"}, 2},
        {{"lighting", "mode", "20"}, 2},
        {{"colours", "preset", "3"}, 2},
    };
    const FaultCase faults[] = {
        {"one lost answer", {.no_answer = 1}, false, kExitDone, ""},
        {"one late answer", {.late_answer = 1, .late_answer_delay_ms = 60}, false, kExitDone, ""},
        {"every answer lost", {.no_answer = 3}, false, kExitKeyboardFailed, "result -2 "},
        {"every echo wrong", {.wrong_echo = 3}, false, kExitKeyboardFailed, "result -2 "},
        {"every answer busy", {.busy = 3}, false, kExitKeyboardFailed, "result -103 "},
        {"every answer an error", {.error = 3}, false, kExitKeyboardFailed, "result -102 "},
        {"unplugged in the middle", {}, true, kExitKeyboardFailed, "result 0 "},
        // The first report is lost to the cable; the keyboard is back for the retry.
        {"unplugged and plugged in again", {.replug = 1}, false, kExitDone, ""},
    };
    for (const auto& [command, detach_after] : commands) {
        for (const FaultCase& fault : faults) {
            SCOPED_TRACE(::testing::PrintToString(command) + ", " + fault.name);
            keyboard_->Reset();
            std::filesystem::remove_all(roots_.documents);
            RunOk({"key", "Caps Lock", "key", "A"});  // a working file with an edit for apply to send
            const std::vector<uint8_t> working_before = ReadBytes(WorkingFile());

            Control().SetFaults(fault.faults);
            if (fault.unplugged) Control().DetachAfterReports(detach_after);
            const Outcome outcome = Run(command);
            Control().DetachAfterReports(std::nullopt);
            ASSERT_TRUE(Control().WaitUntilIdle(5s));
            Control().Attach();

            EXPECT_EQ(outcome.status, fault.status) << outcome.err;
            if (fault.status == kExitDone) {
                EXPECT_EQ(outcome.err, "");
                continue;
            }
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
            EXPECT_NE(outcome.err.find(fault.result), std::string::npos) << outcome.err;
            EXPECT_EQ(ReadBytes(WorkingFile()), working_before) << "the working file changed";
        }
    }
}

}  // namespace
}  // namespace quovex::cli::test
