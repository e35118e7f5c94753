// CQuovexDlg: the flip view, the two views of the function-key area. In the
// first view (Flip = 0) F1 to F4 are there as keys; in the second the area
// shows the flip view's own six buttons, which change the active profile's
// lighting through the lighting panel's own controls (so that the panel shows
// what they did): brightness down and up, speed down and up, the previous and
// the next effect. The flip handles switch the view and the settings store
// remembers it.
#include <QComboBox>
#include <algorithm>

#include "core/lighting/lighting_panel_controls.h"
#include "core/skin/skin_keys.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/quovex_dlg.h"
#include "gui/skin/skin_placement.h"
#include "gui/widgets/picture_slider.h"

namespace quovex::gui {

namespace {

// The function keys that the second view takes away: F1 to F4.
constexpr int kFirstFlipKey = 1010;
constexpr int kLastFlipKey = 1013;

struct FlipViewButton {
    int control_id;
    const char* caption;
    std::string_view tooltip_key;
};
constexpr FlipViewButton kFlipViewButtons[] = {
    {command::kFlipBrightnessDown, "\u263C\u2212", "FLIP_BRIGHTNESS_DOWN"},
    {command::kFlipBrightnessUp, "\u263C+", "FLIP_BRIGHTNESS_UP"},
    {command::kFlipSpeedDown, "\u00BB\u2212", "FLIP_SPEED_DOWN"},
    {command::kFlipSpeedUp, "\u00BB+", "FLIP_SPEED_UP"},
    {command::kFlipEffectPrevious, "\u25C0", "FLIP_EFFECT_PREVIOUS"},
    {command::kFlipEffectNext, "\u25B6", "FLIP_EFFECT_NEXT"},
};

const QColor kFlipCaptionColour(0xE4, 0xE4, 0xE4);
constexpr int kFlipCaptionFlags = text_format::kCentre | text_format::kVCentre | text_format::kSingleLine;

}  // namespace

void CQuovexDlg::PlaceFlipViewButtons() {
    std::vector<QRect> rects;
    for (const skin::FlipViewKey& key : skin::kFlipViewKeys) {
        const skin::SkinRect rect = SkinFile().ButtonRect(key.key);
        rects.emplace_back(rect.x, rect.y, rect.w, rect.h);
    }
    const skin::SkinRect area = SkinFile().ButtonRect("FLIP_0");
    pictures_.SetFlipView(QRect(area.x, area.y, area.w, area.h), rects);

    const QImage* face = pictures_.FlipView();
    const QImage* lit = pictures_.FlipViewOver();
    const SkinImageSet images{face, lit, lit, face, face};
    const std::filesystem::path& language = app_->Paths().language_file;
    for (size_t index = 0; index < skin::kFlipViewKeys.size(); ++index) {
        const FlipViewButton& info = kFlipViewButtons[index];
        auto* button = new CPngButton(this, info.control_id);
        ReadSkinButton(*button, SkinFile(), skin::kSectionButtons, skin::kFlipViewKeys[index].key, images);
        button->setText(QString::fromUtf8(info.caption));
        button->SetTextStyle(true, 9, QStringLiteral("Arial"), kFlipCaptionColour, kFlipCaptionFlags);
        button->SetTooltip(QString::fromStdString(ReadText(language, info.tooltip_key)), true);
        const int id = info.control_id;
        connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        buttons_[id] = button;
    }
}

void CQuovexDlg::ApplyFlip() {
    const int flip = app_->Settings().ReadFlip();
    const bool second_view = flip != 0;
    if (second_view) pictures_.RenderFlipView();
    // F1 to F4 and the flip view's buttons take turns: the view that is off
    // is hidden too, so that its buttons neither show nor take clicks.
    for (int id = kFirstFlipKey; id <= kLastFlipKey; ++id) {
        if (CPngButton* key = Button(id)) {
            key->setEnabled(!second_view);
            key->setVisible(!second_view);
        }
    }
    for (const skin::FlipViewKey& key : skin::kFlipViewKeys) {
        if (CPngButton* button = Button(key.control_id)) {
            button->setEnabled(second_view);
            button->setVisible(second_view);
            button->raise();
            // Its pictures may have been rendered just now.
            if (second_view) button->DrawButton(false);
        }
    }
    // The picture under the area: the flip view's copy of the normal picture
    // in the second view, the normal picture in the first.
    if (CPngButton* area = Button(command::kFlipArea)) {
        const QImage* picture = second_view ? pictures_.FlipView() : pictures_.Normal();
        area->SetSkinImages({picture, picture, picture, picture, pictures_.Disable()}, false);
        area->update();
    }
    PlaceArrows(flip);
}

namespace {

// The two flip arrows: their button, and the frame of Arrow.jpg each shows
// in either view. The arrows show one frame; they are not animated.
struct FlipArrow {
    int id;
    std::string_view key, flipped_prefix, plain_prefix;
};
constexpr FlipArrow kFlipArrows[] = {{command::kArrowLeft, "LEFT_ARROW", "UP_ARROW_LEFT", "DOWN_ARROW_LEFT"},
                                     {command::kArrowRight, "RIGHT_ARROW", "UP_ARROW_RIGHT", "DOWN_ARROW_RIGHT"}};
constexpr int kArrowFrame = 1;

}  // namespace

int ArrowPictureRows(const skin::SkinLayoutFile& skin_file) {
    int rows = 0;
    for (const FlipArrow& arrow : kFlipArrows) {
        const int height = skin_file.Rect(skin::kSectionButtons, arrow.key).h;
        for (const std::string_view prefix : {arrow.plain_prefix, arrow.flipped_prefix}) {
            // A button shows the picture from its frame's offset less one.
            const int top = skin_file.Rect(skin::kSectionArrowFrames, skin::ArrowFrameKey(prefix, kArrowFrame)).y - 1;
            rows = std::max(rows, top + height);
        }
    }
    return rows;
}

void CQuovexDlg::PlaceArrows(int flip) {
    for (const FlipArrow& arrow : kFlipArrows) {
        CPngButton*& button = buttons_[arrow.id];
        if (button == nullptr) {
            button = new CPngButton(this, arrow.id);
            button->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        ReadSkinButtonAt(*button, SkinFile(), skin::kSectionButtons, arrow.key, skin::kSectionArrowFrames,
                         skin::ArrowFrameKey(flip == 0 ? arrow.plain_prefix : arrow.flipped_prefix, kArrowFrame),
                         pictures_.Arrow());
        button->raise();
    }
}

void CQuovexDlg::ToggleFlip() {
    app_->Settings().WriteFlip(app_->Settings().ReadFlip() == 0 ? 1 : 0);
    ApplyFlip();
}

void CQuovexDlg::FlipViewButtonClicked(int control_id) {
    namespace lc = lighting_control;
    // A slider moves one step and posts its position, as a step with the
    // mouse does; the lighting panel writes it to the keyboard.
    const auto step_slider = [this](int slider_id, int step) {
        auto* slider = qobject_cast<PictureSlider*>(lighting_panel_->Control(slider_id));
        if (slider == nullptr) return;
        const int position = std::clamp(slider->Position() + step, slider->Lowest(), slider->Highest());
        slider->SetPosition(position);
        emit slider->PositionPosted(slider_id, position);
    };
    // The effect list moves to its neighbour, round at the ends; the list's
    // own change writes the new effect.
    const auto step_effect = [this](int step) {
        auto* effects = qobject_cast<QComboBox*>(lighting_panel_->Control(lc::kEffectList));
        if (effects == nullptr || effects->count() == 0) return;
        const int count = effects->count();
        effects->setCurrentIndex(((effects->currentIndex() + step) % count + count) % count);
    };
    switch (control_id) {
        case command::kFlipBrightnessDown: step_slider(lc::kBrightnessSlider, -1); break;
        case command::kFlipBrightnessUp: step_slider(lc::kBrightnessSlider, +1); break;
        // The speed slider runs from slow (left) to fast (right).
        case command::kFlipSpeedDown: step_slider(lc::kSpeedSlider, -1); break;
        case command::kFlipSpeedUp: step_slider(lc::kSpeedSlider, +1); break;
        case command::kFlipEffectPrevious: step_effect(-1); break;
        case command::kFlipEffectNext: step_effect(+1); break;
        default: break;
    }
}

}  // namespace quovex::gui
