// The array-correction page: PELTO types, exclusive output ownership, the
// array and mid-shaping status, names, sizes and the Tab key out of the last row.
#include "dialogs/processors/ZynArrayCorrectionTab.h"

#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynArrayCorrectionTab.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Every signal of the tab in one list, in emission order.
struct Recorder
{
    QStringList events;

    // Texts hold the signal's arguments in their own order, which differs: some signals send the
    // row first, others last. A test compares the whole list, so an extra, missing or reordered
    // signal fails it.
    explicit Recorder(ZynArrayCorrectionTab& tab)
    {
        QObject::connect(
            &tab, &ZynArrayCorrectionTab::ArrayTypeChanged, [this](const QString& type, int row) {
                events << QStringLiteral("type %1 %2").arg(type).arg(row);
            });
        // A bool is written as 0 or 1: "pelto 2 0" is row 2 switched off.
        QObject::connect(&tab, &ZynArrayCorrectionTab::PELTO_ArrayStatusChanged,
            [this](int row, bool on) { events << QStringLiteral("pelto %1 %2").arg(row).arg(on); });
        QObject::connect(&tab, &ZynArrayCorrectionTab::arrayStatusChanged,
            [this](int row, bool on) { events << QStringLiteral("status %1 %2").arg(row).arg(on); });
        // Row and output both count from 0, so "assign 1 2 1" says that row 1 took the output
        // labelled 3.
        QObject::connect(
            &tab, &ZynArrayCorrectionTab::arrayAssignmentChanged, [this](int row, int output, bool on) {
                events << QStringLiteral("assign %1 %2 %3").arg(row).arg(output).arg(on);
            });
        QObject::connect(
            &tab, &ZynArrayCorrectionTab::ACT_ArrayNameChanged, [this](int row, const QString& name) {
                // The brackets make leading and trailing spaces visible in a failed comparison.
                events << QStringLiteral("name %1 [%2]").arg(row).arg(name);
            });
        // The value comes before the row here: "size 24 6" is size 24 on row 6.
        QObject::connect(&tab, &ZynArrayCorrectionTab::arraySizeChanged,
            [this](int size, int row) { events << QStringLiteral("size %1 %2").arg(size).arg(row); });
        QObject::connect(&tab, &ZynArrayCorrectionTab::PELTO_arrayLowSizeChanged,
            [this](float value, int row) { events << QStringLiteral("low %1 %2").arg(value).arg(row); });
        QObject::connect(&tab, &ZynArrayCorrectionTab::PELTO_arrayLowMidSizeChanged,
            [this](float value, int row) { events << QStringLiteral("low-mid %1 %2").arg(value).arg(row); });
    }
};

// Finds the button through the cell's child list, where k equals the label on the button: k = 3 is
// output 3, stored at index 2 of the tab's lists. Child 0 is not an output button. The lookup
// depends on the order in which the cell's children are created.
QPushButton* outputButton(const ZynArrayCorrectionTab& tab, int row, int k)
{
    return qobject_cast<QPushButton*>(
        tab.ui->arrayCorrectionTableWidget->cellWidget(row, 4)->children().at(k));
}

} // namespace

// Each test builds its own tab and works on the tab's members directly, so no state passes from
// one test to the next.
class TestArrayCorrectionTab : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void construction();
    void peltoTypeShowsItsControls();
    void outputBelongsToOneRow();
    void statusAndMidShaping();
    void namesAndSizes();
    void tabLeavesTheLastRow_data();
    void tabLeavesTheLastRow();
};

void TestArrayCorrectionTab::construction()
{
    auto tab = std::make_unique<ZynArrayCorrectionTab>();
    QCOMPARE(tab->objectName(), QStringLiteral("ZynArrayCorrectionTab"));
    QCOMPARE(tab->windowTitle(), QStringLiteral("MainWindow"));
    QTableWidget* table = tab->ui->arrayCorrectionTableWidget;
    QCOMPARE(table->rowCount(), 8);
    QCOMPARE(table->columnCount(), 6);
    // The two words head the two boxes that share this one cell, so the exact number of spaces is
    // part of the expected text.
    QCOMPARE(table->horizontalHeaderItem(5)->text(),
        QStringLiteral("PELTO Mid Shaping Settings\n") + QString(28, ' ') + "Low" + QString(8, ' ')
            + "Low Mid");
    // No row starts with a PELTO type, so the column for its settings starts hidden.
    QVERIFY(table->isColumnHidden(5));
    QCOMPARE(table->columnWidth(2), 110);
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(4), QHeaderView::Stretch);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 38);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // With the table's own Tab handling off, the key travels between the widgets in the cells;
    // tabLeavesTheLastRow relies on this.
    QVERIFY(!table->tabKeyNavigation());
    // -1 marks an output that no row owns. The list is indexed by output, not by row.
    QCOMPARE(tab->m_outputAssignments, QVector<int>(16, -1));
    QCOMPARE(tab->m_checkedAssignmentButtons, QVector<QPushButton*>(16, nullptr));
    // Column 2: the frame's second child is the type box; column 4: children 1..16 the outputs.
    QCOMPARE(table->cellWidget(3, 2)->children().at(1), tab->m_typeCombos[3]);
    QCOMPARE(outputButton(*tab, 3, 16)->text(), QStringLiteral("16"));
    // This flat list does not start at row 0: its first entry is output 1 of the last row, row 7.
    // Use outputButton to find a button by row.
    QCOMPARE(tab->m_assignmentButtons[0], outputButton(*tab, 7, 1));
    QCOMPARE(tab->m_nameEdits[2]->text(), QStringLiteral("Array 3"));
    QVERIFY(tab->m_statusButtons[0]->isChecked());
    QCOMPARE(tab->m_typeCombos[0]->currentText(), QStringLiteral("ZYK"));
    QCOMPARE(tab->m_typeCombos[0]->count(), 9);

    tab->SetHighOutputAssignmentsVisible(false);
    // The tab is never shown here, so isVisible() would be false for every button. isHidden()
    // tells whether the button itself was hidden. The checks take both ends of the range, 9 and
    // 16, and button 8 just below it.
    QVERIFY(outputButton(*tab, 0, 9)->isHidden() && outputButton(*tab, 7, 16)->isHidden());
    QVERIFY(!outputButton(*tab, 0, 8)->isHidden());
    tab->SetHighOutputAssignmentsVisible(true);
    QVERIFY(!outputButton(*tab, 5, 12)->isHidden());
    // Deleting the tab frees every cell widget once (the sanitizer build checks it).
}

void TestArrayCorrectionTab::peltoTypeShowsItsControls()
{
    ZynArrayCorrectionTab tab;
    Recorder recorder(tab);
    // A value other than 0 is set first, so that the reset made by the change of type can be seen.
    tab.m_peltoLowBoxes[2]->setValue(3);
    tab.m_typeCombos[2]->setCurrentText("PELTO (4-9)");
    QVERIFY(!tab.ui->arrayCorrectionTableWidget->isColumnHidden(5));
    QVERIFY(!tab.m_peltoStatusButtons[2]->isHidden());
    QVERIFY(!tab.m_peltoLowBoxes[2]->isHidden() && !tab.m_peltoLowMidBoxes[2]->isHidden());
    QCOMPARE(tab.m_peltoLowBoxes[2]->value(), 0.0);
    QVERIFY(tab.m_peltoLowBoxes[2]->isEnabled());
    QVERIFY(tab.m_sizeBoxes[2]->isHidden());
    QVERIFY(!tab.m_sizeLabels[2]->isHidden());
    // The label shows the part in parentheses: "PELTO (4-9)" gives "4-9" in place of the editable
    // size.
    QCOMPARE(tab.m_sizeLabels[2]->text(), QStringLiteral("4-9"));
    // Choosing a PELTO type reports mid shaping as off before it reports the type, although it was
    // not on before.
    QCOMPARE(recorder.events, (QStringList { "pelto 2 0", "type PELTO (4-9) 2" }));

    recorder.events.clear();
    tab.m_typeCombos[2]->setCurrentText("ZYK");
    QVERIFY(tab.m_peltoStatusButtons[2]->isHidden() && tab.m_peltoLowBoxes[2]->isHidden());
    QVERIFY(!tab.m_sizeBoxes[2]->isHidden() && tab.m_sizeLabels[2]->isHidden());
    QVERIFY(tab.ui->arrayCorrectionTableWidget->isColumnHidden(5));
    // Going back to another type sends the type alone, without a mid-shaping signal.
    QCOMPARE(recorder.events, QStringList { "type ZYK 2" });

    // Another row still showing PELTO keeps the column.
    tab.m_typeCombos[0]->setCurrentText("PELTO (2-5)");
    // Rows 0 and 1 both show PELTO, then row 1 leaves. Row 0 still needs the column and keeps its
    // size text "2-5".
    tab.m_typeCombos[1]->setCurrentText("PELTO (8-12)");
    tab.m_typeCombos[1]->setCurrentText("GARVEN");
    QVERIFY(!tab.ui->arrayCorrectionTableWidget->isColumnHidden(5));
    QCOMPARE(tab.m_sizeLabels[0]->text(), QStringLiteral("2-5"));
}

// Follows output 3, index 2, from row 1 to row 4 and then to no row.
void TestArrayCorrectionTab::outputBelongsToOneRow()
{
    ZynArrayCorrectionTab tab;
    Recorder recorder(tab);
    outputButton(tab, 1, 3)->click();
    outputButton(tab, 4, 3)->click();
    // Each click first reports mid shaping off for the clicked row. On the second click the old
    // owner's release, "assign 1 2 0", comes before the new claim, "assign 4 2 1", so a listener
    // never sees the output in two rows.
    QCOMPARE(recorder.events,
        (QStringList { "pelto 1 0", "assign 1 2 1", "pelto 4 0", "assign 1 2 0", "assign 4 2 1" }));
    QVERIFY(!outputButton(tab, 1, 3)->isChecked());
    QVERIFY(outputButton(tab, 4, 3)->isChecked());
    QCOMPARE(tab.m_outputAssignments[2], 4);

    recorder.events.clear();
    outputButton(tab, 4, 3)->click();
    QCOMPARE(recorder.events, (QStringList { "pelto 4 0", "assign 4 2 0" }));
    QCOMPARE(tab.m_outputAssignments[2], -1);
    // The last button stays remembered after it is unchecked. Ownership has to be read from
    // m_outputAssignments, which is back at -1.
    QCOMPARE(tab.m_checkedAssignmentButtons[2], outputButton(tab, 4, 3));

    // Outputs are independent of each other.
    outputButton(tab, 0, 16)->click();
    // One row may own several outputs: row 0 now holds outputs 16 and 1, at indices 15 and 0.
    outputButton(tab, 0, 1)->click();
    QCOMPARE(tab.m_outputAssignments[15], 0);
    QCOMPARE(tab.m_outputAssignments[0], 0);
}

void TestArrayCorrectionTab::statusAndMidShaping()
{
    // Declared before the tab, so it is destroyed after it and is there for every question the tab
    // asks.
    ScriptedMessageHandler messages;
    ZynArrayCorrectionTab tab;
    Recorder recorder(tab);
    tab.m_typeCombos[3]->setCurrentText("PELTO (2-5)");
    ZynBypassButton* pelto = tab.m_peltoStatusButtons[3];

    // Bypassing the array turns mid shaping off first.
    recorder.events.clear();
    // The status button starts checked, so this click bypasses the row.
    tab.m_statusButtons[3]->click();
    QCOMPARE(tab.m_statusButtons[3]->text(), QStringLiteral("Bypassed"));
    QCOMPARE(recorder.events, (QStringList { "pelto 3 0", "status 3 0" }));
    QVERIFY(!tab.m_peltoLowBoxes[3]->isEnabled() && !tab.m_peltoLowMidBoxes[3]->isEnabled());

    // A bypassed row cannot switch mid shaping on.
    recorder.events.clear();
    // The click checks the button, and the tab takes that back. It still reports "pelto 3 0", and
    // asks no question.
    pelto->click();
    QVERIFY(!pelto->isChecked());
    QCOMPARE(pelto->text(), QStringLiteral("Bypassed"));
    QCOMPARE(recorder.events, QStringList { "pelto 3 0" });
    QVERIFY(messages.messages.empty());

    // Enabled again: the question, No keeps it off silently, Yes switches it on.
    tab.m_statusButtons[3]->click();
    // Drops the events of enabling the row again, which are not under test here.
    recorder.events.clear();
    // The answer has to be ready before the click, because click() returns only after the question
    // has been asked and answered.
    messages.answers = { ZYN_RESPONSE_NO };
    pelto->click();
    QCOMPARE(messages.messages.size(), size_t(1));
    QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_QUESTION);
    QVERIFY(messages.messages[0].title.isEmpty());
    QCOMPARE(messages.messages[0].timeout, -1);
    QVERIFY(
        messages.messages[0].text.startsWith("Are you sure you want to enable PELTO Mid Shaping? \n This"));
    QVERIFY(!pelto->isChecked());
    // Refusing by No sends nothing, unlike the refusal on a bypassed row above, which reports the
    // state as off.
    QVERIFY(recorder.events.isEmpty());
    messages.answers = { ZYN_RESPONSE_YES };
    pelto->click();
    QVERIFY(pelto->isChecked());
    QCOMPARE(pelto->text(), QStringLiteral("Enabled"));
    QCOMPARE(recorder.events, QStringList { "pelto 3 1" });
    recorder.events.clear();
    pelto->click();
    QCOMPARE(pelto->text(), QStringLiteral("Bypassed"));
    QCOMPARE(recorder.events, QStringList { "pelto 3 0" });

    // The values go out as floats, with their row.
    recorder.events.clear();
    // setValue does not emit editingFinished, so the test emits it by hand, as Enter or leaving
    // the box would. Mid shaping is off again at this point, and the values are sent all the same.
    tab.m_peltoLowBoxes[3]->setValue(-2.5);
    emit tab.m_peltoLowBoxes[3]->editingFinished();
    // 20 is above the box's maximum and is cut to 15, which is the value sent.
    tab.m_peltoLowMidBoxes[3]->setValue(20);
    emit tab.m_peltoLowMidBoxes[3]->editingFinished();
    QCOMPARE(recorder.events, (QStringList { "low -2.5 3", "low-mid 15 3" }));
}

void TestArrayCorrectionTab::namesAndSizes()
{
    ZynArrayCorrectionTab tab;
    Recorder recorder(tab);
    // The spaces around the name are removed both in the box and in the signal. setText alone
    // sends nothing; the name goes out when editing ends.
    tab.m_nameEdits[5]->setText("  Main  ");
    emit tab.m_nameEdits[5]->editingFinished();
    QCOMPARE(tab.m_nameEdits[5]->text(), QStringLiteral("Main"));
    // Setting the name from code changes the box without a signal: "Restored" does not appear
    // among the events below.
    tab.SetArrayName(5, "Restored");
    QCOMPARE(tab.m_nameEdits[5]->text(), QStringLiteral("Restored"));
    // 30 is cut to 24. The second edit enters 24 itself and is sent again, so an unchanged value
    // is not filtered out.
    tab.m_sizeBoxes[6]->setValue(30);
    emit tab.m_sizeBoxes[6]->editingFinished();
    tab.m_sizeBoxes[6]->setValue(24);
    emit tab.m_sizeBoxes[6]->editingFinished();
    QCOMPARE(recorder.events, (QStringList { "name 5 [Main]", "size 24 6", "size 24 6" }));
    // A slot called without a sender does nothing.
    QMetaObject::invokeMethod(&tab, "OnArrayNameChanged");
    QMetaObject::invokeMethod(&tab, "OnArrayCorrectionAssignment3Clicked", Q_ARG(bool, true));
    // Still the three events from above; neither call added one.
    QCOMPARE(recorder.events.size(), 3);
}

// Each row runs the test once, because the last field of the last row depends on whether the size
// column is there.
void TestArrayCorrectionTab::tabLeavesTheLastRow_data()
{
    QTest::addColumn<bool>("sizeHidden");
    QTest::newRow("size column shown") << false;
    QTest::newRow("size column hidden") << true;
}

void TestArrayCorrectionTab::tabLeavesTheLastRow()
{
    QFETCH(bool, sizeHidden);
    ZynArrayCorrectionTab tab;
    tab.SetSizeColumnHidden(sizeHidden);
    if (sizeHidden)
        tab.ui->arrayCorrectionTableWidget->hideColumn(3);
    // Focus and Tab handling need a real active window, unlike the other tests, which never show
    // the tab.
    tab.show();
    tab.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    // The last field is the size box, or the name box when sizes are hidden. The cast gives both
    // branches the common type QWidget*.
    QWidget* last = sizeHidden ? static_cast<QWidget*>(tab.m_nameEdits.last()) : tab.m_sizeBoxes.last();
    last->setFocus();
    QTRY_VERIFY(last->hasFocus());
    // The shortcut-override event of the key is swallowed, its press moves
    // the focus to the table instead of out of the tab.
    QTest::keyClick(last, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tab.ui->arrayCorrectionTableWidget);
    // Elsewhere Tab moves on as usual.
    tab.m_nameEdits[0]->setFocus();
    QTRY_VERIFY(tab.m_nameEdits[0]->hasFocus());
    QTest::keyClick(tab.m_nameEdits[0], Qt::Key_Tab);
    // From the name in row 0 the next field is the size box of that row, or the name in row 1 when
    // there are no size boxes to visit.
    QCOMPARE(QApplication::focusWidget(),
        sizeHidden ? static_cast<QWidget*>(tab.m_nameEdits[1]) : tab.m_sizeBoxes[0]);
}

// Supplies main() with the QApplication that widgets need. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestArrayCorrectionTab)
#include "tst_arraycorrectiontab.moc"
