// The frequency-response plot of the program: four axes, a table of named
// traces, the filter handles of one plot mode and a cursor readout, rendered
// by Replot into an off-screen pixmap that paintEvent copies to the screen.
// Owners fill the traces, ranges and handle maps (pixel positions through
// TransformX and TransformY); the plot never computes a response.
#pragma once

#include "dialogs/processors/plot/ZynPlotAxis.h"
#include "dialogs/processors/plot/ZynPlotHandlePainter.h"
#include "dialogs/processors/plot/ZynPlotTrace.h"
#include "dialogs/processors/plot/ZynPlotTypes.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QMouseEvent;
class QTextStream;
class QWheelEvent;
class ZynMeasurementTrace;

class ZynPlot : public QWidget
{
    Q_OBJECT
public:
    explicit ZynPlot(QWidget* parent = nullptr);
    ~ZynPlot() override;
    ZynPlot(const ZynPlot&) = delete;
    ZynPlot& operator=(const ZynPlot&) = delete;

    // Trace table; a replaced name keeps its place in the drawing order.
    void ClearTraces();
    ZynPlotTrace* AddTrace(const QString& name, const QString& kind);
    ZynPlotTrace* GetTrace(const QString& name) const { return traces.value(name); }

    // Renders axes, traces, the handles of `mode` and, with drawCursor 1, the
    // cursor readout at cursor.x() into `target` (the plot's pixmap when
    // null), scaled for an export when `scale` > 1. A call during a render is dropped.
    void Replot(QPoint cursor, const QString& mode, int drawCursor = 0, QPixmap* target = nullptr,
        float scale = 1.0f);

    ZynPlotAxis* GetAxis(PlotAxes axis) const;
    ZynPlotAxis* GetAxis(int axis) const { return GetAxis(PlotAxes(axis)); }
    float TransformX(float value) const;
    float TransformY(float value) const;
    // Pixels of a trace's points (the bottom axis for x, the left axis for an
    // empty kind, the right axis otherwise) for min(|x|, |y|) points.
    void MapTraceToPixels(const QString& kind, const ZynPlotTrace* trace, const QVector<float>& y,
        QVector<float>& outX, QVector<float>& outY);
    // The crossing of segments p1p2 and p3p4, truncated to whole pixels.
    static bool SegmentIntersection(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint& crossing);

    // Renders into a new white image of width x height (the widget's size
    // for 0) times scale and saves it; false when nothing was saved.
    bool SaveImage(const QString& fileName, const char* format, int width, int height, float scale,
        int quality, bool watermark = false);

    // Export onto a page. The caller sets widgetRect to the plot's place
    // first. ExportPostScript appends the axes, ticks, labels, grid and
    // traces as PostScript commands to an open stream whose header the
    // caller wrote; origin is the plot's origin on the page.
    void ExportPostScript(QTextStream& stream, const QRect& rect, const int origin[2], QString title);
    // One trace as a clipped path; a trace without points writes nothing.
    void WritePostScriptTrace(QTextStream& stream, const ZynPlotTrace& trace, const int origin[2]);
    // Sets widgetRect to rect (and leaves it so) and paints the title, the
    // visible axes and the traces, as curves or as band spectra.
    void PaintForExport(
        const QRect& rect, QPainter* painter, const QPoint& origin, QString title, bool spectra);
    // Left and right half-widths of band `band` of a spectrum whose bands
    // lie at the pixels x; false for a band outside x.
    static bool SpectrumBandHalfWidths(const QVector<float>& x, int band, float& left, float& right);

    void SetBackgroundColor(const QColor& colour) { backgroundColor = colour; }
    void SetPanEnabled(bool on) { panEnabled = on; }
    void SetZoomEnabled(bool on) { zoomEnabled = on; }
    void SetWheelZoomEnabled(bool on) { SetZoomEnabled(on); }
    void SetDragPanEnabled(bool on) { SetPanEnabled(on); }
    bool GetAmplitudeScaleFlag() const { return amplitudeScaleFlag; }
    void SetAmplitudeScaleFlag(bool on) { amplitudeScaleFlag = on; }
    bool GetPhaseScaleFlag() const { return phaseScaleFlag; }
    void SetPhaseScaleFlag(bool on) { phaseScaleFlag = on; }
    bool GetAmplitudeRangeFlag() const { return amplitudeRangeFlag; }
    void SetAmplitudeRangeFlag(bool on) { amplitudeRangeFlag = on; }
    bool GetFrequencyRangeFlag() const { return frequencyRangeFlag; }
    void SetFrequencyRangeFlag(bool on) { frequencyRangeFlag = on; }
    void SetTimeRangeFlag(bool on) { timeRangeFlag = on; }
    bool GetPhaseRangeFlag() const { return phaseRangeFlag; }
    void SetPhaseRangeFlag(bool on) { phaseRangeFlag = on; }
    int GetResultLevelMin() const { return resultLevelMin; }
    float GetResultLevelMax() const { return resultLevelMax; }
    int GetResultLevelTop() const { return resultLevelTop; }
    void SetResultLevelMin(int value) { resultLevelMin = value; }
    void SetResultLevelMax(float value) { resultLevelMax = value; }
    void SetResultLevelTop(int value) { resultLevelTop = value; }
    int GetRoomProcessorLevelMin() const { return roomProcessorLevelMin; }
    float GetRoomProcessorLevelMax() const { return roomProcessorLevelMax; }
    int GetRoomProcessorLevelTop() const { return roomProcessorLevelTop; }
    void SetRoomProcessorLevelMin(int value) { roomProcessorLevelMin = value; }
    void SetRoomProcessorLevelMax(float value) { roomProcessorLevelMax = value; }
    void SetRoomProcessorLevelTop(int value) { roomProcessorLevelTop = value; }
    int GetHeadroomLevelMin() const { return headroomLevelMin; }
    float GetHeadroomLevelMax() const { return headroomLevelMax; }
    int GetHeadroomLevelTop() const { return headroomLevelTop; }
    void SetHeadroomLevelMin(int value) { headroomLevelMin = value; }
    void SetHeadroomLevelMax(float value) { headroomLevelMax = value; }
    void SetHeadroomLevelTop(int value) { headroomLevelTop = value; }
    // The measurement viewer's names of the same values.
    float GetResultMaxAmp() const { return resultLevelMax; }
    void SetResultMaxAmp(float value) { resultLevelMax = value; }
    int GetResultMinVal() const { return resultLevelMin; }
    void SetResultMinVal(int value) { resultLevelMin = value; }
    int GetResultMaxVal() const { return resultLevelTop; }
    void SetResultMaxVal(int value) { resultLevelTop = value; }
    float GetRoomMaxAmp() const { return roomProcessorLevelMax; }
    void SetRoomMaxAmp(float value) { roomProcessorLevelMax = value; }
    int GetRoomMinVal() const { return roomProcessorLevelMin; }
    void SetRoomMinVal(int value) { roomProcessorLevelMin = value; }
    int GetRoomMaxVal() const { return roomProcessorLevelTop; }
    void SetRoomMaxVal(int value) { roomProcessorLevelTop = value; }
    float GetHeadroomMaxAmp() const { return headroomLevelMax; }
    void SetHeadroomMaxAmp(float value) { headroomLevelMax = value; }
    int GetHeadroomMinVal() const { return headroomLevelMin; }
    void SetHeadroomMinVal(int value) { headroomLevelMin = value; }
    int GetHeadroomMaxVal() const { return headroomLevelTop; }
    void SetHeadroomMaxVal(int value) { headroomLevelTop = value; }
    QString GetFrequencyRange() const { return frequencyRangeName; }
    void SetFrequencyRange(const QString& name) { frequencyRangeName = name; }

    int GetXOffset() const { return xOffset; }
    void SetXOffset(int pixels) { xOffset = pixels; }
    QRect GetWidgetRect() const { return widgetRect; }
    void SetWidgetRect(const QRect& rect) { widgetRect = rect; }
    QRect GetPlotRect() const { return GetWidgetRect(); }
    void SetPlotRect(const QRect& rect) { SetWidgetRect(rect); }
    int GetIfftWindowStart() const { return ifftWindowStart; }
    int GetIfftWindowEnd() const { return ifftWindowEnd; }
    int GetIfftWindowIndex() const { return ifftWindowIndex; }
    int IfftWindowStart() const { return ifftWindowStart; }
    int IfftWindowEnd() const { return ifftWindowEnd; }
    int IfftWindowIndex() const { return ifftWindowIndex; }
    void SetIfftTimeWindow(int start, int end, int index)
    {
        ifftWindowStart = start;
        ifftWindowEnd = end;
        ifftWindowIndex = index;
    }
    void SetMaximized(bool on) { maximized = on; }
    void SetPlotType(const QString& type) { plotType = type; }
    const QPixmap& GetPixmap() const { return pixmap; }

    // The key of the last handle of `handles` within the tolerances of the press, into activeHandle.
    void HitTestHandles(const QMap<int, QPoint>& handles, int toleranceX, int toleranceY);
    // Keys 11 and 12 of bandwidthHandles around the frequency at `point`.
    void PlaceBandwidthHandles(QPoint point);
    // The Q handle of activeNode on its frequency handle, at the level 5 - Q.
    void PlaceQNodeHandle(int offset, const QMap<int, QPoint>& handles);

    // Draws an axis text into `box` unless it would cover a text the axes
    // drew before in this render (a title always is drawn); true when drawn.
    // Dense ticks thus keep every other label rather than run together.
    bool PlaceAxisText(QPainter* painter, const QRect& box, int flags, const QString& text, bool always);
    // The axis texts of the last render, where they landed on the target.
    struct AxisText
    {
        QString text;
        QRect rect;
    };
    QVector<AxisText> GetAxisTexts() const { return m_axisTexts; }

    // Test seams: the number of renders so far, and a list that receives the
    // names of the handle and readout drawings of each render.
    int GetRenderCount() const { return m_renderCount; }
    // The mode of the last render into the plot's own pixmap: what it shows.
    QString GetLastRenderMode() const { return m_lastRenderMode; }
    void SetDrawRecorderForTesting(QStringList* calls) { m_drawRecorder = calls; }

    QPainter painter;
    QPoint pressPosition;
    QPoint panPosition;
    float panShiftX = 0.0f;
    float panShiftY = 0.0f;
    QString frequencyRangeName = QStringLiteral("Full Range");
    int ifftWindowStart = -1;
    int ifftWindowEnd = 1;
    int ifftWindowIndex = 0;
    int xOffset = 0;
    bool amplitudeScaleFlag = true;
    bool phaseScaleFlag = true;
    bool amplitudeRangeFlag = true;
    bool frequencyRangeFlag = true;
    bool timeRangeFlag = true;
    bool phaseRangeFlag = true;
    int activeHandle = 0;
    int activeNode = 0;
    int bandwidthBand = 0;
    int pressedBand = 0;
    float qNodeLevel = 0.0f;
    ZynPlotHandlePainter handlePainter;
    QMap<int, QPoint> parametricHandles;
    QMap<int, QPoint> velformFreqHandles;
    QMap<int, QPoint> velformGainHandles;
    QMap<int, QPoint> velformLevelStarts;
    QMap<int, QPoint> velformLevelEnds;
    QMap<int, QPoint> channelSettingsHandles;
    // The processor window parks the channel-settings handles here while
    // its four-plot view is on.
    QMap<int, QPoint> parkedChannelSettingsHandles;
    QMap<int, QPoint> bandwidthHandles;
    QMap<int, QPoint> allPassHandles;
    QMap<int, float> qValues;
    QMap<int, QPoint> qNodeHandles;
    QMap<int, QPoint> lowMidHandles;
    QMap<int, QPoint> delayIntHandles;
    QVector<float> bandwidths;
    float zoomFactor = 0.85f;
    bool zoomEnabled = false;
    bool panEnabled = false;
    QString plotType;
    bool maximized = true;
    QPixmap pixmap;
    bool replotting = false;
    QRect widgetRect;
    QRect plotArea;
    ZynPlotAxis* leftAxis = nullptr;
    ZynPlotAxis* rightAxis = nullptr;
    ZynPlotAxis* topAxis = nullptr;
    ZynPlotAxis* bottomAxis = nullptr;
    QHash<QString, ZynPlotTrace*> traces;
    QColor backgroundColor;
    float resultLevelMax = 90.0f;
    float roomProcessorLevelMax = 90.0f;
    int resultLevelMin = 0;
    int resultLevelTop = 90;
    int roomProcessorLevelMin = 0;
    int roomProcessorLevelTop = 90;
    float headroomLevelMax = 90.0f;
    int headroomLevelMin = 0;
    int headroomLevelTop = 90;
    float pressXMin = 0.0f;
    float pressXMax = 0.0f;
    float pressYMin = 0.0f;
    float pressYMax = 0.0f;
    // Kept for the measurement viewer's mouse rules.
    bool yCoarseTicks = true;
    bool phaseCoarseTicks = true;
    bool yDragArmed = true;
    bool xDragArmed = true;
    bool phaseDragArmed = true;

signals:
    void mousePress(QMouseEvent* event);
    void rangeChanged(PlotAxes axis, float minimum, float maximum, MouseEvent source);
    void FreqGainChangedParametric(int band, float frequency, float gain);
    void HighFreqChangedChannelSettings(float frequency);
    void LowFreqChangedChannelSettings(float frequency);
    void FreqChangedVelform(int corner, float frequency);
    void GainChangedVelform(int gain, float value);
    void GetGainHandlesActiveNode(QMouseEvent* event);
    void ChangeBWParm(int band, float frequency);
    void ChangeQnodeDelayInt(float q, int node);
    void FreqChangedDelayInt(float frequency, int node);
    void ChangeQnodeLowMid(float q);
    void FreqChangedLowMid(float frequency);
    void ChangeQnodeAllPass(float q, int node);
    void FreqChangedAllPass(float frequency, int node);
    void beamProcessingTabClicked();
    void deviceOverviewPlotClicked();
    void ClickedOnChannelView(QString name);
    // After a resize: the owner's handle points were placed for the old size.
    void resized();
    // Declared for owners; never emitted.
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseWheel(QWheelEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ComputePlotArea();
    bool IsPreview() const;
    bool KeepsReadout() const;
    QString VelformMode() const;
    // Bottom-axis value at a pixel over plotArea; left-axis value over the widget.
    float FrequencyAt(int x);
    float LevelAt(int y);
    void MoveParametric(QPoint cursor);
    void MoveBandwidth(QPoint cursor);
    void MoveChannelSettings(QPoint cursor);
    void MoveQMode(
        QPoint cursor, QMap<int, QPoint>& handles, int offset, int lastFrequencyKey, const QString& mode);
    void MoveVelform(QPoint cursor);
    void Pan(QPoint cursor);
    // The visible axes, left, right, top and bottom; with an origin as an export.
    void DrawAxes(QPainter* target, const QPoint* origin);
    void DrawHandles(const QString& mode);
    void DrawBandwidthLayer();
    void DrawQLayer(const QMap<int, QPoint>& handles);
    void DrawCursorReadout(int cx, const QString& mode);
    void DrawProcessorReadout(int cx, float xv, int top, int bottom, int leftX);
    void DrawViewerReadout(int cx, int top, int bottom, int leftX);
    void DrawViewerCursorReadout(int cx, int bottom, int leftX, int top, const ZynMeasurementTrace* trace,
        bool visible, int resultOffset, int roomOffset, int processorOffset);
    // One drawing of the handle painter, recorded for the tests with a detail.
    ZynPlotHandlePainter& Draw(const char* operation, const QString& detail = QString());

    QStringList m_traceOrder;
    ZynPlotHandlePainter m_layerPainter;
    int m_renderCount = 0;
    QString m_lastRenderMode;
    QStringList* m_drawRecorder = nullptr;
    QVector<AxisText> m_axisTexts;
};
