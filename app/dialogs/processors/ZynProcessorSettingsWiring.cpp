// The processor settings window's signal wiring, made by its constructor in
// groups (the order matters where one signal reaches two slots), and the tab
// order of its pages with the two forwarders that wrap the device overview.
#include "dialogs/processors/ZynProcessorSettings.h"

#include "dialogs/loudspeakers/FocusForwarder.h"
#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProjectManager.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// Some Qt versions overload valueChanged for text as well, so the double form is picked once here.
// A slot taking float gets the value converted. The signal comes at each change of the value, also
// when code sets the box.
const auto spinValueChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);

// Each widget in turn follows the one before it in the tab order.
void chainTabOrder(std::initializer_list<QWidget*> widgets)
{
    // Links neighbours from front to back: for A, B, C it sets A to B, then B to C. The order of
    // the calls matters, since setTabOrder puts the second widget right behind the first. A list
    // of one links nothing, and the widgets must share one window.
    QWidget* previous = nullptr;
    for (QWidget* widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// Per band: frequency, bandwidth, gain, then the next band's frequency.
template <std::size_t N>
void chainBands(const std::array<ZynDoubleSpinBox*, N>& frequencies,
    const std::array<ZynDoubleSpinBox*, N>& bandwidths, const std::array<ZynDoubleSpinBox*, N>& gains,
    QWidget* before = nullptr)
{
    // Two bands give before, f0, b0, g0, f1, b1, g1; without before the chain starts at f0. The
    // arrays come as frequencies, bandwidths, gains here, but as gains, bandwidths, frequencies in
    // connectParametricBands. They share one type, so a swapped argument still compiles.
    QWidget* previous = before;
    for (std::size_t i = 0; i < N; ++i) {
        if (previous)
            QWidget::setTabOrder(previous, frequencies[i]);
        chainTabOrder({ frequencies[i], bandwidths[i], gains[i] });
        previous = gains[i];
    }
}

// The slots of one parametric bank's bands.
struct ParametricBandSlots
{
    // Filled by position in ConnectBands. The two edit-end slots have the same type, as do the
    // three value slots, so the compiler does not notice two of them in the wrong order.
    void (ZynProcessorSettings::*gainEdited)();
    void (ZynProcessorSettings::*gainChanged)(float);
    void (ZynProcessorSettings::*bandwidthEdited)();
    void (ZynProcessorSettings::*bandwidthChanged)(float);
    void (ZynProcessorSettings::*frequencyChanged)(float);
};

// Per band: gain (edit end, value), bandwidth (edit end, value), frequency.
template <std::size_t N>
void connectParametricBands(ZynProcessorSettings* window, const std::array<ZynDoubleSpinBox*, N>& gains,
    const std::array<ZynDoubleSpinBox*, N>& bandwidths, const std::array<ZynDoubleSpinBox*, N>& frequencies,
    const ParametricBandSlots& bank)
{
    // Bands differ in their sender alone: the slots receive a value at most and no band number.
    // editingFinished comes on Return or when the box loses the focus, valueChanged at each change
    // on the way there.
    for (std::size_t i = 0; i < N; ++i) {
        QObject::connect(gains[i], &QAbstractSpinBox::editingFinished, window, bank.gainEdited);
        QObject::connect(gains[i], spinValueChanged, window, bank.gainChanged);
        QObject::connect(bandwidths[i], &QAbstractSpinBox::editingFinished, window, bank.bandwidthEdited);
        QObject::connect(bandwidths[i], spinValueChanged, window, bank.bandwidthChanged);
        QObject::connect(frequencies[i], spinValueChanged, window, bank.frequencyChanged);
    }
}

// Per band: frequency (value, edit end), Q; then every enable button.
template <std::size_t Bands, std::size_t Buttons>
void connectAllPassBands(ZynProcessorSettings* window,
    const std::array<ZynDoubleSpinBox*, Bands>& frequencies, const std::array<ZynDoubleSpinBox*, Bands>& qs,
    const std::array<QPushButton*, Buttons>& buttons, void (ZynProcessorSettings::*frequencyChanged)(float),
    void (ZynProcessorSettings::*qChanged)(float), void (ZynProcessorSettings::*enableClicked)(bool))
{
    // RoundOfFrequencyValue waits for the end of the edit, so it does not run on a half-typed
    // number. It is named in a free function and must stay accessible from outside the class; the
    // other slots arrive as pointers formed inside it.
    for (std::size_t i = 0; i < Bands; ++i) {
        QObject::connect(frequencies[i], spinValueChanged, window, frequencyChanged);
        QObject::connect(frequencies[i], &QAbstractSpinBox::editingFinished, window,
            &ZynProcessorSettings::RoundOfFrequencyValue);
        QObject::connect(qs[i], spinValueChanged, window, qChanged);
    }
    // clicked passes the button's checked state and is not sent by setChecked, so restoring a
    // state from code does not run the enable slot.
    for (QPushButton* button : buttons)
        QObject::connect(button, &QAbstractButton::clicked, window, enableClicked);
}

} // namespace

// Group A: the handles of the output and beam plots.
void ZynProcessorSettings::ConnectPlotHandles()
{
    ZynPlot* output = ui->output1_2;
    connect(output, &ZynPlot::FreqGainChangedParametric, this,
        &ZynProcessorSettings::UpdateFreqGainChangedByHandleParametric);
    connect(output, &ZynPlot::HighFreqChangedChannelSettings, this,
        &ZynProcessorSettings::UpdateHighFreqChangedByHandleChannelSettings);
    connect(output, &ZynPlot::LowFreqChangedChannelSettings, this,
        &ZynProcessorSettings::UpdateLowFreqChangedByHandleChannelSettings);
    connect(
        output, &ZynPlot::FreqChangedVelform, this, &ZynProcessorSettings::UpdateFreqChangedByHandleVelform);
    connect(
        output, &ZynPlot::GainChangedVelform, this, &ZynProcessorSettings::UpdateGainChangedByHandleVelform);
    connect(
        output, &ZynPlot::GetGainHandlesActiveNode, this, &ZynProcessorSettings::GetGainHandlesForActiveNode);
    connect(output, &ZynPlot::ChangeBWParm, this, &ZynProcessorSettings::UpdateBWChangedByHandleParametric);
    connect(output, &ZynPlot::ChangeQnodeDelayInt, this, &ZynProcessorSettings::UpdateQnodeDelayInt);
    connect(output, &ZynPlot::FreqChangedDelayInt, this, &ZynProcessorSettings::UpdateFreqChangedDelayInt);
    connect(output, &ZynPlot::ChangeQnodeLowMid, this, &ZynProcessorSettings::UpdateQnodeLowMid);
    connect(output, &ZynPlot::FreqChangedLowMid, this, &ZynProcessorSettings::UpdateFreqChangedLowMid);
    connect(output, &ZynPlot::ChangeQnodeAllPass, this, &ZynProcessorSettings::UpdateQnodeAllPass);
    connect(output, &ZynPlot::FreqChangedAllPass, this, &ZynProcessorSettings::UpdateFreqChangedAllPass);
    // The beam plots have their own slot for frequency and gain but share the bandwidth slot with
    // the output plot, so a change to UpdateBWChangedByHandleParametric affects both kinds of
    // plot.
    for (ZynPlot* beam : { ui->beamOutput_1, ui->beamOutput_2 }) {
        connect(beam, &ZynPlot::FreqGainChangedParametric, this,
            &ZynProcessorSettings::UpdateBeamFreqGainChangedByHandleParametric);
        connect(beam, &ZynPlot::ChangeBWParm, this, &ZynProcessorSettings::UpdateBWChangedByHandleParametric);
    }
    for (ZynPlot* plot :
        { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2, ui->beamOutput_1, ui->beamOutput_2 })
        connect(plot, &ZynPlot::ClickedOnChannelView, this, &ZynProcessorSettings::UpdateChannelViewButton);
    // A resize drops the handles the plot held for its old size: placed again.
    for (ZynPlot* plot : { ui->output1_2, ui->beamOutput_1, ui->beamOutput_2 })
        connect(plot, &ZynPlot::resized, this, [this] {
            // A resize that comes with no processor set, or before m_populated is true, is
            // ignored. The window is also the context object of the connection, which ends with
            // it, so the lambda cannot run on a destroyed window.
            if (m_device && m_populated)
                UpdatePlotHandles(true);
        });
}

// Group B.
void ZynProcessorSettings::ConnectBeamPreviewPlots()
{
    // Both preview plots have to exist before this group runs: connect with a null sender makes no
    // connection and leaves just a warning.
    for (ZynPlot* plot : { m_singleBeamPreviewPlot, m_dualBeamPreviewPlot })
        connect(plot, &ZynPlot::beamProcessingTabClicked, this, &ZynProcessorSettings::showBeamPRocessing);
}

// Group C.
void ZynProcessorSettings::ConnectBeamParametricMutes()
{
    // BeamControlUpperMute and BeamControlLowerMute lead to the same two slots in
    // ConnectBeamMutesAndProject, so a change to either slot affects two buttons.
    connect(ui->beamParametricMute, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::OnBeamMuteButtonClicked);
    connect(ui->beamParametricMute2, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::OnLowerBeamMuteButtonClicked);
}

// Group D: the delay-integration chooser and the window's own value report.
void ZynProcessorSettings::ConnectDelayIntegration()
{
    connect(m_delayIntegrationPopUp, &ZynDelayIntegrationPopUp::NoInDeviceIntPopUpClicked, this,
        &ZynProcessorSettings::NoInDIPopUpClicked);
    connect(m_delayIntegrationPopUp, &ZynDelayIntegrationPopUp::YesInDeviceIntPopUpClicked, this,
        &ZynProcessorSettings::SetApplyDIDelayValue);
    connect(m_delayIntegrationPopUp, &ZynDelayIntegrationPopUp::SetHighPassLowPassTextAndFreq, this,
        &ZynProcessorSettings::SetHighPassLowPassFromDI);
    connect(m_delayIntegrationPopUp, &ZynDelayIntegrationPopUp::ApplyParametricFromDI, this,
        &ZynProcessorSettings::SetParametricFromDI);
    // The window listens to its own signal. The slot runs inside the emit, before the statement
    // after it, so code that emits deviceValueChanged has to expect its effects at once.
    connect(
        this, &ZynProcessorSettings::deviceValueChanged, this, &ZynProcessorSettings::OnDeviceValueChanged);
}

// Group E: per low-mid row its associated outputs, then shaping corner i.
void ZynProcessorSettings::ConnectShapeFrequencies()
{
    // The bound is a constant and not a size(), so both arrays must hold at least four entries,
    // and a fifth would stay unconnected.
    for (std::size_t i = 0; i < 4; ++i) {
        connect(m_lowMidBeamTab->m_associatedOutputsEdits[i], &QLineEdit::editingFinished, this,
            &ZynProcessorSettings::OnAssociatedOutputChanged);
        // Bound to valueChanged, so it runs at each change of the value and not just at the end of
        // an edit, as its name suggests.
        connect(m_shapeFreqBoxes[i], spinValueChanged, this, &ZynProcessorSettings::ShapeFreqEditFinished);
    }
}

// Group F: the section switches, the array-correction and low-mid tabs and
// the multiple-channel view.
void ZynProcessorSettings::ConnectEnableButtons()
{
    // This button and call_CS_ParametricEnabled switch through the same slot, while the beam
    // button between them has one of its own.
    connect(ui->parametricParametricEnabledButton, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::ParametricBtnClicked);
    connect(ui->beamParametricParametricEnabledButton_2, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::BeamParametricBtnClicked);
    connect(ui->call_CS_ParametricEnabled, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::ParametricBtnClicked);
    // The list type is written out because a braced list in a range-for needs one element type,
    // which could not be deduced if the buttons were of different classes.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui->call_CS_EqualizationEnabled,
             ui->parametricEqualizationEnabledButton, ui->velformEqualizationEnabled })
        connect(button, &QAbstractButton::clicked, this, &ZynProcessorSettings::EqualizationEnableBtnClicked);
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { ui->velformBtn, ui->call_CS_VelformEnabled })
        connect(button, &QAbstractButton::clicked, this, &ZynProcessorSettings::VelformBtnClicked);

    // PELTO_ signals have slots apart from the plain ones: the low and low-mid sizes arrive by two
    // signals, where the plain size has one.
    ZynArrayCorrectionTab* arrays = m_arrayCorrectionTab;
    connect(
        arrays, &ZynArrayCorrectionTab::ArrayTypeChanged, this, &ZynProcessorSettings::OnArrayTypeChanged);
    connect(arrays, &ZynArrayCorrectionTab::arrayStatusChanged, this,
        &ZynProcessorSettings::OnArrayStatusChangedMarrick);
    connect(arrays, &ZynArrayCorrectionTab::PELTO_ArrayStatusChanged, this,
        &ZynProcessorSettings::On_PELTO_ArrayStatusChangedMarrick);
    connect(arrays, &ZynArrayCorrectionTab::arraySizeChanged, this, &ZynProcessorSettings::UpdateMarrickSize);
    connect(arrays, &ZynArrayCorrectionTab::PELTO_arrayLowSizeChanged, this,
        &ZynProcessorSettings::Update_PELTO_LowSize);
    connect(arrays, &ZynArrayCorrectionTab::PELTO_arrayLowMidSizeChanged, this,
        &ZynProcessorSettings::Update_PELTO_LowMidSize);
    connect(arrays, &ZynArrayCorrectionTab::arrayAssignmentChanged, this,
        &ZynProcessorSettings::UpdateMarrickAssignments);
    connect(arrays, &ZynArrayCorrectionTab::ACT_ArrayNameChanged, this,
        &ZynProcessorSettings::On_ACT_ArrayNameChanged);

    // Also connected by name: the slot runs twice per click.
    connect(ui->call_CS_MultipleChannelSelect, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::OnMultipleChannelViewChecked);
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { ui->allPassEnabledButton, ui->call_CS_allPassEnabled })
        connect(button, &QAbstractButton::clicked, this, &ZynProcessorSettings::AllPassBtnClicked);
    connect(
        ui->APFEnabledButton, &QAbstractButton::clicked, this, &ZynProcessorSettings::DelayIntAPFBtnClicked);

    // The wiring of this tab is spread over three groups: LMBCFreqChanged and OnEndOutputChanged
    // are connected in ConnectSingleControls, and the associated output edits in
    // ConnectShapeFrequencies.
    ZynLowMidBeamTab* lowMid = m_lowMidBeamTab;
    connect(lowMid, &ZynLowMidBeamTab::LMBC_ArrayNameChanged, this,
        &ZynProcessorSettings::On_LMBC_ArrayNameChanged);
    connect(lowMid, &ZynLowMidBeamTab::ControlTypeChanged, this, &ZynProcessorSettings::OnControlTypeChanged);
    connect(
        lowMid, &ZynLowMidBeamTab::StartOnOutputChanged, this, &ZynProcessorSettings::OnStartOnOutputChanged);
    connect(lowMid, &ZynLowMidBeamTab::ProductTypeChanged, this, &ZynProcessorSettings::OnProductTypeChanged);
    connect(lowMid, &ZynLowMidBeamTab::BeamAngleChanged, this, &ZynProcessorSettings::OnBeamAngleChanged);
    connect(lowMid, &ZynLowMidBeamTab::LowMidStatusChanged, this,
        &ZynProcessorSettings::OnArrayStatusChangedOstrel);
    connect(lowMid, &ZynLowMidBeamTab::LowMidElePerOutChanged, this,
        &ZynProcessorSettings::UpdateElePerOutOstrel);
    connect(lowMid, &ZynLowMidBeamTab::LowMidNoOfElementChanged, this,
        &ZynProcessorSettings::UpdateNoOfEleOstrel);
    connect(lowMid, &ZynLowMidBeamTab::LowMidElementLocChanged, this,
        &ZynProcessorSettings::UpdateElementLocationOstrel);
    connect(lowMid, &ZynLowMidBeamTab::LowMidErrorOccured, this, &ZynProcessorSettings::LowMidBeam_Reset);
}

// Group G, after the output channel buttons: the band controls of every page.
void ZynProcessorSettings::ConnectBands()
{
    // The braces fill ParametricBandSlots in field order: gain edit end, gain value, bandwidth
    // edit end, bandwidth value, frequency. The box arrays go in as gains, bandwidths,
    // frequencies.
    connectParametricBands(this, m_parametricGainBoxes, m_parametricBandwidthBoxes, m_parametricFreqBoxes,
        { &ZynProcessorSettings::SetParametricGain, &ZynProcessorSettings::SetParametricGainValueChanged,
            &ZynProcessorSettings::SetParametricBandWidth,
            &ZynProcessorSettings::SetParametricBandWidthValueChanged,
            &ZynProcessorSettings::OnParametricFreqValueChanged });
    // The slots go in as frequency, Q, enable. The first two share a type, so swapping them would
    // compile and send Q values to the frequency slot.
    connectAllPassBands(this, m_allPassFreqBoxes, m_allPassQBoxes, m_allPassEnableButtons,
        &ZynProcessorSettings::AllPassFreqDSBValueChanged, &ZynProcessorSettings::QModelValueChangedAllPass,
        &ZynProcessorSettings::AllPassEnableButtonClicked);
    // Four buttons (select-all and three bands) over three bands.
    connectAllPassBands(this, m_newAllPassFreqBoxes, m_newAllPassQBoxes, m_newAllPassEnableButtons,
        &ZynProcessorSettings::NewAllPassFreqDSBValueChanged,
        &ZynProcessorSettings::QModelValueChangedNewAllPass,
        &ZynProcessorSettings::NewAllPassEnableButtonClicked);
    for (ZynDoubleSpinBox* box : m_shapeGainBoxes)
        connect(box, spinValueChanged, this, &ZynProcessorSettings::OnShapeGainValueChanged);
    // currentTextChanged reports the text of the chosen entry, though the slot is named after an
    // index, and it also comes when code changes the entry.
    for (ZynCustomComboBox* combo : m_shapeSlopeCombos)
        connect(combo, &QComboBox::currentTextChanged, this,
            &ZynProcessorSettings::OnShapeSlopeCurrentIndexChanged);
    for (QPushButton* button : m_parametricEnableButtons)
        connect(button, &QAbstractButton::clicked, this, &ZynProcessorSettings::OnEnableBtnClickedParametric);
    for (ZynDoubleSpinBox* box : m_beamAngleBoxes)
        connect(box, spinValueChanged, this, &ZynProcessorSettings::BeamControlAngleValueChanged);
    for (ZynDoubleSpinBox* box : m_beamSpreadBoxes)
        connect(box, spinValueChanged, this, &ZynProcessorSettings::BeamControlSpreadValueChanged);
    for (QPushButton* button : m_beamParametricEnableButtons)
        connect(
            button, &QAbstractButton::clicked, this, &ZynProcessorSettings::OnBeamEnableBtnClickedParametric);
    // The same helper with the beam bank's own five slots, so edits in these boxes do not pass
    // through the slots of the output bands.
    connectParametricBands(this, m_beamParametricGainBoxes, m_beamParametricBandwidthBoxes,
        m_beamParametricFreqBoxes,
        { &ZynProcessorSettings::SetBeamParametricGain,
            &ZynProcessorSettings::SetBeamParametricGainValueChanged,
            &ZynProcessorSettings::SetBeamParametricBandWidth,
            &ZynProcessorSettings::SetBeamParametricBandWidthValueChanged,
            &ZynProcessorSettings::OnBeamParametricFreqValueChanged });
}

// Group H: the single controls of the Channel Settings, beam and low-mid pages.
void ZynProcessorSettings::ConnectSingleControls()
{
    // valueChanged also comes when code loads values into these boxes. Code that fills them
    // without blocking their signals runs these slots as if the user had typed.
    connect(ui->call_CS_Gain, spinValueChanged, this, &ZynProcessorSettings::OnCSGainValueChanged);
    connect(ui->beam_channel_gain, spinValueChanged, this, &ZynProcessorSettings::on_beam_gain_valueChanged);
    connect(ui->beam_channel_gain_2, spinValueChanged, this,
        &ZynProcessorSettings::on_lower_beam_gain_valueChanged);
    connect(ui->beamMasterGain, spinValueChanged, this, &ZynProcessorSettings::OnBeamMasterGainChanged);
    // Two slots on one signal, run in this order.
    connect(ui->call_CS_Delay, spinValueChanged, this, &ZynProcessorSettings::OnCSDelayEditingFinished);
    // Works on the state that OnCSDelayEditingFinished has left, since Qt calls the slots of a
    // signal in the order they were connected.
    connect(ui->call_CS_Delay, spinValueChanged, this, &ZynProcessorSettings::onCallCSDelayValueChanged);
    connect(ui->call_CS_LowPassFrequency, spinValueChanged, this,
        &ZynProcessorSettings::OnCallCSLowPassFrequencyValueChanged);
    connect(ui->call_CS_HighPassFrequency, spinValueChanged, this,
        &ZynProcessorSettings::OnCallCSHighPassFrequencyValueChanged);
    connect(ui->LMBCFreq, spinValueChanged, this, &ZynProcessorSettings::OnLMBCFreqValueChanged);
    connect(ui->LMBCQ, spinValueChanged, this, &ZynProcessorSettings::OnLMBCQValueChanged);
    // The frequency arrives by two ways: from its box through OnLMBCFreqValueChanged and from the
    // low-mid tab through this slot.
    connect(m_lowMidBeamTab, &ZynLowMidBeamTab::LMBCFreqChanged, this,
        &ZynProcessorSettings::UpdateLMBCAllPassFreq);
    // Metres and feet have one slot per box. If a slot writes a new value to the other box, that
    // box sends valueChanged in turn unless its signals are blocked.
    connect(ui->call_CS_AtmosCorrectionMeters, spinValueChanged, this,
        &ZynProcessorSettings::OnCSAtmosCorrectionMetersEditingFinished);
    connect(ui->call_CS_AtmosCorrectionFeet, spinValueChanged, this,
        &ZynProcessorSettings::OnCSAtmosCorrectionFeetEditingFinished);
    connect(
        m_lowMidBeamTab, &ZynLowMidBeamTab::OnEndOutputChanged, this, &ZynProcessorSettings::UpdateEndOutput);
    // Comes on a page change made by code as well as by click, but not when the page already shown
    // is set again.
    connect(ui->deviceConfigTabWidget, &QTabWidget::currentChanged, this,
        &ZynProcessorSettings::OnConfigPageChanged);
}

// Group I.
void ZynProcessorSettings::ConnectClipboardDialogs()
{
    ZynChannelClipboardOptions* channel = m_channelClipboardDialog;
    connect(channel, &ZynChannelClipboardOptions::copyButtonClicked, this,
        &ZynProcessorSettings::ChannelCopyButtonClicked);
    connect(channel, &ZynChannelClipboardOptions::pasteButtonClicked, this,
        &ZynProcessorSettings::ChannelPasteButtonClicked);
    connect(channel, &ZynChannelClipboardOptions::resetButtonClicked, this,
        &ZynProcessorSettings::ResetButtonClicked);
    connect(channel, &ZynChannelClipboardOptions::recallEventFilter, this,
        &ZynProcessorSettings::RecallEventFilter);

    ZynPlotClipboardOptions* plot = m_plotClipboardDialog;
    // Six signals copy, one per section, but a single one pastes, so the paste side has to know
    // what was copied. A further section needs its copy signal here and its handling in the paste.
    connect(plot, &ZynPlotClipboardOptions::copyOutputEqButtonClicked, this,
        &ZynProcessorSettings::OutputEqCopyButtonClicked);
    connect(plot, &ZynPlotClipboardOptions::copyParEqButtonClicked, this,
        &ZynProcessorSettings::parEqCopyButtonClicked);
    connect(plot, &ZynPlotClipboardOptions::copyHighFilterButtonClicked, this,
        &ZynProcessorSettings::HighFilterCopyButtonClicked);
    connect(plot, &ZynPlotClipboardOptions::copyLowFilterButtonClicked, this,
        &ZynProcessorSettings::LowFilterCopyButtonClicked);
    connect(plot, &ZynPlotClipboardOptions::copyShapingEqButtonClicked, this,
        &ZynProcessorSettings::ShapingEqCopyButtonClicked);
    connect(plot, &ZynPlotClipboardOptions::copyAllPassEqButtonClicked, this,
        &ZynProcessorSettings::AllPassCopyButtonClicked);
    connect(plot, &ZynPlotClipboardOptions::pasteButtonClicked, this,
        &ZynProcessorSettings::EqPasteButtonClicked);
}

// Group J.
void ZynProcessorSettings::ConnectDeviceTable()
{
    connect(ui->deviceTable, &ZynTableWidget::rightClicked, this,
        &ZynProcessorSettings::deviceTableRightClickEvent);
}

// Group K: the beam-control mutes and the active project's device link.
void ZynProcessorSettings::ConnectBeamMutesAndProject()
{
    connect(ui->BeamControlUpperMute, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::OnBeamMuteButtonClicked);
    connect(ui->BeamControlLowerMute, &QAbstractButton::clicked, this,
        &ZynProcessorSettings::OnLowerBeamMuteButtonClicked);
    // The window is the receiver, so Qt drops this connection when it is destroyed, even if the
    // project manager lives on. The slot runs from the next project change, not for the project
    // active now.
    connect(ZynProjectManager::GetInstance(), &ZynProjectManager::activeProjectChanged, this,
        &ZynProcessorSettings::UpdateAldrenNode);
}

void ZynProcessorSettings::SetupTabOrder()
{
    // Starts the wrap state afresh, so that the function can run again; the forwarders below are
    // deleted and made anew for the same reason.
    m_tabWraps.fill(false);
    m_tabWrapWidget.clear();

    // Overview rows: delay, gain and name of each row in turn; the forwarders
    // wrap Tab from the last row to the first and Shift+Tab back. Tab skips
    // hidden widgets, so they are shown.
    QWidget* firstDelay = m_delaySpinBoxes.front();
    QWidget* lastName = m_outputNameEdits.back();
    // On a first run, with no forwarder made yet, delete gets null and does nothing. Later runs
    // remove the old pair, which would otherwise stay in the tab order beside the new one.
    delete m_overviewFirstForwarder.data();
    delete m_overviewLastForwarder.data();
    // This forwarder is built for the first delay box but stands last in the chain; the other is
    // built for the last name and stands first. Each is a child of its target's parent, which
    // deletes it along with its other children.
    m_overviewFirstForwarder = new FocusForwarder(firstDelay, firstDelay->parentWidget());
    m_overviewLastForwarder = new FocusForwarder(lastName, lastName->parentWidget());
    m_overviewFirstForwarder->show();
    m_overviewLastForwarder->show();
    // The chain becomes last forwarder, delay 0, gain 0, name 0, delay 1 and so on to the last
    // name, then first forwarder. Shift+Tab from delay 0 thus meets the last forwarder, and Tab
    // from the last name meets the first.
    QWidget* previous = m_overviewLastForwarder;
    // The size of m_delaySpinBoxes alone bounds the loop, so the gain and name arrays must be at
    // least as long.
    for (std::size_t row = 0; row < m_delaySpinBoxes.size(); ++row) {
        chainTabOrder({ previous, m_delaySpinBoxes[row], m_gainSpinBoxes[row], m_outputNameEdits[row] });
        previous = m_outputNameEdits[row];
    }
    QWidget::setTabOrder(previous, m_overviewFirstForwarder);
    // The row that takes the focus scrolls into view.
    ui->deviceTable->setScrollWithTab(true);

    // Nothing here links the end of this chain to the start of the next. The chains stay separate,
    // apart from the beam channel controls, which run on into the beam bands.
    chainTabOrder({ ui->channelName_LineEdit, ui->call_CS_Gain, ui->call_CS_Delay,
        ui->call_CS_HighPassFrequency, ui->call_CS_LowPassFrequency, ui->call_CS_AtmosCorrectionMeters,
        ui->call_CS_AtmosCorrectionFeet });
    chainBands(m_parametricFreqBoxes, m_parametricBandwidthBoxes, m_parametricGainBoxes);
    // The gains come before the frequencies here, unlike the bands above, which go through
    // frequency, bandwidth and gain one band at a time.
    chainTabOrder({ ui->shapeGain1, ui->shapeGain2, ui->shapeGain3, ui->shapeGain4, ui->shapeGain5,
        ui->shapeFreq1, ui->shapeFreq2, ui->shapeFreq3, ui->shapeFreq4 });
    chainTabOrder({ ui->G_sliderDoubleSpinBox_32, ui->doubleSpinBox_2, ui->G_sliderDoubleSpinBox_46,
        ui->doubleSpinBox_16, ui->G_sliderDoubleSpinBox_47, ui->doubleSpinBox_17 });
    chainTabOrder({ ui->LMBCFreq, ui->LMBCQ });
    // Three bands give f0, q0, f1, q1, f2, q2. The link from the previous Q is made first, so a
    // frequency box has its place before its own Q is put behind it.
    for (std::size_t i = 0; i < m_allPassFreqBoxes.size(); ++i) {
        if (i > 0)
            QWidget::setTabOrder(m_allPassQBoxes[i - 1], m_allPassFreqBoxes[i]);
        QWidget::setTabOrder(m_allPassFreqBoxes[i], m_allPassQBoxes[i]);
    }
    chainTabOrder({ ui->singleBeamAngle, ui->singleBeamSpread, ui->lowerBeamAngle, ui->lowerBeamSpread,
        ui->beamMasterGain });
    chainTabOrder(
        { ui->beam_channel_gain, ui->beam_channel_delay, ui->beam_channel_gain_2, ui->beam_channel_delay_2 });
    // Starts from beam_channel_delay_2, the end of the chain above, so Tab goes from the channel
    // controls into the first beam band. A chain that gets a new last widget needs that widget in
    // the event filter list after this call too, as beamMasterGain, LMBCQ and shapeFreq4 are there
    // for theirs.
    chainBands(m_beamParametricFreqBoxes, m_beamParametricBandwidthBoxes, m_beamParametricGainBoxes,
        ui->beam_channel_delay_2);

    // The event filter wraps Tab at the end of each chain.
    for (QWidget* last : std::initializer_list<QWidget*> { ui->call_CS_AtmosCorrectionFeet, ui->gainValue10,
             ui->doubleSpinBox_17, ui->shapeFreq4, ui->shapeFreq3, ui->LMBCQ, ui->doubleSpinBox_3,
             ui->beamMasterGain, ui->beamGainValue5 })
        last->installEventFilter(this);
}
