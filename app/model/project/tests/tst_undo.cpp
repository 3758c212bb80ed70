// Undo and redo on a project: round trips through the recording services,
// and the replay rules for hidden and locked layers, pasted objects,
// modifiers, layer changes, layer states and unfinished free drawings.
#include "UndoTestFakes.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerOperand.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <QSignalSpy>
#include <QtTest>

#include <vtkCubeSource.h>

#include <memory>

namespace {

// Compares all 16 elements with an absolute tolerance of 1e-9, so rounding from rebuilding a
// transform passes while a real change of place or angle does not.
bool sameMatrix(vtkTransform* a, vtkTransform* b)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (qAbs(a->GetMatrix()->GetElement(i, j) - b->GetMatrix()->GetElement(i, j)) > 1e-9)
                return false;
        }
    }
    return true;
}

// Must match the logged text exactly, because hiddenLayerHoldsTheWholeStep() counts it in the log.
// It is also what a refused step logs when the layer exists but is hidden.
const QString missingLayer = QStringLiteral("Error:The layer in which the object was present does not exist");

} // namespace

// Each private slot is a test that QtTest runs by itself, with initTestCase() once at the start
// and init() and cleanup() around each test. Every test therefore gets a new project with an empty
// set of recorded service calls, while the settings and product tables are shared by all of them.
class TestUndo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addUndoRedoRoundTrip();
    void transformSwapsBothWays();
    void transformUndoMovesDrawnPoints();
    void deletedFlownSystemKeepsItsArray();
    void undoOfGroupKeepsItsMembers();
    void hiddenLayerHoldsTheWholeStep();
    void lockedLayerRefusesUndo();
    void pasteUndoOnHiddenLayer();
    void modifierRedoWithTooManyOperands();
    void layerChangeOfVanishedLayersClearsHistory();
    void layerChangeMovesMicrophoneRecord();
    void subLayerLockUndoChangesNothing();
    void layerLockUndoRedo();
    void predictionSurfaceUndoRedo();
    void unfinishedDrawingRollsBack();

private:
    // Looked up on each call instead of being stored, because init() makes a new project for every
    // test.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynActionExecution* execution() const { return project()->GetActionExecution(); }
    ZynActionHistory& history() const { return execution()->GetHistory(); }
    ZynLayer* addLayer(const std::string& name);
    // Returns null when the add fails or yields another type. The add goes through the project and
    // is recorded as an undo step.
    ZynCuboid* addCuboid(const std::string& layer, double x);
    // A drawing started at the origin, its first point fixed.
    ZynFreeDraw* startDrawing(const std::string& layer);
    bool undo() { return project()->Undo(); }
    bool redo() { return project()->Redo(); }

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<RecordingCanvas> m_canvas;
    // Borrowed pointer: init() hands the ownership to the action execution and sets this anew for
    // each test.
    RecordingServices* m_services = nullptr;
};

void TestUndo::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // The tests compare exact undo counts, so the limit has to stay well above the few steps that
    // one test records.
    ZynUISettings::GetInstance()->setHistorySize(100);
    ZynLogWriter::GetWriter()->Init();
    // deletedFlownSystemKeepsItsArray() names this product for all three of its elements, so it
    // has to be written before that test runs.
    WriteFixtureProducts({ { "Box", 500.0, DistinctPoints(), true, true, QString() } });
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
}

void TestUndo::init()
{
    // Both fakes exist before the project is created and outlive it in cleanup(), so project code
    // that reports or draws finds them in place.
    m_messages = std::make_unique<FakeMessageHandler>();
    m_canvas = std::make_unique<RecordingCanvas>();
    // A failed comparison returns from init() at once, and QtTest then skips the test, so nothing
    // below runs without a project.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The tests place their objects at coordinates of 30 at most, well inside these limits.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    auto services = std::make_unique<RecordingServices>(project());
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    m_services = services.get();
    execution()->SetServices(std::move(services));
}

// QtTest calls this after a failed test too, so no project leaks into the next one. The project
// closes first, while the canvas and message fakes can still take its calls.
void TestUndo::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_canvas.reset();
    m_messages.reset();
}

ZynLayer* TestUndo::addLayer(const std::string& name)
{
    ZynLayerDescription description;
    description.name = name;
    return project()->GetLayerManager()->CreateLayer(description, std::string());
}

// Only the type, x and layer are set; the size and the other coordinates keep the request's
// defaults. Because the add is recorded, a test that wants another step at the top of the history
// clears it first.
ZynCuboid* TestUndo::addCuboid(const std::string& layer, double x)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    request.layerName = layer;
    const ZynAddObjectResult result = project()->AddObject(request);
    auto* cuboid = dynamic_cast<ZynCuboid*>(project()->GetObject(result.id));
    // The fake's set of shown objects is filled by hand here, so that a test can later check that
    // an undo took the object off the canvas.
    if (cuboid)
        m_canvas->shown.insert(cuboid->GetGUID());
    return cuboid;
}

// Fetches the drawing as the project's current free drawing, not by the id in the add result.
// Besides its fixed points it carries one rubber-band point, which counts in GetNumberOfPoints().
ZynFreeDraw* TestUndo::startDrawing(const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.layerName = layer;
    if (!project()->AddObject(request).success)
        return nullptr;
    return dynamic_cast<ZynFreeDraw*>(project()->GetFreeDrawObject());
}

// Relies on addCuboid() having recorded the add: undo must delete the cuboid through the services,
// and redo must ask them to create it again with the same id, size, place and face states.
void TestUndo::addUndoRedoRoundTrip()
{
    addLayer("A");
    ZynCuboid* cuboid = addCuboid("A", 3);
    QVERIFY(cuboid);
    // The id, the transform and the face count are copied now because the undo deletes the cuboid,
    // after which its pointer must not be used.
    const QString id = cuboid->GetGUID();
    vtkNew<vtkTransform> placed;
    placed->DeepCopy(cuboid->GetTransform());
    const int faces = cuboid->GetFaceCount();
    QCOMPARE(faces, 6);
    // Cleared so that the IsModified() check after the undo can only pass if the undo itself sets
    // the flag.
    project()->SetModified(false);

    QVERIFY(undo());
    QCOMPARE(m_services->deletions, QList<QStringList>({ { id } }));
    QVERIFY(!project()->GetObject(id));
    QVERIFY(!m_canvas->shown.contains(id));
    QVERIFY(project()->IsModified());
    QCOMPARE(history().GetRedoCount(), 1);

    // Created after the undo, so the count of 1 below belongs to the redo alone.
    QSignalSpy refreshed(
        ZynObjectPropertiesMapper::GetInstance(), SIGNAL(onUndoRedoGeometryRefresh(QString)));
    QVERIFY(redo());
    QCOMPARE(int(m_services->creations.size()), 1);
    const CreatedOperand& created = m_services->creations.front();
    QCOMPARE(created.id, id);
    QCOMPARE(created.type, int(ZYN_CUBOID));
    // No size was requested, so 5 by 10 by 2 is the default cuboid, carried through the delete and
    // back.
    QCOMPARE(created.dimensions[0], 5.0);
    QCOMPARE(created.dimensions[1], 10.0);
    QCOMPARE(created.dimensions[2], 2.0);
    // The flat array is row by row: index 3 is row 0, column 3, the x translation, and index 7 is
    // row 1, column 3, the y translation.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(created.matrix[i], placed->GetMatrix()->GetElement(i / 4, i % 4));
    QCOMPARE(created.prediction, QVector<int>(faces, 0));
    QCOMPARE(created.through, QVector<int>(faces, 1));
    QCOMPARE(created.reflective, QVector<int>(faces, 0));
    QCOMPARE(created.offsets.size(), faces);
    // This flag was noted while the redo was creating the object; the project's own replay and
    // bulk flags must be off again once the redo has returned.
    QVERIFY(created.replaying);
    QVERIFY(!project()->IsReplaying());
    QVERIFY(!project()->IsBulkUpdate());
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(history().GetUndoCount(), 1);

    // A failed re-creation leaves the action where it was.
    QVERIFY(undo());
    m_services->createResult = false;
    QVERIFY(!redo());
    QCOMPARE(history().GetRedoCount(), 1);
}

// The record and the object exchange their poses on each replay, so one record serves both
// directions. Before the undo the object has rotZ 30 and the record 0; after it the object has 0
// and the record 30; the redo swaps them back.
void TestUndo::transformSwapsBothWays()
{
    addLayer("A");
    ZynCuboid* cuboid = addCuboid("A", 0);
    vtkNew<vtkTransform> before;
    before->DeepCopy(cuboid->GetTransform());
    cuboid->GetProperties()->x = 4.0f;
    cuboid->GetProperties()->rotZ = 30.0f;
    // The property values alone do not move the object; this call turns them into its transform.
    QVERIFY(cuboid->MoveToPropertiesPosition(false, false));
    vtkNew<vtkTransform> moved;
    moved->DeepCopy(cuboid->GetTransform());
    // Drops the recorded add, so that the transform becomes the only step and first() below finds
    // it.
    history().Clear();
    // Recorded after the move, with the old transform passed in: the object already holds the new
    // one.
    execution()->RecordTransform(cuboid->GetGUID(), before);
    // Read again after the undo and the redo, so the same record has to travel between the two
    // lists rather than be rebuilt.
    ZynObjectPropertiesRecord* operand = history().GetUndoList().first()->GetObjectOperands().front();

    QVERIFY(undo());
    QVERIFY(sameMatrix(cuboid->GetTransform(), before));
    QVERIFY(sameMatrix(operand->transform, moved));
    QCOMPARE(cuboid->GetProperties()->rotZ, 0.0f);
    QCOMPARE(operand->rotation[2], 30.0);

    QVERIFY(redo());
    QVERIFY(sameMatrix(cuboid->GetTransform(), moved));
    QVERIFY(sameMatrix(operand->transform, before));
    QCOMPARE(cuboid->GetProperties()->rotZ, 30.0f);
}

// The panel and the project file read a drawing's model points: they must
// follow the transform that the undo puts back.
void TestUndo::transformUndoMovesDrawnPoints()
{
    addLayer("A");
    ZynFreeDraw* drawing = startDrawing("A");
    QVERIFY(drawing);
    drawing->AddPoint(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT);
    drawing->AddPoint(4, 2, 0, ZYN_FREE_DRAW_ADD_POINT);
    // Closing at the origin adds no further point: the list below has nine numbers, three points
    // of x, y and z.
    drawing->AddPoint(0, 0, 0, ZYN_FREE_DRAW_CLOSE);
    const QList<double> drawn = drawing->GetFreeDrawPoints();
    QCOMPARE(drawn, QList<double>({ 0, 0, 0, 4, 0, 0, 4, 2, 0 }));
    vtkNew<vtkTransform> before;
    before->DeepCopy(drawing->GetTransform());
    // An increment shifts the drawing by 10 whatever its current x property is, so the first point
    // goes from 0 to 10.
    drawing->GetProperties()->x += 10.0f;
    QVERIFY(drawing->MoveToPropertiesPosition(false, false));
    const QList<double> moved = drawing->GetFreeDrawPoints();
    QCOMPARE(moved.value(0), 10.0);
    history().Clear();
    execution()->RecordTransform(drawing->GetGUID(), before);
    QSignalSpy shown(
        ZynObjectPropertiesMapper::GetInstance(), SIGNAL(updateFreeDrawPoints(QList<double>, bool)));

    QVERIFY(undo());
    QCOMPARE(drawing->GetFreeDrawPoints(), drawn);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.first().first().value<QList<double>>(), drawn);
    QVERIFY(redo());
    QCOMPARE(drawing->GetFreeDrawPoints(), moved);
}

// Deleting a flown system also removes its array from the project, so the action's record must
// hold all that is needed to build both again. The test checks that copy and does not undo the
// deletion.
void TestUndo::deletedFlownSystemKeepsItsArray()
{
    const QStringList models { "Box", "Box", "Box" };
    const QList<double> splays { 0, 2, 4 };
    std::vector<ZynLoudSpeakerElement> elements;
    // Pairs each model with its splay angle and a channel counted from 1, giving (Box, 0, "1"),
    // (Box, 2, "2") and (Box, 4, "3").
    for (int i = 0; i < models.size(); ++i)
        elements.push_back({ models[i], splays[i], false, "P", QString::number(i + 1) });
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Fly", QString(), 0, 0, 10, 0, 0, 0, false, true, 0, 0);
    auto* array
        = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
    // The array has to be in the project before the loudspeaker is added: AddLoudSpeaker() gets
    // only the name "Fly", and the system object then turns up on this array.
    project()->InsertFlownArray(array);
    addLayer("A");
    const double position[3] = { 0, 0, 10 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    QVERIFY(project()->AddLoudSpeaker(position, rotation, models, splays, "A", true, "Fly", false,
        { false, false, false }, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false));
    ZynSystemObject* system = array->GetSystemObject();
    QVERIFY(system);
    history().Clear();

    bool touched = false;
    project()->DeleteObjects({ system->GetGUID() }, touched, 1);
    QVERIFY(touched);
    // The project no longer holds the array, so the copy in the record is checked after this
    // point, not the array pointer.
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty());
    QCOMPARE(history().GetUndoCount(), 1);
    const ZynAction* action = history().GetUndoList().first();
    QCOMPARE(action->GetDescription().first, QStringLiteral("Delete Loudspeaker"));
    const ZynObjectPropertiesRecord* operand = action->GetObjectOperands().front();
    const ZynSystemLoudSpeakerArray* copy = operand->GetArrayCopy(ZynObjectPropertiesRecord::FlownCopy);
    QVERIFY(copy);
    QCOMPARE(copy->GetAnchor()->GetType(), QStringLiteral("Flown Loudspeaker System"));
    QCOMPARE(copy->GetAnchor()->GetName(), QStringLiteral("Fly"));
    QCOMPARE(int(copy->GetElements().size()), 3);
    QCOMPARE(operand->elementModels, QList<QString>(models));
    // The record keeps the splay angles with the opposite sign: 0, 2 and 4 become 0, -2 and -4.
    QCOMPARE(operand->elementSplayAngles, QList<double>({ 0, -2, -4 }));
    QCOMPARE(operand->elementOutputChannels, QList<QString>({ "1", "2", "3" }));
    QVERIFY(operand->loudSpeaker);
    QVERIFY(!operand->outputData);
}

// Undoing the add of a group removes only the group. Its members, which were never inserted into
// the layer themselves, must end up there as the same objects and no longer count as grouped.
void TestUndo::undoOfGroupKeepsItsMembers()
{
    ZynLayer* layer = addLayer("A");
    auto* first = new ZynCuboid;
    auto* second = new ZynCuboid;
    for (ZynCuboid* member : { first, second }) {
        member->CreateGeometry();
        member->InitializeFaces();
    }
    // Only the second member gets a prediction face, so the undo must announce exactly one object
    // for meshing, and it must be this one.
    second->SetFacePredictionState(0, 1, 0.0, false, false);
    auto* group = new ZynObjectAssembly(ZYN_GROUP_OBJECT);
    group->SetMembers({ first, second });
    group->SetLayer(layer);
    layer->InsertObject(group);
    const QString groupId = group->GetGUID();
    std::vector<ZynObjectPropertiesRecord*> operands;
    execution()->CreateOperandFromObject(group, operands, false);
    history().Clear();
    execution()->RecordAction(ZYN_ACTION_ADD, operands);
    QSignalSpy meshed(ZynObjectPropertiesMapper::GetInstance(), SIGNAL(addObjToMeshList(ZynObject*)));

    QVERIFY(undo());
    QCOMPARE(m_services->deletions, QList<QStringList>({ { groupId } }));
    QVERIFY(!project()->GetObject(groupId));
    // Comparing pointers shows that the members were kept and not created again.
    QCOMPARE(layer->GetObject(first->GetGUID()), first);
    QCOMPARE(layer->GetObject(second->GetGUID()), second);
    QVERIFY(!first->IsGrouped());
    QCOMPARE(meshed.count(), 1);
    QCOMPARE(meshed.first().first().value<ZynObject*>(), static_cast<ZynObject*>(second));
}

// One step spans two layers. If any of them is hidden the whole step must be refused, so the check
// has to cover every operand before the first one moves.
void TestUndo::hiddenLayerHoldsTheWholeStep()
{
    addLayer("A");
    addLayer("B");
    ZynCuboid* first = addCuboid("A", 0);
    ZynCuboid* second = addCuboid("B", 20);
    std::vector<ZynObjectPropertiesRecord*> operands;
    vtkNew<vtkTransform> firstBefore, secondBefore;
    firstBefore->DeepCopy(first->GetTransform());
    secondBefore->DeepCopy(second->GetTransform());
    // The records are made before the move below, so they hold the old transforms that the undo is
    // to restore.
    for (ZynCuboid* cuboid : { first, second })
        execution()->CreateOperandFromObject(cuboid, operands, false);
    history().Clear();
    execution()->RecordAction(ZYN_ACTION_TRANSFORM, operands);
    for (ZynCuboid* cuboid : { first, second }) {
        cuboid->GetProperties()->y = 7.0f;
        QVERIFY(cuboid->MoveToPropertiesPosition(false, false));
    }
    vtkNew<vtkTransform> firstMoved, secondMoved;
    firstMoved->DeepCopy(first->GetTransform());
    secondMoved->DeepCopy(second->GetTransform());
    {
        // Without the blocker the toggle would become a step of its own and the undo would revert
        // that instead of the transform. The braces end the blocking before the undo.
        ZynActionRecordingBlocker quiet(execution());
        QCOMPARE(project()->GetLayerManager()->ToggleLayerVisibility("B", false, false, std::string()),
            int(ZynLayerManager::Done));
    }
    QCOMPARE(history().GetUndoCount(), 1);

    // The log is shared by all tests, so only the increase is compared, not the total.
    const int errors = countInLog(missingLayer);
    QVERIFY(!undo()); // nothing moves while a layer of the step is hidden
    QCOMPARE(countInLog(missingLayer), errors + 1);
    // The first cuboid must stay put as well, although its own layer A is visible.
    QVERIFY(sameMatrix(first->GetTransform(), firstMoved));
    QVERIFY(sameMatrix(second->GetTransform(), secondMoved));
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetRedoCount(), 0);

    {
        ZynActionRecordingBlocker quiet(execution());
        project()->GetLayerManager()->ToggleLayerVisibility("B", false, false, std::string());
    }
    QVERIFY(undo());
    QVERIFY(sameMatrix(first->GetTransform(), firstBefore));
    QVERIFY(sameMatrix(second->GetTransform(), secondBefore));
}

// A refusal must leave everything as it was, with the object, the services and the history
// untouched, so that the same undo works once the layer is unlocked.
void TestUndo::lockedLayerRefusesUndo()
{
    ZynLayer* layer = addLayer("L");
    ZynCuboid* cuboid = addCuboid("L", 0);
    const QString id = cuboid->GetGUID();
    layer->SetLocked(true);
    QVERIFY(!undo());
    QVERIFY(m_services->deletions.isEmpty());
    QVERIFY(project()->GetObject(id));
    QCOMPARE(history().GetUndoCount(), 1);

    layer->SetLocked(false);
    QVERIFY(undo());
    QVERIFY(!project()->GetObject(id));
    QCOMPARE(history().GetRedoCount(), 1);
}

// Unlike a transform, a paste can be undone while its layer is hidden; only a locked layer refuses
// it.
void TestUndo::pasteUndoOnHiddenLayer()
{
    ZynLayer* layer = addLayer("H");
    ZynCuboid* pasted = addCuboid("H", 0);
    // Stays on the same hidden layer as a control: the undo may take only the pasted cuboid off
    // the canvas.
    ZynCuboid* other = addCuboid("H", 20);
    const QString id = pasted->GetGUID();
    std::vector<ZynObjectPropertiesRecord*> operands;
    execution()->CreateOperandFromObject(pasted, operands, false);
    history().Clear();
    execution()->RecordAction(ZYN_ACTION_PASTE, operands);
    layer->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!layer->IsVisible());
    project()->SetPickedObjectIds({ other->GetGUID(), id });
    QSignalSpy hidden(ZynObjectPropertiesMapper::GetInstance(), SIGNAL(hidePropertiesWidgetUI()));

    QVERIFY(undo());
    QVERIFY(!project()->GetObject(id));
    QVERIFY(!m_canvas->shown.contains(id));
    QVERIFY(m_canvas->shown.contains(other->GetGUID()));
    QVERIFY(m_canvas->calls.indexOf("remove:" + id) >= 0);
    QCOMPARE(m_services->deletions, QList<QStringList>({ { id } }));
    // Once by the deletion, once because a removed object was picked.
    QCOMPARE(hidden.count(), 2);
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ other->GetGUID(), id }));

    // A locked layer refuses.
    QVERIFY(redo());
    layer->SetLocked(true);
    QVERIFY(!undo());
}

// Of the nine operands one is the modifier's result and eight are its sources. Undo accepts that
// many, but redo must refuse before it calls any service, leaving the counts at 8 creations and 1
// deletion.
void TestUndo::modifierRedoWithTooManyOperands()
{
    addLayer("A");
    std::vector<ZynObjectPropertiesRecord*> operands;
    for (int i = 0; i < 9; ++i)
        execution()->CreateOperandFromObject(addCuboid("A", 2.0 * i), operands, false);
    history().Clear();
    auto* action = new ZynModifierAction(1);
    action->SetActionData(ZYN_ACTION_MODIFY_OBJECT, operands, {});
    history().AddAction(action);

    QVERIFY(undo()); // the result goes, the eight sources come back
    QCOMPARE(m_services->deletions.size(), 1);
    QCOMPARE(int(m_services->creations.size()), 8);
    QVERIFY(!project()->IsBulkUpdate());

    QVERIFY(!redo());
    QCOMPARE(int(m_services->creations.size()), 8);
    QCOMPARE(m_services->deletions.size(), 1);
    // The bulk update flag has to be off after the refusal too, not only after the successful
    // undo.
    QVERIFY(!project()->IsBulkUpdate());
    QCOMPARE(history().GetRedoCount(), 1);
}

void TestUndo::layerChangeOfVanishedLayersClearsHistory()
{
    addLayer("A");
    ZynLayer* third = addLayer("Third");
    ZynCuboid* cuboid = addCuboid("Third", 0);
    history().Clear();
    // A filler step: with two steps in the history, a count of 0 shows that all of it was cleared,
    // not just the failing step.
    execution()->RecordAction(ZYN_ACTION_ADD, { new ZynObjectPropertiesRecord });
    auto* operand = new ZynObjectPropertiesRecord;
    operand->id = cuboid->GetGUID();
    operand->objectType = ZYN_CUBOID;
    operand->layerId = third->GetGUID();
    // Neither this id nor the next belongs to a layer of the project, while layerId does name the
    // layer that holds the cuboid.
    operand->previousLayerId = QStringLiteral("{11111111-1111-1111-1111-111111111111}");
    operand->newLayerId = QStringLiteral("{22222222-2222-2222-2222-222222222222}");
    execution()->RecordAction(ZYN_ACTION_CHANGE_LAYER, { operand });
    QCOMPARE(history().GetUndoCount(), 2);

    // The result is left unchecked on purpose of the counts below: what matters is that both lists
    // are empty and the cuboid stays in its layer.
    undo();
    QCOMPARE(history().GetUndoCount(), 0);
    QCOMPARE(history().GetRedoCount(), 0);
    QCOMPARE(third->GetObject(cuboid->GetGUID()), cuboid);

    // Only the new layer exists: nothing happens, the action stays.
    auto* kept = new ZynObjectPropertiesRecord;
    kept->id = cuboid->GetGUID();
    kept->layerId = third->GetGUID();
    kept->newLayerId = third->GetGUID();
    execution()->RecordAction(ZYN_ACTION_CHANGE_LAYER, { kept });
    QVERIFY(!undo());
    QCOMPARE(history().GetUndoCount(), 1);
}

// A microphone object has a separate record with its own layer id, which must follow each undo and
// redo along with the object.
void TestUndo::layerChangeMovesMicrophoneRecord()
{
    ZynLayer* from = addLayer("From");
    ZynLayer* to = addLayer("To");
    project()->InsertMicrophone(new ZynMicrophone("Mic"));
    vtkNew<vtkCubeSource> cube;
    // The source has no geometry until it is updated. The request only points to its output, so
    // the source must live until AddObject() returns.
    cube->Update();
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.layerName = "From";
    request.name = QStringLiteral("Mic");
    request.data = cube->GetOutput();
    const ZynAddObjectResult result = project()->AddObject(request);
    QVERIFY(result.success);
    auto* microphone = dynamic_cast<ZynSystemObject*>(project()->GetObject(result.id));
    QVERIFY(microphone);
    project()->GetLayerManager()->MoveObjectToLayer(microphone, from, to);
    // The history is cleared after the move and the change recorded by hand, which leaves exactly
    // one step to replay.
    history().Clear();
    execution()->RecordObjectLayerChange(microphone, from->GetGUID(), to->GetGUID());
    QCOMPARE(history().GetUndoList().first()->GetObjectOperands().front()->layerId, to->GetGUID());

    QVERIFY(undo());
    QCOMPARE(from->GetObject(result.id), microphone);
    QVERIFY(!to->GetObject(result.id));
    QCOMPARE(microphone->GetMicrophone()->layerId, from->GetGUID());
    QVERIFY(redo());
    QCOMPARE(to->GetObject(result.id), microphone);
    QCOMPARE(microphone->GetMicrophone()->layerId, to->GetGUID());

    // A locked destination refuses.
    QVERIFY(undo());
    to->SetLocked(true);
    QVERIFY(!redo());
    QCOMPARE(from->GetObject(result.id), microphone);
}

// With dxfSubLayer set, the step counts as replayed and moves to the redo list, but the lock of
// the layer itself must not change.
void TestUndo::subLayerLockUndoChangesNothing()
{
    ZynLayer* layer = addLayer("A");
    auto* operand = new ZynLayerOperand;
    operand->layerId = layer->GetGUID();
    operand->dxfSubLayer = true;
    operand->subLayerName = "walls";
    auto* action = new ZynAction;
    action->SetActionData(ZYN_ACTION_LAYER_LOCK, {}, { operand });
    history().Clear();
    history().AddAction(action);
    QVERIFY(undo());
    QVERIFY(!layer->IsLocked());
    QCOMPARE(history().GetRedoCount(), 1);
}

// Here the layer manager records the toggles itself. The layer is still locked when its visibility
// is toggled, so this also shows that a lock does not stop a visibility step from being undone.
void TestUndo::layerLockUndoRedo()
{
    ZynLayer* layer = addLayer("A");
    history().Clear();
    QCOMPARE(project()->GetLayerManager()->ToggleLayerLock("A", false, false, std::string()),
        int(ZynLayerManager::Done));
    QVERIFY(layer->IsLocked());
    QVERIFY(undo());
    QVERIFY(!layer->IsLocked());
    QVERIFY(redo());
    QVERIFY(layer->IsLocked());

    QCOMPARE(project()->GetLayerManager()->ToggleLayerVisibility("A", false, false, std::string()),
        int(ZynLayerManager::Done));
    QVERIFY(!layer->IsVisible());
    QVERIFY(undo());
    QVERIFY(layer->IsVisible());
    QVERIFY(m_canvas->calls.contains("refresh:A"));
}

void TestUndo::predictionSurfaceUndoRedo()
{
    addLayer("A");
    ZynCuboid* cuboid = addCuboid("A", 0);
    // The face states before the change, passed in because the cuboid already has the new ones
    // when the step is recorded: face 2 goes from 0 to 1 for prediction and face 4 from 1 to 0 for
    // through.
    const QList<int> before = QVector<int>(6, 0).toList(), through = QVector<int>(6, 1).toList();
    cuboid->SetFacePredictionState(2, 1, 0.0, false, false);
    cuboid->SetFaceThroughState(4, 0, false, nullptr);
    history().Clear();
    execution()->RecordPredictionSurfaceChange(cuboid, before, through, {}, QVector<double>(6, 0.0).toList());

    QVERIFY(undo());
    // The undo takes away the cuboid's only prediction face, so its mesh is withdrawn and its map
    // removed from the canvas.
    QCOMPARE(m_services->withdrawn, QStringList({ cuboid->GetGUID() }));
    QCOMPARE(cuboid->GetFacePredictionState(2), 0);
    QCOMPARE(cuboid->GetFaceThroughState(4), 1);
    QVERIFY(!cuboid->HasPredictionFace());
    QVERIFY(m_canvas->calls.contains("removeMap:" + cuboid->GetGUID()));

    QVERIFY(redo());
    QCOMPARE(cuboid->GetFacePredictionState(2), 1);
    QCOMPARE(cuboid->GetFaceThroughState(4), 0);
    QCOMPARE(m_services->withdrawn.size(), 1); // nothing was meshed before the redo
}

// For a drawing still in progress, undoing an add takes back the last click instead of deleting
// the object. The flag in the record decides between the two, as the second half shows.
void TestUndo::unfinishedDrawingRollsBack()
{
    addLayer("A");
    // Recorded as a second operand of the same step, to show that a rollback deletes none of the
    // step's objects.
    ZynCuboid* cuboid = addCuboid("A", 30);
    ZynFreeDraw* drawing = startDrawing("A");
    QVERIFY(drawing);
    QVERIFY(drawing->AddPoint(1, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing->AddPoint(1, 1, 0, ZYN_FREE_DRAW_ADD_POINT));
    // Three fixed points, (0, 0, 0), (1, 0, 0) and (1, 1, 0), plus the rubber-band point.
    QCOMPARE(drawing->GetNumberOfPoints(), vtkIdType(4));

    // The operand of the click that fixed (1, 1, 0): the fixed points then.
    std::vector<ZynObjectPropertiesRecord*> operands;
    execution()->CreateOperandFromObject(drawing, operands, false);
    operands.front()->freeDrawFinished = false;
    // The record was filled from the drawing with all four points; cutting it to three drops the
    // rubber-band point.
    operands.front()->freeDrawPoints->Resize(3);
    operands.front()->freeDrawPoints->SetNumberOfPoints(3);
    execution()->CreateOperandFromObject(cuboid, operands, false);
    history().Clear();
    execution()->RecordAction(ZYN_ACTION_ADD, operands);
    QSignalSpy points(
        ZynObjectPropertiesMapper::GetInstance(), SIGNAL(updateFreeDrawPoints(QList<double>, bool)));

    QVERIFY(undo());
    QVERIFY(project()->GetObject(drawing->GetGUID()));
    QVERIFY(project()->GetObject(cuboid->GetGUID()));
    QVERIFY(m_services->deletions.isEmpty());
    // Back to two fixed points and the rubber-band point, which stays where it was.
    QCOMPARE(drawing->GetNumberOfPoints(), vtkIdType(3));
    // Index 0 is the origin and 1 is (1, 0, 0), so the rubber-band point, still at y = 1, moves
    // from index 3 to 2.
    QCOMPARE(drawing->GetPendingIndex(), 2);
    QCOMPARE(drawing->GetLocalPoints()->GetPoint(1)[0], 1.0);
    QCOMPARE(drawing->GetLocalPoints()->GetPoint(2)[1], 1.0);
    QVERIFY(drawing->IsPending());
    QCOMPARE(points.count(), 1);
    QCOMPARE(points.first().at(1).toBool(), true);
    QCOMPARE(project()->GetFreeDrawObject(), drawing);

    // A finished drawing is deleted like any object; the tool goes back to drawing.
    m_canvas->firstViewTool = ZYN_TOOL_FREE_DRAWING;
    operands.clear();
    // This time the finished flag stays as the record was filled, so the undo takes the deleting
    // path.
    execution()->CreateOperandFromObject(drawing, operands, false);
    history().Clear();
    execution()->RecordAction(ZYN_ACTION_ADD, operands);
    const QString drawingId = drawing->GetGUID();
    QVERIFY(undo());
    QVERIFY(!project()->GetObject(drawingId));
    QVERIFY(!project()->GetFreeDrawObject());
    QCOMPARE(m_canvas->firstViewTool, ZYN_TOOL_FREE_DRAW);
}

// Supplies main() with a Qt application. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
