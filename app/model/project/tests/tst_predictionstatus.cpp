// Whether a prediction can run: status codes, the muted and patched checks
// over processor outputs, the selection scope and the processor-use queries.
#include "SystemFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QtTest>

#include <vtkActor.h>
#include <vtkProperty.h>

namespace {

using Elements = std::vector<ZynLoudSpeakerElement>;

ZynLoudSpeakerElement element(const QString& model, const QString& processor, const QString& channel)
{
    return ZynLoudSpeakerElement(model, 0.0, false, processor, channel);
}

// Opacity of a face actor in one view; -1 without an actor.
double faceOpacity(const ZynObject* object, int face, bool through, int view)
{
    ZynActor* actor = object->GetFaceActorOfView(face, through, view);
    return actor ? actor->GetProperty()->GetOpacity() : -1.0;
}

void setMuted(ZynDeviceConfigurationSettings* processor, const QString& output, bool muted)
{
    processor->GetOutputMap()->FindChannelByName(output)->GetSettings()->SetMuted(muted);
}

} // namespace

class TestPredictionStatus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hiddenSystemsAndCounts();
    void predictionFacesOnVisibleLayersOnly();
    void flownGridRow();
    void mutedOutputs();
    void directColumns();
    void columnProcessorKeptOnSecondRequest();
    void selectionScope();
    void processorUse();
    void faceOpacityOnVisibleLayersAndOneObject();
    void pressureMapRepresentation();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynSystemObject* addSystem(int kind, const QString& name, Elements elements);
    ZynObject* addCuboid();
    ZynObject* addCuboidWithFaceActors();

    FakeMessageHandler* m_messages = nullptr;
};

void TestPredictionStatus::initTestCase()
{
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Generic Frame"));
}

void TestPredictionStatus::init()
{
    m_messages = new FakeMessageHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    QCOMPARE(project()->CreateDefaultLayer(), 0);
}

void TestPredictionStatus::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

// A shown loudspeaker system of an inventory kind in the current layer.
ZynSystemObject* TestPredictionStatus::addSystem(int kind, const QString& name, Elements elements)
{
    ZynSystemObject* system = MakeSystemOfInventoryKind(project(), kind, name, std::move(elements));
    if (system)
        project()->GetLayerManager()->GetCurrentLayer()->InsertObject(system);
    return system;
}

// A cuboid in the current layer whose first face is a prediction surface.
ZynObject* TestPredictionStatus::addCuboid()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.name = QStringLiteral("Box");
    const ZynAddObjectResult result = project()->AddObject(request);
    ZynObject* cuboid = result.success ? project()->GetObject(result.id) : nullptr;
    if (!cuboid)
        return nullptr;
    cuboid->InitializeFaces();
    cuboid->SetFacePredictionState(0, 1, 0.0, false, false);
    return cuboid->GetFacePredictionState(0) == 1 ? cuboid : nullptr;
}

void TestPredictionStatus::hiddenSystemsAndCounts()
{
    QVERIFY(addCuboid());
    project()->SetMicrophonesForPrediction({ "Mic" });
    ZynSystemObject* flown
        = addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", { element("Generic Frame", "", "") });
    QCOMPARE(project()->GetVisibleFlownSystemCount(), 1);
    flown->SetPickable(false);
    QCOMPARE(project()->GetVisibleFlownSystemCount(), 0);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 1);

    addSystem(ZYN_INVENTORY_GRADIENT_ARRAY, "Grad", { element("Box", "", "") });
    QCOMPARE(project()->GetVisibleGradientSystemCount(), 1);
    QCOMPARE(project()->GetVisibleVeskSystemCount(), 0);
    // Shown now, but no processor.
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);
    QCOMPARE(project()->SetPredictionStatus(3), 3);
    QCOMPARE(project()->GetMicrophoneForPredictionCount(), 1);
}

void TestPredictionStatus::predictionFacesOnVisibleLayersOnly()
{
    addSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Fill", { element("Box", "", "") });
    ZynObject* cuboid = addCuboid();
    QVERIFY(cuboid);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);

    // The face on a hidden layer, then on a drawing layer, counts as absent.
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription hidden;
    hidden.name = "Hidden";
    hidden.visible = false;
    ZynLayer* hiddenLayer = layers->CreateLayer(hidden, std::string());
    QVERIFY(hiddenLayer);
    ZynLayer* home = nullptr;
    for (int i = 0; i < layers->GetLayerCount(); ++i)
        if (layers->GetLayerAt(i)->GetObject(cuboid->GetGUID()))
            home = layers->GetLayerAt(i);
    QVERIFY(home && home->RemoveObject(cuboid->GetGUID()));
    hiddenLayer->InsertObject(cuboid);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 2);

    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    QVERIFY(dxf->IsDXFLayer());
    QVERIFY(hiddenLayer->RemoveObject(cuboid->GetGUID()));
    dxf->InsertObject(cuboid);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 2);

    // A microphone for prediction stands in for the faces.
    project()->SetMicrophonesForPrediction({ "Mic" });
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);
}

void TestPredictionStatus::flownGridRow()
{
    project()->SetMicrophonesForPrediction({ "Mic" });
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "P"));
    // Only the first row is patched: it is the grid row, never a loudspeaker here.
    addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly",
        { element("Top", "P", "Output Channel 1"), element("Box", "Select Processor", "Select Channel") });
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);
    QVERIFY(project()->HasUnassignedLoudspeakers());
    QCOMPARE(project()->GetPredictionStatus(), 4);

    // The unassigned check reads the first row too, and skips frames.
    project()
        ->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY)
        .value("Fly")
        ->SetElements({ element("Top", "", ""), element("Box", "P", "Output Channel 1") });
    QVERIFY(project()->HasUnassignedLoudspeakers());
    QVERIFY(project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 0);
    project()
        ->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY)
        .value("Fly")
        ->SetElements({ element("Generic Frame", "", ""), element("Box", "P", "Output Channel 1") });
    QVERIFY(!project()->HasUnassignedLoudspeakers());
}

void TestPredictionStatus::mutedOutputs()
{
    project()->SetMicrophonesForPrediction({ "Mic" });
    ZynDeviceConfigurationSettings* processor = project()->AddSignalProcessor("ALDREN 408", "P");
    QVERIFY(processor);
    addSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "A", { element("Box", "P", "Output Channel 1") });
    addSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "B", { element("Box", "P", "Output Channel 2") });
    // An output name the processor does not have is skipped, not read.
    addSystem(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "C", { element("Box", "P", "Output Channel 99") });

    setMuted(processor, "Output Channel 1", true);
    setMuted(processor, "Output Channel 2", true);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);
    QVERIFY(!project()->HasUnassignedLoudspeakers());

    setMuted(processor, "Output Channel 2", false);
    QVERIFY(project()->CheckPredictionStatus("Output Channel 1", true));
    QCOMPARE(project()->GetPredictionStatus(), 0);

    // Unmuted output but no valid patch anywhere.
    project()
        ->GetArrayMap(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER)
        .value("B")
        ->SetElements({ element("Box", "", "") });
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QVERIFY(project()->HasUnassignedLoudspeakers());
}

void TestPredictionStatus::directColumns()
{
    project()->SetMicrophonesForPrediction({ "Mic" });
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "P"));
    addSystem(ZYN_INVENTORY_COLUMN_ARRAY, "Column 1", { element("Col", "Direct", "") });
    ZynDeviceConfigurationSettings* first = project()->AddSignalProcessor("VESK 32", "Column 1");
    QVERIFY(first && first->GetBeamSettings());
    QVERIFY(project()->CheckPredictionStatus(QString(), false));

    first->GetBeamSettings()->SetMasterMuted(true);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);
    first->GetBeamSettings()->SetMasterMuted(false);
    setMuted(first, "Single Beam", true);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    setMuted(first, "Single Beam", false);

    // A later muted column does not hide an earlier unmuted one.
    addSystem(ZYN_INVENTORY_COLUMN_ARRAY, "Column 2", { element("Col", "Direct", "") });
    ZynDeviceConfigurationSettings* second = project()->AddSignalProcessor("VESK 32", "Column 2");
    QVERIFY(second);
    second->GetBeamSettings()->SetMasterMuted(true);
    QVERIFY(project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 0);

    // Without its single-beam output the column leaves the muted state alone.
    first->SetOutputMap(new ZynOutputChannelMap);
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QCOMPARE(project()->GetPredictionStatus(), 4);
}

// A column's processor carries its system's name: asking for it again
// neither replaces it (its settings would be lost) nor lists it twice.
void TestPredictionStatus::columnProcessorKeptOnSecondRequest()
{
    addSystem(ZYN_INVENTORY_COLUMN_ARRAY, "Column 1", { element("Col", "Direct", "") });
    ZynDeviceConfigurationSettings* first = project()->AddSignalProcessor("VESK 32", "Column 1");
    QVERIFY(first && first->GetBeamSettings());
    first->GetBeamSettings()->SetMasterMuted(true);

    QVERIFY(!project()->AddSignalProcessor("VESK 32", "Column 1"));
    QCOMPARE(project()->GetSignalProcessor("Column 1"), first);
    QCOMPARE(project()->GetSignalProcessorById(first->GetIdentifier()), first);
    QVERIFY(first->GetBeamSettings()->GetMasterMuted());
    QCOMPARE(project()->GetProcessorNames().count("Column 1"), 1);

    // Nor does another processor renamed to it.
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "P"));
    QVERIFY(!project()->RenameSignalProcessor("Column 1", "P"));
    QCOMPARE(project()->GetSignalProcessor("Column 1"), first);
    QVERIFY(project()->GetSignalProcessor("P"));
    QCOMPARE(project()->GetProcessorNames().count("Column 1"), 1);
}

void TestPredictionStatus::selectionScope()
{
    project()->SetMicrophonesForPrediction({ "Mic" });
    ZynDeviceConfigurationSettings* processor = project()->AddSignalProcessor("ALDREN 408", "P");
    QVERIFY(processor);
    setMuted(processor, "Output Channel 1", true);
    ZynSystemObject* muted = addSystem(
        ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Muted", { element("Box", "P", "Output Channel 1") });
    ZynSystemObject* open = addSystem(
        ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Open", { element("Box", "P", "Output Channel 2") });
    ZynSystemObject* unpatched = addSystem(
        ZYN_INVENTORY_FLOWN_ARRAY, "Fly", { element("Generic Frame", "", ""), element("Box", "", "") });
    ZynObject* cuboid = addCuboid();
    QVERIFY(cuboid);

    project()->SetPickedObjectIds({ muted->GetGUID() });
    QVERIFY(!project()->CheckPredictionStatus(QString(), false));
    QVERIFY(!project()->HasUnassignedLoudspeakers());
    project()->SetPickedObjectIds({ muted->GetGUID(), open->GetGUID() });
    QVERIFY(project()->CheckPredictionStatus(QString(), false));
    project()->SetPickedObjectIds({ unpatched->GetGUID() });
    QVERIFY(project()->HasUnassignedLoudspeakers());
    // Picking only geometry leaves every system in scope.
    project()->SetPickedObjectIds({ cuboid->GetGUID() });
    QVERIFY(project()->CheckPredictionStatus(QString(), false));
    QVERIFY(project()->HasUnassignedLoudspeakers());
    // Hidden systems are out of scope for the unassigned check.
    unpatched->SetPickable(false);
    QVERIFY(!project()->HasUnassignedLoudspeakers());
}

void TestPredictionStatus::processorUse()
{
    QVERIFY(!project()->IsSignalProcessorInUse("G"));
    QVERIFY(!project()->IsSignalProcessorAssigned("G"));
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "G"));
    addSystem(ZYN_INVENTORY_GRADIENT_ARRAY, "Grad", { element("Box", "G", "Output Channel 1") });
    QVERIFY(!project()->IsSignalProcessorInUse("G"));
    QVERIFY(project()->IsSignalProcessorAssigned("G"));
    // No face and no microphone: not in a prediction.
    QVERIFY(!project()->IsSignalProcessorInPrediction("G"));
    project()->SetMicrophonesForPrediction({ "Mic" });
    QVERIFY(project()->IsSignalProcessorInPrediction("G"));

    // The grid row of a flown system is not scanned.
    addSystem(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", { element("Top", "F", "Output Channel 1") });
    QVERIFY(!project()->IsSignalProcessorInUse("F"));

    // A column fed directly answers for every name; in a prediction it
    // matches by its own name.
    addSystem(ZYN_INVENTORY_COLUMN_ARRAY, "Column 1", { element("Col", "Direct", "") });
    QVERIFY(project()->IsSignalProcessorAssigned("Anything"));
    QVERIFY(project()->IsSignalProcessorInUse("Anything"));
    QVERIFY(!project()->IsSignalProcessorInPrediction("Anything"));
    QVERIFY(project()->IsSignalProcessorInPrediction("Column 1"));
}

// A cuboid as above with prediction-face actor 0 and through-face actor 1.
ZynObject* TestPredictionStatus::addCuboidWithFaceActors()
{
    ZynObject* cuboid = addCuboid();
    if (!cuboid)
        return nullptr;
    cuboid->ComputeFaceNormals();
    cuboid->SetFacePredictionState(0, 1, 0.0, true, false);
    cuboid->SetFaceThroughState(1, 0, true, nullptr);
    return cuboid->GetFaceActor(0, false) && cuboid->GetFaceActor(1, true) ? cuboid : nullptr;
}

void TestPredictionStatus::faceOpacityOnVisibleLayersAndOneObject()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    const std::string shownLayer = layers->GetCurrentLayer()->GetName();
    ZynObject* shown = addCuboidWithFaceActors();
    QVERIFY(shown);
    ZynObject* hidden = addCuboidWithFaceActors();
    QVERIFY(hidden);
    ZynLayerDescription description;
    description.name = "Hidden";
    description.visible = false;
    ZynLayer* hiddenLayer = layers->CreateLayer(description, std::string());
    QVERIFY(hiddenLayer);
    QVERIFY(layers->GetLayerByName(shownLayer)->RemoveObject(hidden->GetGUID()));
    hiddenLayer->InsertObject(hidden);
    const double before = faceOpacity(hidden, 0, false, 0);
    QVERIFY(before > 0.0);
    const double recordedBefore = hidden->GetFaceOpacity(0);

    project()->SetFaceOpacity(0.0);
    for (int view = 0; view < ZynObject::ViewCount; ++view) {
        QCOMPARE(faceOpacity(shown, 0, false, view), 0.0);
        QCOMPARE(faceOpacity(shown, 1, true, view), 0.0);
    }
    QCOMPARE(shown->GetFaceOpacity(0), 0.0);
    QCOMPARE(faceOpacity(hidden, 0, false, 0), before);

    // One object, whatever its layer, without recording the value.
    project()->SetObjectFaceOpacity(0.25, hidden->GetGUID());
    QCOMPARE(faceOpacity(hidden, 0, false, 0), 0.25);
    QCOMPARE(faceOpacity(hidden, 1, true, 3), 0.25);
    QCOMPARE(hidden->GetFaceOpacity(0), recordedBefore);
    project()->SetObjectFaceOpacity(0.75, QStringLiteral("no such id"));
    QCOMPARE(faceOpacity(shown, 0, false, 0), 0.0);
}

void TestPredictionStatus::pressureMapRepresentation()
{
    project()->UpdatePressureMapActors(); // no prediction data: nothing happens
    project()->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynPressureMapViewEntry entry;
    entry.actor = vtkSmartPointer<vtkActor>::New();
    entry.actor->GetProperty()->SetRepresentationToWireframe();
    project()->GetPredictionData()->AddViewActors(entry, entry, entry, entry);
    project()->UpdatePressureMapActors();
    QCOMPARE(entry.actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
}

QTEST_MAIN(TestPredictionStatus)
#include "tst_predictionstatus.moc"
