// quovexctl backup [FILE]: the working profile (all three on-board profiles,
// the macros and their strings) saved to a profile file before a firmware
// update, as the update window's Backup does. Without FILE the backup goes to
// the profile folder under a name that carries the date and time, so that
// backups never overwrite each other. The file written is printed.
#include <ctime>

#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/profiles/profile_transfer.h"

namespace quovex::cli {
namespace {

std::filesystem::path DatedBackupPath(const std::filesystem::path& profile_folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "Backup %Y-%m-%d %H%M%S.qvx", &local);
    return profile_folder / name;
}

class BackupCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        const std::filesystem::path path = context.Operands().empty()
                                               ? DatedBackupPath(session.App().Paths().profile_folder)
                                               : std::filesystem::path(context.Operands()[0]);
        // A failure is written to the log, which then says why.
        if (ExportProfileTo(session.Services(), path) != 1) throw CommandError(kExitFileProblem, "");
        context.out << path.string() << '\n';
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeBackupCommand() { return std::make_unique<BackupCommand>(); }

}  // namespace quovex::cli
