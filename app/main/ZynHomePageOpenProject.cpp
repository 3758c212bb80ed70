// The main window's commands that bring a project in (new, open, recent,
// template, older product), the load thread with its progress window, the
// switch among the open projects and the refresh around the active project.
#include "main/ZynHomePage.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "dialogs/import/ZynImportGraphics.h"
#include "dialogs/import/ZynImportTarvekXT.h"
#include "dialogs/loudspeakers/ZynDefaultLSInsert.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "main/ZynTreeWidget.h"
#include "main/ZynWelcomePage.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "panels/ZynGroundPlanePrediction.h"
#include "panels/ZynLayerManagement.h"
#include "prediction/ZynMeshQueue.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QThread>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// The answers of GetProjectFileType that the open commands tell apart. The first kind is loaded
// directly, the second goes through the import dialog, and the third gets the version warning in
// the two commands that accept archives. An empty answer matches none of them, and the commands
// with a file chooser then report it through showInvalidProject.
const QString kTarvekKind = QStringLiteral("TARVEK3D");
const QString kOlderKind = QStringLiteral("TARVEKXT");
const QString kOlderOldKind = QStringLiteral("TARVEKXT_OLD");
const QString kOpenCaption = QStringLiteral("Open Tarvek3D Project");
const QString kOlderVersionWarning = QStringLiteral("Tarvek 3D currently supports Tarvek XT 1.2.0 or above "
                                                    "project files.\nPlease open this project file in the "
                                                    "current version of Tarvek XT and save it.\nIf you have "
                                                    "no access to Tarvek XT, please contact Brenmark Revaz "
                                                    "Technical Support.\n");

void showMessage(ZynMessageType type, const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

ZynProjectManager* manager()
{
    return ZynProjectManager::GetInstance();
}

// The refusal of a file whose kind could not be told: the temporary folder's
// fault when it was that (no room, not writable), else the file's.
void showInvalidProject(const QString& path, const QString& folderProblem)
{
    showMessage(ZYN_MESSAGE_ERROR,
        folderProblem.isEmpty() ? QStringLiteral("Invalid Project")
                                : QStringLiteral("Cannot open project file: %1 (%2)")
                                      .arg(QDir::toNativeSeparators(path), folderProblem));
}

// The number is filled in first and the two texts together in a single arg call, so a percent sign
// followed by a digit in a project's name is not taken for the place of the title. Number 2 with
// the name Hall and the title Tour gives "2 | Hall - Tour" after four leading spaces.
QString projectEntryText(int number, const ZynProject* project)
{
    return QStringLiteral("    %1 | %2 - %3")
        .arg(number)
        .arg(project->GetProjectName(), project->GetProperties()->projectTitle);
}

QString statusText(const ZynProject* project)
{
    return QObject::tr("%1 :: %2").arg(project->GetProjectName(), project->GetProperties()->projectTitle);
}

// Takes panels of unrelated types, each of which needs a ClearPreview method. The fold runs over
// them from left to right and skips a null one, so callers can pass panels that were not created.
template <typename... Panels> void clearPreviews(Panels*... panels)
{
    ((panels ? panels->ClearPreview() : void()), ...);
}

// The load's progress window: neither Escape nor closing it ends the load's
// modal loop; the refresh after the load hides it.
class LoadProgressWindow : public QProgressDialog
{
public:
    // A null cancel text makes QProgressDialog start without a cancel button. OpenSavedProject
    // adds one for a load and takes it away for a switch. The range of 0 to 100 is the one in
    // which the load reports its progress.
    explicit LoadProgressWindow(QWidget* parent)
        : QProgressDialog(QString(), QString(), 0, 100, parent)
    { }
    // QDialog answers Escape with reject(), which would end the exec() in
    // OpenProjectProgressStarted while the load still runs. With the empty body, hide() remains
    // the way out of that loop.
    void reject() override { }

protected:
    // The base class emits canceled() from its close event, and that signal is connected here to a
    // handler that stops the load. Ignoring the event without calling the base keeps a mere close
    // of the window from cancelling anything.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Connects `slot` to `signal` of `sender`, run only when the signal is emitted
// on the receiver's thread (signals of another thread are not followed).
template <typename Sender, typename Signal, typename Slot>
QMetaObject::Connection followOnOwnThread(
    const Sender* sender, Signal signal, const QObject* receiver, Slot slot)
{
    // A direct connection runs the lambda on whichever thread emits, which is what lets it compare
    // threads. An automatic connection would queue signals of the load thread and deliver them
    // later on the receiver's thread, where they could no longer be told apart. The receiver also
    // serves as context, so the connection ends when it is destroyed.
    return QObject::connect(
        sender, signal, receiver,
        [receiver, slot](const auto&... arguments) {
            if (QThread::currentThread() == receiver->thread())
                slot(arguments...);
        },
        Qt::DirectConnection);
}

// Accepts a null table and a view that has no model yet, which has no selection model either.
void clearSelection(QAbstractItemView* table)
{
    if (table && table->selectionModel())
        table->selectionModel()->clearSelection();
    if (table)
        table->clearSelection();
}

} // namespace

// Common pieces -------------------------------------------------------------------

bool ZynHomePage::RefuseSixthProject(bool logRefusal)
{
    // Refuses when the live projects already fill the limit. With a limit of 5, four live projects
    // pass because 4 is not above 4, and five are refused. Returning true means that the user has
    // been told and the caller must stop without creating a project.
    if (ZynProject::GetLiveProjectCount() <= ZynProjectManager::MaxProjects - 1)
        return false;
    if (logRefusal)
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User tried to open more than 5 projects. Not valid."));
    ZynChoiceBox::Request request;
    request.icon = QMessageBox::Critical;
    request.title = QStringLiteral("Error");
    request.text = QStringLiteral("Cannot open more than 5 projects!");
    request.buttons = { { QStringLiteral("OK"), QMessageBox::AcceptRole } };
    ZynChoiceBox::Ask(request, this);
    return true;
}

// Either pins the minimum width for a screen 1280 wide or lifts the maximum to Qt's largest value,
// which means no limit. It is cheap to repeat, so each command that brings a project in can call
// it again.
void ZynHomePage::ApplyScreenWidthRule()
{
    if (m_screenWidth == 1280)
        setMinimumWidth(1280);
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
}

// Takes the active project off the views before another one becomes active, so it must run while
// m_activeProject still points to the project being left. The argument is handed on to
// ClearPressureMap. Callers here pass false, since the project being left stays open with its
// results.
void ZynHomePage::ClearViewsForProjectChange(bool resetResults)
{
    if (m_activeProject)
        m_activeProject->UpdateFaceDisplay(false);
    if (m_measurementViewer)
        m_measurementViewer->ClearProcessorList();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    {
        // The objects leave the views only: the project keeps them, their
        // names and their microphone delays.
        const bool clearing = m_viewsClearingForProjectChange;
        m_viewsClearingForProjectChange = true;
        canvas->RemoveAllObjectsFromViews(false);
        // The former value is put back instead of a plain false. A caller such as the open command
        // has raised the flag for the whole load, and lowering it here would end that state before
        // the load has even begun.
        m_viewsClearingForProjectChange = clearing;
    }
    canvas->ClearPressureMap(resetResults);
}

// Numbers count from 1 and the array from 0, so 3 checks the entry at index 2. The loop visits all
// five entries, which also unchecks those beyond the number of open projects. A number outside 1
// to 5 leaves none checked.
void ZynHomePage::SetProjectChecks(int number)
{
    for (int i = 0; i < 5; ++i) {
        if (m_projectActions[i])
            m_projectActions[i]->setChecked(i + 1 == number);
    }
}

void ZynHomePage::SetViewportLayoutFromViewName(ZynProject* project)
{
    ZynHomePageViewPorts* viewports = ZynCanvasWindows::Instance()->GetViewportPanel();
    ZynViewManager* views = project ? project->GetViewManager() : nullptr;
    if (!viewports || !views)
        return;
    // The multiple view is asked for first and wins over the viewport name, which may still name
    // the viewport that was current before.
    if (views->IsMultipleView()) {
        viewports->SetViewportLayout(ZYN_VIEWPORT_ALL);
        return;
    }
    const QString name = views->GetCurrentViewportName();
    for (int i = 0; i < 4; ++i) {
        // The names run from "Viewport 1" to "Viewport 4", so "Viewport 3" matches at i = 2 and
        // gives ZYN_VIEWPORT_SINGLE_1 + 2. This relies on the four single layouts having
        // consecutive values in the enumeration. Any other name leaves the layout as it is.
        if (name == QStringLiteral("Viewport %1").arg(i + 1))
            viewports->SetViewportLayout(ZYN_VIEWPORT(ZYN_VIEWPORT_SINGLE_1 + i));
    }
}

void ZynHomePage::ResetInventoryPanels()
{
    ClearInventory();
    LoadInventoryFromProject();
}

// Puts the prediction off until control is back in the event loop. The conditions are looked at
// then and not when the call is scheduled, so a refresh that ends with a prediction status of 5
// keeps it from starting. The window is the timer's context, so nothing runs once it is destroyed.
void ZynHomePage::ScheduleAutoPrediction()
{
    QTimer::singleShot(0, this, [this] {
        QWidget* page = m_measurementViewer;
        // A viewer that floats in a window of its own counts as in focus whichever tab is in
        // front.
        const bool inFocus = m_centralTabs && page
            && (m_centralTabs->isFloating(page)
                || m_centralTabs->getCentralTabInFocus() == ZYN_MEASUREMENT_VIEW_TAB);
        if (inFocus && m_activeProject && m_activeProject->GetPredictionStatus() == 0)
            OnPredictButtonClicked();
    });
}

// New project and the properties window --------------------------------------------

void ZynHomePage::onActionNewProjectTriggered()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::onActionNewProjectTriggered"),
        QStringLiteral("New project triggered... "), ZynTraceNote::BothLines);
    ZynGuardedCall(QStringLiteral("ZynHomePage::onActionNewProjectTriggered "), [&] {
        // The limit is checked before the properties window appears, so the user does not fill in
        // a form for a project that cannot be opened. No project is created here: the window just
        // receives its two mode flags and is shown.
        if (!RefuseSixthProject(false)) {
            m_projectProperties->SetNewProjectMode(true);
            m_projectProperties->SetCreateProjectOnOk(true);
            m_projectProperties->show();
        }
    });
}

// Works on the project that is already there, so unlike the menu command it neither asks for the
// limit nor sets the flag that makes the properties window create a project.
void ZynHomePage::OnWelcomeNewProjectClicked()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::OnWelcomeNewProjectClicked"),
        QStringLiteral("Welcome new project... "), ZynTraceNote::BothLines);
    ApplyScreenWidthRule();
    m_projectProperties->SetNewProjectMode(false);
    m_projectProperties->show();
    DisableEditMenuTabs();
    UpdateRecentFileMenu(false);
}

void ZynHomePage::onActionProjectPropertiesTriggered()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::onActionProjectPropertiesTriggered"),
        QStringLiteral("Project Properties triggered... "), ZynTraceNote::BothLines);
    m_projectProperties->SetNewProjectMode(false);
    m_projectProperties->show();
}

void ZynHomePage::OnNewProjectPropertiesShow()
{
    m_projectProperties->show();
}

// Leads back to the welcome page when exactly one project is open. With two or more, the user has
// other work on screen and closing the properties window just closes it.
void ZynHomePage::ProjPropertiesCloseButtonClicked()
{
    if (manager()->GetProjectCount() != 1)
        return;
    m_welcomePage->BtnCheckedSetter();
    m_welcomePage->hideDynamicWidgets();
    OpenWelcomeWindow();
}

void ZynHomePage::OpenWelcomeWindow()
{
    ZynLogDebug(QStringLiteral("Begin -> ZynHomePage::OpenWelcomeWindow()"));
    // Qt applies a window's modality when the window is shown, so it has to be set before show().
    m_welcomePage->setWindowModality(Qt::ApplicationModal);
    m_welcomePage->show();
    ZynLogDebug(QStringLiteral("End -> ZynHomePage::OpenWelcomeWindow()"));
}

// The welcome page's launch box, the View menu's action and the setting
// move together; the partner widget's signals stay blocked meanwhile.
void ZynHomePage::UpdateShowWelcomePageValue(bool show)
{
    TraceMethod("UpdateShowWelcomePageValue");
    const QSignalBlocker blocker(m_ui->action_Show_welcome_page);
    ZynUISettings::GetInstance()->SetShowWelcomePage(show);
    m_ui->action_Show_welcome_page->setChecked(show);
}

void ZynHomePage::OnShowWelcomePageChanged(bool show)
{
    ZynUISettings::GetInstance()->SetShowWelcomePage(show);
    if (m_welcomePage && m_welcomePage->doNotShowWelcomePage) {
        const QSignalBlocker blocker(m_welcomePage->doNotShowWelcomePage);
        m_welcomePage->doNotShowWelcomePage->setChecked(show);
    }
}

// Without the welcome page the launch goes straight to the properties window, in its new project
// mode, for the project that is already active. That project gets the title "Unnamed", which the
// status text then shows. With no active project, nothing opens.
void ZynHomePage::ShowWelcomeOnLaunch()
{
    ZynLogDebug(QStringLiteral("Begin -> ZynHomePage::ShowWelcomeOnLaunch()"));
    if (ZynUISettings::GetInstance()->GetShowWelcomePage()) {
        OpenWelcomeWindow();
    } else if (m_activeProject) {
        m_projectProperties->SetNewProjectMode(true);
        m_projectProperties->show();
        m_activeProject->GetProperties()->projectTitle = QStringLiteral("Unnamed");
        ZynStatusBar::GetInstance(this)->SetStatusText(statusText(m_activeProject), false);
    }
    ZynLogDebug(QStringLiteral("End -> ZynHomePage::ShowWelcomeOnLaunch()"));
}

// Brings menu, status text and settings in line with the active project.
// RefreshViewAfterOpenProject calls it too, with false, so that a loaded project does not receive
// the default processor on top of those read from its file.
void ZynHomePage::OnProjectPreferencesChanged(bool newProjectMode)
{
    if (!m_activeProject)
        return;
    // The properties window may have changed a project other than the active one.
    UpdateProjectMenuTexts();
    // UpdateProjectMenuTexts touches the entries of open projects and no others. This call goes
    // over all five, so a check left on an entry beyond the count is removed as well.
    SetProjectChecks(manager()->GetActiveProjectIndex());
    ZynStatusBar::GetInstance(this)->SetStatusText(statusText(m_activeProject), false);
    // A new project starts with its default processor.
    if (newProjectMode) {
        onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("ALDREN 816 1"));
        if (m_lsInsert)
            m_lsInsert->ReloadPages();
    }
    ApplyProjectSettings(false, true, false);
}

// Open commands -----------------------------------------------------------------------

void ZynHomePage::onActionOpenProjectTriggered()
{
    const ZynRenderBatch batch;
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Begin-> onActionOpenProjectTriggered"));
    if (m_processorSettings)
        m_processorSettings->UpdateTabsForApplicationMode();
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    // Armed right after the flag is lowered, so every return from here on, the refusal below
    // included, passes through the guard's end of scope.
    guard.armed = true;
    if (RefuseSixthProject(true))
        return;
    ApplyScreenWidthRule();
    // Raised for as long as the views change hands. A started load leaves it raised, and
    // RefreshViewAfterOpenProject or AbandonFailedOpen lowers it. Every way out without a load has
    // to lower it here, or the window would stay in this state.
    m_viewsClearingForProjectChange = true;
    bool loading = false;
    if (m_activeProject) {
        const QString path = ZynFileChooser::GetOpenFileName(
            this, kOpenCaption, m_lastOpenDirectory, QStringLiteral("Tarvek3D Project files (*.tarvek)"));
        if (!path.isEmpty()) {
            m_lastOpenDirectory = QFileInfo(path).absolutePath();
            QString folderProblem;
            if (manager()->GetProjectFileType(path, &folderProblem) != kTarvekKind) {
                m_viewsClearingForProjectChange = false;
                showInvalidProject(path, folderProblem);
                return;
            }
            ClearViewsForProjectChange(false);
            m_currentFilePath = path;
            // Kept before SetActiveProject moves m_activeProject to the new project. It is the
            // project the window returns to if the load fails.
            const ZynProject* previous = m_activeProject;
            if (manager()->CreateProject(QString()) == ZynProjectManager::Created) {
                SetActiveProject(false);
                OpenSavedProject(false);
                // Setting this after the load thread has started is in time. The refresh that
                // reads it is queued to the window's own thread, which is still busy with this
                // command.
                m_projectBeforeOpen = previous;
                loading = true;
            }
        }
    }
    // Only a started load ends with the refresh that clears the flag.
    if (!loading)
        m_viewsClearingForProjectChange = false;
    ZynLogDebug(QStringLiteral("End   <- onActionOpenProjectTriggered"));
}

// Loads into the project that is already active instead of creating one, so there is no check of
// the project limit. It also accepts archives of the older product, which go on to the import
// dialog.
void ZynHomePage::OnWelcomePageOpenClicked()
{
    const ZynRenderBatch batch;
    ZynLogDebug(QStringLiteral("Welcome open project... Method ZynHomePage::OnWelcomePageOpenClicked Start"));
    ApplyScreenWidthRule();
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    if (!m_activeProject)
        return;
    const QString path = ZynFileChooser::GetOpenFileName(this, kOpenCaption, m_lastOpenDirectory,
        QStringLiteral("Tarvek3D Project files (*.tarvek);;TarvekXT Project files (*.zip)"));
    if (path.isEmpty())
        return;
    m_lastOpenDirectory = QFileInfo(path).absolutePath();
    m_currentFilePath = path;
    QString folderProblem;
    const QString kind = manager()->GetProjectFileType(path, &folderProblem);
    if (kind == kOlderOldKind) {
        showMessage(ZYN_MESSAGE_WARNING, kOlderVersionWarning);
        return;
    }
    if (kind.isEmpty()) {
        showInvalidProject(path, folderProblem);
        return;
    }
    // Closed just now, after the choice and the checks, so that a cancelled chooser or a refused
    // file leaves the welcome page open for another try. The flag goes first because close() runs
    // the page's close handling before it returns.
    m_welcomePage->SetClosedByProgram(true);
    m_welcomePage->close();
    if (kind == kTarvekKind) {
        m_activeProject->UpdateFaceDisplay(false);
        // The project is reused, so its present layers have to go before the file's layers are
        // read into it.
        if (ZynLayerManager* layers = m_activeProject->GetLayerManager())
            layers->RemoveAllLayers();
        ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
        canvas->RemoveAllObjectsFromViews(false);
        canvas->ClearPressureMap(true);
        OpenSavedProject(false);
        // The face display was switched off above and cannot come back before the project is read.
        // FinishCommandAfterLoad switches it on at the end of the load. If no load is running,
        // nothing is left pending.
        m_faceDisplayAfterLoad = LoadStarted();
        // The file goes into the current project: a failed open leaves an empty one.
        m_projectBeforeOpen = nullptr;
    } else if (kind == kOlderKind) {
        ShowOlderProductImport(path, true);
    }
}

// Checks the chosen archive and shows the import dialog, but creates no project yet. That happens
// in loadTarvekXTProject, so a user who leaves the dialog keeps the list of projects as it was.
void ZynHomePage::onActionOpenTarvekXTProjectTriggered()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Begin-> on_actionOpen_TarvekXT_Projecttriggered"));
    if (RefuseSixthProject(true))
        return;
    ApplyScreenWidthRule();
    m_viewsClearingForProjectChange = true;
    if (m_activeProject) {
        const QString path = ZynFileChooser::GetOpenFileName(this, QStringLiteral("Open TarvekXT Project"),
            m_lastOpenDirectory, QStringLiteral("TarvekXT Project files (*.zip)"));
        if (!path.isEmpty()) {
            m_lastOpenDirectory = QFileInfo(path).absolutePath();
            m_currentFilePath = path;
            QString folderProblem;
            const QString kind = manager()->GetProjectFileType(path, &folderProblem);
            if (kind != kOlderKind) {
                m_viewsClearingForProjectChange = false;
                if (kind == kOlderOldKind)
                    showMessage(ZYN_MESSAGE_WARNING, kOlderVersionWarning);
                else
                    showInvalidProject(path, folderProblem);
                return;
            }
            ShowOlderProductImport(path, false);
        }
    }
    // No load starts here: the import dialog's own command loads later.
    m_viewsClearingForProjectChange = false;
    ZynLogDebug(QStringLiteral("End   <- on_actionOpen_TarvekXT_Projecttriggered"));
}

void ZynHomePage::ShowOlderProductImport(const QString& path, bool fromWelcome)
{
    // The pair holds the path of a drawing found in the archive and the text for its units. An
    // empty path means that the archive has no drawing, and the dialog is told that none is
    // available.
    const QPair<QString, QString> drawingAndUnits = manager()->ImportDxfFromArchive(path);
    if (!fromWelcome)
        m_importTarvekXT->setModal(true);
    m_importTarvekXT->SetDxfAvailable(!drawingAndUnits.first.isEmpty());
    m_importTarvekXT->SetDxfUnitsText(drawingAndUnits.second);
    // Tells loadTarvekXTProject to load into the active project. Without the flag, it creates a
    // new project for the archive.
    if (fromWelcome)
        m_importTarvekXT->launchedFromWelcomePage = true;
    m_importTarvekXT->show();
    // show() returns at once even for a modal dialog, so the path is in place before the user can
    // confirm anything.
    m_importTarvekXT->dxfPath = drawingAndUnits.first;
}

// Second half of the older product's import, run with the distance unit chosen for it. It loads
// the archive kept in m_currentFilePath, either into the active project when the dialog came from
// the welcome page, or into a new project otherwise.
void ZynHomePage::loadTarvekXTProject(const QString& unit)
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Begin-> loadTarvekXTProject"));
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    // Both choices are read before anything else, since the dialog is closed further down while
    // the load is still running.
    const bool withDrawing = m_importTarvekXT->IsLoadDxfChecked();
    const bool planView = m_importTarvekXT->IsPlanView();
    auto loadWithUnit = [&] {
        // The unit goes both into the project's settings and to the unit manager before the load
        // starts, so that the load thread already finds it.
        m_activeProject->GetSettings()->distanceUnit = unit;
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
        m_activeProject->SetImportPlaneFlag(planView);
        OpenSavedProject(false);
        // The layout is the loaded project's: it waits until the load thread
        // has handed the project over (its end comes after the refresh).
        const ZYN_VIEWPORT layout = planView ? ZYN_VIEWPORT_SINGLE_2 : ZYN_VIEWPORT_SINGLE_4;
        const auto applyLayout = [layout] {
            if (ZynHomePageViewPorts* viewports = ZynCanvasWindows::Instance()->GetViewportPanel())
                viewports->SetViewportLayout(layout);
        };
        // Connecting after the thread has started loses nothing. The thread ends on the quit() of
        // the refresh, and that refresh cannot run before this command gives the window's thread
        // free. With the window as context, the layout is applied on the window's thread.
        if (m_loadThread)
            connect(m_loadThread.data(), &QThread::finished, this, applyLayout);
        else
            applyLayout();
    };
    if (m_importTarvekXT->launchedFromWelcomePage) {
        if (m_activeProject)
            loadWithUnit();
    } else if (!m_currentFilePath.isEmpty()) {
        ClearViewsForProjectChange(false);
        const ZynProject* previous = m_activeProject;
        if (manager()->CreateProject(QString()) == ZynProjectManager::Created) {
            SetActiveProject(false);
            if (m_activeProject)
                loadWithUnit();
            m_projectBeforeOpen = previous;
        }
    }
    // Nothing else here lowers this flag. If it stayed raised, the next import from the menu would
    // load into the active project instead of a new one.
    m_importTarvekXT->launchedFromWelcomePage = false;
    m_importTarvekXT->close();
    // The drawing lies in the working folder the load fills.
    if (withDrawing && LoadStarted())
        m_drawingAfterLoad = m_importTarvekXT->dxfPath;
    ZynLogDebug(QStringLiteral("End   <- loadTarvekXTProject"));
}

// Creates an empty project, makes it active and shows it completely, ready for
// OnRecentProjectsBtnClicked to load a file into it. False means that there is no project to load
// into, and the callers then skip the load. The project active before is remembered for a load
// that fails.
bool ZynHomePage::StartProjectForFile()
{
    ClearViewsForProjectChange(false);
    const ZynProject* previous = m_activeProject;
    if (manager()->CreateProject(QString()) != ZynProjectManager::Created)
        return false;
    SetActiveProject(false);
    m_projectBeforeOpen = previous;
    if (!m_activeProject)
        return false;
    // Gives the empty project a layer while it is on show. When the file exists,
    // OnRecentProjectsBtnClicked removes all layers again before the load brings in the file's
    // own.
    m_activeProject->CreateDefaultLayer();
    if (m_processorSettings)
        m_processorSettings->RefreshFromProject();
    if (m_measurementViewer)
        m_measurementViewer->RestoreHeadroomOptions();
    updateNoiseControls(false);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    canvas->UpdateScene(false, true, false);
    canvas->AddAllViewpoints();
    SetViewportLayoutFromViewName(m_activeProject);
    ResetInventoryPanels();
    if (m_processorSettings) {
        m_processorSettings->ShowDeviceOverviewTab();
        m_processorSettings->SetCurrentOutput(0);
    }
    HideAllProperties();
    m_activeProject->UpdateFaceDisplay(true);
    return true;
}

void ZynHomePage::RecentFileTriggered()
{
    const ZynRenderBatch batch;
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::RecentFileTriggered"),
        QStringLiteral("Recent file triggered... "), ZynTraceNote::BothLines);
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    ZynGuardedCall(QStringLiteral("ZynHomePage::RecentFileTriggered "), [&] {
        // The entry's text is the bare file name, so the full path comes from the property that
        // UpdateRecentFileMenu set on it. It is copied before the menu is rebuilt, because
        // rebuilding deletes the entries.
        auto* action = qobject_cast<QAction*>(sender());
        const QString path = action ? action->property("ProjectPath").toString() : QString();
        if (!RefuseSixthProject(false)) {
            if (StartProjectForFile())
                OnRecentProjectsBtnClicked(path);
        }
    });
}

void ZynHomePage::TemplateFileOpenTriggered()
{
    const ZynRenderBatch batch;
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::TemplateFileOpenTriggered"),
        QStringLiteral("Template file open triggered... "), ZynTraceNote::BothLines);
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    ApplyScreenWidthRule();
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || action->text().isEmpty())
        return;
    // The templates path already ends with a separator.
    QString folder = ZynUISettings::GetInstance()->getTemporaryTemplatesPath();
    // Strips the trailing separators so that exactly one is added below. A folder
    // "/tmp/templates/" and an entry "Club.tarvek" give "/tmp/templates/Club.tarvek".
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString path = folder + QLatin1Char('/') + action->text();
    if (RefuseSixthProject(false))
        return;
    if (StartProjectForFile())
        OnRecentProjectsBtnClicked(path);
    // Must follow the start of the load, as it marks the active project just while a load is
    // running. When the file was missing or no project could be created, it has no effect.
    MarkTemplateLoad();
}

// Loads a file into the active project, for the recent list, the templates and the welcome page
// alike. It creates no project itself, so menu commands call StartProjectForFile first. An empty
// path or a missing active project lowers the views flag and does nothing else.
void ZynHomePage::OnRecentProjectsBtnClicked(const QString& chosenPath)
{
    const ZynRenderBatch batch;
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::OnRecentProjectsBtnClicked"),
        QStringLiteral("Recent project button clicked... "), ZynTraceNote::BothLines);
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    ApplyScreenWidthRule();
    ZynGuardedCall(QStringLiteral("ZynHomePage::OnRecentProjectsBtnClicked "), [&] {
        QString path = chosenPath;
        path.remove(QLatin1Char('\n'));
        if (m_activeProject && !path.isEmpty()) {
            if (QFile::exists(path)) {
                if (m_welcomePage->isActiveWindow()) {
                    m_welcomePage->SetClosedByProgram(true);
                    m_welcomePage->close();
                }
                ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
                canvas->RemoveAllObjectsFromViews(false);
                canvas->ClearPressureMap(true);
                if (ZynLayerManager* layers = m_activeProject->GetLayerManager())
                    layers->RemoveAllLayers();
                m_currentFilePath = path;
                // Archives of the older product need the import dialog. Every other kind, an
                // untold one included, goes to the load, and a load that reports failure ends in
                // AbandonFailedOpen.
                if (manager()->GetProjectFileType(path) == kOlderKind) {
                    m_viewsClearingForProjectChange = false;
                    m_importTarvekXT->show();
                } else {
                    OpenSavedProject(false);
                }
            } else {
                ZynUISettings* settings = ZynUISettings::GetInstance();
                // The file has vanished since it was listed. The path is taken out of both lists,
                // whichever one it came from, and both menus are rebuilt so that the dead entry
                // cannot be chosen again.
                settings->RemoveFromRecentList(path);
                settings->RemoveTemplatesFromRecentList(path);
                UpdateRecentFileMenu(false);
                UpdateRecentFileMenu(true);
                if (m_welcomePage->isActiveWindow()) {
                    m_welcomePage->SetClosedByProgram(true);
                    m_welcomePage->close();
                }
                m_viewsClearingForProjectChange = false;
                // No load follows: nothing to go back to.
                m_projectBeforeOpen = nullptr;
                showMessage(ZYN_MESSAGE_ERROR,
                    QStringLiteral("The selected file does not exist in the specified location"));
                // The active project was cleared or created to receive this file, so it is closed
                // instead of being left on screen empty.
                CloseProject(false);
            }
        } else {
            m_viewsClearingForProjectChange = false;
        }
    });
}

void ZynHomePage::OpenTemplate1(const QString& path)
{
    ApplyScreenWidthRule();
    OnRecentProjectsBtnClicked(path);
    MarkTemplateLoad();
}

// True from the moment start() has been called until the thread ends. The commands ask right after
// OpenSavedProject, while the refresh that quits the thread still waits for the window's thread,
// so even a very short load is seen as started.
bool ZynHomePage::LoadStarted() const
{
    return m_loadThread && m_loadThread->isRunning() && m_activeProject;
}

// Notes the project and leaves its flags alone, since the load thread is still filling it.
// FinishCommandAfterLoad sets them after the hand-over.
void ZynHomePage::MarkTemplateLoad()
{
    if (LoadStarted())
        m_templateLoadProject = m_activeProject;
}

// Carries out what a command could not do before its project was read: the face display, the
// drawing of an import and the marking of a template. All three notes are cleared at the end,
// loaded project or not, so that the next load does not inherit them. AbandonFailedOpen drops the
// same three.
void ZynHomePage::FinishCommandAfterLoad()
{
    ZynProject* loaded = m_activeProject;
    if (loaded && m_faceDisplayAfterLoad)
        loaded->UpdateFaceDisplay(true);
    if (loaded && !m_drawingAfterLoad.isEmpty()) {
        // filePath joins a relative path to the project's working folder and returns an absolute
        // path unchanged, so both forms of the noted path work.
        m_importGraphics->SetDrawingPath(QDir(loaded->GetTemporaryFolder()).filePath(m_drawingAfterLoad));
        m_importGraphics->SetSketchUpMode(false);
        m_importGraphics->show();
    }
    if (loaded && loaded == m_templateLoadProject) {
        // The flag keeps the template out of the recent list that QuitApplication writes. Clearing
        // the modified state makes the freshly opened template count as unchanged.
        loaded->GetProperties()->templateFlag = true;
        loaded->SetModified(false);
    }
    m_faceDisplayAfterLoad = false;
    m_drawingAfterLoad.clear();
    m_templateLoadProject = nullptr;
}

// The load thread ------------------------------------------------------------------------

void ZynHomePage::OpenSavedProject(bool switchForm)
{
    // Serves both a load and a switch, each with the progress window and a thread of its own.
    // Switching to the project that is already active needs neither: the check that
    // OnProjectActionTriggered removed is put back and the method ends.
    if (switchForm && m_switchTarget == manager()->GetActiveProjectIndex()) {
        SetProjectChecks(m_switchTarget);
        return;
    }
    ZynLogDebug(QStringLiteral("Begin -> OpenSavedProject"));
    if (!m_loadProgressWindow) {
        m_loadProgressWindow = new LoadProgressWindow(this);
        m_loadProgressWindow->setObjectName(QStringLiteral("loadProgressWindow"));
        m_loadProgressWindow->setMinimumDuration(0);
        // By default the dialog resets and hides itself when its value reaches the maximum. That
        // would end the modal loop at 100 while the refresh is still to come, so both habits are
        // switched off.
        m_loadProgressWindow->setAutoClose(false);
        m_loadProgressWindow->setAutoReset(false);
        // Cancel asks the load to stop at its next part; the window stays
        // until the load has ended and the refresh closes it.
        // (The dialog connects them by name: only a disconnect by name undoes it.)
        disconnect(m_loadProgressWindow, SIGNAL(canceled()), m_loadProgressWindow, SLOT(cancel()));
        connect(m_loadProgressWindow, &QProgressDialog::canceled, this, [this] {
            // Written on the window's thread and read on the load thread, through the function
            // that OpenProject passes to the manager. The load thus decides itself when to stop,
            // and no thread is ended by force.
            m_loadCancelled = true;
            m_loadProgressWindow->setLabelText(QStringLiteral("Cancelling..."));
            if (QPushButton* button = m_loadProgressWindow->findChild<QPushButton*>())
                button->setEnabled(false);
        });
        m_loadProgressWindow->hide();
    }
    if (!switchForm) {
        m_openFailed = false;
        m_loadCancelled = false;
        // A switch may have removed the button, in which case this call creates a new one. That is
        // why the name is set again for every load. The button must also be enabled again, since
        // an earlier cancel left it disabled.
        m_loadProgressWindow->setCancelButtonText(QStringLiteral("Cancel"));
        if (QPushButton* button = m_loadProgressWindow->findChild<QPushButton*>()) {
            button->setObjectName(QStringLiteral("loadCancelButton"));
            button->setEnabled(true);
        }
    } else {
        // A switch reads nothing: nothing to cancel.
        m_loadProgressWindow->setCancelButton(nullptr);
    }
    // The thread deletes itself once finished; loadThread forgets it then.
    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("projectLoadThread"));
    m_loadThread = thread;
    // Emitted on the new thread and therefore queued to the window's. For a switch the order of
    // the connections matters: this slot comes first and enters the modal loop, and that loop then
    // delivers the switch itself.
    connect(thread, &QThread::started, this, &ZynHomePage::OpenProjectProgressStarted);
    if (switchForm)
        connect(thread, &QThread::started, this, &ZynHomePage::SwitchToNextProjectSlot);
    else
        connect(thread, &QThread::started, this, &ZynHomePage::OpenProject, Qt::DirectConnection);
    connect(thread, &QThread::finished, this, &ZynHomePage::OpenProjectProgressFinished);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // The views show the project once, when the thread is gone: the renders
    // of the load and of its refresh wait until then.
    struct RenderBatchOfThread : QObject
    {
        // Begins with this object and ends when the thread deletes its children. Both happen on
        // the window's thread, because the thread object belongs to it.
        const ZynRenderBatch batch;
    };
    (new RenderBatchOfThread)->setParent(thread);
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Save load progress thread - start"));
    if (!switchForm) {
        // Both steps come before the thread starts: the project is put in loading mode and the
        // layer lists let go of it, so that the window does not read it while the other thread
        // writes. A switch reads no file and needs neither.
        if (m_activeProject)
            m_activeProject->SetLoadingMode(true);
        DetachLayerListsForLoad();
        // Set before the thread runs, so that nothing queued ahead of its
        // first step finds the project free.
        m_projectLoading = true;
    }
    thread->start(QThread::InheritPriority);
    if (switchForm) {
        // Although the thread has been started, this still runs before the switch.
        // SwitchToNextProjectSlot is queued to the thread that is executing these lines, so the
        // selection and the ground planes of the project being left go first.
        clearSelection(m_ui->LoudSpeakerTable);
        if (m_groundPlanePrediction)
            m_groundPlanePrediction->RemoveGroundPlanes();
    }
    ZynLogDebug(QStringLiteral("End   <- OpenSavedProject"));
}

// Makes the function through which the load asks for a substitute model. It is called on the load
// thread, queues the question to the window's thread and waits there for the answer. Called on the
// window's own thread, the blocking connection would deadlock. An empty answer means that the user
// chose none.
ZynReplacementNameCallback ZynHomePage::MakeReplacementCallback()
{
    return [this](const QString& model) {
        QString answer;
        QMetaObject::invokeMethod(this, "getReplaceMentSpeakerName", Qt::BlockingQueuedConnection,
            Q_RETURN_ARG(QString, answer), Q_ARG(QString, model));
        return answer;
    };
}

// Runs on the load thread, because OpenSavedProject connects it directly to the thread's started
// signal. It may therefore touch no widget: progress, questions and the final refresh are all
// passed to the window's thread as queued calls.
void ZynHomePage::OpenProject()
{
    ZynLogDebug(QStringLiteral("Begin -> OpenProject"));
    m_projectLoading = true;
    m_openProjectThread = QThread::currentThread();
    // An exception that left the thread's function would end the program. Every kind is caught,
    // logged and turned into a failed open, so the refresh below is still reached.
    try {
        ZynReplacementNameCallback replacement = MakeReplacementCallback();
        QProgressDialog* progressWindow = m_loadProgressWindow;
        // Posts the value and goes on without waiting, so the load does not stand still while the
        // bar is drawn. The dialog's pointer is read once here, so the function needs nothing else
        // of the window.
        ZynProgressCallback progress = [progressWindow](int value) {
            QMetaObject::invokeMethod(progressWindow, "setValue", Qt::QueuedConnection, Q_ARG(int, value));
        };
        const bool opened = manager()->OpenProject(m_activeProject, m_currentFilePath, replacement, progress,
            [this] { return m_loadCancelled.load(); });
        m_openFailed = !opened;
    } catch (const std::exception& error) {
        m_openFailed = true;
        ZynLogException(QStringLiteral("ZynHomePage::OpenProject"), error.what());
    } catch (...) {
        m_openFailed = true;
        ZynLogException(QStringLiteral("ZynHomePage::OpenProject"));
    }
    // Lowered before the refresh is queued, so that the refresh and all that it calls find the
    // project free.
    m_projectLoading = false;
    // Always ends with the refresh: it quits this thread and so closes the
    // progress window.
    QMetaObject::invokeMethod(this, "RefreshViewAfterOpenProject", Qt::AutoConnection);
}

void ZynHomePage::OpenProjectProgressStarted()
{
    QProgressDialog* window = m_loadProgressWindow;
    if (!window)
        return;
    // Created without a parent because setLabel hands it to the dialog, which deletes the label of
    // the previous load.
    auto* label = new QLabel(QStringLiteral("Please wait. Project is loading..."));
    label->setAccessibleName(QStringLiteral("progressLabel"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    window->setLabel(label);
    // Changing the flags hides a window that is visible, so this has to come before exec() shows
    // it.
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window->setStyleSheet(QStringLiteral(
        "QProgressDialog { border: 1px solid black; }"
        "QProgressBar { height: 15px; border: 2px solid grey; border-radius: 3px; text-align: center; }"
        "QProgressBar::chunk { background-color: #5a85d6; width: 15px; }"));
    // Room for the Cancel button below the bar when the load can be cancelled.
    window->setFixedHeight(window->findChild<QPushButton*>() ? 100 : 65);
    window->setMinimum(0);
    window->setValue(0);
    // The load's queued calls run inside this modal loop; a load that has
    // already ended leaves the window closed.
    if (m_loadThread)
        window->exec();
}

// Hiding a dialog ends its exec(), so this also lets OpenProjectProgressStarted return. It runs
// when the thread has finished, and earlier from AbandonFailedOpen. A second call finds the window
// hidden and does nothing.
void ZynHomePage::OpenProjectProgressFinished()
{
    if (m_loadProgressWindow && m_loadProgressWindow->isVisible())
        m_loadProgressWindow->hide();
}

QString ZynHomePage::getReplaceMentSpeakerName(QString model)
{
    // Asked during a load, whose renders wait for its end: the dialog's
    // preview renders meanwhile.
    struct BatchesSuspended
    {
        ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        // Declared after the canvas pointer because members are initialised in that order. The
        // depth is kept so that the destructor puts back exactly what was suspended, whether the
        // dialog is accepted or not.
        const int depth = canvas ? canvas->SuspendRenderBatches() : 0;
        ~BatchesSuspended()
        {
            if (canvas)
                canvas->ResumeRenderBatches(depth);
        }
    } suspended;
    ZynDefaultLSInsert* dialog = ZynDefaultLSInsert::GetInstance();
    dialog->ShowPreview();
    dialog->SetMissingModel(model);
    if (ZynDialogRunner::run(*dialog) == QDialog::Accepted)
        return dialog->GetChosenModel();
    return QString();
}

// Switching ---------------------------------------------------------------------------------

void ZynHomePage::onActionProject1Triggered()
{
    OnProjectActionTriggered(1);
}

void ZynHomePage::onActionProject2Triggered()
{
    OnProjectActionTriggered(2);
}

void ZynHomePage::onActionProject3Triggered()
{
    OnProjectActionTriggered(3);
}

void ZynHomePage::onActionProject4Triggered()
{
    OnProjectActionTriggered(4);
}

void ZynHomePage::onActionProject5Triggered()
{
    OnProjectActionTriggered(5);
}

// Numbers count from 1, so number 2 belongs to the entry at index 1. Clicking a checkable entry
// has already toggled it, so its check is removed until the switch sets the right one. A number
// above the count of open projects starts nothing.
void ZynHomePage::OnProjectActionTriggered(int number)
{
    m_switchTarget = number;
    if (QAction* action = m_projectActions[number - 1])
        action->setChecked(false);
    if (manager()->GetProjectCount() >= number)
        OpenSavedProject(true);
}

// The switch runs on the window's thread, while the thread that triggered it waits in its own
// event loop. Quitting that thread makes it finish, which hides the progress window and ends the
// render batch.
void ZynHomePage::SwitchToNextProjectSlot()
{
    SwitchToNextProject(m_switchTarget);
    if (m_loadThread)
        m_loadThread->quit();
}

// Exchanges the active project for the one with the given number, counted from 1. The old project
// is taken off the views and its viewer state kept, then the new one is bound and everything is
// filled from it. It runs inside the progress window for a menu switch, and directly when
// AbandonFailedOpen goes back to the project before.
void ZynHomePage::SwitchToNextProject(int number)
{
    const ZynRenderBatch batch;
    ProjectSwitchGuard guard(this);
    m_interactionEnabled = false;
    // No automatic re-prediction while the views change hands.
    m_autoPredictEnabled = false;
    guard.armed = true;
    m_welcomePage->hideDynamicWidgets();
    for (QWidget* page : { m_objectSettingsPage, static_cast<QWidget*>(m_processorSettings) }) {
        if (page)
            page->setMinimumHeight(500);
    }
    m_viewsClearingForProjectChange = true;
    if (m_projectPreferences)
        m_projectPreferences->ResetMeasurementViewDefaults();
    // The auto-splay rows start afresh on the next project.
    if (m_autoSplay)
        m_autoSplay->SetForgetRowChoices(true);
    // The viewer state of the project being left stays in its working folder.
    if (m_activeProject && !m_activeProject->GetTemporaryFolder().isEmpty()) {
        ZynProjectPartHandlers::Defaults().writeMeasurementViewer(m_activeProject,
            QDir(m_activeProject->GetTemporaryFolder()).filePath(QStringLiteral("measurementviewer.xml")));
    }

    const int count = manager()->GetProjectCount();
    if (count < number)
        return;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // If the project is already active, the whole exchange is skipped, and the settings, checks
    // and status texts below are just applied again.
    if (number != manager()->GetActiveProjectIndex()) {
        // Kept because m_activeProject changes in BindActiveProject, while the project being left
        // still has values to receive after the manager has switched.
        ZynProject* leaving = m_activeProject;
        if (m_measurementViewer)
            m_measurementViewer->ClearProcessorList();
        canvas->RemoveAllObjectsFromViews(false);
        if (leaving)
            leaving->UpdateFaceDisplay(false);
        canvas->ClearPressureMap(false);
        const bool accepted = manager()->SetActiveProject(number);
        if (m_measurementViewer && leaving) {
            // As the viewer has always done: its frequency range returns to
            // the full range on the project being left.
            m_measurementViewer->SetMeasurementViewerData(leaving->GetMeasurementViewerData());
            leaving->GetSettings()->horizontalAxisRange = QStringLiteral("Full Range");
            m_measurementViewer->RestorePlotAxisSettings();
            m_measurementViewer->ResetToDefaults();
            m_measurementViewer->RestoreHeadroomOptions();
            updateNoiseControls(false);
        }
        if (accepted) {
            // The toolbar still shows the frequency of the project being left. It must be stored
            // there before BindActiveProject refreshes the toolbar for the new one.
            if (leaving)
                leaving->SetFrequencyIndex(GetToolBar()->predictionFreq->currentIndex());
            BindActiveProject();
            canvas->AddAllViewpoints();
            canvas->ClearPressureMap(true);
            canvas->UpdateScene(true, false, false);
            SetViewportLayoutFromViewName(m_activeProject);
            ResetInventoryPanels();
            if (m_processorSettings) {
                m_processorSettings->ShowDeviceOverviewTab();
                m_processorSettings->SetCurrentOutput(0);
            }
            clearPreviews(m_flownSettings, m_groundStackedSettings, m_gradientSettings, m_pointSourceSettings,
                m_nPointSourceSettings, m_individualSettings, m_columnSettings, m_groupedSettings,
                m_multipleSettings);
            HideAllProperties();
            if (m_activeProject)
                m_activeProject->UpdateFaceDisplay(true);
            canvas->ShowPressureMap(false);
            UpdateLayerStates();
            if (m_activeProject)
                m_activeProject->ApplyGridLimitsToAxisLimits();
        }
        if (m_activeProject)
            ZynStatusBar::GetInstance(this)->SetStatusText(statusText(m_activeProject), false);
        ClearInventorySelections();
        HideObjectSettingsPanels();
        if (m_measurementViewer) {
            // Comes after ResetInventoryPanels, since the viewer's rows and lists look for the
            // project's microphones and processors among the listed objects.
            m_measurementViewer->RestoreFromProjectData();
            updateNoiseControls(false);
            m_measurementViewer->RestoreMaximizedPlot();
        }
    }
    ApplyProjectSettings(false, true, true);
    // Without the tab widget the value is 0, which skips the branch below.
    const int tab = m_centralTabs ? m_centralTabs->getCentralTabInFocus() : 0;
    if ((tab == 1 || tab == 2) && m_activeProject) {
        PredictClearActiveforMV(false, false);
        m_activeProject->SetPredictionStatus(5);
    }
    if (m_measurementViewer)
        m_measurementViewer->UpdateEnvironmentLabels();
    OnEscapeKeyPressed();
    if (m_activeProject) {
        ZynStatusBar::GetInstance(this)->SetStatusText(statusText(m_activeProject), false);
        ZynStatusBar::GetInstance(this)->SetStatusText(QString(), true);
    }
    m_viewsClearingForProjectChange = false;
    SetProjectChecks(number);
    RefreshModesMenuChecks();
}

// Moves the window to the project the manager holds active. The argument tells whether the former
// one has been deleted. In that case m_activeProject points to nothing usable, so it is replaced
// or set to null without being touched. Otherwise, the former project is left intact and stays
// active if the manager has no other.
void ZynHomePage::SetActiveProject(bool previousProjectGone)
{
    // The closed project's layers leave the layer tree first.
    if (previousProjectGone && m_sideBar)
        m_sideBar->treeWidget->ClearLayerManager();
    ZynProject* project = manager()->GetActiveProject();
    if (!project) {
        if (previousProjectGone)
            m_activeProject = nullptr;
        return;
    }
    // Connections of a deleted layer manager are gone already.
    if (previousProjectGone)
        m_layerConnections.clear();
    // The preview actors are removed just while the former project still exists.
    if (!previousProjectGone && m_advancedProperties)
        m_advancedProperties->RemovePreviewActors(true);
    m_activeProject = project;
    ConnectActiveLayerManager();
    ShowBoundProject(project);
    const QItemSelectionModel* processorSelection = m_ui->SignalProcessorTable->selectionModel();
    // The processor panel is reloaded only when a processor is selected in the table.
    if (m_processorSettings && processorSelection && processorSelection->hasSelection())
        m_processorSettings->RefreshFromProject();
}

void ZynHomePage::ConnectActiveLayerManager()
{
    // Only the bound project's layers reach the window, and each signal once.
    for (const QMetaObject::Connection& connection : qAsConst(m_layerConnections))
        disconnect(connection);
    m_layerConnections.clear();
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    if (!layers)
        return;
    // The layers a load creates on its thread are not followed from there:
    // the window lists them when the load hands the project over.
    using L = ZynLayerManager;
    // followOnOwnThread passes on every argument of the signal. layerVisibilityChanged carries a
    // bool as well, which the lambda around this one drops, while sublayerVisibilityChanged fits
    // it directly.
    const auto visibility = [this](const QString& guid) { onLayerVisibilityChanged(guid); };
    m_layerConnections = {
        followOnOwnThread(layers, &L::layerVisibilityChanged, this,
            [visibility](const QString& guid, bool) { visibility(guid); }),
        followOnOwnThread(layers, &L::sublayerVisibilityChanged, this, visibility),
        followOnOwnThread(layers, &L::layerLockedChanged, this,
            [this](const QString& guid, bool locked) { onLayerLockedChanged(guid, locked); }),
        followOnOwnThread(layers, &L::aboutToRemoveLayer, this,
            [this](const QString& guid) { onLayerWillBeRemoved(guid); }),
        followOnOwnThread(layers, &L::layerRemoved, this,
            [this](const QString& guid) {
                ToggleToolbarControls();
                onLayerRemoved(guid);
            }),
        followOnOwnThread(
            layers, &L::layerAdded, this, [this](const QString& guid, int) { onLayerAdded(guid); }),
        followOnOwnThread(layers, &L::layerNameChanged, this,
            [this](const QString& guid, const QString&) { onLayerRenamed(guid); }),
        followOnOwnThread(layers, &L::layerColourChanged, this,
            [this](const QString& guid, const QColor&) { onLayerColourChanged(guid); }),
    };
}

// Points the viewer at the project's own data first and then resets it, so the reset works on the
// right project. The axis settings are restored last, where the reset can no longer overwrite
// them.
void ZynHomePage::BindMeasurementViewer(ZynProject* project)
{
    if (!m_measurementViewer)
        return;
    m_measurementViewer->SetMeasurementViewerData(project->GetMeasurementViewerData());
    m_measurementViewer->ResetToDefaults();
    updateNoiseControls(true);
    m_measurementViewer->RestorePlotAxisSettings();
}

// The form of SetActiveProject for a switch, where both projects are known to exist. Without an
// active project in the manager, the window keeps the one it has.
void ZynHomePage::BindActiveProject()
{
    ZynProject* project = manager()->GetActiveProject();
    if (!project)
        return;
    if (m_advancedProperties)
        m_advancedProperties->RemovePreviewActors(true);
    m_activeProject = project;
    ConnectActiveLayerManager();
    ShowBoundProject(project);
}

void ZynHomePage::ShowBoundProject(ZynProject* project)
{
    ShowProjectLayerManagement(project);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    canvas->SetActiveProject(project);
    canvas->UpdateBackground();
    ZynViewManager* views = project->GetViewManager();
    const QString viewName = views ? views->GetCurrentViewportName() : QString();
    // Handles the first viewport and a project without a name for its view. For other names,
    // callers use SetViewportLayoutFromViewName afterwards.
    if (viewName.isEmpty() || viewName == QStringLiteral("Viewport 1")) {
        if (ZynHomePageViewPorts* viewports = canvas->GetViewportPanel())
            viewports->SetViewportLayout(ZYN_VIEWPORT_SINGLE_1);
    }
    ShowProjectLayers(project);
    // Has to come before the three lines below. It sets the menu from the project's settings, and
    // those lines then read the menu back into the project. In the opposite order the project
    // would take over the marker choices of the one shown before.
    UpdateViewMenuStates();
    project->SetCenterLineVisibility(m_ui->actionCenter_Lines_On_Off->isChecked());
    project->SetFrontRPMarkerVisibility(m_ui->actionFront_Rig_Point_Marker_On_Off->isChecked());
    project->SetRearRPMarkerVisibility(m_ui->actionRear_Rig_Point_Marker_On_Off->isChecked());
    RefreshDisplayOptions();
    UpdateToobarValues();
    GetToolBar()->clear->setEnabled(project->CheckPredictionStatus(QString(), false));
    m_ui->actionShow_Export_Overlay->setChecked(project->GetSettings()->exportOverlayLines);
    if (m_groundPlanePrediction)
        m_groundPlanePrediction->ShowGroundPlanes();
    BindMeasurementViewer(project);
}

void ZynHomePage::ShowProjectLayerManagement(ZynProject* project)
{
    if (!m_layerManagement)
        return;
    ZynLayerManager* layers = project->GetLayerManager();
    m_layerManagement->SetLayerManager(layers);
    // The list of snapshots is filled after the window knows its layer manager. A project without
    // one gives null here and leaves the list alone.
    if (ZynLayerSnapshotManager* snapshots = layers ? layers->GetSnapshotManager() : nullptr)
        snapshots->PopulateLayerManagementView();
}

void ZynHomePage::DetachLayerListsForLoad()
{
    // The load thread fills the project's layers and layer memories: the layer
    // tree and the layer management window leave them until the hand-over,
    // so that neither paints from a layer being filled nor is told of a memory
    // from the load thread.
    if (m_sideBar)
        m_sideBar->treeWidget->ClearLayerManager();
    if (m_layerManagement)
        m_layerManagement->SetLayerManager(nullptr);
}

void ZynHomePage::ShowProjectLayers(ZynProject* project)
{
    ZynLayerManager* layers = project->GetLayerManager();
    if (!m_sideBar || !layers)
        return;
    m_sideBar->treeWidget->SetLayerManager(layers);
    // Repaints in the colours the project's display setting chooses.
    const ZynProjectSettings* settings = project->GetSettings();
    m_sideBar->treeWidget->SetCurrentLayerByName(
        QString::fromStdString(layers->GetCurrentLayerName()), settings && settings->showLayerColour);
}

// Last stage of every load, queued by OpenProject to the window's thread after success and failure
// alike. It hands a failure to AbandonFailedOpen, and otherwise rebuilds the views, lists, menus
// and viewer from the loaded project. Both ways end by quitting the load thread, without which the
// progress window would stay open.
void ZynHomePage::RefreshViewAfterOpenProject()
{
    const ZynRenderBatch batch;
    // The load thread has handed the project over: the views and the layer
    // lists take what it read (views, layers, the map clear and the scene
    // update it asked for) before anything else.
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    canvas->TakeOverLoadedProject();
    // Reads and clears the failure in one step, so that a later refresh cannot meet it again.
    if (m_openFailed.exchange(false)) {
        AbandonFailedOpen();
        return;
    }
    // The load has succeeded, so there is no return to the former project. A kept pointer could
    // outlive that project.
    m_projectBeforeOpen = nullptr;
    if (m_activeProject) {
        ShowProjectLayerManagement(m_activeProject);
        ShowProjectLayers(m_activeProject);
    }
    updateLayersLists();
    if (m_processorSettings)
        m_processorSettings->RefreshFromProject();
    UpdateViewMenuStates();
    canvas->RestoreViewAssignments();
    canvas->AddAllViewpoints();
    SetViewportLayoutFromViewName(m_activeProject);

    QAbstractItemView* tables[]
        = { m_ui->GeometryTable, m_ui->LoudSpeakerTable, m_ui->microPhonesTableWidget };
    // While the tables are emptied and filled, their signals would run handlers on half-built
    // lists. They are let through again further down, so no return may be added between the two
    // loops.
    for (QAbstractItemView* table : tables)
        table->blockSignals(true);
    ResetInventoryPanels();
    // After the inventory: the viewer's rows and combos find the project's
    // microphones and processors listed again.
    if (m_measurementViewer) {
        m_measurementViewer->RestoreFromProjectData();
        m_measurementViewer->RestoreHeadroomOptions();
        m_measurementViewer->SetHeadRoomBackgroundModeData();
        updateNoiseControls(false);
    }
    if (m_processorSettings) {
        m_processorSettings->ShowDeviceOverviewTab();
        m_processorSettings->SetCurrentOutput(0);
    }

    OnProjectPreferencesChanged(false);
    UpdateRecentFileMenu(false);
    UpdatePredictButtonCaption();
    if (m_groundPlanePrediction)
        m_groundPlanePrediction->RemoveGroundPlanes();
    if (m_welcomePage->isActiveWindow()) {
        m_welcomePage->SetClosedByProgram(true);
        m_welcomePage->close();
    }
    canvas->UpdateBackground();

    ApplyProjectSettings(false, false, true);
    if (m_activeProject) {
        // The menu entry already holds the loaded project's choice, since UpdateViewMenuStates set
        // it above from the project's settings.
        if (ZynViewManager* views = m_activeProject->GetViewManager())
            views->SetViewpointGlyphsVisible(m_ui->action_View_points->isChecked());
    }
    UpdateLayerStates();
    if (m_activeProject)
        m_activeProject->ApplyGridLimitsToAxisLimits();
    canvas->RenderViews();

    for (QAbstractItemView* table : tables)
        table->blockSignals(false);
    UpdateToobarValues();
    m_viewsClearingForProjectChange = false;
    UpdateProjectMenuTexts();
    OnProjectPreferencesChanged(false);
    ApplyProjectSettings(false, false, true);

    if (m_measurementViewer) {
        ScheduleAutoPrediction();
        m_measurementViewer->UpdateEnvironmentLabels();
        m_measurementViewer->RestoreMaximizedPlot();
        m_measurementViewer->RefreshGraphs();
    }
    HideObjectSettingsPanels();

    OnEscapeKeyPressed();
    // The escape's tool hint shares the field: the opened project is named last.
    // The right field spoke of the project active before (its save or its close).
    if (m_activeProject) {
        ZynStatusBar::GetInstance(this)->SetStatusText(statusText(m_activeProject), false);
        ZynStatusBar::GetInstance(this)->SetStatusText(QString(), true);
    }
    ClearInventorySelections();
    canvas->ZoomToExtents();
    // Ends the loading mode that OpenSavedProject set. It has to be off before the scene update
    // and the intersections below, which are the first to work on the complete project.
    if (m_activeProject)
        m_activeProject->SetLoadingMode(false);
    canvas->UpdateScene(false, false, false);
    if (m_activeProject)
        m_activeProject->UpdateAllIntersections();
    EnablePredictButton(true);

    const int tab = m_centralTabs ? m_centralTabs->getCentralTabInFocus() : 0;
    if ((tab == 1 || tab == 2) && m_activeProject) {
        EnablePredictButton(false);
        m_activeProject->SetPredictionStatus(5);
        // A viewer floating in its own window is not what the front tab shows, so no traces are
        // predicted for it here.
        if (!(m_centralTabs && m_measurementViewer && m_centralTabs->isFloating(m_measurementViewer)))
            autoPredictMvTraces(false);
        if (m_ui->cursorPositionWidget)
            m_ui->cursorPositionWidget->hide();
        ZynStatusBar::GetInstance(this)->SetStatusText(QString(), true);
        m_activeProject->SetPredictionStatus(5);
    }

    // The finished signal is queued to this very thread, so the progress window stays up until the
    // rest of this method is done. The render batch held by the thread also lasts until then.
    if (m_loadThread && m_loadThread->isRunning())
        m_loadThread->quit();
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Save load progress thread - Quit"));
    RefreshModesMenuChecks();
    ZynLogDebug(QStringLiteral("End   <- OpenProject"));
    FitGeometryTableColumns();
    FitLoudspeakerTableColumns();
    FitMicrophoneTableColumns();
    // Runs once the project is bound, listed and out of loading mode, since it may open the import
    // window or clear the modified state that earlier steps touched. The objects whose meshing was
    // held back during the load follow last.
    FinishCommandAfterLoad();
    MeshObjectsHeldByLoad();
}

// Undoes an open that failed or was cancelled: drops what was pending, ends the thread, closes the
// half-read project and goes back to the one that was active before. After a load into the only
// project there is none to go back to.
void ZynHomePage::AbandonFailedOpen()
{
    // Taken out and cleared at once, so that nothing called below can act on it a second time.
    // From here on, the pointer is just compared with others and not followed.
    const ZynProject* previous = std::exchange(m_projectBeforeOpen, nullptr);
    // Nothing of the half-read project is meshed or marked.
    m_meshQueue->DropHeldByLoad();
    m_faceDisplayAfterLoad = false;
    m_drawingAfterLoad.clear();
    m_templateLoadProject = nullptr;
    if (m_activeProject)
        m_activeProject->SetLoadingMode(false);
    if (m_loadThread && m_loadThread->isRunning())
        m_loadThread->quit();
    // Called directly because the thread's finished signal would arrive only after this method,
    // leaving the progress window over the closing and switching below.
    OpenProjectProgressFinished();
    m_viewsClearingForProjectChange = false;
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Open failed: the project read is closed"));
    // Closing the half-read project deletes it and its working folder; the
    // only project gives way to a new empty one.
    CloseProject(false);
    // Closing a project shifts the positions in the list, so the former one is searched by its
    // address. GetProject counts from 0 and the switch from 1: found at index 1, it becomes number
    // 2. If it is already active after the close, or no longer in the list, no switch follows.
    for (int index = 0; previous && index < manager()->GetProjectCount(); ++index) {
        if (manager()->GetProject(index) == previous && index + 1 != manager()->GetActiveProjectIndex())
            SwitchToNextProject(index + 1);
    }
    UpdateProjectMenuTexts();
    EnablePredictButton(true);
}

void ZynHomePage::UpdateViewMenuStates()
{
    if (!m_activeProject)
        return;
    const ZynProjectSettings* settings = m_activeProject->GetSettings();
    const ZynGridSettings* grid = m_activeProject->GetGridSettings();
    m_ui->actionCenter_Lines_On_Off->setChecked(settings->centreLinesVisible);
    m_ui->action_Beam_Lines->setChecked(settings->beamLinesVisible);
    m_ui->actionCOG_On_Off->setChecked(settings->cogLineVisible);
    m_ui->actionBase_Marker_On_Off->setChecked(settings->baseRPmarkerVisible);
    m_ui->actionFront_Rig_Point_Marker_On_Off->setChecked(settings->frontRPmarkerVisible);
    m_ui->actionRear_Rig_Point_Marker_On_Off->setChecked(settings->rearRPmarkerVisible);
    if (grid) {
        m_ui->actionGrid_On_Off->setChecked(grid->showGrid);
        m_ui->actionGrid_Scale_Show_Hide->setChecked(grid->showGridScale);
    }
    m_ui->action_View_points->setChecked(settings->cameraPoint != 0);
    m_ui->actionPerspective_View->setChecked(settings->viewProjection == 0);
}

void ZynHomePage::RefreshDisplayOptions()
{
    if (!m_activeProject)
        return;
    m_ui->actionPerspective_View->setChecked(m_activeProject->GetSettings()->viewProjection != 1);
    HideObjectSettingsPanels();
    if (m_advancedProperties)
        m_advancedProperties->hide();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    const ZynGridSettings* grid = m_activeProject->GetGridSettings();
    // A project without grid settings shows the axis.
    canvas->UpdateAxis(grid ? grid->showAxis : true);
    canvas->RenderViews();
    UpdatePredictButtonCaption();
}

// Menus of the project list ----------------------------------------------------------------

void ZynHomePage::UpdateProjectMenuTexts()
{
    // Renames the entries of the open projects, five at the most, and checks the active one. The
    // active index counts from 1, so a value of 2 checks the entry at i = 1. Entries beyond the
    // count keep their text.
    const int count = manager()->GetProjectCount();
    const int active = manager()->GetActiveProjectIndex();
    for (int i = 0; i < count && i < 5; ++i) {
        const ZynProject* project = manager()->GetProject(i);
        if (!project || !m_projectActions[i])
            continue;
        m_projectActions[i]->setText(projectEntryText(i + 1, project));
        m_projectActions[i]->setChecked(i + 1 == active);
    }
}

void ZynHomePage::UpdateRecentFileMenu(bool templates)
{
    QMenu* menu = templates ? m_ui->menu_Open_Template : m_ui->menu_Open_Recent;
    // Entries made here are owned by the window: drop the previous ones.
    // Later, since the triggering entry may be running its own command.
    for (QAction* action : menu->actions()) {
        // Entries with another parent are merely taken out of the menu by clear(), or deleted by
        // it when the menu owns them, as it owns the separator added below.
        if (action->parent() == this)
            action->deleteLater();
    }
    menu->clear();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    if (templates) {
        for (const QString& name : settings->GetTemplateList()) {
            auto* action = new QAction(name, this);
            connect(action, &QAction::triggered, this, &ZynHomePage::TemplateFileOpenTriggered);
            menu->addAction(action);
        }
        return;
    }
    const QStringList recent = settings->GetRecentProjectList();
    int listed = 0;
    // Walks the list from its end, so the entries stored last come first in the menu. Only listed
    // files count towards the ten: if two of the last twelve are archives or no longer exist, the
    // other ten still fill the menu.
    for (int i = recent.size() - 1; i >= 0 && listed < 10; --i) {
        const QString& path = recent.at(i);
        if (path.endsWith(QStringLiteral(".zip")) || !QFile::exists(path))
            continue;
        // Takes the part after the last slash as the text, so "/shows/Hall.tarvek" appears as
        // "Hall.tarvek". Two files of the same name look alike in the menu, but each carries its
        // own full path.
        auto* action = new QAction(path.section(QLatin1Char('/'), -1), this);
        action->setProperty("ProjectPath", path);
        connect(action, &QAction::triggered, this, &ZynHomePage::RecentFileTriggered);
        menu->addAction(action);
        ++listed;
    }
    // Asks for the stored list and not for the entries shown. If every stored file is gone or an
    // archive, the command to clear the list is still offered.
    if (recent.isEmpty())
        return;
    auto* clear = new QAction(QStringLiteral("Clear Recent Projects"), this);
    connect(clear, &QAction::triggered, this, &ZynHomePage::ClearRecentFileTriggered);
    menu->addSeparator();
    menu->addAction(clear);
}

// Shutdown and cameras -------------------------------------------------------------------------

void ZynHomePage::QuitApplication()
{
    m_closing = true;
    // The user has given the last answer: every window goes now, not after
    // the projects and their views are torn down below.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // Waits until the window system has processed the hiding, as no event loop runs while the
    // steps below keep this thread busy.
    QGuiApplication::sync();
    // Workers are told to stop at once and waited for before anything they
    // use goes; the mesh run works on the objects of the projects closed below.
    StopPredictionRun();
    StopMeshRun();
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // Has to come before CloseAllProjects, because the paths are read from the projects
    // themselves. A project without a path, one marked as a template and one with another file
    // ending are left out of the recent list.
    for (int i = 0; i < manager()->GetProjectCount(); ++i) {
        const ZynProject* project = manager()->GetProject(i);
        if (!project)
            continue;
        const QString path = project->GetFilePath();
        if (!path.isEmpty() && !project->GetProperties()->templateFlag
            && path.endsWith(QStringLiteral(".tarvek")))
            settings->AddToRecentList(path);
    }
    manager()->CloseAllProjects(false);
    // The projects were deleted by the manager, so the pointer is cleared before anything can
    // follow it.
    m_activeProject = nullptr;
    // Saved after the loop has added the recent files, or this session's projects would be missing
    // at the next start. The log writer goes after the settings, so that what they log can still
    // be written.
    settings->SaveSettings();
    ZynLogWriter::DeleteWriter();
    QCoreApplication::quit();
}

// Passes a camera change on to the active project's view manager as a view that is not yet saved.
// A change at position 4 is ignored. The cast is needed because the view manager takes a viewport
// it may modify.
void ZynHomePage::OnViewPointModified(const ZynViewport* viewport, bool orbit, ZYN_CANVAS_POSITION position)
{
    if (!m_activeProject || int(position) == 4)
        return;
    if (ZynViewManager* views = m_activeProject->GetViewManager())
        views->UpdateUnsavedViewPoints(const_cast<ZynViewport*>(viewport), int(orbit), int(position));
}

// Modes menu ----------------------------------------------------------------------

void ZynHomePage::RefreshModesMenuChecks()
{
    SyncModeActions();
}
