// The gradient insert page: its two-row element table, steering delay and
// quantity lists, polarity, default outputs, processor and output renames,
// the quantity reading and the Return key.
#include "InsertPageFixture.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynGradientLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynGradientLSInsert.h"
#include "widgets/ZynCustomComboBox.h"

#include <QLabel>
#include <QtTest>

namespace {

// Counts the accepts that the Return key triggers.
class CountingGradientPage : public ZynGradientLSInsert
{
public:
    CountingGradientPage()
        : ZynGradientLSInsert(nullptr)
    { }
    // Replaces the page's own accept, so a key press shows up as a count and no insertion is run.
    void onAccept() override { ++accepts; }
    int accepts = 0;
};

QString CellText(ZynGradientLSInsert& page, int row, int column)
{
    QComboBox* combo = GetCellComboBox(page.form()->systemElements_tableWidget, row, column);
    return combo ? combo->currentText() : QStringLiteral("<none>");
}

QStringList Items(ZynGradientLSInsert& page, int row, int column)
{
    QStringList items;
    QComboBox* combo = GetCellComboBox(page.form()->systemElements_tableWidget, row, column);
    // The combo test is part of the loop condition, so a cell without a combo box yields an empty
    // list.
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The cell must already hold a combo box. If the box is not editable, a text missing from its list
// leaves the earlier choice standing, so the tests read the result back afterwards.
void Choose(ZynGradientLSInsert& page, int row, int column, const QString& text)
{
    GetCellComboBox(page.form()->systemElements_tableWidget, row, column)->setCurrentText(text);
}

void SelectModel(ZynGradientLSInsert& page, const QString& model)
{
    // setModels takes a list index, not a name. findText gives -1 for an unlisted name, so the
    // name must be one of the page's models.
    page.setModels(page.ModelCombo()->findText(model));
}

} // namespace

// Qt Test runs these slots in the order declared here, whatever the order of the bodies below, and
// calls a test once for each row added by its _data partner. Tests that need a project open their
// own, so they do not rely on what an earlier test left behind.
class TestGradientInsert : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void table();
    void steeringDelay_data();
    void steeringDelay();
    void quantityKeptOrReset();
    void polarity();
    void defaultOutputs();
    void renames();
    void outputRowsKeptApart_data();
    void outputRowsKeptApart();
    void speakerValue_data();
    void speakerValue();
    void returnAccepts();
    void registeredInDialog();
};

void TestGradientInsert::initTestCase()
{
    // If this check fails, Qt Test runs none of the tests.
    QVERIFY(PreparePanelServices());
}

void TestGradientInsert::table()
{
    // The project has to be open before the page is constructed, because a page built without one
    // has no rows, as the second half of this test shows. Declared first, it also outlives the
    // page.
    PanelProject fixture;
    ZynGradientLSInsert page(nullptr);
    QTableWidget* table = page.form()->systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 2);
    // The model cell spans both rows, so one model combo box serves the whole pair while processor
    // and output are chosen per row.
    QCOMPARE(table->rowSpan(0, 1), 2);
    QCOMPARE(page.ModelCombo()->currentText(), QStringLiteral("310-SUBRA"));
    QCOMPARE(page.ModelCombo()->count(), 4);
    QCOMPARE(CellText(page, 0, 4), QStringLiteral("Select Processor"));
    QCOMPARE(CellText(page, 1, 5), QStringLiteral("Select Channel"));
    // The cell widget carries its combo box as a QObject pointer in a dynamic property. The cast
    // gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(table->cellWidget(0, 1)->property("systemElementsModelsFrame").value<QObject*>(),
        static_cast<QObject*>(page.ModelCombo()));
    QCOMPARE(page.form()->quantityComboBox->currentText(), QStringLiteral("Quantity 6"));
    QCOMPARE(page.form()->quantityComboBox->count(), 5);
    QCOMPARE(page.form()->label_2->text(), QStringLiteral("Steering Delay: 2.5 ms"));
    QCOMPARE(page.GetInsertWidget(), page.form()->gradientLSInsertWidget);
    QCOMPARE(page.GetDefaultSystemName(), fixture.project()->GetNextSystemName(4));

    // A page made before any project builds its rows when defaults load.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Built while no project is open, and kept alive while the next one opens, so that
    // LoadDefaults alone has to supply the missing rows.
    ZynGradientLSInsert early(nullptr);
    QCOMPARE(early.form()->systemElements_tableWidget->rowCount(), 0);
    PanelProject later;
    early.LoadDefaults();
    QCOMPARE(early.form()->systemElements_tableWidget->rowCount(), 2);
    QVERIFY(early.ModelCombo());
}

// The delay depends on the model and the quantity together and does not simply rise with the
// quantity: 530-SUBRA expects 3.4 ms for 5, 3.37 for 12 and 3.45 for 15. The label drops trailing
// zeros, hence 3.4 and not 3.40.
void TestGradientInsert::steeringDelay_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("label");
    QTest::newRow("530 x12") << "530-SUBRA"
                             << "Quantity 12"
                             << "Steering Delay: 3.37 ms";
    QTest::newRow("530 x15") << "530-SUBRA"
                             << "Quantity 15"
                             << "Steering Delay: 3.45 ms";
    QTest::newRow("530 x5") << "530-SUBRA"
                            << "Quantity 5"
                            << "Steering Delay: 3.4 ms";
    QTest::newRow("310 x9") << "310-SUBRA"
                            << "Quantity 9"
                            << "Steering Delay: 2.5 ms";
    QTest::newRow("420 x3") << "420-SUBRA"
                            << "Quantity 3"
                            << "Steering Delay: 3.2 ms";
    QTest::newRow("970 x15") << "970-SUBRA"
                             << "Quantity 15"
                             << "Steering Delay: 3.4 ms";
}

void TestGradientInsert::steeringDelay()
{
    QFETCH(QString, model);
    QFETCH(QString, quantity);
    QFETCH(QString, label);
    PanelProject fixture;
    ZynGradientLSInsert page(nullptr);
    // The model comes first because changing it can rebuild the quantity list and reset the
    // choice.
    SelectModel(page, model);
    page.form()->quantityComboBox->setCurrentText(quantity);
    // Confirms that the quantity really was in this model's list; otherwise the label below would
    // be compared for a different quantity.
    QCOMPARE(page.form()->quantityComboBox->currentText(), quantity);
    QCOMPARE(page.form()->label_2->text(), label);
}

// Follows one page through several models: a quantity survives the switch if the new model offers
// it, and otherwise drops to Quantity 3, not to the Quantity 6 the page starts with.
void TestGradientInsert::quantityKeptOrReset()
{
    PanelProject fixture;
    ZynGradientLSInsert page(nullptr);
    SelectModel(page, "530-SUBRA");
    QCOMPARE(page.form()->quantityComboBox->count(), 7);
    page.form()->quantityComboBox->setCurrentText("Quantity 9");
    // Quantity 9 exists for both models, so this switch must leave it alone.
    SelectModel(page, "970-SUBRA");
    QCOMPARE(page.form()->quantityComboBox->currentText(), QStringLiteral("Quantity 9"));
    page.form()->quantityComboBox->setCurrentText("Quantity 15");
    // Quantity 15 does not survive this switch. The list now has six entries, while a freshly
    // built page starts with five for the same model.
    SelectModel(page, "310-SUBRA");
    QCOMPARE(page.form()->quantityComboBox->count(), 6);
    QCOMPARE(page.form()->quantityComboBox->currentText(), QStringLiteral("Quantity 3"));
    QCOMPARE(page.ModelCombo()->toolTip(), QStringLiteral("310-SUBRA"));

    // The page switch keeps the model.
    SelectModel(page, "420-SUBRA");
    page.RefreshModelOptions();
    QCOMPARE(page.ModelCombo()->currentText(), QStringLiteral("420-SUBRA"));
}

// One check box drives both labels, and the rows must stay opposite in either state. Checked means
// that row 0 is reversed, and the box's own text changes with it.
void TestGradientInsert::polarity()
{
    PanelProject fixture;
    ZynGradientLSInsert page(nullptr);
    QCOMPARE(page.PolarityLabel(0)->text(), QStringLiteral("Normal"));
    QCOMPARE(page.PolarityLabel(1)->text(), QStringLiteral("Reversed"));
    page.form()->normal->setChecked(true);
    QCOMPARE(page.form()->normal->text(), QStringLiteral("Reversed"));
    QCOMPARE(page.PolarityLabel(0)->text(), QStringLiteral("Reversed"));
    QCOMPARE(page.PolarityLabel(1)->text(), QStringLiteral("Normal"));
    // Unchecking has to restore both rows, not just the one the box describes.
    page.form()->normal->setChecked(false);
    QCOMPARE(page.PolarityLabel(0)->text(), QStringLiteral("Normal"));
    QCOMPARE(page.PolarityLabel(1)->text(), QStringLiteral("Reversed"));
}

void TestGradientInsert::defaultOutputs()
{
    struct Case
    {
        int outputs;
        const char* row0;
        const char* row1;
    };
    // With eight outputs the rows take ch1 and ch2. With a single output row 0 uses it up, so row
    // 1 keeps P1 as its processor but has no channel left to take.
    for (const Case& c : { Case { 8, "ch1", "ch2" }, Case { 1, "ch1", "Select Channel" } }) {
        // A fresh project for each pass, so the second P1 does not meet the first.
        PanelProject fixture;
        QVERIFY(AddTestProcessor(fixture.project(), "P1", c.outputs));
        ZynGradientLSInsert page(nullptr);
        // The constructor leaves the rows unassigned even when a processor exists; the default
        // patch is made by this call.
        page.LoadDefaults();
        QCOMPARE(CellText(page, 0, 4), QStringLiteral("P1"));
        QCOMPARE(CellText(page, 1, 4), QStringLiteral("P1"));
        QCOMPARE(CellText(page, 0, 5), QString::fromLatin1(c.row0));
        QCOMPARE(CellText(page, 1, 5), QString::fromLatin1(c.row1));
        QCOMPARE(page.form()->quantityComboBox->currentIndex(), 2);
    }

    // Without processors both rows stay unassigned.
    PanelProject fixture;
    ZynGradientLSInsert page(nullptr);
    page.LoadDefaults();
    QCOMPARE(CellText(page, 0, 4), QStringLiteral("Select Processor"));
    QCOMPARE(CellText(page, 0, 5), QStringLiteral("Select Channel"));
}

void TestGradientInsert::renames()
{
    PanelProject fixture;
    ZynDeviceConfigurationSettings* processor = AddTestProcessor(fixture.project(), "P1", 8);
    QVERIFY(processor);
    ZynGradientLSInsert page(nullptr);
    page.LoadDefaults();

    // One output renamed: that row follows, the other keeps its output.
    processor->GetOutputMap()->FindChannelByName("ch1")->GetSettings()->SetLabel("front");
    page.UpdateOutputChannelOptions({ { "P1", { { "ch1", "front" } } } });
    QCOMPARE(CellText(page, 0, 5), QStringLiteral("front"));
    QCOMPARE(CellText(page, 1, 5), QStringLiteral("ch2"));

    // The processor renamed: both rows keep it and their outputs.
    QVERIFY(fixture.project()->RenameSignalProcessor("P9", "P1"));
    page.UpdateProcessorOptions({ { "P1", "P9" } });
    QCOMPARE(CellText(page, 0, 4), QStringLiteral("P9"));
    QCOMPARE(CellText(page, 0, 5), QStringLiteral("front"));
    QCOMPARE(CellText(page, 1, 5), QStringLiteral("ch2"));

    // A processor the project no longer has.
    page.UpdateProcessorOptions({ { "P9", "gone" } });
    QCOMPARE(CellText(page, 0, 4), QStringLiteral("Select Processor"));
    QCOMPARE(CellText(page, 0, 5), QStringLiteral("Select Channel"));
}

// The last row shows that digits followed by a letter do not count: "12a" gives 0, not 12. A text
// without a number gives 0 as well.
void TestGradientInsert::speakerValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "Quantity 12" << 12;
    QTest::newRow("sign ignored") << "Quantity -5" << 5;
    QTest::newRow("no digit") << "Quantity" << 0;
    QTest::newRow("digit inside") << "12a" << 0;
}

void TestGradientInsert::speakerValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // A static call, so this test needs neither a project nor a page.
    QCOMPARE(ZynGradientLSInsert::getSpeakerval(text), value);
}

// The counter runs on through the three key presses, so each expected value includes the earlier
// ones.
void TestGradientInsert::returnAccepts()
{
    PanelProject fixture;
    CountingGradientPage page;
    QTest::keyClick(&page, Qt::Key_Return);
    QCOMPARE(page.accepts, 1);
    // Enter on the number pad is a separate key that arrives with the keypad modifier, and it has
    // to accept like Return.
    QTest::keyClick(&page, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(page.accepts, 2);
    // With Shift held the key must not accept, so the count stays at 2.
    QTest::keyClick(&page, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(page.accepts, 2);
}

void TestGradientInsert::registeredInDialog()
{
    PanelProject fixture;
    ZynLSInsert dialog(nullptr);
    // The cast gives null if the dialog has no page of this kind or holds one of another class, so
    // this covers both cases.
    QVERIFY(qobject_cast<ZynGradientLSInsert*>(dialog.GetPage(ZynLSInsertPageKind::Gradient)));
}

// type1 is the type of the second processor and has no effect in the first row, where both table
// rows share P1. P1 itself is a Marrick 616 throughout, so the second row pairs two separate
// devices of one type.
void TestGradientInsert::outputRowsKeptApart_data()
{
    QTest::addColumn<QString>("type1");
    QTest::addColumn<bool>("oneProcessor");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("one processor") << "Marrick 616" << true << true;
    QTest::newRow("two of one type") << "Marrick 616" << false << true;
    QTest::newRow("different types") << "Ostrel 616" << false << false;
}

// The constructor's fill leaves the lists as built. While both rows use
// processors of one type, an output chosen in one row leaves the other
// row's list and each row keeps its own choice; of different types, each
// row offers its processor's full list.
void TestGradientInsert::outputRowsKeptApart()
{
    QFETCH(QString, type1);
    QFETCH(bool, oneProcessor);
    QFETCH(bool, excluded);
    PanelProject fixture;
    ZynProject* project = fixture.project();
    QVERIFY(project->AddSignalProcessor("Marrick 616", "P1"));
    const QString second = oneProcessor ? "P1" : "P2";
    if (!oneProcessor)
        QVERIFY(project->AddSignalProcessor(type1, second));
    ZynGradientLSInsert page(nullptr);
    // P1 already exists, yet the output lists hold just the placeholder until a processor is
    // chosen. The processor list is complete from the start.
    QCOMPARE(Items(page, 0, 5), QStringList("Select Channel"));
    QCOMPARE(Items(page, 1, 5), QStringList("Select Channel"));
    QCOMPARE(Items(page, 1, 4), QStringList("Select Processor") + project->GetSignalProcessorNames(false));

    Choose(page, 0, 4, "P1");
    Choose(page, 1, 4, second);
    // The expected lists are the placeholder followed by the processor's outputs, so index 3 is
    // the third output and index 5 the fifth.
    const QStringList front = QStringList("Select Channel")
        + project->GetSignalProcessor("P1")->GetOutputMap()->GetChannelNames();
    const QStringList rear = QStringList("Select Channel")
        + project->GetSignalProcessor(second)->GetOutputMap()->GetChannelNames();
    // The placeholder plus sixteen outputs, which also makes the indexes used below valid.
    QCOMPARE(front.size(), 17);
    QCOMPARE(Items(page, 0, 5), front);
    QCOMPARE(Items(page, 1, 5), rear);

    Choose(page, 0, 5, front[3]);
    // With different types the same name stays on offer in the other row, so the exclusion goes by
    // processor type and not by channel name alone.
    QCOMPARE(Items(page, 1, 5).contains(front[3]), !excluded);
    Choose(page, 1, 5, rear[5]);
    QCOMPARE(Items(page, 0, 5).contains(rear[5]), !excluded);
    // Checked again because row 1's own choice must not bring back the output that row 0 holds.
    QCOMPARE(Items(page, 1, 5).contains(front[3]), !excluded);
    QCOMPARE(CellText(page, 0, 5), front[3]);
    QCOMPARE(CellText(page, 1, 5), rear[5]);
    if (!excluded) {
        QCOMPARE(Items(page, 0, 5), front);
        QCOMPARE(Items(page, 1, 5), rear);
    }
}

// Supplies a main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGradientInsert)
#include "tst_gradientinsert.moc"
