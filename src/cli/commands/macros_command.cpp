// quovexctl macros: the macros of the working profile, in the order the
// keyboard's macro memory keeps them.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/base/unicode.h"

namespace quovex::cli {
namespace {

class MacrosCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        // The lock is held while the list is read and printed.
        auto lock = session.Working().Lock();
        const auto& macros = session.Working().Macros();
        // JSON always prints an object, with an empty "macros" list when there are none, unlike
        // the text output below.
        if (context.Json()) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const MacroRecord& macro : macros) {
                list.push_back({{"id", macro.id},
                                {"name", Utf16ToUtf8(MacroName(macro))},
                                {"repeat", macro.repeat_count},
                                {"actions", MacroActions(macro).size()}});
            }
            context.out << nlohmann::ordered_json{{"macros", list}}.dump() << '\n';
            return kExitDone;
        }
        if (macros.empty()) {
            context.out << "There are no macros.\n";
            return kExitDone;
        }
        // Starts at 4, the length of the "NAME" heading, so the heading always fits the column.
        size_t width = 4;
        for (const MacroRecord& macro : macros)
            width = std::max(width, Utf8CharacterCount(Utf16ToUtf8(MacroName(macro))));
        // The ID column is four wide with at least one space after it, the name column is width +
        // 2, and the REPEAT column is eight wide ("REPEAT" gets two spaces). Names are measured in
        // characters, as in the width loop.
        const auto row = [&](const std::string& id, const std::string& name, const std::string& repeat,
                             const std::string& actions) {
            context.out << id << std::string(4 - std::min<size_t>(id.size(), 3), ' ') << name
                        << std::string(width - Utf8CharacterCount(name) + 2, ' ') << repeat
                        << std::string(8 - std::min<size_t>(repeat.size(), 7), ' ') << actions << '\n';
        };
        row("ID", "NAME", "REPEAT", "ACTIONS");
        for (const MacroRecord& macro : macros) {
            // std::to_string prints the uint8_t repeat count as a number.
            row(std::to_string(macro.id), Utf16ToUtf8(MacroName(macro)), std::to_string(macro.repeat_count),
                std::to_string(MacroActions(macro).size()));
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeMacrosCommand() { return std::make_unique<MacrosCommand>(); }

}  // namespace quovex::cli
