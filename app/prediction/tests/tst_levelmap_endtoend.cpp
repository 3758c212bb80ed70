// A whole level-map run, headless: one individual loudspeaker patched to a
// processor output and a generated omnidirectional directivity file, one
// cuboid prediction face meshed with gmsh, the worker's collection and
// meshing, then the level-map pass. With air absorption and dithering off,
// levels of an omnidirectional source fall with 20·log10 of the distance.
#include "model/project/tests/LoudSpeakerFixture.h"
#include "prediction/meshing/tests/MeshingFixture.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionConstants.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynProjectPredictionSteps.h"
#include "prediction/ZynSplPredictionData.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QSignalSpy>
#include <QtTest>

#include <vtkDataArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkStringArray.h>

#include <cmath>

class TestLevelMapEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void levelsFallWithDistance();
};

void TestLevelMapEndToEnd::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // The directivity file must be in place before the data manager first looks.
    const QString speakerData = ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Speaker Data";
    QVERIFY(QDir().mkpath(speakerData));
    ZynCore::ZynPol3dHeader header;
    header.referenceDistance = 1.0;
    header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = 1000;
    std::string error;
    QVERIFY2(ZynCore::WritePol3dFile((speakerData + "/Solo Box.pol3d").toStdString(),
                 ZynCore::ZynPol3dFormat::Version901, header, ZynCore::OmniPattern(30000, 32768), {}, &error),
        error.c_str());
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
}

void TestLevelMapEndToEnd::levelsFallWithDistance()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), 13);
    ZynProject* project = ActiveProject();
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

    Place(project->GetLayerManager()->GetCurrentLayer(), new MeshCuboid(0, { -1.0f, 0.0f, 0.0f }, 0.0));

    ZynProjectSettings* settings = project->GetSettings();
    settings->useAirAttenuation = false;
    settings->useDithering = false;

    ZynPredictionWorkerThread worker;
    worker.SetProject(project);
    worker.SetSteps(std::make_shared<ZynProjectPredictionSteps>());
    worker.SetMeshType(0);
    worker.SetMeshSize(0.4);
    worker.SetModelViewPrediction(true);
    QSignalSpy errors(&worker, &ZynPredictionWorkerThread::ErrorMessage);
    QSignalSpy finished(&worker, &ZynPredictionWorkerThread::Finished);
    worker.PredictionThreadStart();
    QCOMPARE(errors.count(), 0);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!worker.IsEndedEarly());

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

QTEST_MAIN(TestLevelMapEndToEnd)
#include "tst_levelmap_endtoend.moc"
