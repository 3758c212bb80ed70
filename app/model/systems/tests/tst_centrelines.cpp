// Centre lines of a loudspeaker system: one cell per non-frame placement,
// ended at the first solid face hit (through the project's intersection
// finder) or at 200 m, and element positions that follow every move.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkCellArray.h>
#include <vtkCubeSource.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

namespace {

// Placements: a frame, an element without centre line and one aimed along +x.
void addPlacements(ZynSystemObject& system)
{
    QList<ZynElementPlacement>& placements = system.ElementPlacements();
    placements.clear();
    for (int i = 0; i < 3; ++i) {
        ZynElementPlacement placement;
        placement.anchorCentreLine = true;
        placement.isFrame = i == 0;
        placement.elementCentreLine = i == 2;
        placement.rearPoint[0] = -1.0;
        placement.transform->Translate(0.0, 0.0, -double(i));
        placements.append(placement);
    }
    system.SetElementCentres({ { 0.f, 0.f, 0.f }, { 0.f, 0.f, 0.f }, { 0.f, 0.f, 0.f } });
}

} // namespace

class TestCentreLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void linesStopAtTheFirstFace_data();
    void linesStopAtTheFirstFace();
    void hiddenCentreLinesGiveNothing();
    void positionsFollowMoves();
    void missingLineIsReported();

private:
    ZynProject* m_project = nullptr;
};

void TestCentreLines::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance();
    ZynLogWriter::GetWriter()->Init();
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (!manager->GetActiveProject())
        QCOMPARE(manager->CreateProject(QStringLiteral("Lines")), int(ZynProjectManager::Created));
    m_project = manager->GetActiveProject();
    QVERIFY(m_project);
}

void TestCentreLines::linesStopAtTheFirstFace_data()
{
    QTest::addColumn<bool>("hit");
    QTest::addColumn<double>("length");
    QTest::addColumn<QString>("face");
    QTest::newRow("wall at 12 m") << true << 12.0 << "Face 3";
    QTest::newRow("nothing hit") << false << 200.0 << "";
}

void TestCentreLines::linesStopAtTheFirstFace()
{
    QFETCH(bool, hit);
    QFETCH(double, length);
    QFETCH(QString, face);
    m_project->GetSettings()->centreLinesVisible = true;
    QList<double> testStarts;
    m_project->SetSurfaceIntersectionFinder(
        [&](const double* start, const double*, double& distance, QString& name, QString& object) {
            testStarts << start[0] << start[1] << start[2];
            if (!hit)
                return false;
            distance = 12.0;
            name = QStringLiteral("Face 3");
            object = QStringLiteral("Wall");
            return true;
        });

    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynSystemObject system;
    system.SetName(QStringLiteral("Main L"));
    system.SetSubType(ZynSystemObject::Flown);
    system.SetInput(cube->GetOutput());
    system.Update({}, false);
    system.SetCenterLineVisibility(true);
    addPlacements(system);
    vtkNew<vtkTransform> place;
    place->Translate(0.0, 5.0, 0.0);
    system.ApplyTransform(place, false);

    QStringList surfaces;
    const QStringList entries = system.UpdateCenteralLines(&surfaces);
    m_project->SetSurfaceIntersectionFinder({});
    const QString name = system.GetName();
    QCOMPARE(entries, (QStringList { QString(), QString(), name + " - " + face }));
    // The surfaces hit are named after the object the face belongs to.
    QCOMPARE(surfaces, (QStringList { QString(), QString(), hit ? "Wall - " + face : QString() }));

    // The test line runs in world coordinates; the drawn one in the system's frame.
    QCOMPARE(testStarts.mid(testStarts.size() - 3), (QList<double> { 0.0, 5.0, -2.0 }));
    vtkPolyData* lines = system.GetCenterLineData();
    QCOMPARE(lines->GetNumberOfLines(), vtkIdType(2)); // empty cell of element 1, line of element 2
    QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(2));
    double start[3], end[3];
    lines->GetPoint(0, start);
    lines->GetPoint(1, end);
    QCOMPARE(start[2], -2.0);
    QCOMPARE(end[0] - start[0], length);

    vtkActor* actor = system.GetCenterLineActors().value(0);
    QVERIFY(actor && actor->GetVisibility());
    QCOMPARE(actor->GetProperty()->GetLineStipplePattern(), 0xCCCC);
}

void TestCentreLines::hiddenCentreLinesGiveNothing()
{
    m_project->GetSettings()->centreLinesVisible = false;
    ZynSystemObject system;
    addPlacements(system);
    QVERIFY(system.UpdateCenteralLines().isEmpty());
    QCOMPARE(system.GetCenterLineData()->GetNumberOfPoints(), vtkIdType(0));
}

void TestCentreLines::positionsFollowMoves()
{
    ZynSystemObject system;
    addPlacements(system);
    vtkNew<vtkTransform> move;
    move->Translate(3.0, 0.0, 0.0);
    system.ApplyTransform(move, false);
    QCOMPARE(system.ElementPositions().size(), 3);
    QCOMPARE(system.ElementPositions()[2], QVector3D(3.f, 0.f, -2.f));
}

void TestCentreLines::missingLineIsReported()
{
    ZynSystemObject system;
    addPlacements(system);
    double start[3] = { 7, 7, 7 }, end[3] = { 7, 7, 7 };
    QVERIFY(!system.GetCentreLineEnds(3, start, end));
    QCOMPARE(start[0], 7.0);
    QCOMPARE(end[2], 7.0);
}

QTEST_MAIN(TestCentreLines)
#include "tst_centrelines.moc"
