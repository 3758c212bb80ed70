// Band kernel of the level-map accumulation: adds one source's contribution at
// one point to the b band accumulators. Built with fast-math in SSE2, AVX2 and
// AVX-512 variants (vector sin, cos and exp); the fastest the processor runs is
// picked at first use.
#pragma once

#include <cstdint>

namespace ZynCore {

// Band entries are processed in blocks of 8 and a last block of 4, so that
// every vector sin, cos and exp call is a full one (no scalar remainder calls).
constexpr int32_t kBandKernelBlock = 4;
constexpr int32_t kBandKernelMaxBand = 64;

inline int32_t PaddedBandSize(int32_t b)
{
    return (b + kBandKernelBlock - 1) / kBandKernelBlock * kBandKernelBlock;
}

struct ZynBandKernelArgs
{
    int32_t b; // at most kBandKernelMaxBand
    // The next two hold PaddedBandSize(b) entries (the padding may hold anything finite).
    const double* frequencies; // f_k
    const double* airExponent; // ln(10) alpha_k / -20 per metre; null when air attenuation is off
    double phaseFactor; // -2 pi t
    double distanceRatio; // d_ref / dist
    double distance;
    double gain;
    const double* bandRe; // Hb
    const double* bandIm;
    const double* directivityRe; // D(direction, k)
    const double* directivityIm;
};

// acc_k += (Hb_k D_k) g e^(j phaseFactor f_k) ratio [e^(airExponent_k dist)].
using ZynBandKernel = void (*)(const ZynBandKernelArgs& args, double* accRe, double* accIm);

ZynBandKernel SelectBandKernel();

void BandKernelSse2(const ZynBandKernelArgs& args, double* accRe, double* accIm);
void BandKernelAvx2(const ZynBandKernelArgs& args, double* accRe, double* accIm);
void BandKernelAvx512(const ZynBandKernelArgs& args, double* accRe, double* accIm);

} // namespace ZynCore
