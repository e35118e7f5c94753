// quovexctl doctor: one screen of what a helper needs for a bug report: the
// program's and libraries' versions, the keyboard's hidraw nodes with their
// owner and mode, whether the udev rule is installed, the user's folders, and
// the result of one harmless exchange (reading the state block). It reports
// what it finds and fails only when it cannot print.
#include <sys/utsname.h>

#include <ostream>

#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/base/application_paths.h"
#include "core/device/keyboard_access.h"
#include "core/device/result_codes.h"
#include "core/device/state_block.h"
#include "hidserv/hidserv_abi.h"

namespace quovex::cli {
namespace {

// Joins the kernel's name, release and machine as reported by uname, separated by spaces; if uname
// fails, "unknown" stands in for all three.
std::string KernelRelease() {
    utsname names{};
    if (::uname(&names) != 0) return "unknown";
    return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

// An empty path is printed as unknown rather than as a blank, so that a line of the report is
// never empty after its colon.
std::string OrUnknown(const std::filesystem::path& path) {
    return path.empty() ? "unknown (no home folder)" : path.string();
}

class DoctorCommand : public Command {
public:
    // The version, the folders and the hidraw diagnosis are printed before any session is started,
    // so they appear even when the HID service library cannot be loaded.
    int Run(CommandContext& context) override {
        std::ostream& out = context.out;
        const CliEnvironment& environment = context.Environment();
        out << "quovexctl " << QUOVEX_VERSION << ", hidapi " << QUOVEX_HIDAPI_VERSION << ", " << KernelRelease()
            << '\n';
        out << "Program data: " << OrUnknown(environment.roots.program_folder) << '\n';

        const KeyboardAccess access = DiagnoseKeyboardAccess(environment.access_roots);
        out << "Keyboard hidraw nodes (0C45:5004):";
        if (access.nodes.empty()) out << " none";
        out << '\n' << Indented(DescribeNodes(access));
        out << "udev rule for the keyboard: " << DescribeRule(access) << '\n';

        const ApplicationPaths paths = MakeApplicationPaths(environment.roots);
        out << "Settings file: " << OrUnknown(paths.settings_file) << '\n';
        out << "Profile folder: " << OrUnknown(paths.profile_folder) << '\n';

        // With no library folder given, the library is looked for in the program folder.
        const std::filesystem::path library_folder =
            environment.library_folder.empty() ? environment.roots.program_folder : environment.library_folder;
        out << "HID service library: " << (library_folder / hidserv::kLibraryFileName).string();
        // context.Session() may throw a CommandError when the library does not start; the catch
        // finishes the same output line with ", not started: " and the reason. Other exceptions
        // are not caught here.
        try {
            KeyboardSession& session = context.Session();
            out << ", started\n";
            const uint32_t keyboards = session.KeyboardCount();
            out << "Keyboards the library sees: " << keyboards << '\n';
            out << "Exchange (read the state block): ";
            // With no keyboard, no exchange is attempted, so a missing keyboard is not reported as
            // a failed exchange.
            if (keyboards == 0) {
                out << "not tried, no keyboard\n";
            } else {
                StateBlock state{};
                const int result = session.Commands().ReadState(state);
                // Any result other than kResultDone is shown with its text; the report goes on
                // either way.
                out << (result == kResultDone ? "answered" : "failed, " + ResultText(result)) << '\n';
            }
        } catch (const CommandError& error) {
            out << ", not started: " << error.what() << '\n';
        }

        // The note on hidraw nodes this user may not open comes last, after a blank line, and only
        // when there is one.
        if (const std::string refused = DescribeRefusedAccess(access); !refused.empty()) out << '\n' << refused;
        // Returns kExitDone whatever the exchange or the library did; only printing itself can
        // make the command fail.
        return kExitDone;
    }

private:
    // Puts two spaces before each line and keeps its newline, e.g. "a\nb\n" becomes "  a\n  b\n".
    static std::string Indented(const std::string& lines) {
        std::string text;
        size_t start = 0;
        while (start < lines.size()) {
            const size_t end = lines.find('\n', start);
            text += "  " + lines.substr(start, end - start + 1);
            start = end == std::string::npos ? lines.size() : end + 1;
        }
        return text;
    }
};

}  // namespace

std::unique_ptr<Command> MakeDoctorCommand() { return std::make_unique<DoctorCommand>(); }

}  // namespace quovex::cli
