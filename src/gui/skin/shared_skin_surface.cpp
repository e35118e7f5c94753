#include "gui/skin/shared_skin_surface.h"

#include <QImageReader>
#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

#include "gui/skin/skin_image.h"
#include "gui/skin/surface_memory.h"

namespace quovex::gui {

namespace {

// Rows are decoded in bands of this many at the least, and after this many
// separate bands the rest of the picture at once: hovering over one key row
// after another then costs a few decodings, not one per key.
constexpr int kBandRows = 16;
constexpr int kBandsBeforeTheRest = 4;

// One rendering of a picture for one client size, shared by every user.
// A rendering made for a deferred surface starts with no row decoded; its
// rows are decoded into the shared pixels as buttons first draw them.
struct Rendering {
    QImage surface;
    bool decoded = false;
    std::filesystem::path file;
    QSize picture_size;
    std::vector<bool> row_ready;  // empty once every row is
    int bands_decoded = 0;

    bool Complete() const { return row_ready.empty(); }

    // Decodes rows [top, bottom) where they are not yet.
    void DecodeRows(int top, int bottom) {
        if (Complete()) return;
        const int height = surface.height();
        top = std::clamp(top / kBandRows * kBandRows, 0, height);
        bottom = std::clamp((bottom + kBandRows - 1) / kBandRows * kBandRows, top, height);
        while (top < bottom && row_ready[top]) ++top;
        while (bottom > top && row_ready[bottom - 1]) --bottom;
        if (top == bottom) return;  // a button drawn again
        if (++bands_decoded > kBandsBeforeTheRest) {
            top = 0;
            bottom = height;
        }
        DecodeBand(top, bottom);
        if (std::all_of(row_ready.begin(), row_ready.end(), [](bool ready) { return ready; })) row_ready.clear();
    }

    void DecodeBand(int top, int bottom) {
        // Every copy of the surface shares these pixels, so the rows are
        // written where all of them see them, without detaching any.
        auto* bits = const_cast<uchar*>(surface.constBits());
        const qsizetype stride = surface.bytesPerLine();
        const int picture_bottom = std::min(bottom, picture_size.height());
        if (top < picture_bottom) {
            QImageReader reader(QString::fromStdString(file.string()));
            reader.setClipRect(QRect(0, top, picture_size.width(), picture_bottom - top));
            QImage band(bits + top * stride, picture_size.width(), picture_bottom - top, stride, QImage::Format_RGB32);
            if (!reader.read(&band) || band.format() != QImage::Format_RGB32 ||
                band.size() != QSize(picture_size.width(), picture_bottom - top)) {
                // The picture cannot be decoded after all: black, as any
                // picture that cannot be decoded renders.
                decoded = false;
                for (int y = 0; y < surface.height(); ++y) {
                    auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
                    std::fill(row, row + surface.width(), qRgb(0, 0, 0));
                }
                row_ready.assign(row_ready.size(), true);
                return;
            }
            if (band.constBits() != bits + top * stride) {
                // The reader decoded into a buffer of its own.
                for (int y = 0; y < band.height(); ++y) {
                    std::memcpy(bits + (top + y) * stride, band.constScanLine(y),
                                static_cast<size_t>(band.width()) * sizeof(QRgb));
                }
            }
        }
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(row + (y < picture_bottom ? picture_size.width() : 0), row + surface.width(), qRgb(0, 0, 0));
            row_ready[y] = true;
        }
    }
};

// By file, its size and time of change, and the client size.
using RenderingKey = std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type::rep, int, int>;

RenderingKey KeyOf(const std::filesystem::path& file, const QSize& client_size) {
    std::error_code ec;
    const std::uintmax_t file_size = std::filesystem::file_size(file, ec);
    const auto changed = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    return {file.string(), ec ? 0 : file_size, ec ? 0 : changed, client_size.width(), client_size.height()};
}

std::map<RenderingKey, Rendering>& Renderings() {
    static std::map<RenderingKey, Rendering> renderings;
    return renderings;
}

// The shared rendering of `name` for `client_size`. `whole`: decoded now in
// full; otherwise an opaque picture (a colour JPEG) that fits the surface's
// width gets a surface whose rows are decoded when first drawn, and whose
// memory is taken only then.
Rendering& RenderingOf(const std::filesystem::path& program_folder, const std::filesystem::path& name,
                       const QSize& client_size, bool whole) {
    const std::filesystem::path file = program_folder / name;
    auto& renderings = Renderings();
    const RenderingKey key = KeyOf(file, client_size);
    auto found = renderings.find(key);
    if (found == renderings.end()) {
        Rendering rendering;
        rendering.file = file;
        const QSize size = SkinSurfaceSize(client_size);
        QImageReader reader(QString::fromStdString(file.string()));
        rendering.picture_size = reader.size();
        // Only a reader that decodes just the rows asked for (JPEG) saves anything.
        const bool by_rows = !whole && rendering.picture_size.isValid() &&
                             reader.imageFormat() == QImage::Format_RGB32 &&
                             reader.supportsOption(QImageIOHandler::ClipRect) &&
                             rendering.picture_size.width() <= size.width() && !size.isEmpty();
        if (by_rows) {
            rendering.surface = NewUntouchedSurfaceImage(size);
            rendering.decoded = reader.canRead();
            rendering.row_ready.assign(static_cast<size_t>(size.height()), false);
        } else {
            rendering.surface = DecodeSkinSurface(program_folder, name, client_size, &rendering.decoded);
        }
        found = renderings.emplace(key, std::move(rendering)).first;
    }
    if (whole) found->second.DecodeRows(0, found->second.surface.height());
    return found->second;
}

struct DeferredSurface {
    QImage* surface = nullptr;
    Rendering* rendering = nullptr;
};

std::map<const QImage*, DeferredSurface>& DeferredSurfaces() {
    static std::map<const QImage*, DeferredSurface> deferred;
    return deferred;
}

}  // namespace

void DeferSkinSurface(QImage& surface, const std::filesystem::path& program_folder, const std::filesystem::path& name,
                      const QSize& client_size) {
    Rendering& rendering = RenderingOf(program_folder, name, client_size, false);
    surface = rendering.surface;
    if (!rendering.Complete()) DeferredSurfaces()[&surface] = DeferredSurface{&surface, &rendering};
}

void ForgetDeferredSkinSurface(const QImage& surface) { DeferredSurfaces().erase(&surface); }

void RenderDeferredSkinSurface(const QImage* surface, const QRect& area) {
    auto& deferred = DeferredSurfaces();
    const auto found = surface != nullptr ? deferred.find(surface) : deferred.end();
    if (found == deferred.end()) return;
    Rendering& rendering = *found->second.rendering;
    rendering.DecodeRows(area.top(), area.bottom() + 1);
    if (rendering.Complete()) deferred.erase(found);
}

bool SkinSurfaceCovers(const QImage* surface, const QRect& wanted) {
    return surface != nullptr && !surface->isNull() && !surface->hasAlphaChannel() && surface->rect().contains(wanted);
}

QImage SharedSkinSurface(const std::filesystem::path& program_folder, const std::filesystem::path& name,
                         const QSize& client_size, bool* decoded) {
    const Rendering& rendering = RenderingOf(program_folder, name, client_size, true);
    if (decoded != nullptr) *decoded = rendering.decoded;
    return rendering.surface;
}

QImage SharedSkinPicture(const std::filesystem::path& program_folder, const std::filesystem::path& name) {
    QImageReader reader(QString::fromStdString((program_folder / name).string()));
    const QSize size = reader.size();
    // A picture of another format is drawn onto the surface, not copied into it.
    if (!size.isValid() || reader.imageFormat() != QImage::Format_RGB32) return {};
    bool decoded = false;
    const QImage surface = SharedSkinSurface(program_folder, name, size, &decoded);
    if (!decoded || surface.format() != QImage::Format_RGB32 || !surface.rect().contains(QRect(QPoint(0, 0), size))) {
        return {};
    }
    // The picture fills the surface's top-left corner row by row; the view
    // holds its own reference to the surface, released with the view.
    auto* held = new QImage(surface);
    return QImage(
        held->constBits(), size.width(), size.height(), held->bytesPerLine(), QImage::Format_RGB32,
        [](void* surface_reference) { delete static_cast<QImage*>(surface_reference); }, held);
}

}  // namespace quovex::gui
