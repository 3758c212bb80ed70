// AVX-512 level-map kernel: vectors of eight doubles.
#include <immintrin.h>

#include <cstdint>

namespace ZynCore {
namespace {

// Wraps AVX-512 intrinsics in the same static interface as the other Lanes variants, so the kernel
// body included below compiles for eight doubles at a time. A partial vector takes its mask from
// MaskOf and passes it to LoadMasked and StoreMasked.
struct Lanes
{
    using Vector = __m512d;
    using Mask = __mmask8;
    static constexpr int32_t kWidth = 8;

    static Vector Zero() { return _mm512_setzero_pd(); }
    static Vector Set(double x) { return _mm512_set1_pd(x); }
    static Vector Load(const double* p) { return _mm512_loadu_pd(p); }
    static void Store(double* p, Vector v) { _mm512_storeu_pd(p, v); }
    // One bit per lane in use: 3 gives 0b111, 8 gives 256 - 1 = 0xff, 0 an empty mask.
    static Mask MaskOf(int32_t lanes) { return static_cast<Mask>((1u << lanes) - 1); }
    // Lanes outside m become zero and their memory is not accessed, so p may have fewer than eight
    // values left.
    static Vector LoadMasked(const double* p, Mask m) { return _mm512_maskz_loadu_pd(m, p); }
    static void StoreMasked(double* p, Mask m, Vector v) { _mm512_mask_storeu_pd(p, m, v); }
    static Vector Add(Vector a, Vector b) { return _mm512_add_pd(a, b); }
    static Vector Sub(Vector a, Vector b) { return _mm512_sub_pd(a, b); }
    static Vector Mul(Vector a, Vector b) { return _mm512_mul_pd(a, b); }
    static Vector RoundNearest(Vector x)
    {
        return _mm512_roundscale_pd(x, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    }
    static Vector Fma(Vector a, Vector b, Vector c) { return _mm512_fmadd_pd(a, b, c); }

    // As the AVX2 variant: quadrant n mod 4 from the low bits of `shifted`.
    static void PlaceInQuadrant(
        Vector shifted, Vector s, Vector c, Vector m, Vector& scale, Vector& sine, Vector& cosine)
    {
        const __m512i n = _mm512_castpd_si512(shifted);
        const __mmask8 odd = _mm512_test_epi64_mask(n, _mm512_set1_epi64(1));
        const __mmask8 second = _mm512_test_epi64_mask(n, _mm512_set1_epi64(2));
        const __m512d signBit = _mm512_set1_pd(-0.0);
        // For n = 3 both masks are set: scale = -m, sine = c, cosine = -s, so the products are -m
        // c and m s.
        scale = _mm512_mask_xor_pd(m, second, m, signBit);
        sine = _mm512_mask_blend_pd(odd, s, c);
        cosine = _mm512_mask_blend_pd(odd, c, _mm512_xor_pd(s, signBit));
    }
};

} // namespace
} // namespace ZynCore

#define ZYN_KERNEL_SUFFIX Avx512
#include "prediction/core/ZynLevelMapKernel.inc"
