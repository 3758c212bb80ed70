// The Snapshot Library, Beam Control and Beam 1 Processing pages of the
// processor settings form, the slots they bind by name, and the accessible
// names of the whole form.
#include "AccessibleNames.h"
#include "FormProbeWindow.h"

#include "widgets/tests/WidgetTestSetup.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

// Every test function creates its own probe. Pages other than the current one are raised with
// setCurrentWidget() before sizes, focus or clicks are checked, because these mean little on a
// hidden page.
class TestProcessorFormPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void snapshotButtonsAndTable();
    void beamControlGeometries();
    void beamControlValuesAndIcons();
    void beamProcessing();
    void beamParametric();
    void slotsBoundByName();
    void unmatchedGainSlot();
    void accessibleNamesOfTheWholeForm();
};

void TestProcessorFormPages::snapshotButtonsAndTable()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    QCOMPARE(ui.snapShotTable->columnCount(), 3);
    QCOMPARE(ui.snapShotTable->rowCount(), 0);
    QCOMPARE(ui.snapShotTable->horizontalHeaderItem(2)->text(), QStringLiteral("Comments"));
    // This table is a plain QTableWidget, so nothing that ZynTableWidget adds can be expected of
    // it.
    QVERIFY(!qobject_cast<ZynTableWidget*>(ui.snapShotTable));
    QVERIFY(!ui.updateBtn->autoDefault());
    ui.deviceConfigTabWidget->setCurrentWidget(ui.snapshotLibraryTab_2);
    probe.resize(1479, 757);
    probe.show();
    probe.activateWindow();
    // Keyboard focus goes only to widgets of the active window, so the Tab checks below need this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&probe));

    // Creation order is the Tab order.
    ui.deleteBtn->setFocus();
    QTRY_VERIFY(ui.deleteBtn->hasFocus());
    // Tab runs through delete, update, recall, save and create, while the row on screen reads
    // create, save, update, recall, delete. The casts give the list one element type.
    for (QWidget* next : { static_cast<QWidget*>(ui.updateBtn), static_cast<QWidget*>(ui.recallBtn),
             static_cast<QWidget*>(ui.saveOutputChannels), static_cast<QWidget*>(ui.createNew) }) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Listed from left to right. Each button is 160 wide and starts 166 after the one before,
    // which leaves a gap of 6.
    const QList<QPushButton*> onScreen { ui.createNew, ui.saveOutputChannels, ui.updateBtn, ui.recallBtn,
        ui.deleteBtn };
    for (int i = 0; i < onScreen.size(); ++i) {
        QCOMPARE(onScreen[i]->size(), QSize(160, 28));
        if (i > 0)
            QCOMPARE(onScreen[i]->x(), onScreen[i - 1]->x() + 166);
    }
    QCOMPARE(ui.createNew->x(), 0);

    QTableWidget* table = ui.snapShotTable;
    table->setRowCount(1);
    // The form starts with no rows, so one is filled here; setItem() hands the items over to the
    // table, which deletes them.
    for (int column = 0; column < 3; ++column)
        table->setItem(0, column, new QTableWidgetItem(QStringLiteral("cell %1").arg(column)));
    const QRect middle = table->visualRect(table->model()->index(0, 1));
    // One click on the middle cell selects three indexes: selection goes by whole rows.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, middle.center());
    QCOMPARE(table->selectionModel()->selectedIndexes().size(), 3);
    // Neither typing a letter nor F2 may open an editor; of the ways tried here, the double click
    // is the one that does.
    QTest::keyClick(table, Qt::Key_A);
    QTest::keyClick(table, Qt::Key_F2);
    // An open cell editor is a QLineEdit inside the table's viewport. Its visibility is tested
    // too, because a closed editor may linger until its deferred deletion.
    const auto editorOpen = [table] {
        const QLineEdit* editor = table->viewport()->findChild<QLineEdit*>();
        return editor && editor->isVisible();
    };
    QVERIFY(!editorOpen());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, middle.center());
    QVERIFY(editorOpen());
    // The key goes to the focused widget, which is the open editor, and closes it so that the Tab
    // press below reaches the table itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Tab);
    // Tab has to leave the table instead of moving to the next cell, and must not land on a child
    // of the table either.
    QVERIFY(QApplication::focusWidget() != table && !table->isAncestorOf(QApplication::focusWidget()));
}

void TestProcessorFormPages::beamControlGeometries()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // The page has no layout, so its children stay at the fixed positions listed below, and a
    // control added there has to be placed by hand.
    QVERIFY(!ui.beamControlTab->layout());
    // The entries stand in the order in which the page's children were created, because the loop
    // below pairs them by index. A new or moved child has to be entered at the same position.
    const QList<QPair<QWidget*, QRect>> expected {
        { ui.label_209, QRect(0, 10, 91, 16) },
        { ui.singleBeamBtn, QRect(0, 30, 81, 131) },
        { ui.topSplitBtn, QRect(80, 30, 81, 131) },
        { ui.bottomSplitBtn, QRect(160, 30, 81, 131) },
        { ui.widget_384, QRect(340, 50, 55, 40) },
        { ui.lowerBeamLabel, QRect(370, 10, 100, 16) },
        { ui.layoutWidget_8, QRect(0, 190, 1451, 461) },
        { ui.verticalLayoutWidget_4, QRect(490, 40, 136, 141) },
        { ui.verticalLayoutWidget_3, QRect(250, 40, 121, 141) },
        { ui.singleBeamLabel, QRect(250, 10, 100, 16) },
        { ui.verticalLayoutWidget, QRect(370, 40, 114, 141) },
        { ui.masterControl, QRect(490, 10, 100, 16) },
    };
    QList<QWidget*> children;
    for (QObject* child : ui.beamControlTab->children()) {
        // children() also returns objects that are not widgets, so they are sorted out before the
        // cast.
        if (child->isWidgetType())
            children << static_cast<QWidget*>(child);
    }
    // The sizes are compared first because the loop indexes both lists with the same i.
    QCOMPARE(children.size(), expected.size());
    ui.deviceConfigTabWidget->setCurrentWidget(ui.beamControlTab);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    // The second, larger size shows that the positions do not follow the window.
    for (const QSize size : { QSize(1479, 757), QSize(1800, 1000) }) {
        probe.resize(size);
        QTest::qWait(20);
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(children[i], expected[i].first);
            QCOMPARE(children[i]->geometry(), expected[i].second);
        }
    }
    QCOMPARE(ui.beamMasterGain->width(), 55);
    QCOMPARE(ui.modelSpaceLayout->count(), 1);
    QCOMPARE(ui.gridLayout_409->count(), 0);
}

void TestProcessorFormPages::beamControlValuesAndIcons()
{
    // No image files beside the working directory, no style sheet.
    QTemporaryDir empty;
    const QString before = QDir::currentPath();
    // The form is built from within an empty directory, so icon files named by a relative path
    // cannot be found, whatever lies beside the test program.
    QVERIFY(QDir::setCurrent(empty.path()));
    FormProbeWindow probe;
    // The directory goes back before the first check: a failed check returns at once and would
    // leave the later tests in a folder that is then deleted.
    QDir::setCurrent(before);
    Ui_ZynProcessorSettings& ui = probe.ui;

    // 2 lies under the minimum and becomes 5.
    ui.singleBeamSpread->setValue(2);
    QCOMPARE(ui.singleBeamSpread->value(), 5.0);
    ui.lowerBeamSpread->setValue(30);
    // One step is 5, so 30 would go to 35; the maximum holds it at 30.
    ui.lowerBeamSpread->stepBy(1);
    QCOMPARE(ui.lowerBeamSpread->value(), 30.0);
    QCOMPARE(ui.lowerBeamSpread->singleStep(), 5.0);
    ui.singleBeamAngle->setValue(45);
    QCOMPARE(ui.singleBeamAngle->value(), 30.0);
    QCOMPARE(ui.singleBeamAngle->decimals(), 0);
    // The master gain reaches up to 99.99, whereas the "call_CS_Gain" box of the channel settings
    // stops at 10.
    QCOMPARE(ui.beamMasterGain->maximum(), 99.99);
    QCOMPARE(ui.beamMasterGain->minimum(), -89.0);
    QVERIFY(ui.beamPolarity->isChecked());
    QVERIFY(qobject_cast<ZynInvertedButton*>(ui.beamPolarity));
    QVERIFY(!ui.BeamControlUpperMute->isChecked() && ui.BeamControlUpperMute->isCheckable());
    QCOMPARE(ui.BeamControlLowerMute->sizeIncrement(), QSize(60, 20));

    for (QPushButton* button : { ui.singleBeamBtn, ui.topSplitBtn, ui.bottomSplitBtn }) {
        QVERIFY(qobject_cast<ZynToolButton*>(button));
        // No image was found, yet the icon size still stands at 72 by 117, so the buttons keep
        // their set-up without the files.
        QVERIFY(button->icon().pixmap(72, 117).isNull());
        QCOMPARE(button->iconSize(), QSize(72, 117));
        QVERIFY(button->text().isEmpty());
    }
    QCOMPARE(ui.refresh->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ui.label_209->font().pointSize(), 13);
    QVERIFY(!ui.label_209->font().bold());
    QCOMPARE(ui.masterControl->text(), QStringLiteral("  Master Control"));
    QCOMPARE(ui.label_43->text(), QStringLiteral("Polarity:  "));
    QCOMPARE(ui.label_42->text(), QStringLiteral("Gain (dB):"));
}

void TestProcessorFormPages::beamProcessing()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    QVERIFY(!qobject_cast<ZynCustomComboBox*>(ui.BeamDelayTime));
    QVERIFY(ui.BeamDelayTime->styleSheet().isEmpty());
    QCOMPARE(ui.BeamDelayTime->count(), 7);
    QCOMPARE(ui.BeamDelayTime2->itemText(6), QStringLiteral("samples (48kHz)"));
    QCOMPARE(ui.BeamDelayTime->currentText(), QStringLiteral("milliseconds"));
    QCOMPARE(ui.secondwidgetTabs_5->currentWidget(), ui.parametricTab_21);
    QCOMPARE(ui.secondwidgetTabs_5->tabText(0), QStringLiteral("Parametric"));

    // The unit is moved away from the first entry so that retranslating has something to reset,
    // and the log is cleared afterwards to drop the call this line causes.
    ui.BeamDelayTime->setCurrentIndex(3);
    probe.calls.clear();
    ui.retranslateUi(&probe);
    // Retranslating puts the box back to its first unit and runs the slot once. A unit chosen by
    // the user does not survive it and has to be restored by the caller.
    QCOMPARE(ui.BeamDelayTime->currentIndex(), 0);
    QCOMPARE(probe.calls, QStringList { "beam unit milliseconds" });

    // The two gain boxes have different limits: 150 is cut to 99.99 in this one, while 20 is cut
    // to 10 in the other.
    ui.beam_channel_gain_2->setValue(150);
    QCOMPARE(ui.beam_channel_gain_2->value(), 99.99);
    ui.beam_channel_gain->setValue(20);
    QCOMPARE(ui.beam_channel_gain->value(), 10.0);
    ui.beam_channel_delay_2->setValue(200000);
    QCOMPARE(ui.beam_channel_delay_2->value(), 192000.0);
    QVERIFY(ui.outputProcessingChannel1_2->isChecked());
    QVERIFY(!ui.outputProcessingChannel3_2->isChecked());
    QCOMPARE(ui.line->frameShape(), QFrame::HLine);

    ui.deviceConfigTabWidget->setCurrentWidget(ui.beamControlProcessingTab_1);
    probe.resize(1479, 757);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QCOMPARE(ui.outputProcessingChannel2_2->width(), 65);
    QCOMPARE(ui.beamParametricMute->width(), 110);
    QCOMPARE(ui.secondwidgetTabs_5->height(), 165);
    QCOMPARE(ui.line->height(), 2);
}

void TestProcessorFormPages::beamParametric()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // This box keeps no decimals, so 63.4 becomes 63, while the next one stores 125.25 unchanged.
    ui.G_sliderBeamDoubleSpinBox_02->setValue(63.4);
    QCOMPARE(ui.G_sliderBeamDoubleSpinBox_02->value(), 63.0);
    ui.G_sliderBeamDoubleSpinBox_1->setValue(125.25);
    QCOMPARE(ui.G_sliderBeamDoubleSpinBox_1->value(), 125.25);
    const QList<double> frequencies { ui.G_sliderBeamDoubleSpinBox_3->value(),
        ui.G_sliderBeamDoubleSpinBox_4->value(), ui.G_sliderBeamDoubleSpinBox_5->value() };
    // The start values double from box to box: 125, 250, 500.
    QCOMPARE(frequencies, (QList<double> { 125, 250, 500 }));
    QCOMPARE(ui.gridLayout_521->itemAtPosition(0, 0)->widget(), ui.G_sliderBeamDoubleSpinBox_4);
    QCOMPARE(ui.beamBandwidthValue5->value(), 1.0);
    QCOMPARE(ui.label_301->text(), QStringLiteral("Gain(dB)"));
    // These start states decide what the first click reports in slotsBoundByName(): "beam all 0"
    // for the checked button, "beam parametric 1" for the unchecked one.
    QVERIFY(ui.beamParametricSelectAllButton_4->isChecked());
    QVERIFY(!ui.beamParametricParametricEnabledButton_2->isChecked());
    QVERIFY(ui.beamParameter5EnabledButton_4->isChecked());

    ui.deviceConfigTabWidget->setCurrentWidget(ui.beamControlProcessingTab_1);
    probe.resize(1479, 757);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QCOMPARE(ui.label1->width(), 49);
    QCOMPARE(ui.beamParametricSelectAllButton_4->size(), QSize(110, 22));
    QCOMPARE(ui.beamParametricParametricEnabledButton_2->size(), QSize(110, 26));
}

void TestProcessorFormPages::slotsBoundByName()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    QVERIFY2(probe.calls.isEmpty(), qPrintable(probe.calls.join(", ")));
    // The buttons are clicked in the order of the expected list at the end, which opens with these
    // 13 entries.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui.createNew,
             ui.saveOutputChannels, ui.updateBtn, ui.recallBtn, ui.deleteBtn, ui.singleBeamBtn,
             ui.topSplitBtn, ui.bottomSplitBtn, ui.refresh, ui.beamMasterMute, ui.beamPolarity,
             ui.beamParametricSelectAllButton_4, ui.beamParametricParametricEnabledButton_2 })
        button->click();
    // Index 2 is "meters" and index 1 is "feet"; both differ from the starting entry, so each
    // change is signalled.
    ui.BeamDelayTime->setCurrentIndex(2);
    ui.BeamDelayTime2->setCurrentIndex(1);
    ui.beam_channel_delay->setValue(1.5);
    ui.beam_channel_delay_2->setValue(2.5);
    ui.snapShotTable->setRowCount(1);
    // Setting the item gives "item changed" and selecting the row gives "selection"; adding the
    // row before that must log nothing.
    ui.snapShotTable->setItem(0, 0, new QTableWidgetItem("1"));
    ui.snapShotTable->selectRow(0);
    // The window is not shown, so there is no cell to click on. The two signals are emitted by
    // hand, which tests the connection and not the mouse handling.
    emit ui.snapShotTable->clicked(ui.snapShotTable->model()->index(0, 0));
    emit ui.snapShotTable->itemDoubleClicked(ui.snapShotTable->item(0, 0));
    // One comparison covers all 21 calls in order, so a slot that runs twice or out of turn fails
    // as well as one that does not run.
    QCOMPARE(probe.calls,
        (QStringList { "create new", "save output channels", "update", "recall", "delete snapshot",
            "single beam", "top split", "bottom split", "refresh", "beam mute 1", "beam polarity 0",
            "beam all 0", "beam parametric 1", "beam unit meters", "lower unit feet", "beam delay 1.5",
            "lower delay 2.5", "item changed", "selection", "clicked 0", "double clicked" }));
}

void TestProcessorFormPages::unmatchedGainSlot()
{
    // The expected warning is announced before the window is built, since connecting by name
    // happens during construction. If the message does not appear, Qt Test fails the function.
    QTest::ignoreMessage(QtWarningMsg,
        "QMetaObject::connectSlotsByName: No matching signal for on_beam_gain_valueChanged(double)");
    GainSlotProbeWindow probe;
    QVERIFY(probe.calls.isEmpty());
    // The slot's name asks for an object called beam_gain, but the box is called
    // beam_channel_gain. Changing its value therefore reaches no slot.
    probe.ui.beam_channel_gain->setValue(3);
    QVERIFY(probe.calls.isEmpty());
    QVERIFY(!probe.findChild<QObject*>("beam_gain") && !probe.findChild<QObject*>("lower_beam_gain"));
}

// Checks the names in both directions: a widget in the table must carry the listed name, and a
// widget that carries a name must be in the table. The second half catches a new control that was
// named but not entered.
void TestProcessorFormPages::accessibleNamesOfTheWholeForm()
{
    FormProbeWindow probe;
    const QMap<QString, QString> names = ProcessorFormAccessibleNames();
    QStringList carriers;
    for (QWidget* widget : probe.findChildren<QWidget*>()) {
        // Qt's own tab-bar scroll buttons name themselves.
        if (qobject_cast<QTabBar*>(widget->parentWidget()))
            continue;
        if (!widget->accessibleName().isEmpty())
            carriers << widget->objectName();
        // The table also lists widgets whose name must be empty; they are compared here but left
        // out of the expected list below.
        if (names.contains(widget->objectName()))
            QCOMPARE(widget->accessibleName(), names.value(widget->objectName()));
    }
    QStringList expected;
    for (auto entry = names.constBegin(); entry != names.constEnd(); ++entry) {
        if (!entry.value().isEmpty())
            expected << entry.key();
    }
    // findChildren() follows the widget tree and the map follows its keys, so both lists are
    // sorted before they are compared.
    carriers.sort();
    expected.sort();
    QCOMPARE(carriers, expected);
    // findChildren() does not return the window it is called on, hence the extra one: 92 named
    // children and the window make 93.
    QCOMPARE(carriers.size() + 1, 93); // and the window itself
    QCOMPARE(probe.accessibleName(), QStringLiteral("processorSettings_mainWindow"));
    // The remaining 63 entries are those with an empty name. The fixed number makes a change to
    // the table a deliberate step.
    QCOMPARE(names.size() - expected.size(), 63);
}

QTEST_MAIN(TestProcessorFormPages)
#include "tst_processorformpages.moc"
