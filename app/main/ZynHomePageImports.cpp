// The main window's File > Import commands: a DXF drawing, a SketchUp model
// and the geometries of another project of this program.
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "dialogs/import/ZynImportGraphics.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynProject.h"
#include "view3d/ZynCanvasManager.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <string>

void ZynHomePage::onActionImportGraphicsTriggered()
{
    ImportDrawing(false);
}

void ZynHomePage::onActionImportSKPTriggered()
{
    ImportDrawing(true);
}

// Shared by the DXF and SketchUp commands. It picks a path, asks before replacing a drawing and
// opens the import dialog; the loading itself is done in OnImportClicked.
void ZynHomePage::ImportDrawing(bool sketchUp)
{
    ZynProject* project = m_activeProject;
    if (!project || !m_importGraphics)
        return;
    // A reference into the stored folders, one for each format, so the assignment below is what
    // the next dialog of the same format starts from.
    QString& folder = m_fileDialogFolders[sketchUp ? SkpImportFolder : DxfImportFolder];
    const QString path = ZynFileChooser::GetOpenFileName(this, tr("Import Graphics From"), folder,
        sketchUp ? tr("SketchUp files (*.skp)") : tr("DXF files (*.dxf)"));
    // An empty path means no file was chosen; it returns before the stored folder is overwritten.
    if (path.isEmpty())
        return;
    folder = QFileInfo(path).path();
    std::string layer;
    // The return value tells whether a drawing of this format is present; the layer name itself is
    // not used here.
    if (sketchUp ? project->GetSKPLayerName(layer) : project->GetDXFLayerName(layer)) {
        ZynMessageHandler* messages = ZynMessageHandler::instance();
        messages->ShowMessage(ZYN_MESSAGE_QUESTION,
            sketchUp ? QStringLiteral(
                "There is already a SKP model present in this project. Do you wish to replace "
                "the current SKP file with a new SKP ?")
                     : QStringLiteral(
                         "There is already a dxf file present in this project. Do you wish to replace "
                         "the current dxf file with a new dxf ?"),
            QString(), -1);
        // Any reply but Yes leaves the present drawing alone. A first import skips the question
        // and does not touch the pending flag.
        if (messages->GetReply() != ZYN_RESPONSE_YES)
            return;
        m_replacePending = true;
    }
    // Path and mode are handed over before the dialog appears, so it opens on the chosen file.
    m_importGraphics->SetDrawingPath(path);
    m_importGraphics->SetSketchUpMode(sketchUp);
    m_importGraphics->show();
}

void ZynHomePage::OnImportClicked(const QString& path, bool refresh, bool limitsFromFile, bool sketchUp)
{
    ZynLogDebug(QStringLiteral("Method ZynHomePage::OnImportClicked"));
    const ZynTraceScope trace(QStringLiteral("ZynProject::OnImportClicked"), QStringLiteral("On import... "),
        ZynTraceNote::BothLines);
    // The trace scope above is still alive during the load and ends when this method returns.
    ZynGuardedCall(QStringLiteral("ZynHomePage::OnImportClicked "), [&] {
        if (sketchUp)
            LoadSKPModel(path, refresh, limitsFromFile);
        else
            LoadDXFFile(path, refresh, limitsFromFile);
    });
}

void ZynHomePage::onActionImportGeometriesTriggered()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    const QString path = ZynFileChooser::GetOpenFileName(
        this, tr("Import Geometries From"), m_lastOpenDirectory, tr("Tarvek3D Project files (*.tarvek)"));
    if (path.isEmpty())
        return;
    // Stored before the file type is checked, so a file that is then refused still sets where the
    // next dialog opens.
    m_lastOpenDirectory = path;
    ZynProjectArchive archive;
    // The type is read before the project is touched. A folder fault is reported with path and
    // reason, and any other mismatch as an invalid project.
    if (archive.GetProjectFileType(path) != QLatin1String("TARVEK3D")) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_ERROR,
            archive.FolderFault() ? QStringLiteral("Cannot open project file: %1 (%2)")
                                        .arg(QDir::toNativeSeparators(path), archive.ErrorText())
                                  : QStringLiteral("Invalid Project"),
            QString(), -1);
        return;
    }
    // The canvas may be missing; the geometries are then imported without the map and scene steps.
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (canvas)
        canvas->ClearPressureMap(true);
    archive.ImportTarvekGeometries(project, path);
    // Layers, scene and toolbar are refreshed after the import, because they would otherwise show
    // the state from before it.
    UpdateLayerStates();
    if (canvas)
        canvas->UpdateScene(false, false, false);
    UpdateToobarValues();
}
