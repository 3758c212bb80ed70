// Free-drawn outline (object type 23): an open polyline or, once closed, a
// flat or non-flat polygon with one face, drawn point by point in a view or
// typed into the properties panel. It is the profile that extrusions sweep.
//
// Points are kept twice: `localPoints` in the object's own coordinates (the
// output data set) and `modelPoints`, the same points carried into the model
// by the object transform, which the panels and the project file read. Every
// operation that writes points, cells or the record takes the geometry lock.
#pragma once

#include "model/scene/ZynPrimitive.h"

#include <QList>

#include <vtkCellArray.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolygon.h>
#include <vtkSmartPointer.h>
#include <vtkTriangleFilter.h>

#include <array>
#include <vector>

struct ZynObjectPropertiesRecord;

// One step of a drawing, as the view's free-draw tool sends it.
enum ZYN_FREE_DRAW_OPERATIONS : int {
    ZYN_FREE_DRAW_MOVE_POINT = 0, // the pointer moved
    ZYN_FREE_DRAW_ADD_POINT = 1, // a click
    ZYN_FREE_DRAW_CLOSE = 2, // "Close Geometry"
    ZYN_FREE_DRAW_END = 3, // "End Drawing"
    ZYN_FREE_DRAW_START = 4 // the first point of a new outline
};

class ZynFreeDraw : public ZynPrimitive
{
public:
    using Point = std::array<double, 3>;

    ZynFreeDraw();
    ~ZynFreeDraw() override;

    // One drawing step at p (metres). True for an accepted click and for a
    // close with at least three fixed points; false for a move, an end (a
    // close with fewer points becomes an end) and a click on a fixed point,
    // which is refused without refreshing the display.
    bool AddPoint(double x, double y, double z, int operation);
    // Makes the points the outline and re-places the object at their
    // bounding-box centre with no rotation and unit dimensions, so that local
    // and model coordinates coincide. Fewer than three points open it.
    void SetPoints(const std::vector<Point>& points);
    // Ends the drawing with exactly these points (no rubber-band point).
    void FinishWithPoints(const std::vector<Point>& points, bool closedOutline);
    // Restores an outline (nothing for null points); a drawing in progress
    // keeps its rubber-band point (the current last point, or `rubberBand`
    // when there is none). `forceOpen` leaves the outline open.
    void UpdatePoints(vtkPoints* points, bool closed, bool forceOpen, const float rubberBand[3]);
    // Replaces the outline by points given in model coordinates as a flat
    // x, y, z list (rounded to single precision); the object transform stays.
    void SetFreeDrawPoints(const QList<double>& values);
    // Flat x, y, z list of the points in model coordinates.
    QList<double> GetFreeDrawPoints() const;
    // The points in model coordinates.
    std::vector<Point> GetModelPointList() const;
    // Takes the outline and the placement of another drawing.
    void CopyFrom(ZynFreeDraw& other);
    // Rebuilds outline and placement from a stored record.
    void RestoreFromRecord(const ZynObjectPropertiesRecord& record);
    // Takes points and closed flag as they are (a mirrored copy's outline).
    void SetOutline(vtkPoints* points, bool closed);
    // Lines (and the polygon of a closed outline) and point normals from the
    // local points.
    void BuildCells();
    // Renews the actors of face 0 on the current outline; its states stay.
    void ReapplyFaceStates();

    bool IsPending() const { return pending; }
    int GetPendingIndex() const { return pendingIndex; }
    vtkIdType GetNumberOfPoints() const { return localPoints->GetNumberOfPoints(); }
    vtkPoints* GetLocalPoints() const { return localPoints; }
    vtkPoints* GetModelPoints() const { return modelPoints; }
    vtkCellArray* GetLines() const { return lines; }
    vtkCellArray* GetPolygons() const { return polys; }

    // --- ZynObject and ZynPrimitive overrides --------------------------------
    // Appends the midpoints of the outline's segments (of the open polyline,
    // or of the polygon's edges) and the bounding-box centre to the output's
    // points. The drawing's own operations never call it.
    void CalculateCenterAndSideReferencePoints() override;
    bool CreateGeometry() override;
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    // Copies the points and lines of a polydata; the closed flag, the polygon
    // and the model points stay as they are.
    void SetInput(vtkDataSet* data) override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    // Uniform scale current / initial `length` on all three axes.
    void ApplyScaleToTransform(vtkTransform* transform) override;
    void UpdateDimensionsFromScale() override;
    bool IsClosed() const override { return closed; }
    // False when open; else the local points lie within 1e-8 of one plane.
    bool IsPlanar() override;
    bool IsNonPlanar() override { return !IsPlanar(); }
    // 0 wireframe outline, otherwise the triangulated surface.
    void SetRepresentation(int representation) override;
    void UpdateMapper() override;
    // Also carries the local points into `modelPoints` after a placement.
    bool MoveToPropertiesPosition(bool updateProperties, bool testOnly) override;
    // The model points follow every new transform (the undo of a move, an
    // ungrouped member, a clone), not only a placement from the record.
    void ApplyTransform(vtkAbstractTransform* transform, bool updateProperties) override;
    // The profile in model coordinates: a closed outline gives the face
    // through its points (turning counter-clockwise; a face on any surface
    // when they are not coplanar), an open one the wire of its segments.
    // False, `shape` unchanged, when OpenCASCADE cannot build it.
    bool BuildSweptShape(TopoDS_Shape& shape) override;
    // Face 0 of a closed outline: each polygon (planar) or triangle (not
    // planar; their count becomes the mesh triangle count) meshed as a flat
    // face in the object's own coordinates. Nothing for an open outline.
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    // The face carried by the object transform itself, then offset.
    void BuildTransformPipeline(int faceIndex) override;
    // 0 for one point, 1 for points on one line, 2 for coplanar points, else 3.
    int GetDimension() const override;

private:
    // Point `pendingIndex` := p, appended when it is the next index.
    void SetPendingPoint(const double p[3]);
    // Points 0 to N - 2 (without the rubber-band point).
    std::vector<Point> FixedPoints() const;
    // Marks output, mapper and main actor modified after a drawing step.
    void RefreshDisplay();
    // `modelPoints` := the object transform applied to `localPoints`.
    void UpdateModelPoints();
    // The output data set, a polydata over `localPoints`, `lines` and `polys`
    // from construction on (SetInput copies into it).
    vtkPolyData* Outline() const { return static_cast<vtkPolyData*>(outputData.Get()); }

    vtkSmartPointer<vtkPoints> localPoints;
    vtkSmartPointer<vtkPoints> modelPoints;
    vtkSmartPointer<vtkCellArray> lines;
    vtkSmartPointer<vtkCellArray> polys;
    vtkSmartPointer<vtkPolygon> outlinePolygon;
    vtkSmartPointer<vtkTriangleFilter> triangles; // feeds the surface mapper
    int pendingIndex = 0;
    bool closed = false;
    bool pending = false;
};
