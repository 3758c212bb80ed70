/*
 * Paints push buttons by hand in the style's named colours, choosing them at paint time from the
 * enabled, checked and pressed states. The tool, view and header buttons draw a background and
 * leave icon and text to the style. The collapsible header places its icon and text itself, while
 * the slider button is drawn wholly by the style as a splitter.
 */
#include "widgets/ZynPaintedButtons.h"

#include "style/ZynStyle.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
// Insetting by half a pixel puts a one-pixel outline on pixel centres, inside the widget.
QRectF shrunk(const QRect& rect, qreal by)
{
    return QRectF(rect).adjusted(by, by, -by, -by);
}
} // namespace

ZynToolButton::ZynToolButton(QWidget* parent)
    : QPushButton(parent)
{ }

void ZynToolButton::setNoBackground(bool noBackground)
{
    m_noBackground = noBackground;
    repaint();
}

// Checked sets the fill and pressed sets the outline, independently, so a checked button held down
// has both. A colour left unset stays invalid, and paintEvent skips that part.
ZynToolButton::Background ZynToolButton::background() const
{
    Background background;
    if (m_noBackground || !isEnabled())
        return background;
    if (isChecked())
        background.brush = "ActiveToolButton"_color;
    if (isDown())
        background.pen = "ActiveToolButton"_color;
    return background;
}

void ZynToolButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    const Background colors = background();
    if (colors.brush.isValid() || colors.pen.isValid()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // An invalid colour would still make a solid brush or pen, so the absent part needs an
        // explicit NoBrush or NoPen.
        painter.setBrush(colors.brush.isValid() ? QBrush(colors.brush) : QBrush(Qt::NoBrush));
        painter.setPen(colors.pen.isValid() ? QPen(colors.pen) : QPen(Qt::NoPen));
        painter.drawRoundedRect(shrunk(rect(), 0.5), 3, 3);
        painter.restore();
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

ZynViewButton::ZynViewButton(QWidget* parent)
    : ZynViewButton(Middle, parent)
{ }

ZynViewButton::ZynViewButton(End end, QWidget* parent)
    : QPushButton(parent)
    , m_end(end)
{
    setMinimumSize(40, 30);
    setCheckable(true);
}

QPainterPath ZynViewButton::segmentShape(End end, const QRect& rect)
{
    // In a 40 x 30 button the right border lies at 39.5. The next segment starts at -0.5, which is
    // the same place when the buttons touch, so its left border falls on that line instead of
    // doubling it.
    QRectF r = QRectF(rect).adjusted(0, 0.5, -0.5, -0.5);
    r.setLeft(r.left() + (end == Left ? 0.5 : -0.5));
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (end == Middle) {
        path.addRect(r);
        return path;
    }
    // Rounds all four corners, then adds a rectangle covering everything but the outer 5 px, which
    // squares the inner corners. simplified() merges both into one outline; without it the pen
    // would also trace the edges inside the segment.
    path.addRoundedRect(r, 5, 5);
    path.addRect(end == Left ? r.adjusted(5, 0, 0, 0) : r.adjusted(0, 0, -5, 0));
    return path.simplified();
}

QColor ZynViewButton::fillColor() const
{
    // The invalid colour makes paintEvent skip fill and border alike, so a disabled segment shows
    // just its label.
    if (!isEnabled())
        return QColor();
    const QColor fill = isChecked() ? "CheckedButton"_color : "Button"_color;
    return isDown() ? fill.darker(150) : fill;
}

void ZynViewButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    const QColor fill = fillColor();
    if (fill.isValid()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen("ButtonBorder"_color);
        painter.setBrush(fill);
        painter.drawPath(segmentShape(m_end, rect()));
        painter.restore();
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

ZynHeaderButton::ZynHeaderButton(QWidget* parent)
    : QPushButton(parent)
{ }

void ZynHeaderButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    painter.save();
    painter.setBrush("Header"_color);
    painter.setPen(QPen(QBrush("GridLine"_color), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(QRectF(rect()).adjusted(0, 0.5, -0.5, -0.5));
    // Restored before the label is drawn, so the cell's brush and pen do not carry over to it.
    painter.restore();
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonLabel, option);
}

ZynCollapsibleHeader::ZynCollapsibleHeader(QWidget* parent)
    : QPushButton(parent)
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/Images/Expanded_Triangle.png"), QSize(9, 9), QIcon::Normal, QIcon::Off);
    icon.addFile(QStringLiteral(":/Images/Collapsed_Triangle.png"), QSize(9, 9), QIcon::Normal, QIcon::On);
    setIcon(icon);
    setIconSize(QSize(9, 9));
    setFont(ZynStyle::getFont(ZynStyle::Large));
}

QColor ZynCollapsibleHeader::fillColor() const
{
    return isDown() ? "Button"_color.darker(150) : "Button"_color;
}

void ZynCollapsibleHeader::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen("Border"_color);
    painter.setBrush(fillColor());
    painter.drawRect(shrunk(rect(), 1));

    const qreal ratio = devicePixelRatioF();
    // Requested in device pixels: at a ratio of 2 the 9 x 9 icon is asked for as 18 x 18. QIcon
    // may return a smaller pixmap, so the target rectangle comes from the size received, divided
    // by the ratio.
    const QPixmap pixmap
        = icon().pixmap(iconSize() * ratio, QIcon::Normal, isChecked() ? QIcon::On : QIcon::Off);
    const QSizeF logical = QSizeF(pixmap.size()) / ratio;
    const QRectF iconRect(5, (height() - logical.height()) / 2.0, logical.width(), logical.height());
    painter.drawPixmap(iconRect, pixmap, QRectF(pixmap.rect()));

    // A 9 px wide icon ends at 14, so the text starts at 18 and takes the rest of the width.
    const QRect textRect(int(iconRect.right()) + 4, 0, width() - int(iconRect.right()) - 4, height());
    // TextHideMnemonic removes the mnemonic ampersand from the text without drawing an underline.
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic,
        palette(), isEnabled(), text(), QPalette::ButtonText);
}

ZynSliderButton::ZynSliderButton(QWidget* parent)
    : QPushButton(parent)
{
    setFixedWidth(14);
    setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding, QSizePolicy::PushButton));
}

void ZynSliderButton::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The flag stands for a splitter that divides horizontally, whose handle is upright like this
    // button.
    option.state |= QStyle::State_Horizontal;
    painter.drawControl(QStyle::CE_Splitter, option);
}
