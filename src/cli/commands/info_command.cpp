// quovexctl info: whether the keyboard is present, and if so its current
// on-board profile, macro memory size and lighting mode list. When a hidraw
// node of the keyboard exists that this user may not open, it says which, and
// how to fix it.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/device/keyboard_access.h"
#include "core/device/result_codes.h"
#include "core/device/state_block.h"

namespace quovex::cli {
namespace {

struct KeyboardInfo {
    uint32_t keyboards = 0;
    StateBlock state{};  // read only when a keyboard is present
    KeyboardAccess access;
};

void PrintText(std::ostream& out, const KeyboardInfo& info) {
    out << "Keyboards present: " << info.keyboards << '\n';
    if (info.keyboards == 0) {
        out << "No keyboard is present.\n";
        out << DescribeRefusedAccess(info.access);
        return;
    }
    out << "Current on-board profile: ";
    // The keyboard counts its profiles from 0; people count them from 1.
    if (const int profile = CurrentProfileOf(info.state); profile >= 0) {
        out << profile + 1 << '\n';
    } else {
        out << "unknown (the keyboard reports " << int{info.state[kStateCurrentProfileOffset]} << ")\n";
    }
    out << "Macro memory size: " << MacroMemorySizeOf(info.state) << " bytes\n";
    out << "Lighting modes:";
    const std::vector<uint8_t> modes = LightingModesOf(info.state);
    if (modes.empty()) out << " none";
    for (size_t i = 0; i < modes.size(); ++i) out << (i == 0 ? " " : ", ") << int{modes[i]};
    out << '\n';
    out << DescribeRefusedAccess(info.access);
}

void PrintJson(std::ostream& out, const KeyboardInfo& info) {
    nlohmann::ordered_json json;
    json["keyboards"] = info.keyboards;
    if (info.keyboards != 0) {
        const int profile = CurrentProfileOf(info.state);
        json["current_profile"] = profile >= 0 ? nlohmann::ordered_json(profile + 1) : nlohmann::ordered_json();
        json["macro_memory_bytes"] = MacroMemorySizeOf(info.state);
        json["lighting_modes"] = LightingModesOf(info.state);
    }
    if (info.access.AnyRefused()) {
        nlohmann::ordered_json refused = nlohmann::ordered_json::array();
        for (const HidrawNodeAccess& node : info.access.nodes) {
            if (node.usable) continue;
            refused.push_back({{"node", node.node.string()},
                               {"owner", node.owner_name},
                               {"group", node.group_name},
                               {"mode", ModeText(node.mode)}});
        }
        json["refused_nodes"] = refused;
        json["udev_rule"] = info.access.rule_file.empty() ? nlohmann::ordered_json()
                                                          : nlohmann::ordered_json(info.access.rule_file.string());
        json["fix"] = AccessFixCommand(info.access);
    }
    out << json.dump() << '\n';
}

class InfoCommand : public Command {
public:
    int Run(CommandContext& context) override {
        KeyboardSession& session = context.Session();
        KeyboardInfo info;
        info.keyboards = session.KeyboardCount();
        info.access = DiagnoseKeyboardAccess(context.Environment().access_roots);
        // Only the state block: a keyboard that shows its state is present, whatever else it answers.
        if (info.keyboards != 0) {
            if (const int result = session.Commands().ReadState(info.state); result != kResultDone) {
                throw KeyboardError("cannot read the keyboard's state: " + ResultText(result));
            }
        }
        if (context.Json()) {
            PrintJson(context.out, info);
        } else {
            PrintText(context.out, info);
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeInfoCommand() { return std::make_unique<InfoCommand>(); }

}  // namespace quovex::cli
