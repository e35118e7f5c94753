/*
 * Animates the picture shown while Apply works. A repeating QTimer calls Tick, which steps frame_
 * around the progress frames and sets the picture of that name. Show(true) restarts from frame 0,
 * raises the picture and starts the timer; Show(false) stops the timer and hides the picture.
 */
#include "gui/lighting/apply_progress.h"

#include "core/lighting/lighting_panel_controls.h"
#include "gui/lighting/lighting_timers.h"

namespace quovex::gui {

ApplyProgress::ApplyProgress(ClickablePicture& picture, const PanelPictures& pictures)
    : picture_(picture), pictures_(pictures) {
    timer_.setObjectName(QStringLiteral("Timer%1").arg(lighting_timer::kApplyProgressId));
    timer_.setInterval(lighting_timer::kApplyProgressInterval);
    connect(&timer_, &QTimer::timeout, this, &ApplyProgress::Tick);
    ShowFrame(0);
    picture_.hide();
}

void ApplyProgress::Show(bool shown) {
    if (shown) {
        ShowFrame(0);
        picture_.show();
        picture_.raise();
        timer_.start();
    } else {
        timer_.stop();
        picture_.hide();
    }
}

// After the last frame the count wraps to 0.
void ApplyProgress::Tick() { ShowFrame((frame_ + 1) % lighting_picture::kProgressFrames); }

void ApplyProgress::ShowFrame(int frame) {
    frame_ = frame;
    const std::string name = lighting_picture::ProgressFrame(frame);
    picture_.SetPicture(pictures_.Get(name), QString::fromStdString(name));
}

}  // namespace quovex::gui
