// Band level of the level map: one level per point from its accumulated band
// pressures, a trapezoidal sum over the band with the excitation's weights.
#pragma once

#include <cstdint>
#include <vector>

namespace ZynCore {

constexpr int32_t kMaxLevelMapBand = 49;

// R-Noise weighting T(n), n = 1..512, of the analysis grid: a power ratio
// relative to 1 kHz.
double RNoiseWeighting(int32_t gridIndex);

// w = Y^2 / 512 with Y = 10^(a/20) for generator level a.
double BandWeightBase(double generatorLevel);

// Level of one point from its b real parts then b imaginary parts (b >= 1).
double BandLevel(const double* weights, const double* row, int32_t b);

// Levels of points 0..count-1: 0.0 for a point without a value, otherwise
// 10 log10(sum of w_k |P_k|^2 with the first and the last term halved).
// P holds per point b real parts then b imaginary parts; weights has b values.
// Parallel over the points; b at most kMaxLevelMapBand.
void ComputeBandLevels(
    const double* weights, int64_t count, const uint8_t* valid, const double* P, double* levels, int32_t b);

} // namespace ZynCore
