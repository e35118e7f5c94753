#include "core/model/evdev_scan_codes.h"

#include <array>
#include <utility>

namespace quovex {
namespace {

// evdev codes 1..83 (Esc .. keypad period) are the set-1 scan codes
// themselves; the table lists the codes beyond them and the one exception in
// that range: Num Lock, which the keyboard tables name 0x145 (scan 45 with the
// extended flag), while Pause is 0x045.
constexpr uint32_t kLastIdentityCode = 83;
constexpr uint32_t kEvdevNumLock = 69;
constexpr std::array<std::pair<uint32_t, KeyCode>, 52> kEvdevToScanCode = {{
    {85, 0x076},   // Zenkaku/Hankaku
    {86, 0x056},   // the key between left Shift and Z
    {87, 0x057},   // F11
    {88, 0x058},   // F12
    {89, 0x073},   // Ro
    {92, 0x079},   // Henkan
    {93, 0x070},   // Katakana/Hiragana
    {94, 0x07B},   // Muhenkan
    {96, 0x11C},   // keypad Enter
    {97, 0x11D},   // right Ctrl
    {98, 0x135},   // keypad /
    {99, 0x137},   // Print Screen
    {100, 0x138},  // right Alt
    {102, 0x147},  // Home
    {103, 0x148},  // Up
    {104, 0x149},  // Page Up
    {105, 0x14B},  // Left
    {106, 0x14D},  // Right
    {107, 0x14F},  // End
    {108, 0x150},  // Down
    {109, 0x151},  // Page Down
    {110, 0x152},  // Insert
    {111, 0x153},  // Delete
    {113, 0x120},  // Mute
    {114, 0x12E},  // Volume Down
    {115, 0x130},  // Volume Up
    {116, 0x15E},  // Power
    {117, 0x059},  // keypad =
    {119, 0x045},  // Pause
    {121, 0x07E},  // keypad comma
    {122, 0x072},  // Hangeul
    {123, 0x071},  // Hanja
    {124, 0x07D},  // Yen
    {125, 0x15B},  // left Super (Win)
    {126, 0x15C},  // right Super
    {127, 0x15D},  // Menu (App)
    {128, 0x168},  // browser Stop
    {140, 0x121},  // Calculator
    {142, 0x15F},  // Sleep
    {143, 0x163},  // Wake
    {155, 0x16C},  // Mail
    {156, 0x166},  // Favorites
    {157, 0x16B},  // My Computer
    {158, 0x16A},  // browser Back
    {159, 0x169},  // browser Forward
    {163, 0x119},  // next track
    {164, 0x122},  // play / pause
    {165, 0x110},  // previous track
    {166, 0x124},  // stop
    {172, 0x132},  // browser Home
    {173, 0x167},  // browser Refresh
    {217, 0x165},  // browser Search
}};
constexpr uint32_t kEvdevMediaPlayer = 226;

}  // namespace

KeyCode ScanCodeFromEvdev(uint32_t evdev_code) {
    if (evdev_code == kEvdevNumLock) return 0x145;
    if (evdev_code >= 1 && evdev_code <= kLastIdentityCode) return static_cast<KeyCode>(evdev_code);
    if (evdev_code == kEvdevMediaPlayer) return 0x16D;
    for (const auto& [evdev, scan] : kEvdevToScanCode) {
        if (evdev == evdev_code) return scan;
    }
    return 0;
}

}  // namespace quovex
