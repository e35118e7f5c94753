// CQuovexDlg: the profile per program. The focus watch and the rules start
// with the window; the dialog opens from the main menu.
#include "gui/profiles/quovex_dlg_app_rules.h"

#include <QApplication>

#include "gui/app/main_window_ids.h"
#include "gui/app/quovex_dlg.h"
#include "gui/keys/quovex_dlg_composite.h"
#include "gui/profiles/app_rules_switcher.h"
#include "gui/profiles/quovex_dlg_profile.h"
#include "gui/profiles/x11_focus_watch.h"
#include "gui/update/quovex_dlg_update.h"

namespace quovex::gui {

// The focus watch is created first because both the switcher and the rules dialog take it by
// reference. The switcher reaches the window only through the three callbacks below: whether it
// must wait, which profile the keyboard holds, and how to switch.
void CQuovexDlg::CreateAppRules() {
    focus_watch_ = new X11FocusWatch(this);
    // A rule's profile index 0 becomes command::kProfile1, which OnCommand turns back into
    // PressProfileButton with 0; OnCommand also drops the switch once closed_ is set.
    AppRulesSwitcher::Window window{
        [this] { return AppRulesMustWait(); },
        [this] { return app_->Keyboard().CachedProfile(); },
        // The profile buttons' own path: lighting, keyboard, buttons, menu.
        [this](int profile) { OnCommand(command::kProfile1 + profile); },
    };
    app_rules_ = new AppRulesSwitcher(app_->Settings(), *focus_watch_, std::move(window), this);
    app_rules_dialog_ = std::make_unique<CQuovex_DlgAppRules>(
        CQuovex_DlgAppRules::Services{*app_rules_, *focus_watch_, *prompter_, setup_.roots.program_folder,
                                      app_->Paths().language_file, [this] { OpenHelp(); }},
        this);
}

bool CQuovexDlg::AppRulesMustWait() {
    // The null tests matter because app_rules_ exists before app_rules_dialog_ is made; about_ is
    // a QPointer and tests false once the About box is gone.
    const bool dialog_open = QApplication::activeModalWidget() != nullptr || about_ || IsKeyAssignmentDialogOpen() ||
                             IsProfileDialogOpen() || (update_dialog_ && update_dialog_->IsOpen()) ||
                             (app_rules_dialog_ && app_rules_dialog_->IsOpen());
    // A set Apply flag means unsaved edits, and Presence() 0 means no keyboard to switch.
    return closed_ || applying_ || dialog_open || app_->Presence() == 0 || app_->Profiles().flags.apply_enabled.load();
}

void CQuovexDlg::OpenAppRulesDialog() {
    if (app_rules_dialog_->IsOpen()) {
        app_rules_dialog_->raise();
        app_rules_dialog_->activateWindow();
        return;
    }
    // An open dialog is raised rather than opened twice; a failed Open passes the dialog's skin
    // error to ExitForSkinFailure.
    if (!app_rules_dialog_->Open()) ExitForSkinFailure(app_rules_dialog_->SkinError());
}

}  // namespace quovex::gui
