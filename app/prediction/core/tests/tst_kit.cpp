// Scalar rules, elementwise operations, reductions, sorting and distinct rows.
#include "prediction/core/ZynCoreElementwise.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynCoreSorting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace ZynCore;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The double nearest to pi, so that angle results can be compared exactly.
const double kPi = 3.141592653589793;

ZynArrayPtr Doubles(const std::vector<double>& values)
{
    const int32_t n = static_cast<int32_t>(values.size());
    ZynArrayPtr a(CreateDoubleArray(1, &n));
    std::copy(values.begin(), values.end(), ArrayData<double>(*a));
    return a;
}

ZynArrayPtr Complexes(const std::vector<ZynComplexValue>& values)
{
    const int32_t n = static_cast<int32_t>(values.size());
    ZynArrayPtr a(CreateComplexArray(1, &n));
    std::copy(values.begin(), values.end(), ArrayData<ZynComplexValue>(*a));
    return a;
}

ZynArrayPtr Bytes(const std::vector<unsigned char>& values)
{
    const int32_t n = static_cast<int32_t>(values.size());
    ZynArrayPtr a(CreateBoolArray(1, &n));
    std::copy(values.begin(), values.end(), ArrayData<unsigned char>(*a));
    return a;
}

// Makes an array for a function under test to size and fill. InitArray sets the pointer passed to
// it, and the returned ZynArrayPtr takes ownership.
ZynArrayPtr Empty(int32_t rank = 1)
{
    ZynNumericArray* a = nullptr;
    InitArray(a, rank);
    return ZynArrayPtr(a);
}

// Copies the elements in storage order, which is column by column for a matrix. T must match the
// stored element type, as nothing here checks it.
template <typename T> std::vector<T> Values(const ZynNumericArray& a)
{
    const T* data = ArrayData<const T>(a);
    return std::vector<T>(data, data + ElementCount(a));
}

// Equality that treats NaN as equal to NaN and tells signed zeros apart.
bool Same(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    // 0.0 == -0.0 holds, so the sign bits are compared as well.
    return a == b && std::signbit(a) == std::signbit(b);
}

} // namespace

TEST(CoreScalar, Table)
{
    struct Case
    {
        const char* what;
        double got;
        double expected;
    };
    // Several rows differ from the C library on purpose of the table: two zeros of any sign give
    // angle 0, where std::atan2(0, -0.0) is pi; an infinite and a NaN side give NaN, where
    // std::hypot gives infinity; and NaN to the power 0 is NaN, where std::pow gives 1.
    const Case cases[] = {
        { "atan2(0,-1)", SafeAtan2(0, -1), kPi },
        { "atan2(0,0)", SafeAtan2(0, 0), 0.0 },
        { "atan2(-0,-0)", SafeAtan2(-0.0, -0.0), 0.0 },
        { "atan2(0,-0)", SafeAtan2(0, -0.0), 0.0 },
        { "atan2(1,0)", SafeAtan2(1, 0), kPi / 2 },
        { "atan2(-1,-0)", SafeAtan2(-1, -0.0), -kPi / 2 },
        { "atan2(inf,-inf)", SafeAtan2(kInf, -kInf), 3 * kPi / 4 },
        { "atan2(-inf,-inf)", SafeAtan2(-kInf, -kInf), -3 * kPi / 4 },
        { "atan2(nan,1)", SafeAtan2(kNaN, 1), kNaN },
        { "hypot(3,4)", SafeHypot(3, 4), 5 },
        { "hypot(2,2)", SafeHypot(2, 2), 2 * 1.4142135623730951 },
        { "hypot(-2,2)", SafeHypot(-2, 2), 2 * 1.4142135623730951 },
        { "hypot(nan,1)", SafeHypot(kNaN, 1), kNaN },
        { "hypot(inf,nan)", SafeHypot(kInf, kNaN), kNaN },
        { "pow(-8,1/3)", SafePower(-8, 1.0 / 3), kNaN },
        { "pow(-2,3)", SafePower(-2, 3), -8 },
        { "pow(0.5,inf)", SafePower(0.5, kInf), 0 },
        { "pow(2,-inf)", SafePower(2, -kInf), 0 },
        { "pow(2,inf)", SafePower(2, kInf), kInf },
        { "pow(0.5,-inf)", SafePower(0.5, -kInf), kInf },
        { "pow(-1,inf)", SafePower(-1, kInf), 1 },
        { "pow(4,0.5)", SafePower(4, 0.5), 2 },
        { "pow(nan,0)", SafePower(kNaN, 0), kNaN },
        { "pow(3,0)", SafePower(3, 0), 1 },
        { "pow(4,-1)", SafePower(4, -1), 0.25 },
        { "pow(10,2)", SafePower(10, 2), 100 },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Same(c.got, c.expected)) << c.what << ": " << c.got << " != " << c.expected;
}

TEST(CoreScalar, ComplexExp)
{
    struct Case
    {
        ZynComplexValue in;
        ZynComplexValue expected;
    };
    // exp(710) overflows, yet the zero imaginary part must stay 0 and not become infinity times 0,
    // which is NaN. A real part of -infinity gives 0 even with an infinite angle. The last case
    // pins the rounding: exp(2) is applied as exp(1) twice, so the factors must be multiplied in
    // this order.
    const Case cases[] = {
        { { 710, 0 }, { kInf, 0 } },
        { { -kInf, kInf }, { 0, 0 } },
        { { 1, 0 }, { std::exp(1.0), 0 } },
        { { 0, kPi }, { -1, std::sin(kPi) } },
        { { 2, 1 },
            { std::cos(1.0) * std::exp(1.0) * std::exp(1.0),
                std::sin(1.0) * std::exp(1.0) * std::exp(1.0) } },
    };
    for (const Case& c : cases) {
        // ComplexExp overwrites its argument, so it works on a copy and the failure message can
        // still show the input.
        ZynComplexValue z = c.in;
        ComplexExp(z);
        EXPECT_TRUE(Same(z.re, c.expected.re) && Same(z.im, c.expected.im))
            << c.in.re << "," << c.in.im << " -> " << z.re << "," << z.im;
    }
}

TEST(CoreElementwise, BroadcastingOperations)
{
    // AddThreeInPlace with a length-1 first operand grows it.
    ZynArrayPtr a = Doubles({ 1 });
    // Operands of length 1 are repeated to the longest length, so the results are 1 + 1 + 10, 1 +
    // 2 + 10 and 1 + 3 + 10.
    AddThreeInPlace(*a, *Doubles({ 1, 2, 3 }), *Doubles({ 10 }));
    EXPECT_EQ(Values<double>(*a), (std::vector<double> { 12, 13, 14 }));

    // a and b are added first: (1e16 + 1) + 1 rounds differently from 1e16 + 2.
    ZynArrayPtr r = Doubles({ 1e16 });
    AddThreeInPlace(*r, *Doubles({ 1 }), *Doubles({ 1 }));
    // Doubles near 1e16 are 2 apart, so each added 1 rounds back to 1e16. Adding 2 at once would
    // give 1e16 + 2.
    EXPECT_EQ(Values<double>(*r)[0], (1e16 + 1) + 1);

    ZynArrayPtr z = Complexes({ { 1, 2 } });
    // The single complex value is repeated for both factors, giving (2, 4) and (-1, -2).
    ScaleComplexInPlace(*z, *Doubles({ 2, -1 }));
    ASSERT_EQ(VectorLength(*z), 2);
    EXPECT_EQ(ArrayData<ZynComplexValue>(*z)[1].im, -2);

    ZynArrayPtr out = Empty();
    Atan2Elementwise(*Doubles({ 0, 1 }), *Doubles({ -1 }), *out);
    EXPECT_EQ(Values<double>(*out), (std::vector<double> { kPi, std::atan2(1.0, -1.0) }));

    // Rows (1,2,3) and (4,5,6) of a 2 by 3 matrix weight x, y, z.
    const int32_t extents[2] = { 2, 3 };
    ZynArrayPtr m(CreateDoubleArray(2, extents));
    // Stored column by column, hence 1, 4 first.
    const double mValues[6] = { 1, 4, 2, 5, 3, 6 };
    std::copy(mValues, mValues + 6, ArrayData<double>(*m));
    // Each row is multiplied by (x, y, z), with the one-element y and z shared by all rows: 1*1 +
    // 2*1 + 3*2 = 9 and 4*10 + 5*1 + 6*2 = 57.
    RowDot3(*out, *m, *Doubles({ 1, 10 }), *Doubles({ 1 }), *Doubles({ 2 }));
    EXPECT_EQ(Values<double>(*out), (std::vector<double> { 1 + 2 + 6, 40 + 5 + 12 }));
}

TEST(CoreElementwise, MasksFlagsAndOptionalReciprocal)
{
    ZynArrayPtr x = Doubles({ 1, 2, 3, 4 });
    // The mask may be shorter than the vector. A nonzero byte removes its element, here the 2, and
    // elements beyond the mask's end are kept.
    RemoveMaskedElements(*x, *Bytes({ 0, 1 }));
    EXPECT_EQ(Values<double>(*x), (std::vector<double> { 1, 3, 4 }));

    // An empty mask counts as false, unlike std::all_of on an empty range.
    EXPECT_FALSE(AllTrue(*Bytes({})));
    EXPECT_TRUE(AllTrue(*Bytes({ 1, 1 })));
    EXPECT_FALSE(AllTrue(*Bytes({ 1, 0, 1 })));

    ZynArrayPtr row = Empty(2);
    ReciprocalOptional(4, true, *row);
    EXPECT_EQ(row->extents[0], 1);
    EXPECT_EQ(row->extents[1], 1);
    EXPECT_EQ(ArrayData<double>(*row)[0], 0.25);
    // Without a value the result is a 1 by 0 row, so the array that held 0.25 must shrink and keep
    // its row extent.
    ReciprocalOptional(4, false, *row);
    EXPECT_EQ(row->extents[0], 1);
    EXPECT_EQ(row->extents[1], 0);
}

TEST(CoreElementwise, SumComplexIsBlocked)
{
    // Two blocks of 1024. In the first, every 1 is lost against 1e16; the second is summed by
    // itself to 1024 and only then added, giving 1e16 + 1024. One running sum loses all the ones,
    // as the plain loop below shows.
    std::vector<ZynComplexValue> values(2048, ZynComplexValue { 1, -1 });
    values[0] = { 1e16, -1e16 };
    const ZynComplexValue sum = SumComplex(*Complexes(values));
    EXPECT_EQ(sum.re, 1e16 + 1024);
    EXPECT_EQ(sum.im, -1e16 - 1024);
    double plain = 0;
    for (const ZynComplexValue& v : values)
        plain += v.re;
    EXPECT_EQ(plain, 1e16);

    EXPECT_EQ(SumComplex(*Complexes({})).re, 0.0);
}

TEST(CoreElementwise, MaxByMagnitude)
{
    std::vector<ZynComplexValue> values(512, ZynComplexValue { 0, 0 });
    values[0] = { 3, 0 };
    values[1] = { -3, 0 };
    ZynComplexValue m = MaxByMagnitude(values.data(), 512);
    EXPECT_EQ(m.re, -3); // equal magnitudes: the larger angle (pi) wins

    // A NaN in first place must not block later numbers. Element 7, of magnitude 5, then beats the
    // -3 still at index 1.
    values[0] = { kNaN, 0 };
    values[7] = { 0, 5 };
    m = MaxByMagnitude(values.data(), 512);
    EXPECT_EQ(m.re, 0);
    EXPECT_EQ(m.im, 5);

    std::vector<ZynComplexValue> allNaN(512, ZynComplexValue { kNaN, 1 });
    allNaN[0] = { kNaN, 2 };
    // With nothing but NaN magnitudes the first element is returned, recognisable by its imaginary
    // part 2.
    EXPECT_EQ(MaxByMagnitude(allNaN.data(), 512).im, 2);

    // Huge parts are halved before the magnitudes are formed; unhalved both
    // would overflow to infinity and the earlier element would stay.
    values[3] = { 1.7e308, 1.7e308 };
    values[4] = { 1.75e308, 1.7e308 };
    // Halved, the magnitudes are about 1.20e308 and 1.22e308, which are finite and can be ordered.
    m = MaxByMagnitude(values.data(), 512);
    EXPECT_EQ(m.re, 1.75e308);
}

// The quick comparison of squared magnitudes picks what the exact rule
// (magnitude, then angle, then the parts) picks, also among values whose
// magnitudes differ only by rounding and beside tiny, huge and zero ones.
TEST(CoreElementwise, MaxByMagnitudeAgreesWithTheExactRule)
{
    // The reference rule: true if v must take the place of m. It is strict, so of two equal values
    // the earlier one stays.
    auto replaces = [](ZynComplexValue v, ZynComplexValue m) {
        const double a = SafeHypot(v.re / 2, v.im / 2);
        const double b = SafeHypot(m.re / 2, m.im / 2);
        if (a != b)
            return a > b;
        const double p = SafeAtan2(v.im, v.re);
        const double q = SafeAtan2(m.im, m.re);
        if (p != q)
            return p > q;
        // Reached when magnitude and angle are equal after rounding although the parts differ. The
        // choice follows the true angle: for angles from 0 up, a smaller real part means a larger
        // angle, and for negative angles a larger real part does.
        if (v.re != m.re)
            return p >= 0 ? v.re < m.re : v.re > m.re;
        // With equal real parts, more imaginary part means a larger angle on the right half-plane
        // and a smaller one on the left.
        return v.re >= 0 ? v.im > m.im : v.im < m.im;
    };
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Squares of 1e-300 underflow to zero while those of 1e120 and 1e-120 remain representable, so
    // a comparison of squares meets both situations.
    const double scales[] = { 1.0, 1e-120, 1e120, 1e-300 };
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<ZynComplexValue> values(64);
        // Every third trial has radius exactly 1; the others are off by at most 1e-15 or 2e-15.
        const double radius = 1.0 + unit(random) * 1e-15 * (trial % 3);
        for (std::size_t k = 0; k < values.size(); ++k) {
            const double angle = 3.14159 * unit(random);
            // Neighbouring elements get different scales, and the pattern shifts every three
            // trials, so each shift meets all three radius cases. In trials 0 to 2 the 1e120 scale
            // falls on k = 2, 6, 10 and so on, in trials 3 to 5 on k = 1, 5, 9.
            const double scale = scales[(trial / 3 + k) % 4];
            // Mostly one magnitude written many ways, sometimes a plainly larger one or zero.
            const double r = k % 17 == 5 ? radius * (1.0 + 1e-3 * trial) : k % 23 == 9 ? 0.0 : radius;
            values[k] = { scale * r * std::cos(angle), scale * r * std::sin(angle) };
        }
        // Repeated values and signed zeros.
        values[11] = values[10];
        values[30] = { -0.0, 0.0 };
        values[31] = { 0.0, -0.0 };
        // A plain scan with the reference rule, starting from the first element, gives the
        // expected value.
        ZynComplexValue expected = values[0];
        for (std::size_t k = 1; k < values.size(); ++k)
            if (replaces(values[k], expected))
                expected = values[k];
        const ZynComplexValue m = MaxByMagnitude(values.data(), int(values.size()));
        ASSERT_EQ(m.re, expected.re) << "trial " << trial;
        ASSERT_EQ(m.im, expected.im) << "trial " << trial;
    }
}

TEST(CoreSorting, SortAscendingWithIndexIsStableWithNaNLast)
{
    ZynArrayPtr x = Doubles({ 3, kNaN, 1, 3, kNaN });
    ZynArrayPtr positions = Empty();
    SortAscendingWithIndex(*x, *positions);
    const std::vector<double> sorted = Values<double>(*x);
    EXPECT_EQ(sorted[0], 1);
    EXPECT_EQ(sorted[1], 3);
    EXPECT_EQ(sorted[2], 3);
    EXPECT_TRUE(std::isnan(sorted[3]) && std::isnan(sorted[4]));
    // Positions count from 1 and refer to the unsorted input. Equal values keep their order, so
    // the 3s report 1 then 4, and the NaNs 2 then 5.
    EXPECT_EQ(Values<int32_t>(*positions), (std::vector<int32_t> { 3, 1, 4, 2, 5 }));
}

TEST(CoreSorting, UniqueRows)
{
    struct Case
    {
        std::vector<std::string> rows;
        std::vector<std::string> expectedRows;
        // For each distinct row, the 1-based number of the input row where it first occurs.
        std::vector<int32_t> ia;
        // For each input row, the 1-based number of its equal in the distinct rows. For B, A, B
        // the sorted rows are A, B, so this is 2, 1, 2.
        std::vector<int32_t> ic;
    };
    const Case cases[] = {
        { { "B", "A", "B" }, { "A", "B" }, { 2, 1 }, { 2, 1, 2 } },
        // Characters compare as signed 8-bit codes: 0xC3 sorts before 'a'.
        { { "ab",
              "\xC3"
              "a",
              "aa", "ab" },
            { "\xC3"
              "a",
                "aa", "ab" },
            { 2, 3, 1 }, { 3, 1, 2, 3 } },
        { {}, {}, {}, {} },
    };
    for (const Case& c : cases) {
        const int32_t rows = static_cast<int32_t>(c.rows.size());
        // The case without rows still has two columns, and the result must keep that width.
        const int32_t columns = rows ? static_cast<int32_t>(c.rows[0].size()) : 2;
        const int32_t extents[2] = { rows, columns };
        ZynArrayPtr a(CreateBoolArray(2, extents));
        for (int32_t r = 0; r < rows; ++r) {
            // Rows are spread over the column-major array: character col of row r is at r + rows *
            // col.
            for (int32_t col = 0; col < columns; ++col)
                ArrayData<char>(*a)[r + rows * col]
                    = c.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)];
        }
        ZynArrayPtr C = Empty(2), ia = Empty(), ic = Empty();
        UniqueRows(*a, *C, *ia, *ic);
        const int32_t runs = C->extents[0];
        ASSERT_EQ(runs, static_cast<int32_t>(c.expectedRows.size()));
        EXPECT_EQ(C->extents[1], columns);
        for (int32_t j = 0; j < runs; ++j) {
            std::string row;
            // The result has its own stride, the number of distinct rows, not that of the input.
            for (int32_t col = 0; col < columns; ++col)
                row += ArrayData<char>(*C)[j + runs * col];
            EXPECT_EQ(row, c.expectedRows[static_cast<std::size_t>(j)]);
        }
        EXPECT_EQ(Values<int32_t>(*ia), c.ia);
        EXPECT_EQ(Values<int32_t>(*ic), c.ic);
    }
}
