// The response plot: axis ticks and conversions, the handle painters, the
// handle layers and readouts one render draws, trace band edges, images and
// resizing. Geometry is checked through the plot's own functions, never pixels.
#include "dialogs/processors/plot/ZynPlot.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "widgets/tests/WidgetTestSetup.h"

#include "tests/support/NearCompare.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A 600 x 300 plot with the processor window's axes.
void setUpProcessorAxes(ZynPlot& plot)
{
    // The expected pixels in the tests follow from this size: the plot area runs from pixel 50 to
    // 550 across and covers 230 of the 300 rows, so 40 dB on the left axis gives about 0.17 dB per
    // row. Another size would invalidate the literal coordinates further down.
    plot.resize(600, 300);
    plot.SetWidgetRect(QRect(0, 0, 600, 300));
    plot.SetBackgroundColor(Qt::black);
    // The range is set before the logarithmic scale because switching the scale on corrects bounds
    // that are zero or reversed. 12 to 20159 needs no correction and stays as given.
    plot.GetAxis(PLOT_AXIS_BOTTOM)->SetRange(12, 20159);
    plot.GetAxis(PLOT_AXIS_BOTTOM)->SetLogScale(true);
    plot.GetAxis(PLOT_AXIS_LEFT)->SetRange(-20, 20);
    plot.GetAxis(PLOT_AXIS_RIGHT)->SetRange(-200, 200);
}

// Keeps the recorded calls that begin with the prefix. The prefix is escaped, so it matches
// literally, and anchored, so it cannot match in the middle of an entry. A short prefix catches
// several calls: "DrawBandwidth" finds both the handles and the label.
QStringList startingWith(const QStringList& calls, const QString& prefix)
{
    return calls.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
}

} // namespace

// Qt Test finds the tests through the private slots, so a function that is not declared here does
// not run. A slot ending in _data fills the table for the test of the same name, which then runs
// once per row.
class TestPlot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void autoTicks_data();
    void autoTicks();
    void logScaleMovesBoundsOffZero();
    void conversions();
    void barHandleGeometry();
    void handleLayers();
    void bandwidthLayer();
    void unsetRangesDrawNoBandBars();
    void nestedReplotIsDropped();
    void spectrumBandEdges();
    void tracesOnTheirAxes();
    void processorReadout();
    void segmentIntersection_data();
    void segmentIntersection();
    void imagesAndResize();
    void viewerReadoutOnEmptyCurves();
    void denseTicksDoNotRunTogether();
};

void TestPlot::initTestCase()
{
    // This runs once before the other tests, and a failure here keeps them from running. The
    // machine key is set before the settings instance is requested, so keep that order.
    WidgetTestSetup::initialize();
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestPlot::autoTicks_data()
{
    // The column types must match both the values streamed into the rows and the QFETCH types of
    // the test. Qt Test checks this at run time, hence the f suffix on each number.
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<float>("first");
    QTest::addColumn<float>("last");
    QTest::addColumn<int>("count");
    // 90 divides into six steps of 15, so the seven ticks end exactly on the bounds.
    QTest::newRow("0..90") << 0.0f << 90.0f << 0.0f << 90.0f << 7;
    // With a step of 4 the bound 30 is no multiple, so the last tick moves outward to 32: 0, 4, up
    // to 32 makes nine.
    QTest::newRow("0..30") << 0.0f << 30.0f << 0.0f << 32.0f << 9;
    // The step is 6 and both ends move outward, from -20 to -24 and from 20 to 24, which gives
    // nine ticks with one on zero.
    QTest::newRow("-20..20") << -20.0f << 20.0f << -24.0f << 24.0f << 9;
}

void TestPlot::autoTicks()
{
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(float, first);
    QFETCH(float, last);
    QFETCH(int, count);
    ZynPlotAxis axis;
    axis.SetRange(minimum, maximum);
    axis.ComputeAutoTicks();
    QCOMPARE(axis.tickValues.size(), count);
    QCOMPARE(axis.tickValues.first(), first);
    QCOMPARE(axis.tickValues.last(), last);
    // Labels use up to six significant digits without trailing zeros, so the last tick of the
    // second row reads "32".
    QCOMPARE(axis.tickLabels.last(), QString::number(double(last), 'g', 6));
    // A copy of the valid ticks, against which each unusable range below is compared. An infinite
    // bound must be refused like an undefined one, since no finite step divides it.
    const QVector<float> before = axis.tickValues;
    // A reversed or undefined range keeps the ticks.
    axis.SetRange(20, -20);
    axis.ComputeAutoTicks();
    QCOMPARE(axis.tickValues, before);
    axis.SetRange(0, std::numeric_limits<float>::quiet_NaN());
    axis.ComputeAutoTicks();
    QCOMPARE(axis.tickValues, before);
    axis.SetRange(0, std::numeric_limits<float>::infinity());
    axis.ComputeAutoTicks();
    QCOMPARE(axis.tickValues, before);
    // Labels follow only while automatic ticks are off.
    axis.SetTickLabels({ "a" });
    // The label set here is ignored: the count is still that of the computed ticks, not 1.
    QCOMPARE(axis.GetTickLabels().size(), count);
    axis.SetAutoTicks(false);
    axis.SetTickLabels({ "a" });
    QCOMPARE(axis.GetTickLabels(), QList<QString> { "a" });
}

void TestPlot::logScaleMovesBoundsOffZero()
{
    // Each row gives the range before and after the switch to a logarithmic scale. A lower bound
    // at or below zero becomes 0.001 when the upper one is positive, an upper bound of zero
    // becomes -0.001 when the lower one is negative, and the reversed 100 to 10 is put in order.
    const struct
    {
        float minimum, maximum, newMinimum, newMaximum;
    } cases[] = { { 0, 20000, 0.001f, 20000 }, { -30, 0, -30, -0.001f }, { -5, 100, 0.001f, 100 },
        { 100, 10, 10, 100 } };
    for (const auto& c : cases) {
        ZynPlotAxis axis;
        axis.SetRange(c.minimum, c.maximum);
        axis.SetLogScale(true);
        QCOMPARE(axis.minimum, c.newMinimum);
        QCOMPARE(axis.maximum, c.newMaximum);
    }
    // SetRange replaces both bounds when either differs, in any order.
    ZynPlotAxis axis;
    // On a linear axis the reversed pair is kept as given. Only the switch to a logarithmic scale
    // sorts the bounds.
    axis.SetRange(5, 1);
    QCOMPARE(axis.minimum, 5.0f);
    QCOMPARE(axis.maximum, 1.0f);
}

void TestPlot::conversions()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    QCOMPARE(plot.TransformX(12), 50.0f);
    TARVEK_COMPARE_NEAR(plot.TransformX(20159), 550.0f, 1e-3f);
    // Zero has no logarithm, yet the conversion returns a finite pixel, far to the left of the
    // plot area that begins at 50.
    QCOMPARE(plot.TransformX(0), -150.0f);
    // Rows grow downward, and level 0, the middle of -20 to 20, lies on row 139. The same row is
    // converted back to 0 below.
    QCOMPARE(plot.TransformY(0), 139.0f);
    // The linear vertical form inverts exactly on the widget rectangle.
    QRect none;
    ZynPlotAxis* left = plot.GetAxis(PLOT_AXIS_LEFT);
    left->SetPosition(PLOT_AXIS_LEFT);
    // The rectangle goes in empty and comes back holding the widget rectangle, so callers must
    // pass a variable they can let the function overwrite.
    QCOMPARE(left->PixelToValue(139, none), 0.0f);
    QCOMPARE(none, QRect(0, 0, 600, 300));
    // An index beyond the four positions falls back to the left axis instead of returning null.
    QCOMPARE(plot.GetAxis(7), plot.GetAxis(PLOT_AXIS_LEFT));
}

void TestPlot::barHandleGeometry()
{
    QPixmap canvas(300, 300);
    QPainter painter(&canvas);
    ZynPlotHandlePainter handles;
    handles.DrawBarHandle(&painter, QPoint(100, 140), 255, 25, Qt::red, Qt::red);
    // The bar is 9 pixels wide around x 100, from 95.5 to 104.5, and stays 3.5 pixels inside the
    // limits 25 and 255 passed in. The row 140 of the point has no part in the rectangle.
    QCOMPARE(handles.handleRect, QRectF(QPointF(95.5, 28.5), QPointF(104.5, 251.5)));
    handles.DrawBandwidthHandle(&painter, 40.7f, 25, 255, 100.9f);
    // The fractions are cut off, not rounded: 40.7 becomes 40 and 100.9 becomes 100. The box of 10
    // x 50 is centred on the result.
    QCOMPARE(handles.bandwidthRect.center(), QPointF(40, 100));
    QCOMPARE(handles.bandwidthRect.size(), QSizeF(10, 50));
    painter.end();

    // This painter was never started on a device. The drawing functions must return before they
    // store a rectangle, so both rectangles stay null.
    QPainter inactive;
    ZynPlotHandlePainter untouched;
    untouched.DrawBarHandle(&inactive, QPoint(100, 140), 255, 25, Qt::red, Qt::red);
    untouched.DrawQHandleBox(&inactive, QPoint(1, 1), Qt::red);
    untouched.DrawBandwidthHandle(&inactive, 1, 2, 3, 4);
    QVERIFY(untouched.handleRect.isNull() && untouched.bandwidthRect.isNull());
}

void TestPlot::handleLayers()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    QStringList calls;
    // With a recorder set, the plot appends a text per drawing call to this list. It does not
    // empty the list between renders, which is why the tests clear it before a render they want to
    // count.
    plot.SetDrawRecorderForTesting(&calls);
    const struct
    {
        // Expected number of bars, squares and level lines for a mode while no handle has been
        // inserted: the first three modes draw their layer anyway, and an unknown mode draws none
        // of it.
        const char* mode;
        int bars, squares, lines;
    } modes[] = { { "Velform", 4, 8, 5 }, { "Clarivex", 3, 6, 4 }, { "CHANNEL_SETTINGS", 2, 0, 0 },
        { "Other", 0, 0, 0 } };
    for (const auto& m : modes) {
        calls.clear();
        plot.Replot(QPoint(), m.mode);
        QCOMPARE(startingWith(calls, "DrawBarHandle").size(), m.bars);
        QCOMPARE(startingWith(calls, "DrawSquareHandle").size(), m.squares);
        QCOMPARE(startingWith(calls, "DrawLevelLine").size(), m.lines);
    }
    // The all-pass, low-mid and delay-integration layers need their handles.
    for (const char* mode : { "AllPass", "LowMid", "DelayInt" }) {
        calls.clear();
        plot.Replot(QPoint(), mode);
        QVERIFY(calls.isEmpty());
    }
    // One handle is enough to bring the whole layer out: with node 1 active the render draws 14
    // bars and one Q box.
    plot.delayIntHandles.insert(1, QPoint(100, 100));
    plot.activeHandle = 1;
    plot.activeNode = 1;
    calls.clear();
    plot.Replot(QPoint(), "DelayInt");
    QCOMPARE(startingWith(calls, "DrawBarHandle").size(), 14);
    QCOMPARE(startingWith(calls, "DrawQHandleBox").size(), 1);
    calls.clear();
    plot.Replot(QPoint(), "PARAMETRIC");
    // The ten numbered handles appear although no parametric handle was inserted.
    QCOMPARE(startingWith(calls, "DrawNumberedHandle").size(), 10);
}

void TestPlot::bandwidthLayer()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    QStringList calls;
    plot.SetDrawRecorderForTesting(&calls);
    plot.bandwidths = QVector<float>(10, 1.0f);
    // Keys 11 and 12 are the lower and upper edge of the pressed band. The bands themselves use 1
    // to 10, so the keys do not collide.
    plot.bandwidthHandles.insert(11, QPoint(200, 100));
    plot.bandwidthHandles.insert(12, QPoint(300, 100));
    plot.Replot(QPoint(), "PARAMETRIC");
    // Bandwidths and edge handles are present, but no band is active yet, so neither the edges nor
    // the label may be drawn.
    QVERIFY(startingWith(calls, "DrawBandwidth").isEmpty());
    plot.activeHandle = 3;
    calls.clear();
    plot.Replot(QPoint(), "PARAMETRIC");
    QCOMPARE(startingWith(calls, "DrawBandwidthHandle").size(), 2);
    QCOMPARE(startingWith(calls, "DrawBandwidthLabel"), QStringList { "DrawBandwidthLabel 200 300" });
    // (-10, -10) marks an edge as hidden. The label still needs a right end, and the render uses
    // the pixel of 19000 Hz for it, while the lower edge stays at 200.
    plot.bandwidthHandles.insert(12, QPoint(-10, -10));
    calls.clear();
    plot.Replot(QPoint(), "PARAMETRIC");
    QCOMPARE(startingWith(calls, "DrawBandwidthLabel"),
        QStringList { QStringLiteral("DrawBandwidthLabel 200 %1").arg(plot.TransformX(19000)) });
}

// A plot renders before its owner sets ranges (0 to 0, whose pixel rows are
// not finite): the frequency bars of the 6 dB band and the Q box are left out
// instead of being placed at undefined whole pixels.
void TestPlot::unsetRangesDrawNoBandBars()
{
    ZynPlot plot;
    plot.resize(600, 300);
    plot.SetWidgetRect(QRect(0, 0, 600, 300));
    // Guards the premise of this test: with equal bounds the conversion divides by zero. If it
    // ever gave a finite row, the checks below would no longer cover this case.
    QVERIFY(!std::isfinite(plot.TransformY(6.0f)));
    QStringList calls;
    plot.SetDrawRecorderForTesting(&calls);
    plot.delayIntHandles.insert(1, QPoint(100, 100));
    plot.allPassHandles.insert(1, QPoint(100, 100));
    plot.lowMidHandles.insert(1, QPoint(100, 100));
    plot.activeHandle = 1;
    plot.activeNode = 1;
    // Handles exist for the three band modes and a node is active, so only the undefined rows can
    // keep the bars away. The other two modes must not draw them either.
    for (const char* mode : { "AllPass", "LowMid", "DelayInt", "", "PARAMETRIC" }) {
        calls.clear();
        plot.Replot(QPoint(), mode);
        QVERIFY2(startingWith(calls, "DrawBarHandle").isEmpty(), mode);
        QVERIFY2(startingWith(calls, "DrawQHandleBox").isEmpty(), mode);
    }
}

void TestPlot::nestedReplotIsDropped()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    const int renders = plot.GetRenderCount();
    // Sets by hand the flag that marks a render in progress. A call made in this state must return
    // without a render and without raising the count, or a render that triggers another could
    // recurse.
    plot.replotting = true;
    plot.Replot(QPoint(), QString());
    QCOMPARE(plot.GetRenderCount(), renders);
    plot.replotting = false;
    plot.Replot(QPoint(), QString());
    QCOMPARE(plot.GetRenderCount(), renders + 1);
}

void TestPlot::spectrumBandEdges()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    ZynPlotTrace* spectrum = plot.AddTrace("bands", "RMSSpectrum");
    spectrum->SetData({ 100, 200, 400 }, { -5, 0, 5 });
    spectrum->plot = &plot;
    // Three bands have four edges. The inner ones are geometric means: the root of 100 x 200 is
    // 141.421 and the root of 200 x 400 is 282.843. The outer ones are the insets, 50 and 600 - 50
    // = 550.
    const QVector<float> edges = spectrum->BandEdges(50, 50);
    QCOMPARE(edges.size(), 4);
    QCOMPARE(edges[0], 50.0f);
    TARVEK_COMPARE_NEAR(edges[1], plot.TransformX(141.421f), 0.01f);
    TARVEK_COMPARE_NEAR(edges[2], plot.TransformX(282.843f), 0.01f);
    QCOMPARE(edges[3], 550.0f);
    // A shorter y has as many bands as values; the render reads nothing beyond.
    spectrum->SetData({ 100, 200, 400 }, { -5 });
    // With a single level the two remaining frequencies are ignored, and the one band fills the
    // whole width.
    QCOMPARE(spectrum->BandEdges(50, 50), (QVector<float> { 50, 550 }));
    spectrum->SetData({ 100, 200, 400 }, { -5, -std::numeric_limits<float>::infinity(), 5 });
    // There is nothing to compare here: the render has to get through a band whose level is minus
    // infinity.
    plot.Replot(QPoint(), QString());
}

void TestPlot::tracesOnTheirAxes()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    ZynPlotTrace* trace = plot.AddTrace("curve", "");
    trace->SetData({ 100, 1000 }, { 10, 10 });
    QVector<float> x, left, right;
    plot.MapTraceToPixels(QString(), trace, trace->yData, x, left);
    QCOMPARE(left.first(), plot.TransformY(10));
    // Both conversions write into the same x vector, so it is emptied before the second one.
    x.clear();
    plot.MapTraceToPixels("ProcessorPhase", trace, trace->yData, x, right);
    QCOMPARE(right.first(), plot.GetAxis(PLOT_AXIS_RIGHT)->ValueToPixel(10));
    // The same value 10 lies a quarter of the range above the middle on the left axis, but only a
    // fortieth on the right one, so equal pixels would mean the trace name had no effect on the
    // choice of axis.
    QVERIFY(left.first() != right.first());

    // The same name replaces the trace: one trace, empty data, the new kind.
    trace = plot.AddTrace("curve", "RMSSpectrum_Max");
    QCOMPARE(plot.traces.size(), 1);
    QVERIFY(trace->xData.isEmpty() && trace->yData.isEmpty());
    QCOMPARE(trace->kind, QStringLiteral("RMSSpectrum_Max"));
    QCOMPARE(plot.GetTrace("curve"), trace);
    QVERIFY(!plot.GetTrace("none"));
    plot.ClearTraces();
    QVERIFY(plot.traces.isEmpty());
}

void TestPlot::processorReadout()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    plot.SetPlotType("ProcessorSetting");
    plot.channelSettingsHandles.insert(1, QPoint(100, 100));
    // An amplitude curve that crosses the cursor once and a phase curve that crosses it twice.
    plot.AddTrace("ProcessorAmplitude", "")->SetData({ 20, 200, 2000 }, { -10, 0, 10 });
    plot.AddTrace("ProcessorPhase", "ProcessorPhase")->SetData({ 20, 100, 1000, 2000 }, { 0, 100, 100, 0 });
    QStringList calls;
    plot.SetDrawRecorderForTesting(&calls);
    // 600 Hz lies between the amplitude points 200 and 2000 and between the phase points 100 and
    // 1000, so one segment of each curve meets the cursor.
    const int cx = int(plot.TransformX(600));
    plot.Replot(QPoint(cx, 0), "CHANNEL_SETTINGS", 1);
    QCOMPARE(startingWith(calls, "DrawCursorLine").size(), 1);
    QCOMPARE(startingWith(calls, "DrawLevelReadout").size(), 1);
    // The colour in the recorded text tells the curves apart: yellow marks the level, white the
    // phase.
    QCOMPARE(startingWith(calls, "DrawMarkerDot YELLOW").size(), 1);
    QCOMPARE(startingWith(calls, "DrawPhaseReadout").size(), 1);
    QCOMPARE(startingWith(calls, "DrawMarkerDot WHITE").size(), 1);

    // A level of minus infinity (a zero response) is no crossing.
    plot.GetTrace("ProcessorAmplitude")
        ->SetData({ 20, 200, 2000 }, { -std::numeric_limits<float>::infinity(), 0, 10 });
    // Four frequencies but one level leave no segment to cross, so the phase curve loses its dot.
    // The amplitude segment from 200 to 2000 Hz has finite ends and supplies the single dot
    // counted below.
    plot.GetTrace("ProcessorPhase")->SetData({ 20, 100, 1000, 2000 }, { 0 });
    calls.clear();
    plot.Replot(QPoint(cx, 0), "CHANNEL_SETTINGS", 1);
    QCOMPARE(startingWith(calls, "DrawMarkerDot").size(), 1);
}

void TestPlot::segmentIntersection_data()
{
    QTest::addColumn<QPoint>("p1");
    QTest::addColumn<QPoint>("p2");
    QTest::addColumn<QPoint>("p3");
    QTest::addColumn<QPoint>("p4");
    QTest::addColumn<bool>("crosses");
    QTest::addColumn<QPoint>("crossing");
    QTest::newRow("crossing") << QPoint(0, 0) << QPoint(10, 10) << QPoint(0, 10) << QPoint(10, 0) << true
                              << QPoint(5, 5);
    QTest::newRow("parallel") << QPoint(0, 0) << QPoint(10, 0) << QPoint(0, 5) << QPoint(10, 5) << false
                              << QPoint();
    // A crossing exactly on the end of a segment counts; one pixel further, as in the next row, it
    // does not.
    QTest::newRow("end touch") << QPoint(0, 0) << QPoint(10, 0) << QPoint(10, -5) << QPoint(10, 5) << true
                               << QPoint(10, 0);
    QTest::newRow("apart") << QPoint(0, 0) << QPoint(10, 0) << QPoint(11, -5) << QPoint(11, 5) << false
                           << QPoint();
    // At x = 2 the first segment has y = 2/3. The result is a whole pixel with the fraction cut
    // off, so 0 and not 1.
    QTest::newRow("truncated") << QPoint(0, 0) << QPoint(3, 1) << QPoint(2, -5) << QPoint(2, 5) << true
                               << QPoint(2, 0);
}

void TestPlot::segmentIntersection()
{
    QFETCH(QPoint, p1);
    QFETCH(QPoint, p2);
    QFETCH(QPoint, p3);
    QFETCH(QPoint, p4);
    QFETCH(bool, crosses);
    QFETCH(QPoint, crossing);
    QPoint found;
    // The crossing point is meaningful only when the function returns true, so the coordinates are
    // compared only in that case.
    QCOMPARE(ZynPlot::SegmentIntersection(p1, p2, p3, p4, found), crosses);
    if (crosses)
        QCOMPARE(found, crossing);
}

void TestPlot::imagesAndResize()
{
    ZynPlot plot;
    setUpProcessorAxes(plot);
    plot.AddTrace("curve", "")->SetData({ 100, 1000 }, { 0, 5 });
    QTemporaryDir dir;
    const QString file = dir.filePath("plot.png");
    const QRect kept = plot.GetWidgetRect();
    // Width and height 0 mean the current size of the plot; the scale of 2 turns 600 x 300 into
    // 1200 x 600.
    QVERIFY(plot.SaveImage(file, "PNG", 0, 0, 2.0f, -1));
    QCOMPARE(QImage(file).size(), QSize(1200, 600));
    // Rendering at another size must leave the widget rectangle as it was, because the handle and
    // axis conversions depend on it.
    QCOMPARE(plot.GetWidgetRect(), kept);
    QVERIFY(plot.SaveImage(file, "PNG", 101, 51, 1.5f, -1));
    // 101 x 1.5 = 151.5 and 51 x 1.5 = 76.5: both halves go up, to 152 and 77.
    QCOMPARE(QImage(file).size(), QSize(152, 77));
    // The folder does not exist, so the file cannot be written and the failure must reach the
    // caller.
    QVERIFY(!plot.SaveImage(dir.filePath("missing/plot.png"), "PNG", 0, 0, 1.0f, -1));

    plot.show();
    // Qt holds back the resize event of a hidden widget until it is shown, so the window has to be
    // visible before the size changes.
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    plot.resize(300, 200);
    // The resize may arrive through the event loop, hence the repeated check instead of a single
    // comparison.
    QTRY_COMPARE(plot.GetWidgetRect(), QRect(0, 0, 300, 200));
    // On a high density screen the pixmap has more pixels than the widget. Dividing by the ratio
    // gives the logical size.
    QCOMPARE(plot.GetPixmap().size() / plot.GetPixmap().devicePixelRatio(), QSize(300, 200));
}

void TestPlot::viewerReadoutOnEmptyCurves()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CreateProject(QString());
    ZynProject* project = manager->GetActiveProject();
    QVERIFY(project);
    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    auto* trace = new ZynMeasurementTrace;
    trace->SetTraceName("Stored");
    // 512 frequencies, all right under the cursor at 1000 Hz, but no levels: a readout that
    // trusted the length of x would read past the empty y.
    trace->ResultAmplitude().SetX(QVector<float>(512, 1000.0f));
    QVERIFY(data->GetSettings()->SetTrace("Stored", trace));
    ZynConfiguredTrace& row = data->ConfiguredTrace(0);
    row.SetTraceName("Stored");
    row.SetFrequencyVisible(true);

    // The plots differ only in their object name, so each name has to cope with the missing levels
    // by itself.
    for (const char* name : { "Processor Amplitude", "IFFT", "Room + Processor Amplitude" }) {
        ZynPlot plot;
        setUpProcessorAxes(plot);
        plot.setObjectName(name);
        QStringList calls;
        plot.SetDrawRecorderForTesting(&calls);
        plot.Replot(QPoint(int(plot.TransformX(1000)), 0), "MeasurementViewer", 1);
        QVERIFY2(calls.isEmpty(), qPrintable(calls.join(", ")));
    }
    // A curve that crosses the cursor is read out.
    QVector<float> x, y;
    // The frequencies rise logarithmically from 20 to 20000 Hz, and the levels form a sawtooth
    // from -20 to 19 that restarts every 40 points. 1000 Hz falls between points 289 and 290, on a
    // rising stretch around -11, well inside the left axis.
    for (int i = 0; i < 512; ++i) {
        x << 20.0f * std::pow(1000.0f, i / 511.0f);
        y << float(i % 40) - 20.0f;
    }
    // The curve is filled through the pointer handed to SetTrace earlier, so the test counts on
    // the settings holding this very object.
    trace->ResultAmplitude().SetX(x);
    trace->ResultAmplitude().SetY(y);
    ZynPlot plot;
    setUpProcessorAxes(plot);
    plot.setObjectName("Result Amplitude");
    QStringList calls;
    plot.SetDrawRecorderForTesting(&calls);
    plot.Replot(QPoint(int(plot.TransformX(1000)), 0), "MeasurementViewer", 1);
    QVERIFY(!startingWith(calls, "DrawMarkerDot YELLOW").isEmpty());
    // Nothing while the viewer pans.
    data->SetPan(true);
    calls.clear();
    plot.Replot(QPoint(int(plot.TransformX(1000)), 0), "MeasurementViewer", 1);
    QVERIFY(calls.isEmpty());
    // The project manager is one shared instance. Closing the projects keeps this one from
    // reaching later tests.
    manager->CloseAllProjects(false);
}

// More tick labels than the axis has room for: on the screen and in an
// export every other label stays, none covers another or the axis title.
void TestPlot::denseTicksDoNotRunTogether()
{
    ZynPlot plot;
    plot.resize(220, 160);
    plot.SetWidgetRect(QRect(0, 0, 220, 160));
    ZynPlotAxis* bottom = plot.GetAxis(PLOT_AXIS_BOTTOM);
    ZynPlotAxis* left = plot.GetAxis(PLOT_AXIS_LEFT);
    bottom->SetRange(0, 10000);
    left->SetRange(-180, 180);
    QVector<float> values;
    QList<QString> labels;
    // 21 labels from 0 to 10000 for a plot area about 120 pixels wide, which leaves some 6 pixels
    // for each.
    for (int k = 0; k <= 20; ++k) {
        values << float(500 * k);
        labels << QString::number(500 * k);
    }
    // Automatic ticks must be off first, since labels set while they are on are ignored.
    bottom->SetAutoTicks(false);
    bottom->SetTickValues(values);
    bottom->SetTickLabels(labels);
    bottom->SetTitle("Frequency (Hz)");
    left->SetTitle("Phase(deg)");
    for (ZynPlotAxis* axis : { bottom, left })
        axis->SetVisible(true);

    // Reads the texts placed by the latest render, so it must be called right after one. The
    // QVERIFY macros return from the lambda only: a failure on the screen does not stop the export
    // check, but the test is still marked as failed.
    auto check = [&](const char* where) {
        const QVector<ZynPlot::AxisText> texts = plot.GetAxisTexts();
        int bottomLabels = 0;
        for (int i = 0; i < texts.size(); ++i) {
            // Texts are matched by their wording and not by axis, so a label of the left axis that
            // reads the same is counted too.
            bottomLabels += labels.contains(texts[i].text) ? 1 : 0;
            // Starting at i + 1 compares each pair once and no text with itself.
            for (int j = i + 1; j < texts.size(); ++j)
                QVERIFY2(!texts[i].rect.intersects(texts[j].rect),
                    qPrintable(QString("%1: \"%2\" covers \"%3\"").arg(where, texts[i].text, texts[j].text)));
        }
        // Fewer than all 21 proves that labels were dropped, more than two that the axis did not
        // lose nearly all of them.
        QVERIFY2(bottomLabels > 2 && bottomLabels < labels.size(), where);
        QVERIFY(std::any_of(
            texts.begin(), texts.end(), [](const ZynPlot::AxisText& t) { return t.text == "0"; }));
    };
    plot.Replot(QPoint(), QString());
    check("screen");
    QImage page(440, 320, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    plot.PaintForExport(QRect(0, 0, 220, 160), &painter, QPoint(0, 0), "Phase", false);
    painter.end();
    check("export");
}

// Supplies main with the application object that widgets need. The class is defined in this source
// file, so its generated meta-object code has to be included below it.
QTEST_MAIN(TestPlot)
#include "tst_plot.moc"
