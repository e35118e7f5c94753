// Each preview routine on small facts that can be checked by hand. A white single
// colour makes a key's frame colour equal to its level.
#include <gtest/gtest.h>

#include "core/lighting/preview_engine.h"
#include "core/lighting/preview_tables.h"

namespace quovex {
namespace {

using preview::kColourWheel;
using preview::kKeyGrid;
using preview::PreviewKeyIndex;

// Expected colour of a single-colour key at this level: with a white effect colour each channel
// equals the level, so a key lit at 255 and faded once is Grey(235).
constexpr Rgb Grey(int level) {
    return Rgb{static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level)};
}

// Column 9, rows 0..5: F6, 8, I, K, ",", Right Alt.
constexpr uint16_t kColumn9[6] = {1015, 1037, 1051, 1065, 1078, 1086};

// Each test gets a fresh fixture, so the engine, its random source and the lighting state start
// anew; RestartPreview runs only where a test calls it.
class PreviewEngineTest : public ::testing::Test {
protected:
    // Lighting view on so ticks draw, direction 255 steps forward, multi-colour on; tests that
    // switch multi_colour off then see the white effect colour as plain grey levels.
    PreviewEngineTest() {
        state.lighting_view = true;
        state.direction = 255;
        state.multi_colour = true;
        state.effect_colour = kRgbWhite;
    }

    // The mode is written before every tick so a test can switch modes between ticks on the same
    // engine, as the restart test does.
    const PreviewFrame& Tick(int mode) {
        state.current_mode = mode;
        return engine.PreviewTick(state);
    }
    // Runs ticks - 1 ticks and returns the frame of the last, so TickTimes(14, 19) moves the
    // engine 19 ticks on; a count below 1 still runs one tick.
    const PreviewFrame& TickTimes(int mode, int ticks) {
        for (int i = 1; i < ticks; ++i) Tick(mode);
        return Tick(mode);
    }

    // The frame colour of a key button; fails the test when the tick did not draw it.
    static Rgb ColourOf(const PreviewFrame& frame, uint16_t control_id) {
        // The bound check turns an index outside the frame arrays into a failed expectation
        // instead of a read past them.
        const uint8_t k = PreviewKeyIndex(control_id);
        EXPECT_TRUE(k < preview::kKeyIndexes && frame.drawn[k]) << "key " << control_id << " not drawn";
        // Black is returned after a failure so the test carries on and reports its other checks.
        return k < preview::kKeyIndexes ? frame.colours[k] : Rgb{};
    }
    // Counts keys that are drawn and not black; a key drawn at level 0, like the climbing light's
    // first cell in mode 15, is not counted.
    static int LitKeys(const PreviewFrame& frame) {
        int lit = 0;
        for (int k = 0; k < preview::kKeyIndexes; ++k) lit += frame.drawn[k] && frame.colours[k] != Rgb{};
        return lit;
    }

    // A fixed seed gives the same random values, and so the same frames, on every run; it is
    // declared before the engine because members are built in declaration order and the engine is
    // handed it.
    SeededPreviewRandom random{1};
    PreviewEngine engine{random};
    LightingState state;
};

// The view being off wins over the mode: mode 1, which draws 104 keys when on, gives an unchanged
// look and no drawn key.
TEST_F(PreviewEngineTest, DrawsNothingWhileTheLightingViewIsOff) {
    state.lighting_view = false;
    EXPECT_EQ(Tick(1).look, PreviewLook::kUnchanged);
    EXPECT_TRUE(Tick(1).drawn.none());
}

// Modes 0, 7, 8, 9, 17 and 19 report a plain look and mode 20 an unchanged one, each with no key
// drawn; mode 1 is the framed contrast case.
TEST_F(PreviewEngineTest, LookOfModesWithoutAnimation) {
    const struct {
        int mode;
        PreviewLook look;
    } cases[] = {{7, PreviewLook::kPlain},      {8, PreviewLook::kPlain},  {9, PreviewLook::kPlain},
                 {17, PreviewLook::kPlain},     {19, PreviewLook::kPlain}, {0, PreviewLook::kPlain},
                 {20, PreviewLook::kUnchanged}, {1, PreviewLook::kFramed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const PreviewFrame& frame = Tick(c.mode);
        EXPECT_EQ(frame.look, c.look);
        if (c.look != PreviewLook::kFramed) {
            EXPECT_TRUE(frame.drawn.none());
        }
    }
}

// First tick is position 9; column c takes wheel entry 9 + 9c wrapped at 192, so column 2 gets 27
// and column 22 gets 207 - 192 = 15.
TEST_F(PreviewEngineTest, Mode1ShiftsTheRainbowAcrossColumnsAndTheLastCellOfAWideKeyWins) {
    const PreviewFrame& frame = Tick(1);  // position 9
    EXPECT_EQ(ColourOf(frame, 1083), kColourWheel[9]) << "column 0";
    EXPECT_EQ(ColourOf(frame, 1022), kColourWheel[9 + 18]) << "column 2";
    // Backspace is drawn once per cell, so column 15's entry 144 replaces column 14's 135.
    EXPECT_EQ(ColourOf(frame, 1043), kColourWheel[9 + 9 * 15]) << "Backspace spans columns 14 and 15";
    EXPECT_EQ(ColourOf(frame, 1107), kColourWheel[(9 + 9 * 22) % 192]);
    // 104 is the number of keys in the key order list, so every preview key is drawn.
    EXPECT_EQ(frame.drawn.count(), 104u);
}

// Mode 4 paints every key one wheel colour; direction 0 steps back by 2, 0 to 190 then 188, and
// switching to 255 steps forward again to 190.
TEST_F(PreviewEngineTest, Mode4CyclesBackwardsWithDirectionZero) {
    state.direction = 0;
    EXPECT_EQ(ColourOf(Tick(4), 1052), kColourWheel[190]);
    const PreviewFrame& frame = Tick(4);
    for (const auto& key : preview::kKeyOrder) EXPECT_EQ(frame.colours[key.key_index], kColourWheel[188]);

    state.direction = 255;
    EXPECT_EQ(ColourOf(Tick(4), 1052), kColourWheel[190]);
}

// Column c takes entry 9c and does not move over ticks; column 21 gets 189, but column 22 gets
// entry 0 rather than 198 wrapped to 6.
TEST_F(PreviewEngineTest, Mode6ShowsAFixedRainbowWhoseLastColumnRepeatsTheFirstColour) {
    for (int tick = 0; tick < 3; ++tick) {
        const PreviewFrame& frame = Tick(6);
        EXPECT_EQ(ColourOf(frame, 1083), kColourWheel[0]) << "column 0";
        EXPECT_EQ(ColourOf(frame, 1029), kColourWheel[9]) << "column 1";
        EXPECT_EQ(ColourOf(frame, 1106), kColourWheel[189]) << "column 21";
        for (uint16_t lastColumn : {1107, 1111, 1118}) {
            EXPECT_EQ(ColourOf(frame, lastColumn), kColourWheel[0]) << "column 22, key " << lastColumn;
        }
    }
    // With multi-colour off every key shows the effect colour unchanged, at full level.
    state.multi_colour = false;
    state.effect_colour = Rgb{10, 20, 30};
    const PreviewFrame& single = Tick(6);
    for (const auto& key : preview::kKeyOrder) EXPECT_EQ(single.colours[key.key_index], (Rgb{10, 20, 30}));
}

// Each tick lights the next three keys of the twinkle order at 255 and fades them in the same tick
// to 235; the order is read from its index 1, and on the second tick the first three fade again to
// 215.
TEST_F(PreviewEngineTest, Mode10LightsThreeKeysPerTickInTheTwinkleOrder) {
    state.multi_colour = false;
    const PreviewFrame& first = Tick(10);
    EXPECT_EQ(LitKeys(first), 3);
    for (int i = 1; i <= 3; ++i) {
        const auto& key = preview::kKeyOrder[preview::kRandomOrder[i]];
        EXPECT_EQ(first.colours[key.key_index], Grey(235)) << "lit at 255, faded once";
    }
    const PreviewFrame& second = Tick(10);
    EXPECT_EQ(LitKeys(second), 6);
    EXPECT_EQ(second.colours[preview::kKeyOrder[preview::kRandomOrder[1]].key_index], Grey(215));
    EXPECT_EQ(second.colours[preview::kKeyOrder[preview::kRandomOrder[4]].key_index], Grey(235));
}

// Tick n lights indexes 3n - 2 to 3n modulo 104: tick 35 gives 103, 104 and 105, which wrap to
// 103, 0 and 1.
TEST_F(PreviewEngineTest, Mode10WrapsItsIndexAfterTheLastKey) {
    state.multi_colour = false;
    const PreviewFrame& frame = TickTimes(10, 35);  // tick 35 lights indexes 103, 0 and 1
    for (int index : {103, 0, 1}) {
        EXPECT_EQ(frame.colours[preview::kKeyOrder[preview::kRandomOrder[index]].key_index], Grey(235)) << index;
    }
}

// After a restart the light is drawn at level 0 on the first tick, reaches row 5 on the second and
// row 0 on the seventh.
TEST_F(PreviewEngineTest, Mode15AfterARestartClimbsColumn9FromTheBottomRowOneRowPerTick) {
    state.multi_colour = false;
    engine.RestartPreview();
    EXPECT_EQ(ColourOf(Tick(15), 1086), Grey(0)) << "the light starts below the bottom row";
    for (int row = 5; row >= 0; --row) {
        const PreviewFrame& frame = Tick(15);
        EXPECT_EQ(ColourOf(frame, kColumn9[row]), Grey(235)) << "row " << row;
        // (Row 1 is lit again on the last tick by a raindrop that fell into column 9.)
        if (row > 0 && row < 5) {
            // Row 5 has no row below it in the list, and row 0 is left out because a raindrop
            // relights row 1 on that tick.
            EXPECT_EQ(ColourOf(frame, kColumn9[row + 1]), Grey(215)) << "the row below fades";
        }
    }
}

// Tick two has 7 lit keys: new drops at row 0 column 3 and row 1 columns 7, 10 and 13, top-row
// columns 10 and 13 faded to 215, and the climbing light in row 5.
TEST_F(PreviewEngineTest, Mode15DropsThreeRaindropsSpacedThreeColumnsApart) {
    state.multi_colour = false;
    // Running column 0: drops in columns 7, 10 and 13 (the top row has no key in column 7).
    const PreviewFrame& frame = Tick(15);
    EXPECT_EQ(ColourOf(frame, kKeyGrid[0][10]), Grey(235));
    EXPECT_EQ(ColourOf(frame, kKeyGrid[0][13]), Grey(235));
    EXPECT_EQ(LitKeys(frame), 2);
    // Then columns 20, 0 and 3 (only column 3 has a top-row key); the first drops fall a row.
    const PreviewFrame& next = Tick(15);
    EXPECT_EQ(ColourOf(next, kKeyGrid[0][3]), Grey(235));
    for (int column : {7, 10, 13}) EXPECT_EQ(ColourOf(next, kKeyGrid[1][column]), Grey(235)) << column;
    EXPECT_EQ(ColourOf(next, kKeyGrid[0][10]), Grey(215));
    EXPECT_EQ(ColourOf(next, kColumn9[5]), Grey(235)) << "the climbing light of the restart";
    EXPECT_EQ(LitKeys(next), 7);
}

// Downward from a restart the running column goes to 192, not 190; ring r takes entry (column +
// 21r) mod 192, so ring 1 gets 21 and ring 12 gets 444 - 384 = 60.
TEST_F(PreviewEngineTest, Mode18GoingDownFromZeroJumpsTo192) {
    state.direction = 0;
    engine.RestartPreview();
    const PreviewFrame& first = Tick(18);  // running column 192
    EXPECT_EQ(ColourOf(first, 1052), kColourWheel[(192 + 21) % 192]) << "ring 1";
    EXPECT_EQ(ColourOf(first, 1107), kColourWheel[(192 + 21 * 12) % 192]) << "ring 12";
    EXPECT_EQ(ColourOf(Tick(18), 1052), kColourWheel[(190 + 21) % 192]);

    state.direction = 255;
    engine.RestartPreview();
    // Forward from a restart the column goes from 0 to 2, so ring 1 takes entry 23.
    EXPECT_EQ(ColourOf(Tick(18), 1052), kColourWheel[2 + 21]);
}

TEST_F(PreviewEngineTest, Mode13StartsANewWaveFromTheTopWhenTheLastOneLeavesAtTheTop) {
    state.multi_colour = false;
    // The first wave rises from below the grid up column 9 and leaves it at the
    // top after seven ticks; on tick 8 the wave from the top reaches row 1.
    const PreviewFrame* frame = nullptr;
    // A pointer is kept because a reference cannot be rebound to each tick's frame.
    for (int tick = 1; tick <= 7; ++tick) frame = &Tick(13);
    EXPECT_EQ(ColourOf(*frame, kColumn9[0]), Grey(235)) << "tick 7: the rising wave reaches the top row";
    for (int row = 1; row <= 5; ++row) {
        frame = &Tick(13);
        EXPECT_EQ(ColourOf(*frame, kColumn9[row]), Grey(235)) << "the new wave falls through row " << row;
    }
}

// Mode 4's position (2, 4) and mode 18's running column (2, 4, 6) are kept apart: after the
// restart mode 4 moves on to 6 while mode 18 begins again at 2.
TEST_F(PreviewEngineTest, RestartResetsTheRipplesButNotTheWaveRoutines) {
    TickTimes(4, 2);   // position 4
    TickTimes(18, 3);  // running column 6
    engine.RestartPreview();
    EXPECT_EQ(ColourOf(Tick(4), 1052), kColourWheel[6]) << "mode 4 continues";
    engine.RestartPreview();
    EXPECT_EQ(ColourOf(Tick(18), 1052), kColourWheel[2 + 21]) << "mode 18 starts from 0 again";
}

// Mode 14 uses the fast fade, 255 to 225, and plays its step table for 20 ticks before chasing
// pairs.
TEST_F(PreviewEngineTest, Mode14ScriptSweepsThenChasesThePairs) {
    state.multi_colour = false;
    const PreviewFrame& first = Tick(14);
    EXPECT_EQ(ColourOf(first, 1022), Grey(225)) << "step 0 lights Esc; the fast fade takes 30";
    EXPECT_EQ(ColourOf(first, 1118), Grey(225)) << "and Num Enter";
    EXPECT_EQ(LitKeys(first), 2);
    // With the first tick, 20 ticks have now run; the last one is step 19.
    const PreviewFrame& sweep_end = TickTimes(14, 19);  // step 19: 0 and / ; then the chase starts
    EXPECT_EQ(ColourOf(sweep_end, 1039), Grey(225));
    EXPECT_EQ(ColourOf(sweep_end, 1080), Grey(225));
    const PreviewFrame& chase = Tick(14);  // pair 0: 9 and /
    EXPECT_EQ(ColourOf(chase, 1038), Grey(225));
    EXPECT_EQ(ColourOf(chase, 1080), Grey(225));
}

// Forty forward ticks of mode 18 leave its running column at 80; mode 14 still begins at step 0
// with two keys.
TEST_F(PreviewEngineTest, Mode14StartsItsSweepAfreshWhenAnotherModeLeftTheCounterHigh) {
    state.direction = 255;
    TickTimes(18, 40);  // running column 80, no restart in between
    state.multi_colour = false;
    const PreviewFrame& frame = Tick(14);
    EXPECT_EQ(ColourOf(frame, 1022), Grey(225)) << "step 0";
    EXPECT_EQ(LitKeys(frame), 2);
}

}  // namespace
}  // namespace quovex
