// Opening generated shows through the real main window, as File > Open
// Project does (the chooser answered, the load thread, the refresh of the
// inventory, the views and the panels), then Delete and Undo of one system
// and of all of them, and a layer's hide and show, on the opened show. Shows of 50, 200, 500 and 1,000 flown
// systems of one box each, and one of 500 systems of ten boxes (5,000
// elements), every system patched to an output of one of its processors
// (one processor for eight systems). The summary prints each figure beside
// its goal: the seconds each further system costs between the larger shows
// at most twice what it costs between the smaller ones (linear time gives
// about 1, quadratic 4 to 5), the 5,000-element show open within 10 s, and
// Delete and Undo of one system of the 500, and of all 500 at once, within
// 1 s each.
// The sizes are opened in interleaved rounds (each round in another order),
// so that a change of the machine's load reads as spread, not as growth;
// every figure is the median of the rounds, by wall time and by the process's
// CPU time (the GUI thread with the load thread and any other).
// Run through scripts/bench-open.sh (a private HOME and an X server).
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynWelcomePage.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Show
{
    int systems;
    int elements;
    QString path;
    std::string Name() const
    {
        return std::to_string(systems) + " systems of " + std::to_string(elements)
            + (elements == 1 ? " box" : " boxes");
    }
};

// The shows opened, and the sizes on which Delete, Undo and the layer's hide
// and show are timed as well.
std::vector<Show> g_shows
    = { { 50, 1, {} }, { 200, 1, {} }, { 500, 1, {} }, { 1000, 1, {} }, { 500, 10, {} } };
const int kOperationSizes[] = { 50, 200, 500 };
const char* const kOperations[] = { "delete one", "undo one", "delete", "undo", "layer hide", "layer show" };

constexpr int kRounds = 3;

// Wall and CPU seconds of every round of one figure.
struct Samples
{
    std::vector<double> wall, cpu;
    void Add(double w, double c)
    {
        wall.push_back(w);
        cpu.push_back(c);
    }
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Samples by operation and show size.
std::map<std::string, std::map<int, Samples>> g_samples;
// The first layer hide and show after an open, by show size.
std::map<std::string, std::map<int, Samples>> g_firstToggleSamples;
std::map<int, Samples> g_openSamples; // one-box shows by size
Samples g_bigOpenSamples; // the 5,000-element show
QString g_chosenPath;

// Medians of one kind of time by size.
std::map<int, double> Medians(const std::map<int, Samples>& samples, bool cpu)
{
    std::map<int, double> medians;
    for (const auto& [size, s] : samples)
        medians[size] = Median(cpu ? s.cpu : s.wall);
    return medians;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// CPU seconds of the whole process so far.
double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Wall and CPU seconds of a call of `operation`.
template <typename Operation> std::pair<double, double> WallAndCpu(Operation operation)
{
    const double cpu = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    operation();
    return { Seconds(start), CpuSeconds() - cpu };
}

QString LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unknown");
    return QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Lets queued work (the load's hand-over, deferred renders) run.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// The show as a user would have built it: its processors, then its systems
// on a grid 2 m apart at 10 m, saved as a project file; false on a failure.
bool WriteShow(Show& show, const QString& folder)
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CloseAllProjects(false);
    if (manager->CreateProject(QString()) != ZynProjectManager::Created)
        return false;
    ZynProject* project = manager->GetActiveProject();
    project->CreateDefaultLayer();
    ZynLayer* layer = project->GetLayerManager()->GetCurrentLayer();
    if (!layer)
        return false;
    std::vector<ZynDeviceConfigurationSettings*> processors;
    for (int p = 0; p < (show.systems + 7) / 8; ++p) {
        processors.push_back(project->AddSignalProcessor("ALDREN 816", QStringLiteral("Amp %1").arg(p + 1)));
        if (!processors.back())
            return false;
    }
    for (int s = 0; s < show.systems; ++s) {
        const QString name = QStringLiteral("Fly %1").arg(s + 1);
        ZynDeviceConfigurationSettings* processor = processors[std::size_t(s / 8)];
        const ZynOutputChannel* channel = processor->GetOutputMap()->FindChannel(s % 8);
        if (!channel)
            return false;
        const double position[3] = { 2.0 * (s % 40), 2.0 * (s / 40), 10.0 }, rotation[3] = { 0, 0, 0 };
        std::vector<ZynLoudSpeakerElement> elements(std::size_t(show.elements),
            ZynLoudSpeakerElement(QStringLiteral("Box"), 0.0, false, processor->GetDeviceName(),
                channel->GetSettings()->GetLabel()));
        auto* array = new ZynFlownLoudSpeakerArray(
            std::make_unique<ZynSystemLoudSpeakerAnchor>(
                name, QString(), position[0], position[1], position[2], 0, 0, 0, false, true, 0, 0),
            std::make_unique<ZynLineArrayData>(true, 0.0, layer->GetGUID()), std::move(elements), {});
        project->InsertFlownArray(array);
        QStringList models;
        QList<double> splay;
        QList<bool> centreLines;
        for (int e = 0; e < show.elements; ++e) {
            models << QStringLiteral("Box");
            splay << 0.0;
            centreLines << false;
        }
        bool addToLayer = true;
        if (!project->AddLoudSpeaker(position, rotation, models, splay, layer->GetName(), true, name, false,
                centreLines, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false))
            return false;
    }
    show.path
        = QDir(folder).filePath(QStringLiteral("Show %1x%2.tarvek").arg(show.systems).arg(show.elements));
    const bool saved = manager->SaveProject(show.path, false, false);
    manager->CloseAllProjects(false);
    return saved;
}

ZynHomePage* g_window = nullptr;

int FlownCount()
{
    ZynProject* project = g_window->GetActiveProject();
    return project ? project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size() : -1;
}

// Runs `operation` and lets its queued work run; wall and CPU seconds.
template <typename Operation> std::pair<double, double> Timed(Operation operation)
{
    return WallAndCpu([&] {
        operation();
        Settle();
    });
}

void TimeOperations(benchmark::State& state, int systems)
{
    ZynProject* project = g_window->GetActiveProject();
    ZynLayerManager* layers = project->GetLayerManager();
    const std::string layer = layers->GetCurrentLayer()->GetName();
    QList<QString> ids;
    for (const ZynSystemLoudSpeakerArray* array : project->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY))
        if (array->GetSystemObject())
            ids << array->GetSystemObject()->GetGUID();
    auto add = [systems](const char* operation, std::pair<double, double> seconds) {
        g_samples[operation][systems].Add(seconds.first, seconds.second);
    };
    // One system, then all of them.
    project->SetPickedObjectIds({ ids.front() });
    add("delete one", Timed([] { g_window->onActionDeleteTriggered(); }));
    if (FlownCount() != systems - 1)
        state.SkipWithError("Delete did not remove the one system");
    add("undo one", Timed([] { g_window->onActionUndoTriggered(); }));
    if (FlownCount() != systems)
        state.SkipWithError("Undo did not bring the one system back");
    project->SetPickedObjectIds(ids);
    add("delete", Timed([] { g_window->onActionDeleteTriggered(); }));
    if (FlownCount() != 0)
        state.SkipWithError("Delete left systems behind");
    add("undo", Timed([] { g_window->onActionUndoTriggered(); }));
    if (FlownCount() != systems)
        state.SkipWithError("Undo did not bring the systems back");
    // The first hide after an open costs a fixed 0.15 to 0.2 s, later ones
    // little: the fastest of three of each is the round's figure (one slow
    // run would read as growth), the first is printed beside it.
    std::pair<double, double> hide { 1e30, 1e30 }, show { 1e30, 1e30 };
    for (int round = 0; round < 3; ++round) {
        const auto hidden = Timed([&] { layers->ToggleLayerVisibility(layer, false, false, std::string()); });
        const auto shown = Timed([&] { layers->ToggleLayerVisibility(layer, false, false, std::string()); });
        if (round == 0) {
            g_firstToggleSamples["layer hide"][systems].Add(hidden.first, hidden.second);
            g_firstToggleSamples["layer show"][systems].Add(shown.first, shown.second);
        }
        hide = std::min(hide, hidden);
        show = std::min(show, shown);
    }
    add("layer hide", hide);
    add("layer show", show);
    for (const char* operation : kOperations)
        state.counters[operation] = g_samples[operation][systems].wall.back();
}

void BM_Open(benchmark::State& state, const Show* show)
{
    for (auto _ : state) {
        g_window->CloseProject(true);
        g_window->GetWelcomePage()->hide();
        g_window->GetProjectProperties()->hide();
        Settle();
        g_chosenPath = show->path;
        const auto [seconds, cpu] = WallAndCpu([] {
            g_window->GetForm()->actionOpen_Project->trigger();
            QElapsedTimer timeout;
            timeout.start();
            while (g_window->GetLoadThread() && timeout.elapsed() < 600000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            Settle();
        });
        state.SetIterationTime(seconds);
        if (FlownCount() != show->systems) {
            state.SkipWithError("the show did not open whole");
            break;
        }
        if (show->elements == 1)
            g_openSamples[show->systems].Add(seconds, cpu);
        else
            g_bigOpenSamples.Add(seconds, cpu);
        state.counters["systems"] = show->systems;
        state.counters["elements"] = show->systems * show->elements;
        for (int size : kOperationSizes)
            if (show->elements == 1 && show->systems == size)
                TimeOperations(state, size);
    }
}

// Spread of one timed run here: a smaller rise between two sizes is not told
// apart from none.
constexpr double kTimingSpread = 0.010;

// The seconds a further system costs from `b` to `c` over those from `a` to
// `b`; -1 without the figures. A first rise within the timing's spread counts
// as that spread (an operation whose fixed cost hides its growth at first
// would otherwise divide by nearly nothing), a fall after it as none.
double ScalingRatio(const std::map<int, double>& seconds, int a, int b, int c)
{
    if (!seconds.count(a) || !seconds.count(b) || !seconds.count(c))
        return -1;
    const double early = std::max(seconds.at(b) - seconds.at(a), kTimingSpread) / (b - a);
    const double late = std::max(seconds.at(c) - seconds.at(b), 0.0) / (c - b);
    return late / early;
}

void PrintRow(const std::string& figure, const QString& value, const QString& goal, bool met)
{
    std::printf("%-52s | %12s | %-10s | %s\n", figure.c_str(), qPrintable(value), qPrintable(goal),
        met ? "met" : "NOT MET");
}

QString WallAndCpuText(double wall, double cpu)
{
    return QString::number(wall, 'f', 3) + " / " + QString::number(cpu, 'f', 3) + " s";
}

int PrintSummary(const QString& loadBefore)
{
    std::printf("\nopen scaling: %d logical cores, load average %s before the run, %s after it\n",
        QThread::idealThreadCount(), qPrintable(loadBefore), qPrintable(LoadAverage()));
    std::printf("(no SIMD kernel runs here: opening is the GUI thread's work and the load thread's)\n");
    std::printf(
        "each figure the median of %d interleaved rounds, wall / CPU time; ratios by each\n", kRounds);
    std::printf("%-52s | %20s | %-10s | %s\n", "figure", "value", "goal", "");
    int failures = 0;
    auto check = [&failures](const std::string& figure, const QString& value, const QString& goal, bool met) {
        PrintRow(figure, value, goal, met);
        failures += met ? 0 : 1;
    };
    for (const auto& [systems, samples] : g_openSamples)
        PrintRow("open, " + std::to_string(systems) + " systems of 1 box",
            WallAndCpuText(Median(samples.wall), Median(samples.cpu)), QString(), true);
    auto ratios = [](const std::map<int, Samples>& samples, int a, int b, int c) {
        return std::pair<double, double>(
            ScalingRatio(Medians(samples, false), a, b, c), ScalingRatio(Medians(samples, true), a, b, c));
    };
    auto ratioText = [](std::pair<double, double> r) {
        return QString::number(r.first, 'f', 2) + " / " + QString::number(r.second, 'f', 2);
    };
    // The goal is judged by wall time; CPU time beside it shows what the
    // machine's load did to it.
    const auto open = ratios(g_openSamples, 50, 200, 1000);
    check("open: s per system 200->1000 over 50->200", ratioText(open), "<= 2",
        open.first >= 0 && open.first <= 2.0);
    const double big = Median(g_bigOpenSamples.wall);
    check("open, 500 systems of 10 boxes (5,000 elements)", WallAndCpuText(big, Median(g_bigOpenSamples.cpu)),
        "< 10 s", big > 0 && big < 10.0);
    for (const char* operation : kOperations) {
        const std::map<int, Samples>& samples = g_samples[operation];
        for (const auto& [systems, s] : samples)
            PrintRow(std::string(operation) + ", " + std::to_string(systems) + " systems",
                WallAndCpuText(Median(s.wall), Median(s.cpu)), QString(), true);
        for (const auto& [systems, s] : g_firstToggleSamples[operation])
            PrintRow(std::string(operation) + ", " + std::to_string(systems)
                    + " systems, the first after the open",
                WallAndCpuText(Median(s.wall), Median(s.cpu)), QString(), true);
        const auto ratio = ratios(samples, 50, 200, 500);
        check(std::string(operation) + ": s per system 200->500 over 50->200", ratioText(ratio), "<= 2",
            ratio.first >= 0 && ratio.first <= 2.0);
    }
    for (const char* operation : { "delete one", "undo one", "delete", "undo" }) {
        const auto found = g_samples[operation].find(500);
        const double wall = found == g_samples[operation].end() ? -1 : Median(found->second.wall);
        check(std::string(operation) + ", 500 systems",
            WallAndCpuText(wall, found == g_samples[operation].end() ? -1 : Median(found->second.cpu)),
            "< 1 s", wall >= 0 && wall < 1.0);
    }
    return failures;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QString loadBefore = LoadAverage();
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    ZynMachineKey::setKeyForTesting("bench");
    ZynUISettings::GetInstance()->setAppDataLocalDir(folder.filePath(QStringLiteral("data")));
    ZynUISettings::GetInstance()->setHistorySize(100);
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    FakeMessageHandler messages;
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    ZynFileChooser::SetHandlerForTesting([](const ZynFileChooser::Request&) { return g_chosenPath; });
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return 0; });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-500, 500, -500, 500, -500, 500);

    // The shows are written before the window is up; the window's start
    // reads the speaker data anew, which is then written again, as the
    // window tests do.
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    for (Show& show : g_shows) {
        if (!WriteShow(show, folder.path())) {
            std::fprintf(stderr, "could not write the show of %s\n", show.Name().c_str());
            return 1;
        }
    }
    auto window = std::make_unique<ZynHomePage>();
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    g_window = window.get();
    window->CloseProject(true);
    window->showMaximized();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    // Round r opens the shows from the r-th on, so that each size comes early
    // in one round and late in another.
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t i = 0; i < g_shows.size(); ++i) {
            const Show& show = g_shows[(i + std::size_t(round)) % g_shows.size()];
            benchmark::RegisterBenchmark(
                ("BM_Open/" + show.Name() + "/round " + std::to_string(round + 1)).c_str(), BM_Open, &show)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int failures = PrintSummary(loadBefore);
    g_window = nullptr;
    window.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    return failures == 0 ? 0 : 2;
}
