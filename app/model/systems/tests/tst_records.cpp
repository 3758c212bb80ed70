/*
 * Checks the loudspeaker array, anchor, element and rigging result records by building them from
 * small helpers and reading them back through their getters. The helpers give every test the same
 * known anchor and numbered elements, so an expected value can be traced to a helper argument. The
 * tests follow ownership into constructors, independence after Clone, the copying of splay angles
 * and output assignments between arrays of unequal length, and the flat index of safety factors.
 * No state is shared between tests, since the records are locals of the slot that uses them.
 */
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <memory>
#include <vector>

namespace {
// The numbers differ from one another so that a swapped field shows up. By the order checked in
// newAnchor, they are x, y, z 1 to 3, tilt, toe, roll 4 to 6, centre line and solo both set,
// factor of safety 1 and pick-up point 2.
std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(const QString& name)
{
    return std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, "Flown Loudspeaker System", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, true, true, 1, 2);
}

// The index goes into the three texts, so element 2 holds Model 2, Processor 2 and Channel 2, and
// a test can tell which element a value came from. All elements share one splay angle, and a count
// of 0 gives an empty vector.
std::vector<ZynLoudSpeakerElement> MakeElements(int count, double splay = 0.0)
{
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 0; i < count; ++i)
        elements.emplace_back(QStringLiteral("Model %1").arg(i), splay, false,
            QStringLiteral("Processor %1").arg(i), QStringLiteral("Channel %1").arg(i));
    return elements;
}

// Builds the base class itself, not a kind, with empty model counts. Such a record has no kind
// data and reports ZYN_INVENTORY_NONE.
ZynSystemLoudSpeakerArray MakeBase(int count, double splay = 0.0)
{
    return ZynSystemLoudSpeakerArray(MakeAnchor("A"), MakeElements(count, splay), {});
}

// Sets one number and two lists. Two safety factor pairs against three weights are enough here,
// because the tests look only at whether the lists are copied, kept or dropped.
ZynRiggingResults SomeResults()
{
    ZynRiggingResults results;
    results.totalWeight = 120.5;
    results.elementWeights = { 40.0, 40.5, 40.0 };
    results.fosFrontRear = { QVector2D(10, 11), QVector2D(12, 13) };
    return results;
}
} // namespace

// The "allowed" column of copySplayAngles_data holds this type, and Qt Test carries column values
// by meta-type. The macro has to stand at global scope, ahead of its first use.
Q_DECLARE_METATYPE(QList<double>)

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void constructionTakesAnchorAndElements();
    void baseRecord();
    void kindsSetTheirInventoryType();
    void kindCloneIsIndependent();
    void gradientCloneKeepsRearFields();
    void systemObjectIsNeverCopied();
    // Qt Test pairs a slot with its _data slot by name. The _data slot fills the table, and the
    // test then runs once per row, so renaming one means renaming both.
    void splayAngleTexts_data();
    void splayAngleTexts();
    void copySplayAngles_data();
    void copySplayAngles();
    void copySplayAnglesStopsAtShortestList();
    void copyOutputAssignments();
    void newAnchor();
    void anchorCloneStartsWithoutResults();
    void riggingResultsAreCopies();
    void safetyFactorIndex();
};

void TestRecords::constructionTakesAnchorAndElements()
{
    auto anchor = MakeAnchor("Main L");
    // Kept before the move, because the unique_ptr is null afterwards and the address is needed to
    // show that the array holds this very anchor and not a clone.
    ZynSystemLoudSpeakerAnchor* raw = anchor.get();
    auto elements = MakeElements(3);
    // The arguments come back further down as front reference false, box angle -2.5 and the layer
    // id.
    auto data = std::make_unique<ZynLineArrayData>(false, -2.5, "{layer}");
    const QMap<QString, int> counts { { "Model 0", 1 }, { "Model 1", 2 } };
    ZynFlownLoudSpeakerArray array(std::move(anchor), std::move(data), std::move(elements), counts);

    // A moved-from unique_ptr is null by the standard, so these two checks show that the
    // constructor really took the anchor and the kind data. The empty vector shows the same for
    // the elements.
    QVERIFY(!anchor);
    QVERIFY(!data);
    QVERIFY(elements.empty());
    QCOMPARE(array.GetAnchor(), raw);
    QCOMPARE(int(array.GetElements().size()), 3);
    QCOMPARE(array.GetElements()[2].GetModel(), QStringLiteral("Model 2"));
    QCOMPARE(array.GetModelCounts(), counts);
    // No constructor argument supplies a system object, so the pointer starts null until
    // SetSystemObject is called.
    QVERIFY(!array.GetSystemObject());
    QCOMPARE(array.GetKindData()->GetBoxAngle(), -2.5);
    QVERIFY(!array.GetKindData()->IsFrontReference());
    QCOMPARE(array.GetKindData()->GetLayerId(), QStringLiteral("{layer}"));

    // A kind built without kind data still owns one.
    ZynGroundLoudSpeakerArray ground(MakeAnchor("G"), nullptr, MakeElements(1), {});
    QVERIFY(ground.GetKindData());
    // SetLayerId on the array writes through to the kind data, which is why the array must create
    // one when it is given null.
    ground.SetLayerId("{g}");
    QCOMPARE(ground.GetKindData()->GetLayerId(), QStringLiteral("{g}"));
}

void TestRecords::baseRecord()
{
    ZynSystemLoudSpeakerArray base = MakeBase(2);
    QCOMPARE(base.GetInventoryType(), ZYN_INVENTORY_NONE);
    QVERIFY(!base.GetKindData());
    // The base record has no kind data to hold a layer id, so the call must do nothing: neither
    // dereference null nor create kind data.
    base.SetLayerId("{ignored}");
    QVERIFY(!base.GetKindData());

    // Clone passes through the same case, dropping the layer id, while the new name goes to the
    // cloned anchor only.
    const auto clone = base.Clone("B", "{ignored}");
    QCOMPARE(clone->GetInventoryType(), ZYN_INVENTORY_NONE);
    QVERIFY(!clone->GetKindData());
    QCOMPARE(clone->GetAnchor()->GetName(), QStringLiteral("B"));
    QCOMPARE(base.GetAnchor()->GetName(), QStringLiteral("A"));
    QCOMPARE(int(clone->GetElements().size()), 2);
}

void TestRecords::kindsSetTheirInventoryType()
{
    // The order of the pushes is part of the test: position i must hold the kind whose inventory
    // type is i + 1, so the flown array at 0 is type 1 and the seventh entry is type 7. A new kind
    // has to be inserted at the place its enum value gives.
    std::vector<std::unique_ptr<ZynSystemLoudSpeakerArray>> kinds;
    kinds.push_back(std::make_unique<ZynFlownLoudSpeakerArray>(
        MakeAnchor("1"), nullptr, MakeElements(1), QMap<QString, int>()));
    kinds.push_back(std::make_unique<ZynIndividualLoudSpeakerArray>(
        MakeAnchor("2"), nullptr, MakeElements(1), QMap<QString, int>()));
    kinds.push_back(std::make_unique<ZynVeskLoudSpeakerArray>(
        MakeAnchor("3"), nullptr, MakeElements(1), QMap<QString, int>()));
    kinds.push_back(std::make_unique<ZynGradientLoudSpeakerArray>(
        MakeAnchor("4"), nullptr, MakeElements(1), QMap<QString, int>()));
    kinds.push_back(std::make_unique<ZynGroundLoudSpeakerArray>(
        MakeAnchor("5"), nullptr, MakeElements(1), QMap<QString, int>()));
    kinds.push_back(std::make_unique<ZynPointSourceLoudSpeakerArray>(
        MakeAnchor("6"), nullptr, MakeElements(1), QMap<QString, int>()));
    kinds.push_back(std::make_unique<ZynNPointSourceLoudSpeakerArray>(
        MakeAnchor("7"), nullptr, MakeElements(1), QMap<QString, int>()));
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int expected = int(i) + 1;
        QCOMPARE(int(kinds[i]->GetInventoryType()), expected);
        // Through the base pointer: the clone keeps the kind and takes the new layer id.
        const auto clone = kinds[i]->Clone("copy", "{new}");
        QCOMPARE(int(clone->GetInventoryType()), expected);
        QCOMPARE(clone->GetKindData()->GetLayerId(), QStringLiteral("{new}"));
        // The source was built with null kind data, so its layer id starts empty. It must still be
        // empty after the clone received "{new}".
        QVERIFY(kinds[i]->GetKindData()->GetLayerId().isEmpty());
        // Destroying through the base pointer frees anchor and kind data (sanitizer builds check).
    }
}

void TestRecords::kindCloneIsIndependent()
{
    // The values differ from what the clone is asked to change: only the name and the layer id are
    // replaced, while angle 7.5, front reference false and reference "1.5" must carry over.
    ZynPointSourceLoudSpeakerArray source(MakeAnchor("PS"),
        std::make_unique<ZynPointSourceArrayData>(false, 7.5, "{old}", "1.5"), MakeElements(2, -4.0),
        { { "Model 0", 1 }, { "Model 1", 1 } });
    auto cloned = source.Clone("PS copy", "{new}");
    // The cast proves that Clone made the derived type and not a sliced base. The pointer does not
    // own anything; cloned keeps the object alive.
    auto* clone = dynamic_cast<ZynPointSourceLoudSpeakerArray*>(cloned.get());
    QVERIFY(clone);
    QCOMPARE(clone->GetKindData()->GetTopSplayAngle(), 7.5);
    QVERIFY(!clone->GetKindData()->IsFrontReference());
    QCOMPARE(clone->GetKindData()->GetReferenceLoudSpeaker(), QStringLiteral("1.5"));
    QCOMPARE(clone->GetKindData()->GetLayerId(), QStringLiteral("{new}"));
    QCOMPARE(clone->GetModelCounts(), source.GetModelCounts());
    QCOMPARE(clone->GetAnchor()->GetX(), 1.0);

    // One change for each part the array owns: elements, kind data and anchor. If Clone shared any
    // of them, the matching source check below would see the new value.
    clone->GetElements()[0].SetSplayAngle(-8.0);
    clone->GetKindData()->SetTopSplayAngle(1.0);
    clone->GetAnchor()->SetX(9.0);
    QCOMPARE(source.GetElements()[0].GetSplayAngle(), -4.0);
    QCOMPARE(source.GetKindData()->GetTopSplayAngle(), 7.5);
    QCOMPARE(source.GetKindData()->GetLayerId(), QStringLiteral("{old}"));
    QCOMPARE(source.GetAnchor()->GetX(), 1.0);
    QCOMPARE(source.GetAnchor()->GetName(), QStringLiteral("PS"));
}

void TestRecords::gradientCloneKeepsRearFields()
{
    // As the clone checks show, the first flag is the front reference and the second is normal.
    // They are given opposite values so that mixing them up fails.
    ZynGradientLoudSpeakerArray source(
        MakeAnchor("Sub"), std::make_unique<ZynGradientArrayData>(true, false, "{l}"), MakeElements(3), {});
    QVERIFY(!source.IsRearCenterLine());
    QVERIFY(source.GetRearProcessorName().isEmpty());
    // These four fields are set after construction and live in the gradient array itself, outside
    // its kind data. Clone therefore has to copy them separately, and a field added beside them
    // needs the same.
    source.SetRearCenterLine(true);
    source.SetRearProcessorName("Rear processor");
    source.SetRearOutputChannel("Output Channel 4");
    source.SetQuantity("3");

    const auto cloned = source.Clone("Sub copy", "{m}");
    auto* clone = dynamic_cast<ZynGradientLoudSpeakerArray*>(cloned.get());
    QVERIFY(clone);
    QVERIFY(clone->IsRearCenterLine());
    QCOMPARE(clone->GetRearProcessorName(), QStringLiteral("Rear processor"));
    QCOMPARE(clone->GetRearOutputChannel(), QStringLiteral("Output Channel 4"));
    QCOMPARE(clone->GetQuantity(), QStringLiteral("3"));
    QVERIFY(!clone->GetKindData()->IsNormal());
    QVERIFY(clone->GetKindData()->IsFrontReference());
    QVERIFY(!clone->GetSystemObject());

    // Writes to the clone's own fields and to its kind data, then reads the source to show that
    // neither is shared.
    clone->SetRearProcessorName("Other");
    clone->SetQuantity("4");
    clone->GetKindData()->SetNormal(true);
    QCOMPARE(source.GetRearProcessorName(), QStringLiteral("Rear processor"));
    QCOMPARE(source.GetQuantity(), QStringLiteral("3"));
    QVERIFY(!source.GetKindData()->IsNormal());
}

void TestRecords::systemObjectIsNeverCopied()
{
    ZynIndividualLoudSpeakerArray source(
        MakeAnchor("Fill"), std::make_unique<ZynIndividualArrayData>(true, "{l}"), MakeElements(1), {});
    // The object sits on the stack, so the array may only refer to it and must never delete it.
    ZynSystemObject object;
    source.SetSystemObject(&object);
    // Passing null leaves the earlier pointer in place, so this setter cannot be used to detach an
    // object.
    source.SetSystemObject(nullptr);
    QCOMPARE(source.GetSystemObject(), &object);

    // Builds a plain base record from a kind. The inventory type is carried over even though the
    // object is no longer of the derived class; the system object is not.
    ZynSystemLoudSpeakerArray copy(source, "Fill copy");
    QVERIFY(!copy.GetSystemObject());
    QCOMPARE(copy.GetInventoryType(), ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    QCOMPARE(copy.GetAnchor()->GetName(), QStringLiteral("Fill copy"));
    QVERIFY(!source.Clone("x", "y")->GetSystemObject());
}

// The shown text turns the sign of the stored angle, while the stored text keeps it: -10 is shown
// as 10° and 2.25 as -2.25°.
void TestRecords::splayAngleTexts_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("storedText");
    const QChar degree(0x00B0);
    QTest::newRow("-10") << -10.0 << QString("10") + degree << QString("-10") + degree;
    QTest::newRow("2.25") << 2.25 << QString("-2.25") + degree << QString("2.25") + degree;
    QTest::newRow("-5.5") << -5.5 << QString("5.5") + degree << QString("-5.5") + degree;
    // Both texts carry six significant digits, so -1.23456789 is rounded to 1.23457 and -1.23457.
    QTest::newRow("6 digits") << -1.23456789 << QString("1.23457") + degree << QString("-1.23457") + degree;
    // Turning the sign of 0.0 gives negative zero, which would print as "-0"; the text must have
    // no sign.
    QTest::newRow("zero") << 0.0 << QString("0") + degree << QString("0") + degree;
}

void TestRecords::splayAngleTexts()
{
    QFETCH(double, stored);
    QFETCH(QString, shown);
    QFETCH(QString, storedText);
    const ZynLoudSpeakerElement element("M", stored, false, QString(), QString());
    QCOMPARE(element.GetSplayAngleText(), shown);
    QCOMPARE(element.GetStoredSplayAngleText(), storedText);
}

// The allowed angles are positive and ascending, while stored angles have the opposite sign. The
// copy takes the first allowed value not below the turned angle: -3 becomes 3, the next allowed is
// 4, and -4 is stored. For 1 the turned value is -1, so the first entry, 0, is taken.
void TestRecords::copySplayAngles_data()
{
    QTest::addColumn<double>("source");
    QTest::addColumn<QList<double>>("allowed");
    QTest::addColumn<double>("expected");
    const QList<double> list { 0, 2, 4, 6 };
    QTest::newRow("exact") << -4.0 << list << -4.0;
    QTest::newRow("between") << -3.0 << list << -4.0;
    QTest::newRow("below first") << 1.0 << list << 0.0;
    // A source of -7 turns into 7, which lies above the last entry 6. The target then keeps its
    // own angle, as it does with an empty list.
    QTest::newRow("nothing above") << -7.0 << list << 99.0;
    QTest::newRow("last exact") << -6.0 << list << -6.0;
    QTest::newRow("empty list") << -2.0 << QList<double>() << 99.0;
}

void TestRecords::copySplayAngles()
{
    QFETCH(double, source);
    QFETCH(QList<double>, allowed);
    QFETCH(double, expected);
    const ZynSystemLoudSpeakerArray from = MakeBase(1, source);
    // 99 is not in any list and is no source angle, so finding it afterwards means the element was
    // left alone.
    ZynSystemLoudSpeakerArray to = MakeBase(1, 99.0);
    // The outer list holds one list of allowed angles per element, here a single one.
    to.CopySplayAngles(from, { allowed });
    QCOMPARE(to.GetElements()[0].GetSplayAngle(), expected);
}

void TestRecords::copySplayAnglesStopsAtShortestList()
{
    const QList<double> allowed { 0, 2, 4 };
    const ZynSystemLoudSpeakerArray from = MakeBase(3, -2.0);
    ZynSystemLoudSpeakerArray to = MakeBase(5, 99.0);
    to.CopySplayAngles(from, { allowed, allowed });
    // Three source elements, five targets and two allowed lists: the shortest has two, so only
    // elements 0 and 1 change.
    const double expected[5] = { -2.0, -2.0, 99.0, 99.0, 99.0 };
    for (int i = 0; i < 5; ++i)
        QCOMPARE(to.GetElements()[size_t(i)].GetSplayAngle(), expected[i]);

    // Source shorter than the allowed lists.
    ZynSystemLoudSpeakerArray again = MakeBase(5, 99.0);
    // Now the source is the shortest with three elements, so element 2 is the last one written and
    // element 3 keeps 99.
    again.CopySplayAngles(from, { allowed, allowed, allowed, allowed, allowed });
    QCOMPARE(again.GetElements()[2].GetSplayAngle(), -2.0);
    QCOMPARE(again.GetElements()[3].GetSplayAngle(), 99.0);
}

void TestRecords::copyOutputAssignments()
{
    ZynSystemLoudSpeakerArray from(MakeAnchor("S"), MakeElements(3), {});
    for (auto& element : from.GetElements()) {
        element.SetProcessorName("P");
        element.SetOutputChannelName("Output Channel 9");
    }
    // The target is longer than the source and has its own splay angle, -3 against the source's 0,
    // so an angle copied by mistake would be seen.
    ZynSystemLoudSpeakerArray to(MakeAnchor("T"), MakeElements(5, -3.0), {});
    // The source elements have this flag off. It must still be on at the end, which shows that the
    // copy leaves it alone.
    to.GetElements()[0].SetCenterLine(true);
    to.CopyOutputAssignments(from);
    for (int i = 0; i < 5; ++i) {
        const ZynLoudSpeakerElement& element = to.GetElements()[size_t(i)];
        // Elements 0 to 2 have a partner in the source; 3 and 4 keep the numbered names
        // MakeElements gave them.
        const bool copied = i < 3;
        QCOMPARE(
            element.GetProcessorName(), copied ? QStringLiteral("P") : QStringLiteral("Processor %1").arg(i));
        QCOMPARE(element.GetOutputChannelName(),
            copied ? QStringLiteral("Output Channel 9") : QStringLiteral("Channel %1").arg(i));
        QCOMPARE(element.GetModel(), QStringLiteral("Model %1").arg(i));
        QCOMPARE(element.GetSplayAngle(), -3.0);
    }
    QVERIFY(to.GetElements()[0].IsCenterLine());
}

void TestRecords::newAnchor()
{
    const ZynSystemLoudSpeakerAnchor anchor(
        "Main", "Flown Loudspeaker System", 1, 2, 3, 4, 5, 6, true, false, 7, 8);
    QCOMPARE(anchor.GetName(), QStringLiteral("Main"));
    QCOMPARE(anchor.GetType(), QStringLiteral("Flown Loudspeaker System"));
    QCOMPARE(anchor.GetX(), 1.0);
    QCOMPARE(anchor.GetY(), 2.0);
    QCOMPARE(anchor.GetZ(), 3.0);
    QCOMPARE(anchor.GetTilt(), 4.0);
    QCOMPARE(anchor.GetToe(), 5.0);
    QCOMPARE(anchor.GetRoll(), 6.0);
    QVERIFY(anchor.IsCenterLine());
    QVERIFY(!anchor.IsSolo());
    QCOMPARE(anchor.GetFactorOfSafety(), 7);
    QCOMPARE(anchor.GetPickUpPoint(), 8);
    // The remaining values are defaults that the constructor does not take as arguments. The
    // reference index starts at -1 while the anchor point starts at 0.
    QCOMPARE(anchor.GetReferenceIndex(), -1);
    QCOMPARE(anchor.GetAnchorPoint(), 0);
    QCOMPARE(anchor.GetCurrentDraw100(), 0.0);
    QCOMPARE(anchor.GetCurrentDraw115(), 0.0);
    QCOMPARE(anchor.GetCurrentDraw230(), 0.0);
    const ZynRiggingResults results = anchor.GetRiggingResults();
    QCOMPARE(results.totalWeight, 0.0);
    QVERIFY(results.elementWeights.isEmpty());
    QVERIFY(results.fosOverallShear.isEmpty());
}

void TestRecords::anchorCloneStartsWithoutResults()
{
    auto anchor = MakeAnchor("Main");
    // These fields are not constructor arguments, so a clone made only by calling the constructor
    // again would lose them.
    anchor->SetCurrentDraw100(1.5);
    anchor->SetCurrentDraw115(1.25);
    anchor->SetCurrentDraw230(0.75);
    anchor->SetAnchorPoint(3);
    anchor->SetReferenceIndex(2);
    anchor->SetRiggingResults(SomeResults());

    const auto clone = anchor->Clone("Main copy");
    QCOMPARE(clone->GetName(), QStringLiteral("Main copy"));
    QCOMPARE(clone->GetType(), anchor->GetType());
    QCOMPARE(clone->GetX(), 1.0);
    QCOMPARE(clone->GetZ(), 3.0);
    QCOMPARE(clone->GetRoll(), 6.0);
    QVERIFY(clone->IsCenterLine());
    QVERIFY(clone->IsSolo());
    QCOMPARE(clone->GetFactorOfSafety(), 1);
    QCOMPARE(clone->GetPickUpPoint(), 2);
    QCOMPARE(clone->GetCurrentDraw100(), 1.5);
    QCOMPARE(clone->GetCurrentDraw115(), 1.25);
    QCOMPARE(clone->GetCurrentDraw230(), 0.75);
    QCOMPARE(clone->GetAnchorPoint(), 3);
    QCOMPARE(clone->GetReferenceIndex(), 2);
    // The rigging results are the one part that Clone leaves behind: the clone starts with zero
    // weight and empty lists, and the original keeps its 120.5 and three weights.
    QCOMPARE(clone->GetRiggingResults().totalWeight, 0.0);
    QVERIFY(clone->GetRiggingResults().elementWeights.isEmpty());
    QVERIFY(clone->GetRiggingResults().fosFrontRear.isEmpty());

    QCOMPARE(anchor->GetRiggingResults().totalWeight, 120.5);
    QCOMPARE(anchor->GetRiggingResults().elementWeights.size(), 3);
}

void TestRecords::riggingResultsAreCopies()
{
    auto anchor = MakeAnchor("Main");
    anchor->SetRiggingResults(SomeResults());
    // The getter returns by value. Qt lists share their data until one side writes, so the changes
    // below must detach the copy and leave the anchor's lists as they were.
    ZynRiggingResults copy = anchor->GetRiggingResults();
    copy.elementWeights[0] = 1000.0;
    copy.fosFrontRear.append(QVector2D(1, 1));
    copy.totalWeight = 1.0;
    QCOMPARE(anchor->GetRiggingResults().elementWeights[0], 40.0);
    QCOMPARE(anchor->GetRiggingResults().fosFrontRear.size(), 2);
    QCOMPARE(anchor->GetRiggingResults().totalWeight, 120.5);

    ZynRiggingResults self = SomeResults();
    ZynRiggingResults& alias = self;
    // The reference names the same object, so this is a self-assignment. An operator that cleared
    // its lists before copying would lose them here.
    self = alias;
    QCOMPARE(self.totalWeight, 120.5);
    QCOMPARE(self.elementWeights, QList<double>({ 40.0, 40.5, 40.0 }));
    QCOMPARE(self.fosFrontRear.size(), 2);
}

// The factors lie in one flat list, case by case: index = case * element count + element. With
// four elements, 1 * 4 + 1 = 5 and 2 * 4 + 3 = 11, so the cases run minus 10, 0, plus 10.
void TestRecords::safetyFactorIndex()
{
    // Four elements: element 1 in the 0° case and element 3 in the +10° case.
    QCOMPARE(ZynRiggingResults::SafetyFactorIndex(1, ZynRiggingResults::PullBack0, 4), 5);
    QCOMPARE(ZynRiggingResults::SafetyFactorIndex(3, ZynRiggingResults::PullBackPlus10, 4), 11);
    QCOMPARE(ZynRiggingResults::SafetyFactorIndex(0, ZynRiggingResults::PullBackMinus10, 4), 0);
}

// Runs the slots under a core application, without a GUI. The moc output is included below it
// because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
