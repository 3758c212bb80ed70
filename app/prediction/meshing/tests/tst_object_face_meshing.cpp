// Meshing of one object with real gmsh: refinement of the recursive type,
// progress values, gmsh failures in a run and in the background, and the
// background and run meshers working at the same time.
#include "MeshingFixture.h"

#include "model/scene/ZynFreeDraw.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/results/ZynSplPredictionData.h"
#include "prediction/ZynGmshFaceMesher.h"
#include "prediction/ZynPredictionSteps.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/meshing/ZynListeningSurfaces.h"
#include "prediction/meshing/ZynObjectFaceMeshing.h"

#include "tests/support/NearCompare.h"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <omp.h>

#include <cmath>

namespace {

// Collection gives one source; meshing and background meshing are the real ones.
class MeshingSteps : public ZynPredictionSteps
{
public:
    // Selected and all sources report opposite outcomes here: this one has nothing to give, while
    // CollectAllSources supplies the source.
    bool CollectSelectedSources(ZynPredictionWorkerThread&) override { return false; }
    bool CollectAllSources(ZynPredictionWorkerThread& worker) override
    {
        // One source is three numbers in the position list plus one entry in the transform list.
        // Both are appended together so that the two lists stay in step.
        worker.SourcePositions() << 0.0 << 0.0 << 1.0;
        worker.SourceTransforms().append(vtkSmartPointer<vtkTransform>::New());
        return true;
    }
    bool MeshListeningSurfaces(
        ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress) override
    {
        return ZynListeningSurfaces::MeshListeningSurfaces(worker, progress);
    }
    void GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object) override
    {
        ZynObjectFaceMeshing::GenerateObjectMesh(worker, object);
    }
    // Reports success without computing levels, so the outcome of a run in these tests rests on
    // collection and meshing alone.
    bool RunPrediction(ZynSplPredictionData&, ZynPredictionProgressCallback, bool, QString&) override
    {
        return true;
    }
};

// Reads the whole log on each call. A log that cannot be opened gives empty text, so a count taken
// on it is 0.
QByteArray LogText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every point of the file lies in the plane x = `x`.
bool FileInPlaneX(const QString& fileName, double x)
{
    const auto grid = ReadGrid(fileName);
    // An unreadable or nearly empty grid is turned down first. Without this, a mesh of no points
    // would pass the loop below, which only looks for a point that is off the plane.
    if (!grid || grid->GetNumberOfPoints() < 4)
        return false;
    for (vtkIdType i = 0; i < grid->GetNumberOfPoints(); ++i)
        if (std::fabs(grid->GetPoint(i)[0] - x) > 1e-9)
            return false;
    return true;
}

// Takes a single vertex of the first face, so the value stands for the whole face only where that
// face is a plane x = const. The shape must have at least one face, since the explorers are not
// asked whether they found anything.
double FirstFaceX(ZynObject* object)
{
    TopExp_Explorer faces(object->GetOccShape(), TopAbs_FACE);
    TopExp_Explorer vertices(faces.Current(), TopAbs_VERTEX);
    return BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).X();
}

} // namespace

// The tests enter the mesher at different depths: MeshFaceFromShape for one object,
// PredictionThreadStart for a whole run, and GenerateMesh for the queue. They then judge the face
// files on disk, the object's state and the recorded results.
class TestObjectFaceMeshing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void insertedCuboidMeshes();
    void recursiveRefinement_data();
    void recursiveRefinement();
    void progressValues_data();
    void progressValues();
    void gmshFailureInARun_data();
    void gmshFailureInARun();
    void gmshFailureInTheBackground();
    void backgroundAndRunAtOnce();
    void planarFreeDrawFromItsProfile();

private:
    ZynLayer* m_layer = nullptr;
    std::unique_ptr<ZynPredictionWorkerThread> m_worker;
};

void TestObjectFaceMeshing::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The log is set up once for the whole class; gmshFailureInARun later counts error lines in
    // it.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// Runs before each test and each data row, so every row starts with a new project, layer and
// worker. Type 0 and size 0.4 are only the starting values; recursiveRefinement replaces them with
// those of its row.
void TestObjectFaceMeshing::init()
{
    ZynProjectManager::GetInstance()->CreateProject(QString());
    QVERIFY(ActiveProject());
    m_layer = AddLayer("Stage");
    m_worker = std::make_unique<ZynPredictionWorkerThread>();
    m_worker->SetProject(ActiveProject());
    m_worker->SetMeshType(0);
    m_worker->SetMeshSize(0.4);
    m_worker->SetModelViewPrediction(true);
}

void TestObjectFaceMeshing::cleanup()
{
    // The fault is static and would outlive the test that set it. It is cleared here because
    // cleanup also runs after a failed check, which leaves the test function early.
    ZynGmshFaceMesher::SetFaultForTesting(ZynGmshFaceMesher::NoStage);
    // The worker was given the active project, so it goes before the projects are closed.
    m_worker.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// A cuboid inserted through the project has its face normals: it meshes.
void TestObjectFaceMeshing::insertedCuboidMeshes()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.layerName = "Stage";
    request.name = QStringLiteral("Box");
    const ZynAddObjectResult result = ActiveProject()->AddObject(request);
    QVERIFY(result.success);
    ZynObject* cuboid = ActiveProject()->GetObject(result.id);
    QVERIFY(cuboid);
    // The request carried only type, layer and name, so the state of face 0 is set here before
    // meshing.
    cuboid->SetFacePredictionState(0, 1, 0.0, true, false);
    ZynObjectFaceMeshing::Totals totals;
    double lastTime = 0.0;
    QVERIFY(ZynObjectFaceMeshing::MeshFaceFromShape(*m_worker, cuboid, totals, lastTime, 1, 1, 1, 1));
    QVERIFY(TriangleCount(ReadGrid(cuboid->GetFaceMeshFileName(0))) > 0);
}

// A 10 m x 2 m face: recursive 0.4 is 1.6 refined twice, as dense as a plain
// 0.4 mesh; 0.3 is not a listed size and stays at 1.6.
void TestObjectFaceMeshing::recursiveRefinement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("dense");
    // Each refinement halves the edge length: 1.6 becomes 0.8, then 0.4.
    QTest::newRow("recursive 0.4") << 1 << 0.4 << true;
    QTest::newRow("recursive 0.3") << 1 << 0.3 << false;
    QTest::newRow("traditional 0.4") << 0 << 0.4 << true;
}

void TestObjectFaceMeshing::recursiveRefinement()
{
    QFETCH(int, type);
    QFETCH(double, size);
    QFETCH(bool, dense);
    m_worker->SetMeshType(type);
    m_worker->SetMeshSize(size);
    // Lives on the stack and is put in no layer: the direct call needs only the object and the
    // worker.
    MeshCuboid cuboid(0, { 1.0f, 0.0f, 0.0f }, 0.0);
    ZynObjectFaceMeshing::Totals totals;
    double lastTime = 0.0;
    QVERIFY(ZynObjectFaceMeshing::MeshFaceFromShape(*m_worker, &cuboid, totals, lastTime, 1, 1, 1, 1));
    const int triangles = TriangleCount(ReadGrid(cuboid.GetFaceMeshFileName(0)));
    // The bounds follow from the area of 20 square metres. An even triangle of side 0.4 covers
    // about 0.069, giving some 290 triangles; one of side 1.6 covers about 1.11, giving some 18.
    // The limits 200 and 60 lie well between the two, and the lower limit of 0 rules out an empty
    // mesh.
    if (dense)
        QVERIFY2(triangles > 200, qPrintable(QString::number(triangles)));
    else
        QVERIFY2(triangles > 0 && triangles < 60, qPrintable(QString::number(triangles)));
}

void TestObjectFaceMeshing::progressValues_data()
{
    QTest::addColumn<int>("faces");
    QTest::addColumn<QList<double>>("values");
    // The last value is 99 and not 100, as with a step cut to a whole percent: 100 / 3 gives 33,
    // then 66 and 99.
    QTest::newRow("three faces") << 3 << QList<double> { 33, 66, 99 };
    // A single face is expected to report 100 twice; the list comparison fails if either signal is
    // lost.
    QTest::newRow("one face") << 1 << QList<double> { 100, 100 };
}

void TestObjectFaceMeshing::progressValues()
{
    QFETCH(int, faces);
    QFETCH(QList<double>, values);
    BareFacesObject object(faces);
    // The spy has to be connected before meshing starts, or the first values would be missed.
    QSignalSpy spy(m_worker.get(), &ZynPredictionWorkerThread::Progress);
    ZynObjectFaceMeshing::Totals totals;
    double lastTime = 0.0;
    QVERIFY(ZynObjectFaceMeshing::MeshFaceFromShape(*m_worker, &object, totals, lastTime, 1, 1, 1, 1));
    QList<double> seen;
    for (const QList<QVariant>& signal : spy) {
        seen << signal.at(0).toDouble();
        QCOMPARE(signal.at(1).toString(), QStringLiteral("Meshing Surfaces ..."));
    }
    QCOMPARE(seen, values);
}

// gmsh throwing while generating: logged, the mesh it holds is still written.
// Throwing in the import or the write: no file for that face, the other face
// is meshed and the run ends normally.
void TestObjectFaceMeshing::gmshFailureInARun_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("fileKept");
    QTest::newRow("generate") << int(ZynGmshFaceMesher::GenerateStage) << true;
    QTest::newRow("import") << int(ZynGmshFaceMesher::ImportStage) << false;
    QTest::newRow("write") << int(ZynGmshFaceMesher::WriteStage) << false;
}

void TestObjectFaceMeshing::gmshFailureInARun()
{
    QFETCH(int, stage);
    QFETCH(bool, fileKept);
    auto* cuboid = Place(m_layer, new MeshCuboid(0, { 1.0f, 0.0f, 0.0f }, 0.0));
    // A second face on the same object, so that one can fail while the other shows that meshing
    // goes on.
    cuboid->AddPredictionFace(1, { 1.0f, 0.0f, 0.0f }, 0.0);
    const QString failing = cuboid->GetFaceMeshFileName(1);
    // The fault is tied to the file name of face 1, which leaves face 0 untouched.
    ZynGmshFaceMesher::SetFaultForTesting(ZynGmshFaceMesher::Stage(stage), failing);
    // Earlier tests and rows may have logged the same text, so the test looks for growth over this
    // count rather than for the text itself.
    const int errorLines = LogText().count(ZynGmshFaceMesher::ErrorText());

    m_worker->SetSteps(std::make_shared<MeshingSteps>());
    QSignalSpy finished(m_worker.get(), &ZynPredictionWorkerThread::Finished);
    // One thread: the faces are meshed in this process, where the fault is.
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    // Called directly, so the run takes place in this thread and is over when the call returns.
    // The OpenMP setting above also applies to this calling thread.
    m_worker->PredictionThreadStart();
    // Put back before the first check, because a failing check returns at once and would leave
    // later tests with one thread.
    omp_set_num_threads(threads);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!m_worker->IsEndedEarly());
    QVERIFY(LogText().count(ZynGmshFaceMesher::ErrorText()) > errorLines);

    QVERIFY(FileInPlaneX(cuboid->GetFaceMeshFileName(0), FirstFaceX(cuboid)));
    QCOMPARE(QFile::exists(failing), fileKept);
    ZynSplPredictionData* record = ActiveProject()->GetPredictionData();
    // With the generate fault both faces give a result; with the import or write fault face 1 has
    // no file and only face 0 is left.
    QCOMPARE(record->GetSurfaceResultCount(), fileKept ? 2 : 1);
    QCOMPARE(record->GetSurfaceResult(0)->faceId, 0);
}

// In the background a gmsh failure ends the object: it stays unmeshed, is no
// longer in progress, and the mesh thread's loop still reports its end.
void TestObjectFaceMeshing::gmshFailureInTheBackground()
{
    auto* cuboid = Place(m_layer, new MeshCuboid(0, { 1.0f, 0.0f, 0.0f }, 0.0));
    // Queued after the failing object, so its finished mesh proves that the loop went on past the
    // failure.
    auto* healthy = Place(m_layer, new MeshCuboid(0, { 1.0f, 0.0f, 0.0f }, 0.0));
    ZynGmshFaceMesher::SetFaultForTesting(ZynGmshFaceMesher::GenerateStage, cuboid->GetFaceMeshFileName(0));
    m_worker->SetSteps(std::make_shared<MeshingSteps>());
    m_worker->AddtoMeshObjectList(cuboid);
    m_worker->AddtoMeshObjectList(healthy);
    QSignalSpy ended(m_worker.get(), &ZynPredictionWorkerThread::AbortMeshProcess);
    m_worker->GenerateMesh();
    // One signal for the whole queue of two objects, not one per object.
    QCOMPARE(ended.count(), 1);
    QVERIFY(!cuboid->IsMeshed());
    QVERIFY(!cuboid->IsMeshing());
    // Unlike in a run, where a generate failure still leaves the partial mesh on disk, the
    // background path leaves no file.
    QVERIFY(!QFile::exists(cuboid->GetFaceMeshFileName(0)));
    QVERIFY(healthy->IsMeshed());
    QVERIFY(FileInPlaneX(healthy->GetFaceMeshFileName(0), FirstFaceX(healthy)));
}

// The background mesher and a run share gmsh through one lock: both files come out right.
void TestObjectFaceMeshing::backgroundAndRunAtOnce()
{
    // The two objects have different offsets, 1.0 and 0.5, along the normal -x. Geometry that
    // leaked from one gmsh session into the other would therefore land in the wrong plane and show
    // in the file checks at the end.
    auto* background = Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 1.0));
    MeshCuboid run(0, { -1.0f, 0.0f, 0.0f }, 0.5);
    // The thread gets a worker of its own with another type and size, so the two sides share no
    // mesh settings.
    ZynPredictionWorkerThread meshWorker;
    meshWorker.SetProject(ActiveProject());
    meshWorker.SetMeshType(1);
    meshWorker.SetMeshSize(0.2);
    // The lambda captures locals by reference, so the thread must have ended before this function
    // returns.
    QThread* thread = QThread::create([&] {
        for (int i = 0; i < 3; ++i) {
            // Marked as in progress before each pass; the check after the loop expects
            // GenerateObjectMesh to have taken the mark away.
            background->SetMeshing(true);
            ZynObjectFaceMeshing::GenerateObjectMesh(meshWorker, background);
        }
    });
    thread->start();
    ZynObjectFaceMeshing::Totals totals;
    double lastTime = 0.0;
    for (int i = 0; i < 3; ++i)
        QVERIFY(ZynObjectFaceMeshing::MeshFaceFromShape(*m_worker, &run, totals, lastTime, 1, 1, 1, 1));
    // Waits up to two minutes. The checks below read state that the thread writes, and a QThread
    // must not be deleted while it runs.
    QVERIFY(thread->wait(120000));
    delete thread;
    QVERIFY(background->IsMeshed());
    QVERIFY(!background->IsMeshing());
    QVERIFY(FileInPlaneX(background->GetFaceMeshFileName(0), FirstFaceX(background) - 1.0));
    QVERIFY(FileInPlaneX(run.GetFaceMeshFileName(0), FirstFaceX(&run) - 0.5));
}

// A flat closed free draw keeps no shape: its face is meshed from the
// profile it builds on request.
void TestObjectFaceMeshing::planarFreeDrawFromItsProfile()
{
    auto* draw = Place(m_layer, new WithFaceZero<ZynFreeDraw>);
    // All four points have z = 1, which makes the outline flat, a rectangle of 3 by 2.
    draw->FinishWithPoints({ { 0, 0, 1 }, { 3, 0, 1 }, { 3, 2, 1 }, { 0, 2, 1 } }, true);
    draw->AddFaceZero({ 0.0f, 0.0f, 1.0f }, 0.0);
    QVERIFY(!ZynObjectFaceMeshing::UsesNormalsPath(draw));
    ZynObjectFaceMeshing::Totals totals;
    double lastTime = 0.0;
    QVERIFY(ZynObjectFaceMeshing::MeshFaceFromShape(*m_worker, draw, totals, lastTime, 1, 1, 1, 1));
    // Checked after meshing on purpose: the shape built from the profile must not have been kept
    // on the object.
    QVERIFY(!draw->HasOccShape());
    const auto grid = ReadGrid(draw->GetFaceMeshFileName(0));
    QVERIFY(grid && TriangleCount(grid) > 10);
    double bounds[6];
    grid->GetBounds(bounds);
    // VTK orders bounds as x, y and z pairs, so indices 0 and 1 are the x range and 4 and 5 the z
    // range. Both z bounds are 1.0 because the face is flat and its offset is 0.
    TARVEK_COMPARE_NEAR(bounds[0], 0, 1e-6);
    TARVEK_COMPARE_NEAR(bounds[1], 3.0, 1e-6);
    TARVEK_COMPARE_NEAR(bounds[4], 1.0, 1e-6);
    TARVEK_COMPARE_NEAR(bounds[5], 1.0, 1e-6);
}

QTEST_MAIN(TestObjectFaceMeshing)
#include "tst_object_face_meshing.moc"
