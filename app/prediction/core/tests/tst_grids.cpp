// Frequency grids, speed of sound and air attenuation.
#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynAirAttenuation.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace ZynCore;

TEST(FrequencyGrids, AnalysisGridAndThirdOctaves)
{
    double grid[kAnalysisGridSize];
    LogFrequencyGrid(grid);
    EXPECT_EQ(grid[0], 12.401570718501562);
    EXPECT_EQ(grid[1], 12.58195571835355);
    // Index 304 anchors the grid at exactly 1000 Hz, with 48 points to the octave. Index 0 is
    // therefore 1000 * 2^(-304/48) = 12.40 Hz.
    EXPECT_EQ(grid[304], 1000.0);
    EXPECT_EQ(grid[511], 19869.724993175743);
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        const double rule = 1000.0 * std::pow(2.0, (k - 304) / 48.0);
        // The nextafter difference is one unit in the last place of `rule`, so the grid may differ
        // from the formula by less than or exactly four such units.
        EXPECT_NEAR(grid[k], rule, 4 * (std::nextafter(rule, 1e9) - rule)) << k;
    }

    double centres[kThirdOctaveBandCount];
    ThirdOctaveFrequencies(centres);
    // These are the nominal centres, 12.5 and 20000, not the exact base-ten midbands 12.589 and
    // 19952.6 that the filter bank uses.
    EXPECT_EQ(centres[0], 12.5);
    EXPECT_EQ(centres[19], 1000.0);
    EXPECT_EQ(centres[32], 20000.0);
    // Filled during static initialisation, which also initialised the core.
    for (int i = 0; i < kThirdOctaveBandCount; ++i)
        EXPECT_EQ(thirdOctaveFrequencyTable[i], centres[i]);
}

TEST(FrequencyGrids, SpeedOfSound)
{
    EXPECT_EQ(SpeedOfSound(20, 0, 101325), 343.2);
    EXPECT_NEAR(SpeedOfSound(20, 50, 101325), 343.8331559409515, 1e-12);
    // In dry air the speed follows the square root of absolute temperature: 343.2 * sqrt(273.15 /
    // 293.15) = 331.286.
    EXPECT_NEAR(SpeedOfSound(0, 0, 101325), 331.2859, 1e-4);
    EXPECT_NEAR(SpeedOfSound(30, 80, 101325), 350.8746, 1e-4);
    // Lower pressure raises the speed in humid air, since the same water vapour is then a larger
    // share of it.
    EXPECT_NEAR(SpeedOfSound(20, 50, 90000), 343.9128, 1e-4);
    // -274 degrees is below absolute zero, so the result is NaN rather than a number.
    EXPECT_TRUE(std::isnan(SpeedOfSound(-274, 50, 101325)));
}

TEST(FrequencyGrids, EntriesInitialiseTheCore)
{
    // Static initialisation has already set up the core, so it is shut down first. Otherwise the
    // check below would pass whatever SpeedOfSound did.
    AcousticCoreTerminate();
    SpeedOfSound(20, 50, 101325);
    EXPECT_TRUE(IsAcousticCoreInitialized());
}

TEST(AirAttenuation, Iso9613Values)
{
    // The final 0 Hz entry checks that the attenuation is exactly zero there.
    const double f[4] = { 1000, 4000, 10000, 0 };
    double alpha[4];
    int32_t count = 0;
    AirAttenuationCoefficients(f, 4, 20, 50, 101325, alpha, &count);
    EXPECT_EQ(count, 4);
    EXPECT_NEAR(alpha[0], 0.004665, 0.004665 * 1e-4);
    EXPECT_NEAR(alpha[1], 0.029666, 0.029666 * 1e-4);
    EXPECT_NEAR(alpha[2], 0.15884, 0.15884 * 1e-4);
    EXPECT_EQ(alpha[3], 0.0);
}

TEST(AirAttenuation, DryAirUsesBareRelaxationFrequencies)
{
    const double t = 15, pa = 95000;
    const double T = t + 273.15, pr = 101325, T0 = 293.15;
    // With no humidity, only the constants 24 and 9 remain of the two relaxation formulas. Here
    // they give about 22.5 Hz for oxygen and 8.5 Hz for nitrogen, well below the tested
    // frequencies.
    const double frO = 24 * pa / pr;
    const double frN = 9 * (pa / pr) * std::pow(T / T0, -0.5);
    const double f[3] = { 125, 2000, 16000 };
    double alpha[3];
    int32_t count = 0;
    AirAttenuationCoefficients(f, 3, t, 0, pa, alpha, &count);
    for (int i = 0; i < 3; ++i) {
        const double f2 = f[i] * f[i];
        // The factor 8.686 is 20 / ln 10, which turns nepers into decibels.
        const double expected = 8.686 * f2
            * (1.84e-11 * (pr / pa) * std::sqrt(T / T0)
                + std::pow(T / T0, -2.5)
                    * (0.01275 * std::exp(-2239.1 / T) * frO / (frO * frO + f2)
                        + 0.1068 * std::exp(-3352 / T) * frN / (frN * frN + f2)));
        EXPECT_NEAR(alpha[i], expected, std::fabs(expected) * 1e-12) << f[i];
    }
}

TEST(AirAttenuation, FixedLengthFormsMatchTheList)
{
    std::vector<double> bins(kTransformBinCount);
    for (int i = 0; i < kTransformBinCount; ++i)
        bins[static_cast<std::size_t>(i)] = i * 48000.0 / 131072;
    std::vector<double> onBins(kTransformBinCount), listed(kTransformBinCount);
    int32_t count = 0;
    AirAttenuationOnBins(bins.data(), 25, 40, 100000, onBins.data());
    AirAttenuationCoefficients(bins.data(), kTransformBinCount, 25, 40, 100000, listed.data(), &count);
    // Exact comparison of all bins, including 0 Hz: the fixed-length form must round just as the
    // list form does.
    EXPECT_EQ(onBins, listed);

    double grid[kAnalysisGridSize], onGrid[kAnalysisGridSize], gridListed[kAnalysisGridSize];
    LogFrequencyGrid(grid);
    AirAttenuationOnGrid(grid, 25, 40, 100000, onGrid);
    AirAttenuationCoefficients(grid, kAnalysisGridSize, 25, 40, 100000, gridListed, &count);
    EXPECT_TRUE(std::equal(onGrid, onGrid + kAnalysisGridSize, gridListed));
}
