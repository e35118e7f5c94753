// quovexctl lighting [--profile N]: the lighting of an on-board profile as the
// keyboard holds it, and the lighting modes it offers.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/arguments.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "cli/lighting_modes.h"
#include "core/lighting/mode_table.h"

namespace quovex::cli {
namespace {

// Indexed by the swatch byte, so the order matters: 0 is red, 1 yellow, 2 green, 3 blue.
constexpr std::string_view kSwatchNames[] = {"red", "yellow", "green", "blue"};

// The speed as the window's slider shows it: the keyboard stores 4 - position.
int SpeedPosition(const LightingState& state) { return 4 - state.speed; }

// Any byte other than kDirectionSecond reads as "first", so an unexpected value still prints a
// word.
std::string_view DirectionWord(const LightingState& state) {
    return state.direction != kDirectionSecond ? "first" : "second";
}

// What the direction means in the current mode: "left", "down", ...; empty
// for a mode without a direction.
std::string_view DirectionMeaning(const LightingState& state) {
    // FindMode returns null for a mode id missing from the table; the switch then treats it as a
    // mode without a direction, and the result is empty.
    const ModeInfo* mode = FindMode(state.current_mode);
    const bool first = state.direction != kDirectionSecond;
    switch (mode != nullptr ? mode->direction_pair : DirectionPair::kNoPair) {
        case DirectionPair::kLeftRight: return first ? "left" : "right";
        case DirectionPair::kUpDown: return first ? "up" : "down";
        case DirectionPair::kSpreadGather: return first ? "spread" : "gather";
        case DirectionPair::kNoPair: break;
    }
    // The empty view is how PrintText knows to leave out the parenthesised meaning after the
    // direction word.
    return {};
}

// Negative bytes fall back to index 0 as well, so the array is never read out of range.
std::string_view SwatchName(const LightingState& state) {
    // A swatch byte above 3 shows red, as the panel shows it.
    return kSwatchNames[state.swatch >= 0 && state.swatch < 4 ? state.swatch : 0];
}

// The name is JSON null when ModeName has none for the id, so the entry always keeps its id.
nlohmann::ordered_json ModeJson(const LightingContext& lighting, int mode_id) {
    const std::optional<std::string> name = ModeName(lighting, mode_id);
    return {{"id", mode_id}, {"name", name ? nlohmann::ordered_json(*name) : nlohmann::ordered_json()}};
}

// The profile is a zero-based index and is printed one-based. ordered_json keeps the keys in the
// order written here, and "modes" follows the order of the effect map's entries.
void PrintJson(std::ostream& out, const LightingContext& lighting, int profile) {
    const LightingState& state = lighting.state;
    nlohmann::ordered_json modes = nlohmann::ordered_json::array();
    for (const EffectListMap::Entry& entry : state.effect_map.Entries())
        modes.push_back(ModeJson(lighting, entry.mode_id));
    const nlohmann::ordered_json json = {
        {"profile", profile + 1},
        {"mode", ModeJson(lighting, state.current_mode)},
        {"brightness", state.brightness},
        {"speed", SpeedPosition(state)},
        {"direction", DirectionWord(state)},
        {"colour", ColourText(state.effect_colour)},
        {"multicolour", state.multi_colour},
        {"swatch", SwatchName(state)},
        {"rate", state.report_rate},
        {"modes", modes},
    };
    out << json.dump() << '\n';
}

// Shows the same fields as PrintJson in the same order. Multicolour reads "on" or "off", and the
// direction carries its meaning in parentheses, e.g. "second (right)" in a left-right mode.
void PrintText(std::ostream& out, const LightingContext& lighting, int profile) {
    const LightingState& state = lighting.state;
    const std::string_view meaning = DirectionMeaning(state);
    std::string modes;
    for (const EffectListMap::Entry& entry : state.effect_map.Entries())
        modes += (modes.empty() ? "" : ", ") + ModeLabel(lighting, entry.mode_id);
    out << "Lighting of on-board profile " << profile + 1 << ":\n"
        << "  Mode:         " << ModeLabel(lighting, state.current_mode) << '\n'
        << "  Brightness:   " << state.brightness << '\n'
        << "  Speed:        " << SpeedPosition(state) << '\n'
        << "  Direction:    " << DirectionWord(state)
        << (meaning.empty() ? std::string() : " (" + std::string(meaning) + ")") << '\n'
        << "  Colour:       " << ColourText(state.effect_colour) << '\n'
        << "  Multicolour:  " << (state.multi_colour ? "on" : "off") << '\n'
        << "  Swatch:       " << SwatchName(state) << '\n'
        << "  Report rate:  " << state.report_rate << '\n'
        << "  Modes:        " << (modes.empty() ? "none" : modes) << '\n';
}

class LightingCommand : public Command {
public:
    // ChosenProfile gives the zero-based index that both printers show as one higher; the output
    // depends only on the --json choice.
    int Run(CommandContext& context) override {
        const int profile = ChosenProfile(context);
        const LightingContext& lighting = context.Session().Lighting(profile);
        if (context.Json()) {
            PrintJson(context.out, lighting, profile);
        } else {
            PrintText(context.out, lighting, profile);
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeLightingCommand() { return std::make_unique<LightingCommand>(); }

}  // namespace quovex::cli
