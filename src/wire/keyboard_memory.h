// The keyboard's memories as the commands address them: the state block, the
// key maps, the lighting blocks, the key colours and the macro memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quovex {

inline constexpr int kOnBoardProfiles = 3;

// The state block (CMD_READ_STATE / CMD_WRITE_STATE). Only bytes 10 and 11 and
// the mode list have a meaning; every other byte is kept as read.
inline constexpr size_t kStateBlockSize = 44;
inline constexpr size_t kStateCurrentProfileOffset = 10;  // current on-board profile, 0..2
inline constexpr size_t kStateMacroMemoryOffset = 11;     // macro memory size in units of 128 bytes
inline constexpr size_t kStateModeListOffset = 12;        // 32 one-byte slots: 0 = empty, else a mode id
inline constexpr size_t kStateModeListSlots = 32;
inline constexpr size_t kMacroMemoryUnit = 128;
static_assert(kStateModeListOffset + kStateModeListSlots == kStateBlockSize);

// Key maps: one of kKeyMapSize bytes per profile (key_map_record.h), at
// profile x kKeyMapSize in the key-map memory.

// Lighting memory: one 42-byte lighting block per profile at profile x 42
// (lighting_block.h), in 128 bytes.
inline constexpr size_t kLightingMemorySize = 128;

// Key colour memory: profile p, light slot s at p x 512 + s x 3, three bytes
// red, green, blue.
inline constexpr int kKeyColourProfileStride = 512;
inline constexpr int kKeyColourBytesPerSlot = 3;
inline constexpr size_t kKeyColourMemorySize = kOnBoardProfiles * kKeyColourProfileStride;

constexpr uint16_t KeyColourAddress(int profile, int slot) {
    return static_cast<uint16_t>(profile * kKeyColourProfileStride + slot * kKeyColourBytesPerSlot);
}

}  // namespace quovex
