// Snapping of mouse frequency windows to octave bands and range bounds.
#include "measurement/ZynFrequencySnap.h"

#include <QtTest>

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. Event 0 stands for the wheel and event 1 for a drag; the two follow different rules, so
// they have separate tables.
class TestFrequencySnap : public QObject
{
    Q_OBJECT

private slots:
    void wheel_data();
    void wheel();
    void drag_data();
    void drag();
    void unknownNameChangesNothing();
};

void TestFrequencySnap::wheel_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    // 300 to 450 Hz lies inside one octave band, so the window widens to that band, 250 to 500 Hz.
    QTest::newRow("full: band") << "Full Range" << 300.f << 450.f << 250.f << 500.f;
    // One end past a bound resets both ends: 10 to 900 Hz becomes 12 to 20159 Hz, not 12 to 900
    // Hz.
    QTest::newRow("full: below the bound") << "Full Range" << 10.f << 900.f << 12.f << 20159.f;
    QTest::newRow("full: above the bound") << "Full Range" << 20.f << 21000.f << 12.f << 20159.f;
    QTest::newRow("full: lowest band rule") << "Full Range" << 13.f << 30.f << 16.f << 31.5f;
    QTest::newRow("full: top octave rule") << "Full Range" << 9000.f << 18000.f << 8000.f << 16000.f;
    QTest::newRow("full: inside the top band") << "Full Range" << 17000.f << 19000.f << 17000.f << 19000.f;
    // A window that spans several bands is left as it is, though apply is still set.
    QTest::newRow("full: across bands kept") << "Full Range" << 100.f << 3000.f << 100.f << 3000.f;
    QTest::newRow("low: band") << "15 Hz to 400 Hz" << 40.f << 60.f << 31.5f << 63.f;
    QTest::newRow("low: across bands kept") << "15 Hz to 400 Hz" << 100.f << 380.f << 100.f << 380.f;
    QTest::newRow("low: highest band rule") << "15 Hz to 400 Hz" << 260.f << 390.f << 125.f << 250.f;
    // The lowest band rule depends on the range name: Full Range moves 13 to 30 Hz up to 16 to
    // 31.5 Hz, while this range keeps 15.5 to 20 Hz.
    QTest::newRow("low: no rule below 16 Hz") << "15 Hz to 400 Hz" << 15.5f << 20.f << 15.5f << 20.f;
    QTest::newRow("mid: no band below 250 Hz") << "200 Hz to 4 kHz" << 210.f << 240.f << 210.f << 240.f;
    QTest::newRow("mid: band") << "200 Hz to 4 kHz" << 1200.f << 1900.f << 1000.f << 2000.f;
    QTest::newRow("high: top rule") << "2 kHz to 20 kHz" << 16500.f << 20159.f << 16000.f << 20159.f;
    QTest::newRow("high: octave rule") << "2 kHz to 20 kHz" << 9000.f << 17000.f << 8000.f << 16000.f;
}

void TestFrequencySnap::wheel()
{
    QFETCH(QString, range);
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    // Each row runs with both states because the earlier drag state must not influence a wheel
    // result.
    for (const bool armed : { true, false }) {
        const ZynFrequencySnap snap = SnapFrequencyRange(range, a, b, 0, armed);
        QVERIFY(snap.apply);
        QCOMPARE(snap.minimum, minimum);
        QCOMPARE(snap.maximum, maximum);
        // A wheel change always arms the drag again.
        QVERIFY(snap.dragArmed);
    }
}

void TestFrequencySnap::drag_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<bool>("armedAfter");
    QTest::newRow("outside, armed: cleared") << 150.f << 3900.f << true << false << false;
    QTest::newRow("outside, clear: kept") << 150.f << 3900.f << false << false << false;
    QTest::newRow("inside") << 300.f << 3000.f << true << true << true;
    QTest::newRow("inside, clear: applied") << 300.f << 3000.f << false << true << true;
    // Touching a bound while armed is refused and clears the flag. The same window sent again with
    // the cleared flag is applied and arms it, as the next row shows; a window outside the range
    // is refused in either state.
    QTest::newRow("on the bound, armed: refused") << 200.f << 3000.f << true << false << false;
    QTest::newRow("on the bound, clear: applied") << 200.f << 3000.f << false << true << true;
    QTest::newRow("upper bound, armed: refused") << 300.f << 4000.f << true << false << false;
}

void TestFrequencySnap::drag()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(bool, armed);
    QFETCH(bool, apply);
    QFETCH(bool, armedAfter);
    const ZynFrequencySnap snap = SnapFrequencyRange("200 Hz to 4 kHz", a, b, 1, armed);
    QCOMPARE(snap.apply, apply);
    QCOMPARE(snap.dragArmed, armedAfter);
    // Drags are not snapped to bands: an applied window comes back with exactly the ends it was
    // given. For a refused one the ends are not checked.
    if (apply) {
        QCOMPARE(snap.minimum, a);
        QCOMPARE(snap.maximum, b);
    }
}

void TestFrequencySnap::unknownNameChangesNothing()
{
    // Range names must match exactly: leading blanks, another case or an empty name give no window
    // for either event, and the armed flag passed in comes back.
    for (const QString& name : { QString("   Full Range"), QString("full range"), QString() }) {
        for (const int event : { 0, 1 }) {
            const ZynFrequencySnap snap = SnapFrequencyRange(name, 300.f, 450.f, event, true);
            QVERIFY(!snap.apply);
            QVERIFY(snap.dragArmed);
        }
    }
}

QTEST_MAIN(TestFrequencySnap)
#include "tst_frequency_snap.moc"
