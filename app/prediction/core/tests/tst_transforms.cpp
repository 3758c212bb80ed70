// Spectra, impulse responses, block convolution and the point impulse response.
#include "prediction/core/ZynPointImpulseResponse.h"
#include "prediction/core/ZynTransforms.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace ZynCore;

namespace {

// Uniform values between -1 and 1. The fixed seed makes runs repeatable, and the tests pass
// different seeds so that input and response are not the same sequence.
std::vector<double> RandomSignal(int64_t n, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<double> x(n);
    for (double& v : x)
        v = value(engine);
    return x;
}

// The spectrum of a delay of `seconds` on the transform bins.
std::vector<ZynComplexValue> DelaySpectrum(double seconds, double phaseOffset = 0.0)
{
    std::vector<ZynComplexValue> X(kHalfSpectrumLength);
    for (int32_t m = 0; m < kHalfSpectrumLength; ++m) {
        // Bin m lies at m * 48000 / 131072 Hz, about 0.366 Hz apart, so the last bin is at 24000
        // Hz. A positive delay gives a phase that falls with frequency.
        const double phase = -2 * M_PI * (m * 48000.0 / 131072.0) * seconds + phaseOffset;
        X[m] = { std::cos(phase), std::sin(phase) };
    }
    return X;
}

} // namespace

TEST(Transforms, HermitianSpectrumMirrorsAndSignsDcAndNyquist)
{
    std::vector<ZynComplexValue> half(kHalfSpectrumLength);
    // Each bin gets its own value, so a mirror that is off by one shows up.
    for (int32_t k = 0; k < kHalfSpectrumLength; ++k)
        half[k] = { 1.0 + k, 0.5 * k };
    std::vector<ZynComplexValue> full(kImpulseResponseLength);

    struct Case
    {
        ZynComplexValue bin;
        double expected;
    };
    // The first and last bins must be real for a real signal. Each is replaced by its magnitude,
    // signed by its real part: 3+4j becomes 5 and -2 stays -2.
    const Case cases[] = {
        { { -2, 0 }, -2 },
        { { 0, 3 }, -3 }, // on the imaginary axis: negative
        { { 0, -3 }, -3 },
        { { 1, -1 }, std::sqrt(2.0) },
        { { 3, 4 }, 5 },
    };
    for (const Case& c : cases) {
        half[0] = c.bin;
        half[kHalfSpectrumLength - 1] = c.bin;
        BuildHermitianSpectrum(half.data(), full.data());
        for (int32_t index : { 0, kHalfSpectrumLength - 1 }) {
            EXPECT_NEAR(full[index].re, c.expected, 1e-15) << c.bin.re << "+" << c.bin.im << "j";
            EXPECT_EQ(full[index].im, 0.0);
        }
    }
    // The upper half holds the conjugates in reverse order. Bin 65535 maps to 131072 - 65535 =
    // 65537, the neighbour on the other side of Nyquist, and bin 1 maps to the very last element.
    for (int32_t k : { 1, 2, 32768, 65535 }) {
        EXPECT_EQ(full[k].re, half[k].re);
        EXPECT_EQ(full[kImpulseResponseLength - k].re, half[k].re);
        EXPECT_EQ(full[kImpulseResponseLength - k].im, -half[k].im);
    }
}

TEST(Transforms, ReverseComplexBlockKeepsTheMiddle)
{
    std::vector<ZynComplexValue> block(kReversedBlockLength);
    for (int32_t i = 0; i < kReversedBlockLength; ++i)
        block[i] = { double(i), -double(i) };
    // Element i changes places with element 65534 - i, so 100 receives 65434. The length is odd,
    // which leaves 32767 as the one element that stays.
    ReverseComplexBlock(block.data());
    EXPECT_EQ(block[32767].re, 32767);
    EXPECT_EQ(block[0].re, 65534);
    EXPECT_EQ(block[65534].im, 0);
    EXPECT_EQ(block[100].re, 65434);
}

TEST(Transforms, InverseTransformConventionAndScale)
{
    // X[k] = e^(-j 2 pi k 5 / L) is the spectrum of a unit impulse at n = 5.
    ZynTransformWorkspace workspace;
    std::vector<ZynComplexValue> X(kImpulseResponseLength);
    for (int32_t k = 0; k < kImpulseResponseLength; ++k) {
        const double phase = -2 * M_PI * k * 5.0 / kImpulseResponseLength;
        X[k] = { std::cos(phase), std::sin(phase) };
    }
    // Runs in place. The opposite exponent sign would put the impulse at 131072 - 5 = 131067, and
    // leaving out the division by the length would make it 131072 high.
    InverseFft131072(workspace, X.data(), X.data());
    for (int32_t n = 0; n < kImpulseResponseLength; ++n) {
        ASSERT_NEAR(X[n].re, n == 5 ? 1.0 : 0.0, 1e-12) << n;
        ASSERT_NEAR(X[n].im, 0.0, 1e-12) << n;
    }

    // The 2^20 pair: a block of one sample has a constant spectrum, and the
    // inverse returns the block.
    std::vector<ZynComplexValue> spectrum(kConvolutionSpectrumLength);
    const double one = -0.75;
    BlockFft1048576(workspace, &one, 1, spectrum.data());
    for (int32_t k : { 0, 1, 1000, kConvolutionSpectrumLength - 1 }) {
        EXPECT_DOUBLE_EQ(spectrum[k].re, -0.75);
        EXPECT_EQ(spectrum[k].im, 0.0);
    }
    const std::vector<double> block = RandomSignal(5000, 3);
    // The 5000 samples are transformed as if followed by zeros up to the full length. Bin 1 is
    // therefore checked against a cosine with one period in kConvolutionFftLength samples, not one
    // in 5000.
    BlockFft1048576(workspace, block.data(), 5000, spectrum.data());
    EXPECT_NEAR(
        spectrum[1].re,
        [&] {
            double sum = 0;
            for (int n = 0; n < 5000; ++n)
                sum += block[n] * std::cos(2 * M_PI * n / kConvolutionFftLength);
            return sum;
        }(),
        1e-10);
    std::vector<double> back(kConvolutionFftLength);
    InverseFft1048576(workspace, spectrum.data(), back.data());
    // Goes a thousand samples past the block to see that the zero padding comes back as zeros as
    // well.
    for (int n = 0; n < 6000; ++n)
        ASSERT_NEAR(back[n], n < 5000 ? block[n] : 0.0, 1e-14) << n;
}

TEST(Transforms, OnesSpectrumGivesAnImpulseAt65537)
{
    ZynTransformWorkspace workspace;
    const std::vector<ZynComplexValue> ones(kHalfSpectrumLength, ZynComplexValue { 1.0, 0.0 });
    std::vector<double> ir(kImpulseResponseLength);
    // A flat spectrum alone would give an impulse at 0; the rotation at the end of the build moves
    // it to kImpulseRotation.
    BuildImpulseResponse(workspace, ones.data(), ir.data());
    for (int32_t n = 0; n < kImpulseResponseLength; ++n)
        ASSERT_NEAR(ir[n], n == kImpulseRotation ? 1.0 : 0.0, 1e-13) << n;

    std::vector<double> ramp(kImpulseResponseLength);
    for (int32_t n = 0; n < kImpulseResponseLength; ++n)
        ramp[n] = n;
    // Element n moves to (n + 65537) mod 131072. Value 65535 thus wraps to index 0, and 65534
    // lands on the last index.
    RotateImpulseResponse(ramp.data());
    EXPECT_EQ(ramp[65537], 0);
    EXPECT_EQ(ramp[0], 65535);
    EXPECT_EQ(ramp[131071], 65534);
}

TEST(Transforms, ConvolveFullWithImpulses)
{
    ZynTransformWorkspace workspace;
    std::vector<double> input = RandomSignal(kConvolutionLength, 7);
    std::vector<ZynComplexValue> output(kConvolutionLength);
    // An impulse at 0 returns the input itself; one at kImpulseRotation returns it that much
    // later, with zeros before it. The output is as long as the input, so what is pushed past the
    // end is dropped.
    for (int32_t at : { 0, kImpulseRotation }) {
        std::vector<double> response(kImpulseResponseLength, 0.0);
        response[at] = 1.0;
        ConvolveFull(workspace, response.data(), input.data(), output.data());
        double worst = 0;
        for (int32_t n = 0; n < kConvolutionLength; ++n) {
            const double expected = n >= at ? input[n - at] : 0.0;
            worst = std::max(worst, std::fabs(output[n].re - expected));
            ASSERT_EQ(output[n].im, 0.0);
        }
        EXPECT_LT(worst, 1e-12) << "impulse at " << at;
    }
}

TEST(Transforms, ConvolveFullMatchesDirectConvolution)
{
    ZynTransformWorkspace workspace;
    const std::vector<double> input = RandomSignal(kConvolutionLength, 11);
    std::vector<double> response(kImpulseResponseLength, 0.0);
    const std::vector<double> taps = RandomSignal(64, 13);
    // Taps spread over the response, so that blocks overlap by its full length.
    for (int t = 0; t < 64; ++t)
        response[t * 2047] = taps[t];
    std::vector<ZynComplexValue> output(kConvolutionLength);
    ConvolveFull(workspace, response.data(), input.data(), output.data());

    // Transform rounding grows with the size of the whole signal rather than of one sample, so the
    // tolerance is scaled by the largest output.
    double peak = 0;
    for (const ZynComplexValue& v : output)
        peak = std::max(peak, std::fabs(v.re));
    // The samples on both sides of block and transform ends, where a wrong overlap would show
    // first, are picked by hand. The loop below adds an even spread over the rest.
    std::vector<int32_t> checked = { 0, 1, 130000, kConvolutionBlockLength - 1, kConvolutionBlockLength,
        kConvolutionBlockLength + 1000, kConvolutionFftLength - 1, kConvolutionFftLength,
        2 * kConvolutionBlockLength - 1, 2 * kConvolutionBlockLength, kConvolutionLength - 1 };
    for (int32_t n = 0; n < kConvolutionLength; n += 7919)
        checked.push_back(n);
    for (int32_t n : checked) {
        double direct = 0;
        for (int t = 0; t < 64; ++t) {
            const int32_t k = t * 2047;
            // Samples before the start of the input count as zero; without the test the index
            // would be negative.
            if (n >= k)
                direct += response[k] * input[n - k];
        }
        ASSERT_NEAR(output[n].re, direct, 1e-12 * peak) << n;
    }
}

// In place, the output samples from the shift on replace the signal to the
// bit, across every block boundary (whose overlap lands on the next block's
// input), and the zero tail stays zero.
TEST(Transforms, ConvolveInPlaceGivesConvolveFullsSamples)
{
    ZynTransformWorkspace workspace;
    std::vector<double> signal = RandomSignal(kConvolutionLength, 17);
    const int32_t count = kExcitationSampleCount;
    std::fill(signal.begin() + count, signal.end(), 0.0);
    const std::vector<double> response = RandomSignal(kImpulseResponseLength, 19);
    std::vector<double> full(kConvolutionLength);
    ConvolveFull(workspace, response.data(), signal.data(), full.data());
    // Shift 0 keeps the start of the convolution, and half the response length skips its first
    // 65536 samples. Since full is read at n + shift, count plus shift must stay within
    // kConvolutionLength.
    for (int32_t shift : { 0, kImpulseResponseLength / 2 }) {
        // A fresh copy for each shift, because the call overwrites its input.
        std::vector<double> inPlace = signal;
        ConvolveInPlace(workspace, response.data(), inPlace.data(), shift, count);
        for (int32_t n = 0; n < count; ++n)
            ASSERT_EQ(inPlace[n], full[n + shift]) << n << " shift " << shift;
        for (int32_t n = count; n < kConvolutionLength; ++n)
            ASSERT_EQ(inPlace[n], 0.0) << n;
    }

    // Clipped as it is read: the samples of clipping first, then convolving.
    std::vector<double> clipped = signal;
    for (double& v : clipped)
        v = std::clamp(v, -0.5, 0.5);
    // Reuses full for the new reference, so the comparisons with the unclipped result have to be
    // finished by now.
    ConvolveFull(workspace, response.data(), clipped.data(), full.data());
    const int32_t shift = kImpulseResponseLength / 2;
    std::vector<double> inPlace = signal;
    ConvolveClippedInPlace(workspace, response.data(), inPlace.data(), shift, count, 0.5);
    for (int32_t n = 0; n < count; ++n)
        ASSERT_EQ(inPlace[n], full[n + shift]) << n << " clipped";
}

// Shared block spectra give ConvolveFull's samples to the bit for an input
// that ends inside a block, on one thread and on several, and leave the
// output past `count` alone.
TEST(Transforms, ConvolveSharedGivesConvolveFullsSamples)
{
    ZynTransformWorkspace workspace;
    // The signal ends 12345 samples into the second block, so the last block transformed is only
    // partly filled.
    const int32_t used = kConvolutionBlockLength + 12345;
    std::vector<double> input = RandomSignal(kConvolutionLength, 23);
    std::fill(input.begin() + used, input.end(), 0.0);
    const std::vector<double> response = RandomSignal(kImpulseResponseLength, 29);
    std::vector<double> full(kConvolutionLength);
    ConvolveFull(workspace, response.data(), input.data(), full.data());
    const int32_t shift = kImpulseResponseLength / 2, count = kExcitationSampleCount;
    const int previous = omp_get_max_threads();
    for (int threads : { 1, 4 }) {
        omp_set_num_threads(threads);
        // The spectra are built again for each thread count, so both the transform and the
        // convolution run under the setting just made.
        ZynSharedBlockSpectra spectra;
        TransformConvolutionBlocks(input.data(), used, spectra);
        // The 7.0 marks samples that were not written: any change past count shows as another
        // value.
        std::vector<double> output(kConvolutionLength, 7.0);
        ConvolveShared(workspace, response.data(), spectra, output.data(), shift, count);
        for (int32_t n = 0; n < count; ++n)
            ASSERT_EQ(output[n], full[n + shift]) << n << " on " << threads << " threads";
        for (int32_t n = count; n < kConvolutionLength; ++n)
            ASSERT_EQ(output[n], 7.0) << n;
    }
    // The thread count outlives the test, so the earlier value is put back.
    omp_set_num_threads(previous);
}

TEST(PointImpulseResponse, ImpulsesAndArrivalDelays)
{
    struct Case
    {
        const char* name;
        std::vector<ZynComplexValue> X;
        std::vector<int32_t> peaks; // accepted peak indices
        double peakValue;
        double delay;
    };
    // The delay is the time of the peak plus a correction a taken from the phase at Nyquist. For
    // all ones the peak at 65537 reads 1/48000 s and a is -1/48000 s, which gives 0. A delay of 10
    // ms is 480 samples, and rounding of a phase near 0 decides between the two accepted indices.
    const Case cases[] = {
        // phi = 0 exactly: a = -1/48000, the impulse one sample late, delay 0.
        { "ones", std::vector<ZynComplexValue>(kHalfSpectrumLength, { 1.0, 0.0 }), { 65537 }, 1.0, 0.0 },
        // phi = pi: no shift; the sign is kept.
        { "minus ones", std::vector<ZynComplexValue>(kHalfSpectrumLength, { -1.0, 0.0 }), { 65536 }, -1.0,
            0.0 },
        // 240 whole turns at Nyquist: phi is 0 up to rounding.
        { "10 ms", DelaySpectrum(0.01), { 65536 + 480, 65536 + 481 }, 1.0, 0.01 },
        // Nyquist phase 0.1 rad: psi = -0.1, a = -0.1 / (2 pi 24000).
        { "nyquist 0.1", DelaySpectrum(-0.1 / kNyquistAngularFrequency), { 65536 }, 1.0, -6.6315e-7 },
    };
    std::vector<double> ir(kImpulseResponseLength), t(kImpulseResponseLength);
    for (const Case& c : cases) {
        // A value that no case expects, so a delay left unset is noticed.
        double delay = 99;
        PointImpulseResponse(c.X.data(), ir.data(), t.data(), delay);
        int32_t peak = 0;
        // The search goes by magnitude, or the negative impulse of "minus ones" would be missed.
        for (int32_t n = 1; n < kImpulseResponseLength; ++n)
            if (std::fabs(ir[n]) > std::fabs(ir[peak]))
                peak = n;
        EXPECT_NE(std::find(c.peaks.begin(), c.peaks.end(), peak), c.peaks.end())
            << c.name << " peak " << peak;
        EXPECT_EQ(ir[peak], c.peakValue) << c.name;
        // The expected -6.6315e-7 is written with five digits only, so that case gets a wider
        // tolerance than the rest.
        EXPECT_NEAR(delay, c.delay, c.delay == -6.6315e-7 ? 5e-11 : 1e-12) << c.name;
    }
    // The time axis is (n - 65536) / 48000, with zero at the middle. It has one more sample before
    // zero than after, so the ends differ by one sample period in size.
    EXPECT_EQ(t[65536], 0.0);
    EXPECT_DOUBLE_EQ(t[0], -1.3653333333333333);
    EXPECT_DOUBLE_EQ(t[131071], 1.3653125);
}

TEST(PointImpulseResponse, ZeroSpectrumGivesZerosAndTheFirstSampleTime)
{
    const std::vector<ZynComplexValue> zeros(kHalfSpectrumLength, { 0.0, 0.0 });
    std::vector<double> ir(kImpulseResponseLength, 7.0), t(kImpulseResponseLength);
    double delay = 0;
    PointImpulseResponse(zeros.data(), ir.data(), t.data(), delay);
    for (double v : ir)
        ASSERT_EQ(v, 0.0);
    // With no peak to find, the first sample is taken, at -65536 / 48000 s. A phase of 0 adds the
    // same -1/48000 s as for all ones, which makes -65537 / 48000.
    EXPECT_DOUBLE_EQ(delay, -65537.0 / 48000.0);
}
