/*
 * Implements the macro-editing rules as free functions over plain values. They cover default
 * names, repeat counts, delays, inserting rows, recorded delays and memory fit. No function keeps
 * state: NextMacroName's counter belongs to the caller. MacroMemoryUseOf only classifies the byte
 * counts that MacroMemorySize computes against a capacity.
 */
#include "core/macros/macro_editing.h"

#include <algorithm>

#include "core/base/decimal_text.h"

namespace quovex {
namespace {

// Only ASCII letters are folded; every other code unit must match exactly.
char16_t LowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// A prefix test, so "macro12" counts as beginning with "Macro1".
bool BeginsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char16_t a, char16_t b) { return LowerAscii(a) == LowerAscii(b); });
}

}  // namespace

std::u16string NextMacroName(std::span<const std::u16string> names, std::u16string_view prefix, int& counter) {
    // An empty list restarts numbering, so the first name ends in 1.
    if (names.empty()) counter = 0;
    for (;;) {
        ++counter;
        std::u16string candidate(prefix);
        // to_string yields ASCII digits, which widen one for one to UTF-16.
        for (const char c : std::to_string(counter)) candidate += static_cast<char16_t>(c);
        // The loop ends because once the candidate is longer than every name, no name can begin
        // with it.
        const bool taken = std::any_of(names.begin(), names.end(), [&](const std::u16string& name) {
            return BeginsWithIgnoringCase(name, candidate);
        });
        if (!taken) return candidate;
    }
}

int RepeatCountFromText(std::string_view text) {
    return std::clamp(ReadLeadingDecimal(text), kMinRepeatCount, kMaxRepeatCount);
}

DelayCheck CheckActionDelay(uint64_t typed_ms) {
    const bool over = typed_ms > kMaxMacroDelayMs;
    const auto delay = static_cast<uint32_t>(over ? kMaxMacroDelayMs : typed_ms);
    // Clamp first, then round down: 12345 gives 12340, and 50000 gives 40000 with over set.
    return {delay - delay % 10, over};
}

std::optional<size_t> InsertMacroAction(std::vector<MacroAction>& rows, std::optional<size_t> after, MacroAction action,
                                        bool own_delay) {
    if (rows.size() >= static_cast<size_t>(kMaxMacroActions)) return std::nullopt;
    // A missing or out-of-range `after` appends; with 5 rows and after = 2 the new row lands at
    // index 3.
    const size_t index = after && *after < rows.size() ? *after + 1 : rows.size();
    // Example: row 2 waits 100 ms and the new action carries 30; row 2 now waits 30 and the new
    // row takes the 100.
    if (!own_delay) {
        uint32_t previous_delay = 0;
        if (index > 0) {
            previous_delay = rows[index - 1].delay_ms;
            rows[index - 1].delay_ms = action.delay_ms;
        }
        action.delay_ms = previous_delay;
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(index), action);
    return index;
}

uint32_t RecordedDelay(int record_delay_option, int64_t elapsed_ms) {
    // Any option other than 1 gives the fixed delay.
    if (record_delay_option != 1) return kFixedRecordDelayMs;
    // A negative elapsed time becomes 0 instead of wrapping in the unsigned cast.
    return static_cast<uint32_t>(std::clamp<int64_t>(elapsed_ms, 0, kMaxMacroDelayMs));
}

MacroMemoryUse MacroMemoryUseOf(std::span<const MacroRecord> macros, size_t capacity) {
    const MacroMemorySizes sizes = MacroMemorySize(macros);
    MacroSpace space = MacroSpace::kUnknown;
    // A capacity of 0 means the size was never read, so the space stays kUnknown.
    if (capacity > 0) {
        // Names are tried first; dropping them is the fallback before kTooLarge.
        space = sizes.with_names <= capacity      ? MacroSpace::kFits
                : sizes.without_names <= capacity ? MacroSpace::kNamesDropped
                                                  : MacroSpace::kTooLarge;
    }
    return {sizes, capacity, space};
}

}  // namespace quovex
