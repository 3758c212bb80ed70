// Low-mid beam control in the processor settings window: the four array
// records behind the low-mid tab, the outputs' low-mid all-pass values that
// valid arrays give them, the manual editor of the current output's low-mid
// all-pass and the Edit buttons of the device overview.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/network/ZynAldrenNode.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include "ui_ZynLowMidBeamTab.h"
#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSignalBlocker>

using namespace ZynProcessorSettingsHelpers;

namespace {

// A reset and the array results both write this Q, so the two differ only in frequency and enabled
// state.
constexpr float kLowMidQ = 0.64f;
constexpr float kLowMidResetFrequency = 400.0f;
// Index of a page in deviceConfigTabWidget. CommitLmbcEdit compares it with the current page, so
// it must follow the order of the tabs.
constexpr int kOutputProcessingPage = 3;

// Device parameter codes of a low-mid array and of an output's low-mid all-pass.
enum LowMidArrayCode {
    // The numbers go to the node unchanged as the code argument, so the gap at 4 must stay and new
    // entries must not shift the others.
    kArrayName = 0,
    kArrayProduct = 1,
    kArrayAngle = 2,
    kArrayControlType = 3,
    kArrayElementsPerOut = 5,
    kArrayStartOutput = 6,
    kArrayElements = 7,
    kArrayElementLocation = 8
};
enum LowMidAllPassCode { kAllPassFrequency = 0, kAllPassQ = 1, kAllPassBypass = 2 };

// Accepts null because callers pass GetLowMid() on without a check.
void resetLowMid(ZynLowMidBeamSettings* lowMid)
{
    if (!lowMid)
        return;
    lowMid->SetFrequency(kLowMidResetFrequency);
    lowMid->SetQ(kLowMidQ);
    lowMid->SetEnabled(false);
}

} // namespace

// ---------------------------------------------------------------------------
// Array records

ZynBeamControlArray* ZynProcessorSettings::LowMidArray(int row) const
{
    // Rows count from 0. With no device or a row out of range the result is null, which every
    // caller here tests before use.
    if (!m_device || row < 0 || row >= m_device->GetBeamControlArrayCount())
        return nullptr;
    return m_device->GetBeamControlArray(row);
}

void ZynProcessorSettings::ResetArrayOutputsLmbc(int row)
{
    const ZynBeamControlArray* array = LowMidArray(row);
    if (!array)
        return;
    // Output numbers in an array count from 1 and the end is inclusive, while OutputAt takes an
    // index from 0. Start 5 and end 8 visit indexes 4 to 7.
    for (int i = array->GetStartOnOutput() - 1; i < array->GetEndOutput(); ++i) {
        if (ZynOutputChannel* output = OutputAt(i))
            resetLowMid(output->GetLowMid());
    }
}

// Common path of the array edits: clear the outputs if the range may move, store the value through
// write, mark the settings edited, then send. An unknown row stops before any of these steps.
void ZynProcessorSettings::StoreLowMidArrayEdit(
    int row, bool resetOldRange, int code, const std::function<void(ZynBeamControlArray&)>& write)
{
    ZynBeamControlArray* array = LowMidArray(row);
    if (!array)
        return;
    // A bypassed array holds no outputs: its old range may belong to another
    // array by now.
    if (resetOldRange && array->GetEnabled())
        ResetArrayOutputsLmbc(row);
    // Must follow the reset, which reads the range from the array. If an array on outputs 1 to 4
    // had its start set to 5 first, the reset loop would begin at index 4 and outputs 1 to 4 would
    // keep their old all-pass values.
    write(*array);
    MarkEdited();
    // The call carries a row and a code but no value, so the model has to hold the new value by
    // now.
    if (CanPushToDevice())
        m_aldrenNode->SetBeamControlArray(row, code);
}

void ZynProcessorSettings::On_LMBC_ArrayNameChanged(int index, const QString& text)
{
    // A name does not move the range, so the outputs keep their values. Capturing text by
    // reference is enough because write runs before StoreLowMidArrayEdit returns.
    StoreLowMidArrayEdit(
        index, false, kArrayName, [&text](ZynBeamControlArray& array) { array.SetName(text); });
}

void ZynProcessorSettings::OnProductTypeChanged(int index, const QString& text)
{
    StoreLowMidArrayEdit(
        index, false, kArrayProduct, [&text](ZynBeamControlArray& array) { array.SetProductType(text); });
}

void ZynProcessorSettings::OnBeamAngleChanged(int index, float value)
{
    StoreLowMidArrayEdit(
        index, false, kArrayAngle, [value](ZynBeamControlArray& array) { array.SetBeamAngle(value); });
}

void ZynProcessorSettings::OnControlTypeChanged(int index, const QString& text)
{
    StoreLowMidArrayEdit(
        index, false, kArrayControlType, [&text](ZynBeamControlArray& array) { array.SetControlType(text); });
}

// index is the array row and index2 the new value, as in the three slots below. All four pass
// true, since the values already written to the outputs no longer fit the changed layout.
void ZynProcessorSettings::UpdateElePerOutOstrel(int index, int index2)
{
    StoreLowMidArrayEdit(index, true, kArrayElementsPerOut,
        [index2](ZynBeamControlArray& array) { array.SetElementsPerOutput(index2); });
}

void ZynProcessorSettings::OnStartOnOutputChanged(int index, int index2)
{
    StoreLowMidArrayEdit(index, true, kArrayStartOutput,
        [index2](ZynBeamControlArray& array) { array.SetStartOnOutput(index2); });
}

void ZynProcessorSettings::UpdateNoOfEleOstrel(int index, int index2)
{
    StoreLowMidArrayEdit(index, true, kArrayElements,
        [index2](ZynBeamControlArray& array) { array.SetNumberOfElements(index2); });
}

void ZynProcessorSettings::UpdateElementLocationOstrel(int index, int index2)
{
    StoreLowMidArrayEdit(index, true, kArrayElementLocation,
        [index2](ZynBeamControlArray& array) { array.SetElementLocation(index2); });
}

// Takes the row second, unlike the edit slots above. It changes the model alone: no output is
// reset, nothing is marked edited and nothing is sent.
void ZynProcessorSettings::UpdateEndOutput(int endOutput, int row)
{
    if (ZynBeamControlArray* array = LowMidArray(row))
        array->SetEndOutput(endOutput);
}

void ZynProcessorSettings::OnAssociatedOutputChanged()
{
    const auto& edits = m_lowMidBeamTab->m_associatedOutputsEdits;
    for (int row = 0; row < int(edits.size()); ++row) {
        // The row is found by matching the sender with the edits, so this has to run as a slot of
        // one of them.
        if (sender() != edits[std::size_t(row)])
            continue;
        if (ZynBeamControlArray* array = LowMidArray(row))
            array->SetAssociatedOutputs(edits[std::size_t(row)]->text());
        return;
    }
}

// ---------------------------------------------------------------------------
// The outputs' low-mid all-pass from the tab's results

void ZynProcessorSettings::ShowCurrentLmbcValues()
{
    // Code, not the user: the controls' slots refresh the model and the
    // plots but neither warn nor send.
    LoadLmbcControls(ShownChannel());
    // While set, CommitLmbcEdit does not send and ShowLmbcManualChangeWarning returns early. The
    // earlier value comes back on return, so a nested call does not clear the flag too soon.
    const QScopedValueRollback<bool> loading(m_lmbcLoading, true);
    // The slot writes the button's state into the shown channel, which is why the controls are
    // loaded first.
    on_LMBCEnableBtn_clicked(ui->LMBCEnableBtn->isChecked());
}

void ZynProcessorSettings::UpdateLMBCAllPassFreq(const QVector<float>& frequencies, int row)
{
    const ZynBeamControlArray* array = LowMidArray(row);
    if (array && array->GetEnabled()) {
        // Keeps the division below valid when the array reports 0 elements per output.
        const int perOutput = qMax(1, array->GetElementsPerOutput());
        // Element locations count from 1. Location 5 with 2 elements per output gives k = 4 / 2 =
        // 2, so the first output takes frequencies[2] and the next frequencies[3].
        int k = (array->GetElementLocation() - 1) / perOutput;
        const int current = CurrentOutputIndex();
        bool currentWritten = false;
        // k advances in the loop header, so an output skipped by continue still uses up its
        // frequency and the later ones stay aligned.
        for (int i = array->GetStartOnOutput() - 1; i < array->GetEndOutput(); ++i, ++k) {
            ZynOutputChannel* output = OutputAt(i);
            ZynLowMidBeamSettings* lowMid = output ? output->GetLowMid() : nullptr;
            if (!lowMid)
                continue;
            // An index outside the results stores 0. Location 0 with 1 element per output starts
            // at k = -1: the first output gets 0 and the second frequencies[0].
            lowMid->SetFrequency(k >= 0 && k < frequencies.size() ? frequencies[k] : 0.0f);
            lowMid->SetQ(kLowMidQ);
            lowMid->SetEnabled(true);
            currentWritten = currentWritten || i == current;
        }
        // The controls show one output, so they are reloaded only if the array covered it. Its
        // values now come from the array, so the manual change warning no longer applies.
        if (currentWritten) {
            ShowCurrentLmbcValues();
            m_lowMidBeamTab->ui->lmbcWarningLabel->hide();
        }
        for (int i = 0; i < 16; ++i)
            UpdateLmbcAllPassFilter(i);
    }
    // Runs for a bypassed or unknown array as well, so the button follows the model even if
    // nothing was written.
    SyncLmbcEnabledButton();
}

void ZynProcessorSettings::LowMidBeam_Reset()
{
    if (!m_device)
        return;
    // The model is reset before the controls are reloaded and the responses updated, as both steps
    // work from it.
    for (int i = 0; i < 16; ++i) {
        if (ZynOutputChannel* output = OutputAt(i))
            resetLowMid(output->GetLowMid());
    }
    ShowCurrentLmbcValues();
    for (int i = 0; i < 16; ++i)
        UpdateLmbcAllPassFilter(i);
    SyncLmbcEnabledButton();
}

void ZynProcessorSettings::UpdateLmbcAllPassFilter(int output)
{
    debugLog(QStringLiteral("Begin -> UpdateLmbcAllPassFilter"));
    if (m_device) {
        int first = output;
        int last = output;
        // With multiple selection the output stands for its block of four: output 6 gives first =
        // 6 - 2 = 4 and last = 7. An index outside 0 to 15 is left as a single output.
        if (ui->call_CS_MultipleChannelSelect->isChecked() && output >= 0 && output < 16) {
            first = output - output % 4;
            last = first + 3;
        }
        m_responseOutput = first;
        const bool current = output == CurrentOutputIndex();
        for (int j = first; j <= last; ++j) {
            m_device->UpdateLmbcAllPassResponse(j);
            // The channel plots are set up only when the given output is the current one;
            // responses are recalculated either way.
            if (current) {
                if (ZynOutputChannel* channel = OutputAt(j))
                    SetupChannelPlot(channel, j);
            }
        }
        // Every call refreshes all 16 overview plots, not just those of the block.
        for (int i = 0; i < 16; ++i) {
            if (ZynOutputChannel* channel = OutputAt(i))
                UpdateChannelPlot(m_overviewPlots[std::size_t(i)], channel);
        }
    }
    debugLog(QStringLiteral("End   <- UpdateLmbcAllPassFilter"));
}

// ---------------------------------------------------------------------------
// Manual editing of the current output's low-mid all-pass

void ZynProcessorSettings::CommitLmbcEdit(int code)
{
    const int current = CurrentOutputIndex();
    CommitOutputEdit(
        current, &ZynProcessorSettings::UpdateLmbcAllPassFilter, [this, current, code](ZynAldrenNode& node) {
            // An edit reaches the node only from the output processing page and not while code is
            // loading the controls.
            if (!m_lmbcLoading && ui->deviceConfigTabWidget->currentIndex() == kOutputProcessingPage)
                node.SetBeamControlAllPass(current, code);
        });
}

void ZynProcessorSettings::OnLMBCFreqValueChanged(float value)
{
    if (ZynLowMidBeamSettings* lowMid = ShownChannel() ? ShownChannel()->GetLowMid() : nullptr) {
        // Stored before the commit, because the response update and the send are given an output
        // and a code, not the value.
        lowMid->SetFrequency(value);
        CommitLmbcEdit(kAllPassFrequency);
    }
    DrawLowMidHandles(true);
    RepaintOutputPlots();
    ShowLmbcManualChangeWarning();
}

void ZynProcessorSettings::OnLMBCQValueChanged(float value)
{
    if (ZynLowMidBeamSettings* lowMid = ShownChannel() ? ShownChannel()->GetLowMid() : nullptr) {
        lowMid->SetQ(value);
        CommitLmbcEdit(kAllPassQ);
    }
    DrawLowMidHandles(true);
    RepaintOutputPlots();
    ShowLmbcManualChangeWarning();
}

void ZynProcessorSettings::on_LMBCEnableBtn_clicked(bool checked)
{
    // Needed because code calls this slot too, with no click behind it. setChecked does not emit
    // clicked, so the slot does not run again.
    ui->LMBCEnableBtn->setChecked(checked);
    if (ZynLowMidBeamSettings* lowMid = ShownChannel() ? ShownChannel()->GetLowMid() : nullptr) {
        lowMid->SetEnabled(checked);
        CommitLmbcEdit(kAllPassBypass);
    }
    SetLmbcEnableButtonText(checked);
    DrawLowMidHandles(true);
    ShowLmbcManualChangeWarning();
}

void ZynProcessorSettings::SetLmbcEnableButtonText(bool enabled)
{
    ui->LMBCEnableBtn->setText(enabledText(enabled));
}

void ZynProcessorSettings::ShowLmbcManualChangeWarning()
{
    if (!m_device || m_lmbcLoading)
        return;
    // One-shot flag: it swallows a single warning and clears itself. During loading the return
    // above comes first and leaves it set for a later change.
    if (m_lmbcChangeFromCode) {
        m_lmbcChangeFromCode = false;
        return;
    }
    const ZynOutputChannel* output = ShownChannel();
    const ZynLowMidBeamSettings* lowMid = output ? output->GetLowMid() : nullptr;
    // A bypassed all-pass gives no warning, whatever value was changed.
    if (lowMid && lowMid->GetEnabled())
        m_lowMidBeamTab->ui->lmbcWarningLabel->show();
}

void ZynProcessorSettings::SyncLmbcEnabledButton()
{
    if (!m_device)
        return;
    const ZynOutputChannel* output = ShownChannel();
    const ZynLowMidBeamSettings* lowMid = output ? output->GetLowMid() : nullptr;
    // Without a shown channel or low-mid settings the button reads as bypassed.
    const bool enabled = lowMid && lowMid->GetEnabled();
    ui->lmbcEnabledBtn->setChecked(enabled);
    ui->lmbcEnabledBtn->setText(enabled ? QStringLiteral("LMBC Enabled") : QStringLiteral("LMBC Bypassed"));
}

void ZynProcessorSettings::on_lmbcEnabledBtn_clicked()
{
    // The button reports state and opens the low-mid view. Syncing from the model undoes any
    // toggle the click made.
    SyncLmbcEnabledButton();
    showLowMidBeam();
}

void ZynProcessorSettings::ApplyDeviceLmbcUpdate(int output, const QString& parameter)
{
    if (!m_device)
        return;
    // The controls belong to the current output; for another one only the responses and plots are
    // updated. The values are read from the model, so it must be up to date before this call.
    if (output == CurrentOutputIndex()) {
        const ZynOutputChannel* channel = OutputAt(output);
        if (const ZynLowMidBeamSettings* lowMid = channel ? channel->GetLowMid() : nullptr) {
            if (parameter == QLatin1String("band_bypass")) {
                // Setting the check state in code does not emit clicked, so the update does not
                // pass through the enable slot and back to the device.
                ui->LMBCEnableBtn->setChecked(lowMid->GetEnabled());
                SetLmbcEnableButtonText(lowMid->GetEnabled());
            } else if (parameter == QLatin1String("frequency")) {
                setBlocked(ui->LMBCFreq, double(lowMid->GetFrequency()));
            } else if (parameter == QLatin1String("q")) {
                setBlocked(ui->LMBCQ, double(lowMid->GetQ()));
            }
        }
    }
    // Reached for any parameter name, including those that match no control.
    UpdateLmbcAllPassFilter(output);
    UpdatePlotHandles(true);
}

// ---------------------------------------------------------------------------
// Edit buttons of the device overview

void ZynProcessorSettings::OnEditClicked()
{
    // An output whose button shows an array label stays checked.
    if (auto* button = qobject_cast<QPushButton*>(sender()))
        button->setChecked(button->text() != QLatin1String("Edit"));
    // These two types go to the low-mid view, the rest to page 1 of the configuration tabs. The
    // clicked button affects its own check state, not the choice of page.
    if (IsAldrenType() || IsMarrickType()) {
        showLowMidBeam();
    } else {
        ui->deviceConfigTabWidget->setCurrentIndex(1);
        ui->deviceConfigTabWidget->repaint();
    }
    repaint();
}
