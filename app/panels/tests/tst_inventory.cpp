// The inventory model, its rename rules against the active project, and the
// visible and typed filters stacked over it as the main window stacks them.
#include "fixtures/PanelProjectFixture.h"

#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStringListModel>
#include <QtTest>

namespace {
using Tester = QAbstractItemModelTester;
// In fatal mode the tester aborts the run at the signal or call that broke the model contract, so
// the stack shows the cause.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
} // namespace

// Each test builds its own model; only the services prepared in initTestCase are shared. Tests
// that need an active project hold a PanelProject in local scope, so it is gone again when the
// scope ends.
class TestInventory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void itemsRolesAndFlags();
    void renameRules();
    void renameByIdAndThroughViews();
    void filters();
};

void TestInventory::initTestCase()
{
    // When this check fails, Qt Test runs none of the test functions, so a missing service shows
    // up once and not as a row of odd failures.
    QVERIFY(PreparePanelServices());
}

// Ids are unique; rows report name, type text and the five roles; a locked
// item is selectable but not enabled; visibility and lock always signal.
void TestInventory::itemsRolesAndFlags()
{
    ZynInventoryModel model;
    // Attached while the model is still empty, so the tester also watches the first insertion and
    // the last reset.
    Tester tester(&model, kFatal);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Clearing an empty model still resets it. That gives count 1 here and 2 after the second
    // Clear at the end, since adding and removing rows must not reset.
    model.Clear();
    QCOMPARE(reset.count(), 1);

    QVERIFY(model.AddItem("Fly", "id-1", ZYN_INVENTORY_FLOWN_ARRAY, true));
    // The id alone decides: a new name and another type do not help. The row count of 2 below
    // shows that the refused item left nothing behind.
    QVERIFY(!model.AddItem("Other", "id-1", ZYN_INVENTORY_GEOMETRY, true));
    // The optional last argument is the subtype. It replaces the general type text in column 1,
    // which is why "Amp" shows "Marrick 408" while "Fly" shows the text of its type.
    QVERIFY(model.AddItem("Amp", "id-2", ZYN_INVENTORY_PROCESSOR, false, "Marrick 408"));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 2);

    // Taken from column 1 on purpose of the checks below: the custom roles describe the row and
    // answer from the type column as well.
    const QModelIndex amp = model.index(1, 1);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("Fly"));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString("Flown Loudspeaker System"));
    QCOMPARE(model.data(amp, Qt::EditRole).toString(), QString("Marrick 408"));
    QCOMPARE(model.data(amp, ZynInventoryModel::InventoryType).value<ZYN_INVENTORY_TYPE>(),
        ZYN_INVENTORY_PROCESSOR);
    QCOMPARE(model.data(amp, ZynInventoryModel::Id).toString(), QString("id-2"));
    QCOMPARE(model.data(amp, ZynInventoryModel::Visible).toBool(), false);
    QCOMPARE(model.data(amp, ZynInventoryModel::Locked).toBool(), false);
    QCOMPARE(model.data(amp, ZynInventoryModel::SubType).toString(), QString("Marrick 408"));
    QVERIFY(!model.data(amp, Qt::DecorationRole).isValid());
    QVERIFY(!model.data(model.index(0, 0), ZynInventoryModel::SubType).isValid());
    // The section number picks the title and the orientation does not matter: section 0 asked
    // vertically still gives "Name".
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("Name"));
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::EditRole).toString(), QString("Type"));
    QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::DecorationRole).isValid());
    // The numbers start at Qt::UserRole, which is 256. The whole hash is compared, so the model
    // replaces Qt's default role names and does not extend them.
    QCOMPARE(model.roleNames(),
        (QHash<int, QByteArray> { { 256, "InventoryType" }, { 257, "Id" }, { 258, "Visible" },
            { 259, "Locked" }, { 260, "SubType" } }));
    QCOMPARE(ZynInventoryModel::TypeString(ZYN_INVENTORY_NONE, QVariant()), QString());

    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.flags(model.index(0, 1)).testFlag(Qt::ItemIsEditable));
    // Four calls give three signals: both locks, although the second changes nothing, and the
    // visibility that was already true. The unknown id gives none.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetLocked("id-1", true);
    model.SetLocked("id-1", true);
    model.SetVisible("id-1", true);
    model.SetVisible("absent", false);
    QCOMPARE(changed.count(), 3);
    // Argument 2 of dataChanged is the role list. Each setter reports just its own role.
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int> { ZynInventoryModel::Locked });
    QCOMPARE(changed.at(2).at(2).value<QVector<int>>(), QVector<int> { ZynInventoryModel::Visible });
    const Qt::ItemFlags locked = model.flags(model.index(0, 0));
    QVERIFY(locked.testFlag(Qt::ItemIsSelectable));
    QVERIFY(!locked.testFlag(Qt::ItemIsEnabled));
    QVERIFY(!locked.testFlag(Qt::ItemIsEditable));

    QVERIFY(!model.RemoveItem("absent"));
    QVERIFY(model.RemoveItem("id-1"));
    // Removing row 0 moves "Amp" up, so the look-up has to give the row of the moment, at column
    // 0.
    QCOMPARE(model.FindById("id-2"), model.index(0, 0));
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(reset.count(), 2);
}

// Trimmed names, the old name in itemRenamed before dataChanged {0}, and the
// refusals: empty, unchanged, taken in the group (the project warns), the
// item's own type text (warned here). Names of other groups are free.
void TestInventory::renameRules()
{
    ZynInventoryModel model;
    QVERIFY(model.AddItem("Fly", "id-1", ZYN_INVENTORY_FLOWN_ARRAY, true));
    QVERIFY(model.AddItem("Amp", "id-2", ZYN_INVENTORY_PROCESSOR, true, "Marrick 408"));
    // The name itself would be fine; the rename needs the active project to check it against.
    // Adding items needs none.
    QVERIFY(!model.RenameItemById("id-1", "Elsewhere")); // no active project

    PanelProject fixture;
    // "Rack" exists in the project but in no row of the model, so its refusal further down can
    // only come from the project's names.
    QVERIFY(fixture.project()->AddSignalProcessor("Marrick 408", "Rack"));
    // One list takes both signals, because two separate spies could not show which came first.
    QStringList order;
    connect(&model, &ZynInventoryModel::itemRenamed, this, [&](const QModelIndex& index, const QString& old) {
        order << "renamed " + old + " row " + QString::number(index.row());
    });
    connect(&model, &QAbstractItemModel::dataChanged, this,
        [&](const QModelIndex&, const QModelIndex&, const QVector<int>& roles) {
            // The first role is written out, or -1 for an empty list. The expected "changed 0" is
            // Qt::DisplayRole.
            order << "changed " + QString::number(roles.value(0, -1));
        });

    QVERIFY(model.RenameItemById("id-1", "  A "));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("A"));
    QCOMPARE(order, (QStringList { "renamed Fly row 0", "changed 0" }));
    QVERIFY(fixture.messages.messages.empty());

    // The name is trimmed before it is judged: three blanks become empty, and " A" equals the
    // present "A". These refusals are silent.
    for (const char* refused : { "   ", "A", " A" })
        QVERIFY(!model.RenameItemById("id-1", refused));
    QVERIFY(!model.RenameItemById("absent", "B"));
    QVERIFY(fixture.messages.messages.empty());

    QVERIFY(!model.RenameItemById("id-1", "Flown Loudspeaker System"));
    QCOMPARE(int(fixture.messages.messages.size()), 1);
    const auto& warning = fixture.messages.messages.back();
    QCOMPARE(warning.type, ZYN_MESSAGE_WARNING);
    QCOMPARE(
        warning.text, QString(" Loudspeaker name cannot be the same as  Flown Loudspeaker System type!"));
    QCOMPARE(warning.title, QString());
    QCOMPARE(warning.timeout, -1);

    // The forbidden text follows the row: this item has a subtype, so "Marrick 408" is refused
    // here, not the general text of its type.
    QVERIFY(!model.RenameItemById("id-2", "Marrick 408"));
    QCOMPARE(fixture.messages.messages.back().text,
        QString(" Signal Processor name cannot be the same as  Marrick 408 type!"));
    QVERIFY(!model.RenameItemById("id-2", "Rack")); // a processor of the project bears it
    QCOMPARE(int(fixture.messages.messages.size()), 3);
    QVERIFY(fixture.messages.messages.back().text.contains("Rack"));
    QVERIFY(model.RenameItemById("id-1", "Rack")); // another group
    QVERIFY(model.RenameItemById("id-2", "Processor"));
    QCOMPARE(model.data(model.index(1, 0)).toString(), QString("Processor"));
    // Three renames succeeded ("A", "Rack", "Processor") with two entries each. The refusals
    // signalled nothing.
    QCOMPARE(order.size(), 6);
}

// A locked row still renames by id but not by an in-place edit; a view's
// edit goes through setData on column 0 only.
void TestInventory::renameByIdAndThroughViews()
{
    PanelProject fixture;
    ZynInventoryModel model;
    Tester tester(&model, kFatal);
    QVERIFY(model.AddItem("Mic", "id-1", ZYN_INVENTORY_MICROPHONE, true));
    // The lock takes away the editable flag. RenameItemById passes it by, while setData obeys it.
    model.SetLocked("id-1", true);
    QVERIFY(model.RenameItemById("id-1", "Mic 2"));
    QVERIFY(!model.setData(model.index(0, 0), " Mic 3 ", Qt::EditRole));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("Mic 2"));
    model.SetLocked("id-1", false);
    QVERIFY(model.setData(model.index(0, 0), " Mic 3 ", Qt::EditRole));
    QVERIFY(!model.setData(model.index(0, 1), "Mic 4", Qt::EditRole));
    QVERIFY(!model.setData(model.index(0, 0), "Mic 4", Qt::DisplayRole));
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("Mic 3"));
    QVERIFY(!model.RenameItem(QModelIndex(), "Mic 5"));
}

// The main window's stack: visible filter, typed filters over it. Look-ups
// answer in the filter's own indexes and miss what a filter hides.
void TestInventory::filters()
{
    // On the heap because the test ends by deleting it, to see both filters go with it.
    auto* inventory = new ZynInventoryModel;
    QPointer<ZynVisibleInventoryModel> visible = new ZynVisibleInventoryModel(inventory);
    QPointer<ZynTypedInventoryModel> speakers = new ZynTypedInventoryModel(
        QList<ZYN_INVENTORY_TYPE> { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS }, visible);
    // An empty type list lets nothing through; it does not mean "no restriction".
    auto* none = new ZynTypedInventoryModel(QVector<ZYN_INVENTORY_TYPE>(), visible);
    QCOMPARE(visible->parent(), inventory);
    QCOMPARE(speakers->sourceModel(), visible.data());
    Tester inventoryTester(inventory, kFatal);
    Tester visibleTester(visible, kFatal);
    Tester speakerTester(speakers, kFatal);

    QVERIFY(inventory->AddItem("Box", "g-1", ZYN_INVENTORY_GEOMETRY, true));
    QVERIFY(inventory->AddItem("Fly", "s-1", ZYN_INVENTORY_FLOWN_ARRAY, true));
    // Names may repeat when items are added, as only ids are unique. FindByName then gives the
    // first match, "s-1".
    QVERIFY(inventory->AddItem("Fly", "s-2", ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, true));
    QCOMPARE(speakers->rowCount(), 2);
    QCOMPARE(none->rowCount(), 0);
    QVERIFY(!speakers->FindById("g-1").isValid());
    QCOMPARE(inventory->FindById("g-1"), inventory->index(0, 0));
    // "s-2" is row 2 of the inventory but row 1 here, as the geometry is filtered out.
    QCOMPARE(speakers->FindById("s-2"), speakers->index(1, 0));
    QCOMPARE(speakers->FindByName("Fly").data(ZynInventoryModel::Id).toString(), QString("s-1"));

    // One change passes through both filters: the visible one drops from 3 rows to 2, the typed
    // one from 2 to 1.
    inventory->SetVisible("s-1", false);
    QCOMPARE(visible->rowCount(), 2);
    QCOMPARE(speakers->rowCount(), 1);
    QVERIFY(!speakers->FindById("s-1").isValid());
    // The inventory's first "Fly" is hidden here: the look-up does not go on to the second.
    QVERIFY(!speakers->FindByName("Fly").isValid());
    inventory->SetVisible("s-1", true);
    QCOMPARE(speakers->rowCount(), 2);

    speakers->SetTypes({ ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS });
    QCOMPARE(speakers->rowCount(), 2);
    // The new list replaces the old one and filters again at once: only "Box" is left.
    speakers->SetTypes(QVector<ZYN_INVENTORY_TYPE> { ZYN_INVENTORY_GEOMETRY });
    QCOMPARE(speakers->rowCount(), 1);
    QCOMPARE(speakers->FindByName("Box"), speakers->index(0, 0));

    // An index of a filter names a filter row, not an inventory row: refused.
    {
        // Without an active project the rename would be refused for that reason, and the check
        // would say nothing about the foreign index.
        PanelProject fixture;
        QVERIFY(!inventory->RenameItem(speakers->index(0, 0), "Renamed"));
        QCOMPARE(inventory->index(0, 0).data().toString(), QString("Box"));
    }

    // A source without the look-ups answers nothing.
    QStringListModel plain({ "Fly" });
    ZynInventoryFilterModel foreign(&plain);
    QVERIFY(!foreign.FindByName("Fly").isValid());

    inventory->Clear();
    QCOMPARE(speakers->rowCount(), 0);
    delete inventory;
    // The visible filter is a child of the inventory and dies with it; the typed filter over it
    // has to go too.
    QVERIFY(visible.isNull());
    QVERIFY(speakers.isNull());
}

QTEST_MAIN(TestInventory)
#include "tst_inventory.moc"
