// Layer events of the real main window (shown, hidden, locked, removed
// layers keep selection, panels, tables and maps in step) and the Undo and
// Redo commands around the project's history.
#include "FlownFixture.h"
#include "ForwardingCanvas.h"
#include "LogReader.h"
#include "MainWindowFixture.h"
#include "RecordingPanelCalls.h"
#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/SystemFixture.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynLayerManagement.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>
#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <memory>

// Drives a real ZynHomePage through layer changes and undo or redo commands, then checks what they
// leave in the project, the tables, the panels and the canvas. Qt Test runs init before each test
// function and cleanup after it, so a test starts with a new window, and its layers and objects
// belong to that window's active project. A test sets up layers and objects through the helpers,
// acts through the layer manager or the window's slots, and reads the widgets afterwards. Where
// calls matter more than widget state, a recorder for panel or canvas calls is put in place just
// before the step under test.
class TestLayerEvents : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hidingLayerOfOnlyPickDropsSelection();
    void hiddenLayerClearsItsMaps();
    void shownLayerRelistsSystemsAndSelectsTheLast();
    void loadingFlagMakesLayerSlotsInert();
    void lockingSwitchesGeometryCells();
    void unlockingLayerOfOnlyPickDropsSelection();
    void removingLayerClearsPanelsOfThatLayerOnly();
    void removingLayerOfShownFlownSystemHidesItsPanel();
    void removingLayerOfOneOfSeveralSystemsClearsTheMultiplePanel();
    void undoAndRedoWithoutProjectOnlyLog();
    void undoKeepsFreeDrawingAndEnablesRedo();
    void undoReselectsRecreatedGeometry();
    void undoThatOpensAnOutlineDisablesItsRowChecks();
    void layerManagementCommandShowsTheLayers();

private:
    // Asks the window on each call instead of keeping a pointer, so it follows a project change
    // such as CloseProject. It needs a live m_window.
    ZynProject* project() const { return m_window->GetActiveProject(); }
    // Dereferences project() unchecked, so call it only while the window has an active project.
    ZynLayerManager* layers() const { return project()->GetLayerManager(); }
    RecordingPanelCalls* recordPanels();
    ZynLayer* addLayer(const std::string& name);
    ZynObject* addCuboid(double x, const std::string& layer);
    ZynSystemObject* addFlown(const QString& name, double x, const std::string& layer);
    void toggleVisible(const std::string& layer);
    void toggleLock(const std::string& layer);

    // Declared before the window, so it is destroyed after it: members go in reverse order, and
    // the directory outlasts a window that is still open.
    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Owned here and rebuilt for each test. Pointers to objects, layers or panels taken from it
    // must not be kept beyond cleanup.
    std::unique_ptr<ZynHomePage> m_window;
};

void TestLayerEvents::initTestCase()
{
    StartFlownFixtureSuite(m_appData.path());
    // Set once for the whole run; the undo tests below need the steps they take back to be kept in
    // the history.
    ZynUISettings::GetInstance()->setHistorySize(100);
}

void TestLayerEvents::init()
{
    // Comes before the window is built, so the window's construction already runs in the prepared
    // environment.
    StartMainWindowTest(m_messages);
    m_window = MakeFlownFixtureWindow();
    // The window has to be shown, because isVisible() is false for a child widget whose window is
    // hidden, and many checks below rely on it. If this fails, Qt Test does not run the test
    // function.
    QVERIFY(ShowMainWindow(*m_window));
}

void TestLayerEvents::cleanup()
{
    // The window goes first, while the environment from StartMainWindowTest still stands. A reset
    // of an empty pointer does nothing, so a test may drop the window earlier itself.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

// Replaces the window's panel calls with a recorder and returns a view of it. The raw pointer is
// taken before the move, which leaves the unique_ptr empty; it does not own the recorder and must
// not be used once the window is gone. Calls made before this point are not recorded.
RecordingPanelCalls* TestLayerEvents::recordPanels()
{
    auto calls = std::make_unique<RecordingPanelCalls>();
    RecordingPanelCalls* recording = calls.get();
    m_window->SetPanelCallsForTesting(std::move(calls));
    return recording;
}

ZynLayer* TestLayerEvents::addLayer(const std::string& name)
{
    ZynLayerDescription description;
    description.name = name;
    return layers()->CreateLayer(description, layers()->GetCurrentLayerName());
}

ZynObject* TestLayerEvents::addCuboid(double x, const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    request.layerName = layer;
    // The name follows from x alone (0.0 gives "Cuboid at 0"), so two cuboids at the same x in one
    // test would ask for the same name.
    request.name = QStringLiteral("Cuboid at %1").arg(x);
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    // The scene is updated before returning because callers go straight on to look up the new
    // object's table row.
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    return object;
}

ZynSystemObject* TestLayerEvents::addFlown(const QString& name, double x, const std::string& layer)
{
    return AddFixtureFlown(project(), name, x, layer);
}

void TestLayerEvents::toggleVisible(const std::string& layer)
{
    // This flips the state rather than setting it. A new layer starts visible, so the first call
    // hides it and the second shows it again; tests count on that order.
    layers()->ToggleLayerVisibility(layer, false, false, std::string());
}

void TestLayerEvents::toggleLock(const std::string& layer)
{
    // Also a flip: the first call on a new layer locks it, the second unlocks it.
    layers()->ToggleLayerLock(layer, false, false, std::string());
}

// Shown and hidden -------------------------------------------------------------------------

void TestLayerEvents::hidingLayerOfOnlyPickDropsSelection()
{
    QVERIFY(addLayer("Stage") && addLayer("Speakers") && addLayer("Empty"));
    ZynObject* cuboid = addCuboid(0.0, "Stage");
    ZynSystemObject* flown = addFlown("Fly", 20.0, "Speakers");
    QVERIFY(cuboid && flown);
    QWidget* flownPanel = m_window->PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY);

    // The only picked object's layer goes: no pick, no panel, switch at 0.
    m_window->objectSettingsShortcut();
    project()->SetPickedObjectIds({ cuboid->GetGUID() });
    // The panel shows Fly, which is on Speakers, while the pick is the cuboid on Stage. When Stage
    // is hidden, the panel must close although its own system stays visible.
    m_window->onFlownLSAdvancedSettingsButtonClicked(true, "Fly");
    QVERIFY(flownPanel->isVisible());
    toggleVisible("Stage");
    QVERIFY(project()->GetPickedObjectIds().isEmpty());
    QVERIFY(!flownPanel->isVisible());
    QCOMPARE(m_window->GetForm()->comboBoxSwitch->currentIndex(), 0);

    // Another layer going keeps the pick; with the loudspeaker's row
    // selected its panel stays.
    QTableView* table = m_window->GetForm()->LoudSpeakerTable;
    const QModelIndex row = m_window->GetLoudspeakerInventoryModel()->FindById(flown->GetGUID());
    // An invalid index has row -1, and selectRow would then select nothing, so the check that the
    // panel stays would run without its precondition.
    QVERIFY(row.isValid());
    table->selectRow(row.row());
    project()->SetPickedObjectIds({ flown->GetGUID() });
    // Opened again, because hiding Stage closed the panel.
    m_window->onFlownLSAdvancedSettingsButtonClicked(true, "Fly");
    toggleVisible("Empty");
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ flown->GetGUID() }));
    QVERIFY(flownPanel->isVisible());

    // Without a selected row the panels go.
    table->clearSelection();
    // Empty was hidden above, so this toggle shows it: the panels also close on a show event, even
    // for a layer that holds no object.
    toggleVisible("Empty");
    QVERIFY(!flownPanel->isVisible());
}

void TestLayerEvents::shownLayerRelistsSystemsAndSelectsTheLast()
{
    QVERIFY(addLayer("Speakers"));
    QVERIFY(addFlown("Left", 0.0, "Speakers") && addFlown("Centre", 10.0, "Speakers")
        && addFlown("Right", 20.0, "Speakers"));
    QComboBox* selector = m_window->GetForm()->comboBoxSwitch;
    // Reads the combo box anew on each call, as the toggles between the calls change its rows.
    auto listed = [selector] {
        QStringList names;
        for (int row = 0; row < selector->count(); ++row)
            names << selector->itemText(row);
        return names;
    };
    toggleVisible("Speakers");
    for (const char* name : { "Left", "Centre", "Right" })
        QVERIFY2(!listed().contains(name), name);

    // Shown again: all three back and the settings on the last one. They
    // are filled for it (and for the first, which the empty selector takes
    // by itself), not once per system.
    RecordingPanelCalls* panels = recordPanels();
    toggleVisible("Speakers");
    for (const char* name : { "Left", "Centre", "Right" })
        QVERIFY2(listed().contains(name), name);
    QCOMPARE(selector->currentText(), QString("Right"));
    const QStringList filled = panels->Calls("ExpressSetLoudspeaker");
    QVERIFY(!filled.isEmpty());
    QCOMPARE(filled.last(), QString("ExpressSetLoudspeaker(Right)"));
    // Left then Right would pass; Left, Centre, Right would fail here. On failure the recorded
    // calls are printed.
    QVERIFY2(!filled.contains("ExpressSetLoudspeaker(Centre)"), qPrintable(filled.join(", ")));

    // A layer of one system: its row may come back at the index the
    // selector already has, and the settings are filled all the same.
    QVERIFY(addLayer("Delay") && addFlown("Delay", 30.0, "Delay"));
    toggleVisible("Delay");
    // Drops what hiding the layer recorded, so the exact comparison below covers the showing
    // alone.
    panels->calls.clear();
    toggleVisible("Delay");
    QCOMPARE(selector->currentText(), QString("Delay"));
    // Stricter than the check for three systems: with a single one, exactly one fill is expected,
    // so a missing or a repeated one both fail.
    QCOMPARE(panels->Calls("ExpressSetLoudspeaker"), QStringList { "ExpressSetLoudspeaker(Delay)" });

    // With the loudspeaker section open the selector lists no microphones:
    // a layer whose last entry is one ends on its last loudspeaker.
    QVERIFY(addLayer("Mixed") && addFlown("Fill", 40.0, "Mixed"));
    // AddTestMicrophone is given no layer name, so Mixed is made the current layer before the
    // microphone is added.
    layers()->SetCurrentLayerByName("Mixed", false);
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    QVERIFY(AddTestMicrophone(project(), "Mic", 45.0, cube->GetOutput()));
    QTest::mouseClick(m_window->GetForm()->loudspeakerBtn, Qt::LeftButton);
    toggleVisible("Mixed");
    QVERIFY(!listed().contains("Fill"));
    panels->calls.clear();
    toggleVisible("Mixed");
    QCOMPARE(selector->currentText(), QString("Fill"));
    QVERIFY(!panels->Calls("ExpressSetLoudspeaker").isEmpty());
    QCOMPARE(panels->Calls("ExpressSetLoudspeaker").last(), QString("ExpressSetLoudspeaker(Fill)"));
}

void TestLayerEvents::hiddenLayerClearsItsMaps()
{
    QVERIFY(addLayer("Speakers") && addLayer("Surfaces") && addLayer("Stored"));
    QVERIFY(addFlown("Fly", 0.0, "Speakers"));
    ZynObject* surface = addCuboid(10.0, "Surfaces");
    QVERIFY(surface);
    // Hiding Surfaces can only remove a map if the cuboid has a prediction face, hence the check
    // on the next line.
    surface->SetFacePredictionState(0, 1, 0.0, false, false);
    QVERIFY(surface->HasPredictionFace());
    auto result = std::make_unique<ZynSplSurfaceResult>();
    // The layer Stored holds no object. Its name in this result is its only link to a map, so the
    // third case below tests that link by itself.
    result->combinedLayerNames << QStringLiteral("Stored");
    project()->GetPredictionData()->AddSurfaceResult(std::move(result));

    RecordingPanelCalls* panels = recordPanels();
    // Wrapped around the canvas after the setup, so the recording starts with the toggles. It is a
    // local and goes before cleanup destroys the window.
    ForwardingCanvas canvas(ZynCanvasManager::GetInstance());
    // Each row gives a layer to hide, the exact canvas calls expected and the number of live trace
    // clears. The loudspeaker layer and the stored result's layer clear the maps and the trace
    // once; the surface layer removes only the map of its own object, named by GUID, and leaves
    // the trace alone. The layers stay hidden as the loop goes on, so each case runs with the
    // earlier ones still hidden.
    const struct
    {
        const char* layer;
        QStringList maps;
        int traces;
    } cases[] = {
        { "Speakers", { "clearMaps:1" }, 1 },
        { "Surfaces", { "removeMaps:" + surface->GetGUID() }, 0 },
        { "Stored", { "clearMaps:1" }, 1 },
    };
    for (const auto& c : cases) {
        canvas.calls.clear();
        panels->calls.clear();
        toggleVisible(c.layer);
        QCOMPARE(canvas.calls, c.maps);
        QCOMPARE(panels->Calls("ViewerClearLiveTrace(-1)").size(), c.traces);
    }
    // Shown again, the stored result's layer no longer counts.
    canvas.calls.clear();
    // The loop left Stored hidden, so this toggle shows it.
    toggleVisible("Stored");
    QVERIFY(canvas.calls.isEmpty());
}

void TestLayerEvents::loadingFlagMakesLayerSlotsInert()
{
    ZynLayer* layer = addLayer("Speakers");
    ZynSystemObject* flown = addFlown("Fly", 0.0, "Speakers");
    QVERIFY(layer && flown);
    ForwardingCanvas canvas(ZynCanvasManager::GetInstance());
    // Only the window's slots are held back. The layer manager still takes both toggles, so the
    // layer ends up hidden and locked with the flag off again.
    m_window->SetProjectLoadingForTesting(true);
    toggleVisible("Speakers");
    toggleLock("Speakers");
    m_window->SetProjectLoadingForTesting(false);
    // Hiding a layer with a loudspeaker system normally records a clearMaps call, as
    // hiddenLayerClearsItsMaps shows; an empty list means the slot did nothing.
    QVERIFY(canvas.calls.isEmpty());
    // Once the project is shown the layer states reach the objects: one left
    // pickable on the hidden layer is no longer.
    flown->SetPickable(true);
    // Brings objects and inventory in line with the layer states that changed while the slots were
    // inert: the hidden layer makes the object unpickable, and the locked one shows in the
    // inventory's Locked role.
    m_window->UpdateLayerStates();
    QVERIFY(!flown->IsPickable());
    QVERIFY(
        m_window->GetInventoryModel()->FindById(flown->GetGUID()).data(ZynInventoryModel::Locked).toBool());
    // An unknown layer changes nothing.
    m_window->onLayerVisibilityChanged(QStringLiteral("{no-such-layer}"));
    m_window->onLayerLockedChanged(QStringLiteral("{no-such-layer}"), true);
    // The list was never cleared since the recorder was made, so this covers UpdateLayerStates as
    // well as the two calls with the unknown id.
    QVERIFY(canvas.calls.isEmpty());
}

// Locked and unlocked ---------------------------------------------------------------------

void TestLayerEvents::lockingSwitchesGeometryCells()
{
    QVERIFY(addLayer("Walls"));
    ZynObject* cuboid = addCuboid(0.0, "Walls");
    QVERIFY(cuboid);
    QTableWidget* table = m_window->GetForm()->GeometryTable;
    const int row = m_window->rowForGeometryName(cuboid->GetGUID());
    QVERIFY(row >= 0);
    // The cast to bool below is true if either flag is set. A locked cell must therefore have lost
    // both flags, while an unlocked one needs just one of them.
    const Qt::ItemFlags lockable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    for (bool locked : { true, false }) {
        toggleLock("Walls");
        // A column may hold an item, a cell widget or both, and each one found has to follow the
        // lock.
        for (int column = 0; column < 3; ++column) {
            if (QTableWidgetItem* item = table->item(row, column))
                QCOMPARE(bool(item->flags() & lockable), !locked);
            if (QWidget* box = table->cellWidget(row, column))
                QCOMPARE(box->isEnabled(), !locked);
        }
        // The loop skips what is missing, so it could pass without comparing anything. Column 0
        // must have an item, and this line relies on it.
        QCOMPARE(bool(table->item(row, 0)->flags() & lockable), !locked);
    }
}

void TestLayerEvents::unlockingLayerOfOnlyPickDropsSelection()
{
    QVERIFY(addLayer("Walls"));
    ZynObject* cuboid = addCuboid(0.0, "Walls");
    QVERIFY(cuboid);
    toggleLock("Walls");
    // Picked only after the layer was locked, so it is the unlocking on the next line that has to
    // drop the pick.
    project()->SetPickedObjectIds({ cuboid->GetGUID() });
    toggleLock("Walls");
    QVERIFY(project()->GetPickedObjectIds().isEmpty());

    // A drawing layer: its lock reaches the inventory and the views only, so
    // the pick and the geometry cells of an object on it stay as they are.
    layers()->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    // Relies on the added drawing layer becoming the current one; IsDXFLayer confirms that the
    // right layer was fetched.
    ZynLayer* drawing = layers()->GetCurrentLayer();
    QVERIFY(drawing && drawing->IsDXFLayer());
    layers()->MoveObjectToLayer(cuboid, cuboid->GetLayer(), drawing);
    QTableWidget* table = m_window->GetForm()->GeometryTable;
    const int row = m_window->rowForGeometryName(cuboid->GetGUID());
    QVERIFY(row >= 0);
    const Qt::ItemFlags lockable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    const Qt::ItemFlags flags = table->item(row, 0)->flags();
    // Both flags must be set at the start. If the cell were already locked, unchanged flags would
    // prove nothing.
    QCOMPARE(flags & lockable, lockable);
    // The first pass locks the layer and the second unlocks it. The pick is set anew in each pass,
    // so both events have to keep it by themselves.
    for (int i = 0; i < 2; ++i) {
        project()->SetPickedObjectIds({ cuboid->GetGUID() });
        toggleLock(drawing->GetName());
        // Shows that the toggle took effect, so the unchanged pick and flags are not due to a lock
        // that never changed.
        QCOMPARE(drawing->IsLocked(), i == 0);
        QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ cuboid->GetGUID() }));
        QCOMPARE(table->item(row, 0)->flags(), flags);
    }
}

// Removed ---------------------------------------------------------------------------------

void TestLayerEvents::removingLayerClearsPanelsOfThatLayerOnly()
{
    QVERIFY(addLayer("Gone") && addLayer("Kept"));
    ZynSystemObject* gone = addFlown("Gone Fly", 0.0, "Gone");
    ZynSystemObject* kept = addFlown("Kept Fly", 20.0, "Kept");
    ZynObject* cuboid = addCuboid(40.0, "Gone");
    QVERIFY(gone && kept && cuboid);
    // Names are unique within one inventory group only: a loudspeaker system
    // on the kept layer and a microphone on the removed one are both "Main".
    QVERIFY(addFlown("Main", 60.0, "Kept"));
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynObject* microphone = AddTestMicrophone(project(), "Main", 80.0, cube->GetOutput());
    QVERIFY(microphone);
    layers()->MoveObjectToLayer(microphone, microphone->GetLayer(), layers()->GetLayerByName("Gone"));
    // The microphone must still be called "Main" after the move, or the clash of names between the
    // two groups would not be tested.
    QCOMPARE(project()->GetMicrophoneObject("Main"), microphone);

    // Makes the system that is about to be removed the current one, so that the removal has a
    // current system to reset.
    project()->SetCurrentSystem(ZynSystemObject::Flown, gone);
    auto* advanced = m_window->findChild<ZynAdvancedProperties*>();
    QVERIFY(advanced);
    // Loaded but not shown: the removal has to clear the panel's object even while the panel is
    // hidden.
    advanced->LoadPrimitive(cuboid);
    QVERIFY(!advanced->isVisible());

    RecordingPanelCalls* panels = recordPanels();
    // These lists are the recorder's answers to which names each panel shows, and need not match
    // the real kind of a system. The panel with Gone Fly, the microphone panel and the multiple
    // panel are affected, the last because one of its two systems goes. Kept Fly and the
    // loudspeaker "Main" are on the kept layer, so their panels must be left alone.
    panels->shownNames[ZYN_INVENTORY_FLOWN_ARRAY] = QStringList { "Gone Fly" };
    panels->shownNames[ZYN_INVENTORY_GROUND_STACKED_ARRAY] = QStringList { "Kept Fly" };
    panels->shownNames[ZYN_INVENTORY_POINT_SOURCE_ARRAY] = QStringList { "Main" };
    panels->shownNames[ZYN_INVENTORY_MICROPHONE] = QStringList { "Main" };
    panels->shownNames[ZynPanelCalls::MultiplePanel] = QStringList { "Kept Fly", "Gone Fly" };
    // Both panels are shown first, so the checks after the removal can tell the one that was
    // hidden from the one left open.
    panels->PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY)->show();
    panels->PanelWidget(ZYN_INVENTORY_GROUND_STACKED_ARRAY)->show();

    // The enum value is cast because QCOMPARE needs both sides to have the same type. The pointers
    // gone, cuboid and microphone are not used after this call, since the removal takes their
    // objects with it.
    QCOMPARE(layers()->RemoveLayer("Gone"), int(ZynLayerManager::Removed));
    // The whole list is compared, so an extra clear, a missing one or another order fails.
    QCOMPARE(panels->Calls("ClearCurrentObject"),
        QStringList({ "ClearCurrentObject(1)", "ClearCurrentObject(0)", "ClearCurrentObject(20)" }));
    QVERIFY(!panels->PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY)->isVisible());
    QVERIFY(panels->PanelWidget(ZYN_INVENTORY_GROUND_STACKED_ARRAY)->isVisible());
    QVERIFY(!project()->GetCurrentFlownSystem());
    QVERIFY(!advanced->GetCurrentObject());

    // A later lock of another layer with geometry asks the advanced panel
    // about its objects: it holds nothing of the removed layer.
    QVERIFY(addLayer("Walls") && addCuboid(-50.0, "Walls"));
    // Locks and then unlocks, so both events run with the emptied advanced panel.
    toggleLock("Walls");
    toggleLock("Walls");
    QVERIFY(!advanced->GetCurrentObject());
}

// The multiple-loudspeaker panel shows systems of two layers: removing one of
// them makes the panel forget all and hide; later refreshes run cleanly.
void TestLayerEvents::removingLayerOfOneOfSeveralSystemsClearsTheMultiplePanel()
{
    QVERIFY(addLayer("Gone") && addLayer("Kept"));
    ZynSystemObject* gone = addFlown("Gone Fly", 0.0, "Gone");
    ZynSystemObject* kept = addFlown("Kept Fly", 20.0, "Kept");
    QVERIFY(gone && kept);
    m_window->objectSettingsShortcut();
    QTableView* table = m_window->GetForm()->LoudSpeakerTable;
    table->clearSelection();
    // Between this call and the release, selected rows add up as with a held Control key. The
    // count of 2 below confirms that the second row did not replace the first.
    m_window->OnControlKeyPressed();
    for (ZynSystemObject* system : { gone, kept })
        table->selectRow(m_window->GetLoudspeakerInventoryModel()->FindById(system->GetGUID()).row());
    m_window->OnControlKeyReleased();
    QCOMPARE(project()->GetPickedObjectCount(), 2);
    auto* panel = m_window->findChild<ZynMultipleLSObjectSettings*>();
    // isHidden() reports the panel's own state, whereas isVisible() would also depend on its
    // parents being shown.
    QVERIFY(panel && !panel->isHidden());
    QCOMPARE(panel->GetSelectedSystems().size(), 2);

    QCOMPARE(layers()->RemoveLayer("Gone"), int(ZynLayerManager::Removed));
    QVERIFY(panel->isHidden());
    // Kept Fly still exists, yet the list goes from two entries to none, not to one.
    QVERIFY(panel->GetSelectedSystems().isEmpty());
    m_window->UpdateObjectSettings(false);
    // Each refresh path runs once after the removal, an undo among them, and none of them may fill
    // the panel's list again.
    m_window->onActionUndoTriggered();
    panel->RefreshAfterUndo();
    QVERIFY(panel->GetSelectedSystems().isEmpty());
}

void TestLayerEvents::removingLayerOfShownFlownSystemHidesItsPanel()
{
    QVERIFY(addLayer("Gone"));
    QVERIFY(addFlown("Gone Fly", 0.0, "Gone"));
    m_window->objectSettingsShortcut();
    m_window->onFlownLSAdvancedSettingsButtonClicked(true, "Gone Fly");
    // PanelWidget returns a plain widget. The cast gives null if it is of another class, which the
    // next check catches before the panel is used.
    auto* panel = qobject_cast<ZynFlownLSObjectSettings*>(
        m_window->PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY));
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->GetSystemName(), QString("Gone Fly"));

    QCOMPARE(layers()->RemoveLayer("Gone"), int(ZynLayerManager::Removed));
    QVERIFY(!panel->isVisible());
    QVERIFY(!panel->GetCurrentArray());
    // The refreshes that follow touch no deleted object.
    panel->show();
    m_window->onActionUndoTriggered();
    m_window->UpdateObjectSettings(false);
    panel->RefreshAfterUndo();
}

// Undo and redo ---------------------------------------------------------------------------

void TestLayerEvents::undoAndRedoWithoutProjectOnlyLog()
{
    // From here on project() and layers() must not be called, as they go through m_window.
    m_window.reset();
    // Five live projects: the window gets no default project.
    std::vector<std::unique_ptr<ZynProject>> live;
    // Counts the projects already alive too, so it adds only as many as are needed to reach the
    // limit. The list is declared before the local window and therefore outlives it.
    while (ZynProject::GetLiveProjectCount() < ZynProjectManager::MaxProjects)
        live.push_back(std::make_unique<ZynProject>(nullptr));
    ZynHomePage window;
    QVERIFY(!window.GetActiveProject());
    // Undo enables Redo even with an empty history, as the next test shows, so Redo starts
    // disabled here to prove that nothing happens without a project.
    window.GetForm()->actionRedo->setEnabled(false);
    // Created after the window, just before the two commands, since exactly four lines are
    // expected: a start and an end for each command.
    const LogReader log;
    window.onActionUndoTriggered();
    window.onActionRedoTriggered();
    const QStringList lines = log.Lines();
    QCOMPARE(lines.size(), 4);
    const char* expected[] = { "On performing undo...Method ZynHomePage::onActionUndoTriggered Start",
        "Method ZynHomePage::onActionUndoTriggered End",
        "On performing redo...Method ZynHomePage::onActionRedoTriggered Start",
        "Method ZynHomePage::onActionRedoTriggered End" };
    // Only the end of a line is compared, so text in front of the message does not matter.
    for (int i = 0; i < 4; ++i)
        QVERIFY2(lines.at(i).endsWith(QLatin1String(expected[i])), qPrintable(lines.at(i)));
    QVERIFY(!window.GetForm()->actionRedo->isEnabled());
}

void TestLayerEvents::undoKeepsFreeDrawingAndEnablesRedo()
{
    QAction* redo = m_window->GetForm()->actionRedo;
    QAction* undo = m_window->GetForm()->actionUndo;
    // Disabled first, so that the later check can only pass if the undo enables it.
    redo->setEnabled(false);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    canvas->SetActiveTool(ZYN_TOOL_FREE_DRAWING);
    ForwardingCanvas recording(canvas);
    m_window->onActionUndoTriggered(); // empty history
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_FREE_DRAWING);
    QVERIFY(redo->isEnabled());
    QVERIFY(recording.previewCancels > 0);

    // Redo keeps the preview and leaves both actions as they are.
    recording.previewCancels = 0;
    // Both are switched off and the cancel count is set to 0, so any change made by the redo
    // itself would show.
    undo->setEnabled(false);
    redo->setEnabled(false);
    m_window->onActionRedoTriggered();
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_FREE_DRAWING);
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(recording.previewCancels, 0);
}

void TestLayerEvents::undoReselectsRecreatedGeometry()
{
    ZynObject* cuboid = addCuboid(0.0, std::string());
    QVERIFY(cuboid);
    // The name is copied while the object exists. After the delete the pointer is no longer used,
    // and the object that undo creates is looked up by this name.
    const QString name = cuboid->GetName();
    project()->SetPickedObjectIds({ cuboid->GetGUID() });
    m_window->onActionDeleteTriggered();
    QVERIFY(!project()->GetGeometryByName(name));
    // Created after the delete, so it counts only signals sent during the undo. One or more are
    // accepted.
    QSignalSpy reselect(ZynObjectPropertiesMapper::GetInstance(), SIGNAL(onUndoRedoGeometryRefresh(QString)));
    m_window->onActionUndoTriggered();
    ZynObject* back = project()->GetGeometryByName(name);
    QVERIFY(back);
    QTableWidget* table = m_window->GetForm()->GeometryTable;
    const int row = m_window->rowForGeometryName(back->GetGUID());
    QVERIFY(row >= 0);
    QVERIFY(!reselect.isEmpty());
    QVERIFY(table->selectionModel()->isRowSelected(row, QModelIndex()));
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ back->GetGUID() }));
    // A direct report of the re-created geometry selects its row.
    table->clearSelection();
    project()->SetPickedObjectIds({});
    QVERIFY(m_window->FindGeometryItemByName(name));
    m_window->onUndoRedoGeometryRefresh(name);
    QVERIFY(table->selectionModel()->isRowSelected(row, QModelIndex()));
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ back->GetGUID() }));
}

// An undo that opens the selected free-draw outline disables its Predict and
// Through boxes; the redo that closes it again enables them.
void TestLayerEvents::undoThatOpensAnOutlineDisablesItsRowChecks()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    canvas->SetActiveTool(ZYN_TOOL_FREE_DRAWING);
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.name = QStringLiteral("Outline");
    const QString id = project()->AddObject(request).id;
    // The corners make a 4 by 4 square, and the closing call repeats the first one. Closing is the
    // last step recorded, so a single undo opens the outline without removing it.
    const double corners[4][2] = { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } };
    for (const auto& corner : corners)
        project()->AddPointToFreeDraw(corner[0], corner[1], 0, ZYN_FREE_DRAW_ADD_POINT);
    project()->AddPointToFreeDraw(0, 0, 0, ZYN_FREE_DRAW_CLOSE);
    canvas->UpdateScene(false, false, false);
    QVERIFY(project()->GetObject(id) && project()->GetObject(id)->IsClosed());
    QTableWidget* table = m_window->GetForm()->GeometryTable;
    const int row = m_window->rowForGeometryName(id);
    QVERIFY(row >= 0);
    table->selectRow(row);
    // Gives the state of columns 1 and 2, fetching the cell widgets on each call. A missing cell
    // or box counts as disabled, so the first comparison with two true values also proves that
    // both boxes exist.
    auto boxesEnabled = [&] {
        QList<bool> states;
        for (int column : { 1, 2 }) {
            QWidget* cell = table->cellWidget(row, column);
            auto* box = cell ? cell->findChild<QCheckBox*>() : nullptr;
            states << (box && box->isEnabled());
        }
        return states;
    };
    QCOMPARE(boxesEnabled(), QList<bool>({ true, true }));

    m_window->onActionUndoTriggered();
    QVERIFY(project()->GetObject(id) && !project()->GetObject(id)->IsClosed());
    // The lambda goes on using the same row number, so the outline must not have moved to another
    // row.
    QCOMPARE(m_window->rowForGeometryName(id), row);
    QCOMPARE(boxesEnabled(), QList<bool>({ false, false }));
    m_window->onActionRedoTriggered();
    QVERIFY(project()->GetObject(id)->IsClosed());
    QCOMPARE(boxesEnabled(), QList<bool>({ true, true }));
}

// The Layer Management command opens the window with one row per layer; OK
// applies its rows to the project. Without a project it shows none.
void TestLayerEvents::layerManagementCommandShowsTheLayers()
{
    addLayer("Stage");
    addLayer("Truss");
    ZynLayerManagement* window = nullptr;
    // The window is searched among the application's top-level widgets, and it has to exist, still
    // hidden, before the command is triggered.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynLayerManagement*>(widget))
            window = found;
    }
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    m_window->GetForm()->actionLayer_Management->trigger();
    QVERIFY(window->isVisible());
    auto* tree = window->findChild<QTreeWidget*>("treeWidget");
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows << tree->topLevelItem(i)->text(1);
    // Column 1 holds the layer name. "Layer 0" is the one the project already had, followed by the
    // two added here in the order they were created.
    QCOMPARE(rows, QStringList({ "Layer 0", "Stage", "Truss" }));
    QTest::mouseClick(window->findChild<QPushButton*>("addLayerButton"), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // Three layers plus the row added in the window give four once OK has applied them.
    QCOMPARE(layers()->GetLayerCount(), 4);

    // After a close the window shows the project that is active then (closing
    // the last one opens a fresh one), never the closed project's rows.
    m_window->CloseProject(false);
    m_window->GetForm()->actionLayer_Management->trigger();
    QVERIFY(window->isVisible());
    QStringList expected;
    // With no active project the expected list stays empty, so the tree must then have no rows.
    if (ZynProject* active = m_window->GetActiveProject()) {
        ZynLayerManager* manager = active->GetLayerManager();
        for (int i = 0; i < manager->GetLayerCount(); ++i)
            expected << QString::fromStdString(manager->GetLayerAt(i)->GetName());
    }
    QStringList after;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        after << tree->topLevelItem(i)->text(1);
    QCOMPARE(after, expected);
    // The comparison above would also hold if the closed project were still active, as both lists
    // would come from it. The fixed name rules that out.
    QVERIFY(!after.contains(QStringLiteral("Stage")));
}

int main(int argc, char** argv)
{
    // The default surface format and the context sharing attribute have to be set before the
    // QApplication is created in order to take effect for its OpenGL widgets.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Created after the application and destroyed before it, as the widgets it owns need a living
    // QApplication.
    TestLayerEvents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_layerevents.moc"
