// quovexctl export FILE: the working profile (all three on-board profiles, the
// macros and their strings) saved to a profile file, atomically; FILE.json is
// the JSON profile file, which also holds the lighting and the colour presets.
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/profiles/profile_json_file.h"
#include "core/profiles/profile_transfer.h"

namespace quovex::cli {
namespace {

class ExportCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        // A JSON file also holds the lighting, read from the keyboard when one is there.
        if (HasJsonExtension(context.Operands()[0])) session.KeyboardCount();
        // A failure is written to the log, which then says why.
        if (ExportProfileTo(session.Services(), context.Operands()[0]) != 1) throw CommandError(kExitFileProblem, "");
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeExportCommand() { return std::make_unique<ExportCommand>(); }

}  // namespace quovex::cli
