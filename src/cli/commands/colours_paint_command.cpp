// quovexctl colours paint KEY... RRGGBB [--tool paint|base] [--profile N]:
// paints keys of the keyboard as the lighting panel does in mode 20, with the
// selected preset's paint colour (the key keeps a colour of its own) or its
// base colour (the key follows the base colour from then on). The colour given
// becomes that preset's paint or base colour; a new base colour also recolours
// every key that follows it. Each key is written to the keyboard and to the
// preset file at once.
#include <algorithm>
#include <vector>

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/grammar.h"
#include "cli/key_names.h"
#include "cli/keyboard_session.h"
#include "core/lighting/key_colour_operations.h"
#include "core/lighting/mode_table.h"
#include "core/model/key_layout.h"

namespace quovex::cli {
namespace {

// The control id of a key of the keyboard picture that shows a colour: one of
// the 104 keys, "Fn", or a G key (all G keys share one colour).
int ColourControlOf(std::string_view name, const TextTable& texts) {
    if (const int g_key = GKeyIndex(name); g_key >= 0) return kGKeyControlIds[static_cast<size_t>(g_key)];
    if (name.size() == 2 && (name[0] == 'F' || name[0] == 'f') && (name[1] == 'N' || name[1] == 'n')) {
        return kFnControlId;
    }
    const KeyCode code = FindKey(name, KeySet::kLayoutKeys, texts);
    return std::ranges::find(kKeyPositions, code, &KeyPosition::code)->control_id;
}

class ColoursPaintCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const std::vector<std::string>& operands = context.Operands();
        KeyboardSession& session = context.Session();
        const Rgb colour = ParseColour(operands.back());
        const int tool = OneOf(context.Option(kOptionTool).value_or("paint"), {"paint", "base"}, "tool");
        std::vector<int> controls;
        for (size_t i = 0; i + 1 < operands.size(); ++i)
            controls.push_back(ColourControlOf(operands[i], session.Texts()));
        const int profile = ChosenProfile(context);

        LightingContext& lighting = session.Lighting(profile);
        if (lighting.state.current_mode != kPerKeyColourModeId) {
            throw UsageError("keys show their own colours in lighting mode 20 only, and profile " +
                             std::to_string(profile + 1) + " is in mode " +
                             std::to_string(lighting.state.current_mode) +
                             " ('quovexctl lighting mode 20' chooses it)");
        }
        session.Commands().ForgetFailures();
        // The selected preset taken as the window holds it after an attach: its
        // tools and which keys follow the base colour; its colours are sent.
        ApplyPresetToKeyboard(lighting);
        if (tool == kToolBaseColour) {
            SetBaseColour(lighting, colour);
        } else {
            SetPaintColour(lighting, colour);
        }
        SelectTool(lighting, tool);
        for (const int control : controls) PaintKey(lighting, control);
        session.ThrowIfKeyboardFailed("the keyboard did not take the key colours");
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeColoursPaintCommand() { return std::make_unique<ColoursPaintCommand>(); }

}  // namespace quovex::cli
