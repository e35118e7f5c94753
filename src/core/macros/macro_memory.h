// The keyboard's macro memory (its layout: wire/macro_memory_layout.h) to and
// from the program's macro records.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/macro_record.h"
#include "wire/macro_memory_layout.h"

namespace quovex {

struct MacroMemorySizes {
    size_t without_names;  // 16 + 2n + sum of (4 + 4 x action count)
    size_t with_names;     // that plus the sum of 2 x name length
};
MacroMemorySizes MacroMemorySize(std::span<const MacroRecord> macros);

// The block, with or without names; its length is the matching size. Empty
// when it would be larger than a block can say (more than 65535 bytes) or the
// list holds more than 100 macros. A delay above 40000 ms is sent as 40000 ms.
std::vector<uint8_t> EncodeMacroMemory(std::span<const MacroRecord> macros, bool with_names);

// The macros of a block read from the keyboard, renumbered: id = position + 1,
// new mark 0, delays in whole 10 ms, names from the block or, without one (or
// with one that is empty up to its NUL), `name_prefix` followed by position + 1
// ("Macro1"). A block without the magic
// word holds no macros (an empty list). Fails (nullopt, reason in `error`)
// when the block says more than it holds: more than 100 macros or 2000
// actions, an offset, action list or name past its end.
std::optional<std::vector<MacroRecord>> DecodeMacroMemory(std::span<const uint8_t> block, std::string_view name_prefix,
                                                          std::string* error = nullptr);

// The smallest id 1..100 that no macro of the list carries; 0 when all are used.
int NewMacroId(std::span<const MacroRecord> macros);
// The 0-based position of the record with that id; 0 when none carries it.
int MacroPositionFromId(std::span<const MacroRecord> macros, int id);

}  // namespace quovex
