/*
 * Builds non-interactive preview copies of the program's skinned dialogs (main window, key
 * assignment, profiles, update), filled with sample captions and states, and renders one to an
 * image. Each builder creates a SkinPreviewDialog and runs OnInitDialog. It then fetches state
 * surfaces through Surface, which renders each file once and keeps it for the dialog's lifetime.
 * Next it places buttons and controls through AddButton and AddControl, which read positions from
 * the skin file's buttons section and record each widget by key. Button and Control look widgets
 * up later for captions, checks and visibility, so a key must be added before it is looked up.
 */
#include "skin_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>

#include "core/base/decimal_text.h"
#include "core/base/ini_file.h"
#include "core/base/text_table.h"
#include "core/lighting/mode_table.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "gui/app/main_window_pictures.h"
#include "gui/skin/skin_placement.h"

namespace quovex::gui::preview {

namespace {

// The caption colours and the three alignment values below are passed straight to SetTextStyle by
// DressCaption.
constexpr QColor kCaptionWhite{0xFF, 0xFF, 0xFF};
constexpr QColor kCaptionGrey{0xE4, 0xE4, 0xE4};
constexpr int kCentred = 0x25, kLeftBottom = 0x28, kLeftCentred = 0x24;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The transparent background lets the skin picture under the label show through, and the text
// colour matches kCaptionGrey.
QLabel* StaticText(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #e4e4e4; background: transparent;"));
    return label;
}

// A file that cannot be loaded gives a null QPixmap, so the label shows nothing rather than
// failing.
QLabel* Picture(QWidget* parent, const std::filesystem::path& file) {
    auto* label = new QLabel(parent);
    label->setPixmap(QPixmap(QString::fromStdString(file.string())));
    return label;
}

// A flat button filled with one colour, standing in for a colour picker.
QPushButton* ColourButton(QWidget* parent, QColor colour) {
    auto* button = new QPushButton(parent);
    button->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid #3a404d; border-radius: 4px;").arg(colour.name()));
    return button;
}

}  // namespace

// The base dialog is built from the dialog's template id, with no parent, and the skin paths under
// the program folder. The language number is the leading decimal read from the language file's
// LANGUAGE section.
SkinPreviewDialog::SkinPreviewDialog(skin::SkinDialog dialog, const std::filesystem::path& program_folder)
    : CBaseDialog(skin::SkinDialogInfoOf(dialog).template_id, nullptr, skin::SkinPathsOf(program_folder, dialog)),
      program_folder_(program_folder) {
    const CIniFile language_file(LanguageFilePath(program_folder));
    language_ = ReadLeadingDecimal(language_file.GetString("LANGUAGE", "language", " "));
}

// Returns null for a key never passed to AddButton. The builders below call methods on the result
// directly, so they rely on each key having been added first.
CPngButton* SkinPreviewDialog::Button(const std::string& key) const {
    const auto found = buttons_.find(key);
    return found == buttons_.end() ? nullptr : found->second;
}

QWidget* SkinPreviewDialog::Control(const std::string& key) const {
    const auto found = controls_.find(key);
    return found == controls_.end() ? nullptr : found->second;
}

// Surfaces are cached by file name. The first call maps the name through StateImageName and
// renders it at the dialog's current size, and later calls return the same image even if the size
// has changed. Each image sits behind its own unique_ptr, so its address stays fixed as the map
// grows; SkinImageSet keeps these raw pointers.
const QImage* SkinPreviewDialog::Surface(std::string_view file_name) {
    std::unique_ptr<QImage>& surface = surfaces_[std::string(file_name)];
    if (!surface) {
        surface = std::make_unique<QImage>(
            RenderSkinImage(LoadSkinImage(program_folder_, skin::StateImageName(file_name)), size()));
    }
    return surface.get();
}

// The button is parented to the dialog, so Qt owns it. Its place and pictures come from the skin
// file under `key`. Adding a key twice replaces the recorded pointer, but the earlier button
// remains a child of the dialog.
CPngButton* SkinPreviewDialog::AddButton(const std::string& key, const SkinImageSet& images, int control_id) {
    auto* button = new CPngButton(this, control_id);
    ReadSkinButton(*button, SkinFile(), skin::kSectionButtons, key, images);
    buttons_[key] = button;
    return button;
}

// Only the control's rectangle is read from the skin file; the caller has already created and
// filled the widget.
void SkinPreviewDialog::AddControl(const std::string& key, QWidget* control) {
    ReadSkinRect(*control, SkinFile(), skin::kSectionButtons, key);
    controls_[key] = control;
}

// Reads the language file afresh on every call rather than caching the text.
std::string SkinPreviewDialog::Text(std::string_view key) const {
    return ReadText(LanguageFilePath(program_folder_), key);
}

// ensurePolished applies style sheets before rendering, and the picture starts fully transparent.
// With a non-empty skin region, everything outside it is filled with transparent. Source
// composition makes that fill replace the rendered pixels instead of blending over them. Without a
// region the whole rectangle is kept.
QImage SkinPreviewDialog::Picture() {
    ensurePolished();
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    render(&picture);
    if (SkinRegion() && !SkinRegion()->isEmpty()) {
        QPainter painter(&picture);
        painter.setClipRegion(QRegion(rect()) - *SkinRegion());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    return picture;
}

namespace {

// Sets the caption text and then its style, in that order, on a button that must already exist.
void DressCaption(CPngButton* button, const std::string& text, int point_size, const char* face, QColor colour,
                  int flags) {
    button->setText(Q(text));
    button->SetTextStyle(true, point_size, QString::fromLatin1(face), colour, flags);
}

// The lighting panel's stand-in controls, shown for `mode` with the lighting view on.
void BuildLightingPanel(SkinPreviewDialog& dialog, int mode) {
    namespace images = skin::panel_images;
    const std::filesystem::path skins = dialog.ProgramFolder() / "Skins";
    const ModeInfo* info = FindMode(mode);
    const LightingControls shown = LightingControlsForMode(mode);
    // A mode missing from the table falls back to the left/right direction pictures.
    const DirectionPair pair = info ? info->direction_pair : DirectionPair::kLeftRight;
    const images::DirectionPair& pictures = pair == DirectionPair::kUpDown         ? images::kUpDown
                                            : pair == DirectionPair::kSpreadGather ? images::kSpreadGather
                                                                                   : images::kLeftRight;
    // 0x2E, 0xC5 and 0xFF are 46, 197 and 255, the same values shown in the R, G and B fields
    // below.
    const QColor effect(0x2E, 0xC5, 0xFF);

    for (const skin::PanelControlKey& control : skin::kLightingPanelKeys) {
        const std::string key(control.key);
        QWidget* widget = nullptr;
        bool visible = true;
        switch (control.control_id) {
            case 1167: widget = Picture(&dialog, skins / images::kLightingOn); break;
            case 1146: {
                auto* list = new QComboBox(&dialog);
                // The current item follows the entry equal to `mode`. If no entry matches, the
                // first item added stays current.
                for (const int id : skin::kNamedModes) {
                    list->addItem(Q(dialog.SkinFile().ModeName(id, dialog.Language()).value_or("")));
                    if (id == mode) list->setCurrentIndex(list->count() - 1);
                }
                widget = list;
                visible = shown.effect_list_and_brightness;
                break;
            }
            case 1178:
                widget = Picture(&dialog, skins / images::BrightnessTrack(4));
                visible = shown.effect_list_and_brightness;
                break;
            case 1172: visible = shown.effect_list_and_brightness; break;
            case 1179:
                widget = Picture(&dialog, skins / images::SpeedTrack(2));
                visible = shown.speed;
                break;
            case 1166: visible = shown.speed; break;
            case 1149:
                widget = Picture(&dialog, skins / pictures.first_down);
                visible = shown.direction;
                break;
            case 1150:
                widget = Picture(&dialog, skins / pictures.second_up);
                visible = shown.direction;
                break;
            case 1148: visible = shown.direction; break;
            case 1152:
                widget = ColourButton(&dialog, effect);
                visible = shown.first_colour_group;
                break;
            case 1175:
                widget = Picture(&dialog, skins / images::kMultiColourOff);
                visible = shown.first_colour_group;
                break;
            case 1151:
            case 1176: visible = shown.first_colour_group; break;
            case 1155:
                widget = ColourButton(&dialog, effect);
                visible = shown.second_colour_group;
                break;
            case 1156:
                widget = Picture(&dialog, skins / images::kMultiColourOn);
                visible = shown.second_colour_group;
                break;
            case 1154:
            case 1173: visible = shown.second_colour_group; break;
            case 1194:
            case 1195:
            case 1196:
            case 1197: {
                // Ids 1194..1197 map to swatches 0..3. Only the first shows its chosen picture;
                // the others show the plain one.
                const int swatch = control.control_id - 1194;
                widget = Picture(&dialog, skins / (swatch == 0 ? images::kSwatches[swatch].chosen
                                                               : images::kSwatches[swatch].plain));
                visible = shown.swatches;
                break;
            }
            case 1198: {
                auto* presets = new QComboBox(&dialog);
                presets->setEditable(true);
                // Ten preset names come from MODENAME keys 0..9 of this file in the Skins folder,
                // with "0" wherever a key is missing.
                const CIniFile factory(skins / "UserDengColor_3.userd");
                for (int n = 0; n < 10; ++n) presets->addItem(Q(factory.GetString("MODENAME", std::to_string(n), "0")));
                widget = presets;
                visible = shown.user_mode;
                break;
            }
            case 1160:
                widget = ColourButton(&dialog, QColor(0xFF, 0x8C, 0x1A));
                visible = shown.user_mode;
                break;
            case 1162:
                widget = ColourButton(&dialog, QColor(0x30, 0x60, 0xFF));
                visible = shown.user_mode;
                break;
            case 1164:
                widget = Picture(&dialog, skins / images::kToolDown[0]);
                visible = shown.user_mode;
                break;
            case 1165:
                widget = Picture(&dialog, skins / images::kToolUp[1]);
                visible = shown.user_mode;
                break;
            case 1159:
            case 1161:
            case 1163: visible = shown.user_mode; break;
            case 1207:
            case 1208:
            case 1209: {
                static const char* values[] = {"46", "197", "255"};
                widget = new QLineEdit(QString::fromLatin1(values[control.control_id - 1207]), &dialog);
                break;
            }
            case 1210: widget = StaticText(&dialog, QStringLiteral("R:")); break;
            case 1211: widget = StaticText(&dialog, QStringLiteral("G:")); break;
            case 1212: widget = StaticText(&dialog, QStringLiteral("B:")); break;
            case 1177: widget = Picture(&dialog, skins / images::ProgressFrame(3)); break;  // shown for review
            default: break;
        }
        // Covers every id that created no widget, so each panel key is added as a control.
        if (!widget) {
            const std::optional<std::string> label =
                control.label_key.empty() ? std::nullopt
                                          : dialog.SkinFile().PanelLabel(control.label_key, dialog.Language());
            widget = StaticText(&dialog, Q(label.value_or("")));
        }
        dialog.AddControl(key, widget);
        // never_shown hides a control even when the mode would show it.
        widget->setVisible(visible && !control.never_shown);
    }
    // The direction controls move with the mode.
    if (info && *info->direction_place_suffix) {
        for (const char* key : {"CONTROL_BLFXStatic", "CONTROL_BLFXLStaPic", "CONTROL_BLFXRStaPic"}) {
            ReadSkinPosition(*dialog.Control(key), dialog.SkinFile(), skin::kSectionButtons,
                             std::string(key) + info->direction_place_suffix);
        }
    }
}

}  // namespace

// If OnInitDialog fails, the dialog is returned with no controls. The five main surfaces are
// rendered once, and set_of combines four of them into the set a button kind asks for.
std::unique_ptr<SkinPreviewDialog> MainWindow(const std::filesystem::path& program_folder, int lighting_mode) {
    namespace images = skin::main_images;
    auto dialog = std::make_unique<SkinPreviewDialog>(skin::SkinDialog::kMain, program_folder);
    if (!dialog->OnInitDialog()) return dialog;
    const QImage* normal = dialog->Surface(images::kNormal);
    const QImage* over = dialog->Surface(images::kOver);
    const QImage* down = dialog->Surface(images::kDown);
    const QImage* disable = dialog->Surface(images::kDisable);
    const QImage* arrow = dialog->Surface(images::kArrow);
    const auto set_of = [&](skin::MainImageSet set) { return MainImageSetOf(set, normal, over, down, disable); };

    for (const skin::MainButtonKey& button : skin::kMainButtonKeys) {
        const std::string key(button.key);
        // The two arrows take their picture from the arrow surface at a frame in the arrow-frames
        // section. They are not recorded, so Button returns null for their keys.
        if (key == "LEFT_ARROW" || key == "RIGHT_ARROW") {
            auto* arrow_button = new CPngButton(dialog.get(), button.control_id);
            const char* frame = key == "LEFT_ARROW" ? "DOWN_ARROW_LEFT1" : "DOWN_ARROW_RIGHT1";
            ReadSkinButtonAt(*arrow_button, dialog->SkinFile(), skin::kSectionButtons, key, skin::kSectionArrowFrames,
                             frame, arrow);
            continue;
        }
        dialog->AddButton(key, set_of(button.images), button.control_id);
    }
    // Template: the flip area is disabled; the version label too.
    dialog->Button("FLIP_0")->setEnabled(false);
    // Layout keys, G keys and the second Enter key all use the toggle set, with control ids taken
    // from the key tables.
    for (int q = 0; q < kLayoutKeyCount; ++q) {
        dialog->AddButton(KeySkinKey(q), set_of(skin::MainImageSet::kToggle), kKeyPositions[q].control_id);
    }
    for (int j = 0; j < kGKeyCount; ++j) {
        dialog->AddButton(GKeySkinKey(j), set_of(skin::MainImageSet::kToggle), kGKeyControlIds[j]);
    }
    dialog->AddButton(std::string(skin::kSecondEnterKey), set_of(skin::MainImageSet::kToggle), kSecondEnterControlId);

    // Captions as the main window dresses them.
    // clang-format off
    const std::pair<const char*, const char*> captions[] = {
        {"FUNC_PROFILE1", "PROFILE_1"}, {"FUNC_PROFILE2", "PROFILE_2"},   {"FUNC_PROFILE3", "PROFILE_3"},
        {"FUNC_MACRO", "PROFILE_MACRO"}, {"FUNC_DEFAULT", "PROFILE_DEFAULT"}, {"CONTROL_OK", "PROFILE_OK"},
        {"CONTROL_CANCEL", "PROFILE_CANCLE"}, {"CONTROL2_APPLY", "PROFILE_APPLY"}};
    // Each caption's text is looked up in the language file under its text key.
    for (const auto& [key, text_key] : captions) {
        DressCaption(dialog->Button(key), dialog->Text(text_key), 9, "Tahoma", kCaptionWhite, kCentred);
    }
    // The switch and profiles buttons use a larger Arial caption in grey. The profiles caption is
    // turned by SetTextAngle and placed left-bottom.
    DressCaption(dialog->Button("FUNC_SWITCH"), dialog->Text("MAIN_SWITCH_FUNCTION_TEXT"), 10, "Arial", kCaptionGrey,
                 kCentred);
    DressCaption(dialog->Button("FUNC_PROFILES"), "Profile 1", 10, "Arial", kCaptionGrey, kLeftBottom);
    dialog->Button("FUNC_PROFILES")->SetTextAngle(268, true);
    DressCaption(dialog->Button("PELMAR_VER"), dialog->Text("MAIN_BUTTON_PELMAR_VER"), 8, "Verdana", kCaptionGrey,
                 kLeftCentred);
    dialog->Button("PELMAR_VER")->setEnabled(false);

    // A plausible moment: profile 1 active, 1000 reports per second, nothing to
    // apply, num lock on, a few keys assigned.
    dialog->Button("FUNC_PROFILE1")->SetChecked(true, false);
    dialog->Button("FUNC_REPORT4")->SetChecked(true, false);
    dialog->Button("CONTROL2_APPLY")->setEnabled(false);
    dialog->Button("LOCK_NUM")->SetChecked(true, false);
    for (const char* key : {"KEY_011", "KEY_01E", "KEY_01F", "KEY_020", "FUNC_G1", "FUNC_G9"}) {
        dialog->Button(key)->SetChecked(true, false);
    }
    // The lighting panel is built last, after all main buttons have been added.
    BuildLightingPanel(*dialog, lighting_mode);
    return dialog;
}

std::unique_ptr<SkinPreviewDialog> KeyAssignment(const std::filesystem::path& program_folder, Page page) {
    namespace images = skin::composite_images;
    auto dialog = std::make_unique<SkinPreviewDialog>(skin::SkinDialog::kComposite, program_folder);
    if (!dialog->OnInitDialog()) return dialog;
    // The disabled picture falls back to normal when a page has none. The last slot is the down
    // picture only when checked_is_down; otherwise it repeats normal.
    const auto set_of = [&](const images::PageSet& files, bool checked_is_down) -> SkinImageSet {
        const QImage* normal = dialog->Surface(files.normal);
        const QImage* down = dialog->Surface(files.down);
        const QImage* disabled = files.disable.empty() ? normal : dialog->Surface(files.disable);
        return {normal, dialog->Surface(files.over), down, disabled, checked_is_down ? down : normal};
    };
    // clang-format on
    const bool macro_only = page == Page::kMacroOnly;
    const images::PageSet& page_files = page == Page::kKey         ? images::kKey
                                        : page == Page::kMacro     ? images::kMacro
                                        : page == Page::kMacroOnly ? images::kMacroOnly
                                        : page == Page::kMedia     ? images::kMedia
                                                                   : images::kFunction;
    // The page background first: the page's controls lie over it.
    dialog->AddButton("CONTROL_MASK", set_of(page_files, false), 1033)->SetChecked(true, false);
    // Tabs show their down picture when checked. Blocked tabs on the macro-only page take the
    // macro-only page's pictures.
    const SkinImageSet tabs = set_of(images::kKey, true);
    const SkinImageSet tabs_macro_only = set_of(images::kMacroOnly, true);
    const struct {
        const char* key;
        int id;
        const char* text;
        Page page;
    } tab_list[] = {{"CONTROL_KEY", 1028, "SINGLE_KEY", Page::kKey},
                    {"CONTROL_MACRO", 1029, "MACRO_SETTING", Page::kMacro},
                    {"CONTROL_MEDIA", 1030, "MULTI_MEDIA", Page::kMedia},
                    {"CONTROL_FUNCTION", 1031, "FUNCTION_KEY", Page::kFunction}};
    for (const auto& tab : tab_list) {
        // On the macro-only page every tab but Macro is disabled and left without a caption.
        const bool blocked = macro_only && tab.page != Page::kMacro;
        CPngButton* button = dialog->AddButton(tab.key, blocked ? tabs_macro_only : tabs, tab.id);
        if (blocked) {
            button->setEnabled(false);
        } else {
            DressCaption(button, dialog->Text(tab.text), 9, "Tahoma", kCaptionWhite, kCentred);
        }
        // The tab of the shown page is checked. On the macro-only page that is the Macro tab.
        button->SetChecked(tab.page == page || (macro_only && tab.page == Page::kMacro), false);
    }
    // Clear is the one control of this row that is blocked on the macro-only page, where it is
    // disabled and takes the macro-only pictures.
    for (const auto& [key, id] : {std::pair{"CONTROL_TITLE", 1131}, {"CONTROL_OSK", 1132}, {"CONTROL_CLEAR", 1032}}) {
        CPngButton* button =
            dialog->AddButton(key, macro_only && id == 1032 ? tabs_macro_only : set_of(images::kKey, false), id);
        if (macro_only && id == 1032) button->setEnabled(false);
    }
    DressCaption(dialog->AddButton("CONTROL_OK", set_of(images::kKey, false), 1), dialog->Text("MACRO_OK"), 9, "Tahoma",
                 kCaptionWhite, kCentred);
    DressCaption(dialog->AddButton("CONTROL_CANCEL", set_of(images::kKey, false), 2), dialog->Text("MACRO_CANCLE"), 9,
                 "Tahoma", kCaptionWhite, kCentred);
    // Apply takes the macro page's pictures, the only set of the dialog's first
    // row with a disabled picture (Apply is disabled until something changes).
    dialog->AddButton("CONTROL2_APPLY", set_of(images::kMacro, false), 1015)->setEnabled(false);

    // The macro controls belong to both macro pages.
    const bool on_macro = page == Page::kMacro || macro_only;
    const SkinImageSet macro_set = set_of(images::kMacro, false);
    std::vector<QWidget*> macro_controls;
    macro_controls.push_back(dialog->AddButton("FUNC_MACRO_ADD", macro_set, 1017));
    macro_controls.push_back(dialog->AddButton("FUNC_MACRO_DELETE", macro_set, 1018));
    const struct {
        const char* key;
        int id;
        const char* text;
        int points;
    } actions[] = {{"FUNC_MACRO_RECORD", 1020, "A_RECORD", 9},
                   {"FUNC_MACRO_DELETE2", 1021, "A_DELETE", 9},
                   {"FUNC_MACRO_CLEAR", 1022, "A_CLEAR", 9},
                   {"FUNC_MACRO_UP_TOP", 1023, "A_TOP", 9},
                   {"FUNC_MACRO_UP", 1024, "A_UP", 9},
                   {"FUNC_MACRO_DOWN", 1025, "A_DOWN", 9},
                   {"FUNC_MACRO_DOWN_BOTTOM", 1026, "A_BOTTOM", 8}};
    for (const auto& action : actions) {
        CPngButton* button = dialog->AddButton(action.key, macro_set, action.id);
        DressCaption(button, dialog->Text(action.text), action.points, "Tahoma", kCaptionWhite, kCentred);
        macro_controls.push_back(button);
    }

    // Each prompt label is added as a control and returned, so its visibility can be set once
    // every control exists.
    const auto text = [&](const char* key, const char* text_key) {
        QLabel* label = StaticText(dialog.get(), Q(dialog->Text(text_key)));
        dialog->AddControl(key, label);
        return label;
    };
    text("KEY_SETTING", macro_only ? "MACRO_EDIT_TISHI" : "KEY_SETTING_TISHI");
    QLabel* key_prompt = text("TISHI_SINGLE_STATIC", "SINGLE_STATIC");
    QLabel* media_prompt = text("MEDIA_SETTING_TISHI", "MEDIA_EDIT_TISHI");
    QLabel* function_prompt = text("FUNCTION_KEY_SETTING_TISHI", "FUNCTION_TISHI");
    macro_controls.push_back(text("MARCO_NAME_SETTING", "MACRO_NAME_SETTING"));
    macro_controls.push_back(text("FUNC_MACRO_RECORD_DELAY2", "RECORD_DELAY"));
    macro_controls.push_back(text("FUNC_MACRO_CYCLES_PROMPT", "MACRO_CYCLES"));

    auto* key_input = new QLineEdit(QStringLiteral("Caps Lock"), dialog.get());
    key_input->setReadOnly(true);
    dialog->AddControl("FUNC_KEY_INPUT", key_input);
    auto* media = new QListWidget(dialog.get());
    // The media list takes every text key starting with MEDIA_, in the order TextKeys gives them.
    // Row 1, the second entry, is selected.
    for (const TextKeyInfo& info : TextKeys()) {
        if (info.key.starts_with("MEDIA_")) media->addItem(Q(dialog->Text(info.key)));
    }
    media->setCurrentRow(1);
    dialog->AddControl("FUNC_MEDIA_SELECT", media);
    auto* functions = new QListWidget(dialog.get());
    // Eleven function descriptions, FUNC_KEY_DESC1..11. Row 4, the fifth, is selected.
    for (int n = 1; n <= 11; ++n) functions->addItem(Q(dialog->Text("FUNC_KEY_DESC" + std::to_string(n))));
    functions->setCurrentRow(4);
    dialog->AddControl("FUNC_FUNCTION_SELECT", functions);
    auto* macros = new QComboBox(dialog.get());
    macros->setEditable(true);
    macros->addItems({QStringLiteral("Macro1"), QStringLiteral("Macro2")});
    dialog->AddControl("FUNC_MACRO_LIST", macros);
    macro_controls.push_back(macros);
    auto* action_list = new QTreeWidget(dialog.get());
    action_list->setRootIsDecorated(false);
    action_list->setHeaderLabels({Q(dialog->Text("MACRO_KEYS_TISHI")), Q(dialog->Text("MACRO_ACTION_TISHI")),
                                  Q(dialog->Text("MACRO_DELAY_MS"))});
    for (const auto& [column, width] : {std::pair{0, 50}, {1, 50}, {2, 70}}) action_list->setColumnWidth(column, width);
    // Sample macro: Ctrl down, C down, Ctrl down, each after 30 ms, then C up after 50 ms.
    for (const char* key : {"Ctrl", "C", "Ctrl"}) {
        action_list->addTopLevelItem(
            new QTreeWidgetItem({QString::fromLatin1(key), QStringLiteral("↓"), QStringLiteral("30")}));
    }
    action_list->addTopLevelItem(
        new QTreeWidgetItem({QStringLiteral("C"), QStringLiteral("  ↑"), QStringLiteral("50")}));
    dialog->AddControl("FUNC_MACRO_LIST2", action_list);
    macro_controls.push_back(action_list);
    auto* record_delay = new QCheckBox(dialog.get());
    record_delay->setChecked(true);
    dialog->AddControl("FUNC_MACRO_RECORD_DELAY", record_delay);
    macro_controls.push_back(record_delay);
    auto* cycles = new QLineEdit(QStringLiteral("1"), dialog.get());
    dialog->AddControl("FUNC_MACRO_CYCLES", cycles);
    macro_controls.push_back(cycles);

    // Visibility is set only after every control is created. On the macro-only page the key, media
    // and function prompts and inputs all stay hidden.
    for (QWidget* control : macro_controls) control->setVisible(on_macro);
    key_prompt->setVisible(page == Page::kKey);
    key_input->setVisible(page == Page::kKey);
    media_prompt->setVisible(page == Page::kMedia);
    media->setVisible(page == Page::kMedia);
    function_prompt->setVisible(page == Page::kFunction);
    functions->setVisible(page == Page::kFunction);
    return dialog;
}

// Profile buttons use one set in which the down picture also serves as disabled and checked. Only
// controls placed as buttons are added. The program list shows three identical sample rows with
// the first one checked.
std::unique_ptr<SkinPreviewDialog> ProfileDialog(const std::filesystem::path& program_folder) {
    namespace images = skin::profile_images;
    auto dialog = std::make_unique<SkinPreviewDialog>(skin::SkinDialog::kProfile, program_folder);
    if (!dialog->OnInitDialog()) return dialog;
    const QImage* normal = dialog->Surface(images::kNormal);
    const QImage* down = dialog->Surface(images::kDown);
    const SkinImageSet set{normal, dialog->Surface(images::kOver), down, down, normal};
    for (const skin::DialogControlKey& control : skin::kProfileKeys) {
        if (control.placement == skin::Placement::kButton)
            dialog->AddButton(std::string(control.key), set, control.control_id);
    }
    dialog->Button("CONTROL2_APPLY")->setEnabled(false);
    auto* list = new QTreeWidget(dialog.get());
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("激活"), QStringLiteral("名称"), QStringLiteral("路径")});
    for (const auto& [column, width] : {std::pair{0, 60}, {1, 120}, {2, 230}}) list->setColumnWidth(column, width);
    const QString folder = QStringLiteral("/home/user/Documents/Gaming Keyboard/");
    for (int row = 0; row < 3; ++row) {
        auto* item = new QTreeWidgetItem({QString(), QStringLiteral("$Profile0"), folder});
        item->setCheckState(0, row == 0 ? Qt::Checked : Qt::Unchecked);
        list->addTopLevelItem(item);
    }
    dialog->AddControl("PROGRAM_LIST", list);
    return dialog;
}

// Update buttons show the hover picture for down, disabled and checked. The path label shows the
// updater under the Package folder. The combo box is added only to take its place from the skin,
// then hidden.
std::unique_ptr<SkinPreviewDialog> UpdateDialog(const std::filesystem::path& program_folder) {
    namespace images = skin::update_images;
    auto dialog = std::make_unique<SkinPreviewDialog>(skin::SkinDialog::kUpdate, program_folder);
    if (!dialog->OnInitDialog()) return dialog;
    const QImage* normal = dialog->Surface(images::kNormal);
    const QImage* over = dialog->Surface(images::kOver);
    const SkinImageSet set{normal, over, over, over, over};
    for (const skin::DialogControlKey& control : skin::kUpdateKeys) {
        if (control.placement == skin::Placement::kButton)
            dialog->AddButton(std::string(control.key), set, control.control_id);
    }
    QLabel* path =
        StaticText(dialog.get(), QString::fromStdString((program_folder / "Package" / "KbUpdate.exe").string()));
    path->setIndent(8);
    dialog->AddControl("CONTROL_UPStatic", path);
    auto* hidden = new QComboBox(dialog.get());
    dialog->AddControl("CONTROL_UPCombox", hidden);
    hidden->hide();
    return dialog;
}

}  // namespace quovex::gui::preview
