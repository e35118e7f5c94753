#include "gui/skin/skin_image.h"

#include <QImageReader>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstring>

#include "gui/skin/surface_memory.h"

namespace quovex::gui {

SkinImage LoadSkinImage(const std::filesystem::path& program_folder, const std::filesystem::path& name) {
    QImageReader reader(QString::fromStdString((program_folder / name).string()));
    QImage image = reader.read();
    return SkinImage(std::move(image));
}

QSize SkinSurfaceSize(const QSize& client_size) {
    return {std::max(0, client_size.width()) + kSurfaceMargin, std::max(0, client_size.height()) + kSurfaceMargin};
}

namespace {

// Fills `surface` black outside its top-left `width` x `height`.
void FillBeyond(QImage& surface, int width, int height) {
    for (int y = 0; y < surface.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        std::fill(row + (y < height ? width : 0), row + surface.width(), qRgb(0, 0, 0));
    }
}

QImage RenderSkinImageOfSize(const SkinImage& image, const QSize& size) {
    QImage surface = NewSurfaceImage(size);
    const QImage& picture = image.Image();
    if (image.IsDecoded() && picture.format() == QImage::Format_RGB32 && !surface.isNull()) {
        // An opaque picture is copied row by row and only the rest is filled
        // black: the pixels of drawing it over a black surface, for a fraction
        // of the work (start-up renders several surfaces of the window's size).
        const int width = std::min(picture.width(), size.width());
        const int height = std::min(picture.height(), size.height());
        for (int y = 0; y < height; ++y) {
            std::memcpy(surface.scanLine(y), picture.constScanLine(y), static_cast<size_t>(width) * sizeof(QRgb));
        }
        FillBeyond(surface, width, height);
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

}  // namespace

QImage RenderSkinImage(const SkinImage& image, const QSize& client_size) {
    return RenderSkinImageOfSize(image, SkinSurfaceSize(client_size));
}

QImage DecodeSkinSurface(const std::filesystem::path& program_folder, const std::filesystem::path& name,
                         const QSize& client_size, bool* decoded) {
    return DecodeSkinSurfaceOfSize(program_folder, name, SkinSurfaceSize(client_size), decoded);
}

QImage DecodeSkinSurfaceOfSize(const std::filesystem::path& program_folder, const std::filesystem::path& name,
                               const QSize& surface_size, bool* decoded) {
    QImageReader reader(QString::fromStdString((program_folder / name).string()));
    const QSize picture_size = reader.size();
    // Rows below the surface are not decoded at all: the reader stops after
    // the last row it is asked for. Every row is decoded at full width, so
    // that it comes out as decoding the whole picture gives it.
    const QSize decoded_size(picture_size.width(), std::min(picture_size.height(), surface_size.height()));
    // Only a surface that will take the picture as it is decoded is made here;
    // any other picture is rendered onto a surface of its own below.
    const bool decodes_in_place = picture_size.isValid() && reader.imageFormat() == QImage::Format_RGB32 &&
                                  decoded_size.width() <= surface_size.width() && decoded_size.height() > 0;
    QImage surface = decodes_in_place ? NewSurfaceImage(surface_size) : QImage();
    if (!surface.isNull()) {
        if (decoded_size != picture_size) reader.setClipRect(QRect(QPoint(0, 0), decoded_size));
        // The reader writes into an image of the picture's size and format
        // where it is given one: here, the surface's top-left corner.
        QImage corner(surface.bits(), decoded_size.width(), decoded_size.height(), surface.bytesPerLine(),
                      QImage::Format_RGB32);
        if (reader.read(&corner)) {
            if (corner.constBits() != surface.constBits()) {
                // The reader decoded into a buffer of its own after all.
                if (decoded != nullptr) *decoded = true;
                return RenderSkinImageOfSize(SkinImage(std::move(corner)), surface_size);
            }
            FillBeyond(surface, decoded_size.width(), decoded_size.height());
            if (decoded != nullptr) *decoded = true;
            return surface;
        }
        surface.fill(Qt::black);
        if (decoded != nullptr) *decoded = false;
        return surface;
    }
    const SkinImage image = LoadSkinImage(program_folder, name);
    if (decoded != nullptr) *decoded = image.IsDecoded();
    return RenderSkinImageOfSize(image, surface_size);
}

}  // namespace quovex::gui
