// The list of a project's views with its window assignments, and the filter
// that keeps the user's own saved views.
#include "view3d/ZynViewportsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Stops the run at the first breach of the item model rules, such as a row count that changes
// without its signals.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;

// Covers the four combinations of the two flags: a standard view, an unsaved one, two saved ones
// and one with both flags set. The tests rely on these row numbers, 0 to 4.
void fill(ZynViewportsModel& model)
{
    model.AddView("std", "Top", false, true);
    model.AddView("u1", "Unsaved View 1", true, false);
    model.AddView("c1", "Stage", false, false);
    model.AddView("c2", "Balcony", false, false);
    model.AddView("su", "Odd", true, true);
}
} // namespace

class TestViewsModel : public QObject
{
    Q_OBJECT
private slots:
    void rolesFlagsAndNames();
    void assignments();
    void duplicateIdsTouchUpperRowOnly();
    void customViewsFilter();
};

void TestViewsModel::rolesFlagsAndNames()
{
    ZynViewportsModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    fill(model);
    QCOMPARE(model.rowCount(), 5);
    const QModelIndex unsaved = model.index(1);
    QCOMPARE(unsaved.data().toString(), QString("Unsaved View 1"));
    QCOMPARE(unsaved.data(ZynViewportsModel::ViewIdRole).toString(), QString("u1"));
    QVERIFY(unsaved.data(ZynViewportsModel::IsUnsavedRole).toBool());
    // An unsaved view appears in the list but cannot be selected; the saved one in row 2 can.
    QVERIFY(!(model.flags(unsaved) & Qt::ItemIsSelectable));
    QVERIFY(model.flags(model.index(2)) & Qt::ItemIsSelectable);
    QVERIFY(model.index(0).data(ZynViewportsModel::IsStandardViewRole).toBool());
    // Edit and any other role are not served; the column is not examined.
    QVERIFY(!model.index(2).data(Qt::EditRole).isValid());
    QVERIFY(!model.index(2).data(Qt::ToolTipRole).isValid());

    const QHash<int, QByteArray> names = model.roleNames();
    // The numbers are written out, starting at Qt::UserRole (256), so a reordering of the roles in
    // the model fails here.
    const QHash<int, QByteArray> expected { { 256, "ViewId" }, { 257, "IsUnsaved" },
        { 258, "IsStandardView" }, { 259, "AssignedViews" } };
    QCOMPARE(names, expected);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Renaming and removing each have two method names with the same effect. The test uses one on
    // a known id and the other on an unknown one.
    model.RenameViewport("c1", "Front of house");
    QCOMPARE(model.index(2).data().toString(), QString("Front of house"));
    QCOMPARE(changed.count(), 1);
    model.RenameView("nope", "x");
    model.RemoveView("nope");
    // Unknown ids are ignored without a signal, so the count stays at the one real rename.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.rowCount(), 5);
    model.RemoveViewport("c1");
    QCOMPARE(model.rowCount(), 4);
}

void TestViewsModel::assignments()
{
    ZynViewportsModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    fill(model);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // The argument maps a view id to the windows that show it and replaces the whole previous
    // table.
    model.SetViewAssignments({ { "c1", { 2, 4 } }, { "std", { 1 } }, { "ghost", { 3 } } });
    QCOMPARE(model.index(2).data(ZynViewportsModel::AssignedViewsRole).toList(), (QVariantList { 2, 4 }));
    // A view in no window gives an invalid value, not an empty list, so a reader can test for
    // validity alone.
    QVERIFY(!model.index(3).data(ZynViewportsModel::AssignedViewsRole).isValid());
    QCOMPARE(changed.count(), 2); // "ghost" has no row
    // The signal names the display role (0) and the assigned views role (259), which limits what
    // attached views have to read again.
    for (const QList<QVariant>& args : changed)
        QCOMPARE(args.at(2).value<QVector<int>>(), (QVector<int> { 0, 259 }));

    // A move from window 1 to 3 refreshes the row once; a view leaving every
    // window is refreshed too.
    model.SetViewAssignments({ { "c1", { 2, 4 } }, { "std", { 1 } } });
    changed.clear();
    // Three rows are refreshed: c2 gains a window, std loses its only one, and c1 is reported
    // although its windows stay 2 and 4. Each row appears once.
    model.SetViewAssignments({ { "c1", { 2, 4 } }, { "c2", { 3 } } });
    QStringList rows;
    for (const QList<QVariant>& args : changed)
        rows << args.at(0).toModelIndex().data(ZynViewportsModel::ViewIdRole).toString();
    // Sorted first, because the order in which the rows are refreshed is not part of what is
    // checked.
    rows.sort();
    QCOMPARE(rows, (QStringList { "c1", "c2", "std" }));
    QVERIFY(!model.index(0).data(ZynViewportsModel::AssignedViewsRole).isValid());

    // Clearing the rows keeps the table for the views added afterwards.
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    model.AddView("c2", "Balcony", false, false);
    QCOMPARE(model.index(0).data(ZynViewportsModel::AssignedViewsRole).toList(), (QVariantList { 3 }));
}

// When two rows share an id, operations by id act on the first match. After that row is removed,
// the second one moves up and answers to the id.
void TestViewsModel::duplicateIdsTouchUpperRowOnly()
{
    ZynViewportsModel model;
    model.AddView("d", "First", false, false);
    model.AddView("d", "Second", false, false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetViewAssignments({ { "d", { 1 } } });
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
    model.RenameView("d", "Renamed");
    QCOMPARE(model.index(0).data().toString(), QString("Renamed"));
    QCOMPARE(model.index(1).data().toString(), QString("Second"));
    model.RemoveView("d");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0).data().toString(), QString("Second"));
}

void TestViewsModel::customViewsFilter()
{
    ZynViewportsModel model;
    fill(model);
    ZynCustomViewsModel custom(&model);
    QAbstractItemModelTester tester(&custom, kFatal);
    // Of the five rows only c1 and c2 pass. A row is dropped if it is standard or unsaved, so the
    // one with both flags goes too.
    QCOMPARE(custom.rowCount(), 2);
    QCOMPARE(custom.index(0, 0).data().toString(), QString("Stage"));
    QCOMPARE(custom.headerData(0, Qt::Horizontal).toString(), QString("Custom Views"));
    // Section 0 gives the title for both orientations, while other sections do not.
    QCOMPARE(custom.headerData(0, Qt::Vertical).toString(), QString("Custom Views"));
    QVERIFY(custom.headerData(1, Qt::Vertical).toString() != QString("Custom Views"));
    model.AddView("c3", "Desk", false, false);
    // The filter follows its source: a row added later appears without the filter being built
    // again.
    QCOMPARE(custom.rowCount(), 3);
}

// Item models need only the core application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestViewsModel)
#include "tst_viewsmodel.moc"
