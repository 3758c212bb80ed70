// One axis of a response plot: range, linear or base-10 logarithmic scale,
// ticks with their labels (given or computed from the range), title, colours,
// fonts and the margins that place the plot area in the widget. Converts
// values to pixels and back on the plot's rectangle and draws itself.
#pragma once

#include "dialogs/processors/plot/ZynPlotTypes.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

class QPainter;
class ZynPlot;

class ZynPlotAxis
{
public:
    ZynPlotAxis() = default;

    // Replaces both bounds when either differs (NaN differs from everything);
    // neither orders them nor recomputes the ticks.
    void SetRange(float minimum, float maximum);
    // Switching on moves the bounds off zero and orders them.
    void SetLogScale(bool on);
    // Switching on computes the ticks at once.
    void SetAutoTicks(bool on);
    // Ignored while automatic ticks are on.
    void SetTickLabels(const QList<QString>& labels);
    QList<QString> GetTickLabels() const { return tickLabels; }
    void SetTickValues(const QVector<float>& values) { tickValues = values; }

    void SetMargins(int left, int top, int right, int bottom);
    int GetLeftMargin() const { return leftMargin; }
    int GetRightMargin() const { return rightMargin; }
    int GetTopMargin() const { return topMargin; }
    int GetBottomMargin() const { return bottomMargin; }

    void SetTitle(const QString& text) { title = text; }
    void SetTitleVisible(bool on) { titleVisible = on; }
    bool IsTitleVisible() const { return titleVisible; }
    void SetTitleFont(const QFont& font) { titleFont = font; }
    QFont GetTitleFont() const { return titleFont; }
    void SetTickLabelFont(const QFont& font) { tickLabelFont = font; }
    QFont GetTickLabelFont() const { return tickLabelFont; }
    void SetTextColor(const QColor& colour);
    void SetSecondaryColor(const QColor& colour);
    void SetGridColor(const QColor& colour) { gridColor = colour; }
    void SetBackgroundColor(const QColor& colour) { backgroundColor = colour; }
    void SetSecondBackgroundColor(const QColor& colour) { secondBackgroundColor = colour; }
    void SetVisible(bool on) { visible = on; }
    bool IsVisible() const { return visible; }
    void SetPosition(PlotAxes where) { position = where; }
    void SetPlot(ZynPlot* owner) { plot = owner; }
    void SetLabelOffset(int pixels) { labelOffset = pixels; }

    // Stored for the measurement viewer.
    void SetResolution(int value) { resolution = value; }
    int GetResolution() const { return resolution; }
    void SetSpan(int value) { span = value; }
    int GetSpan() const { return span; }
    void SetAutoTicksMarker(bool on) { autoTicksMarker = on; }
    bool GetAutoTicksMarker() const { return autoTicksMarker; }
    // The viewer's names for the same storage.
    void SetVerticalRange(int value) { SetSpan(value); }
    int GetVerticalRange() const { return GetSpan(); }
    void SetVerticalResolution(int value) { SetResolution(value); }
    int GetVerticalResolution() const { return GetResolution(); }
    bool HasOwnLabels() const { return IsTitleVisible(); }
    void SetAutoTimeWindow(bool on) { SetAutoTicksMarker(on); }
    bool GetAutoTimeWindow() const { return GetAutoTicksMarker(); }

    // Pixel of a value on the plot's rectangle.
    float ValueToPixel(float value) const;
    // Value at a pixel; a null rectangle is replaced by the plot's rectangle
    // (and written back). The logarithmic forms span the whole rectangle.
    float PixelToValue(float pixel, QRect& rect) const;
    // Ticks from the range; a step below 1e-8, infinite or not positive keeps
    // the current ticks.
    void ComputeAutoTicks();
    void Draw(QPainter* painter);
    // The same axis for an export painting: lines in the painter's pen,
    // texts in black, axis lines and titles shifted by origin.
    void DrawAt(QPainter* painter, QPoint origin);

    int offset = 0;
    bool autoTicksMarker = true;
    int resolution = 30;
    int span = 90;
    QList<QString> tickLabels;
    QVector<float> tickValues;
    QColor backgroundColor = Qt::white;
    bool logScale = false;
    float minimum = 0.0f;
    float maximum = 0.0f;
    QColor secondaryColor = Qt::black;
    QColor textColor = QColor(222, 222, 222);
    QColor gridColor = QColor(85, 85, 85);
    QColor secondBackgroundColor = Qt::white;
    QFont titleFont;
    QFont tickLabelFont;
    bool titleVisible = false;
    QString title;
    bool visible = false;
    bool autoTicks = true;
    PlotAxes position = PLOT_AXIS_BOTTOM;
    ZynPlot* plot = nullptr;
    int leftMargin = 50;
    int rightMargin = 50;
    int topMargin = 25;
    int bottomMargin = 45;
    int tickLength = 4;
    int labelOffset = 30;

private:
    QRect PlotRect() const;
    bool Horizontal() const { return position == PLOT_AXIS_BOTTOM || position == PLOT_AXIS_TOP; }
    // The pixels of the ticks inside the range, by label index (NaN outside).
    QVector<float> TickPixels() const;
    void DrawBottom(QPainter* painter, const QRect& r);
    void DrawLeft(QPainter* painter, const QRect& r);
    void DrawRight(QPainter* painter, const QRect& r);
    // Draw, or DrawAt with an origin.
    void DrawOn(QPainter* painter, const QPoint* origin);
    void DrawBottomAt(QPainter* painter, const QRect& r, QPoint origin);
    void DrawLeftAt(QPainter* painter, const QRect& r, QPoint origin);
    void DrawRightAt(QPainter* painter, const QRect& r, QPoint origin);
    // Label heights of the painter's current font, by label index.
    QVector<int> LabelHeights(QPainter* painter) const;
};
