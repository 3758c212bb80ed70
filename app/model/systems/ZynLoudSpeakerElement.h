// One loudspeaker box of an array: model, splay angle, centre line and the
// processor output that drives it. The splay angle is stored with the opposite
// sign of the angle shown to the user and of the allowed-angle tables.
#pragma once

#include <QString>

class ZynLoudSpeakerElement
{
public:
    ZynLoudSpeakerElement() = default;
    ZynLoudSpeakerElement(const QString& model, double splayAngle, bool centerLine,
        const QString& processorName, const QString& outputChannelName);

    QString GetModel() const { return m_model; }
    double GetSplayAngle() const { return m_splayAngle; }
    void SetSplayAngle(double angle) { m_splayAngle = angle; }
    bool IsCenterLine() const { return m_centerLine; }
    void SetCenterLine(bool centerLine) { m_centerLine = centerLine; }
    QString GetProcessorName() const { return m_processorName; }
    void SetProcessorName(const QString& name) { m_processorName = name; }
    QString GetOutputChannelName() const { return m_outputChannelName; }
    void SetOutputChannelName(const QString& name) { m_outputChannelName = name; }

    // The shown angle (the stored one negated), 6 significant digits and a degree sign.
    QString GetSplayAngleText() const;
    // The stored angle, same format.
    QString GetStoredSplayAngleText() const;

private:
    QString m_model;
    double m_splayAngle = 0.0;
    bool m_centerLine = false;
    QString m_processorName;
    QString m_outputChannelName;
};
