// CQuovex_DlgProfile: the profile dialog, opened from the main window's
// profile-name button. Its list starts with one row per on-board profile,
// the current one checked; a checked row names the profile OK or Apply sends
// to the keyboard. Add creates a new profile file with default content, Load
// adds an existing one, Delete removes the selected row; Apply records the
// list in the settings store, switches the keyboard, reads it again and
// rebuilds the profile menu. Added rows live only while the dialog is open.
//
// The main window owns exactly one, reopened each time; it is modal and runs
// on the GUI thread. The open counter and the modified flag are what a
// profile switch elsewhere reads.
#pragma once

#include <QImage>
#include <array>
#include <functional>
#include <vector>

#include "core/profiles/profile_list.h"
#include "gui/skin/base_dialog.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_button_set.h"

class QTableWidget;
class QTableWidgetItem;

namespace quovex {
struct ProfileServices;
}

namespace quovex::gui {

// The dialog's numbers: its template id and the ids of its controls.
namespace profile_dialog {
inline constexpr int kTemplateId = 131;
inline constexpr int kOk = 1;
inline constexpr int kCancel = 2;
inline constexpr int kList = 1007;
inline constexpr int kLoad = 1008;
inline constexpr int kAdd = 1010;
inline constexpr int kDelete = 1011;
inline constexpr int kApply = 1012;
}  // namespace profile_dialog

class CQuovex_DlgProfile : public CBaseDialog {
    Q_OBJECT

public:
    // `open_help`: what F1 does (the main window's Help).
    CQuovex_DlgProfile(ProfileServices& services, const std::filesystem::path& program_folder,
                       std::function<void()> open_help, QWidget* parent);

    // Initialises the dialog and shows it, modal; false, with SkinError(),
    // when its skin cannot be loaded.
    bool Open();
    bool IsOpen() const { return open_counter_ > 0; }
    // True while the dialog's Apply is enabled: the list or its checks
    // changed since the last apply.
    bool Modified() const { return modified_; }
    void SetModified(bool modified);
    // Checks row `row` only (the others are unchecked).
    void CheckRow(int row);

    // A button of the dialog by id.
    void OnCommand(int command_id);
    CPngButton* Button(int control_id) const;
    QTableWidget& List() const { return *list_; }
    // The rows as the list shows them.
    std::vector<ProfileListRow> Rows() const;

public slots:
    // Cancel, Esc and the main window's close sequence: nothing is written.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OnInitDialog() override;
    void RenderPictures();
    void PlaceButtons();
    void FillList();
    void AppendRow(const ProfileListRow& row);
    void RowCheckChanged(QTableWidgetItem* item);
    void Add();
    void Load();
    void Delete();
    void Apply();
    void Ok();
    void Close(bool accepted);

    ProfileServices& services_;
    std::filesystem::path program_folder_;
    std::function<void()> open_help_;
    SkinButtonSet buttons_{[this](int control_id) { OnCommand(control_id); }};
    QTableWidget* list_ = nullptr;
    // Normal, over, down and disabled, rendered once per process.
    std::array<QImage, 4> surfaces_;
    bool images_rendered_ = false;
    bool modified_ = false;
    int open_counter_ = 0;
    // Set while the dialog changes check marks itself.
    bool checking_ = false;
};

}  // namespace quovex::gui
