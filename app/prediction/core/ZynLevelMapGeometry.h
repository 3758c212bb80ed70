// Geometry of one level-map point against every slot of a pass: distance,
// delay in quarter turns per hertz, distance ratio and directivity direction per slot, over
// slot arrays laid out for vector loops. Built in SSE2, AVX2 and AVX-512
// variants without fast-math; every value is the one the scalar formulas give
// (no contraction into fused multiply-adds), and a direction near a cell
// boundary comes from LevelMapDirection.
#pragma once

#include <cstdint>
#include <vector>

namespace ZynCore {

// Slot values, one entry per slot, in the order of the pass.
struct ZynLevelMapSlotTable
{
    int32_t count = 0;
    std::vector<double> x, y, z; // positions
    std::vector<double> axes[9]; // row i, column j at 3 i + j
    std::vector<double> referenceDistance; // d_ref
    std::vector<double> extraDelay; // r
    std::vector<double> dataDelay; // tau

    void Resize(int32_t slots);
};

// Per-slot results for one point; each array holds at least `count` values.
struct ZynLevelMapPointGeometry
{
    double* dist; // sqrt(dy^2 + dx^2 + dz^2)
    double* ratio; // d_ref / dist
    double* quarterTurns; // -4 ((dist - d_ref) / c + r + tau): the phase in quarter turns per hertz
    int32_t* direction; // LevelMapDirection of the offset in the slot's frame
    double* scratch; // 3 count values
};

using ZynPointGeometryKernel = void (*)(const ZynLevelMapSlotTable& slots, double px, double py, double pz,
    double c, ZynLevelMapPointGeometry& out);

// Directions of n offsets, equal to LevelMapDirection of each.
using ZynDirectionBatch = void (*)(
    const double* u, const double* v, const double* w, const double* dist, int32_t n, int32_t* direction);

struct ZynLevelMapGeometryKernels
{
    ZynPointGeometryKernel point;
    ZynDirectionBatch directions;
};

// The variant of the active kernel variant (ZynKernelVariant.h).
ZynLevelMapGeometryKernels SelectGeometryKernels();
// Every variant the processor runs, for comparing them.
std::vector<ZynLevelMapGeometryKernels> AvailableGeometryKernels();

void PointGeometrySse2(
    const ZynLevelMapSlotTable&, double, double, double, double, ZynLevelMapPointGeometry&);
void PointGeometryAvx2(
    const ZynLevelMapSlotTable&, double, double, double, double, ZynLevelMapPointGeometry&);
void PointGeometryAvx512(
    const ZynLevelMapSlotTable&, double, double, double, double, ZynLevelMapPointGeometry&);
void DirectionsSse2(const double*, const double*, const double*, const double*, int32_t, int32_t*);
void DirectionsAvx2(const double*, const double*, const double*, const double*, int32_t, int32_t*);
void DirectionsAvx512(const double*, const double*, const double*, const double*, int32_t, int32_t*);

} // namespace ZynCore
