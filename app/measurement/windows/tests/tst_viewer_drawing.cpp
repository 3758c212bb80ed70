// Trace drawing and axis set-up of the measurement viewer's frequency plots,
// on generated 512-point traces of a live row and stored rows: curve names,
// pens and offsets, the decibel window from the peak or kept, and the axes of
// each content.
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynMeasurementViewer.h"

#include "measurement/windows/tests/MeasurementViewerFixture.h"
#include "tests/support/NearCompare.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// The live and stored colours differ from one another and from the amber and green below, so a
// pen's colour tells which rule chose it.
const QColor kLiveColour(4, 97, 251);
const QColor kStoredColour(255, 0, 255);
// Amber and green are the pens expected on the live row's processor curves: green for the
// amplitude while the polarity is inverted, amber for the amplitude once it is normal and for the
// phase.
const QColor kAmber(202, 116, 0);
const QColor kGreen(0, 130, 0);

// 512 values that peak at `peak` in the middle of the band.
QVector<float> curve(float peak)
{
    // The values fall 1 dB per 16 points on both sides of index 256, where the peak is met
    // exactly. For a peak of 80 the first value is 80 - 256 / 16 = 64 and the last 80 - 255 / 16 =
    // 64.0625.
    QVector<float> values(512);
    for (int i = 0; i < values.size(); ++i)
        values[i] = peak - float(std::abs(i - 256)) / 16.0f;
    return values;
}

// A row that takes part in the frequency plots. It refers to its measurement by name alone, so a
// name without a measurement gives a row with nothing to draw. The offsets keep their defaults
// until a test sets them.
ZynConfiguredTrace row(const QString& name, bool live, const QColor& colour)
{
    ZynConfiguredTrace configured;
    configured.SetTraceName(name);
    configured.SetIsLive(live);
    configured.SetFrequencyVisible(true);
    configured.SetTraceColor(colour);
    return configured;
}

float maximumOf(const QVector<float>& values)
{
    // max_element() returns the end iterator for an empty vector, which must not be dereferenced,
    // so the caller has to pass at least one value.
    return *std::max_element(values.cbegin(), values.cend());
}

} // namespace

// QtTest runs the private slots as test functions, with init() before and cleanup() after each of
// them, so every test starts from a new project and viewer. QObject has to stay the first base,
// because moc requires that order under multiple inheritance.
class TestViewerDrawing : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resultWindowReachesAllPlotsAndKeys();
    void roomWindowAndCentring();
    void curveNamesAndPens();
    void polarityAtTheNextDrawing();
    void offsetsLiftCurvesNotTheResultPeak();
    void withoutVisibleTraces();
    void storedTracesFollowTheSmoothing();
    void symmetricRightAxisAndFixedScales();
    void unusableResolutionStillDraws();
    void colourSchemeOnRefresh();

private:
    // Adds the trace to the viewer settings with every curve filled.
    ZynMeasurementTrace* addTrace(const QString& name, float level);
    // Rows into the project and, through the rebuild, into the viewer.
    void configure(const QMap<int, ZynConfiguredTrace>& rows);
};

void TestViewerDrawing::init()
{
    QVERIFY(NewViewerProject(QStringLiteral("Drawing")));
    // With centring off, the top of the decibel window comes from the peak, which the expected
    // numbers in these tests rely on. roomWindowAndCentring() turns it on for its second half.
    m_project->GetSettings()->enableWindowCentering = false;
    OpenViewer();
}

void TestViewerDrawing::cleanup()
{
    CloseViewer();
}

// Gives the amplitude and phase curves the same shape and level, so a test can work out the
// expected window whichever content it draws. The viewer must be open already, as the x values are
// its frequencies, and these have to number 512 to match curve().
ZynMeasurementTrace* TestViewerDrawing::addTrace(const QString& name, float level)
{
    auto* trace = new ZynMeasurementTrace();
    const QVector<float>& x = m_viewer->GetFrequencies();
    for (ZynTraceCurve* c :
        { &trace->ResultAmplitude(), &trace->RoomAmplitude(), &trace->ProcessorAmplitude(),
            &trace->ResultPhase(), &trace->RoomPhase(), &trace->ProcessorPhase() })
        *c = { x, curve(level) };
    // The inverted curve peaks at -level, so at a level of 80 the two polarities lie 160 dB apart
    // and cannot be mistaken for one another.
    trace->ProcessorAmplitudeInverted() = { x, curve(-level) };
    // The impulse data has 64 y values and no x values; the time axis has to come from the
    // drawing.
    trace->IFFTAmplitude().y = QVector<float>(64, 0.5f);
    // When the settings refuse the trace, it still belongs to this function and is deleted here,
    // and the caller gets the trace held under that name. After a successful add the pointer must
    // not be deleted here.
    if (!m_settings->AddTrace(name, trace)) {
        delete trace;
        return m_settings->GetTrace(name);
    }
    return trace;
}

// The map's keys are the row numbers, which may have gaps and which end up as the suffix of the
// curve names. Rows are copied into the map, so a later change to a test's own row object needs
// another call.
void TestViewerDrawing::configure(const QMap<int, ZynConfiguredTrace>& rows)
{
    m_project->GetMeasurementViewerData()->SetConfiguredTraces(rows);
    m_viewer->RebuildTraceTable();
    // Shows that the rebuilt viewer took over the same number of rows. A failed QCOMPARE leaves
    // this helper but not the calling test, which runs on although it is already marked as failed.
    QCOMPARE(m_viewer->GetConfiguredTraces().size(), rows.size());
}

// One drawing on one plot has to set the result window for the other three plots as well, both on
// the plot objects and in the stored settings.
void TestViewerDrawing::resultWindowReachesAllPlotsAndKeys()
{
    addTrace("Live Trace 1", 87.3f);
    configure({ { 0, row("Live Trace 1", true, kLiveColour) } });
    m_viewer->DisplayTraces(m_form->widgetResult, "Result Amplitude");
    // A peak of 87.3 dB gives a top of 90, the next multiple of five: 87 - 87 % 5 + 5 = 90. With a
    // span of 90 dB the bottom is 0.
    const ZynPlotAxis* left = m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT);
    QCOMPARE(left->minimum, 0.0f);
    QCOMPARE(left->maximum, 90.0f);
    QCOMPARE(left->tickValues, QVector<float>({ 0, 30, 60, 90 }));
    QCOMPARE(left->GetTickLabels(), QList<QString>({ "0", "30", "60", "90" }));
    // Three of these plots have not been drawn at this point, so their values can only have come
    // from the drawing on widgetResult.
    for (ZynPlot* plot :
        { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase, m_form->widgetImpulse }) {
        QCOMPARE(plot->GetResultMaxAmp(), 90.0f);
        QCOMPARE(plot->GetResultMinVal(), 0);
        QCOMPARE(plot->GetResultMaxVal(), 90);
    }
    // The order within a row is maximum amplitude, upper bound, lower bound, which the comparison
    // below expects as 90, 90, 0.
    const int keys[][3] = {
        { m_settings->GetWidgetResultResultMaxAmp(), m_settings->GetWidgetResultResultMaxVal(),
            m_settings->GetWidgetResultResultMinVal() },
        { m_settings->GetWidgetRoomProcResultMaxAmp(), m_settings->GetWidgetRoomProcResultMaxVal(),
            m_settings->GetWidgetRoomProcResultMinVal() },
        { m_settings->GetWidgetPhaseResultMaxAmp(), m_settings->GetWidgetPhaseResultMaxVal(),
            m_settings->GetWidgetPhaseResultMinVal() },
        { m_settings->GetWidgetImpulseResultMaxAmp(), m_settings->GetWidgetImpulseResultMaxVal(),
            m_settings->GetWidgetImpulseResultMinVal() },
    };
    for (const auto& key : keys)
        QCOMPARE(QVector<int>({ key[0], key[1], key[2] }), QVector<int>({ 90, 90, 0 }));
    // Result and room contents keep separate windows, so a result drawing leaves the room value at
    // 0.
    QCOMPARE(m_settings->GetWidgetResultRoomMaxAmp(), 0);

    // Without data another plot takes the window it was given.
    m_settings->GetTrace("Live Trace 1")->ClearData();
    // The cleared trace offers no peak, so 0 to 90 on the phase plot can only be the window kept
    // from the drawing before.
    m_viewer->DisplayTraces(m_form->widgetPhase, "Result Amplitude");
    const ZynPlotAxis* phaseLeft = m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT);
    QCOMPARE(phaseLeft->minimum, 0.0f);
    QCOMPARE(phaseLeft->maximum, 90.0f);
    QCOMPARE(phaseLeft->tickValues, QVector<float>({ 0, 30, 60, 90 }));
}

// The room window goes through the same steps as the result window. The values are read from plots
// and keys other than the drawn one, to show that they are shared.
void TestViewerDrawing::roomWindowAndCentring()
{
    addTrace("Live Trace 1", 60.2f);
    configure({ { 0, row("Live Trace 1", true, kLiveColour) } });
    m_viewer->DisplayTraces(m_form->widgetRoomProcessor, "Room Amplitude");
    // A peak of 60.2 gives 60 - 60 % 5 + 5 = 65, since a whole part that is already a multiple of
    // five still moves up by a full step. The bottom is 65 - 90 = -25.
    QCOMPARE(m_settings->GetWidgetImpulseRoomMaxAmp(), 65);
    QCOMPARE(m_settings->GetWidgetResultRoomMaxVal(), 65);
    QCOMPARE(m_settings->GetWidgetPhaseRoomMinVal(), -25);
    QCOMPARE(m_form->widgetResult->GetRoomMaxVal(), 65);
    QCOMPARE(m_settings->GetWidgetResultResultMaxAmp(), 0);

    // Centred: half the span above the mean of the values within it of the
    // maximum. The curve falls 1 dB per 16 points, so the 45 dB below 60.2
    // hold all of it.
    m_project->GetSettings()->enableWindowCentering = true;
    m_viewer->DisplayTraces(m_form->widgetRoomProcessor, "Room Amplitude");
    const QVector<float> values = m_settings->GetTrace("Live Trace 1")->RoomAmplitude().y;
    double mean = 0.0;
    for (const float v : values)
        mean += v;
    mean /= values.size();
    // The curve's mean lies 8 dB under its peak, at 52.2. Adding half of the 90 dB span gives
    // 97.2, cut to 97, and 97 - 2 + 5 puts the top at 100, against 65 without centring.
    const int t = int(45 + mean);
    const float top = float(t - t % 5 + 5);
    QCOMPARE(m_form->widgetRoomProcessor->GetAxis(PLOT_AXIS_LEFT)->maximum, top);
}

void TestViewerDrawing::curveNamesAndPens()
{
    addTrace("Live Trace 1", 80.0f);
    addTrace("Stored A", 70.0f);
    // Row 1 is left out and one stored trace sits in two rows. The names must therefore follow the
    // row key, and both rows must get a curve of their own.
    configure({ { 0, row("Live Trace 1", true, kLiveColour) }, { 2, row("Stored A", false, kStoredColour) },
        { 3, row("Stored A", false, kStoredColour) } });
    ZynPlot* plot = m_form->widgetRoomProcessor;

    m_viewer->DisplayTraces(plot, "Room Amplitude");
    // These checks also protect the lines below, which use the returned pointers without a further
    // test for null.
    QVERIFY(plot->GetTrace("Room Amplitude0") && plot->GetTrace("Room Amplitude3"));
    QVERIFY(!plot->GetTrace("Room Amplitude1"));
    QCOMPARE(plot->GetTrace("Room Amplitude0")->pen.color(), kLiveColour);
    QCOMPARE(plot->GetTrace("Room Amplitude0")->pen.width(), 2);
    QCOMPARE(plot->GetTrace("Room Amplitude3")->pen.color(), kStoredColour);
    QCOMPARE(plot->GetTrace("Room Amplitude3")->pen.width(), 1);
    QCOMPARE(plot->GetTrace("Room Amplitude0")->xData, m_viewer->GetFrequencies());

    // In the combined contents the processor curve gets a suffix after its row number, A for
    // amplitude and P for phase. The live row's processor curves have their own colours, while
    // stored rows keep the row colour. The live pen is 2 wide and the stored pen 1.
    const struct
    {
        const char* content;
        const char* name;
        QColor colour;
        int width;
        // Filled for the processor amplitude within the combined content; the other listed curves
        // are expected to have an empty kind.
        const char* kind;
    } cases[] = {
        { "Processor Amplitude", "Processor Amplitude0", kGreen, 2, "" },
        { "Processor Amplitude", "Processor Amplitude3", kStoredColour, 1, "" },
        { "Processor Phase", "Processor Phase0", kAmber, 2, "" },
        { "Room + Processor Amplitude", "Room + Processor Amplitude0", kLiveColour, 2, "" },
        { "Room + Processor Amplitude", "Room + Processor Amplitude0A", kGreen, 2, "ProcessorAmplitude" },
        { "Room + Processor Amplitude", "Room + Processor Amplitude2A", kStoredColour, 1,
            "ProcessorAmplitude" },
        { "Room + Processor Phase", "Room + Processor Phase0P", kAmber, 2, "" },
        { "Room + Processor Phase", "Room + Processor Phase3P", kStoredColour, 1, "" },
    };
    for (const auto& c : cases) {
        m_viewer->DisplayTraces(plot, c.content);
        // Looked up again after each drawing, because the content, and with it the set of curve
        // names, changes from case to case.
        const ZynPlotTrace* trace = plot->GetTrace(c.name);
        QVERIFY2(trace, c.name);
        QCOMPARE(trace->pen.color(), c.colour);
        QCOMPARE(trace->pen.width(), c.width);
        QCOMPARE(trace->kind, QString(c.kind));
    }
}

// A new project starts with the processor inverted, so the first drawing shows the curve that
// peaks at -80 dB.
void TestViewerDrawing::polarityAtTheNextDrawing()
{
    ZynMeasurementTrace* trace = addTrace("Live Trace 1", 80.0f);
    configure({ { 0, row("Live Trace 1", true, kLiveColour) } });
    ZynPlot* plot = m_form->widgetPhase;
    m_viewer->DisplayTraces(plot, "Processor Amplitude");
    QCOMPARE(plot->GetTrace("Processor Amplitude0")->yData, trace->ProcessorAmplitudeInverted().y);

    // No channel chosen: the button changes, the plot waits for its next drawing.
    m_form->processorState->setChecked(false);
    QCOMPARE(m_form->processorState->text(), QString("Processor Normal"));
    QVERIFY(!m_settings->GetProcessorInverted());
    // The plot still shows the old curve although the setting has changed, so code that switches
    // the polarity must redraw if the change is to be seen at once.
    QCOMPARE(plot->GetTrace("Processor Amplitude0")->yData, trace->ProcessorAmplitudeInverted().y);
    m_viewer->DisplayTraces(plot, "Processor Amplitude");
    QCOMPARE(plot->GetTrace("Processor Amplitude0")->yData, trace->ProcessorAmplitude().y);
    QCOMPARE(plot->GetTrace("Processor Amplitude0")->pen.color(), kAmber);
}

// An offset moves the drawn curve, but the result offset must not move the window, or lifting a
// curve would shift the scale along with it.
void TestViewerDrawing::offsetsLiftCurvesNotTheResultPeak()
{
    addTrace("Live Trace 1", 80.0f);
    ZynConfiguredTrace live = row("Live Trace 1", true, kLiveColour);
    live.SetResultOffset(6);
    configure({ { 0, live } });
    ZynPlot* plot = m_form->widgetResult;
    m_viewer->DisplayTraces(plot, "Result Amplitude");
    // The curve now reaches 80 + 6 = 86 while the axis ends at 85, the top for a peak of 80. Had
    // the offset counted, 86 would have given 90.
    QCOMPARE(maximumOf(plot->GetTrace("Result Amplitude0")->yData), 86.0f);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->maximum, 85.0f);

    // The room offset lifts the room peak; the result offset still comes off.
    live.SetRoomOffset(10);
    configure({ { 0, live } });
    m_viewer->DisplayTraces(plot, "Room Amplitude");
    // The curve is lifted by the room offset alone, 80 + 10 = 90. For the window the result offset
    // of 6 is taken off again: 84 - 4 + 5 = 85, where 90 would have led to 95.
    QCOMPARE(maximumOf(plot->GetTrace("Room Amplitude0")->yData), 90.0f);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->maximum, 85.0f);
}

// Neither row can be drawn, for different reasons: one is switched off for the frequency plots and
// the other names a measurement that does not exist.
void TestViewerDrawing::withoutVisibleTraces()
{
    addTrace("Live Trace 1", 80.0f);
    ZynConfiguredTrace hidden = row("Live Trace 1", true, kLiveColour);
    hidden.SetFrequencyVisible(false);
    configure({ { 0, hidden }, { 1, row("Missing", false, kStoredColour) } });
    ZynPlot* plot = m_form->widgetRoomProcessor;
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    // Titles and range are set to values that no drawing would produce, so a later match proves
    // that they were left alone.
    plot->GetAxis(PLOT_AXIS_BOTTOM)->SetTitle("Bottom kept");
    left->SetTitle("Left kept");
    left->SetRange(1.0f, 2.0f);

    m_viewer->DisplayTraces(plot, "Room Amplitude");
    QVERIFY(!plot->GetTrace("Room Amplitude0") && !plot->GetTrace("Room Amplitude1"));
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->title, QString("Bottom kept"));
    QCOMPARE(left->title, QString("Left kept"));
    QCOMPARE(left->minimum, 1.0f);
    QCOMPARE(left->maximum, 2.0f);
    // The frequency axis is still set up.
    QVERIFY(plot->GetAxis(PLOT_AXIS_BOTTOM)->logScale);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->maximum, 20159.0f);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->GetTickLabels().at(6), QString("1k"));

    // DisplayGraph() goes further than DisplayTraces(): with nothing to draw it empties the titles
    // that the call above had left in place.
    m_viewer->DisplayGraph(plot, "Result Amplitude");
    QVERIFY(plot->GetAxis(PLOT_AXIS_BOTTOM)->title.isEmpty());
    QVERIFY(left->title.isEmpty());
    QVERIFY(plot->GetAxis(PLOT_AXIS_RIGHT)->IsVisible());
    QVERIFY(!plot->GetAxis(PLOT_AXIS_RIGHT)->IsTitleVisible());
}

void TestViewerDrawing::storedTracesFollowTheSmoothing()
{
    // A comb over the band: smoothing flattens it.
    ZynComplexResponse response(512);
    // In decibels 1000 is 60 and 10000 is 80, so neighbouring points lie 20 dB apart, with the
    // even indices at the low level.
    for (int i = 0; i < response.size(); ++i)
        response[i] = ZynComplex(i % 2 ? 10000.0 : 1000.0, 0.0);
    for (const QString& name : { QStringLiteral("Live Trace 1"), QStringLiteral("Stored A") }) {
        ZynMeasurementTrace* trace = addTrace(name, 70.0f);
        trace->SetResultFrequencyResponse(response);
    }
    // A copy from before the drawings, so that the last check compares against the values the live
    // trace had before smoothing was chosen.
    const QVector<float> held = m_settings->GetTrace("Live Trace 1")->ResultAmplitude().y;
    configure(
        { { 0, row("Live Trace 1", true, kLiveColour) }, { 1, row("Stored A", false, kStoredColour) } });
    ZynPlot* plot = m_form->widgetResult;

    m_viewer->DisplayTraces(plot, "Result Amplitude");
    // The stored row must be computed from its frequency response. The curve from addTrace() would
    // give 60.25 at index 100 and about 60.31 at 101, outside the tolerance around 60 and 80.
    const QVector<float> raw = plot->GetTrace("Result Amplitude1")->yData;
    TARVEK_COMPARE_NEAR(raw[100], 60.0f, 0.01f);
    TARVEK_COMPARE_NEAR(raw[101], 80.0f, 0.01f);
    m_settings->SetSmoothing("1/3 Octave Smoothing");
    m_viewer->DisplayTraces(plot, "Result Amplitude");
    const QVector<float> smoothed = plot->GetTrace("Result Amplitude1")->yData;
    // The two neighbours were 20 dB apart without smoothing and now have to agree within 1 dB.
    TARVEK_COMPARE_NEAR(smoothed[101], smoothed[100], 1.0f);
    // The live trace is drawn as held.
    QCOMPARE(plot->GetTrace("Result Amplitude0")->yData, held);
}

void TestViewerDrawing::symmetricRightAxisAndFixedScales()
{
    addTrace("Live Trace 1", 80.0f);
    configure({ { 0, row("Live Trace 1", true, kLiveColour) } });
    ZynPlot* plot = m_form->widgetImpulse;
    // A span of 45 halves to 22 in whole numbers, so the right axis runs from -22 to 22. Its ticks
    // are the multiples of the resolution inside that range, -20 to 20, which keeps zero in the
    // middle.
    plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalRange(45);
    plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalResolution(10);
    m_viewer->DisplayTraces(plot, "Room + Processor Amplitude");
    const ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
    QCOMPARE(right->minimum, -22.0f);
    QCOMPARE(right->maximum, 22.0f);
    QCOMPARE(right->tickValues, QVector<float>({ -20, -10, 0, 10, 20 }));
    QVERIFY(right->IsVisible() && right->IsTitleVisible());

    // The phase scale is fixed: the 45 set on this same axis above does not affect it. The right
    // axis loses its title, as a single content has nothing to label there.
    m_viewer->DisplayTraces(plot, "Result Phase");
    QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->minimum, -200.0f);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->maximum, 200.0f);
    QVERIFY(!right->IsTitleVisible());

    plot->SetIfftTimeWindow(-28, 28, 4);
    m_viewer->DisplayTraces(plot, "IFFT");
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->minimum, -28.0f);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->maximum, 28.0f);
    // The frequency contents drawn before on this plot use a logarithmic axis, so the impulse
    // drawing has to switch it back; a logarithmic scale could not show the negative times.
    QVERIFY(!plot->GetAxis(PLOT_AXIS_BOTTOM)->logScale);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->tickValues, QVector<float>({ -1, 0, 1 }));
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->title, QString("Time (ms)"));
    // The trace supplied 64 values and no times, so the length of the x data is set by the drawing
    // and not by the trace.
    QCOMPARE(plot->GetTrace("IFFT0")->xData.size(), 131072);
}

// A resolution of 0 gives no step from one tick to the next. The expected ticks are the same as
// for this peak with the resolution left untouched.
void TestViewerDrawing::unusableResolutionStillDraws()
{
    addTrace("Live Trace 1", 87.3f);
    configure({ { 0, row("Live Trace 1", true, kLiveColour) } });
    m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->SetVerticalResolution(0);
    m_viewer->DisplayTraces(m_form->widgetResult, "Result Amplitude");
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->tickValues, QVector<float>({ 0, 30, 60, 90 }));
}

void TestViewerDrawing::colourSchemeOnRefresh()
{
    addTrace("Live Trace 1", 80.0f);
    configure({ { 0, row("Live Trace 1", true, kLiveColour) } });
    const QList<ZynPlot*> plots
        = { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase, m_form->widgetImpulse };
    // Both schemes are applied in turn, so the test does not depend on the one a new project
    // starts with. The setting by itself recolours nothing here; RefreshGraphs() carries it to the
    // four plots and their axes.
    m_project->GetSettings()->backgroundMode = false;
    m_viewer->RefreshGraphs();
    for (ZynPlot* plot : plots) {
        QCOMPARE(plot->backgroundColor, QColor(Qt::white));
        QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->textColor, QColor(Qt::black));
    }
    m_project->GetSettings()->backgroundMode = true;
    m_viewer->RefreshGraphs();
    for (ZynPlot* plot : plots) {
        QCOMPARE(plot->backgroundColor, QColor(Qt::black));
        QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->textColor, QColor(Qt::white));
    }
}

// Supplies main() with a QApplication, which widgets need. The generated moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestViewerDrawing)
#include "tst_viewer_drawing.moc"
