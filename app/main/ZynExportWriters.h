// The file writers behind the main window's export commands. The window
// calls them only through this interface; the base class writes nothing and
// answers every call with "not written", so no command reports a success
// for a file that does not exist. Tests put fakes in its place.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vtkSmartPointer.h>

#include <array>
#include <optional>

class ZynProject;
class vtkPolyData;

class ZynExportWriters
{
public:
    virtual ~ZynExportWriters() = default;

    // Filter and default suffix of the workbook save dialogs.
    static QString WorkbookFileFilter();
    static QString WorkbookSuffix();
    // The mesh-reduction target of the DXF options' reduction value r:
    // none (unreduced) for r = 0, else 0.5 + (r - 0.1) * 0.35 / 0.9.
    static std::optional<double> DxfReductionTarget(double reduction);

    // Inventory workbook: loudspeaker and processor names; 0 when written.
    virtual int ExportInventoryToExcel(ZynProject* project, const QString& file,
        const QStringList& loudspeakers, const QStringList& processors);
    // Microphone workbook with the viewer's trace names; 0 when written.
    virtual int ExportMicrophoneDataToExcel(
        ZynProject* project, const QString& file, const QStringList& traces);
    // Loudspeaker positions as CSV; true when written.
    virtual bool ExportLoudspeakerPositionsCsv(ZynProject* project, const QString& file);
    // One row x, y, z, SPL per surface point; true when written.
    using SplRow = std::array<float, 4>;
    virtual bool ExportPredictionPlaneSplReport(
        ZynProject* project, const QString& file, const QVector<SplRow>& rows);
    // A live trace of the viewer as text; 0 when written.
    virtual int ExportLiveTraceToText(const QString& file, const QString& trace);
    // The loudspeaker meshes (world coordinates) as one DXF file, reduced
    // to `reductionTarget` when given; true when written.
    virtual bool WriteLoudspeakerDxf(const QString& file, const QList<vtkSmartPointer<vtkPolyData>>& meshes,
        std::optional<double> reductionTarget);
    // The HTML page of one processor's patch list (empty: no rows source).
    virtual QString BuildPatchListPage(ZynProject* project, const QString& processor);
};
