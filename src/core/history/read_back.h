// Read-back: after a write the program reads the written range again with
// the command set's read command and compares it with what it sent, so that
// a keyboard that acknowledged a write but stored something else is noticed.
// A difference is described once: the range, the first differing address,
// the bytes sent there and the bytes read back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/device/command_set.h"
#include "core/history/keyboard_configuration.h"

namespace quovex {

class TextTable;

struct ReadBackDifference {
    std::string range;           // the range's name in the user's language ("key map of profile 2")
    uint8_t read_command = 0;    // the command that read it back
    uint32_t first_address = 0;  // the written range, in the keyboard's addresses
    uint32_t last_address = 0;
    // The read itself failed: the range could not be compared.
    int read_result = kResultDone;
    uint32_t address = 0;           // of the first differing byte
    std::vector<uint8_t> sent;      // up to kShownBytes from `address`
    std::vector<uint8_t> received;  // the same bytes as read back

    static constexpr size_t kShownBytes = 8;
};

// "key map of profile 2 (command 0x07, addresses 378 to 755): at address 400
// sent 02 02 04, read back 02 02 05" (or "cannot be read back: result ...").
std::string DescribeReadBack(const ReadBackDifference& difference);

// Compares `received` with `sent`, the range starting at `base_address`.
std::optional<ReadBackDifference> CompareReadBack(std::string range, uint8_t read_command, uint32_t base_address,
                                                  std::span<const uint8_t> sent, std::span<const uint8_t> received);

// Each reads the range just written and compares; nullopt when it matches.
std::optional<ReadBackDifference> VerifyKeyMapWrite(CommandSet& commands, const TextTable& texts, int profile,
                                                    const KeyMapBytes& sent);
std::optional<ReadBackDifference> VerifyMacroWrite(CommandSet& commands, const TextTable& texts,
                                                   std::span<const uint8_t> sent);
// `offset` and `sent`: the bytes written into profile `profile`'s lighting
// block. The caller opens the access group that lighting reads need.
std::optional<ReadBackDifference> VerifyLightingWrite(CommandSet& commands, const TextTable& texts, int profile,
                                                      uint8_t offset, std::span<const uint8_t> sent);
// The whole configuration, part by part as WriteKeyboardConfiguration writes it.
std::optional<ReadBackDifference> VerifyConfigurationWrite(CommandSet& commands, const TextTable& texts,
                                                           const KeyboardConfiguration& sent);

}  // namespace quovex
