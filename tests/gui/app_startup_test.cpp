// Start-up: the command line, the single instance over its local socket, and
// CQuovexApp's start-up against the virtual keyboard (a second start opening
// the first, "/Kill", "/Start", the background program, fatal failures).
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <atomic>
#include <thread>

#include "gui/app/main_window_ids.h"
#include "gui/app/quovex_app.h"
#include "gui/app/single_instance.h"
#include "gui/app/startup_options.h"
#include "gui/update/quovex_dlg_update.h"
#include "main_window_fixture.h"

namespace quovex::gui::testing {
namespace {

using Action = StartupOptions::Action;

// Each row gives arguments and what ParseStartupArguments must make of them: "/" and "--" prefixes
// both match in any case, actions keep the order they appear in, /Start sets only start_hidden,
// and --simulate may carry a state file after "=". For example {"--update", "/Kill"} gives the
// actions kUpdate then kKill, with start_hidden false.
TEST(StartupOptionsTest, SwitchesAreFoundWithoutRegardToCaseAndInOrder) {
    const struct {
        QStringList arguments;
        std::vector<Action> actions;
        bool start_hidden;
        bool simulate;
        QString state_file;
    } cases[] = {
        {{}, {}, false, false, {}},
        {{"/START"}, {}, true, false, {}},
        {{"--Start"}, {}, true, false, {}},
        {{"/kill", "/Start"}, {Action::kKill}, true, false, {}},
        {{"/Start", "--KILL"}, {Action::kKill}, true, false, {}},
        {{"--update", "/Kill"}, {Action::kUpdate, Action::kKill}, false, false, {}},
        {{"--simulate"}, {}, false, true, {}},
        {{"--simulate=state.json", "/start"}, {}, true, true, "state.json"},
        // Anything else is ignored.
        {{"/Startx", "-kill", "start", "--simulation"}, {}, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const StartupOptions options = ParseStartupArguments(c.arguments);
        EXPECT_EQ(options.actions, c.actions);
        EXPECT_EQ(options.start_hidden, c.start_hidden);
        EXPECT_EQ(options.simulate, c.simulate);
        EXPECT_EQ(options.simulate_state_file, c.state_file);
    }
    // --help is matched in any case too, here as "--HELP".
    EXPECT_TRUE(ParseStartupArguments({"--HELP"}).help);
}

// The process id keeps names apart between test processes run at once, and the counter keeps them
// apart within one process, so a process with id 4711 gets "quovex-instance-test-4711-0", then
// "-1".
QString UniqueInstanceName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("quovex-instance-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(counter++);
}

// The request as the running instance sees it, sent from another thread as a
// second process would (this thread runs the instance's event loop).
std::optional<InstanceRequest> RoundTrip(SingleInstance& instance, InstanceRequest request, bool* answered) {
    std::optional<InstanceRequest> received;
    QObject listener;
    // The slot is tied to the local listener, so the connection ends when RoundTrip returns and a
    // later emit cannot write into this frame's received.
    QObject::connect(&instance, &SingleInstance::RequestReceived, &listener, [&](InstanceRequest r) { received = r; });
    std::atomic<bool> done{false};
    // The sender waits for an answer, which the instance can only give while this thread runs the
    // event loop; SpinUntil keeps that loop turning until the sender is done, and sending from
    // this thread instead would leave the request unserved until the 5000 ms timeout.
    std::thread second([&] {
        *answered = SendInstanceRequest(instance.Name(), request, {.timeout_ms = 5000});
        done = true;
    });
    SpinUntil([&] { return done.load(); });
    second.join();
    // One more pass of the event loop after the join, before received is read.
    QCoreApplication::processEvents();
    return received;
}

TEST(SingleInstanceTest, TheFirstClaimsTheNameASecondFindsItAndItsRequestsArrive) {
    SingleInstance first(UniqueInstanceName());
    ASSERT_EQ(first.Claim(nullptr), SingleInstance::ClaimResult::kClaimed);
    SingleInstance second(first.Name());
    EXPECT_EQ(second.Claim(nullptr), SingleInstance::ClaimResult::kOtherInstanceRuns);
    // The socket file lives in the temporary folder under the instance's name; every group and
    // other read or write bit must be clear.
    const QFileInfo socket_file(QDir(QDir::tempPath()).filePath(first.Name()));
    ASSERT_TRUE(socket_file.exists());
    EXPECT_EQ(socket_file.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions())
        << "only the user may connect";

    // Each of the three requests must arrive as the same value, and the sender must report that it
    // was answered.
    for (const InstanceRequest request : {InstanceRequest::kOpen, InstanceRequest::kKill, InstanceRequest::kUpdate}) {
        bool answered = false;
        EXPECT_EQ(RoundTrip(first, request, &answered), request);
        EXPECT_TRUE(answered);
    }
    {
        // An earlier build's second start sends through Qt's local socket.
        int received = 0;
        QObject listener;
        QObject::connect(&first, &SingleInstance::RequestReceived, &listener, [&](InstanceRequest) { ++received; });
        QLocalSocket socket;
        socket.connectToServer(first.Name());
        ASSERT_TRUE(socket.waitForConnected(1000));
        // In this line protocol the word "OPEN" is answered with the line "OK", and it counts as
        // exactly one request.
        socket.write("OPEN\n");
        ASSERT_TRUE(SpinUntil([&] { return socket.canReadLine(); }, 2s));
        EXPECT_EQ(socket.readLine(), QByteArray("OK\n"));
        EXPECT_EQ(received, 1);
    }
    // Release takes the socket file away and gives up the lock, so the second instance, refused
    // above, can now claim the name.
    first.Release();
    EXPECT_FALSE(QFileInfo::exists(socket_file.filePath())) << "the socket file goes with the instance";
    EXPECT_FALSE(SendInstanceRequest(first.Name(), InstanceRequest::kOpen, {.timeout_ms = 500})) << "nobody listens";
    EXPECT_EQ(second.Claim(nullptr), SingleInstance::ClaimResult::kClaimed) << "the lock was given up";
}

TEST(SingleInstanceTest, WhatACrashedInstanceLeftDoesNotStopStartUp) {
    const QString name = UniqueInstanceName();
    {
        // A socket that nobody serves any more, and a lock of a process that has ended.
        QLocalServer crashed;
        ASSERT_TRUE(crashed.listen(name));
        // fullServerName is the socket's path; closing the server removes the socket, and opening
        // the path for writing leaves a plain file there that no server serves.
        QFile stale_socket(crashed.fullServerName());
        crashed.close();
        ASSERT_TRUE(stale_socket.open(QIODevice::WriteOnly));
        QFile stale_lock(QDir(QDir::tempPath()).filePath(name + QStringLiteral(".lock")));
        ASSERT_TRUE(stale_lock.open(QIODevice::WriteOnly));
        stale_lock.write(QStringLiteral("2147483646\nquovex\n%1\n").arg(QSysInfo::machineHostName()).toUtf8());
    }
    // Claim must get past both the leftover file at the socket path and the lock file, and the new
    // instance must then serve requests as usual.
    SingleInstance instance(name);
    EXPECT_EQ(instance.Claim(nullptr), SingleInstance::ClaimResult::kClaimed);
    bool answered = false;
    EXPECT_EQ(RoundTrip(instance, InstanceRequest::kOpen, &answered), InstanceRequest::kOpen);
}

// Any line that is not an exact request word closes the connection without an answer and without
// emitting RequestReceived.
TEST(SingleInstanceTest, AnUnknownRequestIsDroppedUnanswered) {
    SingleInstance instance(UniqueInstanceName());
    ASSERT_EQ(instance.Claim(nullptr), SingleInstance::ClaimResult::kClaimed);
    int received = 0;
    QObject::connect(&instance, &SingleInstance::RequestReceived, [&](InstanceRequest) { ++received; });
    QLocalSocket socket;
    socket.connectToServer(instance.Name());
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write("FORMAT C:\n");
    socket.flush();
    // The instance closes the socket after the unknown line; the wait ends once this side sees the
    // connection gone.
    ASSERT_TRUE(SpinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 2s));
    EXPECT_EQ(received, 0);
    // Matching is case-sensitive: "open" is refused while "OPEN" is a request.
    EXPECT_FALSE(ParseInstanceRequest("open").has_value()) << "requests are exact words";
}

// CQuovexApp against the virtual keyboard, its instance socket under a name of the test's own.
class QuovexAppTest : public MainWindowFixture {
protected:
    // Every start in a test uses instance_name_, so a second start finds the first. tray_available
    // reads the member each time it is called, so a test can set tray_available_ before starting.
    CQuovexApp::Setup AppSetup(const QStringList& arguments) {
        CQuovexApp::Setup setup;
        setup.options = ParseStartupArguments(arguments);
        setup.roots = roots_;
        setup.instance_name = instance_name_;
        setup.instance_timeout_ms = 5000;
        setup.context = TestContext();
        setup.load_library = VirtualKeyboardLibrary();
        setup.prompter = &prompter_;
        setup.launcher = &launcher_;
        setup.log = &log_;
        setup.tray_available = [this] { return tray_available_; };
        return setup;
    }

    // The first instance, running.
    CQuovexDlg& StartFirst(const QStringList& arguments = {}) {
        // Start gives std::nullopt when the instance goes on running and an exit code when it ends
        // at once: 0 after handing a request to a running instance, 1 on a fatal failure.
        first_ = std::make_unique<CQuovexApp>(AppSetup(arguments));
        EXPECT_EQ(first_->Start(), std::nullopt);
        CQuovexDlg* window = first_->Window();
        EXPECT_NE(window, nullptr);
        // Both waits let the virtual keyboard's commands and the presence check settle before the
        // test acts.
        EXPECT_TRUE(Control().WaitUntilIdle(10s));
        EXPECT_TRUE(SpinUntil([&] { return window->App().WaitForPresenceIdle(0ms); }));
        return *window;
    }

    // A second start on another thread, as another process would run it; its exit code.
    std::optional<int> StartSecond(const QStringList& arguments) {
        std::optional<int> exit_code;
        std::atomic<bool> done{false};
        std::thread second([&] {
            CQuovexApp app(AppSetup(arguments));
            exit_code = app.Start();
            done = true;
        });
        SpinUntil([&] { return done.load(); });
        second.join();
        return exit_code;
    }

    // The window is closed while the app still exists, then the app is destroyed, and only then
    // does the fixture tear down the virtual keyboard and folders.
    void TearDown() override {
        if (first_ && first_->Window() && !first_->Window()->Closed()) first_->Window()->Close();
        first_.reset();
        MainWindowFixture::TearDown();
    }

    QString instance_name_ = UniqueInstanceName();
    std::unique_ptr<CQuovexApp> first_;
};

// /Start keeps the first window hidden; a second start without arguments ends with 0 and makes the
// first show its window, with no message.
TEST_F(QuovexAppTest, ASecondStartOpensTheFirstsWindowAndEnds) {
    CQuovexDlg& window = StartFirst({"/Start"});
    SpinFor(50ms);
    ASSERT_FALSE(window.isVisible());
    EXPECT_EQ(StartSecond({}), 0);
    EXPECT_TRUE(SpinUntil([&] { return window.isVisible(); }));
    EXPECT_TRUE(prompter_.Prompts().empty());
}

// With the keyboard detached, the request from the second start brings up the no-device message
// instead of the window.
TEST_F(QuovexAppTest, ASecondStartWithoutKeyboardShowsTheNoDeviceMessage) {
    Control().Detach();
    CQuovexDlg& window = StartFirst();
    EXPECT_EQ(StartSecond({}), 0);
    EXPECT_TRUE(SpinUntil([&] { return !prompter_.Keys().empty(); }));
    EXPECT_EQ(prompter_.Keys(), std::vector<std::string>{"MAIN_NO_DEVICE_PROMPT"});
    EXPECT_FALSE(window.isVisible());
}

TEST_F(QuovexAppTest, WithoutATrayTheWindowOpensAtStartAndMinimisesInsteadOfHiding) {
    tray_available_ = false;
    CQuovexDlg& window = StartFirst({"/Start"});
    ASSERT_TRUE(SpinUntil([&] { return window.isVisible(); })) << "nowhere to wait unseen";

    // Without a tray, Cancel minimises the window and leaves it visible.
    window.OnCommand(command::kCancel);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());

    window.showNormal();
    // A close event is refused, and the window stays visible and minimised.
    QCloseEvent close;
    QCoreApplication::sendEvent(&window, &close);
    EXPECT_FALSE(close.isAccepted()) << "the program goes on";
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());

    EXPECT_EQ(StartSecond({}), 0);
    EXPECT_TRUE(SpinUntil([&] { return !window.isMinimized(); })) << "a second start brings it back";
    EXPECT_TRUE(window.isVisible());

    Control().Detach();
    EXPECT_TRUE(SpinUntil([&] { return window.isMinimized(); }));
    SpinFor(50ms);
    EXPECT_TRUE(window.isVisible()) << "a detach minimises the window rather than hiding it";
}

// The second start sends the kill and ends with 0; the first then emits Ended with exit code 0 and
// its window is closed.
TEST_F(QuovexAppTest, KillEndsTheRunningInstance) {
    CQuovexDlg& window = StartFirst();
    QSignalSpy ended(first_.get(), &CQuovexApp::Ended);
    EXPECT_EQ(StartSecond({"/KILL", "/Start"}), 0);
    ASSERT_TRUE(SpinUntil([&] { return ended.count() == 1; }));
    EXPECT_EQ(ended.first().first().toInt(), 0);
    EXPECT_TRUE(window.Closed());
}

// With no instance to kill, start-up goes on, and the /Start that follows still keeps the window
// hidden.
TEST_F(QuovexAppTest, KillWithNoneRunningGoesOnStartingAndALaterStartStillCounts) {
    CQuovexDlg& window = StartFirst({"/Kill", "/Start"});
    SpinFor(100ms);
    EXPECT_FALSE(window.isVisible()) << "/Start after /Kill took effect";
    EXPECT_FALSE(window.Closed());
}

// --update is handed to the running instance, which shows its update dialog.
TEST_F(QuovexAppTest, UpdateGoesToTheRunningInstance) {
    CQuovexDlg& window = StartFirst({"/Start"});
    EXPECT_EQ(StartSecond({"--update"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return window.UpdateDialog()->isVisible(); }));
}

TEST_F(QuovexAppTest, TheBackgroundProgramStartsWhenItIsBesideTheProgram) {
    // A program folder of the test's own: the real one with KbDaemon.exe beside it.
    const std::filesystem::path program = folder_ / "program";
    std::filesystem::create_directories(program);
    std::filesystem::create_directory_symlink(std::filesystem::path(QUOVEX_PROGRAM_DIR) / "Skins", program / "Skins");
    roots_.program_folder = program;
    StartFirst({"/Start"});
    EXPECT_TRUE(launcher_.Started().empty());
    first_->Window()->Close();
    first_.reset();

    // The launcher is the fixture's fake, so the script is never run and only its path is
    // recorded.
    test_support::WriteText(program / "KbDaemon.exe", "#!/bin/sh\n");
    // The second start gets a name of its own rather than the one the first start used.
    instance_name_ = UniqueInstanceName();
    StartFirst({"/Start"});
    EXPECT_EQ(launcher_.Started(), std::vector<std::filesystem::path>{program / "KbDaemon.exe"});
}

// Each case spoils one part of an otherwise working setup; Start must end with 1 and create no
// window.
TEST_F(QuovexAppTest, FatalStartUpFailuresEndWithAnExitCodeThatSaysSo) {
    const struct {
        const char* flaw;
        std::function<void(CQuovexApp::Setup&)> spoil;
        // clang-format off
    } cases[] = {
        {"missing library", [](CQuovexApp::Setup& setup) {
             setup.load_library = [](std::string* error) {
                 *error = "cannot load libHidServ.so";
                 return std::unique_ptr<HidServLibrary>();
             };
         }},
        {"missing entry point", [](CQuovexApp::Setup& setup) {
             setup.load_library = [](std::string* error) {
                 return HidServLibrary::Load(std::filesystem::path(QUOVEX_BROKEN_HIDSERV_DIR) / "missing_entry_point", error);
             };
         }},
        {"Init failing", [](CQuovexApp::Setup& setup) {
             setup.load_library = [](std::string* error) {
                 return HidServLibrary::Load(std::filesystem::path(QUOVEX_BROKEN_HIDSERV_DIR) / "init_fails", error);
             };
         }},
        {"skin picture missing", [this](CQuovexApp::Setup& setup) {
             // Only these four files are copied, and copy errors are ignored through ec, so any
             // other picture the skin names is missing from the folder.
             const std::filesystem::path program = folder_ / "no-pictures";
             std::filesystem::create_directories(program / "Skins");
             for (const char* file : {"Main.ini", "main_normal.jpg", "main_mask.bmp", "language.ini"}) {
                 std::error_code ec;
                 std::filesystem::copy_file(std::filesystem::path(QUOVEX_PROGRAM_DIR) / "Skins" / file,
                                            program / "Skins" / file, ec);
             }
             setup.roots.program_folder = program;
         }},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flaw);
        CQuovexApp::Setup setup = AppSetup({});
        // Each case claims a name of its own, so no case finds another case's instance running.
        setup.instance_name = UniqueInstanceName();
        c.spoil(setup);
        CQuovexApp app(std::move(setup));
        EXPECT_EQ(app.Start(), 1);
        EXPECT_EQ(app.Window(), nullptr);
    }
}

}  // namespace
}  // namespace quovex::gui::testing
