// "Start with the desktop": an XDG autostart entry in the user's configuration
// folder (autostart/org.quovex.Quovex.desktop) that starts the program with
// "/Start" at login, so that it sits in the tray.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/base/user_folders.h"

namespace quovex {

// config folder/autostart/org.quovex.Quovex.desktop; empty when the
// configuration folder is unknown.
std::filesystem::path AutostartEntryPath(const UserRoots& roots);

// Whether the entry exists (whatever wrote it).
bool IsAutostartEnabled(const UserRoots& roots);

// Writes the entry (atomically, creating the autostart folder) so that it runs
// `executable` with "/Start", or removes it. False with one line in `error`
// when the folder is unknown or the file cannot be written or removed.
bool SetAutostart(const UserRoots& roots, bool enabled, const std::filesystem::path& executable, std::string* error);

// The text of the entry that runs `executable` with "/Start".
std::string AutostartEntryText(const std::filesystem::path& executable);

// A program path as one argument of a desktop entry's Exec key: quoted, with
// the characters the key reserves inside quotes escaped by a backslash.
std::string QuoteExecArgument(std::string_view argument);

}  // namespace quovex
