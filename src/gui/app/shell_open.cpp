/*
 * Decides what a link address may open and hands only that to a caller-supplied opener. LinkTarget
 * passes an http or https address with a host through as is; otherwise it accepts only a relative
 * path whose first part is the help folder's name, with no "..", ending in .html or .htm and
 * naming an existing regular file, returned as a file URL. OpenLink and OpenHelpPage call the
 * opener only when such a target exists.
 */
#include "gui/app/shell_open.h"

#include <QDesktopServices>

namespace quovex::gui {

namespace {

constexpr char kHelpPage[] = "index.html";
constexpr char kHelpFolderName[] = "Help";

// The error_code overload makes a missing or unreadable path simply false instead of throwing.
bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

QUrl LocalFileUrl(const std::filesystem::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

}  // namespace

UrlOpener DesktopUrlOpener() {
    return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool IsWebAddress(const QString& address) {
    // StrictMode leaves a malformed address invalid rather than repairing it.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QUrl LinkTarget(const QString& link, const std::filesystem::path& program_folder) {
    if (IsWebAddress(link)) return QUrl(link, QUrl::StrictMode);
    // A page of the help folder: a relative path without "..", starting with
    // the help folder's name, naming an .html file that exists.
    const std::filesystem::path relative = link.toStdString();
    // An empty QUrl is invalid, so OpenLink opens nothing for it.
    if (link.isEmpty() || relative.is_absolute() || program_folder.empty()) return {};
    auto part = relative.begin();
    // "Help/a.html" passes here; "Docs/a.html" or "a.html" does not.
    if (part == relative.end() || *part != kHelpFolderName) return {};
    for (const std::filesystem::path& piece : relative) {
        // Rejecting any ".." part keeps "Help/../x.html" from leaving the help folder.
        if (piece == "..") return {};
    }
    const std::string extension = relative.extension().string();
    if (extension != ".html" && extension != ".htm") return {};
    const std::filesystem::path page = program_folder / relative;
    return IsRegularFile(page) ? LocalFileUrl(page) : QUrl();
}

bool OpenLink(const QString& link, const std::filesystem::path& program_folder, const UrlOpener& open) {
    const QUrl target = LinkTarget(link, program_folder);
    // The opener is never called for a rejected link.
    return target.isValid() && !target.isEmpty() && open(target);
}

bool OpenHelpPage(const std::filesystem::path& help_folder, const UrlOpener& open) {
    const std::filesystem::path page = help_folder / kHelpPage;
    return IsRegularFile(page) && open(LocalFileUrl(page));
}

}  // namespace quovex::gui
