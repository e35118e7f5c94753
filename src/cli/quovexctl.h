// quovexctl from its arguments to its exit status: parse, prepare the
// environment for the virtual keyboard, run the command, say in one line why
// it failed.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/keyboard_session.h"

namespace quovex::cli {

// `arguments` excludes the program name.
int RunQuovexctl(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const CliEnvironment& environment);

}  // namespace quovex::cli
