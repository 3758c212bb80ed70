// The Project Settings form: frame and tabs, button rows, every page, and
// the slots bound by name, on a probe dialog that counts its slot calls.
#include "widgets/tests/WidgetTestSetup.h"

#include "common/ZynUnitManager.h"
#include "ui_ZynProjectPreferences.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Shared by recordWarnings, which appends, and slotsBoundByName, which clears and then reads it.
// It sits at file scope because a Qt message handler is a plain function with no object to carry
// state.
QStringList g_warnings;

// Has the signature qInstallMessageHandler expects. While it is installed nothing is printed: a
// message is either kept in g_warnings or dropped.
void recordWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info output is ordinary chatter; warnings and anything graver are kept, so a
    // single entry is enough to fail the check in slotsBoundByName.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}
} // namespace

// Stands in for the dialog: every slot the form binds by name, counted.
class Probe : public QDialog
{
    Q_OBJECT
public:
    // An empty name leaves the dialog unnamed, which lets setupUi give it the form's own name.
    // Both cases are checked in tabs.
    explicit Probe(const QString& name = QString())
    {
        // Must come before setupUi: the form names the dialog only when it has no name yet, so "X"
        // set here survives.
        if (!name.isEmpty())
            setObjectName(name);
        // Builds the widgets and connects the on_ slots. The calls member already exists when the
        // constructor body runs, so a slot fired during the build would be recorded, and
        // slotsBoundByName can prove that none was.
        ui.setupUi(this);
    }

    // Holds plain pointers to the widgets. The dialog owns them through Qt's parent links, so they
    // are valid only as long as the probe lives.
    Ui_ZynProjectPreferences ui;
    // One entry per slot call, in firing order. Tests clear it between steps and compare the whole
    // list, so an extra call fails as surely as a missing one.
    QStringList calls;

private slots:
    // Qt matches these slots as on_<object name>_<signal>, so renaming either a widget or a slot
    // breaks the link at run time, not at compile time. The QString parameter selects the text
    // overload of the signal. Since activated reports user choices only, setting the index from
    // code records nothing here.
    void on_MU_distanceUnitValue_activated(const QString& unit) { calls << "distance " + unit; }
    void on_MU_weightUnitValue_activated(const QString& unit) { calls << "weight " + unit; }
    void on_MU_tempUnitValue_activated(const QString& unit) { calls << "temperature " + unit; }
    void on_MU_pressureUnitValue_activated(const QString& unit) { calls << "pressure " + unit; }
    // The highlighted slots share one word without the item text. The tests expect no such entry;
    // the slots are here so that their binding is covered too.
    void on_MU_distanceUnitValue_highlighted(const QString&) { calls << "highlighted"; }
    void on_MU_weightUnitValue_highlighted(const QString&) { calls << "highlighted"; }
    void on_MU_tempUnitValue_highlighted(const QString&) { calls << "highlighted"; }
    void on_MU_pressureUnitValue_highlighted(const QString&) { calls << "highlighted"; }
    void on_gridOpacityCombo_highlighted(const QString&) { calls << "highlighted"; }
    void on_meshDensityCombo_highlighted(const QString&) { calls << "highlighted"; }
    void on_pressureMapOpacityCombo_highlighted(const QString&) { calls << "highlighted"; }
    // Unlike activated, valueChanged also fires when code changes the value, so tests can drive
    // these slots with setValue. The parameter type picks the overload where a spin box has more
    // than one.
    void on_NE_tempValue_valueChanged(double) { calls << "tempValue"; }
    void on_temperatureSlider_valueChanged(int) { calls << "temperatureSlider"; }
    void on_NE_humidityValue_valueChanged(double) { calls << "humidityValue"; }
    void on_humiditySlider_valueChanged(int) { calls << "humiditySlider"; }
    void on_NE_pressureValue_valueChanged(double) { calls << "pressureValue"; }
    void on_NE_800mtrs_clicked() { calls << "800"; }
    void on_NE_800n2200mtrs_clicked() { calls << "800-2200"; }
    void on_NE_2200mtrs_clicked() { calls << "2200"; }
    void on_GridAuto_clicked() { calls << "GridAuto"; }
    void on_GridManual_clicked() { calls << "GridManual"; }
    void on_splSelect_clicked(bool) { calls << "splSelect"; }
    void on_SPL_MaxValue_valueChanged(double) { calls << "splMax"; }
    // Fires on any index change, including the step from -1 to 0 when an empty box gets its first
    // item. That makes it a good witness that the form connects its slots only after the boxes are
    // filled.
    void on_MV_vtRangeValue_currentIndexChanged(const QString& range) { calls << "range " + range; }
    void on_ditherValue_highlighted(const QString&) { calls << "highlighted"; }
};

// Qt Test finds the private slots through the meta object and runs them in declaration order.
// initTestCase runs once at the start, cleanup after each test, and unitItems once per row from
// unitItems_data. Tests build their own Probe, so widget state never passes from one to the next;
// the current unit, the message handler and g_warnings are process-wide and need resetting.
class TestPreferencesForm : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void tabs();
    void fixedSizeAndTabBar();
    void buttonRows();
    void unitItems_data();
    void unitItems();
    void values();
    void limitDecimalsFollowTheDistanceUnit();
    void exclusivity();
    void shownSizes();
    void slotsBoundByName();
    void styleImagesExist();
    void splAndProcessorPages();
    void measurementPage();
    void developmentPage();
};

void TestPreferencesForm::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestPreferencesForm::cleanup()
{
    // The current unit is static state that outlives a probe. Without this reset the Feet set by
    // limitDecimalsFollowTheDistanceUnit would reach later tests. Cleanup also runs after a failed
    // test, so the reset doesn't depend on the test reaching its end.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Meters"));
}

void TestPreferencesForm::tabs()
{
    Probe probe;
    Ui_ZynProjectPreferences& ui = probe.ui;
    QCOMPARE(probe.objectName(), QString("ZynProjectPreferences"));
    QCOMPARE(probe.windowTitle(), QString("Project Settings"));
    QCOMPARE(probe.windowModality(), Qt::ApplicationModal);
    QVERIFY(probe.isModal());

    // Matched by position with pages below: entry i is the text of tab i. The blank after
    // "Measurement" is part of the text compared.
    const QStringList texts { "Units", "Environment", "Appearance", "SPL", "Processor", "Measurement ",
        "Development" };
    const QList<QWidget*> pages { ui.pPMUTabWidget, ui.pPNETabWidget, ui.pPGLTabWidget, ui.pPSSTabWidget,
        ui.tab_2, ui.tab, ui.devSettings };
    // EC_cancel is the tab widget itself, in spite of its name.
    QCOMPARE(ui.EC_cancel->count(), 7);
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(ui.EC_cancel->tabText(i), texts.at(i));
        QCOMPARE(ui.EC_cancel->widget(i), pages.at(i));
    }
    // A new form opens on its last page, Development. Tests that need another page visible, for
    // mouse clicks, focus or laid-out sizes, must switch to it first.
    QCOMPARE(ui.EC_cancel->currentIndex(), 6);
    QCOMPARE(ui.EC_cancel->objectName(), QString("EC_cancel"));

    // A page taken out gets no text; the others keep theirs.
    ui.EC_cancel->removeTab(6);
    // Run a second time with six tabs left, to show that setting the texts copes with the missing
    // page and doesn't shift a text onto the wrong tab.
    ui.retranslateUi(&probe);
    QCOMPARE(ui.EC_cancel->count(), 6);
    QCOMPARE(ui.EC_cancel->tabText(5), QString("Measurement "));
    // removeTab takes the page out but doesn't destroy it. The delete has to follow retranslateUi,
    // which still sets texts on that page's widgets through the pointers in ui.
    delete ui.devSettings;

    Probe named("X");
    QCOMPARE(named.objectName(), QString("X"));
}

void TestPreferencesForm::fixedSizeAndTabBar()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QCOMPARE(probe.size(), QSize(780, 483));
    // Asks for more than the form allows; the unchanged size below shows that the limits hold
    // against code as well as against the user.
    probe.resize(1000, 800);
    QCOMPARE(probe.size(), QSize(780, 483));
    QCOMPARE(probe.sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));

    ZynCustomTabWidget* tabs = ui.EC_cancel;
    QCOMPARE(tabs->focusPolicy(), Qt::NoFocus);
    QCOMPARE(tabs->elideMode(), Qt::ElideNone);
    QVERIFY(tabs->usesScrollButtons());
    QCOMPARE(tabs->tabPosition(), QTabWidget::North);
    QCOMPARE(tabs->iconSize(), QSize(16, 16));
    QVERIFY(!tabs->highlightCurrentTab());
    QVERIFY(!tabs->customTabBar()->hasFixedTabWidth());
    // The tabs spread over the whole tab widget.
    QVERIFY(tabs->tabBar()->sizeHint().width() >= tabs->width());
}

void TestPreferencesForm::buttonRows()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    // The row index is also the tab index, and the column index matches texts below. Both orders
    // matter: the loop uses page to find the tab and to single out row 6.
    const QList<QList<QPushButton*>> rows {
        { ui.unitsPredictBtn, ui.MU_cancel, ui.restoreButton_1, ui.applyButton_1, ui.MU_ok },
        { ui.naturalEnvPredictBtn, ui.NE_cancel, ui.restoreButton_2, ui.applyButton_2, ui.NE_ok },
        { ui.appearancePredictBtn, ui.GL_cancel, ui.restoreButton_3, ui.applyButton_3, ui.GL_ok },
        { ui.splPredictBtn, ui.SPL_cancel, ui.restoreButton_4, ui.applyButton_4, ui.SPL_ok },
        { ui.processorPredictBtn, ui.PS_cancel, ui.PS_revert, ui.PS_apply, ui.PS_ok },
        { ui.measurementPredictBtn, ui.MV_cancel, ui.restoreButton_5, ui.MVapplyButton, ui.MV_ok },
        { ui.developmentPredictBtn, ui.devSettingsCancel, ui.devSettingsRevert, ui.devSettingsApply,
            ui.devSettingsOk },
    };
    const QStringList texts { "Predict", "Cancel", "Revert", "Apply", "OK" };
    const QSizePolicy fixed(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int page = 0; page < rows.size(); ++page) {
        for (int i = 0; i < 5; ++i) {
            QPushButton* button = rows.at(page).at(i);
            QCOMPARE(button->text(), texts.at(i));
            // Equal minimum and maximum pin the button at 80 x 28 whatever its size policy says,
            // which is why the policies may differ below.
            QCOMPARE(button->minimumSize(), QSize(80, 28));
            QCOMPARE(button->maximumSize(), QSize(80, 28));
            // Fixed except Predict and the Development row.
            const bool expectFixed = i > 0 && page != 6;
            // Compares two booleans, so it fails both ways. Page 0, column 0 must not be fixed,
            // page 5, column 4 must be, and on page 6 none of the five may be.
            QCOMPARE(button->sizePolicy() == fixed, expectFixed);
            // The row's place in the tab widget: the button belongs to its page.
            QVERIFY(ui.EC_cancel->widget(page)->isAncestorOf(button));
        }
    }
    // MU_ok is made default first; a dialog keeps one default button.
    const QList<QPushButton*> all = probe.findChildren<QPushButton*>();
    // Covers every push button on the form, not just the rows above. The probe is never shown
    // here; on a visible dialog, focus can move the default to another button.
    for (QPushButton* button : all)
        QCOMPARE(button->isDefault(), button == ui.PS_ok);

    // These geometries are set outright by the form, so they can be read without showing it. Here
    // x is -4 and the layout's left margin is 4, so the contents start at 0, level with the left
    // edge of layoutWidget_4.
    QCOMPARE(ui.layoutWidget->geometry(), QRect(-4, 410, 781, 41));
    QCOMPARE(ui.horizontalLayout_24->contentsMargins(), QMargins(4, 0, 0, 0));
    QCOMPARE(ui.layoutWidget_4->geometry(), QRect(0, 410, 781, 41));
    QCOMPARE(ui.layoutWidget_2->geometry(), QRect(0, 410, 781, 41));
    QCOMPARE(ui.widget_13->geometry(), QRect(0, 40, 771, 411));
    // Relative to widget_13, which starts at y 40: 40 + 370 = 410, the same height on the page as
    // the other button rows.
    QCOMPARE(ui.widget_4->geometry(), QRect(0, 370, 772, 41));
    QCOMPARE(ui.widget_4->parentWidget(), ui.widget_13);
}

void TestPreferencesForm::unitItems_data()
{
    // The box column holds an object name, not a pointer, because the rows are built before any
    // probe exists.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("distance") << "MU_distanceUnitValue"
                              << QStringList { "Meters", "Centimeters", "Millimeters", "Feet", "Inches" };
    QTest::newRow("weight") << "MU_weightUnitValue"
                            << QStringList { "Metric Tons", "Kilograms", "Grams", "Pounds", "Ounces" };
    QTest::newRow("temperature") << "MU_tempUnitValue" << QStringList { "Kelvin", "Celcius", "Farenheit" };
    QTest::newRow("pressure") << "MU_pressureUnitValue"
                              << QStringList { "Kilopascals", "Pascals", "Millibars" };
    // Items are compared as text, so the last entry must read "1", not "1.0".
    QTest::newRow("grid opacity") << "gridOpacityCombo"
                                  << QStringList { "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8",
                                         "0.9", "1" };
    QTest::newRow("pressure-map opacity")
        << "pressureMapOpacityCombo"
        << QStringList { "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1" };
    QTest::newRow("mesh density") << "meshDensityCombo"
                                  << QStringList { "Very Low Res", "Low Res", "Mid Res", "High Res",
                                         "Very High Res" };
}

void TestPreferencesForm::unitItems()
{
    QFETCH(QString, box);
    QFETCH(QStringList, items);
    Probe probe;
    // Gives null if the name is unknown or the widget is of another class. QVERIFY then leaves the
    // function before combo is used.
    auto* combo = probe.findChild<ZynCustomComboBox*>(box);
    QVERIFY(combo);
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    QCOMPARE(texts, items);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(combo->currentText(), items.first());
    // Only the four unit boxes have this prefix; the opacity and mesh boxes are not held to this
    // size.
    if (box.startsWith("MU_")) {
        QCOMPARE(combo->size(), QSize(118, 28));
        QCOMPARE(combo->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    }
    // Checked both ways: meshDensityCombo must refuse focus and the other six boxes must not.
    QCOMPARE(combo->focusPolicy() == Qt::NoFocus, box == "meshDensityCombo");
}

void TestPreferencesForm::values()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;

    QCOMPARE(ui.NE_tempValue->value(), 22.0);
    QCOMPARE(ui.NE_tempValue->decimals(), 0);
    QCOMPARE(ui.NE_tempValue->singleStep(), 1.0);
    QCOMPARE(ui.NE_tempValue->minimum(), 0.0);
    // No range of its own: the default 0..99.99, rounded to no decimals.
    QCOMPARE(ui.NE_tempValue->maximum(), 100.0);
    // The slider starts at 20 and the spin box at 22. The form doesn't link the two: in
    // slotsBoundByName, moving the slider changes no spin box.
    QCOMPARE(ui.temperatureSlider->value(), 20);
    QCOMPARE(ui.temperatureSlider->minimum(), -40);
    QCOMPARE(ui.temperatureSlider->maximum(), 80);
    QCOMPARE(ui.temperatureSlider->singleStep(), 5);
    QCOMPARE(ui.temperatureSlider->pageStep(), 5);
    QCOMPARE(ui.NE_humidityValue->value(), 50.0);
    QCOMPARE(ui.NE_humidityValue->maximum(), 100.0);
    QCOMPARE(ui.NE_humidityValue->singleStep(), 10.0);
    QCOMPARE(ui.humiditySlider->value(), 50);
    QCOMPARE(ui.humiditySlider->maximum(), 100);
    QCOMPARE(ui.NE_pressureValue->value(), 1013.0);
    QCOMPARE(ui.NE_pressureValue->minimum(), 500.0);
    QCOMPARE(ui.NE_pressureValue->maximum(), 1100.0);
    QCOMPARE(ui.NE_pressureValue->singleStep(), 0.01);
    for (ZynDoubleSpinBox* box : { ui.NE_tempValue, ui.NE_humidityValue, ui.NE_pressureValue }) {
        QCOMPARE(box->focusPolicy(), Qt::WheelFocus);
        QCOMPARE(box->contextMenuPolicy(), Qt::PreventContextMenu);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QCOMPARE(box->unitType(), ZynDoubleSpinBox::NoUnit);
    }

    // Listed from cold to hot, which isn't quite the order of the label numbers: 32 comes before
    // 31. Entry 0 reads -40 and entry 11 reads -40 + 110 = 70.
    const QStringList temperatureScale { "label_30", "label_32", "label_31", "label_29", "label_28",
        "label_27", "label_26", "label_25", "label_24", "label_23", "label_22", "label_21" };
    for (int i = 0; i < temperatureScale.size(); ++i)
        QCOMPARE(probe.findChild<QLabel*>(temperatureScale.at(i))->text(), QString::number(-40 + 10 * i));
    // Label numbers fall as the scale rises: label_46 reads 0 and label_36 reads 100.
    for (int i = 0; i <= 10; ++i)
        QCOMPARE(probe.findChild<QLabel*>(QString("label_%1").arg(46 - i))->text(), QString::number(10 * i));
    QCOMPARE(ui.celciusLbl->text(), QString("C°"));
    QCOMPARE(ui.millibarsLbl->text(), QString("mb"));
    QCOMPARE(ui.NE_800mtrs->text(), QString(" Below 800m"));
    QCOMPARE(ui.NE_useAirAttn->text(), QString(" Use Air Attenuation"));
    QVERIFY(ui.NE_useAirAttn->isChecked());
    // The name says 110 but the text shown is 100 V; the test holds the form to the text.
    QCOMPARE(ui.EC_110v->text(), QString(" 100 V"));

    // Matched by position with starts below, as minimum and maximum for X, Y and Z in turn.
    const QList<ZynDoubleSpinBox*> limits { ui.XminValue, ui.XmaxValue, ui.YminValue, ui.YmaxValue,
        ui.ZminValue, ui.ZmaxValue };
    const QList<double> starts { -20, 80, -30, 30, -30, 30 };
    for (int i = 0; i < limits.size(); ++i) {
        ZynDoubleSpinBox* box = limits.at(i);
        QCOMPARE(box->value(), starts.at(i));
        QCOMPARE(box->minimum(), -1000000.0);
        QCOMPARE(box->maximum(), 9999999.0);
        QCOMPARE(box->singleStep(), 0.01);
        QCOMPARE(box->unitType(), ZYN_UNIT_DISTANCE);
        QCOMPARE(box->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(box->size(), QSize(89, 22));
        // Only the first carries the I-beam.
        QCOMPARE(box->testAttribute(Qt::WA_SetCursor), box == ui.XminValue);
    }
    QCOMPARE(ui.XminValue->cursor().shape(), Qt::IBeamCursor);
    // Three decimals go with Meters, the unit cleanup restores; limitDecimalsFollowTheDistanceUnit
    // expects two for Feet.
    QCOMPARE(ui.XminValue->decimals(), 3);

    QVERIFY(ui.normal->isChecked());
    // Both can be checked but neither is at first: the form leaves the choice of grid mode to the
    // dialog.
    QVERIFY(!ui.GridAuto->isChecked() && !ui.GridManual->isChecked());
    QVERIFY(ui.GridAuto->isCheckable() && ui.GridManual->isCheckable());
    QVERIFY(ui.mediumResolution->isChecked());
    QVERIFY(ui.parallel->isChecked() && ui.wireframe->isChecked() && ui.wireframe_sobj->isChecked());
    // layoutWidget2 is a different widget from layoutWidget_2 in buttonRows. The count guards the
    // loop: with no boxes found it would pass without checking anything.
    const QList<QCheckBox*> switches = ui.layoutWidget2->findChildren<QCheckBox*>();
    QCOMPARE(switches.size(), 9);
    for (QCheckBox* box : switches)
        QCOMPARE(box->isChecked(), box == ui.cogExtendUp);
}

void TestPreferencesForm::limitDecimalsFollowTheDistanceUnit()
{
    // Set before the probe is built, because the test is about the decimals a new form starts
    // with. cleanup puts Meters back.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Feet"));
    Probe probe;
    QCOMPARE(probe.ui.XminValue->decimals(), 2);
    QCOMPARE(probe.ui.ZmaxValue->decimals(), 2);
}

void TestPreferencesForm::exclusivity()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));

    // Altitude bands: the dialog keeps one checked, not the form.
    ui.EC_cancel->setCurrentWidget(ui.pPNETabWidget);
    ui.NE_2200mtrs->click();
    QVERIFY(ui.NE_2200mtrs->isChecked());
    QVERIFY(ui.NE_800mtrs->isChecked());
    // Unlike the altitude bands, the voltage buttons do exclude each other within the form.
    ui.EC_115v->click();
    QVERIFY(ui.EC_115v->isChecked());
    QVERIFY(!ui.EC_110v->isChecked());
    QVERIFY(!ui.EC_230v->isChecked());

    ui.EC_cancel->setCurrentWidget(ui.pPGLTabWidget);
    // Only the button in the same group gives way. wireframe_sobj, parallel, mediumResolution and
    // normal stay on, which shows that the groups are independent.
    ui.solid->click();
    QVERIFY(ui.solid->isChecked());
    QVERIFY(!ui.wireframe->isChecked());
    QVERIFY(ui.wireframe_sobj->isChecked());
    QVERIFY(ui.parallel->isChecked());
    QVERIFY(ui.mediumResolution->isChecked());
    QVERIFY(ui.normal->isChecked());
    ui.highContrast->click();
    QVERIFY(!ui.normal->isChecked());
    QVERIFY(ui.solid->isChecked());

    // Both start unchecked, so each click turns its button on, and neither turns the other off.
    ui.GridAuto->click();
    ui.GridManual->click();
    QVERIFY(ui.GridAuto->isChecked());
    QVERIFY(ui.GridManual->isChecked());
}

void TestPreferencesForm::shownSizes()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));

    ui.EC_cancel->setCurrentWidget(ui.pPNETabWidget);
    // Layouts place their widgets once the page is visible, partly through posted events. Handling
    // those events first makes the sizes below the final ones.
    QCoreApplication::processEvents();
    QCOMPARE(ui.NE_tempLbl->width(), 80);
    QCOMPARE(ui.humidityLbl->width(), 80);
    QCOMPARE(ui.NE_PressureLbl->width(), 80);
    QCOMPARE(ui.NE_tempValue->size(), QSize(73, 22));
    QCOMPARE(ui.NE_useAirAttn->size(), QSize(140, 13));
    QCOMPARE(ui.groupBox_4->geometry(), QRect(10, 20, 381, 351));
    QCOMPARE(ui.groupBox_51->geometry(), QRect(400, 20, 370, 351));

    ui.EC_cancel->setCurrentWidget(ui.pPGLTabWidget);
    QCoreApplication::processEvents();
    QCOMPARE(ui.showAnnotations->width(), 136);
    QCOMPARE(ui.showLayerColor->width(), 135);
    QCOMPARE(ui.cogExtendDown->width(), 176);
    QCOMPARE(ui.colorScheme->width(), 125);
    QCOMPARE(ui.GridAuto->size(), QSize(75, 28));
    QCOMPARE(ui.groupBox_2->geometry(), QRect(10, 20, 201, 361));
    QCOMPARE(ui.meshDensityCombo->geometry(), QRect(230, 290, 110, 28));

    // Nothing on the fixed pages moves with the page.
    ui.EC_cancel->setCurrentWidget(ui.pPNETabWidget);
    // Shrinks the page below the size its contents need: groupBox_4 alone reaches down to 20 + 351
    // = 371, past the new height of 300. A layout on the page would have to move or squeeze it.
    ui.pPNETabWidget->resize(600, 300);
    QCoreApplication::processEvents();
    QCOMPARE(ui.groupBox_4->geometry(), QRect(10, 20, 381, 351));
}

void TestPreferencesForm::slotsBoundByName()
{
    g_warnings.clear();
    // Installed around the construction only, since that is when Qt looks up the slots and warns
    // about any on_ name it can't match.
    const QtMessageHandler previous = qInstallMessageHandler(recordWarnings);
    Probe probe;
    // Put back before the first check: a failing check returns at once and would otherwise leave
    // the recorder installed for the tests that follow.
    qInstallMessageHandler(previous);
    // Every slot found its widget and signal, and none ran while building.
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    QVERIFY(probe.calls.isEmpty());

    const Ui_ZynProjectPreferences& ui = probe.ui;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    ui.EC_cancel->setCurrentWidget(ui.pPMUTabWidget);
    ui.MU_distanceUnitValue->setFocus();
    // With the list closed, Down steps from Meters to Centimeters and counts as a user choice, so
    // activated fires. The single entry expected also shows that highlighted did not.
    QTest::keyClick(ui.MU_distanceUnitValue, Qt::Key_Down);
    QCOMPARE(probe.calls, QStringList { "distance Centimeters" });

    probe.calls.clear();
    ui.EC_cancel->setCurrentWidget(ui.pPGLTabWidget);
    // A real mouse click needs a visible target, hence the page switch before it.
    QTest::mouseClick(ui.GridAuto, Qt::LeftButton);
    QCOMPARE(probe.calls, QStringList { "GridAuto" });

    probe.calls.clear();
    ui.EC_cancel->setCurrentWidget(ui.pPNETabWidget);
    // setValue signals only a real change, so the new values must differ from the starting ones
    // and lie in range: 20 to 30 here, and 1013 to 900 within 500..1100 below.
    ui.temperatureSlider->setValue(30);
    ui.NE_pressureValue->setValue(900);
    ui.NE_800n2200mtrs->click();
    QCOMPARE(probe.calls, QStringList({ "temperatureSlider", "pressureValue", "800-2200" }));

    probe.calls.clear();
    ui.EC_cancel->setCurrentWidget(ui.pPSSTabWidget);
    // The probe has no slot for attenuationSelect, so this click leaves no entry and the list
    // starts with splSelect.
    QTest::mouseClick(ui.attenuationSelect, Qt::LeftButton);
    QTest::mouseClick(ui.splSelect, Qt::LeftButton);
    ui.SPL_MaxValue->setValue(120);
    // Index 2 is the third item, "45 dB", so reordering that list in the form changes the entry
    // expected here.
    ui.MV_vtRangeValue->setCurrentIndex(2);
    QCOMPARE(probe.calls, QStringList({ "splSelect", "splMax", "range 45 dB" }));
}

void TestPreferencesForm::styleImagesExist()
{
    Probe probe;
    // Captures what stands between "url(" and the next ")": url(:/Images/slider.png) gives
    // :/Images/slider.png. Quotes around a path would be captured with it.
    const QRegularExpression url(QStringLiteral("url\\(([^)]*)\\)"));
    QStringList images;
    // Returns all descendants at any depth, but not the probe itself.
    const QList<QWidget*> widgets = probe.findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        auto it = url.globalMatch(widget->styleSheet());
        while (it.hasNext())
            images << it.next().captured(1);
    }
    images.removeDuplicates();
    // These two show that the search really found something; with an empty list the loop below
    // would pass without testing a file.
    QVERIFY(images.contains(":/Images/slider.png"));
    QVERIFY(images.contains(":/Images/drop_down_arrow.png"));
    // QFile also resolves paths starting with ":/", so this checks the resources built into the
    // test program.
    for (const QString& image : images)
        QVERIFY2(QFile::exists(image), qPrintable(image));
}

void TestPreferencesForm::splAndProcessorPages()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    QVERIFY(ui.splSelect->isChecked());
    QVERIFY(!ui.attenuationSelect->isChecked());
    QCOMPARE(ui.splSelect->text(), QString(" SPL"));
    QCOMPARE(ui.attenuationSelect->text(), QString(" Attenuation"));
    QCOMPARE(ui.splSelect->font().pointSize(), 12);
    QCOMPARE(ui.groupBox->title(), QString("Measurement Units"));
    QCOMPARE(ui.groupBox->geometry(), QRect(10, 20, 371, 331));
    QCOMPARE(ui.groupBox_3->geometry(), QRect(390, 20, 377, 331));
    // The layout widget reaches below its group box; the box clips it.
    QCOMPARE(ui.verticalLayoutWidget_3->geometry(), QRect(10, 30, 363, 358));

    // Range first, then the value: a value set before the range would clamp.
    struct Range
    {
        ZynDoubleSpinBox* box;
        double minimum, maximum, value;
    };
    // SPL_MaxValue is the row that proves the order: its 110 lies above the default maximum of
    // 99.99 and would be cut down if set first. The 42 and 12 of the others fit the default range
    // either way.
    for (const Range& r : { Range { ui.SPL_MaxValue, 72, 180, 110 }, Range { ui.SPL_Range, 12, 72, 42 },
             Range { ui.attenuationRange, 12, 72, 12 } }) {
        QCOMPARE(r.box->minimum(), r.minimum);
        QCOMPARE(r.box->maximum(), r.maximum);
        QCOMPARE(r.box->value(), r.value);
        QCOMPARE(r.box->singleStep(), 3.0);
        QCOMPARE(r.box->decimals(), 0);
        QCOMPARE(r.box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(r.box->maximumSize(), QSize(65, 22));
    }
    for (QLabel* label : { ui.maxValLbl, ui.SPL_rangeLbl, ui.attenuationRangeLabel })
        QCOMPARE(label->maximumSize(), QSize(65, 20));

    // Default first, Manual second in each pair. The first button's name says Auto, but its text
    // is "Default".
    const QList<QPair<QPushButton*, QPushButton*>> toggles { { ui.SPL_MaxAutoBtn, ui.SPL_MaxManualBtn },
        { ui.SPL_rangeAutoBtn, ui.SPL_rangeManualBtn }, { ui.attenuationAutoBtn, ui.attenuationManualBtn } };
    for (const auto& pair : toggles) {
        QCOMPARE(pair.first->text(), QString("Default"));
        QCOMPARE(pair.second->text(), QString("Manual"));
        for (QPushButton* button : { pair.first, pair.second }) {
            QVERIFY(button->isCheckable());
            QVERIFY(!button->isChecked());
            QVERIFY(!button->autoExclusive());
            QCOMPARE(button->maximumSize(), QSize(75, 28));
        }
        // The form keeps no pair exclusive: Manual leaves Default as it is.
        pair.first->setChecked(true);
        pair.second->click();
        QVERIFY(pair.first->isChecked());
        QVERIFY(pair.second->isChecked());
    }

    // Paired with texts by position, and the names don't predict the text: SPL_2dBonColors reads
    // "3 dB/Color" and SPL_3dBonColors reads "6 dB/Color".
    const QList<QRadioButton*> resolutions { ui.SPL_256Colors, ui.SPL_64Colors, ui.SPL_1dBonColors,
        ui.SPL_2dBonColors, ui.SPL_3dBonColors };
    const QStringList texts { " Full Resolution", " 0.5 dB/Color", " 1 dB/Color", " 3 dB/Color",
        " 6 dB/Color" };
    for (int i = 0; i < resolutions.size(); ++i) {
        QCOMPARE(resolutions.at(i)->text(), texts.at(i));
        QCOMPARE(resolutions.at(i)->isChecked(), i == 0);
    }
    ui.SPL_2dBonColors->click();
    QVERIFY(!ui.SPL_256Colors->isChecked());

    QCOMPARE(ui.atmosCorrResp->text(), QString(" Atmos. Corr. Response"));
    QCOMPARE(ui.atmosCorrResp->geometry(), QRect(40, 30, 161, 20));
    QVERIFY(!ui.atmosCorrResp->isChecked());
}

void TestPreferencesForm::measurementPage()
{
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    // Takes the base class, so one helper reads every box on this page whatever its own type.
    const auto itemsOf = [](const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    QCOMPARE(itemsOf(ui.MV_vtRangeValue),
        QStringList({ "90 dB", "60 dB", "45 dB", "30 dB", "20 dB", "15 dB", "10 dB", "6 dB" }));
    QCOMPARE(itemsOf(ui.MV_vtResValue), QStringList({ "30 dB", "20 dB", "15 dB", "12 dB", "10 dB" }));
    QCOMPARE(itemsOf(ui.MV_htRangeValue),
        QStringList({ "Full Range", "15 Hz to 400 Hz", "200 Hz to 4 kHz", "2 kHz to 20 kHz" }));
    QCOMPARE(
        itemsOf(ui.MV_ifftWinSizeValue), QStringList({ "70 ms", "140 ms", "280 ms", "560 ms", "1120 ms" }));
    QCOMPARE(
        itemsOf(ui.MV_headroomMaxValue), QStringList({ "Auto", "160", "140", "120", "100", "80", "60" }));
    // A braced list in a range-for needs one element type, so each pointer is cast to the common
    // base.
    for (const QComboBox* box :
        { static_cast<QComboBox*>(ui.MV_vtRangeValue), static_cast<QComboBox*>(ui.MV_vtResValue),
            static_cast<QComboBox*>(ui.MV_htRangeValue), static_cast<QComboBox*>(ui.MV_ifftWinSizeValue),
            static_cast<QComboBox*>(ui.MV_headroomMaxValue) }) {
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(box->minimumSize(), QSize(118, 28));
    }
    QCOMPARE(ui.MV_vtRangeValue->maximumSize(), QSize(118, 28));
    // QWIDGETSIZE_MAX is Qt's value for no limit: this box has a minimum size but may grow, unlike
    // MV_vtRangeValue.
    QCOMPARE(ui.MV_headroomMaxValue->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

    // Blanks kept: they hold the right-aligned text clear of the list.
    QCOMPARE(ui.VtRangeLbl->text(), QString("Vertical Axis Window     "));
    QCOMPARE(ui.htRangeLbl->text(), QString("        Horizontal Axis Range     "));
    QCOMPARE(ui.IFFTWinSizeLbl->text(), QString("        IFFT Window Size     "));
    QCOMPARE(ui.HeadroomMaxLbl->text(), QString("Headroom Max SPL     "));
    QCOMPARE(ui.vtResLbl->maximumWidth(), 150);
    QCOMPARE(ui.enableWindowCentering->text(), QString(" Enable Window Centering "));
    QCOMPARE(ui.enableWindowCentering->maximumSize(), QSize(180, 15));
    QVERIFY(!ui.enableWindowCentering->isChecked());
}

void TestPreferencesForm::developmentPage()
{
    WidgetTestSetup::FakeMessages messages;
    // Routes messages to the fake, which collects their texts, so the out-of-range message can be
    // counted below.
    ZynMessageHandler::initialize(&messages);
    Probe probe;
    const Ui_ZynProjectPreferences& ui = probe.ui;
    QVERIFY(ui.UseDithering->isChecked());
    QCOMPARE(ui.ditherValue->count(), 1);
    QCOMPARE(ui.ditherValue->itemText(0), QString("0%"));
    QVERIFY(ui.traditionalMesh->isChecked());
    ui.vtkMesh->click();
    QVERIFY(!ui.traditionalMesh->isChecked());
    QVERIFY(!ui.recursiveMesh->isChecked());

    // The colours are held as bare hex digits; QColor would need a "#" in front to read them.
    QCOMPARE(ui.lineEditPeakSpecMax->text(), QString("FF5800"));
    QCOMPARE(ui.lineEditRMSSpecMax->text(), QString("FF0000"));
    QCOMPARE(ui.lineEditPeakSpec->text(), QString("008200"));
    QCOMPARE(ui.lineEditRMSSpec->text(), QString("9B3E9B"));
    // Checks that the label and the field share a row of the form layout, which their texts alone
    // wouldn't show.
    QCOMPARE(ui.formLayout->labelForField(ui.lineEditPeakSpec), ui.label_9);
    QCOMPARE(ui.label_9->text(), QString("Peak Spectrum          :"));
    QCOMPARE(ui.label_12->text(), QString("Chunk Size                :"));
    QCOMPARE(ui.verticalGroupBox_4->geometry(), QRect(17, 11, 351, 391));
    QCOMPARE(ui.groupBox_5->geometry(), QRect(390, 10, 371, 391));
    QCOMPARE(ui.sphericalHarmonics->text(), QString(" Use Spherical Harmonics"));
    QCOMPARE(ui.enableDebugLogs->text(), QString(" Enable Debug Logs"));
    QCOMPARE(ui.showSPLValues->text(), QString("Show SPL Values"));

    // The chunk size is a plain spin box: Qt clamps it without a message.
    QVERIFY(!qobject_cast<ZynDoubleSpinBox*>(ui.chunkSize));
    QCOMPARE(ui.chunkSize->decimals(), 0);
    QCOMPARE(ui.chunkSize->maximum(), 100.0);
    QCOMPARE(ui.decimationValue->decimals(), 2);
    QCOMPARE(ui.decimationValue->singleStep(), 0.01);

    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    ui.EC_cancel->setCurrentWidget(ui.devSettings);
    ui.decimationValue->setFocus();
    // Selecting the old text makes the typed digits replace it; otherwise they would be added to
    // it.
    ui.decimationValue->selectAll();
    QTest::keyClicks(ui.decimationValue, QStringLiteral("11"));
    // Return commits the text, and the value ends at 10. There is one message, for 11; the "1" on
    // the way there raised none.
    QTest::keyClick(ui.decimationValue, Qt::Key_Return);
    QCOMPARE(ui.decimationValue->value(), 10.0);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts.first().startsWith("Entered value 11 is out of range"));
    // The handler was given the address of a local object, so it is set to null before that object
    // goes out of scope.
    ZynMessageHandler::initialize(nullptr);
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT classes are declared in this source file, not in a header.
QTEST_MAIN(TestPreferencesForm)
#include "tst_preferencesform.moc"
