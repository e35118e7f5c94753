/*
 * Turns a command-line key name and an optional --bank value into a KeyReference, treating G1 to
 * G9 specially and refusing --bank on any other key.
 */
#include "cli/key_reference.h"

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/key_names.h"
#include "core/model/key_layout.h"
#include "core/model/key_tables.h"

namespace quovex::cli {

std::string KeyReference::Label() const { return IsGKey() ? name + " (bank " + (bank == 0 ? "A" : "B") + ")" : name; }

KeyReference GKeyReference(int g_key, int bank) { return {GKeyName(g_key), GKeySlot(g_key, bank), g_key, bank}; }

KeyReference ReadKeyReference(std::string_view name, const std::optional<std::string>& bank, const TextTable& texts) {
    if (const int g_key = GKeyIndex(name); g_key >= 0) {
        return GKeyReference(g_key, bank ? OneOf(*bank, {"A", "B"}, "bank") : 0);
    }
    // The name is checked before --bank, so an unknown name is reported even when --bank is also
    // given.
    const KeyCode code = FindKey(name, KeySet::kLayoutKeys, texts);
    if (bank) throw UsageError("--bank goes with the G keys G1 to G9 only");
    return {KeyName(code, texts), SlotFromKeyCode(code)};
}

}  // namespace quovex::cli
