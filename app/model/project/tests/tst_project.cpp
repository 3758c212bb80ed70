#include "model/project/ZynProject.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include "tests/support/NearCompare.h"

#include <QDir>
#include <QtTest>

#include <memory>
#include <vector>

class TestProject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void metricDefaults();
    void environmentInDisplayUnits_data();
    void environmentInDisplayUnits();
    void unitsFollowTheSettings();
    void applicationMode_data();
    void applicationMode();
    void liveProjectCount();
    void managerRefusesSixthProject();
    void idsDiffer();
    void workingFolder();
    void arrayInsertReplaces();
    void microphoneInsertAppendsName();
};

void TestProject::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestProject::init()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SetDistanceUnit("Meters");
    settings->SetTemperatureUnit("Celcius");
    settings->SetPressureUnit("Millibars");
    settings->SetWeightUnit("Kilograms");
    ZynUnitManager::currentDistanceUnit = ZYN_METERS;
    ZynUnitManager::previousDistanceUnit = ZYN_METERS;
    ZynUnitManager::currentTemperatureUnit = ZYN_CELSIUS;
    ZynUnitManager::currentPressureUnit = ZYN_MILLIBARS;
}

void TestProject::metricDefaults()
{
    ZynPrimitiveProperties applied;
    ZynObjectPropertiesMapper::GetInstance()->SetCurrentProperties(&applied);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-1, 1, -1, 1, -1, 1);

    ZynProject project(nullptr);
    const ZynProjectSettings* s = project.GetSettings();
    QCOMPARE(s->temperature, 20.0f);
    QCOMPARE(s->pressure, 1013.25f);
    QCOMPARE(s->alt800Value, 800.0);
    QCOMPARE(s->alt2200Value, 2200.0);
    QCOMPARE(s->distanceUnit, QStringLiteral("Meters"));
    QCOMPARE(s->viewProjection, 1);
    QVERIFY(s->showLayerColour);
    QCOMPARE(s->groundPlaneVisibility.size(), 4);

    QCOMPARE(project.GetProperties()->projectTitle, QStringLiteral("Unnamed"));
    QVERIFY(!project.GetProperties()->creationTime.isEmpty());
    QCOMPARE(project.GetPredictionFrequency(), 4000.0f);
    QCOMPARE(project.GetPredictionData()->GetFrequency(), 4000.0);
    QCOMPARE(project.GetPredictionData()->GetOctaveFraction(), 1);
    QCOMPARE(project.GetOffsetParameters()->GetOffsetX(), 15.0);
    QVERIFY(project.GetActionExecution()->IsRecording());
    QCOMPARE(project.GetActionExecution()->GetProject(), &project);
    QVERIFY(project.GetFirstResultFlag());
    QVERIFY(project.GetImportPlaneFlag());
    QVERIFY(!project.IsModified());
    QCOMPARE(project.GetGridSettings()->gridOpacity, 0.5f);
    QVERIFY(!ZynObjectPropertiesMapper::GetInstance()->GetCurrentProperties());

    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    const double expected[6] = { -300, 300, -300, 300, -50, 150 };
    for (int i = 0; i < 6; ++i)
        QCOMPARE(limits[i], expected[i]);
}

void TestProject::environmentInDisplayUnits_data()
{
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<double>("alt800");
    QTest::addColumn<double>("alt2200");
    QTest::addColumn<float>("degrees");
    QTest::newRow("feet") << "Feet"
                          << "Celcius" << 800 * 3.28084 << 2200 * 3.28084 << 20.0f;
    QTest::newRow("fahrenheit") << "Meters"
                                << "Farenheit" << 800.0 << 2200.0 << 68.0f;
}

void TestProject::environmentInDisplayUnits()
{
    QFETCH(QString, distance);
    QFETCH(QString, temperature);
    ZynUISettings::GetInstance()->SetDistanceUnit(distance);
    ZynUISettings::GetInstance()->SetTemperatureUnit(temperature);
    ZynProject project(nullptr);
    QFETCH(double, alt800);
    QFETCH(double, alt2200);
    QFETCH(float, degrees);
    TARVEK_COMPARE_NEAR(project.GetSettings()->alt800Value, alt800, 1e-3);
    TARVEK_COMPARE_NEAR(project.GetSettings()->alt2200Value, alt2200, 1e-3);
    TARVEK_COMPARE_NEAR(project.GetSettings()->temperature, degrees, 1e-4);
    QCOMPARE(project.GetSettings()->distanceUnit, distance);
}

void TestProject::unitsFollowTheSettings()
{
    // SetCurrentUnit keeps the unit current before as the previous one.
    ZynUISettings::GetInstance()->SetDistanceUnit("Feet");
    ZynProject project(nullptr);
    QCOMPARE(ZynUnitManager::GetPreviousUnit(ZYN_UNIT_DISTANCE), int(ZYN_METERS));
    QCOMPARE(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), int(ZYN_FEET));
}

void TestProject::applicationMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("expected");
    QTest::newRow("development") << "DEVELOPMENT" << 0;
    QTest::newRow("in house") << "IN_HOUSE" << 1;
    QTest::newRow("public") << "PUBLIC" << 2;
    QTest::newRow("other") << "development" << 2;
}

void TestProject::applicationMode()
{
    QFETCH(QString, mode);
    const QString before = ZynUISettings::GetInstance()->getApplicationMode();
    ZynUISettings::GetInstance()->setApplicationMode(mode);
    ZynProject project(nullptr);
    ZynUISettings::GetInstance()->setApplicationMode(before);
    QTEST(project.GetSettings()->applicationMode, "expected");
}

void TestProject::liveProjectCount()
{
    const int base = ZynProject::GetLiveProjectCount();
    std::vector<std::unique_ptr<ZynProject>> projects;
    for (int i = 0; i < 5; ++i)
        projects.push_back(std::make_unique<ZynProject>(nullptr));
    QCOMPARE(ZynProject::GetLiveProjectCount(), base + 5);
    projects.pop_back();
    QCOMPARE(ZynProject::GetLiveProjectCount(), base + 4);
}

void TestProject::managerRefusesSixthProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QVERIFY(!manager->GetActiveProject());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Refused));
    ZynProject* active = manager->GetActiveProject();
    QVERIFY(active);
    QCOMPARE(active->GetClipboard(), manager->GetActiveProject()->GetClipboard());
    manager->CloseAllProjects(false);
    QVERIFY(!manager->GetActiveProject());
}

void TestProject::idsDiffer()
{
    ZynProject a(nullptr), b(nullptr);
    QVERIFY(a.GetProjectId() != b.GetProjectId());
    QVERIFY(a.GetProjectId().startsWith('{'));
}

void TestProject::workingFolder()
{
    QString folder;
    {
        ZynProject project(nullptr);
        folder = project.GetTemporaryFolder();
        QVERIFY(!folder.isEmpty());
        QVERIFY(QDir(folder).exists());
        const QString projects
            = QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath("Projects");
        QCOMPARE(QDir::cleanPath(QFileInfo(folder).absolutePath()), QDir::cleanPath(projects));
    }
    QVERIFY(!QDir(folder).exists());

    // A folder that cannot be made leaves the project without one.
    const QString before = ZynUISettings::GetInstance()->getAppDataLocalDir();
    QTemporaryDir scratch;
    QFile blocker(scratch.filePath("file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ZynUISettings::GetInstance()->setAppDataLocalDir(scratch.filePath("file"));
    {
        ZynProject project(nullptr);
        QVERIFY(project.GetTemporaryFolder().isEmpty());
    }
    ZynUISettings::GetInstance()->setAppDataLocalDir(before);
}

void TestProject::arrayInsertReplaces()
{
    ZynProject project(nullptr);
    const auto makeArray = [](const QString& name) {
        return ZynSystemLoudSpeakerArray(std::make_unique<ZynSystemLoudSpeakerAnchor>(
                                             name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
            {}, {});
    };
    ZynSystemLoudSpeakerArray first = makeArray("Array 1"), second = makeArray("Array 1");
    project.InsertFlownArray(&first);
    project.InsertFlownArray(&second);
    QCOMPARE(project.GetArrayMap(1).size(), 1);
    QCOMPARE(project.GetArrayMap(1).value("Array 1"), &second);
    project.InsertGroundArray(&first);
    QCOMPARE(project.GetArrayMap(5).value("Array 1"), &first);
    QVERIFY(project.GetArrayMap(2).isEmpty());
    // The project does not own the arrays: both are still alive afterwards.
}

void TestProject::microphoneInsertAppendsName()
{
    ZynProject project(nullptr);
    ZynMicrophone a("Mic 1"), b("Mic 1");
    project.InsertMicrophone(&a);
    project.InsertMicrophone(&b);
    QCOMPARE(project.GetMicrophoneMap().size(), 1);
    QCOMPARE(project.GetMicrophoneMap().value("Mic 1"), &b);
    QCOMPARE(project.GetMicrophoneNames(), QStringList({ "Mic 1", "Mic 1" }));
}

QTEST_GUILESS_MAIN(TestProject)
#include "tst_project.moc"
