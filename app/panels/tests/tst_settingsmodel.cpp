// The settings table model: cells, editor flags, rows, headers and the
// column-0 number lists, checked by Qt's model tester throughout.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "panels/models/ZynSettingsModel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using Flag = ZynSettingsModel::Flag;
using Flags = ZynSettingsModel::Flags;

// Each slot is a separate Qt Test function that builds its own model, so no table state passes
// from one to the next. flagTable runs once for each row that flagTable_data adds; the other slots
// run once. Signal spies are attached after the set-up writes wherever those writes must not be
// counted.
class TestSettingsModel : public QObject
{
    Q_OBJECT
private slots:
    void newRowsAndResizing();
    void flagTable_data();
    void flagTable();
    void flagsRole();
    void valuesToolTipsAndHiddenCells();
    void headers();
    void insertAndRemoveRows();
    void numberLists();
};

// New rows hold Editable cells with speaker index -1; setting the same count
// again keeps edits; shrinking and growing announce the rows.
void TestSettingsModel::newRowsAndResizing()
{
    // The argument is the number of columns; rows start at zero and come from setRowCount.
    ZynSettingsModel model(2);
    // Attached before the first row exists, so the tester sees every insertion and removal; in
    // Fatal mode an inconsistent signal or index ends the run at once.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.rowCount(), 0);
    model.setRowCount(3);
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // The speaker index belongs to the row, not the cell: it is read here through column 1,
        // and further down it is written through column 0 and read back through column 1.
        QCOMPARE(model.data(model.index(row, 1), ZynSettingsModel::SpeakerIndex).toInt(), -1);
        for (int column = 0; column < 2; ++column) {
            const QModelIndex cell = model.index(row, column);
            QVERIFY(!model.data(cell, Qt::EditRole).isValid());
            QCOMPARE(model.data(cell, ZynSettingsModel::EditorFlags).value<Flags>(), Flags(Flag::Editable));
            // 132 is Qt::AlignCenter, 128 for vertical plus 4 for horizontal centring.
            QCOMPARE(model.data(cell, Qt::TextAlignmentRole).toInt(), 132);
        }
    }
    QVERIFY(model.setData(model.index(1, 1), "edited"));
    QVERIFY(model.setData(model.index(2, 0), 0, ZynSettingsModel::SpeakerIndex));
    // Created after the first growth, so the spy counts later insertions only: none for 3 to 3,
    // one for 1 to 2.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.setRowCount(3);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.data(model.index(1, 1)).toString(), QString("edited"));
    QCOMPARE(model.data(model.index(2, 1), ZynSettingsModel::SpeakerIndex).toInt(), 0);

    // Shrinking to one row discards row 1 with its "edited" text and row 2 with its speaker index.
    // The row added next must start blank and not bring the old content back.
    model.setRowCount(1);
    QCOMPARE(model.rowCount(), 1);
    model.setRowCount(2);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(!model.data(model.index(1, 1)).isValid());
    QCOMPARE(model.data(model.index(1, 0), ZynSettingsModel::SpeakerIndex).toInt(), -1);
    // A negative count is ignored and keeps both rows, whereas zero is a valid count that empties
    // the table.
    model.setRowCount(-1);
    QCOMPARE(model.rowCount(), 2);
    model.setRowCount(0);
    QCOMPARE(model.rowCount(), 0);
}

void TestSettingsModel::flagTable_data()
{
    // start is the flag value stored first, tested is what TestFlag must return for mask after the
    // operation, and after is the flag value left in the cell. In the "test" rows after equals
    // start, because looking must not change anything.
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("tested");
    QTest::addColumn<int>("after");
    const int editableHidden = int(Flag::Editable) | int(Flag::Hidden);
    // Readonly spans several bits, so a cell that holds only part of them does not count as
    // read-only.
    QTest::newRow("Readonly needs 16")
        << editableHidden << "test" << int(Flag::Readonly) << false << editableHidden;
    QTest::newRow("clearing Readonly clears three")
        << int(Flag::Readonly) << "clear" << int(Flag::Readonly) << false << 0;
    // None is zero, and a plain "all bits present" check would be true for any value. These two
    // rows fix the rule that None matches only a cell with no flag set.
    QTest::newRow("None on no flag") << 0 << "test" << int(Flag::None) << true << 0;
    QTest::newRow("None on a flag") << int(Flag::Varied) << "test" << int(Flag::None) << false
                                    << int(Flag::Varied);
    // Setting adds the mask to what the cell already holds: 30 is 16 + 8 + 4 + 2, with the earlier
    // Varied bit kept beside those of Readonly.
    QTest::newRow("setting Readonly") << int(Flag::Varied) << "set" << int(Flag::Readonly) << true << 30;
    // One of the two requested bits is present; a test for any common bit would wrongly answer
    // true here.
    QTest::newRow("all bits of the mask")
        << int(Flag::Editable) << "test" << (int(Flag::Editable) | int(Flag::Varied)) << false
        << int(Flag::Editable);
}

// SetFlag always signals {EditorFlags}; TestFlag needs every bit of the mask.
void TestSettingsModel::flagTable()
{
    QFETCH(int, start);
    QFETCH(QString, operation);
    QFETCH(int, mask);
    QFETCH(bool, tested);
    QFETCH(int, after);
    ZynSettingsModel model(1);
    model.setRowCount(1);
    const QModelIndex cell = model.index(0, 0);
    // The starting flags are stored before the spy exists, so the count below covers the SetFlag
    // call alone.
    QVERIFY(model.setData(cell, QVariant::fromValue(Flags(start)), ZynSettingsModel::EditorFlags));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    if (operation == "test") {
        QCOMPARE(model.TestFlag(cell, Flags(mask)), tested);
    } else {
        // Any operation other than "set" arrives here as false, which makes "clear" remove the
        // bits of the mask.
        QVERIFY(model.SetFlag(cell, operation == "set", Flags(mask)));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int> { ZynSettingsModel::EditorFlags });
        QCOMPARE(model.TestFlag(cell, Flags(mask)), tested);
    }
    QCOMPARE(int(model.data(cell, ZynSettingsModel::EditorFlags).value<Flags>()), after);
}

// The flags role carries the registered flag type; ints convert, anything
// else gives None. Outside the table nothing happens.
void TestSettingsModel::flagsRole()
{
    ZynSettingsModel model(2);
    model.setRowCount(1);
    const QModelIndex cell = model.index(0, 1);
    const QVariant flags = model.data(cell, ZynSettingsModel::EditorFlags);
    // The variant must carry the flag type under its registered name, since value<Flags>() and a
    // look-up by name have to agree on the same type id.
    QCOMPARE(QByteArray(flags.typeName()), QByteArray("ZynSettingsModel::Flags"));
    QCOMPARE(QMetaType::type("ZynSettingsModel::Flags"), flags.userType());
    QCOMPARE(flags.toInt(), 4);

    // Text that cannot be read as flags still counts as a successful store: the call returns true
    // and the earlier Editable flag is replaced by None.
    QVERIFY(model.setData(cell, "x", ZynSettingsModel::EditorFlags));
    QVERIFY(model.TestFlag(cell, Flag::None));
    QVERIFY(model.setData(cell, int(Flag::Varied) | int(Flag::Hidden), ZynSettingsModel::EditorFlags));
    QCOMPARE(model.data(cell, ZynSettingsModel::EditorFlags).value<Flags>(), Flag::Varied | Flag::Hidden);
    // The same flags again are stored and signalled again.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // This differs from values and tool tips, where writing an equal value returns false and stays
    // silent.
    QVERIFY(model.setData(cell, int(Flag::Varied) | int(Flag::Hidden), ZynSettingsModel::EditorFlags));
    QCOMPARE(changed.count(), 1);

    // The model has one row and two columns, so row 3 here and column 5 below both fall outside.
    const QModelIndex outside = model.index(0, 0).sibling(3, 0);
    QVERIFY(!model.SetFlag(model.index(0, 0).sibling(0, 5), true, Flag::Varied));
    // False even for None: a cell outside the table must not pass for a cell without flags.
    QVERIFY(!model.TestFlag(outside, Flag::None));
    QVERIFY(!model.setData(outside, 1, ZynSettingsModel::SpeakerIndex));
    QVERIFY(!model.data(outside, ZynSettingsModel::SpeakerIndex).isValid());
    QCOMPARE(changed.count(), 1);
}

// Equal writes return false and signal nothing; each store signals exactly
// its role; a Hidden cell withholds display and tool tip but not the value.
void TestSettingsModel::valuesToolTipsAndHiddenCells()
{
    ZynSettingsModel model(2);
    model.setRowCount(2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex cell = model.index(1, 0);
    QVERIFY(model.setData(cell, 2.5, Qt::EditRole));
    QVERIFY(!model.setData(cell, 2.5, Qt::EditRole));
    // Display and edit roles share one stored value, so 2.5 written under the edit role makes the
    // same write under the display role an equal one.
    QVERIFY(!model.setData(cell, 2.5, Qt::DisplayRole));
    QVERIFY(model.setData(cell, "tip", Qt::ToolTipRole));
    QVERIFY(!model.setData(cell, "tip", Qt::ToolTipRole));
    QVERIFY(model.setData(cell, QStringList { "a", "b" }, ZynSettingsModel::Options));
    QVERIFY(model.setData(cell, QVariantHash { { "Step", 0.5 } }, ZynSettingsModel::Configuration));
    // A role the model does not store is refused without a signal, which leaves four signals:
    // value, tool tip, options and configuration.
    QVERIFY(!model.setData(cell, 1, Qt::DecorationRole));
    QCOMPARE(changed.count(), 4);
    const QVector<int> roles[] = { { Qt::EditRole }, { Qt::ToolTipRole }, { ZynSettingsModel::Options },
        { ZynSettingsModel::Configuration } };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(changed.at(i).at(2).value<QVector<int>>(), roles[i]);
    // The speaker index is stored silently, from any column.
    QVERIFY(model.setData(model.index(1, 1), 7, ZynSettingsModel::SpeakerIndex));
    QCOMPARE(changed.count(), 4);
    // Written through column 1 and read through column 0 of the same row, with the signal count
    // still at four.
    QCOMPARE(model.data(model.index(1, 0), ZynSettingsModel::SpeakerIndex).toInt(), 7);

    QCOMPARE(model.data(cell, ZynSettingsModel::Options).toList(), (QVariantList { "a", "b" }));
    QCOMPARE(model.data(cell, ZynSettingsModel::Configuration).toHash().value("Step").toDouble(), 0.5);
    QVERIFY(model.SetFlag(cell, true, Flag::Hidden));
    QVERIFY(!model.data(cell, Qt::DisplayRole).isValid());
    QVERIFY(!model.data(cell, Qt::ToolTipRole).isValid());
    // The edit role still returns 2.5 although the display role of the same hidden cell is empty.
    QCOMPARE(model.data(cell, Qt::EditRole).toDouble(), 2.5);
    QVERIFY(!model.data(cell, Qt::DecorationRole).isValid());
    // The whole hash is compared, so a further role name or a shifted number fails here; 256 is
    // Qt::UserRole.
    QCOMPARE(model.roleNames(), (QHash<int, QByteArray> { { 256, "SpeakerIndex" }, { 258, "Options" } }));
    // The cell carries the Editable flag, yet the item flags lack Qt::ItemIsEditable: the model's
    // own flags do not feed into Qt's.
    QCOMPARE(model.flags(cell), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
}

// Labels only in full; both orientations answer alike, nothing beyond the columns.
void TestSettingsModel::headers()
{
    // Registers the type of the signal's first argument so that the spy can record it.
    qRegisterMetaType<Qt::Orientation>();
    ZynSettingsModel model(2);
    // Without labels a header shows its section number counted from one, so section 1 gives 2.
    QCOMPARE(model.headerData(1, Qt::Horizontal).toInt(), 2);
    QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
    // Three labels and then one for two columns: both lists are refused whole, without a signal.
    model.SetHeaderLabels({ "A", "B", "C" });
    model.SetHeaderLabels({ "A" });
    QCOMPARE(header.count(), 0);
    model.SetHeaderLabels({ "A", "B" });
    QCOMPARE(header.count(), 1);
    // The one signal names sections 0 to 1, the full range of columns.
    QCOMPARE(header.first().at(1).toInt(), 0);
    QCOMPARE(header.first().at(2).toInt(), 1);
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString("B"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::EditRole).toString(), QString("A"));
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 132);
    QVERIFY(!model.headerData(2, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(-1, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

// A negative row is logged and changes nothing; a row past the end changes
// nothing; rows insert and remove with their speaker indexes.
void TestSettingsModel::insertAndRemoveRows()
{
    // The key, the settings and the log writer are set up before the model is used, because the
    // negative row below is checked through the log file.
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
    ZynSettingsModel model(2);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRowCount(2);
    model.setData(model.index(0, 0), 1, ZynSettingsModel::SpeakerIndex);
    model.setData(model.index(1, 0), 2, ZynSettingsModel::SpeakerIndex);
    model.setData(model.index(1, 1), "second");
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    model.insertRow(-1);
    // With two rows the valid positions are 0 to 2, so 3 is the first one refused.
    model.insertRow(3);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(inserted.count(), 0);
    QFile log(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("ZynSettingsModel::insertRow: The row value is negative"));

    // The blank row takes position 1 and pushes "second" down to row 2 together with its speaker
    // index 2.
    model.insertRow(1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(1, 0), ZynSettingsModel::SpeakerIndex).toInt(), -1);
    QCOMPARE(model.data(model.index(2, 1)).toString(), QString("second"));
    QCOMPARE(model.data(model.index(2, 0), ZynSettingsModel::SpeakerIndex).toInt(), 2);
    // A position equal to the row count is valid and appends.
    model.insertRow(3);
    QCOMPARE(model.rowCount(), 4);

    model.RemoveRow(4);
    model.RemoveRow(-1);
    QCOMPARE(model.rowCount(), 4);
    // Removes the blank row inserted above, so "second" moves back up to row 1.
    model.RemoveRow(1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.data(model.index(1, 1)).toString(), QString("second"));
    // Cells are numbered row by row: row 1, column 1 of two columns gives 1 * 2 + 1 = 3. A row or
    // column outside the table gives -1.
    QCOMPARE(model.CellIndex(1, 1), 3);
    QCOMPARE(model.CellIndex(3, 0), -1);
    QCOMPARE(model.CellIndex(0, 2), -1);
}

// Runs of equal choices around a row, and the unhidden column-0 numbers;
// a descending list comes back ascending, any other order stays.
void TestSettingsModel::numberLists()
{
    ZynSettingsModel model(2);
    model.setRowCount(5);
    const int numbers[] = { 9, 5, 4, 3, 1 };
    const QVariantList choices[] = { { 1 }, { 2 }, { 2 }, { 2 }, { 3 } };
    for (int row = 0; row < 5; ++row) {
        model.setData(model.index(row, 0), QString::number(numbers[row]));
        model.setData(model.index(row, 1), choices[row], ZynSettingsModel::Options);
    }
    // Rows 1 to 3 share choice 2 and hold 5, 4, 3, which come back reversed as 3, 4, 5. Row 4
    // stands alone in the next check.
    QCOMPARE(model.SameOptionsBlockValues(model.index(2, 1)), (QVector<int> { 3, 4, 5 }));
    QCOMPARE(model.SameOptionsBlockValues(model.index(4, 1)), (QVector<int> { 1 }));
    QCOMPARE(model.SameOptionsBlockValues(model.index(0, 1).sibling(7, 1)), QVector<int>());
    QCOMPARE(model.VisibleFirstColumnValues(), (QVector<int> { 1, 3, 4, 5, 9 }));
    // Hiding the column-0 cell of row 4 drops its number 1 from the list.
    model.SetFlag(model.index(4, 0), true, Flag::Hidden);
    QCOMPARE(model.VisibleFirstColumnValues(), (QVector<int> { 3, 4, 5, 9 }));

    // 1, 3, 2 is not descending end to end and stays as it is.
    model.setData(model.index(0, 0), "1");
    model.setData(model.index(1, 0), "3");
    model.setData(model.index(2, 0), "2");
    model.setData(model.index(2, 1), QVariantList { 2 }, ZynSettingsModel::Options);
    model.setData(model.index(0, 1), QVariantList { 2 }, ZynSettingsModel::Options);
    // Row 0 now has choice 2 as well, so the run covers rows 0 to 3 and ends before row 4, whose
    // choice is 3.
    QCOMPARE(model.SameOptionsBlockValues(model.index(1, 1)), (QVector<int> { 1, 3, 2, 3 }));
    // Cuts off rows 3 and 4, the hidden one included, which leaves 1, 3, 2 in table order.
    model.setRowCount(3);
    QCOMPARE(model.VisibleFirstColumnValues(), (QVector<int> { 1, 3, 2 }));
}

// Generates main(); the moc file is included below because the Q_OBJECT class is declared in this
// source file.
QTEST_MAIN(TestSettingsModel)
#include "tst_settingsmodel.moc"
