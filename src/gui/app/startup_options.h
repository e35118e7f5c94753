// The program's command line. Each argument after the program name is
// compared without regard to case:
//   "/Kill", "--kill"       ask the running instance to close, then end (with
//                           none running, start-up goes on)
//   "/Start", "--start"     stay in the tray: the window does not open by
//                           itself when the keyboard is found
//   "--update"              hand the running instance the firmware update
//                           command (32780); with none running, start and
//                           carry it out once the window is ready
//   "--simulate[=FILE]"     run against the virtual keyboard, keeping its
//                           memories in FILE between runs
//   "--help", "--version"   print and end
// Other arguments are ignored. The actions are carried out in the order they
// came; "/Start" counts wherever it stands, as an instance that "/Kill" closes
// ends this process anyway.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quovex::gui {

struct StartupOptions {
    enum class Action { kKill, kUpdate };
    // "/Kill" and "--update", in the order they came.
    std::vector<Action> actions;
    bool start_hidden = false;
    bool simulate = false;
    QString simulate_state_file;  // empty: the virtual keyboard keeps nothing
    bool help = false;
    bool version = false;
};

// `arguments` excludes the program name.
StartupOptions ParseStartupArguments(const QStringList& arguments);

// The text --help prints.
QString StartupUsage();

}  // namespace quovex::gui
