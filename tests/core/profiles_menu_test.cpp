// The profile menu's items, check mark, caption and tooltip.
#include <gtest/gtest.h>

#include "core/model/keyboard_context.h"
#include "core/profiles/profile_menu.h"
#include "support/temporary_folder.h"

namespace quovex {
namespace {

TEST(ProfilesMenuTest, ItemsCheckCaptionAndTooltip) {
    const test_support::TemporaryFolder folder;
    const auto language_file = folder / "language.ini";
    test_support::WriteText(language_file,
                            "[LANGUAGE]\r\nlanguage=1\r\n[ENGINSH]\r\nPROFILE_1=Profile 1\r\nPROFILE_2=Profile 2\r\n"
                            "PROFILE_3=Profile 3\r\n");
    const TextTable texts;
    // The items are the same whatever profile is current. The entry with id 0, empty text and a
    // true flag sits at position 1, so checked positions count it: profile 0 checks position 2 and
    // profile 2 checks position 4.
    const std::vector<ProfileMenuItem> items = {{9000, "<Default Profile>", false},
                                                {0, "", true},
                                                {9001, "Profile 1", false},
                                                {9002, "Profile 2", false},
                                                {9003, "Profile 3", false}};
    struct Case {
        int current;
        int checked;
        const char* caption;
    };
    // Each on-board profile has a caption of its own, so the profile-name
    // button tells which one is active.
    for (const Case c : {Case{kProfileUnknown, 0, "<Default Profile>"}, Case{0, 2, "Profile 1"},
                         Case{2, 4, "Profile 3"}, Case{7, 0, "<Default Profile>"}}) {
        SCOPED_TRACE(c.current);
        const ProfileMenu menu = MakeProfileMenu(c.current, texts, language_file);
        EXPECT_EQ(menu.items, items);
        EXPECT_EQ(menu.checked_position, c.checked);
        EXPECT_EQ(menu.caption, c.caption);
        // The tooltip is a fixed prefix followed by the caption, and the double space in the
        // expected text must be kept.
        EXPECT_EQ(menu.tooltip, std::string("The current contextual  mode: ") + c.caption);
    }
}

}  // namespace
}  // namespace quovex
