/*
 * Runs each prompt on the GUI thread through RunBlocking, so the calling thread waits for the
 * answer. Every box or file dialog gets the owner window as parent, but only while that window is
 * visible and not minimised.
 */
#include "gui/app/message_box_prompter.h"

#include <QMessageBox>

#include "gui/app/gui_thread.h"
#include "gui/profiles/profile_file_dialog.h"

namespace quovex::gui {

MessageBoxPrompter::MessageBoxPrompter(QObject& gui, std::filesystem::path fallback_folder)
    : gui_(gui), fallback_folder_(std::move(fallback_folder)) {}

QWidget* MessageBoxPrompter::VisibleOwner() const {
    // `owner_` is a QPointer, so an owner that has been deleted reads as null here.
    return owner_ && owner_->isVisible() && !owner_->isMinimized() ? owner_.data() : nullptr;
}

// The text key is ignored; only the text is shown.
void MessageBoxPrompter::ShowMessage(std::string_view, const std::string& text) {
    RunBlocking(gui_, [&] {
        // The message boxes carry the text alone, with no caption of their own.
        QMessageBox box(QMessageBox::Information, QString(), QString::fromStdString(text), QMessageBox::Ok,
                        VisibleOwner());
        box.exec();
    });
}

bool MessageBoxPrompter::AskYesNo(std::string_view, const std::string& text) {
    bool yes = false;
    RunBlocking(gui_, [&] {
        QMessageBox box(QMessageBox::Question, QString(), QString::fromStdString(text),
                        QMessageBox::Yes | QMessageBox::No, VisibleOwner());
        // No is the default, so pressing Enter declines. Closing the box also leaves `yes` false.
        box.setDefaultButton(QMessageBox::No);
        yes = box.exec() == QMessageBox::Yes;
    });
    return yes;
}

std::optional<std::filesystem::path> MessageBoxPrompter::ChooseFile(const FileChoice& choice) {
    std::optional<std::filesystem::path> chosen;
    RunBlocking(gui_, [&] { chosen = RunFileDialog(VisibleOwner(), choice, fallback_folder_); });
    return chosen;
}

}  // namespace quovex::gui
