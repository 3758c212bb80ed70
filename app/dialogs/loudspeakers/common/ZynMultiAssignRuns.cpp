/*
 * Builds the until list from the start list and later turns the two selections back into the run
 * between them. Until items copy the item data of the start items, so the walk finds its end by
 * comparing element numbers and needs no mapping between the two lists' indexes.
 */
#include "dialogs/loudspeakers/common/ZynMultiAssignRuns.h"

#include <algorithm>

void ZynMultiAssignRuns::FillUntilList(
    const QComboBox& start, QComboBox& until, int first, int limit, bool lastWhenLost)
{
    // Read before the clear, which drops the selection.
    const QString remembered = until.currentText();
    until.clear();
    for (int i = std::max(0, first); i < start.count(); ++i) {
        if (limit >= 0 && until.count() >= limit)
            break;
        until.addItem(start.itemText(i), start.itemData(i));
    }
    const int found = until.findText(remembered);
    if (found >= 0)
        until.setCurrentIndex(found);
    else if (until.count() > 0)
        until.setCurrentIndex(lastWhenLost ? until.count() - 1 : 0);
}

std::vector<int> ZynMultiAssignRuns::RunIndexes(const QComboBox& start, const QComboBox& until)
{
    std::vector<int> indexes;
    const int first = start.currentIndex();
    if (first < 0 || until.currentIndex() < 0)
        return indexes;
    const int from = start.currentData().toInt();
    const int to = until.currentData().toInt();
    for (int i = first; i < start.count(); ++i) {
        const int number = start.itemData(i).toInt();
        // The direction comes from the two end numbers. From 2 to 4 the walk keeps 2, 3, 4 and
        // would stop at a 5; from 6 to 4 it keeps 6, 5, 4 and would stop at a 3.
        if (to > from ? number > to : number < to)
            break;
        indexes.push_back(i);
        // Until equal to start is a run of one, in a rising or falling list.
        if (number == to)
            break;
    }
    return indexes;
}

void ZynMultiAssignRuns::AddElementItems(QComboBox& combo, const std::vector<int>& elements, int current)
{
    for (int number : elements)
        combo.addItem(QString::number(number), number);
    const int found = combo.findText(QString::number(current));
    if (found >= 0)
        combo.setCurrentIndex(found);
}
