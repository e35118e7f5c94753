// X11FocusWatch: which window has the focus, told by the window manager
// through the root window's _NET_ACTIVE_WINDOW property, on the X connection
// Qt already holds. It selects property changes on the root window and sees
// them in Qt's own event stream (a native event filter): nothing polls and no
// timer runs, so while the focus stays where it is the watch costs nothing.
//
// It also picks a window: the pointer is grabbed on the root window with a
// cross-hair, and the next click names the window under it (the client
// window that carries WM_CLASS, below a window manager's frame).
//
// Without an X11 connection (a Wayland session, the offscreen platform)
// Available() is false and nothing is watched. GUI thread only.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <optional>

#include "core/profiles/app_rules.h"

struct xcb_connection_t;

namespace quovex::gui {

class X11FocusWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11FocusWatch(QObject* parent = nullptr);
    ~X11FocusWatch() override;

    bool Available() const { return connection_ != nullptr; }

    // The window _NET_ACTIVE_WINDOW names now, with its class and program;
    // nullopt when there is none (or no X11). `own` is set for a window of
    // this process, which the rules leave alone.
    struct Focus {
        uint32_t window = 0;
        FocusedWindow identity;
        bool own = false;
    };
    std::optional<Focus> ActiveWindow();

    // Starts a pick: false when the pointer cannot be grabbed (another
    // program holds it) or there is no X11. The next button press ends it:
    // WindowPicked with the client window under the pointer, or PickEnded
    // alone for a press on the desktop or on a window without WM_CLASS.
    bool StartPick();
    void CancelPick();
    bool Picking() const { return picking_; }

    bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

signals:
    // _NET_ACTIVE_WINDOW changed (possibly to the same window again).
    void ActiveWindowChanged();
    void WindowPicked(const quovex::FocusedWindow& window);
    void PickEnded();

private:
    uint32_t InternAtom(const char* name);
    std::optional<uint32_t> ReadWindowProperty(uint32_t window, uint32_t property);
    FocusedWindow IdentityOf(uint32_t window, uint32_t* pid);
    bool HasWmClass(uint32_t window);
    // The window itself when it has WM_CLASS, else the first of its
    // descendants that has (a window manager's frame holds the client).
    std::optional<uint32_t> ClientWindowOf(uint32_t window, int depth);
    void FinishPick(uint32_t clicked_child);

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    uint32_t active_window_atom_ = 0;
    uint32_t pid_atom_ = 0;
    uint32_t cursor_ = 0;
    bool picking_ = false;
    uint32_t pressed_child_ = 0;
};

}  // namespace quovex::gui
