#include "gui/app/quovex_app.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "core/base/application_paths.h"
#include "core/base/program_folder.h"
#include "core/device/device_lock.h"
#include "gui/app/detached_program_launcher.h"
#include "gui/app/gui_thread.h"
#include "gui/app/main_window_ids.h"
#include "gui/app/quovex_dlg.h"

namespace quovex::gui {

namespace {

void PrintError(const QString& line) { std::fprintf(stderr, "quovex: %s\n", qPrintable(line)); }

// The HID service library reads these when it starts, so they are set before
// the window binds it.
void SelectVirtualKeyboard(const StartupOptions& options) {
    if (!options.simulate) return;
    setenv("QUOVEX_DEVICE", "sim", 1);
    if (!options.simulate_state_file.isEmpty()) {
        const QString file = QDir::current().absoluteFilePath(options.simulate_state_file);
        setenv("QUOVEX_SIM_STATE", file.toLocal8Bit().constData(), 1);
    }
}

bool VirtualKeyboardSelected() {
    const char* device = std::getenv("QUOVEX_DEVICE");
    return device != nullptr && std::string_view(device) == "sim";
}

}  // namespace

CQuovexApp::Setup DefaultAppSetup(const QStringList& arguments) {
    CQuovexApp::Setup setup;
    setup.options = ParseStartupArguments(arguments);
    setup.roots = UserRootsFromEnvironment();
    return setup;
}

CQuovexApp::CQuovexApp(Setup setup) : setup_(std::move(setup)) {}

CQuovexApp::~CQuovexApp() = default;

bool CQuovexApp::SendToRunningInstance(InstanceRequest request, bool instance_holds_lock) const {
    InstanceRequestWait wait;
    wait.timeout_ms = setup_.instance_timeout_ms;
    wait.wait_for_listener = instance_holds_lock;
    wait.wait_for_exit = request == InstanceRequest::kKill;
    return SendInstanceRequest(setup_.instance_name, request, wait);
}

std::optional<int> CQuovexApp::Start() {
    const StartupOptions& options = setup_.options;
    if (options.help || options.version) {
        std::fputs(options.help ? qPrintable(StartupUsage()) : "quovex " QUOVEX_VERSION "\n", stdout);
        return 0;
    }
    // "/Kill" and "--update" go to the running instance, which ends this start;
    // with none running they change nothing here, except that the update
    // command is carried out by this instance once its window is ready.
    bool update_here = false;
    for (const StartupOptions::Action action : options.actions) {
        const InstanceRequest request =
            action == StartupOptions::Action::kKill ? InstanceRequest::kKill : InstanceRequest::kUpdate;
        if (SendToRunningInstance(request, false)) return 0;
        if (request == InstanceRequest::kUpdate) update_here = true;
    }
    if (setup_.roots.program_folder.empty()) {
        PrintError(QStringLiteral("cannot find the program folder (/proc/self/exe is unreadable)"));
        return 1;
    }
    SelectVirtualKeyboard(options);
    const ApplicationPaths paths = MakeApplicationPaths(setup_.roots);
    TextTable texts;
    texts.LoadTextTable(paths.language_file);

    // One instance per user: a second start opens the window of the first.
    instance_ = std::make_unique<SingleInstance>(setup_.instance_name);
    QString instance_error;
    switch (instance_->Claim(&instance_error)) {
        case SingleInstance::ClaimResult::kClaimed: break;
        case SingleInstance::ClaimResult::kOtherInstanceRuns:
            instance_.reset();
            SendToRunningInstance(InstanceRequest::kOpen, true);
            return 0;
        case SingleInstance::ClaimResult::kFailed:
            // The program still works; only a second start cannot find it.
            PrintError(instance_error);
            instance_.reset();
            break;
    }

    // The background program is started when it is there; it is not ours to check on.
    std::error_code ec;
    ProgramLauncher* launcher = setup_.launcher;
    DetachedProgramLauncher detached;
    if (launcher == nullptr) launcher = &detached;
    if (std::filesystem::is_regular_file(paths.background_program, ec))
        launcher->StartProgram(paths.background_program);

    MainWindowSetup window;
    window.roots = setup_.roots;
    window.texts = std::move(texts);
    window.context = setup_.context;
    window.context.start_hidden = options.start_hidden;
    window.virtual_keyboard = VirtualKeyboardSelected();
    window.load_library = setup_.load_library;
    // The program's own library reaches a keyboard other processes may use too.
    if (!setup_.load_library) window.context.device_lock_file = DeviceLockPathFromEnvironment();
    if (!window.load_library) {
        // The library of this executable: beside it in a build tree, under its prefix when installed.
        window.load_library = [folder = LocateProgramFiles(ProgramFolder()).library_folder](std::string* error) {
            return HidServLibrary::Load(folder, error);
        };
    }
    window.prompter = setup_.prompter;
    window.launcher = setup_.launcher;
    window.log = setup_.log;
    window.tray_available = setup_.tray_available;
    window_ = std::make_unique<CQuovexDlg>(std::move(window));
    if (!window_->OnInitDialog()) {
        PrintError(window_->FatalError());
        window_.reset();
        instance_.reset();
        return 1;
    }
    if (instance_) {
        connect(instance_.get(), &SingleInstance::RequestReceived, window_.get(), &CQuovexDlg::HandleInstanceRequest);
    }
    connect(window_.get(), &CQuovexDlg::Ended, this, [this](int exit_code) {
        if (instance_) instance_->Release();
        emit Ended(exit_code);
    });
    if (update_here) RunQueued(*window_, [window = window_.get()] { window->OnCommand(command::kUpdate); });
    return std::nullopt;
}

int CQuovexApp::Run() {
    if (const std::optional<int> done = Start()) return *done;
    QApplication::setQuitOnLastWindowClosed(false);
    connect(this, &CQuovexApp::Ended, qApp, &QCoreApplication::exit, Qt::QueuedConnection);
    return QApplication::exec();
}

}  // namespace quovex::gui
