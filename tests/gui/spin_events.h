// Runs the Qt event loop in the GUI tests: until a condition holds, or for a while.
#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <functional>

namespace quovex::gui {

// Runs the event loop until `done` holds or `timeout` passes; true when it held.
inline bool SpinUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Runs the event loop for `duration`.
inline void SpinFor(std::chrono::milliseconds duration) {
    SpinUntil([] { return false; }, duration);
}

}  // namespace quovex::gui
