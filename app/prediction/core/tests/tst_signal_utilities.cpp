// Signal utilities of the core: circular delay, moving mean, fractional-octave
// smoothing and the jet colour table.
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynSignalUtilities.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace ZynCore;

namespace {

// Builds a one-dimensional ZynCore array from a list. An empty list gives extent 0, which the
// tests use as the empty-signal case.
ZynArrayPtr Vector(const std::vector<double>& values)
{
    const int32_t n[1] = { int32_t(values.size()) };
    ZynArrayPtr a(CreateDoubleArray(1, n));
    std::copy(values.begin(), values.end(), ArrayData<double>(*a));
    return a;
}

// Copies the elements out so that EXPECT_EQ can compare whole vectors. The count comes from
// VectorLength, so a result of the wrong length fails as well as one with wrong values.
std::vector<double> Values(const ZynNumericArray& a)
{
    return std::vector<double>(ArrayData<const double>(a), ArrayData<const double>(a) + VectorLength(a));
}

} // namespace

// A positive delay rotates the samples towards the start: output k is x[(k + shift) mod 8], with
// the shift being the delay times 48000, rounded. For 11 samples, 11 mod 8 = 3, so the output
// starts at 3; for -17 the remainder is 7, so it starts at 7.
TEST(SignalUtilities, DelaySignal)
{
    const std::vector<double> x { 0, 1, 2, 3, 4, 5, 6, 7 };
    struct Case
    {
        double d;
        std::vector<double> expected;
    };
    const Case cases[] = {
        { 3 / 48000.0, { 3, 4, 5, 6, 7, 0, 1, 2 } },
        { -3 / 48000.0, { 5, 6, 7, 0, 1, 2, 3, 4 } },
        { 11 / 48000.0, { 3, 4, 5, 6, 7, 0, 1, 2 } },
        { 0.0, x },
        { 1 / 96001.0, x }, // rounds to no shift
        { 0.5 / 48000, { 1, 2, 3, 4, 5, 6, 7, 0 } }, // halves away from zero
        { -0.5 / 48000, { 7, 0, 1, 2, 3, 4, 5, 6 } },
        { 6 / 48000.0, { 6, 7, 0, 1, 2, 3, 4, 5 } }, // done as 2 the other way
        { 4 / 48000.0, { 4, 5, 6, 7, 0, 1, 2, 3 } },
        { -17 / 48000.0, { 7, 0, 1, 2, 3, 4, 5, 6 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d * 48000);
        ZynArrayPtr in = Vector(x);
        // The output starts with another length and foreign values, so the call has to resize it
        // as well as fill it.
        ZynArrayPtr out = Vector({ 9, 9 });
        DelaySignal(*in, c.d, *out);
        EXPECT_EQ(Values(*out), c.expected);
        // This must come before the in-place call, which overwrites the input.
        EXPECT_EQ(Values(*in), x);
        DelaySignal(*in, c.d, *in); // in place
        EXPECT_EQ(Values(*in), c.expected);
    }
    // With no element or one, a rotation by 3 changes nothing, but the output still has to shrink
    // from three elements to the input's length.
    for (const std::vector<double>& tiny : { std::vector<double> {}, std::vector<double> { 5 } }) {
        ZynArrayPtr in = Vector(tiny);
        ZynArrayPtr out = Vector({ 9, 9, 9 });
        DelaySignal(*in, 3 / 48000.0, *out);
        EXPECT_EQ(Values(*out), tiny);
    }
    // Odd length, a shift past half of it.
    ZynArrayPtr odd = Vector({ 0, 1, 2, 3, 4 });
    // Three of five places one way equals two the other way, so element 3 comes first.
    DelaySignal(*odd, 3 / 48000.0, *odd);
    EXPECT_EQ(Values(*odd), std::vector<double>({ 3, 4, 0, 1, 2 }));
}

TEST(SignalUtilities, MovingMean)
{
    // The values are whole numbers from 0 to 36, so sums of them are exact in double and most
    // means can be compared with EXPECT_EQ.
    std::array<double, kAnalysisGridSize> v, out;
    for (int k = 0; k < kAnalysisGridSize; ++k)
        v[k] = k * k % 37;
    // Reference mean with both limits included. It divides by the number of points really summed,
    // which is what the cut windows at the ends need.
    auto mean = [&v](int lo, int hi) {
        double s = 0;
        for (int i = lo; i <= hi; ++i)
            s += v[i];
        return s / (hi - lo + 1);
    };
    // Seventeen points are the point itself and eight on each side. At index 0 and index 511 one
    // side is missing, so nine points remain and the divisor is 9, not 17.
    MovingMean(v.data(), 17, out.data());
    EXPECT_EQ(out[0], mean(0, 8));
    EXPECT_EQ(out[200], mean(192, 208));
    EXPECT_EQ(out[511], mean(503, 511));
    MovingMean(v.data(), 2, out.data()); // the point and the one before
    EXPECT_EQ(out[0], v[0]);
    EXPECT_EQ(out[300], mean(299, 300));
    MovingMean(v.data(), 1, out.data());
    EXPECT_EQ(out, v);
    // The width is the largest 32-bit integer, so the window limits have to be held to the grid
    // before they serve as indices.
    MovingMean(v.data(), 2147483647.0, out.data()); // every point everywhere
    EXPECT_DOUBLE_EQ(out[0], mean(0, 511));
    EXPECT_EQ(out[0], out[511]);
    MovingMean(v.data(), 0.0, out.data()); // no window below one point
    EXPECT_EQ(out, v);
}

TEST(SignalUtilities, SmoothFractionalOctave)
{
    std::array<ZynComplexValue, kAnalysisGridSize> z, out;
    // Magnitude 1 with a constant non-zero phase: smoothing must return it at the ends too. The
    // tolerance allows for rounding on the way through magnitude and phase.
    z.fill({ 0.6, -0.8 });
    SmoothFractionalOctave(z.data(), 3, out.data());
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        EXPECT_NEAR(out[k].re, 0.6, 1e-12);
        EXPECT_NEAR(out[k].im, -0.8, 1e-12);
    }

    // Phase falling by 0.5 rad per point: unwrapped, the mean of a straight
    // line is the line itself away from the ends.
    for (int k = 0; k < kAnalysisGridSize; ++k)
        z[k] = { 2 * std::cos(-0.5 * k), 2 * std::sin(-0.5 * k) };
    // Four neighbours on each side, hence the loop that leaves out four points at both ends, where
    // the cut window is lopsided and its mean leaves the line. The phase runs through about 40
    // turns over the grid, so averaging wrapped angles would mix values near pi and -pi.
    SmoothFractionalOctave(z.data(), 6, out.data()); // 9 points
    for (int k = 4; k < kAnalysisGridSize - 4; ++k) {
        EXPECT_NEAR(std::hypot(out[k].re, out[k].im), 2.0, 1e-12) << k;
        EXPECT_NEAR(out[k].re, z[k].re, 1e-9) << k;
        EXPECT_NEAR(out[k].im, z[k].im, 1e-9) << k;
    }

    // A real positive response has phase 0 everywhere: exactly (m, 0).
    for (int k = 0; k < kAnalysisGridSize; ++k)
        z[k] = { 1.0 + k % 3, 0.0 };
    // Input and output are the same array, so no point may be averaged from neighbours already
    // smoothed. At k = 100 the window is 92 to 108, whose magnitudes sum to 34, and 34 / 17 = 2.
    SmoothFractionalOctave(z.data(), 3, z.data());
    EXPECT_EQ(z[100].im, 0.0);
    EXPECT_DOUBLE_EQ(z[100].re, 2.0);

    // A magnitude step is spread over the window.
    for (int k = 0; k < kAnalysisGridSize; ++k)
        z[k] = { k < 256 ? 1.0 : 3.0, 0.0 };
    SmoothFractionalOctave(z.data(), 3, out.data());
    // The window around 256 covers 248 to 264: eight points of 1 and nine of 3. Around 200 it ends
    // at 208, well before the step, so the result stays exactly 1.
    EXPECT_DOUBLE_EQ(out[256].re, (8 * 1.0 + 9 * 3.0) / 17);
    EXPECT_EQ(out[200].re, 1.0);
}

TEST(SignalUtilities, JetColorMap)
{
    ZynNumericArray* handle = nullptr;
    InitArray(handle, 2);
    ZynArrayPtr J(handle);
    // Reads row r, counted from 1, of a table stored column by column, so the three colour parts
    // lie m elements apart. The extent is read on each call because JetColorMap resizes the array
    // between checks.
    auto row = [&J](int r) {
        const int m = J->extents[0];
        const double* t = ArrayData<const double>(*J);
        return std::array<double, 3> { t[r - 1], t[r - 1 + m], t[r - 1 + 2 * m] };
    };
    using Row = std::array<double, 3>;

    JetColorMap(4, *J);
    ASSERT_EQ(J->extents[0], 4);
    ASSERT_EQ(J->extents[1], 3);
    EXPECT_EQ(row(1), (Row { 0, 0, 1 }));
    EXPECT_EQ(row(2), (Row { 0, 1, 1 }));
    EXPECT_EQ(row(3), (Row { 1, 1, 0 }));
    EXPECT_EQ(row(4), (Row { 1, 0, 0 }));

    JetColorMap(5, *J);
    const Row five[] = { { 0, 0.5, 1 }, { 0, 1, 1 }, { 0.5, 1, 0.5 }, { 1, 1, 0 }, { 1, 0.5, 0 } };
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(row(r), five[r - 1]) << r;

    JetColorMap(1, *J);
    EXPECT_EQ(row(1), (Row { 0, 1, 1 }));

    // With 64 rows the ramps move in steps of 1/16, which double holds exactly. Blue starts at
    // 9/16 and is full by row 8, so row 9 is the first with some green.
    JetColorMap(64, *J);
    EXPECT_EQ(row(1), (Row { 0, 0, 0.5625 }));
    EXPECT_EQ(row(9), (Row { 0, 0.0625, 1 }));
    EXPECT_EQ(row(25), (Row { 0.0625, 1, 0.9375 }));
    EXPECT_EQ(row(64), (Row { 0.5, 0, 0 }));

    // An empty table still has three columns. Only the extents are checked, as there is no row to
    // read.
    JetColorMap(0, *J);
    EXPECT_EQ(J->extents[0], 0);
    EXPECT_EQ(J->extents[1], 3);
}
