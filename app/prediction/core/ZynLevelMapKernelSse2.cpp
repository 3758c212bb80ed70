// SSE2 level-map kernel: vectors of two doubles, a multiply and an add where
// the other variants fuse them.
#include <emmintrin.h>

#include <cstdint>

namespace ZynCore {
namespace {

struct Lanes
{
    using Vector = __m128d;
    using Mask = int32_t; // lanes in use
    static constexpr int32_t kWidth = 2;

    static Vector Zero() { return _mm_setzero_pd(); }
    static Vector Set(double x) { return _mm_set1_pd(x); }
    static Vector Load(const double* p) { return _mm_loadu_pd(p); }
    static void Store(double* p, Vector v) { _mm_storeu_pd(p, v); }
    static Mask MaskOf(int32_t lanes) { return lanes; }
    static Vector LoadMasked(const double* p, Mask m) { return m >= 2 ? _mm_loadu_pd(p) : _mm_load_sd(p); }
    static void StoreMasked(double* p, Mask m, Vector v)
    {
        if (m >= 2)
            _mm_storeu_pd(p, v);
        else
            _mm_store_sd(p, v);
    }
    static Vector Add(Vector a, Vector b) { return _mm_add_pd(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm_sub_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm_mul_pd(a, b); }
    // Nearest, ties to even, for |x| < 2^51 (beyond, x is whole already or the kernel's library takes it).
    static Vector RoundNearest(Vector x)
    {
        const __m128d split = _mm_set1_pd(6755399441055744.0);
        return _mm_sub_pd(_mm_add_pd(x, split), split);
    }
    static Vector Fma(Vector a, Vector b, Vector c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }

    // As the AVX2 variant, with the blends as masked exchanges.
    static void PlaceInQuadrant(
        Vector shifted, Vector s, Vector c, Vector m, Vector& scale, Vector& sine, Vector& cosine)
    {
        const __m128i n = _mm_castpd_si128(shifted);
        const __m128d odd
            = _mm_castsi128_pd(_mm_sub_epi64(_mm_setzero_si128(), _mm_and_si128(n, _mm_set1_epi64x(1))));
        const __m128d signBit = _mm_set1_pd(-0.0);
        scale = _mm_xor_pd(m, _mm_and_pd(_mm_castsi128_pd(_mm_slli_epi64(n, 62)), signBit));
        sine = _mm_xor_pd(s, _mm_and_pd(_mm_xor_pd(s, c), odd));
        cosine = _mm_xor_pd(c, _mm_and_pd(_mm_xor_pd(c, _mm_xor_pd(s, signBit)), odd));
    }
};

} // namespace
} // namespace ZynCore

#define ZYN_KERNEL_SUFFIX Sse2
#include "prediction/core/ZynLevelMapKernel.inc"
