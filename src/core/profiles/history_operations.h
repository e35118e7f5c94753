// What the user does with the history, in the window and in quovexctl: list
// the snapshots with what each would change, undo the last Apply, restore any
// snapshot, and reset the keyboard to its factory state. Each write keeps a
// snapshot first, is read back when verification is on, and leaves the
// working profile and the working file read anew from the keyboard. Messages
// go through the prompter; the result says what happened.
#pragma once

#include <string>
#include <vector>

#include "core/history/snapshot_store.h"

namespace quovex {

struct ProfileServices;

enum class HistoryResult {
    kDone,
    kNoKeyboard,       // no keyboard present: nothing was sent
    kNoHistory,        // the profile folder is unknown, or there is nothing to undo
    kUnreadable,       // the snapshot file cannot be read: nothing was sent
    kDeclined,         // the factory reset was not confirmed
    kKeyboardFailed,   // the keyboard refused a command or stopped answering
    kReadBackDiffers,  // written, but the keyboard holds other bytes (reported)
};

struct HistoryRow {
    SnapshotEntry entry;
    std::string time_text;    // local time, "2026-12-13 04:31:07"
    std::string reason_text;  // HISTORY_REASON_n
    // What restoring it would change, against the keyboard as it is now
    // (HISTORY_SAME when nothing); HISTORY_NOT_COMPARED without a keyboard.
    std::string changes;
};

struct HistoryListing {
    std::vector<HistoryRow> rows;       // newest first; row 0 is "1" in quovexctl
    std::vector<std::string> problems;  // snapshot files skipped, one line each
};

// Lists the history; reads the keyboard once to describe each entry.
HistoryListing ListHistory(ProfileServices& services);

// Restores the snapshot taken before the newest Apply (HISTORY_NOTHING_TO_UNDO
// when there is none).
HistoryResult UndoLastApply(ProfileServices& services);

HistoryResult RestoreSnapshot(ProfileServices& services, const SnapshotEntry& entry);

// Asks HISTORY_RESET_CONFIRM (No is the default), then writes the factory
// configuration for all three profiles.
HistoryResult FactoryReset(ProfileServices& services);

}  // namespace quovex
