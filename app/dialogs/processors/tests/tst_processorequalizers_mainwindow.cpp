// The all-pass refresh of the processor settings window inside the real main
// window: a processor opened from the inventory and the express settings,
// then a switch of the application mode.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorMainWindowSteps.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "main/ZynHomePageForms.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QTabBar>
#include <QtTest>

// Both data rows run the same steps on a fresh window. The message handler lives in m_messages so
// that init() can install it and cleanup() can hand the same object back.
class TestProcessorEqualizersMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup()
    {
        // The mode belongs to a singleton that outlives the window, so it is put back here, even
        // after a failed check, or the next row would inherit it.
        ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
        EndMainWindowTest(m_messages);
    }
    void modeSwitchRefreshesAllPass_data();
    void modeSwitchRefreshesAllPass();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorEqualizersMainWindow::modeSwitchRefreshesAllPass_data()
{
    // The subTab column serves twice: it is the tab expected after the switch, and the value 1
    // also marks the processor whose responses must stay empty.
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("subTab");
    QTest::newRow("Ostrel") << "Ostrel 616" << 0;
    QTest::newRow("Marrick") << "Marrick 616" << 1;
}

void TestProcessorEqualizersMainWindow::modeSwitchRefreshesAllPass()
{
    QFETCH(QString, type);
    QFETCH(int, subTab);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    window.onInsertSignalProcessor(type, QStringLiteral("P"));

    // Opened from its inventory row and the express settings' button.
    QVERIFY(OpenProcessorFromInventory(window, "P"));
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor("P");
    // Pointers are compared, so the window has to show the project's own device and not a copy of
    // it.
    QCOMPARE(access.device(), device);

    window.GetModeAction(0)->trigger();
    QTabWidget* subTabs = settings->ui->secondwidgetTabs_2;
    // Starting on tab 1 makes the later check tell the rows apart: Ostrel has to move to 0,
    // Marrick has to end on 1.
    subTabs->setCurrentIndex(1);
    QCOMPARE(subTabs->tabText(1), QStringLiteral("Parametric"));
    // The 16 responses are emptied first, so one that is filled afterwards can only come from the
    // mode switch below.
    for (int i = 0; i < 16; ++i)
        device->GetOutputMap()->FindChannel(i)->SetProductIntegrationAllPassResponse({});

    window.GetModeAction(2)->trigger();
    QCOMPARE(project->GetSettings()->applicationMode, 2);
    QCOMPARE(subTabs->currentIndex(), subTab);
    // Every output's product-integration all-pass follows, except on Marrick.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(device->GetOutputMap()->FindChannel(i)->GetProductIntegrationAllPassResponse().isEmpty(),
            subTab == 1);
}

QTEST_MAIN(TestProcessorEqualizersMainWindow)
#include "tst_processorequalizers_mainwindow.moc"
