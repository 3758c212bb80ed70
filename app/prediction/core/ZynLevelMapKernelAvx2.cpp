// AVX2 + FMA chunk kernel. First the phases of all slots, each band
// response's phase added, go through one flat pass of sine and cosine (the
// shared reduction of ZynLevelMapVectorMathAvx2.h, two vectors per step);
// then the band runs in vectors of four (the last one masked), each adding the
// slots in order into two sum registers: the sine and cosine times the band
// response's magnitude, the distance ratio and gain and the air attenuation,
// times the directivity values. The attenuation e^(a_k dist) is the call's
// distance row times a short polynomial of the remainder, or the full vector
// exponential where the rows do not reach. A slot whose phases the vector
// reduction does not cover (huge or non-finite) is formed first with the
// library functions. Built without fast-math; the complex products use fused
// multiply-adds.
#include "prediction/core/ZynLevelMapKernel.h"
#include "prediction/core/ZynLevelMapVectorMathAvx2.h"

#include <cmath>

namespace ZynCore {

namespace {

using namespace VectorMathAvx2;

// e^x for |x| <= kAirTableReach: Taylor polynomial of degree 7 (remainder
// below 3e-17 relative), by Estrin's scheme for a short dependency chain.
inline __m256d SmallExp4(__m256d x)
{
    using VectorMath::kInverseFactorials; // 1/13! .. 1/0!
    auto c = [](int n) { return _mm256_set1_pd(kInverseFactorials[VectorMath::kExpTerms - 1 - n]); };
    const __m256d x2 = _mm256_mul_pd(x, x);
    const __m256d x4 = _mm256_mul_pd(x2, x2);
    const __m256d p01 = _mm256_add_pd(c(0), x);
    const __m256d p23 = _mm256_fmadd_pd(c(3), x, c(2));
    const __m256d p45 = _mm256_fmadd_pd(c(5), x, c(4));
    const __m256d p67 = _mm256_fmadd_pd(c(7), x, c(6));
    const __m256d low = _mm256_fmadd_pd(p23, x2, p01);
    const __m256d high = _mm256_fmadd_pd(p67, x2, p45);
    return _mm256_fmadd_pd(high, x4, low);
}

// How one slot's propagation factors are formed.
struct SlotPlan
{
    double phaseFactor;
    double scale; // d_ref / dist x g
    double dist;
    double remainder; // dist - m airStep
    const double* airRow; // row m of the air table; null: the full exponential
    bool formed; // factors already in Formed::re, Formed::im
};

// Per slot l, b values at b l: the sine and cosine of the phases, and the
// factors of slots formed with the library.
struct Formed
{
    double* sine;
    double* cosine;
    double* re;
    double* im;
};

// s, c of the n (a multiple of 4) phases in p, two vectors per step.
void SinCosFlat(const double* __restrict p, double* __restrict s, double* __restrict c, int64_t n)
{
    auto one = [&](int64_t at) {
        __m256d sine, cosine;
        SinCos4Short(_mm256_loadu_pd(p + at), sine, cosine);
        _mm256_storeu_pd(s + at, sine);
        _mm256_storeu_pd(c + at, cosine);
    };
    int64_t i = 0;
    for (; i + 8 <= n; i += 8) {
        one(i);
        one(i + 4);
    }
    if (i < n)
        one(i);
}

template <bool kMasked> inline __m256d Load(const double* p, __m256i mask)
{
    if constexpr (kMasked)
        return _mm256_maskload_pd(p, mask);
    else
        return _mm256_loadu_pd(p);
}

// Band values k .. k + 3 (with kMasked, only the lanes of `mask`).
template <bool kMasked, bool kAir>
inline void BandVector(const ZynChunkKernelArgs& a, const SlotPlan* plan, const Formed& formed, int32_t k,
    __m256i mask, double* accRe, double* accIm)
{
    const int32_t b = a.b;
    const __m256d air = kAir ? Load<kMasked>(a.airExponent + k, mask) : _mm256_setzero_pd();
    __m256d sumRe = Load<kMasked>(accRe + k, mask);
    __m256d sumIm = Load<kMasked>(accIm + k, mask);
    for (int32_t l = 0; l < a.active; ++l) {
        const SlotPlan& s = plan[l];
        const int64_t o = int64_t(b) * l + k;
        __m256d fr, fi;
        if (!s.formed) {
            const __m256d sine = Load<kMasked>(formed.sine + o, mask);
            const __m256d cosine = Load<kMasked>(formed.cosine + o, mask);
            __m256d scale = _mm256_mul_pd(_mm256_set1_pd(s.scale), Load<kMasked>(a.bandMagnitude + o, mask));
            if constexpr (kAir) {
                const __m256d attenuation = s.airRow ? _mm256_mul_pd(Load<kMasked>(s.airRow + k, mask),
                                                SmallExp4(_mm256_mul_pd(air, _mm256_set1_pd(s.remainder))))
                                                     : Exp4(_mm256_mul_pd(air, _mm256_set1_pd(s.dist)));
                scale = _mm256_mul_pd(scale, attenuation);
            }
            fr = _mm256_mul_pd(cosine, scale);
            fi = _mm256_mul_pd(sine, scale);
        } else {
            fr = Load<kMasked>(formed.re + o, mask);
            fi = Load<kMasked>(formed.im + o, mask);
        }
        const __m256d dr = Load<kMasked>(a.directivity[l] + k, mask);
        const __m256d di = Load<kMasked>(a.directivity[l] + b + k, mask);
        sumRe = _mm256_fnmadd_pd(fi, di, _mm256_fmadd_pd(fr, dr, sumRe));
        sumIm = _mm256_fmadd_pd(fi, dr, _mm256_fmadd_pd(fr, di, sumIm));
    }
    if constexpr (kMasked) {
        _mm256_maskstore_pd(accRe + k, mask, sumRe);
        _mm256_maskstore_pd(accIm + k, mask, sumIm);
    } else {
        _mm256_storeu_pd(accRe + k, sumRe);
        _mm256_storeu_pd(accIm + k, sumIm);
    }
}

template <bool kAir>
void Band(
    const ZynChunkKernelArgs& a, const SlotPlan* plan, const Formed& formed, double* accRe, double* accIm)
{
    const int32_t whole = a.b / 4 * 4;
    for (int32_t k = 0; k < whole; k += 4)
        BandVector<false, kAir>(a, plan, formed, k, __m256i {}, accRe, accIm);
    if (whole < a.b) {
        const int32_t left = a.b - whole;
        const __m256i mask = _mm256_setr_epi64x(-1, left > 1 ? -1 : 0, left > 2 ? -1 : 0, 0);
        BandVector<true, kAir>(a, plan, formed, whole, mask, accRe, accIm);
    }
}

// The factors Hb e^(j phaseFactor f) scale [e^(airExponent dist)] of a slot
// whose phases the vector reduction does not cover.
void FormWithLibrary(const ZynChunkKernelArgs& a, int32_t l, const SlotPlan& s, double* re, double* im)
{
    const double* hr = a.bandRe + int64_t(a.b) * l;
    const double* hi = a.bandIm + int64_t(a.b) * l;
    for (int32_t k = 0; k < a.b; ++k) {
        const double phase = s.phaseFactor * a.frequencies[k];
        const double scale = a.airExponent ? s.scale * std::exp(a.airExponent[k] * s.dist) : s.scale;
        const double er = std::cos(phase) * scale;
        const double ei = std::sin(phase) * scale;
        re[k] = hr[k] * er - hi[k] * ei;
        im[k] = hr[k] * ei + hi[k] * er;
    }
}

constexpr int32_t kMaxSlots = 64;

} // namespace

void ChunkKernelAvx2(const ZynChunkKernelArgs& a, double* accRe, double* accIm)
{
    const int32_t b = a.b;
    double highest = 0.0;
    for (int32_t k = 0; k < b; ++k) {
        // NaN stays: it sends every slot to the library.
        const double f = std::fabs(a.frequencies[k]);
        highest = f > highest || f != f ? f : highest;
    }
    const bool air = a.airExponent != nullptr;
    // Up to kMaxSlots slots at a time, each part's arrays from the start of the scratch.
    const int64_t padded = PaddedPhaseCount(int64_t(std::min(a.active, kMaxSlots)) * b);
    const Formed formed { a.scratch, a.scratch + padded, a.scratch + 2 * padded, a.scratch + 3 * padded };
    double* __restrict phase = a.scratch + 4 * padded;
    for (int32_t first = 0; first < a.active; first += kMaxSlots) {
        ZynChunkKernelArgs part = a;
        part.active = std::min(kMaxSlots, a.active - first);
        part.phaseFactor += first;
        part.distance += first;
        part.distanceRatio += first;
        part.gain += first;
        part.bandRe += int64_t(b) * first;
        part.bandIm += int64_t(b) * first;
        part.bandMagnitude += int64_t(b) * first;
        part.bandPhase += int64_t(b) * first;
        part.directivity += first;
        SlotPlan plan[kMaxSlots];
        for (int32_t l = 0; l < part.active; ++l) {
            SlotPlan& s = plan[l];
            s.phaseFactor = part.phaseFactor[l];
            s.scale = part.distanceRatio[l] * part.gain[l];
            s.dist = part.distance[l];
            s.remainder = 0.0;
            s.airRow = nullptr;
            // arg Hb adds at most pi.
            s.formed = !(std::fabs(s.phaseFactor) * highest < VectorMath::kReductionLimit - 4.0);
            if (air && a.airTable && s.dist >= 0.0 && s.dist < a.airStep * (a.airRows - 1)) {
                const double m = std::nearbyint(s.dist / a.airStep);
                s.remainder = s.dist - m * a.airStep;
                s.airRow = a.airTable + int64_t(b) * static_cast<int64_t>(m);
            }
            double* __restrict p = phase + int64_t(b) * l;
            if (s.formed) {
                FormWithLibrary(part, l, s, formed.re + int64_t(b) * l, formed.im + int64_t(b) * l);
                for (int32_t k = 0; k < b; ++k)
                    p[k] = 0.0;
            } else {
                const double* __restrict psi = part.bandPhase + int64_t(b) * l;
                for (int32_t k = 0; k < b; ++k)
                    p[k] = std::fma(s.phaseFactor, a.frequencies[k], psi[k]);
            }
        }
        const int64_t n = int64_t(part.active) * b;
        for (int64_t i = n; i < PaddedPhaseCount(n); ++i)
            phase[i] = 0.0;
        SinCosFlat(phase, formed.sine, formed.cosine, PaddedPhaseCount(n));
        if (air)
            Band<true>(part, plan, formed, accRe, accIm);
        else
            Band<false>(part, plan, formed, accRe, accIm);
    }
}

} // namespace ZynCore
