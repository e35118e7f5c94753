// The program's entry: the Qt application, then CQuovexApp's start-up.
#include <malloc.h>
#include <QApplication>
#include <QStyleHints>
#include <cstdio>
#include <cstdlib>

#include "gui/app/quovex_app.h"
#include "gui/app/startup_options.h"

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocks of 128 KiB and more are mapped on their own and given back when
    // freed. Without a fixed threshold glibc raises it to the largest block
    // freed so far, and the start's window-sized temporaries (a picture
    // converted, a paint's clip spans) would leave megabytes of heap behind
    // that a program sitting in the tray all day never uses again.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    quovex::gui::CQuovexApp::Setup setup = quovex::gui::DefaultAppSetup(arguments);
    // Printing the usage or the version needs no display.
    if (setup.options.help || setup.options.version) return quovex::gui::CQuovexApp(std::move(setup)).Run();
    if (!HasDisplay()) {
        std::fputs("quovex: needs a graphical display, but neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
        return 1;
    }
    QApplication application(argc, argv);
    // The text caret is drawn steadily rather than blinking: the window opens
    // with the caret in the lighting panel's R box, and a blinking caret would
    // wake the program twice a second for as long as the window stays open
    // and active, also while nobody uses it.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    quovex::gui::CQuovexApp app(std::move(setup));
    return app.Run();
}
