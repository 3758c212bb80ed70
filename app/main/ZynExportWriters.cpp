/*
 * Passes export requests on to the program's writers and returns their outcome as a status code, a
 * bool or a page text. Most calls are forwarded unchanged; the DXF export drives one writer
 * through header, meshes and end of file, and the patch list needs a settings window registered
 * beforehand.
 */
#include "main/ZynExportWriters.h"

#include "dialogs/processors/ZynProcessorSettings.h"
#include "io/exchange/reports/ZynExport.h"

#include <vtkPolyData.h>

int ZynExportWriters::ExportInventoryToExcel(
    ZynProject* project, const QString& file, const QStringList& loudspeakers, const QStringList& processors)
{
    return ZynExport::ExportInventoryToExcel(project, file, loudspeakers, processors);
}

int ZynExportWriters::ExportMicrophoneDataToExcel(
    ZynProject* project, const QString& file, const QStringList& traces)
{
    return ZynExport::ExportMicrophoneDataToExcel(project, file, traces);
}

bool ZynExportWriters::ExportLoudspeakerPositionsCsv(ZynProject* project, const QString& file)
{
    return ZynExport::ExportLoudspeakerPositionsCsv(project, file);
}

bool ZynExportWriters::ExportPredictionPlaneSplReport(
    ZynProject* project, const QString& file, const QVector<QVector4D>& points)
{
    // Only Done becomes true; any other status is reported as not written.
    return ZynExport::ExportPredictionPlaneSplReport(project, file, points) == ZynExport::Done;
}

int ZynExportWriters::ExportLiveTraceToText(const QString& file, const QString& trace, QString* reason)
{
    return ZynExport::ExportLiveTraceToText(file, trace, reason);
}

bool ZynExportWriters::WriteLoudspeakerDxf(const QString& file,
    const QList<vtkSmartPointer<vtkPolyData>>& meshes, const ZynDxfExportOptions& options)
{
    // After a failed step nothing more is written; the end of the file tells
    // the user the outcome either way.
    ZynDxfExport writer;
    bool written = writer.WriteHeader(file);
    for (int i = 0; i < meshes.size() && written; ++i)
        written = writer.WriteEntities(meshes.at(i), options);
    // WriteEndOfFile stands left of && so that it runs even when `written` is false; swapped, a
    // failed step would skip it.
    return writer.WriteEndOfFile() && written;
}

void ZynExportWriters::SetProcessorSettings(ZynProcessorSettings* window)
{
    m_processorSettings = window;
}

QString ZynExportWriters::BuildPatchListPage(ZynProject* project, const QString& processor)
{
    // The QPointer becomes null when the window is destroyed, so this check also covers a window
    // that was registered and has since gone.
    if (!m_processorSettings)
        return QString();
    return m_processorSettings->BuildPatchListHtml(
        m_processorSettings->CollectPatchListRows(processor, project), processor, project);
}
