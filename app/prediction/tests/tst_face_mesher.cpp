/*
 * Runs the face mesher on one side of a real box and checks what comes out against geometry known
 * in advance. One helper cuts the face, a job describes what to do with it, MeshFace turns the job
 * into a vtk file, and a reader loads that file so points and triangles can be measured. The
 * remaining tests look at the other outcomes, a stop and a failure, and at the OpenMP thread count
 * that meshing has to leave as it was.
 */
#include "prediction/ZynGmshFaceMesher.h"

#include "tests/support/NearCompare.h"

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pnt.hxx>

#include <vtkGenericDataObjectReader.h>
#include <vtkNew.h>
#include <vtkUnstructuredGrid.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <omp.h>

// Qt Test runs the private slots in the order they are declared, and pairs refinements_data with
// refinements by name.
class TestFaceMesher : public QObject
{
    Q_OBJECT

private:
    // The first face of a 2 x 3 x 4 box at the origin lies in x = 0.
    static TopoDS_Shape FirstBoxFace()
    {
        const TopoDS_Shape box = BRepPrimAPI_MakeBox(2.0, 3.0, 4.0).Shape();
        TopExp_Explorer faces(box, TopAbs_FACE);
        // A TopoDS_Shape is a handle on shared geometry, so the returned face stays valid after
        // the box and the explorer are gone.
        return faces.Current();
    }

    // A job for `face` along +x into "guid_0.vtk" of `dir`.
    static ZynGmshFaceJob FaceJob(const TopoDS_Shape& face, const QTemporaryDir& dir)
    {
        ZynGmshFaceJob job;
        // The job stores just the address, so the caller's shape has to outlive each MeshFace call
        // made with this job.
        job.face = &face;
        job.normal = { 1.0f, 0.0f, 0.0f };
        job.fileName = dir.filePath(QStringLiteral("guid_0.vtk"));
        return job;
    }

    // Counts triangles alone, so line or vertex cells in a file cannot inflate the density
    // compared in meshesMovedFace.
    static int CountTriangles(vtkUnstructuredGrid* grid)
    {
        int count = 0;
        for (vtkIdType i = 0; i < grid->GetNumberOfCells(); ++i)
            count += grid->GetCellType(i) == VTK_TRIANGLE ? 1 : 0;
        return count;
    }

    static vtkSmartPointer<vtkUnstructuredGrid> Read(const QString& fileName)
    {
        vtkNew<vtkGenericDataObjectReader> reader;
        reader->SetFileName(fileName.toLocal8Bit().constData());
        reader->Update();
        // The smart pointer takes its own reference, which keeps the grid alive when the reader is
        // destroyed on return. Output that is no unstructured grid comes back as null, so callers
        // check it first.
        return vtkSmartPointer<vtkUnstructuredGrid>(reader->GetUnstructuredGridOutput());
    }

private slots:
    void refinements_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("refinements");
        QTest::addColumn<double>("length");
        QTest::newRow("recursive 1.6") << 1 << 1.6 << 0 << 1.6;
        QTest::newRow("recursive 0.8") << 1 << 0.8 << 1 << 1.6;
        QTest::newRow("recursive 0.4") << 1 << 0.4 << 2 << 1.6;
        // Each refinement halves the edges: 1.6 / 2 / 2 / 2 = 0.2, hence three.
        QTest::newRow("recursive 0.2") << 1 << 0.2 << 3 << 1.6;
        QTest::newRow("recursive 0.1") << 1 << 0.1 << 4 << 1.6;
        // 1.6 / 0.3 is no power of two, so nothing is refined and the length stays 1.6 instead of
        // following the size.
        QTest::newRow("recursive 0.3") << 1 << 0.3 << 0 << 1.6;
        // Types 0 and 2 pass the size through as the length and refine nothing.
        QTest::newRow("traditional 0.2") << 0 << 0.2 << 0 << 0.2;
        QTest::newRow("vtk 0.4") << 2 << 0.4 << 0 << 0.4;
    }
    void refinements()
    {
        QFETCH(int, type);
        QFETCH(double, size);
        QFETCH(int, refinements);
        QFETCH(double, length);
        QCOMPARE(ZynGmshFaceMesher::RefinementCount(type, size), refinements);
        QCOMPARE(ZynGmshFaceMesher::CharacteristicLength(type, size), length);
    }

    // The face is moved along its normal by the offset and meshed into
    // triangles; recursive 0.4 (1.6 refined twice) matches traditional 0.4
    // in density far better than plain 1.6.
    void meshesMovedFace()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const TopoDS_Shape face = FirstBoxFace();
        // The expected x of -0.5 below holds only for a face in x = 0. Checking the vertices first
        // makes a changed face order fail here and not look like a wrong offset.
        for (TopExp_Explorer v(face, TopAbs_VERTEX); v.More(); v.Next())
            QCOMPARE(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())).X(), 0.0);

        ZynGmshFaceJob job;
        job.face = &face;
        // Points out of the box, so the offset moves the face to 0 + 0.5 * -1 = -0.5.
        job.normal = { -1.0f, 0.0f, 0.0f };
        job.offset = 0.5;
        int written = 0;
        // The counter is captured by reference and has to reach 3, one call for each file written.
        job.beforeWrite = [&written] { ++written; };

        int triangles[3] = {};
        const int types[3] = { 0, 1, 1 };
        const double sizes[3] = { 0.4, 0.4, 1.6 };
        for (int k = 0; k < 3; ++k) {
            job.meshType = types[k];
            job.meshSize = sizes[k];
            // A separate file for each pass, so that a result of an earlier pass cannot satisfy
            // the existence check.
            job.fileName = dir.filePath(QStringLiteral("guid_%1.vtk").arg(k));
            QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Written);
            QVERIFY(QFile::exists(job.fileName));
            const auto grid = Read(job.fileName);
            QVERIFY(grid);
            // More than the four corners of the rectangle.
            QVERIFY(grid->GetNumberOfPoints() > 4);
            for (vtkIdType i = 0; i < grid->GetNumberOfPoints(); ++i) {
                double p[3];
                grid->GetPoint(i, p);
                TARVEK_COMPARE_NEAR(p[0], -0.5, 1e-9);
                // A move along x must leave y within 0..3 and z within 0..4.
                QVERIFY(p[1] > -1e-9 && p[1] < 3.0 + 1e-9);
                QVERIFY(p[2] > -1e-9 && p[2] < 4.0 + 1e-9);
            }
            triangles[k] = CountTriangles(grid);
        }
        QCOMPARE(written, 3);
        // 12 m^2 at 0.4 m needs well over a hundred triangles; at 1.6 m a few dozen at most.
        QVERIFY(triangles[0] > 100);
        QVERIFY(triangles[1] > 100);
        // Two refinements split each triangle into sixteen, so a quarter is a loose limit that
        // does not depend on the exact mesh.
        QVERIFY(triangles[2] < triangles[1] / 4);
    }

    // A stop request after the import writes nothing; a null face fails.
    void stopsAndFails()
    {
        QTemporaryDir dir;
        const TopoDS_Shape face = FirstBoxFace();
        ZynGmshFaceJob job = FaceJob(face, dir);
        job.stop = [] { return true; };
        QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Stopped);
        QVERIFY(!QFile::exists(job.fileName));

        // Cleared first, since a stop request could otherwise hide the failure expected next.
        job.stop = nullptr;
        job.normal.clear();
        QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Failed);
        // A default-constructed shape is null: the pointer in the job is valid but has no geometry
        // behind it. The normal is put back so that the shape alone causes the failure.
        const TopoDS_Shape empty;
        job.face = &empty;
        job.normal = { 1.0f, 0.0f, 0.0f };
        QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Failed);
        QVERIFY(!QFile::exists(job.fileName));
        // Meshing still works after these.
        job.face = &face;
        QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Written);
    }

    // gmsh sets the thread's OpenMP thread count to one when it starts; the
    // level map that follows the meshing on the same thread keeps its threads,
    // whether the face is written, stopped or fails in gmsh.
    void keepsTheOpenMpThreads()
    {
        QTemporaryDir dir;
        const TopoDS_Shape face = FirstBoxFace();
        ZynGmshFaceJob job = FaceJob(face, dir);
        const int before = omp_get_max_threads();
        // Set explicitly, so a count of one left behind shows even on a machine whose default is
        // one.
        omp_set_num_threads(3);
        QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Written);
        const int afterWritten = omp_get_max_threads();
        job.stop = [] { return true; };
        QCOMPARE(ZynGmshFaceMesher::MeshFace(job), ZynGmshFaceMesher::Stopped);
        const int afterStopped = omp_get_max_threads();
        job.stop = nullptr;
        ZynGmshFaceMesher::SetFaultForTesting(ZynGmshFaceMesher::GenerateStage, job.fileName);
        const ZynGmshFaceMesher::Result failed = ZynGmshFaceMesher::MeshFace(job);
        // Cleared before anything is compared, because a failing QCOMPARE returns at once and the
        // fault would stay set for later runs.
        ZynGmshFaceMesher::SetFaultForTesting(ZynGmshFaceMesher::NoStage);
        const int afterFailed = omp_get_max_threads();
        // Restored ahead of the three count comparisons for the same reason.
        omp_set_num_threads(before);
        QCOMPARE(failed, ZynGmshFaceMesher::Failed);
        QCOMPARE(afterWritten, 3);
        QCOMPARE(afterStopped, 3);
        QCOMPARE(afterFailed, 3);
    }
};

QTEST_GUILESS_MAIN(TestFaceMesher)
#include "tst_face_mesher.moc"
