// Loudspeaker systems of an older project: individual and column
// loudspeakers, virtual arrays and gradient arrays over generated products.
#include "../../../../model/project/tests/ArrayTestSupport.h"
#include "OlderImportFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QThread>
#include <QtTest>

using namespace OlderImport;

namespace {

// Constraints the registry reads in place of its normal table. A product is tied to a class, and
// the later tables say which products that class accepts per kind. "Stack" lists kind F but has a
// product row for G only, which is why unsupportedModelSkipsOneArray() expects it to be refused as
// a flown array. The angles 0, 2, 4 come back in flownArray() as allowed splays.
const QString RigTable = QStringLiteral(R"TABLE(# Fixture

## Registry

| Product name | Class |
|---|---|
| "Fly" | `FlyRig` |
| "Stack" | `StackRig` |
| "Spot" | `SpotRig` |
| "Spot B" | `SpotBRig` |
| "NBox" | `NBoxRig` |
| "GROL50-K7" | `PlateRig` |
| "310-SUBRA" | `SubRig` |
| "HARL-PELTO (TOVA-310-310 forward)" | `FrameRig` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `FlyRig` | "Fly" | F | no | — | — | 0 / 0 / 0 |
| `StackRig` | "Stack" | F, G | no | — | — | 0 / 0 / 0 |
| `SpotRig` | "Spot" | F, P | no | — | — | 0 / 0 / 0 |
| `SpotBRig` | "Spot B" | F, P | no | — | — | 0 / 0 / 0 |
| `NBoxRig` | "NBox" | F, N | no | — | — | 0 / 0 / 0 |
| `PlateRig` | "GROL50-K7" | F | yes | — | — | 0 / 0 / 0 |
| `SubRig` | "310-SUBRA" | F | no | — | — | 0 / 0 / 0 |
| `FrameRig` | "HARL-PELTO (TOVA-310-310 forward)" | F | yes | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `FlyRig` | F | "Fly" |
| `StackRig` | G | "Stack" |
| `SpotRig` | P | "Spot" |
| `SpotBRig` | P | "Spot B" |
| `NBoxRig` | N | "NBox", "GROL50-K7" |
| `SubRig` | F | "310-SUBRA" |
| `FrameRig` | F | "Fly" |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `FlyRig` | F | "Fly" | 0, 2, 4 |
)TABLE");

// The body is inserted as it is, so it may be text or further elements. An empty body still
// produces the element.
QByteArray tag(const QByteArray& name, const QByteArray& body)
{
    return "<" + name + ">" + body + "</" + name + ">";
}

// Tests fill this by position, as in { "Fly", "0", "7", "1" } for model, angle, address and
// channel. A new field belongs at the end, or those lists change meaning.
struct Element
{
    QByteArray model;
    QByteArray angle = "0";
    QByteArray address = "0";
    QByteArray channel = "0";
};

// The anchor is fixed at x = 1, y = 2 and angle 10, numbers that return in the expected positions
// and rotations. `extra` goes inside the anchor element. Elements are written in list order, which
// the import may reverse for a bottom-up rig.
QByteArray virtualArray(const QByteArray& name, const QByteArray& orientation, const QByteArray& rig,
    const QList<Element>& elements, const QByteArray& layer = "L", const QByteArray& extra = QByteArray())
{
    QByteArray text = tag("loudspeakerArrayAnchor",
        tag("loudspeakerArrayName", name) + tag("x", "1") + tag("y", "2") + tag("angle", "10")
            + tag("layerName", layer) + tag("orientation", orientation) + tag("rigDirection", rig) + extra);
    for (const Element& e : elements)
        text += tag("loudspeakerArrayElement",
            tag("loudspeakerModel", e.model) + tag("splayedFrom", "front") + tag("relativeAngle", e.angle)
                + tag("processorAddressIndex", e.address) + tag("processorChannelIndex", e.channel)
                + tag("centerLine", "true"));
    return tag("array", text);
}

// Position 3, 4 and angle 30 are fixed and return in the rows of individualRotation_data(). The
// model is passed through untouched, so a test can add a suffix or leave out a blank.
QByteArray loudspeaker(const QByteArray& name, const QByteArray& model,
    const QByteArray& orientation = "vertical", const QByteArray& address = "0")
{
    return tag("loudspeaker",
        tag("loudspeakerName", name) + tag("x", "3") + tag("y", "4") + tag("angle", "30")
            + tag("layerName", "L") + tag("orientation", orientation) + tag("loudspeakerModel", model)
            + tag("processorAddressIndex", address) + tag("processorChannelIndex", "1"));
}

// Writes two settings blocks that differ on purpose: front has a centre line and processor
// position 0, rear has none and position 7. A mix-up of front and rear in the import therefore
// shows in the results.
QByteArray gradient(const QByteArray& name, const QByteArray& product, const QByteArray& quantity,
    const QByteArray& type = "GRADIENT", const QByteArray& reference = "front")
{
    return tag("cardioid",
        tag("cardioidArrayType", type) + tag("quantity", quantity) + tag("product", product)
            + tag("loudspeakerArrayAnchor",
                tag("loudspeakerArrayName", name) + tag("x", "3") + tag("y", "4") + tag("angle", "30")
                    + tag("layerName", "L") + tag("referencePoint", reference))
            + tag("cardioidArraySettings",
                tag("facingOrientation", "front") + tag("centerLine", "true")
                    + tag("processorAddressIndex", "0"))
            + tag("cardioidArraySettings",
                tag("facingOrientation", "rear") + tag("centerLine", "false")
                    + tag("processorAddressIndex", "7")));
}

// Degrees about X, Y and Z as kept in the object's properties. They are compared exactly, so an
// equivalent rotation written with other angles counts as a difference.
QVector<double> rotation(const ZynObject* object)
{
    const ZynPrimitiveProperties* p = object->GetProperties();
    return { p->rotX, p->rotY, p->rotZ };
}

QVector<double> position(const ZynSystemLoudSpeakerArray* array)
{
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    return { anchor->GetX(), anchor->GetY(), anchor->GetZ() };
}

// One value per record element in record order, plates and frames included.
QList<double> splays(const ZynSystemLoudSpeakerArray* array)
{
    QList<double> list;
    for (const ZynLoudSpeakerElement& element : array->GetElements())
        list << element.GetSplayAngle();
    return list;
}

// Lists one name per mesh and not per record element, so a plate appears twice. An object without
// array elements gives an empty list, because the loop condition tests the pointer first.
QStringList modelNames(const ZynObject* object)
{
    QStringList names;
    for (int i = 0; object->GetArrayElements() && i < object->GetArrayElements()->GetElementCount(); ++i)
        names << object->GetArrayElements()->GetElementName(i);
    return names;
}

} // namespace

// Needed to use the list as a test data column. The macro has to stand outside any namespace and
// before the first use of the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(QList<Element>)

class TestOlderSystems : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void flownArray_data();
    void flownArray();
    void nPointSourceBottomUp();
    void nPointSourceWithPlate();
    void importedArraysKeepTheirPlace_data();
    void importedArraysKeepTheirPlace();
    void unsupportedModelSkipsOneArray();
    void takenNameIsSkipped();
    void arrayOutsideLimits();
    void columnAndIndividual();
    void replacementModels();
    void individualRotation_data();
    void individualRotation();
    void gradientArrays();
    void gradientPlacement_data();
    void gradientPlacement();
    void processorOutOfRange();
    void blockingCallbackOnLoadThread();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Each kind has its own map, so a name is only found under the kind the import chose. A
    // missing name gives a null pointer, which the tests use to show that a system was left out.
    ZynSystemLoudSpeakerArray* array(int kind, const QString& name) const
    {
        return project()->GetArrayMap(kind).value(name);
    }
};

void TestOlderSystems::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // takenNameIsSkipped() reads the log file back, so the writer has to be set up before any test
    // runs.
    ZynLogWriter::GetWriter()->Init();
    QMap<QString, ZynPoint3> points = DistinctPoints();
    int k = 0;
    for (const char* key : { "LAP-FLT", "LAP-FRT", "LAP-RLT", "LAP-RRT", "LAP-FCB", "CRP-FL1", "CRP-RL1",
             "CRP-RL2", "CRP-RR2" }) {
        // k runs from 1 to 9 and gives each key its own coordinates, from (-10, 11, 4) to (-66,
        // 99, 28). With equal points, a system hung from the wrong one would still land in the
        // right place.
        ++k;
        points.insert(QString::fromLatin1(key), ZynPoint3 { -7.0 * k - 3.0, 11.0 * k, 3.0 * k + 1.0 });
    }
    QList<FixtureProduct> products;
    for (const char* name : { "Fly", "Stack", "Spot", "NBox", "GROL50-K7", "310-SUBRA",
             "HARL-PELTO (TOVA-310-310 forward)", "Single", "VESK 64" })
        products.append({ QString::fromUtf8(name), 1000.0, points, true, true, QString(), 600.0 });
    // A shallower point-source box.
    products.append({ "Spot B", 700.0, points, true, true, QString(), 600.0 });
    WriteFixtureProducts(products);
    // The table has to be handed over before Initialize() reads it. The check on "NBox" then stops
    // the whole run if the table was not understood, since Qt Test runs no tests after a failed
    // initTestCase().
    ZynRigConstraintsRegistry::ResetForTesting(RigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("NBox"));
}

void TestOlderSystems::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // Set for every test, so positions such as x = 1 are accepted and the x = 500 of
    // arrayOutsideLimits() is refused.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestOlderSystems::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestOlderSystems::flownArray_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QByteArray>("facing");
    QTest::addColumn<QList<QByteArray>>("angles");
    QTest::addColumn<QList<double>>("splays");
    QTest::addColumn<QVector<double>>("rotation");
    QTest::addColumn<QVector<double>>("position");
    // The sign of an angle is dropped for a flown array: "-2.0" is expected as 2. In plan view the
    // anchor angle of 10 ends up about Z.
    QTest::newRow("plan") << true << QByteArray() << QList<QByteArray> { "0", "-2.0", "3.5" }
                          << QList<double> { 0, 2, 3.5 } << QVector<double> { -90, 0, 10 }
                          << QVector<double> { 1, 2, 0 };
    // Guards the parsing of angles that contain ".0" in the middle. Cutting that text out would
    // turn "10.05" into 105 and "1.05" into 15. Blanks around a number are ignored and an empty
    // angle counts as 0.
    QTest::newRow("no .0 removal") << true << QByteArray() << QList<QByteArray> { "10.05", " 1.05 ", "" }
                                   << QList<double> { 10.05, 1.05, 0 } << QVector<double> { -90, 0, 10 }
                                   << QVector<double> { 1, 2, 0 };
    // In section view the anchor angle turns about Y with its sign reversed, so 10 gives -10 when
    // facing right. Facing left it is -180 + 10 = -170 together with 180 about Z. The document's y
    // of 2 becomes z.
    QTest::newRow("section facing left")
        << false << QByteArray("left") << QList<QByteArray> { "0" } << QList<double> { 0 }
        << QVector<double> { 0, -170, 180 } << QVector<double> { 1, 0, 2 };
    QTest::newRow("section") << false << QByteArray("right") << QList<QByteArray> { "0" }
                             << QList<double> { 0 } << QVector<double> { 0, -10, 0 }
                             << QVector<double> { 1, 0, 2 };
}

void TestOlderSystems::flownArray()
{
    QFETCH(bool, plan);
    QFETCH(QByteArray, facing);
    QFETCH(QList<QByteArray>, angles);
    QFETCH(QList<double>, splays);
    QFETCH(QVector<double>, rotation);
    QFETCH(QVector<double>, position);
    project()->SetImportPlaneFlag(plan);
    // The insertion turns a flown array hung from a frame.
    QList<Element> elements { { "HARL-PELTO (TOVA-310-310 forward)" } };
    // The frame is the first record element and has the default angle 0, so the expected list
    // needs a leading 0 to line up with the record.
    splays.prepend(0.0);
    for (const QByteArray& angle : angles)
        elements.append({ "Fly", angle });
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays",
                virtualArray(
                    "Main", "vertical", "top_down", elements, " L ", tag("facingDirection", facing))));
    const ZynSystemLoudSpeakerArray* record = array(ZYN_INVENTORY_FLOWN_ARRAY, "Main");
    QVERIFY(record);
    // The columns fetched above hide the helper functions of the same names; the leading ::
    // reaches the functions.
    QCOMPARE(::splays(record), splays);
    QCOMPARE(::position(record), position);
    QCOMPARE(record->GetAnchor()->GetAnchorPoint(), 0);
    const auto found = ObjectsNamed(project(), "Main");
    QCOMPARE(found.size(), 1);
    // The record has to point at the very object found in the scene, not at a second one with the
    // same name.
    QCOMPARE(static_cast<ZynObject*>(record->GetSystemObject()), found.first().first);
    QCOMPARE(::rotation(found.first().first), rotation);
    // Allowed splays from the flown table, negated for a flown array.
    QCOMPARE(found.first().first->AllowedSplays().value(0), QList<double> { 0.0 });
    // Index 0 is the frame, which has no angle row, and index 1 is the first "Fly". The entry -0.0
    // equals 0.0 in a comparison, so only -2 and -4 prove the change of sign.
    QCOMPARE(found.first().first->AllowedSplays().value(1), (QList<double> { -0.0, -2.0, -4.0 }));
}

// Follows one mixed array through the reversal that a bottom-up rig causes. Angles run 1, 5, 2, 6,
// 3, 4 in the document, all different, so each record element can be traced back to its source.
void TestOlderSystems::nPointSourceBottomUp()
{
    FakeMessageHandler messages;
    // Six elements with two plates: reference n - plates - 1, the last loudspeaker.
    QList<Element> elements { { "NBox", "1" }, { "GROL50-K7 Cluster Plates", "5" }, { "NBox", "2" },
        { "GROL50-K7", "6" }, { "NBox", "3" }, { "NBox", "4" } };
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays", virtualArray("Arc", "horizontal", "bottom_up", elements)));
    // No message may appear: the longer plate name is recognised as the plate product and not
    // reported as unsupported.
    QCOMPARE(messages.messages.size(), size_t(0));
    const ZynSystemLoudSpeakerArray* record = array(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "Arc");
    QVERIFY(record);
    // 6 elements - 2 plates - 1 = 3. The index counts from 0, while the text checked below is one
    // higher, "4".
    QCOMPARE(record->GetAnchor()->GetReferenceIndex(), 3);
    const auto* kind = dynamic_cast<const ZynNPointSourceLoudSpeakerArray*>(record);
    QVERIFY(kind);
    const ZynPointSourceArrayData* data = kind->GetKindData();
    QCOMPARE(data->GetReferenceLoudSpeaker(), QStringLiteral("4"));
    // The negated sum of all splays, plates included: -(1 + 5 + 2 + 6 + 3 + 4) = -21.
    QCOMPARE(data->GetTopSplayAngle(), -21.0);
    // Records reversed with negated splays.
    QCOMPARE(::splays(record), (QList<double> { -4, -3, -6, -2, -5, -1 }));
    // The plate with angle 6 was fourth of six in the document, so after the reversal it stands at
    // index 2. The record holds the short product name.
    QCOMPARE(record->GetElements().at(2).GetModel(), QStringLiteral("GROL50-K7"));
    const auto found = ObjectsNamed(project(), "Arc");
    QCOMPARE(found.size(), 1);
    // The Add operation gets the names in record order, as a rebuild does:
    // the reference is the last element, every element is placed once and
    // each plate meshed twice.
    auto* system = static_cast<ZynSystemObject*>(found.first().first);
    QList<int> indexes;
    for (const ZynElementPlacement& placement : system->ElementPlacements())
        indexes << placement.elementIndex;
    // Placement starts at the reference, index 5, and works back to 0. A missing or repeated index
    // means that an element was left out or placed twice.
    QCOMPARE(indexes, (QList<int> { 5, 4, 3, 2, 1, 0 }));
    // Two plates with two meshes each give four names, although the record lists only two plates.
    QCOMPARE(modelNames(system).count(QStringLiteral("GROL50-K7")), 4);
}

// Both arrays are horizontal, so the loudspeaker model decides the kind: "NBox" gives an N-point
// source, "Spot" a point source. A plate in first place must not hide the model behind it. The
// top-down rig keeps the document order, so the plate stays in front.
void TestOlderSystems::nPointSourceWithPlate()
{
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays",
                virtualArray("Arc", "horizontal", "top_down",
                    { { "GROL50-K7 Cluster Plates" }, { "NBox", "5" }, { "NBox", "5" } })
                    + virtualArray("Fan", "horizontal", "top_down", { { "Spot" }, { "Spot", "5" } })));
    const ZynSystemLoudSpeakerArray* record = array(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "Arc");
    QVERIFY(record);
    QCOMPARE(record->GetElements().front().GetModel(), QStringLiteral("GROL50-K7"));
    QCOMPARE(record->GetAnchor()->GetType(), QStringLiteral("N-Point Source Array System"));
    QVERIFY(array(ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Fan"));
    QVERIFY(!array(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, "Fan"));
    QCOMPARE(ObjectsNamed(project(), "Arc").size(), 1);
    QCOMPARE(ObjectsNamed(project(), "Fan").size(), 1);
}

void TestOlderSystems::importedArraysKeepTheirPlace_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QByteArray>("orientation");
    QTest::addColumn<QByteArray>("rig");
    QTest::addColumn<QList<Element>>("elements");
    QTest::addColumn<QByteArray>("facing");
    QTest::addColumn<QVector<double>>("rotation");
    const Element frame { "HARL-PELTO (TOVA-310-310 forward)" };
    // Without a frame the expected rotation is the same as in the row with one, so a frame must
    // not decide how the system is turned.
    QTest::newRow("flown boxes, plan")
        << true << QByteArray("vertical") << QByteArray("top_down")
        << QList<Element> { { "Fly" }, { "Fly", "2" } } << QByteArray() << QVector<double> { -90, 0, 10 };
    QTest::newRow("flown boxes, section facing left")
        << false << QByteArray("vertical") << QByteArray("top_down")
        << QList<Element> { { "Fly" }, { "Fly", "2" } } << QByteArray("left")
        << QVector<double> { 0, -170, 180 };
    QTest::newRow("flown under a frame, plan")
        << true << QByteArray("vertical") << QByteArray("top_down")
        << QList<Element> { frame, { "Fly", "2" } } << QByteArray() << QVector<double> { -90, 0, 10 };
    // Vertical with a bottom-up rig is read as a ground stack, and it is turned like a flown array
    // in plan view.
    QTest::newRow("ground stack, plan")
        << true << QByteArray("vertical") << QByteArray("bottom_up")
        << QList<Element> { { "Stack" }, { "Stack", "2" } } << QByteArray() << QVector<double> { -90, 0, 10 };
    QTest::newRow("point source, plan")
        << true << QByteArray("horizontal") << QByteArray("top_down")
        << QList<Element> { { "Spot" }, { "Spot", "5" } } << QByteArray() << QVector<double> { 0, 0, 10 };
    // The two models differ in size, 1000 against 700. With equal boxes, elements taken in the
    // wrong order would still end up in the same places and the test would not notice.
    QTest::newRow("point source bottom-up, two models")
        << true << QByteArray("horizontal") << QByteArray("bottom_up")
        << QList<Element> { { "Spot", "3" }, { "Spot B", "5" }, { "Spot", "2" }, { "Spot B" } }
        << QByteArray() << QVector<double> { 0, 0, 10 };
    // A horizontal array in section view stands at 90 about X, with the anchor angle of 10
    // reversed about Y.
    QTest::newRow("N-point source, section")
        << false << QByteArray("horizontal") << QByteArray("top_down")
        << QList<Element> { { "NBox" }, { "GROL50-K7 Cluster Plates", "5" }, { "NBox" } } << QByteArray()
        << QVector<double> { 90, -10, 0 };
}

// An imported system keeps its rotation, with or without a frame, and a
// rebuild from its record leaves every element where the import put it.
void TestOlderSystems::importedArraysKeepTheirPlace()
{
    QFETCH(bool, plan);
    QFETCH(QByteArray, orientation);
    QFETCH(QByteArray, rig);
    QFETCH(QList<Element>, elements);
    QFETCH(QByteArray, facing);
    QFETCH(QVector<double>, rotation);
    project()->SetImportPlaneFlag(plan);
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays",
                virtualArray("Main", orientation, rig, elements, "L", tag("facingDirection", facing))));
    const auto found = ObjectsNamed(project(), "Main");
    QCOMPARE(found.size(), 1);
    auto* system = static_cast<ZynSystemObject*>(found.first().first);
    QCOMPARE(::rotation(system), rotation);
    // Taken before the rebuild, since BuildArrayModel() works on the same object and replaces the
    // elements. The map is keyed by element index, so the size check below shows that every
    // element has a placement.
    const QMap<int, WorldPlacement> before = WorldPlacements(*system);
    const QStringList names = modelNames(system);
    QCOMPARE(before.size(), elements.size());
    system->BuildArrayModel();
    // Moved() lists the elements whose placement changed. An empty list is expected, so the import
    // and a rebuild have to agree on reference and order.
    QCOMPARE(Moved(before, WorldPlacements(*system)), QList<int>());
    // Horizontal arrays: the same model at each element.
    if (orientation == "horizontal")
        QCOMPARE(modelNames(system), names);
    QCOMPARE(::rotation(system), rotation);
}

// Each array stands or falls alone. B is dropped as a whole although its first element is known, C
// is dropped because "Stack" has no flown entry, and A and D are loaded. Every dropped array gives
// one message, in document order.
void TestOlderSystems::unsupportedModelSkipsOneArray()
{
    FakeMessageHandler messages;
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays",
                virtualArray("A", "vertical", "top_down", { { "Fly" } })
                    + virtualArray("B", "vertical", "top_down", { { "Fly" }, { "Unknown°V" } })
                    + virtualArray("C", "vertical", "top_down", { { "Stack" } })
                    + virtualArray("D", "vertical", "bottom_up", { { "Stack" } })));
    // Checked before the list is indexed: a failed QCOMPARE leaves the function, so the accesses
    // below only run with two messages present.
    QCOMPARE(messages.messages.size(), size_t(2));
    QCOMPARE(messages.messages[0].text,
        QStringLiteral("Unsupported Loudspeaker model 'Unknown' cannot be loaded"));
    QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(messages.messages[0].title, QString());
    // "Stack" is no flown product.
    QCOMPARE(
        messages.messages[1].text, QStringLiteral("Unsupported Loudspeaker model 'Stack' cannot be loaded"));
    QVERIFY(array(ZYN_INVENTORY_FLOWN_ARRAY, "A"));
    QVERIFY(!array(ZYN_INVENTORY_FLOWN_ARRAY, "B"));
    QVERIFY(!array(ZYN_INVENTORY_FLOWN_ARRAY, "C"));
    const ZynSystemLoudSpeakerArray* stack = array(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "D");
    QVERIFY(stack);
    // A ground stack gets anchor point 5 where the flown array in flownArray() gets 0.
    QCOMPARE(stack->GetAnchor()->GetAnchorPoint(), 5);
    QCOMPARE(ObjectsNamed(project(), "A").size(), 1);
    QCOMPARE(ObjectsNamed(project(), "D").size(), 1);
}

void TestOlderSystems::takenNameIsSkipped()
{
    // The log is shared by all tests of the run. Remembering its size lets the test count only the
    // lines written by its own read.
    const qint64 from = QFileInfo(ZynLogWriter::GetWriter()->FileName()).size();
    // The clashing systems sit on different layers and "Main" also differs in kind, which shows
    // that a system name has to be unique in the whole project.
    Read(project(),
        Layers({ "L", "M" }) + tag("loudspeakers", loudspeaker("Main", "Single"))
            + tag("virtualLoudspeakerArrays",
                virtualArray("Main", "vertical", "top_down", { { "Fly" } }, "M")
                    + virtualArray("Other", "vertical", "top_down", { { "Fly" } }, "L")
                    + virtualArray("Other", "vertical", "top_down", { { "Fly" }, { "Fly" } }, "M")));
    // The loudspeakers are read first: both later systems of their names are left out.
    const auto main = ObjectsNamed(project(), "Main");
    QCOMPARE(main.size(), 1);
    QCOMPARE(main.first().second->GetName(), std::string("L"));
    QVERIFY(array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Main"));
    QVERIFY(!array(ZYN_INVENTORY_FLOWN_ARRAY, "Main"));
    const auto other = ObjectsNamed(project(), "Other");
    QCOMPARE(other.size(), 1);
    QCOMPARE(other.first().second->GetName(), std::string("L"));
    // The first "Other" has one element and the second has two, so a size of 1 proves that the
    // first was kept and not overwritten.
    QCOMPARE(array(ZYN_INVENTORY_FLOWN_ARRAY, "Other")->GetElements().size(), size_t(1));
    QFile log(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.seek(from);
    // Two lines are expected: one for the array "Main" and one for the second "Other".
    QCOMPARE(QString::fromUtf8(log.readAll()).count("Skipped existing loudspeaker system name: "), 2);
}

void TestOlderSystems::arrayOutsideLimits()
{
    FakeMessageHandler messages;
    // The replacement relies on virtualArray() writing x as exactly <x>1</x>. If that text
    // changes, nothing is replaced, "Far" stays within the limits and the test fails.
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays",
                virtualArray("Far", "vertical", "top_down", { { "Fly" } }).replace("<x>1</x>", "<x>500</x>")
                    + virtualArray("Near", "vertical", "top_down", { { "Fly" } })));
    QVERIFY(!array(ZYN_INVENTORY_FLOWN_ARRAY, "Far"));
    QVERIFY(ObjectsNamed(project(), "Far").isEmpty());
    QVERIFY(array(ZYN_INVENTORY_FLOWN_ARRAY, "Near"));
    QCOMPARE(ObjectsNamed(project(), "Near").size(), 1);
}

void TestOlderSystems::columnAndIndividual()
{
    // The processor has to exist before the read, because the document refers to processors by
    // position in the project's list. Position 0 is then P1.
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "P1"));
    Read(project(),
        Layers({ "L" })
            + tag("loudspeakers",
                loudspeaker(" Col ", "VESK 64") + loudspeaker("Solo", "Single°V", "vertical", "0")));
    const ZynSystemLoudSpeakerArray* column = array(ZYN_INVENTORY_COLUMN_ARRAY, "Col");
    QVERIFY(column);
    QCOMPARE(column->GetElements().front().GetModel(), QStringLiteral("VESK 64"));
    // The document gives the column the same processor position and channel as "Solo", yet the
    // column is recorded as "Direct" without an output, while "Solo" is linked to P1.
    QCOMPARE(column->GetElements().front().GetProcessorName(), QStringLiteral("Direct"));
    QCOMPARE(column->GetElements().front().GetOutputChannelName(), QStringLiteral("N/A"));
    QCOMPARE(column->GetAnchor()->GetAnchorPoint(), 13);
    QCOMPARE(ObjectsNamed(project(), "Col").size(), 1);
    const ZynSystemLoudSpeakerArray* solo = array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "Solo");
    QVERIFY(solo);
    // The suffix °V is cut off before the product is looked up and is not kept in the record.
    QCOMPARE(solo->GetElements().front().GetModel(), QStringLiteral("Single"));
    QCOMPARE(
        solo->GetElements().front().GetProcessorName(), project()->GetSignalProcessor("P1")->GetDeviceName());
    QCOMPARE(ObjectsNamed(project(), "Solo").size(), 1);
}

void TestOlderSystems::replacementModels()
{
    // Records every question, so the test can check which models were asked for and how often. An
    // empty answer means there is no replacement, and the loudspeaker is left out.
    QStringList asked;
    const auto answer = [&asked](const QString& model) {
        asked << model;
        return model == QLatin1String("VESK 32") ? QStringLiteral("Single") : QString();
    };
    Read(project(),
        Layers({ "L" })
            + tag("loudspeakers",
                loudspeaker("A", "VESK32") + loudspeaker("B", "VESK 32") + loudspeaker("C", "Gone")
                    + loudspeaker("D", "Single")),
        answer);
    // A writes the model without the blank and B with it. Both lead to the same question, which is
    // asked once and its answer used twice. "Single" is a known product and raises no question.
    QCOMPARE(asked, (QStringList { "VESK 32", "Gone" }));
    // A column model replaced by a non-column one gives an individual loudspeaker.
    QVERIFY(array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "A"));
    QVERIFY(!array(ZYN_INVENTORY_COLUMN_ARRAY, "A"));
    QVERIFY(array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "B"));
    QVERIFY(!array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "C"));
    QVERIFY(ObjectsNamed(project(), "C").isEmpty());
    QCOMPARE(ObjectsNamed(project(), "D").size(), 1);
}

void TestOlderSystems::individualRotation_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QByteArray>("orientation");
    QTest::addColumn<QVector<double>>("rotation");
    QTest::addColumn<QVector<double>>("position");
    // In plan view the angle of 30 turns about Z and the position keeps its y. In section view it
    // becomes -30 about Y and the y of 4 moves to z.
    QTest::newRow("plan vertical") << true << QByteArray("vertical") << QVector<double> { -90, 0, 30 }
                                   << QVector<double> { 3, 4, 0 };
    QTest::newRow("section horizontal") << false << QByteArray("horizontal")
                                        << QVector<double> { -90, -30, 0 } << QVector<double> { 3, 0, 4 };
    // Differs from the row above only in the X rotation, 0 instead of -90, which is what separates
    // vertical from horizontal in section view.
    QTest::newRow("section vertical")
        << false << QByteArray("vertical") << QVector<double> { 0, -30, 0 } << QVector<double> { 3, 0, 4 };
}

void TestOlderSystems::individualRotation()
{
    QFETCH(bool, plan);
    QFETCH(QByteArray, orientation);
    QFETCH(QVector<double>, rotation);
    QFETCH(QVector<double>, position);
    // Has to come before Read(), as both the position and the rotation are worked out from the
    // flag during the import.
    project()->SetImportPlaneFlag(plan);
    Read(project(), Layers({ "L" }) + tag("loudspeakers", loudspeaker("S", "Single", orientation)));
    const ZynSystemLoudSpeakerArray* record = array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "S");
    QVERIFY(record);
    QCOMPARE(::position(record), position);
    const auto found = ObjectsNamed(project(), "S");
    QCOMPARE(found.size(), 1);
    QCOMPARE(::rotation(found.first().first), rotation);
}

// Five arrays, two of them loaded. "Low" is skipped without a message because its type is written
// in lower case, while "Huge" and "Bad" give one message each. G0 shows that a quantity of 0 is
// still accepted.
void TestOlderSystems::gradientArrays()
{
    FakeMessageHandler messages;
    QVERIFY(project()->AddSignalProcessor("ALDREN 408", "P1"));
    Read(project(),
        Layers({ "L" })
            + tag("cardioidArrays",
                gradient("G4", "310-SUBRA", "4") + gradient("Low", "310-SUBRA", "4", "gradient")
                    + gradient("Huge", "310-SUBRA", "2147483647") + gradient("Bad", "Nothing", "2")
                    + gradient("G0", "310-SUBRA", "0", "GRADIENT", "Front")));
    // A quantity beyond what an array holds once listed elements without end.
    QCOMPARE(messages.messages.size(), size_t(2));
    QCOMPARE(messages.messages[0].text,
        QStringLiteral(
            "The gradient array 'Huge' cannot be loaded: its quantity 2147483647 is more than 1000."));
    QCOMPARE(messages.messages[1].text,
        QStringLiteral("Unsupported Loudspeaker model 'Nothing' cannot be loaded"));
    QVERIFY(!array(ZYN_INVENTORY_GRADIENT_ARRAY, "Low"));
    QVERIFY(!array(ZYN_INVENTORY_GRADIENT_ARRAY, "Huge"));
    QVERIFY(!array(ZYN_INVENTORY_GRADIENT_ARRAY, "Bad"));

    auto* g4 = dynamic_cast<ZynGradientLoudSpeakerArray*>(array(ZYN_INVENTORY_GRADIENT_ARRAY, "G4"));
    QVERIFY(g4);
    // The frame is added in front of the loudspeakers, so quantity 4 gives 5 elements. Code that
    // walks the elements has to expect the frame at index 0.
    QCOMPARE(g4->GetElements().size(), size_t(5));
    QCOMPARE(g4->GetElements().front().GetModel(), QStringLiteral("HARL-PELTO (TOVA-310-310 forward)"));
    QVERIFY(!g4->GetElements().front().IsCenterLine());
    QVERIFY(g4->GetElements().back().IsCenterLine());
    // The last element carries the front settings, with a centre line and processor position 0,
    // which is P1.
    QCOMPARE(
        g4->GetElements().back().GetProcessorName(), project()->GetSignalProcessor("P1")->GetDeviceName());
    QCOMPARE(g4->GetModelCounts().value("310-SUBRA"), 4);
    QCOMPARE(g4->GetQuantity(), QStringLiteral("Quantity 4"));
    // The rear settings are kept apart from the elements, on the array itself.
    QVERIFY(!g4->IsRearCenterLine());
    // Processor position 7 of 1: no processor, no output.
    QCOMPARE(g4->GetRearProcessorName(), QString());
    QCOMPARE(g4->GetRearOutputChannel(), QString());
    QCOMPARE(g4->GetAnchor()->GetAnchorPoint(), 0);
    const auto found = ObjectsNamed(project(), "G4");
    QCOMPARE(found.size(), 1);
    QList<bool> centreLines;
    for (const ZynElementPlacement& placement : found.first().first->ElementPlacements())
        centreLines << placement.elementCentreLine;
    // The frame comes first without a centre line. After it front and rear loudspeakers alternate,
    // and only the front ones have one in the document.
    QCOMPARE(centreLines, (QList<bool> { false, true, false, true, false }));

    const ZynSystemLoudSpeakerArray* g0 = array(ZYN_INVENTORY_GRADIENT_ARRAY, "G0");
    QVERIFY(g0);
    // Quantity 0 plus the added first element leaves a record of size 1.
    QCOMPARE(g0->GetElements().size(), size_t(1));
    // G0 writes its reference point as "Front", with a capital, and gets 14, where "front" in G4
    // gives 0.
    QCOMPARE(g0->GetAnchor()->GetAnchorPoint(), 14);
}

void TestOlderSystems::gradientPlacement_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QVector<double>>("position");
    QTest::addColumn<QVector<double>>("rotation");
    // The same turn and the same position as an individual vertical loudspeaker with angle 30, in
    // both views.
    QTest::newRow("plan") << true << QVector<double> { 3, 4, 0 } << QVector<double> { -90, 0, 30 };
    QTest::newRow("section") << false << QVector<double> { 3, 0, 4 } << QVector<double> { 0, -30, 0 };
}

void TestOlderSystems::gradientPlacement()
{
    QFETCH(bool, plan);
    QFETCH(QVector<double>, position);
    QFETCH(QVector<double>, rotation);
    project()->SetImportPlaneFlag(plan);
    Read(project(), Layers({ "L" }) + tag("cardioidArrays", gradient("G", "310-SUBRA", "2")));
    const ZynSystemLoudSpeakerArray* record = array(ZYN_INVENTORY_GRADIENT_ARRAY, "G");
    QVERIFY(record);
    QCOMPARE(::position(record), position);
    const auto found = ObjectsNamed(project(), "G");
    QCOMPARE(found.size(), 1);
    QCOMPARE(::rotation(found.first().first), rotation);
    // A rebuild from the record leaves every element in place.
    auto* system = static_cast<ZynSystemObject*>(found.first().first);
    const QMap<int, WorldPlacement> before = WorldPlacements(*system);
    // Two loudspeakers and the frame. The count is checked first, because a comparison of empty
    // placements would pass without proving anything.
    QCOMPARE(before.size(), 3);
    system->BuildArrayModel();
    QCOMPARE(Moved(before, WorldPlacements(*system)), QList<int>());
}

// Positions past the processor list and outputs a processor lacks (a
// Marrick 408 has 8 outputs in its 16-entry output map) leave the element
// unlinked; each missing output is named once.
void TestOlderSystems::processorOutOfRange()
{
    FakeMessageHandler messages;
    // Added first and in this order, so the document's positions 1 and 2 mean P2 and P3.
    for (const char* name : { "P1", "P2", "P3" })
        QVERIFY(project()->AddSignalProcessor("ALDREN 408", name));
    QVERIFY(project()->AddSignalProcessor("Marrick 408", "M"));
    // The position of M is looked up and not assumed, since the document has to name it by number.
    const int marrick = project()->GetSignalProcessorNames(true).indexOf("M");
    QVERIFY(marrick >= 0);
    QCOMPARE(project()->GetSignalProcessor("M")->GetOutputCount(), 8);
    const QByteArray m = QByteArray::number(marrick);
    // The elements cover, in order: a position past the list, a negative one, P2 with an output it
    // lacks, P3 with a valid one, M with its last output (7, counted from 0), and twice M with
    // output 10, which lies beyond its 8.
    Read(project(),
        Layers({ "L" })
            + tag("virtualLoudspeakerArrays",
                virtualArray("A", "vertical", "top_down",
                    { { "Fly", "0", "7", "1" }, { "Fly", "0", "-1", "1" }, { "Fly", "0", "1", "99" },
                        { "Fly", "0", "2", "1" }, { "Fly", "0", m, "7" }, { "Fly", "0", m, "10" },
                        { "Fly", "0", m, "10" } })));
    const ZynSystemLoudSpeakerArray* record = array(ZYN_INVENTORY_FLOWN_ARRAY, "A");
    QVERIFY(record);
    const auto& elements = record->GetElements();
    // There is no frame in this array, so record index and document position match.
    QCOMPARE(elements[0].GetProcessorName(), QString());
    QCOMPARE(elements[0].GetOutputChannelName(), QString());
    QCOMPARE(elements[1].GetProcessorName(), QString());
    QCOMPARE(elements[2].GetProcessorName(), project()->GetSignalProcessor("P2")->GetDeviceName());
    QCOMPARE(elements[2].GetOutputChannelName(), QString());
    QCOMPARE(elements[3].GetProcessorName(), project()->GetSignalProcessor("P3")->GetDeviceName());
    const ZynDeviceConfigurationSettings* marrick408 = project()->GetSignalProcessor("M");
    QCOMPARE(elements[4].GetProcessorName(), marrick408->GetDeviceName());
    QCOMPARE(elements[4].GetOutputChannelName(),
        marrick408->GetOutputMap()->FindChannel(7)->GetSettings()->GetLabel());
    // The map does have an entry for channel 10. Finding a channel in the map is therefore not
    // enough, and the output count has to be checked as well.
    QVERIFY(marrick408->GetOutputMap()->FindChannel(10));
    for (int i : { 5, 6 }) {
        QCOMPARE(elements[i].GetProcessorName(), marrick408->GetDeviceName());
        QCOMPARE(elements[i].GetOutputChannelName(), QString());
    }
    const QString text = messages.texts().join('|');
    // Three elements have a missing output, but they share one message.
    QCOMPARE(int(messages.messages.size()), 1);
    QVERIFY2(text.startsWith("Some Loudspeakers were assigned to outputs their processor does not have."),
        qPrintable(text));
    const QString p2 = project()->GetSignalProcessor("P2")->GetDeviceName();
    // Outputs are counted from 1 in the message, so 99 is shown as 100 and 10 as 11. The two
    // elements on M's output 10 give one line, and the lines follow the order of the elements.
    QVERIFY2(text.endsWith(
                 ":\n" + p2 + ": Output Channel 100\n" + marrick408->GetDeviceName() + ": Output Channel 11"),
        qPrintable(text));
}

// The replacement question runs on the GUI thread while the load thread waits.
class Answerer : public QObject
{
    Q_OBJECT
public slots:
    // Has to stay a slot with this name and signature, because the call below finds it by the text
    // "Ask" at run time.
    QString Ask(const QString& model)
    {
        asked << model;
        return QStringLiteral("Single");
    }

public:
    // Filled on the main thread, where the answerer lives, and read by the test only after the
    // load thread has ended.
    QStringList asked;
};

void TestOlderSystems::blockingCallbackOnLoadThread()
{
    Answerer answerer;
    const auto callback = [&answerer](const QString& model) {
        QString answer;
        // The load thread sleeps until the main thread's event loop has run Ask() and the answer
        // is filled in. Called from the main thread itself, a blocking queued call would wait for
        // itself forever.
        QMetaObject::invokeMethod(&answerer, "Ask", Qt::BlockingQueuedConnection,
            Q_RETURN_ARG(QString, answer), Q_ARG(QString, model));
        return answer;
    };
    // The directory is deleted with this object, so it has to outlive the thread that reads the
    // file.
    QTemporaryDir dir;
    const QString path = dir.filePath("scenario.xml");
    OlderTestFiles::WriteFile(
        path, OlderTestFiles::Scenario(Layers({ "L" }) + tag("loudspeakers", loudspeaker("S", "Gone"))));
    // Fetched here and passed as a pointer, so the load thread does not ask the project manager
    // for the active project.
    ZynProject* target = project();
    // Path and callback are copied into the thread function, but the callback still refers to
    // `answerer`, which therefore has to live until the thread has ended.
    QThread* thread = QThread::create([target, callback, path] {
        ZynTarvekXTParser parser(callback);
        parser.ReadXMLData(target, path);
    });
    thread->start();
    // The macro keeps processing events while it waits, and that is what lets Ask() run. A plain
    // wait() at this point would block the main thread while the load thread waits for its answer,
    // and neither would go on.
    QTRY_VERIFY_WITH_TIMEOUT(thread->isFinished(), 20000);
    // isFinished() is true already while the thread ends: wait() returns
    // once it has.
    QVERIFY(thread->wait());
    // QThread::create() leaves ownership with the caller, and a QThread must not be destroyed
    // while it is still running, so this comes after wait().
    delete thread;
    QCOMPARE(answerer.asked, QStringList { "Gone" });
    // "Gone" is no fixture product, so the loudspeaker can only be here if the answer "Single"
    // made it back to the load thread.
    QVERIFY(array(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, "S"));
}

// Answerer and the test class both carry Q_OBJECT in this source file, so the moc output has to be
// included below them.
QTEST_MAIN(TestOlderSystems)
#include "tst_systems.moc"
