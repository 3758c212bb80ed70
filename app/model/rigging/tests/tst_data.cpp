/*
 * Checks how ZynRigConstraintsData parses a text of class rows, splay angle rows, safety
 * references and registry rows, and how it rejects bad ones. The reading tests parse the text from
 * RigFixtureText() and look up records by class name, while the rejecting tests splice one bad row
 * into that same text and expect Parse to fail at that row. The last test parses the shipped data
 * file instead. The tests keep their parser local, so they share no state and don't depend on run
 * order, but many expected values are tied to the fixture's content.
 */
#include "model/rigging/ZynRigConstraintsData.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"

#include "RigFixture.h"

#include <QtTest>

#include <cmath>

namespace {

// Drops value1 and value2 so that a whole series can be compared with a plain list of doubles.
QList<double> Angles(const QList<ZynSplayAngleEntry>& entries)
{
    QList<double> angles;
    for (const ZynSplayAngleEntry& entry : entries)
        angles << entry.angle;
    return angles;
}

// An unknown class yields an empty table, the same result as a known class with no entries, so a
// test that expects emptiness has to show by other means that the class was read.
ZynSplayAngleTable Table(const ZynRigConstraintsData& data, const char* cls, ZynRigArrayKind kind)
{
    const ZynRigClassRecord* record = data.FindClass(QString::fromLatin1(cls));
    return record ? record->splayAngles[static_cast<int>(kind)] : ZynSplayAngleTable();
}

} // namespace

class TestRigConstraintsData : public QObject
{
    Q_OBJECT

private slots:
    void readsSeriesExactly();
    void keepsSignOfZero();
    void readsMarkersAndEmptyKeys();
    void readsSafetyReferences();
    void readsClassRows();
    // Qt Test pairs this slot with rejectsBadLine by the _data suffix and runs the test once for
    // every row it adds. Renaming one means renaming the other.
    void rejectsBadLine_data();
    void rejectsBadLine();
    void rejectsBadRegistryRow_data();
    void rejectsBadRegistryRow();
    void shippedFileReads();
};

void TestRigConstraintsData::readsSeriesExactly()
{
    ZynRigConstraintsData data;
    QVERIFY2(data.Parse(RigFixtureText()), qPrintable(data.ErrorString()));
    const QList<double> flown
        = Angles(Table(data, "Zyn310SUBRARigConstraints", ZynRigArrayKind::Flown).value("310-SUBRA"));
    QCOMPARE(flown, (QList<double> { 0.0, 1.6, 3.2, 4.8 }));

    // U+2212 reads as '-'.
    const ZynSplayAngleTable ground = Table(data, "Zyn310SUBRARigConstraints", ZynRigArrayKind::GroundStack);
    // Equality treats -0.0 and 0.0 as the same, so these comparisons can't prove the sign of the
    // first entry. keepsSignOfZero does that with signbit.
    const QList<double> expected { -0.0, -1.25, -2.5, -3.75, -5.0 };
    QCOMPARE(Angles(ground.value("310-SUBRA")), expected);
    QCOMPARE(Angles(ground.value("CADDO")), expected);
    QCOMPARE(Angles(Table(data, "HarlSorrelForwardRigConstraints", ZynRigArrayKind::Flown).value("Z-YK")),
        expected);
}

void TestRigConstraintsData::keepsSignOfZero()
{
    ZynRigConstraintsData data;
    QVERIFY(data.Parse(RigFixtureText()));
    const QList<double> minusSeries
        = Angles(Table(data, "HarlSorrelForwardRigConstraints", ZynRigArrayKind::Flown).value("Z-YK"));
    QVERIFY(std::signbit(minusSeries.first()));
    const QList<double> minusSignSeries
        = Angles(Table(data, "Zyn310SUBRARigConstraints", ZynRigArrayKind::GroundStack).value("310-SUBRA"));
    QVERIFY(std::signbit(minusSignSeries.first()));

    const QList<double> zyk
        = Angles(Table(data, "ZynZYKRigConstraints", ZynRigArrayKind::Flown).value("Z-YK"));
    QCOMPARE(zyk, (QList<double> { 0.0, -1.25, -2.5, -3.75, -5.0, -0.0, 2.0 }));
    // The series contributes five values, 0 down to -5, and its start must stay a positive zero.
    // Computing the first entry as 0 * -1.25 alone would give -0.0 and fail here.
    QVERIFY(!std::signbit(zyk.at(0))); // "0 to -5 step -1.25"
    QVERIFY(std::signbit(zyk.at(5))); // "-0"
}

void TestRigConstraintsData::readsMarkersAndEmptyKeys()
{
    ZynRigConstraintsData data;
    QVERIFY(data.Parse(RigFixtureText()));
    const QList<ZynSplayAngleEntry> caddo
        = Table(data, "ZynCaddoRigConstraints", ZynRigArrayKind::Flown).value("CADDO");
    QCOMPARE(caddo.size(), 7);
    QCOMPARE(caddo.last().angle, 12.5);
    for (const ZynSplayAngleEntry& entry : caddo)
        QVERIFY(entry.value1 == 0 && entry.value2 == 0);
    for (const ZynSplayAngleEntry& entry :
        Table(data, "Zyn310SUBRARigConstraints", ZynRigArrayKind::Flown).value("310-SUBRA"))
        QVERIFY(entry.value1 == 1 && entry.value2 == 1);

    const ZynSplayAngleTable kt6 = Table(data, "ZynKt6xpRigConstraints", ZynRigArrayKind::Flown);
    // A key with an empty list is not the same as an absent key. value() returns an empty list for
    // both, so contains() has to be checked as well.
    QVERIFY(kt6.contains("KT-6XP"));
    QVERIFY(kt6.value("KT-6XP").isEmpty());
    // The flown table above already shows that the class was found, so the emptiness here belongs
    // to this kind.
    QVERIFY(Table(data, "ZynKt6xpRigConstraints", ZynRigArrayKind::PointSource).isEmpty());

    const ZynRigClassRecord* zyk = data.FindClass("ZynZYKRigConstraints");
    QVERIFY(zyk->compatibleProducts[0].isEmpty());
    const ZynRigClassRecord* caddoRecord = data.FindClass("ZynCaddoRigConstraints");
    QCOMPARE(caddoRecord->compatibleProducts[3], (QStringList { "CADDO", "310-SUBRA" }));
}

void TestRigConstraintsData::readsSafetyReferences()
{
    ZynRigConstraintsData data;
    QVERIFY(data.Parse(RigFixtureText()));

    // For this class Create() gives a null pointer, unlike the default form below, which gives an
    // object holding NaN.
    QCOMPARE(data.FindClass("ZynWendralRigConstraints")->safety.Create().get(), nullptr);

    const auto defaults = data.FindClass("Zyn310SUBRARigConstraints")->safety;
    QCOMPARE(defaults.form, ZynRigSafetyRecord::Default);
    QCOMPARE(defaults.pivotForm, 1);
    QCOMPARE(defaults.linksExtendFrom, 0);
    // NaN is unequal to itself, so the values can't be compared with an expected array and are
    // tested one by one.
    for (double value : defaults.values)
        QVERIFY(std::isnan(value));
    QVERIFY(std::isnan(defaults.Create()->getTFront()));

    const auto values = data.FindClass("HarlSorrelForwardRigConstraints")->safety;
    QCOMPARE(values.form, ZynRigSafetyRecord::Values);
    const std::array<double, 17> expected { 33.5, 0, 20.8684, 0, 0, 0, 0, 0, 0, 0, 0, 14726, 1e11, 14726,
        1e11, 10910, 2 };
    // The array's == is exact, whereas QCOMPARE on two doubles allows a small relative difference.
    QVERIFY(values.values == expected);
    QCOMPARE(values.pivotForm, 1);
    QCOMPARE(values.linksExtendFrom, 1);
    const auto created = values.Create();
    QCOMPARE(created->getCfront(), 1e11);
    QCOMPARE(created->getCRear(), 1e11);
    QCOMPARE(created->getStot(), 10910.0);
    // A linksExtendFrom of 1 in the record becomes the TOP constant in the created object.
    QCOMPARE(created->getLinksExtendFrom(), ZYN_LINKS_EXTEND_FROM_TOP);

    const auto copy = data.FindClass("HarlSorrelRearwardRigConstraints")->safety;
    QVERIFY(copy.values == expected);
    QCOMPARE(copy.pivotForm, 1);
    QCOMPARE(copy.linksExtendFrom, 1);

    const auto plain = data.FindClass("ZynZYKRigConstraints")->safety;
    QCOMPARE(plain.pivotForm, 0);
    QCOMPARE(plain.linksExtendFrom, 0);
    QCOMPARE(plain.values[0], 0.0);
    // Index 15 is the slot that getStot() reports, as the 10910 in the array above shows.
    QCOMPARE(plain.values[15], 500.0);

    const auto commaTrailer = data.FindClass("ZynKt6xpRigConstraints")->safety;
    QCOMPARE(commaTrailer.pivotForm, 1);
    QCOMPARE(commaTrailer.linksExtendFrom, 1);
    QCOMPARE(commaTrailer.values[15], 5.0);
}

void TestRigConstraintsData::readsClassRows()
{
    ZynRigConstraintsData data;
    QVERIFY(data.Parse(RigFixtureText()));
    const ZynRigClassRecord* wendral = data.FindClass("ZynWendralRigConstraints");
    QCOMPARE(wendral->productNames, (QStringList { "Wendral-L", "Wendral-W" }));
    QVERIFY(wendral->instanceData);
    const ZynRigClassRecord* grid = data.FindClass("HarlSorrelForwardRigConstraints");
    QVERIFY(grid->grid && grid->gridOption1 && grid->gridOption2);
    QVERIFY(!grid->rearHinge && !grid->rearLink && !grid->linkPlate);
    const ZynRigClassRecord* subra = data.FindClass("Zyn310SUBRARigConstraints");
    // Two of the four kinds are served. The "kind not served" row in rejectsBadLine_data relies on
    // this class refusing a kind.
    QVERIFY(subra->servesKind[0] && !subra->servesKind[1] && !subra->servesKind[2] && subra->servesKind[3]);
    QCOMPARE(subra->currentDraw, (std::array<double, 3> { 4.2, 3.9, 2.0 }));
    QCOMPARE(data.RegistryRows().size(), 8);
}

void TestRigConstraintsData::rejectsBadLine_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("error");
    const QString start = "| `Zyn310SUBRARigConstraints` | F | \"CADDO\" | ";
    QTest::newRow("unknown token") << start + "0, 1, x |"
                                   << "cell 4";
    // Four angles are listed against a stated count of five.
    QTest::newRow("count mismatch") << start + "1, 2, 3, 4 (5 entries) |"
                                    << "cell 4";
    // Steps of 0.3 give 0, 0.3, 0.6, 0.9 and then 1.2, so the end value 1 is never hit.
    QTest::newRow("misses end") << start + "0 to 1 step 0.3 |"
                                << "cell 4";
    QTest::newRow("step 0") << start + "0 to 1 step 0 |"
                            << "cell 4";
    // A step of +1.25 from 0 moves away from -5.
    QTest::newRow("wrong-sign step") << start + "0 to -5 step 1.25 |"
                                     << "cell 4";
    QTest::newRow("float text") << start + "1.5e1 |"
                                << "cell 4";
    QTest::newRow("unknown class") << "| `ZynNoSuchRigConstraints` | F | \"CADDO\" | 0 |"
                                   << "cell 1";
    QTest::newRow("placeholder row") << "| every other class of Table A | F | none (empty table) | - |"
                                     << "cell 1";
    // The fixture already gives this class flown angles for 310-SUBRA, so the second key repeats
    // one.
    QTest::newRow("duplicate key") << "| `Zyn310SUBRARigConstraints` | F | \"CADDO\", \"310-SUBRA\" | 0 |"
                                   << "cell 3";
    QTest::newRow("kind not served") << "| `Zyn310SUBRARigConstraints` | P | \"CADDO\" | 0 |"
                                     << "cell 2";
    QTest::newRow("instance mark") << "| `Zyn310SUBRARigConstraints` | F (instance) | \"CADDO\" | 0 |"
                                   << "cell 2";
    QTest::newRow("empty table with angles") << "| `Zyn310SUBRARigConstraints` | F | none (empty table) | 0 |"
                                             << "cell 4";
    QTest::newRow("short row") << "| `Zyn310SUBRARigConstraints` | F | \"CADDO\" |"
                               << "";
}

void TestRigConstraintsData::rejectsBadLine()
{
    QFETCH(QString, row);
    QFETCH(QString, error);
    QString text = RigFixtureText();
    const int line = text.count(QLatin1Char('\n')) + 1;
    text += row + "\n";

    ZynRigConstraintsData data;
    QVERIFY(!data.Parse(text));
    QVERIFY2(
        data.ErrorString().startsWith(QStringLiteral("line %1").arg(line)), qPrintable(data.ErrorString()));
    QVERIFY2(data.ErrorString().contains(error), qPrintable(data.ErrorString()));
    // A failed parse leaves nothing behind, not even the rows and classes that came before the bad
    // line and were valid.
    QVERIFY(data.RegistryRows().isEmpty());
    QCOMPARE(data.FindClass("Zyn310SUBRARigConstraints"), nullptr);
}

void TestRigConstraintsData::rejectsBadRegistryRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("error");
    // The class lists only Wendral-L and Wendral-W, as readsClassRows checks.
    QTest::newRow("name the class does not list") << "| \"Wendral-X\" | `ZynWendralRigConstraints` |"
                                                  << "cell 1";
    QTest::newRow("class without a class row") << "| \"VESK 32\" | `ZynVESK32RigConstraints` |"
                                               << "cell 2: class ZynVESK32RigConstraints has no class row";
}

void TestRigConstraintsData::rejectsBadRegistryRow()
{
    QFETCH(QString, row);
    QFETCH(QString, error);
    QString text = RigFixtureText();
    const QString after = "| \"CADDO\" | `ZynCaddoRigConstraints` |\n";
    // If the fixture's wording changed, replace() would silently insert nothing and the bad row
    // would never be parsed. This check makes that visible.
    QVERIFY(text.contains(after));
    text.replace(after, after + row + "\n");
    ZynRigConstraintsData data;
    QVERIFY(!data.Parse(text));
    const int line = text.left(text.indexOf(row)).count(QLatin1Char('\n')) + 1;
    // The error text must follow the line number directly, which is stricter than the contains()
    // check in rejectsBadLine.
    QVERIFY2(data.ErrorString().startsWith(QStringLiteral("line %1, %2").arg(line).arg(error)),
        qPrintable(data.ErrorString()));
    QVERIFY(data.RegistryRows().isEmpty());
}

void TestRigConstraintsData::shippedFileReads()
{
    QString text;
    QVERIFY(ZynRigConstraintsRegistry::ReadDataFile(text));
    ZynRigConstraintsData data;
    QVERIFY2(data.Parse(text), qPrintable(data.ErrorString()));
    // The count and the first product name pin the shipped file's content and row order, so
    // adding, removing or reordering registry rows there can require a change here.
    QCOMPARE(data.RegistryRows().size(), 135);
    QCOMPARE(data.RegistryRows().first().productName, QStringLiteral("VRAK-Wendral"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestRigConstraintsData)
#include "tst_data.moc"
