// The main window's connections: every kept connection is live and reaches
// its receiver, the views' signals arrive, and the fixed receiver orders hold.
#include "common/ZynLogWriter.h"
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
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePage.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "main/ZynProjectProperties.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "main/ZynTreeWidget.h"
#include "main/ZynWelcomePage.h"
#include "main/tests/LogReader.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/windows/ZynVersionUpdate.h"
#include "panels/ZynGeometryInsert.h"
#include "panels/ZynGroundPlanePrediction.h"
#include "panels/ZynLayerManagement.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryModel.h"
#include "preferences/ZynProjectPreferences.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynUpdateBanner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A panel of the window: a Qt child, or a top-level window without parent.
template <class T> T* findPanel(ZynHomePage& window)
{
    // findChild() searches the whole tree below the window, so a deeply nested panel is found as
    // well. A panel inside the window wins over a top-level one of the same type.
    if (T* child = window.findChild<T*>())
        return child;
    // Top-level widgets belong to the application and not to one window, so a panel of a second
    // living ZynHomePage would match here too. The first match is returned; the test that calls
    // this function holds a single window at a time.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (T* panel = qobject_cast<T*>(widget))
            return panel;
    }
    // The caller has to expect null: it collects its panels and checks each pointer before it
    // emits the first signal.
    return nullptr;
}

} // namespace

// Builds a complete main window in each test, emits the signals of its views, panels and
// controllers by hand and finds out from the debug log which receiver ran. Connections that the
// window keeps in named tables are checked twice: the table must have an exact size with only
// valid handles, and emitting a signal must lead to its receiver. A receiver that leaves no usable
// log line is checked by its effect, such as a new inventory row or a changed tool. Adding,
// removing or renaming a connection or a logged method therefore means changing the numbers and
// texts here.
class TestWiring : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds the private slots by name: initTestCase() runs once at the start, init() and
    // cleanup() run around each test, and the others are the tests themselves, run in the order of
    // declaration.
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
    void panelAndDialogTablesReachTheirReceivers();
    void sideBarSlotsReachTheirControllers();
    void teardownReachesNoWindowSlot();
    void channelRenameReachesItsReceiversInOrder();

private:
    // Made in init() and released in cleanup(), so it lives longer than the window, which is a
    // local object of each test.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestWiring::initTestCase()
{
    // The tests recognise a receiver by the line it writes to the log. Debug logging is therefore
    // switched on before any window is built; without those lines every count of one would fail.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestWiring::init()
{
    // The project manager is a singleton and outlives the window of each test. Closing the
    // projects here makes a test start without those of an earlier one, even when that one stopped
    // at a failed check.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    // The provider has to be in place before the test builds its window, so that the window is
    // told a width of 1600 whatever screen the tests run on.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestWiring::cleanup()
{
    // The provider is static and would stay for everything built later. The window of the test is
    // already destroyed here, since cleanup() runs after the test function has returned.
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Checks the connections of each window view as handles only; that signals arrive at the right
// place is left to the tests that emit them.
void TestWiring::viewConnectionsPerView()
{
    ZynHomePage window;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        const QVector<QMetaObject::Connection> connections
            = window.ViewConnections(ZynCanvasWindows::ViewOf(canvas, i));
        // The number is exact on purpose: a connection that was never made leaves no invalid
        // handle behind, so the loop below could not notice it. Each view must have the same 72.
        QCOMPARE(connections.size(), 72);
        // A connection handle converts to false when connect() failed, for instance because signal
        // and receiver did not match.
        for (const QMetaObject::Connection& connection : connections)
            QVERIFY(connection);
    }
    // The object-settings preview is not a window view.
    ZynModelSpaceView* preview = ZynCanvasWindows::ViewOf(canvas, ZynCanvasManager::ViewCount);
    // The pointer is checked first, so that the empty list below is the answer for an existing
    // view and not for a null one.
    QVERIFY(preview);
    QVERIFY(window.ViewConnections(preview).isEmpty());
}

// Emits the tool requests of one view, as its shortcuts or context menu could, and looks for the
// receiver of each in the log.
void TestWiring::viewToolRequestsReachTheirSlots()
{
    ZynHomePage window;
    // One view is enough here, because viewConnectionsPerView() already holds every view to the
    // same number of live connections.
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 2);
    using V = ZynModelSpaceView;
    // Each row pairs a view signal with the text expected in the log. The member pointer type
    // admits only signals without arguments, so requests that carry data cannot be listed here.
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
        { &V::clearAllInventorySelections, "on_clearAllInventorySelection" },
    };
    for (const auto& row : rows) {
        // A new reader for every row keeps the lines of earlier rows out of the count. Exactly one
        // is wanted: 0 means that the signal reaches nothing, 2 that it is connected twice and
        // would run its command twice.
        LogReader log;
        // The inner parentheses are needed, since a call binds more tightly than ->*. The macro
        // emit expands to nothing, so this is a plain call of the signal, and its receivers have
        // run when it returns.
        emit(view->*row.signal)();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
    // Built receivers: the microphone request brings the Object Settings page
    // to the front; the rigging report needs one selected flown row (none here).
    emit view->EditMicSignal();
    // isVisibleTo() asks whether the page would be seen if the window were shown. The test never
    // shows the window, so isVisible() would be false even with the page in front.
    QVERIFY(window.GetObjectSettingsPage()->isVisibleTo(&window));
    // No result is checked; with nothing selected the request simply has to return.
    emit view->ExportRiggingReportSignal();
}

// Escape in a single view has to bring the Select tool back in all of them, because the tool is
// set for the canvas as a whole.
void TestWiring::escapeInAnyViewportSelects()
{
    ZynHomePage window;
    window.show();
    // The test stops here if the window does not appear, rather than failing later on a key press
    // that could not be delivered.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // Orbit is set first and confirmed in each view. Otherwise Select could be the tool the views
    // started with, and the last loop would prove nothing.
    canvas->SetActiveTool(ZYN_TOOL_ORBIT);
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(ZynCanvasWindows::ViewOf(canvas, i)->GetActiveTool(), ZYN_TOOL_ORBIT);
    // The key goes to view 3 only, while the loop below reads every view from 0 to ViewCount - 1.
    QTest::keyClick(ZynCanvasWindows::ViewOf(canvas, 3), Qt::Key_Escape);
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QCOMPARE(ZynCanvasWindows::ViewOf(canvas, i)->GetActiveTool(), ZYN_TOOL_SELECT);
}

// Follows one menu action through both of its states and compares the snapping flag of each view's
// interactor style with it.
void TestWiring::impactPointActionReachesEveryView()
{
    ZynHomePage window;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    QAction* action = window.GetForm()->action_Impact_Point_Distance;
    // Only a checkable action changes its state on trigger(): the first call below checks it, the
    // second unchecks it again.
    action->setCheckable(true);
    action->trigger();
    QVERIFY(action->isChecked());
    // The flag is stored per view, so a receiver that changed only the active view would pass for
    // one index and fail for the others.
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(ZynCanvasWindows::ViewOf(canvas, i)->GetInteractorStyle()->GetImpactPointSnapping());
    // Switching off is tested as well, since a receiver that ignores the state of the action and
    // sets the flag to true would pass the first half.
    action->trigger();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        QVERIFY(!ZynCanvasWindows::ViewOf(canvas, i)->GetInteractorStyle()->GetImpactPointSnapping());
}

// Covers the connections of the side bar controllers, the viewport panel and the views: first the
// handles and sizes, then the log lines, then the receivers that show an effect.
void TestWiring::sideBarAndViewTablesReachTheirReceivers()
{
    ZynHomePage window;
    for (const char* name : { "sideBar", "viewportPanel", "views" }) {
        const QVector<QMetaObject::Connection> table = window.ConnectionTable(QLatin1String(name));
        // An empty table would let the loop below pass without checking anything, so it is ruled
        // out first.
        QVERIFY2(!table.isEmpty(), name);
        for (const QMetaObject::Connection& connection : table)
            QVERIFY2(connection, name);
    }
    // Exact sizes, so a row added to one of these tables in the window has to be counted here too.
    // For the views the sum is 2 + 4 * 2 = 10.
    QCOMPARE(window.ConnectionTable("sideBar").size(), 20);
    QCOMPARE(window.ConnectionTable("viewportPanel").size(), 1);
    // singleTrim and subtractResult of view 0, two rows of each of the four views.
    QCOMPARE(window.ConnectionTable("views").size(), 10);

    ZynHomePageModifiers* modifiers = window.GetModifiers();
    ZynHomePagePrimitives* primitives = window.GetPrimitives();
    ZynHomePageTools* tools = window.GetTools();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // These signals take arguments and come from different classes, so each row holds a callable
    // instead of a member pointer. The lambdas capture the local pointers by reference, which
    // means that rows must not outlive this function.
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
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
        { [&] { emit ZynCanvasWindows::ViewOf(canvas, 0)->singleTrim(); }, "singleTrimActor" },
        { [&] { emit ZynCanvasWindows::ViewOf(canvas, 1)->showPropertiesTabOnPrimitivesClick(); },
            "showPropertiesTabOnPrimitivesClick" },
    };
    for (const auto& row : rows) {
        // The lambdas dereference these pointers, so they are checked before the first emission.
        QVERIFY(modifiers && primitives && tools);
        LogReader log;
        // Some rows pass nullptr as an argument. The row asks only whether the receiver is
        // reached, but the receiver also has to get through the call with such a value.
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
    // Built receivers: a successful subtraction marks the project as changed,
    // an inserted object's geometry row is selected.
    window.GetActiveProject()->SetModified(false);
    // The modified flag was cleared just before, so a set flag afterwards comes from this signal.
    // The number 3 takes the place of a successful result.
    emit ZynCanvasWindows::ViewOf(canvas, 0)->subtractResult(3);
    QVERIFY(window.GetActiveProject()->IsModified());
    QTableWidget* geometry = window.GetForm()->GeometryTable;
    // One row is made by hand and left unselected, so the selection found afterwards was made by
    // the receiver. The table takes ownership of the item, which is why nothing deletes it here.
    geometry->setRowCount(1);
    geometry->setItem(0, 0, new QTableWidgetItem("Cuboid 1"));
    geometry->clearSelection();
    emit ZynCanvasWindows::ViewOf(canvas, 3)->HighlightInsertedObject();
    QVERIFY(geometry->item(0, 0)->isSelected());
    // Only view 0 reports a trim or subtraction result.
    LogReader log;
    // The same two signals that had an effect in view 0 are sent from views 1 and 2. A count is
    // never negative, so the sum is 0 only if neither receiver ran.
    emit ZynCanvasWindows::ViewOf(canvas, 1)->singleTrim();
    emit ZynCanvasWindows::ViewOf(canvas, 2)->subtractResult(1);
    QCOMPARE(log.Count("singleTrimActor") + log.Count("DoSubtractModifiers"), 0);
}

// Checks that a modifier's side bar button and its menu action are marked together, that at most
// one such pair is marked, and that the other tools are locked meanwhile.
void TestWiring::modifierButtonCheckMark()
{
    ZynHomePage window;
    Ui_ZynHomePageSideBarWidget* side = window.GetSideBarForm();
    Ui_ZynHomePage* ui = window.GetForm();
    ZynHomePageModifiers* modifiers = window.GetModifiers();
    QVERIFY(modifiers);
    // Both lists have the same order, so one index names a button and the action that belongs to
    // it. The checked() lambda below depends on this; a new modifier has to go to the same place
    // in both.
    const QList<QPushButton*> buttons { side->extrudeBtn, side->trimBtn, side->offsetBtn, side->unionBtn,
        side->intersectBtn, side->subtractBtn };
    const QList<QAction*> actions { ui->actionExtrude, ui->actionTrim, ui->actionOffset, ui->actionUnion,
        ui->actionIntersect, ui->actionSubtract };
    // setChecked() has no effect on a button or action that is not checkable, and the mark could
    // then not be read back.
    for (QPushButton* button : buttons)
        button->setCheckable(true);
    for (QAction* action : actions)
        action->setCheckable(true);
    // Collects the object names of all marked buttons and actions, the button before the action at
    // each index. Comparing the whole list proves two things at once: the wanted pair is marked
    // and nothing else is. For Trim it gives trimBtn, actionTrim.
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

    // With Trim active, the arrow button, another modifier's button and another modifier's action
    // must all be disabled; each stands for its kind.
    emit modifiers->setModifiersButtonState(side->trimBtn);
    QCOMPARE(checked(), QStringList({ "trimBtn", "actionTrim" }));
    QVERIFY(!side->arrowBtn->isEnabled());
    QVERIFY(!side->extrudeBtn->isEnabled());
    QVERIFY(!ui->actionUnion->isEnabled());

    // Sent while Trim is still marked. The mark has to move, so the receiver must clear the old
    // pair before or after it sets the new one, or four names would come back.
    emit modifiers->setModifiersButtonState(side->unionBtn);
    QCOMPARE(checked(), QStringList({ "unionBtn", "actionUnion" }));

    // A null button means that no modifier is active. It clears both marks, and the window must
    // then report no checked button either.
    emit modifiers->setModifiersButtonState(nullptr);
    QVERIFY(checked().isEmpty());
    QCOMPARE(window.GetCheckedModifierButton(), nullptr);
}

// Emits the signals of the tool bar and of the properties mapper. The mapper is a singleton that
// outlives the window, so its connections must lead to the window built here.
void TestWiring::toolBarAndMapperTablesReachTheirReceivers()
{
    ZynHomePage window;
    ZynToolBar* toolBar = window.GetToolBar();
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    // A text ending in " Start" counts only the opening line of a receiver. One that writes a
    // further line with its name when it is done would otherwise give 2.
    const struct
    {
        const char* table;
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { "toolBar", [&] { emit toolBar->CurrentFrequencyChanged(1000.0, 3); },
            "OnFrequencyValueChanged Start" },
        { "toolBar", [&] { emit toolBar->BandwidthChanged(1); }, "OnBandwidthChanged Start" },
        { "toolBar", [&] { emit toolBar->OctaveRangeChanged(2); }, "OnOctaveRangeChanged Start" },
        { "toolBar", [&] { emit toolBar->onNoiseComboBoxCurrentIndexChanged("Pink"); },
            "onNoiseComboBoxCurrentIndexChanged" },
        { "toolBar", [&] { emit toolBar->onGenLevelValueChanged(-6.0f); }, "onGenLevelValueChanged" },
        { "toolBar", [&] { emit toolBar->UpdateLsOnEcIndexChanged(); }, "UpdateLsOnEcIndexChanged" },
        { "mapper", [&] { emit mapper->updateObjectSettings(true); }, "UpdateObjectSettings" },
        { "mapper", [&] { emit mapper->onUndoRedoGeometryRefresh("Cuboid 1"); },
            "onUndoRedoGeometryRefresh" },
        { "mapper",
            [&] {
                // The six numbers are arbitrary; the row asks only whether the signal arrives and
                // not what is made of the points.
                emit mapper->updateFreeDrawPoints({ 0, 0, 0, 1, 0, 0 }, true);
            },
            "UpdateFreeDrawPointsUI" },
        { "mapper",
            [&] {
                emit mapper->UpdateMultiLevelPoints({ 0, 0, 0 });
            },
            "UpdateMultiLevelUI" },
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
    };
    // All six tool bar connections have a row above. The mapper table has 20 entries, more than
    // the signals emitted in this test, so the handle check below is what covers each of them.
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
    // Built receivers: inserted systems and microphones get inventory rows.
    emit mapper->LSInserted("A", "u1", true, ZYN_INVENTORY_FLOWN_ARRAY);
    // The second argument is the id under which FindById() looks for the row: u1 for the
    // loudspeaker system, u2 for the microphone. An invalid index means that no row was added.
    emit mapper->micInserted("M", "u2", true, ZYN_INVENTORY_MICROPHONE);
    QVERIFY(window.GetInventoryModel()->FindById("u1").isValid());
    QVERIFY(window.GetInventoryModel()->FindById("u2").isValid());
}

// Checks the measurement viewer's connections: receivers named in the log, the one that merely
// sets a flag, and the warning that is switched without the main window taking part.
void TestWiring::measurementViewerTable()
{
    ZynHomePage window;
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    const QVector<QMetaObject::Connection> table = window.ConnectionTable("viewer");
    QCOMPARE(table.size(), 12);
    for (const QMetaObject::Connection& connection : table)
        QVERIFY(connection);
    // The rows reach receivers that write their name to the log; the two cases below the loop need
    // a different proof.
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { [&] { emit viewer->predict(); }, "autoPredictMvTraces Start" },
        { [&] { emit viewer->clearModelViewPressureMap(); }, "clearModelViewPreassureMap" },
        { [&] { emit viewer->micIndexChanged("Mic 1"); }, "micIndexChanged" },
        { [&] { emit viewer->setGenLevelTextColor(Qt::red); }, "changeGenLevelTextColor" },
        { [&] {
             // The export's save dialog is cancelled.
             ZynFileChooser::SetHandlerForTesting([](const ZynFileChooser::Request&) { return QString(); });
             emit viewer->exportTrace("trace");
             ZynFileChooser::SetHandlerForTesting({});
         },
            "onActionLiveMeasurementToASCII" },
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
        // The block gives this case its own short-lived reader. The flag is false before the
        // signal and true after it, so the change comes from this emission.
        LogReader log;
        emit viewer->autoPredictWhenTabFloating();
        QVERIFY(window.IsMeasurementPredictionPending());
        // The first row of the table reached autoPredictMvTraces directly. Here it must not run at
        // all: the prediction is only noted for later.
        QCOMPARE(log.Count("autoPredictMvTraces"), 0);
    }

    // The headroom warning follows the viewer with no main-window member in between.
    QWidget* warning = window.GetToolBar()->headroomWarning;
    // The window is shown before the reader is made, so the lines it writes while it appears are
    // not among those searched below.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    LogReader log;
    emit viewer->headroomStatusChanged(true);
    // isHidden() reads the widget's own hidden state and does not depend on whether its parents
    // are on screen. Both directions are tested, since a receiver that only ever shows the warning
    // would pass the first check.
    QVERIFY(!warning->isHidden());
    emit viewer->headroomStatusChanged(false);
    QVERIFY(warning->isHidden());
    // A main-window method in the path would log a line with this prefix. The whole line is used
    // as the failure message, so it names the method that got in between.
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains("Method ZynHomePage::"), qPrintable(line));
}

// One signal has two receivers in the measurement viewer, and their order matters: the graphs are
// redrawn first, then the headroom background is set.
void TestWiring::colourSchemeRedrawsGraphsBeforeHeadroom()
{
    ZynHomePage window;
    auto* preferences = window.findChild<ZynProjectPreferences*>();
    QVERIFY(preferences);
    LogReader log;
    emit preferences->measurementViewColorSchemeUpdated();
    QStringList order;
    // Keeps the viewer's method lines only and takes the text after the last "::", so "Method
    // ZynMeasurementViewer::RefreshGraphs" becomes "RefreshGraphs".
    for (const QString& line : log.Lines()) {
        if (line.contains("Method ZynMeasurementViewer::"))
            order << line.section("::", -1);
    }
    // Qt calls the receivers of a signal in the order in which they were connected, so swapping
    // the two connect calls makes this fail. Comparing the full list also rejects a repeated call
    // and any further viewer method that logs.
    QCOMPARE(order, QStringList({ "RefreshGraphs", "SetHeadRoomBackgroundModeData" }));
}

// Takes three small tables together: the version update, the help links and the central tabs.
void TestWiring::versionHelpAndTabTables()
{
    ZynHomePage window;
    // Ten handles in all, 5 + 2 + 3. The six rows below then emit a signal for part of them.
    const QMap<QString, int> sizes { { "versionUpdate", 5 }, { "help", 2 }, { "tabs", 3 } };
    for (auto it = sizes.begin(); it != sizes.end(); ++it) {
        const QVector<QMetaObject::Connection> table = window.ConnectionTable(it.key());
        QCOMPARE(table.size(), it.value());
        for (const QMetaObject::Connection& connection : table)
            QVERIFY(connection);
    }
    auto* update = window.GetVersionUpdate();
    ZynDetachableTabWidget* tabs = window.GetCentralTabs();
    // The senders have little in common: the version update object, a label, the status bar, the
    // layer tree and the tab widget. The label's linkActivated is emitted by hand in place of a
    // mouse click on the link.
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

// Goes through the welcome page's commands, its check box, its Quit signal and the project
// properties page. The order counts, because emitting closeApp ends the log writer and the parts
// that read the log have to come before it.
void TestWiring::welcomeAndProjectPropertiesTable()
{
    ZynHomePage window;
    const QVector<QMetaObject::Connection> table = window.ConnectionTable("welcome");
    QCOMPARE(table.size(), 10);
    for (const QMetaObject::Connection& connection : table)
        QVERIFY(connection);
    ZynWelcomePage* welcome = window.GetWelcomePage();
    // Opening a recent project and opening a template lead to the same receiver, so two rows here
    // expect the same name.
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } commands[] = {
        { [&] { emit welcome->WelcomePageCreateNewProject(); }, "OnWelcomeNewProjectClicked" },
        { [&] { emit welcome->recentProjectClicked("a.tarvek"); }, "OnRecentProjectsBtnClicked" },
        { [&] { emit welcome->OnWelcomePageOpenClicked(); }, "OnWelcomePageOpenClicked" },
        { [&] { emit welcome->openTemplate1ProjectClicked(""); }, "OnRecentProjectsBtnClicked" },
    };
    // The project-opening commands write their own start lines.
    ZynFileChooser::SetHandlerForTesting([](const ZynFileChooser::Request&) { return QString(); });
    // The handler set above answers each file request with an empty path, as a cancelled dialog
    // does. It stays in place for the whole loop, since more than one command may ask for a file.
    for (const auto& command : commands) {
        LogReader log;
        command.emitSignal();
        // Builds the full start line, for example "Method ZynHomePage::OnWelcomeNewProjectClicked
        // Start". Other lines may contain the bare name, because the commands log more than one
        // line of their own.
        const QString needle = QStringLiteral("Method ZynHomePage::") + QLatin1String(command.member)
            + QStringLiteral(" Start");
        QVERIFY2(log.Lines().filter(needle).size() == 1, command.member);
    }
    ZynFileChooser::SetHandlerForTesting({});
    // A command above may have brought up the project properties page; it is put away before the
    // next rows run.
    window.GetProjectProperties()->hide();
    // The check box is toggled rather than set. toggle() always changes the state and so always
    // emits the signal, while setChecked() with the present value would emit nothing.
    const struct
    {
        std::function<void()> emitSignal;
        const char* member;
    } rows[] = {
        { [&] { welcome->doNotShowWelcomePage->toggle(); }, "UpdateShowWelcomePageValue" },
    };
    for (const auto& row : rows) {
        LogReader log;
        row.emitSignal();
        QVERIFY2(log.Count(QLatin1String(row.member)) == 1, row.member);
    }
    // Closing from the welcome page quits without the save questions; the log
    // writer ends with the program and is set up again for the rows below.
    emit welcome->closeApp();
    QVERIFY(!window.IsAskBeforeClosing());
    ZynLogWriter::GetWriter()->Init();
    // The project properties page starts a new project.
    auto* properties = window.findChild<ZynProjectProperties*>();
    // The page may be a child of the window or a top-level window without a parent, so both places
    // are searched. This loop keeps the last match, where findPanel() returns the first.
    if (!properties) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* found = qobject_cast<ZynProjectProperties*>(widget))
                properties = found;
        }
    }
    QVERIFY(properties);
    // The old pointer is only compared and never dereferenced after the signal, because the
    // project behind it may be closed by then.
    ZynProject* before = window.GetActiveProject();
    emit properties->createNewProj();
    QVERIFY(window.GetActiveProject() != before);
}

// Checks the three connections of the layer panel, then emits its three signals under a single
// reader.
void TestWiring::layerManagementTable()
{
    ZynHomePage window;
    const QVector<QMetaObject::Connection> table = window.ConnectionTable("layers");
    QCOMPARE(table.size(), 3);
    for (const QMetaObject::Connection& connection : table)
        QVERIFY(connection);
    // The panel is looked for among the application's top-level widgets and not below the window.
    // The pointer stays null if there is none, and the check after the loop ends the test before
    // it is used.
    ZynLayerManagement* layers = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynLayerManagement*>(widget))
            layers = found;
    }
    QVERIFY(layers);
    LogReader log;
    // All three signals are sent before anything is counted. A count of one then also shows that
    // none of the other two leads to the same receiver a second time. The third signal has no log
    // line checked here.
    emit layers->RenderObject(true);
    emit layers->SynchInventory();
    emit layers->ClearPredictionOnLayerChange("Layer 1");
    QCOMPARE(log.Count("RenderObjects"), 1);
    QCOMPARE(log.Count("UpdateLayerStates"), 1);
}

// Checks the connections of the insert, processor and object settings panels in one pass. It
// collects the panels, lists signal and receiver pairs, checks table sizes and handles, then emits
// each row. At the end come receivers with an effect that can be seen at once, such as a tool, a
// caption or a menu.
void TestWiring::panelAndDialogTablesReachTheirReceivers()
{
    ZynHomePage window;
    // Panels are looked up by type, because some of them are top-level windows that are no
    // children of the main window; findPanel() covers both kinds.
    auto* processorInsert = findPanel<ZynProcessorInsert>(window);
    auto* geometryInsert = findPanel<ZynGeometryInsert>(window);
    auto* visualAidInsert = findPanel<ZynMultilevelVisualAidInsert>(window);
    auto* autoSplay = findPanel<ZynAutoSplay>(window);
    auto* groundPlane = findPanel<ZynGroundPlanePrediction>(window);
    auto* microphoneInsert = findPanel<ZynMicrophoneInsert>(window);
    auto* importGraphics = findPanel<ZynImportGraphics>(window);
    auto* importTarvekXT = findPanel<ZynImportTarvekXT>(window);
    auto* preferences = findPanel<ZynProjectPreferences>(window);
    ZynProcessorSettings* processorSettings = window.GetProcessorSettings();
    ZynExpressSettingsTab* express = window.GetExpressSettingsTab();
    auto* flownSettings = findPanel<ZynFlownLSObjectSettings>(window);
    auto* groundStackedSettings = findPanel<ZynGroundStackedLSObjectSettings>(window);
    auto* pointSourceSettings = findPanel<ZynPointSourceLSObjectSettings>(window);
    auto* nPointSourceSettings = findPanel<ZynNPointSourceLSObjectSettings>(window);
    auto* gradientSettings = findPanel<ZynGradientLSObjectSettings>(window);
    auto* individualSettings = findPanel<ZynIndividualLSObjectSettings>(window);
    auto* columnSettings = findPanel<ZynVESKLSObjectSettings>(window);
    auto* groupedSettings = findPanel<ZynGroupedLSObjectSettings>(window);
    auto* multipleSettings = findPanel<ZynMultipleLSObjectSettings>(window);
    auto* microphoneSettings = findPanel<ZynMicrophoneObjectSettings>(window);
    auto* groupedMicSettings = findPanel<ZynGroupedMicObjectSettings>(window);
    auto* advanced = findPanel<ZynAdvancedProperties>(window);
    ZynPropertiesTab* properties = window.GetPropertiesTab();
    auto* lsInsert = findPanel<ZynLSInsert>(window);
    // Each pointer is checked before a lambda below can use it. The elements are given as QObject
    // pointers, since an initializer list needs one common type for all the panel classes.
    for (QObject* panel :
        std::initializer_list<QObject*> { lsInsert, processorInsert, geometryInsert, visualAidInsert,
            autoSplay, groundPlane, microphoneInsert, importGraphics, importTarvekXT, preferences,
            processorSettings, express, flownSettings, groundStackedSettings, pointSourceSettings,
            nPointSourceSettings, gradientSettings, individualSettings, columnSettings, groupedSettings,
            multipleSettings, microphoneSettings, groupedMicSettings, advanced, properties })
        QVERIFY(panel);
    // The lambdas capture these two by reference, so they have to be declared before the rows and
    // live as long as they do.
    std::vector<double> values { 1.0, 2.0, 3.0 };
    SpeakerSysLSIntersectionDataMap intersections;

    // Each row gives the receiver as Class::method. The arguments are dummies: "x", null pointers,
    // enum values made from 0 or 1. Each receiver must therefore cope with an object or id it does
    // not know. Many rows share a receiver, for example the name signals of the loudspeaker panels
    // all end in UpdateNameInInventory; what such a row tests is the connection of its own panel.
    const struct
    {
        const char* table;
        std::function<void()> emitSignal;
        const char* receiver;
    } rows[] = {
        { "insert", [&] { emit processorInsert->insertSignalProcessor("x", "x"); },
            "ZynHomePage::onInsertSignalProcessor" },
        { "insert", [&] { emit geometryInsert->geometryAdded(values); },
            "ZynHomePage::OnGeometryAddedFromUI" },
        { "insert",
            [&] {
                // The geometry panel has a signal with this name too, but this one carries a flag
                // besides the points and must reach a receiver of its own,
                // OnMLVAGeometryAddedFromUI instead of OnGeometryAddedFromUI.
                emit visualAidInsert->geometryAdded({ 0.0, 1.0 }, true);
            },
            "ZynHomePage::OnMLVAGeometryAddedFromUI" },
        { "insert", [&] { emit visualAidInsert->groupObject("x"); },
            "ZynHomePage::onMultilevelVisualAidTrigerred" },
        { "insert", [&] { emit visualAidInsert->deleteObject(); },
            "ZynHomePage::onMultilevelVisualAidDeleteTrigerred" },
        { "insert", [&] { emit autoSplay->PerformAutosplay({}, intersections); },
            "ZynHomePage::PerformAutosplay" },
        { "insert", [&] { emit autoSplay->UpdateSpeakerFromAutosplay("x", 1.0, 1.0, 1.0, 1.0); },
            "ZynHomePage::UpdateSpeakerFromAutosplay" },
        { "insert", [&] { emit autoSplay->AutoSplayPredictBtnClicked(); },
            "ZynHomePage::OnPredictButtonClicked Start" },
        { "insert", [&] { emit groundPlane->GroundPlanePredictBtnClicked(); },
            "ZynHomePage::OnPredictButtonClicked Start" },
        { "insert", [&] { emit groundPlane->clearPrediction(); }, "ZynHomePage::OnClearButtonClicked" },
        { "insert", [&] { emit microphoneInsert->microPhoneInserted("x", "x", true); },
            "ZynHomePage::AddMicrophoneToInventory" },
        { "insert", [&] { emit microphoneInsert->micInsertedFromInsertMicMenu(true); },
            "ZynHomePage::autoPredictMvTraces Start" },
        { "insert", [&] { emit processorInsert->procInsertedFromInsertMicMenu(true); },
            "ZynHomePage::autoPredictMvTraces Start" },
        { "insert", [&] { emit importGraphics->ImportClicked("x", true, true, true); },
            "ZynHomePage::OnImportClicked" },
        { "insert", [&] { emit lsInsert->speakerNameChanged("a", "b"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "insert", [&] { emit lsInsert->loudspeakerInserted("a", "b", true, ZYN_INVENTORY_TYPE(1)); },
            "ZynHomePage::AddLoudSpeakerToInventory" },
        { "insert", [&] { emit lsInsert->updateLStransform("a"); }, "ZynHomePage::UpdateLsTransform" },
        { "insert", [&] { emit lsInsert->individualLoudspeakerApply({ "no such id" }); },
            "ZynHomePage::UpdateIndividualLoudspeaker" },
        { "insert", [&] { emit lsInsert->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "insert", [&] { emit lsInsert->UpdateApplySettings(); }, "ZynHomePage::UpdateObjectSettings" },
        { "insert", [&] { emit lsInsert->insertVESKSignalProcessor("a", "b"); },
            "ZynHomePage::onInsertVESKSignalProcessor" },
        { "insert", [&] { emit lsInsert->modelsChangedUpdate(nullptr); }, "ZynHomePage::SetModelsChanged" },
        { "insert", [&] { emit lsInsert->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "insert", [&] { emit lsInsert->DelayCheckBoxClicked(true, 1.0, "a", "b", "c", "d"); },
            "ZynProcessorSettings::DelayCheckBoxClickedGradient" },
        { "insert", [&] { emit lsInsert->modelsChangedUpdateVesk("M", "C"); },
            "ZynHomePage::VeskModelChange" },
        { "insert", [&] { emit lsInsert->ElectricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "processor", [&] { emit preferences->ecVoltageChanged(1); },
            "ZynHomePage::UpdateVoltChangedInObjSettings" },
        { "processor", [&] { emit processorSettings->processorInView("x"); },
            "ZynHomePage::ChangeSelectedProcessor" },
        { "processor", [&] { emit processorSettings->deleteTriggered("x"); },
            "ZynHomePage::DeleteSignalProcessor" },
        { "processor", [&] { emit processorSettings->processorSettingsChanged("x"); },
            "ZynHomePage::ClearMeasurementViewTraces" },
        { "processor", [&] { emit processorSettings->updateVESKBeamLines("x"); },
            "ZynHomePage::UpdateVESKBeamLines" },
        { "processor", [&] { emit processorSettings->ChannelInView(1); },
            "ZynHomePage::ChangeSelectedChannelPS" },
        { "processor", [&] { emit processorSettings->RefreshInventoryTables(); },
            "ZynHomePage::RefreshInventoryTables" },
        { "processor", [&] { emit processorSettings->InsertProcessorMenu(nullptr); },
            "ZynHomePage::InsertProcessorMenu" },
        { "processor", [&] { emit processorSettings->deviceUpdated(nullptr); },
            "ZynExpressSettingsTab::on_processor_updated_externally" },
        { "processor", [&] { emit processorSettings->processorUpdated(nullptr, ZYN_CHANNEL_SETTINGS(0), 1); },
            "ZynExpressSettingsTab::updateExpressSettingsTable" },
        { "processor", [&] { emit express->expressSettingsProcessorUpdated(1, ZYN_CHANNEL_SETTINGS(0)); },
            "ZynProcessorSettings::onExpressSettingsChanged" },
        { "processor", [&] { emit processorSettings->UpdateOutputChannels("x", "x", "x"); },
            "ZynHomePage::onProcessorChannelRenamed" },
        { "processor", [&] { emit processorSettings->ClearModelViewPressureMap("x"); },
            "ZynHomePage::ClearModelViewPressureMap" },
        { "processor", [&] { emit processorSettings->ClearMeasurementLiveTrace("x"); },
            "ZynHomePage::ClearMeasurementLiveTrace" },
        { "processor", [&] { emit processorSettings->ClearMVTrace(); }, "ZynHomePage::ClearMVTrace" },
        { "processor",
            [&] {
                // Mute can be clicked in the processor window and in the express settings tab.
                // This row and the next one must end in the same receiver, so that the traces are
                // cleared whichever place was used.
                emit processorSettings->processorSettingsMuteButtonClicked(true, 1, ZYN_CHANNEL_SETTINGS(0));
            },
            "ZynHomePage::clearProcessorTracesOnMuteClicked" },
        { "processor",
            [&] { emit express->expressSettingsMuteButtonClicked(true, 1, ZYN_CHANNEL_SETTINGS(0)); },
            "ZynHomePage::clearProcessorTracesOnMuteClicked" },
        { "processor", [&] { emit processorSettings->autoPredict(); }, "ZynHomePage::autoPredictOnGain" },
        { "processor", [&] { emit express->autoPredict(); }, "ZynHomePage::autoPredictOnGain" },
        { "processor", [&] { emit express->expressSettingsMicrophoneUpdates(); },
            "ZynMicrophoneObjectSettings::onExpressSettingsChanged" },
        { "processor", [&] { emit express->expressSettingsLoudspeakerUpdated({}, true, true); },
            "ZynHomePage::UpdateLSObjectSettings" },
        { "processor", [&] { emit express->expressSettingsGroupedObjUpdated(nullptr, true); },
            "ZynHomePage::UpdateLSObjectSettings" },
        { "processor", [&] { emit express->updateModel(true, true); }, "ZynHomePage::UpdateLSModel" },
        { "processor", [&] { emit express->loudSpeakerPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "processor", [&] { emit express->microphonePropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "processor", [&] { emit express->objectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "processor", [&] { emit preferences->ZaxisLimitValueChanged(1.0, 1.0); },
            "ZynAdvancedProperties::ZaxisLimitValueChanged" },
        { "panelMatrix", [&] { emit flownSettings->FlownSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit flownSettings->flownPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit flownSettings->flownNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit flownSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit flownSettings->ModelChanged(nullptr, 1.0, 1.0, 1.0); },
            "ZynHomePage::UpdateSystemModel" },
        { "panelMatrix", [&] { emit flownSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit flownSettings->electricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit groundStackedSettings->GroundStackSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit groundStackedSettings->groundStackedPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit groundStackedSettings->groundNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit groundStackedSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit groundStackedSettings->ModelChanged(nullptr, 1.0, 1.0, 1.0); },
            "ZynHomePage::UpdateSystemModel" },
        { "panelMatrix", [&] { emit groundStackedSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit groundStackedSettings->electricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit pointSourceSettings->pointSourceSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit pointSourceSettings->pointSourcePropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit pointSourceSettings->pointSourceNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit pointSourceSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit pointSourceSettings->ModelChanged(nullptr, 1.0, 1.0, 1.0); },
            "ZynHomePage::UpdateSystemModel" },
        { "panelMatrix", [&] { emit pointSourceSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit pointSourceSettings->electricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit nPointSourceSettings->nPointSourceSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit nPointSourceSettings->nPointSourcePropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit nPointSourceSettings->nPointSourceNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit nPointSourceSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit nPointSourceSettings->ModelChanged(nullptr, 1.0, 1.0, 1.0); },
            "ZynHomePage::UpdateSystemModel" },
        { "panelMatrix", [&] { emit nPointSourceSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit nPointSourceSettings->electricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit gradientSettings->GradientSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit gradientSettings->gradientPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit gradientSettings->gradientNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit gradientSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit gradientSettings->ModelChangedGradient(nullptr, 1.0, 1.0, 1.0); },
            "ZynHomePage::UpdateSystemModel" },
        { "panelMatrix", [&] { emit gradientSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix",
            [&] { emit gradientSettings->ElectricalConsumptionValueChangedGradientObjectSettings(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit individualSettings->IndividualSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit individualSettings->individualPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit individualSettings->individualNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit individualSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit individualSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit individualSettings->electricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit columnSettings->IndividualSpeakerSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit columnSettings->individualPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit columnSettings->individualNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit columnSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit columnSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit columnSettings->electricalConsumptionValueChanged(1); },
            "ZynToolBar::ECValuesInHomePg" },
        { "panelMatrix", [&] { emit groupedSettings->GroupedObjectSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit groupedSettings->individualPropertiesChanged("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit groupedSettings->groupedObjectNameChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit groupedSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_grouped_object_updated_externally" },
        { "panelMatrix", [&] { emit groupedSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit multipleSettings->ObjectSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix", [&] { emit multipleSettings->loudspeakerUpdatedFromObjSettings(nullptr); },
            "ZynExpressSettingsTab::on_loudspeaker_updated_externally" },
        { "panelMatrix", [&] { emit microphoneSettings->MicroPhoneSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix",
            [&] { emit microphoneSettings->microphonePropertiesChangedFromObjectSettings("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit microphoneSettings->microphoneChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit microphoneSettings->microphoneUpdated(nullptr); },
            "ZynExpressSettingsTab::on_microphone_updated_externally" },
        { "panelMatrix", [&] { emit microphoneSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelMatrix", [&] { emit groupedMicSettings->MicroPhoneSettingsChanged(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelMatrix",
            [&] { emit groupedMicSettings->microphonePropertiesChangedFromObjectSettings("x", true); },
            "ZynHomePage::RecordSystemObjectTransform" },
        { "panelMatrix", [&] { emit groupedMicSettings->microphoneChanged("x", "x"); },
            "ZynHomePage::UpdateNameInInventory" },
        { "panelMatrix", [&] { emit groupedMicSettings->microphoneUpdated(nullptr); },
            "ZynExpressSettingsTab::on_grouped_object_updated_externally" },
        { "panelMatrix", [&] { emit groupedMicSettings->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelFurther", [&] { emit microphoneSettings->predictOnMicPosChange(); },
            "ZynHomePage::predictOnMicPosChange" },
        { "panelFurther", [&] { emit columnSettings->veskModelChanged("M", "C"); },
            "ZynHomePage::VeskModelChange" },
        { "panelFurther", [&] { emit columnSettings->UpdateBeamPreview(); },
            "ZynProcessorSettings::UpdateBeamPreviewModel" },
        { "panelFurther", [&] { emit columnSettings->UpdatePreviewBeamLines(true); },
            "ZynHomePage::OnBeamLinePreviewUpdate" },
        { "panelFurther", [&] { emit gradientSettings->DelayCheckBoxClicked(true, 1.0, "a", "b", "c", "d"); },
            "ZynProcessorSettings::DelayCheckBoxClickedGradient" },
        { "panelFurther", [&] { emit advanced->nameChanged("a", "b"); },
            "ZynHomePage::OnGeometryNameUpdated" },
        { "panelFurther", [&] { emit advanced->AdvancedPropertiesChanged(); },
            "ZynHomePage::ToggleToolbarControls" },
        { "panelFurther", [&] { emit advanced->ClearPrediction(true); },
            "ZynHomePage::ClearMVTracesOnLSSettingsChanged" },
        { "panelFurther",
            [&] { emit advanced->UpdateGeometryStateInInventory("a", 1, Qt::Checked, true, false); },
            "ZynHomePage::UpdateGeometryStateInInventory" },
        { "panelFurther", [&] { emit advanced->ObjectLayerChanged("Layer 1"); },
            "ZynHomePage::OnObjectLayerChanged" },
        { "panelFurther", [&] { emit advanced->ThroughStateChanged(); },
            "ZynHomePage::UpdateLoudpeakerCenterLine" },
        { "panelFurther", [&] { emit advanced->updateMLVApoints(nullptr, { 0.0 }); },
            "ZynHomePage::updateMLVApoints" },
        { "panelFurther", [&] { emit visualAidInsert->GeometryNameChanged("a", "b"); },
            "ZynHomePage::OnGeometryNameUpdated" },
        { "panelFurther", [&] { emit properties->propertiesChanged(nullptr); },
            "ZynHomePage::OnObjectPropertiesChanged" },
        { "panelFurther", [&] { emit properties->showAdvancedProperties(); },
            "ZynHomePage::ShowAdvancedProperties" },
        { "panelFurther", [&] { emit properties->clearPressureMap(); }, "ZynHomePage::OnClearButtonClicked" },
        { "panelFurther", [&] { emit properties->selectedObject(); },
            "ZynHomePage::selectedObjectFromTable" },
        { "panelFurther", [&] { emit properties->selectObject(); }, "ZynHomePage::HighlightInsertedObject" },
        { "panelFurther", [&] { emit properties->yzRotateValue(10); },
            "ZynHomePage::onYZRotateValueChanged" },
        { "panelFurther", [&] { emit properties->xzRotateValue(10); },
            "ZynHomePage::onXZRotateValueChanged" },
        { "panelFurther", [&] { emit properties->xyRotateValue(10); },
            "ZynHomePage::onXYRotateValueChanged" },
        { "panelFurther", [&] { emit window.GetInventoryModel()->itemRenamed(QModelIndex(), "a"); },
            "ZynHomePage::onInventoryTableItemRenamed" },
    };
    // Together 154 connections. A table may hold more entries than the rows above emit, since some
    // signals are handled separately after the loop.
    const QMap<QString, int> sizes { { "insert", 30 }, { "processor", 28 }, { "panelMatrix", 72 },
        { "panelFurther", 24 } };
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
        const QVector<QMetaObject::Connection> table = window.ConnectionTable(it.key());
        QCOMPARE(table.size(), it.value());
        // The table's name is the failure message, because a handle by itself does not tell where
        // it came from.
        for (const QMetaObject::Connection& connection : table)
            QVERIFY2(connection, qPrintable(it.key()));
    }
    // Receivers that are built leave no single log line: their handles are checked
    // above and their effects by their own tests.
    const QStringList built = { "ZynHomePage::AddMicrophoneToInventory",
        "ZynHomePage::AddLoudSpeakerToInventory", "ZynHomePage::ChangeSelectedProcessor",
        "ZynHomePage::DeleteSignalProcessor", "ZynHomePage::ClearMeasurementViewTraces",
        "ZynHomePage::ChangeSelectedChannelPS", "ZynHomePage::ClearModelViewPressureMap",
        "ZynHomePage::ClearMeasurementLiveTrace", "ZynHomePage::ClearMVTrace",
        "ZynHomePage::ClearMVTracesOnLSSettingsChanged", "ZynHomePage::HighlightInsertedObject",
        "ZynHomePage::InsertProcessorMenu", "ZynProcessorSettings::onExpressSettingsChanged",
        "ZynProcessorSettings::DelayCheckBoxClickedGradient", "ZynProcessorSettings::UpdateBeamPreviewModel",
        "ZynExpressSettingsTab::on_loudspeaker_updated_externally",
        "ZynExpressSettingsTab::on_processor_updated_externally",
        "ZynExpressSettingsTab::updateExpressSettingsTable",
        "ZynExpressSettingsTab::on_grouped_object_updated_externally",
        "ZynExpressSettingsTab::on_microphone_updated_externally" };
    for (const auto& row : rows) {
        LogReader log;
        row.emitSignal();
        // The signal has been emitted at this point, so these receivers do run with the dummy
        // arguments and a crash in one of them would show. Only the log check is left out for
        // them.
        if (built.contains(QLatin1String(row.receiver)))
            continue;
        // The class belongs to the text, because a method name alone can fit two receivers:
        // onExpressSettingsChanged exists in ZynProcessorSettings and in
        // ZynMicrophoneObjectSettings.
        QVERIFY2(log.Reached(QLatin1String(row.receiver)) == 1, row.receiver);
    }
    // The older-product import's rows reach the built commands.
    {
        LogReader log;
        // This command is recognised by a line of its own form, "Begin-> ...", so the lines are
        // filtered for the exact text.
        emit importTarvekXT->ImportTarvekXTClicked("x");
        QCOMPARE(log.Lines().filter("Begin-> loadTarvekXTProject").size(), 1);
    }
    {
        LogReader log;
        // The expected text has a blank before the arrow, unlike the one above. The needles have
        // to follow the log lines to the letter.
        emit importTarvekXT->raiseWelcomepage();
        QCOMPARE(log.Lines().filter("Begin -> ZynHomePage::OpenWelcomeWindow()").size(), 1);
        // The signal has opened the welcome page, which is hidden again so that it does not stay
        // in front during the remaining steps.
        window.GetWelcomePage()->hide();
    }

    // Receivers that do their work at once: the settings panels' tool switch,
    // the Escape of the geometry properties panel and the Predict caption.
    for (QObject* panel : std::initializer_list<QObject*> { flownSettings, groundStackedSettings,
             pointSourceSettings, nPointSourceSettings, gradientSettings, individualSettings, columnSettings,
             microphoneSettings, advanced }) {
        // The mode must be off before each panel switches it on. Otherwise the true value below
        // could be left over from the panel before, and a missing connection would go unnoticed.
        QVERIFY(!window.IsObjectSettingsToolMode());
        // The signal is called by name, because the list knows the panels only as QObject.
        // invokeMethod() returns false if a panel has no such signal with a bool argument, so a
        // renamed signal fails here and not at compile time.
        QVERIFY(QMetaObject::invokeMethod(panel, "enableToolsForOS", Q_ARG(bool, true)));
        QVERIFY2(window.IsObjectSettingsToolMode(), panel->metaObject()->className());
        // Switches the mode off again, which the check at the top of the next turn depends on.
        QVERIFY(QMetaObject::invokeMethod(panel, "enableToolsForOS", Q_ARG(bool, false)));
    }
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // Orbit is set first, so that finding Select after the Escape signal is a real change and not
    // the starting state.
    canvas->SetActiveTool(ZYN_TOOL_ORBIT);
    emit properties->escKeyEnabled();
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_SELECT);
    // The signal carries no caption; the receiver works it out from the project's settings. The
    // setting therefore has to be made before the emission, and with it on the button must read
    // "Predict GP".
    window.GetActiveProject()->GetSettings()->enableReflectiveProperty = true;
    emit groundPlane->predictButtonNameUpdate();
    QCOMPARE(window.GetToolBar()->predict->text(), QString("Predict GP"));
    // A right click in the processor window offers the Insert Processor menu.
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
        Qt::RightButton, Qt::NoModifier);
    // This time the signal carries a real right-button press, where the row above sent nullptr.
    // The event may live on the stack, since the receiver runs inside the emission. The help page
    // name shows that the menu code was reached.
    emit processorSettings->InsertProcessorMenu(&click);
    QCOMPARE(window.GetHelpPage(), QString("processor_settings.html"));
    // An open menu is a popup that holds mouse and keyboard, so any QMenu still up is closed
    // before the next test.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->close();
    }
}

// Renaming a channel has two receivers in the main window: the rename is handled first, then the
// processor list is updated, so that the list can show the new name.
void TestWiring::channelRenameReachesItsReceiversInOrder()
{
    ZynHomePage window;
    LogReader log;
    emit window.GetProcessorSettings()->UpdateOutputChannels("Processor 1", "Out 1", "Front");
    QStringList order;
    // Lines of other classes are dropped, since a rename may also be logged elsewhere; only the
    // main window's methods are put in order.
    for (const QString& line : log.Lines()) {
        if (line.contains("Method ZynHomePage::"))
            order << line.section("::", -1);
    }
    // Receivers run in the order of their connect calls, so this fails if the two are swapped, if
    // one is missing or if one runs twice.
    QCOMPARE(order, QStringList({ "onProcessorChannelRenamed", "UpdateProcessorListInMV" }));
}

// Sends many of the signals used in viewToolRequestsReachTheirSlots(), but looks for the
// controller classes in the log. That tells where a request ended up and not merely that a method
// of that name was logged.
void TestWiring::sideBarSlotsReachTheirControllers()
{
    ZynHomePage window;
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 1);
    using V = ZynModelSpaceView;
    // The text names the class as well: selection, movement and zoom requests belong to
    // ZynHomePageTools, the shapes to ZynHomePagePrimitives. A request passed to the wrong
    // controller would find no line.
    const struct
    {
        void (V::*signal)();
        const char* reached;
    } rows[] = {
        { &V::SelectSignal, "ZynHomePageTools::onArrowBtnClicked" },
        { &V::ScaleSignal, "ZynHomePageTools::onMoveBtnClicked" },
        { &V::RotateSignal, "ZynHomePageTools::onRotateBtnClicked" },
        { &V::ArraySignal, "ZynHomePageTools::onArrayBtnClicked" },
        { &V::PanSignal, "ZynHomePageTools::onPalmBtnClicked" },
        { &V::AlignSignal, "ZynHomePageTools::onAlignBtnClicked" },
        { &V::ZoomInSignal, "ZynHomePageTools::onZoomInClicked" },
        { &V::ZoomOutSignal, "ZynHomePageTools::onZoomOutBtnClicked" },
        { &V::ZoomToExtentsSignal, "ZynHomePageTools::onZoomToExtentBtnClicked" },
        { &V::DistanceTapeMeasureSignal, "ZynHomePageTools::onDistanceBtnClicked" },
        { &V::CuboidInsertSignal, "ZynHomePagePrimitives::onCuboidPrimitiveBtnClicked" },
        { &V::CylinderInsertSignal, "ZynHomePagePrimitives::onCylinderPrimitiveBtnClicked" },
        { &V::HalfOctagonInsertSignal, "ZynHomePagePrimitives::onHalfOctagonBtnClicked" },
        { &V::RectangleInsertSignal, "ZynHomePagePrimitives::onRectangleBtnClicked" },
        { &V::TrapezoidInsertSignal, "ZynHomePagePrimitives::onTrapezoidBtnClicked" },
        { &V::EllipseInsertSignal, "ZynHomePagePrimitives::onEllipseBtnClicked" },
        { &V::FreeDrawInsertSignal, "ZynHomePagePrimitives::onFreeDrawClicked" },
    };
    for (const auto& row : rows) {
        LogReader log;
        emit(view->*row.signal)();
        // Each controller slot writes one start line.
        const QStringList lines = log.Lines().filter(QLatin1String(row.reached) + QStringLiteral(" Start"));
        // The filter may also return no line or several; only a single start line proves that the
        // controller was called once per request.
        QVERIFY2(lines.size() == 1, row.reached);
    }
}

// While the window is being destroyed its tab widget can still emit signals. They must not reach
// slots of the window, which would then work with members that are already gone.
void TestWiring::teardownReachesNoWindowSlot()
{
    // Held by pointer so that the window can be destroyed in the middle of the function, while the
    // reader is still there to see what happens.
    auto window = std::make_unique<ZynHomePage>();
    // The processor settings page in front: taking it out of the central tabs
    // moves the focus to another page.
    window->GetCentralTabs()->raiseTab(window->GetProcessorSettings());
    // Made after raiseTab(), because raising a page may itself report a change of visibility. From
    // here on only the destruction writes to the log.
    LogReader log;
    window.reset();
    // These are the two receivers that versionHelpAndTabTables() reaches through the tab widget's
    // visibility signals. A count of 0 means that the connections are cut before the pages are
    // taken out.
    QCOMPARE(log.Count(QStringLiteral("ToolBarVisible")), 0);
    QCOMPARE(log.Count(QStringLiteral("PredictClearActiveforMV")), 0);
}

int main(int argc, char** argv)
{
    // Both settings have to come before the QApplication. The attribute for shared contexts has no
    // effect once the application exists, and the default surface format must be known before the
    // first OpenGL context is made.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // QTEST_MAIN would create the application itself; writing main() out leaves room for the two
    // calls above.
    QApplication app(argc, argv);
    TestWiring test;
    // qExec() returns the number of failed tests, so the process ends with 0 only if all have
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wiring.moc"
