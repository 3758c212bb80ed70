// The side-bar tools, modifiers and primitives on the real main window:
// which tool every view gets, which button stays pressed, the refusals and
// their messages, the properties-tab sections, free-draw points, the
// viewport layouts and the cursor read-out.
#include "MainWindowFixture.h"

#include "common/ZynUnitManager.h"
#include "main/ZynHomePageModifiers.h"
#include "main/ZynHomePagePrimitives.h"
#include "main/ZynHomePageTools.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/project/tests/SystemFixture.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "panels/ZynCustomMenu.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <memory>

// Drives one real main window through button clicks and direct slot calls, then reads the outcome
// back from the views, the side bar, the properties tab and the recorded messages. All tests share
// that window and its singletons, so init() puts project, limits, unit and messages back before
// each test and each data row. A test usually builds its objects with add(), selects them with
// select() or pick(), presses something, and compares toolOfAllViews() and warnings(). Tests that
// rewire the window's own signal handlers must restore them, because the window lives on.
class TestToolState : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void toolTable_data();
    void toolTable();
    void pressedToolAgainSetsNothing();
    void scaleRules();
    void alignNeedsTwoObjects();
    void distanceCountsDrawingsAndHiddenLayers();
    void mirrorMenu();
    void extrudeAndOffsetSelections();
    void unionIntersectSubtract();
    void trim();
    void toolPressCancelsPendingTrim();
    void primitiveButtons_data();
    void primitiveButtons();
    void freeDrawButtonAndPoints();
    void viewportLayouts();
    void readOutAndRotateMoveButtons();
    void viewOptionsAndInventorySections();
    void propertiesTabFollowsSelectionAndInsert();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    Ui_ZynHomePageSideBarWidget* side() const { return m_window->GetSideBarForm(); }
    ZynCanvasWindows* canvas() const { return ZynCanvasWindows::Instance(); }
    ZynObject* add(ZYN_OBJECT_TYPE type, double x, const std::string& layer = std::string(), double y = 0.0);
    void pick(const QList<ZynObject*>& objects);
    // Picks the object and selects its geometry row.
    void select(ZynObject* object);
    // Every window's tool when they all agree, else -1.
    int toolOfAllViews() const;
    // The side-bar buttons of which toolTable() expects exactly one to be checked after a press.
    QList<QPushButton*> toolButtons() const;
    // Warnings pile up from one step to the next, so a test clears m_messages->messages before it
    // checks the text of a later press.
    QStringList warnings() const { return MessageTexts(*m_messages, ZYN_MESSAGE_WARNING); }
    // Returns null when the properties tab has no widget of that name. Callers use the result
    // unchecked, so a renamed widget crashes the test instead of failing it.
    QWidget* section(const char* name) const;

    // Declared before the window, so the directory is removed only after the window is destroyed.
    QTemporaryDir m_appData;
    vtkNew<vtkCubeSource> m_cube;
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Declared last and therefore destroyed first, though cleanupTestCase() normally resets it
    // earlier.
    std::unique_ptr<ZynHomePage> m_window;
};

// One window for every test: each starts from the window's Close All.
void TestToolState::initTestCase()
{
    // The application data path is redirected before the window is constructed, so the constructor
    // already runs with the temporary directory in place.
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
    // A VTK source has no geometry until it is updated. Its output is later handed to
    // AddTestMicrophone() as the microphone's shape.
    m_cube->Update();
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
}

void TestToolState::cleanupTestCase()
{
    // The window is destroyed while the message handler is still installed. EndMainWindowTest()
    // takes the handler down, so it has to come second.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestToolState::init()
{
    ResetMainWindowProject(*m_window);
    // The limits belong to a singleton and outlast a test. The range of -100 to 100 holds every
    // position used here, the farthest being the microphone at x = 40.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // Cleared last, so that nothing reported during the reset counts as a message of the test.
    m_messages->messages.clear();
}

void TestToolState::cleanup()
{
    // Runs even when a check made the test return early, so a switch to millimetres or feet never
    // leaks out of a test.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

ZynObject* TestToolState::add(ZYN_OBJECT_TYPE type, double x, const std::string& layer, double y)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.y = y;
    request.layerName = layer;
    // The name matters beyond display: select() finds the object's table row by it, so two objects
    // must not share one.
    request.name = project()->GetNextObjectName(type);
    // The object is looked up again from the id that AddObject() returns. The lookup may yield
    // null, which is why several callers check the result first.
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    // The views report the new actor: the object gets its inventory row.
    canvas()->UpdateScene(false, false, false);
    return object;
}

void TestToolState::pick(const QList<ZynObject*>& objects)
{
    // Emptying the list first makes this a replacement, not an addition. The objects are then
    // picked in list order, which the group case in extrudeAndOffsetSelections() relies on.
    project()->SetPickedObjectIds({});
    for (ZynObject* object : objects)
        project()->AddPickedObject(object->GetGUID(), false);
}

void TestToolState::select(ZynObject* object)
{
    QTableWidget* table = m_window->GetForm()->GeometryTable;
    // Rows are matched by the name in column 0. If none matches, the table is left alone and the
    // object is still picked below, so a missing row does not show up here.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == object->GetName())
            table->selectRow(row);
    }
    // Picking comes after the row selection, so the project ends with just this object picked,
    // whatever the table did.
    pick({ object });
}

int TestToolState::toolOfAllViews() const
{
    // Window 0 is the reference. If it reports 12 and another window reports 3, the result is -1,
    // which matches none of the tool numbers expected in the tests, so a single view left behind
    // fails the comparison.
    const int first = ZynCanvasWindows::ViewOf(canvas(), 0)->GetActiveTool();
    for (int i = 1; i < ZynCanvasManager::ViewCount; ++i) {
        if (ZynCanvasWindows::ViewOf(canvas(), i)->GetActiveTool() != first)
            return -1;
    }
    return first;
}

QList<QPushButton*> TestToolState::toolButtons() const
{
    Ui_ZynHomePageSideBarWidget* s = side();
    return { s->arrowBtn, s->palmBtn, s->orbitBtn, s->zoomIn, s->zoomOutBtn, s->rotateBtn, s->moveBtn,
        s->distanceBtn, s->mirrorBtn, s->alignBtn, s->arrayBtn };
}

QWidget* TestToolState::section(const char* name) const
{
    // The side bar's own page is named "propertiesWidget" too: look inside it.
    return side()->propertiesWidget->findChild<QWidget*>(QLatin1String(name));
}

// View tools -----------------------------------------------------------------------------

void TestToolState::toolTable_data()
{
    QTest::addColumn<QString>("button");
    // The expected tools are plain numbers instead of enum names, so renumbering ZynTools makes
    // these rows fail.
    QTest::addColumn<int>("tool");
    QTest::newRow("select") << "arrowBtn" << 12;
    QTest::newRow("pan") << "palmBtn" << 1;
    QTest::newRow("orbit") << "orbitBtn" << 2;
    QTest::newRow("zoom in") << "zoomIn" << 3;
    QTest::newRow("zoom out") << "zoomOutBtn" << 4;
    QTest::newRow("rotate") << "rotateBtn" << 6;
    QTest::newRow("distance") << "distanceBtn" << 24;
    QTest::newRow("mirror") << "mirrorBtn" << 7;
}

void TestToolState::toolTable()
{
    QFETCH(QString, button);
    QFETCH(int, tool);
    // Start with no button pressed and no tool (which clears the selection).
    m_window->SetModelButtonState(nullptr, true, false);
    canvas()->SetActiveTool(ZYN_TOOL_NONE);
    // The object is added and selected only after the tool was set to none, since that step clears
    // the selection and tools such as mirror need a selected object.
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    QVERIFY(cuboid);
    select(cuboid);
    QStringList menuEntries;
    // The window outlives the test: the connection ends with it.
    QObject scope;
    // Only the mirror row opens a menu. Its entries are collected and it is closed at once, so it
    // does not stay open over the following checks.
    connect(m_window->GetTools(), &ZynHomePageTools::mirrorMenuShown, &scope, [&](ZynCustomMenu* menu) {
        for (QAction* action : menu->actions())
            menuEntries << action->text();
        menu->close();
    });

    auto* pressed = m_window->findChild<QPushButton*>(button);
    QVERIFY(pressed);
    pressed->click();

    QCOMPARE(toolOfAllViews(), tool);
    // The buttons behave as an exclusive group: the pressed one is checked and the other ten are
    // not.
    for (QPushButton* other : toolButtons())
        QCOMPARE(other->isChecked(), other == pressed);
    QCOMPARE(m_window->GetTools()->GetCurrentButton(), pressed);
    QVERIFY(warnings().isEmpty());
    // The distance button is disabled while its tool is active, unlike a button that merely stays
    // checked.
    if (button == "distanceBtn")
        QVERIFY(!pressed->isEnabled());
    // Three mirror axes plus the flip entry; mirrorMenu() checks the texts.
    if (button == "mirrorBtn")
        QCOMPARE(menuEntries.size(), 4);
}

void TestToolState::pressedToolAgainSetsNothing()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    select(cuboid);
    ZynHomePageTools* tools = m_window->GetTools();
    // An ignored press must not ask for a new button state, so the spy has to stay empty after the
    // second call.
    QSignalSpy states(tools, &ZynHomePageTools::setModelButtonStateTools);
    const struct
    {
        QPushButton* button;
        void (ZynHomePageTools::*slot)();
    } rows[] = {
        { side()->arrowBtn, &ZynHomePageTools::onArrowBtnClicked },
        { side()->palmBtn, &ZynHomePageTools::onPalmBtnClicked },
        { side()->orbitBtn, &ZynHomePageTools::onOrbitBtnClicked },
        { side()->zoomIn, &ZynHomePageTools::onZoomInClicked },
        { side()->zoomOutBtn, &ZynHomePageTools::onZoomOutBtnClicked },
        { side()->rotateBtn, &ZynHomePageTools::onRotateBtnClicked },
        { side()->distanceBtn, &ZynHomePageTools::onDistanceBtnClicked },
    };
    // Each slot is called twice. Between the calls the spy is emptied and the tool is set to none
    // behind the slot's back, so a second call that still did its work would show up as a signal
    // or as a tool other than none.
    for (const auto& row : rows) {
        (tools->*row.slot)();
        states.clear();
        canvas()->SetActiveTool(ZYN_TOOL_NONE);
        (tools->*row.slot)();
        QVERIFY2(states.isEmpty(), qPrintable(row.button->objectName()));
        QCOMPARE(toolOfAllViews(), int(ZYN_TOOL_NONE));
        // Drops the current button, so the next row starts from an unpressed state.
        m_window->SetModelButtonState(nullptr, true, false);
    }

    // Pan pressed again still closes an open extrude panel.
    tools->onPalmBtnClicked();
    QWidget* extrude = section("extrudeWidget");
    // The open extrude panel is imitated by showing the widget and setting the flag, without a
    // press of the extrude button, which would alter the tool state under test.
    extrude->show();
    m_window->GetModifiers()->SetModifierPanelOpen(true);
    states.clear();
    tools->onPalmBtnClicked();
    QVERIFY(extrude->isHidden());
    QVERIFY(states.isEmpty());
}

void TestToolState::scaleRules()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    ZynObject* rectangle = add(ZYN_RECTANGLE, 5.0);
    QVERIFY(cuboid && rectangle);

    // Two picked: refused, also while the scale button is the pressed one.
    for (QPushButton* current : { side()->arrowBtn, side()->moveBtn }) {
        m_messages->messages.clear();
        m_window->SetModelButtonState(current, false, false);
        // Starting from pan proves that the refusal itself switches to the select tool, number 12.
        canvas()->SetActiveTool(ZYN_TOOL_PAN);
        pick({ cuboid, rectangle });
        // A real click toggles a checkable button before its slot runs. The slot is called
        // directly here, so the checked state is set by hand and the refusal has something to
        // undo.
        side()->moveBtn->setChecked(true);
        m_window->GetTools()->onMoveBtnClicked();
        QCOMPARE(warnings(), QStringList { "Select one object to perform Scale" });
        QCOMPARE(toolOfAllViews(), 12);
        QVERIFY(!side()->moveBtn->isChecked());
    }

    ZynPropertiesTab* tab = m_window->GetPropertiesTab();
    m_window->SetModelButtonState(nullptr, true, false);
    select(rectangle);
    side()->moveBtn->click();
    QCOMPARE(toolOfAllViews(), 5);
    // A rectangle is flat, so scaling offers no Z row; the cuboid below gets one.
    QVERIFY(!tab->IsScaleZRowVisible());
    QVERIFY(!section("ScaleWidget")->isHidden());

    // The unit changes before the scale panel opens, because the base width is expected in display
    // units: the stored 10.0 metres must appear as 10 * 1000 = 10000.0 millimetres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    cuboid->GetProperties()->SetWidth(10.0f);
    m_window->SetModelButtonState(nullptr, true, false);
    select(cuboid);
    side()->moveBtn->click();
    QVERIFY(tab->IsScaleZRowVisible());
    QCOMPARE(tab->GetScaleBaseWidth(), 10000.0);
}

void TestToolState::alignNeedsTwoObjects()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    select(cuboid);
    // Rotate goes first because it swaps the properties section for its own. That gives the
    // refused align press something to put back.
    side()->rotateBtn->click();
    QCOMPARE(toolOfAllViews(), 6);
    QVERIFY(section("propertiesWidget")->isHidden());
    side()->alignBtn->click();
    QCOMPARE(warnings(), QStringList { "Minimum two objects are required for align operation" });
    // A refusal does not return to the previous tool: rotate was active, yet the views end on
    // select with the arrow button checked.
    QCOMPARE(toolOfAllViews(), 12);
    QVERIFY(!side()->alignBtn->isChecked());
    QVERIFY(side()->arrowBtn->isChecked());
    QVERIFY(!section("propertiesWidget")->isHidden());
    QVERIFY(section("RotateWidget")->isHidden());
}

void TestToolState::distanceCountsDrawingsAndHiddenLayers()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription description;
    description.name = "Hidden";
    QVERIFY(layers->CreateLayer(description, layers->GetCurrentLayerName()));
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0, "Hidden");
    QVERIFY(cuboid);
    ZynLayer* hidden = cuboid->GetLayer();
    // The hidden layer holds the project's only object, so the number of measurable objects drops
    // to zero although the project is not empty.
    hidden->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!hidden->IsVisible());

    side()->distanceBtn->setChecked(true);
    m_window->GetTools()->onDistanceBtnClicked();
    QCOMPARE(
        warnings(), QStringList { "At least one object is required for distance tape measure operation" });
    QVERIFY(!side()->distanceBtn->isChecked());
    // Only the absence of the distance tool is required; this check leaves open which tool the
    // views fall back to.
    QVERIFY(toolOfAllViews() != 24);

    // A drawing on a visible layer is something to measure.
    QTemporaryDir folder;
    const QString path = folder.filePath("hall.dxf");
    // A minimal DXF text made of code and value lines: one LINE on layer 0 from (1, 2, 0) to (9,
    // 22, 0). The string literal is split in the middle of the last 0.0, so the pieces only make
    // sense when joined.
    QVERIFY(writeFile(path,
        "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n11\n9.0\n21\n22.0\n31\n0."
        "0\n0\nENDSEC\n0\n"
        "EOF\n"));
    m_window->LoadDXFFile(path, true, true);
    // Whatever loading the drawing reported is dropped, so that the next check sees the distance
    // press alone.
    m_messages->messages.clear();
    // The cuboid is still hidden at this point, so the press can succeed only because the drawing
    // is counted.
    m_window->GetTools()->onDistanceBtnClicked();
    QVERIFY(warnings().isEmpty());
    QCOMPARE(toolOfAllViews(), 24);
    QVERIFY(side()->distanceBtn->isChecked());
    QVERIFY(!side()->distanceBtn->isEnabled());
}

void TestToolState::mirrorMenu()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    select(cuboid);
    ZynHomePageTools* tools = m_window->GetTools();
    // A QPointer turns null if the menu is deleted after closing, so the final check accepts both
    // a deleted menu and one that is merely hidden.
    QPointer<ZynCustomMenu> shown;
    QObject scope;
    connect(tools, &ZynHomePageTools::mirrorMenuShown, &scope, [&](ZynCustomMenu* menu) { shown = menu; });
    QSignalSpy flips(tools, &ZynHomePageTools::flipMirrorTool);
    QSignalSpy xMirrors(tools, &ZynHomePageTools::xMirrorTool);

    side()->mirrorBtn->click();
    QVERIFY(shown);
    // The menu may appear only once events have been processed, so the check polls instead of
    // looking once.
    QTRY_VERIFY(shown->isVisible());
    QStringList texts;
    for (QAction* action : shown->actions())
        texts << action->text();
    QCOMPARE(texts,
        (QStringList { " Mirror along X Axis (YZ Plane)", " Mirror along Y Axis (XZ Plane)",
            " Mirror along Z Axis (XY Plane)", " Flip Object" }));
    QAction* flip = shown->actions().at(3);
    QVERIFY(flip->isCheckable());
    // A real mouse click goes through the menu's own event handling, which decides whether it
    // stays open. Triggering the action directly would bypass that.
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(flip).center());
    QCOMPARE(flips.count(), 1);
    // Flip is a checkable option and leaves the menu open, so an axis can still be chosen
    // afterwards. Picking an axis closes it.
    QVERIFY(shown->isVisible());
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(shown->actions().at(0)).center());
    QCOMPARE(xMirrors.count(), 1);
    QTRY_VERIFY(!shown || !shown->isVisible());

    // A locked layer: locking drops the shown object from the selection, so
    // mirror warns and shows no menu.
    shown = nullptr;
    // Mirror was the last button pressed, so the state is cleared first; otherwise the next click
    // could count as a repeat.
    m_window->SetModelButtonState(nullptr, true, false);
    canvas()->SetActiveTool(ZYN_TOOL_PAN);
    select(cuboid);
    cuboid->GetLayer()->SetLocked(true);
    m_messages->messages.clear();
    side()->mirrorBtn->click();
    QCOMPARE(warnings(), QStringList { "Select one object to perform mirror" });
    QVERIFY(!shown);
    cuboid->GetLayer()->SetLocked(false);
}

// Modifiers ------------------------------------------------------------------------------

void TestToolState::extrudeAndOffsetSelections()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    pick({ cuboid });
    side()->extrudeBtn->click();
    QCOMPARE(warnings(), QStringList { "Extrude operation cannot be applied on 3D primitives" });
    QVERIFY(!side()->extrudeBtn->isChecked());

    // A turned rectangle: the panel opens on its transformed reference point, in millimetres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    ZynObject* rectangle = add(ZYN_RECTANGLE, 2.0);
    // The quarter turn moves the reference point, so the raw and the transformed point can be told
    // apart in the panel.
    rectangle->GetTransform()->RotateZ(90.0);
    pick({ rectangle });
    m_messages->messages.clear();
    side()->extrudeBtn->click();
    QVERIFY(warnings().isEmpty());
    QVERIFY(side()->extrudeBtn->isChecked());
    QVERIFY(!section("extrudeWidget")->isHidden());
    QVERIFY(m_window->GetModifiers()->IsModifierPanelOpen());
    double reference[3];
    rectangle->GetReferencePosition(reference);
    double expected[3];
    rectangle->GetTransform()->TransformPoint(reference, expected);
    // Guards the comparison below: if the expected point were the origin, spin boxes left at zero
    // would pass as well.
    QVERIFY(std::abs(expected[0]) > 1e-6 || std::abs(expected[1]) > 1e-6);
    const char* boxes[] = { "extrudeRefPointXValue", "extrudeRefPointYValue", "extrudeRefPointZValue" };
    for (int i = 0; i < 3; ++i) {
        auto* box = m_window->findChild<ZynDoubleSpinBox*>(QLatin1String(boxes[i]));
        // Positions are held in metres and shown in millimetres, so 2 m reads 2000. The tolerance
        // of 0.01 mm allows for the rounding of the spin box.
        TARVEK_COMPARE_NEAR(box->value(), expected[i] * 1000.0, 0.01);
    }
    // A tool change closes the panel state.
    side()->orbitBtn->click();
    QVERIFY(!m_window->GetModifiers()->IsModifierPanelOpen());
    QVERIFY(!side()->extrudeBtn->isChecked());

    // A plain geometry group picked first wins over the count.
    ZynObject* a = add(ZYN_CUBOID, 20.0);
    ZynObject* b = add(ZYN_CUBOID, 30.0);
    pick({ a, b });
    m_window->onActionGroupTriggered();
    // After grouping, the new group is expected at the head of the picked list. value(0) gives
    // null for an empty list instead of reading past its end, so a failed grouping ends in the
    // check below.
    ZynObject* group = project()->GetPickedObjects().value(0);
    QVERIFY(group && group->GetObjectType() == ZYN_GROUP_OBJECT);
    // The group has to come first. The rectangle was extrudable on its own above, so the refusal
    // is due to the group.
    pick({ group, rectangle });
    m_messages->messages.clear();
    side()->extrudeBtn->click();
    QCOMPARE(warnings(), QStringList { "Extrude operation cannot be perfomed on Grouped objects" });

    // Offset on a system object (a microphone is one).
    ZynObject* microphone = AddTestMicrophone(project(), "Mic 1", 40.0, m_cube->GetOutput());
    QVERIFY(microphone);
    pick({ microphone });
    m_messages->messages.clear();
    side()->offsetBtn->click();
    QCOMPARE(warnings(), QStringList { "Modifier operation can't be performed on System object" });
    QVERIFY(!side()->offsetBtn->isChecked());
    // The same button accepts the plain rectangle, which shows that the refusal above came from
    // the kind of object.
    pick({ rectangle });
    side()->offsetBtn->click();
    QVERIFY(side()->offsetBtn->isChecked());
    QVERIFY(!section("offsetWidget")->isHidden());
}

void TestToolState::unionIntersectSubtract()
{
    ZynObject* a = add(ZYN_CUBOID, 0.0);
    ZynObject* b = add(ZYN_CUBOID, 0.5);
    ZynObject* c = add(ZYN_CUBOID, 1.0);
    ZynHomePageModifiers* modifiers = m_window->GetModifiers();
    // The window's handler is replaced by one that records the views' tools,
    // and comes back at the end.
    QObject::disconnect(modifiers, &ZynHomePageModifiers::doApplyModifiers, m_window.get(), nullptr);
    // The guard also runs when a failed check returns early. Without it, later tests would use a
    // window that no longer reacts to the modifier buttons.
    const auto rewire = qScopeGuard([this, modifiers] {
        connect(modifiers, &ZynHomePageModifiers::doApplyModifiers, m_window.get(),
            &ZynHomePage::DoApplyModifiers);
    });
    // Each entry pairs the modifier number with the tool the views had at the moment of the
    // signal, so the order of tool change and signal is tested too.
    QList<QPair<int, int>> applied;
    QObject scope;
    connect(modifiers, &ZynHomePageModifiers::doApplyModifiers, &scope,
        [&](ZYN_MODIFIERS kind) { applied << qMakePair(int(kind), toolOfAllViews()); });

    pick({ a, b, c });
    side()->unionBtn->click();
    QCOMPARE(warnings(), QStringList { "Select two objects to perform union" });
    pick({ a, b });
    side()->rotateBtn->click();
    m_messages->messages.clear();
    // The slot is called directly after a rotate press. It must neither apply nor warn, but it
    // still has to release the button that was checked by hand.
    side()->unionBtn->setChecked(true);
    modifiers->onUnionBtnClicked();
    QVERIFY(applied.isEmpty());
    QVERIFY(warnings().isEmpty());
    QVERIFY(!side()->unionBtn->isChecked());

    side()->arrowBtn->click();
    side()->intersectBtn->click();
    // One signal of kind 1, sent while the views are on select (12).
    QCOMPARE(applied, (QList<QPair<int, int>> { { 1, 12 } }));

    applied.clear();
    side()->arrowBtn->click();
    side()->subtractBtn->click();
    // Subtract is kind 2, and its own tool, 25, is already active in all views when the signal
    // goes out. The button stays checked.
    QCOMPARE(applied, (QList<QPair<int, int>> { { 2, 25 } }));
    QVERIFY(side()->subtractBtn->isChecked());
}

void TestToolState::trim()
{
    ZynObject* a = add(ZYN_RECTANGLE, 0.0);
    ZynObject* b = add(ZYN_RECTANGLE, 0.5);
    ZynObject* crossing = add(ZYN_RECTANGLE, 3.0, std::string(), 2.0);
    // The id is kept because a lookup by id is still valid if the object is gone, whereas the
    // pointer would dangle.
    const QString crossingId = crossing->GetGUID();
    ZynHomePageModifiers* modifiers = m_window->GetModifiers();
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas(), 0);

    // One object: refused; a trim still pending is dropped and Escape frees the tools.
    QCOMPARE(view->PrepareForTrim(a->GetMainActor(0), crossing->GetMainActor(0)), 0);
    pick({ a });
    side()->palmBtn->click();
    // Disabled on purpose: the refusal must enable the tools again, which the last check of this
    // block reads from this button.
    side()->distanceBtn->setEnabled(false);
    side()->trimBtn->click();
    QCOMPARE(warnings(), QStringList { "Select two intersecting 2D objects to perform Trim" });
    QCOMPARE(toolOfAllViews(), 12);
    QVERIFY(!side()->trimBtn->isChecked());
    QVERIFY(!m_window->GetCurrentModifierButton());
    QCOMPARE(m_window->GetTools()->GetCurrentButton(), side()->arrowBtn);
    QVERIFY(!view->IsTrimPending());
    QVERIFY(project()->GetObject(crossingId));
    QVERIFY(side()->distanceBtn->isEnabled());

    // Two objects the view accepts: the trim cursor and tool at once. The
    // window's own receiver comes back at the end, for the tests after this.
    QObject::disconnect(modifiers, &ZynHomePageModifiers::enableMultipleTrim, m_window.get(), nullptr);
    const auto rewire = qScopeGuard([this, modifiers] {
        connect(modifiers, &ZynHomePageModifiers::enableMultipleTrim, m_window.get(),
            &ZynHomePage::enableMultipleTrimActivated, Qt::DirectConnection);
    });
    QObject scope;
    // The replacement receiver accepts the pair without looking at the actors. The direct
    // connection makes it run inside the emit, so the ready flag is already set when the button's
    // slot continues.
    connect(
        modifiers, &ZynHomePageModifiers::enableMultipleTrim, &scope,
        [modifiers](ZynActor*, ZynActor*) { modifiers->SetTrimReady(true); }, Qt::DirectConnection);
    pick({ a, b });
    m_window->SetModelButtonState(side()->arrowBtn, false, true);
    modifiers->onTrimBtnClicked();
    QCOMPARE(toolOfAllViews(), 10);
    // A bitmap cursor means the view carries a custom trim image and not one of the standard
    // shapes.
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas(), 0)->cursor().shape(), Qt::BitmapCursor);
    QVERIFY(side()->trimBtn->isChecked());
    QVERIFY(m_window->GetForm()->actionTrim->isChecked());
    QVERIFY(!side()->rotateBtn->isEnabled());

    // Pressing a tool while trimming ends the trim and frees every button.
    side()->zoomIn->setEnabled(true);
    side()->zoomIn->click();
    QVERIFY(!side()->trimBtn->isChecked());
    for (QAbstractButton* button :
        QList<QAbstractButton*> { side()->extrudeBtn, side()->unionBtn, side()->arrowBtn, side()->palmBtn })
        QVERIFY(button->isEnabled());
    QCOMPARE(toolOfAllViews(), 3);
}

void TestToolState::toolPressCancelsPendingTrim()
{
    // Two crossing rectangles the real view prepares for trimming.
    ZynObject* a = add(ZYN_RECTANGLE, 0.0);
    ZynObject* b = add(ZYN_RECTANGLE, 3.0, std::string(), 2.0);
    const QString idA = a->GetGUID();
    const QString idB = b->GetGUID();
    // Counted after both rectangles were added, so an equal count at the end means the cancelled
    // trim left no undo step.
    const int undoBefore = project()->GetActionExecution()->GetHistory().GetUndoCount();
    pick({ a, b });
    // The window's own receiver is connected here, so this press takes the full path through the
    // view, unlike the second half of trim().
    side()->trimBtn->click();
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas(), 0);
    QCOMPARE(toolOfAllViews(), 10);
    QVERIFY(view->IsTrimPending());

    // Another tool drops the trim: both rectangles stay, nothing to undo.
    side()->zoomIn->setEnabled(true);
    side()->zoomIn->click();
    QVERIFY(!view->IsTrimPending());
    // The preview shapes have to go together with the pending flag, or remnants of the trim would
    // stay behind.
    QVERIFY(view->GetTrimPreview().empty());
    for (const QString& id : { idA, idB }) {
        ZynObject* object = project()->GetObject(id);
        QVERIFY(object && object->GetObjectType() == ZYN_RECTANGLE);
    }
    QCOMPARE(project()->GetActionExecution()->GetHistory().GetUndoCount(), undoBefore);
    QVERIFY(side()->trimBtn->isEnabled() && side()->arrowBtn->isEnabled());
    QCOMPARE(toolOfAllViews(), 3);
}

// Primitives -----------------------------------------------------------------------------

void TestToolState::primitiveButtons_data()
{
    QTest::addColumn<QString>("button");
    // Tool and type are separate numberings: the cuboid button activates tool 14 but creates an
    // object of type 2.
    QTest::addColumn<int>("tool");
    QTest::addColumn<int>("type");
    QTest::newRow("cuboid") << "cuboidPrimitiveBtn" << 14 << 2;
    QTest::newRow("cylinder") << "cylinderPrimitiveBtn" << 13 << 5;
    QTest::newRow("trapezoid") << "trapezoidBtn" << 15 << 11;
    QTest::newRow("half octagon") << "halfOctagonBtn" << 16 << 9;
    QTest::newRow("rectangle") << "rectangleBtn" << 17 << 6;
    QTest::newRow("ellipse") << "ellipseBtn" << 18 << 15;
}

void TestToolState::primitiveButtons()
{
    QFETCH(QString, button);
    QFETCH(int, tool);
    QFETCH(int, type);
    auto* pressed = m_window->findChild<QPushButton*>(button);
    QVERIFY(pressed);
    pressed->click();
    QCOMPARE(toolOfAllViews(), tool);
    QCOMPARE(m_window->GetTools()->GetCurrentButton(), pressed);
    // A primitive's button is disabled while its tool is active and comes back when another tool
    // is pressed, as the orbit step at the end shows.
    QVERIFY(!pressed->isEnabled());
    ZynPrimitiveProperties* record = m_window->GetPropertiesTab()->GetPanelProperties();
    QCOMPARE(int(record->GetType()), type);
    // The test owns this default record and compares the panel against it, so a change of the
    // default sizes needs no edit here.
    std::unique_ptr<ZynPrimitiveProperties> defaults(
        ZynPrimitiveProperties::CreateDefault(ZYN_OBJECT_TYPE(type)));
    QCOMPARE(record->GetWidth(), defaults->GetWidth());
    QCOMPARE(record->GetHeight(), defaults->GetHeight());
    QVERIFY(!section("propertiesWidget")->isHidden());
    QVERIFY(!section("applyPrimitive")->isHidden());

    side()->orbitBtn->click();
    QVERIFY(pressed->isEnabled());
    QCOMPARE(m_window->GetTools()->GetCurrentButton(), side()->orbitBtn);
}

void TestToolState::freeDrawButtonAndPoints()
{
    ZynHomePagePrimitives* primitives = m_window->GetPrimitives();
    QSignalSpy states(primitives, &ZynHomePagePrimitives::setModelButtonState);
    side()->freeDraw->click();
    QCOMPARE(toolOfAllViews(), 20);
    QCOMPARE(m_window->GetTools()->GetCurrentButton(), side()->freeDraw);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().at(1).toBool(), false); // not disabled
    QCOMPARE(states.first().at(2).toBool(), true); // tool cursor
    QVERIFY(!side()->cuboidPrimitiveBtn->isEnabled()); // tools off while drawing
    QVERIFY(!section("freeDrawWidget")->isHidden());
    QVERIFY(section("applyPrimitive")->isHidden());
    QVERIFY(!section("insertElementGeometry")->isEnabled());

    ZynPropertiesTab* tab = m_window->GetPropertiesTab();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    // A move before the drawing has started must not create a row.
    m_window->onAddPointViaMouse(1, 1, 0, ZYN_FREE_DRAW_MOVE_POINT);
    QCOMPARE(tab->GetFreeDrawRowCount(), 0);
    // Start and the two added points, followed by a move, leave three rows. The move rewrites the
    // last row and adds none, so row 2 reads y = 5 m, shown as 5000 mm.
    m_window->onAddPointViaMouse(1, 2, 0, ZYN_FREE_DRAW_START);
    m_window->onAddPointViaMouse(3, 2, 0, ZYN_FREE_DRAW_ADD_POINT);
    m_window->onAddPointViaMouse(3, 4, 0, ZYN_FREE_DRAW_ADD_POINT);
    m_window->onAddPointViaMouse(3, 5, 0, ZYN_FREE_DRAW_MOVE_POINT);
    QCOMPARE(tab->GetFreeDrawRowCount(), 3);
    double point[3];
    tab->GetFreeDrawPoint(2, point);
    QCOMPARE(point[1], 5000.0);
    m_window->onAddPointViaMouse(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT); // the point under the cursor
    // Closing ends the outline on its first point. The fourth row therefore holds (1, 2) m as 1000
    // and 2000 mm, although the calls passed zeros.
    m_window->onAddPointViaMouse(0, 0, 0, ZYN_FREE_DRAW_CLOSE);
    QCOMPARE(tab->GetFreeDrawRowCount(), 4);
    tab->GetFreeDrawPoint(3, point);
    QCOMPARE(point[0], 1000.0);
    QCOMPARE(point[1], 2000.0);
    auto* table = m_window->findChild<QTableWidget*>(QStringLiteral("freeDrawGeometryTable"));
    // Rows count from 0 and labels from 1, so row 3 carries P4. The label is a widget placed in
    // the cell, not the text of a table item.
    QCOMPARE(qobject_cast<QLabel*>(table->cellWidget(3, 0))->text(), QString("P4"));
    QVERIFY(table->isEnabled());
    QVERIFY(section("insertElementGeometry")->isEnabled());
    QVERIFY(section("deleteElementGeometry")->isEnabled());
}

// Viewports ------------------------------------------------------------------------------

void TestToolState::viewportLayouts()
{
    ZynHomePageViewPorts* panel = canvas()->GetViewportPanel();
    ZynViewManager* views = project()->GetViewManager();
    // Gives the id of the view a window shows, or an empty string when the window has none, so it
    // can be called in any layout.
    auto shown = [&](int window) {
        const ZynViewport* view = ZynCanvasWindows::ViewOf(canvas(), window)->GetViewport();
        return view ? view->id : QString();
    };
    // isHidden() reads the widget's own flag, so the count does not depend on the main window
    // being on screen.
    auto visibleWindows = [&] {
        int count = 0;
        for (int i = 0; i < 4; ++i)
            count += canvas()->GetModelSpaceWidget(i)->isHidden() ? 0 : 1;
        return count;
    };

    panel->SetViewportLayout(ZYN_VIEWPORT_ALL);
    QCOMPARE(views->GetCurrentViewportName(), QString("Viewport 4"));
    QCOMPARE(visibleWindows(), 4);
    // Remembered before the expand click, because afterwards window 1 has to show this very view.
    const QString third = shown(2);

    // Window 3's expand button: window 1 alone, showing viewport 3's view.
    canvas()->GetModelSpaceWidget(2)->GetHeader()->GetExpandButton()->click();
    QCOMPARE(views->GetCurrentViewportName(), QString("Viewport 3"));
    QCOMPARE(visibleWindows(), 1);
    QCOMPARE(shown(0), third);

    // A stored view that is gone: the default view of that viewport.
    ZynViewport* saved = views->CreateViewport(0, QStringLiteral("Mine"), false, false);
    QVERIFY(saved);
    // The id is copied out because the viewport is removed below, after which the pointer must not
    // be used.
    const QString id = saved->id;
    // Indexes start at 0, so index 1 is the second viewport, the one that ZYN_VIEWPORT_SINGLE_2
    // opens. Its stored id points to nothing once the view is removed.
    views->SetIdOfView(1, id);
    QCOMPARE(views->GetIdOfView(1), id);
    views->RemoveViewport(id);
    panel->SetViewportLayout(ZYN_VIEWPORT_SINGLE_2);
    QCOMPARE(shown(0), canvas()->DefaultViewId(1));
}

// Read-out and buttons -----------------------------------------------------------------------

void TestToolState::readOutAndRotateMoveButtons()
{
    const struct
    {
        ZynDistanceUnits unit;
        // The number passed in is formatted, not converted: 1.23456 shows two decimals in feet,
        // none in millimetres and three in metres, where it rounds to 1.235.
        QString x;
    } rows[] = { { ZYN_FEET, "1.23" }, { ZYN_MILLIMETERS, "1" }, { ZYN_METERS, "1.235" } };
    for (const auto& row : rows) {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, row.unit);
        m_window->OnCursorPositionUpdate(1.23456, -2.0, 0.5);
        QCOMPARE(m_window->GetForm()->cursorPositionX->text(), row.x);
    }

    canvas()->SetActiveTool(ZYN_TOOL_DISTANCE_TAPE);
    // Both arguments ask for enabled buttons, but the active distance tool overrides them.
    m_window->ToggleRotateScaleButton(true, true);
    QVERIFY(!side()->rotateBtn->isEnabled());
    QVERIFY(!side()->moveBtn->isEnabled());
    QVERIFY(!m_window->IsRotateAllowed());
    canvas()->SetActiveTool(ZYN_TOOL_SELECT);
    // With the select tool the two flags act separately: rotate is enabled and scale is not.
    m_window->ToggleRotateScaleButton(true, false);
    QVERIFY(side()->rotateBtn->isEnabled());
    QVERIFY(!side()->moveBtn->isEnabled());

    // The marker menus read their own action whatever the argument says.
    QAction* base = m_window->GetForm()->actionBase_Marker_On_Off;
    base->setChecked(true);
    // The argument says off while the action is checked, and the setting must follow the action.
    m_window->OnBaseRPMarkerVisibilityMenuClick(false);
    QVERIFY(project()->GetSettings()->baseRPmarkerVisible);
    m_window->OnCenterLineVisibilityMenuClick();
    QVERIFY(!m_window->GetForm()->actionCenter_Lines_On_Off->isChecked());
    QVERIFY(!project()->GetSettings()->centreLinesVisible);
}

void TestToolState::viewOptionsAndInventorySections()
{
    // The align cursor is one image in both contrast modes; the pan cursor is not.
    auto cursorImage = [&](ZynTools tool, bool dark) {
        canvas()->SetActiveTool(tool);
        project()->GetSettings()->backgroundMode = dark;
        return m_window->GetToolCursor().pixmap().toImage();
    };
    QCOMPARE(cursorImage(ZYN_TOOL_ALIGN, true), cursorImage(ZYN_TOOL_ALIGN, false));
    QVERIFY(cursorImage(ZYN_TOOL_PAN, true) != cursorImage(ZYN_TOOL_PAN, false));
    QCOMPARE(cursorImage(ZYN_TOOL_PAN, true).width(), 20);
    // The hot spot is the middle of the 20 pixel wide image, so the cursor points with its centre.
    QCOMPARE(m_window->GetToolCursor().hotSpot(), QPoint(10, 10));
    canvas()->SetActiveTool(ZYN_TOOL_SELECT);
    QCOMPARE(m_window->GetToolCursor().shape(), Qt::ArrowCursor);

    m_window->onActionPerspectiveViewTriggered(true);
    // The stored number runs against the flag: perspective on is 0, perspective off is 1.
    QCOMPARE(project()->GetSettings()->viewProjection, 0);
    m_window->onActionPerspectiveViewTriggered(false);
    QCOMPARE(project()->GetSettings()->viewProjection, 1);
    m_window->onActionViewPointsToggled(true);
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 1);

    Ui_ZynHomePage* form = m_window->GetForm();
    form->micBtn->setChecked(true);
    for (QPushButton* button : { form->viewAllBtn, form->viewAllBtnExpress }) {
        // Unchecking without signals gives both buttons a known start and keeps their handlers
        // from changing the inventory. The blocker ends with each pass of the loop.
        const QSignalBlocker blocker(button);
        button->setChecked(false);
    }
    // The two view-all buttons mirror each other, so pressing one checks the other, and single
    // filters such as the microphone button are released.
    form->viewAllBtnExpress->click();
    QVERIFY(form->viewAllBtn->isChecked());
    QVERIFY(!form->micBtn->isChecked());
    // Vectors compare element by element, so the order of the types counts as well as their
    // presence.
    const QVector<ZYN_INVENTORY_TYPE> all { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
        ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
        ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
        ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES,
        ZYN_INVENTORY_PROCESSOR };
    QCOMPARE(m_window->GetSwitchInventoryModel()->GetTypes(), all);
    QVERIFY(!form->geo_widget->isHidden());
    // This button was checked through its twin, so the click turns it off: the twin follows, the
    // sections hide and the type list becomes empty.
    form->viewAllBtn->click();
    QVERIFY(!form->viewAllBtnExpress->isChecked());
    QVERIFY(form->geo_widget->isHidden() && form->loud_widget->isHidden());
    QVERIFY(m_window->GetSwitchInventoryModel()->GetTypes().isEmpty());
}

// The properties tab with the tool state ---------------------------------------------------

void TestToolState::propertiesTabFollowsSelectionAndInsert()
{
    ZynObject* cuboid = add(ZYN_CUBOID, 0.0);
    QVERIFY(cuboid);
    // Set on the object before it is selected, so the panel has to read it from there. 3.5 is
    // exact in a float, so the spin box value can be compared directly.
    cuboid->GetProperties()->SetWidth(3.5f);
    // Hidden by hand, so the section can become visible again only through the selection.
    section("propertiesWidget")->hide();
    select(cuboid);
    QVERIFY(!section("propertiesWidget")->isHidden());
    auto* width = m_window->findChild<ZynDoubleSpinBox*>(QStringLiteral("WidthSpinBox"));
    QVERIFY(width);
    QCOMPARE(width->value(), 3.5);

    const int before = project()->GetGeometryCount();
    side()->cuboidPrimitiveBtn->click();
    auto* insert = m_window->findChild<QPushButton*>(QStringLiteral("applyPrimitive"));
    QVERIFY(insert && !insert->isHidden());
    // Inserts with the values the panel holds after the cuboid press. One press must add exactly
    // one geometry and raise no warning.
    insert->click();
    QVERIFY2(warnings().isEmpty(), qPrintable(warnings().join("; ")));
    QCOMPARE(project()->GetGeometryCount(), before + 1);
}

// Qt Test runs the private slots in the order of their declaration, between initTestCase() and
// cleanupTestCase(). The moc include below is needed because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestToolState)
#include "tst_toolstate.moc"
