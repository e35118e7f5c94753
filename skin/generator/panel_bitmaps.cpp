/*
 * Renders the lighting panel's bitmaps and writes each one to the output folder under its file
 * name. Every picture takes its size from its control's rectangle in the main layout. All but the
 * progress frames start from a canvas filled with the card colour. GeneratePanelBitmaps is the
 * only entry point: it calls one painter function per state (off or on, released or pressed, plain
 * or chosen, each progress frame, each slider position) and passes each result to out.Bmp. The
 * painters share no state; each one opens its own QPainter on a fresh image and returns that
 * image.
 */
#include "panel_bitmaps.h"

#include <QPainter>
#include <QPainterPath>

#include "core/base/skin_files.h"
#include "ini_text.h"
#include "main_layout.h"
#include "paint_kit.h"
#include "theme.h"

namespace quovex::skin_gen {

namespace {

namespace images = skin::panel_images;

// Every panel picture sits on the lighting card, so its corners show the card.
QImage Canvas(const std::string& key) {
    // The size comes from the control's rectangle in the main layout, so the picture always
    // matches the control. RGB32 has no alpha, so the fill must cover every pixel before any
    // drawing.
    QImage image(main_layout::ControlRect(key).size(), QImage::Format_RGB32);
    image.fill(theme::kCard);
    return image;
}

// A pill-shaped switch whose track is inset 3 px. The knob's diameter is the track height minus 4,
// which leaves a 2 px gap around it. When on, the switch uses accent colours and a white knob at
// the right end; when off, it is dimmed with the knob at the left.
QImage LightingSwitch(bool on) {
    QImage image = Canvas("CONTROL_DengStaPic");
    QPainter p(&image);
    BeginPainter(p);
    const QRectF track = QRectF(image.rect()).adjusted(3, 3, -3, -3);
    p.setPen(QPen(on ? theme::kAccent : theme::kButtonEdge, 1.0));
    p.setBrush(on ? theme::kAccentDeep : theme::kButtonPressed);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal knob = track.height() - 4;
    // Example: for a 60x36 image the track is x 3..57 and 30 high, so the knob is 26. Its centre x
    // is 57-2-13 = 42 when on and 3+2+13 = 18 when off.
    const QPointF centre(on ? track.right() - 2 - knob / 2 : track.left() + 2 + knob / 2, track.center().y());
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(Qt::white) : theme::kLegendDim);
    p.drawEllipse(centre, knob / 2, knob / 2);
    return image;
}

enum class Glyph { kLeft, kRight, kUp, kDown, kSpread, kGather };

// save and restore keep the round-capped pen from leaking into the caller's painter.
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& box, const QColor& colour) {
    p.save();
    p.setPen(QPen(colour, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = box.center();
    // The lambda draws the shaft, then the head. d is the unit direction of the shaft and n is its
    // perpendicular, so the head's two strokes start 4 px back from the tip and 3.5 px to each
    // side.
    const auto arrow = [&](QPointF from, QPointF to) {
        p.drawLine(from, to);
        const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
        const QPointF n(-d.y(), d.x());
        p.drawPolyline(QPolygonF({to - d * 4 + n * 3.5, to, to - d * 4 - n * 3.5}));
    };
    switch (glyph) {
        case Glyph::kLeft: arrow(c + QPointF(7, 0), c + QPointF(-7, 0)); break;
        case Glyph::kRight: arrow(c + QPointF(-7, 0), c + QPointF(7, 0)); break;
        case Glyph::kUp: arrow(c + QPointF(0, 6), c + QPointF(0, -6)); break;
        case Glyph::kDown: arrow(c + QPointF(0, -6), c + QPointF(0, 6)); break;
        // The spread arrows point outward, from 2 px to 10 px off centre. The gather arrows below
        // point inward, from 11 px to 3 px off centre.
        case Glyph::kSpread:
            arrow(c + QPointF(-2, 0), c + QPointF(-10, 0));
            arrow(c + QPointF(2, 0), c + QPointF(10, 0));
            break;
        case Glyph::kGather:
            arrow(c + QPointF(-11, 0), c + QPointF(-3, 0));
            arrow(c + QPointF(11, 0), c + QPointF(3, 0));
            break;
    }
    p.restore();
}

// A direction picture: released shows the plain face, pressed the chosen one.
QImage Direction(Glyph glyph, bool pressed) {
    // All six direction pictures take the size of this one control.
    QImage image = Canvas("CONTROL_BLFXLStaPic");
    QPainter p(&image);
    BeginPainter(p);
    // The pressed state uses the accent fill of kSelected rather than the sunk kDown face.
    const Look look = pressed ? Look::kSelected : Look::kNormal;
    DrawButtonFace(p, QRectF(image.rect()), look, 5);
    DrawGlyph(p, glyph, QRectF(image.rect()), InkFor(look));
    return image;
}

QImage SwatchPicture(const std::string& key, const QColor& colour, bool chosen) {
    QImage image = Canvas(key);
    QPainter p(&image);
    BeginPainter(p);
    // The inset of 1.5 px keeps both the 1 px and the 2 px pen inside the image.
    const QRectF face = QRectF(image.rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    p.setPen(chosen ? QPen(Qt::white, 2.0) : QPen(theme::kButtonEdge, 1.0));
    p.setBrush(colour);
    p.drawRoundedRect(face, 5, 5);
    if (chosen) {
        // The check's ink is chosen by HSL lightness so that it stays readable. For example, the
        // yellow F5C823 has lightness (245+35)/2 = 140, which is not above 150, so its check is
        // white.
        DrawIcon(p, Icon::kCheck, QRectF(face.center().x() - 8, face.center().y() - 8, 16, 16),
                 colour.lightness() > 150 ? QColor(0x10, 0x12, 0x16) : QColor(Qt::white), 2.2);
    }
    return image;
}

QImage MultiColour(bool on) {
    QImage image = Canvas("CONTROL_FYSJSStaPic");
    QPainter p(&image);
    BeginPainter(p);
    const QRectF face = QRectF(image.rect());
    DrawButtonFace(p, face, on ? Look::kSelected : Look::kNormal, 5);
    // Three colour bars: a rainbow when on, greyed when off.
    const QColor bars[] = {QColor(0xFF, 0x4D, 0x4D), QColor(0x4D, 0xE0, 0x6A), QColor(0x4D, 0x8D, 0xFF)};
    for (int i = 0; i < 3; ++i) {
        QColor bar = on ? bars[i] : QColor(0x5A, 0x60, 0x6C);
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        // The three 4 px bars are spaced 6 px apart, starting at centre-8, so they span from
        // centre-8 to centre+4+4. Each bar keeps a 6 px margin at the top and bottom.
        p.drawRoundedRect(QRectF(face.center().x() - 8 + i * 6, face.top() + 6, 4, face.height() - 12), 1.5, 1.5);
    }
    return image;
}

// Both tool pictures use this control's size and centre an 18 px icon on the face.
QImage Tool(Icon icon, bool pressed) {
    QImage image = Canvas("CONTROL_USERgjStaPic1");
    QPainter p(&image);
    BeginPainter(p);
    const Look look = pressed ? Look::kSelected : Look::kNormal;
    DrawButtonFace(p, QRectF(image.rect()), look, 5);
    DrawIcon(p, icon, QRectF(image.width() / 2.0 - 9, image.height() / 2.0 - 9, 18, 18), InkFor(look), 1.6);
    return image;
}

// An indeterminate progress bar: a bright segment that runs along the track.
QImage ProgressFrame(int frame) {
    // This picture is filled with the window colour rather than the card colour, because the bar
    // sits on the window.
    QImage image(main_layout::ControlRect("CONTROL_JDTStatic").size(), QImage::Format_RGB32);
    image.fill(theme::kWindow);
    QPainter p(&image);
    BeginPainter(p);
    const QRectF track = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::kButtonPressed);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // The segment is 30% of the track, and it travels the track width plus its own width. left =
    // track.left - segment + travel*frame/count, so frame 0 starts fully hidden on the left. The
    // position at frame == count would be fully off the right edge. Example: a 200 px track gives
    // a segment of 60 and a travel of 260.
    const qreal segment = track.width() * 0.3;
    const qreal travel = track.width() + segment;
    const qreal left = track.left() - segment + travel * frame / images::kProgressFrameCount;
    QPainterPath clip;
    clip.addRoundedRect(track, track.height() / 2, track.height() / 2);
    // The clip keeps the moving segment inside the rounded track, so it is cut off cleanly at both
    // ends.
    p.setClipPath(clip);
    QLinearGradient gradient(left, 0, left + segment, 0);
    gradient.setColorAt(0, theme::kAccentDeep);
    gradient.setColorAt(0.7, theme::kAccent);
    gradient.setColorAt(1, theme::kAccentDeep);
    p.setBrush(gradient);
    p.drawRect(QRectF(left, track.top(), segment, track.height()));
    return image;
}

// A slider track at one of its five positions: the filled part up to the
// knob, tick marks for the five positions.
QImage SliderTrack(int position) {
    // Layers are drawn in this order: the grey full track, the accent part up to the knob, the
    // tick dots, then the knob last so that it covers the tick under it.
    QImage image = Canvas("CONTROL_LightSlider");
    QPainter p(&image);
    BeginPainter(p);
    // The 9 px margin leaves room for the knob's 6.5 px radius plus its 2 px pen at both ends.
    const qreal margin = 9;
    const qreal y = image.height() / 2.0;
    const qreal left = margin, right = image.width() - margin;
    // The position is mapped linearly from 0..kSliderPositions-1 to left..right, so position 0
    // puts the knob at the left margin and the last position puts it at the right margin.
    const qreal knob_x = left + (right - left) * position / (images::kSliderPositions - 1);
    p.setPen(QPen(theme::kButtonPressed.lighter(130), 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(left, y), QPointF(right, y));
    p.setPen(QPen(theme::kAccent, 4.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(left, y), QPointF(knob_x, y));
    for (int i = 0; i < images::kSliderPositions; ++i) {
        const qreal x = left + (right - left) * i / (images::kSliderPositions - 1);
        p.setPen(Qt::NoPen);
        // Ticks at or below the current position are drawn in accent colour; those beyond it use
        // the edge colour.
        p.setBrush(i <= position ? theme::kAccent : theme::kButtonEdge);
        p.drawEllipse(QPointF(x, y), 1.6, 1.6);
    }
    p.setPen(QPen(theme::kAccent, 2.0));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(knob_x, y), 6.5, 6.5);
    return image;
}

}  // namespace

void GeneratePanelBitmaps(OutputFolder& out) {
    out.Bmp(Q(images::kLightingOff), LightingSwitch(false));
    out.Bmp(Q(images::kLightingOn), LightingSwitch(true));

    const struct {
        images::DirectionPair files;
        Glyph first, second;
    } pairs[] = {{images::kLeftRight, Glyph::kLeft, Glyph::kRight},
                 {images::kUpDown, Glyph::kUp, Glyph::kDown},
                 {images::kSpreadGather, Glyph::kSpread, Glyph::kGather}};
    for (const auto& pair : pairs) {
        // Each pair writes four files: released and pressed pictures for both of its glyphs.
        out.Bmp(Q(pair.files.first_up), Direction(pair.first, false));
        out.Bmp(Q(pair.files.first_down), Direction(pair.first, true));
        out.Bmp(Q(pair.files.second_up), Direction(pair.second, false));
        out.Bmp(Q(pair.files.second_down), Direction(pair.second, true));
    }

    // The colour table is indexed in step with images::kSwatches. The loop runs to
    // kSwatches.size(), so this table needs at least that many entries, in the same order.
    const std::pair<const char*, QColor> swatches[] = {{"CONTROL_HONGPIC", QColor(0xF0, 0x3A, 0x3A)},
                                                       {"CONTROL_HUANGPIC", QColor(0xF5, 0xC8, 0x23)},
                                                       {"CONTROL_LVPIC", QColor(0x2F, 0xC8, 0x5A)},
                                                       {"CONTROL_LANPIC", QColor(0x2F, 0x6B, 0xF0)}};
    for (size_t i = 0; i < images::kSwatches.size(); ++i) {
        out.Bmp(Q(images::kSwatches[i].plain), SwatchPicture(swatches[i].first, swatches[i].second, false));
        out.Bmp(Q(images::kSwatches[i].chosen), SwatchPicture(swatches[i].first, swatches[i].second, true));
    }

    out.Bmp(Q(images::kMultiColourOff), MultiColour(false));
    out.Bmp(Q(images::kMultiColourOn), MultiColour(true));

    const Icon tool_icons[] = {Icon::kBrush, Icon::kDrop};
    // kToolUp and kToolDown are indexed by the same 0..1 position as tool_icons.
    for (int tool = 0; tool < 2; ++tool) {
        out.Bmp(Q(images::kToolUp[tool]), Tool(tool_icons[tool], false));
        out.Bmp(Q(images::kToolDown[tool]), Tool(tool_icons[tool], true));
    }

    for (int frame = 0; frame < images::kProgressFrameCount; ++frame) {
        out.Bmp(QString::fromStdString(images::ProgressFrame(frame)), ProgressFrame(frame));
    }
    for (int position = 0; position < images::kSliderPositions; ++position) {
        // The brightness and speed sliders share the same picture for each position, written under
        // two file names.
        out.Bmp(QString::fromStdString(images::BrightnessTrack(position)), SliderTrack(position));
        out.Bmp(QString::fromStdString(images::SpeedTrack(position)), SliderTrack(position));
    }
}

}  // namespace quovex::skin_gen
