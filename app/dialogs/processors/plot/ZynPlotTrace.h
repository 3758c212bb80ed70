// One named curve of a response plot: x and y values, a pen and a drawing
// kind ("" a curve on the left axis, "RMSSpectrum" filled bands,
// "PeakSpectrum" a band staircase, "PeakSpectrum_Max" and "RMSSpectrum_Max"
// a line per band, any other text a curve on the right axis).
#pragma once

#include <QPen>
#include <QString>
#include <QVector>

class QPainter;
class ZynPlot;

class ZynPlotTrace
{
public:
    void SetData(const QVector<float>& x, const QVector<float>& y)
    {
        xData = x;
        yData = y;
    }
    void SetKind(const QString& text) { kind = text; }
    void SetPen(const QPen& value) { pen = value; }
    QColor PenColor() const { return pen.color(); }
    void SetYMin(float value) { yMin = value; }

    // Draws the trace on its plot, clipped to the plot area while the
    // bottom axis is visible. Points whose pixel is not finite are left out.
    void Draw(QPainter* painter, int leftInset, int rightInset, int topInset, int bottomInset);

    // The band edges of the spectrum kinds: the pixels of the geometric means
    // of neighbouring frequencies, the outer edges at the insets. Exposed for tests.
    QVector<float> BandEdges(int leftInset, int rightInset) const;

    QVector<float> xData;
    QVector<float> yData;
    ZynPlot* plot = nullptr;
    QPen pen;
    QString kind;
    float xMax = 0.0f;
    float xMin = 0.0f;
    float yMax = 0.0f;
    float yMin = 0.0f;
};
