/*
 * Holds the mouse, close and key rules that windows delegate to; the dragger keeps the grab point
 * and a flag from the press until the release.
 */
#include "panels/ZynWindowBehaviour.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

void ZynWindowDragger::MousePress(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_pressPosition = event->pos();
}

void ZynWindowDragger::MouseMove(QWidget* window, const QMouseEvent* event) const
{
    // event->pos() is relative to the window, so its distance from the grab point is the step
    // still to move: pressed at (10, 10) and now at (15, 12), the window shifts by (5, 2).
    if (m_dragging)
        window->move(event->pos() + window->pos() - m_pressPosition);
}

void ZynWindowDragger::MouseRelease(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    m_pressPosition = QPoint(0, 0);
}

void ZynHideOnClose(QWidget* window, QCloseEvent* event)
{
    window->hide();
    // An accepted close event would let Qt go on closing the window, and delete it if
    // WA_DeleteOnClose is set.
    event->ignore();
}

bool ZynIsAcceptKey(const QKeyEvent* event)
{
    // X11 marks keypad keys with the keypad modifier: only Shift counts.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    // Return must come without modifiers, while Enter needs Shift and tolerates others beside it.
    return (event->key() == Qt::Key_Return && modifiers == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && modifiers.testFlag(Qt::ShiftModifier));
}

QKeyEvent* ZynDefaultButtonKey(const QObject* watched, QEvent* event, const QObject* button)
{
    if (watched != button || event->type() != QEvent::KeyPress)
        return nullptr;
    auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? key : nullptr;
}
