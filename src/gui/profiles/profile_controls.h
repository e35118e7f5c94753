// The main window's profile controls: the three profile buttons (ids 1135 to
// 1137, checked = the active on-board profile), the profile-name button (id
// 1005, captioned with the profile menu's checked item, its tooltip naming
// it) and the profile menu that the tray's single click opens.
#pragma once

#include <QMenu>
#include <QPoint>
#include <array>

#include "core/profiles/profile_menu.h"
#include "gui/skin/png_button.h"

namespace quovex::gui {

// Fills `menu` with the profile menu's items: each item's data is its
// command; exactly the checked position carries a check mark.
void FillProfileMenu(QMenu& menu, const ProfileMenu& profile_menu);

class ProfileControls {
public:
    ProfileControls(const std::array<CPngButton*, 3>& profile_buttons, CPngButton& name_button);

    // Checks the button of `profile` (0..2) and unchecks the other two; any
    // other number leaves them as they are.
    void SetChecked(int profile);
    int CheckedProfile() const;  // -1 when none is checked

    // Replaces the menu and the profile-name button's caption and tooltip.
    void ShowMenu(const ProfileMenu& menu);
    const ProfileMenu& Menu() const { return menu_; }

    // Shows the menu at `position` and waits for the user: the command of the
    // item chosen, or 0.
    int PopUp(const QPoint& position) const;

private:
    std::array<CPngButton*, 3> profile_buttons_;
    CPngButton& name_button_;
    ProfileMenu menu_;
};

}  // namespace quovex::gui
