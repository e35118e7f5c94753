/*
 * Renders the grammar's tables as text. HelpText lists every usage line of every command and every
 * option in two aligned columns, then the exit statuses; CommandHelpText shows the full synopses
 * of all commands sharing a first word, with the options they take. Both build rows of a left
 * synopsis and a right summary, measure the widest left cell, then pad every row to it.
 */
#include "cli/help.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "cli/exit_status.h"
#include "cli/grammar.h"

namespace quovex::cli {
namespace {

std::string OptionSynopsis(const OptionDeclaration& option) {
    std::string text(option.name);
    // kOptional shows as "--simulate[=FILE]", kRequired as "--profile N", and kNone adds nothing,
    // giving "--yes".
    if (option.value == OptionValue::kOptional) text += "[=" + std::string(option.value_name) + "]";
    if (option.value == OptionValue::kRequired) text += " " + std::string(option.value_name);
    return text;
}

std::string CommandLineSynopsis(const CommandDeclaration& command, std::string_view operands) {
    std::string text(command.name);
    if (!operands.empty()) text += " " + std::string(operands);
    return text;
}

struct Row {
    std::string left;
    std::string_view right;
};

void WriteRows(std::ostringstream& out, const std::vector<Row>& rows, size_t width) {
    for (const Row& row : rows) {
        // Each right column starts width + 4 characters in: with width 10, "info" gets 8 spaces.
        // The subtraction is unsigned, so width must be at least every left size, which WidthOf
        // guarantees.
        out << "  " << row.left << std::string(width - row.left.size() + 2, ' ') << row.right << '\n';
    }
}

size_t WidthOf(const std::vector<Row>& rows) {
    size_t width = 0;
    for (const Row& row : rows) width = std::max(width, row.left.size());
    return width;
}

}  // namespace

std::string UsageSynopsis(const CommandDeclaration& command, std::string_view operands) {
    std::string text = CommandLineSynopsis(command, operands);
    // Each listed name must be declared in a grammar table, since the found pointer is
    // dereferenced unchecked; options follow the row's listing order.
    for (std::string_view name : command.options) text += " [" + OptionSynopsis(*FindOption(name)) + "]";
    return text;
}

std::string HelpText() {
    std::vector<Row> commands;
    for (const CommandDeclaration& command : Commands()) {
        for (const UsageLine& usage : command.usage)
            commands.push_back({CommandLineSynopsis(command, usage.operands), usage.summary});
    }
    std::vector<Row> options;
    for (const auto table : {GlobalOptions(), CommandOptions()}) {
        for (const OptionDeclaration& option : table) options.push_back({OptionSynopsis(option), option.help});
    }
    // One width shared by both sections keeps the command summaries and the option help in the
    // same column.
    const size_t width = std::max(WidthOf(commands), WidthOf(options));

    std::ostringstream out;
    out << "Usage: " << kProgramName << " [OPTIONS] COMMAND [OPERANDS]\n\n"
        << "Configures the 0C45:5004 RGB gaming keyboard.\n\nCommands:\n";
    WriteRows(out, commands, width);
    out << "\nOptions:\n";
    WriteRows(out, options, width);
    out << "\n'" << kProgramName << " COMMAND --help' shows a command's options. "
        << "On-board profiles are numbered 1 to 3.\n"
        << "\nExit status:\n"
        << "  " << kExitDone << "  done\n"
        << "  " << kExitKeyboardFailed << "  the keyboard refused the command or did not answer\n"
        << "  " << kExitUsage << "  the command line is wrong\n"
        << "  " << kExitFileProblem << "  a file could not be read or written, or is not a profile file\n"
        << "  " << kExitStartupFailed << "  the HID service library (libHidServ.so) is missing or did not start\n"
        << "  " << kExitDeclined << "  a confirmation was answered no; nothing was changed\n";
    return out.str();
}

std::string CommandHelpText(std::string_view topic) {
    std::ostringstream out;
    out << "Usage:\n";
    std::vector<std::string_view> option_names;
    for (const CommandDeclaration& command : Commands()) {
        // A topic matching no first word yields only the Usage header and the closing line; for
        // "lighting", the bare command and all its settings are shown.
        if (FirstWord(command.name) != topic) continue;
        for (const UsageLine& usage : command.usage) {
            out << "  " << kProgramName << ' ' << UsageSynopsis(command, usage.operands) << "\n      " << usage.summary
                << '\n';
        }
        // Options are gathered without duplicates and in first-seen order, so --profile, which
        // every lighting command takes, is listed once.
        for (std::string_view name : command.options) {
            if (std::ranges::find(option_names, name) == option_names.end()) option_names.push_back(name);
        }
    }
    // Commands that take no command options, such as info, get no Options section.
    if (!option_names.empty()) {
        std::vector<Row> rows;
        for (std::string_view name : option_names) {
            const OptionDeclaration& option = *FindOption(name);
            rows.push_back({OptionSynopsis(option), option.help});
        }
        out << "\nOptions:\n";
        WriteRows(out, rows, WidthOf(rows));
    }
    out << "\nSee '" << kProgramName << " --help' for the global options and the exit statuses.\n";
    return out.str();
}

}  // namespace quovex::cli
