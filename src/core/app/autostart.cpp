/*
 * Manages the desktop autostart entry. AutostartEntryPath derives the file from the configuration
 * folder, and IsAutostartEnabled checks that it exists. SetAutostart either removes it or writes
 * the text built by AutostartEntryText, whose Exec line quotes the executable through
 * QuoteExecArgument. When the configuration folder is unknown, the path is empty, the entry reads
 * as absent and setting it fails.
 */
#include "core/app/autostart.h"

#include <system_error>

#include "core/base/atomic_file.h"

namespace quovex {

std::filesystem::path AutostartEntryPath(const UserRoots& roots) {
    const std::filesystem::path config = ConfigFolder(roots);
    // With no configuration folder there is nowhere to put the entry, and callers treat the empty
    // path as absent.
    if (config.empty()) return {};
    return config / "autostart" / "org.quovex.Quovex.desktop";
}

bool IsAutostartEnabled(const UserRoots& roots) {
    const std::filesystem::path entry = AutostartEntryPath(roots);
    std::error_code error;
    // A failed check reports false through `error` rather than throwing.
    return !entry.empty() && std::filesystem::is_regular_file(entry, error);
}

std::string QuoteExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        // Example: /opt/a$b becomes "/opt/a\$b" here, and after the second pass below it is
        // written as "/opt/a\\$b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';  // "%%" is a literal percent sign; "%f" and the like are field codes
        quoted += c;
    }
    quoted += '"';
    // The desktop entry format reads a backslash in a value as an escape once
    // more before the Exec rules apply: each one is doubled again.
    std::string value;
    for (const char c : quoted) {
        value += c;
        if (c == '\\') value += '\\';
    }
    return value;
}

std::string AutostartEntryText(const std::filesystem::path& executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quovex\n"
           "Comment=Keeps the keyboard's settings at hand in the tray\n"
           "Exec=" +
           QuoteExecArgument(executable.string()) +
           " /Start\n"
           "Icon=quovex\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool SetAutostart(const UserRoots& roots, bool enabled, const std::filesystem::path& executable, std::string* error) {
    const std::filesystem::path entry = AutostartEntryPath(roots);
    if (entry.empty()) {
        if (error != nullptr) *error = "cannot find the configuration folder (no home folder)";
        return false;
    }
    std::error_code code;
    if (!enabled) {
        // Removing an entry that is not there is no error, so turning autostart off twice
        // succeeds.
        std::filesystem::remove(entry, code);
        if (code && error != nullptr) *error = "cannot remove " + entry.string() + ": " + code.message();
        return !code;
    }
    // The autostart folder may not exist yet on a fresh account.
    std::filesystem::create_directories(entry.parent_path(), code);
    if (code) {
        if (error != nullptr) *error = "cannot create " + entry.parent_path().string() + ": " + code.message();
        return false;
    }
    // Through a temporary file and a rename, so a reader never sees half an entry.
    return WriteFileAtomically(entry, AutostartEntryText(executable), error);
}

}  // namespace quovex
