// Sine, cosine and exponential of four doubles in AVX2 registers, for
// translation units built with AVX2 and FMA and without fast-math (which would
// drop the compensated steps). The same steps and constants as the AVX-512
// variant, so that both give the same values: sine and cosine from one shared
// reduction, within a few 1e-16 of the library values for |x| < 2^24 (larger
// and non-finite phases are the caller's to hand to the library); the
// exponential within a few ulps of the library's over the whole double range.
#pragma once

#include "prediction/core/ZynLevelMapVectorMathConstants.h"

#include <immintrin.h>

#include <cmath>

namespace ZynCore {
namespace VectorMathAvx2 {

// n = x 2/pi rounded to the nearest whole number, the quadrant of x.
inline __m256d QuadrantOf(__m256d x)
{
    return _mm256_round_pd(_mm256_mul_pd(x, _mm256_set1_pd(VectorMath::kTwoOverPi)),
        _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

// sin r for |r| <= pi/4, z = r^2.
inline __m256d SinOfReduced(__m256d r, __m256d z)
{
    using VectorMath::kSinCoefficients;
    __m256d ps = _mm256_set1_pd(kSinCoefficients[0]);
    for (int i = 1; i < 6; ++i)
        ps = _mm256_fmadd_pd(ps, z, _mm256_set1_pd(kSinCoefficients[i]));
    return _mm256_fmadd_pd(_mm256_mul_pd(r, z), ps, r);
}

// C1 + z (C2 + ... + z C6) of the cosine.
inline __m256d CosPolynomial(__m256d z)
{
    using VectorMath::kCosCoefficients;
    __m256d pc = _mm256_set1_pd(kCosCoefficients[0]);
    for (int i = 1; i < 6; ++i)
        pc = _mm256_fmadd_pd(pc, z, _mm256_set1_pd(kCosCoefficients[i]));
    return pc;
}

// sin x and cos x from s = sin r, c = cos r, r = x - n pi/2.
inline void PlaceInQuadrant(__m256d n, __m256d s, __m256d c, __m256d& sine, __m256d& cosine)
{
    // Quadrant q = n mod 4 from the low bits of n + 1.5 2^52 (|n| < 2^51):
    // sin x = s, c, -s, -c; cos x = c, -s, -c, s. Bit 0 of q, shifted into the
    // sign bit, picks c for odd q; bit 1 (of q + 1 for the cosine) is the sign.
    const __m256i q = _mm256_castpd_si256(_mm256_add_pd(n, _mm256_set1_pd(6755399441055744.0)));
    const __m256i bit1 = _mm256_set1_epi64x(2);
    const __m256d odd = _mm256_castsi256_pd(_mm256_slli_epi64(q, 63));
    const __m256d sinSign = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_and_si256(q, bit1), 62));
    const __m256d cosSign = _mm256_castsi256_pd(
        _mm256_slli_epi64(_mm256_and_si256(_mm256_add_epi64(q, _mm256_set1_epi64x(1)), bit1), 62));
    sine = _mm256_xor_pd(_mm256_blendv_pd(s, c, odd), sinSign);
    cosine = _mm256_xor_pd(_mm256_blendv_pd(c, s, odd), cosSign);
}

inline void SinCos4(__m256d x, __m256d& sine, __m256d& cosine)
{
    using namespace VectorMath;
    const __m256d n = QuadrantOf(x);
    __m256d r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kPiHalf1), x);
    r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kPiHalf2), r);
    r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kPiHalf3), r);
    const __m256d z = _mm256_mul_pd(r, r);
    const __m256d s = SinOfReduced(r, z);
    const __m256d pc = CosPolynomial(z);
    const __m256d one = _mm256_set1_pd(1.0);
    const __m256d hz = _mm256_mul_pd(_mm256_set1_pd(0.5), z);
    const __m256d w = _mm256_sub_pd(one, hz);
    const __m256d tail
        = _mm256_add_pd(_mm256_sub_pd(_mm256_sub_pd(one, w), hz), _mm256_mul_pd(_mm256_mul_pd(z, z), pc));
    PlaceInQuadrant(n, s, _mm256_add_pd(w, tail), sine, cosine);
}

// SinCos4 with a two-part reduction (pi/2 to 106 bits: exact enough for
// |x| < 2^24) and the cosine without its compensated step: within 1e-15 of
// the library values for |x| < 2^24, for kernels whose sums need no more.
inline void SinCos4Short(__m256d x, __m256d& sine, __m256d& cosine)
{
    using namespace VectorMath;
    const __m256d n = QuadrantOf(x);
    __m256d r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kPiHalf1), x);
    r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kPiHalf2), r);
    const __m256d z = _mm256_mul_pd(r, r);
    const __m256d c = _mm256_fmadd_pd(
        _mm256_mul_pd(z, z), CosPolynomial(z), _mm256_fnmadd_pd(_mm256_set1_pd(0.5), z, _mm256_set1_pd(1.0)));
    PlaceInQuadrant(n, SinOfReduced(r, z), c, sine, cosine);
}

// Lanes whose phase SinCos4 does not reduce (|x| >= 2^24 or not finite), as bits.
inline int UnreducedLanes(__m256d x)
{
    const __m256d magnitude = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
    return _mm256_movemask_pd(
        _mm256_cmp_pd(magnitude, _mm256_set1_pd(VectorMath::kReductionLimit), _CMP_NLT_UQ));
}

inline __m256d Exp4(__m256d x)
{
    using namespace VectorMath;
    // Beyond +-800 the result is 0 or infinity anyway; the clamp keeps 2^n in
    // two normal factors. min and max replace NaN: it is put back at the end.
    const __m256d limited = _mm256_min_pd(_mm256_max_pd(x, _mm256_set1_pd(-800.0)), _mm256_set1_pd(800.0));
    const __m256d n = _mm256_round_pd(
        _mm256_mul_pd(limited, _mm256_set1_pd(kLog2E)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m256d r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kLn2High), limited);
    r = _mm256_fnmadd_pd(n, _mm256_set1_pd(kLn2Low), r);
    __m256d p = _mm256_set1_pd(kInverseFactorials[0]);
    for (int k = 1; k < kExpTerms; ++k)
        p = _mm256_fmadd_pd(p, r, _mm256_set1_pd(kInverseFactorials[k]));
    // 2^n = 2^n1 2^n2 with |n1|, |n2| <= 578: each factor's exponent field is
    // n_i + 1023, taken from the low bits of n_i + 1023 + 2^52.
    const __m256d n1 = _mm256_round_pd(_mm256_mul_pd(n, _mm256_set1_pd(0.5)), _MM_FROUND_TO_ZERO);
    const __m256d n2 = _mm256_sub_pd(n, n1);
    const __m256d bias = _mm256_set1_pd(4503599627371519.0); // 2^52 + 1023
    const __m256d f1
        = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(_mm256_add_pd(n1, bias)), 52));
    const __m256d f2
        = _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(_mm256_add_pd(n2, bias)), 52));
    const __m256d y = _mm256_mul_pd(_mm256_mul_pd(p, f1), f2);
    return _mm256_blendv_pd(y, x, _mm256_cmp_pd(x, x, _CMP_UNORD_Q));
}

} // namespace VectorMathAvx2
} // namespace ZynCore
