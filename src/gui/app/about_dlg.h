// The About box: the application's icon, name and version, the two texts of
// the language file (read each time the box opens) and the link address, in
// the program's dark look. It stands alone (no owner), is modeless, and goes
// away when closed.
#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>

#include "gui/app/shell_open.h"

class QLabel;

namespace quovex::gui {

class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    // `language_file`: where the texts are read; `link`: the address shown,
    // leading where the link button leads (see shell_open.h).
    CAboutDlg(const std::filesystem::path& language_file, const QString& link,
              const std::filesystem::path& program_folder, UrlOpener open);

    // The control of an id of the box (about_control), or null.
    QLabel* Control(int control_id) const;

private:
    QLabel* description_;
    QLabel* copyright_;
    QLabel* link_;
};

}  // namespace quovex::gui
