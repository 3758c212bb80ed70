// The headroom spectra and levels of one live or stored trace, as the
// prediction delivers them (only the y series of the spectra are filled).
#pragma once

#include "model/measurement/ZynPredictionTraces.h"
#include "model/measurement/ZynRecordField.h"
#include "model/measurement/ZynTraceCurve.h"

#include <QString>

class ZynHeadroomTrace : public ZynHeadroomTraceTarget
{
public:
    ZynHeadroomTrace() = default;
    ZynHeadroomTrace(const ZynHeadroomTrace&) = default;
    ZynHeadroomTrace& operator=(const ZynHeadroomTrace&) = default;
    ~ZynHeadroomTrace() override = default;

    // A new heap copy; the caller owns it.
    ZynHeadroomTrace* Clone() const { return new ZynHeadroomTrace(*this); }

    ZynTraceCurve& RMSSpectrum() { return m_rmsSpectrum; }
    ZynTraceCurve& RMSSpectrumMax() { return m_rmsSpectrumMax; }
    ZynTraceCurve& PeakSpectrum() { return m_peakSpectrum; }
    ZynTraceCurve& PeakSpectrumMax() { return m_peakSpectrumMax; }
    const ZynTraceCurve& RMSSpectrum() const { return m_rmsSpectrum; }
    const ZynTraceCurve& RMSSpectrumMax() const { return m_rmsSpectrumMax; }
    const ZynTraceCurve& PeakSpectrum() const { return m_peakSpectrum; }
    const ZynTraceCurve& PeakSpectrumMax() const { return m_peakSpectrumMax; }

    // Empties the four spectra; names and levels stay.
    void ClearSpectra();

    // ZynHeadroomTraceTarget: the data manager keys its results by microphone.
    QString GetName() const override { return m_MicName; }
    void SetFromPrediction(const QVector<float>& bandLevels, const QVector<float>& bandPeakLevels,
        const QVector<float>& maxBandLevels, const QVector<float>& maxBandPeakLevels, double levelA,
        double levelC, double levelTotal, double levelPeak, double maxLevelPeak) override;

    ZYN_RECORD_FIELD(QString, TraceName)
    ZYN_RECORD_FIELD(QString, MicName)
    // A-, C- and Z-weighted level, peak and maximum peak level (dB).
    ZYN_RECORD_FIELD(double, SPL_A, 0.0)
    ZYN_RECORD_FIELD(double, SPL_C, 0.0)
    ZYN_RECORD_FIELD(double, SPL_Z, 0.0)
    ZYN_RECORD_FIELD(double, SPL_Peak, 0.0)
    ZYN_RECORD_FIELD(double, SPL_Peak_max, 0.0)

private:
    ZynTraceCurve m_rmsSpectrum;
    ZynTraceCurve m_rmsSpectrumMax;
    ZynTraceCurve m_peakSpectrum;
    ZynTraceCurve m_peakSpectrumMax;
};
