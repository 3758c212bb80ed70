/*
 * Applies arithmetic to whole vectors and reduces them to single values. The broadcasting routines
 * share one pattern: BroadcastLength fixes the result length, the output is resized, and At
 * repeats the element of a length-1 operand. Routines that write into their own operand must read
 * a length-1 value before the loop, because the first pass overwrites it. The reductions
 * SumComplex and MaxByMagnitude depend on element order, the first through rounding and the second
 * through ties.
 */
#include "prediction/core/ZynCoreElementwise.h"

#include "prediction/core/ZynCoreScalar.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ZynCore {

namespace {

// Result length under the broadcasting rule. Lengths other than 1 are expected
// to agree; the smallest of them is taken so no operand is read past its end.
int32_t BroadcastLength(std::initializer_list<int32_t> lengths)
{
    int32_t n = 1;
    // Tells the initial 1 apart from a real length, so that it never enters the minimum: {4, 1, 4}
    // gives 4, {1, 1} gives 1 and {1, 0} gives 0.
    bool seen = false;
    for (int32_t length : lengths) {
        if (length == 1)
            continue;
        n = seen ? std::min(n, length) : length;
        seen = true;
    }
    return std::max<int32_t>(n, 0);
}

// Element i of a broadcast operand.
template <typename T> inline T At(const ZynNumericArray& v, int32_t i)
{
    return ArrayData<const T>(v)[VectorLength(v) == 1 ? 0 : i];
}

} // namespace

void RowDot3(ZynNumericArray& out, const ZynNumericArray& M, const ZynNumericArray& x,
    const ZynNumericArray& y, const ZynNumericArray& z)
{
    const int32_t rows = VectorLength(M);
    const int32_t n = BroadcastLength({ rows, VectorLength(x), VectorLength(y), VectorLength(z) });
    const double* m = ArrayData<const double>(M);
    ResizeVector(out, n, sizeof(double));
    double* o = ArrayData<double>(out);
    for (int32_t i = 0; i < n; ++i) {
        // M is stored by columns, so its second and third entries lie rows and 2 * rows further
        // on. The stride stays rows even where n is smaller, or 1-row M is broadcast.
        const int32_t r = rows == 1 ? 0 : i;
        o[i] = At<double>(x, i) * m[r] + At<double>(y, i) * m[r + rows] + At<double>(z, i) * m[r + 2 * rows];
    }
}

void AddThreeInPlace(ZynNumericArray& a, const ZynNumericArray& b, const ZynNumericArray& c)
{
    const int32_t lengthA = VectorLength(a);
    const int32_t n = BroadcastLength({ lengthA, VectorLength(b), VectorLength(c) });
    // Saved before the loop replaces element 0. With a = [5], b = [1, 2], c = [0] the result is
    // [6, 7]; rereading values[0] would give 8 in second place.
    const double a0 = lengthA == 1 ? ArrayData<double>(a)[0] : 0.0;
    ResizeVector(a, n, sizeof(double));
    double* values = ArrayData<double>(a);
    for (int32_t i = 0; i < n; ++i) {
        const double ai = lengthA == 1 ? a0 : values[i];
        values[i] = ai + At<double>(b, i) + At<double>(c, i);
    }
}

void ScaleComplexInPlace(ZynNumericArray& z, const ZynNumericArray& r)
{
    const int32_t lengthZ = VectorLength(z);
    const int32_t n = BroadcastLength({ lengthZ, VectorLength(r) });
    // Saved for the same reason as a0 in AddThreeInPlace.
    const ZynComplexValue z0 = lengthZ == 1 ? ArrayData<ZynComplexValue>(z)[0] : ZynComplexValue { 0, 0 };
    ResizeVector(z, n, sizeof(ZynComplexValue));
    ZynComplexValue* values = ArrayData<ZynComplexValue>(z);
    for (int32_t i = 0; i < n; ++i) {
        const ZynComplexValue zi = lengthZ == 1 ? z0 : values[i];
        const double ri = At<double>(r, i);
        values[i] = { ri * zi.re, ri * zi.im };
    }
}

void Atan2Elementwise(const ZynNumericArray& y, const ZynNumericArray& x, ZynNumericArray& out)
{
    const int32_t n = BroadcastLength({ VectorLength(y), VectorLength(x) });
    ResizeVector(out, n, sizeof(double));
    double* o = ArrayData<double>(out);
    for (int32_t i = 0; i < n; ++i)
        o[i] = SafeAtan2(At<double>(y, i), At<double>(x, i));
}

void ComplexExpArray(ZynNumericArray& z)
{
    ZynComplexValue* values = ArrayData<ZynComplexValue>(z);
    const int32_t n = VectorLength(z);
    for (int32_t i = 0; i < n; ++i)
        ComplexExp(values[i]);
}

void ComplexExpDirectionGrid(ZynComplexValue* grid)
{
    // The count is fixed, so grid has to point to at least kDirectionGridSize values.
    for (int i = 0; i < kDirectionGridSize; ++i)
        ComplexExp(grid[i]);
}

void RemoveMaskedElements(ZynNumericArray& x, const ZynNumericArray& mask)
{
    const int32_t n = VectorLength(x);
    const int32_t m = VectorLength(mask);
    const unsigned char* flags = ArrayData<const unsigned char>(mask);
    double* values = ArrayData<double>(x);
    int32_t kept = 0;
    for (int32_t k = 0; k < n; ++k) {
        if (k < m && flags[k] != 0)
            continue;
        // kept never exceeds k, so the compaction overwrites only elements already read. For x =
        // 5, 6, 7 and mask 0, 1, 0 the 7 moves to index 1 and the length becomes 2.
        values[kept++] = values[k];
    }
    int32_t removed = 0;
    for (int32_t k = 0; k < m; ++k)
        removed += flags[k] != 0 ? 1 : 0;
    ResizeVector(x, std::max<int32_t>(n - removed, 0), sizeof(double));
}

bool AllTrue(const ZynNumericArray& flags)
{
    const int32_t n = VectorLength(flags);
    // Needed because std::all_of returns true for an empty range.
    if (n <= 0)
        return false;
    const unsigned char* bytes = ArrayData<const unsigned char>(flags);
    return std::all_of(bytes, bytes + n, [](unsigned char b) { return b != 0; });
}

void ReciprocalOptional(double x, bool present, ZynNumericArray& out)
{
    const int32_t extents[2] = { 1, present ? 1 : 0 };
    ResizeArray(out, 2, extents, sizeof(double));
    // The absent case has no element to write to. A present x of 0 gives an infinity.
    if (present)
        ArrayData<double>(out)[0] = 1.0 / x;
}

ZynComplexValue SumComplex(const ZynNumericArray& z)
{
    constexpr int32_t kBlock = 1024;
    const int32_t n = VectorLength(z);
    const ZynComplexValue* values = ArrayData<const ZynComplexValue>(z);
    ZynComplexValue total { 0.0, 0.0 };
    for (int32_t start = 0; start < n; start += kBlock) {
        const int32_t end = std::min(n, start + kBlock);
        // Starting from an element and assigning the first block, instead of adding to 0.0, lets a
        // lone -0.0 keep its sign. 2500 values are summed as blocks of 1024, 1024 and 452.
        ZynComplexValue block = values[start];
        for (int32_t i = start + 1; i < end; ++i) {
            block.re += values[i].re;
            block.im += values[i].im;
        }
        if (start == 0) {
            total = block;
        } else {
            total.re += block.re;
            total.im += block.im;
        }
    }
    return total;
}

namespace {

bool HasNan(const ZynComplexValue& v)
{
    return std::isnan(v.re) || std::isnan(v.im);
}

// True when v replaces the current maximum m (neither holds NaN).
bool ReplacesMaximum(ZynComplexValue v, ZynComplexValue m)
{
    constexpr double kHalfMax = 8.988465674311579e307;
    if (std::fabs(v.re) > kHalfMax || std::fabs(v.im) > kHalfMax || std::fabs(m.re) > kHalfMax
        || std::fabs(m.im) > kHalfMax) {
        // Halving both values keeps their order and stops SafeHypot from overflowing, which would
        // make different large values tie at infinity.
        v = { v.re / 2, v.im / 2 };
        m = { m.re / 2, m.im / 2 };
    }
    const double magnitudeV = SafeHypot(v.re, v.im);
    const double magnitudeM = SafeHypot(m.re, m.im);
    if (magnitudeV != magnitudeM)
        return magnitudeV > magnitudeM;
    // 3 + 4j and 4 + 3j both have magnitude 5; their angles 0.927 and 0.644 make 3 + 4j the
    // larger.
    const double angleV = SafeAtan2(v.im, v.re);
    const double angleM = SafeAtan2(m.im, m.re);
    if (angleV != angleM)
        return angleV > angleM;
    if (v.re != m.re)
        return angleV >= 0 ? v.re < m.re : v.re > m.re;
    return v.re >= 0 ? v.im > m.im : v.im < m.im;
}

// re^2 + im^2 where both parts are finite and within a range whose squares
// neither overflow nor lose precision; -1 elsewhere.
double ComparableSquare(const ZynComplexValue& v)
{
    const double largest = std::max(std::fabs(v.re), std::fabs(v.im));
    // Written as a negation so that a NaN in largest is rejected too. std::max can hide a NaN in
    // its second argument, but then the sum below is NaN, which fails the caller's >= 0 test just
    // as -1 does.
    if (!(largest >= 1e-100 && largest <= 1e100))
        return -1.0;
    return v.re * v.re + v.im * v.im;
}

} // namespace

ZynComplexValue MaxByMagnitude(const ZynComplexValue* values, int count)
{
    if (count < 1)
        return { 0.0, 0.0 };
    // Squared magnitudes further apart than their rounding can make them
    // decide at once; close ones go through the exact comparison.
    constexpr double kSquareMargin = 1e-9;
    ZynComplexValue maximum = values[0];
    double maximumSquare = ComparableSquare(maximum);
    for (int k = 1; k < count; ++k) {
        const ZynComplexValue& v = values[k];
        // An equal value (a flat response) never replaces the maximum.
        if (HasNan(v) || (v.re == maximum.re && v.im == maximum.im))
            continue;
        const double square = ComparableSquare(v);
        // Squares of 1.0 and 1.1 are settled here without square roots or angles, while 1.0 and
        // 1.0 + 1e-12 fall through to ReplacesMaximum. maximumSquare must change together with
        // maximum, or later elements are compared with an outdated value.
        if (square >= 0.0 && maximumSquare >= 0.0 && !HasNan(maximum)) {
            if (square < maximumSquare * (1.0 - kSquareMargin))
                continue;
            if (square > maximumSquare * (1.0 + kSquareMargin)) {
                maximum = v;
                maximumSquare = square;
                continue;
            }
        }
        // Only values[0] can bring in a NaN maximum, since later NaN elements are skipped above.
        if (HasNan(maximum) || ReplacesMaximum(v, maximum)) {
            maximum = v;
            maximumSquare = square;
        }
    }
    return maximum;
}

} // namespace ZynCore
