/*
 * Converts one macro action between its command-line text (+KEY or -KEY, optionally followed by
 * :DELAY) and a MacroAction. Reading and writing mirror each other: ReadMacroAction defaults a
 * missing delay to 0, and WriteMacroAction leaves a zero delay out.
 */
#include "cli/macro_actions.h"

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/key_names.h"
#include "core/model/key_tables.h"

namespace quovex::cli {

MacroAction ReadMacroAction(std::string_view text, const TextTable& texts) {
    if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) {
        throw UsageError("macro action '" + std::string(text) +
                         "' is not +KEY (press) or -KEY (release), with :DELAY after it");
    }
    MacroAction action{0, kNoKey, text[0] == '+' ? kMacroPress : kMacroRelease};
    std::string_view key = text.substr(1);
    // Only a colon with a key name before it starts a delay: "+:" has none.
    if (const size_t colon = key.rfind(':'); colon != std::string_view::npos && colon > 0) {
        const std::optional<long> delay = ParseDecimal(key.substr(colon + 1));
        // A delay that ParseDecimal rejects, or one above kMaxMacroDelayMs, is a usage error
        // before any key lookup.
        if (!delay || *delay > long{kMaxMacroDelayMs}) {
            throw UsageError("the delay of macro action '" + std::string(text) +
                             "' is not a number of milliseconds from 0 to " + std::to_string(kMaxMacroDelayMs));
        }
        action.delay_ms = static_cast<uint32_t>(*delay);
        key = key.substr(0, colon);
    }
    action.key = FindKey(key, KeySet::kMacroKeys, texts);
    return action;
}

std::string WriteMacroAction(const MacroAction& action, const TextTable& texts) {
    std::string text = (action.state == kMacroRelease ? "-" : "+") + KeyName(action.key, texts);
    if (action.delay_ms != 0) text += ":" + std::to_string(action.delay_ms);
    return text;
}

}  // namespace quovex::cli
