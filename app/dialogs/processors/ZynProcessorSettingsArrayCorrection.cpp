// The eight arrays of a Marrick or Ostrel processor, edited in the
// array-correction tab: each edit writes the array record, relabels the
// outputs assigned to the row, recomputes their array-correction (Marrick) or
// product-pair (Ostrel) responses, keeps the Clarivex controls in step with
// PELTO mid shaping and marks the snapshot. Also the status of the four
// low-mid beam-control arrays.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynMessageHandler.h"
#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynProcessorFamilies.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/responses/ZynArrayPresets.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QLabel>
#include <QSignalBlocker>

namespace {

using ZynProcessorSettingsHelpers::enabledText;
using ZynProcessorSettingsHelpers::setBlocked;

// Outputs are numbered from 0 to 15 in this file. Loops that go by the tab's assignments run over
// all 16, whatever the device type, and rely on the null checks on buttons and settings to pass
// over outputs that have none.
constexpr int kOutputs = 16;
// Bands are numbered from 1 to 14 in the all-pass bank and in the button calls, while the box
// arrays start at 0, so band k belongs to box k - 1.
constexpr int kProductIntBands = 14;
// The beam-control array's bypass parameter on the device.
constexpr int kBeamArrayBypass = 4;

const char* const kEdit = "Edit";
const char* const kPeltoNote = "     Note: Clarivex is in use with PELTO Array Correction Mid Shaping.";

// Clarivex corners while PELTO mid shaping is on, and the factory corners.
const float kMidShapingCorners[] = { 800.0f, 4600.0f, 4600.0f };
const float kFactoryCorners[] = { 125.0f, 500.0f, 4000.0f };

// Reset values of a low-mid beam-control output.
const float kLowMidFrequency = 400.0f;
const float kLowMidQ = 0.64f;

} // namespace

// Labels

int ZynProcessorSettings::ArrayScanCount() const
{
    // With no device, or one from neither family, the result is 0, so the loops bounded by it do
    // not run. A Marrick count depends on the type, an Ostrel count is fixed at 16.
    if (!m_device)
        return 0;
    const QString type = m_device->GetDeviceType();
    if (ZynProcessorFamilies::IsMarrickType(type))
        return ZynProcessorFamilies::WalkedOutputCount(type);
    return ZynProcessorFamilies::IsOstrelType(type) ? kOutputs : 0;
}

// The size is added for Marrick types outside the PELTO group: such a type with size 4 reads as
// its name followed by (4). PELTO types and other families show the bare name, and their size is
// ignored.
QString ZynProcessorSettings::ArrayLabel(const QString& type, int size) const
{
    if (IsMarrickType() && !IsPeltoArrayType(type))
        return type + QLatin1Char('(') + QString::number(size) + QLatin1Char(')');
    return type;
}

// The label is built from what the tab shows, not from the array record, so the combo and the size
// box must already hold the new values. The bound is checked against the type combos alone, so the
// size boxes must be at least as many.
QString ZynProcessorSettings::ArrayRowLabel(int row) const
{
    const ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    if (row < 0 || row >= tab->m_typeCombos.size())
        return QString();
    return ArrayLabel(tab->m_typeCombos[row]->currentText(), int(tab->m_sizeBoxes[row]->value()));
}

// The answer is the checked state of the tab's button, which is separate from the enabled flag in
// the array record. A row out of range counts as disabled.
bool ZynProcessorSettings::ArrayRowEnabled(int row) const
{
    const ZynArrayCorrectionTab* tab = m_arrayCorrectionTab;
    return row >= 0 && row < tab->m_statusButtons.size() && tab->m_statusButtons[row]->isChecked();
}

// The value -1 stands both for an unassigned output and for an index out of range. Callers compare
// the result with their row, so that row must be 0 or more; otherwise unassigned outputs would
// match it.
int ZynProcessorSettings::AssignedArrayRow(int output) const
{
    const QVector<int>& assignments = m_arrayCorrectionTab->m_outputAssignments;
    return output >= 0 && output < assignments.size() ? assignments[output] : -1;
}

// The label lives in three places that have to agree: the output's own edit button, the shared
// settings button when this output is shown, and the text in the output settings.
// RefreshPeltoIndication reads that last copy back as the array type, so it is more than display
// text.
void ZynProcessorSettings::SetOutputArrayLabel(int output, const QString& label)
{
    if (QPushButton* button = RowWidget(m_editButtons, output)) {
        button->setText(label);
        button->setChecked(true);
    }
    if (output == CurrentOutputIndex()) {
        ui->settingBtn->setText(label);
        ui->settingBtn->setChecked(true);
    }
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output))
        settings->SetButtonText(label);
}

// The counterpart of SetOutputArrayLabel undoes the same three places. The stored text has to go
// back as well, or RefreshPeltoIndication would still find the old array type for this output.
void ZynProcessorSettings::ClearOutputArrayLabel(int output)
{
    const QString edit = QLatin1String(kEdit);
    if (QPushButton* button = RowWidget(m_editButtons, output)) {
        button->setText(edit);
        button->setChecked(false);
    }
    if (output == CurrentOutputIndex()) {
        ui->settingBtn->setText(edit);
        ui->settingBtn->setChecked(false);
    }
    if (ZynOutputChannelSettings* settings = OutputSettingsAt(output))
        settings->SetButtonText(edit);
}

void ZynProcessorSettings::UpdateArrayLabelsForStatus(int row, bool enabled)
{
    if (!m_device)
        return;
    // The label depends on the row alone, so it is built once and shared by the outputs assigned
    // to that row.
    const QString label = ArrayRowLabel(row);
    for (int k = 0; k < kOutputs; ++k) {
        if (AssignedArrayRow(k) != row)
            continue;
        if (enabled)
            SetOutputArrayLabel(k, label);
        else
            ClearOutputArrayLabel(k);
    }
}

void ZynProcessorSettings::UpdateArrayLabelForOutput(int row, int output)
{
    if (!m_device)
        return;
    // A disabled row clears the label without touching the responses. In an enabled row, an output
    // that has just lost its assignment still gets a response refresh, because its old correction
    // has to be recomputed without the array.
    if (!ArrayRowEnabled(row)) {
        ClearOutputArrayLabel(output);
    } else if (AssignedArrayRow(output) < 0) {
        ClearOutputArrayLabel(output);
        HidePeltoNote();
        RefreshArrayResponse(row, output);
    } else {
        SetOutputArrayLabel(output, ArrayRowLabel(row));
        RefreshArrayResponse(row, output);
    }
    // This comes last because it reads the label that the branches above have just stored in the
    // output settings.
    RefreshPeltoIndication(true);
}

QStringList ZynProcessorSettings::GetProcessorArrayNames() const
{
    QStringList names;
    if (!m_device)
        return names;
    // A missing array adds an empty string instead of being skipped, so a position in the list
    // stays equal to the array's row.
    for (const ZynProcessorArray* array : m_device->GetProcessorArrays())
        names << (array ? array->GetName() : QString());
    return names;
}

void ZynProcessorSettings::ShowOutputByButton(int output)
{
    if (output < 0 || output >= kOutputs)
        return;
    // Emitting the signal runs whatever is connected to the button, as a user's click would. It
    // does not change the button's own checked state; calling setChecked instead would not emit
    // clicked.
    if (QPushButton* button = m_outputChannelButtons[std::size_t(output)])
        emit button->clicked(true);
}

// The PELTO note and the Clarivex controls

void ZynProcessorSettings::ShowPeltoNote(const QString& buttonText)
{
    ui->PELTO_IndicationLabel->setText(QLatin1String(kPeltoNote));
    ui->PELTO_IndicationLabel->show();
    ui->PELTO_ClarivexIndicationBtn->setText(buttonText);
    ui->PELTO_ClarivexIndicationBtn->show();
}

void ZynProcessorSettings::HidePeltoNote()
{
    ui->PELTO_IndicationLabel->hide();
    ui->PELTO_ClarivexIndicationBtn->hide();
}

void ZynProcessorSettings::RefreshPeltoIndication(bool refresh)
{
    // A false argument turns the call into a no-op, leaving a note that is already shown in place.
    if (!refresh || !m_device)
        return;
    HidePeltoNote();
    const int current = CurrentOutputIndex();
    const ZynOutputChannelSettings* settings = OutputSettingsAt(current);
    if (!settings)
        return;
    // The note appears when three things hold together: the shown output belongs to an array, that
    // array has its correction switched on, and the output's stored label is a PELTO type. Since
    // the note was hidden first, failing any of them leaves it hidden.
    const QString label = settings->GetButtonText();
    for (const ZynProcessorArray* array : m_device->GetProcessorArrays()) {
        if (array && array->GetChannel(current) && IsPeltoArrayType(label) && array->GetCorrectionStatus())
            ShowPeltoNote(label);
    }
}

void ZynProcessorSettings::SetClarivexBandsEnabled(bool enabled)
{
    // The fourth gain is left out and stays editable, as mid shaping writes the first two gains
    // and the three corner frequencies and nothing in band 4.
    for (QWidget* box :
        { ui->shapeGain1, ui->shapeGain2, ui->shapeGain3, ui->shapeFreq1, ui->shapeFreq2, ui->shapeFreq3 })
        box->setEnabled(enabled);
}

void ZynProcessorSettings::BlockClarivexSignals(bool block)
{
    // Blocking is not counted: one call with false unblocks the boxes however many calls with true
    // came before. Each user must therefore pair its calls and must not call into another blocked
    // section in between.
    for (QObject* box : { ui->shapeGain1, ui->shapeGain2, ui->shapeGain3, ui->shapeGain4, ui->shapeFreq1,
             ui->shapeFreq2, ui->shapeFreq3 })
        box->blockSignals(block);
}

// Mid shaping of an enabled array takes Clarivex bands 1-3 of its outputs.
void ZynProcessorSettings::ApplyMidShapingLock(int output, const ZynProcessorArray* array)
{
    const ZynOutputChannel* channel = OutputAt(output);
    // If any of these tests fails, the boxes keep the state they had; this method does not unlock
    // them. Unlocking after mid shaping ends is also done directly in
    // On_PELTO_ArrayStatusChangedMarrick.
    if (array && channel && array->GetEnabled() && channel->GetEqualizationEnabled()
        && array->GetChannel(output))
        SetClarivexBandsEnabled(!array->GetCorrectionStatus());
}

// Responses

void ZynProcessorSettings::RefreshArrayResponse(int row, int output)
{
    if (!m_device)
        return;
    ZynProcessorArray* array = m_device->GetProcessorArray(row);
    const ZynOutputChannel* channel = OutputAt(output);
    // An output whose equalisation is off gets neither a new response nor a redraw, even though
    // the array record and labels may already have changed.
    if (!array || !channel || !channel->GetEqualizationEnabled())
        return;
    if (IsMarrickType())
        RefreshArrayCorrectionResponse(output, array);
    else if (IsOstrelType())
        RefreshProductPairResponse(output, array);
}

void ZynProcessorSettings::RefreshArrayCorrectionResponse(int output, ZynProcessorArray* array)
{
    if (!m_device || !array)
        return;
    // The model's response is computed before the plotting below, since the plots are drawn after
    // it and would otherwise show the previous curve.
    m_device->UpdateArrayCorrectionResponse(output, array);
    ZynOutputChannel* channel = OutputAt(output);
    if (!channel)
        return;
    ApplyMidShapingLock(output, array);
    const ZynOutputChannelMap* map = m_device->GetOutputMap();
    // The full plot setup is needed for the shown output, or for any output when several channels
    // are drawn together. Another output in single view just takes part in the update loop that
    // follows.
    if (output == CurrentOutputIndex() || map->GetMultipleChannelView())
        SetupChannelPlot(channel, output);
    for (int i = 0; i < ZynProcessorFamilies::WalkedOutputCount(m_device->GetDeviceType()); ++i)
        UpdateChannelPlot(i);
}

void ZynProcessorSettings::RefreshProductPairResponse(int output, ZynProcessorArray* array)
{
    if (!m_device || !array)
        return;
    m_device->UpdateProductIntegrationResponse(output, array);
    ZynOutputChannel* channel = OutputAt(output);
    if (!channel)
        return;
    // An output counts as a member when the array is enabled, its own equalisation is on and the
    // array includes it. Members that are shown get the preset in the controls, other members just
    // a redraw, and non-members go back to factory values on screen.
    const bool member = array->GetEnabled() && channel->GetEqualizationEnabled() && array->GetChannel(output);
    const bool current = output == CurrentOutputIndex();
    const QString type = array->GetType();
    if (member && current) {
        // The single types switch the polarity state off and the listed pairs switch it on. A type
        // in neither list leaves it as it was.
        if (QStringList { "PELTO", "GARVEN", "VERRO", "Sorrel" }.contains(type))
            ShowDIPolarityState(false);
        else if (QStringList { "QUILL-M with GARVEN Family", "TAMSIN with BRASK", "BRASK with QUILL-M" }
                     .contains(type))
            ShowDIPolarityState(true);
    }
    ZynAllPassSettings* bank = channel->GetDelayIntegration();
    if (member && current) {
        UpdateProductIntBandButtons();
        // A type without a preset leaves the boxes alone. Otherwise the loop stops at the shorter
        // of the preset and the 14 bands, so a preset of 10 bands fills bands 1 to 10 and leaves
        // 11 to 14 unchanged.
        const auto preset = ProductIntegrationPresets().constFind(type);
        if (preset != ProductIntegrationPresets().constEnd()) {
            // The model already holds the preset: the boxes only show it.
            for (int k = 1; k <= kProductIntBands && k <= preset->size(); ++k) {
                const ZynAllPassBandPreset& band = preset->at(k - 1);
                setBlocked(m_allPassFreqBoxes[std::size_t(k - 1)], double(band.frequency));
                setBlocked(m_allPassQBoxes[std::size_t(k - 1)], double(band.q));
                // The preset stores a bypass flag while the buttons and the bank take an enabled
                // flag, hence the negation: a band with bypassed set to false is shown and stored
                // as enabled.
                EnableAllPassUIBtns(k, !band.bypassed);
                if (bank)
                    bank->SetEnabled(k, !band.bypassed);
            }
        }
    } else if (member) {
        UpdateChannelPlot(output);
    } else {
        if (current) {
            ShowDIPolarityState(true);
            // These are display values for an output that no longer takes part in the pair. If the
            // factory list is shorter than 14 entries, the remaining frequency boxes keep their
            // numbers, but their Q still becomes 1.0 and their band is shown as off.
            const QVector<float>& factory = DelayIntegrationDefaultFrequencies();
            for (int k = 1; k <= kProductIntBands; ++k) {
                if (k - 1 < factory.size())
                    setBlocked(m_allPassFreqBoxes[std::size_t(k - 1)], double(factory[k - 1]));
                setBlocked(m_allPassQBoxes[std::size_t(k - 1)], 1.0);
                EnableAllPassUIBtns(k, false);
            }
        }
        UpdateChannelPlot(output);
    }
    if (current || m_device->GetOutputMap()->GetMultipleChannelView())
        SetupChannelPlot(channel, output);
    for (int i = 0; i < ZynProcessorFamilies::WalkedOutputCount(m_device->GetDeviceType()); ++i)
        UpdateChannelPlot(i);
}

// Slots of the array-correction tab

void ZynProcessorSettings::OnArrayTypeChanged(const QString& type, int row)
{
    if (!m_device)
        return;
    // The delay hint depends on the chosen type alone, so it appears for a disabled row too. These
    // two types are pairs in which one loudspeaker needs extra delay.
    if (ZynMessageHandler* handler = ZynMessageHandler::instance()) {
        if (type == QLatin1String("TAMSIN with BRASK"))
            handler->ShowMessage(ZYN_MESSAGE_INFORMATION,
                QStringLiteral("Please add 6.1ms of pure delay to any output channel \n that is driving the "
                               "TAMSIN loudspeaker analog input"),
                QString(), -1);
        else if (type == QLatin1String("BRASK with QUILL-M"))
            handler->ShowMessage(ZYN_MESSAGE_INFORMATION,
                QStringLiteral("Please add 8.05ms of pure delay to any output channel \n that is driving the "
                               "QUILL-M loudspeaker analog input"),
                QString(), -1);
    }
    if (ZynProcessorArray* array = m_device->GetProcessorArray(row)) {
        // The type goes into the record before any refresh, because RefreshProductPairResponse
        // looks up the polarity state and the preset by the array's stored type.
        array->SetType(type);
        const QString label = ArrayLabel(type, int(m_arrayCorrectionTab->m_sizeBoxes[row]->value()));
        MarkEdited();
        // Only outputs of an enabled row take the new label.
        if (ArrayRowEnabled(row)) {
            for (int k = 0; k < kOutputs; ++k) {
                if (AssignedArrayRow(k) != row)
                    continue;
                SetOutputArrayLabel(k, label);
                RefreshArrayResponse(row, k);
            }
            array->SetCorrectionStatus(false);
        }
    }
    // Clicking the output that is already shown makes its page reload with the changed array. The
    // slots for status, type and mid shaping end this way.
    ShowOutputByButton(CurrentOutputIndex());
}

void ZynProcessorSettings::OnArrayStatusChangedMarrick(int row, bool enabled)
{
    if (!m_device)
        return;
    UpdateArrayLabelsForStatus(row, enabled);
    ZynProcessorArray* array = m_device->GetProcessorArray(row);
    if (!array)
        return;
    // The flag has to be stored before the loop below, since the refresh reads it from the record
    // to decide whether an output is a member. The labels above do not depend on it, as they take
    // the new status as an argument.
    array->SetEnabled(enabled);
    MarkEdited();
    // Here membership comes from the array record, whereas the labels above follow the tab's
    // assignments. Disabling an array refreshes its members too, so that their responses drop it.
    for (int k = 0; k < ArrayScanCount(); ++k) {
        if (array->GetChannel(k))
            RefreshArrayResponse(row, k);
    }
    ShowOutputByButton(CurrentOutputIndex());
}

void ZynProcessorSettings::UpdateMarrickSize(int size, int row)
{
    ZynProcessorArray* array = m_device ? m_device->GetProcessorArray(row) : nullptr;
    if (!array)
        return;
    // The size is kept even while the row is disabled. The labels catch up when the row is
    // enabled, because UpdateArrayLabelsForStatus builds them from the size box at that time.
    array->SetSize(size);
    MarkEdited();
    const QString label = ArrayLabel(m_arrayCorrectionTab->m_typeCombos[row]->currentText(), size);
    if (!ArrayRowEnabled(row))
        return;
    for (int k = 0; k < kOutputs; ++k) {
        if (AssignedArrayRow(k) != row)
            continue;
        // Changing the size from 4 to 6 turns a label ending in (4) into one ending in (6). The
        // checked state needs no change, because enabling the row or assigning the output has
        // already set it.
        if (QPushButton* button = RowWidget(m_editButtons, k))
            button->setText(label);
        RefreshArrayResponse(row, k);
        if (k == CurrentOutputIndex())
            ui->settingBtn->setText(label);
        if (ZynOutputChannelSettings* settings = OutputSettingsAt(k))
            settings->SetButtonText(label);
    }
}

void ZynProcessorSettings::UpdateMarrickAssignments(int row, int output, bool assigned)
{
    ZynProcessorArray* array = m_device ? m_device->GetProcessorArray(row) : nullptr;
    if (!array)
        return;
    // Membership is written first because the label update below may recompute the response, which
    // reads it from the record.
    array->SetChannel(output, assigned);
    MarkEdited();
    UpdateArrayLabelForOutput(row, output);
    // The output that was clicked is brought to the front, unlike in the other array slots, which
    // show the current output again.
    ShowOutputByButton(output);
}

void ZynProcessorSettings::On_PELTO_ArrayStatusChangedMarrick(int row, bool on)
{
    if (!m_device)
        return;
    if (!on)
        HidePeltoNote();
    ZynProcessorArray* array = m_device->GetProcessorArray(row);
    if (!array)
        return;
    // Only mid shaping that was on has overwritten the Clarivex values; the
    // tab also switches it off on every assignment click and type change.
    const bool restore = array->GetCorrectionStatus();
    // The old status must be read before this write. In the other order, switching off would find
    // the status already false, restore would be false, and the shaping values would stay in the
    // Clarivex bands.
    array->SetCorrectionStatus(on);
    MarkEdited();
    const bool ostrel = IsOstrelType();
    for (int k = 0; k < ArrayScanCount(); ++k) {
        if (!array->GetChannel(k))
            continue;
        const bool current = k == CurrentOutputIndex();
        ZynOutputChannel* channel = OutputAt(k);
        ZynShapingSettings* shaping = channel ? channel->GetShaping() : nullptr;
        if (on) {
            if (current) {
                // Signals are held back while several boxes change, so that their slots do not run
                // on a half-written set. The model gets the same values directly below.
                BlockClarivexSignals(true);
                // The array's low size becomes the gain of band 1 and its low-mid size the gain of
                // band 2. With sizes of -3 and 2, box 1 shows -3 and box 2 shows 2, and model
                // bands 0 and 1 receive the same.
                ui->shapeGain1->setValue(double(array->GetLowSize()));
                ui->shapeGain2->setValue(double(array->GetLowMidSize()));
                ui->shapeFreq1->setValue(double(kMidShapingCorners[0]));
                ui->shapeFreq2->setValue(double(kMidShapingCorners[1]));
                ui->shapeFreq3->setValue(double(kMidShapingCorners[2]));
                ShowPeltoNote(array->GetType());
                SetClarivexBandsEnabled(false);
                BlockClarivexSignals(false);
            }
            // The model is written for each member output, shown or not; the boxes above exist
            // once and follow the current output alone.
            if (shaping) {
                shaping->SetBandGain(0, array->GetLowSize());
                shaping->SetBandGain(1, array->GetLowMidSize());
                for (int c = 0; c < 3; ++c)
                    shaping->SetCornerFrequency(c, kMidShapingCorners[c]);
            }
            RefreshArrayResponse(row, k);
        } else {
            RefreshArrayResponse(row, k);
            // Shaping was already off, so the gains and corners are the user's own values and must
            // survive. Without this test an assignment click would reset them to zero and to the
            // factory corners.
            if (!restore)
                continue;
            if (current) {
                BlockClarivexSignals(true);
                ui->shapeGain1->setValue(0.0);
                ui->shapeGain2->setValue(0.0);
                // On an Ostrel just the two gains return to zero; the corner frequencies stay
                // where mid shaping put them. The model branch below keeps to the same
                // distinction.
                if (!ostrel) {
                    ui->shapeFreq1->setValue(double(kFactoryCorners[0]));
                    ui->shapeFreq2->setValue(double(kFactoryCorners[1]));
                    ui->shapeFreq3->setValue(double(kFactoryCorners[2]));
                }
                SetClarivexBandsEnabled(true);
                BlockClarivexSignals(false);
            }
            if (shaping) {
                shaping->SetBandGain(0, 0.0f);
                shaping->SetBandGain(1, 0.0f);
                if (!ostrel) {
                    for (int c = 0; c < 3; ++c)
                        shaping->SetCornerFrequency(c, kFactoryCorners[c]);
                }
            }
        }
    }
    ShowOutputByButton(CurrentOutputIndex());
}

void ZynProcessorSettings::Update_PELTO_LowSize(float value, int row)
{
    ZynProcessorArray* array = m_device ? m_device->GetProcessorArray(row) : nullptr;
    if (!array)
        return;
    array->SetLowSize(value);
    MarkEdited();
    // While shaping is on, the new value is also the Clarivex gain of the member outputs, so
    // switching it on again copies it to the boxes and the model. While it is off, the value waits
    // in the record until shaping is switched on.
    if (array->GetCorrectionStatus())
        On_PELTO_ArrayStatusChangedMarrick(row, true);
}

void ZynProcessorSettings::Update_PELTO_LowMidSize(float value, int row)
{
    ZynProcessorArray* array = m_device ? m_device->GetProcessorArray(row) : nullptr;
    if (!array)
        return;
    array->SetLowMidSize(value);
    MarkEdited();
    // As with the low size, an active correction is applied again so that the gain of band 2
    // follows.
    if (array->GetCorrectionStatus())
        On_PELTO_ArrayStatusChangedMarrick(row, true);
}

void ZynProcessorSettings::On_ACT_ArrayNameChanged(int row, const QString& name)
{
    ZynProcessorArray* array = m_device ? m_device->GetProcessorArray(row) : nullptr;
    if (!array)
        return;
    const QString old = array->GetName();
    const QString trimmed = name.trimmed();
    // The typed name equals the stored one apart from spaces at its ends, so the snapshot is not
    // marked as edited.
    if (old == trimmed) {
        array->SetName(name);
        return;
    }
    // An empty name, or one made of spaces alone, is refused by putting the old name back in the
    // tab.
    if (trimmed.isEmpty()) {
        m_arrayCorrectionTab->SetArrayName(row, old);
        return;
    }
    // The array's own name cannot cause this match, since an equal name has already returned
    // above, so a hit belongs to another array. The comparison is exact, and names that differ in
    // case count as different.
    if (GetProcessorArrayNames().contains(trimmed)) {
        m_arrayCorrectionTab->SetArrayName(row, old);
        if (ZynMessageHandler* handler = ZynMessageHandler::instance())
            handler->ShowMessage(ZYN_MESSAGE_WARNING,
                QStringLiteral("Array with name ") + trimmed + QStringLiteral(" is already exists"),
                QString(), -1);
        return;
    }
    array->SetName(name);
    MarkEdited();
}

// Low-mid beam-control arrays

void ZynProcessorSettings::OnArrayStatusChangedOstrel(int index, bool enabled)
{
    if (!m_device || index < 0 || index >= m_device->GetBeamControlArrayCount())
        return;
    ZynBeamControlArray* array = m_device->GetBeamControlArray(index);
    if (!array)
        return;
    array->SetEnabled(enabled);
    // Filling the tab re-applies each stored status: a bypassed array's range
    // holds no outputs by then, and the device already has the status.
    if (m_lowMidBeamTab->m_validationSuspended)
        return;
    MarkEdited();
    // Bypassing an array resets the outputs it covers, while enabling it leaves their settings
    // alone. An array whose end lies above output 16 resets none of them.
    if (!enabled && array->GetEndOutput() <= kOutputs) {
        const int current = CurrentOutputIndex();
        // The array stores its range counting from 1, with both ends included. Start 5 and end 8
        // therefore give indices 4 to 7.
        for (int i = array->GetStartOnOutput() - 1; i <= array->GetEndOutput() - 1; ++i) {
            ZynOutputChannel* channel = OutputAt(i);
            ZynLowMidBeamSettings* lowMid = channel ? channel->GetLowMid() : nullptr;
            if (!lowMid)
                continue;
            lowMid->SetEnabled(false);
            lowMid->SetFrequency(kLowMidFrequency);
            lowMid->SetQ(kLowMidQ);
            // The filter is updated after the three values are in place, so that it is built from
            // the reset settings.
            UpdateLmbcAllPassFilter(i);
            if (i == current) {
                ui->LMBCEnableBtn->setChecked(false);
                ui->LMBCEnableBtn->setText(enabledText(false));
                setBlocked(ui->LMBCFreq, double(kLowMidFrequency));
                setBlocked(ui->LMBCQ, double(kLowMidQ));
            }
        }
    }
    // The call carries the array's index and the parameter number but not the new status, which
    // was stored in the array at the start. Both enabling and bypassing are sent.
    if (CanPushToDevice())
        m_aldrenNode->SetBeamControlArray(index, kBeamArrayBypass);
}
