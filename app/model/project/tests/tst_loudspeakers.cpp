// Loudspeaker insertion over generated test products: one-element systems,
// a flown array under a frame, the link-point rules, refusals and the source
// positions handed to the prediction.
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynFlownLinkRules.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/sources/ZynLoudspeakerSources.h"

#include <QtTest>

#include <vtkMatrix4x4.h>

namespace {
ZynArrayElement element(const ZynArrayElementList& list, int index)
{
    ZynArrayElement result;
    list.GetElement(index, result);
    return result;
}

// Point 5 is where the next element hangs, in the coordinates of the element that carries it. It
// is converted here so that it can be compared with the fixture's named points.
ZynPoint3 point5(const ZynArrayElementList& list, int index)
{
    const ZynElementPoint p = element(list, index).GetPoint5();
    return { p[0], p[1], p[2] };
}
} // namespace

class TestLoudSpeakers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneElementSystem_data();
    void oneElementSystem();
    void flownArrayUnderFrame();
    void longArrayPlacementsStayFolded();
    void linkRules_data();
    void linkRules();
    void rearwardFrameHandOn_data();
    void rearwardFrameHandOn();
    void frameWithoutPhysicalDataInserts();
    void refusals();
    void sourcePositions();
    void singleElementKinds_data();
    void singleElementKinds();
    void rearwardFrameMeshTurn();
    void rearAnchorOffset();

private:
    // Asked for on each use, as init makes a new project for every test and a kept pointer would
    // go stale.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // `column` enters the record in the column map; `limitsExempt` is argument 14.
    bool insert(const QStringList& models, const QList<double>& splay, int systemKind = 0,
        int anchorPoint = 0, bool column = false, bool limitsExempt = false);
    // The scene object of the last inserted system (it owns the array record).
    ZynSystemObject* inserted() const { return m_array ? m_array->GetSystemObject() : nullptr; }
    int objectCount() const { return int(project()->GetLayerManager()->GetInsertedObjects().size()); }
    // The array of the last successful insertion. Its scene object owns it, so this is a borrowed
    // pointer that is only valid while that object is in the project.
    ZynSystemLoudSpeakerArray* m_array = nullptr;
    QMap<QString, ZynPoint3> m_points;
};

namespace {

// Compares component by component with a tolerance of 1e-6, the limit itself included. n is 3 for
// points, 6 for bounds and 16 for matrices.
tarvek::test::NearResult near(const double* a, const double* b, int n = 3)
{
    return tarvek::test::nearEach(a, b, n, 1e-6, tarvek::test::NearBound::AtMost);
}

void apply(vtkTransform* t, const ZynPoint3& p, double out[3])
{
    t->TransformPoint(p.data(), out);
}

} // namespace

void TestLoudSpeakers::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    m_points = DistinctPoints();
    QList<FixtureProduct> products;
    // These products have the same size and the same named points, so any difference in how they
    // are linked comes from their names and the rig table, not from their geometry.
    for (const char* name : { "Generic Frame", "Transition Frame", "Box", "Rear Box", "420-SUBRA rear facing",
             "Plate Box", "Single", "VESK 32" })
        products.append({ QString::fromLatin1(name), 1000.0, m_points, true, true, QString() });
    // The one product without points, for the test of a frame that has no physical data.
    products.append({ "Bare Frame", 300.0, {}, true, false, QString() });
    products.append({ "HARL-PELTO rearward", 500.0, m_points, true, true, "harl-pelto" });
    WriteFixtureProducts(products);
    // The generated table has to be in place before Initialize, so that the registry is filled
    // from it.
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    // Checks the fixture itself, so that a table that failed to load shows up here and not as a
    // wrong position in some later test.
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Plate Box"));
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Box"));
}

void TestLoudSpeakers::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // Wide enough for all positions used below, so that a refusal is not caused by the axis
    // limits.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_array = nullptr;
}

void TestLoudSpeakers::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Builds an array record of the wanted class, registers it with the project under the name "Fly"
// and then asks the project to place it. AddLoudSpeaker gets the name and not the record, so the
// registration must come first. Returns the project's answer and leaves the record in m_array if a
// scene object was made for it.
bool TestLoudSpeakers::insert(const QStringList& models, const QList<double>& splay, int systemKind,
    int anchorPoint, bool column, bool limitsExempt)
{
    const double position[3] = { 1, 2, 3 }, rotation[3] = { 0, 0, 30 };
    QList<bool> flags;
    for (int i = 0; i < models.size(); ++i)
        flags << true;
    bool addToLayer = true;
    std::vector<ZynLoudSpeakerElement> elements;
    // QList::value gives 0.0 for an index past the end, so a splay list that is too short means
    // straight elements.
    for (int i = 0; i < models.size(); ++i)
        elements.push_back({ models.at(i), splay.value(i), false, "P", "1" });
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>("Fly", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    // Tested before the kind, so a column inserted with kind 4 still goes into the column map.
    if (column) {
        array = std::make_unique<ZynVeskLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
        // The project gets a plain pointer while the unique_ptr still owns the record; who owns it
        // in the end is settled after AddLoudSpeaker.
        project()->InsertVeskArray(array.get());
    } else if (systemKind == 4) {
        array = std::make_unique<ZynIndividualLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
        project()->InsertIndividualArray(array.get());
    } else {
        array = std::make_unique<ZynFlownLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
        project()->InsertFlownArray(array.get());
    }
    const bool ok = project()->AddLoudSpeaker(position, rotation, models, splay, "Layer", true, "Fly", false,
        flags, 0, 0, 0, {}, limitsExempt, anchorPoint, systemKind, false, addToLayer, false, false);
    // A scene object, once made, owns the record, so the unique_ptr must let go or it would be
    // deleted twice.
    if (array->GetSystemObject()) {
        m_array = array.release();
    } else {
        // Without a scene object the record dies at the end of this function, so the project's
        // entry has to go first or it would point to freed memory.
        project()->RemoveSystemName("Fly", systemKind, column);
        m_array = nullptr;
    }
    return ok;
}

void TestLoudSpeakers::oneElementSystem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("placed");
    QTest::newRow("individual") << 4 << true;
    // A flown array without a frame is placed as well: its list's rotation
    // becomes the object's.
    QTest::newRow("flown") << 0 << true;
}

void TestLoudSpeakers::oneElementSystem()
{
    QFETCH(int, kind);
    QFETCH(bool, placed);
    QVERIFY(insert({ "Single" }, { 10.0 }, kind));
    ZynSystemObject* call = inserted();
    QVERIFY(call);
    QVERIFY(call);
    // The 1000 mm box turned by -10 degrees about y, in metres.
    vtkNew<vtkTransform> expected;
    expected->RotateY(-10.0);
    // VTK applies the last call first: points are scaled from millimetres to metres and then
    // turned. A splay of 10 becomes a turn of -10 about y.
    expected->Scale(0.001, 0.001, 0.001);
    double box[6];
    call->GetOutputData()->GetBounds(box);
    // Starts with every minimum above its maximum, so the first corner replaces all six values.
    double bounds[6] = { 1e9, -1e9, 1e9, -1e9, 1e9, -1e9 };
    // The bounds of a turned box are the extremes of its eight corners. The corner (-1000, y,
    // 100), for instance, lands at x = -0.985 - 0.017 = -1.002, further out than the -1 of the
    // straight box.
    for (double x : { -1000.0, 0.0 })
        for (double y : { -200.0, 200.0 })
            for (double z : { -100.0, 100.0 }) {
                const double p[3] = { x, y, z };
                double q[3];
                expected->TransformPoint(p, q);
                for (int k = 0; k < 3; ++k) {
                    bounds[2 * k] = std::min(bounds[2 * k], q[k]);
                    bounds[2 * k + 1] = std::max(bounds[2 * k + 1], q[k]);
                }
            }
    TARVEK_VERIFY_NEAR(near(box, bounds, 6));
    const double* position = call->GetArrayElements()->GetPosition();
    // 1 and 30 are the x position and z rotation that insert passes, so this tells whether they
    // reached the element list.
    QCOMPARE(position[0] == 1.0 && call->GetArrayElements()->GetRotation()[2] == 30.0, placed);
    QCOMPARE(call->GetArrayElements()->GetElementCount(), 1);
    QCOMPARE(call->ElementPlacements().size(), 1);
    // The rear point is still in the product's millimetres; the scale to metres is not part of it.
    QCOMPARE(call->ElementPlacements().at(0).rearPoint[0], -1000.0);
}

void TestLoudSpeakers::flownArrayUnderFrame()
{
    const int before = project()->GetRiggingPointLists().size();
    QVERIFY(insert({ "Generic Frame", "Box", "Box" }, { 0.0, -10.0, -10.5 }));
    ZynSystemObject* call = inserted();
    QVERIFY(call);
    QCOMPARE(call->GetObjectType(), ZYN_SYSTEM_OBJECT);
    QCOMPARE(call->GetName(), QString("Fly"));
    // The frame counts as an element, so it has index 0 in the list, in the placements and in the
    // splay angles.
    QCOMPARE(call->GetArrayElements()->GetElementCount(), 3);
    QCOMPARE(call->ElementPlacements().size(), 3);

    const ZynArrayElementList& list = *call->GetArrayElements();
    // A top frame hands on GRP-B-AP1; a transition frame within the array hands on GRP-B-AP2, see
    // linkRules.
    TARVEK_VERIFY_NEAR(near(point5(list, 0).data(), m_points["GRP-B-AP1"].data()));
    // Frame: list placed; element 1 pivots on the upper point at -10, element 2 on the lower at -10.5.
    QCOMPARE(list.GetPosition()[2], 3.0);
    // The first entry is a filler for the frame, which hangs from nothing; it keeps the indices
    // equal to those of the elements.
    const ZynPoint3 pivots[3] = { {}, m_points["LRP-FC-RP1"], m_points["LRP-FC-RP2"] };
    for (int i = 1; i < 3; ++i) {
        double hung[3], hangPoint[3];
        // The rule of every link: an element's pivot, moved by its own placement, must meet point
        // 5 of the element above, moved by that one's placement.
        apply(call->ElementPlacements().at(i).transform, pivots[i], hung);
        apply(call->ElementPlacements().at(i - 1).transform, point5(list, i - 1), hangPoint);
        QVERIFY2(near(hung, hangPoint), qPrintable(QString::number(i)));
    }
    TARVEK_VERIFY_NEAR(near(point5(list, 1).data(), m_points["LRP-FCB"].data()));
    QCOMPARE(element(list, 2).GetAngle(), -10.5);

    const ZynPoint3 rct = m_points["LRP-RCT"], rcb = m_points["LRP-RCB"];
    // The rear point of a box is halfway between LRP-RCT and LRP-RCB.
    const double rear[3] = { (rct[0] + rcb[0]) / 2, (rct[1] + rcb[1]) / 2, (rct[2] + rcb[2]) / 2 };
    TARVEK_VERIFY_NEAR(near(call->ElementPlacements().at(1).rearPoint, rear));
    QVERIFY(call->ElementPlacements().at(0).isFrame);
    QVERIFY(!call->ElementPlacements().at(1).isFrame);

    const QList<QList<QVector3D>> rigging = project()->GetRiggingPointLists();
    // An insertion adds a single list to the project, whatever the number of elements.
    QCOMPARE(rigging.size(), before + 1);
    QCOMPARE(rigging.last().size(), 3);
    const ZynPoint3 crdm = m_points["CRDM"];
    // The project keeps these points as floats, so the expected point is narrowed in the same way
    // before it is compared.
    for (const QVector3D& point : rigging.last())
        QVERIFY(qFuzzyCompare(point, QVector3D(float(crdm[0]), float(crdm[1]), float(crdm[2]))));

    double bounds[6];
    call->GetOutputData()->GetBounds(bounds);
    // Checks the unit: the boxes are 1000 mm deep, so bounds within 5 and a width above 0.5 are
    // only possible if the mesh was scaled to metres.
    for (double b : bounds)
        TARVEK_COMPARE_NEAR(b, 0, 5.0);
    QVERIFY(bounds[1] - bounds[0] > 0.5);
}

// Each placement holds one matrix, however long the array: copies of the
// growing chain once made a 5,000-element array take minutes to open.
void TestLoudSpeakers::longArrayPlacementsStayFolded()
{
    QStringList models { "Generic Frame" };
    QList<double> splay { 0.0 };
    for (int i = 1; i <= 400; ++i) {
        models << "Box";
        // Odd elements get -1.0 and even ones -0.5, so the chain bends unevenly and an element
        // placed with its neighbour's angle would show.
        splay << (i % 2 ? -1.0 : -0.5);
    }
    QVERIFY(insert(models, splay));
    ZynSystemObject* call = inserted();
    QVERIFY(call);
    const QList<ZynElementPlacement> placements = call->ElementPlacements();
    QCOMPARE(placements.size(), models.size());
    // A transform with a chain would report its length here; at most 1 means that it was folded
    // into a single matrix.
    for (const ZynElementPlacement& placement : placements)
        QVERIFY(placement.transform->GetNumberOfConcatenatedTransforms() <= 1);
    // The last element still hangs from the one above it.
    const ZynArrayElementList& list = *call->GetArrayElements();
    const int last = models.size() - 1;
    double hangPoint[3], upper[3], lower[3];
    apply(placements.at(last - 1).transform, point5(list, last - 1), hangPoint);
    apply(placements.at(last).transform, m_points["LRP-FC-RP1"], upper);
    apply(placements.at(last).transform, m_points["LRP-FC-RP2"], lower);
    // Either pivot will do: this test is about the chain staying joined after 400 links, and the
    // choice of the pivot is left to linkRules.
    QVERIFY(near(upper, hangPoint) || near(lower, hangPoint));
}

void TestLoudSpeakers::linkRules_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splay");
    // Per element from 1: pivot key, sign, 180-degree turn, expected point 5 key ("" = not checked).
    QTest::addColumn<QStringList>("pivots");
    QTest::addColumn<QList<int>>("signs");
    QTest::addColumn<QList<bool>>("turns");
    QTest::addColumn<QStringList>("nextPoints");

    // The last two boxes have the same splay of -5.5 but different pivots. Right below the
    // transition frame it is under the limit of -5 and selects LRP-FC-RP2; below another box it is
    // not enough and LRP-FC-RP1 stays.
    QTest::newRow("transition frame mid-array")
        << QStringList { "Generic Frame", "Box", "Transition Frame", "Box", "Box" }
        << QList<double> { 0, 0, 0, -5.5, -5.5 }
        << QStringList { "LRP-FC-RP1", "GRP-T-AP2", "LRP-FC-RP2", "LRP-FC-RP1" } << QList<int> { 1, 1, 1, 1 }
        << QList<bool> { false, false, false, false }
        << QStringList { "LRP-FCB", "GRP-B-AP2", "LRP-FCB", "LRP-FCB" };
    // The limit itself does not count: exactly -5 keeps LRP-FC-RP1, where -5.5 in the row above
    // moved to LRP-FC-RP2.
    QTest::newRow("-5 is not below -5 after a frame")
        << QStringList { "Generic Frame", "Box", "Transition Frame", "Box" } << QList<double> { 0, 0, 0, -5 }
        << QStringList { "LRP-FC-RP1", "GRP-T-AP2", "LRP-FC-RP1" } << QList<int> { 1, 1, 1 }
        << QList<bool> { false, false, false } << QStringList { "", "", "" };
    // The turn is relative to the element above. The rear-facing element turns by 180, and the box
    // after it turns by 180 again, which brings it back to the front. The box above the
    // rear-facing element hands on LRP-RCB instead of LRP-FCB.
    QTest::newRow("420-SUBRA rear facing")
        << QStringList { "Generic Frame", "Box", "420-SUBRA rear facing", "Rear Box" }
        << QList<double> { 0, -2, -4, -3 } << QStringList { "LRP-FC-RP1", "LRP-FC-RP1", "LRP-FC-RP1" }
        << QList<int> { 1, -1, 1 } << QList<bool> { false, true, true }
        << QStringList { "LRP-RCB", "LRP-FCB", "LRP-RCB" };
    // The facing changes at every link, the one below the frame included, so each link has a turn,
    // while the sign is -1 just for the rear-facing elements.
    QTest::newRow("alternating rear-facing flags")
        << QStringList { "Generic Frame", "420-SUBRA rear facing", "Box", "420-SUBRA rear facing" }
        << QList<double> { 0, -1, -1, -1 } << QStringList { "LRP-FC-RP1", "LRP-FC-RP1", "LRP-FC-RP1" }
        << QList<int> { -1, 1, -1 } << QList<bool> { true, true, true } << QStringList { "", "", "" };
    // What an element hands on depends on the one that follows: the box gives LRP-DDF-RP1 to the
    // plate box below it, the first plate box gives LRP-DDF-RP2 to the second, and the last, with
    // nothing below, gives LRP-FCB.
    QTest::newRow("dual front points of the next element")
        << QStringList { "Generic Frame", "Box", "Plate Box", "Plate Box" } << QList<double> { 0, 0, -6, -7 }
        << QStringList { "LRP-FC-RP1", "LRP-FCT", "LRP-FCT" } << QList<int> { 1, 1, 1 }
        << QList<bool> { false, false, false } << QStringList { "LRP-DDF-RP1", "LRP-DDF-RP2", "LRP-FCB" };
}

void TestLoudSpeakers::linkRules()
{
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(QStringList, pivots);
    QFETCH(QList<int>, signs);
    QFETCH(QList<bool>, turns);
    QFETCH(QStringList, nextPoints);
    QVERIFY(insert(models, splay));
    ZynSystemObject* call = inserted();
    QVERIFY(call);
    const ZynArrayElementList& list = *call->GetArrayElements();
    // Starts at 1 because the frame has no link above it; the expectation lists have no entry for
    // it, hence the i - 1.
    for (int i = 1; i < models.size(); ++i) {
        const ZynPoint3 pivot = m_points.value(pivots.at(i - 1));
        // placement i = placement i-1 · T(N) · [Rz 180] · RotY(-sign·s) · T(-Q)
        vtkNew<vtkTransform> expected;
        // A deep copy, since the steps below would otherwise change the placement that the next
        // pass compares with.
        expected->DeepCopy(call->ElementPlacements().at(i - 1).transform);
        const ZynPoint3 next = point5(list, i - 1);
        expected->Translate(next.data());
        if (turns.at(i - 1))
            expected->RotateZ(180);
        // A forward element with splay -2 turns by +2. The rear-facing one with -4 and sign -1
        // turns by -4, as its own axis was just reversed by the half turn.
        expected->RotateY(-signs.at(i - 1) * splay.at(i));
        // Added last and so applied first: it brings the pivot to the origin, and the turns above
        // then leave the pivot where it is.
        expected->Translate(-pivot[0], -pivot[1], -pivot[2]);
        double a[16], b[16];
        vtkMatrix4x4::DeepCopy(a, expected->GetMatrix());
        vtkMatrix4x4::DeepCopy(b, call->ElementPlacements().at(i).transform->GetMatrix());
        QVERIFY2(near(a, b, 16), qPrintable(QString("element %1").arg(i)));
        if (!nextPoints.at(i - 1).isEmpty())
            QVERIFY2(near(point5(list, i).data(), m_points.value(nextPoints.at(i - 1)).data()),
                qPrintable(QString("next point %1").arg(i)));
    }
}

void TestLoudSpeakers::rearwardFrameHandOn_data()
{
    QTest::addColumn<double>("s1");
    QTest::addColumn<bool>("first");
    // The choice is not a simple limit: both -5 and 0 select the first rear point, while -2, which
    // lies between them, selects the second.
    QTest::newRow("-5") << -5.0 << true;
    QTest::newRow("0") << 0.0 << true;
    QTest::newRow("-2") << -2.0 << false;
}

void TestLoudSpeakers::rearwardFrameHandOn()
{
    QFETCH(double, s1);
    QFETCH(bool, first);
    ZynSpeakerPhysicalData frame;
    // Two different made-up points, so that the result shows which one was chosen. The rule is
    // called directly, without a project or an array.
    frame.FirstRearPoint = { 1, 1, 1 };
    frame.SecondRearPoint = { 2, 2, 2 };
    const ZynPoint3 next
        = ZynFlownLinkRules::FrameHandOnPoint({ "HARL-PELTO rearward", "PELTO" }, { 0.0, s1 }, frame);
    QCOMPARE(next, first ? frame.FirstRearPoint : frame.SecondRearPoint);
    QVERIFY(ZynFlownLinkRules::IsRearwardFrame("HARL-PELTO rearward"));
    QVERIFY(!ZynFlownLinkRules::IsRearwardFrame("HARL-PELTO forward"));
}

void TestLoudSpeakers::frameWithoutPhysicalDataInserts()
{
    QVERIFY(insert({ "Bare Frame", "Box" }, { 0.0, 0.0 }));
    ZynSystemObject* call = inserted();
    QVERIFY(call);
    // The frame keeps its place as element 0 so that the indices still match, but with an empty
    // name.
    QVERIFY(call->GetArrayElements()->GetElementName(0).isEmpty());
    // The loudspeaker hangs at the origin; the list keeps its position unset.
    double hung[3];
    apply(call->ElementPlacements().at(1).transform, m_points["LRP-FC-RP1"], hung);
    const double origin[3] = { 0, 0, 0 };
    TARVEK_VERIFY_NEAR(near(hung, origin));
    QCOMPARE(call->GetArrayElements()->GetPosition()[0], 0.0);
    // Without a CRDM point the rigging points fall back to the origin.
    QCOMPARE(project()->GetRiggingPointLists().last().first(), QVector3D(0, 0, 0));
}

void TestLoudSpeakers::refusals()
{
    const int objects = objectCount();
    QVERIFY(!insert({}, {}));
    // A product the speaker-data store does not know has no model record.
    QVERIFY(!insert({ "Generic Frame", "Box", "Unlisted" }, { 0, 0, 0 }));
    QVERIFY(!insert({ "Unlisted" }, { 0 }));
    QCOMPARE(objectCount(), objects);
}

void TestLoudSpeakers::sourcePositions()
{
    const auto makeAnchor = [](const QString& name) {
        return std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    };
    // One element for each case: a frame, a patched box, a box that still has "Select Processor"
    // in place of a processor, and a model that no product describes.
    std::vector<ZynLoudSpeakerElement> flown { { "Generic Frame", 0, false, "P", "1" },
        { "Box", 0, false, "P", "2" }, { "Box", 0, false, "Select Processor", "3" },
        { "Unregistered", 0, false, "P", "4" } };
    ZynFlownLoudSpeakerArray flownArray(makeAnchor("Fly"), nullptr, std::move(flown), {});
    project()->InsertFlownArray(&flownArray);
    std::vector<ZynLoudSpeakerElement> single { { "Single", 0, false, "P", "1" },
        { "Single", 0, false, "P", "2" }, { "Single", 0, false, "P", "3" } };
    ZynIndividualLoudSpeakerArray individual(makeAnchor("Solo"), nullptr, std::move(single), {});
    project()->InsertIndividualArray(&individual);

    const QList<QVector3D> positions { { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 0, 0 } };
    // This object was never inserted. It finds its array in the project by its name, so SetName
    // has to match the anchor's name.
    ZynSystemObject fly;
    fly.SetName("Fly");
    fly.ElementPositions() = positions;
    // The frame and the unpatched element give no source; an unregistered model keeps its source.
    QCOMPARE(fly.GetFlownSourcePositions(project()), (QList<QVector3D> { positions[1], positions[3] }));

    ZynSystemObject solo;
    solo.SetName("Solo");
    solo.ElementPositions() = positions;
    // Every loudspeaker of an individual system gets the first position, here three times,
    // whatever its own entry says.
    QCOMPARE(solo.GetIndividualSourcePositions(project()),
        (QList<QVector3D> { positions[0], positions[0], positions[0] }));
    // "Solo" is registered as an individual array, so the lookup among the flown ones finds
    // nothing and gives an empty list.
    QVERIFY(solo.GetFlownSourcePositions(project()).isEmpty());
}

void TestLoudSpeakers::singleElementKinds_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("column");
    QTest::newRow("column of one element") << "VESK 32" << true;
    QTest::newRow("individual, limits exempt") << "Single" << false;
}

// Kind 4: the column map decides the column flag whatever the element count,
// so a column gives its source and leaves no entry behind when its layer
// goes. Argument 14 is the limits exemption and leaves an individual
// loudspeaker individual.
void TestLoudSpeakers::singleElementKinds()
{
    QFETCH(QString, model);
    QFETCH(bool, column);
    ZynLayerDescription stage;
    // The same layer name that insert passes, so the system goes into this layer and can be
    // removed with it. "Layer 0" would not do, as that layer cannot be removed.
    stage.name = "Layer";
    QVERIFY(project()->GetLayerManager()->CreateLayer(stage, std::string()));
    // Both rows use kind 4 and the limits exemption; they differ in the model and in the map that
    // takes the record.
    QVERIFY(insert({ model }, { 0.0 }, 4, 0, column, true));
    ZynSystemObject* system = inserted();
    QVERIFY(system);
    QCOMPARE(system->IsVeskLoudSpeaker(), column);
    QVERIFY(system->IsLimitsExempt());

    ZynPredictionWorkerThread worker;
    worker.SetProject(project());
    QVERIFY(ZynLoudspeakerSources(worker).CollectAllSources());
    QCOMPARE(project()->GetPredictionData()->Sources().size(), 1);
    // One source takes three numbers, its x, y and z, in a flat list.
    QCOMPARE(worker.SourcePositions().size(), 3);

    m_array = nullptr; // freed with its object
    QCOMPARE(project()->GetLayerManager()->RemoveLayer("Layer"), int(ZynLayerManager::Removed));
    // The record was freed together with its object, so an entry left here would point to freed
    // memory.
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).isEmpty());
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_NONE);
}

void TestLoudSpeakers::rearwardFrameMeshTurn()
{
    // The 500 mm frame box is turned about z and moved by (-depth, y, z) of its
    // anchor point (CRDM) before it is scaled into metres.
    QVERIFY(insert({ "HARL-PELTO rearward" }, { 0.0 }, 0, ZYN_ANCHOR_CRDM));
    ZynSystemObject* call = inserted();
    QVERIFY(call);
    const ZynPoint3 crdm = m_points.value("CRDM");
    double box[6];
    call->GetOutputData()->GetBounds(box);
    // Along x the result looks like a box that was not turned: -500 to 0 becomes 0 to 500 by the
    // half turn, and the shift by -500 brings it back. Only the offsets in y and z show that the
    // mesh was moved.
    const double expected[6] = { -0.5, 0.0, (crdm[1] - 200.0) / 1000.0, (crdm[1] + 200.0) / 1000.0,
        (crdm[2] - 100.0) / 1000.0, (crdm[2] + 100.0) / 1000.0 };
    QVERIFY2(near(box, expected, 6),
        qPrintable(QString("%1 %2 %3 %4 %5 %6")
                       .arg(box[0])
                       .arg(box[1])
                       .arg(box[2])
                       .arg(box[3])
                       .arg(box[4])
                       .arg(box[5])));

    // Any other frame keeps its mesh as given.
    QVERIFY(insert({ "Generic Frame" }, { 0.0 }, 0, ZYN_ANCHOR_CRDM));
    QVERIFY(inserted());
    inserted()->GetOutputData()->GetBounds(box);
    const double plain[6] = { -1.0, 0.0, -0.2, 0.2, -0.1, 0.1 };
    TARVEK_VERIFY_NEAR(near(box, plain, 6));
}

void TestLoudSpeakers::rearAnchorOffset()
{
    // Makes a one-box array called "Fly" with its anchor at (1, 2, 3); the anchor point is the one
    // thing that varies between calls.
    const auto makeArray = [](int anchorPoint) {
        std::vector<ZynLoudSpeakerElement> elements { { "Box", 0, false, "P", "1" } };
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            "Fly", QString(), 1, 2, 3, 0, 0, 0, false, true, 0, 0);
        anchor->SetAnchorPoint(anchorPoint);
        return std::make_unique<ZynFlownLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
    };
    ZynSystemObject fly;
    fly.SetName("Fly");
    auto list = std::make_unique<ZynArrayElementList>();
    ZynArrayElement element;
    element.SetName("Box");
    list->AddElement(element);
    fly.SetArrayElements(std::move(list));
    fly.GetTransform()->Translate(10, 20, 30);

    // Filled with 9 so that the zeros checked below must have been written by the call, not left
    // over.
    double offset[3] = { 9, 9, 9 };
    double depth = 9;
    // Not in the project: neutral values.
    fly.GetRearAnchorOffset(offset, depth);
    const double zero[3] = { 0, 0, 0 };
    TARVEK_VERIFY_NEAR(near(offset, zero));
    QCOMPARE(depth, 0.0);

    auto front = makeArray(ZYN_ANCHOR_CRDM);
    project()->InsertFlownArray(front.get());
    // The array is now found by name, but its anchor is not at the rear, so the offset stays zero.
    QVERIFY(!fly.IsAnchoredAtRear());
    fly.GetRearAnchorOffset(offset, depth);
    TARVEK_VERIFY_NEAR(near(offset, zero));

    auto rear = makeArray(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER);
    // Both arrays are called "Fly", and the lookup below gives this later one.
    project()->InsertFlownArray(rear.get());
    QVERIFY(fly.IsAnchoredAtRear());
    fly.GetRearAnchorOffset(offset, depth);
    // depth = -0.001 x 1000 mm; offset = T(reference + (depth, 0, 0)) - anchor.
    QCOMPARE(depth, -1.0);
    double reference[3];
    fly.GetReferencePosition(reference);
    // The object is moved by (10, 20, 30) and the anchor is at (1, 2, 3), so the offset is the
    // reference position plus 8, 18 and 27, with the depth of -1 counted in x.
    const double expected[3] = { reference[0] - 1.0 + 10 - 1, reference[1] + 20 - 2, reference[2] + 30 - 3 };
    TARVEK_VERIFY_NEAR(near(offset, expected));
}

QTEST_MAIN(TestLoudSpeakers)
#include "tst_loudspeakers.moc"
