// The program's entry: the Qt application, then CQuovexApp's start-up.
#include <QApplication>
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
    quovex::gui::CQuovexApp app(std::move(setup));
    return app.Run();
}
