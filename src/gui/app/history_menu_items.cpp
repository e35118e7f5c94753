/*
 * Adds the history items to a menu and runs them against the application context's profiles and
 * settings. Undo, restore and factory reset are enabled only if a keyboard was present when the
 * menu was built. The restore dialog is kept in dialog_, so a second request raises the open one
 * instead of creating another. The restored_ callback runs after any operation that actually wrote
 * to the keyboard.
 */
#include "gui/app/history_menu_items.h"

#include <QMenu>

#include "core/profiles/history_operations.h"
#include "gui/history/quovex_dlg_history.h"

namespace quovex::gui {

namespace {

constexpr std::string_view kUndoKey = "MENU_UNDO_APPLY";
constexpr std::string_view kRestoreKey = "MENU_RESTORE";
constexpr std::string_view kFactoryResetKey = "MENU_FACTORY_RESET";
constexpr std::string_view kVerifyKey = "MENU_VERIFY_WRITES";

// A write happened (a read-back difference was reported, but the keyboard
// holds something new all the same).
bool Wrote(HistoryResult result) { return result == HistoryResult::kDone || result == HistoryResult::kReadBackDiffers; }

}  // namespace

HistoryMenuItems::HistoryMenuItems(ApplicationContext& app, std::function<void()> restored, QWidget* window)
    : QObject(window), app_(app), restored_(std::move(restored)), window_(window) {}

void HistoryMenuItems::AddTo(QMenu& menu) {
    const std::filesystem::path& language = app_.Paths().language_file;
    const auto text = [&](std::string_view key) { return QString::fromStdString(ReadText(language, key)); };
    menu.addSeparator();
    // Any non-zero Presence() counts as a keyboard, read once per menu build.
    const bool keyboard = app_.Presence() != 0;
    QAction* undo = menu.addAction(text(kUndoKey));
    undo->setEnabled(keyboard);
    connect(undo, &QAction::triggered, this, [this] { UndoLastApply(); });
    QAction* restore = menu.addAction(text(kRestoreKey));
    restore->setEnabled(keyboard);
    connect(restore, &QAction::triggered, this, [this] { OpenRestoreDialog(); });
    QAction* reset = menu.addAction(text(kFactoryResetKey));
    reset->setEnabled(keyboard);
    connect(reset, &QAction::triggered, this, [this] { FactoryReset(); });
    QAction* verify = menu.addAction(text(kVerifyKey));
    verify->setCheckable(true);
    verify->setChecked(app_.Settings().ReadVerifyWrites());
    connect(verify, &QAction::triggered, this, [this] { ToggleVerifyWrites(); });
}

void HistoryMenuItems::UndoLastApply() {
    // The quovex:: qualifier selects the free function, not this member of the same name. The
    // callback runs for kDone and kReadBackDiffers alike.
    if (Wrote(quovex::UndoLastApply(app_.Profiles())) && restored_) restored_();
}

void HistoryMenuItems::FactoryReset() {
    if (Wrote(quovex::FactoryReset(app_.Profiles())) && restored_) restored_();
}

void HistoryMenuItems::OpenRestoreDialog() {
    if (dialog_) {
        dialog_->raise();
        dialog_->activateWindow();
        return;
    }
    auto* dialog = new CQuovex_DlgHistory(app_.Profiles(), app_.Paths().program_folder, restored_, window_);
    // The dialog deletes itself once it finishes, whichever way it is closed.
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    dialog_ = dialog;
    // A failed Open hands the dialog's skin error to ExitForSkinFailure.
    if (!dialog->Open()) ExitForSkinFailure(dialog->SkinError());
}

// Flips the stored setting by reading it and writing its negation, without using the action's
// checked state.
void HistoryMenuItems::ToggleVerifyWrites() { app_.Settings().WriteVerifyWrites(!app_.Settings().ReadVerifyWrites()); }

}  // namespace quovex::gui
