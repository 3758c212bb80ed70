/*
 * Exercises the layers of a project, the manager that creates, renames, toggles and removes them,
 * and the layer memories that store their states. A new project is made before each test and
 * closed after it, so generated names start again at "Layer 0". The order of signals is checked
 * through a log that turns them into text lines, and fake drawing readers stand in where a test
 * needs known contents. The manager's result numbers belong to the call: 6 means done from
 * RemoveLayer but refused from RenameLayer, where 0 means done.
 */
#include "model/project/ZynLayerManager.h"

#include "PlacedObject.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynDrawingReaders.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <vtkActor.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkLineSource.h>

namespace {

// Pads n with zeros to 12 decimal digits, so guidOf(7) ends in 000000000007. The equal width makes
// the text order of these GUIDs the same as the order of their numbers, which the sorted lists
// below rely on.
QString guidOf(int n)
{
    return QStringLiteral("{00000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// Every layer signal of a manager, as "signal:argument" lines in emission order.
class SignalLog : public QObject
{
public:
    // The connections use this object as their context, so they end with the log and a log may
    // live on the stack of one test. Manager and log share a thread, so each line is added during
    // the emission and the list keeps the true order.
    explicit SignalLog(ZynLayerManager* m)
    {
        connect(m, &ZynLayerManager::layerNameChanged, this,
            [this](const QString&, const QString& n) { add("name:" + n); });
        connect(m, &ZynLayerManager::layerColourChanged, this,
            [this](const QString&, const QColor&) { add("colour"); });
        connect(m, &ZynLayerManager::layerVisibilityChanged, this,
            [this](const QString&, bool v) { add(v ? "visible" : "hidden"); });
        connect(m, &ZynLayerManager::sublayerVisibilityChanged, this,
            [this](const QString&) { add("sublayer"); });
        connect(m, &ZynLayerManager::layerLockedChanged, this,
            [this](const QString&, bool l) { add(l ? "locked" : "unlocked"); });
        connect(m, &ZynLayerManager::currentLayerChanged, this,
            [this](const QString& g) { add("current:" + g); });
        connect(
            m, &ZynLayerManager::aboutToRemoveLayer, this, [this](const QString&) { add("aboutToRemove"); });
        connect(m, &ZynLayerManager::layerRemoved, this, [this](const QString&) { add("removed"); });
        // Keeps both GUID and position, as in "added:{...}:1", so a test can check where in the
        // list the layer went.
        connect(m, &ZynLayerManager::layerAdded, this,
            [this](const QString& g, int i) { add(QStringLiteral("added:%1:%2").arg(g).arg(i)); });
        connect(m, &ZynLayerManager::subLayersAdded, this, [this](const QString&) { add("subLayers"); });
    }
    void add(const QString& line) { lines.append(line); }
    // Tests clear this between steps, so that a comparison covers just the signals of the last
    // step.
    QStringList lines;
};
// One line of the given length from the origin along x.
vtkSmartPointer<vtkPolyData> lineOf(double length)
{
    vtkNew<vtkLineSource> line;
    line->SetPoint1(0.0, 0.0, 0.0);
    line->SetPoint2(length, 0.0, 0.0);
    // A VTK source has no geometry in its output until it is updated; without this call the line
    // would be empty.
    line->Update();
    // The returned smart pointer holds its own reference, so the data outlives the source that is
    // released here.
    return line->GetOutput();
}

// Drawing readers that draw every DXF file as a 4 m line on "WALLS" (a file
// that "ends early" leaves half of it behind) and every SketchUp file as a
// 2 m line on "Roof"; they keep the paths they were asked to read.
class FakeDrawingReaders : public ZynDrawingReaders
{
public:
    // Writes straight into the model data it was created with and reports back to the reader set.
    // Both pointers are borrowed, so the set and the data must outlive the reader.
    class Dxf : public ZynDxfDrawingReader
    {
    public:
        Dxf(FakeDrawingReaders* owner, ZynDxfModelData* data)
            : m_owner(owner)
            , m_data(data)
        { }
        void SetLegacyRules(bool) override { }
        Result ReadFile(const std::string& path) override
        {
            m_owner->paths.append(QString::fromStdString(path));
            auto record = std::make_unique<ZynDxfLayerRecord>();
            record->kinds[ZynDxfKind::Line] = lineOf(4.0);
            m_data->layers["WALLS"] = std::move(record);
            // The layer is already in the model data when the result is returned. With Incomplete
            // it is therefore up to the caller to throw the contents away, which
            // drawingsAreReadByTheGivenReaders checks.
            return m_owner->dxfResult;
        }
        // In DXF, unit code 6 stands for metres, so the line of length 4.0 should come out as 4.0
        // in the model bounds.
        int GetInsUnits() const override { return 6; }
        std::vector<vtkSmartPointer<ZynActor>> CreateEntityActors(ZynObject*) const override { return {}; }
        bool HasUnsupportedEntities() const override { return false; }
        const std::map<std::string, int>& GetSkippedEntities() const override { return m_skipped; }

    private:
        FakeDrawingReaders* m_owner;
        ZynDxfModelData* m_data;
        std::map<std::string, int> m_skipped;
    };
    class Skp : public ZynSkpDrawingReader
    {
    public:
        Skp(FakeDrawingReaders* owner, ZynSkpLayerMap* layers)
            : m_owner(owner)
            , m_layers(layers)
        { }
        bool LoadModel(const std::string& path) override
        {
            m_owner->paths.append(QString::fromStdString(path));
            // Indexing creates the "Roof" entry in the model's own table, or reuses it if it is
            // there, so the changes below need no copying back.
            ZynSkpLayer& roof = (*m_layers)["Roof"];
            roof.visible = true;
            roof.geometry["LINE"] = lineOf(2.0);
            return true;
        }

    private:
        FakeDrawingReaders* m_owner;
        ZynSkpLayerMap* m_layers;
    };

    std::unique_ptr<ZynDxfDrawingReader> CreateDxfReader(ZynDxfModelData* data) override
    {
        return std::make_unique<Dxf>(this, data);
    }
    std::unique_ptr<ZynSkpDrawingReader> CreateSkpReader(ZynSkpLayerMap* layers) override
    {
        return std::make_unique<Skp>(this, layers);
    }

    QStringList paths;
    // Read by the Dxf reader at the end of each ReadFile, so a test can change it between two
    // drawings and the next one is affected.
    ZynDxfDrawingReader::Result dxfResult = ZynDxfDrawingReader::Result::Read;
};
} // namespace

class TestLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    // layer
    void guids();
    void settersWithTheCurrentValueAreSilent();
    void objectIdOrders();
    void toggleStopsBeforeChangingAnything();
    void toggleLockOfASubLayerRecordsNothing();
    // manager
    void generatedNames();
    void createAnnouncesInOrder();
    void drawingLayers();
    void drawingsAreReadByTheGivenReaders();
    void removingTheCurrentLastLayer();
    void refusals();
    void noActiveProjectChangesNothing();
    void colourSignalsAndLimit();
    void storedDrawingFileOutsideTheFolderIsKept();
    void duplicateNamesFromAFile();
    // memory
    void memoryNames();
    void memoryRefusals();
    void subLayerStatesFollowTheName();
    void removingALayerTouchesOnlyTheCurrentMemory();

private:
    // Both are borrowed and set anew by init, since cleanup closes the project they belong to.
    ZynProject* project = nullptr;
    ZynLayerManager* layers = nullptr;
};

void TestLayers::initTestCase()
{
    // The default for all tests. The one test that installs other readers puts a new set of these
    // back when it ends.
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestLayers::init()
{
    // On failure QCOMPARE returns from init before the active project is used, and Qt Test then
    // skips the test function itself.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    project = ZynProjectManager::GetInstance()->GetActiveProject();
    layers = project->GetLayerManager();
}

void TestLayers::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestLayers::guids()
{
    ZynLayer fresh("a", nullptr, QString());
    // With an empty GUID the layer makes its own: 36 lower-case hexadecimal digits or hyphens
    // within braces. A GUID that is passed in is kept as it is.
    QVERIFY(QRegularExpression(QStringLiteral("^\\{[0-9a-f-]{36}\\}$")).match(fresh.GetGUID()).hasMatch());
    ZynLayer given("b", nullptr, guidOf(7));
    QCOMPARE(given.GetGUID(), guidOf(7));
    QCOMPARE(given.GetColourIndex(), 256);
    QCOMPARE(given.GetColour().GetRed(), 0.7617);
    QCOMPARE(given.GetInactiveColour().GetGreen(), 0.2);
}

void TestLayers::settersWithTheCurrentValueAreSilent()
{
    ZynLayer* layer = layers->CreateLayer({}, {});
    // The layer holds an object, so the silence below is not just that of an empty layer.
    layer->InsertObject(new PlacedObject(0.0));
    SignalLog log(layers);
    layer->SetName(layer->GetName());
    layer->SetLayerVisibility(true, false, false, std::string());
    layer->SetLocked(false);
    QVERIFY(log.lines.isEmpty());
    // A real change is logged, which proves that the log was connected during the silent calls
    // above.
    layer->SetLocked(true);
    QCOMPARE(log.lines, QStringList { "locked" });

    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    log.lines.clear();
    // On a drawing layer SetColour stores the new value without a signal, even though the colour
    // changes. The signal for such a layer comes with the manager's SetLayerColour, see
    // colourSignalsAndLimit.
    dxf->SetColour(0.1, 0.2, 0.3, 1.0);
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(dxf->GetColour().GetBlue(), 0.3);
}

void TestLayers::objectIdOrders()
{
    ZynLayer* layer = layers->CreateLayer({}, {});
    // A fourth object in another layer: it must stay out of both lists of `layer` but count in the
    // manager's total at the end.
    layers->CreateLayer({}, {})->InsertObject(new PlacedObject(0.0, guidOf(5)));
    // Inserted as 3, 1, 2 so that the two lists differ: GetObjectIds gives 1, 2, 3 by GUID,
    // GetInsertionObjectIDList gives 3, 1, 2.
    for (int n : { 3, 1, 2 }) {
        auto* object = new PlacedObject(0.0, guidOf(n));
        layer->InsertObject(object);
        object->SetLayer(layer);
    }
    // An object on the stack works here just because the insertion is refused; an accepted object
    // passes to the layer, as the ones made with new above do.
    PlacedObject duplicate(0.0, guidOf(1));
    QVERIFY(!layer->InsertObject(&duplicate)); // same GUID: ignored, and the caller keeps it
    QCOMPARE(layer->GetObjectIds(), (std::vector<QString> { guidOf(1), guidOf(2), guidOf(3) }));
    QCOMPARE(layer->GetInsertionObjectIDList(), (std::vector<QString> { guidOf(3), guidOf(1), guidOf(2) }));
    // Three in `layer` plus one in the other layer; the refused duplicate is not counted.
    QCOMPARE(layers->GetInsertedObjects().size(), 4);
}

void TestLayers::toggleStopsBeforeChangingAnything()
{
    ZynLayer* layer = layers->CreateLayer({}, {});
    auto* inside = new PlacedObject(0.0, guidOf(1));
    // This single object at 10000 is enough to stop the toggle for the whole layer: the same call
    // succeeds once it is deleted.
    auto* outside = new PlacedObject(10000.0, guidOf(2));
    layer->InsertObject(inside);
    layer->InsertObject(outside);
    int recorded = 0;
    layers->SetLayerActionRecorder([&recorded](ZynLayer*, int kind, bool, bool, const std::string&) {
        // In a lambda QCOMPARE returns from the lambda alone, so a wrong kind also leaves the
        // count below too low.
        QCOMPARE(kind, 3);
        ++recorded;
    });
    SignalLog log(layers);
    const std::string name = layer->GetName();

    // The result is 0 although nothing was hidden, the same as for the successful call further
    // down. A caller has to look at IsVisible to learn what happened.
    QCOMPARE(layers->ToggleLayerVisibility(name, false, false, std::string()), 0);
    QVERIFY(layer->IsVisible());
    // The first object was inserted before the one that stops the toggle; it must not be left half
    // changed, as unpickable in a visible layer.
    QVERIFY(inside->IsPickable());
    QVERIFY(outside->IsPickable());
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(recorded, 0);

    layer->DeleteObject(guidOf(2));
    QCOMPARE(layers->ToggleLayerVisibility(name, false, false, std::string()), 0);
    QVERIFY(!layer->IsVisible());
    QVERIFY(!inside->IsPickable());
    QCOMPARE(log.lines, QStringList { "hidden" });
    QCOMPARE(recorded, 1);
    // 7 is the answer for a name that no layer has.
    QCOMPARE(layers->ToggleLayerVisibility("nope", false, false, std::string()), 7);
}

void TestLayers::toggleLockOfASubLayerRecordsNothing()
{
    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    // A new drawing layer becomes the current one, which is how these tests get hold of it, as
    // AddDXFModelLayer is not used for its result. The entry set next is read as { visible, locked
    // }.
    ZynLayer* dxf = layers->GetCurrentLayer();
    (*dxf->GetDXFModel()->GetLayerTable())["Walls"] = { true, true };
    int recorded = 0;
    layers->SetLayerActionRecorder(
        [&recorded](ZynLayer*, int, bool, bool, const std::string&) { ++recorded; });
    SignalLog log(layers);
    // A locked sub-layer cannot be hidden; the layer lock ignores sub-layers.
    QCOMPARE(layers->ToggleLayerVisibility(dxf->GetName(), true, false, "Walls"), 0);
    // Naming a sub-layer makes this call do nothing: it returns 0, and neither the layer's own
    // lock nor the log nor the record count changes.
    QCOMPARE(layers->ToggleLayerLock(dxf->GetName(), true, false, "Walls"), 0);
    QVERIFY(dxf->GetDXFModel()->GetLayerTable()->at("Walls").visible);
    QVERIFY(!dxf->IsLocked());
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(recorded, 0);

    // With the sub-layer's lock gone, the same visibility call now takes effect and is recorded
    // once.
    dxf->GetDXFModel()->GetLayerTable()->at("Walls").locked = false;
    QCOMPARE(layers->ToggleLayerVisibility(dxf->GetName(), true, false, "Walls"), 0);
    QVERIFY(!dxf->GetDXFModel()->GetLayerTable()->at("Walls").visible);
    // Only the sub-layer signal is sent; there is no "hidden", as the drawing layer itself was not
    // toggled.
    QCOMPARE(log.lines, QStringList { "sublayer" });
    QCOMPARE(recorded, 1);
}

void TestLayers::generatedNames()
{
    QCOMPARE(layers->CreateLayer({}, {})->GetName(), std::string("Layer 0"));
    QCOMPARE(layers->CreateLayer({}, {})->GetName(), std::string("Layer 1"));
    QCOMPARE(layers->RemoveLayer("Layer 1"), 6);
    // The number goes on after a removal: "Layer 1" is free again, yet the next layer is "Layer
    // 2", so a generated name is not handed out twice here.
    QCOMPARE(layers->CreateLayer({}, {})->GetName(), std::string("Layer 2"));
}

void TestLayers::createAnnouncesInOrder()
{
    ZynLayer* first = layers->CreateLayer({}, {});
    layers->CreateLayer({}, {});
    // Going back to the first of two layers makes the position meaningful: the new layer goes
    // right after the current one, at index 1, and not to the end at index 2.
    layers->SetCurrentLayerByName("Layer 0", true);
    QCOMPARE(layers->GetCurrentLayer(), first);
    SignalLog log(layers);
    ZynLayerDescription description;
    description.hasColour = true;
    description.colour[0] = 1.0;
    ZynLayer* created = layers->CreateLayer(description, {});
    const QString g = created->GetGUID();
    // The colour from the description is applied before the layer is announced, so a listener can
    // get a colour signal for a GUID it has not yet been told of. The layer is added before it
    // becomes current.
    QCOMPARE(log.lines, (QStringList { "colour", "added:" + g + ":1", "current:" + g }));
    QCOMPARE(layers->GetLayerAt(1), created);
    QVERIFY(created->IsCurrent());
    QVERIFY(!first->IsCurrent());

    // Choosing the current layer again: only by name is it announced.
    log.lines.clear();
    layers->SetCurrentLayer(created);
    QVERIFY(log.lines.isEmpty());
    layers->SetCurrentLayerByName(created->GetName(), true);
    QCOMPARE(log.lines, QStringList { "current:" + g });
}

void TestLayers::drawingLayers()
{
    ZynLayer* plain = layers->CreateLayer({}, {});
    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 1, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    QCOMPARE(dxf->GetName(), std::string("Layer 1 (DXF)"));
    QVERIFY(dxf->IsDXFLayer());
    // The drawing layer is current, but objects still go to the last plain layer. Current layer
    // and insertion layer are two separate things.
    QCOMPARE(layers->GetInsertionLayer(), plain);
    QVERIFY(dxf->GetDXFModel()->GetExtentFlag());
    std::string name;
    // The name comes back through the argument; the returned bool tells whether there is a DXF
    // layer.
    QVERIFY(layers->GetDXFLayerName(name));
    QCOMPARE(name, dxf->GetName());

    ZynLayerDescription stored;
    // A name from a description is taken as given, without the " (DXF)" that a generated name
    // gets.
    stored.name = "Venue.dxf";
    stored.guid = guidOf(9);
    layers->AddDXFModelLayer(QStringLiteral("venue.dxf"), 0, stored);
    QCOMPARE(layers->GetCurrentLayer()->GetName(), std::string("Venue.dxf"));
    QCOMPARE(layers->GetInsertionLayer(), plain);
    QVERIFY(!plain->GetDXFModel());
}

void TestLayers::drawingsAreReadByTheGivenReaders()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    auto owned = std::make_unique<FakeDrawingReaders>();
    // Ownership moves to the project manager on the next line; this plain pointer keeps access to
    // the recorded paths and to dxfResult for as long as the manager holds the set.
    FakeDrawingReaders* readers = owned.get();
    manager->SetDrawingReaders(std::move(owned));
    // The program's readers and the limits come back however the test ends.
    struct Restore
    {
        double limits[6];
        Restore() { ZynModelViewAxisLimits::GetInstance()->GetLimits(limits); }
        // Done in a destructor because a failed check returns from the middle of the test, and the
        // readers and limits are shared by the whole program.
        ~Restore()
        {
            ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
            ZynModelViewAxisLimits::GetInstance()->SetLimits(limits);
        }
    } restore;
    // Limits that hold both drawings.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
    FakeMessageHandler messages;

    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    layers->AddSKPModelLayer(QStringLiteral("roof.skp"), false, {});
    QCOMPARE(readers->paths, QStringList({ "plan.dxf", "roof.skp" }));
    QCOMPARE(int(layers->GetDXFLayerTable()->count("WALLS")), 1);
    QCOMPARE(int(layers->GetSKPLayerTable()->count("Roof")), 1);
    ZynDXFModel* dxf = project->GetDXFModel();
    QVERIFY(dxf->HasDrawing());
    QCOMPARE(dxf->GetInsUnits(), 6);
    // The drawing has to be brought into the scene before its bounds are asked for.
    dxf->Update({}, false);
    double bounds[6];
    QVERIFY(dxf->GetBounds(bounds));
    // The fake line runs from 0 to 4 along x, so the width is 4.0; the SketchUp line below gives
    // 2.0 in the same way.
    QCOMPARE(bounds[1] - bounds[0], 4.0);
    project->GetSKPModel()->Update({}, false);
    // Starts as false so that the check proves the call has set it.
    bool found = false;
    project->GetSKPModelBounds(bounds, found);
    QVERIFY(found);
    QCOMPARE(bounds[1] - bounds[0], 2.0);
    QVERIFY(messages.texts().isEmpty());

    // A file that ends early keeps nothing of what was read before the end.
    readers->dxfResult = ZynDxfDrawingReader::Result::Incomplete;
    layers->AddDXFModelLayer(QStringLiteral("cut.dxf"), 0, {});
    QVERIFY(layers->GetDXFLayerTable()->empty());
    QVERIFY(!layers->GetCurrentLayer()->GetDXFModel()->HasDrawing());
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(messages.texts().front().contains(QStringLiteral("\"cut.dxf\" is incomplete")));
    // The third path shows that the cut file really was read and its contents dropped afterwards,
    // rather than never opened.
    QCOMPARE(readers->paths.size(), 3);

    // Without readers a drawing stays empty: its layer is kept, nothing is read.
    manager->SetDrawingReaders(nullptr);
    layers->AddSKPModelLayer(QStringLiteral("other.skp"), false, {});
    QVERIFY(layers->GetCurrentLayer()->IsSKPLayer());
    QVERIFY(layers->GetSKPLayerTable()->empty());
}

void TestLayers::removingTheCurrentLastLayer()
{
    layers->CreateLayer({}, {});
    ZynLayer* middle = layers->CreateLayer({}, {});
    layers->CreateLayer({}, {});
    SignalLog log(layers);
    QCOMPARE(layers->RemoveLayer("Layer 2"), 6);
    // The removed layer was both current and last, so the one before it takes over as current
    // layer and as insertion layer.
    QCOMPARE(layers->GetCurrentLayer(), middle);
    QCOMPARE(layers->GetInsertionLayer(), middle);
    QVERIFY(middle->IsCurrent());
    // The current layer changes between the two removal signals: a listener to layerRemoved
    // already finds the new current layer in place.
    QCOMPARE(log.lines, (QStringList { "aboutToRemove", "current:" + middle->GetGUID(), "removed" }));
    QVERIFY(project->IsModified());

    // The only layer, when it is not "Layer 0", leaves no current layer.
    QCOMPARE(layers->RenameLayer(layers->GetLayerByName("Layer 0"), "Main"), 0);
    QCOMPARE(layers->RemoveLayer("Main"), 6);
    QCOMPARE(layers->RemoveLayer("Layer 1"), 6);
    QVERIFY(!layers->GetCurrentLayer());
    QVERIFY(!layers->GetInsertionLayer());
    QCOMPARE(layers->GetLayerCount(), 0);
}

void TestLayers::refusals()
{
    ZynLayer* base = layers->CreateLayer({}, {});
    ZynLayer* locked = layers->CreateLayer({}, {});
    auto* object = new PlacedObject(0.0);
    locked->InsertObject(object);
    locked->SetLocked(true);

    // Even the layer's own name counts as taken, so renaming a layer to the name it has is refused
    // like any other duplicate.
    QCOMPARE(layers->RenameLayer(locked, locked->GetName()), 6);
    QCOMPARE(layers->RenameLayer(locked, base->GetName()), 6);
    // 8 is the answer for a locked layer, and its object stays in the project.
    QCOMPARE(layers->RemoveLayer(locked->GetName()), 8);
    QVERIFY(layers->GetInsertedObjects().contains(object));
    // 9 is reserved for "Layer 0": it is neither locked nor the only layer here, and is still
    // refused.
    QCOMPARE(layers->RemoveLayer("Layer 0"), 9);
    QCOMPARE(layers->RemoveLayer("Unknown"), 7);
    QCOMPARE(layers->GetLayerCount(), 2);
}

void TestLayers::noActiveProjectChangesNothing()
{
    // From here the members `project` and `layers` must not be used, so the test works on a
    // manager of its own that belongs to no project.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynLayerManager standalone;
    standalone.CreateLayer({}, {});
    // A second layer is needed because "Layer 0" would be refused for its name before the missing
    // project could matter.
    ZynLayer* layer = standalone.CreateLayer({}, {});
    auto* object = new PlacedObject(0.0);
    layer->InsertObject(object);
    SignalLog log(&standalone);
    QCOMPARE(standalone.RemoveLayer("Layer 1"), 17);
    // The check for a project comes before the first signal: not even aboutToRemove is sent, so
    // listeners have nothing to undo.
    QVERIFY(log.lines.isEmpty());
    QVERIFY(standalone.GetInsertedObjects().contains(object));
    QCOMPARE(standalone.GetCurrentLayer(), layer);
    QCOMPARE(standalone.GetLayerCount(), 2);
}

void TestLayers::colourSignalsAndLimit()
{
    ZynLayer* plain = layers->CreateLayer({}, {});
    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    QSignalSpy colour(layers, &ZynLayerManager::layerColourChanged);
    layers->SetLayerColour(plain, QColor(255, 0, 0));
    // One call gives two signals for a plain layer but just one for the drawing layer below, from
    // 2 to 3, which agrees with the drawing layer's own SetColour being silent.
    QCOMPARE(colour.count(), 2);
    layers->SetLayerColour(dxf, QColor(0, 255, 0));
    QCOMPARE(colour.count(), 3);
    QCOMPARE(dxf->GetColour().GetGreen(), 1.0);

    // Fills up from two layers to the limit. The QVERIFY inside returns on a null layer, so a
    // creation that fails early cannot make this loop endless.
    while (layers->GetLayerCount() < ZynLayerManager::MaxLayers)
        QVERIFY(layers->CreateLayer({}, {}));
    QSignalSpy added(layers, &ZynLayerManager::layerAdded);
    // The request past the limit gives null, sends no signal and leaves the count at 100.
    QVERIFY(!layers->CreateLayer({}, {}));
    QCOMPARE(added.count(), 0);
    QCOMPARE(layers->GetLayerCount(), 100);
}

void TestLayers::storedDrawingFileOutsideTheFolderIsKept()
{
    const QDir folder(project->GetTemporaryFolder());
    QVERIFY(folder.exists());
    // The path goes through "..", so this file lies beside the project's temporary folder, not in
    // it.
    const QString outside = QDir(folder.filePath(QStringLiteral(".."))).filePath(QStringLiteral("x.dxf"));
    const QString inside = folder.filePath(QStringLiteral("plan.dxf"));
    for (const QString& path : { outside, inside }) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A plain layer first, so that the drawing layer is not the only one when it is removed.
    layers->CreateLayer({}, {});

    // The project's stored name leads out of the folder while the path given to the layer lies
    // within it. Removing the layer must leave the outer file alone, whatever the stored name
    // says.
    project->SetDXFFileName(QStringLiteral("../x.dxf"));
    layers->AddDXFModelLayer(folder.filePath(QStringLiteral("x.dxf")), 0, {});
    QCOMPARE(layers->RemoveLayer(layers->GetCurrentLayer()->GetName()), 6);
    QVERIFY(QFile::exists(outside));

    project->SetDXFFileName(QStringLiteral("plan.dxf"));
    layers->AddDXFModelLayer(inside, 0, {});
    QCOMPARE(layers->RemoveLayer(layers->GetCurrentLayer()->GetName()), 6);
    // Here the stored name stays within the folder, so removing the layer also deletes the file
    // from disk. Anything that still needs the drawing must copy it first.
    QVERIFY(!QFile::exists(inside));
    // Null, not an empty table: with its layer the drawing model is gone from the manager.
    QVERIFY(!layers->GetDXFLayerTable());
    // This file lies outside the project's folder, so the test has to remove it itself.
    QFile::remove(outside);
}

void TestLayers::duplicateNamesFromAFile()
{
    layers->CreateLayer({}, {});
    ZynLayerDescription description;
    description.name = "Stage";
    ZynLayer* first = layers->CreateLayer(description, {});
    ZynLayer* second = layers->CreateLayer(description, {});
    // A taken name does not refuse the layer but gets a number, starting at 0. The first layer
    // keeps the plain name, and a lookup of "Stage" still finds it.
    QCOMPARE(second->GetName(), std::string("Stage 0"));
    QCOMPARE(layers->GetLayerCount(), 3);
    QCOMPARE(layers->GetLayerByName("Stage"), first);
    QCOMPARE(layers->RemoveLayer("Stage 0"), 6);
    QCOMPARE(layers->RemoveLayer("Stage"), 6);
    QCOMPARE(layers->GetLayerCount(), 1);
}

void TestLayers::memoryNames()
{
    ZynLayerSnapshotManager* memory = layers->GetSnapshotManager();
    // The counter starts at -1, so the first increment makes it 0 and the first proposed name ends
    // in 0.
    QCOMPARE(memory->GetCounter(), -1);
    memory->IncrementCounter();
    QCOMPARE(memory->GetNextSnapshotName(), QStringLiteral("Layer Memory 0"));
    QVERIFY(memory->CreateSnapshot(QStringLiteral("Layer Memory 0")));
    QVERIFY(memory->CreateSnapshot(QStringLiteral("Layer Memory 1")));
    // The proposal skips names in use: with 0 and 1 taken it gives 2, and the counter then stands
    // at 2 as well.
    QCOMPARE(memory->GetNextSnapshotName(), QStringLiteral("Layer Memory 2"));
    QCOMPARE(memory->GetCounter(), 2);
    QVERIFY(!memory->CreateSnapshot(QStringLiteral("Layer Memory 1")));

    QString name;
    QVERIFY(memory->FirstSnapshot(&name));
    QCOMPARE(name, QStringLiteral("Layer Memory 0"));
    // The name is both input and output: the call looks up the memory named in it and writes the
    // next one, so "Layer Memory 0" becomes "Layer Memory 1". After the last memory it returns
    // false.
    QVERIFY(memory->NextSnapshot(&name));
    QCOMPARE(name, QStringLiteral("Layer Memory 1"));
    QVERIFY(!memory->NextSnapshot(&name));
}

void TestLayers::memoryRefusals()
{
    FakeMessageHandler messages;
    ZynLayerSnapshotManager* memory = layers->GetSnapshotManager();
    memory->CreateSnapshot(QStringLiteral("A"));
    // The old name itself counts as taken, so this is refused with a warning and the memory stays
    // "A".
    QVERIFY(!memory->RenameSnapshot(QStringLiteral("A"), QStringLiteral("A")));
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(messages.messages.front().text, QStringLiteral("Layer with name A is already exists"));

    ZynLayerState state;
    state.guid = guidOf(1);
    state.name = QStringLiteral("first");
    QVERIFY(!memory->AddLayerState(state)); // no current memory
    memory->SetCurrentSnapshot(QStringLiteral("A"));
    QVERIFY(memory->AddLayerState(state));
    // The GUID identifies a state within a memory. A second state with the same GUID is refused
    // even under another name, and the first one is not overwritten.
    state.name = QStringLiteral("second");
    QVERIFY(!memory->AddLayerState(state));
    QCOMPARE(memory->GetCurrentSnapshot()->at(guidOf(1))->name, QStringLiteral("first"));

    QVERIFY(memory->RenameSnapshot(QStringLiteral("A"), QStringLiteral("B")));
    // The current memory stays current through a rename; its new name must be followed by whoever
    // stored the old one.
    QCOMPARE(memory->GetCurrentSnapshotName(), QStringLiteral("B"));
    // Deleting the current memory leaves none current; no other memory takes its place.
    memory->DeleteSnapshot(QStringLiteral("B"));
    QVERIFY(!memory->GetCurrentSnapshot());
}

void TestLayers::subLayerStatesFollowTheName()
{
    layers->CreateLayer({}, {});
    layers->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers->GetCurrentLayer();
    (*dxf->GetDXFModel()->GetLayerTable())["Walls"] = { false, true };
    (*dxf->GetDXFModel()->GetLayerTable())["Seats"] = { true, false };

    ZynLayerSnapshotManager* memory = layers->GetSnapshotManager();
    memory->CreateSnapshot(QStringLiteral("M"));
    memory->SetCurrentSnapshot(QStringLiteral("M"));
    ZynLayerState state;
    state.guid = dxf->GetGUID();
    state.name = QStringLiteral("Drawing");
    state.dxfSubLayers["Walls"] = { false, true };
    ZynLayerState* stored = memory->AddLayerState(state);
    // The GUID is that of the drawing layer, but the state is called "Drawing", so its sub-layer
    // states are dropped. The name decides, not the GUID.
    QVERIFY(stored->dxfSubLayers.empty());

    // A rename brings the stored state up to the layer, sub-layers included.
    QCOMPARE(layers->RenameLayer(dxf, "Plan (DXF)"), 0);
    // The rename changes the stored state in place, so the pointer from AddLayerState still shows
    // the current values.
    QCOMPARE(stored->name, QStringLiteral("Plan (DXF)"));
    QCOMPARE(stored->dxfSubLayers.size(), std::size_t(2));
    QVERIFY(stored->dxfSubLayers.at("Walls").locked);
    QVERIFY(!stored->dxfSubLayers.at("Walls").visible);

    state.guid = guidOf(3);
    state.name = QStringLiteral("Plan (DXF)");
    // The reverse case: no layer has this GUID, but the name is that of the drawing layer, so the
    // one sub-layer state passed in is kept.
    QCOMPARE(memory->AddLayerState(state)->dxfSubLayers.size(), std::size_t(1));
}

void TestLayers::removingALayerTouchesOnlyTheCurrentMemory()
{
    layers->CreateLayer({}, {});
    ZynLayer* layer = layers->CreateLayer({}, {});
    ZynLayerSnapshotManager* memory = layers->GetSnapshotManager();
    ZynLayerState state;
    state.guid = layer->GetGUID();
    // The last pass leaves "B" as the current memory, with the same layer state stored in both.
    for (const QString& name : { QStringLiteral("A"), QStringLiteral("B") }) {
        memory->CreateSnapshot(name);
        memory->SetCurrentSnapshot(name);
        QVERIFY(memory->AddLayerState(state));
    }
    // Copied beforehand, since the layer may not be used once it has been removed.
    const QString guid = layer->GetGUID();
    QCOMPARE(layers->RemoveLayer(layer->GetName()), 6);
    QVERIFY(!memory->GetSnapshot(QStringLiteral("B"))->count(guid));
    // "A" keeps a state for a layer that no longer exists, so code that reads a memory must cope
    // with unknown GUIDs.
    QVERIFY(memory->GetSnapshot(QStringLiteral("A"))->count(guid));
}

QTEST_MAIN(TestLayers)
#include "tst_layers.moc"
