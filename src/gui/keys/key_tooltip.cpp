/*
 * Builds a key button's tooltip from its name and its key entry, adding through the text table the
 * key, macro, media key or shortcut function the entry assigns.
 */
#include "gui/keys/key_tooltip.h"

#include <algorithm>

#include "core/base/unicode.h"
#include "core/keys/shortcut_functions.h"
#include "core/model/assign_type.h"
#include "core/model/key_tables.h"

namespace quovex::gui {

namespace {

// Searches the working profile's macros in order, and the first macro with the id wins. An id that
// no macro has gives an empty name, so the tooltip ends with the macro prompt and ")" alone.
std::string MacroNameOf(const WorkingProfile& working, uint32_t id) {
    const auto& macros = working.Macros();
    const auto found =
        std::find_if(macros.begin(), macros.end(), [id](const MacroRecord& macro) { return macro.id == id; });
    return found == macros.end() ? std::string() : Utf16ToUtf8(MacroName(*found));
}

std::string MediaNameOf(uint32_t index, const TextTable& texts) {
    if (index >= kMediaKeys.size()) return {};
    return KeyName(kMediaKeys[index].code, texts);
}

}  // namespace

std::string AssignmentTooltip(std::string_view name, const KeyEntry& entry, const WorkingProfile& working,
                              const TextTable& texts) {
    std::string text(name);
    // An unassigned entry stops here, so no macro list is read for it.
    if (!IsAssigned(entry)) return text;
    text += texts.Text("KEY_PROMPT_SET");
    const auto closed = [&](std::string_view prompt_key, const std::string& target) {
        text += texts.Text(prompt_key);
        text += target;
        text += ')';
    };
    // For a key assigned to send A, the text becomes the name, then the KEY_PROMPT_SET and
    // KEY_PROMPT_SINGLE texts, then A's name and ")".
    switch (entry.type) {
        case ASSIGN_KEY: closed("KEY_PROMPT_SINGLE", KeyName(static_cast<KeyCode>(entry.value), texts)); break;
        case ASSIGN_MACRO: closed("KEY_PROMPT_MACRO", MacroNameOf(working, entry.value)); break;
        case ASSIGN_MEDIA: closed("KEY_PROMPT_MEDIA", MediaNameOf(entry.value, texts)); break;
        case ASSIGN_FUNCTION:
            closed("KEY_PROMPT_FUNCTION", ShortcutFunctionName(static_cast<int>(entry.value), texts));
            break;
        default: break;
    }
    return text;
}

std::string KeyTooltip(KeyCode code, const KeyEntry& entry, const WorkingProfile& working, const TextTable& texts) {
    return AssignmentTooltip(KeyName(code, texts), entry, working, texts);
}

// j counts from 0, so j = 0 is named G1.
std::string GKeyTooltip(int j, const KeyEntry& entry, const WorkingProfile& working, const TextTable& texts) {
    return AssignmentTooltip("G" + std::to_string(j + 1), entry, working, texts);
}

}  // namespace quovex::gui
