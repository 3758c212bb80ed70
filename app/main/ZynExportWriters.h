// The file writers behind the main window's export commands. The window
// calls them only through this interface; the base class hands every call
// to the program's writers (ZynExport, ZynDxfExport). Tests put fakes in its
// place.
#pragma once

#include "io/exchange/dxf/ZynDxfExport.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector4D>
#include <QVector>

#include <vtkSmartPointer.h>

class ZynProcessorSettings;
class ZynProject;
class vtkPolyData;

class ZynExportWriters
{
public:
    virtual ~ZynExportWriters() = default;

    // Inventory workbook: loudspeaker and processor names; 0 when written.
    virtual int ExportInventoryToExcel(ZynProject* project, const QString& file,
        const QStringList& loudspeakers, const QStringList& processors);
    // Microphone workbook with the viewer's trace names; 0 when written.
    virtual int ExportMicrophoneDataToExcel(
        ZynProject* project, const QString& file, const QStringList& traces);
    // Loudspeaker positions as CSV; true when written.
    virtual bool ExportLoudspeakerPositionsCsv(ZynProject* project, const QString& file);
    // One point x, y, z (metres) and SPL per surface point; true when
    // written. The writer itself tells the user the outcome.
    virtual bool ExportPredictionPlaneSplReport(
        ZynProject* project, const QString& file, const QVector<QVector4D>& points);
    // A live trace of the viewer as text; 0 when written, 1 for an unknown
    // trace, 17 for no name or no curve, 21 when the file could not be
    // written (the system's reason in `reason`).
    virtual int ExportLiveTraceToText(const QString& file, const QString& trace, QString* reason);
    // The loudspeaker meshes (world coordinates) as one DXF file; true when
    // written. The writer itself tells the user the outcome.
    virtual bool WriteLoudspeakerDxf(const QString& file, const QList<vtkSmartPointer<vtkPolyData>>& meshes,
        const ZynDxfExportOptions& options);
    // The HTML page of one processor's patch list, built by the processor
    // settings window (empty without one).
    virtual QString BuildPatchListPage(ZynProject* project, const QString& processor);

    // The window whose patch-list tables BuildPatchListPage uses (not owned).
    void SetProcessorSettings(ZynProcessorSettings* window);

private:
    QPointer<ZynProcessorSettings> m_processorSettings;
};
