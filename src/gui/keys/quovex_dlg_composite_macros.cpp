// The macro page of the key assignment dialog: the macro list, the action
// list with its editing buttons, the repeat count, the recorder and the
// macro memory meter.
#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>

#include "core/base/text_format.h"
#include "core/macros/macro_editing.h"
#include "core/macros/macro_memory.h"
#include "core/model/key_tables.h"
#include "gui/keys/action_list_delegate.h"
#include "gui/keys/quovex_dlg_composite.h"
#include "gui/macros/macro_memory_meter.h"
#include "gui/widgets/field_combo_box.h"

namespace quovex::gui {
namespace {

// Grey foreground given to the key and state cells of the action list; the delay cell keeps the
// table's default colour.
const QColor kGreyText(0x9A, 0xA0, 0xAA);

// Turns a macro's stored UTF-16 name into a QString for the macro list.
QString NameOf(const MacroRecord& macro) { return QString::fromStdU16String(std::u16string(MacroName(macro))); }

}  // namespace

// filling_ is set only while the combo box index changes, so MacroSelectionChanged returns early
// instead of storing and reloading in between. current_macro_ is assigned afterwards, and the
// action list is then rebuilt from the newly selected macro.
void Quovex_DlgComposite::SelectMacro(std::optional<size_t> index) {
    filling_ = true;
    macro_list_->setCurrentIndex(index ? static_cast<int>(*index) : -1);
    filling_ = false;
    current_macro_ = index;
    ShowMacroActions();
}

// Writes the edited action rows and the repeat count back into the selected macro. It does nothing
// when no macro is selected or the index is past the end. Every editing method calls this after
// changing rows_, so rows_ and the record stay in step.
void Quovex_DlgComposite::StoreCurrentMacro() {
    if (!current_macro_ || *current_macro_ >= macros_.size()) return;
    MacroRecord& macro = macros_[*current_macro_];
    macro.repeat_count = static_cast<uint8_t>(RepeatCountFromText(repeat_count_->text().toStdString()));
    macro.action_count = static_cast<uint16_t>(rows_.size());
    // The copy relies on rows_ never holding more actions than macro.actions can take;
    // action_count tells how many of them are valid.
    std::copy(rows_.begin(), rows_.end(), macro.actions.begin());
}

// Rebuilds rows_ and the table from the selected macro. With no selection the table empties, and
// the repeat count box keeps whatever text it had.
void Quovex_DlgComposite::ShowMacroActions() {
    rows_.clear();
    if (current_macro_ && *current_macro_ < macros_.size()) {
        const MacroRecord& macro = macros_[*current_macro_];
        const auto actions = MacroActions(macro);
        rows_.assign(actions.begin(), actions.end());
        // The box shows the stored count pulled into kMinRepeatCount..kMaxRepeatCount, so a stored
        // value outside the range shows as the nearer bound.
        repeat_count_->setText(QString::number(std::clamp<int>(macro.repeat_count, kMinRepeatCount, kMaxRepeatCount)));
    }
    action_list_->setRowCount(static_cast<int>(rows_.size()));
    for (size_t row = 0; row < rows_.size(); ++row) ShowActionRow(static_cast<int>(row));
    // The seven action buttons work on the current macro only.
    for (int id = composite::kRecord; id <= composite::kActionBottom; ++id)
        buttons_.at(id)->setEnabled(current_macro_.has_value());
    // The meter is updated here too, so every selection change refreshes it.
    UpdateMeter();
}

// Fills the three cells of one row from rows_. Cells that already exist are reused; new ones are
// handed to the table. Each cell carries its number under kValueRole beside its text, for the
// delegate's editors.
void Quovex_DlgComposite::ShowActionRow(int row) {
    const MacroAction& action = rows_.at(static_cast<size_t>(row));
    const auto cell = [this, row](int column, const QString& text, int value, bool grey) {
        auto* item = action_list_->item(row, column);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            action_list_->setItem(row, column, item);
        }
        item->setText(text);
        item->setData(ActionListDelegate::kValueRole, value);
        if (grey) item->setForeground(kGreyText);
    };
    // A key with no list position (a negative result) is given position 0 as its editor value.
    cell(0, QString::fromStdString(KeyName(action.key, services_.texts)),
         std::max(0, ListPositionFromKeyCode(action.key)), true);
    cell(1, QString::fromUtf8(action.state == kMacroRelease ? kReleaseText : kPressText), action.state, true);
    cell(2, QString::number(action.delay_ms), static_cast<int>(action.delay_ms), false);
}

// Any change made by the user saves the macro being left before switching. An index of -1 means
// nothing is selected.
void Quovex_DlgComposite::MacroSelectionChanged(int index) {
    if (filling_) return;
    StoreCurrentMacro();
    current_macro_ = index >= 0 ? std::optional<size_t>(static_cast<size_t>(index)) : std::nullopt;
    ShowMacroActions();
}

void Quovex_DlgComposite::MacroNameEdited(const QString& text) {
    // With macros present but none selected, typing is ignored. Otherwise the selected macro is
    // renamed, and its list entry is refreshed under filling_ so that no selection change is
    // handled.
    if (!macros_.empty()) {
        if (!current_macro_) return;
        SetMacroName(macros_[*current_macro_], text.toStdU16String());
        filling_ = true;
        macro_list_->setItemText(static_cast<int>(*current_macro_), NameOf(macros_[*current_macro_]));
        filling_ = false;
    } else {
        // Typing a name into the empty list makes a macro of that name.
        MacroRecord& macro = macros_.emplace_back();
        SetMacroName(macro, text.toStdU16String());
        macro.repeat_count = 1;
        macro.new_mark = 1;
        // The id is chosen from the macros before the new record, so the just-added, still unset
        // record takes no part.
        macro.id = static_cast<uint16_t>(NewMacroId(std::span<const MacroRecord>(macros_.data(), macros_.size() - 1)));
        filling_ = true;
        macro_list_->addItem(NameOf(macro));
        filling_ = false;
        SelectMacro(macros_.size() - 1);
        // The typed text is put back into the edit line, because selecting the new entry shows the
        // stored name, which may differ.
        macro_list_->lineEdit()->setText(text);
    }
    SetApplyEnabled(true);
    UpdateMeter();
}

void Quovex_DlgComposite::AddMacro() {
    // At kMaxMacros macros a message is shown and nothing is added.
    if (macros_.size() >= static_cast<size_t>(kMaxMacros)) {
        ShowTextMessage(services_.prompter, services_.texts, "MACRO_ERR_MAX", int64_t{kMaxMacros});
        return;
    }
    // The current macro is saved first, because SelectMacro below switches without saving.
    StoreCurrentMacro();
    std::vector<std::u16string> names;
    // The new name is derived from the names the list shows now, the localised prefix and
    // name_counter_.
    for (int i = 0; i < macro_list_->count(); ++i) names.push_back(macro_list_->itemText(i).toStdU16String());
    const std::string prefix = services_.texts.Text("MACRO_NEW_PREFIX");
    const std::u16string name = NextMacroName(names, QString::fromStdString(prefix).toStdU16String(), name_counter_);
    // The id is taken before emplace_back, so the new record is not among the macros it is chosen
    // against.
    const int id = NewMacroId(macros_);
    MacroRecord& macro = macros_.emplace_back();
    SetMacroName(macro, name);
    macro.repeat_count = 1;
    macro.new_mark = 1;
    macro.id = static_cast<uint16_t>(id);
    filling_ = true;
    macro_list_->addItem(NameOf(macro));
    filling_ = false;
    SelectMacro(macros_.size() - 1);
    SetApplyEnabled(true);
}

void Quovex_DlgComposite::DeleteMacro() {
    if (!current_macro_) return;
    StoreCurrentMacro();
    const size_t index = *current_macro_;
    // Deletion goes on only when MacroInUse returns true; otherwise the macro and the list stay as
    // they were.
    if (!MacroInUse(services_.working, macros_[index], services_.prompter, services_.texts)) return;
    macros_.erase(macros_.begin() + static_cast<std::ptrdiff_t>(index));
    filling_ = true;
    macro_list_->removeItem(static_cast<int>(index));
    filling_ = false;
    // The old index no longer names a live macro, so it is dropped before the next selection is
    // made.
    current_macro_.reset();
    if (macros_.empty()) {
        SelectMacro(std::nullopt);
        macro_list_->lineEdit()->clear();
    } else {
        // The neighbour above becomes current. For example, deleting index 2 selects 1, and
        // deleting 0 selects the macro that has moved into 0.
        SelectMacro(index == 0 ? 0 : index - 1);
    }
    SetApplyEnabled(true);
}

void Quovex_DlgComposite::RepeatCountEdited(const QString& text) {
    const int count = RepeatCountFromText(text.toStdString());
    // Text that is not the plain decimal form of the count it parses to is replaced by that count,
    // so the box and the stored value agree.
    if (text != QString::number(count)) repeat_count_->setText(QString::number(count));
    StoreCurrentMacro();
    SetApplyEnabled(true);
}

// Starts recording into the selected macro, or stops it. Recording cannot start without a selected
// macro.
void Quovex_DlgComposite::ToggleRecording() {
    CPngButton& button = *buttons_.at(composite::kRecord);
    if (!recorder_.Recording()) {
        if (!current_macro_) return;
        capture_.Stop();
        button.setText(QString::fromStdString(services_.texts.Text("MACRO_ACTION_STOP_RECORD")));
        button.SetChecked(true, true);
        // While recording, macro add, delete and the macro list are disabled, so the target macro
        // cannot change under the recorder.
        for (const int id : {composite::kMacroAdd, composite::kMacroDelete, composite::kMacroList})
            Control(id)->setEnabled(false);
        // The recorder is handed a callback, so that it can end recording itself through
        // StopRecording.
        recorder_.Start(*this, [this] { StopRecording(); });
    } else {
        StopRecording();
    }
}

// The recorder is stopped on every call. The button's checked state marks that the button and
// controls still need restoring, so a second call, from the callback or a click, changes nothing
// more.
void Quovex_DlgComposite::StopRecording() {
    recorder_.Stop();
    CPngButton& button = *buttons_.at(composite::kRecord);
    if (!button.Checked()) return;
    button.setText(QString::fromStdString(services_.texts.Text("MACRO_ACTION_RECORD")));
    button.SetChecked(false, true);
    for (const int id : {composite::kMacroAdd, composite::kMacroDelete, composite::kMacroList})
        Control(id)->setEnabled(true);
}

void Quovex_DlgComposite::AddRecordedAction(int64_t elapsed_ms, KeyCode key, uint16_t state) {
    if (!current_macro_) return;
    // The delay comes from RecordedDelay with the record-delay setting and the time elapsed since
    // the previous event.
    const MacroAction action{RecordedDelay(record_delay_, elapsed_ms), key, state};
    // The position is derived from the selected row. Selecting the new row below makes it the
    // reference point for the next recorded event.
    const std::optional<size_t> row = InsertMacroAction(rows_, SelectedRow(), action, false);
    if (!row) return;  // 2000 rows: further events are swallowed
    action_list_->insertRow(static_cast<int>(*row));
    if (*row > 0) ShowActionRow(static_cast<int>(*row) - 1);
    ShowActionRow(static_cast<int>(*row));
    SelectRow(*row);
    StoreCurrentMacro();
    SetApplyEnabled(true);
    UpdateMeter();
}

// Only the first selection range counts; its top row is returned.
std::optional<size_t> Quovex_DlgComposite::SelectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = action_list_->selectedRanges();
    if (ranges.isEmpty()) return std::nullopt;
    return static_cast<size_t>(ranges.front().topRow());
}

// Makes row the only selected row, with its first cell current, and scrolls it into view.
void Quovex_DlgComposite::SelectRow(size_t row) {
    action_list_->clearSelection();
    action_list_->setCurrentCell(static_cast<int>(row), 0);
    action_list_->selectRow(static_cast<int>(row));
    action_list_->scrollToItem(action_list_->item(static_cast<int>(row), 0));
}

// Applies a value from the action list's editors. Column 0 is a key list position, column 1 is 0
// for press and any other value for release, and any other column is the delay. Rows out of range
// are ignored.
void Quovex_DlgComposite::EditActionRow(int row, int column, uint64_t value) {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    MacroAction& action = rows_[static_cast<size_t>(row)];
    if (column == 0) {
        const KeyCode key =
            KeyCodeFromListPosition(static_cast<int>(std::min<uint64_t>(value, kListPositionCount - 1)));
        // An unchanged key, or a position that yields key 0, leaves the row untouched and Apply
        // not enabled.
        if (key == action.key || key == 0) return;
        action.key = key;
    } else if (column == 1) {
        const auto state = static_cast<uint16_t>(value == 0 ? kMacroPress : kMacroRelease);
        if (state == action.state) return;
        action.state = state;
    } else {
        const DelayCheck check = CheckActionDelay(value);
        // When the delay is over the maximum, the message is shown, but check.delay_ms is still
        // stored.
        if (check.over_maximum) {
            ShowTextMessage(services_.prompter, services_.texts, "MACRO_ACTION_ERR_DELAY_MAX",
                            int64_t{kMaxMacroDelayMs});
        }
        action.delay_ms = check.delay_ms;
    }
    ShowActionRow(row);
    StoreCurrentMacro();
    SetApplyEnabled(true);
}

void Quovex_DlgComposite::DeleteAction() {
    const std::optional<size_t> row = SelectedRow();
    // Only a selected row that is inside rows_ is deleted.
    if (!row || *row >= rows_.size()) return;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(*row));
    action_list_->removeRow(static_cast<int>(*row));
    StoreCurrentMacro();
    SetApplyEnabled(true);
    UpdateMeter();
}

void Quovex_DlgComposite::ClearActions() {
    if (rows_.empty()) return;
    // The rows are cleared only after the user confirms; an empty list asks nothing.
    if (!AskTextYesNo(services_.prompter, services_.texts, "MACRO_ACTION_CLEAR_CONFIRM")) return;
    rows_.clear();
    action_list_->setRowCount(0);
    StoreCurrentMacro();
    SetApplyEnabled(true);
    UpdateMeter();
}

// Moves the selected action to the top, one up, one down, or, for any other id, to the bottom. Up
// at row 0 and down at the last row leave it in place.
void Quovex_DlgComposite::MoveAction(int control_id) {
    const std::optional<size_t> selected = SelectedRow();
    if (!selected || *selected >= rows_.size()) return;
    const size_t from = *selected;
    const size_t last = rows_.size() - 1;
    size_t to = from;
    switch (control_id) {
        case composite::kActionTop: to = 0; break;
        case composite::kActionUp: to = from == 0 ? 0 : from - 1; break;
        case composite::kActionDown: to = std::min(last, from + 1); break;
        default: to = last; break;
    }
    const MacroAction moved = rows_[from];
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), moved);
    // Every row between the old and new places has shifted, so all of them are redrawn. For
    // example, moving row 3 to the top redraws rows 0..3.
    for (size_t row = std::min(from, to); row <= std::max(from, to); ++row) ShowActionRow(static_cast<int>(row));
    SelectRow(to);
    action_list_->setFocus();
    StoreCurrentMacro();
    SetApplyEnabled(true);
}

void Quovex_DlgComposite::RecordDelayClicked() {
    const std::string name = services_.texts.Text("MACRO_ACTION_RECORD_DELAY");
    // Flips the setting between 0 and 1. What WriteRecordDelay returns is kept as the setting, and
    // the check box follows it.
    record_delay_ = services_.settings.WriteRecordDelay(name, record_delay_ == 1 ? 0 : 1);
    record_delay_box_->setChecked(record_delay_ == 1);
}

void Quovex_DlgComposite::UpdateMeter() { meter_->SetUse(MacroMemoryUseOf(macros_, services_.macro_memory_size())); }

// Returns true when the macros fit the keyboard, or when the user chooses to go on after one of
// the two warnings. The meter is refreshed first, so the figures are current.
bool Quovex_DlgComposite::ConfirmMacroSpace() {
    UpdateMeter();
    const MacroMemoryUse& use = meter_->Use();
    if (use.space == MacroSpace::kNamesDropped) {
        return services_.prompter.AskYesNo("COMPOSITE_MACRO_NAMES_DROPPED",
                                           "The macros take " + std::to_string(use.sizes.with_names) +
                                               " bytes with their names, but the keyboard holds " +
                                               std::to_string(use.capacity) +
                                               ". Their names will not be stored in the keyboard.\nGo on?");
    }
    if (use.space == MacroSpace::kTooLarge) {
        return services_.prompter.AskYesNo("COMPOSITE_MACRO_TOO_LARGE",
                                           "The macros take " + std::to_string(use.sizes.without_names) +
                                               " bytes even without names, but the keyboard "
                                               "holds " +
                                               std::to_string(use.capacity) +
                                               ". The keyboard will refuse them until some are shortened or "
                                               "removed.\nGo on?");
    }
    // Any other space state passes without asking.
    return true;
}

}  // namespace quovex::gui
