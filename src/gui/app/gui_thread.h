// Running work on the GUI thread from any thread: at once when the caller is
// on it already, otherwise through the receiver's event queue, blocking until
// it has run or queued without waiting.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <utility>

namespace quovex::gui {

inline bool OnThreadOf(const QObject& receiver) { return QThread::currentThread() == receiver.thread(); }

// Runs `work` on the thread of `receiver` and returns once it has run. A
// blocking queued call from the receiver's own thread would never return, so
// that case runs the work directly.
template <typename Work>
void RunBlocking(QObject& receiver, Work&& work) {
    if (OnThreadOf(receiver)) {
        std::forward<Work>(work)();
    } else {
        QMetaObject::invokeMethod(&receiver, std::forward<Work>(work), Qt::BlockingQueuedConnection);
    }
}

// Queues `work` for the thread of `receiver`; it runs once that thread's
// event loop gets to it, also when called from that thread.
template <typename Work>
void RunQueued(QObject& receiver, Work&& work) {
    QMetaObject::invokeMethod(&receiver, std::forward<Work>(work), Qt::QueuedConnection);
}

}  // namespace quovex::gui
