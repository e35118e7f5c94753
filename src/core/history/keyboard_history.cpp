/*
 * Takes whole-configuration snapshots before writes and handles the read-back switch and reports.
 * BeforeWrite first decides under the mutex whether the write belongs to a lighting series. It
 * then releases the lock and calls TakeSnapshot, which reads the keyboard through the command set
 * and saves the result with the current wall-clock time. Every failure ends in a log line only, so
 * the caller's write is never stopped.
 */
#include "core/history/keyboard_history.h"

#include <ctime>

namespace quovex {

KeyboardHistory::KeyboardHistory(CommandSet& commands, const TextTable& texts, Prompter& prompter, LogSink& log,
                                 SettingsStore& settings, const std::filesystem::path& profile_folder)
    : commands_(commands), texts_(texts), prompter_(prompter), log_(log), settings_(settings) {
    // Left empty for an empty folder, so TakeSnapshot returns false at once and Store() must not
    // be called.
    if (!profile_folder.empty()) store_.emplace(profile_folder / SnapshotStore::kFolderName);
}

bool KeyboardHistory::TakeSnapshot(SnapshotReason reason) {
    if (!store_) return false;
    std::lock_guard lock(mutex_);
    KeyboardConfiguration configuration;
    const int read = ReadKeyboardConfiguration(commands_, configuration);
    if (read != kResultDone) {
        log_.WriteLine("no snapshot of the keyboard: reading its configuration failed (" + std::to_string(read) + ": " +
                       ResultMeaning(read) + ")");
        return false;
    }
    std::string error;
    if (!store_->Save(configuration, reason, static_cast<int64_t>(std::time(nullptr)), &error)) {
        log_.WriteLine("no snapshot of the keyboard: " + error);
        return false;
    }
    return true;
}

void KeyboardHistory::BeforeWrite(SnapshotReason reason) {
    const bool lighting = reason == SnapshotReason::kLighting || reason == SnapshotReason::kKeyColours;
    // The attach snapshot starts a series as well: the lighting and key
    // colours the panel sends right after an attach are covered by it.
    const bool starts_series = lighting || reason == SnapshotReason::kAttach;
    const auto now = clock_();
    {
        std::lock_guard lock(mutex_);
        // Example with the 30-second pause: a lighting write at 0 s is snapshotted, one at 10 s is
        // skipped and restamps the time, and one at 45 s (35 s after 10 s) snapshots again, so the
        // pause counts from the latest write.
        const bool in_series = lighting && last_lighting_write_ && now - *last_lighting_write_ < kLightingSeriesPause;
        if (starts_series) {
            last_lighting_write_ = now;
        } else {
            // Any other reason ends the series, so the next lighting write takes a snapshot.
            last_lighting_write_.reset();
        }
        if (in_series) return;
    }
    // Called after the lock is released, because TakeSnapshot locks the same non-recursive mutex.
    TakeSnapshot(reason);
}

bool KeyboardHistory::VerifyWrites() const { return !verification_skipped_.load() && settings_.ReadVerifyWrites(); }

void KeyboardHistory::ReportReadBack(const ReadBackDifference& difference) {
    read_back_reports_.fetch_add(1);
    const std::string description = DescribeReadBack(difference);
    log_.WriteLine("read-back: " + description);
    ShowTextMessage(prompter_, texts_, "HISTORY_READ_BACK_DIFFERS", description);
}

}  // namespace quovex
