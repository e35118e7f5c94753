// ActionListDelegate: in-place editing of the assignment dialog's action
// list. The key column opens a drop-down of the 106 key-list names (20 rows
// high), the action column a drop-down of the press and release texts, the
// delay column a numeric edit box. What the user chose goes back to the
// dialog as a number: the list position, the state, or the typed delay.
#pragma once

#include <QStyledItemDelegate>
#include <cstdint>
#include <functional>

namespace quovex::gui {

// The action column's texts.
inline constexpr const char* kPressText = "\u2193";
inline constexpr const char* kReleaseText = "  \u2191";

class ActionListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using BeginEdit = std::function<void(int row, int column)>;
    using EndEdit = std::function<void(int row, int column, uint64_t value)>;

    ActionListDelegate(QObject* parent, BeginEdit begin, EndEdit end);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The value a row's cell holds for its editor (Qt::UserRole).
    static constexpr int kValueRole = Qt::UserRole;

private:
    BeginEdit begin_;
    EndEdit end_;
};

}  // namespace quovex::gui
