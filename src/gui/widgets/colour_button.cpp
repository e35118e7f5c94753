/*
 * Paints a rounded frame with an inner swatch of the current colour, and opens its own palette
 * popup just below itself when clicked. The popup's ColourChosen passes through TakeChosenColour,
 * which stores the colour and then re-emits it with the control id. SetColour changes the tooltip
 * and repaints only when the RGB value differs.
 */
#include "gui/widgets/colour_button.h"

#include <QPainter>

namespace quovex::gui {

namespace {

constexpr qreal kButtonCornerRadius = 4.0;

// "255, 0, 0": the colour's red, green and blue, as the RGB boxes show them.
QString ColourText(const QColor& colour) {
    // QColor(255, 128, 0) gives "255, 128, 0"; alpha is left out.
    return QStringLiteral("%1, %2, %3").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

}  // namespace

ColourButton::ColourButton(QWidget* parent, int control_id)
    : QAbstractButton(parent), control_id_(control_id), popup_(this) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(ColourText(colour_));
    connect(this, &QAbstractButton::clicked, this, &ColourButton::OpenPopup);
    connect(&popup_, &ColourPalettePopup::ColourChosen, this, &ColourButton::TakeChosenColour);
}

void ColourButton::SetColour(const QColor& colour) {
    // Colours are compared after conversion to RGB, so the same colour given in HSV changes
    // nothing.
    const QColor rgb = colour.toRgb();
    if (rgb == colour_) return;
    colour_ = rgb;
    setToolTip(ColourText(colour_));
    update();
}

// The point is in global coordinates, 2 px below the bottom edge; the popup may move it to stay on
// the screen.
void ColourButton::OpenPopup() { popup_.Open(mapToGlobal(QPoint(0, height() + 2)), colour_); }

void ColourButton::TakeChosenColour(const QColor& colour) {
    SetColour(colour);
    // The stored RGB colour is reported even when it was already the button's colour.
    emit ColourChosen(control_id_, colour_);
}

QSize ColourButton::sizeHint() const { return QSize(40, 24); }

void ColourButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
    // The frame takes the accent colour while the button is hovered, focused, pressed, or while
    // its popup is showing.
    const bool active = hovered_ || hasFocus() || isDown() || popup_.isVisible();
    const QColor edge = active ? palette().color(QPalette::Link) : palette().color(QPalette::Light);
    // A dark ring inside the edge keeps light colours apart from the edge.
    painter.setPen(QPen(edge, 1.5));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(face, kButtonCornerRadius, kButtonCornerRadius);
    painter.setPen(Qt::NoPen);
    // While pressed, darker(115) divides the colour's value by 1.15.
    painter.setBrush(isDown() ? colour_.darker(115) : colour_);
    // Both the inset and the radius shrink by 2.5 and 1.5, which keeps the inner corners close to
    // concentric with the frame.
    painter.drawRoundedRect(face.adjusted(2.5, 2.5, -2.5, -2.5), kButtonCornerRadius - 1.5, kButtonCornerRadius - 1.5);
}

void ColourButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ColourButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace quovex::gui
