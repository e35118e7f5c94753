// MacroMemoryMeter: how much of the keyboard's macro memory the dialog's
// macro list takes as it stands, with and without names: a bar and two
// lines. It turns to a warning colour when only the list without names fits
// (the names will be dropped when written) and to an error colour when even
// that does not fit (nothing can be written).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "core/macros/macro_editing.h"

namespace quovex::gui {

class MacroMemoryMeter : public QWidget {
    Q_OBJECT

public:
    static const QColor kFitsColour;
    static const QColor kWarningColour;
    static const QColor kErrorColour;

    explicit MacroMemoryMeter(QWidget* parent);

    void SetUse(const MacroMemoryUse& use);
    const MacroMemoryUse& Use() const { return use_; }
    MacroSpace Space() const { return use_.space; }
    QColor StateColour() const;
    // The two lines under the bar.
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MacroMemoryUse use_{};
};

}  // namespace quovex::gui
