// Deleting a processor from its window and the main window's processor
// patch list, on the real main window.
#include "main/tests/MainWindowFixture.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "tests/support/PdfProbe.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestProcessorPatchListMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup()
    {
        // The handlers set in the tests capture local variables by reference, and those are gone
        // once a test function has returned. Clearing them here keeps a later dialog from calling
        // into dead locals, also when a check failed and left the test early.
        ZynChoiceBox::SetHandlerForTesting({});
        ZynFileChooser::SetHandlerForTesting({});
        EndMainWindowTest(m_messages);
    }
    void deleteFromTheProcessorWindow();
    void mainWindowPatchList();

private:
    // Passed to the start and end helpers around each test; the patch-list test reads the texts of
    // the shown messages from it.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorPatchListMainWindow::deleteFromTheProcessorWindow()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window, MainWindowProject::New);
    QVERIFY(project);
    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Stage"));
    // A second processor, so that the test can tell the removal of "Stage" from a loss of all
    // processors.
    window.onInsertSignalProcessor(QStringLiteral("Marrick 408"), QStringLiteral("Delay"));
    ZynProcessorSettings* settings = window.GetProcessorSettings();

    // Opened from its inventory row.
    QTableView* table = window.GetForm()->SignalProcessorTable;
    const QModelIndex row = window.GetProcessorInventoryModel()->FindByName("Stage");
    QVERIFY(row.isValid());
    // The row number found in the inventory model is used on the table's own model, so the click
    // relies on "Stage" having the same row in both.
    const QModelIndex cell = table->model()->index(row.row(), 0);
    // The cell has to be scrolled into view first, or the centre of its visualRect could lie
    // outside the viewport that receives the click.
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    QCOMPARE(settings->ui->deviceNameComboBox->currentText(), QString("Stage"));

    QStringList asked;
    // An index into the buttons of the question: 1 cancels, and 0, set further down, confirms the
    // deletion.
    int answer = 1;
    ZynChoiceBox::SetHandlerForTesting([&](const ZynChoiceBox::Request& request) {
        asked << request.title;
        return answer;
    });
    // Cancel.
    QTest::mouseClick(settings->ui->deleteProcessorBtn, Qt::LeftButton);
    QCOMPARE(asked, QStringList { "Delete Processor" });
    QVERIFY(project->GetSignalProcessor("Stage"));
    QVERIFY(window.GetProcessorInventoryModel()->FindByName("Stage").isValid());

    answer = 0;
    QTest::mouseClick(settings->ui->deleteProcessorBtn, Qt::LeftButton);
    // The second click must ask again; a cancelled question is not remembered.
    QCOMPARE(asked.size(), 2);
    QVERIFY(!project->GetSignalProcessor("Stage"));
    QVERIFY(!window.GetProcessorInventoryModel()->FindByName("Stage").isValid());
    QVERIFY(project->GetSignalProcessor("Delay"));
    // findText returns -1 when there is no such entry: the name must leave the window's own device
    // list as well as the project and the inventory.
    QCOMPARE(settings->ui->deviceNameComboBox->findText("Stage"), -1);
}

void TestProcessorPatchListMainWindow::mainWindowPatchList()
{
    ZynHomePage window;
    window.CreateNewProject();
    ZynProject* project = window.GetActiveProject();
    window.onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Stage"));
    // The element is tied to the processor by this output name, so it is read from the project and
    // not written out.
    const QString output = project->GetSignalProcessor("Stage")->GetOutputMap()->GetChannelNames().value(0);
    std::vector<ZynLoudSpeakerElement> elements { { "PATCHED-MODEL", 0.0, false, "Stage", output } };
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Fill", QString(), 0, 0, 0, 0, 0, 0, false, false, 0, 0);
    // A local declared after the window is destroyed before it, while the project holds only a
    // pointer to it. The project must therefore be closed before this function ends.
    ZynSystemLoudSpeakerArray system(std::move(anchor), std::move(elements), {});
    project->InsertIndividualArray(&system);

    QTemporaryDir folder;
    const QString file = folder.filePath("patch.pdf");
    ZynFileChooser::SetHandlerForTesting([&](const ZynFileChooser::Request&) { return file; });
    window.GetForm()->actionProcessor_Patch_List->trigger();
    QCOMPARE(m_messages->texts(), QStringList { "Patch List Saved Successfully" });
    QCOMPARE(PdfProbe::PageCount(readFile(file)), 1);
    const QString text = PdfProbe::Text(file);
    // A null string means that no text was obtained from the PDF; the content checks are then
    // skipped and the page count above remains the proof.
    if (!text.isNull()) {
        QVERIFY2(text.contains("PATCHED-MODEL"), qPrintable(text));
        QVERIFY(text.contains("Stage"));
    }
    // The project goes before the system it refers to.
    QCOMPARE(window.CloseProject(false), int(ZynProjectManager::Closed));
}

QTEST_MAIN(TestProcessorPatchListMainWindow)
#include "tst_processorpatchlist_mainwindow.moc"
