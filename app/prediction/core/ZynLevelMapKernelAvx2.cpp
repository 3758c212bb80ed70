// AVX2 + FMA chunk kernel. The phases and attenuation exponents of all slots go
// into one flat array each, whose sine, cosine and exponential come from the
// vector math of ZynLevelMapVectorMathAvx2.h in a loop of independent
// iterations (so that the long polynomial chains of neighbouring values
// overlap); then the band runs in vectors of four, the last one masked, each
// adding the slots in order into its sums. Built without fast-math, so the
// vector math keeps its compensated steps; the complex products use fused
// multiply-adds.
#include "prediction/core/ZynLevelMapKernel.h"
#include "prediction/core/ZynLevelMapVectorMathAvx2.h"

#include <cmath>

namespace ZynCore {

namespace {

using namespace VectorMathAvx2;

// s, c of the n (a multiple of 4) phases in p, two vectors per step.
void SinCosFlat(const double* __restrict p, double* __restrict s, double* __restrict c, int64_t n)
{
    int64_t i = 0;
    auto one = [&](int64_t at) {
        const __m256d x = _mm256_loadu_pd(p + at);
        __m256d sine, cosine;
        SinCos4(x, sine, cosine);
        _mm256_storeu_pd(s + at, sine);
        _mm256_storeu_pd(c + at, cosine);
        if (UnreducedLanes(x)) {
            for (int64_t k = at; k < at + 4; ++k) {
                if (!(std::fabs(p[k]) < VectorMath::kReductionLimit)) {
                    s[k] = std::sin(p[k]);
                    c[k] = std::cos(p[k]);
                }
            }
        }
    };
    for (; i + 8 <= n; i += 8) {
        one(i);
        one(i + 4);
    }
    if (i < n)
        one(i);
}

void ExpFlat(const double* __restrict x, double* __restrict y, int64_t n)
{
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256d a = Exp4(_mm256_loadu_pd(x + i));
        const __m256d b = Exp4(_mm256_loadu_pd(x + i + 4));
        _mm256_storeu_pd(y + i, a);
        _mm256_storeu_pd(y + i + 4, b);
    }
    if (i < n)
        _mm256_storeu_pd(y + i, Exp4(_mm256_loadu_pd(x + i)));
}

struct Flat
{
    const double* cosine;
    const double* sine;
    const double* attenuation; // null without air attenuation
};

// Band values k .. k + 3 (with kMasked, only the lanes of `mask`).
template <bool kMasked, bool kAir>
inline void BandVector(
    const ZynChunkKernelArgs& a, const Flat& flat, int32_t k, __m256i mask, double* accRe, double* accIm)
{
    auto load = [mask](const double* p) {
        if constexpr (kMasked)
            return _mm256_maskload_pd(p, mask);
        else
            return _mm256_loadu_pd(p);
    };
    const int32_t b = a.b;
    __m256d sumRe = load(accRe + k);
    __m256d sumIm = load(accIm + k);
    for (int32_t l = 0; l < a.active; ++l) {
        const int64_t o = int64_t(b) * l + k;
        // The gain joins the distance ratio, once per slot.
        __m256d scale = _mm256_set1_pd(a.distanceRatio[l] * a.gain[l]);
        if constexpr (kAir)
            scale = _mm256_mul_pd(scale, load(flat.attenuation + o));
        const __m256d fr = _mm256_mul_pd(load(flat.cosine + o), scale);
        const __m256d fi = _mm256_mul_pd(load(flat.sine + o), scale);
        const __m256d hr = load(a.bandRe + o);
        const __m256d hi = load(a.bandIm + o);
        const __m256d dr = load(a.directivity[l] + k);
        const __m256d di = load(a.directivity[l] + b + k);
        const __m256d qr = _mm256_fmsub_pd(hr, dr, _mm256_mul_pd(hi, di));
        const __m256d qi = _mm256_fmadd_pd(hr, di, _mm256_mul_pd(hi, dr));
        sumRe = _mm256_fnmadd_pd(qi, fi, _mm256_fmadd_pd(qr, fr, sumRe));
        sumIm = _mm256_fmadd_pd(qi, fr, _mm256_fmadd_pd(qr, fi, sumIm));
    }
    if constexpr (kMasked) {
        _mm256_maskstore_pd(accRe + k, mask, sumRe);
        _mm256_maskstore_pd(accIm + k, mask, sumIm);
    } else {
        _mm256_storeu_pd(accRe + k, sumRe);
        _mm256_storeu_pd(accIm + k, sumIm);
    }
}

template <bool kAir> void Band(const ZynChunkKernelArgs& a, const Flat& flat, double* accRe, double* accIm)
{
    const int32_t whole = a.b / 4 * 4;
    for (int32_t k = 0; k < whole; k += 4)
        BandVector<false, kAir>(a, flat, k, __m256i {}, accRe, accIm);
    if (whole < a.b) {
        const int32_t left = a.b - whole;
        const __m256i mask = _mm256_setr_epi64x(-1, left > 1 ? -1 : 0, left > 2 ? -1 : 0, 0);
        BandVector<true, kAir>(a, flat, whole, mask, accRe, accIm);
    }
}

} // namespace

void ChunkKernelAvx2(const ZynChunkKernelArgs& a, double* accRe, double* accIm)
{
    const int32_t b = a.b;
    const int64_t n = int64_t(a.active) * b;
    const int64_t padded = PaddedPhaseCount(n);
    double* __restrict phase = a.scratch;
    double* __restrict exponent = phase + padded;
    double* __restrict cosine = exponent + padded;
    double* __restrict sine = cosine + padded;
    double* __restrict attenuation = sine + padded;
    const double* __restrict f = a.frequencies;
    const double* __restrict air = a.airExponent;
    for (int32_t l = 0; l < a.active; ++l) {
        const double phaseFactor = a.phaseFactor[l];
        double* __restrict p = phase + int64_t(b) * l;
        for (int32_t k = 0; k < b; ++k)
            p[k] = phaseFactor * f[k];
        if (air) {
            const double dist = a.distance[l];
            double* __restrict e = exponent + int64_t(b) * l;
            for (int32_t k = 0; k < b; ++k)
                e[k] = air[k] * dist;
        }
    }
    for (int64_t i = n; i < padded; ++i)
        phase[i] = exponent[i] = 0.0;
    SinCosFlat(phase, sine, cosine, padded);
    const Flat flat { cosine, sine, air ? attenuation : nullptr };
    if (air) {
        ExpFlat(exponent, attenuation, padded);
        Band<true>(a, flat, accRe, accIm);
    } else {
        Band<false>(a, flat, accRe, accIm);
    }
}

} // namespace ZynCore
