// The meshing step over a real project and real gmsh: surface results of
// cuboid faces, locked-layer combining, the mesh queue, abort, group members
// and the image sources handed over per object.
#include "MeshingFixture.h"

#include "model/scene/ZynFreeDraw.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/meshing/ZynListeningSurfaces.h"
#include "prediction/meshing/ZynMeshFileCache.h"

#include "tests/support/NearCompare.h"

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

#include <cmath>

#include <cstdio>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// x of the first face of the object's shape (a plane x = const for a cuboid).
double FirstFaceX(ZynObject* object)
{
    TopExp_Explorer faces(object->GetOccShape(), TopAbs_FACE);
    TopExp_Explorer vertices(faces.Current(), TopAbs_VERTEX);
    return BRep_Tool::Pnt(TopoDS::Vertex(vertices.Current())).X();
}

tarvek::test::NearResult Near(const QVector<double>& a, const QVector<double>& b)
{
    return tarvek::test::nearEach(a, b, 1e-9, tarvek::test::NearBound::AtMost);
}

} // namespace

class TestListeningSurfaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cuboidFaceResult();
    void lockedLayersCombine();
    void queuedObjectIsMeshedAgain();
    void unchangedMeshFilesAreParsedOnce();
    void levelMapAdditionsStayWithTheirResult();
    void settledFileRewrittenInPlaceIsReadAgain();
    void refusedMeshFileIsMeshedAgain_data();
    void refusedMeshFileIsMeshedAgain();
    void meshCountsBeyondTheTextAreRefusedUnallocated();
    void abortKeepsEarlierLayers();
    void groupMembersOwnMeshes();
    void imageListsPerObject();
    void reflectiveFaceOfCurvedFreeDraw();

private:
    ZynSplPredictionData* Record() const { return ActiveProject()->GetPredictionData(); }
    bool Mesh() { return ZynListeningSurfaces::MeshListeningSurfaces(*m_worker, nullptr); }
    QVector<double> Images() const
    {
        return ZynPredictionDataManager::GetInstance()->GetImageSourcePositions();
    }

    ZynLayer* m_layer = nullptr;
    std::unique_ptr<ZynPredictionWorkerThread> m_worker;
};

void TestListeningSurfaces::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestListeningSurfaces::init()
{
    ZynProjectManager::GetInstance()->CreateProject(QString());
    QVERIFY(ActiveProject());
    QVERIFY(!ActiveProject()->GetTemporaryFolder().isEmpty());
    m_layer = AddLayer("Stage");
    QVERIFY(m_layer);
    m_worker = std::make_unique<ZynPredictionWorkerThread>();
    m_worker->SetProject(ActiveProject());
    m_worker->SetMeshType(0);
    m_worker->SetMeshSize(0.4);
    m_worker->SetModelViewPrediction(true);
}

void TestListeningSurfaces::cleanup()
{
    m_worker.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// One face, meshed by gmsh into "<temp>/<guid>_<face>.vtk", moved along its normal.
void TestListeningSurfaces::cuboidFaceResult()
{
    auto* cuboid = Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.5));
    QVERIFY(Mesh());
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    const ZynSplSurfaceResult* result = Record()->GetSurfaceResult(0);
    QCOMPARE(result->faceId, 0);
    QCOMPARE(result->ownerGuid, cuboid->GetGUID());
    QCOMPARE(result->layerName, QStringLiteral("Stage"));
    QVERIFY(result->combinedLayerNames.isEmpty());
    const QString file = ActiveProject()->GetTemporaryFolder() + "/" + cuboid->GetGUID() + "_0.vtk";
    QVERIFY(QFile::exists(file));
    QVERIFY(cuboid->IsMeshed());

    const double x = FirstFaceX(cuboid) - 0.5;
    QVERIFY(result->polyData->GetNumberOfPoints() > 10);
    QVERIFY(TriangleCount(result->polyData) > 100);
    for (vtkIdType i = 0; i < result->polyData->GetNumberOfPoints(); ++i)
        TARVEK_COMPARE_NEAR(result->polyData->GetPoint(i)[0], x, 1e-9);
}

void TestListeningSurfaces::lockedLayersCombine()
{
    m_layer->SetLocked(true);
    Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    QVERIFY(Mesh());
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    const ZynSplSurfaceResult* single = Record()->GetSurfaceResult(0);
    QCOMPARE(single->faceId, 0);
    QCOMPARE(single->ownerGuid, m_layer->GetGUID());
    QCOMPARE(single->combinedLayerNames, QStringList { "Stage" });
    const vtkIdType firstPoints = single->polyData->GetNumberOfPoints();

    ZynLayer* second = AddLayer("Balcony", true, true);
    second->SetLocked(true);
    Place(second, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 2.0));
    Record()->ClearResults();
    QVERIFY(Mesh());
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    const ZynSplSurfaceResult* both = Record()->GetSurfaceResult(0);
    QCOMPARE(both->layerName, QStringLiteral("Balcony"));
    QCOMPARE(both->ownerGuid, second->GetGUID());
    QCOMPARE(both->combinedLayerNames, (QStringList { "Stage", "Balcony" }));
    QCOMPARE(both->polyData->GetNumberOfPoints(), 2 * firstPoints);
}

// Files of a meshed object are read back; a queued one is meshed again.
void TestListeningSurfaces::queuedObjectIsMeshedAgain()
{
    auto* cuboid = Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    QVERIFY(Mesh());
    const QString file = cuboid->GetFaceMeshFileName(0);
    {
        QFile spoiled(file);
        QVERIFY(spoiled.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoiled.write("# vtk DataFile Version 2.0\nempty\nASCII\nDATASET POLYDATA\nPOINTS 0 float\n");
    }
    Record()->ClearResults();
    QVERIFY(Mesh());
    // Read back as it is: a mesh without points, but still a result.
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    QCOMPARE(Record()->GetSurfaceResult(0)->polyData->GetNumberOfPoints(), vtkIdType(0));

    m_worker->AddtoMeshObjectList(cuboid);
    Record()->ClearResults();
    QVERIFY(Mesh());
    QVERIFY(Record()->GetSurfaceResult(0)->polyData->GetNumberOfPoints() > 10);
    QVERIFY(m_worker->GetMeshObjectList().isEmpty());
}

// A run after the first parses no unchanged face file again, and each result
// is a copy of its own: what the level map adds to it is not seen by the next
// run. A face meshed anew is parsed again.
void TestListeningSurfaces::unchangedMeshFilesAreParsedOnce()
{
    auto* cuboid = Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.5));
    QVERIFY(Mesh());
    QCOMPARE(Record()->MeshFiles().parses(), 1);
    vtkPolyData* first = Record()->GetSurfaceResult(0)->polyData;
    const vtkIdType points = first->GetNumberOfPoints();
    QVERIFY(points > 10);
    first->GetPoints()->SetPoint(0, 99.0, 99.0, 99.0);

    Record()->ClearResults();
    QVERIFY(Mesh());
    QCOMPARE(Record()->MeshFiles().parses(), 1);
    vtkPolyData* again = Record()->GetSurfaceResult(0)->polyData;
    QCOMPARE(again->GetNumberOfPoints(), points);
    const double x = FirstFaceX(cuboid) - 0.5;
    for (vtkIdType i = 0; i < again->GetNumberOfPoints(); ++i)
        TARVEK_COMPARE_NEAR(again->GetPoint(i)[0], x, 1e-9);

    cuboid->SetFacePredictionOffset(0, 1.5);
    m_worker->AddtoMeshObjectList(cuboid);
    Record()->ClearResults();
    QVERIFY(Mesh());
    QCOMPARE(Record()->MeshFiles().parses(), 2);
    vtkPolyData* moved = Record()->GetSurfaceResult(0)->polyData;
    QVERIFY(moved->GetNumberOfPoints() > 10);
    for (vtkIdType i = 0; i < moved->GetNumberOfPoints(); ++i)
        TARVEK_COMPARE_NEAR(moved->GetPoint(i)[0], x - 1.0, 1e-9);
}

// What the level map adds to a result in place (vertex cells appended to
// the mesh's own, point arrays) and a change to its polygons' points stay
// with that result: the next run's result of the kept mesh has none of them.
void TestListeningSurfaces::levelMapAdditionsStayWithTheirResult()
{
    Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.5));
    QVERIFY(Mesh());
    vtkPolyData* first = Record()->GetSurfaceResult(0)->polyData;
    const vtkIdType vertices = first->GetNumberOfVerts();
    const vtkIdType triangles = TriangleCount(first);
    QVERIFY(triangles > 100);
    QVERIFY(vertices > 0); // gmsh's corner points
    vtkIdType point = 0;
    first->GetVerts()->InsertNextCell(1, &point);
    first->GetVerts()->Modified();
    vtkNew<vtkDoubleArray> levels;
    levels->SetNumberOfValues(first->GetNumberOfPoints());
    first->GetPointData()->SetScalars(levels);
    QCOMPARE(first->GetNumberOfVerts(), vertices + 1);

    Record()->ClearResults();
    QVERIFY(Mesh());
    QCOMPARE(Record()->MeshFiles().parses(), 1);
    vtkPolyData* again = Record()->GetSurfaceResult(0)->polyData;
    QCOMPARE(again->GetNumberOfVerts(), vertices);
    QCOMPARE(TriangleCount(again), triangles);
    QVERIFY(!again->GetPointData()->GetScalars());
    QCOMPARE(again->GetPointData()->GetNumberOfArrays(), 0);
}

// A file that had settled is not read while stat says it is the same file;
// rewritten in place with its size and modification time put back, its
// change time still tells, and the new mesh is served.
void TestListeningSurfaces::settledFileRewrittenInPlaceIsReadAgain()
{
    QTemporaryDir folder;
    const QString file = folder.filePath("face.vtk");
    auto write = [&](const char* x) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(QByteArray("# vtk DataFile Version 2.0\nface\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n")
            + x + " 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n");
    };
    write("5");
    struct stat before;
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &before), 0);

    ZynMeshFileCache settledAtOnce(0.0);
    QCOMPARE(settledAtOnce.Read(file)->GetPoint(0)[0], 5.0);
    QCOMPARE(settledAtOnce.Read(file)->GetPoint(0)[0], 5.0);
    QCOMPARE(settledAtOnce.parses(), 1);

    write("7");
    const timespec times[2] = { before.st_atim, before.st_mtim };
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    QCOMPARE(settledAtOnce.Read(file)->GetPoint(0)[0], 7.0);
    QCOMPARE(settledAtOnce.parses(), 2);
}

void TestListeningSurfaces::refusedMeshFileIsMeshedAgain_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray header = "# vtk DataFile Version 2.0\nface\nASCII\n";
    QTest::newRow("cell index beyond the points") << header
            + "DATASET UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 999999\n"
              "CELL_TYPES 1\n5\n";
    QTest::newRow("cell type of no kind") << header
            + "DATASET UNSTRUCTURED_GRID\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 2\n"
              "CELL_TYPES 1\n9999\n";
    QTest::newRow("a volume cell") << header
            + "DATASET UNSTRUCTURED_GRID\nPOINTS 4 float\n0 0 0 1 0 0 0 1 0 0 0 1\nCELLS 1 5\n4 0 1 2 3\n"
              "CELL_TYPES 1\n10\n";
    QTest::newRow("polygon index beyond the points")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\n3 0 1 70000\n";
    QTest::newRow("a count beyond the file") << header + "DATASET POLYDATA\nPOINTS 2000000000 float\n0 0 0\n";
    QTest::newRow("not a mesh") << QByteArray("not a mesh\n");
    // Finite as a double, infinite as the float the file says it is.
    QTest::newRow("float beyond its range") << header
            + "DATASET UNSTRUCTURED_GRID\nPOINTS 3 float\n1e308 0 0 1 0 0 0 1 0\nCELLS 1 4\n3 0 1 2\n"
              "CELL_TYPES 1\n5\n";
    QTest::newRow("float just beyond its range")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 -3.5e38 0 0 1 0\nPOLYGONS 1 4\n3 0 1 2\n";
    // A cell without the points its kind needs.
    QTest::newRow("polygon of two points")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 1 3\n2 0 1\n";
    QTest::newRow("polygon of no point")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nPOLYGONS 2 5\n3 0 1 2\n0\n";
    QTest::newRow("strip of one point")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nTRIANGLE_STRIPS 1 2\n1 0\n";
    QTest::newRow("line of one point")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nLINES 1 2\n1 0\n";
    QTest::newRow("vertex of no point")
        << header + "DATASET POLYDATA\nPOINTS 3 float\n0 0 0 1 0 0 0 1 0\nVERTICES 1 1\n0\n";
    // VTK's own reader crashed on this one (found by fuzz_face_mesh).
    QTest::newRow("old version with offsets") << QByteArray(
        "# vtk DataFile Version 0.1\nvtk output\nASCII\nDATASET POLYDATA\nPOINTS 3 float\n"
        "0 0 0 1 0 0 0 1 0\nPOLYGONS 1 4\nOFFSETS vtktypeint64\n0 3\nCONNECTIVITY vtktypeint64\n"
        "0 1 2\nTEXTURE_COORDINATES TextureCoordinates 2 float\n0 0 1 0 0 1\n");
    QTest::newRow("binary") << QByteArray("# vtk DataFile Version 2.0\nface\nBINARY\nDATASET POLYDATA\n");
}

// A face-mesh file that would crash or exhaust the filters is refused and
// the face is meshed again, as if its file were missing.
void TestListeningSurfaces::refusedMeshFileIsMeshedAgain()
{
    QFETCH(QByteArray, content);
    bool usable = true;
    const vtkSmartPointer<vtkPolyData> parsed = ZynMeshFileCache::Parse(content, &usable);
    QVERIFY(!usable);
    QCOMPARE(parsed->GetNumberOfPoints(), vtkIdType(0));

    auto* cuboid = Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    QVERIFY(Mesh());
    const QString file = cuboid->GetFaceMeshFileName(0);
    {
        QFile hostile(file);
        QVERIFY(hostile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hostile.write(content);
    }
    Record()->ClearResults();
    QVERIFY(Mesh());
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    QVERIFY(Record()->GetSurfaceResult(0)->polyData->GetNumberOfPoints() > 10);
    QFile meshed(file);
    QVERIFY(meshed.open(QIODevice::ReadOnly));
    QVERIFY(meshed.readAll() != content);
}

// Counts that the file's size admits but its text cannot hold (a point takes
// three numbers) are refused before anything is allocated for them: on a
// machine without the memory for 60 million points or ids the file is
// refused, not thrown out of the reader. The address space is narrowed for
// the reading to make the machine that small.
void TestListeningSurfaces::meshCountsBeyondTheTextAreRefusedUnallocated()
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    QSKIP("the sanitizers' shadow memory needs the address space this test narrows");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    QSKIP("the sanitizers' shadow memory needs the address space this test narrows");
#endif
#endif
    const QByteArray header = "# vtk DataFile Version 2.0\nface\nASCII\n";
    const QByteArray padding(60 << 20, ' ');
    const QByteArray files[] = {
        header + "DATASET POLYDATA\nPOINTS 60000000 double\n0 0 0" + padding,
        header + "DATASET UNSTRUCTURED_GRID\nPOINTS 1 float\n0 0 0\nCELLS 1 60000001\n60000000 0" + padding,
    };
    for (const QByteArray& content : files) {
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        QVERIFY(pages > 0);
        rlimit before {};
        QCOMPARE(getrlimit(RLIMIT_AS, &before), 0);
        // Room for the reader's own work, not for 1.4 GB of points or 480 MB of ids.
        rlimit narrowed = before;
        narrowed.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        QCOMPARE(setrlimit(RLIMIT_AS, &narrowed), 0);
        bool usable = true;
        bool thrown = false;
        vtkIdType points = -1;
        try {
            points = ZynMeshFileCache::Parse(content, &usable)->GetNumberOfPoints();
        } catch (...) {
            thrown = true;
        }
        QCOMPARE(setrlimit(RLIMIT_AS, &before), 0);
        QVERIFY(!thrown);
        QVERIFY(!usable);
        QCOMPARE(points, vtkIdType(0));
    }
}

void TestListeningSurfaces::abortKeepsEarlierLayers()
{
    Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    Place(AddLayer("Balcony"), new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    // Cancel right after the first layer's face has been meshed (second progress value).
    int emissions = 0;
    connect(m_worker.get(), &ZynPredictionWorkerThread::Progress, this, [&] {
        if (++emissions == 2)
            m_worker->CancelPrediction();
    });
    QVERIFY(!Mesh());
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    QCOMPARE(Record()->GetSurfaceResult(0)->layerName, QStringLiteral("Stage"));
    ZynPredictionDataManager::GetInstance()->ResetCancel();
}

// Mesh type 2: members' own face meshes, placed by the group and numbered by
// the running face number; a member face without a normal is skipped.
void TestListeningSurfaces::groupMembersOwnMeshes()
{
    m_worker->SetMeshType(2);
    auto* first = new MeshCuboid(-1, {}, 0.0);
    auto* second = new MeshCuboid(-1, {}, 0.0);
    second->DropNormal(2);
    auto* group = new ZynObjectAssembly;
    group->SetMembers({ first, second });
    for (int k = 0; k < 12; ++k)
        group->FacePredictionState().append(k == 5 || k == 7 || k == 8 ? 1 : 0);
    group->GetTransform()->Translate(0.0, 0.0, 3.0);
    Place(m_layer, group);

    QVERIFY(Mesh());
    QCOMPARE(Record()->GetSurfaceResultCount(), 2);
    const ZynSplSurfaceResult* a = Record()->GetSurfaceResult(0);
    const ZynSplSurfaceResult* b = Record()->GetSurfaceResult(1);
    QCOMPARE(a->faceId, 5);
    QCOMPARE(a->ownerGuid, first->GetGUID());
    QCOMPARE(b->faceId, 7);
    QCOMPARE(b->ownerGuid, second->GetGUID());

    const vtkSmartPointer<vtkPolyData> own = second->GetFaceMesh(0.4, 1);
    QVERIFY(own && own->GetNumberOfPoints() > 0);
    QCOMPARE(b->polyData->GetNumberOfPoints(), own->GetNumberOfPoints());
    for (vtkIdType i = 0; i < own->GetNumberOfPoints(); ++i)
        TARVEK_COMPARE_NEAR(b->polyData->GetPoint(i)[2] - own->GetPoint(i)[2], 3.0, 1e-5); // float points
}

// Every visited shape-path object hands over the images in the selected
// ground plane; a walk that visits no object leaves empty lists behind.
void TestListeningSurfaces::imageListsPerObject()
{
    ActiveProject()->GetSettings()->enableReflectiveProperty = true;
    m_worker->SourcePositions() = { 1.0, 2.0, 3.0 };
    m_worker->SourceTransforms() = { vtkSmartPointer<vtkTransform>::New() };
    Place(m_layer, new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    QVERIFY(Mesh());
    TARVEK_VERIFY_NEAR(Near(Images(), { 1.0, 2.0, -3.0 }));

    ActiveProject()->GetSettings()->groundPlaneRow = 4; // beyond the lists
    QVERIFY(Mesh());
    QVERIFY(Images().isEmpty());

    ActiveProject()->GetSettings()->groundPlaneRow = 0;
    QVERIFY(Mesh());
    QVERIFY(!Images().isEmpty());
    m_layer->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!m_layer->IsVisible());
    Mesh();
    QVERIFY(Images().isEmpty());
    QVERIFY(ZynPredictionDataManager::GetInstance()->GetImageSourceTransforms().isEmpty());
}

// A curved free draw is meshed triangle by triangle along face 0's normal;
// its images come from the reflective face, whose normal is a direction.
void TestListeningSurfaces::reflectiveFaceOfCurvedFreeDraw()
{
    auto* draw = Place(m_layer, new WithFaceZero<ZynFreeDraw>);
    draw->FinishWithPoints({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 1 }, { 0, 4, 0 } }, true);
    QVERIFY(!draw->IsPlanar());
    draw->AddFaceZero({ 0.0f, 0.0f, 1.0f }, 0.25);

    ZynLayer* hidden = AddLayer("Floor", false);
    auto* floor = Place(hidden, new MeshCuboid(-1, {}, 0.0));
    floor->SetFaceReflectiveState(0, 1);
    ActiveProject()->SetReflectiveFace(floor->GetGUID(), 0);
    ActiveProject()->GetSettings()->enableReflectiveProperty = true;
    Record()->ClearGroundPlanes();
    for (int i = 0; i < 4; ++i) {
        Record()->AddGroundPlaneName(QStringLiteral("Ground Plane %1").arg(i + 1));
        Record()->AddGroundPlanePosition(i == 0 ? 5.0 : 0.0, 0.0, 0.0);
        Record()->AddGroundPlaneRotation(0.0, 0.0, 0.0);
    }
    m_worker->SourcePositions() = { 0.0, 0.0, 5.0 };
    m_worker->SourceTransforms() = { vtkSmartPointer<vtkTransform>::New() };

    QVERIFY(Mesh());
    TARVEK_VERIFY_NEAR(Near(Images(), { 0.0, 0.0, -5.0 }));
    QCOMPARE(draw->GetMeshTriangleCount(), 2);
    QVERIFY(QFile::exists(draw->GetFaceMeshFileName(0)));
    QVERIFY(QFile::exists(draw->GetFaceMeshFileName(1)));
    QCOMPARE(Record()->GetSurfaceResultCount(), 1);
    const ZynSplSurfaceResult* result = Record()->GetSurfaceResult(0);
    QCOMPARE(result->faceId, 0);
    QCOMPARE(result->ownerGuid, draw->GetGUID());
    // Both triangles, lifted by the offset: z within [0.25, 1.25], and the corner at (4, 4, 1.25).
    bool corner = false;
    for (vtkIdType i = 0; i < result->polyData->GetNumberOfPoints(); ++i) {
        const double* p = result->polyData->GetPoint(i);
        QVERIFY(p[2] > 0.25 - 1e-9 && p[2] < 1.25 + 1e-9);
        corner = corner || (std::fabs(p[0] - 4) + std::fabs(p[1] - 4) + std::fabs(p[2] - 1.25) < 1e-9);
    }
    QVERIFY(corner);

    // Without a reflective face the lists are handed over empty.
    ActiveProject()->ClearReflectiveFace();
    Record()->ClearResults();
    QVERIFY(Mesh());
    QVERIFY(Images().isEmpty());
}

QTEST_MAIN(TestListeningSurfaces)
#include "tst_listening_surfaces.moc"
