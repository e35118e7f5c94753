// The main window's keyboard rule: Enter and Esc never reach a control or
// the window (the window has no default button and pressing Esc does not hide
// it), and the arrow keys are swallowed too unless the effect list has the
// focus, where they choose a lighting mode. Every other key goes on as usual.
// It watches the key events of the window and of every control in it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quovex::gui {

class MainWindowKeyFilter : public QObject {
    Q_OBJECT

public:
    // `keeps_arrows`: whether a control is the effect list.
    MainWindowKeyFilter(QWidget& window, std::function<bool(const QWidget&)> keeps_arrows);

    // Whether a key press or release of `key` aimed at `target` is swallowed.
    bool Swallows(int key, const QWidget& target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    std::function<bool(const QWidget&)> keeps_arrows_;
};

}  // namespace quovex::gui
