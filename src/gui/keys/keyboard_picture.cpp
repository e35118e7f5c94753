/*
 * Creates the skinned buttons of the keyboard picture and keeps them in a map by control id,
 * through which every later call reaches them. PlaceKeyButtons must run before the refresh, clear,
 * bank and reset calls, which dereference the buttons they look up. Assignments are read from the
 * working profile's block for the given profile and turned into marks and tooltips. Enter's look
 * is copied to its second shape through ButtonsOfKey. The view calls that only concern the window
 * go to the Window hooks, and do nothing where a hook is empty.
 */
#include "gui/keys/keyboard_picture.h"

#include <QWidget>

#include "core/model/key_layout.h"
#include "core/model/key_tables.h"
#include "core/skin/skin_keys.h"
#include "gui/keys/key_tooltip.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/core_text.h"

namespace quovex::gui {

namespace {

// The Fn key's place in [BUTTONINFO].
constexpr std::string_view kFnSkinKey = "KEY_FN";
// G1..G5 carry the bank's letter and their number; G6..G9 no caption.
constexpr int kCaptionedGKeys = 5;
// The bank caption sits small in the top right corner of the cap, clear of
// the key's own label in the picture.
constexpr int kBankCaptionPoints = 6;
const QColor kBankCaptionColour(0x2E, 0xC5, 0xFF);
constexpr int kBankCaptionFlags = text_format::kRight | text_format::kTop | text_format::kSingleLine;

}  // namespace

// Fn and any id FindKeyButton does not know give no target. Only the G key whose id is
// kMacroGKeyControlId is marked macro-only. A G key's slot depends on the bank; a key's slot does
// not.
std::optional<KeyAssignmentTarget> KeyAssignmentTargetOf(int control_id, int bank) {
    const std::optional<KeyButton> key = FindKeyButton(control_id);
    if (!key) return std::nullopt;
    switch (key->kind) {
        case KeyButton::Kind::kKey:
            return KeyAssignmentTarget{SlotFromKeyCode(kKeyPositions[key->index].code), control_id, false};
        case KeyButton::Kind::kGKey:
            return KeyAssignmentTarget{GKeySlot(key->index, bank), control_id, control_id == kMacroGKeyControlId};
        case KeyButton::Kind::kFn: break;
    }
    return std::nullopt;
}

KeyboardPicture::KeyboardPicture(QWidget& window, const SkinImageSet& key_images,
                                 std::function<const QImage*(std::string_view)> surface_of, WorkingProfile& working,
                                 const TextTable& texts, Window hooks)
    : QObject(&window),
      window_(window),
      key_images_(key_images),
      surface_of_(std::move(surface_of)),
      working_(working),
      texts_(texts),
      hooks_(std::move(hooks)) {}

KeyboardPicture::~KeyboardPicture() = default;

// The window owns the button as its parent; the map keeps only a pointer. Each click is emitted
// again with the id captured here.
CPngButton* KeyboardPicture::AddButton(int control_id) {
    auto* button = new CPngButton(&window_, control_id);
    buttons_[control_id] = button;
    connect(button, &QAbstractButton::clicked, this, [this, control_id] { emit KeyButtonClicked(control_id); });
    return button;
}

void KeyboardPicture::PlaceKeyButtons(const skin::SkinLayoutFile& skin) {
    const auto place = [&](int control_id, std::string_view key, const std::string& tooltip) {
        CPngButton* button = AddButton(control_id);
        ReadSkinButton(*button, skin, skin::kSectionButtons, key, key_images_);
        button->SetTooltip(Q(tooltip), true);
    };
    // Tooltips start as bare names (G keys as G1..G9); RefreshKeyButtons later adds what each key
    // is assigned to.
    for (int j = 0; j < kGKeyCount; ++j) {
        place(kGKeyControlIds[j], GKeySkinKey(j), "G" + std::to_string(j + 1));
    }
    for (int q = 0; q < kLayoutKeyCount; ++q) {
        place(kKeyPositions[q].control_id, KeySkinKey(q), KeyName(kKeyPositions[q].code, texts_));
    }
    // The second Enter shape takes Enter's name. This relies on FindKeyButton knowing
    // kEnterControlId, as the optional is used without a check.
    place(kSecondEnterControlId, skin::kSecondEnterKey,
          KeyName(kKeyPositions[FindKeyButton(kEnterControlId)->index].code, texts_));
    place(kFnControlId, kFnSkinKey, "Fn");
    // Only G1..G5, the kCaptionedGKeys, get the small bank caption style; ShowBank sets their
    // text.
    for (const int j : {0, 1, 2, 3, 4}) {
        buttons_[kGKeyControlIds[j]]->SetTextStyle(true, kBankCaptionPoints, QStringLiteral("Tahoma"),
                                                   kBankCaptionColour, kBankCaptionFlags);
        buttons_[kGKeyControlIds[j]]->SetTextMargins(0, -4, 2, 0);
    }
}

CPngButton* KeyboardPicture::Button(int control_id) const {
    const auto found = buttons_.find(control_id);
    return found == buttons_.end() ? nullptr : found->second;
}

void KeyboardPicture::ShowEntry(CPngButton& button, const std::string& tooltip, bool assigned, bool mark) {
    if (mark) button.SetChecked(assigned, true);
    button.SetTooltip(Q(tooltip), true);
}

// A profile that is not on-board leaves every button as it is. The lock is held across both loops
// because the tooltips read the profile's macros. With mark false, the check state stays and only
// the tooltips change.
void KeyboardPicture::RefreshKeyButtons(int profile, int bank, bool mark) {
    if (!IsOnBoardProfile(profile)) return;
    auto lock = working_.Lock();
    for (int j = 0; j < kGKeyCount; ++j) {
        const KeyEntry& entry = working_.Entry(EntryIndex(profile, GKeySlot(j, bank)));
        ShowEntry(*Button(kGKeyControlIds[j]), GKeyTooltip(j, entry, working_, texts_), IsAssigned(entry), mark);
    }
    for (const KeyPosition& key : kKeyPositions) {
        const KeyEntry& entry = working_.Entry(EntryIndex(profile, SlotFromKeyCode(key.code)));
        const std::string tooltip = KeyTooltip(key.code, entry, working_, texts_);
        for (CPngButton* button : ButtonsOfKey(key.control_id)) {
            if (button != nullptr) ShowEntry(*button, tooltip, IsAssigned(entry), mark);
        }
    }
}

void KeyboardPicture::ClearKeyButton(int slot, int bank) {
    // A default KeyEntry has type 0, so its tooltip is the bare name and no macro is read; no lock
    // is taken here.
    const KeyEntry unassigned{};
    for (int j = 0; j < kGKeyCount; ++j) {
        // A slot found among the bank's G keys ends the search. Otherwise every key position whose
        // code gives the slot is cleared, with Enter's second shape along with Enter.
        if (GKeySlot(j, bank) == slot) {
            ShowEntry(*Button(kGKeyControlIds[j]), GKeyTooltip(j, unassigned, working_, texts_), false, true);
            return;
        }
    }
    for (const KeyPosition& key : kKeyPositions) {
        if (SlotFromKeyCode(key.code) != slot) continue;
        const std::string tooltip = KeyTooltip(key.code, unassigned, working_, texts_);
        for (CPngButton* button : ButtonsOfKey(key.control_id)) {
            if (button != nullptr) ShowEntry(*button, tooltip, false, true);
        }
    }
}

void KeyboardPicture::ShowBank(int profile, int bank) {
    if (IsOnBoardProfile(profile)) {
        auto lock = working_.Lock();
        for (int j = 0; j < kGKeyCount; ++j) {
            const KeyEntry& entry = working_.Entry(EntryIndex(profile, GKeySlot(j, bank)));
            ShowEntry(*Button(kGKeyControlIds[j]), GKeyTooltip(j, entry, working_, texts_), IsAssigned(entry), true);
        }
    }
    // Any bank other than 0 is captioned B. The captions are set even when the profile is not
    // on-board: with bank 1, G3 (j = 2) reads B3 and G6 (j = 5) is blank.
    const QChar letter = bank == 0 ? QLatin1Char('A') : QLatin1Char('B');
    for (int j = 0; j < kGKeyCount; ++j) {
        Button(kGKeyControlIds[j])->setText(j < kCaptionedGKeys ? QString(letter) + QString::number(j + 1) : QString());
    }
}

void KeyboardPicture::ResetKeyButtons() {
    const auto reset = [this](int control_id) {
        for (CPngButton* button : ButtonsOfKey(control_id)) {
            if (button == nullptr) continue;
            // A frame with on false is taken away; the black colour is only the value passed with
            // it.
            button->SetFrameColour(QColor(0, 0, 0), false);
            button->SetChecked(false, true);
        }
    };
    for (const int id : kGKeyControlIds) reset(id);
    for (const KeyPosition& key : kKeyPositions) reset(key.control_id);
    reset(kFnControlId);
}

void KeyboardPicture::RedrawKeyAssignments() {
    // With an empty hook, this call and the other forwarding calls do nothing.
    if (hooks_.redraw_key_assignments) hooks_.redraw_key_assignments();
}

void KeyboardPicture::SetKeyFrameColour(int control_id, Rgb colour, bool on) {
    const QColor frame(colour.red, colour.green, colour.blue);
    for (CPngButton* button : ButtonsOfKey(control_id)) {
        if (button != nullptr) button->SetFrameColour(frame, on);
    }
}

void KeyboardPicture::SetKeyLight(int control_id, const KeyLightLook& look) {
    for (CPngButton* button : ButtonsOfKey(control_id)) {
        if (button == nullptr) continue;
        // The picture passes itself only while the pair is shown; lit is passed as 1 and unlit as
        // 0.
        button->SetSkinPair(surface_of_(look.off_image), surface_of_(look.on_image), look.pair_shown ? this : nullptr,
                            look.lit ? 1 : 0, true);
    }
}

std::array<CPngButton*, 2> KeyboardPicture::ButtonsOfKey(int control_id) const {
    // The Enter key is drawn in two halves: the second Enter shape shows what Enter shows.
    return {Button(control_id), control_id == kEnterControlId ? Button(kSecondEnterControlId) : nullptr};
}

void KeyboardPicture::SetKeyViewCaption(std::string_view caption) {
    if (hooks_.set_key_view_caption) hooks_.set_key_view_caption(caption);
}

void KeyboardPicture::EnableApply() {
    if (hooks_.enable_apply) hooks_.enable_apply();
}

}  // namespace quovex::gui
