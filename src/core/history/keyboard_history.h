// The keyboard's history as the program keeps it: a snapshot of the whole
// configuration on every attach and before every write group that changes
// key maps, macros, lighting or key colours, and the read-back switch with
// the one place that reports a read-back difference. The application
// context owns one; the keyboard writer, the lighting operations and the
// history operations (history_operations.h) call it.
//
// The lighting panel writes on every slider step and painted key. Those
// writes form a series: one snapshot before the first write of a series (or
// the attach snapshot) covers it, and a series ends after
// kLightingSeriesPause without a lighting write or at any other write group.
// So a minute of painting keeps one entry, not a hundred that would push
// every Apply out of the history.
//
// Thread-safe: the attach path, the window and the lighting panel may call it.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "core/base/log_sink.h"
#include "core/base/prompter.h"
#include "core/base/settings_store.h"
#include "core/base/text_table.h"
#include "core/device/command_set.h"
#include "core/history/read_back.h"
#include "core/history/snapshot_store.h"

namespace quovex {

class KeyboardHistory {
public:
    static constexpr std::chrono::seconds kLightingSeriesPause{30};

    // `profile_folder` empty: no history is kept (the documents folder is unknown).
    KeyboardHistory(CommandSet& commands, const TextTable& texts, Prompter& prompter, LogSink& log,
                    SettingsStore& settings, const std::filesystem::path& profile_folder);

    // Reads the whole configuration and keeps it as the newest snapshot.
    // False (and a log line) when the keyboard cannot be read or the file
    // cannot be written; the write that follows goes ahead all the same.
    bool TakeSnapshot(SnapshotReason reason);

    // Before a write group: a snapshot, except inside a lighting series.
    void BeforeWrite(SnapshotReason reason);

    // Read-back is on unless the settings turn it off or the process asked
    // for no verification (quovexctl --no-verify).
    bool VerifyWrites() const;
    void SetVerificationSkipped(bool skipped) { verification_skipped_.store(skipped); }

    // Shows a read-back difference in one message (HISTORY_READ_BACK_DIFFERS)
    // and writes it to the log.
    void ReportReadBack(const ReadBackDifference& difference);
    // How many differences were reported since the program started.
    int ReadBackReports() const { return read_back_reports_.load(); }

    bool Enabled() const { return store_.has_value(); }
    const TextTable& Texts() const { return texts_; }
    // Only while Enabled().
    SnapshotStore& Store() { return *store_; }

    // The clock the series pause is measured with; tests set their own.
    void SetClock(std::function<std::chrono::steady_clock::time_point()> clock) { clock_ = std::move(clock); }

private:
    CommandSet& commands_;
    const TextTable& texts_;
    Prompter& prompter_;
    LogSink& log_;
    SettingsStore& settings_;
    std::optional<SnapshotStore> store_;
    std::atomic<bool> verification_skipped_{false};
    std::atomic<int> read_back_reports_{0};
    std::function<std::chrono::steady_clock::time_point()> clock_ = [] { return std::chrono::steady_clock::now(); };
    std::mutex mutex_;
    std::optional<std::chrono::steady_clock::time_point> last_lighting_write_;
};

}  // namespace quovex
