/*
 * Loads the window's seven skin pictures into `surfaces_` and hands out pointers into them. Load
 * fills each surface once, Set picks a button's five pictures out of the four state surfaces, and
 * Surface finds a surface by its file name. SetFlipView stores the flip area and its buttons and
 * empties the two flip copies, which RenderFlipView then paints from the normal surface, so
 * SetFlipView has to come first. The destructor passes every surface to ForgetDeferredSkinSurface,
 * including the ones that were not deferred.
 */
#include "gui/app/main_window_pictures.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "core/base/skin_files.h"
#include "gui/skin/shared_skin_surface.h"

namespace quovex::gui {

MainWindowPictures::~MainWindowPictures() {
    for (const QImage& surface : surfaces_) ForgetDeferredSkinSurface(surface);
}

bool MainWindowPictures::Load(const std::filesystem::path& program_folder, const QSize& client_size, int arrow_rows,
                              QString* error) {
    for (int picture = 0; picture < kPictureCount; ++picture) {
        const std::filesystem::path name = skin::StateImageName(kFileNames[picture]);
        bool readable = false;
        if (picture == kArrow) {
            // Two small arrows near the top: a window-sized surface would be
            // almost all unused.
            const QSize window_surface = SkinSurfaceSize(client_size);
            // The full window width, but only `arrow_rows` rows, kept between 1 and the surface
            // height: an `arrow_rows` of 0 gives 1 row, and a value larger than the surface height
            // gives that height.
            const QSize size(window_surface.width(), std::clamp(arrow_rows, 1, window_surface.height()));
            surfaces_[picture] = DecodeSkinSurfaceOfSize(program_folder, name, size, &readable);
        } else if (ShownInFirstFrame(static_cast<Picture>(picture))) {
            surfaces_[picture] = SharedSkinSurface(program_folder, name, client_size, &readable);
        } else {
            // Only the picture's header is read now; its rows when a button first shows them.
            QImageReader reader(QString::fromStdString((program_folder / name).string()));
            // Here `readable` rests on the header alone, because the rows are decoded later.
            readable = reader.canRead() && reader.size().isValid();
            DeferSkinSurface(surfaces_[picture], program_folder, name, client_size);
        }
        // The first unreadable picture ends the load at once, and the surfaces filled before it
        // are kept.
        if (!readable) {
            if (error != nullptr) {
                *error = QStringLiteral("cannot read the skin picture %1")
                             .arg(QString::fromStdString((program_folder / name).string()));
            }
            return false;
        }
    }
    return true;
}

SkinImageSet MainImageSetOf(skin::MainImageSet set, const QImage* normal, const QImage* over, const QImage* down,
                            const QImage* disable) {
    // Each case fills the five slots from the four surfaces. kStatic, and any value not listed in
    // the switch, uses `normal` for all five.
    switch (set) {
        case skin::MainImageSet::kToggle: return {normal, over, down, normal, disable};
        case skin::MainImageSet::kCommand: return {normal, over, down, normal, normal};
        case skin::MainImageSet::kApply: return {normal, over, down, disable, normal};
        case skin::MainImageSet::kLink: return {normal, over, disable, normal, normal};
        case skin::MainImageSet::kIndicator: return {normal, normal, normal, normal, over};
        case skin::MainImageSet::kFlipArea: return {normal, normal, normal, normal, disable};
        case skin::MainImageSet::kStatic: return SkinImageSet::All(normal);
    }
    return SkinImageSet::All(normal);
}

SkinImageSet MainWindowPictures::Set(skin::MainImageSet set) const {
    return MainImageSetOf(set, &surfaces_[kNormal], &surfaces_[kOver], &surfaces_[kDown], &surfaces_[kDisable]);
}

void MainWindowPictures::SetFlipView(const QRect& area, const std::vector<QRect>& buttons) {
    flip_area_ = area;
    flip_buttons_ = buttons;
    flip_view_ = QImage();
    flip_view_over_ = QImage();
}

void MainWindowPictures::RenderFlipView() {
    // Renders only once. SetFlipView empties both copies so that the next call paints them again.
    if (!flip_view_.isNull()) return;
    const QRect& area = flip_area_;
    const std::vector<QRect>& buttons = flip_buttons_;
    // The plate between the handles takes the handles' own face colour, so
    // that the gaps between the buttons show no part of F1 to F4.
    constexpr int kGap = 2;
    const QImage& normal = surfaces_[kNormal];
    const QPoint face_sample = area.topLeft() + QPoint(kGap, kGap);
    // The sample point is inset by kGap from the area's corner. If that point lies outside the
    // normal surface, for example because it is empty, black is used instead.
    const QColor face = normal.valid(face_sample) ? normal.pixelColor(face_sample) : QColor(Qt::black);
    QRect room;
    // The union of QRects is their bounding rectangle, so the gaps between the buttons are covered
    // too. For example, buttons (10,0,20,10) and (40,0,20,10) widen to x 8..31 and 38..61, which
    // gives a room spanning x 8..61 before it is clipped to `area`.
    for (const QRect& button : buttons) room |= button.adjusted(-kGap, 0, kGap, 0);
    room &= area;
    const auto render = [&](QImage& target, int lighter) {
        target = normal.copy();
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(room, face);
        for (const QRect& button : buttons) {
            painter.setPen(QPen(face.lighter(lighter + 60), 1));
            painter.setBrush(face.lighter(lighter));
            // The half-pixel inset puts the 1-pixel pen on pixel centres inside each button.
            painter.drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
    };
    // The normal copy fills the buttons at lighter(130) with a lighter(190) outline; the hover
    // copy uses 190 and 250.
    render(flip_view_, 130);
    render(flip_view_over_, 190);
}

// A linear search over the seven names. The pointer it returns stays valid for as long as this
// object lives.
const QImage* MainWindowPictures::Surface(std::string_view file_name) const {
    for (int picture = 0; picture < kPictureCount; ++picture) {
        if (kFileNames[picture] == file_name) return &surfaces_[picture];
    }
    return nullptr;
}

}  // namespace quovex::gui
