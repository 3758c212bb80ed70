// Trim geometry of the view's trim tool: cuts the outline of a flat object at
// its intersections with another outline (the cutter) so that the user can
// remove pieces. Everything is computed in the x-y plane in single precision.
// GUI thread only.
#pragma once

#include <QString>

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <vector>

// One piece of a cut outline: its points at z = 0 and line cells.
struct ZynTrimPiece
{
    QString name;
    vtkSmartPointer<vtkPolyData> polyData;
    vtkSmartPointer<vtkActor> actor; // null here; the view gives each piece one
    int pickable = 0; // 1 when the user may pick the piece to remove it
};

using ZynTrimPieces = std::vector<std::unique_ptr<ZynTrimPiece>>;

// Results of the splitters.
enum ZYN_TRIM_RESULT : int {
    ZYN_TRIM_DONE = 0,
    ZYN_TRIM_NULL_DATA = 27,
    ZYN_TRIM_EMPTY_DATA = 33,
    ZYN_TRIM_NO_INTERSECTION = 44
};

// True when the segments P1P2 and Q1Q2 meet; (x, y) is then the meeting point.
// Parallel segments (exactly zero determinant) never meet.
bool IntersectSegments2D(
    const float p1[2], const float p2[2], const float q1[2], const float q2[2], double& x, double& y);

// Splits every segment of `outline` (consecutive points, and the closing one
// when `outlineClosed`) where an edge of `cutter` crosses it, and appends one
// piece per resulting segment; the pieces next to a cut are pickable. 0 when
// something was cut, 44 when nothing was (the pieces are appended anyway),
// 27 for missing data, 33 for data without points.
int SplitPolylineForTrim(
    vtkPolyData* cutter, vtkPolyData* outline, ZynTrimPieces& pieces, bool cutterClosed, bool outlineClosed);

// Splits a closed curve (an ellipse outline whose last point repeats the
// first) at the cutter's crossings into pickable pieces, one per stretch
// between cuts; the stretch through the curve's first point is one piece
// when the cut count is even. 0, or 27 / 33 as above.
int SplitClosedCurveForTrim(
    vtkPolyData* cutter, vtkPolyData* curve, ZynTrimPieces& pieces, bool cutterClosed, bool curveClosed);
