// The generator's tables hold Chinese and English texts as UTF-8 literals.
#pragma once

#include <QString>

namespace quovex::skin_gen {

inline QString U(const char* text) { return QString::fromUtf8(text); }

}  // namespace quovex::skin_gen
