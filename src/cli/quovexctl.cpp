/*
 * Runs one quovexctl invocation. It parses the arguments and answers --help or --version at once.
 * Otherwise it sets the environment for the simulated keyboard, starts an optional byte trace, and
 * builds the terminal front end. The keyboard session is opened only when the command calls
 * open_session, which loads the HID library and builds a KeyboardSession. A CommandError ends the
 * run with its status, and the held log lines are printed or dropped depending on whether the
 * error carries its own text.
 */
#include "cli/quovexctl.h"

#include <cstdlib>
#include <ostream>

#include "cli/command.h"
#include "cli/command_error.h"
#include "cli/exit_status.h"
#include "cli/grammar.h"
#include "cli/help.h"
#include "cli/terminal_front_end.h"
#include "core/device/device_lock.h"
#include "core/device/link_trace.h"
#include "core/update/program_launcher.h"

namespace quovex::cli {
namespace {

// The HID service library picks its transport from these when it starts, so
// they are set before any command binds it.
void SelectVirtualKeyboard(const GlobalOptionValues& options) {
    if (!options.simulate) return;
    // The overwrite flag 1 replaces any value already in the environment.
    setenv("QUOVEX_DEVICE", "sim", 1);
    if (options.simulate_state_file) setenv("QUOVEX_SIM_STATE", options.simulate_state_file->c_str(), 1);
}

// --trace FILE: the link's byte trace runs for the whole command.
class TraceForCommand {
public:
    // Start reports failure through its result and error_. The destructor stops only a trace that
    // actually started, and Failed tells the caller about one that was wanted but did not start.
    explicit TraceForCommand(const GlobalOptionValues& options) : wanted_(options.trace_file.has_value()) {
        if (wanted_) started_ = ProcessLinkTrace().Start(*options.trace_file, &error_);
    }
    ~TraceForCommand() {
        if (started_) ProcessLinkTrace().Stop();
    }
    bool Failed() const { return wanted_ && !started_; }
    const std::string& Error() const { return error_; }

private:
    bool wanted_ = false;
    bool started_ = false;
    std::string error_;
};

}  // namespace

int RunQuovexctl(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const CliEnvironment& environment) {
    const ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.command_line) {
        err << kProgramName << ": " << parsed.error << "\nTry '" << kProgramName << " --help'.\n";
        return kExitUsage;
    }
    const CommandLine& line = *parsed.command_line;
    if (line.options.help) {
        out << (line.help_topic.empty() ? HelpText() : CommandHelpText(line.help_topic));
        return kExitDone;
    }
    if (line.options.version) {
        out << kProgramName << ' ' << QUOVEX_VERSION << '\n';
        return kExitDone;
    }

    // This runs before the trace and before any session, since the library reads these variables
    // when it starts.
    SelectVirtualKeyboard(line.options);
    // Lives until the function returns, so the trace covers the command and its error handling.
    const TraceForCommand trace(line.options);
    if (trace.Failed()) {
        err << kProgramName << ": " << trace.Error() << '\n';
        return kExitFileProblem;
    }
    TerminalPrompter prompter(err, environment.terminal, line.options.yes);
    TerminalLog log(err);
    WindowlessViewSink view;
    SpawnedProgramLauncher spawned;
    // A launcher supplied by the environment takes the place of the spawning one.
    ProgramLauncher& launcher = environment.launcher != nullptr ? *environment.launcher : spawned;
    const auto open_session = [&]() {
        std::string error;
        std::unique_ptr<HidServLibrary> library = environment.load_library(&error);
        if (library == nullptr) throw CommandError(kExitStartupFailed, error);
        auto session = std::make_unique<KeyboardSession>(
            std::move(library), environment.roots, FrontEnd{view, prompter, launcher, log}, environment.link_timing,
            environment.lock_device ? DeviceLockPathFromEnvironment() : std::filesystem::path());
        session->App().History().SetVerificationSkipped(line.options.no_verify);
        return session;
    };

    CommandContext context(out, err, line, prompter, open_session, environment);
    try {
        const int status = line.command->create()->Run(context);
        log.Flush();
        return status;
    } catch (const CommandError& error) {
        out.flush();
        // An empty message means the reason was already written to the log, so the log is printed
        // in place of an error line.
        if (*error.what() == '\0') {
            log.Flush();  // the reason is in the log
            return error.Status();
        }
        // Otherwise the error line replaces the log, as "quovexctl: NAME: reason", or just
        // "quovexctl: reason" for kExitStartupFailed.
        log.Discard();
        err << kProgramName << ": ";
        // A missing library is no fault of the command: its line stands alone.
        if (error.Status() != kExitStartupFailed) err << line.command->name << ": ";
        err << error.what() << '\n';
        return error.Status();
    }
}

}  // namespace quovex::cli
