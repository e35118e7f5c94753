// quovexctl's profile and file commands against the virtual keyboard:
// switching, the working file taken from the keyboard, snapshot, export and
// import, and every way they fail leaving the working file and the keyboard
// as they were.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"
#include "core/model/profile_file.h"

namespace quovex::cli::test {
namespace {

// Exercises quovexctl's profile, snapshot, export, import and backup commands through CliFixture,
// which runs commands (Run, RunOk, RunJson) against a virtual keyboard steered through Control().
// KeyboardBytes joins the key-map memory and the macro memory in a fixed order. A copy taken
// before a failing command can then be compared with one taken after, to show the keyboard kept
// its configuration. SetRecord writes one three-byte key-map record straight into the keyboard,
// bypassing quovexctl and its working file. It writes at profile * kKeyMapSize + position * 3 with
// profiles counted from 0, so SetRecord(1, 10, ...) lands at kKeyMapSize + 30 in the second
// profile. Tests pair these copies with ReadBytes(WorkingFile()), so a failure must leave both the
// keyboard and the working file untouched.
class CliProfilesTest : public CliFixture {
protected:
    // Everything the keyboard keeps of the key configuration.
    std::vector<uint8_t> KeyboardBytes() {
        auto bytes = Memory(sim::Memory::kKeyMaps);
        const auto macros = Memory(sim::Memory::kMacros);
        bytes.insert(bytes.end(), macros.begin(), macros.end());
        return bytes;
    }

    void SetRecord(int profile, int position, std::vector<uint8_t> record) {
        ASSERT_TRUE(Control().WriteMemory(sim::Memory::kKeyMaps, profile * kKeyMapSize + position * 3, record));
    }
};

TEST_F(CliProfilesTest, ProfileIsShownAndSwitched) {
    EXPECT_EQ(RunOk({"profile"}), "Current on-board profile: 1\n");
    RunOk({"profile", "3"});
    // The command takes profiles counted from 1 and the state byte stores them from 0, so "3" is
    // stored as 2.
    EXPECT_EQ(Memory(sim::Memory::kState)[kStateCurrentProfileOffset], 2);
    EXPECT_EQ(RunJson({"profile"}), nlohmann::json::parse(R"({"profile":3})"));

    // 0 is outside 1 to 3, so the argument is rejected with the usage status before any report is
    // sent.
    const Outcome wrong = Run({"profile", "0"});
    EXPECT_EQ(wrong.status, kExitUsage);
    EXPECT_EQ(wrong.err, "quovexctl: profile: profile '0' is not a number from 1 to 3\n");

    // With error faults set, the keyboard answers the switch with its error status, and the
    // command turns that into result -102 and its meaning.
    Control().SetFaults({.error = 3});
    const Outcome refused = Run({"profile", "2"});
    EXPECT_EQ(refused.status, kExitKeyboardFailed);
    EXPECT_EQ(refused.err,
              "quovexctl: profile: cannot switch the keyboard to profile 2: result -102 (the keyboard reported an "
              "error (status 0xFF))\n");
    // The byte still holds 2 from the earlier switch to profile 3, so the refused switch to 2
    // changed nothing.
    EXPECT_EQ(Memory(sim::Memory::kState)[kStateCurrentProfileOffset], 2);
}

TEST_F(CliProfilesTest, TheFirstCommandTakesTheWorkingFileFromTheKeyboardAndLaterOnesKeepIt) {
    SetRecord(1, 10, {0x02, 0x02, 0x29});  // profile 2: Tab sends Esc
    // No working file exists yet, so the next command must build one from the keyboard.
    EXPECT_FALSE(std::filesystem::exists(WorkingFile()));
    // Esc appears only because the record set directly on the keyboard was read into the new
    // working file.
    EXPECT_EQ(RunOk({"keys", "--profile", "2"}), "Tab  key Esc\n");
    EXPECT_TRUE(std::filesystem::exists(WorkingFile()));

    // The keyboard changes behind quovexctl's back: the working file (and its
    // edits not yet applied) stays until a snapshot.
    SetRecord(1, 10, {0x00, 0x00, 0x00});
    // This edit lands in the working file that still holds the old Tab record, not the cleared
    // record now on the keyboard.
    RunOk({"key", "A", "key", "B", "--profile", "2"});
    EXPECT_EQ(RunOk({"keys", "--profile", "2"}), "Tab  key Esc\nA    key B\n");
    // Snapshot rereads the keyboard into the working file, dropping the unapplied A edit, so only
    // the cleared Tab remains and is shown as disabled.
    RunOk({"snapshot"});
    EXPECT_EQ(RunOk({"keys", "--profile", "2"}), "Tab  disabled\n");
}

TEST_F(CliProfilesTest, AKeyboardThatFailsWhileReadMakesNoWorkingFile) {
    const struct {
        sim::FaultCounters faults;
        std::string error;
    } cases[] = {
        {{.busy = 3},
         "quovexctl: keys: cannot read the keyboard's state: result -103 (the keyboard reported that it is "
         "busy (status 0xFE))\n"},
        {{.error = 3},
         "quovexctl: keys: cannot read the keyboard's state: result -102 (the keyboard reported an error "
         "(status 0xFF))\n"},
    };
    for (const auto& c : cases) {
        Control().SetFaults(c.faults);
        const Outcome outcome = Run({"keys"});
        EXPECT_EQ(outcome.status, kExitKeyboardFailed);
        EXPECT_EQ(outcome.err, c.error);
        EXPECT_FALSE(std::filesystem::exists(WorkingFile()));
        // Faults are cleared so that the next case, and the detach test after the loop, start from
        // a keyboard that answers.
        Control().SetFaults({});
    }
    // The state block and the default map (7 reports) are read, then the keyboard goes.
    Control().DetachAfterReports(8);
    const Outcome gone = Run({"keys"});
    // The detach limit is lifted right after the run, so later commands are not cut off.
    Control().DetachAfterReports(std::nullopt);
    EXPECT_EQ(gone.status, kExitKeyboardFailed);
    EXPECT_TRUE(gone.err.starts_with("quovexctl: keys: cannot read the keyboard into the working file: result "))
        << gone.err;
    // Exactly one newline means the failure is reported as a single line.
    EXPECT_EQ(std::count(gone.err.begin(), gone.err.end(), '\n'), 1) << gone.err;
    EXPECT_FALSE(std::filesystem::exists(WorkingFile()));
    // The keyboard is reattached and the test waits until it is idle, so the next command does not
    // meet a half-finished exchange.
    Control().Attach();
    Control().WaitUntilIdle(5s);
    // A keyboard that reports no profile cannot be read into the working file either.
    SetCurrentProfile(7);
    const Outcome outcome = Run({"keys", "--profile", "1"});
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_EQ(outcome.err, "quovexctl: keys: the keyboard reports no on-board profile (its state byte 10 is 7)\n");
    EXPECT_FALSE(std::filesystem::exists(WorkingFile()));
}

// The A edit makes apply have something to write. The busy fault must then leave the working file
// and the keyboard exactly as captured.
TEST_F(CliProfilesTest, ABusyKeyboardMakesApplyFailWithTheResultAndItsMeaning) {
    RunOk({"key", "A", "key", "B"});
    const auto working_file = ReadBytes(WorkingFile());
    const auto keyboard = KeyboardBytes();
    Control().SetFaults({.busy = 3});
    const Outcome outcome = Run({"apply"});
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_NE(outcome.err.find("result -103 (the keyboard reported that it is busy (status 0xFE))"), std::string::npos)
        << outcome.err;
    // The busy result and its meaning fit in one line of error output.
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1);
    EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
    EXPECT_EQ(KeyboardBytes(), keyboard);
}

TEST_F(CliProfilesTest, AKeyboardThatStopsAnsweringDuringApplyIsReported) {
    RunOk({"macro", "add", "M", "+A", "-A"});
    RunOk({"key", "A", "macro", "M"});
    // The default map (7 reports) and the state block are read; the write's
    // first report goes through, then the keyboard is pulled out.
    Control().DetachAfterReports(9);
    const Outcome outcome = Run({"apply"});
    // The detach limit is lifted at once, so it cannot affect later tests using the same fixture.
    Control().DetachAfterReports(std::nullopt);
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_TRUE(outcome.err.starts_with("quovexctl: apply: the keyboard did not take the configuration: result "))
        << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
}

TEST_F(CliProfilesTest, ExportThenImportRestoresEverything) {
    RunOk({"macro", "add", "Copy", "+Ctrl", "+C", "-C", "-Ctrl"});
    RunOk({"key", "F1", "macro", "Copy", "--profile", "1"});
    RunOk({"key", "F2", "media", "7", "--profile", "2"});
    RunOk({"key", "F3", "key", "Right Alt", "--profile", "3"});
    RunOk({"key", "G2", "function", "6", "--profile", "3", "--bank", "B"});
    // All three profiles are written, so the export covers the edits in profiles 1, 2 and 3 and
    // the G2 assignment in bank B.
    RunOk({"apply", "--all"});
    const auto keyboard = KeyboardBytes();
    const std::filesystem::path exported = folder_ / "mine.qvx";
    RunOk({"export", exported.string()});
    // Export writes the working file unchanged, byte for byte.
    EXPECT_EQ(ReadBytes(exported), ReadBytes(WorkingFile()));

    // The keyboard is reset and the working file removed, so the next command builds a fresh
    // working file from the reset keyboard.
    keyboard_->Reset();
    std::filesystem::remove(WorkingFile());
    RunOk({"macro", "add", "Other", "+Z"});
    RunOk({"key", "F4", "disabled"});
    RunOk({"apply", "--all"});
    // Without this check, the keyboard could already equal the saved copy and the import check
    // below would prove nothing.
    ASSERT_NE(KeyboardBytes(), keyboard);

    RunOk({"import", exported.string()});
    EXPECT_EQ(KeyboardBytes(), keyboard);
    EXPECT_EQ(ReadBytes(WorkingFile()), ReadBytes(exported));
    // Names are padded to the longest name plus two spaces: "G2 (bank B)" is 11 characters, so
    // "F3" is followed by 11 spaces to reach column 13.
    EXPECT_EQ(RunOk({"keys", "--profile", "3"}), "F3           key Right Alt\nG2 (bank B)  function 6 (Paste)\n");
}

TEST_F(CliProfilesTest, BackupWritesTheWorkingProfileToTheFileOrADatedFileBesideIt) {
    RunOk({"key", "A", "key", "B"});
    const std::filesystem::path chosen = folder_ / "before-update.qvx";
    EXPECT_EQ(RunOk({"backup", chosen.string()}), chosen.string() + "\n");
    EXPECT_EQ(ReadBytes(chosen), ReadBytes(WorkingFile()));

    // Without a file: a new one in the profile folder, named by the date.
    const std::string printed = RunOk({"backup"});
    // The command prints the path followed by one newline, which is stripped here to get the path.
    const std::filesystem::path dated = printed.substr(0, printed.size() - 1);
    EXPECT_EQ(dated.parent_path(), WorkingFile().parent_path());
    EXPECT_TRUE(dated.filename().string().starts_with("Backup ")) << dated;
    EXPECT_EQ(ReadBytes(dated), ReadBytes(WorkingFile()));

    // A folder that does not exist: the file problem status, nothing printed.
    const Outcome failed = Run({"backup", (folder_ / "missing" / "x.qvx").string()});
    // A folder that does not exist gives the file problem status, and nothing is printed on
    // standard output.
    EXPECT_EQ(failed.status, kExitFileProblem);
    EXPECT_TRUE(failed.out.empty());
}

TEST_F(CliProfilesTest, AFileThatIsNotAProfileFileIsRefusedAndChangesNothing) {
    RunOk({"key", "A", "key", "B"});
    RunOk({"apply"});
    const std::filesystem::path good = folder_ / "good.qvx";
    RunOk({"export", good.string()});
    const auto valid = ReadBytes(good);
    const auto working_file = ReadBytes(WorkingFile());
    const auto keyboard = KeyboardBytes();

    // Copies the valid export and replaces one byte, leaving the original intact for the later
    // cases.
    const auto damaged = [&](size_t offset, uint8_t value) {
        auto bytes = valid;
        bytes[offset] = value;
        return bytes;
    };
    // Recomputes the header checksum into byte 31 after a header field is changed. A case then
    // fails on that field alone, not on the checksum.
    const auto with_checksum = [](std::vector<uint8_t> bytes) {
        ImageHeader header;
        std::memcpy(&header, bytes.data(), sizeof header);
        bytes[31] = HeaderChecksum(header);
        return bytes;
    };
    const struct {
        std::string what;
        std::optional<std::vector<uint8_t>> bytes;  // nullopt: no such file
        std::string reason;
        // clang-format off
    } cases[] = {
        {"missing", std::nullopt,
         "cannot read " + (folder_ / "missing").string() + ": there is no such file"},
        {"short", std::vector<uint8_t>(valid.begin(), valid.begin() + 32831),
         "is not a profile file: it is 32831 bytes long, shorter than 32832"},
        {"checksum", damaged(31, valid[31] ^ 1),
         "is not a profile file: its header's checksum does not match"},
        {"magic", damaged(0, 0), "is not a profile file: it does not start with the profile file mark"},
        {"101 macros", with_checksum(damaged(14, 101)),
         "is not a profile file: its header announces more than 100 macros"},
        {"flag 2", with_checksum(damaged(30, 2)),
         "is not a profile file: its header flag is neither 0 nor 1"},
        {"one macro announced, none there", with_checksum([&] {
             // Byte 14 announces one macro, and the total at bytes 8 to 11 is raised by one macro
             // record, so the header checks pass but the record is absent.
             auto bytes = damaged(14, 1);
             const uint32_t total = kImageSize + kMacroRecordSize;
             std::memcpy(bytes.data() + 8, &total, 4);
             return bytes;
         }()),
         "is not a profile file: the file is shorter than its header announces"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The missing case writes nothing and points the import at a file named "missing".
        const std::filesystem::path file = folder_ / (c.bytes ? c.what : "missing");
        if (c.bytes) WriteBytes(file, *c.bytes);
        const Outcome outcome = Run({"import", file.string()});
        EXPECT_EQ(outcome.status, kExitFileProblem);
        // Every refusal shares this prefix, stays on one line, and leaves the working file and the
        // keyboard as captured.
        EXPECT_TRUE(outcome.err.starts_with("quovexctl: import: File format error, import failed! (")) << outcome.err;
        EXPECT_NE(outcome.err.find(c.reason), std::string::npos) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
        EXPECT_EQ(KeyboardBytes(), keyboard);
    }

    // The same file as the working file stops every command that needs it, and is kept for a look.
    WriteBytes(WorkingFile(), damaged(31, valid[31] ^ 1));
    // A working file with a bad checksum stops the command with the file problem status before the
    // keyboard is used.
    const Outcome outcome = Run({"keys", "--profile", "1"});
    EXPECT_EQ(outcome.status, kExitFileProblem);
    EXPECT_EQ(outcome.err, "quovexctl: keys: " + WorkingFile().string() +
                               " is not a profile file: its header's checksum does not match\n");
    // The damaged working file is left in place, not replaced or deleted.
    EXPECT_EQ(ReadBytes(WorkingFile()), damaged(31, valid[31] ^ 1));
    // Snapshot overwrites it with the keyboard's configuration, which still holds the applied A
    // edit.
    RunOk({"snapshot"});
    EXPECT_EQ(RunOk({"keys", "--profile", "1"}), "A  key B\n");
}

TEST_F(CliProfilesTest, AnImportTheKeyboardRefusesPutsTheWorkingFileBack) {
    RunOk({"key", "A", "key", "B"});
    const std::filesystem::path exported = folder_ / "mine.qvx";
    RunOk({"export", exported.string()});
    // This later edit makes the working file differ from the export, so a restore can be told
    // apart from a copy of the imported file.
    RunOk({"key", "C", "disabled"});
    const auto working_file = ReadBytes(WorkingFile());

    Control().DetachAfterReports(9);  // the reads of import, then one report of the write
    const Outcome outcome = Run({"import", exported.string()});
    Control().DetachAfterReports(std::nullopt);
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_TRUE(outcome.err.starts_with("quovexctl: import: the keyboard did not take the profile file: result "))
        << outcome.err;
    // After the refused write, the working file again holds the C edit, not the imported content.
    EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
}

TEST_F(CliProfilesTest, FilesThatCannotBeWrittenAreOneLineAndExitThree) {
    RunOk({"key", "A", "key", "B"});
    // Export to a path whose folders do not exist must fail with the file problem status and a
    // one-line message naming the path.
    const Outcome exported = Run({"export", (folder_ / "no" / "such" / "folder.qvx").string()});
    EXPECT_EQ(exported.status, kExitFileProblem);
    EXPECT_TRUE(exported.err.starts_with("quovexctl: export: cannot write " +
                                         (folder_ / "no" / "such" / "folder.qvx").string()))
        << exported.err;
    EXPECT_EQ(std::count(exported.err.begin(), exported.err.end(), '\n'), 1) << exported.err;

    // Where the profile folder should be there is a file: no working file can be written.
    std::filesystem::remove_all(WorkingFile().parent_path());
    // A plain file now sits where the profile folder belongs, so no working file can be created
    // there.
    test_support::WriteText(WorkingFile().parent_path(), "not a folder");
    // Both an edit and a snapshot need to write the working file, so each must fail the same way.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"key", "C", "disabled"}, {"snapshot"}}) {
        SCOPED_TRACE(arguments[0]);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, kExitFileProblem);
        EXPECT_EQ(outcome.err, "quovexctl: " + arguments[0] + ": cannot write the working file in " +
                                   WorkingFile().parent_path().string() + ": it is not a folder\n");
        // The file standing in the folder's place is not overwritten or removed.
        EXPECT_EQ(test_support::ReadFileText(WorkingFile().parent_path()), "not a folder");
    }
}

}  // namespace
}  // namespace quovex::cli::test
