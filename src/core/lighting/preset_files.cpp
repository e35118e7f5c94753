/*
 * Builds the paths of the preset files and lxkb.ini, seeds the preset files once from the skin
 * folder, and reads and writes presets through one CIniFile per on-board profile. The constructor
 * opens the settings file and the files of profiles 0..2 at once. Each accessor first resolves its
 * profile to a file (null outside 0..2) and checks the preset number, so out-of-range arguments
 * return defaults or false before any file access. Preset data lives in sections "Mode" plus the
 * preset number, names in "MODENAME" and the chosen preset in "PRESENTMODE".
 */
#include "core/lighting/preset_files.h"

#include <system_error>
#include <vector>

#include "core/base/atomic_file.h"
#include "core/base/unicode.h"

namespace quovex {
namespace {

constexpr std::string_view kPresetFilePrefix = "UserDengColor_";
constexpr std::string_view kPresetFileExtension = ".userd";
constexpr std::string_view kSettingsFileName = "lxkb.ini";

constexpr std::string_view kPresentModeSection = "PRESENTMODE";
constexpr std::string_view kPresentModeKey = "mode";
constexpr std::string_view kNamesSection = "MODENAME";
constexpr std::string_view kDefaultName = "0";
constexpr std::string_view kToolKey = "tool";
constexpr std::string_view kBaseColourKey = "jcolor";
constexpr std::string_view kPaintColourKey = "color";

constexpr std::string_view kSettingsSection = "KEYCOLOR";
constexpr std::string_view kLightingViewKey = "DengCheck";
constexpr std::string_view kSeededKey = "usermodeCheck";

// Preset files are a few dozen kilobytes; anything far larger is not one.
constexpr uint64_t kMaxPresetFileBytes = 16 * 1024 * 1024;

// Example: preset 4 is stored in section "Mode4".
std::string PresetSection(int preset) { return "Mode" + std::to_string(preset); }

// Only an integer 1 counts as set. A missing key or any other value, such as 2, reads as off.
bool ReadsAsOne(const CIniFile& file, std::string_view key) { return file.GetInt(kSettingsSection, key, 0) == 1; }

// A missing path, a path that is not a regular file and a zero-byte file all count as empty, so
// seeding writes over them.
bool HoldsSomething(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0;
}

}  // namespace

// Example: number 2 in folder F gives F/UserDengColor_2.userd.
std::filesystem::path PresetFilePath(const std::filesystem::path& profile_folder, int number) {
    return profile_folder /
           (std::string(kPresetFilePrefix) + std::to_string(number) + std::string(kPresetFileExtension));
}

std::filesystem::path FactoryPresetFilePath(const std::filesystem::path& skin_folder) {
    return PresetFilePath(skin_folder, kPristinePresetFileNumber);
}

std::filesystem::path LightingSettingsPath(const std::filesystem::path& profile_folder) {
    return profile_folder / kSettingsFileName;
}

bool SeedColourPresets(const std::filesystem::path& profile_folder, const std::filesystem::path& skin_folder) {
    CIniFile settings(LightingSettingsPath(profile_folder));
    // Already seeded: nothing is copied, and true is returned without checking that the files
    // still exist.
    if (ReadsAsOne(settings, kSeededKey)) return true;

    std::error_code error;
    // An existing folder is not an error. Only a real failure stops seeding before any copy is
    // made.
    std::filesystem::create_directories(profile_folder, error);
    if (error) return false;

    // A factory file that cannot be read becomes an empty buffer, so the loop still writes
    // zero-byte preset files.
    const std::vector<uint8_t> factory =
        ReadWholeFile(FactoryPresetFilePath(skin_folder), kMaxPresetFileBytes).value_or(std::vector<uint8_t>{});
    bool written = true;
    // Runs over 0..3, the three profile files and the pristine copy. The pristine file is always
    // rewritten, while a profile file that already has bytes is skipped.
    for (int number = 0; number <= kPristinePresetFileNumber; ++number) {
        const auto path = PresetFilePath(profile_folder, number);
        if (number != kPristinePresetFileNumber && HoldsSomething(path)) continue;
        // The write call comes before the && so that every file is still attempted after an
        // earlier failure.
        written = WriteFileAtomically(path, factory) && written;
    }
    // The marker is written last and only when all copies succeeded, so a partial seed is retried
    // at the next start.
    return written && settings.WriteString(kSettingsSection, kSeededKey, "1");
}

PresetFiles::PresetFiles(std::filesystem::path profile_folder)
    : profile_folder_(std::move(profile_folder)), settings_(LightingSettingsPath(profile_folder_)) {
    // One file object per profile 0..2. kLightingProfiles sizes the array, so PresetFile's bound
    // check matches it.
    for (int profile = 0; profile < kLightingProfiles; ++profile) {
        preset_files_[profile] = std::make_unique<CIniFile>(PresetFilePath(profile_folder_, profile));
    }
}

CIniFile* PresetFiles::PresetFile(int profile) const {
    return profile >= 0 && profile < kLightingProfiles ? preset_files_[profile].get() : nullptr;
}

int PresetFiles::ReadPresentMode(int profile) const {
    const CIniFile* file = PresetFile(profile);
    const int preset = file != nullptr ? file->GetInt(kPresentModeSection, kPresentModeKey, 0) : 0;
    // A stored preset outside 0..9, such as 12, reads as preset 0, the same as a missing file or
    // key.
    return ValidPreset(preset) ? preset : 0;
}

bool PresetFiles::WritePresentMode(int profile, int preset) {
    CIniFile* file = PresetFile(profile);
    return file != nullptr && ValidPreset(preset) &&
           file->WriteString(kPresentModeSection, kPresentModeKey, std::to_string(preset));
}

std::string PresetFiles::ReadPresetName(int profile, int preset) const {
    const CIniFile* file = PresetFile(profile);
    if (file == nullptr || !ValidPreset(preset)) return std::string(kDefaultName);
    // A missing key, an invalid preset or a profile outside 0..2 all read as the default name "0".
    return file->GetString(kNamesSection, std::to_string(preset), kDefaultName, kPresetNameMaxCharacters);
}

bool PresetFiles::WritePresetName(int profile, int preset, std::string_view name) {
    CIniFile* file = PresetFile(profile);
    return file != nullptr && ValidPreset(preset) &&
           file->WriteString(kNamesSection, std::to_string(preset), CutUtf8(name, kPresetNameMaxCharacters));
}

PresetTools PresetFiles::ReadPresetTools(int profile, int preset) const {
    PresetTools tools;
    const CIniFile* file = PresetFile(profile);
    if (file == nullptr || !ValidPreset(preset)) return tools;
    const std::string section = PresetSection(preset);
    const int tool = file->GetInt(section, kToolKey, kToolPaintColour);
    // Any stored tool other than 1 reads as the paint tool: 5 reads as 0.
    tools.tool = tool == kToolBaseColour ? kToolBaseColour : kToolPaintColour;
    // Each component falls back on its own: "10,x,30" reads red 10, the default green and blue 30.
    tools.base_colour = ParseColourValue(file->GetString(section, kBaseColourKey, ""), kDefaultToolColour);
    tools.paint_colour = ParseColourValue(file->GetString(section, kPaintColourKey, ""), kDefaultToolColour);
    return tools;
}

bool PresetFiles::WritePresetTools(int profile, int preset, const PresetTools& tools) {
    CIniFile* file = PresetFile(profile);
    if (file == nullptr || !ValidPreset(preset)) return false;
    const std::string tool = std::to_string(tools.tool);
    const std::string base = FormatColourValue(tools.base_colour);
    const std::string paint = FormatColourValue(tools.paint_colour);
    // All three keys go to a single WriteStrings call, so the section is rewritten once.
    const CIniFile::KeyValue values[] = {{kToolKey, tool}, {kBaseColourKey, base}, {kPaintColourKey, paint}};
    return file->WriteStrings(PresetSection(preset), values);
}

KeyColour PresetFiles::ReadKeyColour(int profile, int preset, int slot) const {
    const CIniFile* file = PresetFile(profile);
    if (file == nullptr || !ValidPreset(preset)) return kDefaultKeyColour;
    // The key is the slot number in decimal. A missing or unparsable value falls back field by
    // field to kDefaultKeyColour.
    return ParseKeyColourValue(file->GetString(PresetSection(preset), std::to_string(slot), ""), kDefaultKeyColour);
}

bool PresetFiles::WriteKeyColour(int profile, int preset, int slot, const KeyColour& key_colour) {
    // A single key becomes a one-element span, so both paths share the same checks and the same
    // write.
    const SlotColour key{slot, key_colour};
    return WriteKeyColours(profile, preset, {&key, 1});
}

bool PresetFiles::WriteKeyColours(int profile, int preset, std::span<const SlotColour> keys) {
    CIniFile* file = PresetFile(profile);
    if (file == nullptr || !ValidPreset(preset)) return false;
    // Valid arguments with no keys succeed without writing anything.
    if (keys.empty()) return true;
    std::vector<std::string> texts;  // keys and values, kept alive for the write
    texts.reserve(keys.size() * 2);
    for (const SlotColour& key : keys) {
        texts.push_back(std::to_string(key.slot));
        texts.push_back(FormatKeyColourValue(key.key_colour));
    }
    std::vector<CIniFile::KeyValue> values;
    values.reserve(keys.size());
    // Even entries of texts are slot keys and odd ones are their values. With 3 keys, texts holds
    // 6 strings and values holds 3 pairs.
    for (size_t i = 0; i < texts.size(); i += 2) values.push_back({texts[i], texts[i + 1]});
    return file->WriteStrings(PresetSection(preset), values);
}

bool PresetFiles::RestoreProfilePresets(int profile) {
    // The profile range is checked first, so no file outside profiles 0..2 is overwritten.
    if (PresetFile(profile) == nullptr) return false;
    const auto pristine =
        ReadWholeFile(PresetFilePath(profile_folder_, kPristinePresetFileNumber), kMaxPresetFileBytes);
    return pristine.has_value() && WriteFileAtomically(PresetFilePath(profile_folder_, profile), *pristine);
}

// Reads "DengCheck". Only the value 1 means the lighting view is on.
bool PresetFiles::ReadLightingView() const { return ReadsAsOne(settings_, kLightingViewKey); }

bool PresetFiles::WriteLightingView(bool on) {
    return settings_.WriteString(kSettingsSection, kLightingViewKey, on ? "1" : "0");
}

}  // namespace quovex
