// Responses on the analysis grid carried over to the transform bins.
#include "prediction/core/ZynTransformBinInterpolation.h"
#include "prediction/core/ZynTransforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace ZynCore;

namespace {

double Bin(int32_t m)
{
    return m * 48000.0 / 131072.0;
}

// S x 512 grid responses, row s given by value(s, f).
ZynArrayPtr GridResponses(int32_t S, const std::function<ZynComplexValue(int32_t, double)>& value)
{
    const int32_t extents[2] = { S, kAnalysisGridSize };
    ZynArrayPtr H(CreateComplexArray(2, extents));
    for (int32_t s = 0; s < S; ++s)
        for (int32_t k = 0; k < kAnalysisGridSize; ++k)
            ArrayData<ZynComplexValue>(*H)[s + S * k] = value(s, kAnalysisGridFrequencies[k]);
    return H;
}

ZynArrayPtr EmptyComplex()
{
    const int32_t none[1] = { 0 };
    return ZynArrayPtr(CreateComplexArray(1, none));
}

} // namespace

TEST(TransformBinInterpolation, SplineReproducesACubic)
{
    // A not-a-knot spline is exact for cubic polynomials.
    auto cubic = [](double f) {
        const double u = f / 1000.0;
        return ZynComplexValue { 2.0 - 0.5 * u + 0.03 * u * u - 0.002 * u * u * u,
            1.0 + 0.25 * u * u * u / 100 };
    };
    const int32_t extents[2] = { 1, kSplineBreakpointCount };
    ZynArrayPtr values(CreateComplexArray(2, extents));
    std::vector<double> x(kSplineBreakpointCount);
    SplineBreakpoints(x.data());
    for (int32_t i = 0; i < kSplineBreakpointCount; ++i)
        ArrayData<ZynComplexValue>(*values)[i] = cubic(x[i]);

    ZynArrayPtr coefficients = EmptyComplex();
    const int32_t none[1] = { 0 };
    ZynArrayPtr breakpoints(CreateDoubleArray(1, none));
    ComplexSplineCoefficients(*values, *coefficients, *breakpoints);
    ASSERT_EQ(VectorLength(*breakpoints), kSplineBreakpointCount);
    EXPECT_EQ(ArrayData<double>(*breakpoints)[1], 12.401570718501562);
    EXPECT_EQ(ArrayData<double>(*breakpoints)[513], 24000.0);
    EXPECT_EQ(coefficients->extents[1], kSplineIntervalCount);

    for (double f : { 0.0, 5.0, 12.5, 440.0, 1000.0, 7777.7, 19700.0, 23999.0, 24000.0 }) {
        ZynComplexValue v;
        EvaluateComplexSpline(ArrayData<double>(*breakpoints), *coefficients, f, &v);
        const ZynComplexValue expected = cubic(f);
        EXPECT_NEAR(v.re, expected.re, 1e-9 * (1 + std::fabs(expected.re))) << f;
        EXPECT_NEAR(v.im, expected.im, 1e-9 * (1 + std::fabs(expected.im))) << f;
    }
    ZynComplexValue v;
    EvaluateComplexSpline(ArrayData<double>(*breakpoints), *coefficients, std::nan(""), &v);
    EXPECT_TRUE(std::isnan(v.re));
    EXPECT_EQ(v.im, 0.0);
}

TEST(TransformBinInterpolation, ConstantAndDelayResponses)
{
    // Row 0: constant 2. Row 1: a pure 1 ms delay, magnitude 1.
    ZynArrayPtr H = GridResponses(2, [](int32_t s, double f) {
        if (s == 0)
            return ZynComplexValue { 2.0, 0.0 };
        const double phase = -2 * M_PI * f * 0.001;
        return ZynComplexValue { std::cos(phase), std::sin(phase) };
    });
    ZynArrayPtr R = EmptyComplex();
    InterpolateToTransformBins(*H, *R);
    ASSERT_EQ(R->rank, 2);
    ASSERT_EQ(R->extents[0], 2);
    ASSERT_EQ(R->extents[1], kHalfSpectrumLength);
    const ZynComplexValue* r = ArrayData<ZynComplexValue>(*R);
    for (int32_t m = 0; m < kHalfSpectrumLength; ++m) {
        ASSERT_NEAR(r[2 * m].re, 2.0, 1e-12) << m;
        ASSERT_NEAR(r[2 * m].im, 0.0, 1e-12) << m;
        ASSERT_NEAR(std::hypot(r[2 * m + 1].re, r[2 * m + 1].im), 1.0, 1e-12) << m;
    }
    for (int32_t m : { 0, kHalfSpectrumLength - 1 }) {
        EXPECT_NEAR(r[2 * m + 1].re, 1.0, 1e-15);
        EXPECT_EQ(r[2 * m + 1].im, 0.0);
    }
    // Where the grid is dense, the spline's phase follows the delay.
    for (int32_t m = 300; m < 5500; m += 37) {
        const double expected = std::remainder(-2 * M_PI * Bin(m) * 0.001, 2 * M_PI);
        const double error
            = std::remainder(std::atan2(r[2 * m + 1].im, r[2 * m + 1].re) - expected, 2 * M_PI);
        ASSERT_LT(std::fabs(error), 1e-3) << Bin(m);
    }
    // H is consumed: left grid-major.
    EXPECT_EQ(H->extents[0], kAnalysisGridSize);
    EXPECT_EQ(H->extents[1], 2);
}

TEST(TransformBinInterpolation, EndsPinnedToTheSmallestMagnitudeAndNaNRows)
{
    // Row 0: magnitude falling linearly from 1 to 0.1 over the grid. Row 1: a
    // NaN at one grid point. Row 2: constant -3.
    ZynArrayPtr H = GridResponses(3, [](int32_t s, double f) {
        if (s == 0)
            return ZynComplexValue { 0,
                1.0 - 0.9 * (f - 12.401570718501562) / (19869.724993175743 - 12.401570718501562) };
        if (s == 1)
            return ZynComplexValue { f == 1000.0 ? std::nan("") : 0.5, 0.0 };
        return ZynComplexValue { -3.0, 0.0 };
    });
    ZynArrayPtr R = EmptyComplex();
    InterpolateToTransformBins(*H, *R);
    const ZynComplexValue* r = ArrayData<ZynComplexValue>(*R);
    const int32_t last = kHalfSpectrumLength - 1;
    EXPECT_NEAR(r[0].re, 0.1, 1e-15);
    EXPECT_EQ(r[0].im, 0.0);
    EXPECT_NEAR(r[3 * last].re, 0.1, 1e-15);
    // Above the grid the magnitude runs linearly to the pinned end.
    const double f = Bin(last - 100);
    const double expected = 0.1;
    EXPECT_NEAR(std::hypot(r[3 * (last - 100)].re, r[3 * (last - 100)].im), expected, 1e-12) << f;

    // The NaN row: NaN phase in every bin between the pinned ends.
    EXPECT_EQ(r[1].re, 0.5);
    EXPECT_EQ(r[1 + 3 * last].re, 0.5);
    for (int32_t m : { 1, 100, 2731, 40000, last - 1 })
        EXPECT_TRUE(std::isnan(r[1 + 3 * m].re)) << m;
    // The rows do not mix: row 2 stays -3, its ends pinned to +3.
    EXPECT_NEAR(r[2 + 3 * 40000].re, -3.0, 1e-12);
    EXPECT_EQ(r[2].re, 3.0);
}
