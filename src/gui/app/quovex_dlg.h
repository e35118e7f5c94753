// CQuovexDlg: the program's one main window. It binds the HID service
// library and owns the application context, draws the keyboard picture, the
// profile and command buttons and the lighting panel from the main skin, and
// carries out the window's commands (OK, Cancel, Apply, menus, help, link,
// minimise, close), the requests of other instances, and what core does to
// the window (the view sink). It starts hidden, opens by itself once when the
// keyboard is found at start (unless started with "/Start"), and is reached
// afterwards from the tray or by starting the program again.
//
// Threads: everything here runs on the GUI thread; the view sink methods that
// core calls from the attach thread or the library's thread hand their work
// over with blocking or queued calls, as view_sink.h says for each.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/app/application_context.h"
#include "core/device/keyboard_access.h"
#include "core/profiles/view_sink.h"
#include "gui/app/about_dlg.h"
#include "gui/app/main_window_pictures.h"
#include "gui/app/named_events.h"
#include "gui/app/shell_open.h"
#include "gui/app/single_instance.h"
#include "gui/keys/keyboard_picture.h"
#include "gui/keys/quovex_dlg_composite.h"
#include "gui/lighting/lighting_panel_widgets.h"
#include "gui/skin/base_dialog.h"

namespace quovex::gui {

class ProfileFileWatch;

class AppRulesSwitcher;
class CQuovex_DlgAppRules;
class CQuovex_DlgProfile;
class X11FocusWatch;
class CQuovex_DlgUpdate;
class CTrayIcon;
class DesktopMenuItems;
class HistoryMenuItems;
class MessageBoxPrompter;
class ProfileControls;

// The prompter's key of the message that a hidraw node of the keyboard refuses the user.
inline constexpr std::string_view kKeyboardAccessMessageKey = "KEYBOARD_ACCESS";

// What the window is given by the process around it.
struct MainWindowSetup {
    UserRoots roots;  // the program folder and the user's folders
    TextTable texts;  // the start-up text table, loaded
    ContextOptions context;
    // The program runs against the virtual keyboard: its caption and the
    // tray's tooltip say so.
    bool virtual_keyboard = false;
    // Binds the HID service library (and starts it); null, with one line in
    // `error`, when that fails.
    std::function<std::unique_ptr<HidServLibrary>(std::string* error)> load_library;
    // Null: the window's own message boxes, detached processes and log.
    Prompter* prompter = nullptr;
    ProgramLauncher* launcher = nullptr;
    LogSink* log = nullptr;
    // Null: the desktop opens the help page and the link.
    UrlOpener open_url;
    // Where the keyboard's hidraw nodes and the udev rules are looked for: a
    // node the user may not open is reported at start.
    AccessRoots access_roots;
    // Whether the desktop shows tray icons; null asks Qt. Without a tray the
    // window opens at start and minimises where it would hide.
    std::function<bool()> tray_available;
};

// How many rows of Arrow.jpg, from the top, the flip arrows show in either view.
int ArrowPictureRows(const skin::SkinLayoutFile& skin_file);

class CQuovexDlg : public CBaseDialog, public ViewSink {
    Q_OBJECT

public:
    explicit CQuovexDlg(MainWindowSetup setup);
    ~CQuovexDlg() override;

    // The window's initialisation. False when the program cannot run (the
    // library or one of its entry points missing, Init failing, a skin picture
    // missing); FatalError() then says why in one line.
    bool OnInitDialog() override;
    const QString& FatalError() const { return fatal_error_; }

    // A command: a button, a menu item, the tray (main_window_ids.h).
    void OnCommand(int command_id);
    // A click on a key, second Enter, Fn or G-key button.
    void KeyButtonClicked(int control_id);
    // A request of a second start.
    void HandleInstanceRequest(InstanceRequest request);

    // Shows the window, or says that no keyboard is found.
    void Open();
    // Saves the working profile to the working file and writes it to the
    // keyboard when something is to be applied.
    void Apply();
    // Hides the window, runs the close sequence and ends the program.
    void Close();

    // What the window holds.
    ApplicationContext& App() { return *app_; }
    KeyboardPicture& Keys() { return *keys_; }
    CTrayIcon& Tray() { return *tray_; }
    ProfileControls& Profiles() { return *profile_controls_; }
    // A button of the window (command, control or key id); null for others.
    CPngButton* Button(int control_id) const;
    LightingPanelWidgets& LightingPanel() { return *lighting_panel_; }
    NamedEvents& Events() { return named_events_; }
    // The key assignment dialog while it exists (open or closing).
    Quovex_DlgComposite* KeyAssignmentDialog() const { return composite_.data(); }
    // The watch on the working file and the files beside it; null before OnInitDialog.
    ProfileFileWatch* FileWatch() const { return file_watch_; }
    // Takes in what other processes changed in those files; the window calls
    // it before each edit and each Apply.
    void TakeFileChanges();
    // The About box while it is open.
    CAboutDlg* AboutBox() const { return about_.data(); }
    // The profile and firmware update dialogs (they exist once the window is
    // initialised, open or not).
    CQuovex_DlgProfile* ProfileDialog() const { return profile_dialog_.get(); }
    CQuovex_DlgUpdate* UpdateDialog() const { return update_dialog_.get(); }
    // The profile per program: the rules at work and their dialog.
    AppRulesSwitcher& RulesSwitcher() { return *app_rules_; }
    CQuovex_DlgAppRules* AppRulesDialog() const { return app_rules_dialog_.get(); }
    // True once the close sequence has run.
    bool Closed() const { return closed_; }

    // ViewSink.
    void ProfileSync(const std::function<void()>& sync) override;
    void DeviceRemoved() override;
    void HideMainWindow() override;
    void OpenMainWindow() override;
    void SetTrayIcon(int icon) override;
    void BankChanged(int bank) override;
    void LightingChangedOnKeyboard() override;
    void TrayEvent(uint16_t code) override;
    void KeyboardAccessRefused(const std::string& node_path, int error_number) override;
    void RefreshKeyButtons(int profile) override;
    void SetKeyViewFunctionMode() override;
    void SetApplyButtonEnabled(bool enabled) override;
    void ShowApplyProgress(bool shown) override;
    void SetProfileButtonChecked(int profile) override;
    void ShowProfileMenu(const ProfileMenu& menu) override;
    bool IsKeyAssignmentDialogOpen() override;
    bool IsProfileDialogOpen() override;
    bool IsProfileDialogModified() override;
    void CheckProfileDialogRow(int row) override;

signals:
    // The close sequence has run: the program ends with `exit_code`.
    void Ended(int exit_code);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QImage SharedBackground(const std::string& file_name) override;

private:
    // Initialisation steps.
    bool BindLibrary();
    void PlaceSkinnedButtons();
    CPngButton* PlaceButton(std::string_view skin_key, int control_id, skin::MainImageSet images);
    void DressCaptions();
    // The flip view (quovex_dlg_flip.cpp).
    void PlaceFlipViewButtons();
    void ApplyFlip();
    void PlaceArrows(int flip);
    void OnInit();

    // Commands.
    void Ok();
    void Cancel();
    // Puts the window out of the way: hidden while the tray icon keeps the
    // program reachable, minimised (when shown) where there is no tray.
    void PutAway();
    void ShowMainMenu();
    // After a restore, an undo or a factory reset: the profile buttons, the
    // profile menu and the lighting panel show what the keyboard now holds.
    void ShowRestoredKeyboard();
    // The message, at start or when the service library reports a node it may
    // not open, that a hidraw node of the keyboard refuses the user; shown once.
    void ReportRefusedKeyboardAccess(const std::string& refused_node = {}, int error_number = 0);
    void ShowProfileMenuAtPointer();
    void ShowAboutBox();
    void OpenHelp();
    void OpenLinkAddress();
    void RestoreDefaults();
    void ToggleFlip();
    void FlipViewButtonClicked(int control_id);
    void OpenKeyAssignment(const KeyAssignmentTarget& target);
    void OpenProfileDialog();
    void OpenUpdateDialog();
    // The profile per program (quovex_dlg_app_rules.cpp).
    void CreateAppRules();
    void OpenAppRulesDialog();
    // True while the focused program may not switch the profile: a window of
    // ours is open, Apply runs, or a switch would ask about unsaved edits.
    bool AppRulesMustWait();
    void ShowBank(int bank);

    // The close sequence, shared by Close and the kill request.
    void RunCloseSequence();
    // Closes every window the main window owns, each through its cancel path:
    // the close sequence and the keyboard's detach both use it.
    void CloseOwnedWindows();

    // The caption and the tray's tooltip, marked while the virtual keyboard runs.
    QString MarkedText(std::string_view text_key) const;
    int CurrentProfile();

    // The lighting panel's place in the window: every call the window makes
    // into the panel goes through these.
    void CreateLightingPanel();
    LightingHooks LightingPanelHooks();
    void ReleaseLightingPanel();
    bool IsEffectList(const QWidget& control) const;
    bool LightingTakesKeyClick(int control_id);
    void LightingKeyViewSwitchClicked();
    void LightingResetKeyView();
    void LightingRefreshKeyView();
    void LightingRestoreDefaults();
    void LightingShowApplyProgress(bool shown);
    void LightingChangedOnKeyboardNow();
    void LightingWindowVisible(bool visible);
    void LightingBackgroundPressed(const QPoint& position);
    void LightingBankChanged(int bank);

    MainWindowSetup setup_;
    std::unique_ptr<Prompter> own_prompter_;
    std::unique_ptr<ProgramLauncher> own_launcher_;
    std::unique_ptr<LogSink> own_log_;
    MessageBoxPrompter* message_boxes_ = nullptr;  // own_prompter_ when it is the window's
    DesktopMenuItems* desktop_items_ = nullptr;    // owned by the window
    HistoryMenuItems* history_items_ = nullptr;    // owned by the window
    Prompter* prompter_ = nullptr;
    ProgramLauncher* launcher_ = nullptr;
    LogSink* log_ = nullptr;

    std::unique_ptr<ApplicationContext> app_;
    // After the context: the panel goes before it, and before the window.
    std::unique_ptr<LightingPanelWidgets> lighting_panel_;
    MainWindowPictures pictures_;
    KeyboardPicture* keys_ = nullptr;  // child of the window
    std::map<int, CPngButton*> buttons_;
    std::unique_ptr<ProfileControls> profile_controls_;
    CTrayIcon* tray_ = nullptr;
    NamedEvents named_events_;
    QPointer<CAboutDlg> about_;
    std::unique_ptr<CQuovex_DlgProfile> profile_dialog_;
    std::unique_ptr<CQuovex_DlgUpdate> update_dialog_;
    ProfileFileWatch* file_watch_ = nullptr;
    X11FocusWatch* focus_watch_ = nullptr;   // child of the window
    AppRulesSwitcher* app_rules_ = nullptr;  // child of the window
    std::unique_ptr<CQuovex_DlgAppRules> app_rules_dialog_;
    bool applying_ = false;
    UrlOpener open_url_;
    QPointer<Quovex_DlgComposite> composite_;
    QString link_;
    QString fatal_error_;
    // The progress picture stays this long after Apply's work, so that it is
    // seen running even when the keyboard took the write at once.
    QTimer apply_progress_linger_;
    bool closed_ = false;
    bool access_reported_ = false;
};

}  // namespace quovex::gui
