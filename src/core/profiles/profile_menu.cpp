#include "core/profiles/profile_menu.h"

#include <string>

#include "core/model/keyboard_context.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_services.h"
#include "core/profiles/profile_switch.h"

namespace quovex {

namespace {

constexpr int kFirstProfilePosition = 2;  // after the default entry and the separator

}  // namespace

ProfileMenu MakeProfileMenu(int current_profile, const TextTable& texts, const std::filesystem::path& language_file) {
    ProfileMenu menu;
    menu.items.push_back({kProfileMenuDefaultCommand, texts.Text("DEFAULT_PROFILE_NAME"), false});
    menu.items.push_back({0, {}, true});
    // Each entry reads as its profile button does ("Profile 1"...). The file
    // name would read "$Profile0" three times, as one working file holds all
    // three profiles, and the profile-name button could not tell them apart.
    for (int profile = 0; profile < GetProfileCount(); ++profile) {
        menu.items.push_back({kProfileMenuFirstProfileCommand + profile,
                              ReadText(language_file, "PROFILE_" + std::to_string(profile + 1)), false});
    }
    menu.checked_position = IsOnBoardProfile(current_profile) ? current_profile + kFirstProfilePosition : 0;
    menu.caption = menu.items[static_cast<size_t>(menu.checked_position)].text;
    menu.tooltip = texts.Text("PROFILE_TIP") + menu.caption;
    return menu;
}

void BuildProfileMenu(ProfileServices& services) {
    services.view.ShowProfileMenu(
        MakeProfileMenu(services.CurrentProfile(), services.texts, services.paths.language_file));
}

int ProfileMenuCommand(ProfileServices& services, int command) {
    if (command < kProfileMenuDefaultCommand || command > kProfileMenuLastCommand) return 0;
    return SwitchProfile(services, command - kProfileMenuFirstProfileCommand);
}

}  // namespace quovex
