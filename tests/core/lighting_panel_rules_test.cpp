// The lighting panel's rules as data: which controls each mode shows, where the
// direction controls go and which pictures they show, the slider tracks, the
// colour wheel's circle, and the labels and mode names read from the main skin file.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/lighting/lighting_panel_controls.h"
#include "core/lighting/lighting_panel_input.h"
#include "core/lighting/lighting_skin_texts.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

namespace lc = lighting_control;
using test_support::TemporaryFolder;
using test_support::WriteText;

// The ids shown for a mode, by the control table and the mode table together.
std::set<int> ShownIds(int mode_id) {
    // Collects the ids whose shown_for rule IsShown accepts for the mode's flags, so the control
    // table and the mode table are tested as one.
    std::set<int> ids;
    const LightingControls controls = LightingControlsForMode(mode_id);
    for (const PanelControl& control : LightingPanelControls()) {
        if (IsShown(control.shown_for, controls)) ids.insert(control.id);
    }
    return ids;
}

TEST(LightingPanelRulesTest, EachModeShowsItsControls) {
    // Every known mode shows the effect list and brightness; the other groups are added per mode.
    const std::set<int> base = {lc::kEffectList, lc::kBrightnessLabel, lc::kBrightnessSlider};
    const std::set<int> speed = {lc::kSpeedLabel, lc::kSpeedSlider};
    const std::set<int> direction = {lc::kDirectionLabel, lc::kDirectionFirst, lc::kDirectionSecond};
    const std::set<int> first = {1151, 1152, 1175, 1176};
    const std::set<int> second = {1154, 1155, 1173, 1156};
    const std::set<int> swatches = {1194, 1195, 1196, 1197};
    const std::set<int> user_mode = {1159, 1160, 1161, 1162, 1163, 1164, 1165, 1198};
    // Merges the groups into one set; an id in two groups is kept once.
    const auto join = [](std::initializer_list<std::set<int>> groups) {
        std::set<int> all;
        for (const auto& group : groups) all.insert(group.begin(), group.end());
        return all;
    };
    const struct {
        int mode;
        std::set<int> shown;
    } cases[] = {
        {1, join({base, speed, direction, second})},
        {2, join({base, speed, direction, second})},
        {3, join({base, speed, direction, second})},
        {4, join({base, speed})},
        {5, join({base, speed, second})},
        {6, join({base, first})},
        {7, join({base, speed, second})},
        {8, join({base, speed, second})},
        {9, join({base, speed, second})},
        {10, join({base, speed})},
        {11, join({base, speed})},
        {12, join({base, speed, direction})},
        {13, join({base, speed, second})},
        {14, join({base, speed, second})},
        {15, join({base, speed, second})},
        {16, join({base, first})},
        {17, join({base, swatches})},
        {18, join({base, direction})},
        {20, join({base, user_mode})},
        {19, {}},
        {0, {}},
        {-1, {}},
        {21, {}},
    };
    // The empty cases for 19, 0, -1 and 21 mean that IsShown accepts no control in the table when
    // the mode shows nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        EXPECT_EQ(ShownIds(c.mode), c.shown);
    }
}

TEST(LightingPanelRulesTest, ReportRateRgbBoxesAndViewSwitchAreNotGovernedByTheMode) {
    const std::set<int> notByMode = {1147, 1168, 1169, 1170, 1204, 1207, 1208,
                                     1209, 1210, 1211, 1212, 1167, 1171, 1177};
    std::set<int> ids;
    std::set<int> hidden;
    for (const PanelControl& control : LightingPanelControls()) {
        // Each id may appear once in the table.
        EXPECT_TRUE(ids.insert(control.id).second) << "id listed twice: " << control.id;
        // A control left to other code must be one of the listed ids, and each listed id must be
        // in the table.
        if (control.shown_for == ShownFor::kNotByMode) {
            EXPECT_TRUE(notByMode.contains(control.id)) << control.id;
        }
        if (control.shown_for == ShownFor::kNever) hidden.insert(control.id);
    }
    for (int id : notByMode) EXPECT_TRUE(ids.contains(id)) << id;
    // Sixteen controls are never shown.
    EXPECT_EQ(hidden.size(), 16u) << "1180..1193, 1157 and 1158 stay hidden";
}

TEST(LightingPanelRulesTest, DirectionControlsMoveAndShowThePairOfTheMode) {
    const struct {
        int mode;
        const char* suffix;
        const char* first_pressed;
        const char* second_released;
    } cases[] = {
        {1, "2", "leftdown.bmp", "rightup.bmp"}, {3, "2", "leftdown.bmp", "rightup.bmp"},
        {12, "3", "updown.bmp", "downup.bmp"},   {18, "", "kuosandown.bmp", "julong.bmp"},
        {5, "", "leftdown.bmp", "rightup.bmp"},  {19, "", "leftdown.bmp", "rightup.bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Names are a base plus the mode's suffix: "2" for modes 1 and 3, "3" for 12, none for
        // every other mode, including 19, which shows no direction controls.
        const DirectionPlacement place = DirectionPlacementForMode(c.mode);
        EXPECT_EQ(place.label, std::string("CONTROL_BLFXStatic") + c.suffix);
        EXPECT_EQ(place.first, std::string("CONTROL_BLFXLStaPic") + c.suffix);
        EXPECT_EQ(place.second, std::string("CONTROL_BLFXRStaPic") + c.suffix);
        // Modes without a pair of their own get the leftdown and rightup pictures that mode 1
        // uses.
        const auto& pictures = DirectionPicturesForMode(c.mode);
        EXPECT_EQ(pictures.first_pressed, c.first_pressed);
        EXPECT_EQ(pictures.second_released, c.second_released);
    }
}

TEST(LightingPanelRulesTest, SliderTracksAndProgressFramesAreNamedByNumber) {
    // Brightness levels 0 to 4 name 0.bmp to 4.bmp.
    EXPECT_EQ(lighting_picture::BrightnessTrack(0), "0.bmp");
    EXPECT_EQ(lighting_picture::BrightnessTrack(4), "4.bmp");
    // Speed levels use the same numbers moved up by 6, so level 4 is 10.bmp.
    EXPECT_EQ(lighting_picture::SpeedTrack(0), "6.bmp");
    EXPECT_EQ(lighting_picture::SpeedTrack(4), "10.bmp");
    // Progress frames count from one, so frame 0 is jdt1.bmp.
    EXPECT_EQ(lighting_picture::ProgressFrame(0), "jdt1.bmp");
    EXPECT_EQ(lighting_picture::ProgressFrame(9), "jdt10.bmp");
}

TEST(LightingPanelRulesTest, ColourWheelIsTheCircleOfRadius63Around140And144) {
    const struct {
        int x, y;
        bool inside;
        // clang-format off
    } cases[] = {
        {140, 144, true},  {203, 144, true},  {140, 81, true}, {77, 144, true},  // centre and the rim
        {204, 144, false}, {140, 208, false}, {0, 0, false},                     // just outside, far away
        {184, 188, true},  {185, 189, false},  // 44^2 + 44^2 = 3872; 45^2 x 2 = 4050
    };
    // clang-format on
    for (const auto& c : cases) {
        // A point is inside when dx² + dy² ≤ 63² = 3969: (203,144) is exactly 63² and inside,
        // while (204,144) gives 64² = 4096 and is outside.
        EXPECT_EQ(IsInsideColourWheel(c.x, c.y), c.inside) << c.x << "," << c.y;
    }
}

TEST(LightingPanelRulesTest, ModeNamesAndLabelsComeFromTheSectionOfTheLanguage) {
    TemporaryFolder folder;
    // The [Mode] section holds language 0's names and [Mode1] language 1's; [Control_Name1]
    // likewise holds language 1's labels.
    WriteText(folder / "Main.ini",
              "[Mode]\n1=波浪\n[Mode1]\n1=Wave\n12=Rows\n"
              "[Control_Name]\nDeng=灯\nColor=颜色\n[Control_Name1]\nDeng=Light view\nColor=Colour\nDC=\n");
    const CIniFile skin(folder / "Main.ini");

    // The arguments are the skin, the language number and the mode id.
    EXPECT_EQ(ModeDisplayName(skin, 0, 1), "波浪");
    EXPECT_EQ(ModeDisplayName(skin, 1, 1), "Wave");
    EXPECT_EQ(ModeDisplayName(skin, 1, 12), "Rows");
    EXPECT_EQ(ModeDisplayName(skin, 1, 5), "1") << "a missing name shows the default";
    // Language 2 reads the [Mode] section, just as language 0 does.
    EXPECT_EQ(ModeDisplayName(skin, 2, 1), "波浪") << "other languages use the first language's names";

    const auto english = ReadPanelLabels(skin, 1);
    ASSERT_TRUE(english.has_value());
    const auto text = [&](int id) {
        for (const PanelLabel& label : *english) {
            if (label.control_id == id) return label.text;
        }
        return std::string("<none>");
    };
    EXPECT_EQ(text(lc::kViewSwitchLabel), "Light view");
    EXPECT_EQ(text(lc::kFirstGroupLabel), "Colour");
    EXPECT_EQ(text(lc::kSecondGroupLabel), "Colour");
    EXPECT_EQ(text(lc::kPaintColourLabel), "Colour") << "\"Color\" feeds three labels";
    // Empty values and missing keys both still give a label, with empty text, so the list keeps
    // all 12.
    EXPECT_EQ(text(lc::kFirstGroupMultiColourLabel), "");
    EXPECT_EQ(text(lc::kToolLabel), "") << "missing keys give empty labels";
    EXPECT_EQ(text(lc::kEffectList), "<none>") << "the effect list has no label";
    EXPECT_EQ(english->size(), 12u);
    EXPECT_FALSE(ReadPanelLabels(skin, 2).has_value()) << "any other language leaves the labels";

    // The value " 1x" reads as 1, and a missing file gives 0.
    WriteText(folder / "language.ini", "[LANGUAGE]\nlanguage= 1x\n");
    EXPECT_EQ(LanguageNumber(CIniFile(folder / "language.ini")), 1);
    EXPECT_EQ(LanguageNumber(CIniFile(folder / "missing.ini")), 0);
}

}  // namespace
}  // namespace quovex
