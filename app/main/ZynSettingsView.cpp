/*
 * Keeps a persistent editor open in each cell flagged editable and links those editors into a Tab
 * chain that wraps around. Changes of the EditorFlags role, or a call to updatePersistentEditors,
 * lead to SyncEditor, which opens or closes an editor; LinkEditor then places a new one in the
 * chain. Two tiny focus widgets at the ends pass the focus to the opposite end. Set the tab
 * columns before editors open, as linking happens only then.
 */
#include "main/ZynSettingsView.h"

#include "main/ZynItemDelegates.h"
#include "panels/models/ZynSettingsModel.h"

#include <QFocusEvent>
#include <QLineEdit>

#include <algorithm>

ViewFocusForwarder::ViewFocusForwarder(ZynSettingsView* view, int direction)
    : QWidget(view)
    , m_view(view)
    , m_direction(direction)
{
    setFixedSize(1, 1);
    setFocusPolicy(Qt::StrongFocus);
}

void ViewFocusForwarder::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    const QList<int> columns = m_view->tabColumns();
    const QAbstractItemModel* model = m_view->model();
    if (columns.isEmpty() || !model || model->rowCount() == 0)
        return;
    // With four rows and tab columns 1 and 3, WrapToLast goes to cell (3, 3) and WrapToFirst to
    // (0, 1).
    const QModelIndex target = m_direction == WrapToLast ? model->index(model->rowCount() - 1, columns.last())
                                                         : model->index(0, columns.first());
    if (QWidget* editor = m_view->indexWidget(target))
        editor->setFocus(event->reason());
}

ZynSettingsView::ZynSettingsView(QWidget* parent)
    : ZynTableView(parent)
    , m_wrapToFirst(new ViewFocusForwarder(this, ViewFocusForwarder::WrapToFirst))
    , m_wrapToLast(new ViewFocusForwarder(this, ViewFocusForwarder::WrapToLast))
{ }

void ZynSettingsView::setModel(QAbstractItemModel* newModel)
{
    // Without this, changes in the replaced model would still open and close editors here.
    if (QAbstractItemModel* old = model())
        disconnect(old, &QAbstractItemModel::dataChanged, this, &ZynSettingsView::onModelChanged);
    ZynTableView::setModel(newModel);
    if (newModel)
        connect(newModel, &QAbstractItemModel::dataChanged, this, &ZynSettingsView::onModelChanged);
}

void ZynSettingsView::updatePersistentEditors()
{
    const QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return;
    for (int row = 0; row < itemModel->rowCount(); ++row)
        for (int column = 0; column < itemModel->columnCount(); ++column)
            SyncEditor(row, column);
}

void ZynSettingsView::setTabColumns(const QList<int>& columns)
{
    m_tabColumns = columns;
    // LinkEditor and the forwarders rely on ascending order.
    std::sort(m_tabColumns.begin(), m_tabColumns.end());
}

void ZynSettingsView::SetTabColumns(const QVector<int>& columns)
{
    setTabColumns(columns.toList());
}

void ZynSettingsView::onModelChanged(
    const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles)
{
    if (!roles.contains(ZynSettingsModel::EditorFlags) || !topLeft.isValid() || !bottomRight.isValid())
        return;
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
            SyncEditor(row, column);
}

void ZynSettingsView::SyncEditor(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    if (!index.isValid())
        return;
    const bool editable = ZynCellEditorFlags(index).testFlag(ZynSettingsModel::Flag::Editable);
    // Acts only on a difference, so repeated calls neither reopen an editor nor relink it.
    if (editable == isPersistentEditorOpen(index))
        return;
    if (editable) {
        openPersistentEditor(index);
        LinkEditor(row, column);
    } else {
        closePersistentEditor(index);
    }
}

void ZynSettingsView::LinkEditor(int row, int column)
{
    QWidget* editor = indexWidget(model()->index(row, column));
    if (!editor)
        return;
    if (auto* lineEdit = editor->findChild<QLineEdit*>())
        lineEdit->deselect();
    if (!m_tabColumns.contains(column))
        return;

    QWidget* predecessor = nullptr;
    // The reverse search finds the nearest smaller tab column. With columns 1 and 3, cell (2, 3)
    // follows (2, 1), cell (2, 1) follows (1, 3), and (0, 1) follows m_wrapToLast. The predecessor
    // must already be open, hence the loops by row, then column.
    auto smaller
        = std::find_if(m_tabColumns.crbegin(), m_tabColumns.crend(), [column](int c) { return c < column; });
    if (column > 0 && smaller != m_tabColumns.crend())
        predecessor = indexWidget(model()->index(row, *smaller));
    else if (row > 0)
        predecessor = indexWidget(model()->index(row - 1, m_tabColumns.last()));
    else
        predecessor = m_wrapToLast;
    if (predecessor)
        setTabOrder(predecessor, editor);
    if (row == model()->rowCount() - 1 && column == m_tabColumns.last())
        setTabOrder(editor, m_wrapToFirst);
}
