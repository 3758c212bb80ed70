// The main window's editing commands on a real project: grouping with its
// messages, the undo bracket of panel edits, delete with its refreshes,
// mirroring and rebuilding multilevel visual aids, Escape and the modifier
// buttons, and the conversion of an N-point source.
#include "ForwardingCanvas.h"
#include "MainWindowFixture.h"
#include "RecordingPanelCalls.h"
#include "SpeakerWindowFixture.h"
#include "common/ZynMachineKey.h"

#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/SystemFixture.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMultilevelVisualAidInsert.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <cmath>
#include <limits>
#include <memory>

// Each test drives a fresh ZynHomePage and reads the outcome from four places: the fake message
// handler, the project with its undo history, the recorded panel calls and the form's widgets. The
// recorder stands in for the panels, so a request to build a visual aid is noted in it and can be
// compared field by field.
class TestEditingCommands : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groupRefusals();
    void groupTwoCuboids();
    void undoBracketRecordsOneStep();
    void unpairedEndsRecordNothing();
    void refusedBeginIsReplaced();
    void deleteLoudspeakerClearsMapsAndTraces();
    void deleteMicrophoneKeepsMaps();
    void deleteRefreshesPanelsOnceAfterClearing();
    void deleteClearsTheCurrentSystem();
    void deleteNamedSystemRecordsOneDelete();
    void newCentreOfGravityInMillimetres();
    void mirrorNeedsOnePick();
    void mirrorOutsideLimitsWarns();
    void mirrorMakesAMirroredCopy();
    void equalPointsRecordNothing();
    void changedPointsRebuildOnlyThatAid();
    void escapeReleasesModifierButton();
    void nPointSourceCannotBeConverted();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    // Asks the window for its active project at every call and keeps no pointer, so the helpers
    // follow the window that init has just made.
    ZynActionHistory& history() const { return project()->GetActionExecution()->GetHistory(); }
    ZynObject* addCuboid(double x, const std::string& layer = std::string());
    ZynSystemObject* addFlown(const QString& name, double x);
    ZynObject* addMicrophone(const QString& name, double x);
    // Builds the aid through the insert dialog, as the project has no request for it here, and
    // returns null if the dialog or the new aid is not found.
    ZynObject* addVisualAid(const QList<double>& definition, double x);
    void pick(const QList<ZynObject*>& objects);
    // True if a message with exactly this text and title was given. The default title is empty, so
    // a message that carries a title is found only when the test names it.
    bool shown(const QString& text, const QString& title = QString()) const;

    QTemporaryDir m_appData;
    // Supplies the geometry for the test microphones. It is shared by all tests and updated once.
    vtkNew<vtkCubeSource> m_cube;
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Declared after the message handler, so it is destroyed before it; cleanup keeps the same
    // order.
    std::unique_ptr<ZynHomePage> m_window;
    // Not owned: the recorder belongs to m_window. The pointer is set anew in init and must not be
    // used after cleanup has destroyed the window.
    RecordingPanelCalls* m_calls = nullptr;
};

void TestEditingCommands::initTestCase()
{
    StartSpeakerWindowTestCase(m_appData.path());
    // GetOutput does not run a VTK pipeline by itself; without this update the microphones would
    // be given an empty mesh.
    m_cube->Update();
}

void TestEditingCommands::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    // The window's start and end reload the speaker data.
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    auto calls = std::make_unique<RecordingPanelCalls>();
    // Taken before the move, because the unique_ptr is null afterwards.
    m_calls = calls.get();
    m_window->SetPanelCallsForTesting(std::move(calls));
    // Wide enough for all objects the tests place, between x = -30 and x = 50. A test that needs a
    // refusal narrows the limits itself.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestEditingCommands::cleanup()
{
    // The window goes first, while the message handler is still in place for anything its end
    // reports.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

ZynObject* TestEditingCommands::addCuboid(double x, const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    request.layerName = layer;
    // AddObject hands back an id, which is looked up to get the object. Tests check the pointer
    // before they use it.
    return project()->GetObject(project()->AddObject(request).id);
}

ZynSystemObject* TestEditingCommands::addFlown(const QString& name, double x)
{
    ZynSystemObject* system = AddTestFlownSystem(project(), name, x);
    // The fake handler keeps messages to itself, so a refused system would show up as a bare null
    // pointer in the test. The warning puts the project's reasons into the test output.
    if (!system)
        qWarning() << "refused" << name << MessageTexts(*m_messages, ZYN_MESSAGE_WARNING)
                   << MessageTexts(*m_messages, ZYN_MESSAGE_ERROR);
    return system;
}

ZynObject* TestEditingCommands::addMicrophone(const QString& name, double x)
{
    return AddTestMicrophone(project(), name, x, m_cube->GetOutput());
}

ZynObject* TestEditingCommands::addVisualAid(const QList<double>& definition, double x)
{
    auto* dialog = m_window->findChild<ZynMultilevelVisualAidInsert*>();
    // The dialog may have been made without the window as its parent, so the top-level widgets are
    // searched when findChild has no result. The inner test keeps the first one found.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!dialog)
            dialog = qobject_cast<ZynMultilevelVisualAidInsert*>(widget);
    }
    if (!dialog)
        return nullptr;
    const QList<QString> before = project()->GetPickedObjectIds();
    const double reference[3] = { x, 0.0, 0.0 };
    const double none[3] = { 0.0, 0.0, 0.0 };
    // The count before the insertion gives the new aid its name: with no aid present it becomes
    // "Aid 1". The same expression is used in the search below, so the two must change together.
    const int count = project()->GetObjectCount(ZYN_MULTILEVEL_VISUAL_AID);
    dialog->CreateVisualAid(definition, QStringLiteral("Aid %1").arg(count + 1),
        project()->GetCurrentLayerName(), 0.0, 0.0, reference, {}, none, false);
    // The dialog returns no object, so the aid is searched by type and name on the current layer,
    // the one whose name was passed to it.
    ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
    for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
        ZynObject* object = it->second;
        if (object->IsMultilevelVisualAid() && object->GetName() == QStringLiteral("Aid %1").arg(count + 1))
            return object;
    }
    qWarning() << "no aid" << layer->GetObjectCount() << MessageTexts(*m_messages, ZYN_MESSAGE_WARNING);
    return nullptr;
}

void TestEditingCommands::pick(const QList<ZynObject*>& objects)
{
    // Cleared first, so that the picks are exactly the given objects in the given order. Some
    // tests rely on that order.
    project()->SetPickedObjectIds({});
    for (ZynObject* object : objects)
        project()->AddPickedObject(object->GetGUID(), false);
}

bool TestEditingCommands::shown(const QString& text, const QString& title) const
{
    for (const auto& message : m_messages->messages) {
        if (message.text == text && message.title == title)
            return true;
    }
    return false;
}

// Group ---------------------------------------------------------------------------------

void TestEditingCommands::groupRefusals()
{
    ZynObject* cuboid = addCuboid(0.0);
    ZynSystemObject* first = addFlown("Fly 1", 10.0);
    ZynSystemObject* second = addFlown("Fly 2", 20.0);
    ZynObject* microphone = addMicrophone("Mic 1", 30.0);
    QVERIFY(cuboid && first && second && microphone);

    pick({ cuboid });
    m_window->onActionGroupTriggered();
    QVERIFY(shown("Select at least two objects for grouping"));

    // Two systems and a cuboid: enough objects, but of mixed type.
    pick({ first, second, cuboid });
    m_window->onActionGroupTriggered();
    QVERIFY(shown("Cannot create Grouped Object. Selected objects must be of same type."));

    // These two also differ in type, yet the expected message is the one about microphones, so
    // that check has to come before the comparison of types.
    pick({ first, microphone });
    m_window->onActionGroupTriggered();
    QVERIFY(shown("Cannot group microphones"));

    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription description;
    description.name = "Other";
    QVERIFY(layers->CreateLayer(description, layers->GetCurrentLayerName()));
    ZynObject* elsewhere = addCuboid(40.0, "Other");
    QVERIFY(elsewhere);
    // Makes sure the cuboid really landed on the other layer; if it had not, the refusal below
    // would have nothing to refuse.
    QCOMPARE(QString::fromStdString(elsewhere->GetLayer()->GetName()), QString("Other"));
    // Same type and enough objects, so the layer is the one thing left that can be refused.
    pick({ cuboid, elsewhere });
    m_window->onActionGroupTriggered();
    QVERIFY(shown("Grouping can only be performed on objects in the same layer"));
    // Four refused attempts, four messages: none of them reported a second problem on top of the
    // first.
    QCOMPARE(int(m_messages->messages.size()), 4);
}

void TestEditingCommands::groupTwoCuboids()
{
    ZynObject* first = addCuboid(0.0);
    ZynObject* second = addCuboid(5.0);
    QVERIFY(first && second);
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // Pan is chosen and Explode is disabled beforehand, so that the Select tool and the enabled
    // action at the end must come from the grouping.
    canvas->SetActiveTool(ZYN_TOOL_PAN);
    m_window->GetForm()->actionExplode->setEnabled(false);
    pick({ first, second });
    m_window->onActionGroupTriggered();
    QVERIFY(m_messages->messages.empty());
    // The group takes the place of its two members in the selection.
    QCOMPARE(project()->GetPickedObjectCount(), 1);
    ZynObject* group = project()->GetPickedObjects().first();
    QCOMPARE(group->GetObjectType(), ZYN_GROUP_OBJECT);
    QTableWidget* table = m_window->GetForm()->GeometryTable;
    // Checked before currentRow is used, which would be -1 without a current item.
    QVERIFY(table->currentItem());
    QCOMPARE(table->item(table->currentRow(), 0)->text(), group->GetName());
    QVERIFY(m_window->GetForm()->actionExplode->isEnabled());
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas, 0)->GetActiveTool(), ZYN_TOOL_SELECT);
}

// Undo bracket ------------------------------------------------------------------------------

void TestEditingCommands::undoBracketRecordsOneStep()
{
    ZynSystemObject* system = addFlown("Fly", 0.0);
    QVERIFY(system);
    const QString id = system->GetGUID();
    double start[3];
    system->GetTransform()->GetPosition(start);
    // Adding the system is not part of the bracket. With the history emptied here, a count of 1
    // afterwards stands for the move alone.
    history().Clear();
    // True opens the bracket with the state before the edit and false closes it; the step is
    // recorded at the close.
    m_window->RecordSystemObjectTransform(id, true);
    // Setting the property does not move the object in itself; the call after it brings the
    // transform in line with the new value.
    system->GetProperties()->SetX(5.0f);
    system->MoveToPropertiesPosition(true, false);
    m_window->RecordSystemObjectTransform(id, false);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_TRANSFORM));
    double moved[3];
    system->GetTransform()->GetPosition(moved);
    // Proves that the system moved at all, from about 0 to about 5. Without this the comparison
    // after the undo would also hold if nothing had ever happened.
    QVERIFY(std::abs(moved[0] - start[0]) > 1.0);

    const int undo = 0;
    QVERIFY(project()->GetActionExecution()->PerfromLastOperation(&undo));
    // Fetched again by its id and not reached through the old pointer, so the test does not depend
    // on the undo keeping the same object alive.
    ZynObject* restored = project()->GetObject(id);
    QVERIFY(restored);
    double position[3];
    restored->GetTransform()->GetPosition(position);
    // The tolerance leaves room for rounding, as the properties take float values while the
    // transform works in double.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(position[i] - start[i]) < 1e-4, qPrintable(QString::number(position[i])));
}

void TestEditingCommands::unpairedEndsRecordNothing()
{
    ZynSystemObject* a = addFlown("A", 0.0);
    ZynSystemObject* b = addFlown("B", 10.0);
    QVERIFY(a && b);
    history().Clear();
    // Moves an object the way a panel edit does, so that in every case below there is a real
    // change that could have been recorded.
    auto move = [](ZynObject* object, float x) {
        object->GetProperties()->SetX(x);
        object->MoveToPropertiesPosition(true, false);
    };

    // An end without a begin.
    move(a, 3.0f);
    m_window->RecordSystemObjectTransform(a->GetGUID(), false);
    QCOMPARE(history().GetUndoCount(), 0);

    // A second end after a finished pair.
    m_window->RecordSystemObjectTransform(a->GetGUID(), true);
    move(a, 4.0f);
    m_window->RecordSystemObjectTransform(a->GetGUID(), false);
    // The complete pair counts, which shows that the lone end before it did not upset the bracket.
    QCOMPARE(history().GetUndoCount(), 1);
    move(a, 6.0f);
    m_window->RecordSystemObjectTransform(a->GetGUID(), false);
    // The first end used up the begin, so this second one has no start state and the count stays
    // at 1.
    QCOMPARE(history().GetUndoCount(), 1);

    // Begin A, end B.
    m_window->RecordSystemObjectTransform(a->GetGUID(), true);
    move(b, 12.0f);
    // The open begin belongs to A, so an end for B does not match it, even though B has really
    // moved.
    m_window->RecordSystemObjectTransform(b->GetGUID(), false);
    QCOMPARE(history().GetUndoCount(), 1);
}

void TestEditingCommands::refusedBeginIsReplaced()
{
    ZynSystemObject* a = addFlown("A", 0.0);
    ZynSystemObject* b = addFlown("B", 10.0);
    QVERIFY(a && b);
    history().Clear();
    // A's edit was refused: its begin never gets an end.
    m_window->RecordSystemObjectTransform(a->GetGUID(), true);
    // There is room for one open begin. B's takes the place of A's, and the end for B then finds
    // its own start state.
    m_window->RecordSystemObjectTransform(b->GetGUID(), true);
    b->GetProperties()->SetX(15.0f);
    b->MoveToPropertiesPosition(true, false);
    m_window->RecordSystemObjectTransform(b->GetGUID(), false);
    QCOMPARE(history().GetUndoCount(), 1);
    const ZynAction* action = history().GetUndoList().first();
    // One operand, and it is B: the abandoned begin left no trace of A in the step.
    QCOMPARE(int(action->GetObjectOperands().size()), 1);
    QCOMPARE(action->GetObjectOperands().front()->id, b->GetGUID());
}

// Delete ------------------------------------------------------------------------------------

void TestEditingCommands::deleteLoudspeakerClearsMapsAndTraces()
{
    ZynSystemObject* system = addFlown("Fly", 0.0);
    QVERIFY(system);
    pick({ system });
    // Made after the system was added and picked, so its list holds nothing but the calls of the
    // delete.
    ForwardingCanvas canvas(ZynCanvasManager::GetInstance());
    m_window->onActionDeleteTriggered();
    QVERIFY(!project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Fly"));
    // The whole list is compared, so one clearing of the maps is required and any further
    // forwarded call would fail the test.
    QCOMPARE(canvas.calls, QStringList({ "clearMaps:1" }));
    QCOMPARE(m_calls->Calls("ViewerClearLiveTrace"), QStringList({ "ViewerClearLiveTrace(-1)" }));
    QVERIFY(m_window->GetForm()->actionUndo->isEnabled());
    // With its system gone the selection has nothing left to convert, so both conversion commands
    // must be off.
    QVERIFY(!m_window->GetForm()->actionConvert_to_Flown_LoudSpeaker_System->isEnabled());
    QVERIFY(!m_window->GetForm()->actionConvert_to_individual_Loudspeakers->isEnabled());
    // The history was not cleared after the system was added, so the test looks at the type of the
    // first entry and not at the count.
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_DELETE));
}

void TestEditingCommands::deleteMicrophoneKeepsMaps()
{
    ZynObject* microphone = addMicrophone("Mic 1", 0.0);
    QVERIFY(microphone);
    pick({ microphone });
    ForwardingCanvas canvas(ZynCanvasManager::GetInstance());
    m_window->onActionDeleteTriggered();
    QVERIFY(!project()->GetMicrophoneObject("Mic 1"));
    // A microphone is no source of sound, so removing it leaves the calculated maps and the live
    // traces valid; neither may be cleared.
    QVERIFY(canvas.calls.isEmpty());
    QVERIFY(m_calls->Calls("ViewerClearLiveTrace").isEmpty());
}

void TestEditingCommands::deleteRefreshesPanelsOnceAfterClearing()
{
    ZynSystemObject* gone = addFlown("Gone", 0.0);
    ZynSystemObject* other = addFlown("Other", 10.0);
    QVERIFY(gone && other);
    // Puts the surviving system into the inventory, where the switch box can select it; the
    // refresh after the delete then has something to load.
    QVERIFY(m_window->GetInventoryModel()->AddItem("Other", "{other}", ZYN_INVENTORY_FLOWN_ARRAY, true));
    Ui_ZynHomePage* form = m_window->GetForm();
    form->comboBoxSwitch->setCurrentIndex(m_window->GetSwitchInventoryModel()->FindById("{other}").row());
    pick({ gone });
    // Choosing the entry may already have reached the panels, so the record starts again here.
    m_calls->calls.clear();
    // The project's deletion re-enters the fan-out through the hub while it runs.
    ZynObjectPropertiesMapper* hub = ZynObjectPropertiesMapper::GetInstance();
    // The hidden-widget signal arrives in the middle of the deletion and sets off another update
    // from there. The panels must still be refreshed once, not once per update.
    const QMetaObject::Connection reentry = connect(hub, &ZynObjectPropertiesMapper::hidePropertiesWidgetUI,
        hub, [hub] { hub->EmitUpdateObjectSettings(false); });
    m_window->onActionDeleteTriggered();
    // The hub is a single instance that outlives this test, so the connection would otherwise go
    // on firing in the tests that follow.
    disconnect(reentry);
    const QStringList loads = m_calls->Calls("LoadObject");
    QCOMPARE(loads, QStringList({ "LoadObject(1,Other,0)" }));
    const int load = m_calls->calls.indexOf(loads.first());
    const QStringList clears = m_calls->Calls("ClearCurrentObject");
    // The exact count guards against a second round of clearing caused by the nested update. It
    // has to be adjusted when the number of cleared panels changes.
    QCOMPARE(clears.size(), 11);
    // Compares the last clear with the one load: a clear after it would leave the panel empty
    // while a system is still selected.
    QVERIFY(m_calls->calls.lastIndexOf(clears.last()) < load);
}

void TestEditingCommands::deleteClearsTheCurrentSystem()
{
    ZynSystemObject* system = addFlown("Fly", 0.0);
    ZynSystemObject* kept = addFlown("Kept", 10.0);
    QVERIFY(system && kept);
    // Slot 0 is read back as the current flown system and slot 1 as the ground-stacked one. The
    // second slot is filled to show that the delete empties just the slot of the system it
    // removes.
    project()->SetCurrentSystem(0, system);
    project()->SetCurrentSystem(1, kept);
    // The current system is cleared before the project deletes anything: a
    // prediction surface picked first leaves the mesh queue (a hub signal)
    // while the system is still alive.
    ZynObject* surface = addCuboid(-10.0);
    QVERIFY(surface);
    surface->SetFacePredictionState(0, 1, 0.0, false, false);
    // The order matters: the surface comes first, so its signal is sent before the deletion gets
    // to the system.
    pick({ surface, system });
    QList<ZynSystemObject*> currentDuringDelete;
    ZynObjectPropertiesMapper* hub = ZynObjectPropertiesMapper::GetInstance();
    const QMetaObject::Connection watch = connect(hub, &ZynObjectPropertiesMapper::removeObjFromMeshList,
        this, [this, &currentDuringDelete] { currentDuringDelete << project()->GetCurrentFlownSystem(); });
    m_window->onActionDeleteTriggered();
    disconnect(watch);
    // If the signal never came, the list would be empty and first() would not be valid, so this is
    // checked beforehand.
    QVERIFY(!currentDuringDelete.isEmpty());
    // QCOMPARE needs both sides to have the same type, which a plain nullptr does not have.
    QCOMPARE(currentDuringDelete.first(), static_cast<ZynSystemObject*>(nullptr));
    QVERIFY(!project()->GetCurrentFlownSystem());
    QCOMPARE(project()->GetCurrentGroundStackedSystem(), kept);
    // Takes the kept system out of its slot again before the window and its project are torn down.
    project()->SetCurrentSystem(1, nullptr);
}

void TestEditingCommands::deleteNamedSystemRecordsOneDelete()
{
    ZynSystemObject* system = addFlown("Named", 0.0);
    QVERIFY(system && addFlown("Kept", 10.0));
    project()->SetCurrentSystem(0, system);
    history().Clear();
    // An unknown name deletes nothing and must not leave an empty undo step either.
    m_window->DeleteNamedSystem("Nobody");
    QCOMPARE(history().GetUndoCount(), 0);
    m_window->DeleteNamedSystem("Named");
    QVERIFY(!project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Named"));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).contains("Kept"));
    QVERIFY(!project()->GetCurrentFlownSystem());
    // One step for the named delete, although the system was also the current one and had to be
    // cleared from its slot.
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_DELETE));
}

void TestEditingCommands::newCentreOfGravityInMillimetres()
{
    ZynSystemObject* system = addFlown("Fly", 0.0);
    QVERIFY(system);
    project()->SetModified(false);
    m_calls->calls.clear();
    // The values arrive in metres and are stored in millimetres, a factor of 1000: 0.25 becomes
    // 250, -1.5 becomes -1500 and 2.0 becomes 2000.
    m_window->UpdateSystemModel(system->GetLoudSpeakerArray(), 0.25, -1.5, 2.0);
    QCOMPARE(system->GetCog()[0], 250.0);
    QCOMPARE(system->GetCog()[1], -1500.0);
    QCOMPARE(system->GetCog()[2], 2000.0);
    QVERIFY(project()->IsModified());
    // The recorder was emptied just before the update, so this is one refresh for the one change.
    QCOMPARE(m_calls->Calls("ExpressRefreshArray").size(), 1);
}

// Mirror and visual aids ----------------------------------------------------------------------

void TestEditingCommands::mirrorNeedsOnePick()
{
    ZynObject* aid = addVisualAid({ 10.0, 0.0, 0.0, 20.0, 10.0, 0.0 }, 5.0);
    ZynObject* cuboid = addCuboid(-30.0);
    QVERIFY(aid && cuboid);
    // Two picks, one of which could be mirrored alone; the tools must not choose it on their own.
    pick({ aid, cuboid });
    const int objects = project()->GetLayerManager()->GetCurrentLayer()->GetObjectCount();
    m_window->xMirrorToolSelected();
    m_window->yMirrorToolSelected();
    QVERIFY(m_calls->visualAids.empty());
    QCOMPARE(project()->GetLayerManager()->GetCurrentLayer()->GetObjectCount(), objects);
    // The tools do nothing here and also say nothing: no request, no new object and no message.
    QVERIFY(m_messages->messages.empty());
}

void TestEditingCommands::mirrorOutsideLimitsWarns()
{
    ZynObject* aid = addVisualAid({ 10.0, 0.0, 0.0, 20.0, 10.0, 0.0 }, 50.0);
    QVERIFY(aid);
    // Narrowed after the aid was placed. Mirroring in x turns its 50 into -50, which lies below
    // the new lower limit of -20.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-20, 100, -100, 100, -100, 100);
    pick({ aid });
    double before[3];
    aid->GetPosition(before);
    const float x = aid->GetProperties()->GetX();
    m_window->xMirrorToolSelected();
    QVERIFY(shown("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits",
        "Object out of bounds"));
    QVERIFY(m_calls->visualAids.empty());
    double after[3];
    aid->GetPosition(after);
    // The refusal must leave the original where it was, both in its position and in its
    // properties.
    QCOMPARE(after[0], before[0]);
    QCOMPARE(aid->GetProperties()->GetX(), x);
}

void TestEditingCommands::mirrorMakesAMirroredCopy()
{
    const QList<double> definition { 10.0, 0.0, 0.0, 20.0, 10.0, 0.0 };
    ZynObject* aid = addVisualAid(definition, 5.0);
    QVERIFY(aid);
    pick({ aid });
    double reference[3];
    double position[3];
    aid->GetReferencePosition(reference);
    aid->GetPosition(position);
    // Read before the mirroring, since the copy is named after the next number: one existing aid
    // gives "Multilevel Visual Aid 2".
    const int count = project()->GetObjectCount(ZYN_MULTILEVEL_VISUAL_AID);
    m_window->yMirrorToolSelected();
    QVERIFY(m_messages->messages.empty());
    QCOMPARE(int(m_calls->visualAids.size()), 1);
    const ZynVisualAidRequest& request = m_calls->visualAids.front();
    QCOMPARE(request.name, QStringLiteral("Multilevel Visual Aid %1").arg(count + 1));
    QCOMPARE(request.definition, definition);
    QCOMPARE(request.layerName, QString::fromStdString(aid->GetLayer()->GetName()));
    // Mirroring in y turns the sign of y in the reference and in the position, while x is kept.
    QCOMPARE(request.reference[0], reference[0]);
    QCOMPARE(request.reference[1], -reference[1]);
    QCOMPARE(request.position[0], position[0]);
    QCOMPARE(request.position[1], -position[1]);
    QVERIFY(request.hasPosition);
    // A mirrored copy names the aid it was made from, which still exists. The rebuild after
    // changed points leaves this empty, because there the old aid has been deleted.
    QCOMPARE(request.source, aid);
    double after[3];
    aid->GetPosition(after);
    QCOMPARE(after[1], position[1]);
}

void TestEditingCommands::equalPointsRecordNothing()
{
    ZynObject* aid = addVisualAid({ 10.0, 0.0, 0.0, 20.0, 10.0, 0.0 }, 5.0);
    QVERIFY(aid);
    history().Clear();
    const QList<double> points = aid->GetMultilevelVisualAidPoints();
    // The points go in just as they were read, so the call has to end before it deletes, records
    // or requests anything.
    m_window->updateMLVApoints(aid, std::vector<double>(points.begin(), points.end()));
    QCOMPARE(history().GetUndoCount(), 0);
    QVERIFY(m_calls->visualAids.empty());
    QVERIFY(project()->GetObject(aid->GetGUID()));

    // An aid on a locked layer survives the delete: it is not rebuilt beside
    // itself, and the picks stay.
    ZynObject* other = addCuboid(-30.0);
    QVERIFY(other);
    // The cuboid is picked as well, so that a selection lost or reordered on the way would be
    // noticed.
    pick({ aid, other });
    history().Clear();
    // The lock keeps the project from deleting the aid. These points do differ, so the call gets
    // past the comparison and as far as the delete.
    aid->GetLayer()->SetLocked(true);
    m_window->updateMLVApoints(aid, { 12.0, 0.0, 0.0, 24.0, 5.0, 0.0 });
    aid->GetLayer()->SetLocked(false);
    QVERIFY(project()->GetObject(aid->GetGUID()));
    QVERIFY(m_calls->visualAids.empty());
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ aid->GetGUID(), other->GetGUID() }));
    QCOMPARE(history().GetUndoCount(), 0);

    // A NaN never equals itself: the same list counts as changed.
    QList<double> withNaN = points;
    withNaN[0] = std::numeric_limits<double>::quiet_NaN();
    // Stored and passed points hold the same NaN in the same place, so nothing but the comparison
    // of NaN with itself can make them differ.
    aid->SetMultilevelVisualAidPoints(withNaN);
    m_window->updateMLVApoints(aid, std::vector<double>(withNaN.begin(), withNaN.end()));
    // The earlier calls in this test requested nothing, so the one request must come from this
    // call.
    QCOMPARE(int(m_calls->visualAids.size()), 1);
}

void TestEditingCommands::changedPointsRebuildOnlyThatAid()
{
    ZynObject* aid = addVisualAid({ 10.0, 0.0, 0.0, 20.0, 10.0, 0.0 }, 5.0);
    ZynObject* cuboid = addCuboid(-30.0);
    QVERIFY(aid && cuboid);
    aid->GetProperties()->SetRotationZ(30.0f);
    // Name, layer and position are copied out now, because the update deletes the aid and the
    // pointer must not be used after it.
    const QString name = aid->GetName();
    const QString layer = QString::fromStdString(aid->GetLayer()->GetName());
    double position[3];
    aid->GetPosition(position);
    pick({ aid, cuboid });
    history().Clear();
    const std::vector<double> levels { 12.0, 0.0, 0.0, 24.0, 5.0, 0.0 };
    m_window->updateMLVApoints(aid, levels);

    // The one step is the delete of the old aid. The rebuild reaches the recorder as a request and
    // adds no step here.
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_DELETE));
    QVERIFY(project()->GetObject(cuboid->GetGUID()));
    // The aid was picked too, but just its own id leaves the selection; the cuboid stays picked
    // and alive.
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ cuboid->GetGUID() }));
    QCOMPARE(int(m_calls->visualAids.size()), 1);
    const ZynVisualAidRequest& request = m_calls->visualAids.front();
    QCOMPARE(request.definition, QList<double>(levels.begin(), levels.end()));
    QCOMPARE(request.name, name);
    QCOMPARE(request.layerName, layer);
    QCOMPARE(request.rotationZ, 30.0);
    QCOMPARE(request.rotationX, 0.0);
    // The old position serves as both reference and position of the new aid, so it is rebuilt in
    // the same place.
    QCOMPARE(request.reference[0], position[0]);
    QCOMPARE(request.position[0], position[0]);
    QVERIFY(request.hasPosition);
    QVERIFY(!request.source);
}

// Escape and conversions -------------------------------------------------------------------------

void TestEditingCommands::escapeReleasesModifierButton()
{
    Ui_ZynHomePageSideBarWidget* side = m_window->GetSideBarForm();
    Ui_ZynHomePage* form = m_window->GetForm();
    // The side bar button and its menu action are two controls for one state and must switch
    // together.
    m_window->SetActiveModifierButton(side->extrudeBtn);
    QVERIFY(side->extrudeBtn->isChecked());
    QVERIFY(form->actionExtrude->isChecked());
    // Choosing a second modifier releases the first one in both places, so no two of them are
    // active at once.
    m_window->SetActiveModifierButton(side->trimBtn);
    QVERIFY(!side->extrudeBtn->isChecked());
    QVERIFY(!form->actionExtrude->isChecked());
    // Moving is blocked while a modifier is active, and Escape has to give it back.
    QVERIFY(!side->moveBtn->isEnabled());
    QCOMPARE(m_window->GetCurrentModifierButton(), side->trimBtn);

    m_window->OnEscapeKeyPressed();
    QVERIFY(!side->trimBtn->isChecked());
    QVERIFY(!form->actionTrim->isChecked());
    QVERIFY(!m_window->GetCurrentModifierButton());
    QVERIFY(side->moveBtn->isEnabled());
    // Escape also returns the first view to the Select tool, so a cancelled modifier leaves no
    // tool behind.
    QCOMPARE(ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->GetActiveTool(), ZYN_TOOL_SELECT);

    m_window->SetActiveModifierButton(side->unionBtn);
    // The second way out, without the Escape key, must release the button and the menu action just
    // the same.
    m_window->OnDisableModifierButton();
    QVERIFY(!side->unionBtn->isChecked());
    QVERIFY(!form->actionUnion->isChecked());

    const QList<QAction*> menu { form->actionExtrude, form->actionOffset, form->actionUnion,
        form->actionIntersect, form->actionSubtract };
    for (QAction* action : menu)
        action->setChecked(true);
    // With true, Extrude keeps its check mark; the call without an argument below clears all five.
    m_window->ResetModifiersMenuOptions(true);
    QVERIFY(form->actionExtrude->isChecked());
    m_window->ResetModifiersMenuOptions();
    for (QAction* action : menu)
        QVERIFY(!action->isChecked());
}

void TestEditingCommands::nPointSourceCannotBeConverted()
{
    const QString name = "NPS";
    // Two elements of the "Box" product that init has written, at 0.0 and 5.0. The lists passed to
    // AddNPSLoudSpeaker below have one entry per element and must be kept in step with these.
    std::vector<ZynLoudSpeakerElement> elements { { "Box", 0.0, false, "P", "1" },
        { "Box", 5.0, false, "P", "2" } };
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    auto* array = new ZynNPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    // The array is put into the project under its name first; AddNPSLoudSpeaker is then given the
    // same name, and the system object is read back from this array.
    project()->InsertNPointSourceArray(array);
    const double position[3] = { 0, 0, 0 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    QVERIFY(project()->AddNPSLoudSpeaker(position, rotation, { "Box", "Box" }, { 0.0, 5.0 }, std::string(),
        true, name, false, { false, false }, 0, 0, 0, {}, 0, false, addToLayer, 0, false, false));
    ZynSystemObject* system = array->GetSystemObject();
    QVERIFY(system);
    pick({ system });
    m_window->onActionConvertToIndividualLoudspeakersTriggered();
    // The refusal is one error message, and the source must still be in its map afterwards: a
    // failed conversion may not remove what it could not convert.
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_ERROR), QStringList({ "Loudspeaker array not found" }));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY).contains(name));
}

int main(int argc, char** argv)
{
    // As with any Qt program that shares OpenGL contexts, these two settings have no proper effect
    // once the application object exists, so they stay above it.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestEditingCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editingcommands.moc"
