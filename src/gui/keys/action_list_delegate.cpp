/*
 * Supplies the action list's editors by column and hands each committed choice to the dialog's
 * callback as a number, rather than writing the model. begin_ fires as an editor is made and end_
 * when Qt commits the edit; the cell's current value is read from kValueRole. The key and state
 * columns use drop-downs whose item index is the value, and every other column uses a digits-only
 * edit box.
 */
#include "gui/keys/action_list_delegate.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "core/model/key_tables.h"

namespace quovex::gui {
namespace {

constexpr int kKeyColumn = 0;
constexpr int kStateColumn = 1;
constexpr int kKeyListRows = 20;
// Ten digits allow up to 9999999999, beyond 32 bits, which is why the value is passed on as 64
// bits.
constexpr int kDelayDigits = 10;

}  // namespace

ActionListDelegate::ActionListDelegate(QObject* parent, BeginEdit begin, EndEdit end)
    : QStyledItemDelegate(parent), begin_(std::move(begin)), end_(std::move(end)) {}

QWidget* ActionListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                          const QModelIndex& index) const {
    // Runs as each editor is created, so the dialog learns which cell is being edited even when
    // the edit later sends nothing.
    begin_(index.row(), index.column());
    if (index.column() == kKeyColumn) {
        auto* box = new QComboBox(parent);
        box->setMaxVisibleItems(kKeyListRows);
        // Item index equals list position, so the stored value and the chosen index pass through
        // unchanged.
        for (int position = 0; position < kListPositionCount; ++position)
            box->addItem(
                QString::fromUtf8(ListName(position).data(), static_cast<qsizetype>(ListName(position).size())));
        return box;
    }
    if (index.column() == kStateColumn) {
        auto* box = new QComboBox(parent);
        box->addItems({QString::fromUtf8(kPressText), QString::fromUtf8(kReleaseText)});
        return box;
    }
    auto* edit = new QLineEdit(parent);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kDelayDigits)), edit));
    return edit;
}

void ActionListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A drop-down shows the value as its index; a value outside its items leaves no current item,
    // which setModelData then skips.
    const int value = index.data(kValueRole).toInt();
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        edit->setText(QString::number(value));
        edit->selectAll();
    }
}

void ActionListDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() >= 0) end_(index.row(), index.column(), static_cast<uint64_t>(box->currentIndex()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        // An emptied edit box sends nothing; otherwise its digits are converted to the 64-bit
        // value.
        if (!edit->text().isEmpty()) end_(index.row(), index.column(), edit->text().toULongLong());
    }
}

}  // namespace quovex::gui
