// The lighting panel and keyboard picture of a front end without a window:
// the lighting operations tell it what they would show, and it shows nothing.
// What quovexctl prints it reads from the lighting state afterwards.
#pragma once

#include "core/lighting/lighting_panel_view.h"

namespace quovex::cli {

class WindowlessLightingView : public LightingPanelView {
public:
    void SetControlVisible(int, bool) override {}
    void SetPicture(int, std::string_view) override {}
    void MoveControl(int, std::string_view) override {}
    void SetButtonChecked(int, bool) override {}
    void SetColourButton(int, Rgb) override {}
    void SetSliderPosition(int, int) override {}
    void SetSliderTrack(int, std::string_view) override {}
    void SetRgbBoxes(int, int, int) override {}
    void SetEffectList(std::span<const EffectListItem>) override {}
    void SelectEffect(int) override {}
    void SetPresetList(std::span<const std::string>) override {}
    void SelectPresetEntry(int) override {}
    void RenamePresetEntry(int, std::string_view) override {}
    void ResetKeyButtons() override {}
    void RedrawKeyAssignments() override {}
    void SetKeyFrameColour(int, Rgb) override {}
    void SetKeyLight(int, const KeyLightLook&) override {}
    void SetKeyViewCaption(std::string_view) override {}
    void EnableApply() override {}
    void RestartPreview() override {}
};

}  // namespace quovex::cli
