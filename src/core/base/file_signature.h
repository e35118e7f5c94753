// A file's identity as a watcher compares it: an atomic save makes a new file,
// so its inode, size and modification time tell whether someone saved it since.
#pragma once

#include <cstdint>
#include <filesystem>

namespace quovex {

struct FileSignature {
    uint64_t inode = 0;  // 0: the file is missing or cannot be looked at
    int64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const FileSignature&) const = default;
};

FileSignature FileSignatureOf(const std::filesystem::path& path);

}  // namespace quovex
