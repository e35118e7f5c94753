// A key whose assignment a command reads or sets: one of the keyboard's 104
// keys, or a G key (G1..G9) of bank A or B (--bank).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/text_table.h"

namespace quovex::cli {

struct KeyReference {
    std::string name;  // the key table's name, or "G1".."G9"
    int slot = 0;      // its entry in a profile block: the key slot, or the G key's slot in its bank
    int g_key = -1;    // 0..8 for a G key, -1 otherwise
    int bank = 0;      // the G key's bank: 0 = A, 1 = B

    bool IsGKey() const { return g_key >= 0; }
    // "Right Ctrl", "G1 (bank A)".
    std::string Label() const;
};

// `bank`: the value of --bank (A or B), which goes with G keys only.
KeyReference ReadKeyReference(std::string_view name, const std::optional<std::string>& bank, const TextTable& texts);

// The G key `g_key` (0..8) of `bank`.
KeyReference GKeyReference(int g_key, int bank);

}  // namespace quovex::cli
