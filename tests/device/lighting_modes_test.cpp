// Lighting modes and parameters against the virtual keyboard: what a load
// reads, the bytes and access groups each change writes, and the lighting
// profile's block as the only one touched.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel_controls.h"
#include "lighting_keyboard_fixture.h"

namespace quovex::lighting_test {
namespace {

namespace lc = lighting_control;
using Lines = std::vector<std::string>;

// Drives the lighting operations against the virtual keyboard and checks the reports Sent()
// describes, then the decoded state, the view calls or the keyboard's own memory. Most tests seed
// keyboard memory with SetModeList and SetLightingBytes, load through LoadAndShow, which drops the
// load's reports and view calls, and then make one change at a time. The expected addresses show
// profile blocks 42 bytes apart, so profile 1 starts at 42 and profile 2 at 84. Offset 0 holds the
// mode, 1 the brightness, 2 the speed, 3 the direction, 4 multi-colour, 5 to 7 the effect colour,
// 15 the report rate and 17 the swatch.
class LightingModesTest : public LightingKeyboardTest {};

// Profile 2's block gets mode 12, brightness 2, speed 3, direction FF, multi-colour 0 and colour
// 10,20,30, and its swatch byte 2; offset 15 is not written, so it keeps the factory FF.
TEST_F(LightingModesTest, LoadReadsTheModeListAndThreeBlocksAndDecodesTheLightingProfile) {
    // Only slots 0 to 2 are set, so slot 3 must read back as 0.
    SetModeList({1, 12, 20});
    SetLightingBytes(2, 0, {12, 2, 3, 0xFF, 0, 10, 20, 30});
    SetLightingBytes(2, 17, {2, 0, 1});
    // DengCheck=1 is what makes lighting_view read as on after the load.
    test_support::WriteText(LightingSettingsPath(profile_folder), "[KEYCOLOR]\nDengCheck=1\nusermodeCheck=1\n");
    ASSERT_TRUE(SetLightingProfileIndex(*lighting, 2));

    ASSERT_EQ(LoadLighting(*lighting), 0);
    // A load reads all three profile blocks in one access group, not just the selected one, and
    // the state block outside any group.
    EXPECT_EQ(Sent(), (Lines{"read state", "begin", "read lighting 0", "read lighting 42", "read lighting 84", "end"}));
    const LightingState& state = lighting->state;
    EXPECT_EQ(state.mode_list[1], 12);
    EXPECT_EQ(state.mode_list[3], 0);
    EXPECT_EQ(state.current_mode, 12);
    EXPECT_EQ(state.brightness, 2);
    EXPECT_EQ(state.speed, 3);
    EXPECT_EQ(state.direction, 255);
    EXPECT_FALSE(state.multi_colour);
    EXPECT_EQ(state.effect_colour, (Rgb{10, 20, 30}));
    EXPECT_EQ(state.swatch, 2);
    EXPECT_TRUE(state.trigger_grid);
    EXPECT_EQ(state.report_rate, 3) << "the factory report-rate byte FF reads as index 3";
    EXPECT_TRUE(state.lighting_view);
    // The raw copies of every block are kept, not just the decoded fields of profile 2.
    EXPECT_EQ(std::memcmp(&state.blocks[0], LightingBlockOnKeyboard(0).data(), kLightingBlockSize), 0);
    EXPECT_TRUE(view.EffectList().empty()) << "the effect list is built by the refresh";
}

TEST_F(LightingModesTest, AnUnreadableStateBlockEmptiesTheListsAndKeepsTheOtherSettings) {
    LoadAndShow();
    lighting->state.brightness = 2;
    // Waiting for idle makes sure the detach has taken effect before the load tries to read the
    // state block.
    Control().Detach();
    Control().WaitUntilIdle(kIdle);

    // The failed load returns -1 and clears only the mode list and the effect map; the brightness
    // set by hand and mode 1 from the factory block survive.
    EXPECT_EQ(LoadLighting(*lighting), -1);
    EXPECT_TRUE(view.EffectList().empty());
    EXPECT_EQ(lighting->state.effect_map.Size(), 0u);
    EXPECT_EQ(lighting->state.mode_list, ModeList{});
    EXPECT_EQ(lighting->state.brightness, 2);
    EXPECT_EQ(lighting->state.current_mode, 1);
}

// The first load fills all three blocks; the second lets only three reports through, so block 0 is
// refreshed while block 1 fails to read.
TEST_F(LightingModesTest, ABlockThatCannotBeReadKeepsItsLastCopy) {
    ASSERT_TRUE(SetLightingProfileIndex(*lighting, 1));
    ASSERT_EQ(LoadLighting(*lighting), 0);
    SetLightingBytes(0, 0, {5});
    SetLightingBytes(1, 0, {6, 1});
    Control().DetachAfterReports(3);  // the state, the begin and block 0 get through

    ASSERT_EQ(LoadLighting(*lighting), 0);
    EXPECT_EQ(lighting->state.blocks[0].mode, 5);
    // The failed read of profile 1 keeps mode 1 from the first load instead of the 6 written
    // since, and the load still returns 0.
    EXPECT_EQ(lighting->state.blocks[1].mode, 1) << "not zeroed by the failed read";
    EXPECT_EQ(lighting->state.current_mode, 1);
    EXPECT_EQ(lighting->state.brightness, 4);
}

// Choosing each kind of mode, with multi-colour off before, at profile index 2.
TEST_F(LightingModesTest, ChoosingAModeWritesWhatTheModeTableSays) {
    SetModeList({1, 4, 10, 20, 19, 12});
    // Mode 1 also clears multi-colour at 88 (84 + 4); mode 10 sets multi-colour in a group of its
    // own before the mode byte; mode 19 sends nothing but still becomes the current mode. 0C, 0A
    // and 14 are modes 12, 10 and 20 in hex.
    const struct {
        int mode;
        Lines sent;
        bool multi_colour_after;
    } cases[] = {
        {1, {"begin", "lighting 84: 01", "lighting 88: 00", "end"}, false},
        {4, {"begin", "lighting 84: 04", "end"}, false},
        {12, {"begin", "lighting 84: 0C", "end"}, false},
        {10, {"begin", "lighting 88: 01", "end", "begin", "lighting 84: 0A", "end"}, true},
        {20, {"begin", "lighting 84: 14", "end"}, false},
        {19, {}, false},
    };
    // The mode list is set before this load, so ListIndexOf can find each mode of the table.
    LoadAndShow(2);
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Each case starts with multi-colour off, so mode 10's true cannot carry into the next
        // case.
        lighting->state.multi_colour = false;
        view.ClearCalls();
        const int restarts = view.PreviewRestarts();
        SelectLightingMode(*lighting, ListIndexOf(c.mode));
        EXPECT_EQ(Sent(), c.sent);
        EXPECT_EQ(lighting->state.current_mode, c.mode);
        EXPECT_EQ(lighting->state.multi_colour, c.multi_colour_after);
        EXPECT_EQ(view.Calls().front(), "reset keys") << "the keys get their plain look first";
        EXPECT_EQ(view.PreviewRestarts(), restarts + 1);
        EXPECT_EQ(view.FrameCalls(), c.mode == 20 ? 114 : 0) << "mode 20 paints every key from the table";
    }
    EXPECT_EQ(LightingBlockOnKeyboard(2)[0], 20) << "mode 19 wrote nothing";
}

// Multi-colour is already on, yet the 01 is still written, so mode 10's write does not depend on
// the old value.
TEST_F(LightingModesTest, Mode10EndsWithMultiColourOnWhateverItWasBefore) {
    LoadAndShow();
    lighting->state.multi_colour = true;
    SelectLightingMode(*lighting, ListIndexOf(10));
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 4: 01", "end", "begin", "lighting 0: 0A", "end"}));
    EXPECT_EQ(view.Picture(lc::kFirstGroupMultiColour), "sjsdown.bmp");
    EXPECT_EQ(view.Picture(lc::kSecondGroupMultiColour), "sjsdown.bmp");
}

TEST_F(LightingModesTest, Mode19HidesEveryLightingControlAndAnIndexOutsideTheListWritesNothing) {
    SetModeList({1, 19});
    LoadAndShow();
    lighting->state.lighting_view = true;
    // List index 1 is mode 19, since the list holds only 1 and 19.
    SelectLightingMode(*lighting, 1);
    EXPECT_EQ(Sent(), Lines{});
    for (const PanelControl& control : LightingPanelControls()) {
        if (control.shown_for == ShownFor::kNotByMode) continue;
        EXPECT_EQ(view.Visible(control.id), false) << control.id;
    }
    // Index 7 lies past both entries: nothing is written and the current mode becomes -1.
    SelectLightingMode(*lighting, 7);
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(lighting->state.current_mode, -1);
}

// The speed slider runs backwards, speed = 4 - position: position 3 is speed 1, position 1 speed
// 3, position 0 speed 4. The brightness slider's position is the brightness itself.
TEST_F(LightingModesTest, SlidersWriteOnlyAChangedValue) {
    LoadAndShow();  // factory block: brightness 4, speed 1 (slider position 3)
    ASSERT_EQ(view.SliderOf(lc::kSpeedSlider).position, 3);

    // Both positions match what the slider shows after the load, so neither sends a report, though
    // the tracks are still drawn.
    SetSpeedPosition(*lighting, 3);
    SetBrightnessPosition(*lighting, 4);
    EXPECT_EQ(Sent(), Lines{}) << "the position the slider already shows";
    EXPECT_EQ(view.SliderOf(lc::kSpeedSlider).track, "9.bmp");
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).track, "4.bmp");

    SetSpeedPosition(*lighting, 1);
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 2: 03", "end"})) << "position 1 is speed 3";
    EXPECT_EQ(lighting->state.speed, 3);
    EXPECT_EQ(view.SliderOf(lc::kSpeedSlider).track, "7.bmp");

    SetBrightnessPosition(*lighting, 0);
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 1: 00", "end"}));
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).track, "0.bmp");

    // Brightness 5 and speed position -1 are rejected without a write; the keyboard keeps
    // brightness 0 and speed 3 from the steps above.
    SetBrightnessPosition(*lighting, 5);
    SetSpeedPosition(*lighting, -1);
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(LightingBlockOnKeyboard(0)[1], 0);
    EXPECT_EQ(LightingBlockOnKeyboard(0)[2], 3);
}

TEST_F(LightingModesTest, EachSettingWritesItsBytesInOneGroupAndShowsIt) {
    LoadAndShow();
    // Every change here writes in one begin/end group, and the effect colour also clears
    // multi-colour at offset 4 in that same group.
    const struct {
        const char* name;
        std::function<void()> change;
        Lines sent;
        std::function<void()> check;
        // clang-format off
    } cases[] = {
        {"first direction",
         [&] { SetDirection(*lighting, DirectionChoice::kFirst); },
         {"begin", "lighting 3: FF", "end"},
         [&] {
             EXPECT_EQ(lighting->state.direction, 255);
             EXPECT_EQ(view.Picture(lc::kDirectionFirst), "leftdown.bmp");
             EXPECT_EQ(view.Picture(lc::kDirectionSecond), "rightup.bmp");
         }},
        {"second direction",
         [&] { SetDirection(*lighting, DirectionChoice::kSecond); },
         {"begin", "lighting 3: 00", "end"},
         [&] {
             EXPECT_EQ(lighting->state.direction, 0);
             EXPECT_EQ(view.Picture(lc::kDirectionFirst), "leftup.bmp");
             EXPECT_EQ(view.Picture(lc::kDirectionSecond), "rightdown.bmp");
         }},
        {"effect colour",
         [&] {
             ApplyEffectColour(*lighting, Rgb{1, 2, 3});
         },
         {"begin", "lighting 4: 00", "lighting 5: 01 02 03", "end"},
         [&] {
             EXPECT_FALSE(lighting->state.multi_colour);
             EXPECT_EQ(view.Colour(lc::kFirstGroupColour), (Rgb{1, 2, 3}));
             EXPECT_EQ(view.Colour(lc::kSecondGroupColour), (Rgb{1, 2, 3}));
             EXPECT_EQ(view.Picture(lc::kSecondGroupMultiColour), "sjsup.bmp");
         }},
        {"multi-colour on",
         [&] { ToggleMultiColour(*lighting); },
         {"begin", "lighting 4: 01", "end"},
         [&] { EXPECT_EQ(view.Picture(lc::kFirstGroupMultiColour), "sjsdown.bmp"); }},
        {"multi-colour off",
         [&] { ToggleMultiColour(*lighting); },
         {"begin", "lighting 4: 00", "end"},
         [&] { EXPECT_EQ(view.Picture(lc::kFirstGroupMultiColour), "sjsup.bmp"); }},
        {"swatch",
         [&] { SelectSwatch(*lighting, 2); },
         {"begin", "lighting 17: 02", "end"},
         [&] {
             EXPECT_EQ(view.Picture(1194), "hong.bmp");
             EXPECT_EQ(view.Picture(1196), "lvok.bmp");
         }},
        {"swatch out of range",
         [&] { SelectSwatch(*lighting, 4); },
         {},
         [&] { EXPECT_EQ(lighting->state.swatch, 2); }},
        {"report rate",
         [&] { SetReportRate(*lighting, 1); },
         {"begin", "lighting 15: 01", "end"},
         [&] {
             EXPECT_EQ(view.Checked(1168), true);
             EXPECT_EQ(view.Checked(1170), false);
         }},
        {"report rate out of range", [&] { SetReportRate(*lighting, 4); }, {}, [&] {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        // The cases run in order and share state: the second toggle turns off what the first
        // turned on, and the out-of-range swatch leaves the 2 set by the case before it.
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(Sent(), c.sent);
        c.check();
    }
    // Offsets 3 to 7 end as direction 0, multi-colour 0 and colour 1,2,3, the last values written.
    const auto block = LightingBlockOnKeyboard(0);
    EXPECT_EQ((std::vector<uint8_t>(block.begin() + 3, block.begin() + 8)), (std::vector<uint8_t>{0, 0, 1, 2, 3}));
    EXPECT_EQ(block[15], 1);
    EXPECT_EQ(block[17], 2);
}

TEST_F(LightingModesTest, ASwatchAbove3ShowsRedAndBecomes0AtTheRefreshWithoutAWrite) {
    // A swatch byte above 3 is shown as swatch 0 by the refresh, yet the keyboard keeps its 7
    // because no write is made.
    SetLightingBytes(0, 17, {7});
    LoadAndShow();
    EXPECT_EQ(lighting->state.swatch, 0);
    EXPECT_EQ(view.Picture(1194), "hongok.bmp");
    EXPECT_EQ(view.Picture(1195), "huang.bmp");
    EXPECT_EQ(LightingBlockOnKeyboard(0)[17], 7);
}

TEST_F(LightingModesTest, ProfileIndex2ReadsAndWritesAddresses84To125Only) {
    // Profiles 0 and 1 span the first 84 bytes; they must be unchanged after every operation on
    // profile 2.
    const auto profiles0And1 = [&] {
        const auto memory = Control().ReadMemory(Memory::kLighting);
        return std::vector<uint8_t>(memory.begin(), memory.begin() + 84);
    };
    const auto before = profiles0And1();
    LoadAndShow(2);
    lighting->state.lighting_view = true;
    SelectLightingMode(*lighting, ListIndexOf(5));
    SetBrightnessPosition(*lighting, 1);
    SetSpeedPosition(*lighting, 0);
    SetDirection(*lighting, DirectionChoice::kFirst);
    ApplyEffectColour(*lighting, kRgbWhite);
    ToggleMultiColour(*lighting);
    SelectSwatch(*lighting, 3);
    SetReportRate(*lighting, 0);
    RestoreLightingDefaults(*lighting);

    size_t lighting_writes = 0;
    // Each lighting write must start at 84 or later and end by 126, so a 35-byte write at 84 ends
    // at 119 and passes.
    for (const SentReport& report : SentReports()) {
        if (report.code != CMD_WRITE_LIGHTING) continue;
        ++lighting_writes;
        EXPECT_GE(report.address, 84);
        EXPECT_LE(report.address + report.data.size(), 126u) << report.address;
    }
    // Thirteen writes show that every operation above reached the keyboard, so the range checks
    // cover them all.
    EXPECT_EQ(lighting_writes, 13u);
    EXPECT_EQ(profiles0And1(), before);
}

TEST_F(LightingModesTest, RestoringTheDefaultsWritesThe35ByteBlockAndShowsIt) {
    // Profile 1's block gets non-default values, and bytes 35 and 36 are set so the test can see
    // whether they were overwritten.
    SetLightingBytes(1, 0, {7, 1, 4, 0xFF, 0, 1, 2, 3});
    SetLightingBytes(1, 35, {0xAA, 0xBB});
    LoadAndShow(1);
    lighting->state.lighting_view = true;
    view.ClearCalls();

    RestoreLightingDefaults(*lighting);
    const Lines sent = Sent();
    ASSERT_GE(sent.size(), 4u);
    // The restore first selects mode 1 in its own group: mode byte 42 and multi-colour at 46.
    EXPECT_EQ((Lines(sent.begin(), sent.begin() + 4)), (Lines{"begin", "lighting 42: 01", "lighting 46: 00", "end"}))
        << "mode 1 is chosen first";
    // It then writes 35 bytes at 42 in one group, covering offsets 0 to 34 of profile 1's block.
    EXPECT_EQ((Lines(sent.end() - 3, sent.end())),
              (Lines{"begin",
                     "lighting 42: 01 04 01 00 FF FF 00 00 08 FF FF FF FF 00 00 FF FF 00 00 00 00 FF FF 00 00 FF "
                     "FF FF 00 00 FF FF FF 00 00",
                     "end"}));
    EXPECT_EQ(view.EffectSelection(), ListIndexOf(1));

    const auto block = LightingBlockOnKeyboard(1);
    EXPECT_EQ(block[35], 0xAA) << "bytes 35..41 are never written";
    EXPECT_EQ(block[36], 0xBB);
    // These values are decoded from the written block: byte 4 FF turns multi-colour on, 5 to 7
    // give red, byte 2 01 is speed 1, byte 3 00 direction 0, byte 15 FF report rate 3.
    const LightingState& state = lighting->state;
    EXPECT_EQ(state.effect_colour, kRgbRed);
    EXPECT_TRUE(state.multi_colour);
    EXPECT_EQ(state.speed, 1);
    EXPECT_EQ(state.direction, 0);
    EXPECT_EQ(state.report_rate, 3);
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).position, 4);
    EXPECT_EQ(view.SliderOf(lc::kBrightnessSlider).track, "4.bmp");
    EXPECT_EQ(view.SliderOf(lc::kSpeedSlider).position, 3) << "the panel shows the speed the keyboard holds";
    EXPECT_EQ(view.SliderOf(lc::kSpeedSlider).track, "9.bmp");
    EXPECT_EQ(view.Colour(lc::kSecondGroupColour), kRgbRed);
    EXPECT_EQ(view.Picture(lc::kSecondGroupMultiColour), "sjsdown.bmp");
    EXPECT_EQ(view.Checked(1170), true);
}

TEST_F(LightingModesTest, AModeListWithGapsAndRepeatsGivesAnEffectListWithoutGaps) {
    // Zero slots are skipped and repeats are kept, so seven slots give four entries: 5, 12, 5, 20.
    SetModeList({0, 5, 0, 0, 12, 5, 20});
    lighting->state.lighting_view = true;
    LoadAndShow();
    EXPECT_EQ(view.EffectList(),
              (std::vector<EffectListItem>{{"Breathe", 5}, {"Rows", 12}, {"Breathe", 5}, {"Keys", 20}}));
    EXPECT_EQ(ListIndexOf(5), 0) << "the first entry of a repeated mode";
    EXPECT_EQ(ListIndexOf(20), 3);

    // List index 1 is mode 12, the second entry after the zeros are dropped.
    SelectLightingMode(*lighting, 1);
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 0: 0C", "end"}));
    EXPECT_EQ(view.Place(lc::kDirectionFirst), "CONTROL_BLFXLStaPic3");
    EXPECT_EQ(view.Picture(lc::kDirectionFirst), "upup.bmp") << "direction 0 presses the second picture";
    EXPECT_EQ(view.Picture(lc::kDirectionSecond), "downdown.bmp");

    // List index 2 is the second 5; choosing it writes the mode and sets multi-colour in the same
    // group.
    SelectLightingMode(*lighting, 2);
    EXPECT_EQ(Sent(), (Lines{"begin", "lighting 0: 05", "lighting 4: 01", "end"}));
    EXPECT_EQ(view.Place(lc::kDirectionLabel), "CONTROL_BLFXStatic");

    // The refresh picks the selection by mode, so the first 5 at index 0 wins over the index 2
    // that was clicked.
    RefreshLightingPanel(*lighting);
    EXPECT_EQ(view.EffectSelection(), 0) << "the refresh selects the first entry of mode 5";
}

}  // namespace
}  // namespace quovex::lighting_test
