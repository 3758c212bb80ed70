// The low-mid beam-control tab on its own: its form, the validation of its
// rows through their widgets, the layout switch, what it emits and the Tab
// key out of the last row.
#include "dialogs/processors/ZynLowMidBeamTab.h"

#include "style/ZynStyle.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"
#include "widgets/tests/WidgetTestSetup.h"

#include "ui_ZynLowMidBeamTab.h"

#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Every signal of the tab, in order, as "name row value".
struct Recorder
{
    // The connections have no receiver object, so they last as long as the tab and hold a pointer
    // to this recorder. It must not be copied or moved, and the tab must not emit after it is
    // gone.
    explicit Recorder(ZynLowMidBeamTab& tab)
    {
        // The slots below capture by value and so each keep a copy of this function; all copies
        // append to the same list, which preserves the order across different signals. A bool is
        // written as true or false.
        const auto record = [this](const QString& name, int row, const QVariant& value) {
            lines << QString("%1 %2 %3").arg(name).arg(row).arg(value.toString());
        };
        QObject::connect(&tab, &ZynLowMidBeamTab::LowMidStatusChanged,
            [=](int row, bool on) { record("status", row, on); });
        QObject::connect(&tab, &ZynLowMidBeamTab::LowMidElePerOutChanged,
            [=](int row, int n) { record("perOut", row, n); });
        QObject::connect(&tab, &ZynLowMidBeamTab::LowMidNoOfElementChanged,
            [=](int row, int n) { record("elements", row, n); });
        QObject::connect(&tab, &ZynLowMidBeamTab::LowMidElementLocChanged,
            [=](int row, int n) { record("location", row, n); });
        QObject::connect(&tab, &ZynLowMidBeamTab::BeamAngleChanged,
            [=](int row, float angle) { record("angle", row, double(angle)); });
        QObject::connect(&tab, &ZynLowMidBeamTab::LMBC_ArrayNameChanged,
            [=](int row, const QString& name) { record("name", row, name); });
        QObject::connect(&tab, &ZynLowMidBeamTab::ProductTypeChanged,
            [=](int row, const QString& product) { record("product", row, product); });
        QObject::connect(
            &tab, &ZynLowMidBeamTab::StartOnOutputChanged, [=](int row, int n) { record("start", row, n); });
        QObject::connect(&tab, &ZynLowMidBeamTab::ControlTypeChanged,
            [=](int row, const QString& type) { record("type", row, type); });
        // Only the number of frequencies is recorded, so a row with 12 outputs gives "freqs 0 12".
        QObject::connect(&tab, &ZynLowMidBeamTab::LMBCFreqChanged,
            [=](const QVector<float>& f, int row) { record("freqs", row, f.size()); });
        // This signal, like the one for the frequencies, passes its row last; the record puts it
        // first as for the others.
        QObject::connect(
            &tab, &ZynLowMidBeamTab::OnEndOutputChanged, [=](int end, int row) { record("end", row, end); });
        // The signal has no arguments. Row -1 and an empty value stand in, which makes the line
        // "error -1 " with a trailing space, and the tests have to look for exactly that.
        QObject::connect(
            &tab, &ZynLowMidBeamTab::LowMidErrorOccured, [=] { record("error", -1, QVariant()); });
    }
    // Hands over the lines so far and starts afresh, so that a test can check just the signals of
    // its next step.
    QStringList Take()
    {
        QStringList taken = lines;
        lines.clear();
        return taken;
    }
    QStringList lines;
};

// A row's values through its widgets; the status last, so that it validates.
void SetRow(ZynLowMidBeamTab& tab, int row, int start, int elements, int perOut = 1, int location = 1,
    const QString& type = "Beam Spread", double angle = 15.0, bool enabled = true)
{
    // The widget lists are indexed by an unsigned size, the rows by int. The row must be one of
    // the tab's four.
    const std::size_t r = std::size_t(row);
    tab.m_controlTypeCombos[r]->setCurrentText(type);
    tab.m_elementsPerOutCombos[r]->setCurrentText(QString::number(perOut));
    tab.m_startOnOutputCombos[r]->setCurrentText(QString::number(start));
    tab.m_noOfElementsCombos[r]->setCurrentText(QString::number(elements));
    tab.m_elementLocationCombos[r]->setCurrentText(QString::number(location));
    tab.m_beamAngleSpinBoxes[r]->setValue(angle);
    // A click toggles the button and reaches the tab like a user's click. It is sent only when the
    // state differs; otherwise a second SetRow on an enabled row would bypass it.
    if (tab.m_statusButtons[r]->isChecked() != enabled)
        tab.m_statusButtons[r]->click();
}

QString Field(const ZynLowMidBeamTab& tab, int row)
{
    return tab.m_associatedOutputsEdits[std::size_t(row)]->text();
}

// 0 normal, 1 warning, 2 error, from the look setStatus gives the field.
int FieldStatus(const ZynLowMidBeamTab& tab, int row)
{
    const ZynLineEdit* field = tab.m_associatedOutputsEdits[std::size_t(row)];
    const QColor text = field->palette().color(QPalette::Text);
    if (!field->font().bold())
        return 0;
    return text == "WarningText"_color ? 1 : text == "ErrorText"_color ? 2 : -1;
}

// The dark background is set through the style sheet, so it is looked up there and not in the
// palette that FieldStatus reads.
bool DarkRed(const ZynLowMidBeamTab& tab, int row)
{
    return tab.m_associatedOutputsEdits[std::size_t(row)]->styleSheet().contains("#5D0000");
}

} // namespace

// Each test function builds its own tab on the stack, so no row values, conflicts or layout carry
// over from one to the next.
class TestLowMidBeamTab : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test. The images are compiled-in resources that are registered
    // here by name; if they were not registered, the pixmaps in formAndRows would be null.
    void initTestCase()
    {
        WidgetTestSetup::initialize();
        Q_INIT_RESOURCE(TarvekImages);
    }

    void formAndRows()
    {
        ZynLowMidBeamTab tab;
        QTableWidget* table = tab.ui->lowMidBeamTable;
        QCOMPARE(tab.objectName(), QString("ZynLowMidBeamTab"));
        QCOMPARE(table->accessibleName(), QString("DeviceConfigurationTables"));
        QCOMPARE(table->columnCount(), 10);
        QCOMPARE(table->rowCount(), 4);
        QVERIFY(!table->horizontalHeader()->isHidden());
        QVERIFY(!table->tabKeyNavigation());
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Array\nName"));
        QCOMPARE(table->horizontalHeaderItem(9)->text(), QString("Associated Outputs"));
        // The designed widths, or what the widest cell needs in this font.
        const int widths[] = { 112, 90, 120, 63, 63, 63, 63, 105, 63 };
        // Column 9 is left out because it stretches with the table and has no fixed width. For the
        // others the size hints depend on the font of the machine, so the expected width is worked
        // out here and not written down.
        for (int column = 0; column < 9; ++column) {
            int needed = widths[column];
            for (int row = 0; row < table->rowCount(); ++row)
                needed = qMax(needed, table->cellWidget(row, column)->sizeHint().width());
            QCOMPARE(table->columnWidth(column), needed);
        }
        QCOMPARE(table->horizontalHeader()->sectionResizeMode(9), QHeaderView::Stretch);
        QCOMPARE(table->rowHeight(2), 40);
        // The tab is never shown here, so isVisible would be false for any child. isHidden is true
        // only for a widget that was itself hidden.
        for (QLabel* label : { tab.ui->warningLabel, tab.ui->lmbcWarningLabel, tab.ui->errorLabel })
            QVERIFY(label->isHidden());
        QVERIFY(tab.ui->errorLabel->text().contains(
            "LOW-MID SETTINGS WILL NOT BE APPLIED UNTIL ERRORS RESOLVED."));
        QVERIFY(tab.ui->widget_67->styleSheet().contains(":/Images/Low Mid Beam Control Asset.png"));
        // A wrong path in a style sheet only leaves the image out, so loading the pictures
        // directly is what proves that they exist.
        QVERIFY(!QPixmap(":/Images/Low Mid Beam Control Asset.png").isNull());
        QVERIFY(!QPixmap(":/Images/drop_down_arrow.png").isNull());

        // Row 2's cells: defaults, names, the index property, each in its own frame.
        QCOMPARE(tab.m_arrayNameEdits[2]->text(), QString("Array 3"));
        QCOMPARE(tab.m_arrayNameEdits[2]->objectName(), QString("arrayNames_2"));
        QCOMPARE(tab.m_statusButtons[2]->text(), QString("Bypassed"));
        QVERIFY(tab.m_statusButtons[2]->isCheckable() && !tab.m_statusButtons[2]->isChecked());
        // The button carries its row as a property, as the splay box does with BeamAngle below.
        QCOMPARE(tab.m_statusButtons[2]->property("BypassNum").toInt(), 2);
        QCOMPARE(tab.m_noOfElementsCombos[2]->currentText(), QString("12"));
        QCOMPARE(tab.m_noOfElementsCombos[2]->count(), 25);
        QCOMPARE(tab.m_startOnOutputCombos[2]->count(), 16);
        QCOMPARE(tab.m_elementLocationCombos[2]->count(), 32);
        QCOMPARE(tab.m_productTypeCombos[2]->currentText(), QString("RUNDEL"));
        QCOMPARE(tab.m_productTypeCombos[2]->itemText(6), QString("CADDO/PELTO"));
        QVERIFY(qobject_cast<ZynComboBoxDelegate*>(tab.m_productTypeCombos[2]->itemDelegate()));
        QCOMPARE(tab.m_beamAngleSpinBoxes[2]->value(), 15.0);
        QCOMPARE(tab.m_beamAngleSpinBoxes[2]->maximum(), 99.0);
        QCOMPARE(tab.m_beamAngleSpinBoxes[2]->property("BeamAngle").toInt(), 2);
        QVERIFY(tab.m_associatedOutputsEdits[2]->isReadOnly());
        // This is the text a row shows before its first validation. suspendedValidation relies on
        // it to tell that no validation has run.
        QCOMPARE(Field(tab, 2), QString("Device Name-Gradie..."));
        // The cell widget is the frame around the control, so code that goes through the table
        // gets the frame and not the spin box itself.
        QCOMPARE(table->cellWidget(2, 8), tab.m_beamAngleSpinBoxes[2]->parentWidget());
    }

    void conflictingRanges()
    {
        ZynLowMidBeamTab tab;
        Recorder recorder(tab);
        // One element per output from output 1 gives 12 outputs, 1 to 12.
        SetRow(tab, 0, 1, 12);
        QVERIFY(Field(tab, 0).startsWith("Outputs 1-12, Fill Sys APF Freq:"));
        // Eight outputs from 9 reach 16, so the two rows share 9 to 12. Both get an error, each
        // with its own range and the other row's array name, although only row 1 was edited.
        SetRow(tab, 1, 9, 8);
        QCOMPARE(Field(tab, 0), QString("Error! Range 1-12  Conflicts with Array 2"));
        QCOMPARE(Field(tab, 1), QString("Error! Range 9-16  Conflicts with Array 1"));
        // Each field shows the start of its text.
        QCOMPARE(tab.m_associatedOutputsEdits[1]->cursorPosition(), 0);
        QCOMPARE(FieldStatus(tab, 0), 2);
        QCOMPARE(FieldStatus(tab, 1), 2);
        QVERIFY(!tab.ui->errorLabel->isHidden());
        QVERIFY(recorder.lines.contains("error -1 "));

        // A bypassed row never conflicts: row 1 clears, row 0 is computed again.
        recorder.Take();
        // The recorder was emptied just before, so the list compared at the end holds only what
        // this one click causes.
        tab.m_statusButtons[1]->click();
        QCOMPARE(tab.m_statusButtons[1]->text(), QString("Bypassed"));
        QCOMPARE(Field(tab, 1), QString());
        QCOMPARE(FieldStatus(tab, 1), 0);
        QVERIFY(Field(tab, 0).startsWith("Outputs 1-12, Fill Sys APF Freq:"));
        QCOMPARE(FieldStatus(tab, 0), 0);
        QVERIFY(tab.ui->errorLabel->isHidden());
        // The status first, then the validation's own signals.
        QCOMPARE(recorder.Take(), QStringList({ "status 1 false", "end 0 12", "freqs 0 12" }));
    }

    // The text is only compared as the start of the field. Valid rows can therefore stop before
    // the frequency, while the rows for errors and for the lobes give the text in full. The status
    // uses the numbers of FieldStatus.
    void rowRules_data()
    {
        QTest::addColumn<int>("elements");
        QTest::addColumn<int>("perOut");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("status");

        QTest::newRow("11 at 2 per out")
            << 11 << 2 << 1 << "Beam Spread" << 15.0
            << "ERROR! At least 12 Elements required with 2 Elements Per Output" << 2;
        QTest::newRow("13 at 2 per out") << 13 << 2 << 1 << "Beam Spread" << 15.0
                                         << "ERROR! Invalid # of Elements for 2 Elements Per Output" << 2;
        // Starting at element 6 of 10 leaves 5 outputs; the next row starts at 5 and has the 6
        // that Beam Spread needs.
        QTest::newRow("5 outputs") << 10 << 1 << 6 << "Beam Spread" << 15.0
                                   << "ERROR! Beam Spread requires at least 6 Outputs" << 2;
        QTest::newRow("6 outputs") << 10 << 1 << 5 << "Beam Spread" << 15.0
                                   << "Outputs 1-6, Fill Sys APF Freq:" << 0;
        QTest::newRow("steer up 45") << 16 << 1 << 1 << "Steer Up" << 45.0
                                     << "Outputs 1-16, Fill Sys APF Freq:" << 0;
        QTest::newRow("steer up 45.1")
            << 16 << 1 << 1 << "Steer Up" << 45.1
            << "ERROR! Array Splay may not be larger than 45 degrees  for Steer Up" << 2;
        // The product for this row is not a column; rowRules selects it by the name of the row, so
        // the two names must stay the same.
        QTest::newRow("too high") << 8 << 1 << 1 << "Beam Spread" << 10.0
                                  << "ERROR! Boundary Limit frequency too high" << 2;
        // 16 elements at 2 per output give 8 outputs, hence the range 1-8. It is a warning, so the
        // row still counts as valid and reports its frequencies.
        QTest::newRow("grating lobes")
            << 16 << 2 << 1 << "Beam Spread" << 15.0
            << "WARNING - Grating lobes will occur (Outputs 1-8), Fill Sys APF Freq:387.30Hz Q:0.64)" << 1;
    }
    void rowRules()
    {
        QFETCH(int, elements);
        QFETCH(int, perOut);
        QFETCH(int, location);
        QFETCH(QString, type);
        QFETCH(double, angle);
        QFETCH(QString, text);
        QFETCH(int, status);

        ZynLowMidBeamTab tab;
        Recorder recorder(tab);
        // The QString makes this a comparison of text; two plain char pointers would be compared
        // by address. The product is set before SetRow, so that the validation started by its
        // final click already uses it.
        if (QTest::currentDataTag() == QString("too high"))
            tab.m_productTypeCombos[0]->setCurrentText("Sorrel");
        SetRow(tab, 0, 1, elements, perOut, location, type, angle);
        QVERIFY2(Field(tab, 0).startsWith(text), qPrintable(Field(tab, 0)));
        QCOMPARE(FieldStatus(tab, 0), status);
        // The two labels exclude each other here: an error shows only the error label, a warning
        // only the warning label, and a normal row neither.
        QCOMPARE(tab.ui->errorLabel->isHidden(), status != 2);
        QCOMPARE(tab.ui->warningLabel->isHidden(), status != 1);
        QCOMPARE(recorder.lines.contains("error -1 "), status == 2);
        // A row in error reports no frequencies with its last validation.
        QCOMPARE(recorder.lines.last().startsWith("freqs 0"), status != 2);
    }

    void elementLocationBackground()
    {
        ZynLowMidBeamTab tab;
        // Element 20 does not exist in an array of 16. This rule has a look of its own, the dark
        // red background, on top of the error text.
        SetRow(tab, 0, 1, 16, 1, 20);
        QCOMPARE(Field(tab, 0), QString("ERROR! Invalid # of Elements for Element  Location"));
        QVERIFY(DarkRed(tab, 0));
        QVERIFY(!tab.ui->errorLabel->isHidden());
        // Elements 3 to 16 are 14, so the row becomes valid with outputs 1 to 14. The background
        // has to go with the error, since it is set apart from the text.
        tab.m_elementLocationCombos[0]->setCurrentText("3");
        QVERIFY(Field(tab, 0).startsWith("Outputs 1-14, Fill Sys APF Freq:"));
        QVERIFY(!DarkRed(tab, 0));
        // Bypassing after the error clears it as well.
        tab.m_elementLocationCombos[0]->setCurrentText("20");
        QVERIFY(DarkRed(tab, 0));
        tab.m_statusButtons[0]->click();
        QVERIFY(!DarkRed(tab, 0));
        QCOMPARE(Field(tab, 0), QString());
    }

    void onlyAffectedRows()
    {
        ZynLowMidBeamTab tab;
        // Row 2 is filled in but stays bypassed: its button is already off, so SetRow does not
        // click it.
        SetRow(tab, 2, 13, 8, 1, 1, "Beam Spread", 15.0, false);
        SetRow(tab, 0, 1, 12);
        // The marker text shows whether a validation wrote to the field. setChecked does not emit
        // clicked, so enabling the row this way leaves the marker in place.
        tab.m_associatedOutputsEdits[2]->setText("untouched");
        tab.m_statusButtons[2]->setChecked(true);
        // Row 2 enabled behind the tab's back: editing row 0 leaves it alone.
        tab.m_beamAngleSpinBoxes[0]->setValue(20.0);
        QCOMPARE(Field(tab, 2), QString("untouched"));
        // The full check reaches it.
        tab.ValidateOutputRanges(0, false);
        QVERIFY2(Field(tab, 2).startsWith("Outputs 13-16, Fill Sys APF Freq:"), qPrintable(Field(tab, 2)));

        // A row that conflicted at the previous check is checked again once
        // the conflict is gone.
        tab.m_startOnOutputCombos[2]->setCurrentText("5");
        QCOMPARE(Field(tab, 2), QString("Error! Range 5-12  Conflicts with Array 1"));
        // Only row 0 is edited, and from 13 on it no longer touches 5 to 12. Without a second look
        // at the rows of the previous conflict, row 2 would keep an error that is no longer true.
        tab.m_startOnOutputCombos[0]->setCurrentText("13");
        QVERIFY2(Field(tab, 2).startsWith("Outputs 5-12"), qPrintable(Field(tab, 2)));
    }

    void layouts()
    {
        ZynLowMidBeamTab tab;
        // 16 outputs from 13 end at 28. The full layout accepts this and shows the range up to 16;
        // the reduced layout below rejects the same values.
        SetRow(tab, 0, 13, 16);
        QCOMPARE(Field(tab, 0).left(14), QString("Outputs 13-16,"));

        Recorder recorder(tab);
        // Gives the layout switch one location to reset. The recorder is then emptied, so that the
        // change made here is not counted with those of the switch.
        tab.m_elementLocationCombos[1]->setCurrentText("5");
        recorder.Take();
        tab.HideElementLocation();
        QVERIFY(tab.m_reducedLayout);
        QVERIFY(tab.ui->lowMidBeamTable->isColumnHidden(6));
        QCOMPARE(tab.m_elementLocationCombos[1]->currentText(), QString("1"));
        // Only row 1 had a location other than 1, so exactly one change may be reported; the other
        // rows stay silent.
        QCOMPARE(recorder.lines.filter("location").size(), 1);
        QVERIFY(recorder.lines.contains("location 1 1"));
        // The shorter lists end at 13 for the start and at 16 for the elements, against 16 and 32
        // in the full layout.
        QCOMPARE(tab.m_startOnOutputCombos[0]->count(), 13);
        QCOMPARE(tab.m_noOfElementsCombos[0]->count(), 9);
        QCOMPARE(tab.m_noOfElementsCombos[0]->itemText(8), QString("16"));
        tab.ValidateOutputRanges(0, false);
        QCOMPARE(Field(tab, 0), QString("ERROR! Invalid Output Range"));
        QCOMPARE(FieldStatus(tab, 0), 2);

        // Twice, as on two Aldren processors in a row: nothing doubles.
        tab.ShowElementLocation();
        tab.ShowElementLocation();
        QVERIFY(!tab.m_reducedLayout);
        QVERIFY(!tab.ui->lowMidBeamTable->isColumnHidden(6));
        QCOMPARE(tab.ui->lowMidBeamTable->horizontalHeaderItem(6)->text(), QString("Element \nLocation"));
        QCOMPARE(tab.ui->lowMidBeamTable->columnWidth(6), 65);
        QCOMPARE(tab.m_startOnOutputCombos[0]->count(), 16);
        QCOMPARE(tab.m_startOnOutputCombos[0]->itemText(15), QString("16"));
        QCOMPARE(tab.m_noOfElementsCombos[0]->count(), 25);
        QCOMPARE(tab.m_noOfElementsCombos[0]->itemText(24), QString("32"));
        tab.ValidateOutputRanges(0, false);
        // The values of row 0 were kept through both switches, so the same row is valid again
        // without being edited.
        QVERIFY(Field(tab, 0).startsWith("Outputs 13-16, Fill Sys APF Freq:"));

        // In the reduced layout a start of 16 falls back to the last left.
        tab.m_startOnOutputCombos[3]->setCurrentText("16");
        tab.HideElementLocation();
        QCOMPARE(tab.m_startOnOutputCombos[3]->currentText(), QString("13"));
    }

    void suspendedValidation()
    {
        ZynLowMidBeamTab tab;
        Recorder recorder(tab);
        // While this is set, edits are still reported one by one, but no row is checked: the field
        // keeps its first text and no end output, frequencies or error are sent.
        tab.m_validationSuspended = true;
        SetRow(tab, 0, 1, 12);
        QCOMPARE(Field(tab, 0), QString("Device Name-Gradie..."));
        QVERIFY(recorder.lines.filter(QRegularExpression("^(end|freqs|error)")).isEmpty());
        QVERIFY(recorder.lines.contains("status 0 true"));
        // setText does not emit editingFinished, which comes from Return or from leaving the
        // field, so the test emits it itself.
        tab.m_arrayNameEdits[0]->setText("Main");
        emit tab.m_arrayNameEdits[0]->editingFinished();
        QCOMPARE(recorder.lines.last(), QString("name 0 Main"));

        tab.m_validationSuspended = false;
        // The field changes but nothing is emitted: the last recorded line is still the name of
        // row 0.
        tab.SetArrayNameSilently(1, "Side");
        QCOMPARE(tab.m_arrayNameEdits[1]->text(), QString("Side"));
        QCOMPARE(recorder.lines.last(), QString("name 0 Main"));
        // The button has been on since SetRow, and a click would turn it off again. This call
        // applies its present state instead, and now that validation is no longer suspended the
        // row gets its outputs.
        tab.ApplyArrayStatus(tab.m_statusButtons[0]);
        QCOMPARE(tab.m_statusButtons[0]->text(), QString("Enabled"));
        QVERIFY(Field(tab, 0).startsWith("Outputs 1-12"));
    }

    void tabLeavesTheLastSplayBox()
    {
        ZynLowMidBeamTab tab;
        tab.show();
        tab.activateWindow();
        // Focus moves only within the active window, so the test has to wait for it; before that
        // the focus checks would depend on timing.
        QVERIFY(QTest::qWaitForWindowActive(&tab));

        ZynDoubleSpinBox* last = tab.m_beamAngleSpinBoxes[3];
        tab.m_beamAngleSpinBoxes[2]->setFocus();
        // The first two steps follow the normal order: from the splay box of row 2 to the name of
        // row 3, and from there straight to the last splay box.
        QTest::keyClick(tab.m_beamAngleSpinBoxes[2], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tab.m_arrayNameEdits[3]);
        QTest::keyClick(tab.m_arrayNameEdits[3], Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), last);
        // From the last box Tab goes to the table itself. The flag must be down again afterwards,
        // or it would still be set when a later key arrives.
        QTest::keyClick(last, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), tab.ui->lowMidBeamTable);
        QVERIFY(!tab.m_tabToTable);
        // Other keys on the box pass.
        last->setFocus();
        // Typing a digit must neither raise the flag nor move the focus, so that a value can still
        // be entered in the last box.
        QTest::keyClick(last, Qt::Key_1);
        QVERIFY(!tab.m_tabToTable);
        QCOMPARE(QApplication::focusWidget(), last);
    }
};

// Unlike the arithmetic test this one creates a full application object, which widgets need before
// the first of them is built.
QTEST_MAIN(TestLowMidBeamTab)
#include "tst_lowmidbeamtab.moc"
