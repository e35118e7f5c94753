// The assignment operations shared by the dialog and quovexctl: composing an
// entry, the dialog's Apply with its macro list, resetting stale macro keys.
#include <gtest/gtest.h>

#include "core/keys/assignment_operations.h"
#include "core/model/evdev_scan_codes.h"
#include "core/model/key_layout.h"
#include "core/model/key_tables.h"

namespace quovex {
namespace {

MacroRecord Macro(uint16_t id, uint16_t new_mark = 0) {
    MacroRecord macro{};
    macro.id = id;
    macro.repeat_count = 1;
    macro.new_mark = new_mark;
    return macro;
}

DialogChoice Choice(int type, KeyCode key = 0, std::optional<size_t> macro = {}, uint8_t repeat = 1, int media = 0,
                    int function = 0) {
    return DialogChoice{type, key, macro, repeat, media, function};
}

constexpr int kSlotA = 0x1E;
constexpr int kSlotB = 0x30;

class AssignmentApply : public ::testing::Test {
protected:
    KeyEntry& Entry(int profile, int slot) { return working_.Entry(EntryIndex(profile, slot)); }
    WorkingProfile working_;
};

TEST_F(AssignmentApply, SetAssignmentKeepsLightAndGKeyIdentifierAndReleasesTheString) {
    Entry(0, kSlotA) = KeyEntry{ASSIGN_PROGRAM, 0, 0, 0x55, 0};
    working_.Strings().Set(EntryIndex(0, kSlotA), u"/usr/bin/true");
    ASSERT_GT(working_.Strings().Total(), 0u);
    SetAssignment(working_, EntryIndex(0, kSlotA), {ASSIGN_MACRO, 3, 9});
    EXPECT_EQ(Entry(0, kSlotA), (KeyEntry{ASSIGN_MACRO, 9, 3, 0x55, 0}));
    EXPECT_EQ(working_.Strings().Total(), 0u);

    const int g9_bank_b = GKeySlot(8, 1);
    SetAssignment(working_, EntryIndex(1, g9_bank_b), {ASSIGN_MACRO, 2, 7});
    EXPECT_EQ(Entry(1, g9_bank_b), (KeyEntry{ASSIGN_MACRO, 0x1309, 2, 0, 0}));
}

TEST_F(AssignmentApply, ChoiceBecomesAnAssignment) {
    const std::vector<MacroRecord> macros = {Macro(5), Macro(9)};
    struct Case {
        DialogChoice choice;
        Assignment expected;
    };
    const Case cases[] = {
        {Choice(ASSIGN_KEY, 0x30), {ASSIGN_KEY, 0x30, 0}},
        {Choice(ASSIGN_KEY, kSlotA), {}},  // the key itself: its default function
        {Choice(ASSIGN_KEY, 0), {}},       // nothing captured
        {Choice(ASSIGN_MACRO, 0, size_t{1}, 40), {ASSIGN_MACRO, 9, 40}},
        {Choice(ASSIGN_MEDIA, 0, {}, 1, 6), {ASSIGN_MEDIA, 6, 0}},
        {Choice(ASSIGN_FUNCTION, 0, {}, 1, 0, 10), {ASSIGN_FUNCTION, 10, 0}},
        {Choice(ASSIGN_PROGRAM), {ASSIGN_PROGRAM, 0, 0}},  // no tab chosen: the type stays without value
        {Choice(ASSIGN_DEFAULT), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.shown_type);
        EXPECT_EQ(AssignmentFromChoice(c.choice, kSlotA, macros), c.expected);
    }
    EXPECT_EQ(AssignmentFromChoice(Choice(ASSIGN_MACRO, 0, size_t{0}, 4), kSlotA, {}), Assignment{});
}

TEST_F(AssignmentApply, ApplyWithNoMacrosResetsMacroKeysOfEveryProfile) {
    working_.Macros() = {Macro(1), Macro(2)};
    for (int profile = 0; profile < 3; ++profile) Entry(profile, kSlotB) = KeyEntry{ASSIGN_MACRO, 4, 2, 0x11, 0};
    const int g1 = GKeySlot(0, 0);
    Entry(2, g1) = KeyEntry{ASSIGN_MACRO, kGKeyIdBankA, 1, 0, 0};

    const std::vector<int> reset = ApplyAssignment(working_, {}, 0, kSlotA, Choice(ASSIGN_KEY, 0x2C));
    EXPECT_EQ(reset.size(), 4u);
    for (int profile = 0; profile < 3; ++profile)
        EXPECT_EQ(Entry(profile, kSlotB), (KeyEntry{ASSIGN_DEFAULT, 0, 0, 0x11, 0})) << profile;
    EXPECT_EQ(Entry(2, g1), (KeyEntry{ASSIGN_DEFAULT, kGKeyIdBankA, 0, 0, 0}));
    EXPECT_TRUE(working_.Macros().empty());
    EXPECT_EQ(Entry(0, kSlotA).type, ASSIGN_KEY);
    EXPECT_EQ(Entry(0, kSlotA).value, 0x2Cu);
}

TEST_F(AssignmentApply, ApplyCommitsTheListAndResetsKeysOfNewOrMissingMacros) {
    working_.Macros() = {Macro(1), Macro(2)};
    Entry(0, 0x10) = KeyEntry{ASSIGN_MACRO, 1, 1, 0, 0};  // macro 1 stays
    Entry(0, 0x11) = KeyEntry{ASSIGN_MACRO, 1, 2, 0, 0};  // macro 2 removed
    Entry(1, 0x12) = KeyEntry{ASSIGN_MACRO, 1, 3, 0, 0};  // id 3 is a new, unapplied macro
    Entry(1, 0x13) = KeyEntry{ASSIGN_MACRO, 1, 0, 0, 0};  // no macro: the first one

    // The target key is given the new macro 3: it keeps it, the key that named it before does not.
    const std::vector<MacroRecord> list = {Macro(1), Macro(3, 1)};
    const std::vector<int> reset = ApplyAssignment(working_, list, 0, kSlotA, Choice(ASSIGN_MACRO, 0, size_t{1}, 12));
    EXPECT_EQ(reset, (std::vector<int>{EntryIndex(0, 0x11), EntryIndex(1, 0x12), EntryIndex(1, 0x13)}));
    EXPECT_EQ(Entry(0, 0x10).value, 1u);
    EXPECT_EQ(Entry(0, 0x11).type, ASSIGN_DEFAULT);
    EXPECT_EQ(Entry(1, 0x12).type, ASSIGN_DEFAULT);
    EXPECT_EQ(Entry(1, 0x13).value, 1u);
    EXPECT_EQ(Entry(0, kSlotA), (KeyEntry{ASSIGN_MACRO, 12, 3, 0, 0}));
    ASSERT_EQ(working_.Macros().size(), 2u);
    EXPECT_EQ(working_.Macros()[1].id, 3);
    EXPECT_EQ(working_.Macros()[1].new_mark, 0);
}

TEST(EvdevScanCodes, KeysOfTheLinuxKeyboardGiveTheirKeyCode) {
    // evdev code, the KeyCode KeyCodeFromEvent gives with the matching virtual key.
    struct Case {
        uint32_t evdev;
        uint32_t virtual_key;
        KeyCode expected;
    };
    const Case cases[] = {
        {30, 0x41, 0x01E},   // A
        {111, 0x2E, 0x153},  // Delete
        {83, 0x2E, 0x053},   // keypad Delete (Num Lock off)
        {83, 0x6E, 0x053},   // keypad period
        {97, 0xA3, 0x11D},   // right Ctrl
        {99, 0x2C, 0x137},   // Print Screen
        {125, 0x5B, 0x15B},  // left Super
        {96, 0x0D, 0x11C},   // keypad Enter
        {69, 0x90, 0x145},   // Num Lock
        {119, 0x13, 0x045},  // Pause
        {54, 0xA1, 0x036},   // right Shift
        {115, 0xAF, 0x130},  // Volume Up
        {115, 0xFF, 0x130},  // no virtual key: the scan code alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evdev);
        const KeyCode scan = ScanCodeFromEvdev(c.evdev);
        EXPECT_EQ(KeyCodeFromEvent(c.virtual_key, KeyEventParameter(scan)), c.expected);
    }
    EXPECT_EQ(ScanCodeFromEvdev(0), 0);
    EXPECT_EQ(ScanCodeFromEvdev(600), 0);
    EXPECT_TRUE(IsMediaKey(ScanCodeFromEvdev(115)));
}

}  // namespace
}  // namespace quovex
