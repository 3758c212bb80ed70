// Clicks on the rows of the main window's tables, as the user picks them.
#pragma once

#include <QAbstractItemView>
#include <QString>
#include <QtTest>

// Picks the named row of a table as the user clicks it; false without one.
inline bool ClickRow(QAbstractItemView* table, const QString& name)
{
    QAbstractItemModel* model = table->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->index(row, 0).data().toString() != name)
            continue;
        table->scrollTo(model->index(row, 0));
        const QRect cell = table->visualRect(model->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        return true;
    }
    return false;
}
