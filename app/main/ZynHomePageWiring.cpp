// The main window's wiring tables: each row one member-pointer connection
// whose handle is kept under the table's name, in the order of the rows.
#include "main/ZynHomePage.h"

#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynToolBar.h"
#include "main/ZynWelcomePage.h"
#include "measurement/ui/ZynMeasurementViewer.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "panels/ZynLayerManagement.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynHomePageViewPorts.h"
#include "view3d/ZynModelSpaceView.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QMouseEvent>
#include <QPushButton>
#include <QStringList>

using HP = ZynHomePage;

void ZynHomePage::ConnectSideBarSignals()
{
    ConnectSideBarControllerSignals();
    ConnectViewportPanelSignals();
    ConnectPreferencesViewerSignals();
    ConnectViewReportSignals();
}

void ZynHomePage::ConnectSideBarControllerSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("sideBar")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    using M = ZynHomePageModifiers;
    add(connect(m_modifiers, &M::setModelButtonState, this, &HP::SetModelButtonState));
    add(connect(m_modifiers, &M::setModifiersButtonState, this, &HP::SetModifierButtonChecked));
    add(connect(m_modifiers, &M::enableTools, this, &HP::EnableTools));
    add(connect(m_modifiers, &M::doApplyModifiers, this, &HP::DoApplyModifiers));
    add(connect(m_modifiers, &M::resetModifiersMenuOptions, this, &HP::ResetModifiersMenuOptions));
    add(connect(m_modifiers, &M::enableSingleTrim, this, &HP::enableSingleTrimActivated));
    add(connect(m_modifiers, &M::enableMultipleTrim, this, &HP::enableMultipleTrimActivated));
    add(connect(m_modifiers, &M::selectPrimitiveTool, this, &HP::SelectTools));
    add(connect(m_modifiers, &M::escapeKeyPressed, this, &HP::OnEscapeKeyPressed));
    using P = ZynHomePagePrimitives;
    add(connect(m_primitives, &P::setModelButtonState, this, &HP::SetModelButtonState));
    add(connect(m_primitives, &P::enableTools, this, &HP::EnableTools));
    add(connect(
        m_primitives, &P::showPropertiesTabOnPrimitivesClick, this, &HP::showPropertiesTabOnPrimitivesClick));
    using T = ZynHomePageTools;
    add(connect(m_tools, &T::setModelButtonStateTools, this, &HP::SetModelButtonState));
    add(connect(m_tools, &T::enableRotatePan, this, &HP::EnableRotatePan));
    add(connect(m_tools, &T::xMirrorTool, this, &HP::xMirrorToolSelected));
    add(connect(m_tools, &T::yMirrorTool, this, &HP::yMirrorToolSelected));
    add(connect(m_tools, &T::zMirrorTool, this, &HP::zMirrorToolSelected));
    add(connect(m_tools, &T::flipMirrorTool, this, &HP::flipMirrorToolSelected));
    add(connect(m_tools, &T::selectedObject, this, &HP::selectedObjectFromTable));
    add(connect(m_tools, &T::escKeyEnabled, this, &HP::OnEscapeKeyPressed));
}

void ZynHomePage::ConnectViewportPanelSignals()
{
    ZynHomePageViewPorts* viewports = ZynCanvasManager::GetInstance()->GetViewportPanel();
    if (!viewports)
        return;
    m_connectionTables[QStringLiteral("viewportPanel")].append(
        connect(viewports, &ZynHomePageViewPorts::activeViewPortChanged, this, &HP::RefreshExportOverlay));
}

void ZynHomePage::ConnectViewReportSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("views")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    using V = ZynModelSpaceView;
    if (ZynModelSpaceView* first = canvas->GetView(0)) {
        add(connect(first, &V::singleTrim, this, &HP::singleTrimActor));
        add(connect(first, &V::subtractResult, this, &HP::DoSubtractModifiers));
    }
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        ZynModelSpaceView* view = canvas->GetView(i);
        if (!view)
            continue;
        add(connect(
            view, &V::showPropertiesTabOnPrimitivesClick, this, &HP::showPropertiesTabOnPrimitivesClick));
        add(connect(view, &V::HighlightInsertedObject, this, &HP::HighlightInsertedObject));
    }
}

void ZynHomePage::ConnectToolBarSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("toolBar")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynToolBar* toolBar = GetToolBar();
    using T = ZynToolBar;
    add(connect(toolBar, &T::CurrentFrequencyChanged, this, &HP::OnFrequencyValueChanged));
    add(connect(toolBar, &T::BandwidthChanged, this, &HP::OnBandwidthChanged));
    add(connect(toolBar, &T::OctaveRangeChanged, this, &HP::OnOctaveRangeChanged));
    add(connect(
        toolBar, &T::onNoiseComboBoxCurrentIndexChanged, this, &HP::onNoiseComboBoxCurrentIndexChanged));
    add(connect(toolBar, &T::onGenLevelValueChanged, this, &HP::onGenLevelValueChanged));
    add(connect(toolBar, &T::UpdateLsOnEcIndexChanged, this, &HP::UpdateLsOnEcIndexChanged));
}

void ZynHomePage::ConnectMapperSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("mapper")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    using M = ZynObjectPropertiesMapper;
    add(connect(mapper, &M::updateObjectSettings, this, &HP::UpdateObjectSettings));
    add(connect(mapper, &M::ClearMVTrace, this, &HP::ClearMVTrace));
    add(connect(mapper, &M::onUndoRedoGeometryRefresh, this, &HP::onUndoRedoGeometryRefresh));
    add(connect(mapper, &M::updateFreeDrawPoints, this, &HP::UpdateFreeDrawPointsUI));
    add(connect(mapper, &M::UpdateMultiLevelPoints, this, &HP::UpdateMultiLevelUI));
    add(connect(mapper, &M::clearLoudSpeakerArray, this, &HP::ClearLoudSpeakerArray));
    add(connect(mapper, &M::LSInserted, this, &HP::AddLoudSpeakerToInventory));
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
    add(connect(mapper, &M::ArraySignal, this, &HP::onArrayBtnClicked));
    add(connect(mapper, &M::showAdvancedProp, this, &HP::ShowAdvancedProperties));
    add(connect(mapper, &M::updatePredictionAndThroughCheckBoxesInUI, this,
        &HP::UpdatePredictionAndThroughCheckBoxesInUI));
    add(connect(mapper, &M::hidePropertiesWidgetUI, this, &HP::HidePropertiesWidget));
}

void ZynHomePage::ConnectMeasurementViewerSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("viewer")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    ZynMeasurementViewer* viewer = m_measurementViewer;
    using MV = ZynMeasurementViewer;
    add(connect(viewer, &MV::processorInView, this, &HP::ChangeSelectedProcessorMVComboChange));
    add(connect(viewer, &MV::ChannelInView, this, &HP::ChangeSelectedChannelMVComboChange));
    add(connect(viewer, &MV::predict, this, [this] { autoPredictMvTraces(false); }));
    add(connect(viewer, &MV::clearModelViewPressureMap, this, &HP::clearModelViewPreassureMap));
    add(connect(viewer, &MV::micIndexChanged, this, &HP::micIndexChanged));
    add(connect(
        viewer, &MV::ChannelDropDownSetPScurrentSelection, this, &HP::ChannelDropDownSetPScurrentSelection));
    // Only marks the prediction as pending; a later slot reads the mark.
    add(connect(
        viewer, &MV::autoPredictWhenTabFloating, viewer, [this] { m_measurementPredictionPending = true; }));
    add(connect(viewer, &MV::setGenLevelTextColor, this, &HP::changeGenLevelTextColor));
    add(connect(viewer, &MV::headroomStatusChanged, GetToolBar()->headroomWarning, &QWidget::setVisible));
    add(connect(viewer, &MV::exportTrace, this, &HP::onActionLiveMeasurementToASCII));
}

void ZynHomePage::ConnectViewerPredictionSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("viewer")];
    using MV = ZynMeasurementViewer;
    table.append(connect(
        m_measurementViewer, &MV::SetMicrophonesForPrediction, this, &HP::SetMicrophonesForPrediction));
    table.append(
        connect(m_measurementViewer, &MV::MVProcessorChanged, this, &HP::EnablePredictOnMVProcessorChange));
}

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

void ZynHomePage::ConnectLayerManagementSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("layers")];
    using L = ZynLayerManagement;
    table.append(connect(m_layerManagement, &L::RenderObject, this, &HP::RenderObjects));
    table.append(connect(m_layerManagement, &L::SynchInventory, this, &HP::UpdateLayerStates));
    table.append(connect(
        m_layerManagement, &L::ClearPredictionOnLayerChange, this, &HP::ClearPredictionOnLayerChange));
}

void ZynHomePage::ConnectWelcomePageSignals()
{
    QVector<QMetaObject::Connection>& table = m_connectionTables[QStringLiteral("welcome")];
    auto add = [&table](QMetaObject::Connection connection) { table.append(connection); };
    using W = ZynWelcomePage;
    add(connect(m_welcomePage, &W::WelcomePageCreateNewProject, this, &HP::OnWelcomeNewProjectClicked));
    add(connect(m_welcomePage, &W::recentProjectClicked, this, &HP::OnRecentProjectsBtnClicked));
    add(connect(m_welcomePage, &W::OnWelcomePageOpenClicked, this, &HP::OnWelcomePageOpenClicked));
    add(connect(m_welcomePage, &W::openTemplate1ProjectClicked, this, &HP::OpenTemplate1));
    add(connect(
        m_welcomePage->doNotShowWelcomePage, &QCheckBox::toggled, this, &HP::UpdateShowWelcomePageValue));
    add(connect(m_welcomePage, &W::closeApp, this, &HP::ExitApplication));
    using PP = ZynProjectProperties;
    add(connect(m_projectProperties, &PP::okButtonClicked, this, &HP::OnProjectPreferencesChanged));
    add(connect(m_projectProperties, &PP::createNewProj, this, &HP::CreateNewProject));
    add(connect(m_projectProperties, &PP::closeButtonClicked, this, &HP::ProjPropertiesCloseButtonClicked));
    add(connect(m_projectProperties, &PP::onDisableEditMenuTabs, this, &HP::DisableEditMenuTabs));
}

void ZynHomePage::SetModifierButtonChecked(QPushButton* button)
{
    const Ui_ZynHomePageSideBarWidget* side = m_sideBar;
    const std::pair<QPushButton*, QAction*> pairs[] = {
        { side->extrudeBtn, m_ui->actionExtrude },
        { side->trimBtn, m_ui->actionTrim },
        { side->offsetBtn, m_ui->actionOffset },
        { side->unionBtn, m_ui->actionUnion },
        { side->intersectBtn, m_ui->actionIntersect },
        { side->subtractBtn, m_ui->actionSubtract },
    };
    auto mark = [&pairs](QPushButton* which, bool checked) {
        if (!which)
            return;
        which->setChecked(checked);
        for (const auto& pair : pairs) {
            if (pair.first == which)
                pair.second->setChecked(checked);
        }
    };
    mark(m_checkedModifierButton, false);
    mark(button, true);
    if (button && button == side->trimBtn) {
        EnableViewTools(false);
        EnableModifiers(false);
    }
    m_checkedModifierButton = button;
}

void ZynHomePage::DoApplyModifiers(ZYN_MODIFIERS kind)
{
    Q_UNUSED(kind)
    LogStub("DoApplyModifiers");
}

void ZynHomePage::RefreshExportOverlay()
{
    LogStub("RefreshExportOverlay");
}

void ZynHomePage::ResetModifiersMenuOptions(bool reset)
{
    Q_UNUSED(reset)
    LogStub("ResetModifiersMenuOptions");
}

void ZynHomePage::enableSingleTrimActivated(ZynActor* actor)
{
    Q_UNUSED(actor)
    LogStub("enableSingleTrimActivated");
}

void ZynHomePage::enableMultipleTrimActivated(ZynActor* first, ZynActor* second)
{
    Q_UNUSED(first)
    Q_UNUSED(second)
    LogStub("enableMultipleTrimActivated");
}

void ZynHomePage::showPropertiesTabOnPrimitivesClick()
{
    LogStub("showPropertiesTabOnPrimitivesClick");
}

void ZynHomePage::flipMirrorToolSelected()
{
    LogStub("flipMirrorToolSelected");
}

void ZynHomePage::selectedObjectFromTable()
{
    LogStub("selectedObjectFromTable");
}

void ZynHomePage::singleTrimActor()
{
    LogStub("singleTrimActor");
}

void ZynHomePage::DoSubtractModifiers(int code)
{
    Q_UNUSED(code)
    LogStub("DoSubtractModifiers");
}

void ZynHomePage::HighlightInsertedObject()
{
    LogStub("HighlightInsertedObject");
}

void ZynHomePage::onNoiseComboBoxCurrentIndexChanged(const QString& noise)
{
    Q_UNUSED(noise)
    LogStub("onNoiseComboBoxCurrentIndexChanged");
}

void ZynHomePage::onGenLevelValueChanged(float level)
{
    Q_UNUSED(level)
    LogStub("onGenLevelValueChanged");
}

void ZynHomePage::UpdateLsOnEcIndexChanged()
{
    LogStub("UpdateLsOnEcIndexChanged");
}

void ZynHomePage::UpdateObjectSettings(bool flag)
{
    Q_UNUSED(flag)
    LogStub("UpdateObjectSettings");
}

void ZynHomePage::ClearMVTrace()
{
    LogStub("ClearMVTrace");
}

void ZynHomePage::onUndoRedoGeometryRefresh(const QString& objectName)
{
    Q_UNUSED(objectName)
    LogStub("onUndoRedoGeometryRefresh");
}

void ZynHomePage::UpdateFreeDrawPointsUI(QList<double> points, bool flag)
{
    Q_UNUSED(points)
    Q_UNUSED(flag)
    LogStub("UpdateFreeDrawPointsUI");
}

void ZynHomePage::UpdateMultiLevelUI(QList<double> points)
{
    Q_UNUSED(points)
    LogStub("UpdateMultiLevelUI");
}

void ZynHomePage::ClearLoudSpeakerArray()
{
    LogStub("ClearLoudSpeakerArray");
}

void ZynHomePage::AddLoudSpeakerToInventory(
    const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type)
{
    Q_UNUSED(name)
    Q_UNUSED(uuid)
    Q_UNUSED(layerVisible)
    Q_UNUSED(type)
    LogStub("AddLoudSpeakerToInventory");
}

void ZynHomePage::AddMicrophoneToInventory(
    const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type)
{
    Q_UNUSED(name)
    Q_UNUSED(uuid)
    Q_UNUSED(layerVisible)
    Q_UNUSED(type)
    LogStub("AddMicrophoneToInventory");
}

void ZynHomePage::AddObjectToMeshList(ZynObject* object)
{
    Q_UNUSED(object)
    LogStub("AddObjectToMeshList");
}

void ZynHomePage::RemoveObjectFromMeshList(ZynObject* object)
{
    Q_UNUSED(object)
    LogStub("RemoveObjectFromMeshList");
}

void ZynHomePage::onInsertVESKSignalProcessor(const QString& type, const QString& name)
{
    Q_UNUSED(type)
    Q_UNUSED(name)
    LogStub("onInsertVESKSignalProcessor");
}

void ZynHomePage::ToggleItemVisibiltyInInventory(const QString& layerName)
{
    Q_UNUSED(layerName)
    LogStub("ToggleItemVisibiltyInInventory");
}

void ZynHomePage::ToggleRotateScaleButton(bool rotate, bool scale)
{
    Q_UNUSED(rotate)
    Q_UNUSED(scale)
    LogStub("ToggleRotateScaleButton");
}

void ZynHomePage::removeLoudspeakerFromInventoryAndExpSettings(
    const QString& guid, const QString& name, ZYN_INVENTORY_TYPE type)
{
    Q_UNUSED(guid)
    Q_UNUSED(name)
    Q_UNUSED(type)
    LogStub("removeLoudspeakerFromInventoryAndExpSettings");
}

void ZynHomePage::OnDisableModifierButton()
{
    LogStub("OnDisableModifierButton");
}

void ZynHomePage::ShowAdvancedProperties()
{
    LogStub("ShowAdvancedProperties");
}

void ZynHomePage::UpdatePredictionAndThroughCheckBoxesInUI(ZynObject* object, bool flag)
{
    Q_UNUSED(object)
    Q_UNUSED(flag)
    LogStub("UpdatePredictionAndThroughCheckBoxesInUI");
}

void ZynHomePage::HidePropertiesWidget()
{
    LogStub("HidePropertiesWidget");
}

void ZynHomePage::ChangeSelectedProcessorMVComboChange(const QString& processor)
{
    Q_UNUSED(processor)
    LogStub("ChangeSelectedProcessorMVComboChange");
}

void ZynHomePage::ChangeSelectedChannelMVComboChange(int channel)
{
    Q_UNUSED(channel)
    LogStub("ChangeSelectedChannelMVComboChange");
}

void ZynHomePage::micIndexChanged(const QString& microphone)
{
    Q_UNUSED(microphone)
    LogStub("micIndexChanged");
}

void ZynHomePage::ChannelDropDownSetPScurrentSelection()
{
    LogStub("ChannelDropDownSetPScurrentSelection");
}

void ZynHomePage::onActionLiveMeasurementToASCII(const QString& trace)
{
    Q_UNUSED(trace)
    LogStub("onActionLiveMeasurementToASCII");
}

void ZynHomePage::UpdateVoltChangedInObjSettings(int index)
{
    Q_UNUSED(index)
    LogStub("UpdateVoltChangedInObjSettings");
}

void ZynHomePage::SystemObjectsRefresh(const QStringList& stems)
{
    Q_UNUSED(stems)
    LogStub("SystemObjectsRefresh");
}

void ZynHomePage::onUpdatedSpeakerFilesAvailable()
{
    LogStub("onUpdatedSpeakerFilesAvailable");
}

void ZynHomePage::onUpdateLinkActivated(const QString& link)
{
    Q_UNUSED(link)
    LogStub("onUpdateLinkActivated");
}

void ZynHomePage::ShowStatusBarHelp(QMouseEvent* event)
{
    Q_UNUSED(event)
    LogStub("ShowStatusBarHelp");
}

void ZynHomePage::ShowLayersHelpLink(QMouseEvent* event)
{
    Q_UNUSED(event)
    LogStub("ShowLayersHelpLink");
}

void ZynHomePage::ToolBarVisible(bool visible)
{
    Q_UNUSED(visible)
    LogStub("ToolBarVisible");
}

void ZynHomePage::PredictClearActiveforMV(bool current, bool visible)
{
    Q_UNUSED(current)
    Q_UNUSED(visible)
    LogStub("PredictClearActiveforMV");
}

void ZynHomePage::OnWelcomeNewProjectClicked()
{
    LogStub("OnWelcomeNewProjectClicked");
}

void ZynHomePage::OnRecentProjectsBtnClicked(const QString& path)
{
    Q_UNUSED(path)
    LogStub("OnRecentProjectsBtnClicked");
}

void ZynHomePage::OnWelcomePageOpenClicked()
{
    LogStub("OnWelcomePageOpenClicked");
}

void ZynHomePage::OpenTemplate1(const QString& path)
{
    Q_UNUSED(path)
    LogStub("OpenTemplate1");
}

void ZynHomePage::UpdateShowWelcomePageValue(bool show)
{
    Q_UNUSED(show)
    LogStub("UpdateShowWelcomePageValue");
}

void ZynHomePage::ExitApplication()
{
    LogStub("ExitApplication");
    // The close event then skips the save questions.
    m_askBeforeClosing = false;
    close();
}

void ZynHomePage::OnProjectPreferencesChanged(bool changed)
{
    Q_UNUSED(changed)
    LogStub("OnProjectPreferencesChanged");
}

void ZynHomePage::ProjPropertiesCloseButtonClicked()
{
    LogStub("ProjPropertiesCloseButtonClicked");
}

void ZynHomePage::UpdateLayerStates()
{
    LogStub("UpdateLayerStates");
}

void ZynHomePage::ClearPredictionOnLayerChange(std::string layer)
{
    Q_UNUSED(layer)
    LogStub("ClearPredictionOnLayerChange");
}
