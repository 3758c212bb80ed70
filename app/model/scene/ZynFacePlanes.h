// Building blocks of the prediction planes of the primitives' faces, in the
// primitive's own frame (centred at the origin).
#pragma once

#include "model/scene/ZynShapeUtils.h"

#include <vtkAlgorithm.h>
#include <vtkCell.h>
#include <vtkPlaneSource.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <vector>

namespace ZynFacePlanes {

// A plane from `origin` with columns towards `point1` and rows towards
// `point2`; each side is divided with the step meshSize / √2, at least twice.
vtkSmartPointer<vtkPlaneSource> SidePlane(
    const double origin[3], const double point1[3], const double point2[3], double meshSize);

// One closed polygon through `corners`, point ids in order.
vtkSmartPointer<vtkPolyData> OutlinePolygon(const std::vector<ZynPoint3>& corners);

// The closed loop of the ellipse with half axes a along x and b along y about
// the origin, in `resolution` segments: an elliptic arc, its loop, cleaned.
vtkSmartPointer<vtkPolyData> EllipseLoop(double a, double b, int resolution);

// The part of a sizeX × sizeY plane (a ZynPlaneSource at `level`, centred at
// the origin with normal +z) that lies inside `outline`, imprinted and cleaned
// with double-precision points; updated.
vtkSmartPointer<vtkAlgorithm> ImprintedRegion(vtkPolyData* outline, double sizeX, double sizeY, int level);
// The same with the plane centred at `centre` with normal `normal`.
vtkSmartPointer<vtkAlgorithm> ImprintedRegion(vtkPolyData* outline, const double centre[3],
    const double normal[3], double sizeX, double sizeY, int level);

// The prediction mesh of one flat face cell: the part of a square grid in the
// cell's plane (centred at the mean of its points, side twice the largest
// distance from there, at the level of `meshSize`) that lies inside the cell.
// A four-point triangle strip is taken as the quad 0, 1, 3, 2. `out` receives
// the result; it stays empty for a cell of fewer than three points.
void BuildPlanarFaceMesh(vtkCell* cell, double meshSize, vtkPolyData* out);

// `input` moved by (0, 0, dz); updated.
vtkSmartPointer<vtkAlgorithm> Translated(vtkAlgorithm* input, double dz);

} // namespace ZynFacePlanes
