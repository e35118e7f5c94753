/*
 * For an on-board profile the lighting hook runs before any switch, so lighting follows the
 * pressed profile even when no switch happens. The profile sync rebuilds from the keyboard before
 * it checks a button.
 */
#include "core/profiles/profile_buttons.h"

#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_services.h"
#include "core/profiles/profile_switch.h"
#include "core/profiles/resync.h"

namespace quovex {

int PressProfileButton(ProfileServices& services, int profile) {
    if (!IsOnBoardProfile(profile)) return 0;
    services.lighting.TakeLightingProfile(profile);
    // An already current profile returns 1 without calling SwitchProfile, so the buttons and the
    // key view stay as they are.
    if (services.CurrentProfile() == profile) return 1;
    const int switched = SwitchProfile(services, profile);
    if (switched == 1) {
        services.view.SetProfileButtonChecked(profile);
        services.flags.key_view.store(0);
        services.view.SetKeyViewFunctionMode();
        services.RefreshKeyView();
    }
    return switched;
}

void HandleProfileSync(ProfileServices& services) {
    ResyncFromKeyboard(services, false);
    const int current = services.keyboard.CachedProfile();
    if (IsOnBoardProfile(current)) services.view.SetProfileButtonChecked(current);
    services.lighting.ReloadAfterProfileSync(current);
}

}  // namespace quovex
