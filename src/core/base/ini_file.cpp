/*
 * Wraps one INI path around an IniDocument cache and a stat stamp, both guarded by mutex_, and
 * every public method takes that lock. A read reloads the file when the stamp differs from the one
 * taken at the last load. A write always reloads first, edits a copy, writes the copy atomically
 * and adopts it only after the write succeeds. The cache members are mutable so that const readers
 * can reload.
 */
#include "core/base/ini_file.h"

#include <sys/stat.h>

#include "core/base/atomic_file.h"
#include "core/base/decimal_text.h"
#include "core/base/unicode.h"

namespace quovex {

namespace {

// INI files of the program are a few kilobytes; anything far larger is not one.
constexpr uint64_t kMaxIniFileBytes = 16 * 1024 * 1024;

}  // namespace

CIniFile::CIniFile(std::filesystem::path path) : path_(std::move(path)) {}

CIniFile::FileStamp CIniFile::CurrentStamp() const {
    FileStamp stamp;
    struct stat status {};
    // A missing path or a non-regular file gives a stamp with exists false. Two such stamps
    // compare equal, so a missing file is not reloaded on every read.
    if (::stat(path_.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return stamp;
    stamp.exists = true;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.changed_seconds = status.st_ctim.tv_sec;
    stamp.changed_nanoseconds = status.st_ctim.tv_nsec;
    stamp.modified_seconds = status.st_mtim.tv_sec;
    stamp.modified_nanoseconds = status.st_mtim.tv_nsec;
    return stamp;
}

bool CIniFile::ReloadLocked() const {
    stamp_ = CurrentStamp();
    // A missing file loads as an empty document and counts as success. A file that exists but
    // cannot be read or is too large also loads empty, but returns false.
    const auto bytes = stamp_.exists ? ReadWholeFile(path_, kMaxIniFileBytes) : std::nullopt;
    document_ = bytes ? IniDocument::Parse(*bytes) : IniDocument{};
    loaded_ = true;
    return bytes.has_value() || !stamp_.exists;
}

void CIniFile::RefreshLocked() const {
    // Reloads on first use, or when any stamp field (inode, size, change or modification time)
    // differs.
    if (!loaded_ || CurrentStamp() != stamp_) ReloadLocked();
}

std::string CIniFile::GetString(std::string_view section, std::string_view key, std::string_view default_value,
                                size_t max_characters) const {
    std::lock_guard lock(mutex_);
    RefreshLocked();
    if (auto value = document_.Find(section, key)) return CutUtf8(*value, max_characters);
    // The default is sanitized and cut the same way as a stored value.
    return CutUtf8(SanitizeUtf8(default_value), max_characters);
}

int CIniFile::GetInt(std::string_view section, std::string_view key, int default_value) const {
    std::lock_guard lock(mutex_);
    RefreshLocked();
    if (auto value = document_.Find(section, key)) return ReadLeadingDecimal(*value);
    return default_value;
}

bool CIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const KeyValue values[] = {{key, value}};
    return WriteStrings(section, values);
}

bool CIniFile::WriteStrings(std::string_view section, std::span<const KeyValue> values) {
    std::lock_guard lock(mutex_);
    return WriteLocked(section, values, false);
}

bool CIniFile::ReplaceSection(std::string_view section, std::span<const KeyValue> values) {
    std::lock_guard lock(mutex_);
    return WriteLocked(section, values, true);
}

bool CIniFile::WriteLocked(std::string_view section, std::span<const KeyValue> values, bool replace_section) {
    // Start from what is on disk now, so that no other writer's change is lost;
    // a file that exists but cannot be read is never replaced by a near-empty one.
    if (!ReloadLocked()) return false;
    IniDocument edited = document_;
    if (replace_section) edited.RemoveKeys(section);
    for (const KeyValue& entry : values) {
        // If one key is refused, the function returns before any write and the edited copy is
        // dropped, so neither the file nor document_ changes.
        if (!edited.Set(section, entry.key, SanitizeUtf8(entry.value))) return false;
    }
    if (!WriteFileAtomically(path_, edited.Serialize())) return false;
    document_ = std::move(edited);
    // The stamp is taken after the write, so the next read does not reload this process's own
    // write.
    stamp_ = CurrentStamp();
    return true;
}

}  // namespace quovex
