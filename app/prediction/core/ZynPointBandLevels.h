// Levels of a microphone response for a noise excitation modelled in the
// frequency domain: A-, C-weighted and total level, a peak level and the 33
// third-octave band levels (12.5 Hz to 20 kHz) with their peak levels.
//
// Per grid point the power is P[k] = |H[k]|^2 / 512, so a response of
// magnitude 1 everywhere has a total power of 1 (0 dB). Pink noise leaves P
// as it is, R-Noise shapes it with RNoiseWeighting. Band b is centred on grid
// point 16 b and spans points 16 b - 8 .. 16 b + 8, the two shared edge
// points counting half. Peak levels are the levels plus a crest factor of
// 12.5 dB. Levels are 10 log10 of the power sums, no reference divided out.
#pragma once

#include "prediction/core/ZynNumericArray.h"

#include <cstdint>

namespace ZynCore {

constexpr double kNoiseCrestFactor = 12.5;

// A- and C-weighting of IEC 61672-1 (analytic form, 0 dB at 1 kHz) at grid
// point n (1-based, as RNoiseWeighting) as a power factor; 0 outside 1..512.
double AWeightingPower(int32_t gridIndex);
double CWeightingPower(int32_t gridIndex);

// response: 512 complex values on the analysis grid. noiseType 0 pink noise,
// 1 R-Noise; any other value sets every point power to 1. bandLevels and
// bandPeakLevels receive kThirdOctaveBandCount values.
void BandLevelsFromResponse(const ZynNumericArray& response, int32_t noiseType, double& levelA,
    double& levelC, double& levelTotal, double& levelPeak, double* bandLevels, double* bandPeakLevels);

} // namespace ZynCore
