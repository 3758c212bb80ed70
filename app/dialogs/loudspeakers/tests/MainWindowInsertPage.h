// Main-window test steps: the loudspeaker insert dialog opened by the
// Loudspeaker System command on one page, and a system picked in the
// loudspeaker inventory table with the panel that shows it.
#pragma once

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynProject.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

// The dialog on the page named `kind`, or null when the window has none.
inline ZynLSInsert* OpenInsertPage(ZynHomePage& window, const QString& kind)
{
    ZynLSInsert* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynLSInsert*>(widget))
            dialog = insert;
    }
    if (!dialog)
        return nullptr;
    window.findChild<QAction*>("actionLoudspeaker_System")->trigger();
    dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText(kind);
    return dialog;
}

// Picks the row `row` of the loudspeaker inventory table with a click, the
// selection and the project's picked objects cleared first.
inline void PickInventoryRow(ZynHomePage& window, ZynProject& project, int row)
{
    auto* table = window.findChild<QTableView*>("LoudSpeakerTable");
    table->clearSelection();
    project.SetPickedObjectIds({});
    const QModelIndex index = table->model()->index(row, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

// The object-settings panel of class `Panel`, or null.
template <class Panel> Panel* FindPanel()
{
    Panel* panel = nullptr;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* found = qobject_cast<Panel*>(widget))
            panel = found;
    }
    return panel;
}
