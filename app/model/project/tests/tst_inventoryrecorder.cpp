/*
 * Checks a recorder that stores entries under a key made of name and kind, and that answers which
 * kind a name has. The tests that store entries each build their own recorder, so none depends on
 * another. Entries are read back through the lookup by name or through the key list, and 12 is the
 * answer when the lookup finds no kind to report.
 */
#include "model/project/ZynInventoryRecorder.h"

#include <QtTest>

class TestInventoryRecorder : public QObject
{
    Q_OBJECT

private slots:
    void keyFormat();
    void firstLoudspeakerKindWins();
    void unreportedKinds_data();
    void unreportedKinds();
    void addTwiceRemoveOnce();
    void rename();
};

void TestInventoryRecorder::keyFormat()
{
    QCOMPARE(ZynInventoryRecorder::MakeKey("Array 1", 1), QStringLiteral("Array 1|{}[];'`~!@#$&()_-+=^\"1"));
    QCOMPARE(ZynInventoryRecorder::MakeKey("A", 11), QStringLiteral("A|{}[];'`~!@#$&()_-+=^\"11"));
}

void TestInventoryRecorder::firstLoudspeakerKindWins()
{
    ZynInventoryRecorder recorder;
    recorder.AddInventory("Array 1", 5);
    recorder.AddInventory("Array 1", 1);
    // Kind 5 went in first and kind 1 second, yet 1 is the answer: the order of insertion does not
    // decide.
    QCOMPARE(recorder.GetInventoryType("Array 1"), 1);
    QCOMPARE(recorder.GetInventoryType("array 1"), 12); // case-sensitive
    recorder.AddInventory("Group", 10);
    QCOMPARE(recorder.GetInventoryType("Group"), 10);
}

void TestInventoryRecorder::unreportedKinds_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("microphone") << 0;
    QTest::newRow("processor") << 8;
    QTest::newRow("geometry") << 9;
}

void TestInventoryRecorder::unreportedKinds()
{
    QFETCH(int, type);
    ZynInventoryRecorder recorder;
    recorder.AddInventory("Mic 1", type);
    // The answer is the same 12 that an unknown name gets, although the entry was added just
    // before.
    QCOMPARE(recorder.GetInventoryType("Mic 1"), 12);
}

void TestInventoryRecorder::addTwiceRemoveOnce()
{
    ZynInventoryRecorder recorder;
    recorder.AddInventory("Array 1", 1);
    recorder.AddInventory("Array 1", 1);
    recorder.RemoveInventory("Array 1", 1);
    // One removal does not cancel both additions: the key is still listed until a matching second
    // removal or Clear.
    QCOMPARE(recorder.GetKeys().size(), 1);
    QCOMPARE(recorder.GetInventoryType("Array 1"), 1);
    recorder.RemoveInventory("Array 1", 2); // other kind: nothing
    QCOMPARE(recorder.GetKeys().size(), 1);
    recorder.Clear();
    QVERIFY(recorder.GetKeys().isEmpty());
}

void TestInventoryRecorder::rename()
{
    ZynInventoryRecorder recorder;
    recorder.AddInventory("Array 1", 1);
    recorder.AddInventory("Array 2", 3);
    const QStringList before = recorder.GetKeys();
    recorder.RenameInventory("New", "Absent", 1);
    recorder.RenameInventory("New", "Array 2", 1); // wrong kind
    QCOMPARE(recorder.GetKeys(), before);
    recorder.RenameInventory("Main", "Array 1", 1);
    // "Main" sorts after "Array 2", so finding it first shows that a rename keeps the entry's
    // place in the list.
    QCOMPARE(recorder.GetKeys().first(), ZynInventoryRecorder::MakeKey("Main", 1));
    QCOMPARE(recorder.GetInventoryType("Main"), 1);
    QCOMPARE(recorder.GetInventoryType("Array 1"), 12);
}

QTEST_GUILESS_MAIN(TestInventoryRecorder)
#include "tst_inventoryrecorder.moc"
