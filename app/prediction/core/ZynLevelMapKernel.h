// Chunk kernel of the level-map accumulation: adds the contributions of all
// sources of a chunk at one point to the b band accumulators. The phase
// factors of all sources go through one flat array, so that the vector sin,
// cos and exp calls are full ones (SSE2, AVX-512); the AVX2 variant computes
// them in registers band vector by band vector. The variant that runs is the
// active one of ZynKernelVariant.h.
#pragma once

#include "prediction/core/ZynKernelVariant.h"

#include <cstdint>

namespace ZynCore {

// Values are processed in blocks of 8 and a last block of 4.
constexpr int32_t kPhaseKernelBlock = 4;

inline int64_t PaddedPhaseCount(int64_t n)
{
    return (n + kPhaseKernelBlock - 1) / kPhaseKernelBlock * kPhaseKernelBlock;
}

struct ZynChunkKernelArgs
{
    int32_t b;
    int32_t active; // slots l = 0 .. active - 1
    const double* frequencies; // f_k
    const double* airExponent; // ln(10) alpha_k / -20 per metre; null when air attenuation is off
    const double* phaseFactor; // per slot: -2 pi t
    const double* distance; // per slot
    const double* distanceRatio; // per slot: d_ref / dist
    const double* gain; // per slot
    const double* bandRe; // Hb of slot l at b l
    const double* bandIm;
    const double* const* directivity; // per slot: D(direction, k), b real then b imaginary parts
    double* scratch; // 5 PaddedPhaseCount(active b) doubles, finite
    // Polar form of Hb (the AVX2 kernel needs them): |Hb| and arg Hb of slot
    // l at b l.
    const double* bandMagnitude;
    const double* bandPhase;
    // Air attenuation by distance (used by the AVX2 kernel; null when not
    // built): row m, b values at b m, holds e^(airExponent_k m airStep) for
    // m < airRows, with airStep a power of two such that
    // |airExponent_k| airStep / 2 <= kAirTableReach for every k.
    const double* airTable;
    double airStep;
    int32_t airRows;
};

// Largest |airExponent_k (dist - m airStep)| the air table leaves to a polynomial.
constexpr double kAirTableReach = 1.0 / 32.0;

// acc_k += sum over slots of (Hb_k D_k) g e^(j phaseFactor f_k) ratio [e^(airExponent_k dist)].
using ZynChunkKernel = void (*)(const ZynChunkKernelArgs& args, double* accRe, double* accIm);

// The kernel of the active variant.
ZynChunkKernel SelectChunkKernel();
ZynChunkKernel ChunkKernelOf(ZynKernelVariant variant);

void ChunkKernelSse2(const ZynChunkKernelArgs& args, double* accRe, double* accIm);
void ChunkKernelAvx2(const ZynChunkKernelArgs& args, double* accRe, double* accIm);
void ChunkKernelAvx512(const ZynChunkKernelArgs& args, double* accRe, double* accIm);

} // namespace ZynCore
