/*
 * Renders axes, traces, handles and an optional cursor readout into an off-screen pixmap, which
 * paintEvent merely copies, so a change becomes visible only after a Replot. The layers share one
 * painter member, which Replot begins and ends, so the drawing helpers work only inside it. Axes
 * are shared state too: each is told its side through SetPosition before it converts between
 * values and pixels. SaveImage sends the same Replot to a pixmap of its own, with widgetRect
 * swapped for the time of the drawing. Handle and cursor drawing passes through Draw, which can
 * log each operation.
 */
#include "dialogs/processors/plot/ZynPlot.h"

#include "measurement/ZynTraceComputations.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

#include <QPaintEvent>
#include <QPolygonF>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

const QColor kChannelHighPassOutline(72, 203, 89, 255);
const QColor kChannelHighPassFill(72, 203, 89, 100);
const QColor kChannelLowPassOutline(255, 239, 14, 255);
const QColor kChannelLowPassFill(255, 239, 14, 100);
const QColor kVelformOutline(244, 17, 17, 255);
const QColor kVelformFill(244, 17, 17, 100);
const QColor kAllPassOutline(139, 72, 2, 255);
const QColor kAllPassFill(139, 72, 2, 100);
const QColor kLowMidOutline(104, 52, 104, 255);
const QColor kLowMidFill(104, 52, 104, 100);
const QColor kDelayIntOutline(16, 119, 2, 255);
const QColor kDelayIntFill(16, 119, 2, 100);
const QColor kQBoxFill(97, 229, 219, 100);

// Tested before coordinates are cast to whole pixels, since casting NaN or infinity to int is
// undefined.
bool finitePoint(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// Whole pixels of a finite float point.
QPoint pixel(float x, float y)
{
    return QPoint(int(x), int(y));
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double value)
{
    return int(std::round(value));
}

} // namespace

ZynPlot::ZynPlot(QWidget* parent)
    : QWidget(parent)
    , pixmap(size())
    , widgetRect(rect())
    , leftAxis(new ZynPlotAxis)
    , rightAxis(new ZynPlotAxis)
    , topAxis(new ZynPlotAxis)
    , bottomAxis(new ZynPlotAxis)
{
    // A static initialiser runs once per process, so the types are registered with the first plot
    // only. Queued connections need them registered by name.
    static const int metaTypes = [] {
        qRegisterMetaType<PlotAxes>("PlotAxes");
        qRegisterMetaType<MouseEvent>("MouseEvent");
        return 0;
    }();
    Q_UNUSED(metaTypes)
    for (ZynPlotAxis* axis : { leftAxis, rightAxis, topAxis, bottomAxis }) {
        axis->SetVisible(true);
        axis->SetPlot(this);
    }
    leftAxis->SetLogScale(false);
    rightAxis->SetLogScale(false);
}

// The plot owns its axes and traces through plain pointers, so both are deleted by hand.
ZynPlot::~ZynPlot()
{
    delete bottomAxis;
    delete topAxis;
    delete rightAxis;
    delete leftAxis;
    ClearTraces();
}

// The map and the order list must stay in step, so they are cleared together. Pointers obtained
// from AddTrace dangle afterwards.
void ZynPlot::ClearTraces()
{
    qDeleteAll(traces);
    traces.clear();
    m_traceOrder.clear();
}

// The plot keeps ownership of the returned trace. Adding a name again deletes the old trace, so
// pointers to it dangle, but the name keeps its place in the drawing order: after A and B, a new A
// is still drawn before B.
ZynPlotTrace* ZynPlot::AddTrace(const QString& name, const QString& kind)
{
    auto* trace = new ZynPlotTrace;
    if (ZynPlotTrace* replaced = traces.value(name))
        delete replaced;
    else
        m_traceOrder << name;
    traces.insert(name, trace);
    trace->SetKind(kind);
    return trace;
}

// Any value other than bottom, top or right yields the left axis.
ZynPlotAxis* ZynPlot::GetAxis(PlotAxes axis) const
{
    switch (axis) {
    case PLOT_AXIS_BOTTOM:
        return bottomAxis;
    case PLOT_AXIS_TOP:
        return topAxis;
    case PLOT_AXIS_RIGHT:
        return rightAxis;
    default:
        return leftAxis;
    }
}

// Although const, this changes the shared axis behind the pointer: the position set here stays
// set.
float ZynPlot::TransformX(float value) const
{
    bottomAxis->SetPosition(PLOT_AXIS_BOTTOM);
    return bottomAxis->ValueToPixel(value);
}

// The row can be non-finite when the left axis has no usable range, so test it before casting to
// int.
float ZynPlot::TransformY(float value) const
{
    leftAxis->SetPosition(PLOT_AXIS_LEFT);
    return leftAxis->ValueToPixel(value);
}

// Converts the trace's x values and a separately given y series, so shifted copies of a curve can
// be mapped without touching the trace. An empty kind selects the left axis, any other text the
// right one. Empty output vectors get the length of the shorter series, for example 500 for 512 x
// and 500 y values; vectors that already have a size keep it and are filled no further than their
// end.
void ZynPlot::MapTraceToPixels(const QString& kind, const ZynPlotTrace* trace, const QVector<float>& y,
    QVector<float>& outX, QVector<float>& outY)
{
    // Returns with the output vectors untouched, which leaves them empty for callers that pass new
    // ones.
    if (!bottomAxis || !leftAxis || !trace)
        return;
    const int n = std::min(trace->xData.size(), y.size());
    if (outX.isEmpty())
        outX.resize(n);
    if (outY.isEmpty())
        outY.resize(n);
    for (ZynPlotAxis* axis : { leftAxis, rightAxis, bottomAxis })
        axis->SetPlot(this);
    bottomAxis->SetPosition(PLOT_AXIS_BOTTOM);
    ZynPlotAxis* vertical = kind.isEmpty() ? leftAxis : rightAxis;
    vertical->SetPosition(kind.isEmpty() ? PLOT_AXIS_LEFT : PLOT_AXIS_RIGHT);
    for (int i = 0; i < n && i < outX.size() && i < outY.size(); ++i) {
        outX[i] = bottomAxis->ValueToPixel(trace->xData.at(i));
        outY[i] = vertical->ValueToPixel(y.at(i));
    }
}

// Finds ua and ub, the fractions along the two segments where their lines meet; both must lie in 0
// to 1, ends included. For (0, 0) to (10, 10) and a cursor from (4, 0) to (4, 20), d is 200, ua 80
// / 200 = 0.4 and ub 40 / 200 = 0.2, so the crossing is (4, 4).
bool ZynPlot::SegmentIntersection(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint& crossing)
{
    const QPoint d1 = p2 - p1;
    const QPoint d2 = p4 - p3;
    const float d = float(d2.y() * d1.x() - d2.x() * d1.y());
    // Zero for parallel segments, overlapping ones included, and for a segment of no length. With
    // an upright cursor, two trace points in the same pixel column therefore give no crossing.
    if (d == 0.0f)
        return false;
    const float ua = float((p1.y() - p3.y()) * d2.x() - (p1.x() - p3.x()) * d2.y()) / d;
    const float ub = float((p1.y() - p3.y()) * d1.x() - (p1.x() - p3.x()) * d1.y()) / d;
    if (ua < 0.0f || ua > 1.0f || ub < 0.0f || ub > 1.0f)
        return false;
    // Written only on success and cut to whole pixels; on false the caller's point keeps its
    // value.
    crossing = QPoint(int(float(p1.x()) + ua * float(d1.x())), int(float(p1.y()) + ua * float(d1.y())));
    return true;
}

// Logs the operation if a recorder is set, then hands out the layer painter reset to its defaults,
// so nothing carries over from one handle to the next. The reference is to a single member, so use
// it before the next call.
ZynPlotHandlePainter& ZynPlot::Draw(const char* operation, const QString& detail)
{
    if (m_drawRecorder)
        *m_drawRecorder << (detail.isEmpty() ? QString::fromLatin1(operation)
                                             : QString::fromLatin1(operation) + ' ' + detail);
    m_layerPainter = ZynPlotHandlePainter();
    return m_layerPainter;
}

void ZynPlot::Replot(QPoint cursor, const QString& mode, int drawCursor, QPixmap* target, float scale)
{
    // The painter member can be active on only one device at a time, so a call made from within
    // the drawing below is dropped, not queued.
    if (replotting)
        return;
    replotting = true;
    ++m_renderCount;
    if (target) {
        target->fill(backgroundColor);
        painter.begin(target);
        // SaveImage makes the pixmap larger by the same factor. At scale 2 a point at (10, 20)
        // lands on (20, 40), so the layers keep working in unscaled coordinates.
        if (painter.isActive() && scale > 1.0f) {
            painter.setPen(QPen(Qt::black, 1));
            painter.scale(scale, scale);
        }
    } else {
        pixmap.fill(backgroundColor);
        painter.begin(&pixmap);
        // Recorded for the widget's own pixmap only; drawing into a target leaves the last mode as
        // it was.
        m_lastRenderMode = mode;
    }
    if (painter.isActive()) {
        for (ZynPlotAxis* axis : { leftAxis, rightAxis, topAxis, bottomAxis })
            axis->offset = xOffset;
        DrawAxes(&painter, nullptr);
        // Later traces paint over earlier ones. A ProcessorSetting plot draws just this fixed
        // pair, phase first, so that the amplitude lies on top.
        QStringList names = m_traceOrder;
        if (plotType == QLatin1String("ProcessorSetting"))
            names = QStringList { QStringLiteral("ProcessorPhase"), QStringLiteral("ProcessorAmplitude") };
        for (const QString& name : names) {
            ZynPlotTrace* trace = traces.value(name);
            if (!trace)
                continue;
            // The trace needs its plot before Draw, which otherwise returns at once. The limits
            // are copied on each pass, and DrawProcessorReadout reads the phase trace's xMax, so
            // the traces have to come before the cursor.
            trace->plot = this;
            trace->xMin = bottomAxis->minimum;
            trace->xMax = bottomAxis->maximum;
            trace->yMin = leftAxis->minimum;
            trace->yMax = leftAxis->maximum;
            trace->Draw(&painter, bottomAxis->GetLeftMargin(), bottomAxis->GetRightMargin(),
                bottomAxis->GetTopMargin(), bottomAxis->GetBottomMargin());
        }
        DrawHandles(mode);
    }
    replotting = false;
    // The readout still paints with the open painter, so end() must come after it.
    if (drawCursor == 1)
        DrawCursorReadout(cursor.x(), mode);
    if (painter.isActive())
        painter.end();
    update();
}

// Draws a label if there is room and tells whether it did; empty text counts as placed. Earlier
// labels win. With always set the test is skipped, but the label is still recorded and can keep
// later ones out.
bool ZynPlot::PlaceAxisText(QPainter* painter, const QRect& box, int flags, const QString& text, bool always)
{
    if (text.isEmpty())
        return true;
    // The box is mapped through the painter's transform so that rotated and upright labels are
    // compared in the same coordinates.
    const QRect shown = painter->worldTransform().mapRect(painter->boundingRect(box, flags, text));
    if (!always) {
        // A gap of two pixels keeps neighbouring labels apart.
        const QRect spaced = shown.adjusted(-2, -1, 2, 1);
        // For labels on the same row, one covering columns 10 to 29 turns away a neighbour
        // starting at 31 and admits one starting at 32.
        for (const AxisText& drawn : qAsConst(m_axisTexts)) {
            if (spaced.intersects(drawn.rect))
                return false;
        }
    }
    m_axisTexts.append({ text, shown });
    painter->drawText(box, flags, text);
    return true;
}

void ZynPlot::DrawAxes(QPainter* target, const QPoint* origin)
{
    // Cleared once per pass, so labels are tested against those of all axes drawn before them. The
    // array order below thus sets who wins: left, right, top, bottom.
    m_axisTexts.clear();
    const struct
    {
        ZynPlotAxis* axis;
        PlotAxes position;
    } axes[] = { { leftAxis, PLOT_AXIS_LEFT }, { rightAxis, PLOT_AXIS_RIGHT }, { topAxis, PLOT_AXIS_TOP },
        { bottomAxis, PLOT_AXIS_BOTTOM } };
    for (const auto& entry : axes) {
        if (!entry.axis->IsVisible())
            continue;
        entry.axis->SetPlot(this);
        entry.axis->SetPosition(entry.position);
        if (origin)
            entry.axis->DrawAt(target, *origin);
        else
            entry.axis->Draw(target);
    }
}

// The mode string selects one handle set; an empty or unknown mode, such as the empty one
// SaveImage passes, draws no handles.
void ZynPlot::DrawHandles(const QString& mode)
{
    const int top = bottomAxis->GetTopMargin();
    const int bottom = widgetRect.height() - bottomAxis->GetBottomMargin();
    // The 6 dB band of the frequency bars; none on a left axis without a
    // usable range (an unset one is 0 to 0), whose rows are not finite.
    const float bandTopRow = TransformY(6.0f);
    const float bandBottomRow = TransformY(-6.0f);
    const bool bandRows = std::isfinite(bandTopRow) && std::isfinite(bandBottomRow);
    const int bandTop = bandRows ? int(bandTopRow) : 0;
    const int bandBottom = bandRows ? int(bandBottomRow) : 0;
    // value() gives (0, 0) for a missing key, so each number from first to last gets a bar even if
    // the map has gaps.
    const auto bars = [this](const QMap<int, QPoint>& handles, int first, int last, int barBottom, int barTop,
                          const QColor& fill, const QColor& outline) {
        for (int key = first; key <= last; ++key)
            Draw("DrawBarHandle")
                .DrawBarHandle(&painter, handles.value(key), barBottom, barTop, fill, outline);
    };
    const bool velform = mode == QLatin1String("Velform");
    if (mode == QLatin1String("PARAMETRIC")) {
        for (int band = 1; band <= 10; ++band)
            Draw("DrawNumberedHandle")
                .DrawNumberedHandle(&painter, parametricHandles.value(band), QString::number(band));
        if (activeHandle > 0)
            DrawBandwidthLayer();
    } else if (velform || mode == QLatin1String("Clarivex")) {
        const int corners = velform ? 4 : 3;
        bars(velformFreqHandles, 1, corners, bottom, top, kVelformFill, kVelformOutline);
        for (int key = 5; key <= (velform ? 12 : 10); ++key)
            Draw("DrawSquareHandle").DrawSquareHandle(&painter, velformGainHandles.value(key));
        for (int key = 13; key <= (velform ? 17 : 16); ++key)
            Draw("DrawLevelLine")
                .DrawLevelLine(&painter, velformLevelStarts.value(key), velformLevelEnds.value(key));
    } else if (mode == QLatin1String("CHANNEL_SETTINGS")) {
        bars(channelSettingsHandles, 1, 1, bottom, top, kChannelHighPassFill, kChannelHighPassOutline);
        bars(channelSettingsHandles, 2, 2, bottom, top, kChannelLowPassFill, kChannelLowPassOutline);
    } else if (mode == QLatin1String("AllPass")) {
        // Without this test an empty map would still draw three bars, all at column 0.
        if (!allPassHandles.isEmpty()) {
            if (bandRows)
                bars(allPassHandles, 1, 3, bandBottom, bandTop, kAllPassFill, kAllPassOutline);
            if (activeHandle > 0)
                DrawQLayer(allPassHandles);
        }
    } else if (mode == QLatin1String("LowMid")) {
        if (!lowMidHandles.isEmpty()) {
            if (bandRows)
                bars(lowMidHandles, 1, 1, bandBottom, bandTop, kLowMidFill, kLowMidOutline);
            if (activeHandle > 0)
                DrawQLayer(lowMidHandles);
        }
    } else if (mode == QLatin1String("DelayInt")) {
        if (!delayIntHandles.isEmpty()) {
            if (bandRows)
                bars(delayIntHandles, 1, 14, bandBottom, bandTop, kDelayIntFill, kDelayIntOutline);
            if (activeHandle > 0)
                DrawQLayer(delayIntHandles);
        }
    }
}

void ZynPlot::DrawBandwidthLayer()
{
    if (bandwidthHandles.isEmpty())
        return;
    // Keys 11 and 12 are the two bandwidth handles themselves, so while one of them is active the
    // band comes from pressedBand. Bands count from 1 and the list from 0: band 3 reads index 2.
    const int band = (activeHandle == 11 || activeHandle == 12) ? pressedBand : activeHandle;
    const float value = bandwidths.value(band - 1);
    const int top = bottomAxis->GetTopMargin();
    const int bottom = widgetRect.height() - bottomAxis->GetBottomMargin();
    for (const int key : { 11, 12 }) {
        const QPoint handle = bandwidthHandles.value(key);
        Draw("DrawBandwidthHandle")
            .DrawBandwidthHandle(&painter, float(handle.x()), top, bottom, float(handle.y()));
    }
    const float x1 = float(bandwidthHandles.value(11).x());
    const QPoint upper = bandwidthHandles.value(12);
    // With the upper handle at x -10 the label ends at the column of 19000 instead; the loop above
    // still draws the handle at its stored place.
    const float x2 = upper.x() == -10 ? TransformX(19000.0f) : float(upper.x());
    Draw("DrawBandwidthLabel", QStringLiteral("%1 %2").arg(x1).arg(x2))
        .DrawBandwidthLabel(&painter, x1, x2, value, float(top - 2));
}

void ZynPlot::DrawQLayer(const QMap<int, QPoint>& handles)
{
    const float row = TransformY(qNodeLevel);
    if (!std::isfinite(row))
        return;
    // The column comes from the active node's handle but the row from qNodeLevel, so the handle's
    // own y plays no part.
    const QPoint centre(handles.value(activeNode).x(), int(row));
    Draw("DrawQHandleBox").DrawQHandleBox(&painter, centre, kQBoxFill);
}

// Picks one readout. With no active handle and at least one filled handle set, the processor
// curves are read; with parametric handles and an active handle up to 10, the level of that band;
// otherwise only the MeasurementViewer mode shows anything.
void ZynPlot::DrawCursorReadout(int cx, const QString& mode)
{
    QRect area = plotArea;
    bottomAxis->SetPosition(PLOT_AXIS_BOTTOM);
    const float xv = bottomAxis->PixelToValue(float(cx), area);
    const int top = bottomAxis->GetTopMargin();
    const int bottom = widgetRect.height() - bottomAxis->GetBottomMargin();
    const int leftX = leftAxis->GetLeftMargin();
    const bool noHandles = parametricHandles.isEmpty() && velformFreqHandles.isEmpty()
        && channelSettingsHandles.isEmpty() && allPassHandles.isEmpty() && lowMidHandles.isEmpty()
        && delayIntHandles.isEmpty();
    if (activeHandle == 0 && !noHandles) {
        DrawProcessorReadout(cx, xv, top, bottom, leftX);
        return;
    }
    if (!parametricHandles.isEmpty() && activeHandle <= 10) {
        Draw("DrawCursorLine").DrawCursorLine(&painter, cx, xv, top, bottom);
        const QPoint band = parametricHandles.value(activeHandle);
        const QPoint start = velformFreqHandles.isEmpty() ? band : QPoint(0, 0);
        QRect none;
        leftAxis->SetPosition(PLOT_AXIS_LEFT);
        Draw("DrawLevelReadout")
            .DrawLevelReadout(&painter, start, leftAxis->PixelToValue(float(band.y()), none), float(leftX));
    } else if (mode == QLatin1String("MeasurementViewer")) {
        DrawViewerReadout(cx, top, bottom, leftX);
    }
}

namespace {

// The crossings of the cursor segment with a polyline of pixels, walking the
// points both series have and leaving out pairs with a non-finite point.
template <typename Visit>
void forEachCrossing(
    const QVector<float>& px, const QVector<float>& py, QPoint cursorTop, QPoint cursorBottom, Visit visit)
{
    // Stops at the shorter series, so unequal lengths are harmless.
    const int n = std::min(px.size(), py.size());
    for (int i = 0; i + 1 < n; ++i) {
        if (!finitePoint(px[i], py[i]) || !finitePoint(px[i + 1], py[i + 1]))
            continue;
        QPoint crossing;
        if (ZynPlot::SegmentIntersection(
                pixel(px[i], py[i]), pixel(px[i + 1], py[i + 1]), cursorTop, cursorBottom, crossing)) {
            // The visitor returns false to end the walk. A cursor exactly on a trace point can be
            // reported twice, once by each segment that meets there.
            if (!visit(i, crossing))
                return;
        }
    }
}

} // namespace

// Maps both curves to pixels again and marks each crossing with the cursor column: amplitude on
// the left axis in yellow, phase on the right axis in white. The line is drawn even when a trace
// is missing.
void ZynPlot::DrawProcessorReadout(int cx, float xv, int top, int bottom, int leftX)
{
    Draw("DrawCursorLine").DrawCursorLine(&painter, cx, xv, top, bottom);
    const QPoint cursorTop(cx, top);
    const QPoint cursorBottom(cx, bottom);
    if (const ZynPlotTrace* amplitude = traces.value(QStringLiteral("ProcessorAmplitude"))) {
        QVector<float> px, py;
        MapTraceToPixels(QString(), amplitude, amplitude->yData, px, py);
        // The value is read back from the crossing's whole pixel row, not interpolated from the
        // data, so it is no finer than one row.
        forEachCrossing(px, py, cursorTop, cursorBottom, [&](int, QPoint s) {
            QRect none;
            leftAxis->SetPosition(PLOT_AXIS_LEFT);
            Draw("DrawLevelReadout")
                .DrawLevelReadout(&painter, s, leftAxis->PixelToValue(float(s.y()), none), float(leftX));
            Draw("DrawMarkerDot", QStringLiteral("YELLOW"))
                .DrawMarkerDot(&painter, s, QStringLiteral("YELLOW"));
            return true;
        });
    }
    if (const ZynPlotTrace* phase = traces.value(QStringLiteral("ProcessorPhase"))) {
        QVector<float> px, py;
        MapTraceToPixels(QStringLiteral("ProcessorPhase"), phase, phase->yData, px, py);
        const float xEnd = TransformX(phase->xMax);
        forEachCrossing(px, py, cursorTop, cursorBottom, [&](int, QPoint s) {
            QRect none;
            rightAxis->SetPosition(PLOT_AXIS_RIGHT);
            Draw("DrawPhaseReadout")
                .DrawPhaseReadout(&painter, s, rightAxis->PixelToValue(float(s.y()), none), xEnd);
            Draw("DrawMarkerDot", QStringLiteral("WHITE"))
                .DrawMarkerDot(&painter, s, QStringLiteral("WHITE"));
            return true;
        });
    }
}

void ZynPlot::DrawViewerReadout(int cx, int top, int bottom, int leftX)
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    const ZynProject* project = manager ? manager->GetActiveProject() : nullptr;
    const ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    if (!data)
        return;
    // Rows come in key order, so later ones paint over earlier ones. Hidden rows and rows whose
    // measurement cannot be found are passed over.
    const QMap<int, ZynConfiguredTrace> rows = data->GetConfiguredTraces();
    for (const ZynConfiguredTrace& row : rows) {
        if (!row.GetFrequencyVisible())
            continue;
        const ZynMeasurementTrace* trace = data->GetSettings()->GetTrace(row.GetTraceName());
        if (!trace)
            continue;
        DrawViewerCursorReadout(cx, bottom, leftX, top, trace, row.GetFrequencyVisible(),
            row.GetResultOffset(), row.GetRoomOffset(), row.GetProcessorOffset());
    }
}

void ZynPlot::DrawViewerCursorReadout(int cx, int bottom, int leftX, int top,
    const ZynMeasurementTrace* trace, bool visible, int resultOffset, int roomOffset, int processorOffset)
{
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const ZynMeasurementViewerData* data = project ? project->GetMeasurementViewerData() : nullptr;
    if (!data || data->GetPan() || !trace || !visible)
        return;
    // The widget's object name decides which curves are read, so it has to match one of the texts
    // below exactly; any other name leaves the list empty and nothing is drawn.
    const QString name = objectName();
    const bool inverted = data->GetSettings()->GetProcessorInverted();
    // The sign applies to the curve, not to the offset: a level of 6 with offset 2 becomes 8, or
    // -4 when inverted.
    const auto offset = [](const QVector<float>& y, float by, float sign) {
        QVector<float> shifted(y.size());
        for (int i = 0; i < y.size(); ++i)
            shifted[i] = by + sign * y.at(i);
        return shifted;
    };
    const QVector<float> processor
        = offset(trace->ProcessorAmplitude().y, float(processorOffset), inverted ? -1.0f : 1.0f);
    struct Curve
    {
        // Set right for a curve that is to be read against the right axis; only the processor
        // curve of the combined amplitude plot does so.
        QVector<float> y;
        bool right;
    };
    QList<Curve> curves;
    if (name == QLatin1String("Result Amplitude"))
        curves << Curve { offset(trace->ResultAmplitude().y, float(resultOffset), 1.0f), false };
    else if (name == QLatin1String("Result Phase"))
        curves << Curve { trace->ResultPhase().y, false };
    else if (name == QLatin1String("Room Amplitude"))
        curves << Curve { offset(trace->RoomAmplitude().y, float(roomOffset), 1.0f), false };
    else if (name == QLatin1String("Room Phase"))
        curves << Curve { trace->RoomPhase().y, false };
    else if (name == QLatin1String("Processor Amplitude"))
        curves << Curve { processor, false };
    else if (name == QLatin1String("Processor Phase"))
        curves << Curve { trace->ProcessorPhase().y, false };
    else if (name == QLatin1String("Room + Processor Amplitude"))
        curves << Curve { offset(trace->RoomAmplitude().y, float(roomOffset), 1.0f), false }
               << Curve { processor, true };
    else if (name == QLatin1String("Room + Processor Phase"))
        curves << Curve { trace->RoomPhase().y, false } << Curve { trace->ProcessorPhase().y, false };
    else if (name == QLatin1String("IFFT"))
        curves << Curve { trace->IFFTAmplitude().y, false };
    const bool impulse = name == QLatin1String("IFFT");
    // Apart from the impulse, the curves all use the result amplitude's x values; MapTraceToPixels
    // cuts to the shorter series if the lengths differ.
    const QVector<float> x = impulse ? GetIfftTimeAxis() : trace->ResultAmplitude().x;

    QRect area = plotArea;
    bottomAxis->SetPosition(PLOT_AXIS_BOTTOM);
    const float xv = bottomAxis->PixelToValue(float(cx), area);
    const QPoint cursorTop(cx, top);
    const QPoint cursorBottom(cx, bottom);
    for (const Curve& curve : curves) {
        // A temporary trace that only carries the x values; the y values are passed beside it.
        ZynPlotTrace points;
        points.xData = x;
        QVector<float> px, py;
        MapTraceToPixels(curve.right ? QStringLiteral("right") : QString(), &points, curve.y, px, py);
        ZynPlotAxis* axis = curve.right ? rightAxis : leftAxis;
        bool stopped = false;
        forEachCrossing(px, py, cursorTop, cursorBottom, [&](int i, QPoint s) {
            QRect none;
            axis->SetPosition(curve.right ? PLOT_AXIS_RIGHT : PLOT_AXIS_LEFT);
            const float value = axis->PixelToValue(float(s.y()), none);
            // The impulse readout ends at its first crossing. Its line is labelled with the x of
            // the sample at the left end of the crossed segment, not the value under the cursor,
            // and stopped ends the outer loop as well.
            if (impulse) {
                Draw("DrawLevelReadout").DrawLevelReadout(&painter, s, value, float(leftX));
                Draw("DrawMarkerDot", QStringLiteral("YELLOW"))
                    .DrawMarkerDot(&painter, s, QStringLiteral("YELLOW"));
                Draw("DrawCursorLine").DrawCursorLine(&painter, cx, x.at(i), top, bottom);
                stopped = true;
                return false;
            }
            // Drawn per crossing, so a cursor that meets no curve shows no line.
            Draw("DrawCursorLine").DrawCursorLine(&painter, cx, xv, top, bottom);
            if (curve.right)
                Draw("DrawPhaseReadout").DrawPhaseReadout(&painter, s, value, TransformX(20000.0f));
            else
                Draw("DrawLevelReadout").DrawLevelReadout(&painter, s, value, float(leftX));
            Draw("DrawMarkerDot", QStringLiteral("YELLOW"))
                .DrawMarkerDot(&painter, s, QStringLiteral("YELLOW"));
            return true;
        });
        if (stopped)
            return;
    }
}

bool ZynPlot::SaveImage(
    const QString& fileName, const char* format, int width, int height, float scale, int quality, bool)
{
    // A zero in either size takes both from the widget. At scale 2, 800 by 600 gives a pixmap of
    // 1600 by 1200.
    if (width == 0 || height == 0) {
        width = this->width();
        height = this->height();
    }
    QPixmap image(roundHalfUp(double(width) * scale), roundHalfUp(double(height) * scale));
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    // Handles and traces take their extent from widgetRect, so it holds the image's unscaled size
    // while drawing and is put back right after.
    const QRect kept = widgetRect;
    widgetRect = QRect(0, 0, width, height);
    Replot(QPoint(0, 0), QString(), 0, &image, scale);
    widgetRect = kept;
    return image.save(fileName, format, quality);
}

void ZynPlot::resizeEvent(QResizeEvent*)
{
    // Stays 1 while the top-level widget has no native window or screen yet.
    qreal ratio = 1.0;
    if (const QWidget* top = window()) {
        if (const QWindow* handle = top->windowHandle()) {
            if (const QScreen* screen = handle->screen())
                ratio = screen->devicePixelRatio();
        }
    }
    // Sized in device pixels: a width of 301 at ratio 1.5 is 451.5 and becomes 452. Setting the
    // ratio on the pixmap lets the painting go on in widget coordinates.
    pixmap = QPixmap(roundHalfAway(width() * ratio), roundHalfAway(height() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    widgetRect = rect();
    // Of the handle sets, only the channel settings are redrawn here; the others return with the
    // next Replot in their mode. The signal comes last, when the new size is in force.
    Replot(QPoint(), channelSettingsHandles.isEmpty() ? QString() : QStringLiteral("CHANNEL_SETTINGS"), 0);
    emit resized();
}

void ZynPlot::paintEvent(QPaintEvent*)
{
    QPainter screen(this);
    screen.drawPixmap(0, 0, pixmap);
}

// Traces --------------------------------------------------------------------------------

QVector<float> ZynPlotTrace::BandEdges(int leftInset, int rightInset) const
{
    // n + 1 edges for n bands.
    const int n = std::min(xData.size(), yData.size());
    QVector<float> edges;
    // No edges means that the band loop in Draw does not run.
    if (!plot || n == 0)
        return edges;
    const int offset = plot->GetXOffset();
    edges << float(leftInset + offset);
    // Neighbouring bands meet at the geometric mean, halfway between them on a logarithmic axis:
    // 100 and 400 meet at 200. The two outermost edges are the insets of the plot.
    for (int i = 1; i < n; ++i)
        edges << plot->TransformX(std::sqrt(xData[i - 1] * xData[i])) + float(offset);
    edges << float(plot->GetWidgetRect().width() - rightInset + offset);
    return edges;
}

void ZynPlotTrace::Draw(QPainter* painter, int leftInset, int rightInset, int topInset, int bottomInset)
{
    if (!painter || !painter->isActive() || !plot)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(pen);
    const QRect widget = plot->GetWidgetRect();
    const int offset = plot->GetXOffset();
    if (plot->GetAxis(PLOT_AXIS_BOTTOM)->IsVisible()) {
        QRect clip = widget;
        // Moving the left and top edges leaves the right and bottom ones in place, so the size
        // shrinks by itself. Without an offset, a width of 500 with insets 40 and 10 becomes 460,
        // then 450.
        clip.setLeft(clip.left() + offset + leftInset);
        clip.setTop(clip.top() + topInset);
        clip.setWidth(clip.width() - offset - rightInset);
        clip.setHeight(clip.height() - bottomInset);
        painter->setClipRect(clip, Qt::ReplaceClip);
    }
    // RMSSpectrum fills each band, PeakSpectrum joins the bands into one outline and the two _Max
    // kinds draw a loose line per band. Any other kind is a curve through its points.
    const bool rms = kind == QLatin1String("RMSSpectrum");
    const bool peak = kind == QLatin1String("PeakSpectrum");
    const bool perBand
        = kind == QLatin1String("PeakSpectrum_Max") || kind == QLatin1String("RMSSpectrum_Max");
    if (rms || peak || perBand) {
        const QVector<float> edges = BandEdges(leftInset, rightInset);
        const float base = float(widget.height() - bottomInset);
        QPolygonF staircase;
        // There is one edge more than there are bands, so i stays within yData.
        for (int i = 0; i + 1 < edges.size(); ++i) {
            const float level = plot->TransformY(yData[i]);
            const float left = edges[i];
            const float right = edges[i + 1];
            // A band without a finite place is left out; the peak outline then runs straight on to
            // the next band.
            if (!finitePoint(left, level) || !std::isfinite(right))
                continue;
            if (rms) {
                const QPolygonF band({ QPointF(left, base), QPointF(left, level), QPointF(right, level),
                    QPointF(right, base) });
                painter->setPen(Qt::white);
                painter->drawPolyline(band);
                painter->setPen(Qt::NoPen);
                painter->setBrush(QBrush(pen.color(), Qt::SolidPattern));
                painter->drawPolygon(band, Qt::OddEvenFill);
            } else if (peak) {
                staircase << QPointF(left, level) << QPointF(right, level);
            } else {
                painter->drawLine(QPointF(left, level), QPointF(right, level));
            }
        }
        if (peak)
            painter->drawPolyline(staircase);
    } else {
        QVector<float> px, py;
        // The kind also picks the axis here: a trace with an empty kind uses the left axis, a
        // named one the right.
        plot->MapTraceToPixels(kind, this, yData, px, py);
        // The mapped points have the length of the shorter series, so a trace with fewer y than x
        // values draws nothing, while surplus y values are ignored.
        if (px.size() == xData.size()) {
            for (int i = 0; i + 1 < px.size(); ++i) {
                // Leaving out both segments at a non-finite point makes a gap in the curve.
                if (!finitePoint(px[i], py[i]) || !finitePoint(px[i + 1], py[i + 1]))
                    continue;
                painter->drawLine(QPointF(offset + px[i], py[i]), QPointF(offset + px[i + 1], py[i + 1]));
            }
        }
    }
    painter->restore();
}
