/*
 * Sorts a vector and finds the distinct rows of a byte matrix, both by stably sorting a list of
 * indices and then gathering the data through it. Stability makes equal items keep their input
 * order, which decides the reported positions. Indices are 0-based inside and become 1-based on
 * output.
 */
#include "prediction/core/ZynCoreSorting.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZynCore {

void SortAscendingWithIndex(ZynNumericArray& x, ZynNumericArray& positions)
{
    const int32_t n = VectorLength(x);
    double* values = ArrayData<double>(x);

    // NaN values are moved out first: a comparator that sees NaN is not a strict
    // weak ordering.
    std::vector<int32_t> order;
    std::vector<int32_t> nanPositions;
    order.reserve(static_cast<std::size_t>(std::max(n, 0)));
    for (int32_t k = 0; k < n; ++k)
        (std::isnan(values[k]) ? nanPositions : order).push_back(k);
    std::stable_sort(
        order.begin(), order.end(), [values](int32_t a, int32_t b) { return values[a] < values[b]; });
    // NaN values go last in their input order: 3, NaN, 1 becomes 1, 3, NaN with positions 3, 1, 2.
    order.insert(order.end(), nanPositions.begin(), nanPositions.end());

    // The gather below needs a copy, since it overwrites values that later positions still refer
    // to.
    const std::vector<double> input(values, values + std::max(n, 0));
    ResizeVector(positions, n, sizeof(int32_t));
    int32_t* out = ArrayData<int32_t>(positions);
    for (int32_t k = 0; k < n; ++k) {
        values[k] = input[static_cast<std::size_t>(order[k])];
        out[k] = order[k] + 1;
    }
}

void UniqueRows(const ZynNumericArray& A, ZynNumericArray& C, ZynNumericArray& ia, ZynNumericArray& ic)
{
    const int32_t rows = VectorLength(A);
    const int32_t columns = A.rank >= 2 ? A.extents[1] : 1;
    const signed char* a = ArrayData<const signed char>(A);

    if (rows <= 0) {
        const int32_t extents[2] = { 0, columns };
        ResizeArray(C, 2, extents, 1);
        ResizeVector(ia, 0, sizeof(int32_t));
        ResizeVector(ic, 0, sizeof(int32_t));
        return;
    }

    // Compares column by column as signed bytes, the first difference deciding. Storage is by
    // columns, hence the stride of rows.
    auto compareRows = [a, rows, columns](int32_t r, int32_t s) {
        for (int32_t c = 0; c < columns; ++c) {
            const signed char x = a[r + rows * c];
            const signed char y = a[s + rows * c];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return 0;
    };

    std::vector<int32_t> order(static_cast<std::size_t>(rows));
    for (int32_t r = 0; r < rows; ++r)
        order[static_cast<std::size_t>(r)] = r;
    std::stable_sort(
        order.begin(), order.end(), [&compareRows](int32_t r, int32_t s) { return compareRows(r, s) < 0; });

    // First row of each run of equal rows; runCount runs in all.
    std::vector<int32_t> firstOfRun;
    std::vector<int32_t> runOfRow(static_cast<std::size_t>(rows));
    for (int32_t k = 0; k < rows; ++k) {
        const int32_t r = order[static_cast<std::size_t>(k)];
        // Equal rows are adjacent after the sort, so comparing with the first row of the current
        // run is enough. Stability makes that row the one with the lowest index.
        if (firstOfRun.empty() || compareRows(firstOfRun.back(), r) != 0)
            firstOfRun.push_back(r);
        // The size after the push is already the 1-based run number. Rows 2, 1, 2 sort as indices
        // 1, 0, 2 and give C = 1, 2, ia = 2, 1 and ic = 2, 1, 2.
        runOfRow[static_cast<std::size_t>(r)] = static_cast<int32_t>(firstOfRun.size());
    }
    const int32_t runs = static_cast<int32_t>(firstOfRun.size());

    const int32_t extents[2] = { runs, columns };
    ResizeArray(C, 2, extents, 1);
    // C has to be a different array from A, because a is still read while C is filled. Its column
    // stride is runs, not rows.
    signed char* c = ArrayData<signed char>(C);
    for (int32_t j = 0; j < runs; ++j) {
        for (int32_t col = 0; col < columns; ++col)
            c[j + runs * col] = a[firstOfRun[static_cast<std::size_t>(j)] + rows * col];
    }
    ResizeVector(ia, runs, sizeof(int32_t));
    int32_t* iaValues = ArrayData<int32_t>(ia);
    for (int32_t j = 0; j < runs; ++j)
        iaValues[j] = firstOfRun[static_cast<std::size_t>(j)] + 1;
    ResizeVector(ic, rows, sizeof(int32_t));
    int32_t* icValues = ArrayData<int32_t>(ic);
    for (int32_t r = 0; r < rows; ++r)
        icValues[r] = runOfRow[static_cast<std::size_t>(r)];
}

} // namespace ZynCore
