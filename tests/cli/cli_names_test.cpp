// The names quovexctl reads: key names with their aliases and closest names,
// macro actions, and texts made one line.
#include <gtest/gtest.h>

#include "cli/command_error.h"
#include "cli/key_names.h"
#include "cli/macro_actions.h"
#include "cli/terminal_front_end.h"
#include "core/model/key_tables.h"

namespace quovex::cli {
namespace {

// One TextTable built with its default constructor serves every lookup below, so every expected
// name and spelling is the one FindKey, ClosestKeyNames and WriteMacroAction give with that table.
const TextTable kTexts;

// Each row gives a spelling, the key set to search and the code FindKey must return. Case, spaces,
// underscores and symbols vary, so "Right Ctrl", "rightctrl" and "RIGHT_CTRL" all expect 0x11D.
// "-" and "Minus" share 0x00C, while "Num -" expects its own 0x04A.
TEST(CliNamesTest, KeysAreFoundByTheirNamesInAnySpellingAndByTheirAliases) {
    const struct {
        std::string_view name;
        KeySet set;
        KeyCode code;
    } cases[] = {
        {"A", KeySet::kLayoutKeys, 0x01E},
        {"a", KeySet::kLayoutKeys, 0x01E},
        {"Right Ctrl", KeySet::kLayoutKeys, 0x11D},
        {"rightctrl", KeySet::kLayoutKeys, 0x11D},
        {"RIGHT_CTRL", KeySet::kLayoutKeys, 0x11D},
        {"Num Enter", KeySet::kLayoutKeys, 0x11C},
        {"numpad enter", KeySet::kLayoutKeys, 0x11C},
        {"KP_7", KeySet::kLayoutKeys, 0x047},
        {"↑", KeySet::kLayoutKeys, 0x148},
        {"up", KeySet::kLayoutKeys, 0x148},
        {"Escape", KeySet::kSendableKeys, 0x001},
        {"PgUp", KeySet::kLayoutKeys, 0x149},
        {"page_down", KeySet::kLayoutKeys, 0x151},
        {"Del", KeySet::kLayoutKeys, 0x153},
        {"Ctrl", KeySet::kMacroKeys, 0x01D},
        {"Right Shift", KeySet::kSendableKeys, 0x036},
        {"-", KeySet::kLayoutKeys, 0x00C},
        {"Minus", KeySet::kMacroKeys, 0x00C},
        {"Num -", KeySet::kLayoutKeys, 0x04A},
        {"Power", KeySet::kMacroKeys, 0x15E},
        {"Num Del", KeySet::kLayoutKeys, 0x053},
        {"AltGr", KeySet::kSendableKeys, 0x138},
    };
    for (const auto& c : cases) {
        // The trace tags each failure with the spelling, because inside the loop a failed row is
        // otherwise hard to tell apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindKey(c.name, c.set, kTexts), c.code);
    }
}

TEST(CliNamesTest, EveryAliasNamesAKeyOfTheKeyboard) {
    // The whole alias table is walked, so an alias whose code FindKey cannot reach through
    // kLayoutKeys fails here.
    for (const KeyAlias& alias : KeyAliases()) {
        SCOPED_TRACE(alias.alias);
        EXPECT_EQ(FindKey(alias.alias, KeySet::kLayoutKeys, kTexts), alias.code);
    }
}

// The last argument caps how many suggestions come back. With 1, exactly one name is expected. For
// "Num" with 3, the test checks only that each suggestion starts with "Num", not their order or
// count.
TEST(CliNamesTest, UnknownNamesGetTheClosestNames) {
    EXPECT_EQ(ClosestKeyNames("Escap", KeySet::kLayoutKeys, kTexts, 1), std::vector<std::string>{"Esc"});
    EXPECT_EQ(ClosestKeyNames("Ctl", KeySet::kLayoutKeys, kTexts, 1), std::vector<std::string>{"Ctrl"});
    EXPECT_EQ(ClosestKeyNames("pagup", KeySet::kLayoutKeys, kTexts, 1), std::vector<std::string>{"Page Up"});
    const auto num = ClosestKeyNames("Num", KeySet::kLayoutKeys, kTexts, 3);
    for (const std::string& name : num) EXPECT_TRUE(name.starts_with("Num")) << name;
    // An empty name is refused with a CommandError rather than matched to some key.
    EXPECT_THROW(FindKey("", KeySet::kLayoutKeys, kTexts), CommandError);
}

// Only G1 to G9 are valid, case-insensitively, and they map to 0 to 8. G0, two digits, a bare G,
// another letter and an empty name all give -1.
TEST(CliNamesTest, GKeysAreG1ToG9) {
    EXPECT_EQ(GKeyIndex("G1"), 0);
    EXPECT_EQ(GKeyIndex("g9"), 8);
    for (const std::string_view name : {"G0", "G10", "G", "H1", ""}) EXPECT_EQ(GKeyIndex(name), -1) << name;
}

// The text is '+' for a press or '-' for a release, then a key name, then an optional ':' and a
// delay in ms. The written form drops a zero delay and uses the table's own name, so "-Up:0" comes
// back as "-↑".
TEST(CliNamesTest, MacroActionsReadAndWriteTheSameWay) {
    const struct {
        std::string_view text;
        MacroAction action;
        std::string_view written;
    } cases[] = {
        {"+Ctrl", {0, 0x01D, kMacroPress}, "+Ctrl"},
        {"-C:30", {30, 0x02E, kMacroRelease}, "-C:30"},
        {"+Num +:40000", {40000, 0x04E, kMacroPress}, "+Num +:40000"},
        {"+::0", {0, 0, kMacroPress}, ""},  // no key is named ":"
        {"--", {0, 0x00C, kMacroRelease}, "--"},
        {"-Up:0", {0, 0x148, kMacroRelease}, "-↑"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // An empty written form marks a row that must be refused; continue skips the round-trip
        // checks that follow.
        if (c.written.empty()) {
            EXPECT_THROW(ReadMacroAction(c.text, kTexts), CommandError);
            continue;
        }
        const MacroAction action = ReadMacroAction(c.text, kTexts);
        EXPECT_EQ(action.delay_ms, c.action.delay_ms);
        EXPECT_EQ(action.key, c.action.key);
        EXPECT_EQ(action.state, c.action.state);
        // "--" reads as a release of the key named "-", so the name may itself be the sign
        // character.
        EXPECT_EQ(WriteMacroAction(action, kTexts), c.written);
    }
}

// OneLine turns each run of whitespace, CR and LF included, into one space and trims both ends, so
// text made only of newlines becomes empty.
TEST(CliNamesTest, TextsBecomeOneLine) {
    EXPECT_EQ(OneLine("Macro space exceeds the hardware space.\r\n Please reduce"),
              "Macro space exceeds the hardware space. Please reduce");
    EXPECT_EQ(OneLine("wrong file format: \n  /x.qvx"), "wrong file format: /x.qvx");
    EXPECT_EQ(OneLine("  The maximum number of macro: 100   "), "The maximum number of macro: 100");
    EXPECT_EQ(OneLine("\n\n"), "");
}

}  // namespace
}  // namespace quovex::cli
