// quovexctl lighting SETTING [VALUE] [--profile N]: one change of an on-board
// profile's lighting, written to the keyboard at once in the access group the
// lighting panel uses for it. The value is checked before the keyboard is read.
#include <algorithm>

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/grammar.h"
#include "cli/keyboard_session.h"
#include "cli/lighting_modes.h"
#include "core/lighting/lighting_operations.h"

namespace quovex::cli {
namespace {

// A setting's value once read from the command line.
struct SettingValue {
    int number = 0;
    Rgb colour{};
    std::string mode{};  // the mode's id or name, looked up among the modes the keyboard offers
};

struct LightingSetting {
    std::string_view word;  // the second word of the command
    SettingValue (*read)(std::string_view operand);
    void (*change)(LightingContext& lighting, const SettingValue& value);
};

SettingValue ReadMode(std::string_view operand) { return {.mode = std::string(operand)}; }
SettingValue ReadBrightness(std::string_view operand) { return {NumberInRange(operand, 0, 4, "brightness")}; }
// As the window's slider shows it; the keyboard stores 4 - position.
SettingValue ReadSpeed(std::string_view operand) { return {NumberInRange(operand, 0, 4, "speed")}; }
SettingValue ReadDirection(std::string_view operand) { return {OneOf(operand, {"first", "second"}, "direction")}; }
SettingValue ReadColour(std::string_view operand) { return {.colour = ParseColour(operand)}; }
SettingValue ReadOnOff(std::string_view operand) { return {OneOf(operand, {"off", "on"}, "multicolour")}; }
SettingValue ReadSwatch(std::string_view operand) {
    return {OneOf(operand, {"red", "yellow", "green", "blue"}, "swatch")};
}
SettingValue ReadRate(std::string_view operand) {
    return {NumberInRange(operand, 0, kHighestReportRate, "report rate")};
}
SettingValue ReadNothing(std::string_view) { return {}; }

// clang-format off
constexpr LightingSetting kSettings[] = {
    {"mode", &ReadMode,
     [](LightingContext& lighting, const SettingValue& value) {
         SelectLightingMode(lighting, FindOfferedMode(lighting, value.mode));
     }},
    {"brightness", &ReadBrightness,
     [](LightingContext& lighting, const SettingValue& value) {
         SetBrightnessPosition(lighting, value.number);
     }},
    {"speed", &ReadSpeed,
     [](LightingContext& lighting, const SettingValue& value) { SetSpeedPosition(lighting, value.number); }},
    {"direction", &ReadDirection,
     [](LightingContext& lighting, const SettingValue& value) {
         SetDirection(lighting, value.number == 0 ? DirectionChoice::kFirst : DirectionChoice::kSecond);
     }},
    {"colour", &ReadColour,
     [](LightingContext& lighting, const SettingValue& value) { ApplyEffectColour(lighting, value.colour); }},
    {"multicolour", &ReadOnOff,
     [](LightingContext& lighting, const SettingValue& value) {
         // The switch flips, so it starts from what the keyboard holds (the
         // panel shows mode 10 with multicolour on whatever the keyboard holds)
         // and is flipped only when that is not as asked.
         LightingState& state = lighting.state;
         state.multi_colour = state.blocks[static_cast<size_t>(state.profile_index)].multi_colour != 0;
         if (state.multi_colour != (value.number == 1)) ToggleMultiColour(lighting);
     }},
    {"swatch", &ReadSwatch,
     [](LightingContext& lighting, const SettingValue& value) { SelectSwatch(lighting, value.number); }},
    {"rate", &ReadRate,
     [](LightingContext& lighting, const SettingValue& value) { SetReportRate(lighting, value.number); }},
    {"defaults", &ReadNothing,
     [](LightingContext& lighting, const SettingValue&) { RestoreLightingDefaults(lighting); }},
};
// clang-format on

class LightingSettingCommand : public Command {
public:
    int Run(CommandContext& context) override {
        const std::string_view word = context.CommandName().substr(context.CommandName().find(' ') + 1);
        const LightingSetting& setting = *std::ranges::find(kSettings, word, &LightingSetting::word);
        const SettingValue value = setting.read(context.Operands().empty() ? "" : context.Operands()[0]);
        const int profile = ChosenProfile(context);
        KeyboardSession& session = context.Session();
        LightingContext& lighting = session.Lighting(profile);
        session.Commands().ForgetFailures();
        setting.change(lighting, value);
        session.ThrowIfKeyboardFailed("the keyboard did not take the lighting change");
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeLightingSettingCommand() { return std::make_unique<LightingSettingCommand>(); }

}  // namespace quovex::cli
