// Pressure-map display: face-actor opacity on visible layers and for one
// object, and the results' surface representation.
#include "ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSpec.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynSplPredictionData.h"

#include <QtTest>

#include <vtkActor.h>
#include <vtkProperty.h>

// Sets face opacity and prediction data through the active project and reads the result from the
// VTK actors themselves. Each test gets a new project with a default layer, and its cuboids carry
// one prediction-face actor and one through-face actor per checked view. The opacity a face
// records is checked apart from what its actors show, because the project-wide call changes both
// and the call for one object changes the actors alone.
class TestFaceOpacity : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void visibleLayersAndOneObject();
    void pressureMapRepresentation();

private:
    // Looked up on each call, because init creates a new project for each test and a stored
    // pointer would outlive its project.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // A cuboid in the named layer with prediction-face actor 0 and through-face actor 1.
    ZynObject* addCuboid(const std::string& layer);

    // Owned by the test: created in init, deleted in cleanup.
    FakeMessageHandler* m_messages = nullptr;
};

namespace {

// Returns -1 when the view has no such actor. No real opacity has that value, so a missing actor
// fails a comparison instead of passing as fully transparent.
double opacity(const ZynObject* object, int face, bool through, int view)
{
    const ZynActor* actor = object->GetFaceActorOfView(face, through, view);
    return actor ? const_cast<ZynActor*>(actor)->GetProperty()->GetOpacity() : -1.0;
}

} // namespace

void TestFaceOpacity::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestFaceOpacity::init()
{
    m_messages = new FakeMessageHandler;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), 13);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    QCOMPARE(project()->CreateDefaultLayer(), 0);
}

void TestFaceOpacity::cleanup()
{
    // The reverse of init: the projects close while the message handler still exists.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    delete m_messages;
    m_messages = nullptr;
}

ZynObject* TestFaceOpacity::addCuboid(const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.layerName = layer;
    request.name = QStringLiteral("Box");
    const ZynAddObjectResult result = project()->AddObject(request);
    ZynObject* cuboid = result.success ? project()->GetObject(result.id) : nullptr;
    if (!cuboid)
        return nullptr;
    cuboid->InitializeFaces();
    cuboid->ComputeFaceNormals();
    cuboid->SetFacePredictionState(0, 1, 0.0, true, false);
    cuboid->SetFaceThroughState(1, 0, true, nullptr);
    // A cuboid without both actors counts as a failure, so the caller's QVERIFY stops the test
    // before any opacity is read.
    return cuboid->GetFaceActor(0, false) && cuboid->GetFaceActor(1, true) ? cuboid : nullptr;
}

void TestFaceOpacity::visibleLayersAndOneObject()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    const std::string shownLayer = layers->GetCurrentLayer()->GetName();
    ZynObject* shown = addCuboid(shownLayer);
    QVERIFY(shown);
    ZynObject* hidden = addCuboid(shownLayer);
    QVERIFY(hidden);
    ZynLayerSpec spec;
    spec.name = "Hidden";
    spec.visible = false;
    ZynLayer* hiddenLayer = layers->CreateLayer(spec, std::string());
    QVERIFY(hiddenLayer);
    // Taken out of the visible layer before it goes into the hidden one, so that a single layer
    // holds it.
    QVERIFY(layers->GetLayerByName(shownLayer)->RemoveObject(hidden->GetGUID()));
    hiddenLayer->InsertObject(hidden);
    const double before = opacity(hidden, 0, false, 0);
    // Must be above zero, or the later check that the hidden cuboid kept its opacity could not
    // tell it from one set to 0.
    QVERIFY(before > 0.0);
    const double recordedBefore = hidden->GetFaceOpacity(0);

    project()->SetFaceOpacity(0.0);
    // Each view has its own actors, so setting the opacity in the first view alone would not be
    // enough.
    for (int view = 0; view < ZynObject::ViewCount; ++view) {
        QCOMPARE(opacity(shown, 0, false, view), 0.0);
        QCOMPARE(opacity(shown, 1, true, view), 0.0);
    }
    QCOMPARE(shown->GetFaceOpacity(0), 0.0);
    QCOMPARE(opacity(hidden, 0, false, 0), before);

    // One object, whatever its layer, without recording the value.
    project()->SetObjectFaceOpacity(0.25, hidden->GetGUID());
    QCOMPARE(opacity(hidden, 0, false, 0), 0.25);
    QCOMPARE(opacity(hidden, 1, true, 3), 0.25);
    QCOMPARE(hidden->GetFaceOpacity(0), recordedBefore);
    // An unknown id is ignored: the visible cuboid stays at 0 and does not become 0.75.
    project()->SetObjectFaceOpacity(0.75, QStringLiteral("no such id"));
    QCOMPARE(opacity(shown, 0, false, 0), 0.0);
}

void TestFaceOpacity::pressureMapRepresentation()
{
    project()->UpdatePressureMapActors(); // no prediction data: nothing happens
    project()->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynPressureMapViewEntry entry;
    entry.actor = vtkSmartPointer<vtkActor>::New();
    // Surface is VTK's default representation, so without starting from wireframe the final check
    // would pass even if the update did nothing.
    entry.actor->GetProperty()->SetRepresentationToWireframe();
    // The same entry fills all four places, so one actor stands for them all in the check below.
    project()->GetPredictionData()->AddViewActors(entry, entry, entry, entry);
    project()->UpdatePressureMapActors();
    QCOMPARE(entry.actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
}

QTEST_MAIN(TestFaceOpacity)
#include "tst_faceopacity.moc"
