/*
 * Entry point of quovexctl. It fills a CliEnvironment from the process: user roots, the program
 * folder, a deferred loader for the HID service library, and the terminal when standard input is
 * one. It then passes the arguments to RunQuovexctl, whose status becomes the exit status.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/quovexctl.h"
#include "core/base/program_folder.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    quovex::cli::CliEnvironment environment;
    environment.roots = quovex::UserRootsFromEnvironment();
    environment.library_folder = quovex::LocateProgramFiles(quovex::ProgramFolder()).library_folder;
    // The library loads only when a command opens a session. An empty folder means the program
    // folder was not found, and the error explains that instead of attempting a load.
    environment.load_library = [folder = environment.library_folder](std::string* error) {
        if (folder.empty()) {
            *error = "cannot find the program folder, where libHidServ.so lies (/proc/self/exe is unreadable)";
            return std::unique_ptr<quovex::HidServLibrary>();
        }
        return quovex::HidServLibrary::Load(folder, error);
    };
    // Left unset when stdin is not a terminal, so questions are answered No unless --yes is given.
    if (::isatty(STDIN_FILENO)) environment.terminal = &std::cin;
    environment.lock_device = true;
    const int status = quovex::cli::RunQuovexctl(arguments, std::cout, std::cerr, environment);
    std::cout.flush();
    return status;
}
