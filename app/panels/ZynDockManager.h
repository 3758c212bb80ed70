// The dock manager of the side panels. Each tab it creates carries, as its
// tab data, the address of the dock widget it stands for (an unsigned 64-bit
// integer).
#pragma once

class QDockWidget;
class QTabBar;

class ZynDockManager
{
public:
    // The dock widget of the tab at `index`; null for a tab without such
    // data and for an index outside the tab bar.
    static QDockWidget* GetDockWidgetOfTab(const QTabBar* tabBar, int index);
};
