// The main window of Tarvek 3D: builds the whole working surface (forms,
// inventory models, 3D views, every panel and dialog, central tabs, default
// project) in one fixed order and tears it down in a fixed order.
//
// Where its parts are defined (ZynHomePage<topic>.cpp unless named):
//   construction, tear-down         ZynHomePage.cpp, Forms (.h), Wiring
//   project in and out              OpenProject, ProjectCommands, Save, AutoSave
//   inventory tables                Inventory, InventoryTables, InventorySelection,
//                                   InventoryLocks, InventoryRenames, Delegates (.h)
//   panels and object settings      PropertyPanels, ObjectSettings, OwnPanelCalls
//   insert commands                 InsertCommands, ProcessorCommands, Primitives (.h)
//   editing, undo                   Editing, EditTools, ArrayConversions, Undo
//   side-bar tools and modifiers    Tools (.h), ToolState, Modifiers (.h),
//                                   ModifierMessages
//   layers                          LayerEvents
//   prediction                      Predict, MeshQueue, Clearing
//   drawings, imports, exports      Drawings, Imports, Exports, Screenshot,
//                                   ScreenshotCommands
//   modes, banners, help, keys      Modes, Banners, Help, Keys
#pragma once

#include "common/ZynCommonTypes.h"
#include "main/ZynInventoryFollowUps.h"
#include "main/ZynPanelCalls.h"
#include "main/ZynRename.h"
#include "main/ZynScreenShotPreview.h"
#include "model/scene/LSIntersectionData.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "processors/model/ZynProcessorTypes.h"
#include "view3d/ZynViewTypes.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector3D>
#include <QVector>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Declared with its underlying type; the full free-draw header pulls in VTK.
enum ZYN_FREE_DRAW_OPERATIONS : int;
enum ZYN_MODIFIER_TYPE : std::int32_t;
using ZYN_MODIFIERS = ZYN_MODIFIER_TYPE;

class QAction;
class QCloseEvent;
class QProgressDialog;
class QDialog;
class QThread;
class ZynPredictionWorkerThread;
class ZynMeshQueue;
class QMouseEvent;
class QKeyEvent;
class QEvent;
class QPoint;
class QColor;
class QActionGroup;
class QItemSelection;
class QMenu;
class QModelIndex;
class QAbstractItemView;
class QProgressDialog;
class QCursor;
class QPushButton;
class QTableWidgetItem;
class QTableView;
class QTimer;
class QVBoxLayout;
class Ui_ZynExpressSettings;
class Ui_ZynHomePage;
class Ui_ZynHomePageSideBarWidget;
class ZynHomePageForms;
class ZynAboutTarvek3D;
class ZynAdvancedProperties;
class ZynArrayRectangle;
class ZynAutoSaveRing;
class ZynAutoSplay;
class ZynDetachableTabWidget;
class ZynExpressSettingsTab;
class ZynExportWriters;
class QResizeEvent;
class ZynFlownLSObjectSettings;
class ZynGeometryInsert;
class ZynGradientLSObjectSettings;
class ZynGroundPlanePrediction;
class ZynGroundStackedLSObjectSettings;
class ZynGroupedLSObjectSettings;
class ZynGroupedMicObjectSettings;
class ZynHomePageModifiers;
class ZynHomePagePrimitives;
class ZynHomePageTools;
class ZynImportGraphics;
class ZynImportTarvekXT;
class ZynIndividualLSObjectSettings;
class ZynModelSpaceView;
class ZynObject;
class ZynObjectAssembly;
class ZynSystemObject;
class ZynPrimitiveProperties;
class ZynViewport;
class ZynActor;
class ZynInventoryModel;
class ZynLSInsert;
class ZynLayer;
class ZynLayerManagement;
class ZynLicenseAgreement;
class ZynLoudspeakerSystemReport;
class ZynMeasurementViewer;
class ZynMicrophoneInsert;
class ZynMicrophoneObjectSettings;
class ZynMultilevelVisualAidInsert;
class ZynMultipleLSObjectSettings;
class ZynNPointSourceLSObjectSettings;
class ZynPointSourceLSObjectSettings;
class ZynProcessorInsert;
class ZynProcessorSettings;
class ZynProject;
class ZynProjectPreferences;
class ZynProjectProperties;
class ZynPropertiesTab;
class ZynRename;
class ZynScreenShotPreview;
class ZynSignalProcessorManagement;
class ZynSystemLoudSpeakerArray;
class ZynToolBar;
class ZynTypedInventoryModel;
class ZynVESKLSObjectSettings;
class ZynVersionUpdate;
class ZynViewManagement;
class ZynVisibleInventoryModel;
class ZynWelcomePage;
class QThread;
class ZynPredictionWorkerThread;
class ZynPredictionSteps;

class ZynHomePage : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynHomePage(QWidget* parent = nullptr);
    ~ZynHomePage() override;

    // Where the constructor reads the primary screen's width (tests replace
    // it before construction); null restores the default.
    using ScreenWidthProvider = std::function<int()>;
    static void SetScreenWidthProvider(ScreenWidthProvider provider);

    // --- Drawings, screenshots, array conversions and help ---
    // Copy a DXF or SketchUp drawing into the active project, read it and fit
    // the model-space limits and the grid to it when asked.
    void LoadDXFFile(const QString& path, bool refresh, bool limitsFromFile);
    void LoadSKPModel(const QString& path, bool refresh, bool limitsFromFile);
    // Where the drawing loads read the bounds of the project's drawing (tests
    // replace it before a load; null restores the project's own bounds).
    using DrawingBoundsProvider
        = std::function<void(ZynProject* project, bool sketchUp, double bounds[6], bool& valid)>;
    static void SetDrawingBoundsProvider(DrawingBoundsProvider provider);
    // The drawing-import commands set it when the user chose to replace the
    // project's drawing; the next drawing load consumes it.
    void SetDrawingReplacePending(bool pending) { m_replacePending = pending; }
    // The flown element list of a gradient array: the grid copied, the
    // subwoofers given their facing variant; counts per model name. An
    // unknown grid leaves both outputs empty.
    static void BuildGradientElementList(const std::vector<ZynLoudSpeakerElement>& source,
        std::vector<ZynLoudSpeakerElement>& elements, QMap<QString, int>& models);
    void ConvertGradientToFlown(const QString& name);
    void CreateFlownFromGradient(
        std::vector<ZynLoudSpeakerElement> elements, QMap<QString, int> models, const QString& name);
    void ConvertFlownToIndividual(const QString& name, const QList<QVector3D>& positions,
        const QStringList& names, const QList<QVector3D>& rotations);
    void ConvertGroundStackedToIndividual(const QString& name, const QList<QVector3D>& positions,
        const QStringList& names, const QList<QVector3D>& rotations);
    void ConvertGradientToIndividual(const QString& name, const QList<QVector3D>& positions,
        const QStringList& names, const QList<QVector3D>& rotations);
    void ConvertPointSourceToIndividual(const QString& name, const QList<QVector3D>& positions,
        const QStringList& names, const QList<QVector3D>& rotations);
    // The base model of a subwoofer's rigging variant; other names unchanged.
    static QString ReducedModelName(const QString& model);
    // Where a screenshot is rendered (tests replace the renderers; null
    // restores the views and the measurement viewer).
    using ScreenshotRenderer
        = std::function<void(const QString& path, ZYN_IMAGE_TYPES type, ZynScreenShotContents contents)>;
    static void SetScreenshotRenderer(ScreenshotRenderer renderer);
    // The Insert Processor context menu (Insert Processor, Help); the caller
    // pops it up and it deletes itself on close.
    QMenu* BuildInsertProcessorMenu();
    // Takes a loudspeaker system (by name) out of the views and the project.
    void RemoveSystemObject(const QString& name);

    // --- Small view dialogs (global offset, move axis) and the layer tree ---
    // Runs such a dialog modally; tests replace it (null restores QDialog::exec).
    using DialogRunner = std::function<int(QDialog& dialog)>;
    void SetDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }

private:
    int RunToolDialog(QDialog& dialog);
    DialogRunner m_dialogRunner;
    // Attaches the project's layer manager to the side bar's layer tree.
    void ShowProjectLayers(ZynProject* project);
    // Binds the layer management window to the project's layers and memories.
    void ShowProjectLayerManagement(ZynProject* project);
    // Unbinds the layer tree and the layer management window while a load
    // thread fills the active project's layers.
    void DetachLayerListsForLoad();
    // --- end of small view dialogs and layer tree ---

private:
    // The steps the two drawing loads share (exceptions leave the second).
    void ConvertToIndividual(ZYN_INVENTORY_TYPE kind, const QString& name, const QList<QVector3D>& positions,
        const QStringList& names, const QList<QVector3D>& rotations);
    // Applies the project's five loudspeaker display settings to every system.
    void ReapplySystemDisplaySettings();
    // Removes a converted array's system from the project, views and inventory.
    void RemoveConvertedSource(const QString& name, ZYN_INVENTORY_TYPE kind);
    void LoadDrawing(bool sketchUp, const QString& path, bool refresh, bool limitsFromFile);
    void LoadDrawingIntoProject(
        ZynProject* project, bool sketchUp, const QString& path, bool refresh, bool limitsFromFile);

public:
    ZynScreenShotPreview* GetScreenShotPreview() const { return m_screenShotPreview; }
    QString GetHelpPage() const { return m_helpPage; }
    void SetHelpPage(const QString& page) { m_helpPage = page; }

    // Clears the interaction-enabled flag for a project-opening command and
    // sets it again when the command leaves, normally or by an exception.
    class InteractionFlagGuard
    {
    public:
        explicit InteractionFlagGuard(ZynHomePage* window);
        ~InteractionFlagGuard();
        InteractionFlagGuard(const InteractionFlagGuard&) = delete;
        InteractionFlagGuard& operator=(const InteractionFlagGuard&) = delete;
        bool armed = false;

    private:
        ZynHomePage* m_window;
    };

    // As InteractionFlagGuard, for the switch to another open project; on
    // leaving it also queues the measurement-view prediction check.
    class ProjectSwitchGuard
    {
    public:
        explicit ProjectSwitchGuard(ZynHomePage* window);
        ~ProjectSwitchGuard();
        ProjectSwitchGuard(const ProjectSwitchGuard&) = delete;
        ProjectSwitchGuard& operator=(const ProjectSwitchGuard&) = delete;
        bool armed = false;

    private:
        ZynHomePage* m_window;
    };

    // The inventory chain: every item of the active project, the visible
    // ones, and the typed filters over those for the loudspeaker, processor
    // and microphone tables and the express-settings switch (every kind but
    // geometry). Each filter is a Qt child of its source.
    ZynInventoryModel* GetInventoryModel() const { return m_inventoryModel; }
    ZynVisibleInventoryModel* GetVisibleInventoryModel() const { return m_visibleInventoryModel; }
    ZynTypedInventoryModel* GetLoudspeakerInventoryModel() const { return m_loudspeakerInventoryModel; }
    ZynTypedInventoryModel* GetProcessorInventoryModel() const { return m_processorInventoryModel; }
    ZynTypedInventoryModel* GetMicrophoneInventoryModel() const { return m_microphoneInventoryModel; }
    ZynTypedInventoryModel* GetSwitchInventoryModel() const { return m_switchInventoryModel; }

    ZynProject* GetActiveProject() const { return m_activeProject; }
    Ui_ZynHomePage* GetForm() const { return m_ui; }
    Ui_ZynHomePageSideBarWidget* GetSideBarForm() const { return m_sideBar; }
    Ui_ZynExpressSettings* GetExpressSettingsForm() const { return m_expressSettings; }
    // The three forms applied to the window.
    ZynHomePageForms& Forms() const { return *m_forms; }
    // Offers the welcome page at start-up (when the settings ask for it).
    void ShowWelcomeOnLaunch();
    ZynDetachableTabWidget* GetCentralTabs() const { return m_centralTabs; }
    QWidget* GetModelViewPage() const { return m_modelViewPage; }
    QWidget* GetObjectSettingsPage() const { return m_objectSettingsPage; }
    ZynProcessorSettings* GetProcessorSettings() const { return m_processorSettings; }
    ZynProcessorInsert* GetProcessorInsert() const { return m_processorInsert; }
    // Null until Tools > Signal Processor Management first runs.
    ZynSignalProcessorManagement* GetProcessorManagement() const { return m_processorManagement; }
    ZynMeasurementViewer* GetMeasurementViewer() const { return m_measurementViewer; }
    ZynWelcomePage* GetWelcomePage() const { return m_welcomePage; }
    ZynHomePageTools* GetTools() const { return m_tools; }
    ZynVersionUpdate* GetVersionUpdate() const { return m_versionUpdate; }
    ZynHomePageModifiers* GetModifiers() const { return m_modifiers; }
    ZynHomePagePrimitives* GetPrimitives() const { return m_primitives; }
    ZynPropertiesTab* GetPropertiesTab() const { return m_propertiesTab; }
    ZynExpressSettingsTab* GetExpressSettingsTab() const { return m_expressSettingsTab; }
    ZynViewManagement* GetViewManagement() const { return m_viewManagement; }
    ZynToolBar* GetToolBar() const;
    QTimer* GetAutoSaveTimer() const;
    int GetScreenWidth() const { return m_screenWidth; }
    QString GetFileDialogFolder(int which) const { return m_fileDialogFolders[which]; }
    static constexpr int FileDialogFolderCount = 6;

    // The kept handles of the connections that ConnectViewSignals made for
    // one view (empty for a view it never saw).
    QVector<QMetaObject::Connection> ViewConnections(const ZynModelSpaceView* view) const
    {
        return m_viewConnections.value(view);
    }

    // The kept handles of one wiring table, in the order the constructor
    // made them: "sideBar", "viewportPanel", "views".
    QVector<QMetaObject::Connection> ConnectionTable(const QString& name) const
    {
        return m_connectionTables.value(name);
    }

    bool IsInteractionEnabled() const { return m_interactionEnabled; }
    // Cleared by the project-opening commands, set again by their guard.
    void SetInteractionEnabled(bool enabled) { m_interactionEnabled = enabled; }
    bool IsAskBeforeClosing() const { return m_askBeforeClosing; }
    bool IsModelViewPrediction() const { return m_modelViewPrediction; }
    bool IsObjectSettingsToolMode() const { return m_objectSettingsToolMode; }
    bool IsMeasurementPredictionPending() const { return m_measurementPredictionPending; }
    bool IsPredictionRunning() const { return m_predictionRunning; }
    // The measurement view is the tab in focus or floats on its own.
    bool IsMeasurementViewActive() const;
    void SetSavedMoveRotateEnable(bool move, bool rotate)
    {
        m_savedMoveEnable = move;
        m_savedRotateEnable = rotate;
    }

    // Enabling rules of the menus, side-bar tools and prediction buttons.
    void EnableModifiers(bool enable);
    void EnableViewTools(bool enable);
    void EndTrimMode();
    void EnablePredictButton(bool enable);

    // Shows the development-only entries (Beam Lines, Prediction Plane SPL,
    // the Modes menu) when the active project runs in the development mode.
    void ApplyApplicationMode();

    // Project switching, menus and notices, called by the construction.
    void SetActiveProject(bool switching);
    void UpdateRecentFileMenu(bool templates);
    // Makes `button` (or none) the pressed side-bar tool: releases the previous
    // one, disables the new one when `disable`, and sets the view cursor.
    void SetModelButtonState(QPushButton* button, bool disable = true, bool setCursor = false);
    void SetupMenuTexts();
    bool IsConnectedToNetwork();
    void onNewVersionAvailable(const QString& version);
    void onNewSpeakerFilesAvailable(const QString& models);

    // Keeps a copy of an imported drawing in the active project's working
    // folder: 0, or 22 when it could not be copied (the previous copy stays).
    // `targetName` stores it under another name (default: its own).
    int CopyFileToProjectFolder(const QString& path, const QString& targetName = QString());

    // The side-bar modifier button carrying the check mark, with its menu
    // action; null clears the mark. The trim button also disables the view
    // tools and the modifiers.
    void SetModifierButtonChecked(QPushButton* button);
    QPushButton* GetCheckedModifierButton() const { return m_checkedModifierButton; }
    void DoApplyModifiers(ZYN_MODIFIERS kind);
    // Re-applies the View menu's export overlay to the shown views.
    void RefreshExportOverlay();
    // --- Tool state and display toggles ---
    // The cursor of the first view's tool in the project's contrast mode
    // (the arrow for other tools and without a project).
    QCursor GetToolCursor() const;
    // The export overlay from the View menu and the project after a project
    // or viewport-layout change.
    void RestoreExportOverlay();
    bool IsRotateAllowed() const { return m_rotateAllowed; }
    bool IsMoveAllowed() const { return m_moveAllowed; }
    // --- end of tool state ---

    // Receivers of view signals that are not Qt slots (a by-name pass of the
    // forms would look for a sender of an on_ name).
    void on_clearAllInventorySelection();

    // Project commands: closing the active project (or all of them) with
    // every panel and view brought in step; 16 when an empty project took
    // the place of the last one, 15 when another open project is active.
    int CloseProject(bool closeAll);
    // Empties everything the inventory panels show.
    void ClearInventory();
    // The tool bar's Predict caption follows the ground-plane switch.
    void UpdatePredictButtonText();
    // After a new, closed or switched project: the Perspective View entry
    // from the project, the object-settings panels hidden, an empty processor
    // window shows nothing, the views' axes from the project's grid.
    void ResetViewControls();
    // The tool bar's generator level and test noise: zero and the first
    // noise with `reset`, else the project's headroom settings.
    void updateNoiseControls(bool reset);
    // --- Auto-save, mesh queue, modifier messages, clearing (inventory topic) ---
    // Where AutoSaveTask takes its time stamp (tests fix it); null restores the clock.
    using AutoSaveClock = std::function<QDateTime()>;
    void SetAutoSaveClock(AutoSaveClock clock);
    int GetAutoSaveIndex() const;
    QString GetAutoSaveSlot(int index) const;
    // Clears the meshing state of the objects before a save (the auto-save's
    // name of PrepareMeshesForSave).
    void ResetMeshingFlags();
    // The running mesh thread and its worker (null while none exists).
    QThread* GetMeshThread() const;
    ZynPredictionWorkerThread* GetMeshWorker() const;
    // Objects a finished or interrupted mesh run left unmeshed.
    void SetPendingMeshList(const QList<ZynObject*>& objects);
    // Processor removals asked for while a prediction runs wait for the worker's Finished.
    void ConnectPredictionFinished(ZynPredictionWorkerThread* worker);
    void SetPredictionRunning(bool running) { m_predictionRunning = running; }
    // True when one of the project's SPL surface results names the layer (exact match).
    bool IsLayerInPrediction(const QString& layer) const;
    // Hides every object-settings panel that exists.
    void HideObjectSettingsPanels();
    // Hides each shown object-settings panel whose object lies on a hidden layer.
    void HidePanelsOfHiddenObjects();
    // Rebuilds the inventory tables from the active project.
    void LoadInventoryFromProject();
    // After a group, an ungroup or their undo: the inventory lists what a
    // load of the project would list (a group stands for its members).
    void SyncInventoryWithGroups();
    // Adds one processor to the inventory, the processor window, the viewer
    // and (unless a column processor) the express settings; `last` selects
    // it in the processor window and the express settings.
    void InsertProcessorToInventory(const QString& type, const QString& name, const QString& id, bool last);
    // Deletes the processors selected in the processor table (and a column
    // system of the same name); while a prediction runs, once it has finished.
    void DeleteSelectedSignalProcessors();
    // Selects an object (by GUID) in its table, the scene and the express settings.
    void HighlightObject(
        const QString& guid, bool loudspeaker, bool microphone, bool add, bool pick, bool geometry);
    // What a modifier result code shows: `fromView` is the subtract tool's
    // report (kind unused), else the modifier of `kind` ran through the project.
    // Codes without a message take the success path (shown false).
    struct ModifierMessage
    {
        bool shown = false;
        QString text;
        int type = 0;
        QString title;
        bool reset = false;
        // Shown with a message id the user may suppress; the success path follows.
        bool suppressible = false;
    };
    static ModifierMessage ModifierMessageFor(int code, int kind, bool fromView);
    // What the mesh worker uses to mesh one object (tests record the order).
    void SetMeshSteps(std::shared_ptr<ZynPredictionSteps> steps);

signals:
    void selectdObjectFromInventory(ZynObject* object);
    void electricalConsumptionConvertToIndividual(int voltageIndex);

    // --- Drawings, screenshots and help: slots ---
public slots:
    void ExportScreenshot(const QString& path, ZYN_IMAGE_TYPES type, ZynScreenShotContents contents,
        bool exportPressureMap = true, const QString& fileName = QString(), bool includeWatermark = false,
        ZynExportResolution resolution = ZYN_EXPORT_SCREEN_DPI);
    void HomePageHelp();

public slots:
    // Starts an empty project and brings every view and panel in step.
    void CreateNewProject();
    // Pushes the active project's units, display settings and grid into the
    // views and panels.
    void ApplyProjectSettings(bool resetView, bool unitsUpdate, bool showLsUpdate);
    // Redraws the pressure maps after an SPL display change; nothing without
    // prediction results.
    void ApplySPLSettings(bool typeChange, bool valueChange, bool resChange);
    void updateSPLRangeLabels(bool show);
    void ClearRecentFileTriggered();
    void EnableMenus(bool enable);
    void DisableEditMenuTabs();
    void EnableTools(bool enable);
    void EnableRotatePan();
    void DisableToolsOnLayerLock(bool locked);
    void EnableToolsforObjectSettings(bool enable);
    void EnablePredictOnMVProcessorChange(const QString& processor, bool refresh = true);
    void KeyEventTriggerPrediction();
    void ElectricalConsumptionValueChanged(int index);
    void SetMicrophonesForPrediction(const QStringList& microphones);

    void OnEscapeKeyPressed();
    void TweakUi();
    void modelSpaceShortcut();
    void objectSettingsShortcut();
    void deviceConfigurationShortcut();
    void measurementViewerTabShortcut();

    // Menu, button and table slots.
    void onActionNewProjectTriggered();
    void onActionOpenProjectTriggered();
    void onActionOpenTarvekXTProjectTriggered();
    // True when saved or nothing to save; false when cancelled or not saved.
    bool onActionSaveProjectTriggered();
    void onActionSaveAsTriggered();
    void onActionImportGraphicsTriggered();
    void onActionImportSKPTriggered();
    void onActionImportGeometriesTriggered();
    void OnMSScreenshotClick();
    void OnMVScreenshotClick();
    void onActionMicDataToExcelTriggered();
    void onActionInventoryToExcelTriggered();
    void onActionProcessorPatchListTriggered();
    void onActionLoudSpeakerToDXFTriggered();
    void ShowLoudspeakerSystemReport();
    void onActionPredictionPlainDataReportTriggered();
    void onActionLiveMeasurementToASCIIOld();
    void onActionLoudspeakerPositionsTriggered();
    void onActionPreferencesTriggered();
    void onActionProjectPropertiesTriggered();
    void onActionCloseProjectTriggered();
    void onActionExitTriggered();
    void onActionUndoTriggered();
    void onActionRedoTriggered();
    void onActionDeleteTriggered();
    // Edit > Delete: the selected processor rows through the processor's
    // delete path when they are the selection, else the picked objects.
    void OnDeleteActionTriggered();
    void onActionDuplicateTriggered();
    void onActionGroupTriggered();
    void onActionExplodeTriggered();
    void onActionConvertToFlownLoudSpeakerSystemTriggered();
    void onActionConvertToIndividualLoudspeakersTriggered();
    void onMenuActionGroundPlanePredictionTriggered();
    void onActionCutTriggered();
    void onActionCopyTriggered();
    void onActionPasteTriggered();
    void onActionPasteToCoordinates();
    void onZoomToExtentBtnClicked();
    void UpdateExportOverlayLines();
    void onActionGeometryTriggered();
    void onActionMultilevelVisualAidTriggered();
    void onActionSignalProcessorTriggered();
    void onActionLoudspeakerSystemTriggered();
    void onActionMicrophoneTriggered();
    void onActionLayerManagementTriggered();
    void onActionViewManagementTriggered();
    void onActionTraceManagementTriggered();
    void onActionSignalProcessorManagementTriggered();
    void OnUpdateAldrenNodeInProcessorSettings();
    void onActionAutoSplayTriggered();
    void onMoveAxisReferencePoint();
    void onGlobalOffset();
    void onActionProject1Triggered();
    void onActionProject2Triggered();
    void onActionProject3Triggered();
    void onActionProject4Triggered();
    void onActionProject5Triggered();
    void onActionHelpContentsTriggered();
    void onActionReleaseNotesTriggered();
    void DisplayVersionUpdate();
    void onActionEULATriggered();
    void onActionAboutTarvek3DTriggered();
    void onActionRiggingSafetyLimitsTriggered();
    void onShowHistory();
    void onActionDevelopmentTriggered();
    void onActionInHouseTriggered();
    void onActionPublicTriggered();
    void OnPredictButtonClickedToolBar();
    void OnClearButtonClicked();
    void onBtuCalculatorButtonClicked();
    void onLeftSliderButtonClicked();
    void onRightSliderButtonClicked();
    void onExpressSettingsRenameClicked();
    void onLoudspeakerBtnClicked();
    void onMicBtnClicked();
    void onSignalBtnClicked();
    void onGeometryBtnClicked();
    void on_LSAdvancedSettingsButton_clicked();
    void OnPredictButtonClicked();
    void AutoSaveTask();
    void OnCenterLineVisibilityMenuClick(bool shown = false);
    void OnCogLineVisibilityMenuClick(bool checked);
    void OnBeamLineVisibilityMenuClick(bool shown = false);
    void OnBaseRPMarkerVisibilityMenuClick(bool checked);
    void OnFrontRPMarkerVisibilityMenuClick(bool checked);
    void OnRearRPMarkerVisibilityMenuClick(bool checked);
    void OnActionGridClicked(bool checked);
    void OnActionGridScaleClicked(bool checked);
    // Ctrl+D: the views take it themselves; this says on the status line what to point at.
    void OnImpactPointDistanceToggled(bool on);
    void onActionPerspectiveViewTriggered(bool checked);
    void onActionViewPointsToggled(bool checked);
    void OnShowWelcomePageChanged(bool checked);
    void onViewAllBtnToggled(bool checked);
    void onLoudspeakerPBToggled(bool checked);
    void onMicrophonePBToggled(bool checked);
    void onSignalPBToggled(bool checked);
    void onGeoPBToggled(bool checked);
    void on_processorAdvancedSettingsButton_clicked(bool checked);
    void onComboBoxSwitchCurrentIndexChanged(int index);
    void onComboBoxSwitchActivated(int index);
    void onGeometryTableClicked(const QModelIndex& index);
    void onMicroPhonesTableWidgetClicked(const QModelIndex& index);
    void onLoudSpeakerTableClicked(const QModelIndex& index);
    void onLoudSpeakerTableItemRightClicked(const QModelIndex& index);
    void onSignalProcessorTableClicked(const QModelIndex& index);
    void OnGeometryTableDoubleClicked(QTableWidgetItem* item);
    void OnGeometryTableItemChanged(QTableWidgetItem* item);
    // View reports.
    void OnClearSplValues();
    void SetPropertiesOnUI(ZYN_OBJECT_TYPE type);
    void RenderObjects(bool render);
    void RefreshCanvas();
    void UpdateGrid();
    void UpdateAxis(bool shown);
    void UpdateContrastMode();
    void RenderWithUpdateFlag();
    void OnControlKeyPressed();
    void OnControlKeyReleased();
    void OnDeleteKeyPress();
    void OnDeleteObjProcessComplete();
    ZynPrimitiveProperties* getPrimitiveProperties();
    void ClearAdvancedPropsView();
    void OnMousePosChanged(float x, float y, float z);
    void OnCursorPositionUpdate(double x, double y, double z);
    void OnMouseUpPosInMV(std::array<double, 3> point);
    void OnViewPointModified(const ZynViewport* viewport, bool orbit, ZYN_CANVAS_POSITION position);
    void SelectTools(ZynTools tool);
    void OnGeometryAdded(ZynActor* actor);
    void OnGeometryRemoved(ZynActor* actor);
    void OnObjectsHighlighted();
    void ShowMaxSPLSettings();
    void ExportRiggingReport();
    void MicrophoneAdvancedSettings();
    void SetLoudSpeakerPosition(double& x, double& y, double& z, bool microphone);
    void onAddPointViaMouse(double x, double y, double z, ZYN_FREE_DRAW_OPERATIONS operation);
    // Pushes x, y, z triples (metres) into the properties panels; the flag marks a multi-level visual aid.
    void LoadFreeDrawPoints(std::vector<double> points, bool multiLevel);
    void RefreshAdvancedProperties(bool refresh);
    void ResetModifiersMenuOptions(bool reset);
    void enableSingleTrimActivated(ZynActor* actor);
    void enableMultipleTrimActivated(ZynActor* first, ZynActor* second);
    void showPropertiesTabOnPrimitivesClick();
    void flipMirrorToolSelected();
    void selectedObjectFromTable();
    void singleTrimActor();
    void DoSubtractModifiers(int code);
    void HighlightInsertedObject();
    // Tool-bar and object-properties-mapper reports.
    void OnFrequencyValueChanged(double frequency, int index);
    void OnBandwidthChanged(int index);
    void OnOctaveRangeChanged(int index);
    void onNoiseComboBoxCurrentIndexChanged(const QString& noise);
    void onGenLevelValueChanged(float level);
    void UpdateLsOnEcIndexChanged();
    void UpdateObjectSettings(bool flag);
    void UpdateApplySettings();
    void UpdateLsTransform(const QString& systemName);
    void SetModelsChanged(ZynSystemLoudSpeakerArray* array);
    void ClearMVTrace();
    void onUndoRedoGeometryRefresh(const QString& objectName);
    void UpdateFreeDrawPointsUI(QList<double> points, bool flag);
    void UpdateMultiLevelUI(QList<double> points);
    void ClearLoudSpeakerArray();
    void AddLoudSpeakerToInventory(
        const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type);
    // A flown or gradient array just inserted with its lowest point below the
    // floor (a negative Distance to Base) is named in the status bar.
    void ReportSystemBelowFloor(
        const QString& name, const QString& id, bool visible, ZYN_INVENTORY_TYPE kind);
    void AddMicrophoneToInventory(
        const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type);
    void AddObjectToMeshList(ZynObject* object);
    void RemoveObjectFromMeshList(ZynObject* object);
    void onInsertVESKSignalProcessor(const QString& type, const QString& name);
    void ToggleItemVisibiltyInInventory(const QString& layerName);
    void ToggleRotateScaleButton(bool rotate, bool scale);
    void removeLoudspeakerFromInventoryAndExpSettings(
        const QString& guid, const QString& name, ZYN_INVENTORY_TYPE type);
    void checkPredictButtonStatus();
    void OnDisableModifierButton();
    void ShowAdvancedProperties();
    void UpdatePredictionAndThroughCheckBoxesInUI(ZynObject* object, bool flag);
    void HidePropertiesWidget();
    // Measurement-viewer and project-settings reports.
    void ChangeSelectedProcessorMVComboChange(const QString& processor);
    void ChangeSelectedChannelMVComboChange(int channel);
    void autoPredictMvTraces(bool fromMenu);
    void clearModelViewPreassureMap();
    void micIndexChanged(const QString& microphone);
    void ChannelDropDownSetPScurrentSelection();
    void changeGenLevelTextColor(const QColor& colour);
    void onActionLiveMeasurementToASCII(const QString& trace);
    void UpdateVoltChangedInObjSettings(int index);
    // Version-update, help and central-tab reports.
    void SystemObjectsRefresh(const QStringList& stems);
    void onUpdatedSpeakerFilesAvailable();
    // Banner of the start that wrote the synthetic loudspeaker data.
    void ShowDemonstrationDataNotice();
    void onUpdateLinkActivated(const QString& link);
    void ShowStatusBarHelp(QMouseEvent* event);
    void ShowLayersHelpLink(QMouseEvent* event);
    void ToolBarVisible(bool visible);
    void PredictClearActiveforMV(bool current, bool visible);
    // Insert-window, processor-settings and settings-panel reports.
    void onInsertSignalProcessor(const QString& type, const QString& name);
    void OnGeometryAddedFromUI(std::vector<double> values);
    void OnMLVAGeometryAddedFromUI(std::vector<double> levels, bool closed);
    void onMultilevelVisualAidTrigerred(const QString& name);
    void onMultilevelVisualAidDeleteTrigerred();
    void PerformAutosplay(std::vector<ZynObject*> objects, SpeakerSysLSIntersectionDataMap& intersections);
    void UpdateSpeakerFromAutosplay(
        const QString& name, double first, double second, double third, double fourth);
    void OnImportClicked(const QString& path, bool first, bool second, bool third);
    void loadTarvekXTProject(const QString& path);
    void ChangeSelectedProcessor(const QString& processor);
    void DeleteSignalProcessor(const QString& processor);
    void ClearMeasurementViewTraces(const QString& processor);
    void UpdateVESKBeamLines(const QString& processor);
    void ChangeSelectedChannelPS(int channel);
    void RefreshInventoryTables();
    void InsertProcessorMenu(QMouseEvent* event);
    void onProcessorChannelRenamed(const QString& processor, const QString& oldName, const QString& newName);
    void UpdateProcessorListInMV();
    void ClearModelViewPressureMap(const QString& processor);
    void ClearMeasurementLiveTrace(const QString& processor);
    void clearProcessorTracesOnMuteClicked(bool muted, int output, ZYN_CHANNEL_SETTINGS setting);
    void autoPredictOnGain();
    void UpdateLSObjectSettings(QVector<ZynSystemObject*> objects, bool first, bool second);
    void UpdateLSObjectSettings(ZynObjectAssembly* group, bool flag);
    void UpdateLSModel(bool first, bool second);
    void RecordSystemObjectTransform(const QString& name, bool begin);
    void OnObjectLayerChanged(std::string layer);
    void UpdateNameInInventory(const QString& id, const QString& newName);
    void UpdateSystemModel(ZynSystemLoudSpeakerArray* array, double x, double y, double z);
    void predictOnMicPosChange();
    void VeskModelChange(const QString& model, const QString& name);
    void OnBeamLinePreviewUpdate(bool show);
    void OnGeometryNameUpdated(const QString& newName, const QString& oldName);
    void ToggleToolbarControls();
    void UpdateGeometryStateInInventory(
        const QString& name, int column, Qt::CheckState state, bool first, bool second);
    void UpdateLoudpeakerCenterLine();
    void updateMLVApoints(ZynObject* object, std::vector<double> levels);
    void OnObjectPropertiesChanged(ZynPrimitiveProperties* properties);
    void onYZRotateValueChanged(int value);
    void onXZRotateValueChanged(int value);
    void onXYRotateValueChanged(int value);
    void onInventoryTableItemRenamed(const QModelIndex& index, const QString& oldName);
    // Layer-management reports.
    void UpdateLayerStates();
    void ClearPredictionOnLayerChange(std::string layer);
    // Welcome-page and project-properties reports.
    void OnWelcomeNewProjectClicked();
    void OnRecentProjectsBtnClicked(const QString& path);
    void OnWelcomePageOpenClicked();
    void OpenTemplate1(const QString& path);
    void UpdateShowWelcomePageValue(bool show);
    void ExitApplication();
    void OnProjectPreferencesChanged(bool changed);
    void ProjPropertiesCloseButtonClicked();
    // Side-bar buttons: each forwards to its controller's slot of the same name.
    void onArrowBtnClicked();
    void onMoveBtnClicked();
    void onRotateBtnClicked();
    void onArrayBtnClicked();
    void onPalmBtnClicked();
    void onAlignBtnClicked();
    void onOrbitBtnClicked();
    void onZoomInClicked();
    void onZoomOutBtnClicked();
    void xMirrorToolSelected();
    void yMirrorToolSelected();
    void zMirrorToolSelected();
    void onDistanceBtnClicked();
    void onCuboidPrimitiveBtnClicked();
    void onCylinderPrimitiveBtnClicked();
    void onHalfOctagonBtnClicked();
    void onRectangleBtnClicked();
    void onTrapezoidBtnClicked();
    void onEllipseBtnClicked();
    void onFreeDrawClicked();
    void onExtrudeBtnClicked();
    void onOffsetBtnClicked();
    void onUnionBtnClicked();
    void onIntersectBtnClicked();
    void onTrimBtnClicked();
    void onSubtractBtnClicked();

    // --- Auto-save, mesh queue, modifier messages, clearing (slots) ---
    void MeshThreadDelete();
    void MeshWorkerThreadDelete();
    void RunDeferredProcessorRemovals();
    void ClearMVTracesOnLSSettingsChanged(bool clearMap = true);
    void ClearPredictionOnProjectSettingChanges();
    void HeadRoomColorUpdate();
    void AddInventorytoExpressSettings(
        const QString& name, const QString& id, ZYN_INVENTORY_TYPE kind, bool select = true);
    void DeleteInventoryInExpressSettings(const QString& name, ZYN_INVENTORY_TYPE kind);
    void CalModelChange(const QString& model, const QString& name);
    void RemoveVeskProcessor(const QString& name);
    void RefreshProcessorOptions();
    void ClearInventorySelections();
    void DeleteMicAndLs();
    bool ProcessorRowsAreTheSelection() const;
    void MeasurementViewerUpdate();
    // --- Project settings dialog receivers ---
    void UpdateMeasurementViewWindowCenter();
    // --- Trace management window receivers: relayed to the measurement viewer ---
    void UpdateMVTraceTable(const QStringList& names);
    void RenameMVStoredList(const QMap<QString, QString>& names);
    void ProcessorSettingsUpdate();
    void ProcessorHandlesUpdate();

    void OnGeometryTableItemActivated(const QItemSelection& selected, const QItemSelection& deselected);
    void OnMicrophoneTableItemActivated(const QItemSelection& selected, const QItemSelection& deselected);
    void OnLoudspeakerTableItemActivated(const QItemSelection& selected, const QItemSelection& deselected);

private:
    void SetupCentralTabs();
    void SetupShortcuts();
    void ScheduleTweakUi();
    void AddStatusBar();
    void ConnectViewSignals(ZynModelSpaceView* view);
    void ConnectMenusAndButtons();
    void ConnectToolBarButtons();
    void ConnectInventoryTables();
    void ConnectHelpMenu();
    void SetupInventoryTables();
    void SetupPropertiesLayout();
    void ShowPendingNotices();
    void CheckNetworkAndData();
    void RaiseCentralPage(QWidget* page);
    void SetViewToolsEnabled(const QList<QPushButton*>& buttons, bool enable);
    void SetActiveToolOnAllViews(ZynTools tool);
    // Writes the trace line "Method ZynHomePage::<member>" at the debug level.
    void TraceMethod(const char* member) const;
    // A marker or COG menu: the action's state to the project, then one preview.
    // Shows `hint` on the status line, or with an empty one takes a shown hint away.
    void ShowViewHint(const QString& hint);
    void ApplyMarkerToggle(QAction* action, void (ZynProject::*setter)(bool));
    // Aborts a running mesh run and waits for its thread (teardown); the
    // worker and its queue stay when `keepWorker`.
    void StopMeshRun(bool keepWorker = false);
    // Starts a mesh run of `project` on the pending list; false (the list
    // kept) without a project, with mesh type 2 or with nothing pending.
    bool StartMeshRun(ZynProject* project);
    // Queues for meshing what a finished load held back (see AddObjectToMeshList).
    void MeshObjectsHeldByLoad();
    // Ends the mesh run before the active project (or all of them) closes and
    // leaves the unmeshed objects of the projects that stay open pending;
    // returns the run's project when it stays open, else null.
    ZynProject* StopMeshRunBeforeClose(bool closeAll);
    // The auto-save ring and the mesh queue, tied to the window's state.
    void SetupAutoSaveRing();
    void SetupMeshQueue();
    // The success path of a modifier run: panels (when asked), scene, tool, unsaved mark.
    void FinishModifierOperation(bool refreshPanels);
    // Loudspeaker (102/102 with a scroll bar, else 106/105) and microphone
    // (204 or 211) column widths.
    void UpdateLoudspeakerColumnWidths();
    void UpdateMicrophoneColumnWidth();
    // What follows a listed system (markers, consumption, Predict button,
    // live traces, column widths, scene) and a listed microphone (Clear
    // button, column width); `hidePanels` closes the object-settings panels
    // after the markers (a system on a hidden layer).
    void RefreshAfterListedLoudspeaker(bool hidePanels);
    void RefreshAfterListedMicrophone();
    // Runs the follow-ups held while the project was listed.
    void RunInventoryFollowUps(ZynInventoryFollowUps& followUps);
    // Runs `work` (which may list many systems: an open, an undo or redo)
    // with the inventory's follow-ups held, then runs them once. Nested
    // calls hold into the outermost one.
    void WithInventoryFollowUpsHeld(const std::function<void()>& work);
    // Non-null while WithInventoryFollowUpsHeld runs: the adds hold their
    // follow-ups there.
    std::unique_ptr<ZynInventoryFollowUps> m_inventoryFollowUps;
    // One processor leaves the inventory, the windows and the project.
    void RemoveProcessorEverywhere(const QString& name, const QString& id);
    // Refreshes the tables after processors were removed, and clears the
    // level map when they fed loudspeakers.
    void FinishProcessorRemoval(bool clearMap);
    // Runs `request` now, or once the running prediction has finished.
    void RunOrDeferProcessorRemoval(std::function<void()> request);
    void EnableClearButtonFromStatus();
    // Hooks of the panel and dialog wiring, made at their construction step.
    void ConnectProcessorInsertSignals();
    void ConnectPanelSignals();
    void ConnectLayerManagementSignals();
    void ConnectWelcomePageSignals();
    void ConnectPropertiesSignals();
    void ConnectProcessorSettingsSignals();
    void ConnectMicrophoneSignals();
    void ConnectInsertDialogSignals();
    void ConnectRemainingSignals();
    void ConnectHelpSignals();
    void ConnectTabSignals();
    void ConnectSideBarSignals();
    void ConnectSideBarControllerSignals();
    void ConnectViewportPanelSignals();
    void ConnectViewReportSignals();
    void ConnectToolBarSignals();
    void ConnectMapperSignals();
    void ConnectMeasurementViewerSignals();
    void ConnectViewerPredictionSignals();
    void ConnectPreferencesViewerSignals();
    void ConnectProcessorInsertRow();
    void ConnectInsertWindowSignals();
    void ConnectMicrophoneInsertSignals();
    void ConnectLoudspeakerInsertSignals();
    void ConnectProcessorTableSignals();
    void ConnectZaxisLimitSignal();
    void ConnectPanelMatrixSignals();
    void ConnectFurtherPanelSignals();
    void LoadExpressSettingTab();
    void SetInventoryColumnWidths();
    void HideAllProperties();
    void UpdateProjectMenu();
    void SetVerticalSpacerInventory();
    // Steps of CloseProject when another open project becomes active.
    void ShowNextProjectAfterClose();
    void RestoreMeasurementViewAfterClose();
    void ClearProcessorDeviceList();

    ZynInventoryModel* m_inventoryModel = nullptr;
    ZynVisibleInventoryModel* m_visibleInventoryModel = nullptr;
    ZynTypedInventoryModel* m_loudspeakerInventoryModel = nullptr;
    ZynTypedInventoryModel* m_processorInventoryModel = nullptr;
    ZynTypedInventoryModel* m_microphoneInventoryModel = nullptr;
    ZynTypedInventoryModel* m_switchInventoryModel = nullptr;

    ZynHomePageForms* m_forms = nullptr;
    Ui_ZynExpressSettings* m_expressSettings = nullptr;
    Ui_ZynHomePageSideBarWidget* m_sideBar = nullptr;
    Ui_ZynHomePage* m_ui = nullptr;

    ZynProcessorInsert* m_processorInsert = nullptr;
    ZynGroundStackedLSObjectSettings* m_groundStackedSettings = nullptr;
    ZynPointSourceLSObjectSettings* m_pointSourceSettings = nullptr;
    ZynNPointSourceLSObjectSettings* m_nPointSourceSettings = nullptr;
    ZynGradientLSObjectSettings* m_gradientSettings = nullptr;
    ZynIndividualLSObjectSettings* m_individualSettings = nullptr;
    ZynVESKLSObjectSettings* m_columnSettings = nullptr;
    ZynFlownLSObjectSettings* m_flownSettings = nullptr;
    ZynGeometryInsert* m_geometryInsert = nullptr;
    ZynMultilevelVisualAidInsert* m_visualAidInsert = nullptr;
    ZynGroundPlanePrediction* m_groundPlanePrediction = nullptr;
    ZynLoudspeakerSystemReport* m_systemReport = nullptr;
    ZynProjectPreferences* m_projectPreferences = nullptr;
    ZynProjectProperties* m_projectProperties = nullptr;
    ZynLicenseAgreement* m_licenseAgreement = nullptr;
    ZynAboutTarvek3D* m_about = nullptr;
    ZynMicrophoneObjectSettings* m_microphoneSettings = nullptr;
    ZynGroupedLSObjectSettings* m_groupedSettings = nullptr;
    ZynMultipleLSObjectSettings* m_multipleSettings = nullptr;
    ZynGroupedMicObjectSettings* m_groupedMicSettings = nullptr;
    ZynRename* m_rename = nullptr;
    ZynMeasurementViewer* m_measurementViewer = nullptr;
    ZynProcessorSettings* m_processorSettings = nullptr;
    ZynLayerManagement* m_layerManagement = nullptr;
    ZynImportGraphics* m_importGraphics = nullptr;
    ZynImportTarvekXT* m_importTarvekXT = nullptr;
    ZynArrayRectangle* m_arrayRectangle = nullptr;
    ZynPropertiesTab* m_propertiesTab = nullptr;
    ZynScreenShotPreview* m_screenShotPreview = nullptr;
    ZynVersionUpdate* m_versionUpdate = nullptr;
    ZynAutoSplay* m_autoSplay = nullptr;
    ZynHomePagePrimitives* m_primitives = nullptr;
    ZynHomePageModifiers* m_modifiers = nullptr;
    ZynHomePageTools* m_tools = nullptr;
    ZynWelcomePage* m_welcomePage = nullptr;
    ZynExpressSettingsTab* m_expressSettingsTab = nullptr;
    ZynViewManagement* m_viewManagement = nullptr;
    ZynMicrophoneInsert* m_microphoneInsert = nullptr;
    ZynLSInsert* m_lsInsert = nullptr;
    ZynAdvancedProperties* m_advancedProperties = nullptr;
    ZynSignalProcessorManagement* m_processorManagement = nullptr;
    // The auto-save ring and the background mesh queue (children of the window).
    ZynAutoSaveRing* m_autoSaveRing = nullptr;
    ZynMeshQueue* m_meshQueue = nullptr;

    ZynDetachableTabWidget* m_centralTabs = nullptr;
    QWidget* m_modelViewPage = nullptr;
    QWidget* m_objectSettingsPage = nullptr;
    QVBoxLayout* m_objectSettingsLayout = nullptr;
    // The geometry properties panel's sub-panels, stacked into the side bar.
    QWidget* m_extrudePanel = nullptr;
    QWidget* m_offsetPanel = nullptr;
    QWidget* m_propertiesPanel = nullptr;
    QWidget* m_freeDrawPanel = nullptr;
    QWidget* m_rotatePanel = nullptr;
    QWidget* m_scalePanel = nullptr;

    QHash<const ZynModelSpaceView*, QVector<QMetaObject::Connection>> m_viewConnections;
    QHash<QString, QVector<QMetaObject::Connection>> m_connectionTables;
    QPushButton* m_checkedModifierButton = nullptr;

    ZynProject* m_activeProject = nullptr;
    bool m_interactionEnabled = true;
    bool m_modelViewPrediction = false;
    bool m_measurementPredictionPending = false;
    bool m_geometryTableFlag = false;
    bool m_askBeforeClosing = true;
    // The status-line note of a View entry that nothing on screen shows, and
    // the text it covered (given back once the entry draws or goes off).
    QString m_viewHint;
    QString m_textBeforeViewHint;
    bool m_replacePending = false;
    bool m_objectSettingsToolMode = false;
    bool m_savedMoveEnable = true;
    bool m_savedRotateEnable = true;
    bool m_rotateAllowed = true;
    bool m_moveAllowed = true;
    bool m_predictionRunning = false;
    int m_screenWidth = 0;
    QString m_helpAddress;
    QString m_helpPage;
    QAction* m_projectActions[5] = {};
    QString m_fileDialogFolders[FileDialogFolderCount];
    // --- Processor removals (inventory topic) ---
    // Processor removals asked for during a prediction, run at its end in
    // the project they were asked for (by project id).
    QList<QPair<QString, std::function<void()>>> m_deferredProcessorRemovals;
    bool m_highlightGuard = false;
    double m_loudspeakerPosition[3] = { 0, 0, 0 };
    double m_secondLoudspeakerPosition[3] = { 0, 0, 0 };
    ZynSystemLoudSpeakerArray* m_copiedArray = nullptr;
    QMenu* m_modesMenu = nullptr;
    QActionGroup* m_paperSizeGroup = nullptr;
    QActionGroup* m_orientationGroup = nullptr;
    // --- Saving, closing and exiting; the Predict command and prediction controls ---
public:
    // The folder the save dialogs offer (tests point it elsewhere).
    QString GetLastSaveDirectory() const { return m_lastSaveDirectory; }
    void SetLastSaveDirectory(const QString& folder) { m_lastSaveDirectory = folder; }
    QThread* GetPredictionThread() const;
    ZynPredictionWorkerThread* GetPredictionWorker() const;
    QProgressDialog* GetProgressWindow() const { return m_progressWindow; }
    QTimer* GetGainPredictionTimer() const;
    void UpdatePredictButtonCaption();
    void UpdateToobarValues();
    // Queues an object for background meshing (the mesh queue's entry).
    void StartMeshThread(ZynObject* object);

public slots:
    void ProgressStarted();
    void UpdateProgressDialog(double value, QString text);
    void ProgressFinished();
    void WorkerThreadDelete();
    void ProgressThreadDelete();
    void PredictionCanceled();
    void DisplayError(QString text);
    // The mesh settings changed: every prediction surface is meshed again.
    void UpdateMeshDensity();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Marks stale or half-made face meshes of the active project as not
    // meshed before its working folder goes into an archive.
    void PrepareMeshesForSave();
    // Asks to save every modified project in list order; false when the
    // program must keep running (cancelled, or a save not done).
    bool AskToSaveModifiedProjects();
    // The SaveAs/Save tail: status text, auto-save timer, window menu.
    void ConfirmSaved();
    // Predict steps 4 and 5: true when the request may run.
    bool PredictionRequestAccepted();
    // False on the Object Settings and Processor Settings tabs, where a
    // request is refused unless the Model View floats or the measurement
    // view asked for the run (`measurementPending`; a tool-bar click clears it).
    bool PredictionRunsInFocusedTab(bool measurementPending) const;
    void StartPredictionThread();
    // Cancels a running prediction and waits for its thread to end; called
    // before its project or the window goes.
    void StopPredictionRun();

    QString m_lastSaveDirectory;
    QPointer<QThread> m_predictionThread;
    QPointer<ZynPredictionWorkerThread> m_predictionWorker;
    QProgressDialog* m_progressWindow = nullptr;
    QElapsedTimer m_predictionElapsed;
    QPointer<QTimer> m_gainPredictionTimer;
    bool m_autoPredictEnabled = true;

    // Opening, creating and switching projects; the active project's view
    // refresh; the project-properties window.
public:
    // Load form (reads currentFilePath into the active project) or switch
    // form (makes project switchTarget active); both run a load thread.
    void OpenSavedProject(bool switchForm = false);
    void BindActiveProject();
    void UpdateViewMenuStates();
    void RefreshDisplayOptions();
    void UpdateProjectMenuTexts();
    void QuitApplication();
    void OpenWelcomeWindow();
    ZynProjectProperties* GetProjectProperties() const { return m_projectProperties; }
    QThread* GetLoadThread() const { return m_loadThread.data(); }
    QProgressDialog* GetLoadProgressWindow() const { return m_loadProgressWindow; }
    bool IsProjectLoading() const { return m_projectLoading.load(); }
    bool IsViewsClearingForProjectChange() const { return m_viewsClearingForProjectChange; }
    QString GetLastOpenDirectory() const { return m_lastOpenDirectory; }
    QString GetCurrentFilePath() const { return m_currentFilePath; }
    // The load thread's question for a missing loudspeaker model: asked on
    // the GUI thread while the calling thread waits; empty when refused.
    std::function<QString(const QString&)> MakeReplacementCallback();
    bool IsClosing() const { return m_closing; }
    // A project file is being read (or its load thread still exists).
    bool IsLoadInProgress() const { return m_projectLoading.load() || m_loadThread; }
    // Test seam: marks a load as running without a load thread.
    void SetProjectLoadingForTesting(bool loading) { m_projectLoading = loading; }
    // The thread on which the last OpenProject ran (compared, never used).
    const QThread* LastOpenProjectThread() const { return m_openProjectThread; }
    // Test hook: the primary screen's width as read at construction.
    void SetPrimaryScreenWidthForTesting(int width) { m_screenWidth = width; }
    // Column widths of the inventory tables; the Modes menu's check marks.
    void FitGeometryTableColumns();
    void FitLoudspeakerTableColumns();
    void FitMicrophoneTableColumns();
    void RefreshModesMenuChecks();

public slots:
    void RecentFileTriggered();
    void TemplateFileOpenTriggered();
    void OpenProject();
    void OpenProjectProgressStarted();
    void OpenProjectProgressFinished();
    void SwitchToNextProjectSlot();
    QString getReplaceMentSpeakerName(QString model);
    void SwitchToNextProject(int number);
    void RefreshViewAfterOpenProject();
    void OnNewProjectPropertiesShow();
    void onLayerVisibilityChanged(const QString& guid);
    // The layer's objects took its new colour: the views showing it redraw.
    void onLayerColourChanged(const QString& guid);
    void onLayerLockedChanged(const QString& guid, bool locked);
    void onLayerWillBeRemoved(const QString& guid);
    void onLayerRemoved(const QString& guid);
    void onLayerAdded(const QString& guid);

private:
    // The project-limit box when more than four projects exist (true then).
    bool RefuseSixthProject(bool logRefusal);
    void ApplyScreenWidthRule();
    void ClearViewsForProjectChange(bool resetResults);
    void SetProjectChecks(int number);
    void SetViewportLayoutFromViewName(ZynProject* project);
    void ResetInventoryPanels();
    void ScheduleAutoPrediction();
    void ConnectActiveLayerManager();
    void BindMeasurementViewer(ZynProject* project);
    // The window, views and viewer bound to the project just made active.
    void ShowBoundProject(ZynProject* project);
    // A new active project, made ready for the file a recent or template
    // entry opens into it; false when none was created.
    bool StartProjectForFile();
    // True while a load just started into the active project.
    bool LoadStarted() const;
    // Marks the project a started load fills as a template, once loaded.
    void MarkTemplateLoad();
    // The open command's own work, done at the end of the refresh after the load.
    void FinishCommandAfterLoad();
    // After a load that failed or was cancelled: the half-read project goes
    // with its working folder, and the project active before is active again.
    void AbandonFailedOpen();
    // Extracts an older product's archive and shows its import dialog.
    void ShowOlderProductImport(const QString& path, bool fromWelcome);
    void OnProjectActionTriggered(int number);
    QString m_currentFilePath;
    QString m_lastOpenDirectory;
    QPointer<QThread> m_loadThread;
    QProgressDialog* m_loadProgressWindow = nullptr;
    // Work the refresh after a load does for the command that started it.
    // The template mark goes to the loaded project only (compared, never
    // dereferenced).
    const ZynProject* m_templateLoadProject = nullptr;
    bool m_faceDisplayAfterLoad = false;
    QString m_drawingAfterLoad;
    // The project that was active when an open made a new one for its file
    // (compared with the open projects, never dereferenced before); set by
    // the load thread, read once it has handed over: whether the open
    // failed; set by the progress window's Cancel: the load is to stop.
    const ZynProject* m_projectBeforeOpen = nullptr;
    std::atomic<bool> m_openFailed { false };
    std::atomic<bool> m_loadCancelled { false };
    std::atomic<bool> m_projectLoading { false };
    bool m_viewsClearingForProjectChange = false;
    int m_switchTarget = 0;
    bool m_closing = false;
    std::atomic<const QThread*> m_openProjectThread { nullptr };
    QVector<QMetaObject::Connection> m_layerConnections;

    // --- Inventory tables, insert commands, processor commands and renames ---
public:
    // The geometry row whose name item carries the object id; -1 when none.
    int rowForGeometryName(const QString& id) const;
    // The objects the inventory may list, with their layer's visibility, in
    // layer and insertion order (drawing layers and types 17 and 24 left out).
    void ForEachListableObject(const std::function<void(ZynObject*, bool)>& visit) const;
    // The row a load gives the object, if any.
    void ListInventoryObject(ZynObject* object, bool visible);
    QTableWidgetItem* FindGeometryItemByName(const QString& name) const;
    bool SelectGeometryRowByName(const QString& name);
    void RefreshGeometryStateBoxes(ZynObject* object, bool clearResults);
    // What 1: splay angles, 2: output channel assignments, from the clipboard
    // array of "Copy Speaker Properties" into the named system.
    void PasteSpeakerProperties(const QString& name, int what);
    // Copies the named system's array as the clipboard of the context menu.
    void CopySpeakerProperties(const QString& name);
    void EnableSelectionEditActions();
    int CountHiddenRows(const QTableView* view) const;
    void showPropertiesPanel();
    QString GetGeometryNameBeforeEdit() const { return m_geometryNameBeforeEdit; }
    // Insert positions in metres (0 loudspeaker, 1 microphone).
    std::array<double, 3> GetInsertPosition(bool microphone) const;
    // Every object of the named layer takes the layer's lock in the tables:
    // the inventory item of a system or microphone, the name cell of a geometry.
    void ApplyLayerLockToInventory(const QString& layerName);

public slots:
    void OnInventoryPredictionStateChanged(int state);
    void OnInventoryThroughStateChanged(int state);
    void onLoudSpeakerTableItemRenamed(const QModelIndex& index, const QString& oldName);
    void onMicroPhonesTableItemRenamed(const QModelIndex& index, const QString& oldName);
    void onSignalProcessorTableItemRenamed(const QModelIndex& index, const QString& oldName);
    void RenameInventoryInExpressSettings(
        const QString& newName, const QString& oldName, ZYN_INVENTORY_TYPE kind);
    void RequestVESKProcessorRename(const QString& current, const QString& requested);
    void UpdateProcessorListInObjSet(const QHash<QString, QString>& renames);
    void UpdateProcessorListInObjSet();
    void OnRenameOpSuccess(const QString& newName, ZYN_CUSTOM_RENAME_POP_UP kind, const QString& key);

private:
    // The DXF, SketchUp and locked checks of the current layer, with the
    // command's three texts; false after a warning.
    bool CurrentLayerAcceptsInsert(const QString& dxfText, const QString& skpText, const QString& lockedText);
    // Sets the three selectable tables to multi or single selection.
    void SetInventorySelectionMode(bool multi);
    // The start of every table click: trim ended, selection modes set.
    void PrepareTableClick(QAbstractItemView* clicked);
    // Gives a refused processor name back without validation or itemRenamed.
    void RestoreProcessorItemName(const QModelIndex& index, const QString& oldName);
    // One category button: its own section opened (0 loudspeakers, 1
    // microphones, 2 processors, 3 geometry), the others hidden.
    void ShowInventorySection(int own);
    // The inventory item of the id takes the lock of its object's layer.
    void ApplyObjectLockToInventory(const QString& id);
    void ToggleInventorySection(
        QWidget* body, bool collapsed, const QList<ZYN_INVENTORY_TYPE>& types, int spacerHeight);
    QString m_geometryNameBeforeEdit;
    // --- Run modes, banners and web links, exports, screenshots, imports ---
public:
    // Products that only the development mode offers for use.
    static const QStringList& DevelopmentOnlyProducts();
    // The Modes menu's action of a project mode 0 to 2 (null when absent).
    QAction* GetModeAction(int mode) const { return m_modeActions[size_t(mode)]; }
    void SyncModeActions();
    void ApplyModeToSystems();
    void ShowVersionUpdateDlg();
    // The writers behind the File > Export commands.
    ZynExportWriters& ExportWriters();
    void SetExportWritersForTesting(std::unique_ptr<ZynExportWriters> writers);
    // Prints the HTML pages into a PDF chosen by the user.
    void createPatchListPDF(const QList<QString>& pages);
    // Indices of GetFileDialogFolder used by the exports and imports.
    enum FileDialogFolder { ExportFolder = 0, DxfImportFolder = 1, SkpImportFolder = 2 };
    QString GetPatchListFile() const { return m_patchListFile; }
    bool IsDrawingReplacePending() const { return m_replacePending; }
    // How often the legend placement ran from the first view's resize observer.
    int LegendPlacementRuns() const { return m_legendPlacements; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupModesMenu();
    void SwitchToRestrictedMode(int mode);
    void RefreshAfterModeChange();
    // The release-notes, rigging-safety and calculator pages, `page` naming
    // the link in the messages: without an address, offline or when the
    // desktop cannot open it, the user is told why.
    void OpenWebPage(const QString& address, const QString& page);
    // Opens a page of the local help copy; tells the user when the desktop
    // has no program to show it.
    void OpenLocalHelpPage(const QString& path);
    void RemoveUpdateKey(bool version);
    void ImportDrawing(bool sketchUp);
    void AttachLegendObserver();
    // The folder a save dialog starts in: the project's folder, else the user-data folder.
    QString DefaultScreenshotFolder() const;
    void FillResolutionList();
    void FillFormatList(bool development);
    std::array<QAction*, 3> m_modeActions {};
    std::unique_ptr<ZynExportWriters> m_exportWriters;
    QString m_patchListFile;
    // The resize observer on the first view's render window; resetting it
    // removes the observer.
    std::shared_ptr<void> m_legendObserver;
    const void* m_legendRenderWindow = nullptr;
    int m_legendPlacements = 0;
    // --- end of run modes, exports and imports ---
    // --- Object-settings fan-out, settings pages and editing commands ---
public:
    // The calls on the panels, the express settings, the viewer and the
    // visual-aid dialog (the window's own forwarding unless a test set one).
    ZynPanelCalls& PanelCalls();
    void SetPanelCallsForTesting(std::unique_ptr<ZynPanelCalls> calls);
    // The message of a grouping result code (shown false: none).
    static ModifierMessage GroupMessageFor(int code);
    // The cursor coordinate along a view's depth axis (0 x, 1 y, 2 z) moved
    // onto the limit box [minimum, minimum + size] when that misses 0.
    static int DepthAxisOfViewType(int viewType);
    static double ClampToDepthLimits(double value, double minimum, double size);
    std::array<double, 3> GetLastMouseUpPosition() const
    {
        return { m_lastMouseUpPosition[0], m_lastMouseUpPosition[1], m_lastMouseUpPosition[2] };
    }
    std::array<float, 3> GetLastMousePosition() const
    {
        return { m_lastMousePosition[0], m_lastMousePosition[1], m_lastMousePosition[2] };
    }
    QPushButton* GetCurrentModifierButton() const { return m_checkedModifierButton; }
    ZynActor* GetTrimActor() const { return m_trimActor; }
    bool IsSingleTrimMode() const { return m_singleTrimMode; }
    bool IsLayerInPredictionResults(const QString& layer) const { return IsLayerInPrediction(layer); }
    void ApplyModeToOpenProjects();
    void RefreshSystemsAfterModeChange();

public slots:
    void onFlownLSAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onVeskLSAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onGradientLSAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onGroundStackedLSAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onIndividualLSAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onPointSourceArrayAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onNPointSourceArrayAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onGroupedLSAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onMicrophoneAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onGroupedMicAdvancedSettingsButtonClicked(bool show, const QString& name);
    void onMultipleLSAdvancedSettingsButtonClicked();
    void UpdateObjectSettings() { UpdateObjectSettings(false); }
    void UpdateLSObjectSettings(QVector<ZynSystemObject*> objects, bool first)
    {
        UpdateLSObjectSettings(objects, first, true);
    }
    // Deletes the individual loudspeakers with these object ids (the insert
    // page's previous uncoupled Apply) through the delete command.
    void UpdateIndividualLoudspeaker(const QStringList& ids);
    void UpdatePrimitivePropertiesTab(ZYN_OBJECT_TYPE type);
    void SetLoudSpeakerPosition(double& x, double& y, double& z) { SetLoudSpeakerPosition(x, y, z, false); }
    void resizeExpressSettingsColumns();
    void DeleteNamedSystem(const QString& name);
    void mirrorSelectedObject(int axis);
    void SetActiveModifierButton(QPushButton* button) { SetModifierButtonChecked(button); }
    void ResetModifiersMenuOptions() { ResetModifiersMenuOptions(false); }

private:
    // Puts one panel on the "Object Settings" page, hides the others and shows it.
    void ShowOnlyObjectSettingsPanel(int panel);
    // Adds a panel to the page's layout (no visibility change).
    void PutPanelOnPage(int panel);
    // The object of a name among the loudspeaker systems (kinds 1 to 7 by
    // their arrays, else any scene object of the name with the given type).
    ZynSystemObject* FindSystemObject(const QString& name) const;
    ZynObject* FindTopObjectByName(const QString& name, int objectType) const;
    // The system's speaker markers rebuilt against the active project's grid
    // range, centre-of-gravity line setting and the array's anchor point.
    void RebuildSpeakerMarkers(ZynSystemObject* system, ZynSystemLoudSpeakerArray* array);
    // Delete steps 1 to 8 on a project (the command's logging and menu tail aside).
    void DeletePickedObjects(ZynProject* project);
    // The project's current flown, ground-stacked or gradient system is
    // cleared when it is among the objects about to go.
    void ForgetCurrentSystemsAmong(ZynProject* project, const QStringList& ids);
    void ApplyGroupResult(int code);

    std::unique_ptr<ZynPanelCalls> m_panelCalls;
    friend class ZynHomePageOwnPanelCalls;
    // The object whose transform an open begin/end pair saved (empty: none).
    QString m_transformBracketId;
    // While the delete command runs, object-settings refreshes wait for its end.
    bool m_deleteRunning = false;
    bool m_objectSettingsPending = false;
    bool m_objectSettingsPendingClear = false;
    // While the views let go of deleted objects, each removed row moves the
    // loudspeaker table's selection: the picks follow at once, the
    // highlight, panels and scene once at the end.
    bool m_viewRemovalRunning = false;
    bool m_loudspeakerSelectionPending = false;
    // Meanwhile each removed row also moves the express-settings selector,
    // which would load the next system into its panel: the selector's last
    // index is loaded once at the end, and the panel's selection cleared
    // after it when a removal cleared it after the last move.
    bool m_switchChangePending = false;
    bool m_switchClearedAfterChange = false;
    void ClearExpressSelectionAfterRemoval();
    ZynActor* m_trimActor = nullptr;
    bool m_singleTrimMode = false;
    double m_lastMouseUpPosition[3] = { 0.0, 0.0, 0.0 };
    float m_lastMousePosition[3] = { 0.0f, 0.0f, 0.0f };

    // --- Layer events, undo and redo, keys and context help, welcome page ---
public:
    bool RepickSelectedLoudspeakers();
    bool RepickSelectedMicrophones();

public slots:
    void onLayerRenamed(const QString& guid);
    void updateLayersLists();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RefreshPredictButtonForLayers();
    void ClearPredictionForLayers();
    // Clears the prediction for a layer with a loudspeaker system, else drops
    // the maps of its prediction surfaces.
    void ClearLayerPredictionObjects(const ZynLayer* layer);
    void RefreshToolBarConsumption();
    // The object a panel (or an inventory kind) shows under a name.
    ZynObject* FindObjectShownAs(int kind, const QString& name) const;
    // True when an object the panel shows lies in the layer of `guid`.
    bool PanelShowsLayer(int panel, const QString& guid);
    void SetSwitchToInventoryId(const QString& id);
    bool RepickSelectedRows(QTableView* table);
    void ApplyLockToSystemPanel(ZynSystemObject* system, bool locked);
    void ApplyLockToShownPanel(QWidget* widget, const QString& shownName, bool locked);
    void ApplyLockToMicrophonePanel(ZynObject* object, bool locked);
    void ApplyLockToGeometry(ZynObject* object, bool locked, QList<QString>& picked);
    // Undo (true) or redo steps around the project's own.
    void UndoOrRedo(bool undo);
    void RefreshPanelsAfterUndo();
    // The one object an object-settings panel shows: its panel number (-1
    // when none shows a single object), id and name.
    struct ShownSettingsObject
    {
        int panel = -1;
        QString id;
        QString name;
    };
    ShownSettingsObject CurrentSettingsObject();
    // After Undo or Redo: the object shown before, when it is still there on
    // a visible layer, is selected and shown again.
    void ReshowSettingsObject(const ShownSettingsObject& shown);
    void RefreshGeometryRowChecks();
    // The context menu of a watched widget's right press (false: none).
    bool ShowContextMenuFor(QObject* watched, const QPoint& globalPos);
    void ShowHelpOnlyMenu(const QString& page, const QPoint& globalPos);
    QMenu* NewContextMenu(const QString& page);
    bool m_undoRedoRunning = false;
    QString m_pendingGeometryReselect;
    // --- end of layer events, undo and redo, keys, welcome page ---
};
