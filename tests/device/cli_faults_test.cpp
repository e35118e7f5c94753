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
    std::optional<uint32_t> detach_after;  // reports the keyboard takes before it is unplugged
    int status;
    const char* result;  // what the error line names; empty when the command succeeds
};

TEST_F(CliFaultsTest, EveryCommandUnderEveryFaultEndsWithItsStatusAndKeepsTheWorkingFile) {
    const std::vector<std::vector<std::string>> commands = {
        {"info"}, {"snapshot"}, {"profile", "2"}, {"apply"}, {"lighting", "mode", "20"}, {"colours", "preset", "3"},
    };
    const FaultCase faults[] = {
        {"one lost answer", {.no_answer = 1}, std::nullopt, kExitDone, ""},
        {"one late answer", {.late_answer = 1, .late_answer_delay_ms = 60}, std::nullopt, kExitDone, ""},
        {"every answer lost", {.no_answer = 3}, std::nullopt, kExitKeyboardFailed, "result -2 "},
        {"every echo wrong", {.wrong_echo = 3}, std::nullopt, kExitKeyboardFailed, "result -2 "},
        {"every answer busy", {.busy = 3}, std::nullopt, kExitKeyboardFailed, "result -103 "},
        {"every answer an error", {.error = 3}, std::nullopt, kExitKeyboardFailed, "result -102 "},
        {"unplugged in the middle", {}, 1, kExitKeyboardFailed, "result 0 "},
        // The first report is lost to the cable; the keyboard is back for the retry.
        {"unplugged and plugged in again", {.replug = 1}, std::nullopt, kExitDone, ""},
    };
    for (const auto& command : commands) {
        for (const FaultCase& fault : faults) {
            SCOPED_TRACE(::testing::PrintToString(command) + ", " + fault.name);
            keyboard_->Reset();
            std::filesystem::remove_all(roots_.documents);
            RunOk({"key", "Caps Lock", "key", "A"});  // a working file with an edit for apply to send
            const std::vector<uint8_t> working_before = ReadBytes(WorkingFile());

            Control().SetFaults(fault.faults);
            if (fault.detach_after) Control().DetachAfterReports(fault.detach_after);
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
