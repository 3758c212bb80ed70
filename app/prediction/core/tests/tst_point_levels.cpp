// Levels of a microphone response (band levels, weightings) and the level
// check of one source against its loudspeaker's maximum level.
#include "prediction/core/ZynBandLevels.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPointBandLevels.h"
#include "prediction/core/ZynSourceLevelCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace ZynCore;

namespace {

// Output set of one BandLevelsFromResponse call, all in dB: the scalars go in by name, the two
// arrays hold one entry per third-octave band.
struct PointLevels
{
    double A = 0, C = 0, total = 0, peak = 0;
    double bands[kThirdOctaveBandCount] = {};
    double bandPeaks[kThirdOctaveBandCount] = {};
};

// Runs the code under test on a synthetic response. `H` receives the zero-based grid point,
// whereas the weighting functions used below count points from 1, so point k here pairs with
// weighting index k + 1.
PointLevels Levels(const std::function<ZynComplexValue(int)>& H, int32_t noiseType)
{
    const int32_t n[1] = { kAnalysisGridSize };
    ZynArrayPtr response(CreateComplexArray(1, n));
    for (int k = 0; k < kAnalysisGridSize; ++k)
        ArrayData<ZynComplexValue>(*response)[k] = H(k);
    PointLevels l;
    BandLevelsFromResponse(*response, noiseType, l.A, l.C, l.total, l.peak, l.bands, l.bandPeaks);
    return l;
}

ZynComplexValue Unity(int)
{
    return { 1.0, 0.0 };
}

// Takes a power, hence the factor 10; magnitudes elsewhere in these tests use 20. A power of 0
// gives minus infinity.
double Db(double power)
{
    return 10 * std::log10(power);
}

} // namespace

TEST(PointBandLevels, FlatPinkNoise)
{
    const PointLevels l = Levels(&Unity, 0);
    // With a flat response a band's level is its share of the 512 grid points. Band 0 gets 8.5
    // points, bands 1 to 31 get 16 each (10 log10(16/512) = -15.051) and band 32 gets 7.5. The
    // shares add up to 8.5 + 496 + 7.5 = 512, which is why the total below is exactly 0 dB.
    EXPECT_NEAR(l.bands[0], Db(8.5 / 512), 1e-12);
    EXPECT_NEAR(l.bands[0], -17.799, 5e-4);
    for (int b = 1; b < 32; ++b)
        EXPECT_NEAR(l.bands[b], -15.051, 5e-4) << b;
    EXPECT_NEAR(l.bands[32], -18.342, 5e-4);
    // For this noise type the peak lies a fixed 12.5 dB above the level, in each band as well as
    // in the total.
    for (int b = 0; b < kThirdOctaveBandCount; ++b)
        EXPECT_DOUBLE_EQ(l.bandPeaks[b], l.bands[b] + 12.5);
    EXPECT_NEAR(l.total, 0.0, 1e-12);
    EXPECT_NEAR(l.peak, 12.5, 1e-12);

    // The weighted levels are the mean weighting over the grid.
    double a = 0, c = 0;
    for (int n = 1; n <= kAnalysisGridSize; ++n) {
        a += AWeightingPower(n) / 512;
        c += CWeightingPower(n) / 512;
    }
    EXPECT_NEAR(l.A, Db(a), 1e-12);
    EXPECT_NEAR(l.C, Db(c), 1e-12);
}

TEST(PointBandLevels, ScaleAndExcitationKinds)
{
    // A response of magnitude 10 with any phase is 20 dB above the flat one.
    const PointLevels loud = Levels([](int k) { return ZynComplexValue { 6.0, k % 2 ? 8.0 : -8.0 }; }, 0);
    // The magnitude is sqrt(36 + 64) = 10 at every point while the sign of the imaginary part
    // alternates, so adding complex values instead of powers would show up here.
    EXPECT_NEAR(loud.total, 20.0, 1e-12);
    EXPECT_NEAR(loud.bands[7], 20.0 + Db(16.0 / 512), 1e-12);

    const PointLevels rNoise = Levels(&Unity, 1);
    EXPECT_LT(rNoise.total, 0.0);
    // Band 19 comes out close to the pink-noise share of 1/32, so the weighting is near 1 there;
    // the total stays below 0 dB because the mean weighting over the grid is under 1.
    EXPECT_NEAR(rNoise.bands[19], Db(1.0 / 32), 0.01);
    double mean = 0;
    for (int n = 1; n <= kAnalysisGridSize; ++n)
        mean += RNoiseWeighting(n) / 512;
    EXPECT_NEAR(rNoise.total, Db(mean), 1e-12);

    // Any other kind ignores the response: every point has power 1.
    const PointLevels other = Levels([](int) { return ZynComplexValue { 0.0, 0.0 }; }, 5);
    // These powers are summed without the division by 512: 10 log10(512) = 27.09 for the total,
    // and 16 points make band 4.
    EXPECT_NEAR(other.total, 27.09, 0.005);
    EXPECT_NEAR(other.bands[4], Db(16.0), 1e-12);
}

TEST(PointBandLevels, ZeroResponseIsMinusInfinity)
{
    const PointLevels l = Levels([](int) { return ZynComplexValue { 0.0, 0.0 }; }, 0);
    const double minusInfinity = -std::numeric_limits<double>::infinity();
    // Exact comparison is needed: the difference of two equal infinities is NaN, so a tolerance
    // check could not pass.
    for (double v : { l.A, l.C, l.total, l.peak })
        EXPECT_EQ(v, minusInfinity);
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        EXPECT_EQ(l.bands[b], minusInfinity);
        EXPECT_EQ(l.bandPeaks[b], minusInfinity);
    }
}

TEST(PointBandLevels, WeightingAnchors)
{
    EXPECT_NEAR(Db(AWeightingPower(1)), -63.821, 0.001);
    // Point 401 lies 96 points above the 1 kHz point 305. Two octaves in 96 points means 48 per
    // octave, or the 16 per third octave seen in the band tests.
    EXPECT_NEAR(Db(AWeightingPower(401)), 0.963, 0.001); // 4 kHz
    EXPECT_NEAR(Db(CWeightingPower(1)), -11.439, 0.001);
    EXPECT_NEAR(Db(CWeightingPower(512)), -11.196, 0.001);
    EXPECT_DOUBLE_EQ(AWeightingPower(305), 1.0); // 1 kHz
    EXPECT_DOUBLE_EQ(CWeightingPower(305), 1.0);
    // The usual closed forms with rounded poles and normalising constants.
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        // The formulas give magnitudes, so they are compared through 20 log10, with 2.0 and 0.06
        // dB bringing them to 0 dB at 1 kHz. The rounded constants are the reason for the loose
        // 0.01 dB tolerance.
        const double f2 = std::pow(kAnalysisGridFrequencies[k], 2);
        const double common = 12194.0 * 12194.0 * f2 / ((f2 + 20.6 * 20.6) * (f2 + 12194.0 * 12194.0));
        const double ra = common * f2 / std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9));
        EXPECT_NEAR(Db(AWeightingPower(k + 1)), 20 * std::log10(ra) + 2.0, 0.01) << k;
        EXPECT_NEAR(Db(CWeightingPower(k + 1)), 20 * std::log10(common) + 0.06, 0.01) << k;
    }
    // Valid indices run from 1 to 512; those just outside yield a power of 0.
    EXPECT_EQ(AWeightingPower(0), 0.0);
    EXPECT_EQ(CWeightingPower(513), 0.0);
}

namespace {

// Version 901 values of a loudspeaker: every field present.
ZynPolarFileParameters Parameters()
{
    // The second member of a field marks it as present, so a default ZynPolarField stands for a
    // missing value. The shelf switch keeps its marker separately in shelfEnabledExtent.
    ZynPolarFileParameters p;
    auto present = [](double v) { return ZynPolarField { v, 1 }; };
    p.delay = present(0.0);
    p.referenceDistance = present(1.0);
    p.maxLevel0 = present(120.0);
    p.maxLevel1 = present(120.0);
    p.maxLevel2 = present(120.0);
    p.clipLevel = present(14.0);
    p.overLimitOffset = present(-4.5);
    p.compressionRatio = present(4.0);
    p.compressionThreshold = present(110.0);
    p.shelfEnabled = false;
    p.shelfEnabledExtent = 1;
    p.shelfGain = present(-6.0);
    p.shelfFrequency = present(120.0);
    return p;
}

// Rows are filled by position, so the inputs up to `shelf` must be written out even at their
// defaults to reach the expected values; trailing expectations left out are 0.
struct CheckCase
{
    const char* name;
    int32_t noiseType;
    double level;
    double peakGain = 1.0;
    bool compensate = false;
    bool shelf = false;
    // Expected.
    uint8_t overloaded;
    double excess;
    double maxLevel;
    // Above the threshold of 110 with ratio 4 the offset is (level - 110) * (1 - 1/4): 118 gives
    // 6, 117 gives 5.25. On overload it is overLimitOffset, -4.5, instead.
    double levelOffset = 0.0;
    double inputGainDb = 0.0; // generator level 0
    double shelfGain = 0.0;
};

} // namespace

TEST(SourceLevelCheck, Table)
{
    // Excess is level minus limit, and an excess of exactly 0 is no overload. Compensation lowers
    // the limit by the peak gain in dB: 120 - 6.0206 = 113.9794, so level 115 exceeds it by
    // 1.0206. The reported maximum is the stored 120 plus any positive excess, here 121.0206.
    const CheckCase cases[] = {
        { "below the limit", 0, 118.0, 1.0, false, false, 0, -2.0, 120.0 },
        { "above the limit", 0, 126.0, 1.0, false, false, 1, 6.0, 126.0 },
        { "equal to the limit", 1, 120.0, 1.0, false, false, 0, 0.0, 120.0 },
        { "compensated peak", 0, 115.0, 2.0, true, false, 1, 115.0 - (120.0 - 20 * std::log10(2.0)),
            121.0206 },
        { "compression", 2, 118.0, 1.0, false, false, 0, -2.0, 120.0, 6.0 },
        { "below the threshold", 2, 105.0, 1.0, false, false, 0, -15.0, 120.0, 0.0 },
        { "Q-Noise overload", 2, 125.0, 1.0, false, false, 1, 5.0, 125.0, -4.5, 120.0 },
        { "shelf off below", 2, 112.0, 1.0, false, true, 0, -8.0, 120.0, 1.5, 0.0, 0.0 },
        { "shelf fading in", 2, 117.0, 1.0, false, true, 0, -3.0, 120.0, 5.25, 0.0, -3.0 },
        { "shelf overloaded", 2, 121.0, 1.0, false, true, 1, 1.0, 121.0, -4.5, 120.0, -6.0 },
        { "no check", 3, 500.0, 1.0, true, true, 0, 0.0, 0.0 },
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        ZynPolarFileParameters p = Parameters();
        p.shelfEnabled = c.shelf;
        std::vector<ZynComplexValue> D(kAnalysisGridSize, ZynComplexValue { 3.0, -4.0 });
        const ZynSourceLevelCheck check
            = CheckSourceLevel(c.noiseType, c.level, 0.0, p, c.peakGain, c.compensate, D.data());
        EXPECT_EQ(check.overloaded, c.overloaded);
        EXPECT_NEAR(check.excess, c.excess, 1e-9);
        EXPECT_NEAR(check.maxLevel, c.maxLevel, 1e-4);
        EXPECT_NEAR(check.levelOffset, c.levelOffset, 1e-12);
        EXPECT_NEAR(20 * std::log10(check.inputGain), c.inputGainDb, 1e-9);
        EXPECT_NEAR(check.shelfGain, c.shelfGain, 1e-12);
        // The frequency is reported whenever the shelf is enabled for noise type 2, even in the
        // row where its gain is still 0.
        EXPECT_EQ(check.shelfFrequency, c.shelf && c.noiseType == 2 ? 120.0 : 0.0);
        EXPECT_EQ(check.clipLevel, 14.0);
        // An overloaded source is brought down to its limit.
        const double divisor = c.overloaded ? std::pow(10.0, c.excess / 20) : 1.0;
        // A stride of 97 samples six points spread across the grid, checking that real and
        // imaginary parts are scaled alike.
        for (int k = 0; k < kAnalysisGridSize; k += 97) {
            EXPECT_NEAR(D[k].re, 3.0 / divisor, 1e-12);
            EXPECT_NEAR(D[k].im, -4.0 / divisor, 1e-12);
        }
    }
}

TEST(SourceLevelCheck, OverloadDividesByTheExcessAndKeepsTheMaximumSum)
{
    std::vector<ZynComplexValue> D(kAnalysisGridSize, ZynComplexValue { 1.0, 0.0 });
    const ZynSourceLevelCheck check = CheckSourceLevel(0, 126.0, 10.0, Parameters(), 1.0, false, D.data());
    // The excess is 126 - 120 = 6 dB and 10^(6/20) = 1.9953. The reported maximum rises by the
    // same 6 dB, so the product checked next stays at 10^(120/20) = 1000.
    EXPECT_NEAR(1.0 / D[0].re, 1.9953, 5e-5);
    // |D| 10^(m/20) is the stored magnitude at the maximum level.
    EXPECT_NEAR(D[0].re * std::pow(10.0, check.maxLevel / 20), std::pow(10.0, 120.0 / 20), 1e-3);
    EXPECT_NEAR(20 * std::log10(check.inputGain), 10.0, 1e-12); // pink noise keeps the generator's
}

TEST(SourceLevelCheck, MissingValues)
{
    ZynPolarFileParameters p = Parameters();
    p.maxLevel0 = ZynPolarField {};
    std::vector<ZynComplexValue> D(kAnalysisGridSize, ZynComplexValue { 1.0, 0.0 });
    // No maximum level: never overloaded, and no compensation of the absent limit.
    ZynSourceLevelCheck check = CheckSourceLevel(0, 500.0, 0.0, p, 0.5, true, D.data());
    EXPECT_EQ(check.overloaded, 0);
    // The absent limit counts as 0, so the excess is the level itself. Had the peak gain of 0.5
    // been compensated, it would be about 6 dB smaller.
    EXPECT_EQ(check.excess, 500.0);
    EXPECT_EQ(D[5].re, 1.0);

    // Q-Noise without a compression ratio: no compressor offset.
    p = Parameters();
    p.compressionRatio = ZynPolarField {};
    check = CheckSourceLevel(2, 118.0, 0.0, p, 1.0, false, D.data());
    EXPECT_EQ(check.levelOffset, 0.0);
    // A ratio of 0, as the older formats carry with a threshold of 0, is no
    // compressor either (1 / 0 would make the offset infinite).
    p.compressionRatio = ZynPolarField { 0.0, 1 };
    p.compressionThreshold = ZynPolarField { 0.0, 1 };
    // Level 3 lies above the threshold of 0, so the compressor formula would apply here if the
    // zero ratio did not rule it out.
    check = CheckSourceLevel(2, 3.0, 0.0, p, 0.5, true, D.data());
    EXPECT_EQ(check.overloaded, 0);
    EXPECT_EQ(check.levelOffset, 0.0);
    // Shelf flag absent: no shelf.
    p = Parameters();
    p.shelfEnabled = true;
    p.shelfEnabledExtent = 0;
    // The same level with the flag present gives a shelf gain of -6 in the table above, so the
    // zeros here come from the missing flag alone.
    check = CheckSourceLevel(2, 121.0, 0.0, p, 1.0, false, D.data());
    EXPECT_EQ(check.shelfGain, 0.0);
    EXPECT_EQ(check.shelfFrequency, 0.0);
}
