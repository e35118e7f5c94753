// The rules by which the assignment dialog edits a macro list and its actions,
// kept apart from the widgets so that they read, and are tested, on their own:
// default names, the repeat count, the delay check, inserting rows (typed or
// recorded) and how much of the keyboard's macro memory a list takes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/macros/macro_memory.h"
#include "core/model/macro_record.h"

namespace quovex {

// The next default name "<prefix><n>": `counter` goes up by one (from 0 when
// the list is empty) and on while an existing name begins with the candidate,
// compared without case ("Macro1" exists: "Macro1" is skipped, and so "Macro10"
// also skips it). Returns the name; `counter` keeps the number used.
std::u16string NextMacroName(std::span<const std::u16string> names, std::u16string_view prefix, int& counter);

// The repeat count a typed text gives: its leading decimal number, 1 when
// there is none or it is below 1, 255 when it is above.
int RepeatCountFromText(std::string_view text);

// A typed delay: above 40000 ms it becomes 40000 (and `over_maximum` says
// that the user is told); it is then rounded down to whole 10 ms.
struct DelayCheck {
    uint32_t delay_ms;
    bool over_maximum;
};
DelayCheck CheckActionDelay(uint64_t typed_ms);

// Adds `action` to `rows` (at most 2000; nullopt when full): at the end, or
// right after row `after` when given. With `own_delay` the row keeps its
// delay; otherwise its delay is given to the row before it and it takes that
// row's former delay (0 for a first row), since a row's delay is the wait
// after its action. Returns the new row's index.
std::optional<size_t> InsertMacroAction(std::vector<MacroAction>& rows, std::optional<size_t> after, MacroAction action,
                                        bool own_delay);

// The delay a recorded event gets: with the record-delay option 1 the time
// since the previous event (at most 40000 ms), with 0 a fixed 50 ms.
inline constexpr uint32_t kFixedRecordDelayMs = 50;
uint32_t RecordedDelay(int record_delay_option, int64_t elapsed_ms);

// Where a macro list stands against the keyboard's macro memory.
enum class MacroSpace {
    kUnknown,       // the keyboard's size has not been read
    kFits,          // names included
    kNamesDropped,  // fits only without names: the names are left out
    kTooLarge,      // does not fit even without names: nothing can be written
};
struct MacroMemoryUse {
    MacroMemorySizes sizes;
    size_t capacity;  // bytes of the keyboard's macro memory
    MacroSpace space;
};
MacroMemoryUse MacroMemoryUseOf(std::span<const MacroRecord> macros, size_t capacity);

}  // namespace quovex
