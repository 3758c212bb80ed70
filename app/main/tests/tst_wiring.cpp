// The main window's connections: every kept connection is live and reaches
// its receiver, the views' signals arrive, and the fixed receiver orders hold.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynHomePage.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/ZynTreeWidget.h"
#include "main/ZynWelcomePage.h"
#include "measurement/ui/ZynMeasurementViewer.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/tests/ProjectTestFakes.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ui/ZynVersionUpdate.h"
#include "panels/ZynLayerManagement.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynHomePageViewPorts.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynUpdateBanner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The log lines written since the reader was made.
class LogReader
{
public:
    LogReader()
    {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        m_start = file.exists() ? file.size() : 0;
    }
    QStringList Lines() const
    {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.seek(m_start);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // How many lines name the main-window member.
    int Count(const QString& member) const
    {
        const QString needle = QStringLiteral("Method ZynHomePage::") + member;
        int count = 0;
        for (const QString& line : Lines())
            count += line.endsWith(needle) ? 1 : 0;
        return count;
    }

private:
    qint64 m_start = 0;
};

} // namespace

class TestWiring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void viewConnectionsPerView();
    void viewToolRequestsReachTheirSlots();
    void escapeInAnyViewportSelects();
    void impactPointActionReachesEveryView();
    void sideBarAndViewTablesReachTheirReceivers();
    void modifierButtonCheckMark();
    void toolBarAndMapperTablesReachTheirReceivers();
    void measurementViewerTable();
    void colourSchemeRedrawsGraphsBeforeHeadroom();
    void versionHelpAndTabTables();
    void welcomeAndProjectPropertiesTable();
    void layerManagementTable();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestWiring::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestWiring::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestWiring::cleanup()
{
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestWiring::viewConnectionsPerView()
{
    ZynHomePage window;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        const QVector<QMetaObject::Connection> connections = window.ViewConnections(canvas->GetView(i));
        QCOMPARE(connections.size(), 72);
        for (const QMetaObject::Connection& connection : connections)
            QVERIFY(connection);
    }
    // The object-settings preview is not a window view.
    ZynModelSpaceView* preview = canvas->GetView(ZynCanvasManager::ViewCount);
    QVERIFY(preview);
    QVERIFY(window.ViewConnections(preview).isEmpty());
}

void TestWiring::viewToolRequestsReachTheirSlots()
{
    ZynHomePage window;
    ZynModelSpaceView* view = ZynCanvasManager::GetInstance()->GetView(2);
    using V = ZynModelSpaceView;
    const struct
    {
        void (V::*signal)();
        const char* member;
    } rows[] = {
        { &V::SelectSignal, "onArrowBtnClicked" },
        { &V::ScaleSignal, "onMoveBtnClicked" },
        { &V::RotateSignal, "onRotateBtnClicked" },
        { &V::ArraySignal, "onArrayBtnClicked" },
        { &V::PanSignal, "onPalmBtnClicked" },
        { &V::AlignSignal, "onAlignBtnClicked" },
        { &V::OrbitSignal, "onOrbitBtnClicked" },
        { &V::ZoomInSignal, "onZoomInClicked" },
        { &V::ZoomOutSignal, "onZoomOutBtnClicked" },
        { &V::xMirrorSignal, "xMirrorToolSelected" },
        { &V::yMirrorSignal, "yMirrorToolSelected" },
        { &V::zMirrorSignal, "zMirrorToolSelected" },
        { &V::ZoomToExtentsSignal, "onZoomToExtentBtnClicked" },
        { &V::DistanceTapeMeasureSignal, "onDistanceBtnClicked" },
        { &V::pasteToCoordinatesSignal, "onActionPasteToCoordinates" },
        { &V::CuboidInsertSignal, "onCuboidPrimitiveBtnClicked" },
        { &V::CylinderInsertSignal, "onCylinderPrimitiveBtnClicked" },
        { &V::HalfOctagonInsertSignal, "onHalfOctagonBtnClicked" },
        { &V::RectangleInsertSignal, "onRectangleBtnClicked" },
        { &V::TrapezoidInsertSignal, "onTrapezoidBtnClicked" },
        { &V::EllipseInsertSignal, "onEllipseBtnClicked" },
        { &V::FreeDrawInsertSignal, "onFreeDrawClicked" },
        { &V::ExtrudeSignal, "onExtrudeBtnClicked" },
        { &V::OffsetSignal, "onOffsetBtnClicked" },
        { &V::UnionSignal, "onUnionBtnClicked" },
        { &V::IntersectSignal, "onIntersectBtnClicked" },
        { &V::TrimSignal, "onTrimBtnClicked" },
        { &V::SubtractSignal, "onSubtractBtnClicked" },
        { &V::onGroupSignal, "onActionGroupTriggered" },
        { &V::onUnGroupSignal, "onActionExplodeTriggered" },
        { &V::clearSplValues, "OnClearSplValues" },
        { &V::deletePress, "OnDeleteKeyPress" },
        { &V::controlKeyPress, "OnControlKeyPressed" },
        { &V::ExportRiggingReportSignal, "ExportRiggingReport" },
        { &V::EditMicSignal, "MicrophoneAdvancedSettings" },
        { &V::clearAllInventorySelections, "on_clearAllInventorySelection" },
    };
    for (const auto& row : rows) {
        LogReader log;
        emit(view->*row.signal)();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
}

void TestWiring::escapeInAnyViewportSelects()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    canvas->SetActiveTool(ZYN_TOOL_ORBIT);
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(canvas->GetView(i)->GetActiveTool(), ZYN_TOOL_ORBIT);
    QTest::keyClick(canvas->GetView(3), Qt::Key_Escape);
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(canvas->GetView(i)->GetActiveTool(), ZYN_TOOL_SELECT);
}

void TestWiring::impactPointActionReachesEveryView()
{
    ZynHomePage window;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    QAction* action = window.GetForm()->action_Impact_Point_Distance;
    action->setCheckable(true);
    action->trigger();
    QVERIFY(action->isChecked());
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(canvas->GetView(i)->GetInteractorStyle()->GetImpactPointSnapping());
    action->trigger();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(!canvas->GetView(i)->GetInteractorStyle()->GetImpactPointSnapping());
}

void TestWiring::sideBarAndViewTablesReachTheirReceivers()
{
    ZynHomePage window;
    for (const char* name : { "sideBar", "viewportPanel", "views" }) {
        const QVector<QMetaObject::Connection> table = window.ConnectionTable(QLatin1String(name));
        QVERIFY2(!table.isEmpty(), name);
        for (const QMetaObject::Connection& connection : table)
            QVERIFY2(connection, name);
    }
    QCOMPARE(window.ConnectionTable("sideBar").size(), 20);
    QCOMPARE(window.ConnectionTable("viewportPanel").size(), 1);
    // singleTrim and subtractResult of view 0, two rows of each of the four views.
    QCOMPARE(window.ConnectionTable("views").size(), 10);

    ZynHomePageModifiers* modifiers = window.GetModifiers();
    ZynHomePagePrimitives* primitives = window.GetPrimitives();
    ZynHomePageTools* tools = window.GetTools();
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { [&] { emit modifiers->doApplyModifiers(ZYN_MODIFIER_EXTRUSION); }, "DoApplyModifiers" },
        { [&] { emit modifiers->resetModifiersMenuOptions(true); }, "ResetModifiersMenuOptions" },
        { [&] { emit modifiers->enableSingleTrim(nullptr); }, "enableSingleTrimActivated" },
        { [&] { emit modifiers->enableMultipleTrim(nullptr, nullptr); }, "enableMultipleTrimActivated" },
        { [&] { emit modifiers->selectPrimitiveTool(ZYN_TOOL_ORBIT); }, "SelectTools" },
        { [&] { emit primitives->showPropertiesTabOnPrimitivesClick(); },
            "showPropertiesTabOnPrimitivesClick" },
        { [&] { emit tools->xMirrorTool(); }, "xMirrorToolSelected" },
        { [&] { emit tools->yMirrorTool(); }, "yMirrorToolSelected" },
        { [&] { emit tools->zMirrorTool(); }, "zMirrorToolSelected" },
        { [&] { emit tools->flipMirrorTool(); }, "flipMirrorToolSelected" },
        { [&] { emit tools->selectedObject(); }, "selectedObjectFromTable" },
        { [&] { emit canvas->GetViewportPanel()->activeViewPortChanged(); }, "RefreshExportOverlay" },
        { [&] { emit canvas->GetView(0)->singleTrim(); }, "singleTrimActor" },
        { [&] { emit canvas->GetView(0)->subtractResult(3); }, "DoSubtractModifiers" },
        { [&] { emit canvas->GetView(3)->HighlightInsertedObject(); }, "HighlightInsertedObject" },
        { [&] { emit canvas->GetView(1)->showPropertiesTabOnPrimitivesClick(); },
            "showPropertiesTabOnPrimitivesClick" },
    };
    for (const auto& row : rows) {
        QVERIFY(modifiers && primitives && tools);
        LogReader log;
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
    // Only view 0 reports a trim or subtraction result.
    LogReader log;
    emit canvas->GetView(1)->singleTrim();
    emit canvas->GetView(2)->subtractResult(1);
    QCOMPARE(log.Count("singleTrimActor") + log.Count("DoSubtractModifiers"), 0);
}

void TestWiring::modifierButtonCheckMark()
{
    ZynHomePage window;
    Ui_ZynHomePageSideBarWidget* side = window.GetSideBarForm();
    Ui_ZynHomePage* ui = window.GetForm();
    ZynHomePageModifiers* modifiers = window.GetModifiers();
    QVERIFY(modifiers);
    const QList<QPushButton*> buttons { side->extrudeBtn, side->trimBtn, side->offsetBtn, side->unionBtn,
        side->intersectBtn, side->subtractBtn };
    const QList<QAction*> actions { ui->actionExtrude, ui->actionTrim, ui->actionOffset, ui->actionUnion,
        ui->actionIntersect, ui->actionSubtract };
    for (QPushButton* button : buttons)
        button->setCheckable(true);
    for (QAction* action : actions)
        action->setCheckable(true);
    auto checked = [&] {
        QStringList names;
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i]->isChecked())
                names << buttons[i]->objectName();
            if (actions[i]->isChecked())
                names << actions[i]->objectName();
        }
        return names;
    };

    emit modifiers->setModifiersButtonState(side->trimBtn);
    QCOMPARE(checked(), QStringList({ "trimBtn", "actionTrim" }));
    QVERIFY(!side->arrowBtn->isEnabled());
    QVERIFY(!side->extrudeBtn->isEnabled());
    QVERIFY(!ui->actionUnion->isEnabled());

    emit modifiers->setModifiersButtonState(side->unionBtn);
    QCOMPARE(checked(), QStringList({ "unionBtn", "actionUnion" }));

    emit modifiers->setModifiersButtonState(nullptr);
    QVERIFY(checked().isEmpty());
    QCOMPARE(window.GetCheckedModifierButton(), nullptr);
}

void TestWiring::toolBarAndMapperTablesReachTheirReceivers()
{
    ZynHomePage window;
    ZynToolBar* toolBar = window.GetToolBar();
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    const struct
    {
        const char* table;
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { "toolBar", [&] { emit toolBar->CurrentFrequencyChanged(1000.0, 3); }, "OnFrequencyValueChanged Start" },
        { "toolBar", [&] { emit toolBar->BandwidthChanged(1); }, "OnBandwidthChanged Start" },
        { "toolBar", [&] { emit toolBar->OctaveRangeChanged(2); }, "OnOctaveRangeChanged Start" },
        { "toolBar", [&] { emit toolBar->onNoiseComboBoxCurrentIndexChanged("Pink"); },
            "onNoiseComboBoxCurrentIndexChanged" },
        { "toolBar", [&] { emit toolBar->onGenLevelValueChanged(-6.0f); }, "onGenLevelValueChanged" },
        { "toolBar", [&] { emit toolBar->UpdateLsOnEcIndexChanged(); }, "UpdateLsOnEcIndexChanged" },
        { "mapper", [&] { emit mapper->updateObjectSettings(true); }, "UpdateObjectSettings" },
        { "mapper", [&] { emit mapper->ClearMVTrace(); }, "ClearMVTrace" },
        { "mapper", [&] { emit mapper->onUndoRedoGeometryRefresh("Cuboid 1"); },
            "onUndoRedoGeometryRefresh" },
        { "mapper",
            [&] {
                emit mapper->updateFreeDrawPoints({ 0, 0, 0, 1, 0, 0 }, true);
            },
            "UpdateFreeDrawPointsUI" },
        { "mapper",
            [&] {
                emit mapper->UpdateMultiLevelPoints({ 0, 0, 0 });
            },
            "UpdateMultiLevelUI" },
        { "mapper", [&] { emit mapper->clearLoudSpeakerArray(); }, "ClearLoudSpeakerArray" },
        { "mapper", [&] { emit mapper->LSInserted("A", "u1", true, ZYN_INVENTORY_FLOWN_ARRAY); },
            "AddLoudSpeakerToInventory" },
        { "mapper", [&] { emit mapper->micInserted("M", "u2", true, ZYN_INVENTORY_MICROPHONE); },
            "AddMicrophoneToInventory" },
        { "mapper", [&] { emit mapper->addObjToMeshList(nullptr); }, "AddObjectToMeshList" },
        { "mapper", [&] { emit mapper->removeObjFromMeshList(nullptr); }, "RemoveObjectFromMeshList" },
        { "mapper", [&] { emit mapper->insertVESKProcessor("T", "P"); }, "onInsertVESKSignalProcessor" },
        { "mapper", [&] { emit mapper->toggleObjectsInInventory("Layer 1"); },
            "ToggleItemVisibiltyInInventory" },
        { "mapper", [&] { emit mapper->ToggleRotateScaleBtnSignal(true, false); },
            "ToggleRotateScaleButton" },
        { "mapper",
            [&] {
                emit mapper->loudspeakerFromInventoryAndExpSettingsRemoved(
                    "g", "A", ZYN_INVENTORY_FLOWN_ARRAY);
            },
            "removeLoudspeakerFromInventoryAndExpSettings" },
        { "mapper", [&] { emit mapper->updatePredictionStatus(); }, "checkPredictButtonStatus" },
        { "mapper", [&] { emit mapper->disableModifierButton(); }, "OnDisableModifierButton" },
        { "mapper", [&] { emit mapper->ArraySignal(); }, "onArrayBtnClicked" },
        { "mapper", [&] { emit mapper->showAdvancedProp(); }, "ShowAdvancedProperties" },
        { "mapper", [&] { emit mapper->updatePredictionAndThroughCheckBoxesInUI(nullptr, true); },
            "UpdatePredictionAndThroughCheckBoxesInUI" },
        { "mapper", [&] { emit mapper->hidePropertiesWidgetUI(); }, "HidePropertiesWidget" },
    };
    QCOMPARE(window.ConnectionTable("toolBar").size(), 6);
    QCOMPARE(window.ConnectionTable("mapper").size(), 20);
    for (const char* name : { "toolBar", "mapper" }) {
        for (const QMetaObject::Connection& connection : window.ConnectionTable(QLatin1String(name)))
            QVERIFY2(connection, name);
    }
    for (const auto& row : rows) {
        LogReader log;
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
}

void TestWiring::measurementViewerTable()
{
    ZynHomePage window;
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    const QVector<QMetaObject::Connection> table = window.ConnectionTable("viewer");
    QCOMPARE(table.size(), 12);
    for (const QMetaObject::Connection& connection : table)
        QVERIFY(connection);
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { [&] { emit viewer->processorInView("P1"); }, "ChangeSelectedProcessorMVComboChange" },
        { [&] { emit viewer->ChannelInView(2); }, "ChangeSelectedChannelMVComboChange" },
        { [&] { emit viewer->predict(); }, "autoPredictMvTraces Start" },
        { [&] { emit viewer->clearModelViewPressureMap(); }, "clearModelViewPreassureMap" },
        { [&] { emit viewer->micIndexChanged("Mic 1"); }, "micIndexChanged" },
        { [&] { emit viewer->ChannelDropDownSetPScurrentSelection(); },
            "ChannelDropDownSetPScurrentSelection" },
        { [&] { emit viewer->setGenLevelTextColor(Qt::red); }, "changeGenLevelTextColor" },
        { [&] { emit viewer->exportTrace("trace"); }, "onActionLiveMeasurementToASCII" },
        { [&] { emit viewer->SetMicrophonesForPrediction({ "Mic 1" }); }, "SetMicrophonesForPrediction" },
    };
    for (const auto& row : rows) {
        LogReader log;
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }

    // A floating tab only marks the prediction as pending.
    QVERIFY(!window.IsMeasurementPredictionPending());
    {
        LogReader log;
        emit viewer->autoPredictWhenTabFloating();
        QVERIFY(window.IsMeasurementPredictionPending());
        QCOMPARE(log.Count("autoPredictMvTraces"), 0);
    }

    // The headroom warning follows the viewer with no main-window member in between.
    QWidget* warning = window.GetToolBar()->headroomWarning;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LogReader log;
    emit viewer->headroomStatusChanged(true);
    QVERIFY(!warning->isHidden());
    emit viewer->headroomStatusChanged(false);
    QVERIFY(warning->isHidden());
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains("Method ZynHomePage::"), qPrintable(line));
}

void TestWiring::colourSchemeRedrawsGraphsBeforeHeadroom()
{
    ZynHomePage window;
    auto* preferences = window.findChild<ZynProjectPreferences*>();
    QVERIFY(preferences);
    LogReader log;
    emit preferences->measurementViewColorSchemeUpdated();
    QStringList order;
    for (const QString& line : log.Lines()) {
        if (line.contains("Method ZynMeasurementViewer::"))
            order << line.section("::", -1);
    }
    QCOMPARE(order, QStringList({ "RefreshGraphs", "SetHeadRoomBackgroundModeData" }));
}

void TestWiring::versionHelpAndTabTables()
{
    ZynHomePage window;
    const QMap<QString, int> sizes { { "versionUpdate", 5 }, { "help", 2 }, { "tabs", 3 } };
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        const QVector<QMetaObject::Connection> table = window.ConnectionTable(it.key());
        QCOMPARE(table.size(), it.value());
        for (const QMetaObject::Connection& connection : table)
            QVERIFY(connection);
    }
    auto* update = window.GetVersionUpdate();
    ZynDetachableTabWidget* tabs = window.GetCentralTabs();
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { [&] { emit update->render({ "A" }); }, "SystemObjectsRefresh" },
        { [&] { emit window.GetForm()->updateMessage->linkActivated("#update"); }, "onUpdateLinkActivated" },
        { [&] { emit ZynStatusBar::GetInstance(&window)->StatusHelp(nullptr); }, "ShowStatusBarHelp" },
        { [&] { emit window.GetSideBarForm()->treeWidget->layerHelpClicked(nullptr); },
            "ShowLayersHelpLink" },
        { [&] { emit tabs->ModelSpaceTabVisibilityChanged(true); }, "ToolBarVisible" },
        { [&] { emit tabs->MeasurementViewTabVisibilityChanged(true, true); }, "PredictClearActiveforMV" },
    };
    for (const auto& row : rows) {
        LogReader log;
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
}

void TestWiring::welcomeAndProjectPropertiesTable()
{
    ZynHomePage window;
    const QVector<QMetaObject::Connection> table = window.ConnectionTable("welcome");
    QCOMPARE(table.size(), 10);
    for (const QMetaObject::Connection& connection : table)
        QVERIFY(connection);
    ZynWelcomePage* welcome = window.GetWelcomePage();
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { [&] { emit welcome->WelcomePageCreateNewProject(); }, "OnWelcomeNewProjectClicked" },
        { [&] { emit welcome->recentProjectClicked("a.tarvek"); }, "OnRecentProjectsBtnClicked" },
        { [&] { emit welcome->OnWelcomePageOpenClicked(); }, "OnWelcomePageOpenClicked" },
        { [&] { emit welcome->openTemplate1ProjectClicked("t.tarvek"); }, "OpenTemplate1" },
        { [&] { welcome->doNotShowWelcomePage->toggle(); }, "UpdateShowWelcomePageValue" },
        { [&] { emit welcome->closeApp(); }, "ExitApplication" },
    };
    for (const auto& row : rows) {
        LogReader log;
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
    // The project properties page starts a new project.
    auto* properties = window.findChild<ZynProjectProperties*>();
    if (!properties) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ZynProjectProperties*>(widget))
                properties = found;
        }
    }
    QVERIFY(properties);
    ZynProject* before = window.GetActiveProject();
    emit properties->createNewProj();
    QVERIFY(window.GetActiveProject() != before);
}

void TestWiring::layerManagementTable()
{
    ZynHomePage window;
    const QVector<QMetaObject::Connection> table = window.ConnectionTable("layers");
    QCOMPARE(table.size(), 3);
    for (const QMetaObject::Connection& connection : table)
        QVERIFY(connection);
    ZynLayerManagement* layers = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynLayerManagement*>(widget))
            layers = found;
    }
    QVERIFY(layers);
    LogReader log;
    emit layers->RenderObject(true);
    emit layers->SynchInventory();
    emit layers->ClearPredictionOnLayerChange("Layer 1");
    QCOMPARE(log.Count("RenderObjects"), 1);
    QCOMPARE(log.Count("UpdateLayerStates"), 1);
    QCOMPARE(log.Count("ClearPredictionOnLayerChange"), 1);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestWiring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wiring.moc"
