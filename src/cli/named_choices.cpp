/*
 * Turns command-line text into an index among macros, media keys or shortcut functions. Media keys
 * and shortcut functions share FindByIndexOrName. It takes digits as a range-checked index and
 * otherwise matches names case-blind, refusing a name that several share. Macros are looked up by
 * their id field rather than their position. A name matching in exact case is taken at once, so
 * only case-blind matches can be ambiguous.
 */
#include "cli/named_choices.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/assignment_text.h"
#include "cli/command_error.h"
#include "core/base/ascii_case.h"
#include "core/base/unicode.h"
#include "core/keys/shortcut_functions.h"
#include "core/model/key_tables.h"

namespace quovex::cli {
namespace {

// The one index in 0..count-1 that `text` names: as a number, or as the name
// `name_of` gives (any case). A name that several share must be given by number.
int FindByIndexOrName(std::string_view text, int count, const std::function<std::string(int)>& name_of,
                      std::string_view what) {
    // Any text ParseDecimal accepts is treated as an index, even out of range, and NumberInRange
    // reports the bounds 0..count-1. A name made only of digits therefore cannot be chosen by
    // name.
    if (ParseDecimal(text)) return NumberInRange(text, 0, count - 1, what);
    std::vector<int> matches;
    std::string names;
    for (int i = 0; i < count; ++i) {
        if (LowerAscii(name_of(i)) == LowerAscii(text)) matches.push_back(i);
        // The whole list is built on each call so that the no-match error can show every choice as
        // "index name".
        names += (i == 0 ? "" : ", ") + std::to_string(i) + " " + name_of(i);
    }
    if (matches.size() == 1) return matches.front();
    if (matches.empty())
        throw UsageError("no " + std::string(what) + " is named '" + std::string(text) + "'; " + names);
    std::string numbers;
    for (const int i : matches) numbers += (numbers.empty() ? "" : ", ") + std::to_string(i);
    throw UsageError("'" + std::string(text) + "' names " + std::string(what) + "s " + numbers + "; give the number");
}

}  // namespace

size_t FindMacro(const WorkingProfile& working, std::string_view id_or_name) {
    const auto& macros = working.Macros();
    if (const std::optional<long> id = ParseDecimal(id_or_name)) {
        // Digits are compared with each macro's id; the position of the macro found is what is
        // returned.
        const auto found = std::ranges::find(macros, *id, [](const MacroRecord& macro) { return long{macro.id}; });
        if (found == macros.end()) throw UsageError("no macro has the id " + std::string(id_or_name));
        return static_cast<size_t>(found - macros.begin());
    }
    std::vector<size_t> matches;
    for (size_t i = 0; i < macros.size(); ++i) {
        // An exact match wins at once over earlier case-blind ones: with macros "Copy" and "copy",
        // the text "copy" returns index 1 with no ambiguity error.
        if (Utf16ToUtf8(MacroName(macros[i])) == id_or_name) return i;
        if (LowerAscii(Utf16ToUtf8(MacroName(macros[i]))) == LowerAscii(id_or_name)) matches.push_back(i);
    }
    if (matches.size() == 1) return matches.front();
    if (matches.empty()) {
        throw UsageError("no macro is named '" + std::string(id_or_name) + "' ('quovexctl macros' lists them)");
    }
    throw UsageError("several macros are named '" + std::string(id_or_name) + "'; give the id");
}

int FindMediaKey(std::string_view index_or_name, const TextTable& texts) {
    return FindByIndexOrName(
        index_or_name, kMediaKeyCount, [&](int i) { return MediaName(i, texts); }, "media key");
}

int FindShortcutFunction(std::string_view index_or_name, const TextTable& texts) {
    return FindByIndexOrName(
        index_or_name, kShortcutFunctionCount, [&](int i) { return ShortcutFunctionName(i, texts); }, "function");
}

}  // namespace quovex::cli
