// Solid circular cylinder on the z axis (object type 5): x and y carry radius,
// z height. Its display data come from its OCC shape: the face outlines for
// the wireframe look and a triangulated surface mesh for the surface look.
#pragma once

#include "model/scene/ZynPrimitive.h"

#include <TopoDS_Shape.hxx>

#include <array>
#include <optional>

class ZynCylinder : public ZynPrimitive
{
public:
    ZynCylinder();
    ~ZynCylinder() override;

    using ZynPrimitive::GetTransformedOutput;
    // The surface mesh (`surface`) or the face outlines through the object
    // transform; null without outline data.
    vtkSmartPointer<vtkPolyData> GetTransformedOutput(bool surface);
    // Appends the centre, the top centre and the bottom centre.
    void CalculateCenterAndSideReferencePoints() override;
    bool CreateGeometry() override;
    // The pattern, with the main actor over the mapper of the representation.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    ZynObject* Clone(bool keepOwnGuid = false) override;
    // A reflected copy is the cylinder turned: its outline is the one it
    // is rebuilt with.
    ZynObject* GetMirroredOutput(int axis, bool reflect) override;
    void UpdateDimensionsFromScale() override;
    // 0: face outlines as wireframe; otherwise the surface mesh as surface.
    void SetRepresentation(int representation) override;
    void UpdateMapper() override;
    // The OCC cylinder at the current size (a zero radius or height becomes
    // 5e-5 m). The outline data are converted once, from the cylinder at the
    // initial size (ConstructionShape), which the transform scales and places.
    void BuildShape() override;
    void GetFacePlaneCells(double meshSize, int faceIndex) override;
    int GetDimension() const override { return 3; }

    // The triangulated faces of the cylinder in the outline's frame (the
    // construction shape about the outline's centre), as a new polydata.
    vtkSmartPointer<vtkPolyData> BuildSurfaceMesh();
    vtkPolyData* GetSurfaceMesh() const { return surfaceMesh; }

protected:
    void GetAxisScale(double scale[3]) const override;

private:
    // The cylinder at the initial radius and height about `centre`, upright:
    // the frame of the display data, which the object transform scales by
    // current / initial and turns. Null when it cannot be built.
    TopoDS_Shape ConstructionShape(const double centre[3]) const;

    vtkSmartPointer<vtkPolyData> surfaceMesh;
    // Where the outline was converted around; unset for an adopted outline.
    std::optional<std::array<double, 3>> constructionCentre;
    float constructionHeight = 0.0f;
    float constructionRadius = 0.0f;
    // Segments of the discs' outlines, read once on the GUI thread.
    int curveResolution = 90;
};
