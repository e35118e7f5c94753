// A small X program for the end-to-end tests of the profile per program.
//
//   x_test_window window INSTANCE CLASS X Y
//       maps a 200 x 120 window at (X, Y) whose WM_CLASS is INSTANCE and CLASS
//       and whose _NET_WM_PID is this process, prints its id ("0x..."), and
//       stays until it is killed or the X server goes away;
//   x_test_window activate WINDOW...
//       sets the root window's _NET_ACTIVE_WINDOW to each WINDOW in turn, as
//       a window manager does when the focus moves there (Xvfb runs none);
//       several windows are moves at once, however slowly programs start.
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

int Usage() {
    std::fprintf(stderr, "usage: x_test_window window INSTANCE CLASS X Y | activate WINDOW...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string mode = argv[1];
    if ((mode != "window" || argc != 6) && (mode != "activate" || argc < 3)) return Usage();
    int screen_number = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "x_test_window: cannot connect to the X server\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
    xcb_screen_t* screen = screens.data;

    if (mode == "activate") {
        const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
        for (int i = 2; i < argc; ++i) {
            const uint32_t window = static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 0));
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, screen->root, active, XCB_ATOM_WINDOW, 32, 1,
                                &window);
        }
        xcb_flush(connection);
        // A round trip, so that the changes are made before this program ends.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        xcb_disconnect(connection);
        return 0;
    }

    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {screen->white_pixel, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, static_cast<int16_t>(std::atoi(argv[4])),
                      static_cast<int16_t>(std::atoi(argv[5])), 200, 120, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    std::string wm_class = std::string(argv[2]) + '\0' + argv[3] + '\0';
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(wm_class.size()), wm_class.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<uint32_t>(std::strlen(argv[3])), argv[3]);
    const uint32_t pid = static_cast<uint32_t>(::getpid());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    std::printf("0x%x\n", window);
    std::fflush(stdout);
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
    xcb_disconnect(connection);
    return 0;
}
