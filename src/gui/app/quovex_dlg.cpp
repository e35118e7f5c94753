// CQuovexDlg: construction, initialisation, showing and hiding, Apply and
// the close sequence.
#include "gui/app/quovex_dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <chrono>
#include <cstring>

#include "core/base/text_format.h"
#include "core/lighting/preset_files.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/working_file.h"
#include "gui/app/about_dlg.h"
#include "gui/app/desktop_menu_items.h"
#include "gui/app/detached_program_launcher.h"
#include "gui/app/gui_log.h"
#include "gui/app/gui_thread.h"
#include "gui/app/history_menu_items.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/main_window_key_filter.h"
#include "gui/app/message_box_prompter.h"
#include "gui/app/tray_icon.h"
#include "gui/profiles/profile_controls.h"
#include "gui/profiles/profile_file_watch.h"
#include "gui/profiles/quovex_dlg_app_rules.h"
#include "gui/profiles/quovex_dlg_profile.h"
#include "gui/skin/app_icons.h"
#include "gui/skin/shared_skin_surface.h"
#include "gui/update/quovex_dlg_update.h"

namespace quovex::gui {

namespace {

// How long the progress picture keeps running after Apply's work is done.
constexpr std::chrono::milliseconds kApplyProgressLinger{100};
// How often the close sequence looks whether the attach thread has ended,
// handling its calls to the window in between.
constexpr std::chrono::milliseconds kShutdownPoll{10};
// The caption and tray tooltip while the virtual keyboard runs: the language
// file's text, with the usual caption for %s.
constexpr std::string_view kVirtualKeyboardTextKey = "MAIN_CAPTION_VIRTUAL";
constexpr std::string_view kVirtualKeyboardBuiltIn = "%s (virtual keyboard)";

}  // namespace

CQuovexDlg::CQuovexDlg(MainWindowSetup setup)
    : CBaseDialog(kMainDialogTemplateId, nullptr,
                  skin::SkinPathsOf(setup.roots.program_folder, skin::SkinDialog::kMain)),
      setup_(std::move(setup)) {
    // The main window is a top-level window of its own, without the
    // platform's frame (the skin draws its title bar), that can be minimised.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowIcon(AppIcon(AppIconKind::kNoKeyboard));

    log_ = setup_.log;
    if (log_ == nullptr) log_ = (own_log_ = std::make_unique<GuiLog>()).get();
    launcher_ = setup_.launcher;
    if (launcher_ == nullptr) launcher_ = (own_launcher_ = std::make_unique<DetachedProgramLauncher>()).get();
    prompter_ = setup_.prompter;
    if (prompter_ == nullptr) {
        auto boxes = std::make_unique<MessageBoxPrompter>(*this, MakeApplicationPaths(setup_.roots).profile_folder);
        message_boxes_ = boxes.get();
        prompter_ = (own_prompter_ = std::move(boxes)).get();
    }

    open_url_ = setup_.open_url ? setup_.open_url : DesktopUrlOpener();

    apply_progress_linger_.setSingleShot(true);
    apply_progress_linger_.setInterval(kApplyProgressLinger);
    connect(&apply_progress_linger_, &QTimer::timeout, this, [this] { LightingShowApplyProgress(false); });
}

CQuovexDlg::~CQuovexDlg() {
    // Whatever ended the window, no thread may still call into it.
    if (app_ && !closed_) RunCloseSequence();
}

bool CQuovexDlg::BindLibrary() {
    std::string error;
    std::unique_ptr<HidServLibrary> library = setup_.load_library ? setup_.load_library(&error) : nullptr;
    if (library == nullptr) {
        fatal_error_ = QString::fromStdString(error.empty() ? "the HID service library cannot be loaded" : error);
        return false;
    }
    app_ = std::make_unique<ApplicationContext>(std::move(library), MakeApplicationPaths(setup_.roots),
                                                std::move(setup_.texts), FrontEnd{*this, *prompter_, *launcher_, *log_},
                                                setup_.context);
    return true;
}

bool CQuovexDlg::OnInitDialog() {
    // The skin: background, shape and size.
    if (!CBaseDialog::OnInitDialog()) {
        fatal_error_ = SkinError();
        return false;
    }
    if (message_boxes_ != nullptr) message_boxes_->SetOwner(this);

    // The HID service library and what hangs on it.
    if (!BindLibrary()) return false;

    // The state pictures every button copies its part from.
    if (!pictures_.Load(setup_.roots.program_folder, size(), ArrowPictureRows(SkinFile()), &fatal_error_)) {
        return false;
    }
    link_ = QString::fromStdString(SkinFile().Link());

    // Nothing can fail from here on, so the device link starts now: the attach
    // thread reads the keyboard while the window is built. Its calls to the
    // window wait for the event loop, which runs once every control exists and
    // the lighting hooks are in place.
    app_->Start();

    // The keyboard picture, then the window's other buttons.
    ProfileServices& services = app_->Profiles();
    KeyboardPicture::Window hooks{[this](std::string_view caption) {
                                      if (CPngButton* button = Button(control::kKeyViewSwitch))
                                          button->setText(QString::fromUtf8(caption));
                                  },
                                  [&services] { services.SetApplyEnabled(true); },
                                  [&services] { services.RefreshKeyView(); }, [this] { return app_->Link().Bank(); }};
    keys_ = new KeyboardPicture(
        *this, pictures_.Set(skin::MainImageSet::kToggle),
        [this](std::string_view file_name) { return pictures_.Surface(file_name); }, app_->Working(), app_->Texts(),
        std::move(hooks));
    keys_->PlaceKeyButtons(SkinFile());
    connect(keys_, &KeyboardPicture::KeyButtonClicked, this, &CQuovexDlg::KeyButtonClicked);
    PlaceSkinnedButtons();
    // The link's start cleared the Apply flag before the button existed.
    SetApplyButtonEnabled(app_->Flags().apply_enabled.load());

    CreateLightingPanel();

    // The dialogs the window owns: one each, reopened each time.
    profile_dialog_ = std::make_unique<CQuovex_DlgProfile>(
        app_->Profiles(), setup_.roots.program_folder, [this] { OpenHelp(); }, this);
    update_dialog_ = std::make_unique<CQuovex_DlgUpdate>(
        *app_, [this] { OpenHelp(); }, this);
    CreateAppRules();

    app_->SetLightingHooks(LightingPanelHooks());
    const std::filesystem::path folder = app_->Paths().profile_folder;
    file_watch_ =
        new ProfileFileWatch(GetProfilePath(app_->Paths(), 0),
                             {PresetFilePath(folder, 0), PresetFilePath(folder, 1), PresetFilePath(folder, 2)},
                             {app_->Paths().settings_file, LightingSettingsPath(folder)}, this);

    setWindowTitle(MarkedText("MAIN_CAPTION"));
    named_events_.CreateInBackground(*log_);
    DressCaptions();
    qApp->installEventFilter(
        new MainWindowKeyFilter(*this, [this](const QWidget& control) { return IsEffectList(control); }));
    tray_ = new CTrayIcon(app_->Paths().language_file, setup_.tray_available, this);
    desktop_items_ = new DesktopMenuItems(setup_.roots, app_->Paths().language_file, *prompter_, *log_, this);
    history_items_ = new HistoryMenuItems(
        *app_, [this] { ShowRestoredKeyboard(); }, this);
    connect(tray_, &CTrayIcon::Command, this, &CQuovexDlg::OnCommand);

    // The rest of the start-up (UM_INIT) runs once the event loop does.
    RunQueued(*this, [this] { OnInit(); });
    return true;
}

void CQuovexDlg::OnInit() {
    if (closed_) return;
    const bool in_tray = tray_->Create(MarkedText("KEYBOARD_TRAY_DESC"), kTrayIconNoKeyboard);
    tray_->SetSingleClickCommand(command::kTrayProfileMenu);
    // Without a tray there is nowhere to wait unseen: the first keyboard found
    // opens the window, "/Start" or not.
    if (!in_tray) app_->Flags().no_auto_open.store(false);
    app_->FinishInitialisation();
    hide();
    ReportRefusedKeyboardAccess();
}

void CQuovexDlg::ReportRefusedKeyboardAccess(const std::string& refused_node, int error_number) {
    // The virtual keyboard needs no device node.
    if (setup_.virtual_keyboard || access_reported_) return;
    std::string refused = DescribeRefusedAccess(DiagnoseKeyboardAccess(setup_.access_roots));
    // The library was refused a node that the diagnosis finds usable now (its
    // access changed in between): the node and the error are still the facts.
    if (refused.empty() && !refused_node.empty()) {
        refused = "The keyboard's node " + refused_node + " cannot be opened: " + std::strerror(error_number) + ".";
    }
    if (refused.empty()) return;
    access_reported_ = true;
    log_->WriteLine(refused);
    prompter_->ShowMessage(kKeyboardAccessMessageKey, refused);
}

QString CQuovexDlg::MarkedText(std::string_view text_key) const {
    const std::string& text = app_->Texts().Text(text_key);
    if (!setup_.virtual_keyboard) return QString::fromStdString(text);
    const CIniFile language(app_->Paths().language_file);
    const std::string format = language.GetString(ChooseLanguageSection(language), kVirtualKeyboardTextKey,
                                                  kVirtualKeyboardBuiltIn, kTextMaxCharacters);
    return QString::fromStdString(FormatText(format, text));
}

int CQuovexDlg::CurrentProfile() { return app_->Profiles().CurrentProfile(); }

void CQuovexDlg::Open() {
    if (closed_) return;
    if (app_->Presence() == 0) {
        ShowTextMessage(*prompter_, app_->Texts(), "MAIN_NO_DEVICE_PROMPT");
        return;
    }
    showNormal();
    raise();
    activateWindow();
}

void CQuovexDlg::Apply() {
    TakeFileChanges();
    // The focused program waits with its switch until the keyboard has the write.
    const bool was_applying = applying_;
    applying_ = true;
    ApplyWorkingProfile(app_->Profiles());
    applying_ = was_applying;
    // The window's own save is no news to it.
    if (file_watch_ != nullptr) file_watch_->TakeChanges();
}

void CQuovexDlg::TakeFileChanges() {
    if (file_watch_ == nullptr) return;
    // Preset files and settings are read from disk at every use (CIniFile),
    // so only the working profile, held in memory, is read again; and only
    // while the window holds no edits of its own that Apply has not saved,
    // which reading the file would throw away.
    const ProfileFileWatch::Changes changes = file_watch_->TakeChanges();
    if (changes.working_file && !app_->Flags().apply_enabled.load()) ReloadWorkingFileIfChanged(app_->Profiles());
}

void CQuovexDlg::Close() {
    if (closed_) return;
    hide();
    RunCloseSequence();
    ReleaseSkin();
    emit Ended(0);
}

void CQuovexDlg::CloseOwnedWindows() {
    if (about_) about_->close();
    if (profile_dialog_ && profile_dialog_->IsOpen()) profile_dialog_->reject();
    if (update_dialog_ && update_dialog_->IsOpen()) update_dialog_->reject();
    if (app_rules_dialog_ && app_rules_dialog_->IsOpen()) app_rules_dialog_->reject();
    if (composite_) composite_->Close();
}

void CQuovexDlg::RunCloseSequence() {
    closed_ = true;
    CloseOwnedWindows();
    named_events_.Close();
    if (tray_ != nullptr) tray_->Remove();
    apply_progress_linger_.stop();
    app_->Profiles().SetApplyEnabled(false);
    // The attach thread may be waiting for the window: its calls are handled
    // until it has ended. The working profile and the write copy go with the
    // context.
    app_->BeginShutdown();
    while (!app_->WaitForAttachThread(kShutdownPoll)) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ReleaseLightingPanel();
}

void CQuovexDlg::showEvent(QShowEvent* event) {
    CBaseDialog::showEvent(event);
    LightingWindowVisible(!isMinimized());
}

void CQuovexDlg::hideEvent(QHideEvent* event) {
    CBaseDialog::hideEvent(event);
    LightingWindowVisible(false);
}

void CQuovexDlg::closeEvent(QCloseEvent* event) {
    // The desktop's close request puts the window away, as Cancel does; the
    // program goes on in the tray (or minimised, without one).
    event->ignore();
    Cancel();
}

void CQuovexDlg::keyPressEvent(QKeyEvent* event) {
    // F1 asks for help, as the Help button does.
    if (event->key() == Qt::Key_F1) {
        OpenHelp();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

QImage CQuovexDlg::SharedBackground(const std::string& file_name) {
    // The background is also the normal face every button copies its part
    // from: the window paints that one decoded surface instead of its own copy.
    return SharedSkinPicture(Paths().image_folder, file_name);
}

void CQuovexDlg::mousePressEvent(QMouseEvent* event) {
    // The colour wheel is part of the background: a press there picks its
    // colour before the press starts a drag of the window.
    if (event->button() == Qt::LeftButton) LightingBackgroundPressed(event->position().toPoint());
    CBaseDialog::mousePressEvent(event);
}

}  // namespace quovex::gui
