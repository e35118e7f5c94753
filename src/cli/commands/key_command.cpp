// quovexctl key KEY [WHAT [TARGET]]: one key's assignment in the working
// profile, shown or set. A change is saved to the working file; `apply`
// sends it to the keyboard.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/arguments.h"
#include "cli/assignment_text.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/grammar.h"
#include "cli/key_names.h"
#include "cli/key_reference.h"
#include "cli/keyboard_session.h"
#include "cli/named_choices.h"
#include "core/keys/assignment_operations.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"

namespace quovex::cli {
namespace {

// The assignments a key can be given here. Program and text assignments are
// kept and shown, but the keyboard never carries them, so they are not offered.
constexpr AssignType kSettable[] = {ASSIGN_DEFAULT, ASSIGN_DISABLED, ASSIGN_STOP_MACRO, ASSIGN_KEY,
                                    ASSIGN_MACRO,   ASSIGN_MEDIA,    ASSIGN_FUNCTION};

bool TakesTarget(AssignType type) {
    return type == ASSIGN_KEY || type == ASSIGN_MACRO || type == ASSIGN_MEDIA || type == ASSIGN_FUNCTION;
}

std::string TargetName(AssignType type) {
    switch (type) {
        case ASSIGN_KEY: return "key name: the key to send";
        case ASSIGN_MACRO: return "macro id or name";
        case ASSIGN_MEDIA: return "media key index or name";
        default: return "function index or name";
    }
}

AssignType ReadAssignType(std::string_view word) {
    std::string list;
    for (const AssignType type : kSettable) {
        if (kAssignmentWords[type] == word) return type;
        list += (list.empty() ? "" : ", ") + std::string(kAssignmentWords[type]);
    }
    throw UsageError("'" + std::string(word) + "' is not an assignment; one of: " + list);
}

// What the entry's type and value become; SetAssignment keeps a macro's
// repeat count in `aux` of a key (a G key's `aux` holds its identifier).
struct NewAssignment {
    AssignType type;
    uint32_t value = 0;
    std::string_view target;  // for types that take one
};

NewAssignment ReadNewAssignment(const std::vector<std::string>& operands, const TextTable& texts) {
    NewAssignment assignment{ReadAssignType(operands[1]), 0, {}};
    const bool has_target = operands.size() == 3;
    if (TakesTarget(assignment.type) != has_target) {
        throw UsageError(TakesTarget(assignment.type) ? "'" + operands[1] + "' needs a " + TargetName(assignment.type)
                                                      : "'" + operands[1] + "' takes nothing after it");
    }
    if (!has_target) return assignment;
    assignment.target = operands[2];
    switch (assignment.type) {
        case ASSIGN_KEY: assignment.value = FindKey(operands[2], KeySet::kSendableKeys, texts); break;
        case ASSIGN_MEDIA: assignment.value = static_cast<uint32_t>(FindMediaKey(operands[2], texts)); break;
        case ASSIGN_FUNCTION: assignment.value = static_cast<uint32_t>(FindShortcutFunction(operands[2], texts)); break;
        default: break;  // a macro is looked up in the working profile, once it is loaded
    }
    return assignment;
}

void Assign(WorkingProfile& working, int entry_index, NewAssignment assignment) {
    auto lock = working.Lock();
    Assignment entry{assignment.type, assignment.value, 0};
    if (assignment.type == ASSIGN_MACRO) {
        const MacroRecord& macro = working.Macros()[FindMacro(working, assignment.target)];
        entry.value = macro.id;
        entry.repeat_count = macro.repeat_count;
    }
    SetAssignment(working, entry_index, entry);
}

class KeyCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const std::vector<std::string>& operands = context.Operands();
        KeyboardSession& session = context.Session();
        const KeyReference key = ReadKeyReference(operands[0], context.Option(kOptionBank), session.Texts());
        std::optional<NewAssignment> assignment;
        if (operands.size() > 1) assignment = ReadNewAssignment(operands, session.Texts());
        const int profile = ChosenProfile(context);
        session.LoadWorkingProfile();
        const int entry = EntryIndex(profile, key.slot);

        if (!assignment) {
            auto lock = session.Working().Lock();
            if (context.Json()) {
                nlohmann::ordered_json json;
                json["profile"] = profile + 1;
                json["key"] = key.name;
                if (key.IsGKey()) json["bank"] = key.bank == 0 ? "A" : "B";
                json["assignment"] = AssignmentJson(session.Working(), entry, session.Texts());
                context.out << json.dump() << '\n';
            } else {
                context.out << key.Label() << ": " << DescribeAssignment(session.Working(), entry, session.Texts())
                            << '\n';
            }
            return kExitDone;
        }
        Assign(session.Working(), entry, *assignment);
        session.SaveWorkingFile();
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeKeyCommand() { return std::make_unique<KeyCommand>(); }

}  // namespace quovex::cli
