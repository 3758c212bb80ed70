// Sine and cosine of many phases at once with AVX-512, for the level-map chunk
// kernel: one shared argument reduction for both, within a few 1e-16 of the
// library values (absolutely) for |x| < 2^24, the library functions beyond that
// and for non-finite values.
#pragma once

#include <cstdint>

namespace ZynCore {

// s[i] = sin(x[i]), c[i] = cos(x[i]) for i < n. Needs AVX-512F and DQ.
void SinCosAvx512(const double* x, double* s, double* c, int64_t n);

} // namespace ZynCore
