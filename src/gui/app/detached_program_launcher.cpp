/*
 * Implements ProgramLauncher with QProcess::startDetached. It passes no arguments and uses this
 * process's current folder as the program's working folder.
 */
#include "gui/app/detached_program_launcher.h"

#include <QDir>
#include <QProcess>

namespace quovex::gui {

bool DetachedProgramLauncher::StartProgram(const std::filesystem::path& program) {
    return QProcess::startDetached(QString::fromStdString(program.string()), {}, QDir::currentPath());
}

}  // namespace quovex::gui
