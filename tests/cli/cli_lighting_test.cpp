// quovexctl's lighting and colour commands against the virtual keyboard: each
// change writes its bytes into the right profile's lighting block or key
// colours at once; wrong values and a keyboard that fails are reported in one
// line and write nothing.
#include <gtest/gtest.h>

#include "cli/exit_status.h"
#include "cli_fixture.h"
#include "core/model/key_colour_table.h"
#include "wire/lighting_block.h"

namespace quovex::cli::test {
namespace {

// Helpers that slice one profile's lighting block, one key's colour bytes, or a preset file path
// out of the virtual keyboard's memory.
class CliLightingTest : public CliFixture {
protected:
    // Each profile's lighting block is 42 bytes, and profiles are zero-based. Profile 1 (index 1,
    // on-board profile 2) spans bytes 42 to 83.
    std::vector<uint8_t> Block(int profile) {
        const auto lighting = Memory(sim::Memory::kLighting);
        return {lighting.begin() + profile * 42, lighting.begin() + profile * 42 + 42};
    }
    // A key colour is three bytes at KeyColourAddress(profile, slot), in the order the colour is
    // written: 112233 gives {0x11, 0x22, 0x33}.
    std::vector<uint8_t> KeyColour(int profile, int slot) {
        const auto colours = Memory(sim::Memory::kKeyColours);
        const auto at = colours.begin() + KeyColourAddress(profile, slot);
        return {at, at + 3};
    }
    // The preset file sits beside the working file, and its number is the on-board profile minus
    // one.
    std::filesystem::path PresetFile(int profile) {
        return WorkingFile().parent_path() / ("UserDengColor_" + std::to_string(profile) + ".userd");
    }
};

// The cases run in order on the same block, and each checks only its listed bytes. Earlier
// settings stay in place: "colour" clears byte 4, which "mode 10" and "multicolour on" set to 1.
TEST_F(CliLightingTest, EachSettingWritesItsBytesIntoTheProfilesBlock) {
    const struct {
        std::vector<std::string> setting;
        std::vector<std::pair<size_t, uint8_t>> bytes;  // offset in the block, value
    } cases[] = {
        {{"mode", "7"}, {{0, 7}}},
        {{"mode", "10"}, {{0, 10}, {4, 1}}},
        {{"brightness", "2"}, {{1, 2}}},
        {{"speed", "4"}, {{2, 0}}},
        {{"speed", "1"}, {{2, 3}}},
        {{"direction", "first"}, {{3, 0xFF}}},
        {{"direction", "Second"}, {{3, 0x00}}},
        {{"colour", "#12a4Fe"}, {{4, 0}, {5, 0x12}, {6, 0xA4}, {7, 0xFE}}},
        {{"multicolour", "on"}, {{4, 1}}},
        {{"swatch", "blue"}, {{17, 3}}},
        {{"rate", "1"}, {{15, 1}}},
    };
    // Profiles 1 and 3 are captured so the check after the loop can show that only profile 2's
    // block was written.
    const auto other_profiles = std::make_pair(Block(0), Block(2));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.setting));
        std::vector<std::string> arguments = {"lighting"};
        arguments.insert(arguments.end(), c.setting.begin(), c.setting.end());
        arguments.insert(arguments.end(), {"--profile", "2"});
        // No apply is needed: each lighting command writes the keyboard at once.
        RunOk(arguments);
        const auto block = Block(1);
        for (const auto& [offset, value] : c.bytes) EXPECT_EQ(block[offset], value) << "offset " << offset;
    }
    EXPECT_EQ(std::make_pair(Block(0), Block(2)), other_profiles);

    // "defaults" must restore the start of the block to kDefaultLightingBlock. Bytes beyond its
    // length are not compared.
    RunOk({"lighting", "defaults", "--profile", "2"});
    const auto block = Block(1);
    EXPECT_TRUE(std::equal(kDefaultLightingBlock.begin(), kDefaultLightingBlock.end(), block.begin()));
}

TEST_F(CliLightingTest, TheLightingIsShownAsTheKeyboardHoldsIt) {
    // Zero-based, so on-board profile 3 becomes current, and "lighting" without --profile acts on
    // it.
    SetCurrentProfile(2);
    RunOk({"lighting", "mode", "3"});
    RunOk({"lighting", "colour", "00FF80"});
    RunOk({"lighting", "direction", "first"});
    RunOk({"lighting", "speed", "4"});
    RunOk({"lighting", "rate", "0"});
    // Speed is shown as the value given (4), not the stored byte (0). The modes list skips 19,
    // which gives the 19 entries checked in JSON.
    EXPECT_EQ(RunOk({"lighting"}),
              "Lighting of on-board profile 3:\n"
              "  Mode:         3\n"
              "  Brightness:   4\n"
              "  Speed:        4\n"
              "  Direction:    first (left)\n"
              "  Colour:       00FF80\n"
              "  Multicolour:  off\n"
              "  Swatch:       red\n"
              "  Report rate:  0\n"
              "  Modes:        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20\n");
    const nlohmann::json json = RunJson({"lighting"});
    EXPECT_EQ(json["profile"], 3);
    // With no skin files, a mode has no name, so "name" is null.
    EXPECT_EQ(json["mode"], nlohmann::json::parse(R"({"id":3,"name":null})"));
    EXPECT_EQ(json["colour"], "00FF80");
    EXPECT_EQ(json["multicolour"], false);
    EXPECT_EQ(json["modes"].size(), 19u);
    EXPECT_EQ(RunJson({"lighting", "--profile", "1"})["colour"], "FF0000") << "profile 1 kept its lighting";
}

TEST_F(CliLightingTest, ModesAreFoundByTheirSkinNames) {
    std::filesystem::create_directories(roots_.program_folder / "Skins");
    // The Skins files give mode 5 the name "Breathing". The name is matched without regard to
    // case, and the shown mode gets that name in brackets.
    test_support::WriteText(roots_.program_folder / "Skins" / "language.ini", "[LANGUAGE]\nlanguage=1\n");
    test_support::WriteText(roots_.program_folder / "Skins" / "Main.ini", "[Mode1]\n5=Breathing\n7=Ripple\n");
    RunOk({"lighting", "mode", "breathing"});
    EXPECT_EQ(Block(0)[0], 5);
    EXPECT_NE(RunOk({"lighting"}).find("  Mode:         5 (Breathing)\n"), std::string::npos);
    // An unknown name is refused with the list of offered modes.
    const Outcome outcome = Run({"lighting", "mode", "Sparkle"});
    EXPECT_EQ(outcome.status, kExitUsage);
    EXPECT_NE(outcome.err.find("the keyboard offers no lighting mode named 'Sparkle'; it offers 1 (1), "),
              std::string::npos)
        << outcome.err;
}

// Every case must leave the whole lighting memory as captured before it.
TEST_F(CliLightingTest, WrongValuesAndFailingKeyboardsWriteNothing) {
    const auto lighting = Memory(sim::Memory::kLighting);
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
        // clang-format off
    } cases[] = {
        {{"lighting", "brightness", "5"},
         kExitUsage,
         "lighting brightness: brightness '5' is not a number from 0 to 4"},
        {{"lighting", "colour", "12345G"}, kExitUsage, "lighting colour: colour '12345G' is not RRGGBB"},
        {{"lighting", "direction", "up"},
         kExitUsage,
         "lighting direction: direction 'up' is not one of: first, second"},
        {{"lighting", "swatch", "pink"},
         kExitUsage,
         "lighting swatch: swatch 'pink' is not one of: red, yellow,"},
        {{"lighting", "multicolour", "yes"},
         kExitUsage,
         "lighting multicolour: multicolour 'yes' is not one of"},
        {{"lighting", "rate", "4"}, kExitUsage, "lighting rate: report rate '4' is not a number from 0 to 3"},
        {{"lighting", "mode", "19"},
         kExitUsage,
         "lighting mode: the keyboard offers no lighting mode 19; it offers 1,"},
        {{"lighting", "sparkle", "3"}, kExitUsage, "unknown 'lighting' command 'sparkle'; one of: mode, "},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_TRUE(outcome.err.starts_with("quovexctl: " + c.error)) << outcome.err;
        EXPECT_EQ(Memory(sim::Memory::kLighting), lighting);
    }

    // With this fault set, reading the keyboard's state fails, so the command stops before any
    // write.
    Control().SetFaults({.error = 3});
    Outcome outcome = Run({"lighting", "brightness", "1"});
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_EQ(outcome.err,
              "quovexctl: lighting brightness: cannot read the keyboard's state: result -102 (the keyboard "
              "reported an error (status 0xFF))\n");

    // The load (state block, begin, three blocks, end) goes through, the write's group does not.
    Control().DetachAfterReports(6);
    outcome = Run({"lighting", "brightness", "1", "--profile", "1"});
    Control().DetachAfterReports(std::nullopt);
    EXPECT_EQ(outcome.status, kExitKeyboardFailed);
    EXPECT_TRUE(
        outcome.err.starts_with("quovexctl: lighting brightness: the keyboard did not take the lighting "
                                "change: result "))
        << outcome.err;
    // The failed write must leave the lighting memory unchanged.
    EXPECT_EQ(Memory(sim::Memory::kLighting), lighting);
}

TEST_F(CliLightingTest, KeysArePaintedInModeTwentyWithThePaintOrTheBaseColour) {
    RunOk({"lighting", "mode", "20", "--profile", "2"});
    // Names are matched without regard to case, and Fn and G4 each map to a single light slot
    // (kFnLightSlot, kGKeyLightSlot).
    RunOk({"colours", "paint", "A", "b", "Fn", "G4", "112233", "--profile", "2"});
    EXPECT_EQ(KeyColour(1, 64), (std::vector<uint8_t>{0x11, 0x22, 0x33})) << "A";
    EXPECT_EQ(KeyColour(1, 90), (std::vector<uint8_t>{0x11, 0x22, 0x33})) << "B";
    EXPECT_EQ(KeyColour(1, kFnLightSlot), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
    EXPECT_EQ(KeyColour(1, kGKeyLightSlot), (std::vector<uint8_t>{0x11, 0x22, 0x33}));
    // Profile 1 (index 0) still holds zeros, so painting reached only profile 2.
    EXPECT_EQ(KeyColour(0, 64), (std::vector<uint8_t>{0, 0, 0})) << "profile 1 is not touched";

    // The base colour goes to the keys painted with it and to every key that
    // follows it (all of them, without a factory preset file), not to A and B.
    RunOk({"colours", "paint", "C", "445566", "--tool", "base", "--profile", "2"});
    EXPECT_EQ(KeyColour(1, 88), (std::vector<uint8_t>{0x44, 0x55, 0x66})) << "C";
    EXPECT_EQ(KeyColour(1, 65), (std::vector<uint8_t>{0x44, 0x55, 0x66})) << "S follows the base colour";
    EXPECT_EQ(KeyColour(1, 64), (std::vector<uint8_t>{0x11, 0x22, 0x33})) << "A keeps its own colour";
    const std::string presets = test_support::ReadFileText(PresetFile(1));
    // Preset lines are slot=R,G,B,flag in decimal: 0x11, 0x22, 0x33 is 17,34,51. The flag is 0 for
    // the painted key and 1 for the base colour.
    EXPECT_NE(presets.find("64=17,34,51,0"), std::string::npos) << presets;
    EXPECT_NE(presets.find("88=68,85,102,1"), std::string::npos) << presets;

    const auto colours = Memory(sim::Memory::kKeyColours);
    // Without --profile, the current profile 1 is still in mode 1, so painting is refused with a
    // hint.
    const Outcome outside = Run({"colours", "paint", "A", "FFFFFF"});
    EXPECT_EQ(outside.status, kExitUsage);
    EXPECT_EQ(outside.err,
              "quovexctl: colours paint: keys show their own colours in lighting mode 20 only, and profile 1 is "
              "in mode 1 ('quovexctl lighting mode 20' chooses it)\n");
    const Outcome wrong_key = Run({"colours", "paint", "Ctl", "FFFFFF", "--profile", "2"});
    EXPECT_EQ(wrong_key.status, kExitUsage);
    // Neither refusal changed the key colour memory.
    EXPECT_EQ(Memory(sim::Memory::kKeyColours), colours);
}

TEST_F(CliLightingTest, APresetIsChosenAndItsColoursSent) {
    std::filesystem::create_directories(roots_.program_folder / "Skins");
    // The preset file defines preset 3 as "Ocean", with colours for slots 64 and 90.
    test_support::WriteText(roots_.program_folder / "Skins" / "UserDengColor_3.userd",
                            "[MODENAME]\n3=Ocean\n[Mode3]\n64=1,2,3,0\n90=4,5,6,1\n");
    RunOk({"colours", "preset", "3", "--profile", "3"});
    EXPECT_EQ(KeyColour(2, 64), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(KeyColour(2, 90), (std::vector<uint8_t>{4, 5, 6}));
    // The preset's two slots are sent, and any slot it does not name gets red.
    EXPECT_EQ(KeyColour(2, 65), (std::vector<uint8_t>{255, 0, 0})) << "a key the preset does not name is red";
    // The chosen preset is recorded under [PRESENTMODE] in profile 3's preset file, which is
    // PresetFile(2).
    EXPECT_NE(test_support::ReadFileText(PresetFile(2)).find("[PRESENTMODE]\nmode=3"), std::string::npos);

    const Outcome outcome = Run({"colours", "preset", "10"});
    EXPECT_EQ(outcome.status, kExitUsage);
    // Presets are numbered 0 to 9.
    EXPECT_EQ(outcome.err, "quovexctl: colours preset: preset '10' is not a number from 0 to 9\n");
}

}  // namespace
}  // namespace quovex::cli::test
