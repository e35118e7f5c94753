// The profile dialog's list against the virtual keyboard: its first rows and
// its Apply, which records the list, switches to the checked row's profile
// and reads the keyboard again.
#include <gtest/gtest.h>

#include "core/profiles/profile_list.h"
#include "profiles_app_fixture.h"

namespace quovex {
namespace {

using test_support::AppFixture;

class ProfilesListTest : public AppFixture {};

TEST_F(ProfilesListTest, FirstRowsNameTheWorkingFileAndCheckTheCurrentProfile) {
    // Profile 1 is current, so the second of the three rows must be the checked one.
    SetKeyboardState(1, 64);
    StartedContext();
    const std::string folder = context_->Paths().profile_folder.string() + "/";
    // Each of the first three rows names the working file $Profile0 in the profile folder, with a
    // trailing slash. Only the row at the keyboard's current profile is checked.
    EXPECT_EQ(InitialProfileList(Services()), (std::vector<ProfileListRow>{
                                                  {"$Profile0", folder, false},
                                                  {"$Profile0", folder, true},
                                                  {"$Profile0", folder, false},
                                              }));
}

TEST_F(ProfilesListTest, ApplySwitchesToTheCheckedRowAndRecordsTheList) {
    SetKeyboardState(0, 64);
    StartedContext();
    auto rows = InitialProfileList(Services());
    // Moves the check from row 0 to row 2 and enables Apply, so the test can show that the list's
    // Apply disables it again.
    rows[0].checked = false;
    rows[2].checked = true;
    Services().SetApplyEnabled(true);

    ApplyProfileList(Services(), rows);
    // Row 2 becomes on-board profile 2, and the profile menu then checks position 4.
    EXPECT_EQ(KeyboardProfile(), 2);
    EXPECT_EQ(view_.LastMenu()->checked_position, 4);
    EXPECT_FALSE(context_->Flags().apply_enabled.load());
    SettingsStore& settings = context_->Settings();
    EXPECT_EQ(settings.ReadValue("PROFILE00", ""), "3");
    const std::string working = WorkingFile().string() + ".qvx";
    // Each row is recorded as folder, name and .qvx, which here is the working file's path plus
    // .qvx.
    for (const char* name : {"PROFILE01", "PROFILE02", "PROFILE03"}) EXPECT_EQ(settings.ReadValue(name, ""), working);
}

TEST_F(ProfilesListTest, CheckedRowBeyondTheThirdSendsNothingAndIsLogged) {
    SetKeyboardState(1, 64);
    StartedContext();
    auto rows = InitialProfileList(Services());
    rows[1].checked = false;
    ApplyProfileList(Services(), rows);  // no row checked: the baseline of what Apply sends
    uint64_t reports = Control().ReportsReceived();
    ApplyProfileList(Services(), rows);
    // Measured on a second identical Apply, so the baseline is what an unchanged list with no
    // checked row sends.
    const uint64_t reports_without_check = Control().ReportsReceived() - reports;
    ASSERT_TRUE(log_.Lines().empty());

    // A fourth row, checked. Its Apply must send no more reports than the baseline, leave profile
    // 1 current and log one line naming row 4.
    rows.push_back({"added", folder_.Path().string() + "/", true});
    reports = Control().ReportsReceived();
    ApplyProfileList(Services(), rows);
    EXPECT_EQ(Control().ReportsReceived() - reports, reports_without_check);
    EXPECT_EQ(KeyboardProfile(), 1);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find("row 4"), std::string::npos) << log_.Lines()[0];
    EXPECT_EQ(context_->Settings().ReadValue("PROFILE04", ""), folder_.Path().string() + "/added.qvx");
}

TEST_F(ProfilesListTest, AddProposesTheNewProfileNameInTheProfileFolderAndCreatesTheFile) {
    StartedContext();
    // The built-in PROFILE_NEW text, without its leading backslash, two spaces kept.
    const FileChoice choice = NewProfileFileChoice(Services());
    EXPECT_EQ(choice.purpose, FileChoice::Purpose::kSave);
    EXPECT_EQ(choice.folder, context_->Paths().profile_folder);
    EXPECT_EQ(choice.file_name, "The new contextual  mode");
    EXPECT_EQ(choice.extension, ".qvx");

    // The save dialog adds the default extension to the proposed name.
    const std::filesystem::path chosen = choice.folder / (choice.file_name + choice.extension);
    // The profile folder is removed, so the add has to create it before it writes the file.
    std::filesystem::remove_all(context_->Paths().profile_folder);
    prompter_.QueueFile(chosen);
    const auto row = AddNewProfileFile(Services());
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(*row, (ProfileListRow{"The new contextual  mode", choice.folder.string() + "/", false}));
    // 32832 bytes is also the size of a snapshot file with no macros in the snapshot tests.
    EXPECT_EQ(std::filesystem::file_size(chosen), 32832u) << "a default profile file, its folder made first";

    // Cancelled: no row. Load takes any file without opening it.
    prompter_.QueueFile(std::nullopt);
    EXPECT_FALSE(AddNewProfileFile(Services()).has_value());
    EXPECT_EQ(LoadProfileFileChoice(Services()).file_name, "*.qvx");
    prompter_.QueueFile(folder_ / "nowhere" / "other.qvx");
    // The row's name is the file name without its extension, even though the folder does not
    // exist.
    EXPECT_EQ(LoadProfileFileRow(Services())->name, "other");
}

}  // namespace
}  // namespace quovex
