// The processor settings window laid out for the processor picked in the real
// main window, and its all-pass sub-tabs following the Modes menu.
#include "main/tests/MainWindowFixture.h"

#include "common/ZynUISettings.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"

#include <QtTest>

// Takes one real main window through inserting two processors and picking them by mouse in the
// inventory table, and reads the settings window after each pick. The picked processor shows in
// three places that have to agree: the table's selected row, the device combo box and the device
// that ProcessorWindowAccess returns. The last part works without a new pick and switches the mode
// to see sub-tabs go and come back.
class TestProcessorLayoutMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void pickedProcessorIsLaidOut();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorLayoutMainWindow::pickedProcessorIsLaidOut()
{
    // Set before the window is constructed, so the mode is already in place while the window is
    // built and shown.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window, MainWindowProject::New);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    Ui_ZynProcessorSettings* ui = settings->ui;

    emit window.GetProcessorInsert()->insertSignalProcessor(
        QStringLiteral("ALDREN 816"), QStringLiteral("A"));
    emit window.GetProcessorInsert()->insertSignalProcessor(
        QStringLiteral("Marrick 408"), QStringLiteral("B"));
    QCOMPARE(ui->deviceNameComboBox->count(), 2);

    QTableView* table = window.GetForm()->SignalProcessorTable;
    const auto clickRow = [&](const QString& name) {
        const QModelIndex row = window.GetProcessorInventoryModel()->FindByName(name);
        QVERIFY(row.isValid());
        // Only the row number is taken over, because scrollTo and visualRect need an index of the
        // view's own model.
        const QModelIndex cell = table->model()->index(row.row(), 0);
        // Scrolled first, as the rectangle of a cell outside the viewport would send the click to
        // a point that shows no row.
        table->scrollTo(cell);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        QCOMPARE(ui->deviceNameComboBox->currentText(), name);
        QVERIFY(table->selectionModel()->isRowSelected(cell.row(), QModelIndex()));
    };
    clickRow("A");
    QCOMPARE(access.device(), project->GetSignalProcessor("A"));
    // Leaves A on page 2, so that the page 1 found after picking B must come from the pick.
    ui->deviceConfigTabWidget->setCurrentIndex(2);

    clickRow("B");
    QCOMPARE(access.device(), project->GetSignalProcessor("B"));
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 1);
    QCOMPARE(ui->deviceConfigTabWidget->tabText(1), QString("Array Correction"));
    // Indexes count from zero: 8 to 15 are the ninth to sixteenth outputs, which the Marrick 408
    // must not show.
    for (int output = 8; output < 16; ++output) {
        QVERIFY(!access.outputChannelButtons()[std::size_t(output)]->isVisible());
        QVERIFY(ui->deviceTable->isRowHidden(output));
    }
    QCOMPARE(ui->processorNameLabel->text(), QString("Processor Type: Marrick 408"));

    // The ALDREN's product-integration and low-mid all-pass sub-tabs follow the mode.
    clickRow("A");
    QVERIFY(ui->secondwidgetTabs_2->isTabVisible(4));
    // The sub-tab was visible just before, so its absence now is the effect of the mode and not of
    // the pick.
    window.GetModeAction(2)->trigger();
    QVERIFY(!ui->secondwidgetTabs_2->isTabVisible(4));
    QVERIFY(!ui->secondwidgetTabs_2->isTabVisible(5));
    window.GetModeAction(0)->trigger();
    QVERIFY(ui->secondwidgetTabs_2->isTabVisible(4));
    QVERIFY(ui->secondwidgetTabs_2->isTabVisible(5));
}

QTEST_MAIN(TestProcessorLayoutMainWindow)
#include "tst_processorlayout_mainwindow.moc"
