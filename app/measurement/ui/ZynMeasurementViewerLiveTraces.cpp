// Live traces, the axis menus, the impulse time windows and the plot contents
// of the measurement viewer. Not built yet: a content choice only names its
// plot, and clearing the live traces only resets the headroom status.
#include "measurement/ui/ZynMeasurementViewer.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "ui_ZynMeasurementViewer.h"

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

void ZynMeasurementViewer::RebuildTraceTable() { }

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
    ui->widgetResult->setObjectName(content);
}

void ZynMeasurementViewer::on_comboBoxRoomProcessor_currentIndexChanged(const QString& content)
{
    roomProcessorContent = content;
    ui->widgetRoomProcessor->setObjectName(content);
}

void ZynMeasurementViewer::on_comboBoxPhase_currentIndexChanged(const QString& content)
{
    phaseContent = content;
    ui->widgetPhase->setObjectName(content);
}

void ZynMeasurementViewer::on_comboBoxImpulse_currentIndexChanged(const QString& content)
{
    impulseContent = content;
    ui->widgetImpulse->setObjectName(content);
}

void ZynMeasurementViewer::on_processorState_toggled(bool inverted)
{
    Q_UNUSED(inverted)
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
