// The flown insert page: the default system per processor set-up, the fill
// stopping at a model without rigging data, the project mode's rigging
// combos and pull-back frame, splay restoring, positions and axis limits,
// the Tab wrap of the pan field and the page's place in the insert dialog.
#include "InsertPageFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynFlownLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertPages.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "ui_ZynFlownLSInsert.h"

#include <QtTest>

using Col = ZynLoudSpeakerModel::Column;

// Checks the page on its own, without a host. Each test builds a PanelProject and then a page,
// whose constructor already fills the default table, so project settings and processors that
// matter have to be in place before the page is built. Cells are written straight to the model,
// which does not run the page's handlers.
class TestFlownInsert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaultsWithoutProcessors();
    void defaultsWithProcessor();
    void fillStopsAtModelWithoutRigging();
    void projectMode();
    void pullBackFrame();
    void restoreSplayAngles();
    void positionAndLimits();
    void tabFromPanReachesPositionGroup();
    void registeredInDialog();

private:
    QVariant Cell(ZynFlownLSInsert& page, int row, int column, int role = Qt::EditRole)
    {
        const ZynLoudSpeakerModel& model = page.GetElementModel();
        return model.data(model.index(row, column), role);
    }
};

void TestFlownInsert::initTestCase()
{
    QVERIFY(PreparePanelServices());
}

void TestFlownInsert::init()
{
    // Loaded afresh before each test because fillStopsAtModelWithoutRigging swaps in a different
    // table; looking up "L" shows that the data is there.
    ZynRigConstraintsRegistry::ResetForTesting(InsertPageRigText());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("L"));
}

void TestFlownInsert::defaultsWithoutProcessors()
{
    // Declared before the page so that the project outlives it.
    PanelProject fixture;
    ZynFlownLSInsert page(nullptr);
    const ZynLoudSpeakerModel& model = page.GetElementModel();
    QCOMPARE(model.rowCount(), 13);
    // Row 0 is the grid: an accessory, locked, ID "1".
    QCOMPARE(Cell(page, 0, Col::Model).toString(), QStringLiteral("VRAK-Wendral"));
    QCOMPARE(Cell(page, 0, Col::Id).toString(), QStringLiteral("1"));
    // The grid row hides its processor cell; the loudspeaker rows in the loop must not.
    QVERIFY(model.TestFlag(model.index(0, Col::Processor), ZynSettingsModel::Flag::Hidden));
    // With the grid at row 0, a loudspeaker's row, shown ID and speaker index are the same number.
    for (int row = 1; row < 13; ++row) {
        QCOMPARE(Cell(page, row, Col::Id).toString(), QString::number(row));
        QCOMPARE(Cell(page, row, Col::Id, ZynSettingsModel::SpeakerIndex).toInt(), row);
        QCOMPARE(Cell(page, row, Col::Model).toString(), QStringLiteral("L"));
        QCOMPARE(Cell(page, row, Col::Splay).toDouble(), 0.5);
        QVERIFY(Cell(page, row, Col::CenterLine).toBool());
        QCOMPARE(Cell(page, row, Col::Processor).toString(), QStringLiteral("Select Processor"));
        QCOMPARE(Cell(page, row, Col::Output).toString(), QStringLiteral("Select Channel"));
        QVERIFY(!model.TestFlag(model.index(row, Col::Processor), ZynSettingsModel::Flag::Hidden));
    }
    // The default splay of 0.5 checked above is the first of these angles.
    QCOMPARE(Cell(page, 2, Col::Splay, ZynSettingsModel::Options).toList(), (QVariantList { 0.5, 1.0, 2.0 }));
    // Counts the rows with the grid, not the 12 loudspeakers.
    QCOMPARE(page.ElementCounter(), 13);
    QCOMPARE(page.GetDefaultSystemName(), fixture.project()->GetNextSystemName(1));
}

void TestFlownInsert::defaultsWithProcessor()
{
    PanelProject fixture;
    // Added before the page is built, since the defaults pick up the processor at that point.
    QVERIFY(AddTestProcessor(fixture.project(), "P1", 8));
    ZynFlownLSInsert page(nullptr);
    for (int row = 1; row < 13; ++row) {
        QCOMPARE(Cell(page, row, Col::Processor).toString(), QStringLiteral("P1"));
        QCOMPARE(Cell(page, row, Col::Output).toString(), QStringLiteral("ch1"));
    }
    // Eight outputs and the "Select Channel" entry.
    QCOMPARE(Cell(page, 1, Col::Output, ZynSettingsModel::Options).toStringList().size(), 9);

    // A processor choice offers that processor's outputs from "Select Channel".
    page.populateOutputChannels(page.GetElementModel().index(3, Col::Processor), QStringLiteral("P1"));
    // The row stood on "ch1"; filling the outputs again drops that choice even though the
    // processor is the same.
    QCOMPARE(Cell(page, 3, Col::Output).toString(), QStringLiteral("Select Channel"));
}

void TestFlownInsert::fillStopsAtModelWithoutRigging()
{
    PanelProject fixture;
    ZynFlownLSInsert page(nullptr);
    ZynLoudSpeakerModel& model = page.GetElementModel();
    // Marks two rows that the second fill must not reach.
    model.setData(model.index(5, Col::Model), QStringLiteral("kept"), Qt::EditRole);
    model.setData(model.index(6, Col::Model), QStringLiteral("kept too"), Qt::EditRole);

    // A chain grid, A, B, C, D, then "Q", which has no rigging data.
    ZynRigConstraintsRegistry::ResetForTesting(QString::fromUtf8(R"(# Chain

## Registry

| Product name | Class |
|---|---|
| "VRAK-Wendral" | `GridC` |
| "A" | `AC` |
| "B" | `BC` |
| "C" | `CC` |
| "D" | `DC` |

## Chain family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GridC` | "VRAK-Wendral" | F | yes | — | — | 0 / 0 / 0 |
| `AC` | "A" | F | no | — | — | 0 / 0 / 0 |
| `BC` | "B" | F | no | — | — | 0 / 0 / 0 |
| `CC` | "C" | F | no | — | — | 0 / 0 / 0 |
| `DC` | "D" | F | no | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `GridC` | F | "A" |
| `AC` | F | "B" |
| `BC` | F | "C" |
| `CC` | F | "D" |
| `DC` | F | "Q" |
)"));
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("D"));
    // The grid and "A" to "D" fill rows 0 to 4. "Q" would be next but has no entry in the
    // registry, so the fill ends and rows 5 and 6 keep their marks.
    page.LoadDefaults();
    QCOMPARE(Cell(page, 1, Col::Model).toString(), QStringLiteral("A"));
    QCOMPARE(Cell(page, 4, Col::Model).toString(), QStringLiteral("D"));
    QCOMPARE(Cell(page, 4, Col::Id).toString(), QStringLiteral("4"));
    QCOMPARE(Cell(page, 5, Col::Model).toString(), QStringLiteral("kept"));
    QCOMPARE(Cell(page, 6, Col::Model).toString(), QStringLiteral("kept too"));
    QCOMPARE(page.CountWxtElements(), 0);
    // The count goes by the name in the model cell; the chain table above does not know this
    // product.
    model.setData(model.index(6, Col::Model), QStringLiteral("BRASK-WXT"), Qt::EditRole);
    QCOMPARE(page.CountWxtElements(), 1);
}

void TestFlownInsert::projectMode()
{
    PanelProject fixture;
    ZynFlownLSInsert page(nullptr);
    Ui_ZynFlownLSInsert* ui = page.form();
    // Mode 2 sets both boxes to fixed choices and locks them.
    page.ApplyProjectMode(2);
    QCOMPARE(ui->refPointscomboBox->currentText(), QStringLiteral("5:1"));
    QCOMPARE(ui->pickUpPointscomboBox->currentIndex(), 3);
    QVERIFY(!ui->refPointscomboBox->isEnabled());
    QVERIFY(!ui->pickUpPointscomboBox->isEnabled());
    // Going back frees the reference points only; the pick-up points stay locked in these modes
    // too. Mode 2 comes first so that the release itself is tested.
    for (int mode : { 0, 1 }) {
        page.ApplyProjectMode(mode);
        QVERIFY(ui->refPointscomboBox->isEnabled());
        QVERIFY(!ui->pickUpPointscomboBox->isEnabled());
    }
}

void TestFlownInsert::pullBackFrame()
{
    struct Case
    {
        int mode;
        bool offered;
    };
    for (const Case& c : { Case { 0, true }, Case { 1, false }, Case { 2, false } }) {
        PanelProject fixture;
        // Set before the page exists, because the model choices read below are already filled by
        // its constructor.
        fixture.project()->GetSettings()->applicationMode = c.mode;
        ZynFlownLSInsert page(nullptr);
        ZynLoudSpeakerModel& model = page.GetElementModel();
        const QStringList options = Cell(page, 2, Col::Model, ZynSettingsModel::Options).toStringList();
        QCOMPARE(options.contains(QStringLiteral("NYST-TAMSIN")), c.offered);
        QVERIFY(options.contains(QStringLiteral("BRASK-WXT")));
        // isHidden() is used because the page is never shown, and isVisible() would be false
        // whatever the frame's own setting.
        QVERIFY(page.form()->pullBackWidget->isHidden());
        // Writing to the model bypasses the offered choices, so the pull-back frame also gets into
        // the table in modes 1 and 2. The widget must stay hidden there all the same.
        model.setData(model.index(3, Col::Model), QStringLiteral("NYST-TAMSIN"), Qt::EditRole);
        page.updatePullBackVisibility();
        QCOMPARE(!page.form()->pullBackWidget->isHidden(), c.mode == 0);
    }
}

void TestFlownInsert::restoreSplayAngles()
{
    PanelProject fixture;
    ZynFlownLSInsert page(nullptr);
    ZynLoudSpeakerModel& model = page.GetElementModel();
    model.setData(model.index(1, Col::Splay), 1.0, Qt::EditRole);
    // 1.9 is stored as it stands; the adjustment to an allowed angle happens on restoring. Of 0.5,
    // 1 and 2, the nearest is 2.
    model.setData(model.index(2, Col::Splay), 1.9, Qt::EditRole);
    page.StoreSplayAngles();
    // Changed after storing, so that a restore that did nothing would leave 0.5.
    model.setData(model.index(1, Col::Splay), 0.5, Qt::EditRole);
    page.RestoreSplayAngles();
    QCOMPARE(Cell(page, 1, Col::Splay).toDouble(), 1.0);
    // An angle the row does not offer becomes the nearest allowed one.
    QCOMPARE(Cell(page, 2, Col::Splay).toDouble(), 2.0);
    // Row 0 offers no angles and keeps its cell.
    QVERIFY(!Cell(page, 0, Col::Splay).isValid());
}

void TestFlownInsert::positionAndLimits()
{
    PanelProject fixture;
    ZynFlownLSInsert page(nullptr);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_CENTIMETERS);
    // The limits are in metres while the position is entered in the display unit: 500 cm is 5 m
    // and lies inside, 1500 cm is 15 m and lies beyond 10.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
    page.SetReferencePosition(500, 0, 0);
    QCOMPARE(page.form()->xRefPos->value(), 500.0);
    QVERIFY(page.IsInsideAxisLimits());
    page.SetReferencePosition(1500, 0, 0);
    QVERIFY(!page.IsInsideAxisLimits());
    // The unit is process-wide and init() does not set it, so it is put back for the tests that
    // follow.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    QCOMPARE(page.GetInsertWidget(), page.form()->flownInsertWidget);
    QCOMPARE(page.GetElementTable(), page.form()->systemElements_tableWidget);
}

void TestFlownInsert::tabFromPanReachesPositionGroup()
{
    PanelProject fixture;
    ZynFlownLSInsert page(nullptr);
    // Keyboard focus only takes effect in an active window, so the page is shown and waited for
    // before the key is sent.
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.form()->toeAngle->setFocus();
    QTest::keyClick(page.form()->toeAngle, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), page.form()->widget_36);
}

void TestFlownInsert::registeredInDialog()
{
    PanelProject fixture;
    // Created without a parent, so the unique_ptr owns the page.
    std::unique_ptr<ZynLSInsertBase> flown(CreateLSInsertPage(ZynLSInsertPageKind::Flown, nullptr));
    QVERIFY(qobject_cast<ZynFlownLSInsert*>(flown.get()));
    ZynLSInsert dialog(nullptr);
    // The dialog has to hold the same kind of page under this key, not merely be able to create
    // one.
    QVERIFY(qobject_cast<ZynFlownLSInsert*>(dialog.GetPage(ZynLSInsertPageKind::Flown)));
}

QTEST_MAIN(TestFlownInsert)
#include "tst_flowninsert.moc"
