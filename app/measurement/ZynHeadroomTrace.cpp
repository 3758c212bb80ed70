/*
 * Empties the four spectrum curves, or refills the trace by packing separate prediction results
 * into one structure for FillHeadroomSpectra.
 */
#include "measurement/ZynHeadroomTrace.h"

#include "measurement/ZynTraceComputations.h"

void ZynHeadroomTrace::ClearSpectra()
{
    for (ZynTraceCurve* curve : { &m_rmsSpectrum, &m_rmsSpectrumMax, &m_peakSpectrum, &m_peakSpectrumMax })
        curve->Clear();
}

void ZynHeadroomTrace::SetFromPrediction(const QVector<float>& bandLevels,
    const QVector<float>& bandPeakLevels, const QVector<float>& maxBandLevels,
    const QVector<float>& maxBandPeakLevels, double levelA, double levelC, double levelTotal,
    double levelPeak, double maxLevelPeak)
{
    // The band vectors share one type, so a swapped pair would still compile; check the argument
    // order against these assignments.
    ZynPredictedSpectra spectra;
    spectra.rms = bandLevels;
    spectra.peak = bandPeakLevels;
    spectra.rmsMax = maxBandLevels;
    spectra.peakMax = maxBandPeakLevels;
    spectra.levelA = levelA;
    spectra.levelC = levelC;
    spectra.levelZ = levelTotal;
    spectra.levelPeak = levelPeak;
    spectra.levelPeakMax = maxLevelPeak;
    FillHeadroomSpectra(this, spectra);
}
