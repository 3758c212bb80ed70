// Opening large generated DXF drawings the way the import does: the model
// reads the file, hands its layer table out, builds its actors clipped to the
// model-space limits and reports its bounds. One benchmark per drawing kind
// (100,000 circles, arcs, lines, a mix and block references; 10,000 lines on
// a layer each, of which 1,000 layers are drawn); each reports its stage times, the
// resident memory the open added per entity and the process's peak resident
// memory, so run one kind per process (scripts/bench-dxf.sh does).
// --write=KIND:PATH only writes the drawing of KIND (circles, arcs, lines,
// mix or inserts) to PATH, for opening it in the program.
#include "io/exchange/dxf/tests/DxfLargeDrawings.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

namespace {

constexpr int kEntities = 100000;
// Layers of the layers kind (one line each).
constexpr int kLayers = 10000;

int countOf(DxfLargeDrawings::Kind kind)
{
    return kind == DxfLargeDrawings::Kind::Layers ? kLayers : kEntities;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ResidentMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(getpagesize()) / (1024.0 * 1024.0);
}

double PeakMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

QTemporaryDir* g_folder = nullptr;

void BM_OpenDrawing(benchmark::State& state, DxfLargeDrawings::Kind kind)
{
    const QString path = g_folder->filePath(QString::fromLatin1(DxfLargeDrawings::NameOf(kind)) + ".dxf");
    if (!DxfLargeDrawings::Write(path, kind, countOf(kind))) {
        state.SkipWithError("the drawing could not be written");
        return;
    }
    double read = 0, update = 0, added = 0, entityActors = 0;
    for (auto _ : state) {
        const double before = ResidentMB();
        auto start = std::chrono::steady_clock::now();
        ZynDXFModel model(path);
        if (!model.CreateGeometry()) {
            state.SkipWithError("the drawing was not read");
            return;
        }
        model.GetLayerTable();
        read = Seconds(start);
        start = std::chrono::steady_clock::now();
        model.Update({}, false);
        double bounds[6];
        model.GetBounds(bounds);
        update = Seconds(start);
        added = ResidentMB() - before;
        entityActors = double(model.GetEntityActors().size());
        benchmark::DoNotOptimize(bounds);
    }
    state.counters["read_s"] = read;
    state.counters["update_s"] = update;
    state.counters["entities"] = entityActors;
    state.counters["bytes_per_entity"] = added * 1024.0 * 1024.0 / double(countOf(kind));
    state.counters["peak_MB"] = PeakMB();
}

BENCHMARK_CAPTURE(BM_OpenDrawing, circles, DxfLargeDrawings::Kind::Circles)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OpenDrawing, arcs, DxfLargeDrawings::Kind::Arcs)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OpenDrawing, lines, DxfLargeDrawings::Kind::Lines)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OpenDrawing, mix, DxfLargeDrawings::Kind::Mix)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OpenDrawing, inserts, DxfLargeDrawings::Kind::Inserts)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
// Every layer that is drawn costs its actors: peak under 500 MB.
BENCHMARK_CAPTURE(BM_OpenDrawing, layers, DxfLargeDrawings::Kind::Layers)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!arg.startsWith(QStringLiteral("--write=")))
            continue;
        const QString what = arg.mid(8);
        const int colon = what.indexOf(QLatin1Char(':'));
        for (auto kind : { DxfLargeDrawings::Kind::Circles, DxfLargeDrawings::Kind::Arcs,
                 DxfLargeDrawings::Kind::Lines, DxfLargeDrawings::Kind::Mix, DxfLargeDrawings::Kind::Inserts,
                 DxfLargeDrawings::Kind::Layers }) {
            if (colon > 0 && what.left(colon) == QLatin1String(DxfLargeDrawings::NameOf(kind)))
                return DxfLargeDrawings::Write(what.mid(colon + 1), kind, countOf(kind)) ? 0 : 1;
        }
        std::fprintf(stderr, "--write=KIND:PATH, KIND one of circles, arcs, lines, mix\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ZynMachineKey::setKeyForTesting("bench");
    if (!ZynUISettings::GetInstance())
        return 1;
    ZynLogWriter::GetWriter()->Init();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    // Limits that hold the whole drawing (632 cells of 1.5 m a side).
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 990, -10, 990, -50, 150);
    QTemporaryDir folder;
    g_folder = &folder;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
