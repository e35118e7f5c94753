/*
 * Decides which on-board profile a focused window should get, and edits the rule list. Matches
 * compares one rule with the window's instance, class and executable. FirstMatchingRule walks the
 * rules in order, ProfileForWindow falls back to the default, and FocusSwitchTarget drops a result
 * equal to the current profile. The editing functions check every condition before changing the
 * list, so a failed edit leaves it as it was.
 */
#include "core/profiles/app_rules.h"

#include <algorithm>
#include <utility>

#include "core/base/ascii_case.h"
#include "core/base/ini_document.h"
#include "core/model/profile_image.h"

namespace quovex {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == path.npos ? path : path.substr(slash + 1);
}

bool Matches(const AppRule& rule, const FocusedWindow& window) {
    const auto equals = [&](std::string_view part) {
        // An empty window part never matches, whatever the rule holds.
        return !part.empty() && EqualsIgnoringAsciiCase(rule.match, part);
    };
    // A rule "firefox" is compared with the file name of "/usr/bin/firefox"; a rule
    // "/usr/bin/firefox" is compared with the whole path.
    const bool by_path = rule.match.find('/') != std::string::npos;
    return equals(window.instance_name) || equals(window.class_name) ||
           equals(by_path ? std::string_view(window.executable) : FileNameOf(window.executable));
}

bool Fail(std::string* error, std::string text) {
    if (error != nullptr) *error = std::move(text);
    return false;
}

}  // namespace

std::optional<size_t> FirstMatchingRule(const AppRules& rules, const FocusedWindow& window) {
    for (size_t index = 0; index < rules.rules.size(); ++index) {
        if (Matches(rules.rules[index], window)) return index;
    }
    return std::nullopt;
}

std::optional<int> ProfileForWindow(const AppRules& rules, const FocusedWindow& window) {
    if (!rules.enabled) return std::nullopt;
    // The rule's profile is returned as stored; AddAppRule and ReadAppRules store only 0..2.
    if (const auto index = FirstMatchingRule(rules, window)) return rules.rules[*index].profile;
    // The default counts only when it is 0..2; kAppRulesLeaveProfile gives nullopt.
    if (IsOnBoardProfile(rules.default_profile)) return rules.default_profile;
    return std::nullopt;
}

std::optional<int> FocusSwitchTarget(const AppRules& rules, const FocusedWindow& window, int current_profile) {
    const std::optional<int> profile = ProfileForWindow(rules, window);
    if (!profile || *profile == current_profile) return std::nullopt;
    return profile;
}

FocusedWindow SplitWmClass(std::string_view property_value) {
    FocusedWindow window;
    // "xterm\0XTerm\0" gives the instance "xterm" and the class "XTerm". With no NUL, the whole
    // value is the instance.
    const size_t end_of_instance = property_value.find('\0');
    window.instance_name = std::string(property_value.substr(0, end_of_instance));
    if (end_of_instance != property_value.npos) {
        const std::string_view rest = property_value.substr(end_of_instance + 1);
        // The class ends at the next NUL, or at the end of the value when there is none.
        window.class_name = std::string(rest.substr(0, rest.find('\0')));
    }
    return window;
}

std::string ExecutableOfProcess(uint32_t pid, const std::filesystem::path& proc_root) {
    if (pid == 0) return {};
    std::error_code error;
    // The error_code overload reports failure instead of throwing, so a vanished process or denied
    // access yields "".
    std::string target = std::filesystem::read_symlink(proc_root / std::to_string(pid) / "exe", error).string();
    if (error) return {};
    constexpr std::string_view kDeleted = " (deleted)";
    // The suffix is cut so that the remaining path can be compared with the rules.
    if (target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
    return target;
}

std::optional<std::string> NormaliseRuleMatch(std::string_view match) {
    while (!match.empty() && IsBlank(match.front())) match.remove_prefix(1);
    while (!match.empty() && IsBlank(match.back())) match.remove_suffix(1);
    // "  firefox\t" becomes "firefox". The length is checked in bytes, after trimming.
    if (match.empty() || match.size() > kMaxAppRuleMatchBytes) return std::nullopt;
    // Tabs inside the text count as control characters and reject it.
    const bool has_control =
        std::ranges::any_of(match, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    if (has_control) return std::nullopt;
    return std::string(match);
}

bool AddAppRule(AppRules& rules, std::string_view match, int profile, std::string* error) {
    // The checks run profile, then match, then count, and the first failure sets the message.
    // Nothing changes until all of them pass.
    if (!IsOnBoardProfile(profile)) return Fail(error, "the profile must be 1, 2 or 3");
    const std::optional<std::string> normalised = NormaliseRuleMatch(match);
    if (!normalised) {
        return Fail(error, "a rule needs a window class or program name of 1 to " +
                               std::to_string(kMaxAppRuleMatchBytes) + " bytes, without control characters");
    }
    if (rules.rules.size() >= kMaxAppRules)
        return Fail(error, "there are already " + std::to_string(kMaxAppRules) + " rules");
    rules.rules.push_back({*normalised, profile});
    return true;
}

bool RemoveAppRule(AppRules& rules, size_t index, std::string* error) {
    // Messages number the rules from 1.
    if (index >= rules.rules.size()) return Fail(error, "there is no rule " + std::to_string(index + 1));
    rules.rules.erase(rules.rules.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool MoveAppRule(AppRules& rules, size_t index, int step, std::string* error) {
    if (index >= rules.rules.size()) return Fail(error, "there is no rule " + std::to_string(index + 1));
    // A rule moves one place at a time and not past either end: index 0 with step -1 fails.
    if ((step != -1 && step != 1) || (step < 0 && index == 0) || (step > 0 && index + 1 == rules.rules.size()))
        return Fail(error, "the rule cannot move further");
    const size_t other = step < 0 ? index - 1 : index + 1;
    std::swap(rules.rules[index], rules.rules[other]);
    return true;
}

bool SetAppRulesDefault(AppRules& rules, int profile, std::string* error) {
    if (profile != kAppRulesLeaveProfile && !IsOnBoardProfile(profile))
        return Fail(error, "the default must be 1, 2, 3 or none");
    rules.default_profile = profile;
    return true;
}

}  // namespace quovex
