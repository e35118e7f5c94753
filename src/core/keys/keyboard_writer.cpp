/*
 * Sends the write copy to the keyboard. WriteKeyboard checks the macro memory size, picks the
 * profiles and builds a plan with PlanKeyboardWrite. It then sends the macro memory and each key
 * map inside one begin/end access pair, and can read them back through VerifyPlan. MakeWriteCopy
 * first rebuilds the copy from the working profile, holding the profile lock and then the copy
 * lock.
 */
#include "core/keys/keyboard_writer.h"

#include "core/history/keyboard_history.h"
#include "core/history/read_back.h"
#include "core/macros/macro_memory.h"
#include "core/model/current_profile.h"

namespace quovex {
namespace {

// Reads back what the plan wrote; the first difference is reported, once.
bool VerifyPlan(const KeyboardWritePlan& plan, const KeyboardWriteServices& services) {
    auto difference = VerifyMacroWrite(services.commands, services.texts, plan.macro_memory);
    // The macro memory is checked first, then the key maps in plan order; checking stops at the
    // first difference.
    for (size_t i = 0; !difference && i < plan.key_maps.size(); ++i) {
        const auto& [profile, key_map] = plan.key_maps[i];
        difference = VerifyKeyMapWrite(services.commands, services.texts, profile, key_map);
    }
    if (difference) services.history->ReportReadBack(*difference);
    return !difference;
}

}  // namespace

int WriteKeyboard(WriteCopy& copy, bool all_profiles, const KeyboardWriteServices& services) {
    auto lock = copy.Lock();
    const int memory_size = services.context.MacroMemorySize();
    const MacroMemorySizes sizes = MacroMemorySize(copy.macros);
    // A negative size from the context is treated like a memory too small, with the same message.
    if (memory_size < 0 || sizes.without_names > static_cast<size_t>(memory_size)) {
        ShowTextMessage(services.prompter, services.texts, "EXTRA_MACRO_TOO_LONG");
        return 0;
    }

    std::vector<int> profiles;
    if (all_profiles) {
        profiles = {0, 1, 2};
    } else {
        // Without a known current profile there is no block to write.
        const int current = GetCurrentProfile(services.commands, services.context);
        if (current < 0 || current >= kOnBoardProfiles) return 0;
        profiles = {current};
    }
    const auto plan =
        PlanKeyboardWrite(copy, profiles, static_cast<size_t>(memory_size), services.context.DefaultKeyMap());
    if (!plan) {
        ShowTextMessage(services.prompter, services.texts, "EXTRA_MACRO_TOO_LONG");
        return 0;
    }

    CommandSet& commands = services.commands;
    if (services.history != nullptr) services.history->BeforeWrite(SnapshotReason::kApply);
    commands.BeginAccess();
    bool all_accepted = commands.WriteMacros(plan->macro_memory) == kResultDone;
    for (const auto& [profile, key_map] : plan->key_maps) {
        // The write call comes before && so every key map is still sent after one is refused.
        all_accepted = commands.WriteKeyMap(static_cast<unsigned>(profile), key_map) == kResultDone && all_accepted;
    }
    // EndAccess follows BeginAccess whatever the write results were.
    commands.EndAccess();
    // Read-back runs only after every write was accepted, and only when the history asks for
    // verification.
    if (all_accepted && services.history != nullptr && services.history->VerifyWrites()) {
        all_accepted = VerifyPlan(*plan, services);
    }

    // Shown whenever names were left out, whether or not the write succeeded.
    if (plan->names_dropped) ShowTextMessage(services.prompter, services.texts, "EXTRA_PROFILE_SPACE_TIGHT");
    return all_accepted ? 1 : 0;
}

int MakeWriteCopy(WorkingProfile& working, WriteCopy& copy, bool all_profiles, const KeyboardWriteServices& services) {
    auto working_lock = working.Lock();
    // The profile lock is taken before the copy lock.
    auto copy_lock = copy.Lock();
    if (BuildWriteCopy(working, copy) != 1) return 0;
    return WriteKeyboard(copy, all_profiles, services);
}

}  // namespace quovex
