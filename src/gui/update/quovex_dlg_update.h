// CQuovex_DlgUpdate: the firmware update dialog, opened when the running
// program is asked for the update (command 32780, `quovex --update`). Open
// chooses the update program in the package folder, Update asks to confirm,
// sends the keyboard into its update mode and starts the program, Cancel
// update forgets the program, Backup saves the working profile to a file
// first. The chosen program's path is kept by the application context, so it
// outlives the dialog; the path label shows it.
//
// The main window owns exactly one, reopened each time; modal, GUI thread.
#pragma once

#include <QImage>
#include <array>
#include <functional>

#include "gui/skin/base_dialog.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_button_set.h"

class QComboBox;
class QLabel;

namespace quovex {
class ApplicationContext;
}

namespace quovex::gui {

namespace update_dialog {
inline constexpr int kTemplateId = 149;
inline constexpr int kUpdate = 1147;
inline constexpr int kHiddenList = 1178;
inline constexpr int kPathLabel = 1179;
inline constexpr int kCancelUpdate = 1180;
inline constexpr int kOpen = 1181;
inline constexpr int kBackup = 1182;
}  // namespace update_dialog

class CQuovex_DlgUpdate : public CBaseDialog {
    Q_OBJECT

public:
    // `open_help`: what F1 does (the main window's Help).
    CQuovex_DlgUpdate(ApplicationContext& app, std::function<void()> open_help, QWidget* parent);

    // Initialises the dialog and shows it, modal; false, with SkinError(),
    // when its skin cannot be loaded.
    bool Open();

    void OnCommand(int command_id);
    CPngButton* Button(int control_id) const;
    QLabel& PathLabel() const { return *path_label_; }

public slots:
    // Esc and the main window's close sequence: closes, the path stays.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OnInitDialog() override;
    void PlaceControls();
    void ShowPath();
    void Close();

    ApplicationContext& app_;
    std::function<void()> open_help_;
    SkinButtonSet buttons_{[this](int control_id) { OnCommand(control_id); }};
    QLabel* path_label_ = nullptr;
    QComboBox* hidden_list_ = nullptr;
    // update_normal.jpg and update_over.jpg, rendered once per process.
    enum Surface { kNormal, kOver };
    std::array<QImage, 2> surfaces_;
    bool images_rendered_ = false;
};

}  // namespace quovex::gui
