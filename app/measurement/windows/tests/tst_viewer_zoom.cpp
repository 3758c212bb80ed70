// Mouse zoom and pan of the measurement viewer's plots, the Zoom, Pan and
// Link Views switches, linked ranges and the maximised plot cell.
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynFrequencySnap.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "ui_ZynMeasurementViewer.h"

#include "measurement/windows/tests/MeasurementViewerFixture.h"

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

namespace {

// A copied pair of axis limits. Tests keep one from before a call and compare it with the axis
// afterwards, which the live ZynPlotAxis could not offer because its fields change in place.
struct Range
{
    float minimum;
    float maximum;
};

Range rangeOf(const ZynPlotAxis* axis)
{
    return { axis->minimum, axis->maximum };
}

// qFuzzyCompare measures the difference relative to its operands, so a limit of 0 would match only
// an exact 0. Adding 1 to both sides gives limits around 0 a usable tolerance. A limit of -1 is
// shifted to 0 in turn and has to match exactly.
bool operator==(const Range& a, const Range& b)
{
    return qFuzzyCompare(1.0f + a.minimum, 1.0f + b.minimum)
        && qFuzzyCompare(1.0f + a.maximum, 1.0f + b.maximum);
}

// QCOMPARE finds this by argument-dependent lookup, as it does the operator above, so both must
// stay in the namespace of Range. It makes a failed comparison print both ranges. The returned
// array is on the heap and QCOMPARE frees it.
char* toString(const Range& range)
{
    return QTest::toString(QStringLiteral("%1 .. %2").arg(double(range.minimum)).arg(double(range.maximum)));
}

// Expected tick positions from start to end, both included. The step must be positive or the loop
// does not end.
QVector<float> steps(float start, float end, float step)
{
    QVector<float> values;
    // Repeated addition of a float step can land slightly past the end. The 1e-4 margin keeps that
    // last tick, so 61.2 to 62.2 by 0.1 gives eleven values and not ten.
    for (float v = start; v <= end + 1e-4f; v += step)
        values << v;
    return values;
}

// The check macros return from this helper only. A mismatch marks the running test as failed, yet
// the caller carries on with its next line.
void compareTicks(const QVector<float>& actual, const QVector<float>& expected)
{
    // Sizes come first because the loop indexes both vectors by the length of the first.
    QCOMPARE(actual.size(), expected.size());
    // Ticks may differ by up to 0.001, enough for float rounding at the finest spacing used here,
    // 0.1. The message is the index of the tick that is off.
    for (int i = 0; i < actual.size(); ++i)
        QVERIFY2(std::fabs(actual[i] - expected[i]) < 1e-3f, qPrintable(QString::number(i)));
}

} // namespace

// Drives the viewer at two levels. ApplyXRangeChange and ApplyYRangeChange exercise the range
// rules on one plot, while the Set...AxisRangeChanged slots also store the result in the settings
// and pass it on to linked plots. The viewer, its form, the settings and the project come from the
// fixture. Qt Test runs each private slot between init() and cleanup(), so no test may rely on
// what another left behind.
class TestViewerZoom : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void impulseTimeAxis();
    void amplitudeWheel();
    void amplitudeDrag();
    void phaseAndImpulseLevels();
    void headroomDropsTheFirstVerticalChange();
    void withoutRecord();

    void switches();
    void wheelOverThePlot();
    void linkedYRanges_data();
    void linkedYRanges();
    void impulseSourceMovesTheResultPlotAboveItsFoot();
    void linkedImpulseLevels();
    void rightAxisFollowsTheLeft();
    void unlinkedDropsTheFirstRequest();
    void linkedXRangesByClass();

    void maximise();
    void restoreMaximised();
    void pressedButtonRebuildsItsMenuFirst();

private:
    // Content, vertical span and amplitude window of one frequency plot.
    void setUp(ZynPlot* plot, QComboBox* combo, const QString& content, int span, int bottom, int top);
};

// Also runs before every data row, so each row of linkedYRanges starts with a new project and
// viewer. If the project cannot be made, QVERIFY returns before a viewer is opened and Qt Test
// skips the test body.
void TestViewerZoom::init()
{
    QVERIFY(NewViewerProject(QStringLiteral("Zoom")));
    OpenViewer();
    m_viewer->RefreshGraphs();
}

// Runs as well when a check has ended the test early, so tests need no closing code of their own.
void TestViewerZoom::cleanup()
{
    CloseViewer();
}

// Brings a plot into a known vertical state: the span is the tallest range it may show, bottom and
// top are its amplitude window. With a null combo the content stays as it is, and the content
// argument then only selects which pair of window values is written, so it has to agree with what
// the plot already shows.
void TestViewerZoom::setUp(
    ZynPlot* plot, QComboBox* combo, const QString& content, int span, int bottom, int top)
{
    // The content is switched before the axis values are written, so nothing triggered by the
    // switch can replace them.
    if (combo)
        combo->setCurrentText(content);
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    left->SetVerticalRange(span);
    left->SetVerticalResolution(10);
    // Result Amplitude has window values of its own. Room, processor and combined contents all go
    // through the room pair.
    if (content == QLatin1String("Result Amplitude")) {
        plot->SetResultMinVal(bottom);
        plot->SetResultMaxVal(top);
    } else {
        plot->SetRoomMinVal(bottom);
        plot->SetRoomMaxVal(top);
    }
}

// Mouse rules of one plot ---------------------------------------------------------------

void TestViewerZoom::impulseTimeAxis()
{
    ZynPlot* plot = m_form->widgetImpulse;
    // The calls below pass the content as a string, so the plot must really be showing it.
    QCOMPARE(m_form->comboBoxImpulse->currentText(), QString("IFFT"));
    // This time sets the window the axis may cover, here -280 to 280.
    m_settings->SetIfftTime("280 ms");
    ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);

    // Inside the window: the request.
    m_viewer->ApplyXRangeChange(-50.f, 50.f, plot, "IFFT", MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(bottom), (Range { -50.f, 50.f }));
    QVERIFY(bottom->GetAutoTimeWindow());

    // A millisecond or less: the fixed window with eleven ticks.
    m_viewer->ApplyXRangeChange(-0.3f, 0.4f, plot, "IFFT", MOUSE_EVENT_WHEEL);
    // The request is 0.7 wide, so it is replaced by a window fixed around zero; its own middle,
    // 0.05, is not used.
    QCOMPARE(rangeOf(bottom), (Range { -0.5f, 0.5f }));
    QVERIFY(!bottom->GetAutoTimeWindow());
    QVERIFY(!bottom->autoTicks);
    QCOMPARE(bottom->GetTickLabels(),
        QList<QString>({ "-0.5", "-0.4", "-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3", "0.4", "0.5" }));
    // Float comparison is relative, so the middle tick must be exactly 0. A remainder from adding
    // up tenths would fail here.
    QCOMPARE(bottom->tickValues[5], 0.0f);

    // Again: nothing changes.
    m_viewer->ApplyXRangeChange(-0.1f, 0.2f, plot, "IFFT", MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(bottom), (Range { -0.5f, 0.5f }));

    // Wider again: the window rule; a request past the window shows all of it.
    m_viewer->ApplyXRangeChange(-2.f, 300.f, plot, "IFFT", MOUSE_EVENT_WHEEL);
    // Only the upper end, 300, lies past 280, but both ends are replaced. The result is not a
    // request clipped to -2 .. 280.
    QCOMPARE(rangeOf(bottom), (Range { -280.f, 280.f }));
    QVERIFY(bottom->GetAutoTimeWindow());
    QVERIFY(bottom->autoTicks);
}

// The plot has a window of 30 to 90 and a span of 60. Each request is judged by its height and by
// its place in that window, and the requests build on one another, since the fine window remembers
// that it is already in use.
void TestViewerZoom::amplitudeWheel()
{
    ZynPlot* plot = m_form->widgetResult;
    setUp(plot, nullptr, "Result Amplitude", 60, 30, 90);
    // The range rule is called directly here, so the test supplies the span of the source plot
    // itself, equal to the plot's own.
    m_viewer->SetSourceYSpan(60);
    const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);

    // Inside the window and narrower than the span.
    m_viewer->ApplyYRangeChange(50.f, 80.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    QCOMPARE(rangeOf(left), (Range { 50.f, 80.f }));
    compareTicks(left->tickValues, { 50.f, 60.f, 70.f, 80.f });
    QCOMPARE(left->GetTickLabels(), QList<QString>({ "50", "60", "70", "80" }));

    // Below the window: slides to its top.
    m_viewer->ApplyYRangeChange(20.f, 70.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    // The request is 50 high and starts at 20, below the foot of 30. Its height is kept and its
    // top is put at 90, giving 40 .. 90 and not 30 .. 80.
    QCOMPARE(rangeOf(left), (Range { 40.f, 90.f }));
    compareTicks(left->tickValues, steps(40.f, 90.f, 10.f));

    // A decibel or less: the fine window of one unit.
    m_viewer->ApplyYRangeChange(61.24f, 62.04f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    // The lower end is kept and the upper one becomes lower plus 1, so 61.24 .. 62.04 turns into
    // 61.24 .. 62.24.
    QCOMPARE(rangeOf(left), (Range { 61.24f, 62.24f }));
    // Ticks sit on whole tenths, so the first, 61.2, lies just under the lower limit of 61.24.
    compareTicks(left->tickValues, steps(61.2f, 62.2f, 0.1f));
    QCOMPARE(left->GetTickLabels().first(), QString("61.2"));
    QCOMPARE(left->GetTickLabels().last(), QString("62.2"));
    QVERIFY(!plot->yCoarseTicks);

    // A second small zoom changes nothing; a wider one is coarse again.
    m_viewer->ApplyYRangeChange(61.5f, 62.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    // The request is half a unit high and the fine window is already active, so even its new
    // position is ignored.
    QCOMPARE(rangeOf(left), (Range { 61.24f, 62.24f }));
    m_viewer->ApplyYRangeChange(50.f, 70.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    QCOMPARE(rangeOf(left), (Range { 50.f, 70.f }));
    QVERIFY(plot->yCoarseTicks);

    // Taller than the span: the chosen scale.
    m_viewer->ApplyYRangeChange(0.f, 95.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    // At 95 high the request exceeds the span of 60, and the whole window of 30 to 90 is shown.
    QCOMPARE(rangeOf(left), (Range { 30.f, 90.f }));
}

// A drag treats ticks and limits differently from the wheel: it extends the existing grid where it
// can, and at the edge of the window it refuses the request where the wheel would slide it.
void TestViewerZoom::amplitudeDrag()
{
    ZynPlot* plot = m_form->widgetResult;
    setUp(plot, nullptr, "Result Amplitude", 60, 30, 90);
    m_viewer->SetSourceYSpan(60);
    const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    // A wheel change first gives the drag a known start: 50 .. 80 with ticks at 50, 60, 70 and 80.
    m_viewer->ApplyYRangeChange(50.f, 80.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);

    // Down by more than a step: the grid is rebuilt below.
    m_viewer->ApplyYRangeChange(35.f, 65.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_PAN, true);
    QCOMPARE(rangeOf(left), (Range { 35.f, 65.f }));
    // The lower end moved by 15, more than the tick step of 10, so the old ticks are dropped and
    // the new grid starts at the first multiple of ten inside the range.
    compareTicks(left->tickValues, { 40.f, 50.f, 60.f });
    // Up: ticks appended above.
    m_viewer->ApplyYRangeChange(45.f, 85.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_PAN, true);
    // Only 70 and 80 are added. The tick at 40 stays in the list although the axis now begins at
    // 45.
    compareTicks(left->tickValues, { 40.f, 50.f, 60.f, 70.f, 80.f });

    // Reaching the window's foot stops the drag until a change inside it.
    m_viewer->ApplyYRangeChange(25.f, 55.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_PAN, true);
    // 25 lies below the foot of 30, so the request is dropped as a whole and the previous limits
    // stay.
    QCOMPARE(rangeOf(left), (Range { 45.f, 85.f }));
    QVERIFY(!plot->yDragArmed);
    m_viewer->ApplyYRangeChange(25.f, 55.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_PAN, true);
    QCOMPARE(rangeOf(left), (Range { 45.f, 85.f }));
    // 36 .. 66 fits the window of 30 to 90 again. It is applied at once and arms the drag anew,
    // with no extra request needed in between.
    m_viewer->ApplyYRangeChange(36.f, 66.f, plot, "Result Amplitude", 0, 0, MOUSE_EVENT_PAN, true);
    QCOMPARE(rangeOf(left), (Range { 36.f, 66.f }));
    QVERIFY(plot->yDragArmed);
}

void TestViewerZoom::phaseAndImpulseLevels()
{
    ZynPlot* phase = m_form->widgetPhase;
    const ZynPlotAxis* left = phase->GetAxis(PLOT_AXIS_LEFT);
    m_viewer->ApplyYRangeChange(-250.f, 250.f, phase, "Result Phase", 0, 0, MOUSE_EVENT_WHEEL, true);
    // The phase axis reaches 200 degrees either way, so a request past both ends shows that full
    // scale.
    QCOMPARE(rangeOf(left), (Range { -200.f, 200.f }));
    m_viewer->ApplyYRangeChange(-90.f, 90.f, phase, "Result Phase", 0, 0, MOUSE_EVENT_WHEEL, true);
    QCOMPARE(rangeOf(left), (Range { -90.f, 90.f }));
    QVERIFY(left->autoTicks);

    // Equal rounded ends: neither a change nor a redraw.
    const int renders = phase->GetRenderCount();
    // Both ends become 10.0 at one decimal, which would leave a range without height. It is
    // discarded before the rule for a degree or less could widen it to the fine window.
    m_viewer->ApplyYRangeChange(10.01f, 10.04f, phase, "Result Phase", 0, 0, MOUSE_EVENT_WHEEL, true);
    QCOMPARE(rangeOf(left), (Range { -90.f, 90.f }));
    QCOMPARE(phase->GetRenderCount(), renders);

    // A degree: the fine window.
    m_viewer->ApplyYRangeChange(10.f, 10.6f, phase, "Result Phase", 0, 0, MOUSE_EVENT_WHEEL, true);
    QCOMPARE(rangeOf(left), (Range { 10.f, 11.f }));
    QCOMPARE(left->tickValues.size(), 11);

    ZynPlot* impulse = m_form->widgetImpulse;
    m_viewer->ApplyYRangeChange(-5.f, 30.f, impulse, "IFFT", 0, 0, MOUSE_EVENT_WHEEL, true);
    // The impulse level axis keeps its full scale of -1 to 1 whatever part is asked for;
    // linkedImpulseLevels shows the same for a request inside it.
    QCOMPARE(rangeOf(impulse->GetAxis(PLOT_AXIS_LEFT)), (Range { -1.f, 1.f }));
}

// The first vertical request to the headroom plot leaves the axis alone, and the same request sent
// again is applied. A test that wants a vertical change there has to allow for this.
void TestViewerZoom::headroomDropsTheFirstVerticalChange()
{
    ZynPlot* plot = m_form->widgetHeadRoom;
    ZynHeadroomSettings* headroom = m_project->GetMeasurementViewerData()->GetHeadroom();
    m_viewer->DisplayHeadroomSpectra();
    plot->SetHeadroomMinVal(0);
    plot->SetHeadroomMaxVal(90);
    const Range before = rangeOf(plot->GetAxis(PLOT_AXIS_LEFT));
    m_viewer->SetHeadroomAxisRangeChanged(PLOT_AXIS_LEFT, 40.f, 80.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(plot->GetAxis(PLOT_AXIS_LEFT)), before);
    m_viewer->SetHeadroomAxisRangeChanged(PLOT_AXIS_LEFT, 40.f, 80.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(plot->GetAxis(PLOT_AXIS_LEFT)), (Range { 40.f, 80.f }));
    // Limits are stored as text without trailing zeros, so 40.f is compared with "40". The ticks
    // are stored as numbers.
    QCOMPARE(headroom->GetHeadRoomYAxisMin(), QString("40"));
    QCOMPARE(headroom->GetHeadRoomYAxisMax(), QString("80"));
    QCOMPARE(headroom->GetHeadRoomYAxisTicks(), plot->GetAxis(PLOT_AXIS_LEFT)->tickValues);

    // Frequencies snap in the stored range.
    headroom->SetHeadRoomXAxisRange("Full Range");
    m_viewer->SetHeadroomAxisRangeChanged(PLOT_AXIS_BOTTOM, 300.f, 450.f, MOUSE_EVENT_WHEEL);
    // Both ends move outwards to the nearest snap frequencies, 300 down to 250 and 450 up to 500.
    // Unlike the vertical axis, this one takes its first request.
    QCOMPARE(rangeOf(plot->GetAxis(PLOT_AXIS_BOTTOM)), (Range { 250.f, 500.f }));
    QVERIFY(headroom->GetHeadRoomXAxisChanged());
    QCOMPARE(headroom->GetHeadRoomXAxisMin(), QString("250"));
}

void TestViewerZoom::withoutRecord()
{
    ZynPlot* plot = m_form->widgetResult;
    const Range before = rangeOf(plot->GetAxis(PLOT_AXIS_BOTTOM));
    // From here the viewer has no record to read its range settings from, so a horizontal request
    // must leave the axis untouched.
    m_viewer->SetMeasurementViewerData(nullptr);
    m_viewer->ApplyXRangeChange(300.f, 450.f, plot, "Result Amplitude", MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(plot->GetAxis(PLOT_AXIS_BOTTOM)), before);
    // The slots apply a vertical change but store nothing.
    m_viewer->SetYRangeArmed(true);
    // Without arming, the first vertical request would be dropped and the slot would never get as
    // far as a change.
    m_viewer->SetResultAxisRangeChanged(PLOT_AXIS_LEFT, 10.f, 20.f, MOUSE_EVENT_WHEEL);
    m_viewer->SetHeadroomAxisRangeChanged(PLOT_AXIS_LEFT, 10.f, 20.f, MOUSE_EVENT_WHEEL);
    QVERIFY(m_settings->GetResultYAxisMin().isEmpty());
}

// Switches and links --------------------------------------------------------------------

void TestViewerZoom::switches()
{
    ZynMeasurementViewerData* data = m_project->GetMeasurementViewerData();
    const QList<ZynPlot*> plots = { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase,
        m_form->widgetImpulse, m_form->widgetHeadRoom };
    // Linking needs zoom or pan, so the box stays disabled until one of them is on. click() on a
    // disabled box does nothing, which is why every test here that links views clicks zoom first.
    QVERIFY(!m_form->checkBoxLinkScroll->isEnabled());

    m_form->checkBoxDynamicZoom->click();
    QVERIFY(data->GetZoom());
    QVERIFY(m_form->checkBoxLinkScroll->isEnabled());
    for (const ZynPlot* plot : plots)
        QVERIFY(plot->zoomEnabled && !plot->panEnabled);
    m_form->checkBoxDynamicScroll->click();
    QVERIFY(data->GetPan());
    for (const ZynPlot* plot : plots)
        QVERIFY(plot->panEnabled);
    m_form->checkBoxLinkScroll->click();
    // Two states are involved: IsLinkViews() is what applies now, GetLinkAll() is the choice kept
    // in the project data. They agree here and part once both mouse switches are off.
    QVERIFY(m_viewer->IsLinkViews() && data->GetLinkAll());

    // One switch left on keeps Link Views.
    m_form->checkBoxDynamicZoom->click();
    QVERIFY(m_form->checkBoxLinkScroll->isChecked() && m_viewer->IsLinkViews());
    for (const ZynPlot* plot : plots)
        QVERIFY(!plot->zoomEnabled);
    // Both off: Link Views off and disabled; the stored choice stays.
    m_form->checkBoxDynamicScroll->click();
    QVERIFY(!m_form->checkBoxLinkScroll->isChecked() && !m_form->checkBoxLinkScroll->isEnabled());
    QVERIFY(!m_viewer->IsLinkViews());
    QVERIFY(data->GetLinkAll());
    QVERIFY(!data->GetZoom() && !data->GetPan());
    // Zoom on again: enabled but not checked.
    m_form->checkBoxDynamicZoom->click();
    QVERIFY(m_form->checkBoxLinkScroll->isEnabled() && !m_form->checkBoxLinkScroll->isChecked());
}

// Follows a real wheel event the whole way: the plot turns it into a rangeChanged request, the
// viewer snaps that request, and the axis and the settings take the snapped limits.
void TestViewerZoom::wheelOverThePlot()
{
    // The window is sized and shown so that the plot has its real geometry; the wheel position is
    // taken from its width and height.
    m_viewer->resize(1400, 900);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QCOMPARE(m_settings->GetResultXAxisRange(), QString("Full Range"));
    m_form->checkBoxDynamicZoom->click();
    ZynPlot* plot = m_form->widgetResult;
    QSignalSpy spy(plot, &ZynPlot::rangeChanged);
    const QPointF centre(plot->width() / 2.0, plot->height() / 2.0);
    // An angle delta of 120 is one notch of an ordinary wheel, turned forwards.
    QWheelEvent wheel(centre, plot->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously, so the spy already holds every request when it returns.
    QApplication::sendEvent(plot, &wheel);
    QList<QVariant> request;
    // One wheel step may ask for changes on several axes. Only the request for the bottom axis is
    // kept, the last one if there are more.
    for (const QList<QVariant>& emitted : qAsConst(spy)) {
        if (emitted[0].value<PlotAxes>() == PLOT_AXIS_BOTTOM)
            request = emitted;
    }
    QVERIFY(!request.isEmpty());
    // The requested limits depend on the geometry of the plot, so the expected range is worked out
    // from the emitted request and not written as constants.
    const ZynFrequencySnap snap
        = SnapFrequencyRange("Full Range", request[1].toFloat(), request[2].toFloat(), 0, true);
    QVERIFY(snap.apply);
    QCOMPARE(rangeOf(plot->GetAxis(PLOT_AXIS_BOTTOM)), (Range { snap.minimum, snap.maximum }));
    QVERIFY(m_settings->GetResultXAxisChanged());
    QCOMPARE(m_settings->GetResultXAxisMin(), QString::number(double(snap.minimum), 'g', 6));
}

void TestViewerZoom::linkedYRanges_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    // Span and window of the source, then of the target.
    QTest::addColumn<QVector<int>>("sourceAxis");
    QTest::addColumn<QVector<int>>("targetAxis");
    QTest::addColumn<float>("lower");
    QTest::addColumn<float>("upper");
    QTest::addColumn<float>("targetLower");
    QTest::addColumn<float>("targetUpper");
    QTest::addColumn<QVector<float>>("targetTicks");

    const QVector<int> room90 = { 90, 0, 90 };
    // Room levels and processor gains have different zeros, so only the height passes over: 40
    // high becomes 20 either side of 0.
    QTest::newRow("room 40 dB to processor")
        << "Room Amplitude"
        << "Processor Amplitude" << room90 << room90 << 40.f << 80.f << -20.f << 20.f << QVector<float>();
    // 0.6 high falls under the rule for a decibel or less, so the target gets its fine window
    // around 0.
    QTest::newRow("room 0.6 dB to processor")
        << "Room Amplitude"
        << "Processor Amplitude" << room90 << room90 << 40.f << 40.6f << -0.5f << 0.5f << QVector<float>();
    // 96 high is more than the target's span of 91, so it shows its full scale of -45 .. 45 and
    // not 48 either side.
    QTest::newRow("room taller than the target")
        << "Room Amplitude"
        << "Processor Amplitude" << QVector<int> { 100, 0, 100 } << QVector<int> { 91, 0, 90 } << 2.f << 98.f
        << -45.f << 45.f << QVector<float>();
    // Again too tall, 100 against a span of 90, but a room axis falls back to its own window, 20
    // .. 110.
    QTest::newRow("result 100 dB to room")
        << "Result Amplitude"
        << "Room Amplitude" << QVector<int> { 100, 0, 100 } << QVector<int> { 90, 20, 110 } << 0.f << 100.f
        << 20.f << 110.f << QVector<float>();
    // With the same content on both sides the limits are copied as they are, off-centre included.
    QTest::newRow("processor to processor")
        << "Processor Amplitude"
        << "Processor Amplitude" << room90 << room90 << -20.f << 30.f << -20.f << 30.f << QVector<float>();
    // The opposite direction: the height of 20 is kept and placed on the foot of the result
    // window, 0, giving 0 .. 20.
    QTest::newRow("processor to result")
        << "Processor Amplitude"
        << "Result Amplitude" << QVector<int> { 60, 0, 90 } << QVector<int> { 90, 0, 100 } << -10.f << 10.f
        << 0.f << 20.f << QVector<float> { 0.f, 10.f, 20.f };
}

void TestViewerZoom::linkedYRanges()
{
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(QVector<int>, sourceAxis);
    QFETCH(QVector<int>, targetAxis);
    QFETCH(float, lower);
    QFETCH(float, upper);
    QFETCH(float, targetLower);
    QFETCH(float, targetUpper);
    QFETCH(QVector<float>, targetTicks);

    // Zoom has to be clicked first, since the link box is disabled until then.
    m_form->checkBoxDynamicZoom->click();
    m_form->checkBoxLinkScroll->click();
    ZynPlot* sourcePlot = m_form->widgetResult;
    ZynPlot* targetPlot = m_form->widgetRoomProcessor;
    setUp(sourcePlot, m_form->comboBoxResult, source, sourceAxis[0], sourceAxis[1], sourceAxis[2]);
    setUp(targetPlot, m_form->comboBoxRoomProcessor, target, targetAxis[0], targetAxis[1], targetAxis[2]);
    // Taken after both contents are set, so that only the linked request can make a difference.
    const Range impulse = rangeOf(m_form->widgetImpulse->GetAxis(PLOT_AXIS_LEFT));
    const Range phase = rangeOf(m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT));

    // Sent once only. With linked views the first request already counts, unlike in
    // unlinkedDropsTheFirstRequest, and the armed flag is set afterwards.
    m_viewer->SetResultAxisRangeChanged(PLOT_AXIS_LEFT, lower, upper, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(targetPlot->GetAxis(PLOT_AXIS_LEFT)), (Range { targetLower, targetUpper }));
    if (!targetTicks.isEmpty()) {
        QVERIFY(targetPlot->yCoarseTicks);
        compareTicks(targetPlot->GetAxis(PLOT_AXIS_LEFT)->tickValues, targetTicks);
    }
    // Plots of other classes keep their ranges.
    QCOMPARE(rangeOf(m_form->widgetImpulse->GetAxis(PLOT_AXIS_LEFT)), impulse);
    QCOMPARE(rangeOf(m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT)), phase);
    QVERIFY(m_viewer->IsYRangeArmed());
}

void TestViewerZoom::impulseSourceMovesTheResultPlotAboveItsFoot()
{
    m_form->checkBoxDynamicZoom->click();
    m_form->checkBoxLinkScroll->click();
    ZynPlot* source = m_form->widgetImpulse;
    ZynPlot* result = m_form->widgetResult;
    // The impulse plot shows an amplitude here, which puts it in the same class as the result
    // plot. Its window starts at -20, so it can go below the foot of the result window.
    setUp(source, m_form->comboBoxImpulse, "Room Amplitude", 90, -20, 70);
    setUp(result, m_form->comboBoxResult, "Result Amplitude", 90, 0, 90);
    const ZynPlotAxis* left = result->GetAxis(PLOT_AXIS_LEFT);
    const Range before = rangeOf(left);

    // At or below the result window's foot (90 - 90): kept, but redrawn.
    const int renders = result->GetRenderCount();
    // The source accepts -10 because its own foot is -20. The result plot has its foot at 0 and
    // keeps its limits.
    m_viewer->SetImpulseAxisRangeChanged(PLOT_AXIS_LEFT, -10.f, 30.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(source->GetAxis(PLOT_AXIS_LEFT)), (Range { -10.f, 30.f }));
    QCOMPARE(rangeOf(left), before);
    QVERIFY(result->GetRenderCount() > renders);
    // Above it: the result plot follows.
    m_viewer->SetImpulseAxisRangeChanged(PLOT_AXIS_LEFT, 10.f, 50.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(left), (Range { 10.f, 50.f }));
}

// The link goes by content and not by widget: once the phase plot shows IFFT it follows the
// impulse plot, while the amplitude plot stays put.
void TestViewerZoom::linkedImpulseLevels()
{
    m_form->checkBoxDynamicZoom->click();
    m_form->checkBoxLinkScroll->click();
    m_form->comboBoxPhase->setCurrentText("IFFT");
    QCOMPARE(m_form->comboBoxImpulse->currentText(), QString("IFFT"));
    const Range result = rangeOf(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT));
    m_viewer->SetImpulseAxisRangeChanged(PLOT_AXIS_LEFT, -0.4f, 0.3f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(m_form->widgetImpulse->GetAxis(PLOT_AXIS_LEFT)), (Range { -1.f, 1.f }));
    QCOMPARE(rangeOf(m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT)), (Range { -1.f, 1.f }));
    QCOMPARE(rangeOf(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)), result);
}

void TestViewerZoom::rightAxisFollowsTheLeft()
{
    ZynPlot* plot = m_form->widgetRoomProcessor;
    QCOMPARE(m_form->comboBoxRoomProcessor->currentText(), QString("Room + Processor Amplitude"));
    setUp(plot, nullptr, "Room + Processor Amplitude", 90, 0, 90);
    ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
    right->SetVisible(true);
    right->SetTitleVisible(true);
    // The right axis counts as labelled only in this state, and the stored values checked at the
    // end depend on it.
    QVERIFY(right->HasOwnLabels());
    m_viewer->SetSourceYSpan(90);

    // Wheel inside the window: the right axis is centred on the span; its
    // grid runs up to the left axis's top (the axis draws those in its range).
    m_viewer->ApplyYRangeChange(
        30.f, 70.f, plot, "Room + Processor Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    // The left range is 40 high, so the right axis shows 20 either side of 0, wherever the left
    // range lies.
    QCOMPARE(rangeOf(right), (Range { -20.f, 20.f }));
    compareTicks(right->tickValues, steps(-20.f, 70.f, 10.f));
    // A drag moves it with the left axis.
    m_viewer->ApplyYRangeChange(40.f, 80.f, plot, "Room + Processor Amplitude", 0, 0, MOUSE_EVENT_PAN, true);
    QCOMPARE(rangeOf(plot->GetAxis(PLOT_AXIS_LEFT)), (Range { 40.f, 80.f }));
    // A drag offsets the left limits by half the span, 90 / 2 = 45: 40 - 45 = -5 and 80 - 45 = 35.
    // It does not add the movement of 10 to the previous right limits, which would give -10 .. 30.
    QCOMPARE(rangeOf(right), (Range { -5.f, 35.f }));
    // The fine window: -0.5 to 0.5 on the right.
    m_viewer->ApplyYRangeChange(
        50.f, 50.5f, plot, "Room + Processor Amplitude", 0, 0, MOUSE_EVENT_WHEEL, true);
    QCOMPARE(rangeOf(right), (Range { -0.5f, 0.5f }));
    QCOMPARE(right->GetTickLabels().size(), 11);
    QCOMPARE(right->GetTickLabels()[5], QString("0"));

    // The stored state includes the labelled right axis.
    m_viewer->SetYRangeArmed(true);
    m_viewer->SetRoomProcessorAxisRangeChanged(PLOT_AXIS_LEFT, 30.f, 70.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(m_settings->GetRoomProcessorY2AxisMin(), QString("-20"));
    QCOMPARE(m_settings->GetRoomProcessorY2AxisMax(), QString("20"));
    QCOMPARE(m_settings->GetRoomProcessorY2AxisTicks(), right->tickValues);
}

// While views are not linked, the first vertical request only arms the viewer and the next one is
// applied.
void TestViewerZoom::unlinkedDropsTheFirstRequest()
{
    ZynPlot* plot = m_form->widgetResult;
    setUp(plot, nullptr, "Result Amplitude", 90, 0, 90);
    const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    const Range before = rangeOf(left);
    QVERIFY(!m_viewer->IsYRangeArmed());
    m_viewer->SetResultAxisRangeChanged(PLOT_AXIS_LEFT, 40.f, 80.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(left), before);
    // The stored state follows the axis either way.
    QCOMPARE(m_settings->GetResultYAxisMin(), QString::number(double(before.minimum), 'g', 6));
    m_viewer->SetResultAxisRangeChanged(PLOT_AXIS_LEFT, 40.f, 80.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(left), (Range { 40.f, 80.f }));
    QCOMPARE(m_settings->GetResultYAxisMin(), QString("40"));
    QCOMPARE(m_settings->GetResultYAxisMax(), QString("80"));
    QCOMPARE(m_settings->GetResultYAxisTicks(), left->tickValues);
    // Another plot is not linked.
    QVERIFY(!(rangeOf(m_form->widgetRoomProcessor->GetAxis(PLOT_AXIS_LEFT)) == Range { 40.f, 80.f }));
}

void TestViewerZoom::linkedXRangesByClass()
{
    m_form->checkBoxDynamicZoom->click();
    m_form->checkBoxLinkScroll->click();
    // Snapping uses the range name stored for each plot. Equal names make the source and its
    // linked target snap to the same limits.
    m_settings->SetResultXAxisRange("Full Range");
    m_settings->SetRoomProcessorXAxisRange("Full Range");
    m_settings->SetPhaseXAxisRange("Full Range");
    QCOMPARE(m_form->comboBoxPhase->currentText(), QString("Result Phase"));
    const Range phase = rangeOf(m_form->widgetPhase->GetAxis(PLOT_AXIS_BOTTOM));
    const Range impulse = rangeOf(m_form->widgetImpulse->GetAxis(PLOT_AXIS_BOTTOM));

    m_viewer->SetResultAxisRangeChanged(PLOT_AXIS_BOTTOM, 300.f, 450.f, MOUSE_EVENT_WHEEL);
    QCOMPARE(rangeOf(m_form->widgetResult->GetAxis(PLOT_AXIS_BOTTOM)), (Range { 250.f, 500.f }));
    QCOMPARE(rangeOf(m_form->widgetRoomProcessor->GetAxis(PLOT_AXIS_BOTTOM)), (Range { 250.f, 500.f }));
    // Frequency axes are linked by class too: the phase plot also has Full Range but does not
    // follow an amplitude plot.
    QCOMPARE(rangeOf(m_form->widgetPhase->GetAxis(PLOT_AXIS_BOTTOM)), phase);
    QCOMPARE(rangeOf(m_form->widgetImpulse->GetAxis(PLOT_AXIS_BOTTOM)), impulse);
    QVERIFY(m_settings->GetResultXAxisChanged());
    QCOMPARE(m_settings->GetResultXAxisMin(), QString("250"));
    QCOMPARE(m_settings->GetResultXAxisMax(), QString("500"));
    // Only the plot under the mouse is recorded as changed. The linked plot moves on screen
    // without its flag being set.
    QVERIFY(!m_settings->GetRoomProcessorXAxisChanged());
}

// Maximised cell ---------------------------------------------------------------------------

void TestViewerZoom::maximise()
{
    // The phase plot sits in row 1, column 0. Maximising it takes the stretch from the other row
    // and column and hides the other three cells; a second click undoes both.
    QGridLayout* grid = m_form->gridLayout;
    m_form->pushButtonMaxPhase->click();
    QCOMPARE(grid->rowStretch(0), 0);
    QCOMPARE(grid->columnStretch(1), 0);
    QCOMPARE(grid->rowStretch(1), 1);
    QCOMPARE(grid->columnStretch(0), 1);
    // isHidden() reports the widget's own state, so these checks do not depend on the window being
    // on screen.
    QVERIFY(m_form->ResultWidgets->isHidden() && m_form->roomNProcessorWidgets->isHidden()
        && m_form->impulseWidgets->isHidden());
    QVERIFY(!m_form->phaseWidgets->isHidden());
    QVERIFY(m_settings->GetIsMaxPhasePlot());
    // Plots are addressed by number here: 1 is the result plot and 3 the phase plot.
    QVERIFY(!m_viewer->IsPlotAtNormalSize(3));
    QVERIFY(!m_viewer->IsPlotGroupVisible(1) && m_viewer->IsPlotGroupVisible(3));

    m_form->pushButtonMaxPhase->click();
    QCOMPARE(grid->rowStretch(0), 1);
    QCOMPARE(grid->columnStretch(1), 1);
    QVERIFY(!m_form->ResultWidgets->isHidden() && !m_form->impulseWidgets->isHidden());
    QVERIFY(!m_settings->GetIsMaxPhasePlot());
    QVERIFY(m_viewer->IsPlotAtNormalSize(3));

    // The mouse-event form toggles the same cell.
    m_viewer->ZoomImpulsePlot(nullptr);
    // The impulse plot is in row 1, column 1, so this time row 0 and column 0 lose their stretch.
    // The call works without an event object.
    QCOMPARE(grid->rowStretch(0), 0);
    QCOMPARE(grid->columnStretch(0), 0);
    QVERIFY(m_settings->GetIsMaxImpulsePlot());
}

// Screen and settings are made to disagree: the phase plot is maximised, while the settings name
// both the result and the impulse plot. The restore has to undo the old layout and settle on one
// cell, and the result plot wins.
void TestViewerZoom::restoreMaximised()
{
    m_form->pushButtonMaxPhase->click();
    m_settings->SetIsMaxPhasePlot(false);
    m_settings->SetIsMaxResultPlot(true);
    m_settings->SetIsMaxImpulsePlot(true);
    m_viewer->RestoreMaximizedPlot();
    QGridLayout* grid = m_form->gridLayout;
    QCOMPARE(grid->rowStretch(1), 0);
    QCOMPARE(grid->columnStretch(1), 0);
    QCOMPARE(grid->rowStretch(0), 1);
    QCOMPARE(grid->columnStretch(0), 1);
    QVERIFY(!m_form->ResultWidgets->isHidden());
    QVERIFY(m_form->phaseWidgets->isHidden() && m_form->impulseWidgets->isHidden()
        && m_form->roomNProcessorWidgets->isHidden());
    QVERIFY(!m_viewer->IsPlotAtNormalSize(1) && m_viewer->IsPlotAtNormalSize(3));
    // The restore writes nothing.
    QVERIFY(m_settings->GetIsMaxImpulsePlot() && !m_settings->GetIsMaxPhasePlot());

    // The button restores the cell from there.
    m_form->pushButtonMax->click();
    QVERIFY(!m_form->phaseWidgets->isHidden());
    QVERIFY(!m_settings->GetIsMaxResultPlot());
}

void TestViewerZoom::pressedButtonRebuildsItsMenuFirst()
{
    m_viewer->resize(1400, 900);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    QPushButton* button = m_form->widgetResultYAxis;
    QMenu* menu = button->menu();
    // A QPointer becomes null when its action is deleted, so these tell whether the old items are
    // really gone after the click.
    const QList<QPointer<QAction>> before = [menu] {
        QList<QPointer<QAction>> list;
        for (QAction* action : menu->actions())
            list << action;
        return list;
    }();
    QList<QPointer<QAction>> shown;
    // aboutToShow is emitted before the menu appears, so this records the items the user would
    // get. They must already be the rebuilt ones.
    connect(menu, &QMenu::aboutToShow, this, [&] {
        for (QAction* action : menu->actions())
            shown << action;
        // Opening a button's menu runs an event loop of its own, so mouseClick() returns only once
        // the menu closes. The timer fires inside that loop and closes it.
        QTimer::singleShot(0, menu, &QMenu::close);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    // Without this the loop over the shown items would pass even if the menu had never opened.
    QVERIFY(!shown.isEmpty());
    // The items the menu showed are the rebuilt ones and still alive.
    for (const QPointer<QAction>& action : qAsConst(shown))
        QVERIFY(action);
    for (const QPointer<QAction>& action : before)
        QVERIFY(!action);
}

// Provides main() with a QApplication, which the widgets need. The moc include has to follow the
// class because Q_OBJECT is used in a source file and not in a header.
QTEST_MAIN(TestViewerZoom)
#include "tst_viewer_zoom.moc"
