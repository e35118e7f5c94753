// quovexctl import FILE: a profile file becomes the working profile and is
// written to the keyboard, the key maps of all three on-board profiles and the
// macros. The file is checked whole before anything changes; when the keyboard
// does not take it, the working file is put back as it was.
//
// A JSON profile file (told by its content, whatever its name) also carries
// the lighting and the colour presets: what it changes is listed, per
// profile, and the import asks before it writes (--yes answers).
#include <ostream>
#include <system_error>
#include <vector>

#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "cli/profile_file_reader.h"
#include "cli/terminal_front_end.h"
#include "core/base/atomic_file.h"
#include "core/profiles/complete_profile_transfer.h"
#include "core/profiles/profile_json_file.h"
#include "core/profiles/profile_transfer.h"

namespace quovex::cli {
namespace {

class ImportCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const std::filesystem::path file = context.Operands()[0];
        KeyboardSession& session = context.Session();
        if (IsJsonProfileFile(file)) return ImportJson(context, file);
        try {
            ReadProfileFile(file);
        } catch (const CommandError& error) {
            throw FileError(OneLine(session.Texts().Text("MAIN_PROMPT_INPORT")) + " (" + error.what() + ")");
        }
        session.ReadKeyboard();
        const KeptWorkingFile kept = KeepWorkingFile(session);
        session.Commands().ForgetFailures();
        context.Prompter().ForgetMessages();
        if (!ImportProfileFrom(session.Services(), file)) throw CommandError(kExitFileProblem, "");
        return Finish(context, kept);
    }

private:
    struct KeptWorkingFile {
        std::filesystem::path path;
        std::optional<std::vector<uint8_t>> bytes;  // nullopt when there was none
    };

    static KeptWorkingFile KeepWorkingFile(KeyboardSession& session) {
        KeptWorkingFile kept{session.WorkingFile(), std::nullopt};
        std::error_code ec;
        if (!std::filesystem::exists(kept.path, ec)) return kept;
        kept.bytes = ReadWholeFile(kept.path, 0xFFFFFFFFull);
        if (!kept.bytes) throw FileError("cannot read the working file " + kept.path.string() + " to keep it");
        return kept;
    }

    static int ImportJson(CommandContext& context, const std::filesystem::path& file) {
        KeyboardSession& session = context.Session();
        std::string error;
        std::optional<CompleteProfile> incoming = ReadProfileJsonFile(file, session.Texts(), &error);
        if (!incoming) {
            throw FileError(OneLine(session.Texts().Text("MAIN_PROMPT_INPORT")) + " (" + file.string() + ": " + error +
                            ")");
        }
        session.ReadKeyboard();
        session.LoadWorkingProfile();
        const ImportChanges changes = CompareCompleteProfiles(GatherCompleteProfile(session.Services()), *incoming);
        for (const std::string& line : changes.Lines(session.Texts())) context.out << line << '\n';
        context.out.flush();
        // The question (or, without a terminal, its answer) goes to standard error.
        if (!context.Prompter().AskYesNo("IMPORT_PREVIEW_QUESTION", session.Texts().Text("IMPORT_PREVIEW_QUESTION")))
            throw CommandError(kExitDeclined, "");
        const KeptWorkingFile kept = KeepWorkingFile(session);
        session.Commands().ForgetFailures();
        context.Prompter().ForgetMessages();
        const InstallResult result = InstallCompleteProfile(session.Services(), std::move(*incoming));
        if (!result.files_written) throw FileError("the working file or the colour presets could not be written");
        return Finish(context, kept);
    }

    // After the keyboard write: done, or the working file put back and the failure named.
    static int Finish(CommandContext& context, const KeptWorkingFile& kept_file) {
        KeyboardSession& session = context.Session();
        const bool had_working_file = kept_file.bytes.has_value();
        const std::filesystem::path& working_file = kept_file.path;
        const auto& old_working_file = kept_file.bytes;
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

std::unique_ptr<Command> MakeImportCommand() { return std::make_unique<ImportCommand>(); }

}  // namespace quovex::cli
