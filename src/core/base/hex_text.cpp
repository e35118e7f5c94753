/*
 * Looks up each half-byte in a digit table and puts the separator only between bytes, never before
 * the first.
 */
#include "core/base/hex_text.h"

namespace quovex {

std::string HexText(std::span<const uint8_t> bytes, char separator) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Three characters per byte: two digits plus a separator.
    text.reserve(bytes.size() * 3);
    for (const uint8_t byte : bytes) {
        if (separator != '\0' && !text.empty()) text += separator;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace quovex
