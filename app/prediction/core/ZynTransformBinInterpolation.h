// Responses on the 512-point analysis grid carried over to the 65,537 bins of
// a 131,072-point transform at 48 kHz (0 Hz to 24 kHz). The magnitude is
// interpolated linearly between the grid points, the phase comes from a
// not-a-knot complex cubic spline through the complex values, and both ends
// (0 Hz and 24 kHz, outside the grid) are pinned to the smallest magnitude of
// each response.
#pragma once

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynNumericArray.h"

#include <cstdint>

namespace ZynCore {

// Spline breakpoints: 0 Hz, the analysis grid, 24 kHz.
constexpr int32_t kSplineBreakpointCount = kAnalysisGridSize + 2;
constexpr int32_t kSplineIntervalCount = kSplineBreakpointCount - 1;

// The 514 breakpoints.
void SplineBreakpoints(double* breakpoints);

// Not-a-knot cubic spline over the breakpoints through `values` (complex
// S x 514, row s one curve); real and imaginary parts share the tridiagonal
// system, solved without pivoting. `coefficients` becomes the complex array
// S x 513 x 4: for interval i and curve s, c1..c4 of c1 u^3 + c2 u^2 + c3 u + c4
// with u = f - x_i, element (s, i, j) at s + S i + S 513 j. `breakpoints`
// becomes the 514 breakpoints.
void ComplexSplineCoefficients(
    const ZynNumericArray& values, ZynNumericArray& coefficients, ZynNumericArray& breakpoints);

// Interval of f: the last i in 0..512 with f >= x_i (0 below x_0). f must not be NaN.
int32_t SplineInterval(const double* breakpoints, double f);

// The S values of the spline at frequency f into out[0..S-1]; NaN + 0j for a
// NaN frequency.
void EvaluateComplexSpline(
    const double* breakpoints, const ZynNumericArray& coefficients, double f, ZynComplexValue* out);

// H: complex S x 512 on the analysis grid; R becomes complex S x 65,537 on the
// transform bins. H is consumed: it is left holding its values grid-major
// (extents 512 x S).
void InterpolateToTransformBins(ZynNumericArray& H, ZynNumericArray& R);

} // namespace ZynCore
