/*
 * Holds what one command run needs and opens the keyboard session only when the command first asks
 * for it. It keeps references to the command line, prompter and environment, so those must outlive
 * the context.
 */
#include "cli/command.h"

#include "cli/grammar.h"
#include "cli/keyboard_session.h"

namespace quovex::cli {

CommandContext::CommandContext(std::ostream& out, std::ostream& err, const CommandLine& line,
                               TerminalPrompter& prompter, SessionOpener open_session,
                               const CliEnvironment& environment)
    : out(out),
      err(err),
      line_(line),
      prompter_(prompter),
      open_session_(std::move(open_session)),
      environment_(environment) {}

// Defined here, where KeyboardSession is complete, so the unique_ptr owning the session can delete
// it.
CommandContext::~CommandContext() = default;

std::string_view CommandContext::CommandName() const { return line_.command->name; }

std::optional<std::string> CommandContext::Option(std::string_view name) const {
    const auto found = line_.command_options.find(name);
    if (found == line_.command_options.end()) return std::nullopt;
    return found->second;
}

KeyboardSession& CommandContext::Session() {
    if (!session_) session_ = open_session_();
    return *session_;
}

}  // namespace quovex::cli
