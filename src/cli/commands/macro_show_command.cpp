// quovexctl macro show ID|NAME: a macro's actions, each a key pressed or
// released and the wait after it.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "cli/macro_actions.h"
#include "cli/named_choices.h"
#include "core/base/unicode.h"
#include "core/model/key_tables.h"

namespace quovex::cli {
namespace {

// Any state other than kMacroRelease prints as "press".
std::string_view StateWord(const MacroAction& action) { return action.state == kMacroRelease ? "release" : "press"; }

// "  120 ms": right-aligned, the longest delay being 40000 ms.
std::string Delay(const MacroAction& action) {
    const std::string number = std::to_string(action.delay_ms);
    // Padded to five characters: "120" gets two spaces in front, giving "  120 ms"; a number of
    // five or more digits gets no padding.
    return std::string(number.size() < 5 ? 5 - number.size() : 0, ' ') + number + " ms";
}

class MacroShowCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        auto lock = session.Working().Lock();
        // The lock is held for the whole command, so this reference stays valid while the actions
        // are printed.
        const MacroRecord& macro = session.Working().Macros()[FindMacro(session.Working(), context.Operands()[0])];
        const TextTable& texts = session.Texts();
        const std::string name = Utf16ToUtf8(MacroName(macro));

        if (context.Json()) {
            nlohmann::ordered_json actions = nlohmann::ordered_json::array();
            for (const MacroAction& action : MacroActions(macro)) {
                actions.push_back({{"key", KeyName(action.key, texts)},
                                   {"code", action.key},
                                   {"action", StateWord(action)},
                                   {"delay_ms", action.delay_ms}});
            }
            context.out << nlohmann::ordered_json{{"id", macro.id},
                                                  {"name", name},
                                                  {"repeat", macro.repeat_count},
                                                  {"actions", actions}}
                               .dump()
                        << '\n';
            return kExitDone;
        }
        // repeat_count is widened to int so the uint8_t prints as a number rather than a
        // character.
        context.out << "Macro " << macro.id << " (" << name << "), played " << int{macro.repeat_count}
                    << (macro.repeat_count == 1 ? " time" : " times") << ":\n";
        // The key column is as wide as the longest key name, counted in UTF-8 characters so that
        // multibyte names line up; it is never narrower than 3.
        size_t width = 3;
        for (const MacroAction& action : MacroActions(macro))
            width = std::max(width, Utf8CharacterCount(KeyName(action.key, texts)));
        int number = 1;
        for (const MacroAction& action : MacroActions(macro)) {
            const std::string key = KeyName(action.key, texts);
            const std::string index = std::to_string(number++);
            // The step number is right-aligned in five columns ("1" gets four spaces), and min
            // keeps at least one space before numbers of five or more digits. The state word is
            // padded to nine ("press" +4, "release" +2), and the key to width + 2.
            context.out << std::string(5 - std::min<size_t>(index.size(), 4), ' ') << index << "  " << StateWord(action)
                        << std::string(9 - StateWord(action).size(), ' ') << key
                        << std::string(width - Utf8CharacterCount(key) + 2, ' ') << Delay(action) << "   "
                        << WriteMacroAction(action, texts) << '\n';
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeMacroShowCommand() { return std::make_unique<MacroShowCommand>(); }

}  // namespace quovex::cli
