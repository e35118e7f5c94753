/*
 * Builds the lighting panel's widgets from the panel control table. Each entry is sorted into a
 * kind, made as the matching widget with the skin palette, placed from the skin's buttons section,
 * and recorded in an id-to-widget map. Typed getters look a control up by id and cast it, giving
 * null when the id is absent or belongs to another widget class. Create must run before any
 * getter, EffectList or PresetList, since the two lists are null until then. Labels get their
 * texts later through SetLabels, and MoveTo repositions a control after it has been made.
 */
#include "gui/lighting/panel_controls.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <algorithm>

#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/preset_files.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_palette.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/field_combo_box.h"

namespace quovex::gui {

namespace {

namespace lc = lighting_control;

// The widget kind a table entry becomes in Create.
enum class ControlKind {
    kLabel,
    kPicture,           // shows a state, takes no clicks (the progress picture)
    kClickablePicture,  // the view switch, direction, multi-colour, swatch and tool pictures
    kEffectList,
    kPresetList,
    kSlider,
    kColourButton,
    kRgbBox,
    kReportRateButton,
    kNeverShown,
};

// True when id appears in the fixed id array.
template <size_t N>
bool OneOf(const std::array<int, N>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Order matters: a never-shown entry becomes a hidden widget whatever its id, and any id not
// matched below becomes a label.
ControlKind KindOf(const PanelControl& control) {
    const int id = control.id;
    if (control.shown_for == ShownFor::kNever) return ControlKind::kNeverShown;
    if (id == lc::kProgress) return ControlKind::kPicture;
    if (id == lc::kViewSwitch || id == lc::kDirectionFirst || id == lc::kDirectionSecond ||
        id == lc::kFirstGroupMultiColour || id == lc::kSecondGroupMultiColour || OneOf(lc::kSwatches, id) ||
        OneOf(lc::kTools, id)) {
        return ControlKind::kClickablePicture;
    }
    if (id == lc::kEffectList) return ControlKind::kEffectList;
    if (id == lc::kPresetList) return ControlKind::kPresetList;
    if (id == lc::kBrightnessSlider || id == lc::kSpeedSlider) return ControlKind::kSlider;
    if (id == lc::kFirstGroupColour || id == lc::kSecondGroupColour || id == lc::kPaintColour ||
        id == lc::kBaseColour) {
        return ControlKind::kColourButton;
    }
    if (OneOf(lc::kRgbBoxes, id)) return ControlKind::kRgbBox;
    if (OneOf(lc::kReportRateButtons, id)) return ControlKind::kReportRateButton;
    return ControlKind::kLabel;
}

// The skin key of a control that the panel's table lists without one (the
// controls that are kept hidden).
std::string_view SkinKeyOf(const PanelControl& control) {
    // A key given in the table wins. Otherwise the first entry of the skin's lighting panel keys
    // with the same id is used, and an empty key is returned when none matches.
    if (!control.position_key.empty()) return control.position_key;
    for (const skin::PanelControlKey& key : skin::kLightingPanelKeys) {
        if (key.control_id == control.id) return key.key;
    }
    return {};
}

// The fixed captions of the RGB boxes' labels.
QString RgbLabelText(int control_id) {
    // The text is picked by position in lc::kRgbLabels: the id at position 1 shows "G:". Ids not
    // in that list get an empty text, which SetLabels may fill.
    static constexpr std::array<const char*, 3> kTexts = {"R:", "G:", "B:"};
    const auto found = std::ranges::find(lc::kRgbLabels, control_id);
    return found == lc::kRgbLabels.end()
               ? QString()
               : QString::fromLatin1(kTexts[static_cast<size_t>(found - lc::kRgbLabels.begin())]);
}

// Edit boxes as dark fields with a thin edge that lights up in the accent
// colour under the mouse and with the focus, as the lists draw themselves.
QString EditBoxStyleSheet() {
    // The sheet is built from the skin palette at the time of the call; later palette changes do
    // not reach boxes already styled with it.
    const QPalette palette = SkinPalette();
    const auto colour = [&](QPalette::ColorRole role) { return palette.color(role).name(); };
    return QStringLiteral(
               "QLineEdit { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 1px 4px;"
               " selection-background-color: %4; selection-color: %5; }"
               "QLineEdit:hover, QLineEdit:focus { border-color: %6; }")
        .arg(colour(QPalette::Base), colour(QPalette::Text), colour(QPalette::Light), colour(QPalette::Highlight),
             colour(QPalette::HighlightedText), colour(QPalette::Link));
}

// Makes the effect list or the preset list; the window, as Qt parent, owns it.
QComboBox* MakeList(QWidget& window, int control_id, bool editable) {
    auto* list = new FieldComboBox(&window, control_id, editable);
    list->setPalette(SkinPalette());
    list->view()->setPalette(SkinPalette());
    // Shows up to twice kPresetsPerProfile entries before the popup scrolls.
    list->setMaxVisibleItems(kPresetsPerProfile * 2);
    if (editable) {
        // Typing renames the selected entry; it never adds one or completes to another.
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
        // Typed names are cut off at kPresetNameMaxCharacters.
        list->lineEdit()->setMaxLength(static_cast<int>(kPresetNameMaxCharacters));
    }
    return list;
}

}  // namespace

PanelControls::PanelControls(QWidget& window, const skin::SkinLayoutFile& skin) : window_(window), skin_(skin) {}

// Sets the geometry from the skin rect at position_key and records the control; a later entry with
// the same id replaces the earlier one in the map.
void PanelControls::Place(QWidget& control, int control_id, std::string_view position_key) {
    ReadSkinRect(control, skin_, skin::kSectionButtons, position_key);
    controls_[control_id] = &control;
}

// Every widget is parented to window_, which owns and deletes them; the map and vectors hold plain
// pointers only.
void PanelControls::Create(const SkinImageSet& report_rate_images) {
    for (const PanelControl& control : LightingPanelControls()) {
        const int id = control.id;
        const std::string_view key = SkinKeyOf(control);
        switch (KindOf(control)) {
            case ControlKind::kPicture:
            case ControlKind::kClickablePicture: {
                // Only the clickable kind passes true; the progress picture uses the same widget
                // class.
                auto* picture = new ClickablePicture(&window_, id, KindOf(control) == ControlKind::kClickablePicture);
                pictures_.push_back(picture);
                Place(*picture, id, key);
                break;
            }
            case ControlKind::kEffectList:
                effect_list_ = MakeList(window_, id, false);
                Place(*effect_list_, id, key);
                break;
            case ControlKind::kPresetList:
                preset_list_ = MakeList(window_, id, true);
                Place(*preset_list_, id, key);
                break;
            case ControlKind::kSlider: {
                auto* slider = new PictureSlider(&window_, id);
                // Both sliders take positions 0 to kHighestSliderPosition, the same range for
                // which PanelPictures loads one track picture per position.
                slider->SetRange(0, lc::kHighestSliderPosition);
                sliders_.push_back(slider);
                Place(*slider, id, key);
                break;
            }
            case ControlKind::kColourButton: {
                auto* button = new ColourButton(&window_, id);
                button->setPalette(SkinPalette());
                // The popup gets the skin palette on its own as well as the button.
                button->Popup().setPalette(SkinPalette());
                colour_buttons_.push_back(button);
                Place(*button, id, key);
                break;
            }
            case ControlKind::kRgbBox: {
                auto* box = new IntegerEdit(&window_, id, kRgbBoxDigits);
                box->setPalette(SkinPalette());
                box->setStyleSheet(EditBoxStyleSheet());
                rgb_boxes_.push_back(box);
                Place(*box, id, key);
                break;
            }
            case ControlKind::kReportRateButton: {
                auto* button = new CPngButton(&window_, id);
                // ReadSkinButton sets the rect and the images, so these buttons skip Place and are
                // recorded in the map directly.
                ReadSkinButton(*button, skin_, skin::kSectionButtons, key, report_rate_images);
                report_rate_buttons_.push_back(button);
                controls_[id] = button;
                break;
            }
            case ControlKind::kLabel: {
                // Labels other than the RGB ones start empty and get their text from SetLabels.
                auto* label = new QLabel(RgbLabelText(id), &window_);
                label->setPalette(SkinPalette());
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                Place(*label, id, key);
                break;
            }
            case ControlKind::kNeverShown: {
                // Never-shown entries still get a placed, hidden widget, so Control and the
                // visibility calls find a widget for their id.
                auto* hidden = new QWidget(&window_);
                Place(*hidden, id, key);
                hidden->hide();
                break;
            }
        }
    }
}

QWidget* PanelControls::Control(int control_id) const {
    const auto found = controls_.find(control_id);
    // Ids with no control give null, so every caller checks before use.
    return found == controls_.end() ? nullptr : found->second;
}

template <typename Widget>
Widget* PanelControls::Find(int control_id) const {
    // qobject_cast gives null when the control is of another class, so Slider called with a colour
    // button's id returns null.
    return qobject_cast<Widget*>(Control(control_id));
}

ClickablePicture* PanelControls::Picture(int control_id) const { return Find<ClickablePicture>(control_id); }
PictureSlider* PanelControls::Slider(int control_id) const { return Find<PictureSlider>(control_id); }
ColourButton* PanelControls::ColourButtonAt(int control_id) const { return Find<ColourButton>(control_id); }
IntegerEdit* PanelControls::RgbBox(int control_id) const { return Find<IntegerEdit>(control_id); }
CPngButton* PanelControls::ReportRateButton(int control_id) const { return Find<CPngButton>(control_id); }
QLabel* PanelControls::Label(int control_id) const { return Find<QLabel>(control_id); }

// Ids that are not labels are skipped, because Label returns null for them.
void PanelControls::SetLabels(const std::vector<PanelLabel>& labels) {
    for (const PanelLabel& label : labels) {
        if (QLabel* control = Label(label.control_id)) control->setText(QString::fromStdString(label.text));
    }
}

void PanelControls::MoveTo(int control_id, std::string_view position_key) {
    if (QWidget* control = Control(control_id)) {
        // Ids with no control are ignored.
        ReadSkinPosition(*control, skin_, skin::kSectionButtons, position_key);
    }
}

}  // namespace quovex::gui
