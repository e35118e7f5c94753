/*
 * Keeps the mode-20 key colour table, the per-button base flags, the preset file and the keyboard
 * in step. A preset is loaded from the file into the table and flags by TakeKeyFromPreset, then
 * sent to the keyboard whole by SendKeyColours; key frames are painted from the table only by
 * PaintKeysFromTable. Edits such as painting a key or changing the base colour update the table,
 * the picture, the preset file and the keyboard straight away. The profile_index and
 * key_colours.preset_index fields choose which profile and preset every read and write touches.
 */
#include "core/lighting/key_colour_operations.h"

#include <string>
#include <vector>

#include "core/base/unicode.h"
#include "core/device/access_group.h"
#include "core/history/keyboard_history.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/mode_table.h"

namespace quovex {
namespace {

namespace lc = lighting_control;

// `button` indexes kColourButtons. The colour is stored by light slot, but the base flag is stored
// by button index. The key is read from the preset in key_colours.preset_index, so the caller must
// set that index first.
void TakeKeyFromPreset(LightingContext& lighting, int button) {
    const int profile = lighting.state.profile_index;
    const int slot = kColourButtons[button].light_slot;
    const KeyColour key = lighting.presets.ReadKeyColour(profile, lighting.key_colours.preset_index, slot);
    lighting.key_colours.table.SetColour(profile, slot, key.colour);
    lighting.key_colours.base_flags[profile][button] = key.follows_base;
}

// The selected tool shows its pressed picture and every other tool its released one. A tool value
// outside kTools leaves every tool released.
void ShowToolPictures(LightingContext& lighting) {
    const int tool = lighting.key_colours.tools.tool;
    for (int t = 0; t < static_cast<int>(lc::kTools.size()); ++t) {
        const auto& pictures = lighting_picture::kTools[t];
        lighting.view.SetPicture(lc::kTools[t], t == tool ? pictures.pressed : pictures.released);
    }
}

// Writes the whole tools record (tool, paint colour, base colour) of the selected preset, so each
// tool setter rewrites all three.
void WritePresetTools(LightingContext& lighting) {
    lighting.presets.WritePresetTools(lighting.state.profile_index, lighting.key_colours.preset_index,
                                      lighting.key_colours.tools);
}

}  // namespace

// Names are added in preset order, so a list entry's index is its preset index.
void FillPresetList(LightingContext& lighting) {
    std::vector<std::string> names;
    for (int preset = 0; preset < kPresetsPerProfile; ++preset) {
        names.push_back(lighting.presets.ReadPresetName(lighting.state.profile_index, preset));
    }
    lighting.view.SetPresetList(names);
}

// preset_index is taken from the file's present mode, not from the current value. Only the layout
// keys (buttons below kLayoutKeyCount) and Fn are loaded; other colour buttons keep their table
// entries.
void ApplyPresetToKeyboard(LightingContext& lighting) {
    const int profile = lighting.state.profile_index;
    KeyColourState& key_colours = lighting.key_colours;
    key_colours.preset_index = lighting.presets.ReadPresentMode(profile);
    key_colours.tools = lighting.presets.ReadPresetTools(profile, key_colours.preset_index);
    for (int q = 0; q < kLayoutKeyCount; ++q) TakeKeyFromPreset(lighting, q);
    TakeKeyFromPreset(lighting, kFnColourButton);
    SendKeyColours(lighting);
}

// The snapshot is taken before the access group opens. The reports cover the whole profile's
// table, and no write result is checked.
void SendKeyColours(LightingContext& lighting) {
    if (lighting.history != nullptr) lighting.history->BeforeWrite(SnapshotReason::kKeyColours);
    const auto reports = lighting.key_colours.table.Reports(lighting.state.profile_index);
    AccessGroup group(lighting.commands);
    for (const KeyColourReport& report : reports) lighting.commands.WriteKeyColours(report.address, report.bytes);
}

// Reads only the table; nothing is sent to the keyboard.
void PaintKeysFromTable(LightingContext& lighting) {
    for (const ColourButton& button : kColourButtons) {
        lighting.view.SetKeyFrameColour(
            button.control_id, lighting.key_colours.table.Colour(lighting.state.profile_index, button.light_slot));
    }
}

void RefreshPresetControls(LightingContext& lighting) {
    const KeyColourState& key_colours = lighting.key_colours;
    lighting.view.SelectPresetEntry(key_colours.preset_index);
    lighting.view.SetColourButton(lc::kBaseColour, key_colours.tools.base_colour);
    lighting.view.SetColourButton(lc::kPaintColour, key_colours.tools.paint_colour);
    ShowToolPictures(lighting);
}

// The present mode is written to the file first because ApplyPresetToKeyboard reads it back to
// choose the preset; in the other order the previous preset would load. The frames are repainted
// last, from the freshly loaded table.
void SelectPreset(LightingContext& lighting, int index) {
    if (index < 0 || index >= kPresetsPerProfile) return;
    lighting.key_colours.preset_index = index;
    lighting.presets.WritePresentMode(lighting.state.profile_index, index);
    ApplyPresetToKeyboard(lighting);
    RefreshPresetControls(lighting);
    PaintKeysFromTable(lighting);
}

// The name is cut to kPresetNameMaxCharacters before both writes, so the list and the file hold
// the same text; empty text gives an empty name.
void RenamePreset(LightingContext& lighting, std::string_view text) {
    const std::string name = CutUtf8(text, kPresetNameMaxCharacters);
    const int preset = lighting.key_colours.preset_index;
    lighting.view.RenamePresetEntry(preset, name);
    lighting.presets.WritePresetName(lighting.state.profile_index, preset, name);
}

void SelectTool(LightingContext& lighting, int tool) {
    if (tool != kToolPaintColour && tool != kToolBaseColour) return;
    lighting.key_colours.tools.tool = tool;
    ShowToolPictures(lighting);
    WritePresetTools(lighting);
}

// Nothing is sent to the keyboard; only later PaintKey calls use the paint colour. There is no
// equality check, so the same colour still rewrites the tools record.
void SetPaintColour(LightingContext& lighting, Rgb colour) {
    lighting.key_colours.tools.paint_colour = colour;
    WritePresetTools(lighting);
}

// Only buttons whose base flag is set are recoloured and written to the file. For example, with
// buttons 3 and 7 following, followers holds two entries. With none following, an empty list is
// written, yet every key colour is still sent.
void SetBaseColour(LightingContext& lighting, Rgb colour) {
    KeyColourState& key_colours = lighting.key_colours;
    if (colour == key_colours.tools.base_colour) return;
    key_colours.tools.base_colour = colour;
    WritePresetTools(lighting);

    const int profile = lighting.state.profile_index;
    std::vector<SlotColour> followers;
    for (int button = 0; button < kColourButtonCount; ++button) {
        if (!key_colours.base_flags[profile][button]) continue;
        const ColourButton& key = kColourButtons[button];
        key_colours.table.SetColour(profile, key.light_slot, colour);
        lighting.view.SetKeyFrameColour(key.control_id, colour);
        followers.push_back({key.light_slot, {colour, true}});
    }
    lighting.presets.WriteKeyColours(profile, key_colours.preset_index, followers);
    SendKeyColours(lighting);
}

// Returns early unless mode 20 is selected, the id is a colour button and the tool is 0 or 1. The
// picture changes even if the keyboard write then fails.
void PaintKey(LightingContext& lighting, int control_id) {
    if (SelectedMode(lighting) != kPerKeyColourModeId) return;
    const int button = ColourButtonIndex(control_id);
    if (button < 0) return;
    KeyColourState& key_colours = lighting.key_colours;
    const int tool = key_colours.tools.tool;
    if (tool != kToolPaintColour && tool != kToolBaseColour) return;

    const bool follows_base = tool == kToolBaseColour;
    const Rgb colour = follows_base ? key_colours.tools.base_colour : key_colours.tools.paint_colour;
    const int profile = lighting.state.profile_index;
    const int slot = kColourButtons[button].light_slot;
    lighting.view.SetKeyFrameColour(kColourButtons[button].control_id, colour);
    // The snapshot precedes the group. The inner block closes the group before the table, flags
    // and file are updated.
    if (lighting.history != nullptr) lighting.history->BeforeWrite(SnapshotReason::kKeyColours);
    {
        AccessGroup group(lighting.commands);
        const uint8_t bytes[] = {colour.red, colour.green, colour.blue};
        lighting.commands.WriteKeyColours(KeyColourAddress(profile, slot), bytes);
    }
    key_colours.table.SetColour(profile, slot, colour);
    key_colours.base_flags[profile][button] = follows_base;
    lighting.presets.WriteKeyColour(profile, key_colours.preset_index, slot, {colour, follows_base});
}

// The list is refilled because restored names may differ. ApplyPresetToKeyboard reads the restored
// present mode; the key frames are not repainted here.
void RestorePresetsOfProfile(LightingContext& lighting) {
    lighting.presets.RestoreProfilePresets(lighting.state.profile_index);
    FillPresetList(lighting);
    ApplyPresetToKeyboard(lighting);
    RefreshPresetControls(lighting);
}

}  // namespace quovex
