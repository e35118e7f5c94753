// SkinButtonSet: the skinned push buttons of a dialog, by control id. A
// button is made the first time it is placed and placed again from the skin
// file on every later opening, so that reopening a dialog never stacks a
// second button over the first; each click is reported with its control id.
#pragma once

#include <functional>
#include <map>

#include "core/skin/skin_keys.h"
#include "core/skin/skin_layout.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_image.h"

namespace quovex::gui {

class SkinButtonSet {
public:
    explicit SkinButtonSet(std::function<void(int control_id)> clicked) : clicked_(std::move(clicked)) {}

    // Makes the button of `key` (a child of `owner`) when it does not exist
    // yet, enables it and places it from the buttons section of `ini` with
    // `images` (a missing key disables it again).
    CPngButton& Place(QWidget& owner, const skin::SkinLayoutFile& ini, const skin::DialogControlKey& key,
                      const SkinImageSet& images);

    // The button of `control_id`; null before it is placed.
    CPngButton* Find(int control_id) const;

private:
    std::function<void(int)> clicked_;
    std::map<int, CPngButton*> buttons_;  // children of their dialog
};

}  // namespace quovex::gui
