// quovexctl's macro commands against the virtual keyboard: a macro added and
// applied is the macro memory block byte for byte; wrong actions and names are
// refused; removing a macro that keys play asks first.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"

namespace quovex::cli::test {
namespace {

using CliMacrosTest = CliFixture;

TEST_F(CliMacrosTest, AMacroAddedAndAppliedIsItsMacroMemoryBlock) {
    // The first macro gets id 1, and "+A:120" is a press of A with a 120 ms delay.
    EXPECT_EQ(RunOk({"macro", "add", "Ab", "+A:120", "-A"}), "Added macro 1 (Ab)\n");
    // A plain apply also writes the macro memory.
    RunOk({"apply"});
    // Header (magic, size 34, one macro, names included), the macro's offset,
    // then 2 actions, repeat 1, name length 2: press A after 12 units with
    // kind 2, release A, then "Ab" in UTF-16.
    // clang-format off
    const std::vector<uint8_t> expected = {
        0xAA, 0x55, 0x22, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12,
        0x00, 0x02, 0x00, 0x01, 0x02, 0x0C, 0xA0, 0x02, 0x04, 0x00, 0x20, 0x02, 0x04, 0x41, 0x00, 0x62, 0x00};
    const auto memory = Memory(sim::Memory::kMacros);
    // Only the first expected.size() (34) bytes are compared, matching the size in the header. The
    // rest of the macro memory is not checked.
    EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + expected.size()), expected);
}

TEST_F(CliMacrosTest, MacrosAreListedAndShownAsTheyWereAdded) {
    // Actions are +KEY or -KEY with an optional ":ms" delay, and --repeat sets how many times the
    // macro plays.
    RunOk({"macro", "add", "Copy", "--repeat", "3", "+Ctrl", "+C:30", "-C", "-Ctrl:100"});
    // "hello world" is resolved to a multimedia key. 40000 ms is the largest delay accepted, as
    // the 40001 case below shows.
    RunOk({"macro", "add", "Vol", "+hello world", "-Power:40000"});
    EXPECT_EQ(RunOk({"macros"}),
              "ID  NAME  REPEAT  ACTIONS\n"
              "1   Copy  3       4\n"
              "2   Vol   1       2\n");
    EXPECT_EQ(RunJson({"macros"}),
              nlohmann::json::parse(R"({"macros":[{"id":1,"name":"Copy","repeat":3,"actions":4},
                                                                   {"id":2,"name":"Vol","repeat":1,"actions":2}]})"));
    // Macros can be shown by name without regard to case. Each action line repeats the action in
    // the form it was given.
    EXPECT_EQ(RunOk({"macro", "show", "copy"}),
              "Macro 1 (Copy), played 3 times:\n"
              "    1  press    Ctrl      0 ms   +Ctrl\n"
              "    2  press    C        30 ms   +C:30\n"
              "    3  release  C         0 ms   -C\n"
              "    4  release  Ctrl    100 ms   -Ctrl:100\n");
    const nlohmann::json shown = RunJson({"macro", "show", "2"});
    EXPECT_EQ(shown["actions"][0],
              nlohmann::json::parse(R"({"key":"Hello world","code":272,"action":"press","delay_ms":0})"))
        << "the first multimedia key of the key table with that name: previous track";
    EXPECT_EQ(shown["actions"][1]["key"], "Power");
    EXPECT_EQ(shown["actions"][1]["delay_ms"], 40000);
}

// One existing macro makes "copy" a duplicate name. Duplicates are found without regard to case,
// and names that are numbers are refused since an argument can be an id or a name.
TEST_F(CliMacrosTest, WrongMacrosAreRefusedAndChangeNothing) {
    RunOk({"macro", "add", "Copy", "+Ctrl", "-Ctrl"});
    const auto working_file = ReadBytes(WorkingFile());
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"macro", "add", "X", "C"}, "macro add: macro action 'C' is not +KEY (press) or -KEY (release)"},
        {{"macro", "add", "X", "+"}, "macro add: macro action '+' is not +KEY"},
        {{"macro", "add", "X", "+C:40001"},
         "macro add: the delay of macro action '+C:40001' is not a number"},
        {{"macro", "add", "X", "+C:-5"}, "macro add: the delay of macro action '+C:-5'"},
        {{"macro", "add", "X", "+Ctl"}, "macro add: unknown key name 'Ctl'; closest: Ctrl"},
        {{"macro", "add", "X", "+Left Button"}, "macro add: 'Left Button' cannot be pressed by a macro"},
        {{"macro", "add", "copy", "+A"}, "macro add: macro 1 is named 'Copy' already"},
        {{"macro", "add", "12", "+A"}, "macro add: a macro name cannot be a number"},
        {{"macro", "add", std::string(250, 'n'), "+A"},
         "macro add: the macro name is longer than 249 characters"},
        {{"macro", "add", "X", "--repeat", "0", "+A"},
         "macro add: repeat count '0' is not a number from 1 to 255"},
        {{"macro", "add", "X", "--repeat", "256", "+A"}, "macro add: repeat count '256'"},
        {{"macro", "show", "9"}, "macro show: no macro has the id 9"},
        {{"macro", "remove", "Paste"}, "macro remove: no macro is named 'Paste'"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Cut to 80 characters because one case carries a 250-character name.
        SCOPED_TRACE(::testing::PrintToString(c.arguments).substr(0, 80));
        const Outcome outcome = Run(c.arguments);
        // Each refusal is a single-line usage error that leaves the working file unchanged.
        EXPECT_EQ(outcome.status, kExitUsage);
        EXPECT_TRUE(outcome.err.starts_with("quovexctl: " + c.error)) << outcome.err;
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_EQ(ReadBytes(WorkingFile()), working_file);
    }
}

TEST_F(CliMacrosTest, TheHundredAndFirstMacroIsRefused) {
    // 100 macros are accepted, and the 101st is refused with the exact message below.
    for (int i = 1; i <= 100; ++i) RunOk({"macro", "add", "M" + std::to_string(i), "+A"});
    const Outcome outcome = Run({"macro", "add", "One more", "+A"});
    EXPECT_EQ(outcome.status, kExitUsage);
    EXPECT_EQ(outcome.err, "quovexctl: macro add: The maximum number of macro: 100\n");
}

TEST_F(CliMacrosTest, RemovingAMacroThatKeysPlayAsksFirst) {
    RunOk({"macro", "add", "One", "+A"});
    RunOk({"macro", "add", "Two", "+B"});
    RunOk({"key", "F5", "macro", "Two", "--profile", "3"});
    // Captured after F5 is bound to "Two" on profile 3, so removing "Two" needs a confirmation.
    const auto working_file = ReadBytes(WorkingFile());

    // No terminal and no --yes: the answer is No and nothing changes.
    Outcome outcome = Run({"macro", "remove", "Two"});
    EXPECT_EQ(outcome.status, kExitDeclined);
    EXPECT_EQ(outcome.err,
              "quovexctl: Detect some key points to set this macro, really need to remove this macro? No (no "
              "terminal to answer on; --yes answers Yes)\n");
    EXPECT_EQ(ReadBytes(WorkingFile()), working_file);

    // With input piped, the question is printed with "[y/N]", and "n" declines.
    outcome = Run({"macro", "remove", "2"}, "n\n");
    EXPECT_EQ(outcome.status, kExitDeclined);
    EXPECT_TRUE(outcome.err.ends_with("really need to remove this macro? [y/N] ")) << outcome.err;
    EXPECT_EQ(ReadBytes(WorkingFile()), working_file);

    // "yes" confirms. The removal also clears F5 on profile 3, which then shows only defaults.
    outcome = Run({"macro", "remove", "Two"}, "yes\n");
    EXPECT_EQ(outcome.status, kExitDone) << outcome.err;
    EXPECT_EQ(RunOk({"keys", "--profile", "3"}), "Every key of on-board profile 3 keeps its default function.\n");
    EXPECT_EQ(RunOk({"macros"}), "ID  NAME  REPEAT  ACTIONS\n1   One   1       1\n");

    // A macro no key plays goes without a question; a new macro takes the smallest free id.
    RunOk({"macro", "remove", "One"});
    EXPECT_EQ(RunOk({"macro", "add", "Three", "+C"}), "Added macro 1 (Three)\n");
}

TEST_F(CliMacrosTest, YesAnswersTheQuestion) {
    RunOk({"macro", "add", "One", "+A"});
    RunOk({"key", "A", "macro", "One"});
    // "--yes" is accepted before the subcommand, and the removal prints nothing.
    EXPECT_EQ(RunOk({"--yes", "macro", "remove", "One"}), "");
    // The key that played the removed macro goes back to default.
    EXPECT_EQ(RunOk({"key", "A"}), "A: default\n");
}

TEST_F(CliMacrosTest, MacrosThatDoNotFitTheKeyboardAreNotWritten) {
    const uint8_t one_unit = 1;  // 128 bytes of macro memory
    // Sets the state's macro memory size to one unit, so the 40-action macro below does not fit on
    // the keyboard.
    ASSERT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateMacroMemoryOffset, {&one_unit, 1}));
    std::vector<std::string> arguments = {"macro", "add", "Long"};
    for (int i = 0; i < 40; ++i) arguments.push_back(i % 2 ? "-A" : "+A");
    // Adding only edits the working file, so it succeeds. The size check happens on apply.
    RunOk(arguments);
    const auto before = Memory(sim::Memory::kMacros);
    const auto maps = Memory(sim::Memory::kKeyMaps);

    const Outcome outcome = Run({"apply"});
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_EQ(outcome.err,
              "quovexctl: Macro space exceeds the hardware space. Please reduce the number of macros or macro "
              "action number，and then download.\n");
    // Apply is refused as a whole: neither the macros nor the key maps were written.
    EXPECT_EQ(Memory(sim::Memory::kMacros), before);
    EXPECT_EQ(Memory(sim::Memory::kKeyMaps), maps);
}

}  // namespace
}  // namespace quovex::cli::test
