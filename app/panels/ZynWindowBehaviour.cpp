#include "panels/ZynWindowBehaviour.h"

#include <QCloseEvent>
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
    event->ignore();
}
