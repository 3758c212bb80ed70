// The main window's wiring tables: each row one member-pointer connection
// whose handle is kept under the table's name, in the order of the rows.
#include "main/ZynHomePage.h"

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
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynPanelFillScope.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/ZynWelcomePage.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"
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
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTableView>
#include <QThread>

using HP = ZynHomePage;

// Calls the four wiring steps in a fixed order; they fill the tables "sideBar", "viewportPanel",
// "preferences" and "views". The side-bar controllers, the preferences dialog and the measurement
// viewer must exist by then, since connecting a null sender or receiver gives an empty handle and
// no connection.
void ZynHomePage::ConnectSideBarSignals()
{
    ConnectSideBarControllerSignals();
    ConnectViewportPanelSignals();
    ConnectPreferencesViewerSignals();
    ConnectViewReportSignals();
}

void ZynHomePage::ConnectSideBarControllerSignals()
{
    // The lookup creates the table on first use. Rows are appended and not checked for duplicates,
    // so running a wiring method twice on the same objects would make their slots run twice for
    // one signal.
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("sideBar")];
    // Keeps the rows short and their handles in row order. The lambda holds a reference to the
    // table, so it must not outlive this method.
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    using M = ZynHomePageModifiers;
    // Modifiers, primitives and tools all report a pressed button to SetModelButtonState, which
    // keeps the marking of buttons in one place. The modifier buttons have a second path through
    // SetModifierButtonChecked, which also marks the matching menu action.
    add(connect(m_modifiers, &M::setModelButtonState, this, &HP::SetModelButtonState));
    add(connect(m_modifiers, &M::setModifiersButtonState, this, &HP::SetModifierButtonChecked));
    add(connect(m_modifiers, &M::enableTools, this, &HP::EnableTools));
    add(connect(m_modifiers, &M::doApplyModifiers, this, &HP::DoApplyModifiers));
    // The slot is overloaded, so its address alone would be ambiguous; qOverload picks the version
    // taking a bool.
    add(connect(
        m_modifiers, &M::resetModifiersMenuOptions, this, qOverload<bool>(&HP::ResetModifiersMenuOptions)));
    // The trim command reads the modifiers' trimReady right after emitting.
    add(connect(
        m_modifiers, &M::enableSingleTrim, this, &HP::enableSingleTrimActivated, Qt::DirectConnection));
    // Direct for the same reason as the single trim above: the slot has to be finished when the
    // emit returns.
    add(connect(
        m_modifiers, &M::enableMultipleTrim, this, &HP::enableMultipleTrimActivated, Qt::DirectConnection));
    add(connect(m_modifiers, &M::selectPrimitiveTool, this, &HP::SelectTools));
    // The controllers end a running tool through the same slot as the Escape key; the tools and
    // the properties tab below do so as well.
    add(connect(m_modifiers, &M::escapeKeyPressed, this, &HP::OnEscapeKeyPressed));
    using P = ZynHomePagePrimitives;
    add(connect(m_primitives, &P::setModelButtonState, this, &HP::SetModelButtonState));
    add(connect(m_primitives, &P::enableTools, this, &HP::EnableTools));
    add(connect(
        m_primitives, &P::showPropertiesTabOnPrimitivesClick, this, &HP::showPropertiesTabOnPrimitivesClick));
    using T = ZynHomePageTools;
    // The tools' signal declares default arguments, but these are filled in at the emit, so the
    // slot receives all three values even when the tool passes just the button.
    add(connect(m_tools, &T::setModelButtonStateTools, this, &HP::SetModelButtonState));
    add(connect(m_tools, &T::enableRotatePan, this, &HP::EnableRotatePan));
    // The four mirror commands are separate signals without arguments, so each needs its own row
    // and its own slot in the window.
    add(connect(m_tools, &T::xMirrorTool, this, &HP::xMirrorToolSelected));
    add(connect(m_tools, &T::yMirrorTool, this, &HP::yMirrorToolSelected));
    add(connect(m_tools, &T::zMirrorTool, this, &HP::zMirrorToolSelected));
    add(connect(m_tools, &T::flipMirrorTool, this, &HP::flipMirrorToolSelected));
    // Sender and receiver are widgets of the same thread, so this default connection runs the slot
    // before the emit returns, and the tool can go on with what the slot has set.
    add(connect(m_tools, &T::selectedObject, this, &HP::selectedObjectFromTable));
    add(connect(m_tools, &T::escKeyEnabled, this, &HP::OnEscapeKeyPressed));
}

void ZynHomePage::ConnectViewportPanelSignals()
{
    ZynHomePageViewPorts* viewports = ZynCanvasWindows::Instance()->GetViewportPanel();
    // Without a viewport panel the method leaves before the table lookup, so the "viewportPanel"
    // table is not created here.
    if (!viewports)
        return;
    m_connectionTables[QStringLiteral("viewportPanel")].append(
        connect(viewports, &ZynHomePageViewPorts::activeViewPortChanged, this, &HP::RefreshExportOverlay));
}

// Trim and subtract results are taken from the first view alone, while property requests and
// highlights are taken from every existing view. With three views present, the first among them,
// the table grows by 2 + 3 * 2 = 8 rows.
void ZynHomePage::ConnectViewReportSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("views")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    using V = ZynModelSpaceView;
    // One receiver row per result: connecting these signals on the other views too would let the
    // window handle a trim or a subtraction from any of them.
    if (ZynModelSpaceView* first = ZynCanvasWindows::ViewOf(canvas, 0)) {
        add(connect(first, &V::singleTrim, this, &HP::singleTrimActor));
        add(connect(first, &V::subtractResult, this, &HP::DoSubtractModifiers));
    }
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        // A missing view is skipped and leaves no gap in the table, so a row's position does not
        // tell which view it belongs to.
        ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, i);
        if (!view)
            continue;
        add(connect(
            view, &V::showPropertiesTabOnPrimitivesClick, this, &HP::showPropertiesTabOnPrimitivesClick));
        add(connect(view, &V::HighlightInsertedObject, this, &HP::HighlightInsertedObject));
    }
}

// The toolbar reports what the user chose and the window passes it on to the scene and the
// measurement viewer. The toolbar must exist before this runs.
void ZynHomePage::ConnectToolBarSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("toolBar")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynToolBar* toolBar = GetToolBar();
    using T = ZynToolBar;
    add(connect(toolBar, &T::CurrentFrequencyChanged, this, &HP::OnFrequencyValueChanged));
    add(connect(toolBar, &T::BandwidthChanged, this, &HP::OnBandwidthChanged));
    add(connect(toolBar, &T::OctaveRangeChanged, this, &HP::OnOctaveRangeChanged));
    // The window's slot has the signal's name. It clears the pressure map and then hands the new
    // noise on to the measurement viewer.
    add(connect(
        toolBar, &T::onNoiseComboBoxCurrentIndexChanged, this, &HP::onNoiseComboBoxCurrentIndexChanged));
    add(connect(toolBar, &T::onGenLevelValueChanged, this, &HP::onGenLevelValueChanged));
    add(connect(toolBar, &T::UpdateLsOnEcIndexChanged, this, &HP::UpdateLsOnEcIndexChanged));
}

// Model code reaches the window through the mapper's signals, so it can ask for inventory, panel
// and trace updates without knowing the window class. The mapper is a shared instance; Qt drops
// these connections by itself when either end is destroyed.
void ZynHomePage::ConnectMapperSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("mapper")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    using M = ZynObjectPropertiesMapper;
    // The same bool overload that UpdateApplySettings calls with true.
    add(connect(mapper, &M::updateObjectSettings, this, qOverload<bool>(&HP::UpdateObjectSettings)));
    add(connect(mapper, &M::ClearMVTrace, this, &HP::ClearMVTrace));
    // May arrive in the middle of a history step, before the geometry has its row again. The slot
    // then parks the name, and UndoOrRedo retries it after the scene update.
    add(connect(mapper, &M::onUndoRedoGeometryRefresh, this, &HP::onUndoRedoGeometryRefresh));
    add(connect(mapper, &M::updateFreeDrawPoints, this, &HP::UpdateFreeDrawPointsUI));
    add(connect(mapper, &M::UpdateMultiLevelPoints, this, &HP::UpdateMultiLevelUI));
    add(connect(mapper, &M::clearLoudSpeakerArray, this, &HP::ClearLoudSpeakerArray));
    // The loudspeaker insert dialog reports to this same slot, so a system from either source
    // enters the inventory in one way.
    add(connect(mapper, &M::LSInserted, this, &HP::AddLoudSpeakerToInventory));
    // Connected without an adapter, so the signal itself has to supply what the slot needs. The
    // microphone insert window's signal lacks the inventory kind and goes through a lambda that
    // adds it.
    add(connect(mapper, &M::micInserted, this, &HP::AddMicrophoneToInventory));
    add(connect(mapper, &M::addObjToMeshList, this, &HP::AddObjectToMeshList));
    add(connect(mapper, &M::removeObjFromMeshList, this, &HP::RemoveObjectFromMeshList));
    add(connect(mapper, &M::insertVESKProcessor, this, &HP::onInsertVESKSignalProcessor));
    add(connect(mapper, &M::toggleObjectsInInventory, this, &HP::ToggleItemVisibiltyInInventory));
    add(connect(mapper, &M::ToggleRotateScaleBtnSignal, this, &HP::ToggleRotateScaleButton));
    add(connect(mapper, &M::loudspeakerFromInventoryAndExpSettingsRemoved, this,
        &HP::removeLoudspeakerFromInventoryAndExpSettings));
    add(connect(mapper, &M::updatePredictionStatus, this, &HP::checkPredictButtonStatus));
    add(connect(mapper, &M::disableModifierButton, this, &HP::OnDisableModifierButton));
    // Lets the model start the array tool through the window's own button slot instead of a second
    // path.
    add(connect(mapper, &M::ArraySignal, this, &HP::onArrayBtnClicked));
    // The properties tab sends its request for the advanced window to this slot too.
    add(connect(mapper, &M::showAdvancedProp, this, &HP::ShowAdvancedProperties));
    add(connect(mapper, &M::updatePredictionAndThroughCheckBoxesInUI, this,
        &HP::UpdatePredictionAndThroughCheckBoxesInUI));
    add(connect(mapper, &M::hidePropertiesWidgetUI, this, &HP::HidePropertiesWidget));
}

// Connects the measurement viewer's reports to the window. The lookup of "viewer" is shared with
// ConnectViewerPredictionSignals, which appends to the same table.
void ZynHomePage::ConnectMeasurementViewerSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("viewer")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynMeasurementViewer* viewer = m_measurementViewer;
    using MV = ZynMeasurementViewer;
    // A choice of processor or channel in the viewer is passed to the window, which has separate
    // slots for the same choice made in the processor settings window.
    add(connect(viewer, &MV::processorInView, this, &HP::ChangeSelectedProcessorMVComboChange));
    add(connect(viewer, &MV::ChannelInView, this, &HP::ChangeSelectedChannelMVComboChange));
    // The lambda fixes the argument to false. Having the window as context object, the connection
    // ends with the window, so the captured pointer cannot be used after it is gone.
    add(connect(viewer, &MV::predict, this, [this] { autoPredictMvTraces(false); }));
    add(connect(viewer, &MV::clearModelViewPressureMap, this, &HP::clearModelViewPreassureMap));
    add(connect(viewer, &MV::micIndexChanged, this, &HP::micIndexChanged));
    add(connect(
        viewer, &MV::ChannelDropDownSetPScurrentSelection, this, &HP::ChannelDropDownSetPScurrentSelection));
    // Only marks the prediction as pending; a later slot reads the mark.
    add(connect(
        viewer, &MV::autoPredictWhenTabFloating, viewer, [this] { m_measurementPredictionPending = true; }));
    add(connect(viewer, &MV::setGenLevelTextColor, this, &HP::changeGenLevelTextColor));
    // Goes straight to the toolbar's warning widget: the signal's bool becomes its visibility,
    // with no window slot in between.
    add(connect(viewer, &MV::headroomStatusChanged, GetToolBar()->headroomWarning, &QWidget::setVisible));
    add(connect(viewer, &MV::exportTrace, this, &HP::onActionLiveMeasurementToASCII));
}

void ZynHomePage::ConnectViewerPredictionSignals()
{
    // Appends to the table that ConnectMeasurementViewerSignals uses, so the position of these
    // rows depends on which of the two methods runs first.
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("viewer")];
    using MV = ZynMeasurementViewer;
    table.append(connect(
        m_measurementViewer, &MV::SetMicrophonesForPrediction, this, &HP::SetMicrophonesForPrediction));
    table.append(
        connect(m_measurementViewer, &MV::MVProcessorChanged, this, &HP::EnablePredictOnMVProcessorChange));
}

// Both rows join the preferences dialog to the measurement viewer without passing through the
// window. Qt calls the slots of one signal in the order they were connected, which is what makes
// the order of the rows count.
void ZynHomePage::ConnectPreferencesViewerSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("preferences")];
    // Two receivers in a fixed order: the graphs are redrawn before the
    // headroom background is recoloured.
    table.append(connect(m_projectPreferences, &ZynProjectPreferences::measurementViewColorSchemeUpdated,
        m_measurementViewer, &ZynMeasurementViewer::RefreshGraphs));
    table.append(connect(m_projectPreferences, &ZynProjectPreferences::measurementViewColorSchemeUpdated,
        m_measurementViewer, &ZynMeasurementViewer::SetHeadRoomBackgroundModeData));
}

// A layer change can reach the window by three routes: drawing objects, bringing the inventory's
// layer states in line, and clearing a prediction that no longer fits. The layer panel decides
// which of them to emit.
void ZynHomePage::ConnectLayerManagementSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("layers")];
    using L = ZynLayerManagement;
    table.append(connect(m_layerManagement, &L::RenderObject, this, &HP::RenderObjects));
    table.append(connect(m_layerManagement, &L::SynchInventory, this, &HP::UpdateLayerStates));
    table.append(connect(
        m_layerManagement, &L::ClearPredictionOnLayerChange, this, &HP::ClearPredictionOnLayerChange));
}

// Covers the welcome page and the project properties dialog, which share one table. Both objects
// must exist when this runs.
void ZynHomePage::ConnectWelcomePageSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("welcome")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    using W = ZynWelcomePage;
    add(connect(m_welcomePage, &W::WelcomePageCreateNewProject, this, &HP::OnWelcomeNewProjectClicked));
    add(connect(m_welcomePage, &W::recentProjectClicked, this, &HP::OnRecentProjectsBtnClicked));
    add(connect(m_welcomePage, &W::OnWelcomePageOpenClicked, this, &HP::OnWelcomePageOpenClicked));
    add(connect(m_welcomePage, &W::openTemplate1ProjectClicked, this, &HP::OpenTemplate1));
    // The sender is the check box on the page, not the page itself. toggled is also emitted when
    // code changes the box, so setting its state from a stored value calls the slot unless signals
    // are blocked.
    add(connect(
        m_welcomePage->doNotShowWelcomePage, &QCheckBox::toggled, this, &HP::UpdateShowWelcomePageValue));
    // Ends in ExitApplication, which turns the save questions off before it closes the window.
    add(connect(m_welcomePage, &W::closeApp, this, &HP::ExitApplication));
    using PP = ZynProjectProperties;
    add(connect(m_projectProperties, &PP::okButtonClicked, this, &HP::OnProjectPreferencesChanged));
    add(connect(m_projectProperties, &PP::createNewProj, this, &HP::CreateNewProject));
    // Closing this dialog and the import dialog's raiseWelcomepage signal end in the same slot.
    add(connect(m_projectProperties, &PP::closeButtonClicked, this, &HP::ProjPropertiesCloseButtonClicked));
    add(connect(m_projectProperties, &PP::onDisableEditMenuTabs, this, &HP::DisableEditMenuTabs));
}

// Insert windows and dialogs: the processor insert window's row at its
// creation, the others once the panels exist, the microphone insert window's
// once it is created.
void ZynHomePage::ConnectProcessorInsertRow()
{
    // Kept apart from the other insert rows because this window is created at its own time. Four
    // methods append to "insert", so the order of its rows follows the order in which they are
    // called.
    m_connectionTables[QStringLiteral("insert")].append(connect(
        m_processorInsert, &ZynProcessorInsert::insertSignalProcessor, this, &HP::onInsertSignalProcessor));
}

// Wires the insert windows and import dialogs that exist once the panels do. The microphone and
// loudspeaker insert windows are left to their own methods.
void ZynHomePage::ConnectInsertWindowSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("insert")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    add(connect(m_geometryInsert, &ZynGeometryInsert::geometryAdded, this, &HP::OnGeometryAddedFromUI));
    // The multilevel visual aid has its own slots for adding, grouping and deleting, apart from
    // the one for plain geometry.
    add(connect(m_visualAidInsert, &ZynMultilevelVisualAidInsert::geometryAdded, this,
        &HP::OnMLVAGeometryAddedFromUI));
    add(connect(m_visualAidInsert, &ZynMultilevelVisualAidInsert::groupObject, this,
        &HP::onMultilevelVisualAidTrigerred));
    add(connect(m_visualAidInsert, &ZynMultilevelVisualAidInsert::deleteObject, this,
        &HP::onMultilevelVisualAidDeleteTrigerred));
    // The intersections are filled by reference: never queued.
    add(connect(
        m_autoSplay, &ZynAutoSplay::PerformAutosplay, this, &HP::PerformAutosplay, Qt::DirectConnection));
    add(connect(
        m_autoSplay, &ZynAutoSplay::UpdateSpeakerFromAutosplay, this, &HP::UpdateSpeakerFromAutosplay));
    // The automatic splay and ground plane windows start a prediction through the same slot, so
    // both follow one path.
    add(connect(m_autoSplay, &ZynAutoSplay::AutoSplayPredictBtnClicked, this, &HP::OnPredictButtonClicked));
    add(connect(m_groundPlanePrediction, &ZynGroundPlanePrediction::GroundPlanePredictBtnClicked, this,
        &HP::OnPredictButtonClicked));
    // The properties tab's request to clear the pressure map uses this slot as well.
    add(connect(m_groundPlanePrediction, &ZynGroundPlanePrediction::clearPrediction, this,
        &HP::OnClearButtonClicked));
    add(connect(m_groundPlanePrediction, &ZynGroundPlanePrediction::predictButtonNameUpdate, this,
        &HP::UpdatePredictButtonText));
    // Unlike the viewer's predict row, which fixes false, this one passes on the signal's own
    // argument to autoPredictMvTraces.
    add(connect(m_processorInsert, &ZynProcessorInsert::procInsertedFromInsertMicMenu, this,
        &HP::autoPredictMvTraces));
    add(connect(m_importGraphics, &ZynImportGraphics::ImportClicked, this, &HP::OnImportClicked));
    add(connect(m_importTarvekXT, &ZynImportTarvekXT::ImportTarvekXTClicked, this, &HP::loadTarvekXTProject));
    add(connect(
        m_importTarvekXT, &ZynImportTarvekXT::raiseWelcomepage, this, &HP::ProjPropertiesCloseButtonClicked));
}

// Called once the microphone insert window exists; its rows join the "insert" table behind those
// already there.
void ZynHomePage::ConnectMicrophoneInsertSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("insert")];
    // The signal carries name, id and layer visibility, but the inventory slot also wants the kind
    // of entry. The lambda adds it.
    table.append(connect(m_microphoneInsert, &ZynMicrophoneInsert::microPhoneInserted, this,
        [this](const QString& name, const QString& id, bool layerVisible) {
            // Entries from this window are single microphones; grouped ones have a kind of their
            // own.
            AddMicrophoneToInventory(name, id, layerVisible, ZYN_INVENTORY_MICROPHONE);
        }));
    table.append(connect(m_microphoneInsert, &ZynMicrophoneInsert::micInsertedFromInsertMicMenu, this,
        &HP::autoPredictMvTraces));
}

// Loudspeaker insert dialog, made once the dialog exists.
void ZynHomePage::ConnectLoudspeakerInsertSignals()
{
    // m_lsInsert has to be set before this point. Most rows lead to the window, while others go
    // directly to the express settings, the processor settings or the toolbar.
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("insert")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    using LI = ZynLSInsert;
    add(connect(m_lsInsert, &LI::speakerNameChanged, this, &HP::UpdateNameInInventory));
    // Connected before the floor check on the same signal, so the new system is already in the
    // inventory when ReportSystemBelowFloor runs.
    add(connect(m_lsInsert, &LI::loudspeakerInserted, this, &HP::AddLoudSpeakerToInventory));
    add(connect(m_lsInsert, &LI::loudspeakerInserted, this, &HP::ReportSystemBelowFloor));
    add(connect(m_lsInsert, &LI::individualLoudspeakerApply, this, &HP::UpdateIndividualLoudspeaker));
    add(connect(m_lsInsert, &LI::updateLStransform, this, &HP::UpdateLsTransform));
    // The express settings table hears of the change directly, in the same way as from the
    // settings panels in ConnectPanelMatrixSignals.
    add(connect(m_lsInsert, &LI::loudspeakerUpdatedFromObjSettings, m_expressSettingsTab,
        &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    // The signal leads to a small slot that calls UpdateObjectSettings with true.
    add(connect(m_lsInsert, &LI::UpdateApplySettings, this, &HP::UpdateApplySettings));
    add(connect(m_lsInsert, &LI::insertVESKSignalProcessor, this, &HP::onInsertVESKSignalProcessor));
    add(connect(m_lsInsert, &LI::modelsChangedUpdate, this, &HP::SetModelsChanged));
    add(connect(m_lsInsert, &LI::ObjectLayerChanged, this, &HP::OnObjectLayerChanged));
    // The gradient settings panel has the same delay check box signal, connected to this receiver
    // in ConnectFurtherPanelSignals.
    add(connect(m_lsInsert, &LI::DelayCheckBoxClicked, m_processorSettings,
        &ZynProcessorSettings::DelayCheckBoxClickedGradient));
    add(connect(m_lsInsert, &LI::modelsChangedUpdateVesk, this, &HP::VeskModelChange));
    // The dialog sends its consumption value to the toolbar slot that UndoOrRedo also calls with
    // the project's stored value, so the display has one entry point.
    add(connect(
        m_lsInsert, &LI::ElectricalConsumptionValueChanged, GetToolBar(), &ZynToolBar::ECValuesInHomePg));
}

// Processor settings window, express settings controller and project settings
// dialog; the channel rename reaches its two receivers in the order of the rows.
void ZynHomePage::ConnectProcessorTableSignals()
{
    // Links the processor settings window, the express settings and the main window. The
    // "processor" table gets one more row later, from ConnectZaxisLimitSignal.
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("processor")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    add(connect(m_projectPreferences, &ZynProjectPreferences::ecVoltageChanged, this,
        &HP::UpdateVoltChangedInObjSettings));
    add(connect(
        m_processorSettings, &ZynProcessorSettings::processorInView, this, &HP::ChangeSelectedProcessor));
    add(connect(
        m_processorSettings, &ZynProcessorSettings::deleteTriggered, this, &HP::DeleteSignalProcessor));
    add(connect(m_processorSettings, &ZynProcessorSettings::processorSettingsChanged, this,
        &HP::ClearMeasurementViewTraces));
    add(connect(
        m_processorSettings, &ZynProcessorSettings::updateVESKBeamLines, this, &HP::UpdateVESKBeamLines));
    add(connect(
        m_processorSettings, &ZynProcessorSettings::ChannelInView, this, &HP::ChangeSelectedChannelPS));
    add(connect(m_processorSettings, &ZynProcessorSettings::RefreshInventoryTables, this,
        &HP::RefreshInventoryTables));
    add(connect(
        m_processorSettings, &ZynProcessorSettings::InsertProcessorMenu, this, &HP::InsertProcessorMenu));
    // The processor window and the express table are linked in both directions. A slot on one side
    // that answered by emitting its own change signal would make the two call each other without
    // end, so updates taken from the other side must not be reported back.
    add(connect(m_processorSettings, &ZynProcessorSettings::deviceUpdated, m_expressSettingsTab,
        &ZynExpressSettingsTab::on_processor_updated_externally));
    add(connect(m_processorSettings, &ZynProcessorSettings::processorUpdated, m_expressSettingsTab,
        &ZynExpressSettingsTab::updateExpressSettingsTable));
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::expressSettingsProcessorUpdated,
        m_processorSettings, &ZynProcessorSettings::onExpressSettingsChanged));
    add(connect(m_processorSettings, &ZynProcessorSettings::UpdateOutputChannels, this,
        &HP::onProcessorChannelRenamed));
    add(connect(m_processorSettings, &ZynProcessorSettings::UpdateOutputChannels, this,
        &HP::UpdateProcessorListInMV));
    add(connect(m_processorSettings, &ZynProcessorSettings::ClearModelViewPressureMap, this,
        &HP::ClearModelViewPressureMap));
    add(connect(m_processorSettings, &ZynProcessorSettings::ClearMeasurementLiveTrace, this,
        &HP::ClearMeasurementLiveTrace));
    add(connect(m_processorSettings, &ZynProcessorSettings::ClearMVTrace, this, &HP::ClearMVTrace));
    // Muting can be done in either window, and both signals reach one slot, so the viewer's live
    // traces react in the same way.
    add(connect(m_processorSettings, &ZynProcessorSettings::processorSettingsMuteButtonClicked, this,
        &HP::clearProcessorTracesOnMuteClicked));
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::expressSettingsMuteButtonClicked, this,
        &HP::clearProcessorTracesOnMuteClicked));
    // A gain change in the processor window or in the express table asks for the automatic
    // prediction through one slot.
    add(connect(m_processorSettings, &ZynProcessorSettings::autoPredict, this, &HP::autoPredictOnGain));
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::autoPredict, this, &HP::autoPredictOnGain));
    // Microphone edits made in the express table go directly to the microphone panel. The way
    // back, from the panel to the table, is wired in ConnectPanelMatrixSignals.
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::expressSettingsMicrophoneUpdates,
        m_microphoneSettings, &ZynMicrophoneObjectSettings::onExpressSettingsChanged));
    // UpdateLSObjectSettings has one overload for a list of systems and one for a group. qOverload
    // names the parameter types, so each signal is tied to the version that matches what it
    // carries.
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::expressSettingsLoudspeakerUpdated, this,
        qOverload<QVector<ZynSystemObject*>, bool, bool>(&HP::UpdateLSObjectSettings)));
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::expressSettingsGroupedObjUpdated, this,
        qOverload<ZynObjectAssembly*, bool>(&HP::UpdateLSObjectSettings)));
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::updateModel, this, &HP::UpdateLSModel));
    // Loudspeaker and microphone changes from the express table are recorded by the slot that the
    // settings panels use for theirs.
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::loudSpeakerPropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_expressSettingsTab, &ZynExpressSettingsTab::microphonePropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(
        m_expressSettingsTab, &ZynExpressSettingsTab::objectLayerChanged, this, &HP::OnObjectLayerChanged));
}

// The z-axis limits reach the advanced properties window, which exists only
// from its construction step on.
void ZynHomePage::ConnectZaxisLimitSignal()
{
    // Has a method of its own because the receiver is created later than the windows in
    // ConnectProcessorTableSignals. Connected too early, with a null receiver, the limits would
    // not arrive. The row still belongs to the "processor" table.
    m_connectionTables[QStringLiteral("processor")].append(
        connect(m_projectPreferences, &ZynProjectPreferences::ZaxisLimitValueChanged, m_advancedProperties,
            &ZynAdvancedProperties::ZaxisLimitValueChanged));
}

// The eleven settings panels: each connected kind of report to its receiver.
void ZynHomePage::ConnectPanelMatrixSignals()
{
    // The rows run panel by panel. Most panels repeat one pattern: clear the traces, record the
    // transform, rename in the inventory, update the express table, change the model, follow the
    // layer, enable the tools, show the consumption. A panel that lacks a report has no row for
    // it, so the blocks differ in length.
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("panelMatrix")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynExpressSettingsTab* express = m_expressSettingsTab;
    ZynToolBar* toolBar = GetToolBar();
    // This signal gets a second receiver further down, which marks the project as modified. Since
    // this row is connected first, the traces are cleared before the mark is set.
    add(connect(m_flownSettings, &ZynFlownLSObjectSettings::FlownSpeakerSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_flownSettings, &ZynFlownLSObjectSettings::flownPropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(
        m_flownSettings, &ZynFlownLSObjectSettings::flownNameChanged, this, &HP::UpdateNameInInventory));
    // Panels for a single system use on_loudspeaker_updated_externally; the two grouped panels use
    // on_grouped_object_updated_externally instead. A new panel has to pick the one that fits the
    // object it edits.
    add(connect(m_flownSettings, &ZynFlownLSObjectSettings::loudspeakerUpdatedFromObjSettings, express,
        &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    add(connect(m_flownSettings, &ZynFlownLSObjectSettings::ModelChanged, this, &HP::UpdateSystemModel));
    add(connect(
        m_flownSettings, &ZynFlownLSObjectSettings::ObjectLayerChanged, this, &HP::OnObjectLayerChanged));
    add(connect(m_flownSettings, &ZynFlownLSObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    // Goes directly to the toolbar, whose slot takes the value without a stop in the window.
    add(connect(m_flownSettings, &ZynFlownLSObjectSettings::electricalConsumptionValueChanged, toolBar,
        &ZynToolBar::ECValuesInHomePg));
    // The ground-stacked panel follows the flown panel row for row; the signal names differ, the
    // receivers are the same.
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged,
        this, &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged,
        this, &HP::RecordSystemObjectTransform));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::groundNameChanged, this,
        &HP::UpdateNameInInventory));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::loudspeakerUpdatedFromObjSettings,
        express, &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::ModelChanged, this,
        &HP::UpdateSystemModel));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    add(connect(m_groundStackedSettings, &ZynGroundStackedLSObjectSettings::electricalConsumptionValueChanged,
        toolBar, &ZynToolBar::ECValuesInHomePg));
    // The same set of receivers again, for the point source panel.
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::pointSourceSpeakerSettingsChanged,
        this, &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::pointSourcePropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::pointSourceNameChanged, this,
        &HP::UpdateNameInInventory));
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::loudspeakerUpdatedFromObjSettings,
        express, &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    add(connect(
        m_pointSourceSettings, &ZynPointSourceLSObjectSettings::ModelChanged, this, &HP::UpdateSystemModel));
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    add(connect(m_pointSourceSettings, &ZynPointSourceLSObjectSettings::electricalConsumptionValueChanged,
        toolBar, &ZynToolBar::ECValuesInHomePg));
    // This signal exists with a bool and without arguments. The traces are cleared for the bool
    // version alone, while the rows that mark edits listen to both.
    add(connect(m_nPointSourceSettings,
        qOverload<bool>(&ZynNPointSourceLSObjectSettings::nPointSourceSpeakerSettingsChanged), this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_nPointSourceSettings, &ZynNPointSourceLSObjectSettings::nPointSourcePropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_nPointSourceSettings, &ZynNPointSourceLSObjectSettings::nPointSourceNameChanged, this,
        &HP::UpdateNameInInventory));
    add(connect(m_nPointSourceSettings, &ZynNPointSourceLSObjectSettings::loudspeakerUpdatedFromObjSettings,
        express, &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    add(connect(m_nPointSourceSettings, &ZynNPointSourceLSObjectSettings::ModelChanged, this,
        &HP::UpdateSystemModel));
    add(connect(m_nPointSourceSettings, &ZynNPointSourceLSObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));
    // Overloaded as well, so the bool version has to be named; a plain member address would not
    // compile here.
    add(connect(m_nPointSourceSettings, qOverload<bool>(&ZynNPointSourceLSObjectSettings::enableToolsForOS),
        this, &HP::EnableToolsforObjectSettings));
    add(connect(m_nPointSourceSettings, &ZynNPointSourceLSObjectSettings::electricalConsumptionValueChanged,
        toolBar, &ZynToolBar::ECValuesInHomePg));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::GradientSpeakerSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::gradientPropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::gradientNameChanged, this,
        &HP::UpdateNameInInventory));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::loudspeakerUpdatedFromObjSettings, express,
        &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    // The gradient panel's model signal has its own name but ends in the same slot as ModelChanged
    // of the other array panels.
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::ModelChangedGradient, this,
        &HP::UpdateSystemModel));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    // A longer signal name than on the other panels, with the same toolbar slot behind it.
    add(connect(m_gradientSettings,
        &ZynGradientLSObjectSettings::ElectricalConsumptionValueChangedGradientObjectSettings, toolBar,
        &ZynToolBar::ECValuesInHomePg));
    // The individual loudspeaker panel has no model row in this table, so the pattern is one row
    // shorter here.
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::IndividualSpeakerSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::individualPropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::individualNameChanged, this,
        &HP::UpdateNameInInventory));
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::loudspeakerUpdatedFromObjSettings,
        express, &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    add(connect(m_individualSettings, &ZynIndividualLSObjectSettings::electricalConsumptionValueChanged,
        toolBar, &ZynToolBar::ECValuesInHomePg));
    // The column panel shares signal names with the individual panel, but they belong to another
    // class and need their own rows. Its model change and its beam previews are wired in
    // ConnectFurtherPanelSignals.
    add(connect(m_columnSettings, &ZynVESKLSObjectSettings::IndividualSpeakerSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_columnSettings, &ZynVESKLSObjectSettings::individualPropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(
        m_columnSettings, &ZynVESKLSObjectSettings::individualNameChanged, this, &HP::UpdateNameInInventory));
    add(connect(m_columnSettings, &ZynVESKLSObjectSettings::loudspeakerUpdatedFromObjSettings, express,
        &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    add(connect(
        m_columnSettings, &ZynVESKLSObjectSettings::ObjectLayerChanged, this, &HP::OnObjectLayerChanged));
    add(connect(m_columnSettings, &ZynVESKLSObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    add(connect(m_columnSettings, &ZynVESKLSObjectSettings::electricalConsumptionValueChanged, toolBar,
        &ZynToolBar::ECValuesInHomePg));
    add(connect(m_groupedSettings, &ZynGroupedLSObjectSettings::GroupedObjectSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_groupedSettings, &ZynGroupedLSObjectSettings::individualPropertiesChanged, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_groupedSettings, &ZynGroupedLSObjectSettings::groupedObjectNameChanged, this,
        &HP::UpdateNameInInventory));
    // A group is reported with the grouped slot of the express table, not the one for a single
    // loudspeaker.
    add(connect(m_groupedSettings, &ZynGroupedLSObjectSettings::loudspeakerUpdatedFromObjSettings, express,
        &ZynExpressSettingsTab::on_grouped_object_updated_externally));
    add(connect(
        m_groupedSettings, &ZynGroupedLSObjectSettings::ObjectLayerChanged, this, &HP::OnObjectLayerChanged));
    // The multiple-selection panel connects two reports here: clearing the traces and updating the
    // express table.
    add(connect(m_multipleSettings, &ZynMultipleLSObjectSettings::ObjectSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_multipleSettings, &ZynMultipleLSObjectSettings::loudspeakerUpdatedFromObjSettings, express,
        &ZynExpressSettingsTab::on_loudspeaker_updated_externally));
    // Microphones use the same trace slot as loudspeakers, in spite of the slot's name.
    add(connect(m_microphoneSettings, &ZynMicrophoneObjectSettings::MicroPhoneSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_microphoneSettings,
        &ZynMicrophoneObjectSettings::microphonePropertiesChangedFromObjectSettings, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_microphoneSettings, &ZynMicrophoneObjectSettings::microphoneChanged, this,
        &HP::UpdateNameInInventory));
    // The microphone counterpart of the loudspeaker rows: a change in the panel goes to the
    // express table, which answers through its own signal to onExpressSettingsChanged.
    add(connect(m_microphoneSettings, &ZynMicrophoneObjectSettings::microphoneUpdated, express,
        &ZynExpressSettingsTab::on_microphone_updated_externally));
    add(connect(m_microphoneSettings, &ZynMicrophoneObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));
    add(connect(m_microphoneSettings, &ZynMicrophoneObjectSettings::enableToolsForOS, this,
        &HP::EnableToolsforObjectSettings));
    add(connect(m_groupedMicSettings, &ZynGroupedMicObjectSettings::MicroPhoneSettingsChanged, this,
        &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(m_groupedMicSettings,
        &ZynGroupedMicObjectSettings::microphonePropertiesChangedFromObjectSettings, this,
        &HP::RecordSystemObjectTransform));
    add(connect(m_groupedMicSettings, &ZynGroupedMicObjectSettings::microphoneChanged, this,
        &HP::UpdateNameInInventory));
    // Grouped microphones and grouped loudspeakers share one slot in the express table.
    add(connect(m_groupedMicSettings, &ZynGroupedMicObjectSettings::microphoneUpdated, express,
        &ZynExpressSettingsTab::on_grouped_object_updated_externally));
    add(connect(m_groupedMicSettings, &ZynGroupedMicObjectSettings::ObjectLayerChanged, this,
        &HP::OnObjectLayerChanged));

    // Every edit a loudspeaker settings panel writes into the project leaves
    // it modified, so that closing asks before the edit is lost. Reports
    // while the window fills a panel or a project loads are no edits.
    QVector<QMetaObject::Connection>& edits = m_connectionTables[QStringLiteral("panelEdits")];
    // Builds the slot for one panel. The inner lambda copies the window and panel pointers,
    // because the connection keeps using them long after this call has returned.
    auto mark = [this](QObject* panel) {
        // Takes no parameters, so it fits signals with any argument list; Qt drops the arguments a
        // slot does not ask for. The checks run when the signal arrives, so they see the project
        // and the fill state of that moment, not those at wiring time.
        return [this, panel] {
            if (m_activeProject && !IsLoadInProgress() && !ZynPanelFillScope::IsFilling(panel))
                m_activeProject->SetModified(true);
        };
    };
    // Generic, because panels and signals have many types. It refers to local variables and is
    // meant for this method alone, while the slot made by mark(panel) is copied into the
    // connection. The window is the context object, so the connection ends with it.
    auto addMark = [&](auto* panel, auto signal) { edits.append(connect(panel, signal, this, mark(panel))); };
    using F = ZynFlownLSObjectSettings;
    addMark(m_flownSettings, &F::FlownSpeakerSettingsChanged);
    addMark(m_flownSettings, &F::loudspeakerUpdatedFromObjSettings);
    // A changed processor channel has no row in the matrix above. It is connected here so that
    // assigning a channel also leaves the project modified.
    addMark(m_flownSettings, &F::SpeakerProcessorChannelChange);
    using G = ZynGroundStackedLSObjectSettings;
    addMark(m_groundStackedSettings, &G::GroundStackSpeakerSettingsChanged);
    addMark(m_groundStackedSettings, &G::loudspeakerUpdatedFromObjSettings);
    addMark(m_groundStackedSettings, &G::SpeakerProcessorChannelChange);
    using P = ZynPointSourceLSObjectSettings;
    addMark(m_pointSourceSettings, &P::pointSourceSpeakerSettingsChanged);
    addMark(m_pointSourceSettings, &P::loudspeakerUpdatedFromObjSettings);
    addMark(m_pointSourceSettings, &P::SpeakerProcessorChannelChange);
    using N = ZynNPointSourceLSObjectSettings;
    // Both versions of the signal are needed: connecting one overload does not catch emits of the
    // other.
    addMark(m_nPointSourceSettings, qOverload<bool>(&N::nPointSourceSpeakerSettingsChanged));
    addMark(m_nPointSourceSettings, qOverload<>(&N::nPointSourceSpeakerSettingsChanged));
    addMark(m_nPointSourceSettings, &N::loudspeakerUpdatedFromObjSettings);
    addMark(m_nPointSourceSettings, &N::SpeakerProcessorChannelChange);
    using D = ZynGradientLSObjectSettings;
    addMark(m_gradientSettings, &D::GradientSpeakerSettingsChanged);
    addMark(m_gradientSettings, &D::loudspeakerUpdatedFromObjSettings);
    using I = ZynIndividualLSObjectSettings;
    addMark(m_individualSettings, &I::IndividualSpeakerSettingsChanged);
    addMark(m_individualSettings, &I::loudspeakerUpdatedFromObjSettings);
    addMark(m_individualSettings, &I::SpeakerProcessorChannelChange);
    using C = ZynVESKLSObjectSettings;
    addMark(m_columnSettings, &C::IndividualSpeakerSettingsChanged);
    addMark(m_columnSettings, &C::loudspeakerUpdatedFromObjSettings);
    addMark(m_columnSettings, &C::SpeakerProcessorChannelChange);
    using GL = ZynGroupedLSObjectSettings;
    addMark(m_groupedSettings, &GL::GroupedObjectSettingsChanged);
    addMark(m_groupedSettings, &GL::loudspeakerUpdatedFromObjSettings);
    addMark(m_groupedSettings, &GL::SpeakerProcessorChannelChange);
    using GM = ZynGroupedMicObjectSettings;
    // The grouped microphone panel is marked through its own change and update signals.
    addMark(m_groupedMicSettings, &GM::MicroPhoneSettingsChanged);
    addMark(m_groupedMicSettings, &GM::microphoneUpdated);
    using M = ZynMultipleLSObjectSettings;
    addMark(m_multipleSettings, &M::ObjectSettingsChanged);
    addMark(m_multipleSettings, &M::loudspeakerUpdatedFromObjSettings);
    addMark(m_multipleSettings, &M::SpeakerProcessorChannelChange);
}

// Rows that do not fit the common panel pattern: prediction on microphone moves, beam previews,
// the advanced window, the properties tab and the inventory model. The advanced window has to
// exist when this runs.
void ZynHomePage::ConnectFurtherPanelSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("panelFurther")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    add(connect(m_microphoneSettings, &ZynMicrophoneObjectSettings::predictOnMicPosChange, this,
        &HP::predictOnMicPosChange));
    using V = ZynVESKLSObjectSettings;
    // The loudspeaker insert dialog reports its own VESK model changes to the same slot.
    add(connect(m_columnSettings, &V::veskModelChanged, this, &HP::VeskModelChange));
    // The column panel's two preview signals part here: the beam model goes directly to the
    // processor settings, while the lines pass through OnBeamLinePreviewUpdate, which switches
    // their visibility there.
    add(connect(m_columnSettings, &V::UpdateBeamPreview, m_processorSettings,
        &ZynProcessorSettings::UpdateBeamPreviewModel));
    add(connect(m_columnSettings, &V::UpdatePreviewBeamLines, this, &HP::OnBeamLinePreviewUpdate));
    add(connect(m_gradientSettings, &ZynGradientLSObjectSettings::DelayCheckBoxClicked, m_processorSettings,
        &ZynProcessorSettings::DelayCheckBoxClickedGradient));
    using A = ZynAdvancedProperties;
    // Renaming from the advanced window and from the visual aid window below goes through one
    // slot, which keeps a single path for changed geometry names.
    add(connect(m_advancedProperties, &A::nameChanged, this, &HP::OnGeometryNameUpdated));
    add(connect(m_advancedProperties, &A::AdvancedPropertiesChanged, this, &HP::ToggleToolbarControls));
    // The slot that clears traces after a loudspeaker change also serves a geometry change, since
    // both make the shown results outdated.
    add(connect(m_advancedProperties, &A::ClearPrediction, this, &HP::ClearMVTracesOnLSSettingsChanged));
    add(connect(
        m_advancedProperties, &A::UpdateGeometryStateInInventory, this, &HP::UpdateGeometryStateInInventory));
    add(connect(m_advancedProperties, &A::ObjectLayerChanged, this, &HP::OnObjectLayerChanged));
    add(connect(m_advancedProperties, &A::ThroughStateChanged, this, &HP::UpdateLoudpeakerCenterLine));
    add(connect(m_advancedProperties, &A::enableToolsForOS, this, &HP::EnableToolsforObjectSettings));
    add(connect(m_advancedProperties, &A::updateMLVApoints, this, &HP::updateMLVApoints));
    add(connect(m_visualAidInsert, &ZynMultilevelVisualAidInsert::GeometryNameChanged, this,
        &HP::OnGeometryNameUpdated));
    using PT = ZynPropertiesTab;
    add(connect(m_propertiesTab, &PT::propertiesChanged, this, &HP::OnObjectPropertiesChanged));
    add(connect(m_propertiesTab, &PT::showAdvancedProperties, this, &HP::ShowAdvancedProperties));
    add(connect(m_propertiesTab, &PT::clearPressureMap, this, &HP::OnClearButtonClicked));
    // Two similar names with different effects: selectedObject runs the lookup in the tables, as
    // for the side-bar tools, while selectObject highlights an object, as a view does after an
    // insertion.
    add(connect(m_propertiesTab, &PT::selectedObject, this, &HP::selectedObjectFromTable));
    add(connect(m_propertiesTab, &PT::selectObject, this, &HP::HighlightInsertedObject));
    // The rotation has one signal per plane, so the slot knows the plane without an extra
    // argument.
    add(connect(m_propertiesTab, &PT::yzRotateValue, this, &HP::onYZRotateValueChanged));
    add(connect(m_propertiesTab, &PT::xzRotateValue, this, &HP::onXZRotateValueChanged));
    add(connect(m_propertiesTab, &PT::xyRotateValue, this, &HP::onXYRotateValueChanged));
    add(connect(m_propertiesTab, &PT::escKeyEnabled, this, &HP::OnEscapeKeyPressed));
    // The sender is the inventory model, not a table widget, so the slot follows the rename
    // reported by the data behind the view.
    add(connect(m_inventoryModel, &ZynInventoryModel::itemRenamed, this, &HP::onInventoryTableItemRenamed));
}

// Moves the check mark from the previously marked modifier button to the given one, together with
// the matching menu action. A null button clears the mark. m_checkedModifierButton remembers which
// button has to be cleared next time.
void ZynHomePage::SetModifierButtonChecked(QPushButton* button)
{
    // The forms are gone while the window is torn down.
    if (!m_ui || !m_sideBar)
        return;
    const Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    // Ties each side-bar button to its menu action. A new modifier needs a pair here, or its
    // button would be marked while its menu entry stays unmarked.
    const std::pair<QPushButton*, QAction*> pairs[] = {
        { side->extrudeBtn, m_ui->actionExtrude },
        { side->trimBtn, m_ui->actionTrim },
        { side->offsetBtn, m_ui->actionOffset },
        { side->unionBtn, m_ui->actionUnion },
        { side->intersectBtn, m_ui->actionIntersect },
        { side->subtractBtn, m_ui->actionSubtract },
    };
    // Accepts null, which covers the first call, when no button is remembered, and a call that
    // only clears. setChecked emits toggled but neither clicked nor triggered, so handlers of
    // those two signals do not start the tool again.
    auto mark = [&pairs](QPushButton* which, bool checked) {
        if (!which)
            return;
        which->setChecked(checked);
        for (const auto& pair : pairs) {
            if (pair.first == which)
                pair.second->setChecked(checked);
        }
    };
    // The old mark goes first. When the same button is passed twice, it is cleared and then set
    // again, so it ends up checked; in the opposite order it would end up unchecked.
    mark(m_checkedModifierButton, false);
    mark(button, true);
    // Trimming is the one modifier that also switches off the view tools and the modifiers while
    // it is chosen.
    if (button && button == side->trimBtn) {
        EnableViewTools(false);
        EnableModifiers(false);
    }
    // Stored last, because the first mark call above still needs the previous button.
    m_checkedModifierButton = button;
}

void ZynHomePage::onNoiseComboBoxCurrentIndexChanged(const QString& noise)
{
    TraceMethod("onNoiseComboBoxCurrentIndexChanged");
    // The map on screen was computed for the previous signal.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    // The viewer gets the new noise after the map is cleared, and is skipped when it does not
    // exist.
    if (m_measurementViewer)
        m_measurementViewer->on_noiseCombobox_currentIndexChanged(noise);
}

void ZynHomePage::UpdateApplySettings()
{
    // Gives a signal without arguments a slot that passes the fixed value true.
    UpdateObjectSettings(true);
}

// Follows the microphone chosen in the viewer: selects its row, highlights its object, updates the
// combo box, then starts a prediction if the state allows one. Does nothing without a project or a
// microphone model.
void ZynHomePage::micIndexChanged(const QString& microphone)
{
    TraceMethod("micIndexChanged");
    if (!m_activeProject || !m_microphoneInventoryModel)
        return;
    QTableView* table = m_ui->microPhonesTableWidget;
    const QModelIndex found = m_microphoneInventoryModel->FindByName(microphone);
    // An unknown name leaves the selection alone, but the steps after this block still run for the
    // row that is current.
    if (found.isValid()) {
        // Without the blockers, selecting the row and setting the combo box would emit their own
        // change signals and could lead back into selection handling. They are released at the end
        // of this block, before the prediction part.
        const QSignalBlocker tableBlocker(table);
        const QSignalBlocker selectionBlocker(table->selectionModel());
        const QSignalBlocker switchBlocker(m_ui->comboBoxSwitch);
        table->selectRow(found.row());
        HighlightObject(found.data(ZynInventoryModel::Id).toString(), false, true, false, true, false);
        m_ui->comboBoxSwitch->setCurrentText(microphone);
    }
    // While a prediction thread runs, the new selection stays but the live traces are not cleared
    // and no second run is started.
    if (m_predictionThread && m_predictionThread->isRunning())
        return;
    // Without a current row there is no microphone to show traces for.
    if (!table->currentIndex().isValid())
        return;
    if (m_measurementViewer)
        m_measurementViewer->ClearLiveTrace(-1);
    // Needs at least one microphone marked for prediction, the measurement view in front and no
    // prediction under way. If one of these is missing, the old traces have been cleared but no
    // run follows.
    if (!m_activeProject->GetMicrophonesForPrediction().isEmpty() && IsMeasurementViewActive()
        && !m_predictionRunning) {
        // Set before the call, so that the request already counts as pending when
        // autoPredictMvTraces starts.
        m_measurementPredictionPending = true;
        autoPredictMvTraces(false);
    }
}

void ZynHomePage::PredictClearActiveforMV(bool current, bool visible)
{
    Q_UNUSED(current)
    TraceMethod("PredictClearActiveforMV");
    // Stays false without a project, so the tests below need no separate check for that case.
    const bool microphones = m_activeProject && m_activeProject->GetMicrophoneForPredictionCount() != 0;
    if (visible) {
        // Shown: Predict is offered for the microphones of its live rows.
        if (m_activeProject) {
            // The button follows the count: with two microphones to predict it is enabled, with
            // none it is disabled and the status is changed as well.
            EnablePredictButton(microphones);
            if (!microphones)
                m_activeProject->SetPredictionStatus(3);
        }
        // The viewer is in front now, so the prediction no longer counts as one for the model
        // view.
        m_modelViewPrediction = false;
    } else {
        // When the viewer is hidden, Predict is disabled whatever the number of microphones.
        EnablePredictButton(false);
        if (m_activeProject)
            m_activeProject->SetPredictionStatus(5);
    }
    // Shown without a microphone to predict, it starts no run.
    const bool attached = !(m_centralTabs && m_centralTabs->isFloating(m_measurementViewer));
    // A hidden viewer gets the call even without microphones, a shown one needs at least one. A
    // floating viewer is left out, since it stays on screen whichever tab is chosen; without a tab
    // widget it counts as attached.
    if (m_measurementViewer && attached && (microphones || !visible)) {
        m_measurementPredictionPending = true;
        // Passes the visibility on, so the prediction code can tell a viewer being shown from one
        // being hidden.
        autoPredictMvTraces(visible);
    }
    // The cursor position belongs to the view being left, so its display is hidden and the status
    // text emptied.
    if (m_ui->cursorPositionWidget) {
        m_ui->cursorPositionWidget->hide();
        ZynStatusBar::GetInstance(this)->SetStatusText(QString(), false);
    }
}

// The slot behind the welcome page's closeApp signal.
void ZynHomePage::ExitApplication()
{
    TraceMethod("ExitApplication");
    // The close event then skips the save questions.
    m_askBeforeClosing = false;
    // Goes through the normal close event instead of quitting directly, so the window's own
    // closing code still runs.
    close();
}

// Insert-window, processor-settings and settings-panel reports ------------------

void ZynHomePage::clearProcessorTracesOnMuteClicked(bool muted, int output, ZYN_CHANNEL_SETTINGS setting)
{
    TraceMethod("clearProcessorTracesOnMuteClicked");
    // Runs before the filter below, so the Predict button is brought up to date for any channel
    // setting and not just for mute. The filter then lets pass a mute of the channel on show:
    // output 2 matches list index 3, because index 0 is the heading entry.
    checkPredictButtonStatus();
    // The viewer's channel list starts with "Select Channel".
    if (setting != ZYN_CHANNEL_MUTE || !m_measurementViewer
        || m_measurementViewer->GetSelectedChannelIndex() != output + 1)
        return;
    // Muting empties the live traces of the channel on show; unmuting brings back the processor's
    // default graphs.
    if (muted)
        m_measurementViewer->ClearLiveTracesData();
    else
        m_measurementViewer->DisplayDefaultProcessorGraphs();
}

void ZynHomePage::OnBeamLinePreviewUpdate(bool show)
{
    TraceMethod("OnBeamLinePreviewUpdate");
    // The column panel's preview signal can arrive before the processor settings window exists, so
    // the pointer is checked before the lines are shown or hidden.
    if (m_processorSettings)
        m_processorSettings->SetCenterLineVisibility(show);
}
