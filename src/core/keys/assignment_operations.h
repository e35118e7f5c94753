// Operations on the assignments of the working profile that the main window,
// the assignment dialog and quovexctl call: composing a key entry, resetting
// keys whose macro is gone, committing the dialog's macro list, restoring
// defaults and asking before a macro in use is removed.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core/base/prompter.h"
#include "core/base/text_table.h"
#include "core/model/assign_type.h"
#include "core/model/macro_record.h"
#include "core/model/working_profile.h"

namespace quovex {

// The hardware identifier that the `aux` of a G-key slot (256..273 of a
// profile block) carries; 0 for every other slot.
uint16_t GKeyIdentifierOfSlot(int slot);

// What a key is given: its type and value, and for a macro the repeat count
// kept in `aux` (shown when applied, never read back).
struct Assignment {
    AssignType type = ASSIGN_DEFAULT;
    uint32_t value = 0;
    uint8_t repeat_count = 0;
    bool operator==(const Assignment&) const = default;
};

// Writes `assignment` into entry `entry_index` (0..2047): `aux` is the G-key
// identifier for a G-key slot, else the repeat count for a macro, else 0; the
// light word stays, because it is the lighting flag of another key (it is
// addressed by key position); the string the entry held (a program path or a
// text block) is released. Takes the profile lock.
void SetAssignment(WorkingProfile& working, int entry_index, const Assignment& assignment);

// Every entry of the four profile blocks that plays macro `id` gets the default
// function back (a G key keeps its identifier, every key its light word).
// Takes the profile lock.
void ResetKeysPlayingMacro(WorkingProfile& working, uint16_t id);

// Before the dialog's macro list becomes the working profile's macro array:
// an ASSIGN_MACRO entry whose macro is not in `macros`, or is one that carries
// the new mark, gets the default function; one with macro id 0 gets the id of
// the list's first macro (when there is one). Returns the entry indexes
// changed. Takes the profile lock.
std::vector<int> ResetStaleMacroKeys(WorkingProfile& working, std::span<const MacroRecord> macros);

// What the assignment dialog shows when Apply is pressed.
struct DialogChoice {
    int shown_type = ASSIGN_DEFAULT;      // 0, 2, 4, 7 or 8, or a type taken over from the entry
    KeyCode captured_key = 0;             // key page
    std::optional<size_t> current_macro;  // macro page: index into the list
    uint8_t repeat_count = 1;             // macro page
    int media_index = 0;                  // multimedia page
    int function_index = 0;               // function page
};

// The assignment the dialog's choice makes for key slot `slot`: a captured key
// that is missing or is the target key itself leaves the default function; the
// macro page with an empty list leaves the default function; a type taken over
// from the entry (1, 3, 5, 6) stays with value 0.
Assignment AssignmentFromChoice(const DialogChoice& choice, int slot, std::span<const MacroRecord> macros);

// The assignment dialog's Apply on the working profile: ResetStaleMacroKeys,
// then `macros` (new marks cleared) become the macro array, then, when
// `profile` is 0..2, the dialog's choice is written into `slot` of that
// profile's block (SetAssignment). Returns the entries that were reset. Takes
// the profile lock for the whole of it.
std::vector<int> ApplyAssignment(WorkingProfile& working, std::vector<MacroRecord> macros, int profile, int slot,
                                 const DialogChoice& choice);

// Clears (all 16 bytes) the nine G-key slots of `bank` (0 = A, 1 = B) and the
// key slots of the 104 keys of the key layout in profile block `profile`;
// other slots, the other bank and the other profiles are untouched. Takes the
// profile lock. False, and nothing touched, for a profile outside 0..2 (the
// current profile unknown) or a bank other than 0 and 1.
bool RestoreDefaultAssignments(WorkingProfile& working, int profile, int bank);

// Whether the user still wants to remove `macro`: true at once for a macro
// created in the open dialog and never applied (new mark set); otherwise, when
// a key entry of any profile (entry 256 aside) plays it, the answer to the
// MACRO_DELETE_CONFIRM_OF_KEYS question; true when no key plays it.
bool MacroInUse(WorkingProfile& working, const MacroRecord& macro, Prompter& prompter, const TextTable& texts);

}  // namespace quovex
