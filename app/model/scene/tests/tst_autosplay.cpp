// Automatic-splay steps of the scene object: aiming one element along a
// surface (intersection window, limits, snapping, the array tilt) and the
// regrouping of surface targets by centre-line hits.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkMatrix4x4.h>

#include <memory>

namespace {

// Elements hang straight down: the midpoint of element i is (0, 0, -i); the
// centre line of element i ends at (10 i, 0, -i).
namespace {
// Reads the element back from the list, so a check sees the angle and limits that the list holds
// after the call, not those of the objects the test added.
ZynArrayElement elementAt(const ZynArrayElementList& list, int index)
{
    ZynArrayElement element;
    list.GetElement(index, element);
    return element;
}
} // namespace

// Replaces the two geometry queries with formulas in the element index, so the expected points and
// angles can be worked out by hand. Both return true for whatever index they are given, so these
// tests don't cover a failed lookup.
class SplayObject : public ZynSystemObject
{
public:
    // With x = 0 at each midpoint, the angle to an aim point (x, z) is atan2(z + index, x). For
    // element 1 and aim (10, -11) that is atan2(-10, 10) = -45 degrees.
    bool GetElementMidPoint(int index, double point[3]) override
    {
        point[0] = point[1] = 0.0;
        point[2] = -index;
        return true;
    }
    bool GetCentreLineEnds(int index, double start[3], double end[3]) override
    {
        start[0] = start[1] = start[2] = 0.0;
        end[0] = 10.0 * index;
        end[1] = 3.0;
        end[2] = -index;
        return true;
    }
};

// Holds two linked tables: the first maps a product name to a class, the second describes that
// class, so a new model needs a row in both. The cells contain em dashes, hence the decoding as
// UTF-8. "Loose" is left out on purpose, as one row below needs a model with no entry.
const QString kRigTable = QString::fromUtf8(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Frame" | `SplayFrameRigConstraints` |
| "Box" | `SplayBoxRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `SplayFrameRigConstraints` | "Frame" | F | yes | — | — | 0 / 0 / 0 |
| `SplayBoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
)");

using Point = QList<double>;

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: that one runs first, and
// the test slot then runs once per row it adds. Renaming one of a pair without the other breaks
// the link.
class TestAutoSplay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fitElementSplay_data();
    void fitElementSplay();
    void regroupSurfaceTargets_data();
    void regroupSurfaceTargets();
};

// Runs once before the other slots. The fixture table has to be installed before Initialize() so
// that the registry is built from it. If a check fails here, Qt Test skips the remaining tests, so
// a broken table shows up as one failure instead of many.
void TestAutoSplay::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynRigConstraintsRegistry::ResetForTesting(kRigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Box"));
}

void TestAutoSplay::fitElementSplay_data()
{
    // The columns down to "r" are the arguments of FitElementSplay. P, onSegment, n and r are
    // changed by the call, so each has an expected counterpart among the later columns. Names and
    // types must match the QFETCH lines exactly.
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("a");
    QTest::addColumn<double>("x");
    QTest::addColumn<Point>("S");
    QTest::addColumn<Point>("E");
    QTest::addColumn<Point>("P");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("useUpper");
    QTest::addColumn<bool>("onSegment");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("r");
    // Expected: aim point (x, z), on-segment flag, counter, angle sum, element angles.
    QTest::addColumn<Point>("aim");
    QTest::addColumn<bool>("onSegmentAfter");
    QTest::addColumn<int>("nAfter");
    QTest::addColumn<double>("rAfter");
    QTest::addColumn<Point>("angles");

    // Element 0 is the frame and elements 1 to 3 are boxes with midpoints at z = -1, -2 and -3. A
    // row's "angles" list must not be longer than its model list.
    const QStringList fly { "Frame", "Box", "Box", "Box" };
    const Point s0 { 0, 0, -12 };
    // Element 1 aims at (10, -11): -45 degrees, clamped to -10.
    QTest::newRow("clamped to the lower limit")
        << fly << 1 << 0.0 << s0 << Point { 20, 0, -2 } << Point { 10, 7, -11 } << 2 << 2 << false << true
        << 4 << 0.0 << Point { 10, -11 } << true << 4 << -10.0 << Point { 0, -10, 0, 0 };
    // atan2(-1, 10) = -5.71 snaps to -5, inside the limits.
    QTest::newRow("snapped inside the limits")
        << fly << 1 << 0.0 << s0 << Point { 20, 0, -2 } << Point { 10, 7, -2 } << 2 << 2 << false << true << 4
        << 0.0 << Point { 10, -2 } << false << 4 << -5.0 << Point { 0, -5, 0, 0 };
    // Same aim as the first row, but with b and mode at 1. The full -45 degrees goes to element 0,
    // element 1 stays at 0, and the sum is -45, not the clamped -10.
    QTest::newRow("first element tilts the array")
        << fly << 1 << 0.0 << s0 << Point { 20, 0, -2 } << Point { 10, 7, -11 } << 1 << 1 << false << true
        << 4 << 0.0 << Point { 10, -11 } << true << 4 << -45.0 << Point { -45, 0, 0, 0 };
    // Only useUpper differs from the row before. Element 1 now takes its highest allowed angle,
    // -0.5, and element 0 keeps 0, while the sum is still -45.
    QTest::newRow("first element with the upper limit")
        << fly << 1 << 0.0 << s0 << Point { 20, 0, -2 } << Point { 10, 7, -11 } << 1 << 1 << true << true << 4
        << 0.0 << Point { 10, -11 } << true << 4 << -45.0 << Point { 0, -0.5, 0, 0 };
    // Element 1 is itself a frame here, so the counter goes from 4 to 5. Its angle is still
    // fitted, to the same -5 as for the box in the snapping row.
    QTest::newRow("a frame counts") << QStringList { "Frame", "Frame" } << 1 << 0.0 << s0
                                    << Point { 20, 0, -2 } << Point { 10, 7, -2 } << 2 << 2 << false << true
                                    << 4 << 0.0 << Point { 10, -2 } << false << 5 << -5.0 << Point { 0, -5 };
    // "Loose" is missing from the fixture table, and the expected result equals that of the frame:
    // counter 5, angle -5.
    QTest::newRow("a model without rigging data counts")
        << QStringList { "Frame", "Loose" } << 1 << 0.0 << s0 << Point { 20, 0, -2 } << Point { 10, 7, -2 }
        << 2 << 2 << false << true << 4 << 0.0 << Point { 10, -2 } << false << 5 << -5.0 << Point { 0, -5 };

    // Element 3: the line z = -2 from element 2 meets z = x - 12 at (10, -2);
    // the aim moves (10 - 0) / (4 - 2) = 5 back along D = (-1, 0, 0).
    QTest::newRow("intersection on the segment")
        << fly << 3 << 45.0 << s0 << Point { 20, 0, -2 } << Point { 0, 7, 0 } << 2 << 2 << false << false << 4
        << 0.0 << Point { 5, -2 } << true << 4 << 0.0 << Point { 0, 0, 0, 0 };
    // The segment ends at x = 10 / 1.005 = 9.950, just short of the crossing at x = 10, yet the
    // crossing is accepted with onSegment set. The aim moves back by the overshoot shared over 4 -
    // 2 = 2: 0.050 / 2 = 0.025, giving 9.975.
    QTest::newRow("intersection at 1.005 of the segment")
        << fly << 3 << 45.0 << s0 << Point { 10 / 1.005, 0, -2 } << Point { 0, 7, 0 } << 2 << 2 << false
        << true << 4 << 0.0 << Point { 10 - (10 - 10 / 1.005) / 2, -2 } << true << 4 << 0.0
        << Point { 0, 0, 0, 0 };
    // The end is now at x = 9.804 and the crossing at 1.02 lies too far past it, so the aim stays
    // at P. Together with the row above, this places the edge of the window between 1.005 and
    // 1.02.
    QTest::newRow("intersection at 1.02 of the segment is not used")
        << fly << 3 << 45.0 << s0 << Point { 10 / 1.02, 0, -2 } << Point { 1, 7, -3 } << 2 << 2 << false
        << true << 4 << 0.0 << Point { 1, -3 } << true << 4 << 0.0 << Point { 0, 0, 0, 0 };
    // Same geometry with onSegment false on entry: the crossing counts after all. The aim becomes
    // 10 - 0.196 / 2 = 9.902, and the flag comes back true.
    QTest::newRow("off the segment used when not on it")
        << fly << 3 << 45.0 << s0 << Point { 10 / 1.02, 0, -2 } << Point { 1, 7, -3 } << 2 << 2 << false
        << false << 4 << 0.0 << Point { 10 - (10 - 10 / 1.02) / 2, -2 } << true << 4 << 0.0
        << Point { 0, 0, 0, 0 };
    // Parallel lines: no intersection, the aim point stays.
    QTest::newRow("parallel lines") << fly << 3 << 0.0 << s0 << Point { 20, 0, -12 } << Point { 1, 7, -3 }
                                    << 2 << 2 << false << false << 4 << 0.0 << Point { 1, -3 } << false << 4
                                    << 0.0 << Point { 0, 0, 0, 0 };
    // A frame above element 3: the line starts at element 1 (z = -1), meets
    // z = x - 12 at (11, -1) and the aim moves 11 / (4 - 1) back.
    QTest::newRow("frame above uses the element before it")
        << QStringList { "Frame", "Box", "Frame", "Box" } << 3 << 45.0 << s0 << Point { 22, 0, -1 }
        << Point { 0, 7, 0 } << 2 << 2 << false << false << 4 << 0.0 << Point { 11 - 11.0 / 3, -1 } << true
        << 4 << 0.0 << Point { 0, 0, 0, 0 };
    // Counter equal to the reference element: logged, the aim point stays.
    QTest::newRow("no element left") << fly << 3 << 45.0 << s0 << Point { 20, 0, -2 } << Point { 1, 7, -3 }
                                     << 2 << 2 << false << false << 2 << 0.0 << Point { 1, -3 } << false << 2
                                     << 0.0 << Point { 0, 0, 0, 0 };
}

void TestAutoSplay::fitElementSplay()
{
    QFETCH(QStringList, models);
    QFETCH(int, a);
    QFETCH(double, x);
    QFETCH(Point, S);
    QFETCH(Point, E);
    QFETCH(Point, P);
    QFETCH(int, b);
    QFETCH(int, mode);
    QFETCH(bool, useUpper);
    QFETCH(bool, onSegment);
    QFETCH(int, n);
    QFETCH(double, r);
    QFETCH(Point, aim);
    QFETCH(bool, onSegmentAfter);
    QFETCH(int, nAfter);
    QFETCH(double, rAfter);
    QFETCH(Point, angles);

    SplayObject object;
    auto list = std::make_unique<ZynArrayElementList>();
    for (const QString& model : models) {
        ZynArrayElement element;
        element.SetName(model);
        list->AddElement(element);
        // One list of allowed angles per element, in the same order as the models, so that an
        // element's index finds its own steps. The steps are 2.5 degrees apart, so -5.71 is nearer
        // to -5 than to -7.5.
        object.AllowedSplays().append({ 0.0, -2.5, -5.0, -7.5, -10.0 });
    }
    object.SetArrayElements(std::move(list));
    LSIntersectionData target;
    // The limits are given as positive sizes, while the elements store downward angles as
    // negatives. The larger size therefore becomes the lowest angle, -10, and the smaller one the
    // highest, -0.5.
    target.smallestSplayLimit = 0.5;
    target.largestSplayLimit = 10.0;
    vtkNew<vtkMatrix4x4> identity;
    const double s[3] = { S[0], S[1], S[2] }, e[3] = { E[0], E[1], E[2] }, d[3] = { -1, 0, 0 };
    // A writable copy, because the call moves the aim point in place; P keeps the incoming values
    // for the check on y.
    double p[3] = { P[0], P[1], P[2] };

    object.FitElementSplay(a, x, s, e, p, d, b, mode, target, useUpper, onSegment, identity, n, r);

    QVERIFY2(qAbs(p[0] - aim[0]) < 1e-4 && qAbs(p[2] - aim[1]) < 1e-4,
        qPrintable(QString("aim (%1, %2)").arg(p[0]).arg(p[2])));
    // The aim moves only in x and z. The rows use y = 7 so that a reset to 0 would be noticed.
    QCOMPARE(p[1], P[1]);
    QCOMPARE(onSegment, onSegmentAfter);
    QCOMPARE(n, nAfter);
    QVERIFY2(qAbs(r - rAfter) < 1e-9, qPrintable(QString("r = %1").arg(r)));
    const ZynArrayElementList* result = object.GetArrayElements();
    for (int i = 0; i < angles.size(); ++i)
        QVERIFY2(qAbs(elementAt(*result, i).GetAngle() - angles[i]) < 1e-9,
            qPrintable(QString("angle %1 = %2").arg(i).arg(elementAt(*result, i).GetAngle())));
    // The limits are expected on element a in every row, also where the angle itself went to
    // element 0 or no intersection was found.
    QCOMPARE(elementAt(*result, a).GetLowestAngle(), -10.0);
    QCOMPARE(elementAt(*result, a).GetHighestAngle(), -0.5);
}

void TestAutoSplay::regroupSurfaceTargets_data()
{
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QStringList>("surfaces");
    QTest::addColumn<QList<int>>("counts");
    // Expected counts, start u and end u (-1 = unchanged), multiple hits.
    QTest::addColumn<QList<int>>("newCounts");
    QTest::addColumn<QList<double>>("startU");
    QTest::addColumn<QList<double>>("endU");
    QTest::addColumn<bool>("multiple");

    const QString A = "Fly - A", B = "Fly - B", C = "Fly - C";
    QTest::newRow("every line on its surface")
        << QStringList { "Fly - ", A, A, A } << QStringList { A } << QList<int> { 3 } << QList<int> { 3 }
        << QList<double> { -1 } << QList<double> { -1 } << false;
    QTest::newRow("one element handed on")
        << QStringList { "", A, A, B, B, B } << QStringList { A, B } << QList<int> { 3, 2 }
        << QList<int> { 2, 3 } << QList<double> { -1, 30 } << QList<double> { 20, -1 } << false;
    QTest::newRow("a run of two hits more than one surface")
        << QStringList { "", A, B, B, B } << QStringList { A, B } << QList<int> { 3, 1 }
        << QList<int> { 1, 3 } << QList<double> { -1, 20 } << QList<double> { 10, -1 } << true;
    // Cut short at j = 5 with first element s = 3: count 5 + 3 - 2.
    QTest::newRow("count rule of a later record")
        << QStringList { "", A, A, B, B, C, C } << QStringList { A, B, C } << QList<int> { 2, 3, 1 }
        << QList<int> { 2, 6, 2 } << QList<double> { -1, -1, 50 } << QList<double> { -1, 40, -1 } << false;
    QTest::newRow("run without a match moves the start only")
        << QStringList { "", A, B, C, C } << QStringList { A, C } << QList<int> { 2, 2 }
        << QList<int> { 1, 2 } << QList<double> { -1, 20 } << QList<double> { 10, 10 } << false;
    // "Fly - " with nothing after the separator: that line hit nothing.
    QTest::newRow("a line that hits nothing")
        << QStringList { "", A, "Fly - ", A } << QStringList { A } << QList<int> { 3 } << QList<int> { 3 }
        << QList<double> { -1 } << QList<double> { -1 } << false;
    QTest::newRow("fewer hit names than elements")
        << QStringList { "", A } << QStringList { A } << QList<int> { 3 } << QList<int> { 3 }
        << QList<double> { -1 } << QList<double> { -1 } << false;
}

void TestAutoSplay::regroupSurfaceTargets()
{
    QFETCH(QStringList, hits);
    QFETCH(QStringList, surfaces);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, newCounts);
    QFETCH(QList<double>, startU);
    QFETCH(QList<double>, endU);
    QFETCH(bool, multiple);

    SplayObject object;
    // The list stays empty: the expected counts follow from the hit names and the records, and the
    // line ends come from the overrides.
    object.SetArrayElements(std::make_unique<ZynArrayElementList>());
    QVector<LSIntersectionData> targets;
    for (int k = 0; k < surfaces.size(); ++k) {
        LSIntersectionData target;
        target.surfaceName = surfaces[k];
        target.assignedElements = counts[k];
        // -1 marks an end as untouched. Line ends in these rows have u of 10 or more, so a written
        // value can't be mistaken for it.
        target.startU = target.startV = target.endU = target.endV = -1;
        targets.append(target);
    }
    // Starts at the opposite of the expected value, so the check passes only if the call writes
    // the flag, also when the answer is false.
    bool multipleHits = !multiple;
    QVector<LSIntersectionData> regrouped;
    object.RegroupSurfaceTargets(hits, targets, multipleHits, regrouped);

    // The call consumes both inputs and leaves them empty; the result is found only in
    // "regrouped", in the order of the incoming records.
    QVERIFY(hits.isEmpty());
    QVERIFY(targets.isEmpty());
    QCOMPARE(multipleHits, multiple);
    QCOMPARE(regrouped.size(), newCounts.size());
    for (int k = 0; k < regrouped.size(); ++k) {
        QCOMPARE(regrouped[k].surfaceName, surfaces[k]);
        QCOMPARE(regrouped[k].assignedElements, newCounts[k]);
        QCOMPARE(regrouped[k].startU, startU[k]);
        QCOMPARE(regrouped[k].endU, endU[k]);
        // Line end (10 i, 3, -i) projected into the array plane: v = -i.
        if (startU[k] >= 0)
            QCOMPARE(regrouped[k].startV, -startU[k] / 10);
    }
}

// The moc file has to be included after it because the Q_OBJECT class is declared in this source
// file; without it the class's meta-object code would be missing at link time.
QTEST_MAIN(TestAutoSplay)
#include "tst_autosplay.moc"
