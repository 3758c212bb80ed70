// The processor settings window inside the real main window: Ctrl+3 raises
// the "Processor Settings" tab with the window on its first pages and its form
// hidden; a new project keeps it hidden, choosing a processor in the selector
// shows it.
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

// The steps follow one window through its states: form hidden at start, still hidden after a new
// project, shown once a processor is picked. The order matters, as each step begins where the last
// one ended.
void TestProcessorFormMainWindow::tabShowsTheForm()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    QVERIFY(settings && settings->ui);
    QCOMPARE(settings->centralWidget(), settings->ui->centralwidget);
    // Nothing shows until a processor is listed.
    QVERIFY(settings->ui->centralwidget->isHidden());

    window.activateWindow();
    // Qt matches a shortcut against the active window, so Ctrl+3 would be lost if it were sent
    // earlier.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(window.GetCentralTabs()->getCentralTabInFocus(), ZYN_PROCESSOR_SETTINGS_TAB);
    QTabBar* tabs = window.GetCentralTabs()->tabBar();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Processor Settings"));
    QVERIFY(settings->isVisible());
    // The form alone starts on page 3 and sub-tab 1, so these zeros are set by the settings
    // window.
    QCOMPARE(settings->ui->deviceConfigTabWidget->currentIndex(), 0);
    QCOMPARE(settings->ui->secondwidgetTabs_2->currentIndex(), 0);

    window.CreateNewProject();
    QVERIFY(settings->ui->centralwidget->isHidden());

    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("ALDREN 816 1"));
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project->GetProcessorMap().contains("ALDREN 816 1"));
    const QString id = project->GetProcessorMap().value("ALDREN 816 1")->GetIdentifier();
    // The selector row is looked up by identifier; the name is only the key of the project's map.
    const QModelIndex row = window.GetSwitchInventoryModel()->FindById(id);
    QVERIFY(row.isValid());
    // Clearing the selection first makes the next line a real change. If the new processor were
    // already selected, setting the same index would emit no signal.
    window.GetForm()->comboBoxSwitch->setCurrentIndex(-1);
    window.GetForm()->comboBoxSwitch->setCurrentIndex(row.row());
    QVERIFY(!settings->ui->centralwidget->isHidden());
}

QTEST_MAIN(TestProcessorFormMainWindow)
#include "tst_processorform_mainwindow.moc"
