/*
 * Fills ApplicationPaths from the user's roots. Program-folder entries are always set, while the
 * user's folders depend on what the roots yield; paths that cannot be found stay empty.
 */
#include "core/base/application_paths.h"

#include "core/base/text_table.h"

namespace quovex {

ApplicationPaths MakeApplicationPaths(const UserRoots& roots) {
    ApplicationPaths paths;
    const std::filesystem::path& program = roots.program_folder;
    paths.program_folder = program;
    paths.main_skin = skin::SkinPathsOf(program, skin::SkinDialog::kMain);
    paths.profile_skin = skin::SkinPathsOf(program, skin::SkinDialog::kProfile);
    paths.update_skin = skin::SkinPathsOf(program, skin::SkinDialog::kUpdate);
    paths.composite_skin = skin::SkinPathsOf(program, skin::SkinDialog::kComposite);
    paths.package_folder = program / "Package";
    paths.help_folder = program / "Help";
    paths.background_program = program / "KbDaemon.exe";
    paths.language_file = LanguageFilePath(program);
    // The profile number and ".userd" are appended as text, giving for example
    // UserDengColor_3.userd in the skin folder.
    paths.skin_colour_prefix = program / skin::kSkinFolderName / "UserDengColor_";

    paths.documents_folder = DocumentsFolder(roots);
    // Without a documents folder, the profile folder, user colour prefix and lighting settings
    // file all stay empty, and callers can test for that.
    if (!paths.documents_folder.empty()) {
        paths.profile_folder = paths.documents_folder / "Gaming Keyboard";
        paths.user_colour_prefix = paths.profile_folder / "UserDengColor_";
        paths.lighting_settings_file = paths.profile_folder / "lxkb.ini";
    }
    const std::filesystem::path config = ConfigFolder(roots);
    // Left empty when the configuration folder is unknown.
    if (!config.empty()) paths.settings_file = config / "Quovex_Orvane" / "Quovex.ini";
    return paths;
}

}  // namespace quovex
