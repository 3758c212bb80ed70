/*
 * Reworks layouts and tables that already exist: one function moves the tail of a box row into a
 * new row below it, the other derives a table's minimum height from its header and row size.
 */
#include "dialogs/loudspeakers/settings/ZynSettingsPanelRows.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QTableView>

namespace ZynSettingsPanelRows {

void SplitRow(QBoxLayout* row, int first)
{
    auto* parent = row ? qobject_cast<QBoxLayout*>(row->parent()) : nullptr;
    if (!parent || first <= 0 || first >= row->count())
        return;
    auto* second = new QBoxLayout(row->direction());
    second->setObjectName(row->objectName() + QStringLiteral("Continued"));
    second->setSpacing(row->spacing());
    second->setContentsMargins(row->contentsMargins());
    parent->insertLayout(parent->indexOf(row) + 1, second);
    // Takes index `first` every time because takeAt closes the gap: with 5 cells and first = 3,
    // old cells 3 and 4 leave in order and the loop ends at count 3.
    while (row->count() > first) {
        // Read before takeAt, which drops the stretch together with the item.
        const int stretch = row->stretch(first);
        QLayoutItem* item = row->takeAt(first);
        if (QLayout* cell = item->layout()) {
            // A layout is its own item; it leaves its old parent first.
            cell->setParent(nullptr);
            second->addLayout(cell, stretch);
        } else {
            second->addItem(item);
            second->setStretch(second->count() - 1, stretch);
        }
    }
}

void KeepRowsInView(QTableView* table, int rows)
{
    if (!table)
        return;
    const QHeaderView* header = table->horizontalHeader();
    const int headerHeight = header->isHidden() ? 0 : header->sizeHint().height();
    table->setMinimumHeight(
        2 * table->frameWidth() + headerHeight + rows * table->verticalHeader()->defaultSectionSize());
}

} // namespace ZynSettingsPanelRows
