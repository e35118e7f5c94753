#include "gui/profiles/x11_focus_watch.h"

#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace quovex::gui {

namespace {

// Replies of xcb are malloc'ed and freed by the caller.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

// The cursor font's cross-hair (and its mask, the next glyph).
constexpr uint16_t kCrossHairGlyph = 34;
// How far below a top-level window the client may lie (frame, then maybe a
// decoration window).
constexpr int kClientSearchDepth = 3;
// The longest WM_CLASS and WM_CLIENT_MACHINE read, in 32-bit units.
constexpr uint32_t kTextPropertyUnits = 256;

std::string LocalHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

}  // namespace

X11FocusWatch::X11FocusWatch(QObject* parent) : QObject(parent) {
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    connection_ = x11->connection();
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    active_window_atom_ = InternAtom("_NET_ACTIVE_WINDOW");
    pid_atom_ = InternAtom("_NET_WM_PID");
    // Property changes of the root window join whatever this connection
    // selects there already.
    const ReplyPointer<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, root_), nullptr));
    const uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11FocusWatch::~X11FocusWatch() {
    if (connection_ == nullptr) return;
    if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
    CancelPick();
    if (cursor_ != 0) xcb_free_cursor(connection_, cursor_);
    xcb_flush(connection_);
}

uint32_t X11FocusWatch::InternAtom(const char* name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

std::optional<uint32_t> X11FocusWatch::ReadWindowProperty(uint32_t window, uint32_t property) {
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return std::nullopt;
    uint32_t value = 0;
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

namespace {

std::string ReadTextProperty(xcb_connection_t* connection, uint32_t window, uint32_t property) {
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_STRING, 0, kTextPropertyUnits),
        nullptr));
    if (!reply || reply->format != 8) return {};
    const int length = xcb_get_property_value_length(reply.get());
    if (length <= 0) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), static_cast<size_t>(length));
}

}  // namespace

bool X11FocusWatch::HasWmClass(uint32_t window) {
    return !ReadTextProperty(connection_, window, XCB_ATOM_WM_CLASS).empty();
}

FocusedWindow X11FocusWatch::IdentityOf(uint32_t window, uint32_t* pid) {
    FocusedWindow identity = SplitWmClass(ReadTextProperty(connection_, window, XCB_ATOM_WM_CLASS));
    *pid = ReadWindowProperty(window, pid_atom_).value_or(0);
    // A process id names a process of this machine only: a window of a
    // program on another host keeps its class and has no executable here.
    std::string machine = ReadTextProperty(connection_, window, XCB_ATOM_WM_CLIENT_MACHINE);
    machine = machine.substr(0, machine.find('\0'));
    if (!machine.empty() && machine != LocalHostName()) *pid = 0;
    identity.executable = ExecutableOfProcess(*pid);
    return identity;
}

std::optional<X11FocusWatch::Focus> X11FocusWatch::ActiveWindow() {
    if (connection_ == nullptr) return std::nullopt;
    const std::optional<uint32_t> window = ReadWindowProperty(root_, active_window_atom_);
    if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
    Focus focus;
    focus.window = *window;
    uint32_t pid = 0;
    focus.identity = IdentityOf(*window, &pid);
    focus.own = pid != 0 && pid == static_cast<uint32_t>(::getpid());
    return focus;
}

std::optional<uint32_t> X11FocusWatch::ClientWindowOf(uint32_t window, int depth) {
    if (HasWmClass(window)) return window;
    if (depth == 0) return std::nullopt;
    const ReplyPointer<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr));
    if (!tree) return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    // Children come bottom first; the one on top is the one the user sees.
    for (int index = xcb_query_tree_children_length(tree.get()) - 1; index >= 0; --index) {
        if (const auto client = ClientWindowOf(children[index], depth - 1)) return client;
    }
    return std::nullopt;
}

bool X11FocusWatch::StartPick() {
    if (connection_ == nullptr || picking_) return false;
    if (cursor_ == 0) {
        const xcb_font_t font = xcb_generate_id(connection_);
        xcb_open_font(connection_, font, 6, "cursor");
        cursor_ = xcb_generate_id(connection_);
        xcb_create_glyph_cursor(connection_, cursor_, font, font, kCrossHairGlyph, kCrossHairGlyph + 1, 0, 0, 0, 0xFFFF,
                                0xFFFF, 0xFFFF);
        xcb_close_font(connection_, font);
    }
    // Every press and release goes to us, whichever window is under the pointer.
    const ReplyPointer<xcb_grab_pointer_reply_t> grab(xcb_grab_pointer_reply(
        connection_,
        xcb_grab_pointer(connection_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, cursor_, XCB_CURRENT_TIME),
        nullptr));
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS) return false;
    picking_ = true;
    pressed_child_ = 0;
    return true;
}

void X11FocusWatch::CancelPick() {
    if (!picking_) return;
    picking_ = false;
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    emit PickEnded();
}

void X11FocusWatch::FinishPick(uint32_t clicked_child) {
    if (!picking_) return;
    picking_ = false;
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    // A press on the desktop itself names no window.
    if (clicked_child != XCB_WINDOW_NONE) {
        if (const auto client = ClientWindowOf(clicked_child, kClientSearchDepth)) {
            uint32_t pid = 0;
            const FocusedWindow identity = IdentityOf(*client, &pid);
            if (!identity.instance_name.empty() || !identity.class_name.empty()) emit WindowPicked(identity);
        }
    }
    emit PickEnded();
}

bool X11FocusWatch::nativeEventFilter(const QByteArray& event_type, void* message, qintptr* /*result*/) {
    if (event_type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7F;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // Qt may want the root's other property changes: they pass on.
        if (notify->window == root_ && notify->atom == active_window_atom_) emit ActiveWindowChanged();
        return false;
    }
    if (!picking_ || (type != XCB_BUTTON_PRESS && type != XCB_BUTTON_RELEASE)) return false;
    const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
    if (button->event != root_) return false;
    // The press names the window; the pointer is let go on the release, so
    // that the window under it never sees half a click.
    if (type == XCB_BUTTON_PRESS) {
        pressed_child_ = button->child;
    } else {
        // Out of the event filter: the pick reads properties, a round trip each.
        const uint32_t child = pressed_child_;
        QMetaObject::invokeMethod(
            this, [this, child] { FinishPick(child); }, Qt::QueuedConnection);
    }
    return true;
}

}  // namespace quovex::gui
