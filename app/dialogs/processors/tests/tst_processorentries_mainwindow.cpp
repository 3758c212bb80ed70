// The processor list of the processor settings window as the real main window
// keeps it: inserting, picking in the inventory, renaming and deleting there,
// the measurement viewer's channel choice and closing the project.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorMainWindowSteps.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorInsert.h"
#include "ui_ZynProcessorSettings.h"

#include <QSignalSpy>
#include <QtTest>

// Drives a real ZynHomePage and checks that the processor list, the project and the inventory stay
// in step. Each test builds its own window and inserts or opens processors through it. It then
// compares the settings window's controls with the model objects the project hands out. The
// message handler is set up in init and given up in cleanup, so a test must read its messages
// before it returns. Indices in the model and the tab widget start at 0, while output names and
// the viewer's channels start at 1.
class TestProcessorEntriesMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    // Qt Test runs this before each test function and cleanup after it, also when a check has
    // failed, so one test's messages do not reach the next.
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void listFollowsTheProject();
    void insertedProcessorOpensOnItsFirstOutput();
    void peltoNoteLeadsToArrayCorrection();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

// Follows one project through its life in a single window. The steps build on each other: the
// rename needs the B inserted before, the deletion needs the renamed B2, and the last checks need
// A as the only entry left.
void TestProcessorEntriesMainWindow::listFollowsTheProject()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window, MainWindowProject::New);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    QComboBox* list = settings->ui->deviceNameComboBox;

    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("A"));
    // Leaves page 0 on purpose. Without this step the later check for index 0 would pass even if
    // the second insert did not reset the page.
    settings->ui->deviceConfigTabWidget->setCurrentIndex(3);
    window.onInsertSignalProcessor(QStringLiteral("Marrick 408"), QStringLiteral("B"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(0), QString("A"));
    QCOMPARE(list->currentText(), QString("B"));
    QCOMPARE(access.device(), project->GetSignalProcessor("B"));
    QCOMPARE(settings->ui->deviceConfigTabWidget->currentIndex(), 0);
    QVERIFY(!settings->centralWidget()->isHidden());

    // A click on A's row of the inventory's processor table.
    QTableView* table = window.GetForm()->SignalProcessorTable;
    const QModelIndex rowA = window.GetProcessorInventoryModel()->FindByName("A");
    QVERIFY(rowA.isValid());
    // Only the row number is carried over. The index is built again from the table's own model
    // because visualRect and scrollTo expect an index of the model the view shows.
    const QModelIndex cellA = table->model()->index(rowA.row(), 0);
    // Scrolls first so that the cell's rectangle lies inside the viewport, where the simulated
    // click has to land.
    table->scrollTo(cellA);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cellA).center());
    QCOMPARE(list->currentText(), QString("A"));
    QCOMPARE(access.device(), project->GetSignalProcessor("A"));

    // An inventory rename of B renames its entry and leaves no old name listed.
    const QString idB = project->GetSignalProcessor("B")->GetIdentifier();
    QVERIFY(window.GetInventoryModel()->RenameItemById(idB, "B2"));
    QVERIFY(project->GetSignalProcessor("B2"));
    QCOMPARE(list->count(), 2);
    // findText matches the whole text by default, so the entry "B2" does not count as a hit for
    // "B".
    QCOMPARE(list->findText("B"), -1);
    QVERIFY(list->findText("B2") >= 0);

    // Deleting B2 from the inventory removes its entry.
    const QModelIndex rowB = window.GetProcessorInventoryModel()->FindByName("B2");
    QVERIFY(rowB.isValid());
    // The deletion takes no argument and works on the table's selection, so the row must be
    // selected first.
    table->selectRow(rowB.row());
    window.DeleteSelectedSignalProcessors();
    QVERIFY(!project->GetSignalProcessor("B2"));
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->currentText(), QString("A"));

    // The viewer's channel 2 clicks the second output channel button.
    QPushButton* second = access.outputChannelButtons()[1];
    QCOMPARE(second->objectName(), QString("outputProcessingChannel2"));
    // The spy has to exist before the signal is emitted. Channel 2 of the viewer corresponds to
    // index 1 in the button array and to the button named with a 2.
    QSignalSpy clicked(second, &QPushButton::clicked);
    emit window.GetMeasurementViewer()->ChannelInView(2);
    QCOMPARE(clicked.count(), 1);

    QCOMPARE(window.CloseProject(false), int(ZynProjectManager::Closed));
    // Closing must empty the list, hide the central widget and drop the device pointer. The
    // project pointer from the start of the test is not used past this point.
    QCOMPARE(list->count(), 0);
    QVERIFY(settings->centralWidget()->isHidden());
    QCOMPARE(access.device(), nullptr);
}

// Output 9 shown for one processor, then Insert > Signal Processor...: the
// new processor's Output Processing page shows its output 1.
void TestProcessorEntriesMainWindow::insertedProcessorOpensOnItsFirstOutput()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    window.OnProjectPreferencesChanged(true);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    Ui_ZynProcessorSettings* ui = settings->ui;
    QVERIFY(OpenProcessorFromInventory(window, QStringLiteral("ALDREN 816 1")));
    QTabBar* pages = ui->deviceConfigTabWidget->tabBar();
    // The page bar is clicked at this point twice, once before and once after the insert, so that
    // the page is opened as a user would do it.
    const QPoint outputPage = pages->tabRect(3).center();
    QTest::mouseClick(pages, Qt::LeftButton, {}, outputPage);
    QTest::mouseClick(ui->outputProcessingChannel9, Qt::LeftButton);
    // Confirms the starting state. If output 9 were not really shown here, the checks for output 1
    // at the end would prove nothing.
    QVERIFY(ui->G_graphLabel_1->text().startsWith(QStringLiteral("Output 9: ")));

    window.GetForm()->actionSignal_Processor->trigger();
    ZynProcessorInsert* insert = window.GetProcessorInsert();
    // Keeps the event loop running until the dialog is visible or the macro's timeout ends the
    // test.
    QTRY_VERIFY(insert->isVisible());
    QTest::mouseClick(insert->ui->insertButton, Qt::LeftButton);
    QCOMPARE(ui->deviceNameComboBox->currentText(), QString("ALDREN 816 2"));
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 0);
    QTest::mouseClick(pages, Qt::LeftButton, {}, outputPage);
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 3);
    // Channel 0 of the output map is the one the window calls "Output 1". Its label is read from
    // the model, so the test does not depend on a default name.
    const ZynOutputChannelSettings* first = window.GetActiveProject()
                                                ->GetSignalProcessor("ALDREN 816 2")
                                                ->GetOutputMap()
                                                ->FindChannel(0)
                                                ->GetSettings();
    QCOMPARE(ui->G_graphLabel_1->text(), QStringLiteral("Output 1: ") + first->GetLabel());
    QCOMPARE(ui->channelName_LineEdit->text(), first->GetLabel());
    QVERIFY(ui->outputProcessingChannel1->isChecked());
    QVERIFY(!ui->outputProcessingChannel9->isChecked());
    QCOMPARE(settings->GetShownOutput(), 0);
    // Joins the collected messages into the failure text, so an unexpected one can be read in the
    // test log.
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

// A Marrick output under PELTO mid shaping shows the note on its Clarivex
// page; the note's button leads to the "Array Correction" page.
void TestProcessorEntriesMainWindow::peltoNoteLeadsToArrayCorrection()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    window.onInsertSignalProcessor(QStringLiteral("Marrick 616"), QStringLiteral("M"));
    ZynDeviceConfigurationSettings* device = window.GetActiveProject()->GetSignalProcessor("M");
    QVERIFY(device);
    // Row 0 a PELTO array with mid shaping on, holding output 1, as a
    // project file keeps it.
    ZynProcessorArray* array = device->GetProcessorArray(0);
    // The model is filled before the processor is opened below, so the window has to pick up this
    // state when it loads the device.
    array->SetType(QStringLiteral("PELTO (2-5)"));
    array->SetEnabled(true);
    array->SetCorrectionStatus(true);
    array->SetChannel(0, true);
    device->GetOutputMap()->FindChannel(0)->GetSettings()->SetButtonText(QStringLiteral("PELTO (2-5)"));
    QVERIFY(OpenProcessorFromInventory(window, QStringLiteral("M")));

    Ui_ZynProcessorSettings* ui = window.GetProcessorSettings()->ui;
    QTabBar* pages = ui->deviceConfigTabWidget->tabBar();
    QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(3).center());
    QTest::mouseClick(ui->outputProcessingChannel1, Qt::LeftButton);
    QTabBar* sections = ui->secondwidgetTabs_2->tabBar();
    QTest::mouseClick(sections, Qt::LeftButton, {}, sections->tabRect(2).center());
    // Guards the fixed tab index: if the sections were reordered, this fails instead of the note
    // being checked on a wrong page.
    QCOMPARE(sections->tabText(2), QString("Clarivex"));
    // isVisible is true only when all parents are shown too, so this also proves that the page
    // holding the button is open.
    QVERIFY(ui->PELTO_ClarivexIndicationBtn->isVisible());
    QCOMPARE(ui->PELTO_ClarivexIndicationBtn->text(), QString("PELTO (2-5)"));

    QTest::mouseClick(ui->PELTO_ClarivexIndicationBtn, Qt::LeftButton);
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 1);
    QCOMPARE(pages->tabText(1), QString("Array Correction"));
    QVERIFY(ui->deviceConfigTabWidget->currentWidget()->isVisible());
}

QTEST_MAIN(TestProcessorEntriesMainWindow)
#include "tst_processorentries_mainwindow.moc"
