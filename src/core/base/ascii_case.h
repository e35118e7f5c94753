// Case-blind comparison of names: INI sections and keys, file extensions,
// program classes, and what users type (key, macro and mode names, yes/no
// answers). ASCII letters only: every name compared is the program's own, the
// skin's or one the user typed for one of them.
#pragma once

#include <string>
#include <string_view>

namespace quovex {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `text` with its ASCII letters in lower case.
std::string LowerAscii(std::string_view text);

// True when `a` and `b` differ in the case of ASCII letters at most.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quovex
