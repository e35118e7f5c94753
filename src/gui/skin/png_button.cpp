/*
 * Draws each skinned button from the part of a picture surface that lies under it. The SetSkin
 * calls store the offset, the picture set or the colour-view pair and clear hover and press.
 * DrawButton then marks the widget opaque when CoversItself finds every possible picture covering
 * it, and repaints or schedules a paint. paintEvent takes SourceImage, copies the part under the
 * button, adds the optional frame and caption, records last_drawn_ and calls the draw callback.
 * Entering the button starts a single-shot timer; its timeout shows the tooltip only if the mouse
 * is still over a button whose tooltip is active.
 */
#include "gui/skin/png_button.h"

#include <QCursor>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "gui/skin/shared_skin_surface.h"

namespace quovex::gui {

namespace {

// Centre wins over right, and vertical centre over bottom. With no bit set the text goes left and
// top, since kLeft and kTop are 0.
Qt::Alignment AlignmentOf(int flags) {
    Qt::Alignment alignment;
    if (flags & text_format::kCentre) {
        alignment |= Qt::AlignHCenter;
    } else if (flags & text_format::kRight) {
        alignment |= Qt::AlignRight;
    } else {
        alignment |= Qt::AlignLeft;
    }
    if (flags & text_format::kVCentre) {
        alignment |= Qt::AlignVCenter;
    } else if (flags & text_format::kBottom) {
        alignment |= Qt::AlignBottom;
    } else {
        alignment |= Qt::AlignTop;
    }
    return alignment;
}

// Where an unrotated text cell of `size` sits in `rect` under `flags`.
QPoint CellTopLeft(const QRect& rect, const QSize& size, int flags) {
    // Same precedence as AlignmentOf. For example, a 40 by 12 cell in a 100 by 20 rectangle at (0,
    // 0) with kDefault starts at (30, 4).
    int x = rect.left(), y = rect.top();
    if (flags & text_format::kCentre) {
        x = rect.left() + (rect.width() - size.width()) / 2;
    } else if (flags & text_format::kRight) {
        x = rect.left() + rect.width() - size.width();
    }
    if (flags & text_format::kVCentre) {
        y = rect.top() + (rect.height() - size.height()) / 2;
    } else if (flags & text_format::kBottom) {
        y = rect.top() + rect.height() - size.height();
    }
    return QPoint(x, y);
}

}  // namespace

// The button never takes keyboard focus. The timer is single-shot, so each hover gives at most one
// tooltip.
CPngButton::CPngButton(QWidget* parent, int control_id) : QAbstractButton(parent), control_id_(control_id) {
    setFocusPolicy(Qt::NoFocus);
    tooltip_timer_.setSingleShot(true);
    tooltip_timer_.setInterval(kTooltipDelayMs);
    connect(&tooltip_timer_, &QTimer::timeout, this, &CPngButton::ShowTooltipNow);
}

CPngButton::~CPngButton() = default;

void CPngButton::ClearMouseState() {
    hovered_ = false;
    setDown(false);
}

// The new pictures replace the old set, so hover and press are cleared and cannot pick an over or
// down picture left from before.
void CPngButton::SetSkin(int x, int y, const SkinImageSet& images, bool redraw) {
    offset_ = QPoint(x, y);
    images_ = images;
    ClearMouseState();
    DrawButton(redraw);
}

void CPngButton::SetSkinImages(const SkinImageSet& images, bool redraw) {
    images_ = images;
    ClearMouseState();
    DrawButton(redraw);
}

// Only the offset changes, so the mouse state is kept.
void CPngButton::SetSkinOffset(int x, int y, bool redraw) {
    offset_ = QPoint(x, y);
    DrawButton(redraw);
}

void CPngButton::SetSkinPair(const QImage* off, const QImage* on, const QObject* owner, int state, bool redraw) {
    pair_off_ = off;
    pair_on_ = on;
    pair_owner_ = owner;
    pair_state_ = state;
    ClearMouseState();
    DrawButton(redraw);
}

// Without redraw, the flag shows at the next paint that something else causes.
void CPngButton::SetChecked(bool checked, bool redraw) {
    checked_ = checked;
    if (redraw) DrawButton(true);
}

void CPngButton::SetFrameColour(const QColor& colour, bool on) {
    frame_colour_ = colour;
    frame_on_ = on;
    DrawButton(false);
}

void CPngButton::SetTextStyle(bool has_caption, int point_size, const QString& face_name, const QColor& colour,
                              int format_flags) {
    caption_.has_caption = has_caption;
    caption_.point_size = point_size;
    caption_.face_name = face_name;
    caption_.colour = colour;
    caption_.format_flags = format_flags;
    update();
}

void CPngButton::SetTextMargins(int left, int right, int top, int bottom) {
    caption_.margin_left = left;
    caption_.margin_right = right;
    caption_.margin_top = top;
    caption_.margin_bottom = bottom;
    update();
}

void CPngButton::SetTextAngle(int escapement, bool angled) {
    caption_.escapement = escapement;
    caption_.angled = angled;
    update();
}

void CPngButton::SetDrawCallback(DrawCallback callback) { draw_callback_ = std::move(callback); }

// Deactivating hides a tooltip that is showing this same text, so it does not stay on screen.
void CPngButton::SetTooltip(const QString& text, bool activate) {
    if (text.isEmpty()) return;
    tooltip_text_ = text;
    tooltip_active_ = activate;
    if (!activate) {
        tooltip_timer_.stop();
        if (QToolTip::isVisible() && QToolTip::text() == text) QToolTip::hideText();
    }
}

// Checks the same rectangle paintEvent copies, for every picture SourceImage can return. The pair
// is checked only while it has an owner.
bool CPngButton::CoversItself() const {
    const QRect wanted(offset_ - QPoint(1, 1), size());
    const auto covers = [&](const QImage* image) { return SkinSurfaceCovers(image, wanted); };
    const bool states = covers(images_.normal) && covers(images_.over) && covers(images_.down) &&
                        covers(images_.disabled) && covers(images_.checked);
    return states && (pair_owner_ == nullptr || (covers(pair_off_) && covers(pair_on_)));
}

void CPngButton::DrawButton(bool redraw) {
    // An opaque button spares Qt drawing the window's background under it
    // first; the lighting preview repaints a hundred key buttons per tick.
    setAttribute(Qt::WA_OpaquePaintEvent, CoversItself());
    // repaint draws at once and only when the widget is visible. Otherwise update queues a paint.
    if (redraw && isVisible()) {
        repaint();
    } else {
        update();
    }
}

// The result may be null when the chosen pointer is. paintEvent then draws no picture.
const QImage* CPngButton::SourceImage() const {
    if (!isEnabled()) return images_.disabled;
    if (pair_owner_) return pair_state_ != 0 ? pair_on_ : pair_off_;
    if (isDown()) return images_.down;
    if (hovered_) return images_.over;
    if (checked_) return images_.checked;
    return images_.normal;
}

QFont CPngButton::CaptionFont() const {
    QFont font(caption_.face_name);
    // At least 1 pixel, since CaptionPixelSize gives 0 for small or zero point sizes.
    font.setPixelSize(std::max(1, CaptionPixelSize(caption_.point_size, logicalDpiY())));
    font.setWeight(static_cast<QFont::Weight>(caption_.angled ? kAngledWeight : kNormalWeight));
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QRect CPngButton::CaptionRect() const {
    QRect rect = this->rect();
    rect.setLeft(rect.left() + caption_.margin_left);
    // Each margin is added to its edge. A positive right or bottom margin widens the rectangle,
    // and a positive left or top margin narrows it.
    rect.setRight(rect.right() + caption_.margin_right);
    rect.setTop(rect.top() + caption_.margin_top);
    rect.setBottom(rect.bottom() + caption_.margin_bottom);
    if (!caption_.angled) return rect;
    const QFontMetrics metrics(CaptionFont());
    // Cut to 260 characters as DrawCaptionText cuts it, so the width measured here matches the
    // text that is drawn.
    const QString caption = text().left(260);
    return AngledCaptionRect(rect, QSize(metrics.horizontalAdvance(caption), metrics.height()), caption_.escapement);
}

void CPngButton::DrawCaptionText(QPainter& painter) {
    const QString caption = text().left(260);
    const QFont font = CaptionFont();
    const QRect rect = CaptionRect();
    painter.save();
    painter.setFont(font);
    painter.setPen(caption_.colour);
    // Unrotated captions use Qt's alignment and wrap flags. Rotated ones are placed by hand as one
    // line.
    if (caption_.escapement == 0) {
        int flags = static_cast<int>(AlignmentOf(caption_.format_flags));
        flags |= (caption_.format_flags & text_format::kSingleLine) ? Qt::TextSingleLine : 0;
        flags |= (caption_.format_flags & text_format::kWordBreak) ? Qt::TextWordWrap : 0;
        painter.drawText(rect, flags, caption);
    } else {
        // The font's escapement turns the text about the top-left corner of its
        // cell, counter-clockwise; the cell is placed as if unrotated.
        const QFontMetrics metrics(font);
        const QSize cell(metrics.horizontalAdvance(caption), metrics.height());
        painter.translate(CellTopLeft(rect, cell, caption_.format_flags));
        // Negated because Qt's positive rotation turns clockwise on screen, while escapement
        // counts counter-clockwise. Escapement 900 becomes -90 degrees.
        painter.rotate(-caption_.escapement / 10.0);
        // The baseline sits at the ascent, so the top of the cell is at the translated origin.
        painter.drawText(QPoint(0, metrics.ascent()), caption);
    }
    painter.restore();
}

void CPngButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage* source = SourceImage();
    if (source) {
        // The button shows the part of the surface under it: the surface's
        // pixel (offset - 1) is the button's pixel (0, 0).
        const QRect wanted(offset_ - QPoint(1, 1), size());
        RenderDeferredSkinSurface(source, wanted);
        // Clipped to the surface, so a button reaching past its edge shows only the overlap. An
        // offset of (11, 21) with size 30 by 20 asks for (10, 20, 30, 20).
        const QRect available = wanted.intersected(source->rect());
        if (!available.isEmpty()) painter.drawImage(available.topLeft() - wanted.topLeft(), *source, available);
    }
    if (frame_on_) {
        // The frame covers the outer kFrameWidth pixels of the button. It is
        // filled as four bands: the preview draws a hundred frames per tick,
        // and a filled band costs a fraction of a stroked outline.
        const int w = width(), h = height(), f = kFrameWidth;
        // With w 40, h 20 and f 2, the top and bottom bands are 40 by 2 at y 0 and 18. The side
        // bands are 2 by 16 from y 2, so no corner is filled twice.
        painter.fillRect(0, 0, w, f, frame_colour_);
        painter.fillRect(0, h - f, w, f, frame_colour_);
        painter.fillRect(0, f, f, h - 2 * f, frame_colour_);
        painter.fillRect(w - f, f, f, h - 2 * f, frame_colour_);
    }
    // Records the picture before the caption is drawn. It is null when there was no picture.
    last_drawn_ = source;
    if (caption_.has_caption) DrawCaptionText(painter);
    painter.end();
    // normal_drawn is false when no picture was drawn, even if the normal picture pointer is also
    // null.
    if (draw_callback_) draw_callback_(*this, source != nullptr && source == images_.normal);
}

void CPngButton::resizeEvent(QResizeEvent* event) {
    // A new size changes what the pictures must cover, so opacity is checked again.
    setAttribute(Qt::WA_OpaquePaintEvent, CoversItself());
    QAbstractButton::resizeEvent(event);
}

void CPngButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    // Every hover starts the tooltip afresh.
    if (!tooltip_text_.isEmpty()) {
        // Calling SetTooltip with true marks the tooltip active again, even if it was deactivated
        // before.
        SetTooltip(tooltip_text_, true);
        tooltip_timer_.start();
    }
    QAbstractButton::enterEvent(event);
}

void CPngButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    // Stopping the timer keeps it from firing after the mouse has left. ShowTooltipNow also checks
    // hovered_.
    tooltip_timer_.stop();
    update();
    QAbstractButton::leaveEvent(event);
}

void CPngButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double-click is a click of its own. Platforms
    // deliver its press before the double-click event; where none came, the
    // double-click is taken as the press.
    if (event->button() == Qt::LeftButton && !isDown()) {
        // Taken as a press, so the following release completes the second click.
        mousePressEvent(event);
        return;
    }
    // When the button is already down, the event is accepted without passing it to the base class.
    event->accept();
}

void CPngButton::changeEvent(QEvent* event) {
    // Switches to or from the disabled picture.
    if (event->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(event);
}

void CPngButton::ShowTooltipNow() {
    if (!hovered_ || !tooltip_active_ || tooltip_text_.isEmpty()) return;
    // The tooltip is tied to the button's rectangle and stays for kTooltipShowMs.
    QToolTip::showText(QCursor::pos(), tooltip_text_, this, rect(), kTooltipShowMs);
}

// Until the button has a valid size, it asks for 1 by 1.
QSize CPngButton::sizeHint() const { return size().isValid() ? size() : QSize(1, 1); }

}  // namespace quovex::gui
