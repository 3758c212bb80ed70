// Checks the rigging data file that ships with the program: every product loads,
// the tables hold together, series expand exactly, and rows that must agree do.
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraintsData.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingCalculator.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// Names used in the tables that are deliberately not registry keys.
const QStringList kNamesOutsideRegistry { "420-SUBRA front facing (TAMSIN forward)",
    "250-KRV (Ground Stack)" };

// Gives null for a name the registry does not hold. The text helpers below use the pointer without
// testing it, so their callers must pass registered products.
const ZynRigConstraints* Rig(const QString& product)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(product);
}

// Maps a kind to its accessor, so that tests can loop over the kinds or take one from a data row.
QStringList Products(const ZynRigConstraints* rig, ZynRigArrayKind kind)
{
    switch (kind) {
    case ZynRigArrayKind::Flown:
        return rig->GetFlownCompatibleProducts();
    case ZynRigArrayKind::PointSource:
        return rig->GetPointSourceCompatibleProducts();
    case ZynRigArrayKind::NPointSource:
        return rig->GetNPointSourceCompatibleProducts();
    case ZynRigArrayKind::GroundStack:
        return rig->GetGroundStackCompatibleProducts();
    }
    // Reached only by a value outside the four kinds, since each case returns.
    return {};
}

// Must cover the same kinds as Products; a new kind has to be added to both switches and to
// kKinds.
ZynSplayAngleTable Angles(const ZynRigConstraints* rig, ZynRigArrayKind kind)
{
    switch (kind) {
    case ZynRigArrayKind::Flown:
        return rig->GetFlownSplayAngles();
    case ZynRigArrayKind::PointSource:
        return rig->GetPointSourceSplayAngles();
    case ZynRigArrayKind::NPointSource:
        return rig->GetNPointSourceSplayAngles();
    case ZynRigArrayKind::GroundStack:
        return rig->GetGroundStackSplayAngles();
    }
    return {};
}

// Holds each kind once for checks that must cover them all; a kind left out here would go
// unchecked in productLists.
const ZynRigArrayKind kKinds[] = { ZynRigArrayKind::Flown, ZynRigArrayKind::PointSource,
    ZynRigArrayKind::NPointSource, ZynRigArrayKind::GroundStack };

// Drops value1 and value2, so a comparison of these lists says nothing about them; splayEntries
// checks them separately through its marker.
QList<double> AngleValues(const QList<ZynSplayAngleEntry>& entries)
{
    QList<double> angles;
    for (const ZynSplayAngleEntry& entry : entries)
        angles << entry.angle;
    return angles;
}

// Sorting makes texts and comparisons independent of the order in which the table hands out its
// keys.
QStringList SortedKeys(const ZynSplayAngleTable& table)
{
    QStringList keys = table.keys();
    keys.sort();
    return keys;
}

// Negative zero needs its own case because -0.0 == 0.0 is true and the sign would otherwise be
// easy to lose. As text, two NaN values also compare equal, which Differences relies on for
// records with missing values.
QString Number(double value)
{
    // Shortest text that reads back to the same double.
    return (std::signbit(value) && value == 0.0)
        ? QStringLiteral("-0")
        : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// Canonical text of everything a class record holds apart from its names, so that two
// records compare with a readable difference.
QString Dump(const ZynRigClassRecord& r)
{
    // The text starts with the flags and references, then gives a block for each array kind. The
    // class name is left out on purpose, so that equalClasses can compare two differently named
    // classes.
    QStringList out;
    out << QStringLiteral("grid %1 flags %2%3%4%5%6 instance %7")
               .arg(r.grid)
               .arg(r.rearHinge)
               .arg(r.rearLink)
               .arg(r.linkPlate)
               .arg(r.gridOption1)
               .arg(r.gridOption2)
               .arg(r.instanceData);
    // The values are joined first because they fill a single placeholder; going through Number
    // keeps -0 and NaN visible.
    QStringList values;
    for (double v : r.safety.values)
        values << Number(v);
    out << QStringLiteral("safety %1 [%2] pivot %3 links %4")
               .arg(r.safety.form)
               .arg(values.join(' '))
               .arg(r.safety.pivotForm)
               .arg(r.safety.linksExtendFrom);
    out << QStringLiteral("draw %1 %2 %3")
               .arg(Number(r.currentDraw[0]), Number(r.currentDraw[1]), Number(r.currentDraw[2]));
    // The index runs over the four array kinds in the record's own arrays.
    for (int k = 0; k < 4; ++k) {
        // The list is written in its stored order, so two records with the same products in a
        // different order give different texts. relatedClasses sorts the lists first for that
        // reason.
        out << QStringLiteral("kind %1 served %2 list %3")
                   .arg(k)
                   .arg(r.servesKind[k])
                   .arg(r.compatibleProducts[k].join('|'));
        // The keys are sorted, unlike the product lists, because their order in the table carries
        // no meaning.
        for (const QString& key : SortedKeys(r.splayAngles[k])) {
            QStringList entries;
            for (const ZynSplayAngleEntry& e : r.splayAngles[k].value(key))
                entries << QStringLiteral("%1(%2,%3)").arg(Number(e.angle)).arg(e.value1).arg(e.value2);
            // Passing both texts to one arg call fills the placeholders in a single pass, so a
            // percent sign inside a key cannot be taken for a placeholder.
            out << QStringLiteral("  %1: %2").arg(key, entries.join(' '));
        }
    }
    return out.join('\n');
}

// Angles of one entry list, "[a b c]"; an entry whose two values are not 1 and 1 shows them.
QString EntriesText(const QList<ZynSplayAngleEntry>& entries)
{
    // For example, 2.5 with values 1 and 1 becomes "2.5", and with 0 and 0 it becomes "2.5(0,0)".
    QStringList out;
    for (const ZynSplayAngleEntry& e : entries) {
        QString text = Number(e.angle);
        if (e.value1 != 1 || e.value2 != 1)
            text += QStringLiteral("(%1,%2)").arg(e.value1).arg(e.value2);
        out << text;
    }
    return QLatin1Char('[') + out.join(' ') + QLatin1Char(']');
}

// Tells a missing key, "no key", from a key with an empty list, "[]"; value() alone would give an
// empty list for both.
QString KeyText(const ZynSplayAngleTable& table, const QString& key)
{
    return table.contains(key) ? EntriesText(table.value(key)) : QStringLiteral("no key");
}

QString TableText(const ZynSplayAngleTable& table)
{
    QStringList out;
    for (const QString& key : SortedKeys(table))
        out << key + QLatin1Char(' ') + EntriesText(table.value(key));
    return out.join(QStringLiteral("; "));
}

// A list and a table of one array kind: "list: a, b | keys: k [..]; ...".
QString PairText(const ZynRigConstraints* rig, ZynRigArrayKind kind)
{
    // The list and the table are shown side by side because the data keeps them apart: a product
    // may be listed without angles, or have angles without being listed.
    const QStringList products = Products(rig, kind);
    const ZynSplayAngleTable table = Angles(rig, kind);
    return QStringLiteral("list: %1 | keys: %2")
        .arg(products.isEmpty() ? QStringLiteral("none") : products.join(", "),
            table.isEmpty() ? QStringLiteral("none") : TableText(table));
}

// The three draws in index order, for example "3.4 / 3 / 1.5"; trailing zeros are gone because
// Number writes the shortest text.
QString DrawText(const ZynRigConstraints* rig)
{
    return QStringLiteral("%1 / %2 / %3")
        .arg(Number(rig->GetCurrentDraw(0)), Number(rig->GetCurrentDraw(1)), Number(rig->GetCurrentDraw(2)));
}

QString FlagsText(const ZynRigConstraints* rig)
{
    // The names appear in the order of the array below, whatever the product, so expected texts
    // must keep that order. A product with no flag set gives an empty text.
    QStringList flags;
    const QPair<bool, const char*> all[] = { { rig->IsGrid(), "grid" }, { rig->HasRearHinge(), "rear hinge" },
        { rig->HasRearLink(), "rear link" }, { rig->HasLinkPlate(), "link plate" },
        { rig->GetGridOption1(), "grid option 1" }, { rig->GetGridOption2(), "grid option 2" } };
    for (const auto& flag : all) {
        if (flag.first)
            flags << QLatin1String(flag.second);
    }
    return flags.join(", ");
}

} // namespace

// Looks at the shipped data from two sides: m_data holds the parsed class records, and the
// registry holds the product objects made from the same text. Tests use the records for fields
// such as the safety form, and the registry for what the rest of the program sees. Both are filled
// once in initTestCase and then only read.
class TestShippedRigData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyProductResolves();
    void wholeRegistry();
    void rearFacingNamesResolve();
    void tablesNameKnownProductsAndFiniteAngles();
    void gridsOfTheCalculatorCarryAllReferences();
    void seriesExpandExactly();
    void splayEntries_data();
    void splayEntries();
    void productLists();
    void currentDraw_data();
    void currentDraw();
    void gridTables();
    void relatedSafetyReferences();
    void equalClasses();
    void sampleValues_data();
    void sampleValues();
    void relatedClasses();

private:
    // The reference points into m_data, so it stays valid only as long as m_data is not parsed
    // again.
    const ZynRigClassRecord& Record(const QString& product) const;
    const ZynRigSafetyRecord& Safety(const QString& product) const { return Record(product).safety; }

    ZynRigConstraintsData m_data;
    // Product name to class name. Several products may share a class, so this cannot be turned
    // round into a map from class to product.
    QHash<QString, QString> m_classOf;
};

const ZynRigClassRecord& TestShippedRigData::Record(const QString& product) const
{
    // An unknown product gives an empty class name, for which no record is expected.
    const ZynRigClassRecord* record = m_data.FindClass(m_classOf.value(product));
    // A reference cannot be null, so a wrong name ends the whole run here. Tests that are unsure
    // of a name check FindClass themselves first.
    if (!record)
        qFatal("no class record for \"%s\"", qPrintable(product));
    return *record;
}

void TestShippedRigData::initTestCase()
{
    QString text;
    // The file is read once and the same text goes to both the parser and the registry, so the two
    // sides cannot disagree about their source.
    QVERIFY(ZynRigConstraintsRegistry::ReadDataFile(text));
    // If this fails, Qt Test skips the remaining test functions, which would otherwise work on an
    // empty m_data.
    QVERIFY2(m_data.Parse(text), qPrintable(m_data.ErrorString()));
    // Built from the registry rows, so it also serves as the list of all product names.
    for (const ZynRigRegistryRow& row : m_data.RegistryRows())
        m_classOf.insert(row.productName, row.className);
    // Replaces any earlier contents before Initialize loads the text; a second Initialize without
    // a reset would change nothing.
    ZynRigConstraintsRegistry::ResetForTesting(text);
    ZynRigConstraintsRegistry::Initialize();
}

void TestShippedRigData::everyProductResolves()
{
    // The names are written out by hand, so a product renamed or dropped in the data file is
    // noticed here. Spelling matters down to the case: "CADDO Forward" and "middle slot (CADDO
    // forward)" are both exact names.
    const QStringList products { // 310-SUBRA, Ilvane, ZYK and grids
        "310-SUBRA", "310-SUBRA front facing", "310-SUBRA rear facing",
        "310-SUBRA front facing (CADDO Forward)", "310-SUBRA front facing, middle slot",
        "310-SUBRA front facing, middle slot (CADDO forward)", "310-SUBRA rear facing, middle slot",
        "420-SUBRA-OLD", "Ilvane 100", "Ilvane 80", "Ilvane LF", "Z-YK", "HARL-Sorrel forward",
        "HARL-Sorrel rearward", "NYST-TAMSIN", "VRAK-YK", "VRAK-Wendral",
        // VESK, WF-1P, QUILL, TAMSIN and CADDO
        "VESK 32", "VESK 64", "VESK 96", "WF-1P", "QUILL-M Array EQ", "QUILL-M", "TAMSIN-M80", "TAMSIN",
        "CADDO",
        // BRASK, KRV and 530-SUBRA
        "BRASK-M Array EQ", "BRASK-M", "BRASK-W15B", "BRASK-W", "BRASK-WDF", "BRASK-WXT", "240-KRV",
        "250-KRV", "280-KRV", "530-SUBRA front facing (Ground Stack)", "530-SUBRA front facing",
        "530-SUBRA rear facing (Ground Stack)", "530-SUBRA rear facing", "530-SUBRA",
        // 970-SUBRA, 420-SUBRA, Sorrel and GROL
        "970-SUBRA front facing (Ground Stack)", "970-SUBRA front facing",
        "970-SUBRA rear facing (Ground Stack)", "970-SUBRA rear facing", "970-SUBRA", "420-SUBRA",
        "420-SUBRA front facing", "420-SUBRA rear facing", "420SUBRA", "GROL50-K7", "GROL70-K7",
        "VERRO Array EQ", "Sorrel",
        // HARL grids
        "HARL-TAMSIN (Ground Stack)", "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward",
        "HARL-TAMSIN-420 (420 forward)", "HARL-TAMSIN-420 (420 rearward)", "HARL-PELTO forward",
        "HARL-PELTO rearward", "HARL-PELTO (Ground Stack)", "HARL-PELTO (310 forward)",
        "HARL-PELTO (310 rearward)", "HARL-PELTO (TOVA-310-310 forward)",
        "HARL-PELTO (TOVA-310-310 rearward)", "HARL-Sorrel (Ground Stack, 0 deg Position)",
        "HARL-Sorrel (Ground Stack, -5 deg Position)", "HARL-VERRO (VERRO forward)",
        "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO forward) with HARLPX-VERRO",
        "HARL-VERRO (VERRO rearward) with HARLPX-VERRO", "HARL-VERRO (Ground Stack)",
        "HARL-GARVEN (GARVEN rearward)"
    };
    for (const QString& product : products) {
        const ZynRigConstraints* rig = Rig(product);
        QVERIFY2(rig, qPrintable(product));
        // The object must also carry the name it was found by, which catches a row filed under the
        // wrong key.
        QCOMPARE(rig->GetProductName(), product);
    }
    // These names appear only as neighbours in the tables, so looking them up as products must
    // give null.
    for (const QString& name : kNamesOutsideRegistry)
        QCOMPARE(Rig(name), nullptr);

    // Instance-data classes keep that mark through the load.
    for (const char* product :
        { "VRAK-Wendral", "970-SUBRA", "970-SUBRA front facing", "970-SUBRA rear facing",
            "970-SUBRA front facing (Ground Stack)", "970-SUBRA rear facing (Ground Stack)" })
        QVERIFY2(Record(product).instanceData, product);
    // A class without the mark, so that a load which marked every class would fail too.
    QVERIFY(!Record("420-SUBRA").instanceData);
}

void TestShippedRigData::tablesNameKnownProductsAndFiniteAngles()
{
    // A set, because the same outside name can occur in many tables and should be reported once.
    QSet<QString> outside;
    // Collects names that are not products instead of failing at the first, so the final
    // comparison shows the complete set.
    const auto note = [&](const QString& name) {
        if (!m_classOf.contains(name))
            outside.insert(name);
    };
    for (const ZynRigRegistryRow& row : m_data.RegistryRows()) {
        // Each registry row must lead to a class record, or the loops below would go through a
        // null pointer.
        const ZynRigClassRecord* record = m_data.FindClass(row.className);
        QVERIFY2(record, qPrintable(row.className));
        for (int k = 0; k < 4; ++k) {
            for (const QString& product : record->compatibleProducts[k])
                note(product);
            // Table keys are checked as well as the lists, since a key may name a neighbour that
            // the list leaves out.
            for (auto it = record->splayAngles[k].cbegin(); it != record->splayAngles[k].cend(); ++it) {
                note(it.key());
                // isfinite rejects NaN as well as both infinities, so a cell that was not read as
                // a number cannot pass unnoticed.
                for (const ZynSplayAngleEntry& entry : it.value())
                    QVERIFY2(std::isfinite(entry.angle), qPrintable(row.className + ": " + it.key()));
            }
        }
    }
    // Exactly these two names are used without being products of their own.
    QStringList names = outside.values();
    // The set has no fixed order, so both sides are sorted before the comparison.
    names.sort();
    QStringList expected = kNamesOutsideRegistry;
    expected.sort();
    // Equality works both ways: a misspelt name in a table adds an entry, and an exception that is
    // no longer used removes one.
    QCOMPARE(names, expected);
}

void TestShippedRigData::gridsOfTheCalculatorCarryAllReferences()
{
    // Fixes the number of grids, so that a grid added to or dropped from the calculator's list is
    // noticed here.
    QCOMPARE(ZynRiggingCalculator::GridNames().size(), 16);
    for (const QString& grid : ZynRiggingCalculator::GridNames()) {
        // Checked before Record, which would end the whole run for an unknown grid instead of
        // failing this one test.
        QVERIFY2(m_data.FindClass(m_classOf.value(grid)), qPrintable(grid));
        const ZynRigClassRecord& record = Record(grid);
        QVERIFY2(record.grid, qPrintable(grid));
        // The form is tested before the numbers, because finite numbers alone do not show that the
        // record holds references.
        QVERIFY2(record.safety.form == ZynRigSafetyRecord::Values, qPrintable(grid));
        for (double value : record.safety.values)
            QVERIFY2(std::isfinite(value), qPrintable(grid));
        // The same facts seen through the registry: the grid flag and a references object must
        // survive the step from record to product.
        QVERIFY2(Rig(grid)->IsGrid() && Rig(grid)->GetSafetyReferences(), qPrintable(grid));
    }
}

void TestShippedRigData::wholeRegistry()
{
    const QList<ZynRigRegistryRow>& rows = m_data.RegistryRows();
    // Fixes the size of the shipped table; adding or removing a product means changing this count
    // and the two below.
    QCOMPARE(rows.size(), 135);
    QSet<QString> classes;
    // Holds addresses, so two products that shared one object would make the set smaller than the
    // number of rows.
    QSet<const ZynRigConstraints*> instances;
    for (const ZynRigRegistryRow& row : rows) {
        classes.insert(row.className);
        const ZynRigConstraints* rig = Rig(row.productName);
        QVERIFY2(rig, qPrintable(row.productName));
        QCOMPARE(rig->GetProductName(), row.productName);
        instances.insert(rig);
    }
    // One fewer than the products, because Wendral-L and Wendral-W share a class.
    QCOMPARE(classes.size(), 134);
    QCOMPARE(instances.size(), 135); // Initialize filed every row

    QCOMPARE(m_classOf.value("Wendral-L"), QStringLiteral("ZynWendralRigConstraints"));
    QCOMPARE(m_classOf.value("Wendral-W"), m_classOf.value("Wendral-L"));
    // The shared class still gives each product an object of its own.
    QVERIFY(Rig("Wendral-L") != Rig("Wendral-W"));
    QCOMPARE(Dump(Record("Wendral-L")), Dump(Record("Wendral-W")));
    for (const char* product : { "860-SUBRA", "Wendral-L" })
        QVERIFY2(Record(product).instanceData, product);
    // Classes without the mark, as a counterpart to the two above.
    for (const char* product : { "MAXSUBRA", "JOR-5", "VRAK-530" })
        QVERIFY2(!Record(product).instanceData, product);
}

void TestShippedRigData::rearFacingNamesResolve()
{
    // The plain rear-facing names only. Names with an addition, such as "970-SUBRA rear facing
    // (Ground Stack)", are registered products too but must not be picked below.
    QStringList rearFacing { "530-SUBRA rear facing", "MAXSUBRA rear facing", "970-SUBRA rear facing",
        "420-SUBRA rear facing", "310-SUBRA rear facing", "310-SUBRA rear facing, middle slot" };
    for (const QString& name : rearFacing)
        QVERIFY2(Rig(name), qPrintable(name));

    // The project's list picks these six, and only these, out of all products.
    const QStringList all = m_classOf.keys();
    // Runs parallel to the product list: flags[i] belongs to all[i].
    QList<bool> flags;
    QVERIFY(ZynProject::GetRearFacingElements(all, flags));
    QStringList flagged;
    for (int i = 0; i < all.size(); ++i) {
        // value() gives false past the end, so a flag list that is too short reads as "not rear
        // facing" instead of going out of range.
        if (flags.value(i))
            flagged << all.at(i);
    }
    // The product names come from a hash in no fixed order, hence the sorting.
    flagged.sort();
    rearFacing.sort();
    QCOMPARE(flagged, rearFacing);
}

void TestShippedRigData::seriesExpandExactly()
{
    const QList<double> subra = AngleValues(Rig("310-SUBRA")->GetFlownSplayAngles().value("310-SUBRA"));
    QCOMPARE(subra, (QList<double> { 0.0, 1.6, 3.2, 4.8 }));
    // In doubles 1.6 + 1.6 + 1.6 is 4.800000000000001, so adding up steps would fail this exact
    // comparison.
    QVERIFY(subra.last() == 4.8); // the literal, not a sum of steps

    const QList<double> front
        = AngleValues(Rig("420-SUBRA front facing")->GetGroundStackSplayAngles().value("420-SUBRA"));
    QCOMPARE(front, (QList<double> { -0.0, -1.25, -2.5, -3.75, -5.0 }));
    // -0.0 equals 0.0, so the list comparison above cannot see the sign; signbit can.
    QVERIFY(std::signbit(front.first()));
    const QList<double> rear
        = AngleValues(Rig("420-SUBRA rear facing")->GetGroundStackSplayAngles().value("420-SUBRA"));
    // The emptiness test comes first because first() must not be called on an empty list.
    QVERIFY(!rear.isEmpty() && std::signbit(rear.first()));

    const QList<double> plain
        = AngleValues(Rig("420-SUBRA")->GetGroundStackSplayAngles().value("420-SUBRA front facing"));
    // Passes although one list starts with 0 and the other with -0, which is why the sign is
    // tested on its own in the next line.
    QCOMPARE(plain, front);
    QVERIFY(!std::signbit(plain.first()));
}

void TestShippedRigData::splayEntries_data()
{
    // A row names a product, an array kind and a neighbour key, then the expected angles.
    // "present" separates a missing key from a key with an empty list, and "marker" is the number
    // expected in both value1 and value2.
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QList<double>>("angles");
    QTest::addColumn<int>("marker");
    // The kind travels through the table as an int and is cast back in splayEntries.
    const int f = static_cast<int>(ZynRigArrayKind::Flown);
    const int g = static_cast<int>(ZynRigArrayKind::GroundStack);

    QTest::newRow("Z-YK under Z-YK") << "Z-YK" << f << "Z-YK" << true
                                     << QList<double> { 0, 1, 2, 3, 4, 5, 6, 7, 8 } << 1;
    QTest::newRow("Z-YK under VRAK-YK (minus sign)")
        << "Z-YK" << f << "VRAK-YK" << true
        << QList<double> { -14, -12, -10, -8, -6, -4, -2, 0, 2, 4, 6, 8, 10, 12, 14 } << 1;
    QTest::newRow("Ilvane 100 under Ilvane LF")
        << "Ilvane 100" << f << "Ilvane LF" << true << QList<double> { 0 } << 1;
    QTest::newRow("310-SUBRA ground stack (minus sign)")
        << "310-SUBRA front facing" << g << "310-SUBRA rear facing" << true
        << QList<double> { 0, -1.6, -3.2, -4.8 } << 1;
    // The step changes from 0.5 to 1 after -3, so a series built with one fixed step would not
    // match.
    QTest::newRow("QUILL-M Array EQ uneven series")
        << "QUILL-M Array EQ" << f << "QUILL-M Array EQ" << true
        << QList<double> { -0.5, -1, -1.5, -2, -2.5, -3, -4, -5 } << 1;
    // The two QUILL-M versions are separate products: the Array EQ one has no angles for the plain
    // one.
    QTest::newRow("QUILL-M Array EQ under QUILL-M")
        << "QUILL-M Array EQ" << f << "QUILL-M" << false << QList<double> {} << 1;
    QTest::newRow("QUILL-M uneven series")
        << "QUILL-M" << f << "QUILL-M" << true << QList<double> { 0.5, 1, 1.5, 2, 2.5, 3, 4, 5 } << 1;
    // Marker 0: these entries carry 0 and 0 where the other rows expect 1 and 1.
    QTest::newRow("CADDO under CADDO Forward (0, 0)")
        << "CADDO" << f << "310-SUBRA front facing (CADDO Forward)" << true
        << QList<double> { -2.5, 0, 2.5, 5, 7.5, 10, 12.5 } << 0;
    QTest::newRow("CADDO under middle slot CADDO forward (0, 0)")
        << "CADDO" << f << "310-SUBRA front facing, middle slot (CADDO forward)" << true
        << QList<double> { -2.5, 0, 2.5, 5, 7.5, 10, 12.5 } << 0;
    // The same name with a capital F is present two rows up, so a lookup that ignored case would
    // fail here.
    QTest::newRow("CADDO key is case-sensitive")
        << "CADDO" << f << "310-SUBRA front facing (CADDO forward)" << false << QList<double> {} << 1;
    // The order counts as well: the series runs downwards, with a half step only between 5 and 4.
    QTest::newRow("CADDO ground stack under 310-SUBRA")
        << "CADDO" << g << "310-SUBRA" << true
        << QList<double> { 5, 4.5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6 } << 1;
    QTest::newRow("TAMSIN under HARL-TAMSIN ground stack")
        << "TAMSIN" << g << "HARL-TAMSIN (Ground Stack)" << true << QList<double> { -2, -5, -8 } << 1;
    QTest::newRow("TAMSIN-M80 under 420-SUBRA uneven")
        << "TAMSIN-M80" << g << "420-SUBRA" << true << QList<double> { 10, 8, 6, 4, 3, 0, -2, -3, -5 } << 1;
    QTest::newRow("BRASK-WXT skips 12 and 14")
        << "BRASK-WXT" << f << "BRASK-W" << true << QList<double> { 8, 9, 10, 11, 13, 15 } << 1;
    // 240-KRV lists Sorrel as compatible, yet its flown table has no angles for it; productLists
    // checks the list side.
    QTest::newRow("240-KRV flown table has no Sorrel")
        << "240-KRV" << f << "Sorrel" << false << QList<double> {} << 1;
    // The key exists but its list is empty, which differs from the missing keys in other rows.
    // With no entries the marker is not tested.
    QTest::newRow("420SUBRA key with no angle")
        << "420SUBRA" << f << "420SUBRA" << true << QList<double> {} << 1;
    // The key names a ground-stack grid but sits in the flown table.
    QTest::newRow("VERRO Array EQ under HARL-Sorrel -5")
        << "VERRO Array EQ" << f << "HARL-Sorrel (Ground Stack, -5 deg Position)" << true
        << QList<double> { 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5 } << 1;
    QTest::newRow("GROL70 plate") << "GROL70-K7" << f << "GROL70-K7" << true
                                  << QList<double> { 40, 45, 50, 55, 60, 65, 70 } << 1;
}

void TestShippedRigData::splayEntries()
{
    QFETCH(QString, product);
    QFETCH(int, kind);
    QFETCH(QString, key);
    QFETCH(bool, present);
    QFETCH(QList<double>, angles);
    QFETCH(int, marker);

    const ZynSplayAngleTable table = Angles(Rig(product), static_cast<ZynRigArrayKind>(kind));
    // Tested first because value() gives an empty list both for a missing key and for a key
    // without angles.
    QCOMPARE(table.contains(key), present);
    const QList<ZynSplayAngleEntry> entries = table.value(key);
    QCOMPARE(AngleValues(entries), angles);
    // Both values must equal the marker: 1 and 1 for ordinary entries, 0 and 0 for the CADDO ones.
    for (const ZynSplayAngleEntry& entry : entries)
        QVERIFY(entry.value1 == marker && entry.value2 == marker);
}

void TestShippedRigData::productLists()
{
    // The list is empty although the flown table has angles for Ilvane LF, as splayEntries shows,
    // so one cannot be derived from the other.
    QVERIFY(Rig("Ilvane 100")->GetFlownCompatibleProducts().isEmpty());
    QCOMPARE(Rig("QUILL-M Array EQ")->GetFlownCompatibleProducts(),
        (QStringList { "QUILL-M Array EQ", "DOLK-QUILL-M/BRASK", "DOLK-QUILL-M/VERRO" }));

    // A registered product with nothing in any kind: it has to resolve, but with empty lists and
    // tables.
    const ZynRigConstraints* nyst = Rig("NYST-TAMSIN");
    for (ZynRigArrayKind kind : kKinds) {
        QVERIFY(Products(nyst, kind).isEmpty());
        QVERIFY(Angles(nyst, kind).isEmpty());
    }
    // The reverse case: the grid lists Z-YK but holds no angles. They are stored with Z-YK under
    // the key "VRAK-YK".
    QCOMPARE(Rig("VRAK-YK")->GetFlownCompatibleProducts(), QStringList { "Z-YK" });
    QVERIFY(Rig("VRAK-YK")->GetFlownSplayAngles().isEmpty());
    QCOMPARE(Rig("VRAK-Wendral")->GetFlownCompatibleProducts(),
        (QStringList { "Wendral-L", "Wendral-W", "860-SUBRA" }));

    const ZynRigConstraints* m80 = Rig("TAMSIN-M80");
    QVERIFY(m80->GetPointSourceCompatibleProducts().isEmpty());
    QVERIFY(m80->GetPointSourceSplayAngles().isEmpty());
    // TAMSIN has point-source angles for itself, while TAMSIN-M80 has none.
    QCOMPARE(SortedKeys(Rig("TAMSIN")->GetPointSourceSplayAngles()), QStringList { "TAMSIN" });

    const ZynRigConstraints* krv = Rig("240-KRV");
    QCOMPARE(krv->GetFlownCompatibleProducts(), (QStringList { "240-KRV", "Sorrel" }));
    // Both kinds list the same products, yet the ground-stack table has angles for 240-KRV alone
    // and none for Sorrel.
    QCOMPARE(krv->GetGroundStackCompatibleProducts(), krv->GetFlownCompatibleProducts());
    QCOMPARE(SortedKeys(krv->GetGroundStackSplayAngles()), QStringList { "240-KRV" });
    QCOMPARE(Rig("250-KRV")->GetGroundStackCompatibleProducts(), (QStringList { "250-KRV", "VERRO" }));

    const ZynRigConstraints* wdf = Rig("BRASK-WDF");
    // No compatible products but five keys with angles, so an empty list does not mean an empty
    // table.
    QVERIFY(wdf->GetFlownCompatibleProducts().isEmpty());
    QCOMPARE(SortedKeys(wdf->GetFlownSplayAngles()),
        (QStringList { "BRASK-M", "BRASK-W", "BRASK-W15B", "BRASK-WDF", "DOLK-QUILL-M/BRASK" }));

    // Despite their names, these two have nothing for ground stacks and do have flown products.
    for (const char* product :
        { "530-SUBRA front facing (Ground Stack)", "970-SUBRA front facing (Ground Stack)" }) {
        QVERIFY2(Rig(product)->GetGroundStackCompatibleProducts().isEmpty(), product);
        QVERIFY2(Rig(product)->GetGroundStackSplayAngles().isEmpty(), product);
        QVERIFY2(!Rig(product)->GetFlownCompatibleProducts().isEmpty(), product);
    }
    // The two facings differ here: only the rear-facing product has flown angles for the plain
    // 530-SUBRA.
    QVERIFY(Rig("530-SUBRA rear facing")->GetFlownSplayAngles().contains("530-SUBRA"));
    QVERIFY(!Rig("530-SUBRA front facing")->GetFlownSplayAngles().contains("530-SUBRA"));

    QCOMPARE(Rig("420SUBRA")->GetFlownCompatibleProducts(), QStringList { "420SUBRA" });

    const ZynRigConstraints* verroEq = Rig("VERRO Array EQ");
    // Listed as compatible but without a key, while the ground-stack frame below has a key.
    QVERIFY(verroEq->GetFlownCompatibleProducts().contains("DOLK-Sorrel/PELTO"));
    QVERIFY(!verroEq->GetFlownSplayAngles().contains("DOLK-Sorrel/PELTO"));
    QVERIFY(verroEq->GetFlownSplayAngles().contains("DOLK-VERRO/Sorrel (Ground Stack)"));

    const ZynRigConstraints* verroStack = Rig("HARL-VERRO (Ground Stack)");
    // The two kinds hold different lists for this grid: VERRO alone on the ground, three names
    // when flown.
    QCOMPARE(verroStack->GetGroundStackCompatibleProducts(), QStringList { "VERRO" });
    QCOMPARE(verroStack->GetFlownCompatibleProducts(),
        (QStringList { "VERRO", "VERRO with RUVO-VERRO", "250-KRV (Ground Stack)" }));

    // Flags that only some classes of a family set.
    QVERIFY(Rig("420-SUBRA")->HasRearHinge() && Rig("420-SUBRA")->HasRearLink());
    // "420SUBRA" without the hyphen is a product of its own, not another spelling of 420-SUBRA,
    // and lacks its rear hinge.
    QVERIFY(!Rig("420SUBRA")->HasRearHinge() && !Rig("Sorrel")->HasRearLink());
    QVERIFY(Rig("240-KRV")->HasRearLink() && !Rig("240-KRV")->HasRearHinge());
}

void TestShippedRigData::currentDraw_data()
{
    // The three columns match GetCurrentDraw indexes 0, 1 and 2 in that order.
    QTest::addColumn<QString>("product");
    QTest::addColumn<double>("at100");
    QTest::addColumn<double>("at115");
    QTest::addColumn<double>("at230");
    QTest::newRow("TAMSIN-M80") << "TAMSIN-M80" << 0.0 << 0.0 << 0.0;
    QTest::newRow("TAMSIN") << "TAMSIN" << 3.4 << 3.0 << 1.5;
    QTest::newRow("WF-1P") << "WF-1P" << 5.25 << 4.55 << 2.5;
    QTest::newRow("BRASK-M") << "BRASK-M" << 0.0 << 11.2 << 5.6;
    QTest::newRow("970-SUBRA") << "970-SUBRA" << 0.0 << 0.0 << 10.5;
    // The ground-stack variant has its own figures and does not take the 10.5 of the plain
    // 970-SUBRA above.
    QTest::newRow("970-SUBRA ground stack") << "970-SUBRA rear facing (Ground Stack)" << 3.4 << 3.0 << 1.5;
    QTest::newRow("HARL-GARVEN") << "HARL-GARVEN (GARVEN rearward)" << 3.4 << 3.0 << 1.5;
    QTest::newRow("HARL-PELTO") << "HARL-PELTO forward" << 0.0 << 0.0 << 0.0;
}

void TestShippedRigData::currentDraw()
{
    QFETCH(QString, product);
    QFETCH(double, at100);
    QFETCH(double, at115);
    QFETCH(double, at230);
    const ZynRigConstraints* rig = Rig(product);
    QCOMPARE(rig->GetCurrentDraw(0), at100);
    QCOMPARE(rig->GetCurrentDraw(1), at115);
    QCOMPARE(rig->GetCurrentDraw(2), at230);
}

void TestShippedRigData::gridTables()
{
    // These four grids have a single key in their flown table, with the single angle 0.
    const QStringList withOldSubra { "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "HARL-Sorrel forward",
        "HARL-Sorrel rearward" };
    for (const QString& grid : withOldSubra) {
        const ZynSplayAngleTable table = Rig(grid)->GetFlownSplayAngles();
        QCOMPARE(SortedKeys(table), QStringList { "420-SUBRA-OLD" });
        QCOMPARE(AngleValues(table.value("420-SUBRA-OLD")), QList<double> { 0.0 });
    }

    // These grids have no angles of their own, flown or on the ground. They may still list
    // products, as the checks at the end of the function show.
    const QStringList otherGrids { "HARL-TAMSIN (Ground Stack)", "HARL-TAMSIN-420 (420 forward)",
        "HARL-TAMSIN-420 (420 rearward)", "HARL-PELTO forward", "HARL-PELTO rearward",
        "HARL-PELTO (Ground Stack)", "HARL-PELTO (310 forward)", "HARL-PELTO (310 rearward)",
        "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 rearward)",
        "HARL-Sorrel (Ground Stack, 0 deg Position)", "HARL-Sorrel (Ground Stack, -5 deg Position)",
        "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO rearward)",
        "HARL-VERRO (VERRO forward) with HARLPX-VERRO", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO",
        "HARL-VERRO (Ground Stack)", "HARL-GARVEN (GARVEN rearward)" };
    for (const QString& grid : otherGrids) {
        const ZynRigConstraints* rig = Rig(grid);
        QVERIFY2(rig->IsGrid(), qPrintable(grid));
        QVERIFY2(rig->GetFlownSplayAngles().isEmpty(), qPrintable(grid));
        QVERIFY2(rig->GetGroundStackSplayAngles().isEmpty(), qPrintable(grid));
        QVERIFY2(rig->GetPointSourceCompatibleProducts().isEmpty(), qPrintable(grid));
    }
    // This grid goes further than the others: its flown product list is empty too.
    QVERIFY(Rig("HARL-GARVEN (GARVEN rearward)")->GetFlownCompatibleProducts().isEmpty());

    // The TOVA grids carry the capital "Forward" product, the others the lower-case one.
    QVERIFY(Rig("HARL-PELTO (TOVA-310-310 forward)")
                ->GetFlownCompatibleProducts()
                .contains("310-SUBRA front facing (CADDO Forward)"));
    QVERIFY(Rig("HARL-PELTO (310 forward)")
                ->GetFlownCompatibleProducts()
                .contains("310-SUBRA front facing, middle slot (CADDO forward)"));
}

namespace {

// Positions (1 to 17) at which two records differ.
QList<int> Differences(const ZynRigSafetyRecord& a, const ZynRigSafetyRecord& b)
{
    // Positions count from 1, so index 11 is reported as 12. Comparing through Number makes -0
    // differ from 0 and NaN equal NaN, the opposite of what == would do.
    QList<int> positions;
    for (int i = 0; i < 17; ++i) {
        if (Number(a.values[i]) != Number(b.values[i]))
            positions << i + 1;
    }
    return positions;
}

// Takes the same 1-based positions as Differences gives: At(record, 12) reads values[11].
double At(const ZynRigSafetyRecord& record, int position)
{
    return record.values[position - 1];
}

} // namespace

void TestShippedRigData::relatedSafetyReferences()
{
    // Unconverted pound-force ratings of the Sorrel grids; the rearward grid copies the forward one.
    for (const char* grid : { "HARL-Sorrel forward", "HARL-Sorrel rearward" }) {
        const ZynFactorOfSafetyReferences* refs = Rig(grid)->GetSafetyReferences();
        QVERIFY2(refs, grid);
        QCOMPARE(refs->getCfront(), 1e11);
        QCOMPARE(refs->getCRear(), 1e11);
    }
    QCOMPARE(Differences(Safety("HARL-Sorrel forward"), Safety("HARL-Sorrel rearward")), QList<int> {});
    // Differences looks at the numbers only, so the form needs a check of its own.
    QCOMPARE(Safety("HARL-Sorrel rearward").form, ZynRigSafetyRecord::Values);

    // The BRASK line arrays.
    QCOMPARE(Differences(Safety("BRASK-M"), Safety("BRASK-W")), QList<int> {});
    // Just two of the seventeen values set BRASK-WXT apart from BRASK-M.
    QCOMPARE(Differences(Safety("BRASK-M"), Safety("BRASK-WXT")), (QList<int> { 13, 16 }));
    QCOMPARE(Safety("BRASK-WXT").linksExtendFrom, 1);
    QCOMPARE(Safety("BRASK-WXT").pivotForm, 0);

    // 420-SUBRA front and rear facing mirror each other.
    const ZynRigSafetyRecord& front = Safety("420-SUBRA front facing");
    const ZynRigSafetyRecord& rear = Safety("420-SUBRA rear facing");
    // Positions 12 to 15 differ because they trade places between the facings; position 7 differs
    // as well and is no part of that swap.
    QCOMPARE(Differences(front, rear), (QList<int> { 7, 12, 13, 14, 15 }));
    // Shows that the differences are a real exchange, 12 with 14 and 13 with 15, and not just
    // unequal numbers.
    QCOMPARE(At(front, 12), At(rear, 14));
    QCOMPARE(At(front, 13), At(rear, 15));
    QCOMPARE(At(front, 14), At(rear, 12));
    QCOMPARE(At(front, 15), At(rear, 13));
    QVERIFY(front.pivotForm == 1 && front.linksExtendFrom == 1 && rear.pivotForm == 1
        && rear.linksExtendFrom == 1);
    // The plain product has neither of the two marks that both facing variants carry.
    QVERIFY(Safety("420-SUBRA").pivotForm == 0 && Safety("420-SUBRA").linksExtendFrom == 0);

    // Forward and rearward grids swap the front and rear tension and share the total.
    struct Pair
    {
        const char* forward;
        const char* rearward;
        // Positions that differ in addition to 12 and 14, counted from 1.
        QList<int> further;
    };
    const Pair pairs[] = {
        { "HARL-Sorrel forward", "HARL-Sorrel rearward", {} },
        { "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", { 3, 4, 5, 6, 7, 8 } },
        { "HARL-TAMSIN-420 (420 forward)", "HARL-TAMSIN-420 (420 rearward)", {} },
        { "HARL-PELTO forward", "HARL-PELTO rearward", {} },
        { "HARL-PELTO (310 forward)", "HARL-PELTO (310 rearward)", {} },
        { "HARL-PELTO (TOVA-310-310 forward)", "HARL-PELTO (TOVA-310-310 rearward)", { 17 } },
    };
    for (const Pair& pair : pairs) {
        const ZynRigSafetyRecord& f = Safety(pair.forward);
        const ZynRigSafetyRecord& r = Safety(pair.rearward);
        QCOMPARE(f.form, ZynRigSafetyRecord::Values);
        QCOMPARE(r.form, ZynRigSafetyRecord::Values);
        // Position 12 of one grid is position 14 of the other and the reverse, while position 16
        // is the same in both.
        QCOMPARE(At(f, 12), At(r, 14));
        QCOMPARE(At(f, 14), At(r, 12));
        QCOMPARE(At(f, 16), At(r, 16));
        QList<int> expected = pair.further;
        // A swap shows only if the two values are unequal. For the Sorrel grids they are equal, so
        // the expected list stays empty.
        if (At(f, 12) != At(f, 14))
            expected << 12 << 14;
        // Differences reports in rising order, while 12 and 14 are added at the end: 17, 12, 14
        // has to become 12, 14, 17.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(Differences(f, r), expected);
    }
    // Gives the two values behind the extra position 17 in the last pair.
    QCOMPARE(At(Safety("HARL-PELTO (TOVA-310-310 forward)"), 17), 1.0);
    QCOMPARE(At(Safety("HARL-PELTO (TOVA-310-310 rearward)"), 17), 0.0);

    for (const char* grid : { "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO rearward)",
             "HARL-VERRO (VERRO forward) with HARLPX-VERRO",
             "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" }) {
        // Having no references shows twice: as the form None in the record and as a null pointer
        // in the registry.
        QVERIFY2(Safety(grid).form == ZynRigSafetyRecord::None, grid);
        QVERIFY2(!Rig(grid)->GetSafetyReferences(), grid);
    }

    // The 310 variants of the PELTO grids must keep the same numbers as the plain ones, so a
    // change to one has to be made in the other.
    QCOMPARE(Differences(Safety("HARL-PELTO forward"), Safety("HARL-PELTO (310 forward)")), QList<int> {});
    QCOMPARE(Differences(Safety("HARL-PELTO rearward"), Safety("HARL-PELTO (310 rearward)")), QList<int> {});
}

void TestShippedRigData::equalClasses()
{
    // Each pair has two class records that must stay alike in flags, references, draws, lists and
    // angles; only their names may differ.
    const QPair<const char*, const char*> pairs[] = {
        { "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO forward) with HARLPX-VERRO" },
        { "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" },
        { "HARL-Sorrel (Ground Stack, 0 deg Position)", "HARL-Sorrel (Ground Stack, -5 deg Position)" },
    };
    for (const auto& pair : pairs)
        QCOMPARE(Dump(Record(pair.first)), Dump(Record(pair.second)));
}

void TestShippedRigData::sampleValues_data()
{
    // Both columns are texts, and the actual one is worked out while the rows are built. This
    // needs the loaded registry, which is there because Qt Test runs initTestCase first.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");
    const auto f = ZynRigArrayKind::Flown;
    const auto p = ZynRigArrayKind::PointSource;
    const auto n = ZynRigArrayKind::NPointSource;
    const auto g = ZynRigArrayKind::GroundStack;
    // Text for one neighbour of one product, such as "[0 0.5 1]", or "no key".
    const auto key = [](const char* product, ZynRigArrayKind kind, const char* neighbour) {
        return KeyText(Angles(Rig(product), kind), neighbour);
    };
    // Text for a product's whole list and table of one kind, so an unexpected extra key shows up
    // as well.
    const auto pair = [](const char* product, ZynRigArrayKind kind) { return PairText(Rig(product), kind); };
    // Returns a pointer because a deduced return type would drop the reference and try to copy the
    // row, which Qt Test does not allow.
    const auto row = [](const QString& name) { return &QTest::newRow(qPrintable(name)); };
    // The list is the same for both PYRRA-K9 products and has to match in order, since PairText
    // does not sort products.
    const QString pyrras = "PYRRA-K7 (110 x 50), PYRRA-K7 (50 x 110), PYRRA-K9 (70 x 50), PYRRA-K9 (50 x 70)";

    // VERRO, PELTO, DX-7, RERO-ZODORAV, RUNDEL and PYRRA
    *row("RERO-ZODORAV F") << pair("RERO-ZODORAV", f) << "list: RERO-ZODORAV | keys: none";
    *row("PYRRA-K9 (50 x 70) F") << pair("PYRRA-K9 (50 x 70)", f) << "list: " + pyrras + " | keys: none";
    *row("PYRRA-K9 (70 x 50) F") << pair("PYRRA-K9 (70 x 50)", f) << "list: " + pyrras + " | keys: none";
    // As NPointSource each of the four goes only with itself, at the single angle 10, and the two
    // remaining kinds are empty.
    for (const char* pyrra :
        { "PYRRA-K7 (110 x 50)", "PYRRA-K7 (50 x 110)", "PYRRA-K9 (70 x 50)", "PYRRA-K9 (50 x 70)" }) {
        *row(QString(pyrra) + " N") << pair(pyrra, n)
                                    << QStringLiteral("list: %1 | keys: %1 [10]").arg(pyrra);
        *row(QString(pyrra) + " P, G")
            << pair(pyrra, p) + " / " + pair(pyrra, g) << "list: none | keys: none / list: none | keys: none";
    }
    *row("PYRRA-K7 (50 x 110) under 110 x 50")
        << key("PYRRA-K7 (50 x 110)", f, "PYRRA-K7 (110 x 50)") << "[50 45 40 35 30 25 20 15 10]";
    *row("PYRRA-K7 (110 x 50) under 110 x 50")
        << key("PYRRA-K7 (110 x 50)", f, "PYRRA-K7 (110 x 50)") << "[10 15 20 25 30 35 40 45 50]";
    *row("PELTO under CADDO Forward") << key("PELTO", f, "310-SUBRA front facing (CADDO Forward)")
                                      << "[-2.5(0,0) 0(0,0) 2.5(0,0) 5(0,0) 7.5(0,0) 10(0,0) 12.5(0,0)]";
    *row("PELTO under middle slot CADDO forward")
        << key("PELTO", f, "310-SUBRA front facing, middle slot (CADDO forward)")
        << "[-2.5(0,0) 0(0,0) 2.5(0,0) 5(0,0) 7.5(0,0) 10(0,0) 12.5(0,0)]";
    *row("PELTO key is case-sensitive")
        << key("PELTO", f, "310-SUBRA front facing (CADDO forward)") << "no key";
    *row("PELTO under PELTO") << key("PELTO", f, "PELTO") << "[0 0.5 1 2 3 4 5 6 7 8 9 10 11]";
    *row("VERRO F under VERRO") << key("VERRO", f, "VERRO")
                                << "[0 0.5 1 1.5 2 2.5 3 4 5 6 7 7.5 8 8.5 9 9.5 10 11 12 13]";
    *row("VERRO G under VERRO") << key("VERRO", g,
        "VERRO") << "[0 -0.5 -1 -1.5 -2 -2.5 -3 -4 -5 -6 -7 -7.5 -8 -8.5 -9 -9.5 -10 -11 -12 -13]";
    *row("VERRO F under 250-KRV") << key("VERRO", f, "250-KRV") << "[-15 -12 -9 -6 -3 0]";
    *row("VERRO G under 250-KRV") << key("VERRO", g, "250-KRV")
                                  << "[10 9.5 9 8.5 8 7.5 7 6 5 4 0 -0.5 -1 -1.5 -2 -2.5 -3 -4]";
    *row("VERRO with RUVO-VERRO F")
        << pair("VERRO with RUVO-VERRO", f)
        << "list: VERRO | keys: 250-KRV (Ground Stack) [10 11 12 13 13.5 14 14.5 15 "
           "15.5 16]; HARL-VERRO (Ground Stack) [12.5 13.5 14.5 15.5 16 16.5 17 "
           "17.5 18 18.5]";
    *row("VERRO flags") << FlagsText(Rig("VERRO")) << "link plate";
    *row("VERRO pivot and links") << QStringLiteral("pivot %1 links %2")
                                         .arg(Safety("VERRO").pivotForm)
                                         .arg(Safety("VERRO").linksExtendFrom)
                                  << "pivot 1 links 0";
    *row("DX-7XP F") << pair("DX-7XP", f) << "list: DX-7XP | keys: DX-7XP [45 30 0 -50]";
    *row("DX-7XPD F") << pair("DX-7XPD", f) << "list: DX-7XPD | keys: DX-7XPD [45 30 0 -50]";
    // For these products all three draws are 0, which Number writes without a decimal point.
    for (const char* product : { "RUNDEL-L", "RUNDEL-M", "RUNDEL-W", "DX-7XP" })
        *row(QString(product) + " current") << DrawText(Rig(product)) << "0 / 0 / 0";
    *row("RUNDEL-L flags") << FlagsText(Rig("RUNDEL-L")) << "rear hinge, rear link";

    // Brackets, DOLK frames, VRAK and HARL-RUNDEL grids
    *row("DOLK-QUILL-M/VERRO compression rear")
        << Number(Rig("DOLK-QUILL-M/VERRO")->GetSafetyReferences()->getCRear()) << "1";
    *row("DOLK-QUILL-M/BRASK flags") << FlagsText(Rig("DOLK-QUILL-M/BRASK")) << "grid, grid option 1";
    *row("DOLK-QUILL-M/VERRO flags") << FlagsText(Rig("DOLK-QUILL-M/VERRO"))
                                     << "grid, grid option 1, grid option 2";
    *row("DOLK-BRASK/TAMSIN flags") << FlagsText(Rig("DOLK-BRASK/TAMSIN"))
                                    << "grid, grid option 1, grid option 2";
    *row("DOLK-Sorrel/PELTO flags") << FlagsText(Rig("DOLK-Sorrel/PELTO")) << "grid";
    *row("DOLK-BRASK/TAMSIN under RUNDEL-W") << key("DOLK-BRASK/TAMSIN", f, "RUNDEL-W") << "no key";
    *row("DOLK-BRASK/TAMSIN under RUNDEL-M") << key("DOLK-BRASK/TAMSIN", f, "RUNDEL-M") << "[0]";
    *row("FELQ-K7 F") << pair("FELQ-K7",
        f) << "list: PYRRA-K7 (110 x 50), PYRRA-K7 (50 x 110) | keys: FELQ-K7 [26 32 33 34.5 35 40 46 50]";
    *row("FENK-K7 F") << pair("FENK-K7",
        f) << "list: PYRRA-K7 (110 x 50), PYRRA-K7 (50 x 110) | keys: FENK-K7 [-5 0 5 10 15 20 25]";
    *row("DOLK-VERRO/Sorrel F")
        << pair("DOLK-VERRO/Sorrel", f)
        << "list: Sorrel, VERRO Array EQ | keys: VERRO [0 -0.5 -1 -1.5 -2 -2.5 -3 -4 -7 "
           "-7.5 -8 -8.5 -9 -9.5 -10]";
    *row("DOLK-VERRO/Sorrel (Ground Stack) F")
        << pair("DOLK-VERRO/Sorrel (Ground Stack)", f)
        << "list: Sorrel, VERRO Array EQ | keys: 250-KRV (Ground Stack) "
           "[6.5 0 -4]";
    // Each grid with the flown products expected on it, in list order. The angle tables of these
    // grids are empty.
    const QPair<const char*, const char*> grids[] = {
        { "VRAK-280", "280-KRV" },
        { "VRAK-530",
            "530-SUBRA front facing, 530-SUBRA rear facing, MAXSUBRA front facing, MAXSUBRA rear facing" },
        { "VRAK-970", "970-SUBRA front facing, 970-SUBRA rear facing" },
        { "VRAK-QUILL-Forward", "QUILL-M" },
        { "VRAK-QUILL-Rearward", "QUILL-M" },
        { "VRAK-BRASK-Forward", "BRASK-M, BRASK-W, RUNDEL-L, RUNDEL-M, RUNDEL-W" },
        { "VRAK-BRASK-Rearward", "BRASK-M, BRASK-W, RUNDEL-L, RUNDEL-M, RUNDEL-W" },
        { "HARL-RUNDEL-Forward", "RUNDEL-L, RUNDEL-M, RUNDEL-W" },
        { "HARL-RUNDEL-Rearward", "RUNDEL-L, RUNDEL-M, RUNDEL-W" },
    };
    for (const auto& grid : grids)
        *row(QString(grid.first) + " F")
            << pair(grid.first, f) << QStringLiteral("list: %1 | keys: none").arg(grid.second);
    *row("VRAK-QUILL-Forward compression ratings")
        << Number(Rig("VRAK-QUILL-Forward")->GetSafetyReferences()->getCfront()) + " "
            + Number(Rig("VRAK-QUILL-Forward")->GetSafetyReferences()->getCRear())
        << "1e+11 1e+11";
    *row("VRAK-280 references") << (Rig("VRAK-280")->GetSafetyReferences() ? "some" : "none") << "none";
    *row("DOLK-VERRO/Sorrel current") << DrawText(Rig("DOLK-VERRO/Sorrel")) << "3.4 / 3 / 1.5";

    // KT loudspeakers
    *row("KTR-1P under KTR-1P") << key("KTR-1P", f, "KTR-1P") << "[-0 -10 -20 -25 -30]";
    *row("KTR-2P under KTN-2P") << key("KTR-2P", f, "KTN-2P") << "[-0 -10 -20 -25 -30]";
    *row("KTN-1P under KTN-1P") << key("KTN-1P", f, "KTN-1P") << "[-0 -30 -35 -40]";
    *row("KTN-1P (New Grille) under KTW-2P") << key("KTN-1P (New Grille)", f, "KTW-2P") << "[-0 -30 -35 -40]";
    *row("KTN-2P under KTR-1P") << key("KTN-2P", f, "KTR-1P") << "[-0 -30 -35 -40]";
    *row("KTW-2P under KTR-1P") << key("KTW-2P", f, "KTR-1P") << "[-0 -10 -15 -20 -25 -30]";
    *row("KTN-1XP F") << pair("KTN-1XP", f) << "list: KTN-1XP | keys: KTN-1XP [0 -30 -35 -40]";
    *row("KT-6XP F") << pair("KT-6XP", f) << "list: KT-6XP | keys: KT-6XP []";
    *row("KT-6XP (Weather Protect) F")
        << pair("KT-6XP (Weather Protect)", f) << "list: KT-6XP (Weather Protect) | keys: none";
    *row("KTS-1P (50 x 80) P under 80 x 50") << key("KTS-1P (50 x 80)", p, "KTS-1P (80 x 50)")
                                             << "[-20 -25 -30 -35 -40 -45 -50 -55 -60 -65 -70 -75 -80]";
    *row("KTW-D2 F and P") << pair("KTW-D2", f) + " / " + KeyText(Angles(Rig("KTW-D2"), p), "KTW-1P")
                           << "list: KTW-D2 | keys: KTW-D2 [34 38 42 46 50] / [-34 -38 -42 -46 -50]";
    *row("KTSmini (80 x 50) N, G, references")
        << pair("KTSmini (80 x 50)", n) + " / " + pair("KTSmini (80 x 50)", g)
            + (Rig("KTSmini (80 x 50)")->GetSafetyReferences() ? " / some" : " / none") + " / "
            + DrawText(Rig("KTSmini (80 x 50)"))
        << "list: none | keys: none / list: none | keys: none / none / 2.75 / 2.55 / 1.55";

    // MAXSUBRA, JOR, 860-SUBRA and Wendral
    *row("MAXSUBRA F") << pair("MAXSUBRA", f) << "list: none | keys: none";
    *row("MAXSUBRA G list") << Rig("MAXSUBRA")->GetGroundStackCompatibleProducts().join(", ")
                            << "MAXSUBRA front facing, MAXSUBRA rear facing, 530-SUBRA front facing, "
                               "530-SUBRA rear facing";
    // The plain product and its two facing variants must agree in flags and draws.
    for (const char* product : { "MAXSUBRA", "MAXSUBRA front facing", "MAXSUBRA rear facing" }) {
        *row(QString(product) + " flags") << FlagsText(Rig(product)) << "rear hinge, rear link";
        *row(QString(product) + " current") << DrawText(Rig(product)) << "0 / 0 / 10.5";
    }
    *row("Wendral-L under Wendral-W") << key("Wendral-L", f, "Wendral-W") << "[0.5 1 1.5 2 3 4 5 6 8 10]";
    *row("Wendral-W F") << pair("Wendral-W", f)
                        << "list: Wendral-L, Wendral-W | keys: 860-SUBRA [0]; VRAK-Wendral [0]; "
                           "Wendral-L [0.5 1 1.5 2 3 4 5 6 8 10]; Wendral-W [0.5 1 1.5 2 3 4 5 6 8 10]";
    *row("860-SUBRA F") << pair("860-SUBRA", f)
                        << "list: Wendral-L, Wendral-W, 860-SUBRA | keys: 860-SUBRA [0]; VRAK-Wendral [0]";
    // These three have no draw and no safety references, so code that shows them must cope with a
    // null references pointer.
    for (const char* product : { "860-SUBRA", "Wendral-L", "Wendral-W" })
        *row(QString(product) + " current, references")
            << DrawText(Rig(product)) + (Rig(product)->GetSafetyReferences() ? " / some" : " / none")
            << "0 / 0 / 0 / none";
    *row("JOR-5 F") << pair("JOR-5", f) << "list: JOR-5 | keys: JOR-5 [20 15 10 5 0 -5 -10 -15 -20]";
    *row("JOR-3C current") << DrawText(Rig("JOR-3C")) << "1.57 / 1.36 / 0.71";
}

void TestShippedRigData::sampleValues()
{
    // Both texts are ready by now, so a failure shows them side by side without another look at
    // the registry.
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestShippedRigData::relatedClasses()
{
    // Stricter than Differences alone: the form, the pivot form and the side the links extend from
    // must match as well as the seventeen values.
    const auto sameReferences = [this](const char* a, const char* b) {
        const ZynRigSafetyRecord& x = Safety(a);
        const ZynRigSafetyRecord& y = Safety(b);
        return x.form == y.form && Differences(x, y).isEmpty() && x.pivotForm == y.pivotForm
            && x.linksExtendFrom == y.linksExtendFrom;
    };
    QVERIFY(sameReferences("RERO-ZODORAV", "TAMSIN-M80"));
    QCOMPARE(DrawText(Rig("RERO-ZODORAV")), DrawText(Rig("TAMSIN")));
    QVERIFY(sameReferences("PELTO", "CADDO"));
    QCOMPARE(DrawText(Rig("PELTO")), DrawText(Rig("CADDO")));

    // RUNDEL-M and RUNDEL-W differ in name and list order only; RUNDEL-L in five references too.
    ZynRigClassRecord m = Record("RUNDEL-M");
    // Copies, not references: the lists are sorted below, and that must not change the records in
    // m_data.
    ZynRigClassRecord w = Record("RUNDEL-W");
    // Makes sure that the order really differs; otherwise the sorting below would hide nothing and
    // the check would lose its point.
    QVERIFY(m.compatibleProducts[0] != w.compatibleProducts[0]);
    m.compatibleProducts[0].sort();
    w.compatibleProducts[0].sort();
    // Once both lists are sorted, the complete texts must be equal, which covers flags,
    // references, draws and angles.
    QCOMPARE(Dump(m), Dump(w));
    QCOMPARE(Differences(Safety("RUNDEL-L"), Safety("RUNDEL-M")), (QList<int> { 1, 3, 5, 7, 8 }));

    const ZynRigConstraints* verro = Rig("VERRO");
    // The point-source table must consist of the one key VERRO with the same angles as the flown
    // table; a further key would lengthen the left text.
    QCOMPARE(TableText(verro->GetPointSourceSplayAngles()),
        "VERRO " + KeyText(verro->GetFlownSplayAngles(), "VERRO"));
    QCOMPARE(verro->GetPointSourceCompatibleProducts(), QStringList { "VERRO" });

    // KT classes with equal tables.
    for (ZynRigArrayKind kind : { ZynRigArrayKind::Flown, ZynRigArrayKind::PointSource })
        QCOMPARE(TableText(Angles(Rig("KTR-2P"), kind)), TableText(Angles(Rig("KTR-1P"), kind)));
    const QString ktn = TableText(Rig("KTN-1P")->GetFlownSplayAngles());
    // Seven keys, so the comparisons below cannot succeed merely because the tables are empty.
    QCOMPARE(SortedKeys(Rig("KTN-1P")->GetFlownSplayAngles()).size(), 7);
    QCOMPARE(TableText(Rig("KTN-1P (New Grille)")->GetFlownSplayAngles()), ktn);
    QCOMPARE(TableText(Rig("KTN-2P")->GetFlownSplayAngles()), ktn);

    // Forward and rearward grids of one family.
    const QPair<const char*, const char*> grids[] = { { "VRAK-QUILL-Forward", "VRAK-QUILL-Rearward" },
        { "VRAK-BRASK-Forward", "VRAK-BRASK-Rearward" }, { "HARL-RUNDEL-Forward", "HARL-RUNDEL-Rearward" } };
    // Lists, angles and draws agree within a pair, but the safety values must not: the same
    // numbers in both would mean that one grid had been filled with the other's ratings.
    for (const auto& grid : grids) {
        QCOMPARE(PairText(Rig(grid.second), ZynRigArrayKind::Flown),
            PairText(Rig(grid.first), ZynRigArrayKind::Flown));
        QCOMPARE(DrawText(Rig(grid.second)), DrawText(Rig(grid.first)));
        QVERIFY(!Differences(Safety(grid.first), Safety(grid.second)).isEmpty());
    }

    // The two MAXSUBRA facing classes: same ground-stack keys, flown keys apart by "530-SUBRA".
    const ZynRigConstraints* front = Rig("MAXSUBRA front facing");
    const ZynRigConstraints* rear = Rig("MAXSUBRA rear facing");
    const QStringList groundKeys = SortedKeys(front->GetGroundStackSplayAngles());
    // The count guards the next comparison against two empty key lists.
    QCOMPARE(groundKeys.size(), 6);
    QCOMPARE(SortedKeys(rear->GetGroundStackSplayAngles()), groundKeys);
    // Adding the one missing key to the front-facing set must give exactly the rear-facing set;
    // the list is sorted again because the key is appended at the end.
    QStringList flownKeys = SortedKeys(front->GetFlownSplayAngles());
    QVERIFY(!flownKeys.contains("530-SUBRA"));
    flownKeys << "530-SUBRA";
    flownKeys.sort();
    QCOMPARE(SortedKeys(rear->GetFlownSplayAngles()), flownKeys);
}

QTEST_GUILESS_MAIN(TestShippedRigData)
#include "tst_shipped_data.moc"
