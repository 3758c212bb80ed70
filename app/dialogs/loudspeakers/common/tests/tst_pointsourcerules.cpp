// The point-source table rules: reference rows and anchor points, the splay
// choices around the reference, restoring splays, the maximum total splay,
// the model walk, appending and removing elements, the reference change, the
// rigging status and the rebuild of a placed system, mostly on the
// object-settings twin over a recording host.
#include "PointSourceRigFixture.h"
#include "PointSourceRulesBench.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"

#include <QtTest>

namespace {
using Twin = ZynPointSourceTableRules::Twin;
using Column = ZynLoudSpeakerModel::Column;
// The model most tests start from. Behind another of its kind it is offered the splays 0, 5, 10,
// 15 and 20, which the expected lists below rest on.
const QString kWf = QStringLiteral("WF-1P");

// Restores the units a test changed.
struct UnitGuard
{
    // The current units are shared by the whole process. They are read when the guard is built, so
    // it must be declared before the first SetCurrentUnit of a test.
    UnitGuard()
        : distance(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE))
        , weight(ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT))
    { }
    // A failed QCOMPARE returns from the test at once; the destructor still runs then, so the next
    // test starts with the old units.
    ~UnitGuard()
    {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, distance);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, weight);
    }
    int distance;
    int weight;
};

} // namespace

class TestPointSourceRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void referenceRow_data();
    void referenceRow();
    void referenceAfterCut_data();
    void referenceAfterCut();
    void anchorPoints();
    void splayChoicesAroundReference();
    void restoreSplay_data();
    void restoreSplay();
    void totalSplayLimit_data();
    void totalSplayLimit();
    void append_data();
    void append();
    void modelWalk();
    void modelWalkWithoutConstraints();
    void referenceChange();
    void removeReferenceElement();
    void riggingStatus();
    void rebuildPlacedSystem();
    void centreLines();

private:
    // A placed point-source system shown by the bench's host.
    static ZynSystemObject* Place(PanelProject& project, RulesBench& bench, const QStringList& models,
        const QList<double>& splays, const QString& reference = "1")
    {
        // The system goes into the project under the name "PS", by which rebuildPlacedSystem later
        // finds it, and is then shown, which gives the host its array and data.
        ZynSystemObject* system = project.AddSystem(ZYN_INVENTORY_POINT_SOURCE_ARRAY, "PS", models, splays);
        bench.host.Show(system);
        // The stored reference is the text of a combo entry, such as "1" or "2.5", not an index.
        // Fill sets the combo itself, so a test that starts on another entry has to keep the two
        // in step.
        if (bench.host.data)
            bench.host.data->SetReferenceLoudSpeaker(reference);
        return system;
    }
};

void TestPointSourceRules::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QVERIFY(settings);
    ZynLogWriter::GetWriter()->Init();
    // Debug logging must be on, because some tests count the lines that the rules write to the
    // log.
    settings->SetEnableDebugLogs(true);
    // The fixture text replaces the rig data before Initialize reads it, so the allowed followers
    // and angles in the tests come from that text.
    ZynRigConstraintsRegistry::ResetForTesting(PointSourceRigFixtureText());
    ZynRigConstraintsRegistry::Initialize();
    // Shows that the fixture text was read; otherwise the tests would fail later on missing
    // angles, far from the cause.
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("KTSmini (80 x 50)"));
    QVERIFY(ZynSpeakerDataGen::EnsureSyntheticSpeakerData(settings->getAppDataLocalDir()));
}

// The combo has an entry for each element and one between each pair: 2n - 1 entries for n rows.
// Entry e belongs to row e / 2, rounded down, so entry 3 ("2.5") gives row 1.
void TestPointSourceRules::referenceRow_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("row");
    QTest::newRow("1 of 3") << 0 << 3 << 0;
    QTest::newRow("1.5 of 3") << 1 << 3 << 0;
    QTest::newRow("2 of 3") << 2 << 3 << 1;
    QTest::newRow("2.5 of 3") << 3 << 3 << 1;
    QTest::newRow("3 of 3") << 4 << 3 << 2;
    // Entries the combo still holds after rows went: the last row.
    QTest::newRow("stale entry") << 4 << 2 << 1;
    // An empty table gives row 0 and not -1, so the result alone does not prove that the row
    // exists.
    QTest::newRow("empty table") << 3 << 0 << 0;
}

void TestPointSourceRules::referenceRow()
{
    QFETCH(int, entry);
    QFETCH(int, rows);
    QFETCH(int, row);
    PanelProject project;
    RulesBench bench(Twin::Insert);
    bench.Fill(QStringList { kWf, kWf, kWf }, { 0, 5, 10 }, entry);
    // Cuts the rows directly in the model, without the rules, so the combo keeps its five entries.
    // This is how entry 4 can meet a table of two rows.
    bench.model().setRowCount(rows);
    QCOMPARE(bench.rules->GetReferenceRow(), row);
}

void TestPointSourceRules::referenceAfterCut_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("entry");
    // Both start entries point past the two rows that remain: "2.5" needs row 2 and "5" needs row
    // 4.
    QTest::newRow("4 rows on 2.5") << 4 << 3;
    QTest::newRow("5 rows on 5") << 5 << 8;
}

// A model without followers cuts the table; the reference entries follow at
// once and the reference becomes the new last element.
void TestPointSourceRules::referenceAfterCut()
{
    QFETCH(int, rows);
    QFETCH(int, entry);
    PanelProject project;
    RulesBench bench(Twin::Settings);
    QStringList models;
    QList<double> splays;
    for (int row = 0; row < rows; ++row) {
        models << kWf;
        splays << 0.0;
    }
    Place(project, bench, models, splays, QString());
    bench.Fill(models, splays, entry);
    // Row 1 gets a model that nothing may follow, so the rows from 2 on go, whether there were
    // four or five.
    bench.EditModel(1, "KTW-D1");
    QCOMPARE(bench.rows(), 2);
    // Two rows leave the entries "1", "1.5" and "2".
    QCOMPARE(bench.reference->count(), 3);
    QCOMPARE(bench.reference->currentText(), QString("2"));
    QCOMPARE(bench.rules->GetReferenceRow(), 1);
    // The reference element has no angle of its own, so 0 is its one choice.
    QCOMPARE(bench.options(1), QList<double> { 0.0 });
    QCOMPARE(bench.host.array->GetElements().size(), size_t(2));
    // The placed array follows the table in the same edit. Its index counts from 0, so entry "2"
    // is index 1.
    QCOMPARE(bench.host.array->GetAnchor()->GetReferenceIndex(), 1);
}

void TestPointSourceRules::anchorPoints()
{
    PanelProject project;
    RulesBench bench(Twin::Insert);
    bench.Fill(QStringList { kWf, kWf }, { 0, 5 });
    // The point depends on the side and on whether the entry is a whole element or lies between
    // two: front goes from 0 to 15, rear from 14 to 16.
    const struct
    {
        bool rear;
        int entry;
        int point;
    } cases[] = { { false, 0, 0 }, { false, 1, 15 }, { true, 0, 14 }, { true, 1, 16 } };
    for (const auto& c : cases) {
        (c.rear ? bench.rear : bench.front)->setChecked(true);
        // No rule is called after this, so the anchor point is worked out from the buttons and the
        // combo at the time of the question.
        bench.reference->setCurrentIndex(c.entry);
        QCOMPARE(bench.rules->GetReferenceAnchorPoint(), c.point);
    }
}

void TestPointSourceRules::splayChoicesAroundReference()
{
    PanelProject project;
    RulesBench bench(Twin::Insert);
    // "1": the first element offers only 0; the others their angles.
    bench.Fill(QStringList { kWf, kWf, kWf }, { 0, 5, 10 }, 0);
    QCOMPARE(bench.options(0), QList<double> { 0.0 });
    QCOMPARE(bench.options(1), (QList<double> { 0, 5, 10, 15, 20 }));

    // "1.5": rows 0 and 1 offer half their angles, row 0 negated.
    bench.reference->setCurrentIndex(1);
    // Setting the index from code does not refresh the choices in this bench, so the rule is
    // called by hand after each change.
    bench.rules->UpdateReferenceSplayOptions();
    // Between two elements the angle is split evenly: 20 becomes -10 above and 10 below. The first
    // entry is a negated zero, which compares equal to 0.
    QCOMPARE(bench.options(0), (QList<double> { -0.0, -2.5, -5, -7.5, -10 }));
    QCOMPARE(bench.options(1), (QList<double> { 0, 2.5, 5, 7.5, 10 }));
    // Again: the halving applies once.
    bench.rules->UpdateReferenceSplayOptions();
    QCOMPARE(bench.options(1), (QList<double> { 0, 2.5, 5, 7.5, 10 }));
    // -a/2 in row 0 gives row 1 a/2, and the other way round.
    bench.EditSplay(0, -7.5);
    // Both halves belong to one angle of 15 degrees, so an edit in either row must change the
    // other.
    QCOMPARE(bench.splayAt(1), 7.5);
    bench.EditSplay(1, 5.0);
    QCOMPARE(bench.splayAt(0), -5.0);

    // "2" of three: row 0 towards row 1 negated, row 1 only 0, row 2 positive.
    bench.reference->setCurrentIndex(2);
    // Row 1 still holds the halved list from "1.5". The rebuild brings back the full angles, so
    // that the update below ends at 20 again and not at 10.
    for (int row = 1; row < 3; ++row)
        bench.rules->RebuildRowSplayOptions(row);
    bench.rules->UpdateReferenceSplayOptions();
    QCOMPARE(bench.options(0), (QList<double> { -0.0, -5, -10, -15, -20 }));
    QCOMPARE(bench.options(1), QList<double> { 0.0 });
    QCOMPARE(bench.options(2), (QList<double> { 0, 5, 10, 15, 20 }));
}

void TestPointSourceRules::restoreSplay_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<QVariantList>("offered");
    QTest::addColumn<double>("restored");
    // 7 is 2 away from both 5 and 9; the tie goes to the angle with the smaller magnitude.
    QTest::newRow("nearest, smaller magnitude") << 7.0 << QVariantList { 5.0, 9.0 } << 5.0;
    // -4 and 4 tie in distance and in magnitude, so the one listed first wins.
    QTest::newRow("equal magnitude, earlier") << 0.0 << QVariantList { -4.0, 4.0 } << -4.0;
    QTest::newRow("offered") << 9.0 << QVariantList { 5.0, 9.0 } << 9.0;
    // With no angle to choose from, the cell keeps what it holds, which is the 3 that Fill wrote.
    QTest::newRow("nothing offered") << 7.0 << QVariantList {} << 3.0;
}

void TestPointSourceRules::restoreSplay()
{
    QFETCH(double, previous);
    QFETCH(QVariantList, offered);
    QFETCH(double, restored);
    PanelProject project;
    RulesBench bench(Twin::Insert);
    bench.Fill(QStringList { kWf, kWf }, { 0, 3 });
    // Written straight into the cell in place of the rig angles, so the test decides what is
    // offered.
    bench.model().setData(bench.cell(1, Column::Splay), offered, ZynSettingsModel::Options);
    // RestoreSplayAngles takes the angles to restore from here, one for each row by index;
    // `previous` therefore belongs to row 1.
    bench.state.workingSplays = { 0.0, previous };
    bench.rules->RestoreSplayAngles();
    QCOMPARE(bench.splayAt(1), restored);
}

void TestPointSourceRules::totalSplayLimit_data()
{
    // The twin travels as an int, which QtTest can store in a column without a declaration, and
    // the test casts it back.
    QTest::addColumn<int>("twin");
    QTest::addColumn<QString>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("limit");
    // Rows 0, 90, 90, 90 and the edited last row.
    for (int twin : { int(Twin::Insert), int(Twin::Settings) }) {
        const char* name = twin == int(Twin::Insert) ? "insert" : "settings";
        // The limit depends on the model: 330 for this one, 340 for KTSmini and 320 for KTW-D2. A
        // total equal to the limit is accepted: 270 + 60 = 330 passes and 270 + 61 = 331 does not.
        QTest::addRow("%s KTR-2P 330", name) << twin << "KTR-2P" << 60.0 << true << 330.0;
        QTest::addRow("%s KTR-2P 331", name) << twin << "KTR-2P" << 61.0 << false << 330.0;
        QTest::addRow("%s KTSmini 340", name) << twin << "KTSmini (80 x 50)" << 70.0 << true << 340.0;
        QTest::addRow("%s KTSmini 341", name) << twin << "KTSmini (80 x 50)" << 71.0 << false << 340.0;
        QTest::addRow("%s other 320", name) << twin << "KTW-D2" << 50.0 << true << 320.0;
        QTest::addRow("%s other 321", name) << twin << "KTW-D2" << 51.0 << false << 320.0;
    }
}

void TestPointSourceRules::totalSplayLimit()
{
    QFETCH(int, twin);
    QFETCH(QString, first);
    QFETCH(double, last);
    QFETCH(bool, accepted);
    QFETCH(double, limit);
    PanelProject project;
    RulesBench bench(static_cast<Twin>(twin));
    const QStringList models { first, first, first, first, first };
    // The total before the edit is 310, below all three limits, so a refusal can come from the
    // edited angle alone.
    const QList<double> before { 0, 90, 90, 90, 40 };
    Place(project, bench, models, before);
    bench.Fill(models, before);
    // The log also holds lines from earlier rows and tests, so the count before the edit is the
    // base for the comparison.
    const int logged = countInLog("ZynPointSourceLSObjectSettings::setRotation End");

    bench.EditSplay(4, last);
    // The limit is stored whether the edit is accepted or refused.
    QCOMPARE(bench.state.maximumTotalSplay, limit);
    const bool settings = Twin(twin) == Twin::Settings;
    if (accepted) {
        QVERIFY(bench.host.refusals.isEmpty());
        QCOMPARE(bench.splayAt(4), last);
        // In both twins the placed element takes the new angle; an array update is reported by the
        // settings twin alone.
        QCOMPARE(bench.host.array->GetElements()[4].GetSplayAngle(), last);
        QCOMPARE(bench.host.arrayUpdates, settings ? 1 : 0);
        QCOMPARE(countInLog("ZynPointSourceLSObjectSettings::setRotation End"), logged + (settings ? 1 : 0));
    } else {
        // The texts are compared in full, and the settings twin has one more trailing space.
        const QString text = settings ? "Maximum angle exceeded       " : "Maximum angle exceeded      ";
        QCOMPARE(bench.host.refusals, QStringList { text });
        // A refused edit puts 40 back into the table, and the placed element never leaves that
        // value.
        QCOMPARE(bench.splays(), before);
        QCOMPARE(bench.host.array->GetElements()[4].GetSplayAngle(), 40.0);
        QCOMPARE(bench.host.arrayUpdates, 0);
        QVERIFY(bench.host.modelChanges.isEmpty());
        QCOMPARE(countInLog("ZynPointSourceLSObjectSettings::setRotation End"), logged);
    }
}

void TestPointSourceRules::append_data()
{
    QTest::addColumn<int>("twin");
    QTest::addColumn<QString>("first");
    QTest::addColumn<double>("last");
    QTest::addColumn<bool>("accepted");
    // The twins differ in the new element: the insert twin repeats the last splay, while the
    // settings twin starts it at 0. The limit check counts the last splay once more in both.
    QTest::addColumn<double>("appendedSplay");
    for (int twin : { int(Twin::Insert), int(Twin::Settings) }) {
        const bool settings = twin == int(Twin::Settings);
        const char* name = settings ? "settings" : "insert";
        // 0 + 90 + 90 + 90 + last, and |last| once more.
        QTest::addRow("%s KTR-1P 300 + 30", name)
            << twin << "KTR-1P" << 30.0 << true << (settings ? 0.0 : 30.0);
        // 270 + 31 = 301, and 31 once more gives 332, above the 330 for this model. With 30 the
        // sum is exactly 330 and passes.
        QTest::addRow("%s KTR-1P 301 + 31", name) << twin << "KTR-1P" << 31.0 << false << 0.0;
        QTest::addRow("%s KTSmini 305 + 35", name)
            << twin << "KTSmini (80 x 50)" << 35.0 << true << (settings ? 0.0 : 35.0);
        QTest::addRow("%s other 295 + 25", name)
            << twin << "KTW-D2" << 25.0 << true << (settings ? 0.0 : 25.0);
        // 270 + 25.5 = 295.5, and 25.5 once more gives 321, one degree above 320.
        QTest::addRow("%s other 295.5 + 25.5", name) << twin << "KTW-D2" << 25.5 << false << 0.0;
    }
}

void TestPointSourceRules::append()
{
    QFETCH(int, twin);
    QFETCH(QString, first);
    QFETCH(double, last);
    QFETCH(bool, accepted);
    QFETCH(double, appendedSplay);
    PanelProject project;
    RulesBench bench(static_cast<Twin>(twin));
    const QStringList models { first, first, first, first, first };
    const QList<double> splays { 0, 90, 90, 90, last };
    Place(project, bench, models, splays);
    bench.Fill(models, splays);
    bench.reference->setCurrentIndex(2);
    // The stored reference is set along with the combo, so both say "2" before the row is added.
    bench.host.data->SetReferenceLoudSpeaker("2");

    bench.rules->InsertElement();
    const bool settings = Twin(twin) == Twin::Settings;
    if (!accepted) {
        // Unlike a refused splay edit, a refused append gives the same text in both twins.
        QCOMPARE(bench.host.refusals, QStringList { "Maximum angle exceeded      " });
        QCOMPARE(bench.rows(), 5);
        QCOMPARE(bench.host.elementsChanged, 0);
        // The checks below need the sixth row, which a refusal does not add.
        return;
    }
    QVERIFY(bench.host.refusals.isEmpty());
    QCOMPARE(bench.rows(), 6);
    QCOMPARE(bench.modelAt(5), first);
    QCOMPARE(bench.splayAt(5), appendedSplay);
    QCOMPARE(bench.options(5).first(), 0.0);
    QCOMPARE(bench.model().data(bench.cell(5, Column::Id)).toString(), QString("6"));
    // The Id shown counts from 1, while this role holds the index of the element in the array,
    // counted from 0.
    QCOMPARE(bench.model().data(bench.cell(5, Column::Id), ZynSettingsModel::SpeakerIndex).toInt(), 5);
    QCOMPARE(bench.model().data(bench.cell(5, Column::CenterLine)).toBool(), true);
    QCOMPARE(bench.model().data(bench.cell(5, Column::Processor)).toString(), QString("P1"));
    QCOMPARE(bench.model().data(bench.cell(5, Column::Output)).toString(), QString("A"));
    // The choices grow; the chosen reference stays.
    QCOMPARE(bench.reference->count(), 11);
    QCOMPARE(bench.reference->currentText(), QString("2"));
    // Only the settings twin reports the new element to its host and adds it to the placed array.
    QCOMPARE(bench.host.elementsChanged, settings ? 1 : 0);
    if (settings)
        QCOMPARE(bench.host.array->GetElements().size(), size_t(6));
}

void TestPointSourceRules::modelWalk()
{
    PanelProject project;
    RulesBench bench(Twin::Settings);
    const QStringList models { kWf, kWf, kWf, kWf };
    Place(project, bench, models, { 0, 5, 10, 20 });
    bench.Fill(models, { 0, 5, 10, 20 });

    // Choosing the model the placed system already has does nothing.
    bench.EditModel(1, kWf);
    QVERIFY(bench.host.modelChanges.isEmpty());

    // Row 2 may not follow "KTW-1P": rows 2 and 3 become its first follower,
    // keep their splay where it is offered, else take the nearest.
    bench.EditModel(1, "KTW-1P");
    QCOMPARE(bench.rows(), 4);
    QCOMPARE(bench.modelAt(2), QString("KTW-1P"));
    QCOMPARE(bench.modelAt(3), QString("KTW-1P"));
    QCOMPARE(bench.model().data(bench.cell(2, Column::Model), ZynSettingsModel::Options).toStringList(),
        QStringList { "KTW-1P" });
    QCOMPARE(bench.options(1), (QList<double> { 2, 6 }));
    QCOMPARE(bench.options(2), (QList<double> { 3, 9 }));
    // Row 1 had 5, and 6 is nearer than 2. Rows 2 and 3 had 10 and 20, and 9 is the nearest to
    // both.
    QCOMPARE(bench.splays(), (QList<double> { 0, 6, 9, 9 }));
    // The host hears of one change for the whole walk, although three rows got a new model.
    QCOMPARE(bench.host.modelChanges.size(), 1);
    QCOMPARE(bench.host.array->GetElements()[3].GetModel(), QString("KTW-1P"));

    // A product without followers ends the table.
    bench.EditModel(0, kWf); // unchanged: nothing
    // Puts the table back to four rows and the first splays, so the cut starts from known values.
    bench.Fill(models, { 0, 5, 10, 20 });
    bench.EditModel(1, "KTW-D1");
    QCOMPARE(bench.rows(), 2);
    QCOMPARE(bench.options(1), (QList<double> { 1, 7 }));
    // Row 1 had 5 again; 7 is 2 away and 1 is 4 away, so 7 is taken.
    QCOMPARE(bench.splayAt(1), 7.0);
}

void TestPointSourceRules::modelWalkWithoutConstraints()
{
    PanelProject project;
    const QStringList models { kWf, "No Rig", kWf };
    // Insert twin: the walk stops at once and nothing follows.
    {
        RulesBench bench(Twin::Insert);
        bench.Fill(models, { 0, 3, 4 });
        const QList<double> before = bench.options(2);
        bench.EditModel(1, "No Rig");
        // Row 2 keeps the choices it had, because the insert twin leaves the walk at the row
        // without rig data.
        QCOMPARE(bench.options(2), before);
        // The rigging status writes "0" into this label even for an empty table, so an empty text
        // shows that it was not updated.
        QCOMPARE(bench.w.splayAngle->text(), QString());
    }
    // Settings twin: logged, then the walk goes on with the next row.
    RulesBench bench(Twin::Settings);
    // The placed system has the usual model in row 1 while the table already shows "No Rig". The
    // two must differ, because choosing the model that is already placed ends the edit at once.
    Place(project, bench, { kWf, kWf, kWf }, { 0, 3, 4 });
    bench.Fill(models, { 0, 3, 4 });
    const int logged
        = countInLog("ZynPointSourceLSObjectSettings::setModels: missing rig constraints for No Rig");
    bench.EditModel(1, "No Rig");
    QCOMPARE(countInLog("ZynPointSourceLSObjectSettings::setModels: missing rig constraints for No Rig"),
        logged + 1);
    // Nothing is known to be allowed behind "No Rig", so row 2 is offered no angle. That is also
    // why the splays below stay: an empty list leaves the cell alone.
    QVERIFY(bench.options(2).isEmpty());
    QCOMPARE(bench.splays(), (QList<double> { 0, 3, 4 }));
    QCOMPARE(bench.host.modelChanges.size(), 1);
}

void TestPointSourceRules::referenceChange()
{
    PanelProject project;
    RulesBench bench(Twin::Settings);
    const QStringList models { kWf, kWf, kWf };
    // a1 is the angle between rows 0 and 1, a2 the one between rows 1 and 2. Each splay cell holds
    // one of them, seen from the reference.
    const double a1 = 10.0;
    const double a2 = 20.0;
    Place(project, bench, models, { 0, a1, a2 });
    bench.Fill(models, { 0, a1, a2 });
    ZynSystemLoudSpeakerAnchor* anchor = bench.host.array->GetAnchor();

    // Setting the index from code does not emit `activated`, so the rule is called directly, as
    // the combo would cause it after a user's choice.
    const auto choose = [&bench](int entry) {
        bench.reference->setCurrentIndex(entry);
        bench.rules->ReferenceActivated(entry);
    };
    choose(4); // "3"
    // Above the reference, each row holds the angle to the row below it, negated: -10 in row 0,
    // -20 in row 1 and 0 in the reference row.
    QCOMPARE(bench.splays(), (QList<double> { -a1, -a2, 0 }));
    QCOMPARE(anchor->GetReferenceIndex(), 2);
    QCOMPARE(bench.host.data->GetReferenceLoudSpeaker(), QString("3"));
    choose(0); // "1"
    QCOMPARE(bench.splays(), (QList<double> { 0, a1, a2 }));

    choose(1); // "1.5"
    // The angle between rows 0 and 1 is split into -5 and 5. Row 2 lies outside that pair and
    // keeps its 20.
    QCOMPARE(bench.splays(), (QList<double> { -a1 / 2, a1 / 2, a2 }));
    QCOMPARE(anchor->GetAnchorPoint(), 15);
    choose(0);
    // Going back joins the halves to the full 10, so changing the reference loses no angle.
    QCOMPARE(bench.splays(), (QList<double> { 0, a1, a2 }));
    QCOMPARE(anchor->GetAnchorPoint(), 0);

    bench.rear->setChecked(true);
    choose(1);
    QCOMPARE(anchor->GetAnchorPoint(), 16);

    // The stored choice again: nothing.
    const int changes = bench.host.modelChanges.size();
    choose(1);
    QCOMPARE(bench.host.modelChanges.size(), changes);
}

void TestPointSourceRules::removeReferenceElement()
{
    PanelProject project;
    RulesBench bench(Twin::Settings);
    const QStringList models { kWf, kWf, kWf };
    Place(project, bench, models, { 0, 10, 20 });
    bench.Fill(models, { 0, 10, 20 });
    bench.reference->setCurrentIndex(4);
    bench.rules->ReferenceActivated(4);
    QCOMPARE(bench.splays(), (QList<double> { -10, -20, 0 }));

    // Removes the last row, which is the reference here. The reference must move to the new last
    // element, whose splay of -20 pointed at the removed row and becomes 0.
    bench.rules->DeleteElement();
    QCOMPARE(bench.rows(), 2);
    QCOMPARE(bench.reference->count(), 3);
    QCOMPARE(bench.reference->currentText(), QString("2"));
    QCOMPARE(bench.splayAt(1), 0.0);
    QCOMPARE(bench.host.array->GetElements().size(), size_t(2));
    QCOMPARE(bench.host.elementsChanged, 1);

    // Two elements stay.
    bench.rules->DeleteElement();
    // A table of two rows is the smallest that DeleteElement leaves; the call changes no row and
    // reports nothing to the host.
    QCOMPARE(bench.rows(), 2);
    QCOMPARE(bench.host.elementsChanged, 1);
}

void TestPointSourceRules::riggingStatus()
{
    PanelProject project;
    UnitGuard units;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
    RulesBench bench(Twin::Settings);
    const ZynPointSourceTableWidgets& w = bench.w;

    // An empty table.
    bench.rules->UpdateRiggingStatus();
    // The unit in this header follows the current distance unit, and the two labels below it take
    // theirs from the distance and the weight unit.
    QCOMPARE(w.RefPosLabel->text(), QString("Reference Point Position (m)"));
    QCOMPARE(w.arraySpanLabel->text(), QString("0.00 m"));
    QCOMPARE(w.totalWeightLabel->text(), QString("0.00 kg"));
    QCOMPARE(w.splayAngle->text(), QString("0"));
    QCOMPARE(w.ecCountTotal->text(), QString("0"));
    QCOMPARE(w.ecCountTotal_30Percent->text(), QString("0"));
    QCOMPARE(w.ecTotals->text(), QString("0.00"));

    // The first number is the weight in kilograms, the third the current at 115 V and the fourth
    // the one at 230 V, as the totals here and in rebuildPlacedSystem show.
    bench.speakers.Set(kWf, 100.0, 1.0, 6.17, 3.0);
    bench.speakers.Set("KTW-1P", 51.01, 0.0, 0.0, 0.0);
    bench.Fill(QStringList { kWf, kWf, "KTW-1P" }, { 10, 10, -5.5 });
    project.project()->GetSettings()->voltageConsumed = 1;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_POUNDS);
    bench.rules->UpdateRiggingStatus();
    // 100 + 100 + 51.01 = 251.01 kg, which is 553.38 lb.
    QCOMPARE(w.totalWeightLabel->text(), QString("553.38 lb"));
    // The signs count in this sum: 10 + 10 - 5.5 = 14.5.
    QCOMPARE(w.splayAngle->text(), QString("14.5"));
    QCOMPARE(w.ecTotals->text(), QString("12.34"));
    // The total current with 30 percent added: 2 * 6.17 = 12.34, and 12.34 * 1.3 = 16.04.
    QCOMPARE(w.ecTotals_30_percent->text(), QString("16.04"));
    QCOMPARE(w.voltageHeader->text(), QString("Current @ 115 V"));
    QCOMPARE(w.ecCountTotal->text(), QString("3"));
    QCOMPARE(bench.summary.current115, 12.34);
    // The summary keeps kilograms although the label shows pounds; the unit applies to the display
    // alone.
    QCOMPARE(bench.summary.weight, 251.01);

    // Another voltage index: both values empty, the header as it was.
    project.project()->GetSettings()->voltageConsumed = 3;
    bench.rules->UpdateRiggingStatus();
    QCOMPARE(w.ecTotals->text(), QString());
    QCOMPARE(w.ecTotals_30_percent->text(), QString());
    QCOMPARE(w.voltageHeader->text(), QString("Current @ 115 V"));
}

void TestPointSourceRules::rebuildPlacedSystem()
{
    PanelProject project;
    UnitGuard units;
    RulesBench bench(Twin::Settings);
    bench.speakers.Set(kWf, 50.0, 2.0, 3.0, 4.0);
    const QStringList models { kWf, kWf };
    ZynSystemObject* system = Place(project, bench, models, { 0, 5 });
    bench.Fill(models, { 0, 5 });
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    // The field is in millimetres now, and the anchor check below expects metres: 1500 becomes
    // 1.5.
    bench.w.xRefPos->setValue(1500.0);
    // The panel's position slots have placed the system there already.
    system->GetProperties()->SetX(1.5f);
    bench.w.tiltAngle->setValue(-7.0);
    project.project()->GetSettings()->voltageConsumed = 2;

    // Not shown yet: the array is found by the system name.
    bench.host.Show(nullptr);
    // With no system shown, this name is the one way for the host to reach the array.
    bench.host.placedName = "PS";
    bench.EditSplay(1, 10.0);
    // The edit itself made the host find the system and keep it.
    QCOMPARE(bench.host.system, system);
    ZynSystemLoudSpeakerArray* array = bench.host.array;
    QVERIFY(array);
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    QCOMPARE(anchor->GetX(), 1.5);
    QCOMPARE(anchor->GetTilt(), -7.0);
    QCOMPARE(array->GetElements()[1].GetSplayAngle(), 10.0);
    // Voltage index 2 selects the 230 V current: two elements at 4 A give 8. Their weight is 2 *
    // 50 = 100.
    QCOMPARE(anchor->GetCurrentDraw230(), 8.0);
    QCOMPARE(anchor->GetRiggingResults().totalWeight, 100.0);
    QCOMPARE(bench.host.data->GetTopSplayAngle(), 10.0);
    QCOMPARE(bench.host.voltages, QList<int> { 2 });
    QCOMPARE(bench.host.modelChanges, QList<ZynSystemLoudSpeakerArray*> { array });
    QCOMPARE(bench.host.cogs, (QList<QList<double>> { { 0.0, 0.0, 0.0 } }));
    QCOMPARE(bench.host.copiedRows, 1);
    QCOMPARE(system->AllowedSplays().size(), 2);
    // The system gets the allowed angles with the sign turned, although the table offers row 1
    // positive ones.
    QCOMPARE(system->AllowedSplays().at(1), (QList<double> { -0.0, -5, -10, -15, -20 }));

    // Neither the panel nor the project holds the array: nothing.
    bench.host.Show(nullptr);
    bench.host.placedName = "Missing";
    bench.rules->RecalculateArray();
    QVERIFY(!bench.host.array);
    // Still the one entry from the edit above, so the rebuild ended before it reported a voltage.
    QCOMPARE(bench.host.voltages.size(), 1);
}

void TestPointSourceRules::centreLines()
{
    PanelProject project;
    RulesBench bench(Twin::Settings);
    const QStringList models { kWf, kWf };
    Place(project, bench, models, { 0, 5 });
    bench.Fill(models, { 0, 5 });
    // The common switch acts on the anchor of the array; the switch of a single element is tested
    // further down.
    bench.rules->CentreLineToggled(false);
    QVERIFY(!bench.host.array->GetAnchor()->IsCenterLine());
    QCOMPARE(bench.host.arrayUpdates, 1);
    QCOMPARE(bench.host.lsModelUpdates, (QList<QList<bool>> { { false, true } }));

    // The element is found through the index stored in the Id cell of that row, not through the
    // row number itself.
    bench.rules->IndividualCentreLineToggled(bench.cell(1, Column::CenterLine), true);
    QVERIFY(bench.host.array->GetElements()[1].IsCenterLine());
    // A row whose element is gone changes nothing.
    bench.model().setData(bench.cell(1, Column::Id), 7, ZynSettingsModel::SpeakerIndex);
    // Row 1 still exists, but its stored index 7 lies outside the array of two elements. The call
    // must end there, so element 1 keeps the centre line it was given above.
    bench.rules->IndividualCentreLineToggled(bench.cell(1, Column::CenterLine), false);
    QVERIFY(bench.host.array->GetElements()[1].IsCenterLine());
}

QTEST_MAIN(TestPointSourceRules)
#include "tst_pointsourcerules.moc"
