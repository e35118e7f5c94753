// KeyCapture: the application-wide key filter through which the assignment
// dialog's key page and the macro recorder take keys. While a receiver is set,
// every key press and release of the application becomes a KeyCode (the
// keyboard's own scan codes, key_event_codes.h) and goes to the receiver
// instead of its widget; the grab widget then holds the keyboard grab, so that
// Super, Alt+Tab and the desktop's shortcuts arrive as keys too.
//
// Rules: auto-repeated presses are swallowed (a held key counts once). X11
// repeats a held key as release and press pairs with one time stamp, which
// the toolkit does not always mark: a timed release is therefore held back
// for a moment and dropped with the press of the same key and time that
// follows it; any other key event, the moment passing or Stop hand it on. The
// press of a release-only key (Print Screen, Sys Req, KL, KR: keys whose press
// a keyboard hook may not see) is swallowed and the key comes with its
// release; media keys and events that name no key pass on. The grab is
// released by Stop and whenever the application loses the focus, and the
// receiver is then told through its `lost` callback. GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>

#include "core/model/key_code.h"

namespace quovex::gui {

class KeyCapture : public QObject {
    Q_OBJECT

public:
    // A captured key: its code and whether it was released.
    using Receiver = std::function<void(KeyCode key, bool released)>;

    explicit KeyCapture(QObject* parent = nullptr);
    ~KeyCapture() override;

    // Starts taking keys for `receiver`, grabbing the keyboard on `grab_widget`
    // when it is shown. `lost` runs when the capture ends by itself (focus loss).
    void Start(QWidget& grab_widget, Receiver receiver, std::function<void()> lost = {});
    // Ends the capture and releases the grab; nothing when it is not running.
    void Stop();
    bool Running() const { return static_cast<bool>(receiver_); }
    bool Grabbing() const { return grabbing_; }

    // One key event as the filter handles it: true when it is swallowed.
    bool HandleKeyEvent(QEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldRelease {
        KeyCode key;
        quint64 timestamp;
    };
    void ApplicationStateChanged(Qt::ApplicationState state);
    void Deliver(KeyCode key, bool released);
    void FlushHeldRelease();

    Receiver receiver_;
    std::function<void()> lost_;
    QPointer<QWidget> grab_widget_;
    bool grabbing_ = false;
    std::set<KeyCode> down_;  // keys pressed and not yet released
    std::optional<HeldRelease> held_release_;
    QTimer held_release_timer_;
};

}  // namespace quovex::gui
