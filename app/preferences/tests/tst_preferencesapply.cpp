// The Project Settings dialog moving settings between form and project:
// unit relabelling, presets and automatic choices while editing, Apply's
// checks, records and signals, and Revert. One project in metres, Celcius
// and millibars; no main window.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"
#include "preferences/ZynProjectPreferences.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynProjectPreferences.h"
#include "widgets/tests/WidgetTestSetup.h"

#include <QSignalSpy>
#include <QtTest>

#include <vtkActor.h>
#include <vtkCaptionActor2D.h>
#include <vtkProperty.h>
#include <vtkTextProperty.h>

#include <functional>
#include <memory>

namespace {

using PP = ZynProjectPreferences;

// Chooses an item as the user does: current index, then `activated`.
void choose(QComboBox* box, const QString& text)
{
    // findText gives -1 for an absent text. A failed QVERIFY2 here leaves this helper but not the
    // calling test, which runs on with the failure recorded.
    const int index = box->findText(text);
    QVERIFY2(index != -1, qPrintable(text));
    box->setCurrentIndex(index);
    // Qt emits `activated` for user actions and not for setCurrentIndex, so it is raised by hand.
    // The QString argument picks the overload that carries the text. Because this happens even
    // when the index stays the same, choosing the shown item again still reaches the dialog's
    // handlers.
    QVERIFY(QMetaObject::invokeMethod(box, "activated", Q_ARG(QString, text)));
}

// Keeps the order of the box, so a comparison with a literal list checks the sequence of items as
// well as their presence.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

bool apply(PP& dialog)
{
    // The slot is called by name through the meta-object system, which works whatever its access
    // level. The dialog lives in the test's thread, so the call is direct and the return value is
    // ready on the next line. If no such slot could be called, the result would stay false.
    bool applied = false;
    QMetaObject::invokeMethod(&dialog, "applyButtonClicked", Q_RETURN_ARG(bool, applied));
    return applied;
}

void revert(PP& dialog)
{
    // Called by name like the one in apply(); the slot's outcome is read from the form, the record
    // or the log afterwards.
    QMetaObject::invokeMethod(&dialog, "restoreButtonClicked");
}

// The names of the dialog's signals that Apply may emit, in emission order.
QStringList* recordSignals(PP& dialog, QStringList& order)
{
// The macro turns the signal's name into the recorded text, so the name in a test's expected list
// has to match the signal's spelling. The lambda takes no arguments, which Qt allows for a signal
// with parameters; argument values are checked with QSignalSpy instead. The list is captured by
// reference and must exist whenever one of these signals is emitted. A second call on the same
// dialog would connect again and record each emission twice.
#define RECORD(name)                                                                                         \
    QObject::connect(&dialog, &PP::name, &dialog, [&order] { order << QStringLiteral(#name); })
    RECORD(RenderObjects);
    RECORD(UpdateGrid);
    RECORD(UpdateAxis);
    RECORD(UpdateProjectSettings);
    RECORD(UpdateSPLSettings);
    RECORD(ecVoltageChanged);
    RECORD(MeasurementViewerUpdate);
    RECORD(UpdateMeasurementViewWindowCenter);
    RECORD(HeadRoomColorUpdate);
    RECORD(ProcessorSettingsUpdate);
    RECORD(ProcessorHandlesUpdate);
    RECORD(ClearPrediction);
    RECORD(UpdateMeshDensity);
    RECORD(ContrastModeUpdate);
    RECORD(applyZoom);
    RECORD(ZaxisLimitValueChanged);
    RECORD(measurementViewColorSchemeUpdated);
#undef RECORD
    return &order;
}

// The signals Apply sends on every run; the others report a change.
const QStringList EverySignal { "ecVoltageChanged", "UpdateSPLSettings", "UpdateProjectSettings",
    "MeasurementViewerUpdate", "ProcessorSettingsUpdate", "ProcessorHandlesUpdate",
    "ZaxisLimitValueChanged" };

// Drops the signals listed in EverySignal and keeps the others with their order and repeats. A
// signal emitted twice therefore appears twice and fails a comparison that expects it once.
QStringList changeSignals(const QStringList& order)
{
    QStringList changes;
    for (const QString& name : order) {
        if (!EverySignal.contains(name))
            changes << name;
    }
    return changes;
}

// Index of the first checked button; -1 when none is.
int checkedIndex(const QList<QAbstractButton*>& buttons)
{
    // The position in the list stands for the number kept in the record, so the order at the call
    // site is the mapping: with { wireframe, solid } and solid checked the result is 1, the stored
    // value for solid. Reordering such a list changes what is compared.
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() before and cleanup()
// after each test function and each data row. The tests share process-wide objects (project
// manager, application settings, unit manager, axis limits), so a test that changes one of them
// relies on those two methods to keep the next test independent.
class TestPreferencesApply : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void distanceUnitRelabels();
    void temperatureScale();
    void pressurePresets();
    void resolutionLists();
    void scaleChoices();
    void limitChecks_data();
    void limitChecks();
    void limitsRoundToTwoDigits();
    void objectOutsideRestoresTheLimits();
    void contrastReachesTheLabels();
    void secondApplySignals();
    void applyZoomOnceAfterDefault();
    void attenuationDefaultStores42();
    void windowCentreRange();
    void dither();
    void noProject();
    void emptiedColourKeepsTheStoredOne();
    void thresholdsStayInTheRecordUnit();
    void verticalLimitsReachTheReceiverInMetres();
    void splValuesOffWithoutCanvas();
    void weightUnitSpelling();
    void recordRoundTrip();
    void editsReachTheRecord();

private:
    // The three accessors look up the active project on each call, so after newProject() they
    // reach the new project's records. A pointer or reference kept from before would still mean
    // the old one. settings() and grid() dereference the project and need one to be active.
    static ZynProject* project() { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    static ZynProjectSettings* settings() { return project()->GetSettings(); }
    static ZynGridSettings* grid() { return project()->GetGridSettings(); }
    static void newProject()
    {
        ZynProjectManager* manager = ZynProjectManager::GetInstance();
        // The enumerator is cast because QCOMPARE wants the same type on both sides. A failure
        // returns from this helper and not from the caller.
        QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    }
    // A dialog loaded from the active project, as the menu opens it.
    static std::unique_ptr<PP> openDialog()
    {
        // The form takes its values from the project when it is shown, so a test prepares the
        // record before calling this. The same dialog can be hidden and shown again to load
        // another project, as thresholdsStayInTheRecordUnit does. The returned pointer owns the
        // dialog, which is destroyed when the test's scope ends.
        auto dialog = std::make_unique<PP>(nullptr);
        dialog->show();
        return dialog;
    }

    // Created anew for each test, so a test can compare the whole list of messages with the ones
    // it expects itself.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

// Runs once, before the first init(). The log writer is started here because some tests count or
// search log lines.
void TestPreferencesApply::initTestCase()
{
    WidgetTestSetup::initialize();
    ZynLogWriter::GetWriter()->Init();
}

// Apply can change the application's units even when it fails, as limitChecks shows for feet, so
// they are set back before a new project is created. Numbers such as 800, 2200, -300 and 300 in
// the tests rely on this metric start. editsReachTheRecord also calls this method directly.
void TestPreferencesApply::init()
{
    ZynUISettings* application = ZynUISettings::GetInstance();
    application->SetDistanceUnit(QStringLiteral("Meters"));
    application->SetWeightUnit(QStringLiteral("Kilograms"));
    application->SetTemperatureUnit(QStringLiteral("Celcius"));
    application->SetPressureUnit(QStringLiteral("Millibars"));
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    newProject();
    m_messages = std::make_unique<FakeMessageHandler>();
}

// Undoes what Apply leaves outside the project. The unit manager's current units are separate from
// the application's default units reset in init(), so both need resetting. Decimation, chunk size
// and the debug log switch belong to the application and would otherwise carry over: the last edit
// in editsReachTheRecord expects the debug logs to be off right after another edit has switched
// them on.
void TestPreferencesApply::cleanup()
{
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, QStringLiteral("Meters"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, QStringLiteral("Kilograms"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, QStringLiteral("Celcius"));
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, QStringLiteral("Millibars"));
    ZynUISettings* application = ZynUISettings::GetInstance();
    application->decimation = 4.0;
    application->sourcesPerChunk = 5;
    application->SetEnableDebugLogs(false);
}

// Follows a change of distance unit through the labels, the limit fields and the log, and checks
// that the record stays as it was until Apply.
void TestPreferencesApply::distanceUnitRelabels()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QCOMPARE(ui.NE_800mtrs->text(), QString("Below 800m "));
    QCOMPARE(ui.XMinUnits->text(), QString("m"));

    const QString logLine = QStringLiteral("Distance Unit of TARVEK3D: Feet");
    // The log may already hold this line from earlier, so the test compares the growth of the
    // count and not the count itself.
    const int before = countInLog(logLine);
    choose(ui.MU_distanceUnitValue, QStringLiteral("Feet"));
    // The new project's x limit of -300 m times 3.28084 is -984.25 ft, and the y maximum of 300 m
    // gives 984.25 ft.
    TARVEK_COMPARE_NEAR(ui.XminValue->value(), -984.25, 0.01);
    TARVEK_COMPARE_NEAR(ui.YmaxValue->value(), 984.25, 0.01);
    QCOMPARE(ui.XMinUnits->text(), QString("ft"));
    // The thresholds are shown as whole numbers: 800 m is 2624.67 ft and becomes 2625, 2200 m is
    // 7217.85 ft and becomes 7218.
    QCOMPARE(ui.NE_800mtrs->text(), QString("Below 2625ft "));
    QCOMPARE(ui.NE_800n2200mtrs->text(), QString("2625ft-7218ft"));
    QCOMPARE(ui.NE_2200mtrs->text(), QString("Above 7218ft"));
    // The shown unit again still relabels and logs.
    choose(ui.MU_distanceUnitValue, QStringLiteral("Feet"));
    // One log line for each of the two choices of feet, although the second did not change the
    // unit.
    QCOMPARE(countInLog(logLine), before + 2);
    QCOMPARE(ui.NE_800mtrs->text(), QString("Below 2625ft "));

    // Manual limits are converted, not reset.
    QMetaObject::invokeMethod(dialog.get(), "on_GridManual_clicked");
    // 100 is typed while feet are shown, so choosing metres has to give 100 x 0.3048 = 30.48. A
    // reset to the automatic limits would show 300.
    ui.XmaxValue->setValue(100);
    choose(ui.MU_distanceUnitValue, QStringLiteral("Meters"));
    TARVEK_COMPARE_NEAR(ui.XmaxValue->value(), 30.48, 0.001);
    // Nothing reaches the record before Apply.
    QCOMPARE(settings()->alt800Value, 800.0);
    // Had the unit change been written through, the threshold would read about 2624.67 and the
    // unit "Feet".
    QCOMPARE(settings()->distanceUnit, QString("Meters"));
}

void TestPreferencesApply::temperatureScale()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    // Lists the scale's labels from the coldest mark to the hottest. Their numbers don't follow
    // that order (30, 32, 31, then 29 down to 21), so the list must not be sorted by name.
    const auto scale = [&ui] {
        QStringList texts;
        for (QLabel* label : { ui.label_30, ui.label_32, ui.label_31, ui.label_29, ui.label_28, ui.label_27,
                 ui.label_26, ui.label_25, ui.label_24, ui.label_23, ui.label_22, ui.label_21 })
            texts << label->text();
        return texts;
    };
    // 21 is chosen because its Fahrenheit value, 69.8, is not a whole number and so shows the
    // rounding.
    ui.NE_tempValue->setValue(21);
    QCOMPARE(ui.temperatureSlider->value(), 21);

    choose(ui.MU_tempUnitValue, QStringLiteral("Farenheit"));
    // The marks stand for -40 to 70 °C in steps of 10, which gives steps of 18 in Fahrenheit: -40
    // x 1.8 + 32 = -40 and 70 x 1.8 + 32 = 158. The field reaches a little further than the last
    // mark, to 75 °C, or 167 °F.
    QCOMPARE(scale(),
        QStringList({ "-40", "-22", "-4", "14", "32", "50", "68", "86", "104", "122", "140", "158" }));
    QCOMPARE(ui.NE_tempValue->minimum(), -40.0);
    QCOMPARE(ui.NE_tempValue->maximum(), 167.0);
    QCOMPARE(ui.temperatureSlider->maximum(), 167);
    QCOMPARE(ui.celciusLbl->text(), QString("\u00B0F"));
    // 21 °C is 69.8 °F: the field rounds, the slider follows.
    QCOMPARE(ui.NE_tempValue->value(), 70.0);
    QCOMPARE(ui.temperatureSlider->value(), 70);

    choose(ui.MU_tempUnitValue, QStringLiteral("Celcius"));
    // 70 °F is 21.1 °C, which rounds to 21, so the detour through Fahrenheit does not shift the
    // temperature.
    QCOMPARE(ui.NE_tempValue->value(), 21.0);

    choose(ui.MU_tempUnitValue, QStringLiteral("Kelvin"));
    // Kelvin uses an offset of 273 without decimals: -40 °C is 233, 70 °C is 343, the upper limit
    // of 75 °C is 348, and the field's 21 °C becomes 294.
    QCOMPARE(scale(),
        QStringList({ "233", "243", "253", "263", "273", "283", "293", "303", "313", "323", "333", "343" }));
    QCOMPARE(ui.NE_tempValue->minimum(), 233.0);
    QCOMPARE(ui.NE_tempValue->maximum(), 348.0);
    QCOMPARE(ui.NE_tempValue->value(), 294.0);
}

// Covers both directions between the pressure field and the altitude bands: a typed pressure
// selects the band it belongs to, and a clicked band fills in its pressure.
void TestPreferencesApply::pressurePresets()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    choose(ui.MU_pressureUnitValue, QStringLiteral("Kilopascals"));
    QCOMPARE(ui.millibarsLbl->text(), QString("kPa"));
    QCOMPARE(ui.NE_pressureValue->minimum(), 50.0);
    QVERIFY(ui.NE_800mtrs->isChecked());

    // One typed pressure in kilopascals and the band that has to be checked after it, or null when
    // no band fits.
    struct Typed
    {
        double pressure;
        QRadioButton* checked;
    };
    // The order makes each step a change: from the first band to the middle one, back to the
    // first, then to none. 95.0 matches no preset, so all three buttons must end up unchecked, a
    // state that Apply stores as altitude 3 (see "pressure off the presets" in
    // editsReachTheRecord).
    for (const Typed& typed :
        { Typed { 87.65, ui.NE_800n2200mtrs }, Typed { 101.33, ui.NE_800mtrs }, Typed { 95.0, nullptr } }) {
        ui.NE_pressureValue->setValue(typed.pressure);
        // With a null expectation the right side is false for each band, so the same comparison
        // also covers the case where none is checked.
        for (QRadioButton* band : { ui.NE_800mtrs, ui.NE_800n2200mtrs, ui.NE_2200mtrs })
            QCOMPARE(band->isChecked(), band == typed.checked);
    }

    choose(ui.MU_pressureUnitValue, QStringLiteral("Pascals"));
    // Created after the unit was chosen, so what the conversion itself may emit isn't counted.
    QSignalSpy typedPressure(dialog.get(), &PP::pressureSpinBoxSignal);
    // The click puts the band's preset of 75629 Pa into the field. pressureSpinBoxSignal must stay
    // silent here, since the value comes from the band and was not typed.
    ui.NE_2200mtrs->click();
    QCOMPARE(ui.NE_pressureValue->value(), 75629.0);
    QCOMPARE(typedPressure.count(), 0);
    QVERIFY(ui.NE_2200mtrs->isChecked());
    QVERIFY(!ui.NE_800mtrs->isChecked());
    QVERIFY(!ui.NE_800n2200mtrs->isChecked());
}

// The resolutions on offer depend on the vertical range. Choosing a range refills the second list
// and selects its first item.
void TestPreferencesApply::resolutionLists()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    // setCurrentText is enough here, without `activated`: the list follows the change of the box's
    // text and doesn't wait for a user action.
    ui.MV_vtRangeValue->setCurrentText(QStringLiteral("45 dB"));
    QCOMPARE(itemsOf(ui.MV_vtResValue), QStringList({ "15 dB", "12 dB", "10 dB", "6 dB" }));
    QCOMPARE(ui.MV_vtResValue->currentText(), QString("15 dB"));
    ui.MV_vtRangeValue->setCurrentText(QStringLiteral("6 dB"));
    QCOMPARE(itemsOf(ui.MV_vtResValue), QStringList({ "3 dB", "1 dB" }));
    // A range without a known number leaves the list alone.
    ui.MV_vtRangeValue->addItem(QStringLiteral("wide"));
    // A box that can't be edited ignores setCurrentText for a text it doesn't hold, which is why
    // "wide" is added first. The list must then still be the one made for 6 dB.
    ui.MV_vtRangeValue->setCurrentText(QStringLiteral("wide"));
    QCOMPARE(itemsOf(ui.MV_vtResValue), QStringList({ "3 dB", "1 dB" }));

    // The defaults refill the list as well, this time with five entries and the last one selected,
    // so the usual first item must not win.
    dialog->ResetMeasurementViewDefaults();
    QCOMPARE(ui.MV_vtResValue->count(), 5);
    QCOMPARE(ui.MV_vtResValue->currentIndex(), 4);
}

// Checks how the Auto and Manual buttons, the value fields and the choice between SPL and
// attenuation act on each other while editing. Nothing is applied.
void TestPreferencesApply::scaleChoices()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    // Brings the page with the scale fields to the front, since Qt postpones setFocus() on a
    // widget that isn't visible.
    ui.EC_cancel->setCurrentWidget(ui.pPSSTabWidget);
    // Manual comes first so that the click on Auto is a real change of choice; Auto then puts its
    // fixed range of 42 into the field.
    ui.SPL_rangeManualBtn->click();
    ui.SPL_rangeAutoBtn->click();
    QCOMPARE(ui.SPL_Range->value(), 42.0);
    QVERIFY(ui.SPL_rangeAutoBtn->isChecked());
    QVERIFY(!ui.SPL_rangeManualBtn->isChecked());

    // Typing a value means Manual.
    ui.SPL_Range->setFocus();
    // Selecting the whole text makes the typed digits replace the old value instead of being
    // inserted into it. Return then commits the entry. Real key events are used because typing is
    // what has to switch the choice to Manual.
    ui.SPL_Range->selectAll();
    QTest::keyClicks(ui.SPL_Range, QStringLiteral("30"));
    QTest::keyClick(ui.SPL_Range, Qt::Key_Return);
    QVERIFY(!ui.SPL_rangeAutoBtn->isChecked());
    QVERIFY(ui.SPL_rangeManualBtn->isChecked());

    // Choosing attenuation disables the SPL maximum and enables the attenuation range, so the
    // fields of the scale not in use can't be edited.
    ui.attenuationSelect->click();
    QVERIFY(!ui.SPL_MaxValue->isEnabled());
    QVERIFY(ui.attenuationRange->isEnabled());
    // Unchecking by code runs nothing.
    QMetaObject::invokeMethod(dialog.get(), "on_splSelect_clicked", Q_ARG(bool, false));
    // The handler was called with false, as if its button had been unchecked. Both states must
    // still be those left by the click on attenuationSelect.
    QVERIFY(!ui.SPL_MaxValue->isEnabled());
    QVERIFY(ui.attenuationSelect->isChecked());
}

// Each box lists xMin, xMax, yMin, yMax, zMin, zMax in metres. The axes not under test keep the
// limits of a new project (-300 to 300, -300 to 300, -50 to 150), so a row breaks the rules on a
// single axis and has a single expected message.
void TestPreferencesApply::limitChecks_data()
{
    QTest::addColumn<QList<double>>("box");
    QTest::addColumn<QString>("message");
    // 10 to -10 is also a width of -20 m, below the minimum of 0.5 m. As the test accepts exactly
    // one message, the check for inverted limits has to win over the one for size.
    QTest::newRow("x inverted") << QList<double> { 10, -10, -300, 300, -50, 150 }
                                << "Minimum x value is greater than maximum x value";
    QTest::newRow("y inverted") << QList<double> { -300, 300, 10, -10, -50, 150 }
                                << "Minimum y value is greater than maximum y value";
    QTest::newRow("z inverted") << QList<double> { -300, 300, -300, 300, 10, -10 }
                                << "Minimum z value is greater than maximum z value";
    // Equal limits are not inverted: 5 to 5 is a width of 0 and has to be reported as too small.
    // The same holds for the depth and height rows.
    QTest::newRow("width small") << QList<double> { 5, 5, -300, 300, -50, 150 }
                                 << "Width exceeds the minimum limit of 0.5 m";
    QTest::newRow("depth small") << QList<double> { -300, 300, 5, 5, -50, 150 }
                                 << "Depth exceeds the minimum limit of 0.5 m";
    QTest::newRow("height small") << QList<double> { -300, 300, -300, 300, 5, 5 }
                                  << "Height exceeds the minimum limit of 0.5 m";
    // -600 to 600 is 1200 m, more than the 1 km allowed, though neither end is inverted or out of
    // order.
    QTest::newRow("width large") << QList<double> { -600, 600, -300, 300, -50, 150 }
                                 << "Width exceeds the maximum limit of 1 km";
    QTest::newRow("depth large") << QList<double> { -300, 300, -600, 600, -50, 150 }
                                 << "Depth exceeds the maximum limit of 1 km";
    QTest::newRow("height large") << QList<double> { -300, 300, -300, 300, -600, 600 }
                                  << "Height exceeds the maximum limit of 1 km";
}

// Runs once for each row above. The values are entered in feet while the limits and the message
// texts are in metres, so the check also fails if Apply compares the shown numbers without
// converting them: -300 to 300 m is 1968.5 in feet and would look larger than 1 km.
void TestPreferencesApply::limitChecks()
{
    QFETCH(QList<double>, box);
    QFETCH(QString, message);
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QMetaObject::invokeMethod(dialog.get(), "on_GridManual_clicked");
    // Feet chosen: the failed Apply still makes it the default unit.
    choose(ui.MU_distanceUnitValue, QStringLiteral("Feet"));
    const double toFeet
        = ZynUnitManager::GetUnitFactor(QStringLiteral("Meters"), QStringLiteral("Feet"), ZYN_UNIT_DISTANCE);
    // Same order as the numbers in the box column; the loop below pairs them by index.
    const QList<ZynDoubleSpinBox*> fields { ui.XminValue, ui.XmaxValue, ui.YminValue, ui.YmaxValue,
        ui.ZminValue, ui.ZmaxValue };
    for (int i = 0; i < 6; ++i)
        fields.at(i)->setValue(box.at(i) * toFeet);
    // A copy by value, since grid() returns the live record that Apply could change.
    const ZynGridSettings gridBefore = *grid();

    QVERIFY(!apply(*dialog));
    // The whole list is compared, so a second message for the same box would fail too.
    QCOMPARE(m_messages->texts(), QStringList { message });
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_ERROR);
    QCOMPARE(m_messages->messages.front().title, QString());
    QCOMPARE(m_messages->messages.front().timeout, -1);
    // These checks run before anything is written to the grid, so even the choice of manual limits
    // is missing from the record. objectOutsideRestoresTheLimits shows the later failure, where
    // that choice has already been stored.
    QCOMPARE(grid()->xMin(), gridBefore.xMin());
    QCOMPARE(grid()->AutoGrid, gridBefore.AutoGrid);
    QCOMPARE(settings()->distanceUnit, QString("Meters"));
    QCOMPARE(ZynUISettings::GetInstance()->getDistanceUnit(), QString("Feet"));
}

// Manual limits are stored with two significant digits, and the rounded value reaches the record,
// the shared axis limits and, after Revert, the form.
void TestPreferencesApply::limitsRoundToTwoDigits()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QMetaObject::invokeMethod(dialog.get(), "on_GridManual_clicked");
    // 155.5 rounds to 160 at two significant digits; rounding to whole metres would give 156 and
    // fail the test.
    ui.XmaxValue->setValue(155.5);
    QVERIFY(apply(*dialog));
    QCOMPARE(grid()->xMax(), 160.0);
    // 1 stands for manual limits and 0 for automatic ones, as applyZoomOnceAfterDefault shows.
    QCOMPARE(grid()->AutoGrid, 1);
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    // The array holds minimum and maximum for x, y and z in turn, so index 1 is the x maximum.
    QCOMPARE(limits[1], 160.0);
    // An edit that is not applied: Revert has to bring back the stored 160, not the 155.5 typed
    // before. The field stays enabled because the stored choice is manual.
    ui.XmaxValue->setValue(12);
    revert(*dialog);
    QCOMPARE(ui.XmaxValue->value(), 160.0);
    QVERIFY(ui.XmaxValue->isEnabled());
}

// Apply refuses limits that would leave an object outside and puts the earlier ones back in the
// form, the record and the shared limits.
void TestPreferencesApply::objectOutsideRestoresTheLimits()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    // x = 250 lies inside the initial maximum of 300 but outside the 200 entered below, so the
    // object can be added and then gets in the way.
    request.x = 250.0;
    // Makes sure the object exists; without it the limits would be valid and the test would fail
    // at a misleading place.
    QVERIFY(project()->GetObject(project()->AddObject(request).id));

    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QMetaObject::invokeMethod(dialog.get(), "on_GridManual_clicked");
    ui.XmaxValue->setValue(200);
    QVERIFY(!apply(*dialog));
    QCOMPARE(m_messages->texts(),
        QStringList {
            "Updated axis limits cannot be applied because one or more objects on a visible or hidden "
            "layer fall outside the axis limits. Previous axis limits will be restored." });
    // A warning, unlike the errors in limitChecks, but Apply returns false in both cases.
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_WARNING);
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    // 300 is expected in three places: the shared limits used here, the form's field and the grid
    // record. Had just one of them kept 200, the view, the dialog and the stored project would
    // disagree.
    QCOMPARE(limits[1], 300.0);
    QCOMPARE(ui.XmaxValue->value(), 300.0);
    QCOMPARE(grid()->xMax(), 300.0);
    // The choice of manual limits is already written.
    QCOMPARE(grid()->AutoGrid, 1);
}

// Applying a contrast mode has to recolour the captions of objects that already exist, not just
// those added later.
void TestPreferencesApply::contrastReachesTheLabels()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(object);
    // Actors in the four views, as a shown object has them.
    object->Update({}, false);
    // The lambda below follows this chain of pointers without checks, so the actor and its caption
    // are verified first.
    QVERIFY(object->GetMainActor(0) && object->GetMainActor(0)->GetCaption());
    // Reads the caption's colour anew on each call. VTK gives colour channels from 0 to 1, and the
    // red one is enough to tell black (0) from white (1).
    const auto captionGrey
        = [object] { return object->GetMainActor(0)->GetCaption()->GetCaptionTextProperty()->GetColor()[0]; };

    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    ui.highContrast->click();
    QVERIFY(apply(*dialog));
    QCOMPARE(captionGrey(), 0.0);
    // Going back to normal shows that the colour follows the mode in both directions; a one-way
    // switch to black would pass the first half of the test.
    ui.normal->click();
    QVERIFY(apply(*dialog));
    QCOMPARE(captionGrey(), 1.0);
}

// Pins what an Apply without an edit sends, including the order. changeSignals() elsewhere ignores
// these signals, so this is the place where their sequence is checked.
void TestPreferencesApply::secondApplySignals()
{
    auto dialog = openDialog();
    // The first Apply may report differences between the new record and the form. Recording starts
    // after it, when form and record agree.
    QVERIFY(apply(*dialog));
    QStringList order;
    recordSignals(*dialog, order);
    QSignalSpy spl(dialog.get(), &PP::UpdateSPLSettings);
    QSignalSpy projectSettings(dialog.get(), &PP::UpdateProjectSettings);
    QVERIFY(apply(*dialog));
    QCOMPARE(order,
        QStringList(
            { "ecVoltageChanged", "UpdateSPLSettings", "UpdateProjectSettings", "MeasurementViewerUpdate",
                "ProcessorSettingsUpdate", "ProcessorHandlesUpdate", "ZaxisLimitValueChanged" }));
    // The flags are type, value and resolution for the SPL signal, and reset, units and listening
    // surfaces for the project one. With nothing edited they must be false even though both
    // signals are sent.
    QCOMPARE(spl.takeFirst(), QVariantList({ false, false, false }));
    QCOMPARE(projectSettings.takeFirst(), QVariantList({ false, false, false }));
}

// Returning to automatic limits asks for one zoom, and the Apply that sends it uses up the
// request.
void TestPreferencesApply::applyZoomOnceAfterDefault()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QSignalSpy zoom(dialog.get(), &PP::applyZoom);
    ui.EC_cancel->setCurrentWidget(ui.pPGLTabWidget);
    // Manual first, so that the click on GridAuto really switches back. The enabled state of a
    // limit field shows that each click took effect.
    ui.GridManual->click();
    QVERIFY(ui.XminValue->isEnabled());
    ui.GridAuto->click();
    QVERIFY(!ui.XminValue->isEnabled());
    QVERIFY(apply(*dialog));
    QVERIFY(apply(*dialog));
    // Two Applies, one zoom: the second finds no new request and must not move the view again.
    QCOMPARE(zoom.count(), 1);
    QCOMPARE(grid()->AutoGrid, 0);
}

// With the automatic attenuation range chosen, Apply stores 42 whatever number the field shows,
// and leaves the applied SPL values alone.
void TestPreferencesApply::attenuationDefaultStores42()
{
    // Two recognisable values set before the dialog opens, so any write to the applied SPL pair
    // during an attenuation Apply would show.
    settings()->appliedSplRange = 30.0;
    settings()->appliedSplMax = 100.0;
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    ui.attenuationSelect->click();
    ui.attenuationAutoBtn->click();
    {
        // Changing the field normally counts as typing and would switch the choice to Manual. With
        // its signals blocked the field shows 24 while Auto stays checked, which separates the
        // shown number from the stored one. The block ends before Apply.
        const QSignalBlocker blocker(ui.attenuationRange);
        ui.attenuationRange->setValue(24);
    }
    QSignalSpy spl(dialog.get(), &PP::UpdateSPLSettings);
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->SplorAtt, 1);
    // The field is a float, hence 42.0f: QCOMPARE needs equal types. The applied SPL values below
    // are doubles.
    QCOMPARE(settings()->attenuationRange, 42.0f);
    QVERIFY(settings()->AttenuationRangeAuto);
    QCOMPARE(settings()->appliedSplRange, 30.0);
    QCOMPARE(settings()->appliedSplMax, 100.0);
    // Scale type and value have changed, from SPL to attenuation with its range; palette and
    // opacity have not, so the resolution flag stays false.
    QCOMPARE(spl.takeFirst(), QVariantList({ true, true, false }));
}

// The window centre range is derived from the text of the vertical range, as half of its number.
void TestPreferencesApply::windowCentreRange()
{
    // Starts from 0 so that the 45 computed by Apply is a change and has to be signalled.
    settings()->windowCenterRange = 0;
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QSignalSpy centre(dialog.get(), &PP::UpdateMeasurementViewWindowCenter);
    ui.MV_vtRangeValue->setCurrentText(QStringLiteral("90 dB"));
    QVERIFY(apply(*dialog));
    // 90 / 2 = 45. An odd range loses its half: "45 dB" gives 22 in the round trip and edit tests.
    QCOMPARE(settings()->windowCenterRange, 45);
    QCOMPARE(centre.count(), 1);
    // Without the space before the unit no number is read, and the derived range becomes 0 instead
    // of keeping the earlier 45.
    ui.MV_vtRangeValue->addItem(QStringLiteral("90dB"));
    ui.MV_vtRangeValue->setCurrentText(QStringLiteral("90dB"));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->windowCenterRange, 0);
}

// The record keeps the dither percentage without the sign and the form shows it with one, so
// loading adds "%" and storing removes it. A change of the stored text clears the prediction.
void TestPreferencesApply::dither()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QSignalSpy clear(dialog.get(), &PP::ClearPrediction);
    // A new record's "0" is the form's first item, and stays unchanged.
    QCOMPARE(ui.ditherValue->currentText(), QString("0%"));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->ditherPercent, QString("0"));
    // A conversion that stored "0%" would look like a change from "0" and clear the prediction
    // without an edit.
    QCOMPARE(clear.count(), 0);

    ui.ditherValue->setCurrentText(QStringLiteral("8.0%"));
    QVERIFY(apply(*dialog));
    // The text is stored as it is spelled, "8.0" and not "8". The matching by text in the next
    // steps depends on that.
    QCOMPARE(settings()->ditherPercent, QString("8.0"));
    QCOMPARE(clear.count(), 1);
    // An edit for Revert to undo: the stored "8.0" has to find the item "8.0%" again.
    ui.ditherValue->setCurrentIndex(0);
    revert(*dialog);
    QCOMPARE(ui.ditherValue->currentText(), QString("8.0%"));

    // "8" names no item: the box keeps its choice, and Apply stores it.
    settings()->ditherPercent = QStringLiteral("8");
    // The box is moved to another item first, so that keeping its choice can be told apart from
    // showing the earlier 8.0%.
    ui.ditherValue->setCurrentText(QStringLiteral("2.5%"));
    revert(*dialog);
    QCOMPARE(ui.ditherValue->currentText(), QString("2.5%"));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->ditherPercent, QString("2.5"));
    // The second clearing comes from the stored text going from "8" to "2.5"; the Reverts in
    // between add none.
    QCOMPARE(clear.count(), 2);
}

// The dialog can outlive its project. Apply must then succeed and Revert must return without a
// record to read.
void TestPreferencesApply::noProject()
{
    auto dialog = openDialog();
    // Closed after the dialog was loaded, so the form still holds values but no longer has a
    // project behind them.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QSignalSpy spl(dialog.get(), &PP::UpdateSPLSettings);
    QSignalSpy projectSettings(dialog.get(), &PP::UpdateProjectSettings);
    QSignalSpy voltage(dialog.get(), &PP::ecVoltageChanged);
    QVERIFY(apply(*dialog));
    // Listeners of these two signals still hear from Apply, with no change flagged. The voltage
    // belongs to the project's record, so its signal is left out.
    QCOMPARE(spl.takeFirst(), QVariantList({ false, false, false }));
    QCOMPARE(projectSettings.takeFirst(), QVariantList({ false, false, false }));
    QCOMPARE(voltage.count(), 0);
    revert(*dialog);
}

// A headroom colour field that is empty or holds only spaces means "no entry", and the stored
// colour stays.
void TestPreferencesApply::emptiedColourKeepsTheStoredOne()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QSignalSpy colours(dialog.get(), &PP::HeadRoomColorUpdate);
    // The colours are stored as peak maximum, RMS maximum, peak and RMS, so this field is index 2
    // and the next one index 3.
    ui.lineEditPeakSpec->clear();
    ui.lineEditRMSSpec->setText(QStringLiteral("   "));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->headroomColours.at(2), QString("008200"));
    QCOMPARE(settings()->headroomColours.at(3), QString("9B3E9B"));
    // Kept colours are not a change, so the views must not be told to recolour.
    QCOMPARE(colours.count(), 0);
    // Spaces around a real entry are trimmed before it is stored, and one changed colour gives one
    // signal.
    ui.lineEditPeakSpecMax->setText(QStringLiteral(" 123456 "));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->headroomColours.at(0), QString("123456"));
    QCOMPARE(colours.count(), 1);
}

// The altitude thresholds are stored in the unit of their own record. Showing another project, or
// choosing a unit without applying it, must not convert them.
void TestPreferencesApply::thresholdsStayInTheRecordUnit()
{
    // Project A in feet shown first, then project B in metres.
    settings()->distanceUnit = QStringLiteral("Feet");
    // 800 m and 2200 m written in feet, matching the unit set above; a record with mixed units
    // would be shown wrongly.
    settings()->alt800Value = 2624.67;
    settings()->alt2200Value = 7217.85;
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    QCOMPARE(ui.NE_800mtrs->text(), QString("Below 2625ft "));
    dialog->hide();
    // Makes a second project active while the dialog is hidden. From here on settings() means that
    // project's record, and the next show() loads it.
    newProject();
    dialog->show();
    // If the dialog carried the first project's unit over, its conversion could leave 2624.67 or a
    // converted 800 in the new record.
    QCOMPARE(settings()->alt800Value, 800.0);
    QCOMPARE(settings()->alt2200Value, 2200.0);
    QCOMPARE(ui.NE_800mtrs->text(), QString("Below 800m "));

    // Feet chosen, then Cancel: the record is as it was.
    choose(ui.MU_distanceUnitValue, QStringLiteral("Feet"));
    // Cancel drops the chosen unit, so neither the unit nor the thresholds may have been touched
    // by the relabelling.
    ui.MU_cancel->click();
    QCOMPARE(settings()->alt800Value, 800.0);
    QCOMPARE(settings()->distanceUnit, QString("Meters"));

    // Applied in feet: both thresholds go with the unit.
    dialog->show();
    choose(ui.MU_distanceUnitValue, QStringLiteral("Feet"));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->distanceUnit, QString("Feet"));
    // 800 x 3.28084 = 2624.67. Unit and value have to be written together: one without the other
    // would place the band at the wrong height.
    TARVEK_COMPARE_NEAR(settings()->alt800Value, 2624.67, 0.01);
}

// ZaxisLimitValueChanged carries metres whatever unit the form shows, with the maximum as the
// first argument and the minimum as the second.
void TestPreferencesApply::verticalLimitsReachTheReceiverInMetres()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    choose(ui.MU_distanceUnitValue, QStringLiteral("Feet"));
    QSignalSpy limits(dialog.get(), &PP::ZaxisLimitValueChanged);
    QVERIFY(apply(*dialog));
    // The form shows about 492.13 and -164.04 ft at this point, so sending the shown numbers would
    // fail. The exact comparison works because the metre values do not pass through the rounded
    // fields.
    QCOMPARE(limits.takeFirst(), QVariantList({ 150.0, -50.0 }));

    // Without a project the shown values are converted.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QVERIFY(apply(*dialog));
    const QVariantList shown = limits.takeFirst();
    // These metres come from feet rounded for display, hence the tolerance of 0.01.
    TARVEK_COMPARE_NEAR(shown.at(0).toDouble(), 150.0, 0.01);
    TARVEK_COMPARE_NEAR(shown.at(1).toDouble(), -50.0, 0.01);
}

// When no canvas exists the SPL values can't be shown, so the form shows them as off although the
// record says on. Apply then stores "off" and refreshes the map actors.
void TestPreferencesApply::splValuesOffWithoutCanvas()
{
    settings()->showSplValues = true;
    // A wireframe pressure map shows whether the map actors were refreshed.
    project()->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynPressureMapViewEntry entry;
    entry.actor = vtkSmartPointer<vtkActor>::New();
    entry.actor->GetProperty()->SetRepresentationToWireframe();
    // One entry serves the four views. Copies of the smart pointer share a single actor, so the
    // local entry still sees what Apply does to it.
    project()->GetPredictionData()->AddViewActors(entry, entry, entry, entry);
    auto dialog = openDialog();
    QVERIFY(!dialog->Form()->showSPLValues->isChecked());
    QVERIFY(apply(*dialog));
    QVERIFY(!settings()->showSplValues);
    // The refresh puts the map back to surface representation. If Apply skipped it, the actor
    // would keep the wireframe set above.
    QCOMPARE(entry.actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
}

// The form says "Metric Tons" while record and application say "Metric tons". Apply has to
// translate one way and Revert the other.
void TestPreferencesApply::weightUnitSpelling()
{
    auto dialog = openDialog();
    Ui_ZynProjectPreferences& ui = *dialog->Form();
    choose(ui.MU_weightUnitValue, QStringLiteral("Metric Tons"));
    QVERIFY(apply(*dialog));
    QCOMPARE(settings()->weightUnit, QString("Metric tons"));
    QCOMPARE(ZynUISettings::GetInstance()->getWeightUnit(), QString("Metric tons"));
    ui.MU_weightUnitValue->setCurrentIndex(0);
    revert(*dialog);
    // QComboBox::findText is case-sensitive by default, so looking up the stored spelling as it
    // stands would find no item.
    QCOMPARE(ui.MU_weightUnitValue->currentText(), QString("Metric Tons"));
}

// Loads a record filled with chosen values, compares the form with it, applies without an edit and
// expects the same record back with no change reported. A field that is loaded or stored wrongly
// shows up by name.
void TestPreferencesApply::recordRoundTrip()
{
    using Ui = Ui_ZynProjectPreferences;
    // Pairs the two ways to read one setting. The record reader takes the records as parameters,
    // so it works for the live ones and for the copies made before Apply.
    struct Field
    {
        const char* name;
        std::function<QVariant(const ZynProjectSettings&, const ZynGridSettings&)> record;
        std::function<QVariant(Ui&)> widget; // none: not shown, only kept
    };
    // Translates the names in the mesh density box into triangle sizes: "High Res" gives 0.2. An
    // unknown name gives 0.0, which doesn't match the stored 0.2 and so fails the comparison.
    const auto meshSize = [](const QString& text) {
        const QStringList names { "Very Low Res", "Low Res", "Mid Res", "High Res", "Very High Res" };
        const double sizes[] = { 1.6, 0.8, 0.4, 0.2, 0.1 };
        const int index = names.indexOf(text);
        return index == -1 ? 0.0 : sizes[index];
    };
    // Both readers of an entry have to produce comparable QVariants, so floats are widened to
    // double on both sides. The grid opacity text is first read as a float because double(0.3f)
    // differs from 0.3.
    const QList<Field> fields {
        { "distance unit", [](auto& s, auto&) { return QVariant(s.distanceUnit); },
            [](Ui& ui) { return QVariant(ui.MU_distanceUnitValue->currentText()); } },
        { "weight unit", [](auto& s, auto&) { return QVariant(s.weightUnit); },
            [](Ui& ui) { return QVariant(ui.MU_weightUnitValue->currentText()); } },
        { "temperature unit", [](auto& s, auto&) { return QVariant(s.temperatureUnit); },
            [](Ui& ui) { return QVariant(ui.MU_tempUnitValue->currentText()); } },
        { "pressure unit", [](auto& s, auto&) { return QVariant(s.pressureUnit); },
            [](Ui& ui) { return QVariant(ui.MU_pressureUnitValue->currentText()); } },
        { "temperature", [](auto& s, auto&) { return QVariant(double(s.temperature)); },
            [](Ui& ui) { return QVariant(ui.NE_tempValue->value()); } },
        { "humidity", [](auto& s, auto&) { return QVariant(double(s.relativeHumidity)); },
            [](Ui& ui) { return QVariant(ui.NE_humidityValue->value()); } },
        { "pressure", [](auto& s, auto&) { return QVariant(double(s.pressure)); },
            [](Ui& ui) { return QVariant(ui.NE_pressureValue->value()); } },
        { "air attenuation", [](auto& s, auto&) { return QVariant(s.useAirAttenuation); },
            [](Ui& ui) { return QVariant(ui.NE_useAirAttn->isChecked()); } },
        { "altitude", [](auto& s, auto&) { return QVariant(s.altitude); },
            [](Ui& ui) {
                const int band = checkedIndex({ ui.NE_800mtrs, ui.NE_800n2200mtrs, ui.NE_2200mtrs });
                // No checked band means a pressure off the presets, which the record stores as 3,
                // after the bands 0 to 2.
                return QVariant(band == -1 ? 3 : band);
            } },
        { "voltage", [](auto& s, auto&) { return QVariant(s.voltageConsumed); },
            [](Ui& ui) {
                // Stored as 0 for 110 V, 1 for 115 V and 2 for 230 V.
                return QVariant(checkedIndex({ ui.EC_110v, ui.EC_115v, ui.EC_230v }));
            } },
        { "projection", [](auto& s, auto&) { return QVariant(s.viewProjection); },
            [](Ui& ui) {
                // 0 is the perspective view and 1 the parallel one; -1 matches no stored value, so
                // a form with neither button checked fails.
                return QVariant(ui.projection->isChecked() ? 0 : ui.parallel->isChecked() ? 1 : -1);
            } },
        { "geometry", [](auto& s, auto&) { return QVariant(s.geometryRepresentation); },
            [](Ui& ui) {
                return QVariant(checkedIndex({ ui.wireframe, ui.solid }));
            } },
        { "objects", [](auto& s, auto&) { return QVariant(s.objectRepresentation); },
            [](Ui& ui) {
                return QVariant(checkedIndex({ ui.wireframe_sobj, ui.solid_sobj }));
            } },
        { "contrast", [](auto& s, auto&) { return QVariant(s.backgroundMode); },
            [](Ui& ui) { return QVariant(ui.normal->isChecked() && !ui.highContrast->isChecked()); } },
        { "show flags",
            [](auto& s, auto&) {
                return QVariant(QVariantList {
                    s.showAnnotations, s.showListeningSurface, s.showLayerColour, s.showCentreLineColour });
            },
            [](Ui& ui) {
                return QVariant(
                    QVariantList { ui.showAnnotations->isChecked(), ui.showListeningSurface->isChecked(),
                        ui.showLayerColor->isChecked(), ui.centerLineColor->isChecked() });
            } },
        { "COG", [](auto& s, auto&) { return QVariant(s.COGExtentionSetting); },
            [](Ui& ui) {
                // Counts up as 1 and down as 2. The stored 2 therefore means down alone, and both
                // boxes checked would give 3 and be noticed.
                return QVariant(int(ui.cogExtendUp->isChecked()) + 2 * int(ui.cogExtendDown->isChecked()));
            } },
        { "palette", [](auto& s, auto&) { return QVariant(s.colorPalette); },
            [](Ui& ui) {
                return QVariant(checkedIndex({ ui.SPL_256Colors, ui.SPL_64Colors, ui.SPL_1dBonColors,
                    ui.SPL_2dBonColors, ui.SPL_3dBonColors }));
            } },
        { "mesh density", [](auto& s, auto&) { return QVariant(s.sizeOfTriangle); },
            [meshSize](Ui& ui) { return QVariant(meshSize(ui.meshDensityCombo->currentText())); } },
        { "mesh type", [](auto& s, auto&) { return QVariant(s.meshType); },
            [](Ui& ui) {
                return QVariant(checkedIndex({ ui.traditionalMesh, ui.recursiveMesh, ui.vtkMesh }));
            } },
        { "map opacity", [](auto& s, auto&) { return QVariant(s.opacity); },
            [](Ui& ui) { return QVariant(ui.pressureMapOpacityCombo->currentText().toDouble()); } },
        { "atmospheric correction", [](auto& s, auto&) { return QVariant(s.atmosCorrResponse); },
            [](Ui& ui) { return QVariant(ui.atmosCorrResp->isChecked()); } },
        { "scale", [](auto& s, auto&) { return QVariant(s.SplorAtt); },
            [](Ui& ui) {
                // 0 selects the SPL scale and 1 the attenuation scale, as stored in SplorAtt.
                return QVariant(checkedIndex({ ui.splSelect, ui.attenuationSelect }));
            } },
        { "SPL max",
            [](auto& s, auto&) {
                // Value and automatic flag are compared together, since loading the value after
                // the flag could switch the choice to Manual. The range and attenuation entries
                // are paired for the same reason.
                return QVariant(QVariantList { double(s.splMaxValue), s.SPLMaxValueAuto });
            },
            [](Ui& ui) {
                return QVariant(QVariantList { ui.SPL_MaxValue->value(), ui.SPL_MaxAutoBtn->isChecked() });
            } },
        { "SPL range",
            [](auto& s, auto&) {
                return QVariant(QVariantList { double(s.splRange), s.SPLRangeAuto });
            },
            [](Ui& ui) {
                return QVariant(QVariantList { ui.SPL_Range->value(), ui.SPL_rangeAutoBtn->isChecked() });
            } },
        { "applied SPL",
            [](auto& s, auto&) {
                // The form has no field for these two, so they take part only in the comparison
                // before and after Apply.
                return QVariant(QVariantList { s.appliedSplMax, s.appliedSplRange });
            },
            nullptr },
        { "attenuation",
            [](auto& s, auto&) {
                return QVariant(QVariantList { double(s.attenuationRange), s.AttenuationRangeAuto });
            },
            [](Ui& ui) {
                return QVariant(
                    QVariantList { ui.attenuationRange->value(), ui.attenuationAutoBtn->isChecked() });
            } },
        { "measurement texts",
            [](auto& s, auto&) {
                return QVariant(QStringList { s.verticalAxisRange, s.verticalAxisResolution,
                    s.horizontalAxisRange, s.ifftWindowSize, s.headroomMaxSPL });
            },
            [](Ui& ui) {
                return QVariant(QStringList { ui.MV_vtRangeValue->currentText(),
                    ui.MV_vtResValue->currentText(), ui.MV_htRangeValue->currentText(),
                    ui.MV_ifftWinSizeValue->currentText(), ui.MV_headroomMaxValue->currentText() });
            } },
        { "window centring", [](auto& s, auto&) { return QVariant(s.enableWindowCentering); },
            [](Ui& ui) { return QVariant(ui.enableWindowCentering->isChecked()); } },
        { "centre range", [](auto& s, auto&) { return QVariant(s.windowCenterRange); }, nullptr },
        { "dither",
            [](auto& s, auto&) {
                return QVariant(QVariantList { s.useDithering, s.ditherPercent });
            },
            [](Ui& ui) {
                // The record has no percent sign, so it is taken off the shown text: "2.5%" is
                // compared with "2.5".
                return QVariant(QVariantList {
                    ui.UseDithering->isChecked(), ui.ditherValue->currentText().remove(QLatin1Char('%')) });
            } },
        { "headroom colours", [](auto& s, auto&) { return QVariant(s.headroomColours); },
            [](Ui& ui) {
                // This order of fields is the order of the stored list and must match it index by
                // index.
                return QVariant(QStringList { ui.lineEditPeakSpecMax->text(), ui.lineEditRMSSpecMax->text(),
                    ui.lineEditPeakSpec->text(), ui.lineEditRMSSpec->text() });
            } },
        { "grid display",
            [](auto&, auto& g) {
                return QVariant(QVariantList { g.showGrid, g.showAxis, g.showGridScale });
            },
            [](Ui& ui) {
                return QVariant(QVariantList {
                    ui.showGrid->isChecked(), ui.showAxis->isChecked(), ui.showGridScale->isChecked() });
            } },
        { "grid resolution", [](auto&, auto& g) { return QVariant(g.resolutionType); },
            [](Ui& ui) {
                return QVariant(
                    checkedIndex({ ui.fineResolution, ui.mediumResolution, ui.coarseResolution }));
            } },
        { "grid opacity", [](auto&, auto& g) { return QVariant(double(g.gridOpacity)); },
            [](Ui& ui) { return QVariant(double(ui.gridOpacityCombo->currentText().toFloat())); } },
    };

    // References to the live records, so the checks after Apply read what Apply has written.
    ZynProjectSettings& s = *settings();
    // Mode 0 is the one in which the dialog applies the debug log box; with mode 1 its state is
    // ignored (see the last two edits in editsReachTheRecord).
    s.applicationMode = 0;
    s.weightUnit = QStringLiteral("Pounds");
    s.temperatureUnit = QStringLiteral("Farenheit");
    s.pressureUnit = QStringLiteral("Kilopascals");
    // Temperature and pressure are stored in the units set just above: 77 °F and 95.5 kPa. Setting
    // a number without its unit would put it outside the field's range or change its meaning.
    s.temperature = 77.0f;
    s.relativeHumidity = 70.0f;
    s.pressure = 95.5f;
    // 95.5 kPa matches no preset, so the altitude has to be 3. With a band stored here, form and
    // record would contradict each other.
    s.altitude = 3;
    s.useAirAttenuation = false;
    s.voltageConsumed = 0;
    s.viewProjection = 0;
    s.geometryRepresentation = 1;
    s.objectRepresentation = 0;
    s.backgroundMode = false;
    s.showAnnotations = true;
    s.showListeningSurface = false;
    s.showLayerColour = false;
    s.showCentreLineColour = false;
    s.COGExtentionSetting = 2;
    s.colorPalette = 3;
    // One of the sizes known to meshSize; another number would match no entry of the box.
    s.sizeOfTriangle = 0.2;
    s.meshType = 1;
    s.opacity = 0.7;
    s.atmosCorrResponse = false;
    s.splMaxValue = 120.0f;
    s.SPLMaxValueAuto = false;
    // On the SPL scale Apply copies the shown maximum and range into the applied pair, so each
    // must equal its counterpart here or the record would change.
    s.appliedSplMax = 120.0;
    s.splRange = 30.0f;
    s.SPLRangeAuto = false;
    s.appliedSplRange = 30.0;
    s.attenuationRange = 18.0f;
    s.AttenuationRangeAuto = false;
    s.verticalAxisRange = QStringLiteral("45 dB");
    // 6 dB is one of the resolutions offered for a range of 45 dB. The range has to be loaded
    // first, since it refills the list.
    s.verticalAxisResolution = QStringLiteral("6 dB");
    s.horizontalAxisRange = QStringLiteral("200 Hz to 4 kHz");
    s.ifftWindowSize = QStringLiteral("280 ms");
    s.headroomMaxSPL = QStringLiteral("120");
    s.enableWindowCentering = false;
    // Half of 45, rounded down, as Apply would derive it from the range above. Another number
    // would be corrected by Apply and reported as a change.
    s.windowCenterRange = 22;
    s.useDithering = false;
    s.ditherPercent = QStringLiteral("2.5");
    s.headroomColours = QStringList { "112233", "445566", "778899", "AABBCC" };
    ZynGridSettings& g = *grid();
    g.showGrid = false;
    g.showAxis = false;
    // Inverted instead of set, so it differs from a new record whatever the default is.
    g.showGridScale = !g.showGridScale;
    g.resolutionType = 2;
    g.gridOpacity = 0.3f;
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);

    auto dialog = openDialog();
    Ui& ui = *dialog->Form();
    for (const Field& field : fields) {
        // An empty std::function tests as false, which skips the settings the form doesn't show.
        if (field.widget)
            QVERIFY2(field.widget(ui) == field.record(s, g),
                qPrintable(QStringLiteral("%1: %2 shown").arg(field.name, field.widget(ui).toString())));
    }
    QVERIFY(ui.enableDebugLogs->isChecked());

    // Copies by value, taken after loading and before Apply, because s and g change along with the
    // project.
    const ZynProjectSettings settingsBefore = s;
    const ZynGridSettings gridBefore = g;
    QStringList order;
    recordSignals(*dialog, order);
    QSignalSpy spl(dialog.get(), &PP::UpdateSPLSettings);
    QSignalSpy projectSettings(dialog.get(), &PP::UpdateProjectSettings);
    QSignalSpy voltage(dialog.get(), &PP::ecVoltageChanged);
    QVERIFY(apply(*dialog));
    for (const Field& field : fields)
        QVERIFY2(field.record(s, g) == field.record(settingsBefore, gridBefore), field.name);
    // Catches a setting that comes back equal but was still treated as changed on the way.
    QCOMPARE(changeSignals(order), QStringList());
    QCOMPARE(spl.takeFirst(), QVariantList({ false, false, false }));
    QCOMPARE(projectSettings.takeFirst(), QVariantList({ false, false, false }));
    // The voltage signal is sent without a change and carries the stored index, here 0 for 110 V.
    QCOMPARE(voltage.takeFirst(), QVariantList { 0 });
    QVERIFY(ZynUISettings::GetInstance()->GetEnableDebugLogs());
    // Besides leaving the record alone, Apply makes the record's units the current ones for the
    // rest of the application.
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, true), QString("Pounds"));
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_TEMPERATURE, true), QString("Farenheit"));
    QCOMPARE(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_PRESSURE, true), QString("Kilopascals"));
}

// Makes one edit at a time and checks three things after Apply: the stored result, the change
// signals in order, and the flags of the two signals sent on each run. A new setting can be
// covered by adding an entry to the table.
void TestPreferencesApply::editsReachTheRecord()
{
    using Ui = Ui_ZynProjectPreferences;
    // Widens a float or an integer to double, so that the QVariant can be compared with a literal
    // such as 25.0.
    const auto num = [](auto value) { return QVariant(double(value)); };
    // The functions call settings() and grid() when they run and don't hold pointers, because the
    // project is replaced before each edit. An empty `setup` means a new project is used as it is.
    struct Edit
    {
        const char* name;
        std::function<void()> setup; // on the record, before the dialog opens
        std::function<void(Ui&)> edit;
        std::function<QVariant()> result;
        QVariant expected;
        QStringList changes; // signals beyond those of every Apply
        QVariantList splFlags; // type, value, resolution
        QVariantList projectFlags; // reset, units, listening surfaces
    };
    // Shared by edits that raise no flag, for both the SPL and the project signal, as both have
    // three arguments.
    const QVariantList none { false, false, false };
    const QList<Edit> edits {
        { "temperature", nullptr, [](Ui& ui) { ui.NE_tempValue->setValue(25); },
            [num] { return num(settings()->temperature); }, 25.0, { "ClearPrediction" }, none, none },
        { "humidity", nullptr, [](Ui& ui) { ui.NE_humidityValue->setValue(70); },
            [num] { return num(settings()->relativeHumidity); }, 70.0, { "ClearPrediction" }, none, none },
        { "pressure off the presets", nullptr, [](Ui& ui) { ui.NE_pressureValue->setValue(950); },
            [num] {
                // 950 millibars belongs to no band, so storing the pressure has to set the
                // altitude to 3 as well.
                return QVariant(QVariantList { num(settings()->pressure), settings()->altitude });
            },
            QVariantList { 950.0, 3 }, { "ClearPrediction" }, none, none },
        { "altitude band", nullptr, [](Ui& ui) { ui.NE_2200mtrs->click(); },
            [] { return QVariant(settings()->altitude); }, 2, { "ClearPrediction" }, none, none },
        { "air attenuation", nullptr, [](Ui& ui) { ui.NE_useAirAttn->click(); },
            [] { return QVariant(settings()->useAirAttenuation); }, false, { "ClearPrediction" }, none,
            none },
        { "atmospheric correction", nullptr, [](Ui& ui) { ui.atmosCorrResp->click(); },
            [] { return QVariant(settings()->atmosCorrResponse); }, false, { "ClearPrediction" }, none,
            none },
        { "voltage", nullptr, [](Ui& ui) { ui.EC_110v->click(); },
            [] { return QVariant(settings()->voltageConsumed); }, 0, {}, none, none },
        { "projection", nullptr, [](Ui& ui) { ui.projection->click(); },
            [] { return QVariant(settings()->viewProjection); }, 0, {}, none, { true, false, false } },
        { "representations", nullptr,
            [](Ui& ui) {
                ui.solid->click();
                ui.wireframe_sobj->click();
            },
            [] {
                return QVariant(
                    QVariantList { settings()->geometryRepresentation, settings()->objectRepresentation });
            },
            QVariantList { 1, 0 }, {}, none, none },
        { "contrast", nullptr, [](Ui& ui) { ui.highContrast->click(); },
            [] { return QVariant(settings()->backgroundMode); }, false,
            { "ContrastModeUpdate", "measurementViewColorSchemeUpdated" }, none, none },
        { "show flags", nullptr,
            [](Ui& ui) {
                // Each click inverts a box, so the expected list (on, off, off, off) also tells
                // the defaults. Only the listening surface flag is raised, and no separate change
                // signal is sent.
                ui.showAnnotations->click();
                ui.showListeningSurface->click();
                ui.showLayerColor->click();
                ui.centerLineColor->click();
            },
            [] {
                const ZynProjectSettings* s = settings();
                return QVariant(QVariantList { s->showAnnotations, s->showListeningSurface,
                    s->showLayerColour, s->showCentreLineColour });
            },
            QVariantList { true, false, false, false }, {}, none, { false, false, true } },
        { "COG extension", nullptr,
            [](Ui& ui) {
                // Up and down exclude each other in the result: 2 is down alone, while both
                // together would be 3.
                ui.cogExtendUp->click();
                ui.cogExtendDown->click();
            },
            [] { return QVariant(settings()->COGExtentionSetting); }, 2, {}, none, none },
        { "palette", nullptr, [](Ui& ui) { ui.SPL_64Colors->click(); },
            [] { return QVariant(settings()->colorPalette); }, 1, {}, { false, false, true }, none },
        { "map opacity", nullptr, [](Ui& ui) { ui.pressureMapOpacityCombo->setCurrentText("0.7"); },
            [] { return QVariant(settings()->opacity); }, 0.7, {}, { false, false, true }, none },
        { "mesh density", nullptr, [](Ui& ui) { ui.meshDensityCombo->setCurrentText("High Res"); },
            [] { return QVariant(settings()->sizeOfTriangle); }, 0.2, { "UpdateMeshDensity" }, none, none },
        { "mesh type", nullptr, [](Ui& ui) { ui.recursiveMesh->click(); },
            [] { return QVariant(settings()->meshType); }, 1, { "UpdateMeshDensity" }, none, none },
        { "SPL max", nullptr,
            [](Ui& ui) {
                // The manual button comes first; the value is then stored as the setting and as
                // the applied maximum.
                ui.SPL_MaxManualBtn->click();
                ui.SPL_MaxValue->setValue(120);
            },
            [num] {
                const ZynProjectSettings* s = settings();
                return QVariant(QVariantList { num(s->splMaxValue), s->appliedSplMax, s->SPLMaxValueAuto });
            },
            QVariantList { 120.0, 120.0, false }, {}, { false, true, false }, none },
        { "SPL range", nullptr,
            [](Ui& ui) {
                ui.SPL_rangeManualBtn->click();
                ui.SPL_Range->setValue(30);
            },
            [num] {
                const ZynProjectSettings* s = settings();
                return QVariant(QVariantList { num(s->splRange), s->appliedSplRange, s->SPLRangeAuto });
            },
            QVariantList { 30.0, 30.0, false }, {}, { false, true, false }, none },
        { "attenuation manual", nullptr,
            [](Ui& ui) {
                // Switching the scale raises the type flag and the new range the value flag.
                // Compare the SPL edits above, where the type stays the same.
                ui.attenuationSelect->click();
                ui.attenuationManualBtn->click();
                ui.attenuationRange->setValue(18);
            },
            [num] {
                const ZynProjectSettings* s = settings();
                return QVariant(
                    QVariantList { s->SplorAtt, num(s->attenuationRange), s->AttenuationRangeAuto });
            },
            QVariantList { 1, 18.0, false }, {}, { true, true, false }, none },
        { "measurement texts", nullptr,
            [](Ui& ui) {
                // The range must be set before the resolution: it refills the resolution list and
                // selects 15 dB, which would overwrite an earlier choice of 6 dB.
                ui.MV_vtRangeValue->setCurrentText("45 dB");
                ui.MV_vtResValue->setCurrentText("6 dB");
                ui.MV_htRangeValue->setCurrentText("200 Hz to 4 kHz");
                ui.MV_ifftWinSizeValue->setCurrentText("280 ms");
                ui.MV_headroomMaxValue->setCurrentText("120");
            },
            [] {
                const ZynProjectSettings* s = settings();
                // The last number isn't edited but derived: half of 45 rounded down is 22, and
                // this change is what sends the window centre signal.
                return QVariant(QVariantList { s->verticalAxisRange, s->verticalAxisResolution,
                    s->horizontalAxisRange, s->ifftWindowSize, s->headroomMaxSPL, s->windowCenterRange });
            },
            QVariantList { "45 dB", "6 dB", "200 Hz to 4 kHz", "280 ms", "120", 22 },
            { "UpdateMeasurementViewWindowCenter" }, none, none },
        { "window centring off", nullptr, [](Ui& ui) { ui.enableWindowCentering->click(); },
            [] { return QVariant(settings()->enableWindowCentering); }, false,
            { "UpdateMeasurementViewWindowCenter" }, none, none },
        { "grid and axis hidden", nullptr,
            [](Ui& ui) {
                // Hiding the grid is reported through UpdateAxis alone. UpdateGrid is sent when
                // the grid is shown again, which the next edit checks from a record that starts
                // with it hidden.
                ui.showGrid->click();
                ui.showAxis->click();
                ui.showGridScale->click();
            },
            [] {
                return QVariant(QVariantList { grid()->showGrid, grid()->showAxis, grid()->showGridScale });
            },
            QVariantList { false, false, !ZynGridSettings().showGridScale }, { "UpdateAxis" }, none, none },
        { "grid shown again", [] { grid()->showGrid = false; }, [](Ui& ui) { ui.showGrid->click(); },
            [] { return QVariant(grid()->showGrid); }, true, { "UpdateGrid" }, none, none },
        { "grid resolution and opacity", nullptr,
            [](Ui& ui) {
                ui.coarseResolution->click();
                ui.gridOpacityCombo->setCurrentText("0.3");
            },
            [num] {
                // The opacity is a float, so the expected value is double(0.3f); a plain 0.3 would
                // not be equal.
                return QVariant(QVariantList { grid()->resolutionType, num(grid()->gridOpacity) });
            },
            QVariantList { 2, double(0.3f) }, {}, none, none },
        { "current units", nullptr,
            [](Ui& ui) {
                // These boxes act on `activated`, so they go through choose(); setCurrentText
                // would change the text without the conversion.
                choose(ui.MU_weightUnitValue, "Pounds");
                choose(ui.MU_tempUnitValue, "Kelvin");
                choose(ui.MU_pressureUnitValue, "Pascals");
            },
            [num] {
                // The temperature is part of the result because it is converted with its unit: 20
                // °C becomes 293 K. The stored number changes, and so the prediction is cleared.
                return QVariant(QVariantList { ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, true),
                    ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_TEMPERATURE, true),
                    ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_PRESSURE, true),
                    num(settings()->temperature) });
            },
            QVariantList { "Pounds", "Kelvin", "Pascals", 293.0 }, { "ClearPrediction" }, none, none },
        { "decimation and chunk size", nullptr,
            [](Ui& ui) {
                // Both values belong to the application and not to the project, so no project
                // signal or flag is expected. cleanup() sets them back before the next edit.
                ui.decimationValue->setValue(6);
                ui.chunkSize->setValue(8);
            },
            [] {
                const ZynUISettings* application = ZynUISettings::GetInstance();
                return QVariant(QVariantList { application->decimation, application->sourcesPerChunk });
            },
            QVariantList { 6.0, 8 }, {}, none, none },
        { "debug logs in development mode", [] { settings()->applicationMode = 0; },
            [](Ui& ui) { ui.enableDebugLogs->setChecked(true); },
            [] { return QVariant(ZynUISettings::GetInstance()->GetEnableDebugLogs()); }, true, {}, none,
            none },
        { "debug logs kept elsewhere", [] { settings()->applicationMode = 1; },
            [](Ui& ui) { ui.enableDebugLogs->setChecked(true); },
            [] { return QVariant(ZynUISettings::GetInstance()->GetEnableDebugLogs()); }, false, {}, none,
            none },
    };

    for (const Edit& edit : edits) {
        // Qt Test calls these two around the whole test function only, so they are repeated here
        // to give each edit a new project and default application values. The dialog of the
        // previous round is already gone, as it is local to the loop body.
        cleanup();
        init();
        // Runs before the dialog opens, because the form reads the record when it is shown.
        if (edit.setup)
            edit.setup();
        auto dialog = openDialog();
        Ui& ui = *dialog->Form();
        // Brings form and record into agreement, so that what the second Apply reports comes from
        // the edit alone.
        QVERIFY2(apply(*dialog), edit.name);
        edit.edit(ui);
        QStringList order;
        // Connected after the edit, so signals sent by the form while it is being edited don't
        // count as results of Apply.
        recordSignals(*dialog, order);
        QSignalSpy spl(dialog.get(), &PP::UpdateSPLSettings);
        QSignalSpy projectSettings(dialog.get(), &PP::UpdateProjectSettings);
        QVERIFY2(apply(*dialog), edit.name);
        const QVariant result = edit.result();
        QVERIFY2(result == edit.expected,
            qPrintable(QStringLiteral("%1: %2").arg(edit.name, QVariant(result).toString())));
        // Compares names, order and number of emissions; an unexpected extra signal fails as well
        // as a missing one.
        QVERIFY2(changeSignals(order) == edit.changes,
            qPrintable(QStringLiteral("%1: %2").arg(edit.name, changeSignals(order).join(", "))));
        // Reads the first emission. The SPL and project signals are sent on each Apply, so the
        // lists can't be empty here.
        QVERIFY2(spl.takeFirst() == edit.splFlags, edit.name);
        QVERIFY2(projectSettings.takeFirst() == edit.projectFlags, edit.name);
    }

    // Revert names the restored voltage and projection in the log.
    auto dialog = openDialog();
    settings()->voltageConsumed = 0;
    settings()->viewProjection = 1;
    // Collects the log text written while the function runs, which keeps lines from earlier edits
    // out of the checks.
    QString log = LogTextOf([&dialog] { revert(*dialog); });
    // The line end is part of the search, so a longer text beginning with 110 doesn't match.
    // Either \n or \r may follow, depending on how the log ends its lines.
    QVERIFY2(log.contains("Electrical consumption set to voltage: 110\n")
            || log.contains("Electrical consumption set to voltage: 110\r"),
        qPrintable(log));
    QVERIFY(log.contains("Current Projection of TARVEK3D: Parallel"));
    // The opposite projection shows that the logged name follows the record and isn't a fixed
    // text.
    settings()->viewProjection = 0;
    log = LogTextOf([&dialog] { revert(*dialog); });
    QVERIFY(log.contains("Current Projection of TARVEK3D: Perspective"));
    QVERIFY(!log.contains("Parallel"));
}

// Creates the application object the widgets need and runs the private slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPreferencesApply)
#include "tst_preferencesapply.moc"
