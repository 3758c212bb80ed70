// A bank of all-pass sections. `enabled` has one entry more than there are
// bands: entry 0 switches the bank, entry n band n.
#pragma once

#include "processors/model/ZynIndexedSet.h"

#include <QList>
#include <QVector>

class ZynAllPassSettings
{
public:
    ZynAllPassSettings() = default;
    ZynAllPassSettings(
        const QVector<bool>& enabled, const QList<float>& frequencies, const QList<float>& qPoints)
        : m_enabled(enabled)
        , m_frequencies(frequencies)
        , m_qPoints(qPoints)
    { }

    QVector<bool> GetEnabled() const { return m_enabled; }
    void SetEnabled(const QVector<bool>& values) { m_enabled = values; }
    QList<float> GetFrequencies() const { return m_frequencies; }
    void SetFrequencies(const QList<float>& values) { m_frequencies = values; }
    QList<float> GetQPoints() const { return m_qPoints; }
    void SetQPoints(const QList<float>& values) { m_qPoints = values; }
    int GetEnabledCount() const { return m_enabled.size(); }
    int GetFrequencyCount() const { return m_frequencies.size(); }
    int GetQPointCount() const { return m_qPoints.size(); }

    // Index setters ignore an index outside their list.
    void SetEnabled(int index, bool value) { ZynIndexedSet(m_enabled, index, value); }
    void SetFrequency(int index, float value) { ZynIndexedSet(m_frequencies, index, value); }
    void SetQPoint(int index, float value) { ZynIndexedSet(m_qPoints, index, value); }

private:
    QVector<bool> m_enabled;
    QList<float> m_frequencies;
    QList<float> m_qPoints;
};
