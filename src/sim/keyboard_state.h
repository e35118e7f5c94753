// Everything the virtual keyboard keeps between runs: its memories, whether it
// is plugged in, its G-key bank, and the test settings (latency, faults). This
// is exactly what the state file holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/sim_control.h"
#include "wire/key_map_record.h"
#include "wire/keyboard_memory.h"

namespace quovex::sim {

// The key maps of the three profiles, back to back.
inline constexpr size_t kKeyMapsSize = kKeyMapSize * kOnBoardProfiles;

struct KeyboardMemories {
    std::array<uint8_t, kStateBlockSize> state{};
    std::array<uint8_t, kKeyMapsSize> key_maps{};
    std::array<uint8_t, kKeyMapSize> default_key_map{};
    std::vector<uint8_t> macros;  // always state[kStateMacroMemoryOffset] x 128 bytes
    std::array<uint8_t, kLightingMemorySize> lighting{};
    std::array<uint8_t, kKeyColourMemorySize> key_colours{};

    size_t MacroSize() const { return size_t{state[kStateMacroMemoryOffset]} * kMacroMemoryUnit; }
    std::span<uint8_t> Bytes(Memory memory);
    std::span<const uint8_t> Bytes(Memory memory) const;

    bool operator==(const KeyboardMemories&) const = default;
};

struct KeyboardState {
    bool present = true;
    int bank = 0;  // 0 = A, 1 = B
    KeyboardMemories memories;
    uint32_t latency_ms = 0;
    FaultCounters faults;

    bool operator==(const KeyboardState&) const = default;
};

// The keyboard as it leaves the factory.
KeyboardState FactoryState();
KeyboardMemories FactoryMemories();

}  // namespace quovex::sim
