/*
 * Reads a skin's layout keys through one CIniFile and supplies each key's fallback value. For
 * language-dependent keys it first maps the language number to a section name. A language with no
 * section yields no value rather than a default, so callers can tell an unsupported language apart
 * from a missing key.
 */
#include "core/skin/skin_layout.h"

#include "core/skin/skin_keys.h"

namespace quovex::skin {

namespace {
// Labels and names are read into 260-character buffers.
constexpr size_t kTextMaxCharacters = 259;
}  // namespace

std::optional<std::string_view> LabelSection(int language) {
    if (language == 0) return kSectionLabelsLanguage0;
    if (language == 1) return kSectionLabelsLanguage1;
    return std::nullopt;
}

std::optional<std::string_view> ModeNameSection(int language) {
    if (language == 0) return kSectionModeNamesLanguage0;
    if (language == 1) return kSectionModeNamesLanguage1;
    return std::nullopt;
}

SkinLayoutFile::SkinLayoutFile(std::filesystem::path ini_path) : ini_(std::move(ini_path)) {}

std::string SkinLayoutFile::Background() const { return ini_.GetString(kSectionScreen, kKeyBackground, ""); }

// The fallback is Background(), which itself falls back to empty, so a skin that names only "Main"
// uses that picture as its mask as well.
std::string SkinLayoutFile::Mask() const { return ini_.GetString(kSectionScreen, kKeyMask, Background()); }

std::string SkinLayoutFile::Link() const { return ini_.GetString(kSectionScreen, kKeyLink, kDefaultLinkAddress); }

SkinRect SkinLayoutFile::Rect(std::string_view section, std::string_view key) const {
    // At most kRectValueMaxCharacters characters are read before ParseSkinRect sees the text. A
    // missing key reads as kMissingRectValue.
    return ParseSkinRect(ini_.GetString(section, key, kMissingRectValue, kRectValueMaxCharacters));
}

SkinRect SkinLayoutFile::ButtonRect(std::string_view key) const { return Rect(kSectionButtons, key); }

std::optional<std::string> SkinLayoutFile::PanelLabel(std::string_view key, int language) const {
    const std::optional<std::string_view> section = LabelSection(language);
    if (!section) return std::nullopt;
    return ini_.GetString(*section, key, "", kTextMaxCharacters);
}

std::optional<std::string> SkinLayoutFile::ModeName(int mode, int language) const {
    const std::optional<std::string_view> section = ModeNameSection(language);
    if (!section) return std::nullopt;
    // The mode number becomes the key: mode 3 in language 0 reads key "3" of the language-0 names
    // section, and gives kMissingModeName when that key is absent.
    return ini_.GetString(*section, std::to_string(mode), kMissingModeName, kTextMaxCharacters);
}

}  // namespace quovex::skin
