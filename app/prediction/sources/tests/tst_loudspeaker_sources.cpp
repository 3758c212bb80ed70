// Loudspeaker sources of a prediction: records, response entries, positions
// and transforms of arrays, columns and groups, the collection scopes and the
// directivity file of a source.
#include "prediction/sources/ZynLoudspeakerSources.h"

#include "model/project/tests/SystemFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/ZynSourceDataFile.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkMatrix4x4.h>
#include <vtkTransform.h>

#include <cmath>

namespace {

using Elements = std::vector<ZynLoudSpeakerElement>;

// Only the model and its patch differ between test elements; the second and third constructor
// arguments stay 0.0 and false. The processor comes before the output, the reverse of the order
// AddSource() takes them in.
ZynLoudSpeakerElement element(const QString& model, const QString& processor, const QString& output)
{
    return ZynLoudSpeakerElement(model, 0.0, false, processor, output);
}

// Handed to the rigging registry by initTestCase(). A model needs a row in both tables: the first
// ties the product name to a class, the second gives that class its data. The two models with
// "yes" under Grid are the ones the tests expect to give no source.
const QString RigTable = QStringLiteral(R"(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Generic Frame" | `GenericFrameRigConstraints` |
| "Box" | `BoxRigConstraints` |
| "VESK 32" | `Vesk32RigConstraints` |
| "GROL50-K7" | `PlateRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GenericFrameRigConstraints` | "Generic Frame" | F | yes | — | — | 0 / 0 / 0 |
| `BoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
| `Vesk32RigConstraints` | "VESK 32" | F | no | — | — | 0 / 0 / 0 |
| `PlateRigConstraints` | "GROL50-K7" | F | yes | — | — | 0 / 0 / 0 |
)");

// A response that tells outputs apart: value `v` at every point.
ZynComplexResponse constant(ZynComplex v)
{
    // Since the value is the same at every point, a test may check one point of a response, such
    // as [0] or [7], and still tell which output it came from.
    return ZynComplexResponse(ZynResponsePointCount, v);
}

// Both sizes are checked before the loop so that the indexing stays in range. A failing check
// leaves only this helper: the calling test is marked as failed but runs on.
void compareResponses(const ZynComplexResponse& actual, const ZynComplexResponse& expected)
{
    QCOMPARE(actual.size(), ZynResponsePointCount);
    QCOMPARE(expected.size(), ZynResponsePointCount);
    for (int i = 0; i < ZynResponsePointCount; ++i)
        QVERIFY2(std::abs(actual[i] - expected[i]) < 1e-12, qPrintable(QString::number(i)));
}

// Compares the resulting 4x4 matrices, not the steps that built them, so an expected transform may
// be composed in any way that gives the same matrix.
void compareMatrices(vtkTransform* actual, vtkTransform* expected)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            TARVEK_COMPARE_NEAR(
                actual->GetMatrix()->GetElement(r, c), expected->GetMatrix()->GetElement(r, c), 1e-12);
}

} // namespace

// Each test, and each data row, starts from a new project with one layer and a worker bound to it.
// A test adds outputs and systems, runs a collection, then reads two places: the record for what
// plays (sources and responses) and the worker for where it plays (keys, positions and
// transforms).
class TestLoudspeakerSources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void arrayElements();
    void pointSourceTransformsByIndex();
    void collidingKeyPair();
    void columnBeams_data();
    void columnBeams();
    void columnOnOutsideProcessor();
    void insertedKinds_data();
    void insertedKinds();
    // Runs the same rows as insertedKinds(), so a row added there is also tried against the model
    // builders.
    void builtKinds_data() { insertedKinds_data(); }
    void builtKinds();
    void insertedColumnBeams();
    void groupTransform();
    void collectionScopes();
    void unpatchedLoudspeakerKeepsListsAligned();
    void workerProjectIsNotTheActiveOne();
    void systemWithoutPositionsIsLeftOut();
    void abortStops();
    void directivityFile_data();
    void directivityFile();

private:
    // Looks up the active project at every call. A test that creates a second project must keep
    // its own pointer to the first one, as workerProjectIsNotTheActiveOne() does.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynSplPredictionData* record() const { return project()->GetPredictionData(); }
    // A loudspeaker system of `kind`; placed on the current layer unless `place` is false.
    ZynSystemObject* addSystem(
        int kind, bool column, const QString& name, Elements elements, bool place = true);
    // Inserts a system through the project's insert operation of `kind`
    // (column: a one-element column); false when it is refused.
    bool insertSystem(int kind, const QString& name, const QStringList& models, const QList<double>& splay,
        int reference = 0, bool column = false);
    // A processor whose output `label` (renamed when given) carries a constant response.
    ZynOutputChannel* addOutput(const QString& processor, const QString& type, int index, ZynComplex value,
        const QString& label = QString());

    // Made in init() and released in cleanup(), so a cancelled worker from abortStops() does not
    // carry over into the next test.
    std::unique_ptr<ZynPredictionWorkerThread> m_worker;
};

// Runs once before all tests; if a check here fails, QtTest runs none of them. The rigging
// registry is filled from RigTable before the speaker data is written for the same models.
void TestLoudspeakerSources::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynRigConstraintsRegistry::ResetForTesting(RigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("VESK 32"));
    // Confirms that the Grid column was read from the table, which the tests with a frame among
    // their elements build on.
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Generic Frame")->IsGrid());
    // Speaker data for the systems built by the real insertion.
    QList<FixtureProduct> products;
    // These are the four names of RigTable. They all get the same figures, so the models differ
    // only by name and by their rigging rows.
    for (const char* name : { "Generic Frame", "Box", "GROL50-K7", "VESK 32" })
        products.append({ QString::fromLatin1(name), 500.0, DistinctPoints(), true, true, QString(), 300.0 });
    WriteFixtureProducts(products);
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetModel("GROL50-K7"));
}

// The order matters: the new project becomes the active one, which project() then returns for the
// layer and the worker. addSystem() places systems on the current layer, so the default layer has
// to exist before any test body runs.
void TestLoudspeakerSources::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    QCOMPARE(project()->CreateDefaultLayer(), 0);
    m_worker = std::make_unique<ZynPredictionWorkerThread>();
    // The worker is tied to this project and does not follow a later change of the active one.
    m_worker->SetProject(project());
}

// The worker goes first because it was given a pointer to the project. Closing all projects, not
// just the active one, also covers the test that creates a second.
void TestLoudspeakerSources::cleanup()
{
    m_worker.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Fills in placements and positions by hand instead of building a model, so the expected numbers
// are known exactly. Returns null when the fixture makes no system. With `place` false the system
// is in no layer, and the caller has to put it in a group, a layer or the clipboard.
ZynSystemObject* TestLoudspeakerSources::addSystem(
    int kind, bool column, const QString& name, Elements elements, bool place)
{
    ZynSystemObject* system = MakeSystemOfInventoryKind(
        project(), ZynLoudspeakerSources::InventoryType(kind, column), name, std::move(elements));
    if (!system)
        return nullptr;
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    // The object gets the same kind and column flag that chose the inventory map above, so object
    // and record agree on where the array is held.
    system->SetSubType(kind);
    system->SetVeskLoudSpeaker(column);
    // One placement and one position per element: element i sits at (i, 0, 0)
    // and is turned by 10·(i + 1) degrees about z.
    for (int i = 0; i < int(array->GetElements().size()); ++i) {
        ZynElementPlacement placement;
        // The index is stored in the placement as well as given by its place in the list, which
        // lets pointSourceTransformsByIndex() reorder the list and still know which element each
        // one belongs to.
        placement.elementIndex = i;
        // Uses i + 1 rather than i so that the first element is turned too: elements 0, 1 and 2
        // get 10, 20 and 30 degrees, and a lost or swapped placement shows in the matrix.
        placement.transform->RotateZ(10.0 * (i + 1));
        system->ElementPlacements().append(placement);
        // Small whole numbers are exact as floats, so tests can compare the collected doubles
        // without a tolerance.
        system->ElementPositions().append(QVector3D(float(i), 0.0f, 0.0f));
    }
    if (place)
        project()->GetLayerManager()->GetCurrentLayer()->InsertObject(system);
    return system;
}

// Works in two steps: the array record is put in the project first, then the project's own insert
// operation builds the object for it. Every system lands at (1, 2, 3), turned 20 degrees about z,
// so its positions are not in its own frame.
bool TestLoudspeakerSources::insertSystem(int kind, const QString& name, const QStringList& models,
    const QList<double>& splay, int reference, bool column)
{
    // `reference` reaches only the two point-source operations; for the other kinds it has no
    // effect here. Each model gets one flag, so the list is as long as `models`.
    const auto insertWith = [&]() {
        const double position[3] = { 1, 2, 3 }, rotation[3] = { 0, 0, 20 };
        QList<bool> flags;
        for (int i = 0; i < models.size(); ++i)
            flags << true;
        bool addToLayer = true;
        ZynProject* p = project();
        switch (kind) {
        case ZynSystemObject::GroundStacked:
            return p->AddGSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
                0, 0, 0, {}, false, addToLayer, 0, false, false);
        case ZynSystemObject::PointSource:
            return p->AddPSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
                0, 0, 0, {}, reference, false, addToLayer, 0, false, false);
        case ZynSystemObject::NPointSource:
            return p->AddNPSLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags,
                0, 0, 0, {}, reference, false, addToLayer, 0, false, false);
        case ZynSystemObject::Gradient:
            return p->AddGradientLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false,
                flags, 0, 0, 0, {}, false, 0, kind, false, addToLayer, false, false);
        default:
            return p->AddLoudSpeaker(position, rotation, models, splay, "Layer", true, name, false, flags, 0,
                0, 0, {}, false, 0, kind, false, addToLayer, false, false);
        }
    };
    Elements records;
    // Column elements are patched to "Direct" with output "N/A" and so play on the processor named
    // like the system; all others play on the first output of "Amp". A test has to create that
    // processor with addOutput() to get a response.
    for (const QString& model : models)
        records.push_back(element(model, column ? "Direct" : "Amp", column ? "N/A" : "Output Channel 1"));
    // The anchor where the insertion places the system.
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 1, 2, 3, 0, 20, 0, false, true, 0, 0);
    // The record waits in its kind map; the inserted object takes it over.
    ZynSystemLoudSpeakerArray* array = nullptr;
    // Kinds without a case of their own, such as Individual, are held as a vesk array, matching
    // the default branch of insertWith. A kind added to one switch needs a case in the other.
    switch (kind) {
    case ZynSystemObject::GroundStacked:
        array = new ZynGroundLoudSpeakerArray(std::move(anchor), nullptr, std::move(records), {});
        project()->InsertGroundArray(array);
        break;
    case ZynSystemObject::PointSource:
        array = new ZynPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(records), {});
        project()->InsertPointSourceArray(array);
        break;
    case ZynSystemObject::NPointSource:
        array = new ZynNPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(records), {});
        project()->InsertNPointSourceArray(array);
        break;
    case ZynSystemObject::Gradient:
        array = new ZynGradientLoudSpeakerArray(std::move(anchor), nullptr, std::move(records), {});
        project()->InsertGradientArray(array);
        break;
    default:
        array = new ZynVeskLoudSpeakerArray(std::move(anchor), nullptr, std::move(records), {});
        project()->InsertVeskArray(array);
        break;
    }
    const bool inserted = insertWith();
    // Ownership depends on whether an object took the record, not on the returned flag. If none
    // did, the record still belongs to this function: the name is removed from the project first,
    // so that the project keeps no pointer to the deleted array.
    if (!array->GetSystemObject()) {
        project()->RemoveSystemName(name, kind, column);
        delete array;
    }
    return inserted;
}

// The processor is created on the first call for a name and reused afterwards, when `type` is
// ignored. Three calls for "Col" with indexes 0 to 2 therefore set up three outputs of one
// processor. Returns null when the processor cannot be added.
ZynOutputChannel* TestLoudspeakerSources::addOutput(
    const QString& name, const QString& type, int index, ZynComplex value, const QString& label)
{
    ZynDeviceConfigurationSettings* processor = project()->GetSignalProcessor(name);
    if (!processor)
        processor = project()->AddSignalProcessor(type, name);
    if (!processor)
        return nullptr;
    // The index counts from 0 while the labels count from 1: index 0 is "Output Channel 1" unless
    // it is renamed. It must be a channel that the processor type has.
    ZynOutputChannel* output = processor->GetOutputMap()->FindChannel(index);
    if (!label.isEmpty())
        output->GetSettings()->SetLabel(label);
    // Only the high-pass stage is set, so the combined response equals `value`. CombineResponses()
    // has to come after it, because the collected responses are compared with the combined one.
    output->SetHighPassResponse(constant(value));
    output->CombineResponses();
    return output;
}

// A frame gives no source; two elements on one output share one entry; an
// unknown processor gives index -1 and the unit response; "Direct" plays
// through the processor named like the system.
void TestLoudspeakerSources::arrayElements()
{
    ZynOutputChannel* shared = addOutput("Amp", "ALDREN 816", 0, { 2.0, 0.0 });
    QVERIFY(shared);
    // Gain, delay and mute are set on the shared output to check that they reach the source
    // record; the response entry itself is compared separately.
    shared->GetSettings()->SetGain(6.0f);
    shared->GetSettings()->SetDelay(2.5f);
    shared->GetSettings()->SetMuted(true);
    ZynOutputChannel* direct = addOutput("Fly", "ALDREN 816", 1, { 0.0, 3.0 });
    QVERIFY(direct);
    // Six elements give four sources: the frame (element 0) and the element still on "Select
    // Processor" (element 5) give none, so sources 0 to 3 are elements 1 to 4.
    ZynSystemObject* fly = addSystem(ZynSystemObject::Flown, false, "Fly",
        { element("Generic Frame", "Amp", "Output Channel 1"), element("Box", "Amp", "Output Channel 1"),
            element("Box", "Amp", "Output Channel 1"), element("Box", "Nowhere", "Output Channel 1"),
            element("Box", "Direct", "Output Channel 2"),
            element("Box", "Select Processor", "Output Channel 1") });
    QVERIFY(fly);
    // Moves the whole system so that the object's transform can be told from the element's. It
    // shows in the source transforms only: the positions expected below keep z = 0, as they are
    // read from the stored element positions.
    fly->GetTransform()->Translate(0, 0, 5);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());

    const QVector<ZynSplSourceRecord>& records = record()->Sources();
    QCOMPARE(records.size(), 4);
    // The index counts response entries, not sources. The four sources get 0, 0, -1 and 1: the
    // second reuses the entry of the first, the third has none, and the fourth takes the next new
    // entry.
    QCOMPARE(records[0].responseIndex, 0);
    QCOMPARE(records[1].responseIndex, 0);
    QCOMPARE(records[2].responseIndex, -1);
    QCOMPARE(records[2].processorName, QString("Nowhere"));
    QCOMPARE(records[3].processorName, QString("Fly"));
    QCOMPARE(records[3].responseIndex, 1);
    QCOMPARE(record()->Responses().size(), 2);
    compareResponses(record()->Responses()[0], shared->GetProcessingResponse());
    compareResponses(record()->Responses()[1], direct->GetProcessingResponse());
    // The keys run parallel to the response entries, not to the sources. "Direct" appears under
    // the system's name, "Fly", and the source on "Nowhere" has no key.
    QCOMPARE(m_worker->ResponseKeys(),
        (QList<QPair<QString, QString>> { { "Amp", "Output Channel 1" }, { "Fly", "Output Channel 2" } }));

    const ZynSplSourceRecord& first = records[0];
    QCOMPARE(first.outputName, QString("Output Channel 1"));
    QCOMPARE(first.systemName, QString("Fly"));
    QCOMPARE(first.polarFileName, QString("Box.pol3d"));
    QVERIFY(first.muted);
    QCOMPARE(first.delayMs, 2.5);
    // Decibels become an amplitude factor: 6 dB gives 10^(6/20), about 1.995.
    TARVEK_COMPARE_NEAR(first.linearGain, std::pow(10.0, 6.0 / 20.0), 1e-6);
    // Without a processor output there are no settings to take over, so the source stays unmuted
    // at gain 1.
    QVERIFY(!records[2].muted);
    QCOMPARE(records[2].linearGain, 1.0);

    // Positions and transforms of the same four elements (1 to 4), in order.
    QCOMPARE(m_worker->SourcePositions(), (QVector<double> { 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0 }));
    QCOMPARE(m_worker->SourceTransforms().size(), 4);
    for (int n = 0; n < 4; ++n) {
        auto expected = vtkSmartPointer<vtkTransform>::New();
        expected->Translate(0, 0, 5);
        // Source n is element n + 1, whose turn is 10 * (n + 2) degrees; source 0 is element 1 at
        // 20 degrees. The translation comes first because vtkTransform by default places each new
        // step closest to the point, so the element's turn acts before the system's move.
        expected->RotateZ(10.0 * (n + 2));
        compareMatrices(m_worker->SourceTransforms()[n], expected);
    }
}

// Point-source arrays find an element's placement by the index stored with it.
void TestLoudspeakerSources::pointSourceTransformsByIndex()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    ZynSystemObject* arc = addSystem(ZynSystemObject::PointSource, false, "Arc",
        { element("Box", "Amp", "Output Channel 1"), element("Box", "Amp", "Output Channel 1") });
    QVERIFY(arc);
    // After the swap the first placement in the list has index 1 and 20 degrees. Source 0 must
    // still get 10 degrees, so reading placements by list position would fail here.
    std::swap(arc->ElementPlacements()[0], arc->ElementPlacements()[1]);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(m_worker->SourceTransforms().size(), 2);
    for (int n = 0; n < 2; ++n) {
        auto expected = vtkSmartPointer<vtkTransform>::New();
        expected->RotateZ(10.0 * (n + 1));
        compareMatrices(m_worker->SourceTransforms()[n], expected);
    }
}

// Keys are pairs: ("Amp1", "0") and ("Amp", "10") are two outputs.
void TestLoudspeakerSources::collidingKeyPair()
{
    // Joined without a separator, both pairs read "Amp10". The outputs carry different values, so
    // a merged entry would show in the index, the entry count and the response.
    QVERIFY(addOutput("Amp1", "ALDREN 816", 0, { 1.0, 0.0 }, "0"));
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 0.5, 0.0 }, "10"));
    QVERIFY(addSystem(
        ZynSystemObject::Flown, false, "Fly", { element("Box", "Amp1", "0"), element("Box", "Amp", "10") }));

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(record()->Sources().size(), 2);
    QCOMPARE(record()->Sources()[0].responseIndex, 0);
    QCOMPARE(record()->Sources()[1].responseIndex, 1);
    QCOMPARE(record()->Responses().size(), 2);
    QCOMPARE(record()->Responses()[1][7], ZynComplex(0.5, 0.0));
}

void TestLoudspeakerSources::columnBeams_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("indexes"); // response index per source
    QTest::addColumn<QList<double>>("values"); // response value per entry
    // Outputs 1, 2, 3 ("Single", "Upper", "Lower Beam") carry 1, 2, 3.
    QTest::newRow("single beam") << 0 << QList<int> { 0 } << QList<double> { 1 };
    QTest::newRow("two beams, mode 1") << 1 << QList<int> { 0, 1 } << QList<double> { 2, 3 };
    QTest::newRow("two beams, mode 2") << 2 << QList<int> { 0, 1 } << QList<double> { 2, 3 };
    // A mode without a beam still gives one source, with index -1 and no response entry, so its
    // position and transform are expected once.
    QTest::newRow("unknown mode") << 3 << QList<int> { -1 } << QList<double> {};
}

// A column on its own beams: mode 0 plays "Single Beam"; modes 1 and 2 give
// an upper and a lower source, each with its position and transform twice.
void TestLoudspeakerSources::columnBeams()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<double>, values);

    for (int i = 0; i < 3; ++i)
        QVERIFY(addOutput("Col", "VESK 32", i, { double(i + 1), 0.0 }));
    // The mode is set on "Col" because a "Direct" element plays through the processor with the
    // system's name. The loop above must run first, as it creates that processor.
    project()->GetSignalProcessor("Col")->GetBeamSettings()->SetBeamControlType(mode);
    ZynSystemObject* column
        = addSystem(ZynSystemObject::Individual, true, "Col", { element("VESK 32", "Direct", "N/A") });
    QVERIFY(column);
    // Replaces the (0, 0, 0) from addSystem() so that a position collected twice can be told from
    // zeros.
    column->ElementPositions()[0] = QVector3D(1, 2, 3);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QList<int> actual;
    for (const ZynSplSourceRecord& source : record()->Sources()) {
        actual << source.responseIndex;
        // The beam choice shows only in the response index: both beams keep the element's "N/A" as
        // output name.
        QCOMPARE(source.outputName, QString("N/A"));
        QCOMPARE(source.processorName, QString("Col"));
        QCOMPARE(source.polarFileName, QString("vesk-32.pol3d"));
    }
    QCOMPARE(actual, indexes);
    QCOMPARE(record()->Responses().size(), values.size());
    for (int n = 0; n < values.size(); ++n)
        QCOMPARE(record()->Responses()[n][0], ZynComplex(values[n], 0.0));

    QVector<double> positions;
    // One triple per expected source, including the source with index -1; the lists must stay
    // equally long whether or not a source has a response.
    for (int n = 0; n < indexes.size(); ++n)
        positions << 1 << 2 << 3;
    QCOMPARE(m_worker->SourcePositions(), positions);
    QCOMPARE(m_worker->SourceTransforms().size(), indexes.size());
}

// A column model on an outside processor: its own processor's beams shape
// the response, each product on an entry of its own; a plain element on the
// same output still gets the unshaped response.
void TestLoudspeakerSources::columnOnOutsideProcessor()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 2.0, 0.0 }));
    // The beams are imaginary and the outside output is real. A shaped product is then imaginary
    // (2 times 2j is 4j) and cannot be confused with the unshaped value 2.
    for (int i = 0; i < 3; ++i)
        QVERIFY(addOutput("Col", "VESK 32", i, { 0.0, double(i + 1) }));
    project()->GetSignalProcessor("Col")->GetBeamSettings()->SetBeamControlType(1);
    QVERIFY(addSystem(
        ZynSystemObject::Individual, true, "Col", { element("VESK 32", "Amp", "Output Channel 1") }));
    // Shares the output with the column. If the shaped product were stored on the shared entry,
    // this plain source would pick it up.
    QVERIFY(
        addSystem(ZynSystemObject::Individual, false, "Solo", { element("Box", "Amp", "Output Channel 1") }));

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    const QVector<ZynSplSourceRecord>& records = record()->Sources();
    QCOMPARE(records.size(), 3);
    QCOMPARE(m_worker->SourcePositions().size(), 9);
    QCOMPARE(m_worker->SourceTransforms().size(), 3);
    // Two entries belong to the column's beams and one to the plain output, each with a key of its
    // own.
    QCOMPARE(record()->Responses().size(), 3);
    QCOMPARE(m_worker->ResponseKeys().size(), 3);
    // Layer order is GUID order: find the column's sources by system name.
    QList<ZynComplex> columnValues;
    for (const ZynSplSourceRecord& source : records) {
        const ZynComplex value = record()->Responses()[source.responseIndex][0];
        if (source.systemName == "Col")
            columnValues << value;
        else
            QCOMPARE(value, ZynComplex(2.0, 0.0));
    }
    // Upper beam first: 2 x 2j, then 2 x 3j.
    QCOMPARE(columnValues, (QList<ZynComplex> { { 0.0, 4.0 }, { 0.0, 6.0 } }));
}

// A loudspeaker in a group gets the group transform before its own; the same
// loudspeaker outside the group does not.
void TestLoudspeakerSources::insertedKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<double>>("splay");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QList<int>>("loudspeakers"); // entries of `models` that give a source
    QTest::newRow("ground-stacked") << int(ZynSystemObject::GroundStacked)
                                    << QStringList { "Box", "Box", "Box" } << QList<double> { 0, 2, 4 } << 0
                                    << QList<int> { 0, 1, 2 };
    QTest::newRow("point source") << int(ZynSystemObject::PointSource) << QStringList { "Box", "Box", "Box" }
                                  << QList<double> { 0, -5, 5 } << 1 << QList<int> { 0, 1, 2 };
    // The plate sits between the loudspeakers, so source 1 is element 2. A collection that counted
    // elements without leaving out the plate would take the wrong position.
    QTest::newRow("N-point source") << int(ZynSystemObject::NPointSource)
                                    << QStringList { "Box", "GROL50-K7", "Box" } << QList<double> { 0, 10, 0 }
                                    << 0 << QList<int> { 0, 2 };
    QTest::newRow("gradient") << int(ZynSystemObject::Gradient)
                              << QStringList { "Generic Frame", "Box", "Box" } << QList<double> { 0, 0, 0 }
                              << 0 << QList<int> { 1, 2 };
}

// Systems built by the insert operations give one source per loudspeaker, at
// the element positions their placements give; frames and plates give none.
void TestLoudspeakerSources::insertedKinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(int, reference);
    QFETCH(QList<int>, loudspeakers);
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    QVERIFY(insertSystem(kind, "Sys", models, splay, reference));
    ZynSystemObject* system = nullptr;
    // insertSystem() returns only a flag, so the object is looked up by name; the cast leaves null
    // if the name belongs to another type of object.
    for (ZynObject* object : project()->GetLayerManager()->GetInsertedObjects())
        if (object->GetName() == "Sys")
            system = dynamic_cast<ZynSystemObject*>(object);
    QVERIFY(system);
    QCOMPARE(system->GetSubType(), kind);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(record()->Sources().size(), loudspeakers.size());
    QVector<double> expected;
    for (int i : loudspeakers) {
        const QVector3D p = system->ElementPositions().at(i);
        expected << p.x() << p.y() << p.z();
    }
    QCOMPARE(m_worker->SourcePositions(), expected);
    QCOMPARE(m_worker->SourceTransforms().size(), loudspeakers.size());
    // The sources stand apart, where the array placed its loudspeakers.
    QVERIFY(system->ElementPositions().at(loudspeakers.first())
        != system->ElementPositions().at(loudspeakers.last()));
}

// The model builders place the sources where the insertion did, in the
// system's own frame.
void TestLoudspeakerSources::builtKinds()
{
    QFETCH(int, kind);
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splay);
    QFETCH(int, reference);
    QFETCH(QList<int>, loudspeakers);
    if (kind == ZynSystemObject::Gradient)
        QSKIP("a gradient model places its own subwoofers by the quantity");
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    QVERIFY(insertSystem(kind, "Sys", models, splay, reference));
    ZynSystemObject* system = nullptr;
    for (ZynObject* object : project()->GetLayerManager()->GetInsertedObjects())
        if (object->GetName() == "Sys")
            system = dynamic_cast<ZynSystemObject*>(object);
    QVERIFY(system);
    // Source positions taken back into the system's frame.
    const auto localPositions = [&]() {
        // Every call collects afresh. Collecting empties the earlier lists, so the second call
        // returns only the rebuilt positions. An abort gives an empty list, which the size checks
        // then catch.
        ZynLoudspeakerSources sources(*m_worker);
        if (!sources.CollectAllSources())
            return QVector<double>();
        vtkNew<vtkTransform> inverse;
        // Works on a copy, since inverting in place would change the system's own transform.
        inverse->DeepCopy(system->GetTransform());
        inverse->Inverse();
        const QVector<double> world = m_worker->SourcePositions();
        QVector<double> local;
        for (int i = 0; i + 2 < world.size(); i += 3) {
            const double p[3] = { world.at(i), world.at(i + 1), world.at(i + 2) };
            double q[3];
            inverse->TransformPoint(p, q);
            local << q[0] << q[1] << q[2];
        }
        return local;
    };
    // Taken before the rebuild below, because BuildArrayModel() places the elements anew and these
    // are the values to compare with.
    const QVector<double> expected = localPositions();
    QCOMPARE(expected.size(), 3 * loudspeakers.size());

    // The record holds the angles as stored: negated, point sources before
    // their reference element as given.
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    // Elements from `split` on are stored negated, those before it as given. With splay 0, -5, 5
    // and reference 1 the stored angles are 0, 5, -5; the ground stack 0, 2, 4 becomes 0, -2, -4.
    const int split = kind == ZynSystemObject::GroundStacked ? 0 : reference;
    for (int i = 0; i < models.size(); ++i)
        array->GetElements()[size_t(i)].SetSplayAngle(i >= split ? -splay.at(i) : splay.at(i));
    // The angles and the reference index must both be in the record before the build, which reads
    // its geometry from them.
    array->GetAnchor()->SetReferenceIndex(reference);
    system->BuildArrayModel();
    const QVector<double> positions = localPositions();
    QCOMPARE(positions.size(), expected.size());
    // The element positions are floats and have passed through an inverse transform, so an exact
    // match cannot be expected.
    for (int i = 0; i < positions.size(); ++i)
        QVERIFY2(std::abs(positions.at(i) - expected.at(i)) < 1e-5, qPrintable(QString::number(i)));
}

// A column inserted as such plays on its own processor's two beams.
void TestLoudspeakerSources::insertedColumnBeams()
{
    for (int i = 0; i < 3; ++i)
        QVERIFY(addOutput("Col", "VESK 32", i, { double(i + 1), 0.0 }));
    // Mode 1 plays outputs 2 and 3, hence the expected values 2 and 3; output 1 with value 1 is
    // not used.
    project()->GetSignalProcessor("Col")->GetBeamSettings()->SetBeamControlType(1);
    QVERIFY(insertSystem(ZynSystemObject::Individual, "Col", { "VESK 32" }, { 0.0 }, 0, true));

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(record()->Sources().size(), 2);
    QCOMPARE(record()->Responses().size(), 2);
    QCOMPARE(record()->Responses()[0][0], ZynComplex(2.0, 0.0));
    QCOMPARE(record()->Responses()[1][0], ZynComplex(3.0, 0.0));
    const QVector<double>& positions = m_worker->SourcePositions();
    QCOMPARE(positions.size(), 6);
    // Both beams come from the same element, so the second position triple repeats the first.
    QCOMPARE(positions.mid(0, 3), positions.mid(3, 3));
}

void TestLoudspeakerSources::groupTransform()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    ZynSystemObject* solo = addSystem(
        ZynSystemObject::Individual, false, "Solo", { element("Box", "Amp", "Output Channel 1") });
    ZynSystemObject* member = addSystem(
        ZynSystemObject::Individual, false, "Member", { element("Box", "Amp", "Output Channel 1") }, false);
    QVERIFY(solo && member);
    // Both systems get the same move, so the group's transform is the only difference between
    // their sources.
    for (ZynSystemObject* system : { solo, member })
        system->GetTransform()->Translate(0, 1, 0);

    auto* group = new ZynObjectAssembly(ZYN_SYSTEM_GROUP_OBJECT);
    group->GetTransform()->Translate(10, 0, 0);
    // The turn makes the order of the transforms visible. With the group first, the member's (0,
    // 1, 0) lands at about (10, 0.866, 0.5); the other way round it would be at (10, 1, 0).
    group->GetTransform()->RotateX(30);
    group->SetMembers({ member });
    project()->GetLayerManager()->GetCurrentLayer()->InsertObject(group);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(m_worker->SourceTransforms().size(), 2);
    auto own = vtkSmartPointer<vtkTransform>::New();
    own->Translate(0, 1, 0);
    own->RotateZ(10);
    auto grouped = vtkSmartPointer<vtkTransform>::New();
    grouped->Concatenate(group->GetTransform());
    grouped->Concatenate(own);
    for (int n = 0; n < 2; ++n) {
        // The order of the two sources is not fixed, so each is recognised by its system name.
        const bool isMember = record()->Sources()[n].systemName == "Member";
        compareMatrices(m_worker->SourceTransforms()[n], isMember ? grouped.Get() : own.Get());
    }
    // The member's combined transform for display: group, then its own.
    auto combined = vtkSmartPointer<vtkTransform>::New();
    combined->Concatenate(group->GetTransform());
    combined->Concatenate(member->GetTransform());
    // The member's transform stops at the system level: the 10 degree turn of the element belongs
    // to the source transform and is not expected here.
    QVERIFY(group->GetMemberTransform(member));
    compareMatrices(group->GetMemberTransform(member), combined);
}

// Picks without a loudspeaker collect nothing, and all visible layers do;
// a hidden layer and a clipboard copy give no source.
void TestLoudspeakerSources::collectionScopes()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    ZynSystemObject* shown = addSystem(
        ZynSystemObject::Individual, false, "Shown", { element("Box", "Amp", "Output Channel 1") });
    ZynSystemObject* other = addSystem(
        ZynSystemObject::Individual, false, "Other", { element("Box", "Amp", "Output Channel 1") });
    QVERIFY(shown && other);

    ZynLayerDescription hidden;
    hidden.name = "Hidden";
    hidden.visible = false;
    ZynLayer* hiddenLayer = project()->GetLayerManager()->CreateLayer(hidden, std::string());
    QVERIFY(hiddenLayer);
    // Created without placement, as addSystem() would otherwise put it on the visible current
    // layer.
    ZynSystemObject* away = addSystem(
        ZynSystemObject::Individual, false, "Away", { element("Box", "Amp", "Output Channel 1") }, false);
    hiddenLayer->InsertObject(away);

    ZynLoudspeakerSources sources(*m_worker);
    // No object has this id, so the collection runs but finds nothing, and that also returns
    // false.
    project()->SetPickedObjectIds({ QStringLiteral("{00000000-0000-0000-0000-000000000001}") });
    QVERIFY(!sources.CollectSelectedSources());
    QVERIFY(record()->Sources().isEmpty());
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(record()->Sources().size(), 2);
    QCOMPARE(m_worker->SourcePositions().size(), 6);

    // A picked loudspeaker on a hidden layer still counts.
    project()->SetPickedObjectIds({ away->GetGUID() });
    QVERIFY(sources.CollectSelectedSources());
    // One source, not three: each collection starts by emptying the lists left by the one before.
    QCOMPARE(record()->Sources().size(), 1);
    QCOMPARE(record()->Sources()[0].systemName, QString("Away"));
    QCOMPARE(m_worker->SourceTransforms().size(), 1);

    // A copy held for paste is not in the scene.
    ZynSystemObject* copy = addSystem(
        ZynSystemObject::Individual, false, "Copy", { element("Box", "Amp", "Output Channel 1") }, false);
    project()->GetClipboard()->append(copy);
    // Returns true although nothing is added, since false is kept for an abort. The call does not
    // start a new collection, so the one source of the previous pick is still there.
    QVERIFY(sources.PrepareObjectForPrediction(copy, nullptr));
    QCOMPARE(record()->Sources().size(), 1);
    // The copy is in no layer, so the test deletes it, and takes it off the clipboard first so
    // that the project holds no pointer to a deleted object.
    project()->GetClipboard()->removeAll(copy);
    delete copy;
}

// An unpatched single loudspeaker adds no transform, so the next system's
// sources keep their own orientation.
void TestLoudspeakerSources::unpatchedLoudspeakerKeepsListsAligned()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    ZynSystemObject* idle
        = addSystem(ZynSystemObject::Individual, false, "Idle", { element("Box", "Select Processor", "") });
    ZynSystemObject* solo = addSystem(
        ZynSystemObject::Individual, false, "Solo", { element("Box", "Amp", "Output Channel 1") });
    QVERIFY(idle && solo);
    // Gives the idle system a transform unlike any expected one. If it were added, it would take
    // the first place and the comparison at the end would fail.
    idle->GetTransform()->RotateX(90);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(record()->Sources().size(), 1);
    QCOMPARE(m_worker->SourcePositions().size(), 3);
    QCOMPARE(m_worker->SourceTransforms().size(), 1);
    auto expected = vtkSmartPointer<vtkTransform>::New();
    expected->RotateZ(10);
    compareMatrices(m_worker->SourceTransforms()[0], expected);
}

// Positions come from the worker's project, which need not be the active one.
void TestLoudspeakerSources::workerProjectIsNotTheActiveOne()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    QVERIFY(addSystem(ZynSystemObject::Flown, false, "Fly",
        { element("Box", "Amp", "Output Channel 1"), element("Box", "Amp", "Output Channel 1") }));
    // Kept before the second project is created, because project() and record() then refer to the
    // new, empty one.
    ZynProject* own = project();
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    QVERIFY(project() != own);

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(own->GetPredictionData()->Sources().size(), 2);
    QCOMPARE(m_worker->SourcePositions(), (QVector<double> { 0, 0, 0, 1, 0, 0 }));
    QCOMPARE(m_worker->SourceTransforms().size(), 2);
}

// A model without acoustic centres has no element positions: its system is
// left out with a logged line, and the next system's lists stay aligned.
void TestLoudspeakerSources::systemWithoutPositionsIsLeftOut()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    // The second output carries 2, so the surviving source is known by its value and not just by
    // its name.
    QVERIFY(addOutput("Amp", "ALDREN 816", 1, { 2.0, 0.0 }));
    ZynSystemObject* bare = addSystem(ZynSystemObject::Flown, false, "Bare",
        { element("Box", "Amp", "Output Channel 1"), element("Box", "Amp", "Output Channel 1") });
    QVERIFY(bare);
    // Works out the positions again from the model, which has no acoustic centres, and so clears
    // the ones addSystem() set by hand.
    bare->UpdateElementPositions();
    QVERIFY(bare->ElementPositions().isEmpty());
    QVERIFY(
        addSystem(ZynSystemObject::Individual, false, "Solo", { element("Box", "Amp", "Output Channel 2") }));

    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(sources.CollectAllSources());
    QCOMPARE(record()->Sources().size(), 1);
    QCOMPARE(record()->Sources()[0].systemName, QString("Solo"));
    // Index 0 shows that the system left out also leaves no response entry; otherwise this source
    // would have index 1.
    QCOMPARE(record()->Sources()[0].responseIndex, 0);
    QCOMPARE(record()->Responses().size(), 1);
    QCOMPARE(record()->Responses()[0][0], ZynComplex(2.0, 0.0));
    QCOMPARE(m_worker->ResponseKeys().size(), 1);
    QCOMPARE(m_worker->SourcePositions().size(), 3);
    QCOMPARE(m_worker->SourceTransforms().size(), 1);
}

void TestLoudspeakerSources::abortStops()
{
    QVERIFY(addOutput("Amp", "ALDREN 816", 0, { 1.0, 0.0 }));
    QVERIFY(
        addSystem(ZynSystemObject::Individual, false, "Solo", { element("Box", "Amp", "Output Channel 1") }));
    // Cancelled before the collection starts, so it must return false without collecting any
    // position.
    m_worker->CancelPrediction();
    ZynLoudspeakerSources sources(*m_worker);
    QVERIFY(!sources.CollectAllSources());
    QVERIFY(m_worker->SourcePositions().isEmpty());
}

void TestLoudspeakerSources::directivityFile_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("found");
    // The facing and slot in the model name do not reach the file name: the variant uses the file
    // of its base model.
    QTest::newRow("facing variant") << "310-SUBRA rear facing, middle slot"
                                    << "310-subra.pol3d" << true;
    QTest::newRow("registry data name") << "Model Y"
                                        << "y.pol3d" << true;
    QTest::newRow("data name leaving the folder") << "Model X"
                                                  << "../x.pol3d" << false;
}

// The record names the file its model chooses; a data name that is not a
// plain file name is never found, even where such a file exists.
void TestLoudspeakerSources::directivityFile()
{
    QFETCH(QString, model);
    QFETCH(QString, file);
    QFETCH(bool, found);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir dir(root.path());
    QVERIFY(dir.mkpath("Speaker Data"));
    // x.pol3d lies beside the data folder, exactly where "../x.pol3d" would lead from it. The
    // third row thus fails because of the name and not because there is no file. Opening for
    // writing is enough to create the empty files.
    for (const QString& path : { dir.filePath("x.pol3d"), dir.filePath("Speaker Data/y.pol3d"),
             dir.filePath("Speaker Data/310-subra.pol3d") }) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Maps data name to model name, so the file of "Model Y" is found by its value and named after
    // its key, "y".
    const QMap<QString, QString> keys { { "../x", "Model X" }, { "y", "Model Y" } };
    ZynSplPredictionData data;
    // Called on the record directly, without a project or worker. The gain of -20 dB becomes
    // 10^(-20/20) = 0.1.
    data.AddSource("Output Channel 1", "Amp", model, 0, constant({ 1.0, 0.0 }), true, false, true, 1.0, -20.0,
        false, "Sub", keys);
    QCOMPARE(data.Sources().size(), 1);
    QCOMPARE(data.Responses().size(), 1);
    QCOMPARE(data.Sources()[0].polarFileName, file);
    TARVEK_COMPARE_NEAR(data.Sources()[0].linearGain, 0.1, 1e-12);
    QCOMPARE(!ZynSourceDataFile::Find(file, { dir.filePath("Speaker Data") }).isEmpty(), found);
}

// Runs under a QCoreApplication, so the tests need no display, and nothing they call may create a
// widget.
QTEST_GUILESS_MAIN(TestLoudspeakerSources)
#include "tst_loudspeaker_sources.moc"
