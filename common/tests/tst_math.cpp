/*
 * Checks the maths helpers and the air attenuation tables against values worked out by hand or by
 * formula. The helpers for delay units, rounding, line clipping and degree texts are mostly driven
 * by rows: QtTest runs a test once for each row that the function of the same name plus _data
 * supplies. The tables are checked for size, for the values where their step changes and, for the
 * filter scales, entry by entry. The tests keep no state between them, so they can run alone or in
 * any order.
 */
#include "common/ZynAirAttenuationTables.h"
#include "common/ZynMathUtils.h"

#include <QtTest>

#include <cmath>
#include <iterator>

class TestMath : public QObject
{
    Q_OBJECT

private slots:
    void delayUnitConversion_data();
    void delayUnitConversion();
    void delayPairsInvert();
    void roundOffDecimals_data();
    void roundOffDecimals();
    void degreeToRadAndDistance();
    void clipLineToBounds_data();
    void clipLineToBounds();
    void removeDegreeSign_data();
    void removeDegreeSign();
    void gridAxes();
    void filterScalesFollowFormulas();
};

void TestMath::delayUnitConversion_data()
{
    // Column types must match both the row values and the QFETCH types exactly. A literal without
    // the f suffix would be a double, and QtTest stops on the mismatch.
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<float>("expected");

    // Sound needs about 29.2 ms for 10 m, so 30 shows rounding up, not to the nearest.
    QTest::newRow("meters->ms rounds up") << 10.0f << "meters"
                                          << "milliseconds" << 30.0f;
    // Frame lengths are cut down instead: 1000 / 24 is 41.67 and counts as 41, and 1000 / 30 is
    // 33.33 and counts as 33.
    QTest::newRow("24 fps frame is 41 ms") << 1.0f << "frames (24fps)"
                                           << "milliseconds" << 41.0f;
    QTest::newRow("30 fps frame is 33 ms") << 1.0f << "frames (30fps)"
                                           << "milliseconds" << 33.0f;
    QTest::newRow("ms->25 fps") << 80.0f << "milliseconds"
                                << "frames (25fps)" << 2.0f;
    // 10 feet are 3.048 m, again rounded up to a whole number.
    QTest::newRow("feet->meters") << 10.0f << "feet"
                                  << "meters" << 4.0f;
    QTest::newRow("ms->96k samples") << 1.0f << "milliseconds"
                                     << "samples (96kHz)" << 96.0f;
    // A unit name that isn't recognised gives 0 on either side, with no other sign of failure. The
    // match is exact, so "Meters" with a capital counts as unrecognised too.
    QTest::newRow("48k source unknown") << 480.0f << "samples (48kHz)"
                                        << "milliseconds" << 0.0f;
    QTest::newRow("48k target unknown") << 10.0f << "milliseconds"
                                        << "samples (48kHz)" << 0.0f;
    QTest::newRow("case-sensitive") << 10.0f << "Meters"
                                    << "milliseconds" << 0.0f;
}

void TestMath::delayUnitConversion()
{
    QFETCH(float, value);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(float, expected);
    QCOMPARE(ZynMathUtils::DelayUnitConversion(value, from, to), expected);
}

void TestMath::delayPairsInvert()
{
    // 7.5 feet come back as 7.5, so unlike DelayUnitConversion these direct helpers keep
    // fractions.
    QCOMPARE(ZynMathUtils::ConvertMillisecondsToFeet(ZynMathUtils::ConvertFeetToMilliseconds(7.5f)), 7.5f);
    QCOMPARE(ZynMathUtils::ConvertMillisecondsToMeters(ZynMathUtils::ConvertMetersToMilliSeconds(3.f)), 3.0f);
    // For floats QCOMPARE accepts a relative difference of about 1 in 100000, so a result of
    // exactly 1 would pass here and on the next line as well.
    QCOMPARE(ZynMathUtils::Convert48SamplesToMilliseconds(48.0f), 0.99999984f);
    QCOMPARE(ZynMathUtils::ConvertSamplesToMilliseconds(96.0f), 1.00000032f);
    // The whole-millisecond frame length is used here too: 2 * 41 = 82, where exact frames would
    // give 83.3.
    QCOMPARE(ZynMathUtils::Convert24FpsToMilliseconds(2.0f), 82.0f);
    QCOMPARE(ZynMathUtils::ConvertMillisecondsTo30Fps(66.0f), 2.0f);
}

void TestMath::roundOffDecimals_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");

    QTest::newRow("half up") << 2.25f << 2.3f;
    // Halves go towards plus infinity, not away from zero: -2.25 becomes -2.2, while 2.25 becomes
    // 2.3.
    QTest::newRow("negative half up") << -2.25f << -2.2f;
    // 0.35f is stored slightly below 0.35. Times ten in float it rounds to 3.5 and goes up; the
    // same step in double would give 3.4999999 and end at 0.3.
    QTest::newRow("0.35") << 0.35f << 0.4f;
    QTest::newRow("down") << 1.04f << 1.0f;
    QTest::newRow("zero") << 0.0f << 0.0f;
}

void TestMath::roundOffDecimals()
{
    QFETCH(float, value);
    QFETCH(float, expected);
    QCOMPARE(ZynMathUtils::RoundOffDecimals(value), expected);
}

void TestMath::degreeToRadAndDistance()
{
    QCOMPARE(ZynMathUtils::DegreeToRad(180.0), M_PI);
    QCOMPARE(ZynMathUtils::DegreeToRad(-90.0), -M_PI / 2.0);
    // The differences are 3 and 4, so the distance is 5.
    QCOMPARE(ZynMathUtils::distaneBetweenPoints(1.0, 1.0, 4.0, 5.0), 5.0);
}

// The flag tells whether part of the line lies in the rectangle. Rejected lines keep their end
// points, and the border itself counts as inside.
void TestMath::clipLineToBounds_data()
{
    QTest::addColumn<QPointF>("p0");
    QTest::addColumn<QPointF>("p1");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<QPointF>("expected0");
    QTest::addColumn<QPointF>("expected1");

    // Rectangle x 0..10, y 0..10.
    QTest::newRow("both left") << QPointF(-5, 1) << QPointF(-2, 8) << false << QPointF(-5, 1)
                               << QPointF(-2, 8);
    QTest::newRow("both above") << QPointF(1, 11) << QPointF(20, 30) << false << QPointF(1, 11)
                                << QPointF(20, 30);
    QTest::newRow("both inside") << QPointF(1, 2) << QPointF(9, 3) << true << QPointF(1, 2) << QPointF(9, 3);
    QTest::newRow("on the border") << QPointF(0, 0) << QPointF(10, 10) << true << QPointF(0, 0)
                                   << QPointF(10, 10);
    QTest::newRow("two corners") << QPointF(-5, -5) << QPointF(15, 15) << true << QPointF(0, 0)
                                 << QPointF(10, 10);
    QTest::newRow("one end out") << QPointF(5, 5) << QPointF(15, 5) << true << QPointF(5, 5)
                                 << QPointF(10, 5);
    // A vertical line has no extent in x, so its cuts must come from y alone; a slope taken over x
    // would divide by zero. The ends keep their order, p0 at y = 0 and p1 at y = 10.
    QTest::newRow("across") << QPointF(5, -10) << QPointF(5, 20) << true << QPointF(5, 0) << QPointF(5, 10);
}

void TestMath::clipLineToBounds()
{
    QFETCH(QPointF, p0);
    QFETCH(QPointF, p1);
    QFETCH(bool, inside);
    QFETCH(QPointF, expected0);
    QFETCH(QPointF, expected1);

    // clipLineToBounds changes the coordinates in place, so it works on copies. They are compared
    // for rejected lines as well, which proves those were left untouched.
    double x0 = p0.x(), y0 = p0.y(), x1 = p1.x(), y1 = p1.y();
    QCOMPARE(ZynMathUtils::clipLineToBounds(x0, y0, x1, y1, 0.0, 10.0, 0.0, 10.0), inside);
    QCOMPARE(QPointF(x0, y0), expected0);
    QCOMPARE(QPointF(x1, y1), expected1);
}

// Empty text, a lone sign and text that is no number all give 0, which a caller can't tell from a
// real zero.
void TestMath::removeDegreeSign_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("degree sign") << QString("7.5") + QChar(0x00B0) << 7.5;
    QTest::newRow("plain number") << "12" << 12.0;
    QTest::newRow("negative") << QString("-3") + QChar(0x00B0) << -3.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign only") << QString(QChar(0x00B0)) << 0.0;
    QTest::newRow("not a number") << "abc" << 0.0;
}

void TestMath::removeDegreeSign()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(TARVEK3D::COMMON::RefactorTools::RemoveDegreeSign(text), expected);
}

void TestMath::gridAxes()
{
    QCOMPARE(std::size(airAtten_pressureArray), std::size_t(3));
    QCOMPARE(std::size(airAtten_distanceArray), std::size_t(39));
    QCOMPARE(std::size(airAtten_humidityArray), std::size_t(36));
    QCOMPARE(std::size(airAtten_temperatureArray), std::size_t(46));

    // Pressure is the one axis that falls with the index, so a search written for rising values
    // would not work on it.
    QCOMPARE(airAtten_pressureArray[0], 101.325f);
    QCOMPARE(airAtten_pressureArray[1], 87.646f);
    QCOMPARE(airAtten_pressureArray[2], 75.629f);

    // Step changes of the distance and humidity axes.
    const int distanceIndex[] = { 0, 14, 15, 27, 28, 33, 34, 38 };
    const float distance[] = { 2, 30, 33, 69, 75, 100, 110, 150 };
    for (int i = 0; i < 8; ++i)
        QCOMPARE(airAtten_distanceArray[distanceIndex[i]], distance[i]);
    const int humidityIndex[] = { 0, 10, 11, 25, 26, 35 };
    const float humidity[] = { 10, 20, 22, 50, 55, 100 };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(airAtten_humidityArray[humidityIndex[i]], humidity[i]);
    for (int i = 0; i < 46; ++i)
        QCOMPARE(airAtten_temperatureArray[i], float(i));
    // Covers the entries between the marked ones: with no two neighbours equal, the interval
    // between them can't have zero width.
    for (int i = 1; i < 39; ++i)
        QVERIFY(airAtten_distanceArray[i] > airAtten_distanceArray[i - 1]);
    for (int i = 1; i < 36; ++i)
        QVERIFY(airAtten_humidityArray[i] > airAtten_humidityArray[i - 1]);
}

// Index 0 to 255 maps to a share i / 255 from 0 to 1. Frequency grows by a constant factor, the
// other two scales by a constant step. At i = 51 the share is 0.2, giving about 1821, 1.04 and 3.
void TestMath::filterScalesFollowFormulas()
{
    QCOMPARE(std::size(airAtten_FcVector), std::size_t(256));
    QCOMPARE(std::size(airAtten_Octave3dBVector), std::size_t(256));
    QCOMPARE(std::size(airAtten_GaindBVector), std::size_t(256));
    QVERIFY(airAtten_FcVector[0] == 1000.0f);
    QVERIFY(airAtten_FcVector[255] == 20000.0f);
    QVERIFY(airAtten_Octave3dBVector[0] == 0.3f);
    QVERIFY(airAtten_Octave3dBVector[255] == 4.0f);
    QVERIFY(airAtten_GaindBVector[0] == 0.0f);
    QVERIFY(airAtten_GaindBVector[255] == 15.0f);
    for (int i = 0; i < 256; ++i) {
        // Compared with == because QCOMPARE would let small deviations through. The formula is
        // worked out in double and narrowed once at the end; doing it in float could change the
        // last bit.
        QVERIFY(airAtten_FcVector[i] == static_cast<float>(1000.0 * std::pow(20.0, i / 255.0)));
        QVERIFY(airAtten_Octave3dBVector[i] == static_cast<float>(0.3 + 3.7 * i / 255.0));
        QVERIFY(airAtten_GaindBVector[i] == static_cast<float>(15.0 * i / 255.0));
    }
}

QTEST_GUILESS_MAIN(TestMath)
#include "tst_math.moc"
