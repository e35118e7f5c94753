/*
 * Holds an integer position in [lowest_, highest_] and either paints a supplied track pixmap or
 * draws its own track and knob. Mouse presses, drags and the arrow, Home and End keys all go
 * through Choose, which clamps and stores the position and emits PositionPosted only on a change.
 * SetPosition and SetRange move the position without reporting it. PositionAt maps an x coordinate
 * onto the travel between the knob margins.
 */
#include "gui/widgets/picture_slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quovex::gui {

PictureSlider::PictureSlider(QWidget* parent, int control_id) : QWidget(parent), control_id_(control_id) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Without an opaque paint, whatever the widget leaves unpainted shows the parent beneath.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void PictureSlider::SetRange(int lowest, int highest) {
    // Reversed bounds are accepted: (10, 2) gives 2..10, and the current position is clamped into
    // the new range.
    lowest_ = std::min(lowest, highest);
    highest_ = std::max(lowest, highest);
    position_ = std::clamp(position_, lowest_, highest_);
    update();
}

void PictureSlider::SetPosition(int position) {
    position_ = std::clamp(position, lowest_, highest_);
    update();
}

void PictureSlider::SetTrackPicture(const QPixmap& picture) {
    track_ = picture;
    update();
}

// The margin is half the smaller side, which keeps the knob's centre that far from each end.
int PictureSlider::KnobMargin() const { return std::min(height() / 2, width() / 2); }

int PictureSlider::PositionAt(int x) const {
    const int steps = highest_ - lowest_;
    const int left = KnobMargin();
    const int travel = width() - 2 * left;
    // A range of one position, or a widget too narrow to travel, always maps to lowest_.
    if (steps == 0 || travel <= 0) return lowest_;
    // At width 156, height 20 and range 0..100, the margin is 10 and the travel 136; x = 78 gives
    // round(68 × 100 / 136) = 50. Points left of the margin give negative steps, which are clamped
    // to lowest_.
    const double step = std::round(static_cast<double>(x - left) * steps / travel);
    return std::clamp(lowest_ + static_cast<int>(step), lowest_, highest_);
}

QSize PictureSlider::sizeHint() const {
    // Without a picture the slider asks for 156×20; with one, for the picture's size in
    // device-independent pixels.
    return track_.isNull() ? QSize(156, 20) : track_.size() / track_.devicePixelRatio();
}

void PictureSlider::Choose(int position) {
    position = std::clamp(position, lowest_, highest_);
    if (position == position_) return;
    position_ = position;
    update();
    emit PositionPosted(control_id_, position_);
}

void PictureSlider::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (!track_.isNull()) {
        // With a picture, the picture is all that is painted; no knob or position is drawn over
        // it.
        painter.drawPixmap(0, 0, track_);
        return;
    }
    // No picture: a plain track and knob in the window's colours.
    painter.setRenderHint(QPainter::Antialiasing);
    const int margin = KnobMargin();
    const double y = height() / 2.0;
    // The guard against a zero range keeps the knob at the left end instead of dividing by zero.
    const int steps = std::max(1, highest_ - lowest_);
    const double knob_x = margin + static_cast<double>(width() - 2 * margin) * (position_ - lowest_) / steps;
    painter.setPen(QPen(palette().color(QPalette::Mid), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(margin, y), QPointF(width() - margin, y));
    painter.setPen(QPen(palette().color(QPalette::Link), 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(margin, y), QPointF(knob_x, y));
    painter.setPen(QPen(palette().color(QPalette::Link), 2.0));
    painter.setBrush(palette().color(QPalette::BrightText));
    const double radius = std::max(2.0, height() / 2.0 - 3.0);
    painter.drawEllipse(QPointF(knob_x, y), radius, radius);
}

void PictureSlider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    // A press jumps straight to the clicked position; moves then follow while dragging_ is set.
    Choose(PositionAt(qRound(event->position().x())));
}

void PictureSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    Choose(PositionAt(qRound(event->position().x())));
}

void PictureSlider::mouseReleaseEvent(QMouseEvent* event) {
    // A left release ends the drag; later moves go to QWidget.
    if (event->button() == Qt::LeftButton) dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void PictureSlider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        // Choose clamps, so a key pressed at either end changes nothing and reports nothing.
        case Qt::Key_Down: Choose(position_ - 1); break;
        case Qt::Key_Right:
        case Qt::Key_Up: Choose(position_ + 1); break;
        case Qt::Key_Home: Choose(lowest_); break;
        case Qt::Key_End: Choose(highest_); break;
        default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

}  // namespace quovex::gui
