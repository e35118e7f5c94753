// What the JSON profile file's writer and reader share: the words and field
// names, how bytes and colours are written, and how one key entry is built
// from its named fields (the reader builds it so; the writer builds it the
// same way to see whether the named fields say everything).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/profile_image.h"
#include "core/model/rgb.h"

namespace quovex::profile_json {

// The words of the assignment types, by type number; the same words quovexctl's
// `key` command takes.
inline constexpr std::array<std::string_view, 9> kTypeWords = {
    "default", "disabled", "key", "program", "macro", "stop-macro", "text", "media", "function",
};

// "G1".."G9" name the G keys of bank A, "G1 bank B".."G9 bank B" those of bank B.
std::string GKeyEntryName(int j, int bank);

// The entry of a key slot before anything is assigned: all zero, with the G
// key's hardware id in `aux` for the G-key slots of every profile block.
KeyEntry BaseEntry(int index_in_block);

// "4B 48 20 00": upper-case hexadecimal pairs separated by spaces.
std::string HexBytes(std::span<const uint8_t> bytes);
// The bytes of such a text; nullopt when it is not exactly `count` pairs.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text, size_t count);

// "FF8000"; ParseRgb takes exactly six hexadecimal digits.
std::string RgbText(Rgb colour);
std::optional<Rgb> ParseRgb(std::string_view text);

// A key colour of a preset: "FF0000" (its own colour) or "FF0000 base" (it
// follows the preset's base colour).
inline constexpr std::string_view kFollowsBaseSuffix = " base";

// A key that has no name of its own in the key table is written as "0x1B6".
std::string KeyCodeText(uint16_t code);
std::optional<uint16_t> ParseKeyCodeText(std::string_view text);

// The lighting block's bytes that no named field holds (8..14, 16, 18,
// 20..24, 29, 34), kept as "other bytes". Bytes 35..41 are never written to
// the keyboard and are not in the file.
inline constexpr std::array<int, 16> kOtherLightingBytes = {8,  9,  10, 11, 12, 13, 14, 16,
                                                            18, 20, 21, 22, 23, 24, 29, 34};
inline constexpr size_t kWrittenLightingBytes = 35;

}  // namespace quovex::profile_json
