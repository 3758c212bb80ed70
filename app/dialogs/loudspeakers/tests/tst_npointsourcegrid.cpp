// The element grid of the N-point-source settings panel offscreen: both
// layouts built from placed systems, adding and removing items, the switch
// to and from the top bracket, cluster plates, the bracket's splay limits,
// the rigging status and the writer that keeps the placed system in step.
#include "NPointSourceSettingsFixture.h"

#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "model/project/ZynProjectSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QtTest>

namespace {

using Panel = ZynNPointSourceLSObjectSettings;
using namespace ZynNPointSourceGrid;

// Model texts exactly as the choosers list them and as the elements store them. The tests compare
// them with both currentText and GetModel, so one spelling has to serve both.
const QString K7 = QStringLiteral("PYRRA-K7 (110 x 50)");
const QString K7Tall = QStringLiteral("PYRRA-K7 (50 x 110)");
const QString K9 = QStringLiteral("PYRRA-K9 (70 x 50)");
// The two junction plates. GROL50-K7 offers splays from 10° to 50° and GROL70-K7 from 40° to 70°,
// so only a splay between 40° and 50° can outlive a change of plate.
const QString G50 = QStringLiteral("GROL50-K7");
const QString G70 = QStringLiteral("GROL70-K7");

struct GridFixture
{
    // Shown before anything is loaded, because the tests measure chooser and column widths and
    // click real buttons, which needs a panel that has been laid out.
    GridFixture() { panel.show(); }

    // findChild gives null when the name or the widget type does not match the form. label() reads
    // the result at once, so it may only be given names of existing labels.
    template <class T> T* widget(const char* name) const { return panel.findChild<T*>(name); }
    QTableWidget* table() const { return widget<QTableWidget>("systemElements_tableWidget"); }
    // Looks the chooser up in the table on every call, so a test that switches the layout gets the
    // widget now standing at that cell and not one from the earlier grid.
    QComboBox* cell(int row, int column, const char* role) const
    {
        return RoleCombo(table(), row, column, role);
    }
    QPushButton* button(const char* name) const { return widget<QPushButton>(name); }
    QString label(const char* name) const { return widget<QLabel>(name)->text(); }
    // Places the items in the project, then lets the panel find the system by name. An item is
    // model, splay, processor and channel. Without a bracket, loudspeakers and plates alternate.
    // With one, item 0 is the bracket and the splay of item 1 is the bracket angle. Returns null,
    // with the panel untouched, when the placement fails, so callers verify the result first.
    ZynNPointSourceLoudSpeakerArray* Load(const QString& name, const QList<NPointSourceItem>& items)
    {
        ZynNPointSourceLoudSpeakerArray* array = project.PlaceItems(name, items);
        if (array)
            panel.updateObjectSettings(name);
        return array;
    }

    // Declared before the panel, so it is built first and destroyed last: the panel never outlives
    // the project it shows.
    NPointSourceProject project;
    Panel panel;
};

// A missing chooser gives an empty list, so the comparison fails with a message instead of the
// test crashing.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The last entry is the upper end of an angle list, which is where the bracket limits show. Null
// gives an empty text.
QString Last(const QComboBox* combo)
{
    return combo ? combo->itemText(combo->count() - 1) : QString();
}

// "model splay centre-line processor channel" of every element.
QStringList Describe(const ZynNPointSourceLoudSpeakerArray* array)
{
    // Builds a snapshot by value, which can be compared after the panel has rewritten the
    // elements. A line reads like "PYRRA-K9 (70 x 50) 0 false P1 B". The splay is the stored
    // signed number, not the text of the grid.
    QStringList lines;
    for (const ZynLoudSpeakerElement& e : array->GetElements())
        lines << QString("%1 %2 %3 %4 %5")
                     .arg(e.GetModel())
                     .arg(e.GetSplayAngle())
                     .arg(e.IsCenterLine() ? "true" : "false")
                     .arg(e.GetProcessorName(), e.GetOutputChannelName());
    return lines;
}

} // namespace

// Each test builds its own fixture, so none relies on what another left in a panel or project. Qt
// Test runs initTestCase first and each _data slot before the slot it feeds.
class TestNPointSourceGrid : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void columnLayoutRoundTrip();
    void bracketArrayOpensInRows_data();
    void bracketArrayOpensInRows();
    void addingAndRemovingColumns();
    void switchingToTheBracketAndBack();
    void aRowJunctionOffersTheAnglesOfItsPlate();
    void clusterPlates_data();
    void clusterPlates();
    void bracketLimits_data();
    void bracketLimits();
    void bracketRulesForTheThirdLoudspeaker();
    void riggingStatus();
    void unknownNameLeavesThePreviousSystemAlone();
};

void TestNPointSourceGrid::initTestCase()
{
    // QSignalSpy can only record the ModelChanged argument if its pointer type is known to the
    // meta-type system.
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    // A failure here makes Qt Test skip the test functions, which all need these services.
    QVERIFY(PrepareNPointSourceServices());
}

// In the column layout item i stands in column 2 + i: loudspeakers in columns 2 and 4, their
// junction in column 3. A loudspeaker has its top rigging in row 0, then model, processor and
// channel in rows 1 to 3. A junction has its plate in rows 0 and 4 with the splay between them.
// Hence five rows, and 2 + 3 = 5 columns for three items.
void TestNPointSourceGrid::columnLayoutRoundTrip()
{
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array
        = f.Load("N1", { { K9, 0, "P1", "A" }, { G50, 30, "P1", "A" }, { K7Tall, 0, "P1", "B" } });
    QVERIFY(array);
    QTableWidget* table = f.table();
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->rowCount(), 5);
    for (int column = 2; column < 5; ++column)
        QVERIFY(!table->isColumnHidden(column));
    QCOMPARE(f.cell(0, 2, kTopRigging)->currentText(), QString("None"));
    // Only the first loudspeaker can take the bracket; the later one has "None" as its single
    // choice.
    QCOMPARE(Items(f.cell(0, 2, kTopRigging)), QStringList({ "None", "FENK-K7" }));
    QCOMPARE(Items(f.cell(0, 4, kTopRigging)), QStringList { "None" });
    QCOMPARE(f.cell(1, 2, kModelName)->currentText(), K9);
    QCOMPARE(f.cell(1, 4, kModelName)->currentText(), K7Tall);
    QCOMPARE(f.cell(0, 3, kTopCluster)->currentText(), G50);
    QCOMPARE(f.cell(4, 3, kBottomCluster)->currentText(), G50);
    QComboBox* splay = f.cell(1, 3, kSplayAngle);
    QCOMPARE(splay->currentText(), QString("30°"));
    QCOMPARE(Items(splay).first(), QString("10°"));
    // The splay cell covers rows 1 to 3, the rows in which the neighbouring loudspeakers have
    // model, processor and channel.
    QCOMPARE(table->rowSpan(1, 3), 3);
    QCOMPARE(f.cell(2, 2, kProcessorName)->currentText(), QString("P1"));
    QCOMPARE(f.cell(3, 4, kChannelName)->currentText(), QString("B"));
    // A chooser is 124 x 28 or wider, as its longest entry needs, and its column holds it.
    QComboBox* model = f.cell(1, 2, kModelName);
    QCOMPARE(model->height(), 28);
    QVERIFY(model->width() >= 124);
    int longest = 0;
    // Measures with the chooser's own font, so the check holds for whatever font the platform
    // supplies.
    for (const QString& item : Items(model))
        longest = qMax(longest, model->fontMetrics().horizontalAdvance(item));
    QStyleOptionComboBox option;
    option.initFrom(model);
    // The style tells how much of the chooser is left for text once frame and arrow are taken off.
    // The widget's full width would let a cut-off entry pass.
    const QRect field
        = model->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, model);
    QVERIFY2(field.width() - 2 >= longest, qPrintable(QString::number(longest)));
    QVERIFY(table->columnWidth(2) >= model->width());
    // The reference list numbers loudspeakers, not items: three items hold two loudspeakers and
    // give "1" and "2".
    QCOMPARE(Items(f.widget<QComboBox>("referenceLS")), QStringList({ "1", "2" }));
    QCOMPARE(f.label("splayAngle"), QString("30"));
    QVERIFY(f.button("addColumnButton")->isEnabled());
    QVERIFY(f.button("removeColumnButton")->isEnabled());
    QVERIFY(!f.button("addRowButton")->isEnabled());

    // An unchanged choice writes the same elements back, once.
    const QStringList before = Describe(array);
    // Created after the load, so the counts below cover the one choice and not the signals of
    // loading.
    QSignalSpy models(&f.panel, &Panel::ModelChanged);
    QSignalSpy currents(&f.panel, &Panel::electricalConsumptionValueChanged);
    Pick(f.cell(1, 2, kModelName), K9);
    QCOMPARE(models.count(), 1);
    // The signal carries the base class pointer, and QCOMPARE needs both sides to have the same
    // type.
    QCOMPARE(models.first().first().value<ZynSystemLoudSpeakerArray*>(),
        static_cast<ZynSystemLoudSpeakerArray*>(array));
    QCOMPARE(currents.count(), 1);
    QCOMPARE(Describe(array), before);
    QCOMPARE(array->GetKindData()->GetTopSplayAngle(), 30.0);
    // Plates count as models here, next to the loudspeakers.
    const QMap<QString, int> counts { { K9, 1 }, { G50, 1 }, { K7Tall, 1 } };
    QCOMPARE(array->GetModelCounts(), counts);

    // A new model is written at once, with its own splay list entry per item.
    Pick(f.cell(1, 4, kModelName), K7);
    QCOMPARE(array->GetElements().at(2).GetModel(), K7);
    // There is a list for every item, loudspeakers included, so the index into it is the element
    // index. Entry 1 is the plate, and its 30° is held as -30: junction splays are stored with the
    // opposite sign to the one shown.
    QCOMPARE(array->GetSystemObject()->AllowedSplays().size(), 3);
    QCOMPARE(array->GetSystemObject()->AllowedSplays().at(1), QList<double> { -30.0 });
}

void TestNPointSourceGrid::bracketArrayOpensInRows_data()
{
    // The last bracket angle depends on the number of loudspeakers: two may hang at up to 25°,
    // three only at up to 20°.
    QTest::addColumn<int>("speakers");
    QTest::addColumn<QString>("lastBracketOption");
    QTest::newRow("three loudspeakers") << 3 << "20°";
    QTest::newRow("two loudspeakers") << 2 << "25°";
}

void TestNPointSourceGrid::bracketArrayOpensInRows()
{
    QFETCH(int, speakers);
    QFETCH(QString, lastBracketOption);
    // Starts with the bracket and loudspeaker 1 at 10°, then adds a plate and a loudspeaker for
    // each further one. Three loudspeakers make six items, two make four.
    QList<NPointSourceItem> items { { "FENK-K7", 0, "P1", "A" }, { K7, 10, "P1", "A" } };
    for (int i = 1; i < speakers; ++i)
        items << NPointSourceItem { G50, 20, "P1", i == 1 ? "A" : "B" }
              << NPointSourceItem { K9, 0, "P1", "B" };
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.Load("N1", items);
    QVERIFY(array);
    QCOMPARE(f.panel.GetLoudspeakerCount(), speakers);
    // The bracket takes rows 0 and 1, and each item below it takes three. Three loudspeakers with
    // two junctions give 2 + 3 * 5 = 17 rows, two loudspeakers give 2 + 3 * 3 = 11. Junctions
    // therefore start at rows 5 and 11, loudspeakers at rows 2, 8 and 14.
    QCOMPARE(f.table()->rowCount(), 2 + 3 * (2 * speakers - 1));
    QCOMPARE(f.cell(0, 2, kTopRigging)->currentText(), QString("FENK-K7"));
    QVERIFY(!f.widget<QComboBox>("referenceLS")->isEnabled());
    QVERIFY(!f.button("addColumnButton")->isEnabled());
    // Three loudspeakers are the most the grid holds, so only the smaller system can still grow.
    QCOMPARE(f.button("addRowButton")->isEnabled(), speakers < 3);
    QVERIFY(f.button("removeRowButton")->isEnabled());
    QComboBox* bracket = f.cell(1, 2, kSplayAngle);
    QCOMPARE(bracket->currentText(), QString("10°"));
    QCOMPARE(Items(bracket).first(), QString("-5°"));
    QCOMPARE(Last(bracket), lastBracketOption);
    QCOMPARE(f.cell(2, 2, kModelName)->currentText(), K7);
    QCOMPARE(f.cell(5, 2, kTopCluster)->currentText(), G50);
    QCOMPARE(f.cell(6, 2, kSplayAngle)->currentText(), QString("20°"));
    QCOMPARE(f.cell(8, 2, kModelName)->currentText(), K9);
    QCOMPARE(f.cell(10, 2, kChannelName)->currentText(), QString("B"));
    // The total is the bracket angle plus every junction: 10 + 20 = 30 for two loudspeakers, 10 +
    // 20 + 20 = 50 for three.
    QCOMPARE(f.label("splayAngle"), QString::number(10 + 20 * (speakers - 1)));

    // Written back: the bracket first, loudspeaker 1 storing minus its splay.
    const QStringList before = Describe(array);
    Pick(f.cell(2, 2, kModelName), K7);
    QCOMPARE(Describe(array), before);
    QCOMPARE(array->GetElements().at(1).GetSplayAngle(), -10.0);
    // Unlike the plates, the bracket is left out of the model counts.
    QVERIFY(!array->GetModelCounts().contains("FENK-K7"));
}

// One click adds or removes one item, so loudspeakers and junctions take turns, and an array may
// end in a junction for a while. The placed system starts with two loudspeakers and one junction,
// three elements in all.
void TestNPointSourceGrid::addingAndRemovingColumns()
{
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    QSignalSpy changed(&f.panel, qOverload<bool>(&Panel::nPointSourceSpeakerSettingsChanged));
    // The plate has to be settled before the angle: 60° is on the list of GROL70-K7 but not on
    // that of GROL50-K7.
    Pick(f.cell(0, 3, kTopCluster), G70);
    Pick(f.cell(1, 3, kSplayAngle), "60°");

    // A new junction copies the junction two columns to the left.
    QTest::mouseClick(f.button("addColumnButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetJunctionCount(), 2);
    QCOMPARE(f.cell(0, 5, kTopCluster)->currentText(), G70);
    QCOMPARE(f.cell(4, 5, kBottomCluster)->currentText(), G70);
    QCOMPARE(f.cell(1, 5, kSplayAngle)->currentText(), QString("60°"));
    QCOMPARE(Items(f.cell(1, 5, kSplayAngle)).first(), QString("40°"));
    QCOMPARE(array->GetElements().size(), size_t(4));
    // The new junction is the last element and stores its 60° as -60.
    QCOMPARE(array->GetElements().back().GetSplayAngle(), -60.0);
    QVERIFY(changed.count() >= 1);
    // Two junctions side by side: the bracket rules stay out of the column
    // layout, whose row buttons stay off.
    Pick(f.cell(1, 5, kSplayAngle), "55°");
    QVERIFY(!f.button("addRowButton")->isEnabled());

    // The array ends in a junction now, so this click adds the third loudspeaker, the fifth
    // element.
    QTest::mouseClick(f.button("addColumnButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetLoudspeakerCount(), 3);
    QCOMPARE(f.cell(1, 6, kModelName)->currentText(), K7);
    QVERIFY(!f.button("addColumnButton")->isEnabled());
    // The slot is called directly, past the disabled button, to show that it keeps the limit of
    // three loudspeakers by itself.
    f.panel.on_addColumnButton_clicked();
    QCOMPARE(f.panel.GetLoudspeakerCount(), 3);
    QCOMPARE(f.table()->columnCount(), 7);
    QCOMPARE(array->GetElements().size(), size_t(5));

    // Removing the referenced last loudspeaker moves the reference to the new last.
    auto* reference = f.widget<QComboBox>("referenceLS");
    QCOMPARE(Items(reference), QStringList({ "1", "2", "3" }));
    Pick(reference, "3");
    // The chooser counts from one and the stored reference from zero, so "3" is stored as "2".
    QCOMPARE(array->GetKindData()->GetReferenceLoudSpeaker(), QString("2"));
    QTest::mouseClick(f.button("removeColumnButton"), Qt::LeftButton);
    // Taking away loudspeaker 3 moves the choice to "2", stored as "1". Chooser, kind data and
    // anchor index have to move together. Four elements stay, the last one a junction.
    QCOMPARE(reference->currentText(), QString("2"));
    QCOMPARE(array->GetKindData()->GetReferenceLoudSpeaker(), QString("1"));
    QCOMPARE(array->GetAnchor()->GetReferenceIndex(), 1);
    QCOMPARE(array->GetElements().size(), size_t(4));

    // Three clicks take off junction, loudspeaker and junction, from four elements down to one.
    // The last loudspeaker cannot be removed, neither by the button nor by calling the slot.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(f.button("removeColumnButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetLoudspeakerCount(), 1);
    QCOMPARE(f.panel.GetJunctionCount(), 0);
    QVERIFY(!f.button("removeColumnButton")->isEnabled());
    f.panel.on_removeColumnButton_clicked();
    QCOMPARE(f.panel.GetLoudspeakerCount(), 1);
    // A loudspeaker without a choice stores the placeholder texts of the choosers as its processor
    // and channel names.
    QCOMPARE(Describe(array), QStringList { K7 + " 0 false Select Processor Select Channel" });
    QCOMPARE(Items(reference), QStringList { "1" });
}

// Choosing the bracket drops every item but the first loudspeaker and turns the grid into rows;
// choosing "None" turns it back with that loudspeaker kept.
void TestNPointSourceGrid::switchingToTheBracketAndBack()
{
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.Load("N1",
        { { K7, 0, "P1", "A" }, { G50, 10, "P1", "A" }, { K7, 0, "P1", "A" }, { G50, 10, "P1", "A" },
            { K7, 0, "P1", "A" } });
    QVERIFY(array);
    // Edited after the load, so the checks after the switch can tell values taken over from the
    // grid (PYRRA-K9, channel B) from the loaded ones (PYRRA-K7, channel A).
    Pick(f.cell(1, 2, kModelName), K9);
    Pick(f.cell(3, 2, kChannelName), "B");
    QSignalSpy models(&f.panel, &Panel::ModelChanged);

    Pick(f.cell(0, 2, kTopRigging), "FENK-K7");
    QCOMPARE(f.panel.GetLoudspeakerCount(), 1);
    QCOMPARE(f.panel.GetJunctionCount(), 0);
    // The bracket's own splay takes row 1, so model, processor and channel move down by one, to
    // rows 2, 3 and 4.
    QCOMPARE(f.cell(2, 2, kModelName)->currentText(), K9);
    QCOMPARE(f.cell(3, 2, kProcessorName)->currentText(), QString("P1"));
    QCOMPARE(f.cell(4, 2, kChannelName)->currentText(), QString("B"));
    QVERIFY(!f.widget<QComboBox>("referenceLS")->isEnabled());
    QVERIFY(!f.button("addColumnButton")->isEnabled());
    QVERIFY(!f.button("removeColumnButton")->isEnabled());
    QVERIFY(f.button("addRowButton")->isEnabled());
    // The whole grid is rebuilt, yet the change is announced once.
    QCOMPARE(models.count(), 1);
    // The bracket becomes element 0 and takes the processor and channel of the loudspeaker below
    // it.
    QCOMPARE(Describe(array), QStringList({ "FENK-K7 0 false P1 B", K9 + " 0 false P1 B" }));

    // Rows up to three loudspeakers; more are ignored.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f.button("addRowButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetLoudspeakerCount(), 3);
    QVERIFY(!f.button("addRowButton")->isEnabled());
    f.panel.on_addRowButton_clicked();
    QCOMPARE(f.panel.GetLoudspeakerCount(), 3);
    QCOMPARE(array->GetElements().size(), size_t(6));
    QCOMPARE(f.cell(14, 2, kModelName)->currentText(), K9);
    QCOMPARE(f.cell(16, 2, kChannelName)->currentText(), QString("B"));
    // The column buttons do nothing under the bracket.
    f.panel.on_addColumnButton_clicked();
    QCOMPARE(f.table()->columnCount(), 3);

    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(f.button("removeRowButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetLoudspeakerCount(), 1);
    QVERIFY(!f.button("removeRowButton")->isEnabled());
    f.panel.on_removeRowButton_clicked();
    QCOMPARE(f.table()->rowCount(), 5);
    QCOMPARE(array->GetElements().size(), size_t(2));

    // "None" removes the bracket element, and the loudspeaker's cells move back up to rows 1 to 3.
    Pick(f.cell(0, 2, kTopRigging), "None");
    QVERIFY(!IsVertical(f.table()));
    QCOMPARE(f.cell(1, 2, kModelName)->currentText(), K9);
    QCOMPARE(f.cell(3, 2, kChannelName)->currentText(), QString("B"));
    QVERIFY(f.widget<QComboBox>("referenceLS")->isEnabled());
    QVERIFY(f.button("addColumnButton")->isEnabled());
    QVERIFY(!f.button("addRowButton")->isEnabled());
    QCOMPARE(Describe(array), QStringList { K9 + " 0 false P1 B" });
    // The row buttons do nothing in the column layout.
    f.panel.on_addRowButton_clicked();
    QCOMPARE(f.table()->rowCount(), 5);
}

void TestNPointSourceGrid::aRowJunctionOffersTheAnglesOfItsPlate()
{
    // With the bracket at 25 degrees no limit refills the new junction: its
    // options must already be those of the plate it copied.
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.Load("N1", { { "FENK-K7" }, { K7, 25 }, { G70, 60 }, { K7 } });
    QVERIFY(array);
    QCOMPARE(f.cell(1, 2, kSplayAngle)->currentText(), QString("25°"));
    QTest::mouseClick(f.button("addRowButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetJunctionCount(), 2);
    // The new junction is the fourth item below the bracket, so it starts at row 2 + 3 * 3 = 11
    // and has its splay in row 12.
    QCOMPARE(f.cell(11, 2, kTopCluster)->currentText(), G70);
    QCOMPARE(f.cell(13, 2, kBottomCluster)->currentText(), G70);
    QComboBox* splay = f.cell(12, 2, kSplayAngle);
    QCOMPARE(Items(splay).first(), QString("40°"));
    QCOMPARE(splay->currentText(), QString("60°"));
    QCOMPARE(array->GetElements().back().GetSplayAngleText(), QString("60°"));
    QVERIFY(!f.button("addRowButton")->isEnabled());
}

void TestNPointSourceGrid::clusterPlates_data()
{
    // "rows" picks the layout, "plate" and "splay" the loaded junction, "bottom" the plate cell in
    // which "chosen" is picked. "expected" is the splay afterwards, and "range" the first and last
    // angle then offered.
    QTest::addColumn<bool>("rows");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<double>("splay");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("range");
    const QStringList range50 { "10°", "50°" };
    const QStringList range70 { "40°", "70°" };
    // A splay that the new plate offers stays. One below its range rises to the first angle, one
    // above falls to the last: 50° stays on GROL70-K7, 10° becomes 40°, and 70° becomes 50° on
    // GROL50-K7.
    QTest::newRow("GROL70 keeps 50") << false << G50 << 50.0 << false << G70 << "50°" << range70;
    QTest::newRow("GROL70 lifts 10 to its first") << false << G50 << 10.0 << true << G70 << "40°" << range70;
    QTest::newRow("GROL50 cuts 70 to its largest")
        << false << G70 << 70.0 << false << G50 << "50°" << range50;
    QTest::newRow("rows: GROL70 on the bottom plate")
        << true << G50 << 30.0 << true << G70 << "40°" << range70;
}

void TestNPointSourceGrid::clusterPlates()
{
    QFETCH(bool, rows);
    QFETCH(QString, plate);
    QFETCH(double, splay);
    QFETCH(bool, bottom);
    QFETCH(QString, chosen);
    QFETCH(QString, expected);
    QFETCH(QStringList, range);
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = rows
        ? f.Load("N1", { { "FENK-K7" }, { K7, 0 }, { plate, splay }, { K7 } })
        : f.Load("N1", { { K7 }, { plate, splay }, { K7 } });
    QVERIFY(array);
    // The junction's top plate, splay and bottom plate cells, and its element.
    const int column = rows ? 2 : 3;
    // The same junction lies in column 3 of the column layout but in rows 5 to 7 under the
    // bracket. The bracket also moves its element index from 1 to 2.
    const int topRow = rows ? 5 : 0;
    const int splayRow = rows ? 6 : 1;
    const int bottomRow = rows ? 7 : 4;
    const size_t element = rows ? 2 : 1;
    QComboBox* splayChooser = f.cell(splayRow, column, kSplayAngle);
    QCOMPARE(splayChooser->currentText(), AngleText(splay));

    Pick(bottom ? f.cell(bottomRow, column, kBottomCluster) : f.cell(topRow, column, kTopCluster), chosen);
    // Top and bottom plate of a junction are one part, so a choice in either cell has to reach the
    // other, tool tip included.
    QComboBox* partner
        = bottom ? f.cell(topRow, column, kTopCluster) : f.cell(bottomRow, column, kBottomCluster);
    QCOMPARE(partner->currentText(), chosen);
    QCOMPARE(partner->toolTip(), chosen);
    // The splay chooser found before the choice is read again here: it is refilled in place, not
    // replaced.
    QCOMPARE(splayChooser->currentText(), expected);
    QCOMPARE(QStringList({ splayChooser->itemText(0), Last(splayChooser) }), range);
    QCOMPARE(array->GetElements().at(element).GetModel(), chosen);
    QCOMPARE(array->GetElements().at(element).GetSplayAngleText(), expected);
}

void TestNPointSourceGrid::bracketLimits_data()
{
    // "a" is the bracket angle, "b" and "c" the splays of the two junctions on "plate1" and
    // "plate2".
    QTest::addColumn<double>("a");
    QTest::addColumn<QString>("plate1");
    QTest::addColumn<double>("b");
    QTest::addColumn<QString>("plate2");
    QTest::addColumn<double>("c");
    // Expected: first junction top and bottom plate, splay, last option; second likewise.
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    // With the bracket at 5° the first list ends at 65°, so the loaded 70° is cut to that. The
    // second list ends at 35°, and its 20° stays.
    QTest::newRow("5, 70") << 5.0 << G70 << 70.0 << G50 << 20.0 << QStringList { G70, G70, "65°", "65°" }
                           << QStringList { G50, G50, "20°", "35°" };
    // At 10° the first junction may keep 60°, but the second list ends at 35°, so the loaded 50°
    // falls to 35°. The next row loads 20° instead, which is offered and stays.
    QTest::newRow("10, 60") << 10.0 << G70 << 60.0 << G50 << 50.0 << QStringList { G70, G70, "60°", "70°" }
                            << QStringList { G50, G50, "35°", "35°" };
    QTest::newRow("10, 60 keeps an offered angle")
        << 10.0 << G70 << 60.0 << G50 << 20.0 << QStringList { G70, G70, "60°", "70°" }
        << QStringList { G50, G50, "20°", "35°" };
    // With the bracket at 0° neither list is shortened: they run to 50° and 70°, the full ranges
    // of their plates.
    QTest::newRow("0, second on GROL70 keeps 65")
        << 0.0 << G50 << 30.0 << G70 << 65.0 << QStringList { G50, G50, "30°", "50°" }
        << QStringList { G70, G70, "65°", "70°" };
    QTest::newRow("20, 40 on GROL70")
        << 20.0 << G70 << 40.0 << G70 << 60.0 << QStringList { G50, G70, "30°", "30°" }
        << QStringList { G50, G50, "30°", "45°" };
}

void TestNPointSourceGrid::bracketLimits()
{
    QFETCH(double, a);
    QFETCH(QString, plate1);
    QFETCH(double, b);
    QFETCH(QString, plate2);
    QFETCH(double, c);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array
        = f.Load("N1", { { "FENK-K7" }, { K7, a }, { plate1, b }, { K7 }, { plate2, c }, { K7 } });
    QVERIFY(array);
    // The loaded bracket angle is chosen once more, so that its limits are applied while both
    // junctions are already in the grid.
    Pick(f.cell(1, 2, kSplayAngle), AngleText(a));

    // Reads one junction from its three rows: top plate, bottom plate, splay, and the last splay
    // still offered. The junctions start at rows 5 and 11.
    const auto junction = [&f](int top) {
        QComboBox* splay = f.cell(top + 1, 2, kSplayAngle);
        return QStringList { f.cell(top, 2, kTopCluster)->currentText(),
            f.cell(top + 2, 2, kBottomCluster)->currentText(), splay->currentText(), Last(splay) };
    };
    QCOMPARE(junction(5), first);
    QCOMPARE(junction(11), second);
    QVERIFY(!f.button("addRowButton")->isEnabled());
    // The array follows the limited grid.
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();
    QCOMPARE(elements.at(2).GetModel(), first[0]);
    QCOMPARE(elements.at(2).GetSplayAngleText(), first[2]);
    QCOMPARE(elements.at(4).GetModel(), second[0]);
    QCOMPARE(elements.at(4).GetSplayAngleText(), second[2]);
    // The stored total has to use the limited splays, not the loaded ones: for the first row 5 +
    // 65 + 20 = 90.
    QCOMPARE(array->GetKindData()->GetTopSplayAngle(), a + AngleOfText(first[2]) + AngleOfText(second[2]));
}

void TestNPointSourceGrid::bracketRulesForTheThirdLoudspeaker()
{
    GridFixture f;
    // The load ends in a second junction, so the next row to add would be the third loudspeaker.
    // Whether it may come depends on the bracket angle and the first junction.
    QVERIFY(f.Load("N1", { { "FENK-K7" }, { K7, 0 }, { G50, 10 }, { K7 }, { G50, 20 } }));
    QComboBox* bracket = f.cell(1, 2, kSplayAngle);
    QCOMPARE(Last(bracket), QString("25°"));
    Pick(bracket, "25°");
    QVERIFY(!f.button("addRowButton")->isEnabled());
    Pick(bracket, "20°");
    QVERIFY(f.button("addRowButton")->isEnabled());
    // With the bracket at 20° a first junction of 35° shuts the third loudspeaker out, while 30°
    // lets it in again. The button follows each choice in both directions.
    Pick(f.cell(6, 2, kSplayAngle), "35°");
    QVERIFY(!f.button("addRowButton")->isEnabled());
    Pick(f.cell(6, 2, kSplayAngle), "30°");
    QVERIFY(f.button("addRowButton")->isEnabled());

    // A third loudspeaker takes "25°" off the bracket.
    QTest::mouseClick(f.button("addRowButton"), Qt::LeftButton);
    QCOMPARE(f.panel.GetLoudspeakerCount(), 3);
    QCOMPARE(Last(bracket), QString("20°"));
}

void TestNPointSourceGrid::riggingStatus()
{
    // Both notes are searched for inside the label, which may hold more text around them.
    const QString plateNote
        = "GROL50-K7 angle options -15, -25, -35, -45 and GROL70-K7 angle options -45, -55, "
          "-65, have been implemented as two symmetrical half-angles";
    const QString bracketNote
        = "Restrictions to the number of speakers and angles may apply depending on the "
          "selected FENK-K7 pickup points.";
    {
        GridFixture f;
        QVERIFY(f.Load("N1", { { K7 }, { G50, 20 }, { K7 }, { G50, 35 }, { K7 } }));
        // 20 + 35 = 55. The counts take in the three loudspeakers only, not the plates, and the
        // count beside the 30 percent total is not raised.
        QCOMPARE(f.label("splayAngle"), QString("55"));
        QVERIFY(f.label("restrictionsLabel").contains(plateNote));
        QVERIFY(!f.label("restrictionsLabel").contains(bracketNote));
        QCOMPARE(f.label("ecCountTotal"), QString("3"));
        QCOMPARE(f.label("ecCountTotal_30Percent"), QString("3"));
        // At 230 V three loudspeakers draw 5.70, which is 1.90 each.
        QCOMPARE(f.label("ecTotals"), QString("5.70"));
        QCOMPARE(f.label("pointSrcEcLabel"), QString("Current @ 230 V"));
        QCOMPARE(f.label("RefPosLabel"), QString("Reference Point Position (m)"));
    }
    {
        GridFixture f;
        QVERIFY(f.Load("N2", { { "FENK-K7" }, { K7, -5 }, { G50, 50 }, { K7 } }));
        // The bracket angle goes into the total with its sign: -5 + 50 = 45.
        QCOMPARE(f.label("splayAngle"), QString("45"));
        QVERIFY(f.label("restrictionsLabel").contains(bracketNote));
        QVERIFY(f.label("restrictionsLabel").contains(plateNote));
    }
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N3");
    QVERIFY(array);
    // The voltage choice belongs to the project and is set before the load. Value 1 shows the 115
    // V figures: two loudspeakers at 3.50 give 7.00, and 30 percent on top gives 9.10.
    f.project.model()->GetSettings()->voltageConsumed = 1;
    f.panel.updateObjectSettings("N3");
    QCOMPARE(f.label("ecTotals"), QString("7.00"));
    QCOMPARE(f.label("ecTotals_30_percent"), QString("9.10"));
    QCOMPARE(f.label("pointSrcEcLabel"), QString("Current @ 115 V"));
    QSignalSpy currents(&f.panel, &Panel::electricalConsumptionValueChanged);
    Pick(f.cell(1, 2, kModelName), K9);
    QCOMPARE(currents.count(), 1);
    QCOMPARE(currents.first().first().toInt(), 1);
    // The anchor gets the draw for all three voltages, whichever one the panel shows.
    QCOMPARE(array->GetAnchor()->GetCurrentDraw100(), 8.0);
    QCOMPARE(array->GetAnchor()->GetCurrentDraw115(), 7.0);
    QCOMPARE(array->GetAnchor()->GetCurrentDraw230(), 3.8);

    // A model without physical data counts but draws nothing.
    QComboBox* model = f.cell(1, 4, kModelName);
    // The entry has to be in the list first, since a chooser that is not editable ignores
    // setCurrentText for a text it does not hold.
    model->addItem("No data model");
    model->setCurrentText("No data model");
    f.panel.UpdateRiggingStatus();
    QCOMPARE(f.label("ecCountTotal"), QString("2"));
    QCOMPARE(f.label("ecTotals"), QString("3.50"));
}

void TestNPointSourceGrid::unknownNameLeavesThePreviousSystemAlone()
{
    GridFixture f;
    ZynNPointSourceLoudSpeakerArray* array = f.project.Place("N1");
    QVERIFY(array);
    f.panel.updateObjectSettings("N1");
    // One choice first, so the snapshot holds what the panel has written and not just the freshly
    // placed state.
    Pick(f.cell(1, 3, kSplayAngle), "30°");
    const QStringList before = Describe(array);
    const QMap<QString, int> counts = array->GetModelCounts();

    f.panel.updateObjectSettings("missing");
    QCOMPARE(f.table()->rowCount(), 0);
    // The panel still points to the old array while its grid is empty. Writing that grid back
    // would wipe the elements, so each call below has to stop before it writes.
    QCOMPARE(f.panel.GetEditedArray(), array);
    for (const char* name : { "addColumnButton", "removeColumnButton", "addRowButton", "removeRowButton" })
        QVERIFY2(!f.button(name)->isEnabled(), name);
    QSignalSpy models(&f.panel, &Panel::ModelChanged);
    f.panel.RefreshAfterUndo();
    f.panel.UpdateLSModel(true, false);
    f.panel.on_referenceLS_activated(0);
    f.panel.on_addColumnButton_clicked();
    QCOMPARE(models.count(), 0);
    QCOMPARE(Describe(array), before);
    QCOMPARE(array->GetModelCounts(), counts);
}

QTEST_MAIN(TestNPointSourceGrid)
#include "tst_npointsourcegrid.moc"
