/*
 * Builds an anchor from its placement and settings, and copies one under another name; current
 * draws, anchor point and reference index are not constructor arguments and start at the header's
 * defaults.
 */
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"

ZynSystemLoudSpeakerAnchor::ZynSystemLoudSpeakerAnchor(const QString& name, const QString& type, double x,
    double y, double z, double tilt, double toe, double roll, bool centerLine, bool solo, int factorOfSafety,
    int pickUpPoint)
    : m_name(name)
    , m_type(type)
    , m_x(x)
    , m_y(y)
    , m_z(z)
    , m_tilt(tilt)
    , m_toe(toe)
    , m_roll(roll)
    , m_centerLine(centerLine)
    , m_solo(solo)
    , m_factorOfSafety(factorOfSafety)
    , m_pickUpPoint(pickUpPoint)
{ }

std::unique_ptr<ZynSystemLoudSpeakerAnchor> ZynSystemLoudSpeakerAnchor::Clone(const QString& newName) const
{
    // Plain new, because std::make_unique cannot reach the protected copy constructor.
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> copy(new ZynSystemLoudSpeakerAnchor(*this));
    copy->m_name = newName;
    copy->m_riggingResults = ZynRiggingResults();
    return copy;
}
