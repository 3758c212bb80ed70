// A column processor inserted and opened in the real main window shows its
// beam page; the beam-line menu command reaches the window's preview.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/tests/ProcessorWindowFixture.h"
#include "model/project/ZynProject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynBeamSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"

#include <QtTest>

// One pass through the main window: a processor is inserted by its handler, picked in the
// inventory table, edited on its beam page, and the menu command is counted.
class TestProcessorBeamsMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void columnProcessorOpensOnItsBeamPage();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorBeamsMainWindow::columnProcessorOpensOnItsBeamPage()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window, MainWindowProject::New);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);
    Ui_ZynProcessorSettings* ui = settings->ui;

    // The window's insert handler is called directly, so no insert dialog opens.
    window.onInsertVESKSignalProcessor(QStringLiteral("VESK 64"), QStringLiteral("Column"));
    ZynDeviceConfigurationSettings* column = project->GetSignalProcessor("Column");
    QVERIFY(column);

    QTableView* table = window.GetForm()->SignalProcessorTable;
    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName("Column");
    QVERIFY(row.isValid());
    // The row number found in the inventory model is used on the table's own model, which relies
    // on both having the same row order.
    const QModelIndex cell = table->model()->index(row.row(), 0);
    // The cell has to be inside the viewport before its rectangle is used, or the click would land
    // outside the widget.
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    QCOMPARE(ui->deviceNameComboBox->currentText(), QString("Column"));
    QCOMPARE(access.device(), column);
    // Index 5 is the beam page, reached by the table click alone.
    QCOMPARE(ui->deviceConfigTabWidget->currentIndex(), 5);

    QTest::mouseClick(ui->topSplitBtn, Qt::LeftButton);
    QCOMPARE(column->GetBeamSettings()->GetBeamControlType(), 1);
    QVERIFY(project->IsModified());

    // The count is taken just before the trigger, so calls made while the window opened do not
    // matter.
    const int calls = access.beamLineVisibilityCalls();
    window.GetForm()->action_Beam_Lines->trigger();
    QCOMPARE(access.beamLineVisibilityCalls(), calls + 1);
}

QTEST_MAIN(TestProcessorBeamsMainWindow)
#include "tst_processorbeams_mainwindow.moc"
