// The main menu's items that tie the program to the desktop session:
// "Start with the desktop" writes or removes the XDG autostart entry that
// starts the program with "/Start" at login, and "Record a trace…" starts the
// link's byte trace into a file the user chooses, or stops it. Both are
// checked while they are on; their texts are read from the language file each
// time the menu opens.
#pragma once

#include <QObject>
#include <filesystem>

#include "core/base/log_sink.h"
#include "core/base/prompter.h"
#include "core/base/user_folders.h"

class QMenu;

namespace quovex::gui {

class DesktopMenuItems : public QObject {
    Q_OBJECT

public:
    DesktopMenuItems(UserRoots roots, std::filesystem::path language_file, Prompter& prompter, LogSink& log,
                     QObject* parent);

    // Appends a separator and the two items to `menu`.
    void AddTo(QMenu& menu);

    void ToggleAutostart();
    void ToggleTrace();

private:
    UserRoots roots_;
    std::filesystem::path language_file_;
    Prompter& prompter_;
    LogSink& log_;
};

}  // namespace quovex::gui
