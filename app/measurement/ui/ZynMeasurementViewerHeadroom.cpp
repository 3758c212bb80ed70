// The headroom plot of the measurement viewer.
#include "measurement/ui/ZynMeasurementViewer.h"

#include "common/ZynLogWriter.h"

void ZynMeasurementViewer::DisplayDefaultHeadroomPlot() { }

void ZynMeasurementViewer::UpdateHeadroomSpectraColors() { }

void ZynMeasurementViewer::RestoreHeadroomOptions() { }

// No colour is set here; a call can be seen in the debug log and nowhere else.
void ZynMeasurementViewer::SetHeadRoomBackgroundModeData()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::SetHeadRoomBackgroundModeData"));
}

// The name has the object and signal form that Qt's connectSlotsByName matches, so the check box's
// name in the form and this name must change together.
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
