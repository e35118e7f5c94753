#include "gui/skin/shared_skin_surface.h"

#include <QImageReader>
#include <map>
#include <tuple>

#include "gui/skin/skin_image.h"

namespace quovex::gui {

namespace {

struct DeferredSurface {
    QImage* surface = nullptr;
    QSize size;
    std::function<QImage()> render;
};

std::map<const QImage*, DeferredSurface>& DeferredSurfaces() {
    static std::map<const QImage*, DeferredSurface> deferred;
    return deferred;
}

}  // namespace

void DeferSkinSurface(QImage& surface, const QSize& size, std::function<QImage()> render) {
    DeferredSurfaces()[&surface] = DeferredSurface{&surface, size, std::move(render)};
}

void ForgetDeferredSkinSurface(const QImage& surface) { DeferredSurfaces().erase(&surface); }

void RenderDeferredSkinSurface(const QImage* surface) {
    auto& deferred = DeferredSurfaces();
    const auto found = surface != nullptr ? deferred.find(surface) : deferred.end();
    if (found == deferred.end()) return;
    const DeferredSurface entry = std::move(found->second);
    deferred.erase(found);
    if (entry.surface->isNull()) *entry.surface = entry.render();
}

bool SkinSurfaceCovers(const QImage* surface, const QRect& wanted) {
    if (surface == nullptr) return false;
    if (surface->isNull()) {
        const auto& deferred = DeferredSurfaces();
        const auto found = deferred.find(surface);
        return found != deferred.end() && QRect(QPoint(0, 0), found->second.size).contains(wanted);
    }
    return !surface->hasAlphaChannel() && surface->rect().contains(wanted);
}

QImage SharedSkinSurface(const std::filesystem::path& program_folder, const std::filesystem::path& name,
                         const QSize& client_size, bool* decoded) {
    struct Rendering {
        QImage surface;
        bool decoded = false;
    };
    // By file, its size and time of change, and the client size.
    using Key = std::tuple<std::string, std::uintmax_t, std::filesystem::file_time_type::rep, int, int>;
    static std::map<Key, Rendering> renderings;
    const std::filesystem::path file = program_folder / name;
    std::error_code ec;
    const std::uintmax_t file_size = std::filesystem::file_size(file, ec);
    const auto changed = std::filesystem::last_write_time(file, ec).time_since_epoch().count();
    const Key key{file.string(), ec ? 0 : file_size, ec ? 0 : changed, client_size.width(), client_size.height()};
    auto found = renderings.find(key);
    if (found == renderings.end()) {
        bool readable = false;
        QImage surface = DecodeSkinSurface(program_folder, name, client_size, &readable);
        found = renderings.emplace(key, Rendering{std::move(surface), readable}).first;
    }
    if (decoded != nullptr) *decoded = found->second.decoded;
    return found->second.surface;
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
