// Low-mid beam control inside the real main window: an ALDREN processor
// opened from its inventory row and the express settings, an overview Edit
// button to the low-mid page, a row enabled there and the channel page's
// indicator.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorMainWindowSteps.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "main/ZynHomePageForms.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynLineEdit.h"

#include <QTabBar>
#include <QtTest>

// Follows low-mid beam control through the real main window with mouse clicks, from an overview
// row's Edit button to the low-mid page and on to the channel page's indicator. Enabling one row
// on the low-mid page writes the outputs' values into the device model, and the indicator later
// shows that state. The order of the steps matters, since each click lands on a widget that the
// page chosen before it has made visible.
class TestProcessorLowMidMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void editButtonToTheLowMidPage();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorLowMidMainWindow::editButtonToTheLowMidPage()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("A"));

    // The settings window must show A before its widgets are used; the device check below confirms
    // that it does.
    QVERIFY(OpenProcessorFromInventory(window, "A"));
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor("A");
    QCOMPARE(access.device(), device);
    Ui_ZynProcessorSettings* ui = settings->ui;

    // An overview row's Edit button: the low-mid page, the button unchecked.
    ui->deviceConfigTabWidget->setCurrentIndex(0);
    QPushButton* edit = access.editButtons()[0];
    QVERIFY(edit->isVisible());
    // The click must change the page and still leave the button unchecked, so both are checked
    // afterwards.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 2);
    QCOMPARE(ui->deviceConfigTabWidget->tabText(2), QString("Low-Mid Beam Control"));
    QVERIFY(!edit->isChecked());

    // Row 0 enabled there.
    ZynLowMidBeamTab* tab = access.lowMidBeamTab();
    QVERIFY(tab->m_statusButtons[0]->isVisible());
    // No combo box of the row is touched, so the range "Outputs 1-12" below comes from the row's
    // initial values.
    QTest::mouseClick(tab->m_statusButtons[0], Qt::LeftButton);
    QCOMPARE(tab->m_statusButtons[0]->text(), QString("Enabled"));
    QVERIFY(device->GetBeamControlArray(0)->GetEnabled());
    QVERIFY(tab->m_associatedOutputsEdits[0]->text().startsWith("Outputs 1-12, Fill Sys APF Freq:"));
    ZynOutputChannelMap* map = device->GetOutputMap();
    // Indexes 0 to 11 are outputs 1 to 12. Index 11 must be enabled and index 12 not, which pins
    // the end of the range.
    for (int output = 0; output < 16; ++output)
        QCOMPARE(map->FindChannel(output)->GetLowMid()->GetEnabled(), output < 12);
    // A comparison between two outputs shows that they get values of their own without repeating
    // the calculation here.
    QVERIFY(
        map->FindChannel(0)->GetLowMid()->GetFrequency() < map->FindChannel(5)->GetLowMid()->GetFrequency());

    // The channel page's indicator keeps its state on a click and leads to the low-mid page.
    ui->deviceConfigTabWidget->setCurrentIndex(3);
    // A widget counts as visible only if all its parents are, so both the page and the sub-tab
    // have to be current.
    ui->secondwidgetTabs_2->setCurrentIndex(0);
    QVERIFY(ui->lmbcEnabledBtn->isVisible());
    QVERIFY(ui->lmbcEnabledBtn->isChecked());
    QTest::mouseClick(ui->lmbcEnabledBtn, Qt::LeftButton);
    QVERIFY(ui->lmbcEnabledBtn->isChecked());
    QCOMPARE(ui->lmbcEnabledBtn->text(), QString("LMBC Enabled"));
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 2);
}

QTEST_MAIN(TestProcessorLowMidMainWindow)
#include "tst_processorlowmid_mainwindow.moc"
