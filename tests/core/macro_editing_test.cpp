// The assignment dialog's editing rules: default names, repeat count, delay
// check, row insertion, recorded delays and the macro memory meter.
#include <gtest/gtest.h>

#include <memory>

#include "core/macros/macro_editing.h"

namespace quovex {
namespace {

TEST(MacroEditing, NextMacroNameSkipsNamesThatBeginWithTheCandidate) {
    struct Case {
        std::vector<std::u16string> names;
        int counter_before;
        std::u16string expected;
        int counter_after;
    };
    // clang-format off
    const Case cases[] = {
        {{}, 7, u"Macro1", 1},                     // an empty list restarts the counter
        {{u"Macro1", u"Macro10"}, 0, u"Macro2", 2},  // Macro1 is taken by both
        {{u"MACRO1x"}, 0, u"Macro2", 2},           // without case
        {{u"Macro1"}, 4, u"Macro5", 5},            // the counter goes on from where it stood
        {{u"Mac"}, 0, u"Macro1", 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        int counter = c.counter_before;
        EXPECT_EQ(NextMacroName(c.names, u"Macro", counter), c.expected);
        EXPECT_EQ(counter, c.counter_after);
    }
}

TEST(MacroEditing, RepeatCountAndDelayRules) {
    const std::pair<const char*, int> repeats[] = {
        {"300", 255}, {"0", 1}, {"", 1}, {"abc", 1}, {"17", 17}, {"-5", 1}, {"99999999999", 255}};
    for (const auto& [text, expected] : repeats) EXPECT_EQ(RepeatCountFromText(text), expected) << text;

    struct DelayCase {
        uint64_t typed;
        uint32_t stored;
        bool over;
    };
    const DelayCase delays[] = {{40005, 40000, true}, {1234, 1230, false}, {40000, 40000, false},
                                {9, 0, false},        {0, 0, false},       {5000000000ULL, 40000, true}};
    for (const DelayCase& d : delays) {
        const DelayCheck check = CheckActionDelay(d.typed);
        EXPECT_EQ(check.delay_ms, d.stored) << d.typed;
        EXPECT_EQ(check.over_maximum, d.over) << d.typed;
    }
}

TEST(MacroEditing, InsertedRowGivesItsDelayToThePreviousRow) {
    std::vector<MacroAction> rows;
    EXPECT_EQ(InsertMacroAction(rows, std::nullopt, {50, 0x1E, kMacroPress}, false), 0u);
    EXPECT_EQ(InsertMacroAction(rows, std::nullopt, {50, 0x1E, kMacroRelease}, false), 1u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].delay_ms, 50u);  // the wait after the press
    EXPECT_EQ(rows[1].delay_ms, 0u);

    // After the selected first row: the first row's wait goes to the new row.
    EXPECT_EQ(InsertMacroAction(rows, size_t{0}, {70, 0x30, kMacroPress}, false), 1u);
    EXPECT_EQ(rows[0].delay_ms, 70u);
    EXPECT_EQ(rows[1].delay_ms, 50u);
    EXPECT_EQ(rows[1].key, 0x30);
    EXPECT_EQ(rows[2].key, 0x1E);

    // A row with its own delay keeps it and changes no other.
    EXPECT_EQ(InsertMacroAction(rows, std::nullopt, {1230, 0x20, kMacroPress}, true), 3u);
    EXPECT_EQ(rows[2].delay_ms, 0u);
    EXPECT_EQ(rows[3].delay_ms, 1230u);

    rows.resize(kMaxMacroActions);
    EXPECT_FALSE(InsertMacroAction(rows, std::nullopt, {0, 0x1E, kMacroPress}, false));
    EXPECT_EQ(rows.size(), static_cast<size_t>(kMaxMacroActions));
}

TEST(MacroEditing, RecordedDelayFollowsTheOption) {
    EXPECT_EQ(RecordedDelay(0, 1234), 50u);
    EXPECT_EQ(RecordedDelay(0, 60000), 50u);
    EXPECT_EQ(RecordedDelay(1, 1234), 1234u);
    EXPECT_EQ(RecordedDelay(1, 60000), 40000u);
    EXPECT_EQ(RecordedDelay(1, -3), 0u);
}

TEST(MacroEditing, MemoryUseAtTheKeyboardLimit) {
    // One macro named "Ab" with two actions: 30 bytes without names, 34 with.
    auto macros = std::make_unique<std::vector<MacroRecord>>(1);
    MacroRecord& macro = (*macros)[0];
    macro = MacroRecord{};
    SetMacroName(macro, u"Ab");
    macro.action_count = 2;
    macro.repeat_count = 1;
    macro.id = 1;
    const std::pair<size_t, MacroSpace> cases[] = {{0, MacroSpace::kUnknown},
                                                   {34, MacroSpace::kFits},
                                                   {33, MacroSpace::kNamesDropped},
                                                   {30, MacroSpace::kNamesDropped},
                                                   {29, MacroSpace::kTooLarge}};
    for (const auto& [capacity, space] : cases) {
        const MacroMemoryUse use = MacroMemoryUseOf(*macros, capacity);
        EXPECT_EQ(use.space, space) << capacity;
        EXPECT_EQ(use.sizes.without_names, 30u);
        EXPECT_EQ(use.sizes.with_names, 34u);
    }
}

}  // namespace
}  // namespace quovex
