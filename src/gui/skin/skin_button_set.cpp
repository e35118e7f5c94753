/*
 * Keeps one skinned button per control id: Place makes it once, reports its clicks with that id,
 * and on every call places it again from the skin file.
 */
#include "gui/skin/skin_button_set.h"

#include "gui/skin/skin_placement.h"

namespace quovex::gui {

CPngButton& SkinButtonSet::Place(QWidget& owner, const skin::SkinLayoutFile& ini, const skin::DialogControlKey& key,
                                 const SkinImageSet& images) {
    // A reference into the map: a new id gets a null entry that the new button then fills.
    CPngButton*& button = buttons_[key.control_id];
    if (button == nullptr) {
        button = new CPngButton(&owner, key.control_id);
        const int id = key.control_id;
        QObject::connect(button, &QAbstractButton::clicked, &owner, [this, id] { clicked_(id); });
    }
    // Enabled first, so that ReadSkinButton can disable it again for a missing key.
    button->setEnabled(true);
    ReadSkinButton(*button, ini, skin::kSectionButtons, key.key, images);
    return *button;
}

CPngButton* SkinButtonSet::Find(int control_id) const {
    const auto found = buttons_.find(control_id);
    return found != buttons_.end() ? found->second : nullptr;
}

}  // namespace quovex::gui
