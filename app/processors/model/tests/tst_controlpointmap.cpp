/*
 * Checks the lookups of ZynControlPointMap in both directions, value to name and name to value,
 * plus its table sizes and kinds. The two directions are data-driven: a function ending in _data
 * fills a table of rows, and the test of the same base name runs once per row. All tests read the
 * one shared instance and change nothing in it, so their order does not matter.
 */
#include "processors/model/ZynControlPointMap.h"

#include <QtTest>

using Table = ZynControlPointMap::Table;
// Lets Table values be stored in a QVariant, which the test data columns and QFETCH rely on.
Q_DECLARE_METATYPE(ZynControlPointMap::Table)

class TestControlPointMap : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds tests through the private slots and pairs each _data slot with its test by
    // name, so rename both together.
    void reverse_data();
    void reverse();
    void forward_data();
    void forward();
    void tableSizes();
    void kinds();
};

void TestControlPointMap::reverse_data()
{
    // Values in a row must follow the order and types of these columns, and QFETCH finds a column
    // by its exact name.
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("preset 0") << ZynControlPointMap::DelayIntegrationPresets << 0 << "All Pass";
    QTest::newRow("preset 69") << ZynControlPointMap::DelayIntegrationPresets << 69
                               << "250-KRV(=420-SUBRA) pc100";
    // 70 and 71 lie between named presets, and a gap must give an empty name rather than a
    // neighbour's.
    QTest::newRow("preset 70") << ZynControlPointMap::DelayIntegrationPresets << 70 << "";
    QTest::newRow("preset 71") << ZynControlPointMap::DelayIntegrationPresets << 71 << "";
    QTest::newRow("preset 72") << ZynControlPointMap::DelayIntegrationPresets << 72
                               << "BSR-1P(=420-SUBRA) pc125";
    QTest::newRow("preset 113") << ZynControlPointMap::DelayIntegrationPresets << 113
                                << "DX_12_420_SUBRA pc63";
    QTest::newRow("preset 114") << ZynControlPointMap::DelayIntegrationPresets << 114 << "";
    QTest::newRow("preset 120") << ZynControlPointMap::DelayIntegrationPresets << 120 << "PYRRA K-3 pc125";
    QTest::newRow("preset 161") << ZynControlPointMap::DelayIntegrationPresets << 161 << "PYRRA-K19 pc63";
    QTest::newRow("preset 162") << ZynControlPointMap::DelayIntegrationPresets << 162 << "";
    QTest::newRow("high-pass 5") << ZynControlPointMap::HighPassTypes << 5 << "";
    QTest::newRow("high-pass 6") << ZynControlPointMap::HighPassTypes << 6 << "";
    QTest::newRow("high-pass 7") << ZynControlPointMap::HighPassTypes << 7 << "";
    QTest::newRow("high-pass 12") << ZynControlPointMap::HighPassTypes << 12 << "Elliptical";
    // Numbers belong to their table: 12 is "Elliptical" among the high-pass types but has no name
    // among the low-pass ones.
    QTest::newRow("low-pass 11") << ZynControlPointMap::LowPassTypes << 11 << "Low Pass";
    QTest::newRow("low-pass 12") << ZynControlPointMap::LowPassTypes << 12 << "";
    QTest::newRow("slope 7") << ZynControlPointMap::Slopes << 7 << "";
    QTest::newRow("slope 8") << ZynControlPointMap::Slopes << 8 << "48 dB/oct";
    QTest::newRow("unit 6") << ZynControlPointMap::DelayUnits << 6 << "samples (96kHz)";
    QTest::newRow("product 5") << ZynControlPointMap::BeamControlProductTypes << 5 << "CADDO/PELTO";
    QTest::newRow("beam type 1") << ZynControlPointMap::BeamControlTypes << 1 << "Steer Up";
}

void TestControlPointMap::reverse()
{
    QFETCH(Table, table);
    QFETCH(int, value);
    QFETCH(QString, name);
    // QString compares null and empty as equal, so a row expecting "" accepts either.
    QCOMPARE(ZynControlPointMap::GetInstance()->GetName(table, value), name);
}

void TestControlPointMap::forward_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    // This name and "milliseconds" both expect 0, so a value of 0 does not identify one unit.
    QTest::newRow("48 kHz samples") << ZynControlPointMap::DelayUnits << "samples (48kHz)" << 0;
    QTest::newRow("milliseconds") << ZynControlPointMap::DelayUnits << "milliseconds" << 0;
    QTest::newRow("meters") << ZynControlPointMap::DelayUnits << "meters" << 2;
    QTest::newRow("OFF") << ZynControlPointMap::DelayIntegrationPresets << "OFF" << 1;
    QTest::newRow("2nd Order") << ZynControlPointMap::HighPassTypes << "2nd Order" << 11;
    // "Low Pass" is a low-pass name; looked up in the high-pass table it must give 0, which shows
    // that the search stays within the given table.
    QTest::newRow("Low Pass as high-pass") << ZynControlPointMap::HighPassTypes << "Low Pass" << 0;
    QTest::newRow("WENDRAL") << ZynControlPointMap::BeamControlProductTypes << "WENDRAL" << 10;
}

void TestControlPointMap::forward()
{
    QFETCH(Table, table);
    QFETCH(QString, name);
    QFETCH(int, value);
    QCOMPARE(ZynControlPointMap::GetInstance()->GetValue(table, name), value);
}

void TestControlPointMap::tableSizes()
{
    const ZynControlPointMap* map = ZynControlPointMap::GetInstance();
    // Compares pointers: a second call must return the same object.
    QCOMPARE(map, ZynControlPointMap::GetInstance());
    // This is a number of entries, not the highest value: there are 154 presets although value 161
    // has a name.
    QCOMPARE(map->GetCount(ZynControlPointMap::DelayIntegrationPresets), 154);
    QCOMPARE(map->GetCount(ZynControlPointMap::HighPassTypes), 9);
    QCOMPARE(map->GetCount(ZynControlPointMap::LowPassTypes), 8);
    QCOMPARE(map->GetCount(ZynControlPointMap::DelayUnits), 7);
    QCOMPARE(map->GetCount(ZynControlPointMap::Slopes), 7);
    QCOMPARE(map->GetCount(ZynControlPointMap::BeamControlProductTypes), 11);
    QCOMPARE(map->GetCount(ZynControlPointMap::BeamControlTypes), 2);
    // Without a QObject parent, no other object deletes the shared instance as its child.
    QVERIFY(!map->parent());
}

void TestControlPointMap::kinds()
{
    const ZynControlPointMap* map = ZynControlPointMap::GetInstance();
    // The expected side is wrapped in std::optional because QCOMPARE needs the same type on both
    // sides.
    QCOMPARE(map->GetKind("velform"), std::optional<ZYN_QUENOR_SUBS_DATA>(SUBS_VELFORM));
    // The cast pins the number itself, so renumbering the enum fails here even if its names stay
    // the same.
    QCOMPARE(int(*map->GetKind("velform")), 14);
    QCOMPARE(int(*map->GetKind("mute")), 1);
    QCOMPARE(int(*map->GetKind("beam_control_array")), 17);
    // Kind names are case-sensitive; an unknown or empty name gives an empty optional, which has
    // to be tested before it is dereferenced.
    QVERIFY(!map->GetKind("Velform"));
    QVERIFY(!map->GetKind(""));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestControlPointMap)
#include "tst_controlpointmap.moc"
