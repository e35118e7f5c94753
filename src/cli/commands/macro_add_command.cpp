// quovexctl macro add NAME [--repeat N] ACTION...: a new macro in the working
// profile, with the smallest free id. It reaches the keyboard with `apply`.
#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/grammar.h"
#include "cli/keyboard_session.h"
#include "cli/macro_actions.h"
#include "cli/terminal_front_end.h"
#include "core/base/ascii_case.h"
#include "core/base/text_format.h"
#include "core/base/unicode.h"
#include "core/macros/macro_memory.h"

namespace quovex::cli {
namespace {

// A name that can name this macro later: not empty, within the record's 249
// characters, not a number (that would read as an id), not another macro's.
std::u16string ReadMacroName(const std::string& name, const std::vector<MacroRecord>& macros) {
    // Converted first so that the length limit counts UTF-16 units rather than UTF-8 bytes: "é"
    // counts 1 here but 2 in the UTF-8 string.
    const std::u16string name16 = Utf8ToUtf16(name);
    if (name.empty()) throw UsageError("a macro needs a name");
    if (name16.size() > static_cast<size_t>(kMaxMacroNameCharacters)) {
        throw UsageError("the macro name is longer than " + std::to_string(kMaxMacroNameCharacters) + " characters");
    }
    // A name such as "12" is rejected because ParseDecimal accepts it.
    if (ParseDecimal(name)) throw UsageError("a macro name cannot be a number: '" + name + "' would read as an id");
    for (const MacroRecord& macro : macros) {
        // Names are compared after ASCII lower-casing only, so "Copy" clashes with "copy", while
        // non-ASCII letters that differ only in case do not clash.
        if (LowerAscii(Utf16ToUtf8(MacroName(macro))) == LowerAscii(name)) {
            throw UsageError("macro " + std::to_string(macro.id) + " is named '" + Utf16ToUtf8(MacroName(macro)) +
                             "' already");
        }
    }
    return name16;
}

class MacroAddCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const std::vector<std::string>& operands = context.Operands();
        KeyboardSession& session = context.Session();
        const TextTable& texts = session.Texts();
        // Without --repeat the macro plays kMinRepeatCount times.
        const int repeat =
            context.Option(kOptionRepeat)
                ? NumberInRange(*context.Option(kOptionRepeat), kMinRepeatCount, kMaxRepeatCount, "repeat count")
                : kMinRepeatCount;
        // operands[0] is the name and every later operand is one action, so the action count is
        // the operand count minus one.
        if (operands.size() - 1 > static_cast<size_t>(kMaxMacroActions)) {
            throw UsageError("a macro holds at most " + std::to_string(kMaxMacroActions) + " actions");
        }
        auto macro = std::make_unique<MacroRecord>();  // 16 KiB: not on the stack
        // Actions are parsed before the working profile is loaded, so a bad action fails without
        // the file being touched.
        for (size_t i = 1; i < operands.size(); ++i) macro->actions[i - 1] = ReadMacroAction(operands[i], texts);
        macro->action_count = static_cast<uint16_t>(operands.size() - 1);
        macro->repeat_count = static_cast<uint8_t>(repeat);

        // The name and count checks run under the working profile's lock, against the macros as
        // loaded.
        session.LoadWorkingProfile();
        WorkingProfile& working = session.Working();
        {
            auto lock = working.Lock();
            SetMacroName(*macro, ReadMacroName(operands[0], working.Macros()));
            // The name is checked before the count, so a clashing name is reported even when the
            // profile is full.
            if (working.Macros().size() >= static_cast<size_t>(kMaxMacros)) {
                throw UsageError(OneLine(FormatText(texts.Text("MACRO_ERR_MAX"), int64_t{kMaxMacros})));
            }
            // The id is taken under the same lock as the push, so no other macro can take it in
            // between.
            macro->id = static_cast<uint16_t>(NewMacroId(working.Macros()));
            // A copy goes into the list; the heap record is still read below for the output.
            working.Macros().push_back(*macro);
        }
        // The file is saved only after the lock's scope has closed.
        session.SaveWorkingFile();
        const std::string name = Utf16ToUtf8(MacroName(*macro));
        if (context.Json()) {
            context.out << nlohmann::ordered_json{{"id", macro->id}, {"name", name}}.dump() << '\n';
        } else {
            context.out << "Added macro " << macro->id << " (" << name << ")\n";
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeMacroAddCommand() { return std::make_unique<MacroAddCommand>(); }

}  // namespace quovex::cli
