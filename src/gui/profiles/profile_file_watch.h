// Notices when another process (quovexctl, a second window) changes the files
// the window works from: the working file, the colour preset files and the
// settings files. The kernel tells (inotify through QFileSystemWatcher); there
// is no polling. Atomic writes replace a file by renaming a new one over it,
// which ends the watch on the old file, so the folders are watched too and
// each file's watch is set again after every change.
//
// The window asks before its next edit or Apply (TakeChanges) and reloads
// then, never in the middle of one.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/base/file_signature.h"

namespace quovex::gui {

class ProfileFileWatch : public QObject {
    Q_OBJECT

public:
    struct Changes {
        bool working_file = false;
        bool presets = false;
        bool settings = false;
    };

    ProfileFileWatch(std::filesystem::path working_file, std::vector<std::filesystem::path> preset_files,
                     std::vector<std::filesystem::path> settings_files, QObject* parent = nullptr);

    // What changed since the last call; the files' present state becomes the
    // base for the next.
    Changes TakeChanges();
    // True when a change is waiting (for tests that wait for the notice).
    bool HasChanges() const { return pending_.working_file || pending_.presets || pending_.settings; }

private:
    enum class Kind { kWorkingFile, kPreset, kSettings };

    void Watch();
    void Look();

    QFileSystemWatcher watcher_;
    std::map<std::filesystem::path, Kind> files_;
    std::map<std::filesystem::path, FileSignature> known_;
    Changes pending_;
};

}  // namespace quovex::gui
