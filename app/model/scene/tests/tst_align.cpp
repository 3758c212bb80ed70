// Alignment of objects to a reference object along chosen axes.
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynAlignObjects.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <memory>

namespace {
// A cuboid with geometry, an update without any view, and a shape built after the position is set.
// The caller owns it; the aligner is only handed plain pointers.
std::unique_ptr<ZynCuboid> cuboidAt(double x, double y, double z)
{
    auto cuboid = std::make_unique<ZynCuboid>();
    cuboid->CreateGeometry();
    cuboid->Update({}, false);
    cuboid->SetPosition(x, y, z);
    cuboid->BuildShape();
    return cuboid;
}

QVector<float> positionOf(const ZynObject& object)
{
    // The record holds floats, and the small whole numbers used in these tests are exact in them,
    // so positions can be compared without a tolerance.
    const ZynPrimitiveProperties* p = object.GetProperties();
    return { p->x, p->y, p->z };
}
} // namespace

class TestAlign : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void alignAlongEachAxis_data();
    void alignAlongEachAxis();
    void referenceInTheListAndEmptyCases();
};

void TestAlign::initTestCase()
{
    // Runs once before the other tests. Every position used here, at most 7 from the origin, lies
    // well inside these limits.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestAlign::alignAlongEachAxis_data()
{
    QTest::addColumn<QVector<double>>("factors");
    QTest::addColumn<QVector<float>>("expected");
    // The moved cuboid starts at (2, 5, 1) and the reference is at (7, 0, 0). Only the axis with
    // factor 1 takes over the reference's coordinate, so x gives (7, 5, 1).
    QTest::newRow("x") << QVector<double>({ 1, 0, 0 }) << QVector<float>({ 7, 5, 1 });
    QTest::newRow("y") << QVector<double>({ 0, 1, 0 }) << QVector<float>({ 2, 0, 1 });
    QTest::newRow("z") << QVector<double>({ 0, 0, 1 }) << QVector<float>({ 2, 5, 0 });
}

void TestAlign::alignAlongEachAxis()
{
    QFETCH(QVector<double>, factors);
    QFETCH(QVector<float>, expected);
    auto reference = cuboidAt(7, 0, 0);
    auto moved = cuboidAt(2, 5, 1);
    ZynAlignObjects align;
    align.SetReferenceObject(reference.get());
    align.SetAxisFactors(factors.constData());
    align.SetObjects({ moved.get() });
    align.Align();
    QCOMPARE(positionOf(*moved), expected);
    // The reference itself must stay where it is.
    QCOMPARE(positionOf(*reference), QVector<float>({ 7, 0, 0 }));
    // The shape follows: its centre is the new position.
    Bnd_Box box;
    // The box is widened equally on opposite sides, so its middle is still the centre of the
    // shape.
    BRepBndLib::Add(moved->GetOccShape(), box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    TARVEK_COMPARE_NEAR((x0 + x1) / 2, expected[0], 1e-3);
    TARVEK_COMPARE_NEAR((y0 + y1) / 2, expected[1], 1e-3);
}

void TestAlign::referenceInTheListAndEmptyCases()
{
    auto reference = cuboidAt(7, 0, 0);
    auto moved = cuboidAt(2, 5, 1);
    // With all three axes on, an unwanted move would show in each coordinate, as the two positions
    // differ in x, y and z.
    const double factors[3] = { 1, 1, 1 };
    ZynAlignObjects align;
    align.SetAxisFactors(factors);
    align.SetObjects({ moved.get() });
    align.Align(); // no reference
    QCOMPARE(positionOf(*moved), QVector<float>({ 2, 5, 1 }));
    align.SetReferenceObject(reference.get());
    // The same aligner is used throughout; each setter call replaces what the previous case left.
    align.SetObjects({});
    align.Align(); // nothing to move
    QCOMPARE(positionOf(*moved), QVector<float>({ 2, 5, 1 }));

    // The reference among the objects moves by zero; a null entry is skipped.
    align.SetObjects({ reference.get(), nullptr, moved.get() });
    align.Align();
    QCOMPARE(positionOf(*reference), QVector<float>({ 7, 0, 0 }));
    // The cuboid behind the null entry still moves, which shows that the null does not end the
    // run.
    QCOMPARE(positionOf(*moved), QVector<float>({ 7, 0, 0 }));
}

QTEST_MAIN(TestAlign)
#include "tst_align.moc"
