// The main window's File > Export commands: each asks for a target file,
// collects what is to be written and hands it to the export writers, then
// reports the writer's result (the DXF and prediction-plane writers report
// their own).
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "io/exchange/dxf/ZynDxfExport.h"
#include "io/exchange/reports/ZynExport.h"
#include "io/exchange/reports/ZynWorkbook.h"
#include "main/ZynDXFExportDialog.h"
#include "main/ZynExportWriters.h"
#include "main/ZynFileChooser.h"
#include "main/ZynPdfPages.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynProcessorTypes.h"

#include <QFile>
#include <QFileInfo>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkTransformPolyDataFilter.h>

#include <algorithm>
#include <map>

namespace {

// One point a row below the header row of an .xlsx sheet.
constexpr int MaximumSplReportRows = ZynWorksheet::MaxRow;

void report(ZynMessageType type, const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

// Works on the text of the path alone, so the file need not exist yet: "/jobs/hall/list.xlsx"
// gives "/jobs/hall".
QString folderOf(const QString& name)
{
    return QFileInfo(name).path();
}

// Reads the display text of column 0 for the top-level rows, in model order. A row without data
// still adds an empty string, so the list has one entry per row. A null model gives an empty list,
// which lets a caller pass a model that was not set.
QStringList firstColumn(const QAbstractItemModel* model)
{
    QStringList texts;
    if (!model)
        return texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// A null model counts as having no rows, so callers need no null check of their own.
bool hasRows(const QAbstractItemModel* model)
{
    return model && model->rowCount() > 0;
}

// The loudspeaker-system group that holds `system`, or null.
ZynObjectAssembly* groupOf(ZynProject* project, const ZynObject* system)
{
    ZynLayerManager* layers = project->GetLayerManager();
    if (!layers)
        return nullptr;
    // Searches every layer, not just visible ones, and stops at the first group that contains the
    // system.
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
            // The cast yields null for objects that are no assembly. An assembly of another object
            // type is passed over as well, so only a loudspeaker-system group can be returned.
            auto* group = dynamic_cast<ZynObjectAssembly*>(it->second);
            if (group && group->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT && group->ContainsMember(system))
                return group;
        }
    }
    return nullptr;
}

} // namespace

// Creates the writers on first use and keeps them for later exports. The returned reference stays
// valid until SetExportWritersForTesting replaces the object, so use it at once rather than
// storing it.
ZynExportWriters& ZynHomePage::ExportWriters()
{
    if (!m_exportWriters)
        m_exportWriters = std::make_unique<ZynExportWriters>();
    // Set on every call, not just at creation, so that a change of m_processorSettings reaches
    // writers that already exist, including ones put in by a test.
    m_exportWriters->SetProcessorSettings(m_processorSettings);
    return *m_exportWriters;
}

// Takes ownership and destroys the previous writers. Passing null makes the next ExportWriters()
// call create the default ones again.
void ZynHomePage::SetExportWritersForTesting(std::unique_ptr<ZynExportWriters> writers)
{
    m_exportWriters = std::move(writers);
}

void ZynHomePage::onActionInventoryToExcelTriggered()
{
    // The scope object needs a name: an unnamed temporary would be destroyed at the end of this
    // statement instead of at the end of the method.
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::onActionInventoryToExcelTriggered"),
        QStringLiteral("Inventory to excel.. "), ZynTraceNote::BothLines);
    // One filled inventory is enough to go on. With loudspeakers but no processors, for example,
    // the writer gets an empty processor list.
    if (!hasRows(m_loudspeakerInventoryModel) && !hasRows(m_processorInventoryModel)) {
        report(ZYN_MESSAGE_WARNING, QStringLiteral("No objects available to export"));
    } else if (m_activeProject) {
        const QString file = ZynFileChooser::GetSaveFileName(
            this, tr("Export Options"), m_fileDialogFolders[ExportFolder], ZynWorkbook::FileFilter());
        m_fileDialogFolders[ExportFolder] = folderOf(file);
        if (!file.isEmpty()) {
            const int result = ExportWriters().ExportInventoryToExcel(m_activeProject, file,
                firstColumn(m_loudspeakerInventoryModel), firstColumn(m_processorInventoryModel));
            // This writer returns an int where 0 means success, unlike the positions writer, which
            // returns true for success.
            if (result != 0)
                report(ZYN_MESSAGE_ERROR, QStringLiteral("Inventory export failed"));
            else
                report(ZYN_MESSAGE_SUCCESS, QStringLiteral("Inventory export complete"));
        }
    }
}

void ZynHomePage::onActionMicDataToExcelTriggered()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::onActionMicDataToExcelTriggered"),
        QStringLiteral("Mic data to excel... "), ZynTraceNote::BothLines);
    if (!hasRows(m_microphoneInventoryModel)) {
        report(ZYN_MESSAGE_WARNING, QStringLiteral("No objects available to export"));
    } else if (m_activeProject) {
        const QString file = ZynFileChooser::GetSaveFileName(
            this, tr("Export Options"), m_fileDialogFolders[ExportFolder], ZynWorkbook::FileFilter());
        m_fileDialogFolders[ExportFolder] = folderOf(file);
        if (!file.isEmpty()) {
            // The viewer's trace names join once the viewer keeps traces.
            const QStringList traces;
            const int result = ExportWriters().ExportMicrophoneDataToExcel(m_activeProject, file, traces);
            // Tested before the general nonzero check so that an empty export gets its own warning
            // instead of the failure text.
            if (result == ZynExport::NothingToExport)
                report(ZYN_MESSAGE_WARNING,
                    QStringLiteral("No microphone trace is shown in the Measurement View: nothing was "
                                   "exported"));
            else if (result != 0)
                report(ZYN_MESSAGE_ERROR, QStringLiteral("Mic Data export failed"));
            else
                report(ZYN_MESSAGE_SUCCESS, QStringLiteral("Mic Data exported Successfully"));
        }
    }
}

// Works in two passes: it first gathers the systems to export, so that the user is not asked for
// options or a file when there are none, and then builds one mesh for each system. Cancelling
// either dialog ends the export without a message.
void ZynHomePage::onActionLoudSpeakerToDXFTriggered()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // The loudspeaker systems of visible layers, by name.
    std::map<QString, ZynSystemObject*> systems;
    // Relies on the inventory kinds between these two enumerators having consecutive values. A
    // kind added inside the range is exported too, one added outside it is not.
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project->GetArrayMap(kind);
        for (auto it = arrays.cbegin(); it != arrays.cend(); ++it) {
            ZynSystemObject* system = it.value() ? it.value()->GetSystemObject() : nullptr;
            // Group objects are left out here; a group's placement is applied to its member
            // systems further down.
            if (system && system->GetObjectType() != ZYN_SYSTEM_GROUP_OBJECT && system->IsLayerVisible())
                systems.emplace(it.key(), system);
        }
    }
    if (systems.empty()) {
        report(ZYN_MESSAGE_WARNING, QStringLiteral("There is no loudspeaker in visible layer to export"));
        return;
    }
    ZynDXFExportDialog options(this);
    options.setModal(true);
    if (options.exec() != QDialog::Accepted)
        return;
    const ZynDxfExportOptions reduction
        = ZynDxfExportOptions::FromReductionFactor(options.GetReductionFactor());
    const QString file = ZynFileChooser::GetSaveFileName(this, tr("Export Options"),
        m_fileDialogFolders[ExportFolder] + QStringLiteral("/ZynModelView.dxf"), tr("DXF files (*.dxf)"));
    if (file.isEmpty())
        return;
    QList<vtkSmartPointer<vtkPolyData>> meshes;
    for (const auto& [name, system] : systems) {
        vtkSmartPointer<vtkPolyData> mesh = system->GetTransformedOutput();
        // A system without geometry is skipped, so the list handed to the writer can be shorter
        // than the map, or even empty.
        if (!mesh)
            continue;
        // The group's transform is applied on top of the system's own output. If that output has a
        // point at x = 2 and the group is shifted by 10 along x, the exported point lies at x =
        // 12.
        if (ZynObjectAssembly* group = groupOf(project, system); group && group->GetTransform()) {
            auto filter = vtkSmartPointer<vtkTransformPolyDataFilter>::New();
            filter->SetInputData(mesh);
            filter->SetTransform(group->GetTransform());
            // The filter does nothing until it is updated; without this call its output would hold
            // no points.
            filter->Update();
            // The smart pointer takes its own reference to the output, so the mesh outlives the
            // filter, which is released at the end of this block.
            mesh = filter->GetOutput();
        }
        meshes.append(mesh);
    }
    // The writer tells the user the outcome.
    ExportWriters().WriteLoudspeakerDxf(file, meshes, reduction);
}

void ZynHomePage::onActionLoudspeakerPositionsTriggered()
{
    if (!m_activeProject)
        return;
    const QString file = ZynFileChooser::GetSaveFileName(this, tr("Export Options"),
        m_fileDialogFolders[ExportFolder] + QStringLiteral("/LoudspeakerPositions.csv"),
        tr("CSV files (*.csv)"));
    if (file.isEmpty())
        return;
    // True means success here, the reverse of the int results where 0 does.
    if (ExportWriters().ExportLoudspeakerPositionsCsv(m_activeProject, file))
        report(ZYN_MESSAGE_SUCCESS, QStringLiteral("Loudspeaker positions exported"));
    else
        report(ZYN_MESSAGE_ERROR, QStringLiteral("Loudspeaker positions export failed"));
}

// Flattens the points of all surface results into one list of rows and writes it only if the whole
// list fits on the sheet. Without a project no dialog opens, and without prediction data or usable
// points the method ends with no message.
void ZynHomePage::onActionPredictionPlainDataReportTriggered()
{
    ZynLogDebug(QStringLiteral("ZynHomePage::onActionPredictionPlainDataReportTriggered Start"));
    ZynProject* project = m_activeProject;
    const QString file = project
        ? ZynFileChooser::GetSaveFileName(this, tr("Export Options"), QString(), ZynWorkbook::FileFilter())
        : QString();
    ZynSplPredictionData* data = project ? project->GetPredictionData() : nullptr;
    if (!file.isEmpty() && data) {
        QVector<QVector4D> rows;
        bool tooMany = false;
        // Testing tooMany here ends the outer loop as well, since the break below leaves only the
        // loop over points.
        for (int i = 0; i < data->GetSurfaceResultCount() && !tooMany; ++i) {
            const ZynSplSurfaceResult* result = data->GetSurfaceResult(i);
            vtkPolyData* points = result ? result->polyData.Get() : nullptr;
            vtkDataArray* levels = points ? points->GetPointData()->GetScalars() : nullptr;
            // A surface without points or scalar levels adds no rows, and the other surfaces are
            // still reported.
            if (!points || !levels || points->GetNumberOfPoints() < 1)
                continue;
            for (vtkIdType p = 0; p < points->GetNumberOfPoints(); ++p) {
                // Checked before appending, so exactly MaximumSplReportRows points are still
                // accepted; the flag is set only when one more point turns up.
                if (rows.size() == MaximumSplReportRows) {
                    tooMany = true;
                    break;
                }
                double position[3];
                points->GetPoint(p, position);
                // x, y and z hold the position and w the level: a point at (1, 2, 3) with level
                // 94.5 becomes (1, 2, 3, 94.5). A point beyond the end of the level array gets
                // 0.0, which avoids reading past it.
                rows.append(QVector4D(float(position[0]), float(position[1]), float(position[2]),
                    float(p < levels->GetNumberOfTuples() ? levels->GetTuple1(p) : 0.0)));
            }
        }
        // Nothing is written when the limit is passed, so the user never gets a report that was
        // silently cut short.
        if (tooMany) {
            report(ZYN_MESSAGE_WARNING,
                QStringLiteral("Prediction Plane SPL Report is not saved as maximum number of row exceeds."));
        } else if (!rows.isEmpty()) {
            // The writer tells the user the outcome.
            ExportWriters().ExportPredictionPlaneSplReport(project, file, rows);
        }
    }
    ZynLogDebug(QStringLiteral("ZynHomePage::onActionPredictionPlainDataReportTriggered End"));
}

void ZynHomePage::onActionLiveMeasurementToASCII(const QString& trace)
{
    ZynLogDebug(QStringLiteral("Method ZynHomePage::onActionLiveMeasurementToASCII"));
    const QString file = ZynFileChooser::GetSaveFileName(this, tr("Export Options"),
        m_fileDialogFolders[ExportFolder] + QStringLiteral("/Trace.txt"), tr("Text files (*.txt)"));
    if (file.isEmpty())
        return;
    // Handed to the writer by address; its text is shown only for WriteFailed.
    QString reason;
    const int result = ExportWriters().ExportLiveTraceToText(file, trace, &reason);
    if (result == ZynExport::NothingToExport)
        report(
            ZYN_MESSAGE_INFORMATION, QStringLiteral("The trace shows no curve: there is nothing to export."));
    else if (result == ZynExport::WriteFailed)
        report(
            ZYN_MESSAGE_ERROR, QStringLiteral("The trace could not be written to %1: %2").arg(file, reason));
    else if (result != ZynExport::Done)
        report(ZYN_MESSAGE_ERROR, QStringLiteral("Live Trace Not Found"));
    else
        report(ZYN_MESSAGE_SUCCESS, QStringLiteral("Live Trace Exported Successfully"));
}

// Exports nothing and only points the user to the table, because onActionLiveMeasurementToASCII
// needs the name of one trace.
void ZynHomePage::onActionLiveMeasurementToASCIIOld()
{
    report(ZYN_MESSAGE_INFORMATION,
        QStringLiteral(
            "As Tarvek 3D can display multiple Live Microphone traces simultaneously, please select the "
            "desired trace by a right click in the table in the measurement view"));
}

void ZynHomePage::onActionProcessorPatchListTriggered()
{
    ZynLogDebug(QStringLiteral("Processor patchlist triggered.. Method "
                               "ZynHomePage::onActionProcessorPatchListTriggered Start"));
    ZynProject* project = m_activeProject;
    if (project) {
        QStringList names = project->GetSignalProcessorNames(true);
        // Sets the page order. The comparison goes by character, so "Amp10" comes before "Amp2".
        names.sort();
        QList<QString> pages;
        for (const QString& name : names) {
            const ZynDeviceConfigurationSettings* device = project->GetSignalProcessor(name);
            // Column types get no page, nor does a name for which the project returns no device.
            if (!device || ZynProcessorTypes::IsColumnType(device->GetDeviceType()))
                continue;
            pages.append(ExportWriters().BuildPatchListPage(project, name));
        }
        createPatchListPDF(pages);
    }
    ZynLogDebug(QStringLiteral("Processor patchlist triggered.. Method "
                               "ZynHomePage::onActionProcessorPatchListTriggered End"));
}

void ZynHomePage::createPatchListPDF(const QList<QString>& pages)
{
    // A document of blank pages is no patch list.
    if (std::all_of(
            pages.cbegin(), pages.cend(), [](const QString& page) { return page.trimmed().isEmpty(); })) {
        report(ZYN_MESSAGE_WARNING, QStringLiteral("There is no processor patch list to export"));
        return;
    }
    const QString file = ZynPdfPages::ExportPatchList(this, pages, m_patchListFile);
    // An empty name leaves the remembered file as it was, so the next export is still given the
    // last one that was used.
    if (!file.isEmpty())
        m_patchListFile = file;
}
