// AVX2 and FMA level-map kernel: vectors of four doubles.
#include <immintrin.h>

#include <cstdint>

namespace ZynCore {
namespace {

struct Lanes
{
    using Vector = __m256d;
    using Mask = __m256i;
    static constexpr int32_t kWidth = 4;

    static Vector Zero() { return _mm256_setzero_pd(); }
    static Vector Set(double x) { return _mm256_set1_pd(x); }
    static Vector Load(const double* p) { return _mm256_loadu_pd(p); }
    static void Store(double* p, Vector v) { _mm256_storeu_pd(p, v); }
    static Mask MaskOf(int32_t lanes)
    {
        return _mm256_cmpgt_epi64(_mm256_set1_epi64x(lanes), _mm256_setr_epi64x(0, 1, 2, 3));
    }
    static Vector LoadMasked(const double* p, Mask m) { return _mm256_maskload_pd(p, m); }
    static void StoreMasked(double* p, Mask m, Vector v) { _mm256_maskstore_pd(p, m, v); }
    static Vector Add(Vector a, Vector b) { return _mm256_add_pd(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm256_sub_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm256_mul_pd(a, b); }
    static Vector RoundNearest(Vector x)
    {
        return _mm256_round_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static Vector Fma(Vector a, Vector b, Vector c) { return _mm256_fmadd_pd(a, b, c); }

    // For x in quadrant n mod 4, n in the low bits of `shifted`, from
    // s = sin r and c = cos r: scale sine = m sin x and scale cosine = m cos x
    // exactly. n = 2 and 3 negate m; odd n give sin x = c, cos x = -s up to
    // that sign.
    static void PlaceInQuadrant(
        Vector shifted, Vector s, Vector c, Vector m, Vector& scale, Vector& sine, Vector& cosine)
    {
        const __m256i n = _mm256_castpd_si256(shifted);
        const __m256d odd = _mm256_castsi256_pd(_mm256_slli_epi64(n, 63));
        const __m256d signBit = _mm256_set1_pd(-0.0);
        scale = _mm256_xor_pd(m, _mm256_and_pd(_mm256_castsi256_pd(_mm256_slli_epi64(n, 62)), signBit));
        sine = _mm256_blendv_pd(s, c, odd);
        cosine = _mm256_blendv_pd(c, _mm256_xor_pd(s, signBit), odd);
    }
};

} // namespace
} // namespace ZynCore

#define ZYN_KERNEL_SUFFIX Avx2
#include "prediction/core/ZynLevelMapKernel.inc"
