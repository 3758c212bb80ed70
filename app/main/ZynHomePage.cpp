/*
 * Builds, wires and tears down the application's main window. The constructor runs in numbered
 * steps that rely on earlier ones: inventory models, process-wide services, the forms, the panels,
 * and then the signals between them; the destructor has a fixed order of its own. Many slots are
 * thin and either show a dialog or forward to the controllers for primitives, modifiers and tools.
 * Menu commands are connected from a constant table, and view signals through a list kept per
 * view, so they can be cut at teardown. The active project is shared by much of this code and can
 * be null.
 */
#include "main/ZynHomePage.h"
#include "main/ZynHomePageForms.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "dialogs/import/ZynImportGraphics.h"
#include "dialogs/import/ZynImportTarvekXT.h"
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
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "dialogs/processors/ZynSignalProcessorManagement.h"
#include "dialogs/reports/ZynLoudspeakerSystemReport.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "io/project/ZynAutoSaveRing.h"
#include "main/ZynExportWriters.h"
#include "main/ZynHomePageDelegates.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynLicenseAgreement.h"
#include "main/ZynObjectSettingsHost.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynRename.h"
#include "main/ZynScreenShotPreview.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/ZynTreeWidget.h"
#include "main/ZynWelcomePage.h"
#include "measurement/ZynViewerTraceCalculator.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynTraceManagement.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynVersionCheck.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "model/systems/windows/ZynVersionUpdate.h"
#include "panels/ZynAboutTarvek3D.h"
#include "panels/ZynGeometryInsert.h"
#include "panels/ZynGroundPlanePrediction.h"
#include "panels/ZynLayerManagement.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynVTKOutputWindow.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynViewManagement.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynUpdateBanner.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <vtkObject.h>

#include <memory>

namespace {

// Held in a function-local static, so it exists at first use whatever the order of static
// initialisation. There is one provider for the whole process, not one per window.
ZynHomePage::ScreenWidthProvider& screenWidthProvider()
{
    static ZynHomePage::ScreenWidthProvider provider;
    return provider;
}

// A provider that has been set wins over the real screen. Without one the primary screen's width
// is used, or 0 when Qt reports no screen.
int primaryScreenWidth()
{
    if (screenWidthProvider())
        return screenWidthProvider()();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

const QString kBlanks = QStringLiteral("    ");

} // namespace

// Has to be called before the window is built to affect it, since the constructor reads the width
// into m_screenWidth at that point. Passing an empty provider goes back to the real screen.
void ZynHomePage::SetScreenWidthProvider(ScreenWidthProvider provider)
{
    screenWidthProvider() = std::move(provider);
}

// Most panels are created without a parent, so Qt does not delete them with the window; the
// destructor does that by hand. A panel added here therefore needs a matching line there, unless
// it is given a parent that outlives its use.
ZynHomePage::ZynHomePage(QWidget* parent)
    : QMainWindow(parent)
{
    SetupMeshQueue();
    // 2. Inventory models.
    m_inventoryModel = new ZynInventoryModel(this);
    // The models are stacked: this one is built on the full inventory, and the typed ones below
    // are built on this one. A row left out here therefore cannot show up in a table or in the
    // switch box.
    m_visibleInventoryModel = new ZynVisibleInventoryModel(m_inventoryModel);
    // The switch box model below repeats these eight loudspeaker kinds and adds the microphone and
    // processor kinds. A new loudspeaker kind has to go into both lists, or it appears in the
    // table but cannot be chosen in the box. Geometry is in neither, as its table is a
    // QTableWidget with items of its own.
    m_loudspeakerInventoryModel = new ZynTypedInventoryModel(
        { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY,
            ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
            ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_GROUPED_LOUDSPEAKERS },
        m_visibleInventoryModel);
    m_processorInventoryModel
        = new ZynTypedInventoryModel({ ZYN_INVENTORY_PROCESSOR }, m_visibleInventoryModel);
    m_microphoneInventoryModel = new ZynTypedInventoryModel(
        { ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES }, m_visibleInventoryModel);
    m_switchInventoryModel = new ZynTypedInventoryModel(
        { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY,
            ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
            ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES,
            ZYN_INVENTORY_PROCESSOR },
        m_visibleInventoryModel);

    // 3-4.
    ZynLogDebug(QStringLiteral("Begin -> HomePage constructor"));
    // Projects open from and save to the project archive.
    if (!ZynProjectManager::GetInstance()->HasProjectStore())
        ZynProjectManager::GetInstance()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
    // Imported drawings are read by the import code's readers.
    if (!ZynProjectManager::GetInstance()->HasDrawingReaders())
        ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    // The measurement traces compute their curves with the viewer's computations.
    ZynViewerTraceCalculator::EnsureInstalled();
    // Installed before VTK's global warnings are switched on, so that the first warning already
    // finds this output window in place. The destructor releases it after the panels are gone.
    ZynVTKOutputWindow::Install();
    vtkObject::GlobalWarningDisplayOn();

    // 5. Loudspeaker data; an empty data folder gets the synthetic set first.
    ZynSpeakerDataGen::EnsureSyntheticSpeakerData(ZynUISettings::GetInstance()->getAppDataLocalDir());
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();

    // 6-7.
    m_screenWidth = primaryScreenWidth();
    ZynLogDebug(
        QStringLiteral("Tarvek3D launched with resolution width of :") + QString::number(m_screenWidth));
    // Has to exist before the views are connected and the central tabs are set up, because both
    // ask ZynCanvasWindows for their views or viewport panel.
    ZynCanvasWindows::CreateInstance(this);

    // 8. The three forms, each on the window itself. The side-bar sections
    // and the express-settings panels leave the replaced central widgets at
    // once: those are deleted as soon as any event loop runs.
    m_forms = new ZynHomePageForms;
    m_forms->Apply(this);
    m_forms->AdoptSections();
    // These three pointers refer into m_forms and own nothing. The destructor clears them and
    // deletes only m_forms, so none of them may be deleted on its own.
    m_expressSettings = &m_forms->express;
    m_sideBar = &m_forms->sideBar;
    m_ui = &m_forms->main;
    // Each of the three by-name passes connected the two express buttons;
    // only the string form removes by-name connections. One each remains.
    disconnect(m_expressSettings->LSAdvancedSettingsButton, SIGNAL(clicked()), this,
        SLOT(on_LSAdvancedSettingsButton_clicked()));
    // One string disconnect removes all matching connections at once, however many passes made
    // them. The signature has to match exactly, which is why this slot is named with its bool
    // while the one above has none.
    disconnect(m_expressSettings->processorAdvancedSettingsButton, SIGNAL(clicked(bool)), this,
        SLOT(on_processorAdvancedSettingsButton_clicked(bool)));
    connect(m_expressSettings->LSAdvancedSettingsButton, &QAbstractButton::clicked, this,
        &ZynHomePage::on_LSAdvancedSettingsButton_clicked);
    connect(m_expressSettings->processorAdvancedSettingsButton, &QAbstractButton::clicked, this,
        &ZynHomePage::on_processorAdvancedSettingsButton_clicked);

    // 9-12.
    for (int view = 0; view < ZynCanvasManager::ViewCount; ++view)
        ConnectViewSignals(ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), view));
    m_helpAddress = ZynUISettings::GetInstance()->GetOnlineHelpAddress();
    m_helpPage.clear();
    // Turns off Qt's default context menu for the window, which in a QMainWindow lists dock
    // widgets and tool bars. Right clicks that offer help are picked up by the event filters set
    // in SetupInventoryTables.
    setContextMenuPolicy(Qt::NoContextMenu);
    auto* switchDelegate = new ZynComboBoxDelegate();
    switchDelegate->setParent(m_ui->comboBoxSwitch);
    m_ui->comboBoxSwitch->setItemDelegate(switchDelegate);
    // The model is set before ConnectMenusAndButtons connects the box, so an index change caused
    // by filling it does not reach onComboBoxSwitchCurrentIndexChanged.
    m_ui->comboBoxSwitch->setModel(m_switchInventoryModel);
    m_ui->centralwidget->setContentsMargins(0, 0, 0, 0);
    m_ui->centralWorkSpaceLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->microPhonesTableWidget->horizontalHeader()->show();

    // 13. Panels and dialogs.
    m_processorInsert = new ZynProcessorInsert(nullptr);
    ConnectProcessorInsertSignals();
    // Created without a parent, like most panels here, so they stay separate windows until
    // something places them in a layout. SetupCentralTabs does that with the processor settings
    // and the measurement viewer.
    m_groundStackedSettings = new ZynGroundStackedLSObjectSettings(nullptr);
    m_pointSourceSettings = new ZynPointSourceLSObjectSettings(nullptr);
    m_nPointSourceSettings = new ZynNPointSourceLSObjectSettings(nullptr);
    m_gradientSettings = new ZynGradientLSObjectSettings(nullptr);
    m_individualSettings = new ZynIndividualLSObjectSettings(nullptr);
    m_columnSettings = new ZynVESKLSObjectSettings(nullptr);
    m_flownSettings = new ZynFlownLSObjectSettings(nullptr);
    m_geometryInsert = new ZynGeometryInsert(nullptr);
    m_visualAidInsert = new ZynMultilevelVisualAidInsert(nullptr);
    m_groundPlanePrediction = new ZynGroundPlanePrediction(nullptr);
    m_systemReport = new ZynLoudspeakerSystemReport(nullptr);
    m_projectPreferences = new ZynProjectPreferences(this);
    m_projectProperties = new ZynProjectProperties(nullptr);
    m_licenseAgreement = new ZynLicenseAgreement(nullptr);
    m_about = new ZynAboutTarvek3D(nullptr);
    m_microphoneSettings = new ZynMicrophoneObjectSettings(nullptr);
    m_groupedSettings = new ZynGroupedLSObjectSettings(nullptr);
    m_multipleSettings = new ZynMultipleLSObjectSettings(nullptr);
    m_groupedMicSettings = new ZynGroupedMicObjectSettings(nullptr);
    m_rename = ZynRename::GetInstance();
    connect(m_rename, &ZynRename::renameOpSuccess, this, &ZynHomePage::OnRenameOpSuccess);
    m_measurementViewer = new ZynMeasurementViewer(nullptr);
    m_processorSettings = new ZynProcessorSettings(nullptr);
    m_layerManagement = new ZynLayerManagement(nullptr);
    m_importGraphics = new ZynImportGraphics(this);
    m_importTarvekXT = new ZynImportTarvekXT(this);
    m_arrayRectangle = new ZynArrayRectangle(nullptr);
    m_propertiesTab = new ZynPropertiesTab(nullptr);
    m_screenShotPreview = new ZynScreenShotPreview(nullptr);
    connect(m_screenShotPreview, &ZynScreenShotPreview::SaveScreenshot, this, &ZynHomePage::ExportScreenshot);
    m_versionUpdate = new ZynVersionUpdate(nullptr);
    m_autoSplay = new ZynAutoSplay(nullptr);

    // 14-15.
    setTabPosition(Qt::TopDockWidgetArea, QTabWidget::North);
    setTabPosition(Qt::RightDockWidgetArea, QTabWidget::North);
    // The order matters: the tools controller is handed the modifiers controller and the array
    // dialog, so both must already exist. All three controllers share the side bar and the same
    // properties tab.
    m_primitives = new ZynHomePagePrimitives(m_sideBar, m_propertiesTab);
    m_modifiers = new ZynHomePageModifiers(m_sideBar, m_propertiesTab);
    m_tools = new ZynHomePageTools(m_sideBar, m_propertiesTab, m_arrayRectangle, m_modifiers);

    // 16-18.
    ConnectPanelSignals();
    ConnectToolBarButtons();
    m_layerManagement->setWindowModality(Qt::ApplicationModal);
    m_layerManagement->hide();
    ConnectLayerManagementSignals();
    m_welcomePage = new ZynWelcomePage(nullptr);
    ConnectWelcomePageSignals();

    // 19-21.
    SetupCentralTabs();
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Centre Dock Tabs added into Home Screen"));
    ScheduleTweakUi();
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Right Dock Tabs added into Home Screen"));
    m_expressSettingsTab = new ZynExpressSettingsTab(m_expressSettings);
    LoadExpressSettingTab();
    SetInventoryColumnWidths();
    AddStatusBar();
    m_viewManagement = new ZynViewManagement(nullptr);
    m_viewManagement->hide();

    // 22. Default project.
    m_activeProject = nullptr;
    // A failure here is not fatal: the window still opens, a warning goes to the status bar and
    // m_activeProject stays null. That is why later steps, such as copying the frequency index,
    // test the pointer first.
    if (ZynProjectManager::GetInstance()->CreateProject(QString()) == ZynProjectManager::Created) {
        SetActiveProject(false);
        if (m_activeProject)
            m_activeProject->CreateDefaultLayer();
    } else {
        ZynStatusBar::GetInstance(this)->SetStatusText(
            QStringLiteral("WARNING: Failed to create default project."), false);
    }

    // 23-24.
    ApplyApplicationMode();
    const bool showWelcome = ZynUISettings::GetInstance()->GetShowWelcomePage();
    {
        // The menu entry and the box on the welcome page show one stored setting, and checked
        // means that the page is shown. Signals are blocked while both are filled in, so that
        // loading the setting is not taken for a change made by the user.
        const QSignalBlocker actionBlocker(m_ui->action_Show_welcome_page);
        const QSignalBlocker boxBlocker(m_welcomePage->doNotShowWelcomePage);
        m_ui->action_Show_welcome_page->setChecked(showWelcome);
        m_welcomePage->doNotShowWelcomePage->setChecked(showWelcome);
    }

    // 25-28.
    SetupPropertiesLayout();
    ConnectPropertiesSignals();
    m_lastSaveDirectory = ZynUISettings::GetInstance()->GetUserDataDirectory();
    SetupAutoSaveRing();
    ConnectProcessorSettingsSignals();

    // 29-35. Inventory tables.
    m_microphoneInsert = new ZynMicrophoneInsert(nullptr);
    // Needs the microphone window created just above, whose layer list it fills and whose signals
    // it connects. It also needs the central pages, since it installs event filters on them.
    SetupInventoryTables();

    // 36-39.
    m_lsInsert = new ZynLSInsert(nullptr);
    m_lsInsert->hide();
    ConnectInsertDialogSignals();
    m_advancedProperties = new ZynAdvancedProperties(this);
    m_propertiesTab->SetAdvancedProperties(m_advancedProperties);
    m_advancedProperties->SetPropertiesTab(m_propertiesTab);
    m_paperSizeGroup = new QActionGroup(this);
    m_paperSizeGroup->setExclusive(true);
    m_paperSizeGroup->addAction(m_ui->actionUS_Letter);
    m_paperSizeGroup->addAction(m_ui->actionDIN_A4);
    m_orientationGroup = new QActionGroup(this);
    m_orientationGroup->setExclusive(true);
    m_orientationGroup->addAction(m_ui->actionPortrait);
    m_orientationGroup->addAction(m_ui->actionLandscape);
    ConnectRemainingSignals();
    ConnectMenusAndButtons();

    // 40-44.
    SetupShortcuts();
    AttachLegendObserver();
    if (ZynHomePageViewPorts* viewports = ZynCanvasWindows::Instance()->GetViewportPanel())
        viewports->SetViewportLayout(ZYN_VIEWPORT_SINGLE_1);
    m_ui->expressSettingsRename->hide();
    m_ui->comboBoxSwitch->hide();
    connect(m_ui->actionCheck_for_updates, &QAction::triggered, this, &ZynHomePage::DisplayVersionUpdate);
    UpdateRecentFileMenu(false);
    UpdateRecentFileMenu(true);
    SetModelButtonState(m_sideBar->arrowBtn, false, true);
    SetVerticalSpacerInventory();
    ConnectHelpSignals();
    for (int i = 0; i < 3; ++i)
        m_loudspeakerPosition[i] = m_secondLoudspeakerPosition[i] = 0.0;
    ConnectTabSignals();
    ZynToolBar* toolBar = GetToolBar();
    toolBar->freqRange->setEnabled(true);
    toolBar->bandwidth->setEnabled(true);
    toolBar->predictionFreq->setEnabled(true);
    toolBar->predict->setEnabled(true);
    const QString userData = ZynUISettings::GetInstance()->GetUserDataDirectory();
    for (QString& folder : m_fileDialogFolders)
        folder = userData;
    m_lastOpenDirectory = userData;
    OnEscapeKeyPressed();

    // 45-48.
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Home Screen GUI Initialization completed"));
    m_modelViewPrediction = true;
    m_ui->actionLoudspeaker_System->setProperty("LoudSpeakerAction", QStringLiteral("   Loudspeaker..."));
    m_ui->actionMicrophone->setProperty("MicrophoneAction", QStringLiteral("Microphone"));
    SetupMenuTexts();

    // 49-50.
    ConnectSideBarSignals();
    m_measurementPredictionPending = false;
    // Copies the frequency shown in the tool bar into the default project, so that both start from
    // the same index.
    if (m_activeProject)
        m_activeProject->SetFrequencyIndex(toolBar->predictionFreq->currentIndex());
    m_ui->updateMessage->hide();

    // 51-52.
    ShowPendingNotices();
    // Comes after the version-update signals are connected, so whatever the check reports can
    // reach the window's slots.
    CheckNetworkAndData();
}

// The order of the steps is what keeps this teardown working: runs end, kept connections are cut,
// the first singletons go, then the panels, the controllers and the remaining singletons, and the
// forms last. Put a new member's deletion after that of everything that still uses it.
ZynHomePage::~ZynHomePage()
{
    // A running prediction ends first (before its project and the panels go;
    // the mesh run's end below would otherwise start it).
    StopPredictionRun();
    // Released before ZynCanvasManager is deleted below, so the observer does not outlast the
    // views' manager.
    m_legendObserver.reset();
    // No kept connection may reach this half-torn-down window: removing the
    // central pages below already emits signals the tables carry.
    for (const QVector<QMetaObject::Connection>& table : qAsConst(m_connectionTables))
        for (const QMetaObject::Connection& connection : table)
            disconnect(connection);
    for (const QVector<QMetaObject::Connection>& table : qAsConst(m_viewConnections))
        for (const QMetaObject::Connection& connection : table)
            disconnect(connection);
    m_connectionTables.clear();
    m_viewConnections.clear();
    // A running mesh run ends before anything it may touch goes.
    StopMeshRun();
    // 1. Singletons first: no panel destructor below may use them.
    ZynStatusBar::DeleteInstance();
    ZynCanvasManager::DeleteInstance();
    ZynSpeakerDataStore::DeleteInstance();

    // 2.
    m_ui = nullptr;
    // Both aliases are cleared while m_forms itself still lives. From here on GetToolBar returns
    // null and TweakUi does nothing, so a late call to either does not reach the widgets.
    m_expressSettings = nullptr;

    // 3. The pages of the central tabs leave it before they go.
    if (m_centralTabs) {
        m_centralTabs->removeWidget(m_processorSettings);
        m_centralTabs->removeWidget(m_measurementViewer);
    }
    // Takes the pointer by reference, so the member itself becomes null and not a copy of it.
    // Deleting null does nothing, which covers m_processorManagement: it is created on first use
    // and may not exist. The member is still set while the object's own destructor runs.
    auto destroy = [](auto*& object) {
        delete object;
        object = nullptr;
    };
    destroy(m_processorManagement);
    destroy(m_expressSettingsTab);
    destroy(m_about);
    destroy(m_projectProperties);
    destroy(m_licenseAgreement);
    destroy(m_systemReport);
    destroy(m_geometryInsert);
    destroy(m_visualAidInsert);
    destroy(m_flownSettings);
    destroy(m_individualSettings);
    destroy(m_columnSettings);
    destroy(m_gradientSettings);
    destroy(m_pointSourceSettings);
    destroy(m_nPointSourceSettings);
    destroy(m_groundStackedSettings);
    destroy(m_groundPlanePrediction);
    destroy(m_groupedSettings);
    destroy(m_groupedMicSettings);
    destroy(m_multipleSettings);
    destroy(m_processorInsert);
    destroy(m_layerManagement);
    destroy(m_processorSettings);
    destroy(m_microphoneSettings);
    destroy(m_measurementViewer);
    destroy(m_lsInsert);
    destroy(m_viewManagement);
    destroy(m_microphoneInsert);
    destroy(m_welcomePage);
    destroy(m_autoSplay);
    destroy(m_versionUpdate);
    destroy(m_screenShotPreview);
    destroy(m_propertiesTab);
    destroy(m_arrayRectangle);
    destroy(m_advancedProperties);

    // 4-5.
    destroy(m_autoSaveRing);
    // This dialog and the next two were given the window as their parent. Deleting a child takes
    // it off its parent's list, so Qt does not delete it a second time when the window's base
    // class goes.
    destroy(m_importGraphics);
    destroy(m_importTarvekXT);
    destroy(m_projectPreferences);
    destroy(m_primitives);
    destroy(m_modifiers);
    destroy(m_tools);

    // 6-7.
    ZynVTKOutputWindow::Release();
    // Unlike the three singletons deleted at the start, these outlive the panels, so a panel's
    // destructor could still reach them.
    ZynModelViewAxisLimits::DestroyInstance();
    ZynRename::DeleteInstance();
    m_rename = nullptr;
    ZynObjectPropertiesMapper::DeleteInstance();
    ZynUISettings::GetInstance()->RemoveAppTempDirectory();

    // 8.
    destroy(m_copiedArray);
    m_sideBar = nullptr;
    // Last, because the side-bar and window pointers refer into it and the three controllers were
    // built with the side-bar pointer. By now the controllers are gone and the aliases are null.
    delete m_forms;
    m_forms = nullptr;
}

// Scope guards ----------------------------------------------------------------

ZynHomePage::InteractionFlagGuard::InteractionFlagGuard(ZynHomePage* window)
    : m_window(window)
{ }

// Sets the flag again on every way out of the scope, early returns included. The guard does not
// clear the flag itself, so the code that holds it has to do that. With armed set to false the
// flag is left as it is.
ZynHomePage::InteractionFlagGuard::~InteractionFlagGuard()
{
    if (armed && m_window)
        m_window->m_interactionEnabled = true;
}

ZynHomePage::ProjectSwitchGuard::ProjectSwitchGuard(ZynHomePage* window)
    : m_window(window)
{ }

// Restores both flags at once but leaves the prediction to the event loop, so it starts only after
// the code that switched the project has returned.
ZynHomePage::ProjectSwitchGuard::~ProjectSwitchGuard()
{
    if (!armed || !m_window)
        return;
    m_window->m_interactionEnabled = true;
    m_window->m_autoPredictEnabled = true;
    ZynHomePage* window = m_window;
    // The window is the timer's context object, so the call is dropped if the window is deleted
    // first and the captured pointer is not used after that. The project is read inside the call,
    // not captured, because another one may be active by then.
    QTimer::singleShot(0, window, [window] {
        QWidget* page = window->m_measurementViewer;
        // A floating measurement page counts as in focus even when another central tab is in
        // front, since the user can see both. A docked page counts only when its own tab is the
        // one in focus.
        const bool inFocus = window->m_centralTabs && page
            && (window->m_centralTabs->isFloating(page)
                || window->m_centralTabs->getCentralTabInFocus() == ZYN_MEASUREMENT_VIEW_TAB);
        ZynProject* project = window->m_activeProject;
        if (!inFocus || !project || project->GetPredictionStatus() != 0)
            return;
        // A prediction is requested only for a project whose status is 0. The pending mark is
        // cleared after the request, so it is no longer set once this call returns.
        window->OnPredictButtonClicked();
        window->m_measurementPredictionPending = false;
    });
}

// Central tabs, shortcuts, status bar ------------------------------------------

void ZynHomePage::SetupCentralTabs()
{
    m_centralTabs = new ZynDetachableTabWidget(this);
    m_ui->centralWorkSpaceLayout->addWidget(m_centralTabs);
    // This page is not created here: it is the viewport panel that ZynCanvasWindows already owns
    // or manages, which is why CreateInstance has to run earlier.
    m_modelViewPage = ZynCanvasWindows::Instance()->GetViewportPanel();
    m_objectSettingsPage = new QWidget();
    auto* pageLayout = new QVBoxLayout(m_objectSettingsPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // The object settings panels do not go straight onto the page but into the host's own layout,
    // which m_objectSettingsLayout keeps for later use.
    auto* panelHost = new ZynObjectSettingsHost(m_objectSettingsPage);
    pageLayout->addWidget(panelHost);
    m_objectSettingsLayout = panelHost->PanelLayout();
    m_modelViewPage->setWindowTitle(QStringLiteral("Model View"));
    m_objectSettingsPage->setWindowTitle(QStringLiteral("Object Settings"));
    m_processorSettings->setWindowTitle(QStringLiteral("Processor Settings"));
    m_measurementViewer->setWindowTitle(QStringLiteral("Measurement View"));
    // The pages are added in the order that the shortcuts Ctrl+1 to Ctrl+4 use: model view, object
    // settings, processor settings, measurement view. Change both together. The titles are set
    // before the pages are handed to the tab widget.
    for (QWidget* page : { m_modelViewPage, m_objectSettingsPage, static_cast<QWidget*>(m_processorSettings),
             static_cast<QWidget*>(m_measurementViewer) }) {
        page->setAutoFillBackground(true);
        page->setMinimumSize(750, 500);
        m_centralTabs->addWidget(page);
    }
}

void ZynHomePage::SetupShortcuts()
{
    // Each row pairs a key sequence with a slot that takes no argument, so a new shortcut needs
    // only a new row.
    const struct
    {
        QKeySequence keys;
        void (ZynHomePage::*slot)();
    } shortcuts[] = {
        { QKeySequence(Qt::CTRL + Qt::Key_1), &ZynHomePage::modelSpaceShortcut },
        { QKeySequence(Qt::CTRL + Qt::Key_2), &ZynHomePage::objectSettingsShortcut },
        { QKeySequence(Qt::CTRL + Qt::Key_3), &ZynHomePage::deviceConfigurationShortcut },
        { QKeySequence(Qt::CTRL + Qt::Key_4), &ZynHomePage::measurementViewerTabShortcut },
        { QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_I), &ZynHomePage::onActionLoudspeakerSystemTriggered },
    };
    for (const auto& entry : shortcuts) {
        auto* shortcut = new QShortcut(entry.keys, this);
        // The keys work only while this window is the active one. A panel without a parent is a
        // window of its own, so these shortcuts do not fire while it has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, entry.slot);
    }
}

// A timer of 0 ms runs the call from the event loop, which is after the constructor has finished
// and later steps can no longer change the chosen tab.
void ZynHomePage::ScheduleTweakUi()
{
    QTimer::singleShot(0, this, &ZynHomePage::TweakUi);
}

// Runs from the event loop, so m_ui is tested first: the destructor clears it while the window
// object still exists.
void ZynHomePage::TweakUi()
{
    if (m_ui)
        m_ui->InventoryExpressTab->setCurrentWidget(m_ui->tab);
}

// The status bar is a singleton that the destructor deletes through DeleteInstance before the
// window's own widgets go. The layout here only places it.
void ZynHomePage::AddStatusBar()
{
    m_ui->statusBarLayout->addWidget(ZynStatusBar::GetInstance(this), 0);
    m_ui->statusBarLayout->setContentsMargins(0, 0, 0, 0);
}

// A null page raises nothing, but the window is still redrawn. repaint draws at once, without
// waiting for the event loop as update would.
void ZynHomePage::RaiseCentralPage(QWidget* page)
{
    if (m_centralTabs && page)
        m_centralTabs->raiseTab(page);
    repaint();
}

void ZynHomePage::modelSpaceShortcut()
{
    RaiseCentralPage(m_modelViewPage);
}

void ZynHomePage::objectSettingsShortcut()
{
    RaiseCentralPage(m_objectSettingsPage);
}

void ZynHomePage::deviceConfigurationShortcut()
{
    RaiseCentralPage(m_processorSettings);
}

void ZynHomePage::measurementViewerTabShortcut()
{
    RaiseCentralPage(m_measurementViewer);
}

// Construction helpers -----------------------------------------------------------

ZynToolBar* ZynHomePage::GetToolBar() const
{
    // Null once the destructor has cleared m_ui. Code that can run during teardown has to test the
    // result.
    return m_ui ? m_ui->mainToolBar : nullptr;
}

void ZynHomePage::SetupInventoryTables()
{
    // Microphones.
    QTableView* microphones = m_ui->microPhonesTableWidget;
    // Each view gets its model before anything is connected to its selectionModel(). setModel
    // gives the view a new selection model, and a connection made to the earlier one would no
    // longer report the user's selection.
    microphones->setModel(m_microphoneInventoryModel);
    microphones->installEventFilter(this);
    microphones->setItemDelegate(new ZynTableWidgetItemDelegate(this, microphones));
    microphones->setSelectionMode(QAbstractItemView::SingleSelection);
    microphones->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    microphones->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    microphones->verticalHeader()->setDefaultSectionSize(30);

    // Processors.
    QTableView* processors = m_ui->SignalProcessorTable;
    processors->setModel(m_processorInventoryModel);
    processors->installEventFilter(this);
    processors->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    processors->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    processors->setColumnWidth(0, 106);
    processors->setColumnWidth(1, 105);
    processors->horizontalHeader()->setDefaultAlignment(Qt::AlignVCenter);
    processors->setSelectionMode(QAbstractItemView::SingleSelection);
    processors->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Geometry: columns 1 and 2 paint no cell content.
    QTableWidget* geometry = m_ui->GeometryTable;
    geometry->installEventFilter(this);
    // The widths add up to 211, the same as 106 + 105 in the processor and loudspeaker tables, so
    // the tables take equal room. Keep the sums equal when changing a column.
    const int geometryWidths[] = { 70, 70, 71 };
    for (int column = 0; column < 3; ++column) {
        geometry->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        geometry->setColumnWidth(column, geometryWidths[column]);
    }
    geometry->horizontalHeader()->setDefaultAlignment(Qt::AlignVCenter);
    // The view does not take ownership of a delegate set for one column, so each is given the
    // table as its parent and is deleted with it.
    geometry->setItemDelegateForColumn(1, new BlankDelegate(geometry));
    geometry->setItemDelegateForColumn(2, new BlankDelegate(geometry));
    geometry->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    geometry->verticalHeader()->setDefaultSectionSize(30);
    geometry->setSelectionMode(QAbstractItemView::SingleSelection);
    geometry->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(geometry, &QTableWidget::itemDoubleClicked, this, &ZynHomePage::OnGeometryTableDoubleClicked);
    // itemChanged is also emitted when code changes an item, not only when the user edits one.
    // Code that fills the table will run this slot unless it blocks the table's signals.
    connect(geometry, &QTableWidget::itemChanged, this, &ZynHomePage::OnGeometryTableItemChanged);
    connect(geometry, &QTableView::clicked, this, &ZynHomePage::onGeometryTableClicked);
    connect(geometry->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &ZynHomePage::OnGeometryTableItemActivated);
    connect(microphones->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &ZynHomePage::OnMicrophoneTableItemActivated);

    m_microphoneInsert->UpdateLayersList();
    m_microphoneInsert->hide();
    ConnectMicrophoneSignals();

    // Loudspeakers.
    QTableView* loudspeakers = m_ui->LoudSpeakerTable;
    loudspeakers->setModel(m_loudspeakerInventoryModel);
    loudspeakers->installEventFilter(this);
    loudspeakers->setItemDelegate(new ZynTableWidgetItemDelegate(this, loudspeakers));
    // Connected after setModel for the same reason as in the other tables; the selection model
    // must be the one that belongs to the inventory model.
    connect(loudspeakers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &ZynHomePage::OnLoudspeakerTableItemActivated);
    loudspeakers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    loudspeakers->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    loudspeakers->setColumnWidth(0, 106);
    loudspeakers->setColumnWidth(1, 105);
    loudspeakers->horizontalHeader()->setDefaultAlignment(Qt::AlignVCenter);
    loudspeakers->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    loudspeakers->verticalHeader()->setDefaultSectionSize(55);
    loudspeakers->setSelectionMode(QAbstractItemView::SingleSelection);

    // Event filters of the panels whose right click offers help.
    const QList<QObject*> filtered = { m_sideBar->toolsWidget, m_sideBar->propertiesWidget,
        m_sideBar->primitivesWidget, m_sideBar->modifiersWidget, m_sideBar->treeWidget, m_ui->mainToolBar,
        m_ui->mainToolBar->splWidget, m_ui->tab, m_ui->tab_2, m_measurementViewer, m_objectSettingsPage,
        m_modelViewPage, m_ui->GeometryTable, m_ui->LoudSpeakerTable, m_ui->microPhonesTableWidget,
        m_ui->SignalProcessorTable, m_ui->viewAllBtn, m_ui->geometryBtn, m_ui->signalBtn,
        m_ui->loudspeakerBtn, m_ui->micBtn, m_ui->invWidget, m_ui->GeometryGroup, m_ui->LoudspeakerGroup,
        m_ui->MicrophoneGroup, m_ui->SignalProcessorGroup, m_ui->geo_widget, m_ui->signal_widget,
        m_ui->loud_widget, m_ui->mic_widget };
    for (QObject* object : filtered) {
        // The four tables are in the list but already received the filter above, so they are
        // passed over here together with null entries.
        if (object && object != m_ui->GeometryTable && object != m_ui->LoudSpeakerTable
            && object != m_ui->microPhonesTableWidget && object != m_ui->SignalProcessorTable)
            object->installEventFilter(this);
    }
}

void ZynHomePage::SetupPropertiesLayout()
{
    // Looks a sub-panel up by object name and returns null when there is none. A panel renamed in
    // its form would silently drop out of the side bar, as the loop below skips null entries.
    auto panel
        = [this](const char* name) { return m_propertiesTab->findChild<QWidget*>(QLatin1String(name)); };
    m_extrudePanel = panel("extrudeWidget");
    m_offsetPanel = panel("offsetWidget");
    m_propertiesPanel = panel("propertiesWidget");
    m_freeDrawPanel = panel("freeDrawWidget");
    m_rotatePanel = panel("RotateWidget");
    m_scalePanel = panel("ScaleWidget");
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* subPanel :
        { m_extrudePanel, m_offsetPanel, m_propertiesPanel, m_freeDrawPanel, m_rotatePanel, m_scalePanel }) {
        if (subPanel)
            layout->addWidget(subPanel);
    }
    // All sub-panels are hidden before they join the side bar, so it starts out empty and shows a
    // panel only when some code asks for it.
    HideAllProperties();
    // Installing the layout makes the sub-panels children of the side bar's widget. From then on
    // they are no longer children of m_propertiesTab and are not deleted with it, though the
    // members here still point to them.
    m_sideBar->propertiesWidget->setLayout(layout);
    // Lets a click on the empty work area take the keyboard focus, so that an edit field loses it
    // and finishes its entry.
    m_ui->centralwidget->setFocusPolicy(Qt::ClickFocus);
}

// Reads the mode from the active project's settings at the time of the call, so it has to run
// again for a later change of project or mode to show in the menu.
void ZynHomePage::ApplyApplicationMode()
{
    // Without a project the development-only entries stay hidden too.
    const bool development = m_activeProject && m_activeProject->GetSettings()->applicationMode == 0;
    m_ui->action_Beam_Lines->setVisible(development);
    m_ui->actionPrediction_Plain_Data_Report->setVisible(development);
}

// An empty string means there is nothing to report. The slots used are the same ones that the
// version update's signals run, so a notice found at start is handled like one that arrives later.
void ZynHomePage::ShowPendingNotices()
{
    ZynVersionCheck check;
    const QString version = check.GetAvailableVersion();
    if (!version.isEmpty())
        onNewVersionAvailable(version);
    const QString loudspeakers = check.GetNewLoudspeakers();
    if (!loudspeakers.isEmpty())
        onNewSpeakerFilesAvailable(loudspeakers);
}

// Missing data is reported only when there is no network. With a connection the update check runs
// instead and the message, which asks the user to connect, would make no sense.
void ZynHomePage::CheckNetworkAndData()
{
    if (IsConnectedToNetwork()) {
        m_versionUpdate->checkForUpdates();
        return;
    }
    if (!ZynSpeakerDataStore::GetInstance()->GetMissingProducts().isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("Some modeling data is missing. \n\nPlease connect to the internet and then "
                           "restart the application."),
            QString(), -1);
    }
}

// Prediction choices and view tools ----------------------------------------------

void ZynHomePage::SetMicrophonesForPrediction(const QStringList& microphones)
{
    TraceMethod("SetMicrophonesForPrediction");
    if (!m_activeProject)
        return;
    // The list is stored before the button is updated, and also when it is empty, so that an
    // earlier choice does not stay in the project.
    m_activeProject->SetMicrophonesForPrediction(microphones);
    if (!microphones.isEmpty()) {
        EnablePredictButton(true);
    } else {
        EnablePredictButton(false);
        // With status 3 a prediction queued by ProjectSwitchGuard does not start, because that
        // asks for status 0. A list of two microphones leaves the status alone and only updates
        // the button.
        m_activeProject->SetPredictionStatus(3);
    }
}

void ZynHomePage::SetActiveToolOnAllViews(ZynTools tool)
{
    if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
        canvas->SetActiveTool(tool);
}

// Meant to run once for each view. The connections are not marked unique, so a second call for the
// same view would make every slot run twice for each signal.
void ZynHomePage::ConnectViewSignals(ZynModelSpaceView* view)
{
    if (!view)
        return;
    using V = ZynModelSpaceView;
    using HP = ZynHomePage;
    // Creates the view's list on first use. Everything added below lands in it, including the
    // connections that lead from the window to the view, so the destructor can cut them all before
    // the views go.
    QVector<QMetaObject::Connection>& table = m_viewConnections[view];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynInteractorStyle* style = view->GetInteractorStyle();

    // Prediction, keys and refresh.
    add(connect(view, &V::clearPrediction, this, &HP::OnClearButtonClicked));
    add(connect(view, &V::clearSplValues, this, &HP::OnClearSplValues));
    add(connect(view, &V::UpdateProperties, this, &HP::SetPropertiesOnUI));
    add(connect(view, &V::startPrediction, this, &HP::KeyEventTriggerPrediction));
    add(connect(view, &V::RenderObject, this, &HP::RenderObjects));
    add(connect(view, &V::RefreshCanvas, this, &HP::RefreshCanvas));
    add(connect(view, &V::escKeyPress, this, &HP::OnEscapeKeyPressed));
    add(connect(view, &V::controlKeyPress, this, &HP::OnControlKeyPressed));
    add(connect(view, &V::controlKeyRelease, this, &HP::OnControlKeyReleased));
    add(connect(view, &V::deletePress, this, &HP::OnDeleteKeyPress));
    add(connect(view, &V::deleteObjComplete, this, &HP::OnDeleteObjProcessComplete));
    add(connect(view, &V::getPrimitiveProperties, this, &HP::getPrimitiveProperties));
    add(connect(view, &V::clearAdvancedPropsModelView, this, &HP::ClearAdvancedPropsView));
    add(connect(view, &V::EnableToolsAndMenus, this, &HP::EnableTools));
    add(connect(style, &ZynInteractorStyle::mousePosChanged, this, &HP::OnMousePosChanged));
    add(connect(style, &ZynInteractorStyle::cursorPositionUpdate, this, &HP::OnCursorPositionUpdate));
    add(connect(style, &ZynInteractorStyle::leftUpMousePos, this, &HP::OnMouseUpPosInMV));
    add(connect(view, &V::viewPointModified, this, &HP::OnViewPointModified));
    add(connect(view, &V::selectTool, this, &HP::SelectTools));
    add(connect(view, &V::actorAdded, this, &HP::OnGeometryAdded));
    add(connect(view, &V::actorRemoved, this, &HP::OnGeometryRemoved));
    add(connect(view, &V::objectsHighlighted, this, &HP::OnObjectsHighlighted));
    add(connect(view, &V::clearAllInventorySelections, this, &HP::on_clearAllInventorySelection));

    // Context-menu and insert requests.
    add(connect(view, &V::ShowMultilevelVisualAidSignal, this, &HP::onActionMultilevelVisualAidTriggered));
    add(connect(view, &V::ShowInsertLoudspeakerSignal, this, &HP::onActionLoudspeakerSystemTriggered));
    add(connect(view, &V::ShowMicrophoneSignal, this, &HP::onActionMicrophoneTriggered));
    add(connect(view, &V::ShowGeometrySignal, this, &HP::onActionGeometryTriggered));
    add(connect(view, &V::ShowHideCentreLinesSignal, this, &HP::OnCenterLineVisibilityMenuClick));
    add(connect(view, &V::ShowMaxSPLSignal, this, &HP::ShowMaxSPLSettings));
    // There is no slot for this one, so a lambda shows the report. Giving the window as context
    // ends the connection with the window, and the pointer is tested because the destructor clears
    // it.
    add(connect(view, &V::ShowLoudspeakerDataSignal, this, [this] {
        if (m_systemReport)
            m_systemReport->show();
    }));
    add(connect(view, &V::ExportRiggingReportSignal, this, &HP::ExportRiggingReport));
    // Editing a geometry needs no dialog: it only brings the object settings page to the front.
    add(connect(view, &V::EditPrimitiveSignal, this, &HP::objectSettingsShortcut));
    add(connect(view, &V::EditMicSignal, this, &HP::MicrophoneAdvancedSettings));
    add(connect(view, &V::EditLoudSpeakerSignal, this, &HP::on_LSAdvancedSettingsButton_clicked));
    // SetLoudSpeakerPosition is overloaded, so the wanted form has to be spelled out. It takes the
    // coordinates by non-const reference, which relies on a direct call within one thread; a
    // queued connection could not pass them back.
    add(connect(view, &V::loudSpeakerPosition, this,
        qOverload<double&, double&, double&, bool>(&HP::SetLoudSpeakerPosition)));
    add(connect(view, &V::enableToolsForOS, this, &HP::EnableToolsforObjectSettings));
    add(connect(view, &V::AddPointSignal, this, &HP::onAddPointViaMouse));
    add(connect(view, &V::LoadFreeDrawPointsSignal, this, &HP::LoadFreeDrawPoints));
    add(connect(view, &V::RefreshAdvancedProperties, this, &HP::RefreshAdvancedProperties));
    add(connect(view, &V::globalOffset, this, &HP::onGlobalOffset));

    // Tool requests, each to the slot of its side-bar button or menu command.
    const struct
    {
        void (V::*signal)();
        void (HP::*slot)();
    } tools[] = {
        { &V::SelectSignal, &HP::onArrowBtnClicked },
        { &V::ScaleSignal, &HP::onMoveBtnClicked },
        { &V::RotateSignal, &HP::onRotateBtnClicked },
        { &V::ArraySignal, &HP::onArrayBtnClicked },
        { &V::PanSignal, &HP::onPalmBtnClicked },
        { &V::AlignSignal, &HP::onAlignBtnClicked },
        { &V::OrbitSignal, &HP::onOrbitBtnClicked },
        { &V::ZoomInSignal, &HP::onZoomInClicked },
        { &V::ZoomOutSignal, &HP::onZoomOutBtnClicked },
        { &V::xMirrorSignal, &HP::xMirrorToolSelected },
        { &V::yMirrorSignal, &HP::yMirrorToolSelected },
        { &V::zMirrorSignal, &HP::zMirrorToolSelected },
        { &V::ZoomToExtentsSignal, &HP::onZoomToExtentBtnClicked },
        { &V::DistanceTapeMeasureSignal, &HP::onDistanceBtnClicked },
        { &V::pasteToCoordinatesSignal, &HP::onActionPasteToCoordinates },
        { &V::CuboidInsertSignal, &HP::onCuboidPrimitiveBtnClicked },
        { &V::CylinderInsertSignal, &HP::onCylinderPrimitiveBtnClicked },
        { &V::HalfOctagonInsertSignal, &HP::onHalfOctagonBtnClicked },
        { &V::RectangleInsertSignal, &HP::onRectangleBtnClicked },
        { &V::TrapezoidInsertSignal, &HP::onTrapezoidBtnClicked },
        { &V::EllipseInsertSignal, &HP::onEllipseBtnClicked },
        { &V::FreeDrawInsertSignal, &HP::onFreeDrawClicked },
        { &V::ExtrudeSignal, &HP::onExtrudeBtnClicked },
        { &V::OffsetSignal, &HP::onOffsetBtnClicked },
        { &V::UnionSignal, &HP::onUnionBtnClicked },
        { &V::IntersectSignal, &HP::onIntersectBtnClicked },
        { &V::TrimSignal, &HP::onTrimBtnClicked },
        { &V::SubtractSignal, &HP::onSubtractBtnClicked },
        { &V::onGroupSignal, &HP::onActionGroupTriggered },
        { &V::onUnGroupSignal, &HP::onActionExplodeTriggered },
    };
    // The rows hold plain member pointers without arguments, so only signals and slots of that
    // shape fit. Those that carry values are connected one by one above.
    for (const auto& row : tools)
        add(connect(view, row.signal, this, row.slot));

    // The two reverse connections.
    add(connect(this, &HP::selectdObjectFromInventory, view, &V::subtractSelectedObject));
    // Every view listens to this action directly, in addition to the window's own slot from the
    // menu table. Qt runs slots in the order they were connected, and the views are connected
    // first, so they have switched before the window's slot runs.
    add(connect(m_ui->action_Impact_Point_Distance, &QAction::triggered, view, &V::onImpactPointsToggled));
}

// The tab is chosen before the dialog is shown, so it opens there and does not visibly jump.
// Modality is set first because Qt applies a change to it only when the window is next shown.
void ZynHomePage::ShowMaxSPLSettings()
{
    if (!m_projectPreferences)
        return;
    m_projectPreferences->setModal(true);
    m_projectPreferences->SelectSPLTab();
    m_projectPreferences->show();
}

void ZynHomePage::TraceMethod(const char* member) const
{
    ZynLogDebug(QStringLiteral("Method ZynHomePage::%1").arg(QLatin1String(member)));
}

// Menus, buttons and tables -----------------------------------------------------

namespace {

// One menu entry: its shown text (after the four leading blanks; the window
// derives it from the form, ZynHomePageForms::ApplyShownMenuTexts), the
// signal and the slot of the main window that it runs.
struct MenuEntry
{
    // A pointer to a member, not to an action, since the table is constant and exists before any
    // window does. ConnectMenusAndButtons applies it to m_ui to get the real action.
    QAction* Ui_ZynHomePage::*action;
    const char* text;
    // Runs without an argument; Qt drops the checked state that the signal carries. When this is
    // set, checkedSlot is ignored.
    void (ZynHomePage::*slot)();
    // For entries whose slot needs the new checked state. It is used only when slot is null.
    void (ZynHomePage::*checkedSlot)(bool);
    // Picks the signal for checkedSlot. toggled is emitted on every change of state, also one made
    // by code, while triggered comes only when the entry is activated. It has no effect on entries
    // that use slot.
    bool toggled;
};

using HP = ZynHomePage;
using UI = Ui_ZynHomePage;

// Rows with both slots null are connected elsewhere: Save and the six modifiers right after the
// loop in ConnectMenusAndButtons, and the update check in the constructor. Giving such a row a
// slot as well would run the command twice for one click.
const MenuEntry kMenuEntries[] = {
    // File.
    { &UI::actionNew_Project, "New Project...", &HP::onActionNewProjectTriggered, nullptr, false },
    { &UI::actionOpen_Project, "Open Project...", &HP::onActionOpenProjectTriggered, nullptr, false },
    { &UI::actionOpenTarvekXT_Project_2, "Open Tarvek XT project", &HP::onActionOpenTarvekXTProjectTriggered,
        nullptr, false },
    // Save answers a bool: connected after the table.
    { &UI::actionSave_Project, "Save Project...", nullptr, nullptr, false },
    { &UI::actionSave_Project_As, "Save Project As...", &HP::onActionSaveAsTriggered, nullptr, false },
    { &UI::actionImport_Graphics, "Drawing Exchange Format (DXF)", &HP::onActionImportGraphicsTriggered,
        nullptr, false },
    { &UI::actionImport_SKP, "SketchUp (SKP)", &HP::onActionImportSKPTriggered, nullptr, false },
    { &UI::actionImport_Geometries, "Tarvek 3D Geometries", &HP::onActionImportGeometriesTriggered, nullptr,
        false },
    { &UI::actionMS_Screenshot, "Model View Screenshot", &HP::OnMSScreenshotClick, nullptr, false },
    { &UI::actionMV_Screenshot, "Measurement View Screenshot", &HP::OnMVScreenshotClick, nullptr, false },
    { &UI::actionMic_Data_to_Excel, "Microphone Data", &HP::onActionMicDataToExcelTriggered, nullptr, false },
    { &UI::actionInventory_to_Excel, "Inventory to Excel", &HP::onActionInventoryToExcelTriggered, nullptr,
        false },
    { &UI::actionProcessor_Patch_List, "Processor Patch list", &HP::onActionProcessorPatchListTriggered,
        nullptr, false },
    { &UI::actionLoud_Speaker_To_DXF, "Model View DXF", &HP::onActionLoudSpeakerToDXFTriggered, nullptr,
        false },
    { &UI::actionLoudSpeaker_Report, "Loudspeaker System Report", &HP::ShowLoudspeakerSystemReport, nullptr,
        false },
    { &UI::actionPrediction_Plain_Data_Report, "Prediction Plane SPL",
        &HP::onActionPredictionPlainDataReportTriggered, nullptr, false },
    { &UI::actionLiveMeasurement_To_ASCII, "Result Live Trace to ASCII",
        &HP::onActionLiveMeasurementToASCIIOld, nullptr, false },
    { &UI::actionLoudspeaker_Positions, "Loudspeaker Positions", &HP::onActionLoudspeakerPositionsTriggered,
        nullptr, false },
    { &UI::actionPreferences, "Project Settings...", &HP::onActionPreferencesTriggered, nullptr, false },
    { &UI::actionProject_Properties, "Project Properties...", &HP::onActionProjectPropertiesTriggered,
        nullptr, false },
    { &UI::actionClose_Project, "Close Project", &HP::onActionCloseProjectTriggered, nullptr, false },
    { &UI::actionExit, "Exit", &HP::onActionExitTriggered, nullptr, false },
    // Edit.
    { &UI::actionUndo, "Undo", &HP::onActionUndoTriggered, nullptr, false },
    { &UI::actionRedo, "Redo", &HP::onActionRedoTriggered, nullptr, false },
    { &UI::actionDelete, "Delete", &HP::OnDeleteActionTriggered, nullptr, false },
    { &UI::actionDuplicate, "Duplicate", &HP::onActionDuplicateTriggered, nullptr, false },
    { &UI::actionGroup, "Group", &HP::onActionGroupTriggered, nullptr, false },
    { &UI::actionExplode, "Ungroup", &HP::onActionExplodeTriggered, nullptr, false },
    { &UI::actionConvert_to_Flown_LoudSpeaker_System, "Convert to Flown Loudspeaker System",
        &HP::onActionConvertToFlownLoudSpeakerSystemTriggered, nullptr, false },
    { &UI::actionConvert_to_individual_Loudspeakers, "Convert to Individual Loudspeakers",
        &HP::onActionConvertToIndividualLoudspeakersTriggered, nullptr, false },
    { &UI::actionGround_plane_prediction, "Ground Plane Prediction",
        &HP::onMenuActionGroundPlanePredictionTriggered, nullptr, false },
    { &UI::action_Cut, "Cut", &HP::onActionCutTriggered, nullptr, false },
    { &UI::action_Copy, "Copy", &HP::onActionCopyTriggered, nullptr, false },
    { &UI::action_Paste, "Paste", &HP::onActionPasteTriggered, nullptr, false },
    { &UI::action_Paste_to_Coordinates, "Paste to Coordinates", &HP::onActionPasteToCoordinates, nullptr,
        false },
    // View.
    { &UI::actionCenter_Lines_On_Off, "Center Lines", nullptr, &HP::OnCenterLineVisibilityMenuClick, false },
    { &UI::actionCOG_On_Off, "Center of Gravity", nullptr, &HP::OnCogLineVisibilityMenuClick, false },
    { &UI::action_Beam_Lines, "Beam Lines", nullptr, &HP::OnBeamLineVisibilityMenuClick, false },
    { &UI::actionBase_Marker_On_Off, "Base Marker", nullptr, &HP::OnBaseRPMarkerVisibilityMenuClick, false },
    { &UI::actionFront_Rig_Point_Marker_On_Off, "Front Rig Point Marker", nullptr,
        &HP::OnFrontRPMarkerVisibilityMenuClick, false },
    { &UI::actionRear_Rig_Point_Marker_On_Off, "Rear Rig Point Marker", nullptr,
        &HP::OnRearRPMarkerVisibilityMenuClick, false },
    { &UI::actionGrid_On_Off, "Grid", nullptr, &HP::OnActionGridClicked, false },
    { &UI::actionGrid_Scale_Show_Hide, "Grid Scale", nullptr, &HP::OnActionGridScaleClicked, false },
    { &UI::actionZoom_Extents, "Zoom to Extents", &HP::onZoomToExtentBtnClicked, nullptr, false },
    { &UI::actionPerspective_View, "Perspective View", nullptr, &HP::onActionPerspectiveViewTriggered,
        false },
    { &UI::action_View_points, "Camera Points", nullptr, &HP::onActionViewPointsToggled, true },
    { &UI::action_Impact_Point_Distance, "Impact Point Distance", nullptr, &HP::OnImpactPointDistanceToggled,
        false },
    { &UI::actionShow_Export_Overlay, "Show Export Overlay", &HP::UpdateExportOverlayLines, nullptr, false },
    { &UI::actionPortrait, "Portrait", &HP::UpdateExportOverlayLines, nullptr, false },
    { &UI::actionLandscape, "Landscape", &HP::UpdateExportOverlayLines, nullptr, false },
    { &UI::actionUS_Letter, "US Letter", &HP::UpdateExportOverlayLines, nullptr, false },
    { &UI::actionDIN_A4, "DIN A4", &HP::UpdateExportOverlayLines, nullptr, false },
    // Insert.
    { &UI::actionFreeDrawGeometry, "Free Draw Geometry...", &HP::onActionGeometryTriggered, nullptr, false },
    { &UI::actionMultilevelVisualAid, "Multilevel Visual Aid...", &HP::onActionMultilevelVisualAidTriggered,
        nullptr, false },
    { &UI::actionSignal_Processor, "Signal Processor...", &HP::onActionSignalProcessorTriggered, nullptr,
        false },
    { &UI::actionLoudspeaker_System, "Loudspeaker System...", &HP::onActionLoudspeakerSystemTriggered,
        nullptr, false },
    { &UI::actionMicrophone, "Microphone...", &HP::onActionMicrophoneTriggered, nullptr, false },
    { &UI::actionGeometry, nullptr, &HP::onActionGeometryTriggered, nullptr, false },
    // Tools (the modifier entries go to the modifier controller).
    { &UI::actionLayer_Management, "Layer Management...", &HP::onActionLayerManagementTriggered, nullptr,
        false },
    { &UI::actionView_Management, "View Management...", &HP::onActionViewManagementTriggered, nullptr,
        false },
    { &UI::action_Trace_Management, "Trace Management...", &HP::onActionTraceManagementTriggered, nullptr,
        false },
    { &UI::actionSignalProcessorManagement, "Signal Processor Management",
        &HP::onActionSignalProcessorManagementTriggered, nullptr, false },
    { &UI::actionAuto_Splay, "Auto Splay...", &HP::onActionAutoSplayTriggered, nullptr, false },
    { &UI::actionExtrude, "Extrude", nullptr, nullptr, false },
    { &UI::actionTrim, "Trim", nullptr, nullptr, false },
    { &UI::actionOffset, "Offset", nullptr, nullptr, false },
    { &UI::actionUnion, "Union", nullptr, nullptr, false },
    { &UI::actionIntersect, "Intersect", nullptr, nullptr, false },
    { &UI::actionSubtract, "Subtract", nullptr, nullptr, false },
    { &UI::actionMove_Axis_Reference_Point, "Move Axis Reference Point", &HP::onMoveAxisReferencePoint,
        nullptr, false },
    { &UI::action_Global_Offset, "Global Offset", &HP::onGlobalOffset, nullptr, false },
    // Project and Help; the project entries get their texts in SetupMenuTexts.
    { &UI::actionProject_1, nullptr, &HP::onActionProject1Triggered, nullptr, false },
    { &UI::actionProject_2, nullptr, &HP::onActionProject2Triggered, nullptr, false },
    { &UI::actionProject_3, nullptr, &HP::onActionProject3Triggered, nullptr, false },
    { &UI::actionProject_4, nullptr, &HP::onActionProject4Triggered, nullptr, false },
    { &UI::actionProject_5, nullptr, &HP::onActionProject5Triggered, nullptr, false },
    { &UI::actionHelp_Contents, "Tarvek 3D Help", &HP::onActionHelpContentsTriggered, nullptr, false },
    { &UI::actionRelease_notes, "Release Notes", &HP::onActionReleaseNotesTriggered, nullptr, false },
    // Connected at its own construction step.
    { &UI::actionCheck_for_updates, "Check For Updates...", nullptr, nullptr, false },
    { &UI::actionEULA, "End User License Agreement", &HP::onActionEULATriggered, nullptr, false },
    { &UI::actionAbout_Tarvek_3D, "About Tarvek 3D...", &HP::onActionAboutTarvek3DTriggered, nullptr, false },
    { &UI::actionAbout_Rigging_Safety_Limits_Analysis, "About Rigging Safety Limits Analysis",
        &HP::onActionRiggingSafetyLimitsTriggered, nullptr, false },
    { &UI::action_Show_welcome_page, "Show Welcome Page on Launch", nullptr, &HP::OnShowWelcomePageChanged,
        true },
    { &UI::actionHistory, "History", &HP::onShowHistory, nullptr, false },
    { &UI::actionDevelopment, nullptr, &HP::onActionDevelopmentTriggered, nullptr, false },
    { &UI::actionInHouse, nullptr, &HP::onActionInHouseTriggered, nullptr, false },
    { &UI::actionPublic, nullptr, &HP::onActionPublicTriggered, nullptr, false },
};

} // namespace

// The predict button has a slot of its own, while the key press and the queued run after a project
// switch go to OnPredictButtonClicked. A change meant for every way of starting a prediction has
// to consider both.
void ZynHomePage::ConnectToolBarButtons()
{
    ZynToolBar* toolBar = GetToolBar();
    connect(toolBar->predict, &QAbstractButton::clicked, this, &ZynHomePage::OnPredictButtonClickedToolBar);
    connect(toolBar->clear, &QAbstractButton::clicked, this, &ZynHomePage::OnClearButtonClicked);
}

// Has to run once, after the forms are applied and m_modifiers exists, because the modifier
// entries use that controller as their receiver.
void ZynHomePage::ConnectMenusAndButtons()
{
    for (const MenuEntry& entry : kMenuEntries) {
        QAction* action = m_ui->*entry.action;
        // A row uses one slot at most, and the one without an argument wins. With actionUndo, for
        // example, slot is set and triggered runs it; with action_View_points slot is null and
        // toggled is set, so toggled runs checkedSlot with the new state.
        if (entry.slot)
            connect(action, &QAction::triggered, this, entry.slot);
        else if (entry.checkedSlot)
            connect(action, entry.toggled ? &QAction::toggled : &QAction::triggered, this, entry.checkedSlot);
    }
    // This slot returns a bool, which does not fit the table's void pointers. A direct connection
    // accepts it and ignores the result.
    connect(m_ui->actionSave_Project, &QAction::triggered, this, &ZynHomePage::onActionSaveProjectTriggered);
    // The menu's modifier entries go straight to the controller, whereas the views' requests pass
    // through the window's slots of the same name. Both end in the same controller method.
    connect(
        m_ui->actionExtrude, &QAction::triggered, m_modifiers, &ZynHomePageModifiers::onExtrudeBtnClicked);
    connect(m_ui->actionTrim, &QAction::triggered, m_modifiers, &ZynHomePageModifiers::onTrimBtnClicked);
    connect(m_ui->actionOffset, &QAction::triggered, m_modifiers, &ZynHomePageModifiers::onOffsetBtnClicked);
    connect(m_ui->actionUnion, &QAction::triggered, m_modifiers, &ZynHomePageModifiers::onUnionBtnClicked);
    connect(m_ui->actionIntersect, &QAction::triggered, m_modifiers,
        &ZynHomePageModifiers::onIntersectBtnClicked);
    connect(
        m_ui->actionSubtract, &QAction::triggered, m_modifiers, &ZynHomePageModifiers::onSubtractBtnClicked);

    connect(m_ui->BtuCalculator, &QAbstractButton::clicked, this, &ZynHomePage::onBtuCalculatorButtonClicked);
    connect(
        m_sideBar->zoomToExtentBtn, &QAbstractButton::clicked, this, &ZynHomePage::onZoomToExtentBtnClicked);
    connect(m_ui->leftSliderButton, &QAbstractButton::clicked, this, &ZynHomePage::onLeftSliderButtonClicked);
    connect(
        m_ui->rightSliderButton, &QAbstractButton::clicked, this, &ZynHomePage::onRightSliderButtonClicked);
    // The layer buttons act on the tree itself, so the window takes no part in adding or deleting
    // a layer.
    connect(m_sideBar->layersDeleteBtn, &QAbstractButton::clicked, m_sideBar->treeWidget,
        &ZynTreeWidget::deleteSelectedLayer);
    connect(m_sideBar->layersAddBtn, &QAbstractButton::clicked, m_sideBar->treeWidget,
        &ZynTreeWidget::AddNewLayer);
    // toggled is used for these filter buttons, not clicked, so checking one from code runs its
    // slot too.
    connect(m_ui->viewAllBtn, &QAbstractButton::toggled, this, &ZynHomePage::onViewAllBtnToggled);
    connect(m_ui->viewAllBtnExpress, &QAbstractButton::toggled, this, &ZynHomePage::onViewAllBtnToggled);
    connect(m_ui->loudspeakerPB, &QAbstractButton::toggled, this, &ZynHomePage::onLoudspeakerPBToggled);
    connect(m_ui->microphonePB, &QAbstractButton::toggled, this, &ZynHomePage::onMicrophonePBToggled);
    connect(m_ui->signalPB, &QAbstractButton::toggled, this, &ZynHomePage::onSignalPBToggled);
    connect(m_ui->geoPB, &QAbstractButton::toggled, this, &ZynHomePage::onGeoPBToggled);
    connect(m_ui->expressSettingsRename, &QAbstractButton::clicked, this,
        &ZynHomePage::onExpressSettingsRenameClicked);
    const struct
    {
        QAbstractButton* inventory;
        QAbstractButton* express;
        void (ZynHomePage::*slot)();
    } kindButtons[] = {
        { m_ui->loudspeakerBtn, m_ui->loudspeakerBtnExpress, &ZynHomePage::onLoudspeakerBtnClicked },
        { m_ui->micBtn, m_ui->micBtnExpress, &ZynHomePage::onMicBtnClicked },
        { m_ui->signalBtn, m_ui->signalBtnExpress, &ZynHomePage::onSignalBtnClicked },
        { m_ui->geometryBtn, m_ui->geometryBtnExpress, &ZynHomePage::onGeometryBtnClicked },
    };
    // Each kind has a button on the inventory tab and one on the express tab, and both run the
    // same slot. It takes no argument, so it has to do the same work for either.
    for (const auto& entry : kindButtons) {
        connect(entry.inventory, &QAbstractButton::clicked, this, entry.slot);
        connect(entry.express, &QAbstractButton::clicked, this, entry.slot);
    }
    // The box reports twice when the user picks another entry. currentIndexChanged also comes when
    // code or a model change moves the index, while activated comes only from the user, even if
    // the same entry is picked again.
    connect(m_ui->comboBoxSwitch, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &ZynHomePage::onComboBoxSwitchCurrentIndexChanged);
    connect(m_ui->comboBoxSwitch, QOverload<int>::of(&QComboBox::activated), this,
        &ZynHomePage::onComboBoxSwitchActivated);
    connect(m_ui->microPhonesTableWidget, &QAbstractItemView::clicked, this,
        &ZynHomePage::onMicroPhonesTableWidgetClicked);
    connect(
        m_ui->LoudSpeakerTable, &QAbstractItemView::clicked, this, &ZynHomePage::onLoudSpeakerTableClicked);
    connect(m_ui->LoudSpeakerTable, &ZynTableView::rightClicked, this,
        &ZynHomePage::onLoudSpeakerTableItemRightClicked);
    connect(m_ui->SignalProcessorTable, &QAbstractItemView::clicked, this,
        &ZynHomePage::onSignalProcessorTableClicked);
}

void ZynHomePage::SetupMenuTexts()
{
    setWindowTitle(ZynUISettings::GetInstance()->GetDetailedVersionString());
    // Shown texts from the form's own, before the Modes menu joins Help.
    m_forms->ApplyShownMenuTexts();
    SetupModesMenu();

    // Both conversions start disabled. EnableMenus switches the one to individual loudspeakers but
    // does not touch the one to a flown system, so that entry needs its own handling.
    m_ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    m_ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    // Copies the five project actions out of the forms, so later code can reach them by index.
    for (int i = 0; i < 5; ++i)
        m_projectActions[i] = m_forms->projectActions[i];
}

// Enabling ------------------------------------------------------------------------

namespace {

// The helper exists twice because a QAction is not a QWidget; the type of the list picks the
// version. Null entries are skipped in both, so callers need not test each pointer.
void setEnabledAll(std::initializer_list<QWidget*> widgets, bool enable)
{
    for (QWidget* widget : widgets) {
        if (widget)
            widget->setEnabled(enable);
    }
}

void setEnabledAll(std::initializer_list<QAction*> actions, bool enable)
{
    for (QAction* action : actions) {
        if (action)
            action->setEnabled(enable);
    }
}

} // namespace

void ZynHomePage::EnableMenus(bool enable)
{
    UI* ui = m_ui;
    // A submenu is switched through menuAction(), the entry that opens it, which lets it stand in
    // one list with ordinary actions. Its own entries keep their state.
    setEnabledAll(
        { ui->actionNew_Project, ui->actionOpen_Project, ui->menu_Open_Recent->menuAction(),
            ui->menu_Open_Template->menuAction(), ui->actionSave_Project, ui->actionSave_Project_As,
            ui->actionOpenTarvekXT_Project_2, ui->menu_Import->menuAction(), ui->menu_Export->menuAction(),
            ui->actionPreferences, ui->actionProject_Properties, ui->actionClose_Project },
        enable);
    setEnabledAll({ ui->actionConvert_to_individual_Loudspeakers, ui->actionCenter_Lines_On_Off,
                      ui->actionCOG_On_Off, ui->actionBase_Marker_On_Off,
                      ui->actionFront_Rig_Point_Marker_On_Off, ui->actionRear_Rig_Point_Marker_On_Off },
        enable);
    setEnabledAll(
        { ui->actionMicrophone, ui->actionSignal_Processor, ui->actionLoudspeaker_System, ui->actionGeometry,
            ui->actionLayer_Management, ui->actionView_Management, ui->action_Trace_Management,
            ui->actionAuto_Splay, ui->menuModifiers->menuAction(), ui->actionProject_1, ui->actionProject_2,
            ui->actionProject_3, ui->actionProject_4, ui->actionProject_5, ui->actionCheck_for_updates },
        enable);
}

// Works in one direction only. EnableMenus touches none of these entries, so calling it with true
// does not bring them back.
void ZynHomePage::DisableEditMenuTabs()
{
    UI* ui = m_ui;
    setEnabledAll({ ui->actionUndo, ui->actionRedo, ui->actionDelete, ui->actionDuplicate, ui->actionGroup,
                      ui->actionExplode, ui->action_Cut, ui->action_Copy, ui->action_Paste },
        false);
}

// Each button is switched together with its menu entry, so both ways into a modifier agree. Trim
// is in neither list and keeps whatever state it had.
void ZynHomePage::EnableModifiers(bool enable)
{
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    setEnabledAll(
        { side->extrudeBtn, side->unionBtn, side->intersectBtn, side->offsetBtn, side->subtractBtn }, enable);
    setEnabledAll({ m_ui->actionExtrude, m_ui->actionUnion, m_ui->actionIntersect, m_ui->actionOffset,
                      m_ui->actionSubtract },
        enable);
}

void ZynHomePage::EnableViewTools(bool enable)
{
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    setEnabledAll({ side->arrowBtn, side->palmBtn, side->orbitBtn, side->distanceBtn, side->moveBtn,
                      side->rotateBtn, side->alignBtn, side->mirrorBtn, side->zoomIn, side->zoomOutBtn,
                      side->zoomToExtentBtn, side->arrayBtn },
        enable);
}

// Ends by calling the narrower helpers, which change some of the same buttons again. A caller that
// wants a special set of view tools has to apply it after this call, as EnableRotatePan does.
void ZynHomePage::EnableTools(bool enable)
{
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    setEnabledAll(
        { side->cuboidPrimitiveBtn, side->cylinderPrimitiveBtn, side->trapezoidBtn, side->rectangleBtn,
            side->ellipseBtn, side->halfOctagonBtn, side->freeDraw, side->toolsWidget, side->extrudeBtn,
            side->unionBtn, side->intersectBtn, side->subtractBtn, side->offsetBtn, m_ui->menuEdit,
            m_ui->menuTools, m_ui->menuView, m_ui->menuInsert, m_ui->GeometryTable, m_ui->LoudSpeakerTable,
            m_ui->microPhonesTableWidget, m_ui->SignalProcessorTable, side->layersWidget, side->layersAddBtn,
            side->layersDeleteBtn },
        enable);
    EnableMenus(enable);
    EnableModifiers(true);
    EnableViewTools(true);
}

void ZynHomePage::EnableRotatePan()
{
    EnableMenus(false);
    EnableTools(false);
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    // Has to follow EnableTools(false), because that call disables toolsWidget and then enables
    // all the view tools. The container is switched on again with orbit and pan, and the tools
    // named in the next call are switched off one by one.
    setEnabledAll({ side->toolsWidget, side->orbitBtn, side->palmBtn }, true);
    setEnabledAll({ side->arrowBtn, side->rotateBtn, side->moveBtn, side->mirrorBtn, side->alignBtn,
                      side->arrayBtn, side->zoomIn, side->zoomOutBtn, side->zoomToExtentBtn },
        false);
}

void ZynHomePage::DisableToolsOnLayerLock(bool locked)
{
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    // Switches whole containers. Qt greys everything inside a disabled widget, and on enabling it
    // again each child returns to its own state, so a button that was disabled separately stays
    // disabled.
    setEnabledAll(
        { side->toolsWidget, side->primitivesWidget, side->modifiersWidget, side->propertiesWidget },
        !locked);
    QPushButton* current = m_tools ? m_tools->GetCurrentButton() : nullptr;
    // Locking unchecks the current button and takes the tool from the views; with no current
    // button the views are left as they are.
    if (locked) {
        if (current) {
            current->setChecked(false);
            SetActiveToolOnAllViews(ZYN_TOOL_NONE);
        }
        return;
    }
    SetActiveToolOnAllViews(ZYN_TOOL_NONE);
    // Checks the button that the tools controller reports as current. setChecked emits toggled but
    // not clicked, so slots connected to clicked do not run here.
    if (current)
        current->setChecked(true);
}

// Switches between normal work and object settings mode, with m_objectSettingsToolMode remembering
// which applies. A repeated call with the same value does nothing, so the buttons are not changed
// twice and the mode is left only if it was entered.
void ZynHomePage::EnableToolsforObjectSettings(bool enable)
{
    Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    if (enable && !m_objectSettingsToolMode) {
        QPushButton* current = m_tools ? m_tools->GetCurrentButton() : nullptr;
        // While the distance or free-draw button is current the mode is not entered. The flag
        // stays false, so the later call that would leave the mode does nothing either and the
        // running tool is not disturbed.
        if (current == side->distanceBtn || current == side->freeDraw)
            return;
        m_objectSettingsToolMode = true;
        // Orbit is chosen before the other tools are disabled, so the views have a tool that stays
        // usable in this mode.
        m_tools->onOrbitBtnClicked();
        setEnabledAll({ side->arrowBtn, side->distanceBtn, side->moveBtn, side->rotateBtn, side->alignBtn,
                          side->mirrorBtn, side->arrayBtn },
            false);
        // The panels change only for exactly one selected geometry; with none or several they stay
        // as they are. selectedRows gives the index in the first column, whose text is used to
        // look the object up by name.
        const QModelIndexList rows = m_ui->GeometryTable->selectionModel()->selectedRows();
        if (rows.size() != 1 || !m_activeProject)
            return;
        const ZynObject* object = m_activeProject->GetGeometryByName(rows.first().data().toString());
        if (!object)
            return;
        const int type = object->GetObjectType();
        // Type 23 gets the properties panel and the free-draw panel. The types listed below get
        // the properties panel, with scale and rotate hidden: type 5 does, for example, while type
        // 7 is in neither case and leaves the panels unchanged.
        if (type == 23) {
            m_propertiesPanel->show();
            m_scalePanel->hide();
            m_rotatePanel->hide();
            m_freeDrawPanel->show();
        } else if (QList<int>({ 2, 5, 11, 9, 6, 15, 19, 18, 26, 27 }).contains(type)) {
            m_scalePanel->hide();
            m_rotatePanel->hide();
            m_propertiesPanel->show();
        }
        return;
    }
    if (!enable && m_objectSettingsToolMode) {
        m_objectSettingsToolMode = false;
        if (m_tools)
            m_tools->RestorePropertiesPanel();
        SetModelButtonState(side->arrowBtn, true, true);
        SetActiveToolOnAllViews(ZYN_TOOL_SELECT);
        // Move and rotate return to their saved states, since either could have been off before
        // the mode began. The other buttons are simply switched on.
        side->moveBtn->setEnabled(m_savedMoveEnable);
        side->rotateBtn->setEnabled(m_savedRotateEnable);
        setEnabledAll(
            { side->arrowBtn, side->distanceBtn, side->alignBtn, side->mirrorBtn, side->arrayBtn }, true);
    }
}

// Does nothing unless trim is the active tool, so it can be called without knowing which tool is
// in use. Only the first view is asked and told to finish, because SetActiveToolOnAllViews gives
// the views their tool together.
void ZynHomePage::EndTrimMode()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* first = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    if (!first || first->GetActiveTool() != ZYN_TOOL_TRIM)
        return;
    first->FinaliseTrim(true);
    EnableViewTools(true);
    EnableModifiers(true);
}

// Sets the highlight of the predict button, not whether it can be pressed, so the isEnabled test
// in KeyEventTriggerPrediction is not affected by this call. Without a project or a measurement
// viewer nothing changes.
void ZynHomePage::EnablePredictButton(bool enable)
{
    if (!m_measurementViewer || !m_activeProject)
        return;
    const bool ready = m_activeProject->CheckPredictionStatus(
        m_measurementViewer->GetSelectedChannelName(), m_measurementViewer->IsChannelChanged());
    // Shown available only where a click on it would start the run.
    const bool highlight = ready && enable && !m_predictionRunning && PredictionRunsInFocusedTab(false);
    // Reading the changed mark and clearing it belong together: the status check above must see it
    // first, and clearing it here makes one channel change count once.
    m_measurementViewer->SetChannelChanged(false);
    ZynToolBar* toolBar = GetToolBar();
    toolBar->predict->setHighlight(highlight);
    // Clear follows the argument alone. During a running prediction, a call with true therefore
    // enables clear while predict stays without its highlight.
    toolBar->clear->setEnabled(enable);
    if (m_activeProject->IsPredictionOutdated()) {
        toolBar->clear->hide();
        // The spacer is shrunk to nothing so that hiding the button leaves no gap. A QSpacerItem
        // does not tell its layout about a new size, so the layout has to be invalidated for the
        // change to show.
        toolBar->clearSpacer->changeSize(0, 0);
        if (toolBar->layout())
            toolBar->layout()->invalidate();
    }
}

// With refresh set, the project's own list of microphones is passed back in, which changes no
// choice but runs the checks again: an empty list turns the button off and sets the status to 3.
// The processor name plays no part.
void ZynHomePage::EnablePredictOnMVProcessorChange(const QString& processor, bool refresh)
{
    Q_UNUSED(processor)
    if (!m_activeProject)
        return;
    if (refresh)
        SetMicrophonesForPrediction(m_activeProject->GetMicrophonesForPrediction());
    else
        EnablePredictButton(false);
}

// A key press bypasses the button, so its enabled state is tested here to give the keyboard the
// same limit as the mouse.
void ZynHomePage::KeyEventTriggerPrediction()
{
    if (GetToolBar()->predict->isEnabled())
        OnPredictButtonClicked();
}

void ZynHomePage::ElectricalConsumptionValueChanged(int index)
{
    GetToolBar()->ECValuesInHomePg(index);
}

// Reports, dialogs and menu commands ----------------------------------------------

void ZynHomePage::ShowLoudspeakerSystemReport()
{
    if (m_systemReport)
        m_systemReport->show();
}

// The dialog has predict buttons of its own, and they take the tool bar button's state each time
// it is opened. They are set before it is shown.
void ZynHomePage::onActionPreferencesTriggered()
{
    const ZynTraceScope trace(QStringLiteral("ZynHomePage::onActionPreferencesTriggered"),
        QStringLiteral("Preferences Triggered... "), ZynTraceNote::BothLines);
    m_projectPreferences->setModal(true);
    m_projectPreferences->SetPredictButtonsEnabled(GetToolBar()->predict->isEnabled());
    m_projectPreferences->show();
}

// The planes are loaded on each call, not once at creation, so the window shows those of the
// current project.
void ZynHomePage::onMenuActionGroundPlanePredictionTriggered()
{
    m_groundPlanePrediction->setWindowModality(Qt::ApplicationModal);
    m_groundPlanePrediction->showNormal();
    m_groundPlanePrediction->LoadGroundPlanes();
}

// The menu entry, the side-bar button and the views' request all arrive here, so the tools
// controller sees one call whichever was used.
void ZynHomePage::onZoomToExtentBtnClicked()
{
    TraceMethod("onZoomToExtentBtnClicked");
    if (m_tools)
        m_tools->onZoomToExtentBtnClicked();
}

void ZynHomePage::onActionSignalProcessorTriggered()
{
    ZynLogDebug(QStringLiteral("Begin -> onActionSignalProcessorTriggered"));
    OnEscapeKeyPressed();
    if (m_processorInsert) {
        // Changing window flags hides a visible window, so showNormal must follow. It also brings
        // back a window that was minimised.
        m_processorInsert->setWindowFlags(
            Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
        m_processorInsert->showNormal();
    }
    ZynLogDebug(QStringLiteral("End   <- onActionSignalProcessorTriggered"));
}

void ZynHomePage::onActionViewManagementTriggered()
{
    if (m_viewManagement)
        m_viewManagement->showNormal();
}

void ZynHomePage::onActionTraceManagementTriggered()
{
    TraceMethod("onActionTraceManagementTriggered");
    if (!m_activeProject)
        return;
    // A new window at every trigger; it deletes itself when closed.
    auto* window = new ZynTraceManagement(m_activeProject, nullptr);
    // The window does not reach the measurement viewer itself. Its deletions and renames pass
    // through two slots here, which do nothing when there is no viewer.
    connect(window, &ZynTraceManagement::DeleteTraces, this, &ZynHomePage::UpdateMVTraceTable);
    connect(window, &ZynTraceManagement::RenameMVStoreTraces, this, &ZynHomePage::RenameMVStoredList);
    window->show();
}

void ZynHomePage::UpdateMVTraceTable(const QStringList& names)
{
    if (m_measurementViewer)
        m_measurementViewer->DeleteTraces(names);
}

void ZynHomePage::RenameMVStoredList(const QMap<QString, QString>& names)
{
    if (m_measurementViewer)
        m_measurementViewer->RenameStoredTraces(names);
}

void ZynHomePage::onActionSignalProcessorManagementTriggered()
{
    TraceMethod("onActionSignalProcessorManagementTriggered");
    // Created at the first request and kept afterwards. The signals are connected in the same
    // branch, so opening the window again does not connect them a second time.
    if (!m_processorManagement) {
        m_processorManagement = new ZynSignalProcessorManagement(this);
        connect(m_processorManagement, &ZynSignalProcessorManagement::addProcessor, this,
            &ZynHomePage::onActionSignalProcessorTriggered);
        connect(m_processorManagement, &ZynSignalProcessorManagement::updateAldrenNodeInProcessorSettings,
            this, &ZynHomePage::OnUpdateAldrenNodeInProcessorSettings);
    }
    m_processorManagement->show();
    // show does nothing for a window that is already visible, so raise brings it out from behind
    // the others. The table is refreshed on every request, as the processors may have changed
    // since the last one.
    m_processorManagement->raise();
    m_processorManagement->UpdateProcessorTable();
}

void ZynHomePage::onActionAboutTarvek3DTriggered()
{
    m_about->show();
}

void ZynHomePage::ConnectProcessorInsertSignals()
{
    ConnectProcessorInsertRow();
}

// Called from the constructor once the panels and controllers exist, since these groups connect
// them to each other and to the window.
void ZynHomePage::ConnectPanelSignals()
{
    ConnectInsertWindowSignals();
    ConnectMeasurementViewerSignals();
    ConnectToolBarSignals();
    ConnectMapperSignals();
}

void ZynHomePage::ConnectPropertiesSignals()
{
    ConnectViewerPredictionSignals();
}

void ZynHomePage::ConnectProcessorSettingsSignals()
{
    ConnectProcessorTableSignals();
}

void ZynHomePage::ConnectMicrophoneSignals()
{
    ConnectMicrophoneInsertSignals();
}

void ZynHomePage::ConnectInsertDialogSignals()
{
    // The connections are kept under a name in m_connectionTables, which the destructor goes
    // through to cut them early. One that is not stored there lasts until its sender or receiver
    // is deleted.
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("versionUpdate")];
    using VU = ZynVersionUpdate;
    table.append(connect(m_versionUpdate, &VU::render, this, &ZynHomePage::SystemObjectsRefresh));
    table.append(
        connect(m_versionUpdate, &VU::newVersionAvailable, this, &ZynHomePage::onNewVersionAvailable));
    table.append(connect(
        m_versionUpdate, &VU::newSpeakerFilesAvailable, this, &ZynHomePage::onNewSpeakerFilesAvailable));
    table.append(connect(m_versionUpdate, &VU::updatedSpeakerFilesAvailable, this,
        &ZynHomePage::onUpdatedSpeakerFilesAvailable));
    table.append(connect(
        m_ui->updateMessage, &ZynUpdateBanner::linkActivated, this, &ZynHomePage::onUpdateLinkActivated));
    ConnectLoudspeakerInsertSignals();
    ConnectPanelMatrixSignals();
}

void ZynHomePage::ConnectRemainingSignals()
{
    ConnectZaxisLimitSignal();
    ConnectFurtherPanelSignals();
}

void ZynHomePage::ConnectHelpSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("help")];
    table.append(connect(
        ZynStatusBar::GetInstance(this), &ZynStatusBar::StatusHelp, this, &ZynHomePage::ShowStatusBarHelp));
    table.append(connect(
        m_sideBar->treeWidget, &ZynTreeWidget::layerHelpClicked, this, &ZynHomePage::ShowLayersHelpLink));
}

// Needs the central tabs to be set up. The last connection runs the other way, from a signal of
// this window to the tool bar.
void ZynHomePage::ConnectTabSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("tabs")];
    using TW = ZynDetachableTabWidget;
    table.append(
        connect(m_centralTabs, &TW::ModelSpaceTabVisibilityChanged, this, &ZynHomePage::ToolBarVisible));
    table.append(connect(m_centralTabs, &TW::MeasurementViewTabVisibilityChanged, this,
        &ZynHomePage::PredictClearActiveforMV));
    table.append(connect(this, &ZynHomePage::electricalConsumptionConvertToIndividual, GetToolBar(),
        &ZynToolBar::EcValuesInHomePgConvertToIndividual));
}

void ZynHomePage::UpdateProjectMenu()
{
    UpdateProjectMenuTexts();
}

// View reports ---------------------------------------------------------------

// Side-bar buttons: forwarded to the controller slot of the same name.

void ZynHomePage::onArrowBtnClicked()
{
    TraceMethod("onArrowBtnClicked");
    // The controllers are tested in all of these forwarding slots because the destructor deletes
    // them and sets the members to null while the window still exists.
    if (m_tools)
        m_tools->onArrowBtnClicked();
}

void ZynHomePage::onMoveBtnClicked()
{
    TraceMethod("onMoveBtnClicked");
    if (m_tools)
        m_tools->onMoveBtnClicked();
}

void ZynHomePage::onRotateBtnClicked()
{
    TraceMethod("onRotateBtnClicked");
    if (m_tools)
        m_tools->onRotateBtnClicked();
}

void ZynHomePage::onArrayBtnClicked()
{
    TraceMethod("onArrayBtnClicked");
    if (m_tools)
        m_tools->onArrayBtnClicked();
}

void ZynHomePage::onPalmBtnClicked()
{
    TraceMethod("onPalmBtnClicked");
    if (m_tools)
        m_tools->onPalmBtnClicked();
}

void ZynHomePage::onAlignBtnClicked()
{
    TraceMethod("onAlignBtnClicked");
    if (m_tools)
        m_tools->onAlignBtnClicked();
}

// For requests that come from a view. EnableToolsforObjectSettings calls the controller's method
// of the same name directly, so work added here would not run when that mode is entered.
void ZynHomePage::onOrbitBtnClicked()
{
    TraceMethod("onOrbitBtnClicked");
    if (m_tools)
        m_tools->onOrbitBtnClicked();
}

void ZynHomePage::onZoomInClicked()
{
    TraceMethod("onZoomInClicked");
    if (m_tools)
        m_tools->onZoomInClicked();
}

void ZynHomePage::onZoomOutBtnClicked()
{
    TraceMethod("onZoomOutBtnClicked");
    if (m_tools)
        m_tools->onZoomOutBtnClicked();
}

// While distanceBtn is the controller's current button, EnableToolsforObjectSettings refuses to
// enter its mode, so a measurement in progress is not replaced by orbit.
void ZynHomePage::onDistanceBtnClicked()
{
    TraceMethod("onDistanceBtnClicked");
    if (m_tools)
        m_tools->onDistanceBtnClicked();
}

// The primitive slots serve the views' insert requests. The controller behind them was built with
// the same side bar, and EnableTools switches the matching buttons there.
void ZynHomePage::onCuboidPrimitiveBtnClicked()
{
    TraceMethod("onCuboidPrimitiveBtnClicked");
    if (m_primitives)
        m_primitives->onCuboidPrimitiveBtnClicked();
}

void ZynHomePage::onCylinderPrimitiveBtnClicked()
{
    TraceMethod("onCylinderPrimitiveBtnClicked");
    if (m_primitives)
        m_primitives->onCylinderPrimitiveBtnClicked();
}

void ZynHomePage::onHalfOctagonBtnClicked()
{
    TraceMethod("onHalfOctagonBtnClicked");
    if (m_primitives)
        m_primitives->onHalfOctagonBtnClicked();
}

void ZynHomePage::onRectangleBtnClicked()
{
    TraceMethod("onRectangleBtnClicked");
    if (m_primitives)
        m_primitives->onRectangleBtnClicked();
}

void ZynHomePage::onTrapezoidBtnClicked()
{
    TraceMethod("onTrapezoidBtnClicked");
    if (m_primitives)
        m_primitives->onTrapezoidBtnClicked();
}

void ZynHomePage::onEllipseBtnClicked()
{
    TraceMethod("onEllipseBtnClicked");
    if (m_primitives)
        m_primitives->onEllipseBtnClicked();
}

// Differs from the menu's free-draw entry, which runs onActionGeometryTriggered. As with the
// distance tool, object settings mode is not entered while freeDraw is the current button.
void ZynHomePage::onFreeDrawClicked()
{
    TraceMethod("onFreeDrawClicked");
    if (m_primitives)
        m_primitives->onFreeDrawClicked();
}

// Reached from the views; the Tools menu calls the controller directly. Anything that has to
// happen for both therefore belongs in the controller, and the same holds for the other modifiers
// below.
void ZynHomePage::onExtrudeBtnClicked()
{
    TraceMethod("onExtrudeBtnClicked");
    if (m_modifiers)
        m_modifiers->onExtrudeBtnClicked();
}

void ZynHomePage::onOffsetBtnClicked()
{
    TraceMethod("onOffsetBtnClicked");
    if (m_modifiers)
        m_modifiers->onOffsetBtnClicked();
}

void ZynHomePage::onUnionBtnClicked()
{
    TraceMethod("onUnionBtnClicked");
    if (m_modifiers)
        m_modifiers->onUnionBtnClicked();
}

void ZynHomePage::onIntersectBtnClicked()
{
    TraceMethod("onIntersectBtnClicked");
    if (m_modifiers)
        m_modifiers->onIntersectBtnClicked();
}

// Trim stays active in the views until it is ended; EndTrimMode finishes it and enables the view
// tools and modifiers again. Its own button and menu entry are not among those that
// EnableModifiers switches.
void ZynHomePage::onTrimBtnClicked()
{
    TraceMethod("onTrimBtnClicked");
    if (m_modifiers)
        m_modifiers->onTrimBtnClicked();
}

void ZynHomePage::onSubtractBtnClicked()
{
    TraceMethod("onSubtractBtnClicked");
    if (m_modifiers)
        m_modifiers->onSubtractBtnClicked();
}
