// Recording of undo actions: the blocker, the operands of objects, groups,
// prediction surfaces, modifiers and loudspeaker systems, and the free
// drawing of a project.
#include "SystemFixture.h"
#include "UndoTestFakes.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerOperand.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"

#include <QtTest>

#include <memory>

class TestRecording : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void blockerSuspendsRecording();
    void groupOperandsMembersFirst();
    void predictionSurfaceOperand();
    void modifierResultsFirst();
    void transformOfUnknownIdRecordsNothing();
    void transformNamesTheSystemKind_data();
    void transformNamesTheSystemKind();
    void layerToggleIsRecorded();
    void splayAngles_data();
    void splayAngles();
    void systemWithoutArrayKeepsKindOnly();
    void rearReferencedAnchorMovesToTheFront();
    void finishedDrawingIsRecordedOnce();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynActionExecution* execution() const { return project()->GetActionExecution(); }
    ZynActionHistory& history() const { return execution()->GetHistory(); }
    ZynCuboid* addCuboid(double x);

    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestRecording::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QList<FixtureProduct> products;
    for (const char* name : { "Box", "Generic Frame", "Single" })
        products.append({ QString::fromLatin1(name), 500.0, DistinctPoints(), true, true, QString() });
    WriteFixtureProducts(products);
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Box"));
    QVERIFY(!ZynRigConstraintsRegistry::GetRigConstraints("Single"));
}

void TestRecording::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    QCOMPARE(project()->CreateDefaultLayer(), 0);
}

void TestRecording::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

ZynCuboid* TestRecording::addCuboid(double x)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    const ZynAddObjectResult result = project()->AddObject(request);
    return dynamic_cast<ZynCuboid*>(project()->GetObject(result.id));
}

void TestRecording::blockerSuspendsRecording()
{
    {
        ZynActionRecordingBlocker outer(execution());
        {
            ZynActionRecordingBlocker inner(execution());
            QVERIFY(addCuboid(0));
        }
        QVERIFY(!execution()->IsRecording());
        QVERIFY(addCuboid(1));
    }
    QCOMPARE(history().GetUndoCount(), 0);
    QVERIFY(!project()->IsModified());
    QVERIFY(execution()->IsRecording());
    ZynActionRecordingBlocker none(nullptr);

    QVERIFY(addCuboid(2));
    QCOMPARE(history().GetUndoCount(), 1);
    QVERIFY(project()->IsModified());
}

void TestRecording::groupOperandsMembersFirst()
{
    auto group = std::make_unique<ZynObjectAssembly>(ZYN_GROUP_OBJECT);
    auto* first = new ZynCuboid;
    auto* second = new ZynCuboid;
    for (ZynCuboid* member : { first, second })
        member->CreateGeometry();
    group->SetMembers({ first, second });

    std::vector<ZynObjectPropertiesRecord*> operands;
    execution()->CreateOperandFromObject(group.get(), operands, false);
    QCOMPARE(int(operands.size()), 3);
    QCOMPARE(operands[0]->id, first->GetGUID());
    QCOMPARE(operands[1]->id, second->GetGUID());
    QCOMPARE(operands[2]->id, group->GetGUID());
    QCOMPARE(operands[2]->memberIds, QList<QString>({ first->GetGUID(), second->GetGUID() }));
    QVERIFY(operands[0]->grouped);
    qDeleteAll(operands);

    operands.clear();
    execution()->CreateOperandFromObject(group.get(), operands, true);
    QCOMPARE(int(operands.size()), 1);
    QCOMPARE(operands[0]->memberIds.size(), 2);
    qDeleteAll(operands);

    operands.clear();
    execution()->CreateOperandFromObject(nullptr, operands, false);
    QVERIFY(operands.empty());
}

void TestRecording::predictionSurfaceOperand()
{
    ZynCuboid* cuboid = addCuboid(0);
    QVERIFY(cuboid);
    QCOMPARE(cuboid->GetFaceCount(), 6);
    const QList<int> before = QVector<int>(6, 0).toList(), through = QVector<int>(6, 1).toList();
    const QList<double> offsets = QVector<double>(6, 0.0).toList();
    cuboid->SetFacePredictionState(2, 1, 0.25, false, false);
    history().Clear();
    execution()->RecordPredictionSurfaceChange(cuboid, before, through, before, offsets);

    QCOMPARE(history().GetUndoCount(), 1);
    const ZynAction* action = history().GetUndoList().first();
    QCOMPARE(action->GetType(), int(ZYN_ACTION_PREDICTION_SURFACE));
    const ZynObjectPropertiesRecord* operand = action->GetObjectOperands().front();
    QCOMPARE(operand->faceCount, 6);
    for (int size : { operand->facePredictionStates.size(), operand->faceThroughStates.size(),
             operand->faceReflectiveStates.size(), operand->facePredictionOffsets.size(),
             operand->previousPredictionStates.size(), operand->previousThroughStates.size(),
             operand->previousPredictionOffsets.size() })
        QCOMPARE(size, 6);
    QVERIFY(operand->previousReflectiveStates.isEmpty());
    QCOMPARE(operand->facePredictionStates[2], 1);
    QCOMPARE(operand->previousPredictionStates[2], 0);
    QVERIFY(operand->outputData);

    execution()->RecordPredictionSurfaceChange(nullptr, before, through, before, offsets);
    QCOMPARE(history().GetUndoCount(), 1);
}

void TestRecording::modifierResultsFirst()
{
    QList<ZynObject*> results, sources;
    for (int i = 0; i < 2; ++i)
        results << addCuboid(i);
    for (int i = 0; i < 3; ++i)
        sources << addCuboid(10 + i);
    history().Clear();
    execution()->RecordModifierAction(results, true, sources);

    QCOMPARE(history().GetUndoCount(), 1);
    const auto* action = dynamic_cast<const ZynModifierAction*>(history().GetUndoList().first());
    QVERIFY(action);
    QCOMPARE(action->GetType(), int(ZYN_ACTION_MODIFY_OBJECT));
    QCOMPARE(action->GetResultCount(), 2);
    QCOMPARE(int(action->GetObjectOperands().size()), 5);
    const QList<ZynObject*> order = results + sources;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(action->GetObjectOperands()[size_t(i)]->id, order[i]->GetGUID());

    // Without given sources: the result, then the picked objects.
    project()->SetPickedObjectIds({ sources[0]->GetGUID(), sources[2]->GetGUID() });
    execution()->RecordModifierAction({ results[0] }, false, {});
    const auto* picked = dynamic_cast<const ZynModifierAction*>(history().GetUndoList().first());
    QCOMPARE(picked->GetResultCount(), 1);
    QCOMPARE(int(picked->GetObjectOperands().size()), 3);
    QCOMPARE(picked->GetObjectOperands()[2]->id, sources[2]->GetGUID());
}

void TestRecording::transformOfUnknownIdRecordsNothing()
{
    ZynCuboid* cuboid = addCuboid(0);
    history().Clear();
    vtkNew<vtkTransform> previous;
    previous->Translate(1, 2, 3);
    previous->RotateZ(30);
    execution()->RecordTransform(QStringLiteral("{00000000-0000-0000-0000-000000000000}"), previous);
    QCOMPARE(history().GetUndoCount(), 0);

    execution()->RecordTransform(cuboid->GetGUID(), previous);
    QCOMPARE(history().GetUndoCount(), 1);
    const ZynObjectPropertiesRecord* operand = history().GetUndoList().first()->GetObjectOperands().front();
    QCOMPARE(operand->transform->GetPosition()[1], 2.0);
    TARVEK_COMPARE_NEAR(operand->rotation[2], 30.0, 1e-9);
}

void TestRecording::transformNamesTheSystemKind_data()
{
    QTest::addColumn<bool>("loudspeaker");
    QTest::addColumn<QString>("description");
    QTest::newRow("loudspeaker system") << true << "Transform Loudspeaker";
    QTest::newRow("microphone") << false << "Transform Microphone";
}

void TestRecording::transformNamesTheSystemKind()
{
    QFETCH(bool, loudspeaker);
    QFETCH(QString, description);
    auto* system = new ZynSystemObject;
    system->SetObjectType(ZYN_SYSTEM_OBJECT);
    system->SetStateFlag(loudspeaker);
    QVERIFY(project()->GetLayerManager()->GetCurrentLayer()->InsertObject(system));
    history().Clear();
    vtkNew<vtkTransform> previous;
    execution()->RecordTransform(system->GetGUID(), previous);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetDescription().first, description);
}

void TestRecording::layerToggleIsRecorded()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    const std::string name = layers->GetCurrentLayer()->GetName();
    QCOMPARE(layers->ToggleLayerLock(name, false, false, std::string()), int(ZynLayerManager::Done));
    QCOMPARE(history().GetUndoCount(), 1);
    const ZynAction* action = history().GetUndoList().first();
    QCOMPARE(action->GetType(), int(ZYN_ACTION_LAYER_LOCK));
    QCOMPARE(action->GetLayerOperands().front()->layerName, name);
    QVERIFY(action->GetLayerOperands().front()->locked);
}

void TestRecording::splayAngles_data()
{
    QTest::addColumn<int>("inventoryKind");
    QTest::addColumn<int>("referenceIndex");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splays");
    QTest::addColumn<QList<double>>("recorded");
    QTest::addColumn<QString>("anchorType");
    const QStringList boxes { "Box", "Box", "Box" };
    QTest::newRow("flown") << int(ZYN_INVENTORY_FLOWN_ARRAY) << -1 << boxes << QList<double> { 0, 2, 4 }
                           << QList<double> { 0, -2, -4 } << "Flown Loudspeaker System";
    QTest::newRow("point source") << int(ZYN_INVENTORY_POINT_SOURCE_ARRAY) << 1 << boxes
                                  << QList<double> { 10, 5, 5 } << QList<double> { 10, -5, -5 }
                                  << "Point Source Array System";
    QTest::newRow("no constraints, frame")
        << int(ZYN_INVENTORY_FLOWN_ARRAY) << -1 << QStringList { "Single", "Generic Frame", "Box" }
        << QList<double> { 3, 3, 0.1 } << QList<double> { 0, 0, -double(0.1f) } << "Flown Loudspeaker System";
    QTest::newRow("gradient") << int(ZYN_INVENTORY_GRADIENT_ARRAY) << -1 << boxes << QList<double> { 1, 2, 3 }
                              << QList<double> { -1, -2, -3 } << "Gradient Flown Subwoofer Array";
}

void TestRecording::splayAngles()
{
    QFETCH(int, inventoryKind);
    QFETCH(int, referenceIndex);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splays);
    QFETCH(QList<double>, recorded);
    QFETCH(QString, anchorType);
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 0; i < models.size(); ++i)
        elements.emplace_back(models[i], splays[i], i == 1, "P", QString::number(i + 1));
    std::unique_ptr<ZynSystemObject> system(
        MakeSystemOfInventoryKind(project(), inventoryKind, "Sys", std::move(elements)));
    QVERIFY(system);
    const int subType = inventoryKind == ZYN_INVENTORY_FLOWN_ARRAY ? 0
        : inventoryKind == ZYN_INVENTORY_POINT_SOURCE_ARRAY        ? 2
                                                                   : 5;
    system->SetSubType(subType);
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    anchor->SetReferenceIndex(referenceIndex);
    anchor->SetRoll(1);
    anchor->SetTilt(2);
    anchor->SetToe(3);
    anchor->SetCurrentDraw230(1.5);

    ZynObjectPropertiesRecord record;
    execution()->FillSystemOperand(system.get(), &record);
    QCOMPARE(record.elementSplayAngles, recorded);
    QCOMPARE(record.elementModels, QList<QString>(models));
    QCOMPARE(record.elementCentreLines, QList<bool>({ false, true, false }));
    QCOMPARE(record.elementOutputChannels, QList<QString>({ "1", "2", "3" }));
    QCOMPARE(record.systemKind, subType);
    QVERIFY(record.loudSpeaker);
    const ZynSystemLoudSpeakerArray* copy = record.GetAnyArrayCopy();
    QVERIFY(copy);
    QVERIFY(copy != system->GetLoudSpeakerArray());
    QCOMPARE(copy->GetInventoryType(), ZYN_INVENTORY_TYPE(inventoryKind));
    QCOMPARE(copy->GetAnchor()->GetType(), anchorType);
    QCOMPARE(copy->GetAnchor()->GetCurrentDraw230(), 1.5);
    QCOMPARE(int(copy->GetElements().size()), models.size());
    QCOMPARE(record.pointSourceSplitIndex, subType == 2 ? referenceIndex : 0);
    if (subType != 0)
        QCOMPARE(QList<double>({ record.rotation[0], record.rotation[1], record.rotation[2] }),
            QList<double>({ 1, 2, 3 }));
}

void TestRecording::systemWithoutArrayKeepsKindOnly()
{
    ZynSystemObject system;
    system.SetObjectType(ZYN_SYSTEM_OBJECT);
    system.SetStateFlag(true);
    system.SetSubType(3);
    system.SetName("Nowhere");
    ZynObjectPropertiesRecord record;
    record.elementModels << "stale";
    execution()->FillSystemOperand(&system, &record);
    QVERIFY(record.loudSpeaker);
    QCOMPARE(record.systemKind, 3);
    QVERIFY(record.elementModels.isEmpty());
    QVERIFY(!record.GetAnyArrayCopy());

    // A microphone keeps only its flag.
    system.SetStateFlag(false);
    ZynObjectPropertiesRecord microphone;
    execution()->FillSystemOperand(&system, &microphone);
    QVERIFY(!microphone.loudSpeaker);
    QCOMPARE(microphone.systemKind, 0);
}

void TestRecording::rearReferencedAnchorMovesToTheFront()
{
    std::vector<ZynLoudSpeakerElement> elements { { "Box", 0, false, "", "" } };
    std::unique_ptr<ZynSystemObject> system(
        MakeSystemOfInventoryKind(project(), ZYN_INVENTORY_FLOWN_ARRAY, "Rear", std::move(elements)));
    auto* array = dynamic_cast<ZynFlownLoudSpeakerArray*>(system->GetLoudSpeakerArray());
    array->GetKindData()->SetFrontReference(false);
    array->GetAnchor()->SetX(1.0);
    system->SetFixedReferencePosition(0.0, 0.0, 0.0);
    vtkNew<vtkTransform> placed;
    placed->Translate(1.0, 0.0, 0.0);
    system->ApplyTransform(placed, false);

    ZynObjectPropertiesRecord record;
    execution()->FillSystemOperand(system.get(), &record);
    // Reference (0, 0, 0) moved by the depth of 500 mm, then placed at x + 1.
    const ZynSystemLoudSpeakerAnchor* copied
        = record.GetArrayCopy(ZynObjectPropertiesRecord::FlownCopy)->GetAnchor();
    TARVEK_COMPARE_NEAR(copied->GetX(), 1.5, 1e-9);
    QCOMPARE(array->GetAnchor()->GetX(), 1.0);
    QVERIFY(!record.GetArrayCopy(ZynObjectPropertiesRecord::GroundStackedCopy));
}

void TestRecording::finishedDrawingIsRecordedOnce()
{
    ZynAddObjectRequest request;
    request.type = ZYN_FREE_DRAW;
    request.x = 1.0;
    const ZynAddObjectResult result = project()->AddObject(request);
    QVERIFY(result.success);
    // The outline is not recorded while it is drawn.
    QCOMPARE(history().GetUndoCount(), 0);
    auto* drawing = dynamic_cast<ZynFreeDraw*>(project()->GetFreeDrawObject());
    QVERIFY(drawing);
    QCOMPARE(drawing->GetNumberOfPoints(), vtkIdType(2));
    QVERIFY(drawing->IsPending());
    QVERIFY(drawing->AddPoint(2, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing->AddPoint(2, 1, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing->AddPoint(0, 0, 0, ZYN_FREE_DRAW_CLOSE));

    project()->FinishFreeDraw({ 1, 0, 0, 2, 0, 0, 2, 1, 0 }, true, false);
    QVERIFY(!project()->GetFreeDrawObject());
    QCOMPARE(history().GetUndoCount(), 1);
    const ZynAction* action = history().GetUndoList().first();
    QCOMPARE(action->GetDescription().first, QStringLiteral("Add Geometry"));
    const ZynObjectPropertiesRecord* operand = action->GetObjectOperands().front();
    QCOMPARE(operand->objectType, ZYN_FREE_DRAW);
    QVERIFY(operand->freeDrawClosed);
    QVERIFY(operand->freeDrawFinished);
    QVERIFY(!operand->keepExtraRow);
    QCOMPARE(operand->freeDrawPoints->GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(operand->referencePointId, qint64(-1));

    // An open outline takes its first point as reference; no record asked.
    request.x = 5.0;
    QVERIFY(project()->AddObject(request).success);
    auto* open = dynamic_cast<ZynFreeDraw*>(project()->GetFreeDrawObject());
    project()->FinishFreeDraw({ 5, 0, 0, 6, 0, 0 }, false, true);
    QCOMPARE(open->GetReferencePointId(), vtkIdType(0));
    QVERIFY(!open->IsClosed());
    QCOMPARE(history().GetUndoCount(), 1);
}

QTEST_GUILESS_MAIN(TestRecording)
#include "tst_recording.moc"
