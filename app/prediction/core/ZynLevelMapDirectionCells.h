// Cell boundaries of the level-map direction grid and the approximate angles,
// shared by the scalar and the vector lookups. In LevelMapDirection and the
// AVX-512 batch the approximations choose where to start and the boundary
// comparisons decide; the other batches take the approximate angles' cell
// where those lie clear of its edges by the margins below.
// Included by translation units built for different instruction sets, so the
// inline helpers have internal linkage.
#pragma once

#include <cmath>
#include <cstdint>

namespace ZynCore {

struct ZynLevelMapDirectionCells
{
    // Polar cell t (0..180) lies strictly between polarLower[t] and
    // polarUpper[t] in cosine: cos((t + 0.5) deg) and cos((t - 0.5) deg), with
    // -2 and 2 past the poles.
    double polarLower[181];
    double polarUpper[181];
    // Direction (p - 0.5) deg at p + 180, p = -180..181.
    double azimuthCos[362];
    double azimuthSin[362];
};

const ZynLevelMapDirectionCells& LevelMapDirectionCells();

// Offsets closer than this to a cell boundary (in cosine, or in sine of the
// azimuth difference per unit length) take the library acos and atan2: those
// are within a few 1e-16 of the true angles, far inside this margin.
constexpr double kLevelMapDirectionMargin = 1e-12;
// The approximate acos and atan2 below lie within 3.9e-3 and 6.6e-4 degrees
// of the library's angles (their largest errors over the whole range).
// An approximate angle farther than these margins, in degrees, from the middle
// between two whole degrees rounds to the library angle's whole degree.
constexpr double kLevelMapPolarMargin = 8e-3;
constexpr double kLevelMapAzimuthMargin = 1.5e-3;
constexpr double kLevelMapDegreesPerRadian = 57.29577951308232;

namespace {

// acos within 7e-5 rad (Abramowitz and Stegun 4.4.45).
inline double LevelMapApproximateAcos(double x)
{
    const double a = std::fabs(x);
    const double r = std::sqrt(1.0 - a) * (1.5707288 + a * (-0.2121144 + a * (0.0742610 + a * -0.0187293)));
    return x < 0.0 ? M_PI - r : r;
}

// atan2 within 1.2e-5 rad for (x, y) not both zero.
inline double LevelMapApproximateAtan2(double y, double x)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double a = (ax < ay ? ax : ay) / (ax < ay ? ay : ax);
    const double s = a * a;
    double r = a * (0.9998660 + s * (-0.3302995 + s * (0.1801410 + s * (-0.0851330 + s * 0.0208351))));
    r = ay > ax ? M_PI / 2 - r : r;
    r = x < 0.0 ? M_PI - r : r;
    return y < 0.0 ? -r : r;
}

// Sine of the angle from direction (c, s) to (u, v), times |(u, v)|.
inline double LevelMapCross(double c, double s, double u, double v)
{
    return c * v - s * u;
}

} // namespace

} // namespace ZynCore
