// The history folder (profile folder/History): snapshots of the keyboard's
// whole configuration, one file each (snapshot_file.h), named
// "snapshot-<sequence>-<content hash>.qvxsnap". Newest first by sequence
// number; at most 50 entries and 20 MB, the oldest going first; a
// configuration equal to one already kept replaces that entry instead of
// adding one. Every file is written atomically. A file that cannot be read
// is skipped with a line saying why, and left where it is.
//
// Not locked: the window and quovexctl may both save, and the sequence
// numbers and content hashes in the names keep their files apart.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/history/snapshot_file.h"

namespace quovex {

struct SnapshotEntry {
    std::filesystem::path file;
    uint32_t sequence = 0;
    int64_t time = 0;
    SnapshotReason reason = SnapshotReason::kAttach;
    uint64_t content_hash = 0;
    uintmax_t file_size = 0;
};

struct SnapshotListing {
    std::vector<SnapshotEntry> entries;  // newest first
    std::vector<std::string> problems;   // one line per skipped file
};

// FNV-1a over ConfigurationBytes: names the file, and finds candidates for dedup.
uint64_t ConfigurationHash(const KeyboardConfiguration& configuration);

class SnapshotStore {
public:
    static constexpr size_t kMaxEntries = 50;
    static constexpr uintmax_t kMaxBytes = 20u * 1024u * 1024u;
    static constexpr std::string_view kFolderName = "History";

    explicit SnapshotStore(std::filesystem::path folder, size_t max_entries = kMaxEntries,
                           uintmax_t max_bytes = kMaxBytes);

    const std::filesystem::path& Folder() const { return folder_; }

    // Keeps `configuration` as the newest snapshot, then prunes. False, with
    // one line in `error`, when the folder or the file cannot be written.
    bool Save(const KeyboardConfiguration& configuration, SnapshotReason reason, int64_t time, std::string* error);

    SnapshotListing List() const;
    std::optional<Snapshot> Load(const SnapshotEntry& entry, std::string* error) const;

private:
    void Prune(std::vector<SnapshotEntry> entries) const;

    std::filesystem::path folder_;
    size_t max_entries_;
    uintmax_t max_bytes_;
};

}  // namespace quovex
