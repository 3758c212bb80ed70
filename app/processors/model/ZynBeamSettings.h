// Beam settings of the column processors: one angle and one spread per beam.
#pragma once

#include "processors/model/ZynIndexedSet.h"

#include <QList>
#include <QString>

// Keeps the beam values in two separate lists and the master values beside them. The lists are
// replaced whole or changed entry by entry; only the whole-list setters change a length, and
// nothing makes the two lengths agree. A new object describes two beams at angle 0 with spread 5,
// unmuted and with normal polarity.
class ZynBeamSettings
{
public:
    QList<double> GetBeamAngles() const { return m_beamAngles; }
    void SetBeamAngles(const QList<double>& values) { m_beamAngles = values; }
    QList<double> GetBeamSpreads() const { return m_beamSpreads; }
    void SetBeamSpreads(const QList<double>& values) { m_beamSpreads = values; }
    int GetBeamAngleCount() const { return m_beamAngles.size(); }
    int GetBeamSpreadCount() const { return m_beamSpreads.size(); }
    // Beam setters ignore an index outside their list.
    void SetBeamAngle(int beam, double value) { ZynIndexedSet(m_beamAngles, beam, value); }
    // With the two default entries, beams 0 and 1 are accepted and SetBeamSpread(2, 10.0) changes
    // nothing; adding a beam takes SetBeamSpreads.
    void SetBeamSpread(int beam, double value) { ZynIndexedSet(m_beamSpreads, beam, value); }

    int GetBeamControlType() const { return m_beamControlType; } // ZYN_BEAM_TYPE
    void SetBeamControlType(int value) { m_beamControlType = value; }
    bool GetMasterMuted() const { return m_masterMuted; }
    void SetMasterMuted(bool value) { m_masterMuted = value; }
    float GetMasterGain() const { return m_masterGain; }
    void SetMasterGain(float value) { m_masterGain = value; }
    float GetMasterDelay() const { return m_masterDelay; }
    void SetMasterDelay(float value) { m_masterDelay = value; }
    // true = "Normal", false = "Reversed"
    bool GetMasterPolarity() const { return m_masterPolarity; }
    void SetMasterPolarity(bool value) { m_masterPolarity = value; }
    QString GetDelayUnit() const { return m_delayUnit; }
    // Replaces the unit text only. The number in m_masterDelay stays as it is, so a caller that
    // wants to keep the same delay must convert it too.
    void SetDelayUnit(const QString& value) { m_delayUnit = value; }

private:
    QList<double> m_beamAngles { 0.0, 0.0 };
    QList<double> m_beamSpreads { 5.0, 5.0 };
    int m_beamControlType = 0;
    bool m_masterMuted = false;
    float m_masterGain = 0.0f;
    float m_masterDelay = 0.0f;
    bool m_masterPolarity = true;
    QString m_delayUnit = QStringLiteral("milliseconds");
};
