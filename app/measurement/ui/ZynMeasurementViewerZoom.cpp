// Mouse zoom and pan, linked views, the maximised plot and the plot image
// export of the measurement viewer. Not built yet: mouse ranges are not
// applied and the exports write no file.
#include "measurement/ui/ZynMeasurementViewer.h"

// The event is not read, accepted or ignored here, so its accepted flag stays as the sender left
// it.
void ZynMeasurementViewer::ZoomResultPlot(QMouseEvent* event)
{
    Q_UNUSED(event)
}
void ZynMeasurementViewer::ZoomPhasePlot(QMouseEvent* event)
{
    Q_UNUSED(event)
}
void ZynMeasurementViewer::ZoomRoomProcessorPlot(QMouseEvent* event)
{
    Q_UNUSED(event)
}
void ZynMeasurementViewer::ZoomImpulsePlot(QMouseEvent* event)
{
    Q_UNUSED(event)
}

// Common end point for five plots: the handlers for the room processor, phase, impulse and
// headroom plots pass their arguments on to this one. All four values are dropped, so a new range
// moves no axis on any of them.
void ZynMeasurementViewer::SetResultAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    Q_UNUSED(axis)
    Q_UNUSED(minimum)
    Q_UNUSED(maximum)
    Q_UNUSED(source)
}

// The call does not say which plot it came from, so the shared method cannot tell this plot's
// range from the result plot's.
void ZynMeasurementViewer::SetRoomProcessorAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    SetResultAxisRangeChanged(axis, minimum, maximum, source);
}

void ZynMeasurementViewer::SetPhaseAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    // Minimum and maximum are passed on in this order, with no check that the first is the
    // smaller.
    SetResultAxisRangeChanged(axis, minimum, maximum, source);
}

void ZynMeasurementViewer::SetImpulseAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    SetResultAxisRangeChanged(axis, minimum, maximum, source);
}

// The headroom plot shares the path as well, so any change to SetResultAxisRangeChanged reaches it
// along with the other four.
void ZynMeasurementViewer::SetHeadroomAxisRangeChanged(
    PlotAxes axis, float minimum, float maximum, MouseEvent source)
{
    SetResultAxisRangeChanged(axis, minimum, maximum, source);
}

void ZynMeasurementViewer::on_pushButtonMax_clicked() { }
void ZynMeasurementViewer::on_pushButtonMaxRoomProcessor_clicked() { }
void ZynMeasurementViewer::on_pushButtonMaxPhase_clicked() { }
void ZynMeasurementViewer::on_pushButtonMaxImpulse_clicked() { }

void ZynMeasurementViewer::on_checkBoxLinkScroll_clicked(bool checked)
{
    Q_UNUSED(checked)
}
void ZynMeasurementViewer::on_checkBoxDynamicZoom_clicked(bool checked)
{
    Q_UNUSED(checked)
}
void ZynMeasurementViewer::on_checkBoxDynamicScroll_clicked(bool checked)
{
    Q_UNUSED(checked)
}

void ZynMeasurementViewer::on_widgetHeadroomAxisPressed() { }
void ZynMeasurementViewer::on_comboBoxResultAxisPressed() { }
void ZynMeasurementViewer::on_comboBoxPhaseAxisPressed() { }
void ZynMeasurementViewer::on_comboBoxImpluseAxisPressed() { }
void ZynMeasurementViewer::on_comboBoxRoomProcessorAxisPressed() { }

void ZynMeasurementViewer::RestoreMaximizedPlot() { }

// There is no return value or signal to report the outcome, so a caller must not count on anything
// existing at the path afterwards.
void ZynMeasurementViewer::ExportPlotImages(const QString& path, const QList<int>& selection, int imageType,
    bool includeWatermark, int resolution, bool flag)
{
    Q_UNUSED(path)
    Q_UNUSED(selection)
    Q_UNUSED(imageType)
    Q_UNUSED(includeWatermark)
    Q_UNUSED(resolution)
    Q_UNUSED(flag)
}

// Takes no selection list, unlike ExportPlotImages, since there is a single headroom plot.
void ZynMeasurementViewer::ExportHeadroomPlotImage(
    const QString& path, int imageType, bool includeWatermark, int resolution, bool flag)
{
    Q_UNUSED(path)
    Q_UNUSED(imageType)
    Q_UNUSED(includeWatermark)
    Q_UNUSED(resolution)
    Q_UNUSED(flag)
}
