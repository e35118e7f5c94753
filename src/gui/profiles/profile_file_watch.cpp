/*
 * Tracks a set of files by kind and reports which kinds changed. The constructor records each
 * file's signature as the base and starts watching; every notice from QFileSystemWatcher runs
 * Look, which compares signatures, marks the changed kinds in pending_ and runs Watch again to
 * restore watches lost to a rename. TakeChanges runs Look itself and then empties pending_.
 */
#include "gui/profiles/profile_file_watch.h"

#include <set>

#include "core/base/atomic_file.h"

namespace quovex::gui {

ProfileFileWatch::ProfileFileWatch(std::filesystem::path working_file, std::vector<std::filesystem::path> preset_files,
                                   std::vector<std::filesystem::path> settings_files, QObject* parent)
    : QObject(parent) {
    // A path given in more than one list keeps the kind of the last assignment: settings over
    // preset over working file.
    if (!working_file.empty()) files_[working_file] = Kind::kWorkingFile;
    for (auto& path : preset_files) files_[path] = Kind::kPreset;
    for (auto& path : settings_files) files_[path] = Kind::kSettings;
    // The base is taken now, so changes made before construction are never reported.
    for (const auto& [path, kind] : files_) known_[path] = FileSignatureOf(path);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Look(); });
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Look(); });
    Watch();
}

// Watches every file that exists and every folder that holds one (a file
// that does not exist yet appears in its folder).
void ProfileFileWatch::Watch() {
    // A set, so a folder shared by several files is added only once.
    std::set<QString> wanted;
    for (const auto& [path, kind] : files_) {
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) wanted.insert(QString::fromStdString(path.string()));
        if (std::filesystem::is_directory(path.parent_path(), ec))
            wanted.insert(QString::fromStdString(path.parent_path().string()));
    }
    const QStringList watched = watcher_.files() + watcher_.directories();
    QStringList missing;
    for (const QString& path : wanted) {
        if (!watched.contains(path)) missing.append(path);
    }
    // Paths are only added here, never removed.
    if (!missing.isEmpty()) watcher_.addPaths(missing);
}

void ProfileFileWatch::Look() {
    for (const auto& [path, kind] : files_) {
        const FileSignature now = FileSignatureOf(path);
        if (now == known_[path]) continue;
        // The new signature is stored even for an own write, so that write is not reported by a
        // later Look either.
        known_[path] = now;
        // The window's own saves are no news to it.
        if (IsOwnAtomicWrite(path)) continue;
        switch (kind) {
            case Kind::kWorkingFile: pending_.working_file = true; break;
            case Kind::kPreset: pending_.presets = true; break;
            case Kind::kSettings: pending_.settings = true; break;
        }
    }
    Watch();
}

ProfileFileWatch::Changes ProfileFileWatch::TakeChanges() {
    // Looks first, so a change whose notice has not been delivered yet is still counted.
    Look();
    const Changes changes = pending_;
    pending_ = {};
    return changes;
}

}  // namespace quovex::gui
