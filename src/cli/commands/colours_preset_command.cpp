// quovexctl colours preset N [--profile N]: chooses one of the profile's ten
// colour presets and sends its key colours to the keyboard.
#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/lighting/key_colour_operations.h"
#include "core/lighting/mode_table.h"

namespace quovex::cli {
namespace {

class ColoursPresetCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const int preset = NumberInRange(context.Operands()[0], 0, kPresetsPerProfile - 1, "preset");
        const int profile = ChosenProfile(context);
        KeyboardSession& session = context.Session();
        LightingContext& lighting = session.Lighting(profile);
        if (!ModeListContains(lighting.state.mode_list, kPerKeyColourModeId)) {
            throw UsageError("the keyboard offers no per-key colours (lighting mode 20)");
        }
        session.Commands().ForgetFailures();
        SelectPreset(lighting, preset);
        session.ThrowIfKeyboardFailed("the keyboard did not take the key colours");
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeColoursPresetCommand() { return std::make_unique<ColoursPresetCommand>(); }

}  // namespace quovex::cli
