/*
 * Shows the profile rows in a table and keeps at most one of them checked. The rows are edited in
 * the table until Apply hands them to ApplyProfileList. The table is built on the first Open only;
 * each Open fills it from InitialProfileList, and Close empties it again. The skin buttons report
 * to OnCommand. modified_ tracks whether anything changed since the last apply and drives the
 * Apply button. open_counter_ tells whether the dialog is open. checking_ stops RowCheckChanged
 * from reacting while the dialog sets check marks itself.
 */
#include "gui/profiles/quovex_dlg_profile.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include "core/profiles/profile_services.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/core_text.h"

namespace quovex::gui {

namespace {

// The list's columns: the check box, the file's name, its folder. The
// headers are the dialog's own, not texts of the language file.
struct ListColumn {
    const char* header;
    int width;
};
constexpr std::array<ListColumn, 3> kColumns = {{{"激活", 60}, {"名称", 120}, {"路径", 230}}};
constexpr int kCheckColumn = 0, kNameColumn = 1, kFolderColumn = 2;

// The list in the dialog's dark look, grid lines included.
constexpr char kProfileListStyle[] =
    "QTableWidget { background: #1b1e25; color: #e4e4e4; gridline-color: #3a404c;"
    " selection-background-color: #2f6db5; selection-color: #ffffff; border: 1px solid #3a404c; }"
    "QTableWidget::indicator:unchecked { width: 11px; height: 11px; border: 1px solid #8a93a3; background: #1b1e25; }"
    "QHeaderView { background: #262a33; }"
    "QHeaderView::section { background: #262a33; color: #e4e4e4; border: 1px solid #3a404c; padding: 2px; }";

}  // namespace

// services_ is a reference member, so the ProfileServices passed here must outlive the dialog.
CQuovex_DlgProfile::CQuovex_DlgProfile(ProfileServices& services, const std::filesystem::path& program_folder,
                                       std::function<void()> open_help, QWidget* parent)
    : CBaseDialog(profile_dialog::kTemplateId, parent, skin::SkinPathsOf(program_folder, skin::SkinDialog::kProfile)),
      services_(services),
      program_folder_(program_folder),
      open_help_(std::move(open_help)) {
    setWindowModality(Qt::ApplicationModal);
    // The skin draws no title bar; the desktop's task list shows this name.
    setWindowTitle(QStringLiteral("Quovex: profiles"));
}

bool CQuovex_DlgProfile::Open() {
    // Initialisation comes before show(), so a skin that fails to load returns false without the
    // dialog ever appearing.
    if (!OnInitDialog()) return false;
    show();
    raise();
    activateWindow();
    // The list takes the keys: arrows move through the rows, Space checks one.
    list_->setFocus();
    return true;
}

bool CQuovex_DlgProfile::OnInitDialog() {
    if (!CBaseDialog::OnInitDialog()) return false;
    // The counter rises only after the base initialisation succeeds. reject() is ignored while the
    // counter is zero, and Close never takes it below zero.
    ++open_counter_;
    // Later opens reuse this table, so itemChanged is connected only once.
    if (list_ == nullptr) {
        list_ = new QTableWidget(0, static_cast<int>(kColumns.size()), this);
        list_->setProperty("control_id", profile_dialog::kList);
        QStringList headers;
        for (size_t column = 0; column < kColumns.size(); ++column) {
            headers << QString::fromUtf8(kColumns[column].header);
            list_->setColumnWidth(static_cast<int>(column), kColumns[column].width);
        }
        list_->setHorizontalHeaderLabels(headers);
        list_->horizontalHeader()->setSectionsClickable(false);
        list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        list_->verticalHeader()->hide();
        list_->setSortingEnabled(false);
        list_->setShowGrid(true);
        list_->setSelectionBehavior(QAbstractItemView::SelectRows);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // One line per row; a long folder shows its end, where the names differ.
        list_->setWordWrap(false);
        list_->setTextElideMode(Qt::ElideLeft);
        list_->setStyleSheet(QString::fromLatin1(kProfileListStyle));
        connect(list_, &QTableWidget::itemChanged, this, &CQuovex_DlgProfile::RowCheckChanged);
    }
    // The flag stays set, so later opens reuse images decoded at the size the dialog had on its
    // first open.
    if (!images_rendered_) RenderPictures();
    PlaceButtons();
    // The table's place and size are read from the skin's PROGRAM_LIST entry on every open.
    ReadSkinRect(*list_, SkinFile(), skin::kSectionButtons, "PROGRAM_LIST");
    FillList();
    return true;
}

void CQuovex_DlgProfile::RenderPictures() {
    namespace images = skin::profile_images;
    // The fourth (disabled) surface reuses the down image.
    const std::array<std::string_view, 4> names = {images::kNormal, images::kOver, images::kDown, images::kDown};
    for (size_t state = 0; state < names.size(); ++state) {
        surfaces_[state] = DecodeSkinSurface(program_folder_, skin::StateImageName(names[state]), size());
    }
    images_rendered_ = true;
}

void CQuovex_DlgProfile::PlaceButtons() {
    // The fifth entry of the set reuses the normal surface.
    const SkinImageSet images{&surfaces_[0], &surfaces_[1], &surfaces_[2], &surfaces_[3], &surfaces_[0]};
    for (const skin::DialogControlKey& key : skin::kProfileKeys) {
        // Only button entries are placed here; the table is placed by ReadSkinRect.
        if (key.placement != skin::Placement::kButton) continue;
        buttons_.Place(*this, SkinFile(), key, images);
    }
}

CPngButton* CQuovex_DlgProfile::Button(int control_id) const { return buttons_.Find(control_id); }

void CQuovex_DlgProfile::FillList() {
    for (const ProfileListRow& row : InitialProfileList(services_)) AppendRow(row);
    // The first row's check box is current (for the keys) but not selected.
    if (list_->rowCount() > 0) {
        // NoUpdate makes row 0 current without selecting it. Delete reads selectedRanges, so it
        // does nothing until the user selects a row.
        list_->selectionModel()->setCurrentIndex(list_->model()->index(0, kCheckColumn), QItemSelectionModel::NoUpdate);
    }
    // Filling the table is not a change, so Apply starts disabled.
    SetModified(false);
}

void CQuovex_DlgProfile::AppendRow(const ProfileListRow& row) {
    // The earlier value is restored rather than cleared, so a caller that already set the guard
    // keeps it.
    const bool was_checking = checking_;
    checking_ = true;
    const int index = list_->rowCount();
    list_->insertRow(index);
    auto* check = new QTableWidgetItem;
    // Only the check column can be checked by the user; NoEditTriggers also keeps the texts from
    // being edited.
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(row.checked ? Qt::Checked : Qt::Unchecked);
    list_->setItem(index, kCheckColumn, check);
    const std::pair<int, const std::string*> texts[] = {{kNameColumn, &row.name}, {kFolderColumn, &row.folder}};
    for (const auto& [column, text] : texts) {
        auto* item = new QTableWidgetItem(Q(*text));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        list_->setItem(index, column, item);
    }
    checking_ = was_checking;
}

std::vector<ProfileListRow> CQuovex_DlgProfile::Rows() const {
    std::vector<ProfileListRow> rows;
    for (int row = 0; row < list_->rowCount(); ++row) {
        // Every row has an item in all three columns, because AppendRow always sets them.
        rows.push_back({list_->item(row, kNameColumn)->text().toStdString(),
                        list_->item(row, kFolderColumn)->text().toStdString(),
                        list_->item(row, kCheckColumn)->checkState() == Qt::Checked});
    }
    return rows;
}

void CQuovex_DlgProfile::SetModified(bool modified) {
    modified_ = modified;
    // When no Apply button was placed, only the flag changes.
    if (CPngButton* apply = Button(profile_dialog::kApply)) apply->setEnabled(modified);
}

void CQuovex_DlgProfile::CheckRow(int row) {
    if (list_ == nullptr) return;
    // The guard keeps these setCheckState calls from re-entering RowCheckChanged. With three rows
    // and row 1, row 1 ends checked and rows 0 and 2 unchecked. A row out of range, such as -1,
    // leaves every row unchecked.
    checking_ = true;
    for (int other = 0; other < list_->rowCount(); ++other) {
        list_->item(other, kCheckColumn)->setCheckState(other == row ? Qt::Checked : Qt::Unchecked);
    }
    checking_ = false;
}

void CQuovex_DlgProfile::RowCheckChanged(QTableWidgetItem* item) {
    // Unchecking the only checked row leaves none checked, but it still counts as a change.
    if (checking_ || item == nullptr || item->column() != kCheckColumn) return;
    // One check at most: checking a row unchecks every other row.
    if (item->checkState() == Qt::Checked) CheckRow(item->row());
    SetModified(true);
}

void CQuovex_DlgProfile::OnCommand(int command_id) {
    switch (command_id) {
        case profile_dialog::kAdd: Add(); break;
        case profile_dialog::kLoad: Load(); break;
        case profile_dialog::kDelete: Delete(); break;
        case profile_dialog::kApply: Apply(); break;
        case profile_dialog::kOk: Ok(); break;
        // Cancel goes through reject(), so the open-counter guard applies to it too.
        case profile_dialog::kCancel: reject(); break;
        default: break;
    }
}

void CQuovex_DlgProfile::Add() {
    // An empty result leaves both the table and the modified flag as they were.
    if (const auto row = AddNewProfileFile(services_)) {
        AppendRow(*row);
        SetModified(true);
    }
}

void CQuovex_DlgProfile::Load() {
    if (const auto row = LoadProfileFileRow(services_)) {
        AppendRow(*row);
        SetModified(true);
    }
}

void CQuovex_DlgProfile::Delete() {
    const QList<QTableWidgetSelectionRange> selected = list_->selectedRanges();
    if (selected.isEmpty()) return;
    // Selection is single-row, so the first range's top row is the selected row.
    const int row = selected.first().topRow();
    // The neighbour takes the selection: the next row, or the one before the last.
    const int neighbour = row + 1 < list_->rowCount() ? row + 1 : row - 1;
    if (neighbour >= 0) list_->selectRow(neighbour);
    list_->removeRow(row);
    SetModified(true);
}

void CQuovex_DlgProfile::Apply() {
    // The rows go out exactly as shown, check marks included.
    ApplyProfileList(services_, Rows());
    SetModified(false);
}

void CQuovex_DlgProfile::Ok() {
    Apply();
    // Apply runs first, so the close starts with the changes already written.
    Close(true);
}

void CQuovex_DlgProfile::reject() {
    // A reject that comes while the dialog is not open does nothing.
    if (open_counter_ == 0) return;
    Close(false);
}

void CQuovex_DlgProfile::Close(bool accepted) {
    SetModified(false);
    if (open_counter_ > 0) --open_counter_;
    // Rows added or deleted live only while the dialog is open.
    list_->setRowCount(0);
    // Only the cancel path releases the skin; accept() keeps it.
    if (accepted) {
        accept();
    } else {
        ReleaseSkin();
        QDialog::reject();
    }
}

void CQuovex_DlgProfile::keyPressEvent(QKeyEvent* event) {
    // Without a help callback, F1 goes on to the base dialog like any other key.
    if (event->key() == Qt::Key_F1 && open_help_) {
        open_help_();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

}  // namespace quovex::gui
