/*
 * Opens editors only in column 0 below row 0, ends them itself on the commit keys, and draws
 * column 3's colour over the normally painted cell.
 */
#include "main/ZynLayerEditorDelegate.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

ZynLayerEditorDelegate::ZynLayerEditorDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

QWidget* ZynLayerEditorDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Returning no editor leaves the cell closed to editing.
    if (index.column() != 0 || index.row() == 0)
        return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setTextMargins(3, 0, 0, 0);
    return editor;
}

bool ZynLayerEditorDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        // The hint tells the view what follows: Tab and Backtab open the next or previous item,
        // the others just close.
        QAbstractItemDelegate::EndEditHint hint = NoHint;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
            hint = EditNextItem;
            break;
        case Qt::Key_Backtab:
            hint = EditPreviousItem;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            hint = NoHint;
            break;
        default:
            return QStyledItemDelegate::eventFilter(object, event);
        }
        // The commit must come first, because closing lets the view dispose of the editor holding
        // the text.
        emit commitData(editor);
        emit closeEditor(editor, hint);
        // Keeps the base class from handling the same key again.
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void ZynLayerEditorDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Painted last, with 3 pixels left free so the cell's background or selection shows around it.
    if (index.column() == 3)
        painter->fillRect(option.rect.adjusted(3, 3, -3, -3), index.data(Qt::EditRole).value<QColor>());
}
