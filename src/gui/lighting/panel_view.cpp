/*
 * Implements the lighting panel view interface on the real widgets. Each call looks up its control
 * in PanelControls by id and does nothing when the id has no control of the expected class.
 * Pictures come from the loaded PanelPictures cache by file name. Key-button calls go to the
 * keyboard picture. The calls that paint over the keys also tell the preview, once SetPreview has
 * been called, that its record of drawn keys is out of date.
 */
#include "gui/lighting/panel_view.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace quovex::gui {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

PanelView::PanelView(PanelControls& controls, const PanelPictures& pictures, KeyboardPictureView& keys)
    : controls_(controls), pictures_(pictures), keys_(keys) {}

void PanelView::SetControlVisible(int control_id, bool visible) {
    if (QWidget* control = controls_.Control(control_id)) control->setVisible(visible);
}

void PanelView::SetPicture(int control_id, std::string_view picture_file) {
    if (ClickablePicture* picture = controls_.Picture(control_id)) {
        // The file name is passed along with the pixmap; a name that is not in the cache gives a
        // null pixmap.
        picture->SetPicture(pictures_.Get(picture_file), ToQString(picture_file));
    }
}

void PanelView::MoveControl(int control_id, std::string_view position_key) {
    controls_.MoveTo(control_id, position_key);
}

void PanelView::SetButtonChecked(int control_id, bool checked) {
    if (CPngButton* button = controls_.ReportRateButton(control_id)) button->SetChecked(checked, true);
}

void PanelView::SetColourButton(int control_id, Rgb colour) {
    if (ColourButton* button = controls_.ColourButtonAt(control_id)) {
        button->SetColour(QColor(colour.red, colour.green, colour.blue));
    }
}

void PanelView::SetSliderPosition(int slider_id, int position) {
    if (PictureSlider* slider = controls_.Slider(slider_id)) slider->SetPosition(position);
}

void PanelView::SetSliderTrack(int slider_id, std::string_view picture_file) {
    if (PictureSlider* slider = controls_.Slider(slider_id)) slider->SetTrackPicture(pictures_.Get(picture_file));
}

void PanelView::SetRgbBoxes(int red, int green, int blue) {
    const std::vector<IntegerEdit*>& boxes = controls_.RgbBoxes();
    const int values[] = {red, green, blue};
    // Boxes are filled in creation order, which follows the table; extra boxes or values are left
    // alone.
    for (size_t i = 0; i < boxes.size() && i < std::size(values); ++i) boxes[i]->SetValue(values[i]);
}

void PanelView::SetEffectList(std::span<const EffectListItem> items) {
    QComboBox& list = controls_.EffectList();
    const QSignalBlocker blocker(list);
    list.clear();
    // Each entry stores its mode id as item data; the list then ends with no selection until
    // SelectEffect picks one.
    for (const EffectListItem& item : items) list.addItem(QString::fromStdString(item.name), item.mode_id);
    list.setCurrentIndex(-1);
}

void PanelView::SelectEffect(int list_index) {
    QComboBox& list = controls_.EffectList();
    const QSignalBlocker blocker(list);
    // An out-of-range index clears the selection: 5 on a three-entry list gives -1.
    list.setCurrentIndex(list_index >= 0 && list_index < list.count() ? list_index : -1);
}

void PanelView::SetPresetList(std::span<const std::string> names) {
    QComboBox& list = controls_.PresetList();
    const QSignalBlocker blocker(list);
    // The editable list's line edit sends its own text signals, so it is blocked as well.
    const QSignalBlocker edit_blocker(list.lineEdit());
    list.clear();
    for (const std::string& name : names) list.addItem(QString::fromStdString(name));
    list.setCurrentIndex(-1);
}

void PanelView::SelectPresetEntry(int index) {
    QComboBox& list = controls_.PresetList();
    const QSignalBlocker blocker(list);
    const QSignalBlocker edit_blocker(list.lineEdit());
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1);
}

void PanelView::RenamePresetEntry(int index, std::string_view name) {
    QComboBox& list = controls_.PresetList();
    // An out-of-range index changes nothing.
    if (index < 0 || index >= list.count()) return;
    const QSignalBlocker blocker(list);
    QLineEdit* edit = list.lineEdit();
    const QSignalBlocker edit_blocker(edit);
    // The entry being typed into keeps the user's text and cursor as they are.
    const int cursor = edit->cursorPosition();
    const QString text = edit->text();
    // Changing the current entry's text also rewrites the line edit, which is why the text and
    // cursor saved above are put back.
    list.setItemText(index, ToQString(name));
    if (index == list.currentIndex()) {
        edit->setText(text);
        edit->setCursorPosition(cursor);
    }
}

void PanelView::ResetKeyButtons() {
    keys_.ResetKeyButtons();
    // The reset wiped the preview's frames, so its next frame redraws every key.
    if (preview_ != nullptr) preview_->KeysDrawnElsewhere();
}

void PanelView::RedrawKeyAssignments() { keys_.RedrawKeyAssignments(); }

void PanelView::SetKeyFrameColour(int control_id, Rgb colour) {
    keys_.SetKeyFrameColour(control_id, colour, true);
    // This colour may cover a preview frame, so the preview's next frame redraws every key.
    if (preview_ != nullptr) preview_->KeysDrawnElsewhere();
}

void PanelView::SetKeyLight(int control_id, const KeyLightLook& look) { keys_.SetKeyLight(control_id, look); }

void PanelView::SetKeyViewCaption(std::string_view caption) { keys_.SetKeyViewCaption(caption); }

void PanelView::EnableApply() { keys_.EnableApply(); }

// Before SetPreview is called there is no preview, and a restart does nothing.
void PanelView::RestartPreview() {
    if (preview_ != nullptr) preview_->RestartPreview();
}

}  // namespace quovex::gui
