#include "gui/keys/key_capture_filter.h"

#include <QApplication>
#include <QKeyEvent>

#include "core/model/key_tables.h"
#include "gui/keys/key_event_codes.h"

namespace quovex::gui {

namespace {

// How long a release waits for the press that would make it an auto-repeat;
// X11 sends the pair in one go.
constexpr int kRepeatPairWaitMs = 30;

}  // namespace

KeyCapture::KeyCapture(QObject* parent) : QObject(parent) {
    held_release_timer_.setSingleShot(true);
    held_release_timer_.setInterval(kRepeatPairWaitMs);
    connect(&held_release_timer_, &QTimer::timeout, this, &KeyCapture::FlushHeldRelease);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &KeyCapture::ApplicationStateChanged);
}

KeyCapture::~KeyCapture() { Stop(); }

void KeyCapture::Start(QWidget& grab_widget, Receiver receiver, std::function<void()> lost) {
    Stop();
    receiver_ = std::move(receiver);
    lost_ = std::move(lost);
    grab_widget_ = &grab_widget;
    qApp->installEventFilter(this);
    if (grab_widget.isVisible()) {
        grab_widget.grabKeyboard();
        grabbing_ = true;
    }
}

void KeyCapture::Stop() {
    if (!receiver_) return;
    FlushHeldRelease();
    if (!receiver_) return;  // the receiver stopped the capture itself
    down_.clear();
    qApp->removeEventFilter(this);
    if (grabbing_ && grab_widget_) grab_widget_->releaseKeyboard();
    grabbing_ = false;
    receiver_ = nullptr;
    lost_ = nullptr;
    grab_widget_ = nullptr;
}

void KeyCapture::ApplicationStateChanged(Qt::ApplicationState state) {
    if (!Running() || state == Qt::ApplicationActive) return;
    // Keys typed elsewhere are not the user's answer: the capture ends with the focus.
    std::function<void()> lost = std::move(lost_);
    Stop();
    if (lost) lost();
}

bool KeyCapture::HandleKeyEvent(QEvent& event) {
    if (!Running()) return false;
    if (event.type() == QEvent::ShortcutOverride) {
        // Taken keys never trigger a shortcut: accepting the override sends them on as key events.
        const auto& key_event = static_cast<QKeyEvent&>(event);
        const KeyCode key = KeyCodeOfEvent(key_event);
        if (key == 0 || IsMediaKey(key)) return false;
        event.accept();
        return true;
    }
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
    const auto& key_event = static_cast<QKeyEvent&>(event);
    const KeyCode key = KeyCodeOfEvent(key_event);
    if (key == 0 || IsMediaKey(key)) return false;
    const bool released = event.type() == QEvent::KeyRelease;
    event.accept();
    if (key_event.isAutoRepeat()) return true;
    const quint64 timestamp = key_event.timestamp();
    if (!released && held_release_ && held_release_->key == key && held_release_->timestamp == timestamp) {
        held_release_.reset();  // a repeat pair: the key is still down
        held_release_timer_.stop();
        return true;
    }
    FlushHeldRelease();
    if (!Running()) return true;
    if (!released) {
        if (!down_.insert(key).second) return true;  // repeats that come as presses only
        if (IsReleaseOnlyKey(key)) return true;
        Deliver(key, false);
        return true;
    }
    down_.erase(key);
    if (timestamp != 0) {
        held_release_ = HeldRelease{key, timestamp};
        held_release_timer_.start();
        return true;
    }
    Deliver(key, true);  // an event without a time cannot be a repeat pair
    return true;
}

void KeyCapture::Deliver(KeyCode key, bool released) {
    // The receiver may stop the capture (a page change): keep it alive for this call.
    const Receiver receiver = receiver_;
    if (receiver) receiver(key, released);
}

void KeyCapture::FlushHeldRelease() {
    held_release_timer_.stop();
    if (!held_release_) return;
    const KeyCode key = held_release_->key;
    held_release_.reset();
    Deliver(key, true);
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the filter once per widget it travels through; only
    // the widget it was sent to counts.
    if (!watched->isWidgetType() && !watched->isWindowType()) return false;
    if (watched->isWindowType()) return false;  // the widget that gets it follows
    return HandleKeyEvent(*event);
}

}  // namespace quovex::gui
