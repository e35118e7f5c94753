/*
 * Lower-cases and compares text one byte at a time with std::tolower on unsigned char. In the
 * default C locale only ASCII letters change, and other bytes, UTF-8 included, compare as they
 * are.
 */
#include "cli/text_case.h"

#include <algorithm>
#include <cctype>

namespace quovex::cli {

namespace {

char LowerAsciiChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), LowerAsciiChar);
    return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Texts of different lengths are never equal.
    return std::ranges::equal(a, b, [](char x, char y) { return LowerAsciiChar(x) == LowerAsciiChar(y); });
}

}  // namespace quovex::cli
