// Macro actions as the command line writes them: "+KEY" presses KEY, "-KEY"
// releases it, and ":DELAY" after either is the wait in milliseconds before
// the next action (0 when left out): "+Ctrl +C:30 -C -Ctrl:100". "Ctrl" is
// the left Ctrl key, as in the key table.
#pragma once

#include <string>
#include <string_view>

#include "core/base/text_table.h"
#include "core/model/macro_record.h"

namespace quovex::cli {

// One action; a usage error (exit status 2) names what is wrong with it.
MacroAction ReadMacroAction(std::string_view text, const TextTable& texts);

// "+Ctrl:30" again, from an action.
std::string WriteMacroAction(const MacroAction& action, const TextTable& texts);

}  // namespace quovex::cli
