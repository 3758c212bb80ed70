// Response plots of the processor outputs: the large output plots with their
// axes, the small overview plots, and the block updaters that recompute an
// output's block in the model and redraw the plots concerned.
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"

#include "common/ZynLogWriter.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProjectEnvironment.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"

#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QtMath>

namespace {

using ZynProcessorSettingsHelpers::debugLog;

// Draws gain and phase against frequency for processor outputs, in a large and a small form that
// share their trace and scale setup. A block updater hands RunBlockUpdater a call on the device,
// which recomputes one output or a group of four and then passes the output channel's response
// data to the plots. LargePlotFor and OverviewPlotFor pick the target widgets from the view mode
// and the processor type. Drawing recomputes nothing itself, so the model call has to come first.
const QColor kAmplitudeColour(202, 116, 0, 255);
const QColor kPhaseColour(255, 255, 255);
const QColor kGridColour(85, 85, 85);
// Indices given to GetAxis. Index 1 gets no range or ticks here; it is just shown or hidden
// together with the other three.
constexpr int kFrequencyAxis = 0;
constexpr int kGainAxis = 2;
constexpr int kPhaseAxis = 3;

// The two traces of an output, or empty ones without an output.
void addTraces(ZynPlot* plot, const ZynOutputChannel* output, int width)
{
    // The same plot is filled again on later redraws, so the old traces have to go before two new
    // ones are added.
    plot->ClearTraces();
    plot->SetPlotType(QStringLiteral("ProcessorSetting"));
    ZynPlotTrace* amplitude = plot->AddTrace(QStringLiteral("ProcessorAmplitude"), QString());
    amplitude->SetPen(QPen(kAmplitudeColour, width, Qt::SolidLine));
    // The phase kind draws against the phase axis on the right.
    ZynPlotTrace* phase = plot->AddTrace(QStringLiteral("ProcessorPhase"), QStringLiteral("ProcessorPhase"));
    phase->SetPen(QPen(kPhaseColour, width, Qt::SolidLine));
    if (output) {
        amplitude->SetData(output->GetFrequencies(), output->GetMagnitudeDb());
        phase->SetData(output->GetFrequencies(), output->GetPhaseDeg());
    }
}

// Scales, ranges and grid shared by both kinds of plot.
void setScales(ZynPlot* plot)
{
    plot->SetBackgroundColor(Qt::black);
    plot->GetAxis(kFrequencyAxis)->SetAutoTicks(false);
    plot->GetAxis(kFrequencyAxis)->SetLogScale(true);
    plot->GetAxis(kGainAxis)->SetLogScale(false);
    plot->GetAxis(kPhaseAxis)->SetLogScale(false);
    // A logarithmic axis needs a lower end above zero. The limits leave room around the outer
    // ticks of the large plot, 16 and 16000 Hz, as 20 dB does around the ticks at 18.
    plot->GetAxis(kFrequencyAxis)->SetRange(12.0f, 20159.0f);
    plot->GetAxis(kGainAxis)->SetRange(-20.0f, 20.0f);
    plot->GetAxis(kPhaseAxis)->SetRange(-200.0f, 200.0f);
    for (int axis : { kFrequencyAxis, kGainAxis, kPhaseAxis })
        plot->GetAxis(axis)->SetGridColor(kGridColour);
}

// "+60°", "0°", "-60°".
QString phaseLabel(int degrees)
{
    // The sign comes from the comparison and the digits from qAbs, so -60 joins "-" and "60"
    // without a second minus.
    const QString sign = degrees > 0 ? QStringLiteral("+") : degrees < 0 ? QStringLiteral("-") : QString();
    return sign + QString::number(qAbs(degrees)) + QChar(176);
}

void setupLargePlot(ZynPlot* plot, const ZynOutputChannel* output, bool multipleView)
{
    addTraces(plot, output, 2);
    QFont font(QStringLiteral("Helevetica Neue LT Std 55 Roman"));
    font.setPointSize(11);
    font.setPixelSize(11);
    ZynPlotAxis* frequency = plot->GetAxis(kFrequencyAxis);
    ZynPlotAxis* gain = plot->GetAxis(kGainAxis);
    ZynPlotAxis* phase = plot->GetAxis(kPhaseAxis);
    for (ZynPlotAxis* axis : { frequency, gain, phase }) {
        axis->SetTitleFont(font);
        axis->SetTickLabelFont(font);
        axis->SetTitleVisible(true);
        axis->SetAutoTicks(false);
    }
    frequency->SetTitle(QStringLiteral("Frequency (Hz)"));
    gain->SetTitle(QStringLiteral("Gain (dB)"));
    phase->SetTitle(QStringLiteral("Phase(deg)"));
    gain->SetTextColor(kAmplitudeColour);
    for (int axis = 0; axis < 4; ++axis)
        plot->GetAxis(axis)->SetVisible(true);
    setScales(plot);

    // Tick values and labels pair up by position, so an entry added to one list needs its partner
    // at the same place in the other.
    frequency->SetTickValues({ 16, 31.5f, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 });
    frequency->SetTickLabels({ QStringLiteral("16"), QStringLiteral("31.5"), QStringLiteral("63"),
        QStringLiteral("125"), QStringLiteral("250"), QStringLiteral("500"), QStringLiteral("1k"),
        QStringLiteral("2k"), QStringLiteral("4k"), QStringLiteral("8k"), QStringLiteral(" 16k") });
    gain->SetTickValues({ 18, 12, 6, 0, -6, -12, -18 });
    gain->SetTickLabels({ QStringLiteral("+18"), QStringLiteral("+12"), QStringLiteral("+6"),
        QStringLiteral("0"), QStringLiteral("-6"), QStringLiteral("-12"), QStringLiteral("-18") });
    QVector<float> phaseValues;
    QList<QString> phaseLabels;
    // The smaller plots of the multiple view get a 60 degree step, giving 7 labels from +180 to
    // -180; the single plot gets 30 degrees and 13 labels.
    for (int degrees = 180; degrees >= -180; degrees -= multipleView ? 60 : 30) {
        phaseValues << float(degrees);
        phaseLabels << phaseLabel(degrees);
    }
    phase->SetTickValues(phaseValues);
    phase->SetTickLabels(phaseLabels);
    phase->SetLabelOffset(78);
    plot->Replot(QPoint(0, 0), QString(), 0, nullptr, 1.0f);
}

} // namespace

// The multiple view is tested first and so wins over the beam plots of the VESK types. The result
// can be null, which SetupChannelPlot checks.
ZynPlot* ZynProcessorSettings::LargePlotFor(int index) const
{
    if (ui->call_CS_MultipleChannelSelect->isChecked()) {
        ZynPlot* const plots[] = { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2 };
        // The remainder keeps the sign of the index in C++, hence the added 4: index 6 gives 2,
        // and -1 gives 3 instead of reading before the array.
        return plots[((index % 4) + 4) % 4];
    }
    if (m_device && IsVeskType()) {
        if (index == 0 || index == 1)
            return ui->beamOutput_1;
        // Outputs 0 and 1 share the first beam plot and output 2 has the second; other outputs
        // have no large plot on these types.
        return index == 2 ? ui->beamOutput_2 : nullptr;
    }
    return ui->output1_2;
}

ZynPlot* ZynProcessorSettings::OverviewPlotFor(int index) const
{
    if (m_device && IsVeskType())
        return index == 0 || index == 1 ? m_singleBeamPreviewPlot : m_dualBeamPreviewPlot;
    return RowWidget(m_overviewPlots, index);
}

void ZynProcessorSettings::SetupChannelPlot(ZynOutputChannel* output, int index)
{
    ZynPlot* plot = LargePlotFor(index);
    if (!plot)
        return;
    setupLargePlot(plot, output, ui->call_CS_MultipleChannelSelect->isChecked());
    // The overview plot follows the large one, so both show the same data. It is not reached when
    // the output has no large plot.
    UpdateChannelPlot(OverviewPlotFor(index), output);
}

void ZynProcessorSettings::UpdateChannelPlot(ZynPlot* plot, ZynOutputChannel* output)
{
    if (!plot)
        return;
    addTraces(plot, output, 1);
    for (int axis = 0; axis < 4; ++axis)
        plot->GetAxis(axis)->SetVisible(false);
    plot->GetAxis(kPhaseAxis)->SetTitleVisible(false);
    for (int axis : { kFrequencyAxis, kGainAxis, kPhaseAxis })
        plot->GetAxis(axis)->SetMargins(0, 0, 0, 0);
    setScales(plot);
    plot->Replot(QPoint(0, 0), QString(), 0, nullptr, 1.0f);
}

void ZynProcessorSettings::UpdateChannelPlot(int output)
{
    // Counts calls of this overload alone; redraws that pass a plot directly leave the counter as
    // it is.
    ++m_channelPlotRedraws;
    UpdateChannelPlot(RowWidget(m_overviewPlots, output), OutputAt(output));
}

// Runs the model update for an output, or for its whole group of four in the multiple view, and
// redraws what shows it. Without a device nothing happens, which is why the updaters' lambdas can
// use m_device unchecked.
void ZynProcessorSettings::RunBlockUpdater(int output, const std::function<void(int)>& modelUpdater)
{
    if (!m_device)
        return;
    const bool multipleView = ui->call_CS_MultipleChannelSelect->isChecked();
    int first = output;
    int last = output;
    if (multipleView) {
        if (output >= 0 && output < 16)
            first = output - output % 4;
        last = first + 3;
    }
    const bool current = output == CurrentOutputIndex();
    for (int i = first; i <= last; ++i) {
        // The model comes before the plots, because the redraw below reads the response from the
        // channel.
        modelUpdater(i);
        ZynOutputChannel* channel = OutputAt(i);
        if (!channel)
            continue;
        // Outputs on a large plot get both plots redrawn; one that is not on show needs just its
        // overview.
        if (multipleView || current)
            SetupChannelPlot(channel, i);
        else
            UpdateChannelPlot(RowWidget(m_overviewPlots, i), channel);
    }
}

void ZynProcessorSettings::UpdateHighPassLowPass(int output)
{
    RunBlockUpdater(output, [this](int i) { m_device->UpdateHighPassLowPassResponse(i); });
}

void ZynProcessorSettings::UpdatePolarityResponse(int output)
{
    debugLog(QStringLiteral("Begin -> UpdatePolarityResponse"));
    RunBlockUpdater(output, [this](int i) { m_device->UpdatePolarityResponse(i); });
    debugLog(QStringLiteral("End   <- UpdatePolarityResponse"));
}

void ZynProcessorSettings::UpdateAtmosphericCorrection(int output)
{
    debugLog(QStringLiteral("Update Atomospheric Correction..."));
    const ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // Without an active project a default environment is used. The lambda may hold it by reference
    // because RunBlockUpdater calls it before returning.
    const ZynProcessorEnvironment environment = project ? environmentOf(*project) : ZynProcessorEnvironment();
    RunBlockUpdater(
        output, [this, &environment](int i) { m_device->UpdateAtmosphericResponse(i, environment); });
}
