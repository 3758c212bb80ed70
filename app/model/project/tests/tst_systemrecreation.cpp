// Re-creating loudspeaker systems, microphones and their groups through the
// real undo execution, over generated test products.
#include "ReplayFixture.h"
#include "io/project/ZynLoudspeakerKinds.h"
#include "io/project/ZynLoudspeakerXMLParser.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <QTemporaryDir>
#include <QtTest>

#include <vtkMatrix4x4.h>

namespace {

// Compares the resulting 4x4 matrices element by element, so it does not matter by which steps
// each transform was built. The absolute tolerance of 1e-5 leaves room for rounding.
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

} // namespace

// Most tests share one path: insert a system, delete it through the project so that the history
// records it, undo, then compare the scene object, the inventory and the array record with what
// was there. The products are written once for all tests, while the project and its default layer
// are new for each.
class TestSystemRecreation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void undoOfDeletedFlownArray();
    void columnAsksForItsProcessor();
    void microphoneTakesItsTransform();
    void groupsRegisterByContent();
    void gradientSnapshotKeepsRearPatching();
    void undoOfOtherKinds_data();
    void undoOfOtherKinds();
    void replayRefusesTakenNameOrGuid();
    void deletedSystemComesBackWhole_data();
    void deletedSystemComesBackWhole();

private:
    // Asked for anew at each use, because init() replaces the project between tests.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynLayer* layer() const { return project()->GetLayerManager()->GetCurrentLayer(); }
    ZynActionHistory& history() const { return project()->GetActionExecution()->GetHistory(); }
    // Inserts a system of `kind` (0 flown .. 5 gradient) whose array record
    // is made here; its scene object, or null.
    ZynSystemObject* insertSystem(
        const QString& name, const QStringList& models, int kind, bool column = false);
    ZynSystemObject* insertMicrophone(const QString& name, double x);
    // Counts in the current layer. A replay that added a second object beside the first would give
    // 2 where the tests expect 1.
    int objectsNamed(const QString& name) const;
    // The loudspeaker part of the project file as it would be saved now.
    QByteArray loudspeakerPart() const;

    FakeMessageHandler* m_messages = nullptr;
};

void TestSystemRecreation::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The log has to be running, since replayRefusesTakenNameOrGuid() counts lines in it.
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(ZynUISettings::GetInstance());
    // Leaves ample room, so a test's delete is not pushed out of the history before it is undone.
    ZynUISettings::GetInstance()->setHistorySize(100);
    QList<FixtureProduct> products;
    // Array elements refer to products by name, so a model passed to insertSystem() or
    // insertMicrophone() has to be one of these.
    for (const char* name : { "Generic Frame", "Box", "VESK 32", "Microphone" })
        products.append({ QString::fromLatin1(name), 500.0, DistinctPoints(), true, true, QString() });
    WriteFixtureProducts(products);
    // The test table goes in before the registry is initialized.
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
}

void TestSystemRecreation::init()
{
    m_messages = new FakeMessageHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // Creates the layer that layer() returns and the insert helpers use; 0 means success.
    QCOMPARE(project()->CreateDefaultLayer(), 0);
}

void TestSystemRecreation::cleanup()
{
    // The projects close before the message handler is deleted.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
}

// Builds the array record for the kind, registers it with the project, then calls the add function
// of that kind, which links a scene object to the record. The result is read back from the record,
// so null means that the add made no object. Kinds: 0 flown, 1 ground-stacked, 2 point source, 3
// N-point source, 4 individual or, with column set, VESK, 5 gradient.
ZynSystemObject* TestSystemRecreation::insertSystem(
    const QString& name, const QStringList& models, int kind, bool column)
{
    // The values differ from one another so that a swapped field shows. The last two come back in
    // undoOfDeletedFlownArray() as factor of safety 3 and pick-up point 2.
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        name, QString(), 1.0, 2.0, 3.0, 5.0, 10.0, 0.0, true, false, 3, 2);
    std::vector<ZynLoudSpeakerElement> elements;
    QList<double> splay;
    QList<bool> flags;
    for (int i = 0; i < models.size(); ++i) {
        // For three models the elements get 0, 2, 4 and the splay list 0, -2, -4, the channels are
        // "1", "2", "3", and the second one alone has its flag set. The elements and the two lists
        // have to stay equally long and in the same order.
        elements.push_back({ models[i], 2.0 * i, i == 1, "Amp", QString::number(i + 1) });
        splay << -2.0 * i;
        flags << (i == 1);
    }
    ZynSystemLoudSpeakerArray* array = nullptr;
    const double position[3] = { 1, 2, 3 }, rotation[3] = { 0, 5, 10 };
    bool addToLayer = true;
    const std::string layerName = layer()->GetName();
    // The N-point source has its own add function with a different argument list, so it is handled
    // apart from the others.
    if (kind == 3) {
        array = new ZynNPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        array->GetAnchor()->SetReferenceIndex(1);
        project()->InsertNPointSourceArray(array);
        project()->AddNPSLoudSpeaker(position, rotation, models, splay, layerName, true, name, true, flags, 0,
            0, 0, {}, 1, false, addToLayer, 0, false, false);
        ZynSystemObject* system = array->GetSystemObject();
        if (!system) {
            project()->RemoveSystemName(name, kind, false);
            delete array;
        }
        return system;
    }
    // These three kinds differ in array class and add function and share the lookup of the scene
    // object at the end.
    if (kind == 1 || kind == 2 || kind == 5) {
        if (kind == 1) {
            array = new ZynGroundLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertGroundArray(array);
            project()->AddGSLoudSpeaker(position, rotation, models, splay, layerName, true, name, true, flags,
                0, 0, 0, {}, false, addToLayer, 0, false, false);
        } else if (kind == 2) {
            array = new ZynPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            // undoOfOtherKinds() checks that this index survives the delete and undo.
            array->GetAnchor()->SetReferenceIndex(1);
            project()->InsertPointSourceArray(array);
            project()->AddPSLoudSpeaker(position, rotation, models, splay, layerName, true, name, true, flags,
                0, 0, 0, {}, 1, false, addToLayer, 0, false, false);
        } else {
            // Quantity and rear patching are not set here; the test that needs them sets them on
            // the returned system's array.
            array = new ZynGradientLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
            project()->InsertGradientArray(array);
            project()->AddGradientLoudSpeaker(position, rotation, models, splay, layerName, true, name, true,
                flags, 0, 0, 0, {}, false, 0, kind, false, addToLayer, false, false);
        }
        ZynSystemObject* system = array->GetSystemObject();
        if (!system) {
            project()->RemoveSystemName(name, kind, false);
            delete array;
        }
        return system;
    }
    // Flown, individual and VESK arrays share AddLoudSpeaker() and differ in the record registered
    // before it. The flown test comes first, so column counts for kind 4 alone.
    if (kind == 0) {
        array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project()->InsertFlownArray(array);
    } else if (column) {
        array = new ZynVeskLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project()->InsertVeskArray(array);
    } else {
        array = new ZynIndividualLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project()->InsertIndividualArray(array);
    }
    project()->AddLoudSpeaker(position, rotation, models, splay, layerName, true, name, true, flags, 0, 0, 0,
        {}, kind == 4, 0, kind, false, addToLayer, false, false);
    ZynSystemObject* system = array->GetSystemObject();
    if (!system) {
        project()->RemoveSystemName(name, kind, column);
        delete array;
    }
    return system;
}

// Works like insertSystem(): the record goes into the project first, then AddLoudSpeaker() is
// called with kind 6 under the same name.
ZynSystemObject* TestSystemRecreation::insertMicrophone(const QString& name, double x)
{
    auto* microphone = new ZynMicrophone(name);
    // Gives the record the same x as the position passed to the scene object.
    microphone->x = x;
    project()->InsertMicrophone(microphone);
    const double position[3] = { x, 0, 1 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    project()->AddLoudSpeaker(position, rotation, { "Microphone" }, { 0.0 }, layer()->GetName(), false, name,
        false, { false }, 0, 0, 0, {}, false, 0, 6, false, addToLayer, false, false);
    // The scene object is found through the record in the microphone map. A missing record or an
    // object of another type both end as null.
    return dynamic_cast<ZynSystemObject*>(project()->GetMicrophoneMap().value(name)
            ? project()->GetMicrophoneMap().value(name)->GetSystemObject()
            : nullptr);
}

int TestSystemRecreation::objectsNamed(const QString& name) const
{
    int count = 0;
    for (auto it = layer()->ObjectsBegin(); it != layer()->ObjectsEnd(); ++it)
        count += it->second->GetName() == name ? 1 : 0;
    return count;
}

void TestSystemRecreation::undoOfDeletedFlownArray()
{
    ZynSystemObject* system = insertSystem("Fly", { "Generic Frame", "Box", "Box" }, 0);
    QVERIFY(system);
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    // Rigging results and current draws are not part of what insertSystem() sets, so they are
    // filled in here with values that are easy to tell apart.
    ZynRiggingResults results;
    results.totalWeight = 123.5;
    results.elementWeights = { 10, 20, 30 };
    anchor->SetRiggingResults(results);
    anchor->SetCurrentDraw100(1.5);
    anchor->SetCurrentDraw115(1.25);
    anchor->SetCurrentDraw230(0.75);
    // Makes this the current flown system, so the check after the deletion shows that the project
    // drops it.
    project()->SetCurrentSystem(0, system);
    const QString id = system->GetGUID();
    // Copied now because the anchor is not to be used once its system is deleted.
    const double x = anchor->GetX(), y = anchor->GetY(), z = anchor->GetZ(), tilt = anchor->GetTilt();
    const int undoCount = history().GetUndoCount();

    bool touched = false;
    project()->DeleteObjects({ id }, touched, 1);
    QVERIFY(!project()->GetObject(id));
    QVERIFY(!project()->GetCurrentFlownSystem());
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty());
    // One deletion makes one undo step, however much it removes from the scene and the inventory.
    QCOMPARE(history().GetUndoCount(), undoCount + 1);

    QVERIFY(project()->Undo());
    QCOMPARE(history().GetUndoCount(), undoCount); // no new Add action
    // Looked up by the old id: the system has to come back under its former GUID, or later undo
    // and redo steps could not find it.
    auto* back = dynamic_cast<ZynSystemObject*>(project()->GetObject(id));
    QVERIFY(back);
    QCOMPARE(back->GetName(), QString("Fly"));
    QCOMPARE(objectsNamed("Fly"), 1);
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_FLOWN_ARRAY);
    ZynSystemLoudSpeakerArray* array = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Fly");
    QVERIFY(array);
    // The scene object and the inventory have to share one record; two equal copies would not
    // pass.
    QCOMPARE(back->GetLoudSpeakerArray(), array);
    QCOMPARE(int(array->GetElements().size()), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(array->GetElements()[size_t(i)].GetProcessorName(), QString("Amp"));
        // The channels were numbered from 1 in insertSystem(), so this also proves the order of
        // the elements.
        QCOMPARE(array->GetElements()[size_t(i)].GetOutputChannelName(), QString::number(i + 1));
    }
    const ZynSystemLoudSpeakerAnchor* restored = array->GetAnchor();
    QCOMPARE(restored->GetType(), QString("Flown Loudspeaker System"));
    QCOMPARE(restored->GetX(), x);
    QCOMPARE(restored->GetY(), y);
    QCOMPARE(restored->GetZ(), z);
    QCOMPARE(restored->GetTilt(), tilt);
    QCOMPARE(restored->GetRiggingResults().totalWeight, 123.5);
    QCOMPARE(restored->GetRiggingResults().elementWeights, QList<double>({ 10, 20, 30 }));
    QCOMPARE(restored->GetCurrentDraw100(), 1.5);
    QCOMPARE(restored->GetCurrentDraw115(), 1.25);
    QCOMPARE(restored->GetCurrentDraw230(), 0.75);
    // The rigging choices come back as they were.
    QCOMPARE(restored->GetFactorOfSafety(), 3);
    QCOMPARE(restored->GetPickUpPoint(), 2);
    QVERIFY(!restored->IsSolo());

    // Redo deletes it again; a second undo brings it back once more.
    QVERIFY(project()->Redo());
    QVERIFY(!project()->GetObject(id));
    QVERIFY(project()->Undo());
    // Still one: the redo removed the object restored by the first undo, so the second undo does
    // not leave two.
    QCOMPARE(objectsNamed("Fly"), 1);
}

void TestSystemRecreation::columnAsksForItsProcessor()
{
    // Kind 4 with column set, which registers a VESK array instead of an individual one.
    ZynSystemObject* column = insertSystem("VESK Loudspeaker 1", { "VESK 32" }, 4, true);
    QVERIFY(column);
    QVERIFY(column->IsVeskLoudSpeaker());
    const QString id = column->GetGUID();
    bool touched = false;
    project()->DeleteObjects({ id }, touched, 1);
    // Created after the deletion, so the count below covers the undo alone.
    QSignalSpy asked(
        ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::insertVESKProcessor);
    QVERIFY(project()->Undo());
    auto* back = dynamic_cast<ZynSystemObject*>(project()->GetObject(id));
    QVERIFY(back && back->IsVeskLoudSpeaker());
    QCOMPARE(project()->GetInventoryType("VESK Loudspeaker 1"), ZYN_INVENTORY_COLUMN_ARRAY);
    QCOMPARE(asked.count(), 1);
    // The signal carries the model first, then the name of the system.
    QCOMPARE(asked.first(), QList<QVariant>({ "VESK 32", "VESK Loudspeaker 1" }));
    QCOMPARE(back->GetLoudSpeakerArray()->GetAnchor()->GetType(), QString("VESK Loudspeaker System"));
}

void TestSystemRecreation::microphoneTakesItsTransform()
{
    ZynSystemObject* microphone = insertMicrophone("Mic 1", 4.0);
    QVERIFY(microphone);
    // A turn is added so that the transform holds more than a position; a restore from x, y and z
    // alone would fail the matrix comparison.
    microphone->GetProperties()->rotZ = 30.0f;
    QVERIFY(microphone->MoveToPropertiesPosition(true, false));
    vtkNew<vtkTransform> transform;
    // A deep copy, because the deletion takes away the object that owns the original.
    transform->DeepCopy(microphone->GetTransform());
    const QString id = microphone->GetGUID();
    bool touched = false;
    project()->DeleteObjects({ id }, touched, 1);
    QVERIFY(project()->GetMicrophoneMap().isEmpty());

    QVERIFY(project()->Undo());
    auto* back = dynamic_cast<ZynSystemObject*>(project()->GetObject(id));
    QVERIFY(back);
    // The flag is false for a microphone, whereas gradientSnapshotKeepsRearPatching() sets it to
    // true for a loudspeaker system.
    QVERIFY(!back->GetStateFlag());
    QVERIFY(sameMatrix(back->GetTransform(), transform));
    QCOMPARE(project()->GetInventoryType("Mic 1"), ZYN_INVENTORY_MICROPHONE);
    // As with arrays, the scene object and the map have to share one record.
    QCOMPARE(back->GetMicrophone(), project()->GetMicrophoneMap().value("Mic 1"));
    QCOMPARE(objectsNamed("Mic 1"), 1);
}

// The content of a group decides its inventory type: one loudspeaker system among microphones is
// enough to make it a loudspeaker group. Such a group also outdates the prediction and clears the
// trace, while a group of microphones leaves the prediction alone.
void TestSystemRecreation::groupsRegisterByContent()
{
    ZynSystemObject* system = insertSystem("Fly", { "Generic Frame", "Box" }, 0);
    ZynSystemObject* microphone = insertMicrophone("Mic 1", 8.0);
    ZynSystemObject* other = insertMicrophone("Mic 2", 12.0);
    QVERIFY(system && microphone && other);
    // Fills a group record by hand, as a replay would supply it. The members are named by GUID, so
    // they have to be in the project before the record is replayed.
    const auto groupRecord = [this](const QString& name, const QString& id, const QList<QString>& members) {
        auto record = std::make_unique<ZynObjectPropertiesRecord>();
        record->objectType = ZYN_SYSTEM_GROUP_OBJECT;
        record->name = name;
        record->id = id;
        record->layerId = layer()->GetGUID();
        record->memberIds = members;
        return record;
    };
    QSignalSpy traces(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::ClearMVTrace);
    auto mixed = groupRecord(
        "Stage", "{0b7d1f4e-1111-4a2b-9c3d-000000000010}", { system->GetGUID(), microphone->GetGUID() });
    QVERIFY(project()->CreateObjectsFromProperties(*mixed, false));
    QCOMPARE(project()->GetInventoryType("Stage"), ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
    QVERIFY(project()->IsPredictionOutdated());
    QCOMPARE(traces.count(), 1);

    // Reset so that the check after the second group shows the effect of that group alone.
    project()->SetPredictionOutdated(false);
    auto mics = groupRecord("Mics", "{0b7d1f4e-1111-4a2b-9c3d-000000000011}", { other->GetGUID() });
    QVERIFY(project()->CreateObjectsFromProperties(*mics, false));
    QCOMPARE(project()->GetInventoryType("Mics"), ZYN_INVENTORY_GROUPED_MICROPHONES);
    QVERIFY(!project()->IsPredictionOutdated());

    // Deleting the mixed group frees every name in it.
    bool touched = false;
    // Deleting a group deletes its members too, so the inventory has to give up the group's name
    // and those of the members.
    project()->DeleteObjects({ mixed->id }, touched, 1);
    for (const char* name : { "Stage", "Fly", "Mic 1" })
        QCOMPARE(project()->GetInventoryType(name), ZYN_INVENTORY_NONE);
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty());
    // Undo brings back the members and the group.
    QVERIFY(project()->Undo());
    QCOMPARE(project()->GetInventoryType("Stage"), ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
    // The members return to the inventory types they had before they were grouped, not to that of
    // the group.
    QCOMPARE(project()->GetInventoryType("Fly"), ZYN_INVENTORY_FLOWN_ARRAY);
    QCOMPARE(project()->GetInventoryType("Mic 1"), ZYN_INVENTORY_MICROPHONE);
}

// Tests the snapshot step on its own, without a deletion: a system built by hand is written into a
// record, and the array copy in the record has to carry the values that exist on gradient arrays
// alone.
void TestSystemRecreation::gradientSnapshotKeepsRearPatching()
{
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Subs", QString(), 0, 0, 4, 0, 0, 0, false, true, 2, 1);
    std::vector<ZynLoudSpeakerElement> elements { { "Generic Frame", 0, false, "", "" },
        { "Box", 0, false, "Amp", "1" } };
    auto* array = new ZynGradientLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
    array->SetQuantity("6");
    array->SetRearCenterLine(true);
    array->SetRearProcessorName("Amp");
    array->SetRearOutputChannel("4");
    project()->InsertGradientArray(array);
    // A local scene object that is not added to a layer. It needs its kind, name and array set by
    // hand, with the link to the array made in both directions.
    ZynSystemObject system;
    system.SetObjectType(ZYN_SYSTEM_OBJECT);
    system.SetStateFlag(true);
    system.SetSubType(ZynSystemObject::Gradient);
    system.SetName("Subs");
    system.SetLoudSpeakerArray(array);
    array->SetSystemObject(&system);

    ZynObjectPropertiesRecord record;
    project()->GetActionExecution()->FillSystemOperand(&system, &record);
    // The record returns its copies by kind as a general array type, so the cast also proves that
    // the copy is still a gradient array.
    const auto* copy = dynamic_cast<const ZynGradientLoudSpeakerArray*>(
        record.GetArrayCopy(ZynObjectPropertiesRecord::GradientCopy));
    QVERIFY(copy);
    QCOMPARE(copy->GetQuantity(), QString("6"));
    QVERIFY(copy->IsRearCenterLine());
    QCOMPARE(copy->GetRearProcessorName(), QString("Amp"));
    QCOMPARE(copy->GetRearOutputChannel(), QString("4"));
    // The array is linked to a local scene object, so its name leaves the inventory before that
    // object goes out of scope.
    project()->RemoveSystemName("Subs", ZynSystemObject::Gradient, false);
}

// The kind selects the array in insertSystem() and is compared with the restored subtype; the
// inventory value names the map that has to be empty after the delete and filled after the undo.
void TestSystemRecreation::undoOfOtherKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("inventory");
    QTest::addColumn<QStringList>("models");
    QTest::newRow("ground-stacked") << 1 << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY)
                                    << QStringList { "Box", "Box" };
    QTest::newRow("point source") << 2 << int(ZYN_INVENTORY_POINT_SOURCE_ARRAY)
                                  << QStringList { "Box", "Box", "Box" };
    QTest::newRow("gradient") << 5 << int(ZYN_INVENTORY_GRADIENT_ARRAY)
                              << QStringList { "Generic Frame", "Box", "Box" };
}

void TestSystemRecreation::undoOfOtherKinds()
{
    QFETCH(int, kind);
    QFETCH(int, inventory);
    QFETCH(QStringList, models);
    ZynSystemObject* system = insertSystem("Sys", models, kind);
    QVERIFY(system);
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    ZynRiggingResults results;
    results.totalWeight = 50.0;
    array->GetAnchor()->SetRiggingResults(results);
    // The cast is null for the other kinds, so they skip this block and its counterpart at the
    // end.
    if (auto* gradient = dynamic_cast<ZynGradientLoudSpeakerArray*>(array)) {
        gradient->SetQuantity("6");
        gradient->SetRearCenterLine(true);
        gradient->SetRearProcessorName("Amp");
        gradient->SetRearOutputChannel("4");
    }
    const QString id = system->GetGUID();
    bool touched = false;
    project()->DeleteObjects({ id }, touched, 1);
    QVERIFY(project()->GetArrayMap(inventory).isEmpty());
    QVERIFY(project()->Undo());

    auto* back = dynamic_cast<ZynSystemObject*>(project()->GetObject(id));
    QVERIFY(back);
    QCOMPARE(back->GetSubType(), kind);
    QCOMPARE(objectsNamed("Sys"), 1);
    ZynSystemLoudSpeakerArray* restored = project()->GetArrayMap(inventory).value("Sys");
    QVERIFY(restored);
    QCOMPARE(back->GetLoudSpeakerArray(), restored);
    QCOMPARE(int(restored->GetElements().size()), models.size());
    // The last element is checked because its patching is lost first if the list comes back short
    // or out of step.
    QCOMPARE(restored->GetElements().back().GetProcessorName(), QString("Amp"));
    // Ground stacks compute their rigging afresh.
    QCOMPARE(restored->GetAnchor()->GetRiggingResults().totalWeight, kind == 1 ? 0.0 : 50.0);
    // insertSystem() sets index 1 on the point source but not on the other kinds tested here.
    if (kind == 2)
        QCOMPARE(restored->GetAnchor()->GetReferenceIndex(), 1);
    if (const auto* gradient = dynamic_cast<const ZynGradientLoudSpeakerArray*>(restored)) {
        QCOMPARE(gradient->GetQuantity(), QString("6"));
        QVERIFY(gradient->IsRearCenterLine());
        QCOMPARE(gradient->GetRearProcessorName(), QString("Amp"));
        QCOMPARE(gradient->GetRearOutputChannel(), QString("4"));
    }
}

// Replays the records of a deletion after their names or GUID have been taken. Each replay has to
// fail, log its reason and leave the present owner untouched, with nothing half registered.
void TestSystemRecreation::replayRefusesTakenNameOrGuid()
{
    // Parts of the log messages that countInLog() looks for, so they have to match the wording the
    // program logs.
    const QString nameTaken = QStringLiteral("another object has that name");
    const QString guidTaken = QStringLiteral("belongs to another object");
    bool touched = false;
    // A system and a microphone are deleted; others take their names before
    // the deletion's records are replayed.
    ZynSystemObject* flown = insertSystem("Fly", { "Generic Frame", "Box" }, 0);
    ZynSystemObject* microphone = insertMicrophone("Mic 1", 4.0);
    ZynSystemObject* side = insertSystem("Side", { "Box" }, 0);
    QVERIFY(flown && microphone && side);
    const QString flownId = flown->GetGUID();
    const QString microphoneId = microphone->GetGUID();
    const QString sideId = side->GetGUID();
    project()->DeleteObjects({ flownId, microphoneId, sideId }, touched, 1);
    // The newest action is at the front of the list. The records are borrowed from the history and
    // are used while that action is still in it.
    const std::vector<ZynObjectPropertiesRecord*> records
        = history().GetUndoList().front()->GetObjectOperands();
    QCOMPARE(int(records.size()), 3);
    // Three elements where the deleted system had two, so the element count below tells which
    // array holds the name.
    ZynSystemObject* newcomer = insertSystem("Fly", { "Generic Frame", "Box", "Box" }, 0);
    ZynSystemObject* newMicrophone = insertMicrophone("Mic 1", 9.0);
    QVERIFY(newcomer && newMicrophone);
    ZynSystemLoudSpeakerArray* array = newcomer->GetLoudSpeakerArray();
    ZynMicrophone* microphoneRecord = newMicrophone->GetMicrophone();
    // ... and a cuboid takes the third one's GUID.
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = 20;
    ZynObject* cuboid = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(cuboid);
    // The layer finds objects by GUID, so the cuboid is taken out under its old one, renamed, and
    // put back under the new one. Changing the GUID in place would leave the layer with the old
    // key.
    layer()->RemoveObject(cuboid->GetGUID());
    QVERIFY(cuboid->SetGUID(sideId));
    QVERIFY(layer()->InsertObject(cuboid));

    // The log keeps growing across the tests, so the checks compare differences instead of totals.
    const int names = countInLog(nameTaken);
    const int guids = countInLog(guidTaken);
    for (ZynObjectPropertiesRecord* record : records)
        QVERIFY(!project()->CreateObjectsFromProperties(*record, false));
    // "Fly" and "Mic 1" fail on the name, hence 2 more; "Side" has a free name and fails on the
    // GUID, hence 1.
    QCOMPARE(countInLog(nameTaken), names + 2);
    QCOMPARE(countInLog(guidTaken), guids + 1);
    // Nothing changed.
    QVERIFY(!project()->GetObject(flownId));
    // The newcomers hold the names under GUIDs of their own, so the old ids still lead nowhere.
    QVERIFY(!project()->GetObject(microphoneId));
    QCOMPARE(project()->GetObject(sideId), cuboid);
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Fly"), array);
    QCOMPARE(array->GetSystemObject(), newcomer);
    QCOMPARE(int(array->GetElements().size()), 3);
    QCOMPARE(project()->GetMicrophoneMap().value("Mic 1"), microphoneRecord);
    QCOMPARE(project()->GetMicrophoneNames(), QStringList({ "Mic 1" }));
    // The name was free, so a replay that registered it before noticing the taken GUID would show
    // up here.
    QCOMPARE(project()->GetInventoryType("Side"), ZYN_INVENTORY_NONE);
    QCOMPARE(objectsNamed("Fly"), 1);
    QCOMPARE(objectsNamed("Mic 1"), 1);
    QCOMPARE(objectsNamed("Side"), 0);

    // A group whose name a system holds meanwhile leaves its members alone.
    ZynSystemObject* member = insertSystem("Other", { "Box" }, 0);
    QVERIFY(member);
    ZynObjectPropertiesRecord group;
    group.objectType = ZYN_SYSTEM_GROUP_OBJECT;
    group.name = QStringLiteral("Fly");
    // A new GUID leaves the taken name as the one possible clash.
    group.id = QUuid::createUuid().toString();
    group.layerId = layer()->GetGUID();
    group.memberIds = { member->GetGUID() };
    QVERIFY(!project()->CreateObjectsFromProperties(group, false));
    // The two refusals from before plus this one.
    QCOMPARE(countInLog(nameTaken), names + 3);
    QCOMPARE(project()->GetObject(member->GetGUID()), member);
    // The refusal has to come before the members are touched: a system already moved into the
    // refused group would be lost from the layer.
    QVERIFY(!member->IsGrouped());
    QCOMPARE(objectsNamed("Fly"), 1);
}

// Saves through the real writer into a temporary folder and reads the file back. An empty result
// means that writing or opening failed. The folder is deleted on return, so the content is read
// before that.
QByteArray TestSystemRecreation::loudspeakerPart() const
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("loudspeakers.xml"));
    ZynLoudspeakerXMLParser writer;
    // The parser is given its loudspeaker kinds before it writes.
    ZynLoudspeakerKinds::InstallAll(writer);
    if (!writer.WriteXMLData(*project(), path))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestSystemRecreation::deletedSystemComesBackWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("column");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<bool>("grouped");
    QTest::newRow("flown") << 0 << false << QStringList { "Box", "Box", "Box" } << false;
    QTest::newRow("individual") << 4 << false << QStringList { "Box" } << false;
    // Same kind number as the individual system above; the column flag alone makes it a VESK
    // array.
    QTest::newRow("column") << 4 << true << QStringList { "VESK 32" } << false;
    QTest::newRow("ground-stacked") << 1 << false << QStringList { "Box", "Box" } << false;
    QTest::newRow("gradient") << 5 << false << QStringList { "Generic Frame", "Box", "Box" } << false;
    QTest::newRow("point source") << 2 << false << QStringList { "Box", "Box", "Box" } << false;
    QTest::newRow("N-point source") << 3 << false << QStringList { "Box", "Box", "Box" } << false;
    // The test itself adds the individual system of this group.
    QTest::newRow("group of flown and individual") << 0 << false << QStringList { "Box", "Box" } << true;
}

// As the program runs it, with the views' actors: after the undo of its
// delete a system is drawn and saved as it was (patching, visibility, pick-up
// point, rigging results), and the prediction sees it as before.
void TestSystemRecreation::deletedSystemComesBackWhole()
{
    QFETCH(int, kind);
    QFETCH(bool, column);
    QFETCH(QStringList, models);
    QFETCH(bool, grouped);
    ActorCanvas views;
    ZynSystemObject* system = insertSystem("Sys", models, kind, column);
    QVERIFY(system);
    ZynRiggingResults results;
    results.totalWeight = 50.0;
    // Ground stacks are left out because they compute their rigging anew when restored: 50.0 would
    // come back as 0.0, as undoOfOtherKinds() shows, and the saved text would differ.
    if (kind != 1)
        system->GetLoudSpeakerArray()->GetAnchor()->SetRiggingResults(results);
    ZynObject* removed = system;
    if (grouped) {
        ZynSystemObject* other = insertSystem("Other", { "Box" }, 4);
        QVERIFY(other);
        project()->SetPickedObjectIds({ system->GetGUID(), other->GetGUID() });
        QCOMPARE(project()->GroupPickedObjects(), 0);
        // Grouping leaves the new group as the last picked id, which is how the test finds it.
        // From here on the group is deleted and restored in place of the system.
        removed = project()->GetObject(project()->GetPickedObjectIds().last());
        QVERIFY(removed && removed->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT);
    }
    // The canvas creates the actors during this update, so it comes before the check that the
    // object can be picked.
    views.UpdateScene(false, false, false);
    QVERIFY(removed->IsPickable());
    const QByteArray saved = loudspeakerPart();
    // Guards the comparison below: two empty results, or two files with the system hidden, would
    // also be equal.
    QVERIFY(saved.contains("<isVisible>1</isVisible>"));
    // The status is brought up to date before it is read, here and again after the undo, so that
    // both values come from the same check.
    project()->CheckPredictionStatus(QString(), false);
    const int status = project()->GetPredictionStatus();

    const QString id = removed->GetGUID();
    bool touched = false;
    project()->DeleteObjects({ id }, touched, 1);
    // Updated between delete and undo as well, so the canvas drops the old actors and has to build
    // new ones for the restored object.
    views.UpdateScene(false, false, false);
    QVERIFY(project()->Undo());
    views.UpdateScene(false, false, false);

    ZynObject* back = project()->GetObject(id);
    QVERIFY(back);
    QVERIFY(back->IsPickable());
    QVERIFY(back->AreActorsCreated());
    // Compares the whole saved part as text, so a lost patching, visibility, pick-up point or
    // rigging value fails without a check of its own.
    QCOMPARE(QString::fromUtf8(loudspeakerPart()), QString::fromUtf8(saved));
    project()->CheckPredictionStatus(QString(), false);
    QCOMPARE(project()->GetPredictionStatus(), status);
}

// Runs with a plain QCoreApplication, so no GUI application object exists during these tests,
// although they use the canvas for actors.
QTEST_GUILESS_MAIN(TestSystemRecreation)
#include "tst_systemrecreation.moc"
