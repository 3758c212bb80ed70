// Elementwise operations and reductions of the numeric core on vectors held in
// ZynNumericArray records.
//
// A vector's length is its first extent. Broadcasting: operands have a common
// length n or length 1; a length-1 operand supplies its element to every
// position, and the result has length n (1 when every operand has length 1).
// Outputs are resized by the capacity rule to rank-1 vectors unless stated.
#pragma once

#include "prediction/core/ZynNumericArray.h"

namespace ZynCore {

// out_i = x_i M(i,1) + y_i M(i,2) + z_i M(i,3), M an N by 3 double matrix;
// broadcast over N and the lengths of x, y and z.
void RowDot3(ZynNumericArray& out, const ZynNumericArray& M, const ZynNumericArray& x,
    const ZynNumericArray& y, const ZynNumericArray& z);

// a_i = (a_i + b_i) + c_i; a is resized to the result length.
void AddThreeInPlace(ZynNumericArray& a, const ZynNumericArray& b, const ZynNumericArray& c);

// z_i = r_i z_i (complex z, double r); z is resized to the result length.
void ScaleComplexInPlace(ZynNumericArray& z, const ZynNumericArray& r);

// out_i = SafeAtan2(y_i, x_i).
void Atan2Elementwise(const ZynNumericArray& y, const ZynNumericArray& x, ZynNumericArray& out);

// ComplexExp of every element of a complex vector, in place.
void ComplexExpArray(ZynNumericArray& z);

// Number of values on the 181 by 360 direction grid.
constexpr int kDirectionGridSize = 65160;
// ComplexExp of every element of a block of kDirectionGridSize values, in place.
void ComplexExpDirectionGrid(ZynComplexValue* grid);

// Removes x_k for every k below the mask length whose mask byte is non-zero,
// keeping the order of the rest. The new length is the old length minus the
// number of non-zero mask bytes, not below 0.
void RemoveMaskedElements(ZynNumericArray& x, const ZynNumericArray& mask);

// True when the byte vector is not empty and every byte is non-zero.
bool AllTrue(const ZynNumericArray& flags);

// out becomes the 1 by 1 row [1/x] when `present`, else the empty row 1 by 0.
void ReciprocalOptional(double x, bool present, ZynNumericArray& out);

// Sum of a complex vector (0 when empty), in blocks of 1024: the first block is
// summed element by element, and each further block's own sum is added to the
// running total. The blocking is part of the result's rounding.
ZynComplexValue SumComplex(const ZynNumericArray& z);

// Element of largest magnitude among `count` values (the core passes 512):
// NaN elements are skipped, and a NaN current maximum is replaced by the next
// value; magnitudes compare by SafeHypot (all parts halved when one exceeds half
// the largest double), then angles by SafeAtan2, then the real and imaginary
// parts. The earlier element wins an exact tie. `count` < 1 gives (0, 0).
ZynComplexValue MaxByMagnitude(const ZynComplexValue* values, int count);

} // namespace ZynCore
