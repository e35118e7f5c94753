/*
 * Renders the main window's skin: six full-window pictures that share one layout and differ only
 * in how controls look, an arrow sheet, a rounded mask, and the Main.ini that names every control
 * rectangle. GenerateMainSkin drives the run. DrawMainPicture paints each picture back to front,
 * turning the picture kind into a button Look through LookFor and into a keycap look through
 * CapLookFor. All rectangles come from main_layout, so the pictures and the ini use the same
 * coordinates. Checks for controls without a rectangle, and for keys drawn but not listed or
 * listed but not drawn, report through OutputFolder::Fail.
 */
#include "main_skin.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/base/skin_files.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "core/skin/skin_layout.h"
#include "ini_text.h"
#include "main_layout.h"
#include "mode_names.h"
#include "paint_kit.h"
#include "theme.h"

namespace quovex::skin_gen {

namespace {

namespace layout = main_layout;
using skin::MainImageSet;

// Picks the button look that a picture kind shows for a given image set. The normal, over and down
// pictures map one to one. The two colour pictures show every button normal, since only the
// keycaps change between them (see CapLookFor). Sets other than toggle, Apply and link, such as
// command or static, appear normal in the disable picture.
Look LookFor(MainImageSet set, MainPicture picture) {
    switch (picture) {
        case MainPicture::kNormal: return Look::kNormal;
        case MainPicture::kOver: return Look::kOver;
        case MainPicture::kDown: return Look::kDown;
        case MainPicture::kDisable:
            // The disable picture is the checked picture of most buttons and the
            // disabled one of Apply only; the link uses it when pressed.
            switch (set) {
                case MainImageSet::kToggle: return Look::kSelected;
                case MainImageSet::kApply: return Look::kDisabled;
                case MainImageSet::kLink: return Look::kDown;
                default: return Look::kNormal;
            }
        case MainPicture::kColour0:
        case MainPicture::kColour1: return Look::kNormal;
    }
    return Look::kNormal;
}

// Keycaps follow the picture kind directly. The disable picture marks caps as assigned, and the
// two colour pictures show the backlight off (kColour0) and on (kColour1).
CapLook CapLookFor(MainPicture picture) {
    switch (picture) {
        case MainPicture::kNormal: return CapLook::kNormal;
        case MainPicture::kOver: return CapLook::kOver;
        case MainPicture::kDown: return CapLook::kDown;
        case MainPicture::kDisable: return CapLook::kMarked;
        case MainPicture::kColour0: return CapLook::kLightOff;
        case MainPicture::kColour1: return CapLook::kLightOn;
    }
    return CapLook::kNormal;
}

// Finds a control's image set in the main-button key table by exact key match. A key not in the
// table counts as static, which LookFor paints normal in the disable picture.
MainImageSet ImageSetOf(std::string_view key) {
    for (const skin::MainButtonKey& button : skin::kMainButtonKeys) {
        if (button.key == key) return button.images;
    }
    return MainImageSet::kStatic;
}

// Gives a control's rectangle in floating point. GenerateMainSkin's require check treats a
// std::out_of_range from ControlRect as a missing rectangle.
QRectF R(const std::string& key) { return QRectF(layout::ControlRect(key)); }

void DrawColourWheel(QPainter& painter) {
    const int r = layout::kWheelRadius;
    const QPoint c = layout::kWheelCentre;
    // The image is 2r+5 pixels square so that the one-pixel blended rim fits around the radius-r
    // disc with room to spare. With r = 100 it is 205 pixels wide, and half is 102, the index of
    // the centre pixel.
    QImage wheel(2 * r + 5, 2 * r + 5, QImage::Format_ARGB32_Premultiplied);
    wheel.fill(Qt::transparent);
    const double half = (wheel.width() - 1) / 2.0;
    for (int y = 0; y < wheel.height(); ++y) {
        for (int x = 0; x < wheel.width(); ++x) {
            const double dx = x - half, dy = y - half;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Every pixel within the radius is a pure wheel colour; only the rim
            // outside it blends into the card.
            const double coverage = std::clamp(r + 1.0 - distance, 0.0, 1.0);
            if (coverage <= 0) continue;
            // Hue is 0 at the right of the disc and grows anticlockwise on screen, because dy is
            // negated to turn image rows upward. atan2 returns -pi..pi, so negative hues are
            // wrapped into 0..1.
            double hue = std::atan2(-dy, dx) / (2 * M_PI);
            if (hue < 0) hue += 1;
            // Saturation grows linearly from white at the centre to full colour at radius r, and
            // stays full on the rim. At distance r/2 it is 0.5.
            const double saturation = std::min(1.0, distance / r);
            QColor colour = QColor::fromHsvF(hue, saturation, 1.0);
            colour.setAlphaF(coverage);
            wheel.setPixelColor(x, y, colour);
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Offsetting by half puts the image's centre pixel on the wheel centre c.
    painter.drawImage(QPointF(c.x() - half, c.y() - half), wheel);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(theme::kCardEdge.lighter(130), 1.5));
    // The outline ring sits 3.5 pixels beyond the radius, clear of the blended rim, which ends at
    // r+1.
    painter.drawEllipse(QPointF(c), r + 3.5, r + 3.5);
    painter.restore();
}

// Draws the link as a ring-and-tail mark followed by the wordmark text. The text is in the legend
// colour in the normal look, white in over, and accent in any other look. The over look also adds
// an accent underline exactly as wide as the text, 2 pixels above the rect's bottom.
void DrawWordmark(QPainter& painter, const QRectF& rect, Look look) {
    painter.save();
    const QColor ink = look == Look::kNormal ? theme::kLegend
                       : look == Look::kOver ? QColor(Qt::white)
                                             : theme::kAccent;
    // The mark: a ring with a tail, in the accent colour.
    const QRectF mark(rect.left() + 2, rect.center().y() - 10, 20, 20);
    painter.setPen(QPen(theme::kAccent, 3.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the 3-pixel pen so the stroke stays inside the 20 by 20 mark box.
    painter.drawEllipse(mark.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.drawLine(mark.center() + QPointF(3.5, 3.5), mark.bottomRight() + QPointF(1, 1));
    QFont font = theme::Font(17, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3.0);
    painter.setFont(font);
    painter.setPen(ink);
    const QRectF text_rect(mark.right() + 10, rect.top(), rect.width() - mark.width() - 12, rect.height());
    painter.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("QUOVEX"));
    if (look == Look::kOver) {
        painter.setPen(QPen(theme::kAccent, 1.5));
        const qreal width = QFontMetricsF(font).horizontalAdvance(QStringLiteral("QUOVEX"));
        painter.drawLine(QPointF(text_rect.left(), rect.bottom() - 2),
                         QPointF(text_rect.left() + width, rect.bottom() - 2));
    }
    painter.restore();
}

// Draws the four title-bar buttons in one shared look. Flat faces paint nothing in the normal
// look, so only the icon shows there, in the dim legend colour. The 18-pixel icon box drops one
// pixel in the down look.
void DrawTitleButtons(QPainter& painter, Look look) {
    const std::pair<const char*, Icon> buttons[] = {{"CONTROL_MENU", Icon::kMenu},
                                                    {"CONTROL_HELP", Icon::kHelp},
                                                    {"CONTROL_MINIMIZE", Icon::kMinimize},
                                                    {"CONTROL_CLOSE", Icon::kClose}};
    for (const auto& [key, icon] : buttons) {
        const QRectF rect = R(key);
        DrawFlatButtonFace(painter, rect, look);
        const QRectF box(rect.center().x() - 9, rect.center().y() - 9 + (look == Look::kDown ? 1 : 0), 18, 18);
        DrawIcon(painter, icon, box, look == Look::kNormal ? theme::kLegendDim : InkFor(look), 1.7);
    }
}

// The profile-name tag: the program writes the active profile's name along
// its diagonal band, rising at 26.8 degrees.
void DrawProfileTag(QPainter& painter, Look look) {
    const QRectF rect = R("FUNC_PROFILES");
    // A selected look gets a normal face, so only the band's opacity and the look passed in vary
    // the tag.
    DrawButtonFace(painter, rect, look == Look::kSelected ? Look::kNormal : look, 8);
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(rect.adjusted(1, 1, -1, -1), 7, 7);
    // The clip is the face inset by 1 pixel, so the rotated band never paints over the border.
    painter.setClipPath(clip);
    painter.translate(rect.center());
    // Translating to the tag's centre first makes the band pivot there. A negative angle turns the
    // axes anticlockwise on screen, so the band rises to the right.
    painter.rotate(-26.8);
    QColor band = theme::kAccent;
    band.setAlpha(look == Look::kOver ? 60 : look == Look::kDown ? 35 : 45);
    // The band is twice the tag's width long, so its ends stay outside the clip after rotation. It
    // is 26 pixels tall, edged by the two lines at -13 and +13.
    painter.fillRect(QRectF(-rect.width(), -13, 2 * rect.width(), 26), band);
    painter.setPen(QPen(QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 150), 1.0));
    painter.drawLine(QPointF(-rect.width(), -13), QPointF(rect.width(), -13));
    painter.drawLine(QPointF(-rect.width(), 13), QPointF(rect.width(), 13));
    // Restore drops the clip and rotation, so the icon is drawn upright in the top-left corner.
    painter.restore();
    DrawIcon(painter, Icon::kProfiles, QRectF(rect.left() + 8, rect.top() + 7, 14, 14), theme::kLegendDim, 1.5);
}

// Paints only a flip handle's body. The arrow comes from the arrow sheet, whose background matches
// this normal fill.
void DrawFlipHandle(QPainter& painter, const QRectF& rect, Look look) {
    painter.save();
    QColor fill = QColor(0x24, 0x28, 0x31);
    QColor edge = theme::kPlateEdge;
    if (look == Look::kOver) {
        fill = fill.lighter(130);
        edge = theme::kAccent;
    }
    if (look == Look::kDown) {
        fill = fill.darker(120);
        edge = theme::kAccent.darker(140);
    }
    if (look == Look::kSelected) {
        fill = theme::kAccentDeep;
        edge = theme::kAccent;
    }
    painter.setPen(QPen(edge, 1.0));
    painter.setBrush(fill);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // Grip lines above and below the arrow.
    painter.setPen(QPen(look == Look::kNormal ? theme::kLegendDim.darker(140) : theme::kLegendDim, 1.0));
    // Four grip lines, two near each end, leave the middle free for the arrow. The half-pixel rows
    // keep each 1-pixel line sharp.
    for (const qreal y : {rect.top() + 5.5, rect.top() + 8.5, rect.bottom() - 8.5, rect.bottom() - 5.5}) {
        painter.drawLine(QPointF(rect.left() + 4, y), QPointF(rect.right() - 4, y));
    }
    painter.restore();
}

// Draws a chevron 7 pixels wide and 4 high, centred in rect. For up, the middle point is 2 pixels
// above centre and the ends 2 below. Bright uses the accent colour.
void DrawArrowGlyph(QPainter& painter, const QRectF& rect, bool up, bool bright) {
    painter.save();
    painter.setPen(QPen(bright ? theme::kAccent : theme::kLegend, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal cx = rect.center().x(), cy = rect.center().y();
    const qreal dy = up ? -2.0 : 2.0;
    painter.drawPolyline(QPolygonF({QPointF(cx - 3.5, cy - dy), QPointF(cx, cy + dy), QPointF(cx + 3.5, cy - dy)}));
    painter.restore();
}

// Draws a lock light: a 3.5-pixel LED 9 pixels below the rect's top, an 8-pixel radial glow that
// fades to clear when lit, and a 9-pixel label underneath in a box 2 pixels wider than the rect on
// each side.
void DrawLockLight(QPainter& painter, const QRectF& rect, const QString& label, bool lit) {
    painter.save();
    const QPointF led(rect.center().x(), rect.top() + 9);
    if (lit) {
        QRadialGradient glow(led, 8);
        glow.setColorAt(0, QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 150));
        glow.setColorAt(1, QColor(theme::kAccent.red(), theme::kAccent.green(), theme::kAccent.blue(), 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(led, 8, 8);
    }
    painter.setPen(QPen(lit ? theme::kAccent.lighter(130) : QColor(0x3A, 0x3F, 0x4A), 1.0));
    painter.setBrush(lit ? theme::kAccent : QColor(0x23, 0x27, 0x2F));
    painter.drawEllipse(led, 3.5, 3.5);
    painter.setFont(theme::Font(9, true));
    painter.setPen(lit ? theme::kLegend : theme::kLegendDim);
    painter.drawText(QRectF(rect.left() - 2, rect.top() + 15, rect.width() + 4, 14), Qt::AlignCenter, label);
    painter.restore();
}

// The bank light shows which G-key bank is active: A in the normal picture,
// B in the over picture (the bank button swaps the two in bank B).
void DrawBankLight(QPainter& painter, const QRectF& rect, bool bank_b) {
    painter.save();
    for (int bank = 0; bank < 2; ++bank) {
        // Exactly one square is lit: A when bank_b is false, B when it is true.
        const bool lit = (bank == 1) == bank_b;
        // The squares sit 7 pixels left and right of centre, 14 apart, which leaves a 2-pixel gap
        // between the 12-pixel squares.
        const QPointF centre(rect.center().x() + (bank == 0 ? -7 : 7), rect.top() + 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(lit ? theme::kAccent : QColor(0x23, 0x27, 0x2F));
        painter.drawRoundedRect(QRectF(centre.x() - 6, centre.y() - 6, 12, 12), 3, 3);
        painter.setFont(theme::Font(9, true));
        painter.setPen(lit ? QColor(0x08, 0x20, 0x2A) : theme::kLegendDim);
        painter.drawText(QRectF(centre.x() - 6, centre.y() - 6, 12, 12), Qt::AlignCenter, bank == 0 ? "A" : "B");
    }
    painter.setFont(theme::Font(9, true));
    painter.setPen(theme::kLegendDim);
    painter.drawText(QRectF(rect.left() - 2, rect.top() + 15, rect.width() + 4, 14), Qt::AlignCenter, "BANK");
    painter.restore();
}

void DrawKey(QPainter& painter, const KeyPlace& place, CapLook look) {
    const QRectF cap(layout::CapRect(place));
    // Legends shrink with their length so that each fits its cap.
    Legends legends{place.legend, place.shifted, place.secondary, 12};
    // Sizes step by legend length. One or two characters keep 12. Three characters take 11 on wide
    // caps and 10 on 1-unit caps. Four to seven take 9 on 1-unit caps and 11 on wide ones. Eight
    // or more take 10 on any cap. For example, "Home" on a 1-unit cap gets 9 and "Backspace" gets
    // 10.
    const qsizetype length = place.legend.size();
    if (length >= 3) legends.pixel_size = place.w > 1.0 ? 11 : 10;
    if (length >= 4 && place.w <= 1.0) legends.pixel_size = 9;
    if (length >= 8) legends.pixel_size = 10;
    // The legend area is inset 4 pixels at the bottom, matching the thicker lower lip that
    // DrawKeycap leaves on an unpressed cap.
    const QRectF legend_area = cap.adjusted(2, 1, -2, -4);
    DrawKeycap(painter, RoundedRectPath(cap, 4), legend_area, legends, look);
}

// Paints the keyboard plate, then every keycap in the picture's cap look, then the plate's handles
// and lights. The plate gradient runs from 18% lighter at the top to the plate colour at the
// bottom.
void DrawKeyboard(QPainter& painter, MainPicture picture) {
    const QRectF plate(layout::kKeyboardCase);
    painter.save();
    QLinearGradient gradient(plate.topLeft(), plate.bottomLeft());
    gradient.setColorAt(0, theme::kPlate.lighter(118));
    gradient.setColorAt(1, theme::kPlate);
    painter.setPen(QPen(theme::kPlateEdge, 1.0));
    painter.setBrush(gradient);
    painter.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.restore();

    const CapLook look = CapLookFor(picture);
    for (const KeyPlace& place : KeyPlaces()) {
        if (place.code == 0x01C) continue;  // drawn with its upper part below
        DrawKey(painter, place, look);
    }
    // The Fn key and the G keys come from their own place functions, not from KeyPlaces.
    DrawKey(painter, FnPlace(), look);
    for (int j = 0; j < kGKeyCount; ++j) {
        KeyPlace place = GKeyPlace(j);
        const QRectF cap(layout::CapRect(place));
        // G keys show only their main legend at 10 pixels, in an area inset 3 pixels at the
        // bottom.
        DrawKeycap(painter, RoundedRectPath(cap, 4), cap.adjusted(2, 0, -2, -3), Legends{place.legend, "", "", 10},
                   look);
    }
    // The big Enter, one L-shaped cap made of two buttons.
    QPainterPath enter;
    enter.addPolygon(layout::BigEnterOutline());
    enter.closeSubpath();
    // simplified() merges the polygon into one non-overlapping path, so DrawKeycap fills the side
    // and the shrunken top as a single cap.
    const QPainterPath rounded = enter.simplified();
    // The Enter legend is placed within the second Enter rectangle's area.
    DrawKeycap(painter, rounded, QRectF(layout::SecondEnterRect()).adjusted(2, 1, -2, -4), Legends{"Enter", "", "", 10},
               look);

    // Flip handles, lock lights and bank light belong to the plate.
    const Look handle_look = LookFor(MainImageSet::kToggle, picture);
    DrawFlipHandle(painter, R("FLIP_1"), handle_look);
    DrawFlipHandle(painter, R("FLIP_2"), handle_look);
    // Lock lights and the bank light differ only between the over picture and all the others. In
    // the over picture the lock lights are lit and the bank light shows B.
    const bool lit = picture == MainPicture::kOver;
    DrawLockLight(painter, R("LOCK_NUM"), "NUM", lit);
    DrawLockLight(painter, R("LOCK_CAPS"), "CAPS", lit);
    DrawLockLight(painter, R("LOCK_SCROLL"), "SCRL", lit);
    DrawBankLight(painter, R("LOCK_AB"), lit);
}

// Draws the command buttons, each in the look of its own image set. Then draws the four
// report-rate toggles with radius 5 and a 10-pixel label that shifts down a pixel when pressed.
// The labels come from kReportRateLabels at indexes 0 to 3.
void DrawButtons(QPainter& painter, MainPicture picture) {
    for (const char* key : {"FUNC_PROFILE1", "FUNC_PROFILE2", "FUNC_PROFILE3", "FUNC_SWITCH", "FUNC_MACRO",
                            "FUNC_DEFAULT", "CONTROL_OK", "CONTROL_CANCEL", "CONTROL2_APPLY"}) {
        DrawButtonFace(painter, R(key), LookFor(ImageSetOf(key), picture));
    }
    for (int i = 0; i < 4; ++i) {
        const std::string key = "FUNC_REPORT" + std::to_string(i + 1);
        const Look look = LookFor(MainImageSet::kToggle, picture);
        DrawButtonFace(painter, R(key), look, 5);
        painter.save();
        painter.setFont(theme::Font(10, true));
        painter.setPen(InkFor(look));
        painter.drawText(R(key).translated(0, look == Look::kDown ? 1 : 0), Qt::AlignCenter,
                         layout::kReportRateLabels[i]);
        painter.restore();
    }
}

void DrawLightingCard(QPainter& painter) {
    DrawCard(painter, QRectF(layout::kLightingCard));
    DrawDivider(painter, layout::kLightingCard.left() + 12, layout::kLightingCard.right() - 12,
                layout::kLightingDividerY);
}

}  // namespace

// Paints one picture on an opaque RGB32 image, back to front: background, title and bottom
// dividers, frame, title bar, cards (the wheel after its card so it sits on top), profile tag,
// keyboard, buttons. Every picture uses the same rectangles, so a control occupies the same pixels
// in each.
QImage DrawMainPicture(MainPicture picture) {
    QImage image(layout::kWindowSize, QImage::Format_RGB32);
    QPainter painter(&image);
    BeginPainter(painter);
    const QRectF window(QPointF(0, 0), QSizeF(layout::kWindowSize));
    FillWindow(painter, window);
    DrawDivider(painter, 12, window.right() - 12, layout::kTitleBarHeight);
    DrawDivider(painter, 304, window.right() - 12, layout::kBottomDividerY);
    DrawWindowFrame(painter, window, layout::kWindowRadius);

    DrawWordmark(painter, R("PELMAR_LINK"), LookFor(MainImageSet::kLink, picture));
    DrawTitleButtons(painter, LookFor(MainImageSet::kCommand, picture));

    DrawCard(painter, QRectF(layout::kWheelCard));
    DrawColourWheel(painter);
    DrawLightingCard(painter);

    DrawProfileTag(painter, LookFor(MainImageSet::kCommand, picture));
    DrawKeyboard(painter, picture);
    DrawButtons(painter, picture);
    return image;
}

// Draws every arrow frame on one window-sized sheet. Keys starting with "UP_" point up. Keys
// ending in '2' are drawn bright in the accent colour, the others in the legend colour.
QImage DrawArrowSheet() {
    QImage image(layout::kWindowSize, QImage::Format_RGB32);
    image.fill(QColor(0x24, 0x28, 0x31));  // the flip handle's face, so the arrows blend in
    QPainter painter(&image);
    BeginPainter(painter);
    for (const layout::NamedRect& frame : layout::ArrowFrames()) {
        const bool up = frame.key.rfind("UP_", 0) == 0;
        // back() is read without a check, so every frame key must be non-empty.
        const bool second_frame = frame.key.back() == '2';
        DrawArrowGlyph(painter, QRectF(frame.rect), up, second_frame);
    }
    return image;
}

// Paints the window mask: black over the rounded window shape and white in the corners outside it.
// BeginPainter is not called, so the painter keeps Qt's default of no anti-aliasing.
QImage DrawMainMask() {
    QImage mask(layout::kWindowSize, QImage::Format_RGB32);
    mask.fill(Qt::white);
    QPainter painter(&mask);
    // No anti-aliasing: the mask is read as exactly white or not.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(layout::kWindowSize)), layout::kWindowRadius,
                            layout::kWindowRadius);
    return mask;
}

// Writes the six pictures and the arrow sheet as JPEG and the mask as a monochrome BMP, then
// builds Main.ini. The screen section names the normal picture as background, plus the mask and
// the link address. The button section lists every rect from ControlRects, then Fn, the G keys,
// each listed key and the second Enter. Further sections hold the arrow frames, and the labels and
// mode names in both languages.
void GenerateMainSkin(OutputFolder& out) {
    namespace images = skin::main_images;
    out.Jpeg(Q(images::kNormal), DrawMainPicture(MainPicture::kNormal));
    out.Jpeg(Q(images::kOver), DrawMainPicture(MainPicture::kOver));
    out.Jpeg(Q(images::kDown), DrawMainPicture(MainPicture::kDown));
    out.Jpeg(Q(images::kDisable), DrawMainPicture(MainPicture::kDisable));
    out.Jpeg(Q(images::kColour0), DrawMainPicture(MainPicture::kColour0));
    out.Jpeg(Q(images::kColour1), DrawMainPicture(MainPicture::kColour1));
    out.Jpeg(Q(images::kArrow), DrawArrowSheet());
    out.MonoBmp(QStringLiteral("main_mask.bmp"), DrawMainMask());

    IniText ini;
    ini.Comment(QStringLiteral("Main window skin. Rectangles: x,y,w,h in pixels of the client area."));
    ini.Section(skin::kSectionScreen);
    ini.Value(skin::kKeyBackground, Q(images::kNormal));
    ini.Value(skin::kKeyMask, QStringLiteral("main_mask.bmp"));
    ini.Value(skin::kKeyLink, Q(skin::kDefaultLinkAddress));

    // Every control the main window places has a rectangle here.
    const auto require = [&](std::string_view key) {
        // Fn's rectangle comes from its keycap place and is written separately below, so
        // ControlRect is not asked for it.
        if (key == "KEY_FN") return;
        try {
            // ControlRect is called only for the exception it may throw. Its result is discarded.
            layout::ControlRect(std::string(key));
        } catch (const std::out_of_range&) {
            out.Fail(QStringLiteral("Main.ini: no rectangle for %1").arg(Q(key)));
        }
    };
    for (const skin::MainButtonKey& button : skin::kMainButtonKeys) require(button.key);
    for (const skin::PanelControlKey& control : skin::kLightingPanelKeys) require(control.key);
    for (const std::string_view key : skin::kDirectionVariantKeys) require(key);
    for (const skin::FlipViewKey& button : skin::kFlipViewKeys) require(button.key);

    ini.Section(skin::kSectionButtons);
    for (const layout::NamedRect& named : layout::ControlRects()) {
        // Rectangles are written as x, y, width, height, matching the comment at the top of the
        // ini.
        ini.Rect(named.key, named.rect.x(), named.rect.y(), named.rect.width(), named.rect.height());
    }
    const QRect fn = layout::CapRect(FnPlace());
    ini.Rect("KEY_FN", fn.x(), fn.y(), fn.width(), fn.height());
    for (int j = 0; j < kGKeyCount; ++j) {
        const QRect cap = layout::CapRect(GKeyPlace(j));
        ini.Rect(GKeySkinKey(j), cap.x(), cap.y(), cap.width(), cap.height());
    }
    // Every key of the key list has its place in the picture, and the picture
    // draws no key the list does not hold.
    for (int q = 0; q < kLayoutKeyCount; ++q) {
        // Each listed key is found by its code. A key with no place is reported and skipped, so it
        // gets no ini entry.
        const KeyPlace* place = FindKeyPlace(kKeyPositions[q].code);
        if (!place) {
            out.Fail(QStringLiteral("key %1 (%2) has no place in the keyboard picture")
                         .arg(QString::fromStdString(KeySkinKey(q)), Q(kKeyPositions[q].name)));
            continue;
        }
        // The key with code 0x01C is written with the Enter rectangle rather than its own cap,
        // matching the big Enter drawn in DrawKeyboard. Its other part is written below as the
        // second Enter key.
        const QRect cap = place->code == 0x01C ? layout::EnterRect() : layout::CapRect(*place);
        ini.Rect(KeySkinKey(q), cap.x(), cap.y(), cap.width(), cap.height());
    }
    for (const KeyPlace& place : KeyPlaces()) {
        // This reverse check scans the whole key list for each drawn place. The code is printed in
        // hex, padded to width 3 with spaces, so 0x1C prints as " 1c".
        const bool listed = std::any_of(kKeyPositions.begin(), kKeyPositions.end(),
                                        [&](const KeyPosition& key) { return key.code == place.code; });
        if (!listed)
            out.Fail(
                QStringLiteral("the picture draws key %1, which the key list does not hold").arg(place.code, 3, 16));
    }
    const QRect enter2 = layout::SecondEnterRect();
    ini.Rect(skin::kSecondEnterKey, enter2.x(), enter2.y(), enter2.width(), enter2.height());

    ini.Section(skin::kSectionArrowFrames);
    for (const layout::NamedRect& frame : layout::ArrowFrames()) {
        ini.Rect(frame.key, frame.rect.x(), frame.rect.y(), frame.rect.width(), frame.rect.height());
    }

    ini.Section(skin::kSectionLabelsLanguage0);
    // Labels and mode names are each written twice, once per language section, with the same keys
    // in the same order.
    for (const PanelLabel& label : PanelLabels()) ini.Value(label.key, label.chinese);
    ini.Section(skin::kSectionLabelsLanguage1);
    for (const PanelLabel& label : PanelLabels()) ini.Value(label.key, label.english);

    ini.Section(skin::kSectionModeNamesLanguage0);
    // Mode ids become ini keys as decimal text, so id 12 is written as key "12".
    for (const ModeName& mode : ModeNames()) ini.Value(std::to_string(mode.id), mode.chinese);
    ini.Section(skin::kSectionModeNamesLanguage1);
    for (const ModeName& mode : ModeNames()) ini.Value(std::to_string(mode.id), mode.english);

    out.Text(QStringLiteral("Main.ini"), ini.Text());
}

}  // namespace quovex::skin_gen
