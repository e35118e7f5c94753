// Snapshots, undo, restore, factory reset and read-back against the virtual
// keyboard: what each leaves in every memory of the keyboard, byte for byte.
#include <gtest/gtest.h>

#include "core/profiles/history_operations.h"
#include "core/profiles/working_file.h"
#include "profiles_app_fixture.h"

namespace quovex {
namespace {

using test_support::AppFixture;
using test_support::TestMacro;

constexpr sim::Memory kMemories[] = {sim::Memory::kState, sim::Memory::kKeyMaps, sim::Memory::kMacros,
                                     sim::Memory::kLighting, sim::Memory::kKeyColours};
constexpr const char* kMemoryNames[] = {"state", "key maps", "macros", "lighting", "key colours"};

class HistoryTest : public AppFixture {
protected:
    std::vector<std::vector<uint8_t>> Memories() {
        std::vector<std::vector<uint8_t>> memories;
        for (const sim::Memory memory : kMemories) memories.push_back(Control().ReadMemory(memory));
        return memories;
    }

    void ExpectMemories(const std::vector<std::vector<uint8_t>>& expected) {
        const auto actual = Memories();
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(kMemoryNames[i]);
            const auto mismatch = std::mismatch(expected[i].begin(), expected[i].end(), actual[i].begin());
            EXPECT_EQ(mismatch.first, expected[i].end())
                << "first difference at byte " << (mismatch.first - expected[i].begin());
        }
    }

    // A keyboard that holds something in every memory: macros, a changed
    // key map, lighting and key colours of its own, profile 2 current.
    void FillKeyboard() {
        SetKeyboardState(1, 32);
        SetKeyboardMacros({TestMacro(1, u"Copy", 6), TestMacro(2, u"Paste", 4)});
        const uint8_t record[] = {0x02, 0x02, 0x05};
        ASSERT_TRUE(Control().WriteMemory(sim::Memory::kKeyMaps, 378 + 30, record));
        std::vector<uint8_t> lighting(126);
        for (size_t i = 0; i < lighting.size(); ++i) lighting[i] = static_cast<uint8_t>(i * 7);
        ASSERT_TRUE(Control().WriteMemory(sim::Memory::kLighting, 0, lighting));
        for (int profile = 0; profile < 3; ++profile) {
            std::vector<uint8_t> colours(kKeyColourBytesPerProfile);
            for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint8_t>(i + profile * 50);
            ASSERT_TRUE(Control().WriteMemory(sim::Memory::kKeyColours, profile * 512, colours));
        }
    }

    // An edit of a key and the loss of a macro, then Apply.
    void EditAndApply(int slot, KeyCode key) {
        EditKey(1, slot, key);
        {
            auto lock = context_->Working().Lock();
            if (!context_->Working().Macros().empty()) context_->Working().Macros().pop_back();
        }
        ASSERT_EQ(ApplyWorkingProfile(Services()), 1);
    }
};

TEST_F(HistoryTest, UndoAfterApplyRestoresEveryByteOfEveryMemory) {
    FillKeyboard();
    StartedContext();
    const auto before = Memories();

    EditAndApply(0x1E, 0x30);
    ASSERT_NE(Memories()[1], before[1]) << "Apply changed the key map";
    ASSERT_NE(Memories()[2], before[2]) << "Apply changed the macro memory";

    EXPECT_EQ(UndoLastApply(Services()), HistoryResult::kDone);
    ExpectMemories(before);
    EXPECT_TRUE(prompter_.Keys().empty());
    // The working profile is the keyboard's again: two macros, Apply off.
    auto lock = context_->Working().Lock();
    EXPECT_EQ(context_->Working().Macros().size(), 2u);
    EXPECT_FALSE(context_->Flags().apply_enabled.load());
}

TEST_F(HistoryTest, AnOlderSnapshotIsListedWithWhatItChangesAndRestored) {
    FillKeyboard();
    StartedContext();
    const auto first = Memories();
    EditAndApply(0x1E, 0x30);
    const auto second = Memories();
    EditAndApply(0x1F, 0x31);

    const HistoryListing listing = ListHistory(Services());
    EXPECT_TRUE(listing.problems.empty());
    // The attach snapshot held the same bytes as the one before the first
    // Apply, so it is kept once, as the newer entry.
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(listing.rows[0].reason_text, "before Apply");
    EXPECT_EQ(listing.rows[0].changes, "key map of profile 2, macros");
    EXPECT_EQ(listing.rows[1].changes, "key map of profile 2, macros");

    EXPECT_EQ(RestoreSnapshot(Services(), listing.rows[1].entry), HistoryResult::kDone);
    ExpectMemories(first);
    EXPECT_EQ(ListHistory(Services()).rows[0].reason_text, "before a restore");
    (void)second;
}

TEST_F(HistoryTest, FactoryResetAsksFirstThenWritesTheFactoryStateOfAllThreeProfiles) {
    const auto factory = Memories();  // the fixture starts from the factory state
    FillKeyboard();
    StartedContext();
    const auto filled = Memories();
    const uint64_t reports = Control().ReportsReceived();

    EXPECT_EQ(FactoryReset(Services()), HistoryResult::kDeclined);
    EXPECT_EQ(Control().ReportsReceived(), reports) << "nothing is sent before Yes";
    ExpectMemories(filled);

    prompter_.QueueAnswer(true);
    EXPECT_EQ(FactoryReset(Services()), HistoryResult::kDone);
    auto expected = factory;
    expected[0][kStateCurrentProfileOffset] = 1;  // the current profile stays
    // Bytes 35..41 of each lighting block are never written: they stay too.
    for (size_t block = 0; block < 3; ++block) {
        for (size_t i = 35; i < 42; ++i) expected[3][block * 42 + i] = filled[3][block * 42 + i];
    }
    ExpectMemories(expected);
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"HISTORY_RESET_CONFIRM", "HISTORY_RESET_CONFIRM"}));

    // The state before the reset is the newest snapshot: it can be had back.
    EXPECT_EQ(RestoreSnapshot(Services(), ListHistory(Services()).rows[0].entry), HistoryResult::kDone);
    ExpectMemories(filled);
}

TEST_F(HistoryTest, AReadBackDifferenceIsReportedOnceWithItsRangeAndApplyStaysEnabled) {
    SetKeyboardState(0, 32);
    StartedContext();
    // An empty macro memory is one 16-byte chunk; the second write is the
    // first chunk of profile 1's key map, whose last byte (address 55) is spoiled.
    Control().SetFaults({.corrupt_write = 2});
    EditKey(0, 0x1E, 0x30);

    EXPECT_EQ(ApplyWorkingProfile(Services()), 0);
    EXPECT_TRUE(context_->Flags().apply_enabled.load());
    ASSERT_EQ(prompter_.Keys(), (std::vector<std::string>{"HISTORY_READ_BACK_DIFFERS"}));
    const std::string text = prompter_.Prompts()[0].text;
    EXPECT_NE(text.find("key map of profile 1 (command 0x07, addresses 0 to 377): at address 55"), std::string::npos)
        << text;

    // Without verification the same fault goes unnoticed: the fastest write.
    prompter_.Clear();
    context_->History().SetVerificationSkipped(true);
    Control().SetFaults({.corrupt_write = 2});
    EXPECT_EQ(ApplyWorkingProfile(Services()), 1);
    EXPECT_TRUE(prompter_.Keys().empty());
}

TEST_F(HistoryTest, UndoWithoutAnApplyInTheHistorySaysSoAndSendsNothing) {
    StartedContext();
    const uint64_t reports = Control().ReportsReceived();
    EXPECT_EQ(UndoLastApply(Services()), HistoryResult::kNoHistory);
    EXPECT_EQ(prompter_.Keys(), (std::vector<std::string>{"HISTORY_NOTHING_TO_UNDO"}));
    EXPECT_EQ(Control().ReportsReceived(), reports);
}

}  // namespace
}  // namespace quovex
