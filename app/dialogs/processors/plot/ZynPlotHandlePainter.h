// The handles, markers and cursor readouts of a response plot, each drawn
// with fixed sizes and colours on the plot's painter. Every operation draws
// nothing on an inactive painter and leaves the painter's state as it was.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QString>

class QPainter;

class ZynPlotHandlePainter
{
public:
    void DrawBandwidthHandle(QPainter* painter, float x, int top, int bottom, float y);
    void DrawBandwidthLabel(QPainter* painter, float x1, float x2, float value, float y);
    void DrawBarHandle(
        QPainter* painter, QPoint centre, int bottom, int top, const QColor& fill, const QColor& outline);
    void DrawLevelLine(QPainter* painter, QPoint from, QPoint to);
    void DrawSquareHandle(QPainter* painter, QPoint centre);
    void DrawLevelReadout(QPainter* painter, QPoint start, float value, float xEnd);
    void DrawPhaseReadout(QPainter* painter, QPoint start, float value, float xEnd);
    void DrawMarkerDot(QPainter* painter, QPoint centre, const QString& colourName);
    void DrawNumberedHandle(QPainter* painter, QPoint centre, const QString& label);
    void DrawQHandleBox(QPainter* painter, QPoint centre, const QColor& fill);
    void DrawCursorLine(QPainter* painter, int x, float value, int top, int bottom);

    // The last bar, square, numbered square or Q box, and the last bandwidth box.
    QRectF handleRect;
    QRectF bandwidthRect;
};
