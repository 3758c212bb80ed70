// The trace table's model: new rows, copied choice lists and the helpers that
// keep the stored-trace and microphone choices consistent.
#include "measurement/windows/ZynTraceModel.h"

#include <QAbstractItemModelTester>
#include <QtTest>

namespace {

// Works on a ZynTraceModel directly, without a view, and addresses columns by number: 3 holds the
// trace name and 4 the microphone. Most tests attach a model tester in fatal mode, which follows
// the model's signals and aborts on the first inconsistent one, so every change of rows or data is
// checked beyond the explicit comparisons. The helpers read a cell's text, its choice list or its
// editable flag, and show puts a value into a cell. Texts and choice lists are separate data of a
// cell, and the tests check that both change together where they should.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

QString text(const ZynTraceModel& model, int row, int column)
{
    return model.data(model.index(row, column), Qt::EditRole).toString();
}

// Keeps the order of the list, so the comparisons also fix the position of each choice.
QStringList options(const ZynTraceModel& model, int row, int column)
{
    QStringList texts;
    for (const QVariant& option : model.data(model.index(row, column), ZynSettingsModel::Options).toList())
        texts << option.toString();
    return texts;
}

bool editable(const ZynTraceModel& model, int row, int column)
{
    return model.TestFlag(model.index(row, column), ZynSettingsModel::Flag::Editable);
}

// setData may return false when the cell already holds the value. That counts as success here as
// long as the cell shows the wanted text.
void show(ZynTraceModel& model, int row, int column, const QString& value)
{
    QVERIFY(
        model.setData(model.index(row, column), value, Qt::EditRole) || text(model, row, column) == value);
}

} // namespace

class TestTraceModel : public QObject
{
    Q_OBJECT

private slots:
    void newRows();
    void insertedRowsCopyTheirNeighbours();
    void storedTraceNames();
    void microphoneNames();
    void displayAndEditRoles();
};

void TestTraceModel::newRows()
{
    ZynTraceModel model;
    // Declared after the model so that it is destroyed first and never watches a model that is
    // gone.
    QAbstractItemModelTester tester(&model, kFatal);
    QCOMPARE(model.columnCount(), 17);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("Trace Name"));
    QCOMPARE(model.headerData(15, Qt::Horizontal).toString(), QStringLiteral("Max\nLinear Peak SPL"));
    QVERIFY(model.headerData(16, Qt::Horizontal).toString().isEmpty());

    model.setRowCount(5);
    QCOMPARE(model.rowCount(), 5);
    const QList<int> readOnly { 4, 5, 6, 7, 11, 12, 13, 14, 15, 16 };
    for (int row = 0; row < 5; ++row) {
        QCOMPARE(text(model, row, 3), QStringLiteral("Select Trace"));
        QCOMPARE(options(model, row, 3), (QStringList { "Live Trace", "Select Trace" }));
        QCOMPARE(options(model, row, 4), QStringList { "Select Microphone" });
        // Exactly one of the two may be true. Column 3 is not in the list and must be editable;
        // column 4 is in it and must not be.
        for (int column = 0; column < 17; ++column)
            QVERIFY2(editable(model, row, column) != readOnly.contains(column),
                qPrintable(QString::number(column)));
    }
    // Unlocks single columns, not the whole row: 4, 6 and 16 open up while 5 stays read-only.
    model.SetRowEditable(2, true);
    QVERIFY(editable(model, 2, 4) && editable(model, 2, 6) && editable(model, 2, 16));
    QVERIFY(!editable(model, 2, 5));

    // Later rows take the lists of the last row.
    model.AddStoredTraceName("Front");
    model.setRowCount(7);
    // Growing from 5 to 7 rows adds rows 5 and 6 after Front was stored, so a row built from the
    // fixed defaults would lack it.
    QCOMPARE(options(model, 6, 3), (QStringList { "Live Trace", "Select Trace", "Front" }));
    model.setRowCount(3);
    QCOMPARE(model.rowCount(), 3);
}

void TestTraceModel::insertedRowsCopyTheirNeighbours()
{
    ZynTraceModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    // There is no neighbour to copy from in an empty model, so the row gets the default lists.
    model.insertRow(0);
    QCOMPARE(options(model, 0, 4), QStringList { "Select Microphone" });
    model.setRowCount(3);
    // Rows 0 and 1 get different lists, which shows later which neighbour a new row copied from.
    model.setData(
        model.index(0, 3), QVariantList { "Live Trace", "Select Trace", "First" }, ZynSettingsModel::Options);
    model.setData(
        model.index(1, 4), QVariantList { "Select Microphone", "Mic 2" }, ZynSettingsModel::Options);

    model.insertRow(0);
    // At the top the new row copies from the row it pushes down. Only the choices are taken over;
    // the text starts as Select Trace.
    QCOMPARE(options(model, 0, 3), (QStringList { "Live Trace", "Select Trace", "First" }));
    QCOMPARE(text(model, 0, 3), QStringLiteral("Select Trace"));
    model.insertRow(3); // below the old row 1, now row 2
    QCOMPARE(options(model, 3, 4), (QStringList { "Select Microphone", "Mic 2" }));
    QVERIFY(!editable(model, 3, 7));
    QVERIFY(!editable(model, 3, 4));
}

void TestTraceModel::storedTraceNames()
{
    ZynTraceModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.setRowCount(4);
    model.AddStoredTraceName("Front");
    // Adding a name twice must leave a single entry.
    model.AddStoredTraceName("Front");
    model.AddStoredTraceName("Rear");
    QCOMPARE(options(model, 2, 3), (QStringList { "Live Trace", "Select Trace", "Front", "Rear" }));
    show(model, 0, 3, "Front");
    show(model, 1, 3, "Front");
    show(model, 2, 3, "Live Trace");
    show(model, 3, 3, "Rear");

    // Rows 0 and 1 show Front, yet the result is 4 in a model of four rows, so it is not the
    // number of rows that showed the name.
    QCOMPARE(model.RemoveStoredTraceName("Front"), 4);
    QCOMPARE(text(model, 0, 3), QStringLiteral("Select Trace"));
    QCOMPARE(text(model, 1, 3), QStringLiteral("Select Trace"));
    QCOMPARE(options(model, 0, 3), (QStringList { "Live Trace", "Select Trace", "Rear" }));

    model.RenameStoredTrace("Rear", "Back");
    QCOMPARE(text(model, 3, 3), QStringLiteral("Back"));
    QCOMPARE(options(model, 1, 3), (QStringList { "Live Trace", "Select Trace", "Back" }));

    // Row 3 shows a stored name that is gone and falls back. Row 2 is live and does not depend on
    // the stored names, so it keeps its text.
    model.SetStoredTraceNames({});
    QCOMPARE(text(model, 3, 3), QStringLiteral("Select Trace"));
    QCOMPARE(text(model, 2, 3), QStringLiteral("Live Trace"));
    QCOMPARE(options(model, 3, 3), (QStringList { "Live Trace", "Select Trace" }));
    model.SetStoredTraceNames({ "A", "B" });
    QCOMPARE(options(model, 0, 3), (QStringList { "Live Trace", "Select Trace", "A", "B" }));
}

void TestTraceModel::microphoneNames()
{
    ZynTraceModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.setRowCount(2);
    model.AddMicrophoneName("Mic 1");
    model.AddMicrophoneName("Mic 1");
    QCOMPARE(options(model, 1, 4), (QStringList { "Select Microphone", "Mic 1" }));
    show(model, 0, 3, "Live Trace");
    show(model, 0, 4, "Mic 1");
    // Stored is not among the choices, and the cell accepts it all the same. It serves to make row
    // 1 a row that is not live.
    show(model, 1, 3, "Stored");
    show(model, 1, 4, "Mic 1");

    model.RenameMicrophone("Mic 1", "Desk");
    QCOMPARE(text(model, 0, 4), QStringLiteral("Desk"));
    QCOMPARE(text(model, 1, 4), QStringLiteral("Mic 1")); // a stored row keeps its microphone
    QCOMPARE(options(model, 1, 4), (QStringList { "Select Microphone", "Desk" }));

    // Removal follows the same rule as the rename: the live row falls back, while the stored row
    // keeps the name even though it is no longer offered.
    show(model, 1, 4, "Desk");
    model.RemoveMicrophoneName("Desk");
    QCOMPARE(text(model, 0, 4), QStringLiteral("Select Microphone"));
    QCOMPARE(text(model, 1, 4), QStringLiteral("Desk"));
    QCOMPARE(options(model, 1, 4), QStringList { "Select Microphone" });

    model.AddMicrophoneName("Mic 2");
    show(model, 0, 4, "Mic 2");
    model.ResetMicrophones();
    QCOMPARE(text(model, 0, 4), QStringLiteral("Select Microphone"));
    QCOMPARE(options(model, 0, 4), QStringList { "Select Microphone" });
}

void TestTraceModel::displayAndEditRoles()
{
    ZynTraceModel model;
    model.setRowCount(1);
    // These columns hold a flag that is read through the edit role. The display role stays empty
    // so that no text such as "true" appears in the cell.
    for (const int column : { 0, 1, 2, 16 }) {
        QVERIFY(model.setData(model.index(0, column), true, Qt::EditRole));
        QVERIFY(!model.data(model.index(0, column), Qt::DisplayRole).isValid());
        QCOMPARE(model.data(model.index(0, column), Qt::EditRole), QVariant(true));
    }
    model.setData(model.index(0, 11), 95.5, Qt::EditRole);
    model.setData(model.index(0, 8), 3, Qt::EditRole);
    QCOMPARE(model.data(model.index(0, 11), Qt::DisplayRole), QVariant(95.5));
    QCOMPARE(model.data(model.index(0, 11), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // Clears the result in column 11 but leaves the 3 in column 8, which only ClearRowValues
    // removes below.
    model.ClearComputedCells(0, false);
    QVERIFY(!model.data(model.index(0, 11), Qt::EditRole).isValid());
    QCOMPARE(model.data(model.index(0, 8), Qt::EditRole), QVariant(3));
    model.ClearRowValues(0, true);
    QVERIFY(!model.data(model.index(0, 8), Qt::EditRole).isValid());
}

// Runs without a GUI application, so no test here may create a widget.
QTEST_GUILESS_MAIN(TestTraceModel)
#include "tst_tracemodel.moc"
