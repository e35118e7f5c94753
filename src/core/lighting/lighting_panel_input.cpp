/*
 * Turns GUI events on the lighting panel into lighting operations by matching control ids against
 * lighting_control. Clicks, slider moves and colour choices return whether the id was theirs, so
 * the GUI can try other handlers. RgbBoxChanged clamps the values, sends the colour where the
 * selected mode's rgb_boxes field points, and echoes the values back. The colour wheel's pixel
 * feeds RgbBoxChanged, and key clicks are sorted into painting, light toggling or the assignment
 * dialog.
 */
#include "core/lighting/lighting_panel_input.h"

#include <algorithm>

#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/mode_table.h"
#include "core/model/key_layout.h"

namespace quovex {
namespace {

namespace lc = lighting_control;

// The wheel's centre and radius are in window pixels.
constexpr int kWheelCentreX = 140;
constexpr int kWheelCentreY = 144;
constexpr int kWheelRadius = 63;

// The position of `id` in `ids`, or -1.
template <size_t N>
int IndexOf(const std::array<int, N>& ids, int id) {
    const auto found = std::ranges::find(ids, id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

}  // namespace

bool LightingControlClicked(LightingContext& lighting, int control_id,
                            const std::function<bool()>& reapplyCurrentProfile) {
    // Single ids are tested before the arrays, and each array lookup binds its index only within
    // its own branch.
    if (control_id == lc::kDirectionFirst) {
        SetDirection(lighting, DirectionChoice::kFirst);
    } else if (control_id == lc::kDirectionSecond) {
        SetDirection(lighting, DirectionChoice::kSecond);
    } else if (control_id == lc::kFirstGroupMultiColour || control_id == lc::kSecondGroupMultiColour) {
        ToggleMultiColour(lighting);
    } else if (control_id == lc::kViewSwitch) {
        // Its result is not passed on, so the click counts as handled even when the profile
        // callback refused.
        ToggleLightingView(lighting, reapplyCurrentProfile);
    } else if (const int swatch = IndexOf(lc::kSwatches, control_id); swatch >= 0) {
        SelectSwatch(lighting, swatch);
    } else if (const int rate = IndexOf(lc::kReportRateButtons, control_id); rate >= 0) {
        SetReportRate(lighting, rate);
    } else if (const int tool = IndexOf(lc::kTools, control_id); tool >= 0) {
        SelectTool(lighting, tool);
    } else {
        return false;
    }
    return true;
}

bool LightingSliderMoved(LightingContext& lighting, int slider_id, int position) {
    if (slider_id == lc::kBrightnessSlider) {
        SetBrightnessPosition(lighting, position);
    } else if (slider_id == lc::kSpeedSlider) {
        SetSpeedPosition(lighting, position);
    } else {
        return false;
    }
    return true;
}

bool LightingColourChosen(LightingContext& lighting, int control_id, Rgb colour) {
    if (control_id == lc::kFirstGroupColour || control_id == lc::kSecondGroupColour) {
        ApplyEffectColour(lighting, colour);
    } else if (control_id == lc::kPaintColour) {
        SetPaintColour(lighting, colour);
    } else if (control_id == lc::kBaseColour) {
        SetBaseColour(lighting, colour);
    } else {
        return false;
    }
    return true;
}

std::array<int, 3> RgbBoxChanged(LightingContext& lighting, std::array<int, 3> values) {
    // Values are clamped before the cast to uint8_t, so -5 becomes 0 and 300 becomes 255 instead
    // of wrapping.
    for (int& value : values) value = std::clamp(value, 0, 255);
    const Rgb colour{static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]), static_cast<uint8_t>(values[2])};
    // This uses the effect list's selection, not state.current_mode. For an unknown mode the
    // colour is not applied, but the boxes are still updated.
    const ModeInfo* mode = FindMode(SelectedMode(lighting));
    if (lighting.state.lighting_view && mode != nullptr) {
        if (mode->rgb_boxes == RgbBoxTarget::kEffectColour) {
            lighting.view.SetColourButton(lc::kFirstGroupColour, colour);
            ApplyEffectColour(lighting, colour);
        } else if (mode->rgb_boxes == RgbBoxTarget::kToolColour) {
            // Any tool other than kToolBaseColour takes the paint colour.
            if (lighting.key_colours.tools.tool == kToolBaseColour) {
                lighting.view.SetColourButton(lc::kBaseColour, colour);
                SetBaseColour(lighting, colour);
            } else {
                lighting.view.SetColourButton(lc::kPaintColour, colour);
                SetPaintColour(lighting, colour);
            }
        }
    }
    lighting.view.SetRgbBoxes(values[0], values[1], values[2]);
    return values;
}

bool IsInsideColourWheel(int x, int y) {
    const int dx = x - kWheelCentreX;
    const int dy = y - kWheelCentreY;
    // Squared integer distances avoid a square root, and the edge counts as inside: (203, 144) is
    // inside, (204, 144) is not.
    return dx * dx + dy * dy <= kWheelRadius * kWheelRadius;
}

bool PickWheelColour(LightingContext& lighting, int x, int y, const std::function<Rgb()>& readPixel) {
    if (!IsInsideColourWheel(x, y)) return false;
    // readPixel is called only for points inside the wheel. Its channels are already 0..255, so
    // the clamp leaves them unchanged.
    const Rgb pixel = readPixel();
    RgbBoxChanged(lighting, {pixel.red, pixel.green, pixel.blue});
    return true;
}

KeyClickResult LightingKeyButtonClicked(LightingContext& lighting, KeyView& key_view, int control_id,
                                        int current_profile, int bank) {
    const auto button = FindKeyButton(control_id);
    if (!button) return KeyClickResult::kIgnored;
    if (button->kind != KeyButton::Kind::kGKey) {
        if (lighting.state.lighting_view) {
            PaintKey(lighting, control_id);
            return KeyClickResult::kPainted;
        }
        // With the view off, Fn does nothing, while other keys fall through to the key view.
        if (button->kind == KeyButton::Kind::kFn) return KeyClickResult::kIgnored;
    }
    // Outside the colour keys view, the caller opens the assignment dialog instead of toggling a
    // light.
    if (!key_view.ColourKeysView()) return KeyClickResult::kOpenAssignment;
    return key_view.ToggleKeyLight(control_id, current_profile, bank) ? KeyClickResult::kLightToggled
                                                                      : KeyClickResult::kIgnored;
}

}  // namespace quovex
