/*
 * Draws the state pictures of three small dialogs and writes their skin files: the profile dialog,
 * the firmware-update dialog and the per-program profile dialog. For each dialog it writes JPEG
 * pictures, a one-bit window mask and an INI file that names the background and mask and lists
 * every control rectangle. Each Draw*Picture function builds one whole dialog for one Look from
 * that dialog's layout. The same layout feeds WriteIni, so the pictures and the rectangles agree.
 * WriteIni first checks the required control keys against the layout, then writes the file.
 */
#include "small_dialog_skins.h"

#include <QPainter>
#include <span>
#include <stdexcept>

#include "core/base/skin_files.h"
#include "core/skin/skin_keys.h"
#include "dialog_layout.h"
#include "ini_text.h"
#include "theme.h"

namespace quovex::skin_gen {

namespace {

// This title bar height is shared by all three dialogs. It is also used to centre the icon of the
// per-program dialog's title.
constexpr int kSmallDialogTitleBar = 44;

// key names the button's rectangle in the dialog layout, and icon is drawn next to label inside
// the caption.
struct LabelledButton {
    const char* key;
    const char* label;
    Icon icon;
};

// `label_look` differs from `look` where one picture serves two states.
void DrawLabelledButtons(QPainter& p, const DialogLayout& layout, std::initializer_list<LabelledButton> buttons,
                         Look look, Look label_look) {
    for (const LabelledButton& button : buttons) {
        const QRectF rect(layout.Rect(button.key));
        DrawButtonFace(p, rect, look);
        // with_icon is always true here, so every labelled button gets both an icon and a caption.
        DrawCaption(p, rect, QString::fromUtf8(button.label), label_look, 13, button.icon, true);
    }
}

void WriteIni(OutputFolder& out, const QString& name, const QString& comment, const DialogLayout& layout,
              std::span<const skin::DialogControlKey> keys, std::string_view background, const QString& mask) {
    for (const skin::DialogControlKey& control : keys) {
        // layout.Rect signals an unknown key with std::out_of_range. Catching it here lets the
        // loop go on, so every missing key is reported to out.Fail separately.
        try {
            layout.Rect(std::string(control.key));
        } catch (const std::out_of_range&) {
            out.Fail(QStringLiteral("%1: no rectangle for %2").arg(name, Q(control.key)));
        }
    }
    IniText ini;
    ini.Comment(comment);
    ini.Section(skin::kSectionScreen);
    ini.Value(skin::kKeyBackground, Q(background));
    ini.Value(skin::kKeyMask, mask);
    ini.Section(skin::kSectionButtons);
    // Every rectangle in the layout is written, in layout order, not just the required keys.
    for (const DialogRect& named : layout.rects) {
        ini.Rect(named.key, named.rect.x(), named.rect.y(), named.rect.width(), named.rect.height());
    }
    out.Text(name, ini.Text());
}

}  // namespace

QImage DrawProfilePicture(Look look) {
    const DialogLayout& layout = ProfileLayout();
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter p(&image);
    BeginPainter(p);
    DrawDialogBase(p, layout.size, kSmallDialogTitleBar, Icon::kProfiles, QStringLiteral("Profiles"));
    DrawField(p, QRectF(layout.Rect("PROGRAM_LIST")));
    // The divider's y of 322 is a fixed number, not derived from the layout, so it has to be moved
    // by hand if the list or buttons move.
    DrawDivider(p, 16, layout.size.width() - 16, 322);
    DrawLabelledButtons(p, layout,
                        {{"FUNC_ADD", "Add", Icon::kPlus},
                         {"FUNC_LOAD", "Load", Icon::kFolderOpen},
                         {"FUNC_DELETE", "Delete", Icon::kTrash},
                         {"CONTROL_OK", "OK", Icon::kCheck},
                         {"CONTROL_CANCEL", "Cancel", Icon::kCross},
                         {"CONTROL2_APPLY", "Apply", Icon::kCheck}},
                        look, look == Look::kDown ? Look::kDisabled : look);
    return image;
}

QImage DrawUpdatePicture(Look look) {
    const DialogLayout& layout = UpdateLayout();
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter p(&image);
    BeginPainter(p);
    DrawDialogBase(p, layout.size, kSmallDialogTitleBar, Icon::kChip, QStringLiteral("Firmware update"));
    DrawField(p, QRectF(layout.Rect("CONTROL_UPStatic")));
    // A reminder that belongs to the picture: the program shows no such text.
    const QRectF note(16, 162, layout.size.width() - 32, 22);
    DrawIcon(p, Icon::kWarning, QRectF(note.left(), note.top() + 2, 18, 18), QColor(0xF5, 0xC8, 0x23), 1.6);
    p.setFont(theme::Font(12));
    p.setPen(theme::kTextDim);
    p.drawText(note.adjusted(26, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Keep the keyboard plugged in until the update has finished."));
    // The divider at the fixed y of 194 lies just below the note row, which ends at 184.
    DrawDivider(p, 16, layout.size.width() - 16, 194);
    DrawLabelledButtons(p, layout,
                        {{"CONTROL_OPENButton", "Choose…", Icon::kFolderOpen},
                         {"CONTROL_BACKUPButton", "Back up", Icon::kSave},
                         {"CONTROL_UPButton", "Update", Icon::kUpload},
                         {"CONTROL_CUPButton", "Cancel", Icon::kCross}},
                        look, look);
    return image;
}

QImage DrawAppRulesPicture(Look look) {
    const DialogLayout& layout = AppRulesLayout();
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter p(&image);
    BeginPainter(p);
    // The title is the program's (it follows the language file): only its icon is drawn here.
    DrawDialogBase(p, layout.size, kSmallDialogTitleBar, Icon::kProfiles, QString());
    // The icon is centred in the title bar: (44 - 20) / 2 = 12 px from the top.
    DrawIcon(p, Icon::kProfiles, QRectF(16, (kSmallDialogTitleBar - 20) / 2.0, 20, 20), theme::kAccent, 1.8);
    for (const char* field : {"PROGRAM_LIST", "MATCH_EDIT", "PROFILE_COMBO", "DEFAULT_COMBO"}) {
        DrawField(p, QRectF(layout.Rect(field)));
    }
    DrawDivider(p, 16, layout.size.width() - 16, 366);
    DrawDivider(p, 16, layout.size.width() - 16, 416);
    for (const char* button : {"FUNC_UP", "FUNC_DOWN", "FUNC_DELETE", "FUNC_ADD", "FUNC_PICK", "CONTROL_OK"}) {
        // Only faces are drawn here; no captions go into this picture.
        DrawButtonFace(p, QRectF(layout.Rect(button)), look);
    }
    return image;
}

void GenerateAppRulesSkin(OutputFolder& out) {
    namespace images = skin::app_rules_images;
    out.Jpeg(Q(images::kNormal), DrawAppRulesPicture(Look::kNormal));
    out.Jpeg(Q(images::kOver), DrawAppRulesPicture(Look::kOver));
    out.Jpeg(Q(images::kDown), DrawAppRulesPicture(Look::kDown));
    // The mask's file name must match the one passed to WriteIni below.
    out.MonoBmp(QStringLiteral("apprules_mask.bmp"), RoundedMask(AppRulesLayout().size, kDialogRadius));
    WriteIni(out, QStringLiteral("AppRules.ini"),
             QStringLiteral("Profile-per-program dialog skin. Rectangles: x,y,w,h in pixels of the client area."),
             AppRulesLayout(), skin::kAppRulesKeys, images::kNormal, QStringLiteral("apprules_mask.bmp"));
}

void GenerateProfileSkin(OutputFolder& out) {
    namespace images = skin::profile_images;
    out.Jpeg(Q(images::kNormal), DrawProfilePicture(Look::kNormal));
    out.Jpeg(Q(images::kOver), DrawProfilePicture(Look::kOver));
    // The down picture is also the disabled one: a sunk face with dimmed labels.
    out.Jpeg(Q(images::kDown), DrawProfilePicture(Look::kDown));
    out.MonoBmp(QStringLiteral("profile_mask.bmp"), RoundedMask(ProfileLayout().size, kDialogRadius));
    WriteIni(out, QStringLiteral("Profile.ini"),
             QStringLiteral("Profile dialog skin. Rectangles: x,y,w,h in pixels of the client area."), ProfileLayout(),
             skin::kProfileKeys, images::kNormal, QStringLiteral("profile_mask.bmp"));
}

// The update dialog gets only a normal and a hover picture; no down picture is written.
void GenerateUpdateSkin(OutputFolder& out) {
    namespace images = skin::update_images;
    out.Jpeg(Q(images::kNormal), DrawUpdatePicture(Look::kNormal));
    out.Jpeg(Q(images::kOver), DrawUpdatePicture(Look::kOver));
    out.MonoBmp(QStringLiteral("update_mask.bmp"), RoundedMask(UpdateLayout().size, kDialogRadius));
    WriteIni(out, QStringLiteral("UpdateDlg.ini"),
             QStringLiteral("Firmware update dialog skin. Rectangles: x,y,w,h in pixels of the client area."),
             UpdateLayout(), skin::kUpdateKeys, images::kNormal, QStringLiteral("update_mask.bmp"));
}

}  // namespace quovex::skin_gen
