/*
 * Manages the history folder. Save lists the folder, numbers the new snapshot one past the newest
 * and writes it atomically. It then deletes files holding the same configuration and prunes to the
 * entry and byte limits. List decodes every file with a matching name, so each entry carries its
 * sequence, time and content hash, and it records a problem line for each file it cannot decode.
 * Each call reads the folder afresh.
 */
#include "core/history/snapshot_store.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "core/base/atomic_file.h"

namespace quovex {
namespace {

constexpr std::string_view kPrefix = "snapshot-";
constexpr std::string_view kExtension = ".qvxsnap";
// Far above any snapshot (the largest macro memory is 32640 bytes).
constexpr uint64_t kLargestFile = 1u << 20;

std::string FileName(uint32_t sequence, uint64_t hash) {
    char name[64];
    // The sequence is zero-padded to eight digits (7 becomes "00000007") and the hash is written
    // as sixteen hex digits.
    std::snprintf(name, sizeof name, "snapshot-%08u-%016llx.qvxsnap", sequence, static_cast<unsigned long long>(hash));
    return name;
}

// Only the name is checked here; a matching file that does not decode becomes a problem line in
// List.
bool IsSnapshotName(const std::string& name) { return name.starts_with(kPrefix) && name.ends_with(kExtension); }

}  // namespace

uint64_t ConfigurationHash(const KeyboardConfiguration& configuration) {
    uint64_t hash = 0xCBF29CE484222325ull;
    for (const uint8_t byte : ConfigurationBytes(configuration)) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

SnapshotStore::SnapshotStore(std::filesystem::path folder, size_t max_entries, uintmax_t max_bytes)
    : folder_(std::move(folder)), max_entries_(max_entries), max_bytes_(max_bytes) {}

SnapshotListing SnapshotStore::List() const {
    SnapshotListing listing;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder_, ec);
    // A missing folder yields an empty listing without a problem line.
    if (ec) return listing;  // no history yet
    for (const auto& item : it) {
        const std::string name = item.path().filename().string();
        if (!IsSnapshotName(name)) continue;
        const auto bytes = ReadWholeFile(item.path(), kLargestFile);
        // Kept when ReadWholeFile fails, because DecodeSnapshot then never runs to set its own
        // line.
        std::string error = "it cannot be read";
        const std::optional<Snapshot> snapshot = bytes ? DecodeSnapshot(*bytes, &error) : std::nullopt;
        if (!snapshot) {
            listing.problems.push_back("skipped the snapshot " + item.path().string() + ": " + error);
            continue;
        }
        listing.entries.push_back({item.path(), snapshot->sequence, snapshot->time, snapshot->reason,
                                   ConfigurationHash(snapshot->configuration), bytes->size()});
    }
    // Newest first by sequence. Time breaks ties, since two processes saving at once can pick the
    // same sequence number.
    std::ranges::sort(listing.entries, [](const SnapshotEntry& a, const SnapshotEntry& b) {
        if (a.sequence != b.sequence) return a.sequence > b.sequence;
        return a.time > b.time;
    });
    return listing;
}

std::optional<Snapshot> SnapshotStore::Load(const SnapshotEntry& entry, std::string* error) const {
    const auto bytes = ReadWholeFile(entry.file, kLargestFile);
    if (!bytes) {
        if (error != nullptr) *error = "cannot read " + entry.file.string();
        return std::nullopt;
    }
    std::string reason;
    auto snapshot = DecodeSnapshot(*bytes, &reason);
    if (!snapshot && error != nullptr) *error = entry.file.string() + ": " + reason;
    return snapshot;
}

bool SnapshotStore::Save(const KeyboardConfiguration& configuration, SnapshotReason reason, int64_t time,
                         std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        if (error != nullptr) *error = "cannot create the history folder " + folder_.string() + ": " + ec.message();
        return false;
    }
    SnapshotListing listing = List();
    const uint64_t hash = ConfigurationHash(configuration);
    // An empty folder starts at 1; otherwise the newest sequence plus one, so 41 leads to 42.
    Snapshot snapshot{configuration, time, 1, reason};
    if (!listing.entries.empty()) snapshot.sequence = listing.entries.front().sequence + 1;

    // The same configuration kept before is replaced by this newer entry.
    std::vector<std::filesystem::path> duplicates;
    for (const SnapshotEntry& entry : listing.entries) {
        // Equal hashes only mark candidates; the full comparison after Load keeps a hash collision
        // from deleting a different configuration.
        if (entry.content_hash != hash) continue;
        const auto kept = Load(entry, nullptr);
        if (kept && kept->configuration == configuration) duplicates.push_back(entry.file);
    }

    const std::vector<uint8_t> bytes = EncodeSnapshot(snapshot);
    const std::filesystem::path file = folder_ / FileName(snapshot.sequence, hash);
    // Duplicates are removed only after the new file is written, so a failed write leaves the
    // earlier copy in place.
    if (!WriteFileAtomically(file, bytes, error)) return false;
    // Removal errors are collected in `ec` and ignored.
    for (const auto& duplicate : duplicates) std::filesystem::remove(duplicate, ec);

    // The in-memory listing is updated instead of listing the folder again, so Prune sees the new
    // file first and no longer counts the removed duplicates.
    std::erase_if(listing.entries, [&](const SnapshotEntry& entry) {
        return std::ranges::find(duplicates, entry.file) != duplicates.end();
    });
    listing.entries.insert(listing.entries.begin(),
                           {file, snapshot.sequence, time, reason, hash, static_cast<uintmax_t>(bytes.size())});
    Prune(std::move(listing.entries));
    return true;
}

void SnapshotStore::Prune(std::vector<SnapshotEntry> entries) const {
    uintmax_t kept_bytes = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        kept_bytes += entries[i].file_size;
        // The newest entry always stays.
        const bool keep = i == 0 || (i < max_entries_ && kept_bytes <= max_bytes_);
        if (keep) continue;
        std::error_code ec;
        std::filesystem::remove(entries[i].file, ec);
    }
}

}  // namespace quovex
