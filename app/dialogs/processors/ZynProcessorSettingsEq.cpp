// The parametric bands, the Velform or Clarivex shaping and the master
// equalization switch of the shown output: each edit writes the output,
// recomputes its response, marks the snapshot and, on a connected ALDREN
// processor, sends the changed parameter.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynLogWriter.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include <algorithm>

namespace {

using ZynProcessorSettingsHelpers::debugLog;

const char* const kEqualizationEnabled = "Equalization\n Enabled";
const char* const kEqualizationBypassed = "Equalization\n Bypassed";

// Bypass blocks and band parameters of the device lines.
constexpr int kEqualizationBlock = 0;
constexpr int kParametricBlock = 1;
constexpr int kShapingBlock = 3;
// These values are the third argument of SetEqBand. EditParametricBand also uses them to choose
// the setter, and any parameter other than frequency or gain ends up in SetBandwidth, so a new
// parameter needs its own branch there.
constexpr int kBandFrequency = 0;
constexpr int kBandBandwidth = 1;
constexpr int kBandGain = 2;
constexpr int kBandBypass = 3;
// The numbering for SetVelform differs from the band numbering above: gain is 1 here and 2 there,
// so the two sets can't be swapped.
constexpr int kVelformFrequency = 0;
constexpr int kVelformGain = 1;
constexpr int kVelformSlope = 2;
constexpr int kParametricBands = 10;

// The whole label has to match, including case, spaces and range. A reworded button text would
// switch off the mid shaping coupling in OnShapeGainValueChanged.
bool isPeltoLabel(const QString& label)
{
    return label == QLatin1String("PELTO (2-5)") || label == QLatin1String("PELTO (4-9)")
        || label == QLatin1String("PELTO (8-12)");
}

} // namespace

// The result can be null when the index has no output behind it, so callers test it before use.
ZynOutputChannel* ZynProcessorSettings::ShownChannel() const
{
    return OutputAt(CurrentOutputIndex());
}

void ZynProcessorSettings::MarkEdited()
{
    // Until m_populated is set, slots can run without raising the edit count or marking the
    // snapshot.
    if (!m_populated)
        return;
    ++m_editMarks;
    MarkCurrentSnapshotModified();
}

void ZynProcessorSettings::MarkProjectModified()
{
    if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
        project->SetModified(true);
}

// Recomputes the blocks of one output in a fixed sequence and does nothing but log when there is
// no device. The LMBC all-pass step is limited to networked device types.
void ZynProcessorSettings::ApplyParametricValues(int output)
{
    debugLog(QStringLiteral("Begin -> Applying Parametric values"));
    if (m_device) {
        UpdateParametric(output);
        UpdateShaping(output);
        UpdateHighPassLowPass(output);
        UpdateAtmosphericCorrection(output);
        UpdateAllPass(output);
        UpdateNewAllPass(output);
        if (ZynProcessorFamilies::IsNetworkedType(m_device->GetDeviceType()))
            UpdateLmbcAllPassFilter(output);
    }
    debugLog(QStringLiteral("End   <- Applying Parametric values"));
}

void ZynProcessorSettings::UpdateParametric(int output)
{
    // The lambda reads m_device at the moment it is called, so a device must be set by then.
    // RunBlockUpdater supplies the index i.
    RunBlockUpdater(output, [this](int i) { m_device->UpdateParametricEqResponse(i); });
}

// Chooses the shaping response by device family, so callers can ask for shaping without knowing
// which kind applies. Marrick types take the Clarivex path and the rest take Velform.
void ZynProcessorSettings::UpdateShaping(int output)
{
    if (!m_device)
        return;
    if (ZynProcessorFamilies::IsMarrickType(m_device->GetDeviceType()))
        UpdateClarivex(output);
    else
        UpdateVelform(output);
}

void ZynProcessorSettings::UpdateClarivex(int output)
{
    RunBlockUpdater(output, [this](int i) { m_device->UpdateClarivexResponse(i); });
}

void ZynProcessorSettings::UpdateVelform(int output)
{
    RunBlockUpdater(output, [this](int i) { m_device->UpdateVelformResponse(i); });
}

// Parametric bands

void ZynProcessorSettings::ParametricBtnClicked(bool checked)
{
    if (ZynOutputChannel* channel = ShownChannel()) {
        const int output = CurrentOutputIndex();
        // Two buttons show the same state. setChecked doesn't emit clicked, so bringing them in
        // line can't start another click handler.
        ui->parametricParametricEnabledButton->setChecked(checked);
        ui->call_CS_ParametricEnabled->setChecked(checked);
        ShowParametricState(checked);
        channel->SetParametricEnabled(checked);
        MarkEdited();
        // SetBypass is given the output and the block number but not the new state, so the channel
        // has to be written before this call.
        if (CanPushToDevice())
            m_aldrenNode->SetBypass(output, kParametricBlock);
        UpdateParametric(output);
    }
    UpdatePlotHandles(checked);
}

// Recomputes the response and refreshes the display without writing the channel or marking the
// snapshot. ParametricBtnClicked does both of those.
void ZynProcessorSettings::on_parametricParametricEnabledButton_clicked(bool checked)
{
    if (m_device)
        UpdateParametric(CurrentOutputIndex());
    ShowParametricState(checked);
}

void ZynProcessorSettings::OnEnableBtnClickedParametric(bool checked)
{
    auto* button = qobject_cast<QPushButton*>(sender());
    ZynOutputChannel* channel = ShownChannel();
    ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    // One slot serves all the band buttons and finds its band through sender(). A direct call has
    // no sender and ends here.
    if (!button || !parametric)
        return;
    const int output = CurrentOutputIndex();
    // Bands count from 0. A button without this property would give 0 and so act on the first
    // band, which means the property must be set on each connected button.
    const int band = button->property("EnableBtnNumber").toInt();
    parametric->SetBandEnabled(band, checked);
    MarkEdited();
    if (CanPushToDevice())
        m_aldrenNode->SetEqBand(output, band, kBandBypass);
    OnParametricBandToggled(button, parametric, checked, band);
    UpdateParametric(output);
    DrawParametricHandles(true);
}

// Shared body of the three band slots below. They call it directly, so sender() still returns the
// spin box that changed, and the named property on that box gives the band. For example, a gain
// box with property 4 and value -3.5 leads to SetBandGain(4, -3.5) and then SetEqBand(output, 4,
// 2).
void ZynProcessorSettings::EditParametricBand(const char* property, int parameter, float value)
{
    QObject* box = sender();
    ZynOutputChannel* channel = ShownChannel();
    ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    if (box && parametric) {
        const int output = CurrentOutputIndex();
        const int band = box->property(property).toInt();
        if (parameter == kBandFrequency)
            parametric->SetBandFrequency(band, value);
        else if (parameter == kBandGain)
            parametric->SetBandGain(band, value);
        else
            parametric->SetBandwidth(band, value);
        MarkEdited();
        if (CanPushToDevice())
            m_aldrenNode->SetEqBand(output, band, parameter);
        UpdateParametric(output);
    }
    // The handles and plots are redrawn even when there was no box or no parametric settings to
    // write.
    DrawParametricHandles(true);
    RepaintOutputPlots();
}

void ZynProcessorSettings::OnParametricFreqValueChanged(float value)
{
    EditParametricBand("ParametricFreqBoxNum", kBandFrequency, value);
}

void ZynProcessorSettings::SetParametricGainValueChanged(float value)
{
    EditParametricBand("ParametricGainBoxNumber", kBandGain, value);
}

void ZynProcessorSettings::SetParametricBandWidthValueChanged(float value)
{
    EditParametricBand("ParametricBandWidthNumber", kBandBandwidth, value);
}

// Stores the gain read from the box and stops there: no response update, no edit mark and nothing
// sent. SetParametricGainValueChanged is the slot that does the full sequence.
void ZynProcessorSettings::SetParametricGain()
{
    auto* box = qobject_cast<QDoubleSpinBox*>(sender());
    ZynOutputChannel* channel = ShownChannel();
    if (box && channel && channel->GetParametric())
        channel->GetParametric()->SetBandGain(
            box->property("ParametricGainBoxNumber").toInt(), float(box->value()));
}

void ZynProcessorSettings::SetParametricBandWidth()
{
    auto* box = qobject_cast<QDoubleSpinBox*>(sender());
    ZynOutputChannel* channel = ShownChannel();
    if (box && channel && channel->GetParametric())
        channel->GetParametric()->SetBandwidth(
            box->property("ParametricBandWidthNumber").toInt(), float(box->value()));
}

void ZynProcessorSettings::on_parametricSelectAllButton_clicked(bool checked)
{
    // The count of enabled bands goes straight to 10 or 0, because this switch overrides the
    // individual band states.
    m_parametricBandCount = checked ? kParametricBands : 0;
    const QString state = checked ? QStringLiteral(" Enabled") : QStringLiteral(" Bypassed");
    for (int band = 0; band < kParametricBands; ++band) {
        // The button array must hold ten valid buttons. Labels count from 1 while indices count
        // from 0, so index 0 reads "1 Enabled" or "1 Bypassed".
        QPushButton* button = m_parametricEnableButtons[std::size_t(band)];
        button->setText(QString::number(band + 1) + state);
        button->setChecked(checked);
    }
    ui->parametricSelectAllButton->setText(checked ? QStringLiteral(">>>") : QStringLiteral("<<<"));

    ZynOutputChannel* channel = ShownChannel();
    if (ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr) {
        const int output = CurrentOutputIndex();
        parametric->SetSelectAllEnabled(checked);
        // The connection is tested once for the whole run. Each band is then written before its
        // own bypass message goes out, ten messages in total.
        const bool push = CanPushToDevice();
        for (int band = 0; band < kParametricBands; ++band) {
            parametric->SetBandEnabled(band, checked);
            if (push)
                m_aldrenNode->SetEqBand(output, band, kBandBypass);
        }
        MarkEdited();
    }
    // The response is computed once after the loop, when all ten bands have their new state,
    // instead of once per band.
    if (m_device)
        UpdateParametric(CurrentOutputIndex());
    DrawParametricHandles(checked);
}

// Shows the select-all button as on and stores the matching flag. The individual bands are not
// changed here, and no response is recomputed.
void ZynProcessorSettings::ParametricEnableAll()
{
    if (!m_device)
        return;
    QPushButton* selectAll = ZynProcessorFamilies::IsVeskType(m_device->GetDeviceType())
        ? ui->beamParametricSelectAllButton_4
        : ui->parametricSelectAllButton;
    selectAll->setText(QStringLiteral(">>>"));
    selectAll->setChecked(true);
    ZynOutputChannel* channel = ShownChannel();
    if (channel && channel->GetParametric())
        channel->GetParametric()->SetSelectAllEnabled(true);
}

// Changes only the step size of the sending box; the value itself is not rounded. Above 100 the
// step is 1, and at exactly 100 it is still 0.1.
void ZynProcessorSettings::RoundOfFrequencyValue()
{
    if (auto* box = qobject_cast<QDoubleSpinBox*>(sender()))
        box->setSingleStep(box->value() > 100.0 ? 1.0 : 0.1);
}

void ZynProcessorSettings::SettingSingleStepForFreq()
{
    auto* box = qobject_cast<ZynDoubleSpinBox*>(sender());
    if (!box) {
        debugLog(QStringLiteral("ZynProcessorSettings::SettingSingleStepForFreqCast failed!"));
        return;
    }
    // Below 99.9 the box works in tenths, from 99.9 upwards in whole numbers. Dropping to zero
    // decimals can also round the value held, for example 120.4 to 120.
    const bool fine = box->value() < 99.9;
    box->setSingleStep(fine ? 0.1 : 1.0);
    box->setDecimals(fine ? 1 : 0);
}

// Master equalization

void ZynProcessorSettings::SetEqualizationEnabled(bool on)
{
    // Six buttons on different pages stand for one master switch, so their checked state and text
    // are always set together here. A further button for this switch belongs in this list.
    const std::initializer_list<QAbstractButton*> switches { ui->call_CS_EqualizationEnabled,
        ui->parametricEqualizationEnabledButton, ui->velformEqualizationEnabled, ui->eqEnableAllPass,
        ui->eqEnableAllPass_2, ui->EQLMBCBtn };
    for (QAbstractButton* button : switches)
        button->setChecked(on);
    if (m_device)
        ShowRowEqState(CurrentOutputIndex(), on);
    const QString text = QLatin1String(on ? kEqualizationEnabled : kEqualizationBypassed);
    for (QAbstractButton* button : switches)
        button->setText(text);
    // Without a device the buttons still follow the switch, but there is no channel to write and
    // no response to compute.
    if (!m_device)
        return;
    if (ZynOutputChannel* channel = ShownChannel())
        channel->SetEqualizationEnabled(on);
    // The channel must hold the new master state before this recompute, which covers the blocks of
    // the output and not just one of them.
    ApplyParametricValues(CurrentOutputIndex());
}

// Needs a device, as m_device is read without a test. Marrick types refresh the array correction
// and Ostrel types the product pair; other types return early.
void ZynProcessorSettings::RefreshArrayResponses(int output)
{
    const QString type = m_device->GetDeviceType();
    const bool marrick = ZynProcessorFamilies::IsMarrickType(type);
    if (!marrick && !ZynProcessorFamilies::IsOstrelType(type))
        return;
    for (ZynProcessorArray* array : m_device->GetProcessorArrays()) {
        // Only arrays that contain this output are affected by its switch, so the others are
        // skipped.
        if (!array || !array->GetChannel(output))
            continue;
        if (marrick)
            RefreshArrayCorrectionResponse(output, array);
        else
            RefreshProductPairResponse(output, array);
    }
}

void ZynProcessorSettings::EqualizationEnableBtnClicked(bool checked)
{
    if (ZynOutputChannel* channel = ShownChannel()) {
        const int output = CurrentOutputIndex();
        channel->SetEqualizationEnabled(checked);
        MarkEdited();
        if (CanPushToDevice())
            m_aldrenNode->SetBypass(output, kEqualizationBlock);
        RefreshArrayResponses(output);
    }
    // Brings the other master buttons in line and recomputes the blocks. It also runs when no
    // output is shown, so the buttons still agree with the click.
    SetEqualizationEnabled(checked);
    UpdatePlotHandles(checked);
}

// Handles the switch in an output's row, which may belong to an output other than the shown one.
// That is why the channel comes from OutputAt(row) and the messages carry row.
void ZynProcessorSettings::OnEQEnableClicked(bool checked)
{
    QObject* button = sender();
    if (!button)
        return;
    const int row = button->property("EqNumber").toInt();
    ShowRowEqState(row, checked);
    if (m_device) {
        // The shared master buttons describe the shown output, so they follow only when its own
        // row was clicked. The row button's state is used if the row has one, otherwise the
        // clicked state.
        if (row == CurrentOutputIndex()) {
            const bool inRange = row >= 0 && row < int(m_eqEnableButtons.size());
            ZynBypassButton* rowButton = inRange ? m_eqEnableButtons[std::size_t(row)] : nullptr;
            SetEqualizationEnabled(rowButton ? rowButton->isChecked() : checked);
        }
        if (ZynOutputChannel* channel = OutputAt(row)) {
            channel->SetEqualizationEnabled(checked);
            MarkEdited();
            if (CanPushToDevice())
                m_aldrenNode->SetBypass(row, kEqualizationBlock);
        }
        m_currentOutput = row;
        RefreshArrayResponses(row);
    }
    UpdateAllPass(row);
    ApplyParametricValues(row);
}

void ZynProcessorSettings::on_EQLMBCBtn_clicked(bool checked)
{
    ui->EQLMBCBtn->setText(QLatin1String(checked ? kEqualizationEnabled : kEqualizationBypassed));
    MarkEdited();
    EqualizationEnableBtnClicked(checked);
}

void ZynProcessorSettings::on_eqEnableAllPass_clicked(bool checked)
{
    EqualizationEnableBtnClicked(checked);
}

void ZynProcessorSettings::on_eqEnableAllPass_2_clicked(bool checked)
{
    on_eqEnableAllPass_clicked(checked);
}

// Shaping

void ZynProcessorSettings::VelformBtnClicked(bool checked)
{
    if (ZynOutputChannel* channel = ShownChannel()) {
        const int output = CurrentOutputIndex();
        // The same sequence serves Clarivex devices too, since UpdateShaping picks the family.
        ShowShapingState(checked);
        channel->SetShapingEnabled(checked);
        UpdateShaping(output);
        MarkEdited();
        if (CanPushToDevice())
            m_aldrenNode->SetBypass(output, kShapingBlock);
    }
    UpdatePlotHandles(checked);
}

// The stored flag counts only while its check box is offered. isVisibleTo(this) asks whether the
// box would show if the dialog were shown, so a hidden dialog doesn't turn the mode off.
bool ZynProcessorSettings::Nt9ModeInForce() const
{
    const ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    return map && ui->clarivexNT9Mode->isVisibleTo(this) && map->GetClarivexNt9Mode();
}

// True as soon as one array both contains the output and has its correction on. Needs a device.
bool ZynProcessorSettings::PeltoMidShapingApplies(int output) const
{
    const QList<ZynProcessorArray*> arrays = m_device->GetProcessorArrays();
    return std::any_of(arrays.begin(), arrays.end(), [output](const ZynProcessorArray* array) {
        return array && array->GetChannel(output) && array->GetCorrectionStatus();
    });
}

void ZynProcessorSettings::OnShapeGainValueChanged(float value)
{
    if (!m_device)
        return;
    QObject* box = sender();
    ZynOutputChannel* channel = ShownChannel();
    ZynShapingSettings* shaping = channel ? channel->GetShaping() : nullptr;
    if (box && shaping) {
        const int output = CurrentOutputIndex();
        const int band = box->property("ShapeGainBoxNum").toInt();
        const bool nt9 = Nt9ModeInForce();
        // The PELTO mid shaping moves the third gain with the fourth.
        if (band == 3 && ZynProcessorFamilies::IsMarrickType(m_device->GetDeviceType())
            && channel->GetSettings() && isPeltoLabel(channel->GetSettings()->GetButtonText())
            && (nt9 || PeltoMidShapingApplies(output))) {
            shaping->SetBandGain(2, value);
            // With signals blocked, setting the third box doesn't re-enter this slot, so its gain
            // is written directly above. The block ends with this branch.
            const QSignalBlocker blocker(ui->shapeGain3);
            ui->shapeGain3->setValue(double(value));
        }
        shaping->SetBandGain(band, value);
        // In NT-9 mode the third and fourth gains move together; the partner's
        // own slot runs for it.
        if (nt9 && band == 2) {
            shaping->SetBandGain(3, value);
            // The partner's slot tries to set this box in return, but a spin box that already
            // holds the value emits nothing, which ends the exchange. Setting band 2 to 4.0
            // therefore moves band 3 to 4.0 and stops.
            ui->shapeGain4->setValue(double(value));
        }
        if (nt9 && band == 3) {
            shaping->SetBandGain(2, value);
            ui->shapeGain3->setValue(double(value));
        }
        MarkEdited();
        UpdateShaping(output);
        if (CanPushToDevice())
            m_aldrenNode->SetVelform(output, band, kVelformGain);
    }
    DrawShapingHandles(true);
    RepaintOutputPlots();
}

void ZynProcessorSettings::OnShapeSlopeCurrentIndexChanged(const QString& text)
{
    QObject* combo = sender();
    ZynOutputChannel* channel = ShownChannel();
    ZynShapingSettings* shaping = channel ? channel->GetShaping() : nullptr;
    if (combo && shaping) {
        const int output = CurrentOutputIndex();
        const int band = combo->property("ShapeSlopeBoxNum").toInt();
        shaping->SetSlope(band, text);
        MarkEdited();
        UpdateShaping(output);
        if (CanPushToDevice())
            m_aldrenNode->SetVelform(output, band, kVelformSlope);
    }
    DrawShapingHandles(true);
}

// Brings the boxes into the range of the device family and copies each into the settings. A third
// corner of 50 becomes 80 for Velform but stays 50 for Clarivex. The limit tables have four
// entries, so there may be no more than four boxes.
void ZynProcessorSettings::ClampShapingFrequencies()
{
    static const double velformMinimum[] = { 20.0, 40.0, 80.0, 160.0 };
    static const double velformMaximum[] = { 2500.0, 5000.0, 10000.0, 20000.0 };
    const bool clarivex = ZynProcessorFamilies::IsMarrickType(m_device->GetDeviceType());
    ZynOutputChannel* channel = ShownChannel();
    ZynShapingSettings* shaping = channel ? channel->GetShaping() : nullptr;
    for (int i = 0; i < int(m_shapeFreqBoxes.size()); ++i) {
        ZynDoubleSpinBox* box = m_shapeFreqBoxes[std::size_t(i)];
        const double minimum = clarivex ? 20.0 : velformMinimum[i];
        const double maximum = clarivex ? 20000.0 : velformMaximum[i];
        const double clamped = std::clamp(box->value(), minimum, maximum);
        if (clamped != box->value()) {
            // Signals are blocked so that a correction doesn't run the box's slot in the middle of
            // the loop.
            const QSignalBlocker blocker(box);
            box->setValue(clamped);
        }
        if (shaping)
            shaping->SetCornerFrequency(i, float(box->value()));
    }
}

void ZynProcessorSettings::ShapeFreqEditFinished()
{
    QObject* box = sender();
    RoundOfFrequencyValue();
    ZynOutputChannel* channel = ShownChannel();
    ZynShapingSettings* shaping = channel ? channel->GetShaping() : nullptr;
    if (box && shaping) {
        const int output = CurrentOutputIndex();
        const int edited = box->property("shapeFreq").toInt();
        // Clamping comes first because the order tests below read the boxes and must start from
        // values within range.
        ClampShapingFrequencies();

        // Corners stay in order: the others move 1 Hz beyond the edited one.
        // Each move runs that box's own slot before the next test reads.
        const auto f = [this](int i) { return m_shapeFreqBoxes[std::size_t(i)]->value(); };
        const auto move = [this](int i, double value) { m_shapeFreqBoxes[std::size_t(i)]->setValue(value); };
        switch (edited) {
        case 0:
            // Raising the first corner from 200 to 1000 with the others at 400, 2000 and 5000
            // moves only the second, to 1001.
            for (int other = 1; other <= 3; ++other) {
                if (f(0) >= f(other))
                    move(other, f(0) + 1.0);
            }
            break;
        case 1:
            if (f(1) >= f(2))
                move(2, f(1) + 1.0);
            if (f(1) >= f(3))
                move(3, f(1) + 1.0);
            // The downward test is strict, so a lower corner equal to the edited one stays where
            // it is, while an equal upper corner is pushed up.
            if (f(1) < f(0))
                move(0, f(1) - 1.0);
            break;
        case 2:
            if (f(2) >= f(3))
                move(3, f(2) + 1.0);
            // The first corner needs a test only if the second had to move. With corners at 50 and
            // 500 and the third set to 300, the second goes to 299 and the first stays at 50.
            if (f(2) < f(1)) {
                move(1, f(2) - 1.0);
                if (f(0) >= f(1))
                    move(0, f(2) - 1.0);
            }
            break;
        case 3:
            // The tests run downwards so that each sees the result of the move before it. With
            // corners at 100, 400 and 3000 and the fourth set to 1000, the third goes to 999 and
            // the other two stay.
            if (f(3) < f(2))
                move(2, f(3) - 1.0);
            if (f(2) < f(1))
                move(1, f(3) - 1.0);
            if (f(1) < f(0))
                move(0, f(3) - 1.0);
            break;
        default:
            break;
        }

        // The moves may have changed any of the boxes since the clamp stored them, so the corners
        // are copied again before the response is computed.
        for (int i = 0; i < int(m_shapeFreqBoxes.size()); ++i)
            shaping->SetCornerFrequency(i, float(f(i)));
        MarkEdited();
        UpdateShaping(output);
        if (CanPushToDevice())
            m_aldrenNode->SetVelform(output, edited, kVelformFrequency);
    }
    DrawShapingHandles(true);
    RepaintOutputPlots();
}

void ZynProcessorSettings::on_clarivexNT9Mode_clicked(bool checked)
{
    ZynOutputChannelMap* map = m_device ? m_device->GetOutputMap() : nullptr;
    if (!map)
        return;
    // The mode is kept on the device's output map rather than on one output. Existing gains are
    // left alone; the coupling takes effect at the next gain edit, through Nt9ModeInForce.
    map->SetClarivexNt9Mode(checked);
    MarkEdited();
}
