#include "app/shell_open.h"

#include <QDesktopServices>
#include <QUrl>

namespace quovex::gui {

namespace {

constexpr char kHelpPage[] = "index.html";

}  // namespace

bool IsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool OpenWebAddress(const QString& address) {
    return IsWebAddress(address) && QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

bool OpenHelpPage(const std::filesystem::path& help_folder) {
    const std::filesystem::path page = help_folder / kHelpPage;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec)) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page.string())));
}

}  // namespace quovex::gui
