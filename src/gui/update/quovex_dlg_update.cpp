/*
 * Builds a skinned dialog once and reopens it, and it lets the user choose, start or cancel a
 * firmware update program. OnInitDialog decodes the two state surfaces only on the first opening.
 * On every opening it places the path label, the hidden list and the skin's buttons from the skin
 * file, then shows the chosen program's path. Button clicks reach OnCommand through the
 * SkinButtonSet. OnCommand passes each command to the application context's update hand-off and
 * refreshes the path label afterwards. Esc and Close both go through EndOpening, so closing only
 * proceeds when that reports true.
 */
#include "gui/update/quovex_dlg_update.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include "core/app/application_context.h"
#include "core/profiles/profile_transfer.h"
#include "core/skin/skin_keys.h"
#include "gui/skin/skin_placement.h"

namespace quovex::gui {

namespace {

// The path label in the dialog's light-grey text on the skin's background.
constexpr char kPathLabelStyle[] = "QLabel { color: #e4e4e4; background: transparent; }";

}  // namespace

CQuovex_DlgUpdate::CQuovex_DlgUpdate(ApplicationContext& app, std::function<void()> open_help, QWidget* parent)
    : CBaseDialog(update_dialog::kTemplateId, parent, app.Paths().update_skin),
      app_(app),
      open_help_(std::move(open_help)) {
    setWindowModality(Qt::ApplicationModal);
    // The skin draws no title bar; the desktop's task list shows this name.
    setWindowTitle(QStringLiteral("Quovex: firmware update"));
}

bool CQuovex_DlgUpdate::Open() { return OpenInFront(); }

bool CQuovex_DlgUpdate::OnInitDialog() {
    // The base dialog loads the skin first; if that fails, nothing else is built and Open reports
    // false.
    if (!CBaseDialog::OnInitDialog()) return false;
    // The flag keeps later openings from decoding the surfaces again; they keep the size the
    // dialog had on its first opening.
    if (!images_rendered_) {
        namespace images = skin::update_images;
        const std::filesystem::path& program_folder = app_.Paths().program_folder;
        surfaces_[kNormal] = DecodeSkinSurface(program_folder, skin::StateImageName(images::kNormal), size());
        surfaces_[kOver] = DecodeSkinSurface(program_folder, skin::StateImageName(images::kOver), size());
        images_rendered_ = true;
    }
    PlaceControls();
    ShowPath();
    return true;
}

void CQuovex_DlgUpdate::PlaceControls() {
    // Controls are created on the first call only; later calls read their rectangles from the skin
    // file again.
    if (path_label_ == nullptr) {
        path_label_ = new QLabel(this);
        path_label_->setProperty("control_id", update_dialog::kPathLabel);
        path_label_->setStyleSheet(QString::fromLatin1(kPathLabelStyle));
        path_label_->setTextFormat(Qt::PlainText);
        path_label_->setContentsMargins(8, 0, 8, 0);
        // The combo box is only given its place; it is never shown.
        hidden_list_ = new QComboBox(this);
        hidden_list_->setProperty("control_id", update_dialog::kHiddenList);
        hidden_list_->hide();
    }
    const QImage* over = &surfaces_[kOver];
    // The over surface fills every place after the first, so each state other than the first draws
    // the same over picture.
    const SkinImageSet images{&surfaces_[kNormal], over, over, over, over};
    for (const skin::DialogControlKey& key : skin::kUpdateKeys) {
        // Non-button keys only get a rectangle from the buttons section; any such key other than
        // the path label is applied to the hidden list.
        if (key.placement != skin::Placement::kButton) {
            QWidget* control =
                key.control_id == update_dialog::kPathLabel ? static_cast<QWidget*>(path_label_) : hidden_list_;
            ReadSkinRect(*control, SkinFile(), skin::kSectionButtons, key.key);
            continue;
        }
        buttons_.Place(*this, SkinFile(), key, images);
    }
}

CPngButton* CQuovex_DlgUpdate::Button(int control_id) const { return buttons_.Find(control_id); }

void CQuovex_DlgUpdate::ShowPath() {
    // The path is read from the hand-off each time, so a reopened dialog shows the choice made in
    // an earlier opening; repaint draws it at once rather than on the next event-loop pass.
    path_label_->setText(QString::fromStdString(app_.Update().ProgramPath().string()));
    repaint();
}

void CQuovex_DlgUpdate::OnCommand(int command_id) {
    UpdateHandOff& hand_off = app_.Update();
    switch (command_id) {
        case update_dialog::kOpen:
            hand_off.ChooseUpdateProgram(app_.UserPrompter(), app_.Paths().package_folder);
            ShowPath();
            break;
        case update_dialog::kUpdate: {
            Prompter& prompter = app_.UserPrompter();
            // The hand-off decides whether to ask; the path is read when it asks, not when the
            // lambda is built.
            const auto confirm = [&] {
                return prompter.AskYesNo("MAIN_UPDATE_CONFIRM", UpdateConfirmationText(hand_off.ProgramPath()));
            };
            const auto action = hand_off.Update(app_.Commands(), prompter, app_.Texts(), app_.Launcher(), confirm);
            ShowPath();
            // The dialog stays open unless the hand-off answers kClose.
            if (action == UpdateHandOff::DialogAction::kClose) Close();
            break;
        }
        case update_dialog::kCancelUpdate:
            hand_off.CancelUpdate();
            ShowPath();
            Close();
            break;
        case update_dialog::kBackup: BackupProfile(app_.Profiles()); break;
        default: break;
    }
}

void CQuovex_DlgUpdate::reject() { Close(); }

void CQuovex_DlgUpdate::Close() {
    // When EndOpening reports false, the call does nothing.
    if (EndOpening()) CloseSkinned();
}

void CQuovex_DlgUpdate::keyPressEvent(QKeyEvent* event) {
    // F1 opens help only when a callback was given; otherwise the base dialog handles the key.
    if (event->key() == Qt::Key_F1 && open_help_) {
        open_help_();
        return;
    }
    CBaseDialog::keyPressEvent(event);
}

}  // namespace quovex::gui
