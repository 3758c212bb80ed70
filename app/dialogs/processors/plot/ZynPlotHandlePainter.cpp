/*
 * Draws the handles, marker dots and value readouts of a plot with a QPainter that the caller has
 * already begun. Each drawing method takes the same path: it returns if the painter is null or
 * inactive, opens a PainterScope, sets pens and brushes, and paints. The check has to come first
 * because the scope calls save() through the pointer at once. Methods that draw a box also keep
 * its rectangle in handleRect or bandwidthRect, so each member holds the latest box drawn and is
 * unchanged by a call that returns early.
 */
#include "dialogs/processors/plot/ZynPlotHandlePainter.h"

#include <QPainter>

namespace {

const QColor kBandwidthColour(92, 135, 211, 200);

// Saves the painter for the scope of one operation.
class PainterScope
{
public:
    explicit PainterScope(QPainter* painter)
        : m_painter(painter)
    {
        m_painter->save();
    }
    ~PainterScope() { m_painter->restore(); }
    // A copy would call restore() a second time for a single save() and unbalance the painter's
    // state stack.
    PainterScope(const PainterScope&) = delete;
    PainterScope& operator=(const PainterScope&) = delete;

private:
    QPainter* m_painter;
};

bool active(const QPainter* painter)
{
    return painter && painter->isActive();
}

// Moves a rectangle without resizing it: 10 by 50 centred on (100, 60) gets its top left corner at
// (95, 35).
QRectF centred(QSizeF size, QPointF centre)
{
    QRectF rect(QPointF(0, 0), size);
    rect.moveCenter(centre);
    return rect;
}

QString number(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

} // namespace

void ZynPlotHandlePainter::DrawBandwidthHandle(QPainter* painter, float x, int top, int bottom, float y)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(QPen(kBandwidthColour, 1, Qt::DashDotDotLine));
    painter->drawLine(QPointF(x, top), QPointF(x, bottom));
    // The box centre is cut to whole pixels while the line keeps its fraction: for x = 100.7 the
    // line runs at 100.7 and the box is centred on 100.
    bandwidthRect = centred(QSizeF(10, 50), QPointF(int(x), int(y)));
    painter->setPen(QPen(kBandwidthColour, 1, Qt::SolidLine));
    painter->setBrush(QBrush(kBandwidthColour, Qt::SolidPattern));
    painter->drawRects(&bandwidthRect, 1);
}

void ZynPlotHandlePainter::DrawBandwidthLabel(QPainter* painter, float x1, float x2, float value, float y)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(kBandwidthColour);
    painter->drawText(QPoint(int((x1 + x2) * 0.5f), int(y)), number(value, 2));
}

void ZynPlotHandlePainter::DrawBarHandle(
    QPainter* painter, QPoint centre, int bottom, int top, const QColor& fill, const QColor& outline)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(outline);
    // Corners (x, top + 8) and (x + 8, bottom) inclusive: 9 wide, bottom - top - 7 high.
    handleRect = centred(QSizeF(9, bottom - top - 7), centre);
    painter->drawRects(&handleRect, 1);
    // The fill goes on second, so it lies over whatever part of the outline falls inside the
    // rectangle.
    painter->fillRect(handleRect, fill);
}

void ZynPlotHandlePainter::DrawLevelLine(QPainter* painter, QPoint from, QPoint to)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(QPen(QColor(245, 173, 32, 100), 8));
    painter->drawLine(from, to);
}

void ZynPlotHandlePainter::DrawSquareHandle(QPainter* painter, QPoint centre)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(Qt::magenta);
    handleRect = centred(QSizeF(15, 15), centre);
    painter->drawRects(&handleRect, 1);
    painter->fillRect(handleRect, QColor(254, 139, 139, 150));
}

void ZynPlotHandlePainter::DrawLevelReadout(QPainter* painter, QPoint start, float value, float xEnd)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(QPen(QColor(202, 116, 0, 255), 1, Qt::DashDotDotLine));
    painter->drawLine(QPointF(start), QPointF(xEnd, start.y()));
    painter->drawText(QPoint(int(xEnd + 2), start.y() - 2), number(value, 1));
}

void ZynPlotHandlePainter::DrawPhaseReadout(QPainter* painter, QPoint start, float value, float xEnd)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(QPen(Qt::white, 1, Qt::DashDotDotLine));
    painter->drawLine(QPointF(start), QPointF(xEnd, start.y()));
    const QString text = number(value, 1);
    // Measuring the text lets it end where the line ends: with xEnd 200 and a width of 24 it
    // starts at 176. DrawLevelReadout instead starts its text 2 pixels past the line.
    const int width = painter->boundingRect(QRect(0, 0, 50, 10), 0, text).width();
    painter->drawText(QPoint(int(xEnd - width), start.y() - 2), text);
}

void ZynPlotHandlePainter::DrawMarkerDot(QPainter* painter, QPoint centre, const QString& colourName)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    // The match is exact and case-sensitive; any other name gets the default pen, solid black and
    // 1 wide.
    if (colourName == QLatin1String("YELLOW"))
        painter->setPen(Qt::yellow);
    else if (colourName == QLatin1String("WHITE"))
        painter->setPen(Qt::white);
    else
        painter->setPen(QPen());
    painter->drawEllipse(QPointF(centre), 4, 4);
}

void ZynPlotHandlePainter::DrawNumberedHandle(QPainter* painter, QPoint centre, const QString& label)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    // drawRects fills with the current brush, so this box needs no separate fillRect as the other
    // handles do.
    painter->setBrush(QBrush(QColor(255, 255, 255, 48), Qt::SolidPattern));
    painter->setPen(Qt::white);
    handleRect = centred(QSizeF(15, 15), centre);
    painter->drawRects(&handleRect, 1);
    painter->setPen(Qt::white);
    painter->drawText(handleRect, Qt::AlignHCenter | Qt::AlignVCenter, label);
}

void ZynPlotHandlePainter::DrawQHandleBox(QPainter* painter, QPoint centre, const QColor& fill)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(Qt::green);
    // The box reaches 25 by 5 pixels from its centre, the same as the tolerance the plot's press
    // handler uses for Q handles.
    handleRect = centred(QSizeF(50, 10), centre);
    painter->drawRects(&handleRect, 1);
    painter->fillRect(handleRect, fill);
}

void ZynPlotHandlePainter::DrawCursorLine(QPainter* painter, int x, float value, int top, int bottom)
{
    if (!active(painter))
        return;
    const PainterScope scope(painter);
    painter->setPen(QPen(Qt::red, 1, Qt::DashDotDotLine));
    painter->drawLine(x, top, x, bottom);
    painter->drawText(QPoint(x + 2, bottom - 2), number(value, 1));
}
