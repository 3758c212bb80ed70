/*
 * Builds the analysis frequency grid and cuts bands out of it. The exact grid and its rounded copy
 * are each filled on first use and then shared, the copy being derived from the grid. A band is
 * centred by searching the rounded values, but its entries come from the exact ones.
 */
#include "prediction/ZynAnalysisBand.h"

#include "prediction/core/ZynFrequencyGrids.h"

#include <cmath>

const QVector<double>& ZynAnalysisBand::AnalysisFrequencyGrid()
{
    static const QVector<double> grid = [] {
        QVector<double> values(ZynCore::kAnalysisGridSize);
        ZynCore::LogFrequencyGrid(values.data());
        return values;
    }();
    return grid;
}

const QVector<float>& ZynAnalysisBand::RoundedAnalysisFrequencyGrid()
{
    static const QVector<float> rounded = [] {
        const QVector<double>& grid = AnalysisFrequencyGrid();
        QVector<float> values(grid.size());
        for (int i = 0; i < grid.size(); ++i)
            values[i] = float(std::floor(10.0 * grid[i] + 0.5) / 10.0);
        return values;
    }();
    return rounded;
}

int ZynAnalysisBand::NearestGridIndex(double frequency)
{
    const QVector<float>& rounded = RoundedAnalysisFrequencyGrid();
    int best = 0;
    double bestDistance = std::fabs(double(rounded[0]) - frequency);
    for (int i = 1; i < rounded.size(); ++i) {
        const double distance = std::fabs(double(rounded[i]) - frequency);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int ZynAnalysisBand::BandWidth(int octaveFraction)
{
    // Also keeps the division below from dividing by zero.
    if (octaveFraction < 1)
        return 0;
    return octaveFraction == 48 ? 1 : 48 / octaveFraction + 1;
}

QVector<double> ZynAnalysisBand::BandFrequencies(double frequency, int octaveFraction)
{
    const int width = BandWidth(octaveFraction);
    const QVector<double>& grid = AnalysisFrequencyGrid();
    // Fraction 3 gives 17 entries, starting 8 below the centre. Near the grid's ends the index may
    // be negative or too large, hence the check in the loop.
    const int start = NearestGridIndex(frequency) - (width - 1) / 2;
    QVector<double> band(width, 0.0);
    for (int k = 0; k < width; ++k) {
        const int index = start + k;
        if (index >= 0 && index < grid.size())
            band[k] = grid[index];
    }
    return band;
}
