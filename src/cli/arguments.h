// Reading the values of operands and command options. Each reader throws a
// usage error (exit status 2) that names what was wrong.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/rgb.h"

namespace quovex::cli {

class CommandContext;
class KeyboardSession;

// A whole decimal number without sign, spaces or other characters.
std::optional<long> ParseDecimal(std::string_view text);

// `text` as a number from `low` to `high`; `what` names it in the error
// ("brightness '7' is not a number from 0 to 4").
int NumberInRange(std::string_view text, int low, int high, std::string_view what);

// --profile N: the on-board profile 0..2 for N = 1..3; nullopt when not given.
std::optional<int> ProfileOption(const CommandContext& context);
// --profile N, or else the keyboard's current profile.
int ChosenProfile(CommandContext& context);

// RRGGBB (or #RRGGBB): six hexadecimal digits, red first.
Rgb ParseColour(std::string_view text);
// "FF8000".
std::string ColourText(Rgb colour);

// One of `words` (any case): its index. A usage error lists them.
int OneOf(std::string_view text, std::initializer_list<std::string_view> words, std::string_view what);

}  // namespace quovex::cli
