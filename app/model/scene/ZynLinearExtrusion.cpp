/*
 * Sweeps a base profile along one straight direction, both as a whole OpenCASCADE prism and as
 * single flat faces. ComputeDirection turns the model axes by the profile's rotation and lets
 * DirectionFromAxes tilt one of them by the record's angles. BuildSweptShape and GetFacePlaneCells
 * both scale that unit vector by the record's length, so the solid and the face meshes agree. The
 * base profile and the extrusion record must be set before either is called. ComputeDirection
 * takes the geometry lock while its callers already hold it, so the lock has to stay re-entrant.
 */
#include "model/scene/ZynLinearExtrusion.h"

#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <BRepPrimAPI_MakePrism.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Vec.hxx>

#include <vtkExtractCellsByType.h>
#include <vtkLineSource.h>
#include <vtkLinearExtrusionFilter.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPassThrough.h>
#include <vtkQuaternion.h>
#include <vtkTransform.h>

#include <cmath>

ZynLinearExtrusion::ZynLinearExtrusion()
    : ZynExtrusionPrimitive(ZYN_LINEAR_EXTRUSION, 0, "ZynLinearExtrusion")
{ }

ZynLinearExtrusion::~ZynLinearExtrusion() = default;

// The second turn is about the start vector itself: the zenithal angle tilts the vector off its
// axis and the azimuth then carries it round that axis, so with a zenithal angle of 0 the azimuth
// changes nothing. With axis 2 and both angles 90, Z tilts about Y to X, and the turn of -90 about
// Z takes it to -Y.
void ZynLinearExtrusion::DirectionFromAxes(const double x[3], const double y[3], const double z[3],
    const ZynExtrudeModifierProperties& record, double direction[3])
{
    const double a1 = vtkMath::RadiansFromDegrees(record.zenithalAngle);
    const double a2 = vtkMath::RadiansFromDegrees(record.azimuthAngle);
    const double* start = z;
    vtkQuaterniond q1, q2;
    switch (record.axis) {
    case 0:
        q1.SetRotationAngleAndAxis(a1, z[0], z[1], z[2]);
        q2.SetRotationAngleAndAxis(a2, x[0], x[1], x[2]);
        start = x;
        break;
    case 1:
        q1.SetRotationAngleAndAxis(a1, z[0], z[1], z[2]);
        q2.SetRotationAngleAndAxis(-a2, y[0], y[1], y[2]);
        start = y;
        break;
    case 2:
        q1.SetRotationAngleAndAxis(a1, y[0], y[1], y[2]);
        q2.SetRotationAngleAndAxis(-a2, z[0], z[1], z[2]);
        break;
    default:
        break;
    }
    // q1 first, then q2; back to an angle and a unit axis.
    const vtkQuaterniond q = q2 * q1;
    double axis[3] = { q.GetX(), q.GetY(), q.GetZ() };
    const double length = vtkMath::Norm(axis);
    for (int i = 0; i < 3; ++i)
        direction[i] = start[i];
    // The identity has no rotation axis: dividing by the zero length would give NaN, so the start
    // vector copied above stands.
    if (length == 0.0)
        return;
    vtkMath::MultiplyScalar(axis, 1.0 / length);
    // The vector part has length sin(angle / 2) and W is cos(angle / 2): for 90 degrees both are
    // 0.707, atan2 gives 45 degrees and doubling restores 90.
    const double angle = 2.0 * std::atan2(length, q.GetW());
    vtkNew<vtkTransform> rotation;
    rotation->RotateWXYZ(vtkMath::DegreesFromRadians(angle), axis);
    rotation->TransformVector(start, direction);
}

void ZynLinearExtrusion::ComputeDirection(double direction[3]) const
{
    const GeometryLock lock = LockGeometry();
    const ZynPrimitiveProperties* profile = baseObject->GetProperties();
    vtkNew<vtkTransform> rotation;
    // Post-multiplying applies the turns in the order written, X, Y, then Z, about the fixed model
    // axes.
    rotation->PostMultiply();
    if (profile) {
        rotation->RotateX(profile->rotX);
        rotation->RotateY(profile->rotY);
        rotation->RotateZ(profile->rotZ);
    }
    vtkMatrix4x4* m = rotation->GetMatrix();
    double axes[3][3];
    // Column j of the rotation is the image of model axis j: with rotZ at 90, column 0 is (0, 1,
    // 0), so the profile's X points along model Y.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row)
            axes[column][row] = m->GetElement(row, column);
    }
    DirectionFromAxes(axes[0], axes[1], axes[2], *extrudeProperties, direction);
}

bool ZynLinearExtrusion::BuildSweptShape(TopoDS_Shape& shape)
{
    const GeometryLock lock = LockGeometry();
    double direction[3];
    ComputeDirection(direction);
    const double length = extrudeProperties->length;
    const gp_Vec vector(direction[0] * length, direction[1] * length, direction[2] * length);
    const ZynPrimitiveProperties* profile = baseObject->GetProperties();
    // 4 % of width plus depth: a 1 by 1 profile gives 2 * 4 / 100 = 0.08, the same as the value
    // used without a record.
    const double step = profile ? (double(profile->width) + double(profile->depth)) * 4.0 / 100.0 : 0.08;
    return SweepProfile(
        [&](const TopoDS_Shape& wire) {
            BRepPrimAPI_MakePrism prism(wire, vector, Standard_False, Standard_True);
            return prism.IsDone() ? prism.Shape() : TopoDS_Shape();
        },
        step, shape);
}

void ZynLinearExtrusion::GetFacePlaneCells(double meshSize, int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    const std::vector<ZynPoint3> points = ProfilePoints();
    // Face i spans points i and i + 1, so 4 points give faces 0 to 2; index 3 is refused and sets
    // no face plane.
    if (!IsFaceIndexValid(faceIndex) || std::size_t(faceIndex) + 1 >= points.size())
        return;
    double direction[3];
    ComputeDirection(direction);

    vtkNew<vtkLineSource> line;
    line->SetPoint1(points[std::size_t(faceIndex)].data());
    line->SetPoint2(points[std::size_t(faceIndex) + 1].data());
    line->SetResolution(1);
    // A line has no normals to follow: the strip goes along the vector.
    vtkNew<vtkLinearExtrusionFilter> sweep;
    sweep->SetInputConnection(line->GetOutputPort());
    sweep->SetExtrusionTypeToVectorExtrusion();
    sweep->SetVector(direction);
    sweep->SetScaleFactor(extrudeProperties->length);
    vtkNew<vtkExtractCellsByType> strips;
    strips->SetInputConnection(sweep->GetOutputPort());
    strips->AddCellType(VTK_TRIANGLE_STRIP);
    strips->Update();
    vtkDataSet* extracted = vtkDataSet::SafeDownCast(strips->GetOutputDataObject(0));
    if (!extracted || extracted->GetNumberOfCells() == 0)
        return;

    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    ZynFacePlanes::BuildPlanarFaceMesh(extracted->GetCell(0), meshSize, mesh);
    vtkNew<vtkPassThrough> source;
    source->SetInputData(mesh);
    SetFacePlane(faceIndex, source, ResolutionLevelForMeshSize(meshSize));
}

void ZynLinearExtrusion::BuildTransformPipeline(int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    PlaceFace(faceIndex, nullptr);
}

int ZynLinearExtrusion::GetDimension() const
{
    return baseObject->GetDimension() == 1 ? 2 : 3;
}
