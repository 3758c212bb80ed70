/*
 * Turns an offset into its grid index while calling the library acos and atan2 for few offsets.
 * LevelMapDirection guesses a polar and an azimuth cell from cheap approximations, then corrects
 * each guess against the boundaries in a shared table built on first use. Where an offset lies too
 * near a boundary, or its lengths are extreme, LevelMapDirectionExact decides instead.
 */
#include "prediction/core/ZynLevelMapDirection.h"

#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynLevelMapDirectionCells.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <algorithm>
#include <cmath>

namespace ZynCore {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

} // namespace

const ZynLevelMapDirectionCells& LevelMapDirectionCells()
{
    static const ZynLevelMapDirectionCells cells = [] {
        ZynLevelMapDirectionCells c {};
        for (int t = 0; t <= 180; ++t) {
            // Cosine falls as t grows, so the lower bound belongs to the larger angle. The -2 and
            // 2 lie outside any clamped cosine, which stops the cell walks in LevelMapDirection at
            // 180 and 0.
            c.polarLower[t] = t < 180 ? std::cos((t + 0.5) * kRadiansPerDegree) : -2.0;
            c.polarUpper[t] = t > 0 ? std::cos((t - 0.5) * kRadiansPerDegree) : 2.0;
        }
        // Runs to 181 because cell p = 180 reads its upper boundary at p + 181.
        for (int p = -180; p <= 181; ++p) {
            c.azimuthCos[p + 180] = std::cos((p - 0.5) * kRadiansPerDegree);
            c.azimuthSin[p + 180] = std::sin((p - 0.5) * kRadiansPerDegree);
        }
        return c;
    }();
    return cells;
}

int32_t LevelMapDirectionExact(double u, double v, double w, double dist)
{
    // Rounding can push the quotient past 1, where acos gives NaN. A NaN quotient, as from 0 / 0,
    // compares false and becomes 1, so theta is 0.
    const double cosine = std::max(-1.0, std::min(1.0, w / dist));
    const double theta = std::round(std::acos(cosine) * kLevelMapDegreesPerRadian);
    double phi = std::round(SafeAtan2(v, u) * kLevelMapDegreesPerRadian);
    // For example -90 becomes 270, and with theta 45 the index is 181 * 270 + 45 = 48915.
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
    const ZynLevelMapDirectionCells& cells = LevelMapDirectionCells();
    const double cosine = std::max(-1.0, std::min(1.0, w / dist));
    const double r2 = u * u + v * v;
    // Near the polar axis r2 can underflow, and for huge offsets overflow; the negated test also
    // sends a NaN r2 to the exact path.
    if (!(cosine == cosine) || !(r2 > 1e-200 && r2 < 1e200))
        return LevelMapDirectionExact(u, v, w, dist);

    // Polar cell t: polarLower[t] < cosine < polarUpper[t].
    int32_t t = static_cast<int32_t>(LevelMapApproximateAcos(cosine) * kLevelMapDegreesPerRadian + 0.5);
    t = std::max(0, std::min(180, t));
    while (cosine >= cells.polarUpper[t])
        --t;
    while (cosine <= cells.polarLower[t])
        ++t;
    if (cells.polarUpper[t] - cosine < kLevelMapDirectionMargin
        || cosine - cells.polarLower[t] < kLevelMapDirectionMargin)
        return LevelMapDirectionExact(u, v, w, dist);

    // Azimuth cell p: counter-clockwise of boundary p - 0.5, clockwise of p + 0.5.
    const double ratio = LevelMapApproximateAtan2(v, u) * kLevelMapDegreesPerRadian;
    // The cast truncates toward zero, so the half takes the sign of the angle: -90.6 gives -91.1,
    // then -91.
    int32_t p = static_cast<int32_t>(ratio < 0 ? ratio - 0.5 : ratio + 0.5);
    // The cross products below grow with the offset's length, so the margin is scaled by it.
    const double margin = kLevelMapDirectionMargin * std::sqrt(r2);
    for (int step = 0; step < 4; ++step) {
        // Outside this range the boundary reads would leave the table.
        if (p < -180 || p > 180)
            break;
        const double below = LevelMapCross(cells.azimuthCos[p + 180], cells.azimuthSin[p + 180], u, v);
        const double above = LevelMapCross(cells.azimuthCos[p + 181], cells.azimuthSin[p + 181], u, v);
        if (below <= 0.0)
            --p;
        else if (above >= 0.0)
            ++p;
        else if (below < margin || -above < margin)
            break;
        else {
            // Cells -180 and 180 both give azimuth 180.
            const int32_t phi = p < 0 ? p + 360 : p;
            return 181 * phi + t;
        }
    }
    return LevelMapDirectionExact(u, v, w, dist);
}

} // namespace ZynCore
