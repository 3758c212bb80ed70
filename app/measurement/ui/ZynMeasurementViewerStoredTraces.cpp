// Stored traces, the trace table's editing, the viewer state kept in the
// project and the trace management of the measurement viewer. Not built yet:
// the trace table takes no edit, and of the viewer state only the plots'
// contents and axis choices are restored.
#include "measurement/ui/ZynMeasurementViewer.h"

#include "measurement/ZynMeasurementViewerData.h"

void ZynMeasurementViewer::onTraceVisibleChanged(const QModelIndex& index, bool visible)
{
    Q_UNUSED(index)
    Q_UNUSED(visible)
}

void ZynMeasurementViewer::onTraceColorChanged(const QModelIndex& index, const QColor& colour)
{
    Q_UNUSED(index)
    Q_UNUSED(colour)
}

void ZynMeasurementViewer::onTraceSelected(const QModelIndex& index, const QVariant& value)
{
    Q_UNUSED(index)
    Q_UNUSED(value)
}

void ZynMeasurementViewer::onDelayValueChanged(const QModelIndex& index, double delay)
{
    Q_UNUSED(index)
    Q_UNUSED(delay)
}

void ZynMeasurementViewer::onOffsetValueChanged(const QModelIndex& index, int offset)
{
    Q_UNUSED(index)
    Q_UNUSED(offset)
}

void ZynMeasurementViewer::onStoreTraceClicked(const QModelIndex& index)
{
    Q_UNUSED(index)
}

void ZynMeasurementViewer::onTraceRightClicked(const QModelIndex& index)
{
    Q_UNUSED(index)
}

void ZynMeasurementViewer::FetchAndDisplayStoredTrace(int row, const QString& name, bool display)
{
    Q_UNUSED(row)
    Q_UNUSED(name)
    Q_UNUSED(display)
}

void ZynMeasurementViewer::AddNewTrace(const QString& name, const QString& context)
{
    Q_UNUSED(name)
    Q_UNUSED(context)
}

void ZynMeasurementViewer::OnAddNewTrace(
    const QString& name, ZYN_CUSTOM_RENAME_POP_UP kind, const QString& context)
{
    Q_UNUSED(name)
    Q_UNUSED(kind)
    Q_UNUSED(context)
}

void ZynMeasurementViewer::UpdateStoredTraceList() { }
void ZynMeasurementViewer::addTraceRow() { }
void ZynMeasurementViewer::removeTraceRow() { }

void ZynMeasurementViewer::RenameStoredTraces(const QMap<QString, QString>& names)
{
    Q_UNUSED(names)
}
void ZynMeasurementViewer::DeleteTraces(const QStringList& names)
{
    Q_UNUSED(names)
}

void ZynMeasurementViewer::RestorePlotAxisSettings() { }
void ZynMeasurementViewer::ResetToDefaults() { }
void ZynMeasurementViewer::RestoreFromProjectData()
{
    if (!viewerData || !viewerData->GetSettings() || !viewerData->GetHeadroom())
        return;
    RestorePlotContents();
}
void ZynMeasurementViewer::UpdateEnvironmentLabels() { }
