// Built with AVX-512 and without fast-math, so the compensated steps stay as
// written. The steps and constants are those of ZynLevelMapVectorMathConstants.h.
#include "prediction/core/ZynLevelMapVectorMath.h"
#include "prediction/core/ZynLevelMapVectorMathConstants.h"

#include <immintrin.h>

#include <cmath>

namespace ZynCore {

namespace {

using namespace VectorMath;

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
    __m512d ps = _mm512_set1_pd(kSinCoefficients[0]);
    for (int i = 1; i < 6; ++i)
        ps = Fma(ps, z, _mm512_set1_pd(kSinCoefficients[i]));
    const __m512d s = Fma(_mm512_mul_pd(r, z), ps, r);

    // cos r = w + (((1 - w) - z/2) + z^2 (C1 + z (C2 + ... + z C6))), w = 1 - z/2
    __m512d pc = _mm512_set1_pd(kCosCoefficients[0]);
    for (int i = 1; i < 6; ++i)
        pc = Fma(pc, z, _mm512_set1_pd(kCosCoefficients[i]));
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
        _mm512_mul_pd(x, _mm512_set1_pd(kLog2E)), _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    __m512d r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kLn2High), x);
    r = _mm512_fnmadd_pd(n, _mm512_set1_pd(kLn2Low), r);
    __m512d p = _mm512_set1_pd(kInverseFactorials[0]);
    for (int k = 1; k < kExpTerms; ++k)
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
    const __m512d limit = _mm512_set1_pd(kReductionLimit);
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
                if (!(std::fabs(x[k]) < kReductionLimit)) {
                    s[k] = std::sin(x[k]);
                    c[k] = std::cos(x[k]);
                }
            }
        }
    }
}

} // namespace ZynCore
