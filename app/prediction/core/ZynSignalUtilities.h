// Signal utilities of the numeric core for the rest of the program: circular
// time shift of a 48 kHz signal, fractional-octave smoothing of a response on
// the 512-point analysis grid (1/48 octave per point) with its moving mean,
// and the blue-to-red jet colour table.
#pragma once

#include "prediction/core/ZynNumericArray.h"

#include <cstdint>

namespace ZynCore {

// y gets extents [n] and x shifted circularly by s = round(48000 d) samples
// (halves away from zero): y[k] = x[(k + s) mod n], so a positive d moves the
// content towards the start. In place through a buffer of at most n / 2 values.
// x and y may be the same array.
void DelaySignal(const ZynNumericArray& x, double d, ZynNumericArray& y);

// Smooths 512 complex values over 1/F octave (window of 48 / F + 1 points):
// the moving mean of the magnitudes and of the unwrapped phases. `in` and `out`
// may be the same storage.
void SmoothFractionalOctave(const ZynComplexValue* in, double F, ZynComplexValue* out);

// Centred moving mean of 512 values over w points: floor(w / 2) before and as
// many after (one fewer for an even w), the window shrinking at both ends.
// Counts are limited to 0..512. `in` and `out` must not overlap.
void MovingMean(const double* in, double w, double* out);

// The m x 3 colour table (red, green, blue columns, each in [0, 1]) running
// from dark blue through cyan and yellow to dark red.
void JetColorMap(uint32_t m, ZynNumericArray& J);

} // namespace ZynCore
