/*
 * Builds the history dialog on CBaseDialog. OnInitDialog, reached through Open, decodes the two
 * skin surfaces, places the title, the three-column table and the skinned buttons, then fills the
 * table from ListHistory. listing_ keeps the rows in table order, so a table row number indexes
 * straight into it when Restore runs. The buttons and a double click in the list reach OnCommand,
 * and every path that ends the dialog goes through Close.
 */
#include "gui/history/quovex_dlg_history.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "core/profiles/profile_services.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_image.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/core_text.h"

namespace quovex::gui {

namespace {

constexpr char kHistoryListStyle[] =
    "QTableWidget { background: #1b1e25; color: #e4e4e4; gridline-color: #3a404c;"
    " selection-background-color: #2f6db5; selection-color: #ffffff; border: 1px solid #3a404c; }"
    "QHeaderView { background: #262a33; }"
    "QHeaderView::section { background: #262a33; color: #e4e4e4; border: 1px solid #3a404c; padding: 2px; }";
constexpr char kHistoryTitleStyle[] = "QLabel { color: #ffffff; background: transparent; font-weight: bold; }";

}  // namespace

CQuovex_DlgHistory::CQuovex_DlgHistory(ProfileServices& services, const std::filesystem::path& program_folder,
                                       std::function<void()> restored, QWidget* parent)
    : CBaseDialog(history_dialog::kTemplateId, parent, skin::SkinPathsOf(program_folder, skin::SkinDialog::kHistory)),
      services_(services),
      program_folder_(program_folder),
      restored_(std::move(restored)) {
    // Application-modal, so the program's other windows take no input while it is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(Q("Quovex: " + services_.texts.Text("HISTORY_TITLE")));
}

bool CQuovex_DlgHistory::Open() { return OpenInFront(); }

bool CQuovex_DlgHistory::OnInitDialog() {
    if (!CBaseDialog::OnInitDialog()) return false;
    namespace images = skin::history_images;
    // The surfaces are decoded at the dialog's size after base initialisation, and before
    // PlaceControls, which hands their addresses to the buttons.
    surfaces_[kNormal] = DecodeSkinSurface(program_folder_, skin::StateImageName(images::kNormal), size());
    surfaces_[kOver] = DecodeSkinSurface(program_folder_, skin::StateImageName(images::kOver), size());
    PlaceControls();
    FillList();
    return true;
}

void CQuovex_DlgHistory::PlaceControls() {
    const TextTable& texts = services_.texts;
    title_ = new QLabel(Q(texts.Text("HISTORY_TITLE")), this);
    title_->setProperty("control_id", history_dialog::kTitle);
    title_->setStyleSheet(QString::fromLatin1(kHistoryTitleStyle));
    list_ = new QTableWidget(0, 3, this);
    list_->setProperty("control_id", history_dialog::kList);
    list_->setStyleSheet(QString::fromLatin1(kHistoryListStyle));
    list_->setHorizontalHeaderLabels({Q(texts.Text("HISTORY_COLUMN_TIME")), Q(texts.Text("HISTORY_COLUMN_REASON")),
                                      Q(texts.Text("HISTORY_COLUMN_CHANGES"))});
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(false);
    // Restore is enabled only while some cell is selected; Button returns null when no restore
    // button was placed, hence the check.
    connect(list_, &QTableWidget::itemSelectionChanged, this, [this] {
        if (CPngButton* restore = Button(history_dialog::kRestore))
            restore->setEnabled(!list_->selectedItems().isEmpty());
    });
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this] { OnCommand(history_dialog::kRestore); });

    // Only the first image of the set is the normal surface; the other four all use the over
    // surface.
    const QImage* over = &surfaces_[kOver];
    const SkinImageSet images{&surfaces_[kNormal], over, over, over, over};
    const std::pair<int, std::string_view> captions[] = {{history_dialog::kRestore, "HISTORY_RESTORE"},
                                                         {history_dialog::kCancel, "HISTORY_CANCEL"}};
    // Each skin key either positions the title or the list from its rectangle in the skin file, or
    // creates a button; a non-button key that is not the title is taken as the list.
    for (const skin::DialogControlKey& key : skin::kHistoryKeys) {
        if (key.placement != skin::Placement::kButton) {
            QWidget* control = key.control_id == history_dialog::kTitle ? static_cast<QWidget*>(title_) : list_;
            ReadSkinRect(*control, SkinFile(), skin::kSectionButtons, key.key);
            continue;
        }
        CPngButton& button = buttons_.Place(*this, SkinFile(), key, images);
        // A button whose id has no entry here gets no caption but still gets the text style.
        for (const auto& [control_id, text_key] : captions) {
            if (control_id == key.control_id) button.setText(Q(texts.Text(text_key)));
        }
        button.SetTextStyle(true, 10, QStringLiteral("Arial"), kCaptionWhite, text_format::kDefault);
    }
}

void CQuovex_DlgHistory::FillList() {
    // The listing is fetched anew and the table rebuilt from nothing, so table row i always
    // matches listing_.rows[i].
    listing_ = ListHistory(services_);
    list_->setRowCount(0);
    for (const HistoryRow& row : listing_.rows) {
        const int r = list_->rowCount();
        list_->insertRow(r);
        list_->setItem(r, 0, new QTableWidgetItem(Q(row.time_text)));
        list_->setItem(r, 1, new QTableWidgetItem(Q(row.reason_text)));
        auto* changes = new QTableWidgetItem(Q(row.changes));
        changes->setToolTip(Q(row.changes));
        list_->setItem(r, 2, changes);
    }
    // With no snapshots, one row spanning all three columns shows the empty text; having no flags
    // it cannot be selected, and Restore also returns early on an empty listing.
    if (listing_.rows.empty()) {
        list_->setRowCount(1);
        auto* empty = new QTableWidgetItem(Q(services_.texts.Text("HISTORY_EMPTY")));
        empty->setFlags(Qt::NoItemFlags);
        list_->setItem(0, 0, empty);
        list_->setSpan(0, 0, 1, 3);
    }
    list_->resizeColumnToContents(0);
    list_->resizeColumnToContents(1);
    // Any earlier selection is gone after the rebuild, so Restore starts disabled until a row is
    // chosen.
    Button(history_dialog::kRestore)->setEnabled(false);
}

CPngButton* CQuovex_DlgHistory::Button(int control_id) const { return buttons_.Find(control_id); }

void CQuovex_DlgHistory::OnCommand(int command_id) {
    if (command_id == history_dialog::kRestore) {
        Restore();
    } else if (command_id == history_dialog::kCancel) {
        Close();
    }
}

void CQuovex_DlgHistory::Restore() {
    const QList<QTableWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty() || listing_.rows.empty()) return;
    // Rows are selected whole and one at a time, so any selected item gives the row; the bounds
    // check keeps the index inside listing_.
    const int row = selected.front()->row();
    if (row < 0 || row >= static_cast<int>(listing_.rows.size())) return;
    const HistoryResult result = RestoreSnapshot(services_, listing_.rows[static_cast<size_t>(row)].entry);
    // A read-back that differs still means the snapshot was written, so the callback runs and the
    // dialog closes as on success; any other result keeps it open.
    if (result == HistoryResult::kDone || result == HistoryResult::kReadBackDiffers) {
        if (restored_) restored_();
        Close();
        return;
    }
    FillList();  // the message said why; the list shows the history as it is now
}

// Escape ends up in the same Close as the Cancel button, not in QDialog's own reject.
void CQuovex_DlgHistory::reject() { Close(); }

void CQuovex_DlgHistory::Close() {
    if (EndOpening()) CloseSkinned();
}

}  // namespace quovex::gui
