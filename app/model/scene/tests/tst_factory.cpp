// Object factory, the face-mesh file removal and the single steps of the
// loudspeaker-system members.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/systems/ZynSystemObject.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

class TestFactory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void typesWithoutClassGiveNull_data();
    void typesWithoutClassGiveNull();
    void systemObjectIsNotNamed();
    void cuboidIsNamedByTheProject();
    void boundUpdateCallbackReachesProject();
    void removeMeshFiles();
    void snapToAllowedAngle_data();
    void snapToAllowedAngle();
    void intersectLines();
    void elementTransformOutOfRange();
};

void TestFactory::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestFactory::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestFactory::typesWithoutClassGiveNull_data()
{
    QTest::addColumn<int>("type");
    for (int type : { 0, 1, 12, 24, 28, 29, 30, -1 })
        QTest::newRow(qPrintable(QString::number(type))) << type;
}

void TestFactory::typesWithoutClassGiveNull()
{
    QFETCH(int, type);
    QCOMPARE(ZynObjectFactory::CreateObject(ZYN_OBJECT_TYPE(type), {}, {}, true), nullptr);
}

void TestFactory::systemObjectIsNotNamed()
{
    // Without a project, and with one: a loudspeaker system is named by its creator.
    std::unique_ptr<ZynObject> alone(ZynObjectFactory::CreateObject(ZYN_SYSTEM_OBJECT, {}, {}, true));
    QVERIFY(alone);
    QVERIFY(alone->GetName().isEmpty());
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    std::unique_ptr<ZynObject> system(
        ZynObjectFactory::CreateObjectForProject(project, ZYN_SYSTEM_OBJECT, true));
    QVERIFY(dynamic_cast<ZynSystemObject*>(system.get()));
    QCOMPARE(system->GetObjectType(), ZYN_SYSTEM_OBJECT);
    QVERIFY(system->GetName().isEmpty());
}

void TestFactory::cuboidIsNamedByTheProject()
{
#if __has_include("model/scene/ZynCuboid.h")
    std::unique_ptr<ZynObject> unnamed(ZynObjectFactory::CreateObject(ZYN_CUBOID, {}, {}, true));
    QVERIFY(unnamed);
    QVERIFY(unnamed->GetName().isEmpty());
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    std::unique_ptr<ZynObject> cuboid(ZynObjectFactory::CreateObjectForProject(project, ZYN_CUBOID, true));
    QVERIFY(cuboid);
    QCOMPARE(cuboid->GetObjectType(), ZYN_CUBOID);
    QCOMPARE(cuboid->GetName(), QString("Cuboid 1"));
#else
    QSKIP("the cuboid class is not part of this build");
#endif
}

void TestFactory::boundUpdateCallbackReachesProject()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    ZynObject* cuboid = project->GetObject(project->AddObject(request).id);
    QVERIFY(cuboid);
    project->SetModified(false);
    // Keyed on the GUID: a name reaches nothing, the GUID applies the edit.
    QVERIFY(cuboid->InvokeProjectUpdateCallback(cuboid->GetName(), false, false, true, false, false));
    QVERIFY(!project->IsModified());
    QVERIFY(cuboid->InvokeProjectUpdateCallback(cuboid->GetGUID(), false, false, true, false, false));
    QVERIFY(project->IsModified());
}

void TestFactory::removeMeshFiles()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynSystemObject object, other;
    const QDir folder(project->GetTemporaryFolder());
    const QString guid = object.GetGUID();
    const QStringList removed { guid + "_0.vtk", guid + "_12.vtk" };
    const QStringList kept { other.GetGUID() + "_0.vtk", guid + "_0.txt", guid + ".vtk" };
    for (const QString& name : removed + kept) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    project->RemoveMeshFiles(&object);
    project->RemoveMeshFiles(nullptr);
    for (const QString& name : removed)
        QVERIFY(!QFile::exists(folder.filePath(name)));
    for (const QString& name : kept)
        QVERIFY(QFile::exists(folder.filePath(name)));
}

void TestFactory::snapToAllowedAngle_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QList<double>>("allowed");
    QTest::addColumn<bool>("takeLower");
    QTest::addColumn<double>("expected");
    const QList<double> list { 10, 5, 0 };
    QTest::newRow("tie goes to the larger") << 7.5 << list << false << 10.0;
    QTest::newRow("take lower") << 7.5 << list << true << 5.0;
    QTest::newRow("nearer lower") << 6.0 << list << false << 5.0;
    QTest::newRow("no bracket: last entry") << 20.0 << list << false << 0.0;
    QTest::newRow("below all: last entry") << -3.0 << list << false << 0.0;
    QTest::newRow("empty list leaves the output") << 3.0 << QList<double>() << false << -99.0;
}

void TestFactory::snapToAllowedAngle()
{
    QFETCH(double, value);
    QFETCH(QList<double>, allowed);
    QFETCH(bool, takeLower);
    QFETCH(double, expected);
    double out = -99.0;
    ZynObject::SnapToAllowedAngle(value, allowed, out, takeLower);
    QCOMPARE(out, expected);
}

void TestFactory::intersectLines()
{
    float out[2] = { 7, 7 };
    QVERIFY(ZynObject::IntersectLines2D(1, -1, 0, -1, -1, 2, out));
    QCOMPARE(out[0], 1.0f);
    QCOMPARE(out[1], 1.0f);
    // Parallel lines: no intersection, the output is left alone.
    out[0] = out[1] = 7;
    QVERIFY(!ZynObject::IntersectLines2D(1, -1, 0, 2, -2, 3, out));
    QCOMPARE(out[0], 7.0f);
}

void TestFactory::elementTransformOutOfRange()
{
    ZynSystemObject object;
    object.ElementPlacements().append(ZynElementPlacement());
    object.ElementPlacements().first().transform->Translate(1, 2, 3);
    vtkNew<vtkTransform> t;
    t->Translate(9, 9, 9);
    object.GetElementTransform(1, t);
    object.GetElementTransform(-1, t);
    QCOMPARE(t->GetPosition()[0], 9.0);
    object.GetElementTransform(0, t);
    QCOMPARE(t->GetPosition()[2], 3.0);
}

QTEST_MAIN(TestFactory)
#include "tst_factory.moc"
