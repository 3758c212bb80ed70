// The N-point-source insert page over the shipped rigging data and generated
// speaker data, offscreen without a canvas: the start grid, adds and
// removes, plates and layouts, the grid walk, the bracket restrictions,
// currents, the processor and channel choices, insertion and its
// validation, revert and cancel, and the page inside the real dialog.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertHost.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/insert/ZynNPointSourceLSInsert.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynNPointSourceLSInsert.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

namespace {

// The model shown in both loudspeaker cells of the start grid. initTestCase checks that the store
// knows it, so the tests below can rely on it.
const QString kPyrra = QStringLiteral("PYRRA-K7 (110 x 50)");
// One character, built from its code point so the text does not depend on the source encoding.
// Angle items read like "10" + kDeg, and chopping one character leaves a plain number.
const QString kDeg = QString(QChar(0x00B0));

// The dialog's header fields.
class FakeHost : public QWidget, public ZynLSInsertHost
{
public:
    // Both fields are children of the host, which deletes them. The public pointers are for the
    // tests to read and write.
    FakeHost()
        : name(new QLineEdit(this))
        , layers(new QComboBox(this))
    { }
    QString GetLayerName() const override { return layers->currentText(); }
    // Trimmed, so a name made of spaces reaches the page as an empty one.
    QString GetSystemName() const override { return name->text().trimmed(); }
    void SetLayerName(const QString& text) override
    {
        // A name that is not in the list leaves the current layer as it is.
        const int index = layers->findText(text);
        if (index >= 0)
            layers->setCurrentIndex(index);
    }
    void onSpeakerNameChanged(const QString& text) override { name->setText(text); }

    QLineEdit* name;
    QComboBox* layers;
};

// A page on a fake host over an active project with one layer.
struct PageFixture
{
    PageFixture()
    {
        // The layers go in before the page is built, so a page that reads the host already finds a
        // valid layer.
        host.layers->addItems(project.project()->GetInsertableLayerNames());
        page = new ZynNPointSourceLSInsert(&host);
        // As the dialog connects it.
        QObject::connect(page, &ZynNPointSourceLSInsert::LoudSpeakerNameChanged, &host,
            [this](const QString& name) { host.onSpeakerNameChanged(name); });
    }
    // Runs before the members are destroyed, so the project and the host still exist while the
    // preview object and then the page go. The two lines keep that order because the first needs
    // the page.
    ~PageFixture()
    {
        page->RemovePreviewObject();
        delete page;
    }
    // The page is a raw pointer deleted in the destructor, and the name connection captures this
    // fixture's address, so a copy would break both.
    PageFixture(const PageFixture&) = delete;
    PageFixture& operator=(const PageFixture&) = delete;

    QTableWidget* table() const { return page->findChild<QTableWidget*>("systemElements_tableWidget"); }
    // Horizontal grid: loudspeakers stand in columns 2, 4 and so on with joints between them. Row
    // 0 holds the bracket or top plate, row 1 the model or splay angle, rows 2 and 3 the processor
    // and channel, row 4 the bottom plate. Vertical grid: everything is in column 2, with the
    // bracket in row 0, its angle in row 1, the first loudspeaker in rows 2 to 4, and the first
    // joint's plate and angle in rows 5 and 6. The second joint's angle is in row 12.
    QComboBox* cell(int row, int column) const { return GetCellComboBox(table(), row, column); }
    // Looks up by object name and type together; a wrong name or type gives null.
    template <class T> T* widget(const char* name) const { return page->findChild<T*>(name); }
    ZynProject* model() const { return project.project(); }
    ZynSystemObject* preview() const
    {
        // Null both when the project has no preview and when the object is of another type, so a
        // test can use it as a plain presence check.
        return dynamic_cast<ZynSystemObject*>(model()->GetNPointSourcePreviewObject());
    }

    // The declaration order matters: the project is built before the host and the page, and is
    // destroyed after them.
    PanelProject project;
    FakeHost host;
    ZynNPointSourceLSInsert* page = nullptr;
};

// A user's choice: the item is chosen and `activated` fires.
void Pick(QComboBox* combo, const QString& text)
{
    // A failed check here returns from Pick, not from the test that called it; the test is marked
    // as failed and carries on with its next line.
    QVERIFY2(combo, qPrintable(text));
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text + " in " + combo->currentText()));
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit `activated`, which Qt keeps for user action, so it is sent by
    // hand to run the handlers a real choice would run.
    emit combo->activated(index);
}

QStringList Items(QComboBox* combo)
{
    // A null combo box gives an empty list, so a missing cell shows up as a failed comparison
    // instead of a crash.
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QString Describe(const std::vector<ZynLoudSpeakerElement>& records)
{
    // One "model angle centre-line" group for each record, with the flag as 1 or 0. A 30° plate
    // reads "GROL50-K7 -30 1".
    QStringList parts;
    for (const ZynLoudSpeakerElement& record : records)
        parts << QString("%1 %2 %3")
                     .arg(record.GetModel())
                     .arg(record.GetSplayAngle())
                     .arg(record.IsCenterLine());
    return parts.join(" | ");
}

// Counts occurrences of the text, not lines. The log can hold entries from before the test, so the
// caller compares the count before and after an action. An unreadable file gives -1 both times,
// which fails a check for one more entry.
int LogLinesWith(const QString& text)
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    return QString::fromUtf8(file.readAll()).count(text);
}

} // namespace

class TestNPointSourceInsert : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the tests, and init before every test function and every data
    // row.
    void initTestCase();
    void init();
    void formStartState();
    void startGridAddsAndRemoves();
    void plateChoiceKeepsOrLimitsTheAngle();
    void layoutSwitchKeepsFirstLoudspeaker();
    void verticalLayoutTakesNoColumnEdits();
    // Qt Test pairs a _data slot with the test of the same name and runs the test once for each
    // row.
    void gridWalk_data();
    void gridWalk();
    void bracketQuarterAngleFollowsTheCount();
    void bracketRestrictsAddingRows();
    void splayTotalFollowsBracketRestrictions();
    void currentsAndCounts();
    void okInsertsTheSystem_data();
    void okInsertsTheSystem();
    void okValidation_data();
    void okValidation();
    void referenceChoiceFollowsRemoval();
    void processorAndChannelRenames();
    void revertRebuildsVerticalGridAndCancel();
    void newUseBuildsNewPreview();
    void tabMovesToThePositionBlock();
    void realDialogShowsThePage();
};

void TestNPointSourceInsert::initTestCase()
{
    // The signal spies store arguments as QVariant, so the types that the page's signals carry
    // must be known to the meta-type system before a spy is made.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    qRegisterMetaType<std::string>();
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QVERIFY(settings);
    ZynLogWriter::GetWriter()->Init();
    QString rigging;
    // The rigging text is read first, handed to the registry, and only then is the registry
    // initialized from it.
    QVERIFY(ZynRigConstraintsRegistry::ReadDataFile(rigging));
    ZynRigConstraintsRegistry::ResetForTesting(rigging);
    ZynRigConstraintsRegistry::Initialize();
    // The generated files must be on disk before the store loads them on the next line.
    QVERIFY(ZynSpeakerDataGen::EnsureSyntheticSpeakerData(settings->getAppDataLocalDir()));
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    // Stops here if the main model is missing; Qt Test then skips the tests, which would otherwise
    // fail one by one in less obvious ways.
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData(kPyrra));
}

void TestNPointSourceInsert::init()
{
    // This state and the current totals are reset without a page object: they outlive a fixture,
    // and one test's choices would otherwise leak into the next.
    ResetLSInsertStateForTesting();
    ZynNPointSourceLSInsert::ResetCurrentTotalsForTesting();
}

void TestNPointSourceInsert::formStartState()
{
    // The bare form without the page class, so these values are the designer defaults. The table
    // is still empty, for example, because the page fills it.
    QWidget owner;
    Ui::ZynNPointSourceLSInsert form;
    form.setupUi(&owner);
    QCOMPARE(owner.objectName(), QString("ZynNPointSourceLSInsert"));
    QCOMPARE(owner.size(), QSize(1199, 645));
    QCOMPARE(form.systemElements_tableWidget->rowCount(), 0);
    QCOMPARE(form.systemElements_tableWidget->columnCount(), 0);
    QVERIFY(!form.nPointSourceArrayWidget->isAncestorOf(form.widget_7));
    // Radio buttons exclude each other when they share a parent, which is what lets the click on
    // the rear point clear the front one.
    QCOMPARE(form.frontRefPt->parentWidget(), form.rearRefPt->parentWidget());
    QVERIFY(form.frontRefPt->isChecked());
    form.rearRefPt->click();
    QVERIFY(!form.frontRefPt->isChecked());
    QCOMPARE(Items(form.referenceLS), QStringList({ "1", "2", "3" }));
    QCOMPARE(form.referenceLS->styleSheet(),
        QString("QComboBox::disabled{\nbackground-color : #404040;\nborder: 1px solid black;\n}"));
    QCOMPARE(form.zRefPos->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
    QCOMPARE(form.xRefPos->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(form.xRefPos->unitType(), ZYN_UNIT_DISTANCE);
    QCOMPARE(form.rollAngle->maximum(), 360.0);
    QVERIFY(form.centreLine->isChecked());
    QVERIFY(!form.addRowButton->isEnabled());
    QCOMPARE(form.label_43->text(), QString(" Max Continuous (A)"));
    // A text from the form itself; the page replaces it with a calculated value, as
    // currentsAndCounts shows.
    QCOMPARE(form.ecTotals->text(), QString("37.6"));
    QCOMPARE(form.restrictionsLabel->minimumSize(), QSize(20, 95));
    QCOMPARE(form.restrictionsLabel->maximumSize(), QSize(475, 80));
    QCOMPARE(form.label_12->accessibleName(), QString("table1_header"));
}

void TestNPointSourceInsert::startGridAddsAndRemoves()
{
    PageFixture f;
    QCOMPARE(f.page->windowTitle(), QString("Insert Loudspeaker"));
    QCOMPARE(f.page->GetLoudspeakerCount(), 2);
    QCOMPARE(f.page->GetJointCount(), 1);
    // Two leading columns plus one for each position, and joints count as positions: two
    // loudspeakers and one joint give 2 + 3 = 5.
    QCOMPARE(f.table()->columnCount(), 5);
    QCOMPARE(f.table()->rowCount(), 5);
    QCOMPARE(f.cell(1, 2)->currentText(), kPyrra);
    QCOMPARE(f.cell(1, 4)->currentText(), kPyrra);
    // The joint's plate appears twice, above and below its angle, and both cells show the same
    // model.
    QCOMPARE(f.cell(0, 3)->currentText(), QString("GROL50-K7"));
    QCOMPARE(f.cell(4, 3)->currentText(), QString("GROL50-K7"));
    QCOMPARE(f.cell(1, 3)->currentText(), "10" + kDeg);
    // The bracket is offered above the first loudspeaker only; the second has nothing but "None".
    QCOMPARE(Items(f.cell(0, 2)), QStringList({ "None", "FENK-K7" }));
    QCOMPARE(Items(f.cell(0, 4)), QStringList({ "None" }));
    QCOMPARE(f.widget<QLabel>("splayAngle")->text(), QString("10"));
    QVERIFY(!f.widget<QPushButton>("addRowButton")->isEnabled());
    QVERIFY(!f.widget<QPushButton>("removeRowButton")->isEnabled());

    auto* add = f.widget<QPushButton>("addColumnButton");
    auto* remove = f.widget<QPushButton>("removeColumnButton");
    // A click adds one position, alternating joint and loudspeaker. From two loudspeakers and one
    // joint, the first click adds the second joint and the next one the third loudspeaker.
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(f.page->GetLoudspeakerCount(), 3);
    QVERIFY(!add->isEnabled());
    // Called directly because a click on a disabled button does nothing; the slot has to hold the
    // limit by itself.
    f.page->on_addColumnButton_clicked(); // a fourth loudspeaker: nothing
    QCOMPARE(f.page->GetLoudspeakerCount(), 3);
    QCOMPARE(f.widget<QComboBox>("referenceLS")->count(), 3);

    // Loudspeakers and joints left after each click. Removal takes the last position, so from 3
    // and 2 it goes loudspeaker, joint, loudspeaker, joint.
    const QList<QPair<int, int>> steps { { 2, 2 }, { 2, 1 }, { 1, 1 }, { 1, 0 } };
    for (const auto& step : steps) {
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(f.page->GetLoudspeakerCount(), step.first);
        QCOMPARE(f.page->GetJointCount(), step.second);
    }
    QVERIFY(add->isEnabled());
    QVERIFY(!remove->isEnabled());
    f.page->on_removeColumnButton_clicked(); // never below one position
    QCOMPARE(f.page->GetLoudspeakerCount(), 1);
    QCOMPARE(f.table()->columnCount(), 3);
}

void TestNPointSourceInsert::plateChoiceKeepsOrLimitsTheAngle()
{
    PageFixture f;
    // These pointers are used across all the choices below, so the test also relies on a plate
    // change refilling the cells and not replacing them.
    QComboBox* top = f.cell(0, 3);
    QComboBox* bottom = f.cell(4, 3);
    QComboBox* splay = f.cell(1, 3);
    Pick(top, "GROL70-K7");
    // The plates are linked both ways: here the top one drives the bottom one, further down the
    // bottom one drives the top.
    QCOMPARE(bottom->currentText(), QString("GROL70-K7"));
    QCOMPARE(Items(splay).first(), "40" + kDeg);
    QCOMPARE(splay->currentText(), "40" + kDeg); // 10° not offered, not above the table: the first
    Pick(splay, "65" + kDeg);
    Pick(bottom, "GROL50-K7");
    QCOMPARE(top->currentText(), QString("GROL50-K7"));
    // 65° lies above what this plate offers, so the angle comes down to 50° and does not fall back
    // to the first item.
    QCOMPARE(splay->currentText(), "50" + kDeg);
    QCOMPARE(f.widget<QLabel>("splayAngle")->text(), QString("50"));

    Pick(top, "GROL70-K7");
    Pick(splay, "40" + kDeg);
    Pick(top, "GROL50-K7");
    // 40° is offered by both plates, so it survives the change.
    QCOMPARE(splay->currentText(), "40" + kDeg);
    QCOMPARE(Items(splay).size(), 9);
}

void TestNPointSourceInsert::layoutSwitchKeepsFirstLoudspeaker()
{
    PageFixture f;
    QVERIFY(f.model()->AddSignalProcessor("ALDREN 408", "P1"));
    // Loads the page again now that the project has a processor, so that the processor and channel
    // cells can offer it.
    f.page->LoadDefaults();
    Pick(f.cell(1, 2), "PYRRA-K9 (70 x 50)");
    const QStringList channels = Items(f.cell(3, 2));
    QVERIFY(channels.size() > 2);
    Pick(f.cell(3, 2), channels[2]);
    auto* reference = f.widget<QComboBox>("referenceLS");

    // Choosing a bracket turns the grid vertical and keeps the first loudspeaker alone. Its cells
    // move down one row, because row 1 now holds the bracket angle: model from 1 to 2, processor
    // from 2 to 3, channel from 3 to 4.
    Pick(f.cell(0, 2), "FENK-K7");
    QCOMPARE(f.page->GetLoudspeakerCount(), 1);
    QCOMPARE(f.page->GetJointCount(), 0);
    QCOMPARE(f.table()->columnCount(), 3);
    QCOMPARE(f.cell(1, 2)->currentText(), "0" + kDeg);
    QCOMPARE(f.cell(2, 2)->currentText(), QString("PYRRA-K9 (70 x 50)"));
    QCOMPARE(f.cell(3, 2)->currentText(), QString("P1"));
    QCOMPARE(f.cell(4, 2)->currentText(), channels[2]);
    // The vertical layout fixes the reference to the first loudspeaker.
    QVERIFY(!reference->isEnabled());
    QCOMPARE(reference->currentIndex(), 0);
    QVERIFY(!f.widget<QPushButton>("addColumnButton")->isEnabled());
    QVERIFY(f.widget<QPushButton>("addRowButton")->isEnabled());
    QVERIFY(f.widget<QLabel>("restrictionsLabel")->text().contains("FENK-K7 pickup points"));

    // The way back keeps the model, processor and channel too, but the second loudspeaker dropped
    // by the bracket does not return.
    Pick(f.cell(0, 2), "None");
    QCOMPARE(f.page->GetLoudspeakerCount(), 1);
    QCOMPARE(f.table()->rowCount(), 5);
    QCOMPARE(f.cell(1, 2)->currentText(), QString("PYRRA-K9 (70 x 50)"));
    QCOMPARE(f.cell(2, 2)->currentText(), QString("P1"));
    QCOMPARE(f.cell(3, 2)->currentText(), channels[2]);
    QVERIFY(reference->isEnabled());
    QVERIFY(!f.widget<QLabel>("restrictionsLabel")->text().contains("pickup points"));
}

void TestNPointSourceInsert::verticalLayoutTakesNoColumnEdits()
{
    PageFixture f;
    f.host.name->setText("NPS 1");
    auto* add = f.widget<QPushButton>("addColumnButton");
    auto* remove = f.widget<QPushButton>("removeColumnButton");
    // One loudspeaker is left after the bracket; the two row adds then bring a joint and a second
    // loudspeaker.
    Pick(f.cell(0, 2), "FENK-K7");
    f.page->on_addRowButton_clicked();
    f.page->on_addRowButton_clicked();
    QVERIFY(!add->isEnabled());
    QVERIFY(!remove->isEnabled());

    // The slots themselves leave the vertical grid alone.
    f.page->on_removeColumnButton_clicked();
    f.page->on_addColumnButton_clicked();
    QCOMPARE(f.page->GetLoudspeakerCount(), 2);
    QCOMPARE(f.page->GetJointCount(), 1);
    QCOMPARE(f.table()->columnCount(), 3);
    QVERIFY(!add->isEnabled());
    QVERIFY(!remove->isEnabled());

    f.page->ShowPreview();
    f.page->onAccept();
    ZynSystemLoudSpeakerArray* array
        = f.model()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value("NPS 1");
    QVERIFY(array);
    // The inserted array must match what the grid still describes, so the ignored column edits
    // left no trace in the data either.
    QCOMPARE(Describe(array->GetElements()), Describe(f.page->CollectElements(false).records));
    // Bracket, loudspeaker, plate, loudspeaker.
    QCOMPARE(int(array->GetElements().size()), 4);

    // Back to "None": the buttons follow the counts again.
    Pick(f.cell(0, 2), "None");
    // One loudspeaker without a joint remains, so there is room to add but nothing to remove until
    // the next add.
    QVERIFY(add->isEnabled());
    QVERIFY(!remove->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(remove->isEnabled());
}

void TestNPointSourceInsert::gridWalk_data()
{
    QTest::addColumn<bool>("vertical");
    // In the Describe format. Angles chosen as positive values are stored as negative ones in the
    // records, while the splays column keeps them positive.
    QTest::addColumn<QString>("records");
    QTest::addColumn<QList<double>>("splays");
    // In both rows the flag is true exactly where the splay is 0. In the vertical row that makes
    // it true for the bracket and false for the first loudspeaker, which carries the bracket's
    // 10°.
    QTest::addColumn<QList<bool>>("flags");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("horizontal, 30") << false << QString("%1 0 1 | GROL50-K7 -30 1 | %1 0 1").arg(kPyrra)
                                    << QList<double> { 0, 30, 0 } << QList<bool> { true, false, true }
                                    << QStringList { kPyrra, "GROL50-K7", kPyrra };
    // The bracket angle is recorded on the loudspeaker below the bracket, and the joint angle on
    // the plate itself.
    QTest::newRow("vertical, bracket 10, joint 45")
        << true << QString("FENK-K7 0 0 | %1 -10 1 | GROL50-K7 -45 1 | %1 0 1").arg(kPyrra)
        << QList<double> { 0, 10, 45, 0 } << QList<bool> { true, false, false, true }
        << QStringList { "FENK-K7", kPyrra, "GROL50-K7", kPyrra };
}

void TestNPointSourceInsert::gridWalk()
{
    QFETCH(bool, vertical);
    PageFixture f;
    if (vertical) {
        Pick(f.cell(0, 2), "FENK-K7");
        Pick(f.cell(1, 2), "10" + kDeg);
        // Adds the joint and then the second loudspeaker. The joint's angle cell in row 6 does not
        // exist before this.
        f.page->on_addRowButton_clicked();
        f.page->on_addRowButton_clicked();
        Pick(f.cell(6, 2), "45" + kDeg);
    } else {
        Pick(f.cell(1, 3), "30" + kDeg);
    }
    const ZynNPointSourceGridWalk walk = f.page->CollectElements(true);
    QTEST(Describe(walk.records), "records");
    QTEST(walk.splays, "splays");
    QTEST(walk.loudspeakerFlags, "flags");
    QTEST(walk.names, "names");
    QCOMPARE(walk.snapshots.size(), int(walk.records.size()));
    // Snapshot i holds the splays up to and including record i. For the horizontal row these are
    // {0}, {0, 30} and {0, 30, 0}.
    for (int i = 0; i < walk.snapshots.size(); ++i)
        QCOMPARE(walk.snapshots[i], walk.splays.mid(0, i + 1));
    QCOMPARE(walk.modelCounts.value(kPyrra), 2);
    // The plate counts once, although the horizontal grid shows it in a top and a bottom cell. The
    // bracket is left out of the counts.
    QCOMPARE(walk.modelCounts.value("GROL50-K7"), 1);
    QVERIFY(!walk.modelCounts.contains("FENK-K7"));
}

void TestNPointSourceInsert::bracketQuarterAngleFollowsTheCount()
{
    PageFixture f;
    Pick(f.cell(0, 2), "FENK-K7");
    Pick(f.cell(1, 2), "25" + kDeg);
    // Four adds from a single loudspeaker: joint, loudspeaker, joint, loudspeaker, which makes
    // three.
    for (int i = 0; i < 4; ++i)
        f.page->on_addRowButton_clicked(); // the button may be off: the slot still adds
    QCOMPARE(f.page->GetLoudspeakerCount(), 3);
    // 25° was chosen while one loudspeaker hung on the bracket. With three it is no longer
    // offered, so the list has to be rebuilt as the count changes.
    QVERIFY(!Items(f.cell(1, 2)).contains("25" + kDeg));
    QVERIFY(!f.widget<QPushButton>("addRowButton")->isEnabled());

    // Takes the third loudspeaker away but leaves its joint; the count of two is enough to bring
    // 25° back.
    QTest::mouseClick(f.widget<QPushButton>("removeRowButton"), Qt::LeftButton);
    QCOMPARE(f.page->GetLoudspeakerCount(), 2);
    QCOMPARE(Items(f.cell(1, 2)).last(), "25" + kDeg);
}

void TestNPointSourceInsert::bracketRestrictsAddingRows()
{
    PageFixture f;
    auto* addRow = f.widget<QPushButton>("addRowButton");
    Pick(f.cell(0, 2), "FENK-K7");
    Pick(f.cell(1, 2), "10" + kDeg);
    f.page->on_addRowButton_clicked();
    Pick(f.cell(5, 2), "GROL70-K7");
    Pick(f.cell(6, 2), "60" + kDeg);
    QVERIFY(addRow->isEnabled()); // one joint: no restriction yet

    // Adds the second loudspeaker and a second joint. With 10° on the bracket and 60° on the first
    // joint, the restriction now stops further rows, while the chosen 60° stays.
    f.page->on_addRowButton_clicked();
    f.page->on_addRowButton_clicked();
    QCOMPARE(f.page->GetJointCount(), 2);
    QCOMPARE(f.page->GetLoudspeakerCount(), 2);
    QVERIFY(!addRow->isEnabled());
    QCOMPARE(f.cell(6, 2)->currentText(), "60" + kDeg);
}

void TestNPointSourceInsert::splayTotalFollowsBracketRestrictions()
{
    PageFixture f;
    f.host.name->setText("NPS 1");
    Pick(f.cell(0, 2), "FENK-K7");
    for (int i = 0; i < 4; ++i)
        f.page->on_addRowButton_clicked();
    QCOMPARE(f.page->GetLoudspeakerCount(), 3);
    // With the bracket still at 0° the full 70° is accepted; the limit appears when the bracket
    // angle changes.
    Pick(f.cell(5, 2), "GROL70-K7");
    Pick(f.cell(6, 2), "70" + kDeg);
    QCOMPARE(f.cell(1, 2)->currentText(), "0" + kDeg);

    // A 5° bracket allows at most 65° on the first joint of three.
    Pick(f.cell(1, 2), "5" + kDeg);
    QCOMPARE(f.cell(6, 2)->currentText(), "65" + kDeg);
    const double total = 5.0 + 65.0 + f.cell(12, 2)->currentText().chopped(1).toDouble();
    QCOMPARE(f.widget<QLabel>("splayAngle")->text().toDouble(), total);

    f.page->ShowPreview();
    f.page->onAccept();
    ZynSystemLoudSpeakerArray* array
        = f.model()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value("NPS 1");
    QVERIFY(array);
    // The cast is unchecked and rests on the array having been taken from the N-point-source map;
    // the next line catches only a null.
    auto* kind = static_cast<ZynPointSourceArrayData*>(array->GetKindData());
    QVERIFY(kind);
    QCOMPARE(kind->GetTopSplayAngle(), total);
}

void TestNPointSourceInsert::currentsAndCounts()
{
    PageFixture f;
    // This setting selects the 100 V figures, as the label text below confirms. It is set before
    // the update because the totals are worked out there.
    f.model()->GetSettings()->voltageConsumed = 0;
    f.page->UpdateRiggingStatus();
    QCOMPARE(f.widget<QLabel>("ecTotals")->text(), QString("8.00"));
    // 30 percent on top of the current: 8.00 x 1.3 = 10.40. The loudspeaker count below gets no
    // such margin and stays 2.
    QCOMPARE(f.widget<QLabel>("ecTotals_30_percent")->text(), QString("10.40"));
    QCOMPARE(f.widget<QLabel>("ecCountTotal")->text(), QString("2"));
    QCOMPARE(f.widget<QLabel>("ecCountTotal_30Percent")->text(), QString("2"));
    QCOMPARE(f.widget<QLabel>("label_42")->text(), QString("Current @ 100 V"));
    QCOMPARE(f.widget<QLabel>("RefPosLabel")->text(), QString("Reference Point Position (m)"));

    f.host.name->setText("NPS 1");
    f.page->ShowPreview();
    f.page->onAccept();
    ZynSystemLoudSpeakerArray* array
        = f.model()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value("NPS 1");
    QVERIFY(array);
    // The anchor stores the draw at all three voltages, not just the one the page displays.
    QCOMPARE(array->GetAnchor()->GetCurrentDraw100(), 8.0);
    QCOMPARE(array->GetAnchor()->GetCurrentDraw115(), 7.0);
    QCOMPARE(array->GetAnchor()->GetCurrentDraw230(), 3.8);
}

void TestNPointSourceInsert::okInsertsTheSystem_data()
{
    QTest::addColumn<bool>("rear");
    QTest::newRow("front") << false;
    QTest::newRow("rear") << true;
}

void TestNPointSourceInsert::okInsertsTheSystem()
{
    QFETCH(bool, rear);
    PageFixture f;
    f.host.name->setText("NPS 1");
    f.page->SetReferencePosition(1.0, 2.0, 3.0);
    // Set before the preview is built, so the preview already uses the chosen reference point.
    if (rear)
        f.widget<QRadioButton>("rearRefPt")->setChecked(true);
    f.page->ShowPreview();
    QVERIFY(f.preview());
    // The preview object has a fixed name of its own; the name typed in the host goes to the
    // inserted system.
    QCOMPARE(f.preview()->GetName(), QString("NPOINT_PREVIEW"));
    QSignalSpy inserted(f.page, &ZynNPointSourceLSInsert::nPointSourceInserted);
    QSignalSpy done(f.page, &ZynNPointSourceLSInsert::nPointSourceLSCancel);
    const int logged = LogLinesWith("Inserted N-Point source loudspeaker: NPS 1");

    f.page->onAccept();
    ZynSystemLoudSpeakerArray* array
        = f.model()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).value("NPS 1");
    QVERIFY(array);
    // Two loudspeakers and the plate between them.
    QCOMPARE(int(array->GetElements().size()), 3);
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), rear ? 14 : 0);
    ZynSystemObject* object = array->GetSystemObject();
    QVERIFY(object);
    QCOMPARE(object->GetLoudSpeakerArray(), array);
    const QList<QVector3D> placed = object->ElementPositions();
    QVERIFY(!placed.isEmpty());
    // Placing again must change nothing: the insertion has already put the elements in their final
    // positions.
    object->UpdateElementPositions();
    QCOMPARE(object->ElementPositions(), placed);

    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][0].toString(), QString("NPS 1"));
    QCOMPARE(inserted[0][1].toString(), object->GetGUID());
    // Readable from the QVariant because initTestCase registered the type.
    QCOMPARE(int(inserted[0][3].value<ZYN_INVENTORY_TYPE>()), 7);
    // Despite its name, this signal also ends a successful insertion, and onCancel emits it as
    // well.
    QCOMPARE(done.size(), 1);
    // The new system is the sole selection afterwards.
    QCOMPARE(f.model()->GetPickedObjectIds(), QList<QString> { object->GetGUID() });
    QCOMPARE(LogLinesWith("Inserted N-Point source loudspeaker: NPS 1"), logged + 1);
    QVERIFY(f.project.messages.texts().isEmpty());
}

void TestNPointSourceInsert::okValidation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("layer");
    QTest::addColumn<bool>("outside");
    QTest::addColumn<QStringList>("warnings");
    // Both problems are reported in one go: an empty name does not end the checks before the layer
    // is looked at.
    QTest::newRow("empty name, no layer")
        << QString() << false << false
        << QStringList { "Loudspeaker name cannot be empty", "At least one layer should be unlocked" };
    QTest::newRow("type name") << QString("N-Point Source Array System") << true << false
                               << QStringList { "Loudspeaker name cannot be the same as loudspeaker type" };
    // "*" stands for exactly one message whose wording is not compared.
    QTest::newRow("taken name") << QString("Taken") << true << false << QStringList { "*" };
    QTest::newRow("outside limits") << QString("NPS 9") << true << true
                                    << QStringList { "Insert position is outside Model View Axis Limits" };
}

void TestNPointSourceInsert::okValidation()
{
    QFETCH(QString, name);
    QFETCH(bool, layer);
    QFETCH(bool, outside);
    QFETCH(QStringList, warnings);
    PageFixture f;
    // A system that already uses the name "Taken", for the duplicate row. It is added before the
    // count is taken, so the count covers it.
    QVERIFY(f.project.AddSystem(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "Taken", { kPyrra }));
    const int before = f.model()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).size();
    // The preview is made under a valid name first, so there is a name to return to when the
    // tested one is refused.
    f.host.name->setText("Shown");
    f.page->ShowPreview();
    f.host.name->setText(name);
    // With no entries left, the host reports an empty layer name.
    if (!layer)
        f.host.layers->clear();
    if (outside)
        f.page->SetReferencePosition(1.0e5 - 1.0, 0.0, 0.0);
    QSignalSpy done(f.page, &ZynNPointSourceLSInsert::nPointSourceLSCancel);
    // Drops whatever the setup produced, so the comparisons below see just the messages from
    // onAccept.
    f.project.messages.messages.clear();

    f.page->onAccept();
    QCOMPARE(f.model()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).size(), before);
    // A refused insertion keeps the page open: the closing signal must not fire.
    QCOMPARE(done.size(), 0);
    if (warnings == QStringList { "*" })
        QCOMPARE(f.project.messages.texts().size(), 1); // the project's own warning
    else
        QCOMPARE(f.project.messages.texts(), warnings);
    for (const auto& message : f.project.messages.messages)
        QCOMPARE(message.type, ZYN_MESSAGE_WARNING);
    if (outside)
        QCOMPARE(f.project.messages.messages.front().title, QString("Insert loudspeaker error"));
    else
        QCOMPARE(f.host.name->text(), QString("Shown")); // the preview's name comes back
}

void TestNPointSourceInsert::referenceChoiceFollowsRemoval()
{
    PageFixture f;
    f.host.name->setText("NPS 1");
    f.page->on_addColumnButton_clicked();
    f.page->on_addColumnButton_clicked();
    f.page->ShowPreview();
    auto* reference = f.widget<QComboBox>("referenceLS");
    Pick(reference, "3");
    // Three loudspeakers and two joints. The preview follows the edits without another
    // ShowPreview.
    QCOMPARE(int(f.preview()->GetLoudSpeakerArray()->GetElements().size()), 5);
    f.page->on_removeColumnButton_clicked();
    // The chosen loudspeaker 3 is gone, so the choice falls to the last one left. The joint behind
    // loudspeaker 2 stays, which is why the preview still has four elements.
    QCOMPARE(reference->currentText(), QString("2"));
    QCOMPARE(Items(reference), QStringList({ "1", "2" }));
    QCOMPARE(int(f.preview()->GetLoudSpeakerArray()->GetElements().size()), 4);
}

void TestNPointSourceInsert::processorAndChannelRenames()
{
    PageFixture f;
    ZynDeviceConfigurationSettings* p1 = f.model()->AddSignalProcessor("ALDREN 408", "P1");
    ZynDeviceConfigurationSettings* p2 = f.model()->AddSignalProcessor("ALDREN 408", "P2");
    QVERIFY(p1 && p2);
    f.page->LoadDefaults();
    const QStringList channels = p1->GetOutputMap()->GetChannelNames();
    // After loading, the cells start on the first processor and its first channel.
    QCOMPARE(f.cell(2, 2)->currentText(), QString("P1"));
    QCOMPARE(f.cell(3, 2)->currentText(), channels[0]);
    Pick(f.cell(2, 4), "P2");
    Pick(f.cell(3, 4), channels[2]);

    // Renaming P2's third channel renames it on loudspeaker 2, keeps loudspeaker 1.
    p2->GetOutputMap()->FindChannelByName(channels[2])->GetSettings()->SetLabel("Fills");
    // The page is given processor, old channel name and new channel name. The device's label is
    // changed first, so the page finds the new name when it refills the cells.
    f.page->UpdateOutputChannelOptions({ { "P2", { { channels[2], "Fills" } } } });
    QCOMPARE(f.cell(2, 2)->currentText(), QString("P1"));
    QCOMPARE(f.cell(3, 2)->currentText(), channels[0]);
    QCOMPARE(f.cell(3, 4)->currentText(), QString("Fills"));

    // A renamed processor stays chosen with its channel; the model cells stay.
    QVERIFY(f.model()->RenameSignalProcessor("Main", "P1"));
    f.page->UpdateProcessorOptions({ { "P1", "Main" } });
    QCOMPARE(f.cell(2, 2)->currentText(), QString("Main"));
    QCOMPARE(f.cell(3, 2)->currentText(), channels[0]);
    QCOMPARE(f.cell(2, 4)->currentText(), QString("P2"));
    QCOMPARE(f.cell(3, 4)->currentText(), QString("Fills"));
    QCOMPARE(f.cell(1, 2)->currentText(), kPyrra);
    QCOMPARE(f.cell(0, 3)->currentText(), QString("GROL50-K7"));
}

void TestNPointSourceInsert::revertRebuildsVerticalGridAndCancel()
{
    PageFixture f;
    f.host.name->setText("NPS 1");
    Pick(f.cell(0, 2), "FENK-K7");
    Pick(f.cell(1, 2), "10" + kDeg);
    f.page->on_addRowButton_clicked();
    f.page->on_addRowButton_clicked();
    Pick(f.cell(6, 2), "45" + kDeg);
    f.page->ShowPreview();
    QVERIFY(f.page->GetPreviewArray());

    // Leaves one loudspeaker in a horizontal grid, so the revert has to rebuild the layout, the
    // rows and the angles, not just restore values.
    Pick(f.cell(0, 2), "None");
    QCOMPARE(f.page->GetLoudspeakerCount(), 1);
    f.host.name->setText("Changed");
    f.page->onRevert();
    QCOMPARE(f.page->GetLoudspeakerCount(), 2);
    QCOMPARE(f.page->GetJointCount(), 1);
    QCOMPARE(f.cell(0, 2)->currentText(), QString("FENK-K7"));
    QCOMPARE(f.cell(1, 2)->currentText(), "10" + kDeg);
    QCOMPARE(f.cell(6, 2)->currentText(), "45" + kDeg);
    auto* reference = f.widget<QComboBox>("referenceLS");
    QVERIFY(!reference->isEnabled());
    QCOMPARE(reference->currentIndex(), 0);
    // The system name belongs to the reverted state too, and returns to the host through the
    // page's name signal.
    QCOMPARE(f.host.name->text(), QString("NPS 1"));

    QSignalSpy done(f.page, &ZynNPointSourceLSInsert::nPointSourceLSCancel);
    f.page->onCancel();
    QVERIFY(!f.page->GetPreviewArray());
    // A second cancel without a preview still sends the signal, so the host can close the page
    // either way.
    f.page->onCancel();
    QCOMPARE(done.size(), 2);
    f.page->onRevert(); // nothing to revert to
    // With the preview gone the revert leaves the grid as it stands.
    QCOMPARE(f.page->GetLoudspeakerCount(), 2);
}

void TestNPointSourceInsert::newUseBuildsNewPreview()
{
    PageFixture f;
    f.host.name->setText("NPS 1");
    f.page->ShowPreview();
    f.page->onAccept();
    // The host's cancel: the page's preview array and the preview object go.
    f.page->DeletePreviewObject();
    // Both calls are needed: one drops the page's array, the other the object in the project.
    f.page->RemovePreviewObject();
    QVERIFY(!f.preview());

    // "NPS 1" now belongs to the inserted system, so the second use needs a fresh name.
    f.host.name->setText(f.page->GetDefaultSystemName());
    f.page->ShowPreview();
    QVERIFY(f.preview());
    QCOMPARE(f.preview()->GetName(), QString("NPOINT_PREVIEW"));
    QCOMPARE(int(f.preview()->GetLoudSpeakerArray()->GetElements().size()), 3);
    // The add must reach the new preview: three elements plus a joint.
    f.page->on_addColumnButton_clicked();
    QCOMPARE(int(f.preview()->GetLoudSpeakerArray()->GetElements().size()), 4);
}

void TestNPointSourceInsert::tabMovesToThePositionBlock()
{
    PageFixture f;
    f.host.show();
    // Keyboard focus is tested on a shown window, so the test waits until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&f.host));
    auto* toe = f.widget<ZynDoubleSpinBox>("toeAngle");
    toe->setFocus();
    // Asks the host for its focus widget and not the application, so the check does not depend on
    // the window being active.
    QCOMPARE(f.host.focusWidget(), static_cast<QWidget*>(toe));
    QTest::keyClick(toe, Qt::Key_Tab);
    QCOMPARE(f.host.focusWidget(), f.widget<QWidget>("widget_2"));
}

void TestNPointSourceInsert::realDialogShowsThePage()
{
    // Created before the dialog, which needs an active project, and destroyed after it.
    PanelProject project;
    ZynLSInsert dialog;
    dialog.RefreshLayers();
    dialog.ApplyProjectMode(2);
    auto* chooser = dialog.findChild<QComboBox*>("pageSwitch");
    // Goes through the dialog's own page switch, so the default name and the preview checked below
    // come from the dialog's normal path, without a call to ShowPreview.
    chooser->setCurrentIndex(chooser->findText("N-Point Source Array System"));
    auto* page = qobject_cast<ZynNPointSourceLSInsert*>(dialog.GetPage(ZynLSInsertPageKind::NPointSource));
    QVERIFY(page);
    QCOMPARE(dialog.GetCurrentPage(), page);
    QCOMPARE(dialog.GetSystemName(), QString("N-Point Source Array System 1"));
    QVERIFY(project.project()->GetNPointSourcePreviewObject());
    QVERIFY(page->GetPreviewArray());
    // Closing must clear the preview out of the project, or it would stay in the model without a
    // page that owns it.
    dialog.close();
    QVERIFY(!project.project()->GetNPointSourcePreviewObject());
}

QTEST_MAIN(TestNPointSourceInsert)
#include "tst_npointsourceinsert.moc"
