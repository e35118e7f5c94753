// quovexctl rules: the profile per program edited from a shell, as the
// settings file holds it, and bad input refused with the file unchanged.
#include <unistd.h>

#include <algorithm>

#include "cli_fixture.h"

namespace quovex::cli::test {
namespace {

// Fixture for the rules subcommand; Run, RunOk, RunJson, Control and roots_ come from CliFixture.
class CliRulesTest : public CliFixture {
protected:
    // The tests read this file raw, so every check compares the exact bytes the command wrote,
    // including key order and the two-digit rule numbers.
    std::filesystem::path SettingsFile() const { return roots_.config_home / "Quovex_Orvane" / "Quovex.ini"; }
};

TEST_F(CliRulesTest, AddRemoveDefaultAndList) {
    // With no settings file yet, the listing shows the defaults: rules on, an empty list and no
    // default profile.
    EXPECT_EQ(RunOk({"rules"}), "Profile per program: on\n  (no rules)\nOther programs: leave the profile as it is\n");
    RunOk({"rules", "add", "steam", "3"});
    RunOk({"rules", "add", "Visual Studio Code", "1"});
    RunOk({"rules", "add", "gimp", "2"});
    // Rule numbers on the command line count from 1, so "remove 2" drops "Visual Studio Code" and
    // gimp moves up to Rule02.
    RunOk({"rules", "remove", "2"});
    RunOk({"rules", "default", "1"});
    // Profiles go into the file as the user typed them, 1 to 3: "add steam 3" becomes "Rule01=3
    // steam" and "default 1" becomes "Default=1".
    EXPECT_EQ(test_support::ReadFileText(SettingsFile()),
              "[APPRULES]\nEnabled=1\nDefault=1\nCount=2\nRule01=3 steam\nRule02=2 gimp\n");
    EXPECT_EQ(RunOk({"rules"}),
              "Profile per program: on\n  1. steam: profile 3\n  2. gimp: profile 2\nOther programs: profile 1\n");
    // The JSON form uses the same 1-based rule and profile numbers as the text listing.
    EXPECT_EQ(RunJson({"rules"}),
              nlohmann::json::parse(R"({"enabled":true,"default":1,"rules":[{"match":"steam","profile":3},)"
                                    R"({"match":"gimp","profile":2}]})"));
    // "none" clears the default, which JSON then reports as null rather than a number.
    RunOk({"rules", "default", "none"});
    EXPECT_TRUE(RunJson({"rules"})["default"].is_null());
    // Editing rules only changes the settings file, so the simulated keyboard must not have
    // received a single report.
    EXPECT_EQ(Control().ReportsReceived(), 0u) << "no keyboard needed";
}

TEST_F(CliRulesTest, BadInputIsRefusedAndTheFileStaysAsItWas) {
    RunOk({"rules", "add", "steam", "3"});
    const std::string before = test_support::ReadFileText(SettingsFile());
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* says;
    };
    // Each refusal exits with status 2. In order: profile 4 is past the three profiles, a blank
    // match, rule 2 when only one rule exists, a non-numeric rule number, and default 0.
    const Case cases[] = {
        {{"rules", "add", "code", "4"}, 2, "profile '4'"},
        {{"rules", "add", "  ", "1"}, 2, "window class or program name"},
        {{"rules", "remove", "2"}, 2, "no rule 2"},
        {{"rules", "remove", "x"}, 2, "rule number"},
        {{"rules", "default", "0"}, 2, "default profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
        // The error has to fit on exactly one line, so the message plus its newline counts one
        // '\n'.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << "one line";
        // The file is compared after every case, so even a partly applied edit would show up as a
        // change.
        EXPECT_EQ(test_support::ReadFileText(SettingsFile()), before);
    }
}

TEST_F(CliRulesTest, AnUnwritableSettingsFileIsExitStatus3AndKept) {
    RunOk({"rules", "add", "steam", "3"});
    const std::string before = test_support::ReadFileText(SettingsFile());
    // Root ignores directory permissions, so on root the write would succeed and the check below
    // would mean nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    // Removing write permission on the folder stops entries in it from being created or replaced,
    // while the file itself stays readable.
    std::filesystem::permissions(SettingsFile().parent_path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const Outcome unwritable = Run({"rules", "add", "code", "1"});
    // Full permissions come back straight after the run, before any expectation, so the temporary
    // folder can still be removed.
    std::filesystem::permissions(SettingsFile().parent_path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(unwritable.status, 3);
    EXPECT_EQ(test_support::ReadFileText(SettingsFile()), before);
}

}  // namespace
}  // namespace quovex::cli::test
