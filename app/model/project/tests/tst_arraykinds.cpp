// Insertion of ground-stacked, gradient, point-source and N-point-source
// arrays over generated test products: hand-on points and pivots, the turn
// pattern of gradient arrays, the build order from the reference element,
// cluster plates and a base without rigging constraints.
#include "ArrayTestSupport.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkMatrix4x4.h>

#include <array>

namespace {

// Inserts arrays of four kinds through the project's own operations and compares their element
// lists and placements with transforms composed by hand from named rigging points. The constraints
// table below and the generated products are set up once for the run, while every test row gets a
// fresh project. The helper insert() enters an array record, adds the scene object and leaves it
// in m_system, from which the tests read. Later tests compare states before and after a rebuild, a
// splay edit or an undo, either as local snapshots or as world placements.
const QString RigTable = QStringLiteral(R"TABLE(# Fixture

## Registry

| Product name | Class |
|---|---|
| "HARL-TAMSIN (Ground Stack)" | `GroundFrameRigConstraints` |
| "Generic Frame" | `GenericFrameRigConstraints` |
| "Top Frame" | `TopFrameRigConstraints` |
| "GROL50-K7" | `PlateRigConstraints` |
| "TAMSIN" | `TamsinRigConstraints` |
| "Box" | `BoxRigConstraints` |
| "Plate Box" | `PlateBoxRigConstraints` |
| "420-SUBRA" | `Subra420RigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GroundFrameRigConstraints` | "HARL-TAMSIN (Ground Stack)" | F | yes | — | — | 0 / 0 / 0 |
| `GenericFrameRigConstraints` | "Generic Frame" | F | yes | grid option 1, grid option 2 | — | 0 / 0 / 0 |
| `TopFrameRigConstraints` | "Top Frame" | F | yes | — | — | 0 / 0 / 0 |
| `PlateRigConstraints` | "GROL50-K7" | F | yes | — | — | 0 / 0 / 0 |
| `TamsinRigConstraints` | "TAMSIN" | F | no | — | — | 0 / 0 / 0 |
| `BoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
| `PlateBoxRigConstraints` | "Plate Box" | F | no | link plate | — | 0 / 0 / 0 |
| `Subra420RigConstraints` | "420-SUBRA" | F | no | — | — | 0 / 0 / 0 |
)TABLE");

// The values are more than labels: insert() hands the kind as a plain int to RemoveSystemName and
// Gradient to AddGradientLoudSpeaker, so they cannot be renumbered here alone.
enum Kind { GroundStacked = 1, PointSource = 2, NPointSource = 3, Gradient = 5 };

// What a rebuild must reproduce: the element list (names, angles, hand-on
// points) and the placements (index, rear point, transform).
struct ArraySnapshot
{
    // The first three lists run along the element list, the last three along the placements. Their
    // lengths may differ: an N-point source of five entries with two plates has seven elements and
    // five placements.
    QStringList names;
    QList<double> angles;
    QList<ZynPoint3> handOn;
    QList<int> indexes;
    QList<ZynPoint3> rear;
    QList<std::array<double, 16>> transforms;
};

ArraySnapshot snapshot(ZynSystemObject* system)
{
    ArraySnapshot shot;
    // The list is dereferenced without a check, so the system must have been built before a
    // snapshot is taken.
    const ZynArrayElementList& list = *system->GetArrayElements();
    for (int i = 0; i < list.GetElementCount(); ++i) {
        ZynArrayElement element;
        list.GetElement(i, element);
        shot.names << element.GetName();
        shot.angles << element.GetAngle();
        shot.handOn << Point5(list, i);
    }
    for (const ZynElementPlacement& placement : system->ElementPlacements()) {
        shot.indexes << placement.elementIndex;
        shot.rear << ZynPoint3 { placement.rearPoint[0], placement.rearPoint[1], placement.rearPoint[2] };
        std::array<double, 16> m;
        // The sixteen numbers are copied out, since a rebuild may change or replace the transform
        // that the placement points to. Keeping the pointer would compare the new state with
        // itself.
        vtkMatrix4x4::DeepCopy(m.data(), placement.transform->GetMatrix());
        shot.transforms << m;
    }
    return shot;
}

// Names and indexes exactly, numbers within 1e-6.
QString difference(const ArraySnapshot& a, const ArraySnapshot& b)
{
    // Must come first: the loops below index both snapshots with the lengths of the first one,
    // which is valid only once names and placements are known to agree in number.
    if (a.names != b.names || a.indexes != b.indexes || a.transforms.size() != b.transforms.size())
        return QStringLiteral("elements %1 / %2, placements %3 / %4")
            .arg(a.names.join(','), b.names.join(','))
            .arg(a.transforms.size())
            .arg(b.transforms.size());
    for (int i = 0; i < a.names.size(); ++i) {
        // Hand-on differences are reported through the same text, so two equal angles in the
        // message mean that the hand-on points differ.
        if (std::abs(a.angles.at(i) - b.angles.at(i)) > 1e-6 || !Same(a.handOn.at(i), b.handOn.at(i)))
            return QStringLiteral("element %1: angle %2 / %3").arg(i).arg(a.angles.at(i)).arg(b.angles.at(i));
    }
    for (int i = 0; i < a.transforms.size(); ++i) {
        if (!Near(a.transforms.at(i).data(), b.transforms.at(i).data(), 16)
            || !Same(a.rear.at(i), b.rear.at(i)))
            return QStringLiteral("placement %1").arg(i);
    }
    // An empty string stands for no difference; the callers test it with isEmpty and otherwise
    // print the text.
    return QString();
}

} // namespace

// Qt Test runs init and cleanup around each data row, so the project and m_system belong to one
// row, while the points and the name counter last for the whole run. Tests check inserted() right
// after insert(), because a refused insertion leaves it null.
class TestArrayKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groundStackBasePoint_data();
    void groundStackBasePoint();
    void groundStackLinkPoints_data();
    void groundStackLinkPoints();
    void gradientTurns_data();
    void gradientTurns();
    void pointSourceOrder_data();
    void pointSourceOrder();
    void pointSourceChain();
    void nPointSourcePlates();
    void nPointSourceTopFrame();
    void referenceOutsideTheList_data();
    void referenceOutsideTheList();
    void firstEntryOfMinusOne_data();
    void firstEntryOfMinusOne();
    void unriggedBaseKeepsItsElement_data();
    void unriggedBaseKeepsItsElement();
    void rebuildKeepsTheInsertedChain_data();
    void rebuildKeepsTheInsertedChain();
    void splayAnglesReachTheirElements_data();
    void splayAnglesReachTheirElements();
    void rebuildLeavesEveryElementInPlace_data();
    void rebuildLeavesEveryElementInPlace();
    void splayEditMovesOnlyItsElements_data();
    void splayEditMovesOnlyItsElements();
    void undoOfDeletedNPointSourceKeepsItsShape();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Inserts a system of `kind` named "Sys" through its insert operation;
    // the last inserted object is `inserted()`.
    bool insert(int kind, const QStringList& models, const QList<double>& splay, int reference = 0,
        int anchorPoint = 0);
    ZynSystemObject* inserted() const { return m_system; }
    // Gives the entry numbers in build order, not sorted. It dereferences m_system, so it may be
    // called only after a successful insertion.
    QList<int> placementIndexes() const
    {
        QList<int> indexes;
        for (const ZynElementPlacement& placement : m_system->ElementPlacements())
            indexes << placement.elementIndex;
        return indexes;
    }

    // Not owned. A second insertion in the same test replaces it, so tests that compare two
    // systems keep the first pointer themselves.
    ZynSystemObject* m_system = nullptr;
    // Rigging points by name, in the products' millimetres; placements scale them by 0.001 to
    // metres.
    QMap<QString, ZynPoint3> m_points;
    // Numbers the system names and is not reset between rows, so each insertion of the run gets a
    // name of its own.
    int m_count = 0;
};

void TestArrayKinds::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // All products are written with this same map. An expected position can therefore be looked up
    // by point name alone, whichever product carries the point.
    m_points = ArrayKindPoints();
    QList<FixtureProduct> products;
    for (const char* name :
        { "Generic Frame", "Top Frame", "GROL50-K7", "TAMSIN", "Box", "Plate Box", "Unrigged" })
        products.append({ QString::fromLatin1(name), 1000.0, m_points, true, true, QString(), 600.0 });
    products.append({ "HARL-TAMSIN (Ground Stack)", 1000.0, m_points, true, true, "harl-tamsin", 600.0 });
    // A deeper box with its mesh centre away from the origin.
    products.append({ "420-SUBRA", 800.0, m_points, true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    // The test table has to be in place before Initialize, as the lookups below expect its
    // classes.
    ZynRigConstraintsRegistry::ResetForTesting(RigTable);
    ZynRigConstraintsRegistry::Initialize();
    // These checks guard the assumptions of the later tests: plates have constraints, "Unrigged"
    // has physical data but no constraints, and a box is 600 high in front. If one fails, Qt Test
    // skips the test functions, so no puzzling geometry errors follow.
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("GROL50-K7"));
    QVERIFY(!ZynRigConstraintsRegistry::GetRigConstraints("Unrigged"));
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Unrigged"));
    QCOMPARE(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Box")->FrontHeight, 600.0);
}

void TestArrayKinds::init()
{
    // If no project can be created, Qt Test does not run the row's test function, so the tests can
    // use the active project without a null check.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The limits live in a shared instance outside the project, so they are set again for each
    // row. The insertion position (1, 2, 3) lies well inside them.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // The system of the previous row belonged to a project that cleanup has closed, so the pointer
    // must not survive into this row.
    m_system = nullptr;
}

void TestArrayKinds::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Works in two steps tied together by the system name: the array record is entered in the project
// first, then the matching add operation builds the object. The return value is that of the add
// operation; whether an object exists is read from the record.
bool TestArrayKinds::insert(
    int kind, const QStringList& models, const QList<double>& splay, int reference, int anchorPoint)
{
    // A fresh name per call, such as "Sys1" and then "Sys2", lets one test insert several systems
    // in the same project.
    const QString name = QStringLiteral("Sys%1").arg(++m_count);
    const double position[3] = { 1, 2, 3 }, rotation[3] = { 0, 0, 30 };
    QList<bool> flags;
    std::vector<ZynLoudSpeakerElement> records;
    // The insert operations take the splay angles negated, point sources
    // before their reference element as stored (as the undo records do).
    const int split = kind == PointSource ? std::max(reference, 0) : 0;
    for (int i = 0; i < models.size(); ++i) {
        flags << true;
        // value(i) yields 0 for an angle missing at the end of the list, so a splay list shorter
        // than the models is allowed.
        records.push_back({ models.at(i), i >= split ? -splay.value(i) : splay.value(i), true, "P", "1" });
    }
    // The anchor at the insertion's position (1, 2, 3) with toe 30.
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 1, 2, 3, 0, 30, 0, false, true, 0, 0);
    // The reference is set on the anchor for every kind, although the add operations for ground
    // stacks and gradient arrays take no such argument.
    anchor->SetReferenceIndex(reference);
    anchor->SetAnchorPoint(anchorPoint);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    switch (kind) {
    case GroundStacked:
        array = std::make_unique<ZynGroundLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(records), QMap<QString, int>());
        // The project receives a plain pointer while the unique_ptr keeps ownership until it is
        // known whether the object was made.
        project()->InsertGroundArray(array.get());
        break;
    case PointSource:
        array = std::make_unique<ZynPointSourceLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(records), QMap<QString, int>());
        project()->InsertPointSourceArray(array.get());
        break;
    case NPointSource:
        array = std::make_unique<ZynNPointSourceLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(records), QMap<QString, int>());
        project()->InsertNPointSourceArray(array.get());
        break;
    // Takes Gradient and any value that is not one of the other kinds; the second switch has the
    // same default, so both steps always agree.
    default:
        array = std::make_unique<ZynGradientLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(records), QMap<QString, int>());
        project()->InsertGradientArray(array.get());
        break;
    }
    bool addToLayer = true;
    bool ok = false;
    // Position, rotation and splay repeat what the anchor and the records hold, but the angles go
    // in here as the test wrote them, without the sign change. Both descriptions must stay in
    // step, because a rebuild is later compared with the result of this call.
    switch (kind) {
    case GroundStacked:
        ok = project()->AddGSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
            0, 0, 0, {}, false, addToLayer, anchorPoint, false, false);
        break;
    case PointSource:
        ok = project()->AddPSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
            0, 0, 0, {}, reference, false, addToLayer, anchorPoint, false, false);
        break;
    case NPointSource:
        ok = project()->AddNPSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false,
            flags, 0, 0, 0, {}, reference, false, addToLayer, anchorPoint, false, false);
        break;
    default:
        ok = project()->AddGradientLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false,
            flags, 0, 0, 0, {}, false, anchorPoint, Gradient, false, addToLayer, false, false);
        break;
    }
    m_system = array->GetSystemObject();
    // The record's link to its object decides who frees the record. With an object, ownership is
    // given up here; without one, the name is withdrawn from the project before the unique_ptr
    // destroys the record at return.
    if (m_system)
        array.release(); // owned by the project with its object
    else
        project()->RemoveSystemName(name, kind, false);
    return ok;
}

void TestArrayKinds::groundStackBasePoint_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("frame");
    QTest::newRow("frame") << "HARL-TAMSIN (Ground Stack)" << true;
    QTest::newRow("loudspeaker") << "Box" << false;
}

// The base point of the stack stands at the array origin: "LAP-FCB" of a
// loudspeaker, or of a frame at its centre height.
void TestArrayKinds::groundStackBasePoint()
{
    QFETCH(QString, base);
    QFETCH(bool, frame);
    QVERIFY(insert(GroundStacked, { base, "Box" }, { 0.0, 0.0 }));
    QVERIFY(inserted());
    // For the loudspeaker the named point is used as it is. For the frame only its z is replaced,
    // by -300, half of the 600 that the products are written with; x and y stay those of the
    // point.
    ZynPoint3 point = m_points.value("LAP-FCB");
    if (frame)
        point[2] = -300.0;
    const ZynPoint3 origin {};
    // The placement is relative to the array, so the point must land on zero and not on the
    // insertion position (1, 2, 3).
    TARVEK_VERIFY_NEAR(
        Near(Place(inserted()->ElementPlacements().at(0).transform, point).data(), origin.data()));
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    ZynArrayElement e0, e1;
    QVERIFY(list.GetElement(0, e0) && list.GetElement(1, e1));
    QCOMPARE(e0.IsFrame(), frame);
    QVERIFY(!e1.IsFrame());
    // The insertion height is kept on the element list instead; 3 is the z of the position that
    // insert() uses.
    QCOMPARE(list.GetPosition()[2], 3.0);
}

void TestArrayKinds::groundStackLinkPoints_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<double>("s1");
    QTest::addColumn<QString>("handOn"); // point 5 of the base
    QTest::addColumn<QString>("pivot"); // point of element 1 resting on it
    // The two "TAMSIN" rows have the same products, so the angle alone selects the link: 8 uses
    // "GRP-T-AP2" with "LRP-RCB", 7 uses "GRP-T-AP1" with "LRP-FCB".
    QTest::newRow("TAMSIN at 8 on the ground frame")
        << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN" } << 8.0 << "GRP-T-AP2"
        << "LRP-RCB";
    QTest::newRow("TAMSIN at 7 on the ground frame")
        << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN" } << 7.0 << "GRP-T-AP1"
        << "LRP-FCB";
    // Here the hand-on point is the same for both angles and just the pivot changes, from
    // "LRP-DDF-RP1" at 6 to "LRP-DDF-RP2" at 6.5.
    QTest::newRow("dual front points at 6") << QStringList { "Box", "Plate Box" } << 6.0 << "LRP-FCT"
                                            << "LRP-DDF-RP1";
    QTest::newRow("dual front points at 6.5") << QStringList { "Box", "Plate Box" } << 6.5 << "LRP-FCT"
                                              << "LRP-DDF-RP2";
}

// Element 1 turns by its splay about its pivot, which rests on the base's hand-on point.
void TestArrayKinds::groundStackLinkPoints()
{
    QFETCH(QStringList, models);
    QFETCH(double, s1);
    QFETCH(QString, handOn);
    QFETCH(QString, pivot);
    QVERIFY(insert(GroundStacked, models, { 0.0, s1 }));
    QVERIFY(inserted());
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    TARVEK_VERIFY_NEAR(Same(Point5(list, 0), m_points.value(handOn)));

    const QList<ZynElementPlacement>& placements = inserted()->ElementPlacements();
    vtkNew<vtkTransform> expected;
    // VTK transforms premultiply by default, so the calls act on a point from last to first: the
    // pivot is moved to the origin, turned by the splay, set on the hand-on point and then carried
    // along by the base. Swapping the rotation with either translation would turn the element
    // about another point.
    expected->DeepCopy(placements.at(0).transform);
    expected->Translate(m_points.value(handOn).data());
    expected->RotateY(-s1);
    const ZynPoint3 q = m_points.value(pivot);
    expected->Translate(-q[0], -q[1], -q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, placements.at(1).transform));
}

void TestArrayKinds::gradientTurns_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("front");
    // The count includes the frame at entry 0. The list names the entries that are not turned
    // against the one before them: of the six subwoofers here, 2, 3, 5 and 6 are turned and 1 and
    // 4 are not.
    QTest::newRow("7 entries") << 7 << QList<int> { 1, 4 };
    QTest::newRow("8 entries") << 8 << QList<int> { 1 };
}

// Each subwoofer hangs from its "LRP-RC-RP1" below the previous one; turned
// ones are first rotated by 180 degrees about a vertical axis set by their
// mesh centre and the 260 mm offset of "420-SUBRA".
void TestArrayKinds::gradientTurns()
{
    QFETCH(int, count);
    QFETCH(QList<int>, front);
    QStringList models { "Generic Frame" };
    QList<double> splay { 0.0 };
    for (int i = 1; i < count; ++i) {
        models << "420-SUBRA";
        // Every entry gets its own angle, -1, -2 and so on, so an angle that reaches the wrong
        // element shows up as a mismatch.
        splay << -1.0 * i;
    }
    QVERIFY(insert(Gradient, models, splay));
    QVERIFY(inserted());
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    QCOMPARE(list.GetElementCount(), count);
    TARVEK_VERIFY_NEAR(Same(Point5(list, 0), m_points.value("GRP-B-AP1")));

    const double* c = ZynSpeakerDataStore::GetInstance()->GetModel("420-SUBRA")->centre;
    TARVEK_COMPARE_NEAR(c[0], -400.0, 1e-9);
    // With a centre x of -400 the first value is (-400 - 260) / 2 = -330. The halves are needed
    // because a half turn about an offset axis moves a point by twice the offset.
    const double h[3] = { (c[0] - 260.0) / 2.0, c[1] / 2.0, c[2] / 2.0 };
    const QList<ZynElementPlacement>& placements = inserted()->ElementPlacements();
    for (int i = 1; i < count; ++i) {
        TARVEK_VERIFY_NEAR(Same(Point5(list, i), m_points.value("LRP-FCB")));
        vtkNew<vtkTransform> expected;
        // Each step starts from the actual placement of the entry before, so a turn is relative to
        // that neighbour: apart from the splay, entry 3, turned after a turned entry 2, faces as
        // entry 1 does. A wrong entry also does not spoil the expectation for the next one.
        expected->DeepCopy(placements.at(i - 1).transform);
        expected->Translate(Point5(list, i - 1).data());
        if (!front.contains(i)) {
            // Read from the last call to the first, x becomes x - 330, then -x + 330, then -x +
            // 660, where 660 is 260 plus 400. The z parts of the two translations cancel, since
            // the turn about Z leaves heights alone.
            expected->Translate(-h[0], -h[1], -h[2]);
            expected->RotateZ(180.0);
            expected->Translate(h);
        }
        expected->RotateY(-splay.at(i));
        const ZynPoint3 q = m_points.value("LRP-RC-RP1");
        expected->Translate(-q[0], -q[1], -q[2]);
        QVERIFY2(SameMatrix(expected, placements.at(i).transform), qPrintable(QString::number(i)));
    }
}

void TestArrayKinds::pointSourceOrder_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("first: no backward part") << 0 << QList<int> { 0, 1, 2, 3 };
    // From reference 2 of four entries the build goes forward to 3 and then back over 1 to 0. The
    // other two rows leave out one of the two parts.
    QTest::newRow("inside") << 2 << QList<int> { 2, 3, 1, 0 };
    QTest::newRow("last: no forward part") << 3 << QList<int> { 3, 2, 1, 0 };
}

// Elements and placements run from the reference element to the end, then
// back to the start; the placements carry their index in the list.
void TestArrayKinds::pointSourceOrder()
{
    QFETCH(int, reference);
    QFETCH(QList<int>, order);
    QVERIFY(insert(PointSource, { "Box", "Box", "Box", "Box" }, { 0, 5, 5, 5 }, reference));
    QVERIFY(inserted());
    QCOMPARE(placementIndexes(), order);
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    QCOMPARE(list.GetElementCount(), 4);
    QCOMPARE(list.GetReferenceIndex(), reference);
    // The reference element hands on at a rear corner when the next angle is
    // not negative, and at "LAP-RRT" when no element follows.
    TARVEK_VERIFY_NEAR(Same(Point5(list, 0), m_points.value("LAP-RRT")));
    QCOMPARE(inserted()->ElementPlacements().at(0).rearPoint[0], -1000.0);
}

// Negative angles turn about the front corners, others about the rear ones;
// each pivot rests on the hand-on point of its neighbour towards the reference.
void TestArrayKinds::pointSourceChain()
{
    // Entry 1 is the reference with angle 0. The signs are mixed so that both pivot rules occur on
    // the forward side, -5 at entry 2 and 5 at entry 3, and a negative angle on the backward side.
    const QList<double> splay { -4.0, 0.0, -5.0, 5.0 };
    QVERIFY(insert(PointSource, { "Box", "Box", "Box", "Box" }, splay, 1));
    QVERIFY(inserted());
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    const QList<ZynElementPlacement>& placements = inserted()->ElementPlacements();
    // Placements and list elements are both addressed by build position below, so position 3 means
    // entry 0, the one before the reference.
    QCOMPARE(placementIndexes(), (QList<int> { 1, 2, 3, 0 }));
    // element list position -> (pivot key, previous list position)
    const struct
    {
        int at;
        const char* pivot;
        int from;
        const char* handOn;
    } links[] = { { 1, "LAP-FLT", 0, "LAP-FRT" }, { 2, "LAP-RLT", 1, "LAP-RRT" } };
    for (const auto& link : links) {
        TARVEK_VERIFY_NEAR(Same(Point5(list, link.from), m_points.value(link.handOn)));
        // Pivot and hand-on point are each carried through their own element's placement. If the
        // link is right, both end at the same spot, whatever the angle.
        const ZynPoint3 a = Place(placements.at(link.at).transform, m_points.value(link.pivot));
        const ZynPoint3 b = Place(placements.at(link.from).transform, m_points.value(link.handOn));
        QVERIFY2(Near(a.data(), b.data()), link.pivot);
    }
    // Backward from the reference element (angle 0): element 0 turns by -4
    // about its front right corner, hanging from the reference's front left one.
    vtkNew<vtkTransform> expected;
    // The reference element stands at the array origin without rotation, so all it contributes is
    // the scale from millimetres to metres.
    expected->Scale(0.001, 0.001, 0.001);
    expected->Translate(m_points.value("LAP-FLT").data());
    expected->RotateZ(-4.0);
    const ZynPoint3 q = m_points.value("LAP-FRT");
    expected->Translate(-q[0], -q[1], -q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, placements.at(3).transform));
    // The reference element has two neighbours but one stored hand-on point, and the list holds
    // the one for the forward side. The front left corner used by entry 0 appears only in that
    // entry's placement.
    TARVEK_VERIFY_NEAR(Same(Point5(list, 0), m_points.value("LAP-FRT")));
    ZynArrayElement element;
    // List position 3 is entry 0, the last one built.
    QVERIFY(list.GetElement(3, element));
    QCOMPARE(element.GetVector1()[0], m_points.value("LAP-FRT")[0]);
    QCOMPARE(element.GetVector4()[2], m_points.value("LAP-RLT")[2]);
}

// Loudspeakers and plates alternating: every plate is passed twice (two
// elements) and placed once.
void TestArrayKinds::nPointSourcePlates()
{
    const QStringList models { "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" };
    // The plates at entries 1 and 3 carry the angles of 10; the loudspeakers have none.
    QVERIFY(insert(NPointSource, models, { 0, 10, 0, 10, 0 }));
    QVERIFY(inserted());
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    QStringList names;
    for (int i = 0; i < list.GetElementCount(); ++i)
        names << list.GetElementName(i);
    QCOMPARE(
        names, (QStringList { "Box", "GROL50-K7", "GROL50-K7", "Box", "GROL50-K7", "GROL50-K7", "Box" }));
    // Five placements for seven elements: here a placement index is a position in the models, not
    // in the element list.
    QCOMPARE(placementIndexes(), (QList<int> { 0, 1, 2, 3, 4 }));
    // The rigging point list also has one item per entry, so it is 5 long and does not count a
    // plate twice.
    QCOMPARE(project()->GetRiggingPointLists().last().size(), models.size());
    // The first pass of a plate hands on below its cluster point by the plate offset.
    const ZynPoint3 rl2 = m_points.value("CRP-RL2");
    TARVEK_VERIFY_NEAR(Same(Point5(list, 1), rl2));
    TARVEK_VERIFY_NEAR(Same(Point5(list, 2), m_points.value("CRP-RR2")));
    // The loudspeaker after the plate hangs from the plate's second cluster
    // point and turns by minus half the plate's angle.
    const ZynPoint3 rr2 = m_points.value("CRP-RR2");
    const ZynPoint3 q = m_points.value("LRP-RC-RP1");
    vtkNew<vtkTransform> expected;
    expected->DeepCopy(inserted()->ElementPlacements().at(1).transform);
    // This and the next translation combine to a pure shift in z of -2 * rl2[2] - 566.674, as the
    // x and y parts cancel.
    expected->Translate(rl2[0], rl2[1], -rl2[2] - 566.674);
    expected->Translate(-rl2[0], -rl2[1], -rl2[2]);
    expected->Translate(rr2.data());
    // The plate's angle is 10, of which the loudspeaker after it takes half: -5.
    expected->RotateZ(-5.0);
    // Unlike the other links, the z of the pivot is added and not subtracted, so the sign here
    // must not be brought into line with them.
    expected->Translate(-q[0], -q[1], q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, inserted()->ElementPlacements().at(2).transform));
}

void TestArrayKinds::nPointSourceTopFrame()
{
    // Without a frame the first loudspeaker maps the origin onto itself and has a centre line.
    QVERIFY(insert(NPointSource, { "Box", "Box" }, { 0, 0 }));
    QVERIFY(inserted());
    const ZynPoint3 origin {};
    TARVEK_VERIFY_NEAR(
        Near(Place(inserted()->ElementPlacements().at(0).transform, origin).data(), origin.data()));
    QVERIFY(inserted()->ElementPlacements().at(0).elementCentreLine);

    QVERIFY(insert(NPointSource, { "Top Frame", "Box" }, { 0, 0 }));
    QVERIFY(inserted());
    // In metres: the top frame stands 14.2 mm below the array origin. As a frame it has no centre
    // line, and its hand-on point is "CRP-RL1".
    const ZynPoint3 lowered { 0, 0, -0.0142 };
    TARVEK_VERIFY_NEAR(
        Near(Place(inserted()->ElementPlacements().at(0).transform, origin).data(), lowered.data()));
    QVERIFY(!inserted()->ElementPlacements().at(0).elementCentreLine);
    TARVEK_VERIFY_NEAR(Same(Point5(*inserted()->GetArrayElements(), 0), m_points.value("CRP-RL1")));
}

void TestArrayKinds::referenceOutsideTheList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QStringList>("models");
    const QStringList plated { "Box", "GROL50-K7", "Box" };
    // Three entries have the indexes 0 to 2, so 3 is the first value past the end.
    QTest::newRow("point source, n") << int(PointSource) << 3 << plated;
    QTest::newRow("point source, -2") << int(PointSource) << -2 << plated;
    QTest::newRow("N-point source, n") << int(NPointSource) << 3 << plated;
    // The index 2 would fit a list of three entries, but the reference of an N-point source counts
    // loudspeakers without the plates, and this list has just 0 and 1.
    QTest::newRow("N-point source, reference entry past the end") << int(NPointSource) << 2 << plated;
    // Loudspeaker 1 exists in this list, the box at entry 3, yet it is refused as the reference
    // under a top frame.
    QTest::newRow("N-point source under a top frame, loudspeaker 1")
        << int(NPointSource) << 1 << QStringList { "Top Frame", "Box", "GROL50-K7", "Box" };
}

// Refused without an object and without a crash.
void TestArrayKinds::referenceOutsideTheList()
{
    QFETCH(int, kind);
    QFETCH(int, reference);
    QFETCH(QStringList, models);
    // Taken before the attempt, because a refused insertion must not leave a rigging point list
    // behind in the project.
    const int lists = project()->GetRiggingPointLists().size();
    QVERIFY(!insert(kind, models, QVector<double>(models.size(), 0.0).toList(), reference));
    QVERIFY(!inserted());
    QCOMPARE(project()->GetRiggingPointLists().size(), lists);
}

void TestArrayKinds::firstEntryOfMinusOne_data()
{
    QTest::addColumn<int>("kind");
    // The cast is needed: Qt Test checks the type of each value against its column, and an enum
    // value is not accepted for an int column.
    QTest::newRow("point source") << int(PointSource);
    QTest::newRow("N-point source") << int(NPointSource);
}

// -1, the reference index of a new anchor, builds exactly as 0.
void TestArrayKinds::firstEntryOfMinusOne()
{
    QFETCH(int, kind);
    const QStringList models { "Box", "GROL50-K7", "Box" };
    // Angles of both signs and a plate in the middle make a different build order or a lost angle
    // visible in the comparison.
    const QList<double> splay { 0, -6, 3 };
    QVERIFY(insert(kind, models, splay, -1));
    // Kept in a local, since the next insertion overwrites m_system. Both systems live in the same
    // project under different names.
    ZynSystemObject* minusOne = inserted();
    QVERIFY(minusOne);
    QVERIFY(insert(kind, models, splay, 0));
    ZynSystemObject* zero = inserted();
    QVERIFY(zero);
    const ZynArrayElementList& a = *minusOne->GetArrayElements();
    const ZynArrayElementList& b = *zero->GetArrayElements();
    // The -1 is not carried into the built list; its reference index reads 0.
    QCOMPARE(a.GetReferenceIndex(), 0);
    QCOMPARE(a.GetElementCount(), b.GetElementCount());
    for (int i = 0; i < a.GetElementCount(); ++i) {
        QCOMPARE(a.GetElementName(i), b.GetElementName(i));
        // Compared without a tolerance, as both systems are built from the same numbers at the
        // same position.
        QCOMPARE(Point5(a, i), Point5(b, i));
    }
    QCOMPARE(minusOne->ElementPlacements().size(), zero->ElementPlacements().size());
    for (int i = 0; i < zero->ElementPlacements().size(); ++i) {
        QCOMPARE(
            minusOne->ElementPlacements().at(i).elementIndex, zero->ElementPlacements().at(i).elementIndex);
        TARVEK_VERIFY_NEAR(SameMatrix(
            minusOne->ElementPlacements().at(i).transform, zero->ElementPlacements().at(i).transform));
    }
}

void TestArrayKinds::unriggedBaseKeepsItsElement_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("ground-stacked") << int(GroundStacked);
    QTest::newRow("gradient") << int(Gradient);
    QTest::newRow("point source") << int(PointSource);
    QTest::newRow("N-point source") << int(NPointSource);
}

// A base with physical data but no rigging constraints keeps its element,
// so that element k and placement k are the same loudspeaker.
void TestArrayKinds::unriggedBaseKeepsItsElement()
{
    QFETCH(int, kind);
    // No plate is among the entries, so nothing is counted twice: three entries must give three
    // elements and three placements, and a dropped base would shift every index by one.
    QVERIFY(insert(kind, { "Unrigged", "Box", "Box" }, { 0, 2, 2 }));
    QVERIFY(inserted());
    const ZynArrayElementList& list = *inserted()->GetArrayElements();
    QCOMPARE(list.GetElementCount(), 3);
    QCOMPARE(inserted()->ElementPlacements().size(), 3);
    QCOMPARE(list.GetElementName(0), QString("Unrigged"));
    QCOMPARE(list.GetElementName(1), QString("Box"));
    ZynArrayElement e0;
    QVERIFY(list.GetElement(0, e0));
    QCOMPARE(e0.GetAngle(), 0.0);
    // No position on the list: only individual loudspeakers place an unrigged base.
    QCOMPARE(list.GetPosition()[0], 0.0);
}

void TestArrayKinds::rebuildKeepsTheInsertedChain_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splay");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("anchorPoint");
    QTest::newRow("ground stack") << int(
        GroundStacked) << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN", "Box", "Plate Box" }
                                  << QList<double> { 0, 8, 3, 7 } << 0 << 0;
    QTest::newRow("point source, reference inside")
        << int(PointSource) << QStringList { "Box", "Box", "Box", "Box" } << QList<double> { -4, 3, 0, 5 }
        << 2 << 0;
    // The reference entry has a negative angle here, and the anchor point differs from 0, the
    // value used in the other rows. The cast turns the anchor constant into the int of the column.
    QTest::newRow("point source between elements")
        << int(PointSource) << QStringList { "Box", "Box", "Box" } << QList<double> { 2, -3, 4 } << 1
        << int(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT);
    QTest::newRow("N-point source with plates")
        << int(NPointSource) << QStringList { "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" }
        << QList<double> { 0, 10, 0, -6, 0 } << 0 << 0;
    QTest::newRow("N-point source under a top frame")
        << int(NPointSource) << QStringList { "Top Frame", "Box", "GROL50-K7", "Box" }
        << QList<double> { 0, 2, 8, 0 } << 0 << 0;
}

// Rebuilding the model from unchanged splay angles gives back the element
// list and the placements of the insertion.
void TestArrayKinds::rebuildKeepsTheInsertedChain()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(int, reference);
    QFETCH(int, anchorPoint);
    QVERIFY(insert(kind, models, splay, reference, anchorPoint));
    QVERIFY(inserted());
    // Holds copies of all values, so it still describes the insertion after the system has been
    // rebuilt in place.
    const ArraySnapshot before = snapshot(inserted());
    inserted()->RebuildArrayModel();
    QVERIFY2(difference(before, snapshot(inserted())).isEmpty(),
        qPrintable(difference(before, snapshot(inserted()))));
    // Goes through the records' angles, which nobody has changed. The result is compared with the
    // insertion again and not with the first rebuild, so small shifts cannot add up unnoticed.
    inserted()->ApplyElementSplayAngles();
    const ArraySnapshot after = snapshot(inserted());
    QVERIFY2(difference(before, after).isEmpty(), qPrintable(difference(before, after)));
}

void TestArrayKinds::splayAnglesReachTheirElements_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splay");
    QTest::addColumn<QList<double>>("changed");
    QTest::addColumn<int>("reference");
    // The angles beside the reference change in size, and the first one also in sign. From 2 to -5
    // the pivot moves from the rear corners to the front ones, so the link has to be worked out
    // anew and not just the rotation.
    QTest::newRow("point source, reference inside")
        << int(PointSource) << QStringList { "Box", "Box", "Box" } << QList<double> { 2, 0, 3 }
        << QList<double> { -5, 0, 6 } << 1;
    // Only the plates get new angles, 10 to 4 and -6 to 12, since they carry the angles of this
    // array.
    QTest::newRow("N-point source") << int(NPointSource)
                                    << QStringList { "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" }
                                    << QList<double> { 0, 10, 0, -6, 0 } << QList<double> { 0, 4, 0, 12, 0 }
                                    << 0;
}

// New splay angles in the record reach the elements they belong to: the
// system looks as one inserted with those angles.
void TestArrayKinds::splayAnglesReachTheirElements()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(QList<double>, changed);
    QFETCH(int, reference);
    // The expected state comes from a system inserted with the new angles; the second system
    // starts from the old ones and is then edited.
    QVERIFY(insert(kind, models, changed, reference));
    const ArraySnapshot expected = snapshot(inserted());
    QVERIFY(insert(kind, models, splay, reference));
    ZynSystemObject* system = inserted();
    std::vector<ZynLoudSpeakerElement>& records = system->GetLoudSpeakerArray()->GetElements();
    // Writes the records by the same sign rule as insert(). For the point source with reference 1,
    // { -5, 0, 6 } is stored as -5, 0 and -6. If the two rules drift apart, the edited system no
    // longer matches the inserted one.
    for (int i = 0; i < models.size(); ++i)
        records[size_t(i)].SetSplayAngle(
            i >= reference || kind == NPointSource ? -changed.at(i) : changed.at(i));
    system->ApplyElementSplayAngles();
    // Applying the angles must also mark the model as changed.
    QVERIFY(system->IsModelDirty());
    const ArraySnapshot after = snapshot(system);
    QVERIFY2(difference(expected, after).isEmpty(), qPrintable(difference(expected, after)));
}

void TestArrayKinds::rebuildLeavesEveryElementInPlace_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splay");
    QTest::addColumn<int>("reference");
    QTest::newRow("ground stack") << int(GroundStacked)
                                  << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN", "Box", "Box" }
                                  << QList<double> { 0, 8, 3, 7 } << 0;
    QTest::newRow("point source, reference inside")
        << int(PointSource) << QStringList { "Box", "Box", "Box", "Box" } << QList<double> { -4, 3, 0, 5 }
        << 2;
    QTest::newRow("N-point source with plates")
        << int(NPointSource) << QStringList { "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" }
        << QList<double> { 0, 10, 0, -6, 0 } << 0;
    // Loudspeaker 1 is entry 2, the "420-SUBRA", because plates are not counted. It differs from
    // its neighbours, so an anchor on another entry changes the placements.
    QTest::newRow("N-point source, reference inside")
        << int(NPointSource) << QStringList { "Box", "GROL50-K7", "420-SUBRA", "GROL50-K7", "Box" }
        << QList<double> { 0, 10, 0, -6, 0 } << 1;
    QTest::newRow("N-point source under a top frame")
        << int(NPointSource) << QStringList { "Top Frame", "Box", "GROL50-K7", "Box" }
        << QList<double> { 0, 2, 8, 0 } << 0;
}

// The inserted system and its rebuild from unchanged data sit in the same
// place in the world, element by element; so does a second anchor placement.
void TestArrayKinds::rebuildLeavesEveryElementInPlace()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(int, reference);
    QVERIFY(insert(kind, models, splay, reference));
    ZynSystemObject* system = inserted();
    QVERIFY(system);
    const QMap<int, WorldPlacement> before = WorldPlacements(*system);
    // Every entry, plates included, has exactly one world placement.
    QCOMPARE(before.size(), models.size());
    // Placing the system on its anchor a second time must change nothing. This holds only if the
    // transform is set from the anchor and not added to the one already there.
    system->ApplyAnchorOrientation();
    QCOMPARE(Moved(before, WorldPlacements(*system)), QList<int>());
    system->BuildArrayModel();
    // Compared with the state before both calls, so a shift from either of them would show.
    QCOMPARE(Moved(before, WorldPlacements(*system)), QList<int>());
    // The reference point sits on the anchor position (1, 2, 3).
    double reference3[3];
    system->GetReferencePosition(reference3);
    // The reference position is in the system's own coordinates and has to be carried through its
    // transform to reach the world, where it must meet the anchor within 1e-9.
    const ZynPoint3 anchor = Place(system->GetTransform(), { reference3[0], reference3[1], reference3[2] });
    QVERIFY2(Near(anchor.data(), ZynPoint3 { 1, 2, 3 }.data(), 3, 1e-9),
        qPrintable(QStringLiteral("%1 %2 %3").arg(anchor[0]).arg(anchor[1]).arg(anchor[2])));
}

void TestArrayKinds::splayEditMovesOnlyItsElements_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splay");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("edited");
    QTest::addColumn<QList<int>>("moved");
    // The last entry has nothing resting on it, so it moves alone.
    QTest::newRow("ground stack, top element")
        << int(GroundStacked) << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN", "Box", "Box" }
        << QList<double> { 0, 8, 3, 7 } << 0 << 3 << QList<int> { 3 };
    QTest::newRow("point source, after the reference")
        << int(PointSource) << QStringList { "Box", "Box", "Box" } << QList<double> { 2, 0, 3 } << 1 << 2
        << QList<int> { 2 };
    // Entry 0 hangs outward from reference 1 on the backward side, so the reference and entry 2
    // stay where they are.
    QTest::newRow("point source, before the reference")
        << int(PointSource) << QStringList { "Box", "Box", "Box" } << QList<double> { 2, 0, 3 } << 1 << 0
        << QList<int> { 0 };
    // The edited entry 3 is a plate. The box after it hangs from the plate and moves along, while
    // the entries before it stay.
    QTest::newRow("N-point source, second plate")
        << int(NPointSource) << QStringList { "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" }
        << QList<double> { 0, 10, 0, -6, 0 } << 0 << 3 << QList<int> { 3, 4 };
}

// A new splay angle in the record moves the elements it turns and leaves
// every other one where it was.
void TestArrayKinds::splayEditMovesOnlyItsElements()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(int, reference);
    QFETCH(int, edited);
    QFETCH(QList<int>, moved);
    QVERIFY(insert(kind, models, splay, reference));
    ZynSystemObject* system = inserted();
    const QMap<int, WorldPlacement> before = WorldPlacements(*system);
    ZynLoudSpeakerElement& record = system->GetLoudSpeakerArray()->GetElements()[size_t(edited)];
    // The 2 is added to the stored value, whose sign depends on the entry. For the ground stack,
    // -7 becomes -5, a splay of 5 instead of 7; for the point source entry before the reference, 2
    // becomes 4.
    record.SetSplayAngle(record.GetSplayAngle() + 2.0);
    system->ApplyElementSplayAngles();
    // Checks both directions at once: an entry that should have moved but did not fails the test
    // just as one that moved without need.
    QCOMPARE(Moved(before, WorldPlacements(*system)), moved);
}

// The plates carry an N-point array's angles: deleting it and undoing the
// delete gives back every element where it was, and so does the next rebuild.
void TestArrayKinds::undoOfDeletedNPointSourceKeepsItsShape()
{
    // The history must have room before the deletion, or there would be no step for Undo to take
    // back.
    ZynUISettings::GetInstance()->setHistorySize(100);
    QVERIFY(insert(NPointSource, { "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" }, { 0, 10, 0, -6, 0 }));
    // The id and the placements are taken while the object exists. After the deletion m_system
    // must not be used any more, and the id is the one way back to the system.
    const QString id = inserted()->GetGUID();
    const QMap<int, WorldPlacement> before = WorldPlacements(*inserted());
    bool touched = false;
    project()->DeleteObjects({ id }, touched, 1);
    QVERIFY(!project()->GetObject(id));
    QVERIFY(project()->Undo());
    // Undo brings the system back under its old id, but it may be a new object, so it is looked up
    // again and its type checked.
    auto* back = dynamic_cast<ZynSystemObject*>(project()->GetObject(id));
    QVERIFY(back);
    // The number of placements is compared on its own, so that a system returning with missing
    // entries fails here.
    QCOMPARE(WorldPlacements(*back).size(), before.size());
    QCOMPARE(Moved(before, WorldPlacements(*back)), QList<int>());
    // A rebuild works from the restored data, not from the restored placements. It shows that the
    // plates' angles came back too, where the check above sees only the shape.
    back->BuildArrayModel();
    QCOMPARE(Moved(before, WorldPlacements(*back)), QList<int>());
}

QTEST_MAIN(TestArrayKinds)
#include "tst_arraykinds.moc"
