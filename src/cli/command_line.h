// Parsing quovexctl's arguments against the grammar. Options ("--name") may
// stand before or after the command; the first "--" ends the options, so that
// later words starting with "--" are operands. A word starting with a single
// "-" is an operand once the command is named ("-Ctrl", a macro action).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quovex::cli {

struct CommandDeclaration;

struct GlobalOptionValues {
    bool simulate = false;
    std::optional<std::string> simulate_state_file;  // --simulate=FILE
    std::optional<std::string> trace_file;           // --trace FILE
    bool yes = false;
    bool json = false;
    bool no_verify = false;  // --no-verify: writes are not read back
    bool help = false;
    bool version = false;
};

// The command options given, by name with its dashes: their value, or an empty
// text for an option without one. A repeated option keeps its last value.
using CommandOptionValues = std::map<std::string, std::string, std::less<>>;

struct CommandLine {
    GlobalOptionValues options;
    // Null only with --help or --version when no single command is named.
    const CommandDeclaration* command = nullptr;
    std::vector<std::string> operands;
    CommandOptionValues command_options;
    // With --help: the first word of the command named ("macro"), empty when none.
    std::string help_topic;
};

struct ParseResult {
    std::optional<CommandLine> command_line;
    std::string error;  // one line, set when command_line is empty
};

// `arguments` excludes the program name.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments);

}  // namespace quovex::cli
