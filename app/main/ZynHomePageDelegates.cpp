/*
 * Gives table cells a painter that draws nothing and a name editor with its own rules for
 * committing and cancelling. createEditor registers the main window as event filter on the editor,
 * and eventFilter turns key presses and focus changes into the commitData and closeEditor signals
 * that the view acts on. m_rightButtonPressed carries state between events: a right press sets it,
 * focus-out consults it, and leaving the editor clears it.
 */
#include "main/ZynHomePageDelegates.h"

#include "main/ZynHomePage.h"

#include <QAbstractItemDelegate>
#include <QKeyEvent>
#include <QMouseEvent>

BlankDelegate::BlankDelegate()
    : QStyledItemDelegate(nullptr)
{ }

BlankDelegate::BlankDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

void BlankDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const { }

ZynTableWidgetItemDelegate::ZynTableWidgetItemDelegate(ZynHomePage* mainWindow, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_mainWindow(mainWindow)
{ }

QWidget* ZynTableWidgetItemDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The view installs the delegate as a filter after this returns, and the filter installed last
    // runs first, so an event that eventFilter swallows does not reach the main window.
    if (editor && m_mainWindow)
        editor->installEventFilter(m_mainWindow);
    return editor;
}

bool ZynTableWidgetItemDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor)
        return QStyledItemDelegate::eventFilter(object, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
            // commitData has to come first: the view reads the value out of the editor on that
            // signal, and closeEditor lets the view dispose of the editor.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            m_rightButtonPressed = true;
            return true;
        }
        break;
    case QEvent::Leave:
        m_rightButtonPressed = false;
        break;
    case QEvent::FocusOut:
        if (m_rightButtonPressed)
            return true;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        return true;
    default:
        break;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
