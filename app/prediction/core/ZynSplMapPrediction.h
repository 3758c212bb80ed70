// The numeric core's level-map entry: the band level of every point of one
// prediction surface from all sources of the prediction.
#pragma once

#include "prediction/core/ZynNumericArray.h"

#include <cstdint>

namespace ZynCore {

class ZynDirectivityCache;

// Speed of sound under which directivity data delays hold (20 deg C, 50 %, 101325 Pa).
constexpr double kReferenceSpeedOfSound = 343.8331559409515;

// Arrays are column-major ZynNumericArray records:
//  sourcePositions S x 3, sourceOrientations S x 3 x 3 (row i = local axis i in
//  world coordinates), sourceFileNames S x W characters (zero padded),
//  gains1..3 S values in dB (summed), sourceResponses S x 512 complex,
//  sourceDelays S seconds, points N x 3.
// excitationKind: 0 pink noise, 1 R-Noise (band weighting), 2 Q-Noise; other
// kinds skip the level check. bandFrequencies: the *bandSize grid frequencies
// of the band; leading zeros mark entries below the grid, which add nothing.
// chunkSize L: sources whose directivity data are held at once (>= 1).
// Outputs: levels (N; 0.0 for a point within 1 m of a source), overloaded
// sources (S bytes), source excess (S, dB).
// `cache`, when given, is the run's band-read cache (owned by the caller).
// Returns false when memory ran out; the outputs are then unusable.
bool SplMapPrediction(const ZynNumericArray& sourcePositions, const ZynNumericArray& sourceOrientations,
    const ZynNumericArray& sourceFileNames, int32_t excitationKind, double generatorLevel,
    const ZynNumericArray& gains1, const ZynNumericArray& gains2, const ZynNumericArray& gains3,
    const ZynNumericArray& sourceResponses, const ZynNumericArray& sourceDelays, bool peakCompensation,
    const ZynNumericArray& points, const double* bandFrequencies, const int32_t* bandSize, double temperature,
    double humidity, double pressure, bool airAttenuation, bool dithering, double ditherAmount,
    double chunkSize, ZynNumericArray& levels, ZynNumericArray& overloadedSources,
    ZynNumericArray& sourceExcess, ZynDirectivityCache* cache = nullptr);

// Wall-clock seconds the calling thread's level-map calls have spent in the
// pressure accumulation so far, for the benchmark's stage shares.
double LevelMapAccumulationSeconds();

} // namespace ZynCore
