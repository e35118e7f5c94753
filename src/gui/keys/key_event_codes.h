// The KeyCode of a Qt key event: the native scan code (X11 and Wayland give
// the evdev code + 8) becomes the set-1 scan code and its E0 flag, the Qt key
// the virtual-key code, and KeyCodeFromEvent chooses between them as it does
// for any keyboard event. Events without a native scan code (synthesised ones)
// are named by the virtual-key code alone.
#pragma once

#include <cstdint>

#include "core/model/key_code.h"

class QKeyEvent;

namespace quovex::gui {

// The virtual-key code of a Qt key (with the keypad modifier for keypad
// keys); 0xFF, "no virtual key", for keys it has none for.
uint32_t VirtualKeyFromQtKey(int qt_key, bool keypad);

// The message parameter (scan code in bits 16..23, E0 flag in bit 24) of a
// native scan code; 0 when there is none.
uint32_t KeyEventParameterFromNative(uint32_t native_scan_code);

KeyCode KeyCodeOfEvent(const QKeyEvent& event);

}  // namespace quovex::gui
