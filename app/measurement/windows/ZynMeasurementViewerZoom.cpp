// Mouse zoom and pan of the measurement viewer's plot axes. A plot proposes
// a range through rangeChanged; the viewer applies it here with the bounds
// of the plot's content: frequency windows snapped to octave bands, the
// impulse time axis kept in its window or shown at +/-0.5 ms, amplitude axes
// inside their decibel window with a coarse grid at the resolution or a fine
// grid of 0.1 dB, and the phase axis within +/-200 degrees.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMathUtils.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/ZynFrequencySnap.h"
#include "measurement/ZynIfftWindows.h"
#include "measurement/windows/ZynAxisTickRules.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "ui_ZynMeasurementViewer.h"

#include <cmath>
#include <exception>

using namespace ZynAxisTickRules;

namespace {

// Turns the axis range a mouse action proposes into one that is applied, clamped, snapped or
// refused, then stores the outcome in the settings. Four plots are dispatched through tables
// indexed by plot id; the headroom plot has its own slot and settings object. ApplyXRangeChange
// and ApplyYRangeChange choose the rule by curve kind. The vertical helpers read limits that
// ApplyYRangeChange first caches in viewer members, so they depend on that call coming first.
// Flags on each plot carry state from one event to the next: whether the grid is coarse or fine,
// and whether a pan is still accepted.
const QString kHeadroomKind = QStringLiteral("HeadRoom Trace");

float Round1(float value)
{
    return ZynMathUtils::RoundOffDecimals(value);
}

// Cuts toward zero, not downward: 12.7 gives 12 and -12.7 gives -12. A tick start taken from a
// negative bound therefore lies above that bound, while one from a positive bound lies below it.
float Trunc(float value)
{
    return std::trunc(value);
}

} // namespace

// Slots --------------------------------------------------------------------------

void ZynMeasurementViewer::FrequencyRangeChanged(
    PlotId id, PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    using Link = void (ZynMeasurementViewer::*)(float, float, int);
    using V = ZynMeasurementViewer;
    // Both tables are indexed by int(PlotId), so their order must follow the enum values of
    // Result, RoomProcessor, Phase and Impulse. A new plot id needs an entry here, in kY and in
    // the tables of the store methods.
    static const Link kX[4]
        = { &V::LinkResultXRange, &V::LinkRoomProcessorXRange, &V::LinkPhaseXRange, &V::LinkImpulseXRange };
    static const Link kY[4]
        = { &V::LinkResultYRange, &V::LinkRoomProcessorYRange, &V::LinkPhaseYRange, &V::LinkImpulseYRange };
    // Headroom has no entry in the four-element tables, so it must leave before they are indexed.
    if (id == PlotId::Headroom)
        return;
    // Table entries are copied before the call: GCC 12 with -fsanitize=bounds
    // miscompiles (this->*table[i])(...) and reports a garbage index.
    if (axis == PLOT_AXIS_BOTTOM) {
        const Link link = kX[int(id)];
        (this->*link)(minimum, maximum, source);
        // Runs after the link call because it reads the limits back from the axis. What is stored
        // is the range the axis ended up with, which can differ from the proposed minimum and
        // maximum.
        StoreXMouseState(id);
    } else if (axis == PLOT_AXIS_LEFT) {
        const Link link = kY[int(id)];
        (this->*link)(minimum, maximum, source);
        StoreYMouseState(id);
    }
}

// This slot and the next three differ only in the plot id they pass on; the rules per plot belong
// in FrequencyRangeChanged.
void ZynMeasurementViewer::SetResultAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    FrequencyRangeChanged(PlotId::Result, axis, minimum, maximum, source);
}

void ZynMeasurementViewer::SetRoomProcessorAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    FrequencyRangeChanged(PlotId::RoomProcessor, axis, minimum, maximum, source);
}

void ZynMeasurementViewer::SetPhaseAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    FrequencyRangeChanged(PlotId::Phase, axis, minimum, maximum, source);
}

void ZynMeasurementViewer::SetImpulseAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    FrequencyRangeChanged(PlotId::Impulse, axis, minimum, maximum, source);
}

// Does for the headroom plot what FrequencyRangeChanged and the two store methods do for the
// others, but writes to ZynHeadroomSettings. The limits are stored even if the proposed range was
// refused, since they are read from the axis afterwards.
void ZynMeasurementViewer::SetHeadroomAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (!headroom)
        return;
    ZynPlot* plot = ui->widgetHeadRoom;
    if (axis == PLOT_AXIS_BOTTOM) {
        SnapFrequencyRange(plot, headroom->GetHeadRoomXAxisRange(), minimum, maximum, source);
        const ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
        headroom->SetHeadRoomXAxisChanged(true);
        headroom->SetHeadRoomXAxisMax(Text(bottom->maximum));
        headroom->SetHeadRoomXAxisMin(Text(bottom->minimum));
    } else if (axis == PLOT_AXIS_LEFT) {
        const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
        // Must be set before ApplyYRangeChange: the wheel branch of ApplyAmplitudeYRange compares
        // the new span with it to decide whether the range may be taken as proposed.
        sourceYSpan = left->GetVerticalRange();
        // While the flag is unset, a vertical change is not applied; it only arms the flag and
        // stores the axis as it stands. The zero right-hand bounds let ZoomRightAxis derive a
        // centred range from the span.
        if (yRangeArmed)
            ApplyYRangeChange(minimum, maximum, plot, kHeadroomKind, 0.0f, 0.0f, source, true);
        yRangeArmed = true;
        headroom->SetHeadRoomYAxisTicks(left->tickValues);
        headroom->SetHeadRoomYAxisMax(Text(left->maximum));
        headroom->SetHeadRoomYAxisMin(Text(left->minimum));
    }
}

// Copies the bottom axis limits into the settings fields of the given plot and marks its X axis as
// changed. Impulse uses the Ifft setters. Does nothing without settings or for Headroom, which has
// no table row.
void ZynMeasurementViewer::StoreXMouseState(PlotId id)
{
    using S = ZynMeasurementViewerSettings;
    struct Fields
    {
        void (S::*changed)(const bool&);
        void (S::*minimum)(const QString&);
        void (S::*maximum)(const QString&);
    };
    static const Fields kFields[4] = {
        { &S::SetResultXAxisChanged, &S::SetResultXAxisMin, &S::SetResultXAxisMax },
        { &S::SetRoomProcessorXAxisChanged, &S::SetRoomProcessorXAxisMin, &S::SetRoomProcessorXAxisMax },
        { &S::SetPhaseXAxisChanged, &S::SetPhaseXAxisMin, &S::SetPhaseXAxisMax },
        { &S::SetIfftXAxisChanged, &S::SetIfftXAxisMin, &S::SetIfftXAxisMax },
    };
    S* settings = Settings();
    if (!settings || id == PlotId::Headroom)
        return;
    const Fields& fields = kFields[int(id)];
    const ZynPlotAxis* bottom = Cell(id).plot->GetAxis(PLOT_AXIS_BOTTOM);
    (settings->*fields.changed)(true);
    (settings->*fields.maximum)(Text(bottom->maximum));
    (settings->*fields.minimum)(Text(bottom->minimum));
}

// Saves ticks and limits of the left axis, and of the right axis when it is in use. The rows
// follow the PlotId order, as in StoreXMouseState.
void ZynMeasurementViewer::StoreYMouseState(PlotId id)
{
    using S = ZynMeasurementViewerSettings;
    struct Fields
    {
        void (S::*ticks)(const QVector<float>&);
        void (S::*minimum)(const QString&);
        void (S::*maximum)(const QString&);
    };
    // Left, then right axis, by plot.
    static const Fields kFields[4][2] = {
        { { &S::SetResultYAxisTicks, &S::SetResultYAxisMin, &S::SetResultYAxisMax },
            { &S::SetResultY2AxisTicks, &S::SetResultY2AxisMin, &S::SetResultY2AxisMax } },
        { { &S::SetRoomProcessorYAxisTicks, &S::SetRoomProcessorYAxisMin, &S::SetRoomProcessorYAxisMax },
            { &S::SetRoomProcessorY2AxisTicks, &S::SetRoomProcessorY2AxisMin,
                &S::SetRoomProcessorY2AxisMax } },
        { { &S::SetPhaseYAxisTicks, &S::SetPhaseYAxisMin, &S::SetPhaseYAxisMax },
            { &S::SetPhaseY2AxisTicks, &S::SetPhaseY2AxisMin, &S::SetPhaseY2AxisMax } },
        { { &S::SetIfftYAxisTicks, &S::SetIfftYAxisMin, &S::SetIfftYAxisMax },
            { &S::SetIfftY2AxisTicks, &S::SetIfftY2AxisMin, &S::SetIfftY2AxisMax } },
    };
    S* settings = Settings();
    if (!settings || id == PlotId::Headroom)
        return;
    const ZynPlot* plot = Cell(id).plot;
    const ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
    // A right axis that is hidden or has no labels of its own is skipped, so its previously stored
    // values stay as they were.
    const bool withRight = right->IsVisible() && right->HasOwnLabels();
    for (int side = 0; side < (withRight ? 2 : 1); ++side) {
        const Fields& fields = kFields[int(id)][side];
        const ZynPlotAxis* axis = plot->GetAxis(side == 0 ? PLOT_AXIS_LEFT : PLOT_AXIS_RIGHT);
        (settings->*fields.ticks)(axis->tickValues);
        (settings->*fields.maximum)(Text(axis->maximum));
        (settings->*fields.minimum)(Text(axis->minimum));
    }
}

// Horizontal axis ------------------------------------------------------------------

void ZynMeasurementViewer::ApplyXRangeChange(
    float lower, float upper, ZynPlot* plot, const QString& curveKind, MouseEvent event)
{
    ZynMeasurementViewerSettings* settings = Settings();
    if (!plot || !settings)
        return;
    using S = ZynMeasurementViewerSettings;
    static QString (S::*const kRangeNames[4])() const = { &S::GetResultXAxisRange,
        &S::GetRoomProcessorXAxisRange, &S::GetPhaseXAxisRange, &S::GetIfftXAxisRange };
    static QString (S::*const kTimeNames[4])() const
        = { &S::GetResultIfftTime, &S::GetRoomProcessorIfftTime, &S::GetPhaseIfftTime, &S::GetIfftTime };
    const PlotId id = CellOf(plot).id;
    if (id == PlotId::Headroom)
        return;
    // The impulse curve has time on its bottom axis, so it takes a linear scale and a time window
    // instead of octave snapping.
    if (curveKind == QLatin1String("IFFT")) {
        ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
        const float ra = Round1(lower);
        bottom->SetLogScale(false);
        // A span above 1 follows the chosen window with automatic ticks. Anything narrower shows
        // the fixed range -0.5 to 0.5, wherever the zoom was aimed: 2.0 to 2.8 also ends there.
        if (upper - ra > 1.0f) {
            bottom->SetAutoTicks(true);
            bottom->SetAutoTimeWindow(true);
            // A record that never stored a window follows the plot's own.
            // Copied first: GCC 12's -fsanitize=bounds miscompiles a call
            // straight through the table.
            const auto timeName = kTimeNames[int(id)];
            QString window = (settings->*timeName)();
            if (window.isEmpty())
                window = IfftWindowName(plot->IfftWindowIndex());
            LimitIfftTimeRange(plot, window, lower, upper, event);
        } else if (bottom->GetAutoTimeWindow()) {
            bottom->SetAutoTimeWindow(false);
            SetFineTicks(bottom, -0.5, 0.5, 0.001);
            bottom->SetRange(-0.5f, 0.5f);
        }
    } else {
        // A record that never stored a range follows the plot's own.
        const auto rangeName = kRangeNames[int(id)];
        QString range = (settings->*rangeName)();
        if (range.isEmpty())
            range = plot->GetFrequencyRange();
        SnapFrequencyRange(plot, range, lower, upper, event);
    }
    RepaintPlain(plot);
}

// Shared by the headroom slot and ApplyXRangeChange. The snapping itself is done by the free
// function; this method supplies the plot's drag flag and applies the result.
void ZynMeasurementViewer::SnapFrequencyRange(
    ZynPlot* plot, const QString& rangeName, float lower, float upper, MouseEvent event)
{
    if (!plot)
        return;
    // The leading :: is needed, since inside the class the plain name finds this member and hides
    // the free function.
    const ZynFrequencySnap snap = ::SnapFrequencyRange(rangeName, lower, upper, int(event), plot->xDragArmed);
    // Written back even when the range is not applied, so that a refused drag still affects how
    // the next event is judged.
    plot->xDragArmed = snap.dragArmed;
    if (snap.apply)
        plot->GetAxis(PLOT_AXIS_BOTTOM)->SetRange(snap.minimum, snap.maximum);
}

// Vertical axes ----------------------------------------------------------------------

void ZynMeasurementViewer::ApplyYRangeChange(float lower, float upper, ZynPlot* plot,
    const QString& curveKind, float rightLower, float rightUpper, MouseEvent event, bool rebuildCentredTicks)
{
    if (!plot)
        return;
    try {
        const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
        yAxisRange = left->GetVerticalRange();
        axisResolution = left->GetVerticalResolution();
        if (curveKind.contains(kHeadroomKind)) {
            plotMinimum = plot->GetHeadroomMinVal();
            plotMaximum = plot->GetHeadroomMaxVal();
        } else if (curveKind.contains(QLatin1String("Result"))) {
            plotMinimum = plot->GetResultMinVal();
            plotMaximum = plot->GetResultMaxVal();
        } else {
            plotMinimum = plot->GetRoomMinVal();
            plotMaximum = plot->GetRoomMaxVal();
        }
        // This exact match must come before the search for "Amplitude", which would also match it
        // and apply the content limits instead of a window centred on zero.
        if (curveKind == QLatin1String("Processor Amplitude")) {
            ApplyProcessorYRange(plot, lower, upper, event, rebuildCentredTicks);
        } else if (curveKind.contains(QLatin1String("Amplitude"), Qt::CaseInsensitive)
            || curveKind.contains(kHeadroomKind)) {
            ApplyAmplitudeYRange(plot, curveKind, lower, upper, rightLower, rightUpper, event);
        } else if (curveKind.contains(QLatin1String("Phase"), Qt::CaseInsensitive)) {
            // A false result means the rounded bounds coincide and the axis was left alone, so the
            // repaint is skipped.
            if (!ApplyPhaseYRange(plot, lower, upper, event))
                return;
        } else if (curveKind.contains(QLatin1String("IFFT"), Qt::CaseInsensitive)) {
            // The impulse amplitude has no vertical zoom: the proposed bounds are ignored and the
            // axis is put back to -1 to 1.
            plot->GetAxis(PLOT_AXIS_LEFT)->SetRange(-1.0f, 1.0f);
        }
    } catch (const std::exception& error) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Error while settings Amplitude Scale ") + QString::fromLocal8Bit(error.what()));
    }
    RepaintPlain(plot);
}

// Keeps the range inside a window centred on zero, half the axis span to each side: a span of 60
// allows -30 to 30. It uses yAxisRange and axisResolution, not plotMinimum and plotMaximum.
void ZynMeasurementViewer::ApplyProcessorYRange(
    ZynPlot* plot, float a, float b, MouseEvent event, bool rebuildCentredTicks)
{
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    const float span = b - a;
    const float half = float(yAxisRange / 2);
    const QString kind = QStringLiteral("Processor Amplitude");
    if (span > 1.0f) {
        plot->yCoarseTicks = true;
        const bool drag = event == MOUSE_EVENT_PAN;
        // A wheel step past either edge goes to ApplyAxisScale; one inside gets new centred ticks.
        // Both outcomes arm the drag.
        if (rebuildCentredTicks && event == MOUSE_EVENT_WHEEL) {
            if (a < -half || b > half) {
                ApplyAxisScale(plot, kind);
            } else {
                SetCentredTicks(left, a, b, axisResolution);
                left->SetRange(a, b);
            }
            plot->yDragArmed = true;
        } else if (drag && a <= -half && b >= half && plot->yDragArmed) {
            // The test for both edges must precede the test for one edge, which would otherwise
            // catch it and only disarm the drag.
            ApplyAxisScale(plot, kind);
        } else if (drag && (a <= -half || b >= half) && plot->yDragArmed) {
            // The axis keeps its last range here; only the flag changes. Touching the edge counts
            // as reaching it, because the comparison includes equality.
            plot->yDragArmed = false;
        } else if (drag && a >= -half && b <= half && plot->yDragArmed) {
            ExtendDragTicks(left, a, b, axisResolution, [b](float v) { return v < b; });
            left->SetRange(a, b);
        } else if (drag) {
            // Refused until a change inside the window arms the drag again.
        } else if (a > -half && b < half) {
            left->SetRange(a, b);
        } else {
            ApplyAxisScale(plot, kind);
        }
    } else if (plot->yCoarseTicks) {
        plot->yCoarseTicks = false;
        SetFineTicks(left, Round1(a), Round1(a + 1.0f), 0.01);
        left->SetRange(a, a + 1.0f);
    }
}

// Gives the right axis a range to match a wheel zoom on the left one, where a and b are the
// proposed left bounds.
void ZynMeasurementViewer::ZoomRightAxis(ZynPlot* plot, float a, float b, float rightLower, float rightUpper)
{
    const float span = b - a;
    float bottom = rightLower;
    float top = rightUpper;
    // A lower bound of exactly 0 stands for "none given", and the range is then centred on zero
    // with the left span: 20 to 60 on the left gives -20 to 20. Other values are used as passed.
    if (rightLower == 0.0f) {
        if (span == float(yAxisRange)) {
            bottom = -float(yAxisRange / 2);
            top = float(yAxisRange / 2);
        } else {
            bottom = -span / 2.0f;
            top = span / 2.0f;
        }
    }
    ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
    SetCentredTicks(right, bottom, b, axisResolution);
    right->SetRange(bottom, top);
}

// Zooms or pans an amplitude axis between plotMinimum and plotMaximum. Only wheel and pan events
// are handled; others leave the axis and the flags untouched.
void ZynMeasurementViewer::ApplyAmplitudeYRange(ZynPlot* plot, const QString& kind, float a, float b,
    float rightLower, float rightUpper, MouseEvent event)
{
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    ZynPlotAxis* right = plot->GetAxis(PLOT_AXIS_RIGHT);
    const bool rightLabelled = right->IsVisible() && right->HasOwnLabels();
    const float span = b - a;
    const float maximum = float(plotMaximum);
    const float minimum = float(plotMinimum);
    if (event == MOUSE_EVENT_WHEEL) {
        if (span > 1.0f) {
            // Taken as proposed only if it fits the content limits and is narrower than
            // sourceYSpan, the span recorded beforehand by the caller.
            if (b <= maximum && a >= minimum && span < float(sourceYSpan)) {
                plot->yCoarseTicks = true;
                SetWholeTicks(left, Trunc(a), b, axisResolution);
                left->SetRange(a, b);
                if (rightLabelled)
                    ZoomRightAxis(plot, a, b, rightLower, rightUpper);
            } else if (span <= float(yAxisRange)) {
                // The proposed span is kept but moved to the top of the content. With a maximum of
                // 120, a request for 85.5 to 125 spans 39.5; 120 - 39.5 = 80.5 is cut to 80, so
                // the axis shows 80 to 120.
                const float start = Trunc(maximum - span);
                plot->yCoarseTicks = true;
                SetWholeTicks(left, start, maximum, axisResolution);
                left->SetRange(start, maximum);
                if (right->IsVisible())
                    ZoomRightAxis(plot, a, b, rightLower, rightUpper);
            } else {
                ApplyAxisScale(plot, kind);
            }
        } else if (plot->yCoarseTicks) {
            plot->yCoarseTicks = false;
            SetRoundedFineTicks(left, a, a + 1.0f);
            left->SetRange(a, a + 1.0f);
            if (rightLabelled) {
                SetFineTicks(right, -0.5, 0.5, 0.001);
                right->SetRange(-0.5f, 0.5f);
            }
        }
        plot->yDragArmed = true;
    } else if (event == MOUSE_EVENT_PAN) {
        if (a <= minimum && b >= maximum && plot->yCoarseTicks) {
            ApplyAxisScale(plot, kind);
            plot->yDragArmed = true;
        } else if ((a <= minimum || b >= maximum) && plot->yDragArmed) {
            plot->yDragArmed = false;
        } else if (a >= minimum && b <= maximum) {
            plot->yDragArmed = true;
            // On the fine grid a pan inside the limits arms the flag but does not move the axis.
            if (plot->yCoarseTicks) {
                const float bound = Trunc(b);
                ExtendDragTicks(left, a, b, axisResolution, [bound](float v) { return v <= bound; });
                left->SetRange(a, b);
                if (rightLabelled) {
                    // The right axis moves with the left one.
                    const int half = (plotMaximum - plotMinimum) / 2;
                    // Each right bound keeps the distance its left counterpart has from the
                    // content limit. For content 0 to 120, half is 60, and a left range of 10 to
                    // 100 gives 10 - 60 - 0 = -50 and 60 - (120 - 100) = 40.
                    const float rightBottom = a - float(half) - minimum;
                    const float rightTop = float(half) - (maximum - b);
                    ExtendDragTicks(right, rightBottom, rightTop, axisResolution,
                        [rightTop](float v) { return v < rightTop; });
                    right->SetRange(rightBottom, rightTop);
                }
            }
        }
    }
}

// Limits the phase axis to -200 to 200 degrees. Returns false only when both bounds round to the
// same value, which tells ApplyYRangeChange to skip the repaint; an ignored range still returns
// true.
bool ZynMeasurementViewer::ApplyPhaseYRange(ZynPlot* plot, float a, float b, MouseEvent event)
{
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    if (event == MOUSE_EVENT_WHEEL) {
        if (a < -200.0f && b > 200.0f) {
            left->SetRange(-200.0f, 200.0f);
            plot->phaseCoarseTicks = plot->phaseDragArmed = true;
        } else if (a < -200.0f && plot->phaseCoarseTicks) {
            left->SetRange(-200.0f, b);
            plot->phaseCoarseTicks = plot->phaseDragArmed = true;
        } else if (b > 200.0f && plot->phaseCoarseTicks) {
            left->SetRange(a, 200.0f);
            plot->phaseCoarseTicks = plot->phaseDragArmed = true;
        } else if (a >= -200.0f && b <= 200.0f) {
            plot->phaseDragArmed = true;
            const float rb = Round1(b);
            const float ra = Round1(a);
            if (rb == ra)
                return false;
            const float d = std::fabs(rb - ra);
            // Zooming in to 1 degree or less switches once to a view 1 degree wide from the
            // rounded lower bound. It also disarms the drag that was armed just above.
            if (d <= 1.0f && plot->phaseCoarseTicks) {
                plot->phaseCoarseTicks = plot->phaseDragArmed = false;
                SetRoundedFineTicks(left, ra, ra + 1.0f);
                left->SetRange(ra, ra + 1.0f);
            } else if (d > 1.0f) {
                plot->phaseCoarseTicks = true;
                left->SetAutoTicks(true);
                left->SetRange(a, b);
            }
        }
        return true;
    }
    if (a < -200.0f && b > 200.0f) {
        left->SetRange(-200.0f, 200.0f);
        plot->phaseCoarseTicks = true;
    } else if ((a <= -200.0f || b >= 200.0f) && plot->phaseDragArmed) {
        plot->phaseDragArmed = false;
    } else if (a >= -200.0f && b <= 200.0f) {
        plot->phaseDragArmed = true;
        const float rb = Round1(b);
        const float ra = Round1(a);
        if (rb == ra)
            return false;
        // A span of 1 degree or less is left where it is, so the fine view does not follow a drag.
        if (std::fabs(rb - ra) > 1.0f) {
            plot->phaseCoarseTicks = true;
            left->SetAutoTicks(true);
            left->SetRange(a, b);
        }
    }
    return true;
}
