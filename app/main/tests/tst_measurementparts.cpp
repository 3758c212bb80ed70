// The measurement viewer's state and stored traces travel with the project
// through Save As, Close Project and Open Project of the real main window,
// and live rows come back on the microphones they were set to.
#include "MainWindowFixture.h"

#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynTraceModel.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "panels/ZynMicrophoneInsert.h"
#include "widgets/ZynDetachableTabWidget.h"

#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Inserts a microphone with the Microphone command and its Insert button.
bool InsertMicrophone(ZynHomePage& window)
{
    // The window is found by its class among the top-level widgets, since the action returns no
    // pointer to it. The result is true only if that window has gone again after the click, and
    // false if none was opened.
    window.GetForm()->actionMicrophone->trigger();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* insert = qobject_cast<ZynMicrophoneInsert*>(widget)) {
            QTest::mouseClick(insert->findChild<QPushButton*>("insertButton"), Qt::LeftButton);
            return !insert->isVisible();
        }
    }
    return false;
}

// The combo box that edits a cell of the viewer's trace table.
QComboBox* CellCombo(ZynMeasurementViewer* viewer, int row, int column)
{
    // The index comes straight from the trace model, so the lookup works only while the view shows
    // that model without a proxy in between. The result is null if the cell holds no widget or one
    // that isn't a combo box.
    QAbstractItemView* table = viewer->GetForm()->tableViewStoreTrace;
    return qobject_cast<QComboBox*>(table->indexWidget(viewer->GetTraceModel()->index(row, column)));
}

// Opens a cell's combo box with a click and clicks the item `text`.
bool Pick(ZynMeasurementViewer* viewer, int row, int column, const QString& text)
{
    QComboBox* combo = CellCombo(viewer, row, column);
    if (!combo)
        return false;
    const int item = combo->findText(text);
    if (item < 0)
        return false;
    // The click opens the list as a user would. The list must be visible before the next step,
    // because an item's position is only meaningful once the list is laid out.
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    if (!list->isVisible())
        return false;
    const QRect rect = list->visualRect(list->model()->index(item, 0));
    // visualRect() is in viewport coordinates, and an item view takes its mouse events on the
    // viewport, so the click has to go there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // The combo box is looked up again because a choice can make the table replace the cell's
    // widget, which would leave the earlier pointer dangling.
    return CellCombo(viewer, row, column) && CellCombo(viewer, row, column)->currentText() == text;
}

} // namespace

class TestMeasurementParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init();
    void cleanup();
    void saveCloseAndOpenKeepViewerData();
    void reopenedLiveRowsShowTheirMicrophones();
    void viewerStateHoldsWhatTheBoxesShow();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    // One folder serves all the tests and is removed with the test object, so each test saves
    // under its own file name.
    QTemporaryDir m_folder;
    // Answers for the file chooser, taken from the front. A test adds one path before each save or
    // open; a leftover path would be handed to the next test, as nothing clears the list.
    QStringList m_chosen;
};

void TestMeasurementParts::init()
{
    StartMainWindowTest(m_messages);
    // Save and open share this handler, so the order of the paths in m_chosen decides which action
    // gets which. Once the list is empty the answer is an empty string.
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) {
        return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
    });
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return -1; });
}

void TestMeasurementParts::cleanup()
{
    // The file handler has captured this object, so it is taken out before the main window test is
    // ended.
    ZynFileChooser::SetHandlerForTesting({});
    ZynChoiceBox::SetHandlerForTesting({});
    EndMainWindowTest(m_messages);
}

void TestMeasurementParts::saveCloseAndOpenKeepViewerData()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project);
    ZynMeasurementViewerXMLParser* parser = ZynMeasurementViewerXMLParser::GetInstance();
    ZynMeasurementTrace trace;
    trace.SetTraceName("Front of house");
    trace.SetMicName("Mic 1");
    // Two points, with X and Y of equal length; the Y values are the ones compared after
    // reopening.
    trace.ResultAmplitude().SetX({ 100.0f, 200.0f });
    trace.ResultAmplitude().SetY({ 94.0f, 95.0f });
    ZynHeadroomTrace spectra;
    spectra.SetSPL_A(93.5);
    // The measurement and its headroom values are stored together under the trace name, by which
    // both are looked up again after reopening.
    QVERIFY(parser->AddTrace(project, &trace, &spectra));
    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    data->GetSettings()->SetFrequencyResponse1("Result Phase");
    data->GetSettings()->SetMicrophoneDelayList({ { "Mic 1", 4.5 } });
    data->GetHeadroom()->SetShowRMSSpectrumMax(true);
    data->SetPan(true);
    // ConfiguredTrace() returns a reference, so the setters below change the project's own row.
    // Row 0 is left alone to show that an untouched row comes back as "Live Trace 1".
    ZynConfiguredTrace& stored = data->ConfiguredTrace(1);
    stored.SetTraceName("Front of house");
    stored.SetFrequencyVisible(true);
    stored.SetTraceColor(QColor(10, 20, 30));
    stored.SetProcessorOffset(-3);

    const QString path = m_folder.filePath("Viewer.tarvek");
    // The path has to be queued before the action runs, because the chooser's handler takes it
    // during the call.
    m_chosen << path;
    window.onActionSaveAsTriggered();
    QVERIFY(QFileInfo(path).isFile());
    QVERIFY(!project->IsModified());
    // From here on the old project pointer may be dangling; it is only compared with the new one
    // below and never followed.
    window.onActionCloseProjectTriggered();
    // Closing may leave either no project or a single one open, so both counts are accepted.
    QVERIFY(ZynProjectManager::GetInstance()->GetProjectCount() <= 1);

    m_chosen << path;
    window.GetForm()->actionOpen_Project->trigger();
    // Loading runs in a thread. The macro keeps processing events for up to 20 seconds until the
    // thread pointer is null; reading the project earlier could show it half loaded.
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    ZynProject* opened = window.GetActiveProject();
    QVERIFY(opened && opened != project);
    // The project takes its name from the file, without folder and extension: "Viewer.tarvek"
    // gives "Viewer".
    QCOMPARE(opened->GetProjectName(), QStringLiteral("Viewer"));
    QCOMPARE(parser->GetStoredTraceList(opened), QVector<QString> { "Front of house" });
    ZynMeasurementViewerData* back = opened->GetMeasurementViewerData();
    QCOMPARE(back->GetSettings()->GetFrequencyResponse1(), QStringLiteral("Result Phase"));
    QCOMPARE(back->GetSettings()->GetMicrophoneDelayList(), (ZynMicrophoneDelays { { "Mic 1", 4.5 } }));
    QVERIFY(back->GetHeadroom()->GetShowRMSSpectrumMax());
    QVERIFY(back->GetPan());
    // value() gives a default entry when the row is missing, so a lost row shows up as a wrong
    // name and not as a crash.
    const ZynConfiguredTrace row = back->GetConfiguredTraces().value(1);
    QCOMPARE(row.GetTraceName(), QStringLiteral("Front of house"));
    QVERIFY(row.GetFrequencyVisible());
    QCOMPARE(row.GetTraceColor(), QColor(10, 20, 30));
    QCOMPARE(row.GetProcessorOffset(), -3);
    QCOMPARE(back->GetConfiguredTraces().value(0).GetTraceName(), QStringLiteral("Live Trace 1"));
    QVERIFY(parser->GetStoredTrace(opened, "Front of house"));
    QCOMPARE(back->GetSettings()->GetTrace("Front of house")->ResultAmplitude().y,
        (QVector<float> { 94.0f, 95.0f }));
    QCOMPARE(back->GetHeadroom()->GetHeadroomTrace("Front of house")->GetSPL_A(), 93.5);
}

void TestMeasurementParts::reopenedLiveRowsShowTheirMicrophones()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // The two insertions yield "Microphone 1" and "Microphone 2", the names that the table's boxes
    // must offer below.
    QVERIFY(InsertMicrophone(window));
    QVERIFY(InsertMicrophone(window));
    // Qt delivers shortcuts only to the active window, so the test waits for activation before it
    // sends Ctrl+4, which opens the viewer.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_4, Qt::ControlModifier);
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    QVERIFY(viewer->isVisible());

    // Row 0 on Microphone 1; row 1 made live, on Microphone 2.
    QVERIFY(Pick(viewer, 0, ZynTraceModel::MicrophoneColumn, "Microphone 1"));
    // Row 0 takes a microphone directly, while row 1 has to become a live trace first, so the
    // order of these picks matters.
    QVERIFY(Pick(viewer, 1, ZynTraceModel::TraceNameColumn, ZynTraceModel::LiveTraceText));
    QVERIFY(Pick(viewer, 1, ZynTraceModel::MicrophoneColumn, "Microphone 2"));

    const QString path = m_folder.filePath("Live rows.tarvek");
    m_chosen << path;
    window.onActionSaveAsTriggered();
    QVERIFY(QFileInfo(path).isFile());
    window.onActionCloseProjectTriggered();
    m_chosen << path;
    window.GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    QCOMPARE(window.GetActiveProject()->GetProjectName(), QStringLiteral("Live rows"));
    // Lets events still queued after the load run, so that the table's cell widgets are up to date
    // before they are read.
    QCoreApplication::processEvents();

    const QStringList microphones = { "Microphone 1", "Microphone 2" };
    for (int row = 0; row < 2; ++row) {
        // The same viewer is read before and after, as it belongs to the window and not to the
        // project. Model and combo box are checked separately, since the model could be right
        // while the box still shows an old choice.
        const QModelIndex cell = viewer->GetTraceModel()->index(row, ZynTraceModel::MicrophoneColumn);
        QCOMPARE(cell.data(Qt::EditRole).toString(), microphones[row]);
        QComboBox* combo = CellCombo(viewer, row, ZynTraceModel::MicrophoneColumn);
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), microphones[row]);
    }
    QCOMPARE(window.GetActiveProject()->GetMicrophonesForPrediction(), microphones);
}

// The viewer-state file keeps what the boxes show and what the axis menus
// offer, so that a reopened project shows the same.
void TestMeasurementParts::viewerStateHoldsWhatTheBoxesShow()
{
    ZynHomePage window;
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    // Whatever the box shows at the start is the expected value. It must not be empty, because an
    // empty text would also match a setting that was never saved.
    const QString analysis = viewer->GetForm()->ifftAnalysisTime->currentText();
    QVERIFY(!analysis.isEmpty());
    const QString path = m_folder.filePath("Boxes.tarvek");
    m_chosen << path;
    window.onActionSaveAsTriggered();
    window.onActionCloseProjectTriggered();
    m_chosen << path;
    window.GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetLoadThread(), 20000);
    QCOMPARE(window.GetActiveProject()->GetProjectName(), QStringLiteral("Boxes"));

    const ZynMeasurementViewerSettings* back
        = window.GetActiveProject()->GetMeasurementViewerData()->GetSettings();
    QCOMPARE(back->GetIfftAnalysisTime(), analysis);
    QCOMPARE(viewer->GetForm()->ifftAnalysisTime->currentText(), analysis);
    // Each plot's span and resolution, as its menus offer them.
    const QMap<int, QList<int>> offered = { { 90, { 30, 20, 15, 12, 10 } }, { 60, { 30, 20, 15, 12, 10 } },
        { 45, { 15, 12, 10, 6 } }, { 30, { 15, 12, 10, 6 } }, { 20, { 10, 6, 3 } }, { 15, { 10, 6, 3 } },
        { 10, { 3, 1 } }, { 6, { 3, 1 } } };
    const QList<QPair<QString, QString>> plots = {
        { back->GetResultYAxisRange(), back->GetResultYAxisResolution() },
        { back->GetRoomProcessorYAxisRange(), back->GetRoomProcessorYAxisResolution() },
        { back->GetPhaseYAxisRange(), back->GetPhaseYAxisResolution() },
        { back->GetIfftYAxisRange(), back->GetIfftYAxisResolution() },
    };
    for (const auto& [span, resolution] : plots) {
        const QString shown = QStringLiteral("span \"%1\", resolution \"%2\"").arg(span, resolution);
        qInfo() << shown;
        // A plot that never showed an amplitude keeps no span.
        if (span.isEmpty() && resolution.isEmpty())
            continue;
        // The span is the number before the first blank, so "60 dB" gives 60, and a resolution of
        // "12" then passes. The resolution is converted whole and must be a bare number, as
        // toInt() gives 0 for anything else.
        const int dB = span.section(' ', 0, 0).toInt();
        QVERIFY2(offered.contains(dB), qPrintable(shown));
        QVERIFY2(offered.value(dB).contains(resolution.toInt()), qPrintable(shown));
    }
}

QTEST_MAIN(TestMeasurementParts)
#include "tst_measurementparts.moc"
