/*
 * Provides a small button that shows a colour and opens a popup grid of swatches to change it.
 * Releasing the mouse on the button places and shows the palette; a press on a swatch, or a colour
 * accepted through "More...", goes through choose(), whose selected signal reaches
 * onPopupSelected() and is passed on as colorSelected. Painting and hit testing in the palette
 * share the rectangles built by layoutSwatches(), so both call it first.
 */
#include "widgets/ZynColourWidget.h"

#include <QColorDialog>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>

namespace {
constexpr int kStandardColorCount = 45;
constexpr int kColumns = 7;

QRect availableArea(const QPoint& position)
{
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Blocks until the dialog closes. An invalid colour stands for cancel, which mousePressEvent()
// relies on.
QColor chooseWithDialog(QWidget* parent, const QColor& initial)
{
    QColorDialog dialog(initial, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}
} // namespace

ZynColorPallete::ZynColorPallete(QWidget* parent)
    : QFrame(parent, Qt::Popup)
    , m_colorNames(QColor::colorNames())
    , m_chooser(chooseWithDialog)
{
    for (int i = 0; i < kStandardColorCount && i < m_colorNames.size(); ++i)
        m_standardColors.append(QColor(m_colorNames.at(i)));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    // Sized for the grid: with 45 colours, 45 / 7 gives 6 and the height is 6 * 20 + 75 = 195. The
    // last row then ends at y 159 and the "More..." button covers 168 to 188.
    setFixedSize(152, m_standardColors.size() / kColumns * 20 + 75);
    setMouseTracking(true);
    setStyleSheet(QStringLiteral("QFrame{background-color: rgb(255, 255, 255);border-color: rgb(0, 0, 0);}"));
}

void ZynColorPallete::setColorChooser(ColorChooser chooser)
{
    // An empty function restores the dialog, so m_chooser can be called without a check.
    m_chooser = chooser ? std::move(chooser) : ColorChooser(chooseWithDialog);
}

// Cells are 20 apart with 16 pixel swatches. Index 16 is column 2, row 2, so its corner is at (48,
// 63).
QRectF ZynColorPallete::swatchRect(int index)
{
    return QRectF((index % kColumns) * 20 + 8, (index / kColumns) * 20 + 23, 16, 16);
}

QRectF ZynColorPallete::moreButtonRect() const
{
    const int lastRow = m_standardColors.isEmpty() ? 0 : (m_standardColors.size() - 1) / kColumns;
    return QRectF(4, lastRow * 20 + 48, width() - 8, 20);
}

void ZynColorPallete::layoutSwatches()
{
    m_swatches.clear();
    for (int i = 0; i < m_standardColors.size(); ++i)
        m_swatches.append({ m_standardColors.at(i), swatchRect(i) });
    m_moreButton = moreButtonRect();
}

void ZynColorPallete::popup(const QPoint& position)
{
    // The largest top-left corner that keeps the palette on the screen with a 5 pixel margin. If
    // the area's right() is 1919 and the palette is 152 wide, the limit is 1762, and a request for
    // x = 1900 moves there.
    const QRect limit = availableArea(position).adjusted(0, 0, -(width() + 5), -(height() + 5));
    QPoint target = position;
    if (target.x() > limit.right())
        target.setX(limit.right());
    if (target.y() > limit.bottom())
        target.setY(limit.bottom());
    move(target);
    show();
}

void ZynColorPallete::choose(const QColor& color)
{
    m_chosen = color;
    emit selected(color);
    close();
}

void ZynColorPallete::mousePressEvent(QMouseEvent* event)
{
    const QPointF position = event->localPos();
    // A popup window also receives presses made outside it; these dismiss it without a selection.
    if (!rect().contains(event->pos())) {
        close();
        return;
    }
    layoutSwatches();
    for (const Swatch& swatch : qAsConst(m_swatches)) {
        if (swatch.rect.contains(position)) {
            choose(swatch.color);
            return;
        }
    }
    if (m_moreButton.contains(position)) {
        const QColor color = m_chooser(this, m_chosen);
        if (color.isValid())
            choose(color);
    }
}

void ZynColorPallete::mouseMoveEvent(QMouseEvent* /*event*/)
{
    // The event is not needed, since paintEvent() reads the cursor position itself to find the
    // hovered swatch.
    repaint();
}

void ZynColorPallete::paintButton(QPainter& painter, const QRectF& rect, const QString& text, bool hovered)
{
    painter.save();
    painter.setPen(hovered ? QColor(Qt::blue) : QColor(Qt::black));
    painter.setBrush(hovered ? QColor(Qt::yellow) : QColor(Qt::lightGray));
    painter.drawRect(rect);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

void ZynColorPallete::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    painter.drawText(QRect(10, 1, width(), 19), Qt::AlignLeft | Qt::AlignVCenter, tr("Standard"));

    layoutSwatches();
    const QPointF pointer = mapFromGlobal(QCursor::pos());
    for (const Swatch& swatch : qAsConst(m_swatches))
        painter.fillRect(swatch.rect, swatch.color);
    paintButton(painter, m_moreButton, tr("More..."), m_moreButton.contains(pointer));
    for (const Swatch& swatch : qAsConst(m_swatches)) {
        if (swatch.rect.contains(pointer)) {
            // Hovering also changes m_chosen, so "More..." starts its chooser from the swatch last
            // pointed at.
            m_chosen = swatch.color;
            painter.setPen(QPen(QBrush(Qt::blue), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(swatch.rect.adjusted(-2, -2, 2, 2));
        }
    }
}

ZynColourWidget::ZynColourWidget(QWidget* parent, const ZynColourDisplayType& type)
    : QPushButton(parent)
    , m_palette(new ZynColorPallete(this))
    , m_displayType(type)
{
    m_palette->setObjectName(QStringLiteral("popup"));
    m_palette->setFrameShape(QFrame::StyledPanel);
    m_palette->setFrameShadow(QFrame::Plain);
    connect(m_palette, &ZynColorPallete::selected, this, &ZynColourWidget::onPopupSelected);
    setMinimumSize(40, 18);
    setMaximumSize(40, 18);
}

// Unlike onPopupSelected(), emits no colorSelected, so only a choice made in the palette is
// reported.
void ZynColourWidget::setColor(const QColor& color)
{
    m_previousColor = m_color;
    m_color = color;
    repaint();
}

// x and y shift what paintEvent() draws inside the widget, not the widget itself. The fixed size
// replaces the 40 by 18 set at construction.
void ZynColourWidget::setDims(int x, int y, int width, int height)
{
    m_offsetX = x;
    m_offsetY = y;
    setFixedSize(width, height);
}

void ZynColourWidget::onPopupSelected(const QColor& color)
{
    m_previousColor = m_color;
    m_color = color;
    emit colorSelected(color);
    repaint();
}

void ZynColourWidget::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    // Opens the palette in place of the button's own release handling, so
    // clicked() is not emitted.
    setDown(false);
    // Opens below the button, or above it when there is no room. With the button's bottom at 1000,
    // heights of 195 and 18 and a screen bottom of 1039, 1195 is too low, so y becomes 1000 - 213
    // = 787 and the palette ends just above the button.
    QPoint target = mapToGlobal(rect().bottomLeft());
    const QRect area = availableArea(target);
    if (target.y() + m_palette->height() > area.bottom())
        target.ry() -= m_palette->height() + height();
    m_palette->move(target);
    // Changing window flags can hide a widget, so show() has to come last.
    m_palette->setWindowFlags(Qt::Popup);
    m_palette->show();
}

void ZynColourWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int x0 = m_offsetX;
    const int y0 = m_offsetY;
    if (m_displayType == ColourSwatch) {
        // Leaves 19 pixels free on the right: at 40 by 18 with no offset, the swatch is 18 by 12
        // at (3, 3).
        const QRect swatch(x0 + 3, y0 + 3, width() - 22, height() - 6);
        painter.fillRect(swatch, m_color);
        painter.setPen(QColor(Qt::black));
        painter.drawRect(swatch);
        return;
    }
    QStyleOptionButton option;
    option.initFrom(this);
    option.features = QStyleOptionButton::Flat | QStyleOptionButton::HasMenu;
    option.state |= QStyle::State_Sunken;
    option.rect = QRect(x0, y0, width(), height());
    style()->drawControl(QStyle::CE_HeaderEmptyArea, &option, &painter, this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The letter, triangle and colour bar use fixed coordinates that ignore the offsets. The bar
    // reaches y = 22, so this look needs a height of at least 23, set through setDims().
    painter.drawText(QPoint(8, 18), QStringLiteral("A"));
    painter.setBrush(palette().color(QPalette::WindowText));
    const QPoint triangle[] = { QPoint(27, 18), QPoint(31, 12), QPoint(23, 12) };
    painter.drawPolygon(triangle, 3);
    painter.setPen(m_color);
    for (int y : { 20, 21, 22 })
        painter.drawLine(5, y, 19, y);
}
