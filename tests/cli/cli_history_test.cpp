// quovexctl history, restore N, reset and --no-verify against the virtual
// keyboard: what each writes, and the exit status and one line of each failure.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"

namespace quovex::cli::test {
namespace {

// Adds nothing to CliFixture; the virtual keyboard and temporary folders come from there.
class CliHistoryTest : public CliFixture {};

// Caps Lock sits at key-map position 11: 02 02 39 at the factory.
const std::vector<uint8_t> kCapsLockDefault = {0x02, 0x02, 0x39};
// The record after mapping Caps Lock to A through the working file and Apply. Only its last byte
// differs from the default.
const std::vector<uint8_t> kCapsLockSendsA = {0x02, 0x02, 0x04};

TEST_F(CliHistoryTest, ApplyKeepsASnapshotThatRestoreWritesBack) {
    EXPECT_EQ(RunOk({"history"}), "No snapshots yet.\n");
    // The lighting block is taken before any change so the restore can be checked against it.
    const auto lighting = Memory(sim::Memory::kLighting);
    // Each command that writes to the keyboard first keeps a snapshot. Apply and the brightness
    // change leave two, listed newest first.
    RunOk({"key", "Caps Lock", "key", "A"});
    RunOk({"apply"});
    RunOk({"lighting", "brightness", "1"});
    ASSERT_EQ(KeyMapRecord(0, 11), kCapsLockSendsA);

    const std::string listing = RunOk({"history"});
    EXPECT_NE(listing.find("  1  "), std::string::npos) << listing;
    EXPECT_NE(listing.find("before a lighting change  lighting of profile 1\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("before Apply              key map of profile 1, macros, lighting of profile 1\n"),
              std::string::npos)
        << listing;

    // Number 2 is the "before Apply" snapshot. Restoring it brings back both the default key map
    // and the earlier lighting.
    RunOk({"restore", "2"});
    EXPECT_EQ(KeyMapRecord(0, 11), kCapsLockDefault);
    EXPECT_EQ(Memory(sim::Memory::kLighting), lighting);
    // The working file follows the keyboard.
    EXPECT_EQ(RunOk({"keys"}), "Every key of on-board profile 1 keeps its default function.\n");
    // The restore keeps its own snapshot first, which now heads the JSON history.
    EXPECT_EQ(RunJson({"history"})["history"][0]["taken"], "before a restore");
}

TEST_F(CliHistoryTest, RestoreAndResetFailuresEndWithTheirExitStatus) {
    RunOk({"key", "Caps Lock", "key", "A"});
    RunOk({"apply"});
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        const char* error;
    };
    // With one snapshot the valid range is 1 to 1. The empty error for reset matches any standard
    // error, because find("") always finds position 0.
    const Case cases[] = {
        {"a number beyond the history", {"restore", "5"}, kExitUsage, "from 1 to 1"},
        {"not a number", {"restore", "last"}, kExitUsage, "not a number"},
        {"reset without --yes and no terminal", {"reset"}, kExitDeclined, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.error), std::string::npos) << outcome.err;
        // Each refusal happens before any write, so the applied Caps Lock record must remain.
        EXPECT_EQ(KeyMapRecord(0, 11), kCapsLockSendsA) << "nothing was written";
    }
}

TEST_F(CliHistoryTest, ResetWithYesWritesTheFactoryStateOfEveryProfile) {
    // The edits reach profile 3's key map through apply --all and profile 2's lighting. The reset
    // must undo changes beyond profile 1.
    RunOk({"key", "Caps Lock", "key", "A", "--profile", "3"});
    RunOk({"apply", "--all"});
    RunOk({"lighting", "colour", "00FF00", "--profile", "2"});
    RunOk({"reset", "--yes"});
    // On-board profiles 0 to 2 are the --profile values 1 to 3.
    for (int profile = 0; profile < 3; ++profile) EXPECT_EQ(KeyMapRecord(profile, 11), kCapsLockDefault);
    const auto lighting = Memory(sim::Memory::kLighting);
    EXPECT_EQ(std::vector<uint8_t>(lighting.begin() + 42, lighting.begin() + 42 + 35),
              std::vector<uint8_t>(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end()));
    const auto macros = Memory(sim::Memory::kMacros);
    // After a reset every byte of macro memory is zero.
    EXPECT_TRUE(std::all_of(macros.begin(), macros.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(CliHistoryTest, AReadBackDifferenceEndsTheCommandUnlessNoVerifyIsGiven) {
    // This first run creates the working file and presets, so the brightness write is the next
    // write and takes the corruption.
    RunOk({"lighting"});  // the working file and presets exist before the fault is set
    // The brightness write is the next write the keyboard takes.
    Control().SetFaults({.corrupt_write = 1});
    // The read-back differs from what was sent, so the command ends with a keyboard failure. The
    // error line names the area, command, address range and both bytes: 02 for brightness 2.
    const Outcome outcome = Run({"lighting", "brightness", "2"});
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_NE(outcome.err.find("lighting of profile 1 (command 0x05, addresses 1 to 1): at address 1 sent 02, "
                               "read back FD"),
              std::string::npos)
        << outcome.err;

    // The first run used up the fault, so it is set again. With --no-verify nothing is read back
    // and the command succeeds.
    Control().SetFaults({.corrupt_write = 1});
    EXPECT_EQ(Run({"lighting", "brightness", "3", "--no-verify"}).status, kExitDone);
}

}  // namespace
}  // namespace quovex::cli::test
