// Checks the rigging data file that ships with the program: every product loads,
// the tables hold together, series expand exactly, and rows that must agree do.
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

const ZynRigConstraints* Rig(const QString& product)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(product);
}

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
    return {};
}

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

const ZynRigArrayKind kKinds[] = { ZynRigArrayKind::Flown, ZynRigArrayKind::PointSource,
    ZynRigArrayKind::NPointSource, ZynRigArrayKind::GroundStack };

QList<double> AngleValues(const QList<ZynSplayAngleEntry>& entries)
{
    QList<double> angles;
    for (const ZynSplayAngleEntry& entry : entries)
        angles << entry.angle;
    return angles;
}

QStringList SortedKeys(const ZynSplayAngleTable& table)
{
    QStringList keys = table.keys();
    keys.sort();
    return keys;
}

QString Number(double value)
{
    return (std::signbit(value) && value == 0.0) ? QStringLiteral("-0") : QString::number(value, 'g', 17);
}

// Canonical text of everything a class record holds apart from its names, so that two
// records compare with a readable difference.
QString Dump(const ZynRigClassRecord& r)
{
    QStringList out;
    out << QStringLiteral("grid %1 flags %2%3%4%5%6 instance %7")
               .arg(r.grid)
               .arg(r.rearHinge)
               .arg(r.rearLink)
               .arg(r.linkPlate)
               .arg(r.gridOption1)
               .arg(r.gridOption2)
               .arg(r.instanceData);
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
    for (int k = 0; k < 4; ++k) {
        out << QStringLiteral("kind %1 served %2 list %3")
                   .arg(k)
                   .arg(r.servesKind[k])
                   .arg(r.compatibleProducts[k].join('|'));
        for (const QString& key : SortedKeys(r.splayAngles[k])) {
            QStringList entries;
            for (const ZynSplayAngleEntry& e : r.splayAngles[k].value(key))
                entries << QStringLiteral("%1(%2,%3)").arg(Number(e.angle)).arg(e.value1).arg(e.value2);
            out << QStringLiteral("  %1: %2").arg(key, entries.join(' '));
        }
    }
    return out.join('\n');
}

} // namespace

class TestShippedRigData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyProductResolves();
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

private:
    const ZynRigClassRecord& Record(const QString& product) const;
    const ZynRigSafetyRecord& Safety(const QString& product) const { return Record(product).safety; }

    ZynRigConstraintsData m_data;
    QHash<QString, QString> m_classOf;
};

const ZynRigClassRecord& TestShippedRigData::Record(const QString& product) const
{
    const ZynRigClassRecord* record = m_data.FindClass(m_classOf.value(product));
    if (!record)
        qFatal("no class record for \"%s\"", qPrintable(product));
    return *record;
}

void TestShippedRigData::initTestCase()
{
    QString text;
    QVERIFY(ZynRigConstraintsRegistry::ReadDataFile(text));
    QVERIFY2(m_data.Parse(text), qPrintable(m_data.ErrorString()));
    for (const ZynRigRegistryRow& row : m_data.RegistryRows())
        m_classOf.insert(row.productName, row.className);
    ZynRigConstraintsRegistry::ResetForTesting(text);
    ZynRigConstraintsRegistry::Initialize();
}

void TestShippedRigData::everyProductResolves()
{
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
        QCOMPARE(rig->GetProductName(), product);
    }
    for (const QString& name : kNamesOutsideRegistry)
        QCOMPARE(Rig(name), nullptr);

    // Instance-data classes keep that mark through the load.
    for (const char* product :
        { "VRAK-Wendral", "970-SUBRA", "970-SUBRA front facing", "970-SUBRA rear facing",
            "970-SUBRA front facing (Ground Stack)", "970-SUBRA rear facing (Ground Stack)" })
        QVERIFY2(Record(product).instanceData, product);
    QVERIFY(!Record("420-SUBRA").instanceData);
}

void TestShippedRigData::tablesNameKnownProductsAndFiniteAngles()
{
    const auto known = [this](const QString& name) {
        return m_classOf.contains(name) || kNamesOutsideRegistry.contains(name);
    };
    int checked = 0;
    for (const ZynRigRegistryRow& row : m_data.RegistryRows()) {
        const ZynRigClassRecord* record = m_data.FindClass(row.className);
        if (!record)
            continue;
        ++checked;
        for (int k = 0; k < 4; ++k) {
            for (const QString& product : record->compatibleProducts[k])
                QVERIFY2(known(product), qPrintable(row.className + ": " + product));
            for (auto it = record->splayAngles[k].cbegin(); it != record->splayAngles[k].cend(); ++it) {
                QVERIFY2(known(it.key()), qPrintable(row.className + ": " + it.key()));
                for (const ZynSplayAngleEntry& entry : it.value())
                    QVERIFY2(std::isfinite(entry.angle), qPrintable(row.className + ": " + it.key()));
            }
        }
    }
    QVERIFY(checked > 0);
}

void TestShippedRigData::gridsOfTheCalculatorCarryAllReferences()
{
    QStringList present;
    for (const QString& grid : ZynRiggingCalculator::GridNames()) {
        if (!m_data.FindClass(m_classOf.value(grid)))
            continue; // not in the data yet
        present << grid;
        const ZynRigClassRecord& record = Record(grid);
        QVERIFY2(record.grid, qPrintable(grid));
        QVERIFY2(record.safety.form == ZynRigSafetyRecord::Values, qPrintable(grid));
        QVERIFY2(Rig(grid)->IsGrid() && Rig(grid)->GetSafetyReferences(), qPrintable(grid));
    }
    for (const char* grid : { "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "HARL-TAMSIN-420 (420 forward)",
             "HARL-TAMSIN-420 (420 rearward)", "HARL-PELTO forward", "HARL-PELTO rearward",
             "HARL-PELTO (310 forward)", "HARL-PELTO (310 rearward)", "HARL-PELTO (TOVA-310-310 forward)",
             "HARL-PELTO (TOVA-310-310 rearward)" })
        QVERIFY2(present.contains(QLatin1String(grid)), grid);
}

void TestShippedRigData::seriesExpandExactly()
{
    const QList<double> subra = AngleValues(Rig("310-SUBRA")->GetFlownSplayAngles().value("310-SUBRA"));
    QCOMPARE(subra, (QList<double> { 0.0, 1.6, 3.2, 4.8 }));
    QVERIFY(subra.last() == 4.8); // the literal, not a sum of steps

    const QList<double> front
        = AngleValues(Rig("420-SUBRA front facing")->GetGroundStackSplayAngles().value("420-SUBRA"));
    QCOMPARE(front, (QList<double> { -0.0, -1.25, -2.5, -3.75, -5.0 }));
    QVERIFY(std::signbit(front.first()));
    const QList<double> rear
        = AngleValues(Rig("420-SUBRA rear facing")->GetGroundStackSplayAngles().value("420-SUBRA"));
    QVERIFY(!rear.isEmpty() && std::signbit(rear.first()));

    const QList<double> plain
        = AngleValues(Rig("420-SUBRA")->GetGroundStackSplayAngles().value("420-SUBRA front facing"));
    QCOMPARE(plain, front);
    QVERIFY(!std::signbit(plain.first()));
}

void TestShippedRigData::splayEntries_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QList<double>>("angles");
    QTest::addColumn<int>("marker");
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
    QTest::newRow("QUILL-M Array EQ uneven series")
        << "QUILL-M Array EQ" << f << "QUILL-M Array EQ" << true
        << QList<double> { -0.5, -1, -1.5, -2, -2.5, -3, -4, -5 } << 1;
    QTest::newRow("QUILL-M Array EQ under QUILL-M")
        << "QUILL-M Array EQ" << f << "QUILL-M" << false << QList<double> {} << 1;
    QTest::newRow("QUILL-M uneven series")
        << "QUILL-M" << f << "QUILL-M" << true << QList<double> { 0.5, 1, 1.5, 2, 2.5, 3, 4, 5 } << 1;
    QTest::newRow("CADDO under CADDO Forward (0, 0)")
        << "CADDO" << f << "310-SUBRA front facing (CADDO Forward)" << true
        << QList<double> { -2.5, 0, 2.5, 5, 7.5, 10, 12.5 } << 0;
    QTest::newRow("CADDO under middle slot CADDO forward (0, 0)")
        << "CADDO" << f << "310-SUBRA front facing, middle slot (CADDO forward)" << true
        << QList<double> { -2.5, 0, 2.5, 5, 7.5, 10, 12.5 } << 0;
    QTest::newRow("CADDO key is case-sensitive")
        << "CADDO" << f << "310-SUBRA front facing (CADDO forward)" << false << QList<double> {} << 1;
    QTest::newRow("CADDO ground stack under 310-SUBRA")
        << "CADDO" << g << "310-SUBRA" << true
        << QList<double> { 5, 4.5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6 } << 1;
    QTest::newRow("TAMSIN under HARL-TAMSIN ground stack")
        << "TAMSIN" << g << "HARL-TAMSIN (Ground Stack)" << true << QList<double> { -2, -5, -8 } << 1;
    QTest::newRow("TAMSIN-M80 under 420-SUBRA uneven")
        << "TAMSIN-M80" << g << "420-SUBRA" << true << QList<double> { 10, 8, 6, 4, 3, 0, -2, -3, -5 } << 1;
    QTest::newRow("BRASK-WXT skips 12 and 14")
        << "BRASK-WXT" << f << "BRASK-W" << true << QList<double> { 8, 9, 10, 11, 13, 15 } << 1;
    QTest::newRow("240-KRV flown table has no Sorrel")
        << "240-KRV" << f << "Sorrel" << false << QList<double> {} << 1;
    QTest::newRow("420SUBRA key with no angle")
        << "420SUBRA" << f << "420SUBRA" << true << QList<double> {} << 1;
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
    QCOMPARE(table.contains(key), present);
    const QList<ZynSplayAngleEntry> entries = table.value(key);
    QCOMPARE(AngleValues(entries), angles);
    for (const ZynSplayAngleEntry& entry : entries)
        QVERIFY(entry.value1 == marker && entry.value2 == marker);
}

void TestShippedRigData::productLists()
{
    QVERIFY(Rig("Ilvane 100")->GetFlownCompatibleProducts().isEmpty());
    QCOMPARE(Rig("QUILL-M Array EQ")->GetFlownCompatibleProducts(),
        (QStringList { "QUILL-M Array EQ", "DOLK-QUILL-M/BRASK", "DOLK-QUILL-M/VERRO" }));

    const ZynRigConstraints* nyst = Rig("NYST-TAMSIN");
    for (ZynRigArrayKind kind : kKinds) {
        QVERIFY(Products(nyst, kind).isEmpty());
        QVERIFY(Angles(nyst, kind).isEmpty());
    }
    QCOMPARE(Rig("VRAK-YK")->GetFlownCompatibleProducts(), QStringList { "Z-YK" });
    QVERIFY(Rig("VRAK-YK")->GetFlownSplayAngles().isEmpty());
    QCOMPARE(Rig("VRAK-Wendral")->GetFlownCompatibleProducts(),
        (QStringList { "Wendral-L", "Wendral-W", "860-SUBRA" }));

    const ZynRigConstraints* m80 = Rig("TAMSIN-M80");
    QVERIFY(m80->GetPointSourceCompatibleProducts().isEmpty());
    QVERIFY(m80->GetPointSourceSplayAngles().isEmpty());
    QCOMPARE(SortedKeys(Rig("TAMSIN")->GetPointSourceSplayAngles()), QStringList { "TAMSIN" });

    const ZynRigConstraints* krv = Rig("240-KRV");
    QCOMPARE(krv->GetFlownCompatibleProducts(), (QStringList { "240-KRV", "Sorrel" }));
    QCOMPARE(krv->GetGroundStackCompatibleProducts(), krv->GetFlownCompatibleProducts());
    QCOMPARE(SortedKeys(krv->GetGroundStackSplayAngles()), QStringList { "240-KRV" });
    QCOMPARE(Rig("250-KRV")->GetGroundStackCompatibleProducts(), (QStringList { "250-KRV", "VERRO" }));

    const ZynRigConstraints* wdf = Rig("BRASK-WDF");
    QVERIFY(wdf->GetFlownCompatibleProducts().isEmpty());
    QCOMPARE(SortedKeys(wdf->GetFlownSplayAngles()),
        (QStringList { "BRASK-M", "BRASK-W", "BRASK-W15B", "BRASK-WDF", "DOLK-QUILL-M/BRASK" }));

    for (const char* product :
        { "530-SUBRA front facing (Ground Stack)", "970-SUBRA front facing (Ground Stack)" }) {
        QVERIFY2(Rig(product)->GetGroundStackCompatibleProducts().isEmpty(), product);
        QVERIFY2(Rig(product)->GetGroundStackSplayAngles().isEmpty(), product);
        QVERIFY2(!Rig(product)->GetFlownCompatibleProducts().isEmpty(), product);
    }
    QVERIFY(Rig("530-SUBRA rear facing")->GetFlownSplayAngles().contains("530-SUBRA"));
    QVERIFY(!Rig("530-SUBRA front facing")->GetFlownSplayAngles().contains("530-SUBRA"));

    QCOMPARE(Rig("420SUBRA")->GetFlownCompatibleProducts(), QStringList { "420SUBRA" });

    const ZynRigConstraints* verroEq = Rig("VERRO Array EQ");
    QVERIFY(verroEq->GetFlownCompatibleProducts().contains("DOLK-Sorrel/PELTO"));
    QVERIFY(!verroEq->GetFlownSplayAngles().contains("DOLK-Sorrel/PELTO"));
    QVERIFY(verroEq->GetFlownSplayAngles().contains("DOLK-VERRO/Sorrel (Ground Stack)"));

    const ZynRigConstraints* verroStack = Rig("HARL-VERRO (Ground Stack)");
    QCOMPARE(verroStack->GetGroundStackCompatibleProducts(), QStringList { "VERRO" });
    QCOMPARE(verroStack->GetFlownCompatibleProducts(),
        (QStringList { "VERRO", "VERRO with RUVO-VERRO", "250-KRV (Ground Stack)" }));

    // Flags that only some classes of a family set.
    QVERIFY(Rig("420-SUBRA")->HasRearHinge() && Rig("420-SUBRA")->HasRearLink());
    QVERIFY(!Rig("420SUBRA")->HasRearHinge() && !Rig("Sorrel")->HasRearLink());
    QVERIFY(Rig("240-KRV")->HasRearLink() && !Rig("240-KRV")->HasRearHinge());
}

void TestShippedRigData::currentDraw_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<double>("at100");
    QTest::addColumn<double>("at115");
    QTest::addColumn<double>("at230");
    QTest::newRow("TAMSIN-M80") << "TAMSIN-M80" << 0.0 << 0.0 << 0.0;
    QTest::newRow("TAMSIN") << "TAMSIN" << 3.4 << 3.0 << 1.5;
    QTest::newRow("WF-1P") << "WF-1P" << 5.25 << 4.55 << 2.5;
    QTest::newRow("BRASK-M") << "BRASK-M" << 0.0 << 11.2 << 5.6;
    QTest::newRow("970-SUBRA") << "970-SUBRA" << 0.0 << 0.0 << 10.5;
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
    const QStringList withOldSubra { "HARL-TAMSIN-Forward", "HARL-TAMSIN-Rearward", "HARL-Sorrel forward",
        "HARL-Sorrel rearward" };
    for (const QString& grid : withOldSubra) {
        const ZynSplayAngleTable table = Rig(grid)->GetFlownSplayAngles();
        QCOMPARE(SortedKeys(table), QStringList { "420-SUBRA-OLD" });
        QCOMPARE(AngleValues(table.value("420-SUBRA-OLD")), QList<double> { 0.0 });
    }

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
    QList<int> positions;
    for (int i = 0; i < 17; ++i) {
        if (Number(a.values[i]) != Number(b.values[i]))
            positions << i + 1;
    }
    return positions;
}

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
    QCOMPARE(Safety("HARL-Sorrel rearward").form, ZynRigSafetyRecord::Values);

    // The BRASK line arrays.
    QCOMPARE(Differences(Safety("BRASK-M"), Safety("BRASK-W")), QList<int> {});
    QCOMPARE(Differences(Safety("BRASK-M"), Safety("BRASK-WXT")), (QList<int> { 13, 16 }));
    QCOMPARE(Safety("BRASK-WXT").linksExtendFrom, 1);
    QCOMPARE(Safety("BRASK-WXT").pivotForm, 0);

    // 420-SUBRA front and rear facing mirror each other.
    const ZynRigSafetyRecord& front = Safety("420-SUBRA front facing");
    const ZynRigSafetyRecord& rear = Safety("420-SUBRA rear facing");
    QCOMPARE(Differences(front, rear), (QList<int> { 7, 12, 13, 14, 15 }));
    QCOMPARE(At(front, 12), At(rear, 14));
    QCOMPARE(At(front, 13), At(rear, 15));
    QCOMPARE(At(front, 14), At(rear, 12));
    QCOMPARE(At(front, 15), At(rear, 13));
    QVERIFY(front.pivotForm == 1 && front.linksExtendFrom == 1 && rear.pivotForm == 1
        && rear.linksExtendFrom == 1);
    QVERIFY(Safety("420-SUBRA").pivotForm == 0 && Safety("420-SUBRA").linksExtendFrom == 0);

    // Forward and rearward grids swap the front and rear tension and share the total.
    struct Pair
    {
        const char* forward;
        const char* rearward;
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
        QCOMPARE(At(f, 12), At(r, 14));
        QCOMPARE(At(f, 14), At(r, 12));
        QCOMPARE(At(f, 16), At(r, 16));
        QList<int> expected = pair.further;
        if (At(f, 12) != At(f, 14))
            expected << 12 << 14;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(Differences(f, r), expected);
    }
    QCOMPARE(At(Safety("HARL-PELTO (TOVA-310-310 forward)"), 17), 1.0);
    QCOMPARE(At(Safety("HARL-PELTO (TOVA-310-310 rearward)"), 17), 0.0);

    for (const char* grid : { "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO rearward)",
             "HARL-VERRO (VERRO forward) with HARLPX-VERRO",
             "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" }) {
        QVERIFY2(Safety(grid).form == ZynRigSafetyRecord::None, grid);
        QVERIFY2(!Rig(grid)->GetSafetyReferences(), grid);
    }

    QCOMPARE(Differences(Safety("HARL-PELTO forward"), Safety("HARL-PELTO (310 forward)")), QList<int> {});
    QCOMPARE(Differences(Safety("HARL-PELTO rearward"), Safety("HARL-PELTO (310 rearward)")), QList<int> {});
}

void TestShippedRigData::equalClasses()
{
    const QPair<const char*, const char*> pairs[] = {
        { "HARL-VERRO (VERRO forward)", "HARL-VERRO (VERRO forward) with HARLPX-VERRO" },
        { "HARL-VERRO (VERRO rearward)", "HARL-VERRO (VERRO rearward) with HARLPX-VERRO" },
        { "HARL-Sorrel (Ground Stack, 0 deg Position)", "HARL-Sorrel (Ground Stack, -5 deg Position)" },
    };
    for (const auto& pair : pairs)
        QCOMPARE(Dump(Record(pair.first)), Dump(Record(pair.second)));
}

QTEST_GUILESS_MAIN(TestShippedRigData)
#include "tst_shipped_data.moc"
