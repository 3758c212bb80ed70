// Helpers over OpenCASCADE shapes and VTK point sets used by the scene objects.
#pragma once

#include <vtkSmartPointer.h>

#include <array>
#include <functional>
#include <thread>
#include <vector>

class TopoDS_Shape;
class gp_Trsf;
class vtkPoints;
class vtkPolyData;
class vtkTransform;

using ZynPoint3 = std::array<double, 3>;

// Faces of `shape` become polygons (one per face, holes included, with the
// face normal repeated per point); face-less parts become one polyline.
// Edges are sampled at `step` model units. Nothing for a null shape or output.
// OpenCASCADE failures are caught; the output then holds what was built.
void ConvertShapeToPolyData(const TopoDS_Shape& shape, vtkPolyData* output, double step);
// The same with the sampling threads of a shape of many faces started by
// `start` (the plain form starts std::threads). A thread that cannot be
// started leaves its share to the others; any other exception, e.g. out of
// memory, reaches the caller once every started thread has ended.
using ZynOutlineThreadStarter = std::function<std::thread(std::function<void()>)>;
void ConvertShapeToPolyData(
    const TopoDS_Shape& shape, vtkPolyData* output, double step, const ZynOutlineThreadStarter& start);

// True when every point lies within `tolerance` of one plane.
bool ArePointsCoplanar(vtkPoints* points, const double& tolerance);

// Rotations about x, y and z (degrees) of an axis-angle rotation; returns the
// rotation about z. A zero axis gives (0, 0, 0).
double AxisAngleToEulerAngles(const double axis[3], double angleDegrees, double euler[3]);

// +1 when the closed outline turns counter-clockwise in the x-y plane, -1 when
// clockwise, 0 when undecided. Needs at least three points.
int GetPolygonOrientation(vtkPoints* points);

// Named reference points of a polydata, in this order: for each polygon, the
// midpoint of each edge (corner j to corner (j + 1) mod n), then the centre of
// the bounding box and, with `faceCentres`, the centre of each cell.
std::vector<ZynPoint3> SideReferencePoints(vtkPolyData* poly, bool faceCentres);

// A face on the closed polygon through `corners` (a plane only with
// `onlyPlane`, else any surface OpenCASCADE finds); a null shape when the wire
// or the face cannot be built.
TopoDS_Shape MakePolygonFace(const std::vector<ZynPoint3>& corners, bool onlyPlane = true);

// A wire of straight edges from point i to point i + 1; a null shape for
// fewer than two points or when it cannot be built.
TopoDS_Shape MakePolylineWire(const std::vector<ZynPoint3>& points);

// The triangulation of the faces of each direct sub-shape of `shape` (meshed
// in place with linear and angular deflection 0.1), one triangle cell per
// triangle; faces without a triangulation are skipped. Empty for a null shape.
vtkSmartPointer<vtkPolyData> TriangulateShapeFaces(const TopoDS_Shape& shape);

// `face` swept along (0, 0, height), canonized; a null shape when it fails.
TopoDS_Shape MakeVerticalPrism(const TopoDS_Shape& face, double height);

// The placement of `transform`: a move by its position, then a turn by its
// orientation and a scale by its x scale, both about that position.
gp_Trsf PlacementOfTransform(vtkTransform* transform);

// True for a placement that keeps lengths and handedness (a turn and a move):
// a shape can be placed so by location, sharing its base's geometry.
bool IsRigidPlacement(const gp_Trsf& placement);

// `base` placed by `transform` (PlacementOfTransform), a copy with geometry
// of its own. Throws Standard_Failure when OpenCASCADE cannot transform the
// shape.
TopoDS_Shape PlaceShapeByTransform(const TopoDS_Shape& base, vtkTransform* transform);

// `base` with its geometry transformed by `placement` into a copy of its
// own: the shape a save writes for a placed shape. A rigid placement moves
// the triangulation of each face with it; any other leaves none.
TopoDS_Shape CopyShapePlaced(const TopoDS_Shape& base, const gp_Trsf& placement);
