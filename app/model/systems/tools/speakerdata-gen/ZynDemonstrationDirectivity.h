// Radiation and limits of the synthetic demonstration loudspeakers, and the
// data-version mark of the files the generator writes.
//
// Directions are given in the element's own frame, which is the source frame
// of the prediction: x forward (the element's centre line, where it is
// aimed), y to its left, z up. A directivity file stores direction
// (azimuth a, polar b) as (sin b cos a, sin b sin a, cos b) in that frame, so
// the main lobe lies at polar 90, azimuth 0.
#pragma once

#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QString>

namespace ZynSpeakerDataGen {

// Distance at which the files give the level.
constexpr double kReferenceDistance = 1.0;
// Speed of sound at which the header's delay is the travel time over the
// reference distance (20 degrees, 50 %, 101325 Pa).
constexpr double kReferenceSpeedOfSound = 343.8331559409515;

// Maximum levels a source may be driven at before it is limited (generator
// level plus the output's gain, dB), one per excitation signal.
struct ZynDemonstrationLimits
{
    double pinkNoise;
    double rNoise;
    double musicNoise;
};

// On-axis response of a product at the reference distance for a generator
// level of 0 dB (the level scale of the prediction): the level in its pass
// band (its sensitivity on that scale) and the -3 dB corners of the band, each
// the corner of a Butterworth slope of the given order (6 dB an octave per
// order). Far outside the band the level rests 60 dB below the pass band.
struct ZynDemonstrationResponse
{
    double passbandLevel;
    double lowCorner;
    int lowOrder;
    double highCorner;
    int highOrder;
};

class ZynDemonstrationRadiator
{
public:
    // omni: the same level in every direction (development files).
    explicit ZynDemonstrationRadiator(const QString& key, bool omni = false);

    // Full angles between the -6 dB points at and above 1 kHz, degrees; both
    // 360 for an omnidirectional product.
    double HorizontalCoverage() const { return m_horizontal; }
    double VerticalCoverage() const { return m_vertical; }
    // Level on the forward axis minus the level straight behind, dB.
    double FrontToBackRatio(double frequency) const;
    // Level of the direction (x, y, z), which need not be of unit length,
    // relative to the forward axis, dB.
    double RelativeLevel(double x, double y, double z, double frequency) const;

    // Level on the forward axis at the reference distance, dB.
    double OnAxisLevel(double frequency) const;
    ZynDemonstrationResponse Response() const { return m_response; }
    ZynDemonstrationLimits Limits() const { return m_limits; }
    // Highest level on the forward axis in the pass band with pink noise at
    // its limit, dB at the reference distance.
    double MaximumLevel() const { return m_response.passbandLevel + m_limits.pinkNoise; }
    // Header of the key's directivity file: reference distance, the travel
    // time over it as delay (the phases are zero), the limits and the
    // music-signal limiter.
    ZynCore::ZynPol3dHeader Header() const;
    // The key's codes: level and phase of every direction and frequency.
    ZynCore::ZynPol3dPattern Pattern() const;

private:
    // Half angle of the -6 dB contour at frequency f in the direction psi
    // around the forward axis (0 horizontal, 90 degrees up), degrees.
    double HalfAngle(double cosPsiSquared, double frequency) const;

    enum class Kind { TwoWay, Subwoofer, Omni };
    Kind m_kind;
    double m_horizontal;
    double m_vertical;
    ZynDemonstrationResponse m_response;
    ZynDemonstrationLimits m_limits;
};

// Data version of a directivity file: kDataVersion and older for files of
// this generator, 0 for a file it did not write (or cannot be read).
int DirectivityDataVersion(const QString& path);

} // namespace ZynSpeakerDataGen
