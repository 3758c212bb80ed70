/*
 * Checks the comparison helpers directly, without their macros, through the truth value and exact
 * message of the NearResult they return. A data table drives single values under both bounds; the
 * other tests pin the message text for real, mixed-type and complex operands and for sequences.
 * Boundary cases use binary fractions such as 0.5 and 1.5, so their differences are exact.
 */
#include "tests/support/NearCompare.h"

#include <QtTest>

#include <QVector>

#include <complex>
#include <limits>

using tarvek::test::NearBound;
using tarvek::test::nearEach;
using tarvek::test::nearTo;

class TestNearCompare : public QObject
{
    Q_OBJECT

private slots:
    void bounds_data();
    void bounds();
    void messageNamesBothValuesAndTolerance();
    void sequencesNameTheFirstElementOff();
};

void TestNearCompare::bounds_data()
{
    QTest::addColumn<double>("actual");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("below");
    QTest::addColumn<bool>("atMost");
    QTest::newRow("inside") << 1.0 << 1.25 << 0.5 << true << true;
    // The difference is exactly 0.5, the one row where the two bounds disagree.
    QTest::newRow("on the tolerance") << 1.0 << 1.5 << 0.5 << false << true;
    QTest::newRow("outside, below") << 2.0 << 1.0 << 0.5 << false << false;
    // Here actual - expected is -3, which would pass as less than 0.5 if the magnitude were not
    // taken.
    QTest::newRow("outside, above") << -2.0 << 1.0 << 0.5 << false << false;
    // Comparisons with NaN are false, so even a huge tolerance must not make it near.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 1e9 << false << false;
}

void TestNearCompare::bounds()
{
    QFETCH(double, actual);
    QFETCH(double, expected);
    QFETCH(double, tolerance);
    QFETCH(bool, below);
    QFETCH(bool, atMost);
    QCOMPARE(bool(nearTo(actual, expected, tolerance)), below);
    QCOMPARE(bool(nearTo(actual, expected, tolerance, NearBound::AtMost)), atMost);
    // The truth value is derived from the message, so a near result must carry none.
    QCOMPARE(nearTo(actual, expected, tolerance).message().isEmpty(), below);
}

void TestNearCompare::messageNamesBothValuesAndTolerance()
{
    QCOMPARE(nearTo(3.5, 3.0, 0.25).message(),
        QByteArray("actual 3.5, expected 3, difference 0.5, tolerance (exclusive) 0.25"));
    // Float minus int gives a float, compared here with a double tolerance; the inclusive bound
    // drops "(exclusive)" from the text.
    QCOMPARE(nearTo(3.5f, 3, 0.25, NearBound::AtMost).message(),
        QByteArray("actual 3.5, expected 3, difference 0.5, tolerance 0.25"));
    // Complex values compare by the magnitude of their difference.
    QVERIFY(nearTo(std::complex<double>(0, 1), std::complex<double>(0, 1.0005), 1e-3));
    QCOMPARE(nearTo(std::complex<double>(0, 1), std::complex<double>(1, 1), 0.5).message(),
        QByteArray("actual (0, 1), expected (1, 1), difference 1, tolerance (exclusive) 0.5"));
}

void TestNearCompare::sequencesNameTheFirstElementOff()
{
    const QVector<double> expected { 1, 2, 3 };
    QVERIFY(nearEach(QVector<double> { 1, 2.0005, 3 }, expected, 1e-3));
    // Element 2 is off as well, but the search stops at index 1. The tolerance 0.1 has no exact
    // binary form, which shows at 17 digits.
    QCOMPARE(nearEach(QVector<double> { 1, 2.5, 4 }, expected, 0.1).message(),
        QByteArray(
            "element 1: actual 2.5, expected 2, difference 0.5, tolerance (exclusive) 0.10000000000000001"));
    // Sizes are compared first, so no element is read past the shorter sequence.
    QCOMPARE(nearEach(QVector<double> { 1, 2 }, expected, 0.1).message(), QByteArray("size 2, expected 3"));
    const double a[3] = { 0, 0, 1 };
    const double b[3] = { 0, 0, 1.5 };
    // A count of 2 leaves out the differing third pair; tolerance 0 can only hold with AtMost.
    QVERIFY(nearEach(a, b, 2, 0.0, NearBound::AtMost));
    QVERIFY(nearEach(a, b, 3, 0.5, NearBound::AtMost));
    // The third pair differs by exactly 0.5, which the default strict bound rejects.
    QVERIFY(!nearEach(a, b, 3, 0.5));
    QCOMPARE(nearEach(a, b, 3, 0.25, NearBound::AtMost).message().left(10), QByteArray("element 2:"));
}

QTEST_GUILESS_MAIN(TestNearCompare)
#include "tst_nearcompare.moc"
