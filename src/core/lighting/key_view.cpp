/*
 * Shows and flips the keyboard picture's key light flags, reading the working profile block under
 * its lock and passing both colour-view images and the view flag to the panel. ToggleKeyView and
 * ResetKeyView set the flag, then the caption, then redraw, so the caption and images follow the
 * flag.
 */
#include "core/lighting/key_view.h"

#include "core/model/key_layout.h"
#include "core/model/profile_image.h"

namespace quovex {

void KeyView::ShowCaption() {
    view_.SetKeyViewCaption(texts_.Text(colour_keys_view_ ? "MAIN_SWITCH_COLOR_TEXT" : "MAIN_SWITCH_FUNCTION_TEXT"));
}

// Any non-zero light word counts as lit; the view decides which image to use.
void KeyView::ShowKeyLight(int control_id, uint32_t light) {
    view_.SetKeyLight(control_id, KeyLightLook{kKeyLightOffImage, kKeyLightOnImage, colour_keys_view_, light != 0});
}

void KeyView::ToggleKeyView(int current_profile, int bank) {
    colour_keys_view_ = !colour_keys_view_;
    ShowCaption();
    RefreshKeyView(current_profile, bank);
}

void KeyView::RefreshKeyView(int current_profile, int bank) {
    if (!IsOnBoardProfile(current_profile)) return;
    auto lock = working_.Lock();
    const auto block = working_.Block(current_profile);
    // G keys use GKeyLightEntry(j, bank), while layout keys use entry q directly.
    for (int j = 0; j < kGKeyCount; ++j) ShowKeyLight(kGKeyControlIds[j], block[GKeyLightEntry(j, bank)].light);
    for (int q = 0; q < kLayoutKeyCount; ++q) ShowKeyLight(kKeyPositions[q].control_id, block[q].light);
}

bool KeyView::ToggleKeyLight(int control_id, int current_profile, int bank) {
    if (!colour_keys_view_ || !IsOnBoardProfile(current_profile)) return false;
    const auto button = FindKeyButton(control_id);
    if (!button || button->kind == KeyButton::Kind::kFn) return false;

    const bool is_g_key = button->kind == KeyButton::Kind::kGKey;
    const int entry = is_g_key ? GKeyLightEntry(button->index, bank) : button->index;
    const int shown_id = is_g_key ? kGKeyControlIds[button->index] : kKeyPositions[button->index].control_id;
    uint32_t light = 0;
    {
        auto lock = working_.Lock();
        KeyEntry& key = working_.Block(current_profile)[entry];
        // The flag always becomes exactly 0 or 1, so a stored 5 turns into 0, then 1.
        key.light = key.light != 0 ? 0 : 1;
        light = key.light;
    }
    // The redraw and EnableApply run after the lock is released.
    ShowKeyLight(shown_id, light);
    view_.EnableApply();
    return true;
}

void KeyView::ResetKeyView(int current_profile, int bank) {
    colour_keys_view_ = false;
    ShowCaption();
    RefreshKeyView(current_profile, bank);
}

}  // namespace quovex
