/*
 * Turns the command line into StartupOptions and supplies the --help text. Each argument is
 * compared without regard to case against a fixed set of spellings. Kill and update requests are
 * appended to a list in the order they appear. Every other recognised argument only sets a flag,
 * so repeating it changes nothing.
 */
#include "gui/app/startup_options.h"

namespace quovex::gui {

namespace {

// True when `argument` equals either spelling, ignoring case; used for the options that have both
// a slash form and a dash form.
bool Is(const QString& argument, const char* windows_style, const char* long_option) {
    return argument.compare(QLatin1String(windows_style), Qt::CaseInsensitive) == 0 ||
           argument.compare(QLatin1String(long_option), Qt::CaseInsensitive) == 0;
}

}  // namespace

StartupOptions ParseStartupArguments(const QStringList& arguments) {
    static const QLatin1String kSimulate("--simulate");
    StartupOptions options;
    // The branches are tried in order and only the first match counts; an argument that matches
    // none falls through and is ignored.
    for (const QString& argument : arguments) {
        if (Is(argument, "/Kill", "--kill")) {
            options.actions.push_back(StartupOptions::Action::kKill);
        } else if (Is(argument, "/Start", "--start")) {
            options.start_hidden = true;
        } else if (argument.compare(QLatin1String("--update"), Qt::CaseInsensitive) == 0) {
            options.actions.push_back(StartupOptions::Action::kUpdate);
        } else if (argument.compare(kSimulate, Qt::CaseInsensitive) == 0) {
            options.simulate = true;
        } else if (argument.startsWith(kSimulate + QLatin1Char('='), Qt::CaseInsensitive)) {
            options.simulate = true;
            options.simulate_state_file = argument.mid(kSimulate.size() + 1);
        } else if (Is(argument, "-h", "--help")) {
            options.help = true;
        } else if (argument.compare(QLatin1String("--version"), Qt::CaseInsensitive) == 0) {
            options.version = true;
        }
    }
    return options;
}

QString StartupUsage() {
    return QStringLiteral(
        "Usage: quovex [/Start] [/Kill] [--update] [--simulate[=FILE]]\n"
        "Settings for the 0C45:5004 RGB gaming keyboard. The program lives in the tray\n"
        "and opens its window by itself when the keyboard is found; starting it again\n"
        "opens the window of the one already running.\n"
        "\n"
        "  /Start, --start       stay in the tray when the keyboard is found\n"
        "  /Kill, --kill         close the running Quovex\n"
        "  --update              have the running Quovex open its firmware update window\n"
        "  --simulate[=FILE]     use the virtual keyboard (its memories kept in FILE)\n"
        "  --help, --version     print this text or the version, and end\n");
}

}  // namespace quovex::gui
