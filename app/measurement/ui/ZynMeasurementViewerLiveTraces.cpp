// Live traces, the axis menus, the impulse time windows and the plot contents
// of the measurement viewer. Not built yet: a content choice names its plot
// and draws it, and clearing the live traces only resets the headroom status.
#include "measurement/ui/ZynMeasurementViewer.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "ui_ZynMeasurementViewer.h"

#include <QIcon>

#include <utility>

// The row makes no difference: for any value the listeners hear a false headroom status and a
// black generator level text. Neither configuredTraces nor the trace table loses an entry.
void ZynMeasurementViewer::ClearLiveTrace(int row)
{
    Q_UNUSED(row)
    emit headroomStatusChanged(false);
    emit setGenLevelTextColor(QColor(QStringLiteral("#000000")));
}

void ZynMeasurementViewer::updateFrequencyResponseResults(bool firstResults)
{
    Q_UNUSED(firstResults)
}

void ZynMeasurementViewer::UpdateHeadroomResults() { }

// Fills the table from the viewer data with one row per configured trace, in list order, so that
// row n of the model stands for entry n of configuredTraces. If the project, the viewer data or
// either of its two settings objects is missing, it returns before touching the model and the old
// rows stay.
void ZynMeasurementViewer::RebuildTraceTable()
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // viewerData may be null; both pointers then become null too, and the one check below covers
    // every case.
    ZynMeasurementViewerSettings* settings = viewerData ? viewerData->GetSettings() : nullptr;
    ZynHeadroomSettings* headroom = viewerData ? viewerData->GetHeadroom() : nullptr;
    if (!project || !settings || !headroom)
        return;
    traceModel.SetStoredTraceNames(xmlParser->GetStoredTraceList(project).toList());
    configuredTraces = viewerData->GetConfiguredTraces();
    // The rows are made before any cell is written, so that each index used in the loop exists in
    // the model. An empty list leaves no rows and the loop does not run.
    traceModel.setRowCount(configuredTraces.size());
    ui->tableViewStoreTrace->updatePersistentEditors();

    // Cells are written through setData with the edit role, the same role that Qt's own item
    // editors use to hand back a value.
    const auto set = [this](int row, int column, const QVariant& value) {
        traceModel.setData(traceModel.index(row, column), value, Qt::EditRole);
    };
    int row = 0;
    // qAsConst gives the loop a const list, so that iterating over an implicitly shared Qt
    // container does not make a copy of it.
    for (const ZynConfiguredTrace& configured : qAsConst(configuredTraces)) {
        const QString name = configured.GetTraceName();
        // A name the settings do not know yet is requested from the project first, because
        // GetTrace looks it up further down. The return value is not used: if the name is still
        // unknown then, the result cells are blanked.
        if (!settings->HasTrace(name))
            xmlParser->GetStoredTrace(project, name);
        set(row, ZynTraceModel::ColourColumn, configured.GetTraceColor());
        set(row, ZynTraceModel::FrequencyViewColumn, configured.GetFrequencyVisible());
        set(row, ZynTraceModel::HeadroomViewColumn, configured.GetHeadRoomVisible());
        // The live flag decides two things: whether the row can be edited, and that the name cell
        // shows LiveTraceText whatever the trace is called. A stored row shows its own name, or
        // SelectTraceText when that name is empty.
        traceModel.SetRowEditable(row, configured.GetIsLive());
        set(row, ZynTraceModel::TraceNameColumn,
            configured.GetIsLive() ? ZynTraceModel::LiveTraceText
                                   : (name.isEmpty() ? ZynTraceModel::SelectTraceText : name));
        // A live row shows the channel alone, a stored one puts the processor in front: processor
        // Left and channel A read Left-A. The relative peak is the peak impulse minus the result
        // value with two decimals, so 12.5 and 10.25 give 2.25.
        if (const ZynMeasurementTrace* trace = settings->GetTrace(name)) {
            set(row, ZynTraceModel::OutputChannelColumn,
                configured.GetIsLive() ? trace->GetChanName()
                                       : trace->GetProcName() + QLatin1Char('-') + trace->GetChanName());
            set(row, ZynTraceModel::MicrophoneColumn, trace->GetMicName());
            set(row, ZynTraceModel::ResultTimeColumn, trace->GetResultValue());
            set(row, ZynTraceModel::RelativePeakColumn,
                QString::number(trace->GetPeakImpulse() - trace->GetResultValue(), 'f', 2));
        } else {
            // With no trace found, these four cells are emptied explicitly so that values from an
            // earlier rebuild cannot linger. The offsets that follow come from the configured
            // trace and are written in both cases.
            for (const int column : { ZynTraceModel::OutputChannelColumn, ZynTraceModel::MicrophoneColumn,
                     ZynTraceModel::ResultTimeColumn, ZynTraceModel::RelativePeakColumn })
                set(row, column, QString());
        }
        set(row, ZynTraceModel::ProcessorOffsetColumn, configured.GetProcessorOffset());
        set(row, ZynTraceModel::RoomOffsetColumn, configured.GetRoomOffset());
        set(row, ZynTraceModel::ResultOffsetColumn, configured.GetResultOffset());
        ++row;
    }
}

void ZynMeasurementViewer::BuildHeadroomAxisMenus() { }

void ZynMeasurementViewer::onMicrophoneComboBoxChange(const QModelIndex& index, const QVariant& value)
{
    Q_UNUSED(index)
    Q_UNUSED(value)
}

void ZynMeasurementViewer::SetResultWidgetFreqAxisRange() { }
void ZynMeasurementViewer::SetRoomProcessorWidgetFreqAxisRange() { }
void ZynMeasurementViewer::SetPhaseWidgetFreqAxisRange() { }
void ZynMeasurementViewer::SetImpulseWidgetFreqAxisRange() { }
void ZynMeasurementViewer::SetHeadRoomWidgetFreqAxisRange() { }

void ZynMeasurementViewer::SetFreqRangeToResultWidget(const QString& range)
{
    Q_UNUSED(range)
}
void ZynMeasurementViewer::SetFreqRangeToRoomProcessorWidget(const QString& range)
{
    Q_UNUSED(range)
}
void ZynMeasurementViewer::SetFreqRangeToPhaseWidget(const QString& range)
{
    Q_UNUSED(range)
}
void ZynMeasurementViewer::SetFreqRangeToImpulseWidget(const QString& range)
{
    Q_UNUSED(range)
}
void ZynMeasurementViewer::SetFreqRangeToHeadRoomWidget(const QString& range)
{
    Q_UNUSED(range)
}

void ZynMeasurementViewer::SetResultAmplitudeResolution() { }
void ZynMeasurementViewer::SetRoomProcessorWidgetResolution() { }
void ZynMeasurementViewer::SetPhaseWidgetResolution() { }
void ZynMeasurementViewer::SetImpulseWidgetResolution() { }
void ZynMeasurementViewer::SetHeadRoomAmplitudeResolution() { }

void ZynMeasurementViewer::UpdateHeadRoomWidgetResolution() { }
void ZynMeasurementViewer::UpdateResultWidgetResolution() { }
void ZynMeasurementViewer::UpdateRoomProcessorWidgetResolution() { }
void ZynMeasurementViewer::UpdatePhaseWidgetResolution() { }
void ZynMeasurementViewer::UpdateImpulseWidgetResolution() { }

void ZynMeasurementViewer::OnIfftProcessorNameChange(const QString& processor)
{
    Q_UNUSED(processor)
}

void ZynMeasurementViewer::SetxAxisLimits1IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits2IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits3IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits4IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits5IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits6IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits7IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits8IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits9IFFTResult() { }
void ZynMeasurementViewer::SetxAxisLimits10IFFTResult() { }

void ZynMeasurementViewer::on_ifftAnalysisTime_currentIndexChanged(const QString& window)
{
    Q_UNUSED(window)
}
void ZynMeasurementViewer::on_smoothing_currentIndexChanged(const QString& smoothing)
{
    Q_UNUSED(smoothing)
}
void ZynMeasurementViewer::on_smoothing_activated(int index)
{
    Q_UNUSED(index)
}

// The content names its plot, which paints its traces by that name.
void ZynMeasurementViewer::on_comboBoxResult_currentIndexChanged(const QString& content)
{
    resultContent = content;
    // Renamed before the draw call, so that drawing already runs under the new name.
    ui->widgetResult->setObjectName(content);
    // This is the one plot that passes true, which lets a content outside the known names still
    // reach DisplayGraph.
    DrawContent(ui->widgetResult, content, true);
}

void ZynMeasurementViewer::on_comboBoxRoomProcessor_currentIndexChanged(const QString& content)
{
    roomProcessorContent = content;
    ui->widgetRoomProcessor->setObjectName(content);
    // With false, an unknown content draws nothing, although the stored content and the object
    // name have already changed.
    DrawContent(ui->widgetRoomProcessor, content, false);
}

void ZynMeasurementViewer::on_comboBoxPhase_currentIndexChanged(const QString& content)
{
    phaseContent = content;
    // From here on findChild and style sheet selectors see the content as the widget's name, not
    // the name from the form; code should reach the plot through the ui pointer.
    ui->widgetPhase->setObjectName(content);
    DrawContent(ui->widgetPhase, content, false);
}

void ZynMeasurementViewer::on_comboBoxImpulse_currentIndexChanged(const QString& content)
{
    impulseContent = content;
    // Qt does not require object names to be unique, so this plot may share its name with another
    // one that shows the same content.
    ui->widgetImpulse->setObjectName(content);
    DrawContent(ui->widgetImpulse, content, false);
}

// Picks the drawing method from the content and the channel box. Result contents go to
// DisplayTraces in any case, channel contents only when a channel is chosen and otherwise to
// DisplayGraph. Any other name goes to DisplayGraph for the top left plot and is ignored for the
// rest.
void ZynMeasurementViewer::DrawContent(ZynPlot* plot, const QString& content, bool topLeft)
{
    // The list is built once, on the first call. The comparison is exact and case-sensitive, so
    // these texts must match the combo box entries letter for letter.
    static const QStringList kChannelContents = { QStringLiteral("Room + Processor Amplitude"),
        QStringLiteral("Room + Processor Phase"), QStringLiteral("Room Amplitude"),
        QStringLiteral("Room Phase"), QStringLiteral("Processor Amplitude"),
        QStringLiteral("Processor Phase"), QStringLiteral("IFFT") };
    // The entry for no channel is recognised by its text, so its wording must stay in step with
    // the form; on_processorState_toggled tests for index 0 instead.
    const bool noChannel = ui->comboBox->currentText() == QLatin1String("Select Channel");
    // For example, Room Phase goes to DisplayTraces when a channel is chosen, but to DisplayGraph
    // while Select Channel is shown. Result Phase goes to DisplayTraces either way.
    if (content == QLatin1String("Result Amplitude") || content == QLatin1String("Result Phase"))
        DisplayTraces(plot, content);
    else if (kChannelContents.contains(content) && !noChannel)
        DisplayTraces(plot, content);
    else if (kChannelContents.contains(content) || topLeft)
        DisplayGraph(plot, content);
}

// The member is set first, then the button, then the plots are redrawn, and the settings come
// last. Drawing code called from here must therefore read processorInverted, as the settings still
// hold the earlier state at that point.
void ZynMeasurementViewer::on_processorState_toggled(bool inverted)
{
    processorInverted = inverted;
    ui->processorState->setIcon(QIcon(inverted ? QStringLiteral(":/Images/processorInverted.png")
                                               : QStringLiteral(":/Images/processorNormal.png")));
    ui->processorState->setText(
        inverted ? QStringLiteral("Processor Inverted") : QStringLiteral("Processor Normal"));
    if (ui->comboBox->currentIndex() != 0) {
        // Each plot stands beside the box that names its content; a mixed-up pair would draw one
        // plot with another's content.
        const std::pair<ZynPlot*, QComboBox*> cells[] = { { ui->widgetResult, ui->comboBoxResult },
            { ui->widgetImpulse, ui->comboBoxImpulse }, { ui->widgetPhase, ui->comboBoxPhase },
            { ui->widgetRoomProcessor, ui->comboBoxRoomProcessor } };
        for (const auto& cell : cells) {
            const QString content = cell.second->currentText();
            // Room + Processor Phase and Processor Amplitude match and are redrawn; Room Phase and
            // IFFT do not and are left alone. DisplayTraces is called directly because the channel
            // has been checked above.
            if (content.contains(QLatin1String("Processor"), Qt::CaseInsensitive))
                DisplayTraces(cell.first, content);
        }
    }
    // Without viewer data or settings the state is kept only in processorInverted and on the
    // button.
    if (ZynMeasurementViewerSettings* settings = viewerData ? viewerData->GetSettings() : nullptr)
        settings->SetProcessorInverted(inverted);
}
void ZynMeasurementViewer::on_autoBtn_clicked() { }
void ZynMeasurementViewer::on_comboBoxSelectProcessor_activated(int index)
{
    Q_UNUSED(index)
}
void ZynMeasurementViewer::on_comboBox_activated(int index)
{
    Q_UNUSED(index)
}
void ZynMeasurementViewer::on_compensateGain_clicked(bool checked)
{
    Q_UNUSED(checked)
}
void ZynMeasurementViewer::on_comboBox_currentIndexChanged(const QString& channel)
{
    Q_UNUSED(channel)
}
