/*
 * value_ holds the last number accepted, and ShowValue writes it back into the box. textEdited
 * fires only for the user's typing, so TakeTypedText never sees text set by code. editingFinished
 * restores the value's text when the user leaves the box, which also refills a box left empty.
 */
#include "gui/widgets/integer_edit.h"

#include <QToolTip>

namespace quovex::gui {

IntegerEdit::IntegerEdit(QWidget* parent, int control_id, int max_digits)
    : QLineEdit(parent), control_id_(control_id), refusal_text_(tr("Please enter an integer.")) {
    setMaxLength(max_digits);
    setAlignment(Qt::AlignCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
    ShowValue();
    connect(this, &QLineEdit::textEdited, this, &IntegerEdit::TakeTypedText);
    connect(this, &QLineEdit::editingFinished, this, &IntegerEdit::ShowValue);
}

std::optional<int> IntegerEdit::ParseInteger(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return std::nullopt;
    for (const QChar character : digits) {
        // Only ASCII digits pass, so a sign or a decimal point is refused and negative numbers
        // never parse.
        if (character < QLatin1Char('0') || character > QLatin1Char('9')) return std::nullopt;
    }
    bool ok = false;
    const int value = digits.toInt(&ok);
    // Digits beyond the range of int fail here; "99999999999" gives nullopt.
    if (!ok) return std::nullopt;
    return value;
}

void IntegerEdit::SetValue(int value) {
    value_ = value;
    ShowValue();
}

void IntegerEdit::ShowValue() {
    const QString text = QString::number(value_);
    // Equal text is left alone, so the cursor doesn't move.
    if (this->text() == text) return;
    // The cursor stays where it was when the text is the one being typed.
    const int cursor = cursorPosition();
    setText(text);
    setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

void IntegerEdit::TakeTypedText(const QString& text) {
    // A blank box neither changes the value nor reports anything.
    if (text.trimmed().isEmpty()) return;
    const std::optional<int> value = ParseInteger(text);
    if (!value) {
        ShowValue();
        QToolTip::showText(mapToGlobal(QPoint(0, height())), refusal_text_, this);
        emit InputRefused(control_id_);
        return;
    }
    value_ = *value;
    emit ValueEdited(control_id_, value_);
}

}  // namespace quovex::gui
