/*
 * Gives skinned dialogs their pictures and shape. OnInitDialog loads the background and then the
 * mask through LoadPicture, which first offers the background to the SharedBackground hook. It
 * then fixes the dialog to the background's size and cuts the window with the region built from
 * the mask. Painting draws only the background. A left-button press hands the window to the
 * platform's system move, or else the mouse handlers move it by a stored offset. OpenInFront,
 * EndOpening and CloseSkinned share open_, so each opening ends once.
 */
#include "gui/skin/base_dialog.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "gui/skin/mask_region.h"

namespace quovex::gui {

// paths is moved into paths_, so skin_file_ must read paths_ and not the moved-from argument. The
// members are initialised in their declaration order, which puts paths_ ahead of skin_file_, so
// this works.
CBaseDialog::CBaseDialog(int template_id, QWidget* parent, skin::SkinPaths paths)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      template_id_(template_id),
      paths_(std::move(paths)),
      skin_file_(paths_.ini_path) {}

CBaseDialog::~CBaseDialog() = default;

std::optional<QImage> CBaseDialog::LoadPicture(const std::string& file_name, const char* what, bool background) {
    const QString ini = QString::fromStdString(paths_.ini_path.string());
    if (file_name.empty()) {
        skin_error_ = QStringLiteral("%1 names no %2 picture ([SCREEN] \"Main\" is empty)").arg(ini, what);
        return std::nullopt;
    }
    // Only the background asks SharedBackground. A null result, which is the base default, falls
    // through to decoding the file from the image folder.
    QImage image = background ? SharedBackground(file_name) : QImage();
    if (!image.isNull()) return image;
    const QString path = QString::fromStdString((paths_.image_folder / file_name).string());
    QImageReader reader(path);
    image = reader.read();
    if (image.isNull()) {
        skin_error_ =
            QStringLiteral("cannot read the %1 picture %2 of %3: %4").arg(what, path, ini, reader.errorString());
        return std::nullopt;
    }
    return image;
}

QImage CBaseDialog::SharedBackground(const std::string&) { return {}; }

bool CBaseDialog::OnInitDialog() {
    skin_busy_ = true;
    skin_error_.clear();
    std::optional<QImage> background = LoadPicture(skin_file_.Background(), "background", true);
    // The mask is read only after the background loaded, so skin_error_ always names the first
    // picture that failed.
    std::optional<QImage> mask = background ? LoadPicture(skin_file_.Mask(), "mask", false) : std::nullopt;
    if (!background || !mask) {
        skin_busy_ = false;
        return false;
    }
    // On failure nothing is stored, so pictures from an earlier successful call stay in place.
    background_ = std::move(*background);
    mask_image_ = std::move(*mask);

    // The dialog takes the background's size where it stands now.
    setFixedSize(background_.size());
    raise();

    region_ = RegionFromMask(mask_image_);
    if (region_ && !region_->isEmpty()) {
        setMask(*region_);
    } else {
        // A mask without a single window pixel would leave a dialog nobody can
        // see or reach; it keeps its rectangular shape instead.
        clearMask();
        // A region that exists but is empty comes from an all-white mask. A null region means no
        // mask picture, and that case prints nothing.
        if (region_) {
            std::fprintf(stderr, "quovex: the mask of %s is all white; the dialog stays rectangular\n",
                         paths_.ini_path.string().c_str());
        }
    }
    update();
    skin_busy_ = false;
    return true;
}

void CBaseDialog::ReleaseSkin() {
    background_ = QImage();
    mask_image_ = QImage();
}

void CBaseDialog::accept() {
    ReleaseSkin();
    QDialog::accept();
}

void CBaseDialog::paintEvent(QPaintEvent*) {
    if (background_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), background_);
}

void CBaseDialog::mousePressEvent(QMouseEvent* event) {
    // A press on the dialog's own surface (not on a control) drags the window.
    if (event->button() == Qt::LeftButton) {
        QWindow* window = windowHandle();
        // startSystemMove is false where the platform cannot move the window itself. Then the
        // offset is kept by hand: a press at global (500, 300) with the frame at (400, 250) stores
        // (100, 50), and a move to (520, 310) places the window at (420, 260).
        if (!window || !window->startSystemMove()) {
            drag_offset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
        }
    }
    QDialog::mousePressEvent(event);
}

void CBaseDialog::mouseMoveEvent(QMouseEvent* event) {
    if (drag_offset_ && (event->buttons() & Qt::LeftButton)) move(event->globalPosition().toPoint() - *drag_offset_);
    QDialog::mouseMoveEvent(event);
}

void CBaseDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) drag_offset_.reset();
    QDialog::mouseReleaseEvent(event);
}

void ExitForSkinFailure(const QString& error) {
    std::fprintf(stderr, "quovex: %s\n", qPrintable(error));
    std::exit(1);
}

// open_ is set only after the skin loaded. On failure the dialog stays hidden and SkinError() says
// why.
bool CBaseDialog::OpenInFront() {
    if (!OnInitDialog()) return false;
    open_ = true;
    show();
    raise();
    activateWindow();
    return true;
}

bool CBaseDialog::EndOpening() {
    if (!open_) return false;
    open_ = false;
    return true;
}

// The dialog ends with the Rejected result after its pictures go. open_ is left for EndOpening to
// clear.
void CBaseDialog::CloseSkinned() {
    ReleaseSkin();
    QDialog::reject();
}

}  // namespace quovex::gui
