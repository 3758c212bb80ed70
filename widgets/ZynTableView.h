// Item views that report a right click on a cell as one signal instead of
// changing the selection; the table widget also tracks the cell under the
// pointer and can move the keyboard focus with Tab through the editors in
// its cells.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QModelIndex>
#include <QTableView>
#include <QTableWidget>

class QTableViewPrivate;

class ZYNWIDGETS_EXPORT ZynTableView : public QTableView
{
    Q_OBJECT
public:
    explicit ZynTableView(QWidget* parent);
    ZynTableView();

signals:
    void rightClicked(const QModelIndex& index);

protected:
    ZynTableView(QTableViewPrivate& d, QWidget* parent);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QModelIndex m_rightPressIndex;
};

class ZYNWIDGETS_EXPORT ZynTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    ZynTableWidget(int rows, int columns, QWidget* parent);
    explicit ZynTableWidget(QWidget* parent);
    ZynTableWidget();

    // Tab and Backtab move through the widgets placed in the cells and
    // scroll the cell that receives the focus into view.
    void setScrollWithTab(bool scrollWithTab) { m_scrollWithTab = scrollWithTab; }
    // The cell under the pointer; invalid when the pointer is over no cell.
    QModelIndex hoveredIndex() const { return m_hoveredIndex; }

signals:
    void rightClicked(const QModelIndex& index);
    void hoveredChanged(const QModelIndex& index);

protected:
    void setHoverIndex(const QModelIndex& index);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QModelIndex cellOf(const QWidget* widget) const;

    bool m_scrollWithTab = false;
    QModelIndex m_rightPressIndex;
    QModelIndex m_hoveredIndex;
};
