/*
 * Builds the combo boxes shown in table cells, wraps them in frames, and finds them again by row
 * and column, whether the combo box is the cell widget itself or sits inside one.
 */
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"

#include "widgets/ZynCustomComboBox.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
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

ZynCustomComboBox* NewCellComboBox()
{
    auto* combo = new ZynCustomComboBox();
    auto* delegate = new ZynComboBoxDelegate();
    // As a child of the combo box, the delegate is destroyed together with it.
    delegate->setParent(combo);
    combo->setItemDelegate(delegate);
    combo->setMinimumHeight(28);
    combo->setMaximumHeight(28);
    return combo;
}

QFrame* WrapCellComboBox(ZynCustomComboBox* combo, const char* frameProperty)
{
    auto* frame = new QFrame();
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setAlignment(Qt::AlignVCenter);
    // Adding to the layout makes the frame the combo box's parent, so deleting the cell widget
    // deletes the combo box too.
    layout->addWidget(combo);
    // The combo's address, as the frame has always carried it; the pages
    // find their combos through their own pointers.
    frame->setProperty(frameProperty, QVariant::fromValue(quint64(reinterpret_cast<quintptr>(combo))));
    return frame;
}
