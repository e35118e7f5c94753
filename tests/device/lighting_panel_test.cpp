// The lighting panel's logic against the virtual keyboard: what the refresh
// shows, the lighting view switch, the lighting part of a profile button, the
// RGB boxes and the colour wheel, and where clicks on the keyboard picture go.
#include <gtest/gtest.h>

#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/lighting_panel_input.h"
#include "lighting_keyboard_fixture.h"

namespace quovex::lighting_test {
namespace {

namespace lc = lighting_control;
using Lines = std::vector<std::string>;
using test_support::ReadFileText;

// Checks the lighting panel's logic against the virtual keyboard: what a refresh shows, turning
// the lighting view on and off, taking a profile's lighting, the RGB boxes and colour wheel, and
// where clicks go. SettingsFile reads the profile's lighting settings, where the view switch
// records DengCheck. ViewOn turns the view on with a reapply callback that agrees, then drops the
// reports and view calls it caused, so each test checks only its own steps. The working profile,
// text table and key view give the key-click tests a key view to toggle into.
class LightingPanelTest : public LightingKeyboardTest {
protected:
    std::string SettingsFile() { return ReadFileText(LightingSettingsPath(profile_folder)); }
    void ViewOn() {
        ASSERT_TRUE(ToggleLightingView(*lighting, [] { return true; }));
        Sent();
        view.ClearCalls();
    }

    WorkingProfile working;
    TextTable texts;
    KeyView key_view{view, working, texts};
};

TEST_F(LightingPanelTest, RefreshShowsTheLightingState) {
    // Profile 0 gets mode 12, brightness 1, speed 4, direction FF, multi-colour off and colour
    // 10,20,30, and report rate 2 at offset 15.
    SetLightingBytes(0, 0, {12, 1, 4, 0xFF, 0, 10, 20, 30});
    SetLightingBytes(0, 15, {2});
    LoadAndShow();

    // The list is built by the refresh even with the view off; entry 2 is mode 3, which has no
    // name in Main.ini.
    EXPECT_EQ(view.EffectList().size(), 19u);
    EXPECT_EQ(view.EffectList()[0], (EffectListItem{"Wave", 1}));
    EXPECT_EQ(view.EffectList()[2], (EffectListItem{"1", 3})) << "no name in the skin: the default";
    EXPECT_EQ(view.EffectSelection(), ListIndexOf(12));
    EXPECT_EQ(view.Checked(1169), true);
    EXPECT_EQ(view.Checked(1147), false);
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).position, 1);
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).track, "1.bmp");
    // Speed 4 maps to slider position 0 (4 - 4).
    EXPECT_EQ(view.SliderOf(lc::kSpeedSlider).position, 0);
    EXPECT_EQ(view.SliderOf(lc::kSpeedSlider).track, "6.bmp");
    EXPECT_EQ(view.Colour(lc::kFirstGroupColour), (Rgb{10, 20, 30}));
    EXPECT_EQ(view.Picture(lc::kSecondGroupMultiColour), "sjsup.bmp");
    EXPECT_EQ(view.Picture(lc::kDirectionFirst), "updown.bmp");
    EXPECT_EQ(view.Place(lc::kDirectionLabel), "CONTROL_BLFXStatic3");
    EXPECT_EQ(view.Picture(lc::kViewSwitch), "dengup.bmp");
    EXPECT_EQ(view.Visible(lc::kEffectList), false) << "the lighting view is off";
    EXPECT_EQ(view.Visible(lc::kSpeedSlider), false);
    // No visibility call is made for the report-rate buttons or RGB boxes, so the view records no
    // value for them.
    EXPECT_FALSE(view.Visible(lc::kReportRateButtons[0]).has_value()) << "report-rate buttons stay";
    EXPECT_FALSE(view.Visible(lc::kRgbBoxes[0]).has_value()) << "RGB boxes stay";
    EXPECT_EQ(view.PresetSelection(), 1);
    EXPECT_EQ(view.Colour(lc::kBaseColour), kPresetBase);
    EXPECT_EQ(view.Picture(lc::kTools[1]), "user2down.bmp");
    EXPECT_EQ(view.FrameCalls(), 0);

    // Setting the flag by hand and refreshing shows the mode controls without the reports a toggle
    // would send.
    lighting->state.lighting_view = true;
    RefreshLightingPanel(*lighting);
    EXPECT_EQ(view.Visible(lc::kEffectList), true);
    EXPECT_EQ(view.Visible(lc::kDirectionFirst), true);
    EXPECT_EQ(view.Visible(lc::kSecondGroupColour), false);
    EXPECT_EQ(view.Picture(lc::kViewSwitch), "dengdown.bmp");
}

TEST_F(LightingPanelTest, Mode10ShowsMultiColourAndMode20PaintsTheKeysWhileTheViewIsOn) {
    SetLightingBytes(0, 0, {10});
    // Byte 4 is 0, yet mode 10 reads as multi-colour on, and the load writes nothing to correct
    // the keyboard.
    SetLightingBytes(0, 4, {0});
    LoadAndShow();
    EXPECT_TRUE(lighting->state.multi_colour);
    EXPECT_EQ(view.Picture(lc::kFirstGroupMultiColour), "sjsdown.bmp");
    EXPECT_EQ(Sent(), Lines{}) << "nothing is written for it";

    SetLightingBytes(0, 0, {20});
    // DengCheck=1 turns the view on at this load, so mode 20 paints the keys; S shows the 1,2,3 of
    // its own slot 65 in preset 1.
    test_support::WriteText(LightingSettingsPath(profile_folder), "[KEYCOLOR]\nDengCheck=1\nusermodeCheck=1\n");
    LoadAndShow();
    EXPECT_EQ(view.Frame(kKeyS), (Rgb{1, 2, 3}));
    EXPECT_EQ(view.Visible(lc::kPresetList), true);
}

TEST_F(LightingPanelTest, TurningTheViewOnReappliesTheProfileAndShowsTheModesControls) {
    SetLightingBytes(0, 0, {10});
    LoadAndShow();
    int reapplied = 0;
    // The callback counts its calls; it must run exactly once and return true for the view to turn
    // on.
    ASSERT_TRUE(ToggleLightingView(*lighting, [&] { return ++reapplied > 0; }));
    EXPECT_EQ(reapplied, 1);
    // The switch adds DengCheck to the existing KEYCOLOR section after usermodeCheck.
    EXPECT_EQ(SettingsFile(), "[KEYCOLOR]\nusermodeCheck=1\nDengCheck=1\n");
    EXPECT_EQ(view.Picture(lc::kViewSwitch), "dengdown.bmp");
    EXPECT_EQ(view.Calls().front(), "reset keys");
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 4: 01", "end"})) << "mode 10 forces multi-colour on";
    EXPECT_EQ(view.Visible(lc::kSpeedSlider), true);
    EXPECT_EQ(view.Visible(lc::kDirectionFirst), false);
    EXPECT_EQ(view.Colour(lc::kBaseColour), kPresetBase);

    // Turning the view off needs no callback and returns false, the new state of the view.
    EXPECT_FALSE(ToggleLightingView(*lighting, {}));
    EXPECT_EQ(SettingsFile(), "[KEYCOLOR]\nusermodeCheck=1\nDengCheck=0\n");
    EXPECT_EQ(view.Picture(lc::kViewSwitch), "dengup.bmp");
    EXPECT_EQ(view.Visible(lc::kEffectList), false);
    EXPECT_EQ(view.Visible(lc::kSpeedSlider), false);
    // Turning off ends by hiding control 1193, redraws the assignments and sends nothing.
    EXPECT_EQ(view.Calls().back(), "visible 1193 off");
    const auto& calls = view.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "redraw assignments"), calls.end());
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(LightingPanelTest, TurningTheViewOnWithMode20AppliesTheSelectedPreset) {
    SetLightingBytes(0, 0, {20});
    LoadAndShow();
    ASSERT_TRUE(ToggleLightingView(*lighting, [] { return true; }));
    // Ten reports are one begin, eight key colour writes and one end.
    EXPECT_EQ(Sent().size(), 10u) << "one group of eight key colour reports";
    // A's slot 64 follows the base colour, so its frame shows preset 1's base 0,0,200.
    EXPECT_EQ(view.Frame(kKeyA), kPresetBase);
    EXPECT_EQ(view.Visible(lc::kPresetList), true);
}

TEST_F(LightingPanelTest, ARefusedProfileReapplicationLeavesTheViewOff) {
    LoadAndShow();
    // A callback returning false stops the toggle before any view call or settings write.
    EXPECT_FALSE(ToggleLightingView(*lighting, [] { return false; }));
    EXPECT_FALSE(lighting->state.lighting_view);
    EXPECT_EQ(view.Calls(), Lines{});
    EXPECT_EQ(SettingsFile(), "[KEYCOLOR]\nusermodeCheck=1\n");
    // With the view off a key click opens the assignment instead of painting.
    EXPECT_EQ(LightingKeyButtonClicked(*lighting, key_view, kKeyA, 0, 0), KeyClickResult::kOpenAssignment)
        << "key clicks do not paint";
}

TEST_F(LightingPanelTest, AProfileButtonTakesTheProfilesLightingAndTurnsTheViewOff) {
    SetLightingBytes(2, 0, {5, 3});
    LoadAndShow();
    ViewOn();

    // Taking profile 2 reloads lighting from its block, so mode 5 and brightness 3 seeded above
    // become current, and turns the view off.
    ASSERT_TRUE(TakeLightingProfile(*lighting, 2));
    EXPECT_EQ(lighting->state.profile_index, 2);
    EXPECT_EQ(lighting->state.current_mode, 5);
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).position, 3);
    EXPECT_FALSE(lighting->state.lighting_view);
    EXPECT_EQ(view.Picture(lc::kViewSwitch), "dengup.bmp");
    EXPECT_EQ(SettingsFile(), "[KEYCOLOR]\nusermodeCheck=1\nDengCheck=0\n");
    const Lines sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), "read state");
    // The 54 key colours at 1024 are profile 2's preset.
    EXPECT_NE(std::find(sent.begin(), sent.end(), "key colours 1024 x54"), sent.end()) << "profile 2's preset is sent";

    // Only indices 0 to 2 are taken; 3 and -1 return false, keep profile 2 and send nothing.
    EXPECT_FALSE(TakeLightingProfile(*lighting, 3));
    EXPECT_FALSE(TakeLightingProfile(*lighting, -1));
    EXPECT_EQ(lighting->state.profile_index, 2);
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(LightingPanelTest, RgbBoxesClampAndSendTheColourWhereTheModeTakesIt) {
    LoadAndShow();
    ViewOn();  // mode 1

    // Each box is clamped to 0 to 255: 300 becomes 255 and -4 below becomes 0; 255,20,30 is sent
    // as FF 14 1E.
    EXPECT_EQ(RgbBoxChanged(*lighting, {300, 20, 30}), (std::array<int, 3>{255, 20, 30}));
    EXPECT_EQ(view.RgbBoxes(), (std::array<int, 3>{255, 20, 30}));
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 4: 00", "lighting 5: FF 14 1E", "end"}));
    EXPECT_EQ(view.Colour(lc::kFirstGroupColour), (Rgb{255, 20, 30}));
    EXPECT_EQ(RgbBoxChanged(*lighting, {-4, 0, 1}), (std::array<int, 3>{0, 0, 1}));
    Sent();

    SelectLightingMode(*lighting, ListIndexOf(4));
    Sent();
    RgbBoxChanged(*lighting, {1, 2, 3});
    EXPECT_EQ(Sent(), Lines{}) << "mode 4 takes no colour";

    SelectLightingMode(*lighting, ListIndexOf(20));
    Sent();
    // In mode 20 the boxes feed the selected tool rather than the lighting block; tool 1 of preset
    // 1 is the base colour, and changing it refills the keys in ten reports.
    RgbBoxChanged(*lighting, {7, 8, 9});  // tool 1: the base colour
    EXPECT_EQ(lighting->key_colours.tools.base_colour, (Rgb{7, 8, 9}));
    EXPECT_EQ(view.Colour(lc::kBaseColour), (Rgb{7, 8, 9}));
    EXPECT_EQ(Sent().size(), 10u) << "the base colour fill";
    // With the paint tool the colour is only stored and shown; nothing is sent.
    SelectTool(*lighting, kToolPaintColour);
    RgbBoxChanged(*lighting, {4, 5, 6});
    EXPECT_EQ(lighting->key_colours.tools.paint_colour, (Rgb{4, 5, 6}));
    EXPECT_EQ(view.Colour(lc::kPaintColour), (Rgb{4, 5, 6}));
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(LightingPanelTest, TheWheelFillsTheRgbBoxesAlsoWithTheViewOffButWritesOnlyWithItOn) {
    LoadAndShow();
    int pixel_reads = 0;
    const auto pixel = [&] {
        ++pixel_reads;
        return Rgb{0, 128, 255};
    };
    // The point 204,144 is rejected before any pixel is read, and the boxes get no value.
    EXPECT_FALSE(PickWheelColour(*lighting, 204, 144, pixel));
    EXPECT_EQ(pixel_reads, 0);
    EXPECT_FALSE(view.RgbBoxes().has_value());

    // With the view off the picked colour fills the boxes but nothing is written.
    EXPECT_TRUE(PickWheelColour(*lighting, 150, 150, pixel));
    EXPECT_EQ(view.RgbBoxes(), (std::array<int, 3>{0, 128, 255}));
    EXPECT_EQ(Sent(), Lines{});

    ViewOn();
    // With the view on the same pick writes the effect colour, 0,128,255 as 00 80 FF.
    EXPECT_TRUE(PickWheelColour(*lighting, 150, 150, pixel));
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 4: 00", "lighting 5: 00 80 FF", "end"}));
}

TEST_F(LightingPanelTest, ClicksOnTheKeyboardPicturePaintToggleOrOpenTheAssignment) {
    LoadAndShow();
    const auto click = [&](int id) { return LightingKeyButtonClicked(*lighting, key_view, id, 0, 0); };

    // View off and key view off: A and 1000 open the assignment, while Fn and 1006 are ignored.
    EXPECT_EQ(click(kKeyA), KeyClickResult::kOpenAssignment);
    EXPECT_EQ(click(1000), KeyClickResult::kOpenAssignment);
    EXPECT_EQ(click(kKeyFn), KeyClickResult::kIgnored);
    EXPECT_EQ(click(1006), KeyClickResult::kIgnored);

    // Once the key view is on, the same clicks toggle a key's light instead.
    key_view.ToggleKeyView(0, 0);
    EXPECT_EQ(click(kKeyA), KeyClickResult::kLightToggled);
    EXPECT_EQ(click(1000), KeyClickResult::kLightToggled);
    {
        auto lock = working.Lock();
        EXPECT_EQ(working.Block(0)[0].light, 0u) << "A and G1 share entry 0: flipped twice";
    }
    // A negative first position makes the click ignored.
    EXPECT_EQ(LightingKeyButtonClicked(*lighting, key_view, kKeyA, -1, 0), KeyClickResult::kIgnored);

    ViewOn();
    SelectLightingMode(*lighting, ListIndexOf(20));
    Sent();
    // With the view on in mode 20, A and Fn are painted, each in its own begin, key colours, end
    // group.
    EXPECT_EQ(click(kKeyA), KeyClickResult::kPainted);
    EXPECT_EQ(click(kKeyFn), KeyClickResult::kPainted);
    EXPECT_EQ(Sent().size(), 6u) << "two single-key groups";
    EXPECT_EQ(click(1000), KeyClickResult::kLightToggled) << "G keys go to the key view whatever the lighting view";
}

TEST_F(LightingPanelTest, PanelControlsRouteToTheirOperations) {
    LoadAndShow();
    ViewOn();
    const struct {
        int id;
        Lines sent;
    } clicks[] = {
        {lc::kDirectionFirst, {"begin", "lighting 3: FF", "end"}},
        {lc::kDirectionSecond, {"begin", "lighting 3: 00", "end"}},
        {lc::kFirstGroupMultiColour, {"begin", "lighting 4: 00", "end"}},
        {lc::kSecondGroupMultiColour, {"begin", "lighting 4: 01", "end"}},
        {lc::kSwatches[3], {"begin", "lighting 17: 03", "end"}},
        {lc::kReportRateButtons[2], {"begin", "lighting 15: 02", "end"}},
    };
    // Each control click returns true and writes its one byte in one group; the two multi-colour
    // pictures write 00 and then 01.
    for (const auto& c : clicks) {
        EXPECT_TRUE(LightingControlClicked(*lighting, c.id, {})) << c.id;
        EXPECT_EQ(Sent(), c.sent) << c.id;
    }
    // The first tool picture selects the paint colour tool; 1006 is no lighting control, so the
    // click returns false.
    EXPECT_TRUE(LightingControlClicked(*lighting, lc::kTools[0], {}));
    EXPECT_EQ(lighting->key_colours.tools.tool, kToolPaintColour);
    EXPECT_FALSE(LightingControlClicked(*lighting, 1006, {}));

    // Speed position 0 is speed 4 and brightness position 3 is brightness 3; the effect list is no
    // slider, so it returns false.
    EXPECT_TRUE(LightingSliderMoved(*lighting, lc::kSpeedSlider, 0));
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 2: 04", "end"}));
    EXPECT_TRUE(LightingSliderMoved(*lighting, lc::kBrightnessSlider, 3));
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 1: 03", "end"}));
    EXPECT_FALSE(LightingSliderMoved(*lighting, lc::kEffectList, 3));

    EXPECT_TRUE(LightingColourChosen(*lighting, lc::kSecondGroupColour, Rgb{1, 1, 1}));
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 4: 00", "lighting 5: 01 01 01", "end"}));
    EXPECT_TRUE(LightingColourChosen(*lighting, lc::kPaintColour, Rgb{2, 2, 2}));
    EXPECT_EQ(lighting->key_colours.tools.paint_colour, (Rgb{2, 2, 2}));
    EXPECT_FALSE(LightingColourChosen(*lighting, lc::kEffectList, Rgb{}));

    // The view switch click toggles the view that ViewOn turned on.
    EXPECT_TRUE(LightingControlClicked(*lighting, lc::kViewSwitch, {}));
    EXPECT_FALSE(lighting->state.lighting_view);
}

}  // namespace
}  // namespace quovex::lighting_test
