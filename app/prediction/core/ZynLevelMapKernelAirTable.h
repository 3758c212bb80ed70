// Distance rows of the air attenuation for the AVX2 chunk kernel: row m holds
// e^(airExponent_k m step) for every band frequency k, with a step (a power of
// two) short enough that e^(airExponent_k (dist - m step)) for the nearest row
// m is a short polynomial (ZynLevelMapKernel.h, kAirTableReach).
#pragma once

#include <cstdint>
#include <vector>

namespace ZynCore {

struct ZynLevelMapAirTable
{
    std::vector<double> rows; // row m at b m
    double step = 0.0;
    int32_t count = 0; // 0: no table, every value takes the full exponential
};

// Rows from distance 0 to at least `farthest` metres (the largest distance of
// the pass; negative when unknown), at most kMaxLevelMapAirRows; none for
// exponents no power of two serves or that are not finite.
constexpr int32_t kMaxLevelMapAirRows = 4096;
ZynLevelMapAirTable BuildLevelMapAirTable(const double* airExponent, int32_t b, double farthest);

} // namespace ZynCore
