// The whole prediction pass the Predict command runs, on a generated venue:
// ten listening surfaces (the tops of 20 m x 12 m platforms) meshed by gmsh
// into more than 20,000 points, 24 loudspeakers of a product whose directivity
// file the synthetic speaker-data generator writes into the run's data folder.
// Times the worker's run on 1 and 8 threads and prints each stage's share:
// source collection, meshing, the level-map pass (the core's accumulation,
// the rest of the core entry with the band read and level check, and the
// driver around it) and colouring the map with the views' lookup table.
// The first run on each thread count is a first run: every platform is meshed
// by gmsh again and the directivity file is read anew. The later runs are
// what a user's next Predict does with nothing changed but the loudspeakers'
// settings: meshes and band reads are reused.
// Run through scripts/bench-prediction.sh (a private HOME and data folders).
#include "prediction/meshing/tests/MeshingFixture.h"
#include "tests/support/LoudSpeakerFixture.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynProjectPredictionSteps.h"
#include "prediction/ZynSplCalculator.h"
#include "prediction/ZynTraceSignalUtilities.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynKernelVariant.h"
#include "prediction/core/ZynSplMapPrediction.h"
#include "prediction/core/bench/BenchClock.h"
#include "prediction/core/bench/BenchFileDates.h"
#include "prediction/core/bench/BenchLoadAverage.h"
#include "prediction/meshing/ZynFaceMeshWorkers.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QDir>
#include <QGuiApplication>

#include <benchmark/benchmark.h>
#include <omp.h>
#include <vtkDataArray.h>
#include <vtkLookupTable.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkUnsignedCharArray.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// BENCH_SOURCES and BENCH_SURFACES set other counts (100 and 1: a show's
// loudspeakers over one floor).
int CountFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv(name);
    const int count = value ? std::atoi(value) : 0;
    return count > 0 ? count : fallback;
}
const int kSources = CountFromEnvironment("BENCH_SOURCES", 24);
const int kSurfaces = CountFromEnvironment("BENCH_SURFACES", 10);
constexpr double kMeshSize = 0.35;
const char* const kProduct = "Solo Box";

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Seconds per stage of one run.
struct StageTimes
{
    double collection = 0, meshing = 0, pass = 0, coreEntry = 0, accumulation = 0, colouring = 0, total = 0;
    double firstEntry = -1; // the first surface's core entry outside its accumulation (the band read)
    long points = 0;
    double values = 0; // points x sources x bins of the level-map calls
    double passCpu = 0; // the pass's CPU seconds on the calling thread
    double clockHz = 0; // that thread's clock, measured just before and after the run
};
StageTimes g_run;

// The core entry of the level map, timed, with the accumulation inside it.
bool TimedLevelMap(const ZynCore::ZynNumericArray& positions, const ZynCore::ZynNumericArray& orientations,
    const ZynCore::ZynNumericArray& names, int32_t kind, double level, const ZynCore::ZynNumericArray& g1,
    const ZynCore::ZynNumericArray& g2, const ZynCore::ZynNumericArray& g3,
    const ZynCore::ZynNumericArray& responses, const ZynCore::ZynNumericArray& delays, bool peak,
    const ZynCore::ZynNumericArray& points, const double* band, const int32_t* bandSize, double temperature,
    double humidity, double pressure, bool air, bool dither, double amount, double chunk,
    ZynCore::ZynNumericArray& levels, ZynCore::ZynNumericArray& overloaded, ZynCore::ZynNumericArray& excess,
    ZynCore::ZynDirectivityCache* cache)
{
    const double accumulated = ZynCore::LevelMapAccumulationSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool done = ZynCore::SplMapPrediction(positions, orientations, names, kind, level, g1, g2, g3,
        responses, delays, peak, points, band, bandSize, temperature, humidity, pressure, air, dither, amount,
        chunk, levels, overloaded, excess, cache);
    const double entry = Seconds(start);
    const double accumulation = ZynCore::LevelMapAccumulationSeconds() - accumulated;
    if (points.rank > 0 && positions.rank > 0 && bandSize)
        g_run.values += double(points.extents[0]) * positions.extents[0] * *bandSize;
    g_run.coreEntry += entry;
    g_run.accumulation += accumulation;
    if (g_run.firstEntry < 0)
        g_run.firstEntry = entry - accumulation;
    return done;
}

// The program's steps, each timed.
class TimedSteps : public ZynProjectPredictionSteps
{
public:
    bool CollectAllSources(ZynPredictionWorkerThread& worker) override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool done = ZynProjectPredictionSteps::CollectAllSources(worker);
        g_run.collection += Seconds(start);
        return done;
    }
    bool MeshListeningSurfaces(
        ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress) override
    {
        const auto start = std::chrono::steady_clock::now();
        const bool done = ZynProjectPredictionSteps::MeshListeningSurfaces(worker, progress);
        g_run.meshing += Seconds(start);
        return done;
    }
    bool RunPrediction(ZynSplPredictionData& record, ZynPredictionProgressCallback progress, bool modelView,
        QString& error) override
    {
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ThreadCpuSeconds();
        const bool done = ZynProjectPredictionSteps::RunPrediction(record, progress, modelView, error);
        g_run.passCpu += ThreadCpuSeconds() - cpu;
        g_run.pass += Seconds(start);
        return done;
    }
};

// A platform whose top face is a listening surface.
class Platform : public ZynCuboid
{
public:
    Platform(double x, double y, double z)
    {
        const double size[7] = { 20.0, 12.0, 0.2, 0.0, 0.0, 12.0, 20.0 };
        SetDimensionsFromDisplayUnits(size, ZYN_CUBOID);
        if (m_properties) {
            m_properties->SetX(float(x));
            m_properties->SetY(float(y));
            m_properties->SetZ(float(z));
        }
        CreateGeometry();
        InitializeFaces();
        ComputeFaceNormals();
        m_faceNormals[5] = { 0.0f, 0.0f, 1.0f };
        SetFacePredictionState(5, 1, 0.0, true, false);
        SetFacePredictionOffset(5, 0.0);
    }
};

std::vector<ZynObject*> g_platforms;

// Writes the product and its generated directivity file; an empty text on success.
QString WriteSpeakerData()
{
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    ZynSpeakerDataGen::Options options;
    options.outDir = appData;
    options.pol3d = ZynSpeakerDataGen::Pol3dMode::Directional;
    options.pol3dKeys = QStringList { QString::fromLatin1(kProduct) };
    options.passphrase = "bench";
    options.writeCatalog = false;
    QString error;
    if (!ZynSpeakerDataGen::Generate(options, &error))
        return error;
    WriteFixtureProducts({ { kProduct, 400.0, DistinctPoints(), true, true, QString() } });
    QDir().mkpath(appData + "/Audio Data");
    DateBenchmarkFilesBack(appData.toStdString());
    return QString();
}

// The venue: 24 loudspeakers on a line 6 m up, aimed down the venue, and ten
// platforms in front of them.
ZynProject* CreateVenue(QString& error)
{
    if (ZynProjectManager::GetInstance()->CreateProject(QString()) != 13) {
        error = "no project";
        return nullptr;
    }
    ZynProject* project = ActiveProject();
    project->CreateDefaultLayer();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-200, 200, -200, 200, -200, 200);
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("ALDREN 816", "Amp");
    if (!processor || !processor->GetOutputMap()->FindChannel(0)) {
        error = "no processor";
        return nullptr;
    }
    const std::string layer = project->GetLayerManager()->GetCurrentLayer()->GetName();
    for (int s = 0; s < kSources; ++s) {
        const ZynOutputChannel* channel = processor->GetOutputMap()->FindChannel(s % 8);
        if (!channel)
            channel = processor->GetOutputMap()->FindChannel(0);
        const QString name = QStringLiteral("Solo %1").arg(s + 1);
        std::vector<ZynLoudSpeakerElement> elements { { kProduct, 0.0, false, "Amp",
            channel->GetSettings()->GetLabel() } };
        auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(
            std::make_unique<ZynSystemLoudSpeakerAnchor>(
                name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
            nullptr, std::move(elements), QMap<QString, int>());
        project->InsertIndividualArray(array.get());
        const double position[3] = { -4.0 - 0.3 * (s % 4), -17.0 + 1.5 * s, 6.0 + 0.2 * (s % 3) };
        const double rotation[3] = { 0.0, 10.0, 0.0 };
        bool addToLayer = true;
        if (!project->AddLoudSpeaker(position, rotation, { kProduct }, { 0.0 }, layer, true, name, false,
                { true }, 0, 0, 0, {}, false, 0, 4, false, addToLayer, false, false)
            || !array->GetSystemObject()) {
            error = "loudspeaker not placed";
            return nullptr;
        }
        array.release()->GetSystemObject()->UpdateElementPositions();
    }
    // Two rows of five platforms, rising towards the back.
    for (int p = 0; p < kSurfaces; ++p)
        g_platforms.push_back(Place(project->GetLayerManager()->GetCurrentLayer(),
            new Platform(6.0 + 21.0 * (p % 5), -6.5 + 13.0 * (p / 5), 0.3 * (p % 5))));
    ZynProjectSettings* settings = project->GetSettings();
    settings->useAirAttenuation = true;
    settings->useDithering = false;
    settings->ditherPercent = QStringLiteral("0");
    return project;
}

// Colours every surface result as the views do: the jet lookup table over
// the record's range, mapped to RGBA.
void ColourMaps(ZynSplPredictionData& record)
{
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < record.GetSurfaceResultCount(); ++r) {
        vtkPolyData* surface = record.GetSurfaceResult(r)->polyData;
        vtkDataArray* levels = surface ? surface->GetPointData()->GetScalars() : nullptr;
        if (!levels)
            continue;
        g_run.points += levels->GetNumberOfTuples();
        vtkNew<vtkLookupTable> table;
        FillJetColorLookupTable(256, table);
        table->SetRange(record.GetMinSpl(), record.GetMaxSpl());
        vtkSmartPointer<vtkUnsignedCharArray> colours;
        colours.TakeReference(table->MapScalars(levels, VTK_COLOR_MODE_MAP_SCALARS, -1));
        benchmark::DoNotOptimize(colours->GetPointer(0));
    }
    g_run.colouring += Seconds(start);
}

std::map<int, StageTimes> g_stages; // by threads: the fastest later run's stages
std::map<int, StageTimes> g_firstStages; // by threads: the first run's stages
std::map<int, double> g_defaultsTotal; // by threads: the fastest later run with the defaults
ZynProject* g_venue = nullptr;

void BM_WholePass(benchmark::State& state)
{
    const int threads = static_cast<int>(state.range(0));
    // 1: the project's defaults, dithering on by 0 %; 0: dithering off.
    const bool defaults = state.range(1) != 0;
    const int previous = omp_get_max_threads();
    omp_set_num_threads(threads);
    ZynProject* project = g_venue;
    project->GetSettings()->useDithering = defaults;
    ZynPredictionDataManager::GetInstance()->GetCalculator()->SetLevelMapCallForTesting(&TimedLevelMap);
    StageTimes best, first;
    best.total = 1e30;
    bool firstRun = true;
    for (auto _ : state) {
        g_run = StageTimes();
        ZynCore::ZynDirectivityCache* cache
            = ZynPredictionDataManager::GetInstance()->GetCalculator()->GetDirectivityCache();
        if (firstRun && cache) // nothing to reuse: band reads and gmsh meshing anew
            cache->Clear();
        // The clock of this thread around the run, outside its time.
        const double clockBefore = ThreadClockHz();
        const auto start = std::chrono::steady_clock::now();
        ZynPredictionWorkerThread worker;
        if (firstRun)
            for (ZynObject* platform : g_platforms)
                worker.AddtoMeshObjectList(platform);
        worker.SetProject(project);
        worker.SetSteps(std::make_shared<TimedSteps>());
        worker.SetMeshType(0);
        worker.SetMeshSize(kMeshSize);
        worker.SetModelViewPrediction(true);
        worker.PredictionThreadStart();
        ZynSplPredictionData* record = project->GetPredictionData();
        if (worker.IsEndedEarly() || !record || !record->IsMapResultsValid()) {
            state.SkipWithError("the pass did not finish");
            break;
        }
        ColourMaps(*record);
        g_run.total = Seconds(start);
        g_run.clockHz = 0.5 * (clockBefore + ThreadClockHz());
        if (firstRun) {
            first = g_run;
            // A user's next Predict comes seconds after the meshing: the face
            // files have settled, so the mesh cache trusts what stat says of them.
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::milliseconds(2100));
            state.ResumeTiming();
        } else if (g_run.total < best.total) {
            best = g_run;
        }
        firstRun = false;
    }
    ZynPredictionDataManager::GetInstance()->GetCalculator()->SetLevelMapCallForTesting(nullptr);
    project->GetSettings()->useDithering = false;
    if (defaults) {
        if (best.total < 1e30)
            g_defaultsTotal[threads] = best.total;
        omp_set_num_threads(previous);
        return;
    }
    if (first.total > 0)
        g_firstStages[threads] = first;
    if (best.total < 1e30) {
        g_stages[threads] = best;
        state.counters["points"] = double(best.points);
        state.counters["best s"] = best.total;
    }
    omp_set_num_threads(previous);
}

void PrintStages()
{
    if (g_stages.empty())
        return;
    std::printf("\nwhole pass, %d sources, %d surfaces (share of the run in %%; first: the first run,"
                " meshing with gmsh and reading the band; again: the fastest later run):\n",
        kSources, kSurfaces);
    std::printf("threads | run | points | run s | collection | meshing | accumulation | rest of core entry"
                " (band read, level check) | of it the first surface's | driver | colouring | other"
                " | outside accumulation\n");
    auto print = [](int threads, const char* run, const StageTimes& t) {
        const double driver = t.pass - t.coreEntry;
        const double other = t.total - t.collection - t.meshing - t.pass - t.colouring;
        const double total = t.total;
        auto share = [total](double s) { return 100.0 * s / total; };
        std::printf("%7d | %s | %ld | %.3f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f\n",
            threads, run, t.points, t.total, share(t.collection), share(t.meshing), share(t.accumulation),
            share(t.coreEntry - t.accumulation), share(t.firstEntry), share(driver), share(t.colouring),
            share(other), 100.0 - share(t.accumulation));
    };
    for (const auto& [threads, t] : g_firstStages)
        print(threads, "first", t);
    for (const auto& [threads, t] : g_stages)
        print(threads, "again", t);
    const auto first8 = g_firstStages.find(8);
    if (first8 != g_firstStages.end())
        std::printf("first run on 8 threads: %.3f s (goal < 0.4 s: %s), meshing %.3f s; faces meshed by %s\n",
            first8->second.total, first8->second.total < 0.4 ? "met" : "not met", first8->second.meshing,
            ZynFaceMeshWorkers::HelperProgram().isEmpty()
                ? "gmsh in this process, face after face (no helper program)"
                : "helper processes side by side, up to one per thread (the helper started ahead,"
                  " as at the program's start)");
    // The figures with goals: the whole map (the level-map pass with its
    // driver) on one thread per value, the later run's share outside the
    // accumulation on 8 threads.
    // Cycles per value of the one-thread run: the pass's CPU time on its
    // thread at the clock a chain of dependent additions measures on the same
    // thread just before and after that run.
    std::printf("\ngoals (kernel variant %s)\n", ZynCore::KernelVariantName(ZynCore::ActiveKernelVariant()));
    std::printf("%-58s | %-26s | %-28s |\n", "figure", "value", "goal");
    const auto single = g_stages.find(1);
    if (single != g_stages.end() && single->second.values > 0 && single->second.clockHz > 0) {
        const double cycles = single->second.passCpu * single->second.clockHz / single->second.values;
        char value[64];
        std::snprintf(value, sizeof value, "%.1f cycles", cycles);
        std::printf("%-58s | %-26s | %-28s | %s\n",
            "whole map, later run, 1 thread, per point x source x bin", value, "<= 8 cycles",
            GoalVerdict(cycles <= 8.0));
    }
    const auto eight = g_stages.find(8);
    if (eight != g_stages.end() && eight->second.total > 0) {
        const double outside = 100.0 - 100.0 * eight->second.accumulation / eight->second.total;
        char value[64];
        std::snprintf(value, sizeof value, "%.1f %% of %.3f s", outside, eight->second.total);
        std::printf("%-58s | %-26s | %-28s | %s\n", "later run, 8 threads, outside the accumulation", value,
            "<= 15 %", GoalVerdict(outside <= 15.0));
    }
    if (first8 != g_firstStages.end()) {
        char value[64];
        std::snprintf(value, sizeof value, "%.3f s", first8->second.total);
        std::printf("%-58s | %-26s | %-28s | %s\n", "first run, 8 threads", value, "< 0.4 s",
            GoalVerdict(first8->second.total < 0.4));
    }
    for (const auto& [threads, total] : g_defaultsTotal) {
        const auto off = g_stages.find(threads);
        if (off != g_stages.end() && off->second.total > 0)
            std::printf(
                "later run, %d threads, the project's defaults (dithering on, 0 %%): %.3f s, %.2f times"
                " the dithering-off time\n",
                threads, total, total / off->second.total);
    }
    std::printf("load average at the end: %s\n", LoadAverage().c_str());
}

} // namespace

BENCHMARK(BM_WholePass)
    ->Args({ 1, 0 })
    ->Args({ 8, 0 })
    ->Args({ 1, 1 })
    ->Args({ 8, 1 })
    ->ArgNames({ "threads", "defaults" })
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZynMachineKey::setKeyForTesting("bench");
    if (!ZynUISettings::GetInstance())
        return 1;
    const QString error = WriteSpeakerData();
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QString venueError;
    g_venue = CreateVenue(venueError);
    if (!g_venue) {
        std::fprintf(stderr, "%s\n", qPrintable(venueError));
        return 1;
    }
    // As the program does at its start: the first run's meshing helper loads ahead.
    ZynFaceMeshWorkers::PrestartHelper();
    const char* policy = std::getenv("OMP_WAIT_POLICY");
    std::printf("level-map kernel variant: %s, %d cores; OMP_WAIT_POLICY=%s; load average %s\n",
        ZynCore::KernelVariantName(ZynCore::ActiveKernelVariant()), omp_get_num_procs(),
        policy ? policy : "(unset: the runtime's own)", LoadAverage().c_str());
    std::fflush(stdout);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintStages();
    return 0;
}
