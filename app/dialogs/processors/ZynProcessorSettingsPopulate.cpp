// Filling the processor settings window from the selected configuration: the
// whole window, one shown output, the per-block loaders and the presenters
// that show one state on one button.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynLogWriter.h"
#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynBeamPreview.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include "ui_ZynArrayCorrectionTab.h"
#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace {

using ZynProcessorSettingsHelpers::debugLog;
using ZynProcessorSettingsHelpers::enabledText;
using ZynProcessorSettingsHelpers::setBlocked;

// Moves output settings between the model and the controls of the window. PopulateUIValues fills
// everything at once, while ShowOutput switches to one output, first storing the previous one
// through StoreShownControls when asked. Both clear m_populated while they load and set it again
// at the end, so that slots can tell loading from a user's change. The block loaders copy values
// into the controls, and the presenters put a state into words on the buttons. The selected output
// in the map decides where stored values go, so it must change after storing.
constexpr double kFeetPerMetre = 3.280839895013124;
constexpr double kMetresPerFoot = 0.30479999999999996;

QString muteText(bool muted)
{
    return muted ? QStringLiteral("Muted") : QStringLiteral("Mute");
}

QString polarityText(bool normal)
{
    return normal ? QStringLiteral("Normal") : QStringLiteral("Reversed");
}

QString selectAllText(bool on)
{
    return on ? QStringLiteral(">>>") : QStringLiteral("<<<");
}

// A button text other than "Edit", in whatever case, counts as the name of an assigned array, so
// "edit" gives false and "Array 1" gives true.
bool isArraySet(const QString& text)
{
    return text.compare(QLatin1String("Edit"), Qt::CaseInsensitive) != 0;
}

// The comparison is exact and case-sensitive: every key other than "OFF" counts as on, "All Pass"
// among them.
bool isDelayIntegrationOn(const QString& key)
{
    return key != QLatin1String("OFF");
}

// Tolerates a null button, so callers can pass entries of the button arrays without checking them
// first.
void setChecked(QAbstractButton* button, bool checked)
{
    if (button)
        button->setChecked(checked);
}

int countEnabled(const QVector<bool>& flags)
{
    return int(std::count(flags.cbegin(), flags.cend(), true));
}

} // namespace

QString ZynProcessorSettings::DelayUnitShortLabel(const QString& unit)
{
    // Built once, on the first call. The first strings must match the stored unit names exactly:
    // "frames (25fps)" gives "25fps", while a name not listed falls through to a null string and
    // leaves the label blank.
    static const QList<QPair<QString, QString>> units { { "milliseconds", "ms" }, { "feet", "ft" },
        { "meters", "m" }, { "frames (24fps)", "24fps" }, { "frames (25fps)", "25fps" },
        { "frames (30fps)", "30fps" }, { "samples (48kHz)", "48kHz" }, { "samples (96kHz)", "96kHz" } };
    for (const auto& pair : units) {
        if (pair.first == unit)
            return pair.second;
    }
    return QString();
}

// ---------------------------------------------------------------------------
// The whole window

void ZynProcessorSettings::PopulateUIValues()
{
    debugLog(QStringLiteral("Begin -> PopulateUIValues"));
    ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    // Leaves before m_populated is touched, so a window without a device or map keeps its loading
    // state.
    if (!map) {
        debugLog(QStringLiteral("End <- PopulateUIValues"));
        return;
    }
    ui->secondwidgetTabs_2->setCurrentIndex(0);
    // From here to the end of the method the window counts as loading. An early return added in
    // between would leave the flag false.
    m_populated = false;

    const int current = map->GetSelectedOutput();
    // Goes through all 16 rows of the overview. Outputs without a channel or settings are skipped,
    // and PopulateOverviewRow relies on that because it uses the settings unchecked.
    for (int i = 0; i < 16; ++i) {
        ZynOutputChannel* output = map->FindChannel(i);
        ZynOutputChannelSettings* settings = output ? output->GetSettings() : nullptr;
        if (!settings)
            continue;
        // The controls that exist once, rather than per row, take their values from the selected
        // output.
        if (i == current) {
            const bool equalization = output->GetEqualizationEnabled();
            for (QAbstractButton* button :
                std::initializer_list<QAbstractButton*> { ui->call_CS_EqualizationEnabled,
                    ui->parametricEqualizationEnabledButton, ui->velformEqualizationEnabled,
                    ui->eqEnableAllPass, ui->eqEnableAllPass_2, ui->EQLMBCBtn })
                button->setChecked(equalization);
            ShowEqualizationTexts(equalization);
            ui->call_CS_allPassEnabled->setChecked(output->GetAllPassFlagEnabled());
            ui->allPassEnabledButton->setChecked(output->GetAllPassFlagEnabled());
            const QString delayIntegration = settings->GetDelayIntegration();
            ui->call_CS_DelayIntegration->setText(delayIntegration);
            ui->call_CS_DelayIntegration->setChecked(isDelayIntegrationOn(delayIntegration));
            // Just the "All Pass" choice passes true here; "OFF" and the other choices pass false.
            SetProductIntControlsEnabled(delayIntegration == QLatin1String("All Pass"));
            ui->settingBtn->setText(settings->GetButtonText());
            ui->settingBtn->setChecked(isArraySet(settings->GetButtonText()));
            ui->call_CS_ParametricEnabled->setChecked(output->GetParametricEnabled());
            ShowDIPolarityState(settings->GetDiPolarity());
        }
        SettingAllPassUIBtns(output->GetAllPassFlagEnabled());
        ShowShapingState(output->GetShapingEnabled());
        ShowParametricState(ui->call_CS_ParametricEnabled->isChecked());
        ShowApfState(output->GetDelayIntApfFlagEnabled());
        ui->beamParametricParametricEnabledButton_2->setChecked(output->GetParametricEnabled());
        ShowBeamParametricState(ui->beamParametricParametricEnabledButton_2->isChecked());
        PopulateOverviewRow(i, output);
    }

    PopulateArrayCorrectionRows();

    // The shown output.
    ResetChannelButtons();
    // Maps the output to its place in a group of four: output 0 gives 1 and the first container,
    // output 5 gives 6 % 4 = 2 and the second, output 3 gives 0 and the default branch.
    switch ((current + 1) % 4) {
    case 1:
        HighlightPlotContainer1();
        break;
    case 2:
        HighlightPlotContainer2();
        break;
    case 3:
        HighlightPlotContainer3();
        break;
    default:
        HighlightPlotContainer4();
        break;
    }
    // The index comes from the map, so it is checked before it is used on the array.
    if (current >= 0 && current < 16)
        setChecked(m_outputChannelButtons[std::size_t(current)], true);
    // The three beam outputs have further buttons after the 16 regular ones: output 2 also checks
    // button 18.
    if (IsVeskType() && current >= 0 && current < 3)
        setChecked(m_outputChannelButtons[std::size_t(16 + current)], true);
    m_shownOutput = current;
    ui->call_CS_MultipleChannelSelect->setChecked(map->GetMultipleChannelView());
    ui->clarivexNT9Mode->setChecked(map->GetClarivexNt9Mode());
    map->SetClarivexNt9Mode(ui->clarivexNT9Mode->isChecked());
    OnMultipleChannelViewChecked(map->GetMultipleChannelView());

    // An output at or past the channel count gives null. The block below is then skipped, while
    // the snapshots and beam controls are still filled.
    ZynOutputChannel* output
        = m_shownOutput < map->GetChannelCount() ? map->FindChannel(m_shownOutput) : nullptr;
    if (output) {
        m_currentOutputTitle = QStringLiteral("Output %1").arg(m_shownOutput + 1);
        ZynOutputChannelSettings* settings = output->GetSettings();
        if (settings)
            ui->channelName_LineEdit->setText(settings->GetLabel());
        // These presenters ran for every row in the loop above, so they run again here to leave
        // the shared buttons on the shown output.
        ShowShapingState(output->GetShapingEnabled());
        ShowParametricState(ui->call_CS_ParametricEnabled->isChecked());
        ShowBeamParametricState(ui->beamParametricParametricEnabledButton_2->isChecked());
        SettingAllPassUIBtns(output->GetAllPassFlagEnabled());
        ShowApfState(output->GetDelayIntApfFlagEnabled());
        if (settings) {
            ui->call_CS_Polarity->setChecked(settings->GetPolarity());
            ShowPolarityState(settings->GetPolarity());
            // The VESK types have their own gain, delay and mute controls, which
            // LoadBeamChannelControls fills.
            if (!IsVeskType()) {
                setBlocked(ui->call_CS_Gain, settings->GetGain());
                ui->call_CS_DelayTime->setCurrentText(settings->GetDelayUnit());
                setBlocked(ui->call_CS_Delay, settings->GetDelay());
                ui->call_CS_Mute->setChecked(settings->GetMuted());
                ShowMuteState(settings->GetMuted());
            }
            LoadFilterControls(settings);
        }
        if (IsVeskType() && settings) {
            ui->beamParametricMute->setChecked(settings->GetMuted());
            ShowBeamMuteState(settings->GetMuted());
        }
        // On the VESK types this also loads the beam channel controls, so those follow the beam
        // mode and not just the shown output.
        LoadParametricControls(output);
        if (ZynShapingSettings* shaping = output->GetShaping()) {
            const QList<float> corners = shaping->GetCornerFrequencies();
            const QList<QString> slopes = shaping->GetSlopes();
            // Stops at the shorter of the model's list and the boxes on the page, so a
            // configuration with fewer corners leaves the remaining boxes unchanged.
            for (int j = 0; j < corners.size() && j < int(m_shapeFreqBoxes.size()); ++j) {
                setBlocked(m_shapeFreqBoxes[std::size_t(j)], corners[j]);
                // There may be fewer slopes than corners, so the slope index needs a check of its
                // own.
                if (j < slopes.size()) {
                    // The blocker lives for one pass of the loop and keeps the combo box from
                    // reporting the loaded slope as a user's choice.
                    const QSignalBlocker blocker(m_shapeSlopeCombos[std::size_t(j)]);
                    m_shapeSlopeCombos[std::size_t(j)]->setCurrentText(slopes[j]);
                }
            }
            const QList<float> gains = shaping->GetBandGains();
            for (int j = 0; j < gains.size() && j < int(m_shapeGainBoxes.size()); ++j)
                setBlocked(m_shapeGainBoxes[std::size_t(j)], gains[j]);
        }
        LoadProductIntAllPassControls(output);
        LoadAllPassControls(output);
        // Draws the response the channel already holds; no block is recomputed while the window is
        // filled.
        SetupChannelPlot(output, m_shownOutput);
    }
    PopulateSnapshotTable();

    if (!IsMarrickType())
        PopulateLowMidRows();
    // Under the loading guard: the low-mid slots take it for no manual change.
    LoadLmbcControls(output);
    // The layer name is filled in once from the active project. A device that already has a name
    // keeps it, even if the project's current layer is another one.
    if (m_device->GetLayerName().isEmpty()) {
        if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
            m_device->SetLayerName(project->GetCurrentLayerName());
    }

    PopulateBeamControls();

    // Loading ends here, before the plot handles are updated; ShowOutput keeps the same order.
    m_populated = true;
    UpdatePlotHandles(true);
    DisableSnapshotButtons();
    debugLog(QStringLiteral("End <- PopulateUIValues"));
}

// Shows one output in its overview row. The caller must pass a row from 0 to 15 and an output that
// has settings, as neither is checked here; the row's delay box, labels, name field and buttons
// may be null.
void ZynProcessorSettings::PopulateOverviewRow(int row, ZynOutputChannel* output)
{
    const ZynOutputChannelSettings* settings = output->GetSettings();
    const std::size_t r = std::size_t(row);
    ShowRowEqState(row, output->GetEqualizationEnabled());
    ShowRowPolarityState(row, settings->GetPolarity());
    // The settings store true for normal polarity, whereas this array stores true for reversed,
    // hence the negation.
    m_reversedPolarity[r] = !settings->GetPolarity();
    if (ZynDoubleSpinBox* delay = m_delaySpinBoxes[r]) {
        const QSignalBlocker blocker(delay);
        // The range comes before the value, because a spin box clamps a value to the range in
        // force when it is set. The blocker also covers a change of value that the new range may
        // cause.
        delay->setRange(0.0, 192000.0);
        delay->setValue(settings->GetDelay());
    }
    if (QLabel* unit = m_delayUnitLabels[r])
        unit->setText(DelayUnitShortLabel(settings->GetDelayUnit()));
    setBlocked(m_gainSpinBoxes[r], settings->GetGain());
    ShowRowMuteState(row, settings->GetMuted());
    if (QLineEdit* name = m_outputNameEdits[r])
        name->setText(settings->GetLabel());
    if (QPushButton* delayIntegration = m_delayIntegrationButtons[r]) {
        delayIntegration->setText(settings->GetDelayIntegration());
        delayIntegration->setChecked(isDelayIntegrationOn(settings->GetDelayIntegration()));
    }
    if (QPushButton* edit = m_editButtons[r]) {
        edit->setText(settings->GetButtonText());
        edit->setChecked(isArraySet(settings->GetButtonText()));
    }
    // Redraws the small plot from the stored response, after the row's controls are filled.
    UpdateChannelPlot(m_overviewPlots[r], OutputAt(row));
}

// Copies the processor arrays into the array correction tab, one array per table row. A row whose
// array is null keeps what it showed before.
void ZynProcessorSettings::PopulateArrayCorrectionRows()
{
    ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    for (int r = 0; r < ZynArrayCorrectionTab::RowCount; ++r) {
        const ZynProcessorArray* array = m_device->GetProcessorArray(r);
        if (!array)
            continue;
        tab->SetArrayName(r, array->GetName());
        tab->m_statusButtons[r]->setChecked(array->GetEnabled());
        tab->m_statusButtons[r]->setText(enabledText(array->GetEnabled()));
        {
            // The surrounding braces end the blocker right after the type is set, so the rest of
            // the row is loaded with the combo box's signals on again.
            const QSignalBlocker blocker(tab->m_typeCombos[r]);
            tab->m_typeCombos[r]->setCurrentText(array->GetType());
        }
        ZynDoubleSpinBox* size = tab->m_sizeBoxes[r];
        const QString range = ZynArrayCorrectionTab::PeltoRange(array->GetType());
        // A type with a range of its own shows that text in place of the editable size; the else
        // branch swaps the two back, since the row may have held another type before.
        if (!range.isEmpty()) {
            size->hide();
            tab->m_sizeLabels[r]->show();
            tab->m_sizeLabels[r]->setText(range);
            {
                // The three controls are loaded with signals blocked, so a half-filled row does
                // not reach their slots.
                const QSignalBlocker status(tab->m_peltoStatusButtons[r]);
                const QSignalBlocker low(tab->m_peltoLowBoxes[r]);
                const QSignalBlocker lowMid(tab->m_peltoLowMidBoxes[r]);
                tab->m_peltoStatusButtons[r]->setChecked(array->GetCorrectionStatus());
                tab->m_peltoStatusButtons[r]->setText(enabledText(array->GetCorrectionStatus()));
                tab->m_peltoLowBoxes[r]->setValue(array->GetLowSize());
                tab->m_peltoLowMidBoxes[r]->setValue(array->GetLowMidSize());
            }
            // The status button was set with its signals blocked, so the handler is called
            // directly, once the low and low-mid sizes are in their boxes.
            On_PELTO_ArrayStatusChangedMarrick(r, array->GetCorrectionStatus());
        } else {
            tab->m_sizeLabels[r]->hide();
            size->show();
            setBlocked(size, array->GetSize());
        }
        // Runs for both kinds of type, with the array's stored size, even when the size box is
        // hidden.
        UpdateMarrickSize(array->GetSize(), r);
        UpdateArrayLabelsForStatus(r, tab->m_statusButtons[r]->isChecked());

        // Column 4: children 1..16 of the cell's frame are the output buttons.
        const QWidget* frame = tab->ui->arrayCorrectionTableWidget->cellWidget(r, 4);
        // Position in this list is the output index: child 1 becomes entry 0, child 16 entry 15. A
        // child that is no push button is kept as null, so that the entries after it do not shift.
        QList<QPushButton*> buttons;
        if (frame) {
            const QObjectList children = frame->children();
            // Starts at 1 because child 0 of the frame is not one of the buttons, and ends early
            // if the frame has fewer children.
            for (int child = 1; child <= ZynArrayCorrectionTab::OutputCount && child < children.size();
                 ++child)
                buttons << qobject_cast<QPushButton*>(children.at(child));
        }
        for (int k = 0; k < buttons.size(); ++k) {
            QPushButton* button = buttons[k];
            if (!button)
                continue;
            const bool member = array->GetChannel(k);
            // Signals are blocked so that showing a membership is not taken for a new assignment
            // by slots on the button.
            const QSignalBlocker blocker(button);
            button->setChecked(member);
            // Remembers the checked button per output. If two arrays contain the same output, the
            // later row replaces the earlier one; an output in no array leaves its entry
            // untouched.
            if (member)
                tab->m_checkedAssignmentButtons[k] = button;
        }
    }
}

// Fills up to four rows of the low-mid tab from the beam control arrays. Null arrays are skipped
// and their rows stay as they are.
void ZynProcessorSettings::PopulateLowMidRows()
{
    ZynLowMidBeamTab* tab = m_lowMidBeamTab;
    const QList<ZynBeamControlArray*> arrays = m_device->GetBeamControlArrays();
    // Validation is held back while the rows are filled, because the arrays would otherwise be
    // checked against each other with some rows still showing old values.
    tab->m_validationSuspended = true;
    for (int i = 0; i < 4 && i < arrays.size(); ++i) {
        const ZynBeamControlArray* array = arrays[i];
        if (!array)
            continue;
        const std::size_t r = std::size_t(i);
        tab->m_arrayNameEdits[r]->setText(array->GetName());
        tab->m_controlTypeCombos[r]->setCurrentText(array->GetControlType());
        // The model counts from 1 and the combo box from 0: one element per output selects index
        // 0. A stored 0 would give -1, which clears the selection.
        tab->m_elementsPerOutCombos[r]->setCurrentIndex(array->GetElementsPerOutput() - 1);
        tab->m_startOnOutputCombos[r]->setCurrentIndex(array->GetStartOnOutput() - 1);
        // These two are matched by their text and not by index, so a number that is not in a fixed
        // list leaves the selection as it was.
        tab->m_noOfElementsCombos[r]->setCurrentText(QString::number(array->GetNumberOfElements()));
        tab->m_elementLocationCombos[r]->setCurrentText(QString::number(array->GetElementLocation()));
        tab->m_productTypeCombos[r]->setCurrentText(array->GetProductType());
        tab->m_beamAngleSpinBoxes[r]->setValue(array->GetBeamAngle());
        tab->m_associatedOutputsEdits[r]->setText(array->GetAssociatedOutputs());
        tab->m_statusButtons[r]->setChecked(array->GetEnabled());
        tab->m_statusButtons[r]->setText(enabledText(array->GetEnabled()));
        // Object names carry the row number, so row 2 gets "arrayNames_2" and "controlType_2". The
        // pattern before the number tells the kind of control, the suffix its row.
        const QList<QPair<QWidget*, const char*>> names { { tab->m_arrayNameEdits[r], "arrayNames_%1" },
            { tab->m_controlTypeCombos[r], "controlType_%1" },
            { tab->m_elementsPerOutCombos[r], "elementsPerOut_%1" },
            { tab->m_startOnOutputCombos[r], "startOnOutput_%1" },
            { tab->m_noOfElementsCombos[r], "noOfElements_%1" },
            { tab->m_elementLocationCombos[r], "elementLocation_%1" },
            { tab->m_productTypeCombos[r], "productType_%1" },
            { tab->m_beamAngleSpinBoxes[r], "beamAngle_%1" },
            { tab->m_associatedOutputsEdits[r], "associatedOutputs_%1" },
            { tab->m_statusButtons[r], "arrayEnabled_%1" } };
        for (const auto& name : names)
            name.first->setObjectName(QString::fromLatin1(name.second).arg(i));
        // Applied after the button has its checked state, which is what this call is given to work
        // from.
        tab->ApplyArrayStatus(tab->m_statusButtons[r]);
    }
    // The suspension has to end before the call below, which then checks the completely filled
    // rows in one go.
    tab->m_validationSuspended = false;
    tab->ValidateOutputRanges(0, false);
}

void ZynProcessorSettings::PopulateBeamControls()
{
    // Export is available for the other types alone; the VESK path ends by disabling it, whether
    // or not there are beam settings.
    if (!IsVeskType()) {
        ui->exportBtn->setEnabled(true);
        return;
    }
    if (ZynBeamSettings* beam = m_device->GetBeamSettings()) {
        // Master gain, polarity and mute belong to the whole beam, unlike the gain, delay and mute
        // per output that LoadBeamChannelControls handles.
        setBlocked(ui->beamMasterGain, beam->GetMasterGain());
        ui->beamPolarity->setChecked(beam->GetMasterPolarity());
        ShowBeamPolarityState(beam->GetMasterPolarity());
        ui->beamMasterMute->setChecked(beam->GetMasterMuted());
        ShowBeamMasterMuteState(beam->GetMasterMuted());
        const int type = beam->GetBeamControlType();
        SetBeamSelection(ZYN_BEAM_TYPE(type));
        LoadVESKSignalProcessor(ZYN_BEAM_TYPE(type));
        const QList<double> angles = beam->GetBeamAngles();
        const QList<double> spreads = beam->GetBeamSpreads();
        for (int b = 0; b < 2; ++b) {
            // Each list is checked separately, so a configuration with one angle fills the first
            // box and leaves the second alone.
            if (b < angles.size())
                setBlocked(m_beamAngleBoxes[std::size_t(b)], angles[b]);
            if (b < spreads.size())
                setBlocked(m_beamSpreadBoxes[std::size_t(b)], spreads[b]);
        }
        if (m_beamPreview) {
            m_beamPreview->CreatePreview(m_device->GetDeviceName());
            // The view is added to the layout just once. Populating the window again finds it
            // there, since indexOf then gives 0 or more.
            ZynModelSpaceView* view = m_beamPreview->GetPreviewView();
            if (view && ui->modelSpaceLayout->indexOf(view) < 0)
                ui->modelSpaceLayout->addWidget(view);
        }
        // A single beam is output 0. Otherwise the beams are outputs 1 and 2, each with its own
        // preview, the first reusing the single beam's plot. LoadBeamChannelControls follows the
        // same numbering.
        if (type == ZYN_BEAM_SINGLE) {
            UpdateChannelPlot(m_singleBeamPreviewPlot, OutputAt(0));
        } else {
            UpdateChannelPlot(m_singleBeamPreviewPlot, OutputAt(1));
            UpdateChannelPlot(m_dualBeamPreviewPlot, OutputAt(2));
        }
    }
    ui->exportBtn->setEnabled(false);
}

// Rebuilds the table from the device's snapshots, with row n for snapshot n. It may also settle
// which snapshot is current, and so writes to the device as well as to the table.
void ZynProcessorSettings::PopulateSnapshotTable()
{
    QTableWidget* table = ui->snapShotTable;
    // setItem emits itemChanged, which the snapshot slots take for an edit.
    const QSignalBlocker blocker(table);
    // Dropping all rows also deletes their items, so the loop below starts from an empty table.
    table->setRowCount(0);
    const QList<ZynDeviceSnapshot*> snapshots = m_device->GetSnapshots();
    // The processor's own mark; one read from a file is at the last snapshot
    // holding its settings, else at the last snapshot, modified.
    int current = m_device->GetCurrentSnapshot();
    if (current == ZynDeviceConfigurationSettings::CurrentSnapshotUnknown) {
        // Example with three snapshots: if just the second equals the device, the search ends with
        // current 1 and not modified. If none does, current stays 2 and the device is marked
        // modified.
        current = snapshots.size() - 1;
        bool modified = true;
        // Searches from the newest entry down, and the modified flag doubles as the stop
        // condition, so among equal snapshots the last one wins.
        for (int n = snapshots.size() - 1; n >= 0 && modified; --n) {
            const ZynDeviceConfigurationSettings* copy
                = snapshots[n] ? snapshots[n]->GetConfiguration() : nullptr;
            if (copy && !copy->IsDifferentFrom(m_device)) {
                current = n;
                modified = false;
            }
        }
        // The result is stored in the device, which later calls can then read instead of comparing
        // all snapshots again.
        m_device->SetCurrentSnapshot(current);
        // With no snapshots current is -1, and the device is not marked modified as there is
        // nothing it could differ from.
        m_device->SetModified(modified && current >= 0);
    }
    // A mark past the end of the list becomes -1, so no row is labelled as current.
    m_currentSnapshotRow = current < snapshots.size() ? current : -1;
    for (int n = 0; n < snapshots.size(); ++n) {
        const ZynDeviceSnapshot* snapshot = snapshots[n];
        table->insertRow(n);
        // Rows are numbered from 1 for the user, while the current mark and the table rows count
        // from 0.
        QString number = QString(18, QLatin1Char(' ')) + QString::number(n + 1);
        if (n == m_currentSnapshotRow)
            number += m_device->IsModified() ? QStringLiteral(" Current *") : QStringLiteral(" Current");
        auto* id = new QTableWidgetItem(number);
        // The number is generated text, so its cell is made read-only; name and description stay
        // editable.
        id->setFlags(id->flags() & ~Qt::ItemIsEditable);
        // The table takes ownership of the items passed to setItem, so they are not deleted here.
        table->setItem(n, 0, id);
        auto* name = new QTableWidgetItem(snapshot ? snapshot->GetSnapShotName() : QString());
        name->setTextAlignment(Qt::AlignCenter);
        table->setItem(n, 1, name);
        table->setItem(n, 2, new QTableWidgetItem(snapshot ? snapshot->GetSnapShotDescription() : QString()));
    }
}

// ---------------------------------------------------------------------------
// One output

void ZynProcessorSettings::ShowOutput(int outputIndex, bool save)
{
    if (!m_device)
        return;
    // Marks the window as loading until the new output is in place, so that setting its controls
    // is not taken for edits.
    m_populated = false;
    ZynOutputChannelMap* map = m_device->GetOutputMap();
    // Must come before SetSelectedOutput: the map still names the previous output here, and after
    // the switch its control values would be written into the new one.
    if (save && map) {
        if (ZynOutputChannel* previous = map->FindChannel(map->GetSelectedOutput()))
            StoreShownControls(previous);
    }
    ZynOutputChannel* output = nullptr;
    if (map && outputIndex >= 0 && outputIndex < map->GetChannelCount()) {
        map->SetSelectedOutput(outputIndex);
        output = map->FindChannel(outputIndex);
    }
    if (output) {
        LoadChannelSettingsControls(output);
        ShowParametricState(output->GetParametricEnabled());
        SettingAllPassUIBtns(output->GetAllPassFlagEnabled());
        ui->APFEnabledButton->setText(output->GetDelayIntApfFlagEnabled() ? QStringLiteral("APF\n Enabled")
                                                                          : QStringLiteral("APF\n Bypassed"));
        ShowShapingState(output->GetShapingEnabled());
        SetEqualizationEnabled(output->GetEqualizationEnabled());
        // Has to follow ShowShapingState, which enables all the bands; run earlier, the locks set
        // here would be undone.
        if (IsMarrickType()) {
            RefreshPeltoIndication(true);
            // The shaping presenter enabled the Clarivex bands.
            for (const ZynProcessorArray* array : m_device->GetProcessorArrays())
                ApplyMidShapingLock(outputIndex, array);
        }
        LoadParametricControls(output);
        LoadShapingControls(output);
        LoadProductIntAllPassControls(output);
        LoadAllPassControls(output);
        LoadLmbcControls(output);
        // Comes after the loaders and uses the new output's stored response, for the large plot
        // and the overview alike.
        SetupChannelPlot(output, outputIndex);
    }
    // Set before the view is refreshed below, so that code reading m_shownOutput already sees the
    // new output.
    m_shownOutput = outputIndex;
    OnMultipleChannelViewChecked(map && map->GetMultipleChannelView());
    m_populated = true;
    UpdatePlotHandles(true);
}

// The counterpart of the loaders: reads the shown controls back into the output. It must run while
// the controls still show that output. Missing blocks are skipped, and no response is recomputed
// here.
void ZynProcessorSettings::StoreShownControls(ZynOutputChannel* output)
{
    output->SetEqualizationEnabled(ui->call_CS_EqualizationEnabled->isChecked());
    output->SetShapingEnabled(ui->call_CS_VelformEnabled->isChecked());
    const bool vesk = IsVeskType();
    if (ZynOutputChannelSettings* settings = output->GetSettings()) {
        settings->SetLabel(ui->channelName_LineEdit->text());
        settings->SetPolarity(ui->call_CS_Polarity->isChecked());
        // On the VESK types these four controls are not loaded for the shown output, so storing
        // them would overwrite its mute, delay and gain with unrelated values.
        if (!vesk) {
            settings->SetMuted(ui->call_CS_Mute->isChecked());
            settings->SetDelayUnit(ui->call_CS_DelayTime->currentText());
            settings->SetDelay(float(ui->call_CS_Delay->value()));
            settings->SetGain(float(ui->call_CS_Gain->value()));
        }
        settings->SetHighPassFilter(ui->call_CS_HighPass->currentText());
        settings->SetHighPassFrequency(float(ui->call_CS_HighPassFrequency->value()));
        // Despite its name, the button is checked when the filter is enabled; LoadFilterControls
        // sets it the same way. This holds for the low-pass and atmospheric buttons too.
        settings->SetHighPassEnabled(ui->call_CS_HighPassBypassed->isChecked());
        settings->SetLowPassFilter(ui->call_CS_LowPass->currentText());
        settings->SetLowPassFrequency(float(ui->call_CS_LowPassFrequency->value()));
        settings->SetLowPassEnabled(ui->call_CS_LowPassBypassed->isChecked());
        // The model keeps metres, and the value is taken from the feet box: 100 ft is stored as
        // 30.48 m.
        settings->SetAtmosCorrectionDistance(
            float(ui->call_CS_AtmosCorrectionFeet->value() * kMetresPerFoot));
        settings->SetAtmosCorrectionEnabled(ui->call_CS_AtmosCorrectionBypassed->isChecked());
        settings->SetAtmosCorrectionGainFactor(ui->call_CS_AtmosGainFactor->currentText());
        // The button's text is itself the stored key, such as "OFF" or "All Pass", so changing the
        // wording on the button would change the saved value.
        settings->SetDelayIntegration(ui->call_CS_DelayIntegration->text());
    }
    if (ZynParametricEqSettings* parametric = output->GetParametric()) {
        parametric->SetSelectAllEnabled(
            (vesk ? ui->beamParametricSelectAllButton_4 : ui->parametricSelectAllButton)->isChecked());
        // The beam page has its own set of boxes, so the number of bands read depends on the type.
        // The loop also stops at the bands the model has.
        const int shown = vesk ? int(m_beamParametricGainBoxes.size()) : int(m_parametricGainBoxes.size());
        for (int b = 0; b < parametric->GetBandCount() && b < shown; ++b) {
            const std::size_t i = std::size_t(b);
            parametric->SetBandGain(
                b, float((vesk ? m_beamParametricGainBoxes[i] : m_parametricGainBoxes[i])->value()));
            parametric->SetBandEnabled(
                b, (vesk ? m_beamParametricEnableButtons[i] : m_parametricEnableButtons[i])->isChecked());
            parametric->SetBandwidth(b,
                float((vesk ? m_beamParametricBandwidthBoxes[i] : m_parametricBandwidthBoxes[i])->value()));
            parametric->SetBandFrequency(
                b, float((vesk ? m_beamParametricFreqBoxes[i] : m_parametricFreqBoxes[i])->value()));
        }
    }
    if (ZynShapingSettings* shaping = output->GetShaping()) {
        for (int j = 0; j < shaping->GetCornerFrequencyCount() && j < int(m_shapeFreqBoxes.size()); ++j)
            shaping->SetCornerFrequency(j, float(m_shapeFreqBoxes[std::size_t(j)]->value()));
        // The Marrick types use three slopes and the others four, the same split as in
        // LoadShapingControls.
        const int slopes = IsMarrickType() ? 3 : 4;
        for (int j = 0; j < slopes && j < shaping->GetSlopeCount(); ++j)
            shaping->SetSlope(j, m_shapeSlopeCombos[std::size_t(j)]->currentText());
        for (int j = 0; j < shaping->GetBandGainCount() && j < int(m_shapeGainBoxes.size()); ++j)
            shaping->SetBandGain(j, float(m_shapeGainBoxes[std::size_t(j)]->value()));
    }
    if (ZynAllPassSettings* productInt = output->GetDelayIntegration()) {
        // Entry 0 has no button on this page, so entry k belongs to button k - 1: entry 1 is read
        // from button 0. Frequencies and Q points below are not shifted.
        for (int k = 1; k < productInt->GetEnabledCount() && k <= int(m_allPassEnableButtons.size()); ++k)
            productInt->SetEnabled(k, m_allPassEnableButtons[std::size_t(k - 1)]->isChecked());
        for (int k = 0; k < int(m_allPassFreqBoxes.size()); ++k) {
            productInt->SetFrequency(k, float(m_allPassFreqBoxes[std::size_t(k)]->value()));
            productInt->SetQPoint(k, float(m_allPassQBoxes[std::size_t(k)]->value()));
        }
    }
    if (ZynAllPassSettings* allPass = output->GetAllPass()) {
        // Unlike the product integration block above, entry 0 has a button here, so entries and
        // buttons share the same index.
        for (int k = 0; k < allPass->GetEnabledCount() && k < int(m_newAllPassEnableButtons.size()); ++k)
            allPass->SetEnabled(k, m_newAllPassEnableButtons[std::size_t(k)]->isChecked());
        for (int k = 0; k < int(m_newAllPassFreqBoxes.size()); ++k) {
            allPass->SetFrequency(k, float(m_newAllPassFreqBoxes[std::size_t(k)]->value()));
            allPass->SetQPoint(k, float(m_newAllPassQBoxes[std::size_t(k)]->value()));
        }
    }
    if (ZynLowMidBeamSettings* lowMid = output->GetLowMid()) {
        lowMid->SetFrequency(float(ui->LMBCFreq->value()));
        lowMid->SetQ(float(ui->LMBCQ->value()));
        lowMid->SetEnabled(ui->LMBCEnableBtn->isChecked());
    }
}

// ---------------------------------------------------------------------------
// Block loaders

void ZynProcessorSettings::LoadChannelSettingsControls(ZynOutputChannel* output)
{
    if (!output)
        return;
    const bool parametric = output->GetParametricEnabled();
    ui->call_CS_ParametricEnabled->setChecked(parametric);
    // Three buttons on different pages show the same parametric flag and are kept in step here.
    ui->parametricParametricEnabledButton->setChecked(parametric);
    ui->beamParametricParametricEnabledButton_2->setChecked(parametric);
    ShowBeamParametricState(parametric);
    const ZynOutputChannelSettings* settings = output->GetSettings();
    if (!settings)
        return;
    ui->channelName_LineEdit->setText(settings->GetLabel());
    ui->settingBtn->setChecked(isArraySet(settings->GetButtonText()));
    ui->settingBtn->setText(settings->GetButtonText());
    ui->call_CS_Polarity->setChecked(settings->GetPolarity());
    ShowPolarityState(settings->GetPolarity());
    const QString delayIntegration = settings->GetDelayIntegration();
    ui->call_CS_DelayIntegration->setText(delayIntegration);
    ui->call_CS_DelayIntegration->setChecked(isDelayIntegrationOn(delayIntegration));
    SetProductIntControlsEnabled(delayIntegration == QLatin1String("All Pass"));
    // The beam controls depend on the beam mode and are loaded from the map, not from the output
    // passed in.
    if (IsVeskType()) {
        LoadBeamChannelControls();
    } else {
        ui->call_CS_DelayTime->setCurrentText(settings->GetDelayUnit());
        setBlocked(ui->call_CS_Delay, settings->GetDelay());
        ui->call_CS_Mute->setChecked(settings->GetMuted());
        ShowMuteState(settings->GetMuted());
        setBlocked(ui->call_CS_Gain, settings->GetGain());
    }
    LoadFilterControls(settings);
    ShowDIPolarityState(settings->GetDiPolarity());
}

void ZynProcessorSettings::LoadFilterControls(const ZynOutputChannelSettings* settings)
{
    {
        // Both frequency boxes stay blocked until the two filters are completely loaded, so no
        // slot sees a new filter type with the old frequency through them.
        const QSignalBlocker highPass(ui->call_CS_HighPassFrequency);
        const QSignalBlocker lowPass(ui->call_CS_LowPassFrequency);
        ui->call_CS_HighPass->setCurrentText(settings->GetHighPassFilter());
        ui->call_CS_HighPassFrequency->setValue(settings->GetHighPassFrequency());
        ui->call_CS_HighPassBypassed->setChecked(settings->GetHighPassEnabled());
        ShowHighPassState(settings->GetHighPassEnabled());
        ui->call_CS_LowPass->setCurrentText(settings->GetLowPassFilter());
        ui->call_CS_LowPassFrequency->setValue(settings->GetLowPassFrequency());
        ui->call_CS_LowPassBypassed->setChecked(settings->GetLowPassEnabled());
        ShowLowPassState(settings->GetLowPassEnabled());
    }
    // One stored distance feeds both boxes: 10 m also shows as about 32.8 ft. StoreShownControls
    // reads the feet box, so that one has to be filled as well.
    const double metres = settings->GetAtmosCorrectionDistance();
    ui->call_CS_AtmosCorrectionMeters->setValue(metres);
    ui->call_CS_AtmosCorrectionFeet->setValue(metres * kFeetPerMetre);
    ui->call_CS_AtmosCorrectionBypassed->setChecked(settings->GetAtmosCorrectionEnabled());
    ShowAtmosCorrectionState(settings->GetAtmosCorrectionEnabled());
    ui->call_CS_AtmosGainFactor->setCurrentText(settings->GetAtmosCorrectionGainFactor());
}

// Loads the parametric bands into the page that fits the type. Both pages go through one generic
// lambda, as their arrays of boxes differ in type or length.
void ZynProcessorSettings::LoadParametricControls(ZynOutputChannel* output)
{
    ZynParametricEqSettings* parametric = output ? output->GetParametric() : nullptr;
    if (!parametric)
        return;
    const bool selectAll = parametric->GetSelectAllEnabled();
    ui->parametricSelectAllButton->setChecked(selectAll);
    const QVector<float> gains = parametric->GetBandGains();
    const QVector<float> bandwidths = parametric->GetBandwidths();
    const QVector<float> frequencies = parametric->GetBandFrequencies();
    const QVector<bool> enabled = parametric->GetBandEnabled();
    const auto fill
        = [&](auto& gainBoxes, auto& bandwidthBoxes, auto& frequencyBoxes, auto& buttons,
              QAbstractButton* selectAllButton, void (ZynProcessorSettings::*present)(bool, int)) {
              // The button count sets the number of bands filled, so the box arrays must be at
              // least as long. Values missing from the model leave their boxes unchanged.
              const int count = int(buttons.size());
              for (int b = 0; b < count; ++b) {
                  const std::size_t i = std::size_t(b);
                  if (b < gains.size())
                      setBlocked(gainBoxes[i], gains[b]);
                  if (b < bandwidths.size())
                      setBlocked(bandwidthBoxes[i], bandwidths[b]);
                  if (b < frequencies.size())
                      setBlocked(frequencyBoxes[i], frequencies[b]);
              }
              selectAllButton->setText(selectAllText(selectAll));
              // Runs after the select-all text is set, and stops at the shorter of buttons and
              // stored flags. The presenter gets the band index from 0 and adds 1 for the label.
              for (int b = 0; b < count && b < enabled.size(); ++b) {
                  buttons[std::size_t(b)]->setChecked(enabled[b]);
                  (this->*present)(enabled[b], b);
              }
          };
    if (IsVeskType()) {
        ui->beamParametricSelectAllButton_4->setChecked(selectAll);
        fill(m_beamParametricGainBoxes, m_beamParametricBandwidthBoxes, m_beamParametricFreqBoxes,
            m_beamParametricEnableButtons, ui->beamParametricSelectAllButton_4,
            &ZynProcessorSettings::ShowBeamBandState);
        // The parametric page of these types also carries the channel controls of the beams, so
        // they are refreshed along with the bands.
        LoadBeamChannelControls();
    } else {
        fill(m_parametricGainBoxes, m_parametricBandwidthBoxes, m_parametricFreqBoxes,
            m_parametricEnableButtons, ui->parametricSelectAllButton,
            &ZynProcessorSettings::ShowParametricBandState);
    }
    // Taken from the model once all buttons are set. OnParametricBandToggled counts up and down
    // from this value, so a wrong start would make it enable select-all at the wrong moment.
    m_parametricBandCount = countEnabled(enabled);
}

void ZynProcessorSettings::LoadShapingControls(ZynOutputChannel* output)
{
    ZynShapingSettings* shaping = output ? output->GetShaping() : nullptr;
    if (!shaping)
        return;
    const bool marrick = IsMarrickType();
    const QList<float> corners = shaping->GetCornerFrequencies();
    // The Marrick types leave out the last corner: five stored corners fill boxes 0 to 3. An empty
    // list gives -1 and the loop does not run.
    const int cornerCount = marrick ? corners.size() - 1 : corners.size();
    for (int j = 0; j < cornerCount && j < int(m_shapeFreqBoxes.size()); ++j)
        setBlocked(m_shapeFreqBoxes[std::size_t(j)], corners[j]);
    const QList<QString> slopes = shaping->GetSlopes();
    const int slopeCount = marrick ? 3 : 4;
    for (int j = 0; j < slopeCount && j < slopes.size(); ++j) {
        const QSignalBlocker blocker(m_shapeSlopeCombos[std::size_t(j)]);
        m_shapeSlopeCombos[std::size_t(j)]->setCurrentText(slopes[j]);
    }
    const QList<float> gains = shaping->GetBandGains();
    for (int j = 0; j < gains.size() && j < int(m_shapeGainBoxes.size()); ++j)
        setBlocked(m_shapeGainBoxes[std::size_t(j)], gains[j]);
}

void ZynProcessorSettings::LoadProductIntAllPassControls(ZynOutputChannel* output)
{
    ZynAllPassSettings* bands = output ? output->GetDelayIntegration() : nullptr;
    if (!bands)
        return;
    const QVector<bool> enabled = bands->GetEnabled();
    // The buttons start at entry 1, so entry 1 goes to button 0, matching the way
    // StoreShownControls reads them back.
    for (int k = 1; k < enabled.size() && k <= int(m_allPassEnableButtons.size()); ++k) {
        QPushButton* button = m_allPassEnableButtons[std::size_t(k - 1)];
        button->setChecked(enabled[k]);
        button->setText(enabledText(enabled[k]));
    }
    const QList<float> frequencies = bands->GetFrequencies();
    const QList<float> qPoints = bands->GetQPoints();
    for (int k = 0; k < int(m_allPassFreqBoxes.size()); ++k) {
        // Frequencies and Q points are checked apart, so a short list in one does not keep the
        // other from being shown.
        if (k < frequencies.size())
            setBlocked(m_allPassFreqBoxes[std::size_t(k)], frequencies[k]);
        if (k < qPoints.size())
            setBlocked(m_allPassQBoxes[std::size_t(k)], qPoints[k]);
    }
}

void ZynProcessorSettings::LoadAllPassControls(ZynOutputChannel* output)
{
    ZynAllPassSettings* bands = output ? output->GetAllPass() : nullptr;
    if (!bands)
        return;
    const QVector<bool> enabled = bands->GetEnabled();
    for (int k = 0; k < enabled.size() && k < int(m_newAllPassEnableButtons.size()); ++k) {
        QPushButton* button = m_newAllPassEnableButtons[std::size_t(k)];
        button->setChecked(enabled[k]);
        // Entry 0 is the page's select-all state.
        button->setText(k == 0 ? selectAllText(enabled[k]) : enabledText(enabled[k]));
    }
    const QList<float> frequencies = bands->GetFrequencies();
    const QList<float> qPoints = bands->GetQPoints();
    for (int k = 0; k < int(m_newAllPassFreqBoxes.size()); ++k) {
        if (k < frequencies.size())
            setBlocked(m_newAllPassFreqBoxes[std::size_t(k)], frequencies[k]);
        if (k < qPoints.size())
            setBlocked(m_newAllPassQBoxes[std::size_t(k)], qPoints[k]);
    }
}

// Loads gain, delay, unit and mute of the beams from the outputs behind them. It needs both the
// output map and the beam settings, and changes nothing if either is missing.
void ZynProcessorSettings::LoadBeamChannelControls()
{
    ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    const ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr;
    if (!map || !beam)
        return;
    const auto settingsOf = [map](int index) -> ZynOutputChannelSettings* {
        ZynOutputChannel* output = map->FindChannel(index);
        return output ? output->GetSettings() : nullptr;
    };
    // The blockers last until the method returns, so controls loaded together do not set off each
    // other's slots. They cover the second beam as well, although a single beam returns before
    // using it.
    const QSignalBlocker delay(ui->beam_channel_delay);
    const QSignalBlocker unit(ui->BeamDelayTime);
    const QSignalBlocker gain(ui->beam_channel_gain);
    const QSignalBlocker mute(ui->beamParametricMute);
    const QSignalBlocker delay2(ui->beam_channel_delay_2);
    const QSignalBlocker unit2(ui->BeamDelayTime2);
    const QSignalBlocker gain2(ui->beam_channel_gain_2);
    const QSignalBlocker mute2(ui->beamParametricMute2);
    const QSignalBlocker lowerMute(ui->BeamControlLowerMute);
    const bool single = beam->GetBeamControlType() == ZYN_BEAM_SINGLE;
    // A single beam reads output 0. Otherwise the first pair of controls belongs to output 1 and
    // the second to output 2.
    if (const ZynOutputChannelSettings* first = settingsOf(single ? 0 : 1)) {
        ui->beam_channel_delay->setValue(first->GetDelay());
        ui->BeamDelayTime->setCurrentText(first->GetDelayUnit());
        ui->beam_channel_gain->setValue(first->GetGain());
        ui->beamParametricMute->setChecked(first->GetMuted());
        ShowBeamMuteState(first->GetMuted());
    }
    if (single)
        return;
    if (const ZynOutputChannelSettings* second = settingsOf(2)) {
        ui->beam_channel_delay_2->setValue(second->GetDelay());
        ui->BeamDelayTime2->setCurrentText(second->GetDelayUnit());
        ui->beam_channel_gain_2->setValue(second->GetGain());
        ui->beamParametricMute2->setChecked(second->GetMuted());
        ShowSecondBeamMuteState(second->GetMuted());
        // The second beam's mute appears on two buttons, and both are set from the same flag.
        ui->BeamControlLowerMute->setChecked(second->GetMuted());
    }
}

void ZynProcessorSettings::SetProductIntControlsEnabled(bool enabled)
{
    // Only the ALDREN types tie these controls to the "All Pass" choice.
    const bool on = !IsAldrenType() || enabled;
    ui->APFEnabledButton->setEnabled(on);
    ui->polarityBtn->setEnabled(on);
    // The band index runs over the enable buttons and is used on the frequency and Q boxes too, so
    // those arrays must not be shorter.
    for (std::size_t band = 0; band < m_allPassEnableButtons.size(); ++band) {
        for (QWidget* widget : std::initializer_list<QWidget*> {
                 m_allPassEnableButtons[band], m_allPassFreqBoxes[band], m_allPassQBoxes[band] }) {
            if (widget)
                widget->setEnabled(on);
        }
    }
}

// Clears the checks and the four graph labels, so that PopulateUIValues can mark the shown output
// without leaving an earlier one checked.
void ZynProcessorSettings::ResetChannelButtons()
{
    for (QPushButton* button : m_outputChannelButtons)
        setChecked(button, false);
    for (QLabel* label : { ui->G_graphLabel_1, ui->G_graphLabel_2, ui->G_graphLabel_3, ui->G_graphLabel_4 })
        label->clear();
}

// ---------------------------------------------------------------------------
// Presenters

void ZynProcessorSettings::ShowEqualizationTexts(bool enabled)
{
    const QString text
        = enabled ? QStringLiteral("Equalization\n Enabled") : QStringLiteral("Equalization\n Bypassed");
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui->call_CS_EqualizationEnabled,
             ui->parametricEqualizationEnabledButton, ui->velformEqualizationEnabled, ui->eqEnableAllPass,
             ui->eqEnableAllPass_2, ui->EQLMBCBtn })
        button->setText(text);
}

void ZynProcessorSettings::ShowParametricState(bool enabled)
{
    const QString text
        = enabled ? QStringLiteral("Parametric\n Enabled") : QStringLiteral("Parametric\n Bypassed");
    ui->parametricParametricEnabledButton->setText(text);
    ui->call_CS_ParametricEnabled->setText(text);
}

void ZynProcessorSettings::ShowBeamParametricState(bool enabled)
{
    ui->beamParametricParametricEnabledButton_2->setText(
        enabled ? QStringLiteral("Parametric\n Enabled") : QStringLiteral("Parametric\n Bypassed"));
}

// Sets both the check and the text of the two shaping buttons; the family name in the text depends
// on the processor type.
void ZynProcessorSettings::ShowShapingState(bool enabled)
{
    const QString family = IsMarrickType() ? QStringLiteral("Clarivex") : QStringLiteral("Velform");
    const QString text = family + (enabled ? QStringLiteral("\n Enabled") : QStringLiteral("\n Bypassed"));
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { ui->velformBtn, ui->call_CS_VelformEnabled }) {
        button->setChecked(enabled);
        button->setText(text);
    }
    // Enables the bands whatever the argument is. Code that locks single bands, as ShowOutput does
    // for the Marrick types, therefore has to run after this.
    SetClarivexBandsEnabled(true);
}

// Changes the text alone. The caller sets the checked state, in contrast to ShowRowMuteState,
// which does both.
void ZynProcessorSettings::ShowMuteState(bool muted)
{
    ui->call_CS_Mute->setText(muteText(muted));
}

void ZynProcessorSettings::ShowBeamMasterMuteState(bool muted)
{
    ui->beamMasterMute->setText(muteText(muted));
}

void ZynProcessorSettings::ShowBeamMuteState(bool muted)
{
    ui->beamParametricMute->setText(muteText(muted));
}

void ZynProcessorSettings::ShowSecondBeamMuteState(bool muted)
{
    ui->beamParametricMute2->setText(muteText(muted));
}

void ZynProcessorSettings::ShowRowMuteState(int row, bool muted)
{
    // Rows outside 0 to 15 and rows without a button are ignored; the range test comes first so
    // that the array is not read out of bounds.
    if (row < 0 || row >= 16 || !m_muteButtons[std::size_t(row)])
        return;
    m_muteButtons[std::size_t(row)]->setChecked(muted);
    m_muteButtons[std::size_t(row)]->setText(muteText(muted));
}

void ZynProcessorSettings::ShowPolarityState(bool normal)
{
    ui->call_CS_Polarity->setText(polarityText(normal));
}

// Sets check and text together, so callers need just the stored flag, where true means normal.
void ZynProcessorSettings::ShowDIPolarityState(bool normal)
{
    ui->polarityBtn->setChecked(normal);
    ui->polarityBtn->setText(polarityText(normal));
}

void ZynProcessorSettings::ShowBeamPolarityState(bool normal)
{
    if (IsVeskType())
        ui->beamPolarity->setText(polarityText(normal));
}

void ZynProcessorSettings::ShowRowPolarityState(int row, bool normal)
{
    if (row < 0 || row >= 16 || !m_polarityButtons[std::size_t(row)])
        return;
    m_polarityButtons[std::size_t(row)]->setChecked(normal);
    m_polarityButtons[std::size_t(row)]->setText(polarityText(normal));
}

void ZynProcessorSettings::ShowRowEqState(int row, bool enabled)
{
    if (row < 0 || row >= 16 || !m_eqEnableButtons[std::size_t(row)])
        return;
    m_eqEnableButtons[std::size_t(row)]->setChecked(enabled);
    m_eqEnableButtons[std::size_t(row)]->setText(enabledText(enabled));
}

void ZynProcessorSettings::ShowHighPassState(bool enabled)
{
    ui->call_CS_HighPassBypassed->setText(enabledText(enabled));
}

void ZynProcessorSettings::ShowLowPassState(bool enabled)
{
    ui->call_CS_LowPassBypassed->setText(enabledText(enabled));
}

void ZynProcessorSettings::ShowAtmosCorrectionState(bool enabled)
{
    ui->call_CS_AtmosCorrectionBypassed->setText(enabledText(enabled));
}

void ZynProcessorSettings::ShowParametricBandState(bool enabled, int band)
{
    // Bands are numbered from 1 on the buttons, so band 0 is labelled with 1 and its state. An
    // index outside the array is ignored.
    if (band >= 0 && band < int(m_parametricEnableButtons.size()))
        m_parametricEnableButtons[std::size_t(band)]->setText(
            QString::number(band + 1) + ' ' + enabledText(enabled));
}

void ZynProcessorSettings::ShowBeamBandState(bool enabled, int band)
{
    if (band >= 0 && band < int(m_beamParametricEnableButtons.size()))
        m_beamParametricEnableButtons[std::size_t(band)]->setText(
            QString::number(band + 1) + ' ' + enabledText(enabled));
}

// Keeps the count of enabled bands and the select-all state in step after one band was switched.
// Call it once per real change, since it moves the count by one without looking at the other
// bands.
void ZynProcessorSettings::OnParametricBandToggled(
    QPushButton* button, ZynParametricEqSettings* parametric, bool enabled, int band)
{
    const QString number = QString::number(band + 1);
    if (enabled) {
        const int before = m_parametricBandCount++;
        // The first test uses the count before the increment and the second the count after it:
        // going from 9 to 10 bands, or from 4 to 5 on the VESK types, means all are on.
        if (before == 9 || (IsVeskType() && m_parametricBandCount == 5))
            ParametricEnableAll();
        if (button)
            button->setText(number + QStringLiteral(" Enabled"));
        return;
    }
    // One disabled band is enough to end select-all, so the buttons are reset without looking at
    // the remaining count.
    --m_parametricBandCount;
    ui->parametricSelectAllButton->setChecked(false);
    ui->parametricSelectAllButton->setText(selectAllText(false));
    if (IsVeskType()) {
        ui->beamParametricSelectAllButton_4->setChecked(false);
        ui->beamParametricSelectAllButton_4->setText(selectAllText(false));
    }
    if (button)
        button->setText(number + QStringLiteral(" Bypassed"));
    // The stored flag is cleared too; otherwise LoadParametricControls would show select-all as on
    // again at the next load.
    if (parametric)
        parametric->SetSelectAllEnabled(false);
}
