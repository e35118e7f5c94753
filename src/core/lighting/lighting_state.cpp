/*
 * Implements the mode-list lookup, the effect list's entry map and the decoding of one lighting
 * block into the panel's fields. The map is refilled by Clear followed by Append calls in slot
 * order, and its lookups scan only the first count_ entries.
 */
#include "core/lighting/lighting_state.h"

#include <algorithm>

namespace quovex {

bool ModeListContains(const ModeList& mode_list, int mode_id) {
    // Zero marks an empty slot, so 0 (and any negative id) never counts as contained, even though
    // empty slots hold 0.
    return mode_id > 0 && std::ranges::find(mode_list, mode_id) != mode_list.end();
}

int EffectListMap::Append(int mode_id) {
    // Full at 32 entries, matching the mode list's 32 slots. The returned index is the count
    // before the append, so entries stay numbered 0, 1, 2 and so on.
    if (count_ == entries_.size()) return -1;
    const int list_index = static_cast<int>(count_);
    entries_[count_++] = Entry{list_index, mode_id};
    return list_index;
}

int EffectListMap::ListIndexOfMode(int mode_id) const {
    for (const Entry& entry : Entries()) {
        if (entry.mode_id == mode_id) return entry.list_index;
    }
    return -1;
}

int EffectListMap::ModeAtListIndex(int list_index) const {
    for (const Entry& entry : Entries()) {
        if (entry.list_index == list_index) return entry.mode_id;
    }
    return -1;
}

namespace {
Rgb ColourAt(const uint8_t (&bytes)[3]) { return Rgb{bytes[0], bytes[1], bytes[2]}; }
}  // namespace

void DecodeLightingBlock(const LightingBlock& block, LightingState& state) {
    state.current_mode = block.mode;
    state.brightness = block.brightness;
    state.speed = block.speed;
    state.direction = block.direction;
    // Only 0 and 1 are taken. Any other trigger byte keeps the previous trigger_grid.
    if (block.trigger_kind == 0) state.trigger_grid = false;
    if (block.trigger_kind == 1) state.trigger_grid = true;
    state.effect_colour = ColourAt(block.effect_colour);
    // Clamped, not rejected: a byte of 200 reads as kHighestReportRate.
    state.report_rate = std::min<int>(block.report_rate, kHighestReportRate);
    state.swatch = block.swatch;
    // Any non-zero flag byte counts as on, for all three multi-colour flags.
    state.multi_colour = block.multi_colour != 0;
    state.stone_colour = ColourAt(block.stone_colour);
    state.stone_multi_colour = block.stone_multi_colour != 0;
    state.ribbon_colour = ColourAt(block.ribbon_colour);
    state.ribbon_multi_colour = block.ribbon_multi_colour != 0;
}

}  // namespace quovex
