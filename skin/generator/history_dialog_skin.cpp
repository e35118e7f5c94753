/*
 * Paints the restore dialog's two skin pictures and writes HistoryDlg.ini with its mask. The
 * layout is kept locally here, and both the drawing and the INI rectangles are read from it, so
 * moving a control changes both together.
 */
#include "history_dialog_skin.h"

#include <QPainter>
#include <stdexcept>

#include "core/base/skin_files.h"
#include "core/skin/skin_keys.h"
#include "dialog_layout.h"
#include "ini_text.h"

namespace quovex::skin_gen {

namespace {

// Title bar height for DrawDialogBase; HISTORY_TITLE spans y 10 to 34 inside it.
constexpr int kHistoryTitleBar = 44;

const DialogLayout& HistoryLayout() {
    static const DialogLayout layout{
        {640, 372},
        {
            {"HISTORY_TITLE", {52, 10, 420, 24}},
            {"HISTORY_LIST", {16, 60, 608, 246}},
            {"CONTROL_OK", {404, 322, 108, 34}},
            {"CONTROL_CANCEL", {520, 322, 104, 34}},
        },
    };
    return layout;
}

}  // namespace

QImage DrawHistoryPicture(Look look) {
    const DialogLayout& layout = HistoryLayout();
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter p(&image);
    BeginPainter(p);
    DrawDialogBase(p, layout.size, kHistoryTitleBar, Icon::kRestore, QString());
    DrawField(p, QRectF(layout.Rect("HISTORY_LIST")));
    // The divider at y 314 falls between the list's bottom at 306 and the buttons' top at 322.
    DrawDivider(p, 16, layout.size.width() - 16, 314);
    for (const char* key : {"CONTROL_OK", "CONTROL_CANCEL"}) DrawButtonFace(p, QRectF(layout.Rect(key)), look);
    return image;
}

void GenerateHistorySkin(OutputFolder& out) {
    namespace images = skin::history_images;
    const DialogLayout& layout = HistoryLayout();
    // Only normal and hover pictures are made; this dialog gets no down or disabled picture.
    out.Jpeg(Q(images::kNormal), DrawHistoryPicture(Look::kNormal));
    out.Jpeg(Q(images::kOver), DrawHistoryPicture(Look::kOver));
    out.MonoBmp(QStringLiteral("history_mask.bmp"), RoundedMask(layout.size, kDialogRadius));
    // Every key of skin::kHistoryKeys must have a rectangle. Missing ones are reported through
    // out.Fail before the INI text is built.
    for (const skin::DialogControlKey& control : skin::kHistoryKeys) {
        try {
            layout.Rect(std::string(control.key));
        } catch (const std::out_of_range&) {
            out.Fail(QStringLiteral("HistoryDlg.ini: no rectangle for %1").arg(Q(control.key)));
        }
    }
    IniText ini;
    ini.Comment(QStringLiteral("Restore dialog skin. Rectangles: x,y,w,h in pixels of the client area."));
    ini.Section(skin::kSectionScreen);
    ini.Value(skin::kKeyBackground, Q(images::kNormal));
    ini.Value(skin::kKeyMask, QStringLiteral("history_mask.bmp"));
    ini.Section(skin::kSectionButtons);
    for (const DialogRect& named : layout.rects) {
        ini.Rect(named.key, named.rect.x(), named.rect.y(), named.rect.width(), named.rect.height());
    }
    out.Text(QStringLiteral("HistoryDlg.ini"), ini.Text());
}

}  // namespace quovex::skin_gen
