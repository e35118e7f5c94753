// The keyboard picture of the main window: a skinned button for each of the
// 104 keys of the key layout, the second Enter shape (which acts as Enter),
// the Fn key and the nine G keys in their two banks. It shows which keys are
// assigned (marked, with a tooltip that says to what), draws the lighting's
// frames and colour keys view on the buttons, and reports every click by
// control id. Main window thread only.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "core/base/text_table.h"
#include "core/model/working_profile.h"
#include "core/skin/skin_layout.h"
#include "gui/keys/keyboard_picture_view.h"
#include "gui/skin/png_button.h"

class QWidget;

namespace quovex::gui {

// What a click in the function keys view opens the key assignment for.
struct KeyAssignmentTarget {
    int slot;         // key slot 0..255, or G-key slot 256..273
    int control_id;   // the button clicked
    bool macro_only;  // G9 (1143) and the macro button edit macros only
    bool operator==(const KeyAssignmentTarget&) const = default;
};

// The target of a key button (the second Enter gives Enter's slot) or a G-key
// button in `bank` (0 = A, 1 = B); none for Fn and every other id.
std::optional<KeyAssignmentTarget> KeyAssignmentTargetOf(int control_id, int bank);

class KeyboardPicture : public QObject, public KeyboardPictureView {
    Q_OBJECT

public:
    // What the keyboard picture asks of the window around it.
    struct Window {
        // The key view switch button's caption.
        std::function<void(std::string_view caption)> set_key_view_caption;
        // The working profile changed: enable Apply.
        std::function<void()> enable_apply;
        // Marks and tooltips drawn again from the current on-board profile
        // (the window knows which it is and holds the profile lock).
        std::function<void()> redraw_key_assignments;
        // The G-key bank now active: 0 = A, 1 = B.
        std::function<int()> bank;
    };

    // `key_images`: the pictures of every key button; `surface_of` turns a
    // picture's file name (the colour keys view's pair) into its surface.
    KeyboardPicture(QWidget& window, const SkinImageSet& key_images,
                    std::function<const QImage*(std::string_view file_name)> surface_of, WorkingProfile& working,
                    const TextTable& texts, Window hooks);
    ~KeyboardPicture() override;

    // Places every button from the main skin file with the key pictures; each
    // starts unmarked with its key's name as tooltip.
    void PlaceKeyButtons(const skin::SkinLayoutFile& skin);

    // The button of a key, second Enter, Fn or G key; null for any other id.
    CPngButton* Button(int control_id) const;

    // The nine G keys of `bank` and the 104 keys show their entries of profile
    // block `profile` (0..2): tooltips always, marks only with `mark`.
    void RefreshKeyButtons(int profile, int bank, bool mark);
    // The button of a key slot, or of a G-key slot of the active bank, shows
    // its key as unassigned; the working profile is not touched.
    void ClearKeyButton(int slot, int bank);
    // After the keyboard switched its G-key bank: the G keys show the new
    // bank's entries of `profile` (while the profile is unknown they keep what
    // they show) and G1..G5 are captioned with the bank ("A1".."A5" or
    // "B1".."B5"; G6..G9 have none).
    void ShowBank(int profile, int bank);

    // KeyboardPictureView.
    void ResetKeyButtons() override;
    void RedrawKeyAssignments() override;
    void SetKeyFrameColour(int control_id, Rgb colour, bool on) override;
    void SetKeyLight(int control_id, const KeyLightLook& look) override;
    void SetKeyViewCaption(std::string_view caption) override;
    void EnableApply() override;

signals:
    // A key, second Enter, Fn or G-key button was clicked.
    void KeyButtonClicked(int control_id);

private:
    CPngButton* AddButton(int control_id);
    // The buttons that show key `control_id` (null where there is none): its
    // own, and for Enter the second Enter shape too, which shows what Enter
    // shows (tooltip, mark, frame, light).
    std::array<CPngButton*, 2> ButtonsOfKey(int control_id) const;
    void ShowEntry(CPngButton& button, const std::string& tooltip, bool assigned, bool mark);

    QWidget& window_;
    SkinImageSet key_images_;
    std::function<const QImage*(std::string_view)> surface_of_;
    WorkingProfile& working_;
    const TextTable& texts_;
    Window hooks_;
    std::map<int, CPngButton*> buttons_;  // by control id; children of the window
};

}  // namespace quovex::gui
