// The main window's drawing import: a DXF file or a SketchUp model is copied
// into the active project, read onto a layer of its own, and the model-space
// limits and the grid are fitted to it when the user asked for that.
#include "main/ZynHomePage.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "dialogs/import/ZynImportGraphics.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <filesystem>
#include <system_error>

namespace {

// Holds the function that stands in for the project's own bounds query. As a function-local static
// it is created on first use and shared by every main window of the process.
ZynHomePage::DrawingBoundsProvider& boundsProvider()
{
    static ZynHomePage::DrawingBoundsProvider provider;
    return provider;
}

// What differs between the two kinds of drawing.
struct DrawingKind
{
    bool sketchUp;
    // startLine and endLine go to the general log around an import; exceptionLine goes to the
    // error log in place of endLine when the import throws.
    const char* startLine;
    const char* endLine;
    const char* exceptionLine;
    const char* copyFailed;
    // Warned when limits set to the drawing's box would leave objects of the project outside.
    const char* geometryOutside;
    // Warned when the drawing's box is refused as limits, or when it does not fit inside the
    // limits in force.
    const char* partOutside;
};

const DrawingKind DxfKind { false, "Load DXF invoked", "Load DXF completed",
    "Exception occured in ZynHomePage::LoadDXFFile", "DXF file could not be copied to project",
    "DXF limits will not be fully enforced because some objects would be outside of the model view "
    "space.\nModel view Axis limits will be resized to accommodate Model View and DXF limits.\nDXF "
    "clipping may occur",
    "Part of the DXF model is outside of the  Model View Axis Limits" };

const DrawingKind SkpKind { true, "Begin -> Load SKPModel", "End <- Load SKPModel",
    "Exception occured in ZynHomePage::LoadSKPModel", "SKP file could not be copied to project",
    "SKP limits will not be fully enforced because some objects would be outside of the model view "
    "space.\nModel view Axis limits will be resized to accommodate Model View and SKP limits.\nSKP "
    "clipping may occur",
    "Part of the SKP model is outside the Model View Axis Limits and won't be shown" };

void warn(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING, text, QString(), -1);
}

// A provider, once set, answers for both kinds and gets the kind as an argument. Callers start
// with valid as false and take new limits from the bounds only when it comes back true.
void readBounds(ZynProject* project, bool sketchUp, double bounds[6], bool& valid)
{
    if (boundsProvider())
        boundsProvider()(project, sketchUp, bounds, valid);
    else if (sketchUp)
        project->GetSKPModelBounds(bounds, valid);
    else
        project->GetDXFModelBounds(bounds, valid);
}

// Removes the project's drawing layer of the kind (replacing a drawing).
void removeDrawingLayer(ZynProject* project, bool sketchUp)
{
    // The name found for the kind is checked again on the layer itself, so a layer of that name
    // that is not a drawing layer of the kind is left alone. Without such a drawing nothing
    // happens.
    std::string name;
    if (!(sketchUp ? project->GetSKPLayerName(name) : project->GetDXFLayerName(name)))
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* layer = layers ? layers->GetLayerByName(name) : nullptr;
    if (!layer || !(sketchUp ? layer->IsSKPLayer() : layer->IsDXFLayer()))
        return;
    layers->SetCurrentLayer(layer);
    layers->RemoveLayer(name);
}

// Renames a file of the working folder over another (both bare names).
bool moveWorkingFile(ZynProject* project, const QString& from, const QString& to)
{
    // The error_code overload of rename reports a failure instead of throwing, so the caller can
    // go on to its own message and cleanup. An existing file under the new name is replaced.
    const QDir folder(project->GetTemporaryFolder());
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(folder.filePath(from)).toStdString(),
        QFile::encodeName(folder.filePath(to)).toStdString(), error);
    return !error;
}

} // namespace

// Setting an empty provider goes back to the project's own bounds.
void ZynHomePage::SetDrawingBoundsProvider(DrawingBoundsProvider provider)
{
    boundsProvider() = std::move(provider);
}

void ZynHomePage::LoadDXFFile(const QString& path, bool refresh, bool limitsFromFile)
{
    LoadDrawing(DxfKind.sketchUp, path, refresh, limitsFromFile);
}

void ZynHomePage::LoadSKPModel(const QString& path, bool refresh, bool limitsFromFile)
{
    LoadDrawing(SkpKind.sketchUp, path, refresh, limitsFromFile);
}

void ZynHomePage::LoadDrawing(bool sketchUp, const QString& path, bool refresh, bool limitsFromFile)
{
    // Lives until the function returns, so it spans the whole import and the early returns too.
    const ZynRenderBatch batch;
    const DrawingKind& kind = sketchUp ? SkpKind : DxfKind;
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_GENERAL, QString::fromLatin1(kind.startLine));
    ZynProject* project = m_activeProject;
    if (project) {
        try {
            // An exception is logged here and does not travel on to the caller. The return that
            // follows skips both closing the import window and the end line in the log; without an
            // active project both still happen.
            LoadDrawingIntoProject(project, sketchUp, path, refresh, limitsFromFile);
        } catch (const std::exception& error) {
            log->WriteLog(ZYN_LOG_ERROR, QString::fromLatin1(kind.exceptionLine));
            log->WriteLog(ZYN_LOG_ERROR, QString::fromUtf8(error.what()));
            return;
        } catch (...) {
            log->WriteLog(ZYN_LOG_ERROR, QString::fromLatin1(kind.exceptionLine));
            return;
        }
    }
    if (m_importGraphics)
        m_importGraphics->close();
    log->WriteLog(ZYN_LOG_GENERAL, QString::fromLatin1(kind.endLine));
}

// Works in a fixed order: copy, remove the old drawing, rename, read onto a layer, fit limits and
// grid, report. A failed copy or a refused file goes straight to the last step, which makes the
// insertion layer current again.
void ZynHomePage::LoadDrawingIntoProject(
    ZynProject* project, bool sketchUp, const QString& path, bool refresh, bool limitsFromFile)
{
    const DrawingKind& kind = sketchUp ? SkpKind : DxfKind;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    ZynLayerManager* layers = project->GetLayerManager();
    ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    const QString fileName = QFileInfo(path).fileName();

    // 2-4. The new file is copied before the drawing it replaces goes, so a
    // failed copy changes nothing. A file of the stored copy's name waits
    // under a temporary name, since removing the old layer deletes its copy.
    const bool replace = m_replacePending;
    // Taken and cleared before anything can fail, so that an import that fails or throws does not
    // turn the next one into a replacement.
    m_replacePending = false;
    const QString storedName = sketchUp ? project->GetSKPFileName() : project->GetDXFFileName();
    // With hall.dxf stored and another hall.dxf imported as its replacement, the copy first goes
    // to .replacing-hall.dxf. Replacing it with stage.dxf clashes with nothing, so pendingName
    // stays empty and the rename below is skipped.
    const QString pendingName
        = replace && fileName == storedName ? QStringLiteral(".replacing-") + fileName : QString();
    bool copied = CopyFileToProjectFolder(path, pendingName) == 0;
    if (copied && replace)
        removeDrawingLayer(project, sketchUp);
    // A rename that fails ends in the same error branch as a failed copy, which also deletes the
    // file waiting under the temporary name.
    if (copied && !pendingName.isEmpty())
        copied = moveWorkingFile(project, pendingName, fileName);
    // A DXF file the reader refused (its own warning stands) leaves no empty
    // layer, no stored copy and no success message.
    auto openDrawing = [&] {
        ZynLayerDescription description;
        description.kind = sketchUp ? ZynLayerDescription::SketchUp : ZynLayerDescription::Dxf;
        // Taken before the reader runs, so that a refused file can hand the project back with the
        // flag it had. After a replacement the flag is not put back: the old drawing is gone, so
        // the project did change.
        const bool modified = project->IsModified();
        if (sketchUp) {
            // Reported as imported below only when it was read.
            project->OpenSKPModel(fileName, limitsFromFile, description);
            return true;
        }
        project->OpenDXFModel(fileName, limitsFromFile ? 1 : 0, description);
        const ZynDXFModel* model = project->GetDXFModel();
        if (model && model->WasRead() && model->HasDrawing())
            return true;
        // Read, but holding nothing to draw: said instead of a success.
        if (model && model->WasRead())
            warn(QStringLiteral("The DXF file \"%1\" holds nothing that can be drawn and was not imported.")
                     .arg(fileName));
        removeDrawingLayer(project, false);
        if (!replace)
            project->SetModified(modified);
        return false;
    };
    if (!copied) {
        if (!pendingName.isEmpty())
            QFile::remove(QDir(project->GetTemporaryFolder()).filePath(pendingName));
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR,
            QString::fromLatin1(kind.copyFailed) + QStringLiteral(" ") + fileName, QString(), -1);
    } else if (openDrawing()) {
        double bounds[6] = { 0, 0, 0, 0, 0, 0 };
        bool valid = false;
        // Starts true so that a refresh without new limits still has its box checked against the
        // limits in force. It turns false where the box is refused, which prevents a second
        // warning and the zoom.
        bool limitsApplied = true;
        // 5. Neither flag: the drawing is shown as it is.
        if (!refresh && !limitsFromFile) {
            if (canvas)
                canvas->UpdateScene(false, true, false);
        } else {
            // 6. A flat drawing keeps an extent on every axis.
            if (canvas)
                canvas->UpdateScene(false, true, !sketchUp);
            readBounds(project, sketchUp, bounds, valid);
            // Minimum and maximum stand in pairs for x, y and z, so even indexes are minima. A
            // flat z of 0 to 0 becomes -0.5 to 0.5. Values are tested one at a time, so x from 0
            // to 20 becomes -0.5 to 20.
            for (int i = 0; i < 6; ++i) {
                ZynCommonUtils::CheckZero(bounds[i]);
                if (ZynCommonUtils::IsEqual(bounds[i], 0.0))
                    bounds[i] = i % 2 == 0 ? -0.5 : 0.5;
            }
            // 7.
            if (limitsFromFile) {
                if (valid) {
                    double previous[6];
                    // The current limits are saved because the drawing's box has to be made
                    // current before the objects can be tested: that test takes no box as an
                    // argument. Both refusing branches put the saved limits back.
                    limits->GetLimits(previous);
                    limits->SetLimits(bounds);
                    if (project->AreObjectsOutsideAxisLimits()) {
                        warn(QString::fromLatin1(kind.geometryOutside));
                        limits->SetLimits(previous);
                    } else if (limits->ValidateLimits(bounds) == ZYN_LIMITS_VALID) {
                        const double cap = 1000.0
                            * ZynUnitManager::GetUnitFactor(
                                ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
                        // The minimum stays and the maximum moves in. With a cap of 1000, x from
                        // -200 to 1500 spans 1700 and becomes -200 to 800; a span equal to the cap
                        // is kept.
                        for (int axis = 0; axis < 3; ++axis) {
                            if (bounds[2 * axis + 1] - bounds[2 * axis] > cap)
                                bounds[2 * axis + 1] = bounds[2 * axis] + cap;
                        }
                        // Set a second time because the loop may have shortened the box since it
                        // was first applied.
                        limits->SetLimits(bounds);
                        // The grid covers the box just applied: its origin is the three minima and
                        // its extents are the differences. An x from -0.5 to 20 gives an origin of
                        // -0.5 and an extent of 20.5.
                        ZynGridSettings* grid = project->GetGridSettings();
                        grid->xOrigin = bounds[0];
                        grid->yOrigin = bounds[2];
                        grid->zOrigin = bounds[4];
                        grid->xExtent = bounds[1] - bounds[0];
                        grid->yExtent = bounds[3] - bounds[2];
                        grid->zExtent = bounds[5] - bounds[4];
                        grid->AutoGrid = 1;
                    } else {
                        // The limits were set to the bounds above: put the old ones back.
                        limits->SetLimits(previous);
                        warn(QString::fromLatin1(kind.partOutside));
                        if (sketchUp)
                            project->SetSKPModelFlag(false);
                        else if (ZynDXFModel* model = project->GetDXFModel())
                            model->SetOutsideLimits(false);
                        limitsApplied = false;
                    }
                }
                // Stands outside the test of valid, so the drawing is refreshed even when it had
                // no usable bounds and the limits were left alone.
                if (canvas) {
                    if (sketchUp)
                        canvas->RefreshSKPModels();
                    else
                        canvas->RefreshDXFModels(limitsFromFile);
                }
            }
            // 8. (Invalid bounds give no box to check.)
            if (limitsApplied && valid) {
                if (!limits->IsBoxInsideLimits(bounds))
                    warn(QString::fromLatin1(kind.partOutside));
            }
            // 9.
            if (canvas) {
                canvas->UpdateGrid();
                canvas->UpdateScene(false, false, false);
            }
            // The zoom needs both flags, and is left out when the drawing's box was refused as
            // limits.
            if (refresh && limitsFromFile && limitsApplied) {
                ZynLogWriter::GetWriter()->WriteLog(
                    ZYN_LOG_DEBUG, QStringLiteral("Drawing import: zoom to extents"));
                if (canvas)
                    canvas->ZoomToExtents();
            }
        }
        // 10.
        if (canvas) {
            // Refreshes the kind that was not imported; the imported kind had its own refresh
            // above if its limits were asked for.
            if (sketchUp)
                canvas->RefreshDXFModels(false);
            else
                canvas->RefreshSKPModels();
        }
        // 11.
        if (sketchUp) {
            // Reported as imported only when the reader produced a model.
            double skpBounds[6];
            // Opening a SketchUp model gives no result to test, so valid bounds serve as the sign
            // that one was read. Without them no message is shown here.
            bool skpValid = false;
            readBounds(project, true, skpBounds, skpValid);
            if (skpValid)
                ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_SUCCESS,
                    QStringLiteral("Successfully imported file ") + fileName, QString(), -1);
        } else {
            // What the drawing holds and was not drawn is named in place of
            // the success message.
            const ZynDXFModel* model = project->GetDXFModel();
            // The warning about limits and the one about skipped entities are independent, so both
            // can appear for one file. The success message is shown when neither applies.
            const QString skipped = model ? model->SkippedEntitiesText() : QString();
            if (model && model->IsOutsideLimits())
                warn(QStringLiteral("Part of the DXF model is outside of the Model View Axis Limits"));
            if (!skipped.isEmpty())
                warn(QStringLiteral("Imported file %1, but these entities of it were not drawn: %2")
                         .arg(fileName, skipped));
            else if (!model || !model->IsOutsideLimits())
                ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_SUCCESS,
                    QStringLiteral("Successfully imported file ") + fileName, QString(), -1);
        }
    }
    // 12.
    if (layers)
        layers->SetCurrentLayer(layers->GetInsertionLayer());
}
