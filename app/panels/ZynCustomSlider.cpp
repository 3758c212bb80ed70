/*
 * Handles a left press by asking the style where the handle lies and letting JumpValue turn the
 * position into a value; when the press is on the handle or JumpValue declines, QSlider's own
 * handling runs.
 */
#include "panels/ZynCustomSlider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

ZynCustomSlider::ZynCustomSlider(QWidget* parent)
    : QSlider(parent)
{ }

bool ZynCustomSlider::JumpValue(const QPoint& position, int handleWidth, int& value) const
{
    // 64-bit, because maximum() - minimum() can exceed the range of int, and so can its product
    // with the height.
    const qint64 span = qint64(maximum()) - minimum();
    if (orientation() == Qt::Vertical) {
        if (height() <= 0)
            return false;
        // Integer arithmetic, multiplied first: the top edge gives the maximum.
        value = int(minimum() + span * (height() - position.y()) / height());
        return true;
    }
    // Half a handle stays free at both ends. With range 0 to 100, width 211 and handle 10, half is
    // 5.5 and usable 200, so x = 105 gives 49.75, cut to 49.
    const double half = handleWidth * 0.5 + 0.5;
    const double usable = width() - 2.0 * half;
    if (usable <= 0.0)
        return false;
    int x = position.x();
    if (x < half)
        x = int(half);
    else if (x > width() - half)
        x = int(width() - half);
    value = int(minimum() + double(span) * (x - half) / usable);
    return true;
}

void ZynCustomSlider::mousePressEvent(QMouseEvent* event)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int value = 0;
    if (event->button() == Qt::LeftButton && !handle.contains(event->pos())
        && JumpValue(event->pos(), handle.width(), value)) {
        // Mirrored about the middle of the range, so that ranges not starting
        // at 0 land on the clicked place too.
        setValue(invertedAppearance() ? minimum() + maximum() - value : value);
        event->accept();
        return;
    }
    QSlider::mousePressEvent(event);
}

void ZynCustomSlider::mouseDoubleClickEvent(QMouseEvent* event)
{
    // setValue limits the result to the slider's range.
    setValue(int(resetValue));
    event->accept();
}
