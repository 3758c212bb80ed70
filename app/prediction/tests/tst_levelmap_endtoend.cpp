// A whole prediction run, headless: one individual loudspeaker patched to a
// processor output and a generated omnidirectional directivity file, one
// cuboid prediction face meshed with gmsh, the worker's collection and
// meshing, then the pass. With air absorption and dithering off, levels of an
// omnidirectional source fall with 20·log10 of the distance. With a
// microphone, the run on a worker thread stores what the core computes for
// it, for pink noise and for Q-Noise with the generated excitation file.
// Faces meshed by helper processes give the map of faces meshed one after
// the other in this process, to the bit, also when the helpers crash.
#include "prediction/meshing/tests/MeshingFixture.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "prediction/tests/PredictionRunSupport.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/measurement/ZynPredictionTraces.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynPredictionConstants.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynProjectPredictionSteps.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPointResponse.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynTransforms.h"
#include "prediction/meshing/ZynFaceMeshWorkers.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <vtkDataArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkStringArray.h>

#include <omp.h>

#include <cmath>
#include <vector>

namespace {

// Runs a prediction of the project on a thread of its own, as the program does.
void RunOnThread(ZynProject* project, bool modelView, int& finished, QStringList& errors)
{
    QThread thread;
    auto* worker = new ZynPredictionWorkerThread;
    worker->SetProject(project);
    worker->SetSteps(std::make_shared<ZynProjectPredictionSteps>());
    worker->SetMeshType(0);
    worker->SetMeshSize(0.4);
    worker->SetModelViewPrediction(modelView);
    worker->moveToThread(&thread);
    // Received on this thread (the QThread object lives here): the counters
    // are this thread's own.
    QObject::connect(worker, &ZynPredictionWorkerThread::Finished, &thread, [&finished] { ++finished; });
    QObject::connect(worker, &ZynPredictionWorkerThread::ErrorMessage, &thread,
        [&errors](const QString& text) { errors << text; });
    QObject::connect(&thread, &QThread::started, worker, &ZynPredictionWorkerThread::PredictionThreadStart);
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(finished > 0, 120000);
    thread.quit();
    QVERIFY(thread.wait(10000));
    delete worker;
}

// Every surface's points and levels, in order.
std::vector<std::vector<double>> MapValues(ZynSplPredictionData* record)
{
    std::vector<std::vector<double>> values;
    for (int k = 0; record && k < record->GetSurfaceResultCount(); ++k) {
        vtkPolyData* surface = record->GetSurfaceResult(k)->polyData;
        vtkDataArray* levels = surface->GetPointData()->GetScalars();
        std::vector<double> v;
        for (vtkIdType i = 0; levels && i < surface->GetNumberOfPoints(); ++i) {
            double p[3];
            surface->GetPoint(i, p);
            v.insert(v.end(), { p[0], p[1], p[2], levels->GetTuple1(i) });
        }
        values.push_back(std::move(v));
    }
    return values;
}

QByteArray LogText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestLevelMapEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void levelsFallWithDistance();
    void microphoneOnAWorkerThread();
    void sameMapWithMeshingProcesses();

private:
    // A project with the loudspeaker and the cuboid's first `faces` faces
    // as prediction faces; the caller closes it.
    void CreateProject(ZynProject*& project, int faces = 1);
    // The map of a fresh project of four faces, run on `threads` threads.
    std::vector<std::vector<double>> FourFaceMap(int threads);
};

void TestLevelMapEndToEnd::initTestCase()
{
    ZynLogWriter::GetWriter()->Init();
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // The directivity file must be in place before the data manager first looks.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Audio Data"));
}

void TestLevelMapEndToEnd::CreateProject(ZynProject*& project, int faces)
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    project = ActiveProject();
    QCOMPARE(project->CreateDefaultLayer(), 0);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);

    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("ALDREN 816", "Amp");
    QVERIFY(processor);
    QVERIFY(processor->GetOutputMap()->FindChannel(0));
    const QString output = processor->GetOutputMap()->FindChannel(0)->GetSettings()->GetLabel();

    std::vector<ZynLoudSpeakerElement> elements { { "Solo Box", 0.0, false, "Amp", output } };
    auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("Solo", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, std::move(elements), QMap<QString, int>());
    project->InsertIndividualArray(array.get());
    const double position[3] = { 6.0, 1.0, 4.0 }, rotation[3] = { 0.0, 0.0, 20.0 };
    bool addToLayer = true;
    QVERIFY(project->AddLoudSpeaker(position, rotation, { "Solo Box" }, { 0.0 },
        project->GetLayerManager()->GetCurrentLayer()->GetName(), true, "Solo", false, { true }, 0, 0, 0, {},
        false, 0, 4, false, addToLayer, false, false));
    QVERIFY(array->GetSystemObject());
    // Placed at its position after insertion; the acoustic centre follows, as
    // after every change of the system.
    array.release()->GetSystemObject()->UpdateElementPositions();

    auto* cuboid
        = Place(project->GetLayerManager()->GetCurrentLayer(), new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));
    for (int face = 1; face < faces; ++face)
        cuboid->AddPredictionFace(face, { -1.0f, 0.0f, 0.0f }, 0.1 * face);

    ZynProjectSettings* settings = project->GetSettings();
    settings->useAirAttenuation = false;
    settings->useDithering = false;
}

void TestLevelMapEndToEnd::levelsFallWithDistance()
{
    ZynProject* project = nullptr;
    CreateProject(project);
    if (QTest::currentTestFailed())
        return;
    ZynPredictionWorkerThread worker;
    RunWorker(worker, project, true, 0.4);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(worker.SourcePositions().size(), 3);
    const QVector<double> source = worker.SourcePositions();
    ZynSplPredictionData* record = project->GetPredictionData();
    QVERIFY(record->IsMapResultsValid());
    QCOMPARE(record->GetSurfaceResultCount(), 1);
    vtkPolyData* surface = record->GetSurfaceResult(0)->polyData;
    QVERIFY(surface->GetNumberOfPoints() > 3);
    vtkDataArray* levels = surface->GetPointData()->GetScalars();
    QVERIFY(levels);
    QCOMPARE(levels->GetNumberOfTuples(), surface->GetNumberOfPoints());

    const auto distance = [&](vtkIdType i) {
        double p[3];
        surface->GetPoint(i, p);
        return std::sqrt(
            std::pow(p[0] - source[0], 2) + std::pow(p[1] - source[1], 2) + std::pow(p[2] - source[2], 2));
    };
    double highest = levels->GetTuple1(0);
    for (vtkIdType i = 1; i < surface->GetNumberOfPoints(); ++i)
        highest = std::max(highest, levels->GetTuple1(i));
    QCOMPARE(record->GetMaxSpl(), highest);
    const double r0 = distance(0);
    const double l0 = levels->GetTuple1(0);
    QVERIFY(std::isfinite(l0) && l0 != kNoPredictedLevel);
    for (vtkIdType i = 1; i < surface->GetNumberOfPoints(); ++i) {
        const double level = levels->GetTuple1(i);
        QVERIFY(std::isfinite(level) && level != kNoPredictedLevel);
        const double expected = 20.0 * std::log10(r0 / distance(i));
        QVERIFY2(std::abs((level - l0) - expected) < 1e-9, qPrintable(QString::number(i)));
    }

    // The relative display rewrites the labels the pass wrote.
    record->ApplyRelativeSpl(true);
    auto* labels = vtkStringArray::SafeDownCast(surface->GetPointData()->GetAbstractArray("labels"));
    auto* sizes = vtkIntArray::SafeDownCast(surface->GetPointData()->GetAbstractArray("sizes"));
    QVERIFY(labels && sizes);
    const QString relative = QStringLiteral("%1").arg(l0 - highest, 0, 'g', -1);
    QCOMPARE(levels->GetTuple1(0), l0 - highest);
    QCOMPARE(QString::fromStdString(labels->GetValue(0)), relative);
    QCOMPARE(sizes->GetValue(0), relative.length());
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestLevelMapEndToEnd::microphoneOnAWorkerThread()
{
    ZynMicrophone microphone(QStringLiteral("Mic 1"));
    microphone.x = 14.0;
    microphone.y = 3.0;
    microphone.z = 4.5;
    ZynProject* project = nullptr;
    CreateProject(project);
    if (QTest::currentTestFailed())
        return;
    project->InsertMicrophone(&microphone);
    project->SetMicrophonesForPrediction({ QStringLiteral("Mic 1") });
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    manager->ClearPredictedResponses();
    manager->SetNoiseType(0);
    manager->SetGeneratorLevel(3.0);

    int finished = 0;
    QStringList errors;
    RunOnThread(project, true, finished, errors);
    QCOMPARE(finished, 1);
    QCOMPARE(errors, QStringList());
    ZynSplPredictionData* record = project->GetPredictionData();
    QVERIFY(record->IsMicrophoneResultsValid());
    QVERIFY(record->IsMapResultsValid());
    const ZynPredictedResponse stored = StoredResponse(QStringLiteral("Mic 1"));
    QCOMPARE(stored.pointResponse.size(), 512);
    QCOMPARE(stored.impulseResponse.size(), ZynCore::kImpulseResponseLength);
    QCOMPARE(manager->GetSourceHeadroom(QStringLiteral("Mic 1")).size(), 1);
    QCOMPARE(manager->GetSourceHeadroom(QStringLiteral("Mic 1"))[0].systemName, QStringLiteral("Solo"));

    // The same sources handed to the core directly.
    using namespace ZynCore;
    const QVector<double> position = manager->GetSourcePositions();
    QCOMPARE(position.size(), 3);
    double axes[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    ZynPredictionDataManager::TransformUnitAxes(
        manager->GetSourceTransforms().value(0), axes[0], axes[1], axes[2]);
    const ZynSplSourceRecord& source = record->Sources().at(0);
    const int32_t one[1] = { 1 }, rowExtents[2] = { 1, 3 }, axisExtents[3] = { 1, 3, 3 },
                  gridExtents[2] = { 1, kAnalysisGridSize };
    ZynArrayPtr positions(CreateDoubleArray(2, rowExtents)), orientations(CreateDoubleArray(3, axisExtents));
    for (int c = 0; c < 3; ++c)
        ArrayData<double>(*positions)[c] = position[c];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            ArrayData<double>(*orientations)[i + 3 * j] = axes[i][j];
    ZynArrayPtr names(CreateCharRow(
        (ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Speaker Data/Solo Box.pol3d").toStdString()));
    ZynArrayPtr zero(CreateDoubleArray(1, one)), gains(CreateDoubleArray(1, one)),
        delays(CreateDoubleArray(1, one));
    ArrayData<double>(*gains)[0] = 20 * std::log10(std::fabs(source.linearGain));
    ArrayData<double>(*delays)[0] = source.delayMs / 1000;
    ZynArrayPtr responses(CreateComplexArray(2, gridExtents));
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        const ZynComplex h = source.muted ? ZynComplex() : record->Responses().at(source.responseIndex).at(k);
        ArrayData<ZynComplexValue>(*responses)[k] = { h.real(), h.imag() };
    }
    const ZynSplCalculator::Settings settings = manager->GetCalculator()->GetSettings();
    QVERIFY(!settings.ditheringEnabled);
    ZynArrayPtr response(CreateComplexArray(1, one)), overloaded(CreateBoolArray(1, one)),
        excess(CreateDoubleArray(1, one)), path(CreateCharRow("unused"));
    std::vector<double> impulse(kImpulseResponseLength), time(kImpulseResponseLength);
    double delay = 0, levelA = 0, levelC = 0, levelTotal = 0, levelPeak = 0, maxA = 0, maxC = 0, maxTotal = 0,
           maxPeak = 0;
    double lists[4][kThirdOctaveBandCount];
    const double mic[3] = { microphone.x, microphone.y, microphone.z };
    PredictPointResponse(*positions, *orientations, *names, 0, 3.0, *zero, *zero, *gains, *responses, *delays,
        settings.compensateGain, mic, settings.temperature, settings.humidity, settings.pressure,
        settings.airAttenuationEnabled, false, 0.0, ArrayData<const char>(*path), path->extents, true,
        *response, impulse.data(), time.data(), delay, *overloaded, *excess, levelA, levelC, levelTotal,
        levelPeak, lists[0], lists[1], maxA, maxC, maxTotal, maxPeak, lists[2], lists[3]);
    QCOMPARE(stored.levelA, levelA);
    QCOMPARE(stored.levelC, levelC);
    QCOMPARE(stored.levelTotal, levelTotal);
    QCOMPARE(stored.levelPeak, levelPeak);
    QCOMPARE(stored.maxLevelPeak, maxPeak);
    QVERIFY(std::isfinite(levelTotal) && levelTotal != 0.0);
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        QCOMPARE(stored.bandLevels[b], float(lists[0][b]));
        QCOMPARE(stored.maxBandPeakLevels[b], float(lists[3][b]));
    }
    for (int k = 0; k < kAnalysisGridSize; ++k) {
        const ZynComplexValue z = ArrayData<ZynComplexValue>(*response)[k];
        QCOMPARE(stored.pointResponse[k], ZynComplex(z.re, z.im));
    }
    QCOMPARE(stored.impulseResponse[70000], float(impulse[70000]));
    TARVEK_COMPARE_NEAR_AT_MOST(stored.arrivalDelayMs, delay * 1000, 0.005 + 1e-9);
    QCOMPARE(manager->GetSourceHeadroom(QStringLiteral("Mic 1"))[0].excess, ArrayData<double>(*excess)[0]);

    // Q-Noise with the generated excitation file, from the measurement view.
    const QString excitation
        = ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Audio Data/qNoise_48.bin";
    QFile::remove(excitation);
    QVERIFY(QFile::copy(QStringLiteral(TARVEK_QNOISE_FILE), excitation));
    QVERIFY(ZynSplCalculator::IsExcitationFileVerified(excitation));
    manager->SetNoiseType(2);
    finished = 0;
    RunOnThread(project, false, finished, errors);
    manager->SetNoiseType(0);
    manager->SetGeneratorLevel(0.0);
    QCOMPARE(finished, 1);
    QCOMPARE(errors, QStringList());
    QVERIFY(record->IsMicrophoneResultsValid());
    QVERIFY(!record->IsMapResultsValid());
    const ZynPredictedResponse qNoise = StoredResponse(QStringLiteral("Mic 1"));
    QVERIFY(std::isfinite(qNoise.levelTotal) && qNoise.levelTotal != 0.0);
    QVERIFY(std::isfinite(qNoise.levelPeak) && qNoise.levelPeak > qNoise.levelTotal);
    for (int b = 0; b < kThirdOctaveBandCount; ++b) {
        QVERIFY2(std::isfinite(qNoise.bandLevels[b]) && qNoise.bandLevels[b] != 0.0f,
            qPrintable(QString::number(b)));
        QVERIFY(std::isfinite(qNoise.bandPeakLevels[b]) && qNoise.bandPeakLevels[b] != 0.0f);
    }
    QCOMPARE(qNoise.levelA, 0.0);
    QCOMPARE(qNoise.pointResponse, stored.pointResponse);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

std::vector<std::vector<double>> TestLevelMapEndToEnd::FourFaceMap(int threads)
{
    ZynProject* project = nullptr;
    CreateProject(project, 4);
    if (QTest::currentTestFailed())
        return {};
    const int before = omp_get_max_threads();
    omp_set_num_threads(threads);
    ZynPredictionWorkerThread worker;
    RunWorker(worker, project, true, 0.4);
    omp_set_num_threads(before);
    std::vector<std::vector<double>> values = MapValues(project->GetPredictionData());
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    return values;
}

// Four faces meshed on one thread (in this process, face after face) and on
// four (helper processes side by side) give the same map to the bit; with
// helpers that crash, each face's crash is logged and the face is meshed
// again in this process, so the map is still whole and the same.
void TestLevelMapEndToEnd::sameMapWithMeshingProcesses()
{
    QVERIFY(!ZynFaceMeshWorkers::HelperProgram().isEmpty());
    const std::vector<std::vector<double>> serial = FourFaceMap(1);
    QCOMPARE(serial.size(), std::size_t(4));
    for (const auto& surface : serial)
        QVERIFY(surface.size() > 4 * 4);
    QVERIFY(serial == FourFaceMap(4));

    QTemporaryDir dir;
    const QString crashing = dir.filePath(QStringLiteral("crashing-mesher"));
    QFile script(crashing);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nkill -KILL $$\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray crashText = "crashed or was killed";
    const int crashesBefore = LogText().count(crashText);
    qputenv("TARVEK_MESH_WORKER", QFile::encodeName(crashing));
    const std::vector<std::vector<double>> afterCrashes = FourFaceMap(4);
    qunsetenv("TARVEK_MESH_WORKER");
    QCOMPARE(LogText().count(crashText), crashesBefore + 4);
    QVERIFY(serial == afterCrashes);
}

QTEST_MAIN(TestLevelMapEndToEnd)
#include "tst_levelmap_endtoend.moc"
