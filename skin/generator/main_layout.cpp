/*
 * Turns the keyboard's unit geometry and a table of fixed pixel positions into the rectangles that
 * the main window's skin is drawn and laid out with. Px scales units by kUnit, and CapOf offsets
 * the result from kKeyOrigin and takes kCapInset off every side; the public CapRect and
 * UnitsToPixels wrap these for key places and unit rectangles. The big Enter is computed as one
 * outline and then cut into two rectangles at its step. Control rectangles and arrow sprite frames
 * are each built once and looked up by name, and the frames depend on the control table's
 * LEFT_ARROW entry.
 */
#include "main_layout.h"

#include <cmath>
#include <stdexcept>

namespace quovex::skin_gen::main_layout {

namespace {

// Rounds to the nearest pixel, with halves going away from zero. Callers always round each edge on
// its own, never x plus a rounded width. That way keys that touch in units also touch in pixels,
// though keys of equal width may come out one pixel apart.
int Px(double units) { return static_cast<int>(std::lround(units * kUnit)); }

QRect Inset(int left, int top, int right, int bottom) {
    // Takes kCapInset off every side and converts to QRect's inclusive corners, hence the extra
    // minus one. For example, edges 0 and 40 with an inset of 2 give columns 2 to 37, a width of
    // 36.
    return QRect(QPoint(left + kCapInset, top + kCapInset), QPoint(right - kCapInset - 1, bottom - kCapInset - 1));
}

// Pixel box of a key cap whose place is given in units measured from kKeyOrigin, with the inset's
// gap around it.
QRect CapOf(double x, double y, double w, double h) {
    return Inset(kKeyOrigin.x() + Px(x), kKeyOrigin.y() + Px(y), kKeyOrigin.x() + Px(x + w),
                 kKeyOrigin.y() + Px(y + h));
}

// Most positions are fixed pixels. Only the lock lights, the flip area and the flip buttons and
// arrows are derived from the key geometry, so only they follow changes to it.
std::vector<NamedRect> BuildControlRects() {
    // The lighting panel's rows (left column), 32 pixels apart.
    constexpr int kRowDeng = 270, kRowA = 302, kRowB = 334, kRowC = 366, kRowD = 398, kRowE = 430, kRowReport = 474;
    constexpr int kLeft = 24, kValueX = 100;

    std::vector<NamedRect> rects = {
        // Title bar.
        {"PELMAR_LINK", {16, 10, 156, 28}},
        {"CONTROL_MENU", {1100, 10, 34, 28}},
        {"CONTROL_HELP", {1138, 10, 34, 28}},
        {"CONTROL_MINIMIZE", {1176, 10, 34, 28}},
        {"CONTROL_CLOSE", {1214, 10, 34, 28}},
        // Profile row.
        {"FUNC_PROFILES", {304, 56, 196, 60}},
        {"FUNC_PROFILE1", {516, 69, 108, 34}},
        {"FUNC_PROFILE2", {628, 69, 108, 34}},
        {"FUNC_PROFILE3", {740, 69, 108, 34}},
        // Under the keyboard: key view switch, macro editor, default keys.
        {"FUNC_SWITCH", {304, 410, 280, 36}},
        {"FUNC_MACRO", {1040, 410, 100, 36}},
        {"FUNC_DEFAULT", {1148, 410, 100, 36}},
        // Bottom bar.
        {"PELMAR_VER", {304, 481, 360, 18}},
        {"CONTROL_OK", {940, 472, 100, 36}},
        {"CONTROL_CANCEL", {1044, 472, 100, 36}},
        {"CONTROL2_APPLY", {1148, 472, 100, 36}},
        // Lock and bank lights on the plate above the number pad.
        {"LOCK_NUM", CapOf(kLockLightsX + 0, 0, 1, 1)},
        {"LOCK_CAPS", CapOf(kLockLightsX + 1, 0, 1, 1)},
        {"LOCK_SCROLL", CapOf(kLockLightsX + 2, 0, 1, 1)},
        {"LOCK_AB", CapOf(kLockLightsX + 3, 0, 1, 1)},
        // Flip area of the function-key row and its two handles with their arrows.
        {"FLIP_0", CapRect(kFlipArea)},
        {"FLIP_1", CapRect(kFlipHandleLeft)},
        {"FLIP_2", CapRect(kFlipHandleRight)},
        // Report rate.
        {"FUNC_REPORT1", {110, kRowReport, 34, 24}},
        {"FUNC_REPORT2", {147, kRowReport, 34, 24}},
        {"FUNC_REPORT3", {184, kRowReport, 34, 24}},
        {"FUNC_REPORT4", {221, kRowReport, 34, 24}},

        // Lighting panel: switch and effect list.
        {"CONTROL_DengStatic", {kLeft, kRowDeng, 150, 24}},
        {"CONTROL_DengStaPic", {208, kRowDeng, 48, 24}},
        {"CONTROL_XGcombox", {kLeft, kRowA, 232, 24}},
        // Brightness and speed.
        {"CONTROL_LightStatic", {kLeft, kRowB, 72, 24}},
        {"CONTROL_LightSlider", {kValueX, kRowB + 2, 156, 20}},
        {"CONTROL_SpeedStatic", {kLeft, kRowC, 72, 24}},
        {"CONTROL_SpeedSlider", {kValueX, kRowC + 2, 156, 20}},
        // Direction: under brightness when the mode has no speed (mode 18).
        {"CONTROL_BLFXStatic", {kLeft, kRowC, 72, 24}},
        {"CONTROL_BLFXLStaPic", {kValueX, kRowC, 40, 24}},
        {"CONTROL_BLFXRStaPic", {kValueX + 48, kRowC, 40, 24}},
        // First colour group (modes without speed), second (modes with speed).
        {"CONTROL_FYYSStatic", {kLeft, kRowC, 56, 24}},
        {"CONTROL_FYYSButton", {84, kRowC, 40, 24}},
        {"CONTROL_FYSJSStaPic", {136, kRowC + 1, 32, 22}},
        {"CONTROL_FYSJSStatic", {172, kRowC, 84, 24}},
        {"CONTROL_HXysStatic", {kLeft, kRowD, 56, 24}},
        {"CONTROL_HXysButton", {84, kRowD, 40, 24}},
        {"CONTROL_HXsjsStaPic", {136, kRowD + 1, 32, 22}},
        {"CONTROL_HXsjsStatic", {172, kRowD, 84, 24}},
        // Swatches (mode 17).
        {"CONTROL_HONGPIC", {kLeft, kRowC, 48, 24}},
        {"CONTROL_HUANGPIC", {85, kRowC, 48, 24}},
        {"CONTROL_LVPIC", {146, kRowC, 48, 24}},
        {"CONTROL_LANPIC", {207, kRowC, 48, 24}},
        // User mode (mode 20): presets, paint and base colours, tools.
        {"CONTROL_umCombo", {kLeft, kRowC, 232, 24}},
        {"CONTROL_USERysStatic", {kLeft, kRowD, 56, 24}},
        {"CONTROL_USERysButton", {84, kRowD, 40, 24}},
        {"CONTROL_USERjsStatic", {136, kRowD, 76, 24}},
        {"CONTROL_USERjsButton", {216, kRowD, 40, 24}},
        {"CONTROL_USERgjStatic", {kLeft, kRowE, 72, 24}},
        {"CONTROL_USERgjStaPic1", {kValueX, kRowE, 40, 24}},
        {"CONTROL_USERgjStaPic2", {kValueX + 48, kRowE, 40, 24}},
        // Red, green and blue boxes under the wheel.
        {"m_rgbr_static", {24, 218, 16, 24}},
        {"m_edit_rgbr", {42, 218, 54, 24}},
        {"m_rgbg_static", {104, 218, 16, 24}},
        {"m_edit_rgbg", {122, 218, 54, 24}},
        {"m_rgbb_static", {184, 218, 16, 24}},
        {"m_edit_rgbb", {202, 218, 54, 24}},
        {"CONTROL_UsbStatic", {kLeft, kRowReport, 84, 24}},
        // The Apply progress, beside the window's commands.
        {"CONTROL_JDTStatic", {826, 486, 100, 8}},
        // Placed and never shown: trigger kind, stone-throw, ribbon and static colours.
        {"CONTROL_FYCFStatic", {kLeft, kRowD, 72, 24}},
        {"CONTROL_FYdjcfStaPic", {kValueX, kRowD + 3, 18, 18}},
        {"CONTROL_FYdjcfStatic", {kValueX + 20, kRowD, 56, 24}},
        {"CONTROL_FYggcfStaPic", {180, kRowD + 3, 18, 18}},
        {"CONTROL_FYggcfStatc", {200, kRowD, 56, 24}},
        {"CONTROL_TSysStatic", {kLeft, kRowE, 56, 24}},
        {"CONTROL_TSysButton", {84, kRowE, 40, 24}},
        {"CONTROL_TSsjsStaPic", {136, kRowE + 1, 32, 22}},
        {"CONTROL_TSsjsStatic", {172, kRowE, 84, 24}},
        {"CONTROL_CDysStatic", {kLeft, kRowE, 56, 24}},
        {"CONTROL_CDysButton", {84, kRowE, 40, 24}},
        {"CONTROL_CDsjsStaPic", {136, kRowE + 1, 32, 22}},
        {"CONTROL_CDsjsStatic", {172, kRowE, 84, 24}},
        {"CONTROL_JTysStatic", {kLeft, kRowC, 56, 24}},
        {"CONTROL_JTysButton", {84, kRowC, 40, 24}},
        // Direction with speed: under the second colour group (modes 1 to 3),
        // or under speed (mode 12). Only their positions are read.
        {"CONTROL_BLFXStatic2", {kLeft, kRowE, 72, 24}},
        {"CONTROL_BLFXLStaPic2", {kValueX, kRowE, 40, 24}},
        {"CONTROL_BLFXRStaPic2", {kValueX + 48, kRowE, 40, 24}},
        {"CONTROL_BLFXStatic3", {kLeft, kRowD, 72, 24}},
        {"CONTROL_BLFXLStaPic3", {kValueX, kRowD, 40, 24}},
        {"CONTROL_BLFXRStaPic3", {kValueX + 48, kRowD, 40, 24}},
    };
    // The flip view's six buttons share the room between the two handles.
    const double inner_left = kFlipHandleLeft.x + kFlipHandleLeft.w;
    // Width of one flip-view button. The left handle ends at kMainX + 1.7 and the right handle
    // starts at kMainX + 6.05, so each of the six buttons gets 4.35 / 6 = 0.725 units before the
    // cap inset is taken off.
    const double inner_width = (kFlipHandleRight.x - inner_left) / 6.0;
    for (int button = 0; button < 6; ++button) {
        // Named FLIP_VIEW1 to FLIP_VIEW6 from left to right. Each goes through CapRect, so
        // neighbouring buttons are separated by twice the inset.
        rects.push_back({"FLIP_VIEW" + std::to_string(button + 1),
                         CapRect(UnitRect{inner_left + button * inner_width, 0.0, inner_width, 1.0})});
    }
    // The arrows sit in the middle of the flip handles.
    for (const auto& [key, handle] : {std::pair{"LEFT_ARROW", kFlipHandleLeft}, {"RIGHT_ARROW", kFlipHandleRight}}) {
        const QRect handle_rect = CapRect(handle);
        const QSize size(10, 12);
        // Puts the box's top-left at the handle's center() less (4, 5). A centre of (100, 20)
        // gives x 96 to 105 and y 15 to 26.
        rects.push_back({key, QRect(handle_rect.center() - QPoint(size.width() / 2 - 1, size.height() / 2 - 1), size)});
    }
    return rects;
}

// Eight frames, two for each name, in one row at y 16, 32 pixels apart starting at x 16.
std::vector<NamedRect> BuildArrowFrames() {
    // Sprites on an 8-pixel grid so that no JPEG block mixes two of them.
    const char* order[] = {"UP_ARROW_LEFT", "DOWN_ARROW_LEFT", "UP_ARROW_RIGHT", "DOWN_ARROW_RIGHT"};
    std::vector<NamedRect> frames;
    // The frame size comes from LEFT_ARROW, so ControlRects must hold that entry, and the frames
    // change size with it.
    const QSize size = ControlRect("LEFT_ARROW").size();
    for (int prefix = 0; prefix < 4; ++prefix) {
        for (int frame = 1; frame <= 2; ++frame) {
            // Running index over all eight frames. DOWN_ARROW_RIGHT2 is prefix 3, frame 2, which
            // gives index 7 and a start at x 16 + 32 * 7 = 240.
            const int index = prefix * 2 + frame - 1;
            frames.push_back(
                {std::string(order[prefix]) + std::to_string(frame), QRect(QPoint(16 + 32 * index, 16), size)});
        }
    }
    return frames;
}

}  // namespace

// Pixel box of a unit rectangle without the cap inset. As a QRectF built from two corners, its
// right and bottom edges are exclusive, unlike the inclusive QRect boxes from CapOf.
QRectF UnitsToPixels(double x, double y, double w, double h) {
    return QRectF(QPointF(kKeyOrigin.x() + Px(x), kKeyOrigin.y() + Px(y)),
                  QPointF(kKeyOrigin.x() + Px(x + w), kKeyOrigin.y() + Px(y + h)));
}

QRect CapRect(const KeyPlace& place) { return CapOf(place.x, place.y, place.w, place.h); }
QRect CapRect(const UnitRect& rect) { return CapOf(rect.x, rect.y, rect.w, rect.h); }

// Six corners, clockwise from the top-left of the upper part: across the top, down the right edge,
// left along the bottom to the lower part's left edge, up to the step, then left to the upper
// part's left edge. The right edge comes from the upper part alone. The step sits at the lower
// key's top plus the inset, so the two parts join without a gap.
QPolygonF BigEnterOutline() {
    const KeyPlace upper = SecondEnterPlace();
    // 0x01C is the Enter key's code; it must be in the key list for the outline to be built.
    const KeyPlace* lower = FindKeyPlace(0x01C);
    const double left_top = kKeyOrigin.x() + Px(upper.x) + kCapInset;
    const double left_bottom = kKeyOrigin.x() + Px(lower->x) + kCapInset;
    const double right = kKeyOrigin.x() + Px(upper.x + upper.w) - kCapInset;
    const double top = kKeyOrigin.y() + Px(upper.y) + kCapInset;
    const double step = kKeyOrigin.y() + Px(lower->y) + kCapInset;
    const double bottom = kKeyOrigin.y() + Px(lower->y + lower->h) - kCapInset;
    return QPolygonF({QPointF(left_top, top), QPointF(right, top), QPointF(right, bottom), QPointF(left_bottom, bottom),
                      QPointF(left_bottom, step), QPointF(left_top, step)});
}

// Upper part of the big Enter as an inclusive QRect. It runs from the outline's top-left corner
// down to one pixel above the step, so it ends exactly where EnterRect begins.
QRect SecondEnterRect() {
    const QRectF outline = BigEnterOutline().boundingRect();
    const KeyPlace* lower = FindKeyPlace(0x01C);
    const int split = kKeyOrigin.y() + Px(lower->y) + kCapInset;
    const QPolygonF l = BigEnterOutline();
    return QRect(QPoint(static_cast<int>(l[0].x()), static_cast<int>(outline.top())),
                 QPoint(static_cast<int>(outline.right()) - 1, split - 1));
}

// Lower part: from the lower key's left edge at the step down to the outline's bottom-right
// corner. Together with SecondEnterRect it covers the outline without overlap.
QRect EnterRect() {
    const QPolygonF l = BigEnterOutline();
    const KeyPlace* lower = FindKeyPlace(0x01C);
    const int split = kKeyOrigin.y() + Px(lower->y) + kCapInset;
    return QRect(QPoint(static_cast<int>(l[3].x()), split),
                 QPoint(static_cast<int>(l[2].x()) - 1, static_cast<int>(l[2].y()) - 1));
}

// Built on first use and kept for the rest of the run; the static is initialised only once, even
// with several threads.
const std::vector<NamedRect>& ControlRects() {
    static const std::vector<NamedRect> rects = BuildControlRects();
    return rects;
}

// Linear search by name in which the first matching entry wins. An unknown name throws
// std::out_of_range naming the key, so a misspelt name stops the generator instead of yielding an
// empty box.
QRect ControlRect(const std::string& key) {
    for (const NamedRect& named : ControlRects()) {
        if (named.key == key) return named.rect;
    }
    throw std::out_of_range("no place for " + key);
}

// Cached the same way. Its first call also builds ControlRects if that has not happened yet.
const std::vector<NamedRect>& ArrowFrames() {
    static const std::vector<NamedRect> frames = BuildArrowFrames();
    return frames;
}

}  // namespace quovex::skin_gen::main_layout
