// The DXF drawing as a scene object: reading, actors per layer and kind,
// section and plan view, clipping to the model-space limits, sub-layer
// states and failures. No render window is needed.
#include "io/exchange/dxf/tests/DxfTestFiles.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "io/exchange/dxf/ZynDxfEntityMapper.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynDrawingClip.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

#include "tests/support/NearCompare.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCamera.h>
#include <vtkCellPicker.h>
#include <vtkClipDataSet.h>
#include <vtkIdList.h>
#include <vtkMapper.h>
#include <vtkPlane.h>
#include <vtkPointData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <iostream>
#include <sstream>
#include <unistd.h>

using namespace DxfTestFiles;

// Writes small DXF texts to a temporary folder, reads them through ZynDXFModel and checks the
// actors, polydata and bounds that come out. Building has two steps: CreateGeometry(), called by
// read(), fills the layer data and the entity actors, then Update() makes the layer actors for the
// views and cuts them to the limits in force at that moment. A change of limits or import plane
// therefore shows only after rebuild(). Project, unit and limits live in singletons shared by all
// tests, so init() sets them afresh before each slot and cleanup() closes the project after it.
class TestDxfModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sectionAndPlanView();
    void actorsPerLayerAndKind();
    void rebuildsClipToTheLimits();
    void clipStagesKeepOnlyTheResult();
    void clipLocatorKeepsThePoints();
    void subLayerStates();
    void missingFile();
    void truncatedFileKeepsNothing();
    void entityActorsStayLight();
    void entitiesAreRunsOfTheirLayer();
    void entityActorsArePicked();

private:
    // A model read from `text`.
    std::unique_ptr<ZynDXFModel> read(const QByteArray& text, bool expectRead = true);
    // The lists are emptied and the created flag lowered before Update(), since an Update() on a
    // model already built adds nothing. The file is not read again: the actors are made anew from
    // the layer data the model already holds, under the limits and import plane now set.
    static void rebuild(ZynDXFModel* model)
    {
        model->ClearActorLists();
        model->SetActorsCreated(false);
        model->Update({}, false);
    }
    // Extent of the geometry of the view-1 actors of one kind of a layer.
    static void kindBounds(ZynDXFModel* model, const std::string& layer, const std::string& kind, double b[6])
    {
        // The first actor whose name matches is measured and the rest are passed over. A layer the
        // model does not hold makes at() throw.
        for (const auto& actor : model->GetLayerActors().at(layer)) {
            if (actor->GetActorName() == kind) {
                vtkDataSet* data = actor->GetMapper()->GetInput();
                // The box starts inverted, so the first point sets both ends of every axis. Data
                // without cells leaves it inverted, with minimum above maximum.
                const double big = 1e300;
                double box[6] = { big, -big, big, -big, big, -big };
                vtkNew<vtkIdList> ids;
                // Points are reached through the cells that use them, so a point left in the data
                // without a cell cannot widen the box.
                for (vtkIdType c = 0; c < data->GetNumberOfCells(); ++c) {
                    data->GetCellPoints(c, ids);
                    for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i) {
                        const double* p = data->GetPoint(ids->GetId(i));
                        for (int a = 0; a < 3; ++a) {
                            box[2 * a] = std::min(box[2 * a], p[a]);
                            box[2 * a + 1] = std::max(box[2 * a + 1], p[a]);
                        }
                    }
                }
                std::copy(box, box + 6, b);
                return;
            }
        }
        QFAIL("no actor of that kind");
    }
    // Counts across the actors of all views, so a kind that a layer draws once in each of the five
    // views gives 5, not 1.
    static int count(ZynDXFModel* model, const std::string& layer, const std::string& kind)
    {
        int n = 0;
        for (const auto& actor : model->GetLayerActors().at(layer))
            n += actor->GetActorName() == kind ? 1 : 0;
        return n;
    }

    // Deleted with its contents when the test object goes. The drawings the tests write stay
    // inside it.
    QTemporaryDir m_dir;
    // Lives from init() to cleanup() and is null between tests. Tests look into its `shown` list
    // to see which messages the user would have got.
    Messages* m_messages = nullptr;
};

// Qt Test runs this once before the first slot, so what is set here lasts for all of them; init()
// handles what has to be fresh each time.
void TestDxfModel::initTestCase()
{
    // Ownership of the readers passes to the project manager.
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

void TestDxfModel::init()
{
    // Made before the project, so it is in place for whatever the project's creation or a later
    // read reports.
    m_messages = new Messages;
    // With metres as the unit, coordinates come out as the numbers written in the test: a line
    // drawn to y = 1 ends at 1.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // Wide enough that the small drawings are not cut. Tests that want a cut set narrower limits,
    // and because those stay in the singleton they have to be put back here for the next slot.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

// Qt Test calls this after a failed slot too. The projects are closed while the message catcher
// still exists, and only then is it deleted.
void TestDxfModel::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// Each call overwrites the same drawing.dxf, so of several models in one test only the last still
// has its own text on disk. The model is returned whether or not the read succeeded.
std::unique_ptr<ZynDXFModel> TestDxfModel::read(const QByteArray& text, bool expectRead)
{
    const QString path = m_dir.filePath(QStringLiteral("drawing.dxf"));
    Write(path, text);
    auto model = std::make_unique<ZynDXFModel>(path);
    const bool ok = model->CreateGeometry();
    // A result other than the expected one is only logged and does not fail the test by itself.
    // The caller's own checks on the model have to catch it.
    if (ok != expectRead)
        qWarning("CreateGeometry gave %d", int(ok));
    return model;
}

void TestDxfModel::sectionAndPlanView()
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVERIFY(project->GetImportPlaneFlag()); // a new project lays drawings as drawn
    Dxf dxf;
    dxf.Layer("0", 7).Line("0", 0, 0, 0, 1);
    auto model = read(dxf.End());
    model->Update({}, false);
    double b[6];
    // The box is ordered x minimum, x maximum, y minimum, y maximum, z minimum, z maximum. The
    // line from (0, 0) to (0, 1) thus has its only extent at b[3].
    kindBounds(model.get(), "0", ZynDxfKind::Line, b);
    QCOMPARE(QVector<double>(b, b + 6), QVector<double>({ 0, 0, 0, 1, 0, 0 }));

    // With the flag cleared the drawing stands upright: what was y becomes z. The end at y = 1
    // moves to z = 1, so b[5] takes the 1 that b[3] had, and y shrinks to 0.
    project->SetImportPlaneFlag(false);
    rebuild(model.get());
    kindBounds(model.get(), "0", ZynDxfKind::Line, b);
    TARVEK_COMPARE_NEAR(b[3], 0, 1e-6);
    TARVEK_COMPARE_NEAR(b[2], 0, 1e-6);
    TARVEK_COMPARE_NEAR(b[4], 0, 1e-6);
    TARVEK_COMPARE_NEAR(b[5], 1.0, 1e-6);
}

void TestDxfModel::actorsPerLayerAndKind()
{
    Dxf dxf;
    dxf.Layer("0", 7).Layer("F", 3).Line("0", 0, 0, 1, 0).Line("0", 0, 1, 1, 1).Face("F").Arc("0", 1, 0, 90);
    // A MESH is not drawn. It must raise the unsupported flag and yet add nothing to the entity
    // actors counted below.
    dxf.Pair(0, "MESH").Pair(8, "0");
    auto model = read(dxf.End());
    QVERIFY(model->HasUnsupportedEntities());
    // The face on layer F has no entity actor: it is drawn only as part of its layer's QUAD
    // polydata, which is why the count is 3 and not 4.
    QCOMPARE(model->GetEntityActors().size(), std::size_t(3)); // two lines, one arc
    for (const auto& actor : model->GetEntityActors())
        QVERIFY(actor->GetPickable() && actor->GetOwner() == model.get());
    model->Update({}, false);
    // Two lines on the layer still give one actor per view, because all lines of a layer share the
    // polydata of their kind.
    QCOMPARE(count(model.get(), "0", ZynDxfKind::Line), 5);
    QCOMPARE(count(model.get(), "0", ZynDxfKind::MidPoint), 5);
    QCOMPARE(count(model.get(), "F", ZynDxfKind::Quad), 5);
    QCOMPARE(model->GetLayerActors().at("F").size(), std::size_t(5));
    for (const auto& layer : model->GetLayerActors()) {
        for (const auto& actor : layer.second) {
            // Arcs are drawn by the layer actors but not picked through them, while the arc's
            // entity actor checked above is pickable.
            QCOMPARE(bool(actor->GetPickable()), actor->GetActorName() != ZynDxfKind::Arcs);
            QVERIFY(actor->GetVisibility());
        }
    }
    // GetLayerActors() holds the actors of all views together, GetActorList() those of one. Layer
    // 0 has four kinds and F one, so each view lists 5 and the five views make 25.
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(model->GetActorList(view).size(), 5); // 0: ARCS, LINE, MID_POINT, POINT; F: QUAD

    // Built once: a second Update without a refresh adds nothing.
    model->Update({}, false);
    QCOMPARE(model->GetActorList(0).size(), 5);
    // A lock leaves arcs unpickable when it is lifted.
    model->SetActorsFlag(true);
    model->SetActorsFlag(false);
    for (const auto& actor : model->GetLayerActors().at("0"))
        QCOMPARE(bool(actor->GetPickable()), actor->GetActorName() != ZynDxfKind::Arcs);
}

void TestDxfModel::rebuildsClipToTheLimits()
{
    Dxf dxf;
    dxf.Layer("0", 7).Pair(0, "BLOCK").Pair(2, "SEAT").Pair(70, 0);
    // This line belongs to the block. It spans x = 20 to 30 there, and the INSERT at x = 100 puts
    // it at 120 to 130, which is where the upper bound of 130 comes from.
    dxf.Line("0", 20, 0, 30, 0).Pair(0, "ENDBLK");
    dxf.Line("0", -3, 0, 10, 0).Pair(0, "INSERT").Pair(8, "0").Pair(2, "SEAT").Pair(10, 100.0);
    auto model = read(dxf.End());
    model->Update({}, false);
    double b[6];
    QVERIFY(model->GetBounds(b));
    QCOMPARE(b[0], -3.0);
    QCOMPARE(b[1], 130.0); // the reference adds its block where it stands

    // Only the x range is narrowed, to -5 to 5. The line from -3 to 10 keeps its left end, which
    // lies inside, and is cut at 5 on the right.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-5, 5, -300, 300, -50, 150);
    rebuild(model.get());
    kindBounds(model.get(), "0", ZynDxfKind::Line, b);
    QCOMPARE(b[0], -3.0);
    QCOMPARE(b[1], 5.0);
    // Now both ends of the line are cut, to -1 and 1. GetBounds() takes in the block reference as
    // well, unlike kindBounds(), so its upper end stays at 130.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-1, 1, -300, 300, -50, 150);
    rebuild(model.get());
    QVERIFY(model->GetBounds(b));
    QCOMPARE(b[0], -1.0);
    QCOMPARE(b[1], 130.0); // references are shown whole

    // A drawing entirely outside the limits: an inverted box.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(100, 200, -300, 300, -50, 150);
    Dxf away;
    away.Layer("0", 7).Line("0", -10, 0, -8, 0);
    auto outside = read(away.End());
    outside->Update({}, false);
    // The call succeeds although nothing is left of the line, so the return value alone does not
    // tell a caller that the box is empty. The order of minimum and maximum does.
    QVERIFY(outside->GetBounds(b));
    QVERIFY(b[0] > b[1]);
}

// The stages that clip a layer to the limits hold no copy of the drawing
// once the last one has run, and nothing cut away is kept.
void TestDxfModel::clipStagesKeepOnlyTheResult()
{
    // Has to come before Update(), which builds the clip stages from the limits. The first line
    // runs to x = 10 and is cut at 5; the second lies wholly inside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-5, 5, -300, 300, -50, 150);
    Dxf dxf;
    dxf.Layer("0", 7).Line("0", -3, 0, 10, 0).Line("0", 0, 0, 1, 1);
    auto model = read(dxf.End());
    model->Update({}, false);
    int stages = 0;
    for (const auto& actor : model->GetLayerActors().at("0")) {
        // The mapper is fed by the last clip stage, so the chain is checked backwards from there.
        auto* last = vtkClipDataSet::SafeDownCast(actor->GetMapper()->GetInputAlgorithm());
        QVERIFY(last);
        QVERIFY(vtkDataSet::SafeDownCast(last->GetOutputDataObject(0))->GetNumberOfCells() > 0);
        QVERIFY(!last->GetGenerateClippedOutput());
        // Goes upstream one stage at a time. The cast gives null at the first producer that is not
        // a clip filter, which ends the loop at the head of the chain.
        for (auto* stage = vtkClipDataSet::SafeDownCast(last->GetInputAlgorithm()); stage;
             stage = vtkClipDataSet::SafeDownCast(stage->GetInputAlgorithm())) {
            ++stages;
            // A stage before the last must have let go of its output once the next one has used
            // it. Zero points here, beside the cells found in the last stage, shows that only the
            // final result is held.
            QCOMPARE(
                vtkDataSet::SafeDownCast(stage->GetOutputDataObject(0))->GetNumberOfPoints(), vtkIdType(0));
            QVERIFY(!stage->GetGenerateClippedOutput());
        }
    }
    // A chain with one stage for each of the six faces of the box has five before its last. The
    // count adds up over all actors of the layer, so it is a lower bound that keeps the loop above
    // from passing without having checked a stage.
    QVERIFY(stages >= 5);
}

// The stages clip drawing polydata into polydata (which every view's mapper
// then draws without a surface copy of its own) and merge their points
// through a locator sized for the drawing (a flat one is one bucket deep):
// the clipped drawing is cell for cell and point for point the one that
// vtkClipDataSet with its own default locator gives.
void TestDxfModel::clipLocatorKeepsThePoints()
{
    Dxf dxf;
    dxf.Layer("0", 7).Face("0");
    // Circles of radius 0.7 stand 2 apart on a 20 by 20 grid: i = 27 is centred at (14, 2). The
    // lines repeat every 20 steps, so each of 20 positions holds 20 identical lines, and their
    // coinciding points give the merging something to do.
    for (int i = 0; i < 400; ++i) {
        dxf.Pair(0, "CIRCLE").Pair(8, "0").Pair(10, 2.0 * (i % 20)).Pair(20, 2.0 * (i / 20)).Pair(40, 0.7);
        dxf.Line("0", i % 20, 0, i % 20 + 0.5, 41);
    }
    auto model = read(dxf.End());
    // Chosen to cut through shapes and not just between them: x = 0.5 crosses the circles centred
    // at x = 0, x = 30.1 those at x = 30 and y = -0.5 those at y = 0. The lines run up to y = 41
    // and are cut at 25.2.
    const double limits[6] = { 0.5, 30.1, -0.5, 25.2, -1, 1 };
    const auto& kinds = model->GetModelData().layers.at("0")->kinds;
    QCOMPARE(kinds.size(), std::size_t(4)); // LINE, MID_POINT, POLYGON, QUAD
    for (const auto& kind : kinds) {
        vtkSmartPointer<vtkClipDataSet> sized = ZynClipToBox(kind.second, limits);
        vtkSmartPointer<vtkAlgorithm> reference;
        for (int face = 0; face < 6; ++face) {
            vtkNew<vtkPlane> plane;
            double origin[3] = { 0, 0, 0 }, normal[3] = { 0, 0, 0 };
            origin[face / 2] = limits[face];
            // The normal points out of the box and InsideOutOn() keeps the side where the plane
            // function is negative. For face 3 the origin is y = 25.2 and the normal +y, so a
            // point at y = 10 gives -15.2 and stays.
            normal[face / 2] = face % 2 == 0 ? -1.0 : 1.0;
            plane->SetOrigin(origin);
            plane->SetNormal(normal);
            vtkNew<vtkClipDataSet> clip;
            // The first face takes the drawing's polydata and each later face the result of the
            // one before. Point ids are compared below, and the numbering can depend on the order
            // in which the faces cut.
            if (reference)
                clip->SetInputConnection(reference->GetOutputPort());
            else
                clip->SetInputData(kind.second);
            clip->SetClipFunction(plane);
            clip->InsideOutOn();
            // Holds the filter after its vtkNew goes out of scope at the end of this pass. The
            // earlier stages stay alive through the pipeline connection.
            reference = clip.Get();
        }
        // One call runs all six stages. The sized chain is not updated here, so the check for
        // cells below also shows that ZynClipToBox returns a filter that has already run.
        reference->Update();
        vtkDataSet* a = vtkDataSet::SafeDownCast(sized->GetOutputDataObject(0));
        vtkDataSet* b = vtkDataSet::SafeDownCast(reference->GetOutputDataObject(0));
        // The reference comes out as an unstructured grid, the usual output of vtkClipDataSet, so
        // the two results are compared through their common base vtkDataSet.
        QVERIFY2(vtkPolyData::SafeDownCast(a), kind.first.c_str());
        QVERIFY(a->GetNumberOfCells() > 0);
        // Shows that the limits really removed something. The quad is exempt: the layer has a
        // single face, and cutting it need not lower the number of cells.
        QVERIFY(a->GetNumberOfCells() < kind.second->GetNumberOfCells() || kind.first == ZynDxfKind::Quad);
        QCOMPARE(a->GetNumberOfCells(), b->GetNumberOfCells());
        QCOMPARE(a->GetNumberOfPoints(), b->GetNumberOfPoints());
        for (vtkIdType p = 0; p < a->GetNumberOfPoints(); ++p) {
            for (int axis = 0; axis < 3; ++axis)
                QCOMPARE(a->GetPoint(p)[axis], b->GetPoint(p)[axis]);
            QCOMPARE(
                a->GetPointData()->GetScalars()->GetTuple1(p), b->GetPointData()->GetScalars()->GetTuple1(p));
        }
        vtkNew<vtkIdList> idsA, idsB;
        for (vtkIdType c = 0; c < a->GetNumberOfCells(); ++c) {
            // Type, point count and ids have to agree cell by cell, so the same shape with
            // differently merged or ordered points would fail.
            QCOMPARE(a->GetCellType(c), b->GetCellType(c));
            a->GetCellPoints(c, idsA);
            b->GetCellPoints(c, idsB);
            QCOMPARE(idsA->GetNumberOfIds(), idsB->GetNumberOfIds());
            for (vtkIdType i = 0; i < idsA->GetNumberOfIds(); ++i)
                QCOMPARE(idsA->GetId(i), idsB->GetId(i));
        }
    }
}

void TestDxfModel::subLayerStates()
{
    Dxf dxf;
    // In a DXF layer table a negative colour number means that the layer is switched off, so -3 is
    // colour 3, hidden.
    dxf.Layer("0", 7).Layer("OFF", -3).Line("0", 0, 0, 1, 0).Line("OFF", 0, 0, 1, 1);
    dxf.Pair(0, "BLOCK").Pair(2, "B").Pair(70, 0).Line("0", 0, 0, 1, 0).Pair(0, "ENDBLK");
    // The block's line lies on layer 0 but the INSERT is on OFF. The reference is filed and hidden
    // under the INSERT's layer.
    dxf.Pair(0, "INSERT").Pair(8, "OFF").Pair(2, "B");
    auto model = read(dxf.End());
    ZynDxfLayerTable* table = model->GetLayerTable();
    QCOMPARE(table->size(), std::size_t(2));
    QVERIFY(!table->at("OFF").visible && table->at("0").visible);
    // A second call must return the same table, because the checks below go on reading layer
    // states through the first pointer.
    QCOMPARE(model->GetLayerTable(), table);
    model->Update({}, false);
    // True only when every actor of the layer is visible. Its negation therefore says that at
    // least one is hidden, not that all are.
    auto visibleOf = [&](const std::string& layer) {
        bool all = true;
        for (const auto& actor : model->GetLayerActors().at(layer))
            all = all && actor->GetVisibility();
        return all;
    };
    QVERIFY(!visibleOf("OFF") && visibleOf("0"));
    QVERIFY(!model->GetModelData().insertActors.at("OFF")[0]->GetVisibility());

    // Making the drawing as a whole pickable again must not bring back a sub-layer that is
    // switched off.
    model->SetPickable(true);
    QVERIFY(!visibleOf("OFF"));
    // Switching one sub-layer by name changes both its actors and its entry in the table.
    model->SetDxfLayerState(true, true, "OFF", false);
    QVERIFY(visibleOf("OFF"));
    QVERIFY(table->at("OFF").visible);

    // ALL hides the actors but leaves the layers' own states in the table as they were. Both are
    // still marked visible there, and the SetPickable(true) below shows both again.
    model->SetDxfLayerState(false, true, "ALL", false);
    QVERIFY(!visibleOf("OFF") && !visibleOf("0"));
    QVERIFY(table->at("OFF").visible && table->at("0").visible);
    for (const auto& actor : model->GetEntityActors())
        QVERIFY(!actor->GetPickable());

    // Hiding the drawing's own layer hides everything, references included.
    model->SetPickable(true);
    QVERIFY(visibleOf("OFF") && visibleOf("0"));
    model->SetPickable(false);
    QVERIFY(!visibleOf("0"));
    for (int view = 0; view < ZynObject::ViewCount; ++view) {
        for (const auto& actor : model->GetActorList(view))
            QVERIFY(!actor->GetVisibility());
    }
}

void TestDxfModel::missingFile()
{
    std::ostringstream captured;
    // The reader reports a missing file on std::cerr, so its output is caught in a string for the
    // time of the call.
    std::streambuf* saved = std::cerr.rdbuf(captured.rdbuf());
    const QString path = m_dir.filePath(QStringLiteral("absent.dxf"));
    ZynDXFModel model(path);
    const bool read = model.CreateGeometry();
    // Put back before the first check: a failing QVERIFY returns at once and would leave std::cerr
    // writing into a buffer that is gone.
    std::cerr.rdbuf(saved);
    QVERIFY(!read);
    QCOMPARE(QString::fromStdString(captured.str()), path + " could not be opened.\n");
    QVERIFY(model.GetLayerTable()->empty());
    // The failure goes to the error stream alone, and no message is shown to the user.
    QVERIFY(m_messages->shown.empty());
    QVERIFY(!model.HasUnsupportedEntities());
    // Building a model that has read nothing is allowed and gives empty lists.
    model.Update({}, false);
    QVERIFY(model.GetActorList(0).isEmpty());
    QCOMPARE(model.GetInsUnits(), 0);
}

void TestDxfModel::truncatedFileKeepsNothing()
{
    Dxf dxf;
    dxf.Layer("0", 7).Line("0", 0, 0, 1, 0).Line("0", 0, 0, 2, 0).Pair(0, "MESH");
    const QByteArray whole = dxf.End();
    // Dropping the last 12 bytes takes away the end of the file, while the layer and both lines
    // come earlier in the text. Anything kept from a half-finished read would show up in the
    // checks below.
    auto model = read(whole.left(whole.size() - 12), false);
    QCOMPARE(m_messages->shown.size(), std::size_t(1));
    QVERIFY(m_messages->shown[0].text.contains(QStringLiteral("\"drawing.dxf\" is incomplete or damaged")));
    QVERIFY(model->GetLayerTable()->empty());
    QVERIFY(model->GetEntityActors().empty());
    // The MESH stood in the text, but the flag goes with the rest of the discarded content.
    QVERIFY(!model->HasUnsupportedEntities());
    model->Update({}, false);
    QVERIFY(model->GetActorList(0).isEmpty());
}

// One actor per entity: a drawing of 100,000 entities once took 16.7 GB.
// They are never shown, so they carry no gizmo or caption and share their
// property and transform. (The size per entity is logged, not judged here.)
void TestDxfModel::entityActorsStayLight()
{
    Dxf dxf;
    dxf.Layer("0", 7);
    const int entities = 20000;
    // Radius and end angle vary, so the arcs differ: i = 200 has radius 5 and ends at 110 degrees.
    // What the actors share below is thus not a matter of equal geometry.
    for (int i = 0; i < entities; ++i)
        dxf.Arc("0", 1.0 + i % 7, 0, 90 + i % 180);
    const QByteArray text = dxf.End();
    // The second field of statm is the resident size in pages, turned into bytes by the page size.
    // Where the file cannot be opened the result is 0, which affects only the log line.
    const auto residentBytes = []() {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return qint64(0);
        const QList<QByteArray> fields = statm.readAll().split(' ');
        return fields.size() > 1 ? fields.at(1).toLongLong() * qint64(getpagesize()) : qint64(0);
    };
    // Taken after the text has been built, so that the text itself does not count towards the size
    // per entity.
    const qint64 before = residentBytes();
    QElapsedTimer timer;
    timer.start();
    auto model = read(text);
    qInfo("%d arcs: read in %lld ms, %lld bytes each", entities, timer.elapsed(),
        (residentBytes() - before) / entities);
    QCOMPARE(model->GetEntityActors().size(), std::size_t(entities));
    const auto& first = model->GetEntityActors().front();
    for (const auto& actor : model->GetEntityActors()) {
        QVERIFY(!actor->GetAxesIndicator() && !actor->GetLabel());
        // Compares addresses: the actors must hold the very same property and transform, not equal
        // copies.
        QVERIFY(actor->GetProperty() == first->GetProperty());
        QVERIFY(actor->GetUserTransform() == first->GetUserTransform());
        QVERIFY(actor->GetPickable() && actor->GetOwner() == model.get());
    }
    // The property is shared, so checking it on the first actor covers them all.
    QCOMPARE(first->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
}

// An entity's geometry is held once, in its layer's polydata of its kind: the
// entity refers to its run of points there, and its own polydata (the same
// points, colours and one line per segment, as the entity drew them) is made
// only when something asks for it, not by reading, building or bounding.
void TestDxfModel::entitiesAreRunsOfTheirLayer()
{
    Dxf dxf;
    // The final 4 is the line's own colour and takes the place of its layer's 3. The arc on the
    // same layer has none and is expected in 3.
    dxf.Layer("0", 7).Layer("B", 3).Line("0", 0, 0, 1, 0).Arc("B", 2, 0, 90).Line("B", 5, 5, 6, 7, 4);
    dxf.Pair(0, "CIRCLE")
        .Pair(8, "0")
        .Pair(40, 1.5)
        .Pair(0, "ELLIPSE")
        .Pair(8, "B")
        .Pair(11, 2.0)
        .Pair(40, 0.5);
    dxf.Arc("B", 1, 400, 380); // 340 degrees (legacy rules: too long to draw)
    auto model = read(dxf.End());
    model->Update({}, false);
    double box[6];
    QVERIFY(model->GetBounds(box));
    const auto& actors = model->GetEntityActors();
    QCOMPARE(actors.size(), std::size_t(6));
    struct Expected
    {
        std::string layer, kind;
        vtkIdType segments;
        float colour;
    };
    // Arcs get one segment per degree: 0 to 90 gives 90, and 400 to 380 is -20, which wraps to
    // 340. The circle is filed as a polygon of 37 segments and the ellipse with the lines, as 360.
    const std::vector<Expected> expected
        = { { "0", ZynDxfKind::Line, 1, 7 }, { "B", ZynDxfKind::Arcs, 90, 3 },
              { "B", ZynDxfKind::Line, 1, 4 }, { "0", ZynDxfKind::Polygon, 37, 7 },
              { "B", ZynDxfKind::Line, 360, 3 }, { "B", ZynDxfKind::Arcs, 340, 3 } };
    for (std::size_t i = 0; i < actors.size(); ++i) {
        auto* mapper = ZynDxfEntityMapper::SafeDownCast(actors[i]->GetMapper());
        QVERIFY(mapper && mapper->GetEntity());
        // Has to be checked before the second loop, where asking an actor for its bounds makes the
        // polydata.
        QVERIFY2(
            !mapper->IsConnected() && !mapper->GetEntity()->HasPolyData(), "made before it was asked for");
        vtkPolyData* layer = Kind(model->GetModelData(), expected[i].layer, expected[i].kind);
        QCOMPARE(mapper->GetEntity()->GetLayerData(), layer);
        // Segments do not share end points in the layer's polydata, so each takes two: the arc of
        // 90 segments is a run of 180 points.
        QCOMPARE(mapper->GetEntity()->GetPointCount(), 2 * expected[i].segments);
    }
    // The second LINE of layer B follows the first, ellipse after it.
    auto entityOf = [&](std::size_t i) {
        return ZynDxfEntityMapper::SafeDownCast(actors[i]->GetMapper())->GetEntity();
    };
    QCOMPARE(entityOf(2)->GetFirstPoint(), vtkIdType(0));
    // Counted in points, not segments: the line occupies points 0 and 1 of layer B's line data, so
    // the ellipse starts at 2.
    QCOMPARE(entityOf(4)->GetFirstPoint(), vtkIdType(2));

    for (std::size_t i = 0; i < actors.size(); ++i) {
        const ZynDxfEntity* entity = entityOf(i);
        vtkPolyData* layer = entity->GetLayerData();
        // Asked for through the actor's bounds: made, connected and the same
        // object the builder hands out.
        const double* bounds = actors[i]->GetBounds();
        auto* mapper = ZynDxfEntityMapper::SafeDownCast(actors[i]->GetMapper());
        QVERIFY(mapper->IsConnected());
        vtkPolyData* own = entity->GetPolyData();
        QCOMPARE(vtkPolyData::SafeDownCast(mapper->GetInput()), own);
        QCOMPARE(own->GetNumberOfCells(), expected[i].segments);
        QCOMPARE(own->GetNumberOfPoints(), 2 * expected[i].segments);
        // The entity's polydata has a points object of its own and does not lend out the layer's.
        QVERIFY(own->GetPoints() != layer->GetPoints());
        vtkNew<vtkIdList> ids;
        for (vtkIdType c = 0; c < own->GetNumberOfCells(); ++c) {
            own->GetCellPoints(c, ids);
            QCOMPARE(ids->GetNumberOfIds(), vtkIdType(2));
            // Ids count from the start of the entity's own points, not from its place in the
            // layer: segment 3 uses points 6 and 7 wherever the run begins.
            QCOMPARE(ids->GetId(0), 2 * c);
            QCOMPARE(ids->GetId(1), 2 * c + 1);
        }
        double lo[3] = { 1e300, 1e300, 1e300 }, hi[3] = { -1e300, -1e300, -1e300 };
        for (vtkIdType p = 0; p < own->GetNumberOfPoints(); ++p) {
            const double* at = own->GetPoint(p);
            // Point p of the entity is point first + p of the layer. For the ellipse, whose run
            // starts at 2, its point 5 is the layer's point 7.
            const double* there = layer->GetPoint(entity->GetFirstPoint() + p);
            for (int a = 0; a < 3; ++a) {
                QCOMPARE(at[a], there[a]);
                lo[a] = std::min(lo[a], at[a]);
                hi[a] = std::max(hi[a], at[a]);
            }
            QCOMPARE(own->GetPointData()->GetScalars()->GetTuple1(p), double(expected[i].colour));
        }
        if (expected[i].segments > 0) {
            // Equal bounds also show that the transform shared by the entity actors does not move
            // the points.
            for (int a = 0; a < 3; ++a) {
                QCOMPARE(bounds[2 * a], lo[a]);
                QCOMPARE(bounds[2 * a + 1], hi[a]);
            }
        }
    }
}

// Entity actors are pickable through their mapper, although their own
// polydata is made only when a picker first asks for it.
void TestDxfModel::entityActorsArePicked()
{
    Dxf dxf;
    dxf.Layer("0", 7).Line("0", 0, 0, 1, 0).Line("0", 0, 3, 1, 3);
    auto model = read(dxf.End());
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkRenderWindow> window; // never shown or rendered: picking needs only its size
    window->SetSize(200, 200);
    window->AddRenderer(renderer);
    for (const auto& actor : model->GetEntityActors())
        renderer->AddActor(actor);
    renderer->GetActiveCamera()->SetFocalPoint(0.5, 1.5, 0);
    renderer->GetActiveCamera()->SetPosition(0.5, 1.5, 10);
    renderer->GetActiveCamera()->SetViewUp(0, 1, 0);
    // The box is centred on (0.5, 1.5), where the camera looks, so the lines at y = 0 and y = 3
    // lie equally far from the middle of the window.
    renderer->ResetCamera(-1, 2, -1, 4, -1, 1);
    // Turns a world point at z = 0 into window pixels. It depends on the window size and the
    // camera, so both have to be set before the first call.
    auto displayOf = [&](double x, double y) {
        renderer->SetWorldPoint(x, y, 0, 1);
        renderer->WorldToDisplay();
        const double* d = renderer->GetDisplayPoint();
        return std::make_pair(d[0], d[1]);
    };
    vtkNew<vtkCellPicker> picker;
    // A fraction of the window's diagonal: 200 by 200 pixels gives about 283, so a pick may miss a
    // line by nearly 3 pixels.
    picker->SetTolerance(0.01);
    for (int line = 0; line < 2; ++line) {
        const auto at = displayOf(0.5, 3.0 * line);
        QVERIFY(picker->Pick(at.first, at.second, 0, renderer));
        QCOMPARE(picker->GetActor(), model->GetEntityActors()[line].Get());
        // The id refers to the entity's own polydata, which has one segment. In the layer's shared
        // data the second line would not be cell 0.
        QCOMPARE(picker->GetCellId(), vtkIdType(0));
        TARVEK_COMPARE_NEAR(picker->GetPickPosition()[1], 3.0 * line, 1e-3);
    }
    // Halfway between the lines and 1.5 units from either, far beyond the tolerance, so a hit here
    // would mean that the picker takes too much.
    const auto between = displayOf(0.5, 1.5);
    QVERIFY(!picker->Pick(between.first, between.second, 0, renderer));
    // Locked: neither entity can be picked.
    model->SetActorsFlag(true);
    // The same spot was picked successfully in the loop above, so only the lock can make it miss
    // now.
    const auto first = displayOf(0.5, 0.0);
    QVERIFY(!picker->Pick(first.first, first.second, 0, renderer));
}

QTEST_MAIN(TestDxfModel)
#include "tst_dxfmodel.moc"
