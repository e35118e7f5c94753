// quovexctl's grammar: the options and the commands with their operands. The
// parser, --help and the man page's test all read these tables, so they cannot
// disagree.
//
// A command is named by one or two words ("info", "macro add"); a command
// whose first word is shared by others ("lighting", "lighting mode") is
// chosen by its second word when one of them has it. Options start with "--"
// and may stand anywhere; global options go with every command, command
// options only with the commands that list them.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <span>
#include <string_view>

namespace quovex::cli {

class Command;

enum class OptionValue {
    kNone,      // --name
    kOptional,  // --name or --name=VALUE
    kRequired,  // --name VALUE or --name=VALUE
};

struct OptionDeclaration {
    std::string_view name;  // with its leading dashes
    OptionValue value;
    std::string_view value_name;  // for the help text
    std::string_view help;
};

// One way of using a command, as --help and the man page show it.
struct UsageLine {
    std::string_view operands;  // e.g. "KEY key TARGET"
    std::string_view summary;
};

inline constexpr size_t kAnyNumber = std::numeric_limits<size_t>::max();

struct CommandDeclaration {
    std::string_view name;  // one or two words
    std::span<const UsageLine> usage;
    std::span<const std::string_view> options;  // the command options it takes
    size_t min_operands;
    size_t max_operands;  // kAnyNumber: no limit
    std::unique_ptr<Command> (*create)();
};

inline constexpr std::string_view kProgramName = "quovexctl";

// Global options.
inline constexpr std::string_view kOptionSimulate = "--simulate";
inline constexpr std::string_view kOptionYes = "--yes";
inline constexpr std::string_view kOptionJson = "--json";
inline constexpr std::string_view kOptionHelp = "--help";
inline constexpr std::string_view kOptionVersion = "--version";
inline constexpr std::string_view kOptionTrace = "--trace";
inline constexpr std::string_view kOptionNoVerify = "--no-verify";

// Command options.
inline constexpr std::string_view kOptionProfile = "--profile";
inline constexpr std::string_view kOptionBank = "--bank";
inline constexpr std::string_view kOptionRepeat = "--repeat";
inline constexpr std::string_view kOptionAll = "--all";
inline constexpr std::string_view kOptionTool = "--tool";

std::span<const OptionDeclaration> GlobalOptions();
std::span<const OptionDeclaration> CommandOptions();
std::span<const CommandDeclaration> Commands();

// Looks through the global and the command options.
const OptionDeclaration* FindOption(std::string_view name);
const CommandDeclaration* FindCommand(std::string_view name);

bool IsGlobalOption(const OptionDeclaration& option);
bool TakesOption(const CommandDeclaration& command, std::string_view option);

// The first word of a command's name ("macro" for "macro add").
std::string_view FirstWord(std::string_view command_name);

}  // namespace quovex::cli
