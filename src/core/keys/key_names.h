// Key names as people type them, on a command line or in a profile file: the key table's names
// ("A", "Right Ctrl", "Num Enter", "↑"), in any case, with or without their
// spaces, and ASCII aliases for the names that are hard to type ("Up",
// "Escape", "PgUp", "Minus", ...; the table below). Output always uses the key
// table's names. An unknown name is refused with the closest names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/text_table.h"
#include "core/model/key_code.h"

namespace quovex {

// Which keys a name may stand for where it is used.
enum class KeySet {
    kLayoutKeys,    // the 104 keys of the keyboard: what can be given an assignment or a colour
    kSendableKeys,  // what a key can be made to send: keys with a keyboard usage (modifiers included)
    kMacroKeys,     // what a macro can press: keys with a keyboard, system or consumer usage
    kNamedKeys,     // every key the key table names
};

struct KeyAlias {
    std::string_view alias;
    KeyCode code;
};

// The ASCII aliases, for the man page and the tests as much as for the parser.
std::vector<KeyAlias> KeyAliases();

// The key `name` stands for in `set`; kNoKey when it names none there.
KeyCode LookupKeyName(std::string_view name, KeySet set, const TextTable& texts);

// Why `name` names no key of `set`: "unknown key name 'Ctl'; closest: Ctrl,
// ..." or, for a key outside the set, why it cannot be used there.
std::string KeyNameError(std::string_view name, KeySet set, const TextTable& texts);

// Up to `count` names of `set` closest to `name`, closest first.
std::vector<std::string> ClosestKeyNames(std::string_view name, KeySet set, const TextTable& texts, size_t count = 5);

// "g1".."g9" (any case): the G key's index 0..8; -1 for any other text.
int GKeyIndex(std::string_view name);

// "G1".."G9".
std::string GKeyName(int index);

}  // namespace quovex
