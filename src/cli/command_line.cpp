/*
 * Splits the argument list into options, command words and operands, then checks them against the
 * declared grammar. ParseCommandLine walks the arguments once, passing each recognised option to
 * ApplyOption and collecting the rest as words; ResolveCommand then picks the one- or two-word
 * command and its operands, and final checks reject command options and operand counts the command
 * does not declare. A failure returns at once as one error line with no command line.
 */
#include "cli/command_line.h"

#include <algorithm>

#include "cli/grammar.h"

namespace quovex::cli {
namespace {

// '--' alone is excluded because it ends the options rather than naming one.
bool LooksLikeOption(const std::string& argument) { return argument.size() > 2 && argument.starts_with("--"); }

// Stores one recognised option; returns an error text, or empty.
std::string ApplyOption(const OptionDeclaration& option, const std::optional<std::string>& value, CommandLine& line) {
    const std::string name(option.name);
    if (option.value == OptionValue::kNone && value) return "option '" + name + "' takes no value";
    // An empty value after '=' is refused for every option that takes a value, required or
    // optional.
    if (value && value->empty()) return "option '" + name + "=' needs a " + std::string(option.value_name);
    if (option.value == OptionValue::kRequired && !value) {
        return "option '" + name + "' needs a value " + std::string(option.value_name);
    }
    GlobalOptionValues& options = line.options;
    if (option.name == kOptionSimulate) {
        options.simulate = true;
        options.simulate_state_file = value;
    } else if (option.name == kOptionTrace) {
        options.trace_file = value;
    } else if (option.name == kOptionYes) {
        options.yes = true;
    } else if (option.name == kOptionJson) {
        options.json = true;
    } else if (option.name == kOptionNoVerify) {
        options.no_verify = true;
    } else if (option.name == kOptionHelp) {
        options.help = true;
    } else if (option.name == kOptionVersion) {
        options.version = true;
    } else {
        // Any option that is not global is kept by name, dashes included, for the command to read;
        // a repeat overwrites the earlier value, and one without a value is stored as ''.
        line.command_options[name] = value.value_or("");
    }
    return {};
}

// "show, add, remove": the second words of the commands that start with `word`.
std::string SecondWords(std::string_view word) {
    std::string list;
    for (const CommandDeclaration& command : Commands()) {
        // Skips the one-word command itself and lists each other by what follows 'word ': 'macro
        // show' and 'macro add' give 'show, add'.
        if (FirstWord(command.name) != word || command.name == word) continue;
        if (!list.empty()) list += ", ";
        list += command.name.substr(word.size() + 1);
    }
    return list;
}

// Worded from the declared bounds: minimum 1, maximum 2 and 3 given reads "takes 1 to 2 operands,
// not 3"; equal bounds of 1 read "takes 1 operand".
std::string OperandCountError(const CommandDeclaration& command, size_t given) {
    const auto plural = [](size_t n) { return std::to_string(n) + (n == 1 ? " operand" : " operands"); };
    std::string wanted;
    if (command.max_operands == 0) {
        wanted = "no operands";
    } else if (command.max_operands == kAnyNumber) {
        wanted = "at least " + plural(command.min_operands);
    } else if (command.min_operands == command.max_operands) {
        wanted = plural(command.min_operands);
    } else {
        wanted = std::to_string(command.min_operands) + " to " + plural(command.max_operands);
    }
    return "'" + std::string(command.name) + "' takes " + wanted + ", not " + std::to_string(given);
}

// Chooses the command the words name and sets its operands; returns an error
// text, or empty.
std::string ResolveCommand(const std::vector<std::string>& words, CommandLine& line) {
    const std::string& first = words.front();
    const auto& commands = Commands();
    const bool known = std::ranges::any_of(commands, [&](const auto& c) { return FirstWord(c.name) == first; });
    if (!known) return "unknown command '" + first + "'";
    // Set as soon as the first word is known, so --help can cover a whole family even when no
    // single command matches.
    line.help_topic = first;
    if (words.size() > 1) {
        // Two words are tried first, so with both 'X' and 'X Y' declared, 'X Y Z' runs 'X Y' with
        // the operand Z.
        if (const CommandDeclaration* two_words = FindCommand(first + " " + words[1])) {
            line.command = two_words;
            line.operands.assign(words.begin() + 2, words.end());
            return {};
        }
    }
    line.command = FindCommand(first);
    const std::string others = SecondWords(first);
    if (line.command != nullptr) {
        line.operands.assign(words.begin() + 1, words.end());
        // A word after a command that also has two-word forms is more likely a
        // misspelt second word than an operand.
        if (!others.empty() && line.operands.size() > line.command->max_operands && !line.options.help) {
            return "unknown '" + first + "' command '" + words[1] + "'; one of: " + others;
        }
        return {};
    }
    // With --help a bare family name is no error, and line.command stays null.
    if (line.options.help) return {};
    if (words.size() == 1) return "'" + first + "' needs one of: " + others;
    return "unknown '" + first + "' command '" + words[1] + "'; one of: " + others;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::vector<std::string> words;
    bool options_ended = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only the first '--' ends the options; a later one is kept as a word.
        if (!options_ended && argument == "--") {
            options_ended = true;
            continue;
        }
        // Before the command word nothing can be an operand, so "-x" there is a mistaken option.
        const bool stray_dash = words.empty() && argument.size() > 1 && argument[0] == '-';
        if (options_ended || !(LooksLikeOption(argument) || stray_dash)) {
            words.push_back(argument);
            continue;
        }
        const size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos) value = argument.substr(equals + 1);
        const OptionDeclaration* option = FindOption(name);
        if (option == nullptr) return {std::nullopt, "unknown option '" + argument + "'"};
        // Only a required value is taken from the next argument; when none is left, ApplyOption
        // reports the missing value.
        if (option->value == OptionValue::kRequired && !value && i + 1 < arguments.size()) {
            value = arguments[++i];
        }
        if (std::string error = ApplyOption(*option, value, line); !error.empty()) {
            return {std::nullopt, error};
        }
    }

    if (words.empty()) {
        if (line.options.help || line.options.version) return {line, {}};
        return {std::nullopt, "no command given"};
    }
    if (std::string error = ResolveCommand(words, line); !error.empty()) return {std::nullopt, error};
    // --help returns before the option and operand checks, so a help request with wrong operands
    // still succeeds.
    if (line.options.help) return {line, {}};

    const CommandDeclaration& command = *line.command;
    for (const auto& [name, value] : line.command_options) {
        // Command options can only be checked now, since which ones are allowed depends on the
        // command resolved above.
        if (!TakesOption(command, name)) {
            return {std::nullopt, "option '" + name + "' does not go with '" + std::string(command.name) + "'"};
        }
    }
    if (line.operands.size() < command.min_operands || line.operands.size() > command.max_operands) {
        return {std::nullopt, OperandCountError(command, line.operands.size())};
    }
    return {line, {}};
}

}  // namespace quovex::cli
