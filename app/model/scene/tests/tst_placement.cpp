/*
 * Checks how an object's properties record (position, angles, dimensions) becomes its transform
 * and how changes flow back into the record. MoveToPropertiesPosition is the forward path: it
 * combines scale, rotation and reference point, and refuses a result outside the axis limits.
 * ApplyTransform, UpdateDimensionsFromScale and SetReferencePointId are the ways back. The tests
 * share two global settings, the axis limits and the distance unit, which init restores before
 * each run. Mirroring also needs the creator that initTestCase registers, since the copy is a new
 * object.
 */
#include "TestCubeObject.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"

#include "tests/support/NearCompare.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <QtTest>

#include <memory>

namespace {

// The default tolerance suits values that floats hold exactly or nearly so. mirror passes 1e-5
// because it compares positions read from float fields.
tarvek::test::NearResult near(const double a[3], double x, double y, double z, double tolerance = 1e-6)
{
    const double expected[3] = { x, y, z };
    return tarvek::test::nearEach(a, expected, 3, tolerance);
}

// Compares element by element with a tight bound, because the tests use it to show that a matrix
// did not change.
bool sameMatrix(vtkMatrix4x4* a, vtkMatrix4x4* b)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (qAbs(a->GetElement(i, j) - b->GetElement(i, j)) > 1e-9)
                return false;
    return true;
}

} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rotation_data();
    void rotation();
    void zeroAnglesAddNoRotation();
    void scaleFromDimensions();
    void placementPutsReferenceOnPosition();
    void referencePointChangeKeepsPlace();
    void limits_data();
    void limits();
    void emptyOutputPassesLimits();
    void updatePropertiesReadsPosition();
    void dimensionsFromDisplayUnits_data();
    void dimensionsFromDisplayUnits();
    void mirror_data();
    void mirror();
};

void TestPlacement::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // GetMirroredOutput gets its new object through this creator. The default constructor leaves
    // the object without records, so both are supplied here. Handing on the callbacks is what lets
    // mirror() reach the source's callback through the copy. The caller owns the returned pointer.
    ZynObject::SetCreator([](ZYN_OBJECT_TYPE type, const ZynTransformCallback& onTransform,
                              const ZynUpdateCallback& onUpdate) -> ZynObject* {
        auto* object = new TestCubeObject;
        object->SetObjectType(type);
        object->SetPropertiesRecords(
            ZynPrimitiveProperties::CreateDefault(type), ZynPrimitiveProperties::CreateDefault(type));
        object->SetTransformCallback(onTransform);
        object->SetUpdateCallback(onUpdate);
        return object;
    });
}

void TestPlacement::init()
{
    // Qt Test calls init before each test function and again before each data row.
    // dimensionsFromDisplayUnits switches the global unit to feet, so without this reset the
    // result of later tests would depend on their order.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
    ZynUnitManager::currentDistanceUnit = ZYN_METERS;
}

void TestPlacement::rotation_data()
{
    QTest::addColumn<float>("rx");
    QTest::addColumn<float>("ry");
    QTest::addColumn<float>("rz");
    QTest::addColumn<QVector3D>("in");
    QTest::addColumn<QVector3D>("out");
    // Fixes the direction of rotation: +90 degrees about x takes +y to +z.
    QTest::newRow("x 90") << 90.f << 0.f << 0.f << QVector3D(0, 1, 0) << QVector3D(0, 0, 1);
    // These rows fix the order, x before z. In the next row (0, 1, 0) goes to (0, 0, 1) about x
    // and then stays put about z; in the reverse order it would end at (-1, 0, 0).
    QTest::newRow("x then z") << 90.f << 0.f << 90.f << QVector3D(1, 0, 0) << QVector3D(0, 1, 0);
    QTest::newRow("x then z, y axis") << 90.f << 0.f << 90.f << QVector3D(0, 1, 0) << QVector3D(0, 0, 1);
    // About y, (0, 0, 1) goes to (1, 0, 0), and about z on to (0, 1, 0). With z first it would end
    // at (1, 0, 0).
    QTest::newRow("y then z") << 0.f << 90.f << 90.f << QVector3D(0, 0, 1) << QVector3D(0, 1, 0);
}

void TestPlacement::rotation()
{
    QFETCH(float, rx);
    QFETCH(float, ry);
    QFETCH(float, rz);
    QFETCH(QVector3D, in);
    QFETCH(QVector3D, out);
    TestCubeObject object(true);
    object.SetRotation(rx, ry, rz);
    vtkNew<vtkTransform> transform;
    object.ComposeRotation(transform);
    const double p[3] = { in.x(), in.y(), in.z() };
    double q[3];
    transform->TransformPoint(p, q);
    QVERIFY2(
        near(q, out.x(), out.y(), out.z()), qPrintable(QString("%1 %2 %3").arg(q[0]).arg(q[1]).arg(q[2])));
}

void TestPlacement::zeroAnglesAddNoRotation()
{
    TestCubeObject object(true);
    vtkNew<vtkTransform> transform;
    object.ComposeRotation(transform);
    // IsIdentity compares exactly, so even a rounding error from a rotation by zero would fail
    // here.
    QVERIFY(transform->GetMatrix()->IsIdentity());
}

void TestPlacement::scaleFromDimensions()
{
    TestCubeObject object(true);
    // The cube's own size is 5 x 10 x 2 along x, y and z, held as depth, width and height. A width
    // of 20 therefore means a y scale of 20 / 10 = 2.
    object.GetProperties()->width = 20.0f;
    QVERIFY(object.MoveToPropertiesPosition(false, false));
    double scale[3];
    object.GetTransform()->GetScale(scale);
    TARVEK_VERIFY_NEAR(near(scale, 1.0, 2.0, 1.0));

    // Changes the record without placing the object, so the transform still holds the y scale 2.
    // Reading back gives 10 * 2 = 20 and overwrites the 3.
    object.GetProperties()->width = 3.0f;
    object.UpdateDimensionsFromScale();
    QCOMPARE(object.GetProperties()->width, 20.0f);
    QCOMPARE(object.GetProperties()->depth, 5.0f);
    QCOMPARE(object.GetProperties()->height, 2.0f);
}

void TestPlacement::placementPutsReferenceOnPosition()
{
    TestCubeObject object(true);
    object.SetReferencePointId(0); // corner (-2.5, -5, -1)
    ZynPrimitiveProperties* record = object.GetProperties();
    record->x = 1.0f;
    record->y = 2.0f;
    record->z = 3.0f;
    // The 90 degree turn takes the corner (-2.5, -5, -1) to (5, -2.5, -1). To bring it to (1, 2,
    // 3) the translation has to be (-4, 4.5, 4), so the offset of the reference point must be
    // rotated as well.
    record->rotZ = 90.0f;
    QVERIFY(object.MoveToPropertiesPosition(false, false));
    double corner[3] = { -2.5, -5.0, -1.0 }, world[3];
    object.GetTransform()->TransformPoint(corner, world);
    TARVEK_VERIFY_NEAR(near(world, 1.0, 2.0, 3.0));
}

void TestPlacement::referencePointChangeKeepsPlace()
{
    TestCubeObject object(true);
    object.Update({}, false);
    object.SetPosition(1.0, 2.0, 3.0);
    vtkNew<vtkMatrix4x4> before;
    // A deep copy is needed because GetMatrix returns the transform's own matrix; keeping the
    // pointer would compare that matrix with itself.
    before->DeepCopy(object.GetTransform()->GetMatrix());
    vtkNew<vtkMatrix4x4> actorBefore;
    actorBefore->DeepCopy(object.GetMainActor(0)->GetUserMatrix());

    // Only the recorded position changes: it now describes the corner, (1, 2, 3) + (-2.5, -5, -1)
    // = (-1.5, -3, 2). The transform and the actors stay as they are.
    object.SetReferencePointId(0);
    double p[3];
    object.GetPosition(p);
    TARVEK_VERIFY_NEAR(near(p, 1.0 - 2.5, 2.0 - 5.0, 3.0 - 1.0));
    QVERIFY(sameMatrix(before, object.GetTransform()->GetMatrix()));
    QVERIFY(sameMatrix(actorBefore, object.GetMainActor(0)->GetUserMatrix()));

    // Placing again from the new reference point does not move the object.
    QVERIFY(object.MoveToPropertiesPosition(false, false));
    QVERIFY(sameMatrix(before, object.GetTransform()->GetMatrix()));

    // Without a chosen point the position refers to the cube's centre again, which gives back (1,
    // 2, 3).
    object.ResetReferencePoint();
    object.GetPosition(p);
    TARVEK_VERIFY_NEAR(near(p, 1.0, 2.0, 3.0));
}

void TestPlacement::limits_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("z");
    QTest::addColumn<bool>("inside");
    // The limits apply to the whole cube and not to its centre. Half the depth is 2.5, so 297.5
    // reaches exactly 300, which still counts as inside, while 297.6 reaches 300.1.
    QTest::newRow("touching x max") << 297.5f << 0.0f << true;
    QTest::newRow("beyond x max") << 297.6f << 0.0f << false;
    QTest::newRow("touching x min") << -297.5f << 0.0f << true;
    // Half the height is 1, so -49 reaches the lower limit of -50 exactly and -49.5 goes past it
    // to -50.5.
    QTest::newRow("touching z min") << 0.0f << -49.0f << true;
    QTest::newRow("below z min") << 0.0f << -49.5f << false;
}

void TestPlacement::limits()
{
    QFETCH(float, x);
    QFETCH(float, z);
    QFETCH(bool, inside);
    TestCubeObject object(true);
    object.GetProperties()->x = x;
    object.GetProperties()->z = z;
    QCOMPARE(object.IsPositionWithinLimits(), inside);
    QVERIFY(object.GetTransform()->GetMatrix()->IsIdentity()); // test only
    QCOMPARE(object.MoveToPropertiesPosition(false, false), inside);
    // A refused placement must leave the transform untouched. The accepted rows each have a
    // non-zero x or z, so their transform cannot be identity.
    QCOMPARE(object.GetTransform()->GetMatrix()->IsIdentity(), !inside);
}

void TestPlacement::emptyOutputPassesLimits()
{
    TestCubeObject object;
    object.SetPropertiesRecords(
        ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID), ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
    // Far beyond the limit of 300, yet accepted: without output points there are no bounds to
    // test. This holds for a missing output as well as for a polydata without points.
    object.GetProperties()->x = 5000.0f;
    QVERIFY(object.IsPositionWithinLimits());
    object.m_output = vtkSmartPointer<vtkPolyData>::New();
    QVERIFY(object.IsPositionWithinLimits());
}

void TestPlacement::updatePropertiesReadsPosition()
{
    TestCubeObject object(true);
    vtkNew<vtkTransform> moved;
    // vtkTransform premultiplies by default, so the rotation acts on points first and the
    // translation part stays (4, 5, 6).
    moved->Translate(4.0, 5.0, 6.0);
    moved->RotateZ(30.0);

    // Without a main actor the record stays.
    object.ApplyTransform(moved, true);
    double p[3];
    object.GetPosition(p);
    TARVEK_VERIFY_NEAR(near(p, 0.0, 0.0, 0.0));

    object.Update({}, false);
    object.ApplyTransform(moved, true);
    object.GetPosition(p);
    TARVEK_VERIFY_NEAR(near(p, 4.0, 5.0, 6.0));
    QCOMPARE(object.GetProperties()->rotZ, 0.0f); // angles are not written back
    QVERIFY(sameMatrix(object.GetMainActor(2)->GetUserMatrix(), moved->GetMatrix()));
}

void TestPlacement::dimensionsFromDisplayUnits_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::newRow("cuboid metres") << int(ZYN_CUBOID) << int(ZYN_METERS) << 1.f << 2.f << 3.f;
    // An ellipse takes its depth from values[6] and its width from values[5], whereas a cuboid
    // uses values[0] and values[1]. Both take the height from values[2].
    QTest::newRow("ellipse metres") << int(ZYN_ELLIPSE) << int(ZYN_METERS) << 7.f << 6.f << 3.f;
    // The record is kept in metres: 1, 2 and 3 feet become 0.3048, 0.6096 and 0.9144.
    QTest::newRow("cuboid feet") << int(ZYN_CUBOID) << int(ZYN_FEET) << float(0.3048) << float(0.6096)
                                 << float(0.9144);
}

void TestPlacement::dimensionsFromDisplayUnits()
{
    QFETCH(int, type);
    QFETCH(int, unit);
    ZynUnitManager::currentDistanceUnit = static_cast<ZynDistanceUnits>(unit);
    TestCubeObject object(true);
    const double values[7] = { 1, 2, 3, 4, 5, 6, 7 };
    object.SetDimensionsFromDisplayUnits(values, static_cast<ZYN_OBJECT_TYPE>(type));
    const ZynPrimitiveProperties* record = object.GetProperties();
    QFETCH(float, depth);
    QFETCH(float, width);
    QFETCH(float, height);
    TARVEK_COMPARE_NEAR(record->depth, depth, 1e-5);
    TARVEK_COMPARE_NEAR(record->width, width, 1e-5);
    TARVEK_COMPARE_NEAR(record->height, height, 1e-5);
}

void TestPlacement::mirror_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("reflect");
    QTest::addColumn<QVector3D>("position");
    QTest::addColumn<QVector3D>("angles");
    // The position changes sign along the mirror axis. A reflection keeps the angle about that
    // axis and negates the other two, so (10, 30, 20) mirrored in x becomes (10, -30, -20).
    // Without reflect, as in the last row, only the position is mirrored and the angles stay.
    QTest::newRow("x reflect") << 0 << true << QVector3D(-10, 3, 1) << QVector3D(10, -30, -20);
    QTest::newRow("y reflect") << 1 << true << QVector3D(10, -3, 1) << QVector3D(-10, 30, -20);
    QTest::newRow("z reflect") << 2 << true << QVector3D(10, 3, -1) << QVector3D(-10, -30, 20);
    QTest::newRow("x placement") << 0 << false << QVector3D(-10, 3, 1) << QVector3D(10, 30, 20);
}

void TestPlacement::mirror()
{
    QFETCH(int, axis);
    QFETCH(bool, reflect);
    QFETCH(QVector3D, position);
    QFETCH(QVector3D, angles);

    TestCubeObject source(true);
    source.SetObjectType(ZYN_CUBOID);
    source.SetRotation(10.f, 30.f, 20.f);
    source.SetPosition(10.0, 3.0, 1.0);
    bool called = false;
    source.SetUpdateCallback([&](const QString&, bool, bool, bool, bool, bool) {
        called = true;
        return true;
    });

    // The mirrored object belongs to the caller, hence the unique_ptr.
    std::unique_ptr<ZynObject> copy(source.GetMirroredOutput(axis, reflect));
    QVERIFY(copy);
    QCOMPARE(copy->GetObjectType(), ZYN_CUBOID);
    QVERIFY(copy->IsMirrored());
    const ZynPrimitiveProperties* record = copy->GetProperties();
    const double p[3] = { record->x, record->y, record->z };
    TARVEK_VERIFY_NEAR(near(p, position.x(), position.y(), position.z(), 1e-5));
    QCOMPARE(record->rotX, angles.x());
    QCOMPARE(record->rotY, angles.y());
    QCOMPARE(record->rotZ, angles.z());
    QCOMPARE(record->width, 10.f);
    QVERIFY(!record->isSectionPlane);
    QVERIFY(copy->GetOutputData());
    QCOMPARE(copy->GetOutputData()->GetNumberOfPoints(), source.GetOutputData()->GetNumberOfPoints());
    // The copy was given no callback in this test, so called can become true only if mirroring
    // carried over the one set on the source.
    QVERIFY(copy->InvokeProjectUpdateCallback("x", true, true, false, true, true));
    QVERIFY(called);

    // Mirroring toggles the flag: a mirrored copy of a mirrored object counts as not mirrored.
    std::unique_ptr<ZynObject> back(copy->GetMirroredOutput(axis, reflect));
    QVERIFY(!back->IsMirrored());
}

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
