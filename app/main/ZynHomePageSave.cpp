// The main window's side of keeping work: Save, Save As, Close Project, Exit,
// the close event and the preparation of face meshes before every save.
#include "main/ZynHomePage.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "io/project/ZynAutoSaveRing.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynPredictionWorkerThread.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>

namespace {

const QString kProjectSuffix = QStringLiteral(".tarvek");
const QString kProjectFilter = QStringLiteral("Tarvek3D Project files (*.tarvek)");

// The values double as positions in the button list of askToSave, so the order here and the order
// there have to change together.
enum SaveAnswer { AnswerYes = 0, AnswerNo = 1, AnswerCancel = 2 };

// The three-button question of Close Project and Exit.
int askToSave(QWidget* parent, const QString& title, const QString& verb, const QString& fileName)
{
    // The name goes into the text with the project suffix added, so callers pass it without one:
    // "Seat" is shown as "Seat.tarvek".
    ZynChoiceBox::Request request;
    request.title = title;
    request.text = QStringLiteral("Confirm Save File Changes and ") + verb + QStringLiteral(" \n\n\nFile: ")
        + QLatin1Char('"') + fileName + kProjectSuffix + QLatin1Char('"')
        + QStringLiteral(" has been modified. Save Changes?\n");
    // The answer is read as a position in this list: Yes is 0, No is 1 and Cancel is 2, as in
    // SaveAnswer.
    request.buttons
        = { { QStringLiteral("Yes"), QMessageBox::YesRole }, { QStringLiteral("No"), QMessageBox::NoRole },
              { QStringLiteral("Cancel"), QMessageBox::RejectRole } };
    const int answer = ZynChoiceBox::Ask(request, parent);
    // A negative answer stands for no button chosen. It counts as Cancel, so no project is closed
    // without an explicit Yes or No.
    return answer < 0 ? AnswerCancel : answer;
}

} // namespace

// Does more than its name says: through PrepareMeshesForSave it also deletes the face mesh files
// of objects still in the mesh queue.
void ZynHomePage::ResetMeshingFlags()
{
    PrepareMeshesForSave();
}

// Changes the project itself, so it has to run before SaveProject and not after it; Save and Save
// As both keep that order. Calling it twice is harmless, since it only clears flags and deletes
// files of queued objects.
void ZynHomePage::PrepareMeshesForSave()
{
    ZynProject* project = m_activeProject;
    if (!project || !project->GetLayerManager())
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    const auto isSystem
        = [](const ZynObject* object) { return object->GetObjectType() == ZYN_SYSTEM_OBJECT; };

    // 1. Picked prediction objects whose geometry changed since their mesh.
    for (const QString& id : project->GetPickedObjectIds()) {
        // A picked id does not tell its layer, so each layer is asked; a null result means that
        // the object is not in that one.
        for (int k = 0; k < layers->GetLayerCount(); ++k) {
            ZynObject* object = layers->GetLayerAt(k)->GetObject(id);
            if (object && !isSystem(object) && object->HasPredictionFace() && object->IsGeometryChanged()) {
                object->SetMeshed(false);
                object->SetMeshing(false);
            }
        }
    }

    // 2. Objects still waiting to be meshed: their files are not trustworthy.
    // A running prediction holds the queue; otherwise the mesh worker does.
    // The window holds the run's worker only while its thread has not been
    // told to quit, so the worker is alive here.
    ZynPredictionWorkerThread* worker = m_predictionWorker ? m_predictionWorker.data() : GetMeshWorker();
    if (!worker)
        return;
    // A local copy of the list, so the loops below work on one state of the queue even if the
    // worker's own list changes meanwhile.
    const QList<ZynObject*> queue = worker->GetMeshObjectList();
    if (queue.isEmpty())
        return;
    for (int k = 0; k < layers->GetLayerCount(); ++k) {
        ZynLayer* layer = layers->GetLayerAt(k);
        for (const QString& id : layer->GetObjectIds()) {
            ZynObject* object = layer->GetObject(id);
            // The walk goes over the project's layers and not over the queue. A queued pointer
            // that belongs to no layer of this project is therefore only compared by address and
            // never dereferenced.
            if (!object || isSystem(object) || !queue.contains(object))
                continue;
            object->SetMeshed(false);
            object->SetMeshing(false);
            project->DeleteFaceMeshFiles(object, false);
        }
    }
}

// To be called only after a successful save: it announces the save, restarts the auto-save
// interval and refreshes the menu texts. Every step but the last is skipped when its object is
// missing.
void ZynHomePage::ConfirmSaved()
{
    // Ten digits, two each for year, month, day, hour and minute. Without an AM/PM marker, hh
    // counts on the 24-hour clock.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmm"));
    if (ZynStatusBar* statusBar = ZynStatusBar::Instance()) {
        if (m_activeProject) {
            statusBar->SetStatusText(QStringLiteral("%1 : %2 :: Saved : %3")
                                         .arg(m_activeProject->GetProjectName(),
                                             m_activeProject->GetProperties()->projectTitle, stamp),
                true);
        }
    }
    // The first auto-save comes one interval after the last manual save.
    if (m_autoSaveRing)
        m_autoSaveRing->Restart();
    UpdateProjectMenuTexts();
}

// Returns true when nothing stands in the way of closing: the project was saved, or there is none.
// A cancelled chooser or a failed save gives false, which Close Project and Exit rely on to keep
// the project open.
bool ZynHomePage::onActionSaveProjectTriggered()
{
    ZynLogDebug(
        QStringLiteral("Save project triggered... Method ZynHomePage::onActionSaveProjectTriggered Start"));
    ZynProject* project = m_activeProject;
    if (!project)
        return true;
    // The returns inside the lambda leave only the lambda. The flag is set on its last line, so
    // each earlier way out reports false.
    bool saved = false;
    ZynGuardedCall(QStringLiteral("ZynHomePage::onActionSaveProjectTriggered "), [&] {
        ZynProjectManager* manager = ZynProjectManager::GetInstance();
        ZynProjectPropertiesRecord* properties = project->GetProperties();
        const QString filePath = project->GetFilePath();
        // A path alone is not enough: a project flagged as a template has to go through the
        // chooser, or Save would write over the template's own file.
        if (!filePath.isEmpty() && !properties->templateFlag) {
            PrepareMeshesForSave();
            if (!manager->SaveProject(filePath, false, false))
                return;
            project->SetLastSavedPath(filePath);
        } else {
            const QString proposal = ZynCommonUtils::GetNextFileName(
                m_lastSaveDirectory + QLatin1Char('/') + project->GetProjectName() + kProjectSuffix);
            const QString chosen = ZynFileChooser::GetSaveFileName(
                this, QStringLiteral("Save Tarvek3D Project"), proposal, kProjectFilter);
            if (chosen.isEmpty())
                return;
            m_lastSaveDirectory = QFileInfo(chosen).absolutePath();
            PrepareMeshesForSave();
            if (!manager->SaveProject(chosen, false, false))
                return;
            // Path and template flag change only after the save succeeded. After a failure the
            // flag still stands, so the next Save asks for a name again.
            project->SetLastSavedPath(chosen);
            properties->templateFlag = false;
        }
        ConfirmSaved();
        saved = true;
    });
    return saved;
}

void ZynHomePage::onActionSaveAsTriggered()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::onActionSaveAsTriggered"),
        QStringLiteral("Save project triggered... "), ZynTraceNote::BothLines);
    const QString filePath = project->GetFilePath();
    const QString folder = filePath.isEmpty() ? m_lastSaveDirectory : QFileInfo(filePath).absolutePath();
    const QString chosen = ZynFileChooser::GetSaveFileName(
        this, QStringLiteral("SaveAs Tarvek3D Project As"), folder, kProjectFilter);
    if (chosen.isEmpty())
        return;
    ZynProjectPropertiesRecord* properties = project->GetProperties();
    // Read before the save, because SetLastSavedPath below replaces it. A project never saved has
    // no path with the suffix, so nothing is added to the recent list for it.
    const QString previous = project->GetLastSavedPath();
    // The file saved under its old name stays reachable from the recent list.
    if (!properties->templateFlag && previous.endsWith(kProjectSuffix)) {
        ZynUISettings::GetInstance()->AddToRecentList(previous);
        UpdateRecentFileMenu(false);
    }
    m_lastSaveDirectory = QFileInfo(chosen).absolutePath();
    PrepareMeshesForSave();
    if (!ZynProjectManager::GetInstance()->SaveProject(chosen, false, false))
        return;
    project->SetLastSavedPath(chosen);
    properties->templateFlag = false;
    ConfirmSaved();
}

void ZynHomePage::onActionCloseProjectTriggered()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // A following save stores the viewer's current state.
    const QString folder = project->GetTemporaryFolder();
    // Happens before the question, so the file is written whatever the user answers, Cancel
    // included.
    if (m_measurementViewer && !folder.isEmpty()) {
        ZynProjectPartHandlers::Defaults().writeMeasurementViewer(
            project, QDir(folder).filePath(QStringLiteral("measurementviewer.xml")));
    }
    if (!project->IsModified()) {
        CloseProject(false);
        return;
    }
    switch (askToSave(this, QStringLiteral("Close project"), QStringLiteral("Close"),
        project->GetProperties()->projectTitle)) {
    case AnswerYes:
        // Yes closes only after a completed save. If the user cancels the file chooser, the
        // project stays open with its changes.
        if (onActionSaveProjectTriggered())
            CloseProject(false);
        break;
    case AnswerNo:
        CloseProject(false);
        break;
    default:
        break;
    }
}

// Returns true when the program may quit. No leaves a project unsaved and goes on to the next;
// Cancel ends the questions at once.
bool ZynHomePage::AskToSaveModifiedProjects()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    const int remembered = manager->GetActiveProjectIndex();
    // Any attempted save that was cancelled or failed keeps the program
    // running; the other projects are still asked.
    bool outcome = true;
    bool cancelled = false;
    for (int index = 0; index < manager->GetProjectCount(); ++index) {
        ZynProject* project = manager->GetProject(index);
        if (!project || !project->IsModified())
            continue;
        // GetProject counts from 0 while the value passed here is one higher: the project at index
        // 0 is activated as 1. m_activeProject must follow, because the save method works on that
        // member and takes no project.
        manager->SetActiveProject(index + 1);
        m_activeProject = manager->GetActiveProject();
        const int answer = askToSave(
            this, QStringLiteral("Exit Application"), QStringLiteral("Exit"), project->GetProjectName());
        if (answer == AnswerYes) {
            // The save call stands first on purpose. With the operands swapped, one failed save
            // would short-circuit the rest, and later projects answered with Yes would not be
            // saved.
            outcome = onActionSaveProjectTriggered() && outcome;
        } else if (answer == AnswerCancel) {
            cancelled = true;
            break;
        }
    }
    // Only when the program keeps running is the formerly active project restored.
    if (cancelled || !outcome) {
        manager->SetActiveProject(remembered);
        m_activeProject = manager->GetActiveProject();
        UpdateProjectMenuTexts();
        return false;
    }
    return true;
}

// Asks regardless of m_askBeforeClosing, which only closeEvent consults.
void ZynHomePage::onActionExitTriggered()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User Exited the application"));
    if (AskToSaveModifiedProjects())
        QuitApplication();
}

void ZynHomePage::closeEvent(QCloseEvent* event)
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User Exited the application"));
    // With the flag off, the right side is not evaluated and the window closes without any
    // question about modified projects.
    if (m_askBeforeClosing && !AskToSaveModifiedProjects()) {
        event->ignore();
        return;
    }
    QuitApplication();
    event->accept();
}
