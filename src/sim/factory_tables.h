// The keyboard's factory contents: its default key map and the lighting modes
// it offers; its lighting block is kDefaultLightingBlock (wire/lighting_block.h).
#pragma once

#include <array>
#include <cstdint>

#include "sim/keyboard_state.h"
#include "wire/key_map_record.h"
#include "wire/lighting_block.h"

namespace quovex::sim {

// The key map every profile holds at the factory, and the default key map.
extern const std::array<KeyMapRecord, kKeyMapPositions> kFactoryKeyMap;

// The lighting modes offered, in state bytes 12 onward.
inline constexpr std::array<uint8_t, 19> kFactoryModeList = {1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                             11, 12, 13, 14, 15, 16, 17, 18, 20};

inline constexpr uint8_t kFactoryMacroUnits = 32;  // 4096 bytes of macro memory

}  // namespace quovex::sim
