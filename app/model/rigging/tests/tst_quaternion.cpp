/*
 * Checks how ZynQuaternion is built from an axis and angle, turned back into them, and multiplied.
 * The two _data functions supply the rows that Qt Test feeds to the test of the same name, and
 * Same compares the components in the order w, x, y, z.
 */
#include "model/rigging/ZynQuaternion.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <cmath>

namespace {

const double kDegree = 0.017453292519943295;

const double kTolerance = 1e-12;

// The comparison is signed, so q and -q count as different although they describe the same
// rotation.
tarvek::test::NearResult Same(const ZynQuaternion& a, const ZynQuaternion& b)
{
    const double actual[4] = { a.w, a.x, a.y, a.z };
    const double expected[4] = { b.w, b.x, b.y, b.z };
    return tarvek::test::nearEach(actual, expected, 4, kTolerance);
}

} // namespace

// Lets the test tables hold a quaternion as a column value.
Q_DECLARE_METATYPE(ZynQuaternion)

class TestQuaternion : public QObject
{
    Q_OBJECT

private slots:
    void fromAxisAngle_data();
    void fromAxisAngle();
    void axisAngle_data();
    void axisAngle();
    void multiply();
};

void TestQuaternion::fromAxisAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("az");
    QTest::addColumn<ZynQuaternion>("expected");
    // A quarter turn has cos 45° = sin 45° = sqrt(0.5).
    const double h = std::sqrt(0.5);
    // An axis of length zero has no direction, so the angle of 1.3 is ignored and the identity
    // results.
    QTest::newRow("zero axis") << 1.3 << 0.0 << 0.0 << 0.0 << ZynQuaternion { 1, 0, 0, 0 };
    // An axis of length 2 must give the same result as the unit axis, so the length is divided
    // out.
    QTest::newRow("long axis") << M_PI / 2 << 0.0 << 0.0 << 2.0 << ZynQuaternion { h, 0, 0, h };
    QTest::newRow("unit axis") << M_PI / 2 << 0.0 << 0.0 << 1.0 << ZynQuaternion { h, 0, 0, h };
    QTest::newRow("half turn x") << M_PI << 1.0 << 0.0 << 0.0
                                 << ZynQuaternion { std::cos(M_PI / 2), 1, 0, 0 };
}

void TestQuaternion::fromAxisAngle()
{
    QFETCH(double, angle);
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, az);
    QFETCH(ZynQuaternion, expected);
    TARVEK_VERIFY_NEAR(Same(ZynQuaternion::FromAxisAngle(angle, ax, ay, az), expected));
}

void TestQuaternion::axisAngle_data()
{
    QTest::addColumn<ZynQuaternion>("q");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::newRow("identity") << ZynQuaternion { 1, 0, 0, 0 } << 0.0 << 0.0 << 0.0 << 0.0;
    // w = -1 is also no rotation: the angle must come back as 0, not as a full turn.
    QTest::newRow("negative identity") << ZynQuaternion { -1, 0, 0, 0 } << 0.0 << 0.0 << 0.0 << 0.0;
    // The angle comes back positive, so the sign moves to the axis.
    QTest::newRow("-30 deg about +y")
        << ZynQuaternion::FromAxisAngle(-30 * kDegree, 0, 1, 0) << 30 * kDegree << 0.0 << -1.0 << 0.0;
    QTest::newRow("90 deg about z") << ZynQuaternion::FromAxisAngle(M_PI / 2, 0, 0, 5) << M_PI / 2 << 0.0
                                    << 0.0 << 1.0;
}

void TestQuaternion::axisAngle()
{
    QFETCH(ZynQuaternion, q);
    QFETCH(double, angle);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    // The nines show that the axis is written even for the identity, where it must become zero.
    double axis[3] = { 9, 9, 9 };
    TARVEK_COMPARE_NEAR(ZynQuaternion::GetAxisAngle(q, axis), angle, kTolerance);
    TARVEK_COMPARE_NEAR(axis[0], x, kTolerance);
    TARVEK_COMPARE_NEAR(axis[1], y, kTolerance);
    TARVEK_COMPARE_NEAR(axis[2], z, kTolerance);
}

void TestQuaternion::multiply()
{
    const ZynQuaternion a = ZynQuaternion::FromAxisAngle(0.4, 1, 0, 0);
    const ZynQuaternion b = ZynQuaternion::FromAxisAngle(0.7, 0, 1, 0);
    ZynQuaternion ab, ba, member;
    // The product is both returned and written to the third argument, and the two must agree.
    TARVEK_VERIFY_NEAR(Same(ZynQuaternion::Multiply(a, b, ab), ab));
    ZynQuaternion::Multiply(b, a, ba);
    // Rotations about different axes do not commute, so swapped operands would be noticed.
    QVERIFY(!Same(ab, ba));
    a.Multiply(b, member);
    TARVEK_VERIFY_NEAR(Same(member, ab));
    // Hamilton product of the basis: i * j = k.
    ZynQuaternion k;
    ZynQuaternion::Multiply(ZynQuaternion { 0, 1, 0, 0 }, ZynQuaternion { 0, 0, 1, 0 }, k);
    TARVEK_VERIFY_NEAR(Same(k, ZynQuaternion { 0, 0, 0, 1 }));

    const ZynQuaternion identity;
    ZynQuaternion left, right;
    ZynQuaternion::Multiply(identity, a, left);
    ZynQuaternion::Multiply(a, identity, right);
    // Exact comparison works because multiplying by 1 and adding zeros does not round.
    QVERIFY(left.w == a.w && left.x == a.x && left.y == a.y && left.z == a.z);
    QVERIFY(right.w == a.w && right.x == a.x && right.y == a.y && right.z == a.z);
}

QTEST_GUILESS_MAIN(TestQuaternion)
#include "tst_quaternion.moc"
