/*
 * Puts the profile state on screen. FillProfileMenu turns a ProfileMenu into Qt actions, and
 * ProfileControls keeps the three profile buttons, the name button and the last menu shown.
 * ShowMenu stores the menu that a later PopUp rebuilds and runs, so until ShowMenu has been called
 * PopUp shows the default-constructed menu.
 */
#include "gui/profiles/profile_controls.h"

namespace quovex::gui {

void FillProfileMenu(QMenu& menu, const ProfileMenu& profile_menu) {
    // Cleared first, so filling the same menu again replaces its items instead of adding to them.
    menu.clear();
    for (size_t position = 0; position < profile_menu.items.size(); ++position) {
        const ProfileMenuItem& item = profile_menu.items[position];
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setData(item.command);
        action->setCheckable(true);
        // Separators count as positions too: with items A, separator, B, a checked_position of 2
        // checks B.
        action->setChecked(static_cast<int>(position) == profile_menu.checked_position);
    }
}

ProfileControls::ProfileControls(const std::array<CPngButton*, 3>& profile_buttons, CPngButton& name_button)
    : profile_buttons_(profile_buttons), name_button_(name_button) {}

void ProfileControls::SetChecked(int profile) {
    // A profile outside the three buttons returns before any button is touched, so no button gets
    // unchecked.
    if (profile < 0 || profile >= static_cast<int>(profile_buttons_.size())) return;
    for (int n = 0; n < static_cast<int>(profile_buttons_.size()); ++n)
        profile_buttons_[n]->SetChecked(n == profile, true);
}

int ProfileControls::CheckedProfile() const {
    for (int n = 0; n < static_cast<int>(profile_buttons_.size()); ++n) {
        if (profile_buttons_[n]->Checked()) return n;
    }
    return -1;
}

void ProfileControls::ShowMenu(const ProfileMenu& menu) {
    menu_ = menu;
    name_button_.setText(QString::fromStdString(menu.caption));
    name_button_.SetTooltip(QString::fromStdString(menu.tooltip), true);
}

int ProfileControls::PopUp(const QPoint& position) const {
    QMenu menu;
    FillProfileMenu(menu, menu_);
    const QAction* chosen = menu.exec(position);
    // A cancelled menu returns no action, which becomes 0.
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace quovex::gui
