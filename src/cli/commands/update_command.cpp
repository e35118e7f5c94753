// quovexctl update FILE: the firmware update hand-off. After a confirmation
// the keyboard is switched into its update mode and the update program FILE is
// started, detached, to do the rest; the keyboard stays in update mode until
// that program is done with it.
#include <system_error>

#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "cli/terminal_front_end.h"

namespace quovex::cli {
namespace {

class UpdateCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        std::error_code ec;
        // Absolute: the hand-off makes the package folder the current folder.
        const std::filesystem::path program = std::filesystem::absolute(context.Operands()[0], ec);
        if (ec || !std::filesystem::is_regular_file(program, ec)) {
            throw FileError(OneLine(session.Texts().Text("MAIN_UPDATE_ERROR_TEXT")) + " (no program file at " +
                            context.Operands()[0] + ")");
        }
        session.RequireKeyboard();
        TerminalPrompter& prompter = context.Prompter();
        if (!prompter.AskYesNo({}, UpdateConfirmationText(program))) {
            throw CommandError(kExitDeclined, "");
        }

        ApplicationContext& app = session.App();
        prompter.ChooseNext(program);
        app.Update().ChooseUpdateProgram(prompter, app.Paths().package_folder);
        prompter.ForgetMessages();
        if (app.Update().Update(session.Commands(), prompter, session.Texts(), app.Launcher()) ==
            UpdateHandOff::DialogAction::kClose) {
            return kExitDone;
        }
        // The hand-off's message is on standard error already.
        const bool not_sent = prompter.LastMessageKey() == "MAIN_BOOT_ERROR_TEXT";
        throw CommandError(not_sent ? kExitKeyboardFailed : kExitFileProblem, "");
    }
};

}  // namespace

std::unique_ptr<Command> MakeUpdateCommand() { return std::make_unique<UpdateCommand>(); }

}  // namespace quovex::cli
