// Layers, visual aids, microphones, environment, prediction plane and
// project details of an older project, read from generated documents.
#include "OlderImportFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkPoints.h>
#include <vtkTransform.h>

using namespace OlderImport;

namespace {

// The body goes in unescaped, which lets calls nest and adjacent elements join with +. An empty
// body still writes the element, so tag("a", "") tests an empty element and not a missing one.
QByteArray tag(const QByteArray& name, const QByteArray& body)
{
    return "<" + name + ">" + body + "</" + name + ">";
}

// The end point is fixed at angle 0 and distance 1, as the tests only look at the start.
// `reference` is a whole element or nothing, so a caller can leave it out or pass an empty one.
QByteArray multiLevelAid(const QByteArray& name, const QByteArray& layer, const QByteArray& angle,
    const QByteArray& distance, const QByteArray& reference = QByteArray())
{
    return tag("aid",
        tag("multiLevelVisualAidName", name) + tag("layerName", layer) + tag("startAngle", angle)
            + tag("startDistance", distance) + tag("endAngle", "0") + tag("endDistance", "1") + reference);
}

// The y value is fixed at 2, so a test can tell from where the 2 ends up which axis the import
// used. Address and channel point into a device configuration; with the default 0 and 0, a
// microphone in these tests keeps its written name.
QByteArray microphone(const QByteArray& name, const QByteArray& x, const QByteArray& layer,
    const QByteArray& address = "0", const QByteArray& channel = "0")
{
    return tag("microphone",
        tag("microphoneName", name) + tag("microphoneAddressIndex", address)
            + tag("microphoneChannelIndex", channel) + tag("x", x) + tag("y", "2") + tag("layerName", layer));
}

// World position of the free draw's point `index`.
QVector<double> drawPoint(ZynObject* object, int index)
{
    auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
    // A wrong object type or too few points gives an empty vector. Callers compare the size or the
    // whole vector, so the test then fails instead of reading past the points.
    if (!drawing || drawing->GetLocalPoints()->GetNumberOfPoints() <= index)
        return {};
    double local[3], world[3];
    // The points are stored relative to the object, so a comparison with document coordinates
    // needs the object's transform as well.
    drawing->GetLocalPoints()->GetPoint(index, local);
    drawing->GetTransform()->TransformPoint(local, world);
    return { world[0], world[1], world[2] };
}

} // namespace

// Qt Test runs init() and cleanup() around every data row, so each row reads into a new project
// and nothing a test changes in it reaches the next one.
class TestOlderSceneData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layers();
    void visualAidPoint_data();
    void visualAidPoint();
    void visualAidsSkipTakenNames();
    void refusedAidEndsItsSection();
    void microphones();
    void microphoneOutsideLimits();
    void predictionPlane_data();
    void predictionPlane();
    void environmentAndDetails();

private:
    // Looked up on each call, because init() replaces the active project. A pointer kept from an
    // earlier test would refer to a closed one.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
};

void TestOlderSceneData::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    WriteFixtureProducts({ { "Microphone", 100.0, DistinctPoints(), true, true, QString() } });
}

void TestOlderSceneData::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The limits are set again for every test. Coordinates used here have to stay within 100 on
    // each axis unless a test wants a refusal, as microphoneOutsideLimits() does with x = 500.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestOlderSceneData::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Four items give two layers. "DXF walls" and " dxf walls " become one layer once trimmed and
// lower-cased, while "Hidden" keeps its capital, so lower-casing is not applied to every name.
void TestOlderSceneData::layers()
{
    Read(project(),
        tag("layers",
            tag("l", tag("layerName", "DXF walls") + tag("visible", "true"))
                + tag("l", tag("layerName", " dxf walls ") + tag("visible", "true") + tag("locked", "true"))
                + tag("l", tag("layerName", "Hidden") + tag("visible", "false"))
                + tag("l", tag("layerName", "Hidden") + tag("visible", "true") + tag("locked", "true"))));
    const ZynLayerManager* layers = project()->GetLayerManager();
    QVERIFY(!layers->GetLayerByName("DXF walls"));
    const ZynLayer* lower = layers->GetLayerByName("dxf walls");
    QVERIFY(lower);
    QVERIFY(lower->IsVisible());
    // Only the second of the two items carries the lock, so this also shows that it reached the
    // layer the first one made.
    QVERIFY(lower->IsLocked());
    // A second item of an existing name updates that layer.
    const ZynLayer* hidden = layers->GetLayerByName("Hidden");
    QVERIFY(hidden);
    QVERIFY(hidden->IsVisible());
    QVERIFY(hidden->IsLocked());
}

void TestOlderSceneData::visualAidPoint_data()
{
    QTest::addColumn<bool>("plan");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<QVector<double>>("start");
    // An exact quarter turn at distance 10 would give 0 and 10. The expected start belongs to an
    // angle about 0.036 degrees larger, which is how the import converts degrees, and the 1e-5
    // tolerance is tight enough to tell the two apart.
    QTest::newRow("plan") << true << QByteArray() << QVector<double> { -0.00629, 9.999998, 0.0 };
    QTest::newRow("section") << false << QByteArray() << QVector<double> { -0.00629, 0.0, 9.999998 };
    // The reference point is added to the polar offset: -0.00629 + 1 = 0.99371 and 9.999998 + 2 =
    // 11.999998.
    QTest::newRow("reference point") << true << tag("referencePoint", tag("x", "1") + tag("y", "2"))
                                     << QVector<double> { 0.99371, 11.999998, 0.0 };
    // A reference element without children counts as the origin.
    QTest::newRow("empty reference") << true << QByteArray("<referencePoint/>")
                                     << QVector<double> { -0.00629, 9.999998, 0.0 };
}

void TestOlderSceneData::visualAidPoint()
{
    QFETCH(bool, plan);
    QFETCH(QByteArray, reference);
    QFETCH(QVector<double>, start);
    // The flag has to be set before Read(), since it decides during the import whether the
    // document's second coordinate becomes y (plan) or z (section).
    project()->SetImportPlaneFlag(plan);
    Read(project(),
        Layers({ "L" }) + tag("multiLevelVisualAids", multiLevelAid(" Aid ", "L", "90", "10", reference)));
    const auto found = ObjectsNamed(project(), "Aid");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first->GetObjectType(), ZYN_FREE_DRAW);
    const QVector<double> point = drawPoint(found.first().first, 0);
    QCOMPARE(point.size(), 3);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(point[i] - start[i]) < 1e-5, qPrintable(QString::number(point[i], 'g', 10)));
}

// Names are compared after trimming and across object kinds. " Aid" clashes with "Aid", and the
// aid called "Mic" clashes with the microphone, so one object of each name remains.
void TestOlderSceneData::visualAidsSkipTakenNames()
{
    Read(project(),
        Layers({ "L" }) + tag("microphones", microphone("Mic", "1", "L"))
            + tag("multiLevelVisualAids",
                multiLevelAid("Aid", "L", "0", "1") + multiLevelAid(" Aid", "L", "0", "2")
                    + multiLevelAid("Mic", "L", "0", "3"))
            + tag("architecturalVisualAids",
                tag("a",
                    tag("architecturalVisualAidName", "Wall") + tag("layerName", "nowhere")
                        + tag("pt1", tag("x", "1") + tag("y", "1"))
                        + tag("pt2", tag("x", "4") + tag("y", "1")))));
    QCOMPARE(ObjectsNamed(project(), "Aid").size(), 1);
    QCOMPARE(ObjectsNamed(project(), "Mic").size(), 1);
    QCOMPARE(ObjectsNamed(project(), "Mic").first().first->GetObjectType(), ZYN_SYSTEM_OBJECT);
    // An unknown layer name falls back to the current layer.
    const auto wall = ObjectsNamed(project(), "Wall");
    QCOMPARE(wall.size(), 1);
    QCOMPARE(wall.first().second->GetName(), std::string("L"));
    // Point 1 is pt2. The plane flag is left alone here, and the expected z of 0 shows that a new
    // project imports in plan view.
    QCOMPARE(drawPoint(wall.first().first, 1), (QVector<double> { 4.0, 1.0, 0.0 }));
}

// A2 lies on a locked layer and is refused, which also drops A3 although its own layer is open.
// The next section starts afresh, so B1 arrives, and the user sees a single message.
void TestOlderSceneData::refusedAidEndsItsSection()
{
    FakeMessageHandler messages;
    Read(project(),
        tag("layers",
            tag("l", tag("layerName", "Open") + tag("visible", "true"))
                + tag("l", tag("layerName", "Shut") + tag("visible", "true") + tag("locked", "true")))
            + tag("activeLayerName", "Open")
            + tag("multiLevelVisualAids",
                multiLevelAid("A1", "Open", "0", "1") + multiLevelAid("A2", "Shut", "0", "1")
                    + multiLevelAid("A3", "Open", "0", "1"))
            + tag("architecturalVisualAids",
                tag("a",
                    tag("architecturalVisualAidName", "B1") + tag("layerName", "Open")
                        + tag("pt2", tag("x", "1") + tag("y", "1")))));
    QCOMPARE(ObjectsNamed(project(), "A1").size(), 1);
    QCOMPARE(ObjectsNamed(project(), "A2").size(), 0);
    QCOMPARE(ObjectsNamed(project(), "A3").size(), 0);
    // B1 has no pt1 element, and a missing point does not stop the aid from being created.
    QCOMPARE(ObjectsNamed(project(), "B1").size(), 1);
    QCOMPARE(messages.messages.size(), size_t(1));
}

void TestOlderSceneData::microphones()
{
    // Names the channel at address 2, channel 1 " FOH ". The microphone "Written" uses that pair
    // and so becomes "FOH" after trimming; the other two use 0 and 0, find no channel name and
    // keep their own.
    const QByteArray devices = tag("deviceConfiguration",
        tag("s",
            tag("microphoneConfiguration",
                tag("microphoneAddressIndex", "2")
                    + tag("microphoneChannels",
                        tag("microphoneChannel",
                            tag("microphoneChannelIndex", "1") + tag("name", " FOH "))))));
    project()->SetImportPlaneFlag(false);
    Read(project(),
        Layers({ "L", "Current" }) + devices
            + tag("microphones",
                microphone("Written", "1", "L", "2", "1") + microphone("FOH", "3", "L")
                    + microphone(" Other ", "5", "unknown")));
    // The channel's name wins; a second microphone of that name is skipped.
    QCOMPARE(project()->GetMicrophoneNames(), (QStringList { "FOH", "Other" }));
    const ZynMicrophone* foh = project()->GetMicrophoneMap().value("FOH");
    QVERIFY(foh);
    // x = 1 identifies the first microphone, as the skipped one had x = 3. The section view moves
    // the document's y of 2 to z and leaves y at 0.
    QCOMPARE(foh->x, 1.0);
    QCOMPARE(foh->y, 0.0);
    QCOMPARE(foh->z, 2.0);
    QCOMPARE(foh->kind, 0);
    QCOMPARE(foh->layerId, project()->GetLayerManager()->GetLayerByName("L")->GetGUID());
    const auto object = ObjectsNamed(project(), "FOH");
    QCOMPARE(object.size(), 1);
    // The record and the scene have to share one object. The cast brings both sides to the same
    // pointer type for the comparison.
    QCOMPARE(static_cast<ZynObject*>(foh->GetSystemObject()), object.first().first);
    // Unknown layer: the current layer (the last one created).
    const auto other = ObjectsNamed(project(), "Other");
    QCOMPARE(other.size(), 1);
    QCOMPARE(other.first().second->GetName(), std::string("Current"));
}

// A microphone beyond the limits leaves neither a record nor a scene object, and reading goes on
// with the next one. This differs from a refused visual aid, which ends its section.
void TestOlderSceneData::microphoneOutsideLimits()
{
    FakeMessageHandler messages;
    Read(project(),
        Layers({ "L" }) + tag("microphones", microphone("Far", "500", "L") + microphone("Near", "1", "L")));
    QCOMPARE(project()->GetMicrophoneNames(), QStringList { "Near" });
    QVERIFY(!project()->GetMicrophoneMap().contains("Far"));
    QVERIFY(ObjectsNamed(project(), "Far").isEmpty());
    QCOMPARE(ObjectsNamed(project(), "Near").size(), 1);
}

void TestOlderSceneData::predictionPlane_data()
{
    QTest::addColumn<bool>("plan");
    QTest::newRow("plan") << true;
    QTest::newRow("section") << false;
}

void TestOlderSceneData::predictionPlane()
{
    QFETCH(bool, plan);
    project()->SetImportPlaneFlag(plan);
    Read(project(),
        Layers({ "L" })
            + tag("predictionPlane",
                tag("minimum", tag("x", "-20") + tag("y", "-10"))
                    + tag("size", tag("x", "40") + tag("y", "20"))));
    const ZynLayer* layer = project()->GetLayerManager()->GetLayerByName("L");
    // The plane has to be the layer's only object, because the next line takes the first one
    // without looking at its name.
    QCOMPARE(layer->GetObjectCount(), 1);
    ZynObject* plane = layer->ObjectsBegin()->second;
    QCOMPARE(plane->GetObjectType(), ZYN_RECTANGLE);
    const ZynPrimitiveProperties* properties = plane->GetProperties();
    // The document's x size becomes the depth and its y size the width. The position is the
    // centre, minimum plus half the size: -20 + 40 / 2 = 0 and -10 + 20 / 2 = 0.
    QCOMPARE(properties->GetDepth(), 40.0f);
    QCOMPARE(properties->GetWidth(), 20.0f);
    QCOMPARE(properties->x, 0.0f);
    QCOMPARE(properties->y, 0.0f);
    QCOMPARE(properties->z, 0.0f);
    QCOMPARE(properties->rotX, plan ? 0.0f : 90.0f);
    // World extent: horizontal in plan view, in the XZ plane in section view.
    double local[6], extent[6] = { 1e9, -1e9, 1e9, -1e9, 1e9, -1e9 };
    plane->GetOutputData()->GetBounds(local);
    // Bits 0, 1 and 2 of `corner` choose the low or high bound of x, y and z. Corner 5 (binary
    // 101) takes local[1], local[2] and local[5]. All eight are needed, since a rotation can make
    // any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
        const double p[3]
            = { local[corner & 1], local[2 + ((corner >> 1) & 1)], local[4 + ((corner >> 2) & 1)] };
        double world[3];
        plane->GetTransform()->TransformPoint(p, world);
        for (int i = 0; i < 3; ++i) {
            extent[2 * i] = std::min(extent[2 * i], world[i]);
            extent[2 * i + 1] = std::max(extent[2 * i + 1], world[i]);
        }
    }
    const double expected[6]
        = { -20, 20, plan ? -10.0 : 0.0, plan ? 10.0 : 0.0, plan ? 0.0 : -10.0, plan ? 0.0 : 10.0 };
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::abs(extent[i] - expected[i]) < 1e-4, qPrintable(QString::number(extent[i])));
    for (int face = 0; face < plane->GetFaceCount(); ++face)
        QCOMPARE(plane->GetFacePredictionState(face), 1);

    // Without the section no plane is added.
    cleanup();
    // Swaps in a new project inside the same test. `layer`, `plane` and `properties` belong to the
    // closed one and must not be used from here on.
    init();
    Read(project(), Layers({ "L" }));
    QCOMPARE(project()->GetLayerManager()->GetLayerByName("L")->GetObjectCount(), 0);
}

void TestOlderSceneData::environmentAndDetails()
{
    // No environment section, a value missing or not a number: the project's own.
    project()->GetSettings()->useAirAttenuation = true;
    // The flag set to true above has to survive this read, as the document has no environment
    // section. The notes keep their outer blanks and the line break.
    Read(project(), tag("projectSignature", tag("projectName", "Show") + tag("projectNotes", " a\nb ")));
    const ZynProjectSettings* settings = project()->GetSettings();
    QCOMPARE(settings->temperature, 20.0f);
    QCOMPARE(settings->pressure, 1013.25f);
    QCOMPARE(settings->relativeHumidity, 50.0f);
    QVERIFY(settings->useAirAttenuation);
    const ZynProjectPropertiesRecord* properties = project()->GetProperties();
    QCOMPARE(properties->projectTitle, QStringLiteral("Show"));
    QCOMPARE(properties->notes, QStringLiteral(" a\nb "));
    QCOMPARE(properties->venue, QString());

    // Reads into the same project again, so `settings` and `properties` stay valid. "high" is not
    // a number and leaves the pressure as it was, while the other values of the section are still
    // taken.
    Read(project(),
        tag("naturalEnvironment",
            tag("temperature", "25.5") + tag("pressure", "high") + tag("relativeHumidity", "70")
                + tag("enabled", "false")));
    QCOMPARE(settings->temperature, 25.5f);
    QCOMPARE(settings->pressure, 1013.25f);
    QCOMPARE(settings->relativeHumidity, 70.0f);
    QVERIFY(!settings->useAirAttenuation);
    // A file without a signature empties the five texts.
    QCOMPARE(properties->projectTitle, QString());
}

// The test class is declared in this source file, so its moc output has to be included here, after
// the class.
QTEST_MAIN(TestOlderSceneData)
#include "tst_scenedata.moc"
