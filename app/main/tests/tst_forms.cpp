// The tool-bar form and the two array insert forms, applied to plain
// widgets: classes, texts, ranges, accessible names and initial states; the
// images they name; the style-sheet rules their accessible names rely on.
#include "ui_ZynFlownLSInsert.h"
#include "ui_ZynGradientLSInsert.h"
#include "ui_ZynToolBar.h"

#include <QFile>
#include <QtTest>

// Each test that needs a form builds its own set of all three, so a click or a changed text in one
// test can't reach the next. One table-driven test looks widgets up by object name and compares
// class, text and accessible name; separate tests check the properties particular to each form.
// The last two tests build no form and read only the compiled-in images and the style sheet. Those
// resources are registered once, before the first test runs.
class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs this with widgets() through the _data suffix and calls widgets() once for each
    // row, so the two names must change together.
    void widgets_data();
    void widgets();
    void toolBar();
    void flownInsert();
    void gradientInsert();
    void retranslateRestoresTexts();
    void resourcesLoad();
    void styleSheetRules();
};

namespace {

// One fresh instance of each form on its plain root widget. The Ui structs hold only raw pointers
// to child widgets; the roots own those children, so the pointers are valid just as long as this
// object lives.
struct Forms
{
    Forms()
    {
        toolBarUi.setupUi(&toolBar);
        flownUi.setupUi(&flown);
        gradientUi.setupUi(&gradient);
    }
    // Maps the "form" column of widgets_data() to a root widget. Anything other than "toolbar" or
    // "flown" gives the gradient form, so a misspelt form name shows up as a widget not found
    // there, or as a mismatch with its namesake.
    QWidget* root(const QString& form)
    {
        if (form == "toolbar")
            return &toolBar;
        return form == "flown" ? &flown : &gradient;
    }

    QFrame toolBar;
    Ui_ZynToolBar toolBarUi;
    QWidget flown;
    Ui_ZynFlownLSInsert flownUi;
    QWidget gradient;
    Ui_ZynGradientLSInsert gradientUi;
};

// The text a widget shows: a label's, a button's or a combo box's.
QString TextOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return QString();
}

} // namespace

void TestForms::initTestCase()
{
    // Registers the images explicitly, since a linker may drop the automatic registration of
    // resources that sit in a static library. The macro declares a function, so it can't be used
    // inside a namespace; this member function is outside the anonymous one above.
    Q_INIT_RESOURCE(TarvekImages);
}

void TestForms::widgets_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    auto row
        = [](const char* form, const char* name, const char* cls, const QString& text, const char* access) {
              // The values must be streamed in the order of the addColumn calls. The row is named
              // form/name, for example "toolbar/predict", and that name appears in a failure
              // report.
              QTest::addRow("%s/%s", form, name) << form << name << cls << text << access;
          };
    row("toolbar", "genLevelValue", "ZynDoubleSpinBox", "", "");
    row("toolbar", "NoiseComboBox", "ZynCustomComboBox", "", "");
    row("toolbar", "bandwidth", "ZynCustomComboBox", "1 Octave", "toolBar_comboBox");
    row("toolbar", "freqRange", "ZynCustomComboBox", "20 Hz to 20 kHz", "toolBar_comboBox");
    row("toolbar", "predictionFreq", "ZynCustomComboBox", "4000", "toolBar_comboBox");
    row("toolbar", "predict", "ZynHighlightButton", "Predict", "toolBar_PBtn");
    row("toolbar", "clear", "QPushButton", "Clear", "Push_Btn");
    row("toolbar", "widget_5", "QWidget", "", "toolBar_Widget");
    row("toolbar", "headroomWarning", "QPushButton", "Headroom Exceeded", "");
    row("toolbar", "label_4", "QLabel", QString::fromUtf8("| Δ:"), "");
    row("toolbar", "electricalConsumption", "ZynCustomComboBox", "100 V", "toolBar_comboBox");
    row("toolbar", "label_5", "QLabel", "Max Cont (+30 %):", "");
    row("toolbar", "label_8", "QLabel", "A ", "");
    // Texts are compared exactly, so the trailing space in "Front " belongs to the expected value,
    // as do the spaces in the other rows.
    row("flown", "frontRefPt", "QRadioButton", "Front ", "table1_Radio");
    row("flown", "RefPosLabel", "QLabel", "Reference Point Position (m)", "table1_header");
    row("flown", "label_184", "QLabel", QString::fromUtf8("Rotation About Reference (°)"), "table1_header");
    row("flown", "centreLine", "QPushButton", "", "flownInsert_centerlinesBtn");
    row("flown", "xRefPos", "ZynDoubleSpinBox", "", "");
    row("flown", "refPointscomboBox", "ZynCustomComboBox", "BGV-C1", "");
    row("flown", "pickUpPointscomboBox", "ZynCustomComboBox", "", "");
    row("flown", "pullBackWidget", "ZynPullBackWidget", "", "");
    row("flown", "systemElements_tableWidget", "QTableView", "", "");
    row("flown", "label_209", "QLabel", "<html><head/><body><p>Total<br/>Weight</p></body></html>",
        "header_1end");
    row("flown", "totalWeightLabel", "QLabel", " 1.251.01kg", "header_1dataend");
    row("flown", "ecSelectedVolts", "QLabel", "Current @ 230 V", "electrical_consumptionheaderend");
    row("flown", "label_3", "QLabel", "Safety Limits Analysis", "safetyLimitAnalysis_header");
    row("gradient", "normal", "QPushButton", "Normal", "gradientInsert_normalBtn");
    // This one is a plain QComboBox, where the other combo boxes listed are ZynCustomComboBox.
    row("gradient", "quantityComboBox", "QComboBox", "", "");
    // The flown form has a widget of the same name but of class QTableView, which is why the
    // lookup goes through the form's own root.
    row("gradient", "systemElements_tableWidget", "QTableWidget", "", "");
    row("gradient", "label_24", "QLabel", "<html><head/><body><p>Center of<br/>Gravity</p></body></html>",
        "header_1");
    row("gradient", "relCOGPosLabel", "QLabel", "(-0.46,-2.29)m ", "header_1data");
    row("gradient", "ecSelectedVolts", "QLabel", "Current @ 100 V", "electrical_consumptionheaderend");
    row("gradient", "label_9", "QLabel", "Steering Delay", "safetyLimitAnalysis_header");
    row("gradient", "checkBox", "QCheckBox", "Add to Existing Assigned Processor Channel Delay ",
        "gradientInsert_checkBox");
    row("gradient", "widget_9", "QWidget", "", "gradientInsert_Widget2");
}

void TestForms::widgets()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    Forms forms;
    // findChild searches the whole tree below the root, so a widget is found however deeply its
    // layouts nest it.
    auto* widget = forms.root(form)->findChild<QWidget*>(name);
    QVERIFY(widget);
    // The meta-object reports the most derived class that has Q_OBJECT, so a promoted widget
    // replaced by its plain Qt base class fails here.
    QCOMPARE(QString(widget->metaObject()->className()), className);
    QCOMPARE(TextOf(widget), text);
    QCOMPARE(widget->accessibleName(), accessibleName);
}

void TestForms::toolBar()
{
    Forms forms;
    QFrame& frame = forms.toolBar;
    Ui_ZynToolBar& ui = forms.toolBarUi;
    QCOMPARE(frame.objectName(), QStringLiteral("ZynToolBar"));
    QCOMPARE(frame.minimumHeight(), 39);
    QCOMPARE(frame.maximumHeight(), 39);
    // QWIDGETSIZE_MAX is Qt's default and means no limit: the bar may grow in width while equal
    // minimum and maximum heights hold it at 39.
    QCOMPARE(frame.maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(frame.accessibleName(), QStringLiteral("toolbarwidget"));
    QCOMPARE(ui.genLevelValue->minimum(), -90.0);
    QCOMPARE(ui.genLevelValue->maximum(), 20.0);
    QCOMPARE(ui.bandwidth->count(), 5);
    QCOMPARE(ui.bandwidth->itemText(4), QStringLiteral("1/24 Octave"));
    QCOMPARE(ui.electricalConsumption->currentIndex(), 0);
    QCOMPARE(ui.electricalConsumption->minimumSize(), QSize(70, 28));
    QCOMPARE(ui.electricalConsumption->maximumSize(), QSize(60, 28));
    QCOMPARE(ui.electricalConsumption->parentWidget(), ui.EcWidget);
    QCOMPARE(ui.VoltageOutOfRange->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(ui.VoltageOutOfRange->styleSheet(), QStringLiteral("border:none;\n"));
    QCOMPARE(ui.widget_2->minimumSize(), QSize(1, 30));
    QCOMPARE(ui.widget_2->maximumSize(), QSize(1, 30));
    QVERIFY(ui.bandwidth->styleSheet().contains(":/Images/drop_down_arrow.png"));
    QVERIFY(ui.headroomWarning->font().bold());
    QCOMPARE(ui.predict->focusPolicy(), Qt::TabFocus);
    QVERIFY(ui.maxSPLValue->parentWidget() == ui.splWidget);

    // Wider frames: the height stays and the right-hand groups stay right.
    frame.resize(2400, 80);
    // The layout has to have run before geometry means anything, so the frame is shown and exposed
    // first. The requested height of 80 is then cut to the maximum of 39.
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QCOMPARE(frame.height(), 39);
    // QRect::right() is left + width - 1, hence the + 1. With a frame 2400 wide and a border of 1,
    // the group must end at 2399, so right() is 2398. Using frame.width() keeps the check valid if
    // the window system grants another width.
    QCOMPARE(ui.ElectricalValues->geometry().right() + 1, frame.width() - frame.frameWidth());
}

void TestForms::flownInsert()
{
    Forms forms;
    QWidget& page = forms.flown;
    Ui_ZynFlownLSInsert& ui = forms.flownUi;
    QCOMPARE(page.objectName(), QStringLiteral("ZynFlownLSInsert"));
    QCOMPARE(page.minimumSize(), QSize(965, 675));
    QCOMPARE(page.maximumSize(), QSize(965, 675));
    QCOMPARE(page.windowModality(), Qt::ApplicationModal);
    // Without a layout on the page, the central widget keeps the geometry set in the form. At 1029
    // x 677 it is larger than the 965 x 675 page, and Qt clips what lies beyond the edge.
    QVERIFY(!page.layout());
    QCOMPARE(ui.centralWidget->geometry(), QRect(0, 0, 1029, 677));

    QVERIFY(ui.frontRefPt->isChecked());
    QVERIFY(!ui.rearRefPt->isChecked());
    // Clicking one radio button must release the other, which holds only while both share a parent
    // or a button group.
    ui.rearRefPt->click();
    QVERIFY(!ui.frontRefPt->isChecked());
    QVERIFY(ui.centreLine->isCheckable() && ui.centreLine->isChecked());
    QCOMPARE(ui.refPointscomboBox->currentIndex(), 0);
    QCOMPARE(ui.pickUpPointscomboBox->currentIndex(), 0);
    QCOMPARE(ui.refPointscomboBox->itemText(2), QStringLiteral("7:1"));
    QCOMPARE(ui.pickUpPointscomboBox->count(), 4);
    // The four entries are told apart by icon alone, so code that reads the choice needs the
    // index; currentText() is empty for each of them.
    for (int i = 0; i < 4; ++i) {
        QVERIFY(ui.pickUpPointscomboBox->itemText(i).isEmpty());
        QVERIFY(!ui.pickUpPointscomboBox->itemIcon(i).isNull());
    }
    // The page is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the widget itself is hidden.
    QVERIFY(!ui.pullBackWidget->isHidden());
    QCOMPARE(ui.pullBackWidget->parentWidget(), ui.flownInsertWidge);
    QCOMPARE(ui.rollAngle->minimum(), -360.0);
    QCOMPARE(ui.rollAngle->maximum(), 360.0);
    QCOMPARE(ui.rollAngle->decimals(), 2);
    QCOMPARE(ui.xRefPos->unitType(), ZYN_UNIT_DISTANCE);
    // Metres, the default distance unit: three decimals, limits as given.
    QCOMPARE(ui.xRefPos->decimals(), 3);
    QCOMPARE(ui.xRefPos->minimum(), -99999.99);
    QCOMPARE(ui.zRefPos->maximum(), 99999.99);
    QCOMPARE(ui.systemElements_tableWidget->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A QTableView has no model until one is set, so the form's user must supply it before relying
    // on rows or a selection model.
    QVERIFY(!ui.systemElements_tableWidget->model());
    QCOMPARE(ui.onlyForBorder_5->maximumHeight(), 0);
    QCOMPARE(ui.refresh->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ui.leftSideView->toolTip(), QStringLiteral("Left Side View"));
    QVERIFY(ui.label_2->wordWrap());
    QCOMPARE(ui.horizontalLayout_6->sizeConstraint(), QLayout::SetFixedSize);
}

void TestForms::gradientInsert()
{
    Forms forms;
    QWidget& page = forms.gradient;
    Ui_ZynGradientLSInsert& ui = forms.gradientUi;
    QCOMPARE(page.minimumSize(), QSize(965, 645));
    QVERIFY(!page.layout());
    QCOMPARE(ui.centralWidget->geometry(), QRect(0, 0, 1035, 589));
    QVERIFY(ui.frontRefPt->isChecked() && !ui.rearRefPt->isChecked());
    QVERIFY(ui.centreLine->isChecked());
    QVERIFY(ui.normal->isCheckable() && !ui.normal->isChecked());
    QVERIFY(!ui.checkBox->isChecked());
    QCOMPARE(ui.quantityComboBox->count(), 0);
    QCOMPARE(ui.xRefPos->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(ui.toeAngle->maximum(), 360.0);

    QTableWidget* table = ui.systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 7);
    const QStringList headers { "ID", "Model", "Facing Orientation ", "Center Line", "Processor Name",
        "Output Channel", "Polarity" };
    for (int column = 0; column < 7; ++column) {
        QTableWidgetItem* item = table->horizontalHeaderItem(column);
        QCOMPARE(item->text(), headers[column]);
        // NoBrush means that no foreground was set on the item. The style is what separates the
        // cases, because a default QBrush is black too: columns 0 to 5 are set explicitly, and
        // column 6, "Polarity", is left to the default.
        QCOMPARE(item->foreground().style(), column < 6 ? Qt::SolidPattern : Qt::NoBrush);
        if (column < 6)
            QCOMPARE(item->foreground().color(), QColor(0, 0, 0, 255));
    }
    // The ID header has a red background of its own; its neighbour in column 1 has none set.
    QCOMPARE(table->horizontalHeaderItem(0)->background().color(), QColor(255, 0, 0, 255));
    QCOMPARE(table->horizontalHeaderItem(1)->background().style(), Qt::NoBrush);
    QCOMPARE(table->minimumHeight(), 99);
    QCOMPARE(table->maximumHeight(), 99);
    QCOMPARE(table->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(table->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(ui.widget_5->styleSheet().contains("border-left:1px solid #000000;"));
}

// setupUi() has already filled in the texts, so a second retranslateUi() writes the form's
// defaults over whatever was put there since. Code that retranslates a live form must therefore
// set its computed values again afterwards.
void TestForms::retranslateRestoresTexts()
{
    Forms forms;
    forms.flownUi.arraySpanLabel->setText("1.0m");
    forms.flownUi.ecSelectedVolts->setText("Current @ 115 V");
    forms.flownUi.retranslateUi(&forms.flown);
    QCOMPARE(forms.flownUi.arraySpanLabel->text(), QStringLiteral("4.9m"));
    QCOMPARE(forms.flownUi.ecSelectedVolts->text(), QStringLiteral("Current @ 230 V"));

    forms.gradientUi.arraySpanLabel->setText("1.0m");
    forms.gradientUi.normal->setText("Reversed");
    forms.gradientUi.label_2->setText("Steering Delay: 9.9 ms");
    forms.gradientUi.retranslateUi(&forms.gradient);
    QCOMPARE(forms.gradientUi.arraySpanLabel->text(), QStringLiteral("4.9m"));
    QCOMPARE(forms.gradientUi.normal->text(), QStringLiteral("Normal"));
    QVERIFY(forms.gradientUi.label_2->text().contains("Steering Delay: 3.2 ms"));

    // The selection is reset as well as the texts: entry 2 is chosen, yet the current text must be
    // "100 V" again, which toolBar() and widgets() find at index 0 in a new form.
    forms.toolBarUi.electricalConsumption->setCurrentIndex(2);
    forms.toolBarUi.retranslateUi(&forms.toolBar);
    QCOMPARE(forms.toolBarUi.electricalConsumption->currentText(), QStringLiteral("100 V"));
}

void TestForms::resourcesLoad()
{
    const QStringList images { ":/Images/Toggle_button_OFF.png", ":/Images/Toggle_button_ON.png",
        ":/Images/drop_down_arrow.png", ":/Images/Alert.png", ":/Images/refresh.png",
        ":/Images/left_arrow.png", ":/Images/right_arrow.png", ":/Images/add.png", ":/Images/remove.png",
        ":/Images/check_box_without_tick.png", ":/Images/Checkbox-selected.png",
        ":/Images/radial-button-active.png", ":/Images/radial-button-inactive.png" };
    for (const QString& path : images)
        QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
    for (int i = 1; i <= 4; ++i) {
        const QPixmap square(QStringLiteral(":/Images/Square-%1.png").arg(i));
        // A missing image fails here too, as a null pixmap has size 0 x 0.
        QCOMPARE(square.size(), QSize(20, 20));
    }
}

void TestForms::styleSheetRules()
{
    QFile file(QStringLiteral(":/QSS/WindowsStylesheet.qss"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Latin-1 decoding can't fail, and the names searched for are plain ASCII, so other characters
    // in the sheet don't affect the result.
    const QString sheet = QString::fromLatin1(file.readAll());
    const QStringList names { "toolbarwidget", "toolBar_Widget", "preview_access", "flownInsert_Widget2",
        "flownInsert_ofbWidget", "gradientInsert_ofbWidget", "mainHeader_Background", "table1_header",
        "table1_centerline_header", "table1_background", "table1_centerline_background",
        "table1_backgroundend", "table1_Radio", "table1_Label", "loudspeakerSystemElementsBackground",
        "loudspeakerSystemLabel", "gradientInsert_Widget2", "rigging_Header", "header_1", "header_1end",
        "header_1data", "header_1dataend", "electrical_Consumptionheader", "electrical_consumptionheader",
        "electrical_consumptiondata", "electrical_consumptiondatabottom", "electrical_consumptionheaderend",
        "electrical_consumptionheaderendbelow", "electrical_consumptiondataend",
        "electrical_consumptiondataendbottom", "safetyLimitAnalysis_header", "safetyLimitAnalysisBackground",
        "gradientInsert_checkBox" };
    // The match is literal and case-sensitive: "electrical_Consumptionheader" and
    // "electrical_consumptionheader" each need a rule. The closing quote and bracket keep
    // "header_1" from being satisfied by "header_1end". A selector written with other quotes or
    // added spaces would not be found.
    for (const QString& name : names)
        QVERIFY2(sheet.contains(QStringLiteral("[accessibleName=\"%1\"]").arg(name)), qPrintable(name));
    // Captures the type name directly before the bracket. The name may be empty, so a rule without
    // a type captures "" and fails the comparison below, just as one for QWidget would.
    const QRegularExpression mainWindowRule(
        QStringLiteral("(\\w*)\\[accessibleName=\"gradientInsert_mainWindow\"\\]"));
    auto match = mainWindowRule.globalMatch(sheet);
    // Without this check the loop would pass when the sheet has no such rule at all.
    QVERIFY(match.hasNext());
    while (match.hasNext())
        QCOMPARE(match.next().captured(1), QStringLiteral("QMainWindow"));
}

// Creates the application object before running the tests; widgets and pixmaps can't be made
// without it.
QTEST_MAIN(TestForms)
#include "tst_forms.moc"
