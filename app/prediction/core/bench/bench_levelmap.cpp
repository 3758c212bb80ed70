// Level-map throughput (points x sources x band bins per second) of the core
// against the scalar reference, in paired rounds on 1, 8 and all cores with
// the scaling of both from 1 thread, with the band-read time of a data file
// cold and warm, and the microphone response (bench_pointresponse.cpp).
// Prints the kernel variant that ran and the machine's cores first;
// --variant=sse2|avx2|avx512 (or TARVEK_KERNEL_VARIANT) runs another variant
// the processor supports. The data files are generated in a temporary folder
// and removed at exit.
#include "bench_pointresponse.h"

#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynDirectivityBand.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynKernelVariant.h"
#include "prediction/core/ZynLevelMapKernel.h"
#include "prediction/core/ZynLevelMapKernelAirTable.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynPolarDataFile.h"
#include "prediction/core/ZynSplMapPrediction.h"
#include "prediction/core/bench/BenchClock.h"
#include "prediction/core/bench/BenchFileDates.h"
#include "prediction/core/bench/BenchLoadAverage.h"
#include "prediction/core/reference/ZynLevelMapReference.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace ZynCore;

namespace {

constexpr int kSources = 24;
constexpr int kPoints = 20000;
constexpr int kFiles = 3;
constexpr double kChunk = 5;

struct Scene
{
    std::string folder;
    std::vector<std::string> files;
    ZynArrayPtr positions, orientations, names, gain1, gain2, gain3, responses, delays, points;
    std::vector<ZynReference::Source> referenceSources;
    std::vector<double> px, py, pz;
};

Scene& TheScene()
{
    static Scene scene = [] {
        Scene s;
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvek-bench-XXXXXX";
        s.folder = mkdtemp(pattern.data()) ? pattern : std::string();
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int f = 0; f < kFiles; ++f) {
            const std::string path = s.folder + "/model" + std::to_string(f) + ".pol3d";
            ZynPol3dHeader header;
            header.delay = 0.004 + 0.001 * f;
            header.referenceDistance = 1.0 + f;
            header.maxLevel0 = 140;
            header.maxLevel1 = 140;
            header.maxLevel2 = 140;
            // Level falls with the polar angle and varies with frequency and azimuth.
            auto pattern = [f](int32_t d, int32_t k) {
                const int polar = d % 181;
                const int azimuth = d / 181;
                const double level = 120.0 - 0.2 * polar - 0.01 * k + 2.0 * std::sin(azimuth * 0.05 + f);
                return ZynPol3dCodePair { MagnitudeCode(level),
                    static_cast<uint16_t>((d * 37 + k * 911) & 0xffff) };
            };
            std::string error;
            if (!WritePol3dFile(path, ZynPol3dFormat::Version901, header, pattern, ZynPol3dLayout {}, &error))
                std::fprintf(stderr, "%s\n", error.c_str());
            s.files.push_back(path);
        }
        DateBenchmarkFilesBack(s.folder);
        const std::size_t width = s.files[0].size();
        int32_t e2[2] = { kSources, 3 };
        s.positions.reset(CreateDoubleArray(2, e2));
        int32_t e3[3] = { kSources, 3, 3 };
        s.orientations.reset(CreateDoubleArray(3, e3));
        int32_t en[2] = { kSources, static_cast<int32_t>(width) };
        s.names.reset(CreateBoolArray(2, en));
        int32_t e1[1] = { kSources };
        s.gain1.reset(CreateDoubleArray(1, e1));
        s.gain2.reset(CreateDoubleArray(1, e1));
        s.gain3.reset(CreateDoubleArray(1, e1));
        s.delays.reset(CreateDoubleArray(1, e1));
        int32_t er[2] = { kSources, 512 };
        s.responses.reset(CreateComplexArray(2, er));
        for (int src = 0; src < kSources; ++src) {
            ZynReference::Source ref;
            const double position[3] = { 0.0, -6.0 + 0.5 * src, 8.0 - 0.3 * src };
            // Random rotation about z then y.
            const double a = unit(random) * 6.283185307179586, e = (unit(random) - 0.5) * 1.0;
            const double Rz[3][3]
                = { { std::cos(a), -std::sin(a), 0 }, { std::sin(a), std::cos(a), 0 }, { 0, 0, 1 } };
            const double Ry[3][3]
                = { { std::cos(e), 0, std::sin(e) }, { 0, 1, 0 }, { -std::sin(e), 0, std::cos(e) } };
            for (int i = 0; i < 3; ++i) {
                ArrayData<double>(*s.positions)[src + kSources * i] = position[i];
                ref.position[i] = position[i];
                for (int j = 0; j < 3; ++j) {
                    double v = 0;
                    for (int m = 0; m < 3; ++m)
                        v += Ry[i][m] * Rz[m][j];
                    ArrayData<double>(*s.orientations)[src + kSources * i + 3 * kSources * j] = v;
                    ref.axes[i][j] = v;
                }
            }
            const std::string& file = s.files[static_cast<std::size_t>(src * kFiles / kSources)];
            for (std::size_t w = 0; w < width; ++w)
                ArrayData<char>(*s.names)[src + kSources * static_cast<int64_t>(w)] = file[w];
            const double gain = -10.0 + unit(random) * 6.0;
            ArrayData<double>(*s.gain1)[src] = gain;
            ref.gainDb = gain;
            ref.delay = unit(random) * 0.002;
            ArrayData<double>(*s.delays)[src] = ref.delay;
            ref.response.resize(512);
            for (int k = 0; k < 512; ++k) {
                const std::complex<double> h = std::polar(0.5 + unit(random), unit(random) * 6.0);
                ArrayData<ZynComplexValue>(*s.responses)[src + kSources * k] = { h.real(), h.imag() };
                ref.response[static_cast<std::size_t>(k)] = h;
            }
            s.referenceSources.push_back(ref);
        }
        int32_t ep[2] = { kPoints, 3 };
        s.points.reset(CreateDoubleArray(2, ep));
        for (int i = 0; i < kPoints; ++i) {
            const double x = 3.0 + 60.0 * (i % 200) / 200.0;
            const double y = -30.0 + 60.0 * (i / 200) / 100.0;
            ArrayData<double>(*s.points)[i] = x;
            ArrayData<double>(*s.points)[i + kPoints] = y;
            ArrayData<double>(*s.points)[i + 2 * kPoints] = 0.0;
            s.px.push_back(x);
            s.py.push_back(y);
            s.pz.push_back(0.0);
        }
        return s;
    }();
    return scene;
}

// Throughput per case over all timed calls and from the fastest call, for the
// summary. On a machine shared with other work a short run loses relatively
// more to preemption than a long one; the fastest call shows the code's speed.
struct Throughput
{
    double mean = 0;
    double best = 0;
};
std::map<std::string, Throughput> g_throughput;

// Times `run` once per iteration and records the throughput of `items` per call.
template <typename Run>
void TimeRuns(benchmark::State& state, double items, const std::string& name, Run&& run)
{
    double seconds = 0;
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double once = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        seconds += once;
        best = std::min(best, once);
    }
    state.counters["pts*src*bins/s"]
        = benchmark::Counter(items * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["best ms"] = best * 1e3;
    g_throughput[name] = { items * state.iterations() / seconds, items / best };
}

std::vector<double> BandFrequencies(int firstGrid, int b)
{
    return std::vector<double>(
        kAnalysisGridFrequencies + firstGrid, kAnalysisGridFrequencies + firstGrid + b);
}

int FirstGridIndex(int b)
{
    return 304 - b / 2;
}

// The dithering of a run: off (as the benchmark ran it first), the project's
// defaults (on, by 0 %) and on by kDitherPercent.
enum class Dither { Off = 0, Defaults = 1, On = 2 };
constexpr double kDitherPercent = 5.0;

const char* DitherName(Dither dither)
{
    return dither == Dither::Off     ? "dithering off"
        : dither == Dither::Defaults ? "defaults (0 %)"
                                     : "dithering 5 %";
}

// One level-map call of the core on the scene, with a warm run cache.
class CoreRun
{
public:
    explicit CoreRun(int32_t b, Dither dither = Dither::Off)
        : m_b(b)
        , m_dither(dither)
        , m_frequencies(BandFrequencies(FirstGridIndex(b), b))
    {
        ZynNumericArray *levels = nullptr, *overloaded = nullptr, *excess = nullptr;
        InitVector(levels);
        InitVector(overloaded);
        InitVector(excess);
        m_levels.reset(levels);
        m_overloaded.reset(overloaded);
        m_excess.reset(excess);
        (*this)(); // warm the cache
    }

    void operator()()
    {
        Scene& s = TheScene();
        SplMapPrediction(*s.positions, *s.orientations, *s.names, 0, 0.0, *s.gain1, *s.gain2, *s.gain3,
            *s.responses, *s.delays, false, *s.points, m_frequencies.data(), &m_b, 20.0, 50.0, 101325.0, true,
            m_dither != Dither::Off, m_dither == Dither::On ? kDitherPercent : 0.0, kChunk, *m_levels,
            *m_overloaded, *m_excess, &m_cache);
    }

    std::vector<double> Levels() const
    {
        return std::vector<double>(
            ArrayData<const double>(*m_levels), ArrayData<const double>(*m_levels) + VectorLength(*m_levels));
    }

private:
    int32_t m_b;
    Dither m_dither;
    std::vector<double> m_frequencies;
    ZynDirectivityCache m_cache;
    ZynArrayPtr m_levels, m_overloaded, m_excess;
};

// The reference's own dithering of one band: v + a |v| e^(j 2 pi u), the
// draws band entry by band entry, direction by direction within an entry.
std::shared_ptr<ZynReference::Band> DitheredBand(const ZynReference::Band& band, double amount)
{
    auto dithered = std::make_shared<ZynReference::Band>(band);
    const std::size_t directions = band.values.size() / static_cast<std::size_t>(std::max(band.size, 1));
    for (int k = 0; k < band.size; ++k)
        for (std::size_t d = 0; d < directions; ++d) {
            std::complex<double>& v = dithered->values[d * static_cast<std::size_t>(band.size) + k];
            v += amount * std::abs(v) * std::polar(1.0, 6.283185307179586 * UniformRandom());
        }
    return dithered;
}

// One level-map call of the scalar reference on the scene, bands loaded.
class ReferenceRun
{
public:
    explicit ReferenceRun(int b)
    {
        Scene& s = TheScene();
        m_settings.bandFrequencies = BandFrequencies(FirstGridIndex(b), b);
        m_settings.airAttenuation = true;
        m_sources = s.referenceSources;
        std::map<std::string, std::shared_ptr<ZynReference::Band>> bands;
        for (int src = 0; src < kSources; ++src) {
            const std::string& file = s.files[static_cast<std::size_t>(src * kFiles / kSources)];
            if (!bands.count(file)) {
                auto band = std::make_shared<ZynReference::Band>();
                ZynReference::LoadBand(file, m_settings.bandFrequencies[0], b, *band);
                bands[file] = band;
            }
            m_sources[static_cast<std::size_t>(src)].band = bands[file];
        }
    }

    void operator()()
    {
        Scene& s = TheScene();
        ZynReference::LevelMap(m_sources, s.px, s.py, s.pz, m_settings, m_levels, m_overloaded, m_excess);
    }

    // The levels with the sources' bands dithered by `amount` (a fraction)
    // from the generator's present state, as the core draws: source by source
    // in the scene's order (already grouped by file), in chunks of kChunk
    // after a partial first one. A source whose file is that of the source
    // before starts from that source's band as it was before this chunk's
    // dithering: dithered already when it lies in the chunk before.
    std::vector<double> DitheredLevels(double amount)
    {
        Scene& s = TheScene();
        std::vector<ZynReference::Source> sources = m_sources;
        std::vector<std::shared_ptr<const ZynReference::Band>> start(kSources);
        const int chunk = static_cast<int>(kChunk);
        const int partial = kSources % chunk;
        auto chunkOf = [&](int src) { return src < partial ? -1 : (src - partial) / chunk; };
        for (int src = 0; src < kSources; ++src) {
            const std::size_t i = static_cast<std::size_t>(src);
            start[i] = m_sources[i].band;
            if (src > 0 && m_sources[i].band == m_sources[i - 1].band)
                start[i] = chunkOf(src - 1) == chunkOf(src) ? start[i - 1] : sources[i - 1].band;
            sources[i].band = DitheredBand(*start[i], amount);
        }
        std::vector<double> levels, excess;
        std::vector<int> overloaded;
        ZynReference::LevelMap(sources, s.px, s.py, s.pz, m_settings, levels, overloaded, excess);
        return levels;
    }

    const std::vector<double>& Levels() const { return m_levels; }

private:
    ZynReference::Settings m_settings;
    std::vector<ZynReference::Source> m_sources;
    std::vector<double> m_levels, m_excess;
    std::vector<int> m_overloaded;
};

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The check of a case: the core's levels against the reference's, dithered
// as the core dithers from the same generator state, and the same bits on
// one thread.
struct Check
{
    double largestDifference = 0; // dB
    bool sameOnOneThread = true;
    bool passed = false;
};
std::map<std::string, Check> g_checks;
constexpr double kCheckTolerance = 1e-6; // dB

Check CheckCore(int32_t b, Dither dither)
{
    Check check;
    CoreRun core(b, dither);
    ReferenceRun reference(b);
    SeedRandomGenerator();
    core();
    const std::vector<double> levels = core.Levels();
    SeedRandomGenerator();
    std::vector<double> expected;
    if (dither == Dither::On) {
        expected = reference.DitheredLevels(kDitherPercent / 100.0);
    } else {
        reference();
        expected = reference.Levels();
    }
    const int previous = omp_get_max_threads();
    omp_set_num_threads(1);
    SeedRandomGenerator();
    core();
    omp_set_num_threads(previous);
    const std::vector<double> single = core.Levels();
    check.sameOnOneThread = single.size() == levels.size()
        && std::memcmp(single.data(), levels.data(), levels.size() * sizeof(double)) == 0;
    bool sameSize = expected.size() == levels.size();
    for (std::size_t i = 0; sameSize && i < levels.size(); ++i) {
        const double difference = std::fabs(levels[i] - expected[i]);
        if (!(difference <= check.largestDifference))
            check.largestDifference = std::isnan(difference) ? HUGE_VAL : difference;
    }
    check.passed = sameSize && check.sameOnOneThread && check.largestDifference <= kCheckTolerance;
    return check;
}

std::string CaseName(int32_t b, Dither dither)
{
    return "core b=" + std::to_string(b) + ", " + DitherName(dither);
}

void BM_Core(benchmark::State& state)
{
    const int32_t b = static_cast<int32_t>(state.range(0));
    const Dither dither = static_cast<Dither>(state.range(1));
    {
        CoreRun run(b, dither);
        TimeRuns(state, double(kPoints) * kSources * b, CaseName(b, dither), run);
    }
    const Check check = CheckCore(b, dither);
    g_checks[CaseName(b, dither)] = check;
    if (!check.passed)
        state.SkipWithError("levels differ from the scalar reference");
}

// The project's defaults against dithering off in alternate calls on the
// same threads, so that both see the same load: the median of the calls'
// time ratios (defaults over off) per bin count.
std::map<int, std::vector<double>> g_defaultsOverOff;

void BM_DefaultsOverOff(benchmark::State& state)
{
    const int32_t b = static_cast<int32_t>(state.range(0));
    CoreRun off(b, Dither::Off);
    CoreRun defaults(b, Dither::Defaults);
    std::vector<double>& ratios = g_defaultsOverOff[b];
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        off();
        const double offSeconds = Seconds(start);
        start = std::chrono::steady_clock::now();
        defaults();
        ratios.push_back(Seconds(start) / offSeconds);
    }
}

void BM_Reference(benchmark::State& state)
{
    const int b = static_cast<int>(state.range(0));
    ReferenceRun run(b);
    TimeRuns(state, double(kPoints) * kSources * b, "reference b=" + std::to_string(b), run);
}

// The active variant's kernel alone, every point's rows in the cache (24
// slots in chunks of 5, 49 bins, air on): what the kernel's own instructions
// cost, without the rows' fetch from memory, the direction lookup and the
// accumulation around it. One call is the 20,000 points.
class KernelInCache
{
public:
    static constexpr int32_t kBins = 49;
    static constexpr int32_t kSlots = kSources;

    KernelInCache()
        : m_frequencies(BandFrequencies(FirstGridIndex(kBins), kBins))
    {
        constexpr int32_t b = kBins;
        constexpr int32_t slots = kSlots;
        const int32_t stride = PaddedBandSize(b);
        m_airExponent.assign(static_cast<std::size_t>(stride), 0.0);
        for (int32_t k = 0; k < b; ++k) // about 0.06 dB/m at 4 kHz
            m_airExponent[static_cast<std::size_t>(k)]
                = -std::log(10.0) / 20.0 * 1e-7 * std::pow(m_frequencies[static_cast<std::size_t>(k)], 1.6);
        m_air = BuildLevelMapAirTable(m_airExponent.data(), b, 80.0);
        m_bandMagnitude.assign(static_cast<std::size_t>(stride) * slots, 0.0);
        m_bandPhase.assign(m_bandMagnitude.size(), 0.0);
        m_rows.assign(static_cast<std::size_t>(2 * b) * slots + kKernelRowSlack, 0.0);
        for (int32_t l = 0; l < slots; ++l)
            for (int32_t k = 0; k < b; ++k) {
                m_bandMagnitude[static_cast<std::size_t>(stride * l + k)] = 0.5 + 0.01 * k;
                m_bandPhase[static_cast<std::size_t>(stride * l + k)] = 0.3 * std::sin(0.1 * k + l);
                m_rows[static_cast<std::size_t>(2 * b * l + k)] = 0.2 + 0.01 * l;
                m_rows[static_cast<std::size_t>(2 * b * l + b + k)] = 0.5 * std::cos(0.2 * k - l);
            }
        for (int32_t end = static_cast<int32_t>(kChunk); end < slots; end += static_cast<int32_t>(kChunk))
            m_chunkEnd.push_back(end);
        m_chunkEnd.push_back(slots);
        m_pass.b = b;
        m_pass.stride = stride;
        m_pass.frequencies = m_frequencies.data();
        m_pass.airExponent = m_airExponent.data();
        m_pass.air = &m_air;
        m_pass.bandMagnitude = m_bandMagnitude.data();
        m_pass.bandPhase = m_bandPhase.data();
        m_pass.chunkEnd = m_chunkEnd.data();
        m_pass.chunkCount = static_cast<int32_t>(m_chunkEnd.size());
        m_pass.highestFrequency = m_frequencies.back();
        m_quarterTurns.resize(slots);
        m_distance.resize(slots);
        m_ratio.resize(slots);
        m_scratch.resize(static_cast<std::size_t>(KernelScratchSize(slots, b)));
        m_directivity.resize(slots);
        m_slotState.resize(slots);
        for (int32_t l = 0; l < slots; ++l)
            m_directivity[static_cast<std::size_t>(l)] = m_rows.data() + 2 * b * l;
        m_point.quarterTurns = m_quarterTurns.data();
        m_point.distance = m_distance.data();
        m_point.distanceRatio = m_ratio.data();
        m_point.directivity = m_directivity.data();
        m_point.upcoming = m_directivity.data(); // the next point's rows: the same, fetched as the map does
        m_point.slots = m_slotState.data();
        m_point.scratch = m_scratch.data();
        m_accRe.resize(static_cast<std::size_t>(stride));
        m_accIm.resize(m_accRe.size());
        m_kernel = ChunkKernelOf(ActiveKernelVariant());
    }

    static double Values() { return double(kPoints) * kSlots * kBins; }

    void operator()()
    {
        for (int i = 0; i < kPoints; ++i) {
            for (int32_t l = 0; l < kSlots; ++l) {
                const double d = 5.0 + 2.0 * l + 1e-3 * i;
                m_distance[static_cast<std::size_t>(l)] = d;
                m_ratio[static_cast<std::size_t>(l)] = 1.0 / d;
                m_quarterTurns[static_cast<std::size_t>(l)] = -4.0 * d / 343.0;
            }
            std::fill(m_accRe.begin(), m_accRe.end(), 0.0);
            std::fill(m_accIm.begin(), m_accIm.end(), 0.0);
            m_kernel(m_pass, m_point, m_accRe.data(), m_accIm.data());
            benchmark::DoNotOptimize(m_accRe.data());
        }
    }

private:
    std::vector<double> m_frequencies, m_airExponent, m_bandMagnitude, m_bandPhase, m_rows;
    ZynLevelMapAirTable m_air;
    std::vector<int32_t> m_chunkEnd;
    ZynLevelMapKernelPass m_pass;
    std::vector<double> m_quarterTurns, m_distance, m_ratio, m_scratch, m_accRe, m_accIm;
    std::vector<const double*> m_directivity;
    std::vector<ZynKernelSlot> m_slotState;
    ZynLevelMapKernelPoint m_point;
    ZynChunkKernel m_kernel = nullptr;
};

double g_kernelInCacheRate = 0;

void BM_KernelInCache(benchmark::State& state)
{
    KernelInCache kernel;
    const int previous = omp_get_max_threads();
    omp_set_num_threads(1);
    double best = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        kernel();
        best = std::min(best, Seconds(start));
    }
    omp_set_num_threads(previous);
    g_kernelInCacheRate = KernelInCache::Values() / best;
    state.counters["best pts*src*bins/s"] = g_kernelInCacheRate;
}

// Cycles per point x source x bin on one thread, of the core call (49 bins,
// dithering off) and of the kernel alone, in alternate calls: each call's CPU
// time on this thread at the clock the addition chain measures on it just
// before and after, so that the clock and the work share one thread and one
// interval.
std::vector<double> g_coreCycles, g_kernelCycles;

void BM_Cycles(benchmark::State& state)
{
    const int previous = omp_get_max_threads();
    omp_set_num_threads(1); // a one-thread region runs on this thread
    {
        CoreRun core(KernelInCache::kBins);
        KernelInCache kernel;
        const double values = KernelInCache::Values();
        for (auto _ : state) {
            g_coreCycles.push_back(ThreadCyclesOf(core) / values);
            g_kernelCycles.push_back(ThreadCyclesOf(kernel) / values);
        }
    }
    omp_set_num_threads(previous);
    if (!g_coreCycles.empty() && g_coreCycles.back() > 0) {
        state.counters["core cycles"] = g_coreCycles.back();
        state.counters["kernel cycles"] = g_kernelCycles.back();
    }
}

// Paired rounds: one reference call, then core calls for at least as long, so
// that both see the same load of a shared machine; both on the same number of
// threads. Each round gives a ratio of the two throughputs and the core's
// throughput; the summary takes their medians.
struct PairedRounds
{
    std::vector<double> ratios;
    std::vector<double> coreRates;
    std::vector<double> referenceRates;
    // CPU seconds of all the process's threads per value: beside the
    // one-thread figure, what more threads cost in work (memory stalls and
    // contended lines count as CPU time) as against in waiting for cores
    // the machine's other work holds (which does not).
    std::vector<double> coreCpuPerValue;
    std::vector<double> referenceCpuPerValue;
};
std::map<std::pair<int, int>, PairedRounds> g_paired; // by (bins, threads), dithering off
std::map<int, PairedRounds> g_pairedDefaults; // by threads, 49 bins, the project's defaults

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_Paired(benchmark::State& state)
{
    const int32_t b = static_cast<int32_t>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const Dither dither = static_cast<Dither>(state.range(2));
    const int previous = omp_get_max_threads();
    omp_set_num_threads(threads);
    {
        CoreRun core(b, dither);
        ReferenceRun reference(b);
        PairedRounds& rounds = dither == Dither::Off ? g_paired[{ b, threads }] : g_pairedDefaults[threads];
        const double items = double(kPoints) * kSources * b;
        for (auto _ : state) {
            double cpu = ProcessCpuSeconds();
            auto start = std::chrono::steady_clock::now();
            reference();
            const double referenceSeconds = Seconds(start);
            rounds.referenceCpuPerValue.push_back((ProcessCpuSeconds() - cpu) / items);
            int calls = 0;
            cpu = ProcessCpuSeconds();
            start = std::chrono::steady_clock::now();
            do {
                core();
                ++calls;
            } while (Seconds(start) < referenceSeconds);
            const double coreSeconds = Seconds(start) / calls;
            rounds.coreCpuPerValue.push_back((ProcessCpuSeconds() - cpu) / (items * calls));
            rounds.ratios.push_back(referenceSeconds / coreSeconds);
            rounds.coreRates.push_back(items / coreSeconds);
            rounds.referenceRates.push_back(items / referenceSeconds);
        }
        state.counters["median ratio"] = Median(rounds.ratios);
        state.counters["core pts*src*bins/s"] = Median(rounds.coreRates);
    }
    omp_set_num_threads(previous);
}

// Thread counts of the paired rounds: 1, 8 and all cores (fewer where the
// machine has fewer).
void PairedArguments(benchmark::internal::Benchmark* bench)
{
    const int cores = omp_get_num_procs();
    std::vector<int> counts { 1 };
    for (int t : { 8, cores })
        if (t <= cores && t > counts.back())
            counts.push_back(t);
    for (int t : counts) {
        for (int b : { 49, 17 })
            bench->Args({ b, t, static_cast<int>(Dither::Off) });
        bench->Args({ 49, t, static_cast<int>(Dither::Defaults) });
    }
    bench->ArgNames({ "bins", "threads", "dither" });
}

std::string ProcessorName()
{
    std::string name = "unknown processor";
    std::FILE* info = std::fopen("/proc/cpuinfo", "r");
    if (!info)
        return name;
    char line[512];
    while (std::fgets(line, sizeof line, info)) {
        const char* colon = std::strchr(line, ':');
        if (std::strncmp(line, "model name", 10) == 0 && colon) {
            name = colon + 1 + std::strspn(colon + 1, " \t");
            name.erase(name.find_last_not_of('\n') + 1);
            break;
        }
    }
    std::fclose(info);
    return name;
}

// Takes --variant=NAME (sse2, avx2 or avx512) out of the arguments and makes
// that variant the active one.
bool ChooseVariant(int& argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--variant=", 10) != 0)
            continue;
        const char* name = argv[i] + 10;
        ZynKernelVariant variant;
        if (!KernelVariantFromKey(name, variant)) {
            std::fprintf(stderr, "unknown variant %s (sse2, avx2 or avx512)\n", name);
            return false;
        }
        if (!UseKernelVariant(variant)) {
            std::fprintf(stderr, "this processor does not run the %s variant\n", KernelVariantName(variant));
            return false;
        }
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
    }
    return true;
}

double TimeBandRead(const std::string& path, bool cold)
{
    if (cold) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd >= 0) {
            fdatasync(fd);
            posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const ZynDirectivityBandCodes codes = ReadDirectivityBandCodes(path, kAnalysisGridFrequencies[280], 49);
    benchmark::DoNotOptimize(codes.magnitude.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median and range of cycles per value as "X (lo..hi) cycles".
std::string CyclesText(const std::vector<double>& cycles)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f (%.2f..%.2f) cycles", Median(cycles),
        *std::min_element(cycles.begin(), cycles.end()), *std::max_element(cycles.begin(), cycles.end()));
    return text;
}

// The figures with goals, each beside its goal. Cycles per value come from
// the alternate one-thread calls of BM_Cycles: each call's CPU time on its
// thread at the clock measured on that thread around it.
void PrintGoals()
{
    std::printf("\ngoals (kernel variant %s; load average %s)\n", KernelVariantName(ActiveKernelVariant()),
        LoadAverage().c_str());
    std::printf("%-58s | %-26s | %-28s |\n", "figure", "value", "goal");
    const auto single = g_paired.find({ 49, 1 });
    if (single != g_paired.end() && !single->second.coreRates.empty()) {
        char value[64];
        std::snprintf(value, sizeof value, "%.3g /s", Median(single->second.coreRates));
        std::printf("%-58s | %-26s | %-28s |\n", "core, 1 thread, 49 bins, paired rounds", value, "");
    }
    const bool chain = !g_coreCycles.empty() && Median(g_coreCycles) > 0;
    if (chain) {
        const double cycles = Median(g_coreCycles);
        std::printf("%-58s | %-26s | %-28s | %s\n",
            ("core (" + std::string(KernelVariantName(ActiveKernelVariant()))
                + "), 1 thread, 49 bins, per point x source x bin")
                .c_str(),
            CyclesText(g_coreCycles).c_str(), "<= 6 cycles", GoalVerdict(cycles <= 6.0));
        std::printf("%-58s | %-26s | %-28s |\n",
            ("of it the " + std::string(KernelVariantName(ActiveKernelVariant()))
                + " kernel alone, its rows in the cache")
                .c_str(),
            CyclesText(g_kernelCycles).c_str(), "");
    } else if (single != g_paired.end() && !single->second.coreRates.empty()) {
        const double rate = Median(single->second.coreRates);
        char value[64];
        std::snprintf(value, sizeof value, "%.3g /s", rate);
        std::printf("%-58s | %-26s | %-28s | %s\n", "core, 1 thread, 49 bins, per point x source x bin",
            value, ">= 5e8 /s (6 cycles at 3 GHz)", GoalVerdict(rate >= 5e8));
    }
    if (g_kernelInCacheRate > 0) {
        char value[64];
        std::snprintf(value, sizeof value, "%.3g /s (fastest call)", g_kernelInCacheRate);
        std::printf("%-58s | %-26s | %-28s |\n", "the kernel alone, its rows in the cache", value, "");
    }
    const auto eight = g_paired.find({ 49, 8 });
    if (eight != g_paired.end() && !eight->second.ratios.empty()) {
        const double ratio = Median(eight->second.ratios);
        const auto one = g_paired.find({ 49, 1 });
        char value[64];
        if (one != g_paired.end() && !one->second.ratios.empty())
            std::snprintf(value, sizeof value, "%.2f (1 thread: %.2f)", ratio, Median(one->second.ratios));
        else
            std::snprintf(value, sizeof value, "%.2f", ratio);
        std::printf("%-58s | %-26s | %-28s | %s\n",
            "paired rounds, median core / reference, 49 bins, 8 threads", value, ">= 16",
            GoalVerdict(ratio >= 16.0));
    }
    const double qNoise = QNoiseEightOverOne();
    if (qNoise > 0) {
        char value[64];
        std::snprintf(value, sizeof value, "%.2f times", qNoise);
        std::printf("%-58s | %-26s | %-28s | %s\n", "Q-Noise microphone, 8 sources, 8 threads over 1, paired",
            value, ">= 6 times", GoalVerdict(qNoise >= 6.0));
    }
    std::printf("(the whole map and the pass: bench_prediction_pass, below)\n");
}

} // namespace

BENCHMARK(BM_KernelInCache)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cycles)->Iterations(9)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Core)
    ->Args({ 49, 0 })
    ->Args({ 49, 1 })
    ->Args({ 17, 0 })
    ->Args({ 17, 1 })
    ->ArgNames({ "bins", "dither" })
    ->Iterations(40)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
// Dithering above 0 draws a value for each of the 24 x 65160 x b directivity
// values, one by one: seconds per call.
BENCHMARK(BM_Core)
    ->Args({ 49, 2 })
    ->Args({ 17, 2 })
    ->ArgNames({ "bins", "dither" })
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultsOverOff)->Arg(49)->Arg(17)->Iterations(41)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reference)->Arg(49)->Arg(17)->Iterations(6)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paired)->Apply(PairedArguments)->Iterations(9)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!ChooseVariant(argc, argv))
        return 2;
    benchmark::Initialize(&argc, argv);
    std::string variants;
    for (ZynKernelVariant v : AvailableKernelVariants())
        variants += std::string(variants.empty() ? "" : ", ") + KernelVariantName(v);
    std::printf("level-map kernel variant: %s (this processor runs %s); %s, %d cores; %d threads by default;"
                " load average %s\n",
        KernelVariantName(ActiveKernelVariant()), variants.c_str(), ProcessorName().c_str(),
        omp_get_num_procs(), omp_get_max_threads(), LoadAverage().c_str());
    std::fflush(stdout);
    TheScene();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto setting = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "(unset)";
    };
    std::printf(
        "\nOMP_NUM_THREADS=%s (runtime maximum %d), OMP_WAIT_POLICY=%s, OMP_PROC_BIND=%s, OMP_PLACES=%s\n",
        setting("OMP_NUM_THREADS"), omp_get_max_threads(), setting("OMP_WAIT_POLICY"),
        setting("OMP_PROC_BIND"), setting("OMP_PLACES"));
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
    std::printf("level-map kernel variant: %s, %d cores\n", KernelVariantName(ActiveKernelVariant()),
        omp_get_num_procs());
    for (int b : { 49, 17 }) {
        const std::string tag = "b=" + std::to_string(b);
        const Throughput core = g_throughput[CaseName(b, Dither::Off)];
        const Throughput reference = g_throughput["reference " + tag];
        if (core.mean > 0 && reference.mean > 0)
            std::printf("%d points x %d sources x %d bins: core %.4g /s, reference %.4g /s, ratio %.2f"
                        " (fastest calls: %.4g /s, %.4g /s, ratio %.2f)\n",
                kPoints, kSources, b, core.mean, reference.mean, core.mean / reference.mean, core.best,
                reference.best, core.best / reference.best);
    }
    if (!g_paired.empty())
        std::printf("paired rounds (median of each; core in points x sources x bins per second):\n"
                    "threads | core 49 bins | ratio 49 (lowest..highest) | core 17 bins | ratio 17 "
                    "(lowest..highest)\n");
    std::map<int, std::map<int, PairedRounds>> byThreads;
    for (const auto& [key, rounds] : g_paired)
        byThreads[key.second][key.first] = rounds;
    for (const auto& [threads, byBins] : byThreads) {
        std::printf("%7d", threads);
        for (int b : { 49, 17 }) {
            const auto found = byBins.find(b);
            if (found == byBins.end() || found->second.ratios.empty()) {
                std::printf(" | - | -");
                continue;
            }
            const std::vector<double>& ratios = found->second.ratios;
            std::printf(" | %.3g | %.2f (%.2f..%.2f)", Median(found->second.coreRates), Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()));
        }
        std::printf("\n");
    }
    // Thread scaling: each thread count's median throughput over that of one
    // thread, for the core and for the reference of the same rounds.
    const auto one = byThreads.find(1);
    if (one != byThreads.end() && byThreads.size() > 1) {
        std::printf("scaling from 1 thread (median throughput over that on 1 thread), core / reference:\n");
        for (const auto& [threads, byBins] : byThreads) {
            if (threads == 1)
                continue;
            std::printf("%7d", threads);
            for (int b : { 49, 17 }) {
                const auto found = byBins.find(b);
                const auto single = one->second.find(b);
                if (found == byBins.end() || single == one->second.end() || found->second.coreRates.empty()
                    || single->second.coreRates.empty()) {
                    std::printf(" | -");
                    continue;
                }
                std::printf(" | %d bins %.2f / %.2f (CPU time per value over 1 thread's: %.2f / %.2f)", b,
                    Median(found->second.coreRates) / Median(single->second.coreRates),
                    Median(found->second.referenceRates) / Median(single->second.referenceRates),
                    Median(found->second.coreCpuPerValue) / Median(single->second.coreCpuPerValue),
                    Median(found->second.referenceCpuPerValue) / Median(single->second.referenceCpuPerValue));
            }
            std::printf("\n");
        }
    }
    if (!g_pairedDefaults.empty()) {
        std::printf("paired rounds with the project's defaults (dithering on, 0 %%), 49 bins:");
        for (const auto& [threads, rounds] : g_pairedDefaults)
            if (!rounds.ratios.empty())
                std::printf(" %d threads ratio %.2f (%.2f..%.2f);", threads, Median(rounds.ratios),
                    *std::min_element(rounds.ratios.begin(), rounds.ratios.end()),
                    *std::max_element(rounds.ratios.begin(), rounds.ratios.end()));
        std::printf("\n");
    }
    const std::string& file = TheScene().files[0];
    const double cold = TimeBandRead(file, true);
    const double warm = TimeBandRead(file, false);
    std::printf("band read per file (49 bins): cold %.1f ms, warm %.1f ms\n", cold * 1e3, warm * 1e3);
    PrintPointResponseSummary();
    RemovePointResponseFiles();
    PrintGoals();

    // Each case's check against the scalar reference, then the time of the
    // defaults over that of dithering off (same points, sources, bins and
    // threads, this run).
    bool checksPassed = !g_checks.empty();
    std::printf("\nchecks against the scalar reference (levels within %.0e dB, the same bits on 1 thread):\n",
        kCheckTolerance);
    for (const auto& [name, check] : g_checks) {
        std::printf("%-40s | largest difference %.3g dB | 1 thread %s | %s\n", name.c_str(),
            check.largestDifference, check.sameOnOneThread ? "same" : "DIFFERENT",
            check.passed ? "ok" : "FAILED");
        checksPassed = checksPassed && check.passed;
    }
    for (int b : { 49, 17 }) {
        const Throughput off = g_throughput[CaseName(b, Dither::Off)];
        const Throughput defaults = g_throughput[CaseName(b, Dither::Defaults)];
        const Throughput on = g_throughput[CaseName(b, Dither::On)];
        const std::vector<double>& ratios = g_defaultsOverOff[b];
        if (off.mean > 0 && defaults.mean > 0 && !ratios.empty())
            std::printf("core, %d points x %d sources x %d bins, %d threads: defaults %.2f times the"
                        " dithering-off time in alternate calls (%.2f..%.2f; %.2f by the separate runs),"
                        " dithering %.0f %% %.1f times\n",
                kPoints, kSources, b, omp_get_max_threads(), Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), off.mean / defaults.mean, kDitherPercent,
                on.mean > 0 ? off.mean / on.mean : 0.0);
    }
    if (!g_defaultsOverOff[49].empty())
        std::printf("default settings: %.2f times the dithering-off time\n", Median(g_defaultsOverOff[49]));

    std::error_code error;
    std::filesystem::remove_all(TheScene().folder, error);
    return checksPassed ? 0 : 1;
}
