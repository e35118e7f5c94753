/*
 * Reads a leading decimal number as an int by skipping whitespace, taking one sign and gathering
 * digits in a long long. The value is capped while reading and clamped to the int range at the
 * end.
 */
#include "core/base/decimal_text.h"

#include <climits>

namespace quovex {

int ReadLeadingDecimal(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r' ||
                                 text[pos] == '\v' || text[pos] == '\f')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        value = value * 10 + (text[pos] - '0');
        // Capping at INT_MAX + 1 keeps long digit runs from overflowing, and lets "-2147483648"
        // negate to exactly INT_MIN; "99999999999" caps at 2147483648 and returns INT_MAX.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace quovex
