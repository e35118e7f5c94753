#include "gui/skin/mask_region.h"

#include <span>
#include <vector>

namespace quovex::gui {

namespace {

// The runs as rectangles, a row that repeats the row above (same runs, next
// line) lengthening that row's rectangles instead of adding its own. A
// rounded window is then a few dozen rectangles rather than one per row; Qt
// translates and intersects the window's shape for every control it paints.
// `runs` come row by row, each row from left to right.
std::vector<QRect> MergedRows(const std::vector<skin::MaskRun>& runs) {
    std::vector<QRect> rects;
    size_t band = 0;  // the first rectangle of the last row added
    for (size_t row = 0; row < runs.size();) {
        size_t end = row;
        while (end < runs.size() && runs[end].y == runs[row].y) ++end;
        const size_t count = end - row;
        bool repeats = rects.size() - band == count && count > 0 && rects[band].bottom() + 1 == runs[row].y;
        for (size_t k = 0; repeats && k < count; ++k) {
            repeats = rects[band + k].x() == runs[row + k].x && rects[band + k].width() == runs[row + k].width;
        }
        if (repeats) {
            for (size_t k = 0; k < count; ++k) rects[band + k].setBottom(runs[row].y);
        } else {
            band = rects.size();
            for (size_t k = row; k < end; ++k) rects.emplace_back(runs[k].x, runs[k].y, runs[k].width, 1);
        }
        row = end;
    }
    return rects;
}

}  // namespace

std::optional<QRegion> RegionFromMask(const QImage& mask, skin::MaskColour transparent, int tolerance) {
    if (mask.isNull()) return std::nullopt;
    const QImage pixels = mask.convertToFormat(QImage::Format_RGB32);
    const size_t stride = static_cast<size_t>(pixels.bytesPerLine()) / sizeof(uint32_t);
    const std::span<const uint32_t> words(reinterpret_cast<const uint32_t*>(pixels.constBits()),
                                          stride * static_cast<size_t>(pixels.height()));
    const std::vector<skin::MaskRun> runs =
        skin::OpaqueRuns(words, pixels.width(), pixels.height(), stride, transparent, tolerance);

    QRegion shape;
    std::vector<QRect> batch;
    batch.reserve(kRegionBatchRectangles);
    const auto flush = [&] {
        if (batch.empty()) return;
        QRegion part;
        part.setRects(batch.data(), static_cast<int>(batch.size()));
        shape += part;
        batch.clear();
    };
    for (const QRect& rect : MergedRows(runs)) {
        batch.push_back(rect);
        if (static_cast<int>(batch.size()) == kRegionBatchRectangles) flush();
    }
    flush();
    return shape;
}

}  // namespace quovex::gui
