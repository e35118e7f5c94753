/*
 * Checks writes by reading them back. Each Verify function reads the range through the command
 * set. A failed read becomes a difference that carries its result code, built by FailedRead.
 * Otherwise the sent and received bytes go to CompareReadBack, which finds the first differing
 * byte and keeps up to kShownBytes from both sides. DescribeReadBack turns either kind of
 * difference into one line. VerifyConfigurationWrite reads the whole configuration and reports
 * only its first differing part.
 */
#include "core/history/read_back.h"

#include <algorithm>
#include <cstdio>

#include "core/base/hex_text.h"
#include "core/base/text_table.h"
#include "core/device/access_group.h"
#include "core/device/result_codes.h"
#include "core/device/state_block.h"
#include "wire/lighting_block.h"

namespace quovex {
namespace {

using Part = ConfigurationDifference::Part;

// Also the common base for CompareReadBack, which passes kResultDone and then fills in the
// differing address and bytes.
ReadBackDifference FailedRead(std::string range, uint8_t command, uint32_t base, size_t length, int result) {
    ReadBackDifference difference;
    difference.range = std::move(range);
    difference.read_command = command;
    difference.first_address = base;
    // The last address is inclusive: base 378 with length 378 gives 755, and a length of 0 gives
    // last equal to first.
    difference.last_address = static_cast<uint32_t>(base + (length == 0 ? 0 : length - 1));
    difference.read_result = result;
    return difference;
}

}  // namespace

std::optional<ReadBackDifference> CompareReadBack(std::string range, uint8_t read_command, uint32_t base_address,
                                                  std::span<const uint8_t> sent, std::span<const uint8_t> received) {
    // The four-iterator form stops at the shorter range, so a received range shorter or longer
    // than sent also counts as a difference, at the position where one range ends.
    const auto mismatch = std::mismatch(sent.begin(), sent.end(), received.begin(), received.end());
    if (mismatch.first == sent.end() && mismatch.second == received.end()) return std::nullopt;
    ReadBackDifference difference = FailedRead(std::move(range), read_command, base_address, sent.size(), kResultDone);
    // When received is longer than sent, mismatch.first is sent.end(), so `at` equals sent.size()
    // and the address lies one past last_address.
    const size_t at = static_cast<size_t>(mismatch.first - sent.begin());
    difference.address = static_cast<uint32_t>(base_address + at);
    const auto shown = [at](std::span<const uint8_t> bytes) {
        // Clamping keeps bytes.size() - from from wrapping. With 10 sent bytes, a 5-byte reply and
        // at = 7, sent shows 3 bytes and received shows none, which DescribeReadBack prints as
        // "nothing".
        const size_t from = std::min(at, bytes.size());
        const size_t count = std::min(ReadBackDifference::kShownBytes, bytes.size() - from);
        return std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
    };
    difference.sent = shown(sent);
    difference.received = shown(received);
    return difference;
}

std::string DescribeReadBack(const ReadBackDifference& difference) {
    char command[8];
    // Eight bytes hold "0x", two hex digits and the terminator, and a uint8_t never needs more
    // than two digits.
    std::snprintf(command, sizeof command, "0x%02X", difference.read_command);
    std::string text = difference.range + " (command " + command + ", addresses " +
                       std::to_string(difference.first_address) + " to " + std::to_string(difference.last_address) +
                       "): ";
    // A failed read has no differing address or bytes, so only the result code and its meaning are
    // shown.
    if (difference.read_result != kResultDone) {
        return text + "cannot be read back: result " + std::to_string(difference.read_result) + " (" +
               ResultMeaning(difference.read_result) + ")";
    }
    return text + "at address " + std::to_string(difference.address) + " sent " + HexText(difference.sent, ' ') +
           ", read back " + (difference.received.empty() ? std::string("nothing") : HexText(difference.received, ' '));
}

std::optional<ReadBackDifference> VerifyKeyMapWrite(CommandSet& commands, const TextTable& texts, int profile,
                                                    const KeyMapBytes& sent) {
    // Key maps lie back to back, so each profile's map starts one key-map size after the previous
    // one.
    const uint32_t base = static_cast<uint32_t>(profile) * kKeyMapSize;
    std::string range = PartName(texts, Part::kKeyMap, profile);
    KeyMapBytes received{};
    const int read = commands.ReadKeyMap(static_cast<unsigned>(profile), received);
    if (read != kResultDone) return FailedRead(std::move(range), CMD_READ_KEYMAP, base, sent.size(), read);
    return CompareReadBack(std::move(range), CMD_READ_KEYMAP, base, sent, received);
}

std::optional<ReadBackDifference> VerifyMacroWrite(CommandSet& commands, const TextTable& texts,
                                                   std::span<const uint8_t> sent) {
    std::string range = PartName(texts, Part::kMacros, -1);
    // Sized to what was sent, so only the written length of macro memory is read back and
    // compared.
    std::vector<uint8_t> received(sent.size());
    const int read = commands.ReadMacros(received);
    if (read != kResultDone) return FailedRead(std::move(range), CMD_READ_MACROS, 0, sent.size(), read);
    return CompareReadBack(std::move(range), CMD_READ_MACROS, 0, sent, received);
}

std::optional<ReadBackDifference> VerifyLightingWrite(CommandSet& commands, const TextTable& texts, int profile,
                                                      uint8_t offset, std::span<const uint8_t> sent) {
    const uint32_t base = LightingAddress(profile, offset);
    std::string range = PartName(texts, Part::kLighting, profile);
    LightingChunk chunk{};
    // A whole chunk is read from the base. Only as many bytes as were sent are compared, so stored
    // bytes after the written ones are ignored.
    const int read = commands.ReadLighting(kChunkSize, static_cast<uint16_t>(base), chunk);
    if (read != kResultDone) return FailedRead(std::move(range), CMD_READ_LIGHTING, base, sent.size(), read);
    return CompareReadBack(std::move(range), CMD_READ_LIGHTING, base, sent,
                           std::span<const uint8_t>(chunk.data(), std::min(sent.size(), chunk.size())));
}

std::optional<ReadBackDifference> VerifyConfigurationWrite(CommandSet& commands, const TextTable& texts,
                                                           const KeyboardConfiguration& sent) {
    KeyboardConfiguration received;
    const int read = ReadKeyboardConfiguration(commands, received);
    if (read != kResultDone) {
        // A failed whole read has no single range, so it is reported under the all-parts name with
        // command CMD_READ_STATE and addresses 0 to 0.
        return FailedRead(texts.Text("HISTORY_PART_ALL"), CMD_READ_STATE, 0, 0, read);
    }
    // Returns from inside the loop, so only the first difference, in CompareConfigurations' order,
    // is reported.
    for (const ConfigurationDifference& difference : CompareConfigurations(sent, received)) {
        std::string range = PartName(texts, difference.part, difference.profile);
        const int p = difference.profile;
        switch (difference.part) {
            case Part::kKeyMap:
                return CompareReadBack(std::move(range), CMD_READ_KEYMAP, static_cast<uint32_t>(p) * kKeyMapSize,
                                       sent.key_maps[p], received.key_maps[p]);
            case Part::kMacros:
                return CompareReadBack(std::move(range), CMD_READ_MACROS, 0, sent.macro_memory, received.macro_memory);
            case Part::kLighting:
                // Only the first kLightingBytesWritten bytes of each block are compared.
                return CompareReadBack(std::move(range), CMD_READ_LIGHTING, LightingAddress(p, 0),
                                       std::span<const uint8_t>(sent.lighting[p].data(), kLightingBytesWritten),
                                       std::span<const uint8_t>(received.lighting[p].data(), kLightingBytesWritten));
            case Part::kKeyColours:
                return CompareReadBack(std::move(range), CMD_READ_KEY_COLOURS, KeyColourAddress(p, 0),
                                       sent.key_colours[p], received.key_colours[p]);
            case Part::kProfile: {
                // One-byte arrays let the current-profile byte go through the same comparison,
                // addressed by its offset in the state block.
                const uint8_t a[] = {sent.profile};
                const uint8_t b[] = {received.profile};
                return CompareReadBack(std::move(range), CMD_READ_STATE, kStateCurrentProfileOffset, a, b);
            }
        }
    }
    // Reached when CompareConfigurations finds no difference.
    return std::nullopt;
}

}  // namespace quovex
