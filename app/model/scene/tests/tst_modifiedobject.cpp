// Modified objects (display data set once, shape rebuilt from the base shape)
// and the linear and angular extrusions of an open profile.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynAngularExtrusion.h"
#include "model/scene/ZynLinearExtrusion.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/scene/tests/ShapeMeasures.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkTransformFilter.h>
#include <vtkTriangle.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace shapemeasures;

// A modified object holding a shape, as a boolean result is finished: display
// data from the shape, placed at their centre with an identity transform.
class ShapeResult : public ZynModifiedObject
{
public:
    explicit ShapeResult(const TopoDS_Shape& shape)
    {
        vtkNew<vtkPolyData> data;
        ConvertShapeToPolyData(shape, data, 0.5);
        SetInput(data);
        SetOccShape(shape);
        BuildShape();
        const Bounds bounds = boxOf(shape);
        GetProperties()->x = float((bounds[0] + bounds[1]) / 2);
        GetProperties()->y = float((bounds[2] + bounds[3]) / 2);
        GetProperties()->z = float((bounds[4] + bounds[5]) / 2);
        MoveToPropertiesPosition(true, false);
        UpdateMapper();
    }
    vtkDataSetMapper* SurfaceMapper() const { return m_surfaceMapper; }
    vtkDataSetMapper* OutlineMapper() const { return m_outlineMapper; }
};

class BoxResult : public ShapeResult
{
public:
    BoxResult(double x0, double y0, double z0, double x1, double y1, double z1)
        : ShapeResult(BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1)).Shape())
    { }
};

// A box and a cylinder beside it in one compound: flat and curved faces.
TopoDS_Shape boxAndCylinder()
{
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    builder.Add(compound, BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(2, 1, 3)).Shape());
    builder.Add(
        compound, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(4, 0, 0), gp_Dir(0, 0, 1)), 0.5, 2.0).Shape());
    return compound;
}

std::string brepText(const TopoDS_Shape& shape)
{
    std::ostringstream text;
    BRepTools::Write(shape, text);
    return text.str();
}

bool sameMesh(vtkPolyData* a, vtkPolyData* b, double tolerance)
{
    if (a->GetNumberOfPoints() != b->GetNumberOfPoints() || a->GetNumberOfCells() != b->GetNumberOfCells())
        return false;
    for (vtkIdType i = 0; i < a->GetNumberOfPoints(); ++i) {
        double p[3], q[3];
        a->GetPoint(i, p);
        b->GetPoint(i, q);
        if (std::sqrt(vtkMath::Distance2BetweenPoints(p, q)) > tolerance)
            return false;
    }
    vtkNew<vtkIdList> cellA, cellB;
    for (vtkIdType i = 0; i < a->GetNumberOfCells(); ++i) {
        a->GetCellPoints(i, cellA);
        b->GetCellPoints(i, cellB);
        if (cellA->GetNumberOfIds() != cellB->GetNumberOfIds())
            return false;
        for (vtkIdType k = 0; k < cellA->GetNumberOfIds(); ++k) {
            if (cellA->GetId(k) != cellB->GetId(k))
                return false;
        }
    }
    return true;
}

std::vector<ZynFreeDraw::Point> points(std::initializer_list<ZynFreeDraw::Point> list)
{
    return list;
}

// An extrusion of T over an open profile with the record.
template <class T>
std::unique_ptr<T> extrusion(
    const std::vector<ZynFreeDraw::Point>& profile, const ZynExtrudeModifierProperties& record)
{
    ZynFreeDraw drawing;
    drawing.FinishWithPoints(profile, false);
    auto made = std::make_unique<T>();
    made->SetBaseProfile(drawing, record);
    TopoDS_Shape swept;
    if (!made->BuildSweptShape(swept))
        return nullptr;
    made->BuildShape();
    made->InitializeFaces();
    made->ComputeFaceNormals();
    return made;
}

ZynExtrudeModifierProperties linearRecord(double length)
{
    ZynExtrudeModifierProperties record;
    record.length = length;
    return record;
}

ZynExtrudeModifierProperties angularRecord(double angle, double px, double py)
{
    ZynExtrudeModifierProperties record;
    record.extrusionType = 1;
    record.angle = angle;
    const double point[3] = { px, py, 0.0 };
    record.SetRotationPoint(point);
    return record;
}

} // namespace

class TestModifiedObject : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void displayDataAreSetOnce();
    void shapeFollowsTheTransform();
    void placedByLocationAsByCopy_data();
    void placedByLocationAsByCopy();
    void withoutShapeNothingIsMeshed();
    void profileSegmentsGiveFaces();
    void linearDirection_data();
    void linearDirection();
    void linearSweepAndFaceMesh();
    void angularSweepIgnoresAxis();
    void dimensionOfExtrusions();
    void mirroredAngularExtrusion();
};

void TestModifiedObject::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestModifiedObject::construction()
{
    ZynModifiedObject modified;
    QCOMPARE(modified.GetObjectType(), ZYN_MODIFIED_OBJECT);
    QVERIFY(!modified.IsParametric());
    QCOMPARE(modified.GetAxesIndicatorKind(), 4);
    QVERIFY(modified.HasLabel());
    QCOMPARE(modified.GetProperties()->depth, 1.0f);
    QCOMPARE(modified.GetModifiedObjectParameters().size(), 0);
    TopoDS_Shape none;
    QVERIFY(!modified.BuildSweptShape(none));

    ZynLinearExtrusion linear;
    QCOMPARE(linear.GetObjectType(), ZYN_LINEAR_EXTRUSION);
    QVERIFY(linear.IsParametric());
    QCOMPARE(linear.GetExtrudeProperties()->extrusionType, 0);
    QCOMPARE(linear.GetProperties()->GetType(), ZYN_LINEAR_EXTRUSION);
    ZynAngularExtrusion angular;
    QCOMPARE(angular.GetObjectType(), ZYN_ANGULAR_EXTRUSION);
    QCOMPARE(angular.GetExtrudeProperties()->extrusionType, 1);
    QCOMPARE(angular.GetExtrudeProperties()->axis, 2);
}

void TestModifiedObject::displayDataAreSetOnce()
{
    BoxResult box(0, 0, 0, 1, 1, 1);
    const vtkIdType points = box.GetOutputData()->GetNumberOfPoints();
    vtkNew<vtkPolyData> other;
    vtkNew<vtkPoints> one;
    one->InsertNextPoint(5, 5, 5);
    other->SetPoints(one);
    box.SetInput(other);
    QCOMPARE(box.GetOutputData()->GetNumberOfPoints(), points);
}

// The shape is rebuilt from the base shape through the object transform: a
// uniform scale by 2 about the centre gives the displayed bounds, and a
// second BuildShape gives the same shape. The surface mesh is in the object's
// own frame like the outline data, so both are shown in place.
void TestModifiedObject::shapeFollowsTheTransform()
{
    BoxResult box(0, 0, 0, 2, 4, 6);
    TARVEK_VERIFY_NEAR(near(boxOf(box.GetOccShape()), { 0, 2, 0, 4, 0, 6 }, 1e-6));

    ZynPrimitiveProperties* properties = box.GetProperties();
    properties->depth = properties->width = properties->height = 2.0f;
    properties->x += 10.0f;
    QVERIFY(box.MoveToPropertiesPosition(true, false));
    box.BuildShape();
    const Bounds displayed = boundsOf(box.GetTransformedOutput());
    TARVEK_VERIFY_NEAR(near(displayed, { 9, 13, -2, 6, -3, 9 }, 1e-5));
    TARVEK_VERIFY_NEAR(near(boxOf(box.GetOccShape()), displayed, 1e-5));
    TARVEK_COMPARE_NEAR(volumeOf(box.GetOccShape()), 8 * 48.0, 1e-6);
    box.BuildShape();
    TARVEK_VERIFY_NEAR(near(boxOf(box.GetOccShape()), displayed, 1e-5));
    TARVEK_COMPARE_NEAR(volumeOf(box.GetOccShape()), 8 * 48.0, 1e-6);
    TARVEK_VERIFY_NEAR(near(boxOf(box.GetBaseShape()), { 0, 2, 0, 4, 0, 6 }, 1e-6));

    box.UpdateMapper();
    vtkNew<vtkTransformFilter> shown;
    shown->SetTransform(box.GetTransform());
    shown->SetInputData(box.SurfaceMapper()->GetInput());
    shown->Update();
    TARVEK_VERIFY_NEAR(near(boundsOf(shown->GetOutput()), displayed, 1e-5));

    // A shape released (one refused at open) leaves no base to place or copy from.
    box.ReleaseOccShape();
    QVERIFY(!box.HasOccShape());
    QVERIFY(box.GetBaseShape().IsNull());
    box.BuildShape();
    QVERIFY(!box.HasOccShape());
}

void TestModifiedObject::placedByLocationAsByCopy_data()
{
    QTest::addColumn<QVector<double>>("move");
    QTest::addColumn<QVector<double>>("turn"); // degrees, axis
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("byLocation");
    QTest::newRow("move") << QVector<double> { 3, -2, 1 } << QVector<double> { 0, 0, 0, 1 } << 1.0 << true;
    QTest::newRow("turn") << QVector<double> { 0, 0, 0 } << QVector<double> { 30, 0, 0, 1 } << 1.0 << true;
    QTest::newRow("turn and move") << QVector<double> { 5, 1, -2 } << QVector<double> { 40, 1, 2, 3 } << 1.0
                                   << true;
    QTest::newRow("scale") << QVector<double> { 1, 0, 0 } << QVector<double> { 0, 0, 0, 1 } << 2.0 << false;
    QTest::newRow("turn and scale") << QVector<double> { 0, 2, 0 } << QVector<double> { 60, 1, 0, 0 } << 0.5
                                    << false;
}

// A turn and a move place the shape by location, sharing the base's
// geometry; what every caller of GetOccShape gets, and what a save writes,
// is the copy a placement by copy made, text for text. The located shape has
// the same faces in the same order as the copy, the same bounds and the same
// surface mesh. A scale copies at once.
void TestModifiedObject::placedByLocationAsByCopy()
{
    QFETCH(QVector<double>, move);
    QFETCH(QVector<double>, turn);
    QFETCH(double, scale);
    QFETCH(bool, byLocation);
    ShapeResult object(boxAndCylinder());
    vtkTransform* transform = object.GetTransform();
    transform->Identity();
    transform->Translate(move[0], move[1], move[2]);
    transform->RotateWXYZ(turn[0], turn[1], turn[2], turn[3]);
    transform->Scale(scale, scale, scale);
    object.BuildShape();

    const TopoDS_Shape base = object.GetBaseShape();
    const gp_Trsf placement = PlacementOfTransform(transform);
    QCOMPARE(IsRigidPlacement(placement), byLocation);
    const TopoDS_Shape copy = CopyShapePlaced(base, placement);
    const TopoDS_Shape placed = object.GetPlacedOccShape();
    QCOMPARE(placed.TShape() == base.TShape(), byLocation);

    // Asked for, the shape is the copy: geometry of its own, written as the
    // copy is written; the next BuildShape keeps it.
    const TopoDS_Shape own = object.GetOccShape();
    QCOMPARE(own.TShape() == base.TShape(), false);
    QVERIFY(own.Location().IsIdentity());
    QCOMPARE(brepText(own), brepText(copy));
    object.BuildShape();
    QVERIFY(object.GetOccShape().TShape() == own.TShape());

    // The base is meshed (the view's surface): bounds are compared on the
    // geometry, the mesh by meshing both.
    TopTools_IndexedMapOfShape placedFaces, copyFaces;
    TopExp::MapShapes(placed, TopAbs_FACE, placedFaces);
    TopExp::MapShapes(copy, TopAbs_FACE, copyFaces);
    QCOMPARE(placedFaces.Extent(), 9);
    QCOMPARE(placedFaces.Extent(), copyFaces.Extent());
    for (int i = 1; i <= placedFaces.Extent(); ++i) {
        QCOMPARE(placedFaces(i).Orientation(), copyFaces(i).Orientation());
        QVERIFY2(near(boxOf(placedFaces(i), false), boxOf(copyFaces(i), false), 1e-9),
            qPrintable(QString::number(i)));
        QVERIFY(qAbs(areaOf(placedFaces(i)) - areaOf(copyFaces(i))) < 1e-9);
    }
    QVERIFY(near(boxOf(placed, false), boxOf(copy, false), 1e-9));
    QVERIFY(qAbs(volumeOf(placed) - volumeOf(copy)) < 1e-9);
    // A face mesh is made on the copy, never on the shared faces (meshing
    // them would change the base's mesh, and gives another mesh).
    for (int i = 1; i <= copyFaces.Extent(); ++i) {
        vtkNew<vtkPolyData> faceMesh;
        object.BuildFacePolyData(0, nullptr, i - 1, nullptr, faceMesh);
        BRep_Builder builder;
        TopoDS_Compound face;
        builder.MakeCompound(face);
        builder.Add(face, copyFaces(i));
        QVERIFY(faceMesh->GetNumberOfCells() > 0);
        QVERIFY2(sameMesh(faceMesh, TriangulateShapeFaces(face), 1e-9), qPrintable(QString::number(i)));
    }

    // A new transform places the shape again.
    transform->Translate(1, 0, 0);
    object.BuildShape();
    QVERIFY(near(boxOf(object.GetPlacedOccShape(), false),
        boxOf(CopyShapePlaced(base, PlacementOfTransform(transform)), false), 1e-9));
    QVERIFY(!near(boxOf(object.GetPlacedOccShape(), false), boxOf(copy, false), 0.1));
}

void TestModifiedObject::withoutShapeNothingIsMeshed()
{
    BoxResult box(0, 0, 0, 1, 1, 1);
    ZynModifiedObject empty;
    empty.SetInput(box.GetOutputData());
    empty.UpdateMapper();
    empty.BuildShape();
    QVERIFY(!empty.HasOccShape());
    QVERIFY(empty.GetBaseShape().IsNull());
    empty.Update({}, false);
    QVERIFY(empty.GetActor());
    QVERIFY(!empty.GetActor()->GetMapper());

    // A single face is no direct parent of faces: its surface mesh is empty.
    TopoDS_Shape face;
    for (TopExp_Explorer faces(box.GetOccShape(), TopAbs_FACE); faces.More(); faces.Next()) {
        face = faces.Current();
        break;
    }
    ZynModifiedObject single;
    single.SetOccShape(face);
    single.UpdateMapper();
    QCOMPARE(TriangulateShapeFaces(single.GetOccShape())->GetNumberOfCells(), vtkIdType(0));
    QVERIFY(TriangulateShapeFaces(box.GetOccShape())->GetNumberOfCells() >= 12);
}

void TestModifiedObject::profileSegmentsGiveFaces()
{
    for (int count : { 2, 3, 5 }) {
        std::vector<ZynFreeDraw::Point> profile;
        for (int i = 0; i < count; ++i)
            profile.push_back({ double(i), double(i * i), 0.0 });
        std::unique_ptr<ZynLinearExtrusion> made = extrusion<ZynLinearExtrusion>(profile, linearRecord(2.0));
        QVERIFY(made);
        QCOMPARE(made->GetPrimitiveFaceCount(), count - 1);
        QCOMPARE(made->GetFaceCount(), count - 1);
        QCOMPARE(made->GetBaseProfile()->GetNumberOfPoints(), vtkIdType(count));
    }
}

void TestModifiedObject::linearDirection_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("zenithal");
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<float>("profileRotZ");
    QTest::addColumn<QVector<double>>("direction");
    QTest::newRow("z, no turn") << 2 << 0.0 << 0.0 << 0.0f << QVector<double> { 0, 0, 1 };
    QTest::newRow("z, zenithal about y") << 2 << 90.0 << 0.0 << 0.0f << QVector<double> { 1, 0, 0 };
    QTest::newRow("z, then azimuth about -z") << 2 << 90.0 << 90.0 << 0.0f << QVector<double> { 0, -1, 0 };
    QTest::newRow("x, zenithal about z") << 0 << 90.0 << 0.0 << 0.0f << QVector<double> { 0, 1, 0 };
    QTest::newRow("x, azimuth about x") << 0 << 0.0 << 90.0 << 0.0f << QVector<double> { 1, 0, 0 };
    QTest::newRow("y, zenithal about z") << 1 << 90.0 << 0.0 << 0.0f << QVector<double> { -1, 0, 0 };
    QTest::newRow("other axis value") << 7 << 90.0 << 90.0 << 0.0f << QVector<double> { 0, 0, 1 };
    QTest::newRow("x of a turned profile") << 0 << 0.0 << 0.0 << 90.0f << QVector<double> { 0, 1, 0 };
}

void TestModifiedObject::linearDirection()
{
    QFETCH(int, axis);
    QFETCH(double, zenithal);
    QFETCH(double, azimuth);
    QFETCH(float, profileRotZ);
    QFETCH(QVector<double>, direction);
    ZynFreeDraw drawing;
    drawing.FinishWithPoints(points({ { 0, 0, 0 }, { 1, 0, 0 } }), false);
    drawing.GetProperties()->rotZ = profileRotZ;
    ZynExtrudeModifierProperties record = linearRecord(1.0);
    record.axis = axis;
    record.zenithalAngle = zenithal;
    record.azimuthAngle = azimuth;
    ZynLinearExtrusion made;
    made.SetBaseProfile(drawing, record);
    double computed[3];
    made.ComputeDirection(computed);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::fabs(computed[i] - direction[i]) < 1e-9,
            qPrintable(QStringLiteral("%1 %2 %3").arg(computed[0]).arg(computed[1]).arg(computed[2])));
}

// Three points swept by 3 m along z: two 2 m x 3 m walls; face 0's
// prediction mesh is the first wall, following the object transform.
void TestModifiedObject::linearSweepAndFaceMesh()
{
    std::unique_ptr<ZynLinearExtrusion> made
        = extrusion<ZynLinearExtrusion>(points({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }), linearRecord(3.0));
    QVERIFY(made);
    TARVEK_COMPARE_NEAR(areaOf(made->GetOccShape()), 12.0, 1e-6);
    TARVEK_VERIFY_NEAR(near(boundsOf(made->GetOutputData()), { 0, 2, 0, 2, 0, 3 }, 1e-6));
    QCOMPARE(made->GetDimension(), 3);

    vtkSmartPointer<vtkPolyData> wall = made->GetFaceMesh(0.4, 0);
    QVERIFY(wall);
    TARVEK_COMPARE_NEAR(meshArea(wall), 6.0, 1e-6);
    TARVEK_VERIFY_NEAR(near(boundsOf(wall), { 0, 2, 0, 0, 0, 3 }, 1e-6));
    QVERIFY(made->IsFaceBuilt(0));
    QVERIFY(!made->IsFaceBuilt(1));
    QCOMPARE(made->GetFaceLevel(0), 2);
    QVERIFY(!made->GetFaceMesh(0.4, 2));

    // Placed at its centre, then moved by 5 m along x.
    made->GetProperties()->x = 6.0f;
    made->GetProperties()->y = 1.0f;
    made->GetProperties()->z = 1.5f;
    QVERIFY(made->MoveToPropertiesPosition(true, false));
    TARVEK_VERIFY_NEAR(near(boundsOf(made->GetFaceMesh(0.4, 0)), { 5, 7, 0, 0, 0, 3 }, 1e-5));
}

// A quarter turn of a 1 m segment about the vertical through the rotation
// point: a quarter annulus whatever `axis` says; its face mesh lies on it.
void TestModifiedObject::angularSweepIgnoresAxis()
{
    const double expected = M_PI / 4.0 * (9.0 - 4.0);
    for (int axis : { 0, 2 }) {
        ZynExtrudeModifierProperties record = angularRecord(90.0, 1.0, 1.0);
        record.axis = axis;
        std::unique_ptr<ZynAngularExtrusion> made
            = extrusion<ZynAngularExtrusion>(points({ { 3, 1, 0 }, { 4, 1, 0 } }), record);
        QVERIFY(made);
        TARVEK_COMPARE_NEAR(areaOf(made->GetOccShape()), expected, 1e-6);
        TARVEK_VERIFY_NEAR(near(boxOf(made->GetOccShape()), { 1, 4, 1, 4, 0, 0 }, 1e-3));

        vtkSmartPointer<vtkPolyData> mesh = made->GetFaceMesh(0.4, 0);
        QVERIFY(mesh);
        TARVEK_COMPARE_NEAR(meshArea(mesh), expected, 0.02 * expected);
        TARVEK_VERIFY_NEAR(near(boundsOf(mesh), { 1, 4, 1, 4, 0, 0 }, 1e-6));
    }
}

void TestModifiedObject::dimensionOfExtrusions()
{
    std::unique_ptr<ZynLinearExtrusion> straight
        = extrusion<ZynLinearExtrusion>(points({ { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 } }), linearRecord(1.0));
    QVERIFY(straight);
    QCOMPARE(straight->GetDimension(), 2);
    std::unique_ptr<ZynAngularExtrusion> level
        = extrusion<ZynAngularExtrusion>(points({ { 1, 0, 0 }, { 2, 0, 0 } }), angularRecord(45.0, 0, 0));
    QVERIFY(level);
    QCOMPARE(level->GetDimension(), 2);
    std::unique_ptr<ZynAngularExtrusion> rising
        = extrusion<ZynAngularExtrusion>(points({ { 1, 0, 0 }, { 2, 0, 1 } }), angularRecord(45.0, 0, 0));
    QVERIFY(rising);
    QCOMPARE(rising->GetDimension(), 3);
}

void TestModifiedObject::mirroredAngularExtrusion()
{
    std::unique_ptr<ZynAngularExtrusion> made
        = extrusion<ZynAngularExtrusion>(points({ { 3, 1, 0 }, { 4, 1, 0 } }), angularRecord(90.0, 1.0, 1.0));
    QVERIFY(made);
    ZynPrimitiveProperties* properties = made->GetProperties();
    properties->rotX = 10.0f;
    properties->rotY = 20.0f;
    properties->rotZ = 30.0f;

    // Mirror axis z with reflection: angle and rotation point kept, x and y rotations negated.
    std::unique_ptr<ZynObject> mirrored(made->GetMirroredOutput(2, true));
    auto* copy = dynamic_cast<ZynAngularExtrusion*>(mirrored.get());
    QVERIFY(copy);
    QCOMPARE(copy->GetExtrudeProperties()->angle, 90.0);
    double point[3];
    copy->GetExtrudeProperties()->GetRotationPoint(point);
    QCOMPARE(QVector<double>({ point[0], point[1] }), QVector<double>({ 1.0, 1.0 }));
    QCOMPARE(copy->GetProperties()->rotX, -10.0f);
    QCOMPARE(copy->GetProperties()->rotY, -20.0f);
    QCOMPARE(copy->GetProperties()->rotZ, 30.0f);
    QCOMPARE(copy->GetFaceCount(), 1);
    QVERIFY(copy->HasOccShape());

    // Mirror axis x with reflection: the sweep turns the other way about the mirrored point.
    std::unique_ptr<ZynObject> reflected(made->GetMirroredOutput(0, true));
    auto* other = dynamic_cast<ZynAngularExtrusion*>(reflected.get());
    QVERIFY(other);
    QCOMPARE(other->GetExtrudeProperties()->angle, -90.0);
    other->GetExtrudeProperties()->GetRotationPoint(point);
    QCOMPARE(point[0], -1.0);
    TARVEK_VERIFY_NEAR(near(boxOf(other->GetOccShape()), { -4, -1, 1, 4, 0, 0 }, 1e-3));
}

QTEST_GUILESS_MAIN(TestModifiedObject)
#include "tst_modifiedobject.moc"
