/*
 * Holds the fixed table of the handled lighting modes and the three lookups built on it. FindMode
 * scans the table by id. LightingControlsForMode turns an entry into the set of control groups to
 * show, and ForcesMultiColour picks out the write kind that turns multi-colour on first. An id
 * absent from the table yields null, an all-false control set and false.
 */
#include "core/lighting/mode_table.h"

#include <array>

namespace quovex {
namespace {

using enum DirectionPair;
using enum ColourGroup;
using enum ModeWrite;
using enum RgbBoxTarget;

// Nineteen rows: ids 1 to 18 and 20. Id 19 is absent, so FindMode(19) is null. A non-empty
// direction placement suffix appears only on rows with a direction pair. Only mode 20 has per-key
// colours and sends the RGB boxes to the tool colour.
constexpr std::array<ModeInfo, 19> kModes = {{
    // id speed direction colour swatch perKey write, direction placement, RGB boxes
    {1, true, kLeftRight, kSecond, false, false, kModeAndMultiColour, "2", kEffectColour},
    {2, true, kLeftRight, kSecond, false, false, kModeAndMultiColour, "2", kEffectColour},
    {3, true, kLeftRight, kSecond, false, false, kModeAndMultiColour, "2", kEffectColour},
    {4, true, kNoPair, kNoGroup, false, false, kModeOnly, "", kNothing},
    {5, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {6, false, kNoPair, kFirst, false, false, kModeOnly, "", kEffectColour},
    {7, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {8, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {9, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {10, true, kNoPair, kNoGroup, false, false, kMultiColourOnThenMode, "", kEffectColour},
    {11, true, kNoPair, kNoGroup, false, false, kModeOnly, "", kNothing},
    {12, true, kUpDown, kNoGroup, false, false, kModeOnly, "3", kNothing},
    {13, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {14, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {15, true, kNoPair, kSecond, false, false, kModeAndMultiColour, "", kEffectColour},
    {16, false, kNoPair, kFirst, false, false, kModeOnly, "", kEffectColour},
    {17, false, kNoPair, kNoGroup, true, false, kModeOnly, "", kNothing},
    {18, false, kSpreadGather, kNoGroup, false, false, kModeOnly, "", kNothing},
    {20, false, kNoPair, kNoGroup, false, true, kModeThenKeyColours, "", kToolColour},
}};

}  // namespace

std::span<const ModeInfo> ModeTable() { return kModes; }

// Linear search. Ids are unique in the table, so the first match is the only one.
const ModeInfo* FindMode(int mode_id) {
    for (const ModeInfo& mode : kModes) {
        if (mode.id == mode_id) return &mode;
    }
    return nullptr;
}

LightingControls LightingControlsForMode(int mode_id) {
    const ModeInfo* mode = FindMode(mode_id);
    // An unknown id returns the default set, with every group hidden, the effect list and
    // brightness included.
    if (mode == nullptr) return {};
    // Example: mode 12 gives effect list, brightness, speed and direction, with no colour group
    // and no swatches. Mode 6 gives the first colour group and no speed.
    return LightingControls{
        .effect_list_and_brightness = true,
        .speed = mode->speed,
        .direction = mode->direction_pair != DirectionPair::kNoPair,
        .swatches = mode->swatches,
        .first_colour_group = mode->colour_group == ColourGroup::kFirst,
        .second_colour_group = mode->colour_group == ColourGroup::kSecond,
        .user_mode = mode->per_key_colours,
    };
}

bool ForcesMultiColour(int mode_id) {
    const ModeInfo* mode = FindMode(mode_id);
    // In the table only mode 10 has this write kind, so the result is true for 10 alone.
    return mode != nullptr && mode->write == ModeWrite::kMultiColourOnThenMode;
}

}  // namespace quovex
