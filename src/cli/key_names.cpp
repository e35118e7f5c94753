/*
 * Resolves a key name within a key set, throwing a usage error with the core's explanation when
 * the lookup gives kNoKey.
 */
#include "cli/key_names.h"

#include "cli/command_error.h"

namespace quovex::cli {

KeyCode FindKey(std::string_view name, KeySet set, const TextTable& texts) {
    if (const KeyCode code = LookupKeyName(name, set, texts); code != kNoKey) return code;
    throw UsageError(KeyNameError(name, set, texts));
}

}  // namespace quovex::cli
