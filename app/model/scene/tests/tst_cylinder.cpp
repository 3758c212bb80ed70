/*
 * Builds cylinders, edits their property records and compares the resulting outline, OCC shape,
 * face meshes and actors with sizes worked out by hand. Qt runs initTestCase before the test
 * slots, so the process-wide limits are in place when the first cylinder is created. The expected
 * numbers start from a default cylinder of radius 5 and height 2, centred on its position. Tests
 * that resize or place a cylinder write the record first and then call MoveToPropertiesPosition or
 * BuildShape, which carry the edit into the transform and the shape.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynCylinder.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include "tests/support/NearCompare.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<ZynCylinder> newCylinder()
{
    auto cylinder = std::make_unique<ZynCylinder>();
    cylinder->CreateGeometry();
    return cylinder;
}

// Fills b in VTK's order (xmin, xmax, ymin, ymax, zmin, zmax), so it can be compared index by
// index with vtkPolyData::GetBounds. Bnd_Box::Get returns the three minima before the three
// maxima, hence the shuffled arguments. Both flags are false so that neither a triangulation nor
// the shape tolerance enters the box; a tolerance would widen it beyond the 1e-9 limit used in
// zeroSizes.
void shapeBounds(const TopoDS_Shape& shape, double b[6])
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

} // namespace

class TestCylinder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void referencePointsFollowTheOutline();
    void faceMeshes();
    void radiusScalesXAndY();
    void zeroSizes();
    void representationSwitchKeepsOneActor();
    void mirroredCopyShowsItsSurfaceInPlace();
};

void TestCylinder::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestCylinder::referencePointsFollowTheOutline()
{
    ZynCylinder cylinder;
    cylinder.SetPosition(1, 2, 3);
    cylinder.CreateGeometry();
    auto* out = vtkPolyData::SafeDownCast(cylinder.GetOutputData());
    QVERIFY(out);
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(3));
    // The last three points are the centre, top and bottom references, so n is both the number of
    // outline points and the index of the centre.
    const vtkIdType n = out->GetNumberOfPoints() - 3;
    QVERIFY(n > 3);
    double centre[3], top[3], bottom[3];
    out->GetPoint(n, centre);
    out->GetPoint(n + 1, top);
    out->GetPoint(n + 2, bottom);
    // The centre of the sampled outline's box.
    QVERIFY2(
        std::abs(centre[0] - 1) < 0.02 && std::abs(centre[1] - 2) < 0.02 && std::abs(centre[2] - 3) < 1e-9,
        qPrintable(QStringLiteral("(%1, %2, %3)").arg(centre[0]).arg(centre[1]).arg(centre[2])));
    // The height of 2 is split evenly about z = 3, which puts the top at 4 and the bottom at 2.
    TARVEK_COMPARE_NEAR(top[2], 4, 1e-9);
    TARVEK_COMPARE_NEAR(bottom[2], 2, 1e-9);
    QVERIFY(top[0] == centre[0] && bottom[1] == centre[1]);
}

void TestCylinder::faceMeshes()
{
    auto cylinder = newCylinder();
    cylinder->InitializeFaces();
    // Lateral face at 0.4: ⌈2 / 0.283⌉ = 8 segments high, ⌈31.4 / 0.283⌉ = 112 steps round.
    vtkSmartPointer<vtkPolyData> lateral = cylinder->GetFaceMesh(0.4, 0);
    // The last factor is the two triangles per grid cell: 8 * 112 * 2 = 1792.
    QCOMPARE(lateral->GetNumberOfPolys(), vtkIdType(8 * 112 * 2));
    double b[6];
    lateral->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[4], -1, 1e-9);
    TARVEK_COMPARE_NEAR(b[5], 1, 1e-9);
    TARVEK_COMPARE_NEAR(b[1], 5, 1e-9);

    // Face 1 is the top disc and face 2 the bottom one. Both z bounds must equal the same plane,
    // which proves the disc flat as well as correctly placed.
    for (int face : { 1, 2 }) {
        vtkSmartPointer<vtkPolyData> disc = cylinder->GetFaceMesh(0.4, face);
        QCOMPARE(cylinder->GetFaceLevel(face), 2);
        disc->GetBounds(b);
        const double z = face == 1 ? 1.0 : -1.0;
        TARVEK_COMPARE_NEAR(b[4], z, 1e-9);
        TARVEK_COMPARE_NEAR(b[5], z, 1e-9);
        TARVEK_COMPARE_NEAR(b[1], 5, 1e-6);
        TARVEK_COMPARE_NEAR(b[0], -5, 1e-6);
        QVERIFY(disc->GetNumberOfPolys() > 64);
    }
    // Ids run from 0 to 2; the first one beyond them gives a null mesh instead of an error.
    QVERIFY(!cylinder->GetFaceMesh(0.4, 3));
}

void TestCylinder::radiusScalesXAndY()
{
    auto cylinder = newCylinder();
    cylinder->GetProperties()->radius = 10.0f;
    // The scale is the record's size over the size at creation: 10 / 5 = 2 in x and y, while z
    // keeps 2 / 2 = 1.
    QVERIFY(cylinder->MoveToPropertiesPosition(true, false));
    cylinder->BuildShape();
    double scale[3];
    cylinder->GetTransform()->GetScale(scale);
    TARVEK_COMPARE_NEAR(scale[0], 2, 1e-12);
    TARVEK_COMPARE_NEAR(scale[1], 2, 1e-12);
    TARVEK_COMPARE_NEAR(scale[2], 1, 1e-12);
    double b[6];
    shapeBounds(cylinder->GetOccShape(), b);
    TARVEK_COMPARE_NEAR(b[1] - b[0], 20, 1e-6);
    TARVEK_COMPARE_NEAR(b[5] - b[4], 2, 1e-6);
    cylinder->GetFaceMesh(1.6, 1)->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[1] - b[0], 20, 1e-6);

    // A stale value is planted on purpose. UpdateDimensionsFromScale must overwrite it from the
    // transform, 5 * 2 = 10, so the call has to come after the scale was set above.
    cylinder->GetProperties()->radius = 1.0f;
    cylinder->UpdateDimensionsFromScale();
    QCOMPARE(cylinder->GetProperties()->radius, 10.0f);
    QCOMPARE(cylinder->GetProperties()->height, 2.0f);
}

void TestCylinder::zeroSizes()
{
    auto cylinder = newCylinder();
    cylinder->GetProperties()->radius = 0.0f;
    cylinder->GetProperties()->height = 0.0f;
    cylinder->BuildShape();
    double b[6];
    shapeBounds(cylinder->GetOccShape(), b);
    // A zero size is replaced by 5e-5 so that OCC still gets a solid. The radius shows up doubled
    // as a width of 1e-4, the height once as 5e-5.
    TARVEK_COMPARE_NEAR(b[1] - b[0], 1e-4, 1e-9);
    TARVEK_COMPARE_NEAR(b[5] - b[4], 5e-5, 1e-9);
    for (int face = 0; face < 3; ++face) {
        vtkSmartPointer<vtkPolyData> mesh = cylinder->GetFaceMesh(0.4, face);
        QVERIFY(mesh && mesh->GetNumberOfPoints() > 0);
    }
}

void TestCylinder::representationSwitchKeepsOneActor()
{
    auto cylinder = newCylinder();
    // The representation is chosen before Update creates the actors, so the first mapper input is
    // already the surface mesh.
    cylinder->SetRepresentationValue(1);
    cylinder->Update({}, false);
    vtkActor* actor = cylinder->GetActor();
    QVERIFY(actor);
    vtkPolyData* surface = cylinder->GetSurfaceMesh();
    QVERIFY(surface && surface->GetNumberOfPolys() > 100);
    QCOMPARE(actor->GetMapper()->GetInputDataObject(0, 0), surface);

    // Switching swaps the mapper's input and the property, not the actor. Pointers are compared
    // here because an equal but new actor would also have to be added to the renderers again.
    cylinder->SetRepresentation(0);
    QCOMPARE(cylinder->GetActor(), actor);
    QCOMPARE(actor->GetMapper()->GetInputDataObject(0, 0), cylinder->GetOutputData());
    QCOMPARE(actor->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    QCOMPARE(cylinder->GetMainActor(2)->GetMapper()->GetInputDataObject(0, 0), cylinder->GetOutputData());

    cylinder->SetRepresentation(1);
    // Compared with the pointer taken earlier: the surface mesh survives the trip through
    // wireframe.
    QCOMPARE(actor->GetMapper()->GetInputDataObject(0, 0), surface);
    QCOMPARE(actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
    for (int view = 0; view < ZynObject::ViewCount; ++view)
        QCOMPARE(cylinder->GetActorList(view).size(), 1);

    // Both looks of the same cylinder span the same box.
    double outline[6], mesh[6];
    cylinder->GetTransformedOutput(false)->GetBounds(outline);
    cylinder->GetTransformedOutput(true)->GetBounds(mesh);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::abs(outline[i] - mesh[i]) < 0.02, qPrintable(QString::number(i)));
}

// A copy takes the outline in its own frame; its surface mesh must be built
// in that frame too, not from the placed OCC shape.
void TestCylinder::mirroredCopyShowsItsSurfaceInPlace()
{
    auto cylinder = newCylinder();
    ZynPrimitiveProperties* record = cylinder->GetProperties();
    record->x = 5.0f;
    record->y = 3.0f;
    record->z = 1.0f;
    QVERIFY(cylinder->MoveToPropertiesPosition(true, false));
    cylinder->BuildShape();
    // The mirrored object comes back as a raw pointer that the caller owns, so it goes straight
    // into a unique_ptr; copy below only borrows it.
    std::unique_ptr<ZynObject> mirrored(cylinder->GetMirroredOutput(1, true));
    auto* copy = dynamic_cast<ZynCylinder*>(mirrored.get());
    QVERIFY(copy);
    copy->UpdateMapper();
    double shape[6], surface[6];
    shapeBounds(copy->GetOccShape(), shape);
    // Mirroring turns y = 3 into -3, and the radius of 5 then gives -3 - 5 = -8 and -3 + 5 = 2.
    TARVEK_COMPARE_NEAR(shape[2], -8, 1e-6);
    TARVEK_COMPARE_NEAR(shape[3], 2, 1e-6);
    copy->GetTransformedOutput(true)->GetBounds(surface);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(std::abs(surface[i] - shape[i]) < 0.02,
            qPrintable(QStringLiteral("bound %1: %2, shape %3").arg(i).arg(surface[i]).arg(shape[i])));
}

// The class has Q_OBJECT inside a .cpp, so the moc output must be included here, after the class
// definition.
QTEST_MAIN(TestCylinder)
#include "tst_cylinder.moc"
