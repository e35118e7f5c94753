/*
 * Moves the keyboard's whole configuration between the keyboard and a KeyboardConfiguration record
 * through CommandSet, and compares or serialises such records. Both reading and writing start with
 * the state block: its macro memory size decides how many macro bytes are read or accepted.
 * Reading stops at the first failing command. Writing sends every command of its group and keeps
 * the first failure through FirstFailure. A macro memory of the wrong size, or a bad profile,
 * rejects a record before anything is sent. CompareConfigurations and ConfigurationBytes each walk
 * the record's fields in their own fixed order, so a new field must be added to both.
 */
#include "core/history/keyboard_configuration.h"

#include <algorithm>

#include "core/base/text_format.h"
#include "core/base/text_table.h"
#include "core/device/access_group.h"
#include "core/device/state_block.h"

namespace quovex {
namespace {

// Keeps the first failure of a sequence of commands that all run.
class FirstFailure {
public:
    // Only the first result other than done is kept, and later failures never overwrite it. For
    // example, Take(-2) followed by Take(-1) leaves -2.
    void Take(int result) {
        if (result_ == kResultDone && result != kResultDone) result_ = result;
    }
    int Result() const { return result_; }

private:
    int result_ = kResultDone;
};

uint16_t KeyColourReportAddress(int profile, int report) {
    // Each report covers kSlotsPerKeyColourReport slots, so report n starts at slot n times that
    // count within the profile.
    return KeyColourAddress(profile, report * kSlotsPerKeyColourReport);
}

void AddDifference(std::vector<ConfigurationDifference>& out, ConfigurationDifference::Part part, int profile,
                   std::span<const uint8_t> a, std::span<const uint8_t> b) {
    ConfigurationDifference difference{part, profile};
    const size_t common = std::min(a.size(), b.size());
    bool found = false;
    // Counts each differing byte within the shared length and records the first offset. For
    // example, with a = {1,2,3} and b = {1,9,3,4}, byte 1 differs and the extra byte adds 1,
    // giving first_offset 1 and bytes_differing 2.
    for (size_t i = 0; i < common; ++i) {
        if (a[i] == b[i]) continue;
        if (!found) difference.first_offset = i;
        found = true;
        ++difference.bytes_differing;
    }
    if (a.size() != b.size()) {
        // When all shared bytes match, the difference begins where the shorter part ends.
        if (!found) difference.first_offset = common;
        found = true;
        difference.bytes_differing += std::max(a.size(), b.size()) - common;
    }
    // Parts that are equal add nothing, so the result lists only parts that differ.
    if (found) out.push_back(difference);
}

}  // namespace

int ReadKeyboardConfiguration(CommandSet& commands, KeyboardConfiguration& out) {
    StateBlock state{};
    if (const int read = commands.ReadState(state); read != kResultDone) return read;
    // The raw byte is stored without CurrentProfileOf's range check. A later write of this record
    // therefore rejects an out-of-range value with kResultBadProfile.
    out.profile = state[kStateCurrentProfileOffset];
    for (int profile = 0; profile < kOnBoardProfiles; ++profile) {
        const int read = commands.ReadKeyMap(static_cast<unsigned>(profile), out.key_maps[profile]);
        if (read != kResultDone) return read;
    }
    // The buffer size comes from the state block: a size byte of 4 gives 4 × kMacroMemoryUnit zero
    // bytes, which are handed to ReadMacros.
    out.macro_memory.assign(MacroMemorySizeOf(state), 0);
    if (const int read = commands.ReadMacros(out.macro_memory); read != kResultDone) return read;

    // Lighting and key colours are read inside an access group, as every
    // other read of these memories is.
    FirstFailure failure;
    {
        // The group is scoped to this block, so it ends before the result is returned, even after
        // a failed read.
        AccessGroup group(commands);
        // These loop conditions stop further reads after the first failure, unlike the write path.
        for (int profile = 0; profile < kLightingProfiles && failure.Result() == kResultDone; ++profile) {
            LightingChunk chunk{};
            // A full kChunkSize chunk is read, but only its first kLightingBlockSize bytes go into
            // the record.
            failure.Take(commands.ReadLighting(kChunkSize, LightingAddress(profile, 0), chunk));
            std::copy_n(chunk.begin(), kLightingBlockSize, out.lighting[profile].begin());
        }
        for (int profile = 0; profile < kOnBoardProfiles && failure.Result() == kResultDone; ++profile) {
            for (int report = 0; report < kKeyColourReports && failure.Result() == kResultDone; ++report) {
                // Report n fills a window of kKeyColourReportBytes starting at n times that
                // length; with 54-byte reports, report 2 starts at byte 108.
                const std::span<uint8_t> bytes(out.key_colours[profile].data() + report * kKeyColourReportBytes,
                                               kKeyColourReportBytes);
                failure.Take(commands.ReadKeyColours(KeyColourReportAddress(profile, report), bytes));
            }
        }
    }
    return failure.Result();
}

int WriteKeyboardConfiguration(CommandSet& commands, const KeyboardConfiguration& configuration) {
    StateBlock state{};
    if (const int read = commands.ReadState(state); read != kResultDone) return read;
    // A record taken from a keyboard with a different macro memory size is refused here, before
    // anything is sent.
    if (configuration.macro_memory.size() != MacroMemorySizeOf(state)) return kResultBadLength;
    // profile is unsigned, so only the upper bound needs a check.
    if (configuration.profile >= kOnBoardProfiles) return kResultBadProfile;

    FirstFailure failure;
    {
        // Every command in the group is sent even after one fails, so the keyboard can end up
        // partly written. The result reports the first failure.
        AccessGroup group(commands);
        failure.Take(commands.WriteMacros(configuration.macro_memory));
        for (int profile = 0; profile < kOnBoardProfiles; ++profile) {
            failure.Take(commands.WriteKeyMap(static_cast<unsigned>(profile), configuration.key_maps[profile]));
        }
        for (int profile = 0; profile < kLightingProfiles; ++profile) {
            // Only the first kLightingBytesWritten bytes of each block are sent, so the later
            // bytes stay as the keyboard had them.
            failure.Take(commands.WriteLighting(
                LightingAddress(profile, 0),
                std::span<const uint8_t>(configuration.lighting[profile].data(), kLightingBytesWritten)));
        }
        for (int profile = 0; profile < kOnBoardProfiles; ++profile) {
            for (int report = 0; report < kKeyColourReports; ++report) {
                failure.Take(commands.WriteKeyColours(
                    KeyColourReportAddress(profile, report),
                    std::span<const uint8_t>(configuration.key_colours[profile].data() + report * kKeyColourReportBytes,
                                             kKeyColourReportBytes)));
            }
        }
    }
    // The state block goes back with every byte as read but the profile.
    state[kStateCurrentProfileOffset] = configuration.profile;
    // The state write runs outside the group and is sent even if a group command failed. Its own
    // failure counts only when nothing failed before it.
    failure.Take(commands.WriteState(state));
    return failure.Result();
}

KeyboardConfiguration FactoryConfiguration(const KeyMap& default_map, size_t macro_memory_size,
                                           const KeyboardConfiguration& current) {
    KeyboardConfiguration factory;
    factory.key_maps.fill(default_map);
    factory.macro_memory.assign(macro_memory_size, 0);
    // The current blocks are copied first so that bytes past the default block keep their read
    // values. The default block then overwrites the leading bytes.
    factory.lighting = current.lighting;
    for (auto& block : factory.lighting)
        std::copy(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end(), block.begin());
    // Key colours keep the zeros of the record's initialiser; only the profile is taken from
    // `current`.
    factory.profile = current.profile;
    return factory;
}

std::vector<ConfigurationDifference> CompareConfigurations(const KeyboardConfiguration& a,
                                                           const KeyboardConfiguration& b) {
    using Part = ConfigurationDifference::Part;
    std::vector<ConfigurationDifference> out;
    for (int profile = 0; profile < kOnBoardProfiles; ++profile)
        AddDifference(out, Part::kKeyMap, profile, a.key_maps[profile], b.key_maps[profile]);
    AddDifference(out, Part::kMacros, -1, a.macro_memory, b.macro_memory);
    for (int profile = 0; profile < kLightingProfiles; ++profile) {
        AddDifference(out, Part::kLighting, profile,
                      std::span<const uint8_t>(a.lighting[profile].data(), kLightingBytesWritten),
                      std::span<const uint8_t>(b.lighting[profile].data(), kLightingBytesWritten));
    }
    for (int profile = 0; profile < kOnBoardProfiles; ++profile)
        AddDifference(out, Part::kKeyColours, profile, a.key_colours[profile], b.key_colours[profile]);
    // The profile byte is wrapped in one-byte arrays so AddDifference can compare it like any
    // other part. Macros and profile use -1 because they are not per-profile.
    const uint8_t profile_a[] = {a.profile};
    const uint8_t profile_b[] = {b.profile};
    AddDifference(out, Part::kProfile, -1, profile_a, profile_b);
    return out;
}

std::string PartName(const TextTable& texts, ConfigurationDifference::Part part, int profile) {
    using Part = ConfigurationDifference::Part;
    // Profiles are shown counting from 1, so record profile 1 reads as "profile 2". The -1 of
    // macros and profile would show as 0, but their texts take no argument.
    const TextArgument shown_profile = int64_t{profile + 1};
    switch (part) {
        case Part::kKeyMap: return FormatText(texts.Text("HISTORY_PART_KEY_MAP"), shown_profile);
        case Part::kMacros: return texts.Text("HISTORY_PART_MACROS");
        case Part::kLighting: return FormatText(texts.Text("HISTORY_PART_LIGHTING"), shown_profile);
        case Part::kKeyColours: return FormatText(texts.Text("HISTORY_PART_KEY_COLOURS"), shown_profile);
        case Part::kProfile: return texts.Text("HISTORY_PART_PROFILE");
    }
    // Reached only for a Part value outside the enumerators, which gets an empty name.
    return {};
}

std::string DescribeDifferences(const TextTable& texts, const std::vector<ConfigurationDifference>& differences) {
    if (differences.empty()) return texts.Text("HISTORY_SAME");
    std::string text;
    for (const ConfigurationDifference& difference : differences) {
        // Names are joined with ", ", with no separator before the first or after the last.
        if (!text.empty()) text += ", ";
        text += PartName(texts, difference.part, difference.profile);
    }
    return text;
}

// The macro memory, whose size varies, comes last, after the single profile byte. Whole lighting
// blocks are included here, bytes 35..41 too, unlike the comparison. Any change to this order
// changes the bytes that are stored and compared.
std::vector<uint8_t> ConfigurationBytes(const KeyboardConfiguration& configuration) {
    std::vector<uint8_t> bytes;
    for (const KeyMapBytes& map : configuration.key_maps) bytes.insert(bytes.end(), map.begin(), map.end());
    for (const auto& block : configuration.lighting) bytes.insert(bytes.end(), block.begin(), block.end());
    for (const auto& colours : configuration.key_colours) bytes.insert(bytes.end(), colours.begin(), colours.end());
    bytes.push_back(configuration.profile);
    bytes.insert(bytes.end(), configuration.macro_memory.begin(), configuration.macro_memory.end());
    return bytes;
}

}  // namespace quovex
