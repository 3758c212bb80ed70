// The main window's drawing loads: copying into the project, fitting the
// model-space limits and the grid to the drawing's bounds (given through the
// bounds seam), the warnings and the SketchUp success rule.
#include "dialogs/import/ZynImportGraphics.h"
#include "main/tests/MainWindowFixture.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/RectangleFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <array>
#include <memory>
#include <stdexcept>

namespace {

using Box = std::array<double, 6>;

// A small drawing: one line on layer "0".
QByteArray drawingText(double length)
{
    // The text is DXF code and value pairs: the line runs from (1, 2, 0) to (length, 22, 0). With
    // a length of 41 it covers x 1 to 41 and y 2 to 22, the same numbers the tests hand to
    // giveBounds. The text must keep ending in "0\nEOF\n", because unreadDrawingLeavesNoLayer cuts
    // exactly that tail off.
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n11\n"
        + QByteArray::number(length) + "\n21\n22.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n";
}

// Returns a copy of the six limits, in the order x low, x high, y low, y high, z low, z high. A
// later SetLimits does not change a Box already taken, so it can be compared or restored
// afterwards.
Box currentLimits()
{
    Box box;
    ZynModelViewAxisLimits::GetInstance()->GetLimits(box.data());
    return box;
}

// Searched for in the captured log to tell whether the view was zoomed, so it has to match the
// logged wording exactly.
const QString ZoomLine = QStringLiteral("Drawing import: zoom to extents");
// The two blanks before "Model" belong to the expected message; the tests compare whole strings,
// so joining them would fail the comparison.
const QString TwoBlankWarning
    = QStringLiteral("Part of the DXF model is outside of the  Model View Axis Limits");

} // namespace

// Each test builds its own ZynHomePage and loads a file written to m_sources. Results are read
// from the fake message handler, the captured log, the project and the axis limits. Limits and
// bounds provider are not tied to one window, so init and cleanup save, restore and reset them
// around every test.
class TestDrawings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void flatDrawingFitsLimitsAndGrid();
    void geometryOutsideRestoresLimits();
    void refusedLimitsWarnWithoutZoom();
    void withoutLimitsFromFileNothingChanges();
    void copiesOnceAndReplacesAChangedFile();
    void failedCopyAddsNoLayer();
    void unreadDrawingLeavesNoLayer();
    void replaceRemovesTheOldDrawingOnlyAfterTheCopy();
    void sketchUpSuccessOnlyWhenRead();
    void exceptionLeavesTheDialogOpen();

private:
    // The next loads see these bounds.
    void giveBounds(const Box& box, bool valid = true);
    // Messages of one type so far in the current test. Tests that make several loads clear
    // m_messages->messages in between where they need the texts of the last load alone.
    QStringList texts(ZynMessageType type) const;

    std::unique_ptr<FakeMessageHandler> m_messages;
    // One folder serves all tests, since QtTest runs them on the same object. A test therefore
    // writes its source file before loading it, and "missing.dxf" must not be created by any of
    // them.
    QTemporaryDir m_sources;
    Box m_savedLimits {};
};

void TestDrawings::initTestCase()
{
    StartMainWindowTestLog();
}

void TestDrawings::init()
{
    StartMainWindowTest(m_messages);
    // Taken before the test body sets its own limits, so that cleanup can put the earlier ones
    // back.
    m_savedLimits = currentLimits();
}

void TestDrawings::cleanup()
{
    // The provider is set through a static function and would otherwise answer the loads of the
    // next test too.
    ZynHomePage::SetDrawingBoundsProvider(nullptr);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(m_savedLimits.data());
    EndMainWindowTest(m_messages);
}

void TestDrawings::giveBounds(const Box& box, bool valid)
{
    // Box and flag are captured by value: the provider runs during a later load, when the
    // arguments of giveBounds may be gone.
    ZynHomePage::SetDrawingBoundsProvider([box, valid](ZynProject*, bool, double bounds[6], bool& ok) {
        std::copy(box.begin(), box.end(), bounds);
        ok = valid;
    });
}

QStringList TestDrawings::texts(ZynMessageType type) const
{
    return MessageTexts(*m_messages, type);
}

void TestDrawings::flatDrawingFitsLimitsAndGrid()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    // Lower and upper z are both 0, which is what makes this drawing flat.
    giveBounds({ 1, 41, 2, 22, 0, 0 });
    const QString log = LogTextOf([&] { window.LoadDXFFile(path, true, true); });

    // x and y are taken as given, while the z range without height is opened by half a unit to
    // each side: 0 to 0 becomes -0.5 to 0.5.
    QCOMPARE(currentLimits(), (Box { 1, 41, 2, 22, -0.5, 0.5 }));
    const ZynGridSettings* grid = project->GetGridSettings();
    // The grid follows the fitted limits, not the raw bounds. Its origin is the low corner (1, 2,
    // -0.5) and its extents are the differences: 41 - 1 = 40, 22 - 2 = 20 and 0.5 - (-0.5) = 1.
    QCOMPARE(grid->xOrigin, 1.0);
    QCOMPARE(grid->yOrigin, 2.0);
    QCOMPARE(grid->zOrigin, -0.5);
    QCOMPARE(grid->xExtent, 40.0);
    QCOMPARE(grid->yExtent, 20.0);
    QCOMPARE(grid->zExtent, 1.0);
    // The flag tells a fitted grid from an untouched one: it is 1 here and stays 0 in the tests
    // where the limits are not taken over.
    QCOMPARE(grid->AutoGrid, 1);
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Successfully imported file hall.dxf" });
    QVERIFY(texts(ZYN_MESSAGE_WARNING).isEmpty());
    QVERIFY(log.contains("Load DXF invoked"));
    QVERIFY(log.contains("Load DXF completed"));
    QVERIFY(log.contains(ZoomLine));
    std::string layer;
    QVERIFY(project->GetDXFLayerName(layer));
}

void TestDrawings::geometryOutsideRestoresLimits()
{
    ZynHomePage window;
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // The rectangle is placed at x = 60, past the drawing's upper x of 41, so limits fitted to the
    // drawing alone would leave it outside.
    QVERIFY(AddTestRectangle(window.GetActiveProject(), "Stage", 60, 0, 1, 4, 4));
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    giveBounds({ 1, 41, 2, 22, 0, 3 });
    window.LoadDXFFile(path, true, true);
    QCOMPARE(currentLimits(), (Box { -100, 100, -100, 100, -100, 100 }));
    const QStringList warnings = texts(ZYN_MESSAGE_WARNING);
    // value(0) yields an empty string when there is no warning, so a missing message shows up as a
    // failed comparison and not as an index out of range.
    QCOMPARE(warnings.value(0),
        QString("DXF limits will not be fully enforced because some objects would be outside of the model "
                "view space.\nModel view Axis limits will be resized to accommodate Model View and DXF "
                "limits.\nDXF clipping may occur"));
    QCOMPARE(window.GetActiveProject()->GetGridSettings()->AutoGrid, 0);
}

void TestDrawings::refusedLimitsWarnWithoutZoom()
{
    ZynHomePage window;
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    // Wider than the 1 km the limits allow.
    giveBounds({ 1, 2001, 2, 22, 0, 3 });
    const QString log = LogTextOf([&] { window.LoadDXFFile(path, true, true); });
    QCOMPARE(currentLimits(), (Box { -100, 100, -100, 100, -100, 100 }));
    // Comparing the whole list also proves that this is the single warning of the load.
    QCOMPARE(texts(ZYN_MESSAGE_WARNING), QStringList { TwoBlankWarning });
    QVERIFY(!log.contains(ZoomLine));
    QCOMPARE(window.GetActiveProject()->GetGridSettings()->AutoGrid, 0);
    // The drawing is still shown: its layer stays.
    std::string layer;
    QVERIFY(window.GetActiveProject()->GetDXFLayerName(layer));
}

void TestDrawings::withoutLimitsFromFileNothingChanges()
{
    ZynHomePage window;
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    giveBounds({ 1, 41, 2, 22, 0, 3 });
    // The last argument says whether the limits come from the file. It is false here, so bounds
    // that would fit well are not applied and no zoom is logged.
    const QString log = LogTextOf([&] { window.LoadDXFFile(path, true, false); });
    QCOMPARE(currentLimits(), (Box { -100, 100, -100, 100, -100, 100 }));
    QVERIFY(!log.contains(ZoomLine));
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Successfully imported file hall.dxf" });

    // A drawing reaching past the limits is reported with the two-blank warning.
    m_messages->messages.clear();
    // The upper x of 141 passes the limit of 100, yet the limits still stay as they were.
    giveBounds({ 1, 141, 2, 22, 0, 3 });
    window.LoadDXFFile(path, true, false);
    QCOMPARE(texts(ZYN_MESSAGE_WARNING), QStringList { TwoBlankWarning });
    QCOMPARE(currentLimits(), (Box { -100, 100, -100, 100, -100, 100 }));
}

void TestDrawings::copiesOnceAndReplacesAChangedFile()
{
    ZynHomePage window;
    // The project keeps its copy under the source's file name, which is why a second file of the
    // same name meets the first one's copy.
    const QString copy = QDir(window.GetActiveProject()->GetTemporaryFolder()).filePath("hall.dxf");
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    giveBounds({ 1, 41, 2, 22, 0, 3 });
    window.LoadDXFFile(path, true, false);
    QCOMPARE(readFile(copy), drawingText(41));
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1000000000);
    {
        // Setting a file time needs an open file. Append mode leaves the content alone, whereas a
        // truncating mode would empty the copy and make it differ from the source.
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        QVERIFY(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // The same file again: not copied again.
    window.LoadDXFFile(path, true, false);
    // A new copy would carry another modification time, so the old stamp shows that the file was
    // left alone.
    QCOMPARE(QFileInfo(copy).lastModified(), stamp);
    // A changed file of that name replaces the copy.
    QVERIFY(writeFile(path, drawingText(51)));
    // "41" and "51" have the same number of digits, so both drawings have the same size in bytes:
    // a comparison by size alone would miss this change.
    window.LoadDXFFile(path, true, false);
    QCOMPARE(readFile(copy), drawingText(51));
}

void TestDrawings::failedCopyAddsNoLayer()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    const int layers = project->GetLayerManager()->GetLayerCount();
    giveBounds({ 1, 41, 2, 22, 0, 3 });
    // Valid bounds and the wish to take limits from the file are both given, so the missing source
    // is what stops this load.
    const QString log = LogTextOf([&] { window.LoadDXFFile(m_sources.filePath("missing.dxf"), true, true); });
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "DXF file could not be copied to project missing.dxf" });
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), layers);
    // A failed copy is an ordinary end of the load and still logs its completion, unlike the
    // exception in the last test.
    QVERIFY(log.contains("Load DXF completed"));
}

void TestDrawings::unreadDrawingLeavesNoLayer()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const int layers = project->GetLayerManager()->GetLayerCount();
    // Reset after the window and its project exist, so that the check at the end sees just what
    // the load did.
    project->SetModified(false);
    // Cut off before its end-of-file marker.
    QByteArray text = drawingText(41);
    // Removes six bytes, which leaves the text ending after ENDSEC.
    text.chop(QByteArray("0\nEOF\n").size());
    const QString path = m_sources.filePath("cut.dxf");
    QVERIFY(writeFile(path, text));
    // These bounds would be accepted for a good drawing, so unchanged limits at the end mean that
    // the damaged file was not allowed to move them.
    giveBounds({ 1, 41, 2, 22, 0, 0 });
    window.LoadDXFFile(path, true, true);

    const QStringList warnings = texts(ZYN_MESSAGE_WARNING);
    QCOMPARE(warnings.size(), 1);
    QVERIFY(warnings.front().contains("\"cut.dxf\" is incomplete or damaged"));
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), layers);
    std::string layer;
    QVERIFY(!project->GetDXFLayerName(layer));
    // The copy goes as well as the layer; otherwise the project folder would keep a file that no
    // layer refers to.
    QVERIFY(!QFileInfo::exists(QDir(project->GetTemporaryFolder()).filePath("cut.dxf")));
    QCOMPARE(currentLimits(), (Box { -100, 100, -100, 100, -100, 100 }));
    QVERIFY(!project->IsModified());
}

void TestDrawings::replaceRemovesTheOldDrawingOnlyAfterTheCopy()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    const QDir folder(project->GetTemporaryFolder());
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    giveBounds({ 1, 41, 2, 22, 0, 3 });
    window.LoadDXFFile(path, true, false);
    const int layers = project->GetLayerManager()->GetLayerCount();
    // Hidden files are listed too, so that a leftover backup or partial copy would show in the
    // comparison further down.
    const QStringList stored = folder.entryList(QDir::Files | QDir::Hidden);
    QVERIFY(stored.contains("hall.dxf"));

    // The new file cannot be copied: the old drawing and its copy stay.
    window.SetDrawingReplacePending(true);
    window.LoadDXFFile(m_sources.filePath("missing.dxf"), true, false);
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "DXF file could not be copied to project missing.dxf" });
    std::string layer;
    QVERIFY(project->GetDXFLayerName(layer));
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), layers);
    QCOMPARE(project->GetDXFFileName(), QString("hall.dxf"));
    QCOMPARE(readFile(folder.filePath("hall.dxf")), drawingText(41));

    // A changed file of the stored copy's name replaces drawing and copy.
    m_messages->messages.clear();
    QVERIFY(writeFile(path, drawingText(51)));
    window.SetDrawingReplacePending(true);
    window.LoadDXFFile(path, true, false);
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Successfully imported file hall.dxf" });
    // The count is the same as with the first drawing: one layer went and one came.
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), layers);
    QCOMPARE(readFile(folder.filePath("hall.dxf")), drawingText(51));
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), stored);

    // Another name: the old copy goes with its layer.
    const QString other = m_sources.filePath("stage.dxf");
    QVERIFY(writeFile(other, drawingText(61)));
    window.SetDrawingReplacePending(true);
    window.LoadDXFFile(other, true, false);
    QCOMPARE(project->GetLayerManager()->GetLayerCount(), layers);
    QCOMPARE(project->GetDXFFileName(), QString("stage.dxf"));
    QVERIFY(!QFileInfo::exists(folder.filePath("hall.dxf")));
    QCOMPARE(readFile(folder.filePath("stage.dxf")), drawingText(61));
}

void TestDrawings::sketchUpSuccessOnlyWhenRead()
{
    ZynHomePage window;
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    const QString path = m_sources.filePath("venue.skp");
    QVERIFY(writeFile(path, "not read here"));

    // The production backend reads nothing: its one error, an empty model
    // on its own layer, and no success message.
    const QString log = LogTextOf([&] { window.LoadSKPModel(path, true, false); });
    // Checked together with the next line, as the load adds a layer even though nothing was read;
    // the layer alone is no sign of success.
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
    QCOMPARE(texts(ZYN_MESSAGE_ERROR), QStringList { "Could not load the Sketchup Model." });
    std::string layer;
    QVERIFY(window.GetActiveProject()->GetSKPLayerName(layer));
    QVERIFY(QString::fromStdString(layer).endsWith(" (SKP)"));
    ZynSKPModel* model = window.GetActiveProject()->GetSKPModel();
    QVERIFY(model && model->GetLayerTable()->empty() && model->GetActorList(0).isEmpty());
    QVERIFY(log.contains("Begin -> Load SKPModel"));
    QVERIFY(log.contains("End <- Load SKPModel"));

    // A model the project reports as read.
    m_messages->messages.clear();
    // The file on disk is the same as before. What changes is that the provider now reports valid
    // bounds, and that is enough for the success message.
    giveBounds({ 1, 41, 2, 22, 0, 3 });
    window.LoadSKPModel(path, true, false);
    QCOMPARE(texts(ZYN_MESSAGE_SUCCESS), QStringList { "Successfully imported file venue.skp" });
}

void TestDrawings::exceptionLeavesTheDialogOpen()
{
    ZynHomePage window;
    const QString path = m_sources.filePath("hall.dxf");
    QVERIFY(writeFile(path, drawingText(41)));
    // The exception is thrown from inside the load, so LoadDXFFile has to catch it itself for the
    // test to go on.
    ZynHomePage::SetDrawingBoundsProvider(
        [](ZynProject*, bool, double*, bool&) { throw std::runtime_error("unreadable drawing"); });
    QWidget* dialog = window.findChild<ZynImportGraphics*>();
    QVERIFY(dialog);
    // Shown before the load: without this the visibility check below could not tell an open dialog
    // from one that was never shown.
    dialog->show();
    const QString log = LogTextOf([&] { window.LoadDXFFile(path, true, true); });
    // The spelling "occured" is part of the logged text and must stay in step with it.
    QVERIFY(log.contains("Exception occured in ZynHomePage::LoadDXFFile"));
    QVERIFY(!log.contains("Load DXF completed"));
    QVERIFY(dialog->isVisible());
    QVERIFY(texts(ZYN_MESSAGE_SUCCESS).isEmpty());
}

int main(int argc, char** argv)
{
    // The surface format and the context sharing must both be set before the QApplication is made,
    // as the OpenGL widgets take them up from there.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestDrawings test;
    // qExec returns the number of failed tests, so the process ends with 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drawings.moc"
