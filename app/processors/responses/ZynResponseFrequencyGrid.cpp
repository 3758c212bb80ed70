#include "processors/responses/ZynResponseFrequencyGrid.h"

#include "common/ZynMathUtils.h"

#include <cmath>

namespace {
QVector<float> BuildGrid()
{
    QVector<float> grid(ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i)
        grid[i] = ZynMathUtils::RoundOffDecimals(float(500.0 * std::pow(2.0, (i - 256) / 48.0)));
    return grid;
}
} // namespace

const QVector<float>& ResponseFrequencyGrid()
{
    static const QVector<float> grid = BuildGrid();
    return grid;
}
