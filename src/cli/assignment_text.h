// A key entry's assignment as quovexctl shows it, in the words its `key`
// command takes: "key Right Ctrl", "macro 3 (Copy line)", "media 6 (Volume
// up)", and as JSON ({"type": "macro", "id": 3, "name": "Copy line"}).
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/base/text_table.h"
#include "core/model/working_profile.h"

namespace quovex::cli {

// The word of each assignment type, by type number (ASSIGN_DEFAULT ..
// ASSIGN_FUNCTION): what `key KEY <word>` takes and what is shown.
inline constexpr std::array<std::string_view, 9> kAssignmentWords = {
    "default", "disabled", "key", "program", "macro", "stop-macro", "text", "media", "function",
};

// Under the profile lock. `entry` is the entry's index in the image.
std::string DescribeAssignment(const WorkingProfile& working, int entry, const TextTable& texts);
nlohmann::ordered_json AssignmentJson(const WorkingProfile& working, int entry, const TextTable& texts);

// The name of a macro of the working profile by its id; empty when none has it.
std::string MacroNameOfId(const WorkingProfile& working, uint32_t id);

// The names of the media keys and shortcut functions, from the text table.
std::string MediaName(int index, const TextTable& texts);

}  // namespace quovex::cli
