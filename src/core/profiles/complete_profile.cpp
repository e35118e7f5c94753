/*
 * Moves the colour presets of one on-board profile between the preset files and a ProfilePresets
 * record. PresetKeySlots is the one list of light slots that both directions walk, so a slot
 * missing from it is neither read nor written.
 */
#include "core/profiles/complete_profile.h"

#include <vector>

namespace quovex {

std::array<PresetKeySlot, kPresetKeySlotCount> PresetKeySlots() {
    std::array<PresetKeySlot, kPresetKeySlotCount> slots{};
    // Entry q is layout key q in kKeyPositions order; Fn and the G keys take the two entries after
    // the layout keys.
    for (int q = 0; q < kLayoutKeyCount; ++q) slots[q] = {kKeyPositions[q].name, kKeyPositions[q].light_slot};
    slots[kLayoutKeyCount] = {"Fn", kFnLightSlot};
    slots[kLayoutKeyCount + 1] = {"G keys", kGKeyLightSlot};
    return slots;
}

ProfilePresets ReadProfilePresets(const PresetFiles& files, int profile) {
    ProfilePresets presets;
    presets.selected = files.ReadPresentMode(profile);
    for (int preset = 0; preset < kPresetsPerProfile; ++preset) {
        PresetContents& contents = presets.presets[preset];
        contents.name = files.ReadPresetName(profile, preset);
        contents.tools = files.ReadPresetTools(profile, preset);
        // Slots outside PresetKeySlots are never read from the files, so they keep this colour.
        contents.keys.fill(kDefaultKeyColour);
        for (const PresetKeySlot& key : PresetKeySlots())
            contents.keys[key.slot] = files.ReadKeyColour(profile, preset, key.slot);
    }
    return presets;
}

bool WriteProfilePresets(PresetFiles& files, int profile, const ProfilePresets& presets) {
    bool written = files.WritePresentMode(profile, presets.selected);
    for (int preset = 0; preset < kPresetsPerProfile; ++preset) {
        const PresetContents& contents = presets.presets[preset];
        // The write call is on the left of `&&`, so every write is still tried after an earlier
        // one fails, and a single failure makes the whole result false.
        written = files.WritePresetName(profile, preset, contents.name) && written;
        written = files.WritePresetTools(profile, preset, contents.tools) && written;
        std::vector<SlotColour> keys;
        for (const PresetKeySlot& key : PresetKeySlots()) keys.push_back({key.slot, contents.keys[key.slot]});
        written = files.WriteKeyColours(profile, preset, keys) && written;
    }
    return written;
}

}  // namespace quovex
