// Seeded predictions for the measurement viewer's tests.
#pragma once

#include "model/results/ZynPredictedResponse.h"

#include <cmath>

// A flat response of `level` dB at every analysis frequency, the impulse
// peak at `peakMs` and headroom values 80, 81 ... dB.
inline ZynPredictedResponse flatResponse(double level, double peakMs = 3.5)
{
    ZynPredictedResponse response;
    response.pointResponse = ZynComplexResponse(512, ZynComplex(std::pow(10.0, level / 20.0), 0.0));
    response.impulseResponse = QVector<float>(131072, 0.0f);
    response.arrivalDelayMs = peakMs;
    response.bandLevels = response.bandPeakLevels = response.maxBandLevels = response.maxBandPeakLevels
        = QVector<float>(33, 70.0f);
    response.levelA = 80.0;
    response.levelC = 81.0;
    response.levelTotal = 82.0;
    response.levelPeak = 83.0;
    response.maxLevelPeak = 84.256;
    return response;
}
