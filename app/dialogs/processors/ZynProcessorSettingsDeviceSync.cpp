// Device synchronisation: the window follows the device link of the shown
// processor, refreshes its controls and plots from the model when the device
// reports a change (the link's parser has written the model already) and
// sends a whole processor after bulk edits. A refresh never sends anything:
// controls are set with their signals blocked, or through setChecked, which
// does not emit clicked.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynControlPointParser.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <utility>

namespace {

using ZynProcessorSettingsHelpers::debugLog;
using ZynProcessorSettingsHelpers::enabledText;
using ZynProcessorSettingsHelpers::setBlocked;

// These counts bound the band numbers that bandInBlock accepts. The widget arrays must hold at
// least that many entries, because the band handlers index them without another range check.
constexpr int kParametricBands = 10;
constexpr int kShapingGains = 5;
constexpr int kShapingCorners = 4;
constexpr int kAllPassBands = 3;
constexpr int kProductIntBands = 14;
constexpr int kLowMidArrays = 4;
// Outputs run from 0 to 15. ApplyDeviceReport tests a reported output against this count before it
// looks the channel up.
constexpr int kRowCount = 16;
// Reports shown as they come in one turn of the event loop; later ones wait for the next turn.
constexpr int kImmediateDeviceReports = 16;

// Accepts a null widget and does nothing then. The blocker lives until the function returns, so
// the text change reaches no slot that would treat it as an edit by the user.
template <typename Widget> void setCurrentTextBlocked(Widget* widget, const QString& text)
{
    if (!widget)
        return;
    const QSignalBlocker blocker(widget);
    widget->setCurrentText(text);
}

// Matches whole names, case included: "gain" matches "gain" but neither "Gain" nor "gains".
bool isOneOf(const QString& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names) {
        if (name == QLatin1String(candidate))
            return true;
    }
    return false;
}

// The band (or array) number of a band parameter; -1 for text that is not a
// whole number.
int bandNumber(const QString& text)
{
    // The number is returned as it was sent, counted from 1 in most blocks: "3" gives 3, while ""
    // or "delay_integration" gives -1. Since -1 lies outside every range tested in bandInBlock,
    // bad text is refused there wherever a band is needed.
    bool ok = false;
    const int band = text.toInt(&ok);
    return ok ? band : -1;
}

// The device is a peer, not trusted: a band parameter must name a band of its
// block before anything indexes the widget arrays. Parameters that carry no
// band pass.
bool bandInBlock(ZYN_QUENOR_SUBS_DATA kind, const QString& parameter, const QString& index)
{
    const int band = bandNumber(index);
    // The ranges depend on the parameter as well as on the block. For SUBS_VELFORM a "gain" of
    // band 5 passes, but a "slope" of band 5 is refused because there are only four corners. A new
    // parameter that indexes a widget array must be added here too, or it passes unchecked.
    switch (kind) {
    case SUBS_EQ:
        if (!isOneOf(parameter, { "band_bypass", "frequency", "bandwidth", "gain" }))
            return true;
        return band >= 1 && band <= kParametricBands;
    case SUBS_VELFORM:
        if (parameter == QLatin1String("gain"))
            return band >= 1 && band <= kShapingGains;
        if (isOneOf(parameter, { "frequency", "slope" }))
            return band >= 1 && band <= kShapingCorners;
        return true;
    // The all-pass enable flags have a slot 0 ahead of the three bands, so "band_bypass" may name
    // 0 to 3. Frequency and q have no such slot and start at 1.
    case SUBS_ALLPASS:
        if (parameter == QLatin1String("band_bypass"))
            return band >= 0 && band <= kAllPassBands;
        if (isOneOf(parameter, { "frequency", "q" }))
            return band >= 1 && band <= kAllPassBands;
        return true;
    case SUBS_DELAY_INTEGRATION:
        if (!isOneOf(parameter, { "band_bypass", "frequency", "q" }))
            return true;
        return band >= 1 && band <= kProductIntBands;
    // Here the index names an array and not a band, and it is required whatever the parameter is.
    case SUBS_BEAM_CONTROL_ARRAY:
        return band >= 1 && band <= kLowMidArrays;
    default:
        return true;
    }
}

} // namespace

// Looks up the node of the processor named in the combo box and listens to its parser. It must run
// again whenever the shown processor or the active project changes, since SendAllOutputsToDevice
// uses the m_aldrenNode stored here.
void ZynProcessorSettings::UpdateAldrenNode()
{
    // Also runs when the active project changes: m_device may belong to the
    // project that went, so it is only compared, never read, until the active
    // project confirms it.
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    const QString name = ui->deviceNameComboBox->currentText();
    // The name is looked up in the active project and the result compared by pointer. A processor
    // of the same name in another project is a different object, so the node is cleared instead of
    // being taken from the wrong project.
    if (!m_device || !project || project->GetSignalProcessor(name) != m_device) {
        m_aldrenNode = nullptr;
        return;
    }
    // Connections made for processors shown earlier are not undone here. Their reports still
    // arrive, and ApplyDeviceReport drops them by device name.
    m_aldrenNode = project->GetAldrenNode(name);
    if (!m_aldrenNode)
        return;
    // One connection per parser, however often the processor is shown again.
    if (ZynControlPointParser* parser = m_aldrenNode->GetControlPointParser())
        connect(parser, &ZynControlPointParser::UpdateProcessorSettingsUI, this,
            &ZynProcessorSettings::subscribeDataUpdate, Qt::UniqueConnection);
}

// Sends the whole output settings, or does nothing when the processor is of another type, has no
// node or is not connected. Nothing is queued here for a later connection.
void ZynProcessorSettings::SendAllOutputsToDevice()
{
    if (m_device && IsAldrenType() && m_aldrenNode && m_aldrenNode->IsConnected())
        m_aldrenNode->SendOutputSettings();
}

// Entry point for the parser's signal. A report says only what changed, not the new value: the
// handlers read that from the model. This is why dropping a repeated report loses nothing, as the
// one that is kept shows the latest value when it is applied.
void ZynProcessorSettings::subscribeDataUpdate(int output, const QString& parameter, const QString& index,
    const QString& deviceName, const QString& block, ZYN_QUENOR_SUBS_DATA kind)
{
    if (!m_device)
        return;
    const DeviceReport report { output, parameter, index, deviceName, block, kind };
    // A device may report far faster than the window redraws: the first few
    // reports of a burst show at once, the others (each once) when the event
    // loop comes back, with one snapshot check for them all.
    if (!m_deviceReportFlushPending) {
        m_deviceReportFlushPending = true;
        m_immediateDeviceReports = 0;
        // With this as the context object, the timer call is dropped if the window is destroyed
        // before the event loop returns.
        QTimer::singleShot(0, this, [this] { FlushDeviceReports(); });
    }
    if (m_immediateDeviceReports >= kImmediateDeviceReports) {
        // The key holds every field of the report, so only exact repeats are merged. The texts go
        // in through a single arg call, which keeps a "%4" inside a device's text from being taken
        // for a placeholder.
        const QString key = QStringLiteral("%1/%2/%3/%4/%5/%6")
                                .arg(output)
                                .arg(int(kind))
                                .arg(parameter, index, block, deviceName);
        if (!m_queuedDeviceReportKeys.contains(key)) {
            m_queuedDeviceReportKeys.insert(key);
            m_queuedDeviceReports << report;
        }
        return;
    }
    ++m_immediateDeviceReports;
    ApplyDeviceReport(report);
    CheckCurrentSnapshotAgainstDevice();
}

// Ends the burst that subscribeDataUpdate started and applies what was queued, in order of
// arrival.
void ZynProcessorSettings::FlushDeviceReports()
{
    // The queue is emptied and the flag cleared before any report is applied. A report that
    // arrives during the loop then starts a new burst with its own timer, and does not change the
    // list being walked.
    const QVector<DeviceReport> reports = std::exchange(m_queuedDeviceReports, {});
    m_queuedDeviceReportKeys.clear();
    m_deviceReportFlushPending = false;
    // An empty queue needs no snapshot check, because each report shown at once has already had
    // its own. If the device has gone, the queued reports are discarded.
    if (!m_device || reports.isEmpty())
        return;
    for (const DeviceReport& report : reports)
        ApplyDeviceReport(report);
    CheckCurrentSnapshotAgainstDevice();
}

// Gate for both the immediate and the queued reports. The device name is compared at this point
// and not on arrival, so a report queued before the user switched processors is not shown on the
// new one.
void ZynProcessorSettings::ApplyDeviceReport(const DeviceReport& report)
{
    const ZYN_QUENOR_SUBS_DATA kind = report.kind;
    // The range test relies on SUBS_MUTE being the first and SUBS_BEAM_CONTROL_ARRAY the last of
    // the handled kinds in the enum. A new kind outside these two would be dropped without a log
    // entry.
    if (!m_device || report.deviceName != m_device->GetDeviceName() || kind < SUBS_MUTE
        || kind > SUBS_BEAM_CONTROL_ARRAY)
        return;
    const int output = report.output;
    // Beam control arrays belong to the processor and not to an output, so their output number is
    // not tested. For other kinds the range is tested before OutputAt is called.
    const bool outputKnown
        = kind == SUBS_BEAM_CONTROL_ARRAY || (output >= 0 && output < kRowCount && OutputAt(output));
    if (!outputKnown || !bandInBlock(kind, report.parameter, report.index)) {
        debugLog(QStringLiteral("Ignored device update %1 of output %2, %3 %4")
                     .arg(int(kind))
                     .arg(output)
                     .arg(report.parameter, report.index));
        return;
    }
    ApplyDeviceUpdate(output, report.parameter, report.index, report.block, kind);
}

// Shows one report that has passed ApplyDeviceReport; call it only from there. Overview rows are
// refreshed for any output, the detail controls only when the output is the current one. The code
// relies on the channel being present for every kind but the beam control arrays.
void ZynProcessorSettings::ApplyDeviceUpdate(int output, const QString& parameter, const QString& index,
    const QString& block, ZYN_QUENOR_SUBS_DATA kind)
{
    ZynOutputChannel* channel = OutputAt(output);
    ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    const bool current = output == CurrentOutputIndex();
    switch (kind) {
    case SUBS_MUTE:
        if (!settings)
            return;
        if (ZynMuteButton* row = RowWidget(m_muteButtons, output)) {
            const QSignalBlocker blocker(row);
            ShowRowMuteState(output, settings->GetMuted());
        }
        if (current) {
            ui->call_CS_Mute->setChecked(settings->GetMuted());
            ShowMuteState(settings->GetMuted());
        }
        // Tells the listeners of this window about the change, for outputs that are not current as
        // well.
        emit processorUpdated(m_device, ZYN_CHANNEL_MUTE, output);
        return;
    case SUBS_GAIN:
        if (!settings)
            return;
        setBlocked(RowWidget(m_gainSpinBoxes, output), settings->GetGain());
        if (current)
            setBlocked(ui->call_CS_Gain, settings->GetGain());
        emit processorUpdated(m_device, ZYN_CHANNEL_GAIN, output);
        return;
    case SUBS_DELAY:
        ApplyDeviceDelayUpdate(output);
        return;
    case SUBS_POLARITY_REVERSAL:
        // The product-integration polarity comes as its own kind.
        if (index == QLatin1String("delay_integration") || !settings)
            return;
        if (ZynInvertedButton* row = RowWidget(m_polarityButtons, output)) {
            const QSignalBlocker blocker(row);
            ShowRowPolarityState(output, settings->GetPolarity());
        }
        UpdatePolarityResponse(output);
        if (current) {
            ui->call_CS_Polarity->setChecked(settings->GetPolarity());
            ShowPolarityState(settings->GetPolarity());
        }
        emit processorUpdated(m_device, ZYN_CHANNEL_POLARITY, output);
        return;
    case SUBS_EQUALIZATION_BYPASS:
        // The channel is used without a null test here, because ApplyDeviceReport has already
        // found it for this kind.
        if (ZynBypassButton* row = RowWidget(m_eqEnableButtons, output)) {
            const QSignalBlocker blocker(row);
            ShowRowEqState(output, channel->GetEqualizationEnabled());
        }
        if (current)
            SetEqualizationEnabled(channel->GetEqualizationEnabled());
        // Every block of the output, the low-mid all-pass included on the
        // networked types that report.
        ApplyParametricValues(output);
        UpdatePlotHandles(true);
        return;
    case SUBS_NAME:
        ApplyDeviceNameUpdate(output);
        return;
    case SUBS_DELAY_TYPE:
        // A new unit changes how the delay is shown and not only its label. The unit text is set
        // first, then the delay itself with its range and decimals, and last the affixes of the
        // row.
        if (!settings)
            return;
        if (QLabel* unit = RowWidget(m_delayUnitLabels, output))
            unit->setText(ShortDelayUnit(settings->GetDelayUnit()));
        if (current)
            setCurrentTextBlocked(ui->call_CS_DelayTime, settings->GetDelayUnit());
        ApplyDeviceDelayUpdate(output);
        SetRowDelayAffixes(output);
        return;
    case SUBS_BYPASS:
        ApplyDeviceBypassUpdate(output, block);
        return;
    case SUBS_HIGHPASS:
        ApplyDeviceHighPassUpdate(output, parameter);
        return;
    case SUBS_LOWPASS:
        ApplyDeviceLowPassUpdate(output, parameter);
        return;
    case SUBS_ATMOSPHERIC:
        ApplyDeviceAtmosphericUpdate(output, parameter);
        return;
    case SUBS_DELAY_INTEGRATION:
        ApplyDeviceDelayIntegrationUpdate(output, parameter, bandNumber(index));
        return;
    case SUBS_EQ:
        ApplyDeviceEqUpdate(output, parameter, bandNumber(index));
        return;
    case SUBS_VELFORM:
        ApplyDeviceVelformUpdate(output, parameter, bandNumber(index));
        return;
    case SUBS_ALLPASS:
        ApplyDeviceAllPassUpdate(output, parameter, bandNumber(index));
        return;
    case SUBS_BEAM_CONTROL_ALLPASS:
        ApplyDeviceLmbcUpdate(output, parameter);
        return;
    case SUBS_BEAM_CONTROL_ARRAY:
        ApplyDeviceBeamControlArrayUpdate(parameter, bandNumber(index));
        return;
    }
}

// Marks the current snapshot as modified once the processor differs from its stored configuration.
// A processor already flagged as modified skips the comparison, which spares the work on every
// report that follows.
void ZynProcessorSettings::CheckCurrentSnapshotAgainstDevice()
{
    if (!m_device || m_device->IsModified())
        return;
    // MatchContains finds the word anywhere in a cell of any column, so the hits still have to be
    // filtered by column below.
    const QList<QTableWidgetItem*> marked
        = ui->snapShotTable->findItems(QStringLiteral("Current"), Qt::MatchContains);
    for (const QTableWidgetItem* item : marked) {
        // The mark lives in the number column; a name or description that
        // says "Current" is no mark.
        if (item->column() != 0)
            continue;
        const int row = item->row();
        // GetSnapshot throws beyond the list: a row past it ends the check.
        if (row < 0 || row >= m_device->GetSnapshotCount())
            return;
        const ZynDeviceSnapshot* snapshot = m_device->GetSnapshot(row);
        if (snapshot && snapshot->GetConfiguration()->IsDifferentFrom(m_device)) {
            MarkCurrentSnapshotModified();
            return;
        }
    }
}

// Also called for a change of unit, so range and decimals are set anew each time and not only the
// value.
void ZynProcessorSettings::ApplyDeviceDelayUpdate(int output)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    setBlocked(RowWidget(m_delaySpinBoxes, output), settings->GetDelay());
    if (output == CurrentOutputIndex()) {
        const QSignalBlocker blocker(ui->call_CS_Delay);
        // Range and decimals must come before the value, since a double spin box clamps and rounds
        // a value to the limits in force when it is set. With an old maximum of 10, a delay of 25
        // would be shown as 10.
        ui->call_CS_Delay->setRange(0.0, MaxDelayForUnit(output));
        ui->call_CS_Delay->setDecimals(DelayDecimalsForUnit(output));
        ui->call_CS_Delay->setValue(settings->GetDelay());
    }
    emit processorUpdated(m_device, ZYN_CHANNEL_DELAY, output);
}

// Renames the output in the row, on the detail page and in the graph label. Without a row edit
// nothing is done, because the old name is read from it.
void ZynProcessorSettings::ApplyDeviceNameUpdate(int output)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    QLineEdit* row = RowWidget(m_outputNameEdits, output);
    if (!settings || !row)
        return;
    // Must be read before the row is overwritten: the signal at the end hands over both names so
    // that receivers can find the old one.
    const QString oldName = row->text();
    const QString newName = settings->GetLabel();
    {
        const QSignalBlocker blocker(row);
        row->setText(newName);
    }
    if (output == CurrentOutputIndex()) {
        {
            const QSignalBlocker blocker(ui->channelName_LineEdit);
            ui->channelName_LineEdit->setText(newName);
        }
        QLabel* label = ui->G_graphLabel_1;
        // With several channels shown, the four labels are shared out by output number. Output
        // index 5 uses labels[1], which is G_graphLabel_2, and reads "Output 6: " and the name.
        if (ui->call_CS_MultipleChannelSelect->isChecked()) {
            QLabel* const labels[]
                = { ui->G_graphLabel_1, ui->G_graphLabel_2, ui->G_graphLabel_3, ui->G_graphLabel_4 };
            label = labels[output % 4];
        }
        label->setText(QStringLiteral("Output %1: %2").arg(output + 1).arg(newName.trimmed()));
    }
    emit UpdateOutputChannels(m_device->GetDeviceName(), oldName, newName);
}

// The block name chooses which enable state is refreshed. Each state has two buttons, which must
// be kept alike. A block name not listed here changes no button and only reaches the handle
// update.
void ZynProcessorSettings::ApplyDeviceBypassUpdate(int output, const QString& block)
{
    ZynOutputChannel* channel = OutputAt(output);
    if (!channel)
        return;
    const bool current = output == CurrentOutputIndex();
    // Becomes true only if the block just updated belongs to the current output. The other
    // handlers pass true whichever output was reported.
    bool drawn = false;
    if (block == QLatin1String("eq")) {
        if (current) {
            ui->parametricParametricEnabledButton->setChecked(channel->GetParametricEnabled());
            ui->call_CS_ParametricEnabled->setChecked(channel->GetParametricEnabled());
            ShowParametricState(channel->GetParametricEnabled());
        }
        UpdateParametric(output);
        drawn = current;
    } else if (block == QLatin1String("allpass")) {
        if (current) {
            ui->allPassEnabledButton->setChecked(channel->GetAllPassFlagEnabled());
            ui->call_CS_allPassEnabled->setChecked(channel->GetAllPassFlagEnabled());
            SettingAllPassUIBtns(channel->GetAllPassFlagEnabled());
        }
        UpdateNewAllPass(output);
        drawn = current;
    } else if (block == QLatin1String("velform")) {
        if (current) {
            ui->velformBtn->setChecked(channel->GetShapingEnabled());
            ui->call_CS_VelformEnabled->setChecked(channel->GetShapingEnabled());
            ShowShapingState(channel->GetShapingEnabled());
        }
        UpdateVelform(output);
        drawn = current;
    }
    UpdatePlotHandles(drawn);
}

// The controls are touched only for the current output, but the response is recalculated for any
// output.
void ZynProcessorSettings::ApplyDeviceHighPassUpdate(int output, const QString& parameter)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    if (output == CurrentOutputIndex()) {
        if (parameter == QLatin1String("frequency"))
            setBlocked(ui->call_CS_HighPassFrequency, settings->GetHighPassFrequency());
        else if (parameter == QLatin1String("type"))
            setCurrentTextBlocked(ui->call_CS_HighPass, settings->GetHighPassFilter());
        else if (parameter == QLatin1String("bypass")) {
            // In spite of the button's name, checked means that the filter is on: it takes the
            // model's enabled flag as it is. The low-pass and atmospheric buttons work the same
            // way.
            ui->call_CS_HighPassBypassed->setChecked(settings->GetHighPassEnabled());
            ShowHighPassState(settings->GetHighPassEnabled());
        }
    }
    UpdateHighPassLowPass(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceLowPassUpdate(int output, const QString& parameter)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    if (output == CurrentOutputIndex()) {
        if (parameter == QLatin1String("frequency"))
            setBlocked(ui->call_CS_LowPassFrequency, settings->GetLowPassFrequency());
        else if (parameter == QLatin1String("type"))
            setCurrentTextBlocked(ui->call_CS_LowPass, settings->GetLowPassFilter());
        else if (parameter == QLatin1String("bypass")) {
            ui->call_CS_LowPassBypassed->setChecked(settings->GetLowPassEnabled());
            ShowLowPassState(settings->GetLowPassEnabled());
        }
    }
    UpdateHighPassLowPass(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceAtmosphericUpdate(int output, const QString& parameter)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    if (output == CurrentOutputIndex()) {
        if (parameter == QLatin1String("distance")) {
            const double metres = settings->GetAtmosCorrectionDistance();
            setBlocked(ui->call_CS_AtmosCorrectionMeters, metres);
            // The model keeps the distance in metres only, and the feet box is derived from it:
            // 100 m is shown as about 328.08 ft. Both boxes are blocked so that neither converts
            // back into the other.
            setBlocked(ui->call_CS_AtmosCorrectionFeet, metres * 3.280839895013124);
        } else if (parameter == QLatin1String("gain")) {
            setCurrentTextBlocked(ui->call_CS_AtmosGainFactor, settings->GetAtmosCorrectionGainFactor());
        } else if (parameter == QLatin1String("bypass")) {
            ui->call_CS_AtmosCorrectionBypassed->setChecked(settings->GetAtmosCorrectionEnabled());
            ShowAtmosCorrectionState(settings->GetAtmosCorrectionEnabled());
        }
    }
    UpdateAtmosphericCorrection(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceDelayIntegrationUpdate(int output, const QString& parameter, int band)
{
    ZynOutputChannel* channel = OutputAt(output);
    ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    if (!settings)
        return;
    const bool current = output == CurrentOutputIndex();
    const ZynAllPassSettings* bank = channel->GetDelayIntegration();
    // For parameters without a band, such as "type", band may be -1 and b is then a huge number.
    // It is used only in the branches whose band bandInBlock has checked.
    const std::size_t b = std::size_t(band - 1);
    if (current && bank && parameter == QLatin1String("band_bypass")) {
        // The enable flags are read at the band number itself, while buttons, frequencies and q
        // values count from 0. Band 3 takes flag 3 but button 2 and frequency 2.
        m_allPassEnableButtons[b]->setChecked(bank->GetEnabled().value(band));
        UpdateProductIntBandButtons();
    } else if (current && bank && parameter == QLatin1String("frequency")) {
        setBlocked(m_allPassFreqBoxes[b], bank->GetFrequencies().value(band - 1));
    } else if (current && bank && parameter == QLatin1String("q")) {
        setBlocked(m_allPassQBoxes[b], bank->GetQPoints().value(band - 1));
    } else if (current && parameter == QLatin1String("bypass")) {
        ui->APFEnabledButton->setChecked(channel->GetDelayIntApfFlagEnabled());
        ShowApfState(channel->GetDelayIntApfFlagEnabled());
    } else if (current && parameter == QLatin1String("polarity_reversal")) {
        ShowDIPolarityState(settings->GetDiPolarity());
    } else if (parameter == QLatin1String("type")) {
        const QString key = settings->GetDelayIntegration();
        // An empty key and "OFF" both count as off and are shown as "OFF". Any other key is shown
        // as it stands, with the button checked.
        const bool on = !key.isEmpty() && key != QLatin1String("OFF");
        const QString text = on ? key : QStringLiteral("OFF");
        // The overview row shows every output's key.
        if (QPushButton* row = RowWidget(m_delayIntegrationButtons, output)) {
            const QSignalBlocker blocker(row);
            row->setText(text);
            row->setChecked(on);
        }
        if (current) {
            const QSignalBlocker blocker(ui->call_CS_DelayIntegration);
            ui->call_CS_DelayIntegration->setText(text);
            ui->call_CS_DelayIntegration->setChecked(on);
            // Only the "All Pass" key opens the band controls. Other keys leave the button checked
            // but the band controls disabled.
            SetProductIntControlsEnabled(key == QLatin1String("All Pass"));
        }
    }
    UpdateAllPass(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceEqUpdate(int output, const QString& parameter, int band)
{
    ZynOutputChannel* channel = OutputAt(output);
    if (!channel)
        return;
    ZynParametricEqSettings* parametric = channel->GetParametric();
    if (output == CurrentOutputIndex() && parametric) {
        // Valid only in the four band branches below, for which bandInBlock has ensured a band
        // from 1 to 10. Here the enable flags count from 0 like the other values: band 1 is entry
        // 0 throughout.
        const std::size_t b = std::size_t(band - 1);
        if (parameter == QLatin1String("band_bypass")) {
            const bool enabled = parametric->GetBandEnabled().value(band - 1);
            QPushButton* button = m_parametricEnableButtons[b];
            // Devices report unchanged states too (the echo of our own push);
            // only a change may move the band count behind "Select All".
            const bool changed = button->isChecked() != enabled;
            button->setChecked(enabled);
            // setChecked does not emit clicked, so the toggle handler is called by hand to keep
            // the count right. An "on" report for a button that is already on leaves changed
            // false, and the band is not counted twice.
            if (changed)
                OnParametricBandToggled(button, parametric, enabled, band - 1);
        } else if (parameter == QLatin1String("frequency")) {
            setBlocked(m_parametricFreqBoxes[b], parametric->GetBandFrequencies().value(band - 1));
        } else if (parameter == QLatin1String("bandwidth")) {
            setBlocked(m_parametricBandwidthBoxes[b], parametric->GetBandwidths().value(band - 1));
        } else if (parameter == QLatin1String("gain")) {
            setBlocked(m_parametricGainBoxes[b], parametric->GetBandGains().value(band - 1));
        }
    }
    UpdateParametric(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceVelformUpdate(int output, const QString& parameter, int band)
{
    ZynOutputChannel* channel = OutputAt(output);
    if (!channel)
        return;
    const ZynShapingSettings* shaping = channel->GetShaping();
    if (output == CurrentOutputIndex() && shaping) {
        // The same index serves five gains but only four corners. The bound for each parameter was
        // applied in bandInBlock, so the arrays are not tested again here.
        const std::size_t b = std::size_t(band - 1);
        if (parameter == QLatin1String("gain"))
            setBlocked(m_shapeGainBoxes[b], shaping->GetBandGains().value(band - 1));
        else if (parameter == QLatin1String("frequency"))
            setBlocked(m_shapeFreqBoxes[b], shaping->GetCornerFrequencies().value(band - 1));
        else if (parameter == QLatin1String("slope"))
            setCurrentTextBlocked(m_shapeSlopeCombos[b], shaping->GetSlopes().value(band - 1));
    }
    UpdateVelform(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceAllPassUpdate(int output, const QString& parameter, int band)
{
    ZynOutputChannel* channel = OutputAt(output);
    if (!channel)
        return;
    const ZynAllPassSettings* bank = channel->GetAllPass();
    if (output == CurrentOutputIndex() && bank) {
        if (parameter == QLatin1String("band_bypass")) {
            const bool enabled = bank->GetEnabled().value(band);
            // Enable buttons and flags are indexed by the band number, with 0 allowed, so the
            // button array needs four entries. Frequency and q boxes have no entry for 0 and use
            // band - 1: for band 2, button 2 but box 1.
            m_newAllPassEnableButtons[std::size_t(band)]->setChecked(enabled);
            ShowAllPassSelectAllState(enabled);
            UpdateAllPassBandButtons();
        } else if (parameter == QLatin1String("frequency")) {
            setBlocked(m_newAllPassFreqBoxes[std::size_t(band - 1)], bank->GetFrequencies().value(band - 1));
        } else if (parameter == QLatin1String("q")) {
            setBlocked(m_newAllPassQBoxes[std::size_t(band - 1)], bank->GetQPoints().value(band - 1));
        }
    }
    UpdateNewAllPass(output);
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::ApplyDeviceBeamControlArrayUpdate(const QString& parameter, int arrayNumber)
{
    const int row = arrayNumber - 1;
    // The processor may have fewer arrays than the four rows of the tab, so the row is also tested
    // against its own count before the array is fetched.
    if (row < 0 || row >= kLowMidArrays || row >= m_device->GetBeamControlArrayCount())
        return;
    const ZynBeamControlArray* array = m_device->GetBeamControlArray(row);
    ZynLowMidBeamTab* tab = m_lowMidBeamTab;
    if (!array || !tab)
        return;
    const std::size_t r = std::size_t(row);
    // Blocks the tab's own signals for the whole refresh, in addition to those of the single
    // widgets. Otherwise the tab could announce the device's change as an edit.
    const QSignalBlocker tabBlocker(tab);
    if (parameter == QLatin1String("name")) {
        tab->SetArrayNameSilently(row, array->GetName());
    } else if (parameter == QLatin1String("bypass")) {
        if (ZynBypassButton* status = tab->m_statusButtons[r]) {
            const QSignalBlocker blocker(status);
            status->setChecked(array->GetEnabled());
            status->setText(enabledText(array->GetEnabled()));
        }
        // An array that is switched off shows no associated outputs, so the field is emptied here.
        // For one that is on, the validation at the end is run instead.
        if (!array->GetEnabled() && tab->m_associatedOutputsEdits[r]) {
            const QSignalBlocker blocker(tab->m_associatedOutputsEdits[r]);
            tab->m_associatedOutputsEdits[r]->clear();
        }
    } else if (parameter == QLatin1String("control_type")) {
        setCurrentTextBlocked(tab->m_controlTypeCombos[r], array->GetControlType());
    } else if (parameter == QLatin1String("elements_per_output")) {
        setCurrentTextBlocked(tab->m_elementsPerOutCombos[r], QString::number(array->GetElementsPerOutput()));
    } else if (parameter == QLatin1String("starting_output_number")) {
        setCurrentTextBlocked(tab->m_startOnOutputCombos[r], QString::number(array->GetStartOnOutput()));
    } else if (parameter == QLatin1String("number_of_elements")) {
        setCurrentTextBlocked(tab->m_noOfElementsCombos[r], QString::number(array->GetNumberOfElements()));
    } else if (parameter == QLatin1String("product_type")) {
        setCurrentTextBlocked(tab->m_productTypeCombos[r], array->GetProductType());
    } else if (parameter == QLatin1String("starting_element")) {
        setCurrentTextBlocked(tab->m_elementLocationCombos[r], QString::number(array->GetElementLocation()));
    } else if (parameter == QLatin1String("beam_angle")) {
        setBlocked(tab->m_beamAngleSpinBoxes[r], array->GetBeamAngle());
    }
    // Runs after any parameter, since most of them bear on which outputs the array takes up. The
    // status button has been refreshed above by then, so an array that has just been switched off
    // is skipped.
    if (tab->m_statusButtons[r] && tab->m_statusButtons[r]->isChecked())
        tab->ValidateOutputRanges(row, true);
}
