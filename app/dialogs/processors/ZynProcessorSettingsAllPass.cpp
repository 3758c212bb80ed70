// The two all-pass banks of the shown output (the three-band "All Pass" bank
// and the fourteen-band product-integration bank), their switches and band
// buttons, the delay-integration polarity, the refresh of every output's
// all-pass responses and the loading of the low-mid all-pass controls.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynLogWriter.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QScopedValueRollback>

namespace {

using ZynProcessorSettingsHelpers::debugLog;
using ZynProcessorSettingsHelpers::enabledText;

// Bypass blocks, band parameters and selectors of the device lines.
constexpr int kAllPassBlock = 2;
constexpr int kDelayIntegrationBlock = 4;
// These parameter numbers serve twice: EditAllPassBand picks the bank setter by them, and the same
// number is passed to m_aldrenNode to say which band value changed. Renumbering them changes what
// is sent.
constexpr int kBandFrequency = 0;
constexpr int kBandQ = 1;
constexpr int kBandBypass = 2;
constexpr int kPolarityReversal = 4;
constexpr int kAllPassBands = 3;
constexpr int kProductIntBands = 14;

} // namespace

// Recomputes the response of the product-integration bank, not the three-band one: every edit of
// the three-band bank goes through UpdateNewAllPass instead. Mixing the two up leaves the edited
// curve stale.
void ZynProcessorSettings::UpdateAllPass(int output)
{
    if (!m_device)
        return;
    debugLog(QStringLiteral("Begin -> UpdateAllPass"));
    RunBlockUpdater(output, [this](int i) { m_device->UpdateAllPassResponse(i); });
    debugLog(QStringLiteral("End   <- UpdateAllPass"));
}

void ZynProcessorSettings::UpdateNewAllPass(int output)
{
    debugLog(QStringLiteral("Begin -> UpdateNewAllPass"));
    RunBlockUpdater(output, [this](int i) { m_device->UpdateNewAllPassResponse(i); });
    debugLog(QStringLiteral("End   <- UpdateNewAllPass"));
}

// Band values

bool ZynProcessorSettings::EditAllPassBand(
    bool productIntegration, const char* property, int parameter, float value)
{
    // The edited box is found through sender(), so this works only while a slot runs in answer to
    // a signal. Called directly, sender() is null and the result is false. False means just that:
    // a missing channel or bank still returns true, and the caller goes on to repaint.
    QObject* box = sender();
    if (!box)
        return false;
    ZynOutputChannel* channel = ShownChannel();
    ZynAllPassSettings* bank
        = channel ? (productIntegration ? channel->GetDelayIntegration() : channel->GetAllPass()) : nullptr;
    if (!bank)
        return true;
    const int output = CurrentOutputIndex();
    // The band number comes from a dynamic property of the box and goes unchanged to both the bank
    // and the device. A property that is not set converts to 0, so a misspelt name would quietly
    // edit band 0.
    const int band = box->property(property).toInt();
    // Any parameter other than kBandFrequency lands in the Q setter, so a new band parameter needs
    // its own branch here.
    if (parameter == kBandFrequency)
        bank->SetFrequency(band, value);
    else
        bank->SetQPoint(band, value);
    MarkEdited();
    if (productIntegration)
        UpdateAllPass(output);
    else
        UpdateNewAllPass(output);
    // The product-integration Q redraws its handles before it is sent.
    if (productIntegration && parameter == kBandQ)
        DrawProductIntHandles(true);
    // The node calls take output, band and parameter but no value, so the bank has to hold the new
    // value before this point.
    if (CanPushToDevice()) {
        if (productIntegration)
            m_aldrenNode->SetDelayIntegration(output, band, parameter);
        else
            m_aldrenNode->SetAllPass(output, band, parameter);
    }
    return true;
}

void ZynProcessorSettings::NewAllPassFreqDSBValueChanged(float value)
{
    if (!m_device)
        return;
    EditAllPassBand(false, "AllPassFreqDSBNo", kBandFrequency, value);
    DrawAllPassHandles(true);
    RepaintOutputPlots();
}

void ZynProcessorSettings::QModelValueChangedNewAllPass(float value)
{
    if (!m_device)
        return;
    EditAllPassBand(false, "AllPassQDSBNo", kBandQ, value);
    DrawAllPassHandles(true);
    RepaintOutputPlots();
}

// Both banks' frequency boxes use the same property name, and only the first argument tells the
// banks apart.
void ZynProcessorSettings::AllPassFreqDSBValueChanged(float value)
{
    if (!m_device)
        return;
    EditAllPassBand(true, "AllPassFreqDSBNo", kBandFrequency, value);
    DrawProductIntHandles(true);
    RepaintOutputPlots();
}

void ZynProcessorSettings::QModelValueChangedAllPass(float value)
{
    // EditAllPassBand has already redrawn the handles for this bank's Q, so only the repaint is
    // left. It is skipped when there was no sending box.
    if (!m_device || !EditAllPassBand(true, "AllPassQDSBNo", kBandQ, value))
        return;
    RepaintOutputPlots();
}

// Band switches

void ZynProcessorSettings::SwitchAllPassBand(bool productIntegration, const char* property, bool checked)
{
    QObject* button = sender();
    ZynOutputChannel* channel = ShownChannel();
    ZynAllPassSettings* bank
        = channel ? (productIntegration ? channel->GetDelayIntegration() : channel->GetAllPass()) : nullptr;
    if (!button || !bank)
        return;
    const int output = CurrentOutputIndex();
    const int bands = productIntegration ? kProductIntBands : kAllPassBands;
    // Button numbers start at 1, while device bands start at 0. Button 3 writes entry 3 of the
    // bank and sends device band 2. An unset property also reads as 0 and would switch the whole
    // bank.
    const int n = button->property(property).toInt();
    // Number 0 stands for every band of the bank.
    if (n == 0) {
        for (int k = 1; k <= bands; ++k) {
            // The two button arrays are offset differently. The three-band array keeps its
            // select-all button at index 0, so band k sits at k; the product-integration array
            // holds band buttons only, so band k sits at k - 1.
            QPushButton* bandButton = productIntegration ? m_allPassEnableButtons[std::size_t(k - 1)]
                                                         : m_newAllPassEnableButtons[std::size_t(k)];
            bandButton->setChecked(checked);
            bank->SetEnabled(k, checked);
        }
        if (!productIntegration)
            ShowAllPassSelectAllState(checked);
    }
    // For a single band this stores its new state. For number 0 it writes the bank's summary
    // entry, which the button update below then works out again from the buttons themselves.
    bank->SetEnabled(n, checked);
    MarkEdited();
    if (productIntegration) {
        UpdateProductIntBandButtons();
        UpdateAllPass(output);
    } else {
        UpdateAllPassBandButtons();
        UpdateNewAllPass(output);
    }
    if (!CanPushToDevice())
        return;
    // A single button gives a range of one: n = 3 sends band 2 only. Number 0 sends them all,
    // bands 0 to 2 for the three-band bank and 0 to 13 for product integration.
    const int firstBand = n > 0 ? n - 1 : 0;
    const int lastBand = n > 0 ? n - 1 : bands - 1;
    for (int band = firstBand; band <= lastBand; ++band) {
        if (productIntegration)
            m_aldrenNode->SetDelayIntegration(output, band, kBandBypass);
        else
            m_aldrenNode->SetAllPass(output, band, kBandBypass);
    }
}

void ZynProcessorSettings::NewAllPassEnableButtonClicked(bool checked)
{
    if (!m_device)
        return;
    SwitchAllPassBand(false, "NewAllPassEnableBtnNo", checked);
    DrawAllPassHandles(true);
}

void ZynProcessorSettings::AllPassEnableButtonClicked(bool checked)
{
    if (!m_device)
        return;
    SwitchAllPassBand(true, "AllPassEnableBtnNo", checked);
    DrawProductIntHandles(true);
}

// Works from the buttons' checked states, so those must be current before the call. With bands 1
// and 2 on and band 3 off, the select-all button is unchecked, shows "<<<", and entry 0 of the
// bank becomes false.
void ZynProcessorSettings::UpdateAllPassBandButtons()
{
    bool all = true;
    for (int k = 1; k <= kAllPassBands; ++k) {
        QPushButton* button = m_newAllPassEnableButtons[std::size_t(k)];
        button->setText(enabledText(button->isChecked()));
        all = all && button->isChecked();
    }
    QPushButton* selectAll = m_newAllPassEnableButtons[0];
    selectAll->setChecked(all);
    ShowAllPassSelectAllState(all);
    ZynOutputChannel* channel = ShownChannel();
    if (ZynAllPassSettings* bank = channel ? channel->GetAllPass() : nullptr)
        bank->SetEnabled(0, all);
}

// The counterpart for the fourteen bands: it refreshes the captions and stores the combined state
// in entry 0, but sets no select-all button.
void ZynProcessorSettings::UpdateProductIntBandButtons()
{
    bool all = true;
    for (QPushButton* button : m_allPassEnableButtons) {
        button->setText(enabledText(button->isChecked()));
        all = all && button->isChecked();
    }
    ZynOutputChannel* channel = ShownChannel();
    if (ZynAllPassSettings* bank = channel ? channel->GetDelayIntegration() : nullptr)
        bank->SetEnabled(0, all);
}

// Takes a band number from 1 to 14 and ignores anything else, which keeps the array index within 0
// to 13. Only the button changes; the bank and its entry 0 are left alone.
void ZynProcessorSettings::EnableAllPassUIBtns(int count, bool checked)
{
    if (count < 1 || count > kProductIntBands)
        return;
    QPushButton* button = m_allPassEnableButtons[std::size_t(count - 1)];
    button->setChecked(checked);
    button->setText(enabledText(button->isChecked()));
}

// Bank switches

void ZynProcessorSettings::AllPassBtnClicked(bool checked)
{
    if (ZynOutputChannel* channel = ShownChannel()) {
        const int output = CurrentOutputIndex();
        ui->allPassEnabledButton->setChecked(checked);
        ui->call_CS_allPassEnabled->setChecked(checked);
        SettingAllPassUIBtns(checked);
        // The flag is stored before the bypass is sent and the response recomputed, since neither
        // call is given the new state.
        channel->SetAllPassFlagEnabled(checked);
        MarkEdited();
        if (CanPushToDevice())
            m_aldrenNode->SetBypass(output, kAllPassBlock);
        UpdateNewAllPass(output);
    }
    UpdatePlotHandles(checked);
}

void ZynProcessorSettings::DelayIntAPFBtnClicked(bool checked)
{
    if (ZynOutputChannel* channel = ShownChannel()) {
        const int output = CurrentOutputIndex();
        ui->APFEnabledButton->setChecked(checked);
        ShowApfState(checked);
        channel->SetDelayIntApfFlagEnabled(checked);
        MarkEdited();
        if (CanPushToDevice())
            m_aldrenNode->SetBypass(output, kDelayIntegrationBlock);
        UpdateAllPass(output);
    }
    UpdatePlotHandles(checked);
}

void ZynProcessorSettings::SettingAllPassUIBtns(bool checked)
{
    const QString text
        = checked ? QStringLiteral("All Pass\n Enabled") : QStringLiteral("All Pass\n Bypassed");
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { ui->allPassEnabledButton, ui->call_CS_allPassEnabled }) {
        button->setChecked(checked);
        button->setText(text);
    }
    // The captions and checked states above are set even without a device; only the choice between
    // hiding and showing depends on its type.
    if (!m_device)
        return;
    QAbstractButton* channelSwitch = ui->call_CS_allPassEnabled;
    if (ZynProcessorFamilies::IsOstrelType(m_device->GetDeviceType())) {
        // The Channel Settings page keeps the switch's place.
        QSizePolicy policy = channelSwitch->sizePolicy();
        // sizePolicy() returns a copy, so the change takes effect only once it is set back on the
        // widget.
        policy.setRetainSizeWhenHidden(true);
        channelSwitch->setSizePolicy(policy);
        channelSwitch->hide();
    } else {
        channelSwitch->show();
        channelSwitch->setEnabled(true);
    }
}

void ZynProcessorSettings::ShowApfState(bool state)
{
    ui->APFEnabledButton->setText(state ? QStringLiteral("APF\n Enabled") : QStringLiteral("APF\n Bypassed"));
}

void ZynProcessorSettings::ShowAllPassSelectAllState(bool state)
{
    m_newAllPassEnableButtons[0]->setText(state ? QStringLiteral(">>>") : QStringLiteral("<<<"));
}

// Delay-integration polarity

void ZynProcessorSettings::on_polarityBtn_clicked()
{
    debugLog(QStringLiteral("Begin -> On Polarity Button Clicked"));
    if (!m_device)
        return;
    const int output = CurrentOutputIndex();
    ZynOutputChannel* channel = ShownChannel();
    if (ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr) {
        QPushButton* button = ui->polarityBtn;
        const QString text = button->text();
        // The caption itself is the state being toggled. "Normal" becomes "Reversed", unchecked,
        // with polarity false; "Reversed" becomes "Normal", checked, with polarity true. Any other
        // caption, a translated one included, changes neither button nor setting.
        const bool normal = text == QLatin1String("Normal");
        if (normal || text == QLatin1String("Reversed")) {
            button->setChecked(!normal);
            button->setText(normal ? QStringLiteral("Reversed") : QStringLiteral("Normal"));
            settings->SetDiPolarity(!normal);
            MarkEdited();
        }
    }
    UpdateAllPass(output);
    UpdatePlotHandles(true);
    if (CanPushToDevice())
        m_aldrenNode->SetDelayIntegrationType(output, kPolarityReversal);
    emit ClearMVTrace();
    debugLog(QStringLiteral("Begin -> On Completion of Polarity Button Clicked function"));
}

// Every output

void ZynProcessorSettings::RefreshAllPassFilters()
{
    if (!m_device || ZynProcessorFamilies::IsMarrickType(m_device->GetDeviceType()))
        return;
    ui->secondwidgetTabs_2->setCurrentIndex(0);
    const int shown = CurrentOutputIndex();
    for (int i = 0; i < int(m_overviewPlots.size()); ++i) {
        // The shown output is left out of the recomputation here because it gets its turn after
        // the loop.
        if (i != shown) {
            UpdateAllPass(i);
            UpdateLmbcAllPassFilter(i);
        }
        UpdateChannelPlot(m_overviewPlots[std::size_t(i)], OutputAt(i));
    }
    // The shown output last, so that the large plots end on it.
    UpdateAllPass(shown);
    UpdateLmbcAllPassFilter(shown);
    UpdatePlotHandles(true);
}

// Low-mid controls

void ZynProcessorSettings::LoadLmbcControls(ZynOutputChannel* output)
{
    const ZynLowMidBeamSettings* lowMid = output ? output->GetLowMid() : nullptr;
    if (!lowMid)
        return;
    {
        // The boxes' own slots run for changed values; under the guard they
        // count the load as no manual change and send nothing.
        const QScopedValueRollback<bool> loading(m_lmbcLoading, true);
        // The guard lasts to the closing brace and then restores the flag's earlier value, so
        // every control that must load silently has to be set inside this block.
        ui->LMBCFreq->setValue(double(lowMid->GetFrequency()));
        ui->LMBCQ->setValue(double(lowMid->GetQ()));
        ui->LMBCEnableBtn->setChecked(lowMid->GetEnabled());
        ui->LMBCEnableBtn->setText(enabledText(ui->LMBCEnableBtn->isChecked()));
    }
    // A pending code change is not left to swallow the next manual warning.
    m_lmbcChangeFromCode = false;
}
