// Built with AVX2 and FMA and without fast-math (ZynLevelMapVectorMathAvx2.h).
#include "prediction/core/ZynLevelMapVectorMathAvx2.h"
#include "prediction/core/ZynLevelMapVectorMath.h"

#include <algorithm>

namespace ZynCore {

namespace {

// Runs `f` over whole vectors of x and a last one padded with zeros.
template <typename F> void ForEachVector(const double* x, int64_t n, F&& f)
{
    int64_t i = 0;
    for (; i + 4 <= n; i += 4)
        f(i, _mm256_loadu_pd(x + i), 4);
    if (i < n) {
        // A full load here would read past x + n. With n = 6 the loop handles four values and this
        // buffer two; the zero padding stays below the reduction limit, so it never triggers the
        // library path.
        alignas(32) double last[4] = { 0.0, 0.0, 0.0, 0.0 };
        std::copy(x + i, x + n, last);
        f(i, _mm256_load_pd(last), static_cast<int>(n - i));
    }
}

void Store(double* out, __m256d v, int count)
{
    if (count == 4) {
        _mm256_storeu_pd(out, v);
        return;
    }
    // Goes through a buffer so that nothing beyond out + count is written.
    alignas(32) double values[4];
    _mm256_store_pd(values, v);
    std::copy(values, values + count, out);
}

} // namespace

void SinCosAvx2(const double* x, double* s, double* c, int64_t n)
{
    ForEachVector(x, n, [&](int64_t i, __m256d v, int count) {
        __m256d sine, cosine;
        VectorMathAvx2::SinCos4(v, sine, cosine);
        Store(s + i, sine, count);
        Store(c + i, cosine, count);
        // Reads x again after s and c were stored, so neither output may overlap x.
        if (VectorMathAvx2::UnreducedLanes(v)) {
            for (int64_t k = i; k < i + count; ++k) {
                // The negated comparison is also true for NaN.
                if (!(std::fabs(x[k]) < VectorMath::kReductionLimit)) {
                    s[k] = std::sin(x[k]);
                    c[k] = std::cos(x[k]);
                }
            }
        }
    });
}

void ExpAvx2(const double* x, double* y, int64_t n)
{
    // Needs no library pass: Exp4 clamps large inputs and restores NaN itself.
    ForEachVector(
        x, n, [&](int64_t i, __m256d v, int count) { Store(y + i, VectorMathAvx2::Exp4(v), count); });
}

} // namespace ZynCore
