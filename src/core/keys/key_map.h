// Key maps to and from profile blocks. The record layout is in
// wire/key_map_record.h.
//
// A position's default record (from the default map) names the key that sits
// there; that key's slot in a profile block decides what the position does.
// G keys have no position: their assignments live only in the profile.
#pragma once

#include <cstdint>
#include <span>

#include "core/model/default_key_map.h"
#include "core/model/key_tables.h"
#include "core/model/macro_record.h"
#include "core/model/profile_image.h"
#include "wire/key_map_record.h"

namespace quovex {

// The record that a key entry puts at a position whose default record is
// `default_record`; `macros` gives the macro-memory positions of macro ids.
KeyMapRecord EncodeKeyEntry(const KeyEntry& entry, KeyMapRecord default_record, std::span<const MacroRecord> macros);

// The key map of one profile block.
KeyMap EncodeKeyMap(std::span<const KeyEntry, kEntriesPerProfileBlock> block, std::span<const MacroRecord> macros,
                    const KeyMap& default_map);

// The profile block that a key map read from the keyboard stands for: a record
// equal to its default keeps the key at ASSIGN_DEFAULT; a record that cannot
// be read as a known assignment becomes ASSIGN_DISABLED. Macro ids are
// positions + 1. The G-key slots carry their identifiers and no assignment.
ProfileBlock DecodeKeyMap(const KeyMap& key_map, const KeyMap& default_map);

}  // namespace quovex
