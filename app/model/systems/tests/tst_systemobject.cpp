// Loudspeaker-system scene object over generated speaker data: record link
// and ownership, microphones, markers per kind, anchor points, the individual
// builder, the dispatch by kind and the anchor orientation.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkMatrix4x4.h>
#include <vtkProperty.h>

namespace {
// Each element gets the same splay, and the anchor stands at (1, 2, 3). A reference index of -1
// means that no element was chosen. The tests hand the returned record to a system object or to
// the project and do not delete it themselves, because the object linked to it frees it.
ZynSystemLoudSpeakerArray* MakeArray(const QStringList& models, double tilt = 0, double toe = 0,
    double roll = 0, int referenceIndex = -1, double splay = 0.0)
{
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Fill", "Individual Loudspeaker", 1.0, 2.0, 3.0, tilt, toe, roll, true, false, 0, 0);
    anchor->SetReferenceIndex(referenceIndex);
    std::vector<ZynLoudSpeakerElement> elements;
    for (const QString& model : models)
        elements.emplace_back(model, splay, true, QString(), QString());
    return new ZynSystemLoudSpeakerArray(std::move(anchor), std::move(elements), {});
}

// A system object whose per-kind builders only record their calls.
class RecordingSystem : public ZynSystemObject
{
public:
    // Five builders are replaced, but the one for an individual loudspeaker is not, so that kind
    // still builds a real model. dispatchByKind relies on this: an empty call list together with
    // output data means the individual builder ran.
    void BuildFlownArray() override { calls << "flown"; }
    void BuildGroundStackedArray() override { calls << "ground"; }
    void BuildGradientArray(bool given, int quantity, bool rear) override
    {
        // The two flags are written as 0 or 1, so a call with false, 0 and false reads "gradient 0
        // 0 0".
        calls << QString("gradient %1 %2 %3").arg(given).arg(quantity).arg(rear);
    }
    void BuildPointSourceArray(int reference) override { calls << QString("point %1").arg(reference); }
    void BuildNPointSourceArray(int reference) override { calls << QString("npoint %1").arg(reference); }
    QStringList calls;
};

// The object's transform applied to a point relative to its reference position.
void Placed(ZynSystemObject& object, const double offset[3], double out[3])
{
    // The model turns about its reference position, so the offset is measured from there and not
    // from the model's origin. A zero offset therefore has to land on the anchor.
    double p0[3];
    object.GetReferencePosition(p0);
    const double in[3] = { p0[0] + offset[0], p0[1] + offset[1], p0[2] + offset[2] };
    object.GetTransform()->TransformPoint(in, out);
}

tarvek::test::NearResult Near(const double a[3], const double b[3], double tolerance = 1e-6)
{
    return tarvek::test::nearEach(a, b, 3, tolerance);
}
} // namespace

class TestSystemObject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void recordLinkAndOwnership();
    void microphoneTouchesNoActor();
    void markerVisibilityPerKind_data();
    void markerVisibilityPerKind();
    void anchorPointReferenceElement();
    void individualLoudspeaker();
    void emptyElementsKeepOldModel();
    void orientation_data();
    void orientation();
    void orientationIsRebuiltEachCall();
    void dispatchByKind();
    void centreLineColouring_data();
    void centreLineColouring();
};

void TestSystemObject::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance();
    ZynLogWriter::GetWriter()->Init();
    // The generated data has to be on disk before LoadSpeakerData reads it. The last check in this
    // function lets later tests use the physical data of "Sorrel" without testing for null.
    QVERIFY(
        ZynSpeakerDataGen::EnsureSyntheticSpeakerData(ZynUISettings::GetInstance()->getAppDataLocalDir()));
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Sorrel"));
}

void TestSystemObject::cleanupTestCase()
{
    ZynSpeakerDataStore::DeleteInstance();
}

void TestSystemObject::recordLinkAndOwnership()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // The manager is a singleton, so a project that is already active is used again and a new one
    // is created only when there is none.
    if (!manager->GetActiveProject())
        QCOMPARE(manager->CreateProject(QStringLiteral("Systems")), int(ZynProjectManager::Created));
    ZynProject* project = manager->GetActiveProject();
    QVERIFY(project);

    ZynSystemLoudSpeakerArray* array = MakeArray({ "Sorrel" });
    project->InsertIndividualArray(array);
    // The record and its inventory entry are both entered under "Fill" before an object takes that
    // name, because SetName is what leads the object to its record.
    project->GetInventoryRecorder()->AddInventory("Fill", ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    {
        // The inner scope ends the object's life while the project is still there. The object
        // frees its record at that point, so `array` must not be used after the closing brace.
        ZynSystemObject object;
        object.SetName("Fill");
        QCOMPARE(object.GetLoudSpeakerArray(), array);
        // The link runs both ways: the object finds the record by name, and the record then points
        // back to the object.
        QCOMPARE(array->GetSystemObject(), &object);
        QCOMPARE(object.GetObjectType(), ZYN_SYSTEM_OBJECT);
        QCOMPARE(object.GetDrawnCog()[2], -2000.0);
        // A microphone object finds no loudspeaker record under the same name.
        ZynSystemObject microphone;
        microphone.SetName("Fill");
        // The flag is cleared after the name is set, so the answer has to depend on the object's
        // state at the time of the call and not on the name alone.
        microphone.SetStateFlag(false);
        QVERIFY(!microphone.GetLoudSpeakerArray());
    }
    // The object freed its record (checked by the leak sanitizer); the map only pointed to it.
    project->GetInventoryRecorder()->RemoveInventory("Fill", ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);

    // The same link for a microphone, which is found by its name in the project's microphones
    // without an inventory entry being added here.
    auto* microphoneRecord = new ZynMicrophone("Mic 1");
    project->InsertMicrophone(microphoneRecord);
    {
        ZynSystemObject object;
        object.SetName("Mic 1");
        object.SetStateFlag(false);
        QCOMPARE(object.GetMicrophone(), microphoneRecord);
        QCOMPARE(microphoneRecord->GetSystemObject(), &object);
    }
}

void TestSystemObject::microphoneTouchesNoActor()
{
    ZynSystemObject object;
    object.SetStateFlag(false);
    object.SetCenterLineVisibility(true);
    object.SetFrontRPMarkerVisibility(true);
    object.SetBaseRPMarkerVisibility(true);
    object.SetCogLineVisibility(true);
    object.SetCogLineLayerVisibility(true);
    // The setting itself is stored although nothing is drawn for a microphone.
    QVERIFY(object.IsCenterLineShown());
    // The loop walks the four marker values by number; they stay hidden although the setters
    // before it asked for them to be shown.
    for (int marker = 0; marker < 4; ++marker)
        QVERIFY(!object.GetMarker(ZynSystemObject::Marker(marker))->GetVisibility());
    QVERIFY(!object.GetLoudSpeakerArray());
}

void TestSystemObject::markerVisibilityPerKind_data()
{
    // `base` is the expected state of the base marker, and `others` that of the front, rear and
    // centre-of-gravity markers together. A ground stack differs from a flown array only in hiding
    // the base marker; the point-source and individual kinds hide all four.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("base");
    QTest::addColumn<bool>("others");
    QTest::newRow("flown") << 0 << true << true;
    QTest::newRow("ground") << 1 << false << true;
    QTest::newRow("point") << 2 << false << false;
    QTest::newRow("npoint") << 3 << false << false;
    QTest::newRow("individual") << 4 << false << false;
    QTest::newRow("gradient") << 5 << true << true;
}

void TestSystemObject::markerVisibilityPerKind()
{
    QFETCH(int, kind);
    QFETCH(bool, base);
    QFETCH(bool, others);
    ZynSystemObject object;
    object.SetSubType(kind);
    // The settings are switched on for each marker, so one that stays hidden is hidden by its
    // kind.
    object.SetBaseRPMarkerVisibility(true);
    object.SetFrontRPMarkerVisibility(true);
    object.SetRearRPMarkerVisibility(true);
    object.SetCogLineVisibility(true);
    QCOMPARE(object.GetMarker(ZynSystemObject::BaseMarker)->GetVisibility(), base);
    QCOMPARE(object.GetMarker(ZynSystemObject::FrontMarker)->GetVisibility(), others);
    QCOMPARE(object.GetMarker(ZynSystemObject::RearMarker)->GetVisibility(), others);
    QCOMPARE(object.GetMarker(ZynSystemObject::CogMarker)->GetVisibility(), others);
    // The layer hides what the setting shows.
    object.SetFrontRPMarkerLayerVisibility(false);
    // This proves something for the flown, ground and gradient rows, where the marker was visible
    // a moment ago; in the other rows it was hidden already.
    QVERIFY(!object.GetMarker(ZynSystemObject::FrontMarker)->GetVisibility());
}

void TestSystemObject::anchorPointReferenceElement()
{
    // "Z-YK" has a mesh and no physical data: its anchor points are (0, 0, 0).
    double rear[3];
    ZynSystemObject flown;
    // With index -1 the first element, "Sorrel", supplies the anchor point.
    flown.SetLoudSpeakerArray(MakeArray({ "Sorrel", "Z-YK" }, 0, 0, 0, -1));
    flown.GetAnchorPointPosition(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER, rear);
    const double depth = ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Sorrel")->Depth;
    QVERIFY(depth > 0);
    // The stored depth is scaled by 0.001, and the rear lies that far behind the front, on the
    // negative x side.
    TARVEK_COMPARE_NEAR(rear[0], -depth * 0.001, 1e-9);
    // Index 1 selects "Z-YK", so the same query now gives 0. The two results differ only through
    // the reference element, since the array is unchanged.
    flown.GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(1);
    flown.GetAnchorPointPosition(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER, rear);
    QCOMPARE(rear[0], 0.0);

    // N-point source: loudspeakers and plates alternate, reference c is record 2c - 1.
    ZynSystemObject npoint;
    npoint.SetSubType(ZynSystemObject::NPointSource);
    // Reference 1 reads record 2 * 1 - 1 = 1, which is "Sorrel". With -1 further down the result
    // is 0, as record 0, the mesh without physical data, would give.
    npoint.SetLoudSpeakerArray(MakeArray({ "Z-YK", "Sorrel" }, 0, 0, 0, 1));
    npoint.GetAnchorPointPosition(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER, rear);
    TARVEK_COMPARE_NEAR(rear[0], -depth * 0.001, 1e-9);
    npoint.GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(-1);
    npoint.GetAnchorPointPosition(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER, rear);
    QCOMPARE(rear[0], 0.0);

    // Ground stack: point 11 reads as the rear of the loudspeaker.
    ZynSystemObject ground;
    ground.SetSubType(ZynSystemObject::GroundStacked);
    ground.SetLoudSpeakerArray(MakeArray({ "Sorrel" }));
    ground.GetAnchorPointPosition(ZYN_ANCHOR_REAR_CENTER_BOTTOM, rear);
    TARVEK_COMPARE_NEAR(rear[0], -depth * 0.001, 1e-9);
}

void TestSystemObject::individualLoudspeaker()
{
    ZynSystemObject object;
    object.SetSubType(ZynSystemObject::Individual);
    // Tilt, toe and roll are 0, so the splay of 10 is the only rotation left in the element's
    // transform.
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel" }, 0, 0, 0, -1, 10.0));
    object.BuildIndividualLoudSpeaker();
    QVERIFY(object.GetOutputData());
    QVERIFY(object.GetOutputData()->GetNumberOfPoints() > 0);
    QVERIFY(object.GetArrayElements());
    QCOMPARE(object.GetArrayElements()->GetElementCount(), 1);
    QCOMPARE(object.ElementPlacements().size(), 1);

    const ZynElementPlacement& record = object.ElementPlacements().first();
    double start[3], end[3];
    record.transform->TransformPoint(record.frontPoint, start);
    record.transform->TransformPoint(record.rearPoint, end);
    // A turn or a shift leaves the distance between the two points as it is, so this checks the
    // length of the centre line and not its placement.
    TARVEK_COMPARE_NEAR(std::sqrt(vtkMath::Distance2BetweenPoints(start, end)), 0.8509, 1e-9);
    // Splay 10 turns the model 10 degrees about y before the anchor.
    double x[3];
    const double ex[3] = { 1, 0, 0 };
    record.transform->TransformVector(ex, x);
    // Normalizing removes a possible scale, so only the direction is compared: about (0.985, 0,
    // -0.174) for 10 degrees. The minus sign is that of a positive turn about y, which takes x
    // towards -z.
    vtkMath::Normalize(x);
    const double radians = vtkMath::RadiansFromDegrees(10.0);
    TARVEK_COMPARE_NEAR(x[0], std::cos(radians), 1e-9);
    TARVEK_COMPARE_NEAR(x[2], -std::sin(radians), 1e-9);
    // The y value of the anchor, 2.0, is carried over to the object's properties by the build.
    TARVEK_COMPARE_NEAR(object.GetProperties()->GetY(), 2.0f, 1e-6f);
}

void TestSystemObject::emptyElementsKeepOldModel()
{
    ZynSystemObject object;
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel" }));
    object.BuildIndividualLoudSpeaker();
    // The pointers are kept to compare identity: after a build that cannot finish, the object must
    // still hold the very same model and list, not equal new ones.
    vtkDataSet* model = object.GetOutputData();
    ZynArrayElementList* list = object.GetArrayElements();
    QVERIFY(model && list);

    // With no elements the builder has to give up before it replaces the model, the list or the
    // placements; otherwise the object would be left without a drawable model.
    object.GetLoudSpeakerArray()->GetElements().clear();
    object.BuildIndividualLoudSpeaker();
    QCOMPARE(object.GetOutputData(), model);
    QCOMPARE(object.GetArrayElements(), list);
    QCOMPARE(object.ElementPlacements().size(), 1);

    // A product without a mesh keeps the old model too.
    object.GetLoudSpeakerArray()->GetElements().emplace_back("No such product", 0.0, true, "", "");
    object.BuildIndividualLoudSpeaker();
    QCOMPARE(object.GetOutputData(), model);
    QCOMPARE(object.ElementPlacements().size(), 1);
}

void TestSystemObject::orientation_data()
{
    // `from` and `to` are offsets from the reference position. Tilt 90 turns x straight down. In
    // the last row roll takes y to z, and tilt then takes z to x; the reverse order would leave
    // the point at (0, 0, 1), so this row fixes roll before tilt.
    QTest::addColumn<double>("tilt");
    QTest::addColumn<double>("roll");
    QTest::addColumn<QVector3D>("from");
    QTest::addColumn<QVector3D>("to");
    QTest::newRow("none") << 0.0 << 0.0 << QVector3D(1, 0, 0) << QVector3D(1, 0, 0);
    QTest::newRow("tilt 90") << 90.0 << 0.0 << QVector3D(1, 0, 0) << QVector3D(0, 0, -1);
    QTest::newRow("roll 90 tilt 90") << 90.0 << 90.0 << QVector3D(0, 1, 0) << QVector3D(1, 0, 0);
}

void TestSystemObject::orientation()
{
    QFETCH(double, tilt);
    QFETCH(double, roll);
    QFETCH(QVector3D, from);
    QFETCH(QVector3D, to);
    ZynSystemObject object;
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel" }, tilt, 0, roll));
    object.BuildIndividualLoudSpeaker();

    // The reference position lands on the anchor, and the model turns about it.
    const double zero[3] = { 0, 0, 0 }, anchor[3] = { 1, 2, 3 };
    double placed[3];
    Placed(object, zero, placed);
    TARVEK_VERIFY_NEAR(Near(placed, anchor));
    const double offset[3] = { from.x(), from.y(), from.z() };
    Placed(object, offset, placed);
    // The turned offset is added to the anchor: for tilt 90 the point one unit ahead ends at (1,
    // 2, 2).
    const double expected[3] = { 1 + to.x(), 2 + to.y(), 3 + to.z() };
    TARVEK_VERIFY_NEAR(Near(placed, expected));
}

void TestSystemObject::orientationIsRebuiltEachCall()
{
    ZynSystemObject object;
    // Three different non-zero angles are used so that a rotation added to the earlier one would
    // change the matrix. With zero angles a second application would go unnoticed.
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel" }, 12, 30, -7));
    object.BuildIndividualLoudSpeaker();
    vtkNew<vtkMatrix4x4> first;
    // GetMatrix() returns the object's own matrix, which changes along with the transform, so the
    // first state has to be copied to have something to compare with.
    first->DeepCopy(object.GetTransform()->GetMatrix());
    object.ApplyAnchorOrientation();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(object.GetTransform()->GetMatrix()->GetElement(r, c), first->GetElement(r, c));

    // A microphone is left alone.
    ZynSystemObject microphone;
    microphone.SetStateFlag(false);
    microphone.ApplyAnchorOrientation();
    QVERIFY(microphone.GetTransform()->GetMatrix()->IsIdentity());
}

void TestSystemObject::dispatchByKind()
{
    // Kind 4 is an individual loudspeaker whatever the column flag says.
    RecordingSystem column;
    column.SetSubType(ZynSystemObject::Individual);
    // The column flag is set on purpose to show that it does not divert kind 4 to another builder.
    column.SetVeskLoudSpeaker(true);
    column.SetLoudSpeakerArray(MakeArray({ "Sorrel" }));
    column.BuildArrayModel();
    QVERIFY(column.GetOutputData());
    QVERIFY(column.calls.isEmpty());

    RecordingSystem other;
    // 7 is none of the kinds 0 to 5 handled here, so neither a recorded builder nor the real
    // individual one may run.
    other.SetSubType(7);
    other.SetLoudSpeakerArray(MakeArray({ "Sorrel" }));
    other.BuildArrayModel();
    QVERIFY(!other.GetOutputData());
    QVERIFY(other.calls.isEmpty());

    // "No reference element" reaches the point-source builders as the first one.
    RecordingSystem point;
    point.SetSubType(ZynSystemObject::PointSource);
    // -1 is turned into 0 on the way to the builder, while the 2 given to the N-point source
    // arrives unchanged even though its record holds a single element.
    point.SetLoudSpeakerArray(MakeArray({ "Sorrel", "Sorrel" }, 0, 0, 0, -1));
    point.BuildArrayModel();
    RecordingSystem npoint;
    npoint.SetSubType(ZynSystemObject::NPointSource);
    npoint.SetLoudSpeakerArray(MakeArray({ "Sorrel" }, 0, 0, 0, 2));
    npoint.BuildArrayModel();
    QCOMPARE(point.calls, QStringList { "point 0" });
    QCOMPARE(npoint.calls, QStringList { "npoint 2" });

    // Without an array record nothing is built.
    for (int kind : { ZynSystemObject::PointSource, ZynSystemObject::NPointSource }) {
        RecordingSystem bare;
        bare.SetSubType(kind);
        bare.BuildArrayModel();
        QVERIFY(bare.calls.isEmpty());
    }
    // These three have no record either, yet their builders are called. The two point-source kinds
    // above differ because the reference passed to their builders comes from the record's anchor.
    RecordingSystem flown, ground, gradient;
    flown.SetSubType(ZynSystemObject::Flown);
    ground.SetSubType(ZynSystemObject::GroundStacked);
    gradient.SetSubType(ZynSystemObject::Gradient);
    for (RecordingSystem* system : { &flown, &ground, &gradient })
        system->BuildArrayModel();
    QCOMPARE(
        flown.calls + ground.calls + gradient.calls, (QStringList { "flown", "ground", "gradient 0 0 0" }));
}

void TestSystemObject::centreLineColouring_data()
{
    QTest::addColumn<bool>("column");
    QTest::newRow("individual") << false;
    QTest::newRow("column") << true;
}

// The colouring reaches the centre-line actors the object built (for a column
// its two beam centre lines): grey, or the main actor's colour.
void TestSystemObject::centreLineColouring()
{
    QFETCH(bool, column);
    // Plain geometry is enough as the model here, so the test does not depend on speaker data.
    vtkNew<vtkCubeSource> cube;
    cube->Update();
    ZynSystemObject object;
    object.SetSubType(ZynSystemObject::Individual);
    object.SetVeskLoudSpeaker(column);
    object.SetInput(cube->GetOutput());
    // The actors exist only after Update has run on the input, so it has to come before the colour
    // is set and the lines are collected.
    object.Update({}, false);
    QVERIFY(object.GetActor());
    // Red differs from the grey of 0.8 in each channel, so neither result can be mistaken for the
    // other.
    object.GetActor()->GetProperty()->SetColor(1.0, 0.0, 0.0);

    // value(0) gives a null pointer when the list is empty, which the check inside the loop
    // reports as a failure.
    QList<vtkActor*> lines { object.GetCenterLineActors().value(0) };
    if (column)
        lines << object.GetColumnCenterLineActors().value(0)
              << object.GetColumnProcessorLineActors().value(0);
    // Grey comes first, so the second round shows that lines already coloured take on the object's
    // colour.
    for (bool useObjectColour : { false, true }) {
        object.ApplyCentreLineColouring(useObjectColour);
        const double expected[3]
            = { useObjectColour ? 1.0 : 0.8, useObjectColour ? 0.0 : 0.8, useObjectColour ? 0.0 : 0.8 };
        for (vtkActor* line : lines) {
            QVERIFY(line);
            TARVEK_VERIFY_NEAR(Near(line->GetProperty()->GetColor(), expected));
        }
    }
}

QTEST_GUILESS_MAIN(TestSystemObject)
#include "tst_systemobject.moc"
