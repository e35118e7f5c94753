/*
 * Reads the lighting panel's texts from the main skin file. The language number picks between a
 * plain section and one with suffix 1, both for mode names and for control labels. Mode names fall
 * back to the plain section for any language but 1, while labels are produced only for languages 0
 * and 1.
 */
#include "core/lighting/lighting_skin_texts.h"

#include "core/base/decimal_text.h"
#include "core/lighting/lighting_panel_controls.h"

namespace quovex {
namespace {

constexpr int kSecondLanguage = 1;
constexpr std::string_view kDefaultModeName = "1";

}  // namespace

int LanguageNumber(const CIniFile& language_file) {
    return ReadLeadingDecimal(language_file.GetString("LANGUAGE", "language", " "));
}

std::string ModeDisplayName(const CIniFile& main_skin, int language_number, int mode_id) {
    // Language 1 reads "Mode1" and every other number, 2 included, reads "Mode". Example: mode 7
    // in language 1 reads key "7" of "Mode1".
    const std::string_view section = language_number == kSecondLanguage ? "Mode1" : "Mode";
    return main_skin.GetString(section, std::to_string(mode_id), kDefaultModeName);
}

std::optional<std::vector<PanelLabel>> ReadPanelLabels(const CIniFile& main_skin, int language_number) {
    // Unlike mode names there is no fallback: language 2 returns nullopt, so the caller leaves the
    // current labels in place.
    if (language_number != 0 && language_number != kSecondLanguage) return std::nullopt;
    const std::string_view section = language_number == kSecondLanguage ? "Control_Name1" : "Control_Name";
    std::vector<PanelLabel> labels;
    for (const PanelControl& control : LightingPanelControls()) {
        // A control with no label key gets no entry, so the vector holds only the labelled
        // controls, in the control table's order.
        if (control.label_key.empty()) continue;
        labels.push_back({control.id, main_skin.GetString(section, control.label_key, "")});
    }
    return labels;
}

}  // namespace quovex
