// quovexctl keys [--profile N]: every key and G key of a profile that does
// not keep its default function, with its assignment, from the working profile.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <vector>

#include "cli/arguments.h"
#include "cli/assignment_text.h"
#include "cli/commands/commands.h"
#include "cli/key_reference.h"
#include "cli/keyboard_session.h"
#include "core/base/unicode.h"
#include "core/model/assign_type.h"
#include "core/model/key_layout.h"
#include "core/model/key_tables.h"

namespace quovex::cli {
namespace {

// A key to list, paired with its entry's index in the working profile's image for the chosen
// profile.
struct AssignedKey {
    KeyReference key;
    int entry;  // in the image
};

// Keys in key-slot order (roughly the keyboard's rows), then G1..G9 of bank A and of bank B.
std::vector<AssignedKey> AssignedKeys(const WorkingProfile& working, int profile, const TextTable& texts) {
    std::vector<AssignedKey> keys;
    // A key counts as assigned when its entry's type is anything but ASSIGN_DEFAULT; .at throws
    // when the index falls outside the image.
    const auto assigned = [&](int slot) {
        return working.Image().entries.at(static_cast<size_t>(EntryIndex(profile, slot))).type != ASSIGN_DEFAULT;
    };
    // Slot 0 is not listed; each other slot's name comes from its key code, through the text
    // table.
    for (int slot = 1; slot < kKeySlots; ++slot) {
        if (!assigned(slot)) continue;
        const KeyCode code = KeyCodeFromSlot(static_cast<uint8_t>(slot));
        keys.push_back({KeyReference{KeyName(code, texts), slot}, EntryIndex(profile, slot)});
    }
    // G keys are listed after all other keys, bank A (0) before bank B (1), each from its first G
    // key to its last.
    for (int bank = 0; bank < 2; ++bank) {
        for (int j = 0; j < kGKeyCount; ++j) {
            const KeyReference key = GKeyReference(j, bank);
            if (assigned(key.slot)) keys.push_back({key, EntryIndex(profile, key.slot)});
        }
    }
    return keys;
}

class KeysCommand : public Command {
public:
    int Run(CommandContext& context) override {
        // The profile is chosen before the session starts. The working profile stays locked for
        // the rest of Run, so the list and its descriptions come from one unchanged state.
        const int profile = ChosenProfile(context);
        KeyboardSession& session = context.Session();
        session.LoadWorkingProfile();
        auto lock = session.Working().Lock();
        const std::vector<AssignedKey> keys = AssignedKeys(session.Working(), profile, session.Texts());

        // In JSON the profile is counted from 1, and "bank" appears only for G keys.
        if (context.Json()) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const AssignedKey& assigned : keys) {
                nlohmann::ordered_json item;
                item["key"] = assigned.key.name;
                if (assigned.key.IsGKey()) item["bank"] = assigned.key.bank == 0 ? "A" : "B";
                item["assignment"] = AssignmentJson(session.Working(), assigned.entry, session.Texts());
                list.push_back(item);
            }
            context.out << nlohmann::ordered_json{{"profile", profile + 1}, {"keys", list}}.dump() << '\n';
            return kExitDone;
        }
        if (keys.empty()) {
            context.out << "Every key of on-board profile " << profile + 1 << " keeps its default function.\n";
            return kExitDone;
        }
        // The column is as wide as the longest label in UTF-8 characters, plus two spaces: with
        // labels "Esc" (3) and "Caps Lock" (9), the width is 9, so "Esc" is followed by 8 spaces.
        size_t width = 0;
        for (const AssignedKey& assigned : keys) width = std::max(width, Utf8CharacterCount(assigned.key.Label()));
        for (const AssignedKey& assigned : keys) {
            const std::string label = assigned.key.Label();
            context.out << label << std::string(width - Utf8CharacterCount(label) + 2, ' ')
                        << DescribeAssignment(session.Working(), assigned.entry, session.Texts()) << '\n';
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeKeysCommand() { return std::make_unique<KeysCommand>(); }

}  // namespace quovex::cli
