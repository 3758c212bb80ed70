/*
 * Turns face outlines into regular prediction meshes by stamping them onto a grid. OutlinePolygon
 * and EllipseLoop give the outline, and ImprintedRegion lays a plane of the wanted level under it
 * and keeps the inside. BuildPlanarFaceMesh does the same for an arbitrary flat cell after working
 * out its centre, normal and extent. ImprintedRegion and Translated return filters that have
 * already run, whereas SidePlane returns a source that is still to be updated. No state is kept
 * between calls.
 */
#include "model/scene/ZynFacePlanes.h"

#include "model/scene/ZynPrimitive.h"
#include "model/scene/vtk/ZynPlaneSource.h"

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkContourLoopExtraction.h>
#include <vtkEllipseArcSource.h>
#include <vtkImprintFilter.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkQuad.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>
#include <vtkTriangle.h>

#include <algorithm>
#include <cmath>

namespace ZynFacePlanes {

namespace {

// Divisions of a side of `length` with the step meshSize / √2, at least 2.
int Divisions(double length, double meshSize)
{
    // A square cell with this side has a diagonal of meshSize. Length 3 and mesh size 0.5 give a
    // step of about 0.354 and 3 / 0.354 = 8.49, cut to 8 divisions.
    const double step = meshSize / std::sqrt(2.0);
    // A mesh size of zero or less gives the minimum of 2 instead of a division by zero.
    const double count = step > 0.0 ? std::trunc(length / step) : 2.0;
    // Clamped while still a double, because converting a value beyond the int range is undefined.
    return int(std::clamp(count, 2.0, 1.0e6));
}

} // namespace

vtkSmartPointer<vtkPlaneSource> SidePlane(
    const double origin[3], const double point1[3], const double point2[3], double meshSize)
{
    auto plane = vtkSmartPointer<vtkPlaneSource>::New();
    plane->SetOrigin(origin[0], origin[1], origin[2]);
    plane->SetPoint1(point1[0], point1[1], point1[2]);
    plane->SetPoint2(point2[0], point2[1], point2[2]);
    // Each direction is divided by its own edge length, so a long narrow side gets more columns
    // than rows.
    plane->SetXResolution(Divisions(std::sqrt(vtkMath::Distance2BetweenPoints(origin, point1)), meshSize));
    plane->SetYResolution(Divisions(std::sqrt(vtkMath::Distance2BetweenPoints(origin, point2)), meshSize));
    return plane;
}

vtkSmartPointer<vtkPolyData> OutlinePolygon(const std::vector<ZynPoint3>& corners)
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> polygons;
    // Opens a cell of the given size; exactly that many InsertCellPoint calls must follow. The
    // first corner is not repeated at the end, since a polygon closes itself.
    polygons->InsertNextCell(vtkIdType(corners.size()));
    for (const ZynPoint3& corner : corners)
        polygons->InsertCellPoint(points->InsertNextPoint(corner.data()));
    auto outline = vtkSmartPointer<vtkPolyData>::New();
    outline->SetPoints(points);
    outline->SetPolys(polygons);
    return outline;
}

vtkSmartPointer<vtkPolyData> EllipseLoop(double a, double b, int resolution)
{
    vtkNew<vtkEllipseArcSource> arc;
    arc->SetCenter(0.0, 0.0, 0.0);
    arc->SetNormal(0.0, 0.0, 1.0);
    arc->SetStartAngle(0.0);
    arc->SetSegmentAngle(360.0);
    arc->SetClose(true);
    arc->SetResolution(resolution);
    // The source clamps the axis ratio to 0.001 .. 100; beyond that the major
    // radius vector goes along the longer axis so the loop keeps its shape.
    const double ratio = b / a;
    // Within the range the ratio may exceed 1: a = 1 and b = 2 give a vector of 1 along x and
    // ratio 2. With a = 0.01 and b = 2 the ratio would be 200, so the last branch uses a vector of
    // 2 along y and ratio 0.005.
    if (ratio >= 0.001 && ratio <= 100.0) {
        arc->SetMajorRadiusVector(a, 0.0, 0.0);
        arc->SetRatio(ratio);
    } else if (a > b) {
        arc->SetMajorRadiusVector(a, 0.0, 0.0);
        arc->SetRatio(b / a);
    } else {
        arc->SetMajorRadiusVector(0.0, b, 0.0);
        arc->SetRatio(a / b);
    }
    // The arc is only a line; the loop extraction makes it a polygon with an inside, and the
    // cleaning merges coincident points.
    vtkNew<vtkContourLoopExtraction> loop;
    loop->SetInputConnection(arc->GetOutputPort());
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputConnection(loop->GetOutputPort());
    clean->Update();
    auto result = vtkSmartPointer<vtkPolyData>::New();
    result->DeepCopy(clean->GetOutput());
    return result;
}

vtkSmartPointer<vtkAlgorithm> ImprintedRegion(vtkPolyData* outline, double sizeX, double sizeY, int level)
{
    const double centre[3] = { 0.0, 0.0, 0.0 };
    const double normal[3] = { 0.0, 0.0, 1.0 };
    return ImprintedRegion(outline, centre, normal, sizeX, sizeY, level);
}

vtkSmartPointer<vtkAlgorithm> ImprintedRegion(vtkPolyData* outline, const double centre[3],
    const double normal[3], double sizeX, double sizeY, int level)
{
    vtkNew<tarvek3d::graphics::ZynPlaneSource> plane;
    plane->SetCenter(centre[0], centre[1], centre[2]);
    plane->SetNormal(normal[0], normal[1], normal[2]);
    plane->SetSizeX(sizeX);
    plane->SetSizeY(sizeY);
    plane->SetResolutionLevel(level);
    plane->Update();

    vtkNew<vtkImprintFilter> imprint;
    imprint->SetTargetConnection(plane->GetOutputPort());
    imprint->SetImprintData(outline);
    imprint->SetOutputTypeToImprintedRegion();
    imprint->SetBoundaryEdgeInsertion(false);
    // Absolute distances. The thinnest ellipse ZynEllipse passes in is 1e-4 across, ten times this
    // tolerance, so its two sides are not merged.
    imprint->SetTolerance(1e-5);
    imprint->SetMergeTolerance(1e-5);
    imprint->Update();
    // A copy without the filter's cell marks, so that nothing re-runs the imprint later.
    vtkNew<vtkPolyData> region;
    region->DeepCopy(imprint->GetOutput());
    region->GetCellData()->RemoveArray("ImprintedCells");

    // The returned filter holds `region` as its input, so the data lives as long as the filter
    // does.
    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetInputData(region);
    clean->SetOutputPointsPrecision(vtkAlgorithm::DOUBLE_PRECISION);
    clean->Update();
    return clean;
}

void BuildPlanarFaceMesh(vtkCell* cell, double meshSize, vtkPolyData* out)
{
    if (!cell || !out || cell->GetNumberOfPoints() < 3)
        return;
    vtkPoints* cellPoints = cell->GetPoints();
    const vtkIdType count = cell->GetNumberOfPoints();

    // 1. The face polygon over the cell's own points.
    vtkNew<vtkCellArray> polygons;
    // A strip zigzags: (0,0), (1,0), (0,1), (1,1). Taken in that order the quad would cross
    // itself; 0, 1, 3, 2 walks round the square.
    if (cell->GetCellType() == VTK_TRIANGLE_STRIP && count == 4) {
        vtkNew<vtkQuad> quad;
        const vtkIdType order[4] = { 0, 1, 3, 2 };
        for (vtkIdType i = 0; i < 4; ++i)
            quad->GetPointIds()->SetId(i, order[i]);
        polygons->InsertNextCell(quad);
    } else if (cell->GetCellType() == VTK_TRIANGLE) {
        vtkNew<vtkTriangle> triangle;
        for (vtkIdType i = 0; i < 3; ++i)
            triangle->GetPointIds()->SetId(i, i);
        polygons->InsertNextCell(triangle);
    } else {
        polygons->InsertNextCell(count);
        for (vtkIdType i = 0; i < count; ++i)
            polygons->InsertCellPoint(i);
    }
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    points->DeepCopy(cellPoints);
    vtkNew<vtkPolyData> polygon;
    polygon->SetPoints(points);
    polygon->SetPolys(polygons);

    // 2. Centre, radius and normal.
    double centre[3] = { 0.0, 0.0, 0.0 };
    // This is the mean of the corners, not the centre of area. It only has to be a point in the
    // plane from which the radius covers the whole cell.
    for (vtkIdType i = 0; i < count; ++i) {
        const double* p = cellPoints->GetPoint(i);
        for (int k = 0; k < 3; ++k)
            centre[k] += p[k] / double(count);
    }
    double radius = 0.0;
    for (vtkIdType i = 0; i < count; ++i)
        radius
            = std::max(radius, std::sqrt(vtkMath::Distance2BetweenPoints(centre, cellPoints->GetPoint(i))));
    double p0[3], p1[3], p2[3], a[3], b[3], normal[3];
    cellPoints->GetPoint(0, p0);
    cellPoints->GetPoint(1, p1);
    cellPoints->GetPoint(2, p2);
    vtkMath::Subtract(p1, p0, a);
    vtkMath::Subtract(p2, p0, b);
    vtkMath::Cross(a, b, normal);
    if (vtkMath::Normalize(normal) == 0.0)
        return; // the first three points give no plane

    // 3 to 5. The grid, imprinted with the polygon and cleaned.
    const double side = 2.0 * radius + std::ldexp(1.0, -23);
    // A square of side 2r contains the circle of radius r, so the grid covers the cell however it
    // is turned in its plane. A unit square has r = 0.707 and a side of 1.414; the tiny addition
    // keeps the farthest corner off the grid's border.
    vtkSmartPointer<vtkAlgorithm> region = ImprintedRegion(
        polygon, centre, normal, side, side, ZynPrimitive::ResolutionLevelForMeshSize(meshSize));
    out->DeepCopy(vtkPolyData::SafeDownCast(region->GetOutputDataObject(0)));
}

vtkSmartPointer<vtkAlgorithm> Translated(vtkAlgorithm* input, double dz)
{
    vtkNew<vtkTransform> shift;
    shift->Translate(0.0, 0.0, dz);
    // The filter stays connected to `input`, so a later change there passes through on the next
    // update.
    auto moved = vtkSmartPointer<vtkTransformFilter>::New();
    moved->SetTransform(shift);
    moved->SetInputConnection(input->GetOutputPort());
    moved->Update();
    return moved;
}

} // namespace ZynFacePlanes
