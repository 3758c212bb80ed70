// Element chains of the array element list with hand-made elements (points 1
// and 2 apart), and the rear-facing flags that the chains read.
#include "model/project/ZynProject.h"
#include "model/systems/ZynArrayElementList.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

namespace {
ZynArrayElement MakeElement(const QString& name, double angle)
{
    ZynArrayElement element;
    element.SetName(name);
    element.SetAngle(angle);
    element.SetPoint1(-10, 0, 50);
    element.SetPoint2(-300, 0, 50);
    element.SetPoint5(-20, 0, -400);
    return element;
}

void Apply(vtkTransform* transform, const ZynElementPoint& point, double out[3])
{
    const double in[3] = { point[0], point[1], point[2] };
    transform->TransformPoint(in, out);
}

tarvek::test::NearResult Near(const double a[3], const double b[3])
{
    return tarvek::test::nearEach(a, b, 3, 1e-9);
}
} // namespace

class TestElements : public QObject
{
    Q_OBJECT
private slots:
    void pivotThresholds_data();
    void pivotThresholds();
    void verroWithoutPhysicalDataHasNoOffset();
    void gradientRearFlips_data();
    void gradientRearFlips();
    void outOfRangeChangesNothing();
    void zeroRotationIsPureTranslation();
    void rearFacingFlags_data();
    void rearFacingFlags();
};

void TestElements::pivotThresholds_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("point2");
    QTest::newRow("-10") << QString("Sorrel") << -10.0 << false;
    QTest::newRow("-10.0001") << QString("Sorrel") << -10.0001 << true;
    QTest::newRow("-5.0001 plain") << QString("Sorrel") << -5.0001 << false;
    QTest::newRow("transition -5") << QString("DOLK-QUILL-M/BRASK") << -5.0 << false;
    QTest::newRow("transition -5.0001") << QString("DOLK-QUILL-M/VERRO") << -5.0001 << true;
    QTest::newRow("transition -5.0001 b") << QString("DOLK-BRASK/TAMSIN") << -5.0001 << true;
}

void TestElements::pivotThresholds()
{
    QFETCH(QString, before);
    QFETCH(double, angle);
    QFETCH(bool, point2);

    // Alone: the pivot is carried to the origin.
    ZynArrayElementList single;
    single.AddElement(MakeElement("Sorrel", angle));
    vtkNew<vtkTransform> alone;
    single.GetElementTransform(alone, ZynArrayElementList::Single, 0);
    ZynArrayElement element;
    QVERIFY(single.GetElement(0, element));
    double pivot[3];
    const double origin[3] = { 0, 0, 0 };
    if (before == QLatin1String("Sorrel")) {
        Apply(alone, (point2 ? element.GetPoint2() : element.GetPoint1()), pivot);
        TARVEK_VERIFY_NEAR(Near(pivot, origin));
    }

    // In a chain: the element's pivot hangs at the attach point of the one before.
    ZynArrayElementList list;
    list.AddElement(MakeElement(before, -2.0));
    list.AddElement(MakeElement("Sorrel", angle));
    vtkNew<vtkTransform> first, second;
    list.GetElementTransform(first, ZynArrayElementList::Array, 0);
    list.GetElementTransform(second, ZynArrayElementList::Array, 1);
    double attach[3];
    Apply(first, MakeElement(before, -2.0).GetPoint5(), attach);
    Apply(second, point2 ? element.GetPoint2() : element.GetPoint1(), pivot);
    TARVEK_VERIFY_NEAR(Near(pivot, attach));
}

void TestElements::verroWithoutPhysicalDataHasNoOffset()
{
    ZynArrayElementList list;
    list.AddElement(MakeElement("VERRO", 0.0));
    list.AddElement(MakeElement("Sorrel", -8.0));
    vtkNew<vtkTransform> first, second;
    list.GetElementTransform(first, ZynArrayElementList::Array, 0);
    list.GetElementTransform(second, ZynArrayElementList::Array, 1);
    double attach[3], pivot[3];
    const double zero[3] = { 0, 0, 0 };
    first->TransformPoint(zero, attach);
    Apply(second, MakeElement("Sorrel", -8.0).GetPoint1(), pivot);
    TARVEK_VERIFY_NEAR(Near(pivot, attach));
}

void TestElements::gradientRearFlips_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("facing");
    // Net facing per element: flips before 2, 3, 5 and 6 for seven elements.
    QTest::newRow("7") << 7 << QString("FFRFFRF");
    QTest::newRow("8") << 8 << QString("FFRFRFRF");
}

void TestElements::gradientRearFlips()
{
    QFETCH(int, count);
    QFETCH(QString, facing);
    ZynArrayElementList list;
    for (int i = 0; i < count; ++i) {
        ZynArrayElement element;
        element.SetPoint5(0, 0, -500);
        list.AddElement(element);
    }
    list.UpdateTransform();
    QString result;
    for (int k = 0; k < count; ++k) {
        vtkNew<vtkTransform> transform;
        list.GetGradientElementTransform(transform, ZynArrayElementList::World, k);
        double front[3];
        const double x[3] = { 1, 0, 0 }, zero[3] = { 0, 0, 0 };
        double origin[3];
        transform->TransformPoint(x, front);
        transform->TransformPoint(zero, origin);
        result += front[0] - origin[0] > 0 ? 'F' : 'R';
    }
    QCOMPARE(result, facing);
}

void TestElements::outOfRangeChangesNothing()
{
    ZynArrayElementList list;
    list.AddElement(MakeElement("Sorrel", -3.0));
    list.AddElement(MakeElement("Sorrel", -4.0));
    QCOMPARE(list.GetCumulativeAngle(1), -7.0);
    QCOMPARE(list.GetCumulativeAngle(2), 0.0);
    QCOMPARE(list.GetCumulativeAngle(-1), 0.0);

    ZynArrayElement element = MakeElement("Kept", 1.5);
    QVERIFY(!list.GetElement(2, element));
    QCOMPARE(element.GetName(), QString("Kept"));
    QCOMPARE(element.GetAngle(), 1.5);
    list.SetElementAngle(5, 9.0);
    list.SetElement(-1, element);
    QCOMPARE(list.GetCumulativeAngle(1), -7.0);

    vtkNew<vtkTransform> transform;
    transform->Translate(1, 2, 3);
    list.GetElementTransform(transform, ZynArrayElementList::World, 2);
    list.GetPointSourceElementTransform(transform, ZynArrayElementList::World, -1);
    QCOMPARE(transform->GetPosition()[0], 1.0);
    double position[3] = { 7, 7, 7 };
    list.GetElementPosition(3, ZynArrayElementList::Array, position);
    QCOMPARE(position[0], 7.0);

    // Defaults of a new element.
    ZynArrayElement fresh;
    QCOMPARE(fresh.GetLowestAngle(), -15.0);
    QCOMPARE(fresh.GetHighestAngle(), -0.5);
    QCOMPARE(fresh.GetPoint3()[3], 1.0);
    QCOMPARE(ZynArrayElementList().GetReferenceIndex(), 0);
}

void TestElements::zeroRotationIsPureTranslation()
{
    ZynArrayElementList list;
    list.SetPosition(1.5, -2.0, 3.25);
    list.UpdateTransform();
    vtkMatrix4x4* m = list.GetTransform()->GetMatrix();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(m->GetElement(r, c), r == c ? 1.0 : 0.0);
    QCOMPARE(m->GetElement(0, 3), 1.5);
    QCOMPARE(m->GetElement(2, 3), 3.25);

    // x first, then y, then z about fixed axes: (0, 90, 90) takes +x to -z... then z keeps it.
    list.SetRotation(90, 90, 0);
    list.UpdateTransform();
    double y[3];
    const double ey[3] = { 0, 1, 0 };
    list.GetTransform()->TransformVector(ey, y);
    // roll 90: +y to +z; tilt 90: +z to +x.
    TARVEK_COMPARE_NEAR(y[0], 1.0, 1e-9);
}

void TestElements::rearFacingFlags_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<bool>("any");
    QTest::addColumn<QList<bool>>("flags");
    QTest::newRow("310 group") << QStringList { "310-SUBRA", "310-SUBRA rear facing",
        "310-SUBRA rear facing, middle slot" }
                               << true << QList<bool> { false, true, true };
    QTest::newRow("none") << QStringList { "310-SUBRA", "Sorrel" } << false << QList<bool> {};
    QTest::newRow("empty") << QStringList {} << false << QList<bool> {};
    // Mixed groups still give one flag per model.
    QTest::newRow("mixed") << QStringList { "530-SUBRA rear facing", "310-SUBRA rear facing", "310-SUBRA" }
                           << true << QList<bool> { true, true, false };
    QTest::newRow("420") << QStringList { "420-SUBRA rear facing", "420-SUBRA" } << true
                         << QList<bool> { true, false };
}

void TestElements::rearFacingFlags()
{
    QFETCH(QStringList, models);
    QFETCH(bool, any);
    QFETCH(QList<bool>, flags);
    QList<bool> result;
    QCOMPARE(ZynProject::GetRearFacingElements(models, result), any);
    QCOMPARE(result, flags);
}

QTEST_GUILESS_MAIN(TestElements)
#include "tst_elements.moc"
