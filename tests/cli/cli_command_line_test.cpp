// quovexctl's parser, help and man page against its grammar.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/command_line.h"
#include "cli/grammar.h"
#include "cli/help.h"
#include "cli/key_names.h"

namespace quovex::cli {
namespace {

// Global options may come before or after the command, and "--" ends option parsing. "--simulate"
// alone turns simulation on with no state file, while "--simulate=FILE" also sets the file.
TEST(CliCommandLineTest, ParsesGlobalOptionsAroundTheCommand) {
    const struct {
        std::vector<std::string> arguments;
        bool simulate;
        std::optional<std::string> state_file;
        bool json, yes;
    } cases[] = {
        {{"info"}, false, std::nullopt, false, false},
        {{"--simulate", "info"}, true, std::nullopt, false, false},
        {{"--simulate=build/vk.json", "info"}, true, "build/vk.json", false, false},
        {{"info", "--json", "--yes"}, false, std::nullopt, true, true},
        {{"--json", "--", "info"}, false, std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParseResult parsed = ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.command_line) << parsed.error;
        // The parsed command points at the grammar's own declaration, so it is compared with
        // FindCommand's result.
        EXPECT_EQ(parsed.command_line->command, FindCommand("info"));
        EXPECT_EQ(parsed.command_line->options.simulate, c.simulate);
        EXPECT_EQ(parsed.command_line->options.simulate_state_file, c.state_file);
        EXPECT_EQ(parsed.command_line->options.json, c.json);
        EXPECT_EQ(parsed.command_line->options.yes, c.yes);
    }
}

// A command may span words, as in "macro add". Its operands and command options are split out
// wherever the options appear, even before the command, as "--profile=2" does.
TEST(CliCommandLineTest, ChoosesTheCommandByItsWordsAndKeepsOperandsAndOptions) {
    const struct {
        std::vector<std::string> arguments;
        std::string command;
        std::vector<std::string> operands;
        // Each entry pairs an option name with its value. A flag such as "--all" is stored with an
        // empty value, and a repeated option keeps only its last value: "--profile 1 --profile 3"
        // gives "3".
        CommandOptionValues options;
        // clang-format off
    } cases[] = {
        {{"macro", "add", "Copy", "+Ctrl", "-Ctrl:100"}, "macro add", {"Copy", "+Ctrl", "-Ctrl:100"}, {}},
        {{"macro", "add", "X", "--repeat", "3", "+A", "-A"},
         "macro add",
         {"X", "+A", "-A"},
         {{"--repeat", "3"}}},
        {{"--profile=2", "key", "G1", "--bank", "B"}, "key", {"G1"}, {{"--profile", "2"}, {"--bank", "B"}}},
        {{"key", "-", "key", "Num -"}, "key", {"-", "key", "Num -"}, {}},
        {{"key", "A", "--profile", "1", "--profile", "3"}, "key", {"A"}, {{"--profile", "3"}}},
        {{"profile"}, "profile", {}, {}},
        {{"profile", "2"}, "profile", {"2"}, {}},
        {{"apply", "--all"}, "apply", {}, {{"--all", ""}}},
        // After "--" a word starting with dashes is an operand: the release of the minus key.
        {{"macro", "add", "M", "+Minus", "--", "--"}, "macro add", {"M", "+Minus", "--"}, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParseResult parsed = ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.command_line) << parsed.error;
        EXPECT_EQ(parsed.command_line->command->name, c.command);
        EXPECT_EQ(parsed.command_line->operands, c.operands);
        EXPECT_EQ(parsed.command_line->command_options, c.options);
    }
}

// Each refusal leaves no command line and gives one exact message. For example "--simulate=" with
// nothing after "=" needs a FILE, and after "--" even "--json" is read as a command name.
TEST(CliCommandLineTest, RefusesWhatTheGrammarDoesNotAllow) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{}, "no command given"},
        {{"--json"}, "no command given"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"info", "extra"}, "'info' takes no operands, not 1"},
        {{"--simulatex", "info"}, "unknown option '--simulatex'"},
        {{"--simulate=", "info"}, "option '--simulate=' needs a FILE"},
        {{"--json=yes", "info"}, "option '--json' takes no value"},
        {{"-x", "info"}, "unknown option '-x'"},
        {{"--", "--json"}, "unknown command '--json'"},
        {{"macro"}, "'macro' needs one of: show, add, remove"},
        {{"macro", "rename", "1"}, "unknown 'macro' command 'rename'; one of: show, add, remove"},
        {{"macro", "add", "X"}, "'macro add' takes at least 2 operands, not 1"},
        {{"key"}, "'key' takes 1 to 3 operands, not 0"},
        {{"export"}, "'export' takes 1 operand, not 0"},
        {{"keys", "--bank", "A"}, "option '--bank' does not go with 'keys'"},
        {{"macros", "--all"}, "option '--all' does not go with 'macros'"},
        {{"key", "A", "--profile"}, "option '--profile' needs a value N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const ParseResult parsed = ParseCommandLine(c.arguments);
        // On failure the parse returns an error and no command line.
        EXPECT_FALSE(parsed.command_line);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(CliCommandLineTest, HelpAndVersionNeedNoCompleteCommand) {
    // "macro --help" lacks the subcommand and "key --help" lacks its operands, yet both parse
    // because help is asked for.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--help"}, {"--version"}, {"macro", "--help"}, {"key", "--help"}}) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const ParseResult parsed = ParseCommandLine(arguments);
        ASSERT_TRUE(parsed.command_line) << parsed.error;
    }
    // The topic is the command's first word, or empty for the global help.
    EXPECT_EQ(ParseCommandLine({"macro", "--help"}).command_line->help_topic, "macro");
    EXPECT_EQ(ParseCommandLine({"--help"}).command_line->help_topic, "");
}

// Reads the whole file into a string. A file that cannot be opened yields an empty string, which
// the man page test rejects.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The man page writes a synopsis line as ".B quovexctl key" then the operands
// and options in roman and italics; this is the same line without markup.
std::string ManPageText() {
    // The man page is found by going three folders up from the test data folder, then into
    // src/cli.
    const std::string page = ReadText(
        std::filesystem::path(QUOVEX_TEST_DATA_DIR).parent_path().parent_path().parent_path() / "src/cli/quovexctl.1");
    std::string text;
    for (size_t i = 0; i < page.size(); ++i) {
        // Only backslash escapes are rewritten. Every other character, and a lone trailing
        // backslash, is copied as it is.
        if (page[i] == '\\' && i + 1 < page.size()) {
            const char next = page[i + 1];
            if (next == 'f') {
                // Together with the loop's ++i this skips three characters, so "\fBkey\fR" becomes
                // "key". Only one-letter font names are handled.
                i += 2;  // a font change: \fB, \fI, \fR, \fP
                continue;
            }
            // "\-" becomes "-", while "\&" and "\|" disappear. The ++i plus the loop's step skip
            // both characters; any other escape is kept.
            if (next == '-' || next == '&' || next == '|') {
                if (next == '-') text += '-';
                ++i;
                continue;
            }
        }
        text += page[i];
    }
    return text;
}

TEST(CliCommandLineTest, HelpAndManPageShowEveryUsageOfEveryCommand) {
    const std::string help = HelpText();
    const std::string man = ManPageText();
    ASSERT_FALSE(man.empty());
    for (const CommandDeclaration& command : Commands()) {
        // Command help is looked up by first word, so "macro add" must appear in the help for
        // "macro".
        EXPECT_NE(CommandHelpText(FirstWord(command.name)).find(std::string(command.name)), std::string::npos);
        for (const UsageLine& usage : command.usage) {
            // Builds the usage as the help writes it, for example "key" plus a space plus its
            // operands. There is no trailing space before nothing when the operands are empty.
            const std::string line =
                std::string(command.name) + (usage.operands.empty() ? "" : " ") + std::string(usage.operands);
            SCOPED_TRACE(line);
            // The two leading spaces and the trailing space tie the match to a usage entry, so
            // "key" is not found inside "keys".
            EXPECT_NE(help.find("  " + line + " "), std::string::npos);
            EXPECT_NE(help.find(usage.summary), std::string::npos);
            EXPECT_NE(man.find(UsageSynopsis(command, usage.operands)), std::string::npos)
                << "the man page's synopsis lacks this usage";
        }
    }
    // Each option, global or per command, must appear in the help and the man page. FindOption
    // must return that very table entry, which fails if two entries share a name.
    for (const auto table : {GlobalOptions(), CommandOptions()}) {
        for (const OptionDeclaration& option : table) {
            EXPECT_NE(help.find("  " + std::string(option.name)), std::string::npos) << option.name;
            EXPECT_NE(man.find(std::string(option.name)), std::string::npos) << option.name;
            EXPECT_EQ(FindOption(option.name), &option);
        }
    }
}

TEST(CliCommandLineTest, ManPageListsEveryKeyAlias) {
    const std::string man = ManPageText();
    for (const KeyAlias& alias : KeyAliases()) {
        EXPECT_NE(man.find(std::string(alias.alias)), std::string::npos) << alias.alias;
    }
}

// The key help shows its own options. "--repeat" belongs only to "macro add", so it must be absent
// here.
TEST(CliCommandLineTest, CommandHelpShowsItsUsagesAndOptions) {
    const std::string help = CommandHelpText("key");
    EXPECT_NE(help.find("quovexctl key KEY macro ID|NAME [--profile N] [--bank A|B]\n"), std::string::npos) << help;
    EXPECT_NE(help.find("--bank A|B"), std::string::npos);
    EXPECT_EQ(help.find("--repeat"), std::string::npos);
}

}  // namespace
}  // namespace quovex::cli
