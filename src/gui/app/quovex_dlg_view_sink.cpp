// CQuovexDlg as core's view sink: what core does to the window. Calls from
// the attach thread and the library's notification thread are handed to the
// GUI thread (blocking or queued, as view_sink.h says for each); the others
// come on the GUI thread already.
#include "core/device/device_link.h"
#include "gui/app/gui_thread.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/quovex_dlg.h"
#include "gui/app/tray_icon.h"
#include "gui/profiles/profile_controls.h"
#include "gui/profiles/quovex_dlg_profile.h"
#include "wire/event_report.h"

namespace quovex::gui {

void CQuovexDlg::ProfileSync(const std::function<void()>& sync) {
    RunBlocking(*this, [&] { sync(); });
}

void CQuovexDlg::DeviceRemoved() {
    RunBlocking(*this, [this] {
        CloseOwnedWindows();
        if (isVisible()) showMinimized();
    });
}

void CQuovexDlg::HideMainWindow() {
    RunQueued(*this, [this] { PutAway(); });
}

void CQuovexDlg::OpenMainWindow() {
    RunQueued(*this, [this] { Open(); });
}

void CQuovexDlg::SetTrayIcon(int icon) {
    RunQueued(*this, [this, icon] { tray_->SetTrayState(false, icon); });
}

void CQuovexDlg::BankChanged(int bank) {
    RunQueued(*this, [this, bank] {
        if (!closed_) ShowBank(bank);
    });
}

void CQuovexDlg::LightingChangedOnKeyboard() {
    RunQueued(*this, [this] {
        if (!closed_) LightingChangedOnKeyboardNow();
    });
}

void CQuovexDlg::TrayEvent(uint16_t code) {
    RunQueued(*this, [this, code] {
        if (code == kEventTrayActive) {
            tray_->SetTrayState(true, 0);
        } else if (code == kEventTrayRestore) {
            tray_->SetTrayState(false, 0);
        }
    });
}

void CQuovexDlg::KeyboardAccessRefused(const std::string& node_path, int error_number) {
    RunQueued(*this, [this, node_path, error_number] { ReportRefusedKeyboardAccess(node_path, error_number); });
}

void CQuovexDlg::RefreshKeyButtons(int profile) {
    keys_->RefreshKeyButtons(profile, app_->Link().Bank(), true);
    // In the colour keys view the buttons show their light flags over the marks.
    LightingRefreshKeyView();
}

void CQuovexDlg::SetKeyViewFunctionMode() { LightingResetKeyView(); }

void CQuovexDlg::SetApplyButtonEnabled(bool enabled) {
    if (CPngButton* apply = Button(command::kApply)) apply->setEnabled(enabled);
}

void CQuovexDlg::ShowApplyProgress(bool shown) {
    if (!shown) {
        apply_progress_linger_.start();
        return;
    }
    apply_progress_linger_.stop();
    LightingShowApplyProgress(true);
    // The keyboard write that follows keeps the GUI thread busy: the picture
    // is drawn now so that it is seen while the write runs.
    if (isVisible()) repaint();
}

void CQuovexDlg::SetProfileButtonChecked(int profile) { profile_controls_->SetChecked(profile); }

void CQuovexDlg::ShowProfileMenu(const ProfileMenu& menu) { profile_controls_->ShowMenu(menu); }

bool CQuovexDlg::IsKeyAssignmentDialogOpen() { return composite_ && composite_->OpenCount() > 0; }

bool CQuovexDlg::IsProfileDialogOpen() { return profile_dialog_ && profile_dialog_->IsOpen(); }

bool CQuovexDlg::IsProfileDialogModified() { return IsProfileDialogOpen() && profile_dialog_->Modified(); }

void CQuovexDlg::CheckProfileDialogRow(int row) {
    if (!IsProfileDialogOpen()) return;
    profile_dialog_->CheckRow(row);
    profile_dialog_->SetModified(false);
}

}  // namespace quovex::gui
