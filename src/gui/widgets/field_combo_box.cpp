/*
 * Paints a QComboBox itself instead of through the style: a rounded field whose edge takes the
 * accent colour while active, the current text for lists that can't be edited, and a chevron.
 * popup_open_ is set before the list shows and cleared after it hides, so the edge stays accented
 * while the list is open. The edit box of an editable list is put back into EditRect on every
 * resize and paint.
 */
#include "gui/widgets/field_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionComboBox>

namespace quovex::gui {

namespace {

constexpr qreal kFieldCornerRadius = 4.0;
constexpr int kTextInset = 7;
constexpr int kChevronWidth = 20;

}  // namespace

FieldComboBox::FieldComboBox(QWidget* parent, int control_id, bool editable)
    : QComboBox(parent), control_id_(control_id) {
    setAttribute(Qt::WA_Hover);
    setEditable(editable);
    // Only editable lists have a line edit; it loses its frame and background so the field drawn
    // beneath shows through.
    if (QLineEdit* edit = lineEdit()) {
        edit->setFrame(false);
        edit->setAttribute(Qt::WA_TranslucentBackground);
        edit->setStyleSheet(QStringLiteral("background: transparent;"));
    }
}

void FieldComboBox::showPopup() {
    popup_open_ = true;
    update();
    QComboBox::showPopup();
}

void FieldComboBox::hidePopup() {
    QComboBox::hidePopup();
    popup_open_ = false;
    update();
}

// The box starts 7 px in from the left, stops 20 px short of the right for the chevron, and leaves
// 2 px above and below.
QRect FieldComboBox::EditRect() const { return rect().adjusted(kTextInset, 2, -kChevronWidth, -2); }

void FieldComboBox::PlaceEditBox() {
    if (QLineEdit* edit = lineEdit()) edit->setGeometry(EditRect());
}

void FieldComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    PlaceEditBox();
}

void FieldComboBox::paintEvent(QPaintEvent* /*event*/) {
    // QComboBox places its edit box on every layout change; it belongs inside the field.
    if (lineEdit() != nullptr && lineEdit()->geometry() != EditRect()) PlaceEditBox();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool active = underMouse() || hasFocus() || popup_open_ || (lineEdit() && lineEdit()->hasFocus());
    // A disabled field never takes the accent colour, even under the mouse or with focus.
    const QColor edge = isEnabled() && active ? palette().color(QPalette::Link) : palette().color(QPalette::Light);
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFieldCornerRadius, kFieldCornerRadius);

    const QColor ink = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    if (!isEditable()) {
        const QRect text_rect = rect().adjusted(kTextInset, 0, -kChevronWidth, 0);
        painter.setPen(ink);
        painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(currentText(), Qt::ElideRight, text_rect.width()));
    }

    // The chevron.
    const QPointF centre(width() - kChevronWidth / 2.0 - 1, height() / 2.0 + 1);
    painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygonF({centre + QPointF(-3.5, -2), centre + QPointF(0, 1.5), centre + QPointF(3.5, -2)}));
}

}  // namespace quovex::gui
