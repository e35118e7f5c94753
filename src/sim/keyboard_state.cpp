/*
 * Maps each Memory value to the bytes that hold it and builds the factory memories, which
 * FactoryState wraps in an otherwise default KeyboardState.
 */
#include "sim/keyboard_state.h"

#include <algorithm>
#include <cstring>

#include "sim/factory_tables.h"

namespace quovex::sim {

std::span<uint8_t> KeyboardMemories::Bytes(Memory memory) {
    switch (memory) {
        case Memory::kState: return state;
        case Memory::kKeyMaps: return key_maps;
        case Memory::kDefaultKeyMap: return default_key_map;
        case Memory::kMacros: return macros;
        case Memory::kLighting: return lighting;
        case Memory::kKeyColours: return key_colours;
    }
    // Reached only for a value outside the enumeration, since every case above returns.
    return {};
}

std::span<const uint8_t> KeyboardMemories::Bytes(Memory memory) const {
    // The const overload reuses the mutable one and only hands back a read-only view.
    return const_cast<KeyboardMemories*>(this)->Bytes(memory);
}

KeyboardMemories FactoryMemories() {
    KeyboardMemories memories;
    // State bytes not set here stay zero, as does the whole key-colour memory.
    memories.state[kStateCurrentProfileOffset] = 0;
    memories.state[kStateMacroMemoryOffset] = kFactoryMacroUnits;
    std::copy(kFactoryModeList.begin(), kFactoryModeList.end(), memories.state.begin() + kStateModeListOffset);

    std::memcpy(memories.default_key_map.data(), kFactoryKeyMap.data(), kKeyMapSize);
    for (size_t profile = 0; profile < kOnBoardProfiles; ++profile) {
        std::memcpy(memories.key_maps.data() + profile * kKeyMapSize, kFactoryKeyMap.data(), kKeyMapSize);
        std::copy(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end(),
                  memories.lighting.begin() + profile * kLightingBlockSize);
    }
    // Sized from the macro size byte set above, so it must come after that line: 32 units give
    // 4096 bytes.
    memories.macros.assign(memories.MacroSize(), 0);
    return memories;
}

KeyboardState FactoryState() {
    KeyboardState state;
    state.memories = FactoryMemories();
    return state;
}

}  // namespace quovex::sim
