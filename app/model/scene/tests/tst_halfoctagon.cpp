/*
 * Checks the half octagon as a converted data set with fixed reference ids, as an exact shape with
 * known corners, and as separate face meshes. The constructor leaves the output empty, so each
 * test calls CreateGeometry before it reads anything. Later edits of the property record take
 * effect through BuildShape, and a new width reaches the transform through
 * MoveToPropertiesPosition. The axis limits belong to a shared instance and are set once before
 * the tests.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynHalfOctagon.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include "tests/support/NearCompare.h"

#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include <vtkPolyData.h>

#include <QtTest>

#include <memory>

namespace {

// Gives a built object of the default size, 5 by 10 by 2, owned by the caller.
std::unique_ptr<ZynHalfOctagon> newHalfOctagon()
{
    auto octagon = std::make_unique<ZynHalfOctagon>();
    octagon->CreateGeometry();
    return octagon;
}

// Both flags are false so that neither a mesh nor the shape tolerance widens the box; the
// comparisons down to 1e-9 need this. The values are reordered to min and max per axis, as
// GetBounds gives them, so one array serves both kinds of bounds.
void shapeBounds(const TopoDS_Shape& shape, double b[6])
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

// The height is ignored, so a corner at either end of the solid counts. The tolerance leaves room
// for expected coordinates rounded to six decimals.
bool hasVertex(const TopoDS_Shape& shape, double x, double y)
{
    for (TopExp_Explorer it(shape, TopAbs_VERTEX); it.More(); it.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(it.Current()));
        if (std::abs(p.X() - x) < 1e-4 && std::abs(p.Y() - y) < 1e-4)
            return true;
    }
    return false;
}

} // namespace

class TestHalfOctagon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultDataSetKeepsStoredIds();
    void outlineCorners();
    void zeroSizes();
    void widthScalesXAndY();
    void invalidFaceBuildsNothing();
};

void TestHalfOctagon::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

// Reference ids are stored in project files, so the converted data set of the
// default size must keep its point count and numbering.
void TestHalfOctagon::defaultDataSetKeepsStoredIds()
{
    ZynHalfOctagon octagon;
    QVERIFY(!octagon.GetOutputData()); // the constructor builds nothing
    octagon.CreateGeometry();
    vtkDataSet* out = octagon.GetOutputData();
    // The outline points take ids 0 to 311, and the centre point comes last as id 312.
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(313));
    double centre[3];
    vtkPolyData::SafeDownCast(out)->GetCenter(centre);
    const double* last = out->GetPoint(312);
    TARVEK_COMPARE_NEAR(last[0], centre[0], 1e-9);
    TARVEK_COMPARE_NEAR(last[1], centre[1], 1e-9);
    TARVEK_COMPARE_NEAR(last[2], centre[2], 1e-9);
    // The order counts as well as the values, since the lists are compared element by element.
    QCOMPARE(octagon.GetReferencePointIds(), QList<int>({ 0, 9, 33, 66, 99, 123, 4, 14, 38, 71, 104, 128 }));
    // The listed ids are corners of the outline.
    for (int id : octagon.GetReferencePointIds())
        QVERIFY2(id < 312, qPrintable(QString::number(id)));
    // Six sides and two end faces.
    QCOMPARE(vtkPolyData::SafeDownCast(out)->GetNumberOfPolys(), vtkIdType(8));
    QCOMPARE(octagon.GetObjectType(), ZYN_HALF_OCTAGON);
}

void TestHalfOctagon::outlineCorners()
{
    ZynHalfOctagon octagon;
    octagon.SetPosition(1, 2, 0);
    octagon.CreateGeometry();
    const TopoDS_Shape& shape = octagon.GetOccShape();
    double b[6];
    shapeBounds(shape, b);
    // Corners are measured from the middle of the bounds, so the check does not depend on how
    // SetPosition places the solid.
    const double cx = (b[0] + b[1]) / 2, cy = (b[2] + b[3]) / 2;
    TARVEK_COMPARE_NEAR(b[1] - b[0], 5, 1e-6);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 10, 1e-6);
    TARVEK_COMPARE_NEAR(b[5] - b[4], 2, 1e-6);
    for (double y : { 5.0, -5.0 }) {
        QVERIFY(hasVertex(shape, cx - 2.5, cy + y)); // P0, P5
        // An octagon 10 across has sides of 10 / (1 + √2) = 4.142136. Half of that, 2.071068,
        // measured from the straight edge at -2.5 gives -0.428932.
        QVERIFY(hasVertex(shape, cx - 0.428932, cy + y)); // P1, P4
    }
    for (double y : { 2.071068, -2.071068 })
        QVERIFY(hasVertex(shape, cx + 2.5, cy + y)); // P2, P3
}

// A size of zero is built as 5e-5, so the result is still a thin solid with bounds to measure.
void TestHalfOctagon::zeroSizes()
{
    auto octagon = newHalfOctagon();
    double before[6];
    shapeBounds(octagon->GetOccShape(), before);
    octagon->GetProperties()->width = 0.0f;
    octagon->GetProperties()->height = 0.0f;
    octagon->BuildShape();
    double b[6];
    shapeBounds(octagon->GetOccShape(), b);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 5e-5, 1e-9);
    TARVEK_COMPARE_NEAR(b[5] - b[4], 5e-5, 1e-9);
    // Centred on the centre's height.
    TARVEK_COMPARE_NEAR((b[4] + b[5]) / 2, (before[4] + before[5]) / 2, 1e-9);
}

void TestHalfOctagon::widthScalesXAndY()
{
    auto octagon = newHalfOctagon();
    octagon->GetProperties()->width = 20.0f;
    // The transform has to take the new width before BuildShape. The scale is 20 / 10 = 2 in both
    // x and y, because the width drives the depth of the half octagon too, while the height keeps
    // its scale of 1.
    QVERIFY(octagon->MoveToPropertiesPosition(true, false));
    octagon->BuildShape();
    double scale[3];
    octagon->GetTransform()->GetScale(scale);
    TARVEK_COMPARE_NEAR(scale[0], 2, 1e-12);
    TARVEK_COMPARE_NEAR(scale[1], 2, 1e-12);
    TARVEK_COMPARE_NEAR(scale[2], 1, 1e-12);
    double b[6];
    shapeBounds(octagon->GetOccShape(), b);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 20, 1e-6);
    octagon->GetFaceMesh(1.6, 7)->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[1] - b[0], 10, 1e-6);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 20, 1e-6);

    // The transform's scale reads back into the record.
    octagon->GetProperties()->width = 1.0f;
    // The record is first set to a wrong width, so 20 can only come back from the scale of 2 times
    // the default 10.
    octagon->UpdateDimensionsFromScale();
    QCOMPARE(octagon->GetProperties()->width, 20.0f);
}

// Valid faces are 0 to 7. A request just outside either end must leave each face unbuilt, at level
// -1.
void TestHalfOctagon::invalidFaceBuildsNothing()
{
    auto octagon = newHalfOctagon();
    octagon->GetFacePlaneCells(1.6, 8);
    octagon->GetFacePlaneCells(1.6, -1);
    for (int face = 0; face < 8; ++face) {
        QVERIFY(!octagon->IsFaceBuilt(face));
        QCOMPARE(octagon->GetFaceLevel(face), -1);
    }
    QVERIFY(!octagon->GetFaceMesh(1.6, 8));
    // Side 2 (x = +W/4) at 0.4: an octagon side (4.14) by 2 in steps of 0.4 / √2.
    vtkSmartPointer<vtkPolyData> side = octagon->GetFaceMesh(0.4, 2);
    // The step is 0.2828, so 4.142 / 0.2828 = 14.6 gives 14 and 2 / 0.2828 = 7.07 gives 7. Partial
    // steps are cut off, not rounded up.
    QCOMPARE(side->GetNumberOfPolys(), vtkIdType(14 * 7));
}

QTEST_MAIN(TestHalfOctagon)
#include "tst_halfoctagon.moc"
