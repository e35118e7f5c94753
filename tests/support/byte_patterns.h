// Byte runs that tests write into the keyboard's memories and find again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quovex::testing {

// size bytes: first, first + step, first + 2 * step, ... (wrapping at 256).
inline std::vector<uint8_t> Pattern(size_t size, uint8_t first, uint8_t step = 1) {
    std::vector<uint8_t> bytes(size);
    uint8_t value = first;
    for (uint8_t& byte : bytes) {
        byte = value;
        value = static_cast<uint8_t>(value + step);
    }
    return bytes;
}

// The length bytes of bytes from offset on.
inline std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, size_t offset, size_t length) {
    return {bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            bytes.begin() + static_cast<std::ptrdiff_t>(offset + length)};
}

}  // namespace quovex::testing
