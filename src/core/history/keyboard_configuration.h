// The keyboard's whole configuration as the program can read and write it:
// the key maps of the three on-board profiles, the whole macro memory, the
// three lighting blocks, the key colours of the three profiles and the
// current profile (state byte 10). Snapshots, undo, restore and the factory
// reset all move this one record, through the ordinary command set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/device/command_set.h"
#include "core/model/key_colour_table.h"
#include "wire/key_map_record.h"
#include "wire/lighting_block.h"

namespace quovex {

class TextTable;

// The key colours the program writes for one profile: the eight 54-byte
// reports of slots 0..143 at profile x 512. Bytes 432..511 of a profile's
// stride are never written, so they are neither kept nor restored.
inline constexpr size_t kKeyColourBytesPerProfile = kKeyColourReports * kKeyColourReportBytes;  // 432
// The bytes of a lighting block the program writes (the default block's
// length); bytes 35..41 are kept as read but never written back.
inline constexpr size_t kLightingBytesWritten = kDefaultLightingBlock.size();  // 35

struct KeyboardConfiguration {
    std::array<KeyMapBytes, kOnBoardProfiles> key_maps{};
    // The whole macro memory: state byte 11 x 128 bytes.
    std::vector<uint8_t> macro_memory;
    std::array<std::array<uint8_t, kLightingBlockSize>, kLightingProfiles> lighting{};
    std::array<std::array<uint8_t, kKeyColourBytesPerProfile>, kOnBoardProfiles> key_colours{};
    uint8_t profile = 0;  // state byte 10, 0..2

    bool operator==(const KeyboardConfiguration&) const = default;
};

// Reads the whole configuration: the state block (profile, macro memory
// size), the three key maps, the macro memory, then the lighting blocks and
// key colours inside one access group. kResultDone, or the first failing
// command's result (`out` is then incomplete and must not be kept).
int ReadKeyboardConfiguration(CommandSet& commands, KeyboardConfiguration& out);

// Writes `configuration` back: the macro memory, the three key maps, bytes
// 0..34 of each lighting block and the key colours in one access group, then
// the current profile through the state block. A macro memory of another size
// than the keyboard's gives kResultBadLength and nothing is sent. Returns
// kResultDone or the first failing command's result (the rest of the group
// is still sent, and the group always closed).
int WriteKeyboardConfiguration(CommandSet& commands, const KeyboardConfiguration& configuration);

// The keyboard as it leaves the factory, for all three profiles: every key
// map the keyboard's own default map, an empty (all zero) macro memory of
// `macro_memory_size` bytes, the default lighting blocks (bytes 35..41 taken
// from `current`, which are never written) and zero key colours. The current
// profile stays `current`'s.
KeyboardConfiguration FactoryConfiguration(const KeyMap& default_map, size_t macro_memory_size,
                                           const KeyboardConfiguration& current);

// One part of the configuration that differs between two of them.
struct ConfigurationDifference {
    enum class Part { kKeyMap, kMacros, kLighting, kKeyColours, kProfile };
    Part part;
    int profile = -1;         // 0..2 for the per-profile parts, -1 otherwise
    size_t first_offset = 0;  // of the first differing byte inside the part
    size_t bytes_differing = 0;

    bool operator==(const ConfigurationDifference&) const = default;
};

// The parts in which `a` and `b` differ, in the order of the record's fields.
// Lighting compares the written bytes 0..34 only.
std::vector<ConfigurationDifference> CompareConfigurations(const KeyboardConfiguration& a,
                                                           const KeyboardConfiguration& b);

// The name of a part in the user's language ("key map of profile 2").
std::string PartName(const TextTable& texts, ConfigurationDifference::Part part, int profile);

// "key map of profile 2, macros", or HISTORY_SAME when there is no difference.
std::string DescribeDifferences(const TextTable& texts, const std::vector<ConfigurationDifference>& differences);

// The configuration's bytes in a fixed order (key maps, lighting, key colours,
// profile, macro memory): what snapshot files store and what dedup compares.
std::vector<uint8_t> ConfigurationBytes(const KeyboardConfiguration& configuration);

}  // namespace quovex
