// quovexctl apply [--all]: writes the working profile to the keyboard as the
// window's Apply does: the macro memory and the current profile's key map, or
// with --all the key maps of all three profiles, in one access group.
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/grammar.h"
#include "cli/keyboard_session.h"
#include "core/keys/keyboard_writer.h"

namespace quovex::cli {
namespace {

class ApplyCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const bool all_profiles = context.Option(kOptionAll).has_value();
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        session.ReadKeyboard();  // the key maps are encoded against the keyboard's default map
        if (!all_profiles) session.CurrentProfile();
        session.Commands().ForgetFailures();
        ApplicationContext& app = session.App();
        if (MakeWriteCopy(app.Working(), app.WorkingWriteCopy(), all_profiles, session.Services().KeyboardWrite()) !=
            1) {
            session.ThrowIfKeyboardFailed("the keyboard did not take the configuration");
            // Nothing was sent: the macros do not fit the keyboard's memory, which the message above said.
            throw CommandError(kExitKeyboardFailed, "");
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeApplyCommand() { return std::make_unique<ApplyCommand>(); }

}  // namespace quovex::cli
