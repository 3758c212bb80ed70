/*
 * Turns the integer stored as a tab's data back into a dock widget pointer.
 */
#include "panels/ZynDockManager.h"

#include <QDockWidget>
#include <QTabBar>
#include <QVariant>

QDockWidget* ZynDockManager::GetDockWidgetOfTab(const QTabBar* tabBar, int index)
{
    if (!tabBar)
        return nullptr;
    // An index outside the tab bar gives an invalid variant.
    const QVariant data = tabBar->tabData(index);
    if (data.userType() == QMetaType::ULongLong)
        return reinterpret_cast<QDockWidget*>(quintptr(data.value<qulonglong>()));
    // Other variant types must convert to an unsigned number; an invalid variant fails here and
    // gives null.
    bool ok = false;
    const qulonglong address = data.toULongLong(&ok);
    return ok ? reinterpret_cast<QDockWidget*>(quintptr(address)) : nullptr;
}
