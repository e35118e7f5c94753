// One snapshot file of the history folder: a keyboard configuration with the
// time it was taken and why. Binary, little-endian:
//
//   offset size  field
//   0      8     magic "QVXSNAP" followed by 0x1A
//   8      2     format version, 1
//   10     2     header size, 32
//   12     4     payload size in bytes
//   16     8     time taken, seconds since 1970-01-01 UTC (signed)
//   24     4     sequence number: larger is newer
//   28     1     reason (SnapshotReason)
//   29     3     reserved, 0
//   32     ...   payload: ConfigurationBytes (key maps 1134, lighting 126,
//                key colours 1296, profile 1, then the macro memory)
//   end    4     CRC-32 (IEEE) of every byte before it
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/history/keyboard_configuration.h"

namespace quovex {

enum class SnapshotReason : uint8_t {
    kAttach = 1,        // the keyboard was attached
    kApply = 2,         // before Apply (the window's, quovexctl apply, an import)
    kRestore = 3,       // before a snapshot was restored
    kFactoryReset = 4,  // before the factory reset
    kLighting = 5,      // before a lighting change
    kKeyColours = 6,    // before key colours were sent
};

struct Snapshot {
    KeyboardConfiguration configuration;
    int64_t time = 0;  // seconds since 1970-01-01 UTC
    uint32_t sequence = 0;
    SnapshotReason reason = SnapshotReason::kAttach;
};

inline constexpr uint16_t kSnapshotFormatVersion = 1;

std::vector<uint8_t> EncodeSnapshot(const Snapshot& snapshot);
// nullopt, with one line in `error`, for a file that is not a snapshot, of
// another version, cut short, or whose checksum does not match.
std::optional<Snapshot> DecodeSnapshot(std::span<const uint8_t> bytes, std::string* error);

uint32_t Crc32(std::span<const uint8_t> bytes);

// The reason's text key (HISTORY_REASON_n).
std::string SnapshotReasonKey(SnapshotReason reason);

}  // namespace quovex
