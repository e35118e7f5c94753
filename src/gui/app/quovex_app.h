// CQuovexApp: the program's start-up. It reads the command line, hands
// "/Kill" and "--update" to a running instance, selects the virtual keyboard
// for "--simulate", loads the text table, makes this process the one running
// instance (or hands the running one an open request and ends), starts the
// background program, and creates and initialises the main window, which then
// runs until Close, the tray's Exit or a kill request.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/application_context.h"
#include "core/base/user_folders.h"
#include "gui/app/single_instance.h"
#include "gui/app/startup_options.h"

namespace quovex::gui {

class CQuovexDlg;

class CQuovexApp : public QObject {
    Q_OBJECT

public:
    struct Setup {
        StartupOptions options;
        UserRoots roots;  // program folder included
        QString instance_name = InstanceServerName();
        // How long a second start waits for the running instance to take its
        // request, and for it to end after a kill request.
        int instance_timeout_ms = 10000;
        ContextOptions context;
        // Null: the library beside the executable, and the window's own
        // message boxes, detached processes and log.
        std::function<std::unique_ptr<HidServLibrary>(std::string* error)> load_library;
        Prompter* prompter = nullptr;
        ProgramLauncher* launcher = nullptr;
        LogSink* log = nullptr;
        // Whether the desktop shows tray icons; null asks Qt.
        std::function<bool()> tray_available;
    };

    explicit CQuovexApp(Setup setup);
    ~CQuovexApp() override;

    // Start-up up to the running window. The exit code when the program is
    // done already (a second start, --help, a failure, with one line on
    // standard error for a failure); none while the window runs.
    std::optional<int> Start();

    // Start, then the event loop until the window ends; the exit code.
    int Run();

    // The window while it runs.
    CQuovexDlg* Window() const { return window_.get(); }

signals:
    void Ended(int exit_code);

private:
    // `instance_holds_lock`: an instance is known to run, though it may not
    // listen yet.
    bool SendToRunningInstance(InstanceRequest request, bool instance_holds_lock) const;

    Setup setup_;
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<CQuovexDlg> window_;
};

// The setup of a real start: the user's folders from the environment and the
// program folder of the running executable.
CQuovexApp::Setup DefaultAppSetup(const QStringList& arguments);

}  // namespace quovex::gui
