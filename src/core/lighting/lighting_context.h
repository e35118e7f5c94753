// Everything the lighting operations work on: the keyboard's command set, the
// panel they tell about changes, the user's preset files, the skin texts, the
// lighting settings in memory and the per-key colours. The main window owns one
// for the life of the program; the lighting operations (lighting_load.h,
// lighting_operations.h, key_colour_operations.h, lighting_panel.h,
// lighting_panel_input.h) take it as their first argument.
//
// Only the main window's thread uses it. The lighting commands take no lock of
// their own: they rely on the device link serialising exchanges.
#pragma once

#include <array>
#include <filesystem>

#include "core/base/ini_file.h"
#include "core/device/command_set.h"
#include "core/lighting/lighting_panel_view.h"
#include "core/lighting/lighting_state.h"
#include "core/lighting/preset_files.h"
#include "core/model/key_colour_table.h"
#include "core/model/light_slots.h"

namespace quovex {

class KeyboardHistory;

// The per-key colours of mode 20 and the preset being edited.
struct KeyColourState {
    KeyColourTable table;
    // Per profile and colour button (kColourButtons): true when the key
    // follows the base colour, false when it has a colour of its own.
    std::array<std::array<bool, kColourButtonCount>, kLightingProfiles> base_flags{};
    int preset_index = 0;  // 0..9, the selected preset of the lighting profile
    PresetTools tools;
};

struct LightingContext {
    // `profile_folder`: documents folder + "Gaming Keyboard" (preset files,
    // lxkb.ini). `skin_folder`: the program's "Skins" folder (Main.ini,
    // language.ini, the factory presets).
    LightingContext(CommandSet& commands, LightingPanelView& view, const std::filesystem::path& profile_folder,
                    const std::filesystem::path& skin_folder);
    LightingContext(const LightingContext&) = delete;
    LightingContext& operator=(const LightingContext&) = delete;

    CommandSet& commands;
    LightingPanelView& view;
    PresetFiles presets;
    CIniFile main_skin;      // mode names and panel labels
    CIniFile language_file;  // the language number choosing their sections

    LightingState state;
    KeyColourState key_colours;
    // The effect list's selected entry as the panel shows it (-1: none). The
    // effect list reports the user's choices through SelectLightingMode.
    int effect_selection = -1;
    // Null: lighting and key colour writes keep no snapshot first and are not
    // read back.
    KeyboardHistory* history = nullptr;
};

// The mode of the effect list's selected entry, or -1.
int SelectedMode(const LightingContext& lighting);

// Sets the lighting profile index: which block the panel edits and which key
// colours and presets it uses (the profile buttons, and the keyboard's current
// profile after an attach). Every lighting operation relies on it being 0..2,
// so any other number is refused (false) and nothing changes.
bool SetLightingProfileIndex(LightingContext& lighting, int profile);

}  // namespace quovex
