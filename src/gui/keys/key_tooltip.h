// What a key button of the keyboard picture says about its key: whether it is
// marked (assigned to anything but its default function) and its tooltip,
// which names the key and, for an assigned key, what it does now.
#pragma once

#include <string>
#include <string_view>

#include "core/base/text_table.h"
#include "core/model/key_code.h"
#include "core/model/profile_image.h"
#include "core/model/working_profile.h"

namespace quovex::gui {

// A key keeps its default function while its entry's type is 0.
constexpr bool IsAssigned(const KeyEntry& entry) { return entry.type != 0; }

// `name`, then for an assigned key the text of KEY_PROMPT_SET and, by type:
// the key it sends (KEY_PROMPT_SINGLE), the macro it plays (KEY_PROMPT_MACRO,
// the name of the working profile's macro with that id, empty when there is
// none), the media key (KEY_PROMPT_MEDIA) or the shortcut function
// (KEY_PROMPT_FUNCTION), each closed by ")". Other types add nothing more; a
// media or function index outside its table (a damaged file) names nothing.
// Reads the working profile's macros: the caller holds the profile lock.
std::string AssignmentTooltip(std::string_view name, const KeyEntry& entry, const WorkingProfile& working,
                              const TextTable& texts);

// The tooltips of a key button and a G-key button: the key's name or "G1".."G9".
std::string KeyTooltip(KeyCode code, const KeyEntry& entry, const WorkingProfile& working, const TextTable& texts);
std::string GKeyTooltip(int j, const KeyEntry& entry, const WorkingProfile& working, const TextTable& texts);

}  // namespace quovex::gui
