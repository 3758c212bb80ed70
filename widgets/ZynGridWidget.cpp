/*
 * Derives a table drawing from the cell rectangles of the widget's grid layout and paints it.
 * drawing() works it out afresh on each paint, so no geometry is cached that could go stale.
 * paintEvent only colours the result: header fills first, then a single path of lines on top.
 */
#include "widgets/ZynGridWidget.h"

#include "style/ZynStyle.h"

#include <QGridLayout>
#include <QPainter>

ZynGridWidget::ZynGridWidget(QWidget* parent)
    : QWidget(parent)
{ }

void ZynGridWidget::setHeaderRows(int rows)
{
    if (rows > 0)
        m_headerRows = rows;
}

ZynGridWidget::Drawing ZynGridWidget::drawing() const
{
    Drawing drawing;
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // Without a grid layout the path stays empty, which paintEvent takes as the sign to draw
    // nothing.
    if (!grid)
        return drawing;
    const QMargins margins = grid->contentsMargins();
    const QRect r = rect();
    const QPointF topLeft(r.left() + margins.left(), r.top() + margins.top());
    // QRect::right() is the last pixel inside, so a 100 px wide widget with 10 px margins gets a
    // frame from 10 to 89.
    const QPointF bottomRight(r.right() - margins.right(), r.bottom() - margins.bottom());
    const QRectF frame(topLeft, bottomRight);

    // Rows and columns exchange their parts in the vertical layout.
    const int lines = m_vertical ? grid->columnCount() : grid->rowCount();
    const int across = m_vertical ? grid->rowCount() : grid->columnCount();
    auto cell = [&](int line, int position) {
        return m_vertical ? grid->cellRect(position, line) : grid->cellRect(line, position);
    };
    // qMin stops at the real grid: three header rows on a two-row grid fill two.
    for (int line = 0; line < qMin(m_headerRows, lines); ++line) {
        for (int position = 0; position < across; ++position) {
            const QRect c = cell(line, position);
            drawing.headerCells.append(c);
            if (m_vertical) {
                drawing.lines.moveTo(frame.left(), c.bottom());
                drawing.lines.lineTo(frame.right(), c.bottom());
            } else {
                // Runs the full frame height, so the header cells also provide the separators for
                // the body below.
                drawing.lines.moveTo(c.right(), frame.bottom());
                drawing.lines.lineTo(c.right(), frame.top());
            }
        }
    }
    for (int line = 0; line < lines; ++line) {
        const QRect first = cell(line, 0);
        if (m_vertical) {
            drawing.lines.moveTo(first.right(), frame.top());
            drawing.lines.lineTo(first.right(), frame.bottom());
        } else {
            drawing.lines.moveTo(frame.left(), first.bottom());
            drawing.lines.lineTo(frame.right(), first.bottom());
        }
    }
    drawing.lines.addRect(frame);
    return drawing;
}

void ZynGridWidget::paintEvent(QPaintEvent* /*event*/)
{
    const Drawing content = drawing();
    if (content.lines.isEmpty())
        return;
    QPainter painter(this);
    // Filled before the path is stroked, otherwise the fills would cover the lines at the cell
    // edges.
    for (const QRect& header : content.headerCells)
        painter.fillRect(header, "Header"_color);
    painter.setPen(QPen(QBrush("GridLine"_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(content.lines);
}
