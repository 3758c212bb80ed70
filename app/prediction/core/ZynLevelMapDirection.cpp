#include "prediction/core/ZynLevelMapDirection.h"

#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <algorithm>
#include <cmath>

namespace ZynCore {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;
// Offsets closer than this to a cell boundary (in cosine, or in sine of the
// azimuth difference) take the exact path: the library functions are within a
// few 1e-16 of the true angles, far inside this margin.
constexpr double kBoundaryMargin = 1e-12;

struct DirectionCells
{
    double polarBoundary[180]; // cos((t + 0.5) deg): cell t lies between entries t - 1 and t
    double azimuthCos[362]; // direction (p - 0.5) deg at p + 180, p = -180..181
    double azimuthSin[362];
};

const DirectionCells& Cells()
{
    static const DirectionCells cells = [] {
        DirectionCells c {};
        for (int t = 0; t < 180; ++t)
            c.polarBoundary[t] = std::cos((t + 0.5) * kRadiansPerDegree);
        for (int p = -180; p <= 181; ++p) {
            c.azimuthCos[p + 180] = std::cos((p - 0.5) * kRadiansPerDegree);
            c.azimuthSin[p + 180] = std::sin((p - 0.5) * kRadiansPerDegree);
        }
        return c;
    }();
    return cells;
}

// acos within 7e-5 rad (Abramowitz and Stegun 4.4.45).
double ApproximateAcos(double x)
{
    const double a = std::fabs(x);
    const double r = std::sqrt(1.0 - a) * (1.5707288 + a * (-0.2121144 + a * (0.0742610 + a * -0.0187293)));
    return x < 0.0 ? M_PI - r : r;
}

// atan2 within 1e-5 rad for (x, y) not both zero.
double ApproximateAtan2(double y, double x)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const double a = std::min(ax, ay) / std::max(ax, ay);
    const double s = a * a;
    double r = a * (0.9998660 + s * (-0.3302995 + s * (0.1801410 + s * (-0.0851330 + s * 0.0208351))));
    if (ay > ax)
        r = M_PI / 2 - r;
    if (x < 0.0)
        r = M_PI - r;
    return y < 0.0 ? -r : r;
}

// Sine of the angle from direction (c, s) to (u, v), times |(u, v)|.
inline double Cross(double c, double s, double u, double v)
{
    return c * v - s * u;
}

} // namespace

int32_t LevelMapDirectionExact(double u, double v, double w, double dist)
{
    const double cosine = std::max(-1.0, std::min(1.0, w / dist));
    const double theta = std::round(std::acos(cosine) * kDegreesPerRadian);
    double phi = std::round(SafeAtan2(v, u) * kDegreesPerRadian);
    if (phi < 0)
        phi += 360.0;
    const double index = 181.0 * phi + theta;
    // NaN and anything outside the grid (not reachable from finite input) map into it.
    if (!(index >= 0.0))
        return 0;
    return index > kPolarDirections - 1 ? kPolarDirections - 1 : static_cast<int32_t>(index);
}

int32_t LevelMapDirection(double u, double v, double w, double dist)
{
    const DirectionCells& cells = Cells();
    const double cosine = std::max(-1.0, std::min(1.0, w / dist));
    const double r2 = u * u + v * v;
    if (!(cosine == cosine) || !(r2 > 1e-200 && r2 < 1e200))
        return LevelMapDirectionExact(u, v, w, dist);

    // Polar cell t: polarBoundary[t] < cosine < polarBoundary[t - 1].
    int32_t t = static_cast<int32_t>(ApproximateAcos(cosine) * kDegreesPerRadian + 0.5);
    t = std::max(0, std::min(180, t));
    while (t > 0 && cosine >= cells.polarBoundary[t - 1])
        --t;
    while (t < 180 && cosine <= cells.polarBoundary[t])
        ++t;
    if ((t > 0 && cells.polarBoundary[t - 1] - cosine < kBoundaryMargin)
        || (t < 180 && cosine - cells.polarBoundary[t] < kBoundaryMargin))
        return LevelMapDirectionExact(u, v, w, dist);

    // Azimuth cell p: counter-clockwise of boundary p - 0.5, clockwise of p + 0.5.
    const double ratio = ApproximateAtan2(v, u) * kDegreesPerRadian;
    int32_t p = static_cast<int32_t>(ratio < 0 ? ratio - 0.5 : ratio + 0.5);
    const double margin = kBoundaryMargin * std::sqrt(r2);
    for (int step = 0; step < 4; ++step) {
        if (p < -180 || p > 180)
            break;
        const double below = Cross(cells.azimuthCos[p + 180], cells.azimuthSin[p + 180], u, v);
        const double above = Cross(cells.azimuthCos[p + 181], cells.azimuthSin[p + 181], u, v);
        if (below <= 0.0)
            --p;
        else if (above >= 0.0)
            ++p;
        else if (below < margin || -above < margin)
            break;
        else {
            const int32_t phi = p < 0 ? p + 360 : p;
            return 181 * phi + t;
        }
    }
    return LevelMapDirectionExact(u, v, w, dist);
}

} // namespace ZynCore
