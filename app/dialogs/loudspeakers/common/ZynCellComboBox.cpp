#include "dialogs/loudspeakers/common/ZynCellComboBox.h"

#include <QComboBox>
#include <QTableWidget>

QComboBox* GetCellComboBox(QTableWidget* table, int row, int column)
{
    QWidget* cell = table ? table->cellWidget(row, column) : nullptr;
    if (!cell)
        return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(cell))
        return combo;
    return cell->findChild<QComboBox*>(QString());
}
