// The channel and EQ clipboards of the processor window: a copy remembers
// an output, a paste writes the values that output holds at that time into
// the output of the context menu, converting filter types between the
// processor families and leaving out, after one question, what the target
// cannot hold.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynMessageHandler.h"
#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynChannelClipboardOptions.h"
#include "ui_ZynPlotClipboardOptions.h"

#include <QLabel>
#include <QPushButton>

namespace {

using ZynProcessorSettingsHelpers::setBlocked;

// The first six strings are the kinds that StartEqCopy stores and EqPasteButtonClicked compares,
// so a new kind needs a branch in the paste or nothing is written for it. kPasteAllPass is a
// button text instead: showEQCopyPasteDialog recognises an all-pass copy by finding this text on
// the paste button.
const char* const kOutputEqualization = "OutputEqualization";
const char* const kParametricEqualization = "ParametricEqualization";
const char* const kHighPassFilter = "HighPassFilter";
const char* const kLowPassFilter = "LowPassFilter";
const char* const kShapingEqualization = "ShapingEqualization";
const char* const kAllPassEqualization = "AllPassEqualization";
const char* const kPasteAllPass = "Paste All Pass Filter";

// Filter types are compared as whole strings, so the spelling counts. "2nd Order" and "Elliptical"
// name a high pass in the high pass slot; the same names with " High Pass" appended name it inside
// the low pass slot of a Marrick processor.
const QString kSecondOrder = QStringLiteral("2nd Order");
const QString kElliptical = QStringLiteral("Elliptical");
const QString kSecondOrderHighPass = QStringLiteral("2nd Order High Pass");
const QString kEllipticalHighPass = QStringLiteral("Elliptical High Pass");
const QString kLowPass = QStringLiteral("Low Pass");
const QString kButterworth48 = QStringLiteral("Butterworth 48 dB/oct");

// One filter slot: frequency, type and switch.
struct FilterSlot
{
    float frequency = 0.0f;
    QString type;
    bool enabled = false;
};

// The slot is returned by value, so a plan built from it stays the same while the target is
// written, even when source and target are one output.
FilterSlot highPassOf(const ZynOutputChannelSettings& settings)
{
    return { settings.GetHighPassFrequency(), settings.GetHighPassFilter(), settings.GetHighPassEnabled() };
}

FilterSlot lowPassOf(const ZynOutputChannelSettings& settings)
{
    return { settings.GetLowPassFrequency(), settings.GetLowPassFilter(), settings.GetLowPassEnabled() };
}

// The three values go in together. A slot that is to be left alone must not be passed here,
// because a default FilterSlot would write 0 Hz, an empty type and "off".
void setHighPass(ZynOutputChannelSettings& settings, const FilterSlot& slot)
{
    settings.SetHighPassFrequency(slot.frequency);
    settings.SetHighPassFilter(slot.type);
    settings.SetHighPassEnabled(slot.enabled);
}

// On a Marrick target this slot can carry a high pass as well; the type string tells which one it
// is.
void setLowPass(ZynOutputChannelSettings& settings, const FilterSlot& slot)
{
    settings.SetLowPassFrequency(slot.frequency);
    settings.SetLowPassFilter(slot.type);
    settings.SetLowPassEnabled(slot.enabled);
}

// The filters a channel paste writes into the target: either slot may be
// left alone; `ask` when an incompatible part needs the question first.
struct FilterPlan
{
    // Set together with two false write flags, this means that a Yes pastes the rest of the
    // channel and leaves both filters of the target untouched.
    bool ask = false;
    bool writeHighPass = false;
    bool writeLowPass = false;
    // Each slot counts only when its write flag is set. Otherwise it may be empty, or hold a
    // source value that the target cannot take.
    FilterSlot highPass;
    FilterSlot lowPass;
};

// Works out the filter part of a channel paste without touching the target, so that
// ChannelPasteButtonClicked can still stop after a No.
FilterPlan channelFilterPlan(
    const ZynOutputChannelSettings& source, const QString& sourceType, const QString& targetType)
{
    FilterPlan plan;
    const FilterSlot hp = highPassOf(source);
    const FilterSlot lp = lowPassOf(source);
    // A Marrick target gets a single filter, written to its low pass slot, so two filters of
    // another family have to be reduced to one here.
    if (ZynProcessorFamilies::IsMarrickType(targetType)) {
        plan.writeLowPass = true;
        // Between Marrick processors the slot is taken as it is. From another family, "Elliptical"
        // at 40 Hz beside a "Low Pass" is two filters for one slot, so the plan asks and writes
        // neither. Beside a low pass of another type the same high pass becomes "Elliptical High
        // Pass" at 40 Hz. A "Low Pass" goes over alone when the high pass type is not convertible.
        if (ZynProcessorFamilies::IsMarrickType(sourceType))
            plan.lowPass = lp;
        else if ((hp.type == kElliptical || hp.type == kSecondOrder) && lp.type == kLowPass)
            plan = { true, false, false, {}, {} };
        else if (hp.type == kElliptical)
            plan.lowPass = { hp.frequency, kEllipticalHighPass, hp.enabled };
        else if (hp.type == kSecondOrder)
            plan.lowPass = { hp.frequency, kSecondOrderHighPass, hp.enabled };
        else if (lp.type == kLowPass)
            plan.lowPass = { lp.frequency, kLowPass, lp.enabled };
        else
            plan = { true, false, false, {}, {} };
        return plan;
    }
    // An Ostrel target takes no "Butterworth 48 dB/oct". The slot with that type is left out and
    // the other one is still written; when both slots have it, neither is written.
    if (ZynProcessorFamilies::IsOstrelType(targetType)
        && (hp.type == kButterworth48 || lp.type == kButterworth48)) {
        plan.ask = true;
        plan.writeLowPass = hp.type == kButterworth48 && lp.type != kButterworth48;
        plan.writeHighPass = lp.type == kButterworth48 && hp.type != kButterworth48;
        plan.highPass = hp;
        plan.lowPass = lp;
        return plan;
    }
    plan.writeHighPass = true;
    // A Marrick source may hold a high pass in its low pass slot. "2nd Order High Pass" at 80 Hz
    // becomes "2nd Order" at 80 Hz in the target's high pass slot, and the target's low pass stays
    // as it was because writeLowPass remains false.
    if (lp.type == kSecondOrderHighPass) {
        plan.highPass = { lp.frequency, kSecondOrder, lp.enabled };
    } else if (lp.type == kEllipticalHighPass) {
        plan.highPass = { lp.frequency, kElliptical, lp.enabled };
    } else {
        plan.highPass = hp;
        plan.writeLowPass = true;
        plan.lowPass = lp;
    }
    return plan;
}

// Copies the bands with their own switches and the select-all state. The switch of the whole
// equalizer belongs to ZynOutputChannel, so callers copy it separately.
void copyBands(const ZynParametricEqSettings& source, ZynParametricEqSettings& target)
{
    target.SetBandGains(source.GetBandGains());
    target.SetBandFrequencies(source.GetBandFrequencies());
    target.SetBandwidths(source.GetBandwidths());
    target.SetBandEnabled(source.GetBandEnabled());
    target.SetSelectAllEnabled(source.GetSelectAllEnabled());
}

// Used for the all-pass bank and for the delay-integration bank, which share this type. As with
// the parametric bands, the switch of the whole bank is the caller's task.
void copyBands(const ZynAllPassSettings& source, ZynAllPassSettings& target)
{
    target.SetFrequencies(source.GetFrequencies());
    target.SetQPoints(source.GetQPoints());
    target.SetEnabled(source.GetEnabled());
}

} // namespace

// Dialog

void ZynProcessorSettings::showEQCopyPasteDialog()
{
    // Labels, visibility and the paste button are worked out anew on each opening, because the
    // context output and its processor family may differ from the last time.
    ZynPlotClipboardOptions* dialog = m_plotClipboardDialog;
    dialog->show();
    QPushButton* paste = dialog->ui->pasteButton;
    // Also a copy whose processor went since.
    if (!m_eqClipboardOutput)
        paste->setEnabled(false);
    const bool marrick = IsMarrickType();
    dialog->ui->CopyHighFilter->setVisible(!marrick);
    dialog->ui->CopyShapingEq->setText(
        marrick ? QStringLiteral("Copy Output Clarivex EQ") : QStringLiteral("Copy Output Velform EQ"));
    dialog->ui->CopyLowFilter->setText(
        marrick ? QStringLiteral("Copy High/Low Pass Filter") : QStringLiteral("Copy Low Pass Filter"));
    if (m_device) {
        const ZynOutputChannelSettings* settings = OutputSettingsAt(m_contextOutput);
        dialog->ui->OutputChannelLabel->setText(settings ? settings->GetLabel() : QString());
        // Outputs count from 0 in the code and from 1 on screen: output 0 is shown as "1".
        dialog->ui->SettingLabel->setText(QString::number(m_contextOutput + 1));
        dialog->ui->SigProcLabel->setText(m_device->GetDeviceName());
    }
    const bool ostrel = IsOstrelType();
    dialog->ui->CopyAllPass->setVisible(!ostrel);
    // An all-pass copy is the one kind whose paste button depends on the target family. This test
    // comes after the general one above and sets the button both ways, so it has to check the
    // remembered output again.
    if (paste->text() == QLatin1String(kPasteAllPass))
        paste->setEnabled(!ostrel && m_eqClipboardOutput);
}

// EQ copy

bool ZynProcessorSettings::StartEqCopy(const QString& kind, const QString& pasteText)
{
    // Without a processor the earlier copy stays in place, since nothing has been cleared yet.
    if (!m_device)
        return false;
    // The old copy is dropped before the output is looked up. If that lookup fails, the clipboard
    // is empty and a later paste writes nothing, instead of pasting the previous copy.
    m_eqClipboardKind.clear();
    m_eqClipboardHighPassFilter.clear();
    m_eqClipboardLowPassFilter.clear();
    m_eqClipboardHighPassFrequency = 0.0f;
    m_eqClipboardLowPassFrequency = 0.0f;
    m_eqClipboardOutput.Clear();
    const ZynOutputChannel* output = OutputAt(m_contextOutput);
    if (!output)
        return false;
    // Only the processor and the output number are remembered here. Bands and equalizer switches
    // are read from that output when the paste happens, so edits made in between are pasted too.
    m_eqClipboardOutput.Set(m_device, m_contextOutput);
    if (const ZynOutputChannelSettings* settings = output->GetSettings()) {
        // The filters are the exception: their values are taken now. A filter edited after the
        // copy is pasted with its old values, and PasteHighPassFilter and PasteLowPassFilter read
        // these members, not the source output.
        if (kind == QLatin1String(kOutputEqualization) || kind == QLatin1String(kHighPassFilter)) {
            m_eqClipboardHighPassFrequency = settings->GetHighPassFrequency();
            m_eqClipboardHighPassEnabled = settings->GetHighPassEnabled();
            m_eqClipboardHighPassFilter = settings->GetHighPassFilter();
        }
        if (kind == QLatin1String(kOutputEqualization) || kind == QLatin1String(kLowPassFilter)) {
            m_eqClipboardLowPassFrequency = settings->GetLowPassFrequency();
            m_eqClipboardLowPassEnabled = settings->GetLowPassEnabled();
            m_eqClipboardLowPassFilter = settings->GetLowPassFilter();
        }
    }
    m_eqClipboardKind = kind;
    QPushButton* paste = m_plotClipboardDialog->ui->pasteButton;
    paste->setEnabled(true);
    paste->setText(pasteText);
    return true;
}

void ZynProcessorSettings::OutputEqCopyButtonClicked()
{
    StartEqCopy(QLatin1String(kOutputEqualization), QStringLiteral("Paste Output Equalization"));
}

void ZynProcessorSettings::parEqCopyButtonClicked()
{
    StartEqCopy(QLatin1String(kParametricEqualization), QStringLiteral("Paste Output Parametric EQ"));
}

void ZynProcessorSettings::HighFilterCopyButtonClicked()
{
    StartEqCopy(QLatin1String(kHighPassFilter), QStringLiteral("Paste High Pass Filter"));
}

void ZynProcessorSettings::LowFilterCopyButtonClicked()
{
    // The kind stays the same for a Marrick processor although its slot may hold a high pass;
    // PasteLowPassFilter tells the two apart by the type string.
    StartEqCopy(QLatin1String(kLowPassFilter),
        IsMarrickType() ? QStringLiteral("Paste High/Low Pass Filter")
                        : QStringLiteral("Paste Low Pass Filter"));
}

void ZynProcessorSettings::ShapingEqCopyButtonClicked()
{
    StartEqCopy(QLatin1String(kShapingEqualization),
        ZynProcessorFamilies::IsMarrickType(m_contextProcessorType)
            ? QStringLiteral("Paste Output Clarivex Filter")
            : QStringLiteral("Paste Output Velform Filter"));
}

void ZynProcessorSettings::AllPassCopyButtonClicked()
{
    StartEqCopy(QLatin1String(kAllPassEqualization), QLatin1String(kPasteAllPass));
}

// Incompatible parts

bool ZynProcessorSettings::AskIncompatibleFilters()
{
    // Returns true only for a Yes. The flag is set whatever the answer is, which keeps
    // AskIncompatibleEqPart and the shaping check of the channel paste from asking again.
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    messages->ShowMessage(ZYN_MESSAGE_QUESTION,
        QStringLiteral("Incompatible filters will not be copied. Do you wish to proceed?"), QString(), -1);
    m_incompatibleFiltersWarned = true;
    return messages->GetReply() == ZYN_RESPONSE_YES;
}

void ZynProcessorSettings::AskIncompatibleEqPart()
{
    // Callers leave out the incompatible part whatever the answer is, so nothing is returned. A No
    // also closes the dialog.
    if (m_incompatibleFiltersWarned)
        return;
    if (!AskIncompatibleFilters())
        m_plotClipboardDialog->close();
}

bool ZynProcessorSettings::ShapingCompatible(const QString& sourceType, const QString& targetType)
{
    // Shaping bands can be exchanged when both types are Marrick or neither is; two different
    // types outside Marrick count as compatible.
    return ZynProcessorFamilies::IsMarrickType(sourceType) == ZynProcessorFamilies::IsMarrickType(targetType);
}

// EQ paste

void ZynProcessorSettings::PasteParametricBands(const ZynOutputChannel* source, ZynOutputChannel* target)
{
    // Either side may have no parametric equalizer; then nothing is copied.
    const ZynParametricEqSettings* from = source->GetParametric();
    ZynParametricEqSettings* to = target->GetParametric();
    if (from && to)
        copyBands(*from, *to);
}

void ZynProcessorSettings::PasteShapingBands(const ZynOutputChannel* source, ZynOutputChannel* target)
{
    // The source family comes from the remembered processor, the target family from the context
    // menu. Both are needed, as the bands themselves do not tell which family they belong to.
    if (!ShapingCompatible(m_eqClipboardOutput.GetDeviceType(), m_contextProcessorType)) {
        AskIncompatibleEqPart();
        return;
    }
    const ZynShapingSettings* from = source->GetShaping();
    ZynShapingSettings* to = target->GetShaping();
    if (!from || !to)
        return;
    to->SetBandGains(from->GetBandGains());
    to->SetCornerFrequencies(from->GetCornerFrequencies());
    to->SetSlopes(from->GetSlopes());
}

void ZynProcessorSettings::PasteHighPassFilter(ZynOutputChannelSettings* target)
{
    if (!target)
        return;
    const FilterSlot copied { m_eqClipboardHighPassFrequency, m_eqClipboardHighPassFilter,
        m_eqClipboardHighPassEnabled };
    // A Marrick target has the high pass written into its low pass slot under the longer name:
    // "Elliptical" at 50 Hz becomes "Elliptical High Pass" at 50 Hz with the same switch state.
    // Other high pass types have no counterpart and are left out.
    if (ZynProcessorFamilies::IsMarrickType(m_contextProcessorType)) {
        if (copied.type == kSecondOrder)
            setLowPass(*target, { copied.frequency, kSecondOrderHighPass, copied.enabled });
        else if (copied.type == kElliptical)
            setLowPass(*target, { copied.frequency, kEllipticalHighPass, copied.enabled });
        else
            AskIncompatibleEqPart();
    } else if (ZynProcessorFamilies::IsOstrelType(m_contextProcessorType) && copied.type == kButterworth48) {
        AskIncompatibleEqPart();
    } else {
        setHighPass(*target, copied);
    }
}

void ZynProcessorSettings::PasteLowPassFilter(ZynOutputChannelSettings* target)
{
    if (!target)
        return;
    const FilterSlot copied { m_eqClipboardLowPassFrequency, m_eqClipboardLowPassFilter,
        m_eqClipboardLowPassEnabled };
    if (ZynProcessorFamilies::IsMarrickType(m_contextProcessorType)) {
        // These three types are the ones that the single slot of a Marrick target takes, one low
        // pass and two high passes, so they go over without renaming.
        if (copied.type == kLowPass || copied.type == kEllipticalHighPass
            || copied.type == kSecondOrderHighPass)
            setLowPass(*target, copied);
        else
            AskIncompatibleEqPart();
    } else if (ZynProcessorFamilies::IsOstrelType(m_contextProcessorType) && copied.type == kButterworth48) {
        AskIncompatibleEqPart();
    } else if (copied.type == kSecondOrderHighPass) {
        // The reverse of the renaming in PasteHighPassFilter: the copied value is really a high
        // pass, so it goes to the high pass slot and the target's low pass is not touched.
        setHighPass(*target, { copied.frequency, kSecondOrder, copied.enabled });
    } else if (copied.type == kEllipticalHighPass) {
        setHighPass(*target, { copied.frequency, kElliptical, copied.enabled });
    } else {
        setLowPass(*target, copied);
    }
}

void ZynProcessorSettings::PasteAllPassBands(const ZynOutputChannel* source, ZynOutputChannel* target)
{
    // Left out without a question; the dialog hides the all-pass copy for this family as well.
    if (ZynProcessorFamilies::IsOstrelType(m_contextProcessorType))
        return;
    const ZynAllPassSettings* from = source->GetAllPass();
    ZynAllPassSettings* to = target->GetAllPass();
    if (from && to)
        copyBands(*from, *to);
}

void ZynProcessorSettings::EqPasteButtonClicked()
{
    // Output() is asked again at each paste and not kept from the copy, so the null test below
    // covers a source that has gone in the meantime.
    const ZynOutputChannel* source = m_eqClipboardOutput.Output();
    ZynOutputChannel* target = OutputAt(m_contextOutput);
    // A copy whose processor was removed or whose project closed pastes nothing.
    if (!m_device || !source || !target)
        return;
    ZynOutputChannelSettings* settings = target->GetSettings();
    const QString kind = m_eqClipboardKind;
    if (kind == QLatin1String(kParametricEqualization)) {
        PasteParametricBands(source, target);
        target->SetParametricEnabled(source->GetParametricEnabled());
    } else if (kind == QLatin1String(kShapingEqualization)) {
        PasteShapingBands(source, target);
        target->SetShapingEnabled(source->GetShapingEnabled());
    } else if (kind == QLatin1String(kOutputEqualization)) {
        // The full paste reuses the helpers of the single kinds, so each part keeps its own family
        // check and one incompatible part does not hold back the others. The switches of the whole
        // equalizers follow after the bands.
        PasteParametricBands(source, target);
        PasteShapingBands(source, target);
        PasteHighPassFilter(settings);
        PasteLowPassFilter(settings);
        PasteAllPassBands(source, target);
        target->SetAllPassFlagEnabled(source->GetAllPassFlagEnabled());
        target->SetParametricEnabled(source->GetParametricEnabled());
        target->SetShapingEnabled(source->GetShapingEnabled());
        target->SetEqualizationEnabled(source->GetEqualizationEnabled());
    } else if (kind == QLatin1String(kHighPassFilter)) {
        PasteHighPassFilter(settings);
    } else if (kind == QLatin1String(kLowPassFilter)) {
        PasteLowPassFilter(settings);
    } else if (kind == QLatin1String(kAllPassEqualization)) {
        PasteAllPassBands(source, target);
        target->SetAllPassFlagEnabled(source->GetAllPassFlagEnabled());
    }
    // Display, snapshot and device follow once everything is written, so they work from the
    // finished output.
    ShowChangedOutput(m_contextOutput);
    MarkCurrentSnapshotModified();
    SendAllOutputsToDevice();
}

// Channel copy and paste

void ZynProcessorSettings::ChannelCopyButtonClicked()
{
    if (!m_device)
        return;
    // Unlike the EQ copy, no value is taken here, not even the filters: the paste reads the whole
    // channel as it is then.
    m_channelClipboardOutput.Set(m_device, m_contextOutput);
    QPushButton* paste = m_channelClipboardDialog->ui->pasteButton;
    paste->setEnabled(true);
    paste->setText(QStringLiteral("Paste Output Channel ") + QString::number(m_contextOutput + 1));
}

void ZynProcessorSettings::ChannelPasteButtonClicked()
{
    if (!m_device)
        return;
    // The remembered source may be gone and an output may lack settings. Each step passes a null
    // on, so the single test below covers all these cases before anything is read or written.
    const ZynOutputChannel* source = m_channelClipboardOutput.Output();
    ZynOutputChannel* target = OutputAt(m_contextOutput);
    const ZynOutputChannelSettings* from = source ? source->GetSettings() : nullptr;
    ZynOutputChannelSettings* to = target ? target->GetSettings() : nullptr;
    if (!from || !to)
        return;
    const QString sourceType = m_channelClipboardOutput.GetDeviceType();
    const QString targetType = m_contextProcessorType;

    // Every question before anything is written: a No leaves the target as it was.
    const FilterPlan filters = channelFilterPlan(*from, sourceType, targetType);
    // The filter question is asked whenever the plan needs it, even if a question was answered
    // earlier. Asking sets m_incompatibleFiltersWarned, so the shaping test that follows does not
    // put the same question twice in one paste.
    if (filters.ask && !AskIncompatibleFilters()) {
        m_channelClipboardDialog->close();
        return;
    }
    const bool shapingCompatible = ShapingCompatible(sourceType, targetType);
    // After an earlier question this passes without asking, and the shaping bands are simply left
    // out further down.
    if (!shapingCompatible && !m_incompatibleFiltersWarned && !AskIncompatibleFilters()) {
        m_channelClipboardDialog->close();
        return;
    }

    // From here on the target is changed, so no question or early return may be added below this
    // point without breaking the rule that a No leaves it untouched.
    if (filters.writeHighPass)
        setHighPass(*to, filters.highPass);
    if (filters.writeLowPass)
        setLowPass(*to, filters.lowPass);

    to->SetAtmosCorrectionDistance(from->GetAtmosCorrectionDistance());
    to->SetAtmosCorrectionEnabled(from->GetAtmosCorrectionEnabled());
    to->SetAtmosCorrectionGainFactor(from->GetAtmosCorrectionGainFactor());
    to->SetDelay(from->GetDelay());
    to->SetDelayIntegration(from->GetDelayIntegration());
    to->SetDelayUnit(from->GetDelayUnit());
    to->SetGain(from->GetGain());
    to->SetMuted(from->GetMuted());
    to->SetPolarity(from->GetPolarity());
    // The delay-integration key above is copied for all targets, but its polarity only for an
    // ALDREN one.
    if (ZynProcessorFamilies::IsAldrenType(targetType))
        to->SetDiPolarity(from->GetDiPolarity());

    if (const ZynParametricEqSettings* bands = source->GetParametric()) {
        if (ZynParametricEqSettings* targetBands = target->GetParametric())
            copyBands(*bands, *targetBands);
    }
    if (shapingCompatible) {
        const ZynShapingSettings* shaping = source->GetShaping();
        ZynShapingSettings* targetShaping = target->GetShaping();
        if (shaping && targetShaping) {
            targetShaping->SetBandGains(shaping->GetBandGains());
            targetShaping->SetCornerFrequencies(shaping->GetCornerFrequencies());
            targetShaping->SetSlopes(shaping->GetSlopes());
        }
    }
    // This bank belongs to the channel and holds bands; the GetDelayIntegration of the settings,
    // copied above, is the key string. Both are needed for the target to show the key and hold its
    // bands.
    if (ApplicationMode() == 0 && !ZynProcessorFamilies::IsMarrickType(sourceType)) {
        const ZynAllPassSettings* bands = source->GetDelayIntegration();
        if (ZynAllPassSettings* targetBands = target->GetDelayIntegration(); bands && targetBands)
            copyBands(*bands, *targetBands);
    }
    // The same rule as in PasteAllPassBands: an Ostrel target keeps its own all-pass bands.
    if (!ZynProcessorFamilies::IsOstrelType(targetType)) {
        const ZynAllPassSettings* bands = source->GetAllPass();
        if (ZynAllPassSettings* targetBands = target->GetAllPass(); bands && targetBands)
            copyBands(*bands, *targetBands);
    }
    target->SetParametricEnabled(source->GetParametricEnabled());
    target->SetShapingEnabled(source->GetShapingEnabled());
    target->SetEqualizationEnabled(source->GetEqualizationEnabled());
    target->SetAllPassFlagEnabled(source->GetAllPassFlagEnabled());

    ShowPastedChannel(m_contextOutput);
    MarkCurrentSnapshotModified();
    EmitOutputSettingsUpdated(m_contextOutput);
    SendAllOutputsToDevice();
}

void ZynProcessorSettings::ShowPastedChannel(int output)
{
    // The general refresh comes first; the row widgets of the overview are then set one by one
    // from the stored values.
    ShowChangedOutput(output);
    const ZynOutputChannel* channel = OutputAt(output);
    const ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    if (!settings)
        return;
    ShowRowEqState(output, channel->GetEqualizationEnabled());
    ShowRowMuteState(output, settings->GetMuted());
    if (IsAldrenType()) {
        if (QPushButton* button = RowWidget(m_delayIntegrationButtons, output)) {
            const QString key = settings->GetDelayIntegration();
            // The button is checked for any key other than "OFF", the same rule as in
            // ShowRowDelayIntegrationState.
            const bool off = key == QLatin1String("OFF");
            button->setChecked(!off);
            button->setText(off ? QStringLiteral("OFF") : key);
        }
    }
    ShowRowPolarityState(output, settings->GetPolarity());
    ShowRowDelay(output);
    setBlocked(RowWidget(m_gainSpinBoxes, output), settings->GetGain());
}
