/*
 * Advances and lights the ripple bits of the preview. MoveWaves and MoveDown shift the four planes
 * of a WaveSet by one tick. LightFront turns every set bit on rows 0..kGridRows-1 into a fully lit
 * key in a LevelPair. The grid-to-key table is built at compile time, so LightFront only indexes
 * it.
 */
#include "core/lighting/preview_waves.h"

namespace quovex::preview {
namespace {

// Key indexes of the grid cells, computed once from the grid of control ids.
constexpr std::array<std::array<uint8_t, kGridColumns>, kGridRows> MakeGridKeyIndexes() {
    std::array<std::array<uint8_t, kGridColumns>, kGridRows> indexes{};
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const uint16_t id = kKeyGrid[row][column];
            indexes[row][column] = id == 0 ? kNoKey : PreviewKeyIndex(id);
        }
    }
    return indexes;
}
// Evaluated at compile time, so the table costs nothing per tick.
constexpr auto kGridKeyIndexes = MakeGridKeyIndexes();

// Bit r is grid row r, so a left shift moves each bit one row down; the cast drops a bit pushed
// past bit 7.
uint8_t ShiftDown(uint8_t bits) { return static_cast<uint8_t>(bits << 1); }
// A right shift moves each bit one row up; a bit on the top row (bit 0) falls off.
uint8_t ShiftUp(uint8_t bits) { return static_cast<uint8_t>(bits >> 1); }

}  // namespace

void LightFront(const WaveSet& set, LevelPair& pair, bool multi_colour, PreviewRandom& random) {
    for (int column = 0; column < kGridColumns; ++column) {
        const uint8_t bits = set.ColumnUnion(column);
        if (bits == 0) continue;
        for (int row = 0; row < kGridRows; ++row) {
            // Only rows inside the grid are tested, so bits 6 and 7 below the bottom row never
            // light a key.
            if ((bits & (1u << row)) == 0) continue;
            const uint8_t key = kGridKeyIndexes[row][column];
            // Cells without a key hold an index outside the level arrays and are skipped.
            if (key >= kKeyIndexes) continue;
            pair.level[key] = 255;
            if (multi_colour) pair.hue[key] = random.NextHue();
        }
    }
}

void MoveWaves(WaveSet& set) {
    // P1 and P2 read column c-1, which the ascending loop has already rewritten; the copy keeps
    // every read on the previous tick.
    const WaveSet old = set;
    auto& p0 = set.planes[kLeftDown];
    auto& p1 = set.planes[kRightDown];
    auto& p2 = set.planes[kRightUp];
    auto& p3 = set.planes[kLeftUp];
    const auto& o0 = old.planes[kLeftDown];
    const auto& o1 = old.planes[kRightDown];
    const auto& o2 = old.planes[kRightUp];
    const auto& o3 = old.planes[kLeftUp];
    constexpr int kLast = kGridColumns - 1;
    for (int c = 0; c < kLast; ++c) {
        // Column c keeps its own bits moved down and takes column c+1's bits on the same row; so a
        // P0 bit at row 2, column 5 becomes row 3 of column 5 and row 2 of column 4.
        p0[c] = ShiftDown(o0[c]) | o0[c + 1];
        p3[c] = ShiftUp(o3[c]) | o3[c + 1];
    }
    // The last column has no right neighbour and only moves its own bits.
    p0[kLast] = ShiftDown(o0[kLast]);
    p3[kLast] = ShiftUp(o3[kLast]);
    for (int c = 1; c <= kLast; ++c) {
        // Mirror of P0 and P3: bits spread rightwards from column c-1 while moving down (P1) or up
        // (P2).
        p1[c] = ShiftDown(o1[c]) | o1[c - 1];
        p2[c] = ShiftUp(o2[c]) | o2[c - 1];
    }
    // Column 0 has no left neighbour and only moves its own bits.
    p1[0] = ShiftDown(o1[0]);
    p2[0] = ShiftUp(o2[0]);
}

void MoveDown(WaveSet& set) {
    // Each column reads only itself, so the planes can be updated in place without a copy.
    for (int c = 0; c < kGridColumns; ++c) {
        set.planes[kLeftDown][c] = ShiftDown(set.planes[kLeftDown][c]);
        set.planes[kRightDown][c] = ShiftDown(set.planes[kRightDown][c]);
        set.planes[kRightUp][c] = ShiftUp(set.planes[kRightUp][c]);
        set.planes[kLeftUp][c] = ShiftUp(set.planes[kLeftUp][c]);
    }
}

}  // namespace quovex::preview
