/*
 * Checks a cuboid primitive through its three representations: the VTK point data, the OCC solid
 * and the per-face quad meshes. The tests start from a default box of 5 x 10 x 2 (depth along x,
 * width along y, height along z) centred on the origin, and the expected numbers follow from that
 * size. Properties are edited first and take effect only when a later call applies them, so the
 * order of calls inside a test matters. The plane source that sets face resolution is also tested
 * alone, and its cell counts return in the face mesh rows.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynPlaneSource.h"

#include "tests/support/NearCompare.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include <vtkCellArray.h>
#include <vtkPolyData.h>

#include <QtTest>

#include <memory>

namespace {

// CreateGeometry must run exactly once here: a second call appends its reference points again, and
// the tests that expect 55 points would fail.
std::unique_ptr<ZynCuboid> newCuboid()
{
    auto cuboid = std::make_unique<ZynCuboid>();
    cuboid->CreateGeometry();
    return cuboid;
}

// A failed QVERIFY2 marks the running test as failed but returns only from this helper, so the
// caller goes on with its next line.
void comparePoint(const double* p, double x, double y, double z)
{
    QVERIFY2(std::abs(p[0] - x) < 1e-9 && std::abs(p[1] - y) < 1e-9 && std::abs(p[2] - z) < 1e-9,
        qPrintable(QStringLiteral("(%1, %2, %3)").arg(p[0]).arg(p[1]).arg(p[2])));
}

// Width of the OCC shape's bounding box along y.
double shapeWidth(const TopoDS_Shape& shape)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    // Bnd_Box::Get returns bounds already widened by the gap on both sides, so twice the gap comes
    // off to get the true width.
    return y1 - y0 - 2 * box.GetGap();
}

} // namespace

class TestCuboid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void referencePoints();
    void zeroDepthShape();
    void widthChangeScalesTransform();
    void updateAndInput();
    void cloneKeepsGuid();
    void planeSourceResolution_data();
    void planeSourceResolution();
    void faceMesh_data();
    void faceMesh();
    void faceMeshFollowsShapeRebuild();
    void faceMeshWithoutFaces();
};

void TestCuboid::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The limits live in a shared instance and are fixed once, before the first cuboid is made, so
    // that all tests work with the same axes.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestCuboid::referencePoints()
{
    auto cuboid = newCuboid();
    QCOMPARE(cuboid->GetObjectType(), ZYN_CUBOID);
    QCOMPARE(cuboid->GetDimension(), 3);
    QVERIFY(cuboid->HasLabel());
    vtkDataSet* out = cuboid->GetOutputData();
    // 55 = 24 face corners (4 for each of 6 faces) + 24 edge midpoints + 1 centre + 6 face
    // centres. Midpoints therefore start at index 24, the centre is 48 and the face centres are 49
    // to 54. Code that picks points by index depends on this order.
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(55));
    comparePoint(out->GetPoint(48), 0, 0, 0);
    comparePoint(out->GetPoint(49), -2.5, 0, 0); // centre of face 0 (-x)
    comparePoint(out->GetPoint(54), 0, 0, 1); // centre of face 5 (+z)
    // Edge midpoint of the first polygon's first two corners.
    vtkPolyData* poly = vtkPolyData::SafeDownCast(out);
    vtkNew<vtkIdList> ids;
    poly->GetPolys()->GetCellAtId(0, ids);
    double a[3], b[3];
    out->GetPoint(ids->GetId(0), a);
    out->GetPoint(ids->GetId(1), b);
    comparePoint(out->GetPoint(24), (a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);

    // Copied out because "out" is the cuboid's live data, which the next CreateGeometry call
    // extends. That call adds 31 points (24 midpoints, 1 centre, 6 face centres), giving 86, and
    // must leave the first 55 where they were.
    double before[55][3];
    for (int i = 0; i < 55; ++i)
        out->GetPoint(i, before[i]);
    cuboid->CreateGeometry();
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(55 + 31)); // appended again
    for (int i = 0; i < 55; ++i)
        comparePoint(out->GetPoint(i), before[i][0], before[i][1], before[i][2]);
}

void TestCuboid::zeroDepthShape()
{
    auto cuboid = newCuboid();
    // A depth of zero would give a solid without volume, so the shape is expected to get a
    // thickness of 5e-5: 10 * 2 * 5e-5 = 0.001. It starts at x = -5e-5, so the slab lies on the
    // negative side of x = 0.
    cuboid->GetProperties()->depth = 0.0f;
    cuboid->BuildShape();
    GProp_GProps props;
    BRepGProp::VolumeProperties(cuboid->GetOccShape(), props);
    TARVEK_COMPARE_NEAR(props.Mass(), 10 * 2 * 5e-5, 1e-12);
    Bnd_Box box;
    BRepBndLib::Add(cuboid->GetOccShape(), box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    TARVEK_COMPARE_NEAR((x0 + box.GetGap()), -5e-5, 1e-9);
}

void TestCuboid::widthChangeScalesTransform()
{
    auto cuboid = newCuboid();
    TARVEK_COMPARE_NEAR(shapeWidth(cuboid->GetOccShape()), 10, 1e-9);
    cuboid->GetProperties()->width = 20.0f;
    // The new width reaches the VTK side as a scale, not as new points: the data stays 10 wide and
    // the transform gets 20 / 10 = 2 along y. The OCC shape takes the full 20 from BuildShape, so
    // the two sides carry the width differently.
    QVERIFY(cuboid->MoveToPropertiesPosition(true, false));
    cuboid->BuildShape();
    double bounds[6];
    cuboid->GetOutputData()->GetBounds(bounds);
    QCOMPARE(bounds[3] - bounds[2], 10.0);
    QCOMPARE(cuboid->GetConstructionWidth(), 10.0);
    double scale[3];
    cuboid->GetTransform()->GetScale(scale);
    TARVEK_COMPARE_NEAR(scale[0], 1, 1e-12);
    TARVEK_COMPARE_NEAR(scale[1], 2, 1e-12);
    TARVEK_COMPARE_NEAR(scale[2], 1, 1e-12);
    TARVEK_COMPARE_NEAR(shapeWidth(cuboid->GetOccShape()), 20, 1e-9);
}

void TestCuboid::updateAndInput()
{
    auto cuboid = newCuboid();
    cuboid->Update({}, false);
    QVERIFY(cuboid->AreActorsCreated());
    QVERIFY(cuboid->GetActor());
    QCOMPARE(cuboid->GetActor(), cuboid->GetActorList(0).first().Get());
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(cuboid->GetActorList(view).size(), 1);
    // A repeated update must reuse the actors; each view still holds one, not two.
    cuboid->Update({}, false);
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(cuboid->GetActorList(view).size(), 1);

    // Output present: a new input changes nothing.
    vtkDataSet* before = cuboid->GetOutputData();
    vtkNew<vtkPolyData> other;
    cuboid->SetInput(other);
    QCOMPARE(cuboid->GetOutputData(), before);
    QCOMPARE(before->GetNumberOfPoints(), vtkIdType(55));
}

void TestCuboid::cloneKeepsGuid()
{
    auto cuboid = newCuboid();
    cuboid->SetPosition(1, 2, 3);
    // Clone hands over a raw pointer that the caller has to delete, hence the unique_ptr. The
    // argument decides the identity: false keeps the GUID, true gives a new one.
    std::unique_ptr<ZynObject> same(cuboid->Clone(false));
    std::unique_ptr<ZynObject> own(cuboid->Clone(true));
    QCOMPARE(same->GetGUID(), cuboid->GetGUID());
    QVERIFY(own->GetGUID() != cuboid->GetGUID());
    QCOMPARE(same->GetObjectType(), ZYN_CUBOID);
    QVERIFY(cuboid->GetRestoreTransformOnUpdate());
    QVERIFY(!same->GetRestoreTransformOnUpdate());
    // 55 points and not 86: cloning must not append the reference points a second time. The data
    // set is a separate object, while the position is carried over.
    QCOMPARE(same->GetOutputData()->GetNumberOfPoints(), vtkIdType(55));
    QVERIFY(same->GetOutputData() != cuboid->GetOutputData());
    double p[3];
    same->GetTransform()->GetPosition(p);
    comparePoint(p, 1, 2, 3);
}

void TestCuboid::planeSourceResolution_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("sizeX");
    QTest::addColumn<double>("sizeY");
    QTest::addColumn<int>("resolutionX");
    QTest::addColumn<int>("resolutionY");
    // A higher level means a finer grid: 5 x 10 gets 17 x 35 cells at level 2 but 4 x 8 at level
    // 0. Neither direction goes below 2 cells, however small the size, as with 0.1 at level 4.
    QTest::newRow("level 2") << 2 << 5.0 << 10.0 << 17 << 35;
    QTest::newRow("level 0") << 0 << 5.0 << 10.0 << 4 << 8;
    QTest::newRow("small raised to 2") << 0 << 0.5 << 1.0 << 2 << 2;
    QTest::newRow("level 4") << 4 << 1.6 << 0.1 << 22 << 2;
}

void TestCuboid::planeSourceResolution()
{
    QFETCH(int, level);
    QFETCH(double, sizeX);
    QFETCH(double, sizeY);
    vtkNew<tarvek3d::graphics::ZynPlaneSource> plane;
    plane->SetCenter(1, 2, 3);
    plane->SetNormal(0, 1, 0);
    plane->SetResolutionLevel(level);
    // The sizes are set last and the centre and normal are read back afterwards, so a resize that
    // shifted or turned the plane would be caught.
    plane->SetSizeX(sizeX);
    plane->SetSizeY(sizeY);
    QTEST(plane->GetXResolution(), "resolutionX");
    QTEST(plane->GetYResolution(), "resolutionY");
    double c[3], n[3];
    plane->GetCenter(c);
    plane->GetNormal(n);
    comparePoint(c, 1, 2, 3);
    comparePoint(n, 0, 1, 0);
}

void TestCuboid::faceMesh_data()
{
    QTest::addColumn<double>("meshSize");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("quads");
    // Face 5 measures 5 x 10, so its quad count is the product of the resolutions above: 17 * 35 =
    // 595 at level 2 and 4 * 8 = 32 at level 0. A mesh size that isn't matched, such as 0.3, falls
    // back to level 0.
    QTest::newRow("0.4") << 0.4 << 2 << 17 * 35;
    QTest::newRow("1.6") << 1.6 << 0 << 4 * 8;
    QTest::newRow("0.3 as 1.6") << 0.3 << 0 << 4 * 8;
    // A float 0.4 widened to double is no exact mesh size.
    QTest::newRow("float 0.4") << double(0.4f) << 0 << 4 * 8;
}

void TestCuboid::faceMesh()
{
    QFETCH(double, meshSize);
    auto cuboid = newCuboid();
    cuboid->InitializeFaces();
    cuboid->ComputeFaceNormals();
    QFETCH(int, level);
    QCOMPARE(ZynPrimitive::ResolutionLevelForMeshSize(meshSize), level);
    vtkSmartPointer<vtkPolyData> mesh = cuboid->GetFaceMesh(meshSize, 5);
    QVERIFY(mesh);
    QTEST(int(mesh->GetNumberOfPolys()), "quads");
    double centre[3];
    mesh->GetCenter(centre);
    comparePoint(centre, 0, 0, 1);
    QCOMPARE(cuboid->GetFaceLevel(5), level);
    // Valid face indexes are 0 to 5; the first value on either side gives a null mesh.
    QVERIFY(!cuboid->GetFaceMesh(meshSize, 6));
    QVERIFY(!cuboid->GetFaceMesh(meshSize, -1));
}

void TestCuboid::faceMeshFollowsShapeRebuild()
{
    auto cuboid = newCuboid();
    cuboid->InitializeFaces();
    cuboid->ComputeFaceNormals();
    QCOMPARE(int(cuboid->GetFaceMesh(0.4, 5)->GetNumberOfPolys()), 595);
    QVERIFY(!cuboid->IsFaceRebuildMarked());
    cuboid->GetProperties()->width = 20.0f;
    // BuildShape only marks the faces as outdated. The next GetFaceMesh call rebuilds them and
    // clears the mark, and doubling the width doubles the cells along y from 35 to 70.
    cuboid->BuildShape();
    QVERIFY(cuboid->IsFaceRebuildMarked());
    vtkSmartPointer<vtkPolyData> mesh = cuboid->GetFaceMesh(0.4, 5);
    QCOMPARE(int(mesh->GetNumberOfPolys()), 17 * 70);
    QVERIFY(!cuboid->IsFaceRebuildMarked());

    // A prediction offset moves the plane along the face normal.
    cuboid->SetFacePredictionOffset(5, 0.5);
    double bounds[6];
    cuboid->GetFaceMesh(0.4, 5)->GetBounds(bounds);
    TARVEK_COMPARE_NEAR(bounds[4], 1.5, 1e-9);
    TARVEK_COMPARE_NEAR(bounds[3] - bounds[2], 20, 1e-9);

    // Side faces: face 0 lies at x = -depth/2 spanning width x height.
    cuboid->GetFaceMesh(0.4, 0)->GetBounds(bounds);
    TARVEK_COMPARE_NEAR(bounds[0], -2.5, 1e-9);
    TARVEK_COMPARE_NEAR(bounds[1], -2.5, 1e-9);
    TARVEK_COMPARE_NEAR(bounds[5] - bounds[4], 2, 1e-9);
}

void TestCuboid::faceMeshWithoutFaces()
{
    auto cuboid = newCuboid();
    // Neither InitializeFaces nor ComputeFaceNormals has been called. The request must still yield
    // the full 595 quads in the right place, so callers need no set-up of their own.
    vtkSmartPointer<vtkPolyData> mesh = cuboid->GetFaceMesh(0.4, 5);
    QVERIFY(mesh);
    QCOMPARE(int(mesh->GetNumberOfPolys()), 595);
    double centre[3];
    mesh->GetCenter(centre);
    comparePoint(centre, 0, 0, 1);
}

QTEST_MAIN(TestCuboid)
#include "tst_cuboid.moc"
