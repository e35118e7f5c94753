// CQuovexDlg: the window's buttons, their captions, and what each command does.
#include <QCursor>
#include <QMenu>
#include <algorithm>
#include <cstdio>

#include "core/keys/assignment_operations.h"
#include "core/model/key_layout.h"
#include "core/profiles/profile_buttons.h"
#include "core/profiles/profile_menu.h"
#include "core/profiles/profile_transfer.h"
#include "core/skin/skin_keys.h"
#include "gui/app/about_dlg.h"
#include "gui/app/desktop_menu_items.h"
#include "gui/app/history_menu_items.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/quovex_dlg.h"
#include "gui/app/shell_open.h"
#include "gui/app/tray_icon.h"
#include "gui/profiles/profile_controls.h"
#include "gui/profiles/quovex_dlg_profile.h"
#include "gui/skin/skin_placement.h"
#include "gui/update/quovex_dlg_update.h"
#include "gui/widgets/core_text.h"

namespace quovex::gui {

namespace {

// The ids of the buttons whose skin key names no fixed id.
int ControlIdOfKey(std::string_view skin_key) {
    // Used only for table entries whose control_id is 0; these ids let Button() find the buttons
    // later, such as kKeyViewSwitch and kVersion in DressCaptions and kBankLight in ShowBank.
    if (skin_key == "LOCK_CAPS") return control::kLockCaps;
    if (skin_key == "LOCK_NUM") return control::kLockNum;
    if (skin_key == "LOCK_SCROLL") return control::kLockScroll;
    if (skin_key == "LOCK_AB") return control::kBankLight;
    if (skin_key == "FUNC_SWITCH") return control::kKeyViewSwitch;
    if (skin_key == "PELMAR_VER") return control::kVersion;
    return 0;
}

// Buttons that other parts of the window place: the arrows follow the flip
// view, the report-rate buttons belong to the lighting panel, Fn to the keyboard.
bool PlacedElsewhere(std::string_view skin_key) {
    // The starts_with test matches every report-rate key, whatever its suffix. A skipped key gets
    // no entry in buttons_, so Button() finds it only through keys_ or not at all.
    return skin_key == "LEFT_ARROW" || skin_key == "RIGHT_ARROW" || skin_key == "KEY_FN" ||
           skin_key.starts_with("FUNC_REPORT");
}

// Caption styles of the window's buttons.
const QColor kCaptionGrey(0xE4, 0xE4, 0xE4);
// Single-line captions, left aligned: vertically centred for the version text, on the bottom edge
// for the profile name.
constexpr int kLeftCentred = text_format::kLeft | text_format::kVCentre | text_format::kSingleLine;
constexpr int kLeftBottom = text_format::kLeft | text_format::kBottom | text_format::kSingleLine;
constexpr int kProfileNameEscapement = 268;  // tenths of a degree

// The buttons captioned from the language file, read when the window starts.
struct CaptionedButton {
    int control_id;
    std::string_view text_key;
};
// clang-format off
constexpr CaptionedButton kCaptionedButtons[] = {
    {command::kProfile1, "PROFILE_1"},      {command::kProfile1 + 1, "PROFILE_2"},
    {command::kProfile1 + 2, "PROFILE_3"},  {command::kMacroEdit, "PROFILE_MACRO"},
    {command::kRestoreDefaults, "PROFILE_DEFAULT"}, {command::kOk, "PROFILE_OK"},
    {command::kCancel, "PROFILE_CANCLE"},   {command::kApply, "PROFILE_APPLY"},
};
// clang-format on

}  // namespace

// The window's own buttons are searched first, then the keyboard picture's key buttons. Before
// keys_ exists only buttons_ is searched, and an unknown id gives null.
CPngButton* CQuovexDlg::Button(int control_id) const {
    const auto found = buttons_.find(control_id);
    if (found != buttons_.end()) return found->second;
    return keys_ != nullptr ? keys_->Button(control_id) : nullptr;
}

CPngButton* CQuovexDlg::PlaceButton(std::string_view skin_key, int control_id, skin::MainImageSet images) {
    auto* button = new CPngButton(this, control_id);
    ReadSkinButton(*button, SkinFile(), skin::kSectionButtons, skin_key, pictures_.Set(images));
    // A second placement under the same id replaces the map entry, so Button() then returns the
    // later button.
    buttons_[control_id] = button;
    return button;
}

void CQuovexDlg::PlaceSkinnedButtons() {
    // Buttons are created in the order of skin::kMainButtonKeys, and the flip view buttons
    // straight after FLIP_2, so they come later in sibling stacking order than the buttons before
    // it.
    for (const skin::MainButtonKey& key : skin::kMainButtonKeys) {
        if (PlacedElsewhere(key.key)) continue;
        const int id = key.control_id != 0 ? key.control_id : ControlIdOfKey(key.key);
        CPngButton* button = PlaceButton(key.key, id, key.images);
        // Only buttons with a fixed id in the table are wired to OnCommand. Ids from
        // ControlIdOfKey get their behaviour elsewhere, as the key-view switch does just below.
        if (key.control_id != 0) connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        if (key.key == "FLIP_2") {
            PlaceFlipViewButtons();
            ApplyFlip();
        }
    }
    // This and the following Button() calls are dereferenced without a test, so the skin table
    // must provide FUNC_SWITCH, the flip area, PELMAR_VER, the three profile buttons and the
    // profile name.
    connect(Button(control::kKeyViewSwitch), &QAbstractButton::clicked, this,
            [this] { LightingKeyViewSwitchClicked(); });
    // The flip area lies under the function keys and the flip handles, and the
    // arrows over the handles (they let the handles take the clicks).
    Button(command::kFlipArea)->setEnabled(false);
    Button(command::kFlipArea)->lower();
    Button(control::kVersion)->setEnabled(false);

    // The three profile buttons go in order, so index 0 is command::kProfile1. The controls are
    // made last, once every button they use exists.
    profile_controls_ = std::make_unique<ProfileControls>(
        std::array<CPngButton*, 3>{Button(command::kProfile1), Button(command::kProfile1 + 1),
                                   Button(command::kProfile1 + 2)},
        *Button(command::kProfileName));
}

// The listed buttons read their captions straight from the language file through ReadText. The
// version text, the key-view switch and the tooltips use the start-up text table. The profile name
// gets only its style and angle here, not its text.
void CQuovexDlg::DressCaptions() {
    const std::filesystem::path& language = app_->Paths().language_file;
    const TextTable& texts = app_->Texts();
    for (const CaptionedButton& captioned : kCaptionedButtons) {
        CPngButton* button = Button(captioned.control_id);
        button->setText(Q(ReadText(language, captioned.text_key)));
        button->SetTextStyle(true, 9, QStringLiteral("Tahoma"), kCaptionWhite, text_format::kDefault);
    }
    CPngButton* version = Button(control::kVersion);
    version->setText(Q(texts.Text("MAIN_BUTTON_PELMAR_VER")));
    version->SetTextStyle(true, 8, QStringLiteral("Verdana"), kCaptionGrey, kLeftCentred);
    CPngButton* key_view = Button(control::kKeyViewSwitch);
    key_view->setText(Q(texts.Text("MAIN_SWITCH_FUNCTION_TEXT")));
    key_view->SetTextStyle(true, 10, QStringLiteral("Arial"), kCaptionGrey, text_format::kDefault);
    CPngButton* profile_name = Button(command::kProfileName);
    profile_name->SetTextStyle(true, 10, QStringLiteral("Arial"), kCaptionGrey, kLeftBottom);
    profile_name->SetTextAngle(kProfileNameEscapement, true);

    // link_ is read from the skin in OnInitDialog before DressCaptions runs, so this tooltip shows
    // that address.
    Button(command::kLink)->SetTooltip(link_, true);
    Button(command::kHelp)->SetTooltip(Q(texts.Text("MAIN_HELP_PROMPT")), true);
    Button(command::kMinimise)->SetTooltip(Q(texts.Text("MAIN_MINIMIZE_PROMPT")), true);
    Button(command::kMainMenu)->SetTooltip(Q(texts.Text("MAIN_MENU_PROMPT")), true);
    Button(command::kClose)->SetTooltip(Q(texts.Text("MAIN_CLOSE_PROMPT")), true);
}

void CQuovexDlg::OnCommand(int command_id) {
    // RunCloseSequence sets closed_ before it handles events while waiting for the attach thread,
    // so commands that arrive then are dropped here.
    if (closed_) return;
    // The three profile commands are consecutive ids. For example, kProfile1 + 2 gives profile
    // index 2, the third button.
    if (command_id >= command::kProfile1 && command_id < command::kProfile1 + 3) {
        PressProfileButton(app_->Profiles(), command_id - command::kProfile1);
        return;
    }
    switch (command_id) {
        case command::kOk: Ok(); break;
        case command::kCancel: Cancel(); break;
        case command::kApply: Apply(); break;
        case command::kLink: OpenLinkAddress(); break;
        case command::kHelp: OpenHelp(); break;
        // Minimise always minimises, even with a tray, whereas Cancel's PutAway hides the window
        // when the tray is active.
        case command::kMinimise: showMinimized(); break;
        case command::kClose:
        case command::kExit: Close(); break;
        case command::kMainMenu: ShowMainMenu(); break;
        case command::kTrayProfileMenu: ShowProfileMenuAtPointer(); break;
        case command::kOpen: Open(); break;
        case command::kAbout: ShowAboutBox(); break;
        case command::kImport: ImportProfile(app_->Profiles()); break;
        case command::kExport:
            // With no unsaved edits in the window, the working profile is first read again from
            // disk, so the export matches what other processes wrote.
            TakeFileChanges();
            ExportProfile(app_->Profiles());
            break;
        case command::kUpdate: OpenUpdateDialog(); break;
        case command::kAppRules: OpenAppRulesDialog(); break;
        case command::kProfileName: OpenProfileDialog(); break;
        case command::kRestoreDefaults: RestoreDefaults(); break;
        case command::kFlipLeft:
        case command::kFlipRight: ToggleFlip(); break;
        case command::kFlipBrightnessDown:
        case command::kFlipBrightnessUp:
        case command::kFlipSpeedDown:
        case command::kFlipSpeedUp:
        case command::kFlipEffectPrevious:
        case command::kFlipEffectNext: FlipViewButtonClicked(command_id); break;
        case command::kMacroEdit:
            // Macros of G9: the assignment window in its macro pages.
            OpenKeyAssignment(*KeyAssignmentTargetOf(kMacroGKeyControlId, app_->Link().Bank()));
            break;
        default:
            // The range is inclusive at both ends. Ids outside it and not handled above are
            // ignored.
            if (command_id >= kProfileMenuDefaultCommand && command_id <= kProfileMenuLastCommand) {
                ProfileMenuCommand(app_->Profiles(), command_id);
            }
            break;
    }
}

void CQuovexDlg::Ok() {
    // Apply runs before the window is put away, so OK saves and writes the edits even though the
    // window then disappears.
    Apply();
    PutAway();
}

void CQuovexDlg::Cancel() { PutAway(); }

void CQuovexDlg::PutAway() {
    if (tray_ != nullptr && tray_->Active()) {
        hide();
    } else if (isVisible()) {
        // A hidden window with no active tray is left as it is.
        showMinimized();
    }
}

void CQuovexDlg::KeyButtonClicked(int control_id) {
    // When the lighting panel takes the click, no assignment window opens. A key with no
    // assignment target in the current bank is ignored.
    if (closed_ || LightingTakesKeyClick(control_id)) return;
    if (const auto target = KeyAssignmentTargetOf(control_id, app_->Link().Bank())) OpenKeyAssignment(*target);
}

void CQuovexDlg::OpenKeyAssignment(const KeyAssignmentTarget& target) {
    // Only one key assignment dialog at a time; composite_ is a QPointer and becomes null after
    // the finished handler's deleteLater has run.
    if (composite_ && composite_->OpenCount() > 0) return;
    TakeFileChanges();
    CPngButton* button = Button(target.control_id);
    // The dialog gets callbacks rather than values, so the profile, bank and macro memory are read
    // when it asks; a negative macro memory size is given as 0.
    Quovex_DlgComposite::Services services{
        app_->Working(),
        app_->Texts(),
        app_->Settings(),
        *prompter_,
        *launcher_,
        app_->Paths().program_folder,
        app_->Paths().language_file,
        [this] { OpenHelp(); },
        [this] { return CurrentProfile(); },
        [this] { return static_cast<size_t>(std::max(0, app_->Keyboard().MacroMemorySize())); },
        [this](int slot) { keys_->ClearKeyButton(slot, app_->Link().Bank()); },
        [this] { keys_->RefreshKeyButtons(CurrentProfile(), app_->Link().Bank(), true); },
        [this] { app_->Profiles().SetApplyEnabled(true); },
    };
    auto* dialog = new Quovex_DlgComposite(this, std::move(services));
    composite_ = dialog;
    // While the dialog is open its key shows its hover picture.
    QPointer<CPngButton> clicked = button;
    const SkinImageSet normal_images = button != nullptr ? button->Images() : SkinImageSet{};
    if (button != nullptr) {
        SkinImageSet hovered = normal_images;
        hovered.normal = normal_images.over;
        button->SetSkinImages(hovered, true);
    }
    // The pictures copied before the hover change are put back however the dialog finishes. The
    // clicked QPointer skips this if the key button is already gone, and the dialog then deletes
    // itself.
    connect(dialog, &QDialog::finished, this, [dialog, clicked, normal_images] {
        if (clicked) clicked->SetSkinImages(normal_images, true);
        dialog->deleteLater();
    });
    // Without a button, the dialog is anchored at the window's top-left corner with an empty size.
    const QRect button_rect = button != nullptr ? QRect(button->mapToGlobal(QPoint(0, 0)), button->size())
                                                : QRect(mapToGlobal(QPoint(0, 0)), QSize());
    if (!dialog->Open(target, button_rect)) {
        // An empty skin error means the skin loaded and a page failed, so the page error is
        // reported instead.
        ExitForSkinFailure(dialog->SkinError().isEmpty() ? dialog->PageError() : dialog->SkinError());
    }
}

void CQuovexDlg::OpenProfileDialog() {
    // An open profile dialog is left where it is, whereas the update and rules dialogs are raised.
    if (profile_dialog_->IsOpen()) return;
    // Without its skin the dialog cannot be shown: the program ends, as at start.
    if (!profile_dialog_->Open()) ExitForSkinFailure(profile_dialog_->SkinError());
}

void CQuovexDlg::OpenUpdateDialog() {
    if (update_dialog_->IsOpen()) {
        update_dialog_->raise();
        update_dialog_->activateWindow();
        return;
    }
    if (!update_dialog_->Open()) ExitForSkinFailure(update_dialog_->SkinError());
}

void CQuovexDlg::OpenHelp() {
    if (!OpenHelpPage(app_->Paths().help_folder, open_url_)) {
        const std::string folder = app_->Paths().help_folder.string();
        // The message is built here in English, with the help folder's path, rather than taken
        // from the text table.
        prompter_->ShowMessage({}, "The help page " + folder + "/index.html cannot be opened.");
    }
}

void CQuovexDlg::OpenLinkAddress() {
    if (!OpenLink(link_, setup_.roots.program_folder, open_url_)) {
        prompter_->ShowMessage({}, "The link " + link_.toStdString() + " cannot be opened.");
    }
}

void CQuovexDlg::RestoreDefaults() {
    ProfileServices& services = app_->Profiles();
    // Answering No leaves everything unchanged.
    if (!AskTextYesNo(*prompter_, app_->Texts(), "MAIN_PROMPT_DEFAULT")) return;
    // The key assignments of the current profile and bank go back to their
    // defaults; Apply then writes them.
    if (RestoreDefaultAssignments(app_->Working(), CurrentProfile(), app_->Link().Bank())) {
        services.RefreshKeyView();
        services.SetApplyEnabled(true);
    }
    // The lighting defaults and the final Apply run even when RestoreDefaultAssignments reports no
    // change.
    LightingRestoreDefaults();
    Apply();
}

void CQuovexDlg::ShowMainMenu() {
    QMenu menu(this);
    const std::filesystem::path& language = app_->Paths().language_file;
    const std::pair<std::string_view, int> items[] = {
        {"MENU_1", command::kImport}, {"MENU_2", command::kExport}, {"MENU_3", command::kAbout}};
    for (const auto& [text_key, command_id] : items)
        menu.addAction(Q(ReadText(language, text_key)))->setData(command_id);
    desktop_items_->AddTo(menu);  // they act on their own when chosen
    menu.addAction(Q(ReadText(language, "MENU_APP_RULES")))->setData(command::kAppRules);
    history_items_->AddTo(menu);
    // exec blocks in its own event loop until an item is chosen or the menu is dismissed, which
    // gives null.
    const QAction* chosen = menu.exec(QCursor::pos());
    // Only actions carrying data are routed to OnCommand; items added by desktop_items_ or
    // history_items_ without data act on their own.
    if (chosen != nullptr && chosen->data().isValid()) OnCommand(chosen->data().toInt());
}

void CQuovexDlg::ShowRestoredKeyboard() {
    const int current = app_->Keyboard().CachedProfile();
    // Any profile that is not on board leaves the profile buttons as they are.
    if (IsOnBoardProfile(current)) SetProfileButtonChecked(current);
    BuildProfileMenu(app_->Profiles());
    // The lighting as the keyboard holds it, without sending the presets'
    // key colours over the restored ones.
    LightingChangedOnKeyboardNow();
}

void CQuovexDlg::ShowProfileMenuAtPointer() {
    // A hidden window is not activated by a tray click. PopUp's 0 means nothing was chosen; any
    // other value is a command id.
    if (isVisible()) activateWindow();
    if (const int chosen = profile_controls_->PopUp(QCursor::pos())) OnCommand(chosen);
}

void CQuovexDlg::ShowAboutBox() {
    // While the previous box still exists it is raised rather than duplicated, since about_ tracks
    // it as a QPointer.
    if (about_) {
        about_->raise();
        about_->activateWindow();
        return;
    }
    about_ = new CAboutDlg(app_->Paths().language_file, link_, setup_.roots.program_folder, open_url_);
    about_->show();
}

void CQuovexDlg::HandleInstanceRequest(InstanceRequest request) {
    if (closed_) return;
    switch (request) {
        case InstanceRequest::kOpen: Open(); break;
        case InstanceRequest::kKill: Close(); break;
        // Update goes through OnCommand, so it also passes through OnCommand's closed_ test and
        // switch.
        case InstanceRequest::kUpdate: OnCommand(command::kUpdate); break;
    }
}

void CQuovexDlg::ShowBank(int bank) {
    // The key buttons are drawn for the keyboard's cached profile.
    keys_->ShowBank(app_->Keyboard().CachedProfile(), bank);
    // The bank light: bank A lit in the normal picture, bank B in the over picture.
    const QImage* normal = pictures_.Normal();
    const QImage* over = pictures_.Over();
    // Any bank other than 0 counts as bank B. For example, bank 1 gives over in the first four
    // picture slots and normal in the last.
    const QImage* shown = bank == 0 ? normal : over;
    const QImage* checked = bank == 0 ? over : normal;
    Button(control::kBankLight)->SetSkinImages({shown, shown, shown, shown, checked}, false);
    LightingBankChanged(bank);
}

}  // namespace quovex::gui
