// Opening things with the desktop's own programs: the link address in the
// web browser (http and https only: the address comes from a user-editable
// skin file) and the help page of the program folder.
#pragma once

#include <QString>
#include <filesystem>

namespace quovex::gui {

// True for an http or https address with a host.
bool IsWebAddress(const QString& address);

// Opens a web address; false (nothing opened) for any other address or when
// the desktop cannot open it.
bool OpenWebAddress(const QString& address);

// Opens help folder/index.html; false when it is missing or cannot be opened.
bool OpenHelpPage(const std::filesystem::path& help_folder);

}  // namespace quovex::gui
