// Dragging the response plot's handles, its limits and signals, pan and wheel
// zoom as requested ranges, and the release signals, on a 600 x 300 plot.
#include "dialogs/processors/plot/ZynPlot.h"

#include "widgets/tests/WidgetTestSetup.h"

#include "tests/support/NearCompare.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// A plot with known axes and the mouse actions on it. Each test creates its own, so handles,
// active band and ranges start fresh. Events are delivered directly, which means that the signals
// and state can be checked on the next line.
struct PlotFixture
{
    ZynPlot plot;

    explicit PlotFixture(
        float bottomMinimum = 12, bool logBottom = true, float leftMinimum = -20, float leftMaximum = 20)
    {
        plot.resize(600, 300);
        plot.SetWidgetRect(QRect(0, 0, 600, 300));
        plot.SetBackgroundColor(Qt::black);
        plot.GetAxis(PLOT_AXIS_BOTTOM)->SetRange(bottomMinimum, 20159);
        plot.GetAxis(PLOT_AXIS_BOTTOM)->SetLogScale(logBottom);
        plot.GetAxis(PLOT_AXIS_LEFT)->SetRange(leftMinimum, leftMaximum);
    }
    QPoint at(float frequency, float level) const
    {
        // Cuts off the fraction, so the point lies up to one pixel left of and above the exact
        // position. Read back, its frequency can be slightly lower and its level slightly higher
        // than asked for.
        return QPoint(int(plot.TransformX(frequency)), int(plot.TransformY(level)));
    }
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(&plot, button, {}, p); }
    void move(QPoint p)
    {
        // During a drag no button causes the move, but the left one is held. The event has to say
        // so in its two button arguments.
        QMouseEvent event(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(&plot, &event);
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&plot, button, {}, p);
    }
    void wheel(QPoint p, int delta)
    {
        // The angle is given in eighths of a degree, so 120 is one notch of an ordinary wheel and
        // 60 half a notch. The pixel distance stays empty.
        QWheelEvent event(QPointF(p), QPointF(plot.mapToGlobal(p)), QPoint(), QPoint(0, delta), Qt::NoButton,
            {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&plot, &event);
    }
};

} // namespace

class TestPlotInteraction : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void parametricBandLimits();
    void bandwidthHandles();
    void channelSettingsBars();
    void qHandles();
    void velform();
    void wheelAndPan();
    void pressesOutsideAndRightButton();
    void releaseSignals();
};

void TestPlotInteraction::parametricBandLimits()
{
    PlotFixture f;
    // The bands sit at 50, 100, 150 Hz and so on, which makes the press at 150 Hz hit band 3.
    for (int band = 1; band <= 10; ++band)
        f.plot.parametricHandles.insert(band, f.at(50.0f * band, 0));
    f.plot.bandwidths = QVector<float>(10, 1.0f);
    QSignalSpy gains(&f.plot, &ZynPlot::FreqGainChangedParametric);
    f.press(f.at(150, 0));
    QCOMPARE(f.plot.activeHandle, 3);
    QCOMPARE(f.plot.bandwidthBand, 3);
    // The edge handles are not inserted by the test: pressing a band that has a bandwidth creates
    // them.
    QVERIFY(f.plot.bandwidthHandles.contains(11) && f.plot.bandwidthHandles.contains(12));

    // A row of the left axis reading 18.0 dB is accepted, one reading 18.2 is not.
    const int at18 = int(std::round(f.plot.TransformY(18.0f)));
    f.move(QPoint(f.at(1000, 0).x(), at18));
    QCOMPARE(gains.size(), 1);
    QCOMPARE(gains.last().at(0).toInt(), 3);
    TARVEK_COMPARE_NEAR(gains.last().at(2).toFloat(), 18.0f, 0.1f);
    const QPoint accepted = f.plot.parametricHandles.value(3);
    const QPoint beyond(f.at(2000, 0).x(), int(f.plot.TransformY(18.3f)));
    f.move(beyond);
    // A refused move changes neither the band nor its handle, not even the frequency, although
    // only the level was out of range.
    QCOMPARE(gains.size(), 1);
    QCOMPARE(f.plot.parametricHandles.value(3), accepted);
    // The edge handles follow the pointer's row even in a refused move, so they can stand on
    // another row than the band until the next accepted one.
    QCOMPARE(f.plot.bandwidthHandles.value(11).y(), beyond.y());
    f.release(beyond);
    QCOMPARE(f.plot.activeHandle, 0);

    // A band without a bandwidth can be pressed: its edges stay hidden.
    f.plot.bandwidths.clear();
    f.press(f.plot.parametricHandles.value(5));
    QCOMPARE(f.plot.activeHandle, 5);
    QCOMPARE(f.plot.bandwidthHandles.value(11), QPoint(-10, -10));
    QCOMPARE(f.plot.bandwidthHandles.value(12), QPoint(-10, -10));
}

void TestPlotInteraction::bandwidthHandles()
{
    PlotFixture f;
    f.plot.bandwidths = QVector<float>(10, 1.0f);
    f.plot.parametricHandles.insert(1, f.at(1000, 0));
    // The press and release on the band come first because they create the edge handles that the
    // next press takes hold of.
    f.press(f.at(1000, 0));
    f.release(f.at(1000, 0));
    const QPoint lower = f.plot.bandwidthHandles.value(11);
    QSignalSpy widths(&f.plot, &ZynPlot::ChangeBWParm);
    f.press(lower);
    QCOMPARE(f.plot.activeHandle, 11);
    const int centreX = f.plot.parametricHandles.value(1).x();
    const QPoint dragged(lower.x() - 5, lower.y());
    f.move(dragged);
    QCOMPARE(widths.size(), 1);
    // PixelToValue takes the rectangle by reference and may fill it, so it gets a copy instead of
    // the plot's own area.
    QRect area = f.plot.plotArea;
    // The signal carries the frequency on the opposite side of the band: the pointer is mirrored
    // at the centre. With the centre at 347 and the pointer at 320 it is the frequency under pixel
    // 374.
    const float mirrored
        = f.plot.GetAxis(PLOT_AXIS_BOTTOM)->PixelToValue(float(2 * centreX - dragged.x()), area);
    QCOMPARE(widths.last().at(1).toFloat(), mirrored);
    QCOMPARE(f.plot.bandwidthHandles.value(11), dragged);
    // Beyond two octaves the signal still goes out but the handles stay.
    const QPoint far(f.at(100, 0).x(), lower.y());
    f.move(far);
    QCOMPARE(widths.size(), 2);
    QCOMPARE(f.plot.bandwidthHandles.value(11), dragged);
    f.release(far);

    // Two octaves around 12 kHz: the upper edge lies beyond 20 kHz.
    f.plot.bandwidths[0] = 2.0f;
    f.plot.parametricHandles.insert(1, f.at(12000, 0));
    f.press(f.at(12000, 0));
    QCOMPARE(f.plot.bandwidthHandles.value(12), QPoint(-10, -10));
    QVERIFY(f.plot.bandwidthHandles.value(11).x() > 0);
}

void TestPlotInteraction::channelSettingsBars()
{
    PlotFixture f(10);
    const int zeroRow = int(f.plot.TransformY(0));
    f.plot.channelSettingsHandles.insert(1, f.at(100, 0));
    f.plot.channelSettingsHandles.insert(2, f.at(5000, 0));
    QSignalSpy high(&f.plot, &ZynPlot::HighFreqChangedChannelSettings);
    QSignalSpy low(&f.plot, &ZynPlot::LowFreqChangedChannelSettings);
    // The handle is stored on the zero row but pressed at level 5: a bar can be taken hold of away
    // from its stored point.
    f.press(f.at(100, 5));
    QCOMPARE(f.plot.activeHandle, 1);
    const int left = f.plot.plotArea.left();
    f.move(QPoint(left, 40));
    QCOMPARE(high.size(), 1);
    // The left end of the plot area stands for 10 Hz, and one pixel there is about 0.15 Hz, so a
    // value below 11 shows that the bar reached the end.
    QVERIFY(high.last().first().toFloat() < 11.0f);
    // Only x follows the pointer. The row stays on level 0 although the pointer is on row 40.
    QCOMPARE(f.plot.channelSettingsHandles.value(1), QPoint(left, zeroRow));
    f.release(QPoint(left, 40));

    f.press(f.at(5000, -5));
    QCOMPARE(f.plot.activeHandle, 2);
    f.move(f.at(40, 3));
    QCOMPARE(low.size(), 1);
    const QPoint last = f.plot.channelSettingsHandles.value(2);
    QCOMPARE(last.y(), zeroRow);
    // Bar 2 accepts 40 Hz but not 20 Hz: no signal goes out and the handle keeps its last accepted
    // place. Bar 1 above has no such stop before the left end.
    f.move(f.at(20, 3));
    QCOMPARE(low.size(), 1);
    QCOMPARE(f.plot.channelSettingsHandles.value(2), last);
}

void TestPlotInteraction::qHandles()
{
    // One pixel is 0.01 dB: -5.5 to 5.5 over 1100 rows.
    PlotFixture f(12, true, -5.5f, 5.5f);
    f.plot.resize(600, 1170);
    f.plot.SetWidgetRect(QRect(0, 0, 600, 1170));
    for (int node = 1; node <= 3; ++node) {
        f.plot.allPassHandles.insert(node, f.at(100.0f * node, 0));
        // Q values are stored under the node number plus 3, so nodes 1 to 3 use the keys 4 to 6,
        // and node 2 is dragged by handle 5.
        f.plot.qValues.insert(3 + node, 1.0f);
    }
    QSignalSpy q(&f.plot, &ZynPlot::ChangeQnodeAllPass);
    QSignalSpy frequency(&f.plot, &ZynPlot::FreqChangedAllPass);
    f.press(f.at(200, 0));
    QCOMPARE(f.plot.activeHandle, 2);
    QCOMPARE(f.plot.activeNode, 2);
    const QPoint qHandle = f.plot.qNodeHandles.value(5);
    // The handle stands at level 5 - Q: a Q of 1 puts it on 4.
    QCOMPARE(qHandle.y(), int(f.plot.TransformY(4.0f)));
    // A frequency drag takes the Q handle along.
    f.move(f.at(250, 0));
    QCOMPARE(frequency.size(), 1);
    QCOMPARE(frequency.last().at(1).toInt(), 2);
    QCOMPARE(f.plot.qNodeHandles.value(5).x(), f.plot.allPassHandles.value(2).x());
    f.release(f.at(250, 0));

    f.press(f.plot.qNodeHandles.value(5));
    QCOMPARE(f.plot.activeHandle, 5);
    const int x = f.plot.qNodeHandles.value(5).x();
    const struct
    {
        float level;
        bool emitted;
        // Expected Q is 5 minus the level under the pointer. Level 0 gives 5 and level 4.99 gives
        // 0.01; level 5 would give 0, which is refused without a signal.
        float qValue;
    } rows[] = { { 0.0f, true, 5.0f }, { 4.99f, true, 0.01f }, { 5.0f, false, 0 } };
    for (const auto& row : rows) {
        q.clear();
        f.move(QPoint(x, int(std::round(f.plot.TransformY(row.level)))));
        QCOMPARE(q.size(), row.emitted ? 1 : 0);
        if (row.emitted) {
            // A row is 0.01 wide and the pointer is rounded to the nearest one, so the value can
            // be off by 0.005.
            TARVEK_COMPARE_NEAR(q.last().at(0).toFloat(), row.qValue, 0.006f);
            // The signal names the node, 2, and not the handle, 5.
            QCOMPARE(q.last().at(1).toInt(), 2);
        }
    }
}

void TestPlotInteraction::velform()
{
    PlotFixture f;
    // The corners lie at 100, 400, 900 and 1600 Hz. Each has two squares: the odd keys 5, 7, 9 and
    // 11 at +5 dB and the even keys 6, 8, 10 and 12 at -5 dB.
    for (int corner = 1; corner <= 4; ++corner) {
        f.plot.velformFreqHandles.insert(corner, f.at(100.0f * corner * corner, 0));
        f.plot.velformGainHandles.insert(3 + 2 * corner, f.at(100.0f * corner * corner, 5));
        f.plot.velformGainHandles.insert(4 + 2 * corner, f.at(100.0f * corner * corner, -5));
    }
    QSignalSpy frequencies(&f.plot, &ZynPlot::FreqChangedVelform);
    QSignalSpy gains(&f.plot, &ZynPlot::GainChangedVelform);
    const QPoint square8 = f.plot.velformGainHandles.value(8);
    f.press(square8);
    QCOMPARE(f.plot.activeHandle, 8);
    f.move(square8 + QPoint(10, 10));
    // Square 8 belongs to corner 2, so a diagonal drag reports frequency 2 and gain 2.
    QCOMPARE(frequencies.last().at(0).toInt(), 2);
    QCOMPARE(gains.last().at(0).toInt(), 2);
    f.release(square8);
    f.press(f.plot.velformGainHandles.value(7));
    f.move(f.plot.velformGainHandles.value(7) + QPoint(3, 3));
    // Square 7 belongs to the same corner but drives the gain on its other side, number 3.
    QCOMPARE(gains.last().at(0).toInt(), 3);
    f.release(QPoint(300, 100));

    // The owner claims a plateau during the press: only its gain goes out.
    QObject::connect(
        &f.plot, &ZynPlot::GetGainHandlesActiveNode, [&f](QMouseEvent*) { f.plot.activeHandle = 14; });
    frequencies.clear();
    gains.clear();
    // Pixel 320 is about 660 Hz, between corners 2 and 3, where no handle is hit. The active
    // handle can therefore come only from the lambda.
    f.press(QPoint(320, 150));
    f.move(QPoint(330, 120));
    QVERIFY(frequencies.isEmpty());
    QCOMPARE(gains.size(), 1);
    QCOMPARE(gains.last().at(0).toInt(), 2);
}

void TestPlotInteraction::wheelAndPan()
{
    PlotFixture f(-1000, false);
    f.plot.GetAxis(PLOT_AXIS_BOTTOM)->SetRange(100, 1000);
    QSignalSpy ranges(&f.plot, &ZynPlot::rangeChanged);
    const QPoint centre(300, int(f.plot.TransformY(0)));
    // While wheel zoom is off, a wheel turn must neither request a range nor cause a render, so
    // both are checked.
    const int renders = f.plot.GetRenderCount();
    f.wheel(centre, 120);
    QVERIFY(ranges.isEmpty());
    QCOMPARE(f.plot.GetRenderCount(), renders);

    f.plot.SetWheelZoomEnabled(true);
    f.wheel(centre, 120);
    QCOMPARE(ranges.size(), 2);
    // The enums can be read from the recorded arguments because they are declared as meta types.
    // The left axis is reported first, the bottom axis second.
    QCOMPARE(ranges.at(0).at(0).value<PlotAxes>(), PLOT_AXIS_LEFT);
    // One notch shrinks the left range to 85 percent around the level under the pointer, here 0:
    // 20 x 0.85 = 17.
    QCOMPARE(ranges.at(0).at(1).toFloat(), -17.0f);
    QCOMPARE(ranges.at(0).at(2).toFloat(), 17.0f);
    QCOMPARE(ranges.at(0).at(3).value<MouseEvent>(), MOUSE_EVENT_WHEEL);
    QCOMPARE(ranges.at(1).at(0).value<PlotAxes>(), PLOT_AXIS_BOTTOM);
    QCOMPARE(ranges.at(1).at(2).toFloat(), 1000.0f / 1.1f);
    ranges.clear();
    f.wheel(centre, 60);
    // Half a notch leaves the left range unchanged. The bottom maximum is 1000 / 1.1 again and not
    // 1000 / 1.21, because the plot only requests ranges: until its owner sets them, the axes keep
    // the old ones.
    QCOMPARE(ranges.at(0).at(1).toFloat(), -20.0f);
    QCOMPARE(ranges.at(1).at(2).toFloat(), 1000.0f / 1.1f);

    // Pan on a logarithmic bottom axis moves the range by a ratio.
    PlotFixture log;
    QSignalSpy panned(&log.plot, &ZynPlot::rangeChanged);
    log.press(log.at(1000, 0));
    log.move(log.at(2000, 0));
    // Without drag pan, pressing and moving on empty plot area requests nothing.
    QVERIFY(panned.isEmpty());
    log.plot.SetDragPanEnabled(true);
    log.press(log.at(1000, 0));
    log.move(log.at(2000, 0));
    QCOMPARE(panned.size(), 2);
    QCOMPARE(panned.at(1).at(0).value<PlotAxes>(), PLOT_AXIS_BOTTOM);
    // The logarithmic read-back spans the whole widget: an octave of plot
    // area (500 of 600 pixels wide) reads as 2^(-500/600).
    const float ratio = panned.at(1).at(2).toFloat() / 20159.0f;
    // The octave is about 47 pixels, and the expected ratio is 2^(-5/6) = 0.561, which takes the
    // maximum from 20159 to about 11300 Hz. The tolerance absorbs the fractions cut from both
    // pointer positions.
    QVERIFY2(std::abs(ratio - std::pow(2.0f, -500.0f / 600.0f)) < 0.02f, qPrintable(QString::number(ratio)));
    QCOMPARE(panned.at(1).at(3).value<MouseEvent>(), MOUSE_EVENT_PAN);
}

void TestPlotInteraction::pressesOutsideAndRightButton()
{
    PlotFixture f;
    f.plot.parametricHandles.insert(1, f.at(1000, 0));
    f.plot.bandwidths = QVector<float>(10, 1.0f);
    QSignalSpy presses(&f.plot, &ZynPlot::mousePress);
    f.press(f.at(1000, 0), Qt::RightButton);
    QCOMPARE(f.plot.activeHandle, 0);
    // The right button records the position and the range at the press, but takes no handle and
    // emits no signal.
    QCOMPARE(f.plot.pressPosition, f.at(1000, 0));
    QCOMPARE(f.plot.pressXMax, 20159.0f);
    QVERIFY(presses.isEmpty());
    // Pixel (5, 5) lies outside the plot area, so the press is ignored and the recorded position
    // remains that of the one before.
    f.press(QPoint(5, 5));
    QCOMPARE(f.plot.pressPosition, f.at(1000, 0));
    QVERIFY(presses.isEmpty());
    f.press(f.at(1000, 0));
    QCOMPARE(presses.size(), 1);
    QCOMPARE(f.plot.activeHandle, 1);
}

void TestPlotInteraction::releaseSignals()
{
    const struct
    {
        const char* name;
        // Which signal comes first on release for this object name; the third plot has none of the
        // two.
        bool beam, overview;
    } plots[] = { { "DeviceOverview", false, true }, { "singleBeamPlotPreview", true, false },
        { "output2_2", false, false } };
    for (const auto& p : plots) {
        PlotFixture f;
        f.plot.setObjectName(p.name);
        f.plot.parametricHandles.insert(1, f.at(1000, 0));
        // All three signals write into one list, so the comparison covers their order as well as
        // their number.
        QStringList order;
        QObject::connect(&f.plot, &ZynPlot::deviceOverviewPlotClicked, [&order] { order << "overview"; });
        QObject::connect(&f.plot, &ZynPlot::beamProcessingTabClicked, [&order] { order << "beam"; });
        QObject::connect(
            &f.plot, &ZynPlot::ClickedOnChannelView, [&order](const QString& name) { order << name; });
        f.press(f.at(1000, 0));
        // The previews never hit a handle.
        QCOMPARE(f.plot.activeHandle, QString(p.name) == "output2_2" ? 1 : 0);
        f.release(f.at(1000, 0));
        QStringList expected;
        if (p.overview)
            expected << "overview";
        if (p.beam)
            expected << "beam";
        // The channel view signal goes out for every one of these plots, with the object name, and
        // comes last.
        expected << p.name;
        QCOMPARE(order, expected);
    }
}

// Provides main and the application object, and runs the slots one after another in a single
// process.
QTEST_MAIN(TestPlotInteraction)
#include "tst_plotinteraction.moc"
