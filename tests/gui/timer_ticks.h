// Records a value at every timeout of one of the window's named timers
// ("Timer<id>"), right after the timer's own handlers ran. Polling the window
// between turns of the event loop misses frames when a slow build (a sanitizer
// build, a busy machine) lets two timeouts pass in one turn; this does not.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

namespace quovex::gui {

template <typename Value>
class TimerTicks : public QObject {
public:
    TimerTicks(int timer_id, std::function<Value()> read)
        : name_(QStringLiteral("Timer%1").arg(timer_id)), read_(std::move(read)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerTicks() override { QCoreApplication::instance()->removeEventFilter(this); }

    const std::vector<Value>& Values() const { return values_; }

    // The filter sees a timer's event before the timer emits its timeout; a
    // connection made now runs in the same emission, after the window's own.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched->objectName() == name_) {
            auto* timer = qobject_cast<QTimer*>(watched);
            if (timer != nullptr && !connected_.contains(timer)) {
                connected_.insert(timer);
                connect(timer, &QTimer::timeout, this, [this] { values_.push_back(read_()); });
            }
        }
        return false;
    }

private:
    QString name_;
    std::function<Value()> read_;
    QSet<QTimer*> connected_;
    std::vector<Value> values_;
};

}  // namespace quovex::gui
