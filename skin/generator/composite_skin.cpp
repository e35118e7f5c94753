/*
 * Paints the key assignment dialog's skin pictures and writes its INI file and mask.
 * DrawCompositePicture draws one whole picture for a page and a button state. It takes every
 * rectangle from CompositeLayout through R, so a key missing from that layout raises
 * std::out_of_range. GenerateCompositeSkin calls it for each page set and state, saves the results
 * as JPEG files with one rounded mask, and then lists every layout rectangle in Composite.ini. The
 * helpers in the unnamed namespace share only the QPainter passed in, and they save and restore it
 * where they change pen or brush.
 */
#include "composite_skin.h"

#include <QPainter>
#include <stdexcept>

#include "core/base/skin_files.h"
#include "core/skin/skin_keys.h"
#include "dialog_layout.h"
#include "ini_text.h"
#include "paint_kit.h"
#include "theme.h"

namespace quovex::skin_gen {

namespace {

// Title bar height handed to DrawDialogBase. The title, clear and keyboard controls sit at y 8 to
// 40 inside it, and the page prompt starts below it at y 54.
constexpr int kCompositeTitleBar = 48;

// Looks the key up in the composite layout and widens it to QRectF for painting. An unknown key
// throws std::out_of_range from DialogLayout::Rect, which ends the whole picture.
QRectF R(const char* key) { return QRectF(CompositeLayout().Rect(key)); }

// Maps a button state to the look that every control in one picture is painted with. The trailing
// return covers a value outside the four named states.
Look LookOf(CompositeState state) {
    switch (state) {
        case CompositeState::kNormal: return Look::kNormal;
        case CompositeState::kOver: return Look::kOver;
        case CompositeState::kDown: return Look::kDown;
        case CompositeState::kDisable: return Look::kDisabled;
    }
    return Look::kNormal;
}

// A tab: the page shown is marked with the down picture (checked = down), so
// the down look is the selected tab: accent underline and a lit face.
void DrawTab(QPainter& p, const QRectF& rect, Look look) {
    // Only the down look gets the selected face. For a 136 by 34 tab at (16, 80), the 3 pixel
    // accent bar runs from x 26 to 142 at y 111, 10 pixels in from each side.
    if (look == Look::kDown) {
        DrawButtonFace(p, rect, Look::kSelected, 6);
        // save and restore keep the no-pen accent brush from leaking into the controls drawn after
        // the tab.
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(theme::kAccent);
        p.drawRoundedRect(QRectF(rect.left() + 10, rect.bottom() - 3, rect.width() - 20, 3), 1.5, 1.5);
        p.restore();
    } else {
        DrawButtonFace(p, rect, look, 6);
    }
}

// The page area. It is the background of the page's controls and takes the
// page's pictures in every state, so it looks the same in all of them.
void DrawPageArea(QPainter& p, CompositePage page) {
    // Every page draws the same rounded card, CONTROL_MASK at 568 by 256 from (16, 122), and then
    // its own field on top of it.
    const QRectF area = R("CONTROL_MASK");
    DrawCard(p, area, 8);
    Icon watermark = Icon::kKeyboard;
    switch (page) {
        case CompositePage::kKey:
            DrawField(p, R("FUNC_KEY_INPUT"));
            watermark = Icon::kKeyboard;
            break;
        case CompositePage::kMacro:
        case CompositePage::kMacroOnly:
            DrawField(p, R("FUNC_MACRO_LIST2"));
            // x 452 lies between the column of action buttons (x 334 to 446) and the delay and
            // repeat controls that start at x 458.
            DrawVerticalDivider(p, 452, 170, 360);
            watermark = Icon::kMacro;
            break;
        case CompositePage::kMedia:
            DrawField(p, R("FUNC_MEDIA_SELECT"));
            watermark = Icon::kMedia;
            break;
        case CompositePage::kFunction:
            DrawField(p, R("FUNC_FUNCTION_SELECT"));
            watermark = Icon::kFunction;
            break;
    }
    // Only the key page gets the watermark. It is 120 by 120, centred on the area's middle x of
    // 300, so it runs from x 240 to 360 and from y 214, below the key field that ends at y 198.
    if (page == CompositePage::kKey) {
        // A faint keyboard under the key field: press the key to assign.
        DrawIcon(p, watermark, QRectF(area.center().x() - 60, 214, 120, 120), QColor(0x2A, 0x2F, 0x39), 1.2);
    }
}

void DrawIconButton(QPainter& p, const QRectF& rect, Icon icon, Look look, bool flat) {
    if (flat) {
        DrawFlatButtonFace(p, rect, look);
    } else {
        DrawButtonFace(p, rect, look, 5);
    }
    // The icon is a square 10 pixels smaller than the button's shorter side. The 36 by 30 clear
    // button gets a 20 pixel icon centred on it, moved 1 pixel down in the down look.
    const qreal side = std::min(rect.width(), rect.height()) - 10;
    // Flat buttons in the normal look use the dim legend colour; every other case takes
    // InkFor(look).
    DrawIcon(
        p, icon,
        QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2 + (look == Look::kDown ? 1 : 0), side, side),
        look == Look::kNormal && flat ? theme::kLegendDim : InkFor(look), 1.7);
}

void DrawTitle(QPainter& p, Look look) {
    const QRectF rect = R("CONTROL_TITLE");
    // The title has no disabled face, so the disabled picture shows it in the normal look.
    DrawFlatButtonFace(p, rect, look == Look::kDisabled ? Look::kNormal : look);
    // A key cap with an arrow into it: a function goes onto a key.
    const QRectF cap(rect.left() + 8, rect.center().y() - 10, 20, 20);
    // The cap is 20 by 20 at x 20, vertically centred on the title's middle y of 24, so its right
    // edge is x 40. The arrow runs from x 60 back to 46, and its head at x 46 points into the cap.
    p.save();
    p.setPen(QPen(theme::kAccent, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(cap, 4, 4);
    p.setPen(QPen(theme::kLegendDim, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal y = cap.center().y();
    p.drawLine(QPointF(cap.right() + 20, y), QPointF(cap.right() + 6, y));
    p.drawPolyline(
        QPolygonF({QPointF(cap.right() + 10, y - 4), QPointF(cap.right() + 6, y), QPointF(cap.right() + 10, y + 4)}));
    p.restore();
}

}  // namespace

// All controls in one picture take the same look, derived from state. Drawing order is base, title
// bar controls, tabs, page area with its controls, then the command buttons, so later shapes lie
// over earlier ones.
QImage DrawCompositePicture(CompositePage page, CompositeState state) {
    const DialogLayout& layout = CompositeLayout();
    // RGB32 carries no alpha channel. The dialog's rounded outline is given by the separate mask
    // that GenerateCompositeSkin writes.
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter p(&image);
    BeginPainter(p);
    DrawDialogBase(p, layout.size, kCompositeTitleBar, Icon::kKeyboard, QString());
    const Look look = LookOf(state);

    DrawTitle(p, look);
    DrawIconButton(p, R("CONTROL_CLEAR"), Icon::kRestore, look, true);
    DrawIconButton(p, R("CONTROL_OSK"), Icon::kKeyboard, look, true);
    // All four tabs take this picture's look, so in the down picture every tab is drawn as
    // selected.
    for (const char* tab : {"CONTROL_KEY", "CONTROL_MACRO", "CONTROL_MEDIA", "CONTROL_FUNCTION"}) {
        DrawTab(p, R(tab), look);
    }

    DrawPageArea(p, page);
    // The macro page's buttons, only in the macro pages' pictures: the other
    // pages' area is the background of their own controls. Captions are the program's.
    if (page == CompositePage::kMacro || page == CompositePage::kMacroOnly) {
        // The add and delete buttons beside the macro name are raised icon buttons, unlike the
        // flat ones in the title bar.
        DrawIconButton(p, R("FUNC_MACRO_ADD"), Icon::kPlus, look, false);
        DrawIconButton(p, R("FUNC_MACRO_DELETE"), Icon::kTrash, look, false);
        for (const char* key : {"FUNC_MACRO_RECORD", "FUNC_MACRO_DELETE2", "FUNC_MACRO_CLEAR", "FUNC_MACRO_UP_TOP",
                                "FUNC_MACRO_UP", "FUNC_MACRO_DOWN", "FUNC_MACRO_DOWN_BOTTOM"}) {
            // The seven action buttons get faces only, with no caption or icon.
            DrawButtonFace(p, R(key), look, 5);
        }
    }

    // Apply has no caption of its own: its label is part of the picture.
    DrawButtonFace(p, R("CONTROL2_APPLY"), look);
    // Apply is the only command whose label is painted into the picture. OK and Cancel below get
    // faces and no caption.
    DrawCaption(p, R("CONTROL2_APPLY"), QStringLiteral("Apply"), look, 13, Icon::kCheck, true);
    DrawButtonFace(p, R("CONTROL_OK"), look);
    DrawButtonFace(p, R("CONTROL_CANCEL"), look);
    return image;
}

void GenerateCompositeSkin(OutputFolder& out) {
    namespace images = skin::composite_images;
    // Pairs each page with its file names. kMacro and kMacroOnly draw the same page content, each
    // under its own names.
    const struct {
        CompositePage page;
        images::PageSet files;
    } sets[] = {{CompositePage::kKey, images::kKey},
                {CompositePage::kMacro, images::kMacro},
                {CompositePage::kMacroOnly, images::kMacroOnly},
                {CompositePage::kMedia, images::kMedia},
                {CompositePage::kFunction, images::kFunction}};
    // Each set gives up to four JPEG files. A set whose disable name is empty gets no disabled
    // picture, so the five sets give between 15 and 20 files.
    for (const auto& set : sets) {
        out.Jpeg(Q(set.files.normal), DrawCompositePicture(set.page, CompositeState::kNormal));
        out.Jpeg(Q(set.files.over), DrawCompositePicture(set.page, CompositeState::kOver));
        out.Jpeg(Q(set.files.down), DrawCompositePicture(set.page, CompositeState::kDown));
        if (!set.files.disable.empty()) {
            out.Jpeg(Q(set.files.disable), DrawCompositePicture(set.page, CompositeState::kDisable));
        }
    }
    // One mask serves every picture: the 600 by 440 dialog size with corners of radius
    // kDialogRadius, 12.
    out.MonoBmp(QStringLiteral("composite_mask.bmp"), RoundedMask(CompositeLayout().size, kDialogRadius));

    IniText ini;
    ini.Comment(QStringLiteral("Key assignment dialog skin. Rectangles: x,y,w,h in pixels of the client area."));
    ini.Section(skin::kSectionScreen);
    // The key page's normal picture is the one named as the background in the INI.
    ini.Value(skin::kKeyBackground, Q(images::kKey.normal));
    ini.Value(skin::kKeyMask, QStringLiteral("composite_mask.bmp"));
    ini.Section(skin::kSectionButtons);
    // First checks that every key in skin::kCompositeKeys has a rectangle. Each key without one is
    // passed to out.Fail with its name.
    for (const skin::DialogControlKey& control : skin::kCompositeKeys) {
        try {
            CompositeLayout().Rect(std::string(control.key));
        } catch (const std::out_of_range&) {
            out.Fail(QStringLiteral("Composite.ini: no rectangle for %1").arg(Q(control.key)));
        }
    }
    // Then writes all layout rectangles in layout order, including any that kCompositeKeys does
    // not name. For example, CONTROL_OK becomes CONTROL_OK=380,392,100,34.
    for (const DialogRect& named : CompositeLayout().rects) {
        ini.Rect(named.key, named.rect.x(), named.rect.y(), named.rect.width(), named.rect.height());
    }
    out.Text(QStringLiteral("Composite.ini"), ini.Text());
}

}  // namespace quovex::skin_gen
