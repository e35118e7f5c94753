// The panel view the lighting operations talk to, on real widgets: the
// panel's own controls are changed here; everything that concerns the key
// buttons goes to the keyboard picture, and a restart to the preview. Nothing
// done here reports back as a user's change (list selections and texts are
// set with their signals held).
#pragma once

#include "core/lighting/lighting_panel_view.h"
#include "gui/keys/keyboard_picture_view.h"
#include "gui/lighting/lighting_preview.h"
#include "gui/lighting/panel_controls.h"
#include "gui/lighting/panel_pictures.h"

namespace quovex::gui {

class PanelView final : public LightingPanelView {
public:
    // Every argument outlives the view.
    PanelView(PanelControls& controls, const PanelPictures& pictures, KeyboardPictureView& keys);

    // The preview that restarts when a mode is chosen (it is made after the
    // lighting context, which needs this view first).
    void SetPreview(LightingPreview* preview) { preview_ = preview; }

    void SetControlVisible(int control_id, bool visible) override;
    void SetPicture(int control_id, std::string_view picture_file) override;
    void MoveControl(int control_id, std::string_view position_key) override;
    void SetButtonChecked(int control_id, bool checked) override;
    void SetColourButton(int control_id, Rgb colour) override;
    void SetSliderPosition(int slider_id, int position) override;
    void SetSliderTrack(int slider_id, std::string_view picture_file) override;
    void SetRgbBoxes(int red, int green, int blue) override;

    void SetEffectList(std::span<const EffectListItem> items) override;
    void SelectEffect(int list_index) override;
    void SetPresetList(std::span<const std::string> names) override;
    void SelectPresetEntry(int index) override;
    void RenamePresetEntry(int index, std::string_view name) override;

    void ResetKeyButtons() override;
    void RedrawKeyAssignments() override;
    void SetKeyFrameColour(int control_id, Rgb colour) override;
    void SetKeyLight(int control_id, const KeyLightLook& look) override;
    void SetKeyViewCaption(std::string_view caption) override;

    void EnableApply() override;
    void RestartPreview() override;

private:
    PanelControls& controls_;
    const PanelPictures& pictures_;
    KeyboardPictureView& keys_;
    LightingPreview* preview_ = nullptr;
};

}  // namespace quovex::gui
