// The window's prompter: messages and Yes/No questions as message boxes, file
// choices as file dialogs. Core may ask from the attach thread (the default
// key map message); such a call waits until the box has been answered on the
// GUI thread.
#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>

#include "core/base/prompter.h"

namespace quovex::gui {

class MessageBoxPrompter : public Prompter {
public:
    // `gui`: an object living on the GUI thread, used to reach it.
    // `fallback_folder`: where file dialogs open when the choice names no folder.
    MessageBoxPrompter(QObject& gui, std::filesystem::path fallback_folder);

    // The window the boxes and dialogs belong to while it is shown; without it
    // they stand alone.
    void SetOwner(QWidget* owner) { owner_ = owner; }

    void ShowMessage(std::string_view text_key, const std::string& text) override;
    bool AskYesNo(std::string_view text_key, const std::string& text) override;
    std::optional<std::filesystem::path> ChooseFile(const FileChoice& choice) override;

private:
    QWidget* VisibleOwner() const;

    QObject& gui_;
    std::filesystem::path fallback_folder_;
    QPointer<QWidget> owner_;
};

}  // namespace quovex::gui
