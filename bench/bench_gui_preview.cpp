// What the lighting preview costs the program: a skinned main window with its
// key buttons and the lighting panel on the virtual keyboard, the lighting
// view on. Prints the process's processor time as a share of one core while
// the window is shown and the preview runs, the ticks drawn, and the timer
// events the program receives while the window is hidden (the goal: none, so
// that a program waiting in the tray never wakes the processor).
//   build/bin/quovex_bench_gui_preview [--seconds N] [--mode M]
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "core/app/application_context.h"
#include "core/lighting/lighting_operations.h"
#include "core/lighting/lighting_panel.h"
#include "core/model/key_layout.h"
#include "core/skin/skin_keys.h"
#include "gui/keys/keyboard_picture_view.h"
#include "gui/lighting/lighting_panel_widgets.h"
#include "gui/skin/base_dialog.h"
#include "gui/skin/png_button.h"
#include "gui/skin/skin_image.h"
#include "gui/skin/skin_placement.h"

namespace quovex::gui {
namespace {

// The key buttons of the main window's keyboard picture, as far as the preview draws on them.
class ButtonKeyboardPicture : public KeyboardPictureView {
public:
    // Hands every registered button a default-constructed QColor with the flag false, and leaves
    // the frames counter alone, so a reset is never counted as a drawn frame.
    void ResetKeyButtons() override {
        for (const auto& [id, button] : buttons) button->SetFrameColour(QColor(), false);
    }
    void RedrawKeyAssignments() override {}
    // Every call is counted, including those for a control id with no button, so frames measures
    // the panel's calls rather than the buttons repainted.
    void SetKeyFrameColour(int control_id, Rgb colour, bool on) override {
        ++frames;
        const auto found = buttons.find(control_id);
        if (found != buttons.end()) found->second->SetFrameColour(QColor(colour.red, colour.green, colour.blue), on);
    }
    void SetKeyLight(int, const KeyLightLook&) override {}
    void SetKeyViewCaption(std::string_view) override {}
    void EnableApply() override {}

    // Filled by the add lambda in Run and keyed by control id. Each button is created with the
    // window as its parent. A repeated id replaces the earlier entry.
    std::map<int, CPngButton*> buttons;
    // A running total. Run reads its difference across the shown measurement, so calls made during
    // setup are left out.
    long frames = 0;
};

// The context needs a launcher; this one starts nothing and reports failure at once.
class NoLauncher : public ProgramLauncher {
public:
    bool StartProgram(const std::filesystem::path&) override { return false; }
};

// Each prompt returns at once, answering no and choosing no file, so the run never waits for
// input.
class NoPrompter : public Prompter {
public:
    void ShowMessage(std::string_view, const std::string&) override {}
    bool AskYesNo(std::string_view, const std::string&) override { return false; }
    std::optional<std::filesystem::path> ChooseFile(const FileChoice&) override { return std::nullopt; }
};

// Counts the timer events the whole program receives, but those of the
// measurement's own end timer.
class TimerEventCounter : public QObject {
public:
    // It is installed on the application object, so it sees events sent to every object. It hands
    // back the base class's answer, so counting never consumes an event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer && watched != ignored) ++count;
        return QObject::eventFilter(watched, event);
    }
    // RunFor points this at its local end timer. It is only compared, never dereferenced.
    const QObject* ignored = nullptr;
    long count = 0;
};

// Sums the processor time of all the process's threads. For example, tv_sec 2 and tv_nsec
// 500000000 give 2.5 s.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Measure {
    double cpu_seconds;
    double wall_seconds;
    long timer_events;
};

// Runs a nested event loop until a single-shot timer quits it. It returns differences, so the
// counter can keep its running total across the two calls. For example, seconds 10 starts a 10000
// ms timer.
Measure RunFor(int seconds, TimerEventCounter& counter) {
    const long events_before = counter.count;
    const double cpu_before = ProcessSeconds();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer end;
    end.setSingleShot(true);
    QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
    counter.ignored = &end;
    end.start(seconds * 1000);
    loop.exec();
    // The wall time comes from QElapsedTimer in milliseconds, divided to seconds so that it
    // matches the processor time in the percentage.
    return {ProcessSeconds() - cpu_before, static_cast<double>(wall.elapsed()) / 1000.0, counter.count - events_before};
}

int Run(int seconds, int mode) {
    const std::filesystem::path program_folder = QCoreApplication::applicationDirPath().toStdString();
    // Set before the library loads and before the context opens its channels.
    setenv("QUOVEX_DEVICE", "sim", 1);
    std::string error;
    std::unique_ptr<HidServLibrary> library = HidServLibrary::Load(program_folder, &error);
    if (!library) {
        std::fprintf(stderr, "quovex_bench_gui_preview: %s\n", error.c_str());
        return 1;
    }
    // The home and Documents roots lie in a temporary folder that is deleted when Run returns.
    QTemporaryDir home;
    UserRoots roots;
    roots.home = home.path().toStdString();
    roots.documents = roots.home / "Documents";
    roots.program_folder = program_folder;
    std::filesystem::create_directories(roots.documents);

    WindowlessViewSink sink;
    NoPrompter prompter;
    NoLauncher launcher;
    StandardErrorLog log;
    ApplicationContext app(std::move(library), MakeApplicationPaths(roots), TextTable{},
                           FrontEnd{sink, prompter, launcher, log});
    app.Link().OpenChannels();

    CBaseDialog window(skin::SkinDialogInfoOf(skin::SkinDialog::kMain).template_id, nullptr,
                       skin::SkinPathsOf(program_folder, skin::SkinDialog::kMain));
    if (!window.OnInitDialog()) {
        std::fprintf(stderr, "quovex_bench_gui_preview: %s\n", window.SkinError().toStdString().c_str());
        return 1;
    }
    // Rendered once at the window's size. Every button receives a pointer to this one image.
    const QImage normal =
        RenderSkinImage(LoadSkinImage(program_folder, skin::StateImageName(skin::main_images::kNormal)), window.size());
    ButtonKeyboardPicture keys;
    const auto add = [&](const std::string& key, int id) {
        auto* button = new CPngButton(&window, id);
        ReadSkinButton(*button, window.SkinFile(), skin::kSectionButtons, key, SkinImageSet::All(&normal));
        keys.buttons[id] = button;
    };
    // Buttons come in three groups, the layout keys, the G keys and Fn, with ids taken from their
    // tables.
    for (int q = 0; q < kLayoutKeyCount; ++q) add(KeySkinKey(q), kKeyPositions[q].control_id);
    for (int j = 0; j < kGKeyCount; ++j) add(GKeySkinKey(j), kGKeyControlIds[j]);
    add("KEY_FN", kFnControlId);

    // The panel gets keys as its keyboard picture, so the preview's frame colours reach
    // SetKeyFrameColour.
    LightingPanelWidgets panel(window, app, keys);
    panel.Initialise();
    app.Keyboard().SetCachedProfile(0);
    panel.Hooks().ReloadAfterProfileSync(0);
    LightingContext& lighting = panel.Lighting();
    // Toggled only when the view is off, so it always ends on. The callback answers true to
    // whatever it is asked.
    if (!lighting.state.lighting_view) ToggleLightingView(lighting, [] { return true; });
    // The mode id from the command line is turned into a list index by the effect map. The default
    // is 13.
    SelectLightingMode(lighting, lighting.state.effect_map.ListIndexOfMode(mode));
    RefreshLightingPanel(lighting);

    TimerEventCounter counter;
    // Installed only after setup, so timers fired while the window was being built are not in
    // either count.
    QApplication::instance()->installEventFilter(&counter);

    window.show();
    const long frames_before = keys.frames;
    const Measure shown = RunFor(seconds, counter);
    const long frames = keys.frames - frames_before;
    // The share is processor time over wall time. For example, 0.5 s over 10 s prints 5.00 %.
    std::printf(
        "preview shown, mode %d, %d s: %.2f %% of one core (%.3f s processor time), %.0f key frames "
        "drawn per second, %ld timer events\n",
        mode, seconds, 100.0 * shown.cpu_seconds / shown.wall_seconds, shown.cpu_seconds,
        static_cast<double>(frames) / shown.wall_seconds, shown.timer_events);

    window.hide();
    // Delivers the events queued by hide before the hidden measurement begins, so they are not
    // timed with it.
    QApplication::processEvents();
    const Measure hidden = RunFor(seconds, counter);
    std::printf("window hidden, %d s: %.2f %% of one core (%.3f s processor time), %ld timer events, preview %s\n",
                seconds, 100.0 * hidden.cpu_seconds / hidden.wall_seconds, hidden.cpu_seconds, hidden.timer_events,
                panel.PreviewRunning() ? "running" : "stopped");
    // Exit code 2 means something still woke the program while it was hidden. Code 1 is reserved
    // for setup failures.
    return hidden.timer_events == 0 ? 0 : 2;
}

}  // namespace
}  // namespace quovex::gui

int main(int argc, char** argv) {
    // The default applies only when the variable is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    int seconds = 10;
    int mode = 13;
    // Options are read in pairs. A final option with no value fails the i + 1 < argc test and is
    // ignored, so its default stays.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seconds") {
            // atoi gives 0 for text that is not a number, and the clamp then makes it 1 second.
            seconds = std::max(1, std::atoi(argv[i + 1]));
        } else if (option == "--mode") {
            mode = std::atoi(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds N] [--mode M]\n", argv[0]);
            return 1;
        }
    }
    return quovex::gui::Run(seconds, mode);
}
