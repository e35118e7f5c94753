/*
 * Turns caption point sizes into pixel heights and shifts the rectangle of an angled caption so
 * that the rotated text comes out centred.
 */
#include "gui/skin/caption_style.h"

#include <cmath>

namespace quovex::gui {

// Rounds half away from zero: 8 pt at 96 dpi gives 768, and (768 + 36) / 72 = 11. The 64-bit
// product keeps large inputs from overflowing int.
int CaptionPixelSize(int point_size, int dots_per_inch) {
    const long long product = static_cast<long long>(point_size) * dots_per_inch;
    return static_cast<int>((product + (product >= 0 ? 36 : -36)) / 72);
}

QRect AngledCaptionRect(const QRect& text_rect, const QSize& text_size, int escapement) {
    const double angle = escapement / 10.0 * 3.1415927 / 180.0;
    const int cx = text_size.width(), cy = text_size.height();
    const int rotated_width = static_cast<int>(cx * std::cos(angle));
    const int rotated_height = static_cast<int>(cx * std::sin(angle));
    QRect rect = text_rect;
    const int width = rect.width(), height = rect.height();
    // For example, escapement 900 with text 50 by 12 in a 100 by 20 rectangle gives rotated width
    // 0, so the left edge moves by 50 - 6 = 44. The rotated height of 50 is not under 20, so the
    // bottom stays.
    if (rotated_width < width) {
        rect.setLeft(rect.left() + (width - rotated_width) / 2 - static_cast<int>(cy * std::sin(angle) * 0.5));
    }
    if (rotated_height < height) {
        // QRect's bottom() is inclusive; move the exclusive bottom edge.
        const int bottom_edge = rect.top() + height;
        const int moved = bottom_edge - ((height - rotated_height) / 2) - static_cast<int>(cy * std::cos(angle) * -0.5);
        rect.setBottom(moved - 1);
    }
    return rect;
}

}  // namespace quovex::gui
