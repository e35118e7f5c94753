/*
 * Runs the update dialog's hand-off. ChooseUpdateProgram stores the chosen program in
 * program_path_. Update checks that file, asks for confirmation, sends the enter-update command
 * and launches the program. CancelUpdate forgets the path. program_path_ is the only state shared
 * by the calls, and Update empties it only after the command was sent.
 */
#include "core/update/update_handoff.h"

#include <cstdio>
#include <system_error>

#include "hidserv/hidserv_abi.h"

namespace quovex {

std::string UpdateConfirmationText(const std::filesystem::path& program) {
    char keyboard[16];
    // Each id is printed as at least four uppercase hex digits around a colon, so for four-digit
    // ids the 16-byte buffer leaves room beyond the nine characters and the terminator.
    std::snprintf(keyboard, sizeof keyboard, "%04X:%04X", hidserv::kVendorId, hidserv::kProductId);
    return "Put the keyboard " + std::string(keyboard) + " into its update mode and start " + program.string() +
           "? The keyboard stays in update mode until that program has updated it.";
}

const std::filesystem::path& UpdateHandOff::ChooseUpdateProgram(Prompter& prompter,
                                                                const std::filesystem::path& package_folder) {
    FileChoice choice;
    choice.purpose = FileChoice::Purpose::kOpen;
    choice.folder = package_folder;
    choice.file_name = "*.exe";
    choice.filter_name = "MyType Files (*.exe)";
    choice.extension = ".exe";
    // A cancelled choice stores an empty path, which Update later rejects. A failure to change the
    // working folder is swallowed by `ec`, and the path is returned either way.
    program_path_ = prompter.ChooseFile(choice).value_or(std::filesystem::path{});
    std::error_code ec;
    std::filesystem::current_path(package_folder, ec);
    return program_path_;
}

UpdateHandOff::DialogAction UpdateHandOff::Update(CommandSet& commands, Prompter& prompter, const TextTable& texts,
                                                  ProgramLauncher& launcher, const std::function<bool()>& confirm) {
    std::error_code ec;
    if (program_path_.empty() || !std::filesystem::is_regular_file(program_path_, ec)) {
        ShowTextMessage(prompter, texts, "MAIN_UPDATE_ERROR_TEXT");
        return DialogAction::kKeepOpen;
    }
    if (confirm && !confirm()) return DialogAction::kKeepOpen;
    if (commands.EnterUpdate() != 1) {
        ShowTextMessage(prompter, texts, "MAIN_BOOT_ERROR_TEXT");
        return DialogAction::kKeepOpen;
    }
    const bool started = launcher.StartProgram(program_path_);
    // The path is emptied before the launch result is checked, so after a failed launch the user
    // must choose the program again before another Update.
    program_path_.clear();
    if (started) return DialogAction::kClose;
    ShowTextMessage(prompter, texts, "MAIN_SHELL_ERROR_TEXT");
    return DialogAction::kKeepOpen;
}

UpdateHandOff::DialogAction UpdateHandOff::CancelUpdate() {
    program_path_.clear();
    return DialogAction::kClose;
}

}  // namespace quovex
