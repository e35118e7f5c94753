// The key view switch: the colour keys view shows and flips the light flags of
// the working profile's block of the current on-board profile, and does nothing
// while that profile is unknown.
#include <gtest/gtest.h>

#include "core/lighting/key_view.h"
#include "core/model/key_layout.h"
#include "support/recording_lighting_view.h"

namespace quovex {
namespace {

using test_support::RecordingLightingView;

// Bank values passed as the bank argument of the key view calls.
constexpr int kBankA = 0;
constexpr int kBankB = 1;
// Control ids of picture buttons; the comments on the keys give the position whose entry holds
// their light flag.
constexpr int kG1 = 1000;
constexpr int kG3 = 1002;
constexpr int kKeyL = 1066;  // position 11
constexpr int kKeyA = 1058;  // position 0

class KeyViewTest : public ::testing::Test {
protected:
    // Both helpers hold the working profile's lock while they touch an entry of a profile's block.
    uint32_t Light(int profile, int entry) {
        auto lock = working.Lock();
        return working.Block(profile)[entry].light;
    }
    void SetLight(int profile, int entry, uint32_t light) {
        auto lock = working.Lock();
        working.Block(profile)[entry].light = light;
    }

    RecordingLightingView view;
    WorkingProfile working;
    TextTable texts;  // built-in captions
    // Declared last, so view, working and texts are built before key_view takes them.
    KeyView key_view{view, working, texts};
};

TEST_F(KeyViewTest, SwitchShowsTheCaptionAndTheFlagsOfTheCurrentProfile) {
    SetLight(1, 0, 1);   // A, and G1 in bank A
    SetLight(1, 11, 5);  // L: any non-zero word is lit
    SetLight(1, 9, 1);   // G1 in bank B
    SetLight(0, 11, 1);  // another profile

    // From the starting function keys view a toggle enters the colour keys view and draws profile
    // 1's flags for bank A.
    key_view.ToggleKeyView(1, kBankA);
    EXPECT_TRUE(key_view.ColourKeysView());
    EXPECT_EQ(view.Caption(), "Switch to the function keys mode");
    EXPECT_EQ(view.KeyLight(kKeyA), (KeyLightLook{"main_color0.jpg", "main_color1.jpg", true, true}));
    EXPECT_TRUE(view.KeyLight(kKeyL)->lit);
    EXPECT_FALSE(view.KeyLight(1051)->lit);
    EXPECT_TRUE(view.KeyLight(kG1)->lit);
    EXPECT_FALSE(view.KeyLight(1001)->lit);

    // Refresh redraws for bank B without switching views, so the G keys now read the bank B
    // entries.
    key_view.RefreshKeyView(1, kBankB);
    EXPECT_TRUE(view.KeyLight(kG1)->lit) << "G1 in bank B uses entry 9";
    EXPECT_FALSE(view.KeyLight(1001)->lit) << "entry 10";

    // A second toggle returns to the function keys view.
    key_view.ToggleKeyView(1, kBankA);
    EXPECT_FALSE(key_view.ColourKeysView());
    EXPECT_EQ(view.Caption(), "Switch to the color keys mode");
    EXPECT_FALSE(view.KeyLight(kKeyA)->pair_shown) << "the normal images return";
}

TEST_F(KeyViewTest, ClickingFlipsTheFlagOfItsEntryAndEnablesApply) {
    key_view.ToggleKeyView(2, kBankB);
    // Calls made while switching views are cleared so the apply count below starts at zero.
    view.ClearCalls();

    // G3 in bank B and L share entry 11 of profile 2, so clicking L next flips the same flag back
    // to 0.
    EXPECT_TRUE(key_view.ToggleKeyLight(kG3, 2, kBankB));
    EXPECT_EQ(Light(2, 11), 1u) << "G3 in bank B: entry 11, also the flag of L";
    EXPECT_TRUE(view.KeyLight(kG3)->lit);
    // Each successful click enables apply once; the four successes below give 4, and the two
    // refused clicks add nothing.
    EXPECT_EQ(view.ApplyEnabled(), 1);

    EXPECT_TRUE(key_view.ToggleKeyLight(kKeyL, 2, kBankB));
    EXPECT_EQ(Light(2, 11), 0u);
    EXPECT_TRUE(key_view.ToggleKeyLight(1057, 2, kBankB)) << "the second Enter is Enter";
    EXPECT_EQ(Light(2, 36), 1u);
    EXPECT_TRUE(view.KeyLight(1070)->lit);
    // G1 in bank A uses entry 0, the same entry as A.
    EXPECT_TRUE(key_view.ToggleKeyLight(kG1, 2, kBankA));
    EXPECT_EQ(Light(2, 0), 1u);
    EXPECT_EQ(Light(0, 0) + Light(1, 0) + Light(0, 11) + Light(1, 11), 0u) << "other profiles untouched";

    EXPECT_FALSE(key_view.ToggleKeyLight(1174, 2, kBankA)) << "Fn has no light flag";
    // 1006 is not a key, so the click is refused.
    EXPECT_FALSE(key_view.ToggleKeyLight(1006, 2, kBankA));
    EXPECT_EQ(view.ApplyEnabled(), 4);
}

TEST_F(KeyViewTest, NothingIsReadOrChangedWhileTheCurrentProfileIsUnknown) {
    // Profile -1 is unknown, so switching views draws no key lights.
    key_view.ToggleKeyView(-1, kBankA);
    EXPECT_FALSE(view.KeyLight(kKeyA).has_value());
    // 3 and 7 are refused as well as -1.
    for (int profile : {-1, 3, 7}) {
        EXPECT_FALSE(key_view.ToggleKeyLight(kKeyA, profile, kBankA)) << profile;
    }
    EXPECT_EQ(view.ApplyEnabled(), 0);
    // No block has entry 0 changed.
    for (int profile = 0; profile < 4; ++profile) EXPECT_EQ(Light(profile, 0), 0u);
}

TEST_F(KeyViewTest, FunctionKeysViewLeavesFlagsAloneAndAProfileButtonReturnsToIt) {
    // Before the first toggle the view shows function keys, where a click returns false and no
    // flag changes.
    EXPECT_FALSE(key_view.ToggleKeyLight(kKeyA, 0, kBankA)) << "the click opens the key assignment instead";
    EXPECT_EQ(Light(0, 0), 0u);

    key_view.ToggleKeyView(0, kBankA);
    // Reset, as a profile button does, leaves the colour keys view and brings back the normal key
    // images.
    key_view.ResetKeyView(1, kBankA);
    EXPECT_FALSE(key_view.ColourKeysView());
    EXPECT_EQ(view.Caption(), "Switch to the color keys mode");
    EXPECT_FALSE(view.KeyLight(kKeyA)->pair_shown);
}

}  // namespace
}  // namespace quovex
