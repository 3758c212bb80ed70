// The undo-history list and the tickable list of the loudspeaker report.
#include "panels/models/ZynActionModel.h"
#include "panels/models/ZynSpeakerExportModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Fatal mode aborts the run at the call or signal that breaks the model contract, instead of
// logging a warning the test could pass over.
constexpr auto kFatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
}

// Each test attaches the tester before it fills the model, so the refill itself is checked too,
// not just the final contents.
class TestListModels : public QObject
{
    Q_OBJECT
private slots:
    void history();
    void reportTicks_data();
    void reportTicks();
    void reportRefillAndHeaders();
};

void TestListModels::history()
{
    ZynActionModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 2);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.SetActions({ { "Add Cuboid", "21:03:11" }, { "Move Cuboid", "21:04:02" } });
    // However many rows arrive, a fill is one reset: two actions, one signal.
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QString("Move Cuboid"));
    QCOMPARE(model.index(1, 1).data().toString(), QString("21:04:02"));
    QVERIFY(!model.index(1, 0).data(Qt::EditRole).isValid());
    // A flat list must report no rows under a valid index, or a tree view would find children
    // there.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
}

void TestListModels::reportTicks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("state");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("column 0 checked") << 0 << QVariant(int(Qt::Checked)) << true;
    QTest::newRow("column 2 checked") << 2 << QVariant(int(Qt::Checked)) << true;
    // Anything but Unchecked ticks the row. PartiallyChecked is 1 on the way in, yet the row reads
    // back as 2, Checked.
    QTest::newRow("partial counts") << 1 << QVariant(int(Qt::PartiallyChecked)) << true;
    QTest::newRow("unchecked") << 0 << QVariant(int(Qt::Unchecked)) << false;
}

void TestListModels::reportTicks()
{
    QFETCH(int, column);
    QFETCH(QVariant, state);
    QFETCH(bool, ticked);
    ZynSpeakerExportModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.SetRows({ { "Main L", "Flown Array" }, { "Sub", "Ground Stack" } });
    // The tick belongs to the row: writing it through column 1 or 2 shows up in column 0, which is
    // where it is read below.
    QVERIFY(model.setData(model.index(1, column), state, Qt::CheckStateRole));
    QCOMPARE(model.GetCheckedNames(), ticked ? QStringList { "Sub" } : QStringList {});
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), ticked ? 2 : 0);
    QCOMPARE(model.index(1, 0).data(Qt::EditRole).toBool(), ticked);
    // Other roles are refused.
    QVERIFY(!model.setData(model.index(0, 0), true, Qt::EditRole));
    QVERIFY(model.GetTickedNames() == model.GetCheckedNames());
}

void TestListModels::reportRefillAndHeaders()
{
    ZynSpeakerExportModel model;
    QAbstractItemModelTester tester(&model, kFatal);
    model.SetSystems({ { "Main L", "Flown Array" }, { "Main R", "Flown Array" } });
    model.setData(model.index(0, 0), int(Qt::Checked), Qt::CheckStateRole);
    model.setData(model.index(1, 0), int(Qt::Checked), Qt::CheckStateRole);
    QCOMPARE(model.GetTickedNames(), (QStringList { "Main L", "Main R" }));
    // A refill drops all ticks. "Main L" is in both lists and still comes back unticked, so ticks
    // are not carried over by name.
    model.SetSystems({ { "Main L", "Flown Array" } });
    QVERIFY(model.GetTickedNames().isEmpty());

    QCOMPARE(model.index(0, 1).data().toString(), QString("Main L"));
    QCOMPARE(model.index(0, 2).data().toString(), QString("Flown Array"));
    QVERIFY(!model.index(0, 0).data().isValid());
    QVERIFY(!model.index(0, 1).data(Qt::CheckStateRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Name"));
    // The header ignores the orientation here and answers the edit role as well.
    QCOMPARE(model.headerData(2, Qt::Vertical, Qt::EditRole).toString(), QString("Type"));
    QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
}

// The models need no widgets or display, so a core application is enough.
QTEST_GUILESS_MAIN(TestListModels)
#include "tst_listmodels.moc"
