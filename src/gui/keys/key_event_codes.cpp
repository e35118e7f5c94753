/*
 * Turns a Qt key event into a KeyCode from the two values a keyboard event carries. The first is a
 * virtual-key code, found from the Qt key and the keypad modifier through two tables and a few
 * code ranges. The second is a message parameter, made from the native scan code. KeyCodeOfEvent
 * passes both to KeyCodeFromEvent, and gives 0 only when neither could be found; the key capture
 * lets such events pass.
 */
#include "gui/keys/key_event_codes.h"

#include <QKeyEvent>
#include <array>
#include <utility>

#include "core/model/evdev_scan_codes.h"
#include "core/model/key_tables.h"

namespace quovex::gui {
namespace {

constexpr uint32_t kNoVirtualKey = 0xFF;

// clang-format off
constexpr std::pair<int, uint32_t> kQtKeyToVirtualKey[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},     {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},     {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},     {Qt::Key_PageUp, 0x21},     {Qt::Key_PageDown, 0x22},    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},      {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},          {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},      {Qt::Key_Print, 0x2C},      {Qt::Key_SysReq, 0x2C},      {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},    {Qt::Key_Super_L, 0x5B},    {Qt::Key_Meta, 0x5B},        {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},      {Qt::Key_NumLock, 0x90},    {Qt::Key_ScrollLock, 0x91},  {Qt::Key_Shift, 0xA0},
    {Qt::Key_Control, 0xA2},   {Qt::Key_Alt, 0xA4},        {Qt::Key_AltGr, 0xA5},       {Qt::Key_Back, 0xA6},
    {Qt::Key_Forward, 0xA7},   {Qt::Key_Refresh, 0xA8},    {Qt::Key_Stop, 0xA9},        {Qt::Key_Search, 0xAA},
    {Qt::Key_Favorites, 0xAB}, {Qt::Key_HomePage, 0xAC},   {Qt::Key_VolumeMute, 0xAD},  {Qt::Key_VolumeDown, 0xAE},
    {Qt::Key_VolumeUp, 0xAF},  {Qt::Key_MediaNext, 0xB0},  {Qt::Key_MediaPrevious, 0xB1}, {Qt::Key_MediaStop, 0xB2},
    {Qt::Key_MediaPlay, 0xB3}, {Qt::Key_MediaTogglePlayPause, 0xB3}, {Qt::Key_LaunchMail, 0xB4},
    {Qt::Key_LaunchMedia, 0xB5}, {Qt::Key_Calculator, 0xB7}, {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},     {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},        {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},    {Qt::Key_Greater, 0xBE},     {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},  {Qt::Key_QuoteLeft, 0xC0},  {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};
// clang-format on

// Keypad keys by their Qt key, with the keypad modifier.
// clang-format off
constexpr std::pair<int, uint32_t> kKeypadQtKeyToVirtualKey[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D}, {Qt::Key_Period, 0x6E},
    {Qt::Key_Slash, 0x6F},
};
// clang-format on

}  // namespace

// Keypad keys are tried first, so that with the keypad modifier Qt::Key_Minus gives 0x6D rather
// than the 0xBD of the main row's minus. A keypad key in neither keypad rule, such as Enter, falls
// through to the common mapping below.
uint32_t VirtualKeyFromQtKey(int qt_key, bool keypad) {
    if (keypad) {
        // Keypad digits count up from 0x60: Qt::Key_5 with the keypad modifier gives 0x60 + 5 =
        // 0x65.
        if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return 0x60 + static_cast<uint32_t>(qt_key - Qt::Key_0);
        for (const auto& [key, virtual_key] : kKeypadQtKeyToVirtualKey) {
            if (key == qt_key) return virtual_key;
        }
    }
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return static_cast<uint32_t>(qt_key);  // 0x41..0x5A
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return static_cast<uint32_t>(qt_key);  // 0x30..0x39
    // Function keys count up from 0x70: Qt::Key_F3 is two past F1 and gives 0x72.
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return 0x70 + static_cast<uint32_t>(qt_key - Qt::Key_F1);
    // Shifted symbols and alternate names share their key's code, so Qt::Key_Less gives the 0xBC
    // of Qt::Key_Comma, and Qt::Key_Backtab the 0x09 of Tab.
    for (const auto& [key, virtual_key] : kQtKeyToVirtualKey) {
        if (key == qt_key) return virtual_key;
    }
    return kNoVirtualKey;
}

uint32_t KeyEventParameterFromNative(uint32_t native_scan_code) {
    // An event without a native scan code reports 0 and gets the 0 parameter here. Any value at or
    // below the offset is treated the same, since subtracting would wrap the unsigned code.
    if (native_scan_code <= kNativeScanCodeOffset) return 0;
    return KeyEventParameter(ScanCodeFromEvdev(native_scan_code - kNativeScanCodeOffset));
}

KeyCode KeyCodeOfEvent(const QKeyEvent& event) {
    const uint32_t virtual_key = VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    const uint32_t parameter = KeyEventParameterFromNative(event.nativeScanCode());
    if (virtual_key == kNoVirtualKey && parameter == 0) return 0;
    return KeyCodeFromEvent(virtual_key, parameter);
}

}  // namespace quovex::gui
