/*
 * Converts bytes, colours and key codes to and from their text forms in the JSON profile file,
 * always as upper-case hexadecimal from one digit table. Each parser accepts what its writer
 * produces and checks the length and separators before converting. BaseEntry gives the starting
 * entry that reader and writer build key entries on.
 */
#include "core/profiles/profile_json_format.h"

#include <charconv>

#include "core/model/key_layout.h"

namespace quovex::profile_json {

// j counts from 0: j 0 with bank 1 gives "G1 bank B"; any bank other than 0 gets the suffix.
std::string GKeyEntryName(int j, int bank) { return "G" + std::to_string(j + 1) + (bank == 0 ? "" : " bank B"); }

// Each bank's range is checked on its own: an index in bank A's range gets kGKeyIdBankA plus its
// offset, one in bank B's range kGKeyIdBankB plus its offset, and any other index stays all zero.
KeyEntry BaseEntry(int index_in_block) {
    KeyEntry entry{};
    if (index_in_block >= kGKeySlotBankA && index_in_block < kGKeySlotBankA + kGKeyCount)
        entry.aux = static_cast<uint16_t>(kGKeyIdBankA + (index_in_block - kGKeySlotBankA));
    if (index_in_block >= kGKeySlotBankB && index_in_block < kGKeySlotBankB + kGKeyCount)
        entry.aux = static_cast<uint16_t>(kGKeyIdBankB + (index_in_block - kGKeySlotBankB));
    return entry;
}

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::optional<uint8_t> HexPair(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    uint8_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + 2, value, 16);
    if (ec != std::errc() || end != text.data() + 2) return std::nullopt;
    return value;
}
}  // namespace

std::string HexBytes(std::span<const uint8_t> bytes) {
    std::string text;
    for (const uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
    }
    return text;
}

// Each pair takes three characters but the last has no trailing space, hence count*3-1. Two bytes
// are exactly "4B 48", five characters with the space at index 2. A count of 0 is refused.
std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view text, size_t count) {
    if (count == 0 || text.size() != count * 3 - 1) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && text[i * 3 - 1] != ' ') return std::nullopt;
        const auto byte = HexPair(text.substr(i * 3, 2));
        if (!byte) return std::nullopt;
        bytes.push_back(*byte);
    }
    return bytes;
}

std::string RgbText(Rgb colour) {
    std::string text;
    for (const uint8_t byte : {colour.red, colour.green, colour.blue}) {
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xF];
    }
    return text;
}

std::optional<Rgb> ParseRgb(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    const auto red = HexPair(text.substr(0, 2));
    const auto green = HexPair(text.substr(2, 2));
    const auto blue = HexPair(text.substr(4, 2));
    if (!red || !green || !blue) return std::nullopt;
    return Rgb{*red, *green, *blue};
}

std::string KeyCodeText(uint16_t code) {
    std::string text = "0x";
    // Three digits are always written, so 0x2A becomes "0x02A" and 0x1B6 "0x1B6"; above 0xFFF the
    // top digit goes in front, so 0x1234 gives "0x1234".
    for (int shift = 8; shift >= 0; shift -= 4) text += kHexDigits[(code >> shift) & 0xF];
    return code > 0xFFF ? "0x" + std::string(1, kHexDigits[code >> 12]) + text.substr(2) : text;
}

std::optional<uint16_t> ParseKeyCodeText(std::string_view text) {
    if (text.size() < 3 || text.size() > 6 || text.substr(0, 2) != "0x") return std::nullopt;
    uint16_t code = 0;
    // from_chars also takes lower-case digits; a value above 0xFFFF is out of range and refused.
    const auto [end, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), code, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return code;
}

}  // namespace quovex::profile_json
