// The dock widget a tab of a tab bar stands for: read from the tab's data as
// the dock manager stores it, or from data that converts to an address.
#include "panels/ZynDockManager.h"

#include <QDockWidget>
#include <QTabBar>
#include <QtTest>

class TestDockManager : public QObject
{
    Q_OBJECT
private slots:
    void dockWidgetOfTab();
};

void TestDockManager::dockWidgetOfTab()
{
    QDockWidget stored;
    QDockWidget asText;
    QTabBar tabs;
    tabs.addTab("Stored");
    tabs.setTabData(0, QVariant::fromValue(qulonglong(quintptr(&stored))));
    tabs.addTab("Text");
    tabs.setTabData(1, QString::number(qulonglong(quintptr(&asText))));
    tabs.addTab("Without data");
    tabs.addTab("Not a number");
    tabs.setTabData(3, QStringLiteral("Layers"));

    QCOMPARE(ZynDockManager::GetDockWidgetOfTab(&tabs, 0), &stored);
    QCOMPARE(ZynDockManager::GetDockWidgetOfTab(&tabs, 1), &asText);
    QCOMPARE(ZynDockManager::GetDockWidgetOfTab(&tabs, 2), nullptr);
    QCOMPARE(ZynDockManager::GetDockWidgetOfTab(&tabs, 3), nullptr);
    QCOMPARE(ZynDockManager::GetDockWidgetOfTab(&tabs, 4), nullptr);
    QCOMPARE(ZynDockManager::GetDockWidgetOfTab(&tabs, -1), nullptr);
}

QTEST_MAIN(TestDockManager)
#include "tst_dockmanager.moc"
