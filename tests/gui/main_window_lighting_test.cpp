// The lighting panel inside the main window against the virtual keyboard:
// what the window hands to the panel (its switch, key clicks, the key view
// button, Apply's progress, the keyboard's lighting event, profile buttons,
// restoring the defaults, background presses) and the preview following the
// window's show and hide. What the panel does with each of these is tested on
// its own test window (lighting_*_test.cpp); here only the road to it.
#include <QComboBox>
#include <QTest>

#include "core/device/state_block.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "gui/app/main_window_ids.h"
#include "gui/lighting/lighting_timers.h"
#include "gui/widgets/clickable_picture.h"
#include "gui/widgets/integer_edit.h"
#include "main_window_fixture.h"
#include "timer_ticks.h"
#include "wire/lighting_block.h"

namespace quovex::gui::testing {
namespace {

namespace lc = lighting_control;
using Bytes = std::vector<uint8_t>;

// Each helper that changes the panel ends by waiting for the virtual keyboard to go idle, so that
// a later read of its memory sees what the panel wrote. StartShown must run before any other
// helper, since they all go through window_.
class MainWindowLightingTest : public MainWindowFixture {
protected:
    // The keyboard offers modes 1..20; the window opens by itself on it.
    CQuovexDlg& StartShown() {
        // Slot i holds mode i + 1, so slot 0 holds 1 and slot 19 holds 20; any slots past the
        // twentieth stay 0. It is written to the state memory before the window starts, so the
        // window reads this list when it starts.
        Bytes modes(kStateModeListSlots, 0);
        for (uint8_t mode = 1; mode <= 20; ++mode) modes[mode - 1] = mode;
        EXPECT_TRUE(Control().WriteMemory(sim::Memory::kState, kStateModeListOffset, modes));
        CQuovexDlg& window = StartWindow();
        // StartWindow starts the window shown, so it becomes visible without a click; the test
        // spins until it does.
        EXPECT_TRUE(SpinUntil([&] { return window.isVisible(); }));
        return window;
    }

    LightingPanelWidgets& Panel() { return window_->LightingPanel(); }
    template <typename Widget>
    Widget* ControlOf(int id) {
        return qobject_cast<Widget*>(Panel().Control(id));
    }
    bool Shows(int id) {
        // isVisibleTo asks whether the panel itself has hidden the control, so the answer stays
        // the same while the whole window is hidden.
        QWidget* control = Panel().Control(id);
        return control != nullptr && control->isVisibleTo(window_.get());
    }

    // The lighting view switch, clicked as the user does.
    void ClickLightingView() {
        auto* view_switch = ControlOf<ClickablePicture>(lc::kViewSwitch);
        ASSERT_NE(view_switch, nullptr);
        QTest::mouseClick(view_switch, Qt::LeftButton);
        WaitForKeyboard();
    }
    void ChooseMode(int mode) {
        auto* list = ControlOf<QComboBox>(lc::kEffectList);
        ASSERT_NE(list, nullptr);
        // findData matches the mode number stored in each item, not its row, so it finds mode 12
        // wherever it sits; it returns -1 when the keyboard did not offer the mode.
        const int index = list->findData(mode);
        ASSERT_GE(index, 0) << "mode " << mode;
        list->setCurrentIndex(index);
        WaitForKeyboard();
    }
    void WaitForKeyboard() { ASSERT_TRUE(Control().WaitUntilIdle(10s)); }

    Bytes LightingBlockOnKeyboard(int profile) {
        WaitForKeyboard();
        const auto memory = Control().ReadMemory(sim::Memory::kLighting);
        // The lighting memory holds one block of kLightingBlockSize per profile, one after
        // another, so profile 2 starts at 2 × kLightingBlockSize. The cast makes the offset a
        // signed iterator distance.
        const auto begin = memory.begin() + profile * static_cast<std::ptrdiff_t>(kLightingBlockSize);
        return {begin, begin + kLightingBlockSize};
    }

    // How many key buttons carry a preview frame, and their colours.
    std::map<int, QColor> Frames() {
        std::map<int, QColor> frames;
        // The map is keyed by control id and holds only buttons with a frame on, so two maps
        // compare equal only if the same keys are framed in the same colours.
        for (const KeyPosition& key : kKeyPositions) {
            const CPngButton* button = window_->Button(key.control_id);
            if (button != nullptr && button->FrameOn()) frames[key.control_id] = button->FrameColour();
        }
        return frames;
    }

    QPoint SkinPosition(std::string_view key) {
        // The key's rectangle comes from the Buttons section of the main skin's layout file; only
        // its top-left corner is compared with a widget's pos().
        const skin::SkinRect rect =
            skin::SkinLayoutFile(window_->App().Paths().main_skin.ini_path).Rect(skin::kSectionButtons, key);
        return QPoint(rect.x, rect.y);
    }
};

TEST_F(MainWindowLightingTest, TheViewSwitchShowsTheModesControlsAndTheirInputReachesTheKeyboard) {
    StartShown();
    EXPECT_FALSE(Shows(lc::kEffectList)) << "the lighting view starts off";
    EXPECT_TRUE(Shows(lc::kViewSwitch));

    ClickLightingView();
    ASSERT_TRUE(Panel().Lighting().state.lighting_view);
    // Mode 1 is chosen so that the mode controls have a known mode to show.
    ChooseMode(1);
    for (const int id :
         {lc::kEffectList, lc::kBrightnessSlider, lc::kSpeedSlider, lc::kDirectionFirst, lc::kSecondGroupColour}) {
        EXPECT_TRUE(Shows(id)) << "control " << id;
    }
    EXPECT_FALSE(Shows(lc::kPresetList));

    // 300 typed into the red box is sent as 255.
    auto* red = ControlOf<IntegerEdit>(lc::kRgbBoxes[0]);
    red->setFocus();
    red->selectAll();
    QTest::keyClicks(red, "300");
    EXPECT_EQ(red->text(), "255");
    // The block is read back from profile 0 after the keyboard is idle. The four bytes at
    // kMultiColour must read 00 FF 00 00, so the clamped red value lands in the second of them.
    const Bytes block = LightingBlockOnKeyboard(0);
    EXPECT_EQ(Bytes(block.begin() + lighting_field::kMultiColour, block.begin() + lighting_field::kMultiColour + 4),
              (Bytes{0x00, 0xFF, 0x00, 0x00}));

    // Mode 12 takes the direction controls to their third place.
    ChooseMode(12);
    // The first byte of a profile's block is its mode number, so choosing 12 makes it 12.
    EXPECT_EQ(LightingBlockOnKeyboard(0)[0], 12);
    EXPECT_EQ(Panel().Control(lc::kDirectionFirst)->pos(), SkinPosition("CONTROL_BLFXLStaPic3"));
    EXPECT_EQ(Panel().Control(lc::kDirectionSecond)->pos(), SkinPosition("CONTROL_BLFXRStaPic3"));
    EXPECT_FALSE(Shows(lc::kSecondGroupColour));

    // A second click turns the view off, and the panel hides the mode controls again.
    ClickLightingView();
    EXPECT_FALSE(Shows(lc::kEffectList));
    EXPECT_FALSE(Shows(lc::kDirectionFirst));
}

TEST_F(MainWindowLightingTest, ThePreviewDrawsTheKeysOnlyWhileTheViewIsOnAndTheWindowShown) {
    CQuovexDlg& window = StartShown();
    // The wait gives a running preview time to tick, so an empty map shows that nothing is drawn
    // while the view is off.
    SpinFor(150ms);
    EXPECT_TRUE(Frames().empty()) << "view off: the keys show their assignments";

    ClickLightingView();
    ChooseMode(1);
    // Frames are drawn on timer ticks, so the test waits for at least 100 framed keys before it
    // takes the first sample.
    ASSERT_TRUE(SpinUntil([&] { return Frames().size() >= 100; }, 2s));
    const auto first = Frames();
    SpinFor(200ms);
    EXPECT_NE(Frames(), first) << "mode 1 moves on every tick";

    // Cancel hides the window: the preview stops.
    Click(command::kCancel);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(Panel().PreviewRunning());
    const auto hidden = Frames();
    SpinFor(200ms);
    EXPECT_EQ(Frames(), hidden) << "nothing is drawn while hidden";

    window.Open();
    EXPECT_TRUE(Panel().PreviewRunning());

    // A profile button turns the lighting view off, and the preview with it.
    Click(command::kProfile1 + 1);
    WaitForKeyboard();
    EXPECT_FALSE(Panel().Lighting().state.lighting_view);
    EXPECT_FALSE(Panel().PreviewRunning());
    EXPECT_FALSE(Shows(lc::kEffectList));
    EXPECT_TRUE(Frames().empty());
}

TEST_F(MainWindowLightingTest, ApplyRunsTheProgressPictureAndHidesItAfter) {
    CQuovexDlg& window = StartShown();
    auto* progress = ControlOf<ClickablePicture>(lc::kProgress);
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());

    // TimerTicks records the progress picture's name on each tick of the Apply progress timer, so
    // the test can see the frames it ran through.
    TimerTicks<QString> ticks(lighting_timer::kApplyProgressId, [&] { return progress->PictureName(); });
    // Apply is enabled first so that the click has a write to do.
    Services().SetApplyEnabled(true);
    Click(command::kApply);
    EXPECT_TRUE(progress->isVisible()) << "shown while Apply works and a moment after";
    ASSERT_TRUE(SpinUntil([&] { return !progress->isVisible(); }, 5s));
    ASSERT_FALSE(ticks.Values().empty()) << "the picture runs through its frames";
    EXPECT_EQ(ticks.Values().front().toStdString(), "jdt2.bmp") << "from the first frame on";
    // Once Apply has gone through, its button is disabled until there is something new to apply.
    EXPECT_FALSE(window.Button(command::kApply)->isEnabled());
}

TEST_F(MainWindowLightingTest, TheKeyboardsLightingEventReloadsThePanel) {
    StartShown();
    ClickLightingView();
    ChooseMode(1);
    // The mode is changed in the keyboard's memory behind the window's back; the panel can learn
    // of it only through the event sent next.
    ASSERT_TRUE(Control().WriteMemory(sim::Memory::kLighting, 0, Bytes{12}));
    Control().SendEvent(1025);
    auto* list = ControlOf<QComboBox>(lc::kEffectList);
    EXPECT_TRUE(SpinUntil([&] { return list->currentData().toInt() == 12; }, 3s));
    // The reloaded mode 12 moves the direction control to its third place, just as choosing 12
    // does.
    EXPECT_EQ(Panel().Control(lc::kDirectionFirst)->pos(), SkinPosition("CONTROL_BLFXLStaPic3"));
}

TEST_F(MainWindowLightingTest, KeyClicksInTheColourKeysViewToggleLightsUntilAProfileSwitch) {
    CQuovexDlg& window = StartShown();
    const int key_a = kKeyPositions[0].control_id;
    Click(control::kKeyViewSwitch);
    // After the switch, key_view reads 1 and the switch shows the colour text.
    EXPECT_EQ(window.App().Flags().key_view.load(), 1);
    EXPECT_EQ(window.Button(control::kKeyViewSwitch)->text().toStdString(),
              window.App().Texts().Text("MAIN_SWITCH_COLOR_TEXT"));

    Click(key_a);
    EXPECT_EQ(window.KeyAssignmentDialog(), nullptr) << "the colour keys view takes the click";
    // In the colour keys view a key click toggles that key's light and enables Apply instead of
    // opening the assignment dialog.
    EXPECT_TRUE(window.App().Flags().apply_enabled.load());

    // kProfile1 + 2 is the third profile button; the switch sets the key view back to 0.
    Click(command::kProfile1 + 2);
    WaitForKeyboard();
    EXPECT_EQ(window.App().Flags().key_view.load(), 0) << "a profile switch goes back to the function keys";
    EXPECT_EQ(window.Button(control::kKeyViewSwitch)->text().toStdString(),
              window.App().Texts().Text("MAIN_SWITCH_FUNCTION_TEXT"));
    Click(key_a);
    ASSERT_NE(window.KeyAssignmentDialog(), nullptr) << "now the click opens the assignment";
    EXPECT_EQ(window.KeyAssignmentDialog()->OpenCount(), 1);
    window.KeyAssignmentDialog()->Close();
}

TEST_F(MainWindowLightingTest, RestoreDefaultsRestoresTheLightingWhileTheViewIsOn) {
    // The first three bytes of profile 0's block are set away from the defaults before the window
    // starts, so a restore must change them.
    ASSERT_TRUE(Control().WriteMemory(sim::Memory::kLighting, 0, Bytes{12, 2, 3}));
    StartShown();
    ClickLightingView();
    // The queued yes answers the confirmation question that Restore Defaults asks first.
    prompter_.QueueAnswer(true);
    Click(command::kRestoreDefaults);
    const Bytes block = LightingBlockOnKeyboard(0);
    // Only the leading bytes, as many as kDefaultLightingBlock holds, are compared.
    EXPECT_EQ(Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(kDefaultLightingBlock.size())),
              Bytes(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end()));
    EXPECT_EQ(ControlOf<QComboBox>(lc::kEffectList)->currentData().toInt(), 1);
}

TEST_F(MainWindowLightingTest, APressOnTheColourWheelPicksItsColour) {
    CQuovexDlg& window = StartShown();
    const QPoint inside(150, 120);  // within the wheel of the default skin
    // The expected colour is the background picture's own pixel under the press, read before the
    // press.
    const QColor pixel = window.BackgroundImage().pixelColor(inside);
    QTest::mousePress(&window, Qt::LeftButton, {}, inside);
    // Press and release go to the window itself, not to a child control; the three RGB boxes then
    // hold that pixel's channels.
    QTest::mouseRelease(&window, Qt::LeftButton, {}, inside);
    EXPECT_EQ(ControlOf<IntegerEdit>(lc::kRgbBoxes[0])->Value(), pixel.red());
    EXPECT_EQ(ControlOf<IntegerEdit>(lc::kRgbBoxes[1])->Value(), pixel.green());
    EXPECT_EQ(ControlOf<IntegerEdit>(lc::kRgbBoxes[2])->Value(), pixel.blue());
}

}  // namespace
}  // namespace quovex::gui::testing
