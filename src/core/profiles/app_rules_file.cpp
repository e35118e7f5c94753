/*
 * Reads and writes the rule list as one settings section. The section holds Enabled, Default,
 * Count and one RuleNN value per rule: the profile digit, a space and the match. ReadAppRules
 * rebuilds AppRules with the same checks the editors apply and skips bad lines. WriteAppRules
 * replaces the whole section at once.
 */
#include "core/profiles/app_rules_file.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/base/decimal_text.h"
#include "core/base/settings_store.h"
#include "core/model/profile_image.h"

namespace quovex {

namespace {

constexpr std::string_view kEnabledValue = "Enabled";
constexpr std::string_view kDefaultValue = "Default";
constexpr std::string_view kCountValue = "Count";
constexpr std::string_view kLeaveText = "none";

// "1".."3" as profile 0..2; anything else is no profile.
int ProfileOfDigit(std::string_view text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '3') return kAppRulesLeaveProfile;
    // For example, '2' gives profile 1.
    return text[0] - '1';
}

}  // namespace

std::string AppRuleValueName(size_t number) {
    char digits[24];
    // At least two digits: 1 gives "Rule01" and 100 gives "Rule100".
    std::snprintf(digits, sizeof digits, "%02zu", number);
    return std::string("Rule") + digits;
}

AppRules ReadAppRules(const SettingsStore& settings) {
    AppRules rules;
    const auto read = [&](std::string_view name, std::string_view fallback) {
        return settings.ReadSectionValue(kAppRulesSection, name, fallback);
    };
    // Any value other than "0" counts as switched on.
    rules.enabled = read(kEnabledValue, "1") != "0";
    rules.default_profile = ProfileOfDigit(read(kDefaultValue, kLeaveText));
    // No more lines are looked at than the writer ever writes: a Count edited
    // to two billion would otherwise keep the start busy for hours.
    const int count = std::min(ReadLeadingDecimal(read(kCountValue, "0")), static_cast<int>(kMaxAppRules));
    for (int number = 1; number <= count; ++number) {
        const std::string value = read(AppRuleValueName(static_cast<size_t>(number)), "");
        // The split is at the first space, so the match may hold spaces of its own.
        const size_t blank = value.find(' ');
        if (blank == std::string::npos) continue;
        const int profile = ProfileOfDigit(std::string_view(value).substr(0, blank));
        const auto match = NormaliseRuleMatch(std::string_view(value).substr(blank + 1));
        // Bad lines are dropped and later ones kept, so the rule numbers close up on the next
        // write.
        if (IsOnBoardProfile(profile) && match) rules.rules.push_back({*match, profile});
    }
    return rules;
}

bool WriteAppRules(SettingsStore& settings, const AppRules& rules) {
    // The texts must outlive the key-value views handed to the store.
    std::vector<std::string> names;
    std::vector<std::string> texts;
    // Reserving the full capacity before any push_back prevents reallocation. A reallocation would
    // invalidate the views into texts[0], texts[1] and earlier names already placed in values. The
    // texts hold the default, the count and one line per rule.
    names.reserve(rules.rules.size());
    texts.reserve(rules.rules.size() + 2);
    texts.push_back(IsOnBoardProfile(rules.default_profile) ? std::to_string(rules.default_profile + 1)
                                                            : std::string(kLeaveText));
    texts.push_back(std::to_string(rules.rules.size()));
    std::vector<CIniFile::KeyValue> values = {
        {kEnabledValue, rules.enabled ? "1" : "0"}, {kDefaultValue, texts[0]}, {kCountValue, texts[1]}};
    for (size_t index = 0; index < rules.rules.size(); ++index) {
        names.push_back(AppRuleValueName(index + 1));
        // Profiles are written as 1..3, the form ProfileOfDigit reads back, with the space the
        // reader splits on.
        texts.push_back(std::to_string(rules.rules[index].profile + 1) + " " + rules.rules[index].match);
        values.push_back({names.back(), texts.back()});
    }
    return settings.ReplaceSection(kAppRulesSection, values);
}

}  // namespace quovex
