/*
 * Turns a snapshot into file bytes and back. EncodeSnapshot places ConfigurationBytes between a
 * 32-byte header and a trailing CRC-32. DecodeSnapshot checks the magic, version, sizes, checksum
 * and reason in that order, then slices the payload back into the configuration's arrays. Put and
 * Get read and write little-endian integers of up to eight bytes at a given offset.
 */
#include "core/history/snapshot_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace quovex {
namespace {

constexpr std::array<uint8_t, 8> kMagic = {'Q', 'V', 'X', 'S', 'N', 'A', 'P', 0x1A};
constexpr size_t kHeaderSize = 32;
constexpr size_t kCrcSize = 4;
// Key maps, lighting blocks, key colours and the profile byte; the macro
// memory follows.
constexpr size_t kFixedPayload = kOnBoardProfiles * kKeyMapSize + kLightingProfiles * kLightingBlockSize +
                                 kOnBoardProfiles * kKeyColourBytesPerProfile + 1;
// State byte 11 counts the macro memory in 128-byte units.
constexpr size_t kLargestMacroMemory = 255 * 128;

void Put(std::vector<uint8_t>& out, size_t offset, uint64_t value, size_t bytes) {
    // Least significant byte first: Put(out, 8, 1, 2) writes 01 00. There is no bounds check, so
    // offset + bytes must fit in `out`.
    for (size_t i = 0; i < bytes; ++i) out[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t Get(std::span<const uint8_t> in, size_t offset, size_t bytes) {
    uint64_t value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= uint64_t{in[offset + i]} << (8 * i);
    return value;
}

// Accepts the enum's values 1 to 6 as one span, which holds only while the reasons are numbered
// without gaps.
bool KnownReason(uint8_t reason) {
    return reason >= static_cast<uint8_t>(SnapshotReason::kAttach) &&
           reason <= static_cast<uint8_t>(SnapshotReason::kKeyColours);
}

std::optional<Snapshot> Fail(std::string* error, std::string line) {
    if (error != nullptr) *error = std::move(line);
    return std::nullopt;
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    // Built once, on the first call, as a function-local static.
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t value = i;
            // Uses the reflected IEEE polynomial; each entry is the CRC step for one byte value.
            for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
            entries[i] = value;
        }
        return entries;
    }();
    // Starting from all ones and inverting at the end gives the standard CRC-32.
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t byte : bytes) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::vector<uint8_t> EncodeSnapshot(const Snapshot& snapshot) {
    const std::vector<uint8_t> payload = ConfigurationBytes(snapshot.configuration);
    // Zero-filled, so the reserved bytes 29 to 31 stay 0.
    std::vector<uint8_t> out(kHeaderSize + payload.size() + kCrcSize, 0);
    std::copy(kMagic.begin(), kMagic.end(), out.begin());
    Put(out, 8, kSnapshotFormatVersion, 2);
    Put(out, 10, kHeaderSize, 2);
    Put(out, 12, payload.size(), 4);
    Put(out, 16, static_cast<uint64_t>(snapshot.time), 8);
    Put(out, 24, snapshot.sequence, 4);
    out[28] = static_cast<uint8_t>(snapshot.reason);
    std::copy(payload.begin(), payload.end(), out.begin() + kHeaderSize);
    const size_t crc_offset = out.size() - kCrcSize;
    // The checksum covers the header and payload but not its own four bytes.
    Put(out, crc_offset, Crc32(std::span<const uint8_t>(out.data(), crc_offset)), 4);
    return out;
}

std::optional<Snapshot> DecodeSnapshot(std::span<const uint8_t> bytes, std::string* error) {
    // The length is tested first so that std::equal never reads past a short input.
    if (bytes.size() < kHeaderSize + kCrcSize || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return Fail(error, "it is not a snapshot file");
    const uint64_t version = Get(bytes, 8, 2);
    if (version != kSnapshotFormatVersion)
        return Fail(error, "it has format version " + std::to_string(version) + ", this program reads version 1");
    const uint64_t payload_size = Get(bytes, 12, 4);
    // payload_size >= kFixedPayload is tested before the subtraction so it cannot wrap. The exact
    // total is required, so trailing or missing bytes are both rejected.
    if (Get(bytes, 10, 2) != kHeaderSize || payload_size < kFixedPayload ||
        payload_size - kFixedPayload > kLargestMacroMemory || bytes.size() != kHeaderSize + payload_size + kCrcSize)
        return Fail(error, "its size does not match its header (cut short or damaged)");
    const size_t crc_offset = bytes.size() - kCrcSize;
    if (Crc32(bytes.first(crc_offset)) != Get(bytes, crc_offset, 4))
        return Fail(error, "its checksum does not match (the file is damaged)");
    if (!KnownReason(bytes[28])) return Fail(error, "it names an unknown reason " + std::to_string(bytes[28]));

    Snapshot snapshot;
    snapshot.time = static_cast<int64_t>(Get(bytes, 16, 8));
    snapshot.sequence = static_cast<uint32_t>(Get(bytes, 24, 4));
    snapshot.reason = static_cast<SnapshotReason>(bytes[28]);
    KeyboardConfiguration& configuration = snapshot.configuration;
    size_t at = kHeaderSize;
    // The size check has already required kFixedPayload bytes, which the key maps, lighting
    // blocks, key colours and profile byte take in this order, so take does no bounds checks of
    // its own.
    const auto take = [&](std::span<uint8_t> into) {
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), into.size(), into.begin());
        at += into.size();
    };
    for (auto& map : configuration.key_maps) take(map);
    for (auto& block : configuration.lighting) take(block);
    for (auto& colours : configuration.key_colours) take(colours);
    configuration.profile = bytes[at++];
    // The profile is zero-based in the file; the message shows it one-based.
    if (configuration.profile >= kOnBoardProfiles)
        return Fail(error, "it names profile " + std::to_string(configuration.profile + 1) + ", not 1 to 3");
    // Whatever lies between the profile byte and the CRC is macro memory, and it may be empty.
    configuration.macro_memory.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(crc_offset));
    return snapshot;
}

std::string SnapshotReasonKey(SnapshotReason reason) {
    // Built from the numeric value: kLighting gives "HISTORY_REASON_5".
    return "HISTORY_REASON_" + std::to_string(static_cast<int>(reason));
}

}  // namespace quovex
