// Built with AVX-512 and without fast-math, so the compensated steps stay as
// written. Sine and cosine: reduction by pi/2 in three parts with fused
// multiply-adds, then the polynomials of the classic fdlibm kernels on
// |r| <= pi/4. Exponential: reduction by ln 2 in two parts, the Taylor
// polynomial to degree 13 on |r| <= ln(2)/2, scaled by 2^n.
#include "prediction/core/ZynLevelMapVectorMath.h"

#include <immintrin.h>

#include <cmath>

namespace ZynCore {

namespace {

// pi/2 = kPiHalf1 + kPiHalf2 + kPiHalf3 to far beyond double precision.
constexpr double kPiHalf1 = 1.5707963267948966;
constexpr double kPiHalf2 = 6.123233995736766e-17;
constexpr double kPiHalf3 = -1.4973849048591698e-33;
constexpr double kTwoOverPi = 0.6366197723675814;
constexpr double kLimit = 16777216.0; // 2^24
// ln 2 = kLn2High + kLn2Low, the high part with 32 significant bits.
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;

inline __m512d Fma(__m512d a, __m512d b, __m512d c)
{
    return _mm512_fmadd_pd(a, b, c);
}

inline void SinCos8(__m512d x, __m512d& sine, __m512d& cosine)
{
    const __m512d n = _mm512_roundscale_pd(
        _mm512_mul_pd(x, _mm512_set1_pd(kTwoOverPi)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m512d r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kPiHalf1), x);
    r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kPiHalf2), r);
    r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kPiHalf3), r);
    const __m512d z = _mm512_mul_pd(r, r);

    // sin r = r + r z (S1 + z (S2 + ... + z S6))
    __m512d ps = _mm512_set1_pd(1.58969099521155010221e-10);
    ps = Fma(ps, z, _mm512_set1_pd(-2.50507602534068634195e-08));
    ps = Fma(ps, z, _mm512_set1_pd(2.75573137070700676789e-06));
    ps = Fma(ps, z, _mm512_set1_pd(-1.98412698298579493134e-04));
    ps = Fma(ps, z, _mm512_set1_pd(8.33333333332248946124e-03));
    ps = Fma(ps, z, _mm512_set1_pd(-1.66666666666666324348e-01));
    const __m512d s = Fma(_mm512_mul_pd(r, z), ps, r);

    // cos r = w + (((1 - w) - z/2) + z^2 (C1 + z (C2 + ... + z C6))), w = 1 - z/2
    __m512d pc = _mm512_set1_pd(-1.13596475577881948265e-11);
    pc = Fma(pc, z, _mm512_set1_pd(2.08757232129817482790e-09));
    pc = Fma(pc, z, _mm512_set1_pd(-2.75573143513906633035e-07));
    pc = Fma(pc, z, _mm512_set1_pd(2.48015872894767294178e-05));
    pc = Fma(pc, z, _mm512_set1_pd(-1.38888888888741095749e-03));
    pc = Fma(pc, z, _mm512_set1_pd(4.16666666666666019037e-02));
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d hz = _mm512_mul_pd(_mm512_set1_pd(0.5), z);
    const __m512d w = _mm512_sub_pd(one, hz);
    const __m512d tail
        = _mm512_add_pd(_mm512_sub_pd(_mm512_sub_pd(one, w), hz), _mm512_mul_pd(_mm512_mul_pd(z, z), pc));
    const __m512d c = _mm512_add_pd(w, tail);

    // Quadrant q = n mod 4: sin x = s, c, -s, -c; cos x = c, -s, -c, s.
    const __m512i q = _mm512_cvtpd_epi64(n);
    const __mmask8 odd = _mm512_test_epi64_mask(q, _mm512_set1_epi64(1));
    const __mmask8 second = _mm512_test_epi64_mask(q, _mm512_set1_epi64(2));
    const __mmask8 third
        = _mm512_test_epi64_mask(_mm512_add_epi64(q, _mm512_set1_epi64(1)), _mm512_set1_epi64(2));
    const __m512d sinBase = _mm512_mask_blend_pd(odd, s, c);
    const __m512d cosBase = _mm512_mask_blend_pd(odd, c, s);
    const __m512d signBit = _mm512_set1_pd(-0.0);
    sine = _mm512_mask_xor_pd(sinBase, second, sinBase, signBit);
    cosine = _mm512_mask_xor_pd(cosBase, third, cosBase, signBit);
}

inline __m512d Exp8(__m512d x)
{
    const __m512d n = _mm512_roundscale_pd(
        _mm512_mul_pd(x, _mm512_set1_pd(1.4426950408889634)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m512d r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kLn2High), x);
    r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kLn2Low), r);
    // 1/k! for k = 13 down to 0.
    static constexpr double kInverseFactorials[]
        = { 1.6059043836821613e-10, 2.08767569878681e-09, 2.505210838544172e-08, 2.755731922398589e-07,
              2.7557319223985893e-06, 2.48015873015873e-05, 0.0001984126984126984, 0.001388888888888889,
              0.008333333333333333, 0.041666666666666664, 0.16666666666666666, 0.5, 1.0, 1.0 };
    __m512d p = _mm512_set1_pd(kInverseFactorials[0]);
    for (int k = 1; k < 14; ++k)
        p = Fma(p, r, _mm512_set1_pd(kInverseFactorials[k]));
    // Beyond the double range n saturates the scale: 0 below, infinity above.
    const __m512d limited = _mm512_min_pd(_mm512_max_pd(n, _mm512_set1_pd(-2100.0)), _mm512_set1_pd(2100.0));
    __m512d y = _mm512_scalef_pd(p, limited);
    // NaN stays NaN (min and max would have replaced it); exp(-inf) = 0, exp(inf) = inf.
    y = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(x, x, _CMP_UNORD_Q), y, x);
    const __m512d infinity = _mm512_set1_pd(HUGE_VAL);
    y = _mm512_mask_blend_pd(_mm512_cmp_pd_mask(x, infinity, _CMP_EQ_OQ), y, infinity);
    y = _mm512_mask_blend_pd(
        _mm512_cmp_pd_mask(x, _mm512_set1_pd(-HUGE_VAL), _CMP_EQ_OQ), y, _mm512_setzero_pd());
    return y;
}

} // namespace

void ExpAvx512(const double* x, double* y, int64_t n)
{
    for (int64_t i = 0; i < n; i += 8) {
        const __mmask8 lanes = n - i >= 8 ? __mmask8(0xff) : static_cast<__mmask8>((1u << (n - i)) - 1);
        _mm512_mask_storeu_pd(y + i, lanes, Exp8(_mm512_maskz_loadu_pd(lanes, x + i)));
    }
}

void SinCosAvx512(const double* x, double* s, double* c, int64_t n)
{
    const __m512d limit = _mm512_set1_pd(kLimit);
    for (int64_t i = 0; i < n; i += 8) {
        const __mmask8 lanes = n - i >= 8 ? __mmask8(0xff) : static_cast<__mmask8>((1u << (n - i)) - 1);
        const __m512d v = _mm512_maskz_loadu_pd(lanes, x + i);
        __m512d sine, cosine;
        SinCos8(v, sine, cosine);
        _mm512_mask_storeu_pd(s + i, lanes, sine);
        _mm512_mask_storeu_pd(c + i, lanes, cosine);
        // Large or non-finite phases: the library functions.
        const __mmask8 reduced = _mm512_cmp_pd_mask(_mm512_abs_pd(v), limit, _CMP_LT_OQ);
        if ((reduced & lanes) != lanes) {
            for (int64_t k = i; k < i + 8 && k < n; ++k) {
                if (!(std::fabs(x[k]) < kLimit)) {
                    s[k] = std::sin(x[k]);
                    c[k] = std::cos(x[k]);
                }
            }
        }
    }
}

} // namespace ZynCore
