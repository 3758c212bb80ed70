// The reset of the channel dialog: the whole output (from the device
// overview or the "Channel Settings" sub-tab) or one block of the shown
// output (from its sub-tab), back to the factory values.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynControlPointMap.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/responses/ZynArrayPresets.h"

#include "ui_ZynProcessorSettings.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTabWidget>

#include <iterator>

namespace {

using ZynProcessorSettingsHelpers::debugLog;

// Sub-tab codes of m_outputTabIndices.
enum ResetTab {
    // Zero doubles as the fallback of the title lookup in ResetButtonClicked, so a tab title
    // missing from the map leads to a reset of the whole output.
    kChannelSettingsTab = 0,
    kParametricTab = 1,
    kVelformTab = 2,
    kProductIntTab = 3,
    kLowMidTab = 4,
    kAllPassTab = 5,
    kClarivexTab = 6
};

// Control-point numbers of the reset filter types and slope.
constexpr int kResetHighPassType = 11; // "2nd Order"
// Same number as the high-pass type but looked up in LowPassTypes, so the two names don't depend
// on each other.
constexpr int kResetLowPassType = 11; // "Low Pass"
constexpr int kResetSlope = 2; // "12 dB/oct"

constexpr float kHighPassFrequency = 40.0f;
constexpr float kLowPassFrequency = 160.0f;
constexpr float kMarrickLowPassFrequency = 80.0f;
constexpr float kBandwidthOctaves = 1.0f;
constexpr float kAllPassQ = 1.0f;
// Three corners go with the four gains of kClarivexGains, just as the four velform corners below
// go with five gains: one gain more than corners. Change a corner list and its gain count
// together.
constexpr float kClarivexCorners[] = { 125.0f, 500.0f, 4000.0f };
constexpr float kVelformCorners[] = { 62.0f, 250.0f, 1000.0f, 4000.0f };
constexpr float kAllPassFrequencies[] = { 32.0f, 64.0f, 128.0f };
constexpr int kClarivexGains = 4;
constexpr int kVelformGains = 5;
// Also bounds the index into kVelformCorners, so it must not exceed the number of entries there.
constexpr int kVelformSlopes = 4;
// One more than the three all-pass frequencies: flag 0 belongs to no single band, and band 0 has
// flag 1, as the numbering in ResetProductIntSection shows.
constexpr int kAllPassFlags = 4;
constexpr float kLowMidFrequency = 400.0f;
constexpr float kLowMidQ = 0.64f;

// A block switch shown on its page and on the Channel Settings page.
void checkBoth(QAbstractButton* page, QAbstractButton* channelSettings, bool checked)
{
    // setChecked emits toggled when the state changes but never clicked, so handlers connected to
    // clicked don't run during a reset.
    page->setChecked(checked);
    channelSettings->setChecked(checked);
}

} // namespace

// The output picked in the context menu counts only for a whole-channel reset; a block reset
// follows the output on show. Every reset step asks here, so m_resetWholeChannel and
// m_contextOutput must stay unchanged until the last step is done.
int ZynProcessorSettings::ResetOutputIndex() const
{
    return m_resetWholeChannel ? m_contextOutput : CurrentOutputIndex();
}

// Null without a device, so the section resets can use m_device freely once they have got an
// output from here.
ZynOutputChannel* ZynProcessorSettings::ResetOutput() const
{
    return m_device ? OutputAt(ResetOutputIndex()) : nullptr;
}

// Picks the scope of the reset, then marks the snapshot and sends the outputs once, whichever
// branch ran. The section methods do neither themselves, so other callers have to take care of
// both.
void ZynProcessorSettings::ResetButtonClicked()
{
    debugLog(QStringLiteral("Begin -> ResetButtonClicked"));
    // A right-click on the tab bar took the filter off.
    installEventFilter(this);
    // Tested after the event filter is back, so the filter returns even when there is nothing to
    // reset.
    if (!m_device)
        return;
    if (m_resetWholeChannel) {
        // The fill steps act on the shown output: show the reset one first so
        // that the output shown before keeps its settings.
        if (m_contextOutput != CurrentOutputIndex())
            ShowChangedOutput(m_contextOutput);
        ResetOutputChannel();
        ShowOutput(m_contextOutput, false);
    } else {
        // The sub-tab is identified by its title, not its position. Both shaping codes, 2 and 6,
        // end in ResetShapingSection, which chooses the variant by processor type.
        const QString title = ui->secondwidgetTabs_2->tabText(m_resetTabIndex);
        switch (m_outputTabIndices.value(title, kChannelSettingsTab)) {
        case kParametricTab:
            ResetParametricSection();
            break;
        case kVelformTab:
        case kClarivexTab:
            ResetShapingSection();
            break;
        case kProductIntTab:
            ResetProductIntSection();
            break;
        case kLowMidTab:
            ResetLowMidAllPassSection();
            break;
        case kAllPassTab:
            ResetAllPassSection();
            break;
        default:
            ResetOutputChannel();
            break;
        }
    }
    // Also a reset that only flips switches is an edit: the current
    // snapshot no longer holds and neither do the predicted results.
    if (OutputAt(ResetOutputIndex()))
        MarkCurrentSnapshotModified();
    SendAllOutputsToDevice();
    debugLog(QStringLiteral("End <- ResetButtonClicked"));
}

void ZynProcessorSettings::EmitOutputSettingsUpdated(int output)
{
    for (ZYN_CHANNEL_SETTINGS kind :
        { ZYN_CHANNEL_MUTE, ZYN_CHANNEL_GAIN, ZYN_CHANNEL_DELAY, ZYN_CHANNEL_POLARITY })
        emit processorUpdated(m_device, kind, output);
}

// Writes the model first, then loads the controls from it, then lets each section reset its own
// block and page. The row displays and the signals come last, when model and controls hold the
// factory values.
void ZynProcessorSettings::ResetOutputChannel()
{
    if (!m_device)
        return;
    const int o = ResetOutputIndex();
    ZynOutputChannel* output = OutputAt(o);
    ZynOutputChannelSettings* settings = output ? output->GetSettings() : nullptr;
    if (!settings)
        return;
    debugLog(QStringLiteral("Begin -> ResetOutputChannel"));
    settings->SetGain(0.0f);
    settings->SetMuted(false);
    settings->SetDelay(0.0f);
    settings->SetDelayUnit(QStringLiteral("milliseconds"));
    settings->SetDelayIntegration(QStringLiteral("OFF"));
    settings->SetPolarity(true);

    // Parametric, shaping and equalization come back switched on, the all-pass block switched off.
    // The section resets below write the same flags, so a change of a default has to be made in
    // both places.
    output->SetParametricEnabled(true);
    output->SetAllPassFlagEnabled(false);
    output->SetShapingEnabled(true);
    output->SetEqualizationEnabled(true);

    const ZynControlPointMap* points = ZynControlPointMap::GetInstance();
    // The pass filters get their factory frequency and type although they are switched off, so
    // turning one on later starts from these values. The low-pass corner is 80 for Marrick types
    // and 160 for the others.
    settings->SetHighPassFrequency(kHighPassFrequency);
    settings->SetHighPassFilter(points->GetName(ZynControlPointMap::HighPassTypes, kResetHighPassType));
    settings->SetHighPassEnabled(false);
    settings->SetLowPassFrequency(IsMarrickType() ? kMarrickLowPassFrequency : kLowPassFrequency);
    settings->SetLowPassFilter(points->GetName(ZynControlPointMap::LowPassTypes, kResetLowPassType));
    settings->SetLowPassEnabled(false);

    settings->SetAtmosCorrectionDistance(0.0f);
    settings->SetAtmosCorrectionGainFactor(QStringLiteral("10%"));
    settings->SetAtmosCorrectionEnabled(false);

    LoadChannelSettingsControls(output);
    ResetParametricSection();
    ResetShapingSection();
    ResetAllPassSection();
    // The unit is milliseconds again: the row's label and limits follow.
    ShowRowDelay(o);
    ZynProcessorSettingsHelpers::setBlocked(RowWidget(m_gainSpinBoxes, o), 0.0);
    // Only networked types have these two blocks reset along with the whole output; for other
    // types their settings are left alone.
    if (IsNetworkedType()) {
        ResetProductIntSection();
        ResetLowMidAllPassSection();
    }

    // The rows are filled from the stored values after all sections have run, since each section
    // may write the equalization flag again.
    ShowRowEqState(o, output->GetEqualizationEnabled());
    ShowRowMuteState(o, settings->GetMuted());
    if (IsAldrenType())
        ShowRowDelayIntegrationState(o, settings->GetDelayIntegration());
    ShowRowPolarityState(o, settings->GetPolarity());

    // Sent at the end so that receivers reading the output find the finished state; one signal
    // goes out for each of mute, gain, delay and polarity.
    EmitOutputSettingsUpdated(o);
    emit ClearModelViewPressureMap(m_device->GetDeviceName());
    debugLog(QStringLiteral("End <- ResetOutputChannel"));
}

// Resets the flags even if the output has no parametric settings, then refreshes the page from the
// model.
void ZynProcessorSettings::ResetParametricSection()
{
    ZynOutputChannel* output = ResetOutput();
    if (!output)
        return;
    output->SetParametricEnabled(true);
    output->SetEqualizationEnabled(true);
    if (ZynParametricEqSettings* parametric = output->GetParametric()) {
        parametric->SetSelectAllEnabled(true);
        // The length of this list decides how many bands are reset: each gets its default
        // frequency, one octave of bandwidth and 0 gain, and is switched on.
        const QVector<float> frequencies = DefaultParametricFrequencies();
        for (int band = 0; band < frequencies.size(); ++band) {
            parametric->SetBandEnabled(band, true);
            parametric->SetBandFrequency(band, frequencies[band]);
            parametric->SetBandwidth(band, kBandwidthOctaves);
            parametric->SetBandGain(band, 0.0f);
        }
    }
    const bool enabled = output->GetParametricEnabled();
    checkBoth(ui->parametricParametricEnabledButton, ui->call_CS_ParametricEnabled, enabled);
    ShowParametricState(enabled);
    SetEqualizationEnabled(output->GetEqualizationEnabled());
    LoadParametricControls(output);
    UpdatePlotHandles(true);
}

// Handles two layouts of the same settings object: Marrick types use four gains and three corners,
// the others five gains and four corners with a slope each.
void ZynProcessorSettings::ResetShapingSection()
{
    ZynOutputChannel* output = ResetOutput();
    if (!output)
        return;
    output->SetShapingEnabled(true);
    output->SetEqualizationEnabled(true);
    ZynShapingSettings* shaping = output->GetShaping();
    if (IsMarrickType()) {
        if (shaping) {
            for (int gain = 0; gain < kClarivexGains; ++gain)
                shaping->SetBandGain(gain, 0.0f);
            for (int corner = 0; corner < int(std::size(kClarivexCorners)); ++corner)
                shaping->SetCornerFrequency(corner, kClarivexCorners[corner]);
        }
        // The NT-9 mode belongs to the whole processor.
        if (ZynOutputChannelMap* map = m_device->GetOutputMap())
            map->SetClarivexNt9Mode(false);
        // Done even without shaping settings, because the mode is kept in the output map and not
        // in the output.
        ui->clarivexNT9Mode->setChecked(false);
    } else if (shaping) {
        const QString slope
            = ZynControlPointMap::GetInstance()->GetName(ZynControlPointMap::Slopes, kResetSlope);
        for (int gain = 0; gain < kVelformGains; ++gain)
            shaping->SetBandGain(gain, 0.0f);
        // One index serves slope and corner: corner 0 gets 62, corner 3 gets 4000, all with the
        // same slope name.
        for (int corner = 0; corner < kVelformSlopes; ++corner) {
            shaping->SetSlope(corner, slope);
            shaping->SetCornerFrequency(corner, kVelformCorners[corner]);
        }
    }
    const bool enabled = output->GetShapingEnabled();
    checkBoth(ui->velformBtn, ui->call_CS_VelformEnabled, enabled);
    ShowShapingState(enabled);
    SetEqualizationEnabled(output->GetEqualizationEnabled());
    LoadShapingControls(output);
    UpdatePlotHandles(true);
}

// The block itself ends switched off, but equalization as a whole is switched on, as in the other
// section resets.
void ZynProcessorSettings::ResetAllPassSection()
{
    ZynOutputChannel* output = ResetOutput();
    if (!output)
        return;
    output->SetAllPassFlagEnabled(false);
    output->SetEqualizationEnabled(true);
    if (ZynAllPassSettings* bands = output->GetAllPass()) {
        for (int band = 0; band < int(std::size(kAllPassFrequencies)); ++band) {
            bands->SetFrequency(band, kAllPassFrequencies[band]);
            bands->SetQPoint(band, kAllPassQ);
        }
        // A separate loop because there are four flags for three bands; the frequency loop would
        // leave flag 3 as it was.
        for (int flag = 0; flag < kAllPassFlags; ++flag)
            bands->SetEnabled(flag, false);
    }
    const bool enabled = output->GetAllPassFlagEnabled();
    checkBoth(ui->allPassEnabledButton, ui->call_CS_allPassEnabled, enabled);
    SettingAllPassUIBtns(enabled);
    SetEqualizationEnabled(output->GetEqualizationEnabled());
    LoadAllPassControls(output);
}

// The all-pass part comes back switched on while its individual bands are off. On Ostrel types the
// output also loses its place in the array correction tab.
void ZynProcessorSettings::ResetProductIntSection()
{
    ZynOutputChannel* output = ResetOutput();
    if (!output)
        return;
    const int o = ResetOutputIndex();
    output->SetDelayIntApfFlagEnabled(true);
    output->SetEqualizationEnabled(true);
    ZynOutputChannelSettings* settings = output->GetSettings();
    if (settings)
        settings->SetDiPolarity(true);
    if (ZynAllPassSettings* bands = output->GetDelayIntegration()) {
        const QVector<float>& factory = DelayIntegrationDefaultFrequencies();
        for (int band = 0; band < factory.size(); ++band) {
            // Flags are shifted by one against the bands: band 0 has its frequency at index 0 but
            // its flag at 1. Flag 0 is cleared after the loop.
            bands->SetEnabled(band + 1, false);
            bands->SetFrequency(band, factory[band]);
            bands->SetQPoint(band, kAllPassQ);
        }
        bands->SetEnabled(0, false);
    }
    // An output without settings is shown with normal polarity.
    const bool normal = !settings || settings->GetDiPolarity();
    ui->polarityBtn->setChecked(normal);
    ShowDIPolarityState(normal);
    const bool apf = output->GetDelayIntApfFlagEnabled();
    ui->APFEnabledButton->setChecked(apf);
    ShowApfState(apf);
    SetEqualizationEnabled(output->GetEqualizationEnabled());
    LoadProductIntAllPassControls(output);
    if (IsOstrelType())
        RemoveOutputFromArrayRow(o);
}

// Does nothing if the tab is absent, the index is out of range or the output has no row, which a
// negative entry stands for.
void ZynProcessorSettings::RemoveOutputFromArrayRow(int output)
{
    ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    if (!tab || output < 0 || output >= tab->m_outputAssignments.size())
        return;
    // Kept in a local because the entry is overwritten before the signal needs it: output 3 on row
    // 1 ends as -1 and is announced as (1, 3, false).
    const int row = tab->m_outputAssignments[output];
    if (row < 0)
        return;
    if (QPushButton* button = tab->m_checkedAssignmentButtons.value(output))
        button->setChecked(false);
    tab->m_outputAssignments[output] = -1;
    tab->m_checkedAssignmentButtons[output] = nullptr;
    emit tab->arrayAssignmentChanged(row, output, false);
}

// Unlike the other sections, this one leaves the equalization flag untouched when the output lacks
// the block's settings.
void ZynProcessorSettings::ResetLowMidAllPassSection()
{
    ZynOutputChannel* output = ResetOutput();
    if (!output)
        return;
    const int o = ResetOutputIndex();
    ShowLmbcManualChangeWarning();
    ZynLowMidBeamSettings* lowMid = output->GetLowMid();
    if (!lowMid)
        return;
    m_lmbcChangeFromCode = true;
    lowMid->SetFrequency(kLowMidFrequency);
    lowMid->SetQ(kLowMidQ);
    lowMid->SetEnabled(false);
    output->SetEqualizationEnabled(true);
    // Receives only the output index, not the new values, so frequency, Q and switch are written
    // to the model beforehand.
    UpdateLmbcAllPassFilter(o);
    LoadLmbcControls(output);
    UpdatePlotHandles(true);
}
