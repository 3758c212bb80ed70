// The measurement plots' scales: amplitude windows from a peak, tick series
// (also with an unusable resolution) and the headroom status thresholds.
#include "common/ZynLogWriter.h"
#include "measurement/ZynIfftWindows.h"
#include "measurement/ZynMeasurementAxes.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Lets the tables write whole numbers as floats: an integer constant that a float holds exactly
// may stand in the braces.
QVector<float> series(std::initializer_list<float> values)
{
    return QVector<float>(values);
}

// Error lines written to the log since `start` (a file position).
int errorLinesSince(qint64 start, const QString& text = QStringLiteral("Axis resolution"))
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    // -1 can never equal an expected count, so an unreadable log fails the test instead of passing
    // as "no errors".
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Skips what earlier tests logged. The count is of occurrences of the text, so it equals the
    // number of lines only while a line holds the text once.
    file.seek(start);
    return QString::fromUtf8(file.readAll()).count(text);
}

qint64 logSize()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    // Without a log file the position is 0, so a file created later is read from its beginning.
    return file.exists() ? file.size() : 0;
}

} // namespace

// Qt Test calls initTestCase first, then runs each slot once per row of the slot with the same
// name and the suffix _data, if there is one.
class TestAxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void amplitudeWindow_data();
    void amplitudeWindow();
    void headroomTop();
    void symmetricTicksAndLabels();
    void unusableResolution();
    void headroomStatus_data();
    void headroomStatus();
    void headroomStatusOfEntries();
    void impulseMouseRange_data();
    void impulseMouseRange();
    void impulseWindowNames();
    void leadingNumbers_data();
    void leadingNumbers();
};

void TestAxes::initTestCase()
{
    // unusableResolution reads the writer's file, so the writer is set up before any test runs.
    ZynLogWriter::GetWriter()->Init();
}

void TestAxes::amplitudeWindow_data()
{
    QTest::addColumn<float>("peak");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("computed");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("top");
    QTest::addColumn<QVector<float>>("ticks");

    // Integer part 87, next multiple of 5 is 90, and 90 - 90 gives the bottom 0.
    QTest::newRow("87.3 in 90") << 87.3f << 90 << 30 << true << 0 << 90 << series({ 0, 30, 60, 90 });
    // A peak exactly on a multiple of 5 takes the next one, so it never lies on the upper edge: 90
    // gives 95, and 95 - 90 = 5.
    QTest::newRow("90 moves up") << 90.0f << 90 << 30 << true << 5 << 95 << series({ 5, 35, 65, 95 });
    // A span of 20 is not rounded to multiples of 5: 87 + 1 = 88, and 88 - 20 = 68.
    QTest::newRow("87.3 in 20") << 87.3f << 20 << 10 << true << 68 << 88 << series({ 68, 78, 88 });
    QTest::newRow("87.3 in 45") << 87.3f << 45 << 15 << true << 45 << 90 << series({ 45, 60, 75, 90 });
    // However loud, the window holds the peak.
    QTest::newRow("170 in 90") << 170.0f << 90 << 30 << true << 85 << 175 << series({ 85, 115, 145, 175 });
    QTest::newRow("164.9 in 90") << 164.9f << 90 << 30 << true << 75 << 165 << series({ 75, 105, 135, 165 });
    // The zeros and empty ticks in the rows without a window are placeholders; the test returns
    // before it reads them.
    QTest::newRow("no data") << 0.0f << 90 << 30 << false << 0 << 0 << QVector<float>();
    QTest::newRow("negative") << -12.0f << 90 << 30 << false << 0 << 0 << QVector<float>();
    QTest::newRow("above 1000") << 1500.0f << 90 << 30 << false << 0 << 0 << QVector<float>();
}

void TestAxes::amplitudeWindow()
{
    QFETCH(float, peak);
    QFETCH(int, range);
    QFETCH(int, resolution);
    QFETCH(bool, computed);
    const std::optional<ZynAmplitudeWindow> window = ComputeAmplitudeWindow(peak, range);
    QCOMPARE(window.has_value(), computed);
    if (!window)
        return;
    QTEST(window->minimum, "bottom");
    QTEST(window->maximum, "top");
    QCOMPARE(window->top, float(window->maximum));
    // The ticks start at the bottom, so they end on the top only because each resolution in the
    // table divides its span.
    QTEST(MakeStepTicks(window->bottom, window->top, resolution), "ticks");
}

void TestAxes::headroomTop()
{
    QCOMPARE(HeadroomWindowTop(87.3f, 90), 90.0f);
    QCOMPARE(HeadroomWindowTop(87.3f, 20), 88.0f);
    QCOMPARE(HeadroomWindowTop(170.0f, 90), 175.0f);
    // A level of 0 comes back unchanged, where ComputeAmplitudeWindow would give no window.
    QCOMPARE(HeadroomWindowTop(0.0f, 90), 0.0f);
}

void TestAxes::symmetricTicksAndLabels()
{
    // 90 / 2 = 45, and the multiples of 30 within -45 to 45 are -30, 0 and 30; the ends themselves
    // get no tick.
    QCOMPARE(MakeSymmetricTicks(90, 30), series({ -30, 0, 30 }));
    QCOMPARE(MakeSymmetricTicks(90, 10), series({ -40, -30, -20, -10, 0, 10, 20, 30, 40 }));
    // Integer halving gives 22, so the outermost multiples of 10 are -20 and 20.
    QCOMPARE(MakeSymmetricTicks(45, 10), series({ -20, -10, 0, 10, 20 }));
    // Truncation goes toward zero: -22.7 becomes "-22", and -0.4 becomes "0" without a minus sign.
    QCOMPARE(
        MakeTickLabels(series({ -22.7f, -0.4f, 0, 35.9f })), QVector<QString>({ "-22", "0", "0", "35" }));
}

void TestAxes::unusableResolution()
{
    // A resolution of 0 restored from a project file must not hang the drawing.
    const qint64 start = logSize();
    QCOMPARE(MakeStepTicks(0, 90, 0), series({ 0, 30, 60, 90 }));
    QCOMPARE(errorLinesSince(start), 1);
    // The step -5 is replaced by 30, and 60 / 2 = 30 puts ticks on both ends.
    QCOMPARE(MakeSymmetricTicks(60, -5), series({ -30, 0, 30 }));
    // The count runs from the same start as before, so 2 means that this call added exactly one
    // line.
    QCOMPARE(errorLinesSince(start), 2);

    // A headroom maximum of 1e9 from a file: above about 5e8 a float no longer
    // grows by one step, and a huge range is bounded with one error line.
    QCOMPARE(MakeStepTicks(999999910.0f, 1e9f, 30).size(), 3);
    // The full series would need 33333334 ticks.
    QCOMPARE(MakeStepTicks(0.0f, 1e9f, 30).size(), 1000);
    // A count of 1 also shows that the three-tick call above did not report the bound. The text
    // must match the logged message.
    QCOMPARE(errorLinesSince(start, QStringLiteral("needs more than 1000 ticks")), 1);
    // Ends that cannot be turned into integer ticks give an empty series: infinity, not a number,
    // and 3e9, which is above the largest 32-bit int, 2147483647.
    QVERIFY(MakeStepTicks(0.0f, std::numeric_limits<float>::infinity(), 30).isEmpty());
    QVERIFY(MakeStepTicks(std::nanf(""), 90.0f, 30).isEmpty());
    QVERIFY(MakeStepTicks(3e9f, 4e9f, 30).isEmpty());
}

void TestAxes::headroomStatus_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("exceeded");
    QTest::newRow("-3.1") << -3.1 << QString("#00CA88") << false;
    // Both limits, -3 and 0, belong to the middle colour, so 0 dB is not yet exceeded.
    QTest::newRow("-3.0") << -3.0 << QString("#FFED3C") << false;
    QTest::newRow("0.0") << 0.0 << QString("#FFED3C") << false;
    QTest::newRow("0.1") << 0.1 << QString("#F65B5B") << true;
    // Every ordered comparison with this value is false, so a chain of "less than" tests has to
    // end in the exceeded case to catch it.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString("#F65B5B") << true;
}

void TestAxes::headroomStatus()
{
    QFETCH(double, value);
    const ZynHeadroomStatus status = HeadroomStatusOf(value);
    QTEST(status.colour, "colour");
    QTEST(status.exceeded, "exceeded");
}

void TestAxes::headroomStatusOfEntries()
{
    const ZynHeadroomStatus worst = HeadroomStatusOf(QVector<double>({ -3.1, -3.0, 0.0, 0.1 }));
    QCOMPARE(worst.colour, QString("#F65B5B"));
    QVERIFY(worst.exceeded);
    const ZynHeadroomStatus none = HeadroomStatusOf(QVector<double>());
    QCOMPARE(none.colour, QString("#dedede"));
    QVERIFY(!none.exceeded);
    // An undefined level is never reported as within the limit.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both orders are tested because a plain running maximum keeps or drops such a value depending
    // on its position.
    QVERIFY(HeadroomStatusOf(QVector<double>({ nan, -10.0 })).exceeded);
    QVERIFY(HeadroomStatusOf(QVector<double>({ -10.0, nan })).exceeded);
}

void TestAxes::impulseMouseRange_data()
{
    // Event 0 is the wheel and 1 the drag, as the row names show; lower and upper are the
    // requested range, minimum and maximum the expected one.
    QTest::addColumn<int>("event");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<float>("lower");
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    // The current range is -30 to 30 inside the window "70 ms".
    QTest::newRow("wheel past both ends") << 0 << true << -80.0f << 60.0f << -70.0f << 70.0f;
    QTest::newRow("wheel inside") << 0 << true << -50.0f << 50.0f << -50.0f << 50.0f;
    // Reaching the lower end with the wheel opens the whole window, so 10 becomes 70. Reaching the
    // upper end, in the next row, keeps the lower limit of -10.
    QTest::newRow("wheel onto the lower end") << 0 << true << -70.0f << 10.0f << -70.0f << 70.0f;
    QTest::newRow("wheel onto the upper end") << 0 << true << -10.0f << 70.0f << -10.0f << 70.0f;
    QTest::newRow("armed drag out") << 1 << true << -75.0f << 5.0f << -30.0f << 30.0f;
    // While armed, a drag that touches an end is refused and -30 to 30 stays. Unarmed, the next
    // row accepts exactly -70, and only going beyond it is refused.
    QTest::newRow("armed drag onto an end") << 1 << true << -70.0f << 5.0f << -30.0f << 30.0f;
    QTest::newRow("drag onto an end") << 1 << false << -70.0f << 5.0f << -70.0f << 5.0f;
    QTest::newRow("drag out") << 1 << false << -75.0f << 5.0f << -30.0f << 30.0f;
    QTest::newRow("drag inside") << 1 << true << -60.0f << 10.0f << -60.0f << 10.0f;
}

void TestAxes::impulseMouseRange()
{
    QFETCH(int, event);
    QFETCH(bool, armed);
    QFETCH(float, lower);
    QFETCH(float, upper);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    const ZynTimeRange range = LimitIfftTimeRange({ -30.0f, 30.0f }, 70, lower, upper, event, armed);
    QCOMPARE(range.minimum, minimum);
    QCOMPARE(range.maximum, maximum);
}

void TestAxes::impulseWindowNames()
{
    QCOMPARE(IfftWindowIndex("56 ms"), 6);
    // The name must match exactly; without the blank it is unknown.
    QCOMPARE(IfftWindowIndex("56ms"), -1);
    QCOMPARE(IfftWindowEntryText(9), QString("+/- 1120 ms"));
    QCOMPARE(IfftWindowHalfWidth(2), 14);
    QCOMPARE(IfftAnalysisWindowName("+/- 140 ms"), QString("140 ms"));
    QCOMPARE(IfftAnalysisFirstEntry("+/- 140 ms"), 2);
    // Only the five analysis times, not their narrow windows.
    QCOMPARE(IfftAnalysisWindowName("+/- 14 ms"), QString());
    QCOMPARE(IfftAnalysisFirstEntry("+/- 7 ms"), -1);
    // The frequency names, padded only where asked.
    float minimum = 0.0f;
    float maximum = 0.0f;
    // The index counts from 0, and the kHz limit comes back in Hz.
    QCOMPARE(FrequencyRangeOf("  200 Hz to 4 kHz", true, &minimum, &maximum), 2);
    QCOMPARE(minimum, 200.0f);
    QCOMPARE(maximum, 4000.0f);
    // Without padded the leading blanks make the name unknown. Null is passed for both limits
    // here.
    QCOMPARE(FrequencyRangeOf("  200 Hz to 4 kHz", false, nullptr, nullptr), -1);
    // The result matches division toward zero: -12 / 5 = -2, plus 1 is -1, times 5 is -5. For 161
    // the same steps give 32, 33 and 165.
    QCOMPARE(LiveTraceWindowTop(-12.4f, 90), -5);
    QCOMPARE(LiveTraceWindowTop(161.2f, 60), 165);
}

void TestAxes::leadingNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::newRow("with unit") << "60 dB" << 60;
    QTest::newRow("plain") << "60" << 60;
    QTest::newRow("negative fraction") << "-30.5" << -30;
    QTest::newRow("fraction") << "10.9 dB" << 10;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("word") << "Auto" << 0;
    // The text before the first blank is empty here, so there is no number to read.
    QTest::newRow("leading blank") << " 60" << 0;
    // This parses as a number but does not fit an int, and gives 0 like a text without a number.
    QTest::newRow("huge") << "1e30" << 0;
}

void TestAxes::leadingNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(LeadingNumber(text), number);
    // Only what the menus offer counts as a span or a resolution.
    QVERIFY(IsAmplitudeSpan(90) && IsAmplitudeSpan(6) && !IsAmplitudeSpan(75) && !IsAmplitudeSpan(0));
    // These fixed checks do not depend on the row and simply repeat with each one.
    QVERIFY(IsAmplitudeResolution(1) && IsAmplitudeResolution(12) && !IsAmplitudeResolution(0)
        && !IsAmplitudeResolution(5));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it; without that the test would not link.
QTEST_MAIN(TestAxes)
#include "tst_axes.moc"
