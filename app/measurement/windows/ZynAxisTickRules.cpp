/*
 * Builds lists of tick positions with matching labels for a plot axis. Every builder ends in
 * SetTicks, which turns automatic ticks off and hands both lists over, so a range or step that
 * yields no values leaves the axis with an empty grid. ExtendDragTicks differs in starting from
 * the ticks the axis already has.
 */
#include "measurement/windows/ZynAxisTickRules.h"

#include "common/ZynMathUtils.h"
#include "dialogs/processors/plot/ZynPlotAxis.h"

#include <cmath>

namespace ZynAxisTickRules {

namespace {

// Cuts toward zero, without rounding: 2.9 gives "2" and -2.9 gives "-2".
QString Whole(float value)
{
    return QString::number(int(std::trunc(value)));
}

} // namespace

QString Text(float value)
{
    return QString::number(double(value), 'g', 6);
}

void SetTicks(ZynPlotAxis* axis, const QVector<float>& values, const QVector<QString>& labels)
{
    axis->SetAutoTicks(false);
    axis->SetTickValues(values);
    axis->SetTickLabels(labels.toList());
}

void SetWholeTicks(ZynPlotAxis* axis, float start, float end, int step)
{
    QVector<float> values;
    QVector<QString> labels;
    if (step > 0) {
        for (float v = start; v <= end; v += float(step)) {
            values << v;
            labels << Whole(v);
        }
    }
    SetTicks(axis, values, labels);
}

void SetRoundedFineTicks(ZynPlotAxis* axis, float start, float end)
{
    QVector<float> values;
    QVector<QString> labels;
    const float last = ZynMathUtils::RoundOffDecimals(end);
    for (float v = ZynMathUtils::RoundOffDecimals(start); v <= last;
         v = ZynMathUtils::RoundOffDecimals(v + 0.1f)) {
        values << v;
        labels << Text(v);
    }
    SetTicks(axis, values, labels);
}

void SetFineTicks(ZynPlotAxis* axis, double start, double end, double zeroBelow)
{
    QVector<float> values;
    QVector<QString> labels;
    // Counted steps: repeated float additions of 0.1 would miss the last tick.
    for (int i = 0;; ++i) {
        double v = start + 0.1 * i;
        // In doubles 0.1 * 3 is slightly more than 0.3; the margin still admits that tick when end
        // is 0.3.
        if (v > end + 1e-6)
            break;
        // From -0.3 the fourth value comes out near 5.6e-17, not 0, and its label would show that.
        if (std::fabs(v) < zeroBelow)
            v = 0.0;
        values << float(v);
        labels << Text(float(v));
    }
    SetTicks(axis, values, labels);
}

void SetCentredTicks(ZynPlotAxis* axis, float bottom, float top, int step)
{
    QVector<float> values;
    if (step > 0) {
        // Prepending keeps the list ascending, and 0 belongs to the second loop alone. For -25 to
        // 20 by 10: -20, -10, then 0, 10, 20.
        for (int v = -step; float(v) >= bottom; v -= step)
            values.prepend(float(v));
        for (int v = 0; float(v) <= top; v += step)
            values << float(v);
    }
    QVector<QString> labels;
    for (const float v : values)
        labels << Whole(v);
    SetTicks(axis, values, labels);
}

void ExtendDragTicks(
    ZynPlotAxis* axis, float a, float b, int step, const std::function<bool(float)>& firstLoop)
{
    QVector<float> values = axis->tickValues;
    QVector<QString> labels = axis->GetTickLabels().toVector();
    float s = 0.0f;
    // Truncation makes the spacing of a 0.1 grid 0, so such a grid skips both loops and goes back
    // unchanged.
    if (values.size() >= 2)
        s = std::trunc(values[1] - values[0]);
    else if (values.size() == 1)
        s = float(step);
    // Ascending grids only: a step of 0 or below would never end the loops.
    if (!values.isEmpty() && s > 0.0f) {
        const float next = std::trunc(s + values.last());
        if (std::trunc(values.last()) < next) {
            for (float v = next; firstLoop(v); v += s) {
                values << v;
                labels << Whole(v);
            }
        }
        // Ticks 10, 20 dragged to 0..30 give low = 0, and the grid becomes 0, 10, 20, 30,
        // replacing what the loop above appended.
        const float low = std::trunc(values.first() - s);
        if (low >= std::trunc(a) && b > low) {
            values.clear();
            labels.clear();
            for (float v = low; v <= std::trunc(b); v += s) {
                values << v;
                labels << Whole(v);
            }
        }
    }
    SetTicks(axis, values, labels);
}

} // namespace ZynAxisTickRules
