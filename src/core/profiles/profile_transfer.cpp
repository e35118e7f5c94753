/*
 * Export, import and backup of the working profile through the prompter's file dialog. Each public
 * command asks for a path and passes it to its ...To counterpart, which does the work. Binary
 * saves go through SaveTo under the profile lock and log their failures, while ".json" names and
 * JSON content go to the JSON profile file functions. A binary import loads the whole image before
 * it saves, writes to the keyboard and redraws.
 */
#include "core/profiles/profile_transfer.h"

#include <string>

#include "core/keys/keyboard_writer.h"
#include "core/model/profile_file.h"
#include "core/profiles/profile_json_file.h"
#include "core/profiles/profile_services.h"
#include "core/profiles/working_file.h"

namespace quovex {

namespace {

// `command` only prefixes the log line, for example "backup: cannot write ...". The result is
// SaveWorkingProfile's, where 1 means written.
int SaveTo(ProfileServices& services, const std::filesystem::path& path, const char* command) {
    auto lock = services.working.Lock();
    std::string error;
    const int saved = SaveWorkingProfile(services.working, path, &error);
    if (saved != 1) services.log.WriteLine(std::string(command) + ": cannot write " + path.string() + ": " + error);
    return saved;
}

}  // namespace

FileChoice ProfileFileChoice(FileChoice::Purpose purpose) {
    FileChoice choice;
    choice.purpose = purpose;
    choice.file_name = "*.qvx";
    choice.filter_name = "(*.qvx)";
    choice.extension = ".qvx";
    return choice;
}

void ExportProfile(ProfileServices& services) {
    const auto path = services.prompter.ChooseFile(ProfileFileChoice(FileChoice::Purpose::kSave));
    if (path) ExportProfileTo(services, *path);
}

int ExportProfileTo(ProfileServices& services, const std::filesystem::path& path) {
    // Only a ".json" name takes the complete JSON export; any other name, ".qvx" included, gets
    // the binary working profile.
    if (!HasJsonExtension(path)) return SaveTo(services, path, "export");
    std::string error;
    const int saved = ExportCompleteProfileTo(services, path, &error);
    if (saved != 1) services.log.WriteLine("export: cannot write " + path.string() + ": " + error);
    return saved;
}

void ImportProfile(ProfileServices& services) {
    const auto path = services.prompter.ChooseFile(ProfileFileChoice(FileChoice::Purpose::kOpen));
    if (path) ImportProfileFrom(services, *path);
}

bool ImportProfileFrom(ProfileServices& services, const std::filesystem::path& path) {
    // The JSON test goes by the file's content, so it runs before the binary header check.
    if (IsJsonProfileFile(path)) return ImportJsonProfileFrom(services, path);
    // Only a positive check result goes on to load; any other result falls through to the failure
    // message.
    if (ValidateImageFile(path, services.prompter, services.texts) > 0) {
        auto lock = services.working.Lock();
        std::string error;
        // LoadImageFile replaces the working profile only once the whole file has loaded.
        if (LoadImageFile(services.working, path, &error) == 1) {
            SaveWorkingProfileIfPresent(services);
            MakeWriteCopy(services.working, services.write_copy, true, services.KeyboardWrite());
            services.RefreshKeyView();
            lock.unlock();
            services.SetApplyEnabled(false);
            return true;
        }
        services.log.WriteLine("import: cannot load " + path.string() + ": " + error);
    }
    // This is reached both when the check fails and when the load fails; a load failure has
    // already been logged.
    ShowTextMessage(services.prompter, services.texts, "MAIN_PROMPT_INPORT");
    return false;
}

void BackupProfile(ProfileServices& services) {
    const auto path = services.prompter.ChooseFile(ProfileFileChoice(FileChoice::Purpose::kSave));
    if (path) BackupProfileTo(services, *path);
}

int BackupProfileTo(ProfileServices& services, const std::filesystem::path& path) {
    const int saved = SaveTo(services, path, "backup");
    // Unlike export, backup always shows a message, and it is the OK text only when SaveTo
    // returned 1.
    ShowTextMessage(services.prompter, services.texts, saved == 1 ? "MAIN_UPDATE_BACKUP_OK" : "MAIN_UPDATE_BACKUP_NG");
    return saved;
}

}  // namespace quovex
