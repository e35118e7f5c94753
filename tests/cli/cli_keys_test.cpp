// quovexctl's key commands against the virtual keyboard: each assignment,
// once applied, is the key-map record at the key's position in the right
// profile; G keys stay in the working file; names are refused with the
// closest ones; a refused edit leaves the working file as it was.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"
#include "core/keys/key_map.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/profile_file.h"

namespace quovex::cli::test {
namespace {

// Adds a lookup from a key code to its key-map position, read from the keyboard's default key map.
class CliKeysTest : public CliFixture {
protected:
    // The key-map position whose default record names `code`.
    int PositionOf(KeyCode code) {
        // The default map memory is copied into a KeyMap, which assumes that memory is no longer
        // than KeyMap.
        const auto bytes = Memory(sim::Memory::kDefaultKeyMap);
        KeyMap map{};
        std::copy(bytes.begin(), bytes.end(), map.begin());
        // A linear scan where the first position whose record decodes to `code` wins.
        for (int position = 0; position < kKeyMapPositions; ++position) {
            if (KeyCodeFromRecord(RecordAt(map, position)) == code) return position;
        }
        // ADD_FAILURE is not fatal. Position 0 is returned so the caller goes on, but its checks
        // then look at position 0.
        ADD_FAILURE() << "no position for key " << code;
        return 0;
    }
};

TEST_F(CliKeysTest, EveryAssignmentReachesItsPositionOfTheRightProfile) {
    // These macros get ids 1 and 2. In the key-map records below, id 2 ("two") is stored as 1 and
    // id 1 as 0, so the third byte is the id minus one.
    RunOk({"macro", "add", "One", "+A", "-A"});
    RunOk({"macro", "add", "Two", "+B", "-B"});
    const struct {
        std::vector<std::string> edit;  // after "key"
        KeyCode key;
        std::vector<uint8_t> record;
    } cases[] = {
        {{"A", "key", "B"}, 0x01E, {0x02, 0x02, 0x05}},
        {{"B", "key", "Right Shift"}, 0x030, {0x02, 0x01, 0x20}},
        {{"C", "key", "numlock"}, 0x02E, {0x02, 0x02, 0x53}},
        {{"right ctrl", "key", "Up"}, 0x11D, {0x02, 0x02, 0x52}},
        {{"D", "disabled"}, 0x020, {0x00, 0x00, 0x00}},
        {{"E", "stop-macro"}, 0x012, {0x05, 0x02, 0x00}},
        {{"F", "macro", "two"}, 0x021, {0x05, 0x01, 0x01}},
        {{"G", "macro", "1"}, 0x022, {0x05, 0x01, 0x00}},
        {{"H", "media", "6"}, 0x023, {0x03, 0xE9, 0x00}},
        {{"I", "function", "Copy"}, 0x017, {0x05, 0x05, 0x04}},
        {{"Num 5", "function", "10"}, 0x04C, {0x05, 0x05, 0x0A}},
    };
    // Profiles passed to SetCurrentProfile and KeyMapRecord are zero-based, so 1 makes on-board
    // profile 2 current. The edits go to profile 3, which a plain apply does not send.
    SetCurrentProfile(1);
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"key"};
        arguments.insert(arguments.end(), c.edit.begin(), c.edit.end());
        arguments.insert(arguments.end(), {"--profile", "3"});
        // Names are matched without regard to case ("numlock", "right ctrl", "two"), and a macro
        // can be named by id or name.
        RunOk(arguments);
    }
    const auto before = Memory(sim::Memory::kKeyMaps);
    RunOk({"apply"});
    // The key maps must be unchanged, because a plain apply writes only the current profile, and
    // the edits are on profile 3.
    EXPECT_EQ(Memory(sim::Memory::kKeyMaps), before) << "apply writes the current profile only (2)";

    // "apply --all" sends all three profiles, so profile 3's records now reach key-map index 2.
    RunOk({"apply", "--all"});
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.edit));
        // Each record is checked at the key's position in profile index 2, and the other profiles
        // must still hold their defaults.
        EXPECT_EQ(KeyMapRecord(2, PositionOf(c.key)), c.record);
        EXPECT_EQ(KeyMapRecord(1, PositionOf(c.key)), KeyMapRecord(0, PositionOf(c.key)))
            << "the other profiles keep their defaults";
    }

    // "default" puts A back to its default record, {0x02, 0x02, 0x04}, the same form as the {0x02,
    // 0x02, 0x05} it got from B.
    RunOk({"key", "A", "default", "--profile", "3"});
    RunOk({"apply", "--all"});
    EXPECT_EQ(KeyMapRecord(2, PositionOf(0x01E)), (std::vector<uint8_t>{0x02, 0x02, 0x04}));
}

TEST_F(CliKeysTest, KeysListsWhatIsNotAtItsDefaultWithItsAssignment) {
    RunOk({"macro", "add", "Copy line", "+Ctrl", "+C", "-C", "-Ctrl"});
    RunOk({"key", "Caps Lock", "key", "Ctrl", "--profile", "2"});
    RunOk({"key", "F2", "macro", "Copy line", "--profile", "2"});
    RunOk({"key", "g3", "function", "2", "--bank", "b", "--profile", "2"});
    RunOk({"key", "Pause", "disabled", "--profile", "1"});

    // Only profile 2's non-default keys appear. The first column is padded to the widest label,
    // "G3 (bank B)", plus two spaces. Macros show their id and name, and functions their number
    // and name.
    EXPECT_EQ(RunOk({"keys", "--profile", "2"}),
              "Caps Lock    key Ctrl\n"
              "F2           macro 1 (Copy line)\n"
              "G3 (bank B)  function 2 (Undo)\n");
    const nlohmann::json keys = RunJson({"keys", "--profile", "2"});
    EXPECT_EQ(keys["profile"], 2);
    ASSERT_EQ(keys["keys"].size(), 3u);
    EXPECT_EQ(keys["keys"][1],
              nlohmann::json::parse(R"({"key":"F2","assignment":{"type":"macro","id":1,"name":"Copy line"}})"));
    // A key assignment in JSON carries the numeric code next to the name.
    EXPECT_EQ(keys["keys"][0]["assignment"], nlohmann::json::parse(R"({"type":"key","key":"Ctrl","code":29})"));
    EXPECT_EQ(keys["keys"][2]["bank"], "B");

    // Names are matched without regard to case, and asking for one key prints "Name: assignment".
    EXPECT_EQ(RunOk({"key", "PAUSE", "--profile", "1"}), "Pause: disabled\n");
    EXPECT_EQ(RunOk({"key", "pause"}), "Pause: disabled\n") << "profile 1 is the keyboard's current one";
    EXPECT_EQ(RunJson({"key", "G3", "--bank", "B", "--profile", "2"})["assignment"]["name"], "Undo");
    // This is the text for a profile where nothing differs from the defaults.
    EXPECT_EQ(RunOk({"keys", "--profile", "3"}), "Every key of on-board profile 3 keeps its default function.\n");
}

TEST_F(CliKeysTest, GKeysKeepTheirIdentifierAndStayOutOfTheKeyMaps) {
    RunOk({"macro", "add", "M", "+A:10", "-A"});
    // The key maps are captured before the G key edits. After "apply --all" they must be
    // unchanged, since G keys live only in the working file.
    const auto maps = Memory(sim::Memory::kKeyMaps);
    RunOk({"key", "G9", "macro", "M", "--bank", "B"});
    RunOk({"key", "G1", "key", "Esc"});
    RunOk({"apply", "--all"});
    EXPECT_EQ(Memory(sim::Memory::kKeyMaps), maps);

    const auto file = ReadBytes(WorkingFile());
    // Copies the raw bytes of entry `index` from the file image, starting at the offset of
    // ProfileImage::entries, into a local KeyEntry instead of casting the pointer.
    const auto entry = [&](int index) {
        KeyEntry e{};
        std::memcpy(&e, file.data() + offsetof(ProfileImage, entries) + index * sizeof(KeyEntry), sizeof e);
        return e;
    };
    // G9 in bank B is slot kGKeySlotBankB + 8 of profile 0, counting G1 as offset 0. Unlike the
    // key-map record, the entry stores macro id 1 as 1.
    EXPECT_EQ(entry(EntryIndex(0, kGKeySlotBankB + 8)), (KeyEntry{ASSIGN_MACRO, 0x1309, 1, 0, 0}));
    EXPECT_EQ(entry(EntryIndex(0, kGKeySlotBankA)), (KeyEntry{ASSIGN_KEY, 0x0301, 0x001, 0, 0}));
}

TEST_F(CliKeysTest, WrongNamesAreRefusedInOneLineAndChangeNothing) {
    // This creates the working file, so each refused command below can be checked against it.
    RunOk({"key", "A", "key", "B"});  // makes the working file
    const auto working_file = ReadBytes(WorkingFile());
    const struct {
        std::vector<std::string> arguments;
        std::string error;
        // clang-format off
    } cases[] = {
        {{"key", "Escap", "disabled"}, "key: unknown key name 'Escap'; closest: Esc, "},
        {{"key", "A", "key", "Ctl"}, "key: unknown key name 'Ctl'; closest: Ctrl, "},
        {{"key", "Power", "disabled"}, "key: 'Power' is not one of the keyboard's 104 keys"},
        {{"key", "A", "key", "Zoom+"}, "key: 'Zoom+' cannot be sent as a key"},
        {{"key", "G10", "disabled"}, "key: unknown key name 'G10'"},
        {{"key", "A", "disabled", "--bank", "B"}, "key: --bank goes with the G keys G1 to G9 only"},
        {{"key", "G1", "disabled", "--bank", "C"}, "key: bank 'C' is not one of: A, B"},
        {{"key", "A", "frobnicate", "x"},
         "key: 'frobnicate' is not an assignment; one of: default, disabled, "},
        {{"key", "A", "program", "/bin/true"}, "key: 'program' is not an assignment"},
        {{"key", "A", "macro"}, "key: 'macro' needs a macro id or name"},
        {{"key", "A", "default", "now"}, "key: 'default' takes nothing after it"},
        {{"key", "A", "macro", "7"}, "key: no macro has the id 7"},
        {{"key", "A", "macro", "Nothing"}, "key: no macro is named 'Nothing'"},
        {{"key", "A", "media", "18"}, "key: media key '18' is not a number from 0 to 17"},
        {{"key", "A", "media", "hello world"}, "key: 'hello world' names media keys 0, 1, 2, "},
        {{"key", "A", "function", "Paste all"}, "key: no function is named 'Paste all'; 0 Open, 1 New, "},
        {{"key", "A", "disabled", "--profile", "4"}, "key: profile '4' is not a number from 1 to 3"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Outcome outcome = Run(c.arguments);
        // Each refused name or value is a usage error with a single line starting "quovexctl: ",
        // and the working file keeps its bytes.
        EXPECT_EQ(outcome.status, kExitUsage);
        EXPECT_TRUE(outcome.err.starts_with("quovexctl: " + c.error)) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
    }
}

TEST_F(CliKeysTest, AProgramOrTextKeyChangedLosesItsString) {
    // A working file from the window, where F1 starts a program.
    std::filesystem::create_directories(WorkingFile().parent_path());
    // Builds a working file as another tool would: F1 in profile 0 starts a program, with its path
    // stored in the string table under the same entry index.
    WorkingProfile working;
    working.Entry(EntryIndex(0, 0x03B)) = KeyEntry{ASSIGN_PROGRAM, 0, 0, 0, 0};
    working.Strings().Set(EntryIndex(0, 0x03B), u"/usr/bin/xterm");
    // SaveWorkingProfile must return 1 for the file to exist before the CLI reads it.
    ASSERT_EQ(SaveWorkingProfile(working, WorkingFile()), 1);

    // The stored string is shown as the program's path.
    EXPECT_EQ(RunOk({"key", "F1"}), "F1: program /usr/bin/xterm\n");
    RunOk({"key", "F1", "disabled"});
    const auto file = ReadBytes(WorkingFile());
    // After F1 is reassigned, the file is exactly kImageSize bytes, so the program string was
    // dropped from the string table.
    EXPECT_EQ(file.size(), kImageSize) << "no string is left behind";
}

TEST_F(CliKeysTest, WithoutAKeyboardTheProfileMustBeNamed) {
    Control().Detach();
    // Waits for the detach to settle before running, so "keys" sees no keyboard.
    Control().WaitUntilIdle(5s);
    const Outcome outcome = Run({"keys"});
    // Without a keyboard, the current profile cannot be read, so "keys" with no profile fails as a
    // keyboard failure.
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_EQ(outcome.err,
              "quovexctl: keys: no keyboard is present (result 0 (no keyboard is present, or the wait for its "
              "answer failed))\n");
    // With a profile named, the default profile is shown and edited; the edit is kept for later.
    EXPECT_EQ(RunOk({"keys", "--profile", "1"}), "Every key of on-board profile 1 keeps its default function.\n");
    RunOk({"key", "Tab", "key", "Esc", "--profile", "1"});
    EXPECT_EQ(RunOk({"keys", "--profile", "1"}), "Tab  key Esc\n");
    Control().Attach();
    Control().WaitUntilIdle(5s);
    // After reattaching, a plain apply sends profile 1's kept Tab edit. The test takes position 10
    // as Tab's position.
    RunOk({"apply"});
    EXPECT_EQ(KeyMapRecord(0, 10), (std::vector<uint8_t>{0x02, 0x02, 0x29}));
}

}  // namespace
}  // namespace quovex::cli::test
