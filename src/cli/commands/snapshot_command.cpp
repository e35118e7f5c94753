// quovexctl snapshot: reads the keyboard's three key maps and its macro memory
// into the working file, as the window does when the keyboard is plugged in.
// What the working file held and the keyboard does not (edits not applied,
// program and text assignments, light flags) is replaced.
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"

namespace quovex::cli {
namespace {

class SnapshotCommand : public Command {
public:
    int Run(CommandContext& context) override {
        context.Session().ReadKeyboardIntoWorkingFile();
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeSnapshotCommand() { return std::make_unique<SnapshotCommand>(); }

}  // namespace quovex::cli
