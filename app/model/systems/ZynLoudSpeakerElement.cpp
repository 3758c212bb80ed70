/*
 * Turns an element's splay angle into degree text with either sign; both getters share one helper,
 * so rounding and zero look the same.
 */
#include "model/systems/ZynLoudSpeakerElement.h"

namespace {
QString AngleText(double degrees)
{
    // A negated zero would show as "-0".
    if (degrees == 0.0)
        degrees = 0.0;
    // Keeps at most six significant digits and drops trailing zeros: 2.50 gives "2.5°".
    return QString::number(degrees, 'g', 6) + QChar(0x00B0);
}
} // namespace

ZynLoudSpeakerElement::ZynLoudSpeakerElement(const QString& model, double splayAngle, bool centerLine,
    const QString& processorName, const QString& outputChannelName)
    : m_model(model)
    , m_splayAngle(splayAngle)
    , m_centerLine(centerLine)
    , m_processorName(processorName)
    , m_outputChannelName(outputChannelName)
{ }

QString ZynLoudSpeakerElement::GetSplayAngleText() const
{
    // Shows the opposite of the stored sign: -2.5 reads "2.5°".
    return AngleText(-m_splayAngle);
}

QString ZynLoudSpeakerElement::GetStoredSplayAngleText() const
{
    return AngleText(m_splayAngle);
}
