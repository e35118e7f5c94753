// CQuovex_DlgHistory: the restore dialog of the main menu's "Restore…". It
// lists the snapshots of the history, newest first, with the time each was
// taken, when, and what restoring it would change against the keyboard now;
// Restore writes the selected one back (core keeps a snapshot of what it
// replaces first), Cancel closes. Skinned like the program's other dialogs
// (HistoryDlg.ini); its title and captions come from the text table.
//
// Modal, GUI thread. The main window makes one each time the item is chosen.
#pragma once

#include <QImage>
#include <array>
#include <functional>
#include <vector>

#include "core/profiles/history_operations.h"
#include "gui/skin/base_dialog.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_button_set.h"

class QLabel;
class QTableWidget;

namespace quovex {
struct ProfileServices;
}

namespace quovex::gui {

namespace history_dialog {
inline constexpr int kTemplateId = 150;
inline constexpr int kRestore = 1;
inline constexpr int kCancel = 2;
inline constexpr int kList = 1210;
inline constexpr int kTitle = 1211;
}  // namespace history_dialog

class CQuovex_DlgHistory : public CBaseDialog {
    Q_OBJECT

public:
    // `restored`: called after a snapshot was written (whatever the read-back
    // found), so that the window shows what the keyboard now holds.
    CQuovex_DlgHistory(ProfileServices& services, const std::filesystem::path& program_folder,
                       std::function<void()> restored, QWidget* parent);

    // Initialises the dialog, lists the history and shows it; false, with
    // SkinError(), when its skin cannot be loaded.
    bool Open();

    void OnCommand(int command_id);
    CPngButton* Button(int control_id) const;
    QTableWidget& List() const { return *list_; }

public slots:
    void reject() override;

private:
    bool OnInitDialog() override;
    void PlaceControls();
    void FillList();
    void Restore();
    void Close();

    ProfileServices& services_;
    std::filesystem::path program_folder_;
    std::function<void()> restored_;
    SkinButtonSet buttons_{[this](int control_id) { OnCommand(control_id); }};
    QLabel* title_ = nullptr;
    QTableWidget* list_ = nullptr;
    HistoryListing listing_;
    enum Surface { kNormal, kOver };
    std::array<QImage, 2> surfaces_;
};

}  // namespace quovex::gui
