/*
 * Converts axis values to pixels and back, picks round tick values, and paints the axis either in
 * the widget or shifted for an export. Painting enters through DrawOn, which brackets the work
 * with save and restore and hands over to the code for the axis position. The sides that show
 * ticks get their positions from TickPixels, which relies on ValueToPixel and so on the plot's
 * current rectangle and the margins. Tick labels and tick values are two lists matched by index,
 * and drawing pairs them that way. Painting is not free of side effects: it updates offset, and
 * the bottom and left sides may recompute the ticks first.
 */
#include "dialogs/processors/plot/ZynPlotAxis.h"

#include "common/ZynMathUtils.h"
#include "dialogs/processors/plot/ZynPlot.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QColor kAxisLineColour(85, 85, 85);
const QColor kGridColour(64, 64, 64);

bool differs(float a, float b)
{
    return !(a == b);
}

QPen solidPen(const QColor& colour)
{
    // Width 0 gives a cosmetic pen, one device pixel wide whatever scaling the painter has.
    return QPen(colour, 0, Qt::SolidLine);
}

// A text centred in `box`, not clipped, placed by the plot so that it covers
// no other axis text (`always`: a title, drawn in any case).
void drawAxisText(ZynPlot* plot, QPainter* painter, const QRect& box, const QString& text, bool always)
{
    // Callers often pass a box only as many pixels wide as the title has characters. The text is
    // centred on that box and has to be allowed to run past it.
    const int flags = Qt::AlignCenter | Qt::TextDontClip;
    if (plot)
        plot->PlaceAxisText(painter, box, flags, text, always);
    else
        painter->drawText(box, flags, text);
}

// A text of an export painting: black; the painter's pen and font are kept.
void drawExportText(
    ZynPlot* plot, QPainter* painter, const QRect& box, const QString& text, const QFont* font, bool always)
{
    painter->save();
    painter->setPen(Qt::black);
    if (font)
        painter->setFont(*font);
    drawAxisText(plot, painter, box, text, always);
    painter->restore();
}

} // namespace

QRect ZynPlotAxis::PlotRect() const
{
    // Without a plot the result is a null rectangle, with width and height 0 and bottom() at -1.
    return plot ? plot->GetWidgetRect() : QRect();
}

void ZynPlotAxis::SetRange(float newMinimum, float newMaximum)
{
    // The bounds are stored as given even while the logarithmic scale is on. The adjustment away
    // from zero happens only in SetLogScale, so call that again after a new range that touches or
    // crosses zero.
    if (differs(newMinimum, minimum) || differs(newMaximum, maximum)) {
        minimum = newMinimum;
        maximum = newMaximum;
    }
}

void ZynPlotAxis::SetLogScale(bool on)
{
    // The logarithmic conversions use the ratio maximum / minimum, so both bounds must be nonzero
    // and of the same sign. Switching off does not bring back bounds that were changed here.
    logScale = on;
    if (!on)
        return;
    // Ordering comes first because the branches below take minimum as the smaller bound.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // A zero bound moves to a thousandth of the other one, but no further from zero than 0.001: 0
    // to 20000 becomes 0.001 to 20000, and 0 to 0.5 becomes 0.0005 to 0.5. Two zero bounds match
    // no branch and stay.
    if (minimum == 0.0f && maximum != 0.0f)
        minimum = std::min(0.001f, 0.001f * maximum);
    else if (maximum == 0.0f && minimum != 0.0f)
        maximum = std::max(-0.001f, 0.001f * minimum);
    else if (minimum < 0.0f && maximum > 0.0f) {
        // A range across zero keeps the side that reaches further: -10 to 2 becomes -10 to -0.001,
        // and -1 to 100 becomes 0.001 to 100. With equal reach the positive side is kept.
        if (-minimum > maximum)
            maximum = std::max(-0.001f, 0.001f * minimum);
        else
            minimum = std::min(0.001f, 0.001f * maximum);
    }
}

void ZynPlotAxis::SetAutoTicks(bool on)
{
    // The flag has to be set before the call below, since ComputeAutoTicks returns at once while
    // it is off. Switching off keeps the last computed ticks.
    autoTicks = on;
    if (on)
        ComputeAutoTicks();
}

void ZynPlotAxis::SetTickLabels(const QList<QString>& labels)
{
    // For ticks of your own, call SetAutoTicks(false) first, then set labels and values with equal
    // counts, as they are paired by index.
    if (autoTicks)
        return;
    tickLabels = labels;
}

void ZynPlotAxis::SetMargins(int left, int top, int right, int bottom)
{
    leftMargin = left;
    topMargin = top;
    rightMargin = right;
    bottomMargin = bottom;
}

void ZynPlotAxis::SetTextColor(const QColor& colour)
{
    if (colour != textColor)
        textColor = colour;
}

void ZynPlotAxis::SetSecondaryColor(const QColor& colour)
{
    if (colour != secondaryColor)
        secondaryColor = colour;
}

// Values outside the range are extrapolated, not clamped. The bounds must differ, because both
// scales divide by their distance. Linear example: a 500 pixel wide rectangle at left 0 with
// margins of 50 and a range of 0 to 100 puts 25 at 50 + 0.25 * 400 = 150.
float ZynPlotAxis::ValueToPixel(float value) const
{
    const QRect r = PlotRect();
    const float L = float(leftMargin), R = float(rightMargin), T = float(topMargin), B = float(bottomMargin);
    const float W = float(r.width()), H = float(r.height());
    if (Horizontal()) {
        if (!logScale)
            return float(r.left()) + L + (value - minimum) / (maximum - minimum) * (W - R - L);
        // Zero and below have no logarithm, so they are placed 200 pixels left of the plot area
        // before log10 is reached.
        if (value <= 0.0f)
            return float(r.left()) + L - 200.0f;
        // Equal ratios take equal distances: on 20 to 20000 the value 200 lies one third along, as
        // log10(10) / log10(1000) = 1 / 3.
        return float(r.left()) + L
            + std::log10(value / minimum) / std::log10(maximum / minimum) * (W - R - L);
    }
    // QRect::bottom() is top + height - 1, so the minimum lands one pixel above top + H - B. The
    // PostScript export allows for this pixel.
    const float bottom = float(r.bottom());
    // Pixels grow downwards, so the value is subtracted from the bottom. With top 0, height 300,
    // margins 25 and 45 and a range of 0 to 10, the value 5 gives 299 - 45 - 0.5 * 230 = 139.
    if (!logScale)
        return bottom - B - (value - minimum) / (maximum - minimum) * (H - B - T);
    // On an all-negative range, zero and above go 200 pixels above the plot area.
    if (value >= 0.0f && maximum < 0.0f)
        return float(r.top()) + T - 200.0f;
    if (value <= 0.0f && maximum > 0.0f)
        return bottom + 200.0f - T;
    return bottom - B - std::log10(value / minimum) / std::log10(maximum / minimum) * (H - B - T);
}

float ZynPlotAxis::PixelToValue(float pixel, QRect& rect) const
{
    // isNull() holds only when width and height are both 0; a rectangle with one zero side is used
    // as passed.
    if (rect.isNull())
        rect = PlotRect();
    const float L = float(leftMargin), R = float(rightMargin), T = float(topMargin), B = float(bottomMargin);
    const float W = float(rect.width()), H = float(rect.height());
    if (Horizontal()) {
        if (!logScale)
            return minimum + (pixel - (float(rect.left()) - L)) / (W - R - L) * (maximum - minimum);
        // No margins are subtracted here, so this inverts ValueToPixel when the caller passes the
        // rectangle inside the margins.
        return minimum * std::pow(maximum / minimum, (pixel - float(rect.left())) / W);
    }
    // Inverts the vertical linear form of ValueToPixel: with the numbers used there, pixel 139
    // gives (299 - 45 - 139) / 230 = 0.5 of the range, which is 5.
    if (!logScale)
        return minimum + (float(rect.bottom()) - B - pixel) / (H - B - T) * (maximum - minimum);
    return minimum * std::pow(maximum / minimum, (float(rect.bottom()) - pixel) / H);
}

void ZynPlotAxis::ComputeAutoTicks()
{
    if (!autoTicks)
        return;
    // Starts from a sixth of the range; the step is then rounded down, so the range holds six
    // steps or somewhat more.
    float step = (maximum - minimum) / 6.0f;
    // A tiny, reversed or undefined range keeps the ticks it has.
    if (!std::isfinite(step) || step < 1e-8f)
        return;
    // Splits the step into a power of ten and a factor n, normally from 1 up to 10.
    const int exponent = int(std::floor(std::log(step) / std::log(10.0f)));
    const float magnitude = std::pow(10.0f, float(exponent));
    const float n = step / magnitude;
    // Below 5, n is cut to a multiple of 0.5, otherwise to an even number. For 0 to 100 the step
    // 16.67 has n = 1.667 and becomes 15; for 0 to 400 the step 66.7 has n = 6.67 and becomes 60.
    step = n < 5.0f ? magnitude * 0.5f * std::trunc(2.0f * n) : magnitude * 2.0f * std::trunc(n / 2.0f);
    // Ticks are whole multiples of the step that enclose the range. For 0 to 100 with step 15 they
    // run from 0 to 105; TickPixels later leaves out the 105.
    const double first = std::floor(double(minimum) / step);
    const double last = std::ceil(double(maximum) / step);
    const int count = std::max(0, int(last - first + 1.0));
    tickValues.resize(count);
    tickLabels.clear();
    for (int i = 0; i < count; ++i) {
        // Multiplying from the index avoids the error that repeated adding would build up.
        tickValues[i] = ZynMathUtils::RoundOffDecimals(float((first + i) * step));
        // The drawing code recognises the zero tick by the text "0", so a change of this number
        // format also affects which line is highlighted.
        tickLabels << QString::number(double(tickValues[i]), 'g', 6);
    }
}

QVector<int> ZynPlotAxis::LabelHeights(QPainter* painter) const
{
    QVector<int> heights;
    for (const QString& label : tickLabels)
        heights << painter->boundingRect(QRect(), Qt::TextDontClip, label).height();
    return heights;
}

QVector<float> ZynPlotAxis::TickPixels() const
{
    // Starting with NaN keeps one entry per label, so the indices still match tickLabels when a
    // tick is outside the range or has no value. The drawing loops skip NaN.
    QVector<float> pixels(tickLabels.size(), std::nanf(""));
    for (int i = 0; i < tickLabels.size() && i < tickValues.size(); ++i) {
        const float value = tickValues.at(i);
        // Both ends count as inside. A NaN value fails the test, and a range with minimum above
        // maximum lets no tick through.
        if (minimum <= value && value <= maximum)
            pixels[i] = ValueToPixel(value);
    }
    return pixels;
}

void ZynPlotAxis::Draw(QPainter* painter)
{
    DrawOn(painter, nullptr);
}

void ZynPlotAxis::DrawAt(QPainter* painter, QPoint origin)
{
    DrawOn(painter, &origin);
}

void ZynPlotAxis::DrawOn(QPainter* painter, const QPoint* origin)
{
    // A painter that is not active has no device to paint on, so even save() is avoided.
    if (!painter || !painter->isActive())
        return;
    // The drawing methods change pen, font and transform freely and may return early; the restore
    // at the end covers them.
    painter->save();
    const QRect r = PlotRect();
    switch (position) {
    case PLOT_AXIS_BOTTOM:
        // The shift is read again on each paint. The left side resets it on the plot, so the order
        // in which the axes are painted matters.
        offset = plot ? plot->GetXOffset() : 0;
        if (origin)
            DrawBottomAt(painter, r, *origin);
        else
            DrawBottom(painter, r);
        break;
    case PLOT_AXIS_TOP:
        // The export keeps the painter's pen.
        if (origin)
            painter->translate(*origin);
        else
            painter->setPen(solidPen(kAxisLineColour));
        // The top side consists of this line alone; its title and ticks are not painted.
        painter->drawLine(leftMargin, topMargin, r.width() - rightMargin, topMargin);
        break;
    case PLOT_AXIS_LEFT:
        if (origin)
            DrawLeftAt(painter, r, *origin);
        else
            DrawLeft(painter, r);
        break;
    case PLOT_AXIS_RIGHT:
        offset = plot ? plot->GetXOffset() : 0;
        if (origin)
            DrawRightAt(painter, r, *origin);
        else
            DrawRight(painter, r);
        break;
    }
    painter->restore();
}

void ZynPlotAxis::DrawBottom(QPainter* painter, const QRect& r)
{
    // Must precede TickPixels and LabelHeights, because it can change the number of ticks they
    // index.
    ComputeAutoTicks();
    const int L = leftMargin, R = rightMargin, T = topMargin, B = bottomMargin, W = r.width(), H = r.height();
    const int length = title.size();
    const QRect titleRect = painter->boundingRect(QRect(), Qt::TextDontClip, title);
    const QVector<float> pixels = TickPixels();
    // Like titleRect, measured before any setFont, so with the font the painter came with. Moving
    // this below setFont would change the boxes.
    const QVector<int> labelHeights = LabelHeights(painter);

    painter->setPen(solidPen(kAxisLineColour));
    painter->drawLine(offset + L, H - B, offset + W - R, H - B);
    painter->setPen(textColor);
    painter->setFont(titleFont);
    drawAxisText(
        plot, painter, QRect((W - R - length - L) / 2, H - 20, 10 * length, titleRect.height()), title, true);

    for (int i = 0; i < pixels.size(); ++i) {
        const float px = pixels.at(i);
        if (std::isnan(px))
            continue;
        const bool zero = tickLabels.at(i) == QLatin1String("0");
        painter->setPen(gridColor);
        painter->drawLine(QPointF(offset + px, H - B), QPointF(offset + px, H - B - tickLength));
        painter->setPen(textColor);
        painter->setFont(tickLabelFont);
        // The text is centred near x + length / 2, where length is the title's character count.
        // With twelve characters the middle falls on the tick: px - 6 + 6.
        const int x = int(px - (zero ? 3.0f : 6.0f) + float(offset));
        drawAxisText(plot, painter, QRect(x, H - B + 3, length, labelHeights.at(i)), tickLabels.at(i), false);
        // The line at zero takes the brighter axis colour to stand out from the other grid lines.
        painter->setPen(solidPen(zero ? kAxisLineColour : kGridColour));
        painter->drawLine(QPointF(offset + px, H - B), QPointF(offset + px, T));
    }
}

void ZynPlotAxis::DrawLeft(QPainter* painter, const QRect& r)
{
    ComputeAutoTicks();
    const int L = leftMargin, R = rightMargin, T = topMargin, B = bottomMargin, W = r.width(), H = r.height();
    const int length = title.size();
    const QRect titleRect = painter->boundingRect(QRect(), Qt::TextDontClip, title);
    const QVector<int> labelHeights = LabelHeights(painter);

    painter->setPen(textColor);
    painter->setFont(titleFont);
    painter->save();
    // (H + T - B) / 2 is the middle of the plot area. After the turn x runs upwards, so starting
    // half a length lower centres the box, 5 pixels above that middle.
    painter->translate(0, (H + T - B) / 2 + length / 2 - 5);
    painter->rotate(-90);
    drawAxisText(plot, painter, QRect(0, 0, length, titleRect.height()), title, true);
    painter->restore();

    // DrawOn asks the plot for the shift of the bottom and right sides, so the plot is told about
    // the reset too.
    offset = 0;
    if (plot)
        plot->SetXOffset(0);
    const QVector<float> pixels = TickPixels();
    for (int i = 0; i < pixels.size(); ++i) {
        const float px = pixels.at(i);
        if (std::isnan(px))
            continue;
        const bool zero = tickLabels.at(i) == QLatin1String("0");
        painter->setPen(gridColor);
        painter->drawLine(QPointF(L + offset, px), QPointF(L + offset + tickLength, px));
        painter->setPen(textColor);
        painter->setFont(tickLabelFont);
        painter->save();
        // The label column is fixed at x = 25 and ignores offset. The reduced height below may be
        // negative: a 14 pixel label gives a box of -8, whose middle is px + 4 - 4, the tick
        // itself.
        painter->translate(QPointF(25, px + 4));
        drawAxisText(plot, painter, QRect(0, 0, length, labelHeights.at(i) - 22), tickLabels.at(i), false);
        painter->restore();
        painter->setPen(solidPen(zero ? kAxisLineColour : kGridColour));
        painter->drawLine(QPointF(offset + L, px), QPointF(offset + W - R, px));
    }
    // Drawn last, so that the grid lines starting at this edge do not show over it.
    painter->setPen(solidPen(kAxisLineColour));
    painter->drawLine(L + offset, T, L + offset, H - B);
}

// Paints the ticks as they stand, without computing them from the range first, and draws no grid
// lines.
void ZynPlotAxis::DrawRight(QPainter* painter, const QRect& r)
{
    const int R = rightMargin, T = topMargin, B = bottomMargin, W = r.width(), H = r.height();
    const int length = title.size();
    const QRect titleRect = painter->boundingRect(QRect(), Qt::TextDontClip, title);
    const QVector<int> labelHeights = LabelHeights(painter);

    painter->setPen(solidPen(kAxisLineColour));
    painter->drawLine(W + offset - R, T, W + offset - R, H - B);
    // A hidden title also hides the tick marks and labels; only the axis line remains.
    if (!titleVisible)
        return;
    painter->setPen(textColor);
    painter->setFont(titleFont);
    painter->save();
    // After the turn x runs downwards and y to the left, so the title's height extends inwards
    // from the right edge.
    painter->translate(W, (length + H + T - B) / 2 - 8);
    painter->rotate(90);
    drawAxisText(plot, painter, QRect(0, 0, length, titleRect.height()), title, true);
    painter->restore();
    const QVector<float> pixels = TickPixels();
    for (int i = 0; i < pixels.size(); ++i) {
        const float px = pixels.at(i);
        if (std::isnan(px))
            continue;
        painter->setPen(gridColor);
        painter->drawLine(QPointF(W + offset - tickLength - R, px), QPointF(W + offset - R, px));
        painter->setPen(textColor);
        painter->setFont(tickLabelFont);
        painter->save();
        // With the default labelOffset of 30 and right margin of 50, labels start 20 pixels right
        // of the axis line.
        painter->translate(QPointF(W + offset - labelOffset, px + 4));
        drawAxisText(
            plot, painter, QRect(0, 0, 10 * length, labelHeights.at(i) - 22), tickLabels.at(i), false);
        painter->restore();
    }
}

// Export painting ------------------------------------------------------------------------

namespace {

// The painter's font at the export size of a tick-label font; a font sized
// in points (pixel size -1) or too small keeps the painter's size.
QFont exportLabelFont(const QPainter* painter, const QFont& tickLabelFont)
{
    QFont font = painter->font();
    // Export labels are 4 pixels smaller than on screen, so 12 becomes 8. Only the size is taken
    // over; the family stays the painter's.
    const int size = tickLabelFont.pixelSize() - 4;
    if (size > 0)
        font.setPixelSize(size);
    return font;
}

} // namespace

void ZynPlotAxis::DrawBottomAt(QPainter* painter, const QRect& r, QPoint origin)
{
    ComputeAutoTicks();
    const int L = leftMargin, R = rightMargin, T = topMargin, B = bottomMargin, W = r.width(), H = r.height();
    const int length = title.size();
    const QRect titleRect = painter->boundingRect(QRect(), Qt::TextDontClip, title);
    const QVector<float> pixels = TickPixels();
    const QVector<int> labelHeights = LabelHeights(painter);
    const QFont labelFont = exportLabelFont(painter, tickLabelFont);

    // The axis line and title use coordinates local to the rectangle and need the shift. The tick
    // pixels already contain the rectangle's position, so the shift is undone before the loop.
    // Line and ticks meet when origin equals the rectangle's top left corner.
    painter->translate(origin);
    painter->drawLine(offset + L, H - B, offset + W - R, H - B);
    drawExportText(plot, painter, QRect((W - R - length - L) / 2, H - 30, 10 * length, titleRect.height()),
        title, &titleFont, true);
    painter->translate(-origin);

    // The row of the axis line in the same unshifted coordinates as the tick pixels.
    const int axisRow = r.top() + H - B;
    for (int i = 0; i < pixels.size(); ++i) {
        const float px = pixels.at(i);
        if (std::isnan(px))
            continue;
        const bool zero = tickLabels.at(i) == QLatin1String("0");
        painter->drawLine(QPointF(offset + px, axisRow), QPointF(offset + px, axisRow - tickLength));
        const int x = int(px - (zero ? 3.0f : 6.0f) + float(offset));
        drawExportText(plot, painter, QRect(x, axisRow + 3, length, labelHeights.at(i)), tickLabels.at(i),
            &labelFont, false);
        painter->drawLine(QPointF(offset + px, axisRow), QPointF(offset + px, r.top() + T));
    }
}

void ZynPlotAxis::DrawLeftAt(QPainter* painter, const QRect& r, QPoint origin)
{
    ComputeAutoTicks();
    const int L = leftMargin, R = rightMargin, T = topMargin, B = bottomMargin, W = r.width(), H = r.height();
    const int length = title.size();
    const QRect titleRect = painter->boundingRect(QRect(), Qt::TextDontClip, title);
    const QVector<int> labelHeights = LabelHeights(painter);
    const QFont labelFont = exportLabelFont(painter, tickLabelFont);

    painter->save();
    painter->translate(origin);
    painter->translate(15, (H + T - B) / 2 + length / 2 - 5);
    painter->rotate(-90);
    drawExportText(plot, painter, QRect(0, 0, length, titleRect.height()), title, &titleFont, true);
    painter->restore();

    offset = 0;
    if (plot)
        plot->SetXOffset(0);
    const QVector<float> pixels = TickPixels();
    // Taken after offset is cleared; computed earlier, it would carry the old shift into ticks and
    // grid lines.
    const int left = r.left() + L + offset;
    for (int i = 0; i < pixels.size(); ++i) {
        const float px = pixels.at(i);
        if (std::isnan(px))
            continue;
        painter->drawLine(QPointF(left, px), QPointF(left + tickLength, px));
        painter->save();
        painter->translate(QPointF(r.left() + 30, px + 4));
        drawExportText(
            plot, painter, QRect(0, 0, length, labelHeights.at(i) - 22), tickLabels.at(i), &labelFont, false);
        painter->restore();
        painter->drawLine(QPointF(left, px), QPointF(r.left() + W + offset - R, px));
    }
    // The axis line is in local coordinates again, unlike the ticks above, so it needs the shift.
    painter->translate(origin);
    painter->drawLine(L + offset, T, L + offset, H - B);
    painter->translate(-origin);
}

void ZynPlotAxis::DrawRightAt(QPainter* painter, const QRect& r, QPoint origin)
{
    const int R = rightMargin, T = topMargin, B = bottomMargin, W = r.width(), H = r.height();
    const int length = title.size();
    const QRect titleRect = painter->boundingRect(QRect(), Qt::TextDontClip, title);
    const QVector<int> labelHeights = LabelHeights(painter);
    const QFont labelFont = exportLabelFont(painter, tickLabelFont);

    painter->translate(origin);
    painter->drawLine(W + offset - R, T, W + offset - R, H - B);
    if (!titleVisible) {
        // Takes back the shift on the early way out as well, leaving the transform as it was on
        // entry.
        painter->translate(-origin);
        return;
    }
    painter->save();
    painter->translate(W, (length + H + T - B) / 2 - 8);
    painter->rotate(90);
    drawExportText(plot, painter, QRect(0, 0, length, titleRect.height()), title, &titleFont, true);
    painter->restore();
    painter->translate(-origin);

    const QVector<float> pixels = TickPixels();
    const int edge = r.left() + W + offset - R;
    for (int i = 0; i < pixels.size(); ++i) {
        const float px = pixels.at(i);
        if (std::isnan(px))
            continue;
        painter->drawLine(QPointF(edge - tickLength, px), QPointF(edge, px));
        painter->save();
        // Labels sit 10 pixels further left than in the widget: with the default offset and
        // margin, 10 pixels right of the axis line.
        painter->translate(QPointF(r.left() + W + offset - labelOffset - 10, px + 4));
        drawExportText(plot, painter, QRect(0, 0, 10 * length, labelHeights.at(i) - 22), tickLabels.at(i),
            &labelFont, false);
        painter->restore();
    }
}
