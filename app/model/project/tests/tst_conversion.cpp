// Whole-system operations of a project: conversion into individual
// loudspeakers, the convert-to-flown check, moving a flown system and the
// auto-splay candidates and surface targets.
#include "RectangleFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkCubeSource.h>

namespace {
// Kinds of system as the numbers that the project's add and remove calls take. insert switches on
// them, and a plain enum converts to the int these calls expect.
enum Kind { Flown = 0, GroundStacked = 1, Individual = 4, Gradient = 5 };
} // namespace

// Checks operations that take a whole loudspeaker system: splitting it into individual
// loudspeakers, testing whether it can become a flown one, moving it and aiming it at surfaces.
// Each test gets a new project, fills it through insert and floor, calls one project method and
// compares its result code and output lists. The fixture products and the rig table are written
// once for the run and shared by all tests.
class TestConversion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void convertedNames_data();
    void convertedNames();
    void individualIsNotConverted();
    void positionsFollowTheReference();
    void convertToFlownCheck();
    void moveFlownSystem();
    void autoSplayCandidates();
    void surfaceTargets();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Inserts a system of a kind; null when it was refused.
    ZynSystemObject* insert(
        int kind, const QString& name, const QStringList& models, bool frontReference = true, double z = 3.0);
    ZynObject* floor(const QString& name, double x, double z);

    FakeMessageHandler* m_messages = nullptr;
};

// Three products that differ in name alone are enough, since the tests look at names, order and
// positions. A failure here makes Qt Test skip all test functions.
void TestConversion::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QList<FixtureProduct> products;
    for (const char* name : { "Generic Frame", "Box", "Single" })
        products.append(
            { QString::fromLatin1(name), 1000.0, DistinctPoints(), true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    // The table text has to be set before Initialize. The lookup of "Box" then shows that the data
    // arrived, so later refusals are not caused by a missing table.
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Box"));
}

void TestConversion::init()
{
    m_messages = new FakeMessageHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The limits sit in one shared instance and not in the project, so they are set for each test
    // again.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestConversion::cleanup()
{
    // Projects are closed while the message handler still exists; it is deleted after them, and
    // init makes a new one for the next test.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// Builds an array of the wanted kind, enters it in the project under its name and then has the
// project create the scene object for it. Both steps are needed in this order: the add call
// receives the name and finds the array already entered. Gives null when the project refuses.
ZynSystemObject* TestConversion::insert(
    int kind, const QString& name, const QStringList& models, bool frontReference, double z)
{
    const double position[3] = { 0, 0, z }, rotation[3] = { 0, 0, 0 };
    QList<bool> flags;
    QList<double> splay;
    std::vector<ZynLoudSpeakerElement> records;
    // One record, one flag and one splay angle per model keep the lists at the same length, a grid
    // included.
    for (const QString& model : models) {
        flags << true;
        splay << 0.0;
        records.push_back({ model, 0.0, false, "P", "1" });
    }
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, z, 0, 0, 0, false, true, 0, 0);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    bool addToLayer = true;
    bool ok = false;
    // Each branch enters the array by raw pointer and leaves ownership with the unique_ptr, since
    // it is not yet known whether the add call will succeed. A kind not named here is built as a
    // flown system.
    switch (kind) {
    case GroundStacked:
        array = std::make_unique<ZynGroundLoudSpeakerArray>(std::move(anchor),
            std::make_unique<ZynLineArrayData>(frontReference), std::move(records), QMap<QString, int>());
        project()->InsertGroundArray(array.get());
        ok = project()->AddGSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
            0, 0, 0, {}, false, addToLayer, 0, false, false);
        break;
    case Individual:
        array = std::make_unique<ZynIndividualLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(records), QMap<QString, int>());
        project()->InsertIndividualArray(array.get());
        ok = project()->AddLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
            0, 0, 0, {}, false, 0, Individual, false, addToLayer, false, false);
        break;
    case Gradient:
        array = std::make_unique<ZynGradientLoudSpeakerArray>(std::move(anchor),
            std::make_unique<ZynGradientArrayData>(frontReference), std::move(records), QMap<QString, int>());
        project()->InsertGradientArray(array.get());
        ok = project()->AddGradientLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false,
            flags, 0, 0, 0, {}, false, 0, Gradient, false, addToLayer, false, false);
        break;
    default:
        array = std::make_unique<ZynFlownLoudSpeakerArray>(std::move(anchor),
            std::make_unique<ZynLineArrayData>(frontReference), std::move(records), QMap<QString, int>());
        project()->InsertFlownArray(array.get());
        ok = project()->AddLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
            0, 0, 0, {}, false, 0, Flown, false, addToLayer, false, false);
        break;
    }
    // Success means both that the call returned true and that the array now has its scene object.
    // Releasing the array in another case would leave it without an owner.
    ZynSystemObject* system = array->GetSystemObject();
    if (ok && system) {
        array.release(); // its scene object owns it
        return system;
    }
    // The project still knows the array by name. The name has to go before the return, because the
    // unique_ptr then deletes the array and the entry would point to freed memory.
    project()->RemoveSystemName(name, kind, false);
    return nullptr;
}

// Places a rectangle 10 long and 4 wide, centred on x, and marks its face for prediction so that
// it counts as a surface to aim at. Centred on 10 it reaches from 5 to 15. Null when the rectangle
// was refused.
ZynObject* TestConversion::floor(const QString& name, double x, double z)
{
    ZynObject* object = AddTestRectangle(project(), name, x, 0.0, z, 10.0, 4.0);
    if (object)
        object->SetFacePredictionState(0, 1, 0.0, true, true);
    return object;
}

// The result code depends on the kind: 52 for a flown system, 56 for a ground stack. Numbers are
// given to loudspeakers and not to a grid, so under a grid the entry at index 1 is "Element 1",
// while in the stack this is the entry at index 0.
void TestConversion::convertedNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("names");
    // The casts are needed because the column holds int, and a table cell has to be given in
    // exactly the column's type.
    QTest::newRow("flown under its grid") << int(Flown) << QStringList { "Generic Frame", "Box", "Box" } << 52
                                          << QStringList { "", "Main - Element 1", "Main - Element 2" };
    QTest::newRow("ground stack of loudspeakers") << int(GroundStacked) << QStringList { "Box", "Box" } << 56
                                                  << QStringList { "Main - Element 1", "Main - Element 2" };
}

// The name, position and orientation lists run in parallel with one entry per model. The grid
// keeps its place in them with an empty name, so one index serves all three.
void TestConversion::convertedNames()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(int, code);
    QFETCH(QStringList, names);
    ZynSystemObject* system = insert(kind, "Main", models);
    QVERIFY(system);
    QString systemName;
    QList<QVector3D> positions, orientations;
    QStringList elementNames;
    QCOMPARE(
        project()->ConvertToIndividualLoudspeakers(system, systemName, positions, elementNames, orientations),
        code);
    QCOMPARE(systemName, QString("Main"));
    QCOMPARE(elementNames, names);
    QCOMPARE(positions.size(), models.size());
    QCOMPARE(orientations.size(), models.size());
}

// Three refusals with a code each: 53 for a system that is an individual loudspeaker already, 50
// for a null object and 51 for an object that is no loudspeaker system. The first must leave the
// output lists empty.
void TestConversion::individualIsNotConverted()
{
    ZynSystemObject* single = insert(Individual, "Single 1", { "Single" });
    QVERIFY(single);
    QString systemName;
    QList<QVector3D> positions, orientations;
    QStringList names;
    QCOMPARE(
        project()->ConvertToIndividualLoudspeakers(single, systemName, positions, names, orientations), 53);
    QVERIFY(positions.isEmpty() && names.isEmpty() && orientations.isEmpty());
    QCOMPARE(
        project()->ConvertToIndividualLoudspeakers(nullptr, systemName, positions, names, orientations), 50);
    ZynObject* surface = floor("Floor", 0, 0);
    QCOMPARE(
        project()->ConvertToIndividualLoudspeakers(surface, systemName, positions, names, orientations), 51);
}

// With the front reference the converted loudspeakers stand where the
// elements are; otherwise all move by one offset, element 0's depth.
void TestConversion::positionsFollowTheReference()
{
    for (bool front : { true, false }) {
        // Both systems end up in the same project, so each needs a name of its own.
        const QString name = front ? "Front" : "Rear";
        ZynSystemObject* system = insert(Flown, name, { "Generic Frame", "Box", "Box" }, front);
        QVERIFY(system);
        QString systemName;
        QList<QVector3D> positions, orientations;
        QStringList names;
        QCOMPARE(
            project()->ConvertToIndividualLoudspeakers(system, systemName, positions, names, orientations),
            52);
        QList<QVector3D> shifts;
        for (int i = 0; i < positions.size(); ++i) {
            double element[3];
            // Takes the world position of the element, the same space as the converted positions,
            // so that the difference is the pure shift.
            system->GetArrayElements()->GetElementPosition(i, ZynArrayElementList::World, element);
            shifts.append(
                positions.at(i) - QVector3D(float(element[0]), float(element[1]), float(element[2])));
        }
        for (const QVector3D& shift : shifts) {
            QVERIFY((shift - shifts.first()).length() < 1e-4f);
            // Works in both directions: with the front reference the shift must vanish, and
            // without it the shift must be there. The line before has shown that all entries share
            // it, within 1e-4.
            QCOMPARE(shift.length() < 1e-4f, front);
        }
    }
}

// Goes through the codes by what is picked: 49 before anything is, 50 for two systems, 51 for a
// system that is flown already and 58 for a single gradient system, whose name is then handed
// back.
void TestConversion::convertToFlownCheck()
{
    ZynSystemObject* flown = insert(Flown, "Main", { "Generic Frame", "Box" });
    ZynSystemObject* left = insert(Gradient, "Left", { "Box", "Box" });
    ZynSystemObject* right = insert(Gradient, "Right", { "Box", "Box" });
    QVERIFY(flown && left && right);
    QString name;
    QCOMPARE(project()->CheckConvertToFlownSystem(name), 49);
    project()->SetPickedObjectIds({ left->GetGUID(), right->GetGUID() });
    QCOMPARE(project()->CheckConvertToFlownSystem(name), 50);
    project()->SetPickedObjectIds({ flown->GetGUID() });
    QCOMPARE(project()->CheckConvertToFlownSystem(name), 51);
    project()->SetPickedObjectIds({ left->GetGUID() });
    QCOMPARE(project()->CheckConvertToFlownSystem(name), 58);
    QCOMPARE(name, QString("Left"));
}

void TestConversion::moveFlownSystem()
{
    ZynSystemObject* system = insert(Flown, "Main", { "Generic Frame", "Box" });
    QVERIFY(system);
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    // A name that belongs to no system must change nothing. The values differ from the anchor's
    // zeros in each place, so a move made by mistake would show.
    project()->MoveFlownSystem("Other", 9, 9, 9, 45);
    QCOMPARE(anchor->GetX(), 0.0);
    QCOMPARE(anchor->GetToe(), 0.0);
    project()->MoveFlownSystem("Main", 4, 5, 6, 30);
    QCOMPARE(anchor->GetX(), 4.0);
    QCOMPARE(anchor->GetZ(), 6.0);
    QCOMPARE(anchor->GetToe(), 30.0);
    // The toe angle is stored twice, in the anchor and as rotation about z in the record of the
    // scene object. Both have to follow the move.
    QCOMPARE(system->GetProperties()->rotZ, 30.0f);
}

// A flown system is a candidate as long as its roll is zero and its layer is not locked. Each
// condition is broken by itself while the other holds.
void TestConversion::autoSplayCandidates()
{
    ZynSystemObject* system = insert(Flown, "Main", { "Generic Frame", "Box" });
    QVERIFY(system && floor("Floor", 0, 0));
    QList<ZynObject*> surfaces, candidates;
    // The result is false although both lists are filled, so it must not be read as "nothing
    // found".
    QVERIFY(!project()->CollectAutoSplayObjects(surfaces, candidates));
    QCOMPARE(candidates, QList<ZynObject*> { system });
    QCOMPARE(surfaces.size(), 1);

    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    anchor->SetRoll(0.5);
    // Emptied here so that the next check speaks of this call alone and not of the candidate found
    // before.
    candidates.clear();
    project()->CollectAutoSplayObjects(surfaces, candidates);
    QVERIFY(candidates.isEmpty());
    // Takes the roll back to zero; with it left at 0.5 the check after locking the layer would
    // pass for the wrong reason.
    anchor->SetRoll(0.0);
    system->GetLayer()->SetLocked(true);
    project()->CollectAutoSplayObjects(surfaces, candidates);
    QVERIFY(candidates.isEmpty());
}

// Floors 5 m in front at heights 3 and 5 m and one behind the system.
void TestConversion::surfaceTargets()
{
    ZynSystemObject* system = insert(Flown, "Main", { "Generic Frame", "Box" }, true, 10.0);
    QVERIFY(system);
    ZynObject* low = floor("Low", 10, 3);
    ZynObject* high = floor("High", 10, 5);
    QVERIFY(low && high && floor("Behind", -10, 3));
    // Places the list at height 10 with a tilt of 7. The tilt is compared again at the end of the
    // test, because finding the targets must not leave the list turned.
    ZynArrayElementList* list = system->GetArrayElements();
    list->SetPosition(0, 0, 10);
    list->SetRotation(0, 7, 0);
    list->UpdateTransform();

    QList<ZynObject*> candidates;
    SpeakerSysLSIntersectionDataMap map;
    // As with the candidates, false comes with a filled result. The map is keyed by the name of
    // the system.
    QVERIFY(!project()->CalculateAutoSplayIntersections(candidates, map));
    QCOMPARE(candidates.size(), 1);
    const QVector<LSIntersectionData> targets = map.value("Main");
    // Three floors were added and two targets remain: the floor behind the system, at x -10, is
    // left out.
    QCOMPARE(targets.size(), 2);
    // The higher surface comes first although the lower one was added first. A target's name joins
    // the surface and its face.
    QCOMPARE(targets.at(0).surfaceName, "High - " + high->GetFaceName(0));
    QCOMPARE(targets.at(1).surfaceName, "Low - " + low->GetFaceName(0));
    TARVEK_COMPARE_NEAR(targets.at(0).startV, 5.0, 1e-6);
    TARVEK_COMPARE_NEAR(targets.at(1).startV, 3.0, 1e-6);
    // The far end first; the limits and factor of a new target.
    TARVEK_COMPARE_NEAR(targets.at(0).startX, 15.0, 1e-6);
    // The floor centred on 10 with a length of 10 ends at 5 and 15, so a target runs from the far
    // edge back to the near one.
    TARVEK_COMPARE_NEAR(targets.at(0).endX, 5.0, 1e-6);
    QCOMPARE(targets.at(0).smallestSplayLimit, -0.5);
    QCOMPARE(targets.at(0).largestSplayLimit, -0.5);
    QCOMPARE(targets.at(0).aimingFactor, 0.0);
    // The element list keeps its tilt.
    QCOMPARE(list->GetRotation()[1], 7.0);
}

QTEST_MAIN(TestConversion)
#include "tst_conversion.moc"
