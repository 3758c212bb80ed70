// The processor settings form inside the real main window: Ctrl+3 raises the
// "Processor Settings" tab, a new project hides the form, choosing a processor
// in the selector shows it again.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QSignalSpy>
#include <QTabBar>
#include <QWheelEvent>
#include <QtTest>

class TestProcessorFormMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void tabShowsTheForm();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorFormMainWindow::tabShowsTheForm()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    QVERIFY(settings && settings->ui);
    QCOMPARE(settings->centralWidget(), settings->ui->centralwidget);

    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(window.GetCentralTabs()->getCentralTabInFocus(), ZYN_PROCESSOR_SETTINGS_TAB);
    QTabBar* tabs = window.GetCentralTabs()->tabBar();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Processor Settings"));
    QCOMPARE(settings->ui->deviceConfigTabWidget->currentWidget(), settings->ui->outputProcessingTab_2);
    QCOMPARE(settings->ui->secondwidgetTabs_2->currentWidget(), settings->ui->parametricTab_2);
    QVERIFY(settings->ui->parametricSelectAllButton->isVisible());
    for (int band = 1; band <= 10; ++band)
        QVERIFY(
            settings->findChild<QWidget*>(QStringLiteral("parameter%1EnabledButton").arg(band))->isVisible());

    window.CreateNewProject();
    QVERIFY(settings->ui->centralwidget->isHidden());

    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("ALDREN 816 1"));
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project->GetProcessorMap().contains("ALDREN 816 1"));
    const QString id = project->GetProcessorMap().value("ALDREN 816 1")->GetIdentifier();
    const QModelIndex row = window.GetSwitchInventoryModel()->FindById(id);
    QVERIFY(row.isValid());
    window.GetForm()->comboBoxSwitch->setCurrentIndex(-1);
    window.GetForm()->comboBoxSwitch->setCurrentIndex(row.row());
    QVERIFY(!settings->ui->centralwidget->isHidden());
}

QTEST_MAIN(TestProcessorFormMainWindow)
#include "tst_processorform_mainwindow.moc"
