/*
 * Resolves the lighting modes that the keyboard offers, as listed in the context's effect map,
 * either by numeric id or by display name. The display name comes from the main skin file, in the
 * language that the language file selects. ModeName is the base: it gives nullopt when the skin
 * path is not a regular file, and ModeLabel and the offered-mode list build on it. FindOfferedMode
 * returns the entry's effect list index, not the mode id. Each of its failures throws a usage
 * error that lists every offered mode by its label.
 */
#include "cli/lighting_modes.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "core/base/ascii_case.h"
#include "core/lighting/lighting_skin_texts.h"

namespace quovex::cli {
namespace {

std::string OfferedModes(const LightingContext& lighting) {
    std::string list;
    for (const EffectListMap::Entry& entry : lighting.state.effect_map.Entries())
        list += (list.empty() ? "" : ", ") + ModeLabel(lighting, entry.mode_id);
    // An empty effect map reads as "none", so the error text still ends in a word.
    return list.empty() ? "none" : list;
}

}  // namespace

std::optional<std::string> ModeName(const LightingContext& lighting, int mode_id) {
    std::error_code ec;
    // Without the file every mode would read as the default name "1".
    if (!std::filesystem::is_regular_file(lighting.main_skin.Path(), ec)) return std::nullopt;
    return ModeDisplayName(lighting.main_skin, LanguageNumber(lighting.language_file), mode_id);
}

std::string ModeLabel(const LightingContext& lighting, int mode_id) {
    const std::optional<std::string> name = ModeName(lighting, mode_id);
    return std::to_string(mode_id) + (name ? " (" + *name + ")" : "");
}

int FindOfferedMode(const LightingContext& lighting, std::string_view id_or_name) {
    const EffectListMap& modes = lighting.state.effect_map;
    if (const std::optional<long> id = ParseDecimal(id_or_name)) {
        // Ids above 255 give -1 without asking the map, so the cast to int only ever sees values
        // up to 255.
        const int index = *id <= 255 ? modes.ListIndexOfMode(static_cast<int>(*id)) : -1;
        if (index < 0) {
            throw UsageError("the keyboard offers no lighting mode " + std::string(id_or_name) + "; it offers " +
                             OfferedModes(lighting));
        }
        return index;
    }
    // The text is not a number: names are compared case-blind and the first offered mode that
    // matches wins. Modes without a name never match.
    for (const EffectListMap::Entry& entry : modes.Entries()) {
        const std::optional<std::string> name = ModeName(lighting, entry.mode_id);
        if (name && EqualsIgnoringAsciiCase(*name, id_or_name)) return entry.list_index;
    }
    throw UsageError("the keyboard offers no lighting mode named '" + std::string(id_or_name) + "'; it offers " +
                     OfferedModes(lighting));
}

}  // namespace quovex::cli
