#include "keys/key_capture_filter.h"

#include <QApplication>
#include <QKeyEvent>

#include "keys/key_event_codes.h"
#include "model/key_tables.h"

namespace quovex::gui {

KeyCapture::KeyCapture(QObject* parent) : QObject(parent) {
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
    if (!released && IsReleaseOnlyKey(key)) return true;
    // The receiver may stop the capture (a page change): keep it alive for this call.
    const Receiver receiver = receiver_;
    receiver(key, released);
    return true;
}

bool KeyCapture::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the filter once per widget it travels through; only
    // the widget it was sent to counts.
    if (!watched->isWidgetType() && !watched->isWindowType()) return false;
    if (watched->isWindowType()) return false;  // the widget that gets it follows
    return HandleKeyEvent(*event);
}

}  // namespace quovex::gui
