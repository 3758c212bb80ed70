// The three representations of every parametric primitive must agree after
// it is resized, turned and moved with a reference point off its centre: the
// displayed data set (transform), the OCC shape and the prediction planes.
// Each kind carries its sizes on its own axes, so a wrong axis or scale shows
// here as a box that does not match.
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitive.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <vtkBoundingBox.h>
#include <vtkPolyData.h>

#include <QtTest>

#include <memory>

namespace {

// The rows fill this by position, so the order of the members matters: { 6, 3, 4, 1, 9 } for the
// trapezoid means width 6, depth 3, height 4, radius 1 and rearWidth 9. A size that a kind does
// not use is given as 1.
struct Sizes
{
    float width, depth, height, radius, rearWidth;
};

vtkBoundingBox shapeBox(const TopoDS_Shape& shape)
{
    Bnd_Box box;
    // The two false flags take the box from the exact geometry instead of a stored triangulation,
    // and leave out the shape tolerance that would otherwise widen it.
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    // OCC hands back the three minima and then the three maxima, while VTK wants a minimum and
    // maximum pair for each axis, hence the reordering.
    return vtkBoundingBox(x0, x1, y0, y1, z0, z1);
}

QString describe(const vtkBoundingBox& box)
{
    double b[6];
    box.GetBounds(b);
    return QStringLiteral("[%1 %2] [%3 %4] [%5 %6]")
        .arg(b[0])
        .arg(b[1])
        .arg(b[2])
        .arg(b[3])
        .arg(b[4])
        .arg(b[5]);
}

void compareBoxes(
    const vtkBoundingBox& actual, const vtkBoundingBox& expected, double tolerance, const char* what)
{
    double a[6], e[6];
    actual.GetBounds(a);
    expected.GetBounds(e);
    for (int i = 0; i < 6; ++i) {
        // A failed check returns from this helper only. Qt has recorded the failure by then, but
        // the calling test carries on with its next line.
        QVERIFY2(std::abs(a[i] - e[i]) < tolerance,
            qPrintable(QStringLiteral("%1: %2, shape %3").arg(what, describe(actual), describe(expected))));
    }
}

} // namespace

// Lets a Sizes value travel through QVariant, which addColumn and QFETCH rely on. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Sizes)

class TestPrimitives : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryMakesEveryKind_data();
    void factoryMakesEveryKind();
    void representationsAgree_data();
    void representationsAgree();
};

void TestPrimitives::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // Qt Test runs initTestCase once before the other slots, so the limits are in place before the
    // first primitive is created.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestPrimitives::factoryMakesEveryKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("dimension");
    // Expected number of faces: a cylinder has 3, its side and two ends, and a flat kind has 1.
    QTest::addColumn<int>("faces");
    QTest::newRow("cuboid") << int(ZYN_CUBOID) << 3 << 6;
    QTest::newRow("cylinder") << int(ZYN_CYLINDER) << 3 << 3;
    QTest::newRow("rectangle") << int(ZYN_RECTANGLE) << 2 << 1;
    QTest::newRow("half octagon") << int(ZYN_HALF_OCTAGON) << 3 << 8;
    QTest::newRow("trapezoid") << int(ZYN_TRAPEZOID) << 3 << 6;
    QTest::newRow("ellipse") << int(ZYN_ELLIPSE) << 2 << 1;
}

void TestPrimitives::factoryMakesEveryKind()
{
    QFETCH(int, type);
    std::unique_ptr<ZynObject> object(ZynObjectFactory::CreateObject(ZYN_OBJECT_TYPE(type), {}, {}, false));
    // The cast gives null for an object that is not a primitive, and the check after it ends the
    // test before the pointer is used.
    auto* primitive = dynamic_cast<ZynPrimitive*>(object.get());
    QVERIFY(primitive);
    QCOMPARE(int(primitive->GetObjectType()), type);
    QCOMPARE(int(primitive->GetProperties()->GetType()), type);
    QTEST(primitive->GetDimension(), "dimension");
    QCOMPARE(primitive->IsFlat(), primitive->GetDimension() == 2);
    QVERIFY(primitive->HasLabel());
    // CreateGeometry stands first in the condition, so it runs for the trapezoid too; only its
    // false result is excused there.
    QVERIFY(primitive->CreateGeometry() || type == ZYN_TRAPEZOID); // the trapezoid builds in its constructor
    QVERIFY(primitive->HasOccShape());
    primitive->InitializeFaces();
    QTEST(primitive->GetFaceCount(), "faces");
    QTEST(primitive->GetPrimitiveFaceCount(), "faces");
}

void TestPrimitives::representationsAgree_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Sizes>("sizes");
    // The reference point is point 0 of the data set, away from the centre.
    QTest::newRow("cuboid") << int(ZYN_CUBOID) << Sizes { 14, 3, 4, 1, 1 };
    QTest::newRow("rectangle") << int(ZYN_RECTANGLE) << Sizes { 20, 7, 1, 1, 1 };
    // The depth of 12 exceeds the width of 4, the reverse of the default record, which is 10 wide
    // and 5 deep.
    QTest::newRow("ellipse, major axis turned") << int(ZYN_ELLIPSE) << Sizes { 4, 12, 1, 1, 1 };
    QTest::newRow("cylinder") << int(ZYN_CYLINDER) << Sizes { 1, 1, 3, 10, 1 };
    // The rear side (9) is wider than the front (6), whereas the default trapezoid narrows from 10
    // to 5.
    QTest::newRow("trapezoid") << int(ZYN_TRAPEZOID) << Sizes { 6, 3, 4, 1, 9 };
    QTest::newRow("half octagon") << int(ZYN_HALF_OCTAGON) << Sizes { 20, 1, 3, 1, 1 };
}

void TestPrimitives::representationsAgree()
{
    QFETCH(int, type);
    QFETCH(Sizes, sizes);
    std::unique_ptr<ZynObject> object(ZynObjectFactory::CreateObject(ZYN_OBJECT_TYPE(type), {}, {}, false));
    auto* primitive = dynamic_cast<ZynPrimitive*>(object.get());
    QVERIFY(primitive);
    primitive->CreateGeometry();
    primitive->InitializeFaces();
    primitive->ComputeFaceNormals();
    primitive->SetReferencePointId(0);

    ZynPrimitiveProperties* record = primitive->GetProperties();
    record->width = sizes.width;
    record->depth = sizes.depth;
    record->height = sizes.height;
    record->radius = sizes.radius;
    record->rearWidth = sizes.rearWidth;
    record->x = 1.0f;
    record->y = -2.0f;
    record->z = 3.0f;
    // Turning about two axes makes the order of the rotations count as well as their angles.
    record->rotX = 20.0f;
    record->rotZ = 30.0f;
    QVERIFY(primitive->MoveToPropertiesPosition(true, false));
    // BuildShape takes its sizes from the record, so it has to follow the changes above; the box
    // read next would otherwise not belong to them.
    primitive->BuildShape();

    const vtkBoundingBox shape = shapeBox(primitive->GetOccShape());
    // Point 0 sits where the record puts the reference point.
    double reference[3], placed[3];
    // The reference position is in the coordinates of the data set before the transform. Sent
    // through the transform, it must land on the record's x, y and z, which are 1, -2 and 3.
    primitive->GetReferencePosition(reference);
    primitive->GetTransform()->TransformPoint(reference, placed);
    QVERIFY2(
        std::abs(placed[0] - 1) < 1e-5 && std::abs(placed[1] + 2) < 1e-5 && std::abs(placed[2] - 3) < 1e-5,
        qPrintable(QStringLiteral("(%1, %2, %3)").arg(placed[0]).arg(placed[1]).arg(placed[2])));

    vtkBoundingBox shown(primitive->GetTransformedOutput()->GetBounds());
    compareBoxes(shown, shape, 0.05, "displayed data");

    // A new vtkBoundingBox is empty, so after the loop it holds the union of the face meshes and
    // nothing else.
    vtkBoundingBox faces;
    for (int face = 0; face < primitive->GetPrimitiveFaceCount(); ++face) {
        vtkSmartPointer<vtkPolyData> mesh = primitive->GetFaceMesh(1.6, face);
        // A face without points has no bounds to add to the union, so it fails here by itself.
        QVERIFY(mesh && mesh->GetNumberOfPoints() > 0);
        faces.AddBounds(mesh->GetBounds());
    }
    compareBoxes(faces, shape, 0.05, "face planes");
}

QTEST_MAIN(TestPrimitives)
#include "tst_primitives.moc"
