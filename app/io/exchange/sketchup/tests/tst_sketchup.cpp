// The SketchUp reader and the SketchUp scene object over the scripted
// backend: layers, containers and transforms, colours, the three messages,
// the actors per layer and kind, sub-layer states, clipping and the
// production backend's refusal.
#include "ZynSkpFakeApi.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "io/exchange/sketchup/ZynSkpReader.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/vtk/ZynActor.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ScriptedMessageHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCellArray.h>
#include <vtkMapper.h>

#include <memory>

namespace {

using Fake = ZynSkpFakeApi;

// These texts are compared character by character with what the load reports. The tests compare
// whole lists, so an additional message also fails them.
const QString MissingText = QStringLiteral("The Tarvek 3D project does not include the SketchUp model file.");
const QString NewerText = QStringLiteral(
    "This model was created in a more recent SketchUp version than Tarvek 3D currently supports. It "
    "contains data that may not be read. If data is not present, please save the file in a previous "
    "SketchUp version, before importing again");
const QString OpenFailedText = QStringLiteral("Could not load the Sketchup Model.");

// Gives null both for an unknown layer and for a layer without that kind of geometry. The pointer
// is borrowed from the map, so the map must outlive its use.
vtkPolyData* kind(const ZynSkpLayerMap& layers, const std::string& layer, const std::string& name)
{
    auto l = layers.find(layer);
    if (l == layers.end())
        return nullptr;
    auto k = l->second.geometry.find(name);
    return k == l->second.geometry.end() ? nullptr : k->second.Get();
}

// A result of 0 does not show that the layer exists; tests that care about the record look into
// the map itself.
vtkIdType lineCount(const ZynSkpLayerMap& layers, const std::string& layer)
{
    vtkPolyData* data = kind(layers, layer, "LINE");
    return data ? data->GetNumberOfLines() : 0;
}

// The fixed colour 10, 20, 30 differs in each channel and from black, so a swapped channel or a
// colour that was not read shows up.
Fake::Layer layer(const std::string& name, bool visible = true, int type = ZYN_SKP_MATERIAL_COLOURED)
{
    Fake::Layer l;
    l.name = name;
    l.visible = visible;
    l.materialType = type;
    l.colour = { 10, 20, 30, 255 };
    return l;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function, so every test starts with an
// empty scene and no messages. Only the temporary directory and the process-wide singletons carry
// over.
class TestSketchUp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void squareFacesAndSharedEdges();
    void scaleAndTransforms();
    void containerLayers();
    void layerRecords();
    void loadStatusAndFailures();
    void modelActorsPerLayerAndKind();
    void modelSubLayerStates();
    void modelClipsAndBuildsOnce();
    void modelManyLayers();
    void productionBackendRefuses();

private:
    // A file that exists (the backend reads none of it).
    QString existingFile();
    // Reads the fake's scene into `layers`; the result of LoadModel.
    bool read(ZynSkpLayerMap& layers);
    // Update builds nothing while the created flag is set, so the flag must be cleared for new
    // limits to take effect. The lists are emptied first so that old actors are not counted with
    // the new ones.
    static void rebuild(ZynSKPModel& model)
    {
        model.ClearActorLists();
        model.SetActorsCreated(false);
        model.Update({}, false);
    }
    // Counts over all views together; a layer without actors has no entry and gives 0.
    static int actorCount(const ZynSKPModel& model, const std::string& layer, const std::string& kindName)
    {
        auto it = model.GetLayerActors().find(layer);
        if (it == model.GetLayerActors().end())
            return 0;
        int n = 0;
        for (const auto& actor : it->second)
            n += actor->GetActorName() == kindName ? 1 : 0;
        return n;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    // While this object lives the provider serves the scripted scene; resetting it brings the
    // earlier backend back.
    std::unique_ptr<Fake> m_api;
};

// Runs once, before the first init(). What is set here stays for all tests, so state that a test
// changes belongs in init() instead.
void TestSketchUp::initTestCase()
{
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

void TestSketchUp::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_api = std::make_unique<Fake>();
    // modelClipsAndBuildsOnce narrows these limits, so they are set again for each test. They are
    // wide enough that the other scenes, a few metres across at most, are not cut.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestSketchUp::cleanup()
{
    // Undoes init() in reverse order. The fake may be gone already, as in
    // productionBackendRefuses; resetting an empty pointer does nothing.
    m_api.reset();
    m_messages.reset();
}

QString TestSketchUp::existingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("m.skp"));
    QFile file(path);
    // The content is irrelevant because the fake only records the path, but the file must exist,
    // since LoadModel turns a missing path away before opening. It is written once and reused by
    // later tests.
    if (!file.exists() && file.open(QIODevice::WriteOnly))
        file.write("not read");
    return path;
}

bool TestSketchUp::read(ZynSkpLayerMap& layers)
{
    // A fresh state per read means no current layer is carried over, and the default inch-to-metre
    // scale applies. The state is declared before the reader, which holds a pointer to it.
    ZynSkpReaderState state;
    state.layers = &layers;
    ZynSkpReader reader(&state);
    return reader.LoadModel(existingFile().toStdString());
}

void TestSketchUp::squareFacesAndSharedEdges()
{
    m_api->layers = { layer("Layer0"), layer("A") };
    // Index 1 is layer "A"; "Layer0" stays unused so that its empty record can be checked below.
    m_api->model.faces.push_back(Fake::Square(10, 1));
    ZynSkpLayerMap layers;
    QVERIFY(read(layers));
    vtkPolyData* lines = kind(layers, "A", "LINE");
    vtkPolyData* mids = kind(layers, "A", "MID_POINT");
    QVERIFY(lines && mids);
    QCOMPARE(lines->GetNumberOfLines(), vtkIdType(4));
    // Each segment brings its own two end points, so the 4 edges give 8 points although the square
    // has only 4 corners.
    QCOMPARE(lines->GetNumberOfPoints(), vtkIdType(8));
    QCOMPARE(mids->GetNumberOfPoints(), vtkIdType(4));
    QCOMPARE(mids->GetNumberOfVerts(), vtkIdType(4));
    double p[3];
    mids->GetPoint(0, p); // midpoint of (0,0,0)-(10,0,0) inches
    // 5 inches are 0.127 m. The tolerance allows for midpoints being passed on as floats.
    TARVEK_COMPARE_NEAR(p[0], 5 * 0.0254, 1e-7);
    TARVEK_COMPARE_NEAR(p[1], 0, 1e-9);
    // A layer without geometry still gets its record; at() would throw if it were absent.
    QVERIFY(layers.at("Layer0").geometry.empty());

    // A second face sharing one edge adds that edge again; a loose edge is
    // read once, face edges are not read again as edges.
    m_api->model.faces.push_back(Fake::Square(10, 1, { 10, 0, 0 }));
    // Stored outside any face, so it is the one edge that a standalone-only query returns.
    m_api->model.edges.push_back({ { 0, 0, 0 }, { 0, 0, 5 }, 1 });
    ZynSkpLayerMap again;
    QVERIFY(read(again));
    // Two faces give 4 + 4 and the loose edge 1, so 9. Reading the face edges a second time as
    // edges would give 17.
    QCOMPARE(lineCount(again, "A"), vtkIdType(9));
    QCOMPARE(kind(again, "A", "MID_POINT")->GetNumberOfPoints(), vtkIdType(9));
    // Two loads so far, each with one initialise, one terminate and one release.
    QCOMPARE(m_api->initialized, 2);
    QCOMPARE(m_api->terminated, 2);
    QCOMPARE(m_api->released, 2);
}

void TestSketchUp::scaleAndTransforms()
{
    m_api->layers = { layer("Layer0") };
    // The definition must be in place before the loop takes its address.
    m_api->definitions.resize(1);
    m_api->definitions[0].entities.edges.push_back({ { 0, 0, 0 }, { 10, 0, 0 }, 0 });
    // Three instances of one definition, moved by 0, 100 and 200 inches in y. The single edge must
    // therefore come out three times.
    for (int i = 0; i < 3; ++i) {
        Fake::Instance instance;
        instance.definition = &m_api->definitions[0];
        instance.transform = Fake::Translation(0, 100.0 * i, 0);
        m_api->model.instances.push_back(instance);
    }
    ZynSkpLayerMap layers;
    QVERIFY(read(layers));
    vtkPolyData* lines = kind(layers, "Layer0", "LINE");
    QVERIFY(lines);
    QCOMPARE(lines->GetNumberOfLines(), vtkIdType(3));
    double b[6];
    lines->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[1] - b[0], 0.254, 1e-7); // 10 inches along x (float points)
    // 200 inches are 5.08 m. The edge lies at y = 0 in the definition, so the upper y bound comes
    // from the transform alone.
    TARVEK_COMPARE_NEAR(b[3], 200 * 0.0254, 1e-6); // third copy at y = 200 in
    for (int i = 0; i < 3; ++i) {
        double p[3];
        // With two points per line, point 2 * i is the start of line i: points 0, 2 and 4 lie at y
        // = 0, 2.54 and 5.08 m. This also fixes the order of the instances.
        lines->GetPoint(2 * i, p);
        TARVEK_COMPARE_NEAR(p[1], 100 * i * 0.0254, 1e-6);
    }

    // Nested transforms multiply: parent x own.
    ZynSkpTransform turn; // 90 degrees about z
    // Elements 0 and 1 are where the x axis goes, 4 and 5 where the y axis goes: x turns to +y and
    // y to -x.
    turn.values[0] = 0;
    turn.values[1] = 1;
    turn.values[4] = -1;
    turn.values[5] = 0;
    // The right-hand factor acts first: (1, 0, 0) turns to (0, 1, 0) and then shifts to (1, 3, 3).
    // In the opposite order the result would be (-2, 2, 3), so the checks below tell the two
    // apart.
    const ZynSkpTransform placed = ZynSkpTransformMultiply(Fake::Translation(1, 2, 3), turn);
    ZynSkpPoint point { 1, 0, 0 };
    ZynSkpPointTransform(placed, point);
    TARVEK_COMPARE_NEAR(point.x, 1, 1e-12);
    TARVEK_COMPARE_NEAR(point.y, 3, 1e-12);
    TARVEK_COMPARE_NEAR(point.z, 3, 1e-12);
}

void TestSketchUp::containerLayers()
{
    // Layers: 0 default, 1 "A", 2 "B"; -1 unreadable.
    m_api->layers = { layer("Layer0"), layer("A"), layer("B") };
    Fake::Group outer;
    outer.layer = 2;
    // A default-layer face directly in a group on "B", expected to count for "B".
    outer.entities.faces.push_back(Fake::Square(1, 0));
    Fake::Group inner;
    inner.layer = 1;
    inner.entities.faces.push_back(Fake::Square(1, 0));
    inner.entities.faces.push_back(Fake::Square(1, 0));
    // push_back copies the group, so `inner` has to be complete here, and `outer` before it goes
    // into the model.
    outer.entities.groups.push_back(inner);
    m_api->model.groups.push_back(outer);
    // A container whose layer cannot be read: its content keeps its own layers.
    Fake::Group unreadable;
    unreadable.layer = -1;
    // The face names "B" itself, which must hold although its group's layer cannot be read.
    unreadable.entities.faces.push_back(Fake::Square(1, 2));
    m_api->model.groups.push_back(unreadable);
    // A face whose layer cannot be read goes to "" and is dropped.
    m_api->model.faces.push_back(Fake::Square(1, -1));
    // Default-layer faces inside a group on "A" all go to "A".
    Fake::Group onA;
    onA.layer = 1;
    onA.entities.faces.push_back(Fake::Square(1, 0));
    m_api->model.groups.push_back(onA);

    ZynSkpLayerMap layers;
    QVERIFY(read(layers));
    // Three squares of 4 edges each. The inner group's own layer "A" wins over the "B" of the
    // group around it.
    QCOMPARE(lineCount(layers, "A"), vtkIdType(12)); // inner group's two faces + onA
    QCOMPARE(lineCount(layers, "B"), vtkIdType(8)); // outer's face + the unreadable group's
    // Four squares are on the default layer, yet all of them sit in groups with a readable layer,
    // so none stays here.
    QCOMPARE(lineCount(layers, "Layer0"), vtkIdType(0));
    // The map itself is asked, since a line count of 0 would also fit an unwanted empty record.
    QVERIFY(!layers.count(""));
}

void TestSketchUp::layerRecords()
{
    Fake::Layer hidden = layer("Hidden", false);
    // A material type outside the two coloured ones: the scripted colour must be ignored and the
    // record stays 0, 0, 0.
    Fake::Layer texture = layer("Texture", true, 1);
    Fake::Layer colourised = layer("Colourised", true, ZYN_SKP_MATERIAL_COLOURISED_TEXTURE);
    Fake::Layer noMaterial = layer("NoMaterial");
    noMaterial.hasMaterial = false;
    Fake::Layer unreadable = layer("Unreadable");
    // `visible` is still true here, so the expected false can only come from the failed query.
    unreadable.visibilityReadable = false;
    // Same name as the first layer but visible and in another colour, so a record overwritten by
    // the later layer would be noticed.
    Fake::Layer duplicate = layer("Hidden", true);
    duplicate.colour = { 200, 200, 200, 255 };
    // The two escaped bytes are one letter in UTF-8, and the name must arrive as the same bytes.
    // The second escape ends at the h, which is not a hex digit.
    Fake::Layer utf = layer("B\xc3\xbchne"); // UTF-8 name
    m_api->layers = { hidden, texture, colourised, noMaterial, unreadable, duplicate, utf };
    ZynSkpLayerMap layers;
    QVERIFY(read(layers));
    // Seven layers with six distinct names.
    QCOMPARE(int(layers.size()), 6);
    struct Row
    {
        const char* name;
        bool visible;
        int red, green, blue;
    };
    const Row rows[] = { { "Hidden", false, 10, 20, 30 }, { "Texture", true, 0, 0, 0 },
        { "Colourised", true, 10, 20, 30 }, { "NoMaterial", true, 0, 0, 0 },
        { "Unreadable", false, 10, 20, 30 }, { "B\xc3\xbchne", true, 10, 20, 30 } };
    for (const Row& row : rows) {
        const ZynSkpLayer& l = layers.at(row.name);
        // The row's name is passed as the message so that a failure tells which layer it was.
        QVERIFY2(l.visible == row.visible, row.name);
        QVERIFY2(l.red == row.red && l.green == row.green && l.blue == row.blue, row.name);
        QVERIFY(!l.locked);
    }
}

void TestSketchUp::loadStatusAndFailures()
{
    m_api->layers = { layer("A") };
    m_api->model.faces.push_back(Fake::Square(1, 0));

    // Newer version: the warning, and the model is still read.
    m_api->loadStatus = ZYN_SKP_LOAD_NEWER_VERSION;
    ZynSkpLayerMap layers;
    QVERIFY(read(layers));
    // Comparing the complete list shows that the warning comes exactly once and nothing else is
    // reported.
    QCOMPARE(m_messages->texts(), QStringList { NewerText });
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_messages->messages[0].title, QString());
    QCOMPARE(m_messages->messages[0].timeout, -1);
    QCOMPARE(lineCount(layers, "A"), vtkIdType(4));

    // The open fails: the error, false, nothing read.
    m_messages->messages.clear();
    // The status goes back to 0 so that the open result alone is tested.
    m_api->loadStatus = 0;
    m_api->openResult = 3;
    ZynSkpLayerMap failed;
    QVERIFY(!read(failed));
    QCOMPARE(m_messages->texts(), QStringList { OpenFailedText });
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_ERROR);
    QVERIFY(failed.empty());
    // Terminate has to balance initialise after a failed open as well.
    QCOMPARE(m_api->initialized, m_api->terminated);

    // A missing path: only the "does not include" warning, no initialise.
    m_messages->messages.clear();
    // The counter already holds the loads above, so the check below compares with this value
    // rather than with 0.
    const int initialized = m_api->initialized;
    ZynSkpReaderState state;
    state.layers = &failed;
    ZynSkpReader reader(&state);
    QVERIFY(!reader.LoadModel(m_dir.filePath(QStringLiteral("absent.skp")).toStdString()));
    QCOMPARE(m_messages->texts(), QStringList { MissingText });
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_api->initialized, initialized);
    QVERIFY(failed.empty());
}

void TestSketchUp::modelActorsPerLayerAndKind()
{
    m_api->layers = { layer("A"), layer("B") };
    m_api->model.faces.push_back(Fake::Square(10, 0));
    ZynSKPModel model(existingFile());
    QCOMPARE(int(model.GetObjectType()), 24);
    QVERIFY(model.CreateGeometry());
    ZynSkpLayerTable* table = model.GetLayerTable();
    // Later code keeps this pointer while it changes layer states, so a second request must return
    // the same table and not a new copy.
    QCOMPARE(table, model.GetLayerTable());
    QCOMPARE(int(table->size()), 2);
    QCOMPARE(table->at("A").red, 10);
    model.Update({}, false);
    // Five actors per kind and, further down, two in each view's list: one actor per kind and
    // view, 10 in all for this layer.
    QCOMPARE(actorCount(model, "A", "LINE"), 5);
    QCOMPARE(actorCount(model, "A", "MID_POINT"), 5);
    // "B" is in the table but has no geometry, so it gets no entry among the actors.
    QVERIFY(!model.GetLayerActors().count("B"));
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(model.GetActorList(view).size(), 2);
    const auto& first = model.GetLayerActors().at("A").front();
    double colour[3];
    first->GetProperty()->GetColor(colour);
    // The file's 0 to 255 channels become VTK's 0 to 1 range, so 10 turns into about 0.039.
    TARVEK_COMPARE_NEAR(colour[0], 10 / 255.0, 1e-9);
    TARVEK_COMPARE_NEAR(colour[2], 30 / 255.0, 1e-9);
    QCOMPARE(first->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    QCOMPARE(static_cast<ZynActor*>(first.Get())->GetOwner(), static_cast<ZynObject*>(&model));
}

void TestSketchUp::modelSubLayerStates()
{
    m_api->layers = { layer("A"), layer("B", false) };
    m_api->model.faces.push_back(Fake::Square(10, 0));
    // On the layer that is hidden in the file, so that both states are covered by one model.
    m_api->model.faces.push_back(Fake::Square(10, 1, { 0, 0, 5 }));
    ZynSKPModel model(existingFile());
    QVERIFY(model.CreateGeometry());
    ZynSkpLayerTable* table = model.GetLayerTable();
    model.Update({}, false);
    // Holds only if every actor of the layer passes. all(name, hidden) is thus stricter than
    // !all(name, visible), which a single hidden actor would satisfy. A layer without actors makes
    // at() throw.
    auto all = [&](const std::string& name, auto test) {
        for (const auto& actor : model.GetLayerActors().at(name))
            if (!test(actor.Get()))
                return false;
        return true;
    };
    auto visible = [](vtkActor* a) { return a->GetVisibility() != 0; };
    auto hidden = [](vtkActor* a) { return a->GetVisibility() == 0; };
    auto pickable = [](vtkActor* a) { return a->GetPickable() != 0; };
    auto unpickable = [](vtkActor* a) { return a->GetPickable() == 0; };

    // Hidden in the file: built hidden and kept hidden by the object's show.
    QVERIFY(all("B", hidden) && all("A", visible));
    model.SetPickable(true);
    QVERIFY(all("B", hidden) && all("A", visible));
    // As used in this test, the last argument chooses between lock (true) and visibility (false),
    // the first is the new state and the second the state of the parent.
    model.SetSkpLayerState(true, true, "B", false);
    QVERIFY(all("B", visible));
    QVERIFY(table->at("B").visible);

    // Lock A: locked and unpickable; unlocking under a locked parent keeps it so.
    model.SetSkpLayerState(true, false, "A", true);
    QVERIFY(table->at("A").locked && all("A", unpickable) && all("B", pickable));
    model.SetSkpLayerState(false, true, "A", true);
    // Record and actors differ on purpose here: the record takes the layer's own state, while the
    // actors also follow the locked parent.
    QVERIFY(!table->at("A").locked && all("A", unpickable));
    // Lifts the object's own lock. "A" is no longer locked in its record, so its actors become
    // pickable again.
    model.SetActorsFlag(false);
    QVERIFY(all("A", pickable));

    // "ALL" hides every actor and leaves the records.
    model.SetSkpLayerState(false, true, "ALL", false);
    QVERIFY(all("A", hidden) && all("B", hidden));
    // "B" was switched on above, so both records are true although no actor is shown.
    QVERIFY(table->at("A").visible && table->at("B").visible);

    // An unknown layer changes nothing.
    const ZynSkpLayerTable before = *table;
    model.SetSkpLayerState(true, true, "Nope", false);
    QCOMPARE(table->size(), before.size());
    // Looking up the unknown name must not add an empty record for it.
    QVERIFY(!table->count("Nope"));
    QVERIFY(all("A", hidden));
}

void TestSketchUp::modelClipsAndBuildsOnce()
{
    m_api->layers = { layer("A") };
    // 400 inches (10.16 m) along x, lying at negative x.
    m_api->model.edges.push_back({ { -500, 0, 0 }, { -100, 0, 0 }, 0 });
    ZynSKPModel model(existingFile());
    QVERIFY(model.CreateGeometry());
    model.Update({}, false);
    double b[6];
    QVERIFY(model.GetBounds(b));
    // -500 and -100 inches are -12.7 and -2.54 m, both inside the limits from init(), so nothing
    // is cut yet.
    TARVEK_COMPARE_NEAR(b[0], -12.7, 1e-6);
    TARVEK_COMPARE_NEAR(b[1], -2.54, 1e-6);

    // A second Update without clearing the flag builds nothing more.
    model.Update({}, false);
    // One line actor and one midpoint actor for view 0; a repeated build would make it 4.
    QCOMPARE(model.GetActorList(0).size(), 2);

    // Shrunken limits clip the geometry at the box face.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-5, 5, -5, 5, -5, 5);
    rebuild(model);
    QVERIFY(model.GetBounds(b));
    // The line from -12.7 to -2.54 is cut at the limit x = -5, and its right end, already inside,
    // stays.
    TARVEK_COMPARE_NEAR(b[0], -5, 1e-6);
    TARVEK_COMPARE_NEAR(b[1], -2.54, 1e-6);

    // Nothing inside: an inverted box.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(10, 20, -5, 5, -5, 5);
    rebuild(model);
    // The call still succeeds with nothing to show, so a caller has to compare minimum and maximum
    // to recognise an empty result.
    QVERIFY(model.GetBounds(b));
    QVERIFY(b[0] > b[1]);
}

void TestSketchUp::modelManyLayers()
{
    // One edge per layer, stacked in z up to 299 inches, about 7.6 m and thus within the limits.
    for (int i = 0; i < 300; ++i) {
        m_api->layers.push_back(layer("L" + std::to_string(i)));
        m_api->model.edges.push_back({ { 0, 0, double(i) }, { 10, 0, double(i) }, i });
    }
    ZynSKPModel model(existingFile());
    QVERIFY(model.CreateGeometry());
    model.GetLayerTable();
    model.Update({}, false);
    int actors = 0;
    for (const auto& entry : model.GetLayerActors())
        actors += int(entry.second.size());
    // 300 layers x 2 kinds x 5 views. A single view therefore holds 600.
    QCOMPARE(actors, 3000);
    QCOMPARE(model.GetActorList(0).size(), 600);
    // Task order: layer names in byte order, "LINE" before "MID_POINT".
    QCOMPARE(static_cast<ZynActor*>(model.GetActorList(0).at(0).Get())->GetActorName(), std::string("LINE"));
    // Entries 0 and 1 belong to the same layer, "L0". In byte order "L10" comes before "L2", so
    // the list does not follow the numbers.
    QCOMPARE(
        static_cast<ZynActor*>(model.GetActorList(0).at(1).Get())->GetActorName(), std::string("MID_POINT"));
}

void TestSketchUp::productionBackendRefuses()
{
    m_api.reset(); // the provider's own backend again
    ZynSKPModel model(existingFile());
    // The file exists, so the refusal comes from opening it and not from the missing-file check,
    // as the message below confirms.
    QVERIFY(!model.CreateGeometry());
    QCOMPARE(m_messages->texts(), QStringList { OpenFailedText });
    QVERIFY(model.GetLayerTable()->empty());
    model.Update({}, false);
    // An Update without a loaded model must not mark the actors as created.
    QVERIFY(!model.AreActorsCreated());
    QVERIFY(model.GetActorList(0).isEmpty());
}

// Supplies main(). The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be
// included after the class; without it the program does not link.
QTEST_MAIN(TestSketchUp)
#include "tst_sketchup.moc"
