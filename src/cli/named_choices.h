// Macros, multimedia keys and shortcut functions as the command line names
// them: by number, or by name (any case). Each finder throws a usage error
// (exit status 2) that says what there is to choose from.
#pragma once

#include <string_view>

#include "core/base/text_table.h"
#include "core/model/working_profile.h"

namespace quovex::cli {

// A macro of the working profile by its id (digits) or its name: its index
// in the macro list. Under the profile lock.
size_t FindMacro(const WorkingProfile& working, std::string_view id_or_name);

// A multimedia key: its media index 0..17, by index or by its name.
int FindMediaKey(std::string_view index_or_name, const TextTable& texts);

// A shortcut function: its index 0..10, by index or by its name.
int FindShortcutFunction(std::string_view index_or_name, const TextTable& texts);

}  // namespace quovex::cli
