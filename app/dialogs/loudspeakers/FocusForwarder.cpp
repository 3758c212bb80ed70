#include "dialogs/loudspeakers/FocusForwarder.h"

#include "panels/ZynTableSpinBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QFocusEvent>
#include <QTableWidget>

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

void ChainPointTableFields(QTableWidget* table, QPointer<QWidget> (&forwarders)[2])
{
    for (QPointer<QWidget>& forwarder : forwarders)
        delete forwarder.data();
    const int rows = table->rowCount();
    ZynDoubleSpinBox* first = GetTableSpinBox(table, 0, 1);
    ZynDoubleSpinBox* last = GetTableSpinBox(table, rows - 1, 3);
    if (!first || !last)
        return;
    auto* before = new FocusForwarder(last, first->parentWidget());
    auto* after = new FocusForwarder(first, last->parentWidget());
    // Made under a shown table they would stay hidden, and Tab skips hidden widgets.
    before->show();
    after->show();
    forwarders[0] = before;
    forwarders[1] = after;
    QWidget* previous = before;
    for (int row = 0; row < rows; ++row) {
        for (int column = 1; column < 4; ++column) {
            if (ZynDoubleSpinBox* field = GetTableSpinBox(table, row, column)) {
                QWidget::setTabOrder(previous, field);
                previous = field;
            }
        }
    }
    QWidget::setTabOrder(previous, after);
}
