// The prediction mesher meshes a face on its own thread while the GUI thread
// resizes and moves the object; every mesh must come from one consistent
// state. Run it under ThreadSanitizer (TARVEK_SANITIZE=thread) as well.
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynTrapezoid.h"

#include <vtkPolyData.h>

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestFaceMeshStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void meshWhileEditing();
    void meshTrapezoidWhileResizing();
};

void TestFaceMeshStress::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestFaceMeshStress::meshWhileEditing()
{
    ZynCuboid cuboid;
    cuboid.CreateGeometry();
    cuboid.InitializeFaces();
    cuboid.ComputeFaceNormals();

    std::atomic<bool> stop { false };
    std::atomic<int> meshed { 0 };
    std::vector<vtkIdType> counts; // the worker's own until joined
    std::thread worker([&] {
        while (!stop.load()) {
            vtkSmartPointer<vtkPolyData> mesh = cuboid.GetFaceMesh(0.4, 5);
            counts.push_back(mesh ? mesh->GetNumberOfPolys() : -1);
            ++meshed;
        }
    });

    for (int i = 0; i < 300; ++i) {
        {
            const ZynObject::GeometryLock lock = cuboid.LockGeometry();
            cuboid.GetProperties()->width = (i % 2) ? 20.0f : 10.0f;
            cuboid.BuildShape();
            cuboid.MoveToPropertiesPosition(true, false);
        }
        cuboid.SetPosition(i % 7, -(i % 5), i % 3);
        cuboid.SetFacePredictionOffset(5, 0.1 * (i % 4));
    }
    // Let the worker see the last state at least once.
    while (meshed.load() < 5)
        std::this_thread::yield();
    stop.store(true);
    worker.join();

    QVERIFY(!counts.empty());
    for (vtkIdType count : counts)
        QVERIFY2(count == 17 * 35 || count == 17 * 70, qPrintable(QString::number(count)));
}

// The trapezoid rebuilds its corners and both records when it is placed.
void TestFaceMeshStress::meshTrapezoidWhileResizing()
{
    ZynTrapezoid trapezoid;
    trapezoid.InitializeFaces();
    trapezoid.ComputeFaceNormals();
    trapezoid.SetReferencePointId(28);

    std::atomic<bool> stop { false };
    std::atomic<int> meshed { 0 };
    std::vector<vtkIdType> counts; // the worker's own until joined
    std::thread worker([&] {
        while (!stop.load()) {
            vtkSmartPointer<vtkPolyData> mesh = trapezoid.GetFaceMesh(0.4, 1);
            counts.push_back(mesh ? mesh->GetNumberOfPolys() : -1);
            ++meshed;
        }
    });

    for (int i = 0; i < 300; ++i) {
        {
            const ZynObject::GeometryLock lock = trapezoid.LockGeometry();
            trapezoid.GetProperties()->rearWidth = (i % 2) ? 9.0f : 5.0f;
            trapezoid.MoveToPropertiesPosition(true, false);
            trapezoid.BuildShape();
        }
        trapezoid.SetPosition(i % 7, -(i % 5), i % 3);
    }
    while (meshed.load() < 5)
        std::this_thread::yield();
    stop.store(true);
    worker.join();

    QVERIFY(!counts.empty());
    // The slanted side at the rear widths 5 and 9: 19 or 17 columns, 7 rows.
    for (vtkIdType count : counts)
        QVERIFY2(count == 19 * 7 || count == 17 * 7, qPrintable(QString::number(count)));
}

QTEST_MAIN(TestFaceMeshStress)
#include "tst_facemeshstress.moc"
