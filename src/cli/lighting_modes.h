// The keyboard's lighting modes as the command line names them: by id, or by
// their display name from the main skin file (Skins/Main.ini), in the
// language the language file chooses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/lighting/lighting_context.h"

namespace quovex::cli {

// The mode's display name; nullopt when the skin has no main skin file to take it from.
std::optional<std::string> ModeName(const LightingContext& lighting, int mode_id);
// "5 (Breathing)", or "5" without a name.
std::string ModeLabel(const LightingContext& lighting, int mode_id);

// The effect list's entry of the mode `id_or_name` names, among the modes the
// keyboard offers (the effect list must be built). A usage error names the
// modes it offers.
int FindOfferedMode(const LightingContext& lighting, std::string_view id_or_name);

}  // namespace quovex::cli
