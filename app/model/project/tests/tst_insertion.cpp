// Object insertion into a project and the naming services: layer refusals,
// model-space limits, the hidden-layer question, previews, undo recording and
// the release of refused loudspeaker systems.
#include "ArrayTestSupport.h"
#include "PlacedObject.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynCylinder.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <memory>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <vtkCubeSource.h>
#include <vtkNew.h>

namespace {

// Takes the place of the undo recorder. The tests read the list afterwards to see whether an
// insertion got as far as being recorded, and refusals must leave it empty.
class RecordingExecution : public ZynActionExecution
{
public:
    // Owns the operands it is given and frees them here, so the name is copied before the delete.
    // The list grows by one entry per operand, not per action: two operands of one action give two
    // entries of the same type.
    void RecordAction(int type, const ObjectOperands& operands) override
    {
        for (ZynObjectPropertiesRecord* operand : operands) {
            recorded.append({ type, operand->name });
            delete operand;
        }
    }
    QList<QPair<int, QString>> recorded;
};

// Answers questions with a reply that a test can change between two insertions. It starts as NO,
// so a question refuses the insertion unless the test has set YES first.
class QuestionHandler : public FakeMessageHandler
{
public:
    ZynMessageResponse GetReply() const override { return reply; }
    ZynMessageResponse reply = ZYN_RESPONSE_NO;
};

// Builds a record that the project does not know yet. The caller has to register it with
// InsertFlownArray or InsertVeskArray before inserting a scene object of the same name. The
// elements share one model and are numbered from 1, so a count of 2 gives "1" and "2".
std::unique_ptr<ZynSystemLoudSpeakerArray> makeArray(
    const QString& name, bool flown, const QString& model = QStringLiteral("Box"), int count = 1)
{
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 1; i <= count; ++i)
        elements.emplace_back(model, 0, false, "P", QString::number(i));
    if (flown)
        return std::make_unique<ZynFlownLoudSpeakerArray>(
            std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
    return std::make_unique<ZynVeskLoudSpeakerArray>(
        std::move(anchor), nullptr, std::move(elements), QMap<QString, int>());
}

} // namespace

// Each test runs between init() and cleanup(), which give it a project, a message handler and an
// execution of its own. The singletons and the cube carry over from one test to the next, so a
// test that changes a global setting must put it back or rely on init() to set it.
class TestInsertion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaultAndSystemNames();
    void uniquenessAndInventoryKind();
    void layerRefusals();
    void cuboidOutsideLimits();
    void hiddenLayer();
    void previewIsNeverInserted();
    void leftPreviewsGoWithTheProject();
    void refusedSystemReleasesItsRecord();
    void geometryNeedsItsLayer();
    void labelsFollowTheDisplaySettings();
    void removingALayerForgetsItsSystems();
    void layersListedWhileALayerGoes();
    void groupOfMicrophones();
    void bandwidthAndFrequency();
    void columnBeamDisplay();
    void typedDimensions_data();
    void typedDimensions();

private:
    // Looks the active project up on each call, because init() creates a new one for each test.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynAddObjectResult insertSystem(const QString& name, double x, bool preview = false,
        const std::string& layer = std::string(), bool addToLayer = true);
    ZynAddObjectResult insertCuboid(const std::string& layer, double x);
    ZynSystemObject* insertColumn(std::unique_ptr<ZynSystemLoudSpeakerArray> array);
    int objectCount() const { return int(project()->GetLayerManager()->GetInsertedObjects().size()); }

    // Created before the project in init() and deleted after it in cleanup(), so it is there for
    // messages raised while the project opens or closes.
    QuestionHandler* m_messages = nullptr;
    // Borrowed: the project owns the execution, so this pointer is good only while that project is
    // open.
    RecordingExecution* m_execution = nullptr;
    // Mesh shared by the inserted systems and microphones. Its size is set once in initTestCase().
    vtkNew<vtkCubeSource> m_cube;
};

void TestInsertion::initTestCase()
{
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    m_cube->SetXLength(0.5);
    m_cube->SetYLength(0.5);
    m_cube->SetZLength(0.5);
    // A VTK source has no output geometry until it is updated. Without this call the requests that
    // pass GetOutput() would carry an empty mesh.
    m_cube->Update();
}

void TestInsertion::init()
{
    m_messages = new QuestionHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The limits belong to a singleton and not to the project, so they are set again for each
    // test. With 100 m on both sides, the positions 400 and 500 used below lie outside and 0 and 1
    // lie inside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    auto execution = std::make_unique<RecordingExecution>();
    // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
    m_execution = execution.get();
    project()->SetActionExecution(std::move(execution));
}

// QtTest also runs this after a failed check has left the test early. A test may have closed its
// project itself, in which case there is nothing left to close here.
void TestInsertion::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// The system is matched by name to an array record registered beforehand; without one the
// insertion is refused. With addToLayer false the scene object is made but no layer holds it, so
// the caller must give it an owner.
ZynAddObjectResult TestInsertion::insertSystem(
    const QString& name, double x, bool preview, const std::string& layer, bool addToLayer)
{
    ZynAddObjectRequest request = FlownSystemRequest(name, m_cube->GetOutput(), x);
    request.layerName = layer;
    request.addToLayerAndRecord = addToLayer;
    request.preview = preview;
    return project()->AddObject(request);
}

// Inserted cuboids share the name "Box", so tests tell them apart by the id in the result. The
// position along x is the one value that decides whether the limits are kept.
ZynAddObjectResult TestInsertion::insertCuboid(const std::string& layer, double x)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    request.layerName = layer;
    request.name = QStringLiteral("Box");
    return project()->AddObject(request);
}

void TestInsertion::defaultAndSystemNames()
{
    QCOMPARE(project()->GetNextObjectName(ZYN_CUBOID), QString("Cuboid 1"));
    // Asking for a name uses it up: nothing was inserted between the two calls, yet the number
    // moves from 1 to 2.
    QCOMPARE(project()->GetNextObjectName(ZYN_CUBOID), QString("Cuboid 2"));
    // A type without a default name yields an empty string, not a bare number.
    QCOMPARE(project()->GetNextObjectName(ZYN_DXF_OBJECT), QString());

    // Two column systems named 3 and 4: the count starts at 2 and skips both.
    for (const char* name : { "VESK Loudspeaker 3", "VESK Loudspeaker 4" }) {
        QVERIFY(insertColumn(makeArray(name, false)));
    }
    // The names 1 and 2 are free but are not handed out: with two columns present the first
    // candidate is 3, which is taken, as is 4, so the result is 5.
    QCOMPARE(project()->GetNextSystemName(ZYN_INVENTORY_COLUMN_ARRAY), QString("VESK Loudspeaker 5"));
    // Flown systems are numbered apart from columns, so the two columns above do not move this
    // count.
    QCOMPARE(project()->GetNextSystemName(ZYN_INVENTORY_FLOWN_ARRAY), QString("Flown Loudspeaker System 1"));
    QCOMPARE(project()->GetNextMicrophoneName(), QString("Microphone 1"));
}

void TestInsertion::uniquenessAndInventoryKind()
{
    // The project only indexes microphone records; their system objects own them.
    const auto front = std::make_unique<ZynMicrophone>("Front");
    // The map holds a plain pointer while the unique_ptr keeps ownership. The name therefore has
    // to be removed from the project before the end of this test frees the microphone.
    project()->InsertMicrophone(front.get());
    QCOMPARE(project()->GetInventoryType("Front"), ZYN_INVENTORY_MICROPHONE);
    QCOMPARE(project()->GetInventoryType("Nobody"), ZYN_INVENTORY_NONE);
    // A loudspeaker may take a microphone's name, a microphone may not.
    QVERIFY(project()->IsNameUnique("Front", ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, true));
    QVERIFY(m_messages->messages.empty());
    // The last argument asks for a message on refusal. The accepted name above produced none even
    // with it set, so exactly one message is expected in total.
    QVERIFY(!project()->IsNameUnique("Front", ZYN_INVENTORY_MICROPHONE, true));
    QCOMPARE(int(m_messages->messages.size()), 1);
    QVERIFY(project()->IsNameUnique("Nobody", ZYN_INVENTORY_MICROPHONE, false));
    project()->RemoveSystemName("Front", 6, false);
    QCOMPARE(project()->GetInventoryType("Front"), ZYN_INVENTORY_NONE);
}

void TestInsertion::layerRefusals()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription locked;
    locked.name = "Locked";
    locked.locked = true;
    QVERIFY(layers->CreateLayer(locked, std::string()));
    // A locked layer refuses outright with a warning and asks nothing, unlike a hidden one.
    QVERIFY(!insertCuboid("Locked", 0).success);
    QCOMPARE(m_messages->messages.back().text, QString("Objects cannot be inserted in Locked layer"));
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_WARNING);

    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    // Adding the drawing makes its layer the current one, which is how the test learns the name
    // the manager gave it.
    const std::string dxf = layers->GetCurrentLayer()->GetName();
    // The list offered for insertion has to agree with what AddObject accepts, so both refusing
    // layers must be missing from it.
    QVERIFY(!project()->GetInsertableLayerNames().contains(QString::fromStdString(dxf)));
    QVERIFY(!project()->GetInsertableLayerNames().contains("Locked"));
    QVERIFY(!insertCuboid(dxf, 0).success);
    QCOMPARE(m_messages->messages.back().text, QString("Objects cannot be inserted in DXF layer"));
    QVERIFY(m_execution->recorded.isEmpty());
}

void TestInsertion::cuboidOutsideLimits()
{
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    // Counted after the default layer exists, so whatever that layer already holds is part of the
    // baseline.
    const int before = objectCount();
    QVERIFY(!insertCuboid("", 400).success);
    QCOMPARE(m_messages->messages.back().text,
        QString("Primitives cannot be inserted outside Model View Axis Limits"));
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_ERROR);
    // Besides the message, the project keeps a flag that a primitive was refused. A refused
    // loudspeaker leaves it unset, as refusedSystemReleasesItsRecord() checks.
    QVERIFY(project()->IsPrimitiveRefused());
    QCOMPARE(objectCount(), before);
    QVERIFY(m_execution->recorded.isEmpty());

    const ZynAddObjectResult inside = insertCuboid("", 1);
    QVERIFY(inside.success);
    QVERIFY(project()->GetObject(inside.id));
    // One entry for two attempts: the refused cuboid left no undo step behind. An insertion is
    // recorded with action type 1.
    QCOMPARE(m_execution->recorded.size(), 1);
    QCOMPARE(m_execution->recorded.first().first, 1);
    QCOMPARE(project()->GetObjectCount(ZYN_CUBOID), 1);
}

void TestInsertion::hiddenLayer()
{
    ZynLayerDescription hidden;
    hidden.name = "Hidden";
    hidden.visible = false;
    QVERIFY(project()->GetLayerManager()->CreateLayer(hidden, std::string()));
    // The handler still answers NO, so the question ends in a refusal.
    QVERIFY(!insertCuboid("Hidden", 0).success);
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_QUESTION);
    QCOMPARE(m_messages->messages.back().text,
        QString("You are trying to insert an object in the hidden layer.\n Do you want to proceed?"));

    // Emptied so that the check after the replayed insertion can tell that no new question was
    // asked.
    m_messages->messages.clear();
    // Replay goes ahead without asking. The reply is still NO here, so a question would have made
    // this insertion fail.
    project()->SetReplaying(true);
    QVERIFY(insertCuboid("Hidden", 0).success);
    QVERIFY(m_messages->messages.empty());
    // Has to be switched off again, or the last insertion would succeed without the YES being
    // consulted.
    project()->SetReplaying(false);

    m_messages->reply = ZYN_RESPONSE_YES;
    QVERIFY(insertCuboid("Hidden", 0).success);
}

void TestInsertion::previewIsNeverInserted()
{
    // The project holds a system of the preview's name.
    std::unique_ptr<ZynSystemLoudSpeakerArray> array = makeArray("Preview", true);
    // The map refers to the record but the test still owns it, so the name is taken out again at
    // the end, before the unique_ptr frees the array.
    project()->InsertFlownArray(array.get());
    project()->GetInventoryRecorder()->AddInventory("Preview", ZYN_INVENTORY_FLOWN_ARRAY);
    const int before = objectCount();
    // A preview far outside the limits is placed all the same.
    const ZynAddObjectResult result = insertSystem("Preview", 500, true);
    QVERIFY(result.success);
    // A preview is reachable through its slot alone. It is in no layer, which is why the object
    // count stays the same.
    auto* preview = dynamic_cast<ZynSystemObject*>(project()->GetPreviewObject(ZynProject::FlownPreview));
    QVERIFY(preview);
    double position[3];
    preview->GetTransform()->GetPosition(position);
    QCOMPARE(position[0], 500.0);
    QCOMPARE(objectCount(), before);
    QVERIFY(m_execution->recorded.isEmpty());
    QVERIFY(m_messages->messages.empty());
    // It never takes the project's record, so deleting it leaves the record alone.
    QVERIFY(!preview->GetLoudSpeakerArray());
    QVERIFY(!array->GetSystemObject());
    // The slot is emptied before the delete, because closing a project deletes whatever its
    // preview slots still hold and would free this object a second time.
    project()->SetPreviewObject(ZynProject::FlownPreview, nullptr);
    delete preview;
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Preview"), array.get());
    project()->RemoveSystemName("Preview", 0, false);
    project()->GetInventoryRecorder()->RemoveInventory("Preview", ZYN_INVENTORY_FLOWN_ARRAY);
}

namespace {

// A scene object that says when it is deleted.
class TrackedObject : public PlacedObject
{
public:
    // The counter is borrowed and written to in the destructor, so it must outlive the object.
    explicit TrackedObject(int* deletions)
        : PlacedObject(0.0)
        , m_deletions(deletions)
    { }
    ~TrackedObject() override { ++*m_deletions; }

private:
    int* m_deletions;
};

} // namespace

// Previews an open insert page left in a closed project go with it, once
// each: also one that a layer holds as well, and one in two slots.
void TestInsertion::leftPreviewsGoWithTheProject()
{
    int leftDeleted = 0;
    int layeredDeleted = 0;
    // The same object goes into two slots. Closing has to notice the shared pointer, or it would
    // delete the object once per slot.
    project()->SetPreviewObject(ZynProject::IndividualPreview, new TrackedObject(&leftDeleted));
    project()->SetPreviewObject(
        ZynProject::VeskPreview, project()->GetPreviewObject(ZynProject::IndividualPreview));
    auto* layered = new TrackedObject(&layeredDeleted);
    // This object has two holders, the layer and the preview slot set next. Just one of them may
    // delete it.
    QVERIFY(project()->GetLayerManager()->CreateLayer({}, {})->InsertObject(layered));
    project()->SetPreviewObject(ZynProject::PointSourcePreview, layered);
    // Closed here and not left to cleanup(), since the counters are local and have to be read
    // after the deletion.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // A count of 0 would mean a leaked preview and 2 a double deletion.
    QCOMPARE(leftDeleted, 1);
    QCOMPARE(layeredDeleted, 1);
}

void TestInsertion::refusedSystemReleasesItsRecord()
{
    // No array record of that name: refused without a message.
    QVERIFY(!insertSystem("Unknown", 0).success);
    QVERIFY(m_messages->messages.empty());

    std::unique_ptr<ZynSystemLoudSpeakerArray> array = makeArray("Fly", true);
    project()->InsertFlownArray(array.get());
    // The record exists this time, so the insertion gets past the name lookup and fails on the
    // limits, 400 being beyond 100.
    QVERIFY(!insertSystem("Fly", 400).success);
    QCOMPARE(m_messages->messages.back().text,
        QString("Loudspeaker cannot be inserted outside Model View Axis Limits"));
    // The refused scene object is gone, so the record must not keep pointing at it. The array
    // itself survives, as the test still owns it.
    QVERIFY(!array->GetSystemObject());
    QVERIFY(!project()->IsPrimitiveRefused());
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_NONE);
    QVERIFY(m_execution->recorded.isEmpty());
}

// Geometry kept out of its layer would belong to nobody: refused, nothing made.
void TestInsertion::geometryNeedsItsLayer()
{
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    const int before = objectCount();
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    // A system object may be made this way because a group can take it over later; a cuboid has no
    // such owner.
    request.addToLayerAndRecord = false;
    const ZynAddObjectResult result = project()->AddObject(request);
    QVERIFY(!result.success);
    QVERIFY(result.id.isEmpty());
    QCOMPARE(objectCount(), before);
    QVERIFY(m_execution->recorded.isEmpty());
}

void TestInsertion::labelsFollowTheDisplaySettings()
{
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    for (bool shown : { true, false }) {
        // The setting is changed before the insertion because a new object takes its label
        // visibility when it is made.
        project()->GetSettings()->showAnnotations = shown;
        const ZynAddObjectResult result = insertCuboid("", 0);
        QVERIFY(result.success);
        QCOMPARE(project()->GetObject(result.id)->GetLabelVisibility(), shown);
    }
}

// A removed layer destroys its systems, microphones and their records: no
// name map may keep one, members of nested groups included.
void TestInsertion::removingALayerForgetsItsSystems()
{
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    ZynLayerDescription second;
    second.name = "Second";
    ZynLayer* layer = project()->GetLayerManager()->CreateLayer(second, std::string());
    QVERIFY(layer);
    ZynSystemLoudSpeakerArray* flown = makeArray("Fly", true).release(); // its object owns it
    ZynSystemLoudSpeakerArray* member = makeArray("Member", true).release();
    // Both records have to be in the project before their objects are inserted, since AddObject
    // finds them by name.
    project()->InsertFlownArray(flown);
    project()->InsertFlownArray(member);
    QVERIFY(insertSystem("Fly", 0, false, "Second").success);
    // Made without a layer, because the inner group below becomes its holder. The microphone is
    // inserted the same way for the outer group.
    QVERIFY(insertSystem("Member", 0, false, "Second", false).success);
    auto* microphone = new ZynMicrophone("Mic"); // its object owns it
    project()->InsertMicrophone(microphone);
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.layerName = "Second";
    request.addToLayerAndRecord = false;
    request.data = m_cube->GetOutput();
    request.name = "Mic";
    QVERIFY(project()->AddObject(request).success);
    QVERIFY(microphone->GetSystemObject());
    // Systems inside a group of systems, beside a microphone.
    auto* inner = new ZynObjectAssembly(ZYN_SYSTEM_GROUP_OBJECT);
    inner->SetMembers({ member->GetSystemObject() });
    auto* group = new ZynObjectAssembly(ZYN_SYSTEM_GROUP_OBJECT);
    // The layer now reaches its systems by three routes: Fly directly, Mic inside a group, and
    // Member two groups deep. Forgetting the names must follow them all.
    group->SetMembers({ inner, microphone->GetSystemObject() });
    layer->InsertObject(group);
    // Checked before the removal as well, so that the NONE results afterwards prove a change and
    // not that the names were unknown from the start.
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_FLOWN_ARRAY);
    QCOMPARE(project()->GetInventoryType("Mic"), ZYN_INVENTORY_MICROPHONE);

    QCOMPARE(project()->GetLayerManager()->RemoveLayer("Second"), int(ZynLayerManager::Removed));
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_NONE);
    QCOMPARE(project()->GetInventoryType("Member"), ZYN_INVENTORY_NONE);
    QCOMPARE(project()->GetInventoryType("Mic"), ZYN_INVENTORY_NONE);
    QVERIFY(project()->GetMicrophoneNames().isEmpty());
    // The status scans walk the maps: nothing of the layer is left to find.
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    // With the maps empty the scan has no system to look at and reports 1.
    QCOMPARE(project()->GetPredictionStatus(), 1);
}

// A group of microphones holds no loudspeaker; a loudspeaker in a nested
// group of systems counts.
// A layer list refreshed on the removal signal sees the layer gone, and the
// removal succeeds.
void TestInsertion::layersListedWhileALayerGoes()
{
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    ZynLayerManager* layers = project()->GetLayerManager();
    const QString first = QString::fromStdString(layers->GetCurrentLayerName());
    ZynLayerDescription second;
    second.name = "Second";
    QVERIFY(layers->CreateLayer(second, std::string()));
    QStringList listed;
    // Sender and receiver live in one thread, so the lambda runs inside RemoveLayer() and the list
    // is filled before that call returns. It shows the state at the moment of the signal, not the
    // final one.
    const QMetaObject::Connection connection = connect(layers, &ZynLayerManager::layerRemoved, this,
        [this, &listed] { listed = project()->GetInsertableLayerNames(); });
    QCOMPARE(layers->RemoveLayer("Second"), int(ZynLayerManager::Removed));
    // The lambda writes to a local variable, so the connection must end before this function does.
    disconnect(connection);
    QCOMPARE(listed, QStringList { first });
    QVERIFY(!layers->GetLayerByName("Second"));
    QCOMPARE(layers->GetLayerCount(), 1);
}

void TestInsertion::groupOfMicrophones()
{
    auto* microphone = new ZynSystemObject;
    // A system object starts with this flag set, as the second half of the test relies on.
    // Clearing it makes the object count as a microphone.
    microphone->SetStateFlag(false);
    ZynObjectAssembly microphones(ZYN_SYSTEM_GROUP_OBJECT);
    microphones.SetMembers({ microphone });
    // The two questions differ: a microphone is a system object, but it does not raise the flag
    // that stands for a loudspeaker.
    QVERIFY(microphones.ContainsSystemObject());
    QVERIFY(!microphones.AnyMemberStateFlag());

    auto* inner = new ZynObjectAssembly(ZYN_SYSTEM_GROUP_OBJECT);
    inner->SetMembers({ new ZynSystemObject });
    ZynObjectAssembly outer(ZYN_SYSTEM_GROUP_OBJECT);
    outer.SetMembers({ inner });
    // The outer group has no direct system member, so the answer has to come from looking into the
    // inner group.
    QVERIFY(outer.AnyMemberStateFlag());
}

void TestInsertion::bandwidthAndFrequency()
{
    project()->SetPredictionData(nullptr);
    project()->SetFrequency(125.0, 3);
    // Without prediction data there is nowhere to keep the frequency: the request for 125 is
    // dropped, and the getters fall back to 4000 and index 0.
    QCOMPARE(project()->GetPredictionFrequency(), 4000.0f);
    QCOMPARE(project()->GetFrequencyIndex(), 0);

    project()->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    // Repeated because the earlier call left nothing behind for the new data to pick up.
    project()->SetFrequency(125.0, 3);
    QCOMPARE(project()->GetPredictionFrequency(), 125.0f);
    QCOMPARE(project()->GetPredictionData()->GetFrequency(), 125.0);
    project()->SetBandwidth(7);
    // The bandwidth is passed as an index and stored as a fraction of an octave: 7 becomes 1/24
    // and 2 becomes 1/6.
    QCOMPARE(project()->GetPredictionData()->GetOctaveFraction(), 24);
    project()->SetBandwidth(2);
    QCOMPARE(project()->GetPredictionData()->GetOctaveFraction(), 6);
}

// QtTest runs the slots in the order the class declares them, so those defined below this line
// take part as usual.
QTEST_MAIN(TestInsertion)

// A column of beam-steered models switches the beam display on and gets its
// beam lines; any other column model leaves it off.
void TestInsertion::columnBeamDisplay()
{
    for (const char* model : { "VESK 32", "Box" }) {
        ZynSystemObject* system
            = insertColumn(makeArray(QStringLiteral("Column %1").arg(model), false, model, 2));
        QVERIFY(system);
        const bool column = QLatin1String(model) == QLatin1String("VESK 32");
        QCOMPARE(system->IsVeskLoudSpeaker(), column);
        // The beam line actors are built during the update. Asking for them earlier would find
        // none, even for a beam-steered column.
        system->Update({}, false); // the view builds the actors, beam lines included
        QCOMPARE(!system->GetBeamLineActors(0).isEmpty(), column);
    }
}

// Inserts a column record and its scene object, which then owns the record
// (a failed insertion leaves the record to the project's map).
ZynSystemObject* TestInsertion::insertColumn(std::unique_ptr<ZynSystemLoudSpeakerArray> array)
{
    ZynSystemLoudSpeakerArray* record = array.release(); // the project's map refers to it from here on
    // Must come before AddObject, which looks the record up by the anchor name used for the
    // request.
    project()->InsertVeskArray(record);
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.data = m_cube->GetOutput();
    request.name = record->GetAnchor()->GetName();
    request.loudspeaker = true;
    request.systemKind = 4;
    // The scene object is read back from the record, because a successful insertion links the two.
    // Callers have to check for null, which stands for a refusal.
    return project()->AddObject(request).success ? record->GetSystemObject() : nullptr;
}

#include "tst_insertion.moc"

void TestInsertion::typedDimensions_data()
{
    // Sizes of the shape's box along x, y, z in metres for the record typed in
    // centimetres: width 400, depth 300, height 200, radius 250, rear width 600.
    // The same sizes also come as the properties panel's record, which every
    // new object takes before its geometry is built.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("fromPanel");
    QTest::addColumn<QVector<double>>("box");
    // Kinds and boxes are paired by position, so both lists must keep the same order and length.
    const QList<QPair<const char*, int>> kinds { { "cuboid", ZYN_CUBOID }, { "rectangle", ZYN_RECTANGLE },
        { "ellipse", ZYN_ELLIPSE }, { "cylinder", ZYN_CYLINDER }, { "trapezoid", ZYN_TRAPEZOID },
        { "half octagon", ZYN_HALF_OCTAGON } };
    // Sizes do not map to axes alike. A cuboid has its depth along x and its width along y, an
    // ellipse the other way round. The cylinder measures twice its radius, the trapezoid is as
    // wide as its 6 m rear, and the half octagon is 2 m along x whatever the depth of 3 says. Flat
    // shapes have no z size.
    const QList<QVector<double>> boxes { { 3, 4, 2 }, { 3, 4, 0 }, { 4, 3, 0 }, { 5, 5, 2 }, { 3, 6, 2 },
        { 2, 4, 2 } };
    // Six kinds in two variants give twelve rows. The suffix keeps the row names distinct.
    for (bool fromPanel : { false, true }) {
        for (int i = 0; i < kinds.size(); ++i) {
            QTest::addRow("%s%s", kinds[i].first, fromPanel ? ", panel record" : "")
                << kinds[i].second << fromPanel << boxes[i];
        }
    }
}

void TestInsertion::typedDimensions()
{
    QFETCH(int, type);
    QFETCH(bool, fromPanel);
    QFETCH(QVector<double>, box);
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    const auto previous = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    // The unit is global. The guard puts it back even when a failed check returns early, so later
    // tests do not inherit centimetres.
    const auto restoreUnit
        = qScopeGuard([previous] { ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, previous); });
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 1); // centimetres
    // Read in the current unit, so 400 has to come out as 4 m. The panel record below is already
    // in metres and must not be converted, although centimetres are set then too.
    ZynPrimitiveProperties typed;
    typed.width = 400.0f;
    typed.depth = 300.0f;
    typed.height = 200.0f;
    typed.radius = 250.0f;
    typed.rearWidth = 600.0f;
    ZynPrimitiveProperties panel; // metres
    panel.width = 4.0f;
    panel.depth = 3.0f;
    panel.height = 2.0f;
    panel.radius = 2.5f;
    panel.rearWidth = 6.0f;
    ZynObjectPropertiesMapper* mapper = ZynObjectPropertiesMapper::GetInstance();
    // The mapper keeps a pointer to the local panel record. Being declared after it, this guard
    // runs first on the way out and clears the pointer while the record still exists.
    const auto restorePanel = qScopeGuard([mapper] { mapper->SetCurrentProperties(nullptr); });
    const double rotation[3] = { 0.0, 0.0, 0.0 };
    ZynAddObjectRequest request;
    request.type = ZYN_OBJECT_TYPE(type);
    // Placed away from the origin so that the later comparison of bounds also covers the position,
    // not just the size.
    request.x = 1.0;
    request.y = -2.0;
    if (fromPanel) {
        mapper->SetCurrentProperties(&panel);
    } else {
        request.rotation = rotation;
        // The request holds plain pointers to the record and the rotation, so both must stay alive
        // until AddObject returns.
        request.dimensions = &typed;
        request.applyRotationAndDimensions = true;
    }
    const ZynAddObjectResult result = project()->AddObject(request);
    QVERIFY(result.success);
    ZynObject* object = project()->GetObject(result.id);
    QVERIFY(object);

    Bnd_Box shape;
    // The two false arguments ignore the triangulation and the shape tolerance. The box then
    // follows the exact geometry and can be held to a millimetre.
    BRepBndLib::AddOptimal(object->GetOccShape(), shape, Standard_False, Standard_False);
    double b[6];
    // Open CASCADE returns the three minima first and then the three maxima. The indices sort them
    // into VTK's order of min and max per axis, so that both boxes can be compared entry by entry.
    shape.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
    for (int axis = 0; axis < 3; ++axis) {
        const double size = b[2 * axis + 1] - b[2 * axis];
        QVERIFY2(
            std::abs(size - box[axis]) < 1e-3, qPrintable(QStringLiteral("axis %1: %2").arg(axis).arg(size)));
    }
    // The display shows the same box in the same place (both looks of a cylinder).
    QList<vtkSmartPointer<vtkPolyData>> shown { object->GetTransformedOutput() };
    if (auto* cylinder = dynamic_cast<ZynCylinder*>(object)) {
        // The mapper is updated first so that the second look has current geometry to return.
        cylinder->UpdateMapper();
        shown << cylinder->GetTransformedOutput(true);
    }
    for (const vtkSmartPointer<vtkPolyData>& data : shown) {
        QVERIFY(data);
        double d[6];
        data->GetBounds(d);
        for (int i = 0; i < 6; ++i)
            QVERIFY2(std::abs(d[i] - b[i]) < 0.05,
                qPrintable(QStringLiteral("bound %1: shown %2, shape %3").arg(i).arg(d[i]).arg(b[i])));
    }
}
