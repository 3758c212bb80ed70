/*
 * Tries the cell's own widget before searching its descendants, because findChild does not
 * consider the object it is called on.
 */
#include "panels/ZynTableSpinBox.h"

#include "widgets/ZynDoubleSpinBox.h"

#include <QTableWidget>

ZynDoubleSpinBox* GetTableSpinBox(const QTableWidget* table, int row, int column)
{
    if (!table)
        return nullptr;
    QWidget* cell = table->cellWidget(row, column);
    if (!cell)
        return nullptr;
    if (auto* spinBox = qobject_cast<ZynDoubleSpinBox*>(cell))
        return spinBox;
    return cell->findChild<ZynDoubleSpinBox*>(QString(), Qt::FindChildrenRecursively);
}
