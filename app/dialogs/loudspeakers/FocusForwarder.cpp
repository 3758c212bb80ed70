#include "dialogs/loudspeakers/FocusForwarder.h"

#include <QFocusEvent>

FocusForwarder::FocusForwarder(QWidget* target, QWidget* parent)
    : QWidget(parent)
    , m_target(target)
{
    setFixedSize(1, 1);
    setFocusPolicy(Qt::StrongFocus);
}

void FocusForwarder::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_target)
        m_target->setFocus(event->reason());
}
