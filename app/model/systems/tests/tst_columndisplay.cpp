// Display of loudspeaker systems beyond the centre lines: the beams of column
// loudspeakers from their processor's beam settings, the model's centre-line
// rotation of individual loudspeakers, the array model rebuilt after splay
// changes (rearward frames turned) and the aiming step of the automatic splay.
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkMatrix4x4.h>

namespace {

// Turn about y of a user transform without translation-dependent terms.
double turnAboutY(vtkActor* actor)
{
    vtkMatrix4x4* m = actor->GetUserTransform()->GetMatrix();
    return vtkMath::DegreesFromRadians(std::atan2(m->GetElement(0, 2), m->GetElement(0, 0)));
}

// A column system named after its processor, element 0 of model "Column".
void makeColumn(ZynSystemObject& column, const QString& name)
{
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    column.SetName(name);
    column.SetSubType(ZynSystemObject::Individual);
    column.SetVeskLoudSpeaker(true);
    column.SetInput(cube->GetOutput());
    column.Update({}, false);
    ZynElementPlacement placement;
    placement.elementCentreLine = true;
    placement.rearPoint[0] = -1.0;
    column.ElementPlacements() = { placement };
    auto list = std::make_unique<ZynArrayElementList>();
    ZynArrayElement element;
    element.SetName(QStringLiteral("Column"));
    list->AddElement(element);
    column.SetArrayElements(std::move(list));
}

ZynBeamSettings* addProcessor(ZynProject* project, const QString& type, const QString& name)
{
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor(type, name);
    if (!processor)
        return nullptr;
    processor->SetDeviceType(type);
    if (!processor->GetBeamSettings())
        processor->SetBeamSettings(new ZynBeamSettings());
    return processor->GetBeamSettings();
}

bool visible(const ZynSystemObject& system, int line)
{
    return system.GetBeamDisplayActors(line).first()->GetVisibility();
}

} // namespace

class TestColumnDisplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void beamLinesTurnByAngleAndSpread();
    void secondBeamHiddenWithoutItsData_data();
    void secondBeamHiddenWithoutItsData();
    void noPhysicalDataChangesNothing();
    void beamLineTransformationOrder();
    void individualCentreLineTakesModelRotation();
    void rebuildTurnsRearwardFrame();
    void aimingSnapsToAllowedAngles_data();
    void aimingSnapsToAllowedAngles();
    void hiddenLayerHidesCentreLines();

private:
    ZynProject* m_project = nullptr;
};

void TestColumnDisplay::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    QMap<QString, ZynPoint3> beams;
    // Distinct beam points; the "CL-XYZ" angles are read as they stand (the
    // fixture writes points in inches).
    const char* keys[] = { "LBC-001", "LBC-002", "LBC-003", "LBP-001", "LBP-002", "LBP-003", "LBP-004" };
    int k = 0;
    for (const char* key : keys) {
        ++k;
        beams.insert(QString::fromLatin1(key), ZynPoint3 { 10.0 * k, 0.0, 0.0 });
    }
    QMap<QString, ZynPoint3> turned;
    turned.insert(QStringLiteral("CL-XYZ"), ZynPoint3 { 0.0, 0.0, 90.0 * 25.4 });
    WriteFixtureProducts({ { QStringLiteral("Column"), 100.0, beams, true, true, QString() },
        { QStringLiteral("Turned"), 100.0, turned, true, true, QString() },
        { QStringLiteral("HARL-TAMSIN-Rearward"), 300.0, {}, true, true, QStringLiteral("harl-tamsin") },
        { QStringLiteral("Box"), 500.0, {}, true, true, QString() } });
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    QVERIFY(store->GetPhysicalData("Column"));
    QVERIFY(std::abs(store->GetPhysicalData("Turned")->CL_XYZ[2] - 90.0) < 1e-9);
    QVERIFY(store->GetPhysicalData("HARL-TAMSIN-Rearward"));
}

void TestColumnDisplay::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_project = ZynProjectManager::GetInstance()->GetActiveProject();
    QVERIFY(m_project);
}

void TestColumnDisplay::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_project = nullptr;
}

void TestColumnDisplay::beamLinesTurnByAngleAndSpread()
{
    ZynSystemObject column;
    makeColumn(column, QStringLiteral("Col 64"));
    ZynBeamSettings* beams = addProcessor(m_project, QStringLiteral("VESK 64"), QStringLiteral("Col 64"));
    QVERIFY(beams);
    beams->SetBeamControlType(1);
    beams->SetBeamAngles({ 5.0, -10.0 });
    beams->SetBeamSpreads({ 20.0, 30.0 });

    column.CalculateBeamSpread(QStringLiteral("Col 64"));
    QCOMPARE(column.GetBeamAngles(), (QList<double> { -5.0, 10.0 }));
    QCOMPARE(column.GetBeamSpreads(), (QList<double> { 20.0, 30.0 }));
    // Beam 1 centre, beam 2 centre, beam 1 edges, beam 2 edges.
    const double turns[6] = { 5.0, -10.0, -5.0, 15.0, -25.0, 5.0 };
    for (int line = 0; line < 6; ++line) {
        QVERIFY2(std::abs(turnAboutY(column.GetBeamDisplayActors(line).first()) - turns[line]) < 1e-9,
            qPrintable(QString::number(line)));
        QVERIFY(visible(column, line) || line < 2 || line > 3);
    }
    for (int line : { 1, 4, 5 })
        QVERIFY(visible(column, line));
    // Every line is the beam's centre line: one segment.
    QCOMPARE(column.GetBeamDisplayData(4)->GetNumberOfLines(), vtkIdType(1));

    // The column's centre-line update draws its beams.
    m_project->GetSettings()->centreLinesVisible = true;
    beams->SetBeamAngles({ 2.0, -10.0 });
    column.UpdateCenteralLines();
    TARVEK_COMPARE_NEAR(turnAboutY(column.GetBeamDisplayActors(0).first()), 2.0, 1e-9);
}

void TestColumnDisplay::secondBeamHiddenWithoutItsData_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<double>>("angles");
    QTest::addColumn<int>("beamType");
    QTest::newRow("VESK 32 has one beam") << "VESK 32" << QList<double> { 5.0, -10.0 } << 1;
    QTest::newRow("VESK 64 single beam") << "VESK 64" << QList<double> { 5.0, -10.0 } << 0;
    QTest::newRow("VESK 96 without a second angle") << "VESK 96" << QList<double> { 5.0 } << 1;
}

void TestColumnDisplay::secondBeamHiddenWithoutItsData()
{
    QFETCH(QString, type);
    QFETCH(QList<double>, angles);
    QFETCH(int, beamType);
    ZynSystemObject column;
    makeColumn(column, QStringLiteral("Col"));
    for (int line : { 1, 4, 5 })
        column.GetBeamDisplayActors(line).first()->SetVisibility(true);
    ZynBeamSettings* beams = addProcessor(m_project, type, QStringLiteral("Col"));
    QVERIFY(beams);
    beams->SetBeamControlType(beamType);
    beams->SetBeamAngles(angles);
    beams->SetBeamSpreads({ 20.0, 30.0 });
    column.CalculateBeamSpread(QStringLiteral("Col"));
    for (int line : { 1, 4, 5 })
        QVERIFY(!visible(column, line));
    TARVEK_COMPARE_NEAR(turnAboutY(column.GetBeamDisplayActors(0).first()), 5.0, 1e-9);
}

void TestColumnDisplay::noPhysicalDataChangesNothing()
{
    ZynSystemObject column;
    makeColumn(column, QStringLiteral("Col"));
    auto list = std::make_unique<ZynArrayElementList>();
    ZynArrayElement element;
    element.SetName(QStringLiteral("Unknown"));
    list->AddElement(element);
    column.SetArrayElements(std::move(list));
    ZynBeamSettings* beams = addProcessor(m_project, QStringLiteral("VESK 64"), QStringLiteral("Col"));
    beams->SetBeamControlType(1);
    beams->SetBeamAngles({ 5.0, -10.0 });
    column.CalculateBeamSpread(QStringLiteral("Col"));
    for (int line = 0; line < 6; ++line) {
        QVERIFY(!column.GetBeamDisplayActors(line).first()->GetUserTransform());
        QCOMPARE(column.GetBeamDisplayData(line)->GetNumberOfPoints(), vtkIdType(0));
    }
}

void TestColumnDisplay::beamLineTransformationOrder()
{
    ZynSystemObject system;
    vtkNew<vtkTransform> place;
    place->Translate(1.0, 0.0, 0.0);
    system.ApplyTransform(place, false);
    // x -> object · (RotY(a)·(x + c) − c + 0.001·p)
    const double point[3] = { 1000.0, 0.0, 0.0 }, pivot[3] = { 0.0, 0.0, 1.0 };
    vtkSmartPointer<vtkTransform> t = system.CalculateBeamLineTransformation(point, 90.0, pivot);
    double out[3];
    const double origin[3] = { 0.0, 0.0, 0.0 };
    t->TransformPoint(origin, out);
    TARVEK_COMPARE_NEAR(out[0], 3.0, 1e-9);
    TARVEK_COMPARE_NEAR(out[1], 0, 1e-9);
    TARVEK_COMPARE_NEAR(out[2], -1.0, 1e-9);

    // The preview move appends the object transform to every beam actor.
    ZynSystemObject column;
    makeColumn(column, QStringLiteral("Moved"));
    column.ApplyTransform(place, false);
    column.UpdateBeamSpreadTransformation();
    column.UpdateBeamSpreadTransformation();
    for (int line = 0; line < 6; ++line)
        QCOMPARE(column.GetBeamDisplayActors(line).first()->GetUserTransform()->GetMatrix()->GetElement(0, 3),
            2.0);
}

void TestColumnDisplay::individualCentreLineTakesModelRotation()
{
    m_project->GetSettings()->centreLinesVisible = true;
    for (const QString& model : { QStringLiteral("Turned"), QStringLiteral("Unknown") }) {
        ZynSystemObject system;
        system.SetName(QStringLiteral("Single"));
        system.SetSubType(ZynSystemObject::Individual);
        system.SetLoudSpeakerArray(
            new ZynSystemLoudSpeakerArray(std::make_unique<ZynSystemLoudSpeakerAnchor>(
                                              "Single", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
                { { model, 0.0, false, "P", "1" } }, {}));
        ZynElementPlacement placement;
        placement.anchorCentreLine = true;
        placement.elementCentreLine = true;
        placement.rearPoint[0] = -1.0;
        system.ElementPlacements() = { placement };
        auto list = std::make_unique<ZynArrayElementList>();
        ZynArrayElement element;
        element.SetName(model);
        list->AddElement(element);
        system.SetArrayElements(std::move(list));
        system.UpdateCenteralLines();
        // "CL-XYZ" (0, 0, 90) turns the axis from +x to +y; without data it stays.
        double start[3], end[3];
        system.GetCenterLineData()->GetPoint(0, start);
        system.GetCenterLineData()->GetPoint(1, end);
        const bool turned = model == QLatin1String("Turned");
        QVERIFY2(std::abs(end[0] - start[0] - (turned ? 0.0 : 200.0)) < 1e-6, qPrintable(model));
        QVERIFY2(std::abs(end[1] - start[1] - (turned ? 200.0 : 0.0)) < 1e-6, qPrintable(model));
    }
}

void TestColumnDisplay::rebuildTurnsRearwardFrame()
{
    ZynSystemObject system;
    system.SetName(QStringLiteral("Fly"));
    system.SetSubType(ZynSystemObject::Flown);
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    system.SetInput(cube->GetOutput());
    auto list = std::make_unique<ZynArrayElementList>();
    for (const char* model : { "HARL-TAMSIN-Rearward", "Box" }) {
        ZynArrayElement element;
        element.SetName(QString::fromLatin1(model));
        element.SetPoint5(0.0, 0.0, -200.0);
        list->AddElement(element);
    }
    system.SetArrayElements(std::move(list));
    system.ElementPlacements() = { ZynElementPlacement(), ZynElementPlacement() };
    system.GetArrayElements()->SetElementAngle(1, -10.0);
    system.RebuildArrayModel();

    // Placements take the world transforms of their elements.
    vtkNew<vtkTransform> world;
    system.GetArrayElements()->GetElementTransform(world, ZynArrayElementList::World, 1);
    for (int i = 0; i < 16; ++i)
        TARVEK_COMPARE_NEAR(system.GetPlacements().at(1).transform->GetMatrix()->GetElement(i / 4, i % 4),
            world->GetMatrix()->GetElement(i / 4, i % 4), 1e-12);

    // Element 0 comes first: its mesh point (x, y, z) in millimetres lands at
    // Ta · (−x − Depth, −y, z) (single-precision points).
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const ZynSpeakerDataStore::ReadGuard guard(store);
    vtkPolyData* mesh = store->GetModel("HARL-TAMSIN-Rearward")->mesh;
    const double depth = store->GetPhysicalData("HARL-TAMSIN-Rearward")->Depth;
    TARVEK_COMPARE_NEAR(depth, 300.0, 1e-9);
    vtkNew<vtkTransform> ta;
    system.GetArrayElements()->GetElementTransform(ta, ZynArrayElementList::Array, 0);
    auto* output = vtkPolyData::SafeDownCast(system.GetOutputData());
    QVERIFY(output);
    QCOMPARE(output->GetNumberOfPoints(), 2 * mesh->GetNumberOfPoints());
    for (vtkIdType id = 0; id < mesh->GetNumberOfPoints(); ++id) {
        double p[3], expected[3], got[3];
        mesh->GetPoint(id, p);
        const double turned[3] = { -p[0] - depth, -p[1], p[2] };
        ta->TransformPoint(turned, expected);
        output->GetPoint(id, got);
        QVERIFY(
            std::abs(got[0] - expected[0]) + std::abs(got[1] - expected[1]) + std::abs(got[2] - expected[2])
            < 1e-6);
    }
}

void TestColumnDisplay::aimingSnapsToAllowedAngles_data()
{
    QTest::addColumn<double>("aim");
    QTest::addColumn<double>("expected");
    QTest::newRow("tie goes to the earlier entry") << -1.5 << -1.0;
    QTest::newRow("nearer the later entry") << -1.6 << -2.0;
    QTest::newRow("beyond the list: last entry") << -5.0 << -2.0;
}

void TestColumnDisplay::aimingSnapsToAllowedAngles()
{
    QFETCH(double, aim);
    QFETCH(double, expected);
    // Element positions all lie at the origin (points zero) and the target on
    // the x axis, so the aim is count · a with a the record's first value.
    ZynSystemObject system;
    auto list = std::make_unique<ZynArrayElementList>();
    list->AddElement(ZynArrayElement());
    list->AddElement(ZynArrayElement());
    system.SetArrayElements(std::move(list));
    system.AllowedSplays() = { { 0.0, -1.0, -2.0 }, { 0.0, -1.0, -2.0 } };
    LSIntersectionData record;
    record.smallestSplayLimit = aim;
    record.largestSplayLimit = 10.0;
    const double target[3] = { 10.0, 0.0, 0.0 };
    vtkNew<vtkMatrix4x4> base;
    double angle = 0.0;
    system.AimElementsAtTarget(0, 1, base, target, QString(), record, 1, 0.0, angle);
    ZynArrayElement element;
    system.GetArrayElements()->GetElement(0, element);
    QCOMPARE(element.GetAngle(), expected);
    QCOMPARE(angle, expected);
    QCOMPARE(element.GetLowestAngle(), -10.0);
    QCOMPARE(element.GetHighestAngle(), -aim);
}

void TestColumnDisplay::hiddenLayerHidesCentreLines()
{
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynSystemObject system;
    system.SetInput(cube->GetOutput());
    system.Update({}, false);
    system.SetCenterLineVisibility(true);
    QVERIFY(system.GetCenterLineActors().first()->GetVisibility());

    ZynLayer layer("Hidden", nullptr, QStringLiteral("{layer}"));
    layer.InitialiseFlags(false, false);
    system.SetLayer(&layer);
    system.SetPickable(true);
    QVERIFY(!system.GetCenterLineActors().first()->GetVisibility());
    // The system's own switch stays on and shows again with its layer.
    QVERIFY(system.IsCenterLineShown());
    layer.InitialiseFlags(true, false);
    system.SetPickable(true);
    QVERIFY(system.GetCenterLineActors().first()->GetVisibility());
    system.SetLayer(nullptr);
}

QTEST_GUILESS_MAIN(TestColumnDisplay)
#include "tst_columndisplay.moc"
