// Sine, cosine and exponential of many values at once with AVX2 and with
// AVX-512, for the level-map chunk kernels. Sine and cosine share one argument
// reduction and are within a few 1e-16 of the library values (absolutely) for
// |x| < 2^24, the library functions beyond that and for non-finite values; the
// exponential is within a few ulps of the library's. Both variants compute the
// same values.
#pragma once

#include <cstdint>

namespace ZynCore {

// s[i] = sin(x[i]), c[i] = cos(x[i]) for i < n. Needs AVX2 and FMA.
void SinCosAvx2(const double* x, double* s, double* c, int64_t n);
// y[i] = exp(x[i]) for i < n. Needs AVX2 and FMA.
void ExpAvx2(const double* x, double* y, int64_t n);
// s[i] = sin(x[i]), c[i] = cos(x[i]) for i < n. Needs AVX-512F and DQ.
void SinCosAvx512(const double* x, double* s, double* c, int64_t n);
// y[i] = exp(x[i]) for i < n. Needs AVX-512F.
void ExpAvx512(const double* x, double* y, int64_t n);

} // namespace ZynCore
