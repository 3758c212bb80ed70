// The processor settings form: frame, header bar, pages and tabs, the
// device table, the output page, the channel settings tab, the texts and
// accessible names, the style hooks and the slots bound by name.
#include "AccessibleNames.h"
#include "FormProbeWindow.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynApplicationSetup.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QFile>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

namespace {

// Titles come back in index order, so one list comparison checks wording, order and number of tabs
// together.
QStringList tabTexts(const QTabWidget* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// Reads the item texts in index order; on an empty box the list is empty, and first() and last()
// must not be called on it.
QStringList itemTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

// Each test function builds its own probe window, so a value changed in one cannot reach the next.
// Most checks read the form without showing it; shownSizes() is the one that needs a window on
// screen, because layouts settle there.
class TestProcessorForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void namesAndPages();
    void retranslateRestoresTexts();
    void deviceTable();
    void spinBoxes_data();
    void spinBoxes();
    void combosButtonsAndTexts();
    void accessibleNames();
    void slotsBoundByName();
    void shownSizes();
    void styleHooks();
};

void TestProcessorForm::initTestCase()
{
    // Qt resources that are linked in from a static library may not register themselves, so this
    // is called by hand, before a form that could use them is built.
    Q_INIT_RESOURCE(TarvekImages);
    WidgetTestSetup::initialize();
}

void TestProcessorForm::namesAndPages()
{
    FormProbeWindow probe;
    const Ui_ZynProcessorSettings& ui = probe.ui;
    QCOMPARE(probe.objectName(), QStringLiteral("ZynProcessorSettings"));
    // A name passed to the constructor survives the form's set-up; without one the window ends up
    // as ZynProcessorSettings, as checked just above.
    QCOMPARE(FormProbeWindow("X").objectName(), QStringLiteral("X"));
    QCOMPARE(probe.windowTitle(), QStringLiteral("MainWindow"));
    // menuWidget() and findChild() only look. QMainWindow's menuBar() and statusBar() create an
    // empty bar when there is none, and would produce the very thing this line rules out.
    QVERIFY(!probe.menuWidget() && !probe.findChild<QStatusBar*>() && !probe.findChild<QToolBar*>());
    QCOMPARE(probe.centralWidget(), ui.centralwidget);

    QCOMPARE(tabTexts(ui.deviceConfigTabWidget),
        (QStringList { "Device Overview", "Array Correction", "Low-Mid Beam Control", "Output Processing",
            "Snapshot Library", "Beam Control", "Beam 1 Processing" }));
    QCOMPARE(ui.deviceConfigTabWidget->widget(3), ui.outputProcessingTab_2);
    QCOMPARE(tabTexts(ui.secondwidgetTabs_2),
        (QStringList {
            "Channel Settings", "Parametric", "Velform", "All Pass", "Product Int (APF)", "Low-Mid(APF)" }));
    QCOMPARE(ui.secondwidgetTabs_2->widget(0), ui.channelSettingsTab_2);
    // These are the form's own starting pages, index 3 "Output Processing" and index 1
    // "Parametric". Inside the main window the settings window starts on 0 and 0 instead.
    QCOMPARE(ui.deviceConfigTabWidget->currentIndex(), 3);
    QCOMPARE(ui.secondwidgetTabs_2->currentIndex(), 1);
    // An empty combo box has no current item, which Qt reports as -1 and not as 0.
    QCOMPARE(ui.deviceNameComboBox->currentIndex(), -1);
    QCOMPARE(ui.deviceNameComboBox->count(), 0);
    QVERIFY(ui.deviceConfigTabWidget->highlightCurrentTab());
    QVERIFY(!ui.deviceConfigTabWidget->tabBarAutoHide());

    // Host pages: an empty grid inside each.
    QCOMPARE(ui.gridLayout_4->itemAtPosition(0, 0)->layout(), ui.gridLayout_5);
    QCOMPARE(ui.gridLayout_5->count(), 0);
    QCOMPARE(ui.gridLayout_6->contentsMargins(), QMargins(0, 6, 0, 0));
    QCOMPARE(ui.extraTabLayout->count(), 0);

    // The width hint counts 150 pixels per visible tab: 6 tabs give 900, and hiding "Velform"
    // leaves 5 and 750. A hidden tab keeps its index, so the other pages do not shift.
    QCOMPARE(ui.secondwidgetTabs_2->customTabBar()->sizeHint().width(), 900);
    ui.secondwidgetTabs_2->setTabVisible(2, false);
    QCOMPARE(ui.secondwidgetTabs_2->customTabBar()->sizeHint().width(), 750);

    // Creation order: the pages come before the header bar.
    QList<QWidget*> chain;
    // The focus chain is a ring that leads back to the window, so the walk ends when it meets the
    // probe again; without that test it would not end.
    for (QWidget* w = probe.nextInFocusChain(); w && w != &probe; w = w->nextInFocusChain())
        chain << w;
    // Qt appends a widget to the focus chain when it is created. Building the header bar before
    // the pages would therefore change the Tab order, although nothing would look different.
    QVERIFY(chain.indexOf(ui.renameBtn) > chain.indexOf(ui.channelName_LineEdit));
}

// retranslateUi() is run over texts that were changed at run time. It brings back the form's own
// wording, so code that puts a live title or label in place has to set it again after a language
// change.
void TestProcessorForm::retranslateRestoresTexts()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    ui.deviceConfigTabWidget->setTabText(1, "Delay Integration");
    ui.processorNameLabel->setText("Processor Type: X");
    ui.G_graphLabel_2->setText("Output 7 Fills");
    ui.retranslateUi(&probe);
    QCOMPARE(ui.deviceConfigTabWidget->tabText(1), QStringLiteral("Array Correction"));
    QCOMPARE(ui.processorNameLabel->text(), QStringLiteral("TextLabel"));
    QCOMPARE(ui.G_graphLabel_2->text(), QStringLiteral("Output 2"));

    // A page taken out gets no title; the others keep theirs.
    ui.deviceConfigTabWidget->removeTab(0);
    // With page 0 gone, "Array Correction" has moved from index 1 to 0. Blanking its title shows
    // that titles are found through the page: by the old index, this tab would get "Device
    // Overview".
    ui.deviceConfigTabWidget->setTabText(0, QString());
    ui.retranslateUi(&probe);
    QCOMPARE(ui.deviceConfigTabWidget->count(), 6);
    QCOMPARE(ui.deviceConfigTabWidget->tabText(0), QStringLiteral("Array Correction"));
    // "Output Processing" was at index 3 and is now at 2, still under its own title.
    QCOMPARE(ui.deviceConfigTabWidget->tabText(2), QStringLiteral("Output Processing"));
    delete ui.deviceTable1;
}

void TestProcessorForm::deviceTable()
{
    FormProbeWindow probe;
    ZynTableWidget* table = probe.ui.deviceTable;
    QCOMPARE(table->columnCount(), 10);
    QCOMPARE(table->rowCount(), 16);
    // Rows count from 0 and channels from 1, so row 15 shows "16".
    QCOMPARE(table->item(15, 0)->text(), QStringLiteral("16"));
    QCOMPARE(table->item(15, 0)->textAlignment(), int(Qt::AlignCenter));
    // The points are written as x, y, which is column first, while item() takes the row first.
    // QPoint(6, 2) thus means row 2, column 6, read as item(2, 6).
    for (const auto& cell : { QPoint(1, 0), QPoint(6, 0), QPoint(1, 1), QPoint(6, 1), QPoint(6, 2) }) {
        QVERIFY(table->item(cell.y(), cell.x()));
        QVERIFY(table->item(cell.y(), cell.x())->text().isEmpty());
    }
    // item() returns null for a cell that was given no item. Code that fills column 1 must create
    // the item in such rows, whereas rows 0 and 1 of that column already hold an empty one.
    QVERIFY(!table->item(3, 1));
    QVERIFY(!table->item(2, 1));
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("CH"));
    QCOMPARE(table->horizontalHeaderItem(0)->background(), QBrush(QColor(104, 104, 104)));
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral(" Low-Mid\nBeam\nControl"));
    QCOMPARE(table->verticalHeaderItem(0)->text(), QStringLiteral("1"));
    QCOMPARE(table->verticalHeaderItem(15)->text(), QStringLiteral("New Row"));
    // isHidden() tells whether a widget was hidden explicitly. isVisible() would prove nothing
    // here, since it is false for every child of a window that is not shown.
    QVERIFY(table->horizontalHeader()->isHidden() && table->verticalHeader()->isHidden());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Without auto-scroll the view does not move by itself when the current cell changes or the
    // mouse is dragged near its edge.
    QVERIFY(!table->hasAutoScroll() && !table->wordWrap() && !table->isCornerButtonEnabled());
    QCOMPARE(table->horizontalHeader()->minimumSectionSize(), 49);
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 100);
    QVERIFY(table->horizontalHeader()->cascadingSectionResizes());
    QVERIFY(!table->horizontalHeader()->stretchLastSection());
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 35);
    QCOMPARE(table->minimumSize(), QSize(0, 400));
    // The style text is compared literally, including its line breaks, so reformatting it in the
    // form fails here even if the look stays the same.
    QVERIFY(table->styleSheet().startsWith(QLatin1Char('\n')));
    QVERIFY(table->styleSheet().contains("QHeaderView::section{\nheight:49px;"));

    // Sorting switched on stays on, and the rows keep their order.
    table->setSortingEnabled(true);
    table->sortItems(0, Qt::DescendingOrder);
    // The top text is recorded after sorting instead of being assumed, so the check depends on the
    // rows staying put and not on how their texts compare with each other.
    const QString first = table->item(0, 0)->text();
    // Writing item texts while sorting is active could move rows between two writes and put a text
    // in the wrong row. The sorting flag and the top row are therefore both checked after the
    // call.
    probe.ui.retranslateUi(&probe);
    QVERIFY(table->isSortingEnabled());
    QCOMPARE(table->item(0, 0)->text(), first);
}

// The lists "set" and "read" run in parallel: the value set at position i must read back as the
// value at position i. The pairs pin down the limits and the number of decimals.
void TestProcessorForm::spinBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("initial");
    QTest::addColumn<QList<double>>("set");
    QTest::addColumn<QList<double>>("read");
    // 25 is cut to the maximum 10, -100 to the minimum -89, and 1.234 is rounded to two decimals,
    // 1.23.
    QTest::newRow("gain") << "call_CS_Gain" << 0.0 << QList<double> { 25, -100, 1.234 }
                          << QList<double> { 10, -89, 1.23 };
    // 200000 stops at 192000, and 0.016 is rounded up to 0.02, so a delay set in finer steps than
    // a hundredth is not kept.
    QTest::newRow("delay") << "call_CS_Delay" << 0.0 << QList<double> { 200000, 0.016 }
                           << QList<double> { 192000, 0.02 };
    // 12345.67 stops at 10000, and 99.96 becomes 100.0 because the box keeps one decimal.
    QTest::newRow("high pass") << "call_CS_HighPassFrequency" << 0.0 << QList<double> { 12345.67, 99.96 }
                               << QList<double> { 10000, 100.0 };
    QTest::newRow("low pass") << "call_CS_LowPassFrequency" << 0.0 << QList<double> { 25000 }
                              << QList<double> { 20000 };
    // This box starts at 0.1, unlike the others, which start at 0. It keeps one decimal, so 12.34
    // reads back as 12.3.
    QTest::newRow("metres") << "call_CS_AtmosCorrectionMeters" << 0.1 << QList<double> { 151, 12.34 }
                            << QList<double> { 150, 12.3 };
    QTest::newRow("feet") << "call_CS_AtmosCorrectionFeet" << 0.0 << QList<double> { 500 }
                          << QList<double> { 492.06 };
}

void TestProcessorForm::spinBoxes()
{
    QFETCH(QString, name);
    QFETCH(double, initial);
    QFETCH(QList<double>, set);
    QFETCH(QList<double>, read);
    FormProbeWindow probe;
    // The lookup goes by name and type together. A box that exists but is of another class gives
    // null and stops the test at the next line.
    auto* box = probe.findChild<ZynDoubleSpinBox*>(name);
    QVERIFY(box);
    QCOMPARE(box->value(), initial);
    QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    // With keyboard tracking off, valueChanged is held back until the entry is finished. Typing
    // 125 therefore does not send 1 and 12 to the slots first.
    QVERIFY(!box->keyboardTracking());
    for (int i = 0; i < set.size(); ++i) {
        // QDoubleSpinBox rounds to its decimals and then applies the range without reporting an
        // error, so a caller has to read the value back to learn what was stored.
        box->setValue(set.at(i));
        QCOMPARE(box->value(), read.at(i));
    }
}

void TestProcessorForm::combosButtonsAndTexts()
{
    FormProbeWindow probe;
    const Ui_ZynProcessorSettings& ui = probe.ui;
    // Each entry gives the box, its number of items and the first and last text, enough to notice
    // an item added, dropped or moved to either end.
    const struct
    {
        QComboBox* box;
        int count;
        const char* first;
        const char* last;
    } combos[] = {
        { ui.call_CS_DelayTime, 7, "milliseconds", "samples (96kHz)" },
        { ui.call_CS_HighPass, 9, "2nd Order", "Linkwitz-Riley 24 dB/oct" },
        { ui.call_CS_LowPass, 8, "Low Pass", "Linkwitz-Riley 24 dB/oct" },
        { ui.call_CS_AtmosGainFactor, 10, "10%", "100%" },
    };
    for (const auto& combo : combos) {
        const QStringList texts = itemTexts(combo.box);
        QCOMPARE(texts.size(), combo.count);
        QCOMPARE(texts.first(), QString(combo.first));
        QCOMPARE(texts.last(), QString(combo.last));
        QCOMPARE(combo.box->currentIndex(), 0);
    }
    // The middle entries are checked where the order matters to others: index 2 is the one
    // slotsBoundByName() selects to get "meters".
    QCOMPARE(itemTexts(ui.call_CS_DelayTime).at(2), QStringLiteral("meters"));
    QCOMPARE(itemTexts(ui.call_CS_HighPass).at(1), QStringLiteral("Elliptical"));

    // Checked states after set-up.
    QVERIFY(ui.outputProcessingChannel1->isChecked());
    // Without autoExclusive Qt does not uncheck the neighbours when one channel button is pressed.
    // Showing a single selected channel is thus up to the code that handles the buttons.
    for (QPushButton* button : { ui.outputProcessingChannel2, ui.outputProcessingChannel16 })
        QVERIFY(button->isCheckable() && !button->isChecked() && !button->autoExclusive());
    // These two start checked, so their first click switches them off; slotsBoundByName() relies
    // on that for "polarity 0".
    QVERIFY(ui.call_CS_Polarity->isChecked() && ui.call_CS_EqualizationEnabled->isChecked());
    // Naming the element type lets buttons of different classes share one loop. The message
    // carries the object name because a bare failure would not tell which button it was.
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { ui.call_CS_Mute, ui.call_CS_ParametricEnabled,
            ui.call_CS_VelformEnabled, ui.call_CS_allPassEnabled, ui.settingBtn, ui.call_CS_DelayIntegration,
            ui.call_CS_HighPassBypassed, ui.call_CS_LowPassBypassed, ui.call_CS_AtmosCorrectionBypassed,
            ui.lmbcEnabledBtn, ui.call_CS_MultipleChannelSelect })
        QVERIFY2(button->isCheckable() && !button->isChecked(), qPrintable(button->objectName()));
    QVERIFY(!ui.renameBtn->isCheckable());

    // Texts with their blanks and line breaks, as the user reads them.
    QCOMPARE(ui.label_14->text(), QStringLiteral("Label   "));
    // Leading and trailing blanks are part of the texts and take up width in the layout, so
    // trimming them would shift the controls.
    QCOMPARE(ui.call_CS_MultipleChannelSelect->text(), QStringLiteral(" Multiple Channel View"));
    QCOMPARE(ui.label_37->text(), QStringLiteral("    Polarity  "));
    QCOMPARE(ui.call_CS_EqualizationEnabled->text(), QStringLiteral("Equalization\n   Enabled"));
    QCOMPARE(ui.call_CS_VelformEnabled->text(), QStringLiteral("Velform\n  Bypassed"));
    QCOMPARE(ui.call_CS_AtmosCorrectionBypassed->text(), QStringLiteral("ByPassed"));
    QCOMPARE(ui.lowPassLabel->text(), QStringLiteral("<html><head/><body><p>Low Pass</p></body></html>"));
    QCOMPARE(
        ui.label_23->text(), QStringLiteral("<html><head/><body><p>Atmos Gain Factor</p></body></html>"));
    QCOMPARE(ui.call_CS_DelayIntegration->text(), QStringLiteral("Off"));
    QCOMPARE(ui.outputProcessingChannel12->text(), QStringLiteral("12"));
    QCOMPARE(ui.G_graphLabel_4->text(), QStringLiteral("Output 4"));
    QCOMPARE(ui.processorNameLabel->styleSheet(), QStringLiteral("font-size:14px;"));
    QVERIFY(ui.SeperatorLabel_2->text().isEmpty());
    QVERIFY(ui.channelName_LineEdit->text().isEmpty());
    QVERIFY(ui.deviceNameComboBox->styleSheet().contains("padding-left:10px;"));
}

// The expected names come from a table keyed by object name. They are more than a help for screen
// readers, because the application's style sheet selects widgets by them, as styleHooks() shows.
void TestProcessorForm::accessibleNames()
{
    FormProbeWindow probe;
    QCOMPARE(probe.accessibleName(), QStringLiteral("processorSettings_mainWindow"));
    const QMap<QString, QString> names = ProcessorFormAccessibleNames();
    for (auto entry = names.constBegin(); entry != names.constEnd(); ++entry) {
        auto* widget = probe.findChild<QWidget*>(entry.key());
        // The key is reported on failure, since a widget that was renamed in the form would
        // otherwise give only an anonymous null.
        QVERIFY2(widget, qPrintable(entry.key()));
        QCOMPARE(widget->accessibleName(), entry.value());
    }
    // Controls outside the table carry no accessible name.
    for (const char* name :
        { "lmbcEnabledBtn", "processorNameLabel", "label_4", "G_graphLabel_1", "output1_2" })
        QVERIFY(probe.findChild<QWidget*>(name)->accessibleName().isEmpty());
}

// Qt connects slots called on_<object>_<signal> by object name, so renaming a widget cuts its
// connection without a build error. The probe writes a line into calls for each slot that runs,
// and the lists are compared whole, so extra calls fail too.
void TestProcessorForm::slotsBoundByName()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // Set-up selects pages, fills boxes and checks buttons, yet none of this may reach a slot. A
    // call here would mean that a slot can run on a half-built form.
    QVERIFY2(probe.calls.isEmpty(), qPrintable(probe.calls.join(", ")));
    ui.renameBtn->click();
    QCOMPARE(probe.calls, QStringList { "rename" });
    // The log is emptied between steps so that each comparison covers one action.
    probe.calls.clear();
    ui.call_CS_DelayTime->setCurrentIndex(2);
    QCOMPARE(probe.calls, QStringList { "delay unit meters" });
    probe.calls.clear();
    // The form starts on sub-tab 1, so going to 0 is a real change; setting the index that is
    // already current emits nothing.
    ui.secondwidgetTabs_2->setCurrentIndex(0);
    QCOMPARE(probe.calls, QStringList { "subtab 0" });
    probe.calls.clear();
    // The numbers are the states after the click: Mute starts unchecked and reports 1, Polarity
    // starts checked and reports 0.
    ui.call_CS_Mute->click();
    ui.call_CS_Polarity->click();
    ui.lmbcEnabledBtn->click();
    // Index 9 is the last of the ten entries, "100%".
    ui.call_CS_AtmosGainFactor->setCurrentIndex(9);
    QCOMPARE(probe.calls, (QStringList { "mute 1", "polarity 0", "lmbc", "atmos gain 100%" }));
}

void TestProcessorForm::shownSizes()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // The channel settings page is raised before the window is shown, because a page that is not
    // current may not have been laid out yet and would report sizes that mean nothing.
    ui.secondwidgetTabs_2->setCurrentIndex(0);
    probe.resize(1479, 757);
    probe.show();
    // Geometry is final only once the window is on screen, so the sizes are read after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QCOMPARE(ui.renameBtn->size(), QSize(160, 28));
    QCOMPARE(ui.deviceNameComboBox->size(), QSize(160, 28));
    QCOMPARE(ui.exportBtn->size(), QSize(160, 28));
    QCOMPARE(ui.call_CS_Gain->width(), 55);
    QCOMPARE(ui.outputProcessingChannel7->size(), QSize(20, 22));
    QCOMPARE(ui.widget_26->width(), 462);
    QCOMPARE(ui.SeperatorLabel_2->size(), QSize(2, 130));
    QCOMPARE(ui.secondwidgetTabs_2->height(), 165);
    QVERIFY(ui.widget_47->height() >= 50);

    // The window grows by 343 pixels in height, from 757 to 1100. The sub-tabs must stay at 165,
    // while the plot rises above its minimum of 81.
    probe.resize(1479, 1100);
    // Layouts react to a resize through events, so the event loop has to run before the new sizes
    // are read.
    QTest::qWait(50);
    QCOMPARE(ui.secondwidgetTabs_2->height(), 165);
    QVERIFY(ui.output1_2->height() > 81);
    probe.resize(500, 300);
    QTest::qWait(50);
    // The request for 500 by 300 is raised to the window's minimum, 963 by 500.
    QCOMPARE(probe.size(), QSize(963, 500));

    // The cast proves that the form created the plot class and not a plain widget in its place.
    QVERIFY(qobject_cast<ZynPlot*>(ui.output1_2));
    QCOMPARE(ui.output1_2->parentWidget(), ui.op1Container_2);
    QCOMPARE(ui.output4_2->parentWidget(), ui.op4Container_2);
    QCOMPARE(ui.output1_2->minimumHeight(), 81);
    QCOMPARE(ui.G_graphLabel_1->minimumHeight(), 13);
}

// Checks both ends of the link between form and style sheet: the sheet holds the selectors, and a
// label in the form really takes its look from one. A selector that matches nothing is no error in
// Qt, so a renamed accessible name would simply lose its style.
void TestProcessorForm::styleHooks()
{
    const QString sheet = ZynApplicationSetup::ReadStyleSheet();
    QVERIFY(!sheet.isEmpty());
    const struct
    {
        const char* className;
        const char* name;
    } styled[] = {
        { "QMainWindow", "processorSettings_mainWindow" },
        { "QTableWidget", "processorSettings_tableWidget" },
        { "QWidget", "processorSettings_Widget1" },
        { "QLabel", "labels" },
        { "QComboBox", "OpComboBoxes" },
        { "QLabel", "processorSettings_csSeperatorLabel" },
        { "QComboBox", "slope_comboBox" },
        { "QTableWidget", "snapShot_tableWidget" },
    };
    for (const auto& rule : styled) {
        // The entry "QLabel", "labels" becomes QLabel[accessibleName="labels"]. The search is for
        // plain text, so other spacing or quotes in the sheet would not be found.
        const QString selector = QStringLiteral("%1[accessibleName=\"%2\"]").arg(rule.className, rule.name);
        QVERIFY2(sheet.contains(selector), qPrintable(selector));
    }
    QVERIFY(!sheet.contains("refresh_access"));

    FormProbeWindow probe;
    probe.setStyleSheet(sheet);
    // Qt applies a style sheet when a widget is polished, which normally happens at its first
    // show. This probe stays hidden, so polishing is forced before the colour and font are read.
    probe.ui.label_14->ensurePolished();
    QCOMPARE(probe.ui.label_14->palette().color(QPalette::WindowText), QColor("#dedede"));
    QCOMPARE(probe.ui.label_14->font().pixelSize(), 11);
}

QTEST_MAIN(TestProcessorForm)
#include "tst_processorform.moc"
