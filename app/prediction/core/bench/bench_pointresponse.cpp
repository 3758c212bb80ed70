// Throughput of the microphone response in sources x microphones per second,
// for Q-Noise (excitation analysis on the generated signal) and pink noise
// with 3 sources, and for Q-Noise with 8 sources on 1 and 8 threads (the
// sources' chains run in parallel), also in paired rounds of one call on
// each; and the share of the 8-source Q-Noise
// time on one thread that the transforms take, timed inside the same runs
// (the FFTs of the excitation's blocks, once, of per source two impulse
// responses and two overlap-add convolutions, and of the microphone's
// impulse response); and those transforms alone on 1 and 8 threads (a lane
// per source), which shows how far the memory-bound 2^20-point transforms
// scale on the machine.
#include "bench_pointresponse.h"

#include "prediction/core/ZynExcitationAnalysis.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPointResponse.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynTransforms.h"
#include "prediction/core/bench/BenchFileDates.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace ZynCore;

namespace {

constexpr int kPointSources = 3;
constexpr int kParallelSources = 8;

struct PointScene
{
    std::string folder;
    ZynArrayPtr positions, orientations, names, gainsA, gainsB, gains, responses, delays, noisePath;
};

// The scenes made so far, by their number of sources.
std::map<int32_t, PointScene>& PointScenes()
{
    static std::map<int32_t, PointScene> scenes;
    return scenes;
}

// The scene of `sources` sources (all with the same data file).
PointScene& ThePointScene(int32_t sources)
{
    std::map<int32_t, PointScene>& scenes = PointScenes();
    auto found = scenes.find(sources);
    if (found != scenes.end())
        return found->second;
    PointScene& scene = scenes[sources] = [sources] {
        PointScene s;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvek-bench-point-XXXXXX";
        s.folder = mkdtemp(pattern.data()) ? pattern : std::string();
        const std::string file = s.folder + "/point.pol3d";
        ZynPol3dHeader header;
        header.delay = 0.004;
        header.referenceDistance = 1.0;
        header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = 140;
        header.clipLevel = 30;
        header.overLimitOffset = 3;
        header.compressionRatio = 4;
        header.compressionThreshold = 120;
        auto level = [](int32_t d, int32_t k) {
            return ZynPol3dCodePair { MagnitudeCode(110.0 - 0.2 * (d % 181) - 0.01 * k),
                static_cast<uint16_t>((d * 37 + k * 911) & 0xffff) };
        };
        std::string error;
        if (!WritePol3dFile(file, ZynPol3dFormat::Version901, header, level, ZynPol3dLayout {}, &error))
            std::fprintf(stderr, "%s\n", error.c_str());
        DateBenchmarkFilesBack(s.folder);

        const int32_t S = sources;
        const int32_t rows[2] = { S, 3 }, axes[3] = { S, 3, 3 }, one[1] = { S }, grid[2] = { S, 512 },
                      names[2] = { S, static_cast<int32_t>(file.size()) };
        s.positions.reset(CreateDoubleArray(2, rows));
        s.orientations.reset(CreateDoubleArray(3, axes));
        s.names.reset(CreateBoolArray(2, names));
        s.gainsA.reset(CreateDoubleArray(1, one));
        s.gainsB.reset(CreateDoubleArray(1, one));
        s.gains.reset(CreateDoubleArray(1, one));
        s.delays.reset(CreateDoubleArray(1, one));
        s.responses.reset(CreateComplexArray(2, grid));
        for (int32_t src = 0; src < S; ++src) {
            ArrayData<double>(*s.positions)[src] = 0.0;
            ArrayData<double>(*s.positions)[src + S] = -1.0 + src % 3 + 0.2 * (src / 3);
            ArrayData<double>(*s.positions)[src + 2 * S] = 6.0 - 0.4 * (src % 3) - 0.1 * (src / 3);
            for (int i = 0; i < 3; ++i) // local z along world x
                ArrayData<double>(*s.orientations)[src + S * i + 3 * S * ((i + 1) % 3)] = 1.0;
            for (std::size_t w = 0; w < file.size(); ++w)
                ArrayData<char>(*s.names)[src + S * static_cast<int64_t>(w)] = file[w];
            ArrayData<double>(*s.gains)[src] = -6.0 + src % 3;
            ArrayData<double>(*s.delays)[src] = 0.0005 * src;
            for (int k = 0; k < 512; ++k) {
                const std::complex<double> h = std::polar(0.5 + 0.001 * k, 0.01 * k * (src + 1));
                ArrayData<ZynComplexValue>(*s.responses)[src + S * k] = { h.real(), h.imag() };
            }
        }
        s.noisePath.reset(CreateCharRow(TARVEK_QNOISE_FILE));
        return s;
    }();
    return scene;
}

double g_qNoiseRate = 0, g_pinkRate = 0;
double g_oneThreadShare = -1; // of the 1-thread Q-Noise time, the share in the transforms
std::map<int, double> g_laneTransformSeconds; // the sources' transforms alone, by threads
std::map<int, double> g_parallelRates; // Q-Noise with kParallelSources sources, by threads
std::vector<double> g_pairedRatios; // per round: 1-thread time over 8-thread time

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One microphone of the scene of `sources` sources.
void PredictMicrophone(int32_t noiseType, int32_t sources, ZynExcitationWorkspace& workspace)
{
    PointScene& s = ThePointScene(sources);
    static std::vector<double> impulse(kImpulseResponseLength), time(kImpulseResponseLength);
    static double lists[4][kThirdOctaveBandCount];
    ZynNumericArray *response = nullptr, *overloaded = nullptr, *excess = nullptr;
    InitVector(response);
    InitVector(overloaded);
    InitVector(excess);
    ZynArrayPtr r(response), o(overloaded), e(excess);
    const double microphone[3] = { 20.0, 1.5, 1.2 };
    double delay, a, c, total, peak, maxA, maxC, maxTotal, maxPeak;
    PredictPointResponse(*s.positions, *s.orientations, *s.names, noiseType, 100.0, *s.gainsA, *s.gainsB,
        *s.gains, *s.responses, *s.delays, true, microphone, 20.0, 50.0, 101325.0, true, false, 0.0,
        ArrayData<const char>(*s.noisePath), s.noisePath->extents, true, *r, impulse.data(), time.data(),
        delay, *o, *e, a, c, total, peak, lists[0], lists[1], maxA, maxC, maxTotal, maxPeak, lists[2],
        lists[3], &workspace);
    benchmark::DoNotOptimize(total);
}

void BM_PointResponse(benchmark::State& state)
{
    const int32_t noiseType = static_cast<int32_t>(state.range(0));
    ZynExcitationWorkspace workspace;
    PredictMicrophone(noiseType, kPointSources, workspace); // first use: plans and page faults
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PredictMicrophone(noiseType, kPointSources, workspace);
        seconds += Seconds(start);
    }
    const double rate = kPointSources * double(state.iterations()) / seconds;
    state.counters["src*mics/s"] = rate;
    if (noiseType == 2) {
        g_qNoiseRate = rate;
    } else {
        g_pinkRate = rate;
    }
}

// Q-Noise with kParallelSources sources on state.range(0) threads.
void BM_PointResponseThreads(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int previous = omp_get_max_threads();
    omp_set_num_threads(threads);
    {
        ZynExcitationWorkspace workspace;
        PredictMicrophone(2, kParallelSources, workspace); // lanes, plans and page faults
        double seconds = 0;
        const double transformsBefore = TransformSeconds();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            PredictMicrophone(2, kParallelSources, workspace);
            seconds += Seconds(start);
        }
        // On one thread every transform runs on this thread, inside the timed calls.
        if (threads == 1 && seconds > 0)
            g_oneThreadShare = (TransformSeconds() - transformsBefore) / seconds;
        g_parallelRates[threads] = kParallelSources * double(state.iterations()) / seconds;
        state.counters["src*mics/s"] = g_parallelRates[threads];
    }
    omp_set_num_threads(previous);
}

// Q-Noise with kParallelSources sources in paired rounds: one call on 1
// thread, then one on 8, so that both see the same load of a shared machine;
// the summary takes the median of the rounds' ratios.
void BM_PointResponsePaired(benchmark::State& state)
{
    const int previous = omp_get_max_threads();
    ZynExcitationWorkspace workspace;
    auto timed = [&workspace](int threads) {
        omp_set_num_threads(threads);
        const auto start = std::chrono::steady_clock::now();
        PredictMicrophone(2, kParallelSources, workspace);
        return Seconds(start);
    };
    timed(8); // lanes, plans and page faults
    for (auto _ : state) {
        const double one = timed(1);
        const double eight = timed(8);
        if (eight > 0)
            g_pairedRatios.push_back(one / eight);
    }
    omp_set_num_threads(previous);
}

// The transform calls of one Q-Noise microphone on one thread, or on
// kParallelSources threads at once, a lane per source (as the analysis runs
// them: the excitation's block transforms shared by the sources' first
// convolutions, the second one in place): how far the transforms alone scale
// on this machine.
void BM_PointTransformsParallel(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    const int previous = omp_get_max_threads();
    omp_set_num_threads(threads);
    std::vector<std::unique_ptr<ZynExcitationLane>> lanes;
    for (int src = 0; src < kParallelSources; ++src)
        lanes.push_back(std::make_unique<ZynExcitationLane>());
    std::vector<ZynComplexValue> spectrum(kHalfSpectrumLength);
    for (int32_t m = 0; m < kHalfSpectrumLength; ++m)
        spectrum[m] = { std::cos(0.001 * m), std::sin(0.001 * m) };
    std::vector<double> excitation(kExcitationSampleCount);
    for (int32_t n = 0; n < kExcitationSampleCount; ++n)
        excitation[static_cast<std::size_t>(n)] = std::sin(0.01 * n);
    ZynSharedBlockSpectra blocks;
    auto run = [&] {
        TransformConvolutionBlocks(excitation.data(), kExcitationSampleCount, blocks);
#pragma omp parallel for schedule(static, 1) num_threads(threads)
        for (int src = 0; src < kParallelSources; ++src) {
            ZynExcitationLane& w = *lanes[static_cast<std::size_t>(src)];
            BuildImpulseResponse(w.transforms, spectrum.data(), w.impulse.data());
            ConvolveShared(w.transforms, w.impulse.data(), blocks, w.signal.data(),
                kImpulseResponseLength / 2, kExcitationSampleCount);
            BuildImpulseResponse(w.transforms, spectrum.data(), w.impulse.data());
            ConvolveClippedInPlace(w.transforms, w.impulse.data(), w.signal.data(),
                kImpulseResponseLength / 2, kExcitationSampleCount, 0.5);
        }
    };
    run(); // buffers and page faults
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        seconds += Seconds(start);
    }
    g_laneTransformSeconds[threads] = seconds / double(state.iterations());
    omp_set_num_threads(previous);
}

} // namespace

BENCHMARK(BM_PointResponse)->Arg(2)->Arg(0)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointResponseThreads)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointResponsePaired)->Iterations(7)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointTransformsParallel)
    ->Arg(1)
    ->Arg(8)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void PrintPointResponseSummary()
{
    if (g_qNoiseRate > 0)
        std::printf(
            "microphone response, %d sources: Q-Noise %.3g sources x microphones/s, pink noise %.4g /s\n",
            kPointSources, g_qNoiseRate, g_pinkRate);
    const double one = g_parallelRates.count(1) ? g_parallelRates[1] : 0.0;
    const double eight = g_parallelRates.count(8) ? g_parallelRates[8] : 0.0;
    if (one > 0 && eight > 0)
        std::printf("Q-Noise microphone, %d sources: 1 thread %.3g sources x microphones/s, 8 threads %.3g /s"
                    " (%.2f times faster)\n",
            kParallelSources, one, eight, eight / one);
    if (one > 0 && g_oneThreadShare >= 0) {
        const double seconds = kParallelSources / one;
        std::printf(
            "Q-Noise microphone, %d sources, 1 thread: %.2f s, of which transforms %.2f s (%.0f %%)\n",
            kParallelSources, seconds, g_oneThreadShare * seconds, 100.0 * g_oneThreadShare);
    }
    if (!g_pairedRatios.empty())
        std::printf(
            "Q-Noise microphone, %d sources, paired rounds (1 thread, then 8): 8 threads over 1, median"
            " %.2f (%.2f..%.2f) of %zu rounds\n",
            kParallelSources, QNoiseEightOverOne(),
            *std::min_element(g_pairedRatios.begin(), g_pairedRatios.end()),
            *std::max_element(g_pairedRatios.begin(), g_pairedRatios.end()), g_pairedRatios.size());
    const double laneOne = g_laneTransformSeconds.count(1) ? g_laneTransformSeconds[1] : 0.0;
    const double laneEight = g_laneTransformSeconds.count(8) ? g_laneTransformSeconds[8] : 0.0;
    if (laneOne > 0 && laneEight > 0)
        std::printf(
            "Q-Noise microphone, %d sources, the sources' transforms alone: 1 thread %.2f s, 8 threads"
            " %.2f s (%.2f times faster)\n",
            kParallelSources, laneOne, laneEight, laneOne / laneEight);
}

double QNoiseEightOverOne()
{
    if (g_pairedRatios.empty())
        return 0.0;
    std::vector<double> sorted = g_pairedRatios;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}

void RemovePointResponseFiles()
{
    std::error_code error;
    for (const auto& entry : PointScenes())
        std::filesystem::remove_all(entry.second.folder, error);
}
