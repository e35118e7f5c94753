/*
 * Looks up colour buttons by control id with a linear scan of kColourButtons, mapping the second
 * Enter to Enter; unknown ids give index -1 and light slot 0.
 */
#include "core/model/light_slots.h"

namespace quovex {

int ColourButtonIndex(int control_id) {
    if (control_id == kSecondEnterControlId) control_id = kEnterControlId;
    for (int index = 0; index < kColourButtonCount; ++index) {
        if (kColourButtons[index].control_id == control_id) return index;
    }
    return -1;
}

int LightSlotOfControl(int control_id) {
    const int index = ColourButtonIndex(control_id);
    return index < 0 ? 0 : kColourButtons[index].light_slot;
}

}  // namespace quovex
