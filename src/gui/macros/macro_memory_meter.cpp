/*
 * Paints a small macro memory meter: a rounded track, a bar filled in proportion to the bytes that
 * would be written, and a short text below that also serves as the tooltip. SetUse stores the
 * sizes and capacity, refreshes the tooltip and schedules a repaint. The colour and wording follow
 * the space state in the stored use.
 */
#include "gui/macros/macro_memory_meter.h"

#include <QPainter>
#include <algorithm>

namespace quovex::gui {
namespace {

const QColor kTrackColour(0x2A, 0x2F, 0x39);
const QColor kTextColour(228, 228, 228);
constexpr int kBarHeight = 8;

}  // namespace

const QColor MacroMemoryMeter::kFitsColour(0x3D, 0xC2, 0x7A);
const QColor MacroMemoryMeter::kWarningColour(0xF2, 0xB1, 0x34);
const QColor MacroMemoryMeter::kErrorColour(0xE5, 0x48, 0x4D);

MacroMemoryMeter::MacroMemoryMeter(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

void MacroMemoryMeter::SetUse(const MacroMemoryUse& use) {
    use_ = use;
    setToolTip(Text());
    update();
}

QColor MacroMemoryMeter::StateColour() const {
    switch (use_.space) {
        case MacroSpace::kNamesDropped: return kWarningColour;
        case MacroSpace::kTooLarge: return kErrorColour;
        // Fits, unknown and any other value use the fits colour.
        default: return kFitsColour;
    }
}

QString MacroMemoryMeter::Text() const {
    const auto with = static_cast<qulonglong>(use_.sizes.with_names);
    const auto without = static_cast<qulonglong>(use_.sizes.without_names);
    const auto capacity = static_cast<qulonglong>(use_.capacity);
    switch (use_.space) {
        case MacroSpace::kUnknown:
            // While the space is unknown, the capacity is left out of the text.
            return QStringLiteral("Macro memory: %1 bytes\n(%2 without names)").arg(with).arg(without);
        case MacroSpace::kFits:
            return QStringLiteral("Macro memory: %1 of %2 bytes\n(%3 without names)")
                .arg(with)
                .arg(capacity)
                .arg(without);
        case MacroSpace::kNamesDropped:
            return QStringLiteral("Names dropped: %1 of %2 bytes\n(%3 with names)")
                .arg(without)
                .arg(capacity)
                .arg(with);
        case MacroSpace::kTooLarge:
            return QStringLiteral("Too large: %1 of %2 bytes\neven without names").arg(without).arg(capacity);
    }
    // Reached only for a space value outside the listed cases; the meter then shows no text and no
    // tooltip.
    return {};
}

void MacroMemoryMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(0.5, 0.5, width() - 1.0, kBarHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrackColour);
    painter.drawRoundedRect(track, 3, 3);
    // A zero capacity draws only the empty track, so there is no division by zero.
    if (use_.capacity > 0) {
        // The bar shows what will be written: with names while they fit.
        const size_t used = use_.space == MacroSpace::kFits ? use_.sizes.with_names : use_.sizes.without_names;
        // Capped at a full bar: 3000 bytes used of 2000 gives 1.5, which is drawn as 1.0.
        const double share = std::min(1.0, static_cast<double>(used) / static_cast<double>(use_.capacity));
        painter.setBrush(StateColour());
        // At least 3 pixels wide, so the rounded ends still show when very little is used.
        painter.drawRoundedRect(QRectF(track.left(), track.top(), std::max(3.0, track.width() * share), track.height()),
                                3, 3);
    }
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    painter.setFont(font);
    // In the warning and error states the text takes the bar colour; otherwise it is plain light
    // text.
    painter.setPen(use_.space == MacroSpace::kFits || use_.space == MacroSpace::kUnknown ? kTextColour : StateColour());
    // The text starts 4 pixels below the bar and wraps within the widget's width.
    painter.drawText(QRectF(0, kBarHeight + 4, width(), height() - kBarHeight - 4),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text());
}

}  // namespace quovex::gui
