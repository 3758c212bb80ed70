// Operations on placed loudspeaker systems and microphones: aim direction,
// anchor-point moves, element angles, copies of the element data, beam lines
// and mirrored copies of every kind.
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <QScopeGuard>
#include <QtTest>

#include <vtkPolyData.h>
#include <vtkSphereSource.h>

#include <memory>

namespace {
// The anchor stands at (1, 2, 3) with no angles. In mirrorPlacement the rotated values expected on
// the copy's anchor must therefore come from the object's properties, not from this anchor.
std::unique_ptr<ZynSystemLoudSpeakerAnchor> MakeAnchor(int referenceIndex, int anchorPoint)
{
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        "Mirror", "LoudSpeaker", 1.0, 2.0, 3.0, 0.0, 0.0, 0.0, true, false, 0, 0);
    anchor->SetReferenceIndex(referenceIndex);
    anchor->SetAnchorPoint(anchorPoint);
    return anchor;
}

std::vector<ZynLoudSpeakerElement> MakeElements(const QStringList& models, const QList<double>& splays)
{
    std::vector<ZynLoudSpeakerElement> elements;
    // value(i) gives 0.0 where the splay list is shorter, so an empty list is a valid argument.
    // The processor and channel names carry the original index, which lets a test see where an
    // element went after the order was reversed.
    for (int i = 0; i < models.size(); ++i)
        elements.emplace_back(models[i], splays.value(i), true, QString("P%1").arg(i), QString("C%1").arg(i));
    return elements;
}

// Builds a record of the general type, for tests that do not depend on a kind. The point-source
// and placement tests for mirroring create the record type of their kind instead, since Adopt and
// the copy depend on it.
ZynSystemLoudSpeakerArray* MakeArray(const QStringList& models, const QList<double>& splays = {},
    int referenceIndex = -1, int anchorPoint = ZYN_ANCHOR_REAR_OF_LOUDSPEAKER)
{
    return new ZynSystemLoudSpeakerArray(
        MakeAnchor(referenceIndex, anchorPoint), MakeElements(models, splays), {});
}

ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// A mirrored copy is made as every copy is, through the project: the source
// stands in a layer with its record entered in the project's map.
void Adopt(ZynSystemObject& source)
{
    ZynProject* project = ActiveProject();
    // The project is shared by the tests in this file, so the default layer is created once and
    // then used again.
    if (!project->GetLayerManager()->GetCurrentLayer())
        project->CreateDefaultLayer();
    source.SetLayer(project->GetLayerManager()->GetCurrentLayer());
    source.SetObjectType(ZYN_SYSTEM_OBJECT);
    if (ZynSystemLoudSpeakerArray* array = source.GetLoudSpeakerArray()) {
        // The object takes the name of its record's anchor, so that Release can later remove the
        // same name from the project.
        source.SetName(array->GetAnchor()->GetName());
        // The record type decides which map it goes into. A microphone has no array and gets just
        // its layer and object type here, so mirrorMicrophone sets the name itself.
        switch (array->GetInventoryType()) {
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            project->InsertIndividualArray(array);
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            project->InsertPointSourceArray(array);
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            project->InsertNPointSourceArray(array);
            break;
        default:
            break;
        }
    }
}

// Takes the source's names out of the maps and the copy out of the project.
void Release(ZynSystemObject& source, ZynObject* copy)
{
    // Has to run while the source still exists, since the object frees its record when it is
    // destroyed and the map would be left pointing to it. The tests ensure this with a scope guard
    // declared after the source. A microphone is passed as kind 6, and the copy is deleted through
    // the project, which holds it.
    ZynProject* project = ActiveProject();
    project->RemoveSystemName(
        source.GetName(), source.GetStateFlag() ? source.GetSubType() : 6, source.IsVeskLoudSpeaker());
    if (copy)
        project->DeleteObject(copy, false, false);
}

QStringList Models(const ZynSystemLoudSpeakerArray* array)
{
    QStringList models;
    for (const ZynLoudSpeakerElement& element : array->GetElements())
        models << element.GetModel();
    return models;
}

QList<double> Splays(const ZynSystemLoudSpeakerArray* array)
{
    QList<double> splays;
    for (const ZynLoudSpeakerElement& element : array->GetElements())
        splays << element.GetSplayAngle();
    return splays;
}

// Writes the object's properties and leaves the anchor and the transform alone. The angles come as
// roll, tilt, toe, that is about x, y and z.
void SetPlacement(ZynSystemObject& object, double x, double y, double z, float roll, float tilt, float toe)
{
    ZynPrimitiveProperties* p = object.GetProperties();
    p->SetX(float(x));
    p->SetY(float(y));
    p->SetZ(float(z));
    p->SetRotationX(roll);
    p->SetRotationY(tilt);
    p->SetRotationZ(toe);
}

tarvek::test::NearResult Near(const double a[3], double x, double y, double z, double tolerance = 1e-6)
{
    const double expected[3] = { x, y, z };
    return tarvek::test::nearEach(a, expected, 3, tolerance);
}
} // namespace

class TestSystemOperations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aimDirection();
    void anchorPointOffsetAndMove();
    void elementSplayAngles();
    void microphonePosition();
    void cloneElementData();
    void beamLines();
    void mirrorPlacement_data();
    void mirrorPlacement();
    void mirrorMicrophone();
    void mirrorPointSource_data();
    void mirrorPointSource();
    void mirrorNPointSource_data();
    void mirrorNPointSource();

private:
    // Box products of every model the mirror tests name; the mirrored copy is
    // built through the insertion, which needs their meshes.
    void LoadMirrorProducts();

    // Depth of "Sorrel" from the generated data, scaled by 0.001. It is read once in initTestCase
    // and used as the expected distance between front and rear.
    double m_depth = 0.0;
    bool m_mirrorProducts = false;
};

void TestSystemOperations::LoadMirrorProducts()
{
    // The products are written once and serve the remaining mirror tests. "Sorrel" is in this list
    // as well as in the generated data; QtTest runs the slots in the order of their declaration,
    // so the tests that rely on the generated depth come before the first call.
    if (m_mirrorProducts)
        return;
    m_mirrorProducts = true;
    QList<FixtureProduct> products;
    // A, B and C belong to the point-source tests, X, Y and the K7 names to the N-point-source
    // tests, and "Microphone" to the mirrored microphone.
    for (const char* name :
        { "Sorrel", "A", "B", "C", "X", "Y", "GROL50-K7", "GROL70-K7", "FENK-K7", "Microphone" })
        products.append({ name, 300.0, DistinctPoints(), true, true, QString() });
    WriteFixtureProducts(products);
}

void TestSystemOperations::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance();
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(
        ZynSpeakerDataGen::EnsureSyntheticSpeakerData(ZynUISettings::GetInstance()->getAppDataLocalDir()));
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    const ZynSpeakerPhysicalData* data = ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Sorrel");
    QVERIFY(data);
    m_depth = data->Depth * 0.001;
    // A depth of 0 would put front and rear in the same place, and the anchor-point test could
    // then not tell them apart.
    QVERIFY(m_depth > 0);
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (!manager->GetActiveProject())
        QCOMPARE(manager->CreateProject(QStringLiteral("Operations")), int(ZynProjectManager::Created));
    QVERIFY(manager->GetActiveProject());
}

void TestSystemOperations::cleanupTestCase()
{
    ZynSpeakerDataStore::DeleteInstance();
}

void TestSystemOperations::aimDirection()
{
    // 7 is a marker value: finding it again afterwards proves that the call wrote nothing.
    double direction[3] = { 7, 7, 7 };
    ZynSystemObject none;
    none.GetAimDirection(direction);
    TARVEK_VERIFY_NEAR(Near(direction, 7, 7, 7)); // no array: untouched

    ZynSystemObject object;
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel" }));
    object.GetLoudSpeakerArray()->GetAnchor()->SetToe(90.0);
    // A fixed reference position gives known numbers in place of ones derived from speaker data.
    // Three different values show which coordinate ends up where.
    object.SetFixedReferencePosition(2.0, 3.0, 4.0);
    double p[3];
    object.GetReferencePosition(p);
    TARVEK_VERIFY_NEAR(Near(p, 2, 3, 4));
    // Only the x offset turns with the toe: (2, 0, 0) -> (0, 2, 0), then + (0, 3, 4).
    object.GetAimDirection(direction);
    TARVEK_VERIFY_NEAR(Near(direction, 0, 5, 4));
}

void TestSystemOperations::anchorPointOffsetAndMove()
{
    // The marker values have to be overwritten here: without an array this call returns a zero
    // offset, while GetAimDirection leaves its output as it was.
    double offset[3] = { 7, 7, 7 };
    ZynSystemObject none;
    none.GetAnchorPointOffset(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER, offset);
    TARVEK_VERIFY_NEAR(Near(offset, 0, 0, 0));

    // Hanging from the rear; the front lies `depth` ahead along the toed x axis.
    ZynSystemObject object;
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel" }, {}, -1, ZYN_ANCHOR_REAR_OF_LOUDSPEAKER));
    // A toe of 90 degrees turns the model's x axis onto the world's y axis, so a mix-up between
    // model and world coordinates shows up in the results.
    SetPlacement(object, 1, 2, 3, 0, 0, 90);
    double front[3], rear[3];
    object.GetAnchorPointPosition(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER, front);
    object.GetAnchorPointPosition(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER, rear);
    const double dx = front[0] - rear[0];
    // The rear lies one depth behind the front, so front minus rear is the full depth along x.
    TARVEK_COMPARE_NEAR(dx, m_depth, 1e-6);
    object.GetAnchorPointOffset(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER, offset);
    // The change (dx, dy, dz) between the two points, turned by 90 degrees about z, becomes (-dy,
    // dx, dz). Added to the position (1, 2, 3) it gives the expected values.
    TARVEK_VERIFY_NEAR(Near(offset, 1 - (front[1] - rear[1]), 2 + dx, 3 + (front[2] - rear[2]), 1e-5));

    // Without recompute only the anchor changes.
    ZynSystemLoudSpeakerAnchor* anchor = object.GetLoudSpeakerArray()->GetAnchor();
    // The empty optional leaves the reference index as it is, so it is still -1 afterwards, and
    // without recompute the position stays (1, 2, 3) too.
    object.SetAnchorPoint(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER, std::nullopt, false);
    QCOMPARE(anchor->GetAnchorPoint(), int(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER));
    QCOMPARE(anchor->GetReferenceIndex(), -1);
    double position[3];
    object.GetPosition(position);
    TARVEK_VERIFY_NEAR(Near(position, 1, 2, 3));

    // With recompute the object moves by the turned change of the reference
    // position (back to the rear) and the anchor follows.
    object.SetAnchorPoint(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER, 0, true);
    // This time an index was passed, so it replaces the -1.
    QCOMPARE(anchor->GetReferenceIndex(), 0);
    object.GetPosition(position);
    // Going from front back to rear reverses the change to (-dx, -dy, -dz). Turned by 90 degrees
    // this is (dy, -dx, -dz), which is added to the position the object had kept.
    TARVEK_VERIFY_NEAR(Near(position, 1 + (front[1] - rear[1]), 2 - dx, 3 - (front[2] - rear[2]), 1e-5));
    // Anchor and object must agree after the move, because the anchor is what the next build
    // places the model by.
    TARVEK_COMPARE_NEAR(anchor->GetY(), position[1], 1e-9);
    TARVEK_COMPARE_NEAR(anchor->GetX(), position[0], 1e-9);
}

void TestSystemOperations::elementSplayAngles()
{
    ZynSystemObject object;
    object.SetLoudSpeakerArray(MakeArray({ "Sorrel", "Sorrel", "Sorrel" }, { 5.0, 7.5, 0.0 }));
    auto list = std::make_unique<ZynArrayElementList>();
    // The list is made by hand because no model is built here, and it holds one element for each
    // of the three in the record.
    for (int i = 0; i < 3; ++i)
        list->AddElement(ZynArrayElement());
    object.SetArrayElements(std::move(list));
    object.ApplyElementSplayAngles();
    QVERIFY(object.IsModelDirty());
    // The splays enter the list with the opposite sign and add up from the first element on: -5 at
    // index 0, and -(5 + 7.5 + 0) = -12.5 at index 2.
    QCOMPARE(object.GetArrayElements()->GetCumulativeAngle(0), -5.0);
    QCOMPARE(object.GetArrayElements()->GetCumulativeAngle(2), -12.5);

    // A microphone is left alone.
    ZynSystemObject microphone;
    microphone.SetStateFlag(false);
    microphone.ApplyElementSplayAngles();
    // An unchanged model flag shows that the call left before it did anything to the object.
    QVERIFY(!microphone.IsModelDirty());
}

void TestSystemOperations::microphonePosition()
{
    ZynSystemObject object;
    object.SetStateFlag(false);
    auto* record = new ZynMicrophone("Mic");
    record->x = 1.5;
    record->y = -2.0;
    record->z = 3.0;
    object.SetMicrophone(record);
    // Carries the position held in the microphone record over to the object. Properties and
    // transform are checked separately, since one could be updated without the other.
    object.UpdateMicrophonePosition();
    double position[3], origin[3];
    object.GetPosition(position);
    TARVEK_VERIFY_NEAR(Near(position, 1.5, -2.0, 3.0));
    const double zero[3] = { 0, 0, 0 };
    object.GetTransform()->TransformPoint(zero, origin);
    TARVEK_VERIFY_NEAR(Near(origin, 1.5, -2.0, 3.0));

    ZynSystemObject loudspeaker;
    // This object has a microphone record too, but it is still in the loudspeaker state, so the x
    // of 9 must not reach its position.
    loudspeaker.SetMicrophone(new ZynMicrophone("Other"));
    loudspeaker.GetMicrophone()->x = 9.0;
    loudspeaker.UpdateMicrophonePosition();
    loudspeaker.GetPosition(position);
    TARVEK_VERIFY_NEAR(Near(position, 0, 0, 0));
}

void TestSystemOperations::cloneElementData()
{
    ZynSystemObject object;
    // Without a list there is nothing to copy, and the result is null rather than an empty list.
    QVERIFY(!object.CloneArrayElementList());

    auto list = std::make_unique<ZynArrayElementList>();
    list->SetPosition(1, 2, 3);
    list->SetRotation(0, 10, 20);
    // Called after position and rotation are set, so that the matrix compared further down is
    // built from them.
    list->UpdateTransform();
    list->SetReferenceIndex(1);
    ZynArrayElement element;
    element.SetName("Sorrel");
    element.SetAngle(-4.0);
    element.SetFrame(false);
    element.SetPoint1(1, 2, 3);
    element.SetPoint2(4, 5, 6);
    element.SetPoint5(7, 8, 9);
    element.SetVector1(1, 1, 1);
    element.SetLowestAngle(-12.0);
    list->AddElement(element);
    list->AddElement(ZynArrayElement());
    object.SetArrayElements(std::move(list));

    std::unique_ptr<ZynArrayElementList> copy = object.CloneArrayElementList();
    QVERIFY(copy);
    QCOMPARE(copy->GetElementCount(), 2);
    QCOMPARE(copy->GetPosition()[2], 3.0);
    QCOMPARE(copy->GetRotation()[2], 20.0);
    // The source list has reference index 1; the copy does not take it over and stands at 0.
    QCOMPARE(copy->GetReferenceIndex(), 0);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            QCOMPARE(copy->GetTransform()->GetMatrix()->GetElement(i, j),
                object.GetArrayElements()->GetTransform()->GetMatrix()->GetElement(i, j));
    ZynArrayElement first;
    QVERIFY(copy->GetElement(0, first));
    QCOMPARE(first.GetName(), QString("Sorrel"));
    QCOMPARE(first.GetAngle(), -4.0);
    QVERIFY(!first.IsFrame());
    QCOMPARE(first.GetPoint2()[1], 5.0);
    QCOMPARE(first.GetPoint5()[2], 9.0);
    // Pivot vectors and limits are not copied.
    QCOMPARE(first.GetVector1()[0], 0.0);
    // The source element had -12; the copy shows -15, the value it has when no limit is carried
    // over.
    QCOMPARE(first.GetLowestAngle(), -15.0);

    ZynElementPlacement record;
    record.frontPoint[0] = 1.0;
    record.elementIndex = 3;
    record.transform->Translate(1, 0, 0);
    object.ElementPlacements() = { record };
    const QList<ZynElementPlacement> copies = object.CloneElementPlacements();
    QCOMPARE(copies.size(), 1);
    QCOMPARE(copies.first().elementIndex, 3);
    // The copy needs a transform of its own. With a shared one, moving the source element would
    // move the copied element as well.
    QVERIFY(copies.first().transform != record.transform);
    record.transform->Translate(5, 0, 0);
    // The source transform now stands at x 6, while the copy keeps the 1 it had when it was made.
    QCOMPARE(copies.first().transform->GetPosition()[0], 1.0);
}

void TestSystemOperations::beamLines()
{
    vtkNew<vtkSphereSource> sphere;
    sphere->Update();

    ZynSystemObject column;
    column.SetSubType(ZynSystemObject::Individual);
    column.SetVeskLoudSpeaker(true);
    column.SetInput(sphere->GetOutput());
    // Update builds the line actors from the input, so it has to run before they are queried. The
    // column flag and the individual kind are set before it because they decide which lines are
    // made.
    column.Update({}, false);
    for (int beam = 0; beam < 4; ++beam) {
        QCOMPARE(column.GetBeamLineActors(beam).size(), 1);
        QVERIFY(column.GetBeamLineData(beam));
        // The project shows beam lines by default; the processor beams start hidden.
        QCOMPARE(bool(column.GetBeamLineActors(beam).first()->GetVisibility()), beam < 2);
    }
    // The explicit call covers all four beams, including the two that started hidden.
    column.SetBeamLineVisibility(true);
    for (int beam = 0; beam < 4; ++beam)
        QVERIFY(column.GetBeamLineActors(beam).first()->GetVisibility());
    column.SetBeamLineVisibility(false);
    for (int beam = 0; beam < 4; ++beam)
        QVERIFY(!column.GetBeamLineActors(beam).first()->GetVisibility());

    // The processor-dependent centre line joins the others only for a
    // processor of the column's name with upper and lower beams.
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // The processor added below carries the same name, and that name is the link between it and
    // the column.
    column.SetName("Column 1");
    column.SetCenterLineVisibility(true);
    QVERIFY(column.GetColumnCenterLineActors().first()->GetVisibility());
    QVERIFY(!column.GetColumnProcessorLineActors().first()->GetVisibility());
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("VESK 32", "Column 1");
    QVERIFY(processor);
    if (!processor->GetBeamSettings())
        processor->SetBeamSettings(new ZynBeamSettings());
    // The call is repeated after each change to the processor, so that the choice of lines is made
    // anew from the processor as it is now.
    column.SetCenterLineVisibility(true);
    // A processor with the right name is not enough while its beam control type has not been set
    // to 1.
    QVERIFY(!column.GetColumnProcessorLineActors().first()->GetVisibility());
    processor->GetBeamSettings()->SetBeamControlType(1);
    column.SetCenterLineVisibility(true);
    QVERIFY(column.GetColumnProcessorLineActors().first()->GetVisibility());
    // The project outlives this test, so the processor is taken out again before other tests use
    // it.
    project->RemoveSignalProcessor("Column 1");

    // An individual loudspeaker has no beam lines and ignores the call.
    ZynSystemObject individual;
    individual.SetInput(sphere->GetOutput());
    individual.Update({}, false);
    individual.SetBeamLineVisibility(true);
    // The column flag was not set on this object, so Update made no beam actors, and the
    // visibility call before this has to cope with the empty list.
    QVERIFY(individual.GetBeamLineActors(0).isEmpty());
}

void TestSystemOperations::mirrorPlacement_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("withAngles");
    QTest::addColumn<QList<double>>("expected"); // x, y, z, roll, tilt, toe

    // Mirroring in x negates x and the roll and turns the toe to 180 - 30 = 150. Mirroring in y
    // negates y, roll and toe. The tilt of 20 stays the same in both cases.
    QTest::newRow("x with angles") << 0 << true << QList<double> { -1, 2, 3, -10, 20, 150 };
    QTest::newRow("y with angles") << 1 << true << QList<double> { 1, -2, 3, -10, 20, -30 };
    // Mirroring in z negates z and the tilt and turns the roll to 180 - 10 = 170, while the toe
    // keeps its 30.
    QTest::newRow("z with angles") << 2 << true << QList<double> { 1, 2, -3, 170, -20, 30 };
    // Without angles, x alone changes its sign and the three rotations are copied as they are.
    QTest::newRow("x position only") << 0 << false << QList<double> { -1, 2, 3, 10, 20, 30 };
}

void TestSystemOperations::mirrorPlacement()
{
    QFETCH(int, axis);
    QFETCH(bool, withAngles);
    QFETCH(QList<double>, expected);

    LoadMirrorProducts();
    ZynSystemObject source;
    source.SetSubType(ZynSystemObject::Individual);
    source.SetLoudSpeakerArray(new ZynIndividualLoudSpeakerArray(
        MakeAnchor(-1, ZYN_ANCHOR_REAR_OF_LOUDSPEAKER), nullptr, MakeElements({ "Sorrel" }, {}), {}));
    auto list = std::make_unique<ZynArrayElementList>();
    list->AddElement(ZynArrayElement());
    source.SetArrayElements(std::move(list));
    // These angles are held in the properties only. The source's anchor keeps 0 for each, which
    // shows later that the copy's anchor was filled from the mirrored placement.
    SetPlacement(source, 1, 2, 3, 10, 20, 30);
    Adopt(source);
    auto* copy = dynamic_cast<ZynSystemObject*>(source.GetMirroredOutput(axis, withAngles));
    QVERIFY(copy);
    // Declared after the source, so it runs before the source is destroyed, and it also runs when
    // a check below fails and returns early.
    const auto release = qScopeGuard([&] { Release(source, copy); });
    QVERIFY(copy->GetLoudSpeakerArray());
    // Each object frees its own record, so source and copy must not share one.
    QVERIFY(copy->GetLoudSpeakerArray() != source.GetLoudSpeakerArray());
    const ZynPrimitiveProperties* p = copy->GetProperties();
    // Listed in the same order as the data column: position, then roll, tilt and toe.
    const QList<double> actual { p->x, p->y, p->z, p->rotX, p->rotY, p->rotZ };
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::abs(actual[i] - expected[i]) < 1e-4, qPrintable(QString::number(i)));
    // The anchor follows the mirrored placement; the source is untouched.
    const ZynSystemLoudSpeakerAnchor* anchor = copy->GetLoudSpeakerArray()->GetAnchor();
    // The values expected for the anchor come from the same row as those for the properties: index
    // 0 is x, 3 is roll and 5 is toe.
    TARVEK_COMPARE_NEAR(anchor->GetX(), expected[0], 1e-4);
    TARVEK_COMPARE_NEAR(anchor->GetToe(), expected[5], 1e-4);
    TARVEK_COMPARE_NEAR(anchor->GetRoll(), expected[3], 1e-4);
    QCOMPARE(source.GetProperties()->x, 1.0f);
    // The copy hangs from its anchor: the reference position lands on it.
    double reference[3], placed[3];
    copy->GetReferencePosition(reference);
    copy->GetTransform()->TransformPoint(reference, placed);
    // Checks the transform itself: properties and anchor could hold the right numbers while the
    // model is drawn somewhere else.
    TARVEK_VERIFY_NEAR(Near(placed, expected[0], expected[1], expected[2], 1e-5));
}

void TestSystemOperations::mirrorMicrophone()
{
    LoadMirrorProducts();
    ZynSystemObject source;
    source.SetStateFlag(false);
    auto* record = new ZynMicrophone("Mic");
    record->x = 1;
    record->y = 2;
    record->z = 3;
    source.SetMicrophone(record);
    source.SetName("Mic");
    // The position is entered in the properties as well as in the record, so the two agree before
    // the mirroring.
    SetPlacement(source, 1, 2, 3, 0, 0, 0);
    Adopt(source);
    auto* copy = dynamic_cast<ZynSystemObject*>(source.GetMirroredOutput(1, true));
    QVERIFY(copy);
    const auto release = qScopeGuard([&] { Release(source, copy); });
    QVERIFY(copy->GetMicrophone() && copy->GetMicrophone() != source.GetMicrophone());
    // The record of the copy has to carry the mirrored y too, because UpdateMicrophonePosition
    // would otherwise move the copy back to the old place.
    QCOMPARE(copy->GetMicrophone()->y, -2.0);
    // The back link must name the copy; taken over unchanged from the source record, it would
    // point to the source.
    QCOMPARE(copy->GetMicrophone()->GetSystemObject(), copy);
    double origin[3];
    const double zero[3] = { 0, 0, 0 };
    copy->GetTransform()->TransformPoint(zero, origin);
    TARVEK_VERIFY_NEAR(Near(origin, 1, -2, 3, 1e-6));
}

void TestSystemOperations::mirrorPointSource_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("anchorPoint");
    QTest::addColumn<QList<double>>("splays");
    // The index counts from the other end after the reversal: count - 1 - reference, so 0 of three
    // elements becomes 2.
    QTest::addColumn<int>("mirroredReference");
    // For an anchor on an element the text is the mirrored index plus 1, so index 2 gives "3". For
    // the ALT points, between two elements, it is the index plus 0.5, so index 2 gives "2.5".
    QTest::addColumn<QString>("kindName");

    // Splays 1, 2, 3 on A, B, C: reversed C, B, A with negated splays.
    QTest::newRow("reference element")
        << 3 << 0 << int(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER) << QList<double> { -3, -2, 0 } << 2 << "3";
    // -1 is treated as the first element, so the results equal those of the row above: index 2,
    // text "3" and splay 0 on the last element.
    QTest::newRow("none chosen") << 3 << -1 << int(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER)
                                 << QList<double> { -3, -2, 0 } << 2 << "3";
    // The reference element has splay 0 in the copy and its neighbours keep their negated values:
    // of -3, -2 and -1 the middle one becomes 0.
    QTest::newRow("middle element") << 3 << 1 << int(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER)
                                    << QList<double> { -3, 0, -1 } << 1 << "2";
    // With the anchor between two elements no single element is the reference, so none of the
    // splays is set to 0 and both keep their negated values.
    QTest::newRow("between two") << 2 << 1 << int(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT)
                                 << QList<double> { -2, -1 } << 0 << "0.5";
    QTest::newRow("between of three")
        << 3 << 0 << int(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT) << QList<double> { -3, -2, -1 } << 2 << "2.5";
}

void TestSystemOperations::mirrorPointSource()
{
    QFETCH(int, count);
    QFETCH(int, reference);
    QFETCH(int, anchorPoint);
    QFETCH(QList<double>, splays);
    QFETCH(int, mirroredReference);
    QFETCH(QString, kindName);

    LoadMirrorProducts();
    const QStringList models = QStringList { "A", "B", "C" }.mid(0, count);
    ZynSystemObject source;
    source.SetSubType(ZynSystemObject::PointSource);
    // The record is of the point-source type, so that Adopt enters it in the matching map and the
    // copy has kind data whose reference text can be checked.
    source.SetLoudSpeakerArray(new ZynPointSourceLoudSpeakerArray(MakeAnchor(reference, anchorPoint),
        std::make_unique<ZynPointSourceArrayData>(), MakeElements(models, { 1, 2, 3 }), {}));
    Adopt(source);
    auto* copy = dynamic_cast<ZynSystemObject*>(source.GetMirroredOutput(0, true));
    QVERIFY(copy);
    const auto release = qScopeGuard([&] { Release(source, copy); });
    const ZynSystemLoudSpeakerArray* array = copy->GetLoudSpeakerArray();
    QStringList reversed = models;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(Models(array), reversed);
    QCOMPARE(Splays(array), splays);
    // The processor name moves with its element: with three elements the copy begins with the
    // former last one, "P2".
    QCOMPARE(array->GetElements().front().GetProcessorName(), QString("P%1").arg(count - 1));
    QCOMPARE(array->GetAnchor()->GetReferenceIndex(), mirroredReference);
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), anchorPoint);
    auto* kindArray = dynamic_cast<const ZynPointSourceLoudSpeakerArray*>(array);
    // The copy has to keep the record type of its kind; a general record would have no kind data
    // to read.
    QVERIFY(kindArray);
    const ZynPointSourceArrayData* data = kindArray->GetKindData();
    QCOMPARE(data->GetReferenceLoudSpeaker(), kindName);
    // The source keeps its order.
    QCOMPARE(Models(source.GetLoudSpeakerArray()), models);
}

void TestSystemOperations::mirrorNPointSource_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("reference");
    QTest::addColumn<QStringList>("mirrored");
    QTest::addColumn<int>("mirroredReference");

    // The trailing plate stays where it is and the records before it are reversed, so X and Y
    // change places around GROL50-K7. The reference counts loudspeakers and not records: 1 of two
    // becomes 2 - 1 - 1 = 0.
    QTest::newRow("plate last") << QStringList { "X", "GROL50-K7", "Y", "GROL70-K7" } << 1
                                << QStringList { "Y", "GROL50-K7", "X", "GROL70-K7" } << 0;
    // Without a trailing plate the whole list is reversed, and reference 0 of two loudspeakers
    // becomes 1.
    QTest::newRow("no plate last") << QStringList { "X", "GROL50-K7", "Y" } << 0
                                   << QStringList { "Y", "GROL50-K7", "X" } << 1;
    // An array that begins with the bracket keeps its order and its reference index unchanged.
    QTest::newRow("top bracket") << QStringList { "FENK-K7", "X", "GROL50-K7" } << 1
                                 << QStringList { "FENK-K7", "X", "GROL50-K7" } << 1;
}

void TestSystemOperations::mirrorNPointSource()
{
    QFETCH(QStringList, models);
    QFETCH(int, reference);
    QFETCH(QStringList, mirrored);
    QFETCH(int, mirroredReference);

    // Each element gets its own splay, so the splay identifies it after the reversal. Unlike in
    // the point-source case, the values are expected with their sign unchanged.
    QList<double> splays;
    for (int i = 0; i < models.size(); ++i)
        splays << double(i + 1);
    LoadMirrorProducts();
    ZynSystemObject source;
    source.SetSubType(ZynSystemObject::NPointSource);
    source.SetLoudSpeakerArray(new ZynNPointSourceLoudSpeakerArray(MakeAnchor(reference, 0),
        std::make_unique<ZynPointSourceArrayData>(), MakeElements(models, splays), {}));
    Adopt(source);
    auto* copy = dynamic_cast<ZynSystemObject*>(source.GetMirroredOutput(1, true));
    QVERIFY(copy);
    const auto release = qScopeGuard([&] { Release(source, copy); });
    const ZynSystemLoudSpeakerArray* array = copy->GetLoudSpeakerArray();
    QCOMPARE(Models(array), mirrored);
    QCOMPARE(array->GetAnchor()->GetReferenceIndex(), mirroredReference);
    // Splays travel with their elements; a trailing plate keeps its splay and
    // loses its centre line, processor and channel.
    for (const ZynLoudSpeakerElement& element : array->GetElements())
        QCOMPARE(element.GetSplayAngle(), double(models.indexOf(element.GetModel()) + 1));
    // Applies to the "plate last" row alone. The bracket row also ends in a GROL plate, but its
    // order does not change, which the first condition rules out.
    if (mirrored != models && models.last().startsWith("GROL")) {
        const ZynLoudSpeakerElement& last = array->GetElements().back();
        // MakeElements gave the plate a centre line and the names "P3" and "C3", so their absence
        // shows that the mirroring cleared them.
        QVERIFY(!last.IsCenterLine());
        QVERIFY(last.GetProcessorName().isEmpty() && last.GetOutputChannelName().isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestSystemOperations)
#include "tst_systemoperations.moc"
