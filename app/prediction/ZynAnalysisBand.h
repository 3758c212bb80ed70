// The analysis frequency tables of the level-map driver and the band of grid
// frequencies around a chosen frequency.
#pragma once

#include <QVector>

class ZynAnalysisBand
{
public:
    // The 512-point analysis grid (Hz), filled once on first use.
    static const QVector<double>& AnalysisFrequencyGrid();
    // The grid rounded to one decimal, single precision.
    static const QVector<float>& RoundedAnalysisFrequencyGrid();
    // Index of the rounded grid value nearest to frequency; the lower on a tie.
    static int NearestGridIndex(double frequency);
    // Band width for an octave fraction: 1 for 48, else 48 / fraction + 1;
    // 0 for a fraction below 1.
    static int BandWidth(int octaveFraction);
    // Grid frequencies of the band centred on the nearest grid point; entries
    // beyond the grid are 0.
    static QVector<double> BandFrequencies(double frequency, int octaveFraction);
};
