// Opening projects whose parts are large: 20 stored traces of full size (a
// 512-point response and a 65,536-sample impulse window each) opened from
// their archive and shown in 20 trace-table rows, and a large shape file
// read as an open reads it (a child reads the text first, the program
// parses it behind the child) beside one plain parse of the same text; and a
// project's geometry part holding one modified object
// whose shape file is large (a generated terrain, or the file that
// TARVEK_LARGE_SHAPE names, such as make_large_shape writes), read as an open
// reads it: the file read and checked, the object made and meshed for the view.
#include "LargeShape.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/project/ZynGeometryXMLParser.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "io/project/ZynProjectArchive.h"
#include "io/project/ZynProjectLoadData.h"
#include "io/project/ZynShapeFile.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynShapeUtils.h"
#include "view3d/ZynCanvasManager.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkNew.h>
#include <vtkPolyData.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace {

QTemporaryDir* g_folder = nullptr;

// A trace as a prediction fills it.
void FillTrace(ZynMeasurementTrace& trace, ZynHeadroomTrace& spectra, int n)
{
    QVector<float> frequencies, amplitude, phase;
    ZynComplexResponse response;
    for (int i = 0; i < 512; ++i) {
        frequencies << float(500.0 * std::pow(2.0, (i - 256) / 48.0));
        amplitude << float(90.0 + 6.0 * std::sin(i * 0.05 + n));
        phase << float(std::fmod(i * 7.3 + n, 360.0) - 180.0);
        response << ZynComplex(std::cos(i * 0.01), std::sin(i * 0.01 + n));
    }
    QVector<float> impulse(131072);
    for (int i = 0; i < impulse.size(); ++i)
        impulse[i] = float(std::exp(-std::abs(i - 4000) / 300.0) * std::cos(i * 0.3));
    trace.ResultAmplitude().SetX(frequencies);
    for (ZynTraceCurve* curve : { &trace.ResultAmplitude(), &trace.RoomAmplitude(),
             &trace.ProcessorAmplitude(), &trace.ProcessorAmplitudeInverted() })
        curve->SetY(amplitude);
    for (ZynTraceCurve* curve : { &trace.ResultPhase(), &trace.RoomPhase(), &trace.ProcessorPhase() })
        curve->SetY(phase);
    trace.IFFTAmplitude().SetY(impulse);
    trace.SetResultFrequencyResponse(response);
    trace.SetProcessorChannelResponse(response);
    trace.SetMicName(QStringLiteral("Mic %1").arg(n));
    spectra.RMSSpectrum().SetY(amplitude.mid(0, 31));
    spectra.PeakSpectrum().SetY(amplitude.mid(0, 31));
}

void BM_OpenStoredTraces(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString file = QStringLiteral("traces.tarvek");
    {
        ZynProject project(nullptr);
        for (int n = 0; n < count; ++n) {
            ZynMeasurementTrace trace;
            ZynHeadroomTrace spectra;
            FillTrace(trace, spectra, n);
            trace.SetTraceName(QStringLiteral("Stored Trace %1").arg(n));
            ZynMeasurementViewerXMLParser::GetInstance()->AddTrace(&project, &trace, &spectra);
        }
        if (!ZynProjectArchive().SaveTarvekFile(&project, file, g_folder->path())) {
            state.SkipWithError("the project was not saved");
            return;
        }
        state.counters["part_MB"]
            = double(QFileInfo(QDir(project.GetTemporaryFolder()).filePath("MVTraceManagement.xml")).size())
            / (1024.0 * 1024.0);
    }
    for (auto _ : state) {
        ZynProject opened(nullptr);
        if (!ZynProjectArchive().OpenTarvekFile(&opened, QString(), g_folder->filePath(file), {})) {
            state.SkipWithError("the project was not opened");
            return;
        }
        // As the viewer fills its rows.
        auto* parser = ZynMeasurementViewerXMLParser::GetInstance();
        for (const QString& name : parser->GetStoredTraceList(&opened))
            parser->GetStoredTrace(&opened, name);
    }
}

// A sphere meshed finely: its text holds the triangulation.
QString LargeShapeFile()
{
    const QString path = g_folder->filePath(QStringLiteral("large.brep"));
    if (!QFileInfo::exists(path)) {
        TopoDS_Shape sphere = BRepPrimAPI_MakeSphere(10.0).Shape();
        BRepMesh_IncrementalMesh(sphere, 0.0002);
        BRepTools::Write(sphere, QFile::encodeName(path).constData());
    }
    return path;
}

void BM_ReadShapeFile(benchmark::State& state)
{
    const QString path = LargeShapeFile();
    const int before = ZynShapeFile::TextParsesForTesting();
    for (auto _ : state) {
        TopoDS_Shape shape;
        QString error;
        if (!ZynShapeFile::Read(path, shape, &error)) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
    }
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["parent_text_parses"] = double(ZynShapeFile::TextParsesForTesting() - before);
}

void BM_ParseShapeTextOnce(benchmark::State& state)
{
    const QString path = LargeShapeFile();
    for (auto _ : state) {
        TopoDS_Shape shape;
        BRep_Builder builder;
        BRepTools::Read(shape, QFile::encodeName(path).constData(), builder);
        benchmark::DoNotOptimize(shape);
    }
}

class QuietCanvas : public ZynCanvasManager
{
public:
    QuietCanvas() { SetInstanceForTesting(this); }
    ~QuietCanvas() override { SetInstanceForTesting(nullptr); }
};

// The geometry part of one modified object of identifier `guid` and its
// shape file `shape`. The part lists no face states, as another writer's may:
// the open then also checks the part a save would write with them.
QString LargeShapeGeometryPart(const QString& guid, const QString& shape)
{
    const QString folder = QFileInfo(shape).path();
    const QString part = QDir(folder).filePath(QStringLiteral("geometry.xml"));
    QDir().mkpath(folder);
    const QByteArray given = qgetenv("TARVEK_LARGE_SHAPE");
    if (!given.isEmpty())
        QFile::link(QFile::decodeName(given), shape);
    else
        LargeShape::Write(LargeShape::Terrain(60), QFile::encodeName(shape).toStdString());
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral(
        "<?xml version=\"1.0\"?><Geometries><Geometry><gUID>%1</gUID><objectName>Terrain"
        "</objectName><layerName>Layer 1</layerName><objectType>18</objectType><x>0</x><y>0</y><z>0</z>"
        "<length>1</length><width>1</width><height>1</height><depth>1</depth>"
        "<refPointId>-1</refPointId><Polydata/>"
        "</Geometry></Geometries>")
                   .arg(guid)
                   .toUtf8());
    return part;
}

// A geometry part and its large shape file in a folder of their own, with
// the view limits and load data of an open.
struct LargeShapeInput
{
    const QString guid = QUuid::createUuid().toString();
    const QString shape;
    const QString part;
    ZynProjectLoadData load;

    explicit LargeShapeInput(const QString& folder)
        : shape(g_folder->filePath(folder + QLatin1Char('/') + guid + QStringLiteral(".brep")))
        , part(LargeShapeGeometryPart(guid, shape))
    {
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-1000, 1000, -1000, 1000, -1000, 1000);
        load.nameForObjectsWithoutLayer = QStringLiteral("Layer 1");
    }
};

void BM_OpenLargeShapeObject(benchmark::State& state)
{
    const LargeShapeInput input(QStringLiteral("shape-open"));
    const QString& guid = input.guid;
    const QString& shape = input.shape;
    const QString& part = input.part;
    const ZynProjectLoadData& load = input.load;
    QuietCanvas canvas;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // The floor: the file read and checked alone, as the open reads it.
    QElapsedTimer clock;
    clock.start();
    {
        TopoDS_Shape alone;
        ZynShapeFile::Read(shape, alone);
    }
    state.counters["read_and_check_s"] = double(clock.nsecsElapsed()) * 1e-9;
    const int before = ZynShapeFile::TextParsesForTesting();
    bool loaded = true;
    for (auto _ : state) {
        state.PauseTiming();
        manager->CreateProject(QString());
        ZynProject* project = manager->GetActiveProject();
        project->CreateDefaultLayer();
        state.ResumeTiming();
        ZynGeometryXMLParser().ReadXMLData(project, part, load);
        state.PauseTiming();
        const ZynObject* object = project->GetObject(guid);
        loaded = loaded && object && object->HasOccShape();
        manager->CloseAllProjects(false);
        state.ResumeTiming();
    }
    if (!loaded)
        state.SkipWithError("the modified object was not loaded with its shape");

    state.counters["file_MB"] = double(QFileInfo(shape).size()) / (1024.0 * 1024.0);
    state.counters["parent_text_parses"] = double(ZynShapeFile::TextParsesForTesting() - before);
}

// The outline for the view of the large shape alone, as an open builds it
// for the object (each face's edges sampled).
void BM_LargeShapeOutline(benchmark::State& state)
{
    const LargeShapeInput input(QStringLiteral("shape-outline"));
    TopoDS_Shape shape;
    if (!ZynShapeFile::Read(input.shape, shape)) {
        state.SkipWithError("the shape file was not read");
        return;
    }
    vtkIdType faces = 0;
    for (auto _ : state) {
        vtkNew<vtkPolyData> outline;
        ConvertShapeToPolyData(shape, outline, 0.5);
        faces = outline->GetNumberOfPolys();
    }
    state.counters["faces"] = double(faces);
}

double peakResidentMB()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The project holding the large shape saved, opened from its archive as the
// program opens it, and saved again; the process's peak memory after each
// step. The timed loop is the first save.
void BM_SaveAndReopenLargeShapeObject(benchmark::State& state)
{
    const LargeShapeInput input(QStringLiteral("shape-roundtrip"));
    const QString& guid = input.guid;
    QuietCanvas canvas;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CreateProject(QString());
    ZynProject* project = manager->GetActiveProject();
    project->CreateDefaultLayer();
    ZynGeometryXMLParser().ReadXMLData(project, input.part, input.load);
    const ZynObject* object = project->GetObject(guid);
    if (!object || !object->HasOccShape()) {
        state.SkipWithError("the modified object was not loaded with its shape");
        return;
    }
    state.counters["faces"] = object->GetFaceCount();
    state.counters["peak_after_read_MB"] = peakResidentMB();
    const QString file = QStringLiteral("large-shape.tarvek");
    const auto failed = [&state](const char* step, const ZynProjectArchive& archive) {
        std::printf("%s: %s\n", step, qPrintable(archive.ErrorText()));
        state.SkipWithError(step);
    };
    for (auto _ : state) {
        ZynProjectArchive archive;
        if (!archive.SaveTarvekFile(project, file, g_folder->path()))
            return failed("the project holding the shape was not saved", archive);
    }
    state.counters["part_MB"]
        = double(QFileInfo(QDir(project->GetTemporaryFolder()).filePath("geometry.xml")).size()) / 1048576.0;
    state.counters["archive_MB"] = double(QFileInfo(g_folder->filePath(file)).size()) / 1048576.0;
    state.counters["peak_after_save_MB"] = peakResidentMB();
    manager->CloseAllProjects(false);

    QElapsedTimer clock;
    clock.start();
    manager->CreateProject(QString());
    ZynProject* opened = manager->GetActiveProject();
    ZynProjectArchive reader;
    if (!reader.OpenTarvekFile(opened, QString(), g_folder->filePath(file), {}))
        return failed("the saved project was not opened", reader);
    state.counters["open_s"] = double(clock.nsecsElapsed()) * 1e-9;
    const ZynObject* back = opened->GetObject(guid);
    if (!back || !back->HasOccShape() || back->GetFaceCount() != int(state.counters["faces"])) {
        state.SkipWithError("the saved project was opened without the shape");
        return;
    }
    state.counters["peak_after_open_MB"] = peakResidentMB();
    clock.restart();
    ZynProjectArchive again;
    if (!again.SaveTarvekFile(opened, QStringLiteral("large-shape-again.tarvek"), g_folder->path()))
        return failed("the opened project was not saved again", again);
    state.counters["save_again_s"] = double(clock.nsecsElapsed()) * 1e-9;
    state.counters["peak_after_save_again_MB"] = peakResidentMB();
    manager->CloseAllProjects(false);
}

BENCHMARK(BM_OpenStoredTraces)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadShapeFile)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_ParseShapeTextOnce)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_OpenLargeShapeObject)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_LargeShapeOutline)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_SaveAndReopenLargeShapeObject)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ZynMachineKey::setKeyForTesting("bench");
    ZynUISettings::GetInstance();
    QTemporaryDir folder;
    g_folder = &folder;
    // TARVEK_BENCH_KEEP=1 keeps the projects written (to open them in the program).
    if (qEnvironmentVariableIsSet("TARVEK_BENCH_KEEP")) {
        folder.setAutoRemove(false);
        std::printf("projects kept in %s\n", qPrintable(folder.path()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
