// Automatic splay of a flown array: the placement it aims in, the split of
// the aiming factor, the far end of a surface, the rear-anchored second
// pass, the bounded recalculation and arrays shorter than their targets.
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QFile>
#include <QtTest>

#include <vtkTransform.h>

#include <functional>

namespace {

// Both product names stand in both sections: the registry row ties a name to its class, the family
// row gives that class its properties. The arrays in these tests use just "Frame" and "Box" as
// model names, so initTestCase loads this table before the first array is splayed.
const QString kRigTable = QString::fromUtf8(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Frame" | `AutoFrameRigConstraints` |
| "Box" | `AutoBoxRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `AutoFrameRigConstraints` | "Frame" | F | yes | — | — | 0 / 0 / 0 |
| `AutoBoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
)");

// Searched for in the log as a substring, so it has to match the logged text character for
// character. noRecalculationWithCentreLinesHidden checks that it is absent, which a mistyped text
// would also satisfy; the count in recalculationIsBounded is what proves the wording.
const QString kRecalculating
    = "Recalculating auto splay angles as few center lines are hitting multiple listening surfaces";

struct AimCall
{
    // The end is one past the last element of the run: first 1 with count 3 gives end 4.
    int first, end, count;
    double fraction;
    double farPoint[3];
};

// A flown array whose elements hang straight down, 1 m apart; the aiming
// of runs and the regrouping can be replaced.
class SplayArray : public ZynSystemObject
{
public:
    // The list and the placements grow together, so index i means the same element in both. The
    // placements are default ones; centreLineHitsNamedAsTargets sets the flags it needs itself.
    explicit SplayArray(const QStringList& models)
    {
        SetName("Main");
        auto list = std::make_unique<ZynArrayElementList>();
        for (const QString& model : models) {
            ZynArrayElement element;
            element.SetName(model);
            list->AddElement(element);
            ElementPlacements().append(ZynElementPlacement());
        }
        SetArrayElements(std::move(list));
    }
    // Puts element i at (0, 0, -i), so aiming has positions without a built model: element 3 sits
    // at z -3. The result tells whether the index exists; the point is written in either case.
    bool GetElementMidPoint(int index, double point[3]) override
    {
        point[0] = point[1] = 0.0;
        point[2] = -index;
        return index >= 0 && index < GetArrayElements()->GetElementCount();
    }
    double Angle(int index) const
    {
        ZynArrayElement element;
        GetArrayElements()->GetElement(index, element);
        return element.GetAngle();
    }

    // While this is empty the base class does the aiming. When set, it gets the zero-based number
    // of the call and the live element list, and the angles it writes there are the result of that
    // pass.
    std::function<void(int pass, ZynArrayElementList*)> aimFake;
    // Makes RegroupTargets ask for another split each time, so that the recalculation has no
    // natural end and has to stop at its limit.
    bool alwaysMultipleHits = false;
    int regroupCalls = 0;
    QList<QStringList> regroupHits;
    QList<AimCall> aimCalls;

protected:
    void AimRunAtFarPoint(int first, int end, vtkMatrix4x4* base, const double farPoint[3],
        const QString& modelName, const LSIntersectionData& target, int count, double fraction,
        double& angle) override
    {
        // Recorded before the fake runs, so that size() - 1 is the number of the current call: 0
        // for the first pass, 1 for the second. The far point is copied by value because the
        // pointer belongs to the caller.
        aimCalls.append({ first, end, count, fraction, { farPoint[0], farPoint[1], farPoint[2] } });
        if (aimFake)
            aimFake(aimCalls.size() - 1, GetArrayElements());
        else
            ZynSystemObject::AimRunAtFarPoint(
                first, end, base, farPoint, modelName, target, count, fraction, angle);
    }
    bool RegroupTargets(QStringList hitNames, QVector<LSIntersectionData> targets,
        QVector<LSIntersectionData>& corrected) override
    {
        ++regroupCalls;
        regroupHits.append(hitNames);
        if (!alwaysMultipleHits)
            return ZynSystemObject::RegroupTargets(hitNames, targets, corrected);
        // The result starts as a copy of the targets. There has to be at least one, because
        // first() is changed next.
        corrected = targets;
        corrected.first().startV += 1.0; // a different split every time
        return true;
    }
};

// A surface segment in front of the array, below it.
LSIntersectionData target(int elements, double factor, double startX = 10.0, double endX = 4.0)
{
    LSIntersectionData data;
    data.startX = startX;
    // Both ends lie at z -8, so the segment is level, and with the default x values the start (10)
    // is further out than the end (4).
    data.startZ = -8.0;
    data.endX = endX;
    data.endZ = -8.0;
    data.assignedElements = elements;
    data.smallestSplayLimit = 0.5;
    data.largestSplayLimit = 10.0;
    data.aimingFactor = factor;
    // Written as "<object> - <face>", the form in which the centre-line hits are named, so that a
    // hit on this surface can be matched to the target.
    data.surfaceName = "Floor - Face 1";
    return data;
}

} // namespace

// Needed before a vector of this type can be a column of targetsBeyondTheArray_data and be fetched
// again. It has to stand at global scope, ahead of that use.
Q_DECLARE_METATYPE(LSIntersectionData)

class TestSystemAutoSplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placementTurnsAboutXBeforeZ();
    void aimingFactorSplit_data();
    void aimingFactorSplit();
    void farPointIsTheOneFurtherOut_data();
    void farPointIsTheOneFurtherOut();
    void tiltTakenFromElementZero();
    void rearAnchoredTakesTheTiltFromTheSecondPass();
    void recalculationIsBounded();
    void centreLineHitsNamedAsTargets();
    void noRecalculationWithCentreLinesHidden();
    void targetsBeyondTheArray_data();
    void targetsBeyondTheArray();
    void nothingToSplay();

private:
    // Looked up on each call, because init() creates a new project for each test and cleanup()
    // closes it; a stored pointer would outlive its project.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    FakeMessageHandler* m_messages = nullptr;
};

void TestSystemAutoSplay::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    ZynRigConstraintsRegistry::ResetForTesting(kRigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Box"));
}

void TestSystemAutoSplay::init()
{
    // Created before the project and deleted after the projects are closed, so the handler exists
    // for the whole life of the project.
    m_messages = new FakeMessageHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
}

void TestSystemAutoSplay::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// Turned 90 degrees about x and about z at (1, 2, 3): x goes to y first.
void TestSystemAutoSplay::placementTurnsAboutXBeforeZ()
{
    const double position[3] = { 1, 2, 3 }, point[3] = { 1, 0, 0 };
    vtkNew<vtkTransform> placement;
    // The turn about x leaves (1, 0, 0) where it is, the turn about z takes it to (0, 1, 0), and
    // the position makes that (1, 3, 3). In the opposite order the point would end at (1, 2, 4),
    // so the check tells the two orders apart.
    ZynSystemObject::BuildSplayTransform(position, 90.0, 90.0, placement);
    double mapped[3];
    placement->TransformPoint(point, mapped);
    TARVEK_COMPARE_NEAR(mapped[0], 1.0, 1e-9);
    TARVEK_COMPARE_NEAR(mapped[1], 3.0, 1e-9);
    TARVEK_COMPARE_NEAR(mapped[2], 3.0, 1e-9);
}

void TestSystemAutoSplay::aimingFactorSplit_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("fraction");
    // The count is the factor rounded up and the fraction is its part after the point: 2.5 touches
    // three elements and 0.25 touches one. A whole factor such as 2 gives fraction 0 and no extra
    // element, and factor 0 gives no run at all.
    QTest::newRow("2.5") << 2.5 << 3 << 0.5;
    QTest::newRow("2") << 2.0 << 2 << 0.0;
    QTest::newRow("0.25") << 0.25 << 1 << 0.25;
    QTest::newRow("0") << 0.0 << 0 << 0.0;
}

// The run handed to the far-end aiming: elements v to v + count - 1.
void TestSystemAutoSplay::aimingFactorSplit()
{
    QFETCH(double, factor);
    QFETCH(int, count);
    QFETCH(double, fraction);
    // Five boxes leave room for the longest run, elements 1 to 3, so the length of the array does
    // not limit it here.
    SplayArray array({ "Frame", "Box", "Box", "Box", "Box", "Box" });
    QVERIFY(array.AutoSplay({ target(3, factor) }, "Frame"));
    if (count == 0) {
        QVERIFY(array.aimCalls.isEmpty());
        return;
    }
    QCOMPARE(array.aimCalls.size(), 1);
    const AimCall& call = array.aimCalls.first();
    // Element 0 is the frame, so the first target begins at element 1.
    QCOMPARE(call.first, 1);
    QCOMPARE(call.end, 1 + count);
    QCOMPARE(call.count, count);
    // QCOMPARE on doubles allows a relative error, which is nothing beside 0.0, so the
    // whole-number factor has to leave exactly 0.
    QCOMPARE(call.fraction, fraction);
}

void TestSystemAutoSplay::farPointIsTheOneFurtherOut_data()
{
    QTest::addColumn<double>("startX");
    QTest::addColumn<double>("endX");
    QTest::addColumn<double>("farX");
    QTest::newRow("start further out") << 10.0 << 4.0 << 10.0;
    QTest::newRow("end further out") << 4.0 << 10.0 << 10.0;
    QTest::newRow("equal: the start") << 6.0 << 6.0 << 6.0;
}

void TestSystemAutoSplay::farPointIsTheOneFurtherOut()
{
    QFETCH(double, startX);
    QFETCH(double, endX);
    QFETCH(double, farX);
    SplayArray array({ "Frame", "Box", "Box" });
    LSIntersectionData surface = target(2, 1.0, startX, endX);
    // target() puts both ends at z -8. Moving the end to -2 lets z show which end was taken even
    // when the two x values are equal.
    surface.endZ = -2.0;
    QVERIFY(array.AutoSplay({ surface }, "Frame"));
    QCOMPARE(array.aimCalls.first().farPoint[0], farX);
    // With equal x the start (z -8) is the far point, not the end (z -2).
    QCOMPARE(array.aimCalls.first().farPoint[2], startX >= endX ? -8.0 : -2.0);
}

void TestSystemAutoSplay::tiltTakenFromElementZero()
{
    SplayArray array({ "Frame", "Box", "Box" });
    array.aimFake = [](int, ZynArrayElementList* list) {
        list->SetElementAngle(0, -4.0);
        list->SetElementAngle(1, -2.0);
    };
    QVERIFY(array.AutoSplay({ target(2, 2.0) }, "Frame"));
    // The angle left on element 0 becomes the tilt of the whole object with its sign reversed, -4
    // to 4, and the element is set back to 0. Without the reset the tilt would be counted twice.
    // Element 1 keeps its -2.
    QCOMPARE(array.Angle(0), 0.0);
    QCOMPARE(array.Angle(1), -2.0);
    QCOMPARE(array.GetProperties()->rotY, 4.0f);
    QVERIFY(array.IsModelDirty());
}

// The second pass on the list moved to the rear anchor gives the tilt; the
// angles of the other elements stay those of the first pass.
void TestSystemAutoSplay::rearAnchoredTakesTheTiltFromTheSecondPass()
{
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Main", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    // Set while the anchor is still held here; it is moved into the record below. The rear anchor
    // point is what leads AutoSplay to aim a second time.
    anchor->SetAnchorPoint(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER);
    std::vector<ZynLoudSpeakerElement> elements;
    auto* record = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    project()->InsertFlownArray(record);
    SplayArray array({ "Frame", "Box", "Box", "Box" });
    array.SetLoudSpeakerArray(record);
    array.aimFake = [](int pass, ZynArrayElementList* list) {
        // Each pass writes different angles, so the results show their source: tilt 7 can only
        // come from the second pass, and -3 on element 2 only from the first.
        list->SetElementAngle(0, pass == 0 ? -1.0 : -7.0);
        list->SetElementAngle(2, pass == 0 ? -3.0 : -9.0);
    };
    QVERIFY(array.AutoSplay({ target(2, 2.0) }, "Frame"));
    QCOMPARE(array.aimCalls.size(), 2);
    QCOMPARE(array.GetProperties()->rotY, 7.0f);
    QCOMPARE(array.Angle(0), 0.0);
    QCOMPARE(array.Angle(2), -3.0);
    // The name leaves the project's map while the record still exists. Otherwise the map would
    // hold a pointer to a freed record once the array goes out of scope, before cleanup() closes
    // the project.
    project()->RemoveSystemName("Main", ZynSystemObject::Flown, false); // the object frees the record
}

void TestSystemAutoSplay::recalculationIsBounded()
{
    project()->GetSettings()->centreLinesVisible = true;
    SplayArray array({ "Frame", "Box", "Box" });
    array.alwaysMultipleHits = true;
    bool done = false;
    const QString log = LogTextOf([&] { done = array.AutoSplay({ target(2, 1.0) }, "Frame"); });
    // Reaching the limit is not a failure: the last split stands and AutoSplay still reports
    // success.
    QVERIFY(done);
    QCOMPARE(log.count(kRecalculating), ZynSystemObject::MaxSplayRecalculations);
    QCOMPARE(log.count("Auto splay stopped after 5 recalculations"), 1);
    // The first aiming comes on top of the recalculations, so a limit of 5 means 6 calls.
    QCOMPARE(array.aimCalls.size(), ZynSystemObject::MaxSplayRecalculations + 1);
}

// The regrouping receives the surfaces the centre lines hit named as the
// targets are, "<object> - <face>" (face names alone repeat across
// objects); with the system's name in front it could never match a target.
void TestSystemAutoSplay::centreLineHitsNamedAsTargets()
{
    project()->GetSettings()->centreLinesVisible = true;
    SplayArray array({ "Frame", "Box", "Box" });
    QList<ZynElementPlacement>& placements = array.ElementPlacements();
    for (int i = 0; i < placements.size(); ++i) {
        // The frame carries an anchor centre line but no element centre line, so its entry in the
        // expected hit names is empty. The empty entry keeps the names aligned with the element
        // indices.
        placements[i].anchorCentreLine = true;
        placements[i].isFrame = i == 0;
        placements[i].elementCentreLine = i > 0;
    }
    project()->SetSurfaceIntersectionFinder(
        [](const double*, const double*, double& distance, QString& face, QString& object) {
            // The finder reports the same hit for whatever line it is given and returns face and
            // object apart, so joining them into one name is left to the code under test.
            distance = 5.0;
            face = QStringLiteral("Face 1");
            object = QStringLiteral("Floor");
            return true;
        });
    QVERIFY(array.AutoSplay({ target(2, 1.0) }, "Frame"));
    project()->SetSurfaceIntersectionFinder({});
    // value(0) yields an empty list if no regrouping took place, which fails as a plain mismatch.
    // Both boxes hit the single target, so the base class asks for no second round.
    QCOMPARE(array.regroupHits.value(0), (QStringList { QString(), "Floor - Face 1", "Floor - Face 1" }));
    QCOMPARE(array.regroupCalls, 1);
}

void TestSystemAutoSplay::noRecalculationWithCentreLinesHidden()
{
    project()->GetSettings()->centreLinesVisible = false;
    SplayArray array({ "Frame", "Box", "Box" });
    // The regrouping would ask for a new split if it were called, so zero calls show that hidden
    // centre lines skip that step altogether.
    array.alwaysMultipleHits = true;
    const QString log = LogTextOf([&] { QVERIFY(array.AutoSplay({ target(2, 1.0) }, "Frame")); });
    QCOMPARE(array.regroupCalls, 0);
    QVERIFY(!log.contains(kRecalculating));
}

void TestSystemAutoSplay::targetsBeyondTheArray_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QVector<LSIntersectionData>>("targets");
    QTest::newRow("ends in a frame") << QStringList { "Frame", "Box", "Box", "Frame" }
                                     << QVector<LSIntersectionData> { target(3, 0.0) };
    // The first target takes both boxes, so nothing is left for the four elements the second one
    // asks for.
    QTest::newRow("more elements than there are") << QStringList { "Frame", "Box",
        "Box" } << QVector<LSIntersectionData> { target(2, 1.0), target(4, 3.0) };
    QTest::newRow("aiming factor past the end")
        << QStringList { "Frame", "Box", "Box" } << QVector<LSIntersectionData> { target(2, 5.0) };
}

void TestSystemAutoSplay::targetsBeyondTheArray()
{
    QFETCH(QStringList, models);
    QFETCH(QVector<LSIntersectionData>, targets);
    SplayArray array(models);
    QVERIFY(array.AutoSplay(targets, "Frame"));
    QCOMPARE(array.GetArrayElements()->GetElementCount(), models.size());
    // The bound is strict although end is one past the run: in an array of three elements end is
    // at most 2, so the index end itself still names an element.
    for (const AimCall& call : array.aimCalls)
        QVERIFY(call.end < models.size());
}

void TestSystemAutoSplay::nothingToSplay()
{
    SplayArray array({ "Frame", "Box" });
    bool done = true;
    QString log = LogTextOf([&] { done = array.AutoSplay({}, "Frame"); });
    QVERIFY(!done);
    QVERIFY(log.contains("Unable to autosplay"));
    SplayArray empty({});
    QVERIFY(!empty.AutoSplay({ target(1, 1.0) }, "Frame"));
    // A target without elements is skipped, the others are aimed.
    log = LogTextOf([&] { done = array.AutoSplay({ target(0, 1.0), target(1, 1.0) }, "Frame"); });
    QVERIFY(done);
    QVERIFY(log.contains("Unable to autosplay as there is no data to autosplay"));
    // The same array was used for the call without targets, so a single recorded run also shows
    // that the earlier call aimed nothing.
    QCOMPARE(array.aimCalls.size(), 1);
}

// The generated meta-object code is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(TestSystemAutoSplay)
#include "tst_systemautosplay.moc"
