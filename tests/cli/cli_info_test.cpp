// quovexctl info in-process, against the fake HID service: what it prints
// and the exit status, for a keyboard present, absent, silent, and no library.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/exit_status.h"
#include "cli/quovexctl.h"
#include "support/fake_hidserv.h"
#include "support/temporary_folder.h"

namespace quovex::cli {
namespace {

using namespace std::chrono_literals;
using quovex::testing::FakeHidServ;
using quovex::testing::FakeReply;
using quovex::testing::Report;

// State block as the keyboard answers it: profile byte 10 = 1 (shown as 2),
// 32 units of macro memory, a mode list with a gap.
void AnswerState(const Report& request, Report& answer) {
    // Only state-block reads, with byte 3 equal to 0x03, are filled in; other requests keep the
    // fake's default answer. Payload bytes start at offset 8, so state byte 10 sits at answer[18].
    if (request[3] != 0x03) return;
    // Info prints profile numbers from 1, so the byte 1 shows as "Current on-board profile: 2".
    answer[8 + 10] = 1;
    // Printed as 4096 bytes, that is 128 bytes for each of the 32 units.
    answer[8 + 11] = 32;
    // The 0 is the gap: info lists only non-zero modes, giving "1, 2, 3, 20".
    const uint8_t modes[] = {1, 2, 0, 3, 20};
    std::copy(std::begin(modes), std::end(modes), answer.begin() + 8 + 12);
}

class CliInfoTest : public ::testing::Test {
protected:
    void SetUp() override { fake.SetResponder(AnswerState); }

    // Each call builds a fresh environment but writes into the member streams. Output therefore
    // piles up across calls unless a test clears `out`.
    int Run(std::vector<std::string> arguments) {
        CliEnvironment environment;
        environment.load_library = [this](std::string*) {
            return std::make_unique<HidServLibrary>(fake.EntryPoints());
        };
        environment.roots.home = folder.Path();
        environment.roots.program_folder = folder.Path();
        environment.link_timing = DeviceLinkTiming{100ms, 1ms};
        // No hidraw nodes: what the machine has attached must not change the output.
        environment.access_roots = AccessRoots{folder / "sys", folder / "dev", {}};
        return RunQuovexctl(arguments, out, err, environment);
    }

    test_support::TemporaryFolder folder;
    FakeHidServ fake;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CliInfoTest, PrintsTheKeyboardsStateForPeople) {
    EXPECT_EQ(Run({"info"}), kExitDone);
    EXPECT_EQ(out.str(),
              "Keyboards present: 1\n"
              "Current on-board profile: 2\n"
              "Macro memory size: 4096 bytes\n"
              "Lighting modes: 1, 2, 3, 20\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(CliInfoTest, PrintsTheKeyboardsStateAsJson) {
    EXPECT_EQ(Run({"info", "--json"}), kExitDone);
    EXPECT_EQ(out.str(), R"({"keyboards":1,"current_profile":2,"macro_memory_bytes":4096,"lighting_modes":[1,2,3,20]})"
                         "\n");
}

TEST_F(CliInfoTest, ProfileByteOutOfRangeIsShownAsUnknown) {
    // This responder sets only the profile byte, to 7, which is out of range. The mode list stays
    // all zero, so info prints "none", and JSON prints null for the profile.
    fake.SetResponder([](const Report&, Report& answer) { answer[8 + 10] = 7; });
    EXPECT_EQ(Run({"info"}), kExitDone);
    EXPECT_NE(out.str().find("Current on-board profile: unknown (the keyboard reports 7)\n"), std::string::npos);
    EXPECT_NE(out.str().find("Lighting modes: none\n"), std::string::npos);
    // The stream is cleared because the second Run would append to the first output.
    out.str("");
    EXPECT_EQ(Run({"--json", "info"}), kExitDone);
    EXPECT_NE(out.str().find(R"("current_profile":null)"), std::string::npos);
}

TEST_F(CliInfoTest, NoKeyboardIsSaidPlainlyAndIsNotAFailure) {
    fake.SetDeviceCount(0);
    EXPECT_EQ(Run({"info"}), kExitDone);
    EXPECT_EQ(out.str(), "Keyboards present: 0\nNo keyboard is present.\n");
    out.str("");
    EXPECT_EQ(Run({"info", "--json"}), kExitDone);
    EXPECT_EQ(out.str(), "{\"keyboards\":0}\n");
    // With no keyboard, info sends no report at all.
    EXPECT_TRUE(fake.Reports().empty());
}

TEST_F(CliInfoTest, DoctorReportsTheOneExchangeItMakesAndNeverFailsForIt) {
    EXPECT_EQ(Run({"doctor"}), kExitDone);
    EXPECT_NE(out.str().find("Keyboards the library sees: 1\nExchange (read the state block): answered\n"),
              std::string::npos)
        << out.str();
    // Doctor makes exactly one exchange, and it is the state-block read.
    ASSERT_EQ(fake.Reports().size(), 1u);
    EXPECT_EQ(fake.Reports()[0][3], 0x03) << "only the state block is read";
    EXPECT_NE(out.str().find("Keyboard hidraw nodes (0C45:5004): none\nudev rule for the keyboard: not installed\n"),
              std::string::npos)
        << out.str();

    out.str("");
    // Once the keyboard stays silent, doctor reports result -2 in its output. It still exits 0 and
    // writes nothing to standard error.
    fake.SetDefaultStep({FakeReply::kSilent});
    EXPECT_EQ(Run({"doctor"}), kExitDone);
    EXPECT_NE(out.str().find("Exchange (read the state block): failed, result -2 ("), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(CliInfoTest, SilentKeyboardFailsWithTheResultCodeAndItsMeaning) {
    fake.SetDefaultStep({FakeReply::kSilent});
    // Info, unlike doctor, fails with the keyboard-failed status. It prints one line giving the
    // result code and its meaning.
    EXPECT_EQ(Run({"info"}), kExitKeyboardFailed);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(),
              "quovexctl: info: cannot read the keyboard's state: result -2 (the keyboard gave no answer with the "
              "right command echo after three tries)\n");
}

TEST_F(CliInfoTest, UsageErrorsTouchNoKeyboard) {
    // Parsing fails before the library is used, so no channel to the keyboard is ever opened.
    EXPECT_EQ(Run({"info", "now"}), kExitUsage);
    EXPECT_EQ(err.str(), "quovexctl: 'info' takes no operands, not 1\nTry 'quovexctl --help'.\n");
    EXPECT_TRUE(fake.ChannelOpenings().empty());
}

TEST(CliStartupTest, MissingOrBrokenLibraryIsOneLineAndExitFour) {
    const std::filesystem::path broken = QUOVEX_BROKEN_HIDSERV_DIR;
    const std::filesystem::path empty = ::testing::TempDir() + "/quovexctl-no-library";
    std::filesystem::create_directories(empty);
    // Three folders: one with no library, one whose library lacks an entry point, and one whose
    // library fails to start. Each ends with the startup status.
    for (const auto& folder : {empty, broken / "missing_entry_point", broken / "init_fails"}) {
        SCOPED_TRACE(folder);
        std::ostringstream out, err;
        CliEnvironment environment;
        environment.load_library = [&folder](std::string* error) { return HidServLibrary::Load(folder, error); };
        environment.roots.program_folder = folder;
        EXPECT_EQ(RunQuovexctl({"info"}, out, err, environment), kExitStartupFailed);
        EXPECT_EQ(out.str(), "");
        const std::string line = err.str();
        EXPECT_TRUE(line.starts_with("quovexctl: ")) << line;
        EXPECT_NE(line.find((folder / "libHidServ.so").string()), std::string::npos) << line;
        // The only newline is the last character, so the message is exactly one line.
        EXPECT_EQ(line.find('\n'), line.size() - 1) << "exactly one line";
    }
}

}  // namespace
}  // namespace quovex::cli
