// The file dialogs of Import, Export and Backup: an open or save dialog over
// the profile files (".qvx") and all files. The save dialog adds ".qvx" to a
// name typed without it and asks before it overwrites a file.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

#include "core/base/prompter.h"

class QWidget;

namespace quovex::gui {

// The dialog's filters: the choice's files first, then all files.
QStringList FileDialogFilters(const FileChoice& choice);

// Shows the dialog modally; the chosen path, or none when the user cancelled.
// It opens in the choice's folder, else in `fallback_folder`.
std::optional<std::filesystem::path> RunFileDialog(QWidget* owner, const FileChoice& choice,
                                                   const std::filesystem::path& fallback_folder);

}  // namespace quovex::gui
