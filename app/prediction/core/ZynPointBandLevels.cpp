/*
 * Squares a 512-point response into one power per grid point and sums that one set of powers in
 * several ways: over bands with shared edges, with the A and C weights, and plain. The weights
 * come from tables that are built once out of the analytic curves and then read by 1-based grid
 * index. Decibels are taken after the summing, and the peak levels follow by adding a constant.
 */
#include "prediction/core/ZynPointBandLevels.h"

#include "prediction/core/ZynBandLevels.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ZynCore {

namespace {

// Pole frequencies of the IEC 61672-1 weightings, Hz.
constexpr double kPoleLow = 20.598997;
constexpr double kPoleA1 = 107.65265;
constexpr double kPoleA2 = 737.86223;
constexpr double kPoleHigh = 12194.217;

// The curve's absolute scale is left open, since PowerTable divides by the value at 1 kHz and a
// constant factor cancels there.
double AAmplitude(double f)
{
    const double f2 = f * f;
    return kPoleHigh * kPoleHigh * f2 * f2
        / ((f2 + kPoleLow * kPoleLow) * std::sqrt((f2 + kPoleA1 * kPoleA1) * (f2 + kPoleA2 * kPoleA2))
            * (f2 + kPoleHigh * kPoleHigh));
}

double CAmplitude(double f)
{
    const double f2 = f * f;
    return kPoleHigh * kPoleHigh * f2 / ((f2 + kPoleLow * kPoleLow) * (f2 + kPoleHigh * kPoleHigh));
}

using GridTable = std::array<double, kAnalysisGridSize>;

// (W(f_k) / W(1 kHz))^2 on the grid.
GridTable PowerTable(double (*amplitude)(double))
{
    GridTable table {};
    const double reference = amplitude(1000.0);
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        const double ratio = amplitude(kAnalysisGridFrequencies[k]) / reference;
        table[static_cast<std::size_t>(k)] = ratio * ratio;
    }
    return table;
}

double TableValue(const GridTable& table, int32_t gridIndex)
{
    // Index 1 reads table[0] and index 512 reads table[511].
    if (gridIndex < 1 || gridIndex > kAnalysisGridSize)
        return 0.0;
    return table[static_cast<std::size_t>(gridIndex - 1)];
}

double Level(double power)
{
    // A power of 1 gives 0 dB. A power of 0 gives minus infinity, which the crest factor added
    // later leaves unchanged.
    return 10.0 * std::log10(power);
}

} // namespace

double AWeightingPower(int32_t gridIndex)
{
    // Built on the first call; the language makes this initialisation happen once even when
    // several threads arrive together.
    static const GridTable table = PowerTable(&AAmplitude);
    return TableValue(table, gridIndex);
}

double CWeightingPower(int32_t gridIndex)
{
    static const GridTable table = PowerTable(&CAmplitude);
    return TableValue(table, gridIndex);
}

void BandLevelsFromResponse(const ZynNumericArray& response, int32_t noiseType, double& levelA,
    double& levelC, double& levelTotal, double& levelPeak, double* bandLevels, double* bandPeakLevels)
{
    const ZynComplexValue* H = ArrayData<const ZynComplexValue>(response);
    GridTable P {};
    // For a noise type other than 0 and 1 the response is not read: 512 powers of 1 make a total
    // of 10 log10(512) = 27.09 dB.
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        double& p = P[static_cast<std::size_t>(k)];
        if (noiseType == 0 || noiseType == 1)
            p = SafePower(SafeHypot(H[k].re, H[k].im), 2.0) * 0.001953125;
        else
            p = 1.0;
        if (noiseType == 1)
            p *= RNoiseWeighting(k + 1);
    }

    auto sum = [&P](int first, int last) {
        double s = 0.0;
        for (int k = first; k <= last; ++k)
            s += P[static_cast<std::size_t>(k)];
        return s;
    };
    std::fill(bandLevels, bandLevels + kThirdOctaveBandCount, 0.0);
    constexpr int kLastBand = kThirdOctaveBandCount - 1;
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        // The last band, 32, is centred on 512, one past the last index 511, so it takes half of
        // P[504] and points 505 to 511. Band 0 likewise lacks its lower half. Because P[8] goes
        // half to band 0 and half to band 1, and so on upwards, the band powers add up to the
        // total power.
        const int centre = 16 * b;
        double band;
        if (b == 0)
            band = 0.5 * P[8] + sum(0, 7);
        else if (b == kLastBand)
            band = 0.5 * P[static_cast<std::size_t>(centre - 8)] + sum(centre - 7, kAnalysisGridSize - 1);
        else
            band = (0.5 * P[static_cast<std::size_t>(centre - 8)]
                       + 0.5 * P[static_cast<std::size_t>(centre + 8)])
                + sum(centre - 7, centre + 7);
        bandLevels[b] = Level(band);
    }
    for (int b = 0; b < kThirdOctaveBandCount; ++b)
        bandPeakLevels[b] = bandLevels[b] + kNoiseCrestFactor;

    double weightedC = 0.0, weightedA = 0.0;
    for (int k = 0; k < kAnalysisGridSize; ++k)
        weightedC += P[static_cast<std::size_t>(k)] * CWeightingPower(k + 1);
    for (int k = 0; k < kAnalysisGridSize; ++k)
        weightedA += P[static_cast<std::size_t>(k)] * AWeightingPower(k + 1);
    levelC = Level(weightedC);
    levelA = Level(weightedA);
    levelTotal = Level(sum(0, kAnalysisGridSize - 1));
    levelPeak = levelTotal + kNoiseCrestFactor;
}

} // namespace ZynCore
