// Parametric equaliser bands of one output: four vectors of one length.
#pragma once

#include "processors/model/ZynIndexedSet.h"

#include <QVector>

// A band is one index across the four vectors. Nothing here compares their lengths, so callers
// that replace whole vectors must keep them equal.
class ZynParametricEqSettings
{
public:
    bool GetSelectAllEnabled() const { return m_selectAllEnabled; }
    void SetSelectAllEnabled(bool value) { m_selectAllEnabled = value; }

    QVector<float> GetBandGains() const { return m_bandGains; }
    // Replaces one vector only; when the number of bands changes, the other three have to be set
    // as well before the bands are read.
    void SetBandGains(const QVector<float>& values) { m_bandGains = values; }
    QVector<float> GetBandFrequencies() const { return m_bandFrequencies; }
    void SetBandFrequencies(const QVector<float>& values) { m_bandFrequencies = values; }
    QVector<float> GetBandwidths() const { return m_bandwidths; }
    void SetBandwidths(const QVector<float>& values) { m_bandwidths = values; }
    QVector<bool> GetBandEnabled() const { return m_bandEnabled; }
    void SetBandEnabled(const QVector<bool>& values) { m_bandEnabled = values; }
    // Counts frequencies alone, so after SetBandFrequencies it can differ from the length of the
    // gains until those are set too.
    int GetBandCount() const { return m_bandFrequencies.size(); }

    // Band setters ignore an index outside the band list.
    void SetBandGain(int band, float value) { ZynIndexedSet(m_bandGains, band, value); }
    void SetBandFrequency(int band, float value) { ZynIndexedSet(m_bandFrequencies, band, value); }
    void SetBandwidth(int band, float value) { ZynIndexedSet(m_bandwidths, band, value); }
    void SetBandEnabled(int band, bool value) { ZynIndexedSet(m_bandEnabled, band, value); }

    // Appends one band to all four vectors.
    void AddBand(float frequency, float gain, float bandwidth, bool enabled)
    {
        // The new band's index is the old band count: with four bands present, all four values
        // land at index 4.
        m_bandGains.append(gain);
        m_bandFrequencies.append(frequency);
        m_bandwidths.append(bandwidth);
        m_bandEnabled.append(enabled);
    }

private:
    // Independent of m_bandEnabled; setting it changes no band.
    bool m_selectAllEnabled = false;
    QVector<float> m_bandGains;
    QVector<float> m_bandFrequencies;
    QVector<float> m_bandwidths;
    QVector<bool> m_bandEnabled;
};
