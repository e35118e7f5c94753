// The lighting record's layout and decoding, the mode table and the effect-list map.
#include <gtest/gtest.h>

#include <cstring>

#include "core/lighting/lighting_state.h"
#include "core/lighting/mode_table.h"
#include "wire/lighting_block.h"

namespace quovex {
namespace {

// Copies the listed bytes over a zeroed block from its first byte, never more than the block's
// size; bytes past the list stay zero.
LightingBlock BlockFromBytes(std::initializer_list<uint8_t> bytes) {
    LightingBlock block{};
    std::memcpy(&block, std::data(bytes), std::min(bytes.size(), sizeof block));
    return block;
}

TEST(LightingBlockTest, DefaultBlockDecodesToTheDocumentedSettings) {
    LightingBlock block{};
    // The default bytes are copied over a zeroed block; the length is the default array's, not the
    // block's.
    std::memcpy(&block, kDefaultLightingBlock.data(), kDefaultLightingBlock.size());
    LightingState state;
    // Set true first so the check below proves decoding wrote false instead of leaving the field
    // as it was.
    state.trigger_grid = true;
    DecodeLightingBlock(block, state);

    EXPECT_EQ(state.current_mode, 1);
    EXPECT_EQ(state.brightness, 4);
    EXPECT_EQ(state.speed, 1);
    EXPECT_EQ(state.direction, 0);
    EXPECT_TRUE(state.multi_colour);
    EXPECT_EQ(state.effect_colour, kRgbRed);
    EXPECT_EQ(state.report_rate, 3) << "report-rate byte FF reads as the highest index";
    EXPECT_EQ(state.swatch, 0);
    EXPECT_FALSE(state.trigger_grid);
    EXPECT_EQ(state.stone_colour, kRgbWhite);
    EXPECT_FALSE(state.stone_multi_colour);
    EXPECT_EQ(state.ribbon_colour, kRgbWhite);
    EXPECT_FALSE(state.ribbon_multi_colour);
}

TEST(LightingBlockTest, DecodesEveryFieldFromItsOffset) {
    // The eight bytes feed mode, brightness, speed, direction, the multi-colour flag and the three
    // effect colour bytes in that order, as the expectations below show.
    LightingBlock block = BlockFromBytes({12, 2, 3, 0xFF, 1, 10, 20, 30});
    block.report_rate = 2;
    block.swatch = 7;  // kept as read; the panel shows red and resets it
    block.trigger_kind = 1;
    block.stone_colour[0] = 1, block.stone_colour[1] = 2, block.stone_colour[2] = 3;
    // Any non-zero multi-colour byte reads as true: 9 gives true here, while 0 on the ribbon gives
    // false.
    block.stone_multi_colour = 9;
    block.ribbon_colour[0] = 4, block.ribbon_colour[1] = 5, block.ribbon_colour[2] = 6;
    block.ribbon_multi_colour = 0;

    LightingState state;
    DecodeLightingBlock(block, state);
    EXPECT_EQ(state.current_mode, 12);
    EXPECT_EQ(state.brightness, 2);
    EXPECT_EQ(state.speed, 3);
    // The direction byte 0xFF comes through as 255 with no range check.
    EXPECT_EQ(state.direction, 255);
    EXPECT_TRUE(state.multi_colour);
    EXPECT_EQ(state.effect_colour, (Rgb{10, 20, 30}));
    EXPECT_EQ(state.report_rate, 2);
    EXPECT_EQ(state.swatch, 7);
    // Trigger kind 1 reads as the grid trigger.
    EXPECT_TRUE(state.trigger_grid);
    EXPECT_EQ(state.stone_colour, (Rgb{1, 2, 3}));
    EXPECT_TRUE(state.stone_multi_colour);
    EXPECT_EQ(state.ribbon_colour, (Rgb{4, 5, 6}));
    EXPECT_FALSE(state.ribbon_multi_colour);
}

TEST(LightingBlockTest, TriggerByteOtherThanZeroOrOneKeepsThePreviousValue) {
    for (bool before : {false, true}) {
        LightingState state;
        state.trigger_grid = before;
        LightingBlock block{};
        // 5 is neither 0 nor 1, so the flag must stay at the value set before decoding, checked
        // from both starting values.
        block.trigger_kind = 5;
        DecodeLightingBlock(block, state);
        EXPECT_EQ(state.trigger_grid, before);
    }
}

TEST(LightingBlockTest, ProfileBlocksLieFortyTwoBytesApart) {
    EXPECT_EQ(LightingAddress(0, lighting_field::kMode), 0);
    // Each profile's block is 42 bytes, so the address is 42 times the profile plus the field
    // offset: profile 1's swatch is 42 + 17 = 59.
    EXPECT_EQ(LightingAddress(1, lighting_field::kSwatch), 42 + 17);
    EXPECT_EQ(LightingAddress(2, lighting_field::kMode), 84);
    // Offset 41 of profile 2 gives 84 + 41 = 125, the last byte of the third block.
    EXPECT_EQ(LightingAddress(2, 41), 125);
}

TEST(ModeTableTest, EveryKnownModeHasOneEntryAndOthersNone) {
    for (int id = 0; id <= 255; ++id) {
        // Ids 1 to 18 and 20 are known; 0, 19 and 21 to 255 must find nothing.
        const bool known = (id >= 1 && id <= 18) || id == 20;
        const ModeInfo* mode = FindMode(id);
        ASSERT_EQ(mode != nullptr, known) << "mode " << id;
        if (mode) {
            EXPECT_EQ(mode->id, id);
        }
    }
    // 18 ids from 1 to 18 plus id 20 make 19, so the table holds no entry beyond those found
    // above.
    EXPECT_EQ(ModeTable().size(), 19u);
}

TEST(ModeTableTest, WritesWhenChosenFollowTheModeKinds) {
    const struct {
        int mode;
        ModeWrite write;
    } cases[] = {{1, ModeWrite::kModeAndMultiColour},
                 {4, ModeWrite::kModeOnly},
                 {6, ModeWrite::kModeOnly},
                 {10, ModeWrite::kMultiColourOnThenMode},
                 {15, ModeWrite::kModeAndMultiColour},
                 {16, ModeWrite::kModeOnly},
                 {18, ModeWrite::kModeOnly},
                 {20, ModeWrite::kModeThenKeyColours}};
    // FindMode is dereferenced without a null check; every id in the cases is a known mode.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(FindMode(c.mode)->write, c.write);
    }
}

// The panel's visibility rule, row by row, against the modes that show each group.
TEST(ModeTableTest, ControlsShownForEachMode) {
    // Takes a pointer to a LightingControls member and checks it for ids 0 to 21, so 0, 19 and 21
    // must read false in every row unless listed.
    auto shown = [](auto member, std::initializer_list<int> modes) {
        for (int id = 0; id <= 21; ++id) {
            const bool expected = std::find(modes.begin(), modes.end(), id) != modes.end();
            EXPECT_EQ(LightingControlsForMode(id).*member, expected) << "mode " << id;
        }
    };
    shown(&LightingControls::effect_list_and_brightness,
          {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20});
    shown(&LightingControls::speed, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    shown(&LightingControls::direction, {1, 2, 3, 12, 18});
    shown(&LightingControls::swatches, {17});
    shown(&LightingControls::first_colour_group, {6, 16});
    shown(&LightingControls::second_colour_group, {1, 2, 3, 5, 7, 8, 9, 13, 14, 15});
    shown(&LightingControls::user_mode, {20});
    // Mode 19 has no table entry and gets the default controls, compared whole.
    EXPECT_EQ(LightingControlsForMode(19), LightingControls{}) << "mode 19 hides everything";
}

TEST(EffectListMapTest, ListIndexesSkipGapsAndFindTheFirstDuplicate) {
    EffectListMap map;
    // Append returns the list index the mode lands at.
    EXPECT_EQ(map.Append(4), 0);
    EXPECT_EQ(map.Append(20), 1);
    // A repeated mode gets a new index, but lookups by mode return the first one, 0.
    EXPECT_EQ(map.Append(4), 2);
    EXPECT_EQ(map.ListIndexOfMode(4), 0);
    EXPECT_EQ(map.ListIndexOfMode(20), 1);
    EXPECT_EQ(map.ListIndexOfMode(7), -1);
    EXPECT_EQ(map.ModeAtListIndex(2), 4);
    // An index past the end or below zero gives -1 rather than a mode.
    EXPECT_EQ(map.ModeAtListIndex(3), -1);
    EXPECT_EQ(map.ModeAtListIndex(-1), -1);
}

TEST(EffectListMapTest, HoldsAtMostThirtyTwoEntries) {
    EffectListMap map;
    for (int i = 0; i < 32; ++i) ASSERT_EQ(map.Append(1), i);
    // The 33rd append is refused with -1 and the size stays 32.
    EXPECT_EQ(map.Append(2), -1);
    EXPECT_EQ(map.Size(), 32u);
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    // After Clear a mode that was listed is no longer found.
    EXPECT_EQ(map.ListIndexOfMode(1), -1);
}

}  // namespace
}  // namespace quovex
