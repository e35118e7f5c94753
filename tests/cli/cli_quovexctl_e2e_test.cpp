// The quovexctl program run as a user runs it: against the virtual keyboard
// with a prepared state file, and from a folder without libHidServ.so. The
// user's folders point into a temporary folder, so the real user's files are
// never touched; a sequence of commands acts on one virtual keyboard, whose
// memories are read back from its state file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// exit_status stays -1 when the process does not end through a normal exit, for example when a
// signal stops it.
struct Outcome {
    int exit_status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class QuovexctlTest : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in place inside the string's buffer, so the pattern then names
    // the created folder. A null result fails the setup.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quovexctl-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    // Removes the temporary folder with everything in it, including the fake home, the state file
    // and the captured outputs.
    void TearDown() override { fs::remove_all(folder); }

    // Runs `program arguments` with a clean environment for the library.
    Outcome Run(const fs::path& program, const std::string& arguments) {
        const fs::path out = folder / "stdout", err = folder / "stderr";
        const fs::path home = folder / "home";
        // The env -u options drop variables that could point quovexctl at another device, state
        // file or trace. HOME and the XDG folders are moved under the temporary folder. Output
        // goes to files because std::system returns only the status. Standard input comes from
        // /dev/null. arguments is pasted unquoted, so callers must quote their own values, as in
        // 'Right Ctrl'.
        const std::string command = "env -u QUOVEX_DEVICE -u QUOVEX_SIM_STATE -u QUOVEX_SIM_TRACE HOME='" +
                                    home.string() + "' XDG_CONFIG_HOME='" + (home / ".config").string() +
                                    "' XDG_DOCUMENTS_DIR='" + (home / "Documents").string() + "' '" + program.string() +
                                    "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        const int status = std::system(command.c_str());
        Outcome outcome;
        // Only a normal exit yields a status; anything else is recorded as -1.
        outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.out = ReadFile(out);
        outcome.err = ReadFile(err);
        return outcome;
    }

    // Writes to the same path that State() returns, so Simulate and Memory use this file
    // afterwards.
    fs::path WriteStateFile(const std::string& json) {
        const fs::path path = folder / "virtual-keyboard.json";
        std::ofstream(path) << json;
        return path;
    }

    // quovexctl --simulate=STATE arguments, which must succeed.
    std::string Simulate(const std::string& arguments) {
        // Every run passes the same state file, so the virtual keyboard's memories carry over from
        // one command to the next.
        const Outcome outcome = Run(quovexctl, "--simulate='" + State().string() + "' " + arguments);
        EXPECT_EQ(outcome.exit_status, 0) << arguments << ": " << outcome.err;
        return outcome.out;
    }
    Outcome SimulateOutcome(const std::string& arguments) {
        return Run(quovexctl, "--simulate='" + State().string() + "' " + arguments);
    }
    fs::path State() const { return folder / "virtual-keyboard.json"; }

    // A memory of the virtual keyboard from its state file ("keymaps", "macro_memory", ...).
    std::vector<uint8_t> Memory(const std::string& field) {
        const nlohmann::json state = nlohmann::json::parse(ReadFile(State()));
        const std::string hex = state.at(field);
        std::vector<uint8_t> bytes;
        // Two hex digits make each byte. A trailing odd digit is ignored because the loop needs i
        // + 1 < size.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return bytes;
    }
    std::vector<uint8_t> Record(int profile, int position) {
        const auto maps = Memory("keymaps");
        // Each profile spans 378 bytes of 3-byte records, so profile 1 at position 10 covers bytes
        // 408 to 410.
        return {maps.begin() + profile * 378 + position * 3, maps.begin() + profile * 378 + position * 3 + 3};
    }

    // QUOVEX_PROGRAM_DIR must be defined when compiling this test and name the folder holding the
    // built program.
    const fs::path quovexctl = fs::path(QUOVEX_PROGRAM_DIR) / "quovexctl";
    fs::path folder;
};

TEST_F(QuovexctlTest, InfoShowsTheVirtualKeyboardsState) {
    // Profile byte 2 (shown as 3), 16 units of macro memory, modes 5 and 20 with a gap.
    const fs::path state = WriteStateFile(
        R"({"present": true, "state": "0000000000000000000002100500140000000000000000000000000000000000000000000000000000000000"})");
    const Outcome text = Run(quovexctl, "--simulate='" + state.string() + "' info");
    EXPECT_EQ(text.exit_status, 0) << text.err;
    EXPECT_EQ(text.out,
              "Keyboards present: 1\n"
              "Current on-board profile: 3\n"
              "Macro memory size: 2048 bytes\n"
              "Lighting modes: 5, 20\n");
    EXPECT_EQ(text.err, "");

    // Options may follow the command, and --json and --simulate are accepted in either order.
    const Outcome json = Run(quovexctl, "info --json --simulate='" + state.string() + "'");
    EXPECT_EQ(json.exit_status, 0) << json.err;
    // The JSON form is one object on one line, ended by a newline.
    EXPECT_EQ(json.out, R"({"keyboards":1,"current_profile":3,"macro_memory_bytes":2048,"lighting_modes":[5,20]})"
                        "\n");
}

TEST_F(QuovexctlTest, InfoWithoutAKeyboardSaysSoAndSucceeds) {
    // A state file with present false stands for no keyboard. info still exits 0 and prints a zero
    // count.
    const fs::path state = WriteStateFile(R"({"present": false})");
    const Outcome outcome = Run(quovexctl, "--simulate='" + state.string() + "' info");
    EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "Keyboards present: 0\nNo keyboard is present.\n");
}

TEST_F(QuovexctlTest, TraceOptionRecordsEveryReportOfTheCommand) {
    const fs::path state = WriteStateFile(R"({"present": true})");
    const fs::path trace = folder / "trace.txt";
    const Outcome outcome = Run(quovexctl, "--simulate='" + state.string() + "' info --trace '" + trace.string() + "'");
    EXPECT_EQ(outcome.exit_status, 0) << outcome.err;
    const std::string text = ReadFile(trace);
    // The state read: its command report out (report id 0x04, the checksum,
    // command 0x03), and its answer back; every report whole.
    bool state_read_sent = false, answered = false;
    // Splits the trace into lines. A last line without a newline ends the loop by setting start to
    // the text's size.
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (line.starts_with("> ") || line.starts_with("< ")) {
            // Each report line is the two-character marker plus 128 hex digits, which is 64 bytes
            // per report.
            EXPECT_EQ(line.size(), 2u + 128u) << line;
        }
        // After "> ", the characters at 2 and 3 hold the report id and those at 4 to 7 the
        // checksum, so the command byte sits at 8 and 9.
        if (line.starts_with("> 04") && line.substr(8, 2) == "03") state_read_sent = true;
        if (line.starts_with("< ")) answered = true;
        start = end == std::string::npos ? text.size() : end + 1;
    }
    EXPECT_TRUE(state_read_sent) << text;
    EXPECT_TRUE(answered) << text;
}

TEST_F(QuovexctlTest, KeyboardErrorsExitOneAndNameTheResult) {
    const fs::path state = WriteStateFile(R"({"present": true, "faults": {"error": 3}})");
    const Outcome outcome = Run(quovexctl, "--simulate='" + state.string() + "' info");
    // A keyboard error gives exit status 1, nothing on standard output, and one line naming the
    // result.
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "quovexctl: info: cannot read the keyboard's state: result -102 (the keyboard reported an error "
              "(status 0xFF))\n");
}

TEST_F(QuovexctlTest, MissingLibraryIsOneLineOnStandardErrorAndExitFour) {
    // A lone quovexctl in a bin folder looks for the library where an install puts it.
    fs::create_directories(folder / "bin");
    const fs::path lonely = folder / "bin" / "quovexctl";
    // The copy sits in a folder with no library beside it, so loading must fail.
    fs::copy_file(quovexctl, lonely);
    const Outcome outcome = Run(lonely, "--simulate info");
    EXPECT_EQ(outcome.exit_status, 4);
    EXPECT_EQ(outcome.out, "");
    // The expected library path is the lib folder next to bin, followed by /quovex/libHidServ.so
    // and then the loader's own message.
    const std::string says = "quovexctl: cannot load the HID service library " + (folder / "lib").string();
    EXPECT_EQ(outcome.err.substr(0, says.size()), says);
    EXPECT_NE(outcome.err.find("/quovex/libHidServ.so: "), std::string::npos) << outcome.err;
    // The only newline is the last character, so the whole message is one line.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "exactly one line";
}

TEST_F(QuovexctlTest, UsageErrorsExitTwo) {
    const Outcome outcome = Run(quovexctl, "info --frob");
    EXPECT_EQ(outcome.exit_status, 2);
    // Usage errors take two lines: the complaint, then the pointer to --help.
    EXPECT_EQ(outcome.err, "quovexctl: unknown option '--frob'\nTry 'quovexctl --help'.\n");
}

// Key-map positions of the keyboard's default map (the factory map of the virtual keyboard).
constexpr int kTabPosition = 10;
constexpr int kQPosition = 18;
constexpr int kAPosition = 19;
constexpr int kF2Position = 24;
constexpr int kF3Position = 32;
constexpr int kF4Position = 40;
constexpr int kF5Position = 48;

TEST_F(QuovexctlTest, EachAssignmentAppliedIsItsKeyMapRecordInItsProfile) {
    Simulate("macro add One +A -A");
    Simulate("macro add Two +B -B");
    const struct {
        std::string edit;
        int position;
        std::vector<uint8_t> record;
    } cases[] = {
        {"key Tab key Escape", kTabPosition, {0x02, 0x02, 0x29}},
        {"key Q key 'Right Ctrl'", kQPosition, {0x02, 0x01, 0x10}},
        {"key A disabled", kAPosition, {0x00, 0x00, 0x00}},
        {"key F2 stop-macro", kF2Position, {0x05, 0x02, 0x00}},
        {"key F3 macro Two", kF3Position, {0x05, 0x01, 0x01}},
        {"key F4 media 7", kF4Position, {0x03, 0xE2, 0x00}},
        {"key F5 function 8", kF5Position, {0x05, 0x05, 0x08}},
    };
    // Every edit targets profile 2, which is index 1 in the key-map memory, and stays in the
    // working file until apply.
    for (const auto& c : cases) Simulate(c.edit + " --profile 2");
    // Taken before apply, this is the default Tab record that profiles 1 and 3 must keep.
    const auto profile_1 = Record(0, kTabPosition);
    Simulate("apply --all");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        EXPECT_EQ(Record(1, c.position), c.record);
    }
    EXPECT_EQ(Record(0, kTabPosition), profile_1);
    EXPECT_EQ(Record(2, kTabPosition), profile_1);

    // Selecting profile 2 makes the plain apply write that profile, and default puts Tab back to
    // the record the other profiles hold.
    Simulate("key Tab default --profile 2");
    Simulate("profile 2");
    Simulate("apply");
    EXPECT_EQ(Record(1, kTabPosition), profile_1) << "back to its default record";
}

TEST_F(QuovexctlTest, AMacroAddedAndAppliedIsTheMacroMemoryBlock) {
    EXPECT_EQ(Simulate("macro add Ab +A:120 -A"), "Added macro 1 (Ab)\n");
    Simulate("apply");
    const std::vector<uint8_t> expected = {0xAA, 0x55, 0x22, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x00, 0x00, 0x12, 0x00, 0x02, 0x00, 0x01, 0x02, 0x0C, 0xA0,
                                           0x02, 0x04, 0x00, 0x20, 0x02, 0x04, 0x41, 0x00, 0x62, 0x00};
    const auto memory = Memory("macro_memory");
    // Only the first bytes, as many as the expected block holds, are compared; the rest of the
    // macro memory is not checked.
    EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + expected.size()), expected);
    // The delay given as :120 is read back through show in JSON form.
    EXPECT_EQ(nlohmann::json::parse(Simulate("--json macro show Ab"))["actions"][0]["delay_ms"], 120);
}

TEST_F(QuovexctlTest, ExportThenImportRoundTripsAndACorruptFileChangesNothing) {
    Simulate("macro add Copy +Ctrl +C:30 -C -Ctrl");
    Simulate("key F3 macro Copy --profile 1");
    Simulate("key Q key A --profile 3");
    Simulate("apply --all");
    const auto maps = Memory("keymaps");
    const auto macros = Memory("macro_memory");
    const fs::path exported = folder / "keyboard.qvx";
    Simulate("export '" + exported.string() + "'");

    Simulate("key F3 default --profile 1");
    Simulate("key Q default --profile 3");
    Simulate("macro remove Copy");
    Simulate("apply --all");
    // Ensures the edits really changed the keyboard, so restoring by import is visible.
    ASSERT_NE(Memory("keymaps"), maps);

    std::string damaged = ReadFile(exported);
    damaged[31] = static_cast<char>(damaged[31] ^ 1);  // the header's checksum
    std::ofstream(folder / "damaged.qvx", std::ios::binary) << damaged;
    // The state file is kept as text, so any write by the refused import would show as a
    // difference.
    const auto state_before = ReadFile(State());
    const Outcome refused = SimulateOutcome("import '" + (folder / "damaged.qvx").string() + "'");
    // Exit status 3 marks a file problem, unlike the 1 used for keyboard failures.
    EXPECT_EQ(refused.exit_status, 3);
    EXPECT_NE(refused.err.find("its header's checksum does not match"), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(ReadFile(State()), state_before) << "the keyboard is unchanged";

    Simulate("import '" + exported.string() + "'");
    EXPECT_EQ(Memory("keymaps"), maps);
    EXPECT_EQ(Memory("macro_memory"), macros);
    EXPECT_EQ(Simulate("keys --profile 3"), "Q  key A\n");
}

TEST_F(QuovexctlTest, ABusyKeyboardMakesApplyExitOneNamingTheResult) {
    Simulate("key A key B");
    nlohmann::json state = nlohmann::json::parse(ReadFile(State()));
    // The busy fault is set by editing the state file, which the next command loads with the
    // keyboard.
    state["faults"]["busy"] = 3;
    std::ofstream(State()) << state.dump();
    const Outcome outcome = SimulateOutcome("apply");
    EXPECT_EQ(outcome.exit_status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("result -103 (the keyboard reported that it is busy (status 0xFE))"), std::string::npos)
        << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    // Position A of profile 1 still holds its default record, so nothing of the edit reached the
    // keyboard.
    EXPECT_EQ(Record(0, kAPosition), (std::vector<uint8_t>{0x02, 0x02, 0x04})) << "A was not written";
}

TEST_F(QuovexctlTest, LightingChangesWriteTheirBytesAtOnce) {
    Simulate("lighting brightness 2 --profile 3");
    Simulate("lighting colour 336699 --profile 3");
    const auto block = Memory("lighting");
    // Profile 3's lighting settings start at byte 84. Brightness sits one byte in, and the colour
    // takes four bytes from offset 4, a zero then 33 66 99.
    EXPECT_EQ(block[84 + 1], 2);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 84 + 4, block.begin() + 84 + 8),
              (std::vector<uint8_t>{0x00, 0x33, 0x66, 0x99}));
    // Profile 1's settings start at byte 0, and its brightness stays 4.
    EXPECT_EQ(block[1], 4) << "profile 1 keeps its brightness";

    Simulate("lighting mode 20");
    Simulate("colours paint Esc F12 00FF00");
    const auto colours = Memory("key_colours");
    // The paint writes three bytes per key. The records at indexes 0 and 12 must both hold 00 FF
    // 00.
    EXPECT_EQ(std::vector<uint8_t>(colours.begin(), colours.begin() + 3), (std::vector<uint8_t>{0, 0xFF, 0}));
    EXPECT_EQ(std::vector<uint8_t>(colours.begin() + 12 * 3, colours.begin() + 13 * 3),
              (std::vector<uint8_t>{0, 0xFF, 0}));
    const nlohmann::json lighting = nlohmann::json::parse(Simulate("--json lighting"));
    EXPECT_EQ(lighting["mode"]["id"], 20);
}

TEST_F(QuovexctlTest, HelpForTheProgramAndForACommand) {
    const Outcome help = Run(quovexctl, "--help");
    EXPECT_EQ(help.exit_status, 0);
    // The program's help lists each command with its arguments; the check finds the macro add
    // line.
    EXPECT_NE(help.out.find("  macro add NAME ACTION...  "), std::string::npos);
    const Outcome command = Run(quovexctl, "macro --help");
    EXPECT_EQ(command.exit_status, 0);
    // A command's help starts with its usage block, macro show first.
    EXPECT_TRUE(command.out.starts_with("Usage:\n  quovexctl macro show ID|NAME\n")) << command.out;
}

}  // namespace
