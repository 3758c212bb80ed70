// Geometry across the objects of a project: the lines where a prediction
// rectangle cuts the other prediction faces, and the nearest solid face on
// a line.
#include "RectangleFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynWorldFaceData.h"

#include <QtTest>

#include <vtkPolyData.h>

#include <limits>

class TestIntersections : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void linesOnlyWithOtherVisiblePredictionFaces();
    void nearestSolidFace();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // A square of `size` metres centred at (x, y, z), turned by the rotations (degrees).
    ZynObject* square(const QString& name, double x, double y, double z, double rx, double ry, double size);

    FakeMessageHandler* m_messages = nullptr;
};

void TestIntersections::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestIntersections::init()
{
    m_messages = new FakeMessageHandler;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestIntersections::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

ZynObject* TestIntersections::square(
    const QString& name, double x, double y, double z, double rx, double ry, double size)
{
    return AddTestRectangle(project(), name, x, y, z, size, size, rx, ry);
}

// A horizontal square crossed by a vertical one: the line y = 0, z = 0.
void TestIntersections::linesOnlyWithOtherVisiblePredictionFaces()
{
    ZynObject* floor = square("Floor", 0, 0, 0, 0, 0, 10);
    ZynObject* wall = square("Wall", 0, 0, 0, 90, 0, 10);
    QVERIFY(floor && wall);
    floor->SetFacePredictionState(0, 1, 0.0, true, true);
    wall->SetFacePredictionState(0, 1, 0.0, true, true);
    vtkSmartPointer<vtkPolyData> face = GetWorldFaceData(floor, 0, false);
    QVERIFY(face && face->GetNumberOfCells() > 0);

    vtkSmartPointer<vtkPolyData> lines = project()->CalculateIntersections(floor->GetGUID(), face);
    QVERIFY(lines->GetNumberOfPoints() >= 2);
    double bounds[6];
    lines->GetBounds(bounds);
    TARVEK_COMPARE_NEAR(bounds[2], 0, 1e-6);
    TARVEK_COMPARE_NEAR(bounds[3], 0, 1e-6);
    TARVEK_COMPARE_NEAR(bounds[4], 0, 1e-6);
    TARVEK_COMPARE_NEAR(bounds[5], 0, 1e-6);
    QVERIFY(bounds[1] - bounds[0] > 9.9);

    // Its own face never counts, nor a hidden object, nor a face that is no prediction face.
    wall->SetPickable(false);
    QCOMPARE(project()->CalculateIntersections(floor->GetGUID(), face)->GetNumberOfPoints(), vtkIdType(0));
    wall->SetPickable(true);
    wall->SetFacePredictionState(0, 0, 0.0, true, true);
    QCOMPARE(project()->CalculateIntersections(floor->GetGUID(), face)->GetNumberOfPoints(), vtkIdType(0));
}

// Walls across the x axis at 3 m and 7 m; a line from the origin along x.
void TestIntersections::nearestSolidFace()
{
    ZynObject* near = square("Near", 3, 0, 0, 0, 90, 4);
    ZynObject* far = square("Far", 7, 0, 0, 0, 90, 4);
    QVERIFY(near && far);
    const double start[3] = { 0, 0, 0 }, end[3] = { 10, 0, 0 };
    double distance = 0.0;
    QString face = "untouched";
    // Sound passes through both: no hit, the name stays.
    QVERIFY(!project()->GetNearestIntersection(start, end, distance, face));
    QCOMPARE(distance, std::numeric_limits<double>::max());
    QCOMPARE(face, QString("untouched"));

    const bool show = true;
    near->SetFaceThroughState(0, 0, true, &show);
    far->SetFaceThroughState(0, 0, true, &show);
    QVERIFY(project()->GetNearestIntersection(start, end, distance, face));
    TARVEK_COMPARE_NEAR(distance, 3.0, 1e-6);
    QCOMPARE(face, near->GetFaceName(0));

    near->SetFaceThroughState(0, 1, true, &show);
    QVERIFY(project()->GetNearestIntersection(start, end, distance, face));
    TARVEK_COMPARE_NEAR(distance, 7.0, 1e-6);
    far->SetPickable(false);
    QVERIFY(!project()->GetNearestIntersection(start, end, distance, face));
}

QTEST_MAIN(TestIntersections)
#include "tst_intersections.moc"
