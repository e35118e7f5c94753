// Reading the keyboard's 44-byte state block (CMD_READ_STATE; its layout is in
// wire/keyboard_memory.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/device/command_set.h"
#include "wire/keyboard_memory.h"

namespace quovex {

// The current on-board profile 0..2, or -1 when the keyboard reports another value.
int CurrentProfileOf(const StateBlock& state);

// The macro memory size in bytes.
size_t MacroMemorySizeOf(const StateBlock& state);

// The mode ids of the non-empty slots of the mode list, in slot order.
std::vector<uint8_t> LightingModesOf(const StateBlock& state);

}  // namespace quovex
