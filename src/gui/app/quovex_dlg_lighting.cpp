// CQuovexDlg: every call the window makes into the lighting panel, in one
// place. The panel (LightingPanelWidgets) is not part of the window yet; until
// it is, the window has no lighting controls and these calls have nothing to do.
#include "app/quovex_dlg.h"

namespace quovex::gui {

void CQuovexDlg::CreateLightingPanel() {}

LightingHooks CQuovexDlg::LightingPanelHooks() { return {}; }

bool CQuovexDlg::LightingTakesKeyClick(int) { return false; }

void CQuovexDlg::LightingKeyViewSwitchClicked() {}

void CQuovexDlg::LightingResetKeyView() {}

void CQuovexDlg::LightingRestoreDefaults() {}

void CQuovexDlg::LightingShowApplyProgress(bool) {}

void CQuovexDlg::LightingChangedOnKeyboardNow() {}

void CQuovexDlg::LightingWindowVisible(bool) {}

void CQuovexDlg::LightingBackgroundPressed(const QPoint&) {}

void CQuovexDlg::LightingBankChanged(int) {}

}  // namespace quovex::gui
