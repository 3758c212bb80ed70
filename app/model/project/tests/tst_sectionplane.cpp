// Section planes of loudspeaker systems: size and place from the limits,
// naming, refusal, and following a system or a group of systems.
#include "ArrayTestSupport.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynSectionPlane.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

namespace {
// World bounds of an object's display data.
QVector<double> worldBounds(ZynObject* object)
{
    // VTK fills bounds as x min, x max, y min, y max, z min, z max. The tests index and shorten
    // their lists by that order, so 4 and 5 are the z range.
    double b[6];
    object->GetTransformedOutput()->GetBounds(b);
    return { b[0], b[1], b[2], b[3], b[4], b[5] };
}

// Over the expected values only: a shorter list checks the leading ones.
tarvek::test::NearResult near(
    const QVector<double>& actual, const QVector<double>& expected, double tolerance = 1e-3)
{
    // The count comes from the expected list, so the actual list has to be at least as long. A
    // difference equal to the tolerance still passes.
    return tarvek::test::nearEach(actual.constData(), expected.constData(), expected.size(), tolerance,
        tarvek::test::NearBound::AtMost);
}
} // namespace

// Each test gets an empty project from init(). insertSystem() puts a loudspeaker system in it, and
// planeOf() creates a plane directly and links it, while the later tests go through the project's
// own calls, AddSectionPlanes() and UpdateSectionPlane().
class TestSectionPlane : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void planeInFrontOfTheSystem();
    void clippedAtTheLimit();
    void takenNameGetsACounter();
    void noPlaneWhenNothingIsLeft_data();
    void noPlaneWhenNothingIsLeft();
    void planeTurnsWithItsSystem();
    void groupMovedUpRaisesThePlanes();
    void groupPlanesAddedAndRemoved();
    void singleSystemPlane();
    void lockedPlaneStaysLinked();
    void planeMovesWithItsSystemsLayer();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // A flown system whose reference point sits at (x, y, z).
    ZynSystemObject* insertSystem(const QString& name, double x, double y, double z, bool addToLayer = true);
    // Creates a plane for a reference point at this height and links it to the system; null when
    // no plane can be made.
    ZynObject* planeOf(ZynSystemObject* system, double height);

    FakeMessageHandler* m_messages = nullptr;
    // The display geometry shared by the systems of all tests.
    vtkNew<vtkCubeSource> m_cube;
};

void TestSectionPlane::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    m_cube->SetXLength(0.5);
    m_cube->SetYLength(0.5);
    m_cube->SetZLength(0.5);
    // A VTK source has no output data until it is updated, and insertSystem() hands its output
    // straight to the request.
    m_cube->Update();
}

void TestSectionPlane::init()
{
    m_messages = new FakeMessageHandler;
    // The unit is a static setting, so it is set again for each test; the expected sizes are in
    // metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // Wide enough that a plane near the origin is not clipped: its lower edge at -0.4 m stays
    // above the -50 m floor. The clipping tests work against x max 300.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestSectionPlane::cleanup()
{
    // Closing comes first, so the handler is still there for messages raised while the projects
    // close.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// Registers a flown array with one element, then adds a scene object of the same name. The shared
// name is what ties the two together, and the array has to be in the project before the object is
// added.
ZynSystemObject* TestSectionPlane::insertSystem(
    const QString& name, double x, double y, double z, bool addToLayer)
{
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    std::vector<ZynLoudSpeakerElement> elements;
    elements.emplace_back("Box", 0, false, "P", "1");
    project()->InsertFlownArray(
        new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), QMap<QString, int>()));
    ZynAddObjectRequest request = FlownSystemRequest(name, m_cube->GetOutput(), x, y, z);
    request.addToLayerAndRecord = addToLayer;
    const ZynAddObjectResult result = project()->AddObject(request);
    if (!result.success)
        return nullptr;
    // An object kept off the layers is not looked up by id but through its array's link to it. The
    // cast turns a null or another type into null, which the caller checks.
    auto* system = dynamic_cast<ZynSystemObject*>(addToLayer
            ? project()->GetObject(result.id)
            : project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(name)->GetSystemObject());
    if (system)
        system->SetPosition(x, y, z);
    return system;
}

// CreateSectionPlane() does not link the plane, so the link is set here. Calling this again for
// the same system makes another plane and moves the link to it; the earlier plane stays in the
// project, which takenNameGetsACounter() depends on.
ZynObject* TestSectionPlane::planeOf(ZynSystemObject* system, double height)
{
    double position[3];
    system->GetPosition(position);
    const std::optional<QString> id = CreateSectionPlane(
        project(), system->GetName(), std::string(), position, height, system->GetProperties()->rotZ);
    if (!id)
        return nullptr;
    system->SetSectionPlane(*id);
    return project()->GetObject(*id);
}

// 2 m high in the middle, facing +x: 2 m behind to 10 m in front, -0.4 to 2.4 m.
void TestSectionPlane::planeInFrontOfTheSystem()
{
    ZynSystemObject* system = insertSystem("Front", 0, 0, 2);
    QVERIFY(system);
    ZynObject* plane = planeOf(system, 2.0);
    QVERIFY(plane);
    QCOMPARE(plane->GetName(), QString("Front Section Plane"));
    QCOMPARE(plane->GetObjectType(), ZYN_RECTANGLE);
    QVERIFY(plane->IsSectionPlane());
    QVERIFY(plane->HasPredictionFace());
    // Size follows the height h of the reference point: h behind and 5 h in front give 6 h, here
    // 12 m; -0.2 h to 1.2 h gives 1.4 h, here 2.8 m.
    TARVEK_COMPARE_NEAR(plane->GetProperties()->depth, 12.0f, 1e-4);
    TARVEK_COMPARE_NEAR(plane->GetProperties()->width, 2.8f, 1e-4);
    TARVEK_VERIFY_NEAR(near(worldBounds(plane), { -2, 10, 0, 0, -0.4, 2.4 }));
    // Its reference is the loudspeaker itself.
    TARVEK_VERIFY_NEAR(near(
        { plane->GetProperties()->x, plane->GetProperties()->y, plane->GetProperties()->z }, { 0, 0, 2 }));
}

// Unclipped, the plane would run from 293 to 305 m; x max 300 cuts it to 7 m. The short expected
// list checks the x range alone.
void TestSectionPlane::clippedAtTheLimit()
{
    ZynSystemObject* system = insertSystem("Edge", 295, 0, 2);
    ZynObject* plane = planeOf(system, 2.0);
    QVERIFY(plane);
    QVERIFY(plane->GetProperties()->depth < 12.0f);
    TARVEK_VERIFY_NEAR(near(worldBounds(plane), { 293, 300 }));
}

void TestSectionPlane::takenNameGetsACounter()
{
    ZynSystemObject* system = insertSystem("Front", 0, 0, 2);
    ZynObject* first = planeOf(system, 2.0);
    QVERIFY(first);
    project()->InsertGeometry(first); // the inventory lists it among the geometries
    ZynObject* second = planeOf(system, 2.0);
    QVERIFY(second);
    QCOMPARE(second->GetName(), QString("Front Section Plane_1"));
    project()->InsertGeometry(second);
    // The counter goes on to the next free number once "_1" is listed. This third plane needs no
    // listing, as nothing is named after it.
    QCOMPARE(planeOf(system, 2.0)->GetName(), QString("Front Section Plane_2"));
}

void TestSectionPlane::noPlaneWhenNothingIsLeft_data()
{
    QTest::addColumn<double>("zMin");
    QTest::addColumn<double>("x");
    // With the reference at 2 m the top edge would be 1.2 * 2 = 2.4 m, below a floor of 3 m.
    QTest::newRow("floor above 1.2 h") << 3.0 << 0.0;
    // The whole line lies beyond x max: nothing is left after clipping.
    QTest::newRow("beyond the limits") << -50.0 << 310.0;
}

void TestSectionPlane::noPlaneWhenNothingIsLeft()
{
    QFETCH(double, zMin);
    QFETCH(double, x);
    // Replaces the limits from init(). For x = 310 the plane would run from 308 to 320 m, all of
    // it past 300.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, zMin, 150);
    const double position[3] = { x, 0.0, 2.0 };
    QVERIFY(!CreateSectionPlane(project(), "Low", std::string(), position, 2.0, 0.0));
    // This refusal is silent: no object is left behind and no message shown, unlike the one for a
    // loudspeaker on the ground in singleSystemPlane().
    QVERIFY(project()->GetLayerManager()->GetInsertedObjects().empty());
    QVERIFY(m_messages->messages.empty());
}

// Turning the system a quarter turn keeps 2 m of the plane behind it.
void TestSectionPlane::planeTurnsWithItsSystem()
{
    ZynSystemObject* system = insertSystem("Front", 0, 0, 2);
    ZynObject* plane = planeOf(system, 2.0);
    QVERIFY(plane);
    // Cleared so that the check below proves it was the turn that marked the geometry as changed.
    plane->SetGeometryChanged(false);
    system->SetToeAngle(90.0);
    // The length that lay along x now lies along y, with 2 m behind and 10 m in front, and the
    // plane has no extent in x.
    TARVEK_VERIFY_NEAR(near(worldBounds(plane), { 0, 0, -2, 10, -0.4, 2.4 }));
    QVERIFY(plane->IsGeometryChanged());
    // Moving the system up raises the plane by as much.
    system->SetPosition(0, 0, 3);
    // One metre up moves the z range from -0.4..2.4 to 0.6..3.4.
    TARVEK_VERIFY_NEAR(near(worldBounds(plane), { 0, 0, -2, 10, 0.6, 3.4 }));
}

void TestSectionPlane::groupMovedUpRaisesThePlanes()
{
    // Both systems stay off the layers and become members of the group below.
    ZynSystemObject* left = insertSystem("Left", -10, 5, 2, false);
    ZynSystemObject* right = insertSystem("Right", 10, -5, 3, false);
    QVERIFY(left && right);
    // Set before the plane is made, because planeOf() passes the system's rotation on; the right
    // plane therefore points along -x.
    right->GetProperties()->SetRotationZ(180.0f);
    ZynObject* leftPlane = planeOf(left, 2.0);
    ZynObject* rightPlane = planeOf(right, 3.0);
    QVERIFY(leftPlane && rightPlane);
    const QVector<double> leftBefore = worldBounds(leftPlane);
    const QVector<double> rightBefore = worldBounds(rightPlane);

    auto group = std::make_unique<ZynObjectAssembly>(ZYN_SYSTEM_GROUP_OBJECT);
    group->SetMembers({ left, right });
    double position[3];
    group->GetPosition(position);
    // SetPosition() takes an absolute place, so the current one is read first and raised by 1 m.
    group->SetPosition(position[0], position[1], position[2] + 1.0);

    for (auto [plane, before] :
        { std::pair { leftPlane, leftBefore }, std::pair { rightPlane, rightBefore } }) {
        // Just the z range may change; x and y have to match the bounds from before the move.
        QVector<double> raised = before;
        raised[4] += 1.0;
        raised[5] += 1.0;
        TARVEK_VERIFY_NEAR(near(worldBounds(plane), raised));
    }

    // A quarter turn of the group turns each plane about its loudspeaker,
    // still 2 m of it behind the left one.
    group->ApplyRotationZ(group->GetProperties()->rotZ + 90.0);
    double local[3], world[3];
    // A member's position is relative to its group, so the group's transform is needed to find
    // where the loudspeaker stands in the world.
    left->GetPosition(local);
    group->GetTransform()->TransformPoint(local, world);
    const QVector<double> turned = worldBounds(leftPlane);
    TARVEK_VERIFY_NEAR(near(turned, { world[0], world[0], world[1] - 2.0, world[1] + 10.0 }));
}

// A system 4 m up at the origin aiming along x: 4 m behind to 20 m in
// front, -0.8 to 4.8 m. Two systems on the floor give one warning.
void TestSectionPlane::groupPlanesAddedAndRemoved()
{
    ZynSystemObject* high = insertSystem("High", 0, 0, 4);
    ZynSystemObject* low = insertSystem("Low", 5, 0, 0);
    ZynSystemObject* floor = insertSystem("Floor", 9, 0, 0);
    QVERIFY(high && low && floor);
    auto group = std::make_unique<ZynObjectAssembly>(ZYN_SYSTEM_GROUP_OBJECT);
    group->SetMembers({ high, low, floor });

    // The result lists the systems that have a plane afterwards. The two at z = 0 are refused
    // without stopping the one at 4 m.
    QCOMPARE(project()->AddSectionPlanes(group.get(), { "High", "Low", "Floor" }), QStringList { "High" });
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().text,
        QString("Loudspeaker must be above ground level to add section plane"));
    QVERIFY(low->GetSectionPlane().isEmpty() && floor->GetSectionPlane().isEmpty());
    ZynObject* plane = project()->GetObject(high->GetSectionPlane());
    QVERIFY(plane);
    QVERIFY(plane->IsSectionPlane());
    QCOMPARE(plane->GetFacePredictionState(0), 1);
    TARVEK_VERIFY_NEAR(near(worldBounds(plane), { -4, 20, 0, 0, -0.8, 4.8 }));
    // Asking again keeps the plane.
    QCOMPARE(project()->AddSectionPlanes(group.get(), { "High" }), QStringList { "High" });
    // Compares pointers, so a plane deleted and made anew would not pass.
    QCOMPARE(project()->GetObject(high->GetSectionPlane()), plane);

    // Kept because the system forgets the id once its plane is removed.
    const QString planeId = high->GetSectionPlane();
    // The list is the whole wanted set: a member that is not in it loses its plane, so an empty
    // list removes them all.
    QVERIFY(project()->AddSectionPlanes(group.get(), {}).isEmpty());
    QVERIFY(high->GetSectionPlane().isEmpty());
    QVERIFY(!project()->GetObject(planeId));
    // The systems are also on a layer of the project, so the local group lets go of them before it
    // is destroyed.
    group->SetMembers({});
}

// UpdateSectionPlane() returns whether the system has a plane after the call, not whether the call
// did something: false when refused on the ground, true when made or already there, false once
// removed, and true when a locked layer keeps the plane.
void TestSectionPlane::singleSystemPlane()
{
    ZynSystemObject* low = insertSystem("Low", 0, 0, 0);
    QVERIFY(!project()->UpdateSectionPlane(true, low));
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(low->GetSectionPlane().isEmpty());
    // The system itself is the one object there, so the refused plane left nothing behind.
    QCOMPARE(project()->GetLayerManager()->GetInsertedObjects().size(), 1);

    ZynSystemObject* high = insertSystem("High", 0, 10, 4);
    QVERIFY(project()->UpdateSectionPlane(true, high));
    const QString planeId = high->GetSectionPlane();
    QVERIFY(project()->GetObject(planeId));
    QVERIFY(project()->UpdateSectionPlane(true, high));
    QCOMPARE(high->GetSectionPlane(), planeId);
    QVERIFY(!project()->UpdateSectionPlane(false, high));
    QVERIFY(high->GetSectionPlane().isEmpty());
    QVERIFY(!project()->GetObject(planeId));
}

// A plane on a locked layer cannot be deleted: removing it (one system or
// the group's list) keeps it linked to its system instead of orphaning it.
void TestSectionPlane::lockedPlaneStaysLinked()
{
    ZynSystemObject* high = insertSystem("High", 0, 0, 4);
    QVERIFY(high && project()->UpdateSectionPlane(true, high));
    const QString planeId = high->GetSectionPlane();
    ZynObject* plane = project()->GetObject(planeId);
    QVERIFY(plane && plane->GetLayer());
    plane->GetLayer()->SetLocked(true);

    // True here means that the plane is still there, although its removal was asked for.
    QVERIFY(project()->UpdateSectionPlane(false, high));
    QCOMPARE(high->GetSectionPlane(), planeId);
    QCOMPARE(project()->GetObject(planeId), plane);

    auto group = std::make_unique<ZynObjectAssembly>(ZYN_SYSTEM_GROUP_OBJECT);
    group->SetMembers({ high });
    project()->AddSectionPlanes(group.get(), {});
    QCOMPARE(high->GetSectionPlane(), planeId);
    QCOMPARE(project()->GetObject(planeId), plane);
    group->SetMembers({});

    plane->GetLayer()->SetLocked(false);
    // The same call succeeds once the layer is unlocked, so the lock alone had kept the plane.
    QVERIFY(!project()->UpdateSectionPlane(false, high));
    QVERIFY(high->GetSectionPlane().isEmpty());
    QVERIFY(!project()->GetObject(planeId));
}

void TestSectionPlane::planeMovesWithItsSystemsLayer()
{
    ZynSystemObject* system = insertSystem("High", 0, 0, 4);
    QVERIFY(project()->UpdateSectionPlane(true, system));
    ZynObject* plane = project()->GetObject(system->GetSectionPlane());
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription description;
    description.name = "Stage";
    ZynLayer* stage = layers->CreateLayer(description, layers->GetCurrentLayerName());
    QVERIFY(stage && plane);
    // Only the system is moved by the call; the plane has to follow through its link.
    layers->MoveObjectToLayer(system, system->GetLayer(), stage);
    QCOMPARE(system->GetLayer(), stage);
    QCOMPARE(plane->GetLayer(), stage);
    // The array's record keeps a layer id of its own, which has to agree with the scene object's
    // layer.
    QCOMPARE(system->GetLoudSpeakerArray()->GetKindData()->GetLayerId(), stage->GetGUID());
}

QTEST_MAIN(TestSectionPlane)
#include "tst_sectionplane.moc"
