/*
 * Sweeps a profile around a vertical axis in two independent forms: one OCC shape for the whole
 * body and one triangulated VTK mesh per profile segment. The OCC revolution takes its axis
 * through the rotation point directly. The VTK filter turns about the origin, so GetFacePlaneCells
 * subtracts the rotation point and BuildTransformPipeline hands the same point to PlaceFace. Both
 * steps must use the same point, or the faces drift away from the shape.
 */
#include "model/scene/ZynAngularExtrusion.h"

#include "model/scene/ZynPrimitiveProperties.h"

#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>

#include <vtkLineSource.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkRotationalExtrusionFilter.h>
#include <vtkTriangleFilter.h>

#include <algorithm>
#include <cmath>

namespace {

// ceil(value) as a resolution of at least `least`.
int Resolution(double value, double least)
{
    // A zero mesh size makes the quotient infinite or NaN, which falls back to the minimum. The
    // upper clamp keeps the conversion to int in range. For example, 3.75 with a minimum of 2
    // gives 4, and 0.6 gives 2.
    const double count = std::isfinite(value) ? std::ceil(value) : least;
    return int(std::clamp(count, least, 1.0e6));
}

} // namespace

ZynAngularExtrusion::ZynAngularExtrusion()
    : ZynExtrusionPrimitive(ZYN_ANGULAR_EXTRUSION, 1, "ZynAngularExtrusion")
{
    extrudeProperties->axis = 2;
}

ZynAngularExtrusion::~ZynAngularExtrusion() = default;

bool ZynAngularExtrusion::BuildSweptShape(TopoDS_Shape& shape)
{
    const GeometryLock lock = LockGeometry();
    const double* p = extrudeProperties->rotationPoint;
    const double angle = vtkMath::RadiansFromDegrees(extrudeProperties->angle);
    const ZynPrimitiveProperties* profile = baseObject->GetProperties();
    const double x = profile ? double(profile->x) : 0.0;
    const double y = profile ? double(profile->y) : 0.0;
    // The step grows with the horizontal distance between the profile's record position and the
    // axis: 8 % of it plus 0.01, so a distance of 5 gives 0.41. The constant keeps the step above
    // zero when the profile sits on the axis.
    const double step = std::sqrt((x - p[0]) * (x - p[0]) + (y - p[1]) * (y - p[1])) / 50.0 * 4.0 + 0.01;
    return SweepProfile(
        [&](const TopoDS_Shape& wire) {
            // The angle must be in radians here, while the VTK filter below takes the record's
            // degrees. The last argument lets the result share the wire's geometry instead of
            // copying it. An unfinished revolution gives a null shape.
            BRepPrimAPI_MakeRevol revol(
                wire, gp_Ax1(gp_Pnt(p[0], p[1], p[2]), gp::DZ()), angle, Standard_False);
            return revol.IsDone() ? revol.Shape() : TopoDS_Shape();
        },
        step, shape);
}

void ZynAngularExtrusion::GetFacePlaneCells(double meshSize, int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    const std::vector<ZynPoint3> points = ProfilePoints();
    // Face i spans points i and i + 1, so four points give faces 0 to 2, and an index without a
    // following point is refused.
    if (!IsFaceIndexValid(faceIndex) || std::size_t(faceIndex) + 1 >= points.size())
        return;
    // Relative to the rotation point; BuildTransformPipeline moves it back.
    double a[3], b[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = points[std::size_t(faceIndex)][std::size_t(k)] - extrudeProperties->rotationPoint[k];
        b[k] = points[std::size_t(faceIndex) + 1][std::size_t(k)] - extrudeProperties->rotationPoint[k];
    }
    const double length = std::sqrt(vtkMath::Distance2BetweenPoints(a, b));
    const double radius = std::hypot(b[0], b[1]);
    const double angle = extrudeProperties->angle;

    vtkNew<vtkLineSource> line;
    line->SetPoint1(a);
    line->SetPoint2(b);
    line->SetResolution(Resolution(length / meshSize, 2.0));
    vtkNew<vtkRotationalExtrusionFilter> sweep;
    sweep->SetInputConnection(line->GetOutputPort());
    // The arc length traced by the segment's second end, divided by the mesh size, gives the
    // angular steps: 90 degrees at radius 2 with mesh size 0.5 is 3.14 / 0.5 = 6.28, hence 7. The
    // absolute value lets a negative angle sweep the other way with the same count.
    sweep->SetResolution(Resolution(std::fabs(vtkMath::RadiansFromDegrees(angle)) * radius / meshSize, 1.0));
    sweep->SetAngle(angle);
    sweep->SetRotationAxis(0.0, 0.0, 1.0);
    auto triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputConnection(sweep->GetOutputPort());
    SetFacePlane(faceIndex, triangles, ResolutionLevelForMeshSize(meshSize));
}

void ZynAngularExtrusion::BuildTransformPipeline(int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    PlaceFace(faceIndex, extrudeProperties->rotationPoint);
}

int ZynAngularExtrusion::GetDimension() const
{
    const GeometryLock lock = LockGeometry();
    const std::vector<ZynPoint3> points = ProfilePoints();
    if (points.size() <= 1)
        return 2;
    for (const ZynPoint3& point : points) {
        // Turning about z leaves heights unchanged, so a profile at one height sweeps a flat
        // region. The comparison is exact: the smallest height difference already counts as
        // three-dimensional.
        if (point[2] != points.front()[2])
            return 3;
    }
    return 2;
}
