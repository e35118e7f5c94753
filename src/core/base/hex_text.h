// Bytes as upper-case hexadecimal text, two digits a byte, for logs and
// messages that show what went over the wire.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quovex {

// "0A1B2C"; with a separator, "0A 1B 2C".
std::string HexText(std::span<const uint8_t> bytes, char separator = '\0');

}  // namespace quovex
