// Picking, highlighting and deleting objects: the selection rules, what the
// panels and the mesh queue are told, section planes, groups and the wait
// for a running mesh.
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QUuid>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <atomic>
#include <thread>

class TestPicking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void singleAndMultipleSelection();
    void lockedPickSendsNothing();
    void twoSystemsHideThePanel();
    void unpickQueuesEditedSurface();
    void systemGoesWithItsSectionPlane();
    void groupMembersAreDeletedOnce();
    void systemGroupTakesItsMembersSectionPlanes();
    void geometryGroupTouchesWhatItsMembersTouch();
    void microphonesTouchTheIntersections();
    void microphoneGroupFreesItsName();
    void deletingWaitsForARunningMesh();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynObject* insertCuboid(double x, bool predictionFace = false);
    ZynObject* insertSystem(const QString& name, double x, bool loudspeaker = true);
    // A geometry group of the objects in their layer, which then holds the group.
    ZynObjectAssembly* groupInLayer(const QList<ZynObject*>& members);
    ZynObject* object(const QString& id) const { return project()->GetObject(id); }
    ZynActionHistory& history() const { return project()->GetActionExecution()->GetHistory(); }

    FakeMessageHandler* m_messages = nullptr;
    vtkNew<vtkCubeSource> m_cube;
};

void TestPicking::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    m_cube->SetXLength(0.5);
    m_cube->SetYLength(0.5);
    m_cube->SetZLength(0.5);
    m_cube->Update();
}

void TestPicking::init()
{
    m_messages = new FakeMessageHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestPicking::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

ZynObject* TestPicking::insertCuboid(double x, bool predictionFace)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    const ZynAddObjectResult result = project()->AddObject(request);
    ZynObject* cuboid = object(result.id);
    if (cuboid && predictionFace)
        cuboid->SetFacePredictionState(0, 1, 0.0, false, false);
    return cuboid;
}

ZynObject* TestPicking::insertSystem(const QString& name, double x, bool loudspeaker)
{
    if (loudspeaker) {
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
        std::vector<ZynLoudSpeakerElement> elements { { "Box", 0, false, "P", "1" } };
        project()->InsertFlownArray(new ZynFlownLoudSpeakerArray(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>()));
    }
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.x = x;
    request.data = m_cube->GetOutput();
    request.name = name;
    request.loudspeaker = loudspeaker;
    request.systemKind = loudspeaker ? 0 : 6;
    request.elements = std::make_unique<ZynArrayElementList>();
    return object(project()->AddObject(request).id);
}

ZynObjectAssembly* TestPicking::groupInLayer(const QList<ZynObject*>& members)
{
    ZynLayer* layer = members.front()->GetLayer();
    for (ZynObject* member : members)
        layer->RemoveObject(member->GetGUID());
    auto* group = new ZynObjectAssembly(ZYN_GROUP_OBJECT);
    group->SetMembers(members);
    group->SetLayer(layer);
    layer->InsertObject(group);
    return group;
}

void TestPicking::singleAndMultipleSelection()
{
    QList<ZynObject*> cuboids;
    for (int i = 0; i < 4; ++i)
        cuboids << insertCuboid(i, true);
    QSignalSpy queued(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::addObjToMeshList);

    QVERIFY(project()->AddPickedObject(cuboids[0]->GetGUID(), true));
    QVERIFY(!project()->AddPickedObject(cuboids[0]->GetGUID(), true));
    QCOMPARE(queued.count(), 0);
    QCOMPARE(project()->GetPickedObjectCount(), 1);
    QVERIFY(!project()->AddPickedObject(cuboids[0]->GetGUID(), false));
    QVERIFY(project()->AddPickedObject(cuboids[1]->GetGUID(), false));
    QVERIFY(project()->AddPickedObject(cuboids[2]->GetGUID(), false));
    // A stale id is kept and skipped.
    project()->SetPickedObjectIds(project()->GetPickedObjectIds() << QStringLiteral("{gone}"));
    QCOMPARE(project()->GetPickedObjects().size(), 3);

    QVERIFY(project()->AddPickedObject(cuboids[3]->GetGUID(), true));
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ cuboids[3]->GetGUID() }));
    QCOMPARE(queued.count(), 3); // the three released surfaces
}

void TestPicking::lockedPickSendsNothing()
{
    ZynObject* cuboid = insertCuboid(0);
    cuboid->GetLayer()->SetLocked(true);
    project()->AddPickedObject(cuboid->GetGUID(), true);
    ZynObjectPropertiesMapper* hub = ZynObjectPropertiesMapper::GetInstance();
    QSignalSpy toggled(hub, &ZynObjectPropertiesMapper::ToggleRotateScaleBtnSignal);
    QSignalSpy updated(hub, &ZynObjectPropertiesMapper::objectPropertiesUpdated);
    QSignalSpy hidden(hub, &ZynObjectPropertiesMapper::hidePropertiesWidgetUI);
    QSignalSpy advanced(hub, &ZynObjectPropertiesMapper::showAdvancedProp);
    QCOMPARE(project()->HighlightPickedObjects(true), 0);
    QCOMPARE(toggled.count() + updated.count() + hidden.count() + advanced.count(), 0);

    // An unlocked one is announced with its properties and may be scaled.
    cuboid->GetLayer()->SetLocked(false);
    project()->HighlightPickedObjects(true);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(advanced.count(), 1);
    QCOMPARE(toggled.last(), QList<QVariant>({ true, true }));
}

void TestPicking::twoSystemsHideThePanel()
{
    ZynObject* first = insertSystem("Fly 1", 0);
    ZynObject* second = insertSystem("Fly 2", 5);
    QVERIFY(first && second);
    ZynObjectPropertiesMapper* hub = ZynObjectPropertiesMapper::GetInstance();
    QSignalSpy toggled(hub, &ZynObjectPropertiesMapper::ToggleRotateScaleBtnSignal);
    QSignalSpy hidden(hub, &ZynObjectPropertiesMapper::hidePropertiesWidgetUI);
    project()->AddPickedObject(first->GetGUID(), false);
    project()->AddPickedObject(second->GetGUID(), false);
    QCOMPARE(project()->HighlightPickedObjects(true), 0);
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.last(), QList<QVariant>({ true, false }));
    QVERIFY(project()->IsLoudspeakerPicked());

    // Releasing empties the picks and enables both tools again.
    project()->HighlightPickedObjects(false);
    QCOMPARE(project()->GetPickedObjectCount(), 0);
    QCOMPARE(toggled.last(), QList<QVariant>({ true, true }));
}

void TestPicking::unpickQueuesEditedSurface()
{
    ZynObject* cuboid = insertCuboid(0, true);
    cuboid->SetMeshed(true);
    QSignalSpy queued(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::addObjToMeshList);
    project()->AddPickedObject(cuboid->GetGUID(), true);
    project()->HighlightPickedObjects(false); // meshed and unchanged: stays out
    QCOMPARE(queued.count(), 0);

    project()->AddPickedObject(cuboid->GetGUID(), true);
    cuboid->SetGeometryChanged(true);
    QVERIFY(project()->UnpickObject(cuboid->GetGUID()));
    QCOMPARE(queued.count(), 1);
    QCOMPARE(queued.first().first().value<ZynObject*>(), cuboid);
    QVERIFY(!project()->UnpickObject(cuboid->GetGUID()));
}

void TestPicking::systemGoesWithItsSectionPlane()
{
    ZynObject* system = insertSystem("Fly", 0);
    ZynObject* plane = insertCuboid(10);
    ZynObject* other = insertSystem("Fly 2", 20);
    plane->GetProperties()->isSectionPlane = true;
    const QString planeId = plane->GetGUID();
    static_cast<ZynSystemObject*>(system)->SetSectionPlane(planeId);
    static_cast<ZynSystemObject*>(other)->SetSectionPlane(planeId);
    const int before = history().GetUndoCount();

    bool touched = false;
    project()->DeleteObjects({ system->GetGUID() }, touched, 1);
    QVERIFY(touched);
    QVERIFY(!object(planeId));
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_NONE);
    QCOMPARE(history().GetUndoCount(), before + 1);
    const ZynAction* action = history().GetUndoList().front();
    QCOMPARE(action->GetType(), int(ZYN_ACTION_DELETE));
    QCOMPARE(int(action->GetObjectOperands().size()), 1);
    // Every link to the deleted plane is gone.
    QVERIFY(static_cast<ZynSystemObject*>(other)->GetSectionPlane().isEmpty());

    ZynObject* second = insertCuboid(30);
    second->GetProperties()->isSectionPlane = true;
    static_cast<ZynSystemObject*>(other)->SetSectionPlane(second->GetGUID());
    QSignalSpy settings(
        ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::updateObjectSettings);
    QVERIFY(project()->DeleteObject(second, false, true));
    QVERIFY(static_cast<ZynSystemObject*>(other)->GetSectionPlane().isEmpty());
    QCOMPARE(settings.count(), 1);
    QCOMPARE(settings.first().first().toBool(), false);
}

void TestPicking::groupMembersAreDeletedOnce()
{
    ZynObject* a = insertCuboid(0);
    ZynObject* b = insertCuboid(3);
    ZynObject* c = insertCuboid(6);
    ZynLayer* layer = a->GetLayer();
    ZynObjectAssembly* group = groupInLayer({ a, b });
    project()->AddPickedObject(a->GetGUID(), false);
    project()->AddPickedObject(group->GetGUID(), false);

    bool touched = false;
    project()->DeleteObjects({ a->GetGUID(), group->GetGUID(), b->GetGUID(), group->GetGUID() }, touched, 1);
    QCOMPARE(layer->GetObjectCount(), 1);
    QVERIFY(layer->GetObject(c->GetGUID()));
    QCOMPARE(project()->GetPickedObjectCount(), 0);
    // The group's record holds its members first.
    const ZynAction* action = history().GetUndoList().front();
    QCOMPARE(int(action->GetObjectOperands().size()), 3);
    QCOMPARE(action->GetObjectOperands().back()->objectType, ZYN_GROUP_OBJECT);
}

void TestPicking::systemGroupTakesItsMembersSectionPlanes()
{
    // Through DeleteObjects (the Delete key) and DeleteObject alike.
    for (const bool single : { false, true }) {
        const QString suffix = single ? QStringLiteral(" single") : QString();
        ZynObject* first = insertSystem("Fly" + suffix, 0);
        ZynObject* second = insertSystem("Side" + suffix, 3);
        ZynObject* plane = insertCuboid(10);
        plane->GetProperties()->isSectionPlane = true;
        const QString planeId = plane->GetGUID();
        static_cast<ZynSystemObject*>(first)->SetSectionPlane(planeId);
        ZynObjectPropertiesRecord record;
        record.objectType = ZYN_SYSTEM_GROUP_OBJECT;
        record.name = "Stacks" + suffix;
        record.id = QUuid::createUuid().toString();
        record.layerId = first->GetLayer()->GetGUID();
        record.memberIds = { first->GetGUID(), second->GetGUID() };
        QVERIFY(project()->CreateObjectsFromProperties(record, false));
        QCOMPARE(project()->GetInventoryType(record.name), ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);

        const int intersections = project()->GetIntersectionUpdateCount();
        if (single) {
            QVERIFY(project()->DeleteObject(object(record.id), false, true));
        } else {
            bool touched = false;
            project()->DeleteObjects({ record.id }, touched, 1);
            QVERIFY(!object(planeId));
            QVERIFY(touched); // the members are loudspeaker systems
            QVERIFY(project()->GetIntersectionUpdateCount() > intersections);
            // The members and the group, the plane going with its system.
            const auto& operands = history().GetUndoList().front()->GetObjectOperands();
            QCOMPARE(int(operands.size()), 3);
            for (const ZynObjectPropertiesRecord* operand : operands)
                QVERIFY(operand->id != planeId);
        }
        QVERIFY(!object(record.id));
        QVERIFY(!object(planeId));
        for (const QString& name : { record.name, "Fly" + suffix, "Side" + suffix })
            QCOMPARE(project()->GetInventoryType(name), ZYN_INVENTORY_NONE);
    }
}

void TestPicking::geometryGroupTouchesWhatItsMembersTouch()
{
    for (const bool single : { false, true }) {
        ZynObject* surface = insertCuboid(0, true);
        ZynObject* wall = insertCuboid(3);
        wall->SetFaceThroughState(2, 0, false, nullptr);
        ZynLayer* layer = surface->GetLayer();
        ZynObjectAssembly* group = groupInLayer({ surface, wall });

        const int intersections = project()->GetIntersectionUpdateCount();
        const int centreLines = project()->GetCentreLineUpdateCount();
        if (single) {
            QVERIFY(project()->DeleteObject(group, false, true));
        } else {
            bool touched = false;
            project()->DeleteObjects({ group->GetGUID() }, touched, 0);
            QVERIFY(touched);
        }
        QCOMPARE(project()->GetIntersectionUpdateCount(), intersections + 1);
        QCOMPARE(project()->GetCentreLineUpdateCount(), centreLines + 1);
        QCOMPARE(layer->GetObjectCount(), 0);
    }
}

void TestPicking::microphonesTouchTheIntersections()
{
    ZynObject* microphone = insertSystem("Mic", 0, false);
    QVERIFY(microphone);
    ZynObject* cuboid = insertCuboid(5);
    const int before = project()->GetIntersectionUpdateCount();
    bool touched = false;
    project()->DeleteObjects({ cuboid->GetGUID() }, touched, 0);
    QVERIFY(!touched);
    QCOMPARE(project()->GetIntersectionUpdateCount(), before);
    project()->DeleteObjects({ microphone->GetGUID() }, touched, 0);
    QVERIFY(touched);
    QCOMPARE(project()->GetIntersectionUpdateCount(), before + 1);
    QCOMPARE(project()->GetInventoryType("Mic"), ZYN_INVENTORY_NONE);
}

void TestPicking::microphoneGroupFreesItsName()
{
    ZynObject* first = insertSystem("Mic 1", 0, false);
    ZynObject* second = insertSystem("Mic 2", 3, false);
    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_SYSTEM_GROUP_OBJECT;
    record.name = QStringLiteral("Mics");
    record.id = QStringLiteral("{6f1c2d7e-0000-4000-8000-000000000025}");
    record.layerId = first->GetLayer()->GetGUID();
    record.memberIds = { first->GetGUID(), second->GetGUID() };
    QVERIFY(project()->CreateObjectsFromProperties(record, false));
    QCOMPARE(project()->GetInventoryType("Mics"), ZYN_INVENTORY_GROUPED_MICROPHONES);
    QVERIFY(!project()->IsPredictionOutdated()); // no loudspeaker in it

    const QString firstId = first->GetGUID(); // the delete frees the members
    bool touched = false;
    project()->DeleteObjects({ record.id }, touched, 0);
    QCOMPARE(project()->GetInventoryType("Mics"), ZYN_INVENTORY_NONE);
    QCOMPARE(project()->GetInventoryType("Mic 1"), ZYN_INVENTORY_NONE);
    QVERIFY(!object(firstId));
}

void TestPicking::deletingWaitsForARunningMesh()
{
    ZynObject* cuboid = insertCuboid(0, true);
    cuboid->SetMeshing(true);
    QSignalSpy removed(
        ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::removeObjFromMeshList);
    std::atomic<bool> sawAbort { false };
    // The mesh worker: notices the abort request a little later, then stops.
    std::thread worker([cuboid, &sawAbort]() {
        while (!cuboid->IsMeshCancelRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawAbort = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        cuboid->SetMeshing(false);
    });
    bool touched = false;
    project()->DeleteObjects({ cuboid->GetGUID() }, touched, 0);
    worker.join();
    QVERIFY(sawAbort);
    QVERIFY(touched);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(project()->GetLayerManager()->GetInsertedObjects().size(), size_t(0));
}

QTEST_GUILESS_MAIN(TestPicking)
#include "tst_picking.moc"
