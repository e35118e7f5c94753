// The lighting panel on the test window against the virtual keyboard: which
// controls each mode shows, the lighting view switch, the direction controls'
// places, the profile buttons' lighting step, and what the user's input on
// the panel writes to the keyboard.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

#include "core/base/ini_file.h"
#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/preset_files.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "gui/widgets/palette_grid.h"
#include "lighting_test_window.h"
#include "wire/lighting_block.h"

namespace quovex::gui::lighting_test {
namespace {

namespace lc = lighting_control;
using Bytes = std::vector<uint8_t>;

// These two go together: in mode 20 a click on control kKeyA is expected to write the key colour
// stored at slot kSlotA of profile 0.
constexpr int kKeyA = 1058, kSlotA = 64;

// Bytes `offset` .. `offset + count - 1` of a block.
Bytes Slice(const Bytes& block, size_t offset, size_t count) {
    // The casts give the signed difference that iterator arithmetic takes. No bounds check is
    // made, so offset + count must stay within the block. For example, Slice(block, kMultiColour,
    // 4) gives the four multicolour bytes.
    return Bytes(block.begin() + static_cast<std::ptrdiff_t>(offset),
                 block.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

// Helpers that drive the panel through mouse clicks and key presses, so the writes checked on the
// virtual keyboard come from the same paths a user triggers.
class LightingPanelTest : public LightingPanelFixture {
protected:
    // The factory keyboard's lighting, with a mode 19 added to the list and the view on.
    void AttachWithViewOn(int mode) {
        // Written before Attach so the reload it starts reads this list. That reload fills the
        // effect list, and ChooseMode asserts each chosen mode is in it, including 19.
        SetModeList({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
        Attach();
        // The view goes on before the mode is chosen, because the mode's own controls are shown
        // only while the view is on.
        SetLightingView(true);
        ChooseMode(mode);
    }
    // Chooses palette entry `index` in the popup of colour button `id`.
    void ChoosePaletteColour(int id, int index) {
        auto* button = ControlOf<ColourButton>(id);
        ASSERT_NE(button, nullptr);
        // The click opens the palette popup, and the click on the swatch centre picks entry
        // `index` and must close it. WaitForKeyboard then lets the resulting write reach the
        // keyboard before the caller reads memory.
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(button->Popup().isVisible());
        PaletteGrid& grid = button->Popup().Grid();
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.SwatchRect(index).center());
        EXPECT_FALSE(button->Popup().isVisible());
        WaitForKeyboard();
    }
    // The top-left corner that the main skin's button section gives `key`, where the panel is
    // expected to place a control.
    QPoint SkinPosition(std::string_view key) {
        const skin::SkinRect rect =
            skin::SkinLayoutFile(app_->Paths().main_skin.ini_path).Rect(skin::kSectionButtons, key);
        return QPoint(rect.x, rect.y);
    }
    // qobject_cast gives null for a missing or differently typed control, so this may only be used
    // with ClickablePicture ids.
    QString PictureOf(int id) { return ControlOf<ClickablePicture>(id)->PictureName(); }
    // `i` indexes lc::kRgbBoxes as red 0, green 1, blue 2, matching the wheel test's comparison
    // with pixel.red(), green() and blue().
    IntegerEdit* RgbBox(size_t i) { return ControlOf<IntegerEdit>(lc::kRgbBoxes[i]); }
};

// Each case lists which by_mode controls are visible in that mode. Every other by_mode control
// must be hidden, while the controls in `always` stay visible in every mode.
TEST_F(LightingPanelTest, EachModeShowsItsControlsWhileTheViewIsOn) {
    const std::vector<int> by_mode = {lc::kEffectList,     lc::kBrightnessSlider, lc::kSpeedSlider,
                                      lc::kDirectionFirst, lc::kFirstGroupColour, lc::kSecondGroupColour,
                                      lc::kSwatches[0],    lc::kPresetList,       lc::kPaintColour};
    const std::vector<int> always = {lc::kViewSwitch, lc::kReportRateButtons[0], lc::kRgbBoxes[0],
                                     lc::kReportRateLabel};
    const struct {
        int mode;
        std::set<int> shown;
    } cases[] = {
        {1, {lc::kEffectList, lc::kBrightnessSlider, lc::kSpeedSlider, lc::kDirectionFirst, lc::kSecondGroupColour}},
        {6, {lc::kEffectList, lc::kBrightnessSlider, lc::kFirstGroupColour}},
        {12, {lc::kEffectList, lc::kBrightnessSlider, lc::kSpeedSlider, lc::kDirectionFirst}},
        {17, {lc::kEffectList, lc::kBrightnessSlider, lc::kSwatches[0]}},
        {18, {lc::kEffectList, lc::kBrightnessSlider, lc::kDirectionFirst}},
        {20, {lc::kEffectList, lc::kBrightnessSlider, lc::kPresetList, lc::kPaintColour}},
        {19, {}},  // not handled: even the effect list goes
    };
    // Starts in mode 1 and walks the cases in order, so each case also checks that leaving the
    // previous mode hid what that mode showed.
    AttachWithViewOn(1);
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        ChooseMode(c.mode);
        // Shows checks visibility within the window, so these checks hold while the window itself
        // is hidden.
        for (const int id : by_mode) EXPECT_EQ(Shows(id), c.shown.contains(id)) << "control " << id;
        for (const int id : always) EXPECT_TRUE(Shows(id)) << "control " << id;
    }
}

TEST_F(LightingPanelTest, TurningTheViewOffHidesTheModesControlsAndGivesTheKeysBackTheirLook) {
    AttachWithViewOn(1);
    EXPECT_EQ(PictureOf(lc::kViewSwitch), "dengdown.bmp");
    // Taken before the switch, so only resets caused by turning the view off are counted.
    const int resets = keys_.resets;

    SetLightingView(false);
    for (const int id : {lc::kEffectList, lc::kBrightnessSlider, lc::kSpeedSlider, lc::kDirectionFirst,
                         lc::kSecondGroupColour, lc::kSecondGroupMultiColour}) {
        EXPECT_FALSE(Shows(id)) << "control " << id;
    }
    for (const int id : {lc::kViewSwitch, lc::kViewSwitchLabel, lc::kReportRateButtons[3], lc::kRgbBoxes[2]}) {
        EXPECT_TRUE(Shows(id)) << "control " << id;
    }
    // dengdown.bmp marks the switch on and dengup.bmp marks it off.
    EXPECT_EQ(PictureOf(lc::kViewSwitch), "dengup.bmp");
    EXPECT_GT(keys_.resets, resets);
    EXPECT_EQ(keys_.redraws, 1) << "the key buttons show their assignments again";
    // The view state is also stored in the profile folder's lighting settings, under KEYCOLOR /
    // DengCheck, as 0 when off.
    EXPECT_EQ(CIniFile(LightingSettingsPath(app_->Paths().profile_folder)).GetString("KEYCOLOR", "DengCheck", ""), "0");
}

TEST_F(LightingPanelTest, DirectionControlsMoveWithTheModeAndShowItsPair) {
    // The direction byte starts at 0xFF, so the 0x00 written by the later click on the second
    // picture is a real change.
    SetLightingBytes(0, lighting_field::kDirection, {0xFF});
    AttachWithViewOn(12);
    // In mode 12 the label and both pictures sit at the skin keys ending in 3, and in mode 1 at
    // the keys ending in 2, so the same three controls move with the mode.
    for (const auto& [id, key] : {std::pair{lc::kDirectionLabel, "CONTROL_BLFXStatic3"},
                                  {lc::kDirectionFirst, "CONTROL_BLFXLStaPic3"},
                                  {lc::kDirectionSecond, "CONTROL_BLFXRStaPic3"}}) {
        EXPECT_EQ(panel_->Control(id)->pos(), SkinPosition(key)) << key;
    }
    EXPECT_EQ(PictureOf(lc::kDirectionFirst), "updown.bmp");
    EXPECT_EQ(PictureOf(lc::kDirectionSecond), "downup.bmp");

    ChooseMode(1);
    for (const auto& [id, key] : {std::pair{lc::kDirectionLabel, "CONTROL_BLFXStatic2"},
                                  {lc::kDirectionFirst, "CONTROL_BLFXLStaPic2"},
                                  {lc::kDirectionSecond, "CONTROL_BLFXRStaPic2"}}) {
        EXPECT_EQ(panel_->Control(id)->pos(), SkinPosition(key)) << key;
    }
    EXPECT_EQ(PictureOf(lc::kDirectionFirst), "leftdown.bmp");
    EXPECT_EQ(PictureOf(lc::kDirectionSecond), "rightup.bmp");

    // The second picture chooses the second direction on the keyboard.
    auto* second = ControlOf<ClickablePicture>(lc::kDirectionSecond);
    QTest::mouseClick(second, Qt::LeftButton);
    // The click writes 0x00 to the direction byte and changes the second picture from rightup.bmp
    // to rightdown.bmp.
    EXPECT_EQ(LightingBlockOnKeyboard(0)[lighting_field::kDirection], 0x00);
    EXPECT_EQ(PictureOf(lc::kDirectionSecond), "rightdown.bmp");
}

TEST_F(LightingPanelTest, AProfileButtonsLightingStepTurnsTheViewOff) {
    // Profile 1 gets mode byte 12 at offset 0, so current_mode 12 afterwards proves the panel
    // loaded profile 1's block.
    SetLightingBytes(1, 0, {12});
    AttachWithViewOn(1);
    // The window must be shown for the preview to run, so the assert makes sure there is a running
    // preview for the step to stop.
    window_->show();
    ASSERT_TRUE(panel_->PreviewRunning());

    // Calls the lighting step through the panel's hooks. It must switch to profile 1 while turning
    // the view off, hiding the mode controls and stopping the preview.
    panel_->Hooks().TakeLightingProfile(1);
    EXPECT_FALSE(panel_->Lighting().state.lighting_view);
    EXPECT_EQ(panel_->Lighting().state.profile_index, 1);
    EXPECT_EQ(panel_->Lighting().state.current_mode, 12) << "profile 1's block is shown";
    EXPECT_EQ(PictureOf(lc::kViewSwitch), "dengup.bmp");
    EXPECT_FALSE(Shows(lc::kEffectList));
    EXPECT_FALSE(panel_->PreviewRunning());
}

TEST_F(LightingPanelTest, TypingIntoTheRgbBoxes) {
    AttachWithViewOn(1);
    IntegerEdit* red = RgbBox(0);
    red->selectAll();
    // The box clamps 300 to 255. Red then lands in the second of the four multicolour bytes after
    // a leading 0x00, and the second group colour button shows pure red.
    QTest::keyClicks(red, "300");
    EXPECT_EQ(red->text(), "255");
    EXPECT_EQ(Slice(LightingBlockOnKeyboard(0), lighting_field::kMultiColour, 4), (Bytes{0x00, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(ControlOf<ColourButton>(lc::kSecondGroupColour)->Colour(), QColor(255, 0, 0));

    // A non-number is refused: the box keeps its value and nothing is sent.
    const uint64_t reports = Control().ReportsReceived();
    IntegerEdit* green = RgbBox(1);
    green->selectAll();
    QTest::keyClicks(green, "x");
    EXPECT_EQ(green->text(), "0");
    EXPECT_EQ(green->Value(), 0);
    WaitForKeyboard();
    EXPECT_EQ(Control().ReportsReceived(), reports);

    // In a mode that takes no colour the boxes only show the values.
    ChooseMode(12);
    const Bytes before = LightingBlockOnKeyboard(0);
    IntegerEdit* blue = RgbBox(2);
    blue->selectAll();
    QTest::keyClicks(blue, "77");
    EXPECT_EQ(blue->text(), "77");
    EXPECT_EQ(LightingBlockOnKeyboard(0), before);
}

TEST_F(LightingPanelTest, AClickOnTheWheelPutsItsColourIntoTheBoxes) {
    AttachWithViewOn(1);
    const QImage& background = window_->BackgroundImage();
    // (150, 120) lies inside the colour wheel on the background and (400, 300) outside it. The
    // boxes and the three effect colour bytes must receive the pressed pixel's colour.
    const QPoint inside(150, 120);
    const QColor pixel = background.pixelColor(inside);
    panel_->BackgroundPressed(inside.x(), inside.y(), background);
    EXPECT_EQ(RgbBox(0)->Value(), pixel.red());
    EXPECT_EQ(RgbBox(1)->Value(), pixel.green());
    EXPECT_EQ(RgbBox(2)->Value(), pixel.blue());
    EXPECT_EQ(Slice(LightingBlockOnKeyboard(0), lighting_field::kEffectColour, 3),
              (Bytes{static_cast<uint8_t>(pixel.red()), static_cast<uint8_t>(pixel.green()),
                     static_cast<uint8_t>(pixel.blue())}));

    // Outside the wheel nothing changes; with the view off the boxes change but nothing is sent.
    panel_->BackgroundPressed(400, 300, background);
    EXPECT_EQ(RgbBox(0)->Value(), pixel.red());
    // With the view off a press still fills the boxes from the pixel, so the block is compared
    // against a copy taken before the press.
    SetLightingView(false);
    const Bytes before = LightingBlockOnKeyboard(0);
    const QPoint other(110, 150);
    panel_->BackgroundPressed(other.x(), other.y(), background);
    EXPECT_EQ(RgbBox(1)->Value(), background.pixelColor(other).green());
    EXPECT_EQ(LightingBlockOnKeyboard(0), before);
}

TEST_F(LightingPanelTest, SlidersWriteTheirByteWhenMoved) {
    // Speed byte 1 shows as position 3, and moving the slider to position 1 below writes byte 3,
    // so in these cases the speed slider runs opposite to its byte.
    SetLightingBytes(0, lighting_field::kBrightness, {4, 1});  // brightness 4, speed 1 (position 3)
    AttachWithViewOn(1);
    PictureSlider* speed = ControlOf<PictureSlider>(lc::kSpeedSlider);
    ASSERT_EQ(speed->Position(), 3);
    // Maps a position to an x coordinate: a margin of half the height at each end, with the width
    // between split into Highest() steps. For example, a 100 by 20 slider with Highest() 4 puts
    // position 1 at 10 + 80 * 1 / 4 = 30.
    const auto x_of = [](const PictureSlider& slider, int position) {
        const int margin = slider.height() / 2;
        return margin + (slider.width() - 2 * margin) * position / slider.Highest();
    };
    // A press and a release at the same point, the way a user clicks the slider track.
    QTest::mousePress(speed, Qt::LeftButton, {}, QPoint(x_of(*speed, 1), speed->height() / 2));
    QTest::mouseRelease(speed, Qt::LeftButton, {}, QPoint(x_of(*speed, 1), speed->height() / 2));
    EXPECT_EQ(LightingBlockOnKeyboard(0)[lighting_field::kSpeed], 3);

    PictureSlider* brightness = ControlOf<PictureSlider>(lc::kBrightnessSlider);
    QTest::mousePress(brightness, Qt::LeftButton, {}, QPoint(x_of(*brightness, 2), brightness->height() / 2));
    QTest::mouseRelease(brightness, Qt::LeftButton, {}, QPoint(x_of(*brightness, 2), brightness->height() / 2));
    EXPECT_EQ(LightingBlockOnKeyboard(0)[lighting_field::kBrightness], 2);
    EXPECT_EQ(brightness->Position(), 2);
    // The brightness track picture follows the position: at position 2 it must match 2.bmp from
    // the main skin's image folder.
    EXPECT_EQ(brightness->TrackPicture().toImage(),
              QPixmap(QString::fromStdString((app_->Paths().main_skin.image_folder / "2.bmp").string())).toImage());
}

TEST_F(LightingPanelTest, AColourChosenWritesItsBytes) {
    AttachWithViewOn(1);
    ChoosePaletteColour(lc::kSecondGroupColour, 12);  // a vivid hue of the palette
    const QColor chosen = ColourPalettePopup::PaletteColours()[12];
    // The multicolour field is four bytes: 0x00, then the chosen red, green and blue.
    EXPECT_EQ(Slice(LightingBlockOnKeyboard(0), lighting_field::kMultiColour, 4),
              (Bytes{0x00, static_cast<uint8_t>(chosen.red()), static_cast<uint8_t>(chosen.green()),
                     static_cast<uint8_t>(chosen.blue())}));
    EXPECT_EQ(ControlOf<ColourButton>(lc::kFirstGroupColour)->Colour(), chosen) << "both groups show it";
    EXPECT_EQ(PictureOf(lc::kSecondGroupMultiColour), "sjsup.bmp");

    // The "other" button asks for any colour; cancelling it changes nothing.
    auto* button = ControlOf<ColourButton>(lc::kSecondGroupColour);
    // The chooser returns `answer` instead of opening a dialog. It is captured by reference, so
    // resetting it below makes the next call return no colour, which counts as a cancel.
    std::optional<QColor> answer = QColor(1, 2, 3);
    button->Popup().SetOtherColourChooser([&](const QColor&, QWidget*) { return answer; });
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(&button->Popup().OtherButton(), Qt::LeftButton);
    // A colour from the other chooser goes into the three effect colour bytes.
    EXPECT_EQ(Slice(LightingBlockOnKeyboard(0), lighting_field::kEffectColour, 3), (Bytes{1, 2, 3}));
    answer.reset();
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(&button->Popup().OtherButton(), Qt::LeftButton);
    // After the cancel the button still shows the earlier 1, 2, 3.
    EXPECT_EQ(button->Colour(), QColor(1, 2, 3));
}

TEST_F(LightingPanelTest, ReportRateButtonsWriteTheIndexAndShowItPressed) {
    // The report rate buttons stay visible with the view off, so the view is left off here.
    Attach();
    auto* second = ControlOf<CPngButton>(lc::kReportRateButtons[1]);
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(LightingBlockOnKeyboard(0)[lighting_field::kReportRate], 1);
    // The buttons act as one group: only the clicked one, index 1, is checked.
    for (size_t i = 0; i < lc::kReportRateButtons.size(); ++i) {
        EXPECT_EQ(ControlOf<CPngButton>(lc::kReportRateButtons[i])->Checked(), i == 1) << i;
    }
}

TEST_F(LightingPanelTest, KeyClicksPaintInMode20AndOtherwiseGoToTheKeyView) {
    AttachWithViewOn(20);
    ASSERT_TRUE(Shows(lc::kTools[0]));
    // A paint tool must be chosen before a key click paints. Choosing it changes its picture to
    // user1down.bmp.
    QTest::mouseClick(ControlOf<ClickablePicture>(lc::kTools[0]), Qt::LeftButton);
    EXPECT_EQ(PictureOf(lc::kTools[0]), "user1down.bmp");
    ChoosePaletteColour(lc::kPaintColour, 25);
    const QColor paint = ColourPalettePopup::PaletteColours()[25];
    const Rgb expected{static_cast<uint8_t>(paint.red()), static_cast<uint8_t>(paint.green()),
                       static_cast<uint8_t>(paint.blue())};

    // In mode 20 with a tool and a colour chosen, the click is handled (true). It writes the
    // colour to the key's slot in profile 0 and frames the key button in that colour.
    EXPECT_TRUE(panel_->KeyButtonClicked(kKeyA));
    EXPECT_EQ(KeyColourOnKeyboard(0, kSlotA), expected);
    EXPECT_EQ(keys_.frames[kKeyA], expected);

    // In another mode the click changes nothing.
    ChooseMode(1);
    const Rgb before = KeyColourOnKeyboard(0, kSlotA);
    // In mode 1 the click is still reported as handled, but the stored key colour stays the same.
    EXPECT_TRUE(panel_->KeyButtonClicked(kKeyA));
    EXPECT_EQ(KeyColourOnKeyboard(0, kSlotA), before);

    // With the view off a key opens its assignment, or toggles its light in the colour keys view.
    SetLightingView(false);
    // With the view off the panel no longer handles an ordinary key click, which returns false.
    EXPECT_FALSE(panel_->KeyButtonClicked(kKeyA));
    EXPECT_TRUE(panel_->KeyButtonClicked(kFnControlId)) << "Fn has no assignment";
    // The key view switch sets key_view to 1 and shows the colour caption. In that view a click
    // lights the key and enables Apply once more.
    panel_->KeyViewSwitchClicked();
    EXPECT_EQ(app_->Flags().key_view.load(), 1);
    EXPECT_EQ(keys_.caption, app_->Texts().Text("MAIN_SWITCH_COLOR_TEXT"));
    const int apply = keys_.apply_enabled;
    EXPECT_TRUE(panel_->KeyButtonClicked(kKeyA));
    EXPECT_TRUE(keys_.lights[kKeyA].lit);
    EXPECT_EQ(keys_.apply_enabled, apply + 1);
    // ResetKeyView sets key_view back to 0 and hides the key's pair.
    panel_->ResetKeyView();
    EXPECT_EQ(app_->Flags().key_view.load(), 0);
    EXPECT_FALSE(keys_.lights[kKeyA].pair_shown);
}

TEST_F(LightingPanelTest, ThePresetListChoosesAndRenamesPresets) {
    AttachWithViewOn(20);
    auto* presets = ControlOf<QComboBox>(lc::kPresetList);
    // The list holds exactly kPresetsPerProfile entries, and neither typing nor Return may add
    // one.
    ASSERT_EQ(presets->count(), kPresetsPerProfile);
    const PresetFiles files(app_->Paths().profile_folder);

    // Choosing entry 3 stores 3 both as profile 0's present mode in the preset files and as the
    // panel's preset index.
    presets->setCurrentIndex(3);
    WaitForKeyboard();
    EXPECT_EQ(files.ReadPresentMode(0), 3);
    EXPECT_EQ(panel_->Lighting().key_colours.preset_index, 3);

    QLineEdit* edit = presets->lineEdit();
    edit->selectAll();
    // Each keystroke writes the name at once, so after A and then b both the stored name and the
    // item text read Ab.
    QTest::keyClicks(edit, "Ab");
    EXPECT_EQ(files.ReadPresetName(0, 3), "Ab") << "every keystroke renames";
    EXPECT_EQ(presets->itemText(3), "Ab");
    EXPECT_EQ(presets->count(), kPresetsPerProfile) << "typing adds no entry";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(presets->count(), kPresetsPerProfile);
    EXPECT_EQ(presets->currentIndex(), 3);
}

TEST_F(LightingPanelTest, ALightingChangeOnTheKeyboardIsShownAfterTimer1051) {
    AttachWithViewOn(1);
    // Changes the mode byte without going through the panel, then reports the change. The panel
    // must not read it again at once, only when its timer fires.
    SetLightingBytes(0, 0, {12});
    panel_->LightingChangedOnKeyboard();
    EXPECT_EQ(panel_->Lighting().state.current_mode, 1) << "not before the timer";
    auto* list = ControlOf<QComboBox>(lc::kEffectList);
    // Polls in 20 ms steps for at most 100 rounds, about two seconds, until the effect list shows
    // mode 12.
    for (int wait = 0; wait < 100 && list->currentData().toInt() != 12; ++wait)
        RunEvents(std::chrono::milliseconds(20));
    EXPECT_EQ(list->currentData().toInt(), 12);
    // Showing mode 12 also moves the direction controls to their mode 12 places.
    EXPECT_EQ(panel_->Control(lc::kDirectionFirst)->pos(), SkinPosition("CONTROL_BLFXLStaPic3"));
}

TEST_F(LightingPanelTest, RestoreDefaultsWritesTheDefaultBlockOnlyWhileTheViewIsOn) {
    // Three distinct bytes at the start of profile 0, so any write while the view is off is
    // visible.
    SetLightingBytes(0, 0, {12, 2, 3});
    Attach();
    panel_->RestoreDefaults();
    EXPECT_EQ(Slice(LightingBlockOnKeyboard(0), 0, 3), (Bytes{12, 2, 3})) << "view off: lighting untouched";

    SetLightingView(true);
    panel_->RestoreDefaults();
    const Bytes block = LightingBlockOnKeyboard(0);
    // Only the first kDefaultLightingBlock.size() bytes are compared, and the rest of the block is
    // not checked.
    EXPECT_EQ(Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(kDefaultLightingBlock.size())),
              Bytes(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end()));
    // The controls follow the default block: the effect list shows mode 1 and the brightness
    // slider position 4.
    EXPECT_EQ(ControlOf<QComboBox>(lc::kEffectList)->currentData().toInt(), 1);
    EXPECT_EQ(ControlOf<PictureSlider>(lc::kBrightnessSlider)->Position(), 4);
}

}  // namespace
}  // namespace quovex::gui::lighting_test
