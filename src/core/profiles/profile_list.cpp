/*
 * Builds and applies the profile dialog's list of profile files, and prepares the file dialogs
 * behind its Add and Load buttons. The first rows come from the on-board profiles' paths. Apply
 * writes the rows to the settings store, sets the keyboard's current profile, reads the keyboard
 * again and rebuilds the profile menu. ProfileListRowOf is the one place a path becomes a row, and
 * both file dialogs start from ProfileFolderChoice.
 */
#include "core/profiles/profile_list.h"

#include "core/model/current_profile.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_menu.h"
#include "core/profiles/profile_services.h"
#include "core/profiles/resync.h"

namespace quovex {

namespace {

constexpr const char* kProfileFileExtension = ".qvx";

// This is the shared start of both file dialogs: the profile folder, the .qvx filter and the
// extension, with the file name left for the caller to set.
FileChoice ProfileFolderChoice(ProfileServices& services, FileChoice::Purpose purpose) {
    FileChoice choice;
    choice.purpose = purpose;
    choice.folder = services.paths.profile_folder;
    choice.filter_name = "(*.qvx)";
    choice.extension = kProfileFileExtension;
    return choice;
}

}  // namespace

std::vector<ProfileListRow> InitialProfileList(ProfileServices& services) {
    std::vector<ProfileListRow> rows;
    for (int profile = 0; profile < GetProfileCount(); ++profile) {
        rows.push_back(ProfileListRowOf(GetProfilePath(services.paths, profile)));
    }
    const int current = services.CurrentProfile();
    // Row index equals profile number, so when the current profile is unknown or not on-board,
    // every row stays unchecked.
    if (IsOnBoardProfile(current)) rows[static_cast<size_t>(current)].checked = true;
    return rows;
}

void ApplyProfileList(ProfileServices& services, const std::vector<ProfileListRow>& rows) {
    for (size_t row = 0; row < rows.size(); ++row) {
        // Each stored entry joins folder, name and extension again, reversing ProfileListRowOf.
        services.settings.WriteProfileListEntry(static_cast<int>(row),
                                                rows[row].folder + rows[row].name + kProfileFileExtension);
    }
    services.settings.WriteProfileListCount(static_cast<int>(rows.size()));

    int checked = kProfileUnknown;
    // The loop stops at the first checked row, so any later checked rows are ignored.
    for (size_t row = 0; row < rows.size() && checked == kProfileUnknown; ++row) {
        if (rows[row].checked) checked = static_cast<int>(row);
    }
    if (checked >= GetProfileCount()) {
        // The row number in the log is counted from 1.
        services.log.WriteLine("profile list: row " + std::to_string(checked + 1) +
                               " is not an on-board profile; the keyboard's profile is left as it is");
        checked = kProfileUnknown;
    }
    SetCurrentProfile(services.commands, services.keyboard, checked);

    // The menu is built only after the resync, so it reads the current profile as it stands after
    // the switch.
    ResyncFromKeyboard(services, false);
    BuildProfileMenu(services);
    services.SetApplyEnabled(false);
}

ProfileListRow ProfileListRowOf(const std::filesystem::path& path) {
    std::string folder = path.parent_path().string();
    // For example, "/p/Game.qvx" gives the name "Game" and the folder "/p/"; a bare "Game.qvx"
    // gives an empty folder, which gets no separator.
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return {path.stem().string(), folder, false};
}

FileChoice NewProfileFileChoice(ProfileServices& services) {
    FileChoice choice = ProfileFolderChoice(services, FileChoice::Purpose::kSave);
    // The text names the file under the profile folder with a leading backslash.
    std::string name = services.texts.Text("PROFILE_NEW");
    while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(name.begin());
    // For example, a PROFILE_NEW text of "\New.qvx" is offered as "New.qvx" inside the profile
    // folder.
    choice.file_name = name;
    return choice;
}

FileChoice LoadProfileFileChoice(ProfileServices& services) {
    FileChoice choice = ProfileFolderChoice(services, FileChoice::Purpose::kOpen);
    choice.file_name = "*.qvx";
    return choice;
}

std::optional<ProfileListRow> AddNewProfileFile(ProfileServices& services) {
    EnsureProfileFolder(services.paths, services.lighting);
    const auto path = services.prompter.ChooseFile(NewProfileFileChoice(services));
    if (!path) return std::nullopt;
    // A return value from CreateDefaultImage other than 1 is logged, and the row is still
    // returned.
    if (CreateDefaultImage(*path, 0) != 1) services.log.WriteLine("profile list: cannot create " + path->string());
    return ProfileListRowOf(*path);
}

std::optional<ProfileListRow> LoadProfileFileRow(ProfileServices& services) {
    EnsureProfileFolder(services.paths, services.lighting);
    const auto path = services.prompter.ChooseFile(LoadProfileFileChoice(services));
    if (!path) return std::nullopt;
    return ProfileListRowOf(*path);
}

}  // namespace quovex
