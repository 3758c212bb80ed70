// Re-creating geometry from property records: the undo of a deletion through
// the real undo execution, and the entries of a geometry file (layers by
// name, limits, names, face lists, dropped entries).
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"

#include <QtTest>

#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkCubeSource.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>

namespace {

// Checks that ZynProject::CreateObjectsFromProperties rebuilds geometry from property records,
// both when an undo replays a record and when a geometry file supplies one; its second argument is
// true for a file entry and false for a replay. Each test starts with a new project, a current
// layer, limits of -100 to 100 on the three axes, and a message handler and canvas that record
// what they are told. Tests insert live objects or fill in records by hand, then look the result
// up by GUID in the project and its layer. The canvas below registers itself as the shared
// instance for as long as it lives.
class RecordingCanvas : public ZynCanvasManager
{
public:
    RecordingCanvas() { SetInstanceForTesting(this); }
    // Clears the instance whichever canvas it points to, so two of these must not overlap:
    // destroying the older one would also unregister the newer.
    ~RecordingCanvas() override { SetInstanceForTesting(nullptr); }
    // Only notes the id, so a test can tell whether the removal of an object's pressure map was
    // asked for. The cuboid undo expects it, the replay with short face vectors expects none.
    void RemovePressureMap(const QString& id) override { removedMaps << id; }
    QStringList removedMaps;
};

// Compares the 16 matrix elements with an absolute tolerance of 1e-5, since a rebuilt transform
// may differ from the old one in rounding. An element of 5.0 matches 5.000009 but not 5.00002.
bool sameMatrix(vtkTransform* a, vtkTransform* b)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (qAbs(a->GetMatrix()->GetElement(i, j) - b->GetMatrix()->GetElement(i, j)) > 1e-5)
                return false;
        }
    }
    return true;
}

// A well-formed GUID for records filled in by hand, so the object can be looked up under an id
// known beforehand. Several tests can use it because each has its own project.
const QString kGuid = QStringLiteral("{5a0e9a52-3f52-4d55-9a35-0c4f6d0a1a01}");

} // namespace

class TestRecreation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void undoOfDeletedCuboid();
    void missingLayerIsLogged();
    void shortFaceVectorsRestoreNothing();
    void fileEntriesRegisterNamesOnce();
    void freeDrawReplay();
    void groupWithMissingMembers();
    void modifiedObjectKeepsHistory();
    void predictionPlaneOfOlderProject();
    void invalidFileGuidIsReplaced();
    void droppedEntriesAreReported();
    void droppedSystemGroupReleasesMembers();
    void takenGuidKeepsItsHolder();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynLayer* layer() const { return project()->GetLayerManager()->GetCurrentLayer(); }
    ZynObject* insert(ZYN_OBJECT_TYPE type, double x, const QString& name = QString());
    // A geometry-file entry of a cuboid at `x`.
    std::unique_ptr<ZynObjectPropertiesRecord> fileCuboid(double x, const QString& name) const;

    FakeMessageHandler* m_messages = nullptr;
    RecordingCanvas* m_canvas = nullptr;
    vtkNew<vtkCubeSource> m_cube;
};

// Runs once, before the first init(). The log writer has to be ready because some tests count log
// lines, and the cube is updated here because GetOutput() does not run a VTK source by itself.
void TestRecreation::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynUISettings::GetInstance()->setHistorySize(100);
    ZynLogWriter::GetWriter()->Init();
    m_cube->Update();
}

// Runs before each test function. The fakes come first so that they are in place while the project
// is created; if a check fails here, Qt Test does not run the test function.
void TestRecreation::init()
{
    m_messages = new FakeMessageHandler;
    m_canvas = new RecordingCanvas;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The limits are held by a singleton and not by the project, so a test's change would carry
    // over to the next one: predictionPlaneOfOlderProject() sets z to -50 to 150.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // The helpers use layer() without a null check, so a project that starts without a current
    // layer is given one here.
    if (!layer())
        QCOMPARE(project()->CreateDefaultLayer(), 0);
}

// The project is closed while the canvas and the message handler are still alive, as closing may
// call them.
void TestRecreation::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_canvas;
    delete m_messages;
}

// Adds an object through the project's own add path and returns the live object found under the
// resulting id. The project owns it: callers must not delete the pointer, nor use it once the
// object has been deleted.
ZynObject* TestRecreation::insert(ZYN_OBJECT_TYPE type, double x, const QString& name)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    request.name = name;
    request.loudspeaker = false;
    // A system object also needs mesh data, a kind and an element list. The request owns the list;
    // the mesh is the output of the one cube the fixture keeps, so tests should leave m_cube
    // unchanged.
    if (type == ZYN_SYSTEM_OBJECT) {
        request.data = m_cube->GetOutput();
        request.systemKind = 6;
        request.elements = std::make_unique<ZynArrayElementList>();
    }
    return project()->GetObject(project()->AddObject(request).id);
}

// Builds a 2 x 2 x 2 entry with a new GUID that names the current layer but carries no layer id.
// Tests that pass the record as a replay set layerId themselves. Only the x centre is set, the
// other coordinates keep the record's defaults.
std::unique_ptr<ZynObjectPropertiesRecord> TestRecreation::fileCuboid(double x, const QString& name) const
{
    auto record = std::make_unique<ZynObjectPropertiesRecord>();
    record->objectType = ZYN_CUBOID;
    record->name = name;
    record->id = QUuid::createUuid().toString();
    record->layerName = QString::fromStdString(layer()->GetName());
    record->centre[0] = float(x);
    record->depth = record->width = record->height = 2.0;
    return record;
}

// Changes the size, place, turn and face states of a cuboid, deletes it, and compares what the
// undo brings back under the same GUID. The old pointer must not be used after the deletion, so
// everything needed later is copied out first.
void TestRecreation::undoOfDeletedCuboid()
{
    ZynObject* cuboid = insert(ZYN_CUBOID, 0, "Stage");
    ZynPrimitiveProperties* properties = cuboid->GetProperties();
    properties->depth = 4.0f;
    properties->width = 3.0f;
    properties->x = 5.0f;
    properties->rotZ = 30.0f;
    QVERIFY(cuboid->MoveToPropertiesPosition(true, false));
    cuboid->UpdateDimensionsFromScale();
    // Faces 0, 1 and 2 each get a different kind of state, so a restore that mixes up the face
    // indexes or the kinds cannot match.
    cuboid->SetFacePredictionState(0, 1, 0.5, false, false);
    cuboid->SetFacePredictionOffset(0, 0.5);
    cuboid->SetFaceThroughState(1, 0, false, nullptr);
    cuboid->SetFaceReflectiveState(2, 1);
    // The states of all faces are kept, not just of the three changed above, so a state that
    // spills over to another face is noticed too.
    QList<int> through, reflective;
    for (int face = 0; face < cuboid->GetFaceCount(); ++face) {
        through << cuboid->GetFaceThroughState(face);
        reflective << cuboid->GetFaceReflectiveState(face);
    }
    const QString id = cuboid->GetGUID();
    vtkNew<vtkTransform> transform;
    // A deep copy, because the object's own transform cannot be relied on once the object is
    // deleted.
    transform->DeepCopy(cuboid->GetTransform());
    // Read back from the object instead of repeating 4 and 3 from above, so the comparison is with
    // the sizes it held after the move and the update.
    const float depth = properties->depth, width = properties->width, height = properties->height;
    const int faces = cuboid->GetFaceCount();
    QVERIFY(faces >= 3);

    bool touched = false;
    // With 1 as the last argument the deletion leaves a step in the history, which Undo() then
    // runs.
    project()->DeleteObjects({ id }, touched, 1);
    QVERIFY(!project()->GetObject(id));
    QVERIFY(project()->Undo());

    ZynObject* back = project()->GetObject(id);
    QVERIFY(back);
    QCOMPARE(back->GetName(), QString("Stage"));
    QCOMPARE(back->GetLayer(), layer());
    QVERIFY(sameMatrix(back->GetTransform(), transform));
    QCOMPARE(back->GetProperties()->depth, depth);
    QCOMPARE(back->GetProperties()->width, width);
    QCOMPARE(back->GetProperties()->height, height);
    QCOMPARE(back->GetFaceCount(), faces);
    QCOMPARE(back->GetFacePredictionState(0), 1);
    QCOMPARE(back->GetFacePredictionOffset(0), 0.5);
    QCOMPARE(back->GetFacePredictionState(1), 0);
    for (int face = 0; face < faces; ++face) {
        QCOMPARE(back->GetFaceThroughState(face), through[face]);
        QCOMPARE(back->GetFaceReflectiveState(face), reflective[face]);
    }
    QCOMPARE(back->GetFaceThroughState(1), 0);
    QCOMPARE(back->GetFaceReflectiveState(2), 1);
    QVERIFY(m_canvas->removedMaps.contains(id));

    // Redo deletes it again by id.
    QVERIFY(project()->Redo());
    QVERIFY(!project()->GetObject(id));
}

// A record whose layer cannot be found builds nothing. A cuboid adds one line to the log, a group
// adds none. The count taken at the start is the base for both checks, as the log may hold lines
// of earlier tests.
void TestRecreation::missingLayerIsLogged()
{
    const int before = countInLog("Error:The layer in which the object was present does not exist");
    auto record = fileCuboid(0, "Lost");
    // The record still carries the valid name of the current layer; a replay goes by the id and
    // must not fall back on that name.
    record->layerId = QUuid::createUuid().toString();
    QVERIFY(!project()->CreateObjectsFromProperties(*record, false));
    QCOMPARE(countInLog("Error:The layer in which the object was present does not exist"), before + 1);
    // Other kinds fail silently.
    record->objectType = ZYN_GROUP_OBJECT;
    QVERIFY(!project()->CreateObjectsFromProperties(*record, false));
    QCOMPARE(countInLog("Error:The layer in which the object was present does not exist"), before + 1);
    QCOMPARE(layer()->GetObjectCount(), 0);
}

// Face lists that are one entry short are ignored as a whole, not applied as far as they reach.
// The entries for faces 0 and 1 are still in them, yet face 0 comes back with prediction 0 and
// face 1 with through state 1.
void TestRecreation::shortFaceVectorsRestoreNothing()
{
    ZynObject* cuboid = insert(ZYN_CUBOID, 0, "Wall");
    cuboid->SetFacePredictionState(0, 1, 0.0, false, false);
    cuboid->SetFaceThroughState(1, 0, false, nullptr);
    std::vector<ZynObjectPropertiesRecord*> operands;
    project()->GetActionExecution()->CreateOperandFromObject(cuboid, operands, false);
    // The caller owns the record that CreateOperandFromObject appended; the pointer frees it at
    // the end of the test.
    std::unique_ptr<ZynObjectPropertiesRecord> record(operands.front());
    // The object has to go before the replay, because a record whose GUID is still held by a
    // cuboid is refused.
    layer()->DeleteObject(cuboid->GetGUID());

    record->facePredictionStates.removeLast();
    record->faceThroughStates.removeLast();
    QVERIFY(project()->CreateObjectsFromProperties(*record, false));
    ZynObject* back = project()->GetObject(record->id);
    QVERIFY(back);
    QCOMPARE(back->GetFacePredictionState(0), 0);
    QCOMPARE(back->GetFaceThroughState(1), 1);
    QVERIFY(!m_canvas->removedMaps.contains(record->id));
}

// Two entries share the name Riser but have GUIDs of their own. Both objects are built, yet the
// project's cuboid count rises by one, so that count follows names and not objects.
void TestRecreation::fileEntriesRegisterNamesOnce()
{
    const int before = project()->GetObjectCount(ZYN_CUBOID);
    for (int i = 0; i < 2; ++i) {
        auto record = fileCuboid(i * 5.0, "Riser");
        // Lists of two entries for a cuboid with more faces: from a file they apply to the faces
        // they cover, unlike the short vectors of a replayed record.
        ZynProject::FileFaceStates faces;
        faces.prediction = { 1, 0 };
        faces.offsets = { 0.25, 0 };
        faces.through = { 1, 0 };
        faces.names = QStringList { QStringLiteral("Top"), QString() };
        QVERIFY(project()->CreateObjectsFromProperties(*record, true, faces, true));
        ZynObject* built = project()->GetObject(record->id);
        QVERIFY(built);
        QCOMPARE(built->GetFacePredictionState(0), 1);
        QCOMPARE(built->GetFaceThroughState(1), 0);
        QCOMPARE(built->GetFaceName(0), QString("Top"));
        QVERIFY(built->IsMeshed());
        QCOMPARE(built->GetProperties()->x, float(i * 5.0));
    }
    QCOMPARE(project()->GetObjectCount(ZYN_CUBOID), before + 1);
}

// A free draw record whose GUID belongs to the live drawing changes that drawing in place, where a
// cuboid's record would be refused. The layer therefore holds one object throughout.
void TestRecreation::freeDrawReplay()
{
    ZynObject* object = insert(ZYN_FREE_DRAW, 0);
    auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
    QVERIFY(drawing);
    QCOMPARE(project()->GetFreeDrawObject(), object);
    drawing->AddPoint(1, 0, 0, ZYN_FREE_DRAW_ADD_POINT);

    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_FREE_DRAW;
    record.id = drawing->GetGUID();
    record.layerId = layer()->GetGUID();
    record.freeDrawFinished = false;
    record.freeDrawPoints = vtkSmartPointer<vtkPoints>::New();
    record.freeDrawPoints->InsertNextPoint(0, 0, 0);
    record.freeDrawPoints->InsertNextPoint(2, 0, 0);
    record.freeDrawPoints->InsertNextPoint(2, 2, 0);
    // Created before the replay so that it catches the signal. A count of 1 means the three points
    // are announced together.
    QSignalSpy points(
        ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::updateFreeDrawPoints);
    QVERIFY(project()->CreateObjectsFromProperties(record, false));
    QCOMPARE(layer()->GetObjectCount(), 1);
    QCOMPARE(points.count(), 1);
    const QList<double> moved = drawing->GetFreeDrawPoints();
    // The list is flat, x, y, z per point: three points take nine values, index 3 is the x of the
    // second point and index 7 = 2 * 3 + 1 is the y of the third.
    QVERIFY(moved.size() >= 9);
    QCOMPARE(moved[3], 2.0);
    QCOMPARE(moved[7], 2.0);

    // Nothing else in the record changes, freeDrawFinished stays false: the closed flag alone
    // closes the drawing and gives it faces.
    record.freeDrawClosed = true;
    QVERIFY(project()->CreateObjectsFromProperties(record, false));
    QVERIFY(drawing->IsClosed());
    QVERIFY(drawing->GetFaceCount() > 0);
    QCOMPARE(layer()->GetObjectCount(), 1);
}

// A group may list members that no longer exist. The random first id is passed over and the group
// is built from the one member that is found.
void TestRecreation::groupWithMissingMembers()
{
    ZynObject* member = insert(ZYN_CUBOID, 0, "Kept");
    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_GROUP_OBJECT;
    record.name = QStringLiteral("Grouped Object 1");
    record.id = kGuid;
    record.layerId = layer()->GetGUID();
    record.memberIds = { QUuid::createUuid().toString(), member->GetGUID() };
    QVERIFY(project()->CreateObjectsFromProperties(record, false));
    auto* group = dynamic_cast<ZynObjectAssembly*>(project()->GetObject(kGuid));
    QVERIFY(group);
    QCOMPARE(group->GetMembers(), QList<ZynObject*>({ member }));
    QVERIFY(member->IsGrouped());
    QCOMPARE(layer()->GetObjectCount(), 1); // the group owns its member
}

// A modified object from a file brings its solid in the record and its modifier history as a
// separate argument. Two equal entries are passed, so merging duplicates would fail the count.
void TestRecreation::modifiedObjectKeepsHistory()
{
    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_MODIFIED_OBJECT;
    record.name = QStringLiteral("Modified 1");
    record.id = kGuid;
    record.layerName = QString::fromStdString(layer()->GetName());
    record.shape = std::make_unique<TopoDS_Shape>(BRepPrimAPI_MakeBox(2.0, 2.0, 2.0).Shape());
    ZynModifiedObjectParameters entry;
    entry.modifierType = ZYN_MODIFIER_UNION;
    QVERIFY(project()->CreateObjectsFromProperties(record, true, {}, false, { entry, entry }));
    auto* modified = dynamic_cast<ZynModifiedObject*>(project()->GetObject(kGuid));
    QVERIFY(modified);
    QCOMPARE(modified->GetModifiedObjectParameters().size(), 2);
}

void TestRecreation::predictionPlaneOfOlderProject()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -50, 150);
    project()->SetImportPlaneFlag(true);
    // The arguments are a corner and two extents: the centre is 2 + 10 / 2 = 7 in x and 3 + 4 / 2
    // = 5 in y. It lies at z = 0, not in the middle of the z limits, which would be 50.
    project()->AddPredictionPlane(2.0f, 3.0f, 10.0f, 4.0f);
    QCOMPARE(layer()->GetObjectCount(), 1);
    ZynObject* plane = layer()->GetObject(layer()->GetObjectIds().front());
    QVERIFY(plane);
    QCOMPARE(plane->GetObjectType(), ZYN_RECTANGLE);
    QCOMPARE(plane->GetName(), QString("Rectangle 1"));
    QCOMPARE(plane->GetProperties()->x, 7.0f);
    QCOMPARE(plane->GetProperties()->y, 5.0f);
    QCOMPARE(plane->GetProperties()->z, 0.0f);
    QVERIFY(plane->GetFaceCount() > 0);
    for (int face = 0; face < plane->GetFaceCount(); ++face)
        QCOMPARE(plane->GetFacePredictionState(face), 1);
    // The plane reaches from 2 to 12 in x and from 3 to 7 in y, inside the limits, so the grid is
    // left alone.
    QCOMPARE(project()->GetGridLimitUpdateCount(), 0);

    // Outside the limits the grid grows to the plane plus 5 m.
    project()->AddPredictionPlane(200.0f, 3.0f, 10.0f, 4.0f);
    const ZynGridSettings* grid = project()->GetGridSettings();
    // In x the origin is 200 - 5 and the extent 10 + 2 * 5, in y 3 - 5 and 4 + 2 * 5. In z the
    // margin goes around the limits instead: -50 - 5 = -55, and their range of 200 plus 10 gives
    // 210.
    QCOMPARE(grid->xOrigin, 195.0);
    QCOMPARE(grid->xExtent, 20.0);
    QCOMPARE(grid->yOrigin, -2.0);
    QCOMPARE(grid->yExtent, 14.0);
    QCOMPARE(grid->zOrigin, -55.0);
    QCOMPARE(grid->zExtent, 210.0);
    QCOMPARE(grid->AutoGrid, 1);
    QCOMPARE(project()->GetGridLimitUpdateCount(), 1);
    QCOMPARE(layer()->GetObjectCount(), 2);
}

// An id that is not a GUID does not cost the entry: the object is built under a new, valid one. It
// has to be found through the layer, as the test cannot know that id.
void TestRecreation::invalidFileGuidIsReplaced()
{
    auto record = fileCuboid(0, "Odd");
    record->id = QStringLiteral("../x");
    QVERIFY(project()->CreateObjectsFromProperties(*record, true));
    QCOMPARE(layer()->GetObjectCount(), 1);
    ZynObject* built = layer()->GetObject(layer()->GetObjectIds().front());
    QVERIFY(built);
    QVERIFY(built->GetGUID() != record->id);
    QVERIFY(!QUuid::fromString(built->GetGUID()).isNull());
}

// The 3 in the message is made up of two cuboids at x = 500, beyond the limit of 100, and one
// entry noted by hand. Reporting sets the counter back to 0, which is why the second report shows
// nothing.
void TestRecreation::droppedEntriesAreReported()
{
    for (int i = 0; i < 2; ++i) {
        auto record = fileCuboid(500.0, QStringLiteral("Far %1").arg(i));
        QVERIFY(!project()->CreateObjectsFromProperties(*record, true));
    }
    QVERIFY(project()->CreateObjectsFromProperties(*fileCuboid(0, "Near"), true));
    QCOMPARE(layer()->GetObjectCount(), 1);
    project()->NoteDroppedGeometryEntry();
    project()->ReportDroppedGeometryEntries();
    QCOMPARE(int(m_messages->messages.size()), 1);
    const FakeMessageHandler::Message& message = m_messages->messages.front();
    QCOMPARE(message.type, ZYN_MESSAGE_WARNING);
    QCOMPARE(message.text, QString("3 object(s) outside the Model View Axis Limits were not loaded."));
    QVERIFY(message.title.isEmpty());
    QCOMPARE(message.timeout, -1);
    QCOMPARE(project()->GetDroppedGeometryEntryCount(), 0);
    project()->ReportDroppedGeometryEntries();
    QCOMPARE(int(m_messages->messages.size()), 1);
}

// The group's centre at x = 500 is outside the limits, so the entry is dropped. Its members must
// stay the same objects under the same GUIDs and ungrouped, and the name Mics must not stay in the
// inventory.
void TestRecreation::droppedSystemGroupReleasesMembers()
{
    ZynObject* first = insert(ZYN_SYSTEM_OBJECT, 0, "Mic 1");
    ZynObject* second = insert(ZYN_SYSTEM_OBJECT, 2, "Mic 2");
    QVERIFY(first && second);
    ZynObjectPropertiesRecord record;
    record.objectType = ZYN_SYSTEM_GROUP_OBJECT;
    record.name = QStringLiteral("Mics");
    record.id = kGuid;
    record.layerName = QString::fromStdString(layer()->GetName());
    record.memberIds = { first->GetGUID(), second->GetGUID() };
    record.centre[0] = 500.0f;
    QVERIFY(!project()->CreateObjectsFromProperties(record, true));
    QCOMPARE(project()->GetInventoryType("Mics"), ZYN_INVENTORY_NONE);
    QVERIFY(!project()->GetObject(kGuid));
    for (ZynObject* member : { first, second }) {
        QCOMPARE(project()->GetObject(member->GetGUID()), member);
        QVERIFY(!member->IsGrouped());
    }
    QCOMPARE(project()->GetDroppedGeometryEntryCount(), 1);
}

// A GUID belongs to the object that holds it. Each record that claims it is refused with one log
// line, and the holder, its name and the two other objects stay as they were.
void TestRecreation::takenGuidKeepsItsHolder()
{
    const QString refused = QStringLiteral("belongs to another object");
    ZynObject* holder = insert(ZYN_CUBOID, 0, "Holder");
    ZynObject* left = insert(ZYN_CUBOID, 5, "Left");
    ZynObject* right = insert(ZYN_CUBOID, 8, "Right");
    QVERIFY(holder && left && right);
    const QString id = holder->GetGUID();

    struct Case
    {
        const char* what;
        bool fromFile;
        ZYN_OBJECT_TYPE type;
        double x;
    };
    // A replayed cuboid, file entries inside and outside the limits (the
    // latter once deleted the holder when dropped) and a group that would
    // take two objects out of the layer.
    const Case cases[] = {
        { "replay", false, ZYN_CUBOID, 20 },
        { "file", true, ZYN_CUBOID, 20 },
        { "file, outside", true, ZYN_CUBOID, 500 },
        { "group", false, ZYN_GROUP_OBJECT, 20 },
    };
    for (const Case& c : cases) {
        auto record = fileCuboid(c.x, "Twin");
        record->id = id;
        record->objectType = c.type;
        record->layerId = layer()->GetGUID();
        if (c.type == ZYN_GROUP_OBJECT)
            record->memberIds = { left->GetGUID(), right->GetGUID() };
        const int logged = countInLog(refused);
        QVERIFY2(!project()->CreateObjectsFromProperties(*record, c.fromFile), c.what);
        QCOMPARE(countInLog(refused), logged + 1);
        QCOMPARE(project()->GetObject(id), holder);
        QCOMPARE(holder->GetName(), QString("Holder"));
        QCOMPARE(layer()->GetObjectCount(), 3);
        for (ZynObject* member : { left, right }) {
            QCOMPARE(project()->GetObject(member->GetGUID()), member);
            QVERIFY(!member->IsGrouped());
        }
    }
    // A refusal for a taken GUID does not count as an entry outside the limits, not even for the
    // record at x = 500.
    QCOMPARE(project()->GetDroppedGeometryEntryCount(), 0);
}

// Creates a QCoreApplication without a GUI, so the tests here must not open windows or widgets.
QTEST_GUILESS_MAIN(TestRecreation)
#include "tst_recreation.moc"
