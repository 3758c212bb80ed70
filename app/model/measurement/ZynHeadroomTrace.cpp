/*
 * Loads a prediction's band spectra and overall levels into a headroom trace, emptying the four
 * spectra first so that nothing of the previous result stays in them.
 */
#include "model/measurement/ZynHeadroomTrace.h"

void ZynHeadroomTrace::ClearSpectra()
{
    for (ZynTraceCurve* curve : { &m_rmsSpectrum, &m_rmsSpectrumMax, &m_peakSpectrum, &m_peakSpectrumMax })
        curve->Clear();
}

// The spectra arrive as RMS, peak, maximum RMS, maximum peak, which is not the order of the
// members.
void ZynHeadroomTrace::SetFromPrediction(const QVector<float>& bandLevels,
    const QVector<float>& bandPeakLevels, const QVector<float>& maxBandLevels,
    const QVector<float>& maxBandPeakLevels, double levelA, double levelC, double levelTotal,
    double levelPeak, double maxLevelPeak)
{
    ClearSpectra();
    m_rmsSpectrum.SetY(bandLevels);
    m_rmsSpectrumMax.SetY(maxBandLevels);
    m_peakSpectrum.SetY(bandPeakLevels);
    m_peakSpectrumMax.SetY(maxBandPeakLevels);
    SetSPL_A(levelA);
    SetSPL_C(levelC);
    SetSPL_Z(levelTotal);
    SetSPL_Peak(levelPeak);
    SetSPL_Peak_max(maxLevelPeak);
}
