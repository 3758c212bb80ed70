// Display settings of a project fanned out to its objects, the settings
// log, the imported drawings and the plain project accessors.
#include "RectangleFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCubeSource.h>

// Checks what a project passes on to its objects and what it reports about itself. Settings such
// as centre line and beam line visibility are changed on the project and then read back from the
// objects; drawings are opened by name from the project's working folder and judged by layers,
// messages and log text. Each test starts with a new project and a new message handler, while the
// drawing readers, the log writer and the cube geometry are set up once. Systems are made by
// insertSystem, which enters the array in the project before it asks for the scene object.
class TestDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void centreLinesOnAHiddenLayer();
    void predictionSurfacesStayWireframeWithResults();
    void centreLinesRebuiltOnlyWhenShown();
    void beamLinesOnlyOnColumns();
    void settingsLog_data();
    void settingsLog();
    void emptyDrawingNames();
    void drawingNamesOutsideTheFolder_data();
    void drawingNamesOutsideTheFolder();
    void missingDrawingKeepsItsLayer();
    void removingTheDrawingLayerEmptiesItsDisplayData();
    void objectsOutsideTheLimits();
    void unsavedViewsFromTheFile_data();
    void unsavedViewsFromTheFile();
    void newProjectValues();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // A flown system, or with kind 4 a column loudspeaker.
    ZynSystemObject* insertSystem(const QString& name, const std::string& layer, int kind = 0);
    ZynObject* insertRectangle(const QString& name, double x);
    // Writes an empty file of that name into the project's working folder.
    QString workingFile(const QString& name) const;

    FakeMessageHandler* m_messages = nullptr;
    vtkNew<vtkCubeSource> m_cube;
};

void TestDisplay::initTestCase()
{
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    // Runs the source once, because GetOutput hands out the data object without running the
    // pipeline. All systems in these tests take their geometry from it.
    m_cube->Update();
}

// Unit and axis limits are shared by the whole process, so they are set again for each test; one
// test narrows the limits.
void TestDisplay::init()
{
    m_messages = new FakeMessageHandler;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestDisplay::cleanup()
{
    // The finder set by a test can hold a reference to a local variable of that test, which is
    // gone by now. It has to be dropped before closing the project gives anything a chance to call
    // it.
    project()->SetIntersectionFinder({});
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// Enters an array with a single element under the name and then adds the object with the same name
// and kind. The arrays are handed over by raw pointer and not deleted here. Gives null when the
// request fails.
ZynSystemObject* TestDisplay::insertSystem(const QString& name, const std::string& layer, int kind)
{
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    std::vector<ZynLoudSpeakerElement> elements;
    elements.emplace_back(kind == 4 ? "VESK 32" : "Box", 0, true, "P", "1");
    if (kind == 4)
        project()->InsertVeskArray(new ZynVeskLoudSpeakerArray(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>()));
    else
        project()->InsertFlownArray(new ZynFlownLoudSpeakerArray(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>()));
    // One placement for the one element. Its front and rear points lie 1 apart on the first axis,
    // which gives the centre line a direction.
    ZynElementPlacement placement;
    placement.frontPoint[0] = 0.0;
    placement.rearPoint[0] = -1.0;
    placement.anchorCentreLine = placement.elementCentreLine = true;
    // The request keeps a pointer to this list, so the list has to live until AddObject has
    // returned.
    const QList<ZynElementPlacement> placements { placement };
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.z = 3.0;
    request.data = m_cube->GetOutput();
    request.name = name;
    request.layerName = layer;
    request.loudspeaker = true;
    request.systemKind = kind;
    request.centreLines = &placements;
    request.elements = std::make_unique<ZynArrayElementList>();
    request.noHiddenLayerQuestion = true;
    const ZynAddObjectResult result = project()->AddObject(request);
    return result.success ? dynamic_cast<ZynSystemObject*>(project()->GetObject(result.id)) : nullptr;
}

ZynObject* TestDisplay::insertRectangle(const QString& name, double x)
{
    return AddTestRectangle(project(), name, x, 0.0, 0.0, 2.0, 2.0);
}

// Opening for writing creates the file, or empties one that is there, and the QFile closes it when
// it goes out of scope. A test that needs content has to write it after this call.
QString TestDisplay::workingFile(const QString& name) const
{
    const QString path = QDir(project()->GetTemporaryFolder()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// Separates the wish from its effect. Switching centre lines on reaches every system, but on a
// hidden layer the lines are not switched on for display.
void TestDisplay::centreLinesOnAHiddenLayer()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription description;
    description.name = "Stage";
    QVERIFY(layers->CreateLayer(description, std::string()));
    description.name = "Hidden";
    ZynLayer* hidden = layers->CreateLayer(description, "Stage");
    QVERIFY(hidden);
    ZynSystemObject* shown = insertSystem("Shown", "Stage");
    ZynSystemObject* inHidden = insertSystem("InHidden", "Hidden");
    QVERIFY(shown && inHidden);
    // Hidden after both systems are in, so they are inserted under the same conditions and differ
    // in layer visibility alone.
    hidden->SetLayerVisibility(false, false, false, std::string());

    project()->SetCenterLineVisibility(true);
    QVERIFY(project()->GetSettings()->centreLinesVisible);
    // Both systems keep the setting, including the one that cannot show it now. The two checks
    // below tell whether the lines are really on.
    QVERIFY(shown->IsCenterLineShown() && inHidden->IsCenterLineShown());
    QVERIFY(shown->AreCenterLinesSwitchedOn());
    QVERIFY(!inHidden->AreCenterLinesSwitchedOn());
}

// While there are prediction results, a surface marked for prediction stays at representation 0
// when all objects are set to 1; a plain rectangle follows. Once the results are cleared, the same
// call reaches both.
void TestDisplay::predictionSurfacesStayWireframeWithResults()
{
    ZynObject* surface = insertRectangle("Surface", 0.0);
    ZynObject* plain = insertRectangle("Plain", 5.0);
    QVERIFY(surface && plain);
    surface->SetFacePredictionState(0, 1, 0.0, true, true);
    project()->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    // An empty result is enough: what counts here is that a surface result exists, not what it
    // contains.
    project()->GetPredictionData()->AddSurfaceResult(std::make_unique<ZynSplSurfaceResult>());

    project()->SetRepresentationOfAllObjects(1, true);
    QCOMPARE(surface->GetRepresentationValue(), 0);
    QCOMPARE(plain->GetRepresentationValue(), 1);
    project()->GetPredictionData()->ClearResults();
    project()->SetRepresentationOfAllObjects(1, true);
    QCOMPARE(surface->GetRepresentationValue(), 1);
}

void TestDisplay::centreLinesRebuiltOnlyWhenShown()
{
    QVERIFY(insertSystem("Main", project()->GetCurrentLayerName().toStdString()));
    int traced = 0;
    // Stands in for the real search: it counts how often a line is traced and reports no hit. The
    // count tells whether centre lines were rebuilt.
    project()->SetIntersectionFinder([&traced](const double*, const double*, double&, QString&) {
        ++traced;
        return false;
    });
    // Written straight into the settings and not through the visibility call, so the traces
    // counted belong to UpdateAllCenteralLines.
    project()->GetSettings()->centreLinesVisible = false;
    project()->UpdateAllCenteralLines();
    QCOMPARE(traced, 0);
    project()->GetSettings()->centreLinesVisible = true;
    project()->UpdateAllCenteralLines();
    QVERIFY(traced > 0);
}

// A flown system stands next to the column, so setting the visibility for the whole project also
// meets a system of another kind.
void TestDisplay::beamLinesOnlyOnColumns()
{
    const std::string layer = project()->GetCurrentLayerName().toStdString();
    ZynSystemObject* column = insertSystem("Column 1", layer, 4);
    ZynSystemObject* flown = insertSystem("Main", layer);
    QVERIFY(column && flown);
    QVERIFY(column->IsVeskLoudSpeaker());
    // The beam line actors are there after this update. Without it the loop below could call
    // first() on an empty list.
    column->Update({}, false);
    QCOMPARE(column->GetBeamLineActors(0).size(), 1);
    // Off comes first and on second, so the actors are checked in both states and the last one is
    // a real change.
    for (bool visible : { false, true }) {
        project()->SetBeamLineVisibility(visible);
        QCOMPARE(project()->GetSettings()->beamLinesVisible, visible);
        for (int beam = 0; beam < 4; ++beam)
            QCOMPARE(bool(column->GetBeamLineActors(beam).first()->GetVisibility()), visible);
    }
}

// The rows show how the numbers in the settings are worded. Voltage 0, 1 and 2 read 100 V, 115 V
// and 230 V; projection 1 is parallel and 0 perspective; scale 0 is SPL and 1 attenuation. The
// texts are compared exactly, including the blank before the colon, which is there in some lines
// and not in others.
void TestDisplay::settingsLog_data()
{
    QTest::addColumn<int>("projection");
    QTest::addColumn<int>("voltage");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("parallel, 230 V, SPL")
        << 1 << 2 << 0
        << QStringList { "Distance unit of TARVEK3D :Meters", "Current Projection of TARVEK3D: Parallel",
               "Electrical consumption voltage set for the current project: 230 V",
               "Pressure Map will be rendered in the scale of : SPL" };
    QTest::newRow("perspective, 100 V, attenuation")
        << 0 << 0 << 1
        << QStringList { "Current Projection of TARVEK3D: Perspective",
               "Electrical consumption voltage set for the current project: 100 V",
               "Pressure Map will be rendered in the scale of: Attenuation" };
    QTest::newRow("115 V") << 1 << 1 << 0
                           << QStringList {
                                  "Electrical consumption voltage set for the current project: 115 V"
                              };
}

void TestDisplay::settingsLog()
{
    QFETCH(int, projection);
    QFETCH(int, voltage);
    QFETCH(int, scale);
    QFETCH(QStringList, lines);
    ZynProjectSettings* settings = project()->GetSettings();
    settings->distanceUnit = "Meters";
    settings->viewProjection = projection;
    settings->voltageConsumed = voltage;
    settings->SplorAtt = scale;
    const QString log = LogTextOf([this] { project()->LogProjectSettings(); });
    // The line end is part of the search, so a line that goes on after the expected text does not
    // match. Both kinds of line end are accepted.
    for (const QString& line : lines)
        QVERIFY2(log.contains(line + "\n") || log.contains(line + "\r\n"), qPrintable(line));
}

// The two formats treat an empty name differently. For DXF the project clears its file name and
// says nothing; for SKP it shows one message. Neither makes a model.
void TestDisplay::emptyDrawingNames()
{
    // Gives the project a name first, so the empty name found below shows that it was cleared.
    project()->SetDXFFileName("old.dxf");
    project()->OpenDXFModel(QString(), 1, ZynLayerDescription());
    QVERIFY(project()->GetDXFFileName().isEmpty());
    QVERIFY(m_messages->messages.empty());
    project()->OpenSKPModel(QString(), true, ZynLayerDescription());
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().text,
        QString("The SKP file could not be loaded please try to re-import it."));
    QVERIFY(!project()->GetDXFModel() && !project()->GetSKPModel());

    // A file of the working folder opens.
    workingFile("plan.dxf");
    project()->OpenDXFModel("plan.dxf", 1, ZynLayerDescription());
    QVERIFY(project()->GetDXFModel());
    // Starts as false so that the true checked below must come from the project. The file itself
    // is empty; units are reported all the same.
    bool flag = false;
    std::string units;
    project()->GetDXFUnitsAndFlag(units, flag);
    QVERIFY(flag);
    QVERIFY(!units.empty());
}

// Names that lead out of the working folder in three ways: through the parent folder, as an
// absolute path, and as a plain name whose file links elsewhere. The last looks correct as text
// and shows its real place only when the link is followed.
void TestDisplay::drawingNamesOutsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("linkOut");
    QTest::newRow("parent folder") << "../x.dxf" << false;
    QTest::newRow("absolute") << "/etc/x.dxf" << false;
    // A bare name whose file is a link to a file outside the folder.
    QTest::newRow("link out of the folder") << "link.dxf" << true;
}

void TestDisplay::drawingNamesOutsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, linkOut);
    // Lives until the test function ends, so the target of the links exists while the drawings are
    // opened.
    QTemporaryDir outside;
    if (linkOut) {
        // The linked file exists and can be opened; a refusal therefore comes from where it lies
        // and not from a missing file.
        QFile target(outside.filePath("target"));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        const QDir folder(project()->GetTemporaryFolder());
        QVERIFY(QFile::link(target.fileName(), folder.filePath("link.dxf")));
        QVERIFY(QFile::link(target.fileName(), folder.filePath("link.skp")));
    }
    // A refused name adds no layer, unlike a name inside the folder whose file is missing, which
    // keeps its layer.
    const int layers = project()->GetLayerManager()->GetLayerCount();
    project()->OpenDXFModel(name, 0, ZynLayerDescription());
    QVERIFY(m_messages->messages.empty());
    // The same name with the other extension. The DXF attempt before it is silent, so the single
    // message comes from this call.
    project()->OpenSKPModel(QString(name).replace(".dxf", ".skp"), false, ZynLayerDescription());
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(project()->GetLayerManager()->GetLayerCount(), layers);
    QVERIFY(!project()->GetDXFModel() && !project()->GetSKPModel());
}

// A drawing the archive no longer holds keeps its layer (and settings), so
// the next save does not lose it; the gap is logged.
void TestDisplay::missingDrawingKeepsItsLayer()
{
    ZynLayerDescription description;
    description.name = "Plan";
    const int layers = project()->GetLayerManager()->GetLayerCount();
    const QString log = LogTextOf([&] { project()->OpenDXFModel("absent.dxf", 0, description); });
    QVERIFY(log.contains("\"absent.dxf\" is missing from the project folder"));
    QCOMPARE(project()->GetLayerManager()->GetLayerCount(), layers + 1);
    std::string name;
    QVERIFY(project()->GetDXFLayerName(name));
    // The project adds the format to the name of the layer: "Plan" becomes "Plan (DXF)". Code that
    // looks the layer up has to use the full name.
    QCOMPARE(QString::fromStdString(name), QString("Plan (DXF)"));
}

// Removing the layer of a drawing has to take along the display data the project keeps for it. The
// count goes from 1 to 0.
void TestDisplay::removingTheDrawingLayerEmptiesItsDisplayData()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription description;
    description.name = "Drawing";
    const QString first = workingFile("first.dxf");
    QFile file(first);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A DXF text is made of pairs of lines, a group code and its value. This one defines a layer
    // and one LINE on it, which is why the model is expected to have one actor.
    file.write("0\nLAYER\n2\n0\n62\n7\n0\nLINE\n8\n0\n11\n1\n0\nEOF\n");
    file.close();
    layers->AddDXFModelLayer(first, 0, description);
    QVERIFY(project()->GetDXFModel());
    QCOMPARE(project()->GetDXFModel()->GetEntityActors().size(), std::size_t(1));
    // Opening a drawing takes the display data of the first drawing layer.
    workingFile("second.dxf");
    project()->OpenDXFModel("second.dxf", 0, ZynLayerDescription());
    QCOMPARE(project()->GetDXFDisplayDataCount(), 1);
    std::string drawing;
    // The layer's name is asked from the project and not written out, because it is not the plain
    // name given in the description.
    QVERIFY(project()->GetDXFLayerName(drawing));
    QCOMPARE(layers->RemoveLayer(drawing), int(ZynLayerManager::Removed));
    QCOMPARE(project()->GetDXFDisplayDataCount(), 0);
}

void TestDisplay::objectsOutsideTheLimits()
{
    QVERIFY(insertRectangle("Inside", 0.0));
    QVERIFY(!project()->AreObjectsOutsideAxisLimits());
    // The rectangle is 2 wide around x 0 and so reaches from -1 to 1. A limit of -0.5 cuts through
    // it: its centre is still inside, but its extent is not, and that counts as outside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-0.5, 300, -300, 300, -50, 150);
    QVERIFY(project()->AreObjectsOutsideAxisLimits());
}

// An unsaved view belongs to the window whose number ends its name, and slots count from 0, so
// "Unsaved View 2" goes to slot 1. A saved view of that name takes no slot, nor does number 5, as
// there are four windows. Slot -1 matches no window in the loop.
void TestDisplay::unsavedViewsFromTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("slot");
    QTest::newRow("window 2") << "Unsaved View 2" << true << 1;
    QTest::newRow("window 4") << "Unsaved View 4" << true << 3;
    QTest::newRow("saved view of that name") << "Unsaved View 2" << false << -1;
    QTest::newRow("other name") << "Unsaved View 5" << true << -1;
}

void TestDisplay::unsavedViewsFromTheFile()
{
    QFETCH(QString, name);
    QFETCH(bool, unsaved);
    QFETCH(int, slot);
    ZynViewManager* views = project()->GetViewManager();
    ZynViewport* view = views->CreateViewport(0, name, false, unsaved);
    QVERIFY(view);
    project()->RegisterViewport(view);
    // Looks at all four windows, so the view has to be in the expected slot and in no other.
    for (int window = 0; window < 4; ++window)
        QCOMPARE(views->GetUnsavedView(window) == view, window == slot);
    // A saved view gets its glyph.
    QCOMPARE(view->GetGlyph() != nullptr, !unsaved);
}

// The values of a project nobody has touched. Undo and redo return false on an empty history, and
// the clipboard, though shared between projects, is empty because no test here fills it.
void TestDisplay::newProjectValues()
{
    QCOMPARE(project()->GetFrequency(), 4000.0f);
    QCOMPARE(project()->GetLegacyDXFImportOption(), 1);
    QCOMPARE(project()->GetBandwidthIndex(), 0);
    QVERIFY(project()->IsClipboardEmpty());
    QCOMPARE(project()->GetFreeDrawUpdateArguments(), std::make_pair(0.0, 0));
    QVERIFY(!project()->Undo() && !project()->Redo());
    // One reflective face at a time.
    project()->SetReflectiveFace("{a}", 1);
    project()->SetReflectiveFace("{b}", 2);
    // The second call has replaced the first face, id and index together, so one clear is enough
    // to leave none.
    QCOMPARE(project()->GetReflectiveFace()->faceIndex, 2);
    project()->ClearReflectiveFace();
    QVERIFY(!project()->GetReflectiveFace());
}

QTEST_MAIN(TestDisplay)
#include "tst_display.moc"
