// Built with AVX-512 and without fast-math, so the compensated steps stay as
// written. Reduction by pi/2 in three parts with fused multiply-adds, then the
// sine and cosine polynomials of the classic fdlibm kernels on |r| <= pi/4.
#include "prediction/core/ZynLevelMapSinCos.h"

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

} // namespace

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
