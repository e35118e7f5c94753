// The program's log for the window: each line goes to Qt's logging under the
// category "quovex" (standard error unless the platform routes it elsewhere;
// QT_LOGGING_RULES="quovex.warning=false" silences it).
#pragma once

#include <QLoggingCategory>

#include "core/base/log_sink.h"

namespace quovex::gui {

Q_DECLARE_LOGGING_CATEGORY(lcQuovex)

class GuiLog : public LogSink {
public:
    // Any thread.
    void WriteLine(std::string_view line) override;
};

}  // namespace quovex::gui
