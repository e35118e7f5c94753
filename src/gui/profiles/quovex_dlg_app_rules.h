// CQuovex_DlgAppRules: the profile-per-program dialog, opened from the main
// menu. It shows the rules in their order (window class or program, profile),
// adds one from the text typed or from a window the user picks with a click,
// removes the selected rule or moves it up or down, and sets the profile of
// every other program and the on/off switch. Every change is written to the
// settings file at once; a change made meanwhile by quovexctl shows at once.
// Without an X11 session it says that profiles are not switched there, and
// the switch and the pick stay off.
//
// The main window owns one, reopened each time; modal, GUI thread.
#pragma once

#include <QImage>
#include <array>
#include <filesystem>
#include <functional>

#include "core/base/prompter.h"
#include "core/profiles/app_rules.h"
#include "gui/skin/base_dialog.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_button_set.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace quovex::gui {

class AppRulesSwitcher;
class X11FocusWatch;

// The dialog's numbers: its template id and the ids of its controls.
namespace app_rules_dialog {
inline constexpr int kTemplateId = 170;
inline constexpr int kClose = 1;
inline constexpr int kList = 1300;
inline constexpr int kMatch = 1301;
inline constexpr int kProfile = 1302;
inline constexpr int kAdd = 1303;
inline constexpr int kPick = 1304;
inline constexpr int kRemove = 1305;
inline constexpr int kUp = 1306;
inline constexpr int kDown = 1307;
inline constexpr int kDefault = 1308;
inline constexpr int kSwitch = 1309;
inline constexpr int kStatus = 1310;
inline constexpr int kTitle = 1311;
inline constexpr int kDefaultLabel = 1312;
}  // namespace app_rules_dialog

class CQuovex_DlgAppRules : public CBaseDialog {
    Q_OBJECT

public:
    struct Services {
        AppRulesSwitcher& switcher;
        X11FocusWatch& focus;
        Prompter& prompter;
        std::filesystem::path program_folder;
        std::filesystem::path language_file;
        std::function<void()> open_help;
    };

    CQuovex_DlgAppRules(Services services, QWidget* parent);

    // Initialises the dialog and shows it; false, with SkinError(), when its
    // skin cannot be loaded.
    bool Open();

    void OnCommand(int command_id);
    CPngButton* Button(int control_id) const;
    QTableWidget& List() const { return *list_; }
    QLineEdit& MatchEdit() const { return *match_; }
    QComboBox& ProfileChoice() const { return *profile_; }
    QComboBox& DefaultChoice() const { return *default_; }
    QCheckBox& Switch() const { return *switch_; }
    QLabel& Status() const { return *status_; }

public slots:
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OnInitDialog() override;
    void CreateControls();
    void PlaceControls();
    void DressTexts();
    void ShowRules();
    int SelectedRow() const;
    // Applies `edit` to a copy of the rules in use and saves it; the message
    // `refused_text_key` (or the edit's own line) when the edit is refused.
    void Edit(const std::function<bool(AppRules&, std::string*)>& edit, int select_row);
    void Add();
    void Pick();
    void PickEnded();
    void WindowPicked(const FocusedWindow& window);
    QString Text(std::string_view key) const;

    Services services_;
    SkinButtonSet buttons_{[this](int control_id) { OnCommand(control_id); }};
    QLabel* title_ = nullptr;
    QCheckBox* switch_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLineEdit* match_ = nullptr;
    QComboBox* profile_ = nullptr;
    QLabel* default_label_ = nullptr;
    QComboBox* default_ = nullptr;
    // Normal, over, down (also disabled), rendered once.
    std::array<QImage, 3> surfaces_;
    bool images_rendered_ = false;
    // Set while the dialog fills its controls, so that their signals save nothing.
    bool filling_ = false;
};

}  // namespace quovex::gui
