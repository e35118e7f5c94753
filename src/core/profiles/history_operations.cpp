/*
 * Carries out the history actions: listing snapshots with what each would change against the
 * keyboard, undoing the newest Apply, restoring a chosen snapshot, and a factory reset. Every
 * write goes through WriteWithHistory, which takes a snapshot, writes, records the profile now in
 * force, reads back when verification is on, and resyncs the working profile from the keyboard.
 * Keyboard errors are shown through ShowKeyboardFailure and turned into a HistoryResult.
 */
#include "core/profiles/history_operations.h"

#include <ctime>

#include "core/device/result_codes.h"
#include "core/device/state_block.h"
#include "core/history/keyboard_history.h"
#include "core/profiles/keyboard_failure_message.h"
#include "core/profiles/profile_services.h"
#include "core/profiles/resync.h"

namespace quovex {
namespace {

// Formats epoch seconds in the local time zone as year-month-day hours:minutes:seconds; the
// 32-byte buffer holds those 19 characters and the terminator.
std::string LocalTime(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

HistoryResult KeyboardFailure(ProfileServices& services, int result) {
    ShowKeyboardFailure(services, result);
    // Only kResultNoKeyboard maps to kNoKeyboard; every other failure code gives kKeyboardFailed.
    return result == kResultNoKeyboard ? HistoryResult::kNoKeyboard : HistoryResult::kKeyboardFailed;
}

// Writes `configuration` after a snapshot of what the keyboard holds, reads
// it back when verification is on, and reads the working profile anew.
HistoryResult WriteWithHistory(ProfileServices& services, const KeyboardConfiguration& configuration,
                               SnapshotReason reason) {
    services.history.BeforeWrite(reason);
    const int written = WriteKeyboardConfiguration(services.commands, configuration);
    if (written != kResultDone) {
        // After a failed write the profile on the keyboard is not known, so the cached profile is
        // cleared before the message is shown.
        services.keyboard.SetCachedProfile(kProfileUnknown);
        return KeyboardFailure(services, written);
    }
    services.keyboard.SetCachedProfile(configuration.profile);
    HistoryResult result = HistoryResult::kDone;
    if (services.history.VerifyWrites()) {
        // A read-back difference is reported but not undone; the result becomes kReadBackDiffers
        // and the resync still runs.
        if (const auto difference = VerifyConfigurationWrite(services.commands, services.texts, configuration)) {
            services.history.ReportReadBack(*difference);
            result = HistoryResult::kReadBackDiffers;
        }
    }
    ResyncFromKeyboard(services, false);
    return result;
}

}  // namespace

HistoryListing ListHistory(ProfileServices& services) {
    HistoryListing listing;
    // With history disabled the listing is empty, and neither the keyboard nor the store is read.
    if (!services.history.Enabled()) return listing;
    SnapshotListing stored = services.history.Store().List();
    listing.problems = std::move(stored.problems);
    for (const std::string& problem : listing.problems) services.log.WriteLine(problem);

    KeyboardConfiguration now;
    // The keyboard is read once, and only when there are entries; if that read fails, no snapshot
    // is loaded and every row says HISTORY_NOT_COMPARED.
    const bool compared = !stored.entries.empty() && ReadKeyboardConfiguration(services.commands, now) == kResultDone;
    for (const SnapshotEntry& entry : stored.entries) {
        HistoryRow row{entry, LocalTime(entry.time), services.texts.Text(SnapshotReasonKey(entry.reason)), {}};
        std::string error;
        // A snapshot that cannot be loaded also reads as not compared, and its error text is not
        // shown.
        const auto snapshot = compared ? services.history.Store().Load(entry, &error) : std::nullopt;
        if (snapshot) {
            row.changes = DescribeDifferences(services.texts, CompareConfigurations(now, snapshot->configuration));
        } else {
            row.changes = services.texts.Text("HISTORY_NOT_COMPARED");
        }
        listing.rows.push_back(std::move(row));
    }
    return listing;
}

HistoryResult UndoLastApply(ProfileServices& services) {
    if (services.history.Enabled()) {
        // The first kApply entry in the stored list is the one restored.
        for (const SnapshotEntry& entry : services.history.Store().List().entries) {
            if (entry.reason == SnapshotReason::kApply) return RestoreSnapshot(services, entry);
        }
    }
    // Reached both when history is off and when no Apply snapshot exists.
    ShowTextMessage(services.prompter, services.texts, "HISTORY_NOTHING_TO_UNDO");
    return HistoryResult::kNoHistory;
}

HistoryResult RestoreSnapshot(ProfileServices& services, const SnapshotEntry& entry) {
    if (!services.history.Enabled()) return HistoryResult::kNoHistory;
    std::string error;
    const auto snapshot = services.history.Store().Load(entry, &error);
    if (!snapshot) {
        services.log.WriteLine("cannot restore the snapshot " + error);
        ShowTextMessage(services.prompter, services.texts, "HISTORY_SNAPSHOT_UNREADABLE", error);
        return HistoryResult::kUnreadable;
    }
    // The restore is itself written with a kRestore snapshot first, so the configuration it
    // replaces stays in the history.
    return WriteWithHistory(services, snapshot->configuration, SnapshotReason::kRestore);
}

HistoryResult FactoryReset(ProfileServices& services) {
    if (!AskTextYesNo(services.prompter, services.texts, "HISTORY_RESET_CONFIRM")) return HistoryResult::kDeclined;
    StateBlock state{};
    // The state block gives the macro memory size that the factory configuration is built for.
    if (const int read = services.commands.ReadState(state); read != kResultDone)
        return KeyboardFailure(services, read);
    // The bytes of the lighting blocks that are never written stay as the keyboard holds them.
    KeyboardConfiguration current;
    // Both reads come before anything is written, so a failure in either returns with no snapshot
    // taken and nothing sent.
    if (const int read = ReadKeyboardConfiguration(services.commands, current); read != kResultDone)
        return KeyboardFailure(services, read);
    const KeyboardConfiguration factory =
        FactoryConfiguration(services.keyboard.DefaultKeyMap(), MacroMemorySizeOf(state), current);
    return WriteWithHistory(services, factory, SnapshotReason::kFactoryReset);
}

}  // namespace quovex
