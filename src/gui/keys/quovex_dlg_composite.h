// Quovex_DlgComposite: the key assignment dialog. It opens modally next to the
// key button that was clicked and shows four pages chosen by tab buttons: a
// single key (typed on the keyboard), a macro (the whole macro list with its
// actions, repeat count and recorder), a multimedia key and a shortcut
// function. It works on copies: Apply or OK writes the assignment and the
// macro list into the working profile (ApplyAssignment) and enables the main
// window's Apply; Cancel, Close and the window's close button discard them.
// Beside the macro list a meter shows how much of the keyboard's macro memory
// the list takes. GUI thread only; the working profile is read and written
// under the profile lock by the core operations it calls.
#pragma once

#include <QPointer>
#include <QRect>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/prompter.h"
#include "core/base/settings_store.h"
#include "core/base/text_table.h"
#include "core/keys/assignment_operations.h"
#include "core/model/working_profile.h"
#include "core/update/program_launcher.h"
#include "gui/keys/key_capture_filter.h"
#include "gui/keys/keyboard_picture.h"
#include "gui/macros/macro_recorder.h"
#include "gui/skin/base_dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace quovex::gui {

class FieldComboBox;
class MacroMemoryMeter;

namespace composite {
// Control ids of the dialog (resource 134).
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kApply = 1015;
inline constexpr int kMacroAdd = 1017;
inline constexpr int kMacroDelete = 1018;
inline constexpr int kActionList = 1019;
inline constexpr int kRecord = 1020;
inline constexpr int kActionDelete = 1021;
inline constexpr int kActionClear = 1022;
inline constexpr int kActionTop = 1023;
inline constexpr int kActionUp = 1024;
inline constexpr int kActionDown = 1025;
inline constexpr int kActionBottom = 1026;
inline constexpr int kRecordDelay = 1027;
inline constexpr int kKeyTab = 1028;
inline constexpr int kMacroTab = 1029;
inline constexpr int kMediaTab = 1030;
inline constexpr int kFunctionTab = 1031;
inline constexpr int kClear = 1032;
inline constexpr int kPageBackground = 1033;
inline constexpr int kRepeatCount = 1125;
inline constexpr int kMacroList = 1126;
inline constexpr int kKeyInput = 1127;
inline constexpr int kMediaList = 1128;
inline constexpr int kFunctionList = 1129;
inline constexpr int kRepeatLabel = 1130;
inline constexpr int kTitle = 1131;
inline constexpr int kOnScreenKeyboard = 1132;
inline constexpr int kRecordDelayLabel = 1133;
inline constexpr int kPagePrompt = 1199;
inline constexpr int kMacroNamePrompt = 1200;
inline constexpr int kKeyPrompt = 1201;
inline constexpr int kMediaPrompt = 1202;
inline constexpr int kFunctionPrompt = 1203;
// Not one of the skin's controls: the macro memory meter under the repeat count.
inline constexpr int kMemoryMeter = 1300;
}  // namespace composite

// The on-screen keyboards started by the OSK button, the first found on PATH wins.
inline constexpr std::array<std::string_view, 3> kOnScreenKeyboards = {"onboard", "florence", "matchbox-keyboard"};

class Quovex_DlgComposite : public CBaseDialog {
    Q_OBJECT

public:
    // What the dialog works with, and what it asks of the main window.
    struct Services {
        WorkingProfile& working;
        const TextTable& texts;
        SettingsStore& settings;
        Prompter& prompter;
        ProgramLauncher& launcher;
        std::filesystem::path program_folder;
        std::filesystem::path language_file;
        std::function<void()> open_help;                 // the program's help page (F1)
        std::function<int()> current_profile;            // 0..2, -1 when unknown
        std::function<size_t()> macro_memory_size;       // bytes; 0 before the keyboard was read
        std::function<void(int slot)> clear_key_button;  // a key of the current profile reset to its default
        std::function<void()> refresh_key_buttons;       // marks and tooltips from the working profile
        std::function<void()> enable_main_apply;
    };

    Quovex_DlgComposite(QWidget* parent, Services services);
    ~Quovex_DlgComposite() override;

    // Opens the dialog for `target` next to `button_rect` (global coordinates),
    // application-modal, without waiting: finished() tells when it closed.
    // False, with SkinError() telling why, when the skin cannot be loaded.
    bool Open(const KeyAssignmentTarget& target, const QRect& button_rect);

    // Why Open failed when a page picture is missing.
    const QString& PageError() const { return page_error_; }

    // How many times the dialog is open: 0 or 1.
    int OpenCount() const { return open_count_; }
    // Ends the open dialog as Cancel does.
    void Close();

    // Apply (1015) and the first half of OK: false when the user declined to
    // go on with macros that do not fit the keyboard's memory.
    bool ApplyAssignment();

    // A command by control id (the buttons call it).
    void OnCommand(int control_id);

    // The first position that fits on `screen` of: right of the button and
    // below it, right and above, left and below, left and above; right and
    // below when none fits.
    static QPoint CornerPosition(const QRect& screen, const QRect& button, const QSize& dialog);

    // What the dialog shows, for the window's tests and the main window.
    QWidget* Control(int control_id) const;
    CPngButton* Button(int control_id) const;
    int ShownType() const { return shown_type_; }
    KeyCode CapturedKey() const { return captured_key_; }
    const KeyAssignmentTarget& Target() const { return target_; }
    bool MacroOnly() const { return target_.macro_only; }
    const std::vector<MacroRecord>& MacroList() const { return macros_; }
    std::optional<size_t> CurrentMacro() const { return current_macro_; }
    const std::vector<MacroAction>& ActionRows() const { return rows_; }
    bool Recording() const { return recorder_.Recording(); }
    KeyCapture& Capture() { return capture_; }
    MacroRecorder& Recorder() { return recorder_; }
    MacroMemoryMeter& Meter() { return *meter_; }
    int RecordDelayOption() const { return record_delay_; }
    // The in-place edit of an action row, as the list's editors end it:
    // column 0 a list position (0..105), 1 a state, 2 a typed delay.
    void EditActionRow(int row, int column, uint64_t value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Opening.
    void CreateControls();
    bool LoadPageImages();
    void PlaceControls();
    void LoadTexts();
    void FillLists();
    void ReadTargetEntry();

    // Pages.
    void ShowPage(bool initial);
    void ApplyPageImages();
    void StartKeyCapture();
    void StopKeyCapture();
    void KeyCaptured(KeyCode key, bool released);
    void SetApplyEnabled(bool enabled);

    // Macro list and actions (quovex_dlg_composite_macros.cpp).
    void SelectMacro(std::optional<size_t> index);
    void StoreCurrentMacro();
    void ShowMacroActions();
    void ShowActionRow(int row);
    void AddMacro();
    void DeleteMacro();
    void MacroSelectionChanged(int index);
    void MacroNameEdited(const QString& text);
    void RepeatCountEdited(const QString& text);
    void ToggleRecording();
    void StopRecording();
    void AddRecordedAction(int64_t elapsed_ms, KeyCode key, uint16_t state);
    std::optional<size_t> SelectedRow() const;
    void SelectRow(size_t row);
    void DeleteAction();
    void ClearActions();
    void MoveAction(int control_id);
    void RecordDelayClicked();
    void UpdateMeter();
    bool ConfirmMacroSpace();
    void StartOnScreenKeyboard();

    Services services_;
    KeyAssignmentTarget target_{};
    int profile_ = -1;
    int shown_type_ = 0;
    KeyCode captured_key_ = 0;
    uint32_t entry_value_ = 0;
    std::vector<MacroRecord> macros_;
    std::optional<size_t> current_macro_;
    std::vector<MacroAction> rows_;
    int name_counter_ = 0;
    bool first_macro_visit_ = true;
    int record_delay_ = 0;
    int open_count_ = 0;
    QString page_error_;

    KeyCapture capture_;
    MacroRecorder recorder_;

    // Page pictures, rendered once per dialog: one set per page.
    enum Page { kKeyPage, kMacroPage, kMacroOnlyPage, kMediaPage, kFunctionPage, kPageCount };
    struct PagePictures {
        QImage normal, over, down, disabled;
        SkinImageSet Buttons() const { return {&normal, &over, &down, &disabled, &down}; }
        SkinImageSet Background() const { return {&normal, &normal, &normal, &disabled, &normal}; }
    };
    std::array<PagePictures, kPageCount> pages_;
    bool pages_loaded_ = false;

    std::map<int, CPngButton*> buttons_;
    std::map<int, QWidget*> controls_;
    QLineEdit* key_input_ = nullptr;
    QListWidget* media_list_ = nullptr;
    QListWidget* function_list_ = nullptr;
    FieldComboBox* macro_list_ = nullptr;
    QTableWidget* action_list_ = nullptr;
    QCheckBox* record_delay_box_ = nullptr;
    QLineEdit* repeat_count_ = nullptr;
    MacroMemoryMeter* meter_ = nullptr;
    bool filling_ = false;  // lists being filled by the dialog, not the user
};

}  // namespace quovex::gui
