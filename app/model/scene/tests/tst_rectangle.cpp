/*
 * Tests the rectangle through its data set, its OCC shape, its face mesh and its actors, starting
 * from the default record of width 10 and depth 5. Width runs along y and depth along x, so the
 * untouched corners lie at x = ±2.5 and y = ±5, and most expected numbers follow from that. Sizes
 * are changed in the record first and then carried into the transform by MoveToPropertiesPosition
 * and into the shape by BuildShape. The remaining tests cover the intersection outline, which is
 * drawn by an actor of its own, and a plane source fitted to the rectangle.
 */
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynRectangle.h"
#include "model/scene/vtk/ZynPlaneSource.h"

#include "tests/support/NearCompare.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>

#include <vtkCellArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <QtTest>

#include <memory>

namespace {

// The geometry is already built when the caller receives the rectangle, so a further
// CreateGeometry call is a second build.
std::unique_ptr<ZynRectangle> newRectangle()
{
    auto rectangle = std::make_unique<ZynRectangle>();
    rectangle->CreateGeometry();
    return rectangle;
}

// Compares any three doubles, each within 1e-9; widthScalesY passes it a scale instead of a point.
void comparePoint(const double* p, double x, double y, double z)
{
    QVERIFY2(std::abs(p[0] - x) < 1e-9 && std::abs(p[1] - y) < 1e-9 && std::abs(p[2] - z) < 1e-9,
        qPrintable(QStringLiteral("(%1, %2, %3)").arg(p[0]).arg(p[1]).arg(p[2])));
}

void shapeBounds(const TopoDS_Shape& shape, double b[6])
{
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
    // Bnd_Box::Get writes the three minima first and the maxima after them. Passing the elements
    // in this order leaves b as xmin, xmax, ymin, ymax, zmin, zmax, the layout VTK bounds use.
    box.Get(b[0], b[2], b[4], b[1], b[3], b[5]);
}

} // namespace

class TestRectangle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cornersAndReferencePoints();
    void widthScalesY();
    void zeroSideGivesAThinFace();
    void outlineActor();
    void intersectionOutlineStaysEmpty();
    void planeFitsRectangle();
};

void TestRectangle::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-300, 300, -300, 300, -50, 150);
}

void TestRectangle::cornersAndReferencePoints()
{
    auto rectangle = newRectangle();
    QVERIFY(rectangle->IsFlat());
    auto* out = vtkPolyData::SafeDownCast(rectangle->GetOutputData());
    // Nine points: four corners, four edge middles and the centre. Only the corners belong to the
    // polygon.
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(9));
    QCOMPARE(out->GetNumberOfPolys(), vtkIdType(1));
    QVERIFY(out->GetPointData()->GetNormals());
    // Normals exist for the four corners alone, so there are fewer tuples than points.
    QCOMPARE(out->GetPointData()->GetNormals()->GetNumberOfTuples(), vtkIdType(4));
    comparePoint(out->GetPoint(0), -2.5, -5, 0);
    comparePoint(out->GetPoint(1), -2.5, 5, 0);
    comparePoint(out->GetPoint(2), 2.5, 5, 0);
    comparePoint(out->GetPoint(3), 2.5, -5, 0);
    comparePoint(out->GetPoint(4), 0, -5, 0); // -y edge
    comparePoint(out->GetPoint(5), 2.5, 0, 0); // +x edge
    comparePoint(out->GetPoint(6), 0, 5, 0); // +y edge
    comparePoint(out->GetPoint(7), -2.5, 0, 0); // -x edge
    comparePoint(out->GetPoint(8), 0, 0, 0);
    vtkNew<vtkIdList> ids;
    out->GetPolys()->GetCellAtId(0, ids);
    QCOMPARE(ids->GetNumberOfIds(), vtkIdType(4));
    // The polygon goes from corner 0 to corner 3, along +x, and so does not follow the order in
    // which the corners are stored.
    QCOMPARE(ids->GetId(1), vtkIdType(3));

    // A second build sets the corners again and appends another set of named points.
    rectangle->CreateGeometry();
    out = vtkPolyData::SafeDownCast(rectangle->GetOutputData());
    // The four corners are overwritten in place and five named points are added: 9 + 5 = 14.
    // Points 0 to 8 keep their meaning.
    QCOMPARE(out->GetNumberOfPoints(), vtkIdType(14));
    comparePoint(out->GetPoint(0), -2.5, -5, 0);
    comparePoint(out->GetPoint(4), 0, -5, 0);
}

void TestRectangle::widthScalesY()
{
    auto rectangle = newRectangle();
    rectangle->GetProperties()->width = 20.0f;
    QVERIFY(rectangle->MoveToPropertiesPosition(true, false));
    rectangle->BuildShape();
    double scale[3];
    rectangle->GetTransform()->GetScale(scale);
    // The scale is the ratio to the built size: 20 / 10 = 2 on y, with x and z left at 1.
    comparePoint(scale, 1, 2, 1);
    double b[6];
    shapeBounds(rectangle->GetOccShape(), b);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 20, 1e-9);
    TARVEK_COMPARE_NEAR(b[1] - b[0], 5, 1e-9);
    rectangle->GetFaceMesh(0.4, 0)->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[3] - b[2], 20, 1e-9);
    TARVEK_COMPARE_NEAR(b[1] - b[0], 5, 1e-9);

    // A wrong width is put in on purpose. UpdateDimensionsFromScale must replace it with the size
    // the transform shows, 10 * 2 = 20, while depth stays 5 * 1 = 5.
    rectangle->GetProperties()->width = 1.0f;
    rectangle->UpdateDimensionsFromScale();
    QCOMPARE(rectangle->GetProperties()->width, 20.0f);
    QCOMPARE(rectangle->GetProperties()->depth, 5.0f);
}

void TestRectangle::zeroSideGivesAThinFace()
{
    auto rectangle = newRectangle();
    rectangle->GetProperties()->width = 0.0f;
    rectangle->BuildShape();
    QVERIFY(BRepCheck_Analyzer(rectangle->GetOccShape()).IsValid());
    GProp_GProps props;
    BRepGProp::SurfaceProperties(rectangle->GetOccShape(), props);
    // The mass of surface properties is the area. A width of 0 is built as 5e-5, which with the
    // depth of 5 gives 2.5e-4, so the face stays valid instead of collapsing.
    TARVEK_COMPARE_NEAR(props.Mass(), 5 * 5e-5, 1e-12);
}

void TestRectangle::outlineActor()
{
    auto rectangle = newRectangle();
    rectangle->Update({}, false);
    // The second update must not append another outline actor; each view's list still holds two
    // below.
    rectangle->Update({}, false);
    QCOMPARE(rectangle->GetExtraActors().size(), ZynObject::ViewCount);
    for (int view = 0; view < ZynObject::ViewCount; ++view) {
        QList<vtkSmartPointer<vtkActor>>& list = rectangle->GetActorList(view);
        QCOMPARE(list.size(), 2);
        auto* outline = ZynActor::SafeDownCast(list[1]);
        QVERIFY(outline);
        QCOMPARE(outline->GetActorKind(), int(ZynActor::Outline));
        QVERIFY(!outline->GetHighlight());
        QCOMPARE(outline->GetProperty()->GetLineWidth(), 3.0f);
        // Every view's outline mapper reads the same data object, so one change to the outline
        // reaches all views.
        QCOMPARE(outline->GetMapper()->GetInputDataObject(0, 0), rectangle->GetIntersectionOutline());
    }
    QCOMPARE(rectangle->GetActor(), rectangle->GetActorList(0).first().Get());
    // The outline is left out of the object's bounds.
    vtkNew<vtkPoints> far;
    far->InsertNextPoint(0, 100, 0);
    rectangle->GetIntersectionOutline()->SetPoints(far);
    // The box starts inside out, so the first bounds merged into it replace all six values. With
    // the outline's point at y = 100 counted, the y extent would be 105 and not 10.
    double box[6] = { 1e9, -1e9, 1e9, -1e9, 1e9, -1e9 };
    rectangle->ExpandBounds(box);
    TARVEK_COMPARE_NEAR(box[3] - box[2], 10, 1e-9);
}

void TestRectangle::intersectionOutlineStaysEmpty()
{
    auto rectangle = newRectangle();
    rectangle->InitializeFaces();
    // Puts a point into the outline before each rebuild. Without it the outline could be empty
    // simply because nothing had filled it, and the test would not show that the rebuild clears
    // it.
    const auto stale = [&] {
        vtkNew<vtkPoints> points;
        points->InsertNextPoint(1, 2, 3);
        rectangle->GetIntersectionOutline()->SetPoints(points);
    };

    // Not predicted, with an active project.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    stale();
    rectangle->RebuildFacePolyData();
    QCOMPARE(rectangle->GetIntersectionOutline()->GetNumberOfPoints(), vtkIdType(0));

    // Predicted, without an active project.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Gives face 0 a prediction state of 1, so in this half the missing project is the one
    // condition that differs.
    rectangle->SetFacePredictionState(0, 1, 0.0, false, false);
    QCOMPARE(rectangle->GetFacePredictionState(0), 1);
    stale();
    rectangle->RebuildFacePolyData();
    QCOMPARE(rectangle->GetIntersectionOutline()->GetNumberOfPoints(), vtkIdType(0));
}

void TestRectangle::planeFitsRectangle()
{
    auto rectangle = newRectangle();
    vtkNew<tarvek3d::graphics::ZynPlaneSource> plane;
    // The plane starts with another centre, normal and resolution level. Fitting has to override
    // all three: the bounds below are centred on the origin and lie in z = 0, and the level is
    // back to 0.
    plane->SetCenter(4, 5, 6);
    plane->SetNormal(1, 0, 0);
    plane->SetResolutionLevel(3);
    plane->SetSizeFromRectangle(rectangle.get());
    QCOMPARE(plane->GetResolutionLevel(), 0);
    double b[6];
    plane->GetOutput()->GetBounds(b);
    TARVEK_COMPARE_NEAR(b[0], -2.5, 1e-9);
    TARVEK_COMPARE_NEAR(b[1], 2.5, 1e-9);
    TARVEK_COMPARE_NEAR(b[2], -5, 1e-9);
    TARVEK_COMPARE_NEAR(b[3], 5, 1e-9);
    QVERIFY(b[4] == 0 && b[5] == 0);
    // The resolutions 4 and 8 keep the proportion of the sides, 5 and 10.
    QCOMPARE(plane->GetXResolution(), 4);
    QCOMPARE(plane->GetYResolution(), 8);
}

QTEST_MAIN(TestRectangle)
#include "tst_rectangle.moc"
