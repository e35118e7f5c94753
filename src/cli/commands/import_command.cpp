// quovexctl import FILE: a profile file becomes the working profile and is
// written to the keyboard, the key maps of all three on-board profiles and the
// macros. The file is checked whole before anything changes; when the keyboard
// does not take it, the working file is put back as it was.
#include <system_error>

#include "app/atomic_file.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "cli/profile_file_reader.h"
#include "cli/terminal_front_end.h"
#include "profiles/profile_transfer.h"

namespace quovex::cli {
namespace {

class ImportCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const std::filesystem::path file = context.Operands()[0];
        KeyboardSession& session = context.Session();
        try {
            ReadProfileFile(file);
        } catch (const CommandError& error) {
            throw FileError(OneLine(session.Texts().Text("MAIN_PROMPT_INPORT")) + " (" + error.what() + ")");
        }
        session.ReadKeyboard();

        const std::filesystem::path working_file = session.WorkingFile();
        std::error_code ec;
        const bool had_working_file = std::filesystem::exists(working_file, ec);
        const auto old_working_file =
            had_working_file ? ReadWholeFile(working_file, 0xFFFFFFFFull) : std::nullopt;
        if (had_working_file && !old_working_file) {
            throw FileError("cannot read the working file " + working_file.string() + " to keep it");
        }

        session.Commands().ForgetFailures();
        context.Prompter().ForgetMessages();
        if (!ImportProfileFrom(session.Services(), file)) throw CommandError(kExitFileProblem, "");
        const int failure = session.Commands().FirstFailure();
        const bool refused = context.Prompter().LastMessageKey() == "EXTRA_MACRO_TOO_LONG";
        if (failure == kResultDone && !refused) {
            if (!had_working_file) session.SaveWorkingFile();
            return kExitDone;
        }
        std::string kept;
        if (had_working_file && !WriteFileAtomically(working_file, *old_working_file, &kept)) {
            kept = "; the working file could not be put back: " + kept;
        } else {
            kept.clear();
        }
        if (refused && kept.empty()) throw CommandError(kExitKeyboardFailed, "");  // the message said why
        throw KeyboardError("the keyboard did not take the profile file" +
                            (refused ? std::string() : ": " + ResultText(failure)) + kept);
    }
};

}  // namespace

std::unique_ptr<Command> MakeImportCommand() {
    return std::make_unique<ImportCommand>();
}

}  // namespace quovex::cli
