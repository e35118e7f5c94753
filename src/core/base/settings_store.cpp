/*
 * Reads and writes the per-user settings through one CIniFile. Every value is a string in section
 * "PROFILES", and numbers are parsed from the stored text by ReadLeadingDecimal. Each write first
 * goes through EnsureFolder, which makes the file's folder if needed. Writers of on/off values
 * store only "0" or "1" and return the number they chose.
 */
#include "core/base/settings_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <limits>
#include <system_error>

#include "core/base/decimal_text.h"

namespace quovex {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {}

// An absent "Flip" is read as "0".
int SettingsStore::ReadFlip() const { return ReadLeadingDecimal(ReadValue(kFlipValue, "0")); }

int SettingsStore::WriteFlip(int value) { return WriteZeroOrOne(kFlipValue, value); }

int SettingsStore::ReadRecordDelay(std::string_view value_name) const {
    return ReadLeadingDecimal(ReadValue(value_name, "0"));
}

int SettingsStore::WriteRecordDelay(std::string_view value_name, int value) {
    return WriteZeroOrOne(value_name, value);
}

bool SettingsStore::WriteProfileListEntry(int row, std::string_view profile_file) {
    // Row r is stored under number r + 1, so the largest int is refused because r + 1 would
    // overflow. Row 0 goes to "PROFILE01".
    if (row < 0 || row == std::numeric_limits<int>::max()) return false;
    return WriteValue(ProfileListValueName(row + 1), profile_file);
}

bool SettingsStore::WriteProfileListCount(int count) {
    if (count < 0) return false;
    // The count takes number 0, "PROFILE00", below the name of every row.
    return WriteValue(ProfileListValueName(0), std::to_string(count));
}

// The default "1" keeps verification on until a value reading as 0 is stored.
bool SettingsStore::ReadVerifyWrites() const { return ReadLeadingDecimal(ReadValue(kVerifyWritesValue, "1")) != 0; }

bool SettingsStore::WriteVerifyWrites(bool on) { return WriteValue(kVerifyWritesValue, on ? "1" : "0"); }

std::string SettingsStore::ReadValue(std::string_view name, std::string_view default_value) const {
    return file_.GetString(kSettingsSection, name, default_value);
}

int SettingsStore::WriteZeroOrOne(std::string_view name, int value) {
    // Only exactly 1 is stored as "1": 1 gives "1" and returns 1, while 5 or -1 gives "0" and
    // returns 0.
    const int stored = value == 1 ? 1 : 0;
    WriteValue(name, stored == 1 ? "1" : "0");
    return stored;
}

std::string SettingsStore::ReadSectionValue(std::string_view section, std::string_view name,
                                            std::string_view default_value) const {
    return file_.GetString(section, name, default_value);
}

bool SettingsStore::ReplaceSection(std::string_view section, std::span<const CIniFile::KeyValue> values) {
    return EnsureFolder() && file_.ReplaceSection(section, values);
}

bool SettingsStore::WriteValue(std::string_view name, std::string_view value) {
    return EnsureFolder() && file_.WriteString(kSettingsSection, name, value);
}

bool SettingsStore::EnsureFolder() {
    const std::filesystem::path folder = file_.Path().parent_path();
    // A file path with no folder part has nothing to create, and every write is then refused.
    if (folder.empty()) return false;
    std::error_code ec;
    // Parents are made by create_directories with default permissions. Only the last folder is
    // made by mkdir with mode 0700, less the umask.
    if (!std::filesystem::is_directory(folder, ec)) {
        // Settings are the user's own: the folders made for them are user-only.
        std::filesystem::create_directories(folder.parent_path(), ec);
        // If mkdir fails because the folder now exists, for instance when another process made it
        // first, the is_directory recheck still lets the write go on.
        if (::mkdir(folder.c_str(), 0700) != 0 && !std::filesystem::is_directory(folder, ec)) return false;
    }
    return true;
}

std::string ProfileListValueName(int number) {
    char digits[16];
    // "%02d" pads to at least two digits but allows more: 7 gives "PROFILE07" and 123 gives
    // "PROFILE123". Sixteen bytes hold any int.
    std::snprintf(digits, sizeof digits, "%02d", number);
    return std::string(kProfileListValuePrefix) + digits;
}

}  // namespace quovex
