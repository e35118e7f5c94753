#include "gui/macros/macro_recorder.h"

#include <chrono>

#include "core/model/key_tables.h"
#include "core/model/macro_record.h"

namespace quovex::gui {
namespace {

// The press of a release-only key goes in this long before its release.
constexpr int64_t kReleaseOnlyPressDelayMs = 2;

int64_t SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

MacroRecorder::MacroRecorder(KeyCapture& capture, AddAction add_action, Clock clock)
    : capture_(capture), add_action_(std::move(add_action)), clock_(clock ? std::move(clock) : SteadyMilliseconds) {}

void MacroRecorder::Start(QWidget& grab_widget, std::function<void()> lost) {
    recording_ = true;
    last_event_ms_ = clock_();
    capture_.Start(
        grab_widget, [this](KeyCode key, bool released) { KeyEvent(key, released); },
        [this, lost = std::move(lost)] {
            recording_ = false;
            if (lost) lost();
        });
}

void MacroRecorder::Stop() {
    if (!recording_) return;
    // The capture holds a release back for a moment to tell an auto-repeat
    // pair; it hands that release over as it stops, and it still belongs to
    // the macro, so recording ends only after the capture has stopped.
    capture_.Stop();
    recording_ = false;
}

void MacroRecorder::KeyEvent(KeyCode key, bool released) {
    if (!recording_) return;
    const int64_t now = clock_();
    if (released && IsReleaseOnlyKey(key)) add_action_(kReleaseOnlyPressDelayMs, key, kMacroPress);
    add_action_(now - last_event_ms_, key, released ? kMacroRelease : kMacroPress);
    last_event_ms_ = now;
}

}  // namespace quovex::gui
