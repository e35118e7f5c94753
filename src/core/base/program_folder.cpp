/*
 * Finds where the program's data folders and its library lie, starting from the running
 * executable. ProgramFolder reads the executable's folder from /proc/self/exe. LocateProgramFiles
 * then picks between the build-tree layout beside it and the installed layout, which it reaches by
 * relative paths fixed at build time.
 */
#include "core/base/program_folder.h"

#include <system_error>

#include "core/base/skin_files.h"
#include "hidserv/hidserv_abi.h"

// The installed layout, as paths from the executables' folder; set by the
// build from the install directories it was configured with.
#ifndef QUOVEX_DATA_FROM_BINARIES
#define QUOVEX_DATA_FROM_BINARIES "../share/quovex"
#endif
#ifndef QUOVEX_LIBRARY_FROM_BINARIES
#define QUOVEX_LIBRARY_FROM_BINARIES "../lib/quovex"
#endif

namespace quovex {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // With an error_code, read_symlink reports failure instead of throwing. The empty path
    // returned then makes LocateProgramFiles give both folders empty.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.parent_path();
}

ProgramFiles LocateProgramFiles(const std::filesystem::path& executable_folder) {
    if (executable_folder.empty()) return {};
    std::error_code error;
    // Either marker beside the executable counts as the build tree, and both folders are then the
    // executable's own folder.
    const bool beside = std::filesystem::is_directory(executable_folder / skin::kSkinFolderName, error) ||
                        std::filesystem::exists(executable_folder / hidserv::kLibraryFileName, error);
    if (beside) return {executable_folder, executable_folder};
    // lexically_normal folds the ".." steps without touching the disk: /opt/q/bin with
    // "../share/quovex" becomes /opt/q/share/quovex.
    return {(executable_folder / QUOVEX_DATA_FROM_BINARIES).lexically_normal(),
            (executable_folder / QUOVEX_LIBRARY_FROM_BINARIES).lexically_normal()};
}

}  // namespace quovex
