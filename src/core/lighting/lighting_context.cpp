/*
 * Builds the lighting context and holds the two helpers that read the effect selection and guard
 * the lighting profile index.
 */
#include "core/lighting/lighting_context.h"

namespace quovex {

// The skin files come from the skin folder; the presets are rooted at the profile folder.
LightingContext::LightingContext(CommandSet& commands, LightingPanelView& view,
                                 const std::filesystem::path& profile_folder, const std::filesystem::path& skin_folder)
    : commands(commands),
      view(view),
      presets(profile_folder),
      main_skin(skin_folder / "Main.ini"),
      language_file(skin_folder / "language.ini") {}

int SelectedMode(const LightingContext& lighting) {
    return lighting.state.effect_map.ModeAtListIndex(lighting.effect_selection);
}

// A refused index leaves profile_index unchanged.
bool SetLightingProfileIndex(LightingContext& lighting, int profile) {
    if (profile < 0 || profile >= kLightingProfiles) return false;
    lighting.state.profile_index = profile;
    return true;
}

}  // namespace quovex
