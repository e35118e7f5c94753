// The main menu's items of the keyboard's history: "Undo last Apply" writes
// back the snapshot taken before the newest Apply, "Restore…" opens the
// restore dialog listing every snapshot, "Factory reset…" asks, then writes
// the factory state of all three profiles, and "Verify writes" (checked while
// on) switches the read-back of every write. Texts are read from the language
// file each time the menu opens.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "core/app/application_context.h"

class QMenu;

namespace quovex::gui {

class CQuovex_DlgHistory;

class HistoryMenuItems : public QObject {
    Q_OBJECT

public:
    // `restored`: called after the keyboard was written by one of the items.
    HistoryMenuItems(ApplicationContext& app, std::function<void()> restored, QWidget* window);

    // Appends a separator and the four items to `menu`.
    void AddTo(QMenu& menu);

    void UndoLastApply();
    void OpenRestoreDialog();
    void FactoryReset();
    void ToggleVerifyWrites();

private:
    ApplicationContext& app_;
    std::function<void()> restored_;
    QWidget* window_;
    QPointer<CQuovex_DlgHistory> dialog_;
};

}  // namespace quovex::gui
