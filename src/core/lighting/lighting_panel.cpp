/*
 * Turns the lighting state into what the panel view shows, and drives the lighting view switch and
 * the profile change. Each Show* function reads one part of lighting.state and pushes pictures,
 * colours or slider positions to lighting.view. RefreshLightingPanel runs them all after
 * rebuilding the effect list. ToggleLightingView and LightingViewOff keep state.lighting_view, the
 * stored view flag and the switch picture in step.
 */
#include "core/lighting/lighting_panel.h"

#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_load.h"
#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/mode_table.h"

namespace quovex {
namespace {

namespace lc = lighting_control;

// Rows marked kNotByMode keep the visibility the GUI gave them. Every other row is set from
// IsShown, which is false for kNever, so those rows are hidden again on each call.
void ShowControls(LightingContext& lighting, const LightingControls& controls) {
    for (const PanelControl& control : LightingPanelControls()) {
        if (control.shown_for == ShownFor::kNotByMode) continue;
        lighting.view.SetControlVisible(control.id, IsShown(control.shown_for, controls));
    }
}

void ShowViewSwitch(LightingContext& lighting) {
    lighting.view.SetPicture(lc::kViewSwitch,
                             lighting.state.lighting_view ? lighting_picture::kViewOn : lighting_picture::kViewOff);
}

void SelectCurrentMode(LightingContext& lighting) {
    const int list_index = lighting.state.effect_map.ListIndexOfMode(lighting.state.current_mode);
    lighting.effect_selection = list_index;
    lighting.view.SelectEffect(list_index);
}

}  // namespace

void ShowControlsForMode(LightingContext& lighting, int mode_id) {
    ShowControls(lighting, LightingControlsForMode(mode_id));
}

// An empty LightingControls{} goes through the same loop as ShowControlsForMode, so both touch
// exactly the same rows.
void HideModeControls(LightingContext& lighting) { ShowControls(lighting, LightingControls{}); }

void ShowControlsForView(LightingContext& lighting, int mode_id) {
    if (lighting.state.lighting_view) {
        ShowControlsForMode(lighting, mode_id);
    } else {
        HideModeControls(lighting);
    }
}

void MoveDirectionControls(LightingContext& lighting, int mode_id) {
    const DirectionPlacement placement = DirectionPlacementForMode(mode_id);
    lighting.view.MoveControl(lc::kDirectionLabel, placement.label);
    lighting.view.MoveControl(lc::kDirectionFirst, placement.first);
    lighting.view.MoveControl(lc::kDirectionSecond, placement.second);
}

void ShowDirectionPictures(LightingContext& lighting, int mode_id) {
    const auto& pictures = DirectionPicturesForMode(mode_id);
    // Any stored value other than kDirectionSecond counts as the first choice, so an unexpected
    // byte still shows the first picture pressed.
    const bool first = lighting.state.direction != kDirectionSecond;
    lighting.view.SetPicture(lc::kDirectionFirst, first ? pictures.first_pressed : pictures.first_released);
    lighting.view.SetPicture(lc::kDirectionSecond, first ? pictures.second_released : pictures.second_pressed);
}

void ShowMultiColourPictures(LightingContext& lighting) {
    const auto picture =
        lighting.state.multi_colour ? lighting_picture::kMultiColourOn : lighting_picture::kMultiColourOff;
    lighting.view.SetPicture(lc::kFirstGroupMultiColour, picture);
    lighting.view.SetPicture(lc::kSecondGroupMultiColour, picture);
}

void ShowEffectColour(LightingContext& lighting) {
    lighting.view.SetColourButton(lc::kFirstGroupColour, lighting.state.effect_colour);
    lighting.view.SetColourButton(lc::kSecondGroupColour, lighting.state.effect_colour);
}

void ShowSwatch(LightingContext& lighting) {
    int& swatch = lighting.state.swatch;
    // The reference writes back to the state: an index outside 0..3, negative ones included,
    // becomes 0 (7 shows red and stays 0). Nothing is sent to the keyboard here.
    if (swatch < 0 || swatch >= static_cast<int>(lc::kSwatches.size())) swatch = 0;
    for (size_t i = 0; i < lc::kSwatches.size(); ++i) {
        const auto& pictures = lighting_picture::kSwatches[i];
        lighting.view.SetPicture(lc::kSwatches[i], static_cast<int>(i) == swatch ? pictures.chosen : pictures.plain);
    }
}

void ShowReportRate(LightingContext& lighting) {
    // An index outside 0..3 matches no button, so all four show released.
    for (size_t i = 0; i < lc::kReportRateButtons.size(); ++i) {
        lighting.view.SetButtonChecked(lc::kReportRateButtons[i], static_cast<int>(i) == lighting.state.report_rate);
    }
}

void ShowSliders(LightingContext& lighting) {
    const int brightness = lighting.state.brightness;
    // The speed slider runs backwards: speed 1 gives position 3 and track "9.bmp", while speed 4
    // gives position 0 and "6.bmp". Brightness is shown as it is stored.
    const int speed_position = lc::kHighestSliderPosition - lighting.state.speed;
    lighting.view.SetSliderPosition(lc::kBrightnessSlider, brightness);
    lighting.view.SetSliderTrack(lc::kBrightnessSlider, lighting_picture::BrightnessTrack(brightness));
    lighting.view.SetSliderPosition(lc::kSpeedSlider, speed_position);
    lighting.view.SetSliderTrack(lc::kSpeedSlider, lighting_picture::SpeedTrack(speed_position));
}

void ShowLightingSettings(LightingContext& lighting) {
    ShowReportRate(lighting);
    ShowSliders(lighting);
    ShowEffectColour(lighting);
    ShowMultiColourPictures(lighting);
    ShowSwatch(lighting);
    ShowDirectionPictures(lighting, lighting.state.current_mode);
}

void RefreshLightingPanel(LightingContext& lighting) {
    LightingState& state = lighting.state;
    // The list is rebuilt first so that SelectCurrentMode below looks up the index in this new
    // list.
    BuildEffectList(lighting);
    // This is set before ShowLightingSettings, so the multi-colour pictures already show it on.
    if (ForcesMultiColour(state.current_mode)) state.multi_colour = true;
    ShowLightingSettings(lighting);
    RefreshPresetControls(lighting);
    SelectCurrentMode(lighting);
    if (state.current_mode == kPerKeyColourModeId && state.lighting_view) PaintKeysFromTable(lighting);
    ShowViewSwitch(lighting);
    ShowControlsForView(lighting, state.current_mode);
    MoveDirectionControls(lighting, state.current_mode);
}

bool ToggleLightingView(LightingContext& lighting, const std::function<bool()>& reapplyCurrentProfile) {
    LightingState& state = lighting.state;
    if (state.lighting_view) {
        LightingViewOff(lighting);
        return false;
    }
    state.lighting_view = true;
    // The flag is set before the callback, so the re-applied profile already sees the view on. A
    // refusal puts the flag back and returns before anything is stored or redrawn.
    if (reapplyCurrentProfile && !reapplyCurrentProfile()) {
        state.lighting_view = false;
        return false;
    }
    lighting.view.ResetKeyButtons();
    lighting.presets.WriteLightingView(true);
    ShowViewSwitch(lighting);
    const int mode_id = SelectedMode(lighting);
    // Clearing multi_colour first means ToggleMultiColour always ends at on, whatever the state
    // held, and it is the toggle that writes to the keyboard.
    if (ForcesMultiColour(mode_id)) {
        state.multi_colour = false;
        ToggleMultiColour(lighting);
    }
    if (mode_id == kPerKeyColourModeId) SelectPreset(lighting, lighting.key_colours.preset_index);
    ShowControlsForMode(lighting, mode_id);
    lighting.view.SetColourButton(lc::kBaseColour, lighting.key_colours.tools.base_colour);
    return true;
}

void LightingViewOff(LightingContext& lighting) {
    lighting.state.lighting_view = false;
    lighting.presets.WriteLightingView(false);
    ShowViewSwitch(lighting);
    lighting.view.ResetKeyButtons();
    lighting.view.RedrawKeyAssignments();
    HideModeControls(lighting);
}

bool TakeLightingProfile(LightingContext& lighting, int profile) {
    // A refused index returns before LoadLighting, so the state and the panel keep the old
    // profile.
    if (!SetLightingProfileIndex(lighting, profile)) return false;
    LoadLighting(lighting);
    // The check uses the mode list just loaded for the new profile.
    if (ModeListContains(lighting.state.mode_list, kPerKeyColourModeId)) {
        FillPresetList(lighting);
        ApplyPresetToKeyboard(lighting);
    }
    RefreshLightingPanel(lighting);
    // RefreshLightingPanel still sees the old view flag, so mode 20 may paint the keys.
    // LightingViewOff then resets the key buttons and hides the mode's controls.
    if (lighting.state.lighting_view) LightingViewOff(lighting);
    return true;
}

}  // namespace quovex
