// Key names on the command line: the core's key-name table (keys/key_names.h),
// with a refused name turned into a usage error.
#pragma once

#include <string_view>

#include "core/base/text_table.h"
#include "core/keys/key_names.h"

namespace quovex::cli {

using quovex::ClosestKeyNames;
using quovex::GKeyIndex;
using quovex::GKeyName;
using quovex::KeyAlias;
using quovex::KeyAliases;
using quovex::KeySet;

// The key `name` stands for in `set`. A usage error (exit status 2) when it
// names no key ("unknown key name 'Ctl'; closest: Ctrl, ...") or a key
// outside the set (saying why it cannot be used there).
KeyCode FindKey(std::string_view name, KeySet set, const TextTable& texts);

}  // namespace quovex::cli
