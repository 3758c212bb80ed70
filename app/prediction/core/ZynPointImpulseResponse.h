// Impulse response and arrival delay at a microphone from its summed one-sided
// spectrum (65,537 bins, 0 Hz to 24 kHz): 131,072 samples at 48 kHz with time
// 0 in the middle, normalised to a peak magnitude of 1 with its sign kept.
#pragma once

#include "prediction/core/ZynNumericArray.h"

namespace ZynCore {

// 2 pi x 24,000: the Nyquist bin's angular frequency.
constexpr double kNyquistAngularFrequency = 150796.44737231007;

// X: kHalfSpectrumLength values, read only. impulseResponse and timeAxis
// receive kImpulseResponseLength values; timeAxis[n] = (n - 65,536) / 48,000 s.
//
// The spectrum is first advanced by a = psi / (2 pi 24,000) seconds so that its
// Nyquist bin becomes real, transformed back, and its halves swapped so that
// time 0 lies at index 65,536. The peak is the first largest magnitude;
// arrivalDelay = a + timeAxis[peak]. An all-zero spectrum gives an all-zero
// series (not NaN) and the delay a + timeAxis[0] = -65,537 / 48,000 s.
void PointImpulseResponse(
    const ZynComplexValue* X, double* impulseResponse, double* timeAxis, double& arrivalDelay);

} // namespace ZynCore
