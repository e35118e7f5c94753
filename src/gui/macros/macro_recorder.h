// MacroRecorder: while recording runs, every key pressed or released on the
// computer becomes an action of the current macro, with the time since the
// previous recorded event (or since the start) as its delay. Keys come
// through the application's key capture, which holds the keyboard grab so
// that the recorded keys reach neither the dialog nor other programs. A
// release-only key (Print Screen) comes with its release only: its press is
// added first, 2 ms before. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "core/model/key_code.h"
#include "gui/keys/key_capture_filter.h"

class QWidget;

namespace quovex::gui {

class MacroRecorder {
public:
    // Adds one recorded action: the time since the previous event in
    // milliseconds, the key and kMacroPress / kMacroRelease.
    using AddAction = std::function<void(int64_t elapsed_ms, KeyCode key, uint16_t state)>;
    // Milliseconds from any fixed start.
    using Clock = std::function<int64_t()>;

    MacroRecorder(KeyCapture& capture, AddAction add_action, Clock clock = {});

    // Starts recording with `grab_widget` holding the keyboard; `lost` runs
    // when recording ends by itself (the application lost the focus).
    void Start(QWidget& grab_widget, std::function<void()> lost);
    void Stop();
    bool Recording() const { return recording_; }
    // Another time source (the window's tests step time by hand).
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // One key from the capture.
    void KeyEvent(KeyCode key, bool released);

private:
    KeyCapture& capture_;
    AddAction add_action_;
    Clock clock_;
    bool recording_ = false;
    int64_t last_event_ms_ = 0;
};

}  // namespace quovex::gui
