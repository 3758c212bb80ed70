// Stable sort with positions and distinct rows of a character matrix, as the
// level-map core orders its sources and groups their directivity files.
// Positions are 1-based.
#pragma once

#include "prediction/core/ZynNumericArray.h"

namespace ZynCore {

// Sorts the double vector x ascending in place; positions (int32) receives for
// each place k the 1-based input position of the value now at k. Equal values
// keep their input order; NaN values go last, in input order.
void SortAscendingWithIndex(ZynNumericArray& x, ZynNumericArray& positions);

// Distinct rows of the character matrix A (rows by columns, column-major) in
// ascending order, characters compared as signed 8-bit codes, column by column.
// C receives those rows (rank 2); ia (int32) the 1-based row of A where each
// first occurs; ic (int32) for each row of A the 1-based row of C equal to it.
void UniqueRows(const ZynNumericArray& A, ZynNumericArray& C, ZynNumericArray& ia, ZynNumericArray& ic);

} // namespace ZynCore
