#include "prediction/core/ZynLevelMapKernelAirTable.h"

#include "prediction/core/ZynLevelMapKernel.h"

#include <algorithm>
#include <cmath>

namespace ZynCore {

ZynLevelMapAirTable BuildLevelMapAirTable(const double* airExponent, int32_t b, double farthest)
{
    ZynLevelMapAirTable table;
    double steepest = 0.0;
    for (int32_t k = 0; k < b; ++k) {
        const double a = std::fabs(airExponent[k]);
        if (!std::isfinite(a))
            return table;
        steepest = std::max(steepest, a);
    }
    if (b <= 0 || !(farthest >= 0.0))
        return table;
    // The largest power of two up to 2^20 m with steepest x step / 2 <= kAirTableReach.
    int exponent = 20;
    if (steepest > 0.0)
        exponent = static_cast<int>(
            std::max(-40.0, std::min(20.0, std::floor(std::log2(2.0 * kAirTableReach / steepest)))));
    while (exponent > -40 && steepest * std::ldexp(1.0, exponent) / 2 > kAirTableReach)
        --exponent;
    if (steepest * std::ldexp(1.0, exponent) / 2 > kAirTableReach)
        return table;
    table.step = std::ldexp(1.0, exponent);
    // Two rows beyond the farthest, so that its nearest row always exists.
    table.count = static_cast<int32_t>(
        std::min<double>(std::floor(farthest / table.step) + 3.0, kMaxLevelMapAirRows));
    const std::size_t width = static_cast<std::size_t>(b);
    table.rows.resize(width * static_cast<std::size_t>(table.count));
    for (int32_t m = 0; m < table.count; ++m) {
        const double dist = m * table.step;
        for (std::size_t k = 0; k < width; ++k)
            table.rows[width * static_cast<std::size_t>(m) + k] = std::exp(airExponent[k] * dist);
    }
    return table;
}

} // namespace ZynCore
