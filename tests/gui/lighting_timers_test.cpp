// The lighting panel's timers on the test window: Apply's progress picture
// (1050) and the preview (1052), which draws only while the window is on
// screen and the lighting view is on.
#include <set>

#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/preview_tables.h"
#include "gui/lighting/lighting_timers.h"
#include "lighting_test_window.h"
#include "spin_events.h"
#include "timer_ticks.h"

namespace quovex::gui::lighting_test {
namespace {

using namespace std::chrono_literals;
namespace lc = lighting_control;

// Counts every SetKeyFrameColour call, whether it turns a frame on or off, made while events run.
class LightingTimersTest : public LightingPanelFixture {
protected:
    // Frames drawn on the keys during `duration`.
    int FramesDrawnDuring(std::chrono::milliseconds duration) {
        const int before = keys_.frame_calls;
        RunEvents(duration);
        return keys_.frame_calls - before;
    }
};

TEST_F(LightingTimersTest, ApplyProgressRunsThroughItsTenFramesAndIsHiddenAfter) {
    auto* progress = ControlOf<ClickablePicture>(lc::kProgress);
    ASSERT_NE(progress, nullptr);
    window_->show();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->PictureName(), "jdt1.bmp");

    // Records the progress picture name on each tick of the apply progress timer, so the frames
    // can be checked in order.
    TimerTicks<QString> ticks(lighting_timer::kApplyProgressId, [&] { return progress->PictureName(); });
    panel_->ShowApplyProgress(true);
    EXPECT_TRUE(progress->isVisible());
    // The name shown at once comes first, then the first ten ticks. The eleventh name, jdt1.bmp,
    // proves the frames wrap after jdt10.bmp.
    std::vector<QString> shown = {progress->PictureName()};
    ASSERT_TRUE(SpinUntil([&] { return ticks.Values().size() >= 10; }));
    shown.insert(shown.end(), ticks.Values().begin(), ticks.Values().begin() + 10);
    const std::vector<QString> expected = {"jdt1.bmp", "jdt2.bmp", "jdt3.bmp", "jdt4.bmp",  "jdt5.bmp", "jdt6.bmp",
                                           "jdt7.bmp", "jdt8.bmp", "jdt9.bmp", "jdt10.bmp", "jdt1.bmp"};
    EXPECT_EQ(shown, expected) << "ten frames, then from the first again";
    EXPECT_FALSE(progress->Picture().isNull());

    panel_->ShowApplyProgress(false);
    EXPECT_FALSE(progress->isVisible());
    const QString last = progress->PictureName();
    // 150 ms gives the timer room for several ticks, so an unchanged name shows it stopped.
    RunEvents(150ms);
    EXPECT_EQ(progress->PictureName(), last) << "no frames while hidden";
}

TEST_F(LightingTimersTest, ThePreviewDrawsTheKeysOnlyWhileTheWindowIsShownAndTheViewIsOn) {
    Attach();
    SetLightingView(true);
    ChooseMode(4);  // every key the same wheel colour, moving on each tick

    // The window starts hidden, as the program does in the tray.
    EXPECT_FALSE(panel_->PreviewRunning());
    // While the window is hidden the preview is off, so 200 ms of events make no frame calls.
    EXPECT_EQ(FramesDrawnDuring(200ms), 0);

    window_->show();
    EXPECT_TRUE(panel_->PreviewRunning());
    // The first full draw frames all kOrderedKeys keys. Control 1022 is then sampled to see its
    // colour change on a later tick.
    ASSERT_TRUE(SpinUntil([&] { return keys_.frames.size() == static_cast<size_t>(preview::kOrderedKeys); }))
        << "every key of the preview has its frame";
    const Rgb first = keys_.frames.at(1022);
    EXPECT_TRUE(SpinUntil([&] { return keys_.frames.at(1022) != first; })) << "the colour moves on";

    window_->hide();
    EXPECT_FALSE(panel_->PreviewRunning());
    EXPECT_EQ(FramesDrawnDuring(200ms), 0);

    window_->show();
    const int before_shown = keys_.frame_calls;
    EXPECT_TRUE(SpinUntil([&] { return keys_.frame_calls > before_shown; }));
    // Minimising stops the preview the way hiding does, and showNormal starts it again.
    window_->showMinimized();
    EXPECT_FALSE(panel_->PreviewRunning()) << "a minimised window shows nothing either";
    window_->showNormal();
    EXPECT_TRUE(panel_->PreviewRunning());

    SetLightingView(false);
    EXPECT_FALSE(panel_->PreviewRunning());
    EXPECT_TRUE(keys_.frames.empty()) << "the keys are back to their plain look";
    EXPECT_EQ(FramesDrawnDuring(200ms), 0);
}

TEST_F(LightingTimersTest, APlainModeResetsTheKeysOnceAndMode20LeavesThePaintedKeys) {
    Attach();
    SetLightingView(true);
    ChooseMode(1);
    window_->show();
    ASSERT_TRUE(SpinUntil([&] { return !keys_.frames.empty(); }));

    ChooseMode(7);  // shown without frames
    const int resets = keys_.resets;
    EXPECT_TRUE(SpinUntil([&] { return keys_.frames.empty(); }));
    RunEvents(300ms);
    // At most one reset in 300 ms: the plain mode's picture is drawn once, not on every tick.
    EXPECT_LE(keys_.resets - resets, 1) << "a plain picture is not drawn again and again";

    ChooseMode(20);
    const std::map<int, Rgb> painted = keys_.frames;
    ASSERT_FALSE(painted.empty()) << "mode 20 paints the keys from the key colour table";
    // Mode 20 keeps the frames painted from the key colour table and makes no further frame calls.
    EXPECT_EQ(FramesDrawnDuring(200ms), 0);
    EXPECT_EQ(keys_.frames, painted);
}

TEST_F(LightingTimersTest, AnUnchangedKeyIsNotDrawnAgainButThePictureHealsWithinASecond) {
    Attach();
    SetLightingView(true);
    ChooseMode(6);  // a fixed picture: every frame the same
    window_->show();
    ASSERT_TRUE(SpinUntil([&] { return keys_.frames.size() == static_cast<size_t>(preview::kOrderedKeys); }));
    // With a fixed picture no key changes between ticks, so within 500 ms only the once-a-second
    // full draw makes calls, at most kOrderedKeys of them.
    EXPECT_LE(FramesDrawnDuring(500ms), preview::kOrderedKeys) << "at most the once-a-second full draw";

    // Something else takes the frames away: the preview draws them again.
    keys_.ResetKeyButtons();
    EXPECT_TRUE(SpinUntil([&] { return keys_.frames.size() == static_cast<size_t>(preview::kOrderedKeys); }, 2s))
        << "drawn again within the once-a-second full draw";
}

}  // namespace
}  // namespace quovex::gui::lighting_test
