// The core's texts are UTF-8 std::strings; widgets take QStrings.
#pragma once

#include <QString>
#include <string>

namespace quovex::gui {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace quovex::gui
