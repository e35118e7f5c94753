#include "core/profiles/working_file.h"

#include <string>
#include <system_error>

#include "core/base/atomic_file.h"
#include "core/device/command_set.h"
#include "core/model/profile_file.h"
#include "core/profiles/keyboard_failure_message.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_services.h"

namespace quovex {

int SaveWorkingProfileIfPresent(ProfileServices& services) {
    auto lock = services.working.Lock();
    const std::filesystem::path path = GetProfilePath(services.paths, services.keyboard.CachedProfile());
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return 0;
    std::string error;
    if (SaveWorkingProfile(services.working, path, &error) == 1) return 1;
    services.log.WriteLine("cannot save the working file " + path.string() + ": " + error);
    return 0;
}

int ApplyWorkingProfile(ProfileServices& services) {
    services.view.ShowApplyProgress(true);
    int result = 1;
    int keyboard_failure = kResultDone;
    if (services.flags.apply_enabled.load()) {
        auto lock = services.working.Lock();
        // Both steps run whatever the first gave: the keyboard gets the changes
        // even when the working file is gone.
        const int saved = SaveWorkingProfileIfPresent(services);
        services.commands.ForgetFailures();
        const int written = MakeWriteCopy(services.working, services.write_copy, false, services.KeyboardWrite());
        if (written != 1) keyboard_failure = services.commands.FirstFailure();
        if (saved == 1 && written == 1) {
            services.SetApplyEnabled(false);
        } else {
            result = 0;
        }
    }
    services.view.ShowApplyProgress(false);
    // Apply staying enabled is not enough of a sign: say why the keyboard did
    // not take the write (once the working profile is free again, as a message
    // box runs the event loop).
    ShowKeyboardFailure(services, keyboard_failure);
    return result;
}

bool ReloadWorkingFileIfChanged(ProfileServices& services) {
    const std::filesystem::path path = GetProfilePath(services.paths, services.keyboard.CachedProfile());
    if (path.empty()) return false;
    const auto bytes = ReadWholeFile(path, 0xFFFFFFFFull);
    if (!bytes) return false;
    auto lock = services.working.Lock();
    if (*bytes == SerializeWorkingProfile(services.working)) return false;
    std::string error;
    std::optional<ProfileContents> contents = ParseImageBytes(*bytes, &error);
    if (!contents) {
        services.log.WriteLine("the working file " + path.string() + " changed but cannot be read: " + error);
        return false;
    }
    services.working.Replace(std::move(*contents));
    services.RefreshKeyView();
    services.log.WriteLine("the working file was changed by another program; the window now shows it");
    return true;
}

}  // namespace quovex
