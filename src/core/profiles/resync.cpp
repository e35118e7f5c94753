/*
 * Rebuilds the working profile from the keyboard: it snapshots the current profile into its
 * working file, loads that file and redraws the key view.
 */
#include "core/profiles/resync.h"

#include <string>

#include "core/model/profile_file.h"
#include "core/profiles/keyboard_snapshot.h"
#include "core/profiles/profile_folder.h"
#include "core/profiles/profile_services.h"

namespace quovex {

int ResyncFromKeyboard(ProfileServices& services, bool keep_apply) {
    EnsureProfileFolder(services.paths, services.lighting);
    const int current = services.CurrentProfile();
    const std::filesystem::path working_file = GetProfilePath(services.paths, current);
    // The keyboard is read only for a known profile (>= 0) that has a path; the && chain skips the
    // snapshot otherwise.
    const bool snapshot_written =
        current >= 0 && !working_file.empty() && SnapshotKeyboardToFile(services, working_file) == 1;
    {
        auto lock = services.working.Lock();
        std::string error;
        // Falls back to default image 0 when there is no snapshot or its file does not load; only
        // a load failure is logged.
        if (!snapshot_written || LoadImageFile(services.working, working_file, &error) != 1) {
            if (snapshot_written) {
                services.log.WriteLine("cannot load the working file " + working_file.string() + ": " + error);
            }
            CreateDefaultImage(services.working, 0);
        }
        services.RefreshKeyView();
    }
    if (!keep_apply) services.SetApplyEnabled(false);
    return 1;
}

}  // namespace quovex
