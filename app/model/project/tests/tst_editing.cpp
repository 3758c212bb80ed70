// Editing placements through the project (the finish test, refusal with
// restore, what a loudspeaker or microphone edit clears, the shift of the
// whole model and its undo), grouping and ungrouping, alignment, mirroring
// and the modifier and extrusion checks.
#include "EditingTestFixture.h"
#include "SystemFixture.h"

#include "model/project/ZynAction.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"

#include "tests/support/NearCompare.h"

#include <QSignalSpy>
#include <QtTest>
#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <memory>

// Drives editing calls on a live project and reads the outcome back from object properties and
// transforms, the undo history, mapper signals, and the calls and messages captured by the test
// doubles. The fixture is set up once for the run and again around each test; the cube source
// alone is kept here for the whole run. Helpers add an object and update it before the test edits
// it, because an edit reads the placement back through the views' actors. A test that counts undo
// steps clears the history after its setup, so the counts belong to the operation under test.
class TestEditing : public QObject, private EditingTestFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void finishRecordsOnlyARealChange();
    void loudspeakerEditClearsResultsMicrophoneMayNot();
    void refusedFreeDrawPlacementChangesNothing();
    void freeDrawStepsRecordAdds();
    void freeDrawGoesWithItsLayer();
    void shiftMovesAnchorsAndUndoes();
    void groupingGeometries();
    void groupingSystemsAndMicrophones();
    void ungroupingQueuesSurfaces();
    void alignChangesOnlyThatAxis();
    void mirrorOutsideTheLimitsWarns();
    void modifierAndExtrusionCodes();

private:
    ZynObject* addCuboid(double x, double y = 0.0, double z = 0.0);
    ZynSystemObject* addFlown(const QString& name, double x);
    ZynSystemObject* addMicrophone(const QString& name, double x);

    // The shape given to each test microphone; it is built once and only read afterwards.
    vtkNew<vtkCubeSource> m_cube;
};

void TestEditing::initTestCase()
{
    SetUpRun();
    // GetOutput returns the data without running the pipeline, so without this update the
    // microphones would be built from an empty shape.
    m_cube->Update();
}

void TestEditing::init()
{
    SetUpTest();
}

void TestEditing::cleanup()
{
    TearDownTest();
}

ZynObject* TestEditing::addCuboid(double x, double y, double z)
{
    ZynObject* cuboid = AddTestCuboid(x, y, z);
    if (cuboid)
        cuboid->Update({}, false); // the views' actors: edits read the placement back through them
    return cuboid;
}

// A null from the fixture is passed on, so a caller can check the result before using it.
ZynSystemObject* TestEditing::addFlown(const QString& name, double x)
{
    ZynSystemObject* system = AddFlownBoxes(name, x, 1);
    if (system)
        system->Update({}, false);
    return system;
}

ZynSystemObject* TestEditing::addMicrophone(const QString& name, double x)
{
    ZynSystemObject* system = AddTestMicrophone(project(), name, x, m_cube->GetOutput());
    if (system)
        system->Update({}, false);
    return system;
}

void TestEditing::finishRecordsOnlyARealChange()
{
    ZynObject* cuboid = addCuboid(1.0, 2.0, 3.0);
    const QString id = cuboid->GetGUID();
    // Drops whatever the setup recorded, so that the counts below start from zero.
    history().Clear();

    // Released where it started.
    project()->SaveObjectTransform(id, false);
    // The current placement equals the saved one, so finishing is accepted but adds no undo step.
    QVERIFY(project()->ModifyObject(id, true, true, true, true, true));
    QCOMPARE(history().GetUndoCount(), 0);

    // Rotation only: one Transform action holding the saved placement.
    project()->SaveObjectTransform(id, false);
    vtkNew<vtkTransform> saved;
    saved->DeepCopy(project()->GetWorkingTransform());
    // The angle goes into the properties first and is then applied to the object, so the edit
    // finds a placement that differs from the saved one.
    cuboid->GetProperties()->SetRotationZ(30.0f);
    cuboid->MoveToPropertiesPosition(true, false);
    // The second flag is all that differs from the next call: while it is false the edit is
    // accepted but not recorded, as during a drag that is still going on.
    QVERIFY(project()->ModifyObject(id, false, false, true, false, false));
    QCOMPARE(history().GetUndoCount(), 0); // not finished yet
    QVERIFY(project()->ModifyObject(id, false, true, true, false, false));
    QCOMPARE(history().GetUndoCount(), 1);
    const ZynAction* action = history().GetUndoList().first();
    QCOMPARE(action->GetType(), int(ZYN_ACTION_TRANSFORM));
    double before[3];
    action->GetObjectOperands().front()->transform->GetOrientation(before);
    // The operand carries the placement from before the edit, angle 0 and not the 30 degrees just
    // set, because that is what undo has to put back.
    TARVEK_COMPARE_NEAR(before[2], 0, 1e-6);

    // apply false and an unknown id change nothing.
    QVERIFY(project()->ModifyObject(id, true, true, false, true, true));
    QVERIFY(project()->ModifyObject("{00000000-0000-0000-0000-000000000000}", true, true, true, true, true));
    QCOMPARE(history().GetUndoCount(), 1);
}

void TestEditing::loudspeakerEditClearsResultsMicrophoneMayNot()
{
    ZynSystemObject* system = addFlown("Fly", 0);
    ZynSystemObject* microphone = addMicrophone("Mic", 5);
    QVERIFY(system && microphone);
    // One spy covers the whole test and is not reset, so the expected counts are cumulative: 1
    // after the loudspeaker, still 1 after the first microphone edit, 2 at the end.
    QSignalSpy traces(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::ClearMVTrace);
    // Starts from an up-to-date prediction; otherwise the check for an outdated one could pass
    // without the edit doing anything.
    project()->SetPredictionOutdated(false);

    system->GetProperties()->SetX(3.0f);
    system->MoveToPropertiesPosition(true, false);
    QVERIFY(project()->ModifyObject(system->GetGUID(), true, true, true, false, false));
    QVERIFY(m_canvas->calls.contains("clearMaps:1"));
    QCOMPARE(traces.count(), 1);
    QVERIFY(project()->IsPredictionOutdated());
    // The loudspeaker array keeps its own anchor beside the object's properties, and a finished
    // edit has to bring it along.
    QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetX(), 3.0);

    m_canvas->calls.clear();
    microphone->GetProperties()->SetX(6.0f);
    microphone->MoveToPropertiesPosition(true, false);
    QVERIFY(project()->ModifyObject(microphone->GetGUID(), true, true, true, false, false));
    // The microphone has moved, but it is not yet among the microphones chosen for the prediction,
    // so the traces stay.
    QCOMPARE(traces.count(), 1);
    QCOMPARE(microphone->GetMicrophone()->x, 6.0);
    project()->SetMicrophonesForPrediction({ "Mic" });
    // Nothing has moved since the previous call. The traces are cleared because the microphone is
    // now named for the prediction, not because its position changed.
    QVERIFY(project()->ModifyObject(microphone->GetGUID(), true, true, true, false, false));
    QCOMPARE(traces.count(), 2);
}

void TestEditing::refusedFreeDrawPlacementChangesNothing()
{
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.doNotStartDrawing = true;
    auto* drawing = dynamic_cast<ZynFreeDraw*>(project()->GetObject(project()->AddObject(request).id));
    QVERIFY(drawing);
    // The nine numbers are three points of x, y and z: (0, 0, 0), (2, 0, 0) and (2, 2, 0).
    project()->FinishFreeDraw({ 0, 0, 0, 2, 0, 0, 2, 2, 0 }, true, true);
    const QList<double> points = drawing->GetFreeDrawPoints();
    const float x = drawing->GetProperties()->x;
    history().Clear();

    // The panel set a placement outside the limits: the drawing stays where it was.
    vtkNew<vtkTransform> before;
    before->DeepCopy(drawing->GetTransform());
    drawing->GetProperties()->SetX(500.0f);
    QVERIFY(!project()->ModifyObject(drawing->GetGUID(), true, true, true, true, true));
    // A refusal leaves the typed value in the properties, while the points and the transform keep
    // the old placement; the checks below rely on that difference.
    QCOMPARE(drawing->GetProperties()->x, 500.0f);
    QCOMPARE(drawing->GetFreeDrawPoints(), points);
    double a[3], b[3];
    before->GetPosition(a);
    drawing->GetTransform()->GetPosition(b);
    // Comparing x is enough here, as x is the one coordinate the test edits.
    QCOMPARE(a[0], b[0]);
    Q_UNUSED(x);
    QCOMPARE(history().GetUndoCount(), 0);
}

void TestEditing::freeDrawStepsRecordAdds()
{
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    auto* drawing = dynamic_cast<ZynFreeDraw*>(project()->GetObject(project()->AddObject(request).id));
    QVERIFY(drawing);
    // Without doNotStartDrawing the new object becomes the project's current drawing, and
    // AddPointToFreeDraw, which takes no id, works on that one.
    QCOMPARE(project()->GetFreeDrawObject(), drawing);
    history().Clear();

    // Moving the pending point is not a step of its own. It also does not turn the add at the same
    // coordinates into a repeated point.
    project()->AddPointToFreeDraw(1.0, 0.0, 0.0, ZYN_FREE_DRAW_MOVE_POINT);
    QCOMPARE(history().GetUndoCount(), 0);
    project()->AddPointToFreeDraw(1.0, 0.0, 0.0, ZYN_FREE_DRAW_ADD_POINT);
    QCOMPARE(history().GetUndoCount(), 1);
    // The undo list has its newest action first, so first() is the point just added.
    const ZynObjectPropertiesRecord* added = history().GetUndoList().first()->GetObjectOperands().front();
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_ADD));
    QCOMPARE(added->id, drawing->GetGUID());
    QVERIFY(!added->freeDrawFinished);
    QVERIFY(added->keepExtraRow);
    // The pending point is left out while the drawing runs.
    QCOMPARE(added->freeDrawPoints->GetNumberOfPoints(), drawing->GetLocalPoints()->GetNumberOfPoints() - 1);

    // A repeated point is refused and recorded nowhere.
    project()->AddPointToFreeDraw(1.0, 0.0, 0.0, ZYN_FREE_DRAW_ADD_POINT);
    QCOMPARE(history().GetUndoCount(), 1);
    project()->AddPointToFreeDraw(1.0, 1.0, 0.0, ZYN_FREE_DRAW_ADD_POINT);
    project()->AddPointToFreeDraw(0.0, 1.0, 0.0, ZYN_FREE_DRAW_ADD_POINT);
    // Closing at the coordinates of the last point is accepted, although adding a point there
    // again would be refused.
    project()->AddPointToFreeDraw(0.0, 1.0, 0.0, ZYN_FREE_DRAW_CLOSE);
    // Three accepted points and the close make four steps; the repeated point is not among them.
    QCOMPARE(history().GetUndoCount(), 4);
    const ZynObjectPropertiesRecord* closed = history().GetUndoList().first()->GetObjectOperands().front();
    QVERIFY(closed->freeDrawClosed);
    // Once closed there is no pending point to leave out, so the record holds the full number of
    // points instead of one fewer.
    QCOMPARE(closed->freeDrawPoints->GetNumberOfPoints(), drawing->GetLocalPoints()->GetNumberOfPoints());
}

void TestEditing::freeDrawGoesWithItsLayer()
{
    ZynLayerDescription description;
    description.name = "Sketch";
    QVERIFY(project()->GetLayerManager()->CreateLayer(description, std::string()));
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.layerName = "Sketch";
    QVERIFY(project()->AddObject(request).success);
    project()->AddPointToFreeDraw(1.0, 0.0, 0.0, ZYN_FREE_DRAW_ADD_POINT);
    QVERIFY(project()->GetFreeDrawObject());

    // Removing the layer mid-drawing: the next points reach no freed drawing.
    QCOMPARE(project()->GetLayerManager()->RemoveLayer("Sketch"), int(ZynLayerManager::Removed));
    // The project has to forget the drawing when its layer goes, or its pointer would be left
    // dangling.
    QVERIFY(!project()->GetFreeDrawObject());
    // These calls have no checks after them: the test passes if they return quietly with no
    // current drawing.
    project()->AddPointToFreeDraw(1.0, 1.0, 0.0, ZYN_FREE_DRAW_ADD_POINT);
    project()->ComputeFreeDrawFaceNormals();
    project()->PlaceFreeDrawAsVisualAid(0.0, 0.0, 0.0, 0.0, true, 0);
}

void TestEditing::shiftMovesAnchorsAndUndoes()
{
    ZynObject* cuboid = addCuboid(1.0, 2.0, 3.0);
    ZynSystemObject* system = addFlown("Fly", 4.0);
    QVERIFY(system);
    // Read back instead of assuming the value passed to addFlown, so the test holds wherever the
    // fixture puts the system.
    const float systemX = system->GetProperties()->x;
    const float systemZ = system->GetProperties()->z;
    double start[3];
    cuboid->GetTransform()->GetPosition(start);
    history().Clear();

    project()->ShiftAllObjects(1.0, -2.0, 0.5);
    // Both objects share a single action, so the one Undo below restores the whole model.
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_TRANSFORM));
    // The offsets are subtracted: x is 1 - 1 = 0 and y is 2 - (-2) = 4.
    QCOMPARE(cuboid->GetProperties()->x, 0.0f);
    QCOMPARE(cuboid->GetProperties()->y, 4.0f);
    const ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    // The anchor returns doubles and the properties hold floats; the cast is needed because
    // QCOMPARE wants both sides of one type.
    QCOMPARE(float(anchor->GetX()), system->GetProperties()->x);
    QCOMPARE(float(anchor->GetX()), systemX - 1.0f);
    QCOMPARE(float(anchor->GetZ()), systemZ - 0.5f);

    QVERIFY(project()->Undo());
    double p[3];
    cuboid->GetTransform()->GetPosition(p);
    // Allows for rounding in the transform, and prints both positions on failure, which a plain
    // QVERIFY would not.
    QVERIFY2(qAbs(p[0] - start[0]) < 1e-5 && qAbs(p[1] - start[1]) < 1e-5,
        qPrintable(QStringLiteral("%1 %2 / %3 %4").arg(p[0]).arg(p[1]).arg(start[0]).arg(start[1])));
    QCOMPARE(cuboid->GetProperties()->x, 1.0f);
    QCOMPARE(system->GetProperties()->x, systemX);
    // Undo must restore the anchor too, not just the properties, or the two would disagree after
    // it.
    QCOMPARE(float(system->GetLoudSpeakerArray()->GetAnchor()->GetX()), systemX);
}

void TestEditing::groupingGeometries()
{
    ZynObject* first = addCuboid(0.0);
    ZynObject* second = addCuboid(3.0);
    pick({ first, second });
    history().Clear();
    QCOMPARE(project()->GroupPickedObjects(), 0);
    // The group takes the place of its members in the pick, which is how the test gets hold of it.
    QCOMPARE(project()->GetPickedObjectCount(), 1);
    ZynObject* group = project()->GetPickedObjects().first();
    QCOMPARE(group->GetObjectType(), ZYN_GROUP_OBJECT);
    QVERIFY(group->GetName().startsWith("Grouped Object "));
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_ADD));
    // The layer held two cuboids and now holds one object: the members have left it for the group.
    QCOMPARE(group->GetLayer()->GetObjectCount(), 1);

    // One pick cannot be grouped.
    pick({ group });
    QCOMPARE(project()->GroupPickedObjects(), 62);
}

void TestEditing::groupingSystemsAndMicrophones()
{
    ZynSystemObject* first = addFlown("Fly 1", 0);
    ZynSystemObject* second = addFlown("Fly 2", 5);
    pick({ first, second });
    QCOMPARE(project()->GroupPickedObjects(), 0);
    ZynObject* group = project()->GetPickedObjects().first();
    QCOMPARE(group->GetObjectType(), ZYN_SYSTEM_GROUP_OBJECT);
    QCOMPARE(project()->GetInventoryType(group->GetName()), ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);

    // The grouping check refuses microphones (63); the assembly itself files
    // a system with a microphone under map 10 and microphones under map 11.
    ZynSystemObject* microphone = addMicrophone("Mic 1", 9);
    pick({ addFlown("Fly 3", 20), microphone });
    QCOMPARE(project()->GroupPickedObjects(), 63);
    // Takes the same two objects that were just refused, so the refusal must leave the pick as it
    // was.
    ZynObject* mixed = project()->GetObjectsAssembly(project()->GetPickedObjects(), ZYN_SYSTEM_GROUP_OBJECT);
    QVERIFY(mixed);
    QCOMPARE(project()->GetInventoryType(mixed->GetName()), ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
    ZynObject* microphones = project()->GetObjectsAssembly(
        { addMicrophone("Mic 2", 12), addMicrophone("Mic 3", 14) }, ZYN_SYSTEM_GROUP_OBJECT);
    QVERIFY(microphones);
    QCOMPARE(project()->GetInventoryType(microphones->GetName()), ZYN_INVENTORY_GROUPED_MICROPHONES);
}

void TestEditing::ungroupingQueuesSurfaces()
{
    ZynObject* first = addCuboid(0.0);
    ZynObject* second = addCuboid(3.0);
    // Gives each cuboid a predicted face, so that ungrouping has one surface per member to queue.
    first->SetFacePredictionState(0, 1, 0.0, false, false);
    second->SetFacePredictionState(0, 1, 0.0, false, false);
    pick({ first, second });
    QCOMPARE(project()->GroupPickedObjects(), 0);
    ZynObject* group = project()->GetPickedObjects().first();
    // Taken while the group is still there; ungrouping puts the members back into this layer.
    ZynLayer* layer = group->GetLayer();
    history().Clear();
    // Created after the grouping, so that signals sent while the group was built are not counted.
    QSignalSpy queued(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::addObjToMeshList);
    project()->ExplodePickedObjects();
    QCOMPARE(layer->GetObjectCount(), 2);
    QVERIFY(layer->GetObject(first->GetGUID()) && layer->GetObject(second->GetGUID()));
    QCOMPARE(queued.count(), 2);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_UNGROUP));
}

void TestEditing::alignChangesOnlyThatAxis()
{
    ZynObject* reference = addCuboid(1.0, 2.0, 3.0);
    ZynObject* second = addCuboid(5.0, 6.0, 7.0);
    ZynObject* third = addCuboid(-4.0, -8.0, 9.0);
    pick({ reference, second, third });
    history().Clear();
    // Axis 1 is y: both other cuboids take the reference's y of 2 and keep their x and z.
    project()->AlignPickedObjects(reference, 1);
    for (ZynObject* object : { second, third }) {
        QCOMPARE(object->GetProperties()->y, 2.0f);
    }
    QCOMPARE(second->GetProperties()->x, 5.0f);
    QCOMPARE(second->GetProperties()->z, 7.0f);
    QCOMPARE(third->GetProperties()->x, -4.0f);
    QCOMPARE(third->GetProperties()->z, 9.0f);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_TRANSFORM));
    // The action holds all three picked objects, including the reference, which did not move.
    QCOMPARE(int(history().GetUndoList().first()->GetObjectOperands().size()), 3);
}

void TestEditing::mirrorOutsideTheLimitsWarns()
{
    // The y range is lopsided so that the axis decides the outcome: the cuboid at y = 50 is
    // inside, but its mirror at -50 lies below -10.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -10, 100, -100, 100);
    ZynObject* cuboid = addCuboid(0.0, 50.0, 0.0);
    ZynLayer* layer = cuboid->GetLayer();
    history().Clear();
    project()->MirrorPickedObjects(cuboid->GetGUID(), 1, false);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().text,
        QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis Limits "
                       "Object out of bounds"));
    // A refused mirror must leave no half-made copy in the layer and no undo step.
    QCOMPARE(layer->GetObjectCount(), 1);
    QCOMPARE(history().GetUndoCount(), 0);

    // Along x the mirrored bounds fit: one copy, one Paste action.
    project()->MirrorPickedObjects(cuboid->GetGUID(), 0, false);
    QCOMPARE(layer->GetObjectCount(), 2);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_PASTE));
}

void TestEditing::modifierAndExtrusionCodes()
{
    QCOMPARE(project()->ApplyModifiers(7), 2);
    // Nothing is picked yet. The same check is then repeated for a cuboid, a rectangle and a
    // group, and each case has its own code; 0 means the extrusion is allowed.
    QCOMPARE(project()->CanExtrudePickedObject(), 25);
    ZynObject* cuboid = addCuboid(0.0);
    pick({ cuboid });
    QCOMPARE(project()->CanExtrudePickedObject(), 30);
    ZynAddObjectRequest request;
    request.type = ZYN_RECTANGLE;
    ZynObject* rectangle = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(rectangle);
    pick({ rectangle });
    QCOMPARE(project()->CanExtrudePickedObject(), 0);
    pick({ cuboid, addCuboid(4.0) });
    // Grouping replaces the pick, so the next check looks at the group and not at the two cuboids.
    QCOMPARE(project()->GroupPickedObjects(), 0);
    QCOMPARE(project()->CanExtrudePickedObject(), 28);
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
