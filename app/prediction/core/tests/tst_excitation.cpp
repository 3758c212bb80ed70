// Q-Noise excitation analysis on the excitation file the build generates.
#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynExcitationAnalysis.h"
#include "prediction/core/ZynTransforms.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace ZynCore;

namespace {

const std::string kQNoiseFile = TARVEK_QNOISE_FILE;
const double kTwoSources = 20 * std::log10(2.0);

struct Levels
{
    double rms = 0;
    double peak = 0;
    double bandRms[kThirdOctaveBandCount] = {};
    double bandPeak[kThirdOctaveBandCount] = {};
};

// One loudspeaker chain; responses are functions of the bin frequency.
struct Chain
{
    std::function<ZynComplexValue(double)> input = [](double) { return ZynComplexValue { 1.0, 0.0 }; };
    std::function<ZynComplexValue(double)> output = [](double) { return ZynComplexValue { 1.0, 0.0 }; };
    double levelOffset = 29; // unity gain
    double shelfGain = 0;
    double shelfFrequency = 1000;
    double clipLevel = 100; // far above the signal
};

ZynArrayPtr Values(const std::vector<Chain>& chains, double Chain::*field)
{
    const int32_t n[1] = { int32_t(chains.size()) };
    ZynArrayPtr a(CreateDoubleArray(1, n));
    for (std::size_t h = 0; h < chains.size(); ++h)
        ArrayData<double>(*a)[h] = chains[h].*field;
    return a;
}

ZynArrayPtr Responses(const std::vector<Chain>& chains, bool input)
{
    const int32_t S = int32_t(chains.size());
    const int32_t extents[2] = { S, kHalfSpectrumLength };
    ZynArrayPtr a(CreateComplexArray(2, extents));
    for (int32_t h = 0; h < S; ++h)
        for (int32_t k = 0; k < kHalfSpectrumLength; ++k) {
            const double f = k * 48000.0 / 131072.0;
            ArrayData<ZynComplexValue>(*a)[h + int64_t(S) * k]
                = input ? chains[h].input(f) : chains[h].output(f);
        }
    return a;
}

Levels Analyse(const std::vector<Chain>& chains, double timeAdvance = 0,
    const std::string& file = kQNoiseFile, ZynExcitationWorkspace* workspace = nullptr)
{
    ZynArrayPtr out = Responses(chains, false);
    ZynArrayPtr in = Responses(chains, true);
    ZynArrayPtr offsets = Values(chains, &Chain::levelOffset);
    ZynArrayPtr gains = Values(chains, &Chain::shelfGain);
    ZynArrayPtr corners = Values(chains, &Chain::shelfFrequency);
    ZynArrayPtr clips = Values(chains, &Chain::clipLevel);
    ZynArrayPtr path(CreateCharRow(file));
    Levels l;
    if (workspace)
        PredictExcitationLevels(*out, *in, *offsets, *gains, *corners, *clips, timeAdvance, *path, l.rms,
            l.peak, l.bandRms, l.bandPeak, *workspace);
    else
        PredictExcitationLevels(*out, *in, *offsets, *gains, *corners, *clips, timeAdvance, *path, l.rms,
            l.peak, l.bandRms, l.bandPeak);
    return l;
}

// b - a for every result, checked against `shift` dB.
void ExpectShift(const Levels& a, const Levels& b, double shift, double tolerance)
{
    EXPECT_NEAR(b.rms - a.rms, shift, tolerance);
    EXPECT_NEAR(b.peak - a.peak, shift, tolerance);
    for (int i = 0; i < kThirdOctaveBandCount; ++i) {
        EXPECT_NEAR(b.bandRms[i] - a.bandRms[i], shift, tolerance) << "band " << i;
        EXPECT_NEAR(b.bandPeak[i] - a.bandPeak[i], shift, tolerance) << "band " << i;
    }
}

void ExpectAllMinusInfinity(const Levels& l)
{
    EXPECT_EQ(l.rms, -HUGE_VAL);
    EXPECT_EQ(l.peak, -HUGE_VAL);
    for (int i = 0; i < kThirdOctaveBandCount; ++i) {
        EXPECT_EQ(l.bandRms[i], -HUGE_VAL);
        EXPECT_EQ(l.bandPeak[i], -HUGE_VAL);
    }
}

std::string WriteDoubles(const std::string& name, const std::vector<double>& values, int extraBytes = 0)
{
    const std::string path = testing::TempDir() + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(values.data(), sizeof(double), values.size(), f);
    for (int i = 0; i < extraBytes; ++i)
        std::fputc(0x55, f);
    std::fclose(f);
    return path;
}

// The unity chain on the shipped signal, computed once.
const Levels& Unity()
{
    static const Levels levels = Analyse({ Chain() });
    return levels;
}

} // namespace

TEST(ExcitationAnalysis, ReadAllDoubles)
{
    std::vector<double> values(2500);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = 0.25 * double(i) - 3;
    // Three stray bytes after the last whole value are not a value.
    const std::string path = WriteDoubles("read_all.bin", values, 3);
    ZynArrayPtr name(CreateCharRow(path));
    const int8_t id = OpenCoreFile(*name);
    ASSERT_GE(id, kFirstSlotFileId);
    ZynNumericArray* read = nullptr;
    InitVector(read);
    ZynArrayPtr owner(read);
    ReadAllDoubles(id, *read);
    ASSERT_EQ(VectorLength(*read), 2500);
    for (int i = 0; i < 2500; ++i)
        ASSERT_EQ(ArrayData<double>(*read)[i], values[i]);
    EXPECT_EQ(CloseCoreFile(id), 0);

    for (double other : { 0.0, 1.0, 2.0, double(id) }) {
        ReadAllDoubles(other, *read);
        EXPECT_EQ(VectorLength(*read), 0) << other;
    }
}

TEST(ExcitationAnalysis, NoSourcesOrNoFileGiveMinusInfinity)
{
    ExpectAllMinusInfinity(Analyse({}));
    ExpectAllMinusInfinity(Analyse({ Chain() }, 0, testing::TempDir() + "absent/qNoise_48.bin"));
    // A silent source contributes nothing.
    Chain silent;
    silent.output = [](double) { return ZynComplexValue { 0.0, 0.0 }; };
    ExpectAllMinusInfinity(Analyse({ silent }));
}

TEST(ExcitationAnalysis, UnityChainMeasuresTheSignal)
{
    const Levels& l = Unity();
    EXPECT_NEAR(l.rms, -21.5, 0.01);
    EXPECT_NEAR(l.peak, -3.5, 0.01);
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        EXPECT_TRUE(std::isfinite(l.bandRms[b])) << b;
        EXPECT_LT(l.bandRms[b], l.bandPeak[b]) << b;
        EXPECT_LT(l.bandRms[b], -21.5) << b;
    }

    // The level offset is a plain gain: 6 dB less offset is 6 dB more level.
    Chain louder;
    louder.levelOffset = 23;
    ExpectShift(l, Analyse({ louder }), 6.0, 1e-9);
}

TEST(ExcitationAnalysis, TwoIdenticalSourcesAddSixDecibels)
{
    ExpectShift(Unity(), Analyse({ Chain(), Chain() }), kTwoSources, 1e-9);

    // Each source is clipped in its own chain, before the sum.
    Chain clipped;
    clipped.clipLevel = -30;
    const Levels one = Analyse({ clipped });
    EXPECT_NEAR(one.peak, -30, 1e-6);
    ExpectShift(one, Analyse({ clipped, clipped }), kTwoSources, 1e-9);
}

// The sources' chains run in parallel and are summed in source order: four
// different chains give the same levels to the bit on one thread and on
// several, and a workspace used for them serves later calls as a fresh one
// would.
TEST(ExcitationAnalysis, ParallelSourcesGiveTheOneThreadLevels)
{
    std::vector<Chain> chains(4);
    chains[0].clipLevel = -12;
    chains[1].levelOffset = 35;
    chains[1].shelfGain = 6;
    chains[2].output = [](double f) { return ZynComplexValue { std::cos(f * 1e-3), -std::sin(f * 1e-3) }; };
    chains[3].input = [](double f) { return ZynComplexValue { 1.0 / (1.0 + f / 2000.0), 0.0 }; };
    chains[3].clipLevel = -20;
    const int threads = omp_get_max_threads();
    omp_set_num_threads(1);
    const Levels sequential = Analyse(chains);
    omp_set_num_threads(4);
    ZynExcitationWorkspace workspace;
    Analyse(chains, 0.0005, kQNoiseFile, &workspace); // other values in the lanes
    const Levels parallelAgain = Analyse(chains, 0, kQNoiseFile, &workspace);
    const Levels single = Analyse({ Chain() }, 0, kQNoiseFile, &workspace);
    omp_set_num_threads(threads);
    EXPECT_GE(workspace.lanes.size(), 2u);
    auto expectSame = [](const Levels& a, const Levels& b) {
        EXPECT_EQ(a.rms, b.rms);
        EXPECT_EQ(a.peak, b.peak);
        for (int i = 0; i < kThirdOctaveBandCount; ++i) {
            EXPECT_EQ(a.bandRms[i], b.bandRms[i]) << "band " << i;
            EXPECT_EQ(a.bandPeak[i], b.bandPeak[i]) << "band " << i;
        }
    };
    expectSame(sequential, parallelAgain);
    expectSame(Unity(), single);
}

TEST(ExcitationAnalysis, ClipAt200DecibelsBelowFullScale)
{
    Chain chain;
    chain.clipLevel = -200;
    const Levels l = Analyse({ chain });
    EXPECT_NEAR(l.peak, -200, 1e-6);
    EXPECT_NEAR(l.rms, -200, 0.01);

    std::vector<double> s = { 3e-10, -3e-10, 5e-11, -1e-10, std::nan(""), 0.0 };
    ClipSymmetric(s.data(), int64_t(s.size()), 1e-10);
    EXPECT_EQ(s[0], 1e-10);
    EXPECT_EQ(s[1], -1e-10);
    EXPECT_EQ(s[2], 5e-11);
    EXPECT_EQ(s[3], -1e-10);
    EXPECT_TRUE(std::isnan(s[4]));
    EXPECT_EQ(s[5], 0.0);
}

TEST(ExcitationAnalysis, LowShelf)
{
    // Gain exactly 0: no filter, whatever the corner frequency.
    Chain flat;
    flat.shelfFrequency = 40;
    const Levels unfiltered = Analyse({ flat });
    EXPECT_EQ(unfiltered.rms, Unity().rms);
    for (int b = 0; b < kThirdOctaveBandCount; ++b)
        EXPECT_EQ(unfiltered.bandRms[b], Unity().bandRms[b]);

    // +6 dB below 1 kHz: the 31.5 Hz band gains 6 dB, the 10 kHz band nothing.
    Chain shelf;
    shelf.shelfGain = 6;
    shelf.shelfFrequency = 1000;
    const Levels raised = Analyse({ shelf });
    EXPECT_NEAR(raised.bandRms[15 - 11] - Unity().bandRms[15 - 11], 6.0, 0.05);
    EXPECT_NEAR(raised.bandRms[40 - 11] - Unity().bandRms[40 - 11], 0.0, 0.05);
    EXPECT_GT(raised.rms, Unity().rms);

    // A tiny gain does run the filter.
    Chain tiny;
    tiny.shelfGain = 0.0001;
    EXPECT_NE(Analyse({ tiny }).rms, Unity().rms);
}

TEST(ExcitationAnalysis, TimeAdvanceMovesTheOutputResponseEarlier)
{
    // An output response delayed by 0.5 s, advanced by 0.5 s, is the unity chain.
    Chain delayed;
    delayed.output = [](double f) {
        const double phase = -2 * M_PI * f * 0.5;
        return ZynComplexValue { std::cos(phase), std::sin(phase) };
    };
    ExpectShift(Unity(), Analyse({ delayed }, 0.5), 0.0, 1e-6);

    // Without the advance, the analysis windows see other parts of the signal.
    const Levels late = Analyse({ delayed }, 0.0);
    double largest = 0;
    for (int b = 0; b < kThirdOctaveBandCount; ++b)
        largest = std::max(largest, std::fabs(late.bandRms[b] - Unity().bandRms[b]));
    EXPECT_GT(largest, 0.1);
}

TEST(ExcitationAnalysis, ShortFileIsZeroFilled)
{
    const std::string path = WriteDoubles("short.bin", { 0.25, -0.5, 0.125 });
    const Levels l = Analyse({ Chain() }, 0, path);
    EXPECT_NEAR(l.peak, 20 * std::log10(0.5), 1e-9);
    EXPECT_NEAR(l.rms, 10 * std::log10((0.0625 + 0.25 + 0.015625) / kExcitationSampleCount), 1e-9);
    // The analysis windows, from second 42 on, hold nothing but rounding.
    EXPECT_LT(l.bandRms[10], -250);
}
