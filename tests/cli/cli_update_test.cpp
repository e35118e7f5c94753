// quovexctl update: the keyboard goes into update mode and the update
// program starts only after a Yes; every refusal sends nothing.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"

namespace quovex::cli::test {
namespace {

class CliUpdateTest : public CliFixture {
protected:
    // The program file only has to exist; the fixture's launcher_ records what would be started
    // instead of running it.
    void SetUp() override {
        CliFixture::SetUp();
        program_ = folder_ / "updater";
        test_support::WriteText(program_, "#!/bin/sh\n");
    }
    std::filesystem::path program_;
};

TEST_F(CliUpdateTest, YesSendsTheKeyboardToUpdateModeAndStartsTheProgram) {
    // "y\n" is fed to standard input as the answer. The question goes to stderr and ends without a
    // newline, after "[y/N] ".
    const Outcome outcome = Run({"update", program_.string()}, "y\n");
    EXPECT_EQ(outcome.status, kExitDone) << outcome.err;
    EXPECT_EQ(outcome.err, "quovexctl: Put the keyboard 0C45:5004 into its update mode and start " + program_.string() +
                               "? The keyboard stays in update mode until that program has updated it. [y/N] ");
    // The keyboard side is waited on until idle before its state is read.
    ASSERT_TRUE(Control().WaitUntilIdle(5s));
    EXPECT_TRUE(Control().InUpdateMode());
    EXPECT_EQ(launcher_.Started(), std::vector<std::filesystem::path>{program_});
}

TEST_F(CliUpdateTest, NoOrNoTerminalSendsNothing) {
    // An empty answer (the default No) and having no standard input at all (nullopt) both decline,
    // with nothing sent and nothing started.
    for (const std::optional<std::string>& answer : {std::optional<std::string>("\n"), std::optional<std::string>()}) {
        const Outcome outcome = Run({"update", program_.string()}, answer);
        EXPECT_EQ(outcome.status, kExitDeclined);
        ASSERT_TRUE(Control().WaitUntilIdle(5s));
        EXPECT_FALSE(Control().InUpdateMode());
        EXPECT_TRUE(launcher_.Started().empty());
    }
}

TEST_F(CliUpdateTest, AMissingProgramOrKeyboardSendsNothing) {
    // --yes skips the question. A missing program file is reported with the built-in text,
    // followed by the path in parentheses.
    const Outcome missing = Run({"--yes", "update", (folder_ / "nothing").string()});
    EXPECT_EQ(missing.status, kExitFileProblem);
    EXPECT_EQ(missing.err,
              "quovexctl: update: 请选择正确的更新文件! (no program file at " + (folder_ / "nothing").string() + ")\n");

    // Detach takes the simulated keyboard away, so the next update finds no device and never
    // reaches the launcher.
    Control().Detach();
    Control().WaitUntilIdle(5s);
    const Outcome absent = Run({"--yes", "update", program_.string()});
    EXPECT_EQ(absent.status, kExitKeyboardFailed);
    EXPECT_TRUE(absent.err.starts_with("quovexctl: update: no keyboard is present")) << absent.err;
    EXPECT_TRUE(launcher_.Started().empty());
}

TEST_F(CliUpdateTest, AProgramThatDoesNotStartIsAFileProblem) {
    // The launcher is told to fail. Update mode is entered before the start is tried, so the
    // keyboard is left in update mode and the exit status is still a file problem.
    launcher_.SetSucceeds(false);
    const Outcome outcome = Run({"--yes", "update", program_.string()});
    EXPECT_EQ(outcome.status, kExitFileProblem);
    EXPECT_EQ(outcome.err, "quovexctl: 无法执行更新文件!\n") << "the built-in text; the keyboard is in update mode";
    ASSERT_TRUE(Control().WaitUntilIdle(5s));
    EXPECT_TRUE(Control().InUpdateMode());
}

}  // namespace
}  // namespace quovex::cli::test
