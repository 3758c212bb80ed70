/*
 * Checks the plain values held by property records, without building any scene object. A table of
 * kinds feeds one test, which asks CreateDefault for a record of each kind and compares its sizes
 * with the row. Another test copies a cuboid's values into a cylinder record to see that
 * everything checked moves over except the type. The last reads the initial settings of the
 * extrude and offset modifiers.
 */
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QtTest>

#include <memory>

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void createDefault_data();
    void createDefault();
    void copyValuesKeepsType();
    void modifierDefaults();
};

void TestRecords::createDefault_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("width");
    QTest::addColumn<float>("height");
    QTest::addColumn<float>("depth");
    QTest::addColumn<float>("radius");
    QTest::addColumn<float>("rearWidth");

    // Sizes that a kind does not use stay at 1, so the free draw and none rows are all ones.
    QTest::newRow("cuboid") << 2 << 10.f << 2.f << 5.f << 1.f << 1.f;
    QTest::newRow("system") << 20 << 10.f << 2.f << 5.f << 1.f << 1.f;
    QTest::newRow("cylinder") << 5 << 1.f << 2.f << 1.f << 5.f << 1.f;
    QTest::newRow("rectangle") << 6 << 10.f << 1.f << 5.f << 1.f << 1.f;
    QTest::newRow("half octagon") << 9 << 10.f << 2.f << 1.f << 1.f << 1.f;
    QTest::newRow("trapezoid") << 11 << 10.f << 2.f << 5.f << 1.f << 5.f;
    QTest::newRow("ellipse") << 15 << 10.f << 1.f << 5.f << 1.f << 1.f;
    QTest::newRow("free draw") << 23 << 1.f << 1.f << 1.f << 1.f << 1.f;
    QTest::newRow("none") << 29 << 1.f << 1.f << 1.f << 1.f << 1.f;
}

void TestRecords::createDefault()
{
    QFETCH(int, type);
    std::unique_ptr<ZynPrimitiveProperties> record(
        ZynPrimitiveProperties::CreateDefault(static_cast<ZYN_OBJECT_TYPE>(type)));
    QCOMPARE(int(record->GetType()), type);
    QTEST(record->width, "width");
    QTEST(record->height, "height");
    QTEST(record->depth, "depth");
    QTEST(record->radius, "radius");
    QTEST(record->rearWidth, "rearWidth");
    // These fields do not depend on the kind, so they are compared with constants instead of
    // columns.
    QCOMPARE(record->length, 1.f);
    // QCOMPARE allows floats a relative difference, which shrinks to nothing at 0, so the zeros
    // here must be exact.
    QCOMPARE(record->totalAngle, 0.f);
    QCOMPARE(record->x, 0.f);
    QCOMPARE(record->rotZ, 0.f);
    QVERIFY(!record->isSectionPlane);
}

void TestRecords::copyValuesKeepsType()
{
    std::unique_ptr<ZynPrimitiveProperties> source(ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
    source->x = 3.5f;
    source->rotY = 45.f;
    source->isSectionPlane = true;
    ZynPrimitiveProperties target;
    target.SetType(ZYN_CYLINDER);
    target.CopyValues(*source);
    QCOMPARE(target.GetType(), ZYN_CYLINDER);
    // 10 is the default width of a cuboid; a default cylinder has 1. The value therefore came from
    // the source although the type did not.
    QCOMPARE(target.width, 10.f);
    QCOMPARE(target.x, 3.5f);
    QCOMPARE(target.rotY, 45.f);
    QVERIFY(target.isSectionPlane);
}

void TestRecords::modifierDefaults()
{
    ZynExtrudeModifierProperties extrude;
    QCOMPARE(extrude.GetExtrusionType(), 0);
    QCOMPARE(extrude.GetAxis(), 2);
    QCOMPARE(extrude.GetLength(), 0.0);
    QCOMPARE(extrude.GetAngle(), 0.0);
    ZynOffsetModifierProperties offset;
    // A new offset moves along x alone, by 15.
    QCOMPARE(offset.GetOffsetX(), 15.0);
    QCOMPARE(offset.GetOffsetY(), 0.0);
    QCOMPARE(offset.GetOffsetZ(), 0.0);
    QVERIFY(offset.GetUseObjectAxes());
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
