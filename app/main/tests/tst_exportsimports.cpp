// The main window's File menu exports (with fake writers, and through the
// program's writers), the patch-list PDF, the imports and the screenshot
// commands, driven through the menu actions with a scripted file chooser.
#include "dialogs/import/ZynImportGraphics.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "io/exchange/dxf/ZynDxfExport.h"
#include "io/exchange/dxf/tests/DxfTestFiles.h"
#include "io/exchange/older/tests/OlderTestFiles.h"
#include "io/exchange/reports/tests/XlsxTestReader.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynDXFExportDialog.h"
#include "main/ZynExportWriters.h"
#include "main/ZynFileChooser.h"
#include "main/ZynPdfPages.h"
#include "main/ZynScreenShotPreview.h"
#include "main/tests/MainWindowFixture.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryModel.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/PdfProbe.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QStandardPaths>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCommand.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Records the writer calls; the results are set by the test.
struct WriterLog
{
    // Entries stand in call order as "kind:file", such as "dxf:/tmp/x/view.dxf". A trace entry
    // carries the trace name between the two, and a page entry names the processor because that
    // call is given no file.
    QStringList calls;
    QStringList loudspeakers;
    QStringList processors;
    // The -1 here and in dxfMeshes means that the writer was not called, which keeps that case
    // apart from a call with an empty list.
    int splRows = -1;
    int dxfMeshes = -1;
    ZynDxfExportOptions dxfOptions;
    // Zero stands for success in the int results. The failure test sets 1 and 21 and expects the
    // same kind of error message for both.
    int inventoryResult = 0;
    int microphoneResult = 0;
    bool positionsResult = true;
    int liveTraceResult = 0;
    // The HTML handed back for a processor's page. patchListPages() replaces it with a long table
    // to force a break between sheets.
    QString patchPage = QStringLiteral("<h1>Patch</h1>");
};

// Creates no file itself, so a file found after a test with these writers comes from elsewhere in
// the program. The window takes ownership of the object, while the log stays with the test and can
// be read after the call.
class FakeWriters : public ZynExportWriters
{
public:
    explicit FakeWriters(WriterLog& log)
        : m_log(log)
    { }
    int ExportInventoryToExcel(ZynProject*, const QString& file, const QStringList& loudspeakers,
        const QStringList& processors) override
    {
        // The entry is appended, but the two lists are overwritten, so they describe the latest
        // inventory call.
        m_log.calls << "inventory:" + file;
        m_log.loudspeakers = loudspeakers;
        m_log.processors = processors;
        return m_log.inventoryResult;
    }
    int ExportMicrophoneDataToExcel(ZynProject*, const QString& file, const QStringList&) override
    {
        m_log.calls << "microphones:" + file;
        return m_log.microphoneResult;
    }
    bool ExportLoudspeakerPositionsCsv(ZynProject*, const QString& file) override
    {
        m_log.calls << "positions:" + file;
        return m_log.positionsResult;
    }
    bool ExportPredictionPlaneSplReport(
        ZynProject*, const QString& file, const QVector<QVector4D>& rows) override
    {
        // The row count alone is kept. The row limit test passes more than a million rows, and a
        // copy of them would serve no check.
        m_log.calls << "spl:" + file;
        m_log.splRows = rows.size();
        return true;
    }
    bool WriteLoudspeakerDxf(const QString& file, const QList<vtkSmartPointer<vtkPolyData>>& meshes,
        const ZynDxfExportOptions& options) override
    {
        m_log.calls << "dxf:" + file;
        m_log.dxfMeshes = meshes.size();
        // A copy of the options, because the caller's object need not outlive the call.
        m_log.dxfOptions = options;
        return true;
    }
    int ExportLiveTraceToText(const QString& file, const QString& trace, QString*) override
    {
        // The trailing QString pointer is left untouched, so the result code is the single thing
        // the command learns from this fake.
        m_log.calls << "trace:" + trace + ":" + file;
        return m_log.liveTraceResult;
    }
    QString BuildPatchListPage(ZynProject*, const QString& processor) override
    {
        // No file name goes into this entry. exportsProposeExistingFolders() relies on that when
        // it filters the calls by file: building a page is allowed there, writing to the refused
        // file is not.
        m_log.calls << "page:" + processor;
        return m_log.patchPage;
    }

private:
    // A reference, so the log has to outlive the window that owns this object. init() resets the
    // log by assignment, which leaves its address unchanged.
    WriterLog& m_log;
};

// Counts the pressure-map clearings; the views stay the window's.
class CountingCanvas : public ZynCanvasWindows
{
public:
    // Puts itself in place of the shared canvas instance for as long as it lives. Declare it after
    // the window, so that it goes first and the instance is reset while the window still exists.
    explicit CountingCanvas(ZynCanvasManager* real)
        : m_real(real)
    {
        SetInstanceForTesting(this);
    }
    ~CountingCanvas() override { SetInstanceForTesting(nullptr); }
    // Views are still looked up in the real manager, so code that needs a view gets a working one
    // while drawing and scene updates through this object do nothing.
    ZynModelSpaceView* GetView(int index) override { return ZynCanvasWindows::ViewOf(m_real, index); }
    void RenderViews() override { }
    void UpdateScene(bool, bool, bool) override { }
    // The argument is ignored, so every request to clear counts, whichever variant it is.
    void ClearPressureMap(bool) override { ++clears; }
    int clears = 0;

private:
    ZynCanvasManager* m_real;
};

// A prediction record with `count` surface points carrying levels.
std::unique_ptr<ZynSplPredictionData> predictionWithPoints(int count)
{
    // The points lie on the x axis at 0, 1, 2 and so on, all in one surface result and all at
    // level 90. The number of report rows therefore depends on `count` alone.
    auto data = std::make_unique<ZynSplPredictionData>();
    auto points = vtkSmartPointer<vtkPoints>::New();
    auto levels = vtkSmartPointer<vtkDoubleArray>::New();
    for (int i = 0; i < count; ++i) {
        points->InsertNextPoint(i, 0, 0);
        // One level is added per point in the same loop, because VTK matches point scalars to
        // points by index. Arrays of different lengths would leave points without a level.
        levels->InsertNextValue(90.0);
    }
    auto result = std::make_unique<ZynSplSurfaceResult>();
    result->polyData = vtkSmartPointer<vtkPolyData>::New();
    result->polyData->SetPoints(points);
    result->polyData->GetPointData()->SetScalars(levels);
    data->AddSurfaceResult(std::move(result));
    return data;
}

// The page objects of a PDF file (the page-tree nodes not counted).
int pdfPageCount(const QByteArray& pdf)
{
    return PdfProbe::PageCount(pdf);
}

// Runs `act` on the modal widget once a dialog's own loop runs.
void whenModal(std::function<void(QWidget*)> act)
{
    // The timer is queued before the dialog opens and fires inside the dialog's own event loop.
    // Call this before the trigger() that opens the dialog, because that call returns only after
    // the dialog has closed. QTRY_VERIFY keeps processing events for a while in case the dialog is
    // not up yet.
    QTimer::singleShot(0, qApp, [act] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        act(QApplication::activeModalWidget());
    });
}

// Accepts the DXF options with the slider at `position`.
void acceptDxfOptions(int position)
{
    // The position is captured by value because the function has returned long before the action
    // runs.
    whenModal([position](QWidget* modal) {
        auto* dialog = qobject_cast<ZynDXFExportDialog*>(modal);
        QVERIFY(dialog);
        // The slider has to move before accept(), which ends the dialog. The tests use position
        // 10, which gives a target reduction of 0.85, and position 0 for the unreduced drawing.
        dialog->findChild<QSlider*>("reductionFactorSlider")->setValue(position);
        dialog->accept();
    });
}

// Two individual loudspeakers of a generated box product on the current
// layer, apart from each other and in no group.
void addTwoLoudspeakers(ZynProject* project)
{
    // The product name "Solo Box" appears again in the array's element and in the AddLoudSpeaker()
    // call, and the three have to agree.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    // Wide limits, so that the positions used below, x -4 and 4 at height 3, lie well inside the
    // model view's axes.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const std::string layer = project->GetLayerManager()->GetCurrentLayer()->GetName();
    // Writing out the type of the first pair is enough: it fixes the element type of the list, and
    // the second pair converts to it.
    for (const auto& [name, x] : { std::pair<const char*, double> { "Left", -4.0 }, { "Right", 4.0 } }) {
        std::vector<ZynLoudSpeakerElement> elements { { "Solo Box", 0.0, false, QString(), QString() } };
        auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(
            std::make_unique<ZynSystemLoudSpeakerAnchor>(
                name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
            nullptr, std::move(elements), QMap<QString, int>());
        // The array goes into the project under its name before AddLoudSpeaker() is called with
        // that same name. The check on GetSystemObject() afterwards confirms that the array and
        // the new loudspeaker were joined.
        project->InsertIndividualArray(array.get());
        const double position[3] = { x, 0.0, 3.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
        bool addToLayer = true;
        QVERIFY(project->AddLoudSpeaker(position, rotation, { "Solo Box" }, { 0.0 }, layer, true, name, false,
            { true }, 0, 0, 0, {}, false, 0, 4, false, addToLayer, false, false));
        QVERIFY(array->GetSystemObject());
        // The unique_ptr lets go here, after the checks, so the array stays alive when the loop
        // iteration ends. The element positions are updated last because they need the system
        // object to exist.
        array.release()->GetSystemObject()->UpdateElementPositions();
    }
}

// The folder a file dialog opens at: the proposal itself, or the folder of
// the file it proposes.
QString ProposedFolder(const QString& proposal)
{
    // For "/data/out/Trace.txt" this gives "/data/out", and an existing folder is returned as it
    // is. A folder that does not exist is taken for a file name, so its parent is returned.
    return QFileInfo(proposal).isDir() ? proposal : QFileInfo(proposal).absolutePath();
}

// The full text users see. Tests compare it whole, so a change of wording in the program has to be
// made here as well.
QString MissingFolderText(const QString& folder)
{
    return QStringLiteral("The folder %1 does not exist. Please choose an existing folder.").arg(folder);
}

using ExportCommand = std::function<void(ZynHomePage&)>;

// Lists the entries in display order. Disabled entries are included, since itemText() does not
// look at whether an entry can be chosen.
QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

} // namespace

// Lets a std::function travel through a QVariant, which is how QtTest stores the columns of a data
// table. The macro specialises a Qt template and therefore has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(ExportCommand)

class TestExportsImports : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs the private slots in the order of declaration. initTestCase() runs once, init()
    // and cleanup() run around each test and each data row, and a slot ending in _data supplies
    // the rows of the test it is named after.
    void initTestCase();
    void init();
    void cleanup();
    void workbookExportsNeedRows();
    void writerFailuresAreReported();
    void splReportRowLimit();
    void dxfExportNeedsVisibleLoudspeakers();
    void dxfExportPassesTheReduction();
    void programWritersWriteTheFiles();
    void patchListTextFitsTheSheet();
    void patchListPages();
    void patchListKeepsTheOldFile();
    void drawingImportAsksAfterTheChoice();
    void dxfImportThroughTheDialog();
    void venueInMillimetresThroughTheDialog();
    void geometryImportChecksTheKind();
    void modelViewScreenshot();
    void fourViewportsWithoutOverlay();
    void measurementViewScreenshot();
    void resizesKeepOneLegendObserver();
    void exportOverlayAndSidePanels();
    void exportsProposeExistingFolders_data();
    void exportsProposeExistingFolders();
    void screenshotsProposeExistingFolders_data();
    void screenshotsProposeExistingFolders();

private:
    // The chooser answers `answer` and records the requests.
    void answerChooser(const QString& answer);
    // The messages of one kind, in the order they were shown. Texts pile up until a test clears
    // m_messages->messages, so a comparison with a full list also proves that nothing else of that
    // kind appeared.
    QStringList texts(ZynMessageType type) const { return MessageTexts(*m_messages, type); }

    // Also holds the scripted replies: a test assigns `answers` before it triggers a command that
    // asks a question.
    std::unique_ptr<FakeMessageHandler> m_messages;
    // One entry for each time the chooser was opened, so an index is the number of the opening and
    // an empty list proves that the user was not asked.
    QList<ZynFileChooser::Request> m_requests;
    WriterLog m_writers;
    // Shared by all tests of a run, so files stay from one test to the next. patchListPages()
    // expects its PDF to be the only file in here: tests declared before it must leave no files
    // behind, and the imports that store drawings here come later. The subfolder "missing" must
    // not be created by any test.
    QTemporaryDir m_folder;
};

void TestExportsImports::initTestCase()
{
    StartMainWindowTestLog();
}

void TestExportsImports::init()
{
    StartMainWindowTest(m_messages);
    // Every window removes the private temporary folder when it goes.
    const QString temp = ZynUISettings::GetInstance()->getAppTempDir();
    // The folder has to exist before the next window is built, since the previous window took it
    // away.
    QDir().mkpath(temp);
    // Access for the owner alone, set explicitly because mkpath() leaves the permissions to the
    // process's umask.
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_requests.clear();
    m_writers = WriterLog();
}

void TestExportsImports::cleanup()
{
    // These hooks and the application mode are static or shared, so they would outlast the window.
    // QtTest calls cleanup() after a failed test too, which keeps one failure from changing the
    // tests that follow.
    ZynFileChooser::SetHandlerForTesting({});
    ZynHomePage::SetDrawingBoundsProvider(nullptr);
    // The tests that need the vector formats or four viewports switch to DEVELOPMENT, and this
    // puts the mode back.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
    EndMainWindowTest(m_messages);
}

void TestExportsImports::answerChooser(const QString& answer)
{
    // The answer is copied into the handler and given for each request until the next call
    // replaces it. An empty answer plays the user who cancels.
    ZynFileChooser::SetHandlerForTesting([this, answer](const ZynFileChooser::Request& request) {
        m_requests << request;
        return answer;
    });
}

void TestExportsImports::workbookExportsNeedRows()
{
    ZynHomePage window;
    // Ownership moves to the window, so a test that wants different results changes m_writers
    // instead of the writer object.
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    Ui_ZynHomePage* ui = window.GetForm();
    const QString file = m_folder.filePath("inventory.xlsx");
    answerChooser(file);

    // The inventory is still empty. Each command gives its own warning, and the chooser stays shut
    // because the check for rows comes first.
    ui->actionInventory_to_Excel->trigger();
    ui->actionMic_Data_to_Excel->trigger();
    QCOMPARE(texts(ZYN_MESSAGE_WARNING),
        QStringList({ "No objects available to export", "No objects available to export" }));
    QVERIFY(m_requests.isEmpty());
    QVERIFY(m_writers.calls.isEmpty());

    // Processors only: an empty loudspeaker list.
    QVERIFY(
        window.GetInventoryModel()->AddItem("Amp", "amp-id", ZYN_INVENTORY_PROCESSOR, true, "ALDREN 816"));
    // The same action as before, now with one row in the inventory. It gets past the check and
    // reaches the chooser and the writer.
    ui->actionInventory_to_Excel->trigger();
    QCOMPARE(m_requests.size(), 1);
    QCOMPARE(m_requests[0].caption, QString("Export Options"));
    QCOMPARE(m_requests[0].filter, QString("Excel files (*.xlsx)"));
    QCOMPARE(m_requests[0].mode, ZynFileChooser::Mode::Save);
    QCOMPARE(m_writers.calls, QStringList { "inventory:" + file });
    QVERIFY(m_writers.loudspeakers.isEmpty());
    QCOMPARE(m_writers.processors, QStringList { "Amp" });
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Inventory export complete" });
    // The command remembers the folder of the chosen file, not the file, as the starting point for
    // the next export.
    QCOMPARE(window.GetFileDialogFolder(ZynHomePage::ExportFolder), m_folder.path());

    // Cancelled: nothing written, the folder moves to that of the empty name.
    answerChooser(QString());
    ui->actionInventory_to_Excel->trigger();
    QCOMPARE(m_writers.calls.size(), 1);
    // The expected value is taken from QFileInfo instead of being spelled out, so the test does
    // not depend on what Qt returns for an empty name.
    QCOMPARE(window.GetFileDialogFolder(ZynHomePage::ExportFolder), QFileInfo(QString()).path());
}

void TestExportsImports::writerFailuresAreReported()
{
    ZynHomePage window;
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    Ui_ZynHomePage* ui = window.GetForm();
    // The items get the two workbook commands past their check for rows. Without them the commands
    // would stop at a warning and the failing writers would not be reached.
    QVERIFY(window.GetInventoryModel()->AddItem("Mic", "mic-id", ZYN_INVENTORY_MICROPHONE, true));
    QVERIFY(window.GetInventoryModel()->AddItem("Fly", "fly-id", ZYN_INVENTORY_FLOWN_ARRAY, true));
    answerChooser(m_folder.filePath("out"));
    // Both styles of failure are covered: non-zero codes for the workbooks and false for the
    // positions.
    m_writers.inventoryResult = 1;
    m_writers.microphoneResult = 21;
    m_writers.positionsResult = false;
    ui->actionInventory_to_Excel->trigger();
    ui->actionMic_Data_to_Excel->trigger();
    ui->actionLoudspeaker_Positions->trigger();
    QCOMPARE(texts(ZYN_MESSAGE_ERROR),
        QStringList(
            { "Inventory export failed", "Mic Data export failed", "Loudspeaker positions export failed" }));
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    // The third request belongs to the positions export. Its `folder` field holds a complete file
    // path, so the chooser opens with a name already filled in.
    QCOMPARE(m_requests[2].folder,
        window.GetFileDialogFolder(ZynHomePage::ExportFolder) + "/LoudspeakerPositions.csv");
    QCOMPARE(m_requests[2].filter, QString("CSV files (*.csv)"));

    // A live trace from the viewer's table: an unknown trace is an error.
    m_messages->messages.clear();
    // The signal is handled within the emit, so the result can be changed between the two calls:
    // "Live 1" fails and "Live 2" succeeds.
    m_writers.liveTraceResult = 1;
    emit window.GetMeasurementViewer()->exportTrace("Live 1");
    m_writers.liveTraceResult = 0;
    emit window.GetMeasurementViewer()->exportTrace("Live 2");
    QCOMPARE(m_requests[3].folder, window.GetFileDialogFolder(ZynHomePage::ExportFolder) + "/Trace.txt");
    QCOMPARE(m_requests[3].filter, QString("Text files (*.txt)"));
    // The first three calls are the inventory, microphone and positions exports from above, so
    // mid(3) leaves the two traces.
    QCOMPARE(m_writers.calls.mid(3),
        QStringList(
            { "trace:Live 1:" + m_folder.filePath("out"), "trace:Live 2:" + m_folder.filePath("out") }));
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "Live Trace Not Found" });
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Live Trace Exported Successfully" });
    // The menu entry only points to the viewer's table.
    ui->actionLiveMeasurement_To_ASCII->trigger();
    // Three exports and two traces make five. The menu entry has added no call.
    QCOMPARE(m_writers.calls.size(), 5);
    QVERIFY(texts(ZYN_MESSAGE_INFORMATION).value(0).startsWith("As Tarvek 3D can display multiple Live"));

    // Into a missing folder: the folder's own message, no file.
    m_messages->messages.clear();
    // With the fake gone, its positionsResult of false cannot be the source of the error expected
    // below.
    window.SetExportWritersForTesting(nullptr);
    const QString missing = m_folder.filePath("missing/positions.csv");
    answerChooser(missing);
    ui->actionLoudspeaker_Positions->trigger();
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { MissingFolderText(m_folder.filePath("missing")) });
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    QVERIFY(!QFileInfo::exists(missing));
}

void TestExportsImports::splReportRowLimit()
{
    ZynHomePage window;
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    ZynProject* project = window.GetActiveProject();
    answerChooser(m_folder.filePath("spl.xlsx"));

    // An .xlsx sheet's 1,048,576 rows: the header and one row a point.
    project->SetPredictionData(predictionWithPoints(1048575));
    window.onActionPredictionPlainDataReportTriggered();
    // 1,048,575 points and the header make 1,048,576 rows, which fills the sheet exactly, so the
    // report is still written.
    QCOMPARE(m_writers.splRows, 1048575);
    QCOMPARE(m_requests[0].folder, QString());

    // A fresh log, so that the call recorded by the first report cannot be mistaken for one from
    // the second.
    m_writers = WriterLog();
    // One point more makes 1,048,577 rows with the header, one too many. The report is refused as
    // a whole and not cut short.
    project->SetPredictionData(predictionWithPoints(1048576));
    window.onActionPredictionPlainDataReportTriggered();
    QVERIFY(m_writers.calls.isEmpty());
    QCOMPARE(texts(ZYN_MESSAGE_WARNING),
        QStringList { "Prediction Plane SPL Report is not saved as maximum number of row exceeds." });
}

void TestExportsImports::dxfExportNeedsVisibleLoudspeakers()
{
    // No loudspeaker in a visible layer: a warning and no options dialog.
    ZynHomePage window;
    // No action is queued for a dialog here. If the options opened, nothing would close them and
    // this call would not return.
    window.GetForm()->actionLoud_Speaker_To_DXF->trigger();
    QCOMPARE(
        texts(ZYN_MESSAGE_WARNING), QStringList { "There is no loudspeaker in visible layer to export" });
    QVERIFY(!QApplication::activeModalWidget());
}

void TestExportsImports::dxfExportPassesTheReduction()
{
    ZynHomePage window;
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    // Gives the command something visible to export. Each loudspeaker is a system of its own,
    // hence the two meshes expected below.
    addTwoLoudspeakers(window.GetActiveProject());
    const QString file = m_folder.filePath("view.dxf");
    answerChooser(file);

    // The slider's top position: the strongest reduction, one mesh a system.
    acceptDxfOptions(10);
    window.GetForm()->actionLoud_Speaker_To_DXF->trigger();
    QCOMPARE(m_writers.calls, QStringList { "dxf:" + file });
    QCOMPARE(m_writers.dxfMeshes, 2);
    QVERIFY(m_writers.dxfOptions.decimate);
    // The reduction is derived from the slider position as a floating-point number, so it is
    // compared with a tolerance.
    TARVEK_COMPARE_NEAR(m_writers.dxfOptions.targetReduction, 0.85, 1e-12);
    QCOMPARE(m_requests[0].filter, QString("DXF files (*.dxf)"));
    // The writer reports the outcome; the command adds nothing.
    QVERIFY(m_messages->messages.empty());

    // Rejected options: no file chooser, nothing written.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    window.GetForm()->actionLoud_Speaker_To_DXF->trigger();
    // Both counts still stand at the value from the first export, which shows that the command
    // ended with the options dialog.
    QCOMPARE(m_writers.calls.size(), 1);
    QCOMPARE(m_requests.size(), 1);
}

void TestExportsImports::programWritersWriteTheFiles()
{
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();
    // A folder of its own, because the real writers leave files behind and m_folder has to stay
    // empty for patchListPages().
    QTemporaryDir folder;

    // The inventory workbook: an ".xls" answer is saved as ".xlsx".
    QVERIFY(window.GetActiveProject()->AddSignalProcessor("ALDREN 816", "Amp"));
    // This window has no fake writers set, so the inventory row ends up in a real workbook that
    // can be read back.
    window.GetInventoryModel()->AddItem("Amp", "amp-id", ZYN_INVENTORY_PROCESSOR, true, "ALDREN 816");
    answerChooser(folder.filePath("inv.xls"));
    ui->actionInventory_to_Excel->trigger();
    const XlsxBook book = XlsxTestReader::Read(folder.filePath("inv.xlsx"));
    QVERIFY(book.ok);
    // Cells are addressed by row and column: row 0 is the heading and row 1 the first item.
    QCOMPARE(book.sheets.value(0).Cell(0, 0), QString("Signal Processor"));
    QCOMPARE(book.sheets.value(0).Cell(1, 0), QString("Amp"));
    QVERIFY(!QFileInfo::exists(folder.filePath("inv.xls")));
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Inventory export complete" });

    // The DXF drawing of two ungrouped systems, unreduced; one message, the writer's.
    addTwoLoudspeakers(window.GetActiveProject());
    // Cleared because the checks below count messages of every kind, and the inventory export has
    // already added one.
    m_messages->messages.clear();
    const QString drawing = folder.filePath("view.dxf");
    answerChooser(drawing);
    acceptDxfOptions(0);
    ui->actionLoud_Speaker_To_DXF->trigger();
    const QByteArray text = readFile(drawing);
    QVERIFY(text.startsWith(QByteArray::fromStdString(ZynDxfExport::FileStartText())));
    // Both loudspeakers have to share one ENTITIES section. A second section would mean that the
    // file was put together once per mesh.
    QCOMPARE(text.count("0\nSECTION\n2\nENTITIES\n"), 1);
    // A box has six sides, so two boxes need at least 12 faces. The comparison is a lower bound
    // because a side may be split into several faces.
    QVERIFY(text.count("3DFACE") >= 2 * 6);
    // The drawing has to be closed properly. The text ends directly after EOF, without a line
    // break.
    QVERIFY(text.endsWith("0\nENDSEC\n0\nEOF"));
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Loudspeaker Data exported Successfully" });

    // Into a missing folder: that folder's message alone.
    m_messages->messages.clear();
    answerChooser(folder.filePath("missing/view.dxf"));
    acceptDxfOptions(0);
    ui->actionLoud_Speaker_To_DXF->trigger();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { MissingFolderText(folder.filePath("missing")) });
}

void TestExportsImports::patchListTextFitsTheSheet()
{
    // Each sheet shows one text area's height of the document from the
    // text offset on: the area has to end 10 px above the sheet's edge.
    const QPointF offset = ZynPdfPages::TextOffset();
    // A portrait sheet, the same sheet turned to landscape, and a small one, to show that the
    // margins do not depend on size or orientation.
    for (const QRect& paint : { QRect(0, 0, 794, 1123), QRect(0, 0, 1123, 794), QRect(0, 0, 400, 300) }) {
        const QRectF area = ZynPdfPages::TextArea(paint);
        // For the sheet 1123 px high, the offset and the area's height add up to 1113. A taller
        // area would run past the edge and text would be lost at the break, a shorter one would
        // repeat lines on the next sheet.
        QCOMPARE(offset.y() + area.height(), paint.height() - 10.0);
        QVERIFY(offset.x() + area.width() <= paint.width());
        // The width is the sheet's less 70 px, for example 724 of 794. Together with the check
        // above this means that the left offset may be 70 px at most.
        QCOMPARE(area.width(), paint.width() - 70.0);
    }
}

void TestExportsImports::patchListPages()
{
    ZynHomePage window;
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project->AddSignalProcessor("ALDREN 816", "Amp A"));
    const QString file = m_folder.filePath("patch.pdf");
    answerChooser(file);

    window.GetForm()->actionProcessor_Patch_List->trigger();
    QCOMPARE(m_requests[0].caption, QString("Export Processor Patch List As"));
    QCOMPARE(m_requests[0].filter, QString("PDF files (*.pdf)"));
    // The project has one processor, so one page is requested, by the processor's name and not its
    // model.
    QCOMPARE(m_writers.calls, QStringList { "page:Amp A" });
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Patch List Saved Successfully" });
    QCOMPARE(pdfPageCount(readFile(file)), 1);
    // The window remembers the file, and the second export below proposes it again.
    QCOMPARE(window.GetPatchListFile(), file);

    // A page longer than a sheet runs on; the file is replaced.
    QString rows;
    for (int i = 0; i < 300; ++i)
        rows += QStringLiteral("<tr><td>Output 1</td><td>MODEL-%1</td></tr>").arg(i);
    m_writers.patchPage = "<table>" + rows + "</table>";
    // The first export has left the file in place, so the second one asks before replacing it. The
    // answer has to be set before the trigger.
    m_messages->answers = { ZYN_RESPONSE_YES };
    window.GetForm()->actionProcessor_Patch_List->trigger();
    // The proposal is now the full path of the earlier patch list.
    QCOMPARE(m_requests[1].folder, file);
    QCOMPARE(texts(ZYN_MESSAGE_QUESTION),
        QStringList { " File " + file + " already exists. Do you want to overwrite it ?" });
    QVERIFY(pdfPageCount(readFile(file)) > 1);
    // No row is lost at a sheet break.
    const QString text = PdfProbe::Text(file);
    // A null text means that the probe could not extract any, and the row check is then skipped.
    // The page counts are checked either way.
    if (!text.isNull()) {
        // Each row carries its own number, so a missing one can be named. The line break at the
        // end of the pattern keeps "MODEL-1" from being found inside "MODEL-10".
        for (int i = 0; i < 300; ++i)
            QVERIFY2(text.contains(QStringLiteral("MODEL-%1\n").arg(i)), qPrintable(QString::number(i)));
    }
    // The list still holds "Patch List Saved Successfully" from the first export, so the last
    // entry is the one to compare. Replacing a file has a wording of its own.
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS).last(), QString("Patch List Updated Successfully"));
    // Hidden files are listed too, so that a temporary file left by the replacement would show up.
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "patch.pdf" });
}

void TestExportsImports::patchListKeepsTheOldFile()
{
    ZynHomePage window;
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    // A processor gives the patch list a page to print.
    QVERIFY(window.GetActiveProject()->AddSignalProcessor("ALDREN 816", "Amp A"));
    QTemporaryDir folder;
    const QString file = folder.filePath("patch.pdf");
    // Plain bytes that are not a PDF, so a rewrite or a partial write would show in the
    // comparison.
    const QByteArray old("old patch list");
    QVERIFY(writeFile(file, old));
    answerChooser(file);
    QAction* action = window.GetForm()->actionProcessor_Patch_List;

    // Answered No.
    m_messages->answers = { ZYN_RESPONSE_NO };
    action->trigger();
    QCOMPARE(readFile(file), old);
    // The question is the one message: declining is neither an error nor a success.
    QCOMPARE(m_messages->messages.size(), size_t(1));

    // A target that cannot be opened for writing: the warning, nothing printed.
    const QString busy = folder.filePath("busy.pdf");
    // A folder that bears the file's name. The path exists, so the overwrite question is asked,
    // but it cannot be opened as a file. This works for the super-user as well, whom file
    // permissions would not stop.
    QVERIFY(QDir(folder.path()).mkdir("busy.pdf"));
    answerChooser(busy);
    m_messages->answers = { ZYN_RESPONSE_YES };
    action->trigger();
    QCOMPARE(
        texts(ZYN_MESSAGE_WARNING), QStringList { " File " + busy + " is in use. Unable to overwrite it" });
    QVERIFY(QFileInfo(busy).isDir());
    answerChooser(file);

    // Writes that fail part-way (a full disk; here a file-size limit): the
    // error, the old file kept, no temporary file left.
    m_messages->messages.clear();
    m_messages->answers = { ZYN_RESPONSE_YES };
    rlimit previous {};
    // The present limit is read first so that it can be put back. A size limit applies to the
    // whole process, not just to the export.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // 512 bytes is too small for the PDF. Only the soft limit is lowered: the hard limit keeps its
    // value, because an ordinary process could not raise it again afterwards.
    const rlimit small { 512, previous.rlim_max };
    // By default the signal SIGXFSZ ends the process when a write passes the limit. Ignored, it
    // lets the write fail with an error, which is the case to be tested.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The outcome is stored and checked later. QVERIFY returns from the test on failure, which at
    // this point would leave the limit and the signal handler changed for the rest of the run.
    const bool limited = setrlimit(RLIMIT_FSIZE, &small) == 0;
    if (limited)
        action->trigger();
    // The limit and the handler are restored before the first check, and for the same reason no
    // check may be moved above these two lines.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    QVERIFY(limited);
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "Patch List export failed" });
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    QCOMPARE(readFile(file), old);
    // Only the old file may remain, with no half-written PDF beside it, hidden or not.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "patch.pdf" });
    m_messages->messages.clear();

    // Root may write to a folder whatever its permission bits say, so the next case could not fail
    // as intended. Everything above has been checked by now.
    if (geteuid() == 0)
        QSKIP("permissions do not bind the super-user");

    // A print that cannot be made (no file can be created beside the target).
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);
    // The folder has lost its write permission but the file has kept its own. The target can
    // therefore still be opened, and the failure comes from creating the new file beside it: an
    // error instead of the "in use" warning.
    m_messages->answers = { ZYN_RESPONSE_YES };
    action->trigger();
    // Permissions come back before the checks, since a failing check leaves the test and
    // QTemporaryDir could not then remove the folder's contents.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "Patch List export failed" });
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    QCOMPARE(readFile(file), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "patch.pdf" });
}

void TestExportsImports::drawingImportAsksAfterTheChoice()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    // The import dialog is a child of the window and is found by its type. The window owns it, so
    // the test must not delete it.
    auto* dialog = window.findChild<ZynImportGraphics*>();
    QVERIFY(dialog);
    const QString drawing = m_folder.filePath("hall.dxf");
    // The smallest drawing that will do: one LINE on layer 0. Group codes 10, 20 and 30 give its
    // start (1, 2, 0), and 11, 21 and 31 its end (4, 6, 0).
    QVERIFY(writeFile(drawing,
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n11\n4.0\n21\n6.0\n31\n0."
        "0\n0\nENDSEC\n0\nEOF\n"));
    // Supplies the extent in place of the drawing itself. The values are the minimum and maximum
    // of x, y and z in turn and match the line: x 1 to 4, y 2 to 6, z 0. cleanup() removes the
    // provider.
    ZynHomePage::SetDrawingBoundsProvider([](ZynProject*, bool, double bounds[6], bool& ok) {
        const double box[6] = { 1, 4, 2, 6, 0, 0 };
        std::copy(box, box + 6, bounds);
        ok = true;
    });
    // Loaded directly, past the menu and the dialog, so that the project already has a drawing
    // when the import command runs.
    window.LoadDXFFile(drawing, true, false);
    std::string layer;
    QVERIFY(project->GetDXFLayerName(layer));
    m_messages->messages.clear();
    // This file is not created. The test stops at the open dialog, which is checked just for the
    // path it was given.
    const QString next = m_folder.filePath("stage.dxf");
    answerChooser(next);
    Ui_ZynHomePage* ui = window.GetForm();

    // With No the chosen file is dropped: the dialog stays closed and no replacement is noted.
    m_messages->answers = { ZYN_RESPONSE_NO };
    ui->actionImport_Graphics->trigger();
    QCOMPARE(m_requests[0].caption, QString("Import Graphics From"));
    QCOMPARE(m_requests[0].filter, QString("DXF files (*.dxf)"));
    QCOMPARE(texts(ZYN_MESSAGE_QUESTION),
        QStringList { "There is already a dxf file present in this project. Do you "
                      "wish to replace the current dxf file with a new dxf ?" });
    QVERIFY(!dialog->isVisible());
    QVERIFY(!window.IsDrawingReplacePending());

    m_messages->answers = { ZYN_RESPONSE_YES };
    ui->actionImport_Graphics->trigger();
    // Yes does not replace the drawing yet. It sets a flag and opens the dialog.
    QVERIFY(window.IsDrawingReplacePending());
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->GetDrawingPath(), next);
    QVERIFY(!dialog->IsSketchUpMode());
    QCOMPARE(window.GetFileDialogFolder(ZynHomePage::DxfImportFolder), m_folder.path());
    dialog->close();
    // Reset by hand, so that the check after the SketchUp command speaks for that command alone.
    window.SetDrawingReplacePending(false);

    // A SketchUp model next to the drawing: no question.
    m_messages->messages.clear();
    // The project still holds its DXF drawing here, so the absence of a question is down to the
    // kind of file and not to an empty project.
    answerChooser(m_folder.filePath("hall.skp"));
    ui->actionImport_SKP->trigger();
    QVERIFY(m_messages->messages.empty());
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->IsSketchUpMode());
    QVERIFY(!window.IsDrawingReplacePending());
    dialog->close();
}

void TestExportsImports::dxfImportThroughTheDialog()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    auto* dialog = window.findChild<ZynImportGraphics*>();
    QVERIFY(project && dialog);
    const QString drawing = m_folder.filePath("venue.dxf");
    DxfTestFiles::Dxf dxf;
    // Two layers, each declared and then given one line, so that both the layer table and the
    // entities have something to carry through the import.
    dxf.Layer("walls", 1).Line("walls", 0, 0, 4, 0).Layer("seats", 3).Line("seats", 1, 1, 2, 3);
    QVERIFY(writeFile(drawing, dxf.End()));
    answerChooser(drawing);
    window.GetForm()->actionImport_Graphics->trigger();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->IsSketchUpMode());
    auto* units = dialog->findChild<QComboBox*>("distanceUnitValue");
    QVERIFY(units->isEnabled());
    QCOMPARE(units->count(), 5);

    // The unit is left as the dialog proposes it. The check for metres at the end of the test
    // depends on that.
    QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(texts(ZYN_MESSAGE_ERROR).isEmpty());
    std::string layer;
    QVERIFY(project->GetDXFLayerName(layer));
    QVERIFY(QString::fromStdString(layer).endsWith(" (DXF)"));
    ZynDXFModel* model = project->GetDXFModel();
    // WasRead() shows that the model comes from reading the file and is more than a layer name
    // entered in the project.
    QVERIFY(model && model->WasRead());
    const ZynDxfLayerTable* table = model->GetLayerTable();
    QVERIFY(table->count("walls") && table->count("seats"));
    QCOMPARE(project->GetSettings()->dxfUnits, int(ZYN_METERS));
}

// A venue drawing in millimetres (written by ezdxf, with SPLINE, TEXT and
// MTEXT on board): the dialog proposes the unit the drawing names, the hall
// arrives 40 x 25 m, and the message names what was not drawn.
void TestExportsImports::venueInMillimetresThroughTheDialog()
{
    ZynHomePage::SetDrawingBoundsProvider(nullptr);
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    auto* dialog = window.findChild<ZynImportGraphics*>();
    QVERIFY(project && dialog);
    // QFINDTESTDATA looks for the path relative to this source file, among other places, and gives
    // an empty string if there is no such file.
    const QString source = QFINDTESTDATA("../../io/exchange/tests/data/hall_R2018_mm.dxf");
    QVERIFY(!source.isEmpty());
    const QString drawing = m_folder.filePath("hall_R2018_mm.dxf");
    // QFile::copy() does not overwrite, so a copy that is already there would make it fail.
    QFile::remove(drawing);
    QVERIFY(QFile::copy(source, drawing));
    answerChooser(drawing);
    m_messages->messages.clear();
    window.GetForm()->actionImport_Graphics->trigger();
    QVERIFY(dialog->isVisible());
    auto* units = dialog->findChild<QComboBox*>("distanceUnitValue");
    QCOMPARE(units->currentText(), QStringLiteral("Millimeters"));
    auto* fromFile = dialog->findChild<QCheckBox*>("importGraphicsCheckBox");
    // Clicked only when it is off, since a click would otherwise switch it off. The click lands 8
    // px from the left, on the box itself: a wide check box may have empty space at its centre
    // that does not react.
    if (!fromFile->isChecked())
        QTest::mouseClick(fromFile, Qt::LeftButton, {}, QPoint(8, fromFile->height() / 2));
    QVERIFY(fromFile->isChecked());
    QTest::mouseClick(dialog->findChild<QPushButton*>("importButton"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());

    QCOMPARE(project->GetSettings()->dxfUnits, int(ZYN_MILLIMETERS));
    // An import that leaves entities out gives the warning instead of the success message, not in
    // addition to it.
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    // contains() on a string list matches whole entries, so the message has to be exactly this,
    // with the entity kinds in alphabetical order. On failure the actual warnings are printed.
    QVERIFY2(
        texts(ZYN_MESSAGE_WARNING)
            .contains("Imported file hall_R2018_mm.dxf, but these entities of it were not drawn: 1 MTEXT, "
                      "1 SPLINE, 1 TEXT"),
        qPrintable(texts(ZYN_MESSAGE_WARNING).join(" | ")));
    ZynDXFModel* model = project->GetDXFModel();
    QVERIFY(model && model->WasRead() && !model->IsLegacyRules());
    // The shown layers only: the off line at y -5 and the frozen one at y 30
    // do not count; the seats reach y -2 and 26.2.
    double bounds[6];
    QVERIFY(model->GetBounds(bounds));
    // The order is x minimum, x maximum, y minimum, y maximum, and the height is not compared. The
    // values are in metres, so 40,000 drawing units of a millimetre arrive as 40. The tolerance is
    // one centimetre.
    const double expected[4] = { 0, 40, -2, 26.2 };
    for (int i = 0; i < 4; ++i)
        QVERIFY2(std::abs(bounds[i] - expected[i]) < 0.01, qPrintable(QString::number(bounds[i])));
    const ZynDxfLayerTable* table = model->GetLayerTable();
    // Hidden layers stay in the table and are marked as not visible, which is why their lines do
    // not stretch the bounds.
    QVERIFY(table->count("NOT_IN_TABLE") && table->at("NOT_IN_TABLE").visible);
    QVERIFY(table->count("FROZEN") && !table->at("FROZEN").visible);
    QVERIFY(table->count("OFFLAYER") && !table->at("OFFLAYER").visible);
}

void TestExportsImports::geometryImportChecksTheKind()
{
    ZynHomePage window;
    // Declared after the window so that it is destroyed first. It must be in place before the
    // import runs, or clearings would go to the real canvas uncounted.
    CountingCanvas canvas(ZynCanvasManager::GetInstance());
    const QString junk = m_folder.filePath("broken.tarvek");
    // The first four bytes are the signature of a ZIP file, so looking at the start of the file is
    // not enough to reject it.
    QVERIFY(writeFile(junk, "PK\x03\x04 not an archive of this program"));
    // An archive of the older product, recognised as such.
    const QString older = m_folder.filePath("Hall.zip");
    OlderTestFiles::MakeZip(older, { { "Hall.xml", OlderTestFiles::Scenario("<layers/>") } });
    // Makes sure that the archive is really recognised as the older kind. Otherwise the second
    // round would just repeat the first with another unreadable file.
    QCOMPARE(ZynProjectArchive().GetProjectFileType(older), QString("TARVEKXT"));
    for (const QString& archive : { junk, older }) {
        // Both lists are emptied in each round, so that index 0 and the error list belong to the
        // current archive.
        m_requests.clear();
        m_messages->messages.clear();
        answerChooser(archive);
        window.GetForm()->actionImport_Geometries->trigger();
        QCOMPARE(m_requests[0].caption, QString("Import Geometries From"));
        QCOMPARE(m_requests[0].filter, QString("Tarvek3D Project files (*.tarvek)"));
        QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "Invalid Project" });
        // The pressure map must survive a refused import, so the kind has to be checked before
        // anything is cleared.
        QCOMPARE(canvas.clears, 0);
        // The path is remembered even though the project was refused, and it is the archive's full
        // path, not just its folder.
        QCOMPARE(window.GetLastOpenDirectory(), archive);
    }
}

void TestExportsImports::modelViewScreenshot()
{
    const QString workingFolder = QDir::currentPath();
    QTemporaryDir cwd;
    // An empty working folder makes stray output visible: a picture saved under a relative name
    // would land here and fail the last check.
    QVERIFY(QDir::setCurrent(cwd.path()));
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    window.GetForm()->actionMS_Screenshot->trigger();
    ZynScreenShotPreview* preview = window.GetScreenShotPreview();
    QVERIFY(preview->isVisible());
    QCOMPARE(preview->windowTitle(), QString("Export Model View Screenshot"));
    QCOMPARE(comboItems(preview->findChild<QComboBox*>("exportFileTypeCMB")), QStringList({ "PNG", "JPG" }));
    QCOMPARE(comboItems(preview->findChild<QComboBox*>("resolutionCMB")),
        QStringList({ "72 dpi", "150 dpi", "300 dpi", "600 dpi" }));
    // An unsaved project: the user-data folder.
    QCOMPARE(preview->findChild<QLineEdit*>("screenShotPathTB")->text(),
        ZynUISettings::GetInstance()->GetUserDataDirectory());
    // The picture behind the preview belongs in the temporary folder, which init() has created for
    // this window.
    QVERIFY(QFileInfo::exists(ZynUISettings::GetInstance()->getAppTempDir() + "/ModelSpaceView.png"));
    preview->close();
    // Back to the earlier folder before `cwd` is deleted, so that the process is not left in a
    // folder that no longer exists.
    QDir::setCurrent(workingFolder);
    QVERIFY(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
}

void TestExportsImports::fourViewportsWithoutOverlay()
{
    const QString workingFolder = QDir::currentPath();
    QTemporaryDir cwd;
    QVERIFY(QDir::setCurrent(cwd.path()));
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    Ui_ZynHomePage* ui = window.GetForm();
    ui->actionDIN_A4->setChecked(true);
    // Turned off after DIN A4 has been chosen. The preview then reports page size 0 despite the
    // chosen paper, whereas exportOverlayAndSidePanels() gets 2 for the same paper with the
    // overlay on.
    window.GetActiveProject()->GetSettings()->exportOverlayLines = false;
    ZynCanvasWindows::Instance()->ApplyViewportLayout(true);
    ui->actionMS_Screenshot->trigger();
    ZynScreenShotPreview* preview = window.GetScreenShotPreview();
    QCOMPARE(preview->GetPageSize(), 0);
    QCOMPARE(preview->GetViewports(), QList<int>({ 1, 2, 3, 4 }));
    // Four viewports offer the raster formats in every mode.
    QCOMPARE(comboItems(preview->findChild<QComboBox*>("exportFileTypeCMB")), QStringList({ "PNG", "JPG" }));
    const QString temp = ZynUISettings::GetInstance()->getAppTempDir();
    QVERIFY(QFileInfo::exists(temp + "/Image_ModelSpace1.png"));
    preview->close();
    // The canvas is reached through a shared instance, so the single viewport is restored here for
    // the tests that follow.
    ZynCanvasWindows::Instance()->ApplyViewportLayout(false);
    QDir::setCurrent(workingFolder);
    QVERIFY(QDir(cwd.path()).entryList(QDir::Files).isEmpty());
}

void TestExportsImports::measurementViewScreenshot()
{
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynHomePage window;
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    // Three of the viewer's cells are hidden, and the one that remains is viewport 3. The preview
    // has to leave the hidden ones out and keep the number of the shown one.
    for (QWidget* cell : { viewer->GetForm()->ResultWidgets, viewer->GetForm()->roomNProcessorWidgets,
             viewer->GetForm()->impulseWidgets })
        cell->hide();
    window.GetForm()->actionMV_Screenshot->trigger();
    ZynScreenShotPreview* preview = window.GetScreenShotPreview();
    QCOMPARE(preview->windowTitle(), QString("Export Measurement View Screenshot"));
    QCOMPARE(preview->GetViewports(), QList<int> { 3 });
    // The preview labels are numbered from 1, like the viewports, and only the label of viewport 3
    // may show.
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(preview->findChild<QLabel*>(QStringLiteral("previewLabel_%1").arg(i))->isVisible(), i == 3);
    // Development offers the vector formats, two of them greyed out.
    auto* formats = preview->findChild<QComboBox*>("exportFileTypeCMB");
    QCOMPARE(comboItems(formats), QStringList({ "PDF", "SVG", "EPS", "PNG", "JPG" }));
    preview->close();
}

void TestExportsImports::resizesKeepOneLegendObserver()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    // The window grows from 900 x 700 to 990 x 745. Events are processed after each step, since
    // otherwise the resizes could be merged and handled together.
    for (int i = 0; i < 10; ++i) {
        window.resize(900 + 10 * i, 700 + 5 * i);
        QCoreApplication::processEvents();
    }
    vtkRenderWindow* renderWindow
        = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->renderWindow();
    // The placements caused by the resizes above are already in this number, so only the
    // difference counts.
    const int before = window.LegendPlacementRuns();
    // Fired by hand, so that exactly one event is involved. If each resize had added another
    // observer, the placement would run several times here.
    renderWindow->InvokeEvent(vtkCommand::WindowResizeEvent);
    QCOMPARE(window.LegendPlacementRuns() - before, 1);
}

void TestExportsImports::exportOverlayAndSidePanels()
{
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    Ui_ZynHomePage* ui = window.GetForm();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    ZynScreenShotPreview* preview = window.GetScreenShotPreview();
    // Asks the views themselves, in order, so the lists below show exactly which of the four carry
    // the frame.
    auto framesShown = [canvas] {
        QList<bool> shown;
        for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
            shown << ZynCanvasWindows::ViewOf(canvas, i)->IsExportFrameShown();
        return shown;
    };

    // One viewport: the outline on view 0 only, in the project, the paper in the preview.
    ui->actionUS_Letter->setChecked(true);
    ui->actionShow_Export_Overlay->trigger();
    QVERIFY(window.GetActiveProject()->GetSettings()->exportOverlayLines);
    QCOMPARE(framesShown(), QList<bool>({ true, false, false, false }));
    // The preview numbers the paper: US Letter is 1 here, and DIN A4 becomes 2 below.
    QCOMPARE(preview->GetPageSize(), 1);
    // trigger() and not setChecked(), because QAction emits triggered() only for the former and
    // the command has to run.
    ui->actionDIN_A4->trigger();
    QCOMPARE(preview->GetPageSize(), 2);

    // Four viewports: on every view; hidden again from the menu.
    canvas->ApplyViewportLayout(true);
    // A page command runs after the change of layout and before the frames are read, and the
    // outline has to reach the three added views.
    ui->actionPortrait->trigger();
    QCOMPARE(framesShown(), QList<bool>({ true, true, true, true }));
    // The same action switches the overlay off again, in the views and in the project's setting.
    ui->actionShow_Export_Overlay->trigger();
    QVERIFY(!window.GetActiveProject()->GetSettings()->exportOverlayLines);
    QCOMPARE(framesShown(), QList<bool>({ false, false, false, false }));
    canvas->ApplyViewportLayout(false);

    // The side-panel buttons hide and show their panels.
    for (const auto& [button, panel] :
        { std::pair<QAbstractButton*, QWidget*> { ui->leftSliderButton, ui->InventoryExpressTab },
            { ui->rightSliderButton, ui->rightWidget } }) {
        // Each button is a toggle, so two clicks restore the start. isHidden() tests the panel's
        // own state, while isVisible() also needs its parents to be shown.
        QVERIFY(panel->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(panel->isVisible());
    }
}

void TestExportsImports::exportsProposeExistingFolders_data()
{
    // A row holds the whole command with its preparation, and the test runs it on a new window. To
    // cover a further export, add a row that opens the chooser exactly once.
    QTest::addColumn<ExportCommand>("command");
    QTest::newRow("inventory workbook") << ExportCommand([](ZynHomePage& window) {
        // The item is needed because an empty inventory ends the command before the chooser opens.
        window.GetInventoryModel()->AddItem("Amp", "amp-id", ZYN_INVENTORY_PROCESSOR, true, "ALDREN 816");
        window.GetForm()->actionInventory_to_Excel->trigger();
    });
    QTest::newRow("microphone workbook") << ExportCommand([](ZynHomePage& window) {
        window.GetInventoryModel()->AddItem("Mic", "mic-id", ZYN_INVENTORY_MICROPHONE, true);
        window.GetForm()->actionMic_Data_to_Excel->trigger();
    });
    QTest::newRow("loudspeaker positions") << ExportCommand(
        [](ZynHomePage& window) { window.GetForm()->actionLoudspeaker_Positions->trigger(); });
    QTest::newRow("loudspeaker drawing") << ExportCommand([](ZynHomePage& window) {
        addTwoLoudspeakers(window.GetActiveProject());
        // Queued before the trigger, since the options dialog comes before the chooser and would
        // otherwise wait for input.
        acceptDxfOptions(0);
        window.GetForm()->actionLoud_Speaker_To_DXF->trigger();
    });
    // Called directly with a trace name, because the menu entry for live traces shows a hint and
    // exports nothing.
    QTest::newRow("trace text") << ExportCommand(
        [](ZynHomePage& window) { window.onActionLiveMeasurementToASCII("Live Trace 1"); });
    QTest::newRow("patch list") << ExportCommand([](ZynHomePage& window) {
        window.GetActiveProject()->AddSignalProcessor("ALDREN 816", "Amp A");
        window.GetForm()->actionProcessor_Patch_List->trigger();
    });
    QTest::newRow("processor window patch list") << ExportCommand([](ZynHomePage& window) {
        // The processor's settings window has an export button of its own, which has to follow the
        // same rules as the menu command.
        window.onInsertSignalProcessor("ALDREN 816", "Rack");
        window.GetProcessorSettings()->findChild<QPushButton*>("exportBtn")->click();
    });
    // Saving the project does not go through the export writers, but a missing folder has to be
    // refused in the same words.
    QTest::newRow("project save as") << ExportCommand(
        [](ZynHomePage& window) { window.onActionSaveAsTriggered(); });
}

// From a home without a document folder each save proposes a folder that
// exists; a file in a folder that does not is refused with its own message.
void TestExportsImports::exportsProposeExistingFolders()
{
    QFETCH(ExportCommand, command);
    // A precondition on the test's home. If it had a Documents folder, proposing that folder would
    // pass without proving anything.
    QVERIFY(!QFileInfo::exists(QDir::home().filePath("Documents")));
    ZynHomePage window;
    window.SetExportWritersForTesting(std::make_unique<FakeWriters>(m_writers));
    const QString missing = m_folder.filePath("missing");
    const QString file = missing + "/export.out";
    answerChooser(file);
    m_messages->messages.clear();
    command(window);

    // Exactly one request: the command does not open the chooser a second time after the refusal.
    QCOMPARE(m_requests.size(), 1);
    // No proposal (the main window's first patch list) opens the dialog's own.
    const QString proposal = m_requests[0].folder;
    // A proposal may be a folder or a file path, so it is reduced to its folder first. The file
    // itself need not exist.
    QVERIFY2(proposal.isEmpty() || QFileInfo(ProposedFolder(proposal)).isDir(), qPrintable(proposal));
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { MissingFolderText(missing) });
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    // Entries that name the file are the ones that matter. The patch list may have built its page,
    // which is logged as "page:Amp A".
    QVERIFY(m_writers.calls.filter(":" + file).isEmpty());
    // Refusing must not create the folder on the way.
    QVERIFY(!QFileInfo::exists(missing));
}

void TestExportsImports::screenshotsProposeExistingFolders_data()
{
    QTest::addColumn<QString>("action");
    // The text is the object name of the menu action, which the test looks up in the window.
    QTest::newRow("model view") << "actionMS_Screenshot";
    QTest::newRow("measurement view") << "actionMV_Screenshot";
}

void TestExportsImports::screenshotsProposeExistingFolders()
{
    QFETCH(QString, action);
    QVERIFY(!QFileInfo::exists(QDir::home().filePath("Documents")));
    // Stands in for the rendering and writes a few bytes to the requested path, so the saving can
    // be followed without a real picture.
    ZynHomePage::SetScreenshotRenderer(
        [](const QString& path, ZYN_IMAGE_TYPES, ZynScreenShotContents) { writeFile(path, "picture"); });
    ZynHomePage window;
    QVERIFY(ShowMainWindow(window));
    window.findChild<QAction*>(action)->trigger();
    ZynScreenShotPreview* preview = window.GetScreenShotPreview();
    QVERIFY(preview->isVisible());
    auto* folder = preview->findChild<QLineEdit*>("screenShotPathTB");
    // Read before the test types into the field, so this is the program's own proposal.
    const QString proposed = folder->text();
    QVERIFY2(QFileInfo(proposed).isDir(), qPrintable(proposed));

    // A folder typed that does not exist: said so, the preview stays open.
    m_messages->messages.clear();
    const QString missing = m_folder.filePath("missing");
    folder->setText(missing);
    QTest::keyClicks(preview->findChild<QLineEdit*>("screenShotName"), "mvshot1");
    QTest::mouseClick(preview->findChild<QPushButton*>("saveBtn"), Qt::LeftButton);
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { MissingFolderText(missing) });
    QVERIFY(preview->isVisible());
    QVERIFY(!QFileInfo::exists(missing));

    // An existing folder takes the picture.
    m_messages->messages.clear();
    QTemporaryDir existing;
    // Only the folder is changed. The name typed earlier is still in its field, which shows that a
    // refused save keeps the user's input.
    folder->setText(existing.path());
    QTest::mouseClick(preview->findChild<QPushButton*>("saveBtn"), Qt::LeftButton);
    QVERIFY(texts(ZYN_MESSAGE_ERROR).isEmpty());
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Screenshot Saved" });
    // The pattern accepts any extension, so the test does not depend on the preselected format,
    // but there has to be exactly one file.
    QCOMPARE(QDir(existing.path()).entryList({ "mvshot1.*" }, QDir::Files).size(), 1);
    // The renderer is a static hook and not among those that cleanup() resets, so it is taken out
    // here.
    ZynHomePage::SetScreenshotRenderer(nullptr);
}

int main(int argc, char** argv)
{
    // The default surface format has to be set before the first OpenGL context is created, or the
    // VTK widgets may get one that they cannot draw with.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    // Qt reads this attribute while the application object is being constructed, so it has to be
    // set before that.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, while Qt is still running. The
    // count of failed tests from qExec() becomes the exit code, and zero means that all passed.
    TestExportsImports test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_exportsimports.moc"
