/*
 * Sizes and outlines a tab row: sizeHint asks for a width based on the fixed tab width or else on
 * the parent, and the tab widget installs such a bar as its own.
 */
#include "widgets/ZynCustomTabWidget.h"

#include "style/ZynStyle.h"

#include <QPainter>

ZynCustomTabBar::ZynCustomTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setExpanding(true);
}

void ZynCustomTabBar::setFixedTabWidth(int width)
{
    m_fixedTabWidth = width;
    m_hasFixedTabWidth = true;
}

int ZynCustomTabBar::visibleCount() const
{
    int visible = 0;
    for (int i = 0; i < count(); ++i) {
        if (isTabVisible(i))
            ++visible;
    }
    return visible;
}

QSize ZynCustomTabBar::sizeHint() const
{
    QSize hint = QTabBar::sizeHint();
    // Hidden tabs take no room: five tabs of 80 pixels with two hidden ask for 240.
    if (m_hasFixedTabWidth)
        hint.setWidth(visibleCount() * m_fixedTabWidth);
    else if (parentWidget())
        hint.setWidth(qMax(hint.width(), parentWidget()->width()));
    return hint;
}

void ZynCustomTabBar::paintEvent(QPaintEvent* event)
{
    QTabBar::paintEvent(event);
    if (!m_highlightCurrentTab)
        return;
    QPainter painter(this);
    painter.setPen("Border"_color);
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the right and bottom edges of the outline inside the bar.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

ZynCustomTabWidget::ZynCustomTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , m_tabBar(new ZynCustomTabBar(this))
{
    setTabBar(m_tabBar);
}
