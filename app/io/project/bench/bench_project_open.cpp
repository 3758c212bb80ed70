// Opening projects whose parts are large: 20 stored traces of full size (a
// 512-point response and a 65,536-sample impulse window each) opened from
// their archive and shown in 20 trace-table rows, and a large shape file
// read as an open reads it (a child parses the text and hands the shape
// over) beside one plain parse of the same text and the handover's binary
// write and read; and a project's geometry part holding one modified object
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
#include "view3d/ZynCanvasManager.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BinTools.hxx>
#include <TopoDS_Shape.hxx>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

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

// What the child's handover costs: the shape written and read in OCCT's binary form.
void BM_BinaryWrite(benchmark::State& state)
{
    TopoDS_Shape shape;
    BRep_Builder builder;
    BRepTools::Read(shape, QFile::encodeName(LargeShapeFile()).constData(), builder);
    const QString bin = g_folder->filePath("x.bin");
    for (auto _ : state)
        BinTools::Write(shape, QFile::encodeName(bin).constData());
    state.counters["bin_MB"] = double(QFileInfo(bin).size()) / 1048576.0;
}

void BM_BinaryRead(benchmark::State& state)
{
    const QString bin = g_folder->filePath("x.bin");
    for (auto _ : state) {
        TopoDS_Shape shape;
        BinTools::Read(shape, QFile::encodeName(bin).constData());
    }
}

class QuietCanvas : public ZynCanvasManager
{
public:
    QuietCanvas() { SetInstanceForTesting(this); }
    ~QuietCanvas() override { SetInstanceForTesting(nullptr); }
};

// The geometry part of one modified object of identifier `guid` and its
// shape file `shape`, as a save leaves them.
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

void BM_OpenLargeShapeObject(benchmark::State& state)
{
    const QString guid = QUuid::createUuid().toString();
    const QString shape = g_folder->filePath(QStringLiteral("shape-open/") + guid + QStringLiteral(".brep"));
    const QString part = LargeShapeGeometryPart(guid, shape);
    QuietCanvas canvas;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-1000, 1000, -1000, 1000, -1000, 1000);
    ZynProjectLoadData load;
    load.nameForObjectsWithoutLayer = QStringLiteral("Layer 1");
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
        // Kept, the project holding the shape is saved, to open it in the program.
        if (loaded && qEnvironmentVariableIsSet("TARVEK_BENCH_KEEP")) {
            QElapsedTimer saving;
            saving.start();
            ZynProjectArchive archive;
            const bool saved
                = archive.SaveTarvekFile(project, QStringLiteral("large-shape.tarvek"), g_folder->path());
            if (!saved)
                std::printf(
                    "the project holding the shape was not saved: %s\n", qPrintable(archive.ErrorText()));
            state.counters["save_s"] = double(saving.nsecsElapsed()) * 1e-9;
        }
        manager->CloseAllProjects(false);
        state.ResumeTiming();
    }
    if (!loaded)
        state.SkipWithError("the modified object was not loaded with its shape");

    state.counters["file_MB"] = double(QFileInfo(shape).size()) / (1024.0 * 1024.0);
    state.counters["parent_text_parses"] = double(ZynShapeFile::TextParsesForTesting() - before);
}

BENCHMARK(BM_OpenStoredTraces)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadShapeFile)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_ParseShapeTextOnce)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_BinaryWrite)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_BinaryRead)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(BM_OpenLargeShapeObject)->Unit(benchmark::kSecond)->Iterations(1);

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
