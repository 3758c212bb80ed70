// Plot axes, trace drawing and the headroom plot of the measurement viewer.
// Not drawn yet: the operations exist for their callers and draw nothing.
#include "measurement/ui/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"

void ZynMeasurementViewer::DisplayDefaultHeadroomPlot() { }

// DrawContent sends the result contents here, and the channel contents once a channel is chosen;
// on_processorState_toggled calls it directly for contents that mention a processor. Both
// arguments are dropped, so none of these calls changes the plot.
void ZynMeasurementViewer::DisplayTraces(ZynPlot* plot, const QString& content)
{
    Q_UNUSED(plot)
    Q_UNUSED(content)
}

void ZynMeasurementViewer::DisplayDefaultProcessorGraphs() { }

void ZynMeasurementViewer::UpdateHeadroomSpectraColors() { }

void ZynMeasurementViewer::RestoreHeadroomOptions() { }

// The debug line is the only effect: no plot, member or setting changes, so repeated calls add
// nothing but further log lines.
void ZynMeasurementViewer::RefreshGraphs()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::RefreshGraphs"));
}

void ZynMeasurementViewer::SetHeadRoomBackgroundModeData()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::SetHeadRoomBackgroundModeData"));
}

void ZynMeasurementViewer::on_showPeakSpectrumMax_clicked(bool checked)
{
    Q_UNUSED(checked)
}

void ZynMeasurementViewer::on_showPeakSpectrum_clicked(bool checked)
{
    Q_UNUSED(checked)
}

void ZynMeasurementViewer::on_showRMSSpectrumMax_clicked(bool checked)
{
    Q_UNUSED(checked)
}

void ZynMeasurementViewer::on_showRMSSpectrum_clicked(bool checked)
{
    Q_UNUSED(checked)
}
