// One quovexctl command: it runs with the parsed command line, its output
// streams and the session, and returns an exit status (exit_status.h) or
// throws a CommandError.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"

namespace quovex::cli {

class KeyboardSession;
class TerminalPrompter;
struct CliEnvironment;

class CommandContext {
public:
    using SessionOpener = std::function<std::unique_ptr<KeyboardSession>()>;

    CommandContext(std::ostream& out, std::ostream& err, const CommandLine& line, TerminalPrompter& prompter,
                   SessionOpener open_session, const CliEnvironment& environment);
    ~CommandContext();

    std::ostream& out;
    std::ostream& err;

    const GlobalOptionValues& Options() const { return line_.options; }
    const std::vector<std::string>& Operands() const { return line_.operands; }
    bool Json() const { return line_.options.json; }
    // The command's name as declared ("lighting mode").
    std::string_view CommandName() const;
    // A command option's value ("" for one without a value); nullopt when not given.
    std::optional<std::string> Option(std::string_view name) const;

    // The session, opened the first time (binding the HID service library;
    // exit status 4 when that fails).
    KeyboardSession& Session();
    TerminalPrompter& Prompter() { return prompter_; }
    // The folders and roots quovexctl runs with.
    const CliEnvironment& Environment() const { return environment_; }

private:
    const CommandLine& line_;
    TerminalPrompter& prompter_;
    SessionOpener open_session_;
    const CliEnvironment& environment_;
    std::unique_ptr<KeyboardSession> session_;
};

class Command {
public:
    virtual ~Command() = default;
    virtual int Run(CommandContext& context) = 0;
};

}  // namespace quovex::cli
