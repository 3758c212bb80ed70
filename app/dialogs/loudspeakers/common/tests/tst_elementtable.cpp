// The element table of the array pages: reading rows back into element
// records, keeping processor and channel choices in step with renames, the
// link-force indicators, the Forces column and locked accessory rows, on a
// real table view over an in-memory project.
#include "ElementTablePage.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynLinkForces.h"
#include "model/systems/ZynRiggingResults.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QtTest>

namespace {
using Col = ZynLoudSpeakerModel::Column;
// The placeholders are spelled out here and not taken from the tested code, so a changed wording
// there makes the tests fail.
const QString kSelectProcessor = QStringLiteral("Select Processor");
const QString kSelectChannel = QStringLiteral("Select Channel");
// The model name decides whether a row takes part in the link-force display. Case does not matter,
// as the "rUnDeL 2" row further down expects.
const QString kRundel = QStringLiteral("RUNDEL X");

// A processor whose outputs are labelled ch1, ch2, ... (all of its output map).
ZynDeviceConfigurationSettings* AddProcessor(ZynProject* project, const QString& name)
{
    // A null result is passed on, so callers check it with QVERIFY before they use the processor.
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("Marrick 408", name);
    if (!processor)
        return nullptr;
    // The counter is raised before use, so the labels start at ch1 and follow the order of the
    // output map.
    int n = 0;
    for (ZynOutputChannel* channel : processor->GetOutputMap()->GetChannels())
        channel->GetSettings()->SetLabel(QStringLiteral("ch%1").arg(++n));
    return processor;
}

void RelabelChannel(ZynDeviceConfigurationSettings* processor, const QString& from, const QString& to)
{
    // `from` must be the label the channel has now, because the result is used at once: after ch1
    // has become out1, only "out1" will do.
    processor->GetOutputMap()->FindChannelByName(from)->GetSettings()->SetLabel(to);
}
} // namespace

// Each test builds its own page, so no table content passes from one to the next. The project
// manager is shared, though, which is why tests that need no open project close all projects
// first.
class TestElementTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readElementsInElementOrder();
    void readElementsSkipsBadIndex_data();
    void readElementsSkipsBadIndex();
    void processorAndChannelRenames();
    void renamesWithoutProjectChangeNothing();
    void linkForceIcons_data();
    void linkForceIcons();
    void linkForcesFromRiggingResults();
    void forcesColumnVisibility_data();
    void forcesColumnVisibility();
    void lockedRowShowsOnlyItsModel();
};

void TestElementTable::initTestCase()
{
    QVERIFY(PreparePanelServices());
    // The log has to be running because readElementsSkipsBadIndex counts lines in it.
    ZynLogWriter::GetWriter()->Init();
}

// A ground-stacked table lists the last element first: the records come
// back in element order, and a stale vector is replaced.
void TestElementTable::readElementsInElementOrder()
{
    ElementTablePage page;
    // Row and element run in opposite directions here: row 0 carries element 2, so its splay of
    // -2.5 is expected in elements[2].
    page.FillRow(0, 2, "A", "P1", "ch3", -2.5, true);
    page.FillRow(1, 1, "A", "P1", "ch2", -1.0);
    page.FillRow(2, 0, "B", "Select Processor", "Select Channel");

    // Five stale records against three rows show both that the vector shrinks and that old
    // contents do not shine through.
    std::vector<ZynLoudSpeakerElement> elements(5, ZynLoudSpeakerElement("stale", 9, true, "x", "y"));
    // Counts are added to what the map already holds: "B" goes from 4 to 5 with its one row, and
    // "A", absent before, ends at 2.
    QMap<QString, int> counts { { "B", 4 } };
    page.ReadElementsFromTable(elements, counts);

    QCOMPARE(int(elements.size()), 3);
    QCOMPARE(elements[0].GetModel(), QString("B"));
    QCOMPARE(elements[0].GetProcessorName(), kSelectProcessor);
    QCOMPARE(elements[0].GetOutputChannelName(), kSelectChannel);
    QCOMPARE(elements[1].GetOutputChannelName(), QString("ch2"));
    QCOMPARE(elements[2].GetModel(), QString("A"));
    QCOMPARE(elements[2].GetSplayAngle(), -2.5);
    QVERIFY(elements[2].IsCenterLine());
    QVERIFY(!elements[1].IsCenterLine());
    QCOMPARE(elements[2].GetProcessorName(), QString("P1"));
    QCOMPARE(counts, (QMap<QString, int> { { "A", 2 }, { "B", 5 } }));
}

void TestElementTable::readElementsSkipsBadIndex_data()
{
    QTest::addColumn<int>("badIndex");
    // With three rows the valid indices are 0 to 2, so -1 and 3 are the nearest values outside on
    // either side.
    QTest::newRow("negative") << -1;
    QTest::newRow("row count") << 3;
}

// A row whose element index lies outside the table is a filler's fault: it
// is logged and skipped, not counted, and its slot stays a default record.
void TestElementTable::readElementsSkipsBadIndex()
{
    QFETCH(int, badIndex);
    ElementTablePage page;
    page.FillRow(0, 2, "A");
    // The bad row stands between two good ones, so the test also shows that reading goes on after
    // it: row 2 still fills elements[1].
    page.FillRow(1, badIndex, "B");
    page.FillRow(2, 1, "A");

    std::vector<ZynLoudSpeakerElement> elements(3, ZynLoudSpeakerElement("stale", 9, true, "x", "y"));
    QMap<QString, int> counts;
    const QString line = QStringLiteral("row 1 has the element index %1 outside 0..2").arg(badIndex);
    // The log may already hold the same line, so the test compares with the count before the call
    // and not with 1.
    const int before = countInLog(line);
    page.ReadElementsFromTable(elements, counts);

    QCOMPARE(countInLog(line), before + 1);
    QCOMPARE(counts, (QMap<QString, int> { { "A", 2 } }));
    QCOMPARE(int(elements.size()), 3);
    // No row claims element 0, so its record must be a default one; the "stale" contents would
    // show up here.
    QCOMPARE(elements[0].GetModel(), QString());
    QCOMPARE(elements[0].GetProcessorName(), QString());
    QVERIFY(!elements[0].IsCenterLine());
    QCOMPARE(elements[1].GetModel(), QString("A"));
    QCOMPARE(elements[2].GetModel(), QString("A"));
}

void TestElementTable::processorAndChannelRenames()
{
    PanelProject fixture;
    ZynProject* project = fixture.project();
    // The pointer is kept because the processor is relabelled later, after it has been renamed to
    // P1b.
    ZynDeviceConfigurationSettings* p1 = AddProcessor(project, "P1");
    QVERIFY(p1);
    QVERIFY(AddProcessor(project, "P2"));
    QVERIFY(AddProcessor(project, "P3"));
    ElementTablePage page;
    page.FillRow(0, 0, "A", "P1", "ch1");
    page.FillRow(1, 1, "A", "P1", "ch2");
    page.FillRow(2, 2, "A", "P2", "ch1");
    page.FillRow(3, 3, "A", "P3", "ch4");
    // Both helpers read the table at the moment of the call, so they can be used again after each
    // update.
    auto processor = [&](int row) { return page.Cell(row, Col::Processor).toString(); };
    auto channel = [&](int row) { return page.Cell(row, Col::Output).toString(); };

    // P1 renamed, P3 deleted.
    QVERIFY(project->RenameSignalProcessor("P1b", "P1"));
    // The project is changed before the table is told, since the choices are built from the
    // processors it then has. The map lists renames only, from old name to new: P3 is in neither,
    // so row 3 falls back to the placeholder.
    project->RemoveSignalProcessor("P3");
    page.UpdateProcessorOptions({ { "P1", "P1b" } });
    QCOMPARE(processor(0), QString("P1b"));
    QCOMPARE(channel(0), QString("ch1"));
    QCOMPARE(channel(1), QString("ch2"));
    QCOMPARE(processor(2), QString("P2"));
    QCOMPARE(processor(3), kSelectProcessor);
    QCOMPARE(channel(3), kSelectChannel);
    // The placeholder heads the choices, and the deleted P3 is no longer among them.
    QCOMPARE(page.Cell(0, Col::Processor, ZynSettingsModel::Options).toStringList(),
        (QStringList { kSelectProcessor, "P1b", "P2" }));
    // A row that has lost its processor has no channels to offer, only the placeholder.
    QCOMPARE(
        page.Cell(3, Col::Output, ZynSettingsModel::Options).toStringList(), QStringList { kSelectChannel });
    const QStringList p1Channels = page.Cell(0, Col::Output, ZynSettingsModel::Options).toStringList();
    QCOMPARE(p1Channels.value(0), kSelectChannel);
    QCOMPARE(p1Channels.value(1), QString("ch1"));

    // P1b's ch1 renamed: its row follows; P2's ch1 is still offered and stays.
    RelabelChannel(p1, "ch1", "out1");
    // The outer key is the processor's present name, P1b, and the inner pairs run from old label
    // to new. Renames are kept apart by processor, so the ch1 of P2 in row 2 is untouched.
    page.UpdateOutputChannelOptions({ { "P1b", { { "ch1", "out1" } } } });
    QCOMPARE(channel(0), QString("out1"));
    QCOMPARE(channel(1), QString("ch2"));
    QCOMPARE(channel(2), QString("ch1"));
    QVERIFY(page.Cell(0, Col::Output, ZynSettingsModel::Options).toStringList().contains("out1"));
    QVERIFY(!page.Cell(0, Col::Output, ZynSettingsModel::Options).toStringList().contains("ch1"));

    // A channel gone without a rename falls back to the placeholder.
    RelabelChannel(p1, "ch2", "gone");
    // The rename in this call belongs to P2, while row 1 uses P1b. Its ch2 is no longer offered
    // and no rename applies to it, so it must not turn into "out2".
    page.UpdateOutputChannelOptions({ { "P2", { { "ch2", "out2" } } } });
    QCOMPARE(channel(1), kSelectChannel);

    // Another processor chosen in a row: its channels, and the channel reset.
    page.populateOutputChannels(page.GetElementModel().index(2, Col::Processor), QString("P1b"));
    QCOMPARE(channel(2), kSelectChannel);
    QCOMPARE(page.Cell(2, Col::Output, ZynSettingsModel::Options).toStringList(),
        QStringList { kSelectChannel } + p1->GetOutputChannelNames());
    // The index points at the Model column this time, yet the channel choices of row 2 change all
    // the same: the row is what counts. A processor the project does not know leaves only the
    // placeholder.
    page.populateOutputChannels(page.GetElementModel().index(2, Col::Model), QString("Nobody"));
    QCOMPARE(
        page.Cell(2, Col::Output, ZynSettingsModel::Options).toStringList(), QStringList { kSelectChannel });
}

void TestElementTable::renamesWithoutProjectChangeNothing()
{
    // The project manager outlives the single tests, so a project left open would change the
    // outcome here.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QVERIFY(!ZynProjectManager::GetInstance()->GetActiveProject());
    ElementTablePage page;
    page.FillRow(0, 0, "A", "P1", "ch1");
    page.UpdateProcessorOptions({ { "P1", "P1b" } });
    page.UpdateOutputChannelOptions({ { "P1", { { "ch1", "out1" } } } });
    // Without a project there is nothing to check the names against, so even the listed renames
    // are not applied and no choices are written.
    QCOMPARE(page.Cell(0, Col::Processor).toString(), QString("P1"));
    QCOMPARE(page.Cell(0, Col::Output).toString(), QString("ch1"));
    QVERIFY(page.Cell(0, Col::Processor, ZynSettingsModel::Options).toList().isEmpty());

    // Choosing a processor still resets the channel, with only the placeholder on offer.
    page.populateOutputChannels(page.GetElementModel().index(0, Col::Processor), QString("P1"));
    QCOMPARE(page.Cell(0, Col::Output).toString(), kSelectChannel);
    QCOMPARE(
        page.Cell(0, Col::Output, ZynSettingsModel::Options).toStringList(), QStringList { kSelectChannel });
}

void TestElementTable::linkForceIcons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("icons"); // per row; empty: hidden
    const QString compression = ZynLSArraySettings::kCompressionIcon;
    const QString tension = ZynLSArraySettings::kTensionIcon;
    const QString neutral = ZynLSArraySettings::kNeutralIcon;
    // The expected icons follow the forces 10, 71, 71.5, -124, -124.5 and 500 passed below. Both
    // limits still count as neutral: 71 and -124 are neutral, 71.5 is tension and -124.5
    // compression. The first row is hidden whatever its force, and the last because its model is
    // not of the family.
    QTest::newRow("public") << 2 << QStringList { "", neutral, tension, neutral, compression, "" };
    QTest::newRow("development") << 0 << QStringList { "", neutral, tension, neutral, compression, "" };
    QTest::newRow("mode 3 hides all") << 3 << QStringList { "", "", "", "", "", "" };
}

// Rows 0 to 4 of the force-reporting family, row 5 of another model.
void TestElementTable::linkForceIcons()
{
    QFETCH(int, mode);
    QFETCH(QStringList, icons);
    ElementTablePage page;
    for (int row = 0; row < 5; ++row)
        page.FillRow(row, row, kRundel);
    page.FillRow(5, 5, "Other");
    page.ApplyLinkForceIcons({ 10, 71, 71.5, -124, -124.5, 500 }, mode);

    // Hidden rows have an empty icon name, which is not in this table, so value() gives an empty
    // string and the test expects no tooltip for them.
    const QHash<QString, QString> tips {
        { ZynLSArraySettings::kCompressionIcon,
            "Compression : This element front rigging links are under compression forces, resulting splay "
            "angle may be smaller than predicted." },
        { ZynLSArraySettings::kTensionIcon,
            "Tension : This element front rigging links are under tension forces." },
        { ZynLSArraySettings::kNeutralIcon,
            "Neutral : This element front links rigging have low forces applied." },
    };
    for (int row = 0; row < icons.size(); ++row) {
        // The display role gives what the user sees and is empty for a hidden cell; the edit role
        // used after the loop gives the stored value.
        const QString shown = page.Cell(row, Col::Forces, Qt::DisplayRole).toString();
        QCOMPARE(shown, icons[row]);
        QCOMPARE(page.Cell(row, Col::Forces, Qt::ToolTipRole).toString(), tips.value(icons[row]));
        QCOMPARE(page.GetElementModel().TestFlag(
                     page.GetElementModel().index(row, Col::Forces), ZynSettingsModel::Flag::Hidden),
            icons[row].isEmpty());
    }
    // Hidden cells still hold their class: row 0 at 10 N is neutral.
    QCOMPARE(page.Cell(0, Col::Forces).toString(), ZynLSArraySettings::kNeutralIcon);
}

void TestElementTable::linkForcesFromRiggingResults()
{
    // Builds n equal elements, each with its centre of gravity midway between front and rear
    // links. Every list gets one entry per element, so all of them have the same length.
    auto results = [](int n) {
        ZynRiggingResults r;
        for (int i = 0; i < n; ++i) {
            r.elementWeights << 40.0;
            r.elementCogs << QVector2D(-0.3f, -0.2f);
            r.topFrontConnections << QVector2D(0.0f, 0.0f);
            r.topRearConnections << QVector2D(-0.6f, 0.0f);
            r.bottomFrontConnections << QVector2D(0.0f, -0.4f);
            r.bottomRearConnections << QVector2D(-0.6f, -0.4f);
            r.elementFlags << false;
        }
        return r;
    };
    ElementTablePage page;
    page.FillRow(0, 0, kRundel);
    // A single element hangs from no other, so nothing is stored: the cell is empty even under the
    // edit role, unlike a cell that is merely hidden.
    page.UpdateLinkForceIcons(results(1));
    QVERIFY(!page.Cell(0, Col::Forces).isValid());
    QCOMPARE(page.Cell(0, Col::Forces, Qt::ToolTipRole).toString(), QString());

    // Without a project the public mode applies: the family's second row shows its class.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    page.FillRow(1, 1, kRundel);
    const ZynRiggingResults two = results(2);
    const QList<double> forces = ComputeFrontLinkForces(two);
    QCOMPARE(forces.size(), 2);
    page.UpdateLinkForceIcons(two);
    // The expected class comes from the same force and classification functions, so this test
    // covers the way from results to icon and not the force values. Class 0 is tension, 1 is
    // compression and anything else neutral; the limits are those of the icon test above.
    const int kind = ClassifyLinkForce(forces[1], -124.0, 71.0);
    const QString expected = kind == 0 ? ZynLSArraySettings::kTensionIcon
        : kind == 1                    ? ZynLSArraySettings::kCompressionIcon
                                       : ZynLSArraySettings::kNeutralIcon;
    QCOMPARE(page.Cell(1, Col::Forces, Qt::DisplayRole).toString(), expected);
    // The first row stays without an indicator although its model belongs to the family.
    QVERIFY(!page.Cell(0, Col::Forces, Qt::DisplayRole).isValid());

    // The project's application mode is read: outside 0 to 2 nothing shows.
    PanelProject fixture;
    // The row checked here showed an icon a moment ago, so the update must also take an indicator
    // away and not just leave it out.
    fixture.project()->GetSettings()->applicationMode = 7;
    page.UpdateLinkForceIcons(two);
    QVERIFY(!page.Cell(1, Col::Forces, Qt::DisplayRole).isValid());
}

void TestElementTable::forcesColumnVisibility_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");
    // One row of the family is enough to show the column, whatever the other rows hold.
    QTest::newRow("mixed case") << QStringList { "Other", "rUnDeL 2" } << 2 << true;
    QTest::newRow("development") << QStringList { kRundel } << 0 << true;
    QTest::newRow("none of the family") << QStringList { "Other", "KTR" } << 2 << false;
    QTest::newRow("empty table") << QStringList {} << 2 << false;
    QTest::newRow("mode 5") << QStringList { kRundel } << 5 << false;
    QTest::newRow("negative mode") << QStringList { kRundel } << -1 << false;
}

void TestElementTable::forcesColumnVisibility()
{
    QFETCH(QStringList, models);
    QFETCH(int, mode);
    QFETCH(bool, shown);
    ElementTablePage page;
    for (int row = 0; row < models.size(); ++row)
        page.FillRow(row, row, models[row]);
    // The column starts in the opposite of the expected state, so a call that did nothing would
    // fail the check.
    page.GetElementTable()->setColumnHidden(Col::Forces, shown);
    page.UpdateForcesColumnVisibility(mode);
    QCOMPARE(page.GetElementTable()->isColumnHidden(Col::Forces), !shown);
}

void TestElementTable::lockedRowShowsOnlyItsModel()
{
    ElementTablePage page;
    page.FillRow(0, 0, "Frame", "P1", "ch1", -3.0, true);
    page.FillRow(1, 1, "A", "P1", "ch2");
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTableView* table = page.GetElementTable();
    const ZynLoudSpeakerModel& model = page.GetElementModel();
    // The Model column is left out because its editor stays open in a locked row.
    const QList<int> lockable { Col::Id, Col::Splay, Col::CenterLine, Col::Processor, Col::Output };

    page.SetElementRowLocked(0, true);
    page.SetElementRowLocked(1, false);
    QVERIFY(table->isPersistentEditorOpen(model.index(0, Col::Model)));
    QVERIFY(table->isPersistentEditorOpen(model.index(1, Col::Model)));
    for (int column : lockable) {
        // The lock empties only what is displayed; the edit role still holds the values, as the
        // check for "P1" below shows.
        QVERIFY2(!page.Cell(0, column, Qt::DisplayRole).isValid(), qPrintable(QString::number(column)));
        QVERIFY(page.Cell(1, column, Qt::DisplayRole).isValid());
        // The Id column is compared by its displayed value only, not by an editor.
        if (column == Col::Id)
            continue;
        QVERIFY(!table->isPersistentEditorOpen(model.index(0, column)));
        QVERIFY(table->isPersistentEditorOpen(model.index(1, column)));
    }
    // The values survive the lock and come back with the unlock.
    QCOMPARE(page.Cell(0, Col::Processor).toString(), QString("P1"));
    page.SetElementRowLocked(0, false);
    QCOMPARE(page.Cell(0, Col::Output, Qt::DisplayRole).toString(), QString("ch1"));
    QVERIFY(table->isPersistentEditorOpen(model.index(0, Col::Splay)));
    // Row 1 had open editors until now, so this shows that locking closes them, apart from the one
    // for the model.
    page.SetElementRowLocked(1, true);
    QVERIFY(!table->isPersistentEditorOpen(model.index(1, Col::Processor)));
    QVERIFY(table->isPersistentEditorOpen(model.index(1, Col::Model)));
    page.SetElementRowLocked(7, true); // outside the table: nothing
}

// QTEST_MAIN supplies main with the application object that widgets need. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestElementTable)
#include "tst_elementtable.moc"
