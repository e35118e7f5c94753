// The profile-per-program rules in the settings file, section "APPRULES":
//
//   [APPRULES]
//   Enabled=1          1 on, 0 off (on when absent)
//   Default=none       1..3, or none: other programs leave the profile as it is
//   Count=2            how many Rule values follow
//   Rule01=3 steam     the on-board profile (1..3), one blank, the match
//   Rule02=1 code
//
// The section is written as a whole, atomically, with the rest of the file
// kept as it was. Reading is forgiving: a malformed rule line is skipped, a
// missing section reads as no rules.
#pragma once

#include <string>
#include <string_view>

#include "core/profiles/app_rules.h"

namespace quovex {

class SettingsStore;

inline constexpr std::string_view kAppRulesSection = "APPRULES";

AppRules ReadAppRules(const SettingsStore& settings);
// False when the settings file cannot be written; it is then left as it was.
bool WriteAppRules(SettingsStore& settings, const AppRules& rules);

// "Rule" followed by `number` (from 1) in at least two decimal digits.
std::string AppRuleValueName(size_t number);

}  // namespace quovex
