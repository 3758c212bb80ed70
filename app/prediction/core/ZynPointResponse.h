// The numeric core's microphone entry: what a measurement microphone at one
// position would see of all sources of a prediction.
//
// Every source is a point source with measured directivity: the direction of
// the microphone in the source's frame (whole degrees) selects one stored
// 512-point response of its directivity file. Propagation is a pure delay, the
// distance law relative to the file's reference distance and, optionally, the
// air attenuation; the sources add coherently. Results: the complex response
// on the analysis grid, the impulse response with its time axis and arrival
// delay, the levels of the chosen excitation (as driven and, for pink noise
// and R-Noise, with every source at its maximum level) and, per source,
// whether it is overloaded and by how much.
#pragma once

#include "prediction/core/ZynNumericArray.h"

#include <cstdint>

namespace ZynCore {

struct ZynExcitationWorkspace;

// A microphone closer than this to any source gets no result (metres).
constexpr double kPointResponseMinimumDistance = 1.0;

// Arrays are column-major ZynNumericArray records (S sources):
//  sourcePositions S x 3 (S is its first extent), sourceOrientations S x 3 x 3
//  (row i = local axis i in world coordinates; axis 3 is the polar axis),
//  sourceFileNames S x W characters (zero padded), auxGainsA, auxGainsB,
//  sourceGains S values in dB (summed), sourceResponses S x 512 complex,
//  sourceDelays S seconds.
// noiseType: 0 pink noise, 1 R-Noise, 2 Q-Noise. noiseFilePath holds the
// path of the Q-Noise excitation file as the character row of extents
// noiseFilePathExtents ([1, L]); noiseFileValid says it passed its digest check.
// Outputs: pointResponse becomes 512 complex values, impulseResponse and
// timeAxis receive kImpulseResponseLength values, overloadedSources S bytes,
// sourceExcess S values (dB, one decimal); the eight scalar levels are dB with
// one decimal, the four band lists receive kThirdOctaveBandCount values. For
// Q-Noise the A, C and every maximum-level output stay 0 (and every level
// without a valid excitation file). Every output is 0 when a source is closer
// than kPointResponseMinimumDistance.
// `workspace`, when given, is the caller's storage for the excitation analysis.
// Uses the core's program-lifetime storage and random generator: one call at a time.
void PredictPointResponse(const ZynNumericArray& sourcePositions, const ZynNumericArray& sourceOrientations,
    const ZynNumericArray& sourceFileNames, int32_t noiseType, double generatorLevel,
    const ZynNumericArray& auxGainsA, const ZynNumericArray& auxGainsB, const ZynNumericArray& sourceGains,
    const ZynNumericArray& sourceResponses, const ZynNumericArray& sourceDelays, bool compensateGain,
    const double* microphonePosition, double temperature, double humidity, double pressure,
    bool airAttenuationEnabled, bool ditheringEnabled, double ditherPercentage, const char* noiseFilePath,
    const int32_t* noiseFilePathExtents, bool noiseFileValid, ZynNumericArray& pointResponse,
    double* impulseResponse, double* timeAxis, double& arrivalDelay, ZynNumericArray& overloadedSources,
    ZynNumericArray& sourceExcess, double& levelA, double& levelC, double& levelTotal, double& levelPeak,
    double* bandLevels, double* bandPeakLevels, double& maxLevelA, double& maxLevelC, double& maxLevelTotal,
    double& maxLevelPeak, double* maxBandLevels, double* maxBandPeakLevels,
    ZynExcitationWorkspace* workspace = nullptr);

} // namespace ZynCore
