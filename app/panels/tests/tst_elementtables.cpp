// The element-table helpers, the splay table and the loudspeaker element
// table, loaded from systems of an in-memory project over made-up rigging
// data; Qt's model tester watches every load, reload and emptying.
#include "fixtures/PanelProjectFixture.h"

#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynProductNames.h"
#include "panels/models/ZynElementTableHelpers.h"
#include "panels/models/ZynLoudSpeakerModel.h"
#include "panels/models/ZynSplayModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {
using Flag = ZynSettingsModel::Flag;
// In this mode a broken model rule, such as a wrong row signal, aborts the run at the faulty call
// instead of only logging it.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
// Model names that the rigging data of these tests knows: one grid and two loudspeakers.
const QString G = QStringLiteral("Test Grid");
const QString L = QStringLiteral("Test L");
const QString M = QStringLiteral("Test M");

// Reads the choices as numbers for comparison with a literal list; a cell without choices gives an
// empty list.
QList<double> Choices(const ZynSettingsModel& model, int row, int column)
{
    QList<double> values;
    for (const QVariant& choice : model.data(model.index(row, column), ZynSettingsModel::Options).toList())
        values << choice.toDouble();
    return values;
}

// Every zero among the choices is +0: a shown "-0" would confuse the user.
bool NoNegativeZero(const QList<double>& values)
{
    // -0.0 == 0.0 is true, so comparing values cannot tell them apart and the sign bit has to be
    // read.
    for (double value : values) {
        if (value == 0.0 && std::signbit(value))
            return false;
    }
    return true;
}

// One element per angle, the first with the given model and the rest with L: (G, { 0, 1, 2 })
// gives grid, L, L. An empty angle list gives no elements.
std::vector<ZynLoudSpeakerElement> Elements(const QString& first, const QList<double>& splays)
{
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 0; i < splays.size(); ++i)
        elements.emplace_back(i == 0 ? first : L, splays[i], false, QString(), QString());
    return elements;
}

// Reads the edit role, so a blank cell comes back as an invalid variant and can be told from a
// zero.
QVariant Value(const ZynSettingsModel& model, int row, int column)
{
    return model.data(model.index(row, column), Qt::EditRole);
}
} // namespace

// The tests that load systems each create their own project, declared before the model so that it
// outlives the model and its tester.
class TestElementTables : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void totalSplayLimit_data();
    void totalSplayLimit();
    void rowsLayoutsAndProductLists();
    void splayFlownWithGrid();
    void splayNPointSource();
    void splayGroundStackedAndReference();
    void splayMidAnchoredPointSource();
    void splaySeveralSystems();
    void elementTableFlown();
    void elementTableSeveralSystems();
    void elementTableGroups();
};

void TestElementTables::initTestCase()
{
    // When initTestCase fails, Qt Test runs none of the other tests, so missing services show up
    // once and not in every test.
    QVERIFY(PreparePanelServices());
}

// Every row gives the first element's model, the stored angles, the index being changed, its new
// angle and the expected verdict. Column names and types must match the QFETCH lines of the test
// below.
void TestElementTables::totalSplayLimit_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QList<double>>("splays");
    QTest::addColumn<int>("changed");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("valid");
    // The three fixed angles sum to 300, so the changed one decides on which side of the limit the
    // total falls.
    const QList<double> ktr { 100, 100, 100, 0 };
    QTest::newRow("KTR-1P below 330") << "KTR-1P" << ktr << 3 << 29.9 << true;
    // 300 + 30.0 reaches 330 exactly and is refused: the limit itself is not allowed.
    QTest::newRow("KTR-1P at 330") << "KTR-1P" << ktr << 3 << 30.0 << false;
    // Sizes are summed, 300 + 29.9 = 329.9; a signed sum would give 270.1 and could not show the
    // rule.
    QTest::newRow("negative counts by size") << "KTR-1P" << ktr << 3 << -29.9 << true;
    // The stored 300 at the changed index is replaced, not added, otherwise the total would be
    // 629.9.
    QTest::newRow("old angle ignored")
        << "KTR-2P" << QList<double> { 100, 100, 100, 300 } << 3 << 29.9 << true;
    // The sizes sum to 330 and are refused, while the signed sum would be only -270.
    QTest::newRow("negative stored angles")
        << "KTR-1P" << QList<double> { -100, -100, -100, 0 } << 3 << 30.0 << false;
    // A family with a higher limit: 339 passes here, and 340 in the next row does not.
    QTest::newRow("WF-1P 339") << "WF-1P" << QList<double> { 300, 0 } << 1 << 39.0 << true;
    QTest::newRow("WF-1P 340") << "WF-1P" << QList<double> { 300, 0 } << 1 << 40.0 << false;
    // 300 + 39.5 = 339.5 passes, which puts this family's limit above 330 as well.
    QTest::newRow("KTSmini 340") << "KTSmini (80 x 50)" << QList<double> { 300, 0 } << 1 << 39.5 << true;
    // A model outside the named families stops at 320; 319.9 in the next row still passes.
    QTest::newRow("other 320") << L << QList<double> { 300, 0 } << 1 << 20.0 << false;
    QTest::newRow("other below 320") << L << QList<double> { 300, 0 } << 1 << 19.9 << true;
    // One element has only index 0, so changing index 1 is refused even with an angle of 0.
    QTest::newRow("index outside") << L << QList<double> { 0 } << 1 << 0.0 << false;
}

void TestElementTables::totalSplayLimit()
{
    QFETCH(QString, first);
    QFETCH(QList<double>, splays);
    QFETCH(int, changed);
    QFETCH(double, angle);
    QFETCH(bool, valid);
    QCOMPARE(IsTotalSplayAngleValid(Elements(first, splays), changed, angle), valid);
}

void TestElementTables::rowsLayoutsAndProductLists()
{
    // Ground stacks are listed in reverse: element 0 of 4 goes to row 4 - 1 - 0 = 3. Flown arrays
    // keep the index as the row.
    QCOMPARE(GetElementRow(0, 4, ZYN_INVENTORY_GROUND_STACKED_ARRAY), 3);
    QCOMPARE(GetElementRow(3, 4, ZYN_INVENTORY_GROUND_STACKED_ARRAY), 0);
    QCOMPARE(GetElementRow(1, 4, ZYN_INVENTORY_FLOWN_ARRAY), 1);

    // Single elements match whatever their model, and angles never matter. With two elements, a
    // grid first and a loudspeaker first do not match, nor do two elements and three.
    QVERIFY(IsSameElementLayout(Elements(L, { 0 }), Elements(M, { 5 })));
    QVERIFY(IsSameElementLayout(Elements(G, { 0, 0 }), Elements(G, { 1, 2 })));
    QVERIFY(!IsSameElementLayout(Elements(G, { 0, 0 }), Elements(L, { 0, 0 })));
    QVERIFY(!IsSameElementLayout(Elements(G, { 0, 0 }), Elements(G, { 0, 0, 0 })));

    // The second argument selects the grid list just as it does in GetGridNames, and the next two
    // checks show one name that is offered under 0 but not under 2.
    QCOMPARE(GetProductOptions(ZYN_INVENTORY_FLOWN_ARRAY, 0), ZynProductNames::GetGridNames(0));
    QVERIFY(GetProductOptions(ZYN_INVENTORY_FLOWN_ARRAY, 0).contains("VRAK-YK"));
    QVERIFY(!GetProductOptions(ZYN_INVENTORY_FLOWN_ARRAY, 2).contains("VRAK-YK"));
    QVERIFY(!GetProductOptions(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, 2).isEmpty());
    QCOMPARE(
        GetProductOptions(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, 2), ZynProductNames::GetNPointSourceProducts());
    QCOMPARE(
        GetProductOptions(ZYN_INVENTORY_GROUND_STACKED_ARRAY, 2), ZynProductNames::GetGroundStackProducts());
    QVERIFY(GetProductOptions(ZYN_INVENTORY_PROCESSOR, 2).isEmpty());

    const ZynRigConstraints* l = ZynRigConstraintsRegistry::GetRigConstraints(L);
    // What may follow the same loudspeaker depends on the kind of array: the plate appears only in
    // the N-point-source list. A kind without such a list, or null constraints, gives an empty
    // list.
    QCOMPARE(GetFollowingProductOptions(l, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY),
        (QStringList { L, M, "GROL50-K7" }));
    QCOMPARE(GetFollowingProductOptions(l, ZYN_INVENTORY_GROUND_STACKED_ARRAY), (QStringList { L, M }));
    QCOMPARE(GetFollowingProductOptions(l, ZYN_INVENTORY_POINT_SOURCE_ARRAY), QStringList { L });
    QVERIFY(GetFollowingProductOptions(l, ZYN_INVENTORY_GRADIENT_ARRAY).isEmpty());
    QVERIFY(GetFollowingProductOptions(nullptr, ZYN_INVENTORY_FLOWN_ARRAY).isEmpty());

    // Without an active project the element table leaves a loaded array alone.
    QVERIFY(!ZynProjectManager::GetInstance()->GetActiveProject());
    // Built directly instead of through PanelProject, so that no project becomes active. The array
    // has three elements, which keeps a load distinguishable from the two rows set below.
    ZynFlownLoudSpeakerArray array(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("Fly", QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
        nullptr, Elements(G, { 0, 0, 0 }), {});
    ZynLoudSpeakerModel model;
    model.setRowCount(2);
    model.SetArray(&array);
    QCOMPARE(model.rowCount(), 2);
    // Emptying needs no project, unlike loading.
    model.SetArray(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

// A grid shows its name without an editor and no number; the loudspeakers
// are numbered and offer the angles keyed by their upper neighbour. Without
// a reference element the load stops there; with one, the choices from it
// on change sign and the reference offers 0 alone.
void TestElementTables::splayFlownWithGrid()
{
    PanelProject fixture;
    ZynSplayModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    // The last two arguments are the anchor point and the reference index; -1 means no reference,
    // so the first load shows the choices with the signs of the table.
    ZynSystemObject* fly
        = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", { G, L, L, L }, { 0, 1, 2, 4 }, 0, -1);
    model.SetArray(fly->GetLoudSpeakerArray());
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(!Value(model, 0, ZynSplayModel::Id).isValid());
    // The blank number must also read as empty text, not as "0".
    QCOMPARE(model.data(model.index(0, ZynSplayModel::Id)).toString(), QString());
    // The grid takes row 0 but no number, so number, row and element index are equal for the
    // loudspeakers.
    for (int row = 1; row < 4; ++row) {
        QCOMPARE(Value(model, row, ZynSplayModel::Id).toString(), QString::number(row));
        QCOMPARE(model.data(model.index(row, 0), ZynSettingsModel::SpeakerIndex).toInt(), row);
        QVERIFY(!model.TestFlag(model.index(row, ZynSplayModel::Id), Flag::Editable));
    }
    QCOMPARE(Value(model, 0, ZynSplayModel::Splay).toString(), G);
    // Testing for None holds only when no bit is set, which is stricter than checking the two
    // editor bits.
    QVERIFY(model.TestFlag(model.index(0, ZynSplayModel::Splay), Flag::None));
    // Row 1 is keyed by the grid and row 2 by a loudspeaker, hence the two different lists.
    QCOMPARE(Choices(model, 1, ZynSplayModel::Splay), (QList<double> { 0, -1, -2 }));
    QCOMPARE(Choices(model, 2, ZynSplayModel::Splay), (QList<double> { 0, -2, -4, -6 }));
    QVERIFY(model.TestFlag(model.index(2, ZynSplayModel::Splay), Flag::Hidden | Flag::Editable));
    QCOMPARE(Value(model, 3, ZynSplayModel::Splay).toDouble(), 4.0);

    // Reload with element 1 as the reference.
    fly->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(1);
    // The load writes fresh choices before it turns their signs, so reloading the same array does
    // not turn them twice.
    model.SetArray(fly->GetLoudSpeakerArray());
    QCOMPARE(Choices(model, 1, ZynSplayModel::Splay), QList<double> { 0 });
    QCOMPARE(Choices(model, 3, ZynSplayModel::Splay), (QList<double> { 0, 2, 4, 6 }));
    // Negating by 0.0 - x keeps the zero positive, where a plain minus would give -0.
    QVERIFY(NoNegativeZero(Choices(model, 3, ZynSplayModel::Splay)));

    // A reference index the project file got wrong counts as none.
    fly->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(9);
    // Index 9 in an array of 4 is treated as -1, so the choices go back to the signs of the table.
    model.SetArray(fly->GetLoudSpeakerArray());
    QCOMPARE(Choices(model, 3, ZynSplayModel::Splay), (QList<double> { 0, -2, -4, -6 }));
    // A null array must be ignored here, whereas SetArray below empties the table for it.
    model.UpdateSplayValues(nullptr);
    model.SetArray(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

// Loudspeakers at even places offer 0 alone; the cluster plate takes a
// number it does not show and offers its own table; values show negated.
// With the top bracket first, every loudspeaker offers the bracket's angles.
void TestElementTables::splayNPointSource()
{
    PanelProject fixture;
    ZynSplayModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    // Places count from 0, so the plate stands at the odd place 1 between two loudspeakers at even
    // places.
    ZynSystemObject* npoint
        = fixture.AddSystem(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N", { L, "GROL50-K7", L }, { 0, 10, 0 });
    model.SetArray(npoint->GetLoudSpeakerArray());
    QCOMPARE(Value(model, 0, ZynSplayModel::Id).toString(), QString("1"));
    QVERIFY(!Value(model, 1, ZynSplayModel::Id).isValid());
    QCOMPARE(Value(model, 2, ZynSplayModel::Id).toString(), QString("3"));
    for (int row : { 0, 2 }) {
        QCOMPARE(Choices(model, row, ZynSplayModel::Splay), QList<double> { 0 });
        QVERIFY(NoNegativeZero(Choices(model, row, ZynSplayModel::Splay)));
        QVERIFY(NoNegativeZero({ Value(model, row, ZynSplayModel::Splay).toDouble() }));
    }
    // The sign is turned in SplayChoices and again in ApplyReferenceSplays, as the reference is
    // element 0, so the choices keep the sign of the table. The value is turned once: a stored 10
    // shows as -10.
    QCOMPARE(Choices(model, 1, ZynSplayModel::Splay), (QList<double> { 10, 15, 20 }));
    QCOMPARE(Value(model, 1, ZynSplayModel::Splay).toDouble(), -10.0);

    ZynSystemObject* bracket
        = fixture.AddSystem(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "B", { "FENK-K7", L, L }, { 0, 0, 5 });
    model.SetArray(bracket->GetLoudSpeakerArray());
    // The bracket takes no number, so the first loudspeaker is 1.
    QCOMPARE(Value(model, 1, ZynSplayModel::Id).toString(), QString("1"));
    QCOMPARE(Choices(model, 1, ZynSplayModel::Splay), (QList<double> { -5, 0, 5 }));
    // Row 2 is an even place and would offer 0 alone without the bracket. The order -5, 0, 5 shows
    // the double turn of the sign as well, since a single one would give 5, 0, -5.
    QCOMPARE(Choices(model, 2, ZynSplayModel::Splay), (QList<double> { -5, 0, 5 }));
    QCOMPARE(Value(model, 2, ZynSplayModel::Splay).toDouble(), -5.0);
}

// Element i of n sits in row n - 1 - i with all of its cells; element 0
// takes the choices next to element 1 when another element is the reference.
void TestElementTables::splayGroundStackedAndReference()
{
    PanelProject fixture;
    ZynSplayModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    // Four elements with element 2 as the reference. In table rows 0 to 3 stand elements 3, 2, 1
    // and 0.
    ZynSystemObject* stack = fixture.AddSystem(
        ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", { L, L, L, L }, { 1, 2, 3, 4 }, 0, 2);
    model.SetArray(stack->GetLoudSpeakerArray());
    QCOMPARE(Value(model, 3, ZynSplayModel::Id).toString(), QString("1"));
    QCOMPARE(model.data(model.index(3, 1), ZynSettingsModel::SpeakerIndex).toInt(), 0);
    QCOMPARE(Value(model, 3, ZynSplayModel::Splay).toDouble(), 1.0);
    QCOMPARE(Value(model, 0, ZynSplayModel::Id).toString(), QString("4"));
    QCOMPARE(Choices(model, 1, ZynSplayModel::Splay), QList<double> { 0 }); // element 2, the reference
    // Element 0 takes its choices from its pairing with element 1 and lies before the reference,
    // so the sign stays. Element 3 in row 0 lies after it and shows -5, while element 1 in row 2
    // keeps 5.
    QCOMPARE(Choices(model, 3, ZynSplayModel::Splay), (QList<double> { 0, 5 }));
    QCOMPARE(Choices(model, 0, ZynSplayModel::Splay), (QList<double> { 0, -5 }));
    QCOMPARE(Choices(model, 2, ZynSplayModel::Splay), (QList<double> { 0, 5 }));

    // Same count: cells the load does not write keep their contents.
    model.setData(model.index(2, 0), "note", Qt::ToolTipRole);
    model.SetArray(stack->GetLoudSpeakerArray());
    QCOMPARE(model.data(model.index(2, 0), Qt::ToolTipRole).toString(), QString("note"));
    // Changing the element alone does not reach the table; UpdateSplayValues carries it over, to
    // row 3 for element 0.
    stack->GetLoudSpeakerArray()->GetElements()[0].SetSplayAngle(7);
    model.UpdateSplayValues(stack->GetLoudSpeakerArray());
    QCOMPARE(Value(model, 3, ZynSplayModel::Splay).toDouble(), 7.0);
}

// Mid-anchored point source: element 0 is keyed by itself, the reference and
// the next element get half angles, and the reference keeps its choices.
void TestElementTables::splayMidAnchoredPointSource()
{
    PanelProject fixture;
    ZynSplayModel model;
    // Element 1 is the reference, so one element lies before it and one after.
    ZynSystemObject* point = fixture.AddSystem(ZYN_INVENTORY_POINT_SOURCE_ARRAY, "P", { L, L, L },
        { 0, 0, 0 }, ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT, 1);
    model.SetArray(point->GetLoudSpeakerArray());
    // Element 0 gets whole angles because halving stops at the reference and its successor. All
    // models are the same, so the key used for the lookup makes no difference to the numbers.
    QCOMPARE(Choices(model, 0, ZynSplayModel::Splay), (QList<double> { -10, -20, -30 }));
    // Halved from -10, -20, -30 and left out of the sign turn. Element 2 in the next check is
    // halved and turned, which gives 5, 10, 15.
    QCOMPARE(Choices(model, 1, ZynSplayModel::Splay), (QList<double> { -5, -10, -15 }));
    QCOMPARE(Choices(model, 2, ZynSplayModel::Splay), (QList<double> { 5, 10, 15 }));

    // A negative index counts as no reference, so element 2 is neither halved nor turned.
    point->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(-7);
    model.SetArray(point->GetLoudSpeakerArray());
    QCOMPARE(Choices(model, 2, ZynSplayModel::Splay), (QList<double> { -10, -20, -30 }));
}

// Several systems share the table when their layouts match; differing angles
// show blank and Varied; another element count empties it.
void TestElementTables::splaySeveralSystems()
{
    PanelProject fixture;
    ZynSplayModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    // The first two systems differ only in their last angle, 4 against 6, and the third only in
    // its element count.
    ZynSystemObject* a = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "A", { L, L, L }, { 0, 2, 4 });
    ZynSystemObject* b = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "B", { L, L, L }, { 0, 2, 6 });
    ZynSystemObject* c = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "C", { L, L, L, L });
    auto* box = new ZynCuboid;
    box->CreateGeometry();
    fixture.project()->GetLayerManager()->GetCurrentLayer()->InsertObject(box);
    // The cuboid and the null pointer must be skipped, leaving a and b to be compared.
    QVERIFY(model.LoadCommonElements(QList<ZynObject*> { box, a, nullptr, b }));
    // Both systems store 2 here, so the value stays; the next row holds 4 and 6 and goes blank.
    QCOMPARE(Value(model, 1, ZynSplayModel::Splay).toDouble(), 2.0);
    QVERIFY(!Value(model, 2, ZynSplayModel::Splay).isValid());
    QVERIFY(model.TestFlag(model.index(2, ZynSplayModel::Splay), Flag::Varied));

    QVERIFY(!model.LoadCommonElements(QVector<ZynSystemObject*> { a, c }));
    QCOMPARE(model.rowCount(), 0);

    ZynSystemObject* one = fixture.AddSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "One", { L });
    ZynSystemObject* other = fixture.AddSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Other", { M });
    // Arrays of one element share the table even though their models differ.
    QVERIFY(model.LoadCommonElements(QVector<ZynSystemObject*> { one, other }));
    QCOMPARE(model.rowCount(), 1);
    // Without any loudspeaker system the load still reports success.
    QVERIFY(model.LoadCommonElements(QList<ZynObject*> { box }));
}

// Flown [grid, L, L, L]: the grid row has no number and reports isGrid; the
// Model choices follow the element above; processor and output choices come
// from the project.
void TestElementTables::elementTableFlown()
{
    PanelProject fixture;
    ZynDeviceConfigurationSettings* amp = fixture.project()->AddSignalProcessor("Marrick 408", "Amp");
    QVERIFY(amp);
    // The fourth product has no constraints, which tests both its own row and the choices of the
    // row after it.
    ZynSystemObject* fly = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", { G, L, L, "Unknown", L });
    const QStringList outputs = amp->GetOutputChannelNames();
    QVERIFY(!outputs.isEmpty());
    PanelProject::Patch(fly, "Amp", { QString(), outputs.value(0), outputs.value(1) });
    // Names a processor that the project does not have.
    fly->GetLoudSpeakerArray()->GetElements()[3].SetProcessorName("Gone");

    ZynLoudSpeakerModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    QCOMPARE(model.headerData(ZynLoudSpeakerModel::Processor, Qt::Horizontal).toString(),
        QString("Processor Name"));
    // The spy must be connected before the load, because the signals are sent during it.
    QSignalSpy grid(&model, &ZynLoudSpeakerModel::gridStatusUpdatedForRow);
    model.SetArray(fly->GetLoudSpeakerArray());
    QCOMPARE(model.rowCount(), 5);
    // One signal per row, carrying the row and whether it holds a grid.
    QCOMPARE(grid.count(), 5);
    QCOMPARE(grid.at(0), (QVariantList { 0, true }));
    QCOMPARE(grid.at(3), (QVariantList { 3, false }));

    QVERIFY(!Value(model, 0, ZynLoudSpeakerModel::Id).isValid());
    // The product without constraints is numbered 3 here, unlike in the splay table, where it
    // would stay blank.
    QCOMPARE(Value(model, 3, ZynLoudSpeakerModel::Id).toString(), QString("3"));
    QCOMPARE(Value(model, 4, ZynLoudSpeakerModel::Id).toString(), QString("4"));
    auto modelChoices = [&](int row) {
        return model.data(model.index(row, ZynLoudSpeakerModel::Model), ZynSettingsModel::Options)
            .toStringList();
    };
    // The grid lists depend on the project's application mode, so the expected lists use the same
    // one.
    const int mode = fixture.project()->GetSettings()->applicationMode;
    QCOMPARE(modelChoices(0), ZynProductNames::GetGridNames(mode));
    QCOMPARE(modelChoices(1), (QStringList { L, M }));
    // The choices depend on the product above: after the grid in row 1 there is no plate, after a
    // loudspeaker in row 2 there is.
    QCOMPARE(modelChoices(2), (QStringList { L, M, "GROL50-K7" }));
    QCOMPARE(modelChoices(4), ZynProductNames::GetGridNames(mode)); // after a product without constraints
    QCOMPARE(Value(model, 2, ZynLoudSpeakerModel::Model).toString(), L);
    QCOMPARE(Choices(model, 2, ZynLoudSpeakerModel::Splay), (QList<double> { 0, -2, -4, -6 }));
    QVERIFY(!model.TestFlag(model.index(0, ZynLoudSpeakerModel::Splay), Flag::Editable));

    // The first entry is a prompt and not a processor, so the real names start at position 1; the
    // output list is built the same way.
    QCOMPARE(
        model.data(model.index(1, ZynLoudSpeakerModel::Processor), ZynSettingsModel::Options).toStringList(),
        (QStringList { "Select Processor", "Amp" }));
    QCOMPARE(
        model.data(model.index(1, ZynLoudSpeakerModel::Output), ZynSettingsModel::Options).toStringList(),
        QStringList { "Select Channel" } + outputs);
    QCOMPARE(Value(model, 2, ZynLoudSpeakerModel::Output).toString(), outputs.value(1));
    // An unknown processor has no outputs to offer, so only the prompt remains.
    QCOMPARE(
        model.data(model.index(3, ZynLoudSpeakerModel::Output), ZynSettingsModel::Options).toStringList(),
        QStringList { "Select Channel" });
    QCOMPARE(Value(model, 1, ZynLoudSpeakerModel::CenterLine).toBool(), false);

    model.SetArray(nullptr);
    QCOMPARE(model.rowCount(), 0);
}

// Shared element tables: blanks and Varied where systems differ, an Output
// without choices under a Varied processor, Model read-only for arrays of
// several elements, and an empty table for another layout.
void TestElementTables::elementTableSeveralSystems()
{
    PanelProject fixture;
    QVERIFY(fixture.project()->AddSignalProcessor("Marrick 408", "Amp 1"));
    QVERIFY(fixture.project()->AddSignalProcessor("Marrick 408", "Amp 2"));
    ZynSystemObject* a = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "A", { L, L, L });
    ZynSystemObject* b = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "B", { L, L, L });
    ZynSystemObject* c = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "C", { L, L, L, L });
    PanelProject::Patch(a, "Amp 1", { "1", "2", "3" });
    PanelProject::Patch(b, "Amp 2", { "1", "2", "3" });
    // Gives the last element of b the same processor and output as in a, so that row 2 agrees
    // while rows 0 and 1 do not.
    b->GetLoudSpeakerArray()->GetElements()[2].SetProcessorName("Amp 1");
    b->GetLoudSpeakerArray()->GetElements()[2].SetOutputChannelName("3");

    ZynLoudSpeakerModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    QVERIFY(model.LoadCommonElements(QVector<ZynSystemObject*> { a, b }));
    for (int row : { 0, 1 }) {
        // The output names are equal in both systems, yet Output counts as varied too, because the
        // same name on another processor is another output.
        for (int column : { ZynLoudSpeakerModel::Processor, ZynLoudSpeakerModel::Output }) {
            QVERIFY(!Value(model, row, column).isValid());
            QVERIFY(model.TestFlag(model.index(row, column), Flag::Varied));
        }
        QVERIFY(Choices(model, row, ZynLoudSpeakerModel::Output).isEmpty());
    }
    QCOMPARE(Value(model, 2, ZynLoudSpeakerModel::Processor).toString(), QString("Amp 1"));
    QVERIFY(!model.TestFlag(model.index(2, ZynLoudSpeakerModel::Output), Flag::Varied));
    QCOMPARE(Value(model, 1, ZynLoudSpeakerModel::Model).toString(), L);
    // Readonly tests true only with all three of its bits set, so this also covers Hidden and
    // Editable.
    QVERIFY(model.TestFlag(model.index(1, ZynLoudSpeakerModel::Model), Flag::Readonly));

    QVERIFY(!model.LoadCommonElements(QVector<ZynSystemObject*> { a, c }));
    QCOMPARE(model.rowCount(), 0);

    ZynSystemObject* one = fixture.AddSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "One", { L });
    ZynSystemObject* other = fixture.AddSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Other", { M });
    QVERIFY(model.LoadCommonElements(QVector<ZynSystemObject*> { one, other }));
    // One element each, with different models: the cell goes blank and Varied, but without Hidden
    // it cannot be Readonly, so a common model can still be chosen.
    QVERIFY(!Value(model, 0, ZynLoudSpeakerModel::Model).isValid());
    QVERIFY(model.TestFlag(model.index(0, ZynLoudSpeakerModel::Model), Flag::Varied));
    QVERIFY(!model.TestFlag(model.index(0, ZynLoudSpeakerModel::Model), Flag::Hidden));

    ZynSystemObject* n1 = fixture.AddSystem(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N1", { L, L }, { 0, 10 });
    ZynSystemObject* n2 = fixture.AddSystem(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "N2", { L, L }, { 0, 10 });
    QVERIFY(model.LoadCommonElements(QVector<ZynSystemObject*> { n1, n2 }));
    // Both systems store 10, shown as -10. Comparing the stored angle with the shown cell would
    // wrongly mark the row as Varied.
    QCOMPARE(Value(model, 1, ZynLoudSpeakerModel::Splay).toDouble(), -10.0);
    QVERIFY(!model.TestFlag(model.index(1, ZynLoudSpeakerModel::Splay), Flag::Varied));

    // A ground stack lists element 0 last, also in the element table.
    ZynSystemObject* stack = fixture.AddSystem(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "S", { M, L, L, L });
    // The odd model stands at element 0, so finding it in row 3 with number 1 shows that the whole
    // row moved, not just one cell.
    model.SetArray(stack->GetLoudSpeakerArray());
    QCOMPARE(Value(model, 3, ZynLoudSpeakerModel::Model).toString(), M);
    QCOMPARE(Value(model, 3, ZynLoudSpeakerModel::Id).toString(), QString("1"));
}

// Groups: members in order, geometry skipped; the forwards of the grouped
// settings; the splay refresh marks what a later member changes.
void TestElementTables::elementTableGroups()
{
    PanelProject fixture;
    ZynLayer* layer = fixture.project()->GetLayerManager()->GetCurrentLayer();
    auto* geometry = new ZynObjectAssembly(ZYN_GROUP_OBJECT);
    auto* box = new ZynCuboid;
    box->CreateGeometry();
    geometry->SetMembers({ box });
    layer->InsertObject(geometry);
    ZynLoudSpeakerModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    // A group of pure geometry loads successfully and gives no rows, while a missing model in the
    // check below is a failure.
    QVERIFY(LoadGroupElementTable(&model, geometry));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!LoadGroupElementTable(nullptr, geometry));

    ZynSystemObject* a
        = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "A", { G, L, L }, { 0, 2, 4 }, 0, -1, false);
    ZynSystemObject* b
        = fixture.AddSystem(ZYN_INVENTORY_FLOWN_ARRAY, "B", { G, L, L }, { 0, 2, 4 }, 0, -1, false);
    auto* group = new ZynObjectAssembly(ZYN_SYSTEM_GROUP_OBJECT);
    group->SetMembers({ a, b });
    layer->InsertObject(group);
    // The members have equal angles at this point, so nothing may be marked before the change
    // below.
    QVERIFY(LoadGroupElementTable(&model, group));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(!model.TestFlag(model.index(2, ZynLoudSpeakerModel::Splay), Flag::Varied));

    // Element 1 changes alike in both members, element 2 only in b. Row 1 must therefore take the
    // new 3 without a mark, and row 2 must turn blank and Varied.
    a->GetLoudSpeakerArray()->GetElements()[1].SetSplayAngle(3);
    b->GetLoudSpeakerArray()->GetElements()[1].SetSplayAngle(3);
    b->GetLoudSpeakerArray()->GetElements()[2].SetSplayAngle(5);
    // Only the splay column is refreshed, without loading the group again.
    RefreshGroupSplayColumn(&model, group);
    QCOMPARE(Value(model, 1, ZynLoudSpeakerModel::Splay).toDouble(), 3.0);
    QVERIFY(!model.TestFlag(model.index(1, ZynLoudSpeakerModel::Splay), Flag::Varied));
    QVERIFY(!Value(model, 2, ZynLoudSpeakerModel::Splay).isValid());
    QVERIFY(model.TestFlag(model.index(2, ZynLoudSpeakerModel::Splay), Flag::Varied));
    // A missing model must be tolerated without a crash.
    RefreshGroupSplayColumn(nullptr, group);
}

// Creates the application object and runs the private slots. The moc file included after it is
// needed because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestElementTables)
#include "tst_elementtables.moc"
