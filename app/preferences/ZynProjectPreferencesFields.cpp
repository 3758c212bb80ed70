// How the fields of the settings dialog react while the user edits them:
// unit relabelling and conversion, the temperature scale, altitude presets
// of the pressure, automatic and manual choices and the resolution lists.
#include "preferences/ZynProjectPreferences.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynProjectPreferences.h"

#include <QSignalBlocker>

#include <cmath>
#include <cstddef>

namespace {

// SetDefaultLimitFields converts from this unit, so it must stay the unit in which DefaultLimits
// is written.
const QString Meters = QStringLiteral("Meters");
const QString Millibars = QStringLiteral("Millibars");

// Air pressure of the three altitude bands, in millibars.
constexpr double AltitudePresets[3] = { 1013.25, 876.46, 756.29 };

// The automatic axis limits, in metres: xMin, xMax, yMin, yMax, zMin, zMax.
constexpr double DefaultLimits[6] = { -300.0, 300.0, -300.0, 300.0, -50.0, 150.0 };

struct ShortName
{
    const char* unit;
    const char* name;
};
// The unit texts in these tables are compared letter for letter with the text passed in, so
// changing a spelling here alone leaves the label beside the field empty.
constexpr ShortName DistanceNames[] = { { "Meters", "m" }, { "Inches", "in" }, { "Centimeters", "cm" },
    { "Millimeters", "mm" }, { "Feet", "ft" } };
constexpr ShortName TemperatureNames[]
    = { { "Celcius", "\u00B0C" }, { "Kelvin", "K" }, { "Farenheit", "\u00B0F" } };
constexpr ShortName PressureNames[]
    = { { "Millibars", "mb" }, { "Pascals", "Pa" }, { "Kilopascals", "kPa" } };

// The short name shown beside a field; empty for a text that is no unit.
template <std::size_t N> QString shortName(const ShortName (&names)[N], const QString& unit)
{
    // N is deduced from the table, so entries can be added without keeping a count. The match is
    // exact, including case and spaces, which is why the distance unit is trimmed before it gets
    // here.
    for (const ShortName& entry : names) {
        if (unit == QLatin1String(entry.unit))
            return QString::fromUtf8(entry.name);
    }
    return QString();
}

// Resolution choices for a vertical range of the measurement view; the
// first number the range text contains decides.
QStringList resolutionsFor(const QString& range)
{
    struct Row
    {
        const char* number;
        QStringList items;
    };
    const QStringList coarse { "30 dB", "20 dB", "15 dB", "12 dB", "10 dB" };
    const QStringList medium { "15 dB", "12 dB", "10 dB", "6 dB" };
    const QStringList fine { "10 dB", "6 dB", "3 dB" };
    const QStringList finest { "3 dB", "1 dB" };
    // The order of the rows decides, not the position in the text. "60 dB" also contains "6", so
    // the row for "60" has to come before the one for "6"; otherwise that range would offer the
    // finest list instead of the coarse one.
    const Row rows[] = { { "90", coarse }, { "60", coarse }, { "45", medium }, { "30", medium },
        { "20", fine }, { "15", fine }, { "10", finest }, { "6", finest } };
    for (const Row& row : rows) {
        if (range.contains(QLatin1String(row.number), Qt::CaseInsensitive))
            return row.items;
    }
    // An empty list tells the caller that no row matched.
    return {};
}

double pressureFactorTo(const QString& unit)
{
    // Multiplying a preset in millibars by this factor gives it in the wanted unit: at 0.1 for
    // kilopascals, 1013.25 becomes 101.325.
    return ZynUnitManager::GetUnitFactor(Millibars, unit, ZYN_UNIT_PRESSURE);
}

} // namespace

QList<ZynDoubleSpinBox*> ZynProjectPreferences::LimitFields() const
{
    // The order must match DefaultLimits, because SetDefaultLimitFields pairs the two by index.
    return { ui->XminValue, ui->XmaxValue, ui->YminValue, ui->YmaxValue, ui->ZminValue, ui->ZmaxValue };
}

QList<QLabel*> ZynProjectPreferences::TemperatureScaleLabels() const
{
    // The order is that of the temperature points, first point first. It does not follow the
    // numbers in the label names, so sorting the list would put temperatures on the wrong labels.
    return { ui->label_30, ui->label_32, ui->label_31, ui->label_29, ui->label_28, ui->label_27, ui->label_26,
        ui->label_25, ui->label_24, ui->label_23, ui->label_22, ui->label_21 };
}

QList<QAbstractButton*> ZynProjectPreferences::PaletteButtons() const
{
    return { ui->SPL_256Colors, ui->SPL_64Colors, ui->SPL_1dBonColors, ui->SPL_2dBonColors,
        ui->SPL_3dBonColors };
}

void ZynProjectPreferences::SetDefaultLimitFields(const QString& distanceUnit)
{
    const double factor = ZynUnitManager::GetUnitFactor(Meters, distanceUnit.trimmed(), ZYN_UNIT_DISTANCE);
    const QList<ZynDoubleSpinBox*> fields = LimitFields();
    // Starts from the constants and not from the numbers on display, so repeated unit changes add
    // up no rounding. In centimetres, with a factor of 100, the first limit becomes -30000.
    for (int i = 0; i < fields.size(); ++i)
        fields.at(i)->setValue(DefaultLimits[i] * factor);
}

// Converts what the form shows from the remembered shown units to the units passed in, then
// remembers the new ones. Passing an unchanged unit gives a factor of 1, so one call can serve a
// change of any single unit. Without an active project the short names are still replaced, but no
// value is converted and no shown unit is updated.
void ZynProjectPreferences::UpdateUnitLabels(
    const QString& distanceUnit, const QString& temperatureUnit, const QString& pressureUnit)
{
    const QString distance = distanceUnit.trimmed();
    const QString distanceName = shortName(DistanceNames, distance);
    for (QLabel* label :
        { ui->XMinUnits, ui->XMaxUnits, ui->YMinUnits, ui->YMaxUnits, ui->ZMinUnits, ui->ZMaxUnits })
        label->setText(distanceName);
    ui->celciusLbl->setText(shortName(TemperatureNames, temperatureUnit));
    ui->millibarsLbl->setText(shortName(PressureNames, pressureUnit));

    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    // Until a distance unit has been remembered, the fields are taken to be in the unit of the
    // project settings.
    if (shownDistanceUnit.isEmpty())
        shownDistanceUnit = project->GetSettings()->distanceUnit;
    // Has to be computed before shownDistanceUnit is overwritten below, as the old unit is the
    // source of the conversion.
    const double distanceFactor
        = ZynUnitManager::GetUnitFactor(shownDistanceUnit, distance, ZYN_UNIT_DISTANCE);
    // Automatic limits are set afresh from the defaults; manual ones are the user's own numbers
    // and are scaled where they stand.
    if (gridAuto) {
        SetDefaultLimitFields(distance);
    } else {
        for (ZynDoubleSpinBox* field : LimitFields())
            field->setValue(field->value() * distanceFactor);
    }
    shownDistanceUnit = distance;
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_GENERAL, QStringLiteral("Distance Unit of TARVEK3D: ") + shownDistanceUnit);

    // The thresholds stay in the form: Apply writes them with the distance
    // unit, so the record never holds them in another unit than its own.
    shownAlt800Value *= distanceFactor;
    shownAlt2200Value *= distanceFactor;
    // Only the button text is rounded, the members keep the full value. A threshold of 800 metres
    // becomes about 2624.67 feet and reads "2625ft", yet converting back gives 800 again.
    const QString lower = QString::number(std::round(shownAlt800Value), 'f', 0) + distanceName;
    const QString upper = QString::number(std::round(shownAlt2200Value), 'f', 0) + distanceName;
    ui->NE_800mtrs->setText(QStringLiteral("Below %1 ").arg(lower));
    ui->NE_800n2200mtrs->setText(QStringLiteral("%1-%2").arg(lower, upper));
    ui->NE_2200mtrs->setText(QStringLiteral("Above %1").arg(upper));

    // The field's own value is converted (not the slider's whole number), so
    // a round trip through another unit brings back the same temperature.
    const double shownTemperature = ui->NE_tempValue->value();
    // This call changes the range of the temperature field, which can clamp its value, so the
    // value was read beforehand. A field at 20 whose new range starts at 32 would otherwise be
    // converted from 32. Running it before setValue also means that the new range is in force when
    // 68 is written for those 20 degrees.
    ConvertTemperaturePoints(shownTemperatureUnit, temperatureUnit);
    const double converted
        = ZynUnitManager::ConvertTemperature(shownTemperatureUnit, temperatureUnit, shownTemperature);
    ui->NE_tempValue->setValue(std::round(converted));
    shownTemperatureUnit = temperatureUnit;

    const double pressureFactor
        = ZynUnitManager::GetUnitFactor(shownPressureUnit, pressureUnit, ZYN_UNIT_PRESSURE);
    for (double& point : pressurePoints)
        point *= pressureFactor;
    if (!pressurePoints.isEmpty()) {
        // Changing the limits can clamp the old number and report it as a new value.
        // on_NE_pressureValue_valueChanged would then overwrite shownPressure before it is
        // converted below.
        const QSignalBlocker blocker(ui->NE_pressureValue);
        ui->NE_pressureValue->setMinimum(pressurePoints.first());
        ui->NE_pressureValue->setMaximum(pressurePoints.last());
    }
    // Set after the blocker has ended, so a changed value reaches
    // on_NE_pressureValue_valueChanged, which stores shownPressure in the new unit and selects the
    // matching altitude button.
    ui->NE_pressureValue->setValue(shownPressure * pressureFactor);
    shownPressureUnit = pressureUnit;
}

// The points are converted in place, so fromUnit must be the unit they are held in at that moment;
// a second call with the same arguments would convert them twice.
void ZynProjectPreferences::ConvertTemperaturePoints(const QString& fromUnit, const QString& toUnit)
{
    for (double& point : temperaturePoints)
        point = ZynUnitManager::ConvertTemperature(fromUnit, toUnit, point);
    const QList<QLabel*> scale = TemperatureScaleLabels();
    // Stops at the shorter of the two lists, so surplus labels keep their text.
    for (int i = 0; i < scale.size() && i < temperaturePoints.size(); ++i)
        scale.at(i)->setText(QString::number(temperaturePoints.at(i), 'g', 6));
    if (temperaturePoints.isEmpty())
        return;
    // The points must be in ascending order, since the first and last are taken as the limits. The
    // cast drops the fraction: 273.15 becomes 273.
    const int lowest = static_cast<int>(temperaturePoints.first());
    const int highest = static_cast<int>(temperaturePoints.last());
    ui->NE_tempValue->setRange(lowest, highest);
    ui->temperatureSlider->setRange(lowest, highest);
}

void ZynProjectPreferences::SetAxisLimitFieldsEnabled(bool enabled)
{
    // The casts give the list one element type; widgets of different classes could not be looped
    // over in a single braced list.
    for (QWidget* widget : { static_cast<QWidget*>(ui->XminLabel), static_cast<QWidget*>(ui->XmaxLabel),
             static_cast<QWidget*>(ui->YminLabel), static_cast<QWidget*>(ui->YmaxLabel),
             static_cast<QWidget*>(ui->ZminLabel), static_cast<QWidget*>(ui->ZmaxLabel),
             static_cast<QWidget*>(ui->XMinUnits), static_cast<QWidget*>(ui->XMaxUnits),
             static_cast<QWidget*>(ui->YMinUnits), static_cast<QWidget*>(ui->YMaxUnits),
             static_cast<QWidget*>(ui->ZMinUnits), static_cast<QWidget*>(ui->ZMaxUnits) })
        widget->setEnabled(enabled);
    for (ZynDoubleSpinBox* field : LimitFields())
        field->setEnabled(enabled);
}

// Checks the button of band 0, 1 or 2; another number, such as -1, leaves all three unchecked.
// Setting the state from code emits no clicked signal, so the preset slots do not run again.
void ZynProjectPreferences::SelectAltitudeButton(int band)
{
    const QList<QRadioButton*> buttons { ui->NE_800mtrs, ui->NE_800n2200mtrs, ui->NE_2200mtrs };
    // The three are exclusive while one is checked; clearing all needs the
    // exclusivity off for a moment.
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(false);
    for (int i = 0; i < buttons.size(); ++i)
        buttons.at(i)->setChecked(i == band);
    for (QRadioButton* button : buttons)
        button->setAutoExclusive(true);
}

// The band indexes the presets unchecked and must be 0 to 2. As the field's signals are blocked,
// its handler does not run, so shownPressure and the button are set here.
void ZynProjectPreferences::ApplyAltitudePreset(int band)
{
    const double preset = AltitudePresets[band] * pressureFactorTo(ui->MU_pressureUnitValue->currentText());
    {
        const QSignalBlocker blocker(ui->NE_pressureValue);
        ui->NE_pressureValue->setValue(preset);
        shownPressure = preset;
    }
    SelectAltitudeButton(band);
}

void ZynProjectPreferences::on_NE_800mtrs_clicked()
{
    ApplyAltitudePreset(0);
}

void ZynProjectPreferences::on_NE_800n2200mtrs_clicked()
{
    ApplyAltitudePreset(1);
}

void ZynProjectPreferences::on_NE_2200mtrs_clicked()
{
    ApplyAltitudePreset(2);
}

void ZynProjectPreferences::on_NE_pressureValue_valueChanged(double arg1)
{
    // The signal carries whole numbers, with the fraction cut off: 1013.25 is sent as 1013.
    emit pressureSpinBoxSignal(static_cast<int>(arg1));
    const double factor = pressureFactorTo(ui->MU_pressureUnitValue->currentText());
    for (int band = 0; band < 3; ++band) {
        const double preset = AltitudePresets[band] * factor;
        // The preset is rounded to two decimals to compare it with what the field can show. In
        // kilopascals the middle preset is 87.646 and the field reads 87.65.
        const double rounded = QString::number(preset, 'f', 2).toDouble();
        if (std::abs(arg1 - rounded) < 0.001) {
            // Keeps the exact preset instead of the rounded reading, so 87.646 kilopascals turns
            // back into 876.46 millibars and not 876.5.
            shownPressure = preset;
            SelectAltitudeButton(band);
            return;
        }
    }
    // No preset matches, so the value counts as the user's own and no altitude button stays
    // checked.
    shownPressure = arg1;
    SelectAltitudeButton(-1);
}

// The activated signal comes from a choice by the user, not from setting the box in code, so
// filling the form does not trigger a conversion.
void ZynProjectPreferences::on_MU_distanceUnitValue_activated(const QString& unitName)
{
    UpdateUnitLabels(unitName, ui->MU_tempUnitValue->currentText(), ui->MU_pressureUnitValue->currentText());
}

void ZynProjectPreferences::on_MU_tempUnitValue_activated(const QString& unitName)
{
    UpdateUnitLabels(
        ui->MU_distanceUnitValue->currentText(), unitName, ui->MU_pressureUnitValue->currentText());
}

void ZynProjectPreferences::on_MU_pressureUnitValue_activated(const QString& unitName)
{
    UpdateUnitLabels(ui->MU_distanceUnitValue->currentText(), ui->MU_tempUnitValue->currentText(), unitName);
}

void ZynProjectPreferences::on_MU_weightUnitValue_activated(const QString& unitName)
{
    Q_UNUSED(unitName)
    UpdateUnitLabels(ui->MU_distanceUnitValue->currentText(), ui->MU_tempUnitValue->currentText(),
        ui->MU_pressureUnitValue->currentText());
}

void ZynProjectPreferences::on_GridAuto_clicked()
{
    gridAuto = true;
    // A click on a checkable button that is already checked would uncheck it; setting both states
    // here keeps the pair in step with gridAuto.
    ui->GridAuto->setChecked(true);
    ui->GridManual->setChecked(false);
    if (ZynProjectManager::GetInstance()->GetActiveProject())
        SetDefaultLimitFields(ui->MU_distanceUnitValue->currentText());
    SetAxisLimitFieldsEnabled(false);
}

// The limits on display are left alone, so manual editing starts from them.
void ZynProjectPreferences::on_GridManual_clicked()
{
    gridAuto = false;
    gridAutoApplied = false;
    ui->GridAuto->setChecked(false);
    ui->GridManual->setChecked(true);
    SetAxisLimitFieldsEnabled(true);
}

// The flag is passed by reference, so the caller's member is changed together with its two
// buttons, and exactly one of them ends up checked.
void ZynProjectPreferences::SetScaleChoice(
    bool& automatic, bool choice, QPushButton* autoButton, QPushButton* manualButton)
{
    automatic = choice;
    autoButton->setChecked(choice);
    manualButton->setChecked(!choice);
}

void ZynProjectPreferences::SetScaleDefault(bool& automatic, QPushButton* autoButton,
    QPushButton* manualButton, ZynDoubleSpinBox* field, double value)
{
    SetScaleChoice(automatic, true, autoButton, manualButton);
    // The default is shown without counting as a typed (manual) value.
    const QSignalBlocker blocker(field);
    field->setValue(value);
}

void ZynProjectPreferences::on_SPL_MaxAutoBtn_clicked()
{
    SetScaleDefault(splMaxAuto, ui->SPL_MaxAutoBtn, ui->SPL_MaxManualBtn, ui->SPL_MaxValue, 110);
}

void ZynProjectPreferences::on_SPL_MaxManualBtn_clicked()
{
    // The number in the field stays and becomes the starting point for manual input.
    SetScaleChoice(splMaxAuto, false, ui->SPL_MaxAutoBtn, ui->SPL_MaxManualBtn);
}

void ZynProjectPreferences::on_SPL_rangeAutoBtn_clicked()
{
    SetScaleDefault(splRangeAuto, ui->SPL_rangeAutoBtn, ui->SPL_rangeManualBtn, ui->SPL_Range, 42);
}

void ZynProjectPreferences::on_SPL_rangeManualBtn_clicked()
{
    SetScaleChoice(splRangeAuto, false, ui->SPL_rangeAutoBtn, ui->SPL_rangeManualBtn);
}

void ZynProjectPreferences::on_attenuationAutoBtn_clicked()
{
    SetScaleDefault(
        attenuationRangeAuto, ui->attenuationAutoBtn, ui->attenuationManualBtn, ui->attenuationRange, 42);
}

void ZynProjectPreferences::on_attenuationManualBtn_clicked()
{
    SetScaleChoice(attenuationRangeAuto, false, ui->attenuationAutoBtn, ui->attenuationManualBtn);
    ui->attenuationRange->setEnabled(true);
}

// Exactly one of the two groups is enabled: true for the SPL controls, false for the attenuation
// controls.
void ZynProjectPreferences::EnableScaleControls(bool spl)
{
    for (QWidget* widget :
        { static_cast<QWidget*>(ui->SPL_MaxAutoBtn), static_cast<QWidget*>(ui->SPL_MaxManualBtn),
            static_cast<QWidget*>(ui->SPL_rangeAutoBtn), static_cast<QWidget*>(ui->SPL_rangeManualBtn),
            static_cast<QWidget*>(ui->SPL_MaxValue), static_cast<QWidget*>(ui->SPL_Range) })
        widget->setEnabled(spl);
    for (QWidget* widget : { static_cast<QWidget*>(ui->attenuationAutoBtn),
             static_cast<QWidget*>(ui->attenuationManualBtn), static_cast<QWidget*>(ui->attenuationRange) })
        widget->setEnabled(!spl);
}

void ZynProjectPreferences::on_splSelect_clicked(bool checked)
{
    // A click that unchecks the choice leaves the enabled controls as they are.
    if (!checked || !ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    // Unchecking from code emits no clicked signal, so the two selection slots do not call each
    // other.
    ui->attenuationSelect->setChecked(false);
    EnableScaleControls(true);
}

void ZynProjectPreferences::on_attenuationSelect_clicked(bool checked)
{
    if (!checked || !ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    ui->splSelect->setChecked(false);
    EnableScaleControls(false);
}

void ZynProjectPreferences::on_MV_vtRangeValue_currentIndexChanged(const QString& arg1)
{
    const QStringList items = resolutionsFor(arg1);
    // A text without a known range keeps the present resolution list.
    if (items.isEmpty())
        return;
    // Without clearing, the new choices would be appended to the old ones. The earlier selection
    // is lost and the first new entry becomes current: choosing a range with "90" selects "30 dB".
    ui->MV_vtResValue->clear();
    ui->MV_vtResValue->addItems(items);
}
