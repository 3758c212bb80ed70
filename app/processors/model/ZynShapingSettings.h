// Velform or Clarivex shaping of one output: one gain more than corners,
// one slope name per corner.
#pragma once

#include "processors/model/ZynIndexedSet.h"

#include <QList>
#include <QString>

// Corner i pairs with slope i, and the gains run one longer: four corners go with four slopes and
// five gains. Callers keep that relation, since neither the constructor nor the setters check it.
class ZynShapingSettings
{
public:
    ZynShapingSettings(
        const QList<float>& gains, const QList<float>& cornerFrequencies, const QList<QString>& slopes)
        : m_bandGains(gains)
        , m_cornerFrequencies(cornerFrequencies)
        , m_slopes(slopes)
    { }

    QList<float> GetBandGains() const { return m_bandGains; }
    // The whole-list setters may change a length; when the number of corners changes, set all
    // three lists before using them together.
    void SetBandGains(const QList<float>& values) { m_bandGains = values; }
    QList<float> GetCornerFrequencies() const { return m_cornerFrequencies; }
    void SetCornerFrequencies(const QList<float>& values) { m_cornerFrequencies = values; }
    QList<QString> GetSlopes() const { return m_slopes; }
    void SetSlopes(const QList<QString>& values) { m_slopes = values; }
    // Each list has its own count because the last gain has no corner or slope; a loop over gains
    // must not index the other lists with the same bound.
    int GetBandGainCount() const { return m_bandGains.size(); }
    int GetCornerFrequencyCount() const { return m_cornerFrequencies.size(); }
    int GetSlopeCount() const { return m_slopes.size(); }

    // Index setters ignore an index outside their list.
    void SetBandGain(int index, float value) { ZynIndexedSet(m_bandGains, index, value); }
    void SetCornerFrequency(int index, float value) { ZynIndexedSet(m_cornerFrequencies, index, value); }
    void SetSlope(int index, const QString& value) { ZynIndexedSet(m_slopes, index, value); }

private:
    QList<float> m_bandGains;
    QList<float> m_cornerFrequencies;
    QList<QString> m_slopes;
};
