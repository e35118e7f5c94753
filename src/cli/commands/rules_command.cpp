// quovexctl rules [add MATCH N | remove I | default N|none]: the profile per
// program, kept in the settings file (section APPRULES). No keyboard is needed;
// a running window notices the change of the file and follows it.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/base/application_paths.h"
#include "core/base/settings_store.h"
#include "core/profiles/app_rules_file.h"

namespace quovex::cli {
namespace {

// kAppRulesLeaveProfile gets its own wording; any other value prints one-based, e.g. 0 as "profile
// 1".
std::string ProfileText(int profile) {
    return profile == kAppRulesLeaveProfile ? "leave the profile as it is" : "profile " + std::to_string(profile + 1);
}

class RulesCommand : public Command {
public:
    int Run(CommandContext& context) override {
        // Only the settings file is opened here; no keyboard session is created.
        SettingsStore settings(MakeApplicationPaths(context.Environment().roots).settings_file);
        AppRules rules = ReadAppRules(settings);
        const std::string_view name = context.CommandName();
        const std::vector<std::string>& operands = context.Operands();
        // The bare command only shows the rules and writes nothing.
        if (name == "rules") return Show(context, rules);

        std::string error;
        bool edited = false;
        if (name == "rules add") {
            // operands[0] is the program match and operands[1] the profile, given as 1..3 and
            // stored zero-based.
            const int profile = NumberInRange(operands[1], 1, 3, "profile") - 1;
            edited = AddAppRule(rules, operands[0], profile, &error);
        } else if (name == "rules remove") {
            // The upper bound is kMaxAppRules, not the current rule count, so a number past the
            // last rule is left to RemoveAppRule to judge.
            const int number = NumberInRange(operands[0], 1, static_cast<int>(kMaxAppRules), "rule number");
            edited = RemoveAppRule(rules, static_cast<size_t>(number - 1), &error);
        } else {
            const int profile =
                operands[0] == "none" ? kAppRulesLeaveProfile : NumberInRange(operands[0], 1, 3, "default profile") - 1;
            edited = SetAppRulesDefault(rules, profile, &error);
        }
        // Each editing function returns false with its reason in error; the file is then not
        // written.
        if (!edited) throw UsageError(error);
        if (!WriteAppRules(settings, rules))
            throw FileError("cannot write the settings file " + settings.Path().string());
        return kExitDone;
    }

private:
    static int Show(CommandContext& context, const AppRules& rules) {
        if (context.Json()) {
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const AppRule& rule : rules.rules)
                list.push_back({{"match", rule.match}, {"profile", rule.profile + 1}});
            // The JSON default stays null for kAppRulesLeaveProfile and is otherwise one-based.
            nlohmann::ordered_json fallback;  // null: leave the profile as it is
            if (rules.default_profile != kAppRulesLeaveProfile) fallback = rules.default_profile + 1;
            context.out
                << nlohmann::ordered_json{{"enabled", rules.enabled}, {"default", fallback}, {"rules", list}}.dump()
                << '\n';
            return kExitDone;
        }
        context.out << "Profile per program: " << (rules.enabled ? "on" : "off") << '\n';
        // Rules are numbered from 1, the same numbers "rules remove" takes.
        for (size_t index = 0; index < rules.rules.size(); ++index) {
            context.out << "  " << index + 1 << ". " << rules.rules[index].match << ": "
                        << ProfileText(rules.rules[index].profile) << '\n';
        }
        if (rules.rules.empty()) context.out << "  (no rules)\n";
        context.out << "Other programs: " << ProfileText(rules.default_profile) << '\n';
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeRulesCommand() { return std::make_unique<RulesCommand>(); }

}  // namespace quovex::cli
