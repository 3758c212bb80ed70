// Channel settings of one output: gain, delay and its unit, polarity, mute,
// high and low pass, atmospheric correction and the output's name, edited on
// the Channel Settings tab or in a row of the device overview. Every edit
// writes the model, mirrors the other control of the output, marks the
// snapshot, redraws, tells the rest of the program and, for a connected
// ALDREN processor, sends the changed value to the device.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynControlPointParser.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

using ZynProcessorSettingsHelpers::debugLog;
using ZynProcessorSettingsHelpers::setBlocked;

// Range 0..maximum and the decimals, without reporting a clamped value.
void setDelayLimits(ZynDoubleSpinBox* box, double maximum, int decimals)
{
    if (!box)
        return;
    const QSignalBlocker blocker(box);
    // Decimals come before the range because a Qt double spin box rounds its bounds to the
    // decimals in force: a maximum of 10.42 set while the box has none would end as 10.
    box->setDecimals(decimals);
    box->setRange(0.0, maximum);
}

// Writes both affixes at once, so an empty string clears what an earlier unit left behind. A null
// box is accepted because SetFramesPrefix passes the result of RowWidget straight in.
void setAffixes(ZynDoubleSpinBox* box, const QString& prefix, const QString& suffix)
{
    if (!box)
        return;
    box->setPrefix(prefix);
    box->setSuffix(suffix);
}

// Compares the long unit names kept in the settings and shown in the unit combo box. The short
// forms such as "24fps" on the row labels do not match here; SetRowDelayAffixes tests those
// itself.
bool isFramesUnit(const QString& unit)
{
    return unit == QLatin1String("frames (24fps)") || unit == QLatin1String("frames (25fps)")
        || unit == QLatin1String("frames (30fps)");
}

// The unit may be an empty string, as when MaxBeamDelayForUnit finds no settings for an output, so
// the look-up has to yield an entry for that too.
const ZynOutputControlRanges::DelayUnitLimits& limitsOf(const QString& unit)
{
    return ZynOutputControlRanges::DelayLimits(unit);
}

const double kFeetToMetres = 0.3048;
const double kMetresToFeet = 3.280839895013124;

} // namespace

// Shared look-ups

ZynOutputChannel* ZynProcessorSettings::OutputAt(int output) const
{
    if (!m_device || !m_device->GetOutputMap())
        return nullptr;
    return m_device->GetOutputMap()->FindChannel(output);
}

// Null when there is no device, map or channel. A non-null result also proves that m_device is
// set, and callers such as RenameOutput rely on this when they use m_device without a check of
// their own.
ZynOutputChannelSettings* ZynProcessorSettings::OutputSettingsAt(int output) const
{
    ZynOutputChannel* channel = OutputAt(output);
    return channel ? channel->GetSettings() : nullptr;
}

// Gives -1 without a device or map. OutputSettingsAt returns null in that same state, so the slots
// that start from this index drop the edit at their settings check.
int ZynProcessorSettings::CurrentOutputIndex() const
{
    if (!m_device || !m_device->GetOutputMap())
        return -1;
    return m_device->GetOutputMap()->GetSelectedOutput();
}

// Reads the row number from a property of the widget that sent the signal. It has to run inside a
// slot started by a signal, since sender() is null in a direct call.
int ZynProcessorSettings::SenderIndex(const char* property) const
{
    return ZynProcessorSettingsHelpers::senderIndex(sender(), property);
}

// The tests run left to right, so IsAldrenType is reached only with a device and IsConnected only
// with a node. A true result therefore lets callers dereference m_aldrenNode directly.
bool ZynProcessorSettings::CanPushToDevice() const
{
    return m_device && IsAldrenType() && m_aldrenNode && m_aldrenNode->IsConnected();
}

// Last part of an edit whose value the caller has already stored: mark, recompute, send. The order
// matters because the updater and the push receive an output index rather than the new value. A
// null updater or an empty push skips that step.
void ZynProcessorSettings::CommitOutputEdit(
    int output, void (ZynProcessorSettings::*updater)(int), const std::function<void(ZynAldrenNode&)>& push)
{
    // While m_populated is false an edit still reaches the model and the device, but the snapshot
    // stays unmarked.
    if (m_populated)
        MarkCurrentSnapshotModified();
    if (updater)
        (this->*updater)(output);
    if (push && CanPushToDevice())
        push(*m_aldrenNode);
}

// Gain

void ZynProcessorSettings::OnGainValueChanged(float value)
{
    const int row = SenderIndex("GainNumber");
    // Follows the row last touched in the overview. It is separate from the map's selected output,
    // which decides below whether the Channel Settings tab shows this row and has to be mirrored.
    m_currentOutput = row;
    // Rows are numbered 0 to 15; an index outside that range ends the edit before the model is
    // looked up.
    if (row < 0 || row >= 16)
        return;
    ZynOutputChannelSettings* settings = OutputSettingsAt(row);
    if (!settings)
        return;
    // Mirrored with signals blocked, so the tab's gain control does not start its own slot and
    // carry out the same edit a second time.
    if (row == CurrentOutputIndex())
        setBlocked(ui->call_CS_Gain, value);
    // The model is written before the signal and the device call, because both pass just the row
    // and leave the receiver to find the value.
    settings->SetGain(value);
    if (m_populated)
        MarkCurrentSnapshotModified();
    emit processorUpdated(m_device, ZYN_CHANNEL_GAIN, row);
    if (CanPushToDevice())
        m_aldrenNode->SetGain(row);
    emit autoPredict();
}

// Counterpart of the row slot. The output comes from the map's selection instead of the sender,
// the row's spin box is the one mirrored, and m_currentOutput stays as it was.
void ZynProcessorSettings::OnCSGainValueChanged(float value)
{
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    setBlocked(RowWidget(m_gainSpinBoxes, output), value);
    settings->SetGain(value);
    if (m_populated)
        MarkCurrentSnapshotModified();
    emit processorUpdated(m_device, ZYN_CHANNEL_GAIN, output);
    if (CanPushToDevice())
        m_aldrenNode->SetGain(output);
    emit autoPredict();
}

// Delay

void ZynProcessorSettings::OnDelayValueChanged(double)
{
    debugLog(
        QStringLiteral("On Delay Value Changed.. Method ZynProcessorSettings::OnDelayValueChanged Start"));
    const int row = SenderIndex("DelayNumber");
    m_currentOutput = row;
    ZynOutputChannelSettings* settings = OutputSettingsAt(row);
    ZynDoubleSpinBox* box = RowWidget(m_delaySpinBoxes, row);
    if (settings && box) {
        // Besides returning the maximum, this call refreshes the "0:" prefix on the controls of
        // the selected output.
        const float maximum = MaxDelayForUnit(row);
        const int decimals = DelayDecimalsForUnit(row);
        // The new limits can clamp or round what was typed, which is why the slot ignores its
        // argument and reads the box afterwards. With samples (96kHz) there are no decimals, so
        // 12.34 is stored as 12.
        setDelayLimits(box, maximum, decimals);
        if (row == CurrentOutputIndex()) {
            // The tab's box gets the same limits before the value; otherwise a range left from
            // another unit could clamp the mirrored number.
            setDelayLimits(ui->call_CS_Delay, maximum, decimals);
            setBlocked(ui->call_CS_Delay, box->value());
        }
        settings->SetDelay(float(box->value()));
        if (m_populated)
            MarkCurrentSnapshotModified();
        emit processorUpdated(m_device, ZYN_CHANNEL_DELAY, row);
        if (CanPushToDevice())
            m_aldrenNode->SetDelay(row);
        emit autoPredict();
    }
    debugLog(QStringLiteral("Method ZynProcessorSettings::OnDelayValueChanged End"));
}

// Left unconnected: a row delay without marking or prediction.
void ZynProcessorSettings::DelayValueChanged(float value)
{
    const int row = SenderIndex("DelayNumber");
    ZynOutputChannelSettings* settings = OutputSettingsAt(row);
    if (!settings)
        return;
    if (row == CurrentOutputIndex())
        ui->call_CS_Delay->setValue(value);
    settings->SetDelay(value);
    emit processorUpdated(m_device, ZYN_CHANNEL_DELAY, row);
    if (CanPushToDevice())
        m_aldrenNode->SetDelay(row);
}

// Brings the delay boxes of the selected output to the range and decimals of its unit. Values
// outside the new range are clamped silently, so callers that still need the old delay must read
// it from the model first.
void ZynProcessorSettings::ApplyCurrentDelayLimits()
{
    const int output = CurrentOutputIndex();
    const bool column = m_device && IsVeskType();
    // The beam variant takes its maximum from another field of the limits table and leaves the
    // frames prefix untouched, while MaxDelayForUnit updates it.
    const float maximum = column ? MaxBeamDelayForUnit(output) : MaxDelayForUnit(output);
    const int decimals = DelayDecimalsForUnit(output);
    // Outputs 0 and 1 share the first beam delay box; higher ones use the second.
    if (column)
        setDelayLimits(output <= 1 ? ui->beam_channel_delay : ui->beam_channel_delay_2, maximum, decimals);
    setDelayLimits(ui->call_CS_Delay, maximum, decimals);
    setDelayLimits(RowWidget(m_delaySpinBoxes, output), maximum, decimals);
}

// Expects the caller to have checked that the output has settings. The argument goes to the row's
// box; the model is written by the handler of the "CSDelay" key, which reads the tab's control
// itself, so that control must already hold the new delay.
void ZynProcessorSettings::StoreChannelDelay(double value)
{
    const int output = CurrentOutputIndex();
    ApplyCurrentDelayLimits();
    setBlocked(RowWidget(m_delaySpinBoxes, output), value);
    emit deviceValueChanged(QStringLiteral("CSDelay"));
}

// Reads the control instead of the argument and stores the delay without asking for a prediction,
// unlike onCallCSDelayValueChanged.
void ZynProcessorSettings::OnCSDelayEditingFinished(double)
{
    if (OutputSettingsAt(CurrentOutputIndex()))
        StoreChannelDelay(ui->call_CS_Delay->value());
    debugLog(QStringLiteral("Method ZynProcessorSettings::OnCSDelayEditingFinished End"));
}

void ZynProcessorSettings::onCallCSDelayValueChanged(double value)
{
    debugLog(QStringLiteral(
        "on Call CS Delay Value Changed.. Method ZynProcessorSettings::onCallCSDelayValueChanged Start"));
    if (OutputSettingsAt(CurrentOutputIndex())) {
        StoreChannelDelay(value);
        emit autoPredict();
    }
    debugLog(QStringLiteral("Method ZynProcessorSettings::onCallCSDelayValueChanged End"));
}

void ZynProcessorSettings::on_call_CS_DelayTime_currentIndexChanged(const QString& text)
{
    // A marker text rather than a unit: it opens the delay boxes to 0..2000 and leaves before the
    // settings are looked up, so it also works without a device.
    if (text == QLatin1String("constructing")) {
        ui->call_CS_Delay->setRange(0.0, 2000.0);
        for (ZynDoubleSpinBox* box : m_delaySpinBoxes) {
            if (box)
                box->setRange(0.0, 2000.0);
        }
        return;
    }
    ZynOutputChannelSettings* settings = OutputSettingsAt(CurrentOutputIndex());
    if (!settings)
        return;
    // Delay and unit must both be read before the signal below. Its handler overwrites the stored
    // unit with the combo box text, after which the old and new units would be equal and nothing
    // would be converted.
    const float delay = settings->GetDelay();
    const QString oldUnit = settings->GetDelayUnit();
    // Stores the new unit; the device gets it with the delay still in the old one.
    emit deviceValueChanged(QStringLiteral("CSdelayTimeUnit"));
    // This call also applies the limits of the new unit, so the converted number is clamped to the
    // new range and not to the old one.
    const float converted = ConvertDelay(delay, text, oldUnit);
    ui->call_CS_Delay->show();
    // Not blocked: a changed value reaches the device through the delay slots.
    ui->call_CS_Delay->setValue(converted);
    // As shown and sent: rounded to the unit's decimals.
    settings->SetDelay(float(ui->call_CS_Delay->value()));
}

// Delay units

QString ZynProcessorSettings::ShortDelayUnit(const QString& unit)
{
    return QString::fromLatin1(limitsOf(unit).shortLabel);
}

// Converts first and then refreshes the limits of the selected output. The new unit must already
// be in the settings and the combo box, since the limits are derived from there and not from the
// arguments.
float ZynProcessorSettings::ConvertDelay(float value, const QString& newUnit, const QString& oldUnit)
{
    const float converted = ZynControlPointParser::ConvertDelay(value, newUnit, oldUnit);
    ApplyCurrentDelayLimits();
    return converted;
}

// Has a side effect: the frames prefix is rewritten on each call. An output without settings is
// treated as using milliseconds.
float ZynProcessorSettings::MaxDelayForUnit(int output)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    const QString unit = settings ? settings->GetDelayUnit() : QStringLiteral("milliseconds");
    // Cleared first and set again just for frames, so leaving a frames unit removes the "0:". The
    // prefix belongs to the selected output even when the maximum is asked for another row.
    SetFramesPrefix(false);
    if (isFramesUnit(unit))
        SetFramesPrefix(true);
    return limitsOf(unit).maximum;
}

// For the selected output, up to index 2, the unit is taken from the beam combo boxes: the first
// for outputs 0 and 1, the second for output 2. Other outputs use the unit in their settings.
float ZynProcessorSettings::MaxBeamDelayForUnit(int output)
{
    QString unit;
    if (output == CurrentOutputIndex() && output <= 2)
        unit = (output <= 1 ? ui->BeamDelayTime : ui->BeamDelayTime2)->currentText();
    else if (const ZynOutputChannelSettings* settings = OutputSettingsAt(output))
        unit = settings->GetDelayUnit();
    return limitsOf(unit).beamMaximum;
}

// Returns the decimals and also sets the step of the spin boxes, so calling it changes the
// controls.
int ZynProcessorSettings::DelayDecimalsForUnit(int output)
{
    ZynDoubleSpinBox* row = RowWidget(m_delaySpinBoxes, output);
    // Starts from the fine step because an earlier call for a samples unit may have left a step of
    // 1.
    ui->call_CS_Delay->setSingleStep(0.01);
    if (row)
        row->setSingleStep(0.01);
    const bool column = m_device && IsVeskType();
    QString unit;
    // For the selected output the unit on screen counts, from the beam combo boxes on a column and
    // the channel combo box otherwise. Other outputs use their stored unit; without settings it
    // stays empty and gives two decimals.
    if (output == CurrentOutputIndex()) {
        if (!column)
            unit = ui->call_CS_DelayTime->currentText();
        else
            unit = (output <= 1 ? ui->BeamDelayTime : ui->BeamDelayTime2)->currentText();
    } else if (const ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        unit = settings->GetDelayUnit();
    }
    // Samples are whole numbers, so the arrows step by 1 and no decimals are shown.
    if (unit == QLatin1String("samples (96kHz)")) {
        ui->call_CS_Delay->setSingleStep(1.0);
        if (row)
            row->setSingleStep(1.0);
        return 0;
    }
    if (unit == QLatin1String("samples (48kHz)")) {
        (output <= 1 ? ui->beam_channel_delay : ui->beam_channel_delay_2)->setSingleStep(1.0);
        return 0;
    }
    return 2;
}

// Switching on needs a frames unit in the channel combo box as well, so a question about a row in
// frames does not put "0:" on a selected output in milliseconds. Switching off has no such
// condition.
void ZynProcessorSettings::SetFramesPrefix(bool on)
{
    ZynDoubleSpinBox* row = RowWidget(m_delaySpinBoxes, CurrentOutputIndex());
    if (on && !isFramesUnit(ui->call_CS_DelayTime->currentText()))
        return;
    const QString prefix = on ? QStringLiteral("0:") : QString();
    setAffixes(ui->call_CS_Delay, prefix, QString());
    // This also clears the suffix of the row, so a rate such as " 24fps" has to be put back by
    // SetRowDelayAffixes.
    setAffixes(row, prefix, QString());
}

// Decides by the text of the row's unit label, not by the model, so the label must be set before
// this runs.
void ZynProcessorSettings::SetRowDelayAffixes(int output)
{
    ZynDoubleSpinBox* box = RowWidget(m_delaySpinBoxes, output);
    const QLabel* label = RowWidget(m_delayUnitLabels, output);
    if (!box || !label)
        return;
    const QString unit = label->text();
    const bool frames
        = unit == QLatin1String("24fps") || unit == QLatin1String("25fps") || unit == QLatin1String("30fps");
    // A row at 12.5 with the label "24fps" and two decimals reads "0:12.50 24fps"; for other units
    // both affixes are emptied.
    setAffixes(box, frames ? QStringLiteral("0:") : QString(), frames ? QLatin1Char(' ') + unit : QString());
}

void ZynProcessorSettings::ShowRowDelay(int output)
{
    const ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    if (ZynDoubleSpinBox* delay = RowWidget(m_delaySpinBoxes, output)) {
        // Loading from the model is not an edit: unblocked, the box would report the change and
        // run the delay slot.
        const QSignalBlocker blocker(delay);
        // Range and decimals go before the value. With a former maximum of 100, a stored 250 would
        // otherwise be shown as 100.
        delay->setMaximum(MaxDelayForUnit(output));
        delay->setDecimals(DelayDecimalsForUnit(output));
        delay->setValue(settings->GetDelay());
    }
    if (QLabel* unit = RowWidget(m_delayUnitLabels, output))
        unit->setText(DelayUnitShortLabel(settings->GetDelayUnit()));
    // Comes last because it reads the label set just above, and because MaxDelayForUnit may have
    // cleared the affixes of this row on the way.
    SetRowDelayAffixes(output);
}

// Keyed edits of the channel controls

void ZynProcessorSettings::OnDeviceValueChanged(const QString& text)
{
    // The key says which setting changed; the value is read from the control, so whoever emits the
    // key must have updated that control first. An unknown key stores and sends nothing but still
    // marks the snapshot and reports the device as updated.
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    const bool push = CanPushToDevice();
    if (text == QLatin1String("CSPolarity")) {
        settings->SetPolarity(ui->call_CS_Polarity->isChecked());
        if (push)
            m_aldrenNode->SetPolarityReversal(output);
    } else if (text == QLatin1String("CSDelay")) {
        settings->SetDelay(float(ui->call_CS_Delay->value()));
        if (push)
            m_aldrenNode->SetDelay(output);
    } else if (text == QLatin1String("CSdelayTimeUnit")) {
        settings->SetDelayUnit(ui->call_CS_DelayTime->currentText());
        if (push)
            m_aldrenNode->SetDelayType(output);
    } else if (text == QLatin1String("CSMuted")) {
        const QAbstractButton* mute = RowWidget(m_muteButtons, output);
        // The row button takes precedence over the tab's button, which serves as fallback when the
        // output has no row. Senders of "CSMuted" therefore have to set the row button beforehand.
        settings->SetMuted(mute ? mute->isChecked() : ui->call_CS_Mute->isChecked());
        if (push)
            m_aldrenNode->SetMute(output);
    }
    if (m_populated)
        MarkCurrentSnapshotModified();
    emit deviceUpdated(m_device);
}

// Polarity and mute

void ZynProcessorSettings::OnNormalButtonClicked(bool checked)
{
    debugLog(QStringLiteral(
        "On Normal Button Clicked.. Method ZynProcessorSettings::OnNormalButtonClicked Start"));
    const int row = SenderIndex("NormalNumber");
    m_currentOutput = row;
    ZynInvertedButton* button = RowWidget(m_polarityButtons, row);
    ShowRowPolarityState(row, checked);
    ZynOutputChannelSettings* settings = OutputSettingsAt(row);
    if (settings && button) {
        if (row == CurrentOutputIndex()) {
            // setChecked does not emit clicked, so the tab's polarity slot does not run and the
            // edit is not repeated.
            ui->call_CS_Polarity->setChecked(button->isChecked());
            ShowPolarityState(button->isChecked());
        }
        // Stored before the response update, the signal and the device call, since those are given
        // the row and not the new state.
        settings->SetPolarity(button->isChecked());
        UpdatePolarityResponse(row);
        if (m_populated)
            MarkCurrentSnapshotModified();
        emit processorUpdated(m_device, ZYN_CHANNEL_POLARITY, row);
        if (CanPushToDevice())
            m_aldrenNode->SetPolarityReversal(row);
    }
    debugLog(QStringLiteral("Method ZynProcessorSettings::OnNormalButtonClicked End"));
}

void ZynProcessorSettings::on_call_CS_Polarity_clicked(bool checked)
{
    debugLog(QStringLiteral(
        "On call CS Polarity clicked.. Method ZynProcessorSettings::on_call_CS_Polarity_clicked Start"));
    ShowPolarityState(checked);
    const int output = CurrentOutputIndex();
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        settings->SetPolarity(checked);
        UpdatePolarityResponse(output);
        ShowRowPolarityState(output, checked);
        // Marking and sending are left to the handler of this key, which reads the button again; a
        // click has already changed its state by then.
        emit deviceValueChanged(QStringLiteral("CSPolarity"));
    }
    debugLog(QStringLiteral("Method ZynProcessorSettings::on_call_CS_Polarity_clicked End"));
}

// Works like the polarity row slot, with one more signal that carries the new state along with the
// row.
void ZynProcessorSettings::OnMuteButtonClicked(bool checked)
{
    debugLog(
        QStringLiteral("On Mute Button Clicked.. Method ZynProcessorSettings::OnMuteButtonClicked Start"));
    const int row = SenderIndex("MuteNumber");
    m_currentOutput = row;
    ZynMuteButton* button = RowWidget(m_muteButtons, row);
    ShowRowMuteState(row, checked);
    ZynOutputChannelSettings* settings = OutputSettingsAt(row);
    if (settings && button) {
        if (row == CurrentOutputIndex()) {
            ui->call_CS_Mute->setChecked(button->isChecked());
            ShowMuteState(button->isChecked());
        }
        settings->SetMuted(button->isChecked());
        if (m_populated)
            MarkCurrentSnapshotModified();
        emit processorUpdated(m_device, ZYN_CHANNEL_MUTE, row);
        emit processorSettingsMuteButtonClicked(checked, row, ZYN_CHANNEL_MUTE);
        if (CanPushToDevice())
            m_aldrenNode->SetMute(row);
    }
    debugLog(QStringLiteral("Method ZynProcessorSettings::OnMuteButtonClicked End"));
}

void ZynProcessorSettings::on_call_CS_Mute_clicked(bool checked)
{
    debugLog(QStringLiteral(
        "On call CS Muteclicked.. Method ZynProcessorSettings::on_call_CS_Mute_clicked Start"));
    const int output = CurrentOutputIndex();
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        ZynMuteButton* row = RowWidget(m_muteButtons, output);
        // Must happen before "CSMuted" is emitted: the handler reads this row button, and a stale
        // state there would overwrite the mute just stored.
        if (row)
            row->setChecked(checked);
        settings->SetMuted(checked);
        ShowRowMuteState(output, checked);
        ShowMuteState(checked);
        emit deviceValueChanged(QStringLiteral("CSMuted"));
    }
    debugLog(QStringLiteral("Method ZynProcessorSettings::on_call_CS_Mute_clicked End"));
}

// High and low pass

void ZynProcessorSettings::OnCallCSHighPassFrequencyValueChanged(float)
{
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    const double highPass = ui->call_CS_HighPassFrequency->value();
    // The high pass stays below half the low pass.
    if (highPass >= ui->call_CS_LowPassFrequency->value() / 2.0) {
        // With the low pass at 100, a high pass of 60 reaches the half of 50 and pushes the low
        // pass to 120. The edited filter keeps its value and the other one gives way.
        setBlocked(ui->call_CS_LowPassFrequency, highPass * 2.0);
        // Read back from the control instead of storing the product, because the control may clamp
        // or round it.
        settings->SetLowPassFrequency(float(ui->call_CS_LowPassFrequency->value()));
    }
    settings->SetHighPassFrequency(float(highPass));
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateHighPassLowPass,
        [output](ZynAldrenNode& node) { node.SetHighPass(output, QStringLiteral("frequency")); });
    UpdatePlotHandles(true);
    RepaintOutputPlots();
}

// Mirror image of the high pass slot: here the high pass gives way. The settings check also covers
// the use of m_device below.
void ZynProcessorSettings::OnCallCSLowPassFrequencyValueChanged(float value)
{
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    const QString type = m_device->GetDeviceType();
    const bool floor40 = type == QLatin1String("Marrick 408") || type == QLatin1String("ALDREN 408");
    // Two device types start at 40, the others at 32.
    const double floor = floor40 ? 40.0 : 32.0;
    // Not blocked: the nested run completes the edit for the floor.
    if (double(value) < floor)
        ui->call_CS_LowPassFrequency->setValue(floor);
    // Read again because the floor may have replaced the entry: for 20 on a device with floor 32,
    // value is still 20 while lowPass is 32.
    const double lowPass = ui->call_CS_LowPassFrequency->value();
    const auto followLowPass = [&] {
        setBlocked(ui->call_CS_HighPassFrequency, lowPass / 2.0);
        settings->SetHighPassFrequency(float(ui->call_CS_HighPassFrequency->value()));
    };
    // Compares with the number as entered, before the floor. An entry of 20 with the high pass at
    // 25 moves the high pass to 16, half of the floor of 32.
    if (!floor40 && ui->call_CS_HighPassFrequency->value() >= double(value))
        followLowPass();
    // Keeps the high pass at no more than half the low pass. Lowering the low pass to 100 with the
    // high pass at 60 gives 120 against 100, so the high pass becomes 50.
    if (ui->call_CS_HighPassFrequency->value() * 2.0 >= lowPass)
        followLowPass();
    settings->SetLowPassFrequency(float(lowPass));
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateHighPassLowPass,
        [output](ZynAldrenNode& node) { node.SetLowPass(output, QStringLiteral("frequency")); });
    UpdatePlotHandles(true);
    RepaintOutputPlots();
}

// The filter type is kept as the combo box text. The word "type" tells the node which part of the
// high pass changed, where the frequency slot passes "frequency".
void ZynProcessorSettings::on_call_CS_HighPass_currentIndexChanged(const QString& text)
{
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    settings->SetHighPassFilter(text);
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateHighPassLowPass,
        [output](ZynAldrenNode& node) { node.SetHighPass(output, QStringLiteral("type")); });
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::on_call_CS_LowPass_currentIndexChanged(const QString& text)
{
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    settings->SetLowPassFilter(text);
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateHighPassLowPass,
        [output](ZynAldrenNode& node) { node.SetLowPass(output, QStringLiteral("type")); });
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::on_call_CS_HighPassBypassed_clicked(bool checked)
{
    // Stands outside the settings check, so the display follows the click even when no output is
    // selected.
    ShowHighPassState(checked);
    const int output = CurrentOutputIndex();
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        // Despite the name of the control, checked is stored as enabled.
        settings->SetHighPassEnabled(checked);
        CommitOutputEdit(output, &ZynProcessorSettings::UpdateHighPassLowPass,
            [output](ZynAldrenNode& node) { node.SetBypass(output, 6); });
    }
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::on_call_CS_LowPassBypassed_clicked(bool checked)
{
    ShowLowPassState(checked);
    const int output = CurrentOutputIndex();
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        // As with the high pass, the checked state goes to the enabled setting without being
        // inverted.
        settings->SetLowPassEnabled(checked);
        CommitOutputEdit(output, &ZynProcessorSettings::UpdateHighPassLowPass,
            [output](ZynAldrenNode& node) { node.SetBypass(output, 5); });
    }
    UpdatePlotHandles(true);
}

// Atmospheric correction

void ZynProcessorSettings::OnCSAtmosCorrectionFeetEditingFinished(double value)
{
    const double metres = value * kFeetToMetres;
    // Blocked so that the two distance fields do not answer each other, which would convert the
    // number back and let rounding creep into what was typed. The model gets the computed metres,
    // not the value shown in the other field.
    setBlocked(ui->call_CS_AtmosCorrectionMeters, metres);
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    settings->SetAtmosCorrectionDistance(float(metres));
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateAtmosphericCorrection,
        [output](ZynAldrenNode& node) { node.SetAtmospheric(output, QStringLiteral("distance")); });
    RepaintOutputPlots();
}

// The entry is already in the unit of the model and is stored as it is; the feet are for display,
// 10 m showing as about 32.81 ft.
void ZynProcessorSettings::OnCSAtmosCorrectionMetersEditingFinished(double value)
{
    setBlocked(ui->call_CS_AtmosCorrectionFeet, value * kMetresToFeet);
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    settings->SetAtmosCorrectionDistance(float(value));
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateAtmosphericCorrection,
        [output](ZynAldrenNode& node) { node.SetAtmospheric(output, QStringLiteral("distance")); });
    RepaintOutputPlots();
}

void ZynProcessorSettings::on_call_CS_AtmosCorrectionBypassed_clicked(bool checked)
{
    ShowAtmosCorrectionState(checked);
    const int output = CurrentOutputIndex();
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        // Checked means that the correction is on, as with the two filters.
        settings->SetAtmosCorrectionEnabled(checked);
        CommitOutputEdit(output, &ZynProcessorSettings::UpdateAtmosphericCorrection,
            [output](ZynAldrenNode& node) { node.SetBypass(output, 7); });
    }
    UpdatePlotHandles(true);
}

void ZynProcessorSettings::on_call_CS_AtmosGainFactor_currentTextChanged(const QString& text)
{
    const int output = CurrentOutputIndex();
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    // Stored as the text of the combo box, without turning it into a number here.
    settings->SetAtmosCorrectionGainFactor(text);
    CommitOutputEdit(output, &ZynProcessorSettings::UpdateAtmosphericCorrection,
        [output](ZynAldrenNode& node) { node.SetAtmospheric(output, QStringLiteral("gain")); });
    UpdatePlotHandles(true);
}

// Output names

void ZynProcessorSettings::RenameOutputChannel()
{
    const int row = SenderIndex("OutputLabel");
    m_currentOutput = row;
    RenameOutput(row, RowWidget(m_outputNameEdits, row));
}

void ZynProcessorSettings::on_channelName_LineEdit_editingFinished()
{
    RenameOutput(CurrentOutputIndex(), ui->channelName_LineEdit);
}

// Shared by the row fields and the field on the tab. A name is accepted if, once trimmed, it is
// not empty and no other output of the device has it; a refused name is replaced by the old one in
// the edited field.
void ZynProcessorSettings::RenameOutput(int output, QLineEdit* edited)
{
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings || !edited)
        return;
    const bool fromChannel = edited == ui->channelName_LineEdit;
    const bool current = output == CurrentOutputIndex();
    QLineEdit* row = RowWidget(m_outputNameEdits, output);
    const QString oldName = settings->GetLabel();
    const QString newName = edited->text().trimmed();
    // Blanks alone do not make a new name: " Left " equals "Left". The row is rewritten to drop
    // them, and nothing is marked or sent.
    if (newName == oldName) {
        if (row)
            row->setText(newName);
        return;
    }
    if (newName.isEmpty()) {
        edited->setText(oldName);
        return;
    }
    // Loudspeakers are patched by output name: two outputs of one processor
    // may not share one.
    for (int other = 0; other < m_device->GetOutputCount(); ++other) {
        const ZynOutputChannelSettings* otherSettings = OutputSettingsAt(other);
        // The output itself is skipped. The comparison is exact, so "left" and "Left" count as
        // different names.
        if (other != output && otherSettings && otherSettings->GetLabel() == newName) {
            // The old name is restored before the message appears. Should the field then lose
            // focus and report editingFinished again, the name is found unchanged and no second
            // warning follows.
            edited->setText(oldName);
            if (ZynMessageHandler* handler = ZynMessageHandler::instance())
                handler->ShowMessage(ZYN_MESSAGE_WARNING,
                    QStringLiteral("Output Channel with name %1 already exists").arg(newName), QString(), -1);
            return;
        }
    }
    // An edit on the tab updates the row, while an edit in a row updates the tab only if that
    // output is selected there. Otherwise there is nothing to mirror and the pointer stays null.
    QLineEdit* otherField = fromChannel ? row : (current ? ui->channelName_LineEdit : nullptr);
    if (otherField) {
        const QSignalBlocker blocker(otherField);
        otherField->setText(newName);
    }
    if (current) {
        m_currentOutputTitle = QStringLiteral("Output %1").arg(output + 1);
        QLabel* label = ui->G_graphLabel_1;
        if (ui->call_CS_MultipleChannelSelect->isChecked()) {
            QLabel* const labels[]
                = { ui->G_graphLabel_1, ui->G_graphLabel_2, ui->G_graphLabel_3, ui->G_graphLabel_4 };
            // With several plots the outputs repeat in groups of four: index 5 gives 5 % 4 = 1,
            // the second label, which then reads "Output 6: " and the name.
            label = labels[output % 4];
        }
        label->setText(m_currentOutputTitle + QStringLiteral(": ") + newName);
    }
    settings->SetLabel(newName);
    // Sent after the label is stored, with both names, so that receivers which refer to the output
    // by its old name can find and replace it.
    emit UpdateOutputChannels(m_device->GetDeviceName(), oldName, newName);
    if (m_populated)
        MarkCurrentSnapshotModified();
    if (CanPushToDevice())
        m_aldrenNode->SetOutputName(output);
}

// Edits made in the express settings tab, already in the model.

void ZynProcessorSettings::onExpressSettingsChanged(int channel, ZYN_CHANNEL_SETTINGS type)
{
    // Runs the other way round from the slots above: the model is already right and the controls
    // are brought in line with it. The function emits no change signal of its own, so the edit is
    // not announced again.
    ZynOutputChannelSettings* settings = OutputSettingsAt(channel);
    if (!settings)
        return;
    m_currentOutput = channel;
    const bool current = channel == CurrentOutputIndex();
    const bool push = CanPushToDevice();
    // Types without a case change no control and send nothing, yet still mark the snapshot below.
    switch (type) {
    case ZYN_CHANNEL_MUTE:
        ShowRowMuteState(channel, settings->GetMuted());
        if (current) {
            // As setChecked does not emit clicked, the tab's mute slot stays out of this update.
            ui->call_CS_Mute->setChecked(settings->GetMuted());
            ShowMuteState(settings->GetMuted());
        }
        if (push)
            m_aldrenNode->SetMute(channel);
        break;
    case ZYN_CHANNEL_POLARITY:
        ShowRowPolarityState(channel, settings->GetPolarity());
        if (current) {
            ui->call_CS_Polarity->setChecked(settings->GetPolarity());
            ShowPolarityState(settings->GetPolarity());
        }
        if (push)
            m_aldrenNode->SetPolarityReversal(channel);
        UpdatePolarityResponse(channel);
        break;
    case ZYN_CHANNEL_GAIN:
        // Spin boxes report a changed value even when it is set from code, so they are written
        // with signals blocked; otherwise the gain slots would treat this as a new edit.
        setBlocked(RowWidget(m_gainSpinBoxes, channel), double(settings->GetGain()));
        if (current)
            setBlocked(ui->call_CS_Gain, double(settings->GetGain()));
        if (push)
            m_aldrenNode->SetGain(channel);
        break;
    case ZYN_CHANNEL_DELAY:
        // Only the number is refreshed here; range, decimals and affixes stay as they were set for
        // the unit.
        setBlocked(RowWidget(m_delaySpinBoxes, channel), double(settings->GetDelay()));
        if (current)
            setBlocked(ui->call_CS_Delay, double(settings->GetDelay()));
        if (push)
            m_aldrenNode->SetDelay(channel);
        break;
    }
    if (m_populated)
        MarkCurrentSnapshotModified();
}
