// Third-octave filter bank: design, band responses and filtering in pieces.
#include "prediction/core/ZynThirdOctaveFilterBank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

using namespace ZynCore;

namespace {

// Half a third-octave step in base ten, 10^(1/20). A band's edges are its midband frequency
// divided and multiplied by it, and neighbouring midbands lie a factor kHalfBand squared,
// 10^(1/10), apart, so bands meet edge to edge. The 1000 Hz band runs from 891.25 to 1122.02 Hz.
constexpr double kHalfBand = 1.1220184543019633;

// |H| of band b at normalised frequency w (1 = Nyquist).
double BandMagnitude(const ThirdOctaveFilterBank& bank, int b, double w)
{
    // The unit delay on the unit circle: w = 0 gives z1 = 1 (DC) and w = 1 gives z1 = -1
    // (Nyquist).
    const std::complex<double> z1 = std::polar(1.0, -M_PI * w);
    std::complex<double> h = 1.0;
    for (const ZynBiquadCoefficients& s : bank.sections[b])
        h *= (s.b[0] + s.b[1] * z1 + s.b[2] * z1 * z1) / (s.a[0] + s.a[1] * z1 + s.a[2] * z1 * z1);
    return std::abs(h);
}

// Designs the coefficients without filtering anything. The sample rate has to be set between
// construction and design, because the band edges are placed relative to it.
ThirdOctaveFilterBank DesignedBank(double sampleRate)
{
    ThirdOctaveFilterBank bank;
    FilterBankConstruct(bank);
    bank.sampleRate = sampleRate;
    DesignThirdOctaveBank(bank);
    return bank;
}

// Tells a designed band by a nonzero leading numerator coefficient in either of its first two
// sections.
bool Designed(const ThirdOctaveFilterBank& bank, int b)
{
    return bank.sections[b][0].b[0] != 0 || bank.sections[b][1].b[0] != 0;
}

// Runs `x` through a fresh bank in pieces of the given lengths.
std::vector<double> Filter(
    double sampleRate, const std::vector<double>& x, const std::vector<int32_t>& pieces)
{
    ThirdOctaveFilterBank bank;
    FilterBankConstruct(bank);
    bank.sampleRate = sampleRate;
    // Results are kept band after band: sample i of band b is at b * x.size() + i, whatever the
    // pieces were. The tests index the returned vector in this way.
    std::vector<double> all(x.size() * kThirdOctaveBandCount);
    // The first piece's length serves as the initial extent, so `pieces` must not be empty. Its
    // lengths must not add up to more than x.size().
    ZynArrayPtr in(CreateDoubleArray(1, &pieces[0]));
    ZynArrayPtr out(CreateDoubleArray(1, &pieces[0]));
    int32_t start = 0;
    for (int32_t length : pieces) {
        ResizeVector(*in, length, sizeof(double));
        std::copy(x.begin() + start, x.begin() + start + length, ArrayData<double>(*in));
        FilterBankStep(bank, *in, *out);
        EXPECT_EQ(out->rank, 2);
        EXPECT_EQ(out->extents[0], length);
        EXPECT_EQ(out->extents[1], kThirdOctaveBandCount);
        // The step's output has one column per band, as long as the current piece, so source and
        // target strides differ. With pieces 7001 and 12999, the second piece's first sample of
        // band 2 moves from 2 * 12999 to 2 * 20000 + 7001.
        for (int b = 0; b < kThirdOctaveBandCount; ++b)
            for (int32_t i = 0; i < length; ++i)
                all[b * x.size() + start + i] = ArrayData<double>(*out)[b * int64_t(length) + i];
        start += length;
    }
    FilterBankRelease(bank);
    EXPECT_EQ(bank.state, ZynFilterBankState::Released);
    return all;
}

} // namespace

TEST(ThirdOctaveFilterBank, MidbandFrequencies)
{
    // Index b stands for the exact frequency 10^((b + 11) / 10), not the rounded nominal one:
    // 10^1.1 = 12.589 for b = 0 and 10^4.3 = 19952.6 for b = 32.
    EXPECT_DOUBLE_EQ(ThirdOctaveMidbandFrequency(0), 12.589254117941675);
    EXPECT_EQ(ThirdOctaveMidbandFrequency(19), 1000.0);
    EXPECT_DOUBLE_EQ(ThirdOctaveMidbandFrequency(32), 19952.62314968879);
}

TEST(ThirdOctaveFilterBank, BandResponsesAt48kHz)
{
    const ThirdOctaveFilterBank bank = DesignedBank(48000);
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        SCOPED_TRACE(b + kFirstBandNumber);
        ASSERT_TRUE(Designed(bank, b));
        // Band numbers up to 20, with midbands up to 100 Hz, take the scaled route. Their
        // responses are held to a looser tolerance below.
        EXPECT_EQ(bank.scaledRoute[b], b + kFirstBandNumber <= 20);
        const double tolerance = bank.scaledRoute[b] ? 1e-4 : 1e-6;

        const double u = ThirdOctaveMidbandFrequency(b) / 24000;
        const double w1 = u / kHalfBand, w2 = u * kHalfBand;
        // The bilinear transform warps frequency, so the peak is not at the geometric middle u of
        // the edges but at the c with cos(pi c) = sin(pi (w1 + w2)) / (sin(pi w1) + sin(pi w2)).
        // In low bands the two nearly coincide; in the highest band c is about 20.8 kHz against a
        // midband frequency of 19.95 kHz.
        const double c
            = std::acos(std::sin(M_PI * (w1 + w2)) / (std::sin(M_PI * w1) + std::sin(M_PI * w2))) / M_PI;
        EXPECT_NEAR(BandMagnitude(bank, b, c), 1.0, tolerance);
        // Both edges are half-power points, 3.01 dB below the peak.
        EXPECT_NEAR(BandMagnitude(bank, b, w1), M_SQRT1_2, tolerance);
        EXPECT_NEAR(BandMagnitude(bank, b, w2), M_SQRT1_2, tolerance);
        // Double zeros at DC and Nyquist.
        EXPECT_LT(BandMagnitude(bank, b, 0.0), 1e-9);
        EXPECT_LT(BandMagnitude(bank, b, 1.0), 1e-9);

        const double atMidband = 20 * std::log10(BandMagnitude(bank, b, u));
        if (b + kFirstBandNumber < 43) {
            EXPECT_NEAR(atMidband, 0.0, 0.002);
        } else {
            // The highest band's digital centre lies above its midband frequency.
            EXPECT_NEAR(atMidband, -0.04, 0.01);
        }
        // One octave away the band is well down.
        EXPECT_LT(BandMagnitude(bank, b, u * 2 < 1 ? u * 2 : u / 2), 0.1);
        for (const ZynBiquadCoefficients& s : bank.sections[b]) {
            EXPECT_EQ(s.a[0], 1.0);
            // Stable: both poles of every section inside the unit circle.
            EXPECT_LT(s.a[2], 1.0);
            // Together with a[2] < 1 this bounds the poles, given a[0] = 1. The product of the
            // poles alone is not enough: poles 1.1 and 0.5 give a[2] = 0.55, but |a[1]| = 1.6
            // exceeds 1.55.
            EXPECT_LT(std::fabs(s.a[1]), 1.0 + s.a[2]);
        }
    }
}

TEST(ThirdOctaveFilterBank, ConstantInputDecaysInEveryBand)
{
    // Eight seconds, because the lowest band is only about 2.9 Hz wide and its response to the
    // switched-on constant dies away slowest.
    const std::vector<double> ones(8 * 48000, 1.0);
    const std::vector<double> y = Filter(48000, ones, { int32_t(ones.size()) });
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        double tail = 0;
        for (std::size_t i = ones.size() - 1000; i < ones.size(); ++i)
            tail = std::max(tail, std::fabs(y[b * ones.size() + i]));
        EXPECT_LT(tail, 1e-6) << "band " << b + kFirstBandNumber;
    }
}

TEST(ThirdOctaveFilterBank, StepsContinueFromTheStoredStates)
{
    std::mt19937 engine(5);
    std::normal_distribution<double> noise;
    std::vector<double> x(20000);
    for (double& v : x)
        v = noise(engine);
    const std::vector<double> once = Filter(48000, x, { 20000 });
    const std::vector<double> twice = Filter(48000, x, { 7001, 12999 });
    // A one-sample piece forces every delayed value to come from the stored states, and an empty
    // piece must leave those states alone.
    const std::vector<double> many = Filter(48000, x, { 1, 4999, 0, 15000 });
    for (std::size_t i = 0; i < once.size(); ++i) {
        // Equality is exact: cutting the input must not change even the rounding. The index covers
        // all bands, so i / 20000 is the band and i % 20000 the sample.
        ASSERT_EQ(once[i], twice[i]) << i;
        ASSERT_EQ(once[i], many[i]) << i;
    }
}

TEST(ThirdOctaveFilterBank, HighestBandNearTheNyquistFrequency)
{
    // At 40 kHz the top band reaches above Nyquist: a high-pass from its lower edge.
    const ThirdOctaveFilterBank at40 = DesignedBank(40000);
    for (int b = 0; b < kThirdOctaveBandCount; ++b)
        ASSERT_TRUE(Designed(at40, b)) << b;
    // 19952.6 / 1.12202 = 17782.8 Hz, or 0.889 of the 20 kHz Nyquist frequency. The upper edge
    // would be 22387 Hz.
    const double w1 = ThirdOctaveMidbandFrequency(32) / kHalfBand / 20000;
    EXPECT_NEAR(BandMagnitude(at40, 32, 1.0), 1.0, 1e-12);
    EXPECT_NEAR(BandMagnitude(at40, 32, w1), M_SQRT1_2, 1e-9);
    EXPECT_LT(BandMagnitude(at40, 32, 0.0), 1e-12);
    EXPECT_LT(BandMagnitude(at40, 32, w1 / 2), 0.2);

    // At 35 kHz its lower edge is above Nyquist: not designed, zeros out.
    std::vector<double> x(2000);
    // At 35 kHz these tones lie near 3.9 kHz and 16.2 kHz. The second falls within band index 31,
    // which starts at 14125 Hz, so that band must respond while the one above stays silent.
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = std::sin(0.7 * double(i)) + std::sin(2.9 * double(i));
    const std::vector<double> y = Filter(35000, x, { 2000 });
    double top = 0, below = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        top = std::max(top, std::fabs(y[32 * x.size() + i]));
        below = std::max(below, std::fabs(y[31 * x.size() + i]));
    }
    EXPECT_EQ(top, 0.0);
    EXPECT_GT(below, 0.01);
}

TEST(BandpassDesign, QuarticRootsOfKnownPolynomials)
{
    using C = std::complex<double>;
    struct Case
    {
        const char* name;
        C roots[4];
    };
    // The second case expands to x^4 - 3x^2 - 4, whose odd coefficients vanish, and the last has
    // repeated roots.
    const Case cases[] = {
        { "real", { 1.0, -2.0, 3.0, -4.0 } },
        { "biquadratic", { 2.0, -2.0, C(0, 1), C(0, -1) } },
        { "two conjugate pairs", { C(0.9, 0.3), C(0.9, -0.3), C(0.7, 0.6), C(0.7, -0.6) } },
        { "double roots", { 0.5, 0.5, -1.5, -1.5 } },
    };
    for (const Case& c : cases) {
        // Expand (x - r0)(x - r1)(x - r2)(x - r3).
        C p[5] = { 1.0, 0.0, 0.0, 0.0, 0.0 };
        // Multiplies by (x - r) in place. Going down from i = 4 keeps p[i - 1] at its old value
        // until it has been used: after root 1 the coefficients start 1, -1, and root -2 turns
        // them into 1, 1, -2.
        for (const C& r : c.roots)
            for (int i = 4; i >= 1; --i)
                p[i] = p[i] - r * p[i - 1];
        ZynComplex found[4];
        // The leading 1 is implied. Complex roots occur in conjugate pairs, so the imaginary parts
        // dropped here are zero apart from rounding.
        QuarticRoots(p[1].real(), p[2].real(), p[3].real(), p[4].real(), found);
        for (const C& r : c.roots) {
            double nearest = 1e9;
            for (const ZynComplex& f : found)
                nearest = std::min(nearest, std::abs(f - r));
            // Double roots limit the accuracy: a coefficient error near 1e-16 shifts them by about
            // 1e-8.
            EXPECT_LT(nearest, 1e-7) << c.name << " root " << r;
        }
    }
}
