// Everything that makes up the keyboard's configuration on this computer and
// on the keyboard, in one record: the working profile (the key assignments of
// the three on-board profiles, their light flags, the macros and strings), the
// three lighting blocks and the colour presets of each on-board profile. The
// JSON profile file (profile_json.h) holds exactly this.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/lighting/preset_files.h"
#include "core/model/light_slots.h"
#include "core/model/working_profile.h"
#include "wire/lighting_block.h"

namespace quovex {

struct PresetContents {
    std::string name;
    PresetTools tools;
    // By light slot; the file holds the slots of the 104 keys, the Fn key and the G keys.
    std::array<KeyColour, kLightSlots> keys;
    friend bool operator==(const PresetContents&, const PresetContents&) = default;
};

struct ProfilePresets {
    int selected = 0;  // the preset the keyboard shows, 0..9
    std::array<PresetContents, kPresetsPerProfile> presets;
    friend bool operator==(const ProfilePresets&, const ProfilePresets&) = default;
};

using LightingBlocks = std::array<LightingBlock, kLightingProfiles>;

struct CompleteProfile {
    ProfileContents contents;
    // Absent when the keyboard could not be read (the file then leaves the
    // keyboard's lighting alone).
    std::optional<LightingBlocks> lighting;
    // Absent in a file that carries none (the preset files are then left alone).
    std::optional<std::array<ProfilePresets, kLightingProfiles>> presets;
};

// The light slots a preset keeps a colour for, in the order files list them:
// the 104 keys in position order, then the Fn key, then the G keys.
struct PresetKeySlot {
    std::string_view name;
    int slot;
};
inline constexpr int kPresetKeySlotCount = kLayoutKeyCount + 2;
std::array<PresetKeySlot, kPresetKeySlotCount> PresetKeySlots();

// The presets of one on-board profile as the preset files hold them.
ProfilePresets ReadProfilePresets(const PresetFiles& files, int profile);
// Writes them back (names, selection, tools, key colours); false when a file
// could not be written.
bool WriteProfilePresets(PresetFiles& files, int profile, const ProfilePresets& presets);

}  // namespace quovex
