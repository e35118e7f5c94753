// Profile per program: an ordered list of rules, each naming an on-board
// profile for the programs it matches, and a default for every other program
// (or none: the keyboard keeps the profile it has). A rule matches the focused
// window when its text equals, without regard to case, the instance or the
// class part of the window's WM_CLASS, or the file name of its program's
// executable (the whole path when the rule's text holds a '/'). The first
// matching rule wins.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quovex {

// The default that leaves the keyboard's profile as it is.
inline constexpr int kAppRulesLeaveProfile = -1;
// Room kept in the settings file: rules beyond this many are not read.
inline constexpr size_t kMaxAppRules = 100;
inline constexpr size_t kMaxAppRuleMatchBytes = 255;

struct AppRule {
    std::string match;  // trimmed, never empty
    int profile = 0;    // on-board profile 0..2 (shown as 1..3)
    bool operator==(const AppRule&) const = default;
};

struct AppRules {
    bool enabled = true;
    int default_profile = kAppRulesLeaveProfile;  // 0..2, or kAppRulesLeaveProfile
    std::vector<AppRule> rules;
    bool operator==(const AppRules&) const = default;
};

// What is known of the window that has the focus; empty parts match nothing.
struct FocusedWindow {
    std::string instance_name;  // WM_CLASS, first part
    std::string class_name;     // WM_CLASS, second part
    std::string executable;     // the program's executable, full path
};

// The on-board profile (0..2) the rules give `window`, or nullopt when they
// leave the keyboard as it is (switched off, no rule and no default).
std::optional<int> ProfileForWindow(const AppRules& rules, const FocusedWindow& window);

// The profile to switch to when `window` takes the focus while the keyboard
// is on `current_profile` (kProfileUnknown allowed): nullopt when the rules
// leave it or it is already that profile.
std::optional<int> FocusSwitchTarget(const AppRules& rules, const FocusedWindow& window, int current_profile);

// The two parts of a WM_CLASS property value: "instance\0class\0". A value
// without a second part gives an empty class.
FocusedWindow SplitWmClass(std::string_view property_value);

// The executable of process `pid` as /proc tells it ("" when the process is
// gone or not ours to look at); a replaced executable loses its " (deleted)".
std::string ExecutableOfProcess(uint32_t pid, const std::filesystem::path& proc_root = "/proc");

// The index of the first rule that matches, or nullopt.
std::optional<size_t> FirstMatchingRule(const AppRules& rules, const FocusedWindow& window);

// Editing, as the window and quovexctl do it. Each returns false, with one
// line in `error` (when given), and leaves the rules as they were when the
// edit cannot be made.
// A match is trimmed of blanks; it must not be empty, hold control
// characters or be longer than kMaxAppRuleMatchBytes.
bool AddAppRule(AppRules& rules, std::string_view match, int profile, std::string* error = nullptr);
bool RemoveAppRule(AppRules& rules, size_t index, std::string* error = nullptr);
// Swaps rule `index` with the one before (`step` -1) or after (+1) it.
bool MoveAppRule(AppRules& rules, size_t index, int step, std::string* error = nullptr);
bool SetAppRulesDefault(AppRules& rules, int profile, std::string* error = nullptr);

// The match as the rules keep it, or nullopt (see AddAppRule).
std::optional<std::string> NormaliseRuleMatch(std::string_view match);

}  // namespace quovex
