/*
 * Resamples complex responses, one per row, from the analysis grid onto evenly spaced transform
 * bins. InterpolateToTransformBins extends each row to 0 Hz and to the top frequency, then has
 * ComplexSplineCoefficients fit a piecewise cubic through it. For each bin it takes only the phase
 * from that spline and draws the magnitude from a straight line between the neighbouring
 * breakpoints, so overshoot of the cubic cannot change the level. Fit and evaluation share one
 * coefficient layout, S x intervals x 4, and coefficients must be evaluated with the breakpoints
 * they were fitted on.
 */
#include "prediction/core/ZynTransformBinInterpolation.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynTransforms.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZynCore {

namespace {

// Half of the 48000 Hz behind the bin spacing, so bin 65536 (65536 * 48000 / 131072) lands exactly
// on the last breakpoint.
constexpr double kTopFrequency = 24000.0;

ZynComplexValue Add(ZynComplexValue a, ZynComplexValue b)
{
    return { a.re + b.re, a.im + b.im };
}
ZynComplexValue Sub(ZynComplexValue a, ZynComplexValue b)
{
    return { a.re - b.re, a.im - b.im };
}
ZynComplexValue Scale(double k, ZynComplexValue a)
{
    return { k * a.re, k * a.im };
}

// Smallest magnitude of `count` values `stride` apart, NaN skipped (NaN when
// every value is NaN).
double SmallestMagnitude(const ZynComplexValue* values, int32_t count, int64_t stride)
{
    double smallest = std::nan("");
    for (int32_t k = 0; k < count; ++k) {
        const ZynComplexValue& v = values[k * stride];
        const double m = SafeHypot(v.re, v.im);
        // A NaN m fails the comparison and cannot replace a number, while a NaN `smallest` gives
        // way to the next value: NaN, 3, 2 yields 2.
        if (std::isnan(smallest) || m < smallest)
            smallest = m;
    }
    return smallest;
}

} // namespace

// The grid frequencies have to rise strictly between the two added ends, because the fit divides
// by every gap between neighbours.
void SplineBreakpoints(double* breakpoints)
{
    breakpoints[0] = 0.0;
    for (int32_t i = 0; i < kAnalysisGridSize; ++i)
        breakpoints[i + 1] = kAnalysisGridFrequencies[i];
    breakpoints[kSplineBreakpointCount - 1] = kTopFrequency;
}

// Expects one column of `values` per breakpoint; only the row count is read from its extents. With
// no rows both outputs still get their shape before the early return.
void ComplexSplineCoefficients(
    const ZynNumericArray& values, ZynNumericArray& coefficients, ZynNumericArray& breakpoints)
{
    EnsureAcousticCoreInitialized();
    constexpr int32_t n = kSplineBreakpointCount;
    const int32_t S = values.rank > 0 ? values.extents[0] : 0;
    ResizeVector(breakpoints, n, sizeof(double));
    double* x = ArrayData<double>(breakpoints);
    SplineBreakpoints(x);
    const int32_t extents[3] = { S, kSplineIntervalCount, 4 };
    ResizeArray(coefficients, 3, extents, sizeof(ZynComplexValue));
    if (S == 0)
        return;
    const ZynComplexValue* y = ArrayData<const ZynComplexValue>(values);
    ZynComplexValue* c = ArrayData<ZynComplexValue>(coefficients);
    auto Y = [y, S](int32_t s, int32_t i) { return y[s + int64_t(S) * i]; };

    std::vector<double> h(n - 1);
    for (int32_t i = 0; i < n - 1; ++i)
        h[i] = x[i + 1] - x[i];
    // Divided differences d(s, i), interval-major.
    std::vector<ZynComplexValue> d(size_t(n - 1) * S);
    for (int32_t i = 0; i < n - 1; ++i)
        for (int32_t s = 0; s < S; ++s)
            d[size_t(i) * S + s] = Scale(1.0 / h[i], Sub(Y(s, i + 1), Y(s, i)));
    auto D = [&d, S](int32_t s, int32_t i) { return d[size_t(i) * S + s]; };

    // Tridiagonal system for the slopes: sub[i] s_{i-1} + diag[i] s_i + super[i] s_{i+1} = rhs_i.
    std::vector<double> sub(n, 0.0), diag(n), super(n, 0.0);
    std::vector<ZynComplexValue> rhs(size_t(n) * S);
    auto R = [&rhs, S](int32_t s, int32_t i) -> ZynComplexValue& { return rhs[size_t(i) * S + s]; };
    // End condition: the first two intervals share one cubic (not-a-knot), which supplies the
    // equation missing for the first slope.
    const double x20 = x[2] - x[0];
    diag[0] = h[1];
    super[0] = x20;
    for (int32_t s = 0; s < S; ++s)
        R(s, 0) = Scale(1.0 / x20, Add(Scale((h[0] + 2 * x20) * h[1], D(s, 0)), Scale(h[0] * h[0], D(s, 1))));
    // Interior rows make the second derivative continuous at breakpoint i. The matrix depends on
    // the gaps alone, so one elimination serves all S right-hand sides.
    for (int32_t i = 1; i < n - 1; ++i) {
        sub[i] = h[i];
        diag[i] = 2 * (h[i - 1] + h[i]);
        super[i] = h[i - 1];
        for (int32_t s = 0; s < S; ++s)
            R(s, i) = Scale(3.0, Add(Scale(h[i], D(s, i - 1)), Scale(h[i - 1], D(s, i))));
    }
    // The same not-a-knot condition, mirrored for the last two intervals.
    const double xn = x[n - 1] - x[n - 3];
    sub[n - 1] = xn;
    diag[n - 1] = h[n - 3];
    for (int32_t s = 0; s < S; ++s)
        R(s, n - 1) = Scale(1.0 / xn,
            Add(Scale(h[n - 2] * h[n - 2], D(s, n - 3)), Scale((2 * xn + h[n - 2]) * h[n - 3], D(s, n - 2))));

    // Forward sweep and back substitution, no pivoting; the slopes replace rhs.
    for (int32_t i = 1; i < n; ++i) {
        // The first row is not diagonally dominant, yet its elimination is harmless: w = h[1] /
        // h[1] = 1 leaves diag[1] = 2 (h[0] + h[1]) - (h[0] + h[1]), which is positive.
        const double w = sub[i] / diag[i - 1];
        diag[i] -= w * super[i - 1];
        for (int32_t s = 0; s < S; ++s)
            R(s, i) = Sub(R(s, i), Scale(w, R(s, i - 1)));
    }
    for (int32_t s = 0; s < S; ++s)
        R(s, n - 1) = Scale(1.0 / diag[n - 1], R(s, n - 1));
    for (int32_t i = n - 2; i >= 0; --i)
        for (int32_t s = 0; s < S; ++s)
            R(s, i) = Scale(1.0 / diag[i], Sub(R(s, i), Scale(super[i], R(s, i + 1))));

    const int64_t plane = int64_t(S) * kSplineIntervalCount;
    for (int32_t i = 0; i < n - 1; ++i) {
        for (int32_t s = 0; s < S; ++s) {
            const ZynComplexValue si = R(s, i);
            const ZynComplexValue si1 = R(s, i + 1);
            const ZynComplexValue di = D(s, i);
            // Cubic and quadratic terms follow from the end slopes and the chord slope. For x^3 on
            // 0..2: di = 4, si = 0, si1 = 12, giving c2 = (12 - 0 - 12) / 2 = 0 and c1 = (12 - 8)
            // / 4 = 1.
            const ZynComplexValue c2 = Scale(1.0 / h[i], Sub(Sub(Scale(3.0, di), Scale(2.0, si)), si1));
            const ZynComplexValue c1 = Scale(1.0 / (h[i] * h[i]), Sub(Add(si, si1), Scale(2.0, di)));
            const int64_t base = s + int64_t(S) * i;
            c[base] = c1;
            c[base + plane] = c2;
            c[base + 2 * plane] = si;
            c[base + 3 * plane] = Y(s, i);
        }
    }
}

// Finds the last interval starting at or below f. Frequencies under the first breakpoint get
// interval 0, those at or above the top get the last interval, so the end cubics extrapolate.
int32_t SplineInterval(const double* breakpoints, double f)
{
    int32_t lo = 0;
    int32_t hi = kSplineIntervalCount - 1;
    while (lo < hi) {
        // Rounds up so that lo = mid always advances; with lo = 3 and hi = 4, rounding down would
        // give mid = 3 and loop forever.
        const int32_t mid = (lo + hi + 1) / 2;
        if (f >= breakpoints[mid])
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

void EvaluateComplexSpline(
    const double* breakpoints, const ZynNumericArray& coefficients, double f, ZynComplexValue* out)
{
    const int32_t S = coefficients.rank > 0 ? coefficients.extents[0] : 0;
    if (std::isnan(f)) {
        for (int32_t s = 0; s < S; ++s)
            out[s] = { std::nan(""), 0.0 };
        return;
    }
    const int32_t i = SplineInterval(breakpoints, f);
    const double u = f - breakpoints[i];
    const ZynComplexValue* c = ArrayData<const ZynComplexValue>(coefficients);
    const int64_t plane = int64_t(S) * kSplineIntervalCount;
    for (int32_t s = 0; s < S; ++s) {
        const int64_t base = s + int64_t(S) * i;
        const ZynComplexValue c1 = c[base], c2 = c[base + plane], c3 = c[base + 2 * plane],
                              c4 = c[base + 3 * plane];
        // Horner's scheme in the offset u from the interval's left end; coefficients are stored
        // from the highest power down.
        out[s] = { ((c1.re * u + c2.re) * u + c3.re) * u + c4.re,
            ((c1.im * u + c2.im) * u + c3.im) * u + c4.im };
    }
}

// R must be a different array from H, as it is resized before H is read. H is consumed: it ends up
// transposed, so a second call on it would take the grid size for the row count.
void InterpolateToTransformBins(ZynNumericArray& H, ZynNumericArray& R)
{
    EnsureAcousticCoreInitialized();
    const int32_t S = H.rank > 0 ? H.extents[0] : 0;
    constexpr int32_t M = kHalfSpectrumLength;
    const int32_t outExtents[2] = { S, M };
    ResizeArray(R, 2, outExtents, sizeof(ZynComplexValue));

    // Bin frequencies m * 48000 / 2^17.
    std::vector<double> bins(M);
    for (int32_t m = 0; m < M; ++m)
        bins[m] = m * 48000.0 / 131072.0;

    // Extended rows: the smallest magnitude, the grid values, the smallest magnitude.
    const ZynComplexValue* h = ArrayData<const ZynComplexValue>(H);
    std::vector<double> smallest(S);
    const int32_t extendedExtents[2] = { S, kSplineBreakpointCount };
    ZynArrayPtr extended(CreateComplexArray(2, extendedExtents));
    ZynComplexValue* y = ArrayData<ZynComplexValue>(*extended);
    for (int32_t s = 0; s < S; ++s) {
        smallest[s] = SmallestMagnitude(h + s, kAnalysisGridSize, S);
        // Both added end points are real, which pulls the phase to zero towards 0 Hz and the top
        // frequency.
        y[s] = { smallest[s], 0.0 };
        for (int32_t k = 0; k < kAnalysisGridSize; ++k)
            y[s + int64_t(S) * (k + 1)] = h[s + int64_t(S) * k];
        y[s + int64_t(S) * (kSplineBreakpointCount - 1)] = { smallest[s], 0.0 };
    }
    // Magnitudes at the breakpoints, breakpoint-major.
    std::vector<double> magnitude(size_t(S) * kSplineBreakpointCount);
    for (size_t j = 0; j < magnitude.size(); ++j)
        magnitude[j] = SafeHypot(y[j].re, y[j].im);

    const int32_t noExtents[1] = { 0 };
    ZynArrayPtr coefficients(CreateComplexArray(1, noExtents));
    ZynArrayPtr breakpointArray(CreateDoubleArray(1, noExtents));
    ComplexSplineCoefficients(*extended, *coefficients, *breakpointArray);
    const double* x = ArrayData<const double>(*breakpointArray);

    // Every bin is computed on its own and written only to its column, so the
    // bins run in parallel with the same results.
    ZynComplexValue* r = ArrayData<ZynComplexValue>(R);
    const ZynNumericArray& spline = *coefficients;
    const int threads = std::max(1, omp_get_max_threads());
    // One scratch row per thread, since EvaluateComplexSpline writes all S values of a bin at
    // once.
    std::vector<std::vector<ZynComplexValue>> values(
        static_cast<std::size_t>(threads), std::vector<ZynComplexValue>(S));
#pragma omp parallel for schedule(static) num_threads(threads)
    for (int32_t m = 0; m < M; ++m) {
        ZynComplexValue* v = values[static_cast<std::size_t>(omp_get_thread_num())].data();
        const double f = bins[m];
        EvaluateComplexSpline(x, spline, f, v);
        const int32_t i = SplineInterval(x, f);
        const double t = (f - x[i]) / (x[i + 1] - x[i]);
        for (int32_t s = 0; s < S; ++s) {
            const double bi = magnitude[size_t(i) * S + s];
            const double bi1 = magnitude[size_t(i + 1) * S + s];
            double a;
            // The exact cases avoid 0 * infinity, which would turn an infinite neighbour into NaN.
            // Otherwise the blend is linear: bi = 2, bi1 = 4, t = 0.25 gives 2 * 0.75 + 0.25 * 4 =
            // 2.5.
            if (t == 0 || bi == bi1)
                a = bi;
            else if (t == 1)
                a = bi1;
            else
                a = bi * (1 - t) + t * bi1;
            // A purely imaginary exponent gives a unit phasor, so the spline's own magnitude drops
            // out here.
            ZynComplexValue phasor { 0.0, SafeAtan2(v[s].im, v[s].re) };
            ComplexExp(phasor);
            r[s + int64_t(S) * m] = { a * phasor.re, a * phasor.im };
        }
    }
    for (int32_t s = 0; s < S; ++s) {
        // Overwrites the end bins with exactly real values, free of any small phase left by
        // rounding in the cubic.
        r[s] = { smallest[s], 0.0 };
        r[s + int64_t(S) * (M - 1)] = { smallest[s], 0.0 };
    }

    // H is left grid-major.
    std::vector<ZynComplexValue> gridMajor(size_t(S) * kAnalysisGridSize);
    // Transposes through a temporary, because writing straight into H would overwrite values still
    // to be read through h.
    for (int32_t s = 0; s < S; ++s)
        for (int32_t k = 0; k < kAnalysisGridSize; ++k)
            gridMajor[size_t(s) * kAnalysisGridSize + k] = h[s + int64_t(S) * k];
    std::copy(gridMajor.begin(), gridMajor.end(), ArrayData<ZynComplexValue>(H));
    const int32_t consumed[2] = { kAnalysisGridSize, S };
    ResizeArray(H, 2, consumed, sizeof(ZynComplexValue));
}

} // namespace ZynCore
