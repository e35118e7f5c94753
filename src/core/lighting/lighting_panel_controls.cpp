/*
 * Holds the panel's single control table and the helpers that read it. These cover visibility by
 * rule, the direction controls' skin keys per mode, the picture names for sliders and progress,
 * and the direction picture pair per mode. ShowControls in the panel walks kControls through
 * IsShown. The two per-mode helpers look the mode up with FindMode and fall back to the plain keys
 * or the left/right pair when the mode is unknown. Picture names are built from numbers with no
 * range check.
 */
#include "core/lighting/lighting_panel_controls.h"

namespace quovex {
namespace {

using enum ShownFor;
namespace lc = lighting_control;

// Entries of the lc arrays are listed in array order, so the rows for kSwatches and
// kReportRateButtons line up with their indexes. The rows with raw ids at the end have empty keys
// and kNever, so each ShowControls call hides them.
constexpr auto kControls = std::to_array<PanelControl>({
    {lc::kViewSwitchLabel, "CONTROL_DengStatic", "Deng", kNotByMode},
    {lc::kViewSwitch, "CONTROL_DengStaPic", "", kNotByMode},
    {lc::kEffectList, "CONTROL_XGcombox", "", kEffectListAndBrightness},
    {lc::kBrightnessLabel, "CONTROL_LightStatic", "Light", kEffectListAndBrightness},
    {lc::kBrightnessSlider, "CONTROL_LightSlider", "", kEffectListAndBrightness},
    {lc::kSpeedLabel, "CONTROL_SpeedStatic", "Speed", kSpeed},
    {lc::kSpeedSlider, "CONTROL_SpeedSlider", "", kSpeed},
    {lc::kDirectionLabel, "CONTROL_BLFXStatic", "FX", kDirection},
    {lc::kDirectionFirst, "CONTROL_BLFXLStaPic", "", kDirection},
    {lc::kDirectionSecond, "CONTROL_BLFXRStaPic", "", kDirection},
    {lc::kFirstGroupLabel, "CONTROL_FYYSStatic", "Color", kFirstColourGroup},
    {lc::kFirstGroupColour, "CONTROL_FYYSButton", "", kFirstColourGroup},
    {lc::kFirstGroupMultiColour, "CONTROL_FYSJSStaPic", "", kFirstColourGroup},
    {lc::kFirstGroupMultiColourLabel, "CONTROL_FYSJSStatic", "DC", kFirstColourGroup},
    {lc::kSecondGroupLabel, "CONTROL_HXysStatic", "Color", kSecondColourGroup},
    {lc::kSecondGroupColour, "CONTROL_HXysButton", "", kSecondColourGroup},
    {lc::kSecondGroupMultiColour, "CONTROL_HXsjsStaPic", "", kSecondColourGroup},
    {lc::kSecondGroupMultiColourLabel, "CONTROL_HXsjsStatic", "DC", kSecondColourGroup},
    {lc::kSwatches[0], "CONTROL_HONGPIC", "", kSwatches},
    {lc::kSwatches[1], "CONTROL_HUANGPIC", "", kSwatches},
    {lc::kSwatches[2], "CONTROL_LVPIC", "", kSwatches},
    {lc::kSwatches[3], "CONTROL_LANPIC", "", kSwatches},
    {lc::kPresetList, "CONTROL_umCombo", "", kUserMode},
    {lc::kPaintColourLabel, "CONTROL_USERysStatic", "Color", kUserMode},
    {lc::kPaintColour, "CONTROL_USERysButton", "", kUserMode},
    {lc::kBaseColourLabel, "CONTROL_USERjsStatic", "JColor", kUserMode},
    {lc::kBaseColour, "CONTROL_USERjsButton", "", kUserMode},
    {lc::kToolLabel, "CONTROL_USERgjStatic", "Tool", kUserMode},
    {lc::kTools[0], "CONTROL_USERgjStaPic1", "", kUserMode},
    {lc::kTools[1], "CONTROL_USERgjStaPic2", "", kUserMode},
    {lc::kRgbBoxes[0], "m_edit_rgbr", "", kNotByMode},
    {lc::kRgbBoxes[1], "m_edit_rgbg", "", kNotByMode},
    {lc::kRgbBoxes[2], "m_edit_rgbb", "", kNotByMode},
    {lc::kRgbLabels[0], "m_rgbr_static", "", kNotByMode},
    {lc::kRgbLabels[1], "m_rgbg_static", "", kNotByMode},
    {lc::kRgbLabels[2], "m_rgbb_static", "", kNotByMode},
    {lc::kReportRateLabel, "CONTROL_UsbStatic", "Usb", kNotByMode},
    {lc::kReportRateButtons[0], "FUNC_REPORT1", "", kNotByMode},
    {lc::kReportRateButtons[1], "FUNC_REPORT2", "", kNotByMode},
    {lc::kReportRateButtons[2], "FUNC_REPORT3", "", kNotByMode},
    {lc::kReportRateButtons[3], "FUNC_REPORT4", "", kNotByMode},
    {lc::kProgress, "CONTROL_JDTStatic", "", kNotByMode},
    // Stone-throw and ribbon colours, trigger kind, static-mode colour: kept hidden.
    {1157, "", "", kNever},
    {1158, "", "", kNever},
    {1180, "", "", kNever},
    {1181, "", "", kNever},
    {1182, "", "", kNever},
    {1183, "", "", kNever},
    {1184, "", "", kNever},
    {1185, "", "", kNever},
    {1186, "", "", kNever},
    {1187, "", "", kNever},
    {1188, "", "", kNever},
    {1189, "", "", kNever},
    {1190, "", "", kNever},
    {1191, "", "", kNever},
    {1192, "", "", kNever},
    {1193, "", "", kNever},
});

// These must equal the position keys of the direction rows above. DirectionPlacementForMode
// appends the mode's suffix, so suffix "2" gives "CONTROL_BLFXStatic2".
constexpr std::string_view kDirectionLabelKey = "CONTROL_BLFXStatic";
constexpr std::string_view kDirectionFirstKey = "CONTROL_BLFXLStaPic";
constexpr std::string_view kDirectionSecondKey = "CONTROL_BLFXRStaPic";

}  // namespace

std::span<const PanelControl> LightingPanelControls() { return kControls; }

// kNotByMode answers false, but ShowControls never asks for it. The final return covers a ShownFor
// value outside the enumerators.
bool IsShown(ShownFor shown_for, const LightingControls& controls) {
    switch (shown_for) {
        case kEffectListAndBrightness: return controls.effect_list_and_brightness;
        case kSpeed: return controls.speed;
        case kDirection: return controls.direction;
        case kSwatches: return controls.swatches;
        case kFirstColourGroup: return controls.first_colour_group;
        case kSecondColourGroup: return controls.second_colour_group;
        case kUserMode: return controls.user_mode;
        case kNotByMode:
        case kNever: return false;
    }
    return false;
}

DirectionPlacement DirectionPlacementForMode(int mode_id) {
    const ModeInfo* mode = FindMode(mode_id);
    // A mode that FindMode does not know gets an empty suffix, which sends the controls back to
    // the plain keys.
    const std::string suffix = mode != nullptr ? mode->direction_place_suffix : "";
    return DirectionPlacement{std::string(kDirectionLabelKey) + suffix, std::string(kDirectionFirstKey) + suffix,
                              std::string(kDirectionSecondKey) + suffix};
}

namespace lighting_picture {

// There is no range check: brightness 3 gives "3.bmp", and any other int becomes a name the same
// way.
std::string BrightnessTrack(int brightness) { return std::to_string(brightness) + ".bmp"; }

std::string SpeedTrack(int slider_position) {
    constexpr int kFirstSpeedTrack = 6;
    // Speed tracks start at 6: position 0 gives "6.bmp" and position 4 gives "10.bmp".
    return std::to_string(kFirstSpeedTrack + slider_position) + ".bmp";
}

// File names count from one: frame 0 gives "jdt1.bmp" and frame 9 gives "jdt10.bmp".
std::string ProgressFrame(int frame) { return "jdt" + std::to_string(frame + 1) + ".bmp"; }

}  // namespace lighting_picture

const lighting_picture::DirectionPictures& DirectionPicturesForMode(int mode_id) {
    const ModeInfo* mode = FindMode(mode_id);
    // kNoPair and unknown modes both fall back to left/right.
    const DirectionPair pair = mode != nullptr && mode->direction_pair != DirectionPair::kNoPair
                                   ? mode->direction_pair
                                   : DirectionPair::kLeftRight;
    for (const auto& pictures : lighting_picture::kDirectionPairs) {
        if (pictures.pair == pair) return pictures;
    }
    // This is reached only when a pair has no row in the table. The reference points into a
    // constexpr array, so it outlives the call.
    return lighting_picture::kDirectionPairs.front();
}

}  // namespace quovex
