/*
 * Builds and runs a Qt file dialog from a FileChoice. FileDialogFilters makes the filter list, and
 * RunFileDialog takes the accept mode, file mode, starting folder, default suffix and proposed
 * name from the same choice before running the dialog modally.
 */
#include "gui/profiles/profile_file_dialog.h"

#include <QFileDialog>

namespace quovex::gui {

QStringList FileDialogFilters(const FileChoice& choice) {
    QStringList filters;
    if (!choice.extension.empty()) {
        const QString pattern = QLatin1Char('*') + QString::fromStdString(choice.extension);
        // Example: extension ".qvx" and name "Profiles" give "Profiles (*.qvx)"; an empty name
        // gives "(*.qvx)" once trimmed.
        QString name = QString::fromStdString(choice.filter_name);
        // A name that already shows its pattern, as "(*.qvx)" does, stands alone.
        filters << (name.endsWith(QLatin1Char(')')) ? name : name + QStringLiteral(" (%1)").arg(pattern)).trimmed();
    }
    // The all-files filter is always added, and it is the only one when the choice has no
    // extension.
    filters << QStringLiteral("(*)");
    return filters;
}

std::optional<std::filesystem::path> RunFileDialog(QWidget* owner, const FileChoice& choice,
                                                   const std::filesystem::path& fallback_folder) {
    const bool save = choice.purpose == FileChoice::Purpose::kSave;
    const std::filesystem::path& folder = choice.folder.empty() ? fallback_folder : choice.folder;
    QFileDialog dialog(owner);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(FileDialogFilters(choice));
    // With no folder in the choice and an empty fallback, the dialog keeps Qt's own start folder.
    if (!folder.empty()) dialog.setDirectory(QString::fromStdString(folder.string()));
    // mid(1) drops the first character, the dot: ".qvx" becomes the suffix "qvx".
    if (!choice.extension.empty()) dialog.setDefaultSuffix(QString::fromStdString(choice.extension).mid(1));
    // A proposed name that is a pattern ("*.qvx") only says which files to show.
    const QString proposed = QString::fromStdString(choice.file_name);
    if (save && !proposed.isEmpty() && !proposed.contains(QLatin1Char('*'))) dialog.selectFile(proposed);
    // A cancel and an accepted dialog with nothing selected both come back as no path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdString());
}

}  // namespace quovex::gui
