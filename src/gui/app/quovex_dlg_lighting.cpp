// CQuovexDlg: every call the window makes into the lighting panel, in one place.
#include <QComboBox>

#include "core/lighting/lighting_panel_controls.h"
#include "gui/app/quovex_dlg.h"

namespace quovex::gui {

void CQuovexDlg::CreateLightingPanel() {
    lighting_panel_ = std::make_unique<LightingPanelWidgets>(*this, *app_, *keys_);
    lighting_panel_->Initialise();
}

LightingHooks CQuovexDlg::LightingPanelHooks() { return lighting_panel_->Hooks(); }

void CQuovexDlg::ReleaseLightingPanel() {
    // The profile and presence operations may call the hooks until they are
    // taken back; only then may the panel go.
    app_->SetLightingHooks({});
}

bool CQuovexDlg::IsEffectList(const QWidget& control) const {
    return lighting_panel_ && &control == lighting_panel_->Control(lighting_control::kEffectList);
}

bool CQuovexDlg::LightingTakesKeyClick(int control_id) { return lighting_panel_->KeyButtonClicked(control_id); }

void CQuovexDlg::LightingKeyViewSwitchClicked() { lighting_panel_->KeyViewSwitchClicked(); }

void CQuovexDlg::LightingResetKeyView() { lighting_panel_->ResetKeyView(); }

void CQuovexDlg::LightingRefreshKeyView() { lighting_panel_->RefreshKeyView(); }

void CQuovexDlg::LightingRestoreDefaults() { lighting_panel_->RestoreDefaults(); }

void CQuovexDlg::LightingShowApplyProgress(bool shown) { lighting_panel_->ShowApplyProgress(shown); }

void CQuovexDlg::LightingChangedOnKeyboardNow() { lighting_panel_->LightingChangedOnKeyboard(); }

void CQuovexDlg::LightingWindowVisible(bool visible) {
    if (lighting_panel_) lighting_panel_->SetWindowVisible(visible);
}

void CQuovexDlg::LightingBackgroundPressed(const QPoint& position) {
    lighting_panel_->BackgroundPressed(position.x(), position.y(), BackgroundImage());
}

void CQuovexDlg::LightingBankChanged(int bank) { lighting_panel_->SetGKeyBank(bank); }

}  // namespace quovex::gui
