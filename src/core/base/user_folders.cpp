/*
 * Finds the user's home, configuration and documents folders from the environment, the password
 * database and the XDG user-dirs file. UserRootsFromEnvironment gathers the raw roots once;
 * ConfigFolder and DocumentsFolder then work only from those values, so they also work on roots
 * built by hand. DocumentsFolder tries the explicit variable, then the XDG_DOCUMENTS_DIR line of
 * user-dirs.dirs read by DocumentsFolderFromUserDirs, then home/Documents, and gives an empty path
 * when none of these can be formed.
 */
#include "core/base/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/atomic_file.h"
#include "core/base/program_folder.h"

namespace quovex {

namespace {

constexpr uint64_t kMaxUserDirsBytes = 64 * 1024;

// An absolute folder from the environment; relative values do not count.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset, empty or relative value all give an empty path, which callers treat as unknown.
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

std::filesystem::path HomeFromPasswordDatabase() {
    // sysconf gives -1 when it has no fixed size, so 16384 bytes are used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A failed lookup, no entry for this user id, or a home that is not absolute all give an empty
    // path.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return found->pw_dir;
}

std::string_view Trim(std::string_view text) {
    // Only spaces, tabs and carriage returns are trimmed, so CRLF lines work; an all-blank line
    // gives an empty view.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The text between the double quotes of a shell-quoted value, with backslash
// escapes undone; nullopt when the value is not quoted.
std::optional<std::string> Unquote(std::string_view value) {
    // Both quotes are required: a lone '"' gives nullopt, '""' an empty text. A backslash keeps
    // the next character as is, so \" gives "; a final lone backslash is kept.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        text.push_back(value[i]);
    }
    return text;
}

}  // namespace

UserRoots UserRootsFromEnvironment() {
    UserRoots roots;
    roots.home = AbsoluteFromEnvironment("HOME");
    // HOME wins when absolute; the password database is asked only otherwise.
    if (roots.home.empty()) roots.home = HomeFromPasswordDatabase();
    roots.config_home = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    roots.documents = AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR");
    // Installed, the data lies under the prefix's share/quovex; in a build tree, beside the executable.
    roots.program_folder = LocateProgramFiles(ProgramFolder()).data_folder;
    return roots;
}

std::filesystem::path ConfigFolder(const UserRoots& roots) {
    if (!roots.config_home.empty()) return roots.config_home;
    if (roots.home.empty()) return {};
    return roots.home / ".config";
}

std::filesystem::path DocumentsFolderFromUserDirs(std::string_view text, const std::filesystem::path& home) {
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR";
    constexpr std::string_view kHome = "$HOME";
    // Lines are taken one at a time; the last one needs no newline.
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);

        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        // Lines without '=' or naming another key are skipped; the first XDG_DOCUMENTS_DIR line
        // decides, even when its value is unusable.
        if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != kKey) continue;
        const auto value = Unquote(Trim(line.substr(equals + 1)));
        // An unquoted value gives empty, so DocumentsFolder falls back to home/Documents.
        if (!value) return {};
        // $HOME counts only as a whole word: "$HOME/Docs" expands, "$HOMEX" is left as a relative
        // path and rejected below.
        if (value->starts_with(kHome) && (value->size() == kHome.size() || (*value)[kHome.size()] == '/')) {
            if (home.empty()) return {};
            const std::string rest = value->substr(kHome.size());
            // relative_path drops the leading slashes so the join stays under home: /home/u with
            // "$HOME/Docs" gives /home/u/Docs; "$HOME" and "$HOME/" give home itself.
            return rest.empty() || rest == "/" ? home : home / std::filesystem::path(rest).relative_path();
        }
        return value->starts_with('/') ? std::filesystem::path(*value) : std::filesystem::path{};
    }
    return {};
}

std::filesystem::path DocumentsFolder(const UserRoots& roots) {
    if (!roots.documents.empty()) return roots.documents;
    const std::filesystem::path config = ConfigFolder(roots);
    if (!config.empty()) {
        // When ReadWholeFile gives nothing, or the file names no usable folder, the search goes on
        // to home/Documents.
        if (const auto bytes = ReadWholeFile(config / "user-dirs.dirs", kMaxUserDirsBytes)) {
            const std::string text(bytes->begin(), bytes->end());
            auto folder = DocumentsFolderFromUserDirs(text, roots.home);
            if (!folder.empty()) return folder;
        }
    }
    if (roots.home.empty()) return {};
    return roots.home / "Documents";
}

}  // namespace quovex
