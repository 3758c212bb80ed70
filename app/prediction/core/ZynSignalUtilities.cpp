#include "prediction/core/ZynSignalUtilities.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace ZynCore {

namespace {

constexpr double kSampleRate = 48000.0;
constexpr double kTwoPi = 2.0 * M_PI;

// Nearest integer, an exact half rounding towards zero.
double RoundHalfTowardZero(double x)
{
    const double magnitude = std::fabs(x);
    if (magnitude - std::floor(magnitude) == 0.5)
        return std::trunc(x);
    return std::round(x);
}

// Window counts before and after a point for width w.
void WindowCounts(double w, int32_t& before, int32_t& after)
{
    constexpr double kLimit = kAnalysisGridSize;
    if (std::isnan(w)) {
        before = after = 0;
        return;
    }
    const double b = std::floor(w / 2);
    const double a = 2 * b == w ? b - 1 : b;
    before = static_cast<int32_t>(std::clamp(b, 0.0, kLimit));
    after = static_cast<int32_t>(std::clamp(a, 0.0, kLimit));
}

} // namespace

void DelaySignal(const ZynNumericArray& x, double d, ZynNumericArray& y)
{
    EnsureAcousticCoreInitialized();
    const double s = std::round(kSampleRate * d);
    const int32_t n = VectorLength(x);
    if (&x != &y) {
        ResizeVector(y, n, sizeof(double));
        if (n > 0)
            std::memcpy(y.data, x.data, static_cast<std::size_t>(n) * sizeof(double));
    }
    if (n < 2 || s == 0 || !std::isfinite(s))
        return;

    // Left rotation by `count`, or the equal right rotation by n - count.
    double reduced = std::fmod(s, static_cast<double>(n));
    if (reduced < 0)
        reduced += n;
    const int32_t count = static_cast<int32_t>(reduced);
    if (count == 0)
        return;
    double* v = ArrayData<double>(y);
    std::vector<double> buffer(static_cast<std::size_t>(n / 2), 0.0);
    if (count <= n / 2) {
        std::copy(v, v + count, buffer.begin());
        std::memmove(v, v + count, static_cast<std::size_t>(n - count) * sizeof(double));
        std::copy(buffer.begin(), buffer.begin() + count, v + (n - count));
    } else {
        const int32_t right = n - count;
        std::copy(v + count, v + n, buffer.begin());
        std::memmove(v + right, v, static_cast<std::size_t>(count) * sizeof(double));
        std::copy(buffer.begin(), buffer.begin() + right, v);
    }
}

void MovingMean(const double* in, double w, double* out)
{
    int32_t before = 0, after = 0;
    WindowCounts(w, before, after);
#pragma omp parallel for schedule(static) num_threads(omp_get_max_threads())
    for (int32_t k = 0; k < kAnalysisGridSize; ++k) {
        const int32_t lo = std::max(0, k - before);
        const int32_t hi = std::min(kAnalysisGridSize - 1, k + after);
        double sum = 0.0;
        for (int32_t i = lo; i <= hi; ++i)
            sum += in[i];
        out[k] = sum / (hi - lo + 1);
    }
}

void SmoothFractionalOctave(const ZynComplexValue* in, double F, ZynComplexValue* out)
{
    EnsureAcousticCoreInitialized();
    const double w = 48.0 / F + 1.0;
    std::array<double, kAnalysisGridSize> magnitude, phase, smoothMagnitude, smoothPhase;
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        magnitude[k] = SafeHypot(in[k].re, in[k].im);
        phase[k] = SafeAtan2(in[k].im, in[k].re);
    }

    // Unwrap: counts of whole turns between neighbouring finite phases, taken
    // only across jumps of at least pi.
    int first = -1;
    for (int k = 0; k < kAnalysisGridSize - 1 && first < 0; ++k)
        if (std::isfinite(phase[k]))
            first = k;
    if (first >= 0) {
        double previous = phase[first];
        double turns = 0.0;
        for (int k = first + 1; k < kAnalysisGridSize; ++k) {
            if (!std::isfinite(phase[k]))
                continue;
            const double dp = phase[k] - previous;
            previous = phase[k];
            if (std::fabs(dp) >= M_PI)
                turns += RoundHalfTowardZero(dp / kTwoPi);
            phase[k] -= kTwoPi * turns;
        }
    }

    MovingMean(phase.data(), w, smoothPhase.data());
    MovingMean(magnitude.data(), w, smoothMagnitude.data());
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        ZynComplexValue phasor { 0.0, smoothPhase[k] };
        ComplexExp(phasor);
        out[k] = { smoothMagnitude[k] * phasor.re, smoothMagnitude[k] * phasor.im };
    }
}

void JetColorMap(uint32_t m, ZynNumericArray& J)
{
    EnsureAcousticCoreInitialized();
    const int64_t rows = m;
    const int32_t extents[2] = { static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX)), 3 };
    ResizeArray(J, 2, extents, sizeof(double));
    double* table = ArrayData<double>(J);
    std::fill(table, table + 3 * static_cast<int64_t>(extents[0]), 0.0);
    if (m == 0)
        return;

    const int64_t n = (rows + 3) / 4;
    const int64_t L = 3 * n - 1;
    auto ramp = [n](int64_t i) { // u_i, i = 1..L
        if (i <= n)
            return static_cast<double>(i) / n;
        if (i < 2 * n)
            return 1.0;
        return static_cast<double>(3 * n - i) / n;
    };
    const int64_t start = (n + 1) / 2 - (m % 4 == 1 ? 1 : 0);
    // The kept red and green offsets are the first ones, the kept blue offsets
    // the last ones, so each takes the ramp value of its own position.
    auto set = [&](int64_t row, int column, double value) {
        if (row >= 1 && row <= rows)
            table[(row - 1) + rows * column] = value;
    };
    for (int64_t i = 1; i <= L; ++i) {
        const int64_t g = start + i;
        if (g + n <= rows)
            set(g + n, 0, ramp(i));
        if (g <= rows)
            set(g, 1, ramp(i));
        if (g - n >= 1)
            set(g - n, 2, ramp(i));
    }
}

} // namespace ZynCore
