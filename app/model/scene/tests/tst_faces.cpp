/*
 * Checks the per-face data a cuboid keeps (names, prediction and through states, opacity, offsets)
 * and the actors that follow from it. Faces have ids 0 to 5 and names counted from 1. A face gets
 * prediction actors when its prediction state is 1, but through actors when its through state is
 * 0, one per view in both cases. InitializeFaces has to come before the state calls, because
 * setters ignore ids that have no face yet. Reads outside the range give fixed defaults instead of
 * failing.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/vtk/ZynActor.h"

#include "tests/support/NearCompare.h"

#include <vtkMapper.h>
#include <vtkMassProperties.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTriangle.h>

#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// The order matters: the shape comes first, then the face records, then the normals stored in
// them.
std::unique_ptr<ZynCuboid> cuboidWithFaces()
{
    auto cuboid = std::make_unique<ZynCuboid>();
    cuboid->CreateGeometry();
    cuboid->InitializeFaces();
    cuboid->ComputeFaceNormals();
    return cuboid;
}

// Sums the triangle areas. A cell of another type returns -1, which no real area can equal, so the
// caller's comparison also proves that the output is fully triangulated. An empty mesh gives 0.
double totalArea(vtkPolyData* data)
{
    double area = 0.0;
    for (vtkIdType i = 0; i < data->GetNumberOfCells(); ++i) {
        vtkCell* cell = data->GetCell(i);
        if (cell->GetCellType() != VTK_TRIANGLE)
            return -1.0;
        double a[3], b[3], c[3];
        cell->GetPoints()->GetPoint(0, a);
        cell->GetPoints()->GetPoint(1, b);
        cell->GetPoints()->GetPoint(2, c);
        area += vtkTriangle::TriangleArea(a, b, c);
    }
    return area;
}

// Counts the views in which the face has an actor, in the through set or the prediction set. A
// complete set gives 5 and a removed one 0; a number in between means the views have drifted
// apart.
int actorCount(const ZynCuboid& cuboid, int id, bool through)
{
    int count = 0;
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        count += cuboid.GetFaceActorOfView(id, through, view) ? 1 : 0;
    return count;
}

} // namespace

class TestFaces : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void initialisedOnce();
    void defaultsBeyondVectors_data();
    void defaultsBeyondVectors();
    void renameFace_data();
    void renameFace();
    void iteration();
    void checkState_data();
    void checkState();
    void predictionFaceActors();
    void throughFaceActors();
    void offsetWithoutActor();
    void facePolyData();
    void shortSourceVector();
    void rangeCopy();
};

void TestFaces::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestFaces::initialisedOnce()
{
    auto cuboid = cuboidWithFaces();
    QCOMPARE(cuboid->GetFaceCount(), 6);
    for (int id = 0; id < 6; ++id) {
        // Names count from 1 and ids from 0, so id 0 is "Face 1".
        QCOMPARE(cuboid->GetFaceName(id), QStringLiteral("Face %1").arg(id + 1));
        QCOMPARE(cuboid->GetFacePredictionState(id), 0);
        QCOMPARE(cuboid->GetFaceThroughState(id), 1);
        QCOMPARE(cuboid->GetPartialThroughState(id), 1);
        QCOMPARE(cuboid->GetFaceOpacity(id), 0.5);
        QCOMPARE(cuboid->GetFaceNormal(id), (QList<float> { 0.0f, 0.0f, 1.0f }));
        QVERIFY(cuboid->GetFaceTransform(id));
    }
    // A state is changed before the second InitializeFaces. It must survive, which shows that
    // repeated calls neither reset the faces nor append six more.
    cuboid->SetFacePredictionState(2, 1, 0.0, false, false);
    cuboid->InitializeFaces();
    QCOMPARE(cuboid->GetFaceCount(), 6);
    QCOMPARE(cuboid->GetFacePredictionState(2), 1);
    QVERIFY(cuboid->HasPredictionFace());
    // The through states still hold their initial 1, so a prediction face alone doesn't count as
    // non-through.
    QVERIFY(!cuboid->HasNonThroughFace());

    cuboid->SetWorkingFolder("/tmp/work");
    QCOMPARE(cuboid->GetFaceMeshFileName(3), QStringLiteral("/tmp/work/%1_3.vtk").arg(cuboid->GetGUID()));
}

void TestFaces::defaultsBeyondVectors_data()
{
    QTest::addColumn<int>("id");
    // 6 is the first id past the last face; -1 covers callers that pass a "not found" id.
    QTest::newRow("beyond") << 6;
    QTest::newRow("negative") << -1;
}

void TestFaces::defaultsBeyondVectors()
{
    QFETCH(int, id);
    auto cuboid = cuboidWithFaces();
    QCOMPARE(cuboid->GetFacePredictionState(id), 0);
    QCOMPARE(cuboid->GetFaceThroughState(id), 1);
    QCOMPARE(cuboid->GetFaceReflectiveState(id), 0);
    QCOMPARE(cuboid->GetPartialPredictionState(id), 0);
    // The default outside the range is 2, while an initialised face starts with 1, so the two
    // cases can be told apart here.
    QCOMPARE(cuboid->GetPartialThroughState(id), 2);
    QCOMPARE(cuboid->GetPartialReflectiveState(id), 0);
    QCOMPARE(cuboid->GetFaceOpacity(id), 0.0);
    QCOMPARE(cuboid->GetFacePredictionOffset(id), 0.0);
    QVERIFY(!cuboid->GetFaceTransform(id));
    QVERIFY(cuboid->GetFaceNormal(id).isEmpty());
    QVERIFY(cuboid->GetFaceName(id).isEmpty());
    // Setters ignore such ids.
    cuboid->SetFaceOpacity(id, 0.9);
    cuboid->SetPartialThroughState(id, 0);
    cuboid->SetFacePredictionState(id, 1, 0.0, true, true);
    // A setter with a bad id must not grow the lists to make room for it.
    QCOMPARE(cuboid->GetFaceCount(), 6);
    QVERIFY(!cuboid->HasPredictionFace());

    // Before InitializeFaces even id 0 is out of range and reads the same defaults.
    ZynCuboid fresh; // no faces yet
    QCOMPARE(fresh.GetPartialThroughState(0), 2);
    QCOMPARE(fresh.GetFaceThroughState(0), 1);
}

void TestFaces::renameFace_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("idOfFrom");
    QTest::addColumn<int>("idOfTo");
    // Names must stay unique and non-empty. Renaming a face to the name it already has counts as
    // success, not as a clash. The last two columns give the id found under each name afterwards,
    // with -1 for none.
    QTest::newRow("taken name") << "Face 1"
                                << "Face 2" << false << 0 << 1;
    QTest::newRow("own name") << "Face 1"
                              << "Face 1" << true << 0 << 0;
    QTest::newRow("empty") << "Face 1"
                           << "" << false << 0 << -1;
    QTest::newRow("unknown") << "Wall"
                             << "Roof" << false << -1 << -1;
    QTest::newRow("new name") << "Face 1"
                              << "Stage" << true << -1 << 0;
}

void TestFaces::renameFace()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, idOfFrom);
    QFETCH(int, idOfTo);
    auto cuboid = cuboidWithFaces();
    QTEST(cuboid->RenameFace(from, to), "result");
    // Looks the id up by name through the public getter, so the test sees what callers see and
    // doesn't depend on how the names are stored.
    auto idOf = [&](const QString& name) {
        for (int id = 0; id < 6; ++id) {
            if (cuboid->GetFaceName(id) == name)
                return id;
        }
        return -1;
    };
    QCOMPARE(idOf(from), idOfFrom);
    if (!to.isEmpty())
        QCOMPARE(idOf(to), idOfTo);
    // The neighbour must keep its name in each row, also when "Face 2" was the name asked for.
    QCOMPARE(cuboid->GetFaceName(1), QStringLiteral("Face 2"));
}

void TestFaces::iteration()
{
    auto cuboid = cuboidWithFaces();
    // The renamed face shows that the iteration goes by name and not by id: "Back" has id 2 but
    // comes first.
    QVERIFY(cuboid->RenameFace("Face 3", "Back"));
    QStringList names;
    QString name;
    int id = -1;
    bool end = false;
    cuboid->BeginFaceIteration(name, id);
    names << QStringLiteral("%1=%2").arg(name).arg(id);
    // BeginFaceIteration already delivers the first face, so the loop starts by advancing. When
    // end becomes true, name and id are no longer a new face and must not be recorded.
    for (cuboid->NextFaceName(name, id, end); !end; cuboid->NextFaceName(name, id, end))
        names << QStringLiteral("%1=%2").arg(name).arg(id);
    QCOMPARE(names, QStringList({ "Back=2", "Face 1=0", "Face 2=1", "Face 4=3", "Face 5=4", "Face 6=5" }));
    // Calling again after the end is allowed and keeps reporting the end.
    cuboid->NextFaceName(name, id, end);
    QVERIFY(end);
}

void TestFaces::checkState_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<bool>("through");
    QTest::addColumn<int>("expected");
    // The results match Qt::CheckState: 0 unchecked, 1 partly checked, 2 checked.
    QTest::newRow("all set") << QList<int> { 1, 1, 1 } << false << 2;
    QTest::newRow("mixed") << QList<int> { 0, 1 } << false << 1;
    QTest::newRow("all clear") << QList<int> { 0, 0 } << false << 0;
    // An empty list follows the default of its kind: prediction is off by default and gives 0,
    // through is on by default and gives 2.
    QTest::newRow("no faces, prediction") << QList<int> {} << false << 0;
    QTest::newRow("no faces, through") << QList<int> {} << true << 2;
    QTest::newRow("through all 1") << QList<int> { 1, 1 } << true << 2;
    QTest::newRow("through mixed") << QList<int> { 1, 0 } << true << 1;
}

void TestFaces::checkState()
{
    QFETCH(QList<int>, states);
    QFETCH(bool, through);
    // No faces are initialised, so the list can have any length. The accessor returns a reference,
    // and the conditional expression picks which of the two lists is assigned.
    ZynCuboid cuboid;
    (through ? cuboid.FaceThroughState() : cuboid.FacePredictionState()) = states;
    QTEST(cuboid.GetFaceStateCheckState(through), "expected");
}

void TestFaces::predictionFaceActors()
{
    auto cuboid = cuboidWithFaces();
    // The third argument is the offset, which must appear both in the getter and in the actors'
    // matrices.
    cuboid->SetFacePredictionState(5, 1, 0.5, true, true);
    QCOMPARE(actorCount(*cuboid, 5, false), 5);
    QCOMPARE(cuboid->GetFaceActorIds(false), QList<int> { 5 });
    QCOMPARE(cuboid->GetFacePredictionOffset(5), 0.5);
    ZynActor* actor = cuboid->GetFaceActor(5, false);
    QVERIFY(actor);
    QCOMPARE(actor->GetActorKind(), int(ZynActor::FaceActor));
    double colour[3];
    actor->GetProperty()->GetColor(colour);
    QCOMPARE(colour[0], 0.5);
    QCOMPARE(colour[1], 0.5);
    QCOMPARE(colour[2], 5.0);
    QCOMPARE(actor->GetProperty()->GetOpacity(), 0.5);
    // The cuboid has an OCC shape: the face is in world coordinates.
    vtkMatrix4x4* m = actor->GetUserMatrix();
    QVERIFY(m);
    // Rows 0 to 3 of the first three columns must match the identity, which rules out rotation and
    // scale. The fourth column holds the shift and is checked on its own: face 5 is the top, so
    // the offset goes to z.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(m->GetElement(r, c), r == c ? 1.0 : 0.0);
    }
    QCOMPARE(m->GetElement(0, 3), 0.0);
    QCOMPARE(m->GetElement(1, 3), 0.0);
    QCOMPARE(m->GetElement(2, 3), 0.5);
    ZynActor* copy = cuboid->GetFaceActorOfView(5, false, 4);
    QCOMPARE(copy->GetActorKind(), int(ZynActor::FaceActor));
    QCOMPARE(copy->GetUserMatrix()->GetElement(2, 3), 0.5);

    // A second creation keeps the existing actors.
    cuboid->CreateFaceActors(0.7, 5, false, false, true);
    QCOMPARE(cuboid->GetFaceActor(5, false), actor);

    // Moving the offset moves all five.
    QVERIFY(cuboid->SetFacePredictionOffset(5, 1.5));
    QCOMPARE(cuboid->GetFaceActorOfView(5, false, 3)->GetUserMatrix()->GetElement(2, 3), 1.5);

    // Clearing the state removes the actors from all views instead of hiding them.
    cuboid->SetFacePredictionState(5, 0, 0.0, true, true);
    QCOMPARE(actorCount(*cuboid, 5, false), 0);
    QVERIFY(cuboid->GetFaceActorIds(false).isEmpty());
}

void TestFaces::throughFaceActors()
{
    auto cuboid = cuboidWithFaces();
    const bool show = true;
    // State 0 marks the face as not through, and that is what creates the actors here, the reverse
    // of the prediction state.
    cuboid->SetFaceThroughState(2, 0, true, &show);
    QCOMPARE(actorCount(*cuboid, 2, true), 5);
    double colour[3];
    cuboid->GetFaceActor(2, true)->GetProperty()->GetColor(colour);
    QCOMPARE(colour[0], 5.0);
    QCOMPARE(colour[1], 0.5);
    QCOMPARE(colour[2], 0.5);
    QVERIFY(cuboid->HasNonThroughFace());

    // Hidden for grouped objects.
    cuboid->SetGrouped(true);
    cuboid->SetFaceThroughState(3, 0, true, &show);
    QVERIFY(!cuboid->GetFaceActor(3, true)->GetVisibility());

    cuboid->ResetFaceStates();
    QCOMPARE(actorCount(*cuboid, 2, true), 0);
    QCOMPARE(actorCount(*cuboid, 3, true), 0);
    QCOMPARE(cuboid->GetFaceThroughState(2), 1);
}

void TestFaces::offsetWithoutActor()
{
    auto cuboid = cuboidWithFaces();
    // False says that there was no actor to move, not that the value was refused; the offset is
    // stored and read back on the next line.
    QVERIFY(!cuboid->SetFacePredictionOffset(1, 0.25));
    QCOMPARE(cuboid->GetFacePredictionOffset(1), 0.25);
}

void TestFaces::facePolyData()
{
    auto cuboid = cuboidWithFaces();
    vtkNew<vtkPolyData> face;
    // With an OCC shape the face id alone selects the geometry, so the polygon arguments stay
    // empty. Face 5 is the 10 by 5 top at z = 1, hence the area of 50.
    cuboid->BuildFacePolyData(0, nullptr, 5, nullptr, face);
    QVERIFY(face->GetNumberOfCells() > 0);
    TARVEK_COMPARE_NEAR(totalArea(face), 50.0, 1e-9);
    double bounds[6];
    face->GetBounds(bounds);
    TARVEK_COMPARE_NEAR(bounds[4], 1, 1e-9);
    TARVEK_COMPARE_NEAR(bounds[5], 1, 1e-9);

    // An id beyond the shape's faces gives nothing and throws nothing.
    vtkNew<vtkPolyData> none;
    cuboid->BuildFacePolyData(0, nullptr, 9, nullptr, none);
    QCOMPARE(none->GetNumberOfCells(), vtkIdType(0));
    QCOMPARE(none->GetNumberOfPoints(), vtkIdType(0));

    // Without a shape: the polygon itself is triangulated.
    ZynCuboid plain;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(0, 0, 0);
    points->InsertNextPoint(2, 0, 0);
    points->InsertNextPoint(2, 3, 0);
    points->InsertNextPoint(0, 3, 0);
    const vtkIdType ids[4] = { 0, 1, 2, 3 };
    vtkNew<vtkPolyData> quad;
    plain.BuildFacePolyData(4, points, 0, ids, quad);
    QCOMPARE(quad->GetNumberOfCells(), vtkIdType(2));
    TARVEK_COMPARE_NEAR(totalArea(quad), 6.0, 1e-12);
}

void TestFaces::shortSourceVector()
{
    auto cuboid = cuboidWithFaces();
    const QList<int> six { 1, 1, 1, 1, 1, 1 };
    const QList<int> three { 0, 0, 0 };
    const QList<double> opacities { 0.2, 0.2, 0.2, 0.2, 0.2, 0.2 };
    const QList<double> offsets { 0.1, 0.1, 0.1, 0.1, 0.1, 0.1 };
    // The range 0 to 6 needs six entries in each list, and the second list has three. The call
    // must throw before any face changes; a partial copy would leave the faces with a mix of old
    // and new states.
    QVERIFY_EXCEPTION_THROWN(
        cuboid->SetFaceStatesFromRange(six, three, six, six, six, six, opacities, 0, 6, offsets, false),
        std::out_of_range);
    // Nothing was written.
    QCOMPARE(cuboid->GetFacePredictionState(0), 0);
    QCOMPARE(cuboid->GetFaceOpacity(0), 0.5);
    // The offsets are held to the same length rule as the states, here with one entry for six
    // faces.
    QVERIFY_EXCEPTION_THROWN(cuboid->SetFaceStatesFromRange(
                                 six, six, six, six, six, six, opacities, 0, 6, QList<double> { 0.0 }, false),
        std::out_of_range);
}

void TestFaces::rangeCopy()
{
    auto cuboid = cuboidWithFaces();
    // The two 9s lie before the start of the range and must not turn up in a face.
    const QList<int> prediction { 9, 9, 1, 0, 1 };
    const QList<int> through { 9, 9, 1, 0, 1 };
    const QList<int> zeros { 0, 0, 0, 0, 0 };
    const QList<double> opacities { 0, 0, 0.1, 0.2, 0.3 };
    const QList<double> offsets { 0, 0, 0.5, 0.6, 0.7 };
    // The range 2 to 5 excludes its end and is copied to faces counted from 0: source 2, 3, 4 goes
    // to face 0, 1, 2. Face 2 thus gets opacity 0.3 and offset 0.7 from index 4.
    cuboid->SetFaceStatesFromRange(
        prediction, through, zeros, zeros, zeros, zeros, opacities, 2, 5, offsets, true);
    QCOMPARE(cuboid->GetFacePredictionState(0), 1);
    QCOMPARE(cuboid->GetFacePredictionState(1), 0);
    QCOMPARE(cuboid->GetFaceThroughState(1), 0);
    QCOMPARE(cuboid->GetFaceOpacity(2), 0.3);
    QCOMPARE(cuboid->GetFacePredictionOffset(2), 0.7);
    QCOMPARE(cuboid->GetFacePredictionState(3), 0); // untouched
    // Face 0 received 1 for both states and gets prediction actors only; face 1 received 0 for
    // both and gets through actors only.
    QCOMPARE(actorCount(*cuboid, 0, false), 5);
    QCOMPARE(actorCount(*cuboid, 1, false), 0);
    QCOMPARE(actorCount(*cuboid, 1, true), 5);
    QCOMPARE(actorCount(*cuboid, 0, true), 0);
}

QTEST_MAIN(TestFaces)
#include "tst_faces.moc"
