// quovexctl restore N and quovexctl reset: snapshot N of the history (as
// `history` numbers them), or the factory state of all three profiles, is
// written to the keyboard. A snapshot of what the keyboard held is kept
// first, the write is read back unless --no-verify is given, and the working
// file is read anew from the keyboard afterwards.
#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/profiles/history_operations.h"

namespace quovex::cli {
namespace {

// The exit status of a history operation; its message was already shown.
int StatusOf(HistoryResult result) {
    switch (result) {
        case HistoryResult::kDone: return kExitDone;
        case HistoryResult::kDeclined: throw CommandError(kExitDeclined, "");
        case HistoryResult::kUnreadable:
        case HistoryResult::kNoHistory: throw CommandError(kExitFileProblem, "");
        case HistoryResult::kNoKeyboard:
        case HistoryResult::kKeyboardFailed:
        case HistoryResult::kReadBackDiffers: throw CommandError(kExitKeyboardFailed, "");
    }
    return kExitKeyboardFailed;
}

// The keyboard is read first as the window reads it at attach: the working
// file written afterwards is decoded against its default key map.
KeyboardSession& ReadySession(CommandContext& context) {
    KeyboardSession& session = context.Session();
    session.ReadKeyboard();
    session.CurrentProfile();
    return session;
}

class RestoreCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        if (!session.Services().history.Enabled()) WorkingFile(session);
        const SnapshotListing listing = session.Services().history.Store().List();
        if (listing.entries.empty()) throw FileError("the history holds no snapshot");
        const int number =
            NumberInRange(context.Operands()[0], 1, static_cast<int>(listing.entries.size()), "snapshot");
        ReadySession(context);
        return StatusOf(RestoreSnapshot(session.Services(), listing.entries[static_cast<size_t>(number - 1)]));
    }

private:
    // Says why there is no history: the documents folder is unknown.
    static void WorkingFile(KeyboardSession& session) { session.WorkingFile(); }
};

class ResetCommand : public Command {
public:
    int Run(CommandContext& context) override { return StatusOf(FactoryReset(ReadySession(context).Services())); }
};

}  // namespace

std::unique_ptr<Command> MakeRestoreCommand() { return std::make_unique<RestoreCommand>(); }

std::unique_ptr<Command> MakeResetCommand() { return std::make_unique<ResetCommand>(); }

}  // namespace quovex::cli
