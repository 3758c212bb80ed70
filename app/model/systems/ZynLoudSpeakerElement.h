// One loudspeaker box of an array (minimal form: model, splay angle, centre
// line and the processor output it is patched to).
#pragma once

#include <QString>

// Holds plain values and checks none of them: the setters store any angle or name as given. The
// model has no setter, so it changes only when a whole element is assigned.
class ZynLoudSpeakerElement
{
public:
    // Gives an element with empty texts, angle 0 and no centre-line mark, through the member
    // initialisers below.
    ZynLoudSpeakerElement() = default;
    ZynLoudSpeakerElement(const QString& model, double splayAngle, bool centerLine,
        const QString& processorName, const QString& outputChannelName)
        : m_model(model)
        , m_splayAngle(splayAngle)
        , m_centerLine(centerLine)
        , m_processorName(processorName)
        , m_outputChannelName(outputChannelName)
    { }

    QString GetModel() const { return m_model; }
    double GetSplayAngle() const { return m_splayAngle; }
    void SetSplayAngle(double angle) { m_splayAngle = angle; }
    bool IsCenterLine() const { return m_centerLine; }
    void SetCenterLine(bool flag) { m_centerLine = flag; }
    QString GetProcessorName() const { return m_processorName; }
    void SetProcessorName(const QString& name) { m_processorName = name; }
    QString GetOutputChannelName() const { return m_outputChannelName; }
    void SetOutputChannelName(const QString& name) { m_outputChannelName = name; }

private:
    QString m_model;
    // In degrees, with the sign the caller passed in.
    double m_splayAngle = 0.0;
    bool m_centerLine = false;
    QString m_processorName;
    QString m_outputChannelName;
};
