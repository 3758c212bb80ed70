/*
 * Creates and moves the upright rectangle that cuts through the scene along a loudspeaker's
 * azimuth. Both functions lay a horizontal segment through the loudspeaker position, clip it to
 * the x-y limits of the model view and use its length as the rectangle's depth and its midpoint as
 * the position. CreateSectionPlane has the project add the object and then sets it up;
 * PlaceSectionPlane later adapts that object to a new position and azimuth. The object is changed
 * under its geometry lock, and the project's intersections are updated after that lock is
 * released.
 */
#include "model/scene/ZynSectionPlane.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynMathUtils.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <vtkDataSet.h>

#include <cmath>

namespace {

// Lengths and heights up to this value count as nothing left to show.
constexpr double kSmallest = 1e-7;

struct Segment
{
    double x0, y0, x1, y1;
    double length = 0.0; // 0 when the segment misses the limits
    double midX() const { return (x0 + x1) / 2.0; }
    double midY() const { return (y0 + y1) / 2.0; }
};

// The segment from `behind` metres behind the point to `ahead` metres in front
// of it along the azimuth, clipped to the x-y rectangle of the limits.
Segment clippedSegment(
    const double position[3], double azimuth, double behind, double ahead, const double limits[6])
{
    const double theta = ZynMathUtils::DegreeToRad(azimuth);
    const double c = std::cos(theta), s = std::sin(theta);
    // The first end lies ahead and the second behind. From (0, 0) at azimuth 0 with 2 behind and
    // 10 ahead it runs from (10, 0) to (-2, 0); limits of -5 to 8 in x cut it to length 10 with
    // its midpoint at x = 3, no longer at the loudspeaker.
    Segment segment { position[0] + ahead * c, position[1] + ahead * s, position[0] - behind * c,
        position[1] - behind * s };
    if (ZynMathUtils::clipLineToBounds(
            segment.x0, segment.y0, segment.x1, segment.y1, limits[0], limits[1], limits[2], limits[3]))
        segment.length = ZynMathUtils::distaneBetweenPoints(segment.x0, segment.y0, segment.x1, segment.y1);
    return segment;
}

} // namespace

std::optional<QString> CreateSectionPlane(ZynProject* project, const QString& systemName,
    const std::string& layerName, const double position[3], double height, double azimuth)
{
    if (!project)
        return std::nullopt;
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);

    const Segment segment = clippedSegment(position, azimuth, height, 5.0 * height, limits);
    // The vertical span is measured from z = 0, not from the position's z. A height of 2 gives
    // -0.4 to 2.4, so the plane is 2.8 high with its centre at z = 1, if the limits leave room.
    const double bottom = std::max(limits[4], -0.2 * height);
    const double top = std::min(limits[5], 1.2 * height);
    const double planeHeight = top - bottom;
    // The height is negative when the limits lie wholly above or below the span; this test catches
    // that too.
    if (planeHeight <= kSmallest || segment.length <= kSmallest)
        return std::nullopt;

    const double toDisplay = ZynUnitManager::MetresToDisplay();
    // The quarter turn about x stands the flat rectangle up: its width (y) becomes the vertical
    // extent and its depth (x) stays horizontal, to be turned to the azimuth about z. That is why
    // the segment length goes into the depth and the plane height into the width.
    const double rotation[3] = { 90.0, 0.0, azimuth };
    ZynPrimitiveProperties dimensions;
    // The request takes its sizes in display units, unlike its position and unlike the metres that
    // PlaceSectionPlane writes into the record.
    dimensions.SetDepth(float(segment.length * toDisplay));
    dimensions.SetWidth(float(planeHeight * toDisplay));

    const QString base = QStringLiteral("%1 Section Plane").arg(systemName);
    QString name = base;
    // Tries the plain name first, then the suffixes _1, _2 and so on until one is free.
    for (int counter = 1; !project->IsNameUnique(name, ZYN_INVENTORY_GEOMETRY, false); ++counter)
        name = QStringLiteral("%1_%2").arg(base).arg(counter);

    ZynAddObjectRequest request;
    request.type = ZYN_RECTANGLE;
    request.x = segment.midX();
    request.y = segment.midY();
    request.z = bottom + planeHeight / 2.0;
    request.layerName = layerName;
    request.name = name;
    request.rotation = rotation;
    request.dimensions = &dimensions;
    request.applyRotationAndDimensions = true;
    const ZynAddObjectResult result = project->AddObject(request);
    if (!result.success)
        return std::nullopt;

    if (ZynObject* plane = project->GetObject(result.id)) {
        // The mesher reads a prediction surface: set it up under its lock.
        const ZynObject::GeometryLock lock = plane->LockGeometry();
        // The plane turns about the loudspeaker.
        double local[3];
        plane->WorldToLocal(position, local);
        plane->SetFixedReferencePosition(local[0], local[1], local[2]);
        if (ZynPrimitiveProperties* properties = plane->GetProperties())
            properties->SetSectionPlane(true);
        // Face 0 in state 1 is the condition under which ZynRectangle::RebuildFacePolyData draws
        // intersection lines; otherwise the outline stays empty.
        plane->SetFacePredictionState(0, 1, 0.0, true, true);
        plane->MoveToPropertiesPosition(true, false);
        plane->BuildShape();
        plane->UpdateMapper();
    }
    project->UpdateAllIntersections();
    return result.id;
}

void PlaceSectionPlane(ZynProject* project, const QString& planeId, const double position[3], double azimuth,
    double dz, bool refreshIntersections)
{
    if (!project || planeId.isEmpty())
        return;
    ZynObject* plane = project->GetObject(planeId);
    if (!plane || !plane->GetProperties())
        return;
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    {
        const ZynObject::GeometryLock lock = plane->LockGeometry();
        vtkDataSet* data = plane->GetOutputData();
        if (!data)
            return;
        double bounds[6], reference[3];
        data->GetBounds(bounds);
        plane->GetReferencePosition(reference);
        const double extent = bounds[1] - bounds[0];
        // Also turns away an output without points, whose VTK bounds are inverted, before the
        // division below.
        if (!(extent > 0.0))
            return;
        ZynPrimitiveProperties* properties = plane->GetProperties();
        const double depth = properties->depth;
        // The loudspeaker's share of the plane, measured on the output, is applied to the current
        // depth. Bounds of -5 to 5 with the reference at -3 give a share of 0.2, so a depth of 20
        // puts 4 m behind the loudspeaker and 16 m ahead.
        const double behind = (reference[0] - bounds[0]) / extent * depth;
        const Segment segment = clippedSegment(position, azimuth, behind, depth - behind, limits);
        if (segment.length <= kSmallest)
            return; // the system left the limits: the plane stays where it was

        plane->ResetReferencePoint();
        properties->SetRotationZ(float(azimuth));
        // The clipped length replaces the depth, so the next call starts from it.
        properties->SetDepth(float(segment.length));
        properties->SetX(float(segment.midX()));
        properties->SetY(float(segment.midY()));
        // The vertical limits are not consulted here: the plane keeps its width and shifts by dz.
        properties->SetZ(float(properties->z + dz));
        plane->MoveToPropertiesPosition(true, false);
        double local[3];
        // Has to follow the move, because the old placement would give other local coordinates for
        // the same world point.
        plane->WorldToLocal(position, local);
        plane->SetFixedReferencePosition(local[0], local[1], local[2]);
        plane->BuildShape();
        plane->UpdateMapper();
        plane->RemeshFaces(plane->GetTransform());
    }
    if (plane->HasPredictionFace()) {
        plane->SetGeometryChanged(true);
        // A caller that moves several planes can pass false and update the intersections once at
        // the end.
        if (refreshIntersections)
            project->UpdateAllIntersections();
    }
}
