/*
 * Turns complex band pressures into decibel levels and supplies the factors from which weights can
 * be built. ComputeBandLevels spreads the points over threads and calls BandLevel for each valid
 * one, which sums weighted squared magnitudes on its own stack buffer.
 */
#include "prediction/core/ZynBandLevels.h"

#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <omp.h>

#include <cmath>

namespace ZynCore {

namespace {

double RNoiseAmplitude(double f)
{
    constexpr double f1 = 20.598997;
    constexpr double f5 = 158.48932;
    constexpr double f4 = 12194.217;
    const double f2 = f * f;
    return f4 * f4 * f2 * f / ((f2 + f1 * f1) * std::sqrt(f2 + f5 * f5) * (f2 + f4 * f4));
}

} // namespace

double RNoiseWeighting(int32_t gridIndex)
{
    // Built once, on the first call; C++ makes concurrent first callers wait for it. Squaring the
    // amplitude ratio gives a power ratio, 1 at 1000 Hz.
    static const std::vector<double> table = [] {
        std::vector<double> t(kAnalysisGridSize);
        const double reference = RNoiseAmplitude(1000.0);
        for (int n = 0; n < kAnalysisGridSize; ++n) {
            const double ratio = RNoiseAmplitude(kAnalysisGridFrequencies[n]) / reference;
            t[static_cast<std::size_t>(n)] = ratio * ratio;
        }
        return t;
    }();
    // The index is 1-based, and anything outside the grid weighs nothing.
    if (gridIndex < 1 || gridIndex > kAnalysisGridSize)
        return 0.0;
    return table[static_cast<std::size_t>(gridIndex - 1)];
}

double BandWeightBase(double generatorLevel)
{
    // For example, level 20 gives Y = 10 and a result of 100 / 512 = 0.1953125.
    const double Y = SafePower(10.0, generatorLevel / 20.0);
    return (Y * 0.001953125) * Y;
}

double BandLevel(const double* weights, const double* row, int32_t b)
{
    const double* re = row;
    // The buffer below has a fixed size, so b must lie in 1..kMaxLevelMapBand.
    const double* im = row + b;
    // |P|^2 as re^2 + im^2; where a value overflows or is not a number, the
    // magnitude of the complex square, which keeps NaN and infinity apart.
    double v[kMaxLevelMapBand];
    bool finite = true;
    for (int32_t k = 0; k < b; ++k) {
        v[k] = weights[k] * (re[k] * re[k] + im[k] * im[k]);
        finite &= std::isfinite(v[k]);
    }
    // One bad term recomputes the whole band. For finite input both forms agree: 3 + 4i gives
    // hypot(-7, 24) = 25 = 9 + 16.
    if (!finite) {
        for (int32_t k = 0; k < b; ++k)
            v[k] = weights[k] * SafeHypot(re[k] * re[k] - im[k] * im[k], 2.0 * re[k] * im[k]);
    }
    // Trapezoidal ends: terms 2, 4, 6 sum to 1 + 4 + 3 = 8, about 9.03 dB. An all-zero band yields
    // minus infinity.
    v[0] *= 0.5;
    v[b - 1] *= 0.5;
    double sum = 0.0;
    for (int32_t k = 0; k < b; ++k)
        sum += v[k];
    return 10.0 * std::log10(sum);
}

void ComputeBandLevels(
    const double* weights, int64_t count, const uint8_t* valid, const double* P, double* levels, int32_t b)
{
#pragma omp parallel for schedule(static) num_threads(omp_get_max_threads())
    // Rows are 2b values apart: with b = 3, point 2 starts at P + 12. The index is 64-bit so large
    // maps do not overflow it.
    for (int64_t i = 0; i < count; ++i)
        levels[i] = valid[i] ? BandLevel(weights, P + 2 * static_cast<int64_t>(b) * i, b) : 0.0;
}

} // namespace ZynCore
