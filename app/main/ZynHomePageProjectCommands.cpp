// The main window's project commands: starting an empty project, closing
// projects, pushing the active project's settings into the views and panels,
// and their helpers.
#include "main/ZynHomePage.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/ZynWelcomePage.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "panels/ZynGeometryInsert.h"
#include "panels/ZynGroundPlanePrediction.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryModel.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableWidget>
#include <QWidget>

#include <initializer_list>

namespace {

// Moves the main window from one active project to the next and keeps views, panels and toolbar in
// step with it. Creating and closing follow the same path: empty the canvas and the panels that
// refer to the old project, let the project manager change its projects, call SetActiveProject,
// then refill the window from m_activeProject. That pointer is the shared state and can be null
// after a switch, so most steps test it first. ApplyProjectSettings pushes units, display options
// and grid state outward, while ClearInventory and ResetViewControls also touch the active project
// and therefore depend on running after the switch.
constexpr int kCopyFailed = 22;

// Size and SHA-256 equal: the kept copy already is this file.
bool sameContent(const QString& first, const QString& second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    // A missing path or a directory counts as different, so the caller goes on to copy. Comparing
    // sizes first avoids hashing two files that cannot match.
    if (!a.isFile() || !b.isFile() || a.size() != b.size())
        return false;
    // Gives an empty array when the file cannot be opened or read to its end, which the comparison
    // below treats as no match.
    auto digest = [](const QString& path) {
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return QByteArray();
        return hash.result();
    };
    const QByteArray digestA = digest(first);
    // Without the empty check, two unreadable files would both yield an empty digest and pass as
    // equal. The second file is hashed only once the first digest exists.
    return !digestA.isEmpty() && digestA == digest(second);
}

// Copies through a temporary file beside the target that replaces it only
// when complete, so a failed copy keeps the previous one.
bool replaceWithCopy(const QString& source, const QString& target)
{
    // The source is opened before the target, so an unreadable source returns before any temporary
    // file is made.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    // Reads blocks of 1 MiB (1048576 bytes): a file of 2.5 MiB takes three reads with data and a
    // fourth that returns nothing and ends the loop. An empty source skips the loop and still
    // commits an empty target.
    while (!(block = in.read(1 << 20)).isEmpty()) {
        // A short write, for example on a full disk, cancels the temporary file; commit() then
        // returns false and the old target stays.
        if (out.write(block) != block.size()) {
            out.cancelWriting();
            break;
        }
    }
    // read() returns an empty block both at the end of the file and on an error, so the error
    // state has to be asked for. Otherwise a source that breaks off halfway would be committed as
    // a complete copy.
    if (in.error() != QFileDevice::NoError)
        out.cancelWriting();
    // The target changes only here. Leaving the function without this call would discard the
    // temporary file.
    return out.commit();
}

// A settings panel forgets its object and drops its preview.
template <typename Panel> void clearPanel(Panel* panel)
{
    // Panels that were not created are skipped, so callers pass their members without testing
    // them.
    if (panel) {
        panel->ClearCurrentObject();
        panel->ClearPreview();
    }
}

// The fold over the comma operator calls the panels from left to right, so the argument order is
// the order of the calls. Null panels are skipped; void() merely gives both branches of the
// conditional the same type.
template <typename... Panels> void clearPreviews(Panels*... panels)
{
    ((panels ? panels->ClearPreview() : void()), ...);
}

// The distance fields of a window keep the place they show when the display
// unit changes: their values scale into the new unit, their decimals follow.
void convertShownDistances(QWidget* window, double factor)
{
    // The caller passes windows that may not exist yet.
    if (!window)
        return;
    // findChildren searches recursively, so boxes nested in group boxes or tabs of the window are
    // converted too.
    for (ZynDoubleSpinBox* box : window->findChildren<ZynDoubleSpinBox*>()) {
        // Boxes for angles, levels or other unit types keep their numbers, as the factor holds for
        // distances alone.
        if (box->unitType() != ZYN_UNIT_DISTANCE)
            continue;
        // The place itself does not change, so listeners must not take the new number for user
        // input. The blocker covers this one box and ends with the loop pass.
        const QSignalBlocker blocker(box);
        // With a factor of 0.001 a box showing 2500 goes to 2.5. Running this twice for one unit
        // change would scale the value twice.
        box->setValue(box->value() * factor);
    }
}

} // namespace

// Works in a fixed order: check the project limit, store what the outgoing project still needs,
// empty the views, create and activate the new project, then reset controls, viewer and panels.
// Code that reads or writes m_activeProject means the outgoing project before SetActiveProject and
// the new one after it, so moving a step across that call changes which project it affects.
void ZynHomePage::CreateNewProject()
{
    const ZynRenderBatch batch;
    // Refused before anything is emptied: the active project stays as shown.
    if (ZynProject::GetLiveProjectCount() >= ZynProjectManager::MaxProjects) {
        // The 5 in this text is written out by hand; it does not follow
        // ZynProjectManager::MaxProjects and has to be changed together with it.
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_ERROR, QStringLiteral("Cannot open more than 5 projects!"), QString(), -1);
        return;
    }

    // The interaction flag is touched only after the limit check, so a refused request leaves it
    // as it was.
    InteractionFlagGuard guard(this);
    m_interactionEnabled = false;
    guard.armed = true;
    // On a screen exactly 1280 wide the window may not shrink below that width. On others the
    // upper limit is lifted, QWIDGETSIZE_MAX being Qt's value for no maximum.
    if (m_screenWidth == 1280)
        setMinimumWidth(1280);
    else
        setMaximumWidth(QWIDGETSIZE_MAX);

    // The toolbar still shows the outgoing project's frequency here. After the switch the same
    // line would write that index into the new project.
    if (m_activeProject)
        m_activeProject->SetFrequencyIndex(GetToolBar()->predictionFreq->currentIndex());
    if (m_welcomePage) {
        m_welcomePage->BtnCheckedSetter();
        m_welcomePage->hideDynamicWidgets();
    }
    // The measurement-viewer state survives the switch in the working folder.
    if (m_activeProject) {
        const QString folder = m_activeProject->GetTemporaryFolder();
        // An empty folder name would make QDir point to the process's current directory, so the
        // state is then not written.
        if (!folder.isEmpty()) {
            ZynProjectPartHandlers::Defaults().writeMeasurementViewer(
                m_activeProject, QDir(folder).filePath(QStringLiteral("measurementviewer.xml")));
        }
    }
    // The casts give the braced list one element type, QWidget*, which the range loop needs to
    // deduce it. Pages not created yet are skipped.
    for (QWidget* page : { m_modelViewPage, m_objectSettingsPage, static_cast<QWidget*>(m_processorSettings),
             static_cast<QWidget*>(m_measurementViewer) }) {
        if (page)
            page->setMinimumWidth(750);
    }
    for (QWidget* page : { m_objectSettingsPage, static_cast<QWidget*>(m_processorSettings) }) {
        if (page)
            page->setMinimumHeight(500);
    }

    // Stays set while the views, the table and the inventory are emptied and rebuilt, and is
    // lowered again after the views have rendered. An early return added in between would leave it
    // set.
    m_geometryTableFlag = true;
    if (m_projectPreferences)
        m_projectPreferences->ResetMeasurementViewDefaults();
    // Runs before the project manager is asked for a project, so that the views are emptied while
    // m_activeProject still points to the outgoing one.
    ClearViewsForProjectChange(false);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();

    if (ZynProjectManager::GetInstance()->CreateProject(QString()) == ZynProjectManager::Created) {
        // The default layer needs the new project to be the active one, hence this order; the
        // pointer is tested again because this call may have changed it.
        SetActiveProject(false);
        if (m_activeProject)
            m_activeProject->CreateDefaultLayer();
    }

    // Reads projection and grid settings from m_activeProject, so it belongs after the switch.
    ResetViewControls();
    if (ZynHomePageViewPorts* viewports = canvas->GetViewportPanel())
        viewports->SetViewportLayout(ZYN_VIEWPORT_SINGLE_1);
    // Besides the table this also sets the active project's processor count to 0 and clears its
    // inventory recorder. Called before the switch, it would wipe those of the outgoing project.
    ClearInventory();
    HideAllProperties();
    if (m_activeProject)
        m_activeProject->UpdateFaceDisplay(true);
    OnEscapeKeyPressed();
    canvas->RenderViews();
    m_geometryTableFlag = false;

    if (m_measurementViewer && m_activeProject) {
        m_activeProject->GetSettings()->horizontalAxisRange = QStringLiteral("Full Range");
        // The viewer receives the new project's data before the restore and reset calls, so these
        // do not work on the previous project's data. The graphs are refreshed last, when axes,
        // defaults and noise controls are set.
        m_measurementViewer->SetMeasurementViewerData(m_activeProject->GetMeasurementViewerData());
        m_measurementViewer->RestorePlotAxisSettings();
        m_measurementViewer->ResetToDefaults();
        // True puts level and noise selection to their first values instead of taking them from
        // the project's headroom settings.
        updateNoiseControls(true);
        m_measurementViewer->RestoreMaximizedPlot();
        m_measurementViewer->RefreshGraphs();
    }
    // The insert pages start from their defaults; the properties tab shows
    // its values in the current units.
    if (m_lsInsert)
        m_lsInsert->ReloadPages();
    if (m_propertiesTab)
        m_propertiesTab->ConvertUnits();

    // Every settings panel drops its preview, in this order.
    clearPreviews(m_flownSettings, m_groundStackedSettings, m_gradientSettings, m_pointSourceSettings,
        m_nPointSourceSettings, m_individualSettings, m_columnSettings, m_groupedSettings, m_multipleSettings,
        m_microphoneSettings, m_groupedMicSettings);
    if (m_groundPlanePrediction)
        m_groundPlanePrediction->RemoveGroundPlanes();
}

// Redraws the pressure map after a change of its settings. Only typeChange makes the prediction
// data apply the relative level again; valueChange and resChange just trigger the redraw. With all
// three false nothing happens, while (false, true, false) goes straight to the redraw.
void ZynHomePage::ApplySPLSettings(bool typeChange, bool valueChange, bool resChange)
{
    ZynSplPredictionData* data = m_activeProject ? m_activeProject->GetPredictionData() : nullptr;
    // Without valid map results there is nothing to redraw, and the settings are left for a later
    // prediction to pick up.
    if (!data || !data->IsMapResultsValid())
        return;
    if (typeChange)
        data->ApplyRelativeSpl(m_activeProject->GetSettings()->SplorAtt == 1);
    else if (!valueChange && !resChange)
        return;

    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // The old map and its actors go first, then the map is shown anew from the same data.
    canvas->ClearPressureMap(false);
    data->ClearViewActors();
    canvas->ShowPressureMap(false);
    // Validity was a condition for getting here and is stated again after the clearing calls, so
    // that the next settings change passes the check at the top.
    data->SetMapResultsValid(true);
    updateSPLRangeLabels(true);

    if (ZynToolBar* toolBar = GetToolBar()) {
        toolBar->clearSpacer->changeSize(6, 20);
        toolBar->clear->show();
    }
}

// Returns 0 when the working folder holds the content under the wanted name, whether copied now or
// already there, and kCopyFailed otherwise. Without a target name the file keeps its own:
// /data/hall.dxf becomes hall.dxf in the folder. An existing target with other content is
// replaced.
int ZynHomePage::CopyFileToProjectFolder(const QString& path, const QString& targetName)
{
    const QString folder = m_activeProject ? m_activeProject->GetTemporaryFolder() : QString();
    // Without a working folder the copy would land in the process's current one.
    if (folder.isEmpty())
        return kCopyFailed;
    const QString target
        = QDir(folder).filePath(targetName.isEmpty() ? QFileInfo(path).fileName() : targetName);
    // Skips rewriting an unchanged file and also covers a readable path that already is the
    // target, which then counts as success without being copied onto itself.
    if (QFileInfo::exists(target) && sameContent(path, target))
        return 0;
    return replaceWithCopy(path, target) ? 0 : kCopyFailed;
}

void ZynHomePage::ClearRecentFileTriggered()
{
    // sender() is set only while a signal connected to this slot is being delivered, so a direct
    // call from other code ends here without clearing anything.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action || action->text().isEmpty())
        return;
    // QMenu::clear deletes actions the menu owns, possibly the one that sent the signal, so action
    // must not be used from here on. The stored list is separate and is cleared next.
    if (m_ui)
        m_ui->menu_Open_Recent->clear();
    ZynUISettings::GetInstance()->RemoveAllfromRecentList();
    ZynLogDebug(
        QStringLiteral("Clear RecentFile Triggered... Method ZynHomePage::ClearRecentFileTriggered End"));
}

// Closes the active project, or all with closeAll, and returns the manager's answer. Everything
// that needs the old project, such as its folder, its saved path and the panels' pointers, comes
// before the manager call; everything that shows the next project comes after SetActiveProject.
int ZynHomePage::CloseProject(bool closeAll)
{
    const ZynRenderBatch batch;
    // Captured by reference and overwritten by the manager's answer; if the guarded block ends
    // earlier, the caller receives this initial value.
    int answer = ZynProjectManager::Closed;
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::CloseProject"),
        QStringLiteral("Close project... "), ZynTraceNote::BothLines);
    ZynGuardedCall(QStringLiteral("ZynHomePage::CloseProject "), [&] {
        // A (cancelled) prediction may still run on the project: it ends first.
        StopPredictionRun();
        ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
        if (m_advancedProperties)
            m_advancedProperties->RemovePreviewActors(true);

        m_geometryTableFlag = true;
        if (m_projectPreferences)
            m_projectPreferences->ResetMeasurementViewDefaults();
        canvas->RemoveAllObjectsFromViews(true);
        canvas->ClearPressureMap(true);

        if (m_measurementViewer) {
            if (m_activeProject && !m_activeProject->GetTemporaryFolder().isEmpty()) {
                // The path depends on the closing project's working folder, so it is built while
                // m_activeProject still points to that project.
                const QString traces = QDir(m_activeProject->GetTemporaryFolder())
                                           .filePath(QStringLiteral("MVTraceManagement.xml"));
                if (QFile::exists(traces))
                    QFile::remove(traces);
            }
            m_measurementViewer->ClearLiveTrace(-1);
        }
        if (ZynToolBar* toolBar = GetToolBar()) {
            toolBar->ecMaxValue->setText(QStringLiteral("0.00"));
            toolBar->ecMaxVal_Plus_30Percent->setText(QStringLiteral("0.00"));
        }
        // All five menu entries go back to the empty text, also when other projects stay open;
        // UpdateProjectMenu runs near the end, when the next active project is known. Entries are
        // numbered from one, so k = 0 is labelled 1.
        for (int k = 0; k < 5; ++k) {
            if (QAction* action = m_projectActions[k]) {
                action->setText(QStringLiteral("    %1 | <empty>").arg(k + 1));
                action->setChecked(false);
            }
        }

        // A project opened from an archive goes to the recent-files list;
        // templates and never-saved projects do not.
        if (m_activeProject && !m_activeProject->GetFilePath().isEmpty()
            && !m_activeProject->GetProperties()->templateFlag
            && m_activeProject->GetLastSavedPath().endsWith(QLatin1String(".tarvek"), Qt::CaseSensitive)) {
            // The path is read from the project, so this cannot move below the manager call. The
            // suffix test is case-sensitive: a path ending in .TARVEK is not added.
            ZynUISettings::GetInstance()->AddToRecentList(m_activeProject->GetLastSavedPath());
            UpdateRecentFileMenu(false);
        }

        // Panels drop their pointers into the project before it is deleted.
        clearPanel(m_flownSettings);
        clearPanel(m_groundStackedSettings);
        clearPanel(m_pointSourceSettings);
        clearPanel(m_nPointSourceSettings);
        clearPanel(m_individualSettings);
        clearPanel(m_columnSettings);
        clearPanel(m_gradientSettings);
        // This panel lets go of its object through ClearSelection, so it is cleared by hand
        // instead of through clearPanel.
        if (m_microphoneSettings) {
            m_microphoneSettings->ClearSelection();
            m_microphoneSettings->ClearPreview();
        }
        clearPanel(m_groupedSettings);
        clearPanel(m_multipleSettings);
        clearPanel(m_groupedMicSettings);
        if (m_expressSettingsTab) {
            m_expressSettingsTab->ClearSelection();
            m_expressSettingsTab->ClearProcessor();
        }
        ClearProcessorDeviceList();
        if (m_groundPlanePrediction)
            m_groundPlanePrediction->RemoveGroundPlanes();
        canvas->ResetViews();
        ZynStatusBar* statusBar = ZynStatusBar::Instance();
        if (statusBar)
            statusBar->SetStatusText(QString(), true);

        // The mesh run must not outlive the objects it meshes.
        ZynProject* remeshProject = StopMeshRunBeforeClose(closeAll);
        ZynProjectManager* manager = ZynProjectManager::GetInstance();
        // From here on the old project may be deleted, and pointers taken from it before are no
        // longer to be used.
        answer = closeAll ? manager->CloseAllProjects(true) : manager->CloseProject(QString(), true);
        // Cleared at once so that no code reached before the next project is set, SetActiveProject
        // included, follows a pointer to a deleted project.
        m_activeProject = nullptr;

        SetActiveProject(true);
        // The project returned when the mesh run was stopped takes precedence over the new active
        // one. It was obtained before the close, so it must be one that stays open.
        StartMeshRun(remeshProject ? remeshProject : m_activeProject);
        if (ZynHomePageViewPorts* viewports = canvas->GetViewportPanel())
            viewports->SetViewportLayout(ZYN_VIEWPORT_SINGLE_1);
        // Zeroes the processor count of the project that is now active; if it was open before,
        // ShowNextProjectAfterClose loads its inventory again.
        ClearInventory();
        HideAllProperties();
        ResetViewControls();
        if (m_activeProject)
            m_activeProject->UpdateFaceDisplay(true);
        m_geometryTableFlag = false;

        // The manager made a fresh project, which gets its default layer and the welcome page. In
        // the other branch an already open project becomes visible and brings its own content.
        if (answer == ZynProjectManager::ClosedAndCreated) {
            if (m_activeProject)
                m_activeProject->CreateDefaultLayer();
            if (m_welcomePage) {
                m_welcomePage->BtnCheckedSetter();
                m_welcomePage->hideDynamicWidgets();
            }
            ShowWelcomeOnLaunch();
            if (m_expressSettingsTab)
                m_expressSettingsTab->UpdateUnitLabels();
            if (m_microphoneSettings)
                m_microphoneSettings->UpdateUnitLabels();
        } else if (m_activeProject) {
            ShowNextProjectAfterClose();
        }

        // Fills the project entries that were reset above, which needs the new active project in
        // place.
        UpdateProjectMenu();
        RefreshExportOverlay();
        OnEscapeKeyPressed();
        if (statusBar && m_activeProject) {
            // The arg call with two strings replaces both places in one pass, so a project name
            // that itself contains %2 is shown as it is.
            statusBar->SetStatusText(
                tr("%1 :: %2")
                    .arg(m_activeProject->GetProjectName(), m_activeProject->GetProperties()->projectTitle),
                true);
        }
        // RestoreMeasurementViewAfterClose uses both pointers without testing them, so this check
        // is its precondition.
        if (m_measurementViewer && m_activeProject)
            RestoreMeasurementViewAfterClose();
    });
    return answer;
}

// Shows the project that became active after a close. The caller guarantees that m_activeProject
// is set; it is not tested here.
void ZynHomePage::ShowNextProjectAfterClose()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    canvas->UpdateScene(true, false, false);
    canvas->AddAllViewpoints();
    // Emptied before LoadInventoryFromProject, so that rows are not added to those already in the
    // table.
    ClearInventory();
    if (m_processorSettings) {
        m_processorSettings->ShowDeviceOverviewTab();
        m_processorSettings->SetCurrentOutput(0);
    }
    LoadInventoryFromProject();
    HideObjectSettingsPanels();
    HideAllProperties();
    m_activeProject->UpdateFaceDisplay(true);
    m_activeProject->ApplyGridLimitsToAxisLimits();
    canvas->ShowPressureMap(false);
    UpdateLayerStates();
    // Keeps the current view, but takes over the project's units and its listening-surface
    // setting. The latter replaces the true passed to UpdateFaceDisplay above: with
    // showListeningSurface off, the last call passes false.
    ApplyProjectSettings(false, true, true);

    // Without the tab widget the model view counts as focused. The branch below is therefore
    // entered only when m_centralTabs exists, which is why it is used there without a test.
    const ZYN_CENTRAL_WIDGETS_TABS focus
        = m_centralTabs ? m_centralTabs->getCentralTabInFocus() : ZYN_MODEL_VIEW_TAB;
    if (focus == ZYN_OBJECT_SETTINGS_TAB || focus == ZYN_PROCESSOR_SETTINGS_TAB) {
        EnablePredictButton(false);
        m_activeProject->SetPredictionStatus(5);
        // A docked viewer gets its traces predicted automatically; a floating one is left out
        // here.
        if (m_measurementViewer && !m_centralTabs->isFloating(m_measurementViewer)) {
            m_measurementPredictionPending = true;
            autoPredictMvTraces(false);
        }
        if (m_ui && m_ui->cursorPositionWidget) {
            m_ui->cursorPositionWidget->hide();
            if (ZynStatusBar* statusBar = ZynStatusBar::Instance())
                statusBar->SetStatusText(QString(), false);
        }
        // Written again after autoPredictMvTraces, so the status ends at 5 whatever that call
        // left. RestoreMeasurementViewAfterClose then finds a status other than 0 and does not
        // start a prediction, even if the viewer floats.
        m_activeProject->SetPredictionStatus(5);
    }
}

void ZynHomePage::RestoreMeasurementViewAfterClose()
{
    // Overwrites the range stored in the project's settings, not just what the viewer shows.
    m_activeProject->GetSettings()->horizontalAxisRange = QStringLiteral("Full Range");
    m_measurementViewer->SetMeasurementViewerData(m_activeProject->GetMeasurementViewerData());
    m_measurementViewer->RestorePlotAxisSettings();
    m_measurementViewer->ResetToDefaults();
    // With headroom settings the generator level and noise start from zero.
    if (m_activeProject->GetMeasurementViewerData()) {
        if (ZynToolBar* toolBar = GetToolBar()) {
            // Both controls are muted, so setting them to zero does not run the handlers for a
            // user change. The zeros last until updateNoiseControls(false) below, which writes the
            // project's own level and noise if it has headroom settings.
            const QSignalBlocker levelBlocker(toolBar->genLevelValue);
            const QSignalBlocker noiseBlocker(toolBar->NoiseComboBox);
            toolBar->genLevelValue->setValue(0);
            toolBar->NoiseComboBox->setCurrentIndex(0);
        }
    }
    const bool statusReady = m_activeProject->GetPredictionStatus() == 0;
    const ZYN_CENTRAL_WIDGETS_TABS focus
        = m_centralTabs ? m_centralTabs->getCentralTabInFocus() : ZYN_MODEL_VIEW_TAB;
    const bool viewerFloats = m_centralTabs && m_centralTabs->isFloating(m_measurementViewer);
    // The prediction starts only if its result would be visible: the viewer has the focus or
    // floats in its own window. With status 0, the model view focused and the viewer docked,
    // nothing is started.
    if (statusReady && (focus == ZYN_MEASUREMENT_VIEW_TAB || viewerFloats)) {
        OnPredictButtonClicked();
        // Cleared after the click, as the prediction has just been requested and is no longer due.
        m_measurementPredictionPending = false;
    }
    m_measurementViewer->RestoreFromProjectData();
    // Comes after the project data is restored, so that the toolbar takes the level and noise from
    // it.
    updateNoiseControls(false);
    m_measurementViewer->UpdateEnvironmentLabels();
    m_measurementViewer->RestoreMaximizedPlot();
}

// Pushes the active project's settings into units, scene, panels and grid. resetView updates the
// viewports, unitsUpdate switches the global units, and showLsUpdate applies the listening-surface
// setting. Without an active project only the unit labels, the grid and the rendering are
// refreshed.
void ZynHomePage::ApplyProjectSettings(bool resetView, bool unitsUpdate, bool showLsUpdate)
{
    // CloseProject reaches this method through ShowNextProjectAfterClose with its own batch still
    // open, so batches have to nest.
    const ZynRenderBatch batch;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (m_activeProject) {
        const ZynProjectSettings* settings = m_activeProject->GetSettings();
        if (unitsUpdate) {
            // Has to be read before the units are set below. Afterwards old and new unit would be
            // the same and the shown distances would not be converted.
            const int shownUnit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
            ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, settings->temperatureUnit);
            ZynUnitManager::SetCurrentUnit(ZYN_UNIT_PRESSURE, settings->pressureUnit);
            ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, settings->weightUnit);
            ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, settings->distanceUnit);
            ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE,
                ZynUnitManager::ConvertUnitsToString(settings->dxfUnits, ZYN_UNIT_DXF_DISTANCE, true));
            if (m_propertiesTab) {
                m_propertiesTab->UpdateUnitLabels();
                m_propertiesTab->ConvertUnits();
            }
            if (m_arrayRectangle)
                m_arrayRectangle->UpdateUnitLabels();
            // The insert windows hold positions still to be inserted.
            const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
            if (unit != shownUnit) {
                // The factor leads from the shown unit to the new one, as convertShownDistances
                // multiplies by it; swapping the two arguments would invert the conversion.
                const double factor = ZynUnitManager::GetUnitFactor(shownUnit, unit, ZYN_UNIT_DISTANCE);
                for (QWidget* window : std::initializer_list<QWidget*> {
                         m_lsInsert, m_microphoneInsert, m_geometryInsert, m_visualAidInsert })
                    convertShownDistances(window, factor);
            }
        }
        m_activeProject->UpdateAllSpeakerMarkers();
        // Two calls with separate settings: the flag true goes with the geometry representation,
        // false with that of the other objects.
        m_activeProject->SetRepresentationOfAllObjects(settings->geometryRepresentation, true);
        m_activeProject->SetRepresentationOfAllObjects(settings->objectRepresentation, false);
        m_activeProject->SetDisplayLayerColors(settings->showLayerColour);
        UpdateObjectSettings(false);
        if (showLsUpdate)
            m_activeProject->UpdateFaceDisplay(settings->showListeningSurface);
        if (m_advancedProperties)
            m_advancedProperties->ResetPreviewCamera();
        m_activeProject->SetLabelVisibilityOfAllObjects(settings->showAnnotations);
        m_activeProject->HighlightPickedObjects(true);
    }
    canvas->UpdateGrid();
    if (resetView)
        canvas->UpdateViewPorts(true);

    // The label updates from here on do not depend on unitsUpdate or on an active project; they
    // run on each call for the panels that exist.
    if (m_advancedProperties)
        m_advancedProperties->UpdateUnitLabels();
    if (m_expressSettingsTab)
        m_expressSettingsTab->UpdateUnitLabels();
    if (m_microphoneSettings)
        m_microphoneSettings->UpdateUnitLabels();
    if (m_geometryInsert)
        m_geometryInsert->UpdateUnitLabels();
    if (m_visualAidInsert)
        m_visualAidInsert->UpdateUnitLabels();
    if (m_groupedSettings)
        m_groupedSettings->UpdateUnitLabels();
    if (m_multipleSettings)
        m_multipleSettings->UpdateUnitLabels();
    if (m_groupedMicSettings)
        m_groupedMicSettings->UpdateUnitLabels();

    if (m_activeProject) {
        const ZynGridSettings* grid = m_activeProject->GetGridSettings();
        if (m_ui) {
            m_ui->actionGrid_On_Off->setChecked(grid->showGrid);
            m_ui->actionGrid_Scale_Show_Hide->setChecked(grid->showGridScale);
        }
        canvas->UpdateAxis(grid->showAxis);
        canvas->RenderViews();
    }
    canvas->RenderVisibleViews();
    canvas->RenderViews();
}

// Empties the inventory in the window and also in the active project, whose processor count and
// recorder are reset. To show a project's content again, LoadInventoryFromProject has to follow.
void ZynHomePage::ClearInventory()
{
    if (m_inventoryModel)
        m_inventoryModel->Clear();
    // Setting the row count to 0 removes the rows and their items but keeps the columns and
    // headers.
    if (m_ui)
        m_ui->GeometryTable->setRowCount(0);
    if (m_activeProject) {
        m_activeProject->SetProcessorCount(0);
        m_activeProject->GetInventoryRecorder()->Clear();
        if (m_measurementViewer)
            m_measurementViewer->ClearProcessorList();
    }
    if (m_ui) {
        m_ui->expressSettingsRename->hide();
        m_ui->comboBoxSwitch->hide();
    }
    // Hides the content of the processor window, not the window itself, and is skipped while no
    // central widget is set.
    if (m_processorSettings && m_processorSettings->centralWidget())
        m_processorSettings->centralWidget()->hide();
    ClearProcessorDeviceList();
    SetInventoryColumnWidths();
}

void ZynHomePage::ClearProcessorDeviceList()
{
    if (m_processorSettings)
        m_processorSettings->ClearProcessors();
}

void ZynHomePage::UpdatePredictButtonText()
{
    // Without a project the button keeps its last text, since the wording depends on a project
    // setting: Predict GP with enableReflectiveProperty on, Predict with it off.
    if (!m_activeProject)
        return;
    if (ZynToolBar* toolBar = GetToolBar()) {
        toolBar->predict->setText(m_activeProject->GetSettings()->enableReflectiveProperty
                ? QStringLiteral("Predict GP")
                : QStringLiteral("Predict"));
    }
}

void ZynHomePage::ResetViewControls()
{
    TraceMethod("ResetViewControls");
    if (!m_activeProject)
        return;
    // Only the value 1 unchecks the perspective action; other values check it. setChecked emits
    // toggled when the state changes, but not triggered.
    m_ui->actionPerspective_View->setChecked(m_activeProject->GetSettings()->viewProjection != 1);
    HideObjectSettingsPanels();
    // The processor window shows nothing until a processor of the project is listed.
    if (m_processorSettings && m_processorSettings->centralWidget()
        && m_processorSettings->GetProcessorCount() == 0)
        m_processorSettings->centralWidget()->hide();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (!canvas)
        return;
    const ZynGridSettings* grid = m_activeProject->GetGridSettings();
    // Without grid settings the axis is shown.
    canvas->UpdateAxis(grid ? grid->showAxis : true);
    canvas->RenderViews();
}

void ZynHomePage::updateNoiseControls(bool reset)
{
    TraceMethod("updateNoiseControls");
    const ZynMeasurementViewerData* data
        = m_activeProject ? m_activeProject->GetMeasurementViewerData() : nullptr;
    const ZynHeadroomSettings* headroom = data ? data->GetHeadroom() : nullptr;
    // Applies to a reset as well: without headroom settings the controls keep what they show, even
    // if reset is true.
    if (!headroom)
        return;
    // The controls show the project's values; they are no user change.
    ZynToolBar* toolBar = GetToolBar();
    // Both blockers last until the end of the method, so they cover either branch.
    const QSignalBlocker levelBlocker(toolBar->genLevelValue);
    const QSignalBlocker noiseBlocker(toolBar->NoiseComboBox);
    if (reset) {
        toolBar->genLevelValue->setValue(0.0);
        toolBar->NoiseComboBox->setCurrentIndex(0);
    } else {
        toolBar->genLevelValue->setValue(headroom->GetSignalLevel());
        // setCurrentText on a combo box that is not editable selects the entry with exactly this
        // text and changes nothing if none matches, so the stored name is normalized first.
        toolBar->NoiseComboBox->setCurrentText(
            ZynMeasurementViewer::NormalizeNoiseName(headroom->GetSelectedNoise()));
    }
}
