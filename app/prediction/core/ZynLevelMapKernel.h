// Kernel of the level-map accumulation: adds the contributions of all slots
// at one point to the b band sums. Slot l contributes at band frequency k
//
//   |Hb_k| g |D_k| (d_ref / dist) e^(a_k dist) e^(j pi/2 (T f_k + psi_k + theta_k))
//
// with T = -4 t (t the slot's delay at the point), so that T f_k, psi_k =
// arg Hb_k and theta_k = arg D_k are all in quarter turns: the reduction of
// the phase to a quadrant is exact. The slots come in chunks; each chunk's
// sums are formed from zero, slot by slot in order, and then added to the
// point's sums, so one call over all chunks gives the very values of one call
// per chunk. The variant that runs is the active one of ZynKernelVariant.h.
#pragma once

#include "prediction/core/ZynKernelVariant.h"

#include <cstdint>

namespace ZynCore {

struct ZynLevelMapAirTable;

// Per-frequency arrays of a pass hold whole vectors of the widest variant:
// b values and zeros up to a multiple of this.
constexpr int32_t kKernelLanes = 8;

inline int32_t PaddedBandSize(int32_t b)
{
    return (b + kKernelLanes - 1) / kKernelLanes * kKernelLanes;
}

// The kernel reads a directivity row in whole vectors, its last one up to
// kKernelLanes - 1 values past the row's 2b (lanes whose terms fall beyond b
// and are never used): a block of rows ends with this many readable values.
constexpr int32_t kKernelRowSlack = kKernelLanes;

// The values of a pass, the same for every point. Per-slot arrays hold slot
// l at stride l.
struct ZynLevelMapKernelPass
{
    int32_t b = 0;
    int32_t stride = 0; // PaddedBandSize(b)
    const double* frequencies = nullptr; // f_k
    const double* airExponent = nullptr; // a_k = ln(10) alpha_k / -20 per metre; null: no air attenuation
    const ZynLevelMapAirTable* air = nullptr; // rows of e^(a_k dist); null or empty: the library exponential
    const double* bandMagnitude = nullptr; // |Hb_k| g per slot
    const double* bandPhase = nullptr; // arg Hb_k in quarter turns per slot
    const int32_t* chunkEnd = nullptr; // chunk c holds the slots up to chunkEnd[c] (exclusive)
    int32_t chunkCount = 0;
    double highestFrequency = 0.0; // largest |f_k|; NaN when any f_k is NaN
};

// How the kernel forms one slot's terms at a point (its working entry).
struct ZynKernelSlot
{
    double quarterTurns;
    double ratio;
    double remainder; // dist less its coarse and fine rows' distance
    const double* directivity;
    const double* coarse; // air rows; the remainder is 0 where they do not reach
    const double* fine; // null: the coarse row is the product of both (or the exact row)
    bool formed; // the terms are formed with the library (huge or non-finite phases)
};

// The geometry of one point against every slot of the pass.
struct ZynLevelMapKernelPoint
{
    const double* quarterTurns = nullptr; // T per slot
    const double* distance = nullptr;
    const double* distanceRatio = nullptr; // d_ref / dist, finite
    // Per slot its directivity row: b magnitudes |D_k|, then b phases theta_k,
    // followed by readable memory (kKernelRowSlack).
    const double* const* directivity = nullptr;
    // The next point's rows per slot (null: none), fetched into the cache
    // while this point's terms are formed.
    const double* const* upcoming = nullptr;
    ZynKernelSlot* slots = nullptr; // one per slot
    double* scratch = nullptr; // KernelScratchSize doubles
};

// Doubles of scratch a point needs for `slots` slots.
inline int64_t KernelScratchSize(int32_t slots, int32_t b)
{
    return int64_t(3) * slots * PaddedBandSize(b) + 2 * PaddedBandSize(b);
}

// acc_k += the sum of every chunk, chunk after chunk; accRe and accIm hold b values.
using ZynChunkKernel = void (*)(
    const ZynLevelMapKernelPass& pass, const ZynLevelMapKernelPoint& point, double* accRe, double* accIm);

// The kernel of the active variant.
ZynChunkKernel SelectChunkKernel();
ZynChunkKernel ChunkKernelOf(ZynKernelVariant variant);

void ChunkKernelSse2(const ZynLevelMapKernelPass&, const ZynLevelMapKernelPoint&, double*, double*);
void ChunkKernelAvx2(const ZynLevelMapKernelPass&, const ZynLevelMapKernelPoint&, double*, double*);
void ChunkKernelAvx512(const ZynLevelMapKernelPass&, const ZynLevelMapKernelPoint&, double*, double*);

// sin(pi/2 q) and cos(pi/2 q) as the kernel of each variant computes them,
// for |q| < 2^46 (the kernels hand larger and non-finite phases to the
// library), n values; for tests.
void QuarterTurnSinCosSse2(const double* q, double* s, double* c, int64_t n);
void QuarterTurnSinCosAvx2(const double* q, double* s, double* c, int64_t n);
void QuarterTurnSinCosAvx512(const double* q, double* s, double* c, int64_t n);

// Slots whose |T| times the highest frequency reaches this go to the library.
constexpr double kKernelPhaseLimit = 70368744177664.0; // 2^46

} // namespace ZynCore
