/*
 * Tabulates the air attenuation exponentials so that a kernel can replace most library calls by
 * row products. The steepest exponent fixes the fine step, the coarse step follows from it, and
 * the farthest distance sets only the number of coarse rows. Unsuitable input returns the table
 * with coarseCount 0, which LocateAirRows answers with false.
 */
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
    // The negated comparison rejects a NaN distance as well as a negative one.
    if (b <= 0 || !(farthest >= 0.0))
        return table;
    // The largest fine step, a power of two up to 2^15 m, with steepest x step / 2 <= kAirTableReach.
    int exponent = 15;
    // For steepest 0.01 per metre the quotient is about 0.0977, its log2 about -3.36, so the
    // exponent is -4 and the step 0.0625 m.
    if (steepest > 0.0)
        exponent = static_cast<int>(
            std::max(-40.0, std::min(15.0, std::floor(std::log2(2.0 * kAirTableReach / steepest)))));
    // Rechecks the bound itself, as a rounded log2 may land one power too high.
    while (exponent > -40 && steepest * std::ldexp(1.0, exponent) / 2 > kAirTableReach)
        --exponent;
    if (steepest * std::ldexp(1.0, exponent) / 2 > kAirTableReach)
        return table;
    table.fineStep = std::ldexp(1.0, exponent);
    table.coarseStep = table.fineStep * kAirFineRows;
    // The extra row serves distances that round up to a whole coarse step: with steps 4 and
    // 0.0625, 3.99 m gives fine row 64 and remainder -0.01.
    table.fineCount = kAirFineRows + 1;
    table.inverseFineStep = 1.0 / table.fineStep;
    table.inverseCoarseStep = 1.0 / table.coarseStep;
    // Two coarse rows beyond the farthest.
    table.coarseCount = static_cast<int32_t>(
        std::min<double>(std::floor(farthest / table.coarseStep) + 3.0, kMaxLevelMapAirRows));
    table.stride = PaddedBandSize(b);
    const std::size_t stride = static_cast<std::size_t>(table.stride);
    auto fill = [&](std::vector<double>& rows, int32_t count, double step) {
        rows.assign(stride * static_cast<std::size_t>(count), 0.0);
        for (int32_t m = 0; m < count; ++m)
            for (int32_t k = 0; k < b; ++k)
                rows[stride * static_cast<std::size_t>(m) + static_cast<std::size_t>(k)]
                    = std::exp(airExponent[k] * (m * step));
    };
    fill(table.coarse, table.coarseCount, table.coarseStep);
    fill(table.fine, table.fineCount, table.fineStep);
    // With a coarse step of 4 m and farthest 100 m there are 28 coarse rows, and 28 * 65 = 1820
    // product rows fit the limit of 4160.
    if (table.coarseCount * table.fineCount <= kMaxLevelMapAirProductRows) {
        table.product.assign(stride * static_cast<std::size_t>(table.coarseCount * table.fineCount), 0.0);
        double* row = table.product.data();
        // Fine rows vary fastest, matching the row index LocateAirRows computes.
        for (int32_t m1 = 0; m1 < table.coarseCount; ++m1)
            for (int32_t m2 = 0; m2 < table.fineCount; ++m2, row += stride)
                for (std::size_t k = 0; k < static_cast<std::size_t>(b); ++k)
                    row[k] = table.coarse[stride * static_cast<std::size_t>(m1) + k]
                        * table.fine[stride * static_cast<std::size_t>(m2) + k];
    }
    return table;
}

} // namespace ZynCore
