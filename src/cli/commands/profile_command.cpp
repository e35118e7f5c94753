// quovexctl profile [N]: the keyboard's current on-board profile, shown or
// switched. Switching keeps the working profile: it holds all three profiles.
#include <nlohmann/json.hpp>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command_error.h"
#include "cli/commands/commands.h"
#include "cli/keyboard_session.h"
#include "core/profiles/profile_switch.h"

namespace quovex::cli {
namespace {

class ProfileCommand : public Command {
public:
    int Run(CommandContext& context) override {
        if (context.Operands().empty()) return Show(context);
        // Accepts 1..kProfileBlocksInUse from the user and stores it zero-based.
        const int profile = NumberInRange(context.Operands()[0], 1, kProfileBlocksInUse, "profile") - 1;
        KeyboardSession& session = context.Session();
        session.RequireKeyboard();
        // Old failures are cleared so that ThrowIfKeyboardFailed reports only what the switch
        // itself caused.
        session.Commands().ForgetFailures();
        SwitchProfile(session.Services(), profile);
        const std::string what = "cannot switch the keyboard to profile " + std::to_string(profile + 1);
        session.ThrowIfKeyboardFailed(what);
        // Even with no failure recorded, the keyboard's cached profile must equal the request,
        // otherwise the same message is thrown as a KeyboardError.
        if (session.App().Keyboard().CachedProfile() != profile) throw KeyboardError(what);
        return kExitDone;
    }

private:
    static int Show(CommandContext& context) {
        // CurrentProfile is zero-based; profile 0 prints as 1.
        const int shown = context.Session().CurrentProfile() + 1;
        if (context.Json()) {
            context.out << nlohmann::ordered_json{{"profile", shown}}.dump() << '\n';
        } else {
            context.out << "Current on-board profile: " << shown << '\n';
        }
        return kExitDone;
    }
};

}  // namespace

std::unique_ptr<Command> MakeProfileCommand() { return std::make_unique<ProfileCommand>(); }

}  // namespace quovex::cli
