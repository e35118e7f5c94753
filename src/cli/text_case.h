// Case-blind comparison of what users type on the command line (key names,
// macro names, mode names, yes/no answers). ASCII letters only: the names it
// compares are the key table's, the skin's and the user's own.
#pragma once

#include <string>
#include <string_view>

namespace quovex::cli {

// `text` with its ASCII letters in lower case.
std::string LowerAscii(std::string_view text);

// True when `a` and `b` differ in the case of ASCII letters at most.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quovex::cli
