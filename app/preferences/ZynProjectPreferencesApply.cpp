// Moving settings between the form and the active project: Apply checks the
// axis limits, writes the records and the application settings and signals
// the main window; Revert loads the form from the records.
#include "preferences/ZynProjectPreferences.h"
#include "preferences/ZynStoredSettings.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "ui_ZynProjectPreferences.h"
#include "view3d/ZynCanvasManager.h"

#include <QRegularExpression>

namespace {

// The records keep lengths in metres; factors are asked for by this unit name.
const QString Meters = QStringLiteral("Meters");

// Apply finds an entry by its text and Revert by its size, both by exact comparison. A changed
// text must match the combo box, and a changed size no longer matches projects that stored the old
// one.
struct MeshDensity
{
    const char* text;
    double size;
};
constexpr MeshDensity MeshDensities[] = { { "Very Low Res", 1.6 }, { "Low Res", 0.8 }, { "Mid Res", 0.4 },
    { "High Res", 0.2 }, { "Very High Res", 0.1 } };

// The unit manager's spelling of a weight unit named in the form ("Metric
// Tons" is "Metric tons" there); an unknown text is kept as it is.
QString weightUnitText(const QString& formText)
{
    // Relies on the weight units being consecutive from ZYN_METRIC_TONS to ZYN_OUNCES. Spaces
    // round the form's text are ignored in the comparison only.
    for (int unit = ZYN_METRIC_TONS; unit <= ZYN_OUNCES; ++unit) {
        const QString text = ZynUnitManager::ConvertUnitsToString(unit, ZYN_UNIT_WEIGHT, true);
        if (text.compare(formText.trimmed(), Qt::CaseInsensitive) == 0)
            return text;
    }
    return formText;
}

// Index of the first checked button; -1 when none is.
int firstChecked(const QList<QAbstractButton*>& buttons)
{
    // The position in the list is the number the records store, so the order of the buttons in
    // each caller's list must not change.
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons.at(i)->isChecked())
            return i;
    }
    return -1;
}

void checkButton(const QList<QAbstractButton*>& buttons, int index)
{
    // The reverse of firstChecked. An index outside the list leaves the buttons as they are.
    if (index >= 0 && index < buttons.size())
        buttons.at(index)->setChecked(true);
}

void writeLog(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, text);
}

} // namespace

// Works in three stages: the project's records, the signals to the main window, then the
// application settings. The return value tells ApplyAndClose whether it may close the dialog.
bool ZynProjectPreferences::applyButtonClicked()
{
    // Lives until the function returns on any path, and so spans the slots run by the signals
    // below.
    const ZynRenderBatch batch;
    // The hook replaces everything below: nothing is read from the form, stored or signalled.
    if (m_applyHook)
        return m_applyHook();
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ApplyFlags flags;
    double zLimits[2] = { 0.0, 0.0 }; // zMax, zMin in metres
    // Whatever Apply stores of the project, also before a refusal, marks it modified.
    const ZynStoredSettingsEdit edit(project);
    if (project) {
        // A refusal skips all signals below and leaves gridAutoApplied as it was.
        if (!ApplyToProject(*project, flags, zLimits))
            return false;
    } else {
        // Without a project the flags stay false and only the vertical limits are passed on. With
        // the form in feet, a Zmax of 10 becomes 3.048.
        const double factor = ZynUnitManager::GetUnitFactor(
            ui->MU_distanceUnitValue->currentText().trimmed(), Meters, ZYN_UNIT_DISTANCE);
        zLimits[0] = ui->ZmaxValue->value() * factor;
        zLimits[1] = ui->ZminValue->value() * factor;
    }

    // Sent on every successful Apply, even with all flags false; the flags tell the receiver what
    // has changed.
    emit UpdateSPLSettings(flags.typeChange, flags.valueChange, flags.resChange);
    emit UpdateProjectSettings(flags.reset, flags.unitsUpdate, flags.showLSUpdate);
    emit MeasurementViewerUpdate();
    emit ProcessorSettingsUpdate();
    emit ProcessorHandlesUpdate();
    // The receiver takes offset bounds in metres, whatever the form shows.
    emit ZaxisLimitValueChanged(zLimits[0], zLimits[1]);
    // Zooms when automatic limits are chosen after a manual grid was loaded, as Revert clears
    // gridAutoApplied for such a grid. Setting it below keeps a second Apply from zooming again.
    if (!gridAutoApplied && gridAuto)
        emit applyZoom();
    gridAutoApplied = true;

    ZynUISettings* application = ZynUISettings::GetInstance();
    // These two belong to the application and are stored even when no project is open.
    application->decimation = ui->decimationValue->value();
    application->sourcesPerChunk = static_cast<int>(ui->chunkSize->value());

    if (project) {
        ZynProjectSettings* settings = project->GetSettings();
        // In other run modes the debug log setting is left untouched.
        if (settings->applicationMode == 0)
            application->SetEnableDebugLogs(ui->enableDebugLogs->isChecked());
        // Acts only on the change from shown to hidden. The test needs the old value, so the
        // record is overwritten after it.
        if (!ui->showSPLValues->isChecked() && settings->showSplValues) {
            project->UpdatePressureMapActors();
            if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
                canvas->RenderViews();
        }
        settings->showSplValues = ui->showSPLValues->isChecked();
    }
    return true;
}

// Both refusals come before the first write to the settings record `s`, so that record is never
// half applied. The application's units are set earlier, and the grid mode is set between the two
// checks, so these hold the new values even after a later refusal.
bool ZynProjectPreferences::ApplyToProject(ZynProject& project, ApplyFlags& flags, double zLimits[2])
{
    ZynProjectSettings* s = project.GetSettings();
    ZynGridSettings* grid = project.GetGridSettings();
    const QString distanceUnit = ui->MU_distanceUnitValue->currentText().trimmed();
    const double toMetres = ZynUnitManager::GetUnitFactor(distanceUnit, Meters, ZYN_UNIT_DISTANCE);

    ZynUISettings* application = ZynUISettings::GetInstance();
    application->SetDistanceUnit(distanceUnit);
    application->SetWeightUnit(weightUnitText(ui->MU_weightUnitValue->currentText()).trimmed());
    application->SetTemperatureUnit(ui->MU_tempUnitValue->currentText().trimmed());
    application->SetPressureUnit(ui->MU_pressureUnitValue->currentText().trimmed());

    // Limits in metres, to two significant digits.
    const QList<ZynDoubleSpinBox*> fields = LimitFields();
    // The order is xMin, xMax, yMin, yMax, zMin, zMax. For example, 100 feet are 30.48 m and
    // become 30. The rounding also absorbs what the display cuts off: 30 m shown as 98.43 feet
    // come back as 30.0015 and become 30 again, so an untouched field does not count as a change.
    double box[6];
    for (int i = 0; i < 6; ++i)
        box[i] = QString::number(fields.at(i)->value() * toMetres, 'g', 2).toDouble();
    ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    // Checked before the shared limits are touched, so this refusal has nothing to undo.
    const int code = limits->ValidateLimits(box);
    if (code != ZYN_LIMITS_VALID) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR, ZynLimitsMessage(code), QString(), -1);
        return false;
    }
    grid->AutoGrid = gridAuto ? 0 : 1;

    bool limitsChanged = false;
    if (!limits->IsEqual(box)) {
        double kept[6];
        // The project tests its objects against the limits in force and takes no box of its own.
        // The new limits must therefore be set before the test, and the old ones saved before that
        // so they can be put back.
        limits->GetLimits(kept);
        limits->SetLimits(box);
        if (project.AreObjectsOutsideAxisLimits()) {
            ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
                QStringLiteral(
                    "Updated axis limits cannot be applied because one or more objects on a visible "
                    "or hidden layer fall outside the axis limits. Previous axis limits will be "
                    "restored."),
                QString(), -1);
            limits->SetLimits(kept);
            // The fields show the form's unit while `kept` is in metres, hence the factor in the
            // opposite direction.
            const double fromMetres = ZynUnitManager::GetUnitFactor(Meters, distanceUnit, ZYN_UNIT_DISTANCE);
            for (int i = 0; i < 6; ++i)
                fields.at(i)->setValue(kept[i] * fromMetres);
            return false;
        }
        // The grid record keeps origin and extent instead of two bounds: limits of -20 and 30 are
        // stored as origin -20 and extent 50.
        grid->xOrigin = box[0];
        grid->yOrigin = box[2];
        grid->zOrigin = box[4];
        grid->xExtent = box[1] - box[0];
        grid->yExtent = box[3] - box[2];
        grid->zExtent = box[5] - box[4];
        limitsChanged = true;
    }
    // Filled even when the limits are unchanged, because the caller sends them on every successful
    // Apply.
    zLimits[0] = box[5];
    zLimits[1] = box[4];

    // Of the four units only the distance unit raises the flag; the other three are stored without
    // a comparison.
    if (s->distanceUnit != distanceUnit) {
        s->distanceUnit = distanceUnit;
        flags.unitsUpdate = true;
    }
    s->weightUnit = weightUnitText(ui->MU_weightUnitValue->currentText());
    s->temperatureUnit = ui->MU_tempUnitValue->currentText();
    s->pressureUnit = ui->MU_pressureUnitValue->currentText();

    bool environmentChanged = false;
    // Writes only on a difference and remembers that there was one. Any field the prediction
    // depends on should go through here or set environmentChanged itself, as the two below do.
    const auto store = [&environmentChanged](auto& field, auto value) {
        if (field != value) {
            field = value;
            environmentChanged = true;
        }
    };
    // Temperature and humidity widen to double; pressure compares as float.
    if (double(s->temperature) != ui->NE_tempValue->value()) {
        s->temperature = float(ui->NE_tempValue->value());
        environmentChanged = true;
    }
    if (double(s->relativeHumidity) != ui->NE_humidityValue->value()) {
        s->relativeHumidity = float(ui->NE_humidityValue->value());
        environmentChanged = true;
    }
    // The cast comes before the comparison because a pressure such as 1013.3 has no exact float;
    // compared as a double it would look changed at every Apply.
    store(s->pressure, float(ui->NE_pressureValue->value()));
    store(s->useAirAttenuation, ui->NE_useAirAttn->isChecked());
    const int band = firstChecked({ ui->NE_800mtrs, ui->NE_800n2200mtrs, ui->NE_2200mtrs });
    // The record uses 3 for no band, where firstChecked returns -1; Revert translates it back.
    store(s->altitude, band == -1 ? 3 : band);
    // These are expressed in the distance unit stored above, so the two must be written together.
    s->alt800Value = shownAlt800Value;
    s->alt2200Value = shownAlt2200Value;

    const QList<QLabel*> scale = TemperatureScaleLabels();
    // The size checks keep both lists within bounds should the number of labels and points ever
    // differ. A label that is not a number yields 0.
    for (int i = 0; i < scale.size() && i < temperaturePoints.size(); ++i)
        temperaturePoints[i] = scale.at(i)->text().toDouble();

    store(s->useDithering, ui->UseDithering->isChecked());
    // The record holds the bare number, "8.0" for the entry "8.0%"; Revert puts the sign back.
    store(s->ditherPercent, ui->ditherValue->currentText().remove(QLatin1Char('%')));

    bool coloursChanged = false;
    const QList<QLineEdit*> colours { ui->lineEditPeakSpecMax, ui->lineEditRMSSpecMax, ui->lineEditPeakSpec,
        ui->lineEditRMSSpec };
    // The order of the fields is the order of the stored colours, and Revert uses the same one.
    // Entries beyond the stored list are ignored.
    for (int i = 0; i < colours.size() && i < s->headroomColours.size(); ++i) {
        const QString colour = colours.at(i)->text().trimmed();
        // A blank field keeps the stored colour.
        if (!colour.isEmpty() && colour != s->headroomColours.at(i)) {
            s->headroomColours[i] = colour;
            coloursChanged = true;
        }
    }

    grid->gridOpacity = ui->gridOpacityCombo->currentText().toFloat();
    const int resolution = firstChecked({ ui->fineResolution, ui->mediumResolution, ui->coarseResolution });
    // With no button checked the stored resolution stays.
    if (resolution != -1)
        grid->resolutionType = resolution;
    if (ui->solid->isChecked())
        s->geometryRepresentation = 1;
    else if (ui->wireframe->isChecked())
        s->geometryRepresentation = 0;
    if (ui->solid_sobj->isChecked())
        s->objectRepresentation = 1;
    else if (ui->wireframe_sobj->isChecked())
        s->objectRepresentation = 0;
    // With neither button checked the stored projection is used again, so the comparison below
    // finds no change and asks for no reset.
    const int projection = ui->projection->isChecked() ? 0
        : ui->parallel->isChecked()                    ? 1
                                                       : s->viewProjection;
    if (projection != s->viewProjection) {
        s->viewProjection = projection;
        flags.reset = true;
    }

    s->showAnnotations = ui->showAnnotations->isChecked();
    if (s->showListeningSurface != ui->showListeningSurface->isChecked()) {
        s->showListeningSurface = ui->showListeningSurface->isChecked();
        flags.showLSUpdate = true;
    }
    s->showLayerColour = ui->showLayerColor->isChecked();
    s->showCentreLineColour = ui->centerLineColor->isChecked();
    bool schemeChanged = false;
    // backgroundMode is true for the normal scheme and false for high contrast. Each branch also
    // tests the stored mode, so applying the same scheme twice signals nothing.
    if (ui->normal->isChecked() && !s->backgroundMode) {
        s->backgroundMode = true;
        schemeChanged = true;
    } else if (ui->highContrast->isChecked() && s->backgroundMode) {
        s->backgroundMode = false;
        schemeChanged = true;
    }
    // By now the record holds the new mode, so the slots and the label update see the chosen
    // scheme.
    if (schemeChanged) {
        emit ContrastModeUpdate();
        emit measurementViewColorSchemeUpdated();
        project.ApplyBackgroundModeToLabels();
    }

    if (!grid->showGrid && ui->showGrid->isChecked())
        emit UpdateGrid();
    if (grid->showAxis != ui->showAxis->isChecked()) {
        grid->showAxis = ui->showAxis->isChecked();
        emit UpdateAxis(grid->showAxis);
    }
    grid->showGrid = ui->showGrid->isChecked();
    grid->showGridScale = ui->showGridScale->isChecked();

    // SplorAtt is 0 for the SPL scale and 1 for attenuation. The flag and the log line come only
    // with a real switch.
    if (ui->splSelect->isChecked() && s->SplorAtt != 0) {
        s->SplorAtt = 0;
        flags.typeChange = true;
        writeLog(QStringLiteral("Pressure Map will be rendered in the scale of : SPL"));
    } else if (ui->attenuationSelect->isChecked() && s->SplorAtt != 1) {
        s->SplorAtt = 1;
        flags.typeChange = true;
        writeLog(QStringLiteral("Pressure Map will be rendered in the scale of : Attenuation"));
    }
    // The counterpart of `store` for the scale values: a difference raises valueChange and does
    // not clear the prediction.
    const auto storeValue = [&flags](auto& field, auto value) {
        if (field != value) {
            field = value;
            flags.valueChange = true;
        }
    };
    storeValue(s->splMaxValue, ui->SPL_MaxValue->text().toFloat());
    storeValue(s->splRange, ui->SPL_Range->text().toFloat());
    s->AttenuationRangeAuto = attenuationRangeAuto;
    s->SPLMaxValueAuto = splMaxAuto;
    s->SPLRangeAuto = splRangeAuto;
    // Only the chosen scale's applied values are updated. The automatic choice stands for a range
    // of 42 and a maximum of 110, while splRange and splMaxValue above keep what the fields show.
    // With an automatic range and a manual maximum of 100, the applied pair is 42 and 100.
    if (s->SplorAtt == 0) {
        storeValue(s->appliedSplRange, splRangeAuto ? 42.0 : ui->SPL_Range->value());
        storeValue(s->appliedSplMax, splMaxAuto ? 110.0 : ui->SPL_MaxValue->value());
    } else if (s->SplorAtt == 1) {
        if (attenuationRangeAuto) {
            storeValue(s->attenuationRange, 42.0f);
        } else if (double(s->attenuationRange) != ui->attenuationRange->value()) {
            s->attenuationRange = float(ui->attenuationRange->value());
            flags.valueChange = true;
        }
    }
    const int palette = firstChecked(PaletteButtons());
    // The number stored is the position in PaletteButtons, and Revert checks the button at that
    // position.
    if (palette != -1 && palette != s->colorPalette) {
        s->colorPalette = palette;
        flags.resChange = true;
    }

    s->verticalAxisRange = ui->MV_vtRangeValue->currentText();
    s->verticalAxisResolution = ui->MV_vtResValue->currentText();
    s->horizontalAxisRange = ui->MV_htRangeValue->currentText();
    s->ifftWindowSize = ui->MV_ifftWinSizeValue->currentText();
    s->headroomMaxSPL = ui->MV_headroomMaxValue->currentText();
    if (s->enableWindowCentering != ui->enableWindowCentering->isChecked()) {
        s->enableWindowCentering = ui->enableWindowCentering->isChecked();
        emit UpdateMeasurementViewWindowCenter();
    }
    // Expects a number and a unit separated by space. A text whose first part is 60 gives 30, an
    // odd number is halved downwards, and a text without exactly two parts gives 0.
    const QStringList parts = ui->MV_vtRangeValue->currentText().split(
        QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const int centreRange = parts.size() == 2 ? parts.first().toInt() / 2 : 0;
    if (centreRange != s->windowCenterRange) {
        s->windowCenterRange = centreRange;
        // With centring off the new range is stored silently.
        if (ui->enableWindowCentering->isChecked())
            emit UpdateMeasurementViewWindowCenter();
    }

    // A bit field: 1 for up, 2 for down, 3 for both. A partly checked box counts as off.
    s->COGExtentionSetting = (ui->cogExtendUp->checkState() == Qt::Checked ? 1 : 0)
        + (ui->cogExtendDown->checkState() == Qt::Checked ? 2 : 0);
    const int voltage = firstChecked({ ui->EC_110v, ui->EC_115v, ui->EC_230v });
    if (voltage != -1)
        s->voltageConsumed = voltage;
    // Sent on every Apply that gets this far, changed or not, and with the stored voltage if no
    // button is checked.
    emit ecVoltageChanged(s->voltageConsumed);

    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, s->temperatureUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, s->pressureUnit);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, s->weightUnit);

    // The limits were stored early, but drawing waits until here so that the receiver finds the
    // units, representations and grid options already stored.
    if (limitsChanged)
        emit RenderObjects(true);
    // The texts are distinct, so at most one entry matches and the signal is sent at most once by
    // this loop.
    for (const MeshDensity& density : MeshDensities) {
        if (ui->meshDensityCombo->currentText() == QLatin1String(density.text)
            && s->sizeOfTriangle != density.size) {
            s->sizeOfTriangle = density.size;
            emit UpdateMeshDensity();
        }
    }
    const QList<QAbstractButton*> meshes { ui->traditionalMesh, ui->recursiveMesh, ui->vtkMesh };
    for (int type = 0; type < meshes.size(); ++type) {
        if (meshes.at(type)->isChecked() && s->meshType != type) {
            s->meshType = type;
            emit UpdateMeshDensity();
        }
    }
    const double opacity = ui->pressureMapOpacityCombo->currentText().toDouble();
    // Opacity shares resChange with the palette, and the flag reaches the main window with
    // UpdateSPLSettings after this function returns.
    if (opacity != s->opacity) {
        s->opacity = opacity;
        flags.resChange = true;
    }
    if (ui->atmosCorrResp->isChecked() != s->atmosCorrResponse) {
        s->atmosCorrResponse = ui->atmosCorrResp->isChecked();
        emit ClearPrediction();
    }
    // One signal however many environment fields changed, sent when all of them are stored.
    if (environmentChanged)
        emit ClearPrediction();
    if (coloursChanged)
        emit HeadRoomColorUpdate();
    return true;
}

// Loads the form from the records, both for the Revert buttons and on every show. Setting a widget
// can run its change slot, which may alter other widgets or flags, so the order of the steps
// matters. Without a project the form is left as it is.
void ZynProjectPreferences::restoreButtonClicked()
{
    const ZynRenderBatch batch;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    const ZynProjectSettings* s = project->GetSettings();
    const ZynGridSettings* grid = project->GetGridSettings();

    ui->MU_distanceUnitValue->setCurrentText(s->distanceUnit);
    // MatchFixedString ignores case, so the record's "Metric tons" finds the form's "Metric Tons".
    // An unknown unit keeps the current choice.
    const int weight = ui->MU_weightUnitValue->findText(s->weightUnit, Qt::MatchFixedString);
    if (weight != -1)
        ui->MU_weightUnitValue->setCurrentIndex(weight);
    ui->MU_tempUnitValue->setCurrentText(s->temperatureUnit);
    ui->MU_pressureUnitValue->setCurrentText(s->pressureUnit);
    // The thresholds are in the record's distance unit: relabelling must not
    // convert them from the unit shown last.
    shownAlt800Value = s->alt800Value;
    shownAlt2200Value = s->alt2200Value;
    shownDistanceUnit = s->distanceUnit;
    // Converts the values now in the fields from the units shown before. The record's values are
    // already in its own units, so they must be written after this call or they would be converted
    // as well.
    UpdateUnitLabels(s->distanceUnit, s->temperatureUnit, s->pressureUnit);

    ui->NE_tempValue->setValue(double(s->temperature));
    ui->NE_humidityValue->setValue(double(s->relativeHumidity));
    ui->NE_pressureValue->setValue(double(s->pressure));
    ui->NE_useAirAttn->setChecked(s->useAirAttenuation);
    ui->cogExtendUp->setCheckState((s->COGExtentionSetting & 1) ? Qt::Checked : Qt::Unchecked);
    ui->cogExtendDown->setCheckState((s->COGExtentionSetting & 2) ? Qt::Checked : Qt::Unchecked);
    // 0 to 2 name a band and 3 means none; any other number leaves the buttons alone.
    if (s->altitude >= 0 && s->altitude <= 2)
        SelectAltitudeButton(s->altitude);
    else if (s->altitude == 3)
        SelectAltitudeButton(-1);

    ui->UseDithering->setChecked(s->useDithering);
    ui->ditherValue->setCurrentText(s->ditherPercent + QLatin1Char('%'));
    // The range first: it refills the resolution list the second picks from.
    ui->MV_vtRangeValue->setCurrentText(s->verticalAxisRange);
    ui->MV_vtResValue->setCurrentText(s->verticalAxisResolution);
    ui->MV_htRangeValue->setCurrentText(s->horizontalAxisRange);
    ui->MV_ifftWinSizeValue->setCurrentText(s->ifftWindowSize);
    ui->MV_headroomMaxValue->setCurrentText(s->headroomMaxSPL);
    ui->enableWindowCentering->setChecked(s->enableWindowCentering);

    // These three setValue calls can switch a scale to manual through the valueChanged slots, so
    // the recorded automatic or manual choices are restored after them.
    ui->SPL_MaxValue->setValue(double(s->splMaxValue));
    ui->SPL_Range->setValue(double(s->splRange));
    checkButton(PaletteButtons(), s->colorPalette);
    ui->attenuationRange->setValue(double(s->attenuationRange));
    if (s->SPLMaxValueAuto)
        on_SPL_MaxAutoBtn_clicked();
    else
        on_SPL_MaxManualBtn_clicked();
    if (s->SPLRangeAuto)
        on_SPL_rangeAutoBtn_clicked();
    else
        on_SPL_rangeManualBtn_clicked();
    if (s->AttenuationRangeAuto)
        on_attenuationAutoBtn_clicked();
    else
        on_attenuationManualBtn_clicked();
    if (s->SplorAtt == 0) {
        ui->splSelect->setChecked(true);
        // setChecked does not emit clicked, so the slot is called by hand to bring the scale's
        // controls in line with the selection.
        on_splSelect_clicked(true);
    } else if (s->SplorAtt == 1) {
        ui->attenuationSelect->setChecked(true);
        on_attenuationSelect_clicked(true);
    }

    // The numbers follow the order of the buttons Apply passes to firstChecked. An unknown number
    // leaves the buttons alone and logs nothing.
    switch (s->voltageConsumed) {
    case 0:
        ui->EC_110v->setChecked(true);
        writeLog(QStringLiteral("Electrical consumption set to voltage: 110"));
        break;
    case 1:
        ui->EC_115v->setChecked(true);
        writeLog(QStringLiteral("Electrical consumption set to voltage: 115 V"));
        break;
    case 2:
        ui->EC_230v->setChecked(true);
        writeLog(QStringLiteral("Electrical consumption set to voltage: 230 V"));
        break;
    default:
        break;
    }

    ui->showGrid->setChecked(grid->showGrid);
    ui->showGridScale->setChecked(grid->showGridScale);
    ui->showAxis->setChecked(grid->showAxis);
    ui->showAnnotations->setChecked(s->showAnnotations);
    ui->showListeningSurface->setChecked(s->showListeningSurface);
    // In the grid record 0 means automatic and 1 manual, the reverse of the usual reading of a
    // flag. The limit fields can be edited only for a manual grid.
    if (grid->AutoGrid == 0) {
        gridAuto = true;
        gridAutoApplied = true;
        ui->GridAuto->setChecked(true);
        ui->GridManual->setChecked(false);
        SetAxisLimitFieldsEnabled(false);
    } else {
        gridAuto = false;
        gridAutoApplied = false;
        ui->GridAuto->setChecked(false);
        ui->GridManual->setChecked(true);
        SetAxisLimitFieldsEnabled(true);
    }
    // The grid record is in metres, the fields in the record's distance unit: a limit of 30 m
    // shows as about 98.43 when that unit is feet.
    const double fromMetres = ZynUnitManager::GetUnitFactor(Meters, s->distanceUnit, ZYN_UNIT_DISTANCE);
    ui->XminValue->setValue(grid->xMin() * fromMetres);
    ui->YmaxValue->setValue(grid->yMax() * fromMetres);
    ui->ZminValue->setValue(grid->zMin() * fromMetres);
    ui->ZmaxValue->setValue(grid->zMax() * fromMetres);
    ui->XmaxValue->setValue(grid->xMax() * fromMetres);
    ui->YminValue->setValue(grid->yMin() * fromMetres);

    // Six digits hide the float's rounding error: 0.3 widens to 0.300000012 and still prints as
    // "0.3". With more digits the text would match no entry of the list.
    ui->gridOpacityCombo->setCurrentText(QString::number(double(grid->gridOpacity), 'g', 6));
    checkButton({ ui->fineResolution, ui->mediumResolution, ui->coarseResolution }, grid->resolutionType);
    // Any stored number except 0 selects the parallel view, while Apply writes only 0 or 1.
    if (s->viewProjection != 0) {
        writeLog(QStringLiteral("Current Projection of TARVEK3D: Parallel"));
        ui->parallel->setChecked(true);
    } else {
        writeLog(QStringLiteral("Current Projection of TARVEK3D: Perspective"));
        ui->projection->setChecked(true);
    }
    (s->geometryRepresentation == 1 ? ui->solid : ui->wireframe)->setChecked(true);
    (s->objectRepresentation == 1 ? ui->solid_sobj : ui->wireframe_sobj)->setChecked(true);
    (s->backgroundMode ? ui->normal : ui->highContrast)->setChecked(true);
    ui->showLayerColor->setChecked(s->showLayerColour);
    ui->centerLineColor->setChecked(s->showCentreLineColour);

    // A stored size that is not in the table leaves the selection unchanged.
    for (const MeshDensity& density : MeshDensities) {
        if (s->sizeOfTriangle == density.size)
            ui->meshDensityCombo->setCurrentText(QLatin1String(density.text));
    }
    checkButton({ ui->traditionalMesh, ui->recursiveMesh, ui->vtkMesh }, s->meshType);
    ui->pressureMapOpacityCombo->setCurrentText(QString::number(s->opacity, 'g', 6));
    ui->atmosCorrResp->setChecked(s->atmosCorrResponse);

    const QList<QLineEdit*> colours { ui->lineEditPeakSpecMax, ui->lineEditRMSSpecMax, ui->lineEditPeakSpec,
        ui->lineEditRMSSpec };
    // Fields without a stored colour keep their present text.
    for (int i = 0; i < colours.size() && i < s->headroomColours.size(); ++i)
        colours.at(i)->setText(s->headroomColours.at(i));
    // Comes from the application settings and not the project, yet it is refreshed only when a
    // project is open because of the early return above.
    ui->enableDebugLogs->setChecked(ZynUISettings::GetInstance()->GetEnableDebugLogs());
}
