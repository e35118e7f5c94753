#include "gui/app/main_window_key_filter.h"

#include <QKeyEvent>

namespace quovex::gui {

namespace {

bool IsEnterOrEsc(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

MainWindowKeyFilter::MainWindowKeyFilter(QWidget& window, std::function<bool(const QWidget&)> keeps_arrows)
    : QObject(&window), window_(&window), keeps_arrows_(std::move(keeps_arrows)) {}

bool MainWindowKeyFilter::Swallows(int key, const QWidget& target) const {
    if (IsEnterOrEsc(key)) return true;
    return IsArrow(key) && !(keeps_arrows_ && keeps_arrows_(target));
}

bool MainWindowKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* target = qobject_cast<const QWidget*>(watched);
    // Only the window and its controls; a popup list or a message box is a
    // window of its own and keeps its keys.
    if (target == nullptr || window_ == nullptr || target->window() != window_) return false;
    return Swallows(static_cast<const QKeyEvent*>(event)->key(), *target);
}

}  // namespace quovex::gui
