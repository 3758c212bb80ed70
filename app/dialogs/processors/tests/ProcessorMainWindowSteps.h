// Steps of the processor window tests that run the real main window.
#pragma once

#include "main/ZynHomePage.h"
#include "main/ZynHomePageForms.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QTabBar>
#include <QTableView>
#include <QtTest>

// Clicks a listed processor's row of the inventory's processor table.
inline bool ClickProcessorRow(ZynHomePage& window, const QString& name)
{
    QTableView* table = window.GetForm()->SignalProcessorTable;
    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName(name);
    if (!row.isValid())
        return false;
    const QModelIndex cell = table->model()->index(row.row(), 0);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    return true;
}

// Opens a listed processor as a user does: its row of the inventory's
// processor table, the "Object Settings" page, then the express settings'
// button. True when the "Processor Settings" page is in front.
inline bool OpenProcessorFromInventory(ZynHomePage& window, const QString& name)
{
    if (!ClickProcessorRow(window, name))
        return false;
    QTabBar* tabs = window.GetCentralTabs()->tabBar();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String("Object Settings"))
            tabs->setCurrentIndex(i);
    }
    if (tabs->tabText(tabs->currentIndex()) != QLatin1String("Object Settings"))
        return false;
    window.Forms().express.processorAdvancedSettingsButton->click();
    return tabs->tabText(tabs->currentIndex()) == QLatin1String("Processor Settings");
}
