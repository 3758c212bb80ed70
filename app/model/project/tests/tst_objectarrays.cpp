// Polar and rectangular arrays: the limits on the number of objects with
// their messages, negative counts, copies outside the model-space limits,
// the step angle and rotation of polar copies, and the one Paste action.
#include "EditingTestFixture.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynLayer.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

class TestObjectArrays : public QObject, private EditingTestFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void polarOfOneCreatesNothing();
    void rectangularLimits();
    void negativeCountRunsBackwards();
    void copiesOutsideAreDroppedWithOneWarning();
    void polarStepsAndTurns_data();
    void polarStepsAndTurns();

private:
    // A cuboid, picked alone, with an empty history.
    ZynObject* addCuboid(double x, double y = 0.0);
    // The layer's objects other than `source`.
    QList<ZynObject*> copiesOf(ZynObject* source) const;
};

void TestObjectArrays::initTestCase()
{
    SetUpRun();
}

void TestObjectArrays::init()
{
    SetUpTest();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestObjectArrays::cleanup()
{
    TearDownTest();
}

ZynObject* TestObjectArrays::addCuboid(double x, double y)
{
    ZynObject* cuboid = AddTestCuboid(x, y);
    if (cuboid)
        project()->SetPickedObjectIds({ cuboid->GetGUID() });
    history().Clear();
    return cuboid;
}

QList<ZynObject*> TestObjectArrays::copiesOf(ZynObject* source) const
{
    QList<ZynObject*> copies;
    ZynLayer* layer = source->GetLayer();
    for (const QString& id : layer->GetInsertionObjectIDList()) {
        if (id != source->GetGUID())
            copies.append(layer->GetObject(id));
    }
    return copies;
}

void TestObjectArrays::polarOfOneCreatesNothing()
{
    ZynObject* cuboid = addCuboid(1.0);
    bool result = false;
    project()->CreatePolarArray(1, 90.0f, 0, 0, 0, true, result, false);
    QVERIFY(result);
    QVERIFY(copiesOf(cuboid).isEmpty());
    QCOMPARE(history().GetUndoCount(), 0);

    // Too many: refused with the polar wording.
    result = true;
    project()->CreatePolarArray(101, 90.0f, 0, 0, 0, true, result, false);
    QVERIFY(!result);
    QCOMPARE(m_messages->messages.back().text,
        QStringLiteral("Maximum of 100 Geometries allowed in Array operation"));

    // Without a single pick nothing happens and the result stays.
    project()->SetPickedObjectIds({});
    result = true;
    project()->CreatePolarArray(3, 90.0f, 0, 0, 0, true, result, false);
    QVERIFY(result);
}

void TestObjectArrays::rectangularLimits()
{
    ZynObject* cuboid = addCuboid(0.0);
    bool result = false;
    project()->CreateRectangleArray(5, 5, 2, 2.0f, 2.0f, 2.0f, result, false);
    QVERIFY(result);
    QCOMPARE(copiesOf(cuboid).size(), 49);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_PASTE));
    QCOMPARE(int(history().GetUndoList().first()->GetObjectOperands().size()), 49);

    project()->CreateRectangleArray(6, 6, 3, 2.0f, 2.0f, 2.0f, result, false);
    QVERIFY(!result);
    QCOMPARE(m_messages->messages.back().text,
        QStringLiteral("Maximum of 100 Geometries can be created\n in an Array operation"));
    QCOMPARE(copiesOf(cuboid).size(), 49);

    // Counts whose product wraps round in int are refused, not run for billions of copies.
    const int wrapping[][3] = { { 46341, 46341, 1 }, { 65536, 65536, 1 }, { INT_MIN, 2, 1 } };
    for (const auto& c : wrapping) {
        result = true;
        m_messages->messages.clear();
        project()->CreateRectangleArray(c[0], c[1], c[2], 2.0f, 2.0f, 2.0f, result, false);
        QVERIFY(!result);
        QCOMPARE(m_messages->messages.size(), size_t(1));
    }
    // A zero count makes nothing, however large the others are.
    project()->CreateRectangleArray(0, 100000, 100000, 2.0f, 2.0f, 2.0f, result, false);
    QCOMPARE(copiesOf(cuboid).size(), 49);

    // A loudspeaker system counts against 50.
    std::vector<ZynLoudSpeakerElement> elements { { "Box", 0, false, "P", "1" } };
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Fly", QString(), 0, 50, 10, 0, 0, 0, false, true, 0, 0);
    auto* array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    project()->InsertFlownArray(array);
    const double position[3] = { 0, 50, 10 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    QVERIFY(project()->AddLoudSpeaker(position, rotation, { "Box" }, { 0 }, std::string(), true, "Fly", false,
        { false }, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false));
    project()->SetPickedObjectIds({ array->GetSystemObject()->GetGUID() });
    result = true;
    project()->CreateRectangleArray(5, 5, 3, 2.0f, 2.0f, 2.0f, result, false);
    QVERIFY(!result);
    QCOMPARE(m_messages->messages.back().text,
        QStringLiteral("Maximum of 50 Loudspeakers allowed in Array operation"));
}

void TestObjectArrays::negativeCountRunsBackwards()
{
    ZynObject* cuboid = addCuboid(0.0);
    bool result = false;
    project()->CreateRectangleArray(-3, 1, 1, 2.0f, 2.0f, 2.0f, result, false);
    QVERIFY(result);
    QList<float> xs;
    for (ZynObject* copy : copiesOf(cuboid))
        xs.append(copy->GetProperties()->x);
    std::sort(xs.begin(), xs.end());
    QCOMPARE(xs, QList<float>({ -4.0f, -2.0f }));

    // Spacing is in the current distance unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    ZynObject* second = addCuboid(10.0);
    project()->CreateRectangleArray(2, 1, 1, 500.0f, 0.0f, 0.0f, result, false);
    QCOMPARE(copiesOf(second).last()->GetProperties()->x, 10.5f);
}

void TestObjectArrays::copiesOutsideAreDroppedWithOneWarning()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 75, -100, 100, -100, 100);
    ZynObject* cuboid = addCuboid(0.0);
    bool result = false;
    project()->CreateRectangleArray(11, 1, 1, 10.0f, 0.0f, 0.0f, result, false);
    QVERIFY(result);
    QCOMPARE(copiesOf(cuboid).size(), 7);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().text,
        QStringLiteral("Objects outside of the Model View Axis Limits will  not be  created"));
    QCOMPARE(m_messages->messages.front().title, QStringLiteral("Object out of bounds"));
    QCOMPARE(int(history().GetUndoList().first()->GetObjectOperands().size()), 7);
}

void TestObjectArrays::polarStepsAndTurns_data()
{
    QTest::addColumn<float>("angle");
    QTest::newRow("full turn over four") << 360.0f; // divided by the count
    QTest::newRow("open arc of three steps") << 270.0f; // divided by count - 1
}

void TestObjectArrays::polarStepsAndTurns()
{
    QFETCH(float, angle);
    ZynObject* cuboid = addCuboid(10.0, 0.0);
    cuboid->GetProperties()->SetRotationZ(5.0f);
    bool result = false;
    project()->CreatePolarArray(4, angle, 0, 0, 0, true, result, false);
    QVERIFY(result);
    const QList<ZynObject*> copies = copiesOf(cuboid);
    QCOMPARE(copies.size(), 3);
    // Copy i stands at the source turned by i x 90 degrees and is turned as much.
    const double expected[3][2] = { { 0, 10 }, { -10, 0 }, { 0, -10 } };
    for (int i = 0; i < 3; ++i) {
        const ZynPrimitiveProperties* record = copies.at(i)->GetProperties();
        QVERIFY2(std::fabs(record->x - expected[i][0]) < 1e-4 && std::fabs(record->y - expected[i][1]) < 1e-4,
            qPrintable(QStringLiteral("copy %1 at %2, %3").arg(i).arg(record->x).arg(record->y)));
        QCOMPARE(record->rotZ, 5.0f + 90.0f * (i + 1));
    }
    QCOMPARE(history().GetUndoCount(), 1);
}

QTEST_MAIN(TestObjectArrays)
#include "tst_objectarrays.moc"
