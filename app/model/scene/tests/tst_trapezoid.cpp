/*
 * Checks a trapezoid through its property record, VTK points, OCC shape and per-face meshes. Sizes
 * go into the record first and reach the points through MoveToPropertiesPosition, or the OCC shape
 * through BuildShape, so a test that edits the record must call one of them before it measures.
 * The local frame is centred on the origin, with the front at negative x, the rear at positive x,
 * widths along y and height along z. Each test builds its own trapezoid, while the key, axis
 * limits and log writer are shared.
 */
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynTrapezoid.h"

#include "tests/support/NearCompare.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <vtkMassProperties.h>
#include <vtkPolyData.h>
#include <vtkTriangleFilter.h>

#include <QtTest>

#include <memory>

namespace {

// QVERIFY2 returns from this helper only, so a mismatch marks the test as failed but the calling
// test carries on with its next line.
void comparePoint(const double* p, double x, double y, double z)
{
    QVERIFY2(std::abs(p[0] - x) < 1e-6 && std::abs(p[1] - y) < 1e-6 && std::abs(p[2] - z) < 1e-6,
        qPrintable(QStringLiteral("(%1, %2, %3)").arg(p[0]).arg(p[1]).arg(p[2])));
}

// A trapezoid 10 wide at the front, 5 at the rear, with depth and height set and placed.
std::unique_ptr<ZynTrapezoid> placedTrapezoid(float depth = 1.0f, float height = 1.0f)
{
    auto trapezoid = std::make_unique<ZynTrapezoid>();
    trapezoid->GetProperties()->depth = depth;
    trapezoid->GetProperties()->height = height;
    trapezoid->MoveToPropertiesPosition(true, false);
    return trapezoid;
}

// Fills b in the order xmin, xmax, ymin, ymax, zmin, zmax, whereas Bnd_Box::Get hands out the
// three minima first. The two false flags leave out triangulation and shape tolerance; a tolerance
// margin would swamp the 1e-9 comparisons in zeroSizes.
void shapeBounds(const TopoDS_Shape& shape, double b[6])
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

} // namespace

class TestTrapezoid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pointsAndReferencePoints();
    void resizeRebuildsCorners();
    void zeroSizes();
    void mirrorNamesThePartnerPoint_data();
    void mirrorNamesThePartnerPoint();
    void faceResolution();
    void capCoversWideRear();
    void invalidFaceIsLogged();
};

void TestTrapezoid::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestTrapezoid::pointsAndReferencePoints()
{
    auto trapezoid = placedTrapezoid();
    QCOMPARE(trapezoid->GetObjectType(), ZYN_TRAPEZOID);
    vtkDataSet* out = trapezoid->GetOutputData();
    // 24 corner points, 24 edge midpoints, the body centre at 48 and six face centres from 49 make
    // 55.
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(55));
    comparePoint(out->GetPoint(0), -0.5, -5, -0.5);
    comparePoint(out->GetPoint(4), 0.5, -2.5, -0.5);
    comparePoint(out->GetPoint(48), 0, 0, 0);
    comparePoint(out->GetPoint(24), -0.5, -5, 0); // first edge of the front face
    comparePoint(out->GetPoint(49), -0.5, 0, 0); // front face centre
    comparePoint(out->GetPoint(54), 0, 0, 0.5); // top face centre

    // Built once: a second build and a new input change nothing.
    QVERIFY(!trapezoid->CreateGeometry());
    vtkNew<vtkPolyData> other;
    trapezoid->SetInput(other);
    QCOMPARE(trapezoid->GetOutputData(), out);
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(55));
}

void TestTrapezoid::resizeRebuildsCorners()
{
    auto trapezoid = placedTrapezoid();
    // Chosen before the resize, so the test shows that the id survives while its point moves from
    // y = -2.5 to y = -4.
    trapezoid->SetReferencePointId(32);
    trapezoid->GetProperties()->rearWidth = 8.0f;
    QVERIFY(trapezoid->MoveToPropertiesPosition(true, false));

    vtkDataSet* out = trapezoid->GetOutputData();
    for (vtkIdType id = 0; id < 24; ++id) {
        const double* p = out->GetPoint(id);
        if (p[0] > 0)
            QVERIFY2(std::abs(std::abs(p[1]) - 4) < 1e-6, qPrintable(QString::number(id)));
    }
    comparePoint(out->GetPoint(32), 0.5, -4, 0);
    double scale[3];
    trapezoid->GetTransform()->GetScale(scale);
    // Unit scale shows that the new size went into the points themselves and was not added by
    // stretching the transform.
    comparePoint(scale, 1, 1, 1);
    QCOMPARE(trapezoid->GetInitialProperties()->rearWidth, 8.0f);
    QCOMPARE(trapezoid->GetProperties()->rearWidth, 8.0f);

    // The stored reference point still names the rear edge's midpoint, at the record's position.
    double reference[3], placed[3];
    trapezoid->GetReferencePosition(reference);
    trapezoid->GetTransform()->TransformPoint(reference, placed);
    const ZynPrimitiveProperties* record = trapezoid->GetProperties();
    comparePoint(placed, record->x, record->y, record->z);

    double b[6];
    trapezoid->BuildShape();
    shapeBounds(trapezoid->GetOccShape(), b);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 10, 1e-6);
}

void TestTrapezoid::zeroSizes()
{
    auto trapezoid = placedTrapezoid();
    trapezoid->GetProperties()->depth = 0.0f;
    trapezoid->BuildShape();
    double b[6];
    shapeBounds(trapezoid->GetOccShape(), b);
    // A zero depth still yields a shape 5e-5 thick: the rear side sits at x = 0 and the front at x
    // = -5e-5.
    TARVEK_COMPARE_NEAR(b[1] - b[0], 5e-5, 1e-9);
    TARVEK_COMPARE_NEAR(b[0], -5e-5, 1e-9); // the front side moves
    trapezoid->GetProperties()->height = 0.0f;
    trapezoid->BuildShape();
    shapeBounds(trapezoid->GetOccShape(), b);
    TARVEK_COMPARE_NEAR(b[4], -2.5e-5, 1e-9);
    TARVEK_COMPARE_NEAR(b[5], 2.5e-5, 1e-9);
}

void TestTrapezoid::mirrorNamesThePartnerPoint_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("partner");
    // The midpoint of the front's top edge lies on the local y = 0 plane: it is its own partner.
    QTest::newRow("on the plane") << 25 << 25;
    QTest::newRow("rear corner") << 6 << 7;
    QTest::newRow("front corner") << 1 << 0;
    QTest::newRow("centre") << -1 << -1;
}

void TestTrapezoid::mirrorNamesThePartnerPoint()
{
    QFETCH(int, reference);
    auto trapezoid = placedTrapezoid();
    trapezoid->SetReferencePointId(reference);
    std::unique_ptr<ZynObject> copy(trapezoid->GetMirroredOutput(1, true));
    QVERIFY(copy);
    QTEST(int(copy->GetReferencePointId()), "partner");
}

void TestTrapezoid::faceResolution()
{
    // The finer counts are length over spacing, rounded down: at 0.3 the side's spacing is 0.212,
    // so 2.69 / 0.212 = 12.7 gives 12 and 1 / 0.212 = 4.7 gives 4.
    auto trapezoid = placedTrapezoid();
    // The slanted side is about 2.69 long and 1 high; s = 1.6 / √2 ≈ 1.131.
    QCOMPARE(trapezoid->GetFaceMesh(1.6, 1)->GetNumberOfPolys(), vtkIdType(2 * 2));
    // At 0.3 the sides follow 0.3 / √2 (12 × 4), the front plane level 0 (2 × 8).
    QCOMPARE(trapezoid->GetFaceMesh(0.3, 3)->GetNumberOfPolys(), vtkIdType(12 * 4));
    QCOMPARE(trapezoid->GetFaceMesh(0.3, 0)->GetNumberOfPolys(), vtkIdType(2 * 8));
    double b[6];
    trapezoid->GetFaceMesh(0.3, 2)->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[0], 0.5, 1e-9);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 5, 1e-9);
}

void TestTrapezoid::capCoversWideRear()
{
    auto trapezoid = std::make_unique<ZynTrapezoid>();
    ZynPrimitiveProperties* record = trapezoid->GetProperties();
    record->depth = 1.0f;
    record->height = 1.0f;
    record->width = 4.0f;
    // With the rear wider than the front, each cap has the area (4 + 8) / 2 × 1 = 6 and reaches y
    // = ±4; a cap mesh that stopped at the front's width would fail both checks.
    record->rearWidth = 8.0f;
    QVERIFY(trapezoid->MoveToPropertiesPosition(true, false));
    for (int face : { 4, 5 }) {
        // vtkMassProperties works on triangles only, so other polygons have to be split first.
        vtkNew<vtkTriangleFilter> triangles;
        triangles->SetInputData(trapezoid->GetFaceMesh(0.4, face));
        vtkNew<vtkMassProperties> mass;
        mass->SetInputConnection(triangles->GetOutputPort());
        mass->Update();
        QVERIFY2(std::abs(mass->GetSurfaceArea() - 6.0) < 1e-6,
            qPrintable(QString::number(mass->GetSurfaceArea())));
        double b[6];
        trapezoid->GetFaceMesh(0.4, face)->GetBounds(b);
        TARVEK_COMPARE_NEAR(b[2], -4, 1e-9);
        TARVEK_COMPARE_NEAR(b[3], 4, 1e-9);
        TARVEK_COMPARE_NEAR(b[4], face == 4 ? -0.5 : 0.5, 1e-9);
    }
}

void TestTrapezoid::invalidFaceIsLogged()
{
    ZynLogWriter::GetWriter()->Init();
    auto trapezoid = placedTrapezoid();
    // Only face 1 is meshed, so it alone may report as built, at level 0; the invalid ids must
    // leave the other faces at -1.
    trapezoid->GetFaceMesh(1.6, 1);
    for (int face : { 6, -1 })
        trapezoid->GetFacePlaneCells(1.6, face);
    for (int face = 0; face < 6; ++face) {
        QCOMPARE(trapezoid->IsFaceBuilt(face), face == 1);
        QCOMPARE(trapezoid->GetFaceLevel(face), face == 1 ? 0 : -1);
    }
    QFile file(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The count is exact, one line for each bad id. The file is read while the writer is still in
    // use, so the lines must already be on disk.
    QCOMPARE(QString::fromUtf8(file.readAll()).count(QStringLiteral("Invalid face id for trapezoid")), 2);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included below or the
// link fails.
QTEST_MAIN(TestTrapezoid)
#include "tst_trapezoid.moc"
