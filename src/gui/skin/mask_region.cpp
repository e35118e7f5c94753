#include "gui/skin/mask_region.h"

#include <algorithm>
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

// Rows of the mask read as one band: a band in 32-bit pixels stays small
// (80 KB for a window 1260 pixels wide), where converting a 1-bit mask whole
// would take a window-sized buffer for a moment.
constexpr int kMaskBandRows = 16;

std::vector<skin::MaskRun> MaskRuns(const QImage& mask, skin::MaskColour transparent, int tolerance) {
    std::vector<skin::MaskRun> runs;
    for (int top = 0; top < mask.height(); top += kMaskBandRows) {
        const int rows = std::min(kMaskBandRows, mask.height() - top);
        const QImage band = mask.copy(0, top, mask.width(), rows).convertToFormat(QImage::Format_RGB32);
        const size_t stride = static_cast<size_t>(band.bytesPerLine()) / sizeof(uint32_t);
        const std::span<const uint32_t> words(reinterpret_cast<const uint32_t*>(band.constBits()),
                                              stride * static_cast<size_t>(rows));
        for (skin::MaskRun run : skin::OpaqueRuns(words, band.width(), rows, stride, transparent, tolerance)) {
            run.y += top;
            runs.push_back(run);
        }
    }
    return runs;
}

}  // namespace

std::optional<QRegion> RegionFromMask(const QImage& mask, skin::MaskColour transparent, int tolerance) {
    if (mask.isNull()) return std::nullopt;
    const std::vector<skin::MaskRun> runs = MaskRuns(mask, transparent, tolerance);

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
