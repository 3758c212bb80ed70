// Tick grids that the measurement viewer's mouse rules hand to a plot axis:
// whole-number grids at the resolution step, fine grids of 0.1, grids
// centred on 0 and the extension of a grid after a drag. Each switches the
// axis's automatic ticks off and replaces its values and labels.
#pragma once

#include <QString>
#include <QVector>

#include <functional>

class ZynPlotAxis;

namespace ZynAxisTickRules {

// Format 'g' with 6 significant digits, the form of fine labels and of the
// stored axis ends.
QString Text(float value);

void SetTicks(ZynPlotAxis* axis, const QVector<float>& values, const QVector<QString>& labels);
// start, start + step ... while not above end, labelled with their integer parts.
void SetWholeTicks(ZynPlotAxis* axis, float start, float end, int step);
// From RoundOffDecimals(start) while not above RoundOffDecimals(end), each
// the rounding of the previous one plus 0.1.
void SetRoundedFineTicks(ZynPlotAxis* axis, float start, float end);
// start, start + 0.1 ... (in double precision) while not above end; a value
// whose magnitude is below zeroBelow becomes 0.
void SetFineTicks(ZynPlotAxis* axis, double start, double end, double zeroBelow);
// Multiples of step from 0 up to not above top and from -step down to not
// below bottom, ascending.
void SetCentredTicks(ZynPlotAxis* axis, float bottom, float top, int step);
// The grid of a drag to a..b with the spacing of the current ticks (`step`
// when there is one): values appended above the last one while `firstLoop`
// holds, and the whole grid rebuilt from one step below the first value when
// that lies at or above a.
void ExtendDragTicks(
    ZynPlotAxis* axis, float a, float b, int step, const std::function<bool(float)>& firstLoop);

} // namespace ZynAxisTickRules
