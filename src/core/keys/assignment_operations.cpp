/*
 * Edits the key entries of the working profile under its lock. SetAssignment composes one entry
 * from an Assignment, and ResetToDefault with the two reset functions sends keys back to the
 * default function. ApplyAssignment ties these together for the assignment dialog: it first resets
 * keys whose macro is gone, then installs the dialog's macro list, then writes the chosen
 * assignment. AssignmentFromChoice turns the dialog's pages into an Assignment,
 * RestoreDefaultAssignments zeroes whole groups of slots, and MacroInUse scans every entry before
 * asking whether a used macro may go.
 */
#include "core/keys/assignment_operations.h"

#include <algorithm>

#include "core/model/key_layout.h"

namespace quovex {
namespace {

// True for any slot from the first of bank A up to, but not including, kGKeySlotBankB +
// kGKeyCount; callers pass the slot within a block, so the test holds for every profile block
// alike.
bool IsGKeySlot(int slot) { return slot >= kGKeySlotBankA && slot < kGKeySlotBankB + kGKeyCount; }

// The default function, keeping what the entry holds for others: a G key's
// identifier and the light word.
void ResetToDefault(KeyEntry& entry, int entry_index) {
    // The entry index modulo the block size gives the position inside its profile block, so the
    // same G-key test works for any profile.
    const int slot = entry_index % kEntriesPerProfileBlock;
    entry = KeyEntry{ASSIGN_DEFAULT, IsGKeySlot(slot) ? entry.aux : uint16_t{0}, 0, entry.light, 0};
}

const MacroRecord* FindMacroById(std::span<const MacroRecord> macros, uint32_t id) {
    // Linear search; with duplicate ids the first record wins, and null means no record has the
    // id.
    const auto found = std::find_if(macros.begin(), macros.end(), [id](const MacroRecord& m) { return m.id == id; });
    return found == macros.end() ? nullptr : &*found;
}

}  // namespace

uint16_t GKeyIdentifierOfSlot(int slot) {
    // Each bank maps its slots in order onto consecutive identifiers: slot kGKeySlotBankA + 2
    // gives kGKeyIdBankA + 2.
    if (slot >= kGKeySlotBankA && slot < kGKeySlotBankA + kGKeyCount)
        return static_cast<uint16_t>(kGKeyIdBankA + (slot - kGKeySlotBankA));
    if (slot >= kGKeySlotBankB && slot < kGKeySlotBankB + kGKeyCount)
        return static_cast<uint16_t>(kGKeyIdBankB + (slot - kGKeySlotBankB));
    return 0;
}

void SetAssignment(WorkingProfile& working, int entry_index, const Assignment& assignment) {
    auto lock = working.Lock();
    const int slot = entry_index % kEntriesPerProfileBlock;
    // For a macro, aux starts as the repeat count, but on a G-key slot the identifier replaces it,
    // so a macro on a G key keeps no repeat count in the entry.
    uint16_t aux = assignment.type == ASSIGN_MACRO ? assignment.repeat_count : uint16_t{0};
    if (IsGKeySlot(slot)) aux = GKeyIdentifierOfSlot(slot);
    KeyEntry& entry = working.Entry(entry_index);
    entry = KeyEntry{assignment.type, aux, assignment.value, entry.light, 0};
    // The entry's string is released for every assignment, so a program path or text block never
    // outlives the type that used it.
    working.Strings().Clear(entry_index);
}

void ResetKeysPlayingMacro(WorkingProfile& working, uint16_t id) {
    auto lock = working.Lock();
    // Walks all kKeyEntryCount entries, every profile block, not only the one being edited.
    for (int i = 0; i < kKeyEntryCount; ++i) {
        KeyEntry& entry = working.Entry(i);
        if (entry.type == ASSIGN_MACRO && entry.value == id) ResetToDefault(entry, i);
    }
}

std::vector<int> ResetStaleMacroKeys(WorkingProfile& working, std::span<const MacroRecord> macros) {
    std::vector<int> changed;
    auto lock = working.Lock();
    for (int i = 0; i < kKeyEntryCount; ++i) {
        KeyEntry& entry = working.Entry(i);
        if (entry.type != ASSIGN_MACRO) continue;
        if (entry.value == 0) {
            // A macro key without a macro plays the first one.
            if (macros.empty()) continue;
            // Only the id of the first record is taken; its new mark is not looked at here.
            entry.value = macros.front().id;
            changed.push_back(i);
            continue;
        }
        const MacroRecord* macro = FindMacroById(macros, entry.value);
        // A record still carrying the new mark counts as gone, just like an id that no record has.
        if (macro == nullptr || macro->new_mark != 0) {
            ResetToDefault(entry, i);
            changed.push_back(i);
        }
    }
    return changed;
}

Assignment AssignmentFromChoice(const DialogChoice& choice, int slot, std::span<const MacroRecord> macros) {
    switch (choice.shown_type) {
        case ASSIGN_KEY:
            // A key that captured nothing, or captured the target key itself, gives an empty
            // Assignment, which is ASSIGN_DEFAULT with value 0.
            if (choice.captured_key == 0 || SlotFromKeyCode(choice.captured_key) == slot) return {};
            return {ASSIGN_KEY, choice.captured_key, 0};
        case ASSIGN_MACRO: {
            if (macros.empty()) return {};
            // An unset choice picks the first macro and an index past the end picks the last: with
            // five macros, index 9 becomes 4.
            const size_t index = std::min(choice.current_macro.value_or(0), macros.size() - 1);
            return {ASSIGN_MACRO, macros[index].id, choice.repeat_count};
        }
        case ASSIGN_MEDIA: return {ASSIGN_MEDIA, static_cast<uint32_t>(choice.media_index), 0};
        case ASSIGN_FUNCTION: return {ASSIGN_FUNCTION, static_cast<uint32_t>(choice.function_index), 0};
        default:
            // No tab chosen: the entry's own type stays, without its value.
            return {static_cast<AssignType>(choice.shown_type), 0, 0};
    }
}

std::vector<int> ApplyAssignment(WorkingProfile& working, std::vector<MacroRecord> macros, int profile, int slot,
                                 const DialogChoice& choice) {
    auto lock = working.Lock();
    // Runs while the new marks are still set, so keys pointing at macros created in this dialog
    // are reset before the marks are cleared below.
    std::vector<int> reset = ResetStaleMacroKeys(working, macros);
    // Computed before `macros` is moved into the profile, because after the move the local list
    // can no longer be relied on for ids.
    const Assignment assignment = AssignmentFromChoice(choice, slot, macros);
    for (MacroRecord& macro : macros) macro.new_mark = 0;
    working.Macros() = std::move(macros);
    // For a profile outside the on-board ones, the macro list is still committed and the reset
    // entries still returned; only the key write is skipped.
    if (IsOnBoardProfile(profile)) SetAssignment(working, EntryIndex(profile, slot), assignment);
    return reset;
}

bool RestoreDefaultAssignments(WorkingProfile& working, int profile, int bank) {
    if (!IsOnBoardProfile(profile) || (bank != 0 && bank != 1)) return false;
    auto lock = working.Lock();
    auto block = working.Block(profile);
    // Only the chosen bank's G-key slots are touched; KeyEntry{} clears every field, the light
    // word included.
    for (int j = 0; j < kGKeyCount; ++j) block[GKeySlot(j, bank)] = KeyEntry{};
    // Layout keys are reached through their key code's slot, so any slot no layout key maps to
    // keeps its entry.
    for (const KeyPosition& key : kKeyPositions) block[SlotFromKeyCode(key.code)] = KeyEntry{};
    return true;
}

bool MacroInUse(WorkingProfile& working, const MacroRecord& macro, Prompter& prompter, const TextTable& texts) {
    if (macro.new_mark != 0) return true;
    bool in_use = false;
    {
        // The inner scope limits the lock to the scan, and the loop stops at the first match.
        auto lock = working.Lock();
        // Entry 256 (G1 of bank A in profile 0) is not searched; a key left playing a removed
        // macro is reset to its default when the assignment dialog applies, like any other.
        for (int i = 0; i < kKeyEntryCount && !in_use; ++i) {
            const KeyEntry& entry = working.Entry(i);
            in_use = i != kGKeySlotBankA && entry.type == ASSIGN_MACRO && entry.value == macro.id;
        }
    }
    // The question is asked without the profile lock held, so the window can keep drawing.
    return !in_use || AskTextYesNo(prompter, texts, "MACRO_DELETE_CONFIRM_OF_KEYS");
}

}  // namespace quovex
