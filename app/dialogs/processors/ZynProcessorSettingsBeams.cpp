// The beam page of the column-loudspeaker processors: the beam layout,
// angle and spread per beam, the master gain, polarity and mute, each beam's
// gain, delay, unit and mute, its five-band equaliser and the preview. Column
// processors have no device link: edits change the configuration only.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "dialogs/processors/ZynBeamPreview.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QSignalBlocker>

#include <algorithm>

namespace {

using ZynProcessorSettingsHelpers::setBlocked;

const QSize kBeamButtonIconSize(61, 121);
// Band indices on this page run from 0 to 4, and the same limit bounds the equaliser loops and the
// range checks.
constexpr int kBeamBands = 5;

void setBeamIcon(QAbstractButton* button, const char* resource)
{
    button->setIcon(QIcon(QString::fromLatin1(resource)));
    button->setIconSize(kBeamButtonIconSize);
}

void setWidgetsShown(std::initializer_list<QWidget*> widgets, bool visible)
{
    for (QWidget* widget : widgets)
        widget->setVisible(visible);
}

// The index counts from 0 and the text from 1, so band 0 reads "1 Enabled" or "1 Bypassed".
QString bandText(int band, bool enabled)
{
    return QString::number(band + 1) + (enabled ? QStringLiteral(" Enabled") : QStringLiteral(" Bypassed"));
}

} // namespace

// Layout

void ZynProcessorSettings::SetBeamSelection(ZYN_BEAM_TYPE type)
{
    // At most one of the three flags is set, and a type outside the three clears them all.
    // UpdateBeamPage chooses the layout from these flags, so they must be set before it runs.
    m_singleBeamSelected = type == ZYN_BEAM_SINGLE;
    m_topSplitSelected = type == ZYN_BEAM_UPPER_SPLIT;
    m_bottomSplitSelected = type == ZYN_BEAM_LOWER_SPLIT;
    m_beamTypes = { m_singleBeamSelected, m_topSplitSelected, m_bottomSplitSelected };
}

void ZynProcessorSettings::UpdateBeamPage()
{
    const auto lowerBeamGroup = [this](bool visible) {
        setWidgetsShown({ ui->lowerBeamLabel, ui->lowerBeamAngleLabel, ui->lowerBeamSpreadLabel,
                            ui->lowerBeamAngle, ui->lowerBeamSpread, ui->dualBeamPlotPreview },
            visible);
    };
    // The three buttons stand for three separate outputs: the first for a single beam, the second
    // and third for the upper and lower beam of a split. That is why a split hides the first
    // button instead of adding to it.
    const auto beamButtons = [this](bool split) {
        ui->outputProcessingChannel1_2->setVisible(!split);
        ui->outputProcessingChannel2_2->setVisible(split);
        ui->outputProcessingChannel3_2->setVisible(split);
    };
    // The lower-beam controls, the output buttons and the second strip of beam controls change
    // together, so that no layout shows one without the others.
    const auto layOut = [&](bool split) {
        lowerBeamGroup(split);
        beamButtons(split);
        ShowSecondBeam(split);
    };
    const auto splitSelected = [this](const char* topIcon, const char* bottomIcon) {
        setBeamIcon(ui->singleBeamBtn, ":/Images/singelBeamNotSelected.png");
        setBeamIcon(ui->topSplitBtn, topIcon);
        setBeamIcon(ui->bottomSplitBtn, bottomIcon);
    };

    const QString type = CurrentDeviceType();
    // This type has no split at all, so both split buttons are hidden and the layout is single
    // whatever the flags say.
    if (type == QLatin1String("VESK 32")) {
        ui->singleBeamLabel->setText(QStringLiteral("Single Beam"));
        ui->outputProcessingChannel1_2->setText(QStringLiteral("Single Beam"));
        setBeamIcon(ui->singleBeamBtn, ":/Images/singleBeam.png");
        ui->topSplitBtn->hide();
        ui->bottomSplitBtn->hide();
        layOut(false);
    } else if (type == QLatin1String("VESK 64")) {
        // This type offers one split, at the centre, and it uses the top split button. The bottom
        // button stays hidden, although its icon is still set along with the others.
        ui->topSplitBtn->show();
        setBeamIcon(ui->topSplitBtn, ":/Images/centerSplitNotSelected.png");
        ui->singleBeamLabel->setText(QStringLiteral("Upper Beam"));
        ui->bottomSplitBtn->hide();
        layOut(false);
        // The single layout is laid out first and replaced here when a split is selected; the
        // later calls win.
        if (m_topSplitSelected) {
            splitSelected(":/Images/centerSplit.png", ":/Images/bottomSplitNotSelected.png");
            layOut(true);
        }
    } else if (type == QLatin1String("VESK 96")) {
        // This type offers both splits. As the flags exclude each other, at most one of the two
        // blocks below replaces the single layout.
        ui->singleBeamLabel->setText(QStringLiteral("Upper Beam"));
        setBeamIcon(ui->topSplitBtn, ":/Images/topSplitNotSelected.png");
        ui->topSplitBtn->show();
        ui->bottomSplitBtn->show();
        setBeamIcon(ui->bottomSplitBtn, ":/Images/bottomSplitSelected.png");
        layOut(false);
        if (m_topSplitSelected) {
            splitSelected(":/Images/topSplitSelected.png", ":/Images/bottomSplitNotSelected.png");
            layOut(true);
        }
        if (m_bottomSplitSelected) {
            splitSelected(":/Images/topSplitNotSelected.png", ":/Images/bottomSplitSelected.png");
            layOut(true);
        }
    }
    // This runs last so that it overrides the "Upper Beam" text and the icons set in the type
    // branches. It does not call ShowSecondBeam, because with this flag set both split flags are
    // clear and the branches have already asked for the single layout.
    if (m_singleBeamSelected) {
        ui->singleBeamLabel->setText(QStringLiteral("Single Beam"));
        ui->outputProcessingChannel1_2->setText(QStringLiteral("Single Beam"));
        setBeamIcon(ui->singleBeamBtn, ":/Images/singleBeam.png");
        setBeamIcon(ui->bottomSplitBtn, ":/Images/bottomSplitNotSelected.png");
        lowerBeamGroup(false);
        beamButtons(false);
    }
}

void ZynProcessorSettings::ShowSecondBeam(bool dual)
{
    setWidgetsShown({ ui->beam_channel_gain_2, ui->label_49, ui->label_50, ui->beam_channel_delay_2,
                        ui->BeamDelayTime2, ui->beamParametricMute2, ui->BeamOutput2 },
        dual);
    // Without a second beam the lower mute button stays visible but disabled and reads "N/A", so
    // the master section keeps its shape.
    ui->BeamControlLowerMute->setEnabled(dual);
    ui->BeamControlUpperMute->setText(dual ? QStringLiteral("Upper") : QStringLiteral("Single"));
    ui->BeamControlLowerMute->setText(dual ? QStringLiteral("Lower") : QStringLiteral("N/A"));
    // A split is carried by outputs 1 and 2, a single beam by output 0. The plots of the outputs
    // that the new layout uses are set up, and an output without a channel is passed over.
    for (int output : dual ? QVector<int> { 1, 2 } : QVector<int> { 0 }) {
        if (ZynOutputChannel* channel = OutputAt(output))
            SetupChannelPlot(channel, output);
    }
}

void ZynProcessorSettings::SelectBeamLayout(ZYN_BEAM_TYPE type)
{
    ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr;
    if (beam) {
        const QString name = m_device->GetDeviceName();
        // The flags come first because the page is drawn from them. The type is stored in the beam
        // settings before the preview is recalculated and the beam lines are announced, so
        // listeners find the new layout.
        SetBeamSelection(type);
        UpdateBeamPage();
        beam->SetBeamControlType(type);
        if (m_beamPreview)
            m_beamPreview->CalculateBeamSpread(name);
        emit updateVESKBeamLines(name);
        // Also clears the predicted results of this processor.
        MarkCurrentSnapshotModified();
    }
    // The buttons are repainted even when there are no beam settings and nothing else has changed.
    for (QWidget* button : { ui->singleBeamBtn, ui->topSplitBtn, ui->bottomSplitBtn })
        button->repaint();
    if (!beam)
        return;
    // An output without settings leaves the button as it is.
    const auto showMute = [this](QAbstractButton* button, int output) {
        if (const ZynOutputChannelSettings* settings = OutputSettingsAt(output))
            button->setChecked(settings->GetMuted());
    };
    // The upper mute button belongs to output 0 in the single layout and to output 1 in a split,
    // so its state has to be read again after a change. The lower button has no output in the
    // single layout and is shown unchecked.
    if (type == ZYN_BEAM_SINGLE) {
        showMute(ui->BeamControlUpperMute, 0);
        ui->BeamControlLowerMute->setChecked(false);
    } else {
        showMute(ui->BeamControlUpperMute, 1);
        showMute(ui->BeamControlLowerMute, 2);
    }
}

void ZynProcessorSettings::on_singleBeamBtn_clicked()
{
    SelectBeamLayout(ZYN_BEAM_SINGLE);
}

void ZynProcessorSettings::on_topSplitBtn_clicked()
{
    SelectBeamLayout(ZYN_BEAM_UPPER_SPLIT);
}

void ZynProcessorSettings::on_bottomSplitBtn_clicked()
{
    SelectBeamLayout(ZYN_BEAM_LOWER_SPLIT);
}

void ZynProcessorSettings::LoadVESKSignalProcessor(ZYN_BEAM_TYPE beamType)
{
    ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr;
    if (!beam)
        return;
    // The page is drawn from the selection flags, not from beamType, so the caller has to run
    // SetBeamSelection beforehand.
    UpdateBeamPage();
    const int type = int(beamType);
    // A value outside the three known types, for example from a stored configuration, falls back
    // to the lower split. Unlike SelectBeamLayout, loading neither marks the snapshot nor
    // announces new beam lines.
    beam->SetBeamControlType(
        type >= ZYN_BEAM_SINGLE && type <= ZYN_BEAM_LOWER_SPLIT ? type : ZYN_BEAM_LOWER_SPLIT);
    if (m_beamPreview)
        m_beamPreview->CalculateBeamSpread(m_device->GetDeviceName());
}

// Angle, spread and master controls

void ZynProcessorSettings::EditBeamGeometry(bool angle, double value)
{
    ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr;
    if (!beam)
        return;
    // Angle and spread boxes carry their numbers under different properties, and each index is
    // checked against its own count. An index out of range stores nothing and marks nothing, but
    // the lines and the preview are still refreshed.
    const int index = SenderIndex(angle ? "BeamControlAngleNo" : "BeamControlSpreadNo");
    const int count = angle ? beam->GetBeamAngleCount() : beam->GetBeamSpreadCount();
    if (index >= 0 && index < count) {
        if (angle)
            beam->SetBeamAngle(index, value);
        else
            beam->SetBeamSpread(index, value);
        MarkEdited();
    }
    const QString name = m_device->GetDeviceName();
    emit updateVESKBeamLines(name);
    if (m_beamPreview)
        m_beamPreview->CalculateBeamSpread(name);
}

void ZynProcessorSettings::BeamControlAngleValueChanged(double value)
{
    // An angle change repaints the output plots as well; a spread change stops at the beam lines
    // and the preview.
    EditBeamGeometry(true, value);
    if (m_device)
        RepaintOutputPlots();
}

void ZynProcessorSettings::BeamControlSpreadValueChanged(double value)
{
    EditBeamGeometry(false, value);
}

void ZynProcessorSettings::OnBeamMasterGainChanged(float value)
{
    // Master gain, mute and polarity belong to the beam settings and apply to the processor as a
    // whole. The gain and mute of a single beam are kept in the settings of its output instead.
    if (ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr) {
        beam->SetMasterGain(value);
        MarkEdited();
    }
}

void ZynProcessorSettings::on_beamMasterMute_clicked(bool checked)
{
    if (ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr) {
        beam->SetMasterMuted(checked);
        ShowBeamMasterMuteState(checked);
        MarkEdited();
    }
}

void ZynProcessorSettings::on_beamPolarity_clicked(bool checked)
{
    if (ZynBeamSettings* beam = m_device ? m_device->GetBeamSettings() : nullptr) {
        beam->SetMasterPolarity(checked);
        ShowBeamPolarityState(checked);
        MarkEdited();
    }
}

// Beam outputs

int ZynProcessorSettings::ShowBeamOutput(bool second)
{
    // The first set of controls serves output 0 or 1 and the second set serves output 2. With
    // output 2 shown, an edit in the first set activates output 1 and returns 1; with output 0
    // shown, it returns 0 and activates nothing. With no output shown the result is -1.
    const int current = CurrentOutputIndex();
    if (current < 0)
        return -1;
    if (second) {
        if (current != 2)
            ActivateOutput(2);
        return 2;
    }
    if (current == 2) {
        ActivateOutput(1);
        return 1;
    }
    return current;
}

void ZynProcessorSettings::ApplyBeamDelayLimits(ZynDoubleSpinBox* box, int output)
{
    const double maximum = double(MaxBeamDelayForUnit(output));
    const int decimals = DelayDecimalsForUnit(output);
    // Narrowing the range can clamp the value and make the box emit a change, which would be taken
    // for a user's edit. The blocker covers the whole method.
    const QSignalBlocker blocker(box);
    // The decimals go first because a spin box rounds its range to the decimals it has at that
    // time.
    box->setDecimals(decimals);
    box->setRange(0.0, maximum);
    // A unit shown in whole numbers steps by 1, any other by a hundredth.
    box->setSingleStep(decimals == 0 ? 1.0 : 0.01);
}

void ZynProcessorSettings::EditBeamGain(bool second, double value)
{
    if (!m_device)
        return;
    const int output = ShowBeamOutput(second);
    // Showing an output refills the box: it gets the typed value back.
    setBlocked(second ? ui->beam_channel_gain_2 : ui->beam_channel_gain, value);
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output)) {
        settings->SetGain(float(value));
        MarkEdited();
    }
}

void ZynProcessorSettings::on_beam_gain_valueChanged(double value)
{
    EditBeamGain(false, value);
}

void ZynProcessorSettings::on_lower_beam_gain_valueChanged(double value)
{
    EditBeamGain(true, value);
}

void ZynProcessorSettings::EditBeamDelay(bool second, double value)
{
    if (!m_device)
        return;
    const int output = ShowBeamOutput(second);
    ZynDoubleSpinBox* box = second ? ui->beam_channel_delay_2 : ui->beam_channel_delay;
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    // With no settings there is no unit to take limits from, so the box just gets the typed number
    // back and nothing is stored.
    if (!settings) {
        setBlocked(box, value);
        return;
    }
    // The limits must match the output before the value is set, because ShowBeamOutput may have
    // moved to another output. With two decimals, typing 1.237 shows and stores 1.24; with none,
    // 12.6 becomes 13.
    ApplyBeamDelayLimits(box, output);
    setBlocked(box, value);
    // As shown: within the unit's range and rounded to its decimals.
    settings->SetDelay(float(box->value()));
    MarkEdited();
}

void ZynProcessorSettings::on_beam_channel_delay_valueChanged(double value)
{
    EditBeamDelay(false, value);
}

void ZynProcessorSettings::on_beam_channel_delay_2_valueChanged(double value)
{
    EditBeamDelay(true, value);
}

void ZynProcessorSettings::EditBeamDelayUnit(bool second, const QString& unit)
{
    QComboBox* combo = second ? ui->BeamDelayTime2 : ui->BeamDelayTime;
    ZynDoubleSpinBox* box = second ? ui->beam_channel_delay_2 : ui->beam_channel_delay;
    // This text opens the range wide and returns before any output is activated or any unit is
    // stored, so it never reaches the model.
    if (unit == QLatin1String("constructing")) {
        box->setRange(0.0, 24000.0);
        return;
    }
    if (!m_device)
        return;
    // Activating another output can refill the combo with that output's stored unit, so the chosen
    // text is put back right after. The blocker keeps this from running the slot a second time.
    const int output = ShowBeamOutput(second);
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentText(unit);
    }
    ZynOutputChannelSettings* settings = OutputSettingsAt(output);
    if (!settings)
        return;
    // The old unit must be read before it is overwritten, since the conversion needs both units.
    const QString oldUnit = settings->GetDelayUnit();
    // The new unit is stored before the limits are applied, because ApplyBeamDelayLimits is given
    // an output and no unit.
    settings->SetDelayUnit(unit);
    // The stored delay is still in the old unit at this point. The new unit is the second argument
    // and the old one the third; swapping them would convert in the wrong direction.
    const float converted = ConvertDelay(settings->GetDelay(), unit, oldUnit);
    // The new unit's range first: a plain set would clamp at the old maximum.
    ApplyBeamDelayLimits(box, output);
    box->setValue(double(converted));
    // The stored delay is read back from the box, so it has the rounding and the upper limit of
    // the new unit and matches what is shown.
    settings->SetDelay(float(box->value()));
    MarkEdited();
}

void ZynProcessorSettings::on_BeamDelayTime_currentIndexChanged(const QString& text)
{
    EditBeamDelayUnit(false, text);
}

void ZynProcessorSettings::on_BeamDelayTime2_currentIndexChanged(const QString& text)
{
    EditBeamDelayUnit(true, text);
}

void ZynProcessorSettings::EditBeamMute(bool second, bool checked)
{
    if (!m_device)
        return;
    ZynOutputChannelSettings* settings = OutputSettingsAt(ShowBeamOutput(second));
    if (!settings)
        return;
    // Each beam has two mute buttons, one in its own strip and one in the master section. Both are
    // set below, so they agree whichever was clicked.
    settings->SetMuted(checked);
    (second ? ui->beamParametricMute2 : ui->beamParametricMute)->setChecked(checked);
    (second ? ui->BeamControlLowerMute : ui->BeamControlUpperMute)->setChecked(checked);
    // The two beams have separate methods for the look of their muted state, so the choice follows
    // the same flag that picked the output.
    if (second)
        ShowSecondBeamMuteState(checked);
    else
        ShowBeamMuteState(checked);
    MarkEdited();
}

void ZynProcessorSettings::OnBeamMuteButtonClicked(bool checked)
{
    EditBeamMute(false, checked);
}

void ZynProcessorSettings::OnLowerBeamMuteButtonClicked(bool checked)
{
    EditBeamMute(true, checked);
}

// Beam parametric equaliser

void ZynProcessorSettings::OnBeamEnableBtnClickedParametric(bool checked)
{
    // The band is found from the button that sent the signal, so this works as a slot and does
    // nothing when called directly.
    auto* button = qobject_cast<QPushButton*>(sender());
    ZynOutputChannel* channel = m_device ? ShownChannel() : nullptr;
    ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    if (!button || !parametric)
        return;
    // A button without the property reads as 0 and would address the first band, so each enable
    // button needs its number set.
    const int band = button->property("EnableBeamBtnNumber").toInt();
    if (band < 0 || band >= kBeamBands)
        return;
    parametric->SetBandEnabled(band, checked);
    MarkEdited();
    if (checked) {
        ++m_parametricBandCount;
        if (IsVeskType()) {
            // The flags are read back after the new one is stored, so the buttons follow the
            // model. A list with fewer than five entries counts the absent bands as off.
            const QVector<bool> enabled = parametric->GetBandEnabled();
            bool all = true;
            for (int b = 0; b < kBeamBands; ++b) {
                const bool on = b < enabled.size() && enabled[b];
                m_beamParametricEnableButtons[std::size_t(b)]->setChecked(on);
                all = all && on;
            }
            // Switching on the last of the five bands by hand has the same result as choosing all
            // of them, so the select-all state is taken over too.
            if (all)
                ParametricEnableAll();
        }
    } else {
        --m_parametricBandCount;
        if (IsVeskType()) {
            ui->beamParametricSelectAllButton_4->setChecked(false);
            ui->beamParametricSelectAllButton_4->setText(QStringLiteral("<<<"));
        }
        // One band off is enough to end the select-all state. The other bands keep their settings.
        parametric->SetSelectAllEnabled(false);
    }
    button->setText(bandText(band, checked));
    UpdateParametric(CurrentOutputIndex());
    DrawBeamParametricHandles(true);
}

void ZynProcessorSettings::on_beamParametricSelectAllButton_4_clicked(bool checked)
{
    // The count is set outright instead of being stepped, since all five bands take the same state
    // whatever they were before.
    m_parametricBandCount = checked ? kBeamBands : 0;
    for (int band = 0; band < kBeamBands; ++band) {
        QPushButton* button = m_beamParametricEnableButtons[std::size_t(band)];
        button->setChecked(checked);
        button->setText(bandText(band, checked));
    }
    // The arrows show the state of the whole set: ">>>" with all bands on and "<<<" otherwise, as
    // in the single-band slot.
    ui->beamParametricSelectAllButton_4->setText(checked ? QStringLiteral(">>>") : QStringLiteral("<<<"));
    ZynOutputChannel* channel = m_device ? ShownChannel() : nullptr;
    if (ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr) {
        parametric->SetSelectAllEnabled(checked);
        for (int band = 0; band < kBeamBands; ++band)
            parametric->SetBandEnabled(band, checked);
        MarkEdited();
    }
    if (m_device)
        UpdateParametric(CurrentOutputIndex());
    DrawBeamParametricHandles(checked);
}

void ZynProcessorSettings::EditBeamParametricBand(const char* property, BeamBandValue parameter, float value)
{
    // The property name says which kind of box sent the signal, and its value is the band from 0
    // to 4. The three slots below differ just in that name and in the parameter they pass.
    const int band = SenderIndex(property);
    ZynOutputChannel* channel = m_device ? ShownChannel() : nullptr;
    ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    if (parametric && band >= 0 && band < kBeamBands) {
        switch (parameter) {
        case BeamBandValue::Frequency:
            parametric->SetBandFrequency(band, value);
            break;
        case BeamBandValue::Gain:
            parametric->SetBandGain(band, value);
            break;
        case BeamBandValue::Bandwidth:
            parametric->SetBandwidth(band, value);
            break;
        }
        MarkEdited();
    }
    // The curve, the handles and the plots are refreshed even when the band was out of range and
    // nothing was stored.
    if (m_device)
        UpdateParametric(CurrentOutputIndex());
    DrawBeamParametricHandles(true);
    RepaintOutputPlots();
}

void ZynProcessorSettings::OnBeamParametricFreqValueChanged(float value)
{
    EditBeamParametricBand("ParametricBeamFreqBoxNum", BeamBandValue::Frequency, value);
}

void ZynProcessorSettings::SetBeamParametricGainValueChanged(float value)
{
    EditBeamParametricBand("ParametricBeamGainBoxNumber", BeamBandValue::Gain, value);
}

void ZynProcessorSettings::SetBeamParametricBandWidthValueChanged(float value)
{
    EditBeamParametricBand("ParametricBeamBandWidthNumber", BeamBandValue::Bandwidth, value);
}

void ZynProcessorSettings::StoreBeamParametricBand(const char* property, BeamBandValue parameter)
{
    // The value is taken from the sending box, not from an argument, so these slots suit signals
    // that carry no value. They store it without marking the snapshot or redrawing, which
    // EditBeamParametricBand does.
    auto* box = qobject_cast<QDoubleSpinBox*>(sender());
    ZynOutputChannel* channel = m_device ? ShownChannel() : nullptr;
    ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    if (!box || !parametric)
        return;
    const int band = box->property(property).toInt();
    // Anything other than Gain is stored as a bandwidth, so Frequency must not be passed to this
    // method.
    if (parameter == BeamBandValue::Gain)
        parametric->SetBandGain(band, float(box->value()));
    else
        parametric->SetBandwidth(band, float(box->value()));
}

void ZynProcessorSettings::SetBeamParametricGain()
{
    StoreBeamParametricBand("ParametricBeamGainBoxNumber", BeamBandValue::Gain);
}

void ZynProcessorSettings::SetBeamParametricBandWidth()
{
    StoreBeamParametricBand("ParametricBeamBandWidthNumber", BeamBandValue::Bandwidth);
}

void ZynProcessorSettings::BeamParametricBtnClicked(bool checked)
{
    if (m_device) {
        // Two buttons show the same enabled state, one on the beam page and one elsewhere in the
        // dialog, and both are set so that they agree.
        ui->beamParametricParametricEnabledButton_2->setChecked(checked);
        ui->call_CS_ParametricEnabled->setChecked(checked);
        ShowBeamParametricState(checked);
        if (ZynOutputChannel* channel = ShownChannel()) {
            channel->SetParametricEnabled(checked);
            MarkEdited();
        }
        // The response is updated after the flag is stored, so that the curve reflects the new
        // state.
        UpdateParametric(CurrentOutputIndex());
    }
    UpdatePlotHandles(checked);
}

void ZynProcessorSettings::on_beamParametricParametricEnabledButton_2_clicked(bool checked)
{
    if (!m_device)
        return;
    // This slot refreshes the curve and the look of the section; the flag in the channel is
    // written by BeamParametricBtnClicked.
    UpdateParametric(CurrentOutputIndex());
    ShowBeamParametricState(checked);
}

// Preview

void ZynProcessorSettings::on_refresh_clicked()
{
    if (m_beamPreview)
        m_beamPreview->ApplyZoomToExtent();
}

void ZynProcessorSettings::UpdateBeamPreviewModel()
{
    // The preview model belongs to the beam processors, so other types skip the update even if a
    // preview exists.
    if (m_beamPreview && IsVeskType())
        m_beamPreview->UpdatePreviewModel();
}

void ZynProcessorSettings::SetBeamLineVisibility(bool shown)
{
    // The counter goes up on every call, including those made without a preview.
    ++m_beamLineVisibilityCalls;
    if (m_beamPreview)
        m_beamPreview->SetBeamLineVisibility(shown);
}

void ZynProcessorSettings::SetCenterLineVisibility(bool shown)
{
    if (m_beamPreview)
        m_beamPreview->SetCenterLineVisibility(shown);
}

QVector<float> ZynProcessorSettings::DefaultParametricFrequencies() const
{
    // The five-band set matches the beam equaliser, one entry per band, and each step is about two
    // octaves: 32, 125, 500 and so on. The general set has ten entries one octave apart.
    if (IsVeskType())
        return { 32.0f, 125.0f, 500.0f, 2000.0f, 8000.0f };
    return { 32.0f, 63.0f, 125.0f, 250.0f, 500.0f, 1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f };
}
