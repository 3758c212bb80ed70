#include "widgets/ZynTableView.h"

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>

namespace {
// Right-click handling shared by both tables. A press on a cell is
// remembered and consumed; a release on the same cell is the click.
bool consumeRightPress(QAbstractItemView* view, QMouseEvent* event, QModelIndex& pressIndex)
{
    if (event->button() != Qt::RightButton)
        return false;
    pressIndex = view->indexAt(event->pos());
    if (!pressIndex.isValid())
        return false;
    event->accept();
    return true;
}

// True when the release completes a right click on the pressed cell.
bool isRightClickRelease(QAbstractItemView* view, QMouseEvent* event, const QModelIndex& pressIndex)
{
    if (event->button() != Qt::RightButton)
        return false;
    const QModelIndex index = view->indexAt(event->pos());
    return index.isValid() && index == pressIndex;
}
} // namespace

ZynTableView::ZynTableView(QWidget* parent)
    : QTableView(parent)
{ }

ZynTableView::ZynTableView()
    : ZynTableView(static_cast<QWidget*>(nullptr))
{ }

ZynTableView::ZynTableView(QTableViewPrivate& d, QWidget* parent)
    : QTableView(d, parent)
{ }

void ZynTableView::mousePressEvent(QMouseEvent* event)
{
    if (!consumeRightPress(this, event, m_rightPressIndex))
        QTableView::mousePressEvent(event);
}

void ZynTableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (isRightClickRelease(this, event, m_rightPressIndex)) {
        event->accept();
        emit rightClicked(m_rightPressIndex);
        return;
    }
    QTableView::mouseReleaseEvent(event);
}

ZynTableWidget::ZynTableWidget(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent)
{
    viewport()->setAttribute(Qt::WA_Hover);
}

ZynTableWidget::ZynTableWidget(QWidget* parent)
    : ZynTableWidget(0, 0, parent)
{ }

ZynTableWidget::ZynTableWidget()
    : ZynTableWidget(0, 0, nullptr)
{ }

void ZynTableWidget::setHoverIndex(const QModelIndex& index)
{
    if (index == m_hoveredIndex)
        return;
    m_hoveredIndex = index;
    viewport()->update();
    emit hoveredChanged(m_hoveredIndex);
}

void ZynTableWidget::mousePressEvent(QMouseEvent* event)
{
    if (!consumeRightPress(this, event, m_rightPressIndex))
        QTableWidget::mousePressEvent(event);
}

void ZynTableWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (isRightClickRelease(this, event, m_rightPressIndex)) {
        event->accept();
        emit rightClicked(m_rightPressIndex);
        return;
    }
    QTableWidget::mouseReleaseEvent(event);
}

void ZynTableWidget::mouseMoveEvent(QMouseEvent* event)
{
    setHoverIndex(indexAt(event->pos()));
    QTableWidget::mouseMoveEvent(event);
}

bool ZynTableWidget::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHoverIndex(indexAt(static_cast<QHoverEvent*>(event)->pos()));
        break;
    case QEvent::HoverLeave:
        setHoverIndex(QModelIndex());
        break;
    default:
        break;
    }
    return QTableWidget::viewportEvent(event);
}

bool ZynTableWidget::focusNextPrevChild(bool next)
{
    if (!m_scrollWithTab)
        return QTableWidget::focusNextPrevChild(next);
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return QTableWidget::focusNextPrevChild(next);
    // Walk the focus chain to the next cell editor that can take the focus:
    // the focus widget's own parts (a spin box's line edit), the table's own
    // parts (header, scroll bars) and disabled, hidden or untabbable widgets
    // are passed over; leaving the table is Qt's own business.
    QWidget* candidate = focus;
    for (;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == focus || !isAncestorOf(candidate))
            return QTableWidget::focusNextPrevChild(next);
        if (focus->isAncestorOf(candidate) || !candidate->isEnabled() || !candidate->isVisibleTo(this)
            || !(candidate->focusPolicy() & Qt::TabFocus))
            continue;
        const QModelIndex cell = cellOf(candidate);
        if (!cell.isValid())
            continue;
        scrollTo(cell, QAbstractItemView::EnsureVisible);
        candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
}

QModelIndex ZynTableWidget::cellOf(const QWidget* widget) const
{
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            const QWidget* cell = cellWidget(row, column);
            if (cell && (cell == widget || cell->isAncestorOf(widget)))
                return model()->index(row, column);
        }
    }
    return {};
}
