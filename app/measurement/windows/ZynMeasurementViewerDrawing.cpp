// Trace drawing and axis set-up of the measurement viewer's four frequency
// and impulse plots: the curves of the visible configured traces for the
// plot's content, their pens and offsets, the peak that places the decibel
// window, and the axes of each content.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMathUtils.h"
#include "common/ZynTrace.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynMeasurementAxes.h"
#include "measurement/ZynTraceComputations.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynMeasurementViewer.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Names which stored curve of a trace a content draws. CurveOf turns the value into the curve, and
// Ifft also makes DisplayTraces plot against the time axis instead of the frequencies.
enum class Curve {
    ResultAmplitude,
    ResultPhase,
    RoomAmplitude,
    RoomPhase,
    ProcessorAmplitude,
    ProcessorPhase,
    Ifft
};
// Names which per-trace decibel offset is added to the main curve. Phase and impulse contents use
// None, since a gain shift has no meaning there.
enum class Offset { None, Result, Room, Processor };
// The second curve of the two room + processor kinds.
enum class Secondary { None, ProcessorAmplitude, ProcessorPhase };

// One row of the content table. A content string picks the row, and the row then decides the main
// curve, its offset, an optional second curve and the axis set-up, so DisplayTraces and
// DisplayGraph need no branch per content.
struct CurveKind
{
    const char* name;
    Curve curve;
    Offset offset;
    Secondary secondary;
    ZynMeasurementViewer::AxisSetup setup;
    // Kinds that set titles and axes with empty curves.
    bool drawnEmpty;
};

using Setup = ZynMeasurementViewer::AxisSetup;

// The names are matched exactly against the content strings, and the same literals are compared
// again in MainPen, IsRoomWindowKind, SetUpPlotAxes and DisplayDefaultProcessorGraphs. Renaming a
// content means changing those places too. The two room + processor rows take the room curve as
// main curve and add the processor curve as the second.
const CurveKind kCurveKinds[] = {
    { "Result Amplitude", Curve::ResultAmplitude, Offset::Result, Secondary::None, Setup::Amplitude, false },
    { "Result Phase", Curve::ResultPhase, Offset::None, Secondary::None, Setup::Phase, false },
    { "Room Amplitude", Curve::RoomAmplitude, Offset::Room, Secondary::None, Setup::Amplitude, true },
    { "Room Phase", Curve::RoomPhase, Offset::None, Secondary::None, Setup::Phase, true },
    { "Processor Amplitude", Curve::ProcessorAmplitude, Offset::Processor, Secondary::None,
        Setup::ProcessorAmplitude, true },
    { "Processor Phase", Curve::ProcessorPhase, Offset::None, Secondary::None, Setup::Phase, true },
    { "Room + Processor Amplitude", Curve::RoomAmplitude, Offset::Room, Secondary::ProcessorAmplitude,
        Setup::Amplitude, true },
    { "Room + Processor Phase", Curve::RoomPhase, Offset::None, Secondary::ProcessorPhase, Setup::Phase,
        true },
    { "IFFT", Curve::Ifft, Offset::None, Secondary::None, Setup::Impulse, true },
};

// Exact, case-sensitive search. An unknown content gives nullptr, and both callers then draw no
// curve and go on with AxisSetup::None.
const CurveKind* FindCurveKind(const QString& kind)
{
    for (const CurveKind& entry : kCurveKinds) {
        if (kind == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

// Inversion matters for the processor amplitude alone; the other curves ignore the flag. Ifft
// leaves the switch and is served by the final return.
const ZynTraceCurve& CurveOf(const ZynMeasurementTrace& trace, Curve curve, bool inverted)
{
    switch (curve) {
    case Curve::ResultAmplitude:
        return trace.ResultAmplitude();
    case Curve::ResultPhase:
        return trace.ResultPhase();
    case Curve::RoomAmplitude:
        return trace.RoomAmplitude();
    case Curve::RoomPhase:
        return trace.RoomPhase();
    case Curve::ProcessorAmplitude:
        return inverted ? trace.ProcessorAmplitudeInverted() : trace.ProcessorAmplitude();
    case Curve::ProcessorPhase:
        return trace.ProcessorPhase();
    case Curve::Ifft:
        break;
    }
    return trace.IFFTAmplitude();
}

// Offset::None yields 0, which WithOffset treats as nothing to add.
int OffsetOf(const ZynConfiguredTrace& row, Offset offset)
{
    switch (offset) {
    case Offset::Result:
        return row.GetResultOffset();
    case Offset::Room:
        return row.GetRoomOffset();
    case Offset::Processor:
        return row.GetProcessorOffset();
    case Offset::None:
        break;
    }
    return 0;
}

// Takes the vector by value so that the trace's own samples stay unshifted; adding in place would
// pile the offset up with each redraw. With offset 0 the loop is skipped, so the implicitly shared
// data is not detached.
QVector<float> WithOffset(QVector<float> values, int offset)
{
    if (offset != 0) {
        for (float& value : values)
            value += float(offset);
    }
    return values;
}

// Bottom title first, left title second, in the order DisplayTraces and DisplayGraph unpack them
// with std::tie. None gives two empty strings.
std::pair<QString, QString> TitlesOf(Setup setup)
{
    switch (setup) {
    case Setup::Amplitude:
    case Setup::ProcessorAmplitude:
        return { QStringLiteral("Frequency (Hz)"), QStringLiteral("Gain (dB)") };
    case Setup::Phase:
        return { QStringLiteral("Frequency (Hz)"), QStringLiteral("Phase (deg)") };
    case Setup::Impulse:
        return { QStringLiteral("Time (ms)"), QStringLiteral("Amplitude (Normalized)") };
    case Setup::None:
        break;
    }
    return {};
}

const QColor kProcessorNormal(202, 116, 0);
const QColor kProcessorInverted(0, 130, 0);

QPen SolidPen(const QColor& colour, int width)
{
    QPen pen(colour);
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(width);
    return pen;
}

// Stored traces get a thin line in their own colour whatever the content. Live ones get a thick
// line, and for the two pure processor contents a fixed colour replaces the trace colour; only the
// amplitude has a separate colour for the inverted state. Room + processor contents fall through
// to the trace colour because their main curve is the room curve.
QPen MainPen(const ZynConfiguredTrace& row, const QString& kind, bool inverted)
{
    if (!row.GetIsLive())
        return SolidPen(row.GetTraceColor(), 1);
    if (kind == QLatin1String("Processor Amplitude"))
        return SolidPen(inverted ? kProcessorInverted : kProcessorNormal, 2);
    if (kind == QLatin1String("Processor Phase"))
        return SolidPen(kProcessorNormal, 2);
    return SolidPen(row.GetTraceColor(), 2);
}

// The row key decides here, not the live flag that MainPen uses: key 0 gets the thick fixed
// colours, and other keys a thin line in the trace colour.
QPen SecondaryPen(const ZynConfiguredTrace& row, int index, Secondary secondary, bool inverted)
{
    if (index != 0)
        return SolidPen(row.GetTraceColor(), 1);
    if (secondary == Secondary::ProcessorAmplitude && inverted)
        return SolidPen(kProcessorInverted, 2);
    return SolidPen(kProcessorNormal, 2);
}

// Values and labels are paired by position, so both lists must keep the same length and order.
const QVector<float> kFrequencyTicks = { 16, 31.5f, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 };
const QList<QString> kFrequencyLabels = { QStringLiteral("16"), QStringLiteral("31.5"), QStringLiteral("63"),
    QStringLiteral("125"), QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("1k"),
    QStringLiteral("2k"), QStringLiteral("4k"), QStringLiteral("8k"), QStringLiteral("16k") };

// Both contents draw the room curve as main curve and so share the room amplitude window; other
// amplitude contents use the result window.
bool IsRoomWindowKind(const QString& kind)
{
    return kind == QLatin1String("Room Amplitude") || kind == QLatin1String("Room + Processor Amplitude");
}

// Gives nullptr when no project is open, so callers must test the result before use.
ZynProjectSettings* ActiveSettings()
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    return project ? project->GetSettings() : nullptr;
}

// The peak of one trace's amplitude curve (offset included), before the
// result offset is taken off; nullopt for an empty curve.
std::optional<float> CurvePeak(const QVector<float>& values, int verticalRange)
{
    // max_element on an empty range returns the end iterator, which must not be dereferenced.
    if (values.isEmpty())
        return std::nullopt;
    const float maximum = *std::max_element(values.cbegin(), values.cend());
    const ZynProjectSettings* settings = ActiveSettings();
    // With centring on, the peak is replaced by half the range plus the mean of the samples lying
    // within half a range of the maximum. For range 60 and samples 10, 0 and -40, the limit is
    // -20, the mean of 10 and 0 is 5, and the result is 35 instead of 10.
    if (settings && settings->enableWindowCentering) {
        const int half = verticalRange / 2;
        // A negative half would put the limit above the maximum, and no sample could pass it.
        if (half >= 0) {
            double sum = 0.0;
            int count = 0;
            for (const float value : values) {
                if (value >= maximum - float(half)) {
                    sum += double(value);
                    ++count;
                }
            }
            // The maximum itself passes the limit, so the count stays 0 only when comparisons
            // fail, as with a NaN maximum. The test avoids a division by zero.
            const double average = count > 0 ? sum / count : 0.0;
            // A mean of zero or less falls back to the plain maximum: samples -5 and -15 with
            // range 60 have the mean -10 and give -5.
            if (count > 0 && average > 0.0)
                return float(half + average);
        }
    }
    return maximum;
}

} // namespace

// The size is in pixels, not points, so the label height does not follow the screen's DPI setting.
QFont ZynMeasurementViewer::PlotAxisFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setWeight(50);
    font.setPixelSize(11);
    return font;
}

void ZynMeasurementViewer::RepaintPlain(ZynPlot* plot)
{
    plot->Replot(QPoint(), QString(), 0, nullptr, 1.0f);
}

// Redraws a plot from the configured traces: each visible trace adds its curve or curves and, for
// amplitude contents, may raise the common peak; the axes are set once at the end from what the
// loop gathered. Without a plot, data or settings it returns before touching anything.
void ZynMeasurementViewer::DisplayTraces(ZynPlot* plot, const QString& content)
{
    if (!plot || !viewerData || !viewerData->GetSettings())
        return;
    try {
        ZynMeasurementViewerSettings* settings = viewerData->GetSettings();
        yRangeArmed = false;
        // The old curves go first, so an exception later on leaves a plot without them rather than
        // a mix of old and new.
        plot->ClearTraces();
        RepaintPlain(plot);

        // Starting from the titles already on the axes keeps them when no trace is visible or the
        // content is unknown.
        QString bottomTitle = plot->GetAxis(PLOT_AXIS_BOTTOM)->title;
        QString leftTitle = plot->GetAxis(PLOT_AXIS_LEFT)->title;
        AxisSetup setup = AxisSetup::None;
        float peak = 0.0f;
        const CurveKind* kind = FindCurveKind(content);
        // The same range later sizes the amplitude window, so centring in CurvePeak and the window
        // agree on the span.
        const int verticalRange = plot->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange();
        // The kind test in the loop condition skips all rows for an unknown content, so kind can
        // be used without a check inside.
        for (auto row = configuredTraces.cbegin(); kind && row != configuredTraces.cend(); ++row) {
            const ZynConfiguredTrace& configured = row.value();
            // A hidden row yields a null trace and is skipped in the same way as a name for which
            // the settings return none.
            ZynMeasurementTrace* trace
                = configured.GetFrequencyVisible() ? settings->GetTrace(configured.GetTraceName()) : nullptr;
            if (!trace)
                continue;
            // Stored traces are brought up to the current smoothing on every draw. This must
            // precede CurveOf, which would otherwise hand over curves made with the earlier
            // smoothing. Live traces are drawn as they stand.
            if (!configured.GetIsLive())
                RecomputeStoredTraceCurves(settings->GetSmoothing(), trace);
            // Set only once a trace is really drawn; otherwise it stays None, and SetUpPlotAxes
            // leaves the vertical axis range alone.
            setup = kind->setup;
            std::tie(bottomTitle, leftTitle) = TitlesOf(setup);

            // The row key keeps names distinct within the plot: key 3 of Room Phase becomes "Room
            // Phase3". A second curve adds A or P to that name.
            const QString name = content + QString::number(row.key());
            const QVector<float>& x = kind->curve == Curve::Ifft ? GetIfftTimeAxis() : frequencies;
            const QVector<float> y = WithOffset(
                CurveOf(*trace, kind->curve, processorInverted).y, OffsetOf(configured, kind->offset));
            ZynPlotTrace* curve = plot->AddTrace(name, QString());
            curve->SetData(x, y);
            curve->SetPen(MainPen(configured, content, processorInverted));

            // The second curve carries the processor offset, not the room offset of the main
            // curve, and phase carries none. It can always use the frequency axis because the
            // table pairs no second curve with the impulse content.
            if (kind->secondary != Secondary::None) {
                const bool amplitude = kind->secondary == Secondary::ProcessorAmplitude;
                ZynPlotTrace* second
                    = plot->AddTrace(name + (amplitude ? QStringLiteral("A") : QStringLiteral("P")),
                        amplitude ? QStringLiteral("ProcessorAmplitude") : QString());
                const QVector<float> values = amplitude
                    ? WithOffset(CurveOf(*trace, Curve::ProcessorAmplitude, processorInverted).y,
                        configured.GetProcessorOffset())
                    : trace->ProcessorPhase().y;
                second->SetData(frequencies, values);
                second->SetPen(SecondaryPen(configured, row.key(), kind->secondary, processorInverted));
            }

            // Only the main curve counts towards the window; a second processor curve does not.
            // The pure processor amplitude is left out too, since its axis is centred on zero
            // without a peak.
            if (setup == AxisSetup::Amplitude) {
                if (std::optional<float> tracePeak = CurvePeak(y, verticalRange)) {
                    float value = *tracePeak;
                    // For Result Amplitude, a raw maximum of 4 shifted by an offset of 6 arrives
                    // as 10 and goes back to 4, so moving a curve does not move the window with
                    // it.
                    if (value > 0.0f)
                        value -= float(configured.GetResultOffset());
                    // The running peak starts at 0, so traces that lie wholly below 0 dB cannot
                    // pull it down.
                    peak = ZynMathUtils::RoundOffDecimals(std::max(peak, value));
                }
            }
        }
        SetUpPlotAxes(plot, content, setup, bottomTitle, leftTitle, peak, false);
        RepaintPlain(plot);
        plot->show();
    } catch (...) {
        ZynLogException("ZynMeasurementViewer::DisplayTraces");
    }
}

// Shows the axes of a content without data: it adds named traces but sets no samples. Contents not
// marked drawnEmpty, unknown ones, and a list with no visible trace get empty titles and
// AxisSetup::None.
void ZynMeasurementViewer::DisplayGraph(ZynPlot* plot, const QString& content)
{
    if (!plot)
        return;
    try {
        yRangeArmed = false;
        plot->ClearTraces();
        RepaintPlain(plot);
        QString bottomTitle;
        QString leftTitle;
        AxisSetup setup = AxisSetup::None;
        const CurveKind* kind = FindCurveKind(content);
        if (kind && kind->drawnEmpty) {
            int position = 0;
            for (const ZynConfiguredTrace& configured : qAsConst(configuredTraces)) {
                // The counter advances before the visibility test, so hidden rows use up a number:
                // if the first row is hidden, the second still ends in 1.
                const QString name = content + QString::number(position++);
                if (!configured.GetFrequencyVisible())
                    continue;
                setup = kind->setup;
                std::tie(bottomTitle, leftTitle) = TitlesOf(setup);
                plot->AddTrace(name, QString());
                if (kind->secondary == Secondary::ProcessorAmplitude)
                    plot->AddTrace(name + QStringLiteral("A"), QStringLiteral("ProcessorAmplitude"));
                else if (kind->secondary == Secondary::ProcessorPhase)
                    plot->AddTrace(name + QStringLiteral("P"), QString());
            }
        }
        SetUpPlotAxes(plot, content, setup, bottomTitle, leftTitle, 0.0f, true);
        RepaintPlain(plot);
        plot->show();
    } catch (...) {
        ZynLogException("ZynMeasurementViewer::DisplayGraph");
    }
}

// Last step of both drawing methods. The content string decides the horizontal axis, and setup
// decides the vertical ones. emptyCurves tells the DisplayGraph call, which has no peak, from the
// DisplayTraces call.
void ZynMeasurementViewer::SetUpPlotAxes(ZynPlot* plot, const QString& kind, AxisSetup setup,
    const QString& bottomTitle, const QString& leftTitle, float peak, bool emptyCurves)
{
    ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    ZynPlotAxis* top = plot->GetAxis(PLOT_AXIS_TOP);
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
    const QFont font = PlotAxisFont();
    bottom->SetTitleFont(font);
    left->SetTitleFont(font);
    if (emptyCurves) {
        right->SetTitleFont(font);
        right->SetTickLabelFont(font);
    }
    // Without an active project the present colours stay.
    if (const ZynProjectSettings* settings = ActiveSettings()) {
        const QColor text = settings->backgroundMode ? Qt::white : Qt::black;
        for (ZynPlotAxis* axis : { left, bottom, right })
            axis->SetTextColor(text);
        plot->SetBackgroundColor(settings->backgroundMode ? Qt::black : Qt::white);
    }
    bottom->SetTitle(bottomTitle);
    left->SetTitle(leftTitle);
    bottom->SetTickLabelFont(font);
    left->SetTickLabelFont(font);

    // Every content but the impulse one gets the logarithmic frequency axis with fixed ticks,
    // including when setup is None.
    if (kind != QLatin1String("IFFT")) {
        bottom->SetAutoTicks(false);
        bottom->SetVisible(true);
        top->SetVisible(true);
        bottom->SetTickLabels(kFrequencyLabels);
        bottom->SetTickValues(kFrequencyTicks);
        bottom->SetLogScale(true);
        rangeText = plot->GetFrequencyRange();
        float minimum = 0.0f;
        float maximum = 0.0f;
        // A negative result means no usable range, and the axis keeps its present one.
        if (FrequencyRangeOf(rangeText, false, &minimum, &maximum) >= 0)
            bottom->SetRange(minimum, maximum);
    }

    const auto rightWithoutTitle = [right] {
        right->SetVisible(true);
        right->SetTitleVisible(false);
    };
    switch (setup) {
    case AxisSetup::Amplitude:
        // Must run before the right axis is set, because it refreshes yAxisRange and
        // axisResolution, which the right-hand ticks read. The right scale is centred on zero, for
        // example -30 to 30 for a range of 60, while the left one follows the window.
        SetUpAmplitudeWindow(plot, kind, peak, emptyCurves);
        if (kind == QLatin1String("Room + Processor Amplitude")) {
            right->SetVisible(true);
            right->SetTitleVisible(true);
            right->SetTickLabelFont(font);
            right->SetAutoTicks(false);
            const QVector<float> values = MakeSymmetricTicks(yAxisRange, axisResolution);
            right->SetTickValues(values);
            right->SetTickLabels(MakeTickLabels(values).toList());
            right->SetRange(-float(yAxisRange / 2), float(yAxisRange / 2));
        } else {
            rightWithoutTitle();
        }
        break;
    case AxisSetup::Phase:
        // The phase scale is fixed and depends on neither the peak nor the chosen decibel range.
        left->SetLogScale(false);
        if (!emptyCurves)
            left->SetVisible(true);
        left->SetRange(-200.0f, 200.0f);
        left->SetAutoTicks(true);
        rightWithoutTitle();
        break;
    case AxisSetup::Impulse:
        left->SetAutoTicks(false);
        // Undoes the logarithmic scale and fixed ticks that a frequency content may have left on
        // this plot. The time range comes from the plot's own impulse window, and a logarithmic
        // axis could not show zero or negative times.
        bottom->SetLogScale(false);
        bottom->SetRange(float(plot->IfftWindowStart()), float(plot->IfftWindowEnd()));
        bottom->SetAutoTicks(true);
        left->SetTickValues({ -1.0f, 0.0f, 1.0f });
        left->SetTickLabels({ QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1") });
        left->SetRange(-1.0f, 1.0f);
        rightWithoutTitle();
        break;
    case AxisSetup::ProcessorAmplitude: {
        QVector<float> values;
        // With empty curves the range and resolution kept in the members are used; otherwise they
        // are read afresh from this plot's axis. The limits use integer halves, so a range of 45
        // gives -22 to 22.
        if (emptyCurves) {
            values = MakeStepTicks(-float(yAxisRange / 2), float(yAxisRange / 2), axisResolution);
        } else {
            yAxisRange = left->GetVerticalRange();
            axisResolution = left->GetVerticalResolution();
            right->SetAutoTicks(false);
            values = MakeSymmetricTicks(yAxisRange, axisResolution);
        }
        left->SetVisible(true);
        left->SetAutoTicks(false);
        left->SetTickLabels(MakeTickLabels(values).toList());
        left->SetTickValues(values);
        left->SetRange(-float(yAxisRange / 2), float(yAxisRange / 2));
        rightWithoutTitle();
        break;
    }
    case AxisSetup::None:
        // With no curve drawn by DisplayTraces, the right axis also stays as it was.
        if (emptyCurves)
            rightWithoutTitle();
        break;
    }
}

// Places the left axis in one of two ways: from a window newly computed around the peak, or from
// the top kept on the plot. Either way the result is left in the window members, kept on the plot
// and stored in the settings, separately for room and result contents.
void ZynMeasurementViewer::SetUpAmplitudeWindow(
    ZynPlot* plot, const QString& kind, float peak, bool emptyCurves)
{
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    const bool room = IsRoomWindowKind(kind);
    left->SetAutoTicks(false);
    // These members are shared by the whole viewer, so they describe the plot set up last.
    yAxisRange = left->GetVerticalRange();
    axisResolution = left->GetVerticalResolution();

    float bottom = 0.0f;
    float top = 0.0f;
    // Empty curves have no peak to work from, so they take the kept window, as does a peak for
    // which no window is returned.
    const std::optional<ZynAmplitudeWindow> window
        = emptyCurves ? std::nullopt : ComputeAmplitudeWindow(peak, yAxisRange);
    if (window) {
        plotMaximumAmplitude = windowTop = window->top;
        plotMinimum = window->minimum;
        plotMaximum = window->maximum;
        // A new window is kept on all four plots so that the same kind of content opens with the
        // same scale in any of them. The minimum and maximum members must be set before this loop,
        // as KeepAmplitudeWindow reads them. The other plots are not redrawn here.
        for (ZynPlot* each :
            { ui->widgetResult, ui->widgetRoomProcessor, ui->widgetPhase, ui->widgetImpulse })
            KeepAmplitudeWindow(each, room, plotMaximumAmplitude);
        StoreAmplitudeWindow(room, int(plotMaximumAmplitude));
        bottom = window->bottom;
        top = window->top;
    } else {
        // The kept top with the span now chosen: a span picked since the
        // window was computed, or a project's settings applied, take effect
        // at once.
        plotMaximum = room ? plot->GetRoomMaxVal() : plot->GetResultMaxVal();
        windowTop = float(plotMaximum);
        // The top stays and the bottom follows the range: a kept maximum of 20 gives -40 with
        // range 60 and -20 with range 40.
        plotMinimum = plotMaximum - yAxisRange;
        KeepAmplitudeWindow(plot, room, windowTop);
        if (viewerData)
            StoreAmplitudeWindow(room, int(windowTop));
        if (emptyCurves)
            left->SetVisible(true);
        bottom = float(plotMinimum);
        top = windowTop;
    }
    // Labels are made from the very list used as tick values, so the two cannot drift apart.
    const QVector<float> values = MakeStepTicks(bottom, top, axisResolution);
    left->SetTickLabels(MakeTickLabels(values).toList());
    left->SetTickValues(values);
    left->SetRange(bottom, top);
}

// Takes only the top as an argument; plotMinimum and plotMaximum must already hold the new window.
// The room and result windows are separate, so keeping one does not disturb the other.
void ZynMeasurementViewer::KeepAmplitudeWindow(ZynPlot* plot, bool room, float top)
{
    if (room) {
        plot->SetRoomMaxAmp(top);
        plot->SetRoomMinVal(plotMinimum);
        plot->SetRoomMaxVal(plotMaximum);
    } else {
        plot->SetResultMaxAmp(top);
        plot->SetResultMinVal(plotMinimum);
        plot->SetResultMaxVal(plotMaximum);
    }
}

// Writes one window to the settings entries of all four plots, for either the room or the result
// contents, and leaves the other set untouched. Like KeepAmplitudeWindow it reads the limits from
// the members, so they must be current. Without settings it does nothing.
void ZynMeasurementViewer::StoreAmplitudeWindow(bool room, int maxAmp)
{
    ZynMeasurementViewerSettings* s = viewerData ? viewerData->GetSettings() : nullptr;
    if (!s)
        return;
    const int maxVal = plotMaximum;
    const int minVal = plotMinimum;
    if (room) {
        s->SetWidgetResultRoomMaxAmp(maxAmp);
        s->SetWidgetResultRoomMaxVal(maxVal);
        s->SetWidgetResultRoomMinVal(minVal);
        s->SetWidgetRoomProcRoomMaxAmp(maxAmp);
        s->SetWidgetRoomProcRoomMaxVal(maxVal);
        s->SetWidgetRoomProcRoomMinVal(minVal);
        s->SetWidgetPhaseRoomMaxAmp(maxAmp);
        s->SetWidgetPhaseRoomMaxVal(maxVal);
        s->SetWidgetPhaseRoomMinVal(minVal);
        s->SetWidgetImpulseRoomMaxAmp(maxAmp);
        s->SetWidgetImpulseRoomMaxVal(maxVal);
        s->SetWidgetImpulseRoomMinVal(minVal);
    } else {
        s->SetWidgetResultResultMaxAmp(maxAmp);
        s->SetWidgetResultResultMaxVal(maxVal);
        s->SetWidgetResultResultMinVal(minVal);
        s->SetWidgetRoomProcResultMaxAmp(maxAmp);
        s->SetWidgetRoomProcResultMaxVal(maxVal);
        s->SetWidgetRoomProcResultMinVal(minVal);
        s->SetWidgetPhaseResultMaxAmp(maxAmp);
        s->SetWidgetPhaseResultMaxVal(maxVal);
        s->SetWidgetPhaseResultMinVal(minVal);
        s->SetWidgetImpulseResultMaxAmp(maxAmp);
        s->SetWidgetImpulseResultMaxVal(maxVal);
        s->SetWidgetImpulseResultMinVal(minVal);
    }
}

// Redraws all four plots with their selected contents, choosing for each between the combo box's
// own slot and a direct DisplayTraces call.
void ZynMeasurementViewer::DisplayDefaultProcessorGraphs()
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Display Default Processor Graph... Method "
                       "ZynMeasurementViewer::DisplayDefaultProcessorGraphs Start"));
    ui->widgetRoomProcessor->ClearTraces();
    RepaintPlain(ui->widgetRoomProcessor);
    ui->widgetRoomProcessor->show();
    bool offsetsInUse = false;
    for (const ZynConfiguredTrace& row : qAsConst(configuredTraces)) {
        // One visible row with a room or processor offset is enough to send every plot through
        // DisplayTraces; hidden rows and result offsets do not count.
        if (row.GetFrequencyVisible() && (row.GetRoomOffset() != 0 || row.GetProcessorOffset() != 0))
            offsetsInUse = true;
    }
    const struct
    {
        QComboBox* combo;
        ZynPlot* plot;
        void (ZynMeasurementViewer::*slot)(const QString&);
    } cells[] = {
        { ui->comboBoxResult, ui->widgetResult,
            &ZynMeasurementViewer::on_comboBoxResult_currentIndexChanged },
        { ui->comboBoxRoomProcessor, ui->widgetRoomProcessor,
            &ZynMeasurementViewer::on_comboBoxRoomProcessor_currentIndexChanged },
        { ui->comboBoxPhase, ui->widgetPhase, &ZynMeasurementViewer::on_comboBoxPhase_currentIndexChanged },
        { ui->comboBoxImpulse, ui->widgetImpulse,
            &ZynMeasurementViewer::on_comboBoxImpulse_currentIndexChanged },
    };
    // Order matters: drawing an amplitude content can change plotMinimum and plotMaximum, and the
    // next plot is compared with the new values.
    for (const auto& cell : cells) {
        const QString kind = cell.combo->currentText();
        const ZynPlotAxis* left = cell.plot->GetAxis(PLOT_AXIS_LEFT);
        const bool amplitude = kind == QLatin1String("Result Amplitude") || IsRoomWindowKind(kind);
        // Compares spans, not positions: an axis from -40 to 20 matches a window from -30 to 30,
        // both being 60 wide.
        const bool sameWindow = left->maximum - left->minimum == float(plotMaximum - plotMinimum);
        // The slot is used only for an amplitude content whose axis already has the window's span
        // while no offsets are in use.
        if (amplitude && sameWindow && !offsetsInUse)
            (this->*cell.slot)(kind);
        else
            DisplayTraces(cell.plot, kind);
    }
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::DisplayDefaultProcessorGraphs End"));
}

// Calls the slots directly because a combo box emits currentIndexChanged only when its index
// changes, so selecting the present entry again would redraw nothing.
void ZynMeasurementViewer::RefreshGraphs()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::RefreshGraphs"));
    on_comboBoxResult_currentIndexChanged(ui->comboBoxResult->currentText());
    on_comboBoxRoomProcessor_currentIndexChanged(ui->comboBoxRoomProcessor->currentText());
    on_comboBoxPhase_currentIndexChanged(ui->comboBoxPhase->currentText());
    on_comboBoxImpulse_currentIndexChanged(ui->comboBoxImpulse->currentText());
}
