// The keyboard's key map: 126 three-byte records (kind, sub, code), one per
// key position 0..125 of the keyboard's matrix, one map per on-board profile.
//
//   kind sub   code
//   0    0     0       no function
//   2    2     usage   keyboard key, HID page-7 usage
//   2    1     bits    modifier key, HID modifier bits
//   3    lo    hi      consumer control, 16-bit usage lo + hi x 256
//   4    lo    hi      system control, 16-bit usage (page 1)
//   5    1     n       play the macro at position n of the macro memory
//   5    2     any     stop the macro being played
//   5    5     index   shortcut function
//   5    0     0       found in the built-in default map at positions 0..5
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quovex {

struct KeyMapRecord {
    uint8_t kind;
    uint8_t sub;
    uint8_t code;
    bool operator==(const KeyMapRecord&) const = default;
};
static_assert(sizeof(KeyMapRecord) == 3);

inline constexpr int kKeyMapPositions = 126;
inline constexpr size_t kKeyMapSize = sizeof(KeyMapRecord) * kKeyMapPositions;  // 378
static_assert(kKeyMapSize == 378);

using KeyMap = std::array<uint8_t, kKeyMapSize>;

inline constexpr uint8_t kRecordKindNone = 0;
inline constexpr uint8_t kRecordKindKeyboard = 2;
inline constexpr uint8_t kRecordKindConsumer = 3;
inline constexpr uint8_t kRecordKindSystem = 4;
inline constexpr uint8_t kRecordKindFunction = 5;
inline constexpr uint8_t kRecordSubModifier = 1;
inline constexpr uint8_t kRecordSubUsage = 2;
inline constexpr uint8_t kRecordSubPlayMacro = 1;
inline constexpr uint8_t kRecordSubStopMacro = 2;
inline constexpr uint8_t kRecordSubShortcut = 5;

constexpr KeyMapRecord RecordAt(const KeyMap& map, int position) {
    return {map[3 * position], map[3 * position + 1], map[3 * position + 2]};
}
constexpr void SetRecordAt(KeyMap& map, int position, KeyMapRecord record) {
    map[3 * position] = record.kind;
    map[3 * position + 1] = record.sub;
    map[3 * position + 2] = record.code;
}

}  // namespace quovex
