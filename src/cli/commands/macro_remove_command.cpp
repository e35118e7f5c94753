// quovexctl macro remove ID|NAME: takes a macro out of the working profile,
// after asking when keys still play it; those keys get their default back.
#include <ostream>

#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "cli/named_choices.h"
#include "core/keys/assignment_operations.h"

namespace quovex::cli {
namespace {

class MacroRemoveCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        WorkingProfile& working = session.Working();
        auto lock = working.Lock();
        const size_t index = FindMacro(working, context.Operands()[0]);
        const MacroRecord& macro = working.Macros()[index];
        // The question (or, without a terminal, its answer) is on standard error already.
        if (!MacroInUse(working, macro, session.App().UserPrompter(), session.Texts())) {
            throw CommandError(kExitDeclined, "");
        }
        // Keys left playing it get their default function back, as the assignment
        // dialog does when it applies.
        ResetKeysPlayingMacro(working, macro.id);
        working.Macros().erase(working.Macros().begin() + static_cast<std::ptrdiff_t>(index));
        session.SaveWorkingFile();
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeMacroRemoveCommand() { return std::make_unique<MacroRemoveCommand>(); }

}  // namespace quovex::cli
