// Per-key colours and presets against the virtual keyboard: the eight key
// colour reports, painting with each tool, the base colour fill, choosing,
// renaming and restoring presets, and a deleted preset file.
#include <gtest/gtest.h>

#include "core/lighting/key_colour_operations.h"
#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel_controls.h"
#include "lighting_keyboard_fixture.h"

namespace quovex::lighting_test {
namespace {

namespace lc = lighting_control;
using Lines = std::vector<std::string>;
using test_support::ReadFileText;

// The expected log for writing one profile's whole key colour block: eight 54-byte writes starting
// at profile * 512, framed by one begin and one end. For profile 1 the writes start at 512, 566,
// and so on up to 890. That is 432 bytes in all, or 144 three-byte slots.
const Lines kEightKeyColourReports(int profile) {
    Lines lines = {"begin"};
    for (int k = 0; k < 8; ++k) lines.push_back("key colours " + std::to_string(profile * 512 + 54 * k) + " x54");
    lines.push_back("end");
    return lines;
}

// Adds a shortcut into per-key colour mode and readers for the preset file, both as raw text and
// through PresetFiles.
class LightingKeyColoursTest : public LightingKeyboardTest {
protected:
    // Loads profile 1 with the lighting view on and mode 20 chosen; preset 1 is selected.
    void ChoosePerKeyColours() {
        // The settings file is written before loading, so the load sees both KEYCOLOR flags set.
        test_support::WriteText(LightingSettingsPath(profile_folder), "[KEYCOLOR]\nDengCheck=1\nusermodeCheck=1\n");
        LoadAndShow(1);
        SelectLightingMode(*lighting, ListIndexOf(kPerKeyColourModeId));
        // Sent() and ClearCalls() drain what the setup produced, so each test sees only the
        // reports and view calls of its own steps.
        Sent();
        view.ClearCalls();
    }
    std::string PresetFileText(int profile) { return ReadFileText(PresetFilePath(profile_folder, profile)); }
    KeyColour KeyInFile(int profile, int preset, int slot) {
        return PresetFiles(profile_folder).ReadKeyColour(profile, preset, slot);
    }
};

TEST_F(LightingKeyColoursTest, LoadingWithPresetsSendsTheSelectedPresetInsideTheLoadGroup) {
    ASSERT_TRUE(SetLightingProfileIndex(*lighting, 2));
    ASSERT_EQ(LoadLightingWithPresets(*lighting), 0);

    // The preset's eight key colour writes come after the state read. They sit inside the same
    // begin/end group as the three lighting reads at 0, 42 and 84.
    Lines expected = {"read state", "begin"};
    for (const std::string& line : kEightKeyColourReports(2)) expected.push_back(line);
    for (const char* read : {"read lighting 0", "read lighting 42", "read lighting 84", "end"})
        expected.push_back(read);
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(view.PresetList(), (std::vector<std::string>{"Red", "Blue", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(lighting->key_colours.preset_index, 1);
    EXPECT_EQ(lighting->key_colours.tools, (PresetTools{1, kPresetBase, kPresetPaint}));

    const auto memory = Control().ReadMemory(Memory::kKeyColours);
    // From preset 1 of the factory file: A follows the base colour, while S and Fn carry colours
    // of their own.
    EXPECT_EQ(KeyColourOnKeyboard(2, kSlotA), kPresetBase);
    EXPECT_EQ(KeyColourOnKeyboard(2, kSlotS), (Rgb{1, 2, 3}));
    EXPECT_EQ(KeyColourOnKeyboard(2, kSlotFn), (Rgb{4, 5, 6}));
    EXPECT_EQ(KeyColourOnKeyboard(2, 0), kRgbRed) << "Esc reads the default";
    EXPECT_EQ(KeyColourOnKeyboard(2, 125), kRgbBlack) << "the G keys' slot is not in the preset";
    // Profile 2's block starts at 1024, so slots 126 to 143 are addresses 1402 to 1431, and all of
    // them must be zero.
    for (size_t at = 1024 + 126 * 3; at < 1024 + 144 * 3; ++at) EXPECT_EQ(memory[at], 0) << "slot 126..143 carry zero";
    EXPECT_EQ(KeyColourOnKeyboard(0, kSlotA), KeyColourOnKeyboard(1, kSlotA)) << "other profiles untouched";
}

TEST_F(LightingKeyColoursTest, WithoutMode20TheLoadLeavesThePresetsAlone) {
    // Mode 20 is not in the list, so the load group holds only the lighting reads and no preset is
    // shown.
    SetModeList({1, 2, 3});
    ASSERT_EQ(LoadLightingWithPresets(*lighting), 0);
    EXPECT_EQ(Sent(), (Lines{"read state", "begin", "read lighting 0", "read lighting 42", "read lighting 84", "end"}));
    EXPECT_TRUE(view.PresetList().empty());
}

TEST_F(LightingKeyColoursTest, ADeletedPresetFileMakesEveryKeyRedFollowingTheBaseColour) {
    // Without profile 0's preset file, every preset name reads as 0 and every key defaults to red
    // and follows the base colour.
    std::filesystem::remove(PresetFilePath(profile_folder, 0));
    LoadAndShow(0);
    EXPECT_EQ(view.PresetList(), std::vector<std::string>(10, "0"));
    for (const ColourButton& button : kColourButtons) {
        // The G keys' slot is skipped because it is not part of a preset.
        if (button.light_slot == kGKeyLightSlot) continue;
        EXPECT_EQ(KeyColourOnKeyboard(0, button.light_slot), kRgbRed) << button.control_id;
    }
    EXPECT_EQ(lighting->key_colours.tools, PresetTools{});
    EXPECT_TRUE(lighting->key_colours.base_flags[0][0]);
    // Reading the missing file must not recreate it.
    EXPECT_FALSE(std::filesystem::exists(PresetFilePath(profile_folder, 0))) << "reading creates no file";
}

TEST_F(LightingKeyColoursTest, PaintingWithEachToolWritesOneKeyAndDecidesWhetherItFollowsTheBaseColour) {
    ChoosePerKeyColours();

    // Tool 1 (the preset's): the base colour, and S now follows it.
    PaintKey(*lighting, kKeyS);
    // One painted key is one 3-byte write, at profile 1's base of 512 plus slot * 3.
    EXPECT_EQ(Sent(), (Lines{"begin", "key colours " + std::to_string(512 + kSlotS * 3) + " x3", "end"}));
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotS), kPresetBase);
    EXPECT_EQ(view.Frame(kKeyS), kPresetBase);
    EXPECT_EQ(KeyInFile(1, 1, kSlotS), (KeyColour{kPresetBase, true}));

    // Tool 0: the paint colour, and A no longer follows the base colour.
    SelectTool(*lighting, kToolPaintColour);
    EXPECT_EQ(view.Picture(lc::kTools[0]), "user1down.bmp");
    EXPECT_EQ(view.Picture(lc::kTools[1]), "user2up.bmp");
    PaintKey(*lighting, kKeyA);
    EXPECT_EQ(Sent(), (Lines{"begin", "key colours " + std::to_string(512 + kSlotA * 3) + " x3", "end"}));
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotA), kPresetPaint);
    EXPECT_EQ(KeyInFile(1, 1, kSlotA), (KeyColour{kPresetPaint, false}));
    PaintKey(*lighting, kKeyFn);
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotFn), kPresetPaint);
    // Control id 1057 is a second Enter key and maps to Enter's slot 76.
    PaintKey(*lighting, 1057);
    EXPECT_EQ(KeyColourOnKeyboard(1, 76), kPresetPaint) << "the second Enter paints Enter";
    Sent();

    // Only keys painted with tool 1 follow the new base. S turns green while A keeps the paint
    // colour, and the preset now records tool 0 as current with green as its base.
    const Rgb green{0, 255, 0};
    SetBaseColour(*lighting, green);
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotS), green) << "painted with tool 1";
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotA), kPresetPaint) << "painted with tool 0";
    EXPECT_EQ(KeyInFile(1, 1, kSlotA), (KeyColour{kPresetPaint, false}));
    EXPECT_EQ(PresetFiles(profile_folder).ReadPresetTools(1, 1), (PresetTools{0, green, kPresetPaint}));
}

TEST_F(LightingKeyColoursTest, AKeyClickWhileAnotherModeIsSelectedChangesNothing) {
    ChoosePerKeyColours();
    // After switching to mode 1, painting does nothing: no report is sent, the file is unchanged,
    // and A keeps the base colour it had.
    SelectLightingMode(*lighting, ListIndexOf(1));
    Sent();
    const std::string before = PresetFileText(1);
    PaintKey(*lighting, kKeyA);
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(PresetFileText(1), before);
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotA), kPresetBase);
}

TEST_F(LightingKeyColoursTest, TheBaseColourRecoloursItsFollowersEverywhereAndTheSameColourDoesNothing) {
    ChoosePerKeyColours();
    const Rgb orange{255, 128, 0};
    SetBaseColour(*lighting, orange);

    // A base change rewrites the whole block with eight reports, not one report per following key.
    EXPECT_EQ(Sent(), kEightKeyColourReports(1));
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotA), orange);
    EXPECT_EQ(KeyColourOnKeyboard(1, 0), orange) << "Esc follows by default";
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotS), (Rgb{1, 2, 3}));
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotFn), (Rgb{4, 5, 6}));
    EXPECT_EQ(view.Frame(kKeyA), orange);
    EXPECT_EQ(view.Frame(kKeyS), (Rgb{1, 2, 3}));
    // The message puts this at every one of the 104 keys except S, each repainted once.
    EXPECT_EQ(view.FrameCalls(), 103) << "the 104 keys but S";
    // The preset file records the new colour with the follow flag set for followers. Profile 0's
    // file keeps its defaults.
    EXPECT_EQ(KeyInFile(1, 1, 0), (KeyColour{orange, true}));
    EXPECT_EQ(KeyInFile(1, 1, kSlotS), (KeyColour{Rgb{1, 2, 3}, false}));
    EXPECT_EQ(KeyInFile(0, 1, 0), kDefaultKeyColour) << "other profiles' files untouched";

    // Setting the same colour again must do nothing: nothing is sent, the file stays byte for byte
    // the same, and no frames are repainted.
    const std::string file = PresetFileText(1);
    view.ClearCalls();
    SetBaseColour(*lighting, orange);
    EXPECT_EQ(Sent(), Lines{});
    EXPECT_EQ(PresetFileText(1), file);
    EXPECT_EQ(view.FrameCalls(), 0);
}

TEST_F(LightingKeyColoursTest, ChoosingAPresetStoresItAndShowsItsKeysAndTools) {
    ChoosePerKeyColours();
    // Preset 0 is sent in full and stored as the profile's present mode. It shows a white base,
    // red paint and tool 0 pressed.
    SelectPreset(*lighting, 0);
    EXPECT_EQ(Sent(), kEightKeyColourReports(1));
    EXPECT_EQ(PresetFiles(profile_folder).ReadPresentMode(1), 0);
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotS), kRgbRed);
    EXPECT_EQ(view.PresetSelection(), 0);
    EXPECT_EQ(view.Colour(lc::kBaseColour), kRgbWhite);
    EXPECT_EQ(view.Colour(lc::kPaintColour), kRgbRed);
    EXPECT_EQ(view.Picture(lc::kTools[0]), "user1down.bmp");
    EXPECT_EQ(view.Frame(kKeyS), kRgbRed);
    EXPECT_EQ(view.Frame(1000), kRgbBlack) << "G keys show slot 125";

    // Index 10 is past the ten presets, so nothing is sent.
    SelectPreset(*lighting, 10);
    EXPECT_EQ(Sent(), Lines{});
}

TEST_F(LightingKeyColoursTest, TypingRenamesTheSelectedPresetWithEveryKeystroke) {
    ChoosePerKeyColours();
    // Each keystroke renames, so the three texts give three rename calls. Profile 0's preset 1
    // keeps its own name.
    for (const char* text : {"N", "Ni", "Night"}) RenamePreset(*lighting, text);
    EXPECT_EQ(view.PresetList()[1], "Night");
    EXPECT_EQ(PresetFiles(profile_folder).ReadPresetName(1, 1), "Night");
    EXPECT_EQ(std::count(view.Calls().begin(), view.Calls().end(), "rename preset 1"), 3);
    EXPECT_EQ(PresetFiles(profile_folder).ReadPresetName(0, 1), "Blue");
}

TEST_F(LightingKeyColoursTest, RestoringTheDefaultsBringsBackTheFactoryPresetsOfTheProfile) {
    ChoosePerKeyColours();
    SelectPreset(*lighting, 0);
    RenamePreset(*lighting, "Mine");
    SetBaseColour(*lighting, Rgb{9, 9, 9});
    Sent();

    // Restoring rewrites only profile 1's file to the factory text, selects preset 1 again and
    // resends its key colours.
    RestoreLightingDefaults(*lighting);
    EXPECT_EQ(PresetFileText(1), kFactoryPresets);
    EXPECT_EQ(view.PresetList()[0], "Red");
    EXPECT_EQ(lighting->key_colours.preset_index, 1);
    EXPECT_EQ(view.PresetSelection(), 1);
    EXPECT_EQ(KeyColourOnKeyboard(1, kSlotS), (Rgb{1, 2, 3}));
    const Lines sent = Sent();
    const Lines key_colours = kEightKeyColourReports(1);
    // std::search finds the eight key colour reports as one contiguous run anywhere in what the
    // restore sent, since other reports surround them.
    EXPECT_NE(std::search(sent.begin(), sent.end(), key_colours.begin(), key_colours.end()), sent.end());
    EXPECT_EQ(PresetFileText(0), kFactoryPresets) << "other profiles keep their presets";
}

}  // namespace
}  // namespace quovex::lighting_test
