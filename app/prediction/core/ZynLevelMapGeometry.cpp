/*
 * Sizes the per-slot input arrays and pairs each instruction set's point kernel with its direction
 * batch. One function returns the pair for the active variant, the other lists the pairs the
 * processor supports.
 */
#include "prediction/core/ZynLevelMapGeometry.h"

#include "prediction/core/ZynKernelVariant.h"

namespace ZynCore {

void ZynLevelMapSlotTable::Resize(int32_t slots)
{
    count = slots;
    const std::size_t n = static_cast<std::size_t>(slots);
    // assign also overwrites existing entries, so nothing from an earlier use survives a resize.
    for (std::vector<double>* values : { &x, &y, &z, &referenceDistance, &extraDelay, &dataDelay })
        values->assign(n, 0.0);
    for (std::vector<double>& values : axes)
        values.assign(n, 0.0);
}

std::vector<ZynLevelMapGeometryKernels> AvailableGeometryKernels()
{
    __builtin_cpu_init();
    std::vector<ZynLevelMapGeometryKernels> kernels { { &PointGeometrySse2, &DirectionsSse2 } };
    // Both features are required, since the processor reports FMA separately from AVX2.
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        kernels.push_back({ &PointGeometryAvx2, &DirectionsAvx2 });
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq"))
        kernels.push_back({ &PointGeometryAvx512, &DirectionsAvx512 });
    return kernels;
}

ZynLevelMapGeometryKernels SelectGeometryKernels()
{
    switch (ActiveKernelVariant()) {
    case ZynKernelVariant::Avx512:
        return { &PointGeometryAvx512, &DirectionsAvx512 };
    case ZynKernelVariant::Avx2:
        return { &PointGeometryAvx2, &DirectionsAvx2 };
    case ZynKernelVariant::Sse2:
        break;
    }
    // Sse2 leaves the switch to arrive here, as would any unlisted value.
    return { &PointGeometrySse2, &DirectionsSse2 };
}

} // namespace ZynCore
