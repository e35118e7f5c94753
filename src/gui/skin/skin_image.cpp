#include "gui/skin/skin_image.h"

#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstring>

namespace quovex::gui {

SkinImage LoadSkinImage(const std::filesystem::path& program_folder, const std::filesystem::path& name) {
    QImageReader reader(QString::fromStdString((program_folder / name).string()));
    QImage image = reader.read();
    return SkinImage(std::move(image));
}

QImage RenderSkinImage(const SkinImage& image, const QSize& client_size) {
    const QSize size(std::max(0, client_size.width()) + kSurfaceMargin,
                     std::max(0, client_size.height()) + kSurfaceMargin);
    QImage surface(size, QImage::Format_RGB32);
    const QImage& picture = image.Image();
    if (image.IsDecoded() && picture.format() == QImage::Format_RGB32 && !surface.isNull()) {
        // An opaque picture is copied row by row and only the rest is filled
        // black: the pixels of drawing it over a black surface, for a fraction
        // of the work (start-up renders several surfaces of the window's size).
        const int width = std::min(picture.width(), size.width());
        const int height = std::min(picture.height(), size.height());
        for (int y = 0; y < size.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
            int filled_from = 0;
            if (y < height) {
                std::memcpy(row, picture.constScanLine(y), static_cast<size_t>(width) * sizeof(QRgb));
                filled_from = width;
            }
            std::fill(row + filled_from, row + size.width(), qRgb(0, 0, 0));
        }
        return surface;
    }
    surface.fill(Qt::black);
    if (image.IsDecoded()) {
        QPainter painter(&surface);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(0, 0), image.Image());
    }
    return surface;
}

}  // namespace quovex::gui
