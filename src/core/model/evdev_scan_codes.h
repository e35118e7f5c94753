// Linux key codes (evdev, as X11 and Wayland report them: evdev code + 8 as
// the native scan code) turned into the PC scan code (set 1) of the same key,
// plus 0x100 for keys sent with the E0 prefix: the KeyCode of that key, and
// the scan-code part of the message parameter KeyCodeFromEvent reads.
#pragma once

#include <cstdint>

#include "core/model/key_code.h"

namespace quovex {

// Native scan codes of X11 and Wayland are evdev codes plus this.
inline constexpr uint32_t kNativeScanCodeOffset = 8;

// The set-1 scan code (with 0x100 for E0 keys) of an evdev key code; 0 for a
// code no PC keyboard key carries.
KeyCode ScanCodeFromEvdev(uint32_t evdev_code);

// The message parameter of a keyboard event for a scan code: scan code in
// bits 16..23, the E0 flag in bit 24.
constexpr uint32_t KeyEventParameter(KeyCode scan_code) {
    return (static_cast<uint32_t>(scan_code & 0xFF) << 16) | ((scan_code & 0x100) != 0 ? 1u << 24 : 0u);
}

}  // namespace quovex
