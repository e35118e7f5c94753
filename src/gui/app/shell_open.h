// Opening things with the desktop's own programs: the link address and the
// help page of the program folder. The link address comes from a
// user-editable skin file, so only two kinds of address may reach the
// desktop's opener: an http or https address with a host, or a page of the
// program's own help folder (a relative "Help/....html" path), opened as a
// local file. Never a program, a script or any other local file.
#pragma once

#include <QString>
#include <QUrl>
#include <filesystem>
#include <functional>

namespace quovex::gui {

// Hands a URL to the desktop; true when it was opened. The window's default
// is QDesktopServices::openUrl; tests record instead.
using UrlOpener = std::function<bool(const QUrl&)>;
UrlOpener DesktopUrlOpener();

// True for an http or https address with a host.
bool IsWebAddress(const QString& address);

// What the link address leads to: the web address itself, or the file URL of
// an existing .html page inside the program's help folder named by a
// relative path ("Help/index.html"); an invalid URL for anything else.
QUrl LinkTarget(const QString& link, const std::filesystem::path& program_folder);

// Opens the link's target; false (nothing opened) when it has none or the
// desktop cannot open it.
bool OpenLink(const QString& link, const std::filesystem::path& program_folder, const UrlOpener& open);

// Opens help folder/index.html; false when it is missing or cannot be opened.
bool OpenHelpPage(const std::filesystem::path& help_folder, const UrlOpener& open);

}  // namespace quovex::gui
