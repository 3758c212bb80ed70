// Live traces of the measurement viewer: the processor output and the
// microphones they show, their refresh after a prediction with the redraw and
// rescale that follow, their clearing, delay, polarity view, smoothing and
// gain compensation, and the rebuild of the trace table.
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynMeasurementViewerSupport.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "measurement/ZynMeasurementAxes.h"
#include "measurement/ZynTraceComputations.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "prediction/ZynPredictionDataManager.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "ui_ZynMeasurementViewer.h"

#include <QIcon>

#include <algorithm>
#include <cmath>
#include <utility>

using ZynViewerSupport::ActiveProject;
using ZynViewerSupport::LogDebug;
using ZynViewerSupport::LogException;

namespace {

// Keeps the live rows of the trace table, the plots and the bound record in step with the chosen
// processor, output channel and microphones. A changed choice clears the live curves through
// ClearLiveTrace and emits predict or a microphone signal. updateFrequencyResponseResults and
// UpdateHeadroomResults then carry the predicted responses into the traces, the table cells and
// the plots. The methods share configuredTraces, whose keys are table rows and whose trace names
// lead to the frequency and headroom traces of the record. lastProcessorIndex and lastChannelIndex
// hold the handled choices, so picking the same item again starts no prediction.
const QString kSelectChannel = QStringLiteral("Select Channel");
const QString kSelectMicrophone = QStringLiteral("Select Microphone");

// These types offer beams instead of numbered outputs, so OnIfftProcessorNameChange fills the
// channel box from BeamItems for them and leaves out the "Select Channel" item.
bool IsColumnProcessor(const QString& type)
{
    return type == QLatin1String("VESK 32") || type == QLatin1String("VESK 64")
        || type == QLatin1String("VESK 96");
}

// Outputs a processor type offers in the channel list, 0 for an unknown type.
int OutputCountOf(const QString& type)
{
    if (type == QLatin1String("Marrick 408") || type == QLatin1String("ALDREN 408"))
        return 8;
    // Built once, on the first call. The comparison is exact, so each spelling of a type, with or
    // without " AES", needs its own entry.
    static const QStringList kSixteen = { QStringLiteral("Marrick 616"), QStringLiteral("Marrick 616 AES"),
        QStringLiteral("Ostrel 616"), QStringLiteral("Ostrel 616 AES"), QStringLiteral("ALDREN 816"),
        QStringLiteral("ALDREN 816 AES") };
    return kSixteen.contains(type) ? 16 : 0;
}

// The beams a column processor offers for its beam-control type.
QStringList BeamItems(const ZynDeviceConfigurationSettings& processor)
{
    // This type has one beam whatever its beam settings say, so they are not looked at.
    if (processor.GetDeviceType() == QLatin1String("VESK 32"))
        return { QStringLiteral("Single Beam") };
    const ZynBeamSettings* beams = processor.GetBeamSettings();
    // Missing beam settings count as type 0 and give the single beam.
    const int type = beams ? beams->GetBeamControlType() : 0;
    if (type == 0)
        return { QStringLiteral("Single Beam") };
    if (type == 1 || type == 2)
        return { QStringLiteral("Upper Beam"), QStringLiteral("Lower Beam") };
    // Any other beam-control type offers nothing. The caller has emptied the channel box by then,
    // so the box stays without items.
    return {};
}

// Gives the text of a level cell with two decimals: 97.456 becomes "97.46 dB".
QString Decibels(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral(" dB");
}

// Matches the plot boxes' texts exactly. updateFrequencyResponseResults lets just these contents
// take part in its window and rescale decision; phase and IFFT contents do not.
bool IsAmplitudeKind(const QString& kind)
{
    return kind == QLatin1String("Result Amplitude") || kind == QLatin1String("Room Amplitude")
        || kind == QLatin1String("Room + Processor Amplitude");
}

// A pure delay turns the phase and shifts the impulse response but leaves the magnitude alone, so
// the amplitude contents are missing here and RedrawDelayDependentPlots leaves their plots as they
// are.
bool IsDelayDependentKind(const QString& kind)
{
    return kind == QLatin1String("Result Phase") || kind == QLatin1String("Room Phase")
        || kind == QLatin1String("Room + Processor Phase") || kind == QLatin1String("IFFT");
}

} // namespace

// Null while no record is bound. The callers here test the result, so the viewer's slots can run
// before a project is there.
ZynMeasurementViewerSettings* ZynMeasurementViewer::Settings() const
{
    return viewerData ? viewerData->GetSettings() : nullptr;
}

// Writes under the edit role, the same role onMicrophoneComboBoxChange reads the microphone cells
// back with.
void ZynMeasurementViewer::SetCell(int row, int column, const QVariant& value)
{
    traceModel.setData(traceModel.index(row, column), value, Qt::EditRole);
}

// The trace must not be null; the callers test it first.
void ZynMeasurementViewer::FillHeadroomColumns(int row, const ZynHeadroomTrace* trace)
{
    // The order has to match the five adjacent table columns that start at SplAColumn, because the
    // loop below places each value by its offset.
    const double values[] = { trace->GetSPL_A(), trace->GetSPL_C(), trace->GetSPL_Z(), trace->GetSPL_Peak(),
        trace->GetSPL_Peak_max() };
    for (int i = 0; i < 5; ++i)
        SetCell(row, ZynTraceModel::SplAColumn + i, Decibels(values[i]));
}

// Refresh after a prediction -------------------------------------------------

void ZynMeasurementViewer::updateFrequencyResponseResults(bool refreshOnly)
{
    // An exception from any step ends the refresh here and is logged. Rows handled before it keep
    // their new values.
    try {
        ZynMeasurementViewerSettings* settings = Settings();
        // Without a selected output the traces keep their curves and the plots are not cleared,
        // but the redraw further down still runs.
        if (ZynOutputChannel* output = GetSelectedOutputChannel()) {
            output->UpdateProcessorTrace();
            if (settings) {
                settings->SetIsPredicted(true);
                const QString smoothing = settings->GetSmoothing();
                for (auto row = configuredTraces.cbegin(); row != configuredTraces.cend(); ++row) {
                    // Stored rows give null here and are skipped: a prediction must not overwrite
                    // a saved measurement.
                    ZynMeasurementTrace* trace
                        = row->GetIsLive() ? settings->GetTrace(row->GetTraceName()) : nullptr;
                    if (!trace)
                        continue;
                    // The trace takes the names from the boxes, so its row later shows the
                    // processor and channel it was predicted for.
                    trace->SetProcName(ui->comboBoxSelectProcessor->currentText());
                    trace->SetChanName(ui->comboBox->currentText());
                    // The order matters: the response is put into the trace first, the curves are
                    // recomputed from it with the current smoothing, and the trace's delay is
                    // applied last. The cells below are filled after that, so they show the
                    // finished values.
                    predictionDataManager->ApplyResponseToChannel(output, trace);
                    RecomputeStoredTraceCurves(smoothing, trace);
                    ApplyTraceDelay(*output, trace, trace->GetResultValue(), smoothing);
                    SetCell(row.key(), ZynTraceModel::OutputChannelColumn, trace->GetChanName());
                    SetCell(row.key(), ZynTraceModel::ResultTimeColumn, trace->GetResultValue());
                    // The peak is given relative to the row's delay: a peak at 23.40 with a delay
                    // of 20.00 shows "3.40". A negative value means that the peak comes before the
                    // delay.
                    SetCell(row.key(), ZynTraceModel::RelativePeakColumn,
                        QString::number(trace->GetPeakImpulse() - trace->GetResultValue(), 'f', 2));
                }
            }
            for (ZynPlot* plot :
                { ui->widgetImpulse, ui->widgetPhase, ui->widgetResult, ui->widgetRoomProcessor }) {
                plot->ClearTraces();
                RepaintPlain(plot);
                plot->show();
            }
        }

        // The order is part of the rescale rule below: the last plot in it that shows an amplitude
        // decides, and the impulse cell closes the loop.
        const PlotId order[] = { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse };
        // With no channel chosen there is no processor output to show, so just the two result
        // contents are set again and the window stays as it is.
        if (ui->comboBox->currentText() == kSelectChannel) {
            for (const PlotId id : order) {
                const QString content = Cell(id).combo->currentText();
                if (content == QLatin1String("Result Amplitude") || content == QLatin1String("Result Phase"))
                    SetPlotContent(id, content);
            }
            return;
        }
        // A plain refresh redraws without deciding on a new window, so plotMinimum and plotMaximum
        // keep their values.
        if (refreshOnly) {
            RefreshGraphs();
            return;
        }

        // One visible row with a room or processor offset is enough. The drawn curves are then
        // shifted, and no amplitude plot counts as kept. A result offset has no say here.
        bool offsetsInUse = false;
        for (const ZynConfiguredTrace& row : qAsConst(configuredTraces)) {
            if (row.GetFrequencyVisible() && (row.GetRoomOffset() != 0 || row.GetProcessorOffset() != 0))
                offsetsInUse = true;
        }
        bool rescale = false;
        bool reachRescale = false;
        for (const PlotId id : order) {
            const PlotCell cell = Cell(id);
            const QString kind = cell.combo->currentText();
            const ZynPlotAxis* left = cell.plot->GetAxis(PLOT_AXIS_LEFT);
            // Compares the height of the axis with the viewer's window. An axis from 40 to 100
            // against a window from 30 to 120 gives 60 against 90, so the window counts as
            // changed.
            const bool windowChanged = left->maximum - left->minimum != float(plotMaximum - plotMinimum);
            const bool amplitude = IsAmplitudeKind(kind);
            // Kept means that an amplitude plot can stay in its present window: the heights agree
            // and no offset shifts the curves.
            const bool kept = amplitude && !windowChanged && !offsetsInUse;
            // The room/processor plot is always drawn from its traces.
            if (kept && id != PlotId::RoomProcessor)
                SetPlotContent(id, kind);
            else
                DisplayTraces(cell.plot, kind);
            // Each amplitude plot before the impulse cell overwrites rescale, so the last one
            // counts. An amplitude in the impulse cell decides for itself. Example: with a kept
            // result plot, a changed amplitude in the phase cell and an IFFT in the impulse cell,
            // rescale goes from false to true and the window is computed anew. With no amplitude
            // shown it stays false.
            if (id == PlotId::Impulse)
                reachRescale = amplitude ? !kept : rescale;
            else if (amplitude)
                rescale = !kept;
        }
        if (!reachRescale)
            return;

        // The window follows the largest live result level at the next drawing.
        bool found = false;
        // The start value does not take part in the comparison: found makes the first finite level
        // replace it. Otherwise a trace with levels all below 0 dB would yield 0.
        float largest = 0.0f;
        if (settings) {
            for (const ZynConfiguredTrace& row : qAsConst(configuredTraces)) {
                const ZynMeasurementTrace* trace
                    = row.GetIsLive() ? settings->GetTrace(row.GetTraceName()) : nullptr;
                if (!trace)
                    continue;
                for (const float value : trace->ResultAmplitude().y) {
                    // A NaN taken as the first value would stay, since comparisons with it are
                    // false, and an infinity would win over each real level.
                    if (!std::isfinite(value))
                        continue;
                    largest = found ? std::max(largest, value) : value;
                    found = true;
                }
            }
        }
        // With no finite level there is nothing to fit, so the old window stays.
        if (!found)
            return;
        // The window hangs from its top: a top of 100 with a yAxisRange of 60 runs from 40 to 100.
        // Just the members change here; the plots are not drawn again in this call.
        const int top = LiveTraceWindowTop(largest, yAxisRange);
        windowTop = plotMaximumAmplitude = float(top);
        plotMinimum = top - yAxisRange;
        plotMaximum = top;
    } catch (...) {
        LogException("updateFrequencyResponseResults");
    }
}

// Headroom counterpart of updateFrequencyResponseResults: fills the spectra and level cells of the
// live rows. The spectra and the gain table are redrawn even without a headroom record, so that
// they do not keep showing earlier results.
void ZynMeasurementViewer::UpdateHeadroomResults()
{
    if (ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr) {
        for (auto row = configuredTraces.cbegin(); row != configuredTraces.cend(); ++row) {
            ZynHeadroomTrace* trace = row->GetIsLive() ? headroom->GetTrace(row->GetTraceName()) : nullptr;
            if (!trace)
                continue;
            predictionDataManager->ApplyResponseToTrace(trace);
            FillHeadroomColumns(row.key(), trace);
        }
    }
    // Comes after the loop because the display has to see the responses that were just applied to
    // the traces.
    DisplayHeadroomSpectra();
    UpdateLoudspeakerGainTable();
}

// Clearing --------------------------------------------------------------------

void ZynMeasurementViewer::ClearLiveTrace(int row)
{
    // Takes a table row, or -1 for all live rows. The row limits just the traces and cells that
    // are emptied: the steps after the loop drop the prediction as a whole, also when a single row
    // is cleared.
    try {
        ZynMeasurementViewerSettings* settings = Settings();
        ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
        for (auto configured = configuredTraces.cbegin(); configured != configuredTraces.cend();
             ++configured) {
            // Stored rows are passed over even when their number is given, so a saved measurement
            // keeps its curves.
            if (!configured->GetIsLive() || (row != -1 && configured.key() != row))
                continue;
            const QString name = configured->GetTraceName();
            // The frequency and headroom traces of a row share its name but live in separate parts
            // of the record, and either may be missing.
            if (ZynMeasurementTrace* trace = settings ? settings->GetTrace(name) : nullptr)
                trace->ClearResponseCurves();
            if (ZynHeadroomTrace* trace = headroom ? headroom->GetTrace(name) : nullptr)
                trace->ClearSpectra();
            traceModel.ClearRowValues(configured.key(), false);
        }
    } catch (...) {
        LogException("ClearLiveTrace");
        // After a failure the predicted flag, the plots and the gain table are left untouched.
        return;
    }
    if (ZynMeasurementViewerSettings* settings = Settings())
        settings->SetIsPredicted(false);
    // Sets the content each box already shows, so the plots are drawn again from the emptied
    // traces.
    for (const PlotId id : { PlotId::Impulse, PlotId::RoomProcessor, PlotId::Result, PlotId::Phase })
        SetPlotContent(id, Cell(id).combo->currentText());
    DisplayHeadroomSpectra();
    ui->loudspeakerGainTable->clearContents();
    ui->loudspeakerGainTable->setRowCount(0);
    emit headroomStatusChanged(false);
    emit setGenLevelTextColor(QColor(QStringLiteral("#000000")));
    predictionDataManager->ClearPredictedResponses();
    // The dashes stay until UpdateEnvironmentLabels writes the values again.
    for (QLabel* label : { ui->relativeHumidity, ui->pressureValue, ui->tempValue })
        label->setText(QStringLiteral("--"));
}

// Processor and output channel -----------------------------------------------

void ZynMeasurementViewer::OnIfftProcessorNameChange(const QString& processor)
{
    QComboBox* channels = ui->comboBox;
    // The signals are blocked while the list is rebuilt. Otherwise the passing selections would
    // reach on_comboBox_currentIndexChanged and store a channel that nobody chose.
    channels->blockSignals(true);
    channels->clear();
    channels->addItem(kSelectChannel);
    if (ZynMeasurementViewerSettings* settings = Settings())
        settings->SetSelectedProcessor(processor);

    const ZynProject* project = ActiveProject();
    const ZynDeviceConfigurationSettings* device = project ? project->GetSignalProcessor(processor) : nullptr;
    // An unknown processor, or no open project, leaves "Select Channel" as the single item.
    if (!device) {
        channels->blockSignals(false);
        channels->setCurrentIndex(0);
        return;
    }
    const bool column = IsColumnProcessor(device->GetDeviceType());
    int current = 0;
    if (column) {
        // Drops "Select Channel" again, so a column processor's first beam has index 0.
        channels->clear();
        channels->addItems(BeamItems(*device));
    } else {
        const ZynOutputChannelMap* outputs = device->GetOutputMap();
        if (!outputs) {
            // The box then holds just "Select Channel", and ChannelDropDownSetPScurrentSelection
            // is not emitted.
            ZynMessageHandler::instance()->ShowMessage(
                ZYN_MESSAGE_ERROR, QStringLiteral("Failed to fetch output channel"), QString(), -1);
            channels->blockSignals(false);
            return;
        }
        // An unknown type has a count of 0, so no names are added and the placeholder stays
        // selected. With 8 outputs the first eight names follow the placeholder, and index 1 is
        // the first output.
        const int count = OutputCountOf(device->GetDeviceType());
        channels->addItems(outputs->GetChannelNames().mid(0, count));
        current = count > 0 ? 1 : 0;
    }
    // Unblocked before the selection is made, so the step from the placeholder to the first output
    // is signalled and its name reaches the record.
    channels->blockSignals(false);
    channels->setCurrentIndex(current);
    if (!column)
        emit ChannelDropDownSetPScurrentSelection();
}

void ZynMeasurementViewer::on_comboBoxSelectProcessor_activated(int index)
{
    LogDebug(QStringLiteral("Processor ComboBox Changed... Method "
                            "ZynMeasurementViewer::on_comboBoxSelectProcessor_activated Start"));
    if (index == 0)
        channelIndex = 0;
    // Qt emits activated also when the user picks the item already shown, so the index is compared
    // with the last one handled.
    if (index != lastProcessorIndex) {
        // The old curves go first, then the new processor is announced, and last the prediction is
        // asked for, so no curve of the former processor stays beside the new choice.
        ClearLiveTrace(-1);
        const ZynProject* project = ActiveProject();
        if (const ZynDeviceConfigurationSettings* device
            = project ? project->GetSignalProcessor(ui->comboBoxSelectProcessor->currentText()) : nullptr)
            emit processorInView(device->GetIdentifier());
        emit predict();
        const QString channel = ui->comboBox->currentText();
        // Matches the item OnIfftProcessorNameChange preselects: 0 for a beam list, 1 for an
        // output list behind its placeholder. Picking that preselected channel by hand then starts
        // no second prediction.
        lastChannelIndex
            = channel == QLatin1String("Upper Beam") || channel == QLatin1String("Single Beam") ? 0 : 1;
    }
    lastProcessorIndex = index;
    LogDebug(QStringLiteral("Method ZynMeasurementViewer::on_comboBoxSelectProcessor_activated End"));
}

void ZynMeasurementViewer::on_comboBox_activated(int index)
{
    LogDebug(QStringLiteral(
        "Channel ComboBox Changed... Method ZynMeasurementViewer::on_comboBox_activated Start"));
    // The channel is announced before predict, so that the prediction runs for the new channel.
    // Picking the same channel again does nothing.
    if (index != lastChannelIndex) {
        ClearLiveTrace(-1);
        emit ChannelInView(index);
        emit predict();
    }
    lastChannelIndex = index;
    LogDebug(QStringLiteral("Method ZynMeasurementViewer::on_comboBox_activated End"));
}

void ZynMeasurementViewer::on_comboBox_currentIndexChanged(const QString& channel)
{
    // Emptying the box reports an empty text. Neither that nor the placeholder may replace the
    // channel stored in the record.
    if (channel.isEmpty() || channel == kSelectChannel)
        return;
    if (ZynMeasurementViewerSettings* settings = Settings())
        settings->SetSelectedChannel(channel);
    channelChanged = true;
    const int item = ui->comboBox->findText(channel, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (item >= 0)
        channelIndex = item;
}

// Microphones, delay, polarity, smoothing, gain -------------------------------

void ZynMeasurementViewer::onMicrophoneComboBoxChange(const QModelIndex& index, const QVariant& value)
{
    const int row = index.row();
    const QString microphone = value.toString();
    const bool chosen = microphone != kSelectMicrophone;
    ZynMeasurementViewerSettings* settings = Settings();

    // A microphone seen for the first time starts with a delay of 0 and is entered in the map; a
    // known one brings its stored delay to this row. The placeholder resets the row's delay to 0.
    double delay = 0.0;
    if (chosen && settings) {
        ZynMicrophoneDelays delays = settings->GetMicrophoneDelays();
        if (delays.contains(microphone))
            delay = delays.value(microphone);
        else
            delays.insert(microphone, 0.0);
        // The map was changed as a local variable, so it has to be stored back or the new entry
        // would be lost.
        settings->SetMicrophoneDelays(delays);
    }

    const auto configured = configuredTraces.find(row);
    if (configured != configuredTraces.end()) {
        const QString name = configured->GetTraceName();
        if (ZynMeasurementTrace* trace = settings ? settings->GetTrace(name) : nullptr) {
            trace->SetMicName(microphone);
            trace->SetResultValue(delay);
        }
        ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
        if (ZynHeadroomTrace* trace = headroom ? headroom->GetTrace(name) : nullptr)
            trace->SetMicName(microphone);
    }
    SetCell(row, ZynTraceModel::ResultTimeColumn, delay);

    if (chosen) {
        // A row that gets a microphone becomes visible. The list goes back into the record as
        // well, because RebuildTraceTable reloads configuredTraces from there and would otherwise
        // undo the tick.
        if (configured != configuredTraces.end())
            configured->SetFrequencyVisible(true);
        if (viewerData)
            viewerData->SetConfiguredTraces(configuredTraces);
        SetCell(row, ZynTraceModel::FrequencyViewColumn, true);
    }

    // Collected from the cells of the live rows, so the list covers all live microphones and not
    // just the changed one. Two rows with the same microphone enter it twice.
    QStringList microphones;
    for (auto live = configuredTraces.cbegin(); live != configuredTraces.cend(); ++live) {
        if (!live->GetIsLive())
            continue;
        const QString text
            = traceModel.data(traceModel.index(live.key(), ZynTraceModel::MicrophoneColumn), Qt::EditRole)
                  .toString();
        // A row whose trace names no microphone yet shows an empty cell.
        if (!text.isEmpty() && text != kSelectMicrophone)
            microphones << text;
    }
    // Sent before micIndexChanged, so that the list is in place when the new choice is announced.
    emit SetMicrophonesForPrediction(microphones);

    // Taking a microphone away empties that row alone. Choosing one empties all live rows, since
    // their curves belong to the earlier set of microphones.
    if (!chosen) {
        ClearLiveTrace(row);
    } else {
        ClearLiveTrace(-1);
        emit micIndexChanged(microphone);
    }
}

void ZynMeasurementViewer::on_autoBtn_clicked()
{
    ZynMeasurementViewerSettings* settings = Settings();
    ZynOutputChannel* output = GetSelectedOutputChannel();
    if (settings && output) {
        for (auto row = configuredTraces.cbegin(); row != configuredTraces.cend(); ++row) {
            ZynMeasurementTrace* trace = row->GetIsLive() ? settings->GetTrace(row->GetTraceName()) : nullptr;
            if (!trace)
                continue;
            // The time of the trace's impulse peak becomes its delay. Both cells are read from the
            // trace afterwards and so show what it really holds.
            ApplyTraceDelay(*output, trace, trace->GetPeakImpulse(), settings->GetSmoothing());
            SetCell(
                row.key(), ZynTraceModel::ResultTimeColumn, QString::number(trace->GetResultValue(), 'f', 2));
            SetCell(row.key(), ZynTraceModel::RelativePeakColumn,
                QString::number(trace->GetPeakImpulse() - trace->GetResultValue(), 'f', 2));
        }
    }
    RedrawDelayDependentPlots();
}

void ZynMeasurementViewer::RedrawDelayDependentPlots()
{
    for (const PlotId id : { PlotId::Result, PlotId::RoomProcessor, PlotId::Phase, PlotId::Impulse }) {
        const PlotCell cell = Cell(id);
        const QString kind = cell.combo->currentText();
        if (IsDelayDependentKind(kind))
            DisplayTraces(cell.plot, kind);
    }
}

void ZynMeasurementViewer::on_processorState_toggled(bool inverted)
{
    // Set before the redraw, so that the drawing can see the new polarity.
    processorInverted = inverted;
    ui->processorState->setIcon(QIcon(inverted ? QStringLiteral(":/Images/processorInverted.png")
                                               : QStringLiteral(":/Images/processorNormal.png")));
    ui->processorState->setText(
        inverted ? QStringLiteral("Processor Inverted") : QStringLiteral("Processor Normal"));
    if (ui->comboBox->currentIndex() != 0) {
        const std::pair<ZynPlot*, QComboBox*> cells[] = { { ui->widgetResult, ui->comboBoxResult },
            { ui->widgetImpulse, ui->comboBoxImpulse }, { ui->widgetPhase, ui->comboBoxPhase },
            { ui->widgetRoomProcessor, ui->comboBoxRoomProcessor } };
        for (const auto& cell : cells) {
            const QString content = cell.second->currentText();
            // Polarity affects the contents that include the processor, such as "Room + Processor
            // Phase"; plots of the room or the result alone are left as they are.
            if (content.contains(QLatin1String("Processor"), Qt::CaseInsensitive))
                DisplayTraces(cell.first, content);
        }
    }
    if (ZynMeasurementViewerSettings* settings = Settings())
        settings->SetProcessorInverted(inverted);
}

// Stores each change of the box. For a pick by the user Qt emits currentIndexChanged before
// activated, so the refresh in on_smoothing_activated already reads the new value. A change made
// by code stores it without a refresh.
void ZynMeasurementViewer::on_smoothing_currentIndexChanged(const QString& smoothing)
{
    if (ZynMeasurementViewerSettings* settings = Settings())
        settings->SetSmoothing(smoothing);
}

void ZynMeasurementViewer::on_smoothing_activated(int index)
{
    Q_UNUSED(index)
    if (!configuredTraces.isEmpty())
        updateFrequencyResponseResults(false);
}

// Connected to clicked, which a setChecked from code does not emit, so restoring the box starts no
// prediction. The record and the prediction manager both get the value before predict is emitted.
void ZynMeasurementViewer::on_compensateGain_clicked(bool checked)
{
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (!headroom)
        return;
    headroom->SetCompensateGain(checked);
    predictionDataManager->SetCompensateGain(checked);
    emit predict();
}

// Trace table -----------------------------------------------------------------

void ZynMeasurementViewer::RebuildTraceTable()
{
    ZynProject* project = ActiveProject();
    ZynMeasurementViewerSettings* settings = Settings();
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    // All three are needed: the project to load stored traces from, and both parts of the record
    // to show them.
    if (!project || !settings || !headroom)
        return;
    traceModel.SetStoredTraceNames(xmlParser->GetStoredTraceList(project).toList());
    configuredTraces = viewerData->GetConfiguredTraces();
    // The rows below are addressed by the map's keys, so the keys have to lie between 0 and the
    // size minus 1.
    traceModel.setRowCount(configuredTraces.size());
    ui->tableViewStoreTrace->updatePersistentEditors();

    for (auto configured = configuredTraces.cbegin(); configured != configuredTraces.cend(); ++configured) {
        const int row = configured.key();
        const QString name = configured->GetTraceName();
        // A stored trace is loaded from the project when a row first needs it. The lookup below
        // asks the record again, and if the trace is still missing the row's four measurement
        // cells are blanked.
        if (!settings->HasTrace(name))
            xmlParser->GetStoredTrace(project, name);
        SetCell(row, ZynTraceModel::ColourColumn, configured->GetTraceColor());
        SetCell(row, ZynTraceModel::FrequencyViewColumn, configured->GetFrequencyVisible());
        SetCell(row, ZynTraceModel::HeadroomViewColumn, configured->GetHeadRoomVisible());
        traceModel.SetRowEditable(row, configured->GetIsLive());
        // A live row shows a fixed text instead of its trace name, and a stored row without a name
        // shows the prompt to select one.
        SetCell(row, ZynTraceModel::TraceNameColumn,
            configured->GetIsLive() ? ZynTraceModel::LiveTraceText
                                    : (name.isEmpty() ? ZynTraceModel::SelectTraceText : name));
        if (const ZynMeasurementTrace* trace = settings->GetTrace(name)) {
            // A stored trace may come from another processor than the one selected, so its cell
            // names both, joined by a hyphen.
            SetCell(row, ZynTraceModel::OutputChannelColumn,
                configured->GetIsLive() ? trace->GetChanName()
                                        : trace->GetProcName() + QLatin1Char('-') + trace->GetChanName());
            SetCell(row, ZynTraceModel::MicrophoneColumn, trace->GetMicName());
            SetCell(row, ZynTraceModel::ResultTimeColumn, trace->GetResultValue());
            SetCell(row, ZynTraceModel::RelativePeakColumn,
                QString::number(trace->GetPeakImpulse() - trace->GetResultValue(), 'f', 2));
        } else {
            // Blanked explicitly because the model keeps its cells between rebuilds, and a former
            // trace's values would stay in the row.
            for (const int column : { ZynTraceModel::OutputChannelColumn, ZynTraceModel::MicrophoneColumn,
                     ZynTraceModel::ResultTimeColumn, ZynTraceModel::RelativePeakColumn })
                SetCell(row, column, QString());
        }
        SetCell(row, ZynTraceModel::ProcessorOffsetColumn, configured->GetProcessorOffset());
        SetCell(row, ZynTraceModel::RoomOffsetColumn, configured->GetRoomOffset());
        SetCell(row, ZynTraceModel::ResultOffsetColumn, configured->GetResultOffset());
        // Checked apart from the frequency part: a name can be present there and still be missing
        // among the headroom traces.
        if (!headroom->HasTrace(name))
            xmlParser->GetStoredTrace(project, name);
        if (const ZynHeadroomTrace* trace = headroom->GetTrace(name)) {
            FillHeadroomColumns(row, trace);
        } else {
            for (int column = ZynTraceModel::SplAColumn; column <= ZynTraceModel::MaxPeakSplColumn; ++column)
                SetCell(row, column, QString());
        }
    }
}
