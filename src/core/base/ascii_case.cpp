/*
 * Only the letters A to Z change case through AsciiLower; every other byte, UTF-8 included, is
 * compared exactly as it is.
 */
#include "core/base/ascii_case.h"

#include <algorithm>

namespace quovex {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), AsciiLower);
    return lower;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

}  // namespace quovex
