/*
 * Sizes table columns from the combo boxes that sit in their cells. Needed measures one column,
 * and Fit applies the result to the chosen columns while adding up the minimum width of the table.
 */
#include "dialogs/loudspeakers/common/ZynChooserColumns.h"

#include "widgets/ZynCustomComboBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace ZynChooserColumns {

int Needed(const QTableView* table, int column, int minimum)
{
    const QAbstractItemModel* model = table->model();
    int width = qMax(minimum, table->horizontalHeader()->sectionSizeHint(column));
    for (int row = 0; row < model->rowCount(); ++row) {
        // Only editors that already exist as index widgets are measured, so they must be open
        // before this runs.
        auto* chooser = qobject_cast<QComboBox*>(table->indexWidget(model->index(row, column)));
        if (!chooser)
            continue;
        width = qMax(width, ZynChooserWidthForEntries(*chooser) + kEditorMargins);
    }
    return width;
}

void Fit(QTableView* table, int stretched, int stretchedMinimum, std::initializer_list<int> fitted)
{
    QHeaderView* header = table->horizontalHeader();
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        if (column == stretched) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            // The stretched section's present size follows the table's width, so its need is
            // counted instead.
            total += Needed(table, column, stretchedMinimum);
        } else if (std::find(fitted.begin(), fitted.end(), column) != fitted.end()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, Needed(table, column));
            // Read back after resizing, because the header may bound the requested size by its
            // section limits.
            total += header->sectionSize(column);
        } else {
            total += header->sectionSize(column);
        }
    }
    // Room for the vertical scroll bar whether it shows or not: rows come and go.
    table->setMinimumWidth(total + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width());
}

} // namespace ZynChooserColumns
