/*
 * Takes a file's inode, size and modification time from stat; an empty path or a failed stat gives
 * the default signature, whose inode is 0.
 */
#include "core/base/file_signature.h"

#include <sys/stat.h>

namespace quovex {

FileSignature FileSignatureOf(const std::filesystem::path& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
    // The modification time becomes one nanosecond count: 5 s and 20 ns give 5000000020.
    return {static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace quovex
