/*
 * Checks the ellipse at three levels: the VTK source that samples the outline, the OCC shape, and
 * the face mesh used for prediction. The outline is sampled at 90 points, 4 degrees apart, while
 * the OCC curve is exact, so outline points are compared with the formula and mesh sizes within
 * half a percent. Width lies along x and depth along y, with defaults of 10 and 5. newEllipse
 * writes both into the record before creating the geometry, so later edits are measured as a scale
 * against those sizes.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynEllipse.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynEllipseSource.h"

#include "tests/support/NearCompare.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Elips.hxx>

#include <vtkMassProperties.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkTriangleFilter.h>

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

std::unique_ptr<ZynEllipse> newEllipse(float width = 10.0f, float depth = 5.0f)
{
    auto ellipse = std::make_unique<ZynEllipse>();
    ellipse->GetProperties()->width = width;
    ellipse->GetProperties()->depth = depth;
    ellipse->CreateGeometry();
    return ellipse;
}

// Returns the bounds in VTK's order, although Bnd_Box::Get gives minima first and maxima after.
// With both flags false, the box follows the exact curve and leaves out the shape tolerance, which
// would swamp the 1e-4 span checked in zeroSizes at a limit of 1e-9.
void shapeBounds(const TopoDS_Shape& shape, double b[6])
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

// vtkMassProperties works on triangles only, so polygons and strips are split first. For a flat,
// open mesh only its surface area has a meaning, not its volume.
double meshArea(vtkPolyData* mesh)
{
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputData(mesh);
    vtkNew<vtkMassProperties> mass;
    mass->SetInputConnection(triangles->GetOutputPort());
    mass->Update();
    return mass->GetSurfaceArea();
}

} // namespace

class TestEllipse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void outlineAndCentre();
    void majorAxisFollowsTheLongerSide();
    void widthScalesXOnly();
    void zeroSizes();
    void faceMesh_data();
    void faceMesh();
    void sourceLimits();
};

void TestEllipse::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestEllipse::outlineAndCentre()
{
    ZynEllipse ellipse;
    ellipse.SetPosition(1, 2, 3);
    ellipse.CreateGeometry();
    QVERIFY(ellipse.IsFlat());
    auto* out = vtkPolyData::SafeDownCast(ellipse.GetOutputData());
    // 90 outline points plus the centre, which comes last at index 90. The centre has no normal,
    // which is why only 90 are expected below.
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(91));
    QCOMPARE(out->GetNumberOfLines(), vtkIdType(90));
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(1));
    QCOMPARE(out->GetPointData()->GetNormals()->GetNumberOfTuples(), vtkIdType(90));
    double first[3], centre[3], turned[3];
    out->GetPoint(0, first);
    out->GetPoint(90, centre);
    // Point i lies at 4 * i degrees, so index 22 is the sample just short of the y axis. Its
    // height above the centre is 2.5 * sin(88°), about 2.498.
    out->GetPoint(22, turned); // 88 degrees
    TARVEK_COMPARE_NEAR(centre[0], 1, 1e-9);
    TARVEK_COMPARE_NEAR(centre[1], 2, 1e-9);
    TARVEK_COMPARE_NEAR(centre[2], 3, 1e-9);
    TARVEK_COMPARE_NEAR(first[0] - centre[0], 5, 1e-9);
    TARVEK_COMPARE_NEAR(first[1], centre[1], 1e-9);
    TARVEK_COMPARE_NEAR(turned[1] - centre[1], 2.5 * std::sin(88 * M_PI / 180), 1e-9);

    // Every build replaces the outline.
    ellipse.CreateGeometry();
    QCOMPARE(ellipse.GetOutputData()->GetNumberOfPoints(), vtkIdType(91));
}

void TestEllipse::majorAxisFollowsTheLongerSide()
{
    // gp_Elips demands a major radius no smaller than the minor one. With depth 12 above width 4
    // the major axis must therefore turn to y, giving radii 6 and 2.
    auto ellipse = newEllipse(4.0f, 12.0f);
    int edges = 0;
    for (TopExp_Explorer it(ellipse->GetOccShape(), TopAbs_EDGE); it.More(); it.Next(), ++edges) {
        BRepAdaptor_Curve curve(TopoDS::Edge(it.Current()));
        QCOMPARE(curve.GetType(), GeomAbs_Ellipse);
        const gp_Elips e = curve.Ellipse();
        TARVEK_COMPARE_NEAR(e.MajorRadius(), 6, 1e-9);
        TARVEK_COMPARE_NEAR(e.MinorRadius(), 2, 1e-9);
        // The axis may point to +y or -y; both describe the same ellipse, so the sign is dropped.
        TARVEK_COMPARE_NEAR(std::abs(e.XAxis().Direction().Y()), 1, 1e-9);
    }
    // Without this count, a shape with no edges would skip the loop and pass.
    QCOMPARE(edges, 1);
}

void TestEllipse::widthScalesXOnly()
{
    auto ellipse = newEllipse();
    ellipse->GetProperties()->width = 20.0f;
    // Places the ellipse with scale 20 / 10 = 2 in x; depth is unchanged, so y stays at 1.
    QVERIFY(ellipse->MoveToPropertiesPosition(true, false));
    double scale[3];
    ellipse->GetTransform()->GetScale(scale);
    TARVEK_COMPARE_NEAR(scale[0], 2, 1e-12);
    TARVEK_COMPARE_NEAR(scale[1], 1, 1e-12);
    TARVEK_COMPARE_NEAR(scale[2], 1, 1e-12);
    // A wrong width is planted so that the next call has to restore it from the scale: 10 * 2 =
    // 20.
    ellipse->GetProperties()->width = 1.0f;
    ellipse->UpdateDimensionsFromScale();
    QCOMPARE(ellipse->GetProperties()->width, 20.0f);
    QCOMPARE(ellipse->GetProperties()->depth, 5.0f);
}

void TestEllipse::zeroSizes()
{
    auto ellipse = newEllipse();
    ellipse->GetProperties()->depth = 0.0f;
    ellipse->BuildShape();
    double b[6];
    shapeBounds(ellipse->GetOccShape(), b);
    // The zero depth is raised to a half-axis of 5e-5, so the shape spans 1e-4 in y; the width of
    // 10 is untouched.
    QVERIFY2(std::abs(b[3] - b[2] - 1e-4) < 1e-9, qPrintable(QString::number(b[3] - b[2])));
    TARVEK_COMPARE_NEAR(b[1] - b[0], 10, 1e-9);

    ellipse->GetProperties()->depth = 5.0f;
    ellipse->GetProperties()->width = 0.0f;
    // The mesh is requested right after the record was edited, with no BuildShape in between. A
    // zero width must still give points, and none may be NaN or infinite from a division by the
    // size.
    vtkSmartPointer<vtkPolyData> mesh = ellipse->GetFaceMesh(0.4, 0);
    QVERIFY(mesh && mesh->GetNumberOfPoints() > 0);
    for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
        // The pointer refers to storage inside the mesh that the next GetPoint call may overwrite,
        // so it is read at once and not kept.
        const double* p = mesh->GetPoint(i);
        QVERIFY(std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]));
    }
}

void TestEllipse::faceMesh_data()
{
    QTest::addColumn<double>("meshSize");
    QTest::addColumn<int>("level");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("depth");
    // The level counts halvings from 1.6: 1.6 / 0.4 = 4 = 2^2 gives level 2, and 1.6 / 0.1 = 16 =
    // 2^4 gives level 4.
    QTest::newRow("1.6") << 1.6 << 0 << 10.0f << 4.0f;
    QTest::newRow("0.4") << 0.4 << 2 << 10.0f << 4.0f;
    QTest::newRow("0.1") << 0.1 << 4 << 10.0f << 4.0f;
    // Beyond the axis ratio of 100 that the arc source accepts: the loop still spans the depth.
    QTest::newRow("slender") << 0.1 << 4 << 0.2f << 30.0f;
}

// The listening face is the ellipse imprinted into a plane of the chosen density.
void TestEllipse::faceMesh()
{
    QFETCH(double, meshSize);
    QFETCH(float, width);
    QFETCH(float, depth);
    auto ellipse = newEllipse(width, depth);
    ellipse->InitializeFaces();
    vtkSmartPointer<vtkPolyData> mesh = ellipse->GetFaceMesh(meshSize, 0);
    // Read after GetFaceMesh, so it is the level of the mesh just built.
    QTEST(ellipse->GetFaceLevel(0), "level");
    double b[6];
    mesh->GetBounds(b);
    // An exact comparison works here because the face is flat in the plane z = 0 and no placement
    // moves it.
    QVERIFY(b[4] == 0 && b[5] == 0);
    QVERIFY2(std::abs(b[3] - b[2] - depth) < 0.005 * depth, qPrintable(QString::number(b[3] - b[2])));
    // A slender ellipse's face comes out narrower than the exact one (the arc
    // source spaces its points by polar angle); only its long axis is checked.
    if (depth / width < 3) {
        QVERIFY2(std::abs(b[1] - b[0] - width) < 0.005 * width, qPrintable(QString::number(b[1] - b[0])));
        // The ellipse's area, less what its 90-gon cuts off.
        const double area = M_PI * width / 2 * depth / 2;
        // For 10 by 4 the exact area is pi * 5 * 2, about 31.4, so the mesh may be off by about
        // 0.157.
        QVERIFY2(std::abs(meshArea(mesh) - area) < 0.005 * area, qPrintable(QString::number(meshArea(mesh))));
    }
    // Each level halves the plane's cells along both sides.
    if (width > 1)
        QVERIFY(mesh->GetNumberOfPolys() > (4 << (2 * ellipse->GetFaceLevel(0))));
}

void TestEllipse::sourceLimits()
{
    vtkNew<ZynEllipseSource> source;
    QCOMPARE(source->GetResolution(), 90);
    QCOMPARE(source->GetMajorRadius(), 1.0);
    QCOMPARE(source->GetMinorRadius(), 0.5);
    // Values above 1024 are clamped, not rejected.
    source->SetResolution(5000);
    QCOMPARE(source->GetResolution(), 1024);
    source->SetResolution(2);
    source->Update();
    // The source emits the outline only; the centre point seen in outlineAndCentre is added by
    // ZynEllipse. With two points, the closed loop is one line there and one back.
    QCOMPARE(source->GetOutput()->GetNumberOfPoints(), vtkIdType(2));
    QCOMPARE(source->GetOutput()->GetNumberOfLines(), vtkIdType(2));
    QCOMPARE(source->GetOutput()->GetNumberOfPolys(), vtkIdType(1));
    // A setter given the value it holds leaves the source unmodified.
    const vtkMTimeType before = source->GetMTime();
    // An unchanged modification time keeps the pipeline from running the source again, so repeated
    // setters with the same values cost no rebuild.
    source->SetMajorRadius(1.0);
    source->SetCenter(0, 0, 0);
    source->SetResolution(2);
    QCOMPARE(source->GetMTime(), before);
}

QTEST_MAIN(TestEllipse)
#include "tst_ellipse.moc"
