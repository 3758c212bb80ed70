// Distance rows of the air attenuation for the level-map kernels: e^(a_k dist)
// is a coarse row (multiples of the coarse step) times a fine row (multiples
// of the fine step, up to one coarse step) times e^(a_k r), |r| at most half a
// fine step, which a polynomial of degree 3 gives to 2.4e-15. Both
// steps are powers of two, so splitting a distance is exact; each row holds
// PaddedBandSize(b) values (zeros beyond b). The row values depend only on the
// exponents, never on how far the rows reach.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZynCore {

struct ZynLevelMapAirTable
{
    std::vector<double> coarse; // row m at stride m: e^(a_k m coarseStep)
    std::vector<double> fine; // row m at stride m: e^(a_k m fineStep), m = 0 .. fineCount - 1
    int32_t stride = 0;
    double coarseStep = 0.0;
    double fineStep = 0.0;
    double inverseCoarseStep = 0.0; // exact: the steps are powers of two
    double inverseFineStep = 0.0;
    int32_t coarseCount = 0; // 0: no table, every value takes the library exponential
    int32_t fineCount = 0; // coarseStep / fineStep + 1
    // When the table is small: row m1 fineCount + m2 is coarse row m1 times
    // fine row m2, each value rounded once as the product in the kernel is.
    std::vector<double> product;
};

// Largest |a_k r| the table leaves to the polynomial.
constexpr double kAirTableReach = 1.0 / 2048.0;
// Fine rows per coarse step.
constexpr int32_t kAirFineRows = 64;
constexpr int32_t kMaxLevelMapAirRows = 4096;
// Most rows of the products of coarse and fine rows: those of 64 coarse rows.
constexpr int32_t kMaxLevelMapAirProductRows = 64 * (kAirFineRows + 1);

// Coarse rows from distance 0 to at least `farthest` metres (the largest
// distance of the pass; negative when unknown), at most kMaxLevelMapAirRows;
// none for exponents no power of two serves or that are not finite.
ZynLevelMapAirTable BuildLevelMapAirTable(const double* airExponent, int32_t b, double farthest);

// The rows of `dist` and the remainder r, and with `product` their product
// row (null when the table has none); false where the rows do not reach (or
// dist is negative or not finite). Internal linkage: each kernel's
// translation unit inlines its own copy, built for its instruction set.
static inline bool LocateAirRows(const ZynLevelMapAirTable& table, double dist, const double*& coarse,
    const double*& fine, double& remainder, const double** product = nullptr)
{
    if (table.coarseCount <= 0 || !(dist >= 0.0) || !(dist < table.coarseStep * (table.coarseCount - 1)))
        return false;
    // Exact: the steps are powers of two and dist / coarseStep < 2^12.
    const double m1 = std::floor(dist * table.inverseCoarseStep);
    const double within = dist - m1 * table.coarseStep;
    const double m2 = std::nearbyint(within * table.inverseFineStep);
    remainder = within - m2 * table.fineStep;
    coarse = table.coarse.data() + static_cast<std::size_t>(table.stride) * static_cast<std::size_t>(m1);
    fine = table.fine.data() + static_cast<std::size_t>(table.stride) * static_cast<std::size_t>(m2);
    if (product)
        *product = table.product.empty() ? nullptr
                                         : table.product.data()
                + static_cast<std::size_t>(table.stride)
                    * (static_cast<std::size_t>(m1) * static_cast<std::size_t>(table.fineCount)
                        + static_cast<std::size_t>(m2));
    return true;
}

} // namespace ZynCore
