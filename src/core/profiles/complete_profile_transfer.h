// Taking the whole configuration for a JSON profile file, telling what a file
// would change, and installing a file's configuration: the working profile
// (and the working file), the key maps of all three on-board profiles and the
// macros, the three lighting blocks, the colour presets and the key colours
// of the selected presets.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/base/text_table.h"
#include "core/profiles/complete_profile.h"
#include "core/profiles/profile_services.h"

namespace quovex {

// The working profile as it is (a copy, made under the profile lock), the
// keyboard's three lighting blocks (none when the keyboard does not answer)
// and the preset files of the three profiles.
CompleteProfile GatherCompleteProfile(ProfileServices& services);

// What installing `incoming` over `now` changes, for the question asked
// before an import. Key names as the file gives them.
struct ProfileChanges {
    std::vector<std::string> keys;            // keys and G keys whose assignment changes
    std::vector<std::string> lit_keys;        // keys whose light flag changes
    std::vector<std::string> lighting;        // lighting fields that change
    std::vector<std::string> colour_presets;  // presets whose name, tools or key colours change
    bool selected_preset = false;             // another preset becomes the selected one
    bool Any() const;
};
struct ImportChanges {
    std::array<ProfileChanges, kProfileBlocksInUse> profiles;
    struct MacroChange {
        enum class Kind { kAdded, kRemoved, kChanged, kOrder } kind;
        std::string name;
    };
    std::vector<MacroChange> macros;
    bool other_entries = false;  // entries outside the keys changed
    bool Any() const;
    // One line for the macros, then one per profile, in the language of
    // `texts`: "Profile 2: keys Pause, Caps Lock; lighting mode, brightness;
    // colours preset 3 (Blue)". Profiles without a change say so, so that
    // every profile is accounted for.
    std::vector<std::string> Lines(const TextTable& texts) const;
};
ImportChanges CompareCompleteProfiles(const CompleteProfile& now, const CompleteProfile& incoming);

// What InstallCompleteProfile did.
struct InstallResult {
    bool keyboard_written = false;  // the key maps and macros were accepted
    bool files_written = false;     // the working file (when present) and the preset files were written
};

// Installs `incoming` with the profile lock held throughout: the working
// profile becomes its contents, the working file is saved when it exists, the
// key maps of all three profiles and the macros go to the keyboard; then, when
// the file carries them, the three lighting blocks (their first 35 bytes, one
// access group each) and the presets (written to the preset files, and the
// selected preset's key colours sent for each profile). Ends with the key view
// redrawn, Apply disabled and the lighting panel reloaded.
InstallResult InstallCompleteProfile(ProfileServices& services, CompleteProfile incoming);

}  // namespace quovex
