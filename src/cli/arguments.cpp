/*
 * Turns operand and option texts into checked values for the commands: plain numbers, profile
 * numbers, colours and words from a fixed list. Each reader either returns a value inside its
 * stated bounds or throws a usage error whose line quotes the text and says what was expected, so
 * callers can use the result without checking it again.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "cli/command.h"
#include "cli/command_error.h"
#include "cli/grammar.h"
#include "cli/keyboard_session.h"
#include "core/base/ascii_case.h"
#include "core/model/profile_image.h"

namespace quovex::cli {
std::optional<long> ParseDecimal(std::string_view text) {
    // At most nine digits keeps every accepted text below 1,000,000,000, which fits a long even
    // where it is 32 bits wide, so the conversion below cannot overflow; empty text, a sign or a
    // space fails here.
    if (text.empty() || text.size() > 9 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

int NumberInRange(std::string_view text, int low, int high, std::string_view what) {
    const std::optional<long> value = ParseDecimal(text);
    if (!value || *value < low || *value > high) {
        throw UsageError(std::string(what) + " '" + std::string(text) + "' is not a number from " +
                         std::to_string(low) + " to " + std::to_string(high));
    }
    return static_cast<int>(*value);
}

std::optional<int> ProfileOption(const CommandContext& context) {
    const std::optional<std::string> value = context.Option(kOptionProfile);
    if (!value) return std::nullopt;
    // People count the on-board profiles from 1, the keyboard from 0.
    return NumberInRange(*value, 1, kProfileBlocksInUse, "profile") - 1;
}

int ChosenProfile(CommandContext& context) {
    if (const std::optional<int> profile = ProfileOption(context)) return *profile;
    return context.Session().CurrentProfile();
}

Rgb ParseColour(std::string_view text) {
    // '#FF8000' and 'FF8000' both give red 255, green 128, blue 0: each pair of digits is read as
    // one base-16 byte.
    const std::string_view digits = text.starts_with('#') ? text.substr(1) : text;
    const bool hex = digits.size() == 6 && std::ranges::all_of(digits, [](char c) {
                         return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
    if (!hex) throw UsageError("colour '" + std::string(text) + "' is not RRGGBB, six hexadecimal digits");
    const auto byte = [&](size_t at) {
        unsigned value = 0;
        std::from_chars(digits.data() + at, digits.data() + at + 2, value, 16);
        return static_cast<uint8_t>(value);
    };
    return {byte(0), byte(2), byte(4)};
}

std::string ColourText(Rgb colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const uint8_t byte : {colour.red, colour.green, colour.blue}) {
        // High nibble then low, in upper case: red 255, green 128, blue 0 gives 'FF8000', which
        // ParseColour reads back unchanged.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

int OneOf(std::string_view text, std::initializer_list<std::string_view> words, std::string_view what) {
    int index = 0;
    std::string list;
    for (const std::string_view word : words) {
        if (EqualsIgnoringAsciiCase(text, word)) return index;
        // The index rises once per word that did not match, so it equals the word's position in
        // `words`: text 'BLUE' with words red, blue returns 1.
        list += (index++ == 0 ? "" : ", ") + std::string(word);
    }
    throw UsageError(std::string(what) + " '" + std::string(text) + "' is not one of: " + list);
}

}  // namespace quovex::cli
