/*
 * Sends each line to Qt logging as an lcQuovex warning, decoded as UTF-8 and printed without
 * quotes.
 */
#include "gui/app/gui_log.h"

namespace quovex::gui {

Q_LOGGING_CATEGORY(lcQuovex, "quovex")

void GuiLog::WriteLine(std::string_view line) {
    qCWarning(lcQuovex).noquote() << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

}  // namespace quovex::gui
