/*
 * Paints one filled, outlined rectangle over the whole widget, inset by half a pixel so the
 * outline stays inside its bounds.
 */
#include "widgets/ZynLabelBackground.h"

#include "style/ZynStyle.h"

#include <QPainter>

ZynLabelBackground::ZynLabelBackground(QWidget* parent)
    : QWidget(parent)
{ }

void ZynLabelBackground::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setBrush("Button"_color);
    painter.setPen("GridLine"_color);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}
