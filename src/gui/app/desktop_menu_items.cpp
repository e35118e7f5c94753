/*
 * Adds the autostart and trace items to a menu and handles their toggles. Each toggle reads the
 * current state afresh and flips it, using the autostart entry or the process-wide LinkTrace, not
 * the action's checkmark. That checkmark was set only when the menu was built. Failures are
 * written to the log and shown through the prompter together with the item's text key.
 */
#include "gui/app/desktop_menu_items.h"

#include <QMenu>
#include <system_error>

#include "core/app/autostart.h"
#include "core/base/application_paths.h"
#include "core/base/text_table.h"
#include "core/device/link_trace.h"

namespace quovex::gui {
namespace {

// Text keys of the two items (both languages are in the language file).
constexpr std::string_view kStartWithDesktopKey = "MENU_4";
constexpr std::string_view kRecordTraceKey = "MENU_5";

// The executable's path comes from the /proc/self/exe link. If the link cannot be read, the error
// is kept in `error` and an empty path is returned instead of throwing.
std::filesystem::path RunningExecutable() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace

DesktopMenuItems::DesktopMenuItems(UserRoots roots, std::filesystem::path language_file, Prompter& prompter,
                                   LogSink& log, QObject* parent)
    : QObject(parent),
      roots_(std::move(roots)),
      language_file_(std::move(language_file)),
      prompter_(prompter),
      log_(log) {}

void DesktopMenuItems::AddTo(QMenu& menu) {
    menu.addSeparator();
    QAction* autostart = menu.addAction(QString::fromStdString(ReadText(language_file_, kStartWithDesktopKey)));
    autostart->setCheckable(true);
    // The checkmark reflects the state at the moment AddTo runs; it changes only when the menu is
    // built again.
    autostart->setChecked(IsAutostartEnabled(roots_));
    connect(autostart, &QAction::triggered, this, [this] { ToggleAutostart(); });
    QAction* trace = menu.addAction(QString::fromStdString(ReadText(language_file_, kRecordTraceKey)));
    trace->setCheckable(true);
    trace->setChecked(ProcessLinkTrace().Running());
    connect(trace, &QAction::triggered, this, [this] { ToggleTrace(); });
}

void DesktopMenuItems::ToggleAutostart() {
    std::string error;
    if (!SetAutostart(roots_, !IsAutostartEnabled(roots_), RunningExecutable(), &error)) {
        log_.WriteLine(error);
        prompter_.ShowMessage(kStartWithDesktopKey, error);
    }
}

void DesktopMenuItems::ToggleTrace() {
    LinkTrace& trace = ProcessLinkTrace();
    if (trace.Running()) {
        log_.WriteLine("the trace in " + trace.File().string() + " ends");
        trace.Stop();
        return;
    }
    FileChoice choice;
    choice.purpose = FileChoice::Purpose::kSave;
    const ApplicationPaths paths = MakeApplicationPaths(roots_);
    // The profile folder is offered when one is known; an empty profile folder falls back to the
    // user's home folder.
    choice.folder = paths.profile_folder.empty() ? roots_.home : paths.profile_folder;
    choice.file_name = "quovex-trace.txt";
    choice.filter_name = "Trace files";
    choice.extension = ".txt";
    const std::optional<std::filesystem::path> file = prompter_.ChooseFile(choice);
    // Cancelling the save dialog leaves the trace off and writes nothing to the log.
    if (!file) return;
    std::string error;
    // When Start fails, its error text goes to both the log and a message, and no success line is
    // logged.
    if (!trace.Start(*file, &error)) {
        log_.WriteLine(error);
        prompter_.ShowMessage(kRecordTraceKey, error);
        return;
    }
    log_.WriteLine("recording a trace of the keyboard's reports in " + file->string());
}

}  // namespace quovex::gui
