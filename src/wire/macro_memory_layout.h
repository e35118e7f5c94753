// The keyboard's macro memory: one block holding every macro, sent with
// CMD_WRITE_MACROS and read with CMD_READ_MACROS, little-endian:
//
//   header      MacroMemoryHeader (16 bytes)
//   then        n x u16: offset of each macro from the start of the block
//   then        the macros: a MacroMemoryEntry, its actions (MacroMemoryAction,
//               4 bytes each), then `name_length` UTF-16 characters of the
//               name without NUL (with names only)
#pragma once

#include <cstddef>
#include <cstdint>

#include "wire/key_map_record.h"

namespace quovex {

inline constexpr uint16_t kMacroMemoryMagic = 0x55AA;
inline constexpr size_t kMacroMemoryMaxSize = 0xFFFF;  // the block carries its size in 16 bits

struct MacroMemoryHeader {
    uint16_t magic;        // 0..1: kMacroMemoryMagic; a block without it holds no macros
    uint16_t total_size;   // 2..3: size of the whole block in bytes
    uint16_t macro_count;  // 4..5: n
    uint16_t names_flag;   // 6..7: 1 when the names are included
    uint8_t reserved8[8];  // 8..15: 0
};
static_assert(sizeof(MacroMemoryHeader) == 16);
inline constexpr size_t kMacroMemoryHeaderSize = sizeof(MacroMemoryHeader);

struct MacroMemoryEntry {
    uint16_t action_count;  // a
    uint8_t repeat_count;   // times the keyboard plays the macro
    uint8_t name_length;    // L UTF-16 characters; 0 without names
};
static_assert(sizeof(MacroMemoryEntry) == 4);

// Bytes 2..3 with the kind of `word` form a key-map record (kind, sub, code):
// kind 2 with 01 and the modifier bit or 02 and the page-7 usage, kind 3 and 4
// with the 16-bit usage, kind 0 with 00 00 for no usage.
struct MacroMemoryAction {
    uint16_t word;  // bits 0..11 delay in 10 ms units, 12..14 record kind, 15 set for a press
    uint8_t sub;    // key-map record sub, or the usage's low byte
    uint8_t code;   // key-map record code, or the usage's high byte
};
static_assert(sizeof(MacroMemoryAction) == 4);

inline constexpr uint16_t kMacroDelayUnitMs = 10;
inline constexpr uint16_t kMacroDelayMask = 0x0FFF;
inline constexpr int kMacroKindShift = 12;
inline constexpr uint16_t kMacroPressBit = 0x8000;

}  // namespace quovex
