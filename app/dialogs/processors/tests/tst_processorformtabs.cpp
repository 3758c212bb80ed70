// The output page's Parametric, Velform, All Pass, Product Int (APF) and
// Low-Mid(APF) tabs of the processor settings form: the band columns in the
// order the window indexes them, ranges and initial values, checked states,
// texts, sizes and the slots bound by name.
#include "AccessibleNames.h"
#include "FormProbeWindow.h"

#include "widgets/tests/WidgetTestSetup.h"

#include <QtTest>

namespace {

// The spin boxes of a layout in layout order, searched depth-first.
void collectSpinBoxes(QLayout* layout, QStringList& names)
{
    // Spacers and widgets without a layout match none of the three branches and are passed over. A
    // spin box is a leaf, so its own contents are not searched. Every other widget with a layout
    // is descended into, which makes the result the order on screen however deeply the columns are
    // nested.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (auto* box = qobject_cast<QDoubleSpinBox*>(item->widget()))
            names << box->objectName();
        else if (item->widget() && item->widget()->layout())
            collectSpinBoxes(item->widget()->layout(), names);
        else if (item->layout())
            collectSpinBoxes(item->layout(), names);
    }
}

// Returns object names rather than pointers, so a failed comparison prints which box stands in the
// wrong place. The layout must not be null.
QStringList spinBoxesInOrder(QLayout* layout)
{
    QStringList names;
    collectSpinBoxes(layout, names);
    return names;
}

// Fills the pattern's single %1 with each number in the order given: "shapeFreq%1" with { 1, 2 }
// gives "shapeFreq1", "shapeFreq2". Numbers are not zero-padded, so a name such as
// "G_sliderDoubleSpinBox_02" has to be spelled out.
QStringList numbered(const QString& pattern, const QList<int>& numbers)
{
    QStringList names;
    for (const int n : numbers)
        names << pattern.arg(n);
    return names;
}

// Reads the boxes in the order of the names, so the result can be compared with a plain list of
// numbers. Each name must belong to a spin box of the probe, because the pointer is used at once.
QList<double> values(const FormProbeWindow& probe, const QStringList& names)
{
    QList<double> read;
    for (const QString& name : names)
        read << probe.findChild<QDoubleSpinBox*>(name)->value();
    return read;
}

// Index 0 is band 1. The suffixes do not give the band: band 6 is _11, band 8 is _14 and band 9 is
// _13. Sorting this list by name would break the tests that walk it by index.
const QStringList kParametricFrequencies { "G_sliderDoubleSpinBox_1", "G_sliderDoubleSpinBox_02",
    "G_sliderDoubleSpinBox_3", "G_sliderDoubleSpinBox_4", "G_sliderDoubleSpinBox_5",
    "G_sliderDoubleSpinBox_11", "G_sliderDoubleSpinBox_12", "G_sliderDoubleSpinBox_14",
    "G_sliderDoubleSpinBox_13", "G_sliderDoubleSpinBox_15" };
// Fourteen bands again in band order: _31, _44 and _45 are bands 1 to 3, then the suffixes run
// down from 43 for band 4 to 33 for band 14.
const QStringList kProductFrequencies
    = numbered("G_sliderDoubleSpinBox_%1", { 31, 44, 45, 43, 42, 41, 40, 39, 38, 37, 36, 35, 34, 33 });
// The button without a suffix is band 1, _14 is band 2, _15 is band 3, and from there the suffix
// falls from 13 to 3 for band 14.
const QStringList kProductButtons = QStringList { "pushButton" }
    + numbered("pushButton_%1", { 14, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3 });
// Uses the same suffix order as the buttons. The three Product Int lists must keep equal length
// and order, since one index picks the frequency, the Q and the button of the same band.
const QStringList kProductQ = QStringList { "doubleSpinBox" }
    + numbered("doubleSpinBox_%1", { 14, 15, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3 });

// Expected values for a run of boxes that all start alike, in the list type that values() returns
// so that the two can be compared directly.
QList<double> repeated(int count, double value)
{
    return QVector<double>(count, value).toList();
}

} // namespace

// Each test builds its own FormProbeWindow, so no test sees values, tabs or recorded calls left by
// another, and they can run singly or in any order.
class TestProcessorFormTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { WidgetTestSetup::initialize(); }
    void columnOrder();
    void initialValues();
    void setAndRead_data();
    void setAndRead();
    void slopes();
    void checkedStatesAndTexts();
    void accessibleNames();
    void shownSizes();
    void slotsBoundByName();
};

void TestProcessorFormTabs::columnOrder()
{
    FormProbeWindow probe;
    const Ui_ZynProcessorSettings& ui = probe.ui;
    QCOMPARE(spinBoxesInOrder(ui.horizontalLayout), kParametricFrequencies);
    QCOMPARE(spinBoxesInOrder(ui.horizontalLayout_64),
        numbered("bandwidthValue%1", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
    // Each band column holds its frequency box above its Q box, so the expected list interleaves
    // the two: _31, doubleSpinBox, _44, doubleSpinBox_14 and so on. The lambda is called on the
    // spot to build that list.
    QCOMPARE(spinBoxesInOrder(ui.horizontalLayout_5), [] {
        QStringList both;
        for (int i = 0; i < kProductFrequencies.size(); ++i)
            both << kProductFrequencies.at(i) << kProductQ.at(i);
        return both;
    }());
    // The three All Pass bands follow the same frequency-then-Q pattern. The extra parentheses
    // keep the commas inside the braces from being read as further macro arguments.
    QCOMPARE(spinBoxesInOrder(ui.horizontalLayout_8),
        (QStringList { "G_sliderDoubleSpinBox_32", "doubleSpinBox_2", "G_sliderDoubleSpinBox_46",
            "doubleSpinBox_16", "G_sliderDoubleSpinBox_47", "doubleSpinBox_17" }));
    QCOMPARE(spinBoxesInOrder(ui.horizontalLayout_68), numbered("shapeFreq%1", { 1, 2, 3, 4 }));
    // The Product Int band buttons stand in band order too.
    QStringList buttons;
    // The buttons are looked for one level down, directly in the band columns. Items that are not
    // layouts give a null column and are skipped, and items without a widget fail the cast.
    for (int i = 0; i < ui.horizontalLayout_5->count(); ++i) {
        if (QLayout* column = ui.horizontalLayout_5->itemAt(i)->layout()) {
            for (int j = 0; j < column->count(); ++j) {
                if (auto* button = qobject_cast<ZynBypassButton*>(column->itemAt(j)->widget()))
                    buttons << button->objectName();
            }
        }
    }
    QCOMPARE(buttons, kProductButtons);
    // Band 4's frequency sits in a grid; its gain has the only expanding spacer.
    QCOMPARE(ui.gridLayout_52->itemAtPosition(0, 0)->widget(), ui.G_sliderDoubleSpinBox_4);
}

void TestProcessorFormTabs::initialValues()
{
    FormProbeWindow probe;
    // Compared band by band, not sorted: band 1 starts at 125 and band 2 at 63, so a swap of those
    // two boxes shows up here.
    QCOMPARE(values(probe, kParametricFrequencies),
        (QList<double> { 125, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 }));
    // The values climb from 32 to 5793 over thirteen bands, while band 14 starts at 400.
    QCOMPARE(values(probe, kProductFrequencies),
        (QList<double> { 32, 64, 128, 256, 362, 512, 724, 1024, 1448, 2048, 2806, 4096, 5793, 400 }));
    QCOMPARE(values(probe, kProductQ), repeated(14, 1.0));
    QCOMPARE(
        values(probe, { "G_sliderDoubleSpinBox_32", "G_sliderDoubleSpinBox_46", "G_sliderDoubleSpinBox_47" }),
        (QList<double> { 32, 64, 128 }));
    QCOMPARE(values(probe, { "doubleSpinBox_2", "doubleSpinBox_16", "doubleSpinBox_17" }), repeated(3, 1.0));
    QCOMPARE(values(probe, numbered("shapeFreq%1", { 1, 2, 3, 4 })), (QList<double> { 20, 250, 1000, 4000 }));
    QCOMPARE(values(probe, numbered("shapeGain%1", { 1, 2, 3, 4, 5 })), repeated(5, 0.0));
    QCOMPARE(values(probe, numbered("bandwidthValue%1", { 1, 5, 10 })), repeated(3, 1.0));
    QCOMPARE(values(probe, { "LMBCFreq", "LMBCQ" }), (QList<double> { 32, 0.64 }));
    // value() alone would not show the number of decimals, so the text is checked as well: one
    // decimal for a shaping frequency, two for a shaping gain.
    QCOMPARE(probe.ui.shapeFreq1->text(), QStringLiteral("20.0"));
    QCOMPARE(probe.ui.shapeGain1->text(), QStringLiteral("0.00"));

    // Arrows only on the parametric bandwidth and gain boxes.
    for (QDoubleSpinBox* box : probe.findChildren<QDoubleSpinBox*>()) {
        // Boxes outside the output page's sub-tabs and those on the channel settings sub-tab are
        // left out, so the arrow rule is checked for the remaining sub-tabs only.
        if (!probe.ui.secondwidgetTabs_2->isAncestorOf(box)
            || probe.ui.channelSettingsTab_2->isAncestorOf(box))
            continue;
        const bool arrows
            = box->objectName().startsWith("bandwidthValue") || box->objectName().startsWith("gainValue");
        // Comparing the two flags fails in both directions: when a bandwidth or gain box has lost
        // its arrows and when some other box has gained them.
        QCOMPARE(box->buttonSymbols() != QAbstractSpinBox::NoButtons, arrows);
    }
}

// A value beyond the range must come back as the nearest limit, and one with too many decimals
// must come back rounded. So 25000 reads 20000 and -20 reads -18, while 125.4 reads 125 in a box
// without decimals and 32.456 reads 32.46 in a box with two.
void TestProcessorFormTabs::setAndRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("set");
    QTest::addColumn<double>("read");
    const struct
    {
        const char* name;
        double set;
        double read;
    } rows[] = {
        { "G_sliderDoubleSpinBox_1", 125.4, 125 },
        { "G_sliderDoubleSpinBox_14", 25000, 20000 },
        { "bandwidthValue3", 0.05, 0.1 },
        { "gainValue10", -20, -18 },
        { "shapeFreq2", 30, 40 },
        { "shapeFreq3", 20000, 10000 },
        { "shapeFreq4", 20000, 20000 },
        { "shapeGain1", 16, 15 },
        { "G_sliderDoubleSpinBox_31", 32.456, 32.46 },
        { "G_sliderDoubleSpinBox_42", 362.7, 363 },
        { "G_sliderDoubleSpinBox_32", 5, 10 },
        { "doubleSpinBox_3", 120, 99.99 },
        { "LMBCFreq", 32.456, 32.46 },
    };
    // The object name serves as the row's tag too, so a failure names the box concerned.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString(row.name) << row.set << row.read;
}

void TestProcessorFormTabs::setAndRead()
{
    QFETCH(QString, name);
    QFETCH(double, set);
    QFETCH(double, read);
    FormProbeWindow probe;
    auto* box = probe.findChild<ZynDoubleSpinBox*>(name);
    // Fails for a missing name and also for a box that exists but is a plain QDoubleSpinBox, since
    // the search is by type and name.
    QVERIFY(box);
    box->setValue(set);
    // QCOMPARE compares doubles with a small tolerance, so 32.46 does not have to match to the
    // last bit.
    QCOMPARE(box->value(), read);
}

void TestProcessorFormTabs::slopes()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // The second pass runs after retranslateUi() and expects the same result, so setting the texts
    // again must neither append entries nor move the selection.
    for (int pass = 0; pass < 2; ++pass) {
        const QList<QComboBox*> boxes { ui.shapeSlope1, ui.shapeSlope2, ui.shapeSlope3, ui.shapeSlope4 };
        // The first two slopes have one entry more than the last two. Indexes 0 to 5 run from 6 to
        // 36 dB/oct in all four boxes.
        const QList<int> counts { 7, 7, 6, 6 };
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(boxes[i]->count(), counts[i]);
            QCOMPARE(boxes[i]->currentIndex(), 0);
            QCOMPARE(boxes[i]->itemText(0), QStringLiteral("6 dB/oct"));
            QCOMPARE(boxes[i]->itemText(5), QStringLiteral("36 dB/oct"));
            QCOMPARE(boxes[i]->findText("42 dB/oct"), -1);
        }
        // The seventh entry jumps from 36 to 48 dB/oct. Code that works out the slope as 6 *
        // (index + 1) would get 42 for index 6, a slope that none of the boxes offers.
        QCOMPARE(ui.shapeSlope2->itemText(6), QStringLiteral("48 dB/oct"));
        QCOMPARE(ui.shapeSlope3->findText("48 dB/oct"), -1);
        QVERIFY(ui.shapeSlope4->hasFrame());
        ui.retranslateUi(&probe);
    }
}

void TestProcessorFormTabs::checkedStatesAndTexts()
{
    FormProbeWindow probe;
    const Ui_ZynProcessorSettings& ui = probe.ui;
    for (int band = 1; band <= 10; ++band) {
        auto* button
            = probe.findChild<ZynBypassButton*>(QStringLiteral("parameter%1EnabledButton").arg(band));
        QVERIFY(button->isCheckable() && button->isChecked());
        QCOMPARE(button->text(), QStringLiteral("%1 Enabled").arg(band));
    }
    // These buttons start unchecked although their captions say "Enabled", so state and caption
    // are checked separately. The caption counts from one: index 1 is pushButton_14 and reads "2
    // Enabled".
    for (int band = 0; band < kProductButtons.size(); ++band) {
        auto* button = probe.findChild<ZynBypassButton*>(kProductButtons.at(band));
        QVERIFY(button->isCheckable() && !button->isChecked());
        QCOMPARE(button->text(), QStringLiteral("%1 Enabled").arg(band + 1));
    }
    // Captions are compared to the letter, with their line breaks and leading spaces. Checked does
    // not imply an "Enabled" caption: APFEnabledButton starts checked and reads "Bypassed",
    // LMBCEnableBtn starts unchecked and reads "Enabled".
    const struct
    {
        QAbstractButton* button;
        bool checked;
        const char* text;
    } buttons[] = {
        { ui.parametricSelectAllButton, true, "Enabled" },
        { ui.parametricParametricEnabledButton, false, "Parametric Bypassed" },
        { ui.parametricEqualizationEnabledButton, true, "Equalization\n    Enabled" },
        { ui.velformBtn, false, "Velform\n Bypassed" },
        { ui.velformEqualizationEnabled, true, "Equalization Enabled" },
        { ui.clarivexNT9Mode, false, "NT-9 Mode" },
        { ui.pushButton_16, false, "<<<" },
        { ui.allPassEnabledButton, false, "All Pass\n Bypassed" },
        { ui.eqEnableAllPass_2, true, "Equalization\n Enabled" },
        { ui.pushButton_17, false, "1 Enabled" },
        { ui.pushButton_19, false, "3 Enabled" },
        { ui.APFEnabledButton, true, "APF\n Bypassed" },
        { ui.eqEnableAllPass, true, "Equalization\n  Enabled" },
        { ui.polarityBtn, true, "Normal" },
        { ui.EQLMBCBtn, false, "Equalization\n  Enabled" },
        { ui.LMBCEnableBtn, false, "Enabled" },
    };
    for (const auto& b : buttons) {
        // All rows share these lines, so the object name is printed to tell which button failed.
        QVERIFY2(b.button->isCheckable(), qPrintable(b.button->objectName()));
        QCOMPARE(b.button->isChecked(), b.checked);
        QCOMPARE(b.button->text(), QString(b.text));
    }
    QVERIFY(!ui.PELTO_ClarivexIndicationBtn->isCheckable());
    QCOMPARE(ui.PELTO_ClarivexIndicationBtn->text(), QStringLiteral("PushButton"));
    QCOMPARE(ui.PELTO_IndicationLabel->text(), QStringLiteral("TextLabel"));
    // The trailing spaces are part of the expected label texts, so trimming them in the form fails
    // the test.
    QCOMPARE(ui.label_29->text(), QStringLiteral("B/W "));
    QCOMPARE(ui.label_40->text(), QStringLiteral("Gain (dB)  "));
    QCOMPARE(ui.label_26->text(), QStringLiteral("Freq (Hz) "));
    QCOMPARE(ui.label_31->text(), QStringLiteral("Slope  "));
    QCOMPARE(ui.polarityLabel->text(), QStringLiteral("        Polarity"));
    QCOMPARE(ui.label_33->text(), QStringLiteral("14"));
    QCOMPARE(ui.polarityBtn->sizeIncrement(), QSize(55, 21));
    // Without a layout the page's children keep the geometry given to them, which shownSizes()
    // relies on when it resizes the window.
    QVERIFY(!ui.allpass->layout());
}

void TestProcessorFormTabs::accessibleNames()
{
    FormProbeWindow probe;
    const QMap<QString, QString> names = ProcessorFormAccessibleNames();
    // The map goes from object name to accessible name. A key without a widget fails by itself, so
    // a renamed widget cannot drop out of the check unnoticed.
    for (auto entry = names.constBegin(); entry != names.constEnd(); ++entry) {
        auto* widget = probe.findChild<QWidget*>(entry.key());
        QVERIFY2(widget, qPrintable(entry.key()));
        QCOMPARE(widget->accessibleName(), entry.value());
    }
    // The other direction: these widgets must not have been given an accessible name.
    for (const char* name : { "label_34", "label_2", "polarityLabel", "G_sliderDoubleSpinBox_36", "LMBCQ",
             "bandwidthValue5", "PELTO_IndicationLabel" })
        QVERIFY2(probe.findChild<QWidget*>(name)->accessibleName().isEmpty(), name);
}

void TestProcessorFormTabs::shownSizes()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // The widths below hold for this window size, so it is set before the window is shown and laid
    // out.
    probe.resize(1479, 757);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QCOMPARE(ui.secondwidgetTabs_2->currentWidget(), ui.parametricTab_2);
    QCOMPARE(ui.label->width(), 49);
    QCOMPARE(ui.parameter10EnabledButton->size(), QSize(65, 21));
    QCOMPARE(ui.gainValue8->width(), 65);

    ui.secondwidgetTabs_2->setCurrentWidget(ui.tab_8);
    // A page that was hidden gets its layout when it is shown. The short wait runs the event loop
    // so that the sizes are settled before they are read.
    QTest::qWait(20);
    QCOMPARE(ui.velformBtn->width(), 110);
    QCOMPARE(ui.velformEqualizationEnabled->width(), 110);
    QCOMPARE(ui.shapeSlope1->size(), QSize(100, 30));

    ui.secondwidgetTabs_2->setCurrentWidget(ui.allpass);
    QTest::qWait(20);
    // The width is checked as a range, from 65 to 110, where the neighbouring button has one exact
    // size.
    QVERIFY(ui.pushButton_16->width() >= 65 && ui.pushButton_16->width() <= 110);
    QCOMPARE(ui.allPassEnabledButton->size(), QSize(65, 30));
    QCOMPARE(ui.widget_32->geometry(), QRect(8, 14, 1431, 121));
    // Growing the window from 1479 x 757 to 1700 x 900 must leave widget_32 exactly where it was.
    // The pages that follow are measured at the larger size too.
    probe.resize(1700, 900);
    QTest::qWait(20);
    QCOMPARE(ui.widget_32->geometry(), QRect(8, 14, 1431, 121));

    ui.secondwidgetTabs_2->setCurrentWidget(ui.allPassTab);
    QTest::qWait(20);
    QCOMPARE(ui.pushButton_3->size(), QSize(55, 21));
    QCOMPARE(ui.doubleSpinBox_3->size(), QSize(55, 22));

    ui.secondwidgetTabs_2->setCurrentWidget(ui.allPassLMBC);
    QTest::qWait(20);
    QCOMPARE(ui.EQLMBCBtn->size(), QSize(65, 30));
    QCOMPARE(ui.LMBCFreq->size(), QSize(55, 21));
}

void TestProcessorFormTabs::slotsBoundByName()
{
    FormProbeWindow probe;
    Ui_ZynProcessorSettings& ui = probe.ui;
    // Building the form and setting its initial values must not run any recorded slot. Otherwise
    // the list compared at the end would begin with extra calls.
    QVERIFY2(probe.calls.isEmpty(), qPrintable(probe.calls.join(", ")));
    // The element type is written out because the buttons are of different classes, from which a
    // braced list could not deduce a common pointer type.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui.parametricSelectAllButton,
             ui.parametricParametricEnabledButton, ui.clarivexNT9Mode, ui.PELTO_ClarivexIndicationBtn,
             ui.eqEnableAllPass_2, ui.polarityBtn, ui.eqEnableAllPass, ui.EQLMBCBtn, ui.LMBCEnableBtn })
        button->click();
    // One entry per click, in click order. The digit is the state after the click, so buttons that
    // start checked report 0 and the others 1. The indication and polarity buttons record no
    // state.
    QCOMPARE(probe.calls,
        (QStringList { "select all 0", "parametric 1", "nt9 1", "indication", "all pass eq 0", "apf polarity",
            "apf eq 0", "low-mid eq 1", "low-mid band 1" }));
}

QTEST_MAIN(TestProcessorFormTabs)
#include "tst_processorformtabs.moc"
